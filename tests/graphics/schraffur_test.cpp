#include "graphics/schraffur.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gkgeo.h"
#include "graphics/primitive.h"

namespace {

using gkstest::fehlerzeilen;
using gkstest::kSchwarz;
using gkstest::pixel;

struct Strich {
  double x1, y1, x2, y2;
};

struct Ergebnis {
  std::vector<Strich> striche;
  int aufrufe = 0;
  gint zustand = 0;
};

// All strokes of GKHALI over a boundary (closed here), in batches of m.
Ergebnis hali(gint muster, std::vector<double> x, std::vector<double> y, gint m = 3999,
              gint zweiter = 0) {
  x.push_back(x[0]), y.push_back(y[0]);
  Ergebnis e;
  std::vector<double> ox(static_cast<std::size_t>(m)), oy(static_cast<std::size_t>(m));
  gint c = 0;
  do {
    GKHALI(zweiter, muster, gint(x.size()), x.data(), y.data(), m, c, ox.data(), oy.data(),
           e.zustand);
    ++e.aufrufe;
    for (gint k = 0; k + 1 < c; k += 2) e.striche.push_back({ox[k], oy[k], ox[k + 1], oy[k + 1]});
  } while (e.zustand == 2);
  return e;
}

void flaeche(std::vector<double> x, std::vector<double> y, gint farbe, gint stil, gint index) {
  x.push_back(0), y.push_back(0);
  GKHATC(gint(x.size()) - 1, x.data(), y.data(), farbe, stil, index, 1.0);
}

class Schraffur : public ::testing::Test {
 protected:
  void SetUp() override { gkgeo::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
  // Patterns 101 (0 degrees), 102 (90), 103 (30) with spacing 0.5, worked
  // with a factor that makes 101's lines 1/64 apart (exact in binary).
  void testmuster() {
    gint n = 0;
    GKHALS(gkgeo::daten("hatches_test.cad"), 17, n);
    ASSERT_EQ(n, 3);
    GKHASC(0.03125);
  }
};

TEST_F(Schraffur, BuiltInPatternsOneAndSevenOnTheScreen) {
  const std::vector<double> x = {0.1, 0.3, 0.3, 0.1}, y = {0.1, 0.1, 0.3, 0.3};
  auto e = hali(1, x, y);
  EXPECT_EQ(e.zustand, 3);
  ASSERT_GT(e.striche.size(), 100u);
  for (std::size_t k = 0; k < e.striche.size(); ++k) {
    const Strich& s = e.striche[k];
    EXPECT_EQ(s.y1, s.y2);
    EXPECT_NEAR(std::fabs(s.x2 - s.x1), 0.2, 1e-12);
    if (k > 0) {
      EXPECT_NEAR(s.y1 - e.striche[k - 1].y1, 0.0014, 1e-12);
      EXPECT_EQ(s.x1, e.striche[k - 1].x2);  // back and forth
    }
  }
  e = hali(7, x, y);
  ASSERT_GT(e.striche.size(), 100u);
  EXPECT_NEAR(e.striche[5].x1, e.striche[5].x2, 1e-12);
  EXPECT_NEAR(e.striche[6].x1 - e.striche[5].x1, 0.0014, 1e-12);
  EXPECT_EQ(hali(50, x, y).zustand, 1);
}

TEST_F(Schraffur, SecondPassTurnsThePatternByNinetyDegrees) {
  const std::vector<double> x = {0.1, 0.3, 0.3, 0.1}, y = {0.1, 0.1, 0.3, 0.3};
  for (gint zweiter : {0, 1}) {
    const auto e = hali(13, x, y, 3999, zweiter);
    ASSERT_GT(e.striche.size(), 50u);
    for (const Strich& s : e.striche) {
      const double steigung = (s.y2 - s.y1) / (s.x2 - s.x1);
      EXPECT_NEAR(steigung, zweiter ? -1.0 : 1.0, 1e-9);
    }
  }
}

TEST_F(Schraffur, ScanLineThroughVerticesCancels) {
  testmuster();
  const std::vector<double> x = {0.25, 0.375, 0.25, 0.125}, y = {0.125, 0.25, 0.375, 0.25};
  const auto e = hali(101, x, y);
  ASSERT_EQ(e.striche.size(), 14u);
  for (const Strich& s : e.striche) {
    EXPECT_NE(s.y1, 0.25);
    const double halb = 0.125 - std::fabs(s.y1 - 0.25);
    EXPECT_NEAR(std::max(s.x1, s.x2), 0.25 + halb, 1e-12);
    EXPECT_NEAR(std::min(s.x1, s.x2), 0.25 - halb, 1e-12);
  }
}

TEST_F(Schraffur, PolygonWithAHoleIsHatchedAroundIt) {
  testmuster();
  // Outer square, a bridge to the hole, the hole, and back over the bridge.
  const std::vector<double> x = {0.1, 0.4, 0.4, 0.1, 0.1, 0.2, 0.2, 0.3, 0.3, 0.2},
                            y = {0.1, 0.1, 0.4, 0.4, 0.1, 0.2, 0.3, 0.3, 0.2, 0.2};
  const auto e = hali(101, x, y);
  int durch_loch = 0;
  for (const Strich& s : e.striche) {
    const double a = std::min(s.x1, s.x2), b = std::max(s.x1, s.x2);
    EXPECT_GE(a, 0.1 - 1e-12);
    EXPECT_LE(b, 0.4 + 1e-12);
    if (s.y1 > 0.2 && s.y1 < 0.3) {
      EXPECT_TRUE(b <= 0.2 + 1e-12 || a >= 0.3 - 1e-12) << s.y1;
      ++durch_loch;
    } else {
      EXPECT_NEAR(b - a, 0.3, 1e-12) << s.y1;
    }
  }
  EXPECT_EQ(durch_loch, 2 * 7);  // seven scan lines through the hole, two strokes each
  // Drawn: the hole stays empty, the ring is hatched.
  GKHASC(0.06);  // lines 0.03 NDC (6 pixels) apart
  flaeche(x, y, 1, 3, 101);
  EXPECT_EQ(gkgeo::hell(42, 42, 58, 58), 0);
  EXPECT_GT(gkgeo::hell(22, 42, 38, 58), 10);
  EXPECT_TRUE(fehlerzeilen().empty());
}

TEST_F(Schraffur, BatchesOfAFewPointsGiveTheSameStrokes) {
  testmuster();
  const std::vector<double> x = {0.1, 0.4, 0.3, 0.1}, y = {0.1, 0.15, 0.4, 0.35};
  const auto ganz = hali(103, x, y);
  const auto klein = hali(103, x, y, 6);
  EXPECT_EQ(ganz.aufrufe, 1);
  EXPECT_GT(klein.aufrufe, 5);
  ASSERT_EQ(ganz.striche.size(), klein.striche.size());
  for (std::size_t k = 0; k < ganz.striche.size(); ++k) {
    const Strich &a = ganz.striche[k], &b = klein.striche[k];
    EXPECT_NEAR(std::min(a.x1, a.x2), std::min(b.x1, b.x2), 1e-12);
    EXPECT_NEAR(std::max(a.y1, a.y2), std::max(b.y1, b.y2), 1e-12);
  }
}

TEST_F(Schraffur, PatternFourAlternatesContinuousAndDashDotLines) {
  GKS_ATTRIBUTE.schraffurskala = 20;  // lines 0.028 NDC apart
  GKS_ATTRIBUTE.lt_skala = 20;        // type 4: dashes of 7.6 pixels
  flaeche({0.1, 0.9, 0.9, 0.1}, {0.1, 0.1, 0.4, 0.4}, 1, 3, 4);
  std::vector<int> zeilen;
  for (int y = 21; y < 80; ++y) {
    const int n = gkgeo::hell(21, y, 179, y);
    if (n > 0) zeilen.push_back(n);
  }
  ASSERT_GE(zeilen.size(), 8u);
  for (std::size_t k = 1; k < zeilen.size(); ++k) {
    const bool voll = zeilen[k] >= 150, vorher_voll = zeilen[k - 1] >= 150;
    EXPECT_NE(voll, vorher_voll) << k;
  }
}

TEST_F(Schraffur, UnknownPatternFillsSolidAndNegativeIndexCrossHatches) {
  flaeche({0.1, 0.3, 0.3, 0.1}, {0.1, 0.1, 0.3, 0.3}, 2, 3, 50);
  EXPECT_EQ(pixel(40, 40), gkstest::kGruen);
  EXPECT_EQ(gkgeo::hell(21, 21, 59, 59), 39 * 39);
  gkgeo::einrichten();
  GKS_ATTRIBUTE.schraffurskala = 20;
  flaeche({0.1, 0.3, 0.3, 0.1}, {0.1, 0.1, 0.3, 0.3}, 1, 3, 13);
  const int einfach = gkgeo::hell(21, 21, 59, 59);
  gkgeo::einrichten();
  GKS_ATTRIBUTE.schraffurskala = 20;
  flaeche({0.1, 0.3, 0.3, 0.1}, {0.1, 0.1, 0.3, 0.3}, 1, 3, -13);
  const int kreuz = gkgeo::hell(21, 21, 59, 59);
  EXPECT_GT(einfach, 100);
  EXPECT_GT(kreuz, einfach * 17 / 10);
}

TEST_F(Schraffur, AreaPartlyOutsideIsHatchedInsideOnly) {
  GKS_ATTRIBUTE.schraffurskala = 20;
  flaeche({0.8, 1.3, 1.3, 0.8}, {0.3, 0.3, 0.9, 0.9}, 1, 3, 1);
  EXPECT_GT(gkgeo::hell(161, 61, 200, 100), 100);
  EXPECT_EQ(gkgeo::hell(0, 0, 159, 100), 0);
  EXPECT_TRUE(fehlerzeilen().empty());
}

TEST_F(Schraffur, LineFamiliesDrawDashesOutlineAndReferenceMark) {
  auto& fm = GKS_FUELLMUSTER;
  fm.familien = 1;
  const double fam[11] = {0, 0, 0, 0, 10, 20, -10, -1, -1, -1, -1};
  for (int s = 0; s < 11; ++s) fm.tabelle[s][0] = fam[s];
  GKS_ATTRIBUTE.schraffurskala = 4;  // lines 0.02 apart, dashes 0.04, gaps 0.02
  flaeche({0.1, 0.9, 0.9, 0.1}, {0.1, 0.1, 0.4, 0.4}, 1, 8, 0);
  // Dashes in the family's colour (1, red), outline in the fill colour + 2.
  EXPECT_EQ(pixel(100, 20), gkstest::kBlau);
  int rot = 0, dunkel = 0;
  for (int y = 22; y < 78; ++y) {
    int r = 0;
    for (int x = 22; x < 178; ++x) r += pixel(x, y) == gkstest::kRot;
    if (r > 0) {
      rot += r;
      dunkel += 156 - r;
    }
  }
  EXPECT_GT(rot, 500);
  EXPECT_GT(dunkel, rot / 4);  // the gaps
}

// Rows (device y) that hold a pixel of the colour between x0 and x1.
std::vector<int> zeilen_mit(std::uint32_t farbe, int x0, int x1) {
  std::vector<int> r;
  for (int y = 0; y < gkstest::kHoehe; ++y)
    for (int x = x0; x <= x1; ++x)
      if (pixel(x, y) == farbe) {
        r.push_back(y);
        break;
      }
  return r;
}

TEST_F(Schraffur, LineFamilyGridRunsThroughTheReferencePointAndDashesStartAtTheFoot) {
  // Scale 10: one unit of the table is 0.005, one device pixel. Reference
  // point 25 and 3 pixels from the lower-left corner (20, 20): (45, 23);
  // lines 10 apart, dashes 20, gaps 20. The pattern starts at the foot of
  // the perpendicular from the reference point, x = 45, on every line; an
  // angle of a whole turn more or less draws the same.
  for (const double winkel : {0.0, 360.0, -360.0, 720.0}) {
    SCOPED_TRACE(winkel);
    gkgeo::einrichten();
    auto& fm = GKS_FUELLMUSTER;
    fm.familien = 1;
    const double fam[11] = {winkel, 25, 3, 0, 10, 20, -20, -1, -1, -1, -1};
    for (int s = 0; s < 11; ++s) fm.tabelle[s][0] = fam[s];
    GKS_ATTRIBUTE.schraffurskala = 10;
    flaeche({0.1, 0.9, 0.9, 0.1}, {0.1, 0.1, 0.4, 0.4}, 1, 8, 0);
    EXPECT_EQ(zeilen_mit(gkstest::kRot, 21, 179), (std::vector<int>{23, 33, 43, 53, 63, 73}));
    for (int y = 23; y <= 73; y += 10) {
      SCOPED_TRACE(y);
      for (int x : {22, 51, 60, 90, 100, 130, 140, 170, 178}) EXPECT_EQ(pixel(x, y), gkstest::kRot) << x;
      for (int x : {28, 40, 70, 80, 110, 120, 150, 160}) EXPECT_NE(pixel(x, y), gkstest::kRot) << x;
    }
  }
}

TEST_F(Schraffur, LineFamilySampleStartsAtTheCornerPlusTheOrigin) {
  // Scale 10: one unit of the table is 0.003, 0.6 pixels. Corner (10, 10),
  // origin 66 and 33 pixels from it: the samples start at (76, 43); dashes
  // 6 pixels every 12, rows 6 apart, one set up and to the right, the other
  // down and to the left.
  auto& fm = GKS_FUELLMUSTER;
  fm.familien = 1;
  const double fam[11] = {0, 110, 55, 0, 10, 10, -10, -1, -1, -1, -1};
  for (int s = 0; s < 11; ++s) fm.tabelle[s][0] = fam[s];
  GKS_ATTRIBUTE.schraffurskala = 10;
  flaeche({0.05, 0.6, 0.6, 0.05}, {0.05, 0.05, 0.45, 0.45}, 1, 9, 0);
  std::vector<int> oben, unten;
  for (int r = 0; r < 6; ++r) oben.push_back(43 + 6 * r), unten.push_back(43 - 6 * r);
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    for (int q = 0; q < 6; ++q) {
      EXPECT_EQ(pixel(79 + 12 * q, 43 + 6 * r), gkstest::kRot) << q;  // the dash's middle
      EXPECT_NE(pixel(85 + 12 * q, 43 + 6 * r), gkstest::kRot) << q;  // the gap's
      EXPECT_EQ(pixel(73 - 12 * q, 43 - 6 * r), gkstest::kRot) << q;
      EXPECT_NE(pixel(67 - 12 * q, 43 - 6 * r), gkstest::kRot) << q;
    }
    EXPECT_NE(pixel(79, 46 + 6 * r), gkstest::kRot);  // between the rows
  }
  // Nothing further along the rows than six dashes.
  EXPECT_NE(pixel(151, 73), gkstest::kRot);
  EXPECT_NE(pixel(4, 13), gkstest::kRot);
}

TEST_F(Schraffur, FilesGiveTheirPatternsOrTheBuiltInTable) {
  struct Fall {
    std::string datei;
    gint anzahl;
    bool fehler;
  };
  const Fall faelle[] = {
      {gkgeo::daten("hatches_test.cad"), 3, false},
      {gkgeo::daten("hatches_short.cad"), 1, false},
      {gkgeo::daten("hatches_damaged.cad"), 34, true},
      {gkgeo::daten("fehlt.cad"), 34, true},
      // Whole numbers far outside an integer's range: damaged records.
      {gkgeo::daten("hatches_number_1e30.cad"), 34, true},
      {gkgeo::daten("hatches_count_minus_1e30.cad"), 34, true},
      {gkgeo::daten("hatches_type_1e30.cad"), 34, true},
      {gkgeo::daten("hatches_type_minus_1e30.cad"), 34, true},
      {gkgeo::installation("HATCHES.CAD"), 48, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    FEHLERDATEI_START();
    gint n = 0;
    GKHALS(f.datei, 17, n);
    EXPECT_EQ(n, f.anzahl);
    EXPECT_EQ(fehlerzeilen().size(), f.fehler ? 1u : 0u);
  }
  gint n = 0;
  GKHALS(gkgeo::daten("hatches_test.cad"), 17, n);
  double w = 0, a = 0;
  gint l = 0, t[4] = {};
  GKHADF(103, w, a, l, t);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(l, 4);
  EXPECT_EQ(t[3], 4);
  GKHADF(777, w, a, l, t);  // unknown: pattern 1's values
  EXPECT_EQ(w, 0);
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(t[1], 20);
}

TEST_F(Schraffur, InstalledLineTypesAreRead) {
  gint n = 0;
  GKLTLS(gkgeo::installation("LINETYPE.CAD"), 17, n);
  EXPECT_EQ(n, 16);
  EXPECT_TRUE(fehlerzeilen().empty());
  char name[15];
  GKLTNM(4, name, sizeof name);
  EXPECT_EQ(std::string(name, 15), "DASHDOT        ");
}

// The installed line types and hatches as an editor may save them: LF,
// CR LF or a lone CR between the lines give the same tables.
TEST_F(Schraffur, LineTypesAndHatchesAreReadWhateverTheLineEnds) {
  const std::filesystem::path ordner =
      std::filesystem::temp_directory_path() / ("zeilenenden_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const auto inhalt = [](const std::string& datei) {
    std::ifstream f(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const auto mit_ende = [](const std::string& t, const std::string& ende) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\r') continue;
      r += t[i] == '\n' ? ende : std::string(1, t[i]);
    }
    return r;
  };
  for (const std::string ende : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(ende == "\r" ? "CR" : ende == "\n" ? "LF" : "CR LF");
    const std::string lt = (ordner / "LINETYPE.CAD").string(), ha = (ordner / "HATCHES.CAD").string();
    std::ofstream(lt, std::ios::binary) << mit_ende(inhalt(gkgeo::installation("LINETYPE.CAD")), ende);
    std::ofstream(ha, std::ios::binary) << mit_ende(inhalt(gkgeo::installation("HATCHES.CAD")), ende);
    FEHLERDATEI_START();
    gint n = 0;
    GKLTLS(lt, 17, n);
    EXPECT_EQ(n, 16);
    char name[15];
    GKLTNM(4, name, sizeof name);
    EXPECT_EQ(std::string(name, 15), "DASHDOT        ");
    gint m = 0;
    GKHALS(ha, 17, m);
    gint erwartet = 0;
    GKHALS(gkgeo::installation("HATCHES.CAD"), 17, erwartet);
    EXPECT_EQ(m, erwartet);
    EXPECT_GT(m, 1);
    EXPECT_TRUE(fehlerzeilen().empty());
  }
  std::filesystem::remove_all(ordner);
}

}  // namespace

namespace {

TEST_F(Schraffur, AbsurdScalesDrawSolidOrContinuousInsteadOfEndlessly) {
  GKS_ATTRIBUTE.schraffurskala = 1e-9;  // lines 1e-12 apart: a solid fill
  flaeche({0.1, 0.3, 0.3, 0.1}, {0.1, 0.1, 0.3, 0.3}, 2, 3, 1);
  EXPECT_EQ(gkgeo::hell(21, 21, 59, 59), 39 * 39);
  gkgeo::einrichten();
  GKS_ATTRIBUTE.lt_skala = 1e-9;  // dashes of 1e-12: a continuous line
  const double x[2] = {0.1, 0.9}, y[2] = {0.25, 0.25};
  GKLTPL(2, x, y, 1, 2, 1.0);
  EXPECT_EQ(gkgeo::hell(20, 50, 180, 50), 161);
}

}  // namespace

namespace {

TEST_F(Schraffur, BoundariesOfMoreThan2000PointsAreFilledWhole) {
  // A disc of 3000 boundary points, radius 0.2 round (0.5, 0.25), solid.
  std::vector<double> x, y;
  for (int i = 0; i < 3000; ++i) {
    const double t = 6.283185307179586 * i / 3000;
    x.push_back(0.5 + 0.2 * std::cos(t));
    y.push_back(0.25 + 0.2 * std::sin(t));
  }
  flaeche(x, y, 2, 2, 0);
  // The last third of the boundary (below and right of the centre) is there.
  EXPECT_EQ(pixel(120, 30), gkstest::kGruen);
  EXPECT_EQ(pixel(100, 50), gkstest::kGruen);
  EXPECT_EQ(pixel(60, 50), gkstest::kGruen);
  EXPECT_TRUE(fehlerzeilen().empty());
  // 4000 points (4001 closed): cut to 3999 with the clip's message.
  gkgeo::einrichten();
  x.clear(), y.clear();
  for (int i = 0; i < 4000; ++i) {
    const double t = 6.283185307179586 * i / 4000;
    x.push_back(0.5 + 0.2 * std::cos(t) + (i % 2) * 1e-4);
    y.push_back(0.25 + 0.2 * std::sin(t));
  }
  flaeche(x, y, 2, 2, 0);
  EXPECT_EQ(pixel(100, 50), gkstest::kGruen);
  ASSERT_EQ(fehlerzeilen().size(), 1u);
  EXPECT_EQ(fehlerzeilen()[0].rfind("GKFACL: TOO MUCH POINTS", 0), 0u);
}

}  // namespace

namespace {

TEST_F(Schraffur, EveryInteriorStyleDrawsInsideItsAreaOnly) {
  auto& fm = GKS_FUELLMUSTER;
  fm.familien = 1;
  const double fam[11] = {30, 0, 0, 2, 10, 20, -10, -1, -1, -1, -1};
  for (int s = 0; s < 11; ++s) fm.tabelle[s][0] = fam[s];
  for (gint stil = 0; stil <= 10; ++stil) {
    SCOPED_TRACE(stil);
    gkgeo::einrichten();
    GKS_FUELLMUSTER.familien = 1;
    GKS_ATTRIBUTE.schraffurskala = 4;
    flaeche({0.2, 0.6, 0.6, 0.2}, {0.1, 0.1, 0.4, 0.4}, 1, stil, 3);
    const int innen = gkgeo::hell(40, 20, 120, 80);
    // The sample of style 9 runs both ways from the corner, unclipped.
    if (stil != 9) {
      EXPECT_EQ(gkgeo::hell(0, 0, 200, 100), innen);
    }
    // Style 4 is the device's pattern bitmap, which this device lacks.
    if (stil >= 1 && stil <= 9 && stil != 4)
      EXPECT_GT(innen, 50);
    else
      EXPECT_EQ(innen, 0);
  }
}

}  // namespace
