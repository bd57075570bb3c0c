#include "graphics/zoom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "schirmtest.h"

namespace {

using namespace schirmtest;

std::pair<int, int> dc(double x, double y) {
  double xd = 0, yd = 0;
  GKWCDC(x, y, xd, yd, 1, 1);
  return {kraster::R(xd), kraster::R(yd)};
}

class Zoom : public ::testing::Test {
 protected:
  void SetUp() override {
    starten();
    H = ZOOMSTUFEN.hoehe;
    // A cross of two segments: y = 5 and x = 10 in the world (0..20) x (0..10).
    GSELNT(1);
    GCRSG(7);
    const double x[2] = {0, 20}, y[2] = {5, 5};
    GPL(2, x, y);
    GCLSG();
    GCRSG(8);
    const double x2[2] = {10, 10}, y2[2] = {0, 10};
    GPL(2, x2, y2);
    GCLSG();
  }
  void TearDown() override { ende(); }
  double H = 0;
  static void erwarte_fenster(gint stufe, double x0, double x1, double y0, double y1) {
    const double* f = ZOOMSTUFEN.fenster[stufe];
    EXPECT_NEAR(f[0], x0, 1e-12);
    EXPECT_NEAR(f[1], x1, 1e-12);
    EXPECT_NEAR(f[2], y0, 1e-12);
    EXPECT_NEAR(f[3], y1, 1e-12);
  }
  static void erwarte_schirm(gint stufe) {
    const double* f = ZOOMSTUFEN.fenster[stufe];
    const double* w = GKS_ARBEITSPLATZ.wk[1].fenster;
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(w[i], f[i]);
  }
};

TEST_F(Zoom, ExtentFollowsTheGraphicsArea) {
  // 1136 x 867 pixels: wide.
  EXPECT_DOUBLE_EQ(ZOOMSTUFEN.breite, 1.0);
  EXPECT_NEAR(H, 866.0 / 1135.0, 1e-12);
  erwarte_fenster(1, 0, 1, 0, H);
  erwarte_fenster(0 + 1, 0, 1, 0, H);
  EXPECT_DOUBLE_EQ(ZOOMSTUFEN.mass_viewport[0][3], H);
  // Square and tall areas.
  GKS_BILDSCHIRM.grafik[1] = 866;
  EXPECT_EQ(SET_WKVIEWPORT(1, 8), 0);
  EXPECT_NEAR(ZOOMSTUFEN.breite, 1.0, 1e-12);
  EXPECT_NEAR(ZOOMSTUFEN.hoehe, 1.0, 1e-12);
  GKS_BILDSCHIRM.grafik[1] = 433;
  EXPECT_EQ(SET_WKVIEWPORT(1, 8), 0);
  EXPECT_NEAR(ZOOMSTUFEN.breite, 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(ZOOMSTUFEN.hoehe, 1.0);
  // A wrong identifier is logged.
  EXPECT_EQ(SET_WKVIEWPORT(12, 8), 1);
  const auto z = gkstest::fehlerzeilen();
  ASSERT_FALSE(z.empty());
  EXPECT_NE(z.back().find("set_wkviewport: wk_ident wrong"), std::string::npos);
}

TEST_F(Zoom, WindowZoomStepsAndRezoom) {
  ZOOM_RECHTECK(0.2, 0.2, 0.4, 0.3);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 2);
  const double z = (0.2 * H - 0.1) / 2;
  erwarte_fenster(2, 0.2, 0.4, 0.2 - z, 0.3 + z);
  erwarte_schirm(2);
  // Tall rectangle: the width is widened, pushed back inside at the left.
  ZOOM_RECHTECK(0.0, 0.1, 0.05, 0.5);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 3);
  const double w = 0.4 / H;
  erwarte_fenster(3, 0, w, 0.1, 0.5);
  ZOOM_RECHTECK(0.5, 0.1, 0.6, 0.5);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 3);
  erwarte_fenster(3, 0.55 - w / 2, 0.55 + w / 2, 0.1, 0.5);
  erwarte_fenster(2, 0.2, 0.4, 0.2 - z, 0.3 + z);
  EXPECT_EQ(REZOOM(2), 0);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 2);
  erwarte_schirm(2);
  EXPECT_EQ(REZOOM(2), 0);
  EXPECT_EQ(REZOOM(2), 0);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 1);
  erwarte_schirm(1);
  ZOOM_RECHTECK(0.2, 0.2, 0.4, 0.3);
  EXPECT_EQ(REZOOM(1), 0);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 1);
  EXPECT_EQ(REZOOM(-1), 1);
  // A rectangle as large as the extent goes back to step 1.
  ZOOM_RECHTECK(0.2, 0.2, 0.4, 0.3);
  ZOOM_RECHTECK(0, 0, 1, H);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 1);
}

TEST_F(Zoom, ModuleZoomAndWindowCommand) {
  EXPECT_EQ(AF_ZOOM(2, 5, 2.5, 10, 5), 0);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 2);
  const double f[4] = {ZOOMSTUFEN.fenster[2][0], ZOOMSTUFEN.fenster[2][1],
                       ZOOMSTUFEN.fenster[2][2], ZOOMSTUFEN.fenster[2][3]};
  double xn = 0, yn = 0;
  GKWCND(5, 2.5, xn, yn, 1);
  EXPECT_NEAR(f[0], xn, 1e-12);
  // The step already current: nothing changes, whatever the points.
  EXPECT_EQ(AF_ZOOM(2, 0, 0, 1, 1), 0);
  EXPECT_DOUBLE_EQ(ZOOMSTUFEN.fenster[2][0], f[0]);
  // The window command asks for two corners (here answered by the hook).
  kdialog::HAKEN.bsloc = [](std::string_view, std::int64_t echo, double, double, double& x,
                            double& y) {
    x = echo == 1 ? 12 : 16;
    y = echo == 1 ? 6 : 8;
    return 0;
  };
  EXPECT_EQ(ZOOMFENSTER(), 0);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 3);
  GKWCND(12, 6, xn, yn, 1);
  EXPECT_NEAR(ZOOMSTUFEN.fenster[3][0], xn, 1e-12);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  EXPECT_EQ(FENSTER_PKTE(x1, y1, x2, y2), 0);
  EXPECT_EQ(x1, 12);
  EXPECT_EQ(y2, 8);
  // A degenerate rectangle or an abort: no zoom.
  kdialog::HAKEN.bsloc = [](std::string_view, std::int64_t, double, double, double& x,
                            double& y) {
    x = 3;
    y = 3;
    return 0;
  };
  EXPECT_EQ(FENSTER_PKTE(x1, y1, x2, y2), 1);
  EXPECT_EQ(ZOOMFENSTER(), 0);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 3);
  // Without a plan the commands refuse.
  kdb::plan_name_setzen("");
  EXPECT_EQ(AF_ZOOM(3, 0, 0, 1, 1), 1);
  EXPECT_EQ(ZOOMFENSTER(), 1);
  EXPECT_EQ(BILDVERSCHIEBEN(), 1);
}

TEST_F(Zoom, WheelZoomAboutTheCursor) {
  EXPECT_EQ(ZOOM_DYNAMISCH(0, 0.5, 0.5, 0.4, 0.5, 0.4), 2);
  erwarte_fenster(2, 0.25, 0.75, 0.4 - 0.25 * H, 0.4 + 0.25 * H);
  erwarte_schirm(2);
  // At the low edge the new window starts at step 1's edge.
  EXPECT_EQ(ZOOM_DYNAMISCH(0, 0.5, 0.1, 0.05, 0.1, 0.05), 3);
  erwarte_fenster(3, 0, 0.25, 0, 0.25 * H);
  // Zooming out to the whole extent returns to step 1.
  EXPECT_EQ(ZOOM_DYNAMISCH(0, -3.0, 0.1, 0.05, 0.1, 0.05), 1);
  erwarte_schirm(1);
  // A factor of no effect takes the rectangle as given.
  EXPECT_EQ(ZOOM_DYNAMISCH(0, 0.0, 0.2, 0.2, 0.4, 0.3), 2);
  const double z = (0.2 * H - 0.1) / 2;
  erwarte_fenster(2, 0.2, 0.4, 0.2 - z, 0.3 + z);
  // Refitting a step draws nothing and keeps the current step.
  EXPECT_EQ(ZOOM_DYNAMISCH(3, 0.0, 0.5, 0.4, 0.5, 0.4), 3);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 2);
}

TEST_F(Zoom, PanTowardTheCursorStaysInsideScaleOne) {
  const double* v = ZOOMSTUFEN.mass_viewport[1];
  EXPECT_DOUBLE_EQ(v[0], 0);
  EXPECT_DOUBLE_EQ(v[1], 1);
  // Step 1: nothing moves.
  PAN_DYNAMISCH(0.5, 0.9, 0.3);
  erwarte_fenster(1, 0, 1, 0, H);
  ZOOM_DYNAMISCH(0, 0.5, 0.5, 0.4, 0.5, 0.4);
  const double y0 = 0.4 - 0.25 * H, y1 = 0.4 + 0.25 * H;
  PAN_DYNAMISCH(0.0, 0.75, 0.4);  // factor 0
  erwarte_fenster(2, 0.25, 0.75, y0, y1);
  PAN_DYNAMISCH(0.5, 0.75, 0.4);  // a quarter of the width to the right
  erwarte_fenster(2, 0.375, 0.875, y0, y1);
  erwarte_schirm(2);
  PAN_DYNAMISCH(2.0, 0.9, 0.4);  // cut at the viewport's right edge
  erwarte_fenster(2, 0.5, 1.0, y0, y1);
  // The pan command moves the window by the vector, cut at the edge.
  kdialog::HAKEN.bsloc = [](std::string_view, std::int64_t echo, double, double, double& x,
                            double& y) {
    x = echo == 1 ? 10 : 0;
    y = 5;
    return 0;
  };
  EXPECT_EQ(BILDVERSCHIEBEN(), 0);
  erwarte_fenster(2, 0.0, 0.5, y0, y1);
}

TEST_F(Zoom, RedrawShowsTheSamePictureAtTheNewScale) {
  const std::uint32_t rot = farbe(1), schwarz = farbe(981);
  auto a = dc(12, 5), b = dc(10, 8);
  EXPECT_EQ(gkstest::pixel(a.first, a.second), rot);
  EXPECT_EQ(gkstest::pixel(b.first, b.second), rot);
  EXPECT_EQ(gkstest::pixel(a.first, a.second + 3), schwarz);
  const int abstand = dc(12, 5).first - dc(10, 5).first;
  ZOOM_DYNAMISCH(0, 0.5, 0.5, 0.4, 0.5, 0.4);
  a = dc(12, 5);
  b = dc(10, 8);
  EXPECT_NEAR(dc(12, 5).first - dc(10, 5).first, 2 * abstand, 1);
  EXPECT_EQ(gkstest::pixel(a.first, a.second), rot);
  EXPECT_EQ(gkstest::pixel(b.first, b.second), rot);
  EXPECT_EQ(gkstest::pixel(a.first, a.second + 3), schwarz);
  EXPECT_EQ(gkstest::pixel(dc(11, 6).first, dc(11, 6).second), schwarz);
  // The window image got the back buffer.
  EXPECT_EQ(kshell::Z.fenster.pixel(), kshell::Z.rueckpuffer.pixel());
  EXPECT_EQ(kshell::Z.direkt, 1);
  // The line stays clipped to the graphics area: nothing left of x = 0 ... in
  // the menu column.
  EXPECT_EQ(gkstest::pixel(1200, a.second), farbe(973));
}

TEST_F(Zoom, WithoutAPlanNothingIsDrawnOrZoomed) {
  kdb::plan_name_setzen("");
  const auto vorher = kshell::Z.rueckpuffer.pixel();
  EXPECT_EQ(REDRAW(), 0);
  ZOOM_RECHTECK(0.2, 0.2, 0.4, 0.3);
  EXPECT_EQ(ZOOM_DYNAMISCH(0, 0.5, 0.5, 0.4, 0.5, 0.4), 1);
  PAN_DYNAMISCH(1.0, 0.9, 0.4);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 1);
  EXPECT_EQ(kshell::Z.rueckpuffer.pixel(), vorher);
}

TEST_F(Zoom, SizeChangeKeepsTheCentreOfTheCurrentStep) {
  ZOOM_DYNAMISCH(0, 0.8, 0.5, 0.3, 0.5, 0.3);
  const double h = ZOOMSTUFEN.fenster[2][3] - ZOOMSTUFEN.fenster[2][2];
  GKS_BILDSCHIRM.grafik[3] = 700;  // a lower window: the height is kept
  EXPECT_EQ(SET_WKVIEWPORT(1, 8), 0);
  const double* f = ZOOMSTUFEN.fenster[2];
  EXPECT_NEAR((f[0] + f[1]) / 2, 0.5, 1e-12);
  EXPECT_NEAR((f[2] + f[3]) / 2, 0.3, 1e-12);
  EXPECT_NEAR(f[3] - f[2], h, 1e-12);
  EXPECT_NEAR(f[1] - f[0], h / ZOOMSTUFEN.hoehe, 1e-12);
  EXPECT_NEAR(ZOOMSTUFEN.hoehe, 646.0 / 1135.0, 1e-12);
  erwarte_schirm(2);
}

}  // namespace
