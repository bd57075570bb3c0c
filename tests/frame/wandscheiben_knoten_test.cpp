// Wall panels (their corner order, the command with presets and the drawing)
// and node merging.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "frame/befehlshilfe.h"
#include "frame/planelemente.h"
#include "frame/rechenkern_anmelden.h"
#include "frame/wandscheiben.h"
#include "tests/drawing/zeichentest.h"

namespace {

using namespace krahmen;
using I8 = std::int64_t;

class WandKnoten : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    vorgaben_startwerte();
    RS_AKTUELL = {};
    RL_AKTUELL = {};
    RP_AKTUELL = {};
    planelemente_anmelden();
    rechenkern_anmelden();
    befehle_anmelden();
    ERGEBNIS_ANZEIGE = {};
  }
  static bool gezeigt(const std::string& t) { return ZeichenTest::gezeigt(kbase::L1(t)); }
  static I8 stab(double x1, double y1, double x2, double y2) {
    auto& a = RS_AKTUELL;
    a.P = {};
    a.X[1] = x1, a.Y[1] = y1, a.X[2] = x2, a.Y[2] = y2;
    I8 n = 0;
    EXPECT_EQ(RSEIN(n), 0);
    return n;
  }
  static I8 lager(double x, double y) {
    RS_AKTUELL.P = {};
    RS_AKTUELL.X[1] = x, RS_AKTUELL.Y[1] = y;
    RL_AKTUELL = {};
    RL_AKTUELL.feder_x = RL_AKTUELL.feder_y = -1;
    I8 n = 0;
    EXPECT_EQ(RLEIN(n), 0);
    return n;
  }
  // A node load at (x, y) (stab 0) or a line load on member stab.
  static I8 last(I8 stab, double x = 0, double y = 0) {
    RP_AKTUELL = {};
    RP_AKTUELL.art = stab > 0 ? 201 : 101, RP_AKTUELL.stab = stab, RP_AKTUELL.lastfall = 1;
    RP_AKTUELL.kategorie = 1, RP_AKTUELL.x = x, RP_AKTUELL.y = y;
    RP_NEU = {0, 10, 10, 0, 0, 0, 0, 0, 1, 0, 1, 1};
    I8 n = 0;
    EXPECT_EQ(RPEIN(n), 0);
    return n;
  }
  static bool lebt(I8 p) { return p >= 1 && p <= P_FELD.anzahl && P_FELD.typ(p) == kdb::PT_PUNKT; }
  // Every frame reference points at a live point, every member load at a
  // live member, and each member counts exactly the loads on it.
  static void plan_heil() {
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      const I8 t = E_FELD.typ(r);
      if (t == TYP_STAB) {
        EXPECT_TRUE(lebt(E_FELD.I(r, 7)) && lebt(E_FELD.I(r, 8))) << "member " << r;
        I8 n = 0;
        for (I8 l = 1; l <= E_FELD.anzahl; ++l) n += E_FELD.typ(l) == TYP_LAST && E_FELD.I(l, 8) == r;
        EXPECT_EQ(E_FELD.I(r, 5), n) << "member " << r;
      }
      if (t == TYP_LAGER || (t == TYP_LAST && E_FELD.I(r, 7) > 0)) {
        EXPECT_TRUE(lebt(E_FELD.I(r, 7))) << r;
      }
      if (t == TYP_LAST && E_FELD.I(r, 8) > 0) {
        EXPECT_EQ(E_FELD.typ(E_FELD.I(r, 8)), TYP_STAB) << "load " << r;
      }
    }
  }
};

// ------------------------------------------------------------ wall panels

TEST(Wandscheibe, EckenReihenfolge) {
  struct Fall {
    const char* name;
    double x[4], y[4];
    std::array<int, 4> soll;
  } faelle[] = {
      {"counter-clockwise from the lower left", {0, 4, 4, 0}, {0, 0, 3, 3}, {2, 3, 0, 1}},
      {"clockwise from the upper left", {0, 4, 4, 0}, {3, 3, 0, 0}, {1, 2, 3, 0}},
      {"equal distances: the first entered", {0, 2, 1, 1}, {1, 1, 0, 2}, {1, 2, 3, 0}},
      {"all at one place: the first entered", {5, 5, 5, 5}, {5, 5, 5, 5}, {0, 1, 2, 3}},
      {"negative coordinates", {-4, -1, -1, -4}, {-3, -3, -1, -1}, {2, 3, 0, 1}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(ecken_reihenfolge(f.x, f.y), f.soll);
  }
}

// The panel entered counter-clockwise from (0, 0) with ho 0.5 set in the
// presets: corners (4,3), (0,3), (0,0), (4,0), the values of the presets in
// its rows, the outline and the two beam lines drawn; "vertikal" makes the
// rectangle through corner 1, the x of corner 2 and the y of corner 3.
TEST_F(WandKnoten, WandscheibeAddieren) {
  ASSERT_EQ(befehl(30, 11, "1 2 2 0.5 5 0.25 ] 0 0 4 0 4 3 0 3"), 0);
  EXPECT_EQ(WS_AKTUELL.ho, 0.5);
  EXPECT_EQ(WS_AKTUELL.breite_ho, 0.25);
  auto w = zeilen(TYP_WAND);
  ASSERT_EQ(w.size(), 1u);
  I8 n = w[0];
  ASSERT_EQ(WSLES(n), 0);
  const auto& a = RS_AKTUELL;
  const double soll[4][2] = {{4, 3}, {0, 3}, {0, 0}, {4, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.X[i + 1], soll[i][0]) << i;
    EXPECT_EQ(a.Y[i + 1], soll[i][1]) << i;
  }
  const I8 f = E_FELD.I(n, 4);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(f, 7)), 0.5);
  EXPECT_EQ(E_FELD.R(n, 2), 0.25);
  // Outline, then the top beam line 0.5 below the top edge, then the bottom
  // one on the bottom edge (hu 0).
  std::vector<std::vector<double>> linien;
  for (const auto& e : ztest::dxf)
    if (e.art == "LINE" || e.art == "POLYLINE" || e.art == "LWPOLYLINE") linien.push_back(e.werte);
  ASSERT_GE(linien.size(), 3u) << ztest::dxf.size();
  const auto& oben = linien[linien.size() - 2];
  const auto& unten = linien.back();
  EXPECT_EQ(oben, (std::vector<double>{4, 2.5, 0, 2.5}));
  EXPECT_EQ(unten, (std::vector<double>{0, 0, 4, 0}));

  ASSERT_EQ(befehl(30, 11, "2 1 0 0.2 4.1 0 4 3 0.1 3.2"), 0);
  w = zeilen(TYP_WAND);
  ASSERT_EQ(w.size(), 2u);
  n = w[1];
  ASSERT_EQ(WSLES(n), 0);
  // Corner 1 (4, 3), corner 2 (0.1, 3.2), corner 3 (0, 0.2): x 0.1, y 0.2.
  const double rechteck[4][2] = {{4, 3}, {0.1, 3}, {0.1, 0.2}, {4, 0.2}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.X[i + 1], rechteck[i][0]) << i;
    EXPECT_EQ(a.Y[i + 1], rechteck[i][1]) << i;
  }
  // A cancel at a corner stores nothing.
  ASSERT_EQ(befehl(30, 11, "1 1 0 0 4 0 ]"), 0);
  EXPECT_EQ(zeilen(TYP_WAND).size(), 2u);
}

}  // namespace
