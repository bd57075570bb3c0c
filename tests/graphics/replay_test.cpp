#include "graphics/replay.h"

#include <gtest/gtest.h>

#include "gkstest.h"

namespace {

using gkstest::fehlerzeilen;
using gkstest::pixel;

const double kRechteck[4] = {0, 10, 0, 10};

struct Lauf {
  std::vector<std::pair<double, double>> p;
  gint next = 0;
};

Lauf laufen(const std::vector<double>& x, const std::vector<double>& y) {
  Lauf l;
  double xo[20], yo[20];
  gint m = 0;
  GKPLCL(kRechteck, gint(x.size()), x.data(), y.data(), m, xo, yo, l.next);
  for (gint k = 0; k < m; ++k) l.p.push_back({xo[k], yo[k]});
  return l;
}

TEST(Polylinienclip, InsideOutsideAndBackAgain) {
  auto l = laufen({1, 5, 9}, {1, 5, 1});
  EXPECT_EQ(l.p.size(), 3u);
  EXPECT_EQ(l.next, 4);
  // Leaves at x = 10 and comes back: two runs.
  l = laufen({5, 15, 15, 5}, {5, 5, 8, 8});
  ASSERT_EQ(l.p.size(), 2u);
  EXPECT_EQ(l.p[1], (std::pair<double, double>{10, 5}));
  EXPECT_EQ(l.next, 2);
  const std::vector<double> rx = {15, 15, 5}, ry = {5, 8, 8};
  l = laufen(rx, ry);
  ASSERT_EQ(l.p.size(), 2u);
  EXPECT_EQ(l.p[0], (std::pair<double, double>{10, 8}));
  EXPECT_EQ(l.p[1], (std::pair<double, double>{5, 8}));
  // All segments outside.
  l = laufen({11, 20, 20}, {1, 1, 20});
  EXPECT_EQ(l.p.size(), 0u);
  // Across the whole rectangle: entry and exit.
  l = laufen({-5, 15}, {5, 5});
  ASSERT_EQ(l.p.size(), 2u);
  EXPECT_EQ(l.p[0].first, 0.0);
  EXPECT_EQ(l.p[1].first, 10.0);
  // Beside a corner: nothing.
  l = laufen({-1, 1}, {9.5, 11.5});
  EXPECT_EQ(l.p.size(), 0u);
  // More than 4000 points: nothing.
  std::vector<double> v(4001, 5.0);
  l = laufen(v, v);
  EXPECT_EQ(l.p.size(), 0u);
}

std::vector<std::pair<double, double>> vieleck(const std::vector<double>& x,
                                               const std::vector<double>& y, gint kap = 100) {
  double xo[200], yo[200];
  gint m = 0, poly = 0, start[1] = {0};
  GKFACL(kRechteck, gint(x.size()), x.data(), y.data(), kap, 1, m, poly, start, xo, yo);
  std::vector<std::pair<double, double>> v;
  for (gint k = 0; k < m; ++k) v.push_back({xo[k], yo[k]});
  EXPECT_EQ(poly, 1);
  return v;
}

class Polygonclip : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(false); }
  void TearDown() override { gkstest::aufraeumen(); }
};

TEST_F(Polygonclip, LargeSquareBecomesTheRectangleClosed) {
  auto v = vieleck({-5, 15, 15, -5}, {-5, -5, 15, 15});
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v.front(), v.back());
  std::vector<std::pair<double, double>> ecken(v.begin(), v.end() - 1);
  std::sort(ecken.begin(), ecken.end());
  EXPECT_EQ(ecken, (std::vector<std::pair<double, double>>{{0, 0}, {0, 10}, {10, 0}, {10, 10}}));
  // Given closed or open: the same result.
  EXPECT_EQ(vieleck({-5, 15, 15, -5, -5}, {-5, -5, 15, 15, -5}), v);
  // A triangle cut at x = 10.
  auto t = vieleck({5, 15, 5}, {2, 5, 8});
  EXPECT_EQ(t.size(), 5u);
  // Outside, or degenerate: empty.
  EXPECT_TRUE(vieleck({20, 30, 30}, {1, 1, 5}).empty());
  EXPECT_EQ(vieleck({1, 2, 1}, {1, 1, 2}).size(), 4u);
  EXPECT_TRUE(vieleck({1, 2, 1}, {1, 1, 1}).empty());  // closed back to the first point: two left
  EXPECT_TRUE(vieleck({1, 2}, {1, 1}).empty());
}

TEST_F(Polygonclip, ResultBeyondTheCapacityIsCutAndReported) {
  auto v = vieleck({-5, 15, 15, -5}, {-5, -5, 15, 15}, 3);
  EXPECT_EQ(v.size(), 3u);
  EXPECT_EQ(fehlerzeilen(),
            std::vector<std::string>{"GKFACL: TOO MUCH POINTS  " + kdialog::feld_i(5, 12)});
}

class Abspielen : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
};

int g_texte = 0;

TEST_F(Abspielen, TextsOutsideTheClipOrTooSmallAreNotDrawn) {
  g_texte = 0;
  kgks::SHELL.w_text = [](const char*, int, const int&, const double&, const double&, const int&,
                          const int&, const int&, const int&, const int&, const int&, const int&,
                          const double&, const double&, const double&,
                          const double&) { ++g_texte; };
  gkstest::feste_textmasse();
  GCRSG(1);
  GSCHH(1.0);  // 10 pixels
  GTX(5, 5, "inside");
  GSTXAL(kAlRechts, kAlBasis);
  GTX(0, 5, "left");  // extent box ends on the clip's left edge
  GSTXAL(kAlLinks, kAlBasis);
  GSCHH(0.05);  // half a pixel: TrueType not drawn
  GTX(5, 5, "tiny");
  GCLSG();
  EXPECT_EQ(g_texte, 2);  // drawn at once: inside and left (the box test is the replay's)
  g_texte = 0;
  GRSGWK(1);
  EXPECT_EQ(g_texte, 1);
}

TEST_F(Abspielen, ErasingAnAreaOfStyleSixUsesStyleTwoInTheEraseColour) {
  static gint stil = -1, farbe = -1;
  kgks::KERN.gkhatc = [](const gint&, double*, double*, const gint& f, const gint& s, const gint&,
                         const double&) {
    stil = s;
    farbe = f;
  };
  GKSPAT(1, "MUSTER", 10, 0, 8, 8, 1, 1, nullptr);
  GSFAIS(6);
  GSFACI(3);
  GCRSG(1);
  const double fx[4] = {1, 5, 5, 1}, fy[4] = {1, 1, 5, 1};
  GFA(4, fx, fy);
  GCLSG();
  EXPECT_EQ(stil, 6);
  EXPECT_EQ(farbe, 3);
  GDSG(1);
  EXPECT_EQ(stil, 2);
  EXPECT_EQ(farbe, 311);
}

TEST_F(Abspielen, FillAreaRestoresItsPatternState) {
  static const std::int64_t worte[2] = {0x0f0f0f0f0f0f0f0fLL, 0x1234};
  GKSPAT(1, "BITS", 5, 0.25, 8, 8, 1, 1, worte);
  GSFAIS(4);
  GCRSG(1);
  const double fx[5] = {1, 5, 5, 1, 1}, fy[5] = {1, 1, 5, 5, 1};
  GFA(5, fx, fy);
  GCLSG();
  GKSPAT(0, "", 0, 0, 0, 0, 0, 0, nullptr);
  GKS_FUELLMUSTER.worte[0] = 0;
  GRSGWK(1);
  EXPECT_EQ(GKS_FUELLMUSTER.art, 1);
  EXPECT_EQ(std::string(GKS_FUELLMUSTER.name, 5), "BITS ");
  EXPECT_EQ(GKS_FUELLMUSTER.worte[0], 0x0f0f0f0f0f0f0f0fLL);
  EXPECT_EQ(GKS_FUELLMUSTER.worte[1], 0x1234);
  EXPECT_DOUBLE_EQ(GKS_ATTRIBUTE.schraffurwinkel, 0.25);
  EXPECT_DOUBLE_EQ(GKS_ATTRIBUTE.schraffurabstand, 0.01 * 0.05 * 5);
  // Line families: 11 columns of m rows, put back where they were.
  static double tab[11 * 200] = {};
  for (int sp = 0; sp < 11; ++sp)
    for (int z = 0; z < 3; ++z) tab[sp * 200 + z] = sp * 10 + z;
  GKSPAT(2, "FAM", 5, 0, 0, 0, 0, 0, nullptr);
  GKSFBD(2, 3, tab);
  GCRSG(2);
  GFA(5, fx, fy);
  GCLSG();
  GKSFBD(0, 0, tab);
  for (auto& sp : GKS_FUELLMUSTER.tabelle) std::fill(std::begin(sp), std::end(sp), 0.0);
  GCSGWK(1, 2);
  EXPECT_EQ(GKS_FUELLMUSTER.familien, 3);
  EXPECT_EQ(GKS_FUELLMUSTER.tabelle[10][2], 102.0);
  EXPECT_EQ(GKS_FUELLMUSTER.tabelle[4][1], 41.0);
}

}  // namespace
