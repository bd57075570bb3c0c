#include "graphics/linientypen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "gkgeo.h"

namespace {

using gkstest::fehlerzeilen;
using gkstest::kSchwarz;
using gkstest::pixel;

struct Paar {
  double x1, y1, x2, y2;
};

// All dash pairs of GKLTSG for a polyline, taken in batches of m points.
std::vector<Paar> striche(gint typ, std::vector<double> x, std::vector<double> y, gint m = 1000) {
  std::vector<Paar> r;
  std::vector<double> ox(std::size_t(m) + 2), oy(std::size_t(m) + 2);
  gint zustand = 0, c = 0;
  do {
    GKLTSG(typ, gint(x.size()), x.data(), y.data(), m, c, ox.data(), oy.data(), zustand);
    for (gint k = 0; k + 1 < c; k += 2) r.push_back({ox[k], oy[k], ox[k + 1], oy[k + 1]});
  } while (zustand == 2);
  return r;
}

class Linientypen : public ::testing::Test {
 protected:
  void SetUp() override { gkgeo::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
  void testdatei() {
    gint n = 0;
    GKLTLS(gkgeo::daten("linetype_test.cad"), 17, n);
    ASSERT_EQ(n, 5);
    GKLTSC(1.0);
  }
};

TEST_F(Linientypen, ReadsTheFileWithListsSpanningLinesAndKeepsTenLengths) {
  testdatei();
  const auto& L = GKS_LINIENTYPEN;
  EXPECT_EQ(L.nummer[1], 20);
  EXPECT_EQ(L.nummer[5], 24);
  EXPECT_EQ(L.nummer[6], 0);
  gint c = 0;
  double l[10];
  GKLTDF(24, c, l);
  ASSERT_EQ(c, 4);
  EXPECT_DOUBLE_EQ(l[1], 0.2);
  EXPECT_DOUBLE_EQ(l[3], 0.4);
  GKLTDF(23, c, l);
  ASSERT_EQ(c, 10);
  EXPECT_DOUBLE_EQ(l[9], 10.0);
  GKLTDF(99, c, l);
  EXPECT_EQ(c, 0);
  char name[15], text[50];
  GKLTNM(20, name, sizeof name);
  EXPECT_EQ(std::string(name, 15), "T5             ");
  GKLTNA(20, text, sizeof text);
  EXPECT_EQ(kbase::trim_right(std::string_view(text, 50)), "Strich 5 Luecke 1");
  GKLTNM(1, name, sizeof name);
  EXPECT_EQ(std::string(name, 15), "Continuous_____");
  GKLTNA(0, text, sizeof text);
  EXPECT_EQ(kbase::trim_right(std::string_view(text, 50)), "Continuous");
  GKLTNM(77, name, sizeof name);
  EXPECT_EQ(std::string(name, 15), std::string(15, ' '));
  EXPECT_TRUE(fehlerzeilen().empty());
}

TEST_F(Linientypen, BadFilesGiveTheBuiltInTableOrWhatWasReadComplete) {
  struct Fall {
    std::string datei;
    gint anzahl, erste_nummer;
    bool fehler;
  };
  const Fall faelle[] = {
      {gkgeo::daten("gibt_es_nicht.cad"), 7, 2, true},
      {gkgeo::daten("linetype_damaged.cad"), 7, 2, true},
      {gkgeo::daten("linetype_short.cad"), 1, 30, false},
      {gkgeo::daten("linetype_header.cad"), 0, 0, false},
      // Whole numbers far outside an integer's range: damaged records.
      {gkgeo::daten("linetype_number_1e30.cad"), 7, 2, true},
      {gkgeo::daten("linetype_number_minus_1e30.cad"), 7, 2, true},
      {gkgeo::daten("linetype_count_minus_1e30.cad"), 7, 2, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    FEHLERDATEI_START();
    GKS_LINIENTYPEN.anzahl = 0;
    gint n = -1;
    GKLTLS(f.datei, 17, n);
    EXPECT_EQ(n, f.anzahl);
    EXPECT_EQ(GKS_LINIENTYPEN.nummer[1], f.erste_nummer);
    EXPECT_EQ(fehlerzeilen().size(), f.fehler ? 1u : 0u);
  }
  // The built-in table after a failure: type 5 has six elements.
  gint n = 0;
  GKLTLS(gkgeo::daten("linetype_damaged.cad"), 17, n);
  gint c = 0;
  double l[10];
  GKLTDF(5, c, l);
  ASSERT_EQ(c, 6);
  EXPECT_DOUBLE_EQ(l[4], 0.003);
}

TEST_F(Linientypen, ScalingDoesNotAccumulate) {
  GKLTSC(0.5);
  GKLTSC(0.01);
  EXPECT_DOUBLE_EQ(GKS_LINIENTYPEN.arbeit[1][1], 0.15 * 0.01);
  EXPECT_DOUBLE_EQ(GKS_LINIENTYPEN.laenge[1][1], 0.15);
}

TEST_F(Linientypen, BuiltInDottedTypeOnTheScreen) {
  // Type 3 with factor 0.01 and scale 1: dashes of 0.00003, gaps of 0.0015.
  const auto p = striche(3, {0, 0.01}, {0, 0});
  ASSERT_GE(p.size(), 3u);
  EXPECT_NEAR(p[0].x1, 0, 1e-15);
  EXPECT_NEAR(p[0].x2, 0.00003, 1e-15);
  EXPECT_NEAR(p[1].x1, 0.00153, 1e-15);
  EXPECT_NEAR(p[1].x2, 0.00156, 1e-15);
}

TEST_F(Linientypen, DashContinuesAcrossAVertex) {
  testdatei();
  const auto p = striche(20, {0, 0.003, 0.003}, {0, 0, 0.01});
  ASSERT_EQ(p.size(), 4u);
  const double erwartet[4][4] = {{0, 0, 0.003, 0},
                                 {0.003, 0, 0.003, 0.002},
                                 {0.003, 0.003, 0.003, 0.008},
                                 {0.003, 0.009, 0.003, 0.01}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(p[k].x1, erwartet[k][0], 1e-12) << k;
    EXPECT_NEAR(p[k].y1, erwartet[k][1], 1e-12) << k;
    EXPECT_NEAR(p[k].x2, erwartet[k][2], 1e-12) << k;
    EXPECT_NEAR(p[k].y2, erwartet[k][3], 1e-12) << k;
  }
}

TEST_F(Linientypen, OddElementCountSwapsDashesAndGapsEachCycle) {
  testdatei();
  // Elements 1, 2, 3: dash 0, gap 1, dash 2, gap 0, dash 1, gap 2, dash 0.
  const auto p = striche(21, {0, 13}, {0, 0});
  const double erwartet[4][2] = {{0, 1}, {3, 6}, {7, 9}, {12, 13}};
  ASSERT_EQ(p.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(p[k].x1, erwartet[k][0], 1e-12);
    EXPECT_NEAR(p[k].x2, erwartet[k][1], 1e-12);
  }
}

TEST_F(Linientypen, RepeatedPointsAndSmallBatchesChangeNothing) {
  testdatei();
  const auto glatt = striche(20, {0, 0.02}, {0, 0.01});
  const auto doppelt = striche(20, {0, 0.01, 0.01, 0.02}, {0, 0.005, 0.005, 0.01});
  const auto klein = striche(20, {0, 0.02}, {0, 0.01}, 2);
  ASSERT_EQ(glatt.size(), doppelt.size());
  ASSERT_EQ(glatt.size(), klein.size());
  for (std::size_t k = 0; k < glatt.size(); ++k) {
    EXPECT_NEAR(glatt[k].x1, doppelt[k].x1, 1e-12);
    EXPECT_NEAR(glatt[k].y2, doppelt[k].y2, 1e-12);
    EXPECT_DOUBLE_EQ(glatt[k].x2, klein[k].x2);
  }
}

TEST_F(Linientypen, TypesThatNeverAdvanceOrAreUnknownAreCopiedWhole) {
  testdatei();
  for (gint typ : {22, 99}) {
    double x[3] = {0, 1, 2}, y[3] = {0, 1, 0}, ox[3], oy[3];
    gint zustand = 0, c = 0;
    GKLTSG(typ, 3, x, y, 3, c, ox, oy, zustand);
    EXPECT_EQ(zustand, 1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(ox[2], 2);
  }
  // On the screen a zero type is drawn as a continuous line.
  GKLTSC(0.01);
  const double x[2] = {0.1, 0.9}, y[2] = {0.25, 0.25};
  GKLTPL(2, x, y, 1, 22, 1.0);
  EXPECT_EQ(gkgeo::hell(20, 50, 180, 50), 161);
}

TEST_F(Linientypen, DashedPixelsAndPatternRestartAtReEntry) {
  GKS_ATTRIBUTE.lt_skala = 20;  // type 2: dashes of 6 pixels, gaps of 7.6
  const double x[2] = {0.1, 0.9}, y[2] = {0.25, 0.25};
  GKLTPL(2, x, y, 1, 2, 1.0);
  EXPECT_NE(pixel(22, 50), kSchwarz);
  EXPECT_EQ(pixel(30, 50), kSchwarz);
  EXPECT_NE(pixel(36, 50), kSchwarz);
  // Leaving the workstation at the top and coming back: the second run
  // starts with a dash at its entry point.
  const double px[4] = {0.1, 0.1, 0.3, 0.3}, py[4] = {0.25, 0.7, 0.7, 0.25};
  GKLTPL(4, px, py, 1, 2, 1.0);
  EXPECT_NE(pixel(60, 98), kSchwarz);
  EXPECT_EQ(pixel(60, 90), kSchwarz);
}

TEST_F(Linientypen, LinesOfMoreThan4000PointsAreDrawnWhole) {
  std::vector<double> x(5000), y(5000, 0.1);
  for (int i = 0; i < 5000; ++i) x[std::size_t(i)] = 0.05 + 0.9 * i / 4999.0;
  GKLTPL(5000, x.data(), y.data(), 1, 1, 1.0);
  EXPECT_EQ(gkgeo::hell(10, 20, 190, 20), 181);
  gkstest::einrichten();
  kgks::geometrie_eintragen();
  GKLTSC(0.01);
  GKS_ATTRIBUTE.lt_skala = 20;
  GKLTPL(5000, x.data(), y.data(), 1, 2, 1.0);
  EXPECT_GT(gkgeo::hell(10, 20, 190, 20), 60);
  EXPECT_LT(gkgeo::hell(10, 20, 190, 20), 120);
}

}  // namespace
