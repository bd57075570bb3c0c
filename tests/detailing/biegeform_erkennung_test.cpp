// Bending-shape recognition: bar polylines of 2 to 8 points classified into
// their shapes with variant, dimension slots and normal position; the same
// bar drawn turned, mirrored, moved or from the other end; bars just outside
// the tolerances; refused input; the shared geometric routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "detailing/biegeform_erkennung.h"

namespace {

using BfPunkte = std::vector<std::pair<double, double>>;

// Everything one call of BIEGEFORM_ERKENNEN hands back. The start values -1 and -7 are no results
// the tests expect, so an output the call left unwritten fails the comparison instead of passing
// by chance.
struct BfAntwort {
  int status = -1;
  std::int64_t form = -7;
  std::int64_t variante = -7;
  // Holds no defined values until bf_erkenne fills it with kUnberuehrt just before the call. Slot
  // Dk of the shape sits at d[k - 1].
  double d[11];
  // The points as they stand after the call. A recognised bar comes back in its normal position,
  // with its points possibly in the opposite order, so they need not match the input.
  BfPunkte p;
};

// Compared with EXPECT_EQ, without a tolerance: the value is only stored and read back, so any
// difference means the call wrote to the slot.
constexpr double kUnberuehrt = -999.0;  // what the caller's slots hold before

// Runs the recognition on copies of the coordinates, because the call rewrites x and y in place
// and the case tables are used again by other tests. m is the number of ends with a hook; with m =
// 1, o names the hooked end, 1 for the first point and 2 for the last. The defaults describe a bar
// without hooks.
BfAntwort bf_erkenne(const BfPunkte& p, std::int64_t m = 0, std::int64_t o = 0) {
  BfAntwort a;
  for (double& v : a.d) v = kUnberuehrt;
  std::vector<double> x, y;
  for (const auto& [px, py] : p) {
    x.push_back(px);
    y.push_back(py);
  }
  const std::int64_t n = static_cast<std::int64_t>(p.size());
  a.status = BIEGEFORM_ERKENNEN(n, x.data(), y.data(), m, o, a.form, a.variante, a.d);
  // Collects the coordinates after the call, so that a.p shows the normal position or, for a bar
  // not recognised, whether the points were left as they were.
  for (std::size_t i = 0; i < p.size(); ++i) a.p.emplace_back(x[i], y[i]);
  return a;
}

// Prints the points for the failure trace, since a wrong normal position is easier to judge from
// the whole polyline than from a single coordinate.
std::string bf_text(const BfPunkte& p) {
  std::string s;
  for (const auto& [x, y] : p) s += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
  return s;
}

// One bar with the result it must give. Slots not named must reach the
// caller as 0; an empty normal position is not checked.
struct BfFall {
  const char* name;
  BfPunkte p;
  // Hook count and hooked end as passed to the call. With m = 2 the cases give o = 2, with m = 0
  // they give 0.
  std::int64_t m, o;
  std::int64_t form, variante;
  // Keyed by the slot's number counted from 1, as in D1 to D11, not by the index into the array.
  std::map<int, double> slots;
  BfPunkte normal;
};

// Checks status, form, variant and slots, but not the points. A failed ASSERT_EQ in here leaves
// only this function, so the calling loop still goes on to its next case. The text in wie is added
// to the case name to tell apart several runs of the same bar.
void bf_pruefe(const BfFall& f, const BfAntwort& a, const std::string& wie) {
  SCOPED_TRACE(std::string(f.name) + wie);
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.form, f.form);
  // Form 17 stands for a bar that was not recognised. The status is still 0 and the variant 0, but
  // the caller's slots must keep their old contents instead of being cleared, so the slot loop
  // below must not run for it.
  if (f.form == 17) {
    EXPECT_EQ(a.variante, 0);
    for (double v : a.d) EXPECT_EQ(v, kUnberuehrt) << "not recognised leaves the slots";
    return;
  }
  EXPECT_EQ(a.variante, f.variante);
  // Goes through all eleven slots and not just the named ones, so a value in the wrong slot fails
  // too. For the right angle with slots 1 and 3, d[0] must be 2, d[2] must be 3 and the other nine
  // must be 0.
  for (int k = 1; k <= 11; ++k) {
    const auto it = f.slots.find(k);
    EXPECT_NEAR(a.d[k - 1], it == f.slots.end() ? 0.0 : it->second, 1e-9) << "D" << k;
  }
}

// The case table shared by the two tests that loop over it; built at the first call and returned
// by reference. The slots can be checked by hand: in "obtuse, hook on the long leg" the long leg
// runs from (3, 0) to (11, 6), length 10, which is D1. The other leg of length 3, split along and
// across it, gives 3 x 0.8 = 2.4 for D3 and 3 x 0.6 = 1.8 for D5, and D11 is 10 + 2.4 = 12.4.
const std::vector<BfFall>& bf_faelle() {
  static const std::vector<BfFall> f = {
      // Two points.
      {"straight", {{1, 2}, {4, 6}}, 0, 0, 1, 0, {{1, 5}}, {{1, 2}, {6, 2}}},
      {"straight, hooks ignored", {{0, 0}, {0, -3}}, 2, 2, 1, 0, {{1, 3}}, {{0, 0}, {3, 0}}},
      // Three points.
      {"right angle", {{0, 0}, {0, 2}, {3, 2}}, 0, 0, 2, 0, {{1, 2}, {3, 3}}, {{0, 2}, {0, 0}, {3, 0}}},
      {"right angle from the long end", {{3, 2}, {0, 2}, {0, 0}}, 0, 0, 2, 0, {{1, 2}, {3, 3}},
       {{0, 2}, {0, 0}, {3, 0}}},
      {"right angle, equal legs", {{0, 2}, {0, 0}, {2, 0}}, 0, 0, 2, 0, {{1, 2}, {3, 2}}, {}},
      {"obtuse", {{0, 0}, {5, 0}, {8, -4}}, 0, 0, 9, 0, {{1, 5}, {3, 3}, {5, 4}, {11, 8}},
       {{0, 0}, {5, 0}, {8, -4}}},
      {"obtuse, long leg second", {{8, 4}, {5, 0}, {-5, 0}}, 0, 0, 9, 0, {{1, 10}, {3, 3}, {5, 4}, {11, 13}},
       {{0, 0}, {10, 0}, {13, -4}}},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, 0, 17, 0, {}, {}},
      {"acute", {{0, 0}, {5, 0}, {1, 2}}, 0, 0, 17, 0, {}, {}},
      {"straight with a hook at the start", {{10, 1}, {10, 0}, {0, 0}}, 1, 1, 1, 2, {{1, 10}},
       {{0, 0}, {10, 0}, {10, 1}}},
      {"hook not at a right angle", {{0, 0}, {10, 0}, {11, 1}}, 1, 2, 17, 0, {}, {}},
      // Four points.
      {"U", {{0, 5}, {0, 0}, {4, 0}, {4, 3}}, 0, 0, 3, 0, {{1, 5}, {3, 4}, {5, 3}},
       {{0, 5}, {0, 0}, {4, 0}, {4, 3}}},
      {"U, short leg first", {{4, 3}, {4, 0}, {0, 0}, {0, 5}}, 0, 0, 3, 0, {{1, 5}, {3, 4}, {5, 3}},
       {{0, 5}, {0, 0}, {4, 0}, {4, 3}}},
      {"crank", {{0, 0}, {5, 0}, {7, 2}, {12, 2}}, 0, 0, 10, 0, {{1, 5}, {4, 2}, {5, 2}, {7, 5}, {11, 12}},
       {{-12, 2}, {-7, 2}, {-5, 0}, {0, 0}}},
      {"crank, perpendicular middle", {{0, 0}, {3, 0}, {3, 2}, {8, 2}}, 0, 0, 10, 0,
       {{1, 3}, {4, 0}, {5, 2}, {7, 5}, {11, 8}}, {}},
      {"crank running backwards", {{0, 0}, {5, 0}, {3, 2}, {10, 2}}, 0, 0, 17, 0, {}, {}},
      {"outer legs not parallel", {{0, 0}, {5, 0}, {5, 2}, {1, 3}}, 0, 0, 17, 0, {}, {}},
      {"right angle, hook on the long leg", {{0, 5}, {0, 0}, {8, 0}, {8, 1}}, 1, 2, 2, 2, {{1, 5}, {3, 8}},
       {{0, 5}, {0, 0}, {8, 0}, {8, 1}}},
      {"right angle, hook on the short leg", {{0, 8}, {0, 0}, {5, 0}, {5, 1}}, 1, 2, 2, 1, {{1, 5}, {3, 8}},
       {{1, 5}, {0, 5}, {0, 0}, {8, 0}}},
      {"obtuse, equal legs, one hook", {{0, 0}, {5, 0}, {9, 3}, {8.4, 3.8}}, 1, 2, 9, 2,
       {{1, 5}, {3, 4}, {5, 3}, {11, 9}}, {{0, 0}, {5, 0}, {9, -3}, {8.4, -3.8}}},
      {"obtuse, hook on the long leg", {{0, 0}, {3, 0}, {11, 6}, {10.4, 6.8}}, 1, 2, 9, 1,
       {{1, 10}, {3, 2.4}, {5, 1.8}, {11, 12.4}}, {}},
      {"obtuse, hook turned outward", {{0, 0}, {5, 0}, {9, 3}, {9.6, 2.2}}, 1, 2, 17, 0, {}, {}},
      {"straight, two hooks", {{0, 1}, {0, 0}, {10, 0}, {10, 1}}, 2, 2, 1, 3, {{1, 10}},
       {{0, 1}, {0, 0}, {10, 0}, {10, 1}}},
      {"straight, hooks on both sides", {{0, 1}, {0, 0}, {10, 0}, {10, -1}}, 2, 2, 17, 0, {}, {}},
      // Five points.
      {"stirrup with a gap", {{3, 5}, {0, 5}, {0, 0}, {8, 0}, {8, 4}}, 0, 0, 4, 0,
       {{1, 3}, {3, 5}, {5, 8}, {7, 4}}, {{3, 5}, {0, 5}, {0, 0}, {8, 0}, {8, 4}}},
      {"stirrup with a gap, other end", {{8, 4}, {8, 0}, {0, 0}, {0, 5}, {3, 5}}, 0, 0, 4, 0,
       {{1, 3}, {3, 5}, {5, 8}, {7, 4}}, {{4, 8}, {0, 8}, {0, 0}, {5, 0}, {5, 3}}},
      {"hat, perpendicular sides", {{0, 0}, {4, 0}, {4, 2}, {10, 2}, {10, 0}}, 0, 0, 11, 0,
       {{1, 4}, {4, 0}, {5, 2}, {7, 6}, {11, 10}}, {{0, 0}, {4, 0}, {4, -2}, {10, -2}, {10, 0}}},
      {"hat, perpendicular sides, base leg last", {{0, 0}, {0, 2}, {6, 2}, {6, 0}, {10, 0}}, 0, 0, 11, 0,
       {{1, 4}, {4, 0}, {5, 2}, {7, 6}, {11, 10}}, {}},
      {"hat, spreading sides", {{0, 0}, {2, 3}, {6, 3}, {8, 0}, {12, 0}}, 0, 0, 11, 0,
       {{1, 4}, {4, 2}, {5, 3}, {7, 4}, {11, 12}}, {{0, 0}, {4, 0}, {6, -3}, {10, -3}, {12, 0}}},
      {"hat, sides leaning inward", {{0, 0}, {-1, 3}, {7, 3}, {6, 0}, {10, 0}}, 0, 0, 17, 0, {}, {}},
      {"hat, unequal slanted sides", {{0, 0}, {2, 3}, {6, 3}, {8.1, 0}, {12, 0}}, 0, 0, 17, 0, {}, {}},
      {"end legs apart, no end on the other's line", {{0, 0}, {4, 0}, {4, 2}, {10, 2}, {10, 5}}, 0, 0, 17, 0,
       {}, {}},
      {"U, hook on the long leg", {{0, 6}, {0, 0}, {4, 0}, {4, 3}, {3, 3}}, 1, 2, 3, 2, {{1, 6}, {3, 4}, {5, 3}},
       {{0, 6}, {0, 0}, {4, 0}, {4, 3}, {3, 3}}},
      {"U, hook on the short leg", {{0, 3}, {0, 0}, {4, 0}, {4, 6}, {3, 6}}, 1, 2, 3, 1, {{1, 6}, {3, 4}, {5, 3}},
       {{0, 1}, {0, 0}, {6, 0}, {6, 4}, {3, 4}}},
      {"U, hook and first leg on different sides", {{0, 6}, {0, 0}, {4, 0}, {4, 3}, {5, 3}}, 1, 2, 17, 0, {},
       {}},
      {"U, hook not at a right angle", {{0, 6}, {0, 0}, {4, 0}, {4, 3}, {3, 3.5}}, 1, 2, 17, 0, {}, {}},
      {"crank, one hook", {{0, 0}, {5, 0}, {7, 2}, {12, 2}, {12, 1}}, 1, 2, 10, 1,
       {{1, 5}, {4, 2}, {5, 2}, {7, 5}, {11, 12}}, {{-12, -2}, {-7, -2}, {-5, 0}, {0, 0}, {0, -1}}},
      {"crank, hook turned away", {{0, 0}, {5, 0}, {7, 2}, {12, 2}, {12, 3}}, 1, 2, 17, 0, {}, {}},
      {"right angle, two hooks", {{0, 1}, {0, 0}, {10, 0}, {10, 6}, {9, 6}}, 2, 2, 2, 3, {{1, 6}, {3, 10}},
       {{1, 6}, {0, 6}, {0, 0}, {10, 0}, {10, 1}}},
      {"right angle, second hook outward", {{0, 1}, {0, 0}, {10, 0}, {10, 6}, {11, 6}}, 2, 2, 17, 0, {}, {}},
      {"right angle, hooks on different sides", {{0, -1}, {0, 0}, {10, 0}, {10, 6}, {9, 6}}, 2, 2, 17, 0, {},
       {}},
      {"obtuse, two hooks", {{0, 1}, {0, 0}, {5, 0}, {9, 3}, {8.4, 3.8}}, 2, 2, 9, 3,
       {{1, 5}, {3, 4}, {5, 3}, {11, 9}}, {{0, -1}, {0, 0}, {5, 0}, {9, -3}, {8.4, -3.8}}},
      // Six points.
      {"closed stirrup", {{3, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {1, 0}}, 0, 0, 8, 0,
       {{1, 3}, {3, 2}, {5, 4}, {7, 3}, {9, 15}}, {{3, 0}, {0, 0}, {0, -2}, {4, -2}, {4, 0}, {1, 0}}},
      {"stirrup with a gap, two end legs", {{1, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {3, 0}}, 0, 0, 4, 0,
       {{1, 1}, {3, 2}, {5, 4}, {7, 2}, {10, 1}}, {}},
      {"stirrup, end legs on two lines", {{1, 0.5}, {0, 0.5}, {0, 2}, {4, 2}, {4, 0}, {3, 0}}, 0, 0, 4, 0,
       {{1, 1}, {3, 2}, {5, 4}, {7, 1.5}, {10, 1}}, {}},
      {"hat, two outer legs", {{0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {7, 0}}, 0, 0, 11, 0,
       {{1, 2}, {4, 0}, {5, 1}, {7, 3}, {10, 2}}, {{2, 0}, {0, 0}, {0, -1}, {-3, -1}, {-3, 0}, {-5, 0}}},
      {"trough", {{0, 0}, {0.1, 0}, {0.1, 1}, {5.1, 1}, {5.1, 0}, {5.2, 0}}, 0, 0, 7, 0,
       {{2, 0}, {3, 1}, {5, 5}, {8, 0}}, {}},
      {"trough, spreading sides", {{-0.2, 2}, {0, 2}, {1, 0}, {4, 0}, {6, 2}, {6.4, 2}}, 0, 0, 7, 0,
       {{2, 1}, {3, 2}, {5, 3}, {8, 2}}, {}},
      {"trough flanges too long: hat", {{0, 0}, {0.3, 0}, {0.3, 1}, {5.3, 1}, {5.3, 0}, {5.6, 0}}, 0, 0, 11, 0,
       {{1, 0.3}, {4, 0}, {5, 1}, {7, 5}, {10, 0.3}}, {}},
      {"trapezoid leaning inward", {{0, 0}, {1, 0}, {0.5, 1}, {2.5, 1}, {2, 0}, {3, 0}}, 0, 0, 17, 0, {}, {}},
      {"U, two hooks", {{0.1, 0.3}, {0, 0.3}, {0, 0}, {2, 0}, {2, 0.3}, {1.9, 0.3}}, 2, 2, 3, 3,
       {{1, 0.3}, {3, 2}, {5, 0.3}}, {}},
      {"U, a hook turned outward", {{-0.1, 0.3}, {0, 0.3}, {0, 0}, {2, 0}, {2, 0.3}, {1.9, 0.3}}, 2, 2, 17, 0,
       {}, {}},
      {"crank, two hooks", {{0, 0.1}, {0, 0}, {2, 0}, {2, 1}, {4, 1}, {4, 0.9}}, 2, 2, 10, 3,
       {{1, 2}, {4, 0}, {5, 1}, {7, 2}, {11, 4}}, {}},
      {"stirrup, hook at the back", {{0, 1}, {0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 0.9}}, 1, 2, 4, 1,
       {{1, 2}, {3, 1}, {5, 3}, {7, 1}}, {{0.1, 2}, {0, 2}, {0, 0}, {1, 0}, {1, 3}, {0, 3}}},
      {"stirrup, hook on leg 5", {{0, 1}, {0, 0}, {3, 0}, {3, 4}, {1, 4}, {1, 3.9}}, 1, 2, 4, 2,
       {{1, 1}, {3, 3}, {5, 4}, {7, 2}}, {}},
      {"hat, hook on the outer leg", {{0, 1}, {0, 0}, {3, 0}, {3, 1}, {5, 1}, {5, 0.9}}, 1, 2, 11, 1,
       {{1, 2}, {4, 0}, {5, 1}, {7, 3}, {11, 5}}, {{5, 0}, {5, -1}, {2, -1}, {2, 0}, {0, 0}, {0, -0.1}}},
      {"hat, hook as outer leg", {{-2, 0}, {0, 0}, {0, 1}, {3, 1}, {3, 0}, {5, 0}}, 1, 2, 11, 2,
       {{1, 2}, {4, 0}, {5, 1}, {7, 3}, {11, 5}}, {{-5, 0}, {-3, 0}, {-3, 1}, {0, 1}, {0, 0}, {2, 0}}},
      // Seven points.
      {"closed stirrup, overlapping ends", {{0, 1}, {0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}, {1, 0}}, 0, 0, 6, 0,
       {{1, 2}, {3, 3}, {5, 10}, {7, 1}}, {{2, 2}, {2, 3}, {0, 3}, {0, 0}, {2, 0}, {2, 3}, {1, 3}}},
      {"closed stirrup, diagonal ends", {{0.5, 0.5}, {0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}, {0.7, 0.7}}, 0, 0,
       5, 0, {{1, 2}, {3, 3}}, {{1.3, 2.3}, {2, 3}, {0, 3}, {0, 0}, {2, 0}, {2, 3}, {1.5, 2.5}}},
      {"hat, one hook", {{0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {7, 0}, {7, 0.1}}, 1, 2, 11, 1,
       {{1, 2}, {4, 0}, {5, 1}, {7, 3}, {10, 2}, {11, 7}},
       {{7, 0}, {5, 0}, {5, -1}, {2, -1}, {2, 0}, {0, 0}, {0, -0.1}}},
      {"hat, hook away from the top", {{0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {7, 0}, {7, -0.1}}, 1, 2, 17, 0,
       {}, {}},
      {"stirrup with a gap, one hook", {{1, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {3, 0}, {3, 0.1}}, 1, 2, 4, 1,
       {{1, 1}, {3, 2}, {5, 4}, {7, 2}, {10, 1}}, {}},
      {"hat, two hooks, one outer leg", {{0, 0.1}, {0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {5.1, 0}}, 2, 2, 11, 3,
       {{1, 2}, {4, 0}, {5, 1}, {7, 3}, {11, 5}}, {}},
      {"hat, two hooks, spreading sides",
       {{-0.0707, 0.0707}, {0, 0}, {1, 1}, {3, 1}, {4, 0}, {6, 0}, {6, 0.1}}, 2, 2, 11, 3,
       {{1, 2}, {4, 1}, {5, 1}, {7, 2}, {11, 6}},
       {{-4.0707, 0.0707}, {-4, 0}, {-3, 1}, {-1, 1}, {0, 0}, {2, 0}, {2, 0.1}}},
      // Eight points.
      {"hat, two hooks, two outer legs", {{0, 0.1}, {0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {7, 0}, {7, 0.1}}, 2,
       2, 11, 3, {{1, 2}, {4, 0}, {5, 1}, {7, 3}, {10, 2}, {11, 7}},
       {{0, -0.1}, {0, 0}, {2, 0}, {2, -1}, {5, -1}, {5, 0}, {7, 0}, {7, -0.1}}},
      {"stirrup with a gap, two hooks", {{1, 0.1}, {1, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {2.5, 0}, {2.5, 0.1}},
       2, 2, 4, 3, {{1, 1.5}, {3, 2}, {5, 4}, {7, 2}, {10, 1}}, {}},
      {"stirrup, two hooks, end legs overlapping",
       {{2.5, 0.1}, {2.5, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {1.5, 0}, {1.5, 0.1}}, 2, 2, 17, 0, {}, {}},
      {"eight points, one hook", {{0, 0.1}, {0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {7, 0}, {7, 0.1}}, 1, 2, 17, 0,
       {}, {}},
      {"eight points, no hook", {{1, 0.1}, {1, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {2.5, 0}, {2.5, 0.1}}, 0, 0, 17,
       0, {}, {}},
      // Nine points: not recognised, the polyline comes back as it was.
      {"nine points", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 0}}, 0, 0, 17, 0, {},
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 0}}},
  };
  return f;
}

// Runs the table as drawn and, where a normal position is given, compares the returned points in
// order. The order matters: the U entered from its short leg must come back starting with the long
// one.
TEST(BiegeformErkennung, EveryShapeWithItsVariantSlotsAndNormalPosition) {
  for (const BfFall& f : bf_faelle()) {
    const BfAntwort a = bf_erkenne(f.p, f.m, f.o);
    bf_pruefe(f, a, "");
    // An empty list would otherwise fail the size comparison below. The nine-point bar does have a
    // list, equal to its input, which checks that it is left alone.
    if (f.normal.empty()) continue;
    SCOPED_TRACE(std::string(f.name) + ": normal position " + bf_text(a.p));
    // Guards the indexing in the loop below. Standing in the test body itself, a failure here ends
    // the whole test, unlike the assertion inside bf_pruefe.
    ASSERT_EQ(a.p.size(), f.normal.size());
    for (std::size_t i = 0; i < f.normal.size(); ++i) {
      EXPECT_NEAR(a.p[i].first, f.normal[i].first, 1e-9) << "x of point " << i + 1;
      EXPECT_NEAR(a.p[i].second, f.normal[i].second, 1e-9) << "y of point " << i + 1;
    }
  }
}

// The same bar turned, mirrored, moved or listed from the other end gives
// the same shape, variant and slots.
TEST(BiegeformErkennung, TurnedMirroredMovedOrReversedBarsGiveTheSameShape) {
  // One way of redrawing a bar. The steps are applied in a fixed order: mirror, turn about the
  // origin, move, and last the reversal of the point order.
  struct Lage {
    const char* name;
    double winkel;  // radians
    // Mirrors at the y axis by changing the sign of x, before the turn.
    bool spiegeln;
    double dx, dy;
    bool umkehren;
  };
  const Lage lagen[] = {
      {"turned 0.3", 0.3, false, 0, 0, false},     {"turned 90 degrees", std::numbers::pi / 2, false, 0, 0, false},
      {"turned 180 degrees", std::numbers::pi, false, 0, 0, false}, {"turned 4.1", 4.1, false, 0, 0, false},
      {"mirrored", 0, true, 0, 0, false},           {"mirrored and turned", 2.2, true, 0, 0, false},
      {"moved", 0, false, 123.25, -56.5, false},   {"reversed", 0, false, 0, 0, true},
      {"reversed, turned, moved", 5.0, false, -7.5, 3.25, true},
  };
  for (const BfFall& f : bf_faelle()) {
    if (f.p.size() > 8) continue;
    // Which of two equal legs carries the hook is left to rounding.
    if (std::string(f.name) == "obtuse, equal legs, one hook") continue;
    for (const Lage& l : lagen) {
      BfPunkte p;
      const double c = std::cos(l.winkel), s = std::sin(l.winkel);
      // The pair is taken by value, so changing the sign of x below does not alter the shared case
      // table.
      for (auto [x, y] : f.p) {
        if (l.spiegeln) x = -x;
        // Plain rotation followed by the shift. At 90 degrees c is 0 and s is 1 up to rounding, so
        // the point (3, 2) goes to (-2, 3).
        p.emplace_back(c * x - s * y + l.dx, s * x + c * y + l.dy);
      }
      // Starts from the case's own hooked end and changes only if the point order is reversed.
      std::int64_t o = f.o;
      if (l.umkehren) {
        std::reverse(p.begin(), p.end());
        // Reversing the points swaps first and last end, so a single hook changes its number: 3 -
        // 1 = 2 and 3 - 2 = 1. With no hook or with two there is no single end to rename, and o
        // stays as it is.
        if (f.m == 1) o = 3 - f.o;
      }
      // Only form, variant and slots are compared here; the normal position of the redrawn bar is
      // not looked at.
      bf_pruefe(f, bf_erkenne(p, f.m, o), std::string(": ") + l.name);
    }
  }
}

// Just inside and just outside the tolerances: a length or coordinate bound
// of 1e-5, squared lengths and cross products bounded by 1e-5 too, and the
// trough's flange ratio of 0.2.
TEST(BiegeformErkennung, BarsJustOutsideTheTolerancesFallToAnotherShape) {
  // The deviations follow from the coordinates. For the U, the legs (0, -5) and (0.000001, 3) have
  // the cross product 5 x 0.000001 = 0.5e-5, inside the bound, while 0.000004 gives 2e-5, outside.
  // For the hooks, moving the end by 0.0000004 beside a leg of 10 changes the squared distance by
  // 2 x 10 x 0.0000004 = 0.8e-5. A trough flange of 1 beside a side of 5 is just 0.2.
  const struct {
    const char* name;
    BfPunkte p;
    std::int64_t m;
    std::int64_t form;
  } faelle[] = {
      {"right angle, end off by 0.5e-5 along the first leg", {{0, 0}, {0, 2}, {3, 2.000005}}, 0, 2},
      {"right angle, end off by 5e-5: an obtuse bend", {{0, 0}, {0, 2}, {3, 2.00005}}, 0, 9},
      {"U, last leg off parallel by a cross product of 0.5e-5", {{0, 5}, {0, 0}, {4, 0}, {4.000001, 3}}, 0, 3},
      {"U, last leg off parallel by a cross product of 2e-5", {{0, 5}, {0, 0}, {4, 0}, {4.000004, 3}}, 0, 17},
      {"hooks, squared lengths off by 0.8e-5", {{0.0000004, 1}, {0, 0}, {10, 0}, {10, 6}, {9, 6}}, 2, 2},
      {"hooks, squared lengths off by 2e-5", {{0.000001, 1}, {0, 0}, {10, 0}, {10, 6}, {9, 6}}, 2, 17},
      {"hat, slanted sides differing by 0.55e-5", {{0, 0}, {2, 3}, {6, 3}, {8.00001, 0}, {12, 0}}, 0, 11},
      {"hat, slanted sides differing by 2.2e-5", {{0, 0}, {2, 3}, {6, 3}, {8.00004, 0}, {12, 0}}, 0, 17},
      {"trough, flanges of exactly 0.2 of the sides", {{0, 0}, {1, 0}, {1, 5}, {11, 5}, {11, 0}, {12, 0}}, 0, 7},
      {"trough, a flange a little over 0.2: hat", {{-0.00001, 0}, {1, 0}, {1, 5}, {11, 5}, {11, 0}, {12, 0}}, 0,
       11},
      {"stirrup, end legs that exactly meet: open", {{2, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {2, 0}}, 0, 4},
      {"stirrup, two hooks, end legs that exactly meet",
       {{2, 0.1}, {2, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {2, 0}, {2, 0.1}}, 2, 17},
      {"stirrup, end legs overlapping by 1e-6: closed", {{2.000001, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {2, 0}}, 0,
       8},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // The hook count is also passed as the hooked end. That fits these rows because they use only
    // 0 and 2; a row with one hook would need its end stated separately.
    const BfAntwort a = bf_erkenne(f.p, f.m, f.m);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.form, f.form);
  }
}

// A refusal is status 1, which differs from a bar that is valid but not recognised: that one gives
// status 0 and form 17. On refusal form, variant, slots and both coordinate arrays must keep their
// contents.
TEST(BiegeformErkennung, RefusedInputLeavesEverythingOfTheCallersAlone) {
  const struct {
    const char* name;
    BfPunkte p;
    // The count is given separately from the points so that rows can pass 0 or -3 while the arrays
    // still hold a point. This is why the test calls BIEGEFORM_ERKENNEN directly; bf_erkenne
    // derives the count from the list.
    std::int64_t n, m, o;
  } faelle[] = {
      {"no point", {{1, 1}}, 0, 0, 0},
      {"negative count", {{1, 1}}, -3, 0, 0},
      {"one point", {{1, 1}}, 1, 0, 0},
      {"two equal points", {{1, 1}, {1, 1}}, 2, 0, 0},
      {"two points 0.9e-5 apart", {{1, 1}, {1.000009, 1}}, 2, 0, 0},
      {"m = 3", {{0, 0}, {0, 2}, {3, 2}}, 3, 3, 3},
      {"m = -1", {{0, 0}, {0, 2}, {3, 2}}, 3, -1, -1},
      {"m = 1 with o = 0", {{0, 0}, {0, 2}, {3, 2}}, 3, 1, 0},
      {"m = 1 with o = 3", {{0, 0}, {0, 2}, {3, 2}}, 3, 1, 3},
      {"m = 2 with three points", {{0, 1}, {0, 0}, {3, 0}}, 3, 2, 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<double> x, y;
    for (const auto& [px, py] : f.p) {
      x.push_back(px);
      y.push_back(py);
    }
    // Copies for an exact comparison after the call; a tolerance would hide a polyline that was
    // turned and turned back.
    const std::vector<double> x0 = x, y0 = y;
    std::int64_t form = -7, variante = -7;
    double d[11];
    for (double& v : d) v = kUnberuehrt;
    EXPECT_EQ(BIEGEFORM_ERKENNEN(f.n, x.data(), y.data(), f.m, f.o, form, variante, d), 1);
    EXPECT_EQ(form, -7);
    EXPECT_EQ(variante, -7);
    for (double v : d) EXPECT_EQ(v, kUnberuehrt);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
  }
  // m = 0 goes on whatever o says; two points just over 1e-5 apart are a
  // straight bar.
  EXPECT_EQ(bf_erkenne({{0, 0}, {0, 2}, {3, 2}}, 0, 7).form, 2);
  // The counterpart of the refused pair 0.9e-5 apart: at 1.1e-5 the two points count as distinct,
  // and D1 is their distance.
  const BfAntwort a = bf_erkenne({{1, 1}, {1.000011, 1}});
  EXPECT_EQ(a.form, 1);
  EXPECT_NEAR(a.d[0], 1.1e-5, 1e-12);
}

// Past the working polyline's 20 points: not recognised, the caller's
// arrays unchanged, nothing read or written beyond them.
TEST(BiegeformErkennung, LongBarsAreNotRecognisedAndComeBackUnchanged) {
  // A zigzag of 25 points, y alternating between 0 and 1. The vectors handed over hold just these
  // 25 values.
  BfPunkte p;
  for (int i = 0; i < 25; ++i) p.emplace_back(i, i % 2);
  const BfAntwort a = bf_erkenne(p);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.form, 17);
  // Compared exactly, since the points must be the same values and not merely close to them.
  EXPECT_EQ(a.p, p);
}

// The working block keeps the slots a case does not name (an earlier bar's
// values); the caller gets 0 there.
TEST(BiegeformErkennung, SlotsTheCaseDoesNotNameReachTheCallerAsZero) {
  // Fills the shared block BF_ERKENNUNG for the checks below, so this call must come directly
  // before the closed stirrup. The block counts from 0: D4 is D[3] and D11 is D[10].
  ASSERT_EQ(bf_erkenne({{0, 0}, {2, 3}, {6, 3}, {8, 0}, {12, 0}}).form, 11);  // D4 2, D11 12
  // A closed stirrup, whose case names neither D4 nor D11. The block must therefore still show the
  // hat's 2 and 12, while the caller's array gets 0 in both places.
  const BfAntwort a = bf_erkenne({{3, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {1, 0}});
  ASSERT_EQ(a.form, 8);
  EXPECT_EQ(BF_ERKENNUNG.D[3], 2.0);
  EXPECT_EQ(BF_ERKENNUNG.D[10], 12.0);
  EXPECT_EQ(a.d[3], 0.0);
  EXPECT_EQ(a.d[10], 0.0);
  EXPECT_EQ(a.d[8], 15.0);
  // A case that failed after writing slots leaves them in the block too; the
  // hat that wins after the stirrup test failed reports only its own.
  const BfAntwort h = bf_erkenne({{0, 0}, {4, 0}, {4, 2}, {10, 2}, {10, 0}});
  ASSERT_EQ(h.form, 11);
  EXPECT_EQ(h.d[2], 0.0);
  // The number of the case that matched. It is checked besides the form because different cases
  // lead to form 11: 13 for this hat without hooks, 25 for the hooked one below.
  EXPECT_EQ(BF_ERKENNUNG.fall, 13);
  // Nor does a slot left in the block change the outcome of a case.
  for (double alt : {0.0, 7.0}) {
    // Plants a value for D3 in the block before the run. The bar must give the same form and case
    // with 0 as with 7, and the planted value must still be there afterwards.
    BF_ERKENNUNG.D[2] = alt;
    const BfAntwort k = bf_erkenne({{0, 1}, {0, 0}, {3, 0}, {3, 1}, {5, 1}, {5, 0.9}}, 1, 2);
    EXPECT_EQ(k.form, 11);
    EXPECT_EQ(BF_ERKENNUNG.fall, 25);
    EXPECT_EQ(BF_ERKENNUNG.D[2], alt);
  }
}

// BIEGEFORM_DREHEN turns the whole polyline in place so that the given leg, counted from 1, lies
// parallel to the x axis; the last argument is the number of points. The turn is about the origin
// and not about the leg's first point.
TEST(BiegeformErkennung, TurnLegAlongX) {
  // A leg with no x extent takes the quarter turn.
  double x[] = {0, 0, 2}, y[] = {0, 1, 1};
  // The quarter turn takes (x, y) to (-y, x): the point (0, 1) goes to (-1, 0) and (2, 1) goes to
  // (-1, 2).
  BIEGEFORM_DREHEN(x, y, 1, 3);
  EXPECT_NEAR(x[1], -1, 1e-15);
  EXPECT_NEAR(y[1], 0, 1e-15);
  EXPECT_NEAR(x[2], -1, 1e-15);
  EXPECT_NEAR(y[2], 2, 1e-15);
  // A zero-length leg as well: every point turns by 90 degrees.
  double xz[] = {1, 1, 3}, yz[] = {1, 1, 1};
  // Points 1 and 2 coincide, so the leg has no direction. The quarter turn takes (3, 1) to (-1,
  // 3), which also shows that the centre is the origin: about (1, 1) it would be (1, 3).
  BIEGEFORM_DREHEN(xz, yz, 1, 3);
  EXPECT_NEAR(xz[2], -1, 1e-15);
  EXPECT_NEAR(yz[2], 3, 1e-15);
  // Any slanted leg ends parallel to x (either way), lengths kept.
  for (double w : {0.1, 1.0, 2.0, 3.0, -2.5}) {
    SCOPED_TRACE(w);
    // Leg 1 starts at (1, -1) with length 2 at angle w, and the third point is (4, 5). The second
    // leg is therefore (3 - 2 cos w, 6 - 2 sin w), whose length the last check of this loop
    // expects.
    double xs[] = {1, 1 + 2 * std::cos(w), 4}, ys[] = {-1, -1 + 2 * std::sin(w), 5};
    BIEGEFORM_DREHEN(xs, ys, 1, 3);
    EXPECT_NEAR(ys[1], ys[0], 1e-14);
    // The absolute value allows the leg to point either way along x.
    EXPECT_NEAR(std::fabs(xs[1] - xs[0]), 2, 1e-14);
    EXPECT_NEAR(std::hypot(xs[2] - xs[1], ys[2] - ys[1]), std::hypot(3 - 2 * std::cos(w), 6 - 2 * std::sin(w)),
                1e-13);
  }
  // A leg the polyline does not have turns nothing.
  double xk[] = {0, 1}, yk[] = {0, 1};
  // Two points make one leg, so leg 2 is past the end and leg 0 before the start; both calls must
  // leave the points exactly as they are.
  BIEGEFORM_DREHEN(xk, yk, 2, 2);
  BIEGEFORM_DREHEN(xk, yk, 0, 2);
  EXPECT_EQ(xk[1], 1);
  EXPECT_EQ(yk[1], 1);
}

// The bounds do not scale with the legs. Two legs of 1000 at only 1e-9 rad have a cross product of
// about 1e-3, over the bound of 1e-5, and count as not parallel. Two legs of 0.001 at half a
// degree stay near 1e-8 and count as parallel.
TEST(BiegeformErkennung, ParallelAndRightAngleTestsUseAbsoluteBounds) {
  const struct {
    const char* name;
    double x[4], y[4];  // leg 1: points 1-2, leg 3: points 3-4
    // 0 means parallel and 1 not parallel, the reverse of a usual truth value. Opposite directions
    // and legs on one line count as parallel as well.
    std::int64_t antwort;
  } parallel[] = {
      {"legs of 1000 at 1e-9 rad", {0, 1000, 0, 1000 * std::cos(1e-9)}, {0, 0, 5, 5 + 1000 * std::sin(1e-9)}, 1},
      {"legs of 0.001 at 0.5 degree",
       {0, 0.001, 0, 0.001 * std::cos(0.5 * std::numbers::pi / 180)},
       {0, 0, 1, 1 + 0.001 * std::sin(0.5 * std::numbers::pi / 180)},
       0},
      {"opposite directions", {0, 4, 4, 0}, {0, 0, 3, 3}, 0},
      {"collinear", {0, 1, 2, 3}, {0, 0, 0, 0}, 0},
      {"perpendicular", {0, 1, 1, 1}, {0, 0, 0, 1}, 1},
      {"zero-length leg: parallel to anything", {0, 0, 1, 3}, {0, 0, 0, 7}, 0},
  };
  for (const auto& f : parallel) {
    SCOPED_TRACE(f.name);
    // Used both ways: it goes in as the number of the first leg and comes back as the answer, so
    // it has to be set again for each row.
    std::int64_t i = 1;
    BIEGEFORM_PARALLEL(f.x, f.y, i, 3);
    EXPECT_EQ(i, f.antwort);
  }
  const struct {
    const char* name;
    double xa, ya, xb, yb, xc, yc;
    // 2 for a right angle at B and 1 for any other. The test compares AB squared plus BC squared
    // with AC squared: 9 + 16 = 25 for the 3-4-5 row. With A on B both sides are 16, so a leg of
    // zero length counts as a right angle.
    std::int64_t r;
  } rechts[] = {
      {"3-4-5", 0, 3, 0, 0, 4, 0, 2},
      {"C off by 0.001", 0, 3, 0, 0, 4, 0.001, 1},
      {"a straight line", 0, 0, 1, 0, 2, 0, 1},
      {"A on B: a leg of zero length", 0, 0, 0, 0, 4, 0, 2},
      {"long legs off by a squared 0.8e-5", 0, 1000, 0, 0, 1000, 4e-9, 2},
      {"long legs off by a squared 2e-5", 0, 1000, 0, 0, 1000, 1e-8, 1},
  };
  for (const auto& f : rechts) {
    SCOPED_TRACE(f.name);
    std::int64_t r = 0;
    // The routine takes the three x values first and then the three y values, whereas the table
    // lists the points as pairs.
    BIEGEFORM_RECHTWINKLIG(r, f.xa, f.xb, f.xc, f.ya, f.yb, f.yc);
    EXPECT_EQ(r, f.r);
  }
}

TEST(BiegeformErkennung, ReverseAndTranslate) {
  // One point, the smallest pair, an odd count whose middle point stays in place, an even count,
  // and 25, which is beyond the 20 points of the recognition's working polyline.
  for (std::int64_t n : {1, 2, 5, 6, 25}) {
    SCOPED_TRACE(n);
    std::vector<double> x, y;
    for (std::int64_t i = 0; i < n; ++i) {
      x.push_back(static_cast<double>(i));
      // Ten times the x value, so an x and a y that ended up at different points would show.
      y.push_back(static_cast<double>(10 * i));
    }
    BIEGEFORM_UMKEHREN(x.data(), y.data(), n);
    for (std::int64_t i = 0; i < n; ++i) {
      EXPECT_EQ(x[i], static_cast<double>(n - 1 - i));
      EXPECT_EQ(y[i], static_cast<double>(10 * (n - 1 - i)));
    }
  }
  // The amount may be one of the values: it is read before the first change.
  double v[] = {1, 2, 3, 4};
  // Subtracts 3, the third value, from each of the four. If the amount were read again after v[2]
  // had become 0, v[3] would stay 4 instead of becoming 1.
  BIEGEFORM_VERSCHIEBEN(v, v[2], 4);
  EXPECT_EQ(v[0], -2);
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v[3], 1);
  // A count of 0 must change nothing, so v[0] keeps the -2 from the call before.
  BIEGEFORM_VERSCHIEBEN(v, 5.0, 0);
  EXPECT_EQ(v[0], -2);
}

}  // namespace
