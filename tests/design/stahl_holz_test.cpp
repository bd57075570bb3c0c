// Structural steel and timber values for the frame program.
#include <cmath>
#include <tuple>

#include "design/stahl_holz.h"
#include "dialogue/kommandozeile.h"
#include "tests/design/stb_test.h"

using stbtest::Stb;

namespace {

using I = std::int64_t;

TEST_F(Stb, SteelGradesAndRatios) {
  double v = 0;
  STAHL_GET_RECHENWERT(1, 99, v);
  EXPECT_EQ(v, 240.0) << "DIN 18800 S235 kept";
  STAHL_GET_RECHENWERT(2, 8, v);
  EXPECT_EQ(v, 550.0);
  STAHL_GET_RECHENWERT(3, 3, v);
  EXPECT_EQ(v, 210000.0);
  double r = 0;
  STAHL_RECHNE_TAU(1, 1, 100000.0, 1.0, 1.0, 1.0, r);
  EXPECT_NEAR(r, 100000.0 / (240.0 / 1.1 * 1000.0 / std::sqrt(3.0)), 1e-12);
  EXPECT_NEAR(r, 0.794, 1e-3);
  double r2 = 0;
  STAHL_RECHNE_SIGMA(2, 3, 100.0, 10.0, 0.01, 0.0001, -0.1, 0.1, r, r2);
  EXPECT_NEAR(r, (10000.0 - 10000.0) / 360000.0, 1e-12);
  EXPECT_NEAR(r2, 20000.0 / 360000.0, 1e-12);
  std::string t(6, '*');
  STAHL_GET_TEXT_STAHLSORTE(6, t);
  EXPECT_EQ(t, "S355N/");
  kstb::stahl_holz_zuruecksetzen();
  I s = 0;
  KOMMANDOZEILE.setzen("3");
  EXPECT_EQ(STAHL_Q_STAHL(s), 0);
  EXPECT_EQ(s, 3);
}

TEST_F(Stb, TimberValuesAndFactors) {
  double v = 0;
  HOLZ_GET_RECHENWERT(14, 2, v);
  EXPECT_NEAR(v, 11000.0 * 2 / 3, 1e-9);
  HOLZ_GET_RECHENWERT(14, 31, v);
  EXPECT_NEAR(v, 11500.0 * 5 / 6, 1e-9);
  HOLZ_GET_RECHENWERT(1, 5, v);
  EXPECT_EQ(v, 16.0) << "unknown class: C16";
  HOLZ_GET_RECHENWERT(22, 31, v);
  EXPECT_EQ(v, 0.7);
  HOLZ_GET_RECHENWERT(9, 1, v);
  EXPECT_EQ(v, 0.0);
  for (auto [nkl, kled, k] : {std::tuple<I, I, double>{1, 5, 1.0}, {1, 6, 1.1}, {3, 5, 0.8}, {2, 1, 0.6}}) {
    HOLZ_GET_KMOD(nkl, kled, v);
    EXPECT_EQ(v, k);
  }
  I kled = 0;
  HOLZ_GET_KLED(12, kled);
  EXPECT_EQ(kled, 5);
  HOLZ_GET_KLED(20, kled);
  EXPECT_EQ(kled, 1);
  HOLZ_GET_KH(31, 0.3, v);
  EXPECT_NEAR(v, std::pow(2.0, 0.1), 1e-12);
  HOLZ_GET_KH(2, 0.1, v);
  EXPECT_NEAR(v, std::pow(1.5, 0.2), 1e-12);
  HOLZ_GET_ABBRAND(2, 30, v);
  EXPECT_NEAR(v, 0.024, 1e-12);
  HOLZ_GET_KMOD_BRAND(1, 2, 0.36, 0.0056, v);
  EXPECT_NEAR(v, 1.25 * (1 - 0.36 / 0.0056 / 225), 1e-12);
  std::string t(5, ' ');
  HOLZ_GET_TEXT_FESTIGKEIT(5, t);
  EXPECT_EQ(t, "C16  ");
  // Glulam chosen in two steps.
  kstb::stahl_holz_zuruecksetzen();
  I k = 0;
  KOMMANDOZEILE.setzen("3 2");
  EXPECT_EQ(HOLZ_Q_FKLASSE(k), 0);
  EXPECT_EQ(k, 32);
}

TEST_F(Stb, CharredResidualSection) {
  double zo = 0, zu = 0, bmin = 0, u = 0, a = 0, i = 0, s = 0;
  HOLZ_I_QUERSCHNITT(1, 0.1, 0.2, 0, 0, 0, 0, zo, zu, bmin, u, a, i, s, 0, 0.03);
  EXPECT_NEAR(bmin, 0.04, 1e-12);
  EXPECT_NEAR(a, 0.0056, 1e-12);
  EXPECT_NEAR(u, 0.36, 1e-12);
  EXPECT_NEAR(i, 0.04 * std::pow(0.14, 3) / 12, 1e-15);
  EXPECT_NEAR(s, 0.07 * 0.07 * 0.04 / 2, 1e-15);
  EXPECT_NEAR(zo, -0.07, 1e-12);
  EXPECT_NEAR(zu, 0.07, 1e-12);
  // Top face protected: one charring depth off the height, perimeter without the top.
  HOLZ_I_QUERSCHNITT(1, 0.1, 0.2, 0, 0, 0, 0, zo, zu, bmin, u, a, i, s, 2, 0.03);
  EXPECT_NEAR(a, 0.04 * 0.17, 1e-12);
  EXPECT_NEAR(u, 2 * (0.17 + 0.04) - 0.04, 1e-12);
}

}  // namespace
