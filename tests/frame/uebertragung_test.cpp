// The transfer-matrix method against closed forms of fixed-end forces, in
// first and second order.
#include "frame/uebertragung.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace krahmen;

namespace {

using Seg = std::array<double, kSegmentWerte>;
using Vek = std::array<double, 6>;

Seg segment(double L, double EI, double N = 0.0) {
  Seg s{};
  s[SEG_LAENGE - 1] = L;
  s[SEG_EI - 1] = EI;
  s[SEG_EA - 1] = 1e10;
  s[SEG_N - 1] = N;
  return s;
}

Vek rechnen(std::int64_t theorie, const std::vector<Seg>& segs, std::array<std::int64_t, 3> m1 = {},
            std::array<std::int64_t, 3> m2 = {}) {
  std::vector<double> flach;
  for (const auto& s : segs) flach.insert(flach.end(), s.begin(), s.end());
  Vek p{};
  UEBERTR_VERFAHREN(theorie, std::int64_t(segs.size()), m1.data(), m2.data(), flach.data(), p.data());
  return p;
}

void gleich(const Vek& ist, const Vek& soll, double tol = 1e-9) {
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(ist[std::size_t(i)], soll[std::size_t(i)], tol) << "p" << i + 1;
}

constexpr double kEI = 1e4;

}  // namespace

TEST(Uebertragung, FakultaetUndPotenz) {
  EXPECT_EQ(FAKULTAET(0), 1);
  EXPECT_EQ(FAKULTAET(-3), 1);
  EXPECT_EQ(FAKULTAET(1), 1);
  EXPECT_EQ(FAKULTAET(5), 120);
  EXPECT_EQ(FAKULTAET(20), 2432902008176640000LL);
  double r = 0;
  POTENZ_DURCH_FAKULTAET(0, 3.0, r);
  EXPECT_EQ(r, 1.0);
  POTENZ_DURCH_FAKULTAET(-1, 3.0, r);
  EXPECT_EQ(r, 0.0);
  POTENZ_DURCH_FAKULTAET(3, 2.0, r);
  EXPECT_DOUBLE_EQ(r, 8.0 / 6.0);
}

// The series of the basic functions against their closed forms: cos/sin
// type under compression (a = -k^2), cosh/sinh type under tension.
TEST(Uebertragung, GrundfunktionenGegenGeschlosseneForm) {
  const double x = 4.0;
  for (const double k : {0.3, 0.9}) {
    const double kx = k * x;
    double F[6];
    GRUNDFUNKTIONEN(2, -k * k, x, 5, F);
    const double druck[6] = {std::cos(kx),
                             std::sin(kx) / k,
                             (1 - std::cos(kx)) / (k * k),
                             (kx - std::sin(kx)) / std::pow(k, 3),
                             (std::cos(kx) - 1 + kx * kx / 2) / std::pow(k, 4),
                             (std::sin(kx) - kx + std::pow(kx, 3) / 6) / std::pow(k, 5)};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(F[i], druck[i], 1e-8 * (1 + std::fabs(druck[i]))) << "F" << i;
    GRUNDFUNKTIONEN(2, k * k, x, 5, F);
    const double zug[6] = {std::cosh(kx),
                           std::sinh(kx) / k,
                           (std::cosh(kx) - 1) / (k * k),
                           (std::sinh(kx) - kx) / std::pow(k, 3),
                           (std::cosh(kx) - 1 - kx * kx / 2) / std::pow(k, 4),
                           (std::sinh(kx) - kx - std::pow(kx, 3) / 6) / std::pow(k, 5)};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(F[i], zug[i], 1e-8 * (1 + std::fabs(zug[i]))) << "F" << i;
  }
  // First order: the plain powers, whatever a says.
  double F[4];
  GRUNDFUNKTIONEN(1, -5.0, 2.0, 3, F);
  EXPECT_DOUBLE_EQ(F[0], 1.0);
  EXPECT_DOUBLE_EQ(F[1], 2.0);
  EXPECT_DOUBLE_EQ(F[2], 2.0);
  EXPECT_DOUBLE_EQ(F[3], 8.0 / 6.0);
}

// Fixed-end forces in first order: uniform load, one end pinned, point load
// anywhere, point moment, imposed curvature.
TEST(Uebertragung, ErsteOrdnungGeschlosseneFormen) {
  const double L = 6.0, q = 10.0;
  Seg s = segment(L, kEI);
  s[SEG_QA - 1] = s[SEG_QB - 1] = q;
  gleich(rechnen(1, {s}), {0, 30, -30, 0, 30, 30});
  // Moment hinge at node 1: propped cantilever.
  gleich(rechnen(1, {s}, {0, 0, 1}), {0, 22.5, 0, 0, 37.5, 45});
  // Moment hinge at node 2.
  gleich(rechnen(1, {s}, {}, {0, 0, 1}), {0, 37.5, -45, 0, 22.5, 0});
  // Point load at a from node 1: M1 = -P a b^2/L^2, M2 = P a^2 b/L^2.
  for (const double a : {0.0, 1.5, 3.0, 4.5}) {
    Seg t = segment(L, kEI);
    const double P = 20.0, b = L - a;
    t[SEG_P - 1] = P;
    t[SEG_P_A - 1] = a;
    gleich(rechnen(1, {t}), {0, P * b * b * (3 * a + b) / (L * L * L), -P * a * b * b / (L * L), 0,
                             P * a * a * (a + 3 * b) / (L * L * L), P * a * a * b / (L * L)},
           1e-9);
  }
  // Point moment M0 at a: V = 6 M0 a b / L^3, M1 = M0 b (2a - b)/L^2,
  // M2 = M0 a (2b - a)/L^2.
  {
    Seg t = segment(L, kEI);
    const double M0 = 12.0, a = 1.5, b = L - a;
    t[SEG_M0 - 1] = M0;
    t[SEG_M0_A - 1] = a;
    const Vek p = rechnen(1, {t});
    EXPECT_NEAR(std::fabs(p[1]), 6 * M0 * a * b / (L * L * L), 1e-9);
    EXPECT_NEAR(p[1], -p[4], 1e-9);
    EXPECT_NEAR(std::fabs(p[2]), std::fabs(M0 * b * (2 * a - b) / (L * L)), 1e-9);
    EXPECT_NEAR(std::fabs(p[5]), M0 * a * (2 * b - a) / (L * L), 1e-9);
    // Equilibrium of moments about node 1 (counterclockwise positive, w
    // down): a positive M0 of the transfer chain turns clockwise.
    EXPECT_NEAR(p[2] + p[5] - p[4] * L, -M0, 1e-9);
  }
  // Imposed curvature on a fixed-fixed member: constant moment EI kappa.
  {
    Seg t = segment(L, kEI);
    t[SEG_KAPPA - 1] = 1e-3;
    gleich(rechnen(1, {t}), {0, 0, -10, 0, 0, 10});
  }
}

// Two segments: an unloaded first segment shifts the load by its length.
TEST(Uebertragung, ZweiSegmenteVerschiebenDieLast) {
  Seg eins = segment(2.0, kEI), zwei = segment(4.0, kEI), ganz = segment(6.0, kEI);
  zwei[SEG_P - 1] = 20.0;
  zwei[SEG_P_A - 1] = 1.0;
  ganz[SEG_P - 1] = 20.0;
  ganz[SEG_P_A - 1] = 3.0;
  gleich(rechnen(1, {eins, zwei}), rechnen(1, {ganz}));
  gleich(rechnen(2, {eins, zwei}), rechnen(2, {ganz}));
}

// Second order: N = 0 gives the first-order result; under N the fixed-end
// moment of a uniform load follows the stability function
// qL^2/12 * 3 (tan u - u) / (u^2 tan u), u = L/2 sqrt(|N|/EI) (tanh for
// tension), and V1 stays qL/2 (no end rotation).
TEST(Uebertragung, ZweiteOrdnungStabilitaetsfunktion) {
  const double L = 6.0, q = 10.0;
  Seg s = segment(L, kEI);
  s[SEG_QA - 1] = s[SEG_QB - 1] = q;
  gleich(rechnen(2, {s}), rechnen(1, {s}), 1e-12);
  for (const double N : {-1000.0, -2500.0, 800.0, 5000.0}) {
    Seg t = s;
    t[SEG_N - 1] = N;
    const double u = L / 2 * std::sqrt(std::fabs(N) / kEI);
    const double f = N < 0 ? 3 * (std::tan(u) - u) / (u * u * std::tan(u)) : 3 * (u - std::tanh(u)) / (u * u * std::tanh(u));
    const double M = q * L * L / 12 * f;
    gleich(rechnen(2, {t}), {0, 30, -M, 0, 30, M}, 1e-7);
    // The first order ignores N.
    gleich(rechnen(1, {t}), {0, 30, -30, 0, 30, 30});
  }
}

// V hinges at both ends leave the member free to move sideways: the system
// is singular and p stays as passed.
TEST(Uebertragung, SingulaerLaesstPUnveraendert) {
  Seg s = segment(6.0, kEI);
  s[SEG_QA - 1] = s[SEG_QB - 1] = 10.0;
  const std::int64_t m1[3] = {0, 1, 0}, m2[3] = {0, 1, 0};
  double p[6] = {7, 7, 7, 7, 7, 7};
  UEBERTR_VERFAHREN(1, 1, m1, m2, s.data(), p);
  for (double v : p) EXPECT_EQ(v, 7.0);
}
