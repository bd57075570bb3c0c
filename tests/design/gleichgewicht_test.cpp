// Cracking, yield and ultimate moments, the equilibrium walks and the
// moment-curvature line, against closed forms of the rectangle.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/base/abbruch.h"
#include "design/betonwerte.h"
#include "design/dehnungsebene.h"
#include "design/gittersuche.h"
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

namespace {

// Every output of both walks, compared bit for bit.
struct Alles {
  double e0, e1, ni, mi, ms, kappa, eps_s, zi, ea, ei;
  double fs[4], fc[4], zc[4];
  std::int64_t ierr, gerissen;
};

struct Querschnitt {
  std::int64_t typ, n;
  double bw, h, bo, ho, bu, hu;
  double as[4], d[4];
};

Alles fein(const Querschnitt& q, double n_ed, double m_ed) {
  Alles a;
  std::memset(&a, 0, sizeof a);
  STB_ITERATION_GLEICHGEWICHT(q.typ, n_ed, m_ed, q.bw, q.h, q.bo, q.ho, q.bu, q.hu, q.n, q.as, q.d, a.e0, a.e1, a.fs,
                              a.fc, a.zc, a.ni, a.mi, a.ms, a.kappa, a.eps_s, a.zi, a.ea, a.ei, a.ierr, a.gerissen);
  return a;
}

Alles grob(const Querschnitt& q, double n_ed, double m_ed) {
  Alles a;
  std::memset(&a, 0, sizeof a);
  STB_ITERATION_GG_GERISSEN(q.typ, n_ed, m_ed, q.bw, q.h, q.bo, q.ho, q.bu, q.hu, q.n, q.as, q.d, a.e0, a.e1, a.fs,
                            a.fc, a.zc, a.ni, a.mi, a.ms, a.kappa, a.ea, a.ei, a.ierr);
  return a;
}

// With and without the grid search and the walk's memory of planes: the
// same bits, and fewer force evaluations.
template <class Walk>
bool wie_schrittweise(Walk walk, const Querschnitt& q, double n_ed, double m_ed, std::int64_t& gespart,
                      const char* name, int fall) {
  kstb::kraefte_aufrufe = 0;
  const Alles a = walk(q, n_ed, m_ed);
  const std::int64_t gesucht = kstb::kraefte_aufrufe;
  kstb::bemessung_jeder_schritt = true;
  kstb::kraefte_aufrufe = 0;
  const Alles b = walk(q, n_ed, m_ed);
  kstb::bemessung_jeder_schritt = false;
  gespart += kstb::kraefte_aufrufe - gesucht;
  if (std::memcmp(&a, &b, sizeof a) == 0) return true;
  ADD_FAILURE() << name << " " << fall << ": e0 " << a.e0 << "/" << b.e0 << ", e1 " << a.e1 << "/" << b.e1 << ", Mi "
                << a.mi << "/" << b.mi << ", ierr " << a.ierr << "/" << b.ierr;
  return false;
}

}  // namespace

// The equilibrium walks search long runs of plain steps on their grid by
// bisection and take the forces of a plane met again from memory; both
// walks must end on the step walk's plane with all its outputs, to the bit,
// and with the same codes (11 for a moment beyond the resistance). Random
// sections of every kind, both moment signs, one to three layers (also
// layers the search leaves to the step walk), all concrete and steel laws,
// concrete in tension; the fine iteration near the resistance, where its
// walk stays short enough to be stepped here.
TEST_F(Gleichgewicht, GridSearchAndMemoryGiveTheStepWalksResult) {
  std::mt19937_64 zufall(31);
  std::uniform_real_distribution<double> u(0, 1);
  const auto wahl = [&](std::int64_t von, std::int64_t bis) {
    return von + static_cast<std::int64_t>(u(zufall) * double(bis - von + 1)) % (bis - von + 1);
  };
  std::int64_t gespart_grob = 0, gespart_fein = 0, verschieden = 0;
  for (int fall = 0; fall < 48; ++fall) {
    std::int64_t norm = wahl(1, 4);
    STB_SET_NORM(norm);
    const bool einfach = fall % 3 != 0;  // two of three the laws the search takes
    STB_SET_MATERIAL(20 + 5 * wahl(0, 6), 500, einfach ? wahl(0, 3) : wahl(0, 6), wahl(1, 4), 1.5, 1.15,
                     einfach ? wahl(0, 1) : wahl(0, 3));
    Querschnitt q{};
    q.typ = wahl(1, 5);
    q.n = wahl(1, 3);
    q.bw = 0.2 + 0.3 * u(zufall);
    q.h = 0.3 + 0.6 * u(zufall);
    q.bo = q.typ == 5 ? 0.1 * q.bw : q.bw + u(zufall);
    q.ho = 0.1 + 0.1 * u(zufall);
    q.bu = q.typ == 5 ? 0.1 * q.bw : q.bw + 0.5 * u(zufall);
    q.hu = 0.1 + 0.1 * u(zufall);
    q.d[0] = q.h - 0.03 - 0.04 * u(zufall);
    q.d[1] = 0.03 + 0.04 * u(zufall);
    q.d[2] = fall % 5 == 4 ? q.h - 0.01 : 0.5 * q.h;  // sometimes below layer 1
    for (int i = 0; i < 3; ++i) q.as[i] = 2.0 + 10.0 * u(zufall);
    double fcd = 0;
    STB_FCD(fcd);
    const double voll = q.bw * q.h * fcd * 1000.0;
    const double n_ed = (u(zufall) < 0.25 ? 0.1 * u(zufall) : -0.5 * u(zufall)) * voll;
    const double vorzeichen = fall % 4 == 3 ? -1.0 : 1.0;
    const double m_ed = vorzeichen * (0.02 + 0.2 * u(zufall)) * q.bw * q.h * q.h * fcd * 1000.0;
    if (!wie_schrittweise(grob, q, n_ed, m_ed, gespart_grob, "cracked walk", fall)) ++verschieden;
    if (fall % 6 != 2) continue;  // laws the search takes, a positive moment
    // The fine walk: an N that its first phase (lowering layer 1 from 25 per
    // mille, or raising e0 from the ultimate strain) reaches within some
    // 10^4 planes, so the step walk can be run here; first a moment beyond
    // the resistance (11 at the first pass of N), then one a little below
    // the moment of that pass.
    double xi = 0, fs[4], fc[4], zc[4], ni = 0, mi = 0, ms = 0, zs = 0, zi = 0, ea = 0, ei = 0, c = 0, cu = 0;
    std::int64_t ierr = 0;
    STB_EPSC(c, cu);
    const bool senken = fall % 12 == 2;
    const double e0 = senken ? cu : cu + 1.5 * u(zufall), e1 = senken ? 25.0 - 2.5 * u(zufall) : 25.0;
    STB_KRAEFTE(q.typ, e0, e1, q.bw, q.h, q.bo, q.ho, q.bu, q.hu, q.n, q.as, q.d, xi, fs, fc, zc, ni, mi, ms, zs, zi,
                ea, ei, ierr);
    const Alles r = fein(q, ni, 1e6);
    if (!wie_schrittweise(fein, q, ni, 1e6, gespart_fein, "fine, beyond", fall)) ++verschieden;
    if (r.ierr != 11 || !(r.mi > 0.5)) continue;
    const double m_nah = r.mi - (fall % 4 == 0 ? 0.004 : 0.01 + 0.02 * u(zufall));
    if (!wie_schrittweise(fein, q, ni, m_nah, gespart_fein, "fine", fall)) ++verschieden;
  }
  EXPECT_EQ(verschieden, 0);
  EXPECT_GT(gespart_grob, 0);
  EXPECT_GT(gespart_fein, 10000);
  // Escape still breaks the searched walk off.
  const Querschnitt q{1, 2, 0.3, 0.5, 0, 0, 0, 0, {5, 5}, {0.45, 0.05}};
  kbase::escape_setzen();
  EXPECT_EQ(fein(q, -200, 100).ierr, 1234);
  kbase::escape_setzen();
  EXPECT_EQ(grob(q, -200, 100).ierr, 1234);
}
