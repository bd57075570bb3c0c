// The RC column command: its dialogue by typed answers, the drawing and
// dimensions of the column with its members, the bar layouts of the
// required areas and the ratio check.
#include "tests/construction/stuetzetest.h"

namespace {

using namespace stuetzetest;

TEST_F(Stuetze, CrossSectionOnlyDrawsFourEdgesAndTwoDimensions) {
  EXPECT_EQ(lauf(kInnen + "2 1 2"), 0);  // cancelled at the confirmation
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 4u);
  EXPECT_EQ(zeilen(kdb::TYP_LINIE).size(), 2u);
  EXPECT_EQ(zeilen(kdb::TYP_BEMASSUNG).size(), 2u);
  EXPECT_NE(kante_bei(1, 2, 1.3, 2), 0);
  EXPECT_NE(kante_bei(1.3, 2.3, 1, 2.3), 0);
  // Every element carries the group of the drawing and object 1.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) <= 0) continue;
    EXPECT_EQ(E_FELD.I(r, 12), 1);
    EXPECT_EQ(E_FELD.I(r, 13), S.STUE_GRUPPE);
  }
  EXPECT_EQ(COBJECT.objekt, 0);
  EXPECT_EQ(COBJECT.gruppe, 0);
}

TEST_F(Stuetze, ElevationStandsFifteenTextHeightsAboveTheSection) {
  // 1:50: text height 0.175, the foot 2.625 above the top of the section.
  EXPECT_EQ(lauf(kInnen + "1 0 0"), 0);
  EXPECT_NEAR(S.STUE_TEXTHOEHE, 0.175, 1e-12);
  const double y_u = 0.3 + 2.625, y_o = y_u + 2.6;
  EXPECT_NEAR(S.STUE_PY[7], y_u, 1e-9);
  EXPECT_NE(kante_bei(0, y_o, 0, y_u), 0);
  EXPECT_NE(kante_bei(0.3, y_u, 0.3, y_o), 0);
  // Slab above: both sides and the top line; slab below on both sides.
  EXPECT_TRUE(waagerecht(y_o + 0.18, 0, 0.3));
  EXPECT_TRUE(waagerecht(y_o + 0.18, -0.5, 0));
  EXPECT_TRUE(waagerecht(y_u - 0.18, -0.5, 0.8));
  EXPECT_TRUE(waagerecht(y_u, 0.3, 0.8));
  // Height, slab above, slab below: three dimensions besides the section's.
  EXPECT_EQ(zeilen(kdb::TYP_BEMASSUNG).size(), 5u);
  EXPECT_EQ(zeilen(kdb::TYP_LINIE).size(), 4u);
}

struct Zeichenfall {
  const char* name;
  std::string zeile;
  // Checks on the drawing, y_o and y_u the column's head and foot.
  void (*pruefen)(double y_o, double y_u);
};

void PrintTo(const Zeichenfall& f, std::ostream* os) { *os << f.name; }

class Zeichenfaelle : public Stuetze, public ::testing::WithParamInterface<Zeichenfall> {};

TEST_P(Zeichenfaelle, MembersAsDrawn) {
  const auto& f = GetParam();
  ASSERT_EQ(lauf(f.zeile), 0);
  f.pruefen(S.STUE_PY[6], S.STUE_PY[7]);
}

INSTANTIATE_TEST_SUITE_P(
    Stuetze, Zeichenfaelle,
    ::testing::Values(
        // A continuing inner column under a slab: no line across its top.
        Zeichenfall{"continuing", "1 0.3 0.3 2.6 1 0.18 2 2 0.18 1 0 0",
                    [](double y_o, double) {
                      EXPECT_FALSE(Stuetze::waagerecht(y_o + 0.18, 0, 0.3));
                      EXPECT_TRUE(Stuetze::waagerecht(y_o + 0.18, -0.5, 0));
                    }},
        // A foundation reaches 0.45 beyond both faces, even under an edge
        // column (edge members at top and bottom).
        Zeichenfall{"foundation", "2 0.3 0.3 2.6 2 1 0.18 1 3 0.6 1 0 0",
                    [](double, double y_u) {
                      EXPECT_NE(Stuetze::kante_bei(-0.45, y_u - 0.6, 0.75, y_u - 0.6), 0);
                      EXPECT_NE(Stuetze::kante_bei(-0.45, y_u, -0.45, y_u - 0.6), 0);
                      EXPECT_FALSE(Stuetze::waagerecht(y_u, 0, 0.3));
                    }},
        // Edge column at the left under a slab: band on the right, flush
        // end at the left face; a slab on the inner side only below.
        Zeichenfall{"edge left", "2 0.3 0.3 2.6 2 1 0.18 1 2 0.18 1 0 0",
                    [](double y_o, double y_u) {
                      EXPECT_NE(Stuetze::kante_bei(0, y_o, 0, y_o + 0.18), 0);
                      EXPECT_FALSE(Stuetze::waagerecht(y_o + 0.18, -0.5, 0));
                      EXPECT_TRUE(Stuetze::waagerecht(y_o + 0.18, 0.3, 0.8));
                      EXPECT_NE(Stuetze::kante_bei(0, y_u, 0, y_u - 0.18), 0);
                      EXPECT_TRUE(Stuetze::waagerecht(y_u - 0.18, 0, 0.8));
                    }},
        // Edge column at the right, beams along y and z above, z deeper:
        // the y band's upper edge at y_o + u_z.
        Zeichenfall{"edge right z deeper", "3 0.3 0.3 2.6 1 2 3 0.3 0.5 1 2 0.18 1 0 0",
                    [](double y_o, double) {
                      EXPECT_NE(Stuetze::kante_bei(-0.5, y_o + 0.5, 0, y_o + 0.5), 0);
                      EXPECT_EQ(Stuetze::kante_bei(-0.5, y_o + 0.3, 0, y_o + 0.3), 0);
                    }},
        // Beams of equal depth in both directions: y band visible, the z
        // section dashed.
        Zeichenfall{"equal beams", "1 0.3 0.3 2.6 2 3 0.4 0.4 1 2 0.18 1 0 0",
                    [](double y_o, double) {
                      EXPECT_EQ(Stuetze::kante_bei(0, y_o, 0, y_o + 0.4), 2);
                      EXPECT_EQ(Stuetze::kante_bei(-0.5, y_o + 0.4, 0, y_o + 0.4), 1);
                    }}),
    [](const auto& i) {
      std::string n = i.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

// Refused input is asked again with its preset; the command's own limits.
TEST_F(Stuetze, MinimumSizeAndConcreteAreRefused) {
  // 0.2 accepted, 0.199 refused; the prompt offers 0.3 again.
  ASSERT_EQ(lauf("1 0.2 0.199", 2), 1);
  EXPECT_NEAR(S.STUE_BREITE, 0.2, 1e-12);
  EXPECT_TRUE(gezeigt8("Dicke bei Ortbetonstützen mindestens 20 cm !"));
  ASSERT_FALSE(dtest::vorgaben.empty());
  EXPECT_NE(dtest::vorgaben.back().find("0.300"), std::string::npos);
  // C16/20 refused and asked again; C20/25 taken.
  ASSERT_EQ(lauf(kInnen + "2 0 0 2 2 3 1 5", 1), 1);
  EXPECT_TRUE(gezeigt8("Betongüte mindestens C20 !"));
  EXPECT_EQ(S.STUE_BETON, 20);
}

TEST_F(Stuetze, RequiredAreas) {
  // As,y 0 refused, As,z 0 taken.
  ASSERT_EQ(lauf(kInnen + "2 0 0 2 5 1 5 1 0 8 0", 1), 1);
  EXPECT_TRUE(gezeigt8("Querschnittswert As_y>0.0 cm2 !"));
  EXPECT_EQ(S.STUE_AS_Y, 8.0);
  EXPECT_EQ(S.STUE_AS_Z, 0.0);
  // No moment: the total area only.
  ASSERT_EQ(lauf(kInnen + "2 0 0 2 5 1 5 3 0 12", 1), 1);
  EXPECT_TRUE(gezeigt8("Querschnittswert As_g>0.0 cm2 !"));
  EXPECT_EQ(S.STUE_AS_G, 12.0);
  EXPECT_EQ(S.STUE_AS_Y, 0.0);
}

TEST_F(Stuetze, NoRemovesTheDrawingAndAsksAgainWithTheChoicesKept) {
  const std::int64_t vor = E_FELD.anzahl;
  ASSERT_EQ(lauf("2 0.3 0.3 2.6 2 1 0.18 1 2 0.18 1 0 0 1", 1), 1);
  const std::int64_t gruppe = S.STUE_GRUPPE;
  for (std::int64_t r = vor + 1; r <= E_FELD.anzahl; ++r) EXPECT_LE(E_FELD.typ(r), 0) << r;
  // The column kind is offered as answered.
  EXPECT_EQ(S.STUE_ART, 2);
  EXPECT_GT(gruppe, 0);
  // A deletion that fails ends the command with 1.
  kbau::STUETZE_DIENSTE.objloe = [](const std::int64_t&, const std::int64_t&) { return 1; };
  EXPECT_EQ(lauf("2 0.3 0.3 2.6 2 1 0.18 1 2 0.18 1 0 0 1", 0), 1);
}


TEST_F(Stuetze, LayoutsOfTheRequiredAreas) {
  S.STUE_DECKUNG = 0.03;
  // y: 0.30 x 0.30, As,y 8.0: ⌀12 needs 8 and 7 fit.
  S.STUE_BREITE = S.STUE_DICKE = 0.3;
  S.STUE_AS_Y = 8.0;
  ASSERT_EQ(kbau::stue_y_lagen(), 0);
  const std::vector<std::pair<std::int64_t, double>> y = {{6, 14}, {4, 16}, {3, 20}, {2, 25}, {2, 28}};
  ASSERT_EQ(S.STUE_Y_ZAHL, 5);
  for (std::size_t i = 0; i < y.size(); ++i) {
    EXPECT_EQ(S.STUE_Y_ANZ[i + 1], y[i].first);
    EXPECT_EQ(S.STUE_Y_DM[i + 1], y[i].second);
  }
  // z after 4/16 with As,z 5.0: r 0.98, one bar of every diameter.
  S.STUE_Y_WAHL = 2;
  S.STUE_AS_Z = 5.0;
  ASSERT_EQ(kbau::stue_z_lagen(), 0);
  EXPECT_EQ(S.STUE_OHNE_Z, 0);
  ASSERT_EQ(S.STUE_Z_ZAHL, 6);
  for (std::int64_t i = 1; i <= 6; ++i) EXPECT_EQ(S.STUE_Z_ANZ[static_cast<std::size_t>(i)], 1);
  // The fits 5, 5, 4, 4, 3, 2: with r for 3 bars of ⌀25 and 2 of ⌀28 they
  // still fit, one more does not.
  S.STUE_AS_Z = 4.02176 + 3 * 4.90873852 - 0.01;  // 3 ⌀25 suffice, 2 ⌀28 do not
  ASSERT_EQ(kbau::stue_z_lagen(), 0);
  EXPECT_EQ(S.STUE_Z_DM[static_cast<std::size_t>(S.STUE_Z_ZAHL)], 25);
  // As,z 4.0, below the two corner bars' 4.02: no z choice.
  S.STUE_AS_Z = 4.0;
  ASSERT_EQ(kbau::stue_z_lagen(), 0);
  EXPECT_EQ(S.STUE_OHNE_Z, 1);
  EXPECT_EQ(S.STUE_Z_ANZ[1], 0);
  // Total, As 30.
  S.STUE_AS_G = 30.0;
  ASSERT_EQ(kbau::stue_g_lagen(), 0);
  const std::vector<std::pair<std::int64_t, double>> g = {{20, 14}, {16, 16}, {12, 20}, {8, 25}, {8, 28}};
  ASSERT_EQ(S.STUE_G_ZAHL, 5);
  for (std::size_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(S.STUE_G_ANZ[i + 1], g[i].first);
    EXPECT_EQ(S.STUE_G_DM[i + 1], g[i].second);
  }
  // The total layout fits against the smaller side: 0.2 x 0.6 as 0.2 x 0.2.
  S.STUE_BREITE = 0.2, S.STUE_DICKE = 0.6, S.STUE_AS_G = 12.0;
  ASSERT_EQ(kbau::stue_g_lagen(), 0);
  const auto n1 = S.STUE_G_ZAHL;
  const auto a1 = S.STUE_G_ANZ;
  S.STUE_DICKE = 0.2;
  ASSERT_EQ(kbau::stue_g_lagen(), 0);
  EXPECT_EQ(S.STUE_G_ZAHL, n1);
  EXPECT_EQ(S.STUE_G_ANZ, a1);
  // Even 11 ⌀28 per face too few: nothing.
  S.STUE_BREITE = S.STUE_DICKE = 0.3;
  S.STUE_AS_Y = 11 * 0.7855 * 2.8 * 2.8 + 0.01;
  EXPECT_EQ(kbau::stue_y_lagen(), 1);
  EXPECT_EQ(kbau::stue_eintrag(4, 20), kbase::pad("   4/20.0 ", 20));
}

TEST_F(Stuetze, TheStirrupOfTheLargerBarAndTheRatio) {
  // y 4/16 and z 1/20: the stirrup of the ⌀20, 8 mm.
  S.STUE_DECKUNG = 0.03;
  S.STUE_BREITE = S.STUE_DICKE = 0.3;
  S.STUE_MOMENT = 1;
  S.STUE_AS_Y = 8.0;
  S.STUE_AS_Z = 5.0;
  dtest::antworten.clear();
  dtest::zeile("2 4");
  ASSERT_EQ(STUETZE_BEWEHRUNG_WAEHLEN(), 0);
  EXPECT_EQ(S.STUE_Z_DM[4], 20);
  EXPECT_EQ(S.STUE_Y_BUEDM[2], 8);
  // Ratio: 12 ⌀20 and 4 ⌀16 starters in 0.30 x 0.30: 5.08 %.
  S.STUE_MOMENT = 3;
  S.STUE_G_WAHL = 1;
  S.STUE_G_ANZ[1] = 12, S.STUE_G_DM[1] = 20;
  S.STUE_N_UNTEN = 4, S.STUE_DM_UNTEN = 16;
  STUETZE_FLAECHEN();
  S.STUE_WEITER = 0;
  EXPECT_EQ(STUETZE_BEWEHRUNGSGRAD(), 0);
  EXPECT_NEAR(S.STUE_MUE, 5.08, 0.005);
  EXPECT_EQ(S.STUE_MUE_MAX, 9.0);
  // A continuing column asks; "NEIN" (preselected) stops, "JA" goes on.
  S.STUE_WEITER = 1;
  dtest::zeile("1");
  EXPECT_EQ(STUETZE_BEWEHRUNGSGRAD(), 1);
  EXPECT_TRUE(gezeigt8("Bewehrungsgrad größer als üblich: mue ="));
  dtest::zeile("2");
  EXPECT_EQ(STUETZE_BEWEHRUNGSGRAD(), 0);
}

}  // namespace
