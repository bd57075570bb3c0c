// Column heads: the four quarters of the column's cross-section turned by
// the angle, their thickness, the thickness of the record put back, and
// the refusal of a column without width or thickness.
#include "fe/netz/stuetzenkopf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "fe/modell/befehle.h"
#include "fe/modell/netzelement.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

using Ecken = std::vector<std::pair<double, double>>;

class FeStuetzenkopf : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::stuetzenkopf_anmelden();
    FED_AKTUELL = {};
    FED_VORBELEGEN();
    FED_AKTUELL.daten[kfe::D_HX] = 0.25;
  }
  static int fe(const std::string& zeile) {
    dtest::zeile(zeile);
    std::int64_t k = 24;
    return SUBPLAT(k);
  }
  // Corners and thickness hx of each element.
  static std::vector<std::pair<Ecken, double>> netz() {
    std::vector<std::pair<Ecken, double>> n;
    for (auto r : zeilen(310)) {
      EXPECT_EQ(FEDLES(r), 0);
      const auto& a = FED_AKTUELL;
      EXPECT_EQ(a.form, 2);
      Ecken e;
      for (std::size_t i = 1; i <= 4; ++i) e.emplace_back(a.x[i], a.y[i]);
      n.emplace_back(e, a.daten[kfe::D_HX]);
    }
    return n;
  }
  static void nahe(const Ecken& ist, const Ecken& soll, double tol) {
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t i = 0; i < ist.size(); ++i) {
      EXPECT_NEAR(ist[i].first, soll[i].first, tol) << i;
      EXPECT_NEAR(ist[i].second, soll[i].second, tol) << i;
    }
  }
};

}  // namespace

// M (10, 5), b 0.4, d 0.3, 30°, t 0.5: four elements meeting at M, element
// 1 as computed by hand; hx of the record is the old one afterwards.
TEST_F(FeStuetzenkopf, GedrehtUmDenMittelpunkt) {
  ASSERT_EQ(fe("10 5 0.4 0.3 30 0.5"), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.25);
  const auto n = netz();
  ASSERT_EQ(n.size(), 4u);
  nahe(n[0].first, {{9.9018, 4.7701}, {10.0750, 4.8701}, {10, 5}, {9.8268, 4.9000}}, 5e-5);
  for (const auto& [e, hx] : n) {
    EXPECT_EQ(hx, 0.5);
    double f = 0;
    for (std::size_t i = 0; i < 4; ++i)
      f += e[i].first * e[(i + 1) % 4].second - e[(i + 1) % 4].first * e[i].second;
    EXPECT_NEAR(f / 2, 0.03, 1e-12);
  }
  // The quarters share the centre and the side midpoints: 9 points.
  EXPECT_EQ(punkte(), 9);
}

// The record's hx after the command: restored after storing and after a
// cancel (nothing stored then).
TEST_F(FeStuetzenkopf, DickeZurueck) {
  ASSERT_EQ(fe("0 0 1 1 0 0.8"), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.25);
  const auto vorher = zeilen(310).size();
  EXPECT_EQ(fe("5 5 1 1 0 ]"), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.25);
  EXPECT_EQ(zeilen(310).size(), vorher);
}

// α = 0: axis-parallel b/2 × d/2 quarters; 361° acts as 1°.
TEST_F(FeStuetzenkopf, WinkelNullUndUeberVoll) {
  ASSERT_EQ(fe("0 0 0.4 0.2 0 1"), 0);
  auto n = netz();
  ASSERT_EQ(n.size(), 4u);
  nahe(n[0].first, {{-0.2, -0.1}, {0, -0.1}, {0, 0}, {-0.2, 0}}, 1e-15);
  nahe(n[2].first, {{0, 0}, {0.2, 0}, {0.2, 0.1}, {0, 0.1}}, 1e-15);
  ASSERT_EQ(fe("20 0 0.4 0.2 361 1"), 0);
  ASSERT_EQ(fe("30 0 0.4 0.2 1 1"), 0);
  n = netz();
  ASSERT_EQ(n.size(), 12u);
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t i = 0; i < 4; ++i) {
      // 360 × 0.017453293 is 2π to 2e-7.
      EXPECT_NEAR(n[4 + k].first[i].first + 10, n[8 + k].first[i].first, 1e-7);
      EXPECT_NEAR(n[4 + k].first[i].second, n[8 + k].first[i].second, 1e-7);
    }
}

// A width or thickness of 0 would give elements without area: refused and
// asked again.
TEST_F(FeStuetzenkopf, BreiteOderDickeNull) {
  for (const char* z : {"0 0 0 0.4 0.3 0 1", "0 0 0.4 0 0.3 0 1"}) {
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    ASSERT_EQ(fe(z), 0) << z;
    EXPECT_TRUE(gezeigt(kbase::L1("Der Wert muss größer als 0 sein"))) << z;
    const auto n = netz();
    ASSERT_EQ(n.size(), 4u) << z;
    for (const auto& [e, hx] : n) {
      double f = 0;
      for (std::size_t i = 0; i < 4; ++i)
        f += e[i].first * e[(i + 1) % 4].second - e[(i + 1) % 4].first * e[i].second;
      EXPECT_NEAR(f / 2, 0.03, 1e-12) << z;
    }
  }
}
