// The HATCH and DIMENSION readers on small hand-written files: fill and
// pattern choice, the boundary paths (polyline with bulges, lines, arcs in
// both senses, splines, whole circles), the store's limit, and dimensions
// rebuilt as program dimensions on their points or drawn from their blocks.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/bemassung.h"
#include "tests/dxf/lesetest.h"

namespace {

using namespace lesetest;
using kzeichnen::BEMASSUNGS_BILD;
using G = std::vector<std::pair<int, std::string>>;

G operator+(G a, const G& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A HATCH head: fill flag (none when empty), then the rest.
G schraffur(const std::string& voll, const G& rest) {
  G g = {{0, "HATCH"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {210, "0"}, {220, "0"}, {230, "1"}, {2, "ANSI31"}};
  if (!voll.empty()) g.push_back({70, voll});
  return g + rest;
}

// A closed polyline path of the given corners, without bulges.
G polygon(const std::vector<std::pair<double, double>>& p) {
  G g = {{92, "2"}, {72, "0"}, {73, "1"}, {93, std::to_string(p.size())}};
  for (auto [x, y] : p) {
    g.push_back({10, std::to_string(x)});
    g.push_back({20, std::to_string(y)});
  }
  g.push_back({97, "0"});
  return g;
}

const G kQuadrat = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});

// Boundary points of a recorded hatch (after style, pattern, digit 5).
std::vector<std::pair<double, double>> rand(const ztest::Entitaet& e) {
  std::vector<std::pair<double, double>> p;
  for (std::size_t k = 3; k + 1 < e.werte.size(); k += 2) p.push_back({e.werte[k], e.werte[k + 1]});
  return p;
}

class Schraffur : public Lesen {
 protected:
  void SetUp() override {
    Lesen::SetUp();
    PLANVOREINSTELLUNG.nhp = 30;  // the installation's patterns
  }
  std::vector<ztest::Entitaet> schraffuren(const G& g) {
    EXPECT_EQ(lesen(entitaeten(g)), kdxf::Ende::normal);
    return art("HATCH");
  }
};

TEST_F(Schraffur, FillAndPatternFollowTheFirstPatternLine) {
  struct Fall {
    std::string voll;
    std::vector<std::string> winkel;  // angles of the pattern lines
    double stil, muster;
  } faelle[] = {
      {"", {}, 1, 1},          {"1", {"45"}, 1, 1},     {"0", {"45", "135"}, 3, 13}, {"0", {"-45"}, 3, 22},
      {"0", {"135"}, 3, 22},   {"0", {"90"}, 3, 7},     {"0", {"0"}, 3, 1},          {"0", {"315"}, 3, 13},
      {"0", {"180"}, 3, 1},    {"0", {"270"}, 3, 7},    {"0", {}, 3, 1},
  };
  for (const auto& f : faelle) {
    G muster = {{75, "1"}, {76, "1"}, {52, "0"}, {41, "1"}, {77, "0"}, {78, std::to_string(f.winkel.size())}};
    for (const auto& w : f.winkel)
      muster = muster + G{{53, w}, {43, "0"}, {44, "0"}, {45, "-0.1"}, {46, "0.1"}, {79, "2"}, {49, "0.2"},
                          {49, "-0.1"}};
    E_FELD.clear();
    P_FELD.clear();
    const auto h = schraffuren(schraffur(f.voll, G{{91, "1"}} + kQuadrat + muster + G{{98, "1"}, {10, "0.5"},
                                                                                        {20, "0.5"}}));
    ASSERT_EQ(h.size(), 1u) << f.voll << " " << f.winkel.size();
    EXPECT_EQ(h[0].werte[0], f.stil) << f.voll;
    EXPECT_EQ(h[0].werte[1], f.muster) << (f.winkel.empty() ? "-" : f.winkel[0]);
    EXPECT_EQ(rand(h[0]).size(), 5u);
  }
}

TEST_F(Schraffur, BoundaryPaths) {
  // Polyline path with bulges 0, 1, 0, 0, closed: 4 + 1 + 35 points, the
  // second side a half circle of 37 points to the right of (1,0)->(1,1).
  auto h = schraffuren(schraffur("1", {{91, "1"}, {92, "3"}, {72, "1"}, {73, "1"}, {93, "4"}, {10, "0"}, {20, "0"},
                                       {42, "0"}, {10, "1"}, {20, "0"}, {42, "1"}, {10, "1"}, {20, "1"}, {42, "0"},
                                       {10, "0"}, {20, "1"}, {42, "0"}, {97, "0"}}));
  ASSERT_EQ(h.size(), 1u);
  auto p = rand(h[0]);
  ASSERT_EQ(p.size(), 40u);
  for (std::size_t k = 1; k <= 37; ++k)
    EXPECT_NEAR(std::hypot(p[k].first - 1, p[k].second - 0.5), 0.5, 1e-9) << k;
  EXPECT_NEAR(p[19].first, 1.5, 1e-9);  // the middle of the half circle
  EXPECT_NEAR(p[37].second, 1, 1e-12);
  EXPECT_EQ(p[39], p[0]);

  // Edge paths: four lines give five points, the last the first; a
  // circular arc with flag 73 = 0 from 0 to 90 runs clockwise to -90; a
  // spline is its three control points; a whole circle is round.
  E_FELD.clear();
  P_FELD.clear();
  h = schraffuren(schraffur(
      "1", {{91, "4"},
            {92, "1"}, {93, "4"},
            {72, "1"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"},
            {72, "1"}, {10, "2"}, {20, "0"}, {11, "2"}, {21, "2"},
            {72, "1"}, {10, "2"}, {20, "2"}, {11, "0"}, {21, "2"},
            {72, "1"}, {10, "0"}, {20, "2"}, {11, "0"}, {21, "0"}, {97, "0"},
            {92, "1"}, {93, "2"},
            {72, "2"}, {10, "5"}, {20, "5"}, {40, "1"}, {50, "0"}, {51, "90"}, {73, "0"},
            {72, "1"}, {10, "5"}, {20, "4"}, {11, "6"}, {21, "5"}, {97, "0"},
            {92, "1"}, {93, "1"},
            {72, "4"}, {94, "3"}, {73, "0"}, {74, "0"}, {95, "0"}, {96, "3"}, {10, "10"}, {20, "0"}, {10, "11"},
            {20, "1"}, {10, "12"}, {20, "0"}, {97, "0"},
            {92, "1"}, {93, "1"},
            {72, "2"}, {10, "20"}, {20, "0"}, {40, "-2"}, {50, "0"}, {51, "360"}, {73, "1"}, {97, "0"}}));
  ASSERT_EQ(h.size(), 4u);
  p = rand(h[0]);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[4], p[0]);
  EXPECT_EQ(p[2], (std::pair<double, double>{2, 2}));
  p = rand(h[1]);
  ASSERT_EQ(p.size(), 38u);  // 37 arc points, the line's end
  EXPECT_NEAR(p[0].first, 6, 1e-12);
  EXPECT_NEAR(p[18].first, 5 + std::cos(kPi / 4), 1e-9);
  EXPECT_NEAR(p[18].second, 5 - std::sin(kPi / 4), 1e-9);
  EXPECT_NEAR(p[36].second, 4, 1e-9);
  EXPECT_EQ(p[37], (std::pair<double, double>{6, 5}));
  p = rand(h[2]);
  EXPECT_EQ(p, (std::vector<std::pair<double, double>>{{10, 0}, {11, 1}, {12, 0}}));
  p = rand(h[3]);
  ASSERT_EQ(p.size(), 37u);
  EXPECT_NEAR(p[9].first, 20, 1e-9);  // a quarter turn on: the top of the circle
  EXPECT_NEAR(p[9].second, 2, 1e-9);
  // Every path a hatch of the same presets.
  for (const auto& e : h) EXPECT_EQ(e.farbe, h[0].farbe);
}

TEST_F(Schraffur, TwoPathsAndTheSourceReferencesOfLaterVersions) {
  // An outer boundary and an island; their groups 97 are read even though
  // a version after 2010 counts as R12 in the header.
  auto h = schraffuren(schraffur("0", G{{91, "2"}} + polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}) +
                                          G{{92, "18"}, {72, "0"}, {73, "1"}, {93, "3"}, {10, "2"}, {20, "2"},
                                            {10, "4"}, {20, "2"}, {10, "3"}, {20, "4"}, {97, "1"}, {330, "1F"}} +
                                          G{{75, "1"}, {76, "1"}, {78, "1"}, {53, "45"}, {43, "0"}, {44, "0"},
                                            {45, "0"}, {46, "1"}, {79, "0"}}));
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(rand(h[0]).size(), 5u);
  EXPECT_EQ(rand(h[1]).size(), 4u);
  EXPECT_EQ(h[1].werte[1], 13);
  // Paper space dropped with the space choice "Modelspace"; DXF_IN_BLOCKS
  // reads without making anything.
  E_FELD.clear();
  DXF_BEREICH = 0;
  EXPECT_TRUE(schraffuren(schraffur("1", G{{67, "1"}, {91, "1"}} + kQuadrat)).empty());
}

TEST_F(Schraffur, APathBeyondTheStoreIsLeftOutAndLogged) {
  auto viele = [](int n, double y0) {
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < n; ++k) p.push_back({k * 0.001, y0 + (k % 2) * 0.5});
    return polygon(p);
  };
  // 2500 + 2501 points do not fit into 4000: the second path is left out,
  // the first and the third (small) stay, the LINE behind is read.
  auto h = schraffuren(schraffur("1", G{{91, "3"}} + viele(2500, 0) + viele(2500, 10) + kQuadrat) +
                       G{{0, "LINE"}, {10, "0"}, {11, "1"}});
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(rand(h[0]).size(), 2501u);  // 2500 corners and the closing point
  EXPECT_EQ(rand(h[1]).size(), 5u);
  EXPECT_TRUE(gezeigt("HATCH: Umrandung mit 2501 Punkten passt nicht in 4000 Punkte, ausgelassen"));
  EXPECT_EQ(art("LINE").size(), 1u);
  // One path of 5000 points: no hatch, the message, the reading goes on.
  E_FELD.clear();
  P_FELD.clear();
  h = schraffuren(schraffur("1", G{{91, "1"}} + viele(5000, 0)) + G{{0, "LINE"}, {10, "0"}, {11, "1"}});
  EXPECT_TRUE(h.empty());
  EXPECT_TRUE(gezeigt("HATCH: Umrandung mit 5001 Punkten passt nicht in 4000 Punkte, ausgelassen"));
  EXPECT_EQ(art("LINE").size(), 1u);
}

TEST_F(Schraffur, DamagedBoundaryDataEndsAtTheNextEntity) {
  // Counts far beyond the data: a group 0 inside them ends the HATCH; the
  // complete paths before it stay and the next entity is read.
  for (const G& kaputt : {G{{91, "2"}} + kQuadrat + G{{92, "1"}, {93, "2000"}, {72, "4"}, {95, "999999999"}},
                          G{{91, "1"}} + kQuadrat + G{{78, "1000000"}, {53, "45"}},
                          G{{91, "1"}} + kQuadrat + G{{98, "99999999999"}}}) {
    E_FELD.clear();
    P_FELD.clear();
    const auto h = schraffuren(schraffur("1", kaputt) + G{{0, "LINE"}, {10, "0"}, {11, "1"}});
    EXPECT_EQ(h.size(), 1u);
    EXPECT_EQ(art("LINE").size(), 1u);
  }
  // Cut inside the boundary: the file's end is the import's error end.
  const std::string t = entitaeten(schraffur("1", G{{91, "1"}} + kQuadrat));
  EXPECT_EQ(lesen(t.substr(0, t.find("\n97\n"))), kdxf::Ende::fehler);
}

class Bemassung : public Lesen {
 protected:
  void SetUp() override {
    Lesen::SetUp();
    DXF_BEMASSUNGSMODUS = 1;
  }
  // A DIMENSION of type `typ` with D, P1, P2 and further groups.
  static G mass(const std::string& typ, std::pair<double, double> d, std::pair<double, double> p1,
                std::pair<double, double> p2, const G& rest = {}) {
    auto s = [](double v) { return std::to_string(v); };
    return G{{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}, {10, s(d.first)}, {20, s(d.second)}, {30, "0"},
             {11, "9"},         {21, "9"}, {70, typ},  {1, "<>"},        {3, "Standard"},    {13, s(p1.first)},
             {23, s(p1.second)}, {33, "0"}, {14, s(p2.first)}, {24, s(p2.second)}, {34, "0"}} +
           rest;
  }
  // The only dimension of the plan, read and computed.
  static BEMASSUNG_ZUSTAND_t gelesen() {
    const auto z = zeilen(40);
    EXPECT_EQ(z.size(), 1u);
    if (z.size() != 1) return {};
    EXPECT_EQ(BMLES(z[0]), 0);
    const BEMASSUNG_ZUSTAND_t b = BEMASSUNG_ZUSTAND;
    EXPECT_EQ(kzeichnen::bemassung_rechnen(0.25), 0);
    return b;
  }
};

TEST_F(Bemassung, LinearAndAlignedDimensionsOnTheirPoints) {
  struct Fall {
    G mass;
    std::int64_t kind;
    double ax, ay, cx, cy, wert;  // the dimension line's ends, the value
  } faelle[] = {
      {mass("32", {2, 1}, {0, 0}, {4, 0}), 2, 0, 1, 4, 1, 4},
      {mass("160", {2, 1}, {0, 0}, {4, 0}), 2, 0, 1, 4, 1, 4},
      // Vertical (rotation 90): the line through D in the direction 90.
      {mass("32", {2, 1}, {0, 0}, {0, 3}, {{50, "90"}}), 2, 2, 0, 2, 3, 3},
      // Aligned from (0, 0) to (3, 4) with D on the left at distance 1.
      {mass("33", {-0.8, 0.6}, {0, 0}, {3, 4}, {{50, "45"}}), 2, -0.8, 0.6, 2.2, 4.6, 5},
      {mass("0", {2, 1}, {0, 0}, {4, 0}, {{52, "60"}}), 2, 0, 1, 4, 1, 4},
      {mass("0", {2, 1}, {0, 0}, {4, 0}, {{52, "120"}}), 3, -1, -1, -1, -1, 4},
      {mass("0", {2, 1}, {0, 0}, {4, 0}, {{52, "-120"}}), 3, -1, -1, -1, -1, 4},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    ASSERT_EQ(lesen(entitaeten(f.mass)), kdxf::Ende::normal);
    EXPECT_EQ(zeilen(10).size(), 2u);  // the two marks made for P1 and P2
    ASSERT_EQ(zeilen(30).size(), 1u);
    const auto b = gelesen();
    EXPECT_EQ(b.kind, f.kind);
    EXPECT_EQ(b.linie, zeilen(30)[0]);
    EXPECT_NEAR(BEMASSUNGS_BILD.wert, f.wert, 1e-9);
    if (f.ax < 0 && f.ay < 0) continue;
    EXPECT_NEAR(BEMASSUNGS_BILD.ax, f.ax, 1e-9);
    EXPECT_NEAR(BEMASSUNGS_BILD.ay, f.ay, 1e-9);
    EXPECT_NEAR(BEMASSUNGS_BILD.cx, f.cx, 1e-9);
    EXPECT_NEAR(BEMASSUNGS_BILD.cy, f.cy, 1e-9);
  }
  // A point within 1e-5 of a definition point is used: one mark only.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(lesen(entitaeten(G{{0, "POINT"}, {10, "4.000001"}, {20, "0"}} + mass("32", {2, 1}, {0, 0}, {4, 0}))),
            kdxf::Ende::normal);
  EXPECT_EQ(zeilen(10).size(), 2u);
  // Paper space with the choice "Modelspace": nothing at all.
  E_FELD.clear();
  P_FELD.clear();
  DXF_BEREICH = 0;
  ASSERT_EQ(lesen(entitaeten(mass("32", {2, 1}, {0, 0}, {4, 0}, {{67, "1"}}))), kdxf::Ende::normal);
  EXPECT_EQ(E_FELD.anzahl, 0);
}

TEST_F(Bemassung, OrdinateDimensions) {
  ASSERT_EQ(lesen(entitaeten(mass("6", {0, 0}, {2, 5}, {4, 5}))), kdxf::Ende::normal);
  auto b = gelesen();
  EXPECT_EQ(b.kind, 4);
  EXPECT_NEAR(b.r1, 2, 1e-12);
  EXPECT_NEAR(b.r2, 5, 1e-12);
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(lesen(entitaeten(mass("102", {0, 0}, {2, 5}, {2, 7}))), kdxf::Ende::normal);
  b = gelesen();
  EXPECT_EQ(b.kind, 7);
  EXPECT_NEAR(b.r1, 2, 1e-12);
  EXPECT_NEAR(b.r2, 2, 1e-12);
}

// Blocks *D10 and *D1 (base point (1, 0)), each a LINE, and a block *D2
// whose dimension draws *D2 again.
std::string mit_bloecken(const G& entitaeten_) {
  return gruppen({{0, "SECTION"}, {2, "BLOCKS"},
                  {0, "BLOCK"}, {8, "0"}, {2, "*D10"}, {70, "1"}, {10, "0"}, {20, "0"}, {3, "*D10"},
                  {0, "LINE"}, {8, "0"}, {10, "50"}, {20, "0"}, {11, "60"}, {21, "0"}, {0, "ENDBLK"},
                  {0, "BLOCK"}, {8, "0"}, {2, "*D1"}, {70, "1"}, {10, "1"}, {20, "0"}, {3, "*D1"},
                  {0, "LINE"}, {8, "0"}, {10, "1"}, {20, "0"}, {11, "5"}, {21, "0"},
                  {0, "LINE"}, {8, "0"}, {10, "1"}, {20, "0"}, {11, "1"}, {21, "3"}, {0, "ENDBLK"},
                  {0, "BLOCK"}, {8, "0"}, {2, "*D2"}, {70, "1"}, {10, "0"}, {20, "0"},
                  {0, "DIMENSION"}, {2, "*D2"}, {70, "3"}, {0, "ENDBLK"},
                  {0, "ENDSEC"}}) +
         entitaeten(entitaeten_);
}

TEST_F(Bemassung, DrawnFromTheirBlocks) {
  // A diameter dimension is drawn from its block with the full transform
  // (the block's base point taken off); in the mode "as elements" a linear
  // one with the file transform alone. Names match exactly: *D1 is not *D10.
  struct Fall {
    std::int64_t modus;
    std::string typ;
    double x0;  // where the block's first line starts
  } faelle[] = {{1, "35", 0}, {2, "32", 1}};
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    DXF_BEMASSUNGSMODUS = f.modus;
    ASSERT_EQ(lesen(mit_bloecken(mass(f.typ, {2, 1}, {0, 0}, {4, 0}) + G{{0, "LINE"}, {10, "7"}, {11, "8"}})),
              kdxf::Ende::normal);
    EXPECT_TRUE(zeilen(40).empty());
    const auto l = art("LINE");
    ASSERT_EQ(l.size(), 3u) << f.modus;
    EXPECT_EQ(l[0].werte, (std::vector<double>{f.x0, 0, f.x0 + 4, 0}));
    EXPECT_EQ(l[2].werte, (std::vector<double>{7, 0, 8, 0}));  // the dispatch goes on behind
    EXPECT_FALSE(kdxf::LESEZUSTAND.bemassungsblock);
  }
  // Without a block name, or with a name not in the table: nothing drawn.
  DXF_BEMASSUNGSMODUS = 2;
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(lesen(mit_bloecken({{0, "DIMENSION"}, {70, "3"}, {0, "DIMENSION"}, {2, "*D"}, {70, "3"}})),
            kdxf::Ende::normal);
  EXPECT_EQ(E_FELD.anzahl, 0);
  // A block that draws itself ends the reading after 64 levels with a
  // message (with two such dimensions it would multiply without bound).
  ASSERT_EQ(lesen(mit_bloecken({{0, "DIMENSION"}, {2, "*D2"}, {70, "3"}, {0, "LINE"}, {11, "1"}})),
            kdxf::Ende::fehler);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Block *D2: mehr als 64 Bemaßungsblöcke ineinander")));
  EXPECT_TRUE(gezeigt("error in dimension"));
  EXPECT_EQ(kdxf::LESEZUSTAND.blocktiefe, 0);
}

}  // namespace
