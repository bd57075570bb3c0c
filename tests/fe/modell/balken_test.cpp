// FE beams: the section values, the presets of a new beam, store, read,
// delete and their failures, the self-weight node loads, the display texts,
// the sorting along a segment and the command "Plattenbalken".
#include "fe/modell/balken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/anmelden.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/berechnung/sulm_vorbereitung.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "tests/fe/fetest.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class FeBalken : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
    kfe::balken_anmelden();
    FEB_DATENSATZ = {};
    FEB_AKTUELL = {};
    FE_MODELL.FE_MODELLART = 0;
  }
  // The T-beam of the hand calculation: bw 25, h 60, b1 80 / t1 18, b2 40 /
  // t2 15 cm, unit weight 25.
  static void tbalken() {
    auto& d = FEB_DATENSATZ;
    d[kfe::B_BW] = 0.25, d[kfe::B_H] = 0.60;
    d[kfe::B_B1] = 0.80, d[kfe::B_T1] = 0.18;
    d[kfe::B_B2] = 0.40, d[kfe::B_T2] = 0.15;
    d[kfe::B_WICHTE] = 25.0;
    FEB_QUERSCHNITT();
  }
  static I8 balken(double x1, double y1, double x2, double y2) {
    auto& b = FEB_AKTUELL;
    b.p1 = b.p2 = 0;
    b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2;
    I8 n = 0;
    EXPECT_EQ(FEBEIN(n), 0);
    return n;
  }
  // A 2 × 2 mesh of 1 m quadrilaterals from (0, 0).
  static void netz() {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const double x = i, y = j;
        element({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
      }
  }
  static I8 lebende_punkte() {
    I8 n = 0;
    for (I8 p = 1; p <= P_FELD.anzahl; ++p) n += P_FELD.typ(p) != 0 ? 1 : 0;
    return n;
  }
};

}  // namespace

// The hand values of the T-beam: area, centroid, web below the flanges, and
// the moments of inertia from the parallel-axis sums.
TEST_F(FeBalken, QuerschnittDesPlattenbalkens) {
  tbalken();
  const auto& d = FEB_DATENSATZ;
  EXPECT_NEAR(d[kfe::B_A], 0.354, 1e-12);
  EXPECT_NEAR(d[kfe::B_ZS], 0.42356, 5e-6);
  EXPECT_NEAR(d[kfe::B_STEG], 0.10875, 1e-12);
  // I about the centroid: own parts plus Steiner terms, e = h - zs.
  const double zs = d[kfe::B_ZS], e = 0.6 - zs;
  const double i = (0.8 * std::pow(0.18, 3) + 0.25 * std::pow(0.6, 3) + 0.4 * std::pow(0.15, 3)) / 12 +
                   0.15 * std::pow(e - 0.3, 2) + 0.144 * std::pow(e - 0.09, 2) + 0.06 * std::pow(e - 0.075, 2);
  EXPECT_NEAR(d[kfe::B_I], i, 1e-12);
  EXPECT_NEAR(d[kfe::B_IEQ], i - ((0.8 + 0.125) * std::pow(0.18, 3) + (0.4 + 0.125) * std::pow(0.15, 3)) / 12, 1e-12);
  EXPECT_NEAR(d[kfe::B_VERHAELTNIS], d[kfe::B_I] / d[kfe::B_IEQ], 1e-12);
  EXPECT_EQ(d[kfe::B_IT], 0.0);
  EXPECT_EQ(d[kfe::B_14], 0.0);
}

// After start-up a new beam has the presets and a shear modulus from E with
// Poisson 0.2 (it stayed 0 before); a G given since (dialog, last beam read)
// is kept.
TEST_F(FeBalken, VorgabenMitSchubmodul) {
  FEB_VORGABEN_SETZEN();
  const auto& d = FEB_DATENSATZ;
  const double e = FE_GLOBALS.balken_emodul;
  EXPECT_GT(e, 0.0);
  EXPECT_EQ(d[kfe::B_E], e);
  EXPECT_DOUBLE_EQ(d[kfe::B_G], e * 0.5 / 1.2);
  EXPECT_EQ(d[kfe::B_BW], 0.3);
  EXPECT_EQ(d[kfe::B_H], 0.4);
  EXPECT_EQ(d[kfe::B_WICHTE], 25.0);
  EXPECT_EQ(d.code(kfe::B_BETON), 4);
  EXPECT_EQ(d.code(kfe::B_STAHL), 1);
  EXPECT_NEAR(d[kfe::B_A], 0.3 * 0.4 + 2 * 0.5 * 0.2, 1e-12);
  FEB_DATENSATZ[kfe::B_G] = 1234.0;
  FEB_VORGABEN_SETZEN();
  EXPECT_EQ(d[kfe::B_G], 1234.0);
  // The whole start-up sequence of the FE module leaves no G of 0 either.
  FEB_DATENSATZ = {};
  kfe::fe_globals_startwerte(1);
  FEB_VORGABEN_SETZEN();
  EXPECT_GT(FEB_DATENSATZ[kfe::B_G], 0.0);
  EXPECT_EQ(FEB_DATENSATZ.code(kfe::B_BETON), 2);
}

// Stored, read back, rewritten in place, deleted: the row, its record, its
// points and the FE stamp.
TEST_F(FeBalken, SpeichernLesenLoeschen) {
  tbalken();
  FEB_DATENSATZ.code_setzen(kfe::B_BETON, 5);
  const auto satz = FEB_DATENSATZ;
  FE_GLOBALS.FE_STEMPEL = {};
  const I8 n = balken(0, 0, 5, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(E_FELD.I(n, 1), 340);
  EXPECT_GT(E_FELD.I(n, 10), 0);
  EXPECT_EQ(E_FELD.I(n, 11), 0);
  EXPECT_NE(FE_GLOBALS.FE_STEMPEL[2], 0);
  FEB_DATENSATZ = {};
  FEB_AKTUELL = {};
  ASSERT_EQ(FEBLES(n), 0);
  EXPECT_EQ(FEB_DATENSATZ.w, satz.w);
  EXPECT_EQ(FEB_AKTUELL.x2, 5.0);
  EXPECT_EQ(FEB_AKTUELL.a, satz[kfe::B_A]);
  // A row without record gets one on a rewrite; the stamp stays.
  const I8 alt = E_FELD.I(n, 10);
  ELEMFREI(alt);
  E_FELD.I(n, 10) = 0;
  FE_GLOBALS.FE_STEMPEL = {};
  FEB_DATENSATZ[kfe::B_WICHTE] = 0.0;
  I8 m = n;
  ASSERT_EQ(FEBEIN(m), 0);
  EXPECT_GT(E_FELD.I(n, 10), 0);
  EXPECT_EQ(FE_GLOBALS.FE_STEMPEL[2], 0);
  FEB_DATENSATZ = {};
  ASSERT_EQ(FEBLES(n), 0);
  EXPECT_EQ(FEB_DATENSATZ[kfe::B_WICHTE], 0.0);
  const I8 kopf = E_FELD.I(n, 10);
  ASSERT_EQ(FEBLOE(n), 0);
  EXPECT_EQ(E_FELD.typ(n), 0);
  EXPECT_EQ(E_FELD.typ(kopf), 0);
  EXPECT_EQ(lebende_punkte(), 0);
  EXPECT_NE(FE_GLOBALS.FE_STEMPEL[2], 0);
  EXPECT_EQ(FEBLOE(0), 1);
  EXPECT_EQ(FEBLES(0), 1);
  EXPECT_EQ(FEBAUS(0), 1);
}

// A beam that cannot be stored whole leaves neither its points nor its row:
// the field full before the row, and full after the row (no room for the
// data record).
TEST_F(FeBalken, VollesFeldLaesstNichtsZurueck) {
  for (const I8 frei : {0, 1}) {
    SCOPED_TRACE(frei);
    E_FELD.clear();
    P_FELD.clear();
    for (I8 r = 1; r <= kdb::kElemRows - frei; ++r) E_FELD.I(r, 1) = 30;
    E_FELD.anzahl = kdb::kElemRows;
    E_FELD.frei = 1;
    FEB_VORGABEN_SETZEN();
    FEB_AKTUELL = {0, 0, 0, 0, 1, 0};
    I8 n = 0;
    EXPECT_EQ(FEBEIN(n), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(lebende_punkte(), 0);
    EXPECT_EQ(zeilen(340).size(), 0u);
    for (I8 r = kdb::kElemRows - frei + 1; r <= kdb::kElemRows; ++r) EXPECT_EQ(E_FELD.typ(r), 0);
  }
  E_FELD.clear();
}

// The self weight of the web below the flanges, half to each end: 6.797 kN
// for the T-beam of 5 m; no records for a beam without weight; two beams on
// one node each write their own.
TEST_F(FeBalken, EigengewichtAlsKnotenlasten) {
  tbalken();
  const I8 a = balken(0, 0, 5, 0);
  const I8 b = balken(5, 0, 5, 5);
  FEB_DATENSATZ[kfe::B_WICHTE] = 0.0;
  balken(0, 0, 0, 5);
  const fs::path datei = fs::path(testhilfe::prozessordner()) / "lasten.da1";
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.record_length = FE_ARBEITSDATEIEN_t::satzlaenge;
  o.status = kbase::unit_status::replace;
  ASSERT_EQ(kbase::unit_open(FE_ARBEITSDATEIEN_t::einheit_lasten, datei.string(), o), 0);
  FE_ARBEITSDATEIEN.knotenlasten = 0;
  ASSERT_EQ(FEB_SAMMELN(FE_ARBEITSDATEIEN_t::einheit_lasten), 0);
  ASSERT_EQ(FE_ARBEITSDATEIEN.knotenlasten, 4);
  const I8 erwartet[4] = {E_FELD.I(a, 7), E_FELD.I(a, 8), E_FELD.I(b, 7), E_FELD.I(b, 8)};
  for (I8 k = 1; k <= 4; ++k) {
    unsigned char s[32];
    ASSERT_EQ(kbase::unit_read_records(FE_ARBEITSDATEIEN_t::einheit_lasten, k, s, 32), 0);
    EXPECT_EQ(kbase::get_i64(s), erwartet[k - 1]);
    EXPECT_EQ(kbase::get_i64(s + 8), 3);
    EXPECT_EQ(kbase::get_i64(s + 16), 1);
    EXPECT_NEAR(kbase::get_f64(s + 24), 6.796875, 1e-12);
  }
  EXPECT_EQ(kbase::unit_file_size(FE_ARBEITSDATEIEN_t::einheit_lasten), 4 * 32);
  kbase::unit_close(FE_ARBEITSDATEIEN_t::einheit_lasten, true);
  // A unit that is not connected: the failure is reported.
  EXPECT_EQ(FEB_SAMMELN(FE_ARBEITSDATEIEN_t::einheit_lasten), 1);
}

// The texts of the display modes with their decimals.
TEST_F(FeBalken, AnzeigeTexte) {
  struct Fall {
    I8 modus;
    int slot;
    double wert;
    const char* text;
  } faelle[] = {
      {206, kfe::B_A, 0.1, "0.1000"},       {206, kfe::B_A, 0.5, "0.500"},     {206, kfe::B_A, 1.5, "1.50"},
      {201, kfe::B_I, 20.0, "20.0"},        {201, kfe::B_I, 200.0, "200"},     {204, kfe::B_E, 3.0e7, "30"},
      {205, kfe::B_G, 1.25e7, "13"},        {208, kfe::B_D2, 0.05, "5.0"},     {209, kfe::B_D1, 0.035, "3.5"},
      {212, kfe::B_WICHTE, 25.0, "25.0"},   {207, kfe::B_A, 1.0, ""},          {1, kfe::B_A, 1.0, ""},
  };
  for (const Fall& f : faelle) {
    FEB_DATENSATZ = {};
    FEB_DATENSATZ[f.slot] = f.wert;
    EXPECT_EQ(kfe::balken_text(f.modus), f.text) << f.modus << " " << f.wert;
  }
  FEB_DATENSATZ.code_setzen(kfe::B_BETON, 4);
  FEB_DATENSATZ.code_setzen(kfe::B_STAHL, 1);
  EXPECT_EQ(kfe::balken_text(210), "25");
  EXPECT_EQ(kfe::balken_text(211), "500");
  FEB_AKTUELL.nummer = 7;
  EXPECT_EQ(kfe::balken_text(2), "7");
}

// Sorting along the segment: by the larger coordinate difference, in the
// direction from P1 to P2.
TEST(FeKnotenSortieren, NachRichtung) {
  const double x[5] = {0, 2, 0, 1, 3};
  const double y[5] = {0, 1, 3, 2, 0};
  struct Fall {
    double x1, y1, x2, y2;
    std::vector<I8> erwartet;
  } faelle[] = {
      {0, 0, 4, 1, {2, 3, 1, 4}},
      {4, 1, 0, 0, {4, 1, 3, 2}},
      {0, 0, 1, 4, {4, 1, 3, 2}},
      {0, 4, 0, 0, {2, 3, 1, 4}},
      {1, 1, 1, 1, {2, 3, 1, 4}},
  };
  for (const Fall& f : faelle) {
    std::vector<I8> l = {0, 1, 2, 3, 4};
    FE_KNOTEN_SORTIEREN(x, y, f.x1, f.y1, f.x2, f.y2, l.data(), 4);
    EXPECT_EQ(std::vector<I8>(l.begin() + 1, l.end()), f.erwartet);
  }
}

// "einzeln": a point of the plan that is no FE node (an edge's end) is
// refused and asked again; the beam is stored on the mesh nodes.
TEST_F(FeBalken, EinzelnNurAnFeKnoten) {
  netz();
  kante(5, 5, 6, 5);
  const std::size_t punkte_vorher = std::size_t(lebende_punkte());
  dtest::zeile("1 5 5 1 1 2 1 ]");
  EXPECT_EQ(FEB_ADDIEREN(), 0);
  EXPECT_TRUE(gezeigt("Das war kein FE-Knoten")) << ::testing::PrintToString(dtest::gezeigt());
  const auto z = zeilen(340);
  ASSERT_EQ(z.size(), 1u);
  ASSERT_EQ(FEBLES(z[0]), 0);
  EXPECT_EQ(FEB_AKTUELL.x1, 1.0);
  EXPECT_EQ(FEB_AKTUELL.x2, 2.0);
  EXPECT_DOUBLE_EQ(FEB_DATENSATZ[kfe::B_G], FE_GLOBALS.balken_emodul * 0.5 / 1.2);
  // The beam's ends are the mesh nodes themselves.
  EXPECT_EQ(std::size_t(lebende_punkte()), punkte_vorher);
}

// "generieren" over three nodes in a line: two beams between neighbours in
// the order from P1; the next pair of nodes runs the same way.
TEST_F(FeBalken, GenerierenUeberDreiKnoten) {
  netz();
  dtest::zeile("2 2 1 0 1 2 2 2 0 ]");
  EXPECT_EQ(FEB_ADDIEREN(), 0);
  std::vector<std::vector<double>> enden;
  for (auto r : zeilen(340)) {
    ASSERT_EQ(FEBLES(r), 0);
    enden.push_back({FEB_AKTUELL.x1, FEB_AKTUELL.y1, FEB_AKTUELL.x2, FEB_AKTUELL.y2});
  }
  const std::vector<std::vector<double>> erwartet = {{2, 1, 1, 1}, {1, 1, 0, 1}, {2, 2, 2, 1}, {2, 1, 2, 0}};
  EXPECT_EQ(enden, erwartet);
  // A pair on one place is a fault of the segment: the command fails.
  dtest::zeile("2 1 1 1 1 ]");
  EXPECT_EQ(FEB_ADDIEREN(), 1);
  EXPECT_TRUE(gezeigt("Mehrfach-Punkt gefunden"));
}

// "überprüfen": a beam whose end is no mesh node is selected and the warning
// shown; otherwise the all-clear.
TEST_F(FeBalken, UeberpruefenMarkiertLoseBalken) {
  netz();
  FEB_VORGABEN_SETZEN();
  const I8 gut = balken(0, 0, 1, 0);
  dtest::zeile("3");
  EXPECT_EQ(FEB_ADDIEREN(), 0);
  EXPECT_TRUE(gezeigt("Test ok, alle Balkenelemente"));
  const I8 lose = balken(2, 2, 3, 2);
  dtest::zeile("3");
  EXPECT_EQ(FEB_ADDIEREN(), 0);
  EXPECT_TRUE(gezeigt("Achtung: Selektierte Balkenelemente"));
  EXPECT_TRUE(kdb::selektiert(lose));
  EXPECT_FALSE(kdb::selektiert(gut));
}

// Command 9 refuses a membrane model.
TEST_F(FeBalken, NurFuerPlatten) {
  FE_MODELL.FE_MODELLART = 1;
  dtest::zeile("1 0 0 1 0 ]");
  EXPECT_EQ(FEB_ADDIEREN(), 1);
  EXPECT_TRUE(zeilen(340).empty());
}
