// Cracking, yield and ultimate moments, the equilibrium walks and the
// moment-curvature line, against closed forms of the rectangle.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/base/abbruch.h"
#include "design/betonwerte.h"
#include "design/gleichgewicht.h"
#include "design/querschnittswerte.h"
#include "tests/design/stb_test.h"

namespace {

struct Gleichgewicht : stbtest::Stb {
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

struct Walk {
  double e0 = 0, e1 = 0, ni = 0, mi = 0, ms = 0, kappa = 0, ea = 0, ei = 0;
  std::array<double, 4> fs{}, fc{}, zc{};
  std::int64_t ierr = -1;
};

Walk gg(double n_ed, double m_ed, std::int64_t n, const double* as, const double* d, double bw = 0.3,
        double h = 0.5) {
  Walk w;
  STB_ITERATION_GG_GERISSEN(1, n_ed, m_ed, bw, h, 0, 0, 0, 0, n, as, d, w.e0, w.e1, w.fs.data(), w.fc.data(),
                            w.zc.data(), w.ni, w.mi, w.ms, w.kappa, w.ea, w.ei, w.ierr);
  return w;
}

TEST_F(Gleichgewicht, CrackingMomentAboutTheTensionEdge) {
  double mcr = 0, k = 0, eu = 0, eo = 0, zs = 0, ea = 0, ei = 0;
  const double d0[1] = {0.45}, a0[1] = {0.0};
  STB_MRISS(1, 0, a0, d0, 0.3, 0.5, 0, 0, 0, 0, 0, mcr, k, eu, eo, zs, ea, ei);
  EXPECT_NEAR(mcr, 36.25, 36.25e-3);
  EXPECT_NEAR(eo, -2.9 / 33.0, 1e-6);
  EXPECT_NEAR(eu, 2.9 / 33.0, 1e-6);
  EXPECT_EQ(kstb::mriss_fehler(), 11);  // cracked, plain concrete carries nothing
  // T section: zs 0.2171 from the top, the bottom edge cracks first.
  STB_MRISS(2, 0, a0, d0, 0.3, 0.6, 1.0, 0.15, 0, 0, 0, mcr, k, eu, eo, zs, ea, ei);
  EXPECT_NEAR(mcr, 67.8, 67.8e-3);
  EXPECT_NEAR(eu, 2.9 / 33.0, 1e-6);
  // The partial factors come back whatever the walk did.
  double gs = 0, gc = 0;
  STB_GET_GAMMAS(gs);
  STB_GET_GAMMAC(gc);
  EXPECT_EQ(gs, 1.15);
  EXPECT_EQ(gc, 1.5);
  // With steel: the layer's stress before cracking at alpha_e times the
  // concrete stress at its depth, and a cracked stress after.
  const double as[1] = {10};
  STB_MRISS(1, 1, as, d0, 0.3, 0.5, 0, 0, 0, 0, 0, mcr, k, eu, eo, zs, ea, ei);
  const double zi = STB_KERNWERTE.zi, ii = ei / 33000.0;
  EXPECT_NEAR(STB_KERNWERTE.sigma_vor[1], 200000.0 / 33000.0 * mcr / ii * (0.45 - zi) / 1000.0, 1e-9);
  EXPECT_GT(STB_KERNWERTE.sigma_riss[1], STB_KERNWERTE.sigma_vor[1]);
  EXPECT_EQ(kstb::mriss_fehler(), 0);
  // Escape during its walk is passed on.
  kbase::escape_setzen();
  STB_MRISS(1, 1, as, d0, 0.3, 0.5, 0, 0, 0, 0, 0, mcr, k, eu, eo, zs, ea, ei);
  EXPECT_EQ(kstb::mriss_fehler(), 1234);
  STB_GET_GAMMAS(gs);
  EXPECT_EQ(gs, 1.15);
}

TEST_F(Gleichgewicht, YieldAndUltimateMoments) {
  const double as[1] = {10}, d[1] = {0.45};
  double m = 0, k = 0, e1 = 0, e0 = 0;
  std::int64_t ierr = -1;
  STB_MBRUCH(1, 1, as, d, 0.3, 0.5, 0, 0, 0, 0, 0, m, k, e1, e0, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(m, 176.6, 176.6 * 0.005);
  EXPECT_NEAR(e0, -3.5, 1e-9);
  STB_MFLIESS(1, 1, as, d, 0.3, 0.5, 0, 0, 0, 0, 0, m, k, e1, e0, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(m, 169.6, 169.6 * 0.005);
  EXPECT_NEAR(e1, 434.7826086956522 / 200.0, 1e-9);
  // Tension beyond the steel: no yield plane; squash: no ultimate plane.
  STB_MFLIESS(1, 1, as, d, 0.3, 0.5, 0, 0, 0, 0, 1000, m, k, e1, e0, ierr);
  EXPECT_EQ(ierr, 544);
  EXPECT_EQ(m, 0.0);
  STB_MBRUCH(1, 1, as, d, 0.3, 0.5, 0, 0, 0, 0, -4000, m, k, e1, e0, ierr);
  EXPECT_EQ(ierr, 545);
}

TEST_F(Gleichgewicht, CrackedWalkAndItsFailures) {
  const double as[2] = {5, 5}, d[2] = {0.45, 0.05};
  // A cracked plane: the internal forces balance N and M within the walk's
  // tolerance, and the fine iteration agrees.
  const Walk w = gg(-200, 120, 2, as, d);
  ASSERT_EQ(w.ierr, 0);
  EXPECT_NEAR(w.ni, -200, 5.0);
  EXPECT_LE(w.mi - 120, 0.1);
  EXPECT_GT(w.mi, 115);
  EXPECT_NEAR(w.kappa, std::fabs(w.e1 - w.e0) / 0.45, 1e-12);
  // Mirrored moment: the same plane on the section turned.
  const Walk v = gg(-200, -120, 2, as, d);
  EXPECT_EQ(v.ierr, 0);
  EXPECT_NEAR(v.kappa, w.kappa, 1e-9);
  // Squash load 0.15 * 17000 + 10 * sigma(-2.2): N -3500 is no equilibrium,
  // found at once.
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(gg(-3500, 50, 2, as, d).ierr, 11);
  EXPECT_EQ(gg(600, 10, 2, as, d).ierr, 11);  // beyond the tension capacity
  // A moment beyond the resistance.
  EXPECT_EQ(gg(0, 400, 2, as, d).ierr, 11);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
  kbase::escape_setzen();
  const Walk e = gg(-200, 120, 2, as, d);
  EXPECT_EQ(e.ierr, 1234);
  EXPECT_EQ(e.kappa, 0.0);
}

TEST_F(Gleichgewicht, FineIterationAgreesWithTheWalk) {
  // Little steel, a moment near the ultimate one: both walks stay short.
  const double as[1] = {2}, d[1] = {0.45};
  double mu = 0, k = 0, e1u = 0, e0u = 0;
  std::int64_t ierr = -1, gerissen = -1;
  STB_MBRUCH(1, 1, as, d, 0.3, 0.5, 0, 0, 0, 0, 0, mu, k, e1u, e0u, ierr);
  ASSERT_EQ(ierr, 0);
  const double m = 0.995 * mu;
  const Walk w = gg(0, m, 1, as, d);
  ASSERT_EQ(w.ierr, 0);
  std::array<double, 4> fs{}, fc{}, zc{};
  double e0 = 0, e1 = 0, ni = 0, mi = 0, ms = 0, kappa = 0, eps_s = 0, zi = 0, ea = 0, ei = 0;
  STB_ITERATION_GLEICHGEWICHT(1, 0, m, 0.3, 0.5, 0, 0, 0, 0, 1, as, d, e0, e1, fs.data(), fc.data(), zc.data(), ni, mi,
                              ms, kappa, eps_s, zi, ea, ei, ierr, gerissen);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(gerissen, 1);
  EXPECT_LE(mi - m, 0.01);
  EXPECT_GT(mi, m - 0.5);
  // On the yield plateau many planes carry nearly the same moment: both walks
  // end in equilibrium, not necessarily on the same plane.
  EXPECT_NEAR(ni, 0.0, 2.0);
  EXPECT_NEAR(w.ni, 0.0, 5.0);
  EXPECT_NEAR(eps_s, e0 + (e1 - e0) / 0.45 * 0.25, 1e-12);
  // N beyond the squash load: no equilibrium, at once.
  const double as2[2] = {5, 5}, d2[2] = {0.45, 0.05};
  STB_ITERATION_GLEICHGEWICHT(1, -3500, 120, 0.3, 0.5, 0, 0, 0, 0, 2, as2, d2, e0, e1, fs.data(), fc.data(),
                              zc.data(), ni, mi, ms, kappa, eps_s, zi, ea, ei, ierr, gerissen);
  EXPECT_EQ(ierr, 11);
}

TEST_F(Gleichgewicht, CurvatureLineAndTrilinearCurvature) {
  const double as[1] = {10}, d[1] = {0.45};
  std::vector<double> t(400, -1.0);
  std::int64_t zeilen = 100, ierr = -1;
  STB_MKAPPA_LINIE_RECHNEN(1, 0, 0.3, 0.5, 0, 0, 0, 0, 1, as, d, t.data(), zeilen, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_GE(zeilen, 3);
  double mu = 0, k = 0, e1 = 0, e0 = 0;
  STB_MBRUCH(1, 1, as, d, 0.3, 0.5, 0, 0, 0, 0, 0, mu, k, e1, e0, ierr);
  EXPECT_NEAR(t[0], mu, 0.005 * mu);  // the first point is the ultimate state
  for (int c = 0; c < 4; ++c) EXPECT_EQ(t[c * 100 + zeilen - 1], 0.0);
  for (std::int64_t r = 1; r + 1 < zeilen; ++r) EXPECT_LE(t[100 + r], t[100 + r - 1]) << r;
  double kappa = 0;
  STB_KAPPA(10, 20, 0.1, 150, 5, 170, 20, kappa);
  EXPECT_DOUBLE_EQ(kappa, 0.05);
  STB_KAPPA(150, 20, 0.1, 150, 5, 170, 20, kappa);
  EXPECT_DOUBLE_EQ(kappa, 5);
  STB_KAPPA(85, 20, 0.1, 150, 5, 170, 20, kappa);
  EXPECT_DOUBLE_EQ(kappa, 2.55);
  // Segments of no length end at their end value.
  STB_KAPPA(0, 0, 0.1, 150, 5, 170, 20, kappa);
  EXPECT_EQ(kappa, 0.1);
  STB_KAPPA(160, 20, 0.1, 150, 5, 150, 20, kappa);
  EXPECT_EQ(kappa, 20.0);
  STB_KAPPA(30, 20, 0.1, 20, 5, 170, 20, kappa);
  EXPECT_TRUE(std::isfinite(kappa));
}

TEST_F(Gleichgewicht, CurvatureOfASectionUncrackedOrCracked) {
  const double as[1] = {10}, d[1] = {0.45};
  double kappa = 0, ea = 0, ei = 0;
  std::int64_t ierr = -1, gerissen = 0;
  STB_ITERATION_KAPPA(1, 0, 20, 0.3, 0.5, 0, 0, 0, 0, 1, as, d, kappa, ea, ei, ierr, gerissen);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(gerissen, 0);
  EXPECT_NEAR(ei, 109.59, 0.01);
  EXPECT_NEAR(kappa, 20 / ei, 1e-12);  // at M, not at the cracking moment
  STB_ITERATION_KAPPA(1, 0, 100, 0.3, 0.5, 0, 0, 0, 0, 1, as, d, kappa, ea, ei, ierr, gerissen);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(gerissen, 1);
  EXPECT_LT(ei, 109.59);
  EXPECT_GT(kappa, 100 / 109.59);
}

}  // namespace
