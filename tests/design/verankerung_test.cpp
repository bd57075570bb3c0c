// Anchorage and lap lengths, mandrels and hooks against EN 1992-1-1 with the
// German annex and hand calculations (fyd = 500 / 1.15 = 434.78; lengths cut
// to mm, then up to whole cm).
#include <cmath>

#include "design/betonwerte.h"
#include "design/verankerung.h"
#include "tests/design/stb_test.h"

using stbtest::Stb;

namespace {

using I = std::int64_t;

double lb(I norm, I beton, double d, I vb, I n = 1, I runden = 1) {
  STB_SET_NORM(norm);
  double l = 0.0;
  STB_LB(runden, beton, 500, d, vb, n, l);
  return l;
}

struct Stoss {
  I norm = 3, beton = 25, stahl = 500;
  double d = 12;
  I vb = 1, n = 1, bauteil = 0, lage = 0, h = 0, t = 1, nq = 0;
  double sum_ast = 0, p = 0, evas = 1, c = 0.02, a = 0.15, rho = 100;
};

int l0(const Stoss& s, double& l) {
  STB_SET_NORM(const_cast<I&>(s.norm));
  return STB_L0(s.beton, s.stahl, s.d, s.vb, s.n, s.bauteil, s.lage, s.h, s.t, s.nq, s.sum_ast, s.p, s.evas, s.c,
                s.a, s.rho, l);
}
int lbd(const Stoss& s, double& l, I runden = 1) {
  STB_SET_NORM(const_cast<I&>(s.norm));
  return STB_LB_D(runden, s.beton, s.stahl, s.d, s.vb, s.n, s.bauteil, s.lage, s.h, s.t, s.nq, s.sum_ast, s.p,
                  s.evas, s.c, s.a, l);
}
int lbeq(const Stoss& s, double& l, I runden = 1) {
  STB_SET_NORM(const_cast<I&>(s.norm));
  return STB_LB_EQ(runden, s.beton, s.stahl, s.d, s.vb, s.n, s.bauteil, s.lage, s.h, s.t, s.nq, s.sum_ast, s.p,
                   s.evas, s.c, s.a, l);
}

TEST_F(Stb, RoundingCutsToMillimetresThenUpToCentimetres) {
  for (auto [ein, aus] : {std::pair{0.4321, 0.44}, {0.430, 0.43}, {0.4309, 0.43}, {0.6901, 0.69}, {0.35, 0.35}}) {
    double l = ein;
    STB_AUFRUNDEN_CM(l);
    EXPECT_DOUBLE_EQ(l, aus) << ein;
  }
}

// lb,rqd = ds/4 · fyd / fbd.
TEST_F(Stb, BasicAnchorageLength) {
  EXPECT_NEAR(lb(3, 25, 12, 1, 1, 0), 0.4830917874, 1e-9);
  EXPECT_DOUBLE_EQ(lb(3, 25, 12, 1), 0.49);
  EXPECT_DOUBLE_EQ(lb(4, 25, 12, 1), 0.57);
  EXPECT_DOUBLE_EQ(lb(3, 30, 12, 1), 0.44);
  EXPECT_DOUBLE_EQ(lb(3, 25, 12, 2), 0.69) << "690.1 mm: cut to 690, no centimetre more";
  // A bundle of two 20 mm bars anchors like one of 28.28 mm.
  EXPECT_NEAR(lb(3, 25, 20, 1, 2, 0), 20 * std::sqrt(2.0) * 0.25 * 500 / 1.15 / 2.7 / 1000, 1e-12);
}

TEST_F(Stb, LengthRoutinesGiveTheCallersMaterialBack) {
  STB_SET_MATERIAL(40, -420, 3, 1, 1.3, 1.0, 2);
  const STB_ZUSTAND_t vorher = STB_ZUSTAND;
  double l = 0.0;
  Stoss s;
  lb(3, 25, 12, 1);
  l0(s, l);
  lbd(s, l);
  lbeq(s, l);
  STB_LS_MAT(2, 25, 500, 6.0, 1, 1, 1.88, 1.0, 0.15, l);
  EXPECT_EQ(STB_ZUSTAND.beton, vorher.beton);
  EXPECT_EQ(STB_ZUSTAND.stahl, vorher.stahl);
  EXPECT_EQ(STB_ZUSTAND.stahlgesetz, vorher.stahlgesetz);
  EXPECT_EQ(STB_ZUSTAND.betonzug, vorher.betonzug);
  EXPECT_EQ(STB_ZUSTAND.gamma_c, vorher.gamma_c);
  EXPECT_EQ(STB_ZUSTAND.gamma_s, vorher.gamma_s);
}

TEST_F(Stb, LapLengthOfBars) {
  double l = 0.0;
  Stoss s;  // ⌀12, C25/30, straight, 100 %, c 0.02, a 0.15
  ASSERT_EQ(l0(s, l), 0);
  EXPECT_DOUBLE_EQ(l, 0.68) << "code 3: α6 1.4 (c < 4φ), 0.4831 · 1.4";
  s.norm = 4;
  ASSERT_EQ(l0(s, l), 0);
  EXPECT_DOUBLE_EQ(l, 0.77) << "code 4: α2 0.9, α6 1.5, 0.5684 · 0.9 · 1.5";
  // Code 3, share 33 % still within the limit, 34 % above.
  s.norm = 3;
  s.c = 0.05;
  s.rho = 33;
  l0(s, l);
  EXPECT_DOUBLE_EQ(l, 0.49) << "favourable, α6 1.0";
  s.c = 0.02;
  l0(s, l);
  EXPECT_DOUBLE_EQ(l, 0.58) << "α6 1.2: 0.4831 · 1.2 = 0.5797";
  s.rho = 34;
  l0(s, l);
  EXPECT_DOUBLE_EQ(l, 0.68) << "α6 1.4";
  // Code 4: the share gives α6 = √(ρ/25) within 1.0 .. 1.5.
  double a6 = 0.0;
  STB_SET_NORM(s.norm = 4);
  for (auto [rho, soll] : {std::pair{100.0, 1.5}, {25.0, 1.0}, {10.0, 1.0}, {49.0, 1.4}}) {
    STB_CALC_ALFA6(s.t, s.d, s.c, s.a, rho, a6);
    EXPECT_NEAR(a6, soll, 1e-12) << rho;
  }
}

// Laps take ΣAst,min = As (σsd = fyd) in α3, anchorages 0.25 As (beams).
TEST_F(Stb, TransverseReinforcementOfLaps) {
  struct Fall {
    I norm, beton;
    double d;
    I lage;
    double sum_ast, c, a, rho, soll;
    const char* wie;
  };
  const Fall faelle[] = {
      // lb 0.6820, α2 0.86875, λ (3.5 - 2.0106)/2.0106 = 0.7408, α3 0.9259, α6 1.5
      {4, 30, 16, 2, 3.5, 0.03, 0.10, 100, 0.83, "corner bar: 0.8229"},
      {4, 30, 16, 2, 0.0, 0.03, 0.10, 100, 0.89, "no transverse bars: α3 1.0, 0.8887"},
      // lb 0.5684, α2 0.775, λ 0.7684, α3 (inside) 0.9616, α6 √1.32 = 1.1489
      {4, 25, 12, 1, 2.0, 0.03, 0.10, 33, 0.49, "0.4866"},
      // lb 0.8525, α2 0.8875, λ 0.2732, α3 0.9727, α6 1.5
      {4, 30, 20, 2, 4.0, 0.035, 0.12, 100, 1.11, "1.1039"},
      // lb 0.9058, α3 down to its bound 0.7, α6 2.0 (c < 4φ)
      {3, 30, 25, 2, 30.0, 0.05, 0.20, 100, 1.27, "α3 at 0.7: 1.2681"},
  };
  for (const Fall& f : faelle) {
    Stoss s;
    s.norm = f.norm;
    s.beton = f.beton;
    s.d = f.d;
    s.lage = f.lage;
    s.sum_ast = f.sum_ast;
    s.c = f.c;
    s.a = f.a;
    s.rho = f.rho;
    double l = 0.0;
    ASSERT_EQ(l0(s, l), 0);
    EXPECT_DOUBLE_EQ(l, f.soll) << f.wie;
  }
}

TEST_F(Stb, DesignAndEquivalentAnchorage) {
  double l = 0.0;
  Stoss s;
  s.norm = 4;
  s.c = 0.03;
  s.a = 0.10;
  // Straight, code 4: α2 = 1 - 0.15 (0.03 - 0.012)/0.012 = 0.775, lb,rqd 0.5683.
  ASSERT_EQ(lbd(s, l, 0), 0);
  EXPECT_NEAR(l, 0.775 * (12 * 0.25 * 500 / 1.15 / 2.295 / 1000), 1e-7);
  // The product α2·α3·α5 stays at 0.7 or above: transverse pressure 10 MPa.
  s.p = 10;
  lbd(s, l, 0);
  EXPECT_NEAR(l, 0.7 * (12 * 0.25 * 500 / 1.15 / 2.295 / 1000), 1e-7);
  s.p = 0;
  // A hook: lb,eq = α1 · lb,rqd with α1 0.7 (cd > 3φ).
  s.h = 1;
  s.c = 0.05;
  ASSERT_EQ(lbeq(s, l, 0), 0);
  EXPECT_NEAR(l, 0.7 * (12 * 0.25 * 500 / 1.15 / 2.295 / 1000), 1e-7);
  // Bundle of two bars: 28.28 mm in the limits, As of two bars in α3.
  s = Stoss();
  s.n = 2;
  s.d = 20;
  s.evas = 0.0;
  lbd(s, l, 0);
  EXPECT_NEAR(l, std::max(0.3 * lb(3, 25, 20, 1, 2, 0), 10 * 0.02 * std::sqrt(2.0)), 1e-9)
      << "evas 0: the minimum length";
}

TEST_F(Stb, HookOrLoopInCompressionIsNotAllowedUnderTheGermanCodes) {
  double l = 1.0;
  Stoss s;
  s.h = 1;
  s.t = 2;
  for (I norm : {2, 3}) {
    s.norm = norm;
    l = 1.0;
    EXPECT_EQ(l0(s, l), 1) << norm;
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(lbd(s, l), 1) << norm;
    EXPECT_EQ(lbeq(s, l), 1) << norm;
  }
  s.norm = 4;
  EXPECT_EQ(lbd(s, l), 0);
  EXPECT_GT(l, 0.0);
  double a1 = 0.0;
  STB_SET_NORM(s.norm = 3);
  STB_CALC_ALFA1(s.h, s.t, s.d, s.c, s.a, s.p, a1);
  EXPECT_EQ(a1, 99.0) << "the coefficient itself keeps its marker";
}

TEST_F(Stb, MeshLaps) {
  double l = 0.0, b = 0.0;
  // Q188A, ⌀6/150, C25/30, main wires in two planes: α7 = 1.0, lb,rqd 0.2416.
  STB_LS_MAT(2, 25, 500, 6.0, 1, 1, 1.88, 1.0, 0.15, l);
  EXPECT_DOUBLE_EQ(l, 0.25);
  STB_LS_MAT_MASCHE(l, 0.15, 0.075, b);
  EXPECT_NEAR(b, 0.30, 1e-12);
  STB_LS_MAT_MASCHE(l, 0.15, 0.025, b);
  EXPECT_NEAR(b, 0.35, 1e-12);
  STB_LS_MAT_MASCHE(0.5, 0.15, 0.025, b);
  EXPECT_NEAR(b, 0.5, 1e-12);
  // Distribution wires (EN 1992-1-1 Table 8.4): one pitch of the main wires
  // within the lap up to 6 mm, two above.
  struct Fall {
    double d, s, soll;
  };
  for (const Fall& f : {Fall{6, 0.25, 0.25}, Fall{6, 0.10, 0.15}, Fall{8, 0.15, 0.30}, Fall{8, 0.10, 0.25},
                        Fall{10, 0.15, 0.35}, Fall{14, 0.10, 0.50}}) {
    STB_LS_MAT(1, 25, 500, f.d, 1, 1, 1.88, 1.0, f.s, l);
    EXPECT_DOUBLE_EQ(l, f.soll) << f.d << " " << f.s;
  }
}

TEST_F(Stb, MandrelsSpacingAndHooks) {
  double v = 0.0;
  STB_DBR(0, 12, 0, v);
  EXPECT_NEAR(v, 0.048, 1e-12);
  STB_DBR(0, 25, 0, v);
  EXPECT_NEAR(v, 0.175, 1e-12);
  STB_DBR(0, 19.9, 0, v);
  EXPECT_NEAR(v, 0.0796, 1e-12);
  STB_DBR(0, 20, 0, v);
  EXPECT_NEAR(v, 0.14, 1e-12);
  for (auto [c, soll] : {std::pair{0.03, 0.4}, {0.15, 0.2}, {0.12, 0.3}, {0.08, 0.3}, {0.05, 0.4}}) {
    STB_DBR(1, 20, c, v);
    EXPECT_NEAR(v, soll, 1e-12) << c;
  }
  STB_DBR(1, 12, 0.03, v);
  EXPECT_NEAR(v, 0.24, 1e-12);
  // EN 1992-1-1 Table 8.1N: 4φ up to 16 mm, 7φ above (code 4 only).
  STB_SET_NORM(*std::make_unique<I>(4));
  STB_DBR(0, 16, 0, v);
  EXPECT_NEAR(v, 0.064, 1e-12);
  STB_DBR(0, 18, 0, v);
  EXPECT_NEAR(v, 0.126, 1e-12);
  STB_SET_NORM(*std::make_unique<I>(3));
  STB_DBR(0, 18, 0, v);
  EXPECT_NEAR(v, 0.072, 1e-12);
  STB_MINSABQ(12, v);
  EXPECT_NEAR(v, 0.032, 1e-12);
  STB_MINSABQ(25, v);
  EXPECT_NEAR(v, 0.05, 1e-12);
  // Hooks; stirrup hooks at least 70 mm (90°) and 50 mm (135°) straight.
  struct Fall {
    double d;
    I art;
    double soll;
  };
  for (const Fall& f : {Fall{12, 3, 0.10}, Fall{6, 0, 0.09}, Fall{12, 0, 0.16}, Fall{6, 1, 0.08}, Fall{12, 1, 0.11},
                        Fall{6, -2, 0.11}, Fall{12, 4, 0.13}}) {
    STB_LHAK(f.d, f.art, v);
    EXPECT_DOUBLE_EQ(v, f.soll) << f.d << " " << f.art;
  }
}

TEST_F(Stb, BentUpBars) {
  double l = 0.0;
  STB_LB_AUFB(25, 500, 12, 1, 1, 1, 0, l);
  EXPECT_DOUBLE_EQ(l, 0.29) << "0.6 · 0.4831 = 0.2899";
  STB_LB_AUFB(25, 500, 12, 1, 2, 1, 1, l);
  EXPECT_DOUBLE_EQ(l, 0.44) << "1.3 · 0.7 · 0.4831 = 0.4396";
}

}  // namespace
