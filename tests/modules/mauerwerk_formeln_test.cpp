// Design formulas for masonry after DIN 1053-100: each routine against
// values worked out by hand from the code's formulas, with the limits and
// the fallbacks of codes out of range.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "modules/mauerwerk_formeln.h"
#include "tests/modules/modultest.h"

namespace formeltest {

const double kFd = 0.85 * 3.7 / 1.5;  // SFK 12, MG II, normal situation

TEST(Mauerwerksformeln, FactorsModulusAndLimitsOfTheStrengths) {
  double g = 0, gi = 0, q = 0;
  MW_GET_GAMMA_LAST(1, g, gi, q);
  EXPECT_EQ((std::array<double, 3>{g, gi, q}), (std::array<double, 3>{1.0, 1.0, 1.0}));
  MW_GET_GAMMA_LAST(0, g, gi, q);
  EXPECT_EQ((std::array<double, 3>{g, gi, q}), (std::array<double, 3>{1.35, 1.0, 1.5}));
  struct K0 {
    double loch, a, k0;
  };
  for (const K0& k : {K0{0.5, 0.03, 0.0}, K0{0.5, 0.05, 1.25}, K0{0.35, 0.0999, 1.25}, K0{0.2, 0.05, 1.0},
                      K0{0.5, 0.1, 1.0}, K0{0.0, 0.04, 1.0}}) {
    double k0 = -1;
    MW_GET_K0(k.loch, k.a, k0);
    EXPECT_DOUBLE_EQ(k0, k.k0) << k.loch << " " << k.a;
  }
  struct Je {
    I8 code;
    double e, kriech;
  };
  for (const Je& j : {Je{1, 1100, 1.0}, Je{2, 950, 1.5}, Je{3, 2400, 2.0}, Je{4, 1600, 1.0}, Je{5, 800, 1.5},
                      Je{0, 800, 2.0}, Je{9, 800, 2.0}}) {
    double e = 0, p = 0;
    MW_GET_EMODUL(j.code, 2.0, e);
    MW_GET_KRIECHZAHL(j.code, p);
    EXPECT_DOUBLE_EQ(e, 2.0 * j.e) << j.code;
    EXPECT_DOUBLE_EQ(p, j.kriech) << j.code;
  }
  struct Art {
    I8 art;
    double fvk, fbz, gewoelbe;
  };
  for (const Art& a : {Art{1, 0.24, 0.5, 0.4}, Art{2, 0.32, 0.66, 0.4}, Art{3, 0.4, 0.8, 0.8},
                       Art{0, 0.24, 0.5, 0.4}}) {
    double f = 0, z = 0, w = 0;
    MW_GET_MAXFVK(a.art, 20, f);
    MW_GET_FBZ(a.art, 20, z);
    MW_GET_FD_GEWOELBE(a.art, 10.0, w);
    EXPECT_NEAR(f, a.fvk, 1e-12) << a.art;
    EXPECT_NEAR(z, a.fbz, 1e-12) << a.art;
    EXPECT_NEAR(w, 10.0 * a.gewoelbe, 1e-12) << a.art;
  }
  const std::pair<I8, double> fx2[] = {{2, 0.02}, {4, 0.04}, {6, 0.08},  {8, 0.10}, {12, 0.20},
                                       {20, 0.30}, {28, 0.40}, {60, 0.40}, {10, 0.02}, {0, 0.02}};
  for (auto [sf, w] : fx2) {
    double f = 0;
    MW_GET_MAXFX2(sf, f);
    EXPECT_DOUBLE_EQ(f, w) << sf;
  }
}

TEST(Mauerwerksformeln, BucklingLength) {
  struct Fall {
    I8 verfahren, halterung;
    double h, t, b, a, e, hk;
  };
  const Fall faelle[] = {
      {1, 1, 2.5, 0.24, 3.0, 0.24, 0, 2.25},        // rho_2 0.90
      {1, 2, 2.5, 0.175, 3.0, 0.175, 0, 1.875},     // 0.75
      {1, 2, 2.5, 0.175, 3.0, 0.15, 0, 2.5},        // short support: 1.0
      {1, 2, 2.5, 0.25, 3.0, 0.20, 0, 2.25},        // 0.25 still 0.90
      {1, 2, 2.5, 0.25, 3.0, 0.17, 0, 2.5},         // a < 0.175 from 0.25 on
      {1, 2, 2.5, 0.30, 3.0, 0.30, 0, 2.5},         // 1.0
      {1, 3, 2.75, 0.30, 2.5, 0.30, 0, 2.424094025},  // three-sided
      {1, 3, 2.5, 0.30, 0.5, 0.30, 0, 0.75},        // not below 0.3 h
      {1, 4, 2.5, 0.24, 3.0, 0.24, 0, 1.44},        // four-sided, b' >= h
      {1, 4, 2.5, 0.24, 2.0, 0.24, 0, 1.0},         // b' < h: b'/2
      {1, 5, 2.5, 0.24, 3.0, 0.24, 0, 5.0},         // free-standing
      {2, 2, 2.5, 0.24, 3.0, 0.24, 0.0, 1.875},     // e <= t/6
      {2, 2, 2.5, 0.24, 3.0, 0.24, 0.06, 2.1875},   // between
      {2, 2, 2.5, 0.24, 3.0, 0.24, 0.08, 2.5},      // e >= t/3
      {2, 2, 2.5, 0.24, 3.0, 0.15, 0.0, 2.5},       // a < 2t/3
      {2, 2, 2.5, 0.10, 3.0, 0.08, 0.0, 2.5},       // thin wall, a < 0.085
      {2, 2, 2.5, 0.10, 3.0, 0.09, 0.0, 1.875},
  };
  for (const Fall& f : faelle) {
    double hk = -1;
    MW_CALC_KNICKLAENGE(f.verfahren, f.halterung, f.h, f.t, f.b, f.a, f.e, hk);
    EXPECT_NEAR(hk, f.hk, 1e-8) << f.verfahren << " " << f.halterung << " t " << f.t << " a " << f.a;
  }
}

TEST(Mauerwerksformeln, ReductionFactor) {
  struct Fall {
    I8 verfahren, decke;
    double hk, t, l, fk, n, m, phi;
  };
  const Fall faelle[] = {
      {1, 1, 2.25, 0.24, 5.2, 3.7, 70, 0, 1.0},
      {2, 1, 2.25, 0.24, 5.2, 3.7, 70, 0, 0.7533203125},
      {1, 2, 2.25, 0.24, 5.2, 3.7, 70, 0, 1.6 - 5.2 / 6.0},
      {1, 2, 2.25, 0.24, 5.2, 1.5, 70, 0, 1.6 - 5.2 / 5.0},
      {1, 2, 2.25, 0.24, 4.2, 3.7, 70, 0, 0.9},
      {1, 2, 2.25, 0.24, 4.3, 3.7, 70, 0, 1.6 - 4.3 / 6.0},
      {1, 2, 2.25, 0.24, 3.0, 1.5, 70, 0, 0.9},
      {3, 3, 2.25, 0.24, 5.2, 3.7, 70, 0, 1.0 / 3.0},
      {3, 1, 2.25, 0.24, 5.2, 3.7, 100, 10, 0.8},  // e = 0.1 on a depth of 1.0
      {0, 1, 2.25, 0.24, 5.2, 3.7, 100, 10, 0.60265625},
      {1, 1, 2.25, 0.24, 5.2, 3.7, 0, 0, 0.0},      // no force: e = 99.99
      {1, 1, 2.25, 0.24, 5.2, 3.7, 100, 60, 0.0},   // e beyond half the depth
      {2, 1, 6.5, 0.24, 5.2, 3.7, 100, 0, 0.01},    // slenderness above 25
  };
  for (const Fall& f : faelle) {
    double phi = -1;
    const double de = 1.0;
    MW_CALC_PHI(f.verfahren, f.decke, f.hk, f.t, de, f.l, f.fk, f.n, f.m, phi);
    EXPECT_NEAR(phi, f.phi, 1e-9) << f.verfahren << " " << f.decke << " l " << f.l << " n " << f.n;
  }
}

TEST(Mauerwerksformeln, NormalForceResistanceOfAStrip) {
  struct Fall {
    I8 verfahren;
    double e, t, h, a, nrd;
  };
  const Fall faelle[] = {
      // Mid-height with creep: e_phi = 0.002 phi_inf (h_k/t) sqrt(t e_m) =
      // 0.00258 m, Phi = 0.6075.
      {1, 0.02, 0.24, 3.5, 0.24, 305.7134},
      // Slenderness exactly 10 (rho_2 1.0 from the support depth): no creep.
      {1, 0.0, 0.25, 2.5, 0.1, 445.1922},
      {2, 0.04, 0.24, 3.5, 0.24, 335.4667},  // head: 1 - 2e/t
      {3, -0.04, 0.24, 3.5, 0.24, 335.4667}, // sign does not count
      {2, 0.13, 0.24, 3.5, 0.24, 0.0},       // beyond t/2
  };
  for (const Fall& f : faelle) {
    double nrd = -1;
    const double b = 1.0, phi_inf = 1.5;
    MW_CALC_NRD(f.verfahren, f.e, b, f.t, f.h, f.a, kFd, phi_inf, nrd);
    EXPECT_NEAR(nrd, f.nrd, 1e-3) << f.verfahren << " e " << f.e;
  }
}

TEST(Mauerwerksformeln, ShearResistanceOfAStrip) {
  struct Fall {
    I8 fuge, erhoehung, schubart, vereinfacht, haftung;
    double m, n, vrd;
  };
  // SFK 12, MG II, perforated stones; t 0.24 by 1.0, h 2.5 (c = 1.5),
  // sigma_D = 70 / 240 = 0.2917.
  const Fall faelle[] = {
      {1, 0, 2, 0, 1, 0, 70, 20.97778},             // f_vk0 + 0.4 sigma_D
      {1, 0, 2, 0, 0, 0, 70, 12.44444},             // no adhesion
      {0, 0, 2, 0, 1, 0, 70, 16.71111},             // head joints not mortared
      {1, 0, 1, 0, 1, 0, 70, 27.2},                 // plate shear: + 0.6 sigma_D
      {1, 1, 2, 0, 1, 0, 70, 9.0 / 8.0 * 20.97778},  // enhanced
      {1, 0, 2, 1, 1, 0, 700, 1.0 * 0.192 / 1.5 * 0.24 / 1.5 * 1000},  // capped at max f_vk
      {1, 0, 2, 0, 1, 60, 70, 0.0},                 // resultant outside the wall
  };
  for (const Fall& f : faelle) {
    double v = -1;
    const double b = 0.24, d = 1.0, h = 2.5, gm = 1.5;
    MW_CALC_VRD(12, 2, 2, f.fuge, f.erhoehung, f.schubart, f.vereinfacht, f.haftung, f.m, f.n, b, d, h, kFd, gm, v);
    EXPECT_NEAR(v, f.vrd, 1e-4) << f.fuge << f.erhoehung << f.schubart << f.vereinfacht << f.haftung << " m " << f.m;
  }
}

TEST(Mauerwerksformeln, MinimumNormalForceOfBasementWalls) {
  struct Tab {
    double t, he, t_aus, he_aus, nlim;
  };
  for (const Tab& f : {Tab{0.2, 3.0, 0.24, 2.5, 75}, Tab{0.33, 1.75, 0.33, 1.75, 20.19231}, Tab{0.24, 1.5, 0.24, 1.5, 20},
                       Tab{0.30, 2.0, 0.30, 2.0, 30}, Tab{0.6, 0.5, 0.49, 1.0, 0}, Tab{0.24, 1.0, 0.24, 1.0, 6},
                       Tab{0.24, 1.25, 0.24, 1.25, 13}}) {
    double t = f.t, he = f.he, n = -1;
    MW_GET_NLIM_TABELLE(t, he, n);
    EXPECT_NEAR(n, f.nlim, 1e-4) << f.t << " " << f.he;
    EXPECT_DOUBLE_EQ(t, f.t_aus);
    EXPECT_DOUBLE_EQ(he, f.he_aus);
  }
  double n = 0;
  MW_CALC_NLIM_KELLER(0.24, 2.5, 2.0, 19.0, n);
  EXPECT_NEAR(n, 39.58333, 1e-4);
  // c = 2 + 5/19; kah gamma c³/(6h) (h - c + 2/3 c sqrt(c/3h)) / (0.94/1.5 t).
  MW_CALC_NLIM_GENAU(0.3, 2.5, 2.0, 19.0, 0.33, 5.0, n);
  EXPECT_NEAR(n, 27.4647, 1e-3);
  for (auto [b, f] : {std::pair{2.0, 0.5}, {2.5, 0.5}, {3.75, 0.75}, {5.0, 1.0}, {6.0, 1.0}}) {
    double r = 0;
    MW_GET_REDUKTION_2ACHSIG(b, 2.5, r);
    EXPECT_DOUBLE_EQ(r, f) << b;
  }
}

class Mauerwerksdialoge : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    kmodul::formeln_zuruecksetzen();
  }
};

TEST_F(Mauerwerksdialoge, AChoiceKeepsItsValueOnCancelAndRemembersTheLast) {
  I8 code = 0;
  dtest::antworten = {dtest::text("2")};
  EXPECT_EQ(MWQ_LOCHANTEIL(code), 0);
  EXPECT_EQ(code, 2);
  dtest::antworten = {dtest::abbruch()};
  I8 typ = 4;
  EXPECT_EQ(MWQ_STEINTYP(typ), 1);
  EXPECT_EQ(typ, 4);
  // A click beside the list takes the preselection: the type passed, else
  // the last choice.
  dtest::antworten = {dtest::position(-1e6, -1e6)};
  EXPECT_EQ(MWQ_STEINTYP(typ), 0);
  EXPECT_EQ(typ, 4);
  code = 7;
  dtest::antworten = {dtest::position(-1e6, -1e6)};
  EXPECT_EQ(MWQ_LOCHANTEIL(code), 0);
  EXPECT_EQ(code, 2);
}

}  // namespace formeltest
