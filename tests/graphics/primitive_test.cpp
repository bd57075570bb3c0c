#include "graphics/primitive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gkstest.h"
#include "graphics/picking.h"
#include "platform/ausgabe.h"

namespace {

using gkstest::fehlerzeilen;
using gkstest::kRot;
using gkstest::kSchwarz;
using gkstest::pixel;

auto& EL = GKS_ELEMENTSPEICHER;
auto& SG = GKS_SEGMENTTABELLE;

std::string iz(const char* t, std::int64_t v) { return std::string(t) + "  " + kdialog::feld_i(v, 12); }

class Primitive : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
  static std::vector<std::int32_t> saetze(gint name) {
    std::vector<std::int32_t> v;
    const std::int32_t r = kgks::segmentsatz(name);
    std::int32_t e = SG.erstes[r];
    for (int k = 0; k < SG.anzahl[r]; ++k, e = EL.next[e]) v.push_back(e);
    return v;
  }
};

TEST_F(Primitive, PolylineRecordsAndPointLimits) {
  GCRSG(1);
  GSLN(3);
  GSLWSC(2.0);
  const double x[3] = {0, 10, 20}, y[3] = {0, 5, 10};
  GPL(2, x, y);
  GPL(3, x, y);
  std::vector<double> viele(4000, 1.0);
  GPL(1, x, y);
  GPL(4000, viele.data(), viele.data());
  GPL(3999, viele.data(), viele.data());
  GCLSG();
  auto s = saetze(1);
  ASSERT_EQ(s.size(), 1u + 2u + 1u + 1000u);  // 3999 points: head and 999.25 records
  EXPECT_EQ(EL.opcode[s[0]], 2);
  EXPECT_EQ(EL.i(s[0], 5), 2);
  EXPECT_EQ(EL.i(s[0], 6), 3);
  EXPECT_DOUBLE_EQ(EL.r(s[0], 7), 0.1);  // width in NDC
  EXPECT_EQ(EL.i(s[0], 8), 1);
  EXPECT_DOUBLE_EQ(EL.r(s[0], 3), 0.5);
  EXPECT_EQ(EL.opcode[s[2]], -2);
  EXPECT_DOUBLE_EQ(EL.r(s[2], 1), 1.0);  // point 3 alone
  EXPECT_DOUBLE_EQ(EL.r(s[2], 2), 0.5);
  EXPECT_EQ(fehlerzeilen(), (std::vector<std::string>{iz("gpl: too many points, max.", 4000),
                                                      iz("gpl: too many points, max.", 4000)}));
}

TEST_F(Primitive, FillAreaRecordsAndLimits) {
  GCRSG(1);
  const double x[4] = {0, 10, 10, 0}, y[4] = {0, 0, 10, 0};
  GFA(4, x, y);
  std::vector<double> viele(4001, 1.0);
  GFA(4001, viele.data(), viele.data());
  GFA(3, x, y);
  GCLSG();
  auto s = saetze(1);
  ASSERT_EQ(s.size(), 3u);  // head, attributes, one point record
  EXPECT_EQ(EL.i(s[0], 1), 3);
  EXPECT_EQ(EL.i(s[0], 2), 0);
  EXPECT_EQ(EL.opcode[s[2]], -9);
  EXPECT_DOUBLE_EQ(EL.r(s[2], 5), 0.5);
  EXPECT_EQ(fehlerzeilen(), (std::vector<std::string>{iz("gfa:n_punkte > max_punkte", 4000),
                                                      iz("gfa:n_punkte > max_punkte", 2)}));
}

TEST_F(Primitive, StyleSixWithoutPatternBecomesTwoOnlyInsideASegment) {
  static gint stil = 0;
  kgks::KERN.gkhatc = [](const gint&, double*, double*, const gint&, const gint& s, const gint&,
                         const double&) { stil = s; };
  const double x[4] = {0, 10, 10, 0}, y[4] = {0, 0, 10, 0};
  GSFAIS(6);
  GFA(4, x, y);
  EXPECT_EQ(stil, 6);
  GCRSG(1);
  GFA(4, x, y);
  GCLSG();
  EXPECT_EQ(stil, 2);
  EXPECT_EQ(GKS_ATTRIBUTE.fuellstil, 2);
  EXPECT_EQ(EL.i(saetze(1)[0], 6), 2);
}

TEST_F(Primitive, CurveLimitsAndRecords) {
  std::vector<double> v(3999);
  for (std::size_t k = 0; k < v.size(); ++k) v[k] = 0.001 * double(k);
  GCRSG(1);
  GSPLINE(2, v.data(), v.data(), 0, 10);
  GBEZIER(3999, v.data(), v.data(), 1, 50);
  GCUBICC(4000, v.data(), v.data(), 0, 10);
  GCLSG();
  auto s = saetze(1);
  ASSERT_EQ(s.size(), 1u + 1000u);
  EXPECT_EQ(EL.i(s[0], 1), 3999);
  EXPECT_EQ(EL.i(s[0], 2), 1000);
  EXPECT_EQ(EL.i(s[0], 3), 1);
  EXPECT_EQ(EL.i(s[0], 4), 1);
  EXPECT_EQ(EL.i(s[0], 5), 50);
  EXPECT_EQ(fehlerzeilen(), (std::vector<std::string>{iz("gcubicc:npunkte<150", 2),
                                                      iz("gcubicc:npunkte<150", 4000)}));
}

TEST_F(Primitive, TextRecordsWithABlankString) {
  GCRSG(1);
  GSTXAL(2, 3);
  GSCHH(2.0);
  GTX(5, 5, "    ");
  GCLSG();
  auto s = saetze(1);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(EL.opcode[s[0]], 10);
  EXPECT_EQ(EL.i(s[0], 4), 2);
  EXPECT_EQ(EL.i(s[0], 5), 3);
  EXPECT_DOUBLE_EQ(EL.r(s[0], 7), 0.1);
  EXPECT_EQ(EL.i(s[2], 4), 0);
  EXPECT_DOUBLE_EQ(EL.r(s[2], 1), 0.25);
  EXPECT_EQ(GKS_TEXTSPEICHER.kopf.anzahl, 0);
}

TEST_F(Primitive, FontFlagsAndUpVector) {
  GSTXFP(5, 0, 0, 0, 0);
  EXPECT_EQ(GKS_ATTRIBUTE.font, -1);  // no face for 5
  GSTXFP(-3, 0, 1, 1, 0);
  EXPECT_EQ(GKS_ATTRIBUTE.font, -303);
  GSTXFP(-3, 0, 1, 0, 0);
  EXPECT_EQ(GKS_ATTRIBUTE.font, -103);
  W_S_FONT(5, "Arial", 5, 1);
  GSTXFP(5, 1, 0, 0, 1);
  EXPECT_EQ(GKS_ATTRIBUTE.font, 5);
  GSCHUP(0, 1);
  EXPECT_DOUBLE_EQ(GKS_ATTRIBUTE.textwinkel, 0.0);
  GSCHUP(-1, 0);
  EXPECT_DOUBLE_EQ(GKS_ATTRIBUTE.textwinkel, M_PI / 2);
  GSCHUP(0, 0);
  EXPECT_DOUBLE_EQ(GKS_ATTRIBUTE.textwinkel, -M_PI / 2);
}

TEST_F(Primitive, LengthsAreFixedWhenSetAndInquiredBack) {
  GSCHH(2.0);
  GSWN(1, 0, 40, 0, 20);  // a later scale change does not rescale
  EXPECT_DOUBLE_EQ(GKS_ATTRIBUTE.zeichenhoehe, 0.1);
  gint f;
  double h;
  GQCHH(f, h);
  EXPECT_DOUBLE_EQ(h, 4.0);
  GQCHW(f, h);
  EXPECT_DOUBLE_EQ(h, 4.0);
  GKSPAT(0, "", 50, 0, 0, 0, 0, 0, nullptr);
  EXPECT_DOUBLE_EQ(GKS_ATTRIBUTE.schraffurabstand, 0.01 * 0.025 * 50);
  GSFASI(4);
  GKSFSN(1);
  EXPECT_EQ(GKS_ATTRIBUTE.fuellindex, -4);
}

TEST_F(Primitive, VisibilityDecidesDrawingAndTheSegmentDecidesStoring) {
  const double x[2] = {1, 19}, y[2] = {5, 5};
  GCRSG(1);
  GSVIS(1, 0);
  GPL(2, x, y);
  GCLSG();
  EXPECT_EQ(gkstest::anzahl(kRot), 0);
  EXPECT_EQ(saetze(1).size(), 1u);
  // With no segment open the last visibility flag holds: still invisible.
  GPL(2, x, y);
  EXPECT_EQ(gkstest::anzahl(kRot), 0);
  GCRSG(2);
  GCLSG();
  const gint vorher = GKS_ELEMENTSPEICHER.kopf.anzahl;
  GPL(2, x, y);  // drawn, not stored
  EXPECT_EQ(pixel(100, 50), kRot);
  EXPECT_EQ(GKS_ELEMENTSPEICHER.kopf.anzahl, vorher);
}

TEST_F(Primitive, LinesAreClippedAtTheWorkstationBorder) {
  GSWKWN(1, 0.25, 0.75, 0, 0.25);  // zoomed in twice
  GCLRWK(1, 0);
  const double x[2] = {0, 20}, y[2] = {0, 10};  // NDC (0,0) to (1,0.5)
  GPL(2, x, y);
  // The visible part enters at the left border, NDC (0.25, 0.125), and
  // leaves through the top at (0.5, 0.25): device (0, 50) to (100, 100).
  EXPECT_EQ(pixel(0, 50), kRot);
  EXPECT_EQ(pixel(100, 100), kRot);
  EXPECT_EQ(pixel(0, 0), kSchwarz);
  EXPECT_EQ(pixel(101, 100), kSchwarz);
  int rot = gkstest::anzahl(kRot);
  EXPECT_EQ(rot, 101);
}

TEST_F(Primitive, CatchGridDensityRule) {
  GOPKS(0, "");
  GOPWK(1, 0, 8);
  GSWKWN(1, 0, 1, 0, 0.5);
  GSVP(1, 0, 1, 0, 0.5);
  GSWN(1, 0, 20, 0, 10);
  GSELNT(1);
  GKS_ARBEITSPLATZ.schirm_b = 639;
  GKS_ARBEITSPLATZ.schirm_h = 479;
  // 79 columns from 0 to 19.5 step 0.25 fit; 81 with step 0.25 over 0..20 do not.
  EXPECT_EQ(GKRAST(0, 20.0 / 78, 0.5, 0, 0), 0);
  EXPECT_EQ(pixel(0, 0), gkstest::kWeiss);
  EXPECT_EQ(GKRAST(0, 20.0 / 79, 0.5, 0, 0), 1);
  EXPECT_EQ(GKRAST(1, 20.0 / 78, 0.5, 0, 0), 0);
  EXPECT_EQ(pixel(0, 0), kSchwarz);  // erased in the erase colour
  GSELNT(0);
  EXPECT_EQ(GKRAST(0, 1, 1, 0, 0), 1);
}

TEST_F(Primitive, TextExtentInquiryInWorldCoordinates) {
  gkstest::feste_textmasse();
  W_S_FONT(1, "Arial", 5, 1);
  GSTXFP(1, 0, 0, 0, 0);
  GSCHH(1.0);
  GSTXAL(kAlLinks, kAlBasis);
  gint f = 9;
  double sx, sy, ex[5], ey[5];
  GQTXX(10, 0, 0, "AB", f, sx, sy, ex, ey);
  EXPECT_EQ(f, 9);  // wrong workstation: untouched
  GQTXX(1, 2, 3, "AB  ", f, sx, sy, ex, ey);
  EXPECT_EQ(f, 0);
  EXPECT_DOUBLE_EQ(ex[1], 4.0);  // 20 pixels = 2 m
  EXPECT_DOUBLE_EQ(ey[2], 4.0);
  EXPECT_EQ(ex[4], ex[0]);
}

TEST_F(Primitive, RasterImageRecordAndItsNameAreFreedWithTheSegment) {
  GCRSG(1);
  const double x[2] = {2, 6}, y[2] = {4, 1};
  kgks::rasterbild(x, y, 77, "bild.bmp   ");
  GCLSG();
  auto s = saetze(1);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(EL.opcode[s[0]], 11);
  EXPECT_DOUBLE_EQ(EL.r(s[0], 3), 0.2);
  EXPECT_DOUBLE_EQ(EL.r(s[0], 4), 0.15);
  EXPECT_EQ(EL.i(s[0], 5), 77);
  EXPECT_EQ(EL.i(s[0], 7), 8);
  EXPECT_EQ(GKS_TEXTSPEICHER.kopf.anzahl, 8);
  GRSGWK(1);  // the file is missing: nothing drawn, nothing reported
  GDSG(1);
  EXPECT_EQ(GKS_TEXTSPEICHER.kopf.anzahl, 0);
  EXPECT_EQ(GKS_ELEMENTSPEICHER.kopf.anzahl, 0);
}

}  // namespace
