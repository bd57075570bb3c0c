// The extent of a segment: every primitive by what it draws (arcs by the
// part of the circle they sweep, texts by their boxes, fills by their
// outlines), in NDC; the world (0..20, 0..10) maps onto NDC by 0.05.
#include "graphics/segmentgrenzen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gkgeo.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "graphics/strichfont.h"

namespace {

class Segmentgrenzen : public ::testing::Test {
 protected:
  void SetUp() override { gkgeo::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
};

// Draws into segment 7 and gives its box in world units (x-min, x-max,
// y-min, y-max); false when there is none.
bool box_von(const std::function<void()>& zeichnen, double w[4]) {
  GCRSG(7);
  zeichnen();
  GCLSG();
  double b[4];
  const bool da = kgks::segment_grenzen(7, b);
  GDSG(7);
  for (int k = 0; k < 4; ++k) w[k] = b[k] / 0.05;
  return da;
}

TEST_F(Segmentgrenzen, EachPrimitiveByWhatItDraws) {
  struct Fall {
    const char* was;
    std::function<void()> zeichnen;
    double x0, x1, y0, y1;
  };
  const Fall faelle[] = {
      {"polyline", [] {
         const double x[3] = {2, 5, 4}, y[3] = {1, 3, -1};
         GPL(3, x, y);
       }, 2, 5, -1, 3},
      {"circle", [] {
         const double x[2] = {10, 12}, y[2] = {5, 5};
         GKCIRC(2, x, y, 1, 0);
       }, 8, 12, 3, 7},
      // A quarter counter-clockwise from east to north: only that quarter.
      {"quarter arc", [] {
         const double x[3] = {10, 12, 10}, y[3] = {5, 5, 7};
         GKCIRC(3, x, y, 2, 0);
       }, 10, 12, 5, 7},
      // From north counter-clockwise round to east: three quarters.
      {"three-quarter arc", [] {
         const double x[3] = {10, 10, 12}, y[3] = {5, 7, 5};
         GKCIRC(3, x, y, 2, 0);
       }, 8, 12, 3, 7},
      {"fill", [] {
         const double x[5] = {1, 6, 6, 1, 1}, y[5] = {2, 2, 8, 8, 2};
         GFA(5, x, y);
       }, 1, 6, 2, 8},
      {"marker", [] {
         const double x = 3, y = 4;
         GPM(1, &x, &y);
       }, 3, 3, 4, 4},
      {"two primitives together", [] {
         const double x[2] = {2, 3}, y[2] = {1, 1};
         GPL(2, x, y);
         const double cx[2] = {10, 11}, cy[2] = {5, 5};
         GKCIRC(2, cx, cy, 1, 0);
       }, 2, 11, 1, 6},
  };
  for (const Fall& f : faelle) {
    double w[4];
    ASSERT_TRUE(box_von(f.zeichnen, w)) << f.was;
    EXPECT_NEAR(w[0], f.x0, 1e-9) << f.was;
    EXPECT_NEAR(w[1], f.x1, 1e-9) << f.was;
    EXPECT_NEAR(w[2], f.y0, 1e-9) << f.was;
    EXPECT_NEAR(w[3], f.y1, 1e-9) << f.was;
  }
}

// A text counts with its whole box, which a right-aligned text puts left of
// its point: the same box the text query gives.
TEST_F(Segmentgrenzen, TextByItsBoxNotItsPoint) {
  ASSERT_EQ(kgks::fonts_starten(0, gkgeo::daten("")), 0);
  auto& A = GKS_ATTRIBUTE;
  A.font = -1;
  A.expansion = 1;
  GSCHH(1.0);
  GSTXAL(kAlRechts, kAlBasis);
  double w[4];
  ASSERT_TRUE(box_von([] { GTX(10, 5, "AB"); }, w));
  gint fe = 1;
  double sx, sy, ex[5], ey[5];
  GQTXX(1, 10, 5, "AB", fe, sx, sy, ex, ey);
  ASSERT_EQ(fe, 0);
  EXPECT_NEAR(w[0], std::min(ex[0], ex[3]), 1e-9);
  EXPECT_NEAR(w[1], 10, 1e-9);
  EXPECT_LT(w[0], 9);
  EXPECT_NEAR(w[2], std::min(ey[0], ey[1]), 1e-9);
  EXPECT_NEAR(w[3], std::max(ey[2], ey[3]), 1e-9);
}

TEST_F(Segmentgrenzen, NoSegmentOrAnEmptyOneHasNoBox) {
  double b[4] = {1, 2, 3, 4};
  EXPECT_FALSE(kgks::segment_grenzen(8, b));
  EXPECT_FALSE(kgks::segment_sichtbar(8));
  GCRSG(8);
  GCLSG();
  EXPECT_FALSE(kgks::segment_grenzen(8, b));
  EXPECT_EQ(b[0], 1);
  EXPECT_TRUE(kgks::segment_sichtbar(8));
  GSVIS(8, 0);
  EXPECT_FALSE(kgks::segment_sichtbar(8));
}

}  // namespace
