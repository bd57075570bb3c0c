// Stresses of a section from its values: normal stresses at points, the
// neutral line and the shear stresses at the centroid.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "design/werkzeuge/querschnittsspannungen.h"

namespace querschnittsspannungen_test {

struct Spannungen {
  double i1, i2, alpha, m1, m2, zeta0, eta0, beta, tzx, tzy;
  std::vector<double> sigma;
  int status;
};

// Rectangle b wide (x) and h high (y), centroid at the origin, with the
// values the polygon routine gives for it.
Spannungen rechteck(double b, double h, double n, double mx, double my, double vx, double vy,
                    const std::vector<double>& x, const std::vector<double>& y) {
  const double a = b * h, ix = b * h * h * h / 12, iy = h * b * b * b / 12;
  const double sx = b * h * h / 8, sy = h * b * b / 8;  // static moments of one half
  Spannungen s{};
  s.sigma.assign(x.size(), 0.0);
  s.status = QS_SPANNUNGEN(a, ix, iy, 0.0, sx, sy, b, h, n, mx, my, vx, vy, 0.0, 0.0,
                           static_cast<std::int64_t>(x.size()), x.data(), y.data(), s.i1, s.i2, s.alpha, s.m1,
                           s.m2, s.sigma.data(), s.zeta0, s.eta0, s.beta, s.tzx, s.tzy);
  return s;
}

TEST(QsSpannungen, RectangleUnderTheCommandsPresets) {
  const Spannungen s =
      rechteck(0.6, 0.3, -900, 60, -90, 10, 15, {0.3, -0.3, -0.3, 0.3}, {0.15, -0.15, 0.15, -0.15});
  ASSERT_EQ(s.status, 0);
  EXPECT_NEAR(s.alpha, 0.0, 1e-12);
  EXPECT_NEAR(s.i1, 0.00135, 1e-15);
  EXPECT_NEAR(s.i2, 0.0054, 1e-15);
  EXPECT_NEAR(s.m1, 60, 1e-12);
  EXPECT_NEAR(s.m2, -90, 1e-12);
  // N/A ± Mx·y/Ix ∓ My·x/Iy = −5000 ± 6666.67 ± 5000.
  EXPECT_NEAR(s.sigma[0], 6666.6667, 1e-3);
  EXPECT_NEAR(s.sigma[1], -16666.6667, 1e-3);
  EXPECT_NEAR(s.sigma[2], -3333.3333, 1e-3);
  EXPECT_NEAR(s.sigma[3], -6666.6667, 1e-3);
  EXPECT_NEAR(s.zeta0, 0.1125, 1e-12);
  EXPECT_NEAR(s.eta0, 0.3, 1e-12);
  EXPECT_NEAR(s.beta, -20.5560, 1e-3);
  // Rectangle: 1.5·V/A.
  EXPECT_NEAR(s.tzx, 83.3333, 1e-3);
  EXPECT_NEAR(s.tzy, 125.0, 1e-9);
  // Upright the same shear stresses (each from its own cut).
  const Spannungen u = rechteck(0.3, 0.6, -900, 60, -90, 10, 15, {}, {});
  EXPECT_NEAR(u.tzx, 83.3333, 1e-3);
  EXPECT_NEAR(u.tzy, 125.0, 1e-9);
}

TEST(QsSpannungen, InterceptsWithoutForcesAndRefusals) {
  Spannungen s = rechteck(0.6, 0.3, 0, 0, 0, 0, 0, {0.3, -0.2}, {0.1, 0.0});
  EXPECT_EQ(s.zeta0, kQsKeinSchnitt);
  EXPECT_EQ(s.eta0, kQsKeinSchnitt);
  EXPECT_EQ(s.sigma[0], 0.0);
  EXPECT_EQ(s.sigma[1], 0.0);
  s = rechteck(0.6, 0.3, 0, 60, 0, 0, 0, {}, {});
  EXPECT_EQ(s.zeta0, 0.0);
  EXPECT_EQ(s.eta0, kQsKeinSchnitt);
  EXPECT_NEAR(s.beta, 0.0, 1e-12);
  // No area or no bending stiffness: nothing computed.
  EXPECT_EQ(rechteck(0.001, 0.001, 1, 1, 1, 1, 1, {}, {}).status, 1);
  // A cut of no width leaves its shear stress 0 instead of dividing by 0.
  double i1, i2, al, m1, m2, z0, e0, be, tx = -1, ty = -1;
  ASSERT_EQ(QS_SPANNUNGEN(2.0, 1.0 / 3, 1.0 / 3, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 10, 15, 0, 0, 0, nullptr,
                          nullptr, i1, i2, al, m1, m2, nullptr, z0, e0, be, tx, ty),
            0);
  EXPECT_EQ(tx, 0.0);
  EXPECT_EQ(ty, 0.0);
  EXPECT_TRUE(std::isfinite(tx) && std::isfinite(ty));
}

}  // namespace querschnittsspannungen_test
