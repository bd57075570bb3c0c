#include "graphics/strichtext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gkgeo.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "graphics/strichfont.h"
#include "platform/flaechen.h"

namespace {

using gkstest::kSchwarz;
using gkstest::pixel;

// The test font (folder tests/graphics/data/fonts): font -1 proportional
// with height unit 10, bottom line -3, top line 12; 'A' 5 units wide, 'B' 7,
// 'i' 2 (a stroke at x = 1 from 0 to 6); font -2 the same file at pitch 6.
class Strichtext : public ::testing::Test {
 protected:
  void SetUp() override { neu(); }
  static void neu() {
    gkgeo::einrichten();
    ASSERT_EQ(kgks::fonts_starten(0, gkgeo::daten("")), 0);
    auto& A = GKS_ATTRIBUTE;
    A.font = -1;
    A.zeichenhoehe = 0.1;
    A.expansion = 1;
    A.zeichenabstand = 0.1;
    A.textwinkel = 0;
    A.textpfad = 0;
    A.h_ausrichtung = kAlLinks;
    A.v_ausrichtung = kAlBasis;
  }
  void TearDown() override { gkstest::aufraeumen(); }
  struct Box {
    double sx, sy, kx, ky, ex[4], ey[4];
  };
  Box box(const std::string& t, double x = 1, double y = 2) {
    GKTXST(0, 1, 1.0);
    Box b{};
    GKTXEX(x, y, gint(t.size()), t, b.sx, b.sy, b.kx, b.ky, b.ex, b.ey);
    return b;
  }
};

TEST_F(Strichtext, HorizontalLayoutByAlignment) {
  struct Fall {
    gint h;
    double links, rechts, kx;
  };
  // "AB": widths 0.5 and 0.7, spacing 0.1: L = 1.3, heights of 0.1.
  for (const Fall f : {Fall{kAlLinks, 0, 0.13, 1.14}, Fall{kAlRechts, -0.13, 0, 0.86},
                       Fall{kAlMitte, -0.065, 0.065, 1}}) {
    GKS_ATTRIBUTE.h_ausrichtung = f.h;
    const Box b = box("AB");
    EXPECT_NEAR(b.ex[0], 1 + f.links, 1e-12) << f.h;
    EXPECT_NEAR(b.ex[1], 1 + f.rechts, 1e-12);
    EXPECT_NEAR(b.ey[0], 2 - 0.03, 1e-12);  // bottom line -0.3
    EXPECT_NEAR(b.ey[2], 2 + 0.12, 1e-12);  // top line 1.2
    EXPECT_NEAR(b.kx, f.kx, 1e-12);
    EXPECT_NEAR(b.ky, 2, 1e-12);
  }
}

TEST_F(Strichtext, VerticalPathAndVerticalAlignments) {
  GKS_ATTRIBUTE.textpfad = 2;
  GKS_ATTRIBUTE.h_ausrichtung = kAlNormal;
  const Box b = box("AB");
  // K = 2 (1.2 + 0.3) + 0.1 = 3.1; the first baseline at P, centred column.
  EXPECT_NEAR(b.sy, 2, 1e-12);
  EXPECT_NEAR(b.sx, 1 - 0.035, 1e-12);
  EXPECT_NEAR(b.ky, 2 + 0.32, 1e-12);
  EXPECT_NEAR(b.ey[0], 2 - 0.03, 1e-12);
  EXPECT_NEAR(b.ey[2], 2 + 0.28, 1e-12);
  EXPECT_EQ(GKS_STRICHTEXT.h_ausr, kAlMitte);  // normal resolved and kept
}

TEST_F(Strichtext, EmptyTextFixedPitchAndExpansionRepair) {
  GKS_ATTRIBUTE.zeichenabstand = 0;
  Box b = box("");
  EXPECT_NEAR(b.ex[1] - b.ex[0], 0, 1e-15);
  EXPECT_NEAR(b.kx, 1, 1e-15);
  GKS_ATTRIBUTE.font = -2;
  const double breit = box("AB").ex[1], schmal = box("ii").ex[1];
  EXPECT_NEAR(breit, 1 + 0.12, 1e-12);
  EXPECT_EQ(breit, schmal);
  GKS_ATTRIBUTE.expansion = 0.05;
  box("A");
  EXPECT_EQ(GKS_ATTRIBUTE.expansion, 1.0);
  EXPECT_EQ(GKS_STRICHTEXT.expansion, 1.0);
}

TEST_F(Strichtext, DrawnStrokesByPathAndUnderline) {
  // Height 0.2 NDC = 40 pixels at (0.1, 0.1) = pixel (20, 20).
  auto& A = GKS_ATTRIBUTE;
  A.zeichenhoehe = 0.2;
  A.zeichenabstand = 0;
  GKTXST(0, 1, 1.0);
  GKTXAU(0, 1, "i", 0.1, 0.1);
  EXPECT_NE(pixel(24, 30), kSchwarz);
  EXPECT_EQ(pixel(24, 46), kSchwarz);
  EXPECT_EQ(gkgeo::hell(0, 0, 200, 100), 25);
  // Path 1: the first character at the right end of the box.
  neu();
  A.zeichenhoehe = 0.2;
  A.zeichenabstand = 0;
  A.textpfad = 1;
  A.h_ausrichtung = kAlLinks;
  GKTXST(0, 1, 1.0);
  GKTXAU(0, 2, "iB", 0.1, 0.1);
  EXPECT_NE(pixel(52, 30), kSchwarz);
  EXPECT_EQ(pixel(24, 30), kSchwarz);
  EXPECT_NE(pixel(20, 30), kSchwarz);  // the B's stem at the left end
  // The underline lies on the bottom line, not on the baseline.
  neu();
  A.zeichenhoehe = 0.2;
  A.zeichenabstand = 0;
  A.unterstrichen = 1;
  GKTXST(0, 1, 1.0);
  GKTXAU(0, 1, "i", 0.1, 0.1);
  EXPECT_NE(pixel(22, 8), kSchwarz);
  EXPECT_EQ(pixel(22, 20), kSchwarz);
}

// The pen of stroke text is at most a tenth of the character height (a
// width unit is a thousandth of NDC): the plan's wide pens would close small
// letters into blots; narrower pens stay as given. Both sources, the
// current attributes and a stored text.
TEST_F(Strichtext, PenIsAtMostATenthOfTheCharacterHeight) {
  auto& A = GKS_ATTRIBUTE;
  struct Fall {
    double hoehe, breite, erwartet;
  };
  for (const Fall f : {Fall{0.1, 1.0, 1.0}, Fall{0.1, 10.0, 10.0}, Fall{0.1, 50.0, 10.0}, Fall{0.0015, 7.0, 0.15},
                       Fall{0.02, 0.0, 0.0}}) {
    A.zeichenhoehe = f.hoehe;
    GKTXST(0, 1, f.breite);
    EXPECT_NEAR(GKS_STRICHTEXT.linienbreite, f.erwartet, 1e-12) << f.hoehe << " " << f.breite;
    GCRSG(9);
    GTX(0.5, 0.5, "A");
    GCLSG();
    const gint kopf = GKS_SEGMENTTABELLE.erstes[kgks::segmentsatz(9)];
    GKTXST(kopf, 1, f.breite);
    EXPECT_NEAR(GKS_STRICHTEXT.linienbreite, f.erwartet, 1e-12) << "stored " << f.hoehe << " " << f.breite;
    GDSG(9);
  }
}

TEST_F(Strichtext, StoredTextRedrawsTheSamePicture) {
  auto& A = GKS_ATTRIBUTE;
  A.zeichenhoehe = 0.1;  // NDC, as the setter leaves it
  A.textwinkel = 0.3;
  GCRSG(7);
  GTX(5, 5, "AWB");
  GCLSG();
  const auto bild = kshell::Z.rueckpuffer.pixel();
  EXPECT_GT(gkgeo::hell(0, 0, 200, 100), 30);
  kshell::Z.rueckpuffer.fuellen({0, 0, kshell::Z.rueckpuffer.breite, kshell::Z.rueckpuffer.hoehe}, kSchwarz, false);
  GRSGWK(1);
  EXPECT_EQ(kshell::Z.rueckpuffer.pixel(), bild);
}

}  // namespace

namespace {

std::vector<std::vector<double>> g_linien;

TEST_F(Strichtext, SmallTextOnTheScreenIsItsBoxWithOneDiagonal) {
  g_linien.clear();
  kgks::KERN.gkltpl = [](const gint& n, const double* x, const double*, const gint&, const gint&,
                         const double&) {
    g_linien.emplace_back(x, x + n);
    return 0;
  };
  // Box height 1.5 x 0.001 NDC: below 1/200 of the window height 0.5.
  GKS_ATTRIBUTE.zeichenhoehe = 0.001;
  GKTXST(0, 1, 1.0);
  GKTXAU(0, 2, "AB", 0.1, 0.1);
  ASSERT_EQ(g_linien.size(), 1u);
  ASSERT_EQ(g_linien[0].size(), 6u);
  EXPECT_EQ(g_linien[0][4], g_linien[0][0]);
  EXPECT_EQ(g_linien[0][5], g_linien[0][2]);
  // The same text on a printer workstation is drawn in full: A's two
  // polygons and B's one.
  g_linien.clear();
  GKS_ARBEITSPLATZ.wk[1].typ = 22;
  GKTXAU(0, 2, "AB", 0.1, 0.1);
  GKS_ARBEITSPLATZ.wk[1].typ = 8;
  EXPECT_EQ(g_linien.size(), 3u);
}

}  // namespace

namespace {

// x-min and x-max of what a metafile page holds: the bounds of its header.
std::pair<int, int> emf_grenzen_x() {
  std::ifstream in(kshell::emf_dateiname(), std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(in)), {});
  if (d.size() < 24) return {0, 0};
  auto i32 = [&](std::size_t o) {
    return std::int32_t(std::uint32_t(std::uint8_t(d[o])) | std::uint32_t(std::uint8_t(d[o + 1])) << 8 |
                        std::uint32_t(std::uint8_t(d[o + 2])) << 16 | std::uint32_t(std::uint8_t(d[o + 3])) << 24);
  };
  return {i32(8), i32(16)};
}

// A text stored while the screen was current and replayed on a metafile
// page: right-aligned at the right end of the page's window, its strokes
// reach from the left end of its box to that edge, as on the screen; a
// window that ends inside the text cuts it there.
TEST_F(Strichtext, TextReplayedOnASecondWorkstationKeepsItsFullExtent) {
  kshell::zwischenablage_emf_haken = [](const std::vector<std::uint8_t>&) {};
  auto& A = GKS_ATTRIBUTE;
  A.zeichenhoehe = 0.05;
  A.zeichenabstand = 0;
  A.h_ausrichtung = kAlRechts;
  A.v_ausrichtung = kAlBasis;
  GCRSG(9);
  GTX(19, 1, "ABABABAB");  // NDC (0.95, 0.05)
  GCLSG();
  GKTXST(0, 1, 1.0);
  double sx, sy, kx, ky, ex[4], ey[4];
  GKTXEX(0.95, 0.05, 8, "ABABABAB", sx, sy, kx, ky, ex, ey);
  ASSERT_NEAR(ex[1], 0.95, 1e-12);
  ASSERT_GT(0.95 - ex[0], 0.2);  // wide: the cut of a short layout would show
  GKSEMF(1, (gkstest::ordner() / "seite.emf").string());
  GOPWK(2, 0, 23);
  const struct {
    double fenster_rechts, links, rechts;
  } faelle[] = {{0.95, ex[0], 0.95}, {0.8, ex[0], 0.8}};
  for (const auto& f : faelle) {
    GSWKWN(2, 0, f.fenster_rechts, 0, 0.5 * f.fenster_rechts);
    GSWKVP(2, 0, 0.19, 0, 0.095);
    GKPGBG(2);
    GCSGWK(2, 9);
    GKPGEN(2);
    const auto& w = GKS_ARBEITSPLATZ.wk[2];
    const auto [l, r] = emf_grenzen_x();
    const double dl = w.viewport[0] + (f.links - w.fenster[0]) * w.ndcdc[0];
    const double dr = w.viewport[0] + (f.rechts - w.fenster[0]) * w.ndcdc[0];
    // The pen's half width and the glyphs' side bearings: well below a
    // character (an eighth of the width).
    EXPECT_NEAR(l, dl, 0.03 * (dr - dl)) << f.fenster_rechts;
    EXPECT_NEAR(r, dr, 0.03 * (dr - dl)) << f.fenster_rechts;
  }
  GCLWK(2);
  kshell::zwischenablage_emf_haken = nullptr;
}

}  // namespace
