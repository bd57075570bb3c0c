// Wall panels (their corner order, the command with presets and the drawing)
// and node merging (single pairs, the automatic run with its count, members
// that shrink to one point with their loads, and the grid search of close
// pairs against the scan over all pairs).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "frame/befehlshilfe.h"
#include "frame/knoten_vereinen.h"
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
    knoten_vereinen_zuruecksetzen();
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

// Corners clicked: a corner caught at the point of the corner before is
// "Punkte identisch" and asked again; caught corners share the member's
// points.
TEST_F(WandKnoten, WandscheibeFaengtPunkte) {
  const I8 s = stab(0, 0, 4, 0);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.02, 0.01}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}})
    dtest::antworten.push_back(dtest::position(x, y));
  ASSERT_EQ(befehl(30, 11, "1 1"), 0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  const auto w = zeilen(TYP_WAND);
  ASSERT_EQ(w.size(), 1u);
  // Corner 1 is (4, 3); corners 3 and 4 the member's start and end.
  EXPECT_EQ(E_FELD.I(w[0], 9), E_FELD.I(s, 7));
  EXPECT_EQ(E_FELD.I(w[0], 10), E_FELD.I(s, 8));
}

// ----------------------------------------------------------- node merging

// Catch distance 0.02: the ends 0.006 / 0.004 apart are joined on the
// higher point; (0, 0) and (0.01, 0) are not (the test is strict), (0, 0)
// and (0.009, 0.009) are.
TEST_F(WandKnoten, AutomatischVereinen) {
  const I8 s1 = stab(0, 0, 4, 0.004), s2 = stab(4.006, 0, 8, 0);
  ASSERT_EQ(befehl(30, 19, "2 0.02"), 0);
  EXPECT_TRUE(gezeigt("Anzahl zusammen gelegter Punkte = 1"));
  EXPECT_EQ(E_FELD.I(s1, 8), E_FELD.I(s2, 7));
  EXPECT_EQ(E_FELD.I(s1, 8), 3);
  EXPECT_FALSE(lebt(2));
  plan_heil();

  struct Fall {
    const char* name;
    double x2, y2;
    const char* meldung;
    bool vereint;
  } faelle[] = {
      {"0.01 apart in x: not joined", 0.01, 0, "Anzahl zusammen gelegter Punkte = 0", false},
      {"0.0127 apart diagonally: joined", 0.009, 0.009, "Anzahl zusammen gelegter Punkte = 1", true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    const I8 a = stab(0, 0, 0, 5), b = stab(f.x2, f.y2, 5, 5);
    ASSERT_EQ(befehl(30, 19, "2 0.02"), 0);
    EXPECT_TRUE(gezeigt(f.meldung));
    EXPECT_EQ(E_FELD.I(a, 7) == E_FELD.I(b, 7), f.vereint);
  }
  // Catch distance 0: nothing is joined; the answer is remembered.
  dtest::geschrieben.clear();
  ASSERT_EQ(befehl(30, 19, "2 0"), 0);
  EXPECT_TRUE(gezeigt("Anzahl zusammen gelegter Punkte = 0"));
  dtest::geschrieben.clear();
  ASSERT_EQ(befehl(30, 19, "2 ]"), 0);
  EXPECT_FALSE(gezeigt("Anzahl"));
}

// Three points pairwise close, numbered 1, 3 and 5 with far points between:
// every reference ends on the highest, and the count is the pairs (3).
TEST_F(WandKnoten, GruppeEndetAufDemHoechstenPunkt) {
  const I8 s1 = stab(0, 0, 10, 0), s2 = stab(0.003, 0.002, 10, 10), s3 = stab(-0.002, 0.004, 0, 10);
  const I8 l = lager(0, 0);
  ASSERT_EQ(E_FELD.I(s3, 7), 5);
  ASSERT_EQ(befehl(30, 19, "2 0.02"), 0);
  EXPECT_TRUE(gezeigt("Anzahl zusammen gelegter Punkte = 3"));
  for (I8 s : {s1, s2, s3}) EXPECT_EQ(E_FELD.I(s, 7), 5) << s;
  EXPECT_EQ(E_FELD.I(l, 7), 5);
  EXPECT_FALSE(lebt(1));
  EXPECT_FALSE(lebt(3));
  plan_heil();
}

// Single pairs: a bearing and a node load on a move to b, a member load on a
// member from a stays on it; the member from a to b is deleted with its
// loads first, and the members at a now end at b. b's only user was that
// member: it stays for the members moved to it after the deletion.
TEST_F(WandKnoten, EinzelnMitLastenUndKurzemStab) {
  const I8 kurz = stab(0, 0, 2, 0);  // points 1 (0, 0) and 2 (2, 0)
  const I8 s = stab(0, 0, 0, 4), t = stab(5, 0, 0, 0);
  const I8 lk = last(kurz), ls = last(s), kn = last(0, 0, 0), lg = lager(0, 0);
  ASSERT_EQ(E_FELD.I(kurz, 5), 1);
  ASSERT_EQ(befehl(30, 19, "1 0.02 0 0 0 0 0 0 2 0 ]"), 0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  EXPECT_NE(E_FELD.typ(kurz), TYP_STAB);
  EXPECT_NE(E_FELD.typ(lk), TYP_LAST);
  EXPECT_EQ(E_FELD.I(s, 7), 2);
  EXPECT_EQ(E_FELD.I(t, 8), 2);
  EXPECT_EQ(E_FELD.I(kn, 7), 2);
  EXPECT_EQ(E_FELD.I(lg, 7), 2);
  EXPECT_EQ(E_FELD.I(ls, 8), s);
  EXPECT_TRUE(lebt(2));
  EXPECT_FALSE(lebt(1));
  plan_heil();
  // Nothing is left marked for a redraw.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) EXPECT_FALSE(kdb::markiert(r)) << r;
}

// The grid finds the same pairs in the same order as the scan over all
// pairs: clustered random clouds, points on the cell lines, duplicates,
// points that are not finite, a catch distance of 0.
TEST(NahePaare, GitterWieAllePaare) {
  std::mt19937 g(7);
  for (int runde = 0; runde < 60; ++runde) {
    SCOPED_TRACE(runde);
    const int n = 50 + runde * 20;
    const double h = runde % 10 == 9 ? 0.0 : 0.01 * (1 + runde % 4);
    std::uniform_real_distribution<double> w(-1.0, 1.0);
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
      if (i > 0 && i % 5 == 0) {
        const auto k = std::size_t(g() % std::size_t(i));
        x.push_back(x[k] + h * w(g)), y.push_back(y[k] + h * w(g));
      } else if (i % 11 == 0) {
        x.push_back(h * double(int(g() % 20) - 10)), y.push_back(h * double(int(g() % 20) - 10));
      } else {
        x.push_back(w(g) * (runde % 3 == 0 ? 1e4 : 1.0)), y.push_back(w(g));
      }
    }
    x.push_back(x[3]), y.push_back(y[3]);
    x.push_back(NAN), y.push_back(y[1]);
    x.push_back(INFINITY), y.push_back(0);
    EXPECT_EQ(nahe_paare(x, y, h), nahe_paare_alle(x, y, h));
  }
}

}  // namespace
