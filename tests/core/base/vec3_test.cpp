/*
 * Checks the V3_ vector and 3x3 matrix routines against values worked out by hand. Results come
 * back through the last argument, and V3_EINHEIT and the V3_ROT_ and V3_SKALIEREN calls change
 * their vector in place, so tests pass copies. Degenerate input (zero length, division by zero,
 * tiny angles) must give defined values. Matrices are column-major: element (row, column), counted
 * from 1, is m[row - 1 + 3 * (column - 1)].
 */
#include "core/base/vec3.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

const double kPi = 3.141592653589793;
using V = std::array<double, 3>;

// The tolerance is absolute: a few rounding steps near 1, but less than one step at 22, so the
// larger whole-number results must be exact.
void expect_vec(const V& got, const V& want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-15) << what << " component " << i;
}

TEST(SpatialVectors, LengthProductsAndAngle) {
  const V a = {1, 2, 2};
  double b;
  V3_BETRAG(a.data(), b);
  EXPECT_EQ(b, 3);
  V u = a;
  V3_EINHEIT(u.data());
  expect_vec(u, {1.0 / 3, 2.0 / 3, 2.0 / 3}, "unit");
  V z = {0, 0, 0};
  V3_EINHEIT(z.data());  // no direction: stays zero, no NaN
  expect_vec(z, {0, 0, 0}, "unit of zero");

  V r;
  V3_SMULTI(a.data(), 2.0, r.data());
  expect_vec(r, {2, 4, 4}, "multiple");
  V3_SDIVI(a.data(), 2.0, r.data());
  expect_vec(r, {0.5, 1, 1}, "quotient");
  // r still holds the last quotient, so the call itself must write the zeros.
  V3_SDIVI(a.data(), 0.0, r.data());
  expect_vec(r, {0, 0, 0}, "quotient by zero");

  double s;
  const V c = {4, -5, 6};
  V3_SPRODUKT(a.data(), c.data(), s);
  EXPECT_EQ(s, 4 - 10 + 12);
  V x;
  V3_VPRODUKT(a.data(), c.data(), x.data());
  expect_vec(x, {2 * 6 - 2 * -5, 2 * 4 - 1 * 6, 1 * -5 - 2 * 4}, "cross");

  double w;
  const V e1 = {1, 0, 0}, e2 = {0, 2, 0};
  V3_WINKEL(e1.data(), e2.data(), w);
  EXPECT_DOUBLE_EQ(w, kPi / 2);
  V3_WINKEL(z.data(), z.data(), w);
  EXPECT_EQ(w, 0);
  V3_WINKEL(e1.data(), z.data(), w);  // one without length
  EXPECT_EQ(w, 0);
  // A cosine rounded to just above 1 would make acos NaN. Just below 1, an error of 1e-16 already
  // gives an angle near 1.5e-8, hence the wide 1e-7.
  const V p = {0.1, 0.2, 0.3}, q = {0.3, 0.6, 0.9};  // parallel: rounding must not give NaN
  V3_WINKEL(p.data(), q.data(), w);
  EXPECT_FALSE(std::isnan(w));
  EXPECT_NEAR(w, 0, 1e-7);
}

TEST(SpatialVectors, AxisUnitVectors) {
  struct Case { long k; V want; };
  const Case cases[] = {{0, {1, 0, 0}}, {1, {1, 0, 0}}, {2, {0, 1, 0}}, {3, {0, 0, 1}}, {7, {1, 0, 0}}};
  for (const Case& c : cases) {
    // The nines show that all three components are written. Keys 0 and 7 give the x axis, like 1.
    V e = {9, 9, 9};
    V3_VEK_EIN(c.k, e.data());
    EXPECT_EQ(e, c.want) << c.k;
  }
}

TEST(SpatialMatrices, AxisMatricesHaveTheirSignPattern) {
  double m[9];
  V3_MAT_PHI_Y(0.3, m);
  // Column-major: row 1 is (c, 0, s), row 3 is (-s, 0, c).
  EXPECT_DOUBLE_EQ(m[0], std::cos(0.3));
  EXPECT_DOUBLE_EQ(m[6], std::sin(0.3));
  EXPECT_DOUBLE_EQ(m[2], -std::sin(0.3));
  V3_MAT_PHI_X(0.3, m);
  EXPECT_DOUBLE_EQ(m[7], std::sin(0.3));  // (2, 3)
  EXPECT_DOUBLE_EQ(m[5], -std::sin(0.3)); // (3, 2)
  for (auto fn : {V3_MAT_PHI_X, V3_MAT_PHI_Y, V3_MAT_PHI_Z}) {
    fn(1.1, m);
    double d;
    V3_DET(m, d);
    EXPECT_NEAR(d, 1, 1e-15);
  }
  // m still holds the last rotation, so the zero at m[1] must come from this call.
  V3_MAT_SCAL(2, 3, 4, m);
  double d;
  V3_DET(m, d);
  EXPECT_EQ(d, 24);
  EXPECT_EQ(m[1], 0);
  EXPECT_EQ(m[4], 3);
}

TEST(SpatialMatrices, RotationsTurnVectors) {
  struct Case { void (*fn)(const double&, double*); double phi; V in, want; const char* name; };
  const Case cases[] = {
      {V3_ROT_Z, kPi / 2, {1, 0, 0}, {0, -1, 0}, "z"},
      {V3_ROT_Y, kPi / 2, {1, 0, 0}, {0, 0, -1}, "y of x"},
      {V3_ROT_Y, kPi / 2, {0, 0, 1}, {1, 0, 0}, "y of z"},
      {V3_ROT_X, kPi / 2, {0, 1, 0}, {0, 0, -1}, "x"},
      {V3_ROT_X, 5e-11, {0, 1, 0}, {0, 1, 0}, "tiny angle"},
      {V3_ROT_X, -5e-11, {0, 1, 0}, {0, 1, 0}, "tiny negative angle"},
      // A negative angle turns the other way.
      {V3_ROT_X, -kPi / 2, {0, 1, 0}, {0, 0, 1}, "x negative"},
      {V3_ROT_Z, -kPi / 2, {1, 0, 0}, {0, 1, 0}, "z negative"},
  };
  for (const Case& c : cases) {
    V v = c.in;
    c.fn(c.phi, v.data());
    expect_vec(v, c.want, c.name);
  }
  // A real turn by 5e-11 would move x by about 3.5e-11; exact equality shows that such an angle
  // leaves the vector untouched.
  V exact = {0.1, 0.7, 0.3};
  V3_ROT_Z(5e-11, exact.data());
  EXPECT_EQ(exact, (V{0.1, 0.7, 0.3}));
}

TEST(SpatialMatrices, CombinedRotationOrdersAreReverse) {
  // X first takes (0, 1, 0) to (0, 0, -1), which Z leaves alone. The matrix below applies Z first,
  // giving (1, 0, 0), which X leaves alone.
  V v = {0, 1, 0};
  V3_ROT_XYZ(kPi / 2, 0, kPi / 2, v.data());
  expect_vec(v, {0, 0, -1}, "rot xyz");  // MZ MX v

  double m[9];
  V3_MAT_PHI_XYZ(kPi / 2, 0, kPi / 2, m);
  const V e2 = {0, 1, 0};
  V r;
  for (int i = 0; i < 3; ++i) r[i] = m[i] * e2[0] + m[i + 3] * e2[1] + m[i + 6] * e2[2];
  expect_vec(r, {1, 0, 0}, "mat xyz");  // MX MZ v

  V s = {1, -2, 3};
  V3_SKALIEREN(2, 0.5, -1, s.data());
  expect_vec(s, {2, -1, -3}, "scaled");
}

}  // namespace
