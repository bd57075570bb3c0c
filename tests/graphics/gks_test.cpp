/*
 * Exercises the kernel's state handling: opening, world-to-NDC-to-device conversion, argument
 * checks, clipping, workstation inquiries and clearing. Each test starts with the kernel open,
 * workstation 1 active and transformation 1 selected, calls kernel routines, then checks output
 * arguments, the global GKS blocks, the error file or the back buffer. Because the routines pass
 * their results on through those global blocks, the order of calls inside a test matters.
 */
#include "graphics/gks.h"

#include <gtest/gtest.h>

#include "gkstest.h"

namespace {

using gkstest::fehlerzeilen;

// The GKS blocks are global, so the set-up rebuilds them before each test; the tear-down removes
// just the temporary folder.
class Gks : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
};

TEST_F(Gks, OpenSetsTheDefaultsAndTransformationZeroIsTheIdentity) {
  // This is a second open on top of the fixture's. The values below therefore show a real reset:
  // the current workstation drops from 1 to 0, the screen width goes from 200 back to 639 and
  // window 1 loses its x maximum of 20.
  GOPKS(0, "fonts\\");
  double xn, yn;
  GKWCND(0.3, 0.7, xn, yn, 0);
  EXPECT_DOUBLE_EQ(xn, 0.3);
  EXPECT_DOUBLE_EQ(yn, 0.7);
  EXPECT_EQ(GKS_ARBEITSPLATZ.aktuell, 0);
  EXPECT_EQ(GKS_ARBEITSPLATZ.schirm_b, 639);
  EXPECT_EQ(GKS_ARBEITSPLATZ.schirm_h, 479);
  EXPECT_EQ(kgks::fontordner(), "fonts\\");
  EXPECT_EQ(GKS_BILDSCHIRM.farben[8], 311);
  EXPECT_EQ(GKS_BILDSCHIRM.farben[9], 310);
  EXPECT_EQ(GKS_ATTRIBUTE.zeichenhoehe, 0.03);
  EXPECT_EQ(GKS_TRANSFORMATION.fenster[1][1], 0.0);
}

TEST_F(Gks, ScreenOpenFillsTheWorkstationAndConvertsBothWays) {
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[1];
  EXPECT_EQ(a.art, 8);
  EXPECT_EQ(a.typ, 8);
  EXPECT_EQ(a.geraet[1], 200.0);
  EXPECT_EQ(a.geraet[3], 100.0);
  EXPECT_EQ(a.lt_faktor, 0.01);
  EXPECT_EQ(GKS_ARBEITSPLATZ.aktuell, 1);
  EXPECT_EQ(GKS_ARBEITSPLATZ.schirm_b, 200);
  double xd, yd, x, y;
  // World 5 of 20 is NDC 0.25, times 200 gives pixel 50; world 2.5 is NDC 0.125 and pixel 25. The
  // inverse must return the starting point.
  GKWCDC(5.0, 2.5, xd, yd, 1, 1);
  EXPECT_DOUBLE_EQ(xd, 50.0);
  EXPECT_DOUBLE_EQ(yd, 25.0);
  GKDCWC(xd, yd, x, y, 1, 1);
  EXPECT_DOUBLE_EQ(x, 5.0);
  EXPECT_DOUBLE_EQ(y, 2.5);
  double l;
  // Lengths scale without an offset: 2 / 20 = 0.1 NDC, then 0.1 * 200 = 20 pixels. Ten pixels back
  // are 0.05 NDC, or 1 world unit.
  GKLWCN(0, 2.0, l, 1);
  EXPECT_DOUBLE_EQ(l, 0.1);
  GKLNDC(1, 0.1, l, 1);
  EXPECT_DOUBLE_EQ(l, 20.0);
  // Metres on the screen to world: 10 pixels of 0.000264583 m.
  GKLDCW(0, 10 * kshell::Z.geraet.pixel_x_m, l, 1);
  EXPECT_NEAR(l, 1.0, 1e-12);
}

TEST_F(Gks, ScreenOpenWritesTheDeviceInformationLines) {
  GOPWK(1, 0, 8);
  auto z = fehlerzeilen();
  ASSERT_EQ(z.size(), 5u);
  EXPECT_EQ(z[0].substr(0, 32), "Screen resolution in pixel   x/y");
  // The file reports pixel counts, 201 by 101, whereas the device limits checked above are the
  // highest pixel indices, 200 and 100.
  EXPECT_EQ(z[2], "Winkalmo resolution in pixel x/y  " + kdialog::feld_f(201, 19, 8) +
                      kdialog::feld_f(101, 19, 8));
  EXPECT_EQ(z[3].substr(0, 42), "Winkalmo rectangle minx,miny,maxx,maxy(px)");
  EXPECT_EQ(kdialog::fehleranzahl(), 0);  // information only
}

TEST_F(Gks, WrongTransformationNumbersAndEmptyWindowsAreReported) {
  const double vorher_sx = GKS_TRANSFORMATION.sx[1];
  GSWN(1, 3, 3, 0, 1);  // no x extent
  GSWN(0, 0, 1, 0, 1);
  GSVP(13, 0, 1, 0, 1);
  GSELNT(13);
  GSELNT(0);  // accepted
  EXPECT_EQ(GKS_TRANSFORMATION.aktuell, 0);
  EXPECT_EQ(GKS_TRANSFORMATION.sx[1], vorher_sx);
  GSWN(1, 0, 40, 5, 5);  // no y extent: the x scale is already replaced
  EXPECT_DOUBLE_EQ(GKS_TRANSFORMATION.sx[1], 1.0 / 40);
  EXPECT_EQ(GKS_TRANSFORMATION.fenster[1][1], 20.0);  // the window stays
  // Messages are compared in call order. The total of nine counts lines, not calls: a refused GSWN
  // or GSVP writes two lines, a refused GSELNT one.
  const std::vector<std::string> erwartet = {
      "gswn: dx_wn = 0", "gswn tnr             1", "gswn: tnr wrong             0",
      "gswn tnr             0", "gsvp: tnr wrong            13", "gsvp tnr            13",
      "gselnt: tnr wrong            13", "gswn: dy_wn = 0", "gswn tnr             1"};
  EXPECT_EQ(fehlerzeilen(), erwartet);
  EXPECT_EQ(kdialog::fehleranzahl(), 9);
}

TEST_F(Gks, WorkstationWindowAndViewportEdgeCases) {
  const double sx = GKS_ARBEITSPLATZ.wk[1].ndcdc[0];
  GSWKWN(1, 0.2, 0.2 + 5e-7, 0, 0.5);  // tiny but not zero: silently ignored
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[1].ndcdc[0], sx);
  EXPECT_TRUE(fehlerzeilen().empty());
  GSWKWN(1, 0.2, 0.2, 0, 0.5);
  GSWKWN(0, 0, 1, 0, 1);
  GSWKVP(10, 0, 1, 0, 1);
  GCLWK(-1);
  GACWK(10);
  GDAWK(0);
  GCLRWK(12, 0);
  // Builds an expected line from the text, two blanks and the number in a field 12 wide, so the
  // column positions are checked too.
  auto iz = [](const char* t, std::int64_t v) { return std::string(t) + "  " + kdialog::feld_i(v, 12); };
  const std::vector<std::string> erwartet = {
      "gswkwn: dx_wkwn=0",        iz("gswkwn id", 1),           iz("gswkwn: wkid wrong", 0),
      iz("gswkwn id", 0),         iz("gwkvp: wkid wrong", 10),  iz("gswkvp id", 10),
      iz("gclwk: wkid wrong", -1), iz("gacwk: wkid wrong", 10), iz("gdawk: wkid wrong", 0),
      iz("gclrwk: wkid wrong", 12)};
  EXPECT_EQ(fehlerzeilen(), erwartet);
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[1].ndcdc[0], sx);
}

TEST_F(Gks, ViewportOfAnotherTransformationReplacesTheClipUntilReselected) {
  GSVP(2, 0.5, 1, 0, 0.25);
  // Points into the live workstation block, so the later reads see what GSELNT has changed without
  // fetching it again.
  const double* c = GKS_ARBEITSPLATZ.wk[1].clip;
  EXPECT_EQ(c[0], 0.5);
  EXPECT_EQ(c[3], 0.25);
  GSELNT(1);
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[3], 0.5);
}

// With the clipping indicator off, output clips at the workstation window
// alone (a plot keeps what lies beyond the sheet's viewport); on again, at
// the viewport too.
TEST_F(Gks, ClippingIndicatorOffClipsAtTheWorkstationWindowOnly) {
  GSVP(1, 0.2, 0.6, 0.1, 0.4);
  const double* c = GKS_ARBEITSPLATZ.wk[1].clip;
  const double mit[4] = {0.2, 0.6, 0.1, 0.4}, ohne[4] = {0, 1, 0, 0.5};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c[k], mit[k]) << k;
  GSCLIP(0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c[k], ohne[k]) << k;
  // The clip follows a new workstation window even while the indicator is off. Switched on again,
  // the result is the viewport unchanged, because 0.2..0.6 by 0.1..0.4 lies wholly inside 0..0.8
  // by 0..0.45.
  GSWKWN(1, 0, 0.8, 0, 0.45);
  EXPECT_EQ(c[1], 0.8);
  EXPECT_EQ(c[0], 0.0);
  GSCLIP(1);
  const double wieder[4] = {0.2, 0.6, 0.1, 0.4};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c[k], wieder[k]) << k;
}

TEST_F(Gks, OpeningTypesOneThreeAndTwo) {
  GOPWK(5, 0, 1);
  GOPWK(6, 0, 3);
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[5].art, 0);
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[6].art, 0);
  EXPECT_EQ(GKS_ARBEITSPLATZ.akt_typ, 0);
  EXPECT_TRUE(fehlerzeilen().empty());
  // The segment has to exist before the type 2 open, otherwise the zero expected afterwards would
  // prove nothing.
  GCRSG(7);
  GCLSG();
  EXPECT_NE(kgks::segmentsatz(7), 0);
  GOPWK(4, 0, 2);
  EXPECT_EQ(kgks::segmentsatz(7), 0);  // all segments cleared
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[4].art, 99);
  EXPECT_EQ(GKS_ARBEITSPLATZ.aktuell, 1);
}

TEST_F(Gks, WorkstationSizeIsTheFirstOfItsTypeRoundedHalfAway) {
  gint f, e, bp, hp;
  double bm, hm;
  // No workstation has type 22, so the sizes come back as zero.
  GQWKSZ(22, f, e, bm, hm, bp, hp);
  EXPECT_EQ(bp, 0);
  EXPECT_EQ(bm, 0.0);
  // Workstation 7 becomes a second one of type 8 with a conspicuous width; a result of 999 would
  // mean the search did not stop at workstation 1. The width 10.5 tells the rounding rules apart:
  // half away from zero gives 11, half to even would give 10.
  GKS_ARBEITSPLATZ.wk[7].typ = 8;
  GKS_ARBEITSPLATZ.wk[7].geraet[1] = 999;
  GKS_ARBEITSPLATZ.wk[1].geraet[1] = 10.5;
  GKS_ARBEITSPLATZ.wk[1].geraet[3] = 10.4;
  GQWKSZ(8, f, e, bm, hm, bp, hp);
  EXPECT_EQ(bp, 11);
  EXPECT_EQ(hp, 10);
}

TEST_F(Gks, MetafileBaseNameAndDeviceFactor) {
  // The extension and trailing blanks are dropped and the fixed-length field is padded with
  // blanks. A name that is nothing but an extension is kept whole, as the second call shows.
  GKSEMF(3, "C:\\plaene\\haus.emf   ");
  EXPECT_EQ(std::string(GKS_ARBEITSPLATZ.emf_basis, 15), "C:\\plaene\\haus ");
  GKSEMF(1, ".emf");
  EXPECT_EQ(std::string(GKS_ARBEITSPLATZ.emf_basis, 5), ".emf ");
  // The factor is limited to 0..10, so 20 becomes 10 and -1 becomes 0.
  GKSFAK(20);
  EXPECT_EQ(GKS_ARBEITSPLATZ.geraetefaktor, 10.0);
  GKSFAK(-1);
  EXPECT_EQ(GKS_ARBEITSPLATZ.geraetefaktor, 0.0);
}

TEST_F(Gks, ClearFillsTheViewportInTheClearColour) {
  W_RECHTECK_FUELLEN(0, 200, 0, 100, 1);
  // Stops the test if the fill drew nothing, since the count of zero below would then pass without
  // any clearing.
  ASSERT_EQ(gkstest::pixel(0, 0), gkstest::kRot);
  GCLRWK(1, 0);
  EXPECT_EQ(gkstest::anzahl(gkstest::kRot), 0);
}

TEST_F(Gks, InquiriesOfTransformationsAndClipping) {
  // The start values differ from the expected results, so an output argument left unwritten is
  // noticed.
  gint t = 5, f = 9, n = 0, anzahl = 0;
  double fe[4], vp[4];
  GQNT(t, f, fe, vp);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(t, 1);  // replaced by the current transformation
  EXPECT_EQ(fe[1], 20.0);
  EXPECT_EQ(vp[3], 0.5);
  t = 13;
  f = 0;
  GQNT(t, f, fe, vp);
  EXPECT_EQ(f, 1);
  GSVP(2, 0, 1, 0, 1);
  GSWN(2, 0, 1e6, 0, 1e6);  // x scale 1e-6: not counted
  GQENTN(3, f, anzahl, n);
  EXPECT_EQ(anzahl, 1);
  EXPECT_EQ(n, 3);
  // Setting the viewport and window of transformation 2 has not selected it; 1 is still current.
  GQCNTN(f, t);
  EXPECT_EQ(t, 1);
  gint an = 0;
  GSCLIP(0);
  GQCLIP(f, an, fe);
  EXPECT_EQ(an, 0);
  // The rectangle is the window in world units, y maximum 10 rather than the viewport's 0.5, and
  // is returned even with clipping off.
  EXPECT_EQ(fe[3], 10.0);
  // A nonzero indicator other than 1 also switches clipping on and is reported back as 1.
  GSCLIP(5);
  GQCLIP(f, an, fe);
  EXPECT_EQ(an, 1);
  EXPECT_EQ(GKNULL(), 0);
}

}  // namespace
