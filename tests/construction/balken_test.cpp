// Beam cross-sections, continuous and single beams at routine level: typed
// answers, the elements and schedule positions they make, the design values
// against hand calculation, and what is left after a refusal or a failure.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/construction/balkentest.h"

namespace {

using btest::BalkenTest;

// ---- cross-sections ----

struct QsFall {
  const char* name;
  const char* zeile;  // type, sizes, diameters (catalogue rows), counts, cover row, title, corner
  std::int64_t ecken;
  double flaeche;
  std::size_t verlegelinien;  // top, bottom and, in deep webs, side bars
};

class Querschnitte : public BalkenTest, public ::testing::WithParamInterface<QsFall> {};

// Hatch, laying lines and one new position per laying line and stirrup.
TEST_P(Querschnitte, OutlineHatchAndBars) {
  const auto& f = GetParam();
  ASSERT_EQ(befehl(28, 5, f.zeile), 0);
  const auto s = schraffuren();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].second, f.ecken);
  EXPECT_NEAR(s[0].first, f.flaeche, 1e-9);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGELINIE).size(), f.verlegelinien);
  EXPECT_EQ(zeilen(kdb::TYP_BIEGEFORM).size(), 1u);
  EXPECT_EQ(hoechste(), static_cast<std::int64_t>(f.verlegelinien) + 1);
  EXPECT_EQ(zeilen(kdb::TYP_AUSZUG).size(), 1u);
  EXPECT_EQ(zeilen(kdb::TYP_POSITION).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Typen, Querschnitte,
    ::testing::Values(
        // Clear height 0.6 - 0.06 - 0.012 = 0.528: side bars.
        QsFall{"Rechteck", "1 0.3 0.6 4 -2 7 -3 1 3 5 S1 0 0", 4, 0.18, 3},
        // 0.35 - 0.072 = 0.278: none.
        QsFall{"Flach", "1 0.3 0.35 4 -2 7 -3 1 3 5 S1 0 0", 4, 0.105, 2},
        QsFall{"Symmetrisch", "2 0.3 0.6 1.0 0.2 4 -2 7 -3 1 3 5 S1 0 0", 8, 0.32, 3},
        // 0.25 x 0.5 web and a 0.55 overhang 0.15 thick: 0.2075 m².
        QsFall{"Unsymmetrisch", "3 0.25 0.5 0.8 0.15 4 -2 7 -3 1 3 5 S1 0 0", 6, 0.2075, 3}),
    [](const auto& i) { return std::string(i.param.name); });

// Dimensions of the unsymmetric T-beam at 1:20: web 0.25 and overhang 0.55
// on the line 4u = 0.4 below, 0.35 and 0.15 on the line 2u + e' = 0.75
// right of the web; the cut line reaches u beyond the slab.
TEST_F(BalkenTest, UnsymmetricTBeamDimensionsAndCutLine) {
  ASSERT_EQ(befehl(28, 5, "3 0.25 0.5 0.8 0.15 4 -2 7 -3 1 3 5 S1 0 0"), 0);
  ASSERT_EQ(zeilen(kdb::TYP_BEMASSUNG).size(), 4u);
  struct Mass {
    const char* text;
    double x, y;
  };
  for (const Mass& m : {Mass{"25", 0.125, -0.4}, Mass{"55", 0.525, -0.4}, Mass{"35", 1.0, 0.175},
                        Mass{"15", 1.0, 0.425}}) {
    bool da = false;
    for (const auto& e : ztest::dxf)
      da = da || (e.art == "TEXT" && e.text == m.text && std::abs(e.werte[0] - m.x) < 1e-9 &&
                  std::abs(e.werte[1] - m.y) < 1e-9);
    EXPECT_TRUE(da) << m.text;
  }
  // The cut line: x = 0.8 from 0.6 down to 0.25.
  bool schnitt = false;
  for (auto k : zeilen(kdb::TYP_KANTE)) {
    const std::int64_t p1 = E_FELD.I(k, 7), p2 = E_FELD.I(k, 8);
    if (std::abs(P_FELD.X(p1) - 0.8) < 1e-9 && std::abs(P_FELD.X(p2) - 0.8) < 1e-9 &&
        std::abs(std::max(P_FELD.Y(p1), P_FELD.Y(p2)) - 0.6) < 1e-9 &&
        std::abs(std::min(P_FELD.Y(p1), P_FELD.Y(p2)) - 0.25) < 1e-9)
      schnitt = true;
  }
  EXPECT_TRUE(schnitt);
}

// Two sections get consecutive positions; a T-beam whose web is not
// narrower than its flange is refused with a message and draws nothing; Esc
// at the corner keeps the answers.
TEST_F(BalkenTest, SectionsNumberOnRefuseAndCancel) {
  ASSERT_EQ(befehl(28, 5, "1 0.3 0.6 4 -2 7 -3 1 3 5 S1 0 0"), 0);
  EXPECT_EQ(hoechste(), 4);
  ASSERT_EQ(befehl(28, 5, "1 0.3 0.35 4 -2 7 -3 1 3 5 S2 2 0"), 0);
  EXPECT_EQ(hoechste(), 7);
  const auto n = E_FELD.anzahl;
  EXPECT_EQ(befehl(28, 5, "2 0.3 0.6 0.3 0.2 4 -2 7 -3 1 3 5 S3 4 0"), 1);
  EXPECT_TRUE(gezeigt("Stegbreite >= Gesamtbreite"));
  EXPECT_EQ(E_FELD.anzahl, n);
  EXPECT_EQ(befehl(28, 5, "1 0.45 0.9 4 -2 7 -3 1 3 5 S4 ]"), 0);
  EXPECT_EQ(E_FELD.anzahl, n);
  EXPECT_EQ(QUERSCHNITT_VORBELEGUNG.bw, 0.45);
  EXPECT_EQ(QUERSCHNITT_VORBELEGUNG.h, 0.9);
  EXPECT_EQ(QUERSCHNITT_VORBELEGUNG.titel, "S4");
}

}  // namespace

namespace {

using btest::BalkenTest;

// Two spans 4.0 and 5.0, supports 0.3, 0.3 x 0.5, C25/30, B500A, c 0.03,
// 8 cm² in the fields, 10 cm² over the supports, 3 cm²/m unstaggered.
constexpr const char* kZweiFelder =
    "2 0.01 1 0.05 2 1 1 1 4.0 5.0 2 0.3 2 1 0.3 0.5 1 4 1 5 8 8 10 10 10 1 3 1 1 3 1 1 0 0";

std::int64_t mit_position(std::int64_t typ, std::int64_t p) {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == typ && E_FELD.I(r, 7) == p) return r;
  return 0;
}

// Positions after the plan's highest 12: stirrups 13, 14, bottom bars 15,
// 16, top bars 17-19; the bars' ends and the sections' places.
TEST_F(BalkenTest, ContinuousBeamBarsContinueThePlansPositions) {
  flaeche(0.15, 12);
  ASSERT_EQ(befehl(28, 6, kZweiFelder), 0);
  const auto& Z = DLT_ZUSTAND;
  EXPECT_EQ(Z.posW[1], 13);
  EXPECT_EQ(Z.posW[2], 14);
  EXPECT_EQ(Z.posF[1], 15);
  EXPECT_EQ(Z.posF[2], 16);
  EXPECT_EQ(Z.posS[1], 17);
  EXPECT_EQ(Z.posS[3], 19);
  struct Stab {
    std::int64_t pos;
    double x1, x2, y;
  };
  for (const Stab& s : {Stab{17, 0.05, 2.40, 0.46}, Stab{18, 2.20, 7.20, 0.46}, Stab{19, 7.00, 9.85, 0.46},
                        Stab{15, 0.15, 4.45, 0.04}, Stab{16, 4.45, 9.75, 0.04}}) {
    const std::int64_t r = mit_position(kdb::TYP_BIEGEFORM, s.pos);
    ASSERT_GT(r, 0) << s.pos;
    const auto p = form_punkte(r);
    ASSERT_EQ(p.size(), 2u) << s.pos;
    EXPECT_NEAR(std::min(p[0].first, p[1].first), s.x1, 1e-9) << s.pos;
    EXPECT_NEAR(std::max(p[0].first, p[1].first), s.x2, 1e-9) << s.pos;
    EXPECT_NEAR(p[0].second, s.y, 1e-9) << s.pos;
    EXPECT_NEAR(p[1].second, s.y, 1e-9) << s.pos;
  }
  // One stirrup area per unstaggered span, the span's position.
  std::vector<std::int64_t> flaechen;
  for (auto r : zeilen(kdb::TYP_VERLEGEFLAECHE))
    if (pos(r) != 12) flaechen.push_back(pos(r));
  EXPECT_EQ(flaechen, (std::vector<std::int64_t>{13, 14}));
  // Sections 2.2 m apart past the cumulated web widths.
  const double x[4] = {Z.P[1][1][1].x, Z.P[1][2][1].x, Z.P[2][1][1].x, Z.P[2][2][1].x};
  const double soll[4] = {12.1, 14.6, 17.1, 19.6};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(x[k], soll[k], 1e-9) << k;
  // Every section has its two layers, two side bars (0.5 - 0.06 - 0.012 =
  // 0.428 > 0.3) under the bottom bars' position, and its stirrup; the
  // bottom bars count in the right section of a span only.
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGELINIE).size(), 12u);
  std::vector<std::int64_t> unten;
  for (auto r : zeilen(kdb::TYP_VERLEGELINIE))
    if (pos(r) == 15 || pos(r) == 16) unten.push_back(faktor(r));
  EXPECT_EQ(unten, (std::vector<std::int64_t>{0, 0, 1, 1, 0, 0, 1, 1}));
  double d = 0;
  std::int64_t n15 = 0, n17 = 0;
  ASSERT_EQ(Q_SLINFO(15, d, n15), 0);
  EXPECT_EQ(n15, static_cast<std::int64_t>(-Z.cntF[1]) + 2);
  ASSERT_EQ(Q_SLINFO(17, d, n17), 0);
  EXPECT_EQ(n17, static_cast<std::int64_t>(-Z.cntS[1]));
}

// A web not narrower than its flange leaves the sections out, with a
// message each, and the beam goes on.
TEST_F(BalkenTest, RefusedSectionsAreNamedAndTheBeamGoesOn) {
  ASSERT_EQ(befehl(28, 6,
                   "2 0.01 1 0.05 2 1 1 1 4.0 5.0 2 0.3 2 2 0.3 0.5 0.3 0.15 1 4 1 5 8 8 10 10 10 1 3 1 1 3 1 1 0 0"),
            0);
  for (const char* t : {"SCHNITT 1", "SCHNITT 4"}) EXPECT_TRUE(gezeigt(t)) << t;
  EXPECT_TRUE(zeilen(kdb::TYP_VERLEGELINIE).empty());
  EXPECT_EQ(zeilen(kdb::TYP_BIEGEFORM).size(), 5u);
  EXPECT_FALSE(DLT_ZUSTAND.schnitt[1][1]);
}

// A single field 0.5 m long cannot be staggered (0.3 .. 0.225 m): the
// message, the unstaggered questions; its one top bar counts once.
TEST_F(BalkenTest, ShortFieldStaysUnstaggeredAndSingleTopBarCountsOnce) {
  ASSERT_EQ(befehl(28, 6, "2 0.01 1 0.05 1 1 1 2 0.5 2 0.3 2 1 0.3 0.5 1 4 1 5 8 10 10 2 3 1 1 0 0"), 0);
  EXPECT_TRUE(gezeigt("Feld zu kurz, B"));
  const auto& Z = DLT_ZUSTAND;
  EXPECT_EQ(Z.stag[1], 0);
  EXPECT_EQ(Z.aswM[1], 3.0);
  EXPECT_EQ(Z.posS[2], Z.posS[1]);
  double d = 0;
  std::int64_t n = 0;
  ASSERT_EQ(Q_SLINFO(Z.posS[1], d, n), 0);
  EXPECT_EQ(n, static_cast<std::int64_t>(-Z.cntS[1]));
  // The top bar runs from 0.05 inside one end to 0.05 inside the other.
  const auto p = form_punkte(mit_position(kdb::TYP_BIEGEFORM, Z.posS[1]));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(std::min(p[0].first, p[1].first), 0.05, 1e-9);
  EXPECT_NEAR(std::max(p[0].first, p[1].first), 1.05, 1e-9);
}

// Esc at the first support draws nothing and keeps the answers; the first
// run offered the start-up values.
TEST_F(BalkenTest, ContinuousBeamCancelKeepsAnswers) {
  const auto& Z = DLT_ZUSTAND;
  EXPECT_EQ(Z.l[1], 3.01);
  EXPECT_EQ(Z.a[1], 0.3);
  EXPECT_EQ(Z.bw[1], 0.3);
  EXPECT_EQ(Z.h[1], 0.3);
  EXPECT_EQ(Z.sW, 0.05);
  const auto n = E_FELD.anzahl;
  std::string z = kZweiFelder;
  z.replace(z.size() - 3, 3, "]");
  ASSERT_EQ(befehl(28, 6, z), 0);
  EXPECT_EQ(E_FELD.anzahl, n);
  EXPECT_EQ(Z.n, 2);
  EXPECT_EQ(Z.l[2], 5.0);
  EXPECT_EQ(Z.h[2], 0.5);
}

// A full element field stops the drawing with 1; what was drawn stays.
TEST_F(BalkenTest, FullFieldLeavesThePartialBeam) {
  feld_fuellen(40);
  EXPECT_EQ(befehl(28, 6, kZweiFelder), 1);
  EXPECT_TRUE(gezeigt("Elementfeld ist voll"));
  EXPECT_FALSE(zeilen(kdb::TYP_MARKE).empty());
  EXPECT_TRUE(zeilen(kdb::TYP_BIEGEFORM).empty());
  feld_leeren();
}

// ---- single beam ----

struct BalkenFall {
  std::int64_t norm;
  double L, M, V;
};

class EinfeldBalken : public BalkenTest, public ::testing::WithParamInterface<BalkenFall> {};

// l 4.51, supports 0.3, 0.3 x 0.6, 50 kN/m: the support line a third of
// the support inside the face under the German codes, min(h/2, t/2) = 0.15
// under the Eurocodes; the shear at d = 0.56 from the face.
TEST_P(EinfeldBalken, EffectiveSpanMomentAndShear) {
  const auto& f = GetParam();
  STB_ZUSTAND.norm = f.norm;
  ASSERT_EQ(befehl(28, 13, "2 0.01 1 0.1 4.51 0.3 0.3 1 1 0.3 0.6 4 1 5 50 0 0"), 0);
  const auto& Z = BALKEN_ZUSTAND;
  EXPECT_NEAR(Z.L, f.L, 1e-9);
  EXPECT_NEAR(Z.M, f.M, 0.05);
  EXPECT_NEAR(Z.d, 0.56, 1e-9);
  EXPECT_NEAR(Z.VL, f.V, 1e-6);
  EXPECT_NEAR(Z.VR, -f.V, 1e-6);
  EXPECT_NEAR(Z.VM, 56.375, 1e-6);
  EXPECT_GT(Z.AsB, 5.0);
  // The right zone is designed for its shear as the left one.
  EXPECT_NEAR(Z.aswR, Z.aswL, 1e-9);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGEFLAECHE).size(), Z.stag == 1 ? 3u : 1u);
  EXPECT_EQ(Z.posW, 1);
  EXPECT_EQ(Z.posF, 2);
  EXPECT_EQ(Z.posT, 3);
  EXPECT_EQ(hoechste(), 3);
}

INSTANTIATE_TEST_SUITE_P(Normen, EinfeldBalken,
                         ::testing::Values(BalkenFall{1, 4.71, 138.65, 50 * (2.355 - 0.1 - 0.56)},
                                           BalkenFall{2, 4.71, 138.65, 50 * (2.355 - 0.1 - 0.56)},
                                           BalkenFall{3, 4.81, 144.60, 84.75},
                                           BalkenFall{4, 4.81, 144.60, 84.75}));

// A slab strip is a 1 m rectangle; a T-beam refused as a section ends the
// command before the design; cancelling the steel gives 1, the span 0.
TEST_F(BalkenTest, SingleBeamSlabRefusalAndCancel) {
  ASSERT_EQ(befehl(28, 13, "2 0.01 1 0.1 4.51 0.3 0.3 2 0.25 4 1 5 20 0 0"), 0);
  EXPECT_EQ(BALKEN_ZUSTAND.bw, 1.0);
  EXPECT_EQ(BALKEN_ZUSTAND.typ, 1.0);
  EXPECT_NEAR(BALKEN_ZUSTAND.bwq, 1.0, 1e-9);
  const auto n = E_FELD.anzahl;
  const auto formen = zeilen(kdb::TYP_BIEGEFORM).size();
  EXPECT_EQ(befehl(28, 13, "2 0.01 1 0.1 4.51 0.3 0.3 1 2 0.3 0.6 0.3 0.2 4 1 5 50 0 5"), 1);
  EXPECT_GT(E_FELD.anzahl, n);  // the elevation stays
  EXPECT_EQ(zeilen(kdb::TYP_BIEGEFORM).size(), formen);
  const auto m = E_FELD.anzahl;
  EXPECT_EQ(befehl(28, 13, "2 0.01 1 0.1 ]"), 0);
  EXPECT_EQ(befehl(28, 13, "2 0.01 1 0.1 4.51 0.3 0.3 1 1 0.3 0.6 4 ]"), 1);
  EXPECT_EQ(E_FELD.anzahl, m);
}

TEST_F(BalkenTest, SingleBeamStartValues) {
  const auto& Z = BALKEN_ZUSTAND;
  EXPECT_EQ(Z.l, 4.51);
  EXPECT_EQ(Z.aL, 0.3);
  EXPECT_EQ(Z.bw, 0.3);
  EXPECT_EQ(Z.h, 0.6);
  EXPECT_EQ(Z.p, 50.0);
  EXPECT_EQ(Z.sW, 0.1);
}

// ---- design from loads ----

struct StatikFall {
  std::int64_t n;
  std::vector<double> felder, stuetzen, links, rechts;  // kNm and kN, spans and supports from 1
};

class Statik : public BalkenTest, public ::testing::WithParamInterface<StatikFall> {};

// Clear spans 4.0 (Le 4.2), 30 kN/m: p Le² = 529.2, p Le = 126.
TEST_P(Statik, InternalForcesOfEqualSpans) {
  const auto& f = GetParam();
  auto& Z = DLT_ZUSTAND;
  Z.n = f.n;
  Z.kL = Z.kR = 0;
  Z.i1 = 1;
  Z.i2 = f.n;
  Z.l.fill(4.0);
  Z.a.fill(0.3);
  Z.typ.fill(1.0);
  Z.bw.fill(0.3);
  Z.h.fill(0.6);
  Z.p.fill(30.0);
  Z.c = 0.03;
  Z.beton = 25;
  Z.stahl = 1;
  ASSERT_EQ(DLT_GEOMETRIE(), 0);
  ASSERT_EQ(DLT_STATIK(), 0);
  for (std::int64_t i = 1; i <= f.n; ++i) {
    const auto I = static_cast<std::size_t>(i);
    EXPECT_NEAR(Z.MF[I], f.felder[I - 1], 0.005) << i;
    EXPECT_NEAR(Z.VLi[I], f.links[I - 1], 0.0005) << i;
    EXPECT_NEAR(Z.VRe[I], f.rechts[I - 1], 0.0005) << i;
    EXPECT_GT(Z.AsF[I], 0.0) << i;
  }
  for (std::int64_t j = 1; j <= f.n + 1; ++j) {
    const auto J = static_cast<std::size_t>(j);
    EXPECT_NEAR(Z.MS[J], f.stuetzen[J - 1], 0.005) << j;
    EXPECT_EQ(Z.AsS[J] > 0.0, f.stuetzen[J - 1] > 0.0) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Felder, Statik,
    ::testing::Values(StatikFall{1, {66.15}, {0, 0}, {63.0}, {70.875}},
                      StatikFall{2, {37.044, 37.044}, {0, 66.15, 0}, {56.7, 78.75}, {78.75, 56.7}},
                      StatikFall{3, {42.336, 37.044, 42.336}, {0, 52.92, 52.92, 0}, {56.7, 63.0, 75.6},
                                 {75.6, 63.0, 56.7}},
                      StatikFall{4,
                                 {42.336, 37.044, 37.044, 42.336},
                                 {0, 56.6244, 52.92, 56.6244, 0},
                                 {56.7, 67.536, 63.0, 76.482},
                                 {76.482, 63.0, 67.536, 56.7}}));

}  // namespace
