// The design state: the runs chosen by the design code, the load-case
// definition file read into the load-case attributes and exclusion groups
// (and refused whole when damaged), and the opening of the element-result
// file.
#include <gtest/gtest.h>

#include <string>

#include "core/base/units.h"
#include "fe/auswertung/bemessung_modell.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/zustand.h"
#include "tests/fe/bemessung/bemtest.h"

namespace {

using I8 = std::int64_t;
using kfebem::Verfahren;

class BemUeberZustand : public bemtest::BemUeberFixture {
 protected:
  static I8 einwirkung(I8 k) { return LF_MERKMALE.LF_EINWIRKUNG[std::size_t(k)]; }
  static I8 leit(I8 k) { return LF_MERKMALE.LF_LEITNUMMER[std::size_t(k)]; }
  static I8 gruppe(I8 k) { return LF_MERKMALE.LF_GRUPPE[std::size_t(k)]; }
};

TEST_F(BemUeberZustand, DesignCodeChoosesTheRuns) {
  struct {
    I8 norm, n;
    Verfahren element, ueberlagerung;
  } const faelle[] = {
      {1, 1, Verfahren::einzeln, Verfahren::methode1}, {1, 3, Verfahren::methode1, Verfahren::methode1},
      {2, 1, Verfahren::methode2, Verfahren::methode2}, {3, 4, Verfahren::methode2, Verfahren::methode2},
      {4, 2, Verfahren::keiner, Verfahren::keiner},     {0, 2, Verfahren::keiner, Verfahren::keiner}};
  for (const auto& f : faelle) {
    EXPECT_EQ(kfebem::elementverfahren(f.norm, f.n), f.element) << f.norm << " " << f.n;
    EXPECT_EQ(kfebem::ueberlagerungsverfahren(f.norm), f.ueberlagerung) << f.norm;
  }
  FE_MODELL.FE_NORM = 2;
  EXPECT_EQ(kfebem::FE_BEMESSUNGSNORM(), 2);
}

TEST_F(BemUeberZustand, DefinitionsReadWithGroupsAndRaisedLeadingNumbers) {
  ASSERT_EQ(kfebem::LF_ANLEGEN(4), 0);
  // The second line goes on over two lines; a comma separates too; the
  // rest of a group's line is passed over.
  schreiben("lvg", " 1 2 12 2\n 0,1\n 2 0\n 2\n 2 2 3 9 9\n 2 3 4\n");
  ASSERT_EQ(LVG_LESEN(), 0);
  EXPECT_TRUE(bemtest::boxen().empty());
  const I8 kategorien[] = {0, 1, 2, 12, 2};
  for (I8 k = 1; k <= 4; ++k) EXPECT_EQ(einwirkung(k), kategorien[k]) << k;
  // File value 0 becomes 1 (never leads), 2 becomes 3.
  EXPECT_EQ(leit(1), 1);
  EXPECT_EQ(leit(2), 2);
  EXPECT_EQ(leit(3), 3);
  EXPECT_EQ(leit(4), 1);
  EXPECT_EQ(LF_GET_NGRUPPEN(), 2);
  // Load case 3 in both groups: the later one counts, and both lists hold it.
  EXPECT_EQ(gruppe(1), 0);
  EXPECT_EQ(gruppe(2), 1);
  EXPECT_EQ(gruppe(3), 2);
  EXPECT_EQ(gruppe(4), 2);
  const auto& a = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  EXPECT_EQ(a.anzahl, 2);
  EXPECT_TRUE(a.enthaelt(1, 3));
  EXPECT_TRUE(a.enthaelt(2, 3));
  EXPECT_FALSE(a.enthaelt(1, 4));
  EXPECT_TRUE(a.markiert[4]);
  EXPECT_FALSE(a.markiert[1]);
  // A second reading starts afresh: no group left, numbers raised once.
  schreiben("lvg", " 1 2 2 2\n 0 1 0 0\n 0\n");
  ASSERT_EQ(LVG_LESEN(), 0);
  EXPECT_EQ(LF_GET_NGRUPPEN(), 0);
  EXPECT_EQ(gruppe(3), 0);
  EXPECT_EQ(leit(2), 2);
  EXPECT_EQ(BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN.anzahl, 0);
  EXPECT_FALSE(BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN.markiert[4]);
}

TEST_F(BemUeberZustand, OneLoadCaseReadsTwoLinesOnly) {
  ASSERT_EQ(kfebem::LF_ANLEGEN(1), 0);
  schreiben("lvg", " 1\n 0\n");
  ASSERT_EQ(LVG_LESEN(), 0);
  EXPECT_EQ(einwirkung(1), 1);
  EXPECT_EQ(leit(1), 1);
  EXPECT_EQ(LF_GET_NGRUPPEN(), 0);
  UEB_SETZE_GROESSEN(6);
  EXPECT_EQ(UEB_TABELLEN.UEB_NGRUPPEN, 0);
}

TEST_F(BemUeberZustand, DamagedDefinitionsRefusedAndNothingChanged) {
  const char* kaputt[] = {
      " 1 20 2\n 0 1 0\n 0\n",      // category 20
      " 1 0 2\n 0 1 0\n 0\n",       // category 0
      " 1 2 2\n 0 1\n",             // leading numbers short
      " 1 2 2\n 0 1 0\n",           // group count missing
      " 1 2 2\n 0 1 0\n 1\n 2 2\n",  // a member missing
      " 1 2 2\n 0 1 0\n 1\n 2 2 4\n",  // load case 4 of a model of 3
      " 1 2 2\n 0 -1 0\n 0\n",      // negative leading number
      " 1 2 2\n 0 1 0\n 100\n",     // more groups than held
      " 1 2 x\n 0 1 0\n 0\n",       // not a number
  };
  ASSERT_EQ(kfebem::LF_ANLEGEN(3), 0);
  schreiben("lvg", " 1 2 2\n 0 1 0\n 1\n 2 2 3\n");
  ASSERT_EQ(LVG_LESEN(), 0);
  for (const char* inhalt : kaputt) {
    SCOPED_TRACE(inhalt);
    bemtest::boxen().clear();
    schreiben("lvg", inhalt);
    EXPECT_EQ(LVG_LESEN(), 1);
    ASSERT_EQ(bemtest::boxen().size(), 1u);
    EXPECT_EQ(bemtest::boxen()[0], "Kann Lastfallausschlüsse nicht vollständig einlesen");
    EXPECT_FALSE(kbase::unit_connected(kfebem::kEinheitLvg));
    // What the last good reading left stays.
    EXPECT_EQ(einwirkung(2), 2);
    EXPECT_EQ(leit(2), 2);
    EXPECT_EQ(gruppe(3), 1);
    EXPECT_EQ(LF_GET_NGRUPPEN(), 1);
    EXPECT_EQ(BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN.anzahl, 1);
  }
  bemtest::boxen().clear();
  std::filesystem::remove(pfad("lvg"));
  EXPECT_EQ(LVG_LESEN(), 1);
  EXPECT_EQ(bemtest::boxen().size(), 1u);
}

TEST_F(BemUeberZustand, ElementResultFileOpenedOrNamedAsMissing) {
  const std::string name = pfad("mom").string();
  EXPECT_EQ(OPDIAC(name + "   ", kfebem::kEinheitMom, 16), 1);
  const std::string fehler = fehlerdatei();
  EXPECT_NE(fehler.find("Datei nicht gefunden"), std::string::npos);
  EXPECT_NE(fehler.find(name), std::string::npos);
  EXPECT_NE(fehler.find("<fedll,Bemess>, OPDIAC"), std::string::npos);
  schreiben("mom", std::string(32, '\1'));
  ASSERT_EQ(OPDIAC(name, kfebem::kEinheitMom, 16), 0);
  EXPECT_EQ(kbase::unit_record_length(kfebem::kEinheitMom), 16u);
  char satz[16];
  EXPECT_EQ(kbase::unit_read_records(kfebem::kEinheitMom, 2, satz, 16), 0);
  kbase::unit_close(kfebem::kEinheitMom);
}

TEST_F(BemUeberZustand, PlateEnvelopeReset) {
  auto& z = BEMESS_ZUSTAND;
  z.as_max[3] = 4.0;
  z.schub_min = -2.0;
  z.v_max_vy = 1.0;
  z.as_moment[1] = 7.0;
  kfebem::umhuellende_zuruecksetzen();
  EXPECT_EQ(z.as_max[3], 0.0);
  EXPECT_EQ(z.schub_min, 0.0);
  EXPECT_EQ(z.v_max_vy, 0.0);
  EXPECT_EQ(z.as_moment[1], 0.0);
  EXPECT_EQ(z.p_min, 1.0E38);
}

// What the evaluation hands over: the loaded model's counts, name, stamp,
// codes and groups, and the load-case attributes sized with the model.
TEST_F(BemUeberZustand, EvaluationModelHandedOver) {
  const AUSW_ZUSTAND_t alt = AUSW_ZUSTAND;
  auto& z = AUSW_ZUSTAND;
  EXPECT_EQ(kausw::bemess_modell_uebernehmen(), z.modell_geladen > 0 ? 0 : 1);
  z.modell_geladen = 1;
  z.isys = 3;
  z.db_kopf[1] = 2;   // nodes
  z.db_kopf[2] = 5;   // equations
  z.db_kopf[5] = 3;   // load cases
  z.db_kopf[7] = 1;   // support nodes
  z.db_kopf[9] = 2;   // groups
  z.db_kopf[14] = 9;  // element-result records per load case
  z.db_kopf[32] = 96;
  z.MAXNDF = 6;
  z.fm_datei = 1;
  z.modell_stempel = {0, 1, 2, 2026, 4, 5, 6, 7};
  AUSW_DATEINAMEN.basis = kbase::pad(pfad("x").replace_extension().string(), 1024);
  AUSW_GRUPPEN.npar[2][1] = 15;
  AUSW_GRUPPEN.npar[1][7] = 1;
  AUSW_MODELL.id.assign(13, 0);
  AUSW_MODELL.id[12] = 5;
  AUSW_MODELL.gpoint = {0, 1, 4, 6};
  ASSERT_EQ(kausw::bemess_modell_uebernehmen(), 0);
  const auto& b = BEMESS_MODELL;
  EXPECT_EQ(b.basis, pfad("x").replace_extension().string());
  EXPECT_EQ(kfebem::dateiname("lvg"), pfad("lvg").string());
  EXPECT_EQ(b.isys, 3);
  EXPECT_EQ(b.nlf, 3);
  EXPECT_EQ(b.lager_knoten, 1);
  EXPECT_EQ(b.numeg, 2);
  EXPECT_EQ(b.nelemt, 9);
  EXPECT_EQ(b.mom_recl, 96);
  EXPECT_EQ(b.neq, 5);
  EXPECT_EQ(b.ndf, 6);
  EXPECT_EQ(b.stempel[7], 7);
  EXPECT_EQ(b.knotencode(6, 2), 5);
  EXPECT_EQ(b.gruppen_typ[2], 15);
  EXPECT_EQ(b.gruppen_material[1], 1);
  EXPECT_EQ(b.gpoint[3], 6);
  // The evaluation sizes the attributes with the model's load cases.
  ASSERT_EQ(UEB_VEKTOREN_ANLEGEN(3), 0);
  EXPECT_EQ(LF_GET_NLF(), 3);
  EXPECT_EQ(LF_MERKMALE.LF_GRUPPE.size(), 4u);
  EXPECT_EQ(UEB_VEKTOREN_FREIGEBEN(), 0);
  EXPECT_FALSE(LF_MERKMALE.angelegt);
  AUSW_GRUPPEN = AUSW_GRUPPEN_t{};
  AUSW_MODELL = AUSW_MODELL_t{};
  AUSW_DATEINAMEN = AUSW_DATEINAMEN_t{};
  AUSW_ZUSTAND = alt;
}

}  // namespace
