// The continuous beam's reinforcement amounts from one design load per
// span: internal forces by coefficients of equal spans under a uniform load,
// bending design of spans and supports, shear at both ends and at the
// staggering point of every span.
#include <algorithm>
#include <cmath>

#include "construction/durchlauftraeger.h"
#include "design/biegebemessung.h"
#include "design/schub.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"

namespace kbalken {

// Coefficients of the usual tables for equal spans under a load over all
// spans. The fixed values the design has always used (0.125 and 0.07 in
// the fields, 0.125 or 0.1 over the supports, 0.45 and 0.5625 for the
// shear) lie below these in some places; each is taken where it is larger.
double feldbeiwert(std::int64_t n, std::int64_t i) {
  if (n == 1) return 0.125;
  if (n == 2) return 0.070;
  return i == 1 || i == n ? 0.080 : 0.07;
}

double stuetzbeiwert(std::int64_t n, std::int64_t j) {
  if (n <= 2) return 0.125;
  if (n == 3) return 0.1;
  return j == 2 || j == n ? 0.107 : 0.1;
}

double querkraftbeiwert(std::int64_t n, std::int64_t i, bool rechts) {
  if (n == 1) return 0.5;
  const bool aussen = rechts ? i == n : i == 1;    // at an end support
  const bool endfeld = i == 1 || i == n;           // the interior end of an end span
  if (aussen) return n == 2 ? 0.375 : n == 3 ? 0.4 : 0.393;
  if (n == 2) return 0.625;
  if (endfeld) return n == 3 ? 0.6 : 0.607;
  // Inner spans: the side at the first interior supports from four spans.
  if (n >= 4 && ((!rechts && i == 2) || (rechts && i == n - 1))) return 0.536;
  return 0.5;
}

}  // namespace kbalken

namespace {

auto& Z = DLT_ZUSTAND;
std::size_t ix(std::int64_t i) { return static_cast<std::size_t>(i); }

// The section of span i as drawn: height, web width and top width.
struct Schnitt {
  double h = 0.0, bw = 0.0, bt = 0.0;
};
Schnitt schnitt(std::int64_t i) {
  const auto& P = Z.P[ix(i)][1];
  Schnitt s;
  s.h = std::abs(P[3].y - P[1].y);
  s.bw = std::abs(P[2].x - P[1].x);
  s.bt = std::abs(P[7].x - P[9].x);
  if (s.bt <= 0.0) s.bt = s.bw;
  return s;
}

int biegung(double m, double b, double h, double d1, double& as) {
  double xi = 0.617, a[2] = {0.0, 0.0};
  const double tiefen[2] = {h - d1, d1};
  std::int64_t fehler = 0;
  STB_BEMB(1, xi, 0.0, m, b, h, b, h, 0.0, 0.0, 2, a, tiefen, fehler);
  as = a[0];
  if (fehler == 0) return 0;
  using kzeichnen::txt;
  OUT24(fehler == 1   ? txt(2684, "Stahl falsch")
        : fehler == 2 ? txt(2685, "Beton falsch")
                      : txt(2686, "Querschnitt nicht ausreichend"));
  return 1;
}

}  // namespace

int DLT_STATIK() {
  const std::int64_t n = Z.n;
  if (n < 1) return 1;
  const double d1 = Z.c + 0.02;
  auto Le = [](std::int64_t i) { return 1.05 * std::abs(Z.Q[ix(i)][2].x - Z.Q[ix(i)][1].x); };
  auto pl2 = [&](std::int64_t i) { return Z.p[ix(i)] * Le(i) * Le(i); };
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i) {
    const auto I = ix(i);
    const bool kragarm = i == 0 || i == n + 1;
    const double k = kragarm ? 0.0 : std::max(n == 1 ? 0.125 : 0.07, kbalken::feldbeiwert(n, i));
    Z.MF[I] = pl2(i) * k;
    const Schnitt s = schnitt(i);
    if (biegung(Z.MF[I], std::max(s.bw, s.bt), s.h, d1, Z.AsF[I]) != 0) return 1;
  }
  for (std::int64_t j = 1; j <= n + 1; ++j) {
    const auto J = ix(j);
    double m = 0.0;
    if (j == 1)
      m = Z.kL == 1 ? pl2(0) / 2.0 : 0.0;
    else if (j == n + 1)
      m = Z.kR == 1 ? pl2(n + 1) / 2.0 : 0.0;
    else
      m = (pl2(j - 1) + pl2(j)) / 2.0 * std::max(n <= 2 ? 0.125 : 0.1, kbalken::stuetzbeiwert(n, j));
    Z.MS[J] = m;
    // The span to the right of the support; the last support of a beam
    // without a right cantilever takes the last span's section.
    const Schnitt s = schnitt(std::min(j, Z.i2));
    if (biegung(m, s.bw, s.h, d1, Z.AsS[J]) != 0) return 1;
  }
  double theta = 0.0;
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i) {
    const auto I = ix(i);
    const Schnitt s = schnitt(i);
    const double d = s.h - d1;
    double z = 0.9 * d;
    STB_HEBELARM_Z(d, 0.02, z);
    double kl = 0.45, kr = 0.45;
    if (i == 0) {
      kl = 0.0, kr = 0.9;
    } else if (i == n + 1) {
      kl = 0.9, kr = 0.0;
    } else {
      if (i == 1 && Z.kL == 0)
        kl = 0.45;
      else if (i == n && Z.kR == 0)
        kl = 0.5625;
      if (i == 1 && Z.kL == 0) kr = 0.5625;
      kl = std::max(kl, kbalken::querkraftbeiwert(n, i, false));
      kr = std::max(kr, kbalken::querkraftbeiwert(n, i, true));
    }
    const double pL = Z.p[I] * Le(i), lichte = std::abs(Z.Q[I][2].x - Z.Q[I][1].x);
    const bool kragarm = i == 0 || i == n + 1;
    Z.stL[I] = kragarm ? lichte / 2.0 : lichte / 4.0;
    Z.VLi[I] = kl * pL;
    Z.VRe[I] = kr * pL;
    Z.VSt[I] = (kragarm ? 0.5 : 0.25) * pL;
    auto schub = [&](double v, double& asw) {
      double a = 0.0, amin = 0.0, vrdct = 0.0, vrdmax = 0.0;
      std::int64_t f = 0;
      STB_SCHUB(1, v, 0.0, 0.5 * Z.AsF[I], 90.0, theta, s.bw, s.h, s.bw, s.h, 0.0, 0.0, z, d, a, amin, vrdct,
                vrdmax, f);
      asw = std::max(a, amin);
      return f;
    };
    if (schub(Z.VLi[I], Z.aswL[I]) > 0 || schub(Z.VRe[I], Z.aswR[I]) > 0 || schub(Z.VSt[I], Z.aswM[I]) > 0) {
      OUT24(kzeichnen::txt(2687, "Fehler bei der Schubbemessung"));
      return 1;
    }
    Z.cls[I] = std::max(Z.clsL[I], Z.clsR[I]);
    if (Z.aswM[I] <= 0.0 || std::max(Z.aswL[I], Z.aswR[I]) / Z.aswM[I] > Z.rS) {
      Z.stag[I] = 1;
      Z.stR[I] = Z.stL[I];
    } else {
      Z.stag[I] = 0;
      Z.stL[I] = Z.stR[I] = 0.0;
    }
  }
  return 0;
}
