// Code state, concrete and reinforcing-steel values against the tables of the
// design codes and hand calculations.
#include <cmath>
#include <string>

#include "design/betonwerte.h"
#include "design/stahlwerte.h"
#include "tests/design/stb_test.h"

using stbtest::Stb;

namespace {

TEST_F(Stb, DesignCodeKeepsOneThreeFourAndMapsTheRestToTwo) {
  std::int64_t weiter = -9;
  kstb::DIENSTE.lfk_norm = [](std::int64_t c) { STB_ZUSTAND.eps_vor_beton = double(c); };
  for (auto [ein, aus] : {std::pair<std::int64_t, std::int64_t>{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 2}, {5, 2}, {-1, 2}}) {
    std::int64_t c = ein;
    EXPECT_EQ(STB_SET_NORM(c), aus);
    STB_GET_NORM(weiter);
    EXPECT_EQ(weiter, aus);
    EXPECT_EQ(STB_ZUSTAND.eps_vor_beton, double(aus)) << "passed on to the load combinations";
  }
  kstb::DIENSTE = {};
  std::string t(20, '*');
  const std::int64_t vier = 4;
  STB_GET_NORM_TEXT(vier, t);
  EXPECT_EQ(t, "EC2 1/2011          ");
}

TEST_F(Stb, StartMaterialIsC2530B500WithCodeThree) {
  EXPECT_EQ(STB_ZUSTAND.norm, 3);
  EXPECT_EQ(STB_ZUSTAND.beton, 25);
  EXPECT_EQ(STB_ZUSTAND.fck, 25.0);
  EXPECT_EQ(STB_ZUSTAND.fyk, 500.0);
  EXPECT_EQ(STB_ZUSTAND.betongesetz, 0);
  EXPECT_EQ(STB_ZUSTAND.stahlgesetz, 2);
  double fyd = 0.0;
  STB_FYD(fyd);
  EXPECT_NEAR(fyd, 434.78260869565, 1e-9);
}

// Steel grade and ductility class: class B stays class B (a B420B designs
// with 420, not 500).
TEST_F(Stb, MaterialSetterKeepsGradeAndDuctilityClass) {
  struct Fall {
    std::int64_t ein, code;
    double fyk, duktil;
    const char* text;
  };
  for (const Fall& f : {Fall{1, 500, 500, 0.6, "B500A-S"}, Fall{2, -500, 500, 0.8, "B500B-S"},
                        Fall{3, 420, 420, 0.6, "B420A"}, Fall{4, -420, 420, 0.8, "B420B"},
                        Fall{5, 500, 500, 0.6, "B500A-M"}, Fall{6, -500, 500, 0.8, "B500B-M"},
                        Fall{500, 500, 500, 0.6, "B500A-S"}, Fall{-500, -500, 500, 0.8, "B500B"},
                        Fall{420, 420, 420, 0.6, "B420A"}, Fall{-420, -420, 420, 0.8, "B420B"},
                        Fall{7, 500, 500, 0.6, "B500A"}}) {
    STB_SET_MATERIAL(30, f.ein, 0, 2, 1.5, 1.15, 0);
    EXPECT_EQ(STB_ZUSTAND.stahl, f.code) << f.ein;
    double fyk = 0.0, d = 0.0, fyk_get = 0.0;
    STB_FYK(fyk);
    STB_GET_DUKTILITAET(d);
    STB_GET_FYK(f.ein, fyk_get);
    EXPECT_EQ(fyk, f.fyk) << f.ein;
    // The plain lookup knows only the grades and choice codes: 7 reads 420.
    EXPECT_EQ(fyk_get, f.ein == 7 ? 420.0 : f.fyk) << f.ein;
    EXPECT_EQ(d, f.duktil) << f.ein;
    std::string t(8, ' ');
    STBQ_TX_BETONSTAHL(f.ein, t);
    EXPECT_EQ(t, (std::string(f.text) + "        ").substr(0, 8)) << f.ein;
  }
}

TEST_F(Stb, PartialFactorOfHighStrengthConcrete) {
  for (auto [klasse, g] : {std::pair<std::int64_t, double>{50, 1.5}, {55, 1.5 / 0.99}, {60, 1.5 / 0.98},
                           {100, 1.5 / 0.9}, {-15, 1.5 / 0.9}}) {
    STB_SET_MATERIAL(klasse, 500, 0, 2, 1.5, 1.15, 0);
    EXPECT_NEAR(STB_ZUSTAND.gamma_c, g, 1e-12) << klasse;
  }
  EXPECT_NEAR(1.5 / 0.9, 1.6667, 1e-4);
}

TEST_F(Stb, MaterialChangeClearsCreepAndPrestrainSettersClamp) {
  STB_SET_PHI_KRIECHEN(2.0, 0.8);
  STB_SET_EPS_VOR_STAHL(30.0);
  STB_SET_EPS_VOR_BETON(-2.0);
  EXPECT_EQ(STB_ZUSTAND.eps_vor_stahl, 25.0);
  EXPECT_EQ(STB_ZUSTAND.eps_vor_beton, -1.0);
  double f = 0.0;
  STB_CALC_FAK_PHI(f);
  EXPECT_NEAR(f, 1.0 + 0.8 * 2.0, 1e-12);
  STB_SET_MATERIAL(30, 500, 0, 2, 1.5, 1.15, 0);
  EXPECT_EQ(STB_ZUSTAND.phi, 1.0);
  EXPECT_EQ(STB_ZUSTAND.kriechgewicht, 1.0);
  EXPECT_EQ(STB_ZUSTAND.eps_vor_stahl, 0.0);
  STB_SET_PHI_KRIECHEN(0.5, 1.5);
  EXPECT_EQ(STB_ZUSTAND.phi, 1.0);
  EXPECT_EQ(STB_ZUSTAND.kriechgewicht, 1.0);
  double g = 0.0;
  STB_CALC_GAMMAC(1, 1, g);
  EXPECT_EQ(g, 1.55);
  STB_CALC_GAMMAC(0, 0, g);
  EXPECT_EQ(g, 1.5);
  STB_CALC_GAMMAS(1, g);
  EXPECT_EQ(g, 1.0);
}

// EN 1992-1-1 Table 3.1 (codes 3, 4) and DIN 1045-1 Table 9 (code 2).
TEST_F(Stb, ConcreteRowsOfEveryClassUnderCodesTwoToFour) {
  struct Zeile {
    std::int64_t klasse;
    double fctm, fctk, ecm_ec2, ecm_din, ec0m_din;
    double c2_din, cu2_din, c2_ec, cu2_ec, c3_din, c3_ec, n_din, n_ec, c1_din, cu1_din, c1_ec, cu1_ec;
  };
  const Zeile tabelle[] = {
      {12, 1.6, 1.1, 27000, 21800, 25800, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -1.8, -3.5, -1.8, -3.5},
      {16, 1.9, 1.3, 29000, 23400, 27400, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -1.9, -3.5, -1.9, -3.5},
      {20, 2.2, 1.5, 30000, 24900, 28800, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -2.1, -3.5, -2.0, -3.5},
      {25, 2.6, 1.8, 31000, 26700, 30500, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -2.2, -3.5, -2.1, -3.5},
      {30, 2.9, 2.0, 33000, 28300, 31900, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -2.3, -3.5, -2.2, -3.5},
      {35, 3.2, 2.2, 34000, 29900, 33300, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -2.4, -3.5, -2.25, -3.5},
      {40, 3.5, 2.5, 35000, 31400, 34500, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -2.5, -3.5, -2.3, -3.5},
      {45, 3.8, 2.7, 36000, 32800, 35700, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -2.55, -3.5, -2.4, -3.5},
      {50, 4.1, 2.9, 37000, 34300, 36800, -2.0, -3.5, -2.0, -3.5, -1.35, -1.75, 2.0, 2.0, -2.6, -3.5, -2.45, -3.5},
      {55, 4.2, 3.0, 38000, 35700, 37800, -2.03, -3.1, -2.2, -3.1, -1.35, -1.8, 2.0, 1.75, -2.65, -3.4, -2.5, -3.2},
      {60, 4.4, 3.1, 39000, 37000, 38800, -2.06, -2.7, -2.3, -2.9, -1.4, -1.9, 1.9, 1.6, -2.7, -3.3, -2.6, -3.0},
      {70, 4.6, 3.2, 41000, 39700, 40600, -2.10, -2.5, -2.4, -2.7, -1.5, -2.0, 1.8, 1.45, -2.8, -3.2, -2.7, -2.8},
      {80, 4.8, 3.4, 42000, 42300, 42300, -2.14, -2.4, -2.5, -2.6, -1.6, -2.2, 1.7, 1.4, -2.9, -3.1, -2.8, -2.8},
      {90, 5.0, 3.5, 44000, 43800, 43800, -2.17, -2.3, -2.6, -2.6, -1.65, -2.3, 1.6, 1.4, -2.95, -3.0, -2.8, -2.8},
      {100, 5.2, 3.7, 45000, 45200, 45200, -2.20, -2.2, -2.6, -2.6, -1.7, -2.4, 1.55, 1.4, -3.0, -3.0, -2.8, -2.8}};
  int position = 0;
  for (const Zeile& z : tabelle) {
    ++position;
    // The class by fck and by its negated list position reads the same row.
    for (std::int64_t code : {z.klasse, position == 1 ? z.klasse : std::int64_t(-position)}) {
      for (std::int64_t norm : {2, 3, 4}) {
        material(norm, code);
        const bool din = norm == 2;
        double v = 0.0, w = 0.0;
        STB_FCK(v);
        EXPECT_EQ(v, double(z.klasse));
        STB_FCM(v);
        EXPECT_EQ(v, double(z.klasse + 8));
        STB_FCTM(v);
        EXPECT_EQ(v, z.fctm) << code;
        STB_FCTK5(v);
        EXPECT_EQ(v, z.fctk) << code;
        STB_ECM(v);
        EXPECT_EQ(v, din ? z.ecm_din : z.ecm_ec2) << code << " " << norm;
        STB_EC0M(v);
        EXPECT_EQ(v, din ? z.ec0m_din : z.ecm_ec2) << code << " " << norm;
        STB_GET_EPSC2(v, w);
        EXPECT_EQ(v, din ? z.c2_din : z.c2_ec) << code << " " << norm;
        EXPECT_EQ(w, din ? z.cu2_din : z.cu2_ec) << code << " " << norm;
        STB_GET_EPSC3(v, w);
        EXPECT_EQ(v, din ? z.c3_din : z.c3_ec) << code << " " << norm;
        EXPECT_EQ(w, din ? z.cu2_din : z.cu2_ec) << code << " " << norm;
        STB_GET_N_PARABEL(v);
        EXPECT_EQ(v, din ? z.n_din : z.n_ec) << code << " " << norm;
        STB_GET_EPSC1(v, w);
        EXPECT_EQ(v, din ? z.c1_din : z.c1_ec) << code << " " << norm;
        EXPECT_EQ(w, din ? z.cu1_din : z.cu1_ec) << code << " " << norm;
      }
    }
  }
}

TEST_F(Stb, OtherClassCodesAndTheSupersededCodesModuli) {
  double v = 0.0;
  for (std::int64_t code : {13, -1, 0, 101}) {
    STB_GET_FCK(code, v);
    EXPECT_EQ(v, 12.0) << code;
  }
  const std::int64_t minus9 = -9;
  STB_GET_FCK(minus9, v);
  EXPECT_EQ(v, 50.0);
  struct Fall {
    std::int64_t norm, klasse;
    double ecm;
  };
  for (const Fall& f : {Fall{1, 25, 30000}, Fall{1, 20, 26000}, Fall{1, -2, 30000}, Fall{1, 55, 39000},
                        Fall{2, 25, 26700}, Fall{4, 25, 31000}, Fall{7, 25, 26700}}) {
    STB_GET_ECM(f.norm, f.klasse, v);
    EXPECT_EQ(v, f.ecm) << f.norm << " " << f.klasse;
  }
}

TEST_F(Stb, DesignStrengthsAndLawStrains) {
  material(3, 55);
  double v = 0.0, w = 0.0;
  STB_FCR(v);
  EXPECT_NEAR(v, 0.85 * 0.85 * 55 * 0.99, 1e-12);
  material(3, 50);
  STB_FCR(v);
  EXPECT_NEAR(v, 0.85 * 0.85 * 50, 1e-12);
  STB_FCD(v);
  EXPECT_NEAR(v, 50 / 1.5 * 0.85, 1e-12);
  material(3, 30);
  STB_SET_PHI_KRIECHEN(2.0, 0.5);
  STB_EPSC(v, w);
  EXPECT_NEAR(v, -4.0, 1e-12);
  EXPECT_EQ(w, -3.5);
  STB_ECM_NL(v);
  EXPECT_NEAR(v, 33000 / 2.0 * 1.05 / 1.5, 1e-9);
  STB_SET_GAMMAC(1.0);
  STB_ECM_GAMMA(v);
  EXPECT_EQ(v, 1.0);
  material(3, 70);
  double eta = 0, lambda = 0;
  const std::int64_t eins = 1;
  STB_GET_SPANNUNGSBLOCK(eins, eta, lambda);
  EXPECT_NEAR(lambda, 0.75, 1e-12);
  EXPECT_NEAR(eta, 0.9 * 0.9, 1e-12);
}

// fbd = 2.25 η1 η2 fctd (EN 1992-1-1 8.4.2), the German annex without αct.
TEST_F(Stb, BondStrength) {
  const std::int64_t gut = 1, maessig = 2;
  const double d12 = 12.0;
  double fbd = 0.0;
  const double soll[] = {2.25, 2.70, 3.00, 3.30, 3.75, 4.05, 4.35};
  const std::int64_t klassen[] = {20, 25, 30, 35, 40, 45, 50};
  for (int i = 0; i < 7; ++i) {
    material(3, klassen[i]);
    STB_FBD(gut, d12, fbd);
    EXPECT_NEAR(fbd, soll[i], 1e-9) << klassen[i];
  }
  material(4, 25);
  STB_FBD(gut, d12, fbd);
  EXPECT_NEAR(fbd, 2.295, 1e-9);
  material(3, 25);
  STB_FBD(maessig, d12, fbd);
  EXPECT_NEAR(fbd, 0.7 * 2.7, 1e-9);
  material(2, 30);
  const double d40 = 40.0;
  STB_FBD(gut, d40, fbd);
  EXPECT_NEAR(fbd, 2.25 * 0.92 * 2.0 * 0.85 / 1.5 / 0.85, 1e-9);
  // The tensile strength in fbd stops at that of C60/75 (3.1), in both
  // bond conditions.
  material(3, 100);
  STB_SET_GAMMAC(1.5);
  STB_FBD(gut, d12, fbd);
  EXPECT_NEAR(fbd, 4.65, 1e-9);
  STB_FBD(maessig, d12, fbd);
  EXPECT_NEAR(fbd, 0.7 * 4.65, 1e-9);
}

TEST_F(Stb, SteelStrengthsByLaw) {
  double v = 0.0, w = 0.0;
  STB_SET_MATERIAL(25, 500, 0, 3, 1.5, 1.15, 0);
  EXPECT_NEAR(STB_FYD(v), 550 / 1.15 / 200000, 1e-15);
  EXPECT_NEAR(v, 478.26086956522, 1e-9);
  STB_EPSS(v, w);
  EXPECT_NEAR(v, 2.3913043478, 1e-9);
  EXPECT_EQ(w, 25.0);
  STB_SET_MATERIAL(25, -500, 0, 4, 1.5, 1.15, 0);
  STB_FTD(v);
  EXPECT_NEAR(v, 1.08 * 550 / 1.15, 1e-9);
  STB_SET_MATERIAL(25, 500, 0, 2, 1.5, 1.15, 0);
  STB_FTD(v);
  EXPECT_NEAR(v, 525 / 1.15, 1e-9);
  STB_EPSS(v, w);
  EXPECT_NEAR(v, 2.1739130435, 1e-9);
}

TEST_F(Stb, BarCatalogueLookups) {
  double v = 0.0;
  double d = 12.0005;
  STB_STAHL_AS(d, v);
  EXPECT_NEAR(v, M_PI * 144 / 400, 1e-8);
  STB_STAHL_GEW(d, v);
  EXPECT_NEAR(v, 0.00617 * 144, 1e-5);
  d = 12.002;
  EXPECT_EQ(STB_STAHL_CHECK_DM(d), 1);
  STB_STAHL_AS(d, v);
  EXPECT_EQ(v, 0.01);
  STB_STAHL_MAXL(d, v);
  EXPECT_EQ(v, 0.01);
  d = 28.0;
  STB_STAHL_NEXT_DM(d);
  EXPECT_EQ(d, 32.0);
  d = 40.0;
  STB_STAHL_NEXT_DM(d);
  EXPECT_EQ(d, 40.0) << "the largest diameter of the bar program";
  // Another bar program: the American sizes.
  STAHL_KATALOG.programm = 2;
  d = 12.7;
  EXPECT_EQ(STB_STAHL_CHECK_DM(d), 0);
  STB_STAHL_AS(d, v);
  EXPECT_NEAR(v, 0.20 * 6.4516, 1e-6);
  d = 12.0;
  EXPECT_EQ(STB_STAHL_CHECK_DM(d), 1);
  STAHL_KATALOG.programm = 1;
  d = 10.0;
  const std::int64_t zwei = 2;
  const double as_m = 5.0;
  STB_RBABST(as_m, d, zwei, v);
  EXPECT_NEAR(v, 2 * 0.78539816 / 5.0, 1e-8);
  const double l = 1.0, as = 3.0;
  STB_RABST(l, d, as, v);
  EXPECT_NEAR(v, 0.78539816 / 3.0 * 0.99, 1e-8);
}

}  // namespace
