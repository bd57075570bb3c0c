// The kd-table design: a hand case, every row of the tables against the
// parabola-rectangle closed form, the steel scaling, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "design/betonwerte.h"
#include "design/kdtafel.h"
#include "design/werkstoffgesetze.h"
#include "dialogue/meldezeile.h"
#include "tests/design/stb_test.h"
#include "tests/testordner.h"

namespace {

struct KdTafel : stbtest::Stb {
  double unten = 0, oben = 0, x = 0, z = 0;
  int kd(std::int64_t klasse, std::int64_t typ, double bw, double h, double bf, double hf, double a1, double a2,
         double m, double n, std::int64_t einheit = 0) {
    return KDTAB(0, klasse, typ, bw, h, bf, hf, a1, a2, m, n, unten, oben, x, z, 17, einheit);
  }
};

TEST_F(KdTafel, HandCaseAndTheOtherSide) {
  material(4, 20);
  ASSERT_EQ(kd(20, 1, 0.3, 0.5, 0, 0, 0.05, 0.05, 100, 0), 0);
  EXPECT_NEAR(unten, 5.564, 5.564 * 0.007);
  EXPECT_EQ(oben, 0.0);
  EXPECT_NEAR(x, 0.088, 0.001);
  EXPECT_NEAR(z, 0.413, 0.001);
  // Negative moment on a flange at the bottom: the flange is compressed,
  // the tension steel is the top layer.
  ASSERT_EQ(kd(20, 3, 0.3, 0.5, 1.0, 0.15, 0.05, 0.05, -100, 0), 0);
  EXPECT_EQ(unten, 0.0);
  EXPECT_GT(oben, 0.0);
  EXPECT_LT(oben, 5.564);
  // No moment about the steel: nothing to design, x and z stay.
  x = z = 7;
  ASSERT_EQ(kd(20, 1, 0.3, 0.5, 0, 0, 0.05, 0.05, 0, 0), 0);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(unten, 0.0);
}

TEST_F(KdTafel, EveryRowFollowsTheBlock) {
  // xi of a row gives the strains of the ultimate plane (-3.5 / 25 per
  // mille limits), the block factors give zeta, mu, kd and ks.
  for (std::int64_t klasse : {20, 25, 30, 35, 40, 45, 50}) {
    material(4, klasse);
    double fcd = 0;
    STB_FCD(fcd);
    for (int j = 1; j <= 25; ++j) {
      double xi = 0, zeta = 0, ks = 0, kdt = 0;
      ASSERT_TRUE(kstb::kd_zeile(klasse, j, xi, zeta, ks, kdt));
      const double ec = xi >= 3.5 / 28.5 ? 3.5 : 25.0 * xi / (1.0 - xi);
      double ar = 0, ka = 0;
      STB_PRBEIWERTE(0, -ec, ar, ka);
      const double zz = 1.0 - ka * xi;
      const double mu = ar * xi * zz;
      EXPECT_NEAR(zeta, zz, 0.007 * zz) << klasse << " row " << j;
      EXPECT_NEAR(kdt, 100.0 / std::sqrt(mu * fcd * 1000.0), 0.007 * kdt) << klasse << " row " << j;
      EXPECT_NEAR(ks, 100.0 / (zz * 43.48), 0.007 * ks) << klasse << " row " << j;
    }
  }
}

TEST_F(KdTafel, ScaledToTheCurrentSteel) {
  material(4, 20, 420);
  ASSERT_EQ(kd(20, 1, 0.3, 0.5, 0, 0, 0.05, 0.05, 100, 50), 0);
  // B420: fyd = 36.52 kN/cm²; B500 would need 500/420 times less.
  const double b420 = unten;
  material(4, 20, 500);
  ASSERT_EQ(kd(20, 1, 0.3, 0.5, 0, 0, 0.05, 0.05, 100, 50), 0);
  EXPECT_NEAR(b420 / unten, 500.0 / 420.0, 1e-9);
}

TEST_F(KdTafel, RefusalsAndTheirMessages) {
  material(4, 20);
  kdialog::melde_puffer_leeren();
  unten = 3;
  EXPECT_EQ(kd(22, 1, 0.3, 0.5, 0, 0, 0.05, 0.05, 100, 0), 1);
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())), "kdTab: Falscher Beton");
  EXPECT_EQ(unten, 3.0);
  // Compression steel needed but 0.25 d from the edge.
  EXPECT_EQ(kd(20, 1, 0.3, 0.5, 0, 0, 0.05, 0.1125, 330, 0), 1);
  EXPECT_EQ(unten, -9999.0);
  EXPECT_EQ(oben, -9999.0);
  EXPECT_EQ(kbase::to_utf8(kbase::trim_right(kdialog::melde_puffer())), "kd-Bemessung nicht möglich");
  // Within the compression table with d2/d 0.11: both layers.
  EXPECT_EQ(kd(20, 1, 0.3, 0.5, 0, 0, 0.05, 0.05, 330, 0), 0);
  EXPECT_GT(oben, 0.0);
  EXPECT_NEAR(x, 0.617 * 0.45, 1e-12);
  // Beyond the tables, into the protocol file.
  const auto datei = testhilfe::tmpdir("kdtab") / "kdtab_protokoll.txt";
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  ASSERT_EQ(kbase::unit_open(77, datei.string(), o), 0);
  EXPECT_EQ(kd(20, 1, 0.3, 0.5, 0, 0, 0.05, 0.05, 900, 0, 77), 1);
  kbase::unit_close(77);
  std::ifstream in(datei);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = kbase::to_utf8(s.str());
  EXPECT_NE(text.find("kd-Bemessung nicht möglich, Element 17\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Moment(kNm),Normalkraft(kN)     900.0       0.0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("kd(-),d,b,d1,d2(cm)"), std::string::npos) << text;
  std::filesystem::remove(datei);
}

}  // namespace
