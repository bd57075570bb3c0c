// The screen drawing driver: rounding, rows from the bottom, end pixels, XOR,
// thick lines, filled boxes, clipping, palette and cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/platform/testhilfe.h"

using namespace testhilfe;
using kshell::Z;

// The cases bracket the step: 2.4999999 still gives 2, while 0.49999995 already gives 1. Negative
// values are cut toward zero, so -2.7 becomes -2 and not -3, and 1e300 is held at 1000000000,
// which still fits an int.
TEST(Rundung, IntegerPartPlusOneAboveFourNines) {
  struct Fall {
    double v;
    int r;
  } faelle[] = {{2.4999999, 2}, {2.50000001, 3}, {-2.7, -2}, {0.5, 1}, {2.0, 2},
                {-0.5, 0},      {0.49999995, 1}, {7.4999999, 7}, {1e300, 1000000000}};
  for (const Fall& f : faelle) EXPECT_EQ(kraster::R(f.v), f.r) << f.v;
}

TEST(Linie, HorizontalOnRowZeroIncludesBothEnds) {
  einrichten(40, 600);
  W_LINIE(10, 0, 20, 0, 1);
  for (int x = 0; x < 40; ++x) {
    const bool soll = x >= 10 && x <= 20;
    // y counts from the bottom and buffer rows from the top, so y 0 in a 600-row area is row 600 -
    // 1 - 0 = 599.
    EXPECT_EQ(Z.rueckpuffer.at(x, 599) == kRot, soll) << x;
    EXPECT_EQ(Z.fenster.at(x, 599) == kRot, soll) << x;
  }
  // The loop looked at a single row; the total of 11 (x 10 to 20) rules out red pixels anywhere
  // else.
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kRot).size(), 11u);
}

TEST(Linie, DiagonalGoesUpwardAndRounds) {
  einrichten(20, 20);
  // y runs upward: (2,2)-(5,5) ends on row 19-5 = 14.
  W_LINIE(1.5, 2.4999999, 5.2, 5.0, 2);
  auto p = pixel_von(Z.rueckpuffer, kGruen);
  std::vector<std::pair<int, int>> soll = {{5, 14}, {4, 15}, {3, 16}, {2, 17}};
  // Sorting both lists keeps the comparison independent of the order in which pixel_von scans the
  // buffer.
  std::sort(p.begin(), p.end());
  std::sort(soll.begin(), soll.end());
  EXPECT_EQ(p, soll);
}

TEST(Linie, DirectOffDrawsOnlyTheBackBufferUntilCopied) {
  einrichten(30, 30);
  W_S_DIREKT(0);
  W_LINIE(0, 0, 29, 29, 1);
  // The point lands on row 29 - 20 = 9, clear of the diagonal, which passes x 3 on row 26; the red
  // count therefore stays at 30.
  W_PUNKT(3, 20, 2);
  EXPECT_TRUE(pixel_von(Z.fenster, kRot).empty());
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kRot).size(), 30u);
  EXPECT_EQ(Z.rueckpuffer.at(3, 9), kGruen);
  W_BILD_KOPIEREN();
  EXPECT_EQ(Z.fenster.pixel(), Z.rueckpuffer.pixel());
}

TEST(XorLinie, LeavesOutTheEndPixelAndTwiceRestores) {
  einrichten(30, 30);
  W_RECHTECK_FUELLEN(0, 29, 0, 29, 3);
  W_LINIE(0, 15, 29, 15, 1);
  // A copy of the pixels is needed here, since the buffer itself changes below.
  const auto vorher = Z.rueckpuffer.pixel();
  W_XOR_LINIE(2, 2, 12, 7, 2);
  // The end pixel (12, row 22) is not touched.
  EXPECT_EQ(Z.rueckpuffer.at(12, 22), kBlau);
  // The start pixel (2, row 27) does change, so the line is open at its far end alone.
  EXPECT_NE(Z.rueckpuffer.at(2, 27), kBlau);
  EXPECT_NE(Z.rueckpuffer.pixel(), vorher);
  // XOR with the same value is its own inverse, so an identical second call must bring back every
  // pixel in buffer and window.
  W_XOR_LINIE(2, 2, 12, 7, 2);
  EXPECT_EQ(Z.rueckpuffer.pixel(), vorher);
  EXPECT_EQ(Z.fenster.pixel(), vorher);
}

TEST(DickeLinie, WidthOnlyWithSimulationAndAboveOnePixel) {
  struct Fall {
    int sim;
    double breite;
    std::size_t pixel;
  } faelle[] = {{0, 5, 11}, {1, 1.4, 11}, {1, 0.4, 11}, {1, 3, 13 * 3 - 4 + 4}};
  for (const Fall& f : faelle) {
    einrichten(40, 40);
    // This has to follow einrichten, which switches the simulation off again in each round.
    W_S_LINIENBREITE(f.sim);
    W_DICKE_LINIE(10, 20, 20, 20, 1, f.breite);
    auto p = pixel_von(Z.rueckpuffer, kRot);
    if (f.sim > 0 && kraster::R(f.breite) > 1) {
      // Three rows wide with round ends one pixel beyond each end.
      for (int y = 18; y <= 22; ++y)
        for (int x = 8; x <= 22; ++x) {
          // y 20 is row 39 - 20 = 19, so width 3 covers rows 18 to 20. Pixels outside the band are
          // passed over here, because the exact shape of the round ends is left open; the single
          // checks below pin their tips.
          const bool in_band = std::abs(y - 19) <= 1 && x >= 10 && x <= 20;
          if (in_band) {
            EXPECT_EQ(Z.rueckpuffer.at(x, y), kRot) << x << "," << y;
          }
        }
      EXPECT_EQ(Z.rueckpuffer.at(9, 19), kRot);
      EXPECT_EQ(Z.rueckpuffer.at(21, 19), kRot);
      EXPECT_EQ(Z.rueckpuffer.at(15, 17), kSchwarz);
      EXPECT_EQ(Z.rueckpuffer.at(15, 21), kSchwarz);
      EXPECT_EQ(Z.fenster.pixel(), Z.rueckpuffer.pixel());  // same width in window and buffer
    } else {
      // Widths 1.4 and 0.4 round to 1 and 0, and width 5 has the simulation off: all three give
      // the thin line of 11 pixels, x 10 to 20.
      EXPECT_EQ(p.size(), f.pixel) << f.sim << " " << f.breite;
    }
  }
}

TEST(DickeLinie, PaletteWidthDrawsWideLines) {
  einrichten(40, 40);
  // The width comes from the palette entry and applies although einrichten left the simulation
  // off.
  W_S_FARBE(5, 255, 0, 0, 2);
  W_LINIE(10, 20, 20, 20, 5);
  // Width 2: two rows.
  EXPECT_EQ(Z.rueckpuffer.at(15, 19), kRot);
  // With an even width the extra row lies above the line's own row 19, not below it.
  EXPECT_EQ(Z.rueckpuffer.at(15, 18), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(15, 20), kSchwarz);
  EXPECT_EQ(Z.rueckpuffer.at(15, 17), kSchwarz);
}

TEST(RechteckFuellen, BoundsIncludedAndCopiedToWindowWhenDirect) {
  einrichten(20, 20);
  // The bounds come as x from, x to, y from, y to, unlike the point pairs of W_LINIE; y 6 is row
  // 19 - 6 = 13.
  W_RECHTECK_FUELLEN(4, 4, 6, 6, 1);  // one pixel
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kRot), (std::vector<std::pair<int, int>>{{4, 13}}));
  EXPECT_EQ(Z.fenster.at(4, 13), kRot);
  W_RECHTECK_FUELLEN(2, 5, 1, 3, 2);
  auto p = pixel_von(Z.rueckpuffer, kGruen);
  // x 2 to 5 and y 1 to 3, both ends included: 4 columns by 3 rows.
  EXPECT_EQ(p.size(), 4u * 3u);
  EXPECT_EQ(Z.rueckpuffer.at(2, 16), kGruen);
  EXPECT_EQ(Z.rueckpuffer.at(5, 18), kGruen);
  // y high below y low: nothing.
  W_RECHTECK_FUELLEN(0, 19, 10, 9, 3);
  EXPECT_TRUE(pixel_von(Z.rueckpuffer, kBlau).empty());
  W_S_DIREKT(0);
  W_RECHTECK_FUELLEN(10, 12, 10, 12, 3);
  EXPECT_TRUE(pixel_von(Z.fenster, kBlau).empty());
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kBlau).size(), 9u);
}

TEST(Clip, ScreenClipIncludesTheRowsAndColumnsOfItsBounds) {
  einrichten(30, 30);
  const double r[4] = {5, 10, 5, 10};
  W_CLIP(0, r);
  W_RECHTECK_FUELLEN(0, 29, 0, 29, 1);
  auto p = pixel_von(Z.rueckpuffer, kRot);
  // Bounds 5 to 10 are inclusive, which leaves 6 x 6 pixels of the full-area fill.
  EXPECT_EQ(p.size(), 36u);
  EXPECT_EQ(Z.rueckpuffer.at(5, 19), kRot);   // x 5, y 10
  EXPECT_EQ(Z.rueckpuffer.at(10, 24), kRot);  // x 10, y 5
  EXPECT_EQ(Z.rueckpuffer.at(11, 24), kSchwarz);
  // The clip stays in force for later calls: of 30 columns the line keeps x 5 to 10.
  W_LINIE(0, 7, 29, 7, 2);
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kGruen).size(), 6u);
}

TEST(Clip, DirectOffLeavesTheWindowClipAlone) {
  einrichten(30, 30);
  W_S_DIREKT(0);
  const double r[4] = {5, 10, 5, 10};
  W_CLIP(0, r);
  // Switching direct drawing back on does not hand the earlier clip to the window, so the same
  // line shows 30 pixels there and 6 in the buffer.
  W_S_DIREKT(1);
  W_LINIE(0, 7, 29, 7, 2);
  EXPECT_EQ(pixel_von(Z.fenster, kGruen).size(), 30u);
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kGruen).size(), 6u);
}

TEST(Palette, EntriesOutsideTheRangeChangeNothing) {
  einrichten(10, 10);
  const W_PALETTE_t vorher = W_PALETTE;
  W_S_FARBE(1000, 1, 2, 3, 4);
  W_S_FARBE(-1, 1, 2, 3, 4);
  // Comparing the whole structure also catches a write that strays into a neighbouring entry.
  EXPECT_EQ(std::memcmp(&vorher, &W_PALETTE, sizeof vorher), 0);
  W_S_FARBE(7, 0x1ff, 0x280, 0x3ff, 3);  // low bytes only
  EXPECT_EQ(W_PALETTE.farbe(7), kraster::rgb(0xff, 0x80, 0xff));
  // Setting this entry must also renew the copy of the colour held in Z; the panel entry below
  // does the same for its own.
  W_S_FARBE(kPaletteHintergrund, 10, 20, 30, 1);
  EXPECT_EQ(Z.hintergrund, kraster::rgb(10, 20, 30));
  W_S_FARBE(kPalettePanel1, 40, 50, 60, 1);
  EXPECT_EQ(Z.panel_hintergrund, kraster::rgb(40, 50, 60));
  // Drawing with an invalid entry draws nothing.
  W_LINIE(0, 0, 9, 9, 1000);
  W_PUNKT(1, 1, -3);
  // Either background colour is accepted; together they must account for all 10 x 10 pixels, so no
  // line or point was drawn.
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kraster::rgb(10, 20, 30)).size() +
                pixel_von(Z.rueckpuffer, kSchwarz).size(),
            100u);
}

namespace {
// The hooks in the tests below capture nothing and pass their values through these variables.
int cursor_x = -1, cursor_y = -1;
int farbe_antwort = 1;
}  // namespace

TEST(Cursor, MovesOnlyWhileDirectAndTruncates) {
  einrichten(50, 50);
  // Set after einrichten, which resets all hooks.
  kshell::HAKEN.cursor = [](int x, int y) {
    cursor_x = x;
    cursor_y = y;
  };
  cursor_x = cursor_y = -1;
  W_S_DIREKT(0);
  W_S_CURSOR(10.9, 10.9);
  // The -1 set beforehand shows that the hook was not called at all.
  EXPECT_EQ(cursor_x, -1);
  W_S_DIREKT(1);
  W_S_CURSOR(10.9, 10.9);
  // 10.9 is cut to 10, where R would give 11; the row is then 49 - 10 = 39.
  EXPECT_EQ(cursor_x, 10);
  EXPECT_EQ(cursor_y, 39);
}

TEST(FarbeWaehlen, ChosenColourRenewsTheEntryCancelKeepsIt) {
  einrichten(10, 10);
  kshell::HAKEN.farbdialog = [](int& r, int& g, int& b) {
    // Any answer but 0 stands for cancel and leaves the colour untouched, so the caller's 9 must
    // survive.
    if (farbe_antwort != 0) return 1;
    r = 1;
    g = 2;
    b = 3;
    return 0;
  };
  int r = 9, g = 9, b = 9, status = -1;
  farbe_antwort = 1;
  W_FARBE_WAEHLEN(4, r, g, b, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(r, 9);
  farbe_antwort = 0;
  W_FARBE_WAEHLEN(kPaletteHintergrund, r, g, b, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(W_PALETTE.farbe(kPaletteHintergrund), kraster::rgb(1, 2, 3));
  EXPECT_EQ(Z.hintergrund, kraster::rgb(1, 2, 3));
  // Without a window there is no chooser: cancelled.
  kshell::HAKEN.farbdialog = nullptr;
  W_FARBE_WAEHLEN(4, r, g, b, status);
  // The previous call left status at 0, so a 1 here was written by this call.
  EXPECT_EQ(status, 1);
}

TEST(Geraet, MetricsOfTheDrawingArea) {
  einrichten(10, 10);
  // Replaces the 10 x 10 area with one that has margins: 26 becomes the left edge, and 58 is taken
  // off the top row number, 479 - 58 = 421.
  kshell::flaeche_einrichten(640, 480, 26, 58);
  Z.geraet.zeichen_breite = 8;
  Z.geraet.zeichen_hoehe = 16;
  int l, r, n1, h, cb, ch, n2, sb, sh;
  double px, py;
  W_Q_GERAET(l, r, n1, h, cb, ch, n2, px, py, sb, sh);
  EXPECT_EQ(l, 26);
  EXPECT_EQ(r, 639);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(h, 479 - 58);
  EXPECT_EQ(cb, 8);
  EXPECT_EQ(ch, 16);
  EXPECT_EQ(n2, 0);
  EXPECT_GT(px, 0);
  W_S_VIEWPORT(0, 0, 10, 109, 600, 600);
  // Rows 10 to 109 count inclusively: 109 - 10 + 1 = 100.
  EXPECT_EQ(Z.geraet_hoehe, 100);
}
