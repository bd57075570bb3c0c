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

}  // namespace
