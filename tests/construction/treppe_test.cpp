// The stair section by typed answers: section points, edges and dimension
// chains against hand values, both directions, the ways out, and the bars
// with their schedule positions.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/anmelden.h"
#include "construction/treppe.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace {

// The default stair: n, going, rises, nosing, thicknesses, landings.
const std::string kMasse = "10 0.28 0.18 0.3 0.1 0.16 1 0.18 1 0.18 ";

class Treppe : public stest::StabTest {
 protected:
  void SetUp() override {
    StabTest::SetUp();
    kbau::anmelden();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    TREPPE_INIT();
  }
  void TearDown() override {
    TREPPE_INIT();
    StabTest::TearDown();
  }
  static int treppe(const std::string& zeile, std::deque<dtest::Antwort> danach = {dtest::abbruch()}) {
    dtest::antworten = std::move(danach);
    return befehl(28, 12, zeile);
  }
  static double x(int i) { return TREPPE_SCHNITT.x[static_cast<std::size_t>(i)]; }
  static double y(int i) { return TREPPE_SCHNITT.y[static_cast<std::size_t>(i)]; }
  static bool hat_kante(double x1, double y1, double x2, double y2) {
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      auto nah = [](double u, double v) { return std::abs(u - v) < 1e-9; };
      if ((nah(P_FELD.X(a), x1) && nah(P_FELD.Y(a), y1) && nah(P_FELD.X(b), x2) && nah(P_FELD.Y(b), y2)) ||
          (nah(P_FELD.X(a), x2) && nah(P_FELD.Y(a), y2) && nah(P_FELD.X(b), x1) && nah(P_FELD.Y(b), y1)))
        return true;
    }
    return false;
  }
  static std::vector<std::int64_t> positionen(std::int64_t typ) {
    std::vector<std::int64_t> p;
    for (auto r : zeilen(typ)) p.push_back(E_FELD.I(r, 7));
    return p;
  }
};

TEST_F(Treppe, DefaultFlightPointsEdgesAndDimensions) {
  EXPECT_EQ(treppe(kMasse + "1 1 0 0"), 0);
  const double t = 1.82, run = 2.8 + 0.02 * 0.28 / 0.18;
  EXPECT_NEAR(TREPPE_SCHNITT.t, t, 1e-12);
  EXPECT_NEAR(TREPPE_SCHNITT.u, 0.25, 1e-12);
  EXPECT_NEAR(x(2), 1 + run, 1e-12);
  EXPECT_NEAR(std::round(x(2) * 1000) / 1000, 3.831, 1e-12);
  EXPECT_NEAR(x(5), 1.016, 5e-4);
  EXPECT_NEAR(y(5), -0.18, 1e-12);
  EXPECT_NEAR(x(6), 3.847, 5e-4);
  EXPECT_NEAR(y(6), 1.64, 1e-12);
  EXPECT_NEAR(std::hypot(x(2) - x(1), y(2) - y(1)), 3.366, 5e-4);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 29u);
  // Marks at P8, P9, P10 (and the one of the title's new point).
  const auto m = marken();
  for (int i : {8, 9, 10})
    EXPECT_NE(std::find(m.begin(), m.end(), std::vector<double>{std::round(x(i) * 1e9) / 1e9 + 0.0,
                                                                std::round(y(i) * 1e9) / 1e9 + 0.0}),
              m.end())
        << i;
  // The foot's slope edge and the first riser 0.12 higher, 0.187 further.
  const double q = 1 + 0.12 * 0.28 / 0.18;
  EXPECT_TRUE(hat_kante(1, 0, q, 0.12));
  EXPECT_TRUE(hat_kante(q, 0.12, q, 0.3));
  // The last tread and the nosing's drop to the landing level.
  EXPECT_TRUE(hat_kante(q + 2.8, 1.92, q + 2.8, t));
  EXPECT_TRUE(hat_kante(0, 0, 0, -0.18));
  EXPECT_TRUE(hat_kante(x(3), t, x(3), 1.64));
  // Dimension chains in their order: vertical, horizontal, across the soffit.
  const auto masse = zeilen(kdb::TYP_BEMASSUNG);
  ASSERT_EQ(masse.size(), 7u);
  const double soll[7] = {0.18, 1.64, 0.18, 1.0, run, 1.0, 0.16};
  for (int i = 0; i < 7; ++i) {
    const std::int64_t a = E_FELD.I(masse[i], 7), b = E_FELD.I(masse[i], 8);
    const double dx = P_FELD.X(b) - P_FELD.X(a), dy = P_FELD.Y(b) - P_FELD.Y(a);
    const double m = i < 3 ? std::abs(dy) : i < 6 ? std::abs(dx) : std::hypot(dx, dy);
    EXPECT_NEAR(m, soll[i], 1e-9) << i;
  }
  // The carriers: 8u beyond the lower landing's end, 10u above the top.
  const auto linien = zeilen(kdb::TYP_LINIE);
  ASSERT_EQ(linien.size(), 3u);
  EXPECT_NEAR(E_FELD.R(linien[0], 1), 2.0 + 1.0, 1e-12);
  EXPECT_NEAR(E_FELD.R(linien[1], 1), 2.5, 1e-12);
  // The title, centred above the flight.
  const auto texte = zeilen(kdb::TYP_TEXT);
  ASSERT_EQ(texte.size(), 1u);
  const std::int64_t p = E_FELD.I(texte[0], 9);
  EXPECT_NEAR(P_FELD.X(p), 0.5 * (x(5) + x(6)), 1e-12);
  EXPECT_NEAR(P_FELD.Y(p), t + 15 * 0.25, 1e-12);
}

TEST_F(Treppe, LeftStairIsTheMirrorAndPlainStepsDrawNoExtraEdges) {
  EXPECT_EQ(treppe(kMasse + "1 1 0 0"), 0);
  const auto rechts = TREPPE_SCHNITT;
  E_FELD.clear();
  P_FELD.clear();
  EXPECT_EQ(treppe(kMasse + "1 2 0 0"), 0);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_NEAR(x(i), -rechts.x[static_cast<std::size_t>(i)], 1e-12) << i;
    EXPECT_NEAR(y(i), rechts.y[static_cast<std::size_t>(i)], 1e-12) << i;
  }
  EXPECT_TRUE(hat_kante(-1, 0, -(1 + 0.12 * 0.28 / 0.18), 0.12));
  // s1 = s and o = 0: no slope edge at the foot, no drop at the top.
  E_FELD.clear();
  P_FELD.clear();
  EXPECT_EQ(treppe("10 0.28 0.18 0.18 0 0.16 1 0.18 1 0.18 1 1 0 0"), 0);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 27u);
  EXPECT_NEAR(TREPPE_SCHNITT.t, 1.8, 1e-12);
  EXPECT_NEAR(x(2), 3.8, 1e-12);
}

TEST_F(Treppe, EscapeStatusesAndNothingDrawnBeforeTheCorner) {
  struct Fall {
    std::string zeile;
    int status;
  };
  for (const Fall& f : {Fall{"10 0.28", 1}, Fall{kMasse, 0}, Fall{kMasse + "1", 1}, Fall{kMasse + "1 1", 0},
                        Fall{kMasse + "2", 0}, Fall{kMasse + "2 4 1", 1}, Fall{kMasse + "2 4 1 5 3 10", 0}}) {
    SCOPED_TRACE(f.zeile);
    EXPECT_EQ(treppe(f.zeile), f.status);
    EXPECT_EQ(E_FELD.anzahl, 0);
  }
}

// The bars: flight and lower landing ⌀8 1.00, the upper landing 1.02; the
// plan's highest position 30.
class TreppenStaebe : public Treppe {
 protected:
  void SetUp() override {
    Treppe::SetUp();
    const std::int64_t f = form({linie(20, 0.5, 20, 0), linie(19, 0, 24, 0), linie(23, 0, 23, 0.5)}, 0, 0, 0, 0);
    positionieren(f, 30, 12.0);
  }
  static std::string zeile(const std::string& oben, const std::string& weglassen, const std::string& unten = "1") {
    return kMasse + "2 4 1 5 3 10 2 0.2 1 2 0.2 " + unten + " -0.05 2 0.2 " + oben + " -0.05 " + weglassen +
           " 1 0 0";
  }
};

TEST_F(TreppenStaebe, PositionsContinueThePlansAndShareWhereTheBarsAgree) {
  struct Fall {
    const char* name;
    std::string oben, weglassen, unten;
    std::vector<std::int64_t> formen, verlegelinien;
  };
  const std::vector<Fall> faelle = {
      {"upper differs", "1.02", "1", "1", {30, 31, 32, 33, 34, 35, 36, 37, 37, 38}, {37, 37, 37, 37, 37, 38, 38}},
      {"all equal", "1", "1", "1", {30, 31, 32, 33, 34, 35, 36, 37, 37}, {37, 37, 37, 37, 37, 37, 37}},
      // Lower landing left out: the upper landing is compared with the flight.
      {"lower omitted", "1.02", "2", "1", {30, 31, 32, 33, 34, 35}, {34, 34, 35, 35}},
      {"lower omitted, equal", "1", "2", "1", {30, 31, 32, 33, 34}, {34, 34, 34, 34}},
      // The lower landing's unused answer plays no part.
      {"lower omitted, other length asked", "1", "2", "1.5", {30, 31, 32, 33, 34}, {34, 34, 34, 34}},
      // A lower landing 0.02 longer than the flight has its own position.
      {"lower longer", "1.02", "1", "1.02", {30, 31, 32, 33, 34, 35, 36, 37, 38}, {37, 37, 37, 38, 38, 38, 38}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(treppe(zeile(f.oben, f.weglassen, f.unten)), 0);
    EXPECT_EQ(positionen(kdb::TYP_BIEGEFORM), f.formen);
    EXPECT_EQ(positionen(kdb::TYP_VERLEGELINIE), f.verlegelinien);
    EXPECT_EQ(zeilen(kdb::TYP_VERLEGEPOS).size(), f.verlegelinien.size());
    EXPECT_EQ(zeilen(kdb::TYP_AUSZUG).size(), f.formen.size() - 1);
    // The longitudinal shapes count m = 10 bars each.
    const auto formen = zeilen(kdb::TYP_BIEGEFORM);
    const std::size_t laengs = f.weglassen == "1" ? 6 : 3;
    for (std::size_t i = 1; i <= laengs; ++i) EXPECT_EQ(E_FELD.I(formen[i], 11), 10) << i;
    E_FELD.clear();
    P_FELD.clear();
    const std::int64_t g = form({linie(20, 0.5, 20, 0), linie(19, 0, 24, 0), linie(23, 0, 23, 0.5)}, 0, 0, 0, 0);
    positionieren(g, 30, 12.0);
  }
}

TEST_F(TreppenStaebe, TransverseBarsAreDrawnBelowTheLowerLanding) {
  EXPECT_EQ(treppe(zeile("1.02", "1")), 0);
  const auto formen = zeilen(kdb::TYP_BIEGEFORM);
  ASSERT_EQ(formen.size(), 10u);
  // Drawn bars: straight, 24u, 28u and 32u below P0, as long as asked.
  const double u = 0.25;
  const double laenge[3] = {1.0, 1.0, 1.02};
  for (int i = 0; i < 3; ++i) {
    const std::int64_t row = formen[static_cast<std::size_t>(7 + i)];
    std::int64_t n = 0, k1 = 0, k2 = 0;
    double px[15]{}, py[15]{}, legs[14]{}, w[13]{};
    ASSERT_EQ(BF_KOORD(row, n, px, py, legs, w, k1, k2), 0);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(px[0], 0.0, 1e-9);
    EXPECT_NEAR(py[0], -(24 + 4 * i) * u, 1e-9);
    EXPECT_NEAR(legs[0], laenge[i], 1e-9);
  }
  // Shape 4: 0.5 along the lower landing's bottom layer, then along the
  // flight top 1.0 on a flight over 2 m, f/2 on a shorter one; shape 5
  // keeps its 0.5 down to a flight of 1 m.
  struct Fall {
    std::string zeile;
    double bein4, bein5;
  };
  const double f4 = std::hypot(4 * 0.28 + 0.02 * 0.28 / 0.18, 0.3 + 3 * 0.18 - 0.1);
  for (const Fall& f : {Fall{zeile("1.02", "1"), 1.0, 0.5}, Fall{"4" + zeile("1.02", "1").substr(2), f4 / 2, 0.5}}) {
    SCOPED_TRACE(f.bein4);
    E_FELD.clear();
    P_FELD.clear();
    ASSERT_EQ(treppe(f.zeile), 0);
    const auto z = zeilen(kdb::TYP_BIEGEFORM);
    ASSERT_EQ(z.size(), 9u);
    std::int64_t n = 0, k1 = 0, k2 = 0;
    double px[15]{}, py[15]{}, legs[14]{}, w[13]{};
    ASSERT_EQ(BF_KOORD(z[3], n, px, py, legs, w, k1, k2), 0);
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(legs[0], 0.5, 1e-9);
    EXPECT_NEAR(legs[1], f.bein4, 1e-9);
    EXPECT_NEAR(py[0], -0.15, 1e-9);
    EXPECT_NEAR(py[1], -0.15, 1e-9);
    ASSERT_EQ(BF_KOORD(z[4], n, px, py, legs, w, k1, k2), 0);
    EXPECT_NEAR(legs[0], f.bein5, 1e-9);
  }
}

}  // namespace
