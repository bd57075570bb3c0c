// A scene of styled lines, markers, stroke text, a hatched area, a circle,
// an arc, an ellipse and curves drawn through the primitives into one
// segment: compared with a small golden picture (one character a pixel), and
// redrawn from the display list into the same picture.
//
// To write the golden picture afresh: KALMO_GOLDEN_NEU=1 test_graphics
// --gtest_filter='Szene*', then check the new file by eye before keeping it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/fixtext.h"
#include "gkgeo.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "graphics/strichfont.h"

namespace {

char zeichen(std::uint32_t p) {
  switch (p) {
    case gkstest::kSchwarz: return '.';
    case gkstest::kRot: return 'R';
    case gkstest::kGruen: return 'G';
    case gkstest::kBlau: return 'B';
    case gkstest::kWeiss: return 'W';
    default: return '?';
  }
}

// The back buffer, top row first.
std::string bild() {
  std::string s;
  for (int y = gkstest::kHoehe - 1; y >= 0; --y) {
    for (int x = 0; x < gkstest::kBreite; ++x) s += zeichen(gkstest::pixel(x, y));
    s += '\n';
  }
  return s;
}

void szene() {
  auto& A = GKS_ATTRIBUTE;
  A.lt_skala = 20;
  A.schraffurskala = 20;
  GCRSG(11);
  // Lines of types 1, 2 and 4 (world y 1, 2, 3).
  for (gint t : {1, 2, 4}) {
    GSLN(t);
    GSPLCI(1);
    const double x[2] = {1, 19}, y[2] = {double(t == 4 ? 3 : t), double(t == 4 ? 3 : t)};
    GPL(2, x, y);
  }
  // Markers: plus, circle, star.
  A.markergroesse = 0.025 * GKS_ARBEITSPLATZ.wk[1].marker_faktor;
  GSPMCI(2);
  for (gint m : {2, 4, 9}) {
    GSMK(m);
    const double x[1] = {double(m == 2 ? 2 : m == 4 ? 4.5 : 7)}, y[1] = {5};
    GPM(1, x, y);
  }
  // Stroke text with umlaut and sharp s, 10 pixels high.
  GSTXFP(-1, 0, 0, 0, 0);
  GSTXCI(3);
  GSCHH(1.0);
  GSTXAL(kAlLinks, kAlBasis);
  GTX(9, 4.5, kbase::L1("Maß Ä"));
  // A hatched area (pattern 13, 45 degrees) in green.
  GSFAIS(3);
  GSFASI(13);
  GSFACI(2);
  const double fx[5] = {13, 19, 19, 13, 13}, fy[5] = {6.5, 6.5, 9.5, 9.5, 6.5};
  GFA(5, fx, fy);
  // Circle and arc in blue, an ellipse in red.
  GSLN(1);
  GSPLCI(3);
  const double kx[2] = {2.5, 4}, ky[2] = {8, 8};
  GKCIRC(2, kx, ky, 1, 0);
  const double bx[3] = {6, 7.5, 6}, by[3] = {8, 8, 9.5};
  GKCIRC(3, bx, by, 2, 0);
  GSPLCI(1);
  const double par[3] = {0, 0, 0.3};
  GKELLI(1, 10, 8, 1.8, 0.9, par);
  // Bezier, cubic and spline curves in green.
  GSPLCI(2);
  const double cx[4] = {1, 2, 3, 4}, cy[4] = {6, 7.5, 6.2, 7};
  GBEZIER(4, cx, cy, 0, 30);
  const double ux[4] = {5, 6, 7, 8}, uy[4] = {6, 7, 6.2, 7};
  GCUBICC(4, ux, uy, 0, 30);
  const double sx[3] = {9.5, 10.5, 11.5}, sy[3] = {5.5, 7, 6};
  GSPLINE(3, sx, sy, 0, 30);
  GCLSG();
}

class Szene : public ::testing::Test {
 protected:
  void SetUp() override {
    gkgeo::einrichten();
    ASSERT_EQ(kgks::fonts_starten(0, gkgeo::installation("")), 0);
  }
  void TearDown() override { gkstest::aufraeumen(); }
};

TEST_F(Szene, MatchesTheGoldenPictureAndRedrawsFromTheDisplayList) {
  szene();
  const std::string gezeichnet = bild();
  const std::string datei = gkgeo::daten("szene_gold.txt");
  if (std::getenv("KALMO_GOLDEN_NEU")) std::ofstream(datei) << gezeichnet;
  std::ifstream f(datei);
  std::stringstream gold;
  gold << f.rdbuf();
  EXPECT_EQ(gezeichnet, gold.str());
  EXPECT_TRUE(gkstest::fehlerzeilen().empty());
  // The same picture from the display list alone.
  kshell::Z.rueckpuffer.fuellen({0, 0, kshell::Z.rueckpuffer.breite, kshell::Z.rueckpuffer.hoehe}, gkstest::kSchwarz, false);
  GRSGWK(1);
  EXPECT_EQ(bild(), gezeichnet);
}

}  // namespace
