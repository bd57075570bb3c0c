// The column's detailing: the zone dialogue and its offered values, the
// stirrup and bar groups of the cross-section, the zones, bars and starter
// stirrups of the elevation, and the added bars and ties.
#include "tests/construction/stuetzetest.h"

namespace {

using namespace stuetzetest;

TEST_F(Stuetze, AdmissibleSpacingAndTheOfferedLengths) {
  S.STUE_BREITE = 0.3, S.STUE_DICKE = 0.4;
  kbau::StueDetail d;
  d.ds_l = 20;
  EXPECT_NEAR(kbau::stue_s_zul(d), 0.24, 1e-12);
  d.ds_z = 16;
  EXPECT_NEAR(kbau::stue_s_zul(d), 0.192, 1e-12);
  // ⌀28 in 0.40 x 0.50: 0.336 capped at 0.30.
  S.STUE_BREITE = 0.4, S.STUE_DICKE = 0.5;
  d.ds_l = 28, d.ds_z = 0;
  EXPECT_NEAR(kbau::stue_s_zul(d), 0.30, 1e-12);
  d.s_zul = 0.24;
  EXPECT_NEAR(kbau::stue_s_reduziert(d), 0.14, 1e-12);
  // lb offered, C30/37, B500, good bond: ⌀16 0.58, ⌀20 0.73, ⌀25 0.91.
  for (auto [ds, l] : {std::pair{16.0, 0.58}, {20.0, 0.73}, {25.0, 0.91}}) {
    double lb = 0, lbn = 0;
    STB_LB(1, 30, 1, ds, 1, 1, lb);
    STB_LB_EQ(1, 30, 1, ds, 1, 1, 0, 1, 0, 2, 0, 0.0, 0.0, 1.0, 0.03, 0.06, lbn);
    EXPECT_NEAR(lb, l, 1e-9) << ds;
    EXPECT_NEAR(lbn, l, 1e-9) << ds;
  }
  double lb = 0;
  STB_LB(0, 30, 1, 20.0, 1, 1, lb);
  EXPECT_NEAR(lb, 0.7246, 1e-4);
}

// The zone dialogue's ways out: a_o, s_E and konz end with 0, the other
// prompts with 1; nothing is created.
TEST_F(Stuetze, ZoneCancels) {
  const std::string vor = kInnen + "1 0 0 2 5 1 5 3 12 1 1 6 4 4 ";
  struct Fall {
    std::string zeile;
    int status;
  };
  for (const Fall& f : {Fall{vor, 1}, Fall{vor + "0.24", 0}, Fall{vor + "0.24 0.05", 1},
                        Fall{vor + "0.24 0.05 0.73", 0}, Fall{vor + "0.24 0.05 0.73 0.08", 1},
                        Fall{vor + "0.24 0.05 0.73 0.08 0.73", 1}, Fall{vor + "0.24 0.05 0.73 0.08 0.73 0.14", 0},
                        Fall{vor + "0.24 0.05 0.73 0.08 0.73 0.14 2", 1}}) {
    E_FELD.clear();
    P_FELD.clear();
    EXPECT_EQ(lauf(f.zeile), f.status) << f.zeile;
    EXPECT_TRUE(zeilen(kdb::TYP_VERLEGELINIE).empty()) << f.zeile;
  }
  // a_o below the cover is refused and asked again.
  E_FELD.clear();
  P_FELD.clear();
  dtest::antworten = {dtest::text("0.05"), dtest::text("0.73"), dtest::abbruch()};
  EXPECT_EQ(befehl(28, 18, vor + "0.24 0.02"), 0);
  EXPECT_TRUE(gezeigt8("Eingabe außerhalb der zul. Grenzen"));
  EXPECT_NEAR(kbau::STUE_DETAIL.a_o, 0.05, 1e-12);
}

TEST_F(Bewehrung, FaceGroupsNextToTheCorners) {
  // 4 ⌀25 in a 0.60 face, ⌀10 stirrups: s_net 0.14, a 0.165 > aK 0.15:
  // the inner bars 0.1625 from the side lines.
  ASSERT_EQ(detaillieren({0.6, 0.3, 1, 4, 25, 10}), 0);
  const auto& d = kbau::STUE_DETAIL;
  for (int f : {0, 1}) {
    EXPECT_NEAR(d.g[f][0].start, 0.0125, 1e-12);
    EXPECT_NEAR(0.54 - d.g[f][0].ende, 0.1625, 1e-12);
    EXPECT_NEAR(d.g[f][1].start, 0.54 - 0.1625, 1e-12);
    EXPECT_NEAR(d.g[f][1].ende, 0.0125, 1e-12);
    EXPECT_EQ(d.g[f][0].anzahl, 2);
    EXPECT_EQ(d.g[f][2].vl, 0);
  }
  // Stirrup, bar laying lines, their marks; positions 1 (stirrup) and 2.
  EXPECT_EQ(zeilen(kdb::TYP_BIEGEFORM).size(), 1u);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGELINIE).size(), 4u);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGEPOS).size(), 4u);
  EXPECT_EQ(d.pb, 1);
  EXPECT_EQ(d.py, 2);
  EXPECT_EQ(d.pz, 0);
  for (auto r : zeilen(kdb::TYP_VERLEGELINIE)) EXPECT_EQ(E_FELD.I(r, 7), 2);
  std::int64_t hoechste = 0;
  Q_SLPOS(hoechste);
  EXPECT_EQ(hoechste, 2);
}

// A service that fails in the middle of the detailing: what was made stays,
// the command says the reinforcement is incomplete and gives 1.
TEST_F(Bewehrung, AFailingServiceEndsWithOneAndKeepsWhatWasMade) {
  ASSERT_EQ(zeichnen({0.3, 0.3, 3, 4, 16, 6}), 0);
  S.STUE_PUNKT[3] = 0;  // the third corner lost
  EXPECT_EQ(STUETZE_BEWEHREN(), 1);
  EXPECT_EQ(zeilen(kdb::TYP_LINIE).size(), 1u);  // the first cover line
  EXPECT_TRUE(gezeigt8("Stützenbewehrung unvollständig"));
}

TEST_F(Bewehrung, LayoutsOfTwoThreeAndTotalFour) {
  // 2 bars a face: two single bars; 3: and a middle bar; y and z faces.
  ASSERT_EQ(detaillieren({0.3, 0.4, 1, 3, 20, 8, 1, 16}), 0);
  const auto& d = kbau::STUE_DETAIL;
  EXPECT_EQ(d.g[0][0].anzahl, 1);
  EXPECT_NEAR(d.g[0][2].start, 0.12, 1e-12);
  EXPECT_EQ(d.g[2][2].anzahl, 1);
  EXPECT_EQ(d.pz, 3);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGELINIE).size(), 8u);
  // Total layout of 4: a bar in each corner, nothing on the h faces.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(detaillieren({0.3, 0.3, 3, 4, 16, 6}), 0);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGELINIE).size(), 4u);
  EXPECT_EQ(kbau::STUE_DETAIL.pl, 2);
}

// An edge column at the left under a slab, after a first pass that had
// beams of both directions with the z beam deeper: the depths of that pass
// do not stay, the top line is found and the column detailed.
TEST_F(Stuetze, EarlierPassLeavesNoDepthsBehind) {
  ASSERT_EQ(lauf("2 0.3 0.3 2.6 1 2 3 0.3 0.5 1 2 0.18 2 0 0 1 "
                 "2 0.3 0.3 2.6 1 1 0.18 1 2 0.18 1 0 0 2 "
                 "5 1 5 3 12 1 1 4 4 2 0.14 0.05 0.73 0.08 0.73 0.14 1",
                 0),
            0);
  EXPECT_EQ(S.STUE_UZ_OBEN_Z, 0.0);
  EXPECT_GT(kbau::STUE_DETAIL.e_top, 0);
}

// Inner column 0.30 x 0.30 under a slab 0.18 on a slab, 4 ⌀20, zones
// answered with the values offered: s_zul 0.24, a_o 0.05, l_E 0.73, s_E
// 0.08, l_u 0.73, s_u 0.14 (0.6 s_zul), concentrated stirrups at 0.08.
TEST_F(Stuetze, ZonesOfAnInnerColumn) {
  dtest::antworten.assign(6, dtest::text("\n"));
  dtest::antworten.push_back(dtest::text("2"));
  dtest::antworten.push_back(dtest::text("\n"));
  ASSERT_EQ(befehl(28, 18, kInnen + "1 0 0 2 5 1 5 3 12 1 1 6 4 4"), 0);
  std::vector<std::string> v;
  for (const auto& t : dtest::vorgaben) v.emplace_back(kbase::trim_right(t));
  auto angeboten = [&v](const std::string& w) {
    return std::any_of(v.begin(), v.end(), [&w](const std::string& t) { return t.find(w) != std::string::npos; });
  };
  for (const char* w : {"0.24", "0.05", "0.73", "0.08", "0.14"}) EXPECT_TRUE(angeboten(w)) << w;
  const auto& d = kbau::STUE_DETAIL;
  EXPECT_NEAR(d.e, 0.28, 1e-12);
  EXPECT_NEAR(d.s_e, 0.08, 1e-12);
  EXPECT_NEAR(d.s_u, 0.14, 1e-12);
  EXPECT_NEAR(d.l_u, 0.73, 1e-12);
  const double y_o = S.STUE_PY[6], y_u = S.STUE_PY[7];
  for (double a : {0.025, 0.185, 0.61, 0.85}) EXPECT_TRUE(waagerechte_linie(y_u + a)) << a;
  for (double a : {0.025, 0.60}) EXPECT_TRUE(waagerechte_linie(y_o - a)) << a;
  EXPECT_TRUE(waagerechte_linie(y_o + 0.18 - 0.05));  // end line of the bars
  // Every zone carries the stirrup's position; the lap zone holds 4.
  std::vector<std::int64_t> zonen;
  for (auto r : zeilen(kdb::TYP_VERLEGEFLAECHE))
    if (E_FELD.I(r, 7) == d.pb) zonen.push_back(r);
  ASSERT_EQ(zonen.size(), 5u);
  EXPECT_EQ(E_FELD.I(zonen[0], 11), 4);
  // Positions 1 stirrup, 2 bars; nothing added in 0.30.
  std::int64_t hoechste = 0;
  Q_SLPOS(hoechste);
  EXPECT_EQ(d.pb, 1);
  EXPECT_EQ(d.pl, 2);
  EXPECT_EQ(hoechste, 2);
}

// l_E equal to e asks no load-introduction spacing; below the slab the
// larger side (0.30) is laid at 0.6 s_zul (0.14) up to the head line.
TEST_F(Stuetze, WithoutLoadIntroductionTheHeadKeepsTheReducedSpacing) {
  ASSERT_EQ(lauf(kInnen + "1 0 0 2 5 1 5 3 12 1 1 6 4 4 0.24 0.05 0.28 0.73 0.14 2 0.08", 0), 0);
  const auto& d = kbau::STUE_DETAIL;
  EXPECT_NEAR(d.e, 0.28, 1e-12);
  EXPECT_EQ(d.s_e, 0.0);
  const double y_o = S.STUE_PY[6];
  EXPECT_TRUE(waagerechte_linie(y_o - 0.30));
  EXPECT_FALSE(waagerechte_linie(y_o - 0.60));
  std::size_t zonen = 0;
  for (auto r : zeilen(kdb::TYP_VERLEGEFLAECHE)) zonen += E_FELD.I(r, 7) == d.pb ? 1 : 0;
  EXPECT_EQ(zonen, 5u);  // lap, two concentrated, standard, head
}

// A column 0.25 wide and 0.40 deep under a slab, without a load-introduction
// zone (l_E = e = 0.5 min(b, h) + 0.18 - 0.05 = 0.255): the laying lines of
// the bars a cover inside either face of the elevation, and below the slab
// the reduced spacing over the larger section side, 0.40 down from the head,
// not over the smaller one.
TEST_F(Stuetze, RectangularColumnLayingLinesAndReducedZone) {
  ASSERT_EQ(lauf("1 0.25 0.4 2.6 1 0.18 1 2 0.18 1 0 0 2 5 1 5 3 12 1 1 6 4 4 0.24 0.05 0.255 0.73 0.14 2 0.08", 0),
            0);
  const auto& d = kbau::STUE_DETAIL;
  EXPECT_NEAR(d.e, 0.255, 1e-12);
  EXPECT_EQ(d.s_e, 0.0);
  const double c = S.STUE_DECKUNG, y_o = S.STUE_PY[6];
  ASSERT_GT(c, 0.0);
  auto senkrecht = [](double x) {
    for (const auto& l : linien())
      if (std::fabs(l.x1 - x) < 1e-9 && std::fabs(l.x2 - x) < 1e-9) return true;
    return false;
  };
  for (double x : {c, 0.25 - c}) EXPECT_TRUE(senkrecht(x)) << x;
  for (double x : {-c, 0.25 + c}) EXPECT_FALSE(senkrecht(x)) << x;
  EXPECT_TRUE(waagerechte_linie(y_o - 0.40));
  EXPECT_FALSE(waagerechte_linie(y_o - 0.25));
}

// The stirrup heights above the foot, over every zone of the stirrup's
// position: 0.30 x 0.30 with 4 ⌀12 (s_zul 0.144, reduced spacing 0.08)
// under a slab 0.18, a_o 0.05 (e = 0.28), s_bü 0.15, l_u 0.80, s_u 0.12,
// concentrated stirrups at 0.10, s_E 0.07 where it is asked. Every zone
// lays the stirrup on its upper line and leaves the one on its lower line
// to the zone below: no height twice, no gap wider than its zone's
// spacing. Below the head: 0.025 0.125 | 0.225 .. 0.65 in 4 gaps | 0.75
// 0.85 | 0.95 .. 2.30 at 0.15 (LO 0.30 below the head); then
// - l_E 0.40 (0.27 below the head) and 0.35 (0.22): the 0.03 or 0.08 left
//   of the reduced zone is under 1.3 spacings: the load-introduction zone
//   reaches LO, 2.575 .. 2.37 in 3 gaps;
// - l_E 0.30 (0.17): the reduced zone 2.43, 2.38, the load-introduction
//   zone 2.575, 2.50;
// - l_E 0.25 (no load-introduction zone): the reduced zone from the head
//   line, 2.575 .. 2.38 in 3 gaps.
TEST_F(Stuetze, StirrupHeightsOfTheZonesAtTheHead) {
  std::vector<double> unten = {0.025, 0.125, 0.225, 0.33125, 0.4375, 0.54375, 0.65, 0.75, 0.85};
  for (int k = 0; k <= 9; ++k) unten.push_back(0.95 + 0.15 * k);
  const double s3 = 0.205 / 3;
  struct Fall {
    const char* l_e;
    std::vector<double> kopf;
  };
  for (const Fall& f : {Fall{"0.40 0.07", {2.575 - 3 * s3, 2.575 - 2 * s3, 2.575 - s3, 2.575}},
                        Fall{"0.35 0.07", {2.575 - 3 * s3, 2.575 - 2 * s3, 2.575 - s3, 2.575}},
                        Fall{"0.30 0.07", {2.38, 2.43, 2.50, 2.575}},
                        Fall{"0.25", {2.38, 2.445, 2.51, 2.575}}}) {
    SCOPED_TRACE(f.l_e);
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    EXPECT_EQ(lauf(kInnen + "1 0 0 2 5 1 5 3 4 1 1 6 4 1 0.15 0.05 " + f.l_e + " 0.80 0.12 2 0.10", 0), 0);
    EXPECT_FALSE(gezeigt8("Stützenbewehrung unvollständig"));
    const auto& d = kbau::STUE_DETAIL;
    EXPECT_NEAR(d.s_zul, 0.144, 1e-12);
    std::vector<double> ist;
    for (auto r : zeilen(kdb::TYP_VERLEGEFLAECHE)) {
      if (E_FELD.I(r, 7) != d.pb) continue;
      ASSERT_EQ(VFLES(r), 0);
      ASSERT_EQ(VF_LINIEN(), 0);
      ASSERT_EQ(VF_GEOMETRIE(), 0);
      for (std::int64_t m = 1; m <= VF_ZUSTAND.anzahl; ++m) {
        double x1 = 0, y1 = 0, x3 = 0, y3 = 0;
        kbew::vf_stab(m, false, x1, y1, x3, y3);
        EXPECT_NEAR(y1, y3, 1e-9);
        ist.push_back(y1 - S.STUE_PY[7]);
      }
    }
    std::sort(ist.begin(), ist.end());
    std::vector<double> soll = unten;
    soll.insert(soll.end(), f.kopf.begin(), f.kopf.end());
    EXPECT_EQ(ist.size(), soll.size()) << ::testing::PrintToString(ist);
    for (std::size_t i = 0; i < std::min(ist.size(), soll.size()); ++i) EXPECT_NEAR(ist[i], soll[i], 1e-9) << i;
  }
}

// Angle stirrups in z: 5 asked give a laying area of 2 with factor 2, and
// the shape beside the elevation under the same position.
TEST_F(Stuetze, AngleStirrupsAtTheHead) {
  ASSERT_EQ(lauf(kInnen + "1 0 0 2 5 1 5 1 8 5 1 2 4 5 1 1 6 4 3 "
                 "0.24 0.05 0.73 0.08 0.73 0.14 2 0.08",
                 0),
            0);
  EXPECT_EQ(S.STUE_OHNE_Z, 1);
  std::int64_t hoechste = 0;
  Q_SLPOS(hoechste);
  const auto p = positionen(kdb::TYP_VERLEGEFLAECHE);
  ASSERT_EQ(p.count(hoechste), 1u);
  ASSERT_EQ(p.at(hoechste).size(), 1u);
  const std::int64_t vf = p.at(hoechste)[0];
  EXPECT_EQ(E_FELD.I(vf, 11), 2);
  EXPECT_EQ(E_FELD.I(vf, 10), 2);
  const auto f = positionen(kdb::TYP_BIEGEFORM);
  ASSERT_EQ(f.count(hoechste), 1u);
  double dm = 0;
  std::int64_t n = 0;
  ASSERT_EQ(Q_SLINFO(hoechste, dm, n), 0);
  EXPECT_EQ(dm, 12.0);
}

struct Bindefall {
  const char* name;
  Querschnitt q;
  double g_b, g_h;  // < 0: not checked
  std::vector<kbau::StueRezept> rezepte;
};

void PrintTo(const Bindefall& f, std::ostream* os) { *os << f.name; }

class Bindefaelle : public Bewehrung, public ::testing::WithParamInterface<Bindefall> {};

TEST_P(Bindefaelle, AddedBarsAndTies) {
  const auto& f = GetParam();
  ASSERT_EQ(detaillieren(f.q), 0);
  const auto z = kbau::stue_zulagen_waehlen(kbau::STUE_DETAIL);
  if (f.g_b >= 0) {
    EXPECT_NEAR(z.g_b, f.g_b, 5e-4);
  }
  if (f.g_h >= 0) {
    EXPECT_NEAR(z.g_h, f.g_h, 5e-4);
  }
  EXPECT_EQ(z.rezepte, f.rezepte);
  // Every added bar and tie has a position after those of the bars.
  const auto p = positionen(kdb::TYP_BIEGEFORM);
  std::int64_t hoechste = 0;
  Q_SLPOS(hoechste);
  std::size_t ties = 0, zul = 0;
  for (auto r : f.rezepte) {
    using R = kbau::StueRezept;
    ties += r == R::R3_B || r == R::R3_H || r == R::R4_B || r == R::R4_H || r == R::R4M_B || r == R::R4M_H ||
            r == R::R5 || r == R::R6_B || r == R::R6_H;
    zul |= r == R::R1_B || r == R::R2_B || r == R::R1_H || r == R::R2_H;
  }
  const auto d = kbau::STUE_DETAIL;
  const std::int64_t stab = d.gesamt ? d.pl : (d.pz > 0 ? d.pz : d.py);
  EXPECT_EQ(hoechste, stab + static_cast<std::int64_t>(zul + ties));
}

using R = kbau::StueRezept;
INSTANTIATE_TEST_SUITE_P(
    Stuetze, Bindefaelle,
    ::testing::Values(
        Bindefall{"total 4 in 0.30", {0.3, 0.3, 3, 4, 16, 6}, 0.112, -1, {}},
        Bindefall{"total 4 in 0.50", {0.5, 0.3, 3, 4, 16, 6}, 0.212, -1, {R::R1_B, R::R3_B}},
        Bindefall{"total 4 in 0.80", {0.8, 0.3, 3, 4, 16, 6}, 0.362, -1, {R::R2_B, R::R4_B}},
        // 4 bars a y face: a gap of exactly 0.15 adds nothing, 0.151 the
        // middle bars and the S-hook.
        Bindefall{"gap 0.150", {0.556, 0.3, 1, 4, 16, 6}, 0.150, -1, {}},
        Bindefall{"gap 0.151", {0.558, 0.3, 1, 4, 16, 6}, 0.151, -1, {R::R1_B, R::R3_B}},
        // 12 ⌀20 in 0.80 x 0.45: the gaps of both pairs are covered.
        Bindefall{"total 12 both long", {0.8, 0.45, 3, 12, 20, 8}, 0.237, 0.062, {R::R1_B, R::R3_B, R::R1_H}},
        Bindefall{"total 16 diamond", {0.6, 0.6, 3, 16, 20, 8}, -1, -1, {R::R5}},
        Bindefall{"total 28", {0.8, 0.8, 3, 28, 16, 6}, -1, -1, {R::R4M_B, R::R4M_H}}),
    [](const auto& i) {
      std::string n = i.param.name;
      for (auto& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

}  // namespace

namespace {

using namespace stuetzetest;

// A tie has no laying element: it is laid with every stirrup, so its shape
// counts the stirrups the zones lay, and the schedule checks clean without
// an edit. Inner column 0.30 x 0.30, H 2.45, slab 0.20 above, 0.25 below;
// angle stirrups in z 5 ⌀12, 4 ⌀16 below, y layout 4 ⌀16, z layout 1 ⌀12
// (an S-hook between the z bars), stirrups ⌀6: s_bü 0.14, a_o 0.05, l_E
// 0.58, s_E 0.08, l_u 0.58, s_u 0.08, concentrated stirrups at 0.08.
TEST_F(Stuetze, TiesCountTheStirrupsOfTheColumn) {
  ASSERT_EQ(lauf("1 0.3 0.3 2.45 1 0.2 1 2 0.25 1 0 0 2 4 2 5 1 8 5 "
                 "1 2 4 5 1 1 6 4 2 1 0.14 0.05 0.58 0.08 0.58 0.08 2 0.08",
                 0),
            0);
  const auto& d = kbau::STUE_DETAIL;
  double dm = 0;
  std::int64_t buegel = 0;
  ASSERT_EQ(Q_SLINFO(d.pb, dm, buegel), 0);
  // The zones: lap 5, concentrated 2 and 2, standard 11, load
  // introduction 5.
  EXPECT_EQ(buegel, 25);
  std::map<std::int64_t, std::int64_t> verlegt;  // position -> laying elements
  for (auto t : {kdb::TYP_VERLEGELINIE, kdb::TYP_VERLEGEFLAECHE})
    for (auto r : zeilen(t)) ++verlegt[E_FELD.I(r, 7)];
  std::vector<std::int64_t> haken;  // the shapes no laying element counts
  for (auto r : zeilen(kdb::TYP_BIEGEFORM))
    if (verlegt[E_FELD.I(r, 7)] == 0) haken.push_back(r);
  ASSERT_EQ(haken.size(), 1u);
  EXPECT_GT(E_FELD.I(haken[0], 7), d.pz);
  EXPECT_EQ(E_FELD.I(haken[0], 11), buegel);
  EXPECT_EQ(E_FELD.I(haken[0], 10), 1);
  EXPECT_EQ(SL_PRUEFEN(), 0);
  EXPECT_TRUE(gezeigt8("keine Fehler in SL gefunden"));
}

}  // namespace
