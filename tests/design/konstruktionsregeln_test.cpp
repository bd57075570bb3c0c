// Cover and minimum class of the exposure classes, kc, stirrup spacings and
// the choice of stirrups and bars.
#include "design/konstruktionsregeln.h"
#include "tests/design/stb_test.h"

using stbtest::Stb;

namespace {

using I = std::int64_t;

TEST_F(Stb, ExposureClassesGiveMinimumClassAndCover) {
  struct Fall {
    const char* text;
    I beton;
    double cmin, dc;
  };
  for (const Fall& f : {Fall{"xc4", 25, 0.025, 0.015}, Fall{"XD2     ", 35, 0.04, 0.015}, Fall{"XD1", 30, 0.04, 0.015},
                        Fall{"XC", 12, 0, 0}, Fall{"XZ9", 12, 0, 0}, Fall{"WA", 12, 0, 0}, Fall{"XC0", 12, 0.01, 0.01},
                        Fall{"XF4", 30, 0, 0}}) {
    I b = -1;
    double c = -1, dc = -1;
    STB_CMIN(f.text, b, c, dc);
    EXPECT_EQ(b, f.beton) << f.text;
    EXPECT_EQ(c, f.cmin) << f.text;
    EXPECT_EQ(dc, f.dc) << f.text;
  }
}

TEST_F(Stb, CrackCoefficientStaysWithinZeroAndOne) {
  double kc = -1;
  STB_CALC_KC(0.5, 2.9, 0.0, kc);
  EXPECT_NEAR(kc, 0.4, 1e-12);
  STB_CALC_KC(0.5, 2.9, -3.0, kc);
  EXPECT_NEAR(kc, 0.4 * (1 - 3.0 / 4.35), 1e-12);
  STB_CALC_KC(0.5, 2.9, -10.0, kc);
  EXPECT_EQ(kc, 0.0) << "a large compression needs no minimum reinforcement";
  STB_CALC_KC(0.5, 2.9, 5.0, kc);
  EXPECT_EQ(kc, 1.0);
}

TEST_F(Stb, ShearRangesAndMaximumSpacings) {
  I b = 0;
  STB_SB(3.0, 10.0, b);
  EXPECT_EQ(b, 1);
  STB_SB(6.0, 10.0, b);
  EXPECT_EQ(b, 2);
  STB_SB(6.1, 10.0, b);
  EXPECT_EQ(b, 3);
  double q = 0, l = 0;
  STB_MAXBAB(0, 30, 0.45, 1, 0.0, q, l);
  EXPECT_NEAR(l, 0.30, 1e-12);
  EXPECT_NEAR(q, 0.45, 1e-12);
  STB_MAXBAB(0, 55, 0.45, 2, 0.0, q, l);
  EXPECT_NEAR(l, 0.2, 1e-12);
  EXPECT_NEAR(q, 0.4, 1e-12);
}

TEST_F(Stb, StirrupChoiceStartsAtSixMillimetres) {
  double ds = 0, sq = 0, s = 0;
  // h 0.6, range 1: s_l = 0.3; ⌀6 two legs give 2 · 0.2827 / 0.3 = 1.885 cm²/m.
  EXPECT_EQ(STB_SCHUBBW(30, 1.8, 2, 0.6, 1, 0.05, ds, sq, s), 0);
  EXPECT_EQ(ds, 6.0);
  EXPECT_NEAR(s, 0.30, 1e-12);
  EXPECT_NEAR(sq, 0.6, 1e-12);
  // 5 cm²/m: ⌀6 down to 0.11 m (2 · 0.2827 / 0.11 = 5.14).
  ds = 0;
  EXPECT_EQ(STB_SCHUBBW(30, 5.0, 2, 0.6, 1, 0.1, ds, sq, s), 0);
  EXPECT_EQ(ds, 6.0);
  EXPECT_NEAR(s, 0.11, 1e-9);
  // Too much for every diameter: not found after 50 steps.
  ds = 0;
  EXPECT_EQ(STB_SCHUBBW(30, 1000.0, 2, 0.6, 1, 0.1, ds, sq, s), 1);
  EXPECT_EQ(ds, 40.0);
  EXPECT_NEAR(s, 0.30, 1e-12);
}

TEST_F(Stb, BendingReinforcementLayout) {
  double ds = 0, a = 0;
  I n = 0, lagen = 0;
  // w = 0.3 - 0.032 - 2 · 0.038 = 0.192.
  STB_BIEGEBW(2.0, 0.3, 0.03, 12, 25, ds, a, n, lagen);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(lagen, 1);
  EXPECT_EQ(ds, 12.0);
  EXPECT_NEAR(a, 0.192, 1e-12);
  a = 0;
  STB_BIEGEBW(30.0, 0.3, 0.03, 12, 25, ds, a, n, lagen);
  // One layer holds at most 4 ⌀25 (19.6 cm²); the second layer starts again
  // at ⌀12 and reaches 5 ⌀20 per layer (10 · 3.14 = 31.4 cm²).
  EXPECT_EQ(lagen, 2);
  EXPECT_EQ(ds, 20.0);
  EXPECT_EQ(n, 10);
  // A smallest diameter that the bar program does not hold: no larger one to
  // step to, so layers are added until the area is covered (no endless loop).
  a = 0;
  STB_BIEGEBW(1.0, 0.3, 0.03, 13, 25, ds, a, n, lagen);
  EXPECT_EQ(ds, 13.0);
  EXPECT_GE(double(n) * 0.01, 1.0);
}

}  // namespace
