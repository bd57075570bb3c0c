// Bending design with axial force: the closed forms of the parabola-rectangle
// block, mirrored moments, tension with small eccentricity, the symmetric
// design, and the failures (no second layer, Escape).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "core/base/abbruch.h"
#include "design/betonwerte.h"
#include "design/biegebemessung.h"
#include "design/dehnungsebene.h"
#include "design/stahlwerte.h"
#include "tests/design/stb_test.h"

namespace {

struct Bem {
  double xi = 0.617, e0 = 0, e1 = 0, zi = 0, n = 0, m = 0, ms = 0;
  std::array<double, 4> as{}, fs{}, fc{}, zc{};
  std::int64_t ierr = -1;
};

Bem biegebem(std::int64_t mode, std::int64_t typ, double n_ed, double m_ed, double bw, double h, double bo, double ho,
             double bu, double hu, std::int64_t n, std::array<double, 4> d, double xi_max = 0.617) {
  Bem b;
  b.xi = xi_max;
  STB_BIEGEBEM(mode, typ, b.xi, b.e0, b.e1, n_ed, m_ed, bw, h, bo, ho, bu, hu, n, b.as.data(), d.data(), b.fs.data(),
               b.fc.data(), b.zc.data(), b.zi, b.n, b.m, b.ms, b.ierr);
  return b;
}

struct Biegebemessung : stbtest::Stb {
  void SetUp() override {
    Stb::SetUp();
    kbase::escape_loeschen();
    gesetz(1);
  }
  void TearDown() override { kbase::escape_loeschen(); }
  static void gesetz(std::int64_t stahl) {
    std::int64_t norm = 4;
    STB_SET_NORM(norm);
    STB_SET_MATERIAL(30, 500, 0, stahl, 1.5, 1.15, 0);
  }
};

TEST_F(Biegebemessung, RectangleAgainstTheBlockValues) {
  Bem b = biegebem(0, 1, 0, 250, 0.3, 0.6, 0, 0, 0, 0, 2, {0.55, 0.05});
  ASSERT_EQ(b.ierr, 0);
  EXPECT_NEAR(b.as[0], 11.51, 11.51 * 0.005);
  EXPECT_NEAR(b.xi, 0.2204, 0.2204 * 0.005);
  EXPECT_NEAR(b.e1, 12.38, 12.38 * 0.005);
  EXPECT_EQ(b.as[1], 0.0);
  EXPECT_NEAR(b.e0, -3.5, 1e-12);
  // The internal forces are those of the result: N = 0, M about zs >= M.
  EXPECT_NEAR(b.n, 0.0, 0.5);
  EXPECT_GE(b.m, 250.0 - 0.5);
  gesetz(2);
  b = biegebem(0, 1, 0, 250, 0.3, 0.6, 0, 0, 0, 0, 2, {0.55, 0.05});
  EXPECT_NEAR(b.as[0], 11.26, 11.26 * 0.005);
  gesetz(1);
  b = biegebem(0, 1, -300, 250, 0.3, 0.6, 0, 0, 0, 0, 2, {0.55, 0.05});
  EXPECT_NEAR(b.as[0], 8.61, 8.61 * 0.005);
}

TEST_F(Biegebemessung, SmallMomentRelaxesTheTopStrain) {
  // mu = 0.05: the concrete edge strain comes down from -3.5 per mille; the
  // table values at 25 per mille in the steel (class B).
  STB_SET_MATERIAL(30, -500, 0, 1, 1.5, 1.15, 0);
  const double m = 0.05 * 0.3 * 0.55 * 0.55 * 17000.0;
  const Bem b = biegebem(0, 1, 0, m, 0.3, 0.6, 0, 0, 0, 0, 2, {0.55, 0.05});
  ASSERT_EQ(b.ierr, 0);
  const double omega = b.as[0] * 434.7826086956522 / 10.0 / (0.3 * 0.55 * 17000.0);
  EXPECT_NEAR(omega, 0.0515, 0.0515 * 0.01);
  EXPECT_NEAR(b.e0, -2.06, 2.06 * 0.01);
  EXPECT_EQ(b.e1, 25.0);
  // The plane designed on still carries the moment.
  EXPECT_GE(b.ms, m - 1e-6);
}

// Layer 1 starts at the steel's limit strain: 0.9 eps_uk = 22.5 per mille
// for class A under EC2 1/2011, 25 for class B and under the other codes.
// With the hardening law a design at the limit needs more steel for class A
// (its stress at 22.5 is lower).
TEST_F(Biegebemessung, LayerOneStartsAtTheSteelsLimitStrain) {
  struct Fall {
    std::int64_t norm, stahl;
    double grenze;
  } faelle[] = {{4, 500, 22.5}, {4, 420, 22.5}, {4, -500, 25.0}, {4, -420, 25.0}, {3, 500, 25.0}, {2, 500, 25.0}};
  const double m = 0.05 * 0.3 * 0.55 * 0.55 * 17000.0;
  for (const auto& f : faelle) {
    std::int64_t norm = f.norm;
    STB_SET_NORM(norm);
    STB_SET_MATERIAL(30, f.stahl, 0, 2, 1.5, 1.15, 0);
    double eps_yd = 0, eps_ud = 0;
    STB_EPSS(eps_yd, eps_ud);
    EXPECT_EQ(eps_ud, f.grenze) << f.norm << " " << f.stahl;
    const Bem b = biegebem(0, 1, 0, m, 0.3, 0.6, 0, 0, 0, 0, 2, {0.55, 0.05});
    ASSERT_EQ(b.ierr, 0);
    EXPECT_EQ(b.e1, f.grenze) << f.norm << " " << f.stahl;
    EXPECT_GE(b.ms, m - 1e-6);
  }
  // Class A under EC2 against EC2-GER: about 1 per cent more steel (lower
  // stress at the limit strain, and the plane turned with it).
  const auto flaeche = [&](std::int64_t code) {
    STB_SET_NORM(code);
    STB_SET_MATERIAL(30, 500, 0, 2, 1.5, 1.15, 0);
    return biegebem(0, 1, 0, m, 0.3, 0.6, 0, 0, 0, 0, 2, {0.55, 0.05}).as[0];
  };
  const double a4 = flaeche(4), a3 = flaeche(3);
  EXPECT_GT(a4 / a3, 1.003);
  EXPECT_LT(a4 / a3, 1.015);
}

TEST_F(Biegebemessung, NegativeMomentDesignsTheSectionTurned) {
  // T with the flange on top under -M equals the flange at the bottom under
  // +M with the layers measured from the other edge.
  const Bem neg = biegebem(0, 2, 0, -180, 0.3, 0.6, 1.0, 0.15, 0, 0, 2, {0.55, 0.05});
  const Bem pos = biegebem(0, 3, 0, 180, 0.3, 0.6, 0, 0, 1.0, 0.15, 2, {0.55, 0.05});
  ASSERT_EQ(neg.ierr, 0);
  ASSERT_EQ(pos.ierr, 0);
  EXPECT_NEAR(neg.as[1], pos.as[0], 1e-9);  // tension steel in the caller's last layer
  EXPECT_NEAR(neg.as[0], pos.as[1], 1e-9);
  EXPECT_NEAR(neg.xi, pos.xi, 1e-12);
  EXPECT_GT(neg.as[1], 0.0);
}

TEST_F(Biegebemessung, TensionWithSmallEccentricity) {
  // N 200 kN, M 10 kNm on two layers 0.2 from the centroid: the lever rule.
  const Bem b = biegebem(0, 1, 200, 10, 0.3, 0.5, 0, 0, 0, 0, 2, {0.45, 0.05});
  ASSERT_EQ(b.ierr, 0);
  const double fyd = 434.7826086956522;
  EXPECT_NEAR(b.as[0], (0.2 * 200 + 10) / (fyd * 0.4) * 10, 1e-9);
  EXPECT_NEAR(b.as[1], (0.2 * 200 - 10) / (fyd * 0.4) * 10, 1e-9);
  EXPECT_EQ(b.e0, 5.0);
  EXPECT_EQ(b.e1, 5.0);
  EXPECT_EQ(b.fc[0], 0.0);
  EXPECT_EQ(b.xi, 0.617);  // unchanged
}

TEST_F(Biegebemessung, NoLoadAndSymmetricDesign) {
  Bem b = biegebem(0, 1, 0, 0, 0.3, 0.5, 0, 0, 0, 0, 2, {0.45, 0.05});
  EXPECT_EQ(b.ierr, 0);
  EXPECT_EQ(b.xi, 0.0);
  EXPECT_EQ(b.as[0], 0.0);
  EXPECT_EQ(b.e0, 0.0);
  // Symmetric on request: equal layers that carry M and N.
  b = biegebem(1, 1, -500, 150, 0.3, 0.5, 0, 0, 0, 0, 2, {0.45, 0.05});
  ASSERT_EQ(b.ierr, 0);
  EXPECT_EQ(b.as[0], b.as[1]);
  EXPECT_GT(b.as[0], 0.0);
  EXPECT_GE(b.m, 150.0 - 1e-6);
  EXPECT_NEAR(b.n, -500.0, 25.0);
}

TEST_F(Biegebemessung, FailuresComeBackAsCodes) {
  // One layer, a moment that needs compression steel: no design.
  Bem b = biegebem(0, 1, 0, 600, 0.3, 0.5, 0, 0, 0, 0, 1, {0.45});
  EXPECT_EQ(b.ierr, 11);
  // Symmetric design on one layer: no second layer to use.
  b = biegebem(1, 1, 0, 100, 0.3, 0.5, 0, 0, 0, 0, 1, {0.45});
  EXPECT_EQ(b.ierr, 11);
  // Escape: 1234, the areas of the caller's layers turned back, none negative.
  kbase::escape_setzen();
  b = biegebem(0, 2, 0, -180, 0.3, 0.6, 1.0, 0.15, 0, 0, 2, {0.55, 0.05});
  EXPECT_EQ(b.ierr, 1234);
  EXPECT_GE(b.as[0], 0.0);
  EXPECT_GE(b.as[1], 0.0);
  // A section without width.
  b = biegebem(0, 1, 0, 100, 0.0, 0.5, 0, 0, 0, 0, 2, {0.45, 0.05});
  EXPECT_EQ(b.ierr, 1234);
}

// The bending and the symmetric walk search their grid by bisection where Ms
// or N moves one way along it; the result must be the step walk's to the
// last bit. Random
// designs of every section kind, both moment signs, all concrete and steel
// laws (also those the search leaves to the step walk), concrete in tension,
// several codes and classes, one or two layers, xi limits, N from tension to
// large compression. The benchmark compares 10^5 designs more.
TEST_F(Biegebemessung, GridSearchGivesTheStepWalksResult) {
  std::mt19937_64 zufall(1234);
  std::uniform_real_distribution<double> u(0, 1);
  const auto wahl = [&](std::int64_t von, std::int64_t bis) {
    return von + static_cast<std::int64_t>(u(zufall) * double(bis - von + 1)) % (bis - von + 1);
  };
  const std::int64_t klassen[] = {12, 20, 30, 45, 50, 60, 80, 100};
  std::int64_t kuerzer = 0, verschieden = 0;
  for (int fall = 0; fall < 200; ++fall) {
    std::int64_t norm = wahl(1, 4);
    STB_SET_NORM(norm);
    const bool einfach = fall % 2 == 0;  // half of them the kinds the search takes
    STB_SET_MATERIAL(klassen[wahl(0, 7)], 500, einfach ? wahl(0, 3) : wahl(0, 6), wahl(1, 4), 1.5, 1.15,
                     einfach ? wahl(0, 1) : wahl(0, 3));
    const std::int64_t typ = wahl(1, 5), n = u(zufall) < 0.1 ? 1 : 2;
    const double bw = 0.2 + 0.4 * u(zufall), h = 0.3 + 0.9 * u(zufall);
    const double bo = typ == 5 ? 0.1 * bw : bw + u(zufall), ho = 0.1 + 0.15 * u(zufall);
    const double bu = typ == 5 ? 0.1 * bw : bw + 0.5 * u(zufall), hu = 0.1 + 0.15 * u(zufall);
    const std::array<double, 4> d{h - 0.03 - 0.05 * u(zufall), 0.03 + 0.05 * u(zufall)};
    double fcd = 0;
    STB_FCD(fcd);
    const double voll = bw * h * fcd * 1000.0;
    const double art = u(zufall), r = u(zufall);
    const double n_ed = (art < 0.15 ? 0.3 * r : art < 0.5 ? 0.1 * r - 0.05 : -0.45 * r) * voll;
    const double mu = 0.005 + 0.35 * u(zufall) * u(zufall);
    const double m_ed = (u(zufall) < 0.3 ? -1.0 : 1.0) * mu * bw * h * h * fcd * 1000.0;
    const double xi_max = u(zufall) < 0.2 ? 0.25 + 0.3 * u(zufall) : 0.617;
    const std::int64_t mode = fall % 6 == 0 ? 1 : 0;  // also the symmetric design on request
    kstb::kraefte_aufrufe = 0;
    const Bem b = biegebem(mode, typ, n_ed, m_ed, bw, h, bo, ho, bu, hu, n, d, xi_max);
    const std::int64_t gesucht = kstb::kraefte_aufrufe;
    kstb::bemessung_jeder_schritt = true;
    kstb::kraefte_aufrufe = 0;
    const Bem s = biegebem(mode, typ, n_ed, m_ed, bw, h, bo, ho, bu, hu, n, d, xi_max);
    kstb::bemessung_jeder_schritt = false;
    if (gesucht < kstb::kraefte_aufrufe) ++kuerzer;
    if (std::memcmp(&b, &s, sizeof b) != 0) {
      ++verschieden;
      ADD_FAILURE() << "design " << fall << ": As " << b.as[0] << "/" << s.as[0] << ", e0 " << b.e0 << "/" << s.e0
                    << ", e1 " << b.e1 << "/" << s.e1 << ", ierr " << b.ierr << "/" << s.ierr;
    }
  }
  EXPECT_EQ(verschieden, 0);
  // The search took its short way in a good part of them.
  EXPECT_GT(kuerzer, 80);
}

}  // namespace
