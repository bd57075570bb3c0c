// The member, bearing and load commands of the frame with typed answers:
// members added in each mode, releases toggled, presets and changes, a
// member split with its loads, bearings refused when nothing is held, loads
// placed, changed and copied; the copy of members through the presets; the
// member drawing, the result diagram and the bearing labels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/objects.h"
#include "core/system/fe_modell.h"
#include "drawing/transformieren.h"
#include "frame/befehlshilfe.h"
#include "frame/kombinationen.h"
#include "frame/lagerbefehle.h"
#include "frame/lastbefehle.h"
#include "frame/lastzeichnung.h"
#include "frame/planelemente.h"
#include "frame/rechenkern_anmelden.h"
#include "frame/rechenparameter.h"
#include "frame/stabbefehle.h"
#include "frame/stabergebnisse.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "tests/drawing/zeichentest.h"

namespace {

using namespace krahmen;

class Rahmenbefehle : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    vorgaben_startwerte();
    RS_AKTUELL = {};
    RL_AKTUELL = {};
    RP_AKTUELL = {};
    planelemente_anmelden();
    rechenkern_anmelden();
    befehle_anmelden();
    kzeichnen::kopierklassen_anmelden();
    stabbefehle_zuruecksetzen();
    lagerbefehle_zuruecksetzen();
    lastbefehle_zuruecksetzen();
    LFK_INIT();
    ERGEBNIS_ANZEIGE = {};
    FE_MODELL.FE_MODELLART = -1;
  }
  void TearDown() override {
    ERGEBNIS_ANZEIGE = {};
    ZeichenTest::TearDown();
  }
  static std::string p(std::int64_t row, double x = 0, double y = 0) {
    return std::to_string(row) + " 0 " + std::to_string(x) + " " + std::to_string(y);
  }
  static bool gezeigt(const std::string& t) { return ZeichenTest::gezeigt(kbase::L1(t)); }
  // The member of a row read back: its end points.
  static std::array<double, 4> enden(std::int64_t r) {
    EXPECT_EQ(RSLES(r), 0);
    const auto& a = RS_AKTUELL;
    return {a.X[1], a.Y[1], a.X[2], a.Y[2]};
  }
  static Stabdaten daten(std::int64_t r) {
    EXPECT_EQ(RSLES(r), 0);
    return RS_AKTUELL.daten;
  }
  // A member added by command 1 in mode "beliebig"; its row.
  std::int64_t stab(double x1, double y1, double x2, double y2) {
    const std::string z = "1 " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                          std::to_string(y2);
    EXPECT_EQ(befehl(30, 1, z), 0);
    return zeilen(TYP_STAB).back();
  }
  static std::vector<ztest::Entitaet> rtexte() {
    std::vector<ztest::Entitaet> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(e);
    return t;
  }
};

// The copy of a member load onto the parts of a split member: a trapezoid
// cut at the part boundaries with its values on the line of the old one, a
// single force on a boundary to the lower part, the other kinds whole.
TEST(Stabteilung, LastenAufDieTeile) {
  struct Fall {
    const char* name;
    std::int64_t art;
    double L;
    std::int64_t n;
    Lastwerte alt;
    std::vector<std::vector<double>> teile;  // per part: slots 1-4, empty = no copy
  } faelle[] = {
      {"6 m into 3, trapezoid from 0.5 over 4.0, 2 to 10",
       202,
       6,
       3,
       {0, 2, 10, 0.5, 4.0, 0, 0, 0, 1, 0, 0, 0},
       {{2.0, 5.0, 0.5, 1.5}, {5.0, 9.0, 0, 2.0}, {9.0, 10.0, 0, 0.5}}},
      {"10 m into 4, trapezoid from 1 to 6, 0 to 5",
       202,
       10,
       4,
       {0, 0, 5, 1, 5, 0, 0, 0, 1, 0, 0, 0},
       {{0, 1.5, 1.0, 1.5}, {1.5, 4.0, 0, 2.5}, {4.0, 5.0, 0, 1.0}, {}}},
      {"a global trapezoid past the end is cut there",
       302,
       4,
       2,
       {0, 1, 3, 1, 9, 0, 0, 0, 1, -90, 0, 0},
       {{1, 5.0 / 3, 1, 1}, {5.0 / 3, 3, 0, 2}}},
      {"single force on the boundary 5.0 goes to part 2 at 2.5",
       203,
       10,
       4,
       {0, 7, 5.0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {{}, {7, 2.5, 0, 0}, {}, {}}},
      {"a jump beyond the end sits at node 2",
       209,
       6,
       2,
       {0, 0.01, 9.0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {{}, {0.01, 3.0, 0, 0}}},
      {"a line load on every part",
       201,
       6,
       2,
       {0, 4, 4, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {{4, 4, 0, 0}, {4, 4, 0, 0}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (std::int64_t k = 1; k <= f.n; ++k) {
      Lastwerte neu{};
      const auto& soll = f.teile[std::size_t(k - 1)];
      ASSERT_EQ(teil_last(f.art, f.alt, f.L, f.n, k, neu), !soll.empty()) << k;
      if (soll.empty()) continue;
      for (int s = 1; s <= 4; ++s) EXPECT_NEAR(neu[std::size_t(s)], soll[std::size_t(s - 1)], 1e-12) << k << "/" << s;
    }
  }
}

TEST(Lagertext, Reaktionsbeschriftung) {
  struct Fall {
    double a, b;
    std::int64_t k;
    const char* text;
  } faelle[] = {{0.5, 12.345, 0, "0.500/12.3"}, {0.5, 12.345, 3, "0.500/3"}, {-8.39, 30.0, 0, "-8.39/30.0"},
                {0, -0.25, 0, "0.000/-0.250"}};
  for (const auto& f : faelle) {
    char t[16];
    RL_TEXT(f.a, f.b, f.k, t, 16);
    EXPECT_EQ(std::string(t, 16), kbase::pad(f.text, 16)) << f.text;
  }
  // A text shorter than the label holds its beginning.
  char kurz[4];
  RL_TEXT(0.5, 12.345, 0, kurz, 4);
  EXPECT_EQ(std::string(kurz, 4), "0.50");
}

// "fest" with delta_x/Winkel, dx 4 at 90°: the cosine is below 1e-5, so the
// member is 4 m long and upright; the other modes end where they should.
TEST_F(Rahmenbefehle, StaebeInJedemModus) {
  struct Fall {
    const char* name;
    std::string zeile;
    std::array<double, 4> soll;
  } faelle[] = {
      {"fest dx/angle 90", "5 3 0 0 4 90", {0, 0, 0, 4}},
      {"fest length/angle", "5 1 1 1 2 180", {1, 1, -1, 1}},
      {"fest dx/dy", "5 2 0 0 3 -1", {0, 0, 3, -1}},
      {"fest dy/angle 45", "5 4 0 0 2 45", {0, 0, 2, 2}},
      {"horizontal keeps the start's y", "2 0 0 5 3", {0, 0, 5, 0}},
      {"vertical keeps the start's x", "3 1 0 5 3", {1, 0, 1, 3}},
      {"parallel on the clicked side", "", {0, -2, 6, -2}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    std::string z = f.zeile;
    if (z.empty()) {
      const std::int64_t s = stab(0, 0, 6, 0);
      z = "4 2 " + p(s, 3, 0) + " 3 -5";
    }
    ASSERT_EQ(befehl(30, 1, z), 0);
    const auto e = enden(zeilen(TYP_STAB).back());
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[std::size_t(i)], f.soll[std::size_t(i)], 1e-9) << i;
  }
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 2);
}

// Bad input: the same place twice is refused and the end asked again; a
// zero length in "fest" is refused; a cancel at the first choice still
// makes the model a frame.
TEST_F(Rahmenbefehle, FalscheEingabenWerdenNochmalGefragt) {
  ASSERT_EQ(befehl(30, 1, "1 2 2 2 2 2 6"), 0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  ASSERT_EQ(zeilen(TYP_STAB).size(), 1u);
  EXPECT_EQ(enden(zeilen(TYP_STAB)[0]), (std::array<double, 4>{2, 2, 2, 6}));
  // Horizontal: the end typed straight above the start is the start.
  ASSERT_EQ(befehl(30, 1, "2 0 0 0 5 ]"), 0);
  EXPECT_EQ(zeilen(TYP_STAB).size(), 1u);
  dtest::geschrieben.clear();
  ASSERT_EQ(befehl(30, 1, "5 1 0 0 0 2 30"), 0);
  EXPECT_TRUE(gezeigt("Länge zu klein"));
  FE_MODELL.FE_MODELLART = -1;
  EXPECT_EQ(befehl(30, 1, "]"), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 2);
}

// Command 14 twice on the same end restores the member; the end is the one
// nearer to the pick. A degenerate member is refused with 1.
TEST_F(Rahmenbefehle, GelenkeUmschalten) {
  const std::int64_t s = stab(0, 0, 4, 0);
  ASSERT_EQ(befehl(30, 14, "3 " + p(s, 0.5, 0) + " ]"), 0);
  EXPECT_EQ(daten(s).i(SD_GELENK1 + 2), 1);
  ASSERT_EQ(befehl(30, 14, "1 " + p(s, 3.9, 0) + " ]"), 0);
  EXPECT_EQ(daten(s).i(SD_GELENK1 + 3), 1);
  const auto vorher = daten(s).wort;
  ASSERT_EQ(befehl(30, 14, "2 " + p(s, 3, 0) + " " + p(s, 3, 0) + " ]"), 0);
  EXPECT_EQ(daten(s).wort, vorher);
  // A pick of something else is passed over.
  RS_AKTUELL.X[1] = 9, RS_AKTUELL.Y[1] = 9;
  RL_AKTUELL = {};
  RL_AKTUELL.feder_x = RL_AKTUELL.feder_y = -1;
  std::int64_t l = 0;
  ASSERT_EQ(RLEIN(l), 0);
  ASSERT_EQ(befehl(30, 14, "2 " + p(l, 0, 0) + " " + p(s, 0.1, 0) + " ]"), 0);
  EXPECT_EQ(daten(s).i(SD_GELENK1 + 1), 1);
  // The same point at both ends.
  RS_AKTUELL.X[1] = RS_AKTUELL.X[2] = 7;
  RS_AKTUELL.Y[1] = RS_AKTUELL.Y[2] = 7;
  std::int64_t d = 0;
  ASSERT_EQ(RSEIN(d), 0);
  EXPECT_EQ(befehl(30, 14, "3 " + p(d, 7, 7)), 1);
  EXPECT_TRUE(gezeigt("Irgendwas faul mit dem gepickten Stab !"));
}

// Split into 3 with releases at both ends and loads of three kinds: the
// first part keeps the start releases, the last the end releases; each
// load is on the parts it covers, every part counts exactly its own loads
// and no load refers to a freed row.
TEST_F(Rahmenbefehle, StabTeilenMitLasten) {
  const std::int64_t s = stab(0, 0, 6, 0);
  std::int64_t r = s;
  ASSERT_EQ(RSLES(r), 0);
  for (int w = SD_GELENK1; w < SD_GELENK1 + 6; ++w) RS_AKTUELL.daten.set_i(w, 1);
  ASSERT_EQ(RSEIN(r), 0);
  auto last = [&](std::int64_t art, Lastwerte w) {
    RP_AKTUELL = {};
    RP_AKTUELL.art = art, RP_AKTUELL.stab = s, RP_AKTUELL.lastfall = 2, RP_AKTUELL.kategorie = 1;
    RP_NEU = w;
    std::int64_t n = 0;
    ASSERT_EQ(RPEIN(n), 0);
  };
  last(202, {0, 2, 10, 0.5, 4.0, 0, 0, 0, 1.5, 0, 0, 0.2});
  last(203, {0, 40, 3.0, 0, 0, 0, 0, 0, 1, 0, 0, 0.2});
  last(301, {0, 5, 5, 0, 0, 0, 0, 0, 1, -90, 1.0, 0.5});
  ASSERT_EQ(E_FELD.I(s, 5), 3);
  ASSERT_EQ(befehl(30, 3, p(s, 1, 0) + " 6 3"), 0);
  const auto teile = zeilen(TYP_STAB);
  ASSERT_EQ(teile.size(), 3u);
  std::map<std::int64_t, int> auf;
  for (auto l : zeilen(TYP_LAST)) {
    const std::int64_t t = E_FELD.I(l, 8);
    ASSERT_EQ(E_FELD.typ(t), TYP_STAB) << l;
    ++auf[t];
  }
  EXPECT_EQ(zeilen(TYP_LAST).size(), 7u);
  for (auto t : teile) EXPECT_EQ(E_FELD.I(t, 5), auf[t]) << t;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto e = enden(teile[k]);
    EXPECT_NEAR(e[0], 2.0 * double(k), 1e-12);
    EXPECT_NEAR(e[2], 2.0 * double(k + 1), 1e-12);
    const auto d = daten(teile[k]);
    for (int w = 0; w < 6; ++w)
      EXPECT_EQ(d.i(SD_GELENK1 + w), (w < 3 && k == 0) || (w >= 3 && k == 2) ? 1 : 0) << k << " " << w;
  }
  // The single force at 3.0 is on part 2 at 1.0; the global line load's
  // label keeps its place; the trapezoid keeps its factor.
  for (auto l : zeilen(TYP_LAST)) {
    std::int64_t n = l;
    ASSERT_EQ(RPLES(n), 0);
    const auto& w = RP_AKTUELL.werte;
    if (RP_AKTUELL.art == 203) {
      EXPECT_EQ(E_FELD.I(l, 8), teile[1]);
      EXPECT_NEAR(w[2], 1.0, 1e-12);
    }
    if (RP_AKTUELL.art == 301) {
      EXPECT_NEAR(RS_AKTUELL.X[1] + w[10], 1.0, 1e-12);
    }
    if (RP_AKTUELL.art == 202) {
      EXPECT_EQ(w[kLastFaktor], 1.5);
    }
    EXPECT_EQ(RP_AKTUELL.lastfall, 2);
  }
  // The parts can be deleted only after their loads: no load is left on a
  // freed row.
  for (auto l : zeilen(TYP_LAST)) {
    std::int64_t n = l;
    ASSERT_EQ(RPLOE(n), 0);
  }
  for (auto t : teile) EXPECT_EQ(E_FELD.I(t, 5), 0);
}

// A change of the stiffness factors reaches every member of the same
// section number and keeps their releases; "Bettung" can be chosen in the
// change and in the presets; presets by a number take that member's record.
TEST_F(Rahmenbefehle, AendernUndVorbelegen) {
  const std::int64_t a = stab(0, 0, 4, 0), b = stab(4, 0, 8, 0);
  RS_VORGABE.set_i(SD_QNR, 2);
  const std::int64_t c = stab(0, 3, 4, 3);
  ASSERT_EQ(befehl(30, 14, "3 " + p(a, 0.1, 0) + " ]"), 0);
  ASSERT_EQ(befehl(30, 3, p(b, 6, 0) + " 7 0.5 2"), 0);
  EXPECT_TRUE(gezeigt("Änderungen bei allen Querschn. gleicher Nr. übernommen"));
  for (auto r : {a, b}) {
    EXPECT_EQ(daten(r).r(SD_FAKTOR_EI), 0.5);
    EXPECT_EQ(daten(r).r(SD_FAKTOR_EA), 2.0);
  }
  EXPECT_EQ(daten(a).i(SD_GELENK1 + 2), 1);
  EXPECT_EQ(daten(b).i(SD_GELENK1 + 2), 0);
  EXPECT_EQ(daten(c).r(SD_FAKTOR_EI), 1.0);
  ASSERT_EQ(befehl(30, 3, p(a, 1, 0) + " 8 5000"), 0);
  EXPECT_EQ(daten(b).r(SD_BETTUNG), 5000.0);
  ASSERT_EQ(befehl(30, 2, "6 250"), 0);
  EXPECT_EQ(RS_VORGABE.r(SD_BETTUNG), 250.0);
  // Number 1 exists: its record becomes the presets, nothing more is asked.
  ASSERT_EQ(befehl(30, 2, "4 1"), 0);
  EXPECT_TRUE(gezeigt("Querschnitt wurde in die Vorbelegung übernommen"));
  EXPECT_EQ(RS_VORGABE.r(SD_BETTUNG), 5000.0);
  EXPECT_EQ(RS_VORGABE.i(SD_QNR), 1);
  // A rectangle 0.3 x 0.5 in the presets: its section values.
  ASSERT_EQ(befehl(30, 2, "2 2 0.3 0.5"), 0);
  EXPECT_NEAR(RS_VORGABE.r(SD_A), 1500.0, 1e-9);
  EXPECT_NEAR(RS_VORGABE.r(SD_IY), 0.3 * 0.125 / 12 * 1e8, 1e-6);
  EXPECT_NEAR(RS_VORGABE.r(SD_ZSP), 0.25, 1e-12);
  EXPECT_EQ(RS_VORGABE.r(SD_BMIN), 0.3);
}

// Copy of a selected member with the copy command: the copy carries the
// member's record, the user's presets are the same afterwards.
TEST_F(Rahmenbefehle, KopierenLaesstDieVorgabenUnveraendert) {
  PLAN_MASSSTAEBE.folie = 1;
  const std::int64_t s = stab(0, 0, 4, 0);
  std::int64_t r = s;
  ASSERT_EQ(RSLES(r), 0);
  RS_AKTUELL.daten.set_r(SD_E, 210000.0);
  RS_AKTUELL.daten.set_i(SD_QNR, 7);
  ASSERT_EQ(RSEIN(r), 0);
  RS_VORGABE.set_r(SD_E, 12345.0);
  const auto vorher = RS_VORGABE.wort;
  kdb::selektieren(s);
  ASSERT_EQ(befehl(4, 1, "1 4 0 5 ]"), 0);
  const auto z = zeilen(TYP_STAB);
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(enden(z[1]), (std::array<double, 4>{0, 5, 4, 5}));
  EXPECT_EQ(daten(z[1]).r(SD_E), 210000.0);
  EXPECT_EQ(daten(z[1]).i(SD_QNR), 7);
  EXPECT_EQ(RS_VORGABE.wort, vorher);
}

// Bearings: nothing held is refused; a bearing at a caught node; the change
// that would free everything is refused and the pick asked again; a pick of
// a member gets the type warning.
TEST_F(Rahmenbefehle, LagerAddierenUndAendern) {
  const std::int64_t s = stab(0, 0, 4, 0);
  ASSERT_EQ(befehl(30, 5, "3 3 3"), 0);
  EXPECT_TRUE(gezeigt("irgendwas muss fest sein !?"));
  EXPECT_TRUE(zeilen(TYP_LAGER).empty());
  ASSERT_EQ(befehl(30, 5, "3 1 2 5000 0 0.01 0 4 0 ]"), 0);
  const auto l = zeilen(TYP_LAGER);
  ASSERT_EQ(l.size(), 2u);
  std::int64_t n = l[1];
  ASSERT_EQ(RLLES(n), 0);
  EXPECT_EQ(RS_AKTUELL.X[1], 4.0);
  EXPECT_EQ(RL_AKTUELL.feder_phi, 0.0);
  EXPECT_EQ(RL_AKTUELL.feder_x, -1.0);
  EXPECT_EQ(RL_AKTUELL.feder_y, 5000.0);
  EXPECT_EQ(E_FELD.I(l[0], 7), E_FELD.I(s, 7));  // on the member's node
  dtest::geschrieben.clear();
  // x free on a bearing that holds only x and y (y elastic): y stays; then
  // y free too: refused, the pick asked again and cancelled.
  ASSERT_EQ(befehl(30, 7, p(s, 1, 0) + " " + p(l[1], 4, 0) + " 3 3"), 0);
  EXPECT_TRUE(gezeigt("Element ist nicht vom Typ Rahmenlager (RL)"));
  ASSERT_EQ(RLLES(n), 0);
  EXPECT_EQ(RL_AKTUELL.feder_x, 0.0);
  EXPECT_EQ(RL_AKTUELL.feder_y, 5000.0);
  ASSERT_EQ(befehl(30, 7, p(l[1], 4, 0) + " 4 3 ]"), 0);
  EXPECT_TRUE(gezeigt("irgendwas muss fest sein !?"));
  ASSERT_EQ(RLLES(n), 0);
  EXPECT_EQ(RL_AKTUELL.feder_y, 5000.0);
}

// The bearing symbol's labels: the row number at the base, a spring's
// value below it; with reactions shown the labels of RL_TEXT.
TEST_F(Rahmenbefehle, LagerBeschriftung) {
  stab(0, 0, 4, 0);
  ASSERT_EQ(befehl(30, 5, "3 1 2 2500 0 0 0 ]"), 0);
  const std::int64_t n = zeilen(TYP_LAGER).back();
  auto inhalt = [] {
    std::vector<std::string> t;
    for (const auto& e : rtexte()) t.push_back(std::string(kbase::trim_right(e.text)));
    return t;
  };
  ztest::dxf.clear();
  std::int64_t r = n;
  ASSERT_EQ(RLLES(r), 0);
  GDSG(r);
  ASSERT_EQ(RLAUS(r), 0);
  EXPECT_EQ(inhalt(), (std::vector<std::string>{std::to_string(n), "ky2500.0"}));
  RL_AKTUELL.ergebnis(4, 1) = 8.39;    // Ax of slot 2 (rare), q = Ay row 5
  RL_AKTUELL.ergebnis(5, 2) = -30.0;
  RL_AKTUELL.ergebnis(5, 5) = -31.5;
  RL_AKTUELL.ergebnis(5, 1) = 8.0;
  RL_AKTUELL.ergebnis(5, 4) = 9.0;
  ASSERT_EQ(RLEIN(r), 0);
  ERGEBNIS_ANZEIGE.kennung = [] { return std::int64_t(6); };
  RA_AUSW_ZUSTAND.GRENZZUSTAND = 2, RA_AUSW_ZUSTAND.KOMBINATION = 1, RA_PARAMETER.LASTAUSWAHL = 0;
  ztest::dxf.clear();
  ASSERT_EQ(RLLES(r), 0);
  GDSG(r);
  ASSERT_EQ(RLAUS(r), 0);
  EXPECT_EQ(inhalt(), (std::vector<std::string>{std::to_string(n), "30.0/31.5", "8.00/9.00"}));
}

// Loads: a new load case asks its action category once per command, a load
// case with loads takes theirs; a local load's label right of the member
// stores a negative distance; a changed factor reaches every load of the
// load case; a member load copied to another member keeps its offsets.
TEST_F(Rahmenbefehle, LastenAddierenAendernKopieren) {
  const std::int64_t s = stab(0, 0, 4, 0), t = stab(4, 0, 4, 4);
  // Load case 3, factor 1.35, category 2; a node force at (4, 0) with its
  // label at (5, 1), then a local line load labelled below the member.
  ASSERT_EQ(befehl(30, 8, "3 1.35 2 1 1 12 -90 4 0 5 1 2 1 7 " + p(s, 2, 0) + " 2 -0.5 ]"), 0);
  auto lasten = zeilen(TYP_LAST);
  ASSERT_EQ(lasten.size(), 2u);
  std::int64_t k = lasten[0], l = lasten[1];
  ASSERT_EQ(RPLES(k), 0);
  EXPECT_EQ(RP_AKTUELL.art, 101);
  EXPECT_EQ(RP_AKTUELL.kategorie, 2);
  EXPECT_EQ(RP_AKTUELL.werte[1], 12.0);
  EXPECT_EQ(RP_AKTUELL.werte[2], -90.0);
  EXPECT_EQ(RP_AKTUELL.werte[10], 1.0);
  EXPECT_EQ(RP_AKTUELL.werte[11], 1.0);
  EXPECT_EQ(RP_AKTUELL.werte[kLastFaktor], 1.35);
  ASSERT_EQ(RPLES(l), 0);
  EXPECT_EQ(RP_AKTUELL.art, 201);
  EXPECT_EQ(RP_AKTUELL.stab, s);
  EXPECT_EQ(RP_AKTUELL.werte[1], 7.0);
  EXPECT_EQ(RP_AKTUELL.werte[2], 7.0);
  EXPECT_EQ(RP_AKTUELL.werte[10], 0.0);
  EXPECT_NEAR(RP_AKTUELL.werte[11], -0.5, 1e-12);
  // The same load case again: no category question (the node menu comes
  // right after the factor); a node nobody uses gets the warning.
  dtest::geschrieben.clear();
  kante(9, 9, 10, 10);
  ASSERT_EQ(befehl(30, 8, "3 1 1 2 5 9 9 ]"), 0);
  EXPECT_TRUE(gezeigt("Das war kein Knoten eines Rahmenelements"));
  lasten = zeilen(TYP_LAST);
  ASSERT_EQ(lasten.size(), 2u);  // cancelled at "Lage der Last" before storing
  // Factor 0.8 on one load of load case 3: both have it.
  ASSERT_EQ(befehl(30, 10, p(l, 2, 0) + " 4 0.8"), 0);
  for (auto r : lasten) {
    std::int64_t n = r;
    ASSERT_EQ(RPLES(n), 0);
    EXPECT_EQ(RP_AKTUELL.werte[kLastFaktor], 0.8);
  }
  // A factor of 0 is read as 1.0.
  ASSERT_EQ(befehl(30, 10, p(l, 2, 0) + " 4 0"), 0);
  ASSERT_EQ(RPLES(l), 0);
  EXPECT_EQ(RP_AKTUELL.werte[kLastFaktor], 1.0);
  // Copy the line load to the column; a pick of a bearing-less point is not
  // a member and is asked again.
  ASSERT_EQ(befehl(30, 10, p(l, 2, 0) + " 7 " + p(k, 4, 0) + " " + p(t, 4, 2) + " ]"), 0);
  EXPECT_TRUE(gezeigt("Element ist nicht vom Typ Rahmen (RE)"));
  lasten = zeilen(TYP_LAST);
  ASSERT_EQ(lasten.size(), 3u);
  std::int64_t c = lasten[2];
  ASSERT_EQ(RPLES(c), 0);
  EXPECT_EQ(RP_AKTUELL.stab, t);
  EXPECT_EQ(RP_AKTUELL.lastfall, 3);
  EXPECT_NEAR(RP_AKTUELL.werte[11], -0.5, 1e-12);
  EXPECT_EQ(E_FELD.I(t, 5), 1);
}

TEST_F(Rahmenbefehle, LastfallFrage) {
  struct Fall {
    std::string zeile;
    std::int64_t vorher, soll;
    int st;
  } faelle[] = {{"4", 1, 4, 0}, {"11 15", 1, 15, 0}, {"11 20", 3, 20, 0}, {"]", 7, 7, 1}, {"11 ]", 2, 2, 1}};
  for (const auto& f : faelle) {
    dtest::zeile(f.zeile);
    std::int64_t lf = f.vorher;
    EXPECT_EQ(Q_LASTFALL(20, lf), f.st) << f.zeile;
    EXPECT_EQ(lf, f.soll) << f.zeile;
  }
}

// The result diagram: values of opposite sign on opposite sides, the
// closing line cut where it crosses the member (40 % for -20 / +30); the
// values written with 3, 2 or 1 decimals; no diagram for a reference of 0.
TEST_F(Rahmenbefehle, Zustandslinie) {
  const std::int64_t s = stab(0, 0, 10, 0);
  std::int64_t r = s;
  ASSERT_EQ(RSLES(r), 0);
  auto zeichnen = [&](double va, double ve, double bezug) {
    ztest::dxf.clear();
    GCRSG(900);
    lastzeichnung_zeile(s);
    RS_ZUSTANDSLINIE(1, 1, 0, 0, va, ve, 3.0, bezug);
    lastzeichnung_zeile(0);
    GCLSG();
    GDSG(900);
  };
  zeichnen(-20, 30, 30);
  std::vector<std::vector<double>> linien;
  std::vector<std::string> t;
  for (const auto& e : ztest::dxf) {
    if (e.art == "POLYLINE") linien.push_back(e.werte);
    if (e.art == "TEXT") t.push_back(e.text);
  }
  EXPECT_EQ(t, (std::vector<std::string>{"-20.00", "30.00"}));
  ASSERT_EQ(linien.size(), 4u);
  // Ordinates: -20 to the left (up), +30 to the right (down), 3 for 30.
  EXPECT_NEAR(linien[0][3], 2.0, 1e-12);
  EXPECT_NEAR(linien[1][3], -3.0, 1e-12);
  EXPECT_NEAR(linien[2][2], 4.0, 1e-12);
  EXPECT_NEAR(linien[2][3], 0.0, 1e-12);
  EXPECT_NEAR(linien[3][0], 4.0, 1e-12);
  struct Fall {
    double v;
    const char* text;
  } zahlen[] = {{5.25, "5.250"}, {52.5, "52.50"}, {525.0, "525.0"}, {-0.004, "-0.004"}};
  for (const auto& z : zahlen) {
    zeichnen(z.v, 0, 1000);
    ASSERT_EQ(rtexte().size(), 1u) << z.text;
    EXPECT_EQ(rtexte()[0].text, z.text);
  }
  zeichnen(5, 6, 0);
  EXPECT_TRUE(ztest::dxf.empty());
}

// The member drawing: the section number at the dashed fibre, releases as
// lines and circles; the evaluation's labels only when it shows results.
TEST_F(Rahmenbefehle, StabZeichnung) {
  const std::int64_t s = stab(0, 0, 4, 0);
  ASSERT_EQ(befehl(30, 14, "3 " + p(s, 0.1, 0) + " ]"), 0);
  ASSERT_EQ(befehl(30, 14, "1 " + p(s, 3.9, 0) + " ]"), 0);
  static int beschriftet = 0;
  beschriftet = 0;
  ERGEBNIS_ANZEIGE.stab_beschriften = [](std::int64_t, double) { ++beschriftet; };
  ztest::dxf.clear();
  std::int64_t r = s;
  ASSERT_EQ(RSLES(r), 0);
  GDSG(r);
  ASSERT_EQ(RSAUS(r), 0);
  int kreise = 0, linien = 0;
  for (const auto& e : ztest::dxf) {
    kreise += e.art == "CIRCLE";
    linien += e.art == "POLYLINE";
  }
  EXPECT_EQ(kreise, 1);
  EXPECT_EQ(linien, 4);  // two N-release strokes, system line, fibre
  ASSERT_EQ(rtexte().size(), 1u);
  EXPECT_EQ(rtexte()[0].text, "1");
  EXPECT_LT(rtexte()[0].werte[1], 0.0);  // below the member, on its right side
  EXPECT_EQ(beschriftet, 0);
  ERGEBNIS_ANZEIGE.kennung = [] { return std::int64_t(4); };
  GDSG(r);
  ASSERT_EQ(RSAUS(r), 0);
  EXPECT_EQ(beschriftet, 1);
}

}  // namespace
