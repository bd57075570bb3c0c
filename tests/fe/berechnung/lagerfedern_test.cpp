// Supports into fixity marks and spring records: single supports fixed or
// elastic, line supports with the widths of their nodes, the refusals.
#include "fe/berechnung/lagerfedern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/fixtext.h"
#include "fe/berechnung/knotenlasten.h"
#include "fe/modell/knoten.h"
#include "tests/fe/berechnung/sulmtest.h"
#include "tests/fe/lagertest.h"

namespace {

using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

struct Federsatz {
  I8 punkt;
  double steif[3], breite, winkel;
};

class LagerFedernTest : public fetest::FeModellTest {
 protected:
  // A support from FEL_AKTUELL: single at (x1, y1) or line to (x2, y2).
  static void lager(double x1, double y1, std::vector<double> werte, double x2 = NAN, double y2 = NAN,
                    double winkel = 0.0, double breite = 1.0) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = std::isnan(x2) ? 1 : 2;
    a.x1 = x1, a.y1 = y1, a.x2 = std::isnan(x2) ? 0.0 : x2, a.y2 = std::isnan(y2) ? 0.0 : y2;
    for (int d = 1; d <= 3; ++d) a.setzen(d, werte[static_cast<std::size_t>(d - 1)]);
    a.real1 = winkel, a.real2 = breite;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
  // FEFEDER over the plan: its status; the node table, the marks and the
  // spring records afterwards.
  int federn() {
    tabelle.assign(static_cast<std::size_t>(kfe::kKnotentabelle + 1), 0);
    I8 elemente = 0, balken = 0;
    EXPECT_EQ(FEKNOTEN(tabelle.data(), m, elemente, balken), 0);
    fest.assign(static_cast<std::size_t>(3 * m + 1), 7);
    std::vector<I8> liste(static_cast<std::size_t>(m + 1));
    std::vector<double> arbeit(static_cast<std::size_t>(m + 1));
    zaehler = 0;
    const int s = FEFEDER(fest.data(), liste.data(), zaehler, A::einheit_federn, arbeit.data(), 0.02, m,
                          static_cast<I8>(liste.size()), tabelle.data());
    saetze.clear();
    for (I8 k = 1; k <= zaehler; ++k) {
      Federsatz f{};
      EXPECT_EQ(kfe::feder_lesen(A::einheit_federn, k, f.punkt, f.steif, f.breite, f.winkel), 0);
      saetze.push_back(f);
    }
    return s;
  }
  // The three marks of the node at (x, y).
  std::vector<I8> marken(double x, double y) const {
    for (I8 p = 1; p <= P_FELD.anzahl; ++p)
      if (tabelle[std::size_t(p)] > 0 && std::fabs(P_FELD.X(p) - x) < 1e-9 && std::fabs(P_FELD.Y(p) - y) < 1e-9) {
        I8 aus[4];
        IDLAGER(fest.data(), aus, m, tabelle[std::size_t(p)]);
        return {aus[1], aus[2], aus[3]};
      }
    return {};
  }
  I8 gesetzte_marken() const {
    I8 n = 0;
    for (I8 k = 1; k <= 3 * m; ++k) n += fest[std::size_t(k)] == -1;
    return n;
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
  fetest::SulmLauf lauf;
  std::vector<I8> tabelle, fest;
  std::vector<Federsatz> saetze;
  I8 m = 0, zaehler = 0;
};

// Fixed directions become marks, elastic ones one spring record with the
// support's width and angle; a value between -1 and 0 goes with the
// springs; a hinge is passed over.
TEST_F(LagerFedernTest, SingleSupports) {
  lager(0, 0, {-1, -1, -1});
  lager(1, 1, {5000, 0, 0}, NAN, NAN, 30.0, 0.4);
  lager(2, 2, {-1, -0.5, 200});
  lager(2, 0, {-2, 0, 0});  // a hinge line's code on a single point
  ASSERT_EQ(federn(), 0);
  EXPECT_EQ(marken(0, 0), (std::vector<I8>{-1, -1, -1}));
  EXPECT_EQ(marken(1, 1), (std::vector<I8>{0, 0, 0}));
  EXPECT_EQ(marken(2, 2), (std::vector<I8>{-1, 0, 0}));
  EXPECT_EQ(marken(2, 0), (std::vector<I8>{0, 0, 0}));
  EXPECT_EQ(gesetzte_marken(), 4);
  ASSERT_EQ(saetze.size(), 2u);
  EXPECT_EQ(P_FELD.X(saetze[0].punkt), 1.0);
  EXPECT_EQ((std::vector<double>{saetze[0].steif[0], saetze[0].steif[1], saetze[0].steif[2]}),
            (std::vector<double>{5000, 0, 0}));
  EXPECT_EQ(saetze[0].breite, 0.4);
  EXPECT_EQ(saetze[0].winkel, 30.0);
  EXPECT_EQ((std::vector<double>{saetze[1].steif[0], saetze[1].steif[1], saetze[1].steif[2]}),
            (std::vector<double>{0, -0.5, 200}));
}

// A line support along the mesh edge y = 0, either way round: its nodes by
// x, widths of half the neighbour distances, the angle of the line.
TEST_F(LagerFedernTest, LineSupportNodesAndWidths) {
  for (const auto& [x1, x2, winkel] : std::vector<std::tuple<double, double, double>>{{0, 2, 0.0}, {2, 0, 180.0}}) {
    for (I8 r = E_FELD.anzahl; r >= 1; --r)
      if (E_FELD.I(r, 1) == 320) FELLOE(r);
    lager(x1, 0, {-1, 0, 1000}, x2, 0);
    ASSERT_EQ(federn(), 0);
    ASSERT_EQ(saetze.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(P_FELD.X(saetze[k].punkt), static_cast<double>(k));
      EXPECT_EQ(saetze[k].breite, k == 1 ? 1.0 : 0.5);
      EXPECT_NEAR(saetze[k].winkel, winkel, 1e-9);
      EXPECT_EQ(saetze[k].steif[0], 0.0);
      EXPECT_EQ(saetze[k].steif[2], 1000.0);
    }
    EXPECT_EQ(marken(1, 0), (std::vector<I8>{-1, 0, 0}));
    EXPECT_EQ(gesetzte_marken(), 3);
  }
}

struct StreifenFall {
  const char* name;
  std::vector<double> x;       // node positions along y = 10
  std::vector<double> breiten;
};

class LinienlagerBreiten : public LagerFedernTest, public testing::WithParamInterface<StreifenFall> {};

// A strip of elements between the given x on y = 10..10.5 and an elastic
// line support along its lower edge.
TEST_P(LinienlagerBreiten, WidthOfEveryNode) {
  const auto& f = GetParam();
  for (std::size_t k = 0; k + 1 < f.x.size(); ++k)
    element({{f.x[k], 10}, {f.x[k + 1], 10}, {f.x[k + 1], 10.5}, {f.x[k], 10.5}});
  lager(f.x.front(), 10, {100, 0, 0}, f.x.back(), 10);
  ASSERT_EQ(federn(), 0);
  ASSERT_EQ(saetze.size(), f.breiten.size());
  for (std::size_t k = 0; k < saetze.size(); ++k) {
    EXPECT_EQ(P_FELD.X(saetze[k].punkt), f.x[k]);
    EXPECT_NEAR(saetze[k].breite, f.breiten[k], 1e-12) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LinienlagerBreiten,
    testing::Values(StreifenFall{"Ungleich", {0, 1, 2, 4}, {0.5, 1.0, 1.5, 1.0}},
                    StreifenFall{"SechsMeterDreizehnKnoten",
                                 {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6},
                                 {0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.25}}),
    [](const testing::TestParamInfo<StreifenFall>& i) { return std::string(i.param.name); });

// Refusals: a line support with one node in reach, a single support on a
// point that is no node, a spring record (of a line or a single support)
// that cannot be written.
TEST_F(LagerFedernTest, SupportsThatCannotBeTaken) {
  lager(2, 0, {-1, 0, 0}, 2.5, 0);  // reaches only the node (2, 0)
  EXPECT_EQ(federn(), 1);
  EXPECT_TRUE(gezeigt("Linienlager hängt nicht an mind. 2 FE-Knoten"));
  EXPECT_TRUE(gezeigt("Fehler in FEFEDER"));
  for (I8 r = E_FELD.anzahl; r >= 1; --r)
    if (E_FELD.I(r, 1) == 320) FELLOE(r);
  dtest::geschrieben.clear();
  lager(0.5, 0.5, {-1, 0, 0});  // inside an element
  EXPECT_EQ(federn(), 1);
  EXPECT_TRUE(gezeigt(" Einzellager hängt nicht an FE-Knoten"));
  for (I8 r = E_FELD.anzahl; r >= 1; --r)
    if (E_FELD.I(r, 1) == 320) FELLOE(r);
  for (const bool linie : {true, false}) {
    for (I8 r = E_FELD.anzahl; r >= 1; --r)
      if (E_FELD.I(r, 1) == 320) FELLOE(r);
    if (linie) lager(0, 2, {1000, 0, 0}, 2, 2);
    else lager(1, 2, {1000, 0, 0});
    dtest::geschrieben.clear();
    kbase::unit_inject_write_fault(0);
    EXPECT_EQ(federn(), 1) << linie;
    EXPECT_TRUE(gezeigt("Fehler in FEFEDER")) << linie;
  }
}

}  // namespace
