// The frame of the bending-shape recognition, the two-point case and the
// geometric routines every analyser uses.
#include "detailing/biegeform_erkennung.h"

#include <algorithm>
#include <cmath>

#include "detailing/biegeform_analyse.h"

BF_ERKENNUNG_t BF_ERKENNUNG{};

namespace {

using namespace kstb::biege;

constexpr std::int64_t kPunkte = 20;  // points of the working polyline

// The slots each case names (bit k-1 for Dk), by case number. The caller
// receives these and 0 in every other slot: the block keeps whatever earlier
// bars left in the others, which means nothing for the shape reported.
constexpr unsigned bits(std::initializer_list<int> ks) {
  unsigned b = 0;
  for (int k : ks) b |= 1u << (k - 1);
  return b;
}
constexpr unsigned kSlots[36] = {
    0,
    bits({1}),                     // 1 straight, two points
    bits({1, 3}),                  // 2
    bits({1, 3, 5, 11}),           // 3
    bits({1}),                     // 4
    bits({1, 3, 5}),               // 5
    bits({1, 4, 5, 7, 11}),        // 6
    bits({1, 3}),                  // 7
    bits({1, 3}),                  // 8
    bits({1, 3, 5, 11}),           // 9
    bits({1, 3, 5, 11}),           // 10
    bits({1}),                     // 11
    bits({1, 3, 5, 7}),            // 12
    bits({1, 4, 5, 7, 11}),        // 13
    bits({1, 3, 5}),               // 14
    bits({1, 3, 5}),               // 15
    bits({1, 4, 5, 7, 11}),        // 16
    bits({1, 3}),                  // 17
    bits({1, 3, 5, 11}),           // 18
    bits({1, 3, 5, 7, 9}),         // 19
    bits({1, 3, 5, 7, 10}),        // 20
    bits({2, 3, 5, 8}),            // 21
    bits({1, 4, 5, 7, 10}),        // 22
    bits({1, 3, 5, 7}),            // 23
    bits({1, 3, 5, 7}),            // 24
    bits({1, 4, 5, 7, 11}),        // 25
    bits({1, 4, 5, 7, 11}),        // 26
    bits({1, 3, 5}),               // 27
    bits({1, 4, 5, 7, 11}),        // 28
    bits({1, 3, 5, 7}),            // 29
    bits({1, 3}),                  // 30
    bits({1, 4, 5, 7, 10, 11}),    // 31
    bits({1, 3, 5, 7, 10}),        // 32
    bits({1, 4, 5, 7, 11}),        // 33
    bits({1, 4, 5, 7, 10, 11}),    // 34
    bits({1, 3, 5, 7, 10}),        // 35
};

// Two points: the bar runs from its first point in +x. 1 recognised, -1
// refused (the points coincide).
int zwei_punkte() {
  B().fall = 1;
  D(1) = abstand(1, 2);
  if (D(1) < T) return -1;
  X(2) = X(1) + D(1);
  Y(2) = Y(1);
  B().variante = 0;
  return erkannt(1);
}

}  // namespace

int BIEGEFORM_ERKENNEN(const std::int64_t& n, double* x, double* y, const std::int64_t& m, const std::int64_t& o,
                       std::int64_t& form, std::int64_t& variante, double* dims) {
  auto& b = BF_ERKENNUNG;
  b.n = n;
  b.m = m;
  b.o = o;
  if (n <= 0) return 1;
  // The working polyline holds 20 points; a longer bar is not recognised and
  // comes back as it was, so nothing beyond them is needed.
  const std::int64_t k = std::min(n, kPunkte);
  std::copy(x, x + k, b.X);
  std::copy(y, y + k, b.Y);
  if (n == 1) return 1;
  if (m == 1) {
    if (o != 1 && o != 2) return 1;
  } else if (m == 2) {
    if (n == 3) return 1;
  } else if (m != 0) {
    return 1;
  }
  int antwort = 0;
  switch (n) {
    case 2: antwort = zwei_punkte(); break;
    case 3: antwort = BIEGEFORM_3PUNKTE(); break;
    case 4: antwort = BIEGEFORM_4PUNKTE(); break;
    case 5: antwort = BIEGEFORM_5PUNKTE(); break;
    case 6: antwort = BIEGEFORM_6PUNKTE(); break;
    case 7: antwort = BIEGEFORM_7PUNKTE(); break;
    case 8: antwort = BIEGEFORM_8PUNKTE(); break;
    default: break;
  }
  if (antwort < 0) return 1;
  if (antwort == 1) {
    form = b.form;
    variante = b.variante;
    const unsigned slots = b.fall >= 1 && b.fall <= 35 ? kSlots[b.fall] : 0u;
    for (int i = 0; i < 11; ++i) dims[i] = (slots >> i) & 1u ? b.D[i] : 0.0;
  } else {
    b.form = 17;
    b.variante = 0;
    form = 17;
    variante = 0;
  }
  std::copy(b.X, b.X + k, x);
  std::copy(b.Y, b.Y + k, y);
  return 0;
}

void BIEGEFORM_DREHEN(double* x, double* y, const std::int64_t& k, const std::int64_t& n) {
  if (k < 1 || k >= n) return;
  const double dx = x[k - 1] - x[k];
  const double a = dx == 0.0 ? 1.5707963267948966 : std::atan((y[k] - y[k - 1]) / dx);
  const double c = std::cos(a), s = std::sin(a);
  for (std::int64_t i = 0; i < n; ++i) {
    const double xi = x[i], yi = y[i];
    x[i] = c * xi - s * yi;
    y[i] = s * xi + c * yi;
  }
}

void BIEGEFORM_PARALLEL(const double* x, const double* y, std::int64_t& i, const std::int64_t& j) {
  const std::int64_t a = i - 1, b = j - 1;
  const double v = (x[a] - x[a + 1]) * (y[b + 1] - y[b]) - (y[a + 1] - y[a]) * (x[b] - x[b + 1]);
  i = std::fabs(v) <= T ? 0 : 1;
}

void BIEGEFORM_RECHTWINKLIG(std::int64_t& r, const double& xa, const double& xb, const double& xc,
                            const double& ya, const double& yb, const double& yc) {
  double a = 0.0, b = 0.0, c = 0.0;
  V2ABSTAND(xa, ya, xb, yb, a);
  V2ABSTAND(xb, yb, xc, yc, b);
  V2ABSTAND(xc, yc, xa, ya, c);
  r = std::fabs(a * a + b * b - c * c) > T ? 1 : 2;
}

void BIEGEFORM_UMKEHREN(double* x, double* y, const std::int64_t& n) {
  if (n <= 1) return;
  std::reverse(x, x + n);
  std::reverse(y, y + n);
}

void BIEGEFORM_VERSCHIEBEN(double* v, const double& value, const std::int64_t& n) {
  const double w = value;
  for (std::int64_t i = 0; i < n; ++i) v[i] -= w;
}
