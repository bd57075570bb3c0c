// The plate design of one result point: the design moments of both faces
// for orthogonal and skew reinforcement, the four strip designs and the
// envelope they raise, the refusal of nearly parallel directions and of
// strips that cannot be designed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fe/bemessung/plattenbemessung.h"
#include "fe/bemessung/tafeln.h"
#include "tests/fe/bemessung/bemkern_test.h"

namespace {

using bemkern::KernTest;
constexpr double kRad = 1.0 / 57.2957795;

class BemKernPlatte : public KernTest {
 protected:
  // kd design of a single strip of the state's plate (bottom layer in
  // tension for m > 0).
  static double streifen(double m) {
    double ra = 0, rb = 0;
    std::int64_t status = 0;
    const double n = 0.0, a = 0.035;
    KD_TAFEL(m, n, ra, rb, a, a, status);
    return m > 0 ? rb : ra;
  }
  // Skew directions angle 1 and angle 2 (degrees) as the runs set them.
  static void schief(double w1, double w2) {
    auto& z = BEMESS_ZUSTAND;
    z.schief = 1;
    z.winkel1 = w1;
    z.winkel2 = w2;
    z.psi = (w1 + 180.0 - w2) * kRad;
  }
};

// Orthogonal reinforcement: m* = m ± |m_xy| on each face.
TEST_F(BemKernPlatte, OrthogonalDesignMomentsOfBothFaces) {
  struct Fall {
    double mx, my, mxy, ux, uy, ox, oy;
  };
  for (const Fall f : {Fall{12, 5, -3, 15, 8, -9, -2}, Fall{10, 0, 0, 10, 0, -10, 0}, Fall{0, 0, 5, 5, 5, 5, 5},
                       Fall{-4, 6, 2, -2, 8, 6, -4}}) {
    const auto u = kfebem::bemessungsmomente(f.mx, f.my, f.mxy, false, 0.0, 90.0);
    const auto o = kfebem::bemessungsmomente(-f.mx, -f.my, -f.mxy, false, 0.0, 90.0);
    EXPECT_NEAR(u.x, f.ux, 1e-6) << f.mx << " " << f.my << " " << f.mxy;
    EXPECT_NEAR(u.y, f.uy, 1e-6);
    EXPECT_NEAR(o.x, f.ox, 1e-6);
    EXPECT_NEAR(o.y, f.oy, 1e-6);
  }
}

// The skew formulas at psi = 90 degrees give the orthogonal moments; with
// directions 0 and 60 degrees an m_x alone is carried by the x direction
// and leaves the second direction, which crosses no bending, nothing.
TEST_F(BemKernPlatte, SkewMomentsReduceToTheOrthogonalOnes) {
  for (const auto& [mx, my, mxy] : {std::tuple{12.0, 5.0, -3.0}, std::tuple{-7.0, 2.0, 4.0}, std::tuple{3.0, 3.0, 0.0}}) {
    const auto o = kfebem::bemessungsmomente(mx, my, mxy, false, 0.0, 90.0);
    const auto s = kfebem::bemessungsmomente(mx, my, mxy, true, 90.0 * kRad, 90.0);
    EXPECT_NEAR(s.x, o.x, 1e-6);
    EXPECT_NEAR(s.y, o.y, 1e-6);
  }
  // Directions 0 and 60 degrees (psi 120): m_x = 10 alone is carried by x.
  const auto s = kfebem::bemessungsmomente(10.0, 0.0, 0.0, true, 120.0 * kRad, 60.0);
  EXPECT_NEAR(s.x, 10.0, 1e-6);
  EXPECT_NEAR(s.y, 0.0, 1e-6);
  // A moment M acting along the second direction (60 degrees) alone:
  // m_x = M cos²60, m_y = M sin²60, m_xy = M sin60 cos60; it is carried by
  // the second direction alone, sagging or hogging.
  for (const double m : {10.0, -4.0}) {
    const double c = 0.5, sn = std::sqrt(3.0) / 2.0;
    const auto r = kfebem::bemessungsmomente(m * c * c, m * sn * sn, m * sn * c, true, 120.0 * kRad, 60.0);
    EXPECT_NEAR(r.x, 0.0, 1e-6) << m;
    EXPECT_NEAR(r.y, m, 1e-6) << m;
  }
}

// The hand case m_x 12, m_y 5, m_xy -3: bottom design moments 15 and 8,
// top -9 and -2. The top strips are designed all the same and put their
// steel at the bottom face, so the point has no top steel.
TEST_F(BemKernPlatte, HandCaseGivesBottomSteelOnly) {
  auto& z = BEMESS_ZUSTAND;
  const double mx = 12, my = 5, mxy = -3;
  ASSERT_EQ(BEM_PLATTE(mx, my, mxy), 0);
  EXPECT_EQ(z.as_max[1], 0.0);  // top x
  EXPECT_EQ(z.as_max[3], 0.0);  // top y
  EXPECT_NEAR(z.as_max[2], streifen(15.0), 1e-6);
  EXPECT_NEAR(z.as_max[4], streifen(8.0), 1e-6);
  EXPECT_NEAR(z.as_moment[2], 15.0, 1e-6);
  EXPECT_NEAR(z.as_moment[4], 8.0, 1e-6);
  EXPECT_NEAR(z.as_resultierend, std::hypot(streifen(15.0), streifen(8.0)), 1e-6);
}

// m_xy alone needs steel at both faces in both directions.
TEST_F(BemKernPlatte, TwistingMomentNeedsSteelAtBothFaces) {
  auto& z = BEMESS_ZUSTAND;
  const double null = 0.0, mxy = 5.0;
  ASSERT_EQ(BEM_PLATTE(null, null, mxy), 0);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(z.as_max[std::size_t(k)], streifen(5.0), 1e-6) << k;
    EXPECT_NEAR(z.as_moment[std::size_t(k)], 5.0, 1e-6) << k;
  }
}

// The envelope keeps the largest steel of each layer with its design
// moment over the combinations; a smaller or equal one leaves it.
TEST_F(BemKernPlatte, EnvelopeKeepsTheLargestCombination) {
  auto& z = BEMESS_ZUSTAND;
  const double null = 0.0;
  for (const double mx : {10.0, 20.0, 15.0, 20.0, -6.0}) ASSERT_EQ(BEM_PLATTE(mx, null, null), 0);
  EXPECT_NEAR(z.as_max[2], streifen(20.0), 1e-6);
  EXPECT_EQ(z.as_moment[2], 20.0);
  EXPECT_NEAR(z.as_max[1], streifen(-6.0), 1e-6);
  EXPECT_EQ(z.as_moment[1], 6.0);  // the top-face design moment of -6
  // The last combination's resultant, not the envelope's.
  EXPECT_NEAR(z.as_resultierend, streifen(-6.0), 1e-6);
}

// Skew reinforcement designs only the strips with a positive design
// moment: m_x = 10 with directions 0 and 60 degrees loads bottom x alone.
TEST_F(BemKernPlatte, SkewReinforcementSkipsStripsWithoutMoment) {
  auto& z = BEMESS_ZUSTAND;
  schief(0.0, 60.0);
  const double mx = 10.0, null = 0.0;
  ASSERT_EQ(BEM_PLATTE(mx, null, null), 0);
  EXPECT_NEAR(z.as_max[2], streifen(10.0), 1e-6);
  EXPECT_EQ(z.as_max[1], 0.0);
  EXPECT_EQ(z.as_max[3], 0.0);
  EXPECT_EQ(z.as_max[4], 0.0);
}

// Directions enclosing less than 30 degrees are refused before the skew
// formulas divide by sin²psi: the point keeps its envelope and the error
// file says why.
TEST_F(BemKernPlatte, NearlyParallelDirectionsAreRefused) {
  struct Fall {
    double w1, w2;
    bool parallel;
  };
  for (const Fall f : {Fall{0, 180, true}, Fall{0, 0, true}, Fall{0, 25, true}, Fall{10, 195, true},
                       Fall{0, 30, false}, Fall{0, 150, false}, Fall{0, 90, false}, Fall{45, 120, false}}) {
    EXPECT_EQ(kfebem::richtungen_fast_parallel(f.w1, f.w2), f.parallel) << f.w1 << " " << f.w2;
    BEMESS_ZUSTAND.as_max = {0, 1, 2, 3, 4};
    schief(f.w1, f.w2);
    const double mx = 10.0, my = 4.0, mxy = 1.0;
    EXPECT_EQ(BEM_PLATTE(mx, my, mxy), f.parallel ? 1 : 0);
    if (f.parallel) {
      EXPECT_EQ(BEMESS_ZUSTAND.as_max[2], 2.0);
    }
    for (const double v : BEMESS_ZUSTAND.as_max) EXPECT_TRUE(std::isfinite(v));
  }
  EXPECT_NE(fehlertext().find("Bewehrungsrichtungen fast parallel\nFehler in BEM_PLATTE_KUYT"), std::string::npos);
}

// A strip the kd tables cannot carry enters the envelope as 9999; a failed
// kh design or an unknown concrete fails the point without touching it.
TEST_F(BemKernPlatte, StripsBeyondTheTablesAndFailedStrips) {
  auto& z = BEMESS_ZUSTAND;
  const double gross = 500.0, null = 0.0;
  ASSERT_EQ(BEM_PLATTE(gross, null, null), 0);
  EXPECT_EQ(z.as_max[2], 9999.0);
  EXPECT_EQ(z.as_moment[2], 500.0);
  for (const auto& [norm, stahl, beton] : {std::tuple{1, 4, 2}, std::tuple{3, 1, 12}}) {
    FE_MODELL.FE_NORM = norm;
    z.stahl = stahl;
    z.beton = beton;
    z.as_max = {0, 1, 2, 3, 4};
    const double mx = 10.0;
    EXPECT_EQ(BEM_PLATTE(mx, null, null), 1);
    EXPECT_EQ(z.as_max[2], 2.0);
  }
  EXPECT_NE(fehlertext().find("Fehler in BEM_PLATTE_KUYT"), std::string::npos);
}

}  // namespace
