// Stress-strain laws against hand calculations.
#include "design/werkstoffgesetze.h"
#include "tests/design/stb_test.h"

using stbtest::Stb;

namespace {

using I = std::int64_t;

double beton(I modus, double eps) {
  double s = 99;
  STB_SIGBETON(modus, eps, s);
  return s;
}
double stahl(double eps) {
  double e1 = 0, s1 = 0, s = 99;
  STB_SIGSTAHL(eps, e1, s1, s);
  return s;
}

TEST_F(Stb, ConcreteLaws) {
  material(3, 30);
  EXPECT_EQ(beton(1, 0.0), 0.0);
  EXPECT_NEAR(beton(1, -2.0), -17.0, 1e-9);
  EXPECT_NEAR(beton(1, -1.0), -12.75, 1e-9);
  EXPECT_NEAR(beton(4, -5.0), -17.0, 1e-9);
  EXPECT_EQ(beton(2, -1.0), 0.0);
  EXPECT_NEAR(beton(3, 0.08), 2.64, 1e-9);
  EXPECT_EQ(beton(3, 0.1), 0.0);
  EXPECT_NEAR(beton(2, 0.1), 0.725, 1e-9);
  EXPECT_EQ(beton(1, 0.1), 0.0);
  STB_SET_MATERIAL(30, 500, 2, 2, 1.5, 1.15, 0);
  EXPECT_NEAR(beton(1, -0.875), -8.5, 1e-9);
  STB_SET_MATERIAL(30, 500, 1, 2, 1.5, 1.15, 0);
  EXPECT_NEAR(beton(1, -0.1), -17.0, 1e-9);
  // Prestrain: strain 0 reads the law at -0.5.
  STB_SET_MATERIAL(30, 500, 0, 2, 1.5, 1.15, 0);
  STB_SET_EPS_VOR_BETON(-0.5);
  EXPECT_NEAR(beton(1, 0.0), -17.0 * (1 - 0.75 * 0.75), 1e-9);
  // Nonlinear law on fcm / γc: the peak at eps_c1 gives -fcm/γc.
  STB_SET_MATERIAL(30, 500, 5, 2, 1.5, 1.15, 0);
  EXPECT_NEAR(beton(1, -2.2), -38.0 / 1.5, 1e-9);
}

TEST_F(Stb, SteelLaws) {
  STB_SET_MATERIAL(25, 500, 0, 1, 1.5, 1.15, 0);
  EXPECT_EQ(stahl(0.0), 0.0);
  EXPECT_NEAR(stahl(10.0), 434.7826087, 1e-6);
  EXPECT_NEAR(stahl(-1.0), -200.0, 1e-9);
  STB_SET_MATERIAL(25, 500, 0, 2, 1.5, 1.15, 0);
  EXPECT_NEAR(stahl(25.0), 456.5217391, 1e-6);
  STB_SET_MATERIAL(25, -500, 0, 4, 1.5, 1.15, 0);
  double e1 = 0, s1 = 0, s = 0;
  STB_SIGSTAHL(0.1, e1, s1, s);
  EXPECT_NEAR(s1, 47.826087, 1e-6);
  EXPECT_NEAR(e1, 0.1195652, 1e-6);
  EXPECT_NEAR(s, 40.0, 1e-2);
  EXPECT_NEAR(stahl(1.0), 205.98, 1e-2);
  EXPECT_NEAR(stahl(10.0), 496.21, 1e-2);
  EXPECT_NEAR(stahl(20.0), 516.52, 1e-2);
  EXPECT_NEAR(stahl(-10.0), -491.14, 1e-2);
  STB_CALC_SIGSTAHL(1, -10.0, 2.0, 25.0, 400.0, 446.0, s);
  EXPECT_NEAR(s, -(400.0 + 46.0 / 23.0 * 8.0), 1e-9);
}

TEST_F(Stb, BlockCoefficients) {
  material(3, 30);
  double a = 0, k = 0;
  STB_PRBEIWERTE(0, -3.5, a, k);
  EXPECT_NEAR(a, 17.0 / 21.0, 1e-4);
  EXPECT_NEAR(k, 99.0 / 238.0, 1e-4);
  STB_PRBEIWERTE(0, -2.0, a, k);
  EXPECT_NEAR(a, 2.0 / 3.0, 1e-4);
  EXPECT_NEAR(k, 0.375, 1e-4);
  STB_SET_MATERIAL(30, 500, 2, 2, 1.5, 1.15, 0);
  STB_PRBEIWERTE(2, -3.5, a, k);
  EXPECT_NEAR(a, 0.75, 1e-4);
  EXPECT_NEAR(k, 0.389, 1e-3);
}

}  // namespace
