#include "graphics/picking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gkstest.h"

namespace {

// Tolerance a = 0.003 NDC (window width 1); world metres are 0.05 NDC.
class Picking : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
  static std::pair<gint, gint> pick(double xn, double yn) {
    gint name = -1, id = -1;
    GKPICK(xn, yn, name, id);
    return {name, id};
  }
  static void polylinie(gint name, std::vector<double> x, std::vector<double> y, double prio = 0,
                        gint id = 0) {
    GCRSG(name);
    GSSGP(name, prio);
    GSPKID(id);
    GPL(gint(x.size()), x.data(), y.data());
    GCLSG();
  }
};

using P = std::pair<gint, gint>;

TEST_F(Picking, NothingWithoutVisibleDetectableSegments) {
  EXPECT_EQ(pick(0.5, 0.25), (P{0, 0}));
  polylinie(1, {1, 19}, {5, 5});
  GSVIS(1, 0);
  EXPECT_EQ(pick(0.5, 0.25), (P{0, 0}));
  GSVIS(1, 1);
  GSDTEC(1, 0);
  EXPECT_EQ(pick(0.5, 0.25), (P{0, 0}));
  GSDTEC(1, 1);
  EXPECT_EQ(pick(0.5, 0.25), (P{1, 0}));  // priority 0 still picked
}

TEST_F(Picking, LinesByToleranceButNotBeyondTheirEnds) {
  polylinie(4, {1, 19}, {5, 5}, 0.1, 7);
  EXPECT_EQ(pick(0.5, 0.25 + 0.0029), (P{4, 7}));
  EXPECT_EQ(pick(0.5, 0.25 - 0.0031).first, 0);
  EXPECT_EQ(pick(0.05 - 0.001, 0.25).first, 0);  // within a of the end point, beyond it
  EXPECT_EQ(pick(0.05, 0.25).first, 4);
  // Three points: also the chord from the third back to the first.
  polylinie(5, {2, 6, 6}, {1, 1, 5}, 0.2);
  EXPECT_EQ(pick(0.2, 0.15).first, 5);  // middle of the chord (2,1)-(6,5)
}

TEST_F(Picking, MarkersAtTwiceTheTolerance) {
  GCRSG(9);
  const double x[1] = {5}, y[1] = {5};
  GPM(1, x, y);
  GCLSG();
  EXPECT_EQ(pick(0.25 + 0.0059, 0.25).first, 9);
  EXPECT_EQ(pick(0.25 + 0.0061, 0.25).first, 0);
}

TEST_F(Picking, PriorityWinsAndTheOlderOfEqualPriority) {
  polylinie(1, {1, 19}, {5, 5}, 0.5, 1);
  polylinie(2, {1, 19}, {5, 5}, 0.5, 2);
  EXPECT_EQ(pick(0.5, 0.25), (P{1, 1}));
  polylinie(3, {1, 19}, {5, 5}, 0.6, 3);
  EXPECT_EQ(pick(0.5, 0.25), (P{3, 3}));
}

TEST_F(Picking, AreasAndTextBoxesByTheirInside) {
  GCRSG(20);
  GSFAIS(3);
  const double fx[5] = {2, 10, 10, 2, 2}, fy[5] = {2, 2, 8, 8, 2};
  GFA(5, fx, fy);
  GCLSG();
  EXPECT_EQ(pick(0.3, 0.25).first, 20);  // far from the outline
  EXPECT_EQ(pick(0.6, 0.25).first, 0);
  gkstest::feste_textmasse();
  GCRSG(21);
  GSSGP(21, 0.05);
  GSCHH(1.0);
  GTX(12, 2, "ABCD");  // 40 x 10 pixels from device (120, 20)
  GCLSG();
  EXPECT_EQ(pick(0.7, 0.125).first, 21);
  EXPECT_EQ(pick(0.81, 0.125).first, 0);
}

TEST_F(Picking, CirclesArcsAndEllipses) {
  GCRSG(30);
  const double kx[2] = {5, 7}, ky[2] = {5, 5};
  GKCIRC(2, kx, ky, 1, 0);
  GCLSG();
  EXPECT_EQ(pick(0.25, 0.35 + 0.002).first, 30);  // on the ring above the centre
  EXPECT_EQ(pick(0.25, 0.25).first, 0);           // the centre
  GCRSG(31);
  // Quarter arc from (17,5) to (15,7) about (15,5).
  const double bx[3] = {15, 17, 15}, by[3] = {5, 5, 7};
  GKCIRC(3, bx, by, 2, 0);
  GCLSG();
  const double c = 0.75, r = 0.1;
  EXPECT_EQ(pick(c + r * std::cos(0.7), 0.25 + r * std::sin(0.7)).first, 31);
  EXPECT_EQ(pick(c - r, 0.25).first, 0);  // on the ring, outside the angles
  GCRSG(32);
  const double p[3] = {0, 0, 0};
  GKELLI(1, 10, 2, 2, 1, p);  // semi-axes 0.1 and 0.05 NDC about (0.5, 0.1)
  GCLSG();
  EXPECT_EQ(pick(0.6, 0.1).first, 32);
  EXPECT_EQ(pick(0.5, 0.15).first, 32);
  EXPECT_EQ(pick(0.5, 0.1).first, 0);
}

TEST_F(Picking, CurvesByTheirDistanceRoutine) {
  static gint gesehen_n = 0;
  kgks::KERN.gkspdi = [](const gint& n, const double* x, const double*, const gint&, const gint&,
                         const double& px, const double&, double& d) {
    gesehen_n = n;
    d = px - x[0];  // distance along x from the first control point
  };
  GCRSG(40);
  const double x[3] = {10, 12, 14}, y[3] = {1, 3, 1};
  GSPLINE(3, x, y, 0, 20);
  GCRSG(41);  // refused: 40 still open
  GCLSG();
  GCRSG(41);
  GBEZIER(3, x, y, 0, 20);  // no bezier distance routine: never hit
  GCLSG();
  EXPECT_EQ(pick(0.5 + 0.002, 0.05).first, 40);
  EXPECT_EQ(gesehen_n, 3);
  EXPECT_EQ(pick(0.5 + 0.004, 0.05).first, 0);
}

TEST(Winkel, AngleAndPerpendicular) {
  double w;
  GKWINK(0, 0, -1, 0, w);
  EXPECT_DOUBLE_EQ(w, M_PI);
  GKWINK(1, 1, 1 + 5e-6, 1 - 5e-6, w);
  EXPECT_EQ(w, 0.0);
  double d, t;
  EXPECT_EQ(GKLOTP(0, 0, 2, 0, 1, 1, d, t), 0);
  EXPECT_DOUBLE_EQ(d, 1.0);
  EXPECT_DOUBLE_EQ(t, 0.5);
  d = t = 7;
  EXPECT_EQ(GKLOTP(0, 0, 0, 1e-10, 1, 1, d, t), 1);
  EXPECT_EQ(d, 7.0);
}

}  // namespace
