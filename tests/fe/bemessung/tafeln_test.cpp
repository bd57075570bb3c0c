// The strip design by the kh and kd tables: the hand value of a plate
// strip against EN 1992-1-1, the table ranges (beyond the last column,
// interpolated, compression reinforcement, too small), the ratio classes,
// the placing of the results by the sign of the moment, the axial force,
// and the refusals of codes the tables do not know.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "design/kdtafel.h"
#include "fe/bemessung/tafeln.h"
#include "tests/fe/bemessung/bemkern_test.h"

namespace {

using bemkern::KernTest;
using I8 = std::int64_t;

class BemKernTafeln : public KernTest {
 protected:
  // kd design of the state's strip, z and x from the state.
  int kd(double m, double n, double& ra, double& rb, I8& status) {
    const double da = BEMESS_ZUSTAND.d2x, db = BEMESS_ZUSTAND.d1x;
    return KD_TAFEL(m, n, ra, rb, da, db, status);
  }
  int kh(double m, double n, double& ra, double& rb, I8& status, double da = 0.035, double db = 0.035) {
    const double zs = 0.0;
    return KHTAB(m, n, ra, rb, da, db, zs, status);
  }
};

// m 20 kNm/m on d = 16.5 cm, C25/30: mu = m / (b d² fcd) = 0.0519; the
// parabola-rectangle diagram (alpha_cc 0.85, f_yd 435) needs 2.87 cm²/m,
// which the kd table meets within its steps.
TEST_F(BemKernTafeln, PlateStripMeetsTheHandValue) {
  const double fcd = 0.85 * 25.0 / 1.5;
  EXPECT_NEAR(20.0 / (1.0 * 0.165 * 0.165 * fcd * 1000.0), 0.0519, 0.00005);
  double ra = -1, rb = -1;
  I8 status = -1;
  ASSERT_EQ(kd(20.0, 0.0, ra, rb, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(rb, 2.87, 2.87 * 0.02);
  EXPECT_EQ(ra, 0.0);
  // kd = 16.5 / sqrt(20) = 3.689 lies between 3.42 and 4.07 of C25/30.
  const double t = (16.5 / std::sqrt(20.0) - 3.42) / (4.07 - 3.42);
  EXPECT_NEAR(BEMESS_ZUSTAND.z, (0.966 + t * (0.975 - 0.966)) * 16.5, 1e-9);
  EXPECT_NEAR(BEMESS_ZUSTAND.x, (0.087 + t * (0.069 - 0.087)) * 16.5, 1e-9);
}

// The same strip by BEM_TAFELBEMESSUNG under each design code: the kh
// tables (B 25, BSt 500) for code 1, the kd tables otherwise.
TEST_F(BemKernTafeln, DesignCodeChoosesTheTables) {
  struct Fall {
    I8 norm, beton;
    double erwartet;
  };
  // kh = 16.5 / sqrt(20) = 3.689 between 3.0 (ks 3.8) and 4.2 (ks 3.7).
  const double kh_ks = 3.8 + (16.5 / std::sqrt(20.0) - 3.0) / 1.2 * (3.7 - 3.8);
  const double kd_ks = 2.38 + (16.5 / std::sqrt(20.0) - 3.42) / 0.65 * (2.36 - 2.38);
  for (const Fall f : {Fall{1, 2, kh_ks * 20.0 / 16.5}, Fall{2, 4, kd_ks * 20.0 / 16.5},
                       Fall{3, 4, kd_ks * 20.0 / 16.5}, Fall{4, 4, kd_ks * 20.0 / 16.5}}) {
    FE_MODELL.FE_NORM = f.norm;
    BEMESS_ZUSTAND.beton = f.beton;
    double ra = -1, rb = -1;
    const double m = 20.0, n = 0.0, da = 0.035, db = 0.035;
    I8 status = 0;
    EXPECT_EQ(BEM_TAFELBEMESSUNG(m, n, ra, rb, da, db, status), 0) << f.norm;
    EXPECT_NEAR(rb, f.erwartet, 1e-9) << f.norm;
    EXPECT_EQ(ra, 0.0) << f.norm;
  }
}

// Beyond the last column of a row the last column's values hold: kh for
// BSt 420 / B 25 at or above 7.04 takes ks 4.3; kd for C12/15 at or above
// 14.37 takes ks 2.32, z = 0.991 d, x = 0.025 d. A kh on a column gives that
// column's ks (BSt 500, B 15, kh 5.4: 3.7).
TEST_F(BemKernTafeln, RowEndsAndColumnsGiveTheTableValues) {
  struct Fall {
    I8 stahl, beton;
    double k, ks;
  };
  for (const Fall f : {Fall{2, 2, 7.04, 4.3}, Fall{2, 2, 9.0, 4.3}, Fall{1, 1, 5.4, 3.7},
                       Fall{1, 1, 2.25, 4.5 - 0.1 * 3.0 / 7.0}}) {
    BEMESS_ZUSTAND.stahl = f.stahl;
    BEMESS_ZUSTAND.beton = f.beton;
    const double ms = (16.5 / f.k) * (16.5 / f.k);
    double ra = -1, rb = -1;
    I8 status = -1;
    ASSERT_EQ(kh(ms, 0.0, ra, rb, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(rb, f.ks * ms / 16.5, 1e-9) << f.k;
    EXPECT_EQ(ra, 0.0);
  }
  BEMESS_ZUSTAND.beton = 1;
  for (const double k : {14.37, 20.0}) {
    const double ms = (16.5 / k) * (16.5 / k);
    double ra = -1, rb = -1;
    I8 status = -1;
    ASSERT_EQ(kd(ms, 0.0, ra, rb, status), 0);
    EXPECT_NEAR(rb, 2.32 * ms / 16.5, 1e-9);
    EXPECT_NEAR(BEMESS_ZUSTAND.z, 0.991 * 16.5, 1e-9);
    EXPECT_NEAR(BEMESS_ZUSTAND.x, 0.025 * 16.5, 1e-9);
  }
}

// Every column of the kd table of every concrete class, met exactly and
// halfway to the next: ks, z and x as the section design's table gives
// them, interpolated linearly in kd between the columns around the k the
// design computes from the moment.
TEST_F(BemKernTafeln, KdColumnsOfEveryClass) {
  constexpr I8 kFck[] = {12, 16, 20, 25, 30, 35, 40, 45, 50};
  const double d = 16.5;
  for (I8 beton = 1; beton <= 9; ++beton) {
    BEMESS_ZUSTAND.beton = beton;
    std::array<std::array<double, 4>, 19> r{};  // xi, zeta, ks, kd of rows 7..25
    for (std::size_t c = 0; c < 19; ++c)
      ASSERT_TRUE(kstb::kd_zeile(kFck[beton - 1], 7 + int(c), r[c][0], r[c][1], r[c][2], r[c][3]));
    for (std::size_t c = 0; c < 19; ++c)
      for (const double anteil : {0.0, 0.5}) {
        const double k = c == 18 ? r[c][3] * (1.0 + anteil) : r[c][3] + anteil * (r[c + 1][3] - r[c][3]);
        const double m = (d / k) * (d / k);
        const double kk = d / std::sqrt(m);
        if (kk < r[0][3]) continue;  // below the table: compression steel
        std::size_t j = 1;
        while (j < 18 && r[j][3] < kk) ++j;
        const double t = kk >= r[18][3] ? 1.0 : (kk - r[j - 1][3]) / (r[j][3] - r[j - 1][3]);
        auto wert = [&](std::size_t i) { return r[j - 1][i] + t * (r[j][i] - r[j - 1][i]); };
        double ra = -1, rb = -1;
        I8 status = -1;
        ASSERT_EQ(kd(m, 0.0, ra, rb, status), 0);
        SCOPED_TRACE("class " + std::to_string(beton) + ", column " + std::to_string(c) + ", share " +
                     std::to_string(anteil));
        EXPECT_NEAR(rb, wert(2) * m / d, 1e-9);
        EXPECT_NEAR(BEMESS_ZUSTAND.z, wert(1) * d, 1e-9);
        EXPECT_NEAR(BEMESS_ZUSTAND.x, wert(0) * d, 1e-9);
        EXPECT_EQ(ra, 0.0);
      }
  }
}

// Nothing to design when the moment about the tension layer vanishes: M = 0,
// or a tension force whose lever arm takes the whole moment. Both results
// 0, z and x untouched, and the kh steel code not even looked at.
TEST_F(BemKernTafeln, NoMomentAboutTheTensionLayerNeedsNoSteel) {
  BEMESS_ZUSTAND.z = 12.3;
  BEMESS_ZUSTAND.x = 4.5;
  BEMESS_ZUSTAND.stahl = 4;
  for (const auto& [m, n] : {std::pair{0.0, 0.0}, std::pair{10.0, 10.0 / 0.065 + 1.0}}) {
    double ra = -1, rb = -1;
    I8 status = -1;
    EXPECT_EQ(kd(m, n, ra, rb, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ra, 0.0);
    EXPECT_EQ(rb, 0.0);
    ra = rb = -1;
    status = -1;
    EXPECT_EQ(kh(m, n, ra, rb, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ra, 0.0);
    EXPECT_EQ(rb, 0.0);
  }
  EXPECT_EQ(BEMESS_ZUSTAND.z, 12.3);
  EXPECT_EQ(BEMESS_ZUSTAND.x, 4.5);
}

// A negative moment puts layer a in tension: its result holds the tension
// reinforcement, and the effective depth counts from layer a's distance.
TEST_F(BemKernTafeln, NegativeMomentPutsTheTensionSteelIntoLayerA) {
  double ra = -1, rb = -1, ra2 = -1, rb2 = -1;
  I8 status = -1;
  const double m = -20.0, n = 0.0, da = 0.035, db = 0.05;
  ASSERT_EQ(KD_TAFEL(m, n, ra, rb, da, db, status), 0);
  const double mp = 20.0, da2 = 0.05, db2 = 0.035;
  ASSERT_EQ(KD_TAFEL(mp, n, ra2, rb2, da2, db2, status), 0);
  EXPECT_NEAR(ra, 2.87, 2.87 * 0.02);
  EXPECT_EQ(rb, 0.0);
  EXPECT_DOUBLE_EQ(ra, rb2);
}

// The axial force part is in cm²: N / 43.5 for the kd tables, N / sigma_s
// with sigma_s = beta_s / 1.75 in kN/cm² for the kh tables (BSt 500:
// 100 kN need 3.5 cm²), beside the bending part of the moment about the
// tension layer.
TEST_F(BemKernTafeln, AxialForceAddsItsSteelInSquareCentimetres) {
  // Lever arm of the force about the tension layer: h/2 - d_t = 0.065 m.
  const double m = 1.0, n2 = 1.0, ms2 = m - 0.065 * n2;
  double ra = -1, rb = -1;
  I8 status = -1;
  ASSERT_EQ(kd(m, n2, ra, rb, status), 0);
  EXPECT_NEAR(rb, n2 / 43.5 + 2.32 * ms2 / 16.5, 1e-9);
  BEMESS_ZUSTAND.beton = 2;
  ASSERT_EQ(kh(m, n2, ra, rb, status), 0);
  EXPECT_NEAR(rb, n2 * 1.75 / 50.0 + 3.6 * ms2 / 16.5, 1e-9);
  // A given lever arm of the force replaces h/2 - d_t.
  const double zs = 0.1;
  ASSERT_EQ(KHTAB(m, n2, ra, rb, 0.035, 0.035, zs, status), 0);
  EXPECT_NEAR(rb, n2 * 1.75 / 50.0 + 3.6 * (m - 0.1 * n2) / 16.5, 1e-9);
}

// Below the first column the tables with compression reinforcement take
// over: ks1 and ks2 interpolated and corrected by the class of d_c/d. z and
// x of the kd design stay as they were.
TEST_F(BemKernTafeln, CompressionReinforcementBelowTheFirstColumn) {
  struct Fall {
    const char* name;
    I8 norm, stahl, beton;
    double h, da, k, ks1, ks2, rho1, rho2;
  };
  const Fall faelle[] = {
      // kh BSt 500, B 25: kh 1.5 on column 12 (ks1 4.3, ks2 0.9); d_c/d 3/47 class 1.
      {"kh class 1", 1, 1, 2, 0.5, 0.03, 1.5, 4.3, 0.9, 1.0, 1.0},
      // d_c/d 4.5/45.5 = 0.099: class 3, rho1 row 9 (ks1 4.3) 1.01, rho2 1.03.
      {"kh class 3", 1, 1, 2, 0.5, 0.045, 1.5, 4.3, 0.9, 1.01, 1.03},
      // kd C25/30: kd 1.3 three quarters from 1.27 to 1.31: ks1 2.725,
      // ks2 0.725; d_c/d 3.5/16.5 = 0.212 class 9, rho1 (2.68..2.74) 1.07,
      // rho2 1.45.
      {"kd class 9", 3, 1, 4, 0.2, 0.035, 1.3, 2.725, 0.725, 1.07, 1.45},
      // d_c/d 3/47 class 1 and ks1 below 2.68: kd 1.1 between 1.06 and 1.11.
      {"kd class 1", 3, 1, 4, 0.5, 0.03, 1.1, 2.64 + 0.8 * 0.02, 1.3 - 0.8 * 0.1, 1.0, 1.0},
  };
  for (const Fall& f : faelle) {
    FE_MODELL.FE_NORM = f.norm;
    auto& z = BEMESS_ZUSTAND;
    z.stahl = f.stahl;
    z.beton = f.beton;
    z.h = f.h;
    z.z = 1.5;
    z.x = 2.5;
    const double d = 100.0 * f.h - 100.0 * f.da;
    const double ms = (d / f.k) * (d / f.k);
    double ra = -1, rb = -1;
    I8 status = -1;
    const double n = 0.0;
    ASSERT_EQ(BEM_TAFELBEMESSUNG(ms, n, ra, rb, f.da, f.da, status), 0) << f.name;
    EXPECT_NEAR(rb, f.ks1 * ms / d * f.rho1, 1e-9) << f.name;
    EXPECT_NEAR(ra, f.ks2 * ms / d * f.rho2, 1e-9) << f.name;
    EXPECT_EQ(z.z, 1.5) << f.name;
    EXPECT_EQ(z.x, 2.5) << f.name;
  }
}

TEST_F(BemKernTafeln, RatioClassesBoundTheCompressionSteel) {
  struct Fall {
    double v;
    int kh, kd;
  };
  for (const Fall f : {Fall{0.0, 1, 1}, Fall{0.07, 1, 1}, Fall{3.5 / 50.0, 1, 1}, Fall{0.071, 2, 2},
                       Fall{0.22, 9, 9}, Fall{0.221, 0, 10}, Fall{0.24, 0, 10}, Fall{0.241, 0, 0}}) {
    EXPECT_EQ(kfebem::kh_verhaeltnisklasse(f.v), f.kh) << f.v;
    EXPECT_EQ(kfebem::kd_verhaeltnisklasse(f.v), f.kd) << f.v;
  }
}

// A section too small for the tables: -9999 in both results, status 3 and
// three lines in the design report naming element and point; a ratio class
// beyond the tables: -9999, the ratio reported, status 0.
TEST_F(BemKernTafeln, SectionsBeyondTheTablesAreReported) {
  auto& z = BEMESS_ZUSTAND;
  double ra = 0, rb = 0;
  I8 status = -1;
  // kd 16.5 / sqrt(500) = 0.738 < 1.02.
  ASSERT_EQ(kd(500.0, 0.0, ra, rb, status), 0);
  EXPECT_EQ(status, kfebem::kTafelZuKlein);
  EXPECT_EQ(ra, -9999.0);
  EXPECT_EQ(rb, -9999.0);
  // kd in the compression range with d_c = 5 cm on d = 16.5: ratio 0.303.
  z.punkt = 5;
  status = -1;
  const double m = 150.0, n = 0.0, da = 0.05, db = 0.035;
  ASSERT_EQ(KD_TAFEL(m, n, ra, rb, da, db, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rb, -9999.0);
  // The same with kh: kh 16.5 / sqrt(400) < 1.14 of B 25 with compression.
  FE_MODELL.FE_NORM = 1;
  z.beton = 2;
  z.punkt = 2;
  status = -1;
  const double m3 = 500.0;
  EXPECT_EQ(BEM_TAFELBEMESSUNG(m3, n, ra, rb, db, db, status), 0);
  EXPECT_EQ(status, kfebem::kTafelZuKlein);
  status = -1;
  EXPECT_EQ(BEM_TAFELBEMESSUNG(m, n, ra, rb, da, db, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ra, -9999.0);
  const auto b = bericht();
  ASSERT_EQ(b.size(), 12u);
  EXPECT_EQ(b[0], "kd-Bemessung nicht möglich, Element 7, Integrationspunkt");
  EXPECT_EQ(b[1], "Moment(kNm),Normalkraft(kN)     500.0       0.0");
  EXPECT_EQ(b[2], "kd(-),d,b,d1,d2(cm)      0.74     16.50    100.00      3.50      3.50");
  EXPECT_NE(b[3].find("Verhältnis d2/d nicht zulässig :"), std::string::npos);
  EXPECT_NE(b[3].find("0.3"), std::string::npos);
  EXPECT_EQ(b[4], "kd-Bemessung nicht möglich, Element 7, Eckpunkt");
  const std::string kopf = "kh-Bemessung für gewählten Querschnitt nicht möglich, Element";
  EXPECT_EQ(b[7], kopf + std::string(66 - 61, ' ') + "    7, Integrationspunkt");
  EXPECT_NE(b[8].find("Moment,Normalkraft"), std::string::npos);
  EXPECT_NE(b[9].find("kh,d,b"), std::string::npos);
  EXPECT_EQ(b[10], b[7]);
  EXPECT_NE(b[11].find("Verhältnis d1/h nicht zulässig :"), std::string::npos);
}

// A steel or concrete code the tables do not know: the design fails with
// its status, names the code in the error file and writes no result, so
// the caller cannot carry on with another element's values.
TEST_F(BemKernTafeln, UnknownCodesFailTheDesign) {
  struct Fall {
    I8 norm, stahl, beton, status;
    const char *text, *werte;
  };
  for (const Fall f : {Fall{1, 4, 2, 1, "Wert für Betonstahl unzulässig, BSt =", " 4"},
                       Fall{1, 1, 6, 2, "Wert für Beton unzulässig, Bn =", " 65"},
                       Fall{3, 1, 10, 2, "Wert für Beton unzulässig, Klasse, Element =", " 10           7"},
                       Fall{2, 1, 0, 2, "Wert für Beton unzulässig, Klasse, Element =", " 0           7"}}) {
    FEHLERDATEI_START();
    FE_MODELL.FE_NORM = f.norm;
    BEMESS_ZUSTAND.stahl = f.stahl;
    BEMESS_ZUSTAND.beton = f.beton;
    double ra = 11, rb = 22;
    I8 status = -1;
    const double m = 20.0, n = 0.0, a = 0.035;
    if (f.norm == 1) {
      EXPECT_EQ(BEM_TAFELBEMESSUNG(m, n, ra, rb, a, a, status), 1);
      EXPECT_EQ(status, f.status);
    } else {
      EXPECT_EQ(BEM_TAFELBEMESSUNG(m, n, ra, rb, a, a, status), 1);
      EXPECT_EQ(KD_TAFEL(m, n, ra, rb, a, a, status), 1);
      EXPECT_EQ(status, f.status);
    }
    EXPECT_EQ(ra, 11.0);
    EXPECT_EQ(rb, 22.0);
    const std::string t = fehlertext();
    const auto p = t.find(f.text);
    ASSERT_NE(p, std::string::npos) << t;
    const std::string zeile = t.substr(p, t.find('\n', p) - p);
    EXPECT_EQ(zeile.substr(zeile.size() - std::string(f.werte).size()), f.werte) << zeile;
    EXPECT_NE(t.find(f.norm == 1 ? "<FEDLL>, KHTAB" : "<FEDLL>, KD_TAFEL"), std::string::npos);
  }
}

}  // namespace
