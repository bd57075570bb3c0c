// The analysers of the bending-shape recognition and the small steps they
// share, over the working block BF_ERKENNUNG. Only the recognition's own
// files include this. Points and legs count from 1: P(i) = (X(i), Y(i)),
// leg i runs from P(i) to P(i+1).
#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "core/base/geom2d.h"
#include "detailing/biegeform_erkennung.h"

// One analyser per point count; 1 recognised, 0 not.
int BIEGEFORM_3PUNKTE();
int BIEGEFORM_4PUNKTE();
int BIEGEFORM_5PUNKTE();
int BIEGEFORM_6PUNKTE();
int BIEGEFORM_7PUNKTE();
int BIEGEFORM_8PUNKTE();

namespace kstb::biege {

// The absolute bound of every test: coordinate differences and lengths, and
// in the angle tests squared lengths and cross products.
constexpr double T = 1e-5;

inline BF_ERKENNUNG_t& B() { return BF_ERKENNUNG; }
inline double& X(int i) { return BF_ERKENNUNG.X[i - 1]; }
inline double& Y(int i) { return BF_ERKENNUNG.Y[i - 1]; }
// Slot Dk.
inline double& D(int k) { return BF_ERKENNUNG.D[k - 1]; }

// -1 below zero, else +1 (zero counts as positive).
inline int sgn(double v) { return v < 0.0 ? -1 : 1; }

// Distance of P(i) and P(j).
inline double abstand(int i, int j) {
  double d = 0.0;
  V2ABSTAND(X(i), Y(i), X(j), Y(j), d);
  return d;
}
// Length of leg i.
inline double L(int i) { return abstand(i, i + 1); }

// Turns leg k along x.
inline void drehen(int k) {
  const std::int64_t kk = k;
  BIEGEFORM_DREHEN(B().X, B().Y, kk, B().n);
}
// Legs i and j parallel.
inline bool parallel(int i, int j) {
  std::int64_t a = i;
  const std::int64_t b = j;
  BIEGEFORM_PARALLEL(B().X, B().Y, a, b);
  return a == 0;
}
// Right angle at P(k).
inline bool rechtwinklig(int k) {
  std::int64_t r = 0;
  BIEGEFORM_RECHTWINKLIG(r, X(k - 1), X(k), X(k + 1), Y(k - 1), Y(k), Y(k + 1));
  return r == 2;
}
inline void umkehren() { BIEGEFORM_UMKEHREN(B().X, B().Y, B().n); }

// Translations: P(k) to the origin, or only its x or its y.
inline void verschieben_x(int k) {
  const double w = X(k);
  BIEGEFORM_VERSCHIEBEN(B().X, w, B().n);
}
inline void verschieben_y(int k) {
  const double w = Y(k);
  BIEGEFORM_VERSCHIEBEN(B().Y, w, B().n);
}
inline void verschieben(int k) {
  verschieben_x(k);
  verschieben_y(k);
}

// Mirrors and folds of all points.
inline void spiegeln_y() {
  for (int i = 1; i <= B().n; ++i) Y(i) = -Y(i);
}
inline void spiegeln_x() {
  for (int i = 1; i <= B().n; ++i) X(i) = -X(i);
}
inline void falten_x() {
  for (int i = 1; i <= B().n; ++i) X(i) = std::fabs(X(i));
}
inline void falten_y() {
  for (int i = 1; i <= B().n; ++i) Y(i) = std::fabs(Y(i));
}
// Folds the named coordinates only.
inline void falten(double& v) { v = std::fabs(v); }

// Reverses the points through the scratch arrays and folds x (and y).
inline void umkehren_falten(bool auch_y) {
  const int n = static_cast<int>(B().n);
  for (int i = 1; i <= n; ++i) {
    B().XS[i - 1] = X(i);
    B().YS[i - 1] = Y(i);
  }
  for (int i = 1; i <= n; ++i) {
    X(i) = std::fabs(B().XS[n - i]);
    Y(i) = auch_y ? std::fabs(B().YS[n - i]) : B().YS[n - i];
  }
}

// The length tests of the named slots: each above the bound.
inline bool laengen_ok(std::initializer_list<int> slots) {
  for (int k : slots)
    if (!(D(k) > T)) return false;
  return true;
}
// The usual start of a normal position: leg k along x, then P(j) to the
// origin.
inline void normallage(int k, int j) {
  drehen(k);
  verschieben(j);
}

// Ends a case: shape number and answer 1.
inline int erkannt(std::int64_t form) {
  B().form = form;
  return 1;
}

}  // namespace kstb::biege
