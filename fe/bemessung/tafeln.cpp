/*
 * Finds the bending reinforcement of a rectangular strip from tabulated values. Both designs refer
 * the moment to the tension layer and reduce the section to one number, k = d / sqrt(Ms / b). If k
 * reaches the first column of the table without compression steel, one coefficient gives the
 * tension steel. Below that a second table gives steel for both faces, corrected by the class of
 * d_c/d, and a k or ratio outside it is refused. The global entry points build the strip from
 * BEMESS_ZUSTAND, and refusals go to VERSAGEN or the design report.
 */
#include "fe/bemessung/tafeln.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/unit_format.h"
#include "core/system/errorfile.h"
#include "design/din1045.h"
#include "design/kdtafel.h"
#include "fe/bemessung/versagen.h"
#include "fe/bemessung/zustand.h"

namespace kfebem {
namespace {

// kh tables: rows by steel (BSt 500, 420, 220) and concrete (B 15 .. B 55).
using KhZeile = std::array<double, 12>;
// The columns hold k; the coefficient for the same column stands in kKhKs. Where a row ends in
// equal values, as 10.2 three times, a k from there on takes the last column.
constexpr std::array<std::array<KhZeile, 5>, 3> kKh = {{
    {{{2.22, 2.29, 2.37, 2.49, 2.64, 2.86, 3.2, 3.9, 5.4, 10.2, 10.2, 10.2},
      {1.72, 1.78, 1.84, 1.93, 2.05, 2.22, 2.5, 3, 4.2, 7.9, 7.9, 7.9},
      {1.5, 1.55, 1.61, 1.68, 1.78, 1.94, 2.2, 2.6, 3.6, 6.9, 6.9, 6.9},
      {1.38, 1.43, 1.48, 1.55, 1.65, 1.79, 2, 2.4, 3.4, 6.4, 6.4, 6.4},
      {1.31, 1.36, 1.41, 1.47, 1.56, 1.69, 1.9, 2.3, 3.2, 6, 6, 6}}},
    {{{2.22, 2.26, 2.32, 2.39, 2.49, 2.61, 2.78, 3.03, 3.41, 4.12, 5.49, 9.09},
      {1.72, 1.75, 1.8, 1.85, 1.93, 2.02, 2.15, 2.34, 2.64, 3.19, 4.26, 7.04},
      {1.5, 1.53, 1.57, 1.62, 1.68, 1.77, 1.88, 2.04, 2.3, 2.78, 3.71, 6.14},
      {1.38, 1.41, 1.45, 1.49, 1.55, 1.63, 1.73, 1.89, 2.13, 2.57, 3.43, 5.67},
      {1.31, 1.34, 1.37, 1.42, 1.47, 1.55, 1.64, 1.79, 2.02, 2.43, 3.25, 5.38}}},
    {{{2.22, 2.26, 2.33, 2.41, 2.51, 2.66, 2.85, 3.15, 3.7, 4.7, 6.9, 15.5},
      {1.72, 1.75, 1.8, 1.87, 1.95, 2.06, 2.21, 2.44, 2.9, 3.6, 5.3, 12},
      {1.5, 1.53, 1.57, 1.63, 1.7, 1.8, 1.93, 2.13, 2.5, 3.2, 4.6, 10.5},
      {1.38, 1.41, 1.45, 1.5, 1.57, 1.66, 1.78, 1.97, 2.3, 2.9, 4.3, 9.7},
      {1.31, 1.34, 1.38, 1.43, 1.49, 1.57, 1.69, 1.86, 2.2, 2.8, 4.1, 9.2}}},
}};
// One row per steel serves the five concretes, since the concrete enters through k. With BSt 500
// and B 15, k = 8 lies between 5.4 and 10.2 at t = 0.54, so ks = 3.7 - 0.1 * 0.54 = 3.65.
constexpr std::array<KhZeile, 3> kKhKs = {{
    {4.5, 4.4, 4.3, 4.2, 4.1, 4, 3.9, 3.8, 3.7, 3.6, 3.6, 3.6},
    {5.4, 5.3, 5.2, 5.1, 5, 4.9, 4.8, 4.7, 4.6, 4.5, 4.4, 4.3},
    {10.3, 10.1, 9.9, 9.7, 9.5, 9.3, 9.1, 8.9, 8.7, 8.5, 8.3, 8.1},
}};

// kh tables with compression reinforcement; their last columns reach the
// first column of the tables above.
using KhDruckZeile = std::array<double, 26>;
// Column 0 is the smallest k that can be designed: with BSt 500 and B 15 a k below 1.48 is
// refused.
constexpr std::array<std::array<KhDruckZeile, 5>, 3> kKhDruck = {{
    {{{1.48, 1.52, 1.56, 1.6, 1.64, 1.68, 1.72, 1.76, 1.8, 1.83, 1.87, 1.9, 1.94,
       1.97, 2, 2.04, 2.07, 2.1, 2.13, 2.16, 2.19, 2.22, 2.22, 2.22, 2.22, 2.22},
      {1.14, 1.18, 1.21, 1.24, 1.27, 1.3, 1.33, 1.36, 1.39, 1.42, 1.45, 1.47, 1.5,
       1.53, 1.55, 1.58, 1.6, 1.63, 1.65, 1.67, 1.7, 1.72, 1.72, 1.72, 1.72, 1.72},
      {1, 1.03, 1.06, 1.08, 1.11, 1.14, 1.16, 1.19, 1.21, 1.24, 1.26, 1.29, 1.31,
       1.33, 1.35, 1.38, 1.4, 1.42, 1.44, 1.46, 1.48, 1.5, 1.5, 1.5, 1.5, 1.5},
      {0.92, 0.95, 0.97, 1, 1.02, 1.05, 1.07, 1.1, 1.12, 1.14, 1.16, 1.19, 1.21,
       1.23, 1.25, 1.27, 1.29, 1.31, 1.33, 1.36, 1.37, 1.38, 1.38, 1.38, 1.38, 1.38},
      {0.87, 0.9, 0.92, 0.95, 0.97, 1, 1.02, 1.04, 1.06, 1.08, 1.1, 1.13, 1.15,
       1.16, 1.18, 1.2, 1.22, 1.24, 1.26, 1.28, 1.3, 1.31, 1.31, 1.31, 1.31, 1.31}}},
    {{{1.48, 1.51, 1.55, 1.58, 1.62, 1.62, 1.68, 1.72, 1.75, 1.78, 1.81, 1.84, 1.87,
       1.9, 1.93, 1.96, 1.98, 2.01, 2.04, 2.07, 2.09, 2.12, 2.14, 2.17, 2.19, 2.22},
      {1.14, 1.17, 1.2, 1.23, 1.25, 1.28, 1.3, 1.33, 1.35, 1.38, 1.4, 1.43, 1.45,
       1.47, 1.49, 1.52, 1.54, 1.56, 1.58, 1.6, 1.62, 1.64, 1.66, 1.68, 1.7, 1.72},
      {1, 1.02, 1.05, 1.07, 1.09, 1.12, 1.14, 1.16, 1.18, 1.2, 1.22, 1.24, 1.26,
       1.28, 1.3, 1.32, 1.34, 1.36, 1.38, 1.4, 1.41, 1.43, 1.45, 1.46, 1.48, 1.5},
      {0.92, 0.94, 0.97, 0.99, 1.01, 1.03, 1.05, 1.07, 1.09, 1.11, 1.13, 1.15, 1.17,
       1.18, 1.2, 1.22, 1.24, 1.25, 1.27, 1.29, 1.3, 1.32, 1.34, 1.35, 1.37, 1.38},
      {0.87, 0.89, 0.92, 0.94, 0.96, 0.98, 1, 1.02, 1.03, 1.05, 1.07, 1.09, 1.1,
       1.12, 1.14, 1.16, 1.17, 1.19, 1.21, 1.22, 1.24, 1.25, 1.27, 1.28, 1.3, 1.31}}},
    {{{1.49, 1.53, 1.57, 1.6, 1.64, 1.67, 1.71, 1.74, 1.77, 1.8, 1.84, 1.87, 1.9,
       1.93, 1.96, 1.99, 2.02, 2.04, 2.07, 2.1, 2.13, 2.15, 2.18, 2.21, 2.22, 2.22},
      {1.15, 1.19, 1.22, 1.24, 1.27, 1.3, 1.32, 1.35, 1.37, 1.4, 1.42, 1.45, 1.47,
       1.49, 1.52, 1.54, 1.56, 1.58, 1.61, 1.63, 1.65, 1.67, 1.69, 1.71, 1.72, 1.72},
      {1.01, 1.03, 1.06, 1.08, 1.11, 1.13, 1.15, 1.18, 1.2, 1.22, 1.24, 1.26, 1.28,
       1.3, 1.32, 1.34, 1.36, 1.38, 1.4, 1.42, 1.44, 1.46, 1.47, 1.49, 1.5, 1.5},
      {0.93, 0.95, 0.98, 1, 1.02, 1.04, 1.06, 1.08, 1.11, 1.13, 1.15, 1.16, 1.18,
       1.2, 1.22, 1.24, 1.26, 1.27, 1.29, 1.31, 1.33, 1.34, 1.36, 1.38, 1.38, 1.38},
      {0.88, 0.9, 0.93, 0.95, 0.97, 0.99, 1.01, 1.03, 1.05, 1.07, 1.09, 1.1, 1.12,
       1.14, 1.16, 1.18, 1.19, 1.21, 1.23, 1.24, 1.26, 1.27, 1.29, 1.31, 1.31, 1.31}}},
}};
constexpr std::array<KhDruckZeile, 3> kKhKs1 = {{
    {4.1, 4.1, 4.1, 4.2, 4.2, 4.2, 4.2, 4.2, 4.3, 4.3, 4.3, 4.3, 4.3,
     4.4, 4.4, 4.4, 4.4, 4.4, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5},
    {4.9, 4.9, 4.9, 4.9, 5, 5, 5, 5, 5, 5.1, 5.1, 5.1, 5.1,
     5.1, 5.2, 5.2, 5.2, 5.2, 5.2, 5.3, 5.3, 5.3, 5.3, 5.3, 5.3, 5.4},
    {9.3, 9.4, 9.4, 9.4, 9.5, 9.5, 9.6, 9.6, 9.6, 9.7, 9.7, 9.8, 9.8,
     9.8, 9.9, 9.9, 10, 10, 10, 10.1, 10.1, 10.2, 10.2, 10.2, 10.3, 10.3},
}};
// Coefficient of the compression steel. It reaches 0 by the end of the row, where the table
// without compression steel takes over; the three compression tables must be changed together to
// keep that joint.
constexpr std::array<KhDruckZeile, 3> kKhKs2 = {{
    {2.1, 2, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4, 1.3, 1.2, 1.1, 1, 0.9,
     0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0, 0, 0, 0, 0},
    {2.5, 2.4, 2.3, 2.2, 2.1, 2, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4, 1.3,
     1.2, 1.1, 1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0},
    {4.7, 4.5, 4.3, 4.1, 3.9, 3.7, 3.5, 3.3, 3.1, 2.9, 2.7, 2.5, 2.3,
     2.1, 1.9, 1.7, 1.5, 1.3, 1.1, 0.9, 0.7, 0.5, 0.3, 0.1, 0, 0},
}};

// Correction factors of the kh design by the class of d_c/d.
constexpr std::array<double, 9> kKhGrenzen = {0.07, 0.08, 0.10, 0.12, 0.14, 0.16, 0.18, 0.20, 0.22};
// Factors on the compression steel: one row per steel code, the column is the class minus one.
constexpr std::array<std::array<double, 9>, 3> kKhRho2 = {{
    {1, 1.01, 1.03, 1.06, 1.08, 1.11, 1.15, 1.25, 1.37},
    {1, 1.01, 1.03, 1.06, 1.08, 1.11, 1.13, 1.16, 1.19},
    {1, 1.01, 1.03, 1.06, 1.08, 1.11, 1.13, 1.16, 1.19},
}};
// Factors on the tension steel, rows picked by kh_rho1_zeile: 1 to 6 for BSt 420, 7 to 11 for BSt
// 500, 12 to 17 for BSt 220. Rows 1, 7 and 12 hold nothing but 1 and belong to the largest ks1 of
// their steel, which keeps the joint with kKhKs free of a step.
constexpr std::array<std::array<double, 9>, 17> kKhRho1 = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1.01, 1.01, 1.01, 1.02, 1.02, 1.03},
    {1, 1, 1.01, 1.01, 1.02, 1.03, 1.03, 1.04, 1.04},
    {1, 1, 1.01, 1.02, 1.03, 1.04, 1.05, 1.05, 1.06},
    {1, 1, 1.01, 1.03, 1.04, 1.05, 1.06, 1.07, 1.09},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1.01, 1.01, 1.01, 1.01, 1.01, 1.02},
    {1, 1, 1.01, 1.01, 1.02, 1.02, 1.03, 1.03, 1.04},
    {1, 1, 1.01, 1.02, 1.03, 1.04, 1.04, 1.05, 1.06},
    {1, 1, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.09},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1.01, 1.01, 1.01, 1.01},
    {1, 1, 1.01, 1.01, 1.01, 1.02, 1.02, 1.03, 1.03},
    {1, 1, 1.01, 1.02, 1.02, 1.03, 1.04, 1.04, 1.05},
    {1, 1, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07},
    {1, 1.01, 1.02, 1.03, 1.04, 1.05, 1.07, 1.08, 1.09},
}};

// kd table with compression reinforcement (column 14 equals column 0 of the
// table without), rows by concrete index 1..9.
using KdDruckZeile = std::array<double, 15>;
constexpr std::array<KdDruckZeile, 9> kKdDruck = {{
    {1.47, 1.53, 1.6, 1.66, 1.72, 1.78, 1.83, 1.89, 1.94, 1.99, 2.04, 2.09, 2.14, 2.18, 2.23},
    {1.27, 1.33, 1.38, 1.44, 1.49, 1.54, 1.59, 1.63, 1.68, 1.72, 1.77, 1.81, 1.85, 1.89, 1.93},
    {1.14, 1.19, 1.24, 1.29, 1.33, 1.38, 1.42, 1.46, 1.5, 1.54, 1.58, 1.62, 1.65, 1.69, 1.73},
    {1.02, 1.06, 1.11, 1.15, 1.19, 1.23, 1.27, 1.31, 1.34, 1.38, 1.41, 1.45, 1.48, 1.51, 1.54},
    {0.93, 0.97, 1.01, 1.05, 1.09, 1.12, 1.16, 1.19, 1.23, 1.26, 1.29, 1.32, 1.35, 1.38, 1.41},
    {0.86, 0.9, 0.94, 0.97, 1.01, 1.04, 1.07, 1.1, 1.14, 1.17, 1.19, 1.22, 1.25, 1.28, 1.3},
    {0.8, 0.84, 0.88, 0.91, 0.95, 0.97, 1, 1.03, 1.07, 1.09, 1.11, 1.14, 1.17, 1.19, 1.22},
    {0.76, 0.79, 0.83, 0.86, 0.89, 0.92, 0.94, 0.97, 1.01, 1.03, 1.05, 1.07, 1.1, 1.13, 1.15},
    {0.72, 0.75, 0.79, 0.81, 0.85, 0.87, 0.89, 0.92, 0.96, 0.98, 1, 1.02, 1.05, 1.07, 1.09},
}};
// One row of ks1 and one of ks2 serve the nine concrete classes, which differ in their k columns
// alone.
constexpr KdDruckZeile kKdKs1 = {2.63, 2.64, 2.66, 2.67, 2.69, 2.7, 2.71, 2.73, 2.74, 2.76, 2.77, 2.79, 2.8, 2.82, 2.83};
constexpr KdDruckZeile kKdKs2 = {1.4, 1.3, 1.2, 1.1, 1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0};
// Ten classes here against nine for kh, so the two class functions are not interchangeable: a
// ratio of 0.23 is class 10 here and beyond the last kh bound.
constexpr std::array<double, 10> kKdGrenzen = {0.07, 0.08, 0.10, 0.12, 0.14, 0.16, 0.18, 0.20, 0.22, 0.24};
constexpr std::array<double, 10> kKdRho2 = {1, 1.01, 1.03, 1.06, 1.08, 1.11, 1.17, 1.3, 1.45, 1.63};
// Rows by ks1 as kd_rho1_zeile picks them, columns by class minus one.
constexpr std::array<std::array<double, 10>, 4> kKdRho1 = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1.01, 1.01, 1.02, 1.02, 1.03, 1.04, 1.04, 1.05},
    {1, 1, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.09},
    {1, 1.01, 1.02, 1.03, 1.04, 1.06, 1.07, 1.08, 1.1, 1.12},
}};

// The kd table without compression reinforcement is the lower part of the
// section design's table (its rows 7 to 25); concrete index i is the
// strength of C12/15 .. C50/60.
constexpr std::array<I8, 9> kKdFck = {12, 16, 20, 25, 30, 35, 40, 45, 50};
constexpr int kKdErsteZeile = 7, kKdSpalten = 19;

// The columns of that table for each concrete index, taken from the
// section design's table once: every strip of a run looks them up.
struct KdTafel {
  // Parallel arrays: one index belongs to one table row, so a single Lage found in kd also reads
  // ks, xi and zeta.
  std::array<double, kKdSpalten> kd{}, ks{}, xi{}, zeta{};
};
// The index is 0-based, one less than Streifen::beton, and is not checked here; kd_tafel refuses
// other classes before it asks.
const KdTafel& kd_tafel_der_klasse(std::size_t beton) {
  // A function-local static is initialised once, on the first call, even with several threads. The
  // reference returned stays valid until the program ends.
  static const std::array<KdTafel, kKdFck.size()> tafeln = [] {
    std::array<KdTafel, kKdFck.size()> t{};
    for (std::size_t b = 0; b < kKdFck.size(); ++b)
      for (int c = 0; c < kKdSpalten; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // The four outputs are doubles in the order xi, zeta, ks, kd, so the compiler would not
        // notice two of them swapped.
        kstb::kd_zeile(kKdFck[b], kKdErsteZeile + c, t[b].xi[i], t[b].zeta[i], t[b].ks[i], t[b].kd[i]);
      }
    return t;
  }();
  return tafeln[beton];
}

// Where k stands in a rising row r(0..L): the column j (1..L) and the share
// t of the way from column j - 1 to j. k at or beyond the last column gives
// j = L, t = 1, the last column's values unchanged.
struct Lage {
  std::size_t j = 0;
  double t = 1.0;
  // v must have as many columns as the row that einordnen searched, since j is used on it
  // unchecked.
  double von(std::span<const double> v) const { return j == 0 ? v[0] : v[j - 1] + (v[j] - v[j - 1]) * t; }
};
// The rows never fall, so the first column not below k is one past the
// columns below it: counted without a branch on the values.
Lage einordnen(std::span<const double> r, double k) {
  // k must not lie below r[0]: j would be 1 and t negative, which extrapolates to the left. Both
  // designs compare k with column 0 before they come here.
  const std::size_t l = r.size() - 1;
  Lage p;
  p.j = l;
  if (!(k < r[l])) return p;
  std::size_t darunter = 0;
  // In the row 1.48, 1.51, 1.55, 1.58, 1.62, 1.62, 1.68 a k of 1.65 has five columns below it,
  // counted from column 1, so j = 6 and t = 0.03 / 0.06 = 0.5. A k of 1.62 has three, so j = 4,
  // the first of the equal pair.
  for (std::size_t j = 1; j < l; ++j) darunter += r[j] < k ? 1 : 0;
  const std::size_t j = darunter + 1;
  p.j = j;
  const double spanne = r[j] - r[j - 1];
  // With k not below r[0] the width can be zero only if k, r[0] and r[1] are equal; the guard then
  // takes column 1 instead of dividing by zero.
  p.t = spanne > 0.0 ? (k - r[j - 1]) / spanne : 1.0;
  return p;
}

template <std::size_t L>
constexpr bool steigt(const std::array<double, L>& r) {
  // Equal neighbours pass, because several rows repeat a value.
  for (std::size_t j = 1; j < L; ++j)
    if (r[j] < r[j - 1]) return false;
  return true;
}
template <class Zeilen>
constexpr bool alle_steigen(const Zeilen& z) {
  for (const auto& r : z)
    if (!steigt(r)) return false;
  return true;
}
// einordnen counts correctly only in rows that never fall, so a table value that breaks the order
// stops the build. The kd table without compression steel is filled at run time and lies outside
// these checks.
static_assert(alle_steigen(kKh[0]) && alle_steigen(kKh[1]) && alle_steigen(kKh[2]));
static_assert(alle_steigen(kKhDruck[0]) && alle_steigen(kKhDruck[1]) && alle_steigen(kKhDruck[2]));
static_assert(alle_steigen(kKdDruck));

// Gives the first bound not exceeded, counted from 1: 0.11 passes 0.07, 0.08 and 0.10 and gets
// class 4. A ratio above the last bound gets 0, which a caller must rule out before it subtracts 1
// for a table index.
int klasse_von(std::span<const double> grenzen, double verhaeltnis) {
  // A ratio on a bound belongs to that bound's class; the small allowance
  // keeps 0.07 from falling into class 2 by the rounding of 3.5 / 50.
  for (std::size_t k = 0; k < grenzen.size(); ++k)
    if (verhaeltnis <= grenzen[k] + 1e-12) return static_cast<int>(k) + 1;
  return 0;
}

// ", Integrationspunkt" or ", Eckpunkt" for the current result point.
std::string punktart(const Streifen& s) {
  return s.punkt <= s.integrationspunkte ? ", Integrationspunkt" : ", Eckpunkt";
}

// A refusal to the run's list while a run gathers them, else its lines in
// the strip's report.
void melden(const Streifen& s, const Verweigerung& v) {
  // Gathering goes before the report, so nothing is written here during such a run even if a
  // report unit is set. With neither, the refusal is dropped and the -9999 in the results is the
  // sign that remains.
  if (s.sammeln) {
    VERSAGEN.verweigert(v);
    return;
  }
  if (s.bericht > 0) verweigerung_schreiben(s.bericht, s.element, punktart(s), v);
}

// The common start of both table designs: tension side, moment about the
// tension layer, effective depth (cm), k and m. False when the moment about
// the tension layer is too small to need reinforcement.
struct Anfang {
  // dt, dc and d are in cm and ms in kNm; m is ms / d, the quantity the steel coefficients
  // multiply to give cm².
  double dt = 0, dc = 0, ms = 0, d = 0, k = 0, m = 0;
};
bool anfangen(const Streifen& s, double m, double n, double da, double db, double zs, bool zs_gegeben,
              Anfang& a) {
  a.dt = 100.0 * (m > 0.0 ? db : da);
  a.dc = 100.0 * (m > 0.0 ? da : db);
  // Without a usable zs, N is taken to act at mid-height: h = 0.2 m and dt = 3 cm give a lever arm
  // of 0.1 - 0.03 = 0.07 m.
  const double zn = zs_gegeben && std::fabs(zs) >= 1e-6 ? zs : s.h / 2.0 - a.dt / 100.0;
  // Tension is positive, so it lowers the moment about the tension layer and compression raises
  // it: M = 20, N = -50 and a lever arm of 0.07 give 20 + 3.5 = 23.5 kNm.
  a.ms = std::fabs(m) - zn * n;
  if (a.ms <= 1e-6) return false;
  a.d = 100.0 * s.h - a.dt;
  // k uses the moment per metre of width, while a.m keeps that of the whole strip, so the steel
  // areas belong to the width b. With h = 0.2, b = 1, dt = 3 and Ms = 20, d is 17, k = 17 /
  // sqrt(20) = 3.80 and m = 20 / 17 = 1.18.
  a.k = a.d / std::sqrt(a.ms / s.b);
  a.m = a.ms / a.d;
  return true;
}

// A refusal of the tables for the strip's moment m and axial force n at the
// start a, said as `melden` says it.
void verweigern(const Streifen& s, const Anfang& a, Verweigerung::Art art, double m, double n) {
  // M keeps its sign. The lengths keep their different units: d, dt and dc in cm, h and b in m.
  Verweigerung v;
  v.art = art;
  v.m = m;
  v.n = n;
  v.k = a.k;
  v.d = a.d;
  v.h = s.h;
  v.b = s.b;
  v.dt = a.dt;
  v.dc = a.dc;
  v.verhaeltnis = a.dc / a.d;
  melden(s, v);
}

// Tension result into the layer in tension: layer a for M < 0, else b.
void ablegen(double m, double as_t, double as_c, double& ra, double& rb) {
  if (m < 0.0) {
    ra = as_t;
    rb = as_c;
  } else {
    rb = as_t;
    ra = as_c;
  }
}

// Row of the correction factor rho1 of the kh design (0-based).
std::size_t kh_rho1_zeile(I8 stahl, double ks1) {
  // ks1 comes interpolated and is rounded to a tenth to find its row: for BSt 500 a 4.5 gives row
  // 7 and 4.1 row 11, for BSt 420 a 5.4 gives row 1 and 4.9 row 6.
  long zeile = 1;
  if (stahl == 1) {
    zeile = std::min(52L - std::lround(10.0 * ks1), 11L);
  } else if (stahl == 2) {
    zeile = std::min(55L - std::lround(10.0 * ks1), 6L);
  } else if (ks1 > 10.2) {
    // BSt 220 goes in steps of 0.2 with strict bounds, so a ks1 of exactly 10.0 belongs to row 14.
    zeile = 12;
  } else if (ks1 > 10.0) {
    zeile = 13;
  } else if (ks1 > 9.8) {
    zeile = 14;
  } else if (ks1 > 9.6) {
    zeile = 15;
  } else if (ks1 > 9.4) {
    zeile = 16;
  } else {
    zeile = 17;
  }
  return static_cast<std::size_t>(std::max(zeile, 1L) - 1);
}

std::size_t kd_rho1_zeile(double ks1) {
  if (ks1 >= 2.83) return 0;
  if (ks1 >= 2.74) return 1;
  if (ks1 >= 2.68) return 2;
  return 3;
}

}  // namespace

int kh_verhaeltnisklasse(double verhaeltnis) { return klasse_von(kKhGrenzen, verhaeltnis); }
int kd_verhaeltnisklasse(double verhaeltnis) { return klasse_von(kKdGrenzen, verhaeltnis); }

int khtab(const Streifen& s, double m, double n, double& ra, double& rb, double da, double db, double zs,
          I8& status) {
  Anfang a;
  // This exit comes before the steel and concrete codes are looked at, so a strip without a design
  // moment gets zeros whatever its codes.
  if (!anfangen(s, m, n, da, db, zs, true, a)) {
    ra = rb = 0.0;
    status = kTafelFertig;
    return 0;
  }
  if (s.stahl < 1 || s.stahl > 3) {
    status = kTafelStahlUnbekannt;
    GKSIERR(kbase::L1(" Wert für Betonstahl unzulässig, BSt = "), s.stahl);
    GKSERR("<FEDLL>, KHTAB");
    return 1;
  }
  if (s.beton < 1 || s.beton > 5) {
    status = kTafelBetonUnbekannt;
    // Turns the code into the strength in the class name: code 2 is B 25.
    GKSIERR(kbase::L1(" Wert für Beton unzulässig, Bn = "), 10 * s.beton + 5);
    GKSERR("<FEDLL>, KHTAB");
    return 1;
  }
  double beta_s = 0.0;
  DIN_BETAS(-s.stahl, beta_s);
  // Steel stress in kN/cm², so that N / sigma_s is in cm² as the tables' part.
  const double sigma_s = beta_s / 1.75 / 10.0;
  const auto st = static_cast<std::size_t>(s.stahl - 1), bt = static_cast<std::size_t>(s.beton - 1);
  status = kTafelFertig;
  const KhZeile& zeile = kKh[st][bt];
  double as_t = 0.0, as_c = 0.0;
  if (a.k >= zeile[0]) {
    const Lage p = einordnen(zeile, a.k);
    // BSt 500, B 25, N = 0, k = 3.80 and m = 1.18: k lies between 3 and 4.2 at t = 0.67, ks is
    // 3.73 and the tension steel about 4.4 cm². Compression makes the first term negative but has
    // already raised m.
    as_t = n / sigma_s + p.von(kKhKs[st]) * a.m;
  } else {
    const KhDruckZeile& druck = kKhDruck[st][bt];
    const int klasse = kh_verhaeltnisklasse(a.dc / a.d);
    // Both tests must precede the look-ups: einordnen needs k at or above column 0, and class 0
    // has no column in the factor tables. If both fail, the small k is the reason given.
    if (a.k < druck[0] || klasse == 0) {
      ra = rb = -9999.0;
      verweigern(s, a, a.k < druck[0] ? Verweigerung::Art::kh : Verweigerung::Art::kh_verhaeltnis, m, n);
      // The return value stays 0, and a refusal for the ratio leaves the status at kTafelFertig,
      // so a caller has to recognise it by the -9999.
      if (a.k < druck[0]) status = kTafelZuKlein;
      return 0;
    }
    const Lage p = einordnen(druck, a.k);
    const double ks1 = p.von(kKhKs1[st]), ks2 = p.von(kKhKs2[st]);
    const auto kl = static_cast<std::size_t>(klasse - 1);
    // BSt 500, B 15, k = 1.9 and a ratio of 0.11: column 11 gives ks1 = 4.3 and ks2 = 1, class 4
    // and row 9 give 1.01, and the compression factor is 1.06. The steel is 4.343 m in tension,
    // plus the share of N, and 1.06 m in compression.
    as_t = n / sigma_s + ks1 * a.m * kKhRho1[kh_rho1_zeile(s.stahl, ks1)][kl];
    as_c = ks2 * a.m * kKhRho2[st][kl];
  }
  ablegen(m, as_t, as_c, ra, rb);
  return 0;
}

int kd_tafel(const Streifen& s, double m, double n, double& ra, double& rb, double da, double db, I8& status,
             double& z, double& x) {
  Anfang a;
  // No lever arm is passed, so N acts at mid-height. The steel code of the strip is not read in
  // this design.
  if (!anfangen(s, m, n, da, db, 0.0, false, a)) {
    ra = rb = 0.0;
    status = kTafelFertig;
    return 0;
  }
  if (s.beton < 1 || s.beton > static_cast<I8>(kKdFck.size())) {
    // Designing with some other class's values would pass off a wrong
    // result as the element's: name the element and refuse.
    status = kTafelBetonUnbekannt;
    // Written directly and not through melden, so the line appears even while a run gathers its
    // refusals.
    if (s.bericht > 0) {
      std::string zeile = kbase::L1("kd-Bemessung nicht möglich, Betonklasse unbekannt, Element") + "  ";
      std::int64_t ende = 0;
      TI_TEXT(zeile, s.element, ende);
      // ende becomes the length of the line; the lower limit keeps a negative value from turning
      // into a huge unsigned size.
      zeile.resize(static_cast<std::size_t>(std::max<std::int64_t>(ende, 0)));
      kbase::unit_fwrite(s.bericht, "(A)", {zeile});
    }
    GKS2IERR(kbase::L1(" Wert für Beton unzulässig, Klasse, Element = "), s.beton, s.element);
    GKSERR("<FEDLL>, KD_TAFEL");
    return 1;
  }
  const KdTafel& t = kd_tafel_der_klasse(static_cast<std::size_t>(s.beton - 1));
  const auto &kd = t.kd, &ks = t.ks, &xi = t.xi, &zeta = t.zeta;
  status = kTafelFertig;
  double as_t = 0.0, as_c = 0.0;
  if (a.k >= kd[0]) {
    const Lage p = einordnen(kd, a.k);
    // The divisor stands where khtab has sigma_s, a stress in kN/cm²: N = 87 kN adds 2 cm².
    as_t = n / 43.5 + p.von(ks) * a.m;
    // zeta and xi are shares of d, so z and x come out in cm.
    z = p.von(zeta) * a.d;
    x = p.von(xi) * a.d;
  } else {
    const KdDruckZeile& druck = kKdDruck[static_cast<std::size_t>(s.beton - 1)];
    const double verh = a.dc / a.d;
    const int klasse = kd_verhaeltnisklasse(verh);
    if (a.k < druck[0] || klasse == 0) {
      ra = rb = -9999.0;
      verweigern(s, a, a.k < druck[0] ? Verweigerung::Art::kd : Verweigerung::Art::kd_verhaeltnis, m, n);
      if (a.k < druck[0]) status = kTafelZuKlein;
      return 0;
    }
    const Lage p = einordnen(druck, a.k);
    const double ks1 = p.von(kKdKs1), ks2 = p.von(kKdKs2);
    const auto kl = static_cast<std::size_t>(klasse - 1);
    // Concrete index 4, k = 1.29 and a ratio of 0.11: halfway between columns 6 and 7, ks1 = 2.72
    // and ks2 = 0.75; class 4 gives the factors 1.02 and 1.06, so 2.774 m in tension, plus the
    // share of N, and 0.795 m in compression.
    as_t = n / 43.5 + ks1 * a.m * kKdRho1[kd_rho1_zeile(ks1)][kl];
    as_c = ks2 * a.m * kKdRho2[kl];
  }
  ablegen(m, as_t, as_c, ra, rb);
  return 0;
}

Streifen streifen_des_elements() {
  const auto& z = BEMESS_ZUSTAND;
  Streifen s;
  s.h = z.h;
  s.b = z.b;
  s.stahl = z.stahl;
  s.beton = z.beton;
  s.element = z.element;
  s.punkt = z.punkt;
  s.integrationspunkte = z.int_punkte;
  s.bericht = kEinheitBericht;
  // Asked anew for each strip, so a design follows whether the run is gathering at that moment.
  s.sammeln = VERSAGEN.sammelt();
  return s;
}

}  // namespace kfebem

int KHTAB(const double& m, const double& n, double& ra, double& rb, const double& da, const double& db,
          const double& zs, std::int64_t& status) {
  return kfebem::khtab(kfebem::streifen_des_elements(), m, n, ra, rb, da, db, zs, status);
}

int KD_TAFEL(const double& m, const double& n, double& ra, double& rb, const double& da, const double& db,
             std::int64_t& status) {
  auto& z = BEMESS_ZUSTAND;
  // z and x are written straight into the design state; after a design with compression steel or a
  // refusal they still hold their earlier values.
  return kfebem::kd_tafel(kfebem::streifen_des_elements(), m, n, ra, rb, da, db, status, z.z, z.x);
}

int BEM_TAFELBEMESSUNG(const double& m, const double& n, double& ra, double& rb, const double& da, const double& db,
                       std::int64_t& status) {
  if (kfebem::FE_BEMESSUNGSNORM() == 1) {
    // Zero is below the 1e-6 limit, so khtab works out the lever arm from h/2.
    const double zs = 0.0;
    return KHTAB(m, n, ra, rb, da, db, zs, status) == 1 ? 1 : 0;
  }
  // The kd status ends in this local and the caller's status word stays as it was. A refused
  // section returns 0 from either design.
  std::int64_t eigen = 0;
  return KD_TAFEL(m, n, ra, rb, da, db, eigen) == 1 ? 1 : 0;
}
