// Bar-schedule positions, counts and presets on plans of real bending
// shapes, extracts and laying areas, wired as the program wires them.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "core/drawdb/plankopf.h"
#include "core/drawdb/services.h"
#include "detailing/sl_positionen.h"
#include "detailing/sl_vorbelegen.h"
#include "plans/altdaten.h"
#include "plans/variante.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace {

std::vector<std::pair<std::int64_t, std::int64_t>> g_sl_ml;  // mesh-list recounts (position, bit)

class Stahlliste : public stest::StabTest {
 protected:
  void SetUp() override {
    StabTest::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    g_sl_ml.clear();
    kdb::svc.ml_pos_pflege = [](std::int64_t, std::int64_t p, std::int64_t bit) { g_sl_ml.emplace_back(p, bit); };
  }
  void TearDown() override {
    kdb::svc.ml_pos_pflege = nullptr;
    StabTest::TearDown();
  }
  // A U shape of position pos with factor f and own count c.
  std::int64_t u_form(std::int64_t pos, std::int64_t f = 1, std::int64_t c = 0) {
    const auto l = u_linien();
    const std::int64_t bf = form({l[0], l[1], l[2]}, kbew::SA_FESTE_LAENGE, 0.5, kbew::SA_FESTE_LAENGE, 0.5);
    positionieren(bf, pos, 12.0, f);
    E_FELD.I(zeile3(bf), 3) = c;
    return bf;
  }
  static std::int64_t zeile3(std::int64_t bf) { return E_FELD.I(E_FELD.I(bf, 4), 4); }
  static double dm(std::int64_t row) { return std::bit_cast<double>(E_FELD.I(row, 8)); }
};

// Counts and factors after the recount of one position: the laying sum when
// one is counted, else the own counts (added up or the largest).
TEST_F(Stahlliste, RecountOfAPosition) {
  struct Fall {
    const char* name;
    std::int64_t zaehlweise;
    std::vector<std::pair<std::int64_t, std::int64_t>> verlegung;  // (count, how often)
    std::int64_t anzahl, faktor;
  };
  const Fall faelle[] = {
      {"two laying elements, the first counted twice", 0, {{12, 2}, {8, 1}}, 32, 3},
      {"own counts added up", 0, {}, 12, 3},
      {"the largest own count", 1, {}, 7, 3},
      {"a laying element counted 0 times", 0, {{12, 0}}, 12, 3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    SL_VORBELEGUNG.zaehlweise = f.zaehlweise;
    const std::int64_t a = u_form(3, 1, 5), b = u_form(3, 3, 7), andere = u_form(4, 1, 9);
    for (const auto& [n, oft] : f.verlegung) {
      const std::int64_t vf = flaeche(0.15, 3);
      E_FELD.I(vf, 11) = n;  // the count the laying area wrote
      E_FELD.I(vf, 10) = oft;
    }
    SL_POS_PFLEGE(1, 3, CBIT.neuzeichnen);
    for (auto r : {a, b}) {
      EXPECT_EQ(E_FELD.I(r, 11), f.anzahl);
      EXPECT_EQ(E_FELD.I(r, 10), f.faktor);
      EXPECT_TRUE(kdb::bit_an(E_FELD.I(r, 3), CBIT.neuzeichnen));
    }
    EXPECT_EQ(E_FELD.I(andere, 11), 0);
    std::int64_t s = -1, o = -1, fk = -1;
    SL_POS_ANZAHL(3, s, o, fk);
    EXPECT_EQ(fk, 3);
    EXPECT_EQ(o, f.zaehlweise == 1 ? 7 : 12);
    SL_POS_ANZAHL(0, s, o, fk);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(o, 0);
    EXPECT_EQ(fk, 1);
  }
}

// A real laying area of 3.0 m at 0.15 lays 21 bars; the whole plan is
// recounted and the first extract of a position in element order is digit 1.
TEST_F(Stahlliste, WholePlanWithLayingAreaAndExtracts) {
  const std::int64_t a = u_form(1, 1, 5), b = u_form(1, 1, 5);
  const std::int64_t za = auszug(a), zb = auszug(b);
  const std::int64_t vf = flaeche(0.15, 1);
  ASSERT_EQ(E_FELD.I(vf, 11), 21);
  E_FELD.I(za, 2) = E_FELD.I(za, 2) - kdb::ziffer(E_FELD.I(za, 2), 1) + 2;
  SL_ANZAHLEN_AKTUALISIEREN(0);
  EXPECT_EQ(E_FELD.I(a, 11), 21);
  EXPECT_EQ(E_FELD.I(b, 11), 21);
  EXPECT_EQ(kdb::ziffer(E_FELD.I(za, 2), 1), 1);
  EXPECT_EQ(kdb::ziffer(E_FELD.I(zb, 2), 1), 2);
  EXPECT_FALSE(kdb::bit_an(E_FELD.I(a, 3), CBIT.neuzeichnen));  // mark flag 0
  // The hooks the program fills reach the same routines.
  std::int64_t n = 0;
  ASSERT_TRUE(kplan::ALTDATEN.sl_pos_anzahl);
  EXPECT_EQ(kplan::ALTDATEN.sl_pos_anzahl(1, n), 0);
  EXPECT_EQ(n, 21);
  EXPECT_EQ(kplan::VARIANTEN_DIENSTE.q_slpos(), 1);
}

// Putting a position on an element: marks and extracts hand over to their
// shape, a bent mesh becomes a bar shape, a negative factor is the own count,
// another element is refused.
TEST_F(Stahlliste, SetPosition) {
  auto& v = SL_VORBELEGUNG;
  v.durchmesser = 16.0, v.stahl = 2, v.beton = 30, v.verbund = 2, v.as_verhaeltnis = 0.8, v.stossanteil = 50.0;
  std::int64_t bf = u_form(0);
  std::int64_t e = bf;
  ASSERT_EQ(SL_POS_SETZEN(5, e, -6), 0);
  EXPECT_EQ(E_FELD.I(bf, 7), 5);
  EXPECT_EQ(dm(bf), 16.0);
  EXPECT_EQ(E_FELD.I(bf, 10), 1);
  EXPECT_EQ(E_FELD.I(zeile3(bf), 3), 6);
  EXPECT_EQ(E_FELD.I(bf, 11), 6);
  const std::int64_t r3 = zeile3(bf);
  EXPECT_EQ(E_FELD.I(r3, 5), 2);
  EXPECT_EQ(E_FELD.I(r3, 6), 30);
  EXPECT_EQ(E_FELD.I(r3, 12), 2);
  EXPECT_EQ(E_FELD.R(r3, 1), 0.8);
  EXPECT_EQ(E_FELD.R(r3, 2), 50.0);

  // An extract: the position goes to its shape, the old one is recounted.
  const std::int64_t az = auszug(bf);
  const std::int64_t zweite = u_form(5, 1, 4);
  SL_POS_PFLEGE(0, 5, CBIT.neuzeichnen);
  EXPECT_EQ(E_FELD.I(zweite, 11), 10);
  e = az;
  ASSERT_EQ(SL_POS_SETZEN(7, e, 1), 0);
  EXPECT_EQ(e, bf);
  EXPECT_EQ(E_FELD.I(bf, 7), 7);
  EXPECT_EQ(E_FELD.I(zweite, 11), 4);

  // A bent mesh of mesh-list position 4.
  const std::int64_t bm = u_form(4);
  E_FELD.I(bm, 1) = kdb::TYP_BIEGEMATTE;
  e = bm;
  ASSERT_EQ(SL_POS_SETZEN(8, e, 1), 0);
  EXPECT_EQ(E_FELD.typ(bm), kdb::TYP_BIEGEFORM);
  EXPECT_EQ(E_FELD.I(bm, 7), 8);
  ASSERT_EQ(g_sl_ml.size(), 1u);
  EXPECT_EQ(g_sl_ml[0].first, 4);

  // A laying area: how often := the factor.
  const std::int64_t vf = flaeche(0.15, 0);
  e = vf;
  ASSERT_EQ(SL_POS_SETZEN(8, e, 2), 0);
  EXPECT_EQ(E_FELD.I(vf, 7), 8);
  EXPECT_EQ(E_FELD.I(vf, 10), 2);
  EXPECT_EQ(E_FELD.I(bm, 11), 42);

  // A line is no reinforcement element: nothing changes.
  const std::int64_t l = linie(0, 0, 1, 1);
  const auto vorher = E_FELD.I(l, 7);
  e = l;
  EXPECT_EQ(SL_POS_SETZEN(9, e, 1), 1);
  EXPECT_EQ(E_FELD.I(l, 7), vorher);
  EXPECT_EQ(kstb::letzte_position(), 8);
}

// Numbering inside a bracket: the counts follow once, when the bracket
// closes, for the new positions and the ones left, as without it.
TEST_F(Stahlliste, BracketRecountsOnceAtTheEnd) {
  auto& v = SL_VORBELEGUNG;
  v.durchmesser = 12.0;
  const std::int64_t bf = u_form(0), vf = flaeche(0.15, 0), zweite = u_form(5, 1, 4), dritte = u_form(5, 1, 4);
  SL_POS_PFLEGE(0, 5, CBIT.neuzeichnen);
  ASSERT_EQ(E_FELD.I(zweite, 11), 8);
  {
    kstb::Positionsklammer k;
    {
      kstb::Positionsklammer innen;
      std::int64_t e = vf;
      ASSERT_EQ(SL_POS_SETZEN(8, e, 2), 0);
    }
    std::int64_t e = bf;
    ASSERT_EQ(SL_POS_SETZEN(8, e, 1), 0);
    e = dritte;
    ASSERT_EQ(SL_POS_SETZEN(8, e, 1), 0);
    // Not yet recounted.
    EXPECT_EQ(E_FELD.I(bf, 11), 0);
    EXPECT_EQ(E_FELD.I(zweite, 11), 8);
  }
  EXPECT_EQ(E_FELD.I(bf, 11), 42);
  EXPECT_EQ(E_FELD.I(dritte, 11), 42);
  EXPECT_EQ(E_FELD.I(zweite, 11), 4);
}

TEST_F(Stahlliste, MarkPosition) {
  const std::int64_t bf = u_form(2);
  const std::int64_t az = auszug(bf);
  const std::int64_t vf = flaeche(0.15, 2);
  const std::int64_t andere = u_form(3);
  SL_POS_MARKIEREN(1, 2, CBIT.markiert);
  for (auto r : {bf, az, vf}) {
    EXPECT_TRUE(kdb::markiert(r)) << r;
    EXPECT_TRUE(kdb::selektiert(r)) << r;
  }
  EXPECT_FALSE(kdb::markiert(andere));
  SL_POS_MARKIEREN(2, 2, CBIT.markiert);
  for (auto r : {bf, az, vf}) EXPECT_FALSE(kdb::selektiert(r)) << r;
  ASSERT_TRUE(kbew::STAHLLISTE.sl_pos_markieren);
}

// Command 25/7: no keeps everything; yes sets every position to 0, the
// diameter to 55 and the factor to 1, own counts and bent meshes stay.
TEST_F(Stahlliste, ResetAllPositions) {
  const std::int64_t bf = u_form(2, 3, 5);
  const std::int64_t vf = flaeche(0.15, 2);
  const std::int64_t bm = u_form(4);
  E_FELD.I(bm, 1) = kdb::TYP_BIEGEMATTE;
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(befehl(25, 7, "1"), 0);
  EXPECT_EQ(E_FELD.I(bf, 7), 2);
  ASSERT_EQ(befehl(25, 7, "2"), 0);
  for (auto r : {bf, vf}) {
    EXPECT_EQ(E_FELD.I(r, 7), 0);
    EXPECT_EQ(dm(r), 55.0);
    EXPECT_EQ(E_FELD.I(r, 10), 1);
  }
  EXPECT_EQ(E_FELD.I(bf, 11), 0);  // the laying area's own count is written again by its redraw
  EXPECT_EQ(E_FELD.I(zeile3(bf), 3), 5);
  EXPECT_EQ(E_FELD.I(bm, 7), 4);
}

// Command 25/1 positions a picked laying area counted twice; another element
// is refused with a message and the pick repeated.
TEST_F(Stahlliste, PositioningCommand) {
  SL_VORBELEGUNG.durchmesser = 12.0;
  const std::int64_t bf = u_form(6, 1, 3);
  const std::int64_t vf = flaeche(0.15, 0);
  const std::int64_t l = linie(0, 5, 1, 5);
  dtest::geschrieben.clear();
  // diameter 12 (row 4 of the catalogue), number 6, a line, then the area, twice
  const int r = befehl(25, 1, "4 6 " + std::to_string(l) + " 0 0 0 " + std::to_string(vf) + " 0 0 0 2");
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(gezeigt("Element ist kein Stabstahl-Element"));
  EXPECT_EQ(E_FELD.I(vf, 7), 6);
  EXPECT_EQ(E_FELD.I(vf, 10), 2);
  EXPECT_EQ(E_FELD.I(bf, 11), 42);
}

// The presets kept with the plan go through the header (saved, read, undone).
TEST_F(Stahlliste, PresetsInThePlanHeader) {
  auto& v = SL_VORBELEGUNG;
  v.durchmesser = 14.0, v.buendel = 3, v.zaehlweise = 1, v.alfa1 = 0.7, v.deckung = 0.05;
  EXPECT_EQ(kdb::kopf_wert_r8(138), 14.0);
  EXPECT_EQ(kdb::kopf_wert_i8(196), 3);
  EXPECT_EQ(kdb::kopf_wert_i8(395), 1);
  EXPECT_EQ(kdb::kopf_wert_r8(198), 0.7);
  kdb::kopf_setzen_r8(138, 20.0);
  EXPECT_EQ(v.durchmesser, 20.0);
  ASSERT_TRUE(kbew::STAHLLISTE.faktor_texthoehe);
  EXPECT_EQ(kbew::faktor_texthoehe(), 0.4);
}

// The lengths line of the presets: ⌀12 B500A C25/30 VB_I, one bar, tension.
TEST_F(Stahlliste, LengthsOfThePresets) {
  auto& v = SL_VORBELEGUNG;
  v.durchmesser = 12.0, v.verbund = 1, v.buendel = 1, v.stahl = 1, v.beton = 25, v.as_verhaeltnis = 1.0,
  v.belastung = 1;
  const std::string z = kstb::sl_laengenzeile();
  EXPECT_EQ(z.rfind("As = 1.131 cm2    lb,rqd = 0.49 m    lb,eq = ", 0), 0u) << z;
  EXPECT_NE(z.find("l,haken = 0.10 m"), std::string::npos) << z;
  EXPECT_NE(z.find("45\xB0 = 0.11 m"), std::string::npos) << z;
  EXPECT_NE(z.find("90\xB0 = 0.16 m"), std::string::npos) << z;
  EXPECT_NE(z.find("St\xFCtzenb\xFCgelhaken90\xB0 = 0.22 m"), std::string::npos) << z;
}

}  // namespace
