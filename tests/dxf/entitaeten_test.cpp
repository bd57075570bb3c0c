// The entity writers called directly: groups and values for R12 and R2004,
// the scale transform, ellipse parameters, polylines and hatches.
#include <cmath>

#include "dxf/abschnitte.h"
#include "dxf/ausgabe.h"
#include "dxf/entitaeten.h"
#include "graphics/linientypen.h"
#include "graphics/schraffur.h"
#include "plans/folien.h"
#include "tests/dxf/dxftest.h"

using namespace dxftest;

namespace {

// Fixture for calling the entity writers directly. On top of the base class's output into memory
// it loads the line types and names one layer. Each test calls a writer, takes the groups with
// geschrieben(), which also empties the buffer, and checks them by position or through erste().
class Entitaeten : public DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    std::int64_t n = 0;
    GKLTLS(std::string(KALMO_TEST_DATA) + "/../installation/LINETYPE.CAD", 17, n);
    // A fatal failure in SetUp keeps the test body from running, so no test compares line-type
    // names against a table that is too short.
    ASSERT_GE(n, 7);
    FOLIENINIT();
    // Only layer 12 gets a name, so the tests see both forms: "Schalung_12" for it and "Folie_7"
    // for a layer without one.
    FOLIENLISTE_SETZEN(12, "Schalung");
  }
  void TearDown() override {
    // The layer list is global and outlives the fixture; without this the name of layer 12 would
    // still be set in the tests that follow.
    FOLIENINIT();
    DxfTest::TearDown();
  }
  static double zahl(const Gruppe& g) { return std::stod(g.wert); }
  // Finds the first group with `code` from index `ab` on, or nullptr. The pointer leads into `g`
  // and dangles once that vector is assigned anew.
  static const Gruppe* erste(const std::vector<Gruppe>& g, long code, std::size_t ab = 0) {
    for (std::size_t i = ab; i < g.size(); ++i)
      if (g[i].code == code) return &g[i];
    return nullptr;
  }
};

TEST_F(Entitaeten, LineHeadForBothVersions) {
  DXF_AUSGABE_VERSION = 1009;
  EXPECT_EQ(DXFO_LINE(1, 2, 3, 4, 1, 1, 12, 0.25), 0);
  auto g = geschrieben();
  // R12 entities carry neither handle (5), owner (330), subclass marks (100) nor lineweight (370).
  EXPECT_EQ(codes(g), (std::vector<long>{0, 8, 6, 62, 10, 20, 30, 11, 21, 31}));
  EXPECT_EQ(g[1].wert, "Schalung_12");
  EXPECT_EQ(g[2].wert, "Continuous");
  DXF_AUSGABE_VERSION = 1018;
  EXPECT_EQ(DXFO_LINE(1, 2, 3, 4, 2, 1, 7, 0.26), 0);
  EXPECT_EQ(DXFO_LINE(1, 2, 3, 4, 2, 1, 7, 0.26), 0);
  g = geschrieben();
  EXPECT_EQ(codes(g), (std::vector<long>{0, 5, 330, 100, 8, 6, 62, 370, 100, 10, 20, 30, 11, 21, 31, 0, 5, 330, 100,
                                         8, 6, 62, 370, 100, 10, 20, 30, 11, 21, 31}));
  // The fixed handles end at 33, so the first entity gets 34. One R2004 line has 15 groups,
  // indices 0 to 14, which puts the second line's handle at index 16.
  EXPECT_EQ(g[1].wert, "34");
  EXPECT_EQ(g[16].wert, "35");
  EXPECT_EQ(g[2].wert, "2");
  EXPECT_EQ(g[4].wert, "Folie_7");
  EXPECT_EQ(g[5].wert, "DASHED");
  // A width of 0.26 mm goes up to the lineweight 30, in hundredths of a millimetre.
  EXPECT_EQ(ohne_blanks(g[7].wert), "30");
  EXPECT_EQ(g[8].wert, "AcDbLine");
}

TEST_F(Entitaeten, ElementsOfAnotherScaleLandInScaleOne) {
  // Factor 5 is applied before the shift by (1, 0.5) is subtracted: x = 1 * 5 - 1 = 4, y = 1 * 5 -
  // 0.5 = 4.5, and for the end point 9 and 14.5. The last value is the scale.
  DXF_TRANSFORMATION = {1.0, 0.5, 5.0, 2};
  DXFO_LINE(1, 1, 2, 3, 1, 1, 1, 0.25);
  const auto g = geschrieben();
  EXPECT_EQ(zahl(*erste(g, 10)), 4.0);
  EXPECT_EQ(zahl(*erste(g, 20)), 4.5);
  EXPECT_EQ(zahl(*erste(g, 11)), 9.0);
  EXPECT_EQ(zahl(*erste(g, 21)), 14.5);
  // Scale 1 stays as it comes, whatever the factor.
  DXF_TRANSFORMATION = {1.0, 0.5, 5.0, 1};
  DXFO_POINT(1, 1, 1, 1);
  const auto p = geschrieben();
  EXPECT_EQ(zahl(*erste(p, 10)), 1.0);
  EXPECT_EQ(codes(p), (std::vector<long>{0, 5, 330, 100, 8, 62, 370, 100, 10, 20, 30}));
  // Index 6 is the lineweight; -3 is DXF's value for the default width, as a point is given none.
  // It has no line-type group either.
  EXPECT_EQ(ohne_blanks(p[6].wert), "-3");
}

TEST_F(Entitaeten, CircleAndArcFromTheirPoints) {
  // Centre (1, 1), start (1, 0), end (3, 1). The radius 1 comes from the start point; the end
  // point lies 2 away and gives only the angle 0.
  const double x[3] = {1, 1, 3}, y[3] = {1, 0, 1};
  DXFO_CIRCLE(2, x, y, 1, 1, 1, 0.25);
  auto g = geschrieben();
  EXPECT_EQ(g[0].wert, "ARC");
  EXPECT_EQ(zahl(*erste(g, 40)), 1.0);
  // Compared as text because the written angle is not exactly 270.
  EXPECT_EQ(ohne_blanks(erste(g, 50)->wert), "270.000000000051");
  EXPECT_EQ(ohne_blanks(erste(g, 51)->wert), "0.000000000000000E+000");
  // The search starts at index 5 to pass the first subclass mark, at index 3.
  EXPECT_EQ(erste(g, 100, 5)->wert, "AcDbCircle");
  DXF_AUSGABE_VERSION = 1009;
  DXFO_CIRCLE(1, x, y, 1, 1, 1, 0.25);
  g = geschrieben();
  EXPECT_EQ(codes(g), (std::vector<long>{0, 8, 6, 62, 10, 20, 30, 40}));
  DXFO_CIRCLE(2, x, y, 1, 1, 1, 0.25);
  EXPECT_EQ(codes(geschrieben()), (std::vector<long>{0, 8, 6, 62, 10, 20, 30, 40, 50, 51}));
}

TEST_F(Entitaeten, EllipseAxesAndParameters) {
  // b > a: the major axis turns by 90 degrees.
  DXFO_ELLIPSE(1, 0, 0, 1, 2, 0, 0, 0, 1, 1, 1, 0.25);
  auto g = geschrieben();
  // The turned axis is (2 cos 90°, 2 sin 90°); the cosine need not come out as exactly zero, hence
  // the tolerance.
  EXPECT_NEAR(zahl(*erste(g, 11)), 0.0, 1e-15);
  EXPECT_EQ(zahl(*erste(g, 21)), 2.0);
  EXPECT_EQ(zahl(*erste(g, 40)), 0.5);
  EXPECT_EQ(zahl(*erste(g, 41)), 0.0);
  EXPECT_EQ(ohne_blanks(erste(g, 42)->wert), "6.28318530717959");
  // An arc from the polar angle 45 degrees to 180: its parameter start is
  // atan2(a sin, b cos), so the written end point lies on the polar ray.
  const double a = 4, b = 1, w = 0.7853981633974483;
  DXFO_ELLIPSE(2, 10, 0, a, b, 0, w, 3.141592653589793, 1, 1, 1, 0.25);
  g = geschrieben();
  // Here t = atan2(4, 1), about 1.326, not 0.785; the point (4 cos t, sin t) is about (0.97, 0.97)
  // and so lies at 45 degrees.
  const double t = zahl(*erste(g, 41));
  EXPECT_NEAR(t, std::atan2(a * std::sin(w), b * std::cos(w)), 1e-13);
  const double px = a * std::cos(t), py = b * std::sin(t);
  EXPECT_NEAR(std::atan2(py, px), w, 1e-13);
  EXPECT_NEAR(zahl(*erste(g, 42)), 3.141592653589793, 1e-13);
  // a = b keeps the angles; R12 writes nothing.
  DXFO_ELLIPSE(2, 0, 0, 1, 1, 0.3, 0.5, 1.5, 1, 1, 1, 0.25);
  g = geschrieben();
  EXPECT_EQ(zahl(*erste(g, 40)), 1.0);
  EXPECT_NEAR(zahl(*erste(g, 41)), 0.5, 1e-14);
  DXF_AUSGABE_VERSION = 1009;
  // The loss counters are global and the fixture does not reset them.
  kdxf::R12_VERLUST = {};
  // Leaving the ellipse out counts as success, so the return value stays 0 and only the counter
  // tells of the loss.
  EXPECT_EQ(DXFO_ELLIPSE(1, 0, 0, 1, 2, 0, 0, 0, 1, 1, 1, 0.25), 0);
  EXPECT_TRUE(text().empty());
  EXPECT_EQ(kdxf::R12_VERLUST.ellipsen, 1);
}

TEST_F(Entitaeten, PolylineFormsOfBothVersions) {
  const double x[3] = {0, 1, 1}, y[3] = {0, 0, 1};
  DXF_AUSGABE_VERSION = 1009;
  DXFO_POLYLINE(3, x, y, 1, 1, 1, 0.25);
  auto g = geschrieben();
  // A head of five groups, where 66 announces vertices, then eight groups for each vertex and a
  // bare 0 for SEQEND: 5 + 3 * 8 + 1 = 30.
  std::vector<long> r12 = {0, 8, 6, 62, 66};
  for (int k = 0; k < 3; ++k) r12.insert(r12.end(), {0, 8, 6, 62, 10, 20, 30, 42});
  r12.push_back(0);
  EXPECT_EQ(codes(g), r12);
  EXPECT_EQ(g.back().wert, "SEQEND");
  DXF_AUSGABE_VERSION = 1018;
  const auto h0 = DXF_HANDLE_ZAEHLER;
  DXFO_POLYLINE(3, x, y, 1, 1, 1, 0.25);
  g = geschrieben();
  EXPECT_EQ(DXF_HANDLE_ZAEHLER, h0 + 1);
  EXPECT_EQ(g[0].wert, "LWPOLYLINE");
  EXPECT_EQ(ohne_blanks(erste(g, 90)->wert), "3");
  DXFO_POLYLINE_VERTEX(3, x, y, 1, 1, 1, 0.25);
  g = geschrieben();
  // The LWPOLYLINE took one handle whatever its point count; the vertex form takes four more, for
  // the head and three vertices. SEQEND is the last group, so no handle follows it.
  EXPECT_EQ(DXF_HANDLE_ZAEHLER, h0 + 5);
  EXPECT_EQ(g.back().wert, "SEQEND");
  DXFO_POLYLINE(0, x, y, 1, 1, 1, 0.25);
  g = geschrieben();
  // Without points the entity still gets its head, which ends at the constant width (43); no
  // coordinates follow.
  EXPECT_EQ(codes(g).back(), 43);
}

TEST_F(Entitaeten, SolidAndPatternHatches) {
  const double x[3] = {0, 4, 0}, y[3] = {0, 0, 3};
  DXFO_HATCH(1, 0, 0, 3, x, y, 1, 3, 1, 0.25);
  auto g = geschrieben();
  EXPECT_EQ(g[0].wert, "HATCH");
  // Three corners give 4, since the closed outline repeats the first one.
  EXPECT_EQ(ohne_blanks(erste(g, 93)->wert), "4");
  EXPECT_EQ(ohne_blanks(erste(g, 70)->wert), "1");
  EXPECT_EQ(erste(g, 52), nullptr);
  EXPECT_EQ(erste(g, 470)->wert, "LINEAR");
  EXPECT_EQ(g.back().code, 1030);
  // Pattern 16 of the installation: 45 degrees, spacing 0.14, two families
  // (solid and line type 4), crossed: four lines; D1 = 100, so s = 0.14.
  std::int64_t n = 0;
  // The base set-up loads no hatch patterns, so this must precede the pattern styles below.
  GKHALS(std::string(KALMO_TEST_DATA) + "/../installation/HATCHES.CAD", 17, n);
  ASSERT_GE(n, 24);
  DXFO_HATCH(3, 16, 1, 3, x, y, 1, 3, 1, 0.25);
  g = geschrieben();
  EXPECT_EQ(ohne_blanks(erste(g, 78)->wert), "4");
  EXPECT_EQ(ohne_blanks(erste(g, 41)->wert), "0.140000000000000");
  std::vector<double> winkel, versatz;
  std::vector<std::string> striche;
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == 53) winkel.push_back(zahl(g[i]));
    // Codes 45 and 46 are the x and y of a line's offset, written one after the other; their
    // length is the distance between repeats.
    if (g[i].code == 45) versatz.push_back(std::hypot(zahl(g[i]), zahl(g[i + 1])));
    if (g[i].code == 79) striche.push_back(ohne_blanks(g[i].wert));
  }
  EXPECT_EQ(winkel, (std::vector<double>{45, 45, 135, 135}));
  // Two families alternate at a spacing of 0.14, so each one repeats after 2 * 0.14 = 0.28.
  for (double v : versatz) EXPECT_NEAR(v, 0.28, 1e-12);
  // Line type 1 has no dashes; line type 4 (dash-dot) four, scaled by D1 / 100.
  EXPECT_EQ(striche, (std::vector<std::string>{"0", "4", "0", "4"}));
  EXPECT_EQ(erste(g, 6)->wert, "Continuous");
  // Style 5 with pattern argument 0: pattern 15 crossed.
  DXFO_HATCH(5, 0, 0, 3, x, y, 1, 3, 1, 0.25);
  g = geschrieben();
  EXPECT_EQ(ohne_blanks(erste(g, 78)->wert), "2");
  EXPECT_EQ(ohne_blanks(erste(g, 41)->wert), "0.280000000000000");
  // Style 4: the colour nearest program colour 89, whatever the element's.
  DXFO_HATCH(4, 0, 0, 3, x, y, 1, 3, 1, 0.25);
  const auto v4 = geschrieben();
  EXPECT_EQ(ohne_blanks(erste(v4, 62)->wert), std::to_string(DXFO_COLOR(89)));
  DXFO_HATCH(3, 16, 1, 3, x, y, 1, 3, 1, 0.25);
  g = geschrieben();
  EXPECT_EQ(erste(g, 2)->wert, "Hatch");
  // Style 2: the closed outline as a polyline.
  DXFO_HATCH(2, 0, 0, 3, x, y, 1, 3, 1, 0.25);
  g = geschrieben();
  EXPECT_EQ(g[0].wert, "LWPOLYLINE");
  EXPECT_EQ(ohne_blanks(erste(g, 90)->wert), "4");
}

// R12 has no HATCH: every style leaves its closed boundary as a POLYLINE on
// the hatch's layer; only the fills are counted as lost (an outline style
// loses nothing).
TEST_F(Entitaeten, R12HatchesLeaveTheirBoundaryOnTheirLayer) {
  const double x[3] = {0, 4, 0}, y[3] = {0, 0, 3};
  DXF_AUSGABE_VERSION = 1009;
  kdxf::R12_VERLUST = {};
  // Style, colour written (style 4 fills in program colour 89).
  const struct {
    std::int64_t stil, farbe;
  } faelle[] = {{1, 3}, {2, 3}, {3, 3}, {4, 89}, {5, 3}};
  for (const auto& f : faelle) {
    EXPECT_EQ(DXFO_HATCH(f.stil, 16, 1, 3, x, y, 2, 3, 12, 0.25), 0);
    const auto g = geschrieben();
    ASSERT_FALSE(g.empty()) << f.stil;
    EXPECT_EQ(g[0].wert, "POLYLINE") << f.stil;
    EXPECT_EQ(erste(g, 8)->wert, "Schalung_12") << f.stil;
    // Shows that style 4 ignores the colour 3 passed in, while the other styles keep it.
    EXPECT_EQ(ohne_blanks(erste(g, 62)->wert), std::to_string(DXFO_COLOR(f.farbe))) << f.stil;
    std::vector<double> punkte;
    // In R12 the POLYLINE head has no group 10, so this gathers just the vertices, x from the
    // group and y from the one after it.
    for (std::size_t i = 0; i < g.size(); ++i)
      if (g[i].code == 10) punkte.push_back(zahl(g[i])), punkte.push_back(zahl(g[i + 1]));
    EXPECT_EQ(punkte, (std::vector<double>{0, 0, 4, 0, 0, 3, 0, 0})) << f.stil;
    EXPECT_EQ(g.back().wert, "SEQEND") << f.stil;
    // The element's line type for the outline style, else a continuous edge.
    std::string lt;
    DXFO_LTYP(f.stil == 2 ? 2 : 1, lt);
    EXPECT_EQ(erste(g, 6)->wert, lt) << f.stil;
  }
  // Five hatches were written, but style 2 is an outline anyway and is not counted.
  EXPECT_EQ(kdxf::R12_VERLUST.schraffuren, 4);
  EXPECT_EQ(kdxf::erfolgsmeldung("DXF-Datei erfolgreich erstellt"),
            "DXF-Datei erstellt; R12: 4 Schraffuren nur als Umriss");
  // The members are hatches, then ellipses. A count of 1 takes the singular wording, a count of 0
  // drops its part, and with no losses the caller's text comes back unchanged.
  kdxf::R12_VERLUST = {1, 1};
  EXPECT_EQ(kdxf::erfolgsmeldung("ok"), "DXF-Datei erstellt; R12: 1 Schraffur nur als Umriss, 1 Ellipse fehlt");
  kdxf::R12_VERLUST = {0, 3};
  EXPECT_EQ(kdxf::erfolgsmeldung("ok"), "DXF-Datei erstellt; R12: 3 Ellipsen fehlen");
  kdxf::R12_VERLUST = {};
  EXPECT_EQ(kdxf::erfolgsmeldung("ok"), "ok");
}

TEST_F(Entitaeten, EmptyPlanSectionsAndLayerTable) {
  EXPECT_EQ(DXFO_BLOCKS(), 0);
  auto g = geschrieben();
  int bloecke = 0;
  // Compares the whole value, so ENDBLK does not count.
  for (const auto& x : g) bloecke += x.wert == "BLOCK";
  EXPECT_EQ(bloecke, 3);
  // The 33 fixed handles plus six taken while writing the three blocks.
  EXPECT_EQ(DXF_HANDLE_ZAEHLER, 39);
  DXF_AUSGABE_VERSION = 1009;
  EXPECT_EQ(DXFO_HEADER(), 0);
  g = geschrieben();
  int vars = 0;
  // Code 9 introduces a header variable's name, so counting it counts the variables.
  for (const auto& x : g) vars += x.code == 9;
  EXPECT_EQ(vars, 29);
  DXF_AUSGABE_VERSION = 1018;
  EXPECT_EQ(DXFO_HEADER(), 0);
  g = geschrieben();
  vars = 0;
  for (const auto& x : g) vars += x.code == 9;
  EXPECT_EQ(vars, 29 + 72);
}

}  // namespace
