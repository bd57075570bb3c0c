// Bending shapes: the record, lengths with fixed legs, hooks, arcs and
// X-lengths against hand values, the faults of read and rewrite, delete and
// the lines' counters.
#include <gtest/gtest.h>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/elemfield.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace {

using namespace kbew;
using stest::StabTest;

class Biegeform : public StabTest {};

TEST_F(Biegeform, NewShapeRecordAndLineCounters) {
  const auto l = u_linien();
  const std::int64_t row = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  ASSERT_GT(row, 0);
  EXPECT_EQ(E_FELD.typ(row), kdb::TYP_BIEGEFORM);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(row, 8)), 55.0);
  EXPECT_EQ(E_FELD.I(row, 10), 1);
  EXPECT_EQ(E_FELD.I(row, 11), 0);
  const std::int64_t r2 = E_FELD.I(row, 4), r3 = E_FELD.I(r2, 4);
  EXPECT_EQ(E_FELD.typ(r2), -kdb::TYP_BIEGEFORM);
  EXPECT_EQ(E_FELD.typ(r3), -kdb::TYP_BIEGEFORM);
  EXPECT_EQ(E_FELD.I(r2, 5), SA_FESTE_LAENGE);
  EXPECT_EQ(E_FELD.I(r2, 7), l[0]);
  EXPECT_EQ(E_FELD.I(r2, 9), l[2]);
  EXPECT_EQ(E_FELD.I(r2, 10), 0);
  EXPECT_EQ(E_FELD.I(r3, 2), 3);
  EXPECT_EQ(E_FELD.I(r3, 5), 1);
  EXPECT_EQ(E_FELD.I(r3, 6), 25);
  EXPECT_EQ(E_FELD.I(r3, 12), 2);
  EXPECT_EQ(E_FELD.R(r3, 1), 1.0);
  for (auto li : l) EXPECT_EQ(E_FELD.I(li, 5), 1);
  // A line of a shape cannot be deleted; deleting the shape frees it.
  LOEELEM(l[1], 1);
  EXPECT_EQ(E_FELD.typ(l[1]), kdb::TYP_LINIE);
  EXPECT_EQ(LOEELEM(row, 1), 0);
  EXPECT_EQ(E_FELD.typ(row), 0);
  EXPECT_EQ(E_FELD.typ(r2), 0);
  for (auto li : l) EXPECT_EQ(E_FELD.I(li, 5), 0);
}

// The start-up values of the presets (with the plan's header words).
TEST_F(Biegeform, StartUpValues) {
  auto& z = BF_ZUSTAND;
  z = BfZustand{};
  z.vor_anfang_wert = 1.0, z.ausrunden = 1, z.xtab_lage = 0;
  AZ_ZUSTAND.versetzen = 0;
  VF_ZUSTAND.vor.stabfarbe = 7;
  BEW_INIT();
  EXPECT_EQ(z.vor_anfang_art, SA_FESTE_LAENGE);
  EXPECT_EQ(z.vor_ende_art, SA_FESTE_LAENGE);
  EXPECT_EQ(z.vor_anfang_wert, 0.05);
  EXPECT_EQ(z.vor_ende_wert, 0.05);
  EXPECT_EQ(z.ausrunden, 0);
  EXPECT_EQ(z.xtab_lage, 1);
  EXPECT_EQ(z.x[4], 3.0);
  EXPECT_EQ(z.x[5], 0.3);
  EXPECT_EQ(z.x[9], 4.0);
  EXPECT_EQ(z.x[17], 2.0);
  EXPECT_EQ(AZ_ZUSTAND.versetzen, 1);
  EXPECT_EQ(AZ_ZUSTAND.textfaktor, 0.75);
  EXPECT_EQ(AZ_ZUSTAND.markierfarbe, 965);
  EXPECT_EQ(PZ_ZUSTAND.vor_option, 2);
  EXPECT_EQ(VF_ZUSTAND.vor.stabfarbe, 3);
  EXPECT_EQ(VF_ZUSTAND.vor.wendellaenge, 1);
  EXPECT_EQ(kdb::kopf_wert_i8(406), 0);
  EXPECT_EQ(kdb::kopf_wert_r8(147), 0.05);
  EXPECT_EQ(kdb::kopf_wert_i8(405), 1);
}

struct Fall {
  const char* name;
  std::int64_t a_art;
  double a_wert;
  std::int64_t e_art;
  double e_wert;
  double dm;  // 0: not positioned
  double laenge;
};

class Laengen : public Biegeform, public ::testing::WithParamInterface<Fall> {};

// Outside dimensions, rounded up to started centimetres.
TEST_P(Laengen, OfTheU) {
  const Fall f = GetParam();
  const auto l = u_linien();
  const std::int64_t row = form({l[0], l[1], l[2]}, f.a_art, f.a_wert, f.e_art, f.e_wert);
  if (f.dm > 0) positionieren(row, 1, f.dm);
  EXPECT_NEAR(laenge(row), f.laenge, 1e-9) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Biegeform, Laengen,
    ::testing::Values(Fall{"feste Laenge 0.5", SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5, 0, 4.00},
                      Fall{"feste Laenge d12", SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5, 12, 4.00},
                      Fall{"keiner", SA_KEINER, 0.5, SA_KEINER, 0.5, 0, 3.00},
                      Fall{"feste Laenge < 0.001 adds nothing", SA_FESTE_LAENGE, 0.0005, SA_KEINER, 0, 0, 3.00},
                      Fall{"gerade -0.2", SA_GERADE, -0.2, SA_GERADE, 0.3, 0, 3.50},
                      Fall{"Haken 90 unpositioned d6", SA_HAKEN_90, 0.05, SA_HAKEN_90, 0.05, 0, 3.10},
                      Fall{"Haken 90 d12", SA_HAKEN_90, 0.05, SA_HAKEN_90, 0.05, 12, 3.20},
                      Fall{"Haken 90 d12 stored 0.3 used", SA_HAKEN_90, 0.3, SA_HAKEN_90, -0.05, 12, 3.40},
                      Fall{"Buegelhaken 90 d12", SA_BUEGELHAKEN_90, 0.05, SA_BUEGELHAKEN_90, 0.05, 12, 3.32},
                      Fall{"Buegelhaken 45 d12", SA_BUEGELHAKEN_45, 0.05, SA_BUEGELHAKEN_45, 0.05, 12, 3.22},
                      Fall{"Stumpfstoss", SA_STUMPFSTOSS, 0.0, SA_STUMPFSTOSS, 0.0, 12, 3.00}),
    [](const auto& i) {
      std::string n = i.param.name;
      for (auto& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(Biegeform, StartedCentimetresAndHookSides) {
  // 0.734 + 0.5 = 1.234: 1.24; 2.0 + 0.5 stays 2.50.
  const std::int64_t a = linie(0, 0.5, 0, 0), b = linie(0, 0, 0.734, 0), c = linie(0.734, 0, 0.734, 0.5);
  EXPECT_NEAR(laenge(form({a, b, c}, SA_FESTE_LAENGE, 0.5, SA_KEINER, 0)), 1.24, 1e-12);
  const std::int64_t d = linie(0, 0, 2.0, 0), e = linie(2.0, 0, 2.0, 0.5);
  EXPECT_NEAR(laenge(form({a, d, e}, SA_FESTE_LAENGE, 0.5, SA_KEINER, 0)), 2.50, 1e-12);
  // A 90 degree hook lies left of the running direction for +, right for -.
  const auto l = u_linien();
  for (double s : {1.0, -1.0}) {
    const std::int64_t row = form({l[0], l[1], l[2]}, SA_HAKEN_90, 0.05 * s, SA_HAKEN_90, 0.05 * s);
    positionieren(row, 1, 12.0);
    laenge(row);
    const auto& z = BF_ZUSTAND;
    ASSERT_EQ(z.n, 4);
    EXPECT_NEAR(z.px[1], 0.0, 1e-12);
    EXPECT_NEAR(z.py[1], 0.1 * s, 1e-12);
    EXPECT_NEAR(z.px[4], 3.0, 1e-12);
    EXPECT_NEAR(z.py[4], 0.1 * s, 1e-12);
    EXPECT_EQ(z.bezug, 2);
  }
}

TEST_F(Biegeform, FullTurnOnACircle) {
  // Line, circle r 0.25 touching it, the same line: a full turn of 0.245 m
  // radius (to the bar axis) and the two end legs of 0.2.
  const std::int64_t g = linie(-1, -0.25, 1, -0.25), k = kreislinie(0, 0, 0.25);
  const std::int64_t row = form({g, k, g}, SA_FESTE_LAENGE, 0.2, SA_FESTE_LAENGE, 0.2);
  positionieren(row, 3, 10.0);
  EXPECT_NEAR(laenge(row), 1.94, 1e-12);
  EXPECT_NEAR(BF_ZUSTAND.sweep[2], 2 * 3.14159265358979, 1e-9);
  EXPECT_NEAR(BF_ZUSTAND.schenkel[2], 0.245 * 2 * 3.14159265358979, 1e-9);
  EXPECT_EQ(E_FELD.I(g, 5), 2);  // a line used twice is counted twice
}

// The same turn as the helix of its position's laying area (kind 3, 11
// bars on 3.0 m): 10 turns of 0.3 m rise, and one more turn at each end.
TEST_F(Biegeform, HelixOfTheLayingArea) {
  const std::int64_t g = linie(-1, -0.25, 1, -0.25), k = kreislinie(0, 0, 0.25);
  const std::int64_t row = form({g, k, g}, SA_FESTE_LAENGE, 0.2, SA_FESTE_LAENGE, 0.2);
  positionieren(row, 3, 10.0);
  VF_ZUSTAND.vor.art = 3;
  const std::int64_t vf = flaeche(0.3, 3);
  const double c = 2 * 3.14159265358979323846 * 0.245;
  EXPECT_NEAR(laenge(row), 16.09, 1e-12);
  EXPECT_NEAR(BF_ZUSTAND.schenkel[2], 10 * std::sqrt(0.3 * 0.3 + c * c), 1e-9);
  E_FELD.I(E_FELD.I(vf, 4), 6) = 3;  // extra turns at both ends
  VF_ZUSTAND.vor.wendelzusatz = 3;
  const std::int64_t vf2 = flaeche(0.3, 4);
  E_FELD.I(vf, 7) = 0;
  E_FELD.I(vf2, 7) = 3;
  EXPECT_NEAR(laenge(row), 19.17, 1e-12);
  // Helix lengths switched off: the plain turn.
  VF_ZUSTAND.vor.wendellaenge = 0;
  EXPECT_NEAR(laenge(row), 1.94, 1e-12);
}

TEST_F(Biegeform, LinesMovedApartLeaveTheShapeUncomputed) {
  const std::int64_t a = linie(0, 0, 1, 0), b = linie(0, 1, 1, 1);  // parallel
  const std::int64_t row = form({a, b}, SA_FESTE_LAENGE, 0.2, SA_FESTE_LAENGE, 0.2);
  EXPECT_EQ(BFLES(row), 0);
  EXPECT_EQ(BF_GEOMETRIE(row), 1);
  EXPECT_EQ(BF_ZUSTAND.geometrie_zeile, 0);
  EXPECT_EQ(BFAUS(row), 1);
  EXPECT_EQ(E_FELD.typ(row), kdb::TYP_BIEGEFORM);
}

// A new shape, extract or mark that finds the field full leaves nothing of
// itself: rows free again, the count as before, the lines' counters kept.
TEST_F(Biegeform, FullFieldStoresNothingHalf) {
  const auto l = u_linien();
  const std::int64_t bf = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  const std::int64_t ende = E_FELD.anzahl;
  for (std::int64_t r = ende + 3; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = kdb::TYP_MARKE;
  E_FELD.anzahl = kdb::kElemRows;
  auto frei = [&] { return E_FELD.typ(ende + 1) == 0 && E_FELD.typ(ende + 2) == 0; };
  std::int64_t row = 0;
  EXPECT_EQ(BFEIN(row), 1);
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(frei());
  EXPECT_EQ(E_FELD.I(l[0], 5), 1);
  AZ_ZUSTAND.bf = bf;
  EXPECT_EQ(AZEIN(row), 1);
  EXPECT_TRUE(frei());
  EXPECT_EQ(E_FELD.I(bf, 5), 0);
  E_FELD.I(ende + 2, 1) = kdb::TYP_MARKE;  // one row left: a mark needs two
  PZ_ZUSTAND.bf = bf;
  EXPECT_EQ(PZEIN(row), 1);
  EXPECT_EQ(E_FELD.typ(ende + 1), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(bf, 4), 3), 0);
  E_FELD.clear();
}

// X-lengths on leg 2 of the U (fixed legs 0.5), 1.0 to 2.0.
class XLaengen : public Biegeform {
 protected:
  std::int64_t row = 0;
  void SetUp() override {
    Biegeform::SetUp();
    const auto l = u_linien();
    row = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  }
  void setzen(double s, double L) {
    ASSERT_EQ(BFLES(row), 0);
    auto& z = BF_ZUSTAND;
    z.x[1] = 1;
    z.x[2] = 4.0, z.x[3] = 2.0;
    z.x[4] = L;
    z.x[5] = s;
    z.x[6] = 2;
    z.x[10] = 1.0;
    z.x[14] = 2.0;
    ASSERT_EQ(BFEIN(row), 0);
  }
};

TEST_F(XLaengen, CountStepsTableAndMean) {
  setzen(0.3, 3.0);
  EXPECT_NEAR(laenge(row), 2.50, 1e-12);
  const auto& z = BF_ZUSTAND;
  EXPECT_EQ(z.xn, 11);
  EXPECT_NEAR(z.inkrement[1], 0.1, 1e-12);
  EXPECT_NEAR(z.xtab[1][1], 1.0, 1e-12);
  EXPECT_NEAR(z.xtab[1][2], 2.0, 1e-12);
  EXPECT_NEAR(z.xtab[11][1], 2.0, 1e-12);
  EXPECT_NEAR(z.xtab[11][2], 3.0, 1e-12);
  // Read back from the data element: the same values.
  ASSERT_GT(E_FELD.I(row, 9), 0);
  EXPECT_EQ(E_FELD.typ(E_FELD.I(row, 9)), kdb::TYP_DATEN);
  EXPECT_EQ(z.x[1], 1.0);
  EXPECT_EQ(z.x[6], 2.0);

  setzen(-7, 3.0);
  laenge(row);
  EXPECT_EQ(BF_ZUSTAND.xn, 7);
  setzen(0.001, 1.0);
  EXPECT_NEAR(laenge(row), 2.50, 1e-9);
  EXPECT_EQ(BF_ZUSTAND.xn, 1001);
  EXPECT_NEAR(BF_ZUSTAND.xtab[500][2], 2.0 + 499.0 / 1000.0, 1e-9);
  setzen(2.0, 1.0);
  laenge(row);
  EXPECT_EQ(BF_ZUSTAND.xn, 2);
}

// The laying area of the position gives spacing and laying length; the
// shape's count is then the schedule's business.
TEST_F(XLaengen, TakenFromTheLayingAreaOfThePosition) {
  setzen(0.5, 1.0);
  positionieren(row, 8, 12.0, 1, 0);
  flaeche(0.3, 8);
  EXPECT_NEAR(laenge(row), 2.50, 1e-12);
  EXPECT_EQ(BF_ZUSTAND.xn, 11);
  EXPECT_EQ(E_FELD.I(row, 11), 0);
  // Without laying elements the shape counts its own bars.
  positionieren(row, 9, 12.0, 1, 0);
  laenge(row);
  EXPECT_EQ(BF_ZUSTAND.xn, 3);
  EXPECT_EQ(E_FELD.I(row, 11), 3);
}

TEST_F(XLaengen, NoLayingLengthNoXLengths) {
  setzen(0.3, 0.0);
  EXPECT_NEAR(laenge(row), 4.00, 1e-12);
  EXPECT_EQ(BF_ZUSTAND.xn, 0);
}

// A bad X-length link is dropped and the data element behind it freed.
TEST_F(XLaengen, BadLinkFreesItsDataElement) {
  setzen(0.3, 3.0);
  const std::int64_t xk = E_FELD.I(row, 9);
  double a[17]{};
  a[0] = std::bit_cast<double>(std::int64_t{7});
  std::int64_t z = xk;
  ASSERT_EQ(RDATEIN(z, 0, 0, 17, 17, 1, a), 0);
  ASSERT_EQ(z, xk);
  EXPECT_EQ(BFLES(row), 0);
  EXPECT_EQ(E_FELD.I(row, 9), 0);
  EXPECT_EQ(E_FELD.typ(xk), 0) << "the data element of a dropped link stays in the field";
  EXPECT_EQ(BF_ZUSTAND.x[1], 0.0);
}

// With the field full, a rewrite that needs a new X-length element changes
// nothing of the shape.
TEST_F(XLaengen, FullFieldRewritesNothingHalf) {
  ASSERT_EQ(BFLES(row), 0);
  const std::int64_t r2 = E_FELD.I(row, 4);
  for (std::int64_t r = E_FELD.anzahl + 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = kdb::TYP_MARKE;
  E_FELD.anzahl = kdb::kElemRows;
  auto& z = BF_ZUSTAND;
  z.x[1] = 1;
  z.x[4] = 3.0;
  z.anfang_art = SA_HAKEN_90;
  EXPECT_EQ(BFEIN(row), 1);
  EXPECT_EQ(E_FELD.I(r2, 5), SA_FESTE_LAENGE) << "the shape was rewritten before the X-lengths failed";
  EXPECT_EQ(E_FELD.I(row, 9), 0);
  E_FELD.clear();
}

}  // namespace
