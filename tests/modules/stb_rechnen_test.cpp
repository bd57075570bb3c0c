// The calculations of the reinforced-concrete section modules against values
// worked out by hand from EN 1992-1-1 and its German annex: bending, shear and
// torsion, crack widths with minimum steel, creep and shrinkage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/base/abbruch.h"
#include "design/stb_zustand.h"
#include "modules/modulrahmen.h"
#include "modules/stb_biegung.h"
#include "modules/stb_kriechen.h"
#include "modules/stb_riss.h"
#include "modules/stb_schub.h"

namespace {

struct StbModul : ::testing::Test {
  void SetUp() override {
    kstb::zustand_vorbelegen();
    ST_BIEGEBEMESSUNG_VORBELEGEN();
    ST_SCHUBBEMESSUNG_VORBELEGEN();
    ST_RISSBREITE_VORBELEGEN();
    ST_KRIECHEN_VORBELEGEN();
  }
  static void norm(std::int64_t n) { STB_SET_NORM(n); }
};

// C30/37, B500A, steel without hardening, parabola-rectangle, 0.3 x 0.6 with
// d = 0.55 (layer 2 at 0.05, empty).
void biegung_c30(std::int64_t modus) {
  auto& z = BIEGEBEM_ZUSTAND;
  z.beton = 30;
  z.stahl = 500;
  z.stahlgesetz = 1;
  z.betongesetz = 0;
  z.b = 0.3;
  z.h = 0.6;
  z.d = {0.55, 0.05, 0.15, 0.3};
  z.as = {19.6, 0, 0, 0};
  z.lagen = modus == 1 || modus == 4 ? 1 : 2;
  z.modus = modus;
  z.m_ed = 250;
  z.n_ed = 0;
}

// Design for bending: fyd 434.78, As = M / (z fyd) with the parabola-
// rectangle block; the gross stiffness with Ecm 33000 / 1.5.
TEST_F(StbModul, BendingDesignGivesTheSteelOfTheBlockAndTheGrossStiffness) {
  biegung_c30(2);
  auto& z = BIEGEBEM_ZUSTAND;
  ASSERT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 0);
  ASSERT_TRUE(z.ergebnis);
  EXPECT_NEAR(z.as_c[0], 11.51, 0.01);
  EXPECT_NEAR(z.fs[0], 500.4, 0.1);
  EXPECT_NEAR(10 * z.fs[0] / z.as_c[0], 434.78, 0.01);
  EXPECT_NEAR(z.xi, 0.220, 0.001);
  EXPECT_NEAR(z.x, 0.121, 0.001);
  EXPECT_NEAR(z.ea_brutto, 3960, 0.005 * 3960);
  EXPECT_NEAR(z.ei_brutto, 118.8, 0.005 * 118.8);
  EXPECT_NEAR(z.sum_m, 250, 0.5);
  EXPECT_NEAR(z.sum_h, 0, 0.5);
}

// A given strain plane: -3.5 / +10 per mille with 19.6 cm² at 0.55. Concrete
// 0.810 fcd b x with x = 3.5/13.5 d at 0.416 x; steel at fyd.
TEST_F(StbModul, FixedStrainPlaneGivesItsForces) {
  biegung_c30(1);
  auto& z = BIEGEBEM_ZUSTAND;
  z.e_oben = -3.5;
  z.e_s1 = 10;
  ASSERT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 0);
  EXPECT_NEAR(z.fc[3], -588.70, 0.05);
  EXPECT_NEAR(z.zc[3], 0.0593, 0.0001);
  EXPECT_NEAR(z.fs[0], 852.17, 0.01);
  EXPECT_NEAR(z.sum_h, 263.47, 0.05);
  EXPECT_NEAR(z.sum_m, 354.74, 0.05);
  EXPECT_NEAR(z.kappa, 24.545, 0.001);
  EXPECT_NEAR(z.xi, 3.5 / 13.5, 1e-9);
}

// Both strains of one sign: no mixed zone.
TEST_F(StbModul, StrainsOfOneSignSetTheCompressionZone) {
  struct Fall {
    double e0, e1, xi, x;
  };
  for (const Fall f : {Fall{-2.0, -1.0, 1.0, 0.6}, Fall{1.0, 5.0, 0.0, 0.0}}) {
    biegung_c30(1);
    BIEGEBEM_ZUSTAND.e_oben = f.e0;
    BIEGEBEM_ZUSTAND.e_s1 = f.e1;
    ASSERT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 0);
    EXPECT_DOUBLE_EQ(BIEGEBEM_ZUSTAND.xi, f.xi) << f.e0;
    EXPECT_DOUBLE_EQ(BIEGEBEM_ZUSTAND.x, f.x) << f.e0;
  }
}

// Equilibrium with the designed steel, by both iterations: the internal
// forces carry N and M again.
TEST_F(StbModul, EquilibriumOfTheDesignedSteelCarriesTheLoads) {
  for (std::int64_t it : {1, 2}) {
    biegung_c30(4);
    auto& z = BIEGEBEM_ZUSTAND;
    z.as[0] = 11.51;
    z.m_ed = 200;
    z.iteration = it;
    ASSERT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 0) << it;
    ASSERT_TRUE(z.ergebnis) << it;
    EXPECT_NEAR(z.sum_m, 200, 1.0) << it;
    EXPECT_NEAR(z.sum_h, 0, 1.0) << it;
    EXPECT_GT(z.e_s1, 0) << it;
    EXPECT_LT(z.e_oben, 0) << it;
  }
}

// A moment beyond what 1 cm² carries: both iterations give up and the
// module shows no values.
TEST_F(StbModul, BendingWithoutEquilibriumShowsNoValues) {
  struct Fall {
    std::int64_t modus, iteration;
    double n, m;
  };
  for (const Fall f : {Fall{4, 1, 0, 1000}, Fall{4, 2, 0, 1000}, Fall{4, 1, -20000, 10}}) {
    biegung_c30(f.modus);
    auto& z = BIEGEBEM_ZUSTAND;
    z.as[0] = 1.0;
    z.n_ed = f.n;
    z.m_ed = f.m;
    z.iteration = f.iteration;
    EXPECT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 0) << f.modus << f.iteration;
    EXPECT_NE(z.fehler, 0) << f.modus << f.iteration;
    EXPECT_FALSE(z.ergebnis) << f.modus << f.iteration;
  }
}

// Under the old code the kd tables check the design and refuse C55/67; the
// compression zone and the cracking state still follow from this design,
// not from the one before.
TEST_F(StbModul, KdTableRefusalKeepsTheDesignsOwnCompressionZone) {
  biegung_c30(2);
  ASSERT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 0);
  const double xi_c30 = BIEGEBEM_ZUSTAND.xi;
  norm(1);
  biegung_c30(2);
  auto& z = BIEGEBEM_ZUSTAND;
  z.beton = 55;
  ASSERT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 0);
  ASSERT_TRUE(z.ergebnis);
  EXPECT_NEAR(z.xi, -z.e_oben / z.kappa / z.d[0], 1e-9);
  EXPECT_NE(z.xi, xi_c30);
}

// Escape during the calculation: the module ends with 1 and draws nothing.
TEST_F(StbModul, EscapeEndsTheBendingModule) {
  for (std::int64_t modus : {1, 2, 3, 4}) {
    biegung_c30(modus);
    kbase::escape_setzen();
    EXPECT_EQ(ST_BIEGEBEMESSUNG_RECHNEN(), 1) << modus;
    EXPECT_FALSE(BIEGEBEM_ZUSTAND.ergebnis) << modus;
    kbase::escape_loeschen();
  }
}

// Shear and torsion, C20/25 0.3 x 0.7, a1 0.04, As1 19.6, theta 30, code 3:
// d 0.66, z = min(d - 0.04, 0.9 d) = 0.594; VRd,ct (6.2a) with k 1.55,
// rho 0.0099; VRd,max = 0.75 fcd bw z sin²θ (cot θ); asw = V / (fyd z cot θ);
// torsion t_ef 2 a1, A_k 0.22 x 0.62, T_Rd,c = 2 A_k t_ef fctd,
// T_Rd,max = 0.525 fcd t_ef 2 A_k / (cot θ + tan θ).
TEST_F(StbModul, ShearAndTorsionAgainstTheHandValues) {
  struct Fall {
    std::string name;
    std::function<void(SCHUBBEM_ZUSTAND_t&)> eingabe;
    std::function<void(const SCHUBBEM_ZUSTAND_t&)> pruefen;
  };
  const Fall faelle[] = {
      {"shear", [](auto&) {},
       [](const auto& z) {
         EXPECT_NEAR(z.vrdct, 83.05, 0.01);
         EXPECT_NEAR(z.vrdmax, 655.88, 0.01);
         EXPECT_NEAR(z.theta_min, 18.43, 0.01);
         EXPECT_DOUBLE_EQ(z.theta_ben, 30);
         EXPECT_NEAR(z.st_max, 0.70, 1e-9);
         EXPECT_NEAR(z.sl_max, 0.30, 1e-9);
         EXPECT_NEAR(z.asw_min, 2.112, 0.001);
         EXPECT_NEAR(z.asw, 3.353, 0.001);
         EXPECT_EQ(z.fehler, 0);
       }},
      {"tension reduces VRd,ct", [](auto& z) { z.n_ed = 130; },
       [](const auto& z) { EXPECT_NEAR(z.vrdct, 68.34, 0.01); }},
      // A negative shear force needs the same stirrups.
      {"negative shear", [](auto& z) { z.v_ed = -150; },
       [](const auto& z) {
         EXPECT_NEAR(z.asw, 3.353, 0.001);
         EXPECT_DOUBLE_EQ(z.theta_ben, 30);
       }},
      {"torsion", [](auto& z) { z.t_ed = 20; },
       [](const auto& z) {
         EXPECT_NEAR(z.ak * 1e4, 1364, 1e-6);
         EXPECT_NEAR(z.trdc, 18.55, 0.01);
         EXPECT_NEAR(z.trdmax, 56.23, 0.01);
         EXPECT_NEAR(z.asw_t, 0.974, 0.001);
         EXPECT_NEAR(z.asl_t, 2.921, 0.001);
         EXPECT_NEAR(z.interaktion, 0.179, 0.001);
         EXPECT_EQ(z.nur_mindest, 0);
       }},
      {"negative torsion", [](auto& z) { z.t_ed = -20; },
       [](const auto& z) {
         EXPECT_NEAR(z.asw_t, 0.974, 0.001);
         EXPECT_NEAR(z.interaktion, 0.179, 0.001);
       }},
      // EN 1992-1-1 (6.29): the ratios add (nu 0.552, fctd 1.0).
      {"torsion code 4",
       [](auto& z) {
         z.t_ed = 20;
         norm(4);
       },
       [](const auto& z) {
         EXPECT_NEAR(z.interaktion, 20 / z.trdmax + 150 / z.vrdmax, 1e-12);
         EXPECT_NEAR(z.interaktion, 0.614, 0.001);
       }},
      // Small torsion with small shear: minimum steel only.
      {"only minimum",
       [](auto& z) {
         z.t_ed = 1;
         z.v_ed = 40;
       },
       [](const auto& z) { EXPECT_EQ(z.nur_mindest, 1); }},
      // A core of 0.05 x 0.05: no torsion design, no ratio from before.
      {"small core",
       [](auto& z) {
         z.b = z.h = 0.13;
         z.a1 = 0.04;
         z.t_ed = 5;
       },
       [](const auto& z) {
         EXPECT_FALSE(z.torsion_kern);
         EXPECT_DOUBLE_EQ(z.trdmax, 0);
         EXPECT_DOUBLE_EQ(z.asw_t, 0);
       }},
      {"strut fails", [](auto& z) { z.v_ed = 800; },
       [](const auto& z) {
         EXPECT_EQ(z.fehler, 45);
         EXPECT_NEAR(z.sl_max, 0.175, 1e-9);  // above 0.6 VRd,max: min(0.25 h, 0.2)
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    auto& z = SCHUBBEM_ZUSTAND;
    z.n_ed = 0;
    z.t_ed = 0;
    z.v_ed = 150;
    f.eingabe(z);
    // The last small-core run leaves T_Rd,max behind: it must not count.
    ASSERT_EQ(ST_SCHUBBEMESSUNG_RECHNEN(), 0);
    f.pruefen(z);
  }
}

// Crack width, C25/30 (Ecm 31000, fctm 2.6), B500B, 0.4 x 0.6, As1 19.6 at
// d1 0.06, s 0.10, c 0.03, ds 12, wk 0.3, external restraint, M 150:
// cracked section xi 0.2886, Fs = M / (d (1 - xi/3)); hc,eff = (h - x)/3;
// sr = ds / (3.6 rho) (German annex (7.11DE)); Δε by (7.9) with kt 0.4.
// Minimum steel: Mcr = k fct,eff W with fct,eff 3.0, kc 0.4, Act = b h/2,
// sigma_s by table 7.2DE with ds* = ds 2.9 / 3.0.
TEST_F(StbModul, CrackWidthAgainstTheHandValues) {
  struct Fall {
    std::string name;
    std::function<void(RISSBREITE_ZUSTAND_t&)> eingabe;
    std::function<void(const RISSBREITE_ZUSTAND_t&)> pruefen;
  };
  const Fall faelle[] = {
      {"given steel", [](auto&) {},
       [](const auto& z) {
         EXPECT_NEAR(z.f, 307.34, 0.01);
         EXPECT_NEAR(z.sigma_s, 156.81, 0.01);
         EXPECT_NEAR(100 * z.rho_eff, 3.310, 0.001);
         EXPECT_NEAR(z.sr, 100.7, 0.05);
         EXPECT_NEAR(1000 * z.d_eps, 0.593, 0.001);
         EXPECT_NEAR(z.w, 0.060, 0.0005);
         EXPECT_NEAR(z.as_erf, 8.882, 0.001);
       }},
      {"minimum steel", [](auto&) {},
       [](const auto& z) {
         EXPECT_NEAR(z.mcr, 72.0, 1e-9);
         EXPECT_NEAR(z.kc, 0.400, 1e-9);
         EXPECT_NEAR(100 * z.act, 12.0, 1e-9);
         EXPECT_NEAR(z.sigma_zul, 300.0, 1e-6);
         EXPECT_NEAR(z.min_as1, 4.80, 1e-6);
       }},
      {"ds 20", [](auto& z) { z.ds = 20; }, [](const auto& z) { EXPECT_NEAR(z.w, 0.100, 0.0005); }},
      // Short-term at 62.7 MN/m²: the single-crack bound ds sigma / (3.6
      // fct,eff) without (1 + alpha_e rho), and Δε not below 0.6 sigma/Es.
      {"short-term",
       [](auto& z) {
         z.m = 60;
         z.dauer = 2;
       },
       [](const auto& z) {
         EXPECT_NEAR(z.sr, 80.4, 0.05);
         EXPECT_NEAR(1000 * z.d_eps, 0.188, 0.001);
         EXPECT_NEAR(z.w, 0.0151, 0.0001);
       }},
      // EN 1992-1-1 with the annex's spacing as this code has it.
      {"code 4",
       [](auto& z) {
         norm(4);
         z.norm = 4;
       },
       [](const auto& z) {
         EXPECT_NEAR(z.sr, 100.7, 0.05);
         EXPECT_NEAR(z.w, 0.060, 0.0005);
       }},
      {"compressed", [](auto& z) { z.n = -2000; },
       [](const auto& z) {
         EXPECT_EQ(z.status, 2);
         EXPECT_TRUE(std::isfinite(z.w));
       }},
      // Full centric restraint of a symmetric section: both layers carry F.
      {"centric restraint",
       [](auto& z) {
         z.zwang = 1;
         z.as2 = 19.6;
         z.d2 = 0.06;
       },
       [](const auto& z) {
         EXPECT_NEAR(z.f, 500 * 2.6 * 0.24, 1e-9);
         EXPECT_NEAR(z.sigma_s * z.as1 / 10, z.f, 1e-9);
         EXPECT_NEAR(z.k, 0.632, 1e-12);  // slab 0.6 thick: 0.52 + 2 (0.8 - 0.52)(0.8 - 0.6)
         EXPECT_NEAR(z.ncr, 1000 * 0.632 * 0.24 * 3.0, 1e-9);
         EXPECT_DOUBLE_EQ(z.mcr, 0);
         EXPECT_DOUBLE_EQ(z.kc, 1.0);
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    auto& z = RISSBREITE_ZUSTAND;
    z.beton = 25;
    z.zwang = 3;
    z.m = 150;
    z.n = 0;
    f.eingabe(z);
    ASSERT_EQ(ST_RISSBREITE_RECHNEN(), 0);
    f.pruefen(z);
  }
}

// Creep and shrinkage, C25/30 (fcm 33), cement N, t 3650, t0 = ts = 28,
// RH 50, h0 = 2 Ac/u = 26 cm: EN 1992-1-1 annex B with alpha 1 below fcm 35;
// kh 0.79 (Table 3.3), eps_cd0 0.85 (220 + 110 * 4) exp(-0.12 fcm/10) beta_RH.
TEST_F(StbModul, CreepAndShrinkageAgainstTheHandValues) {
  auto& z = KRIECHEN_ZUSTAND;
  ST_KRIECHEN_RECHNEN();
  EXPECT_NEAR(z.h0, 26.0, 1e-12);
  EXPECT_NEAR(z.phi0, 2.548, 0.001);
  EXPECT_NEAR(z.beta_h, 640.0, 0.05);
  EXPECT_NEAR(z.phi, 2.426, 0.001);
  EXPECT_NEAR(z.eps_cas_inf, -0.0375, 1e-12);
  EXPECT_NEAR(z.eps_cas, -0.0375, 1e-4);
  EXPECT_NEAR(z.eps_cs, -0.424, 0.001);
  double kh = 0;
  KS_KH(z.h0, kh);
  EXPECT_NEAR(kh, 0.79, 1e-12);
  // DIN 1045-1: alpha_1..3 at every fcm.
  norm(2);
  ST_KRIECHEN_RECHNEN();
  EXPECT_NEAR(z.phi, 2.499, 0.001);
  // One interval of 14 days at 60 °C takes the place of t0.
  norm(3);
  z.intervalle = 1;
  z.dt[0] = 14;
  z.temp[0] = 60;
  ST_KRIECHEN_RECHNEN();
  EXPECT_NEAR(z.t_t, 72.03, 0.01);
  EXPECT_NEAR(z.phi, 2.025, 0.001);
}

// Ages before loading or drying: the time functions are 0, not the root of
// a negative number.
TEST_F(StbModul, AgesBeforeLoadingOrDryingGiveZero) {
  auto& z = KRIECHEN_ZUSTAND;
  for (std::int64_t n : {2, 3}) {
    norm(n);
    z.t = 20;
    z.t0 = 28;
    z.ts = 60;
    ST_KRIECHEN_RECHNEN();
    EXPECT_DOUBLE_EQ(z.beta_c, 0) << n;
    EXPECT_DOUBLE_EQ(z.phi, 0) << n;
    EXPECT_DOUBLE_EQ(z.beta_ds, 0) << n;
    EXPECT_DOUBLE_EQ(z.eps_cd, 0) << n;
    EXPECT_TRUE(std::isfinite(z.eps_cs)) << n;
  }
}

// Every module's record goes out and comes back unchanged; integers come
// back rounded, a creep value below 1 as 1.
TEST_F(StbModul, RecordsRoundTrip) {
  struct Fall {
    const kmodul::Modul& m;
    std::int64_t zeilen;
  };
  const Fall faelle[] = {{kmodul::biegebemessung(), 34},
                         {kmodul::schubbemessung(), 19},
                         {kmodul::rissbreite(), 22},
                         {kmodul::kriechen(), 20}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.m.protokoll));
    ST_MODUL = {};
    for (int k = 0; k < 100; ++k) ST_MODUL.satz[std::size_t(k)] = 0.25 + k;
    ST_MODUL.satzanzahl = f.zeilen;
    f.m.satz_lesen();
    ST_MODUL.satz = {};
    f.m.satz_schreiben();
    EXPECT_EQ(ST_MODUL.satzanzahl, f.zeilen);
    for (int k = 0; k < f.zeilen; ++k) {
      const double w = ST_MODUL.satz[std::size_t(k)];
      EXPECT_TRUE(w == 0.25 + k || w == double(k)) << "row " << k + 1 << ": " << w;
    }
  }
  BIEGEBEM_ZUSTAND.phi = 0.5;
  kmodul::biegebemessung().satz_schreiben();
  kmodul::biegebemessung().satz_lesen();
  EXPECT_DOUBLE_EQ(BIEGEBEM_ZUSTAND.phi, 1.0);
}

}  // namespace
