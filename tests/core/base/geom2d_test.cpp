/*
 * Checks a set of plane-geometry routines for angles, lines, vectors, transforms, intersections
 * and arcs against hand-worked results. The routines return values through reference parameters,
 * so most cases pass locals in and compare them afterwards, often preset to a value no correct
 * call would give. Exact comparison is used where the result must be bit-identical or simply
 * passed through, and a tolerance where trigonometry rounds. Degenerate input such as zero-length
 * lines runs through nearly all groups and must give a defined, finite answer.
 */
#include "core/base/geom2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kPi = 3.141592653589793;
// The two full turns are neighbouring doubles, one last place apart. Exact comparisons below tell
// which one a routine steps by, so they must not be merged into one constant.
const double k2PiA = 6.283185307179587;
const double k2PiB = 6.283185307179586;

// Angles run counterclockwise from +x in [0, 2pi). The arctangent of dy/dx is shifted by quadrant:
// (3,-3) gives -pi/4 + 2pi = 7pi/4, (-2,2) gives -pi/4 + pi = 3pi/4. Coinciding points give 0.
TEST(PlaneAngles, DirectionAngleFollowsTheQuadrantRule) {
  struct Case { double x2, y2, want; };
  const Case cases[] = {
      {0, 5, kPi / 2},
      {0, -5, 4.71238898038469},
      {-3, 0, kPi},
      {3, -3, std::atan(-1.0) + 6.283185307179587},
      {3, 0, 0.0},
      {2, 2, kPi / 4},
      {-2, 2, std::atan(-1.0) + kPi},
      {0, 0, 0.0},
  };
  for (const Case& c : cases) {
    // No case expects -1, so an output left unwritten fails.
    double w = -1;
    V2WINKEL(0.0, 0.0, c.x2, c.y2, w);
    EXPECT_EQ(w, c.want) << c.x2 << "," << c.y2;  // exact: the same formula, no tolerance
  }
  double w;
  V2WINKEL(1.0, 1.0, 1.0, 1.0, w);
  EXPECT_EQ(w, 0.0);
}

TEST(PlaneAngles, NormalisationsStepByTheirOwnTurn) {
  struct Case { void (*fn)(double&); double in, want; const char* name; };
  // Each expected value repeats the additions in the order the routine makes them, because a
  // single multiplied step could round differently. So -13 needs three turns: -6.717, -0.434,
  // 5.850. The bounds themselves are kept, and kleiner90 steps by pi/2, not pi: 2.0 becomes about
  // 0.429.
  const Case cases[] = {
      {V2_WI_POSITIV, k2PiA, k2PiA, "positiv keeps 2pi_a"},
      {V2_WI_POSITIV, -0.5, -0.5 + k2PiA, "positiv -0.5"},
      {V2_WI_POSITIV, 7.0, 7.0 - k2PiA, "positiv 7"},
      {V2_WI_POSITIV, -13.0, -13.0 + k2PiA + k2PiA + k2PiA, "positiv three turns"},
      {V2_WI_POSITIV90, -0.5, -0.5 + kPi / 2, "positiv90 negative"},
      {V2_WI_POSITIV90, 100.0, 100.0, "positiv90 keeps large positive"},
      {V2_WI_KLEINER45, 1.0, 1.0 - kPi / 2, "kleiner45 above"},
      {V2_WI_KLEINER45, -1.0, -1.0 + kPi / 2, "kleiner45 below"},
      {V2_WI_KLEINER45, 0.785398163397448, 0.785398163397448, "kleiner45 bound kept"},
      {V2_WI_KLEINER90, 2.0, 2.0 - kPi / 2, "kleiner90 steps pi/2"},
      {V2_WI_KLEINER90, -2.0, -2.0 + kPi / 2, "kleiner90 negative"},
      {V2_WI_KLEINER90, kPi / 2, kPi / 2, "kleiner90 bound kept"},
      {V2_WI_KLEINER180, 4.0, 4.0 - k2PiB, "kleiner180 steps 2pi_b"},
      {V2_WI_KLEINER180, -4.0, -4.0 + k2PiB, "kleiner180 negative"},
      {V2_WI_KLEINER180, kPi, kPi, "kleiner180 keeps pi"},
      {V2_WI_KLEINER180, -3.0, -3.0, "kleiner180 inside"},
  };
  for (const Case& c : cases) {
    double w = c.in;
    c.fn(w);
    EXPECT_EQ(w, c.want) << c.name;
  }
  double d;
  // The difference is second minus first, lifted by a turn when negative: 1 - 5 = -4 becomes about
  // 2.283.
  V2_DIFF_WI(5.0, 1.0, d);
  EXPECT_EQ(d, 1.0 - 5.0 + k2PiA);
  V2_DIFF_WI(1.0, 5.0, d);
  EXPECT_EQ(d, 4.0);
}

TEST(PlaneAngles, AbsurdAnglesNeitherHangNorTurnIntoNumbers) {
  // At this size adding 2pi leaves the double unchanged, so a plain stepping loop would never end.
  // Only the resulting range is checked, as no meaningful angle is left.
  double w = -1e300;
  V2_WI_POSITIV(w);
  EXPECT_GE(w, 0.0);
  EXPECT_LE(w, k2PiA);
  w = 1e200;
  V2_WI_KLEINER180(w);
  EXPECT_LE(std::fabs(w), kPi);
  w = -1e250;
  V2_WI_POSITIV90(w);
  EXPECT_GE(w, 0.0);
  w = std::numeric_limits<double>::infinity();
  V2_WI_KLEINER90(w);
  EXPECT_TRUE(std::isinf(w));
  w = std::numeric_limits<double>::quiet_NaN();
  V2_WI_KLEINER45(w);
  EXPECT_TRUE(std::isnan(w));
}

TEST(PlaneAngles, AngleBetweenLinesIsCounterclockwiseWithSmallAnglesZero) {
  double w;
  V2WGEGE(0, 0, 1, 0, 0, 0, 0, -1, w);
  EXPECT_NEAR(w, 3 * kPi / 2, 1e-12);
  V2WGEGE(0, 0, 1, 0, 0, 0, 0, 2, w);
  EXPECT_NEAR(w, kPi / 2, 1e-12);
  V2WGEGE(0, 0, 1, 0, 0, 0, -1, -1, w);  // s < 0, c <= 0
  EXPECT_NEAR(w, 5 * kPi / 4, 1e-12);
  // 0.0005 degrees, about 8.7e-6 rad. Only a small counterclockwise angle collapses to 0; the same
  // angle clockwise stays just below a full turn.
  const double tiny = 0.0005 * kPi / 180.0;
  V2WGEGE(0, 0, 1, 0, 0, 0, std::cos(tiny), std::sin(tiny), w);
  EXPECT_EQ(w, 0.0);
  V2WGEGE(0, 0, std::cos(tiny), std::sin(tiny), 0, 0, 1, 0, w);
  EXPECT_NEAR(w, k2PiA - tiny, 1e-12);
  V2WGEGE(0, 0, 0, 0, 0, 0, 1, 0, w);  // zero-length line
  EXPECT_EQ(w, 0.0);
}

// The distance is signed, positive to the left of the line's direction. The parameter is the
// fraction of the line's length and is not clamped: a foot at x = 3 on a line of length 2 gives
// 1.5.
TEST(PlaneLines, PerpendicularFootDistanceAndParameter) {
  struct Case { double xp, yp, xf, yf, a, t; };
  const Case cases[] = {
      {1, 1, 1, 0, 1, 0.5},
      {1, -1, 1, 0, -1, 0.5},
      {3, 2, 3, 0, 2, 1.5},
      {-1, 0, -1, 0, 0, -0.5},
  };
  for (const Case& c : cases) {
    double xf, yf, a, t;
    V2LOTF(0, 0, 2, 0, c.xp, c.yp, xf, yf, a, t);
    EXPECT_DOUBLE_EQ(xf, c.xf);
    EXPECT_DOUBLE_EQ(yf, c.yf);
    EXPECT_DOUBLE_EQ(a, c.a);
    EXPECT_DOUBLE_EQ(t, c.t);
  }
  // The nines prove that a zero-length line still writes all four outputs: its start point as
  // foot, and zeros.
  double xf = 9, yf = 9, a = 9, t = 9;
  V2LOTF(1, 2, 1, 2, 5, 5, xf, yf, a, t);
  EXPECT_EQ(xf, 1);
  EXPECT_EQ(yf, 2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(t, 0);
}

TEST(PlaneLines, OffsetsArePositiveOnTheLeft) {
  double xa, ya, xt, yt;
  // The foot lies at 0.25 of length 4, so at x = 1, and the point 2 to its left.
  V2LOTAB(0, 0, 4, 0, 2, 0.25, xa, ya, xt, yt);
  EXPECT_DOUBLE_EQ(xt, 1);
  EXPECT_DOUBLE_EQ(yt, 0);
  EXPECT_DOUBLE_EQ(xa, 1);
  EXPECT_DOUBLE_EQ(ya, 2);
  V2LOTAB(3, 3, 3, 3, 2, 0.5, xa, ya, xt, yt);
  EXPECT_EQ(xa, 3);
  EXPECT_EQ(ya, 3);
  EXPECT_EQ(xt, 3);
  EXPECT_EQ(yt, 3);

  double x1, y1, x2, y2;
  // Each end has its own offset: 1 goes left of the start, -1 goes right of the end.
  V2LOTA2(0, 0, 0, 2, 1, -1, x1, y1, x2, y2);  // upwards: left is -x
  EXPECT_DOUBLE_EQ(x1, -1);
  EXPECT_DOUBLE_EQ(y1, 0);
  EXPECT_DOUBLE_EQ(x2, 1);
  EXPECT_DOUBLE_EQ(y2, 2);
  V2LOTA2(1, 1, 1, 1, 1, 1, x1, y1, x2, y2);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(x2, 1);

  double xb, yb;
  // Point A is halfway along and 1 to the left, (1,1). B is A plus the line's own vector (2,0)
  // turned by pi/2, hence (1,3).
  V2LINP(0, 0, 2, 0, 0.5, 1, kPi / 2, xa, ya, xb, yb);
  EXPECT_DOUBLE_EQ(xa, 1);
  EXPECT_DOUBLE_EQ(ya, 1);
  EXPECT_NEAR(xb, 1, 1e-15);
  EXPECT_DOUBLE_EQ(yb, 3);
  V2LINP(5, 5, 5, 5, 0.5, 1, 1, xa, ya, xb, yb);
  EXPECT_EQ(xa, 5);
  EXPECT_EQ(xb, 5);
}

TEST(PlaneLines, ExtendingAndZeroLengthFallbacks) {
  double x, y;
  // V2EXTL1 takes the total length from the first point, V2EXTL2 the length added beyond the
  // second. The line measures 5, so 10 and 5 both reach (6,8), and -5 returns to the start.
  V2EXTL1(0, 0, 3, 4, 10, x, y);
  EXPECT_DOUBLE_EQ(x, 6);
  EXPECT_DOUBLE_EQ(y, 8);
  V2EXTL2(0, 0, 3, 4, 5, x, y);
  EXPECT_DOUBLE_EQ(x, 6);
  EXPECT_DOUBLE_EQ(y, 8);
  V2EXTL2(0, 0, 3, 4, -5, x, y);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 0);
  V2EXTL1(1, 2, 1, 2, 7, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  V2EXTL2(1, 2, 1, 2, 7, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  double d;
  V2ABSTAND(1, 1, 4, 5, d);
  EXPECT_EQ(d, 5);
  V2ABSTAND8(1, 1, 4, 5, d);
  EXPECT_EQ(d, 5);
}

TEST(PlaneVectors, TurnNormaliseScaleAndLineSystem) {
  double sx, sy;
  V2VSENK(2, 3, sx, sy);
  EXPECT_EQ(sx, -3);
  EXPECT_EQ(sy, 2);
  V2VNORM(3, 4, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 0.6);
  EXPECT_DOUBLE_EQ(sy, 0.8);
  V2VNORM(0, 0, sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  V2VMULT(2, -3, 1.5, sx, sy);
  EXPECT_EQ(sx, 3);
  EXPECT_EQ(sy, -4.5);

  // Line pointing up: along = +y, left = -x.
  double gx, gy;
  V2ROTLG(0, 0, 0, 5, 2, 1, gx, gy);
  EXPECT_DOUBLE_EQ(gx, -1);
  EXPECT_DOUBLE_EQ(gy, 2);
  double vx, vy;
  V2ROTGL(0, 0, 0, 5, gx, gy, vx, vy);
  EXPECT_DOUBLE_EQ(vx, 2);
  EXPECT_DOUBLE_EQ(vy, 1);
  // Without a direction the coordinates pass through unchanged; not even the origin (1,1) is added
  // or subtracted.
  V2ROTLG(1, 1, 1, 1, 2, 1, gx, gy);
  EXPECT_EQ(gx, 2);
  EXPECT_EQ(gy, 1);
  V2ROTGL(1, 1, 1, 1, 2, 1, vx, vy);
  EXPECT_EQ(vx, 2);
  EXPECT_EQ(vy, 1);
}

TEST(PlaneTransforms, RotationsKeepPointsForTinyAngles) {
  double x, y;
  V2ROTP(0, 0, 1, 0, -kPi / 2, x, y);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_DOUBLE_EQ(y, -1);
  // A real turn by 5e-11 would move y by about 6e-12, which exact comparison would notice, so the
  // point must be copied.
  V2ROTP(1, 1, 1.123456789, 0.987654321, 5e-11, x, y);
  EXPECT_EQ(x, 1.123456789);
  EXPECT_EQ(y, 0.987654321);
  // Output in the input variables.
  x = 2;
  y = 1;
  V2ROTP(1, 1, x, y, kPi, x, y);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_NEAR(y, 1, 1e-15);

  double px[3] = {1, 2, 3}, py[3] = {0, 0, 0};
  // Both old coordinates must be read before either is stored. With x overwritten first, y would
  // come out as 0 instead of i + 1.
  V2ROTPI(0, 0, kPi / 2, 3, px, py, px, py);  // in place
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(px[i], 0, 1e-15);
    EXPECT_DOUBLE_EQ(py[i], i + 1);
  }
  double qx[2] = {7, 7}, qy[2] = {7, 7};
  // A count of 0 leaves the output arrays untouched.
  V2ROTPI(0, 0, 1.0, 0, px, py, qx, qy);
  EXPECT_EQ(qx[0], 7);
}

TEST(PlaneTransforms, MirrorAtALine) {
  double x, y;
  V2SPIP(0, 0, 1, 1, 1, 0, x, y);  // mirror at the diagonal
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 1);
  V2SPIP(0, 0, 1, 1, 0.3, 0.3, x, y);  // on the line
  EXPECT_EQ(x, 0.3);
  EXPECT_EQ(y, 0.3);
  V2SPIP(2, 2, 2, 2, 5, 1, x, y);  // line of no length
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 1);
  double px[2] = {1, 3}, py[2] = {1, -2};
  V2SPIPI(0, 0, 1, 0, 2, px, py, px, py);
  EXPECT_DOUBLE_EQ(py[0], -1);
  EXPECT_DOUBLE_EQ(py[1], 2);
  EXPECT_DOUBLE_EQ(px[1], 3);
}

TEST(PlaneTransforms, LocalSystemsAreInverse) {
  const double phi = 0.7, x0 = 3, y0 = -2;
  double xd, yd, xl, yl;
  // Mode 1 turns by phi and then adds the origin, mode 2 undoes it. Below, (1,0) turned by pi/2 is
  // (0,1), plus (1,1) gives (1,2).
  V2TRANS(1, 1.5, 2.5, phi, x0, y0, xd, yd);
  V2TRANS(2, xd, yd, phi, x0, y0, xl, yl);
  EXPECT_NEAR(xl, 1.5, 1e-14);
  EXPECT_NEAR(yl, 2.5, 1e-14);
  V2TRANS(1, 1, 0, kPi / 2, 1, 1, xd, yd);
  EXPECT_NEAR(xd, 1, 1e-15);
  EXPECT_DOUBLE_EQ(yd, 2);
  V2PTRANS(0, 1, kPi / 2, xl, yl);  // +y is the turned system's +x
  EXPECT_DOUBLE_EQ(xl, 1);
  EXPECT_NEAR(yl, 0, 1e-15);
}

TEST(PlaneLines, IntersectionOfTwoLines) {
  double xs = 0, ys = 0, t1 = 0, t2 = 0;
  EXPECT_EQ(V2SGEGE(0, 0, 4, 0, 1, -1, 1, 1, xs, ys, t1, t2), 0);
  EXPECT_DOUBLE_EQ(xs, 1);
  EXPECT_DOUBLE_EQ(ys, 0);
  EXPECT_DOUBLE_EQ(t1, 0.25);
  EXPECT_DOUBLE_EQ(t2, 0.5);
  // Outside both segments: the parameters tell.
  EXPECT_EQ(V2SGEGE(0, 0, 1, 1, 3, 0, 4, -1, xs, ys, t1, t2), 0);
  EXPECT_DOUBLE_EQ(xs, 1.5);
  EXPECT_DOUBLE_EQ(t1, 1.5);
  EXPECT_DOUBLE_EQ(t2, -1.5);

  // Parallel lines return 1 and zero both parameters, but leave the intersection point as the
  // caller had it.
  xs = 42;
  ys = 43;
  EXPECT_EQ(V2SGEGE(0, 0, 1, 1, 1, 0, 2, 1, xs, ys, t1, t2), 1);
  EXPECT_EQ(t1, 0);
  EXPECT_EQ(t2, 0);
  EXPECT_EQ(xs, 42);
  EXPECT_EQ(ys, 43);
  t1 = t2 = 5;
  EXPECT_EQ(V2SGEGE(0, 0, 0, 0, 1, 0, 2, 1, xs, ys, t1, t2), 1);  // degenerate
  EXPECT_EQ(t1, 0);
  EXPECT_EQ(xs, 42);
}

TEST(PlaneArcs, ArcThroughTwoPointsByRadius) {
  // The radius is passed as a variable because the call may raise it. Half the chord is 1, so the
  // centre lies sqrt(2 - 1) = 1 from the chord.
  double r = std::sqrt(2.0), w1, w2, dw, xm, ym;
  KB_RECHNE_PARA_PPR(0, 0, 0, 2, 0, r, w1, w2, dw, xm, ym);
  EXPECT_NEAR(xm, 1, 1e-14);
  EXPECT_NEAR(ym, 1, 1e-14);  // left of P1 -> P2
  EXPECT_NEAR(w1, 5 * kPi / 4, 1e-14);
  EXPECT_NEAR(w2, 7 * kPi / 4, 1e-14);
  EXPECT_NEAR(dw, kPi / 2, 1e-14);
  // From the centre (1,-1) the ends lie at 3pi/4 and pi/4, so the sweep is -pi/2; the sign carries
  // the direction.
  KB_RECHNE_PARA_PPR(1, 0, 0, 2, 0, r, w1, w2, dw, xm, ym);
  EXPECT_NEAR(ym, -1, 1e-14);  // right
  EXPECT_NEAR(dw, w2 - w1, 0);
  EXPECT_LT(dw, 0);  // not normalised

  r = 0.5;  // below half the chord
  KB_RECHNE_PARA_PPR(0, 0, 0, 2, 0, r, w1, w2, dw, xm, ym);
  EXPECT_EQ(r, 1);
  EXPECT_DOUBLE_EQ(xm, 1);
  EXPECT_DOUBLE_EQ(ym, 0);
  EXPECT_DOUBLE_EQ(w1, kPi);
  EXPECT_DOUBLE_EQ(w2, 0);
}

TEST(PlaneArcs, ArcThroughTwoPointsByOpeningAngle) {
  double w1, w2, r, xm, ym;
  // The radius is half the chord over sin(phi/2): 1 / sin(pi/4) = sqrt(2). At 3pi/2 the radius is
  // the same, but cos(phi/2) is negative and the centre changes sides.
  KB_RECHNE_PARA_PPW(0, 0, 0, 2, 0, kPi / 2, w1, w2, r, xm, ym);
  EXPECT_NEAR(r, std::sqrt(2.0), 1e-14);
  EXPECT_NEAR(xm, 1, 1e-14);
  EXPECT_NEAR(ym, 1, 1e-14);
  KB_RECHNE_PARA_PPW(0, 0, 0, 2, 0, 3 * kPi / 2, w1, w2, r, xm, ym);
  EXPECT_NEAR(ym, -1, 1e-14);  // beyond a half circle: other side
  KB_RECHNE_PARA_PPW(1, 0, 0, 2, 0, 3 * kPi / 2, w1, w2, r, xm, ym);
  EXPECT_NEAR(ym, 1, 1e-14);
  KB_RECHNE_PARA_PPW(0, 0, 0, 2, 0, kPi, w1, w2, r, xm, ym);
  EXPECT_NEAR(r, 1, 1e-14);
  EXPECT_NEAR(ym, 0, 1e-14);
  // No opening: a finite answer (the half circle), never an infinite radius.
  for (double phi : {0.0, 2 * kPi}) {
    KB_RECHNE_PARA_PPW(0, 0, 0, 2, 0, phi, w1, w2, r, xm, ym);
    EXPECT_EQ(r, 1) << phi;
    EXPECT_DOUBLE_EQ(xm, 1) << phi;
    EXPECT_DOUBLE_EQ(ym, 0) << phi;
  }
}

}  // namespace
