// Element-level checks of the S4 wall family against closed forms: patch
// test, rigid-body modes, eigenvalues, loads, masses, shape functions.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "../solver_test_util.h"
#include "solver/hybrid/h4form.h"
#include "solver/libs/units.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/gauss.h"
#include "solver/root/principal.h"
#include "solver/root/results.h"
#include "solver/s4/s4load.h"
#include "solver/s4/s4stiff.h"
#include "solver/s4/s4stress.h"

namespace {

using plane4::packed;

// The protocol of a test as one text.
struct Prot : soltest::ProtocolFixture {
  std::string text() {
    std::string s;
    for (const auto& l : protocol()) s += l + "\n";
    return s;
  }
};

constexpr double kE = 30000.0, kNu = 0.2, kT = 0.25;

void set_group(int subtype, int nint) {
  el = el_t{};
  el.npar[1] = 16;
  el.npar[4] = subtype;
  el.npar[5] = 4;
  el.npar[6] = nint;
  el.npar[7] = 1;
  sulmsys.element = 1;
}

// Full symmetric matrix from a packed upper triangle.
std::vector<double> unpack(const double* p, int n) {
  std::vector<double> k(static_cast<std::size_t>(n * n));
  for (int i = 1; i <= n; ++i)
    for (int j = i; j <= n; ++j) k[(i - 1) * n + (j - 1)] = k[(j - 1) * n + (i - 1)] = p[packed(i, j, n) - 1];
  return k;
}

std::vector<double> mul(const std::vector<double>& k, const std::vector<double>& u) {
  const int n = static_cast<int>(u.size());
  std::vector<double> f(u.size(), 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) f[i] += k[i * n + j] * u[j];
  return f;
}

// Eigenvalues of a symmetric matrix (cyclic Jacobi).
std::vector<double> eigenvalues(std::vector<double> a, int n) {
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0;
    for (int p = 0; p < n; ++p)
      for (int q = p + 1; q < n; ++q) off += a[p * n + q] * a[p * n + q];
    if (off < 1e-30) break;
    for (int p = 0; p < n; ++p)
      for (int q = p + 1; q < n; ++q) {
        if (std::fabs(a[p * n + q]) < 1e-300) continue;
        const double th = (a[q * n + q] - a[p * n + p]) / (2 * a[p * n + q]);
        const double t = (th >= 0 ? 1 : -1) / (std::fabs(th) + std::sqrt(th * th + 1));
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (int k = 0; k < n; ++k) {
          const double akp = a[k * n + p], akq = a[k * n + q];
          a[k * n + p] = c * akp - s * akq;
          a[k * n + q] = s * akp + c * akq;
        }
        for (int k = 0; k < n; ++k) {
          const double apk = a[p * n + k], aqk = a[q * n + k];
          a[p * n + k] = c * apk - s * aqk;
          a[q * n + k] = s * apk + c * aqk;
        }
      }
  }
  std::vector<double> ev(n);
  for (int i = 0; i < n; ++i) ev[i] = a[i * n + i];
  std::sort(ev.begin(), ev.end());
  return ev;
}

// Plane stress / plane strain material law (closed form).
void law(int subtype, double* d11, double* d12, double* d33) {
  if (subtype == 2) {
    const double f = kE / (1 - kNu * kNu);
    *d11 = f;
    *d12 = f * kNu;
    *d33 = kE / (2 * (1 + kNu));
  } else {
    const double f = kE / ((1 + kNu) * (1 - 2 * kNu));
    *d11 = f * (1 - kNu);
    *d12 = f * kNu;
    *d33 = kE / (2 * (1 + kNu));
  }
}

// A linear displacement field and its constant strain.
struct Field {
  double a0 = 0.01, ax = 1.2e-3, ay = 0.4e-3;    // ux = a0 + ax x + ay y
  double b0 = -0.02, bx = -0.7e-3, by = 0.9e-3;  // uy = b0 + bx x + by y
  double ux(double x, double y) const { return a0 + ax * x + ay * y; }
  double uy(double x, double y) const { return b0 + bx * x + by * y; }
  double exx() const { return ax; }
  double eyy() const { return by; }
  double gxy() const { return ay + bx; }
};

// Nodal forces of a constant stress on a polygon (counter-clockwise):
// every edge carries the traction sigma . n over its length, half to each
// end node.
std::vector<double> boundary_forces(const double* xy, int n, double sxx, double syy, double sxy, double t) {
  std::vector<double> f(2 * n, 0.0);
  for (int k = 0; k < n; ++k) {
    const int m = (k + 1) % n;
    const double dx = xy[2 * m] - xy[2 * k], dy = xy[2 * m + 1] - xy[2 * k + 1];
    // outward normal times length for a counter-clockwise polygon
    const double nx = dy, ny = -dx;
    const double tx = (sxx * nx + sxy * ny) * t / 2, ty = (sxy * nx + syy * ny) * t / 2;
    f[2 * k] += tx;
    f[2 * k + 1] += ty;
    f[2 * m] += tx;
    f[2 * m + 1] += ty;
  }
  return f;
}

const double kDistorted[8] = {0.0, 0.0, 2.2, 0.3, 2.6, 1.9, -0.3, 1.4};
const double kRect[8] = {0.0, 0.0, 2.0, 0.0, 2.0, 1.5, 0.0, 1.5};

TEST(S4Gauss, OrdersIntegratePolynomialsExactly) {
  for (int n = 1; n <= sulmcap::kGaussOrders; ++n) {
    double wsum = 0;
    for (int i = 1; i <= n; ++i) wsum += gauss.wg[i][n];
    EXPECT_NEAR(wsum, 2.0, 1e-14) << n;
    const int deg = 2 * n - 1;
    double s = 0;
    for (int i = 1; i <= n; ++i) s += gauss.wg[i][n] * std::pow(gauss.xg[i][n], deg - 1);
    const double exact = ((deg - 1) % 2 == 0) ? 2.0 / deg : 0.0;
    EXPECT_NEAR(s, exact, 1e-13) << n;
  }
  EXPECT_NEAR(gauss.xg[1][2], -0.577350269189626, 1e-15);
  EXPECT_NEAR(gauss.xg[2][2], 0.577350269189626, 1e-15);
  EXPECT_NEAR(gauss.wn[2][3], 4.0 / 3.0, 1e-13);  // Simpson
}

TEST(S4Material, PlaneStressAndStrainMatrices) {
  const double prop[3] = {kE, kNu, 0};
  double D[16];
  for (int sub : {1, 2}) {
    ASSERT_EQ(STSTL16(sub, prop, D), 0);
    double d11, d12, d33;
    law(sub, &d11, &d12, &d33);
    EXPECT_NEAR(D[0], d11, 1e-9);
    EXPECT_NEAR(D[4], d12, 1e-9);
    EXPECT_NEAR(D[10], d33, 1e-9);
    EXPECT_EQ(D[8], 0.0);
  }
  ASSERT_EQ(STSTL16(0, prop, D), 0);
  EXPECT_NEAR(D[15], D[0], 1e-9);  // hoop like xx for the axisymmetric law
  EXPECT_NEAR(D[12], D[4], 1e-9);
}

TEST(S4Stiffness, RectangleSymmetricWithThreeRigidBodyModes) {
  set_group(2, 2);
  const double prop[3] = {kE, kNu, 25};
  double ek[78], B[48], R[32];
  ASSERT_EQ(S4_1(kT, prop, kRect, ek, 8, 4, B, R), 0);
  const auto K = unpack(ek, 8);
  const auto ev = eigenvalues(K, 8);
  const double scale = ev.back();
  for (int i = 0; i < 3; ++i) EXPECT_LT(std::fabs(ev[i]), 1e-10 * scale) << i;
  for (int i = 3; i < 8; ++i) EXPECT_GT(ev[i], 1e-4 * scale) << i;
  // rigid-body motions give no forces: translation and a small rotation
  std::vector<double> u(8);
  for (int k = 0; k < 4; ++k) {
    const double x = kDistorted[2 * k], y = kDistorted[2 * k + 1];
    u[2 * k] = 0.3 - 0.01 * y;
    u[2 * k + 1] = -0.2 + 0.01 * x;
  }
  double ekd[78];
  ASSERT_EQ(S4_1(kT, prop, kDistorted, ekd, 8, 4, B, R), 0);
  for (double f : mul(unpack(ekd, 8), u)) EXPECT_NEAR(f, 0.0, 1e-9);
}

// Constant-stress patch test: K u of a linear field equals the nodal forces
// of the constant stress, the internal modes stay at rest and every output
// point shows the same stress.
TEST(S4Stiffness, DistortedQuadPassesPatchTest) {
  for (int sub : {1, 2}) {
    SCOPED_TRACE(sub);
    set_group(sub, 2);
    const double prop[3] = {kE, kNu, 25};
    double ek[78], B[48], R[32];
    ASSERT_EQ(S4_1(kT, prop, kDistorted, ek, 8, 4, B, R), 0);
    Field fld;
    std::vector<double> u(8);
    for (int k = 0; k < 4; ++k) {
      u[2 * k] = fld.ux(kDistorted[2 * k], kDistorted[2 * k + 1]);
      u[2 * k + 1] = fld.uy(kDistorted[2 * k], kDistorted[2 * k + 1]);
    }
    double d11, d12, d33;
    law(sub, &d11, &d12, &d33);
    const double sxx = d11 * fld.exx() + d12 * fld.eyy();
    const double syy = d12 * fld.exx() + d11 * fld.eyy();
    const double sxy = d33 * fld.gxy();
    const auto expect = boundary_forces(kDistorted, 4, sxx, syy, sxy, kT);
    const auto f = mul(unpack(ek, 8), u);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(f[i], expect[i], 1e-9 * std::fabs(sxx)) << i;
    // stresses at the 4 Gauss points and the 4 corners
    std::vector<double> U(u);
    std::int32_t lm[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<double> Fint(8, 0.0);
    double F[12], ue[12];
    std::vector<float> ptab(s4::kMaxPoints * s4::kPointValues);
    const double eps0[2] = {0, 0};
    int np = 0;
    el.ind = 3;
    sulmsys.nprdis = 1;
    ASSERT_EQ(S4_2(U.data(), Fint.data(), prop, lm, kDistorted, kT, 8, 1, 4, eps0, B, R, nullptr, nullptr, nullptr,
                   nullptr, F, ptab.data(), 0, ue, np),
              0);
    EXPECT_EQ(np, 8);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ue[8 + k], 0.0, 1e-12);
    for (int p = 0; p < np; ++p) {
      EXPECT_NEAR(ptab[p * 9 + 0], sxx, 1e-3 * std::fabs(sxx)) << p;
      EXPECT_NEAR(ptab[p * 9 + 1], syy, 1e-3 * std::fabs(sxx)) << p;
      EXPECT_NEAR(ptab[p * 9 + 2], sxy, 1e-3 * std::fabs(sxx)) << p;
    }
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(Fint[i], expect[i], 1e-9 * std::fabs(sxx)) << i;
  }
}

TEST(S4Stiffness, TrianglesPassPatchTestForBothLaws) {
  const double tri[6] = {0.2, 0.1, 2.0, 0.6, 0.9, 1.8};
  const double prop[3] = {kE, kNu, 25};
  for (int sub : {1, 2}) {
    SCOPED_TRACE(sub);
    set_group(sub, 2);
    double ek[78], B[48], R[32];
    ASSERT_EQ(S4_1(kT, prop, tri, ek, 6, 3, B, R), 0);
    Field fld;
    std::vector<double> u(6);
    for (int k = 0; k < 3; ++k) {
      u[2 * k] = fld.ux(tri[2 * k], tri[2 * k + 1]);
      u[2 * k + 1] = fld.uy(tri[2 * k], tri[2 * k + 1]);
    }
    double d11, d12, d33;
    law(sub, &d11, &d12, &d33);
    const auto expect = boundary_forces(tri, 3, d11 * fld.exx() + d12 * fld.eyy(), d12 * fld.exx() + d11 * fld.eyy(),
                                        d33 * fld.gxy(), kT);
    const auto f = mul(unpack(ek, 6), u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(f[i], expect[i], 1e-8) << i;
  }
}

// The triangle's stress follows its subtype's law, and its nodal forces
// come from that stress with the initial strains: F = K u - p, p the
// initial-strain load, in both plane subtypes (with the element's
// thickness).
TEST(S4Stress, TrianglesUseTheirSubtypesLawAndTheInitialStrains) {
  Prot prot;
  const double tri[6] = {0.2, 0.1, 2.0, 0.6, 0.9, 1.8};
  const double prop[3] = {kE, kNu, 25};
  const double e0[2] = {1e-4, -2e-4};
  const double stored[2] = {-e0[0], -e0[1]};
  std::int32_t ed[2] = {1, 2};
  for (int sub : {1, 2}) {
    SCOPED_TRACE(sub);
    const double t = kT;
    set_group(sub, 2);
    double ek[78], B[48], R[32], pe[12], N[4], F[12], ue[12];
    ASSERT_EQ(S4_1(t, prop, tri, ek, 6, 3, B, R), 0);
    ASSERT_EQ(CALCEL16(1, e0, pe, t, prop, 6, 3, tri, N, B, ed), 0);
    Field fld;
    std::vector<double> u(6), Fint(6, 0.0);
    for (int k = 0; k < 3; ++k) {
      u[2 * k] = fld.ux(tri[2 * k], tri[2 * k + 1]);
      u[2 * k + 1] = fld.uy(tri[2 * k], tri[2 * k + 1]);
    }
    std::int32_t lm[6] = {1, 2, 3, 4, 5, 6};
    std::vector<float> ptab(s4::kMaxPoints * s4::kPointValues);
    int np = 0;
    el.ind = 3;
    ASSERT_EQ(S4_2(u.data(), Fint.data(), prop, lm, tri, t, 6, 0, 3, stored, B, R, nullptr, nullptr, nullptr,
                   nullptr, F, ptab.data(), 0, ue, np),
              0);
    double d11, d12, d33;
    law(sub, &d11, &d12, &d33);
    const double ex = fld.exx() - e0[0], ey = fld.eyy() - e0[1];
    EXPECT_NEAR(strain2.sig[0], d11 * ex + d12 * ey, 1e-9);
    EXPECT_NEAR(strain2.sig[1], d12 * ex + d11 * ey, 1e-9);
    EXPECT_NEAR(strain2.sig[2], d33 * fld.gxy(), 1e-9);
    const auto ku = mul(unpack(ek, 6), u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(F[i], ku[i] - pe[i], 1e-9) << i;
      EXPECT_NEAR(Fint[static_cast<std::size_t>(i)], F[i], 0.0) << i;
    }
  }
}

TEST(S4Stiffness, FailuresOfBadGeometry) {
  Prot prot;
  const double prop[3] = {kE, kNu, 25};
  double ek[78], B[48], R[32];
  set_group(2, 2);
  // clockwise quadrilateral: negative Jacobian
  const double cw[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  EXPECT_EQ(S4_1(kT, prop, cw, ek, 8, 4, B, R), 1);
  // one Gauss point: the internal modes have no stiffness
  set_group(2, 1);
  EXPECT_EQ(S4_1(kT, prop, kRect, ek, 8, 4, B, R), 1);
  // plane-stress triangle with a side 1 shorter than 1e-7
  set_group(2, 2);
  const double shortside[6] = {0, 0, 1e-8, 0, 0, 1};
  EXPECT_EQ(S4_1(kT, prop, shortside, ek, 6, 3, B, R), 1);
  // clockwise triangle (a negative stiffness otherwise), axisymmetric triangle
  const double cwtri[6] = {0, 0, 0, 1, 1, 0};
  EXPECT_EQ(S4_1(kT, prop, cwtri, ek, 6, 3, B, R), 1);
  set_group(0, 2);
  const double tri[6] = {1, 0, 2, 0, 1, 1};
  EXPECT_EQ(S4_1(kT, prop, tri, ek, 6, 3, B, R), 1);
  const std::string p = prot.text();
  EXPECT_NE(p.find("<S4> S4_FORM"), std::string::npos);
  EXPECT_NE(p.find("S I N G U L A E R E"), std::string::npos);
  EXPECT_NE(p.find("Elementseite 1 ist < 1.d-7"), std::string::npos);
  EXPECT_NE(p.find("Elementflaeche < 0.0"), std::string::npos);
}

TEST(S4Stiffness, TransformationOfTriangleAndOddOrder) {
  // K = T^T Kloc T: a triangle turned by 30 degrees has the turned
  // stiffness of the same triangle along the axes.
  set_group(2, 2);
  const double prop[3] = {kE, kNu, 25};
  const double base[6] = {0, 0, 2, 0, 0.5, 1.2};
  const double c = std::cos(0.5236), s = std::sin(0.5236);
  double turned[6];
  for (int k = 0; k < 3; ++k) {
    turned[2 * k] = c * base[2 * k] - s * base[2 * k + 1];
    turned[2 * k + 1] = s * base[2 * k] + c * base[2 * k + 1];
  }
  double k0[78], k1[78], B[48], R[32];
  ASSERT_EQ(S4_1(kT, prop, base, k0, 6, 3, B, R), 0);
  ASSERT_EQ(S4_1(kT, prop, turned, k1, 6, 3, B, R), 0);
  // energy of a turned displacement equals the energy of the original one
  std::vector<double> u0 = {0.1, -0.2, 0.05, 0.3, -0.1, 0.2}, u1(6);
  for (int k = 0; k < 3; ++k) {
    u1[2 * k] = c * u0[2 * k] - s * u0[2 * k + 1];
    u1[2 * k + 1] = s * u0[2 * k] + c * u0[2 * k + 1];
  }
  auto energy = [](const double* kp, const std::vector<double>& u) {
    const auto f = mul(unpack(kp, 6), u);
    double e = 0;
    for (int i = 0; i < 6; ++i) e += f[i] * u[i];
    return e;
  };
  EXPECT_NEAR(energy(k0, u0), energy(k1, u1), 1e-9 * energy(k0, u0));
  Prot prot;
  double w[5], kp[15], kl[25] = {};
  EXPECT_EQ(DTRLGE2(kp, kl, R, w, 5), 1);
  EXPECT_NE(prot.text().find("FEHLER in DTRLGE2, nedof ist KEIN Vielfaches von 2 !"), std::string::npos);
}

TEST(S4Shape, ShapeFunctionsSumToOneAndReproduceLinearFields) {
  double N[4], B[48], detj = 0, rad = 0;
  for (double r : {-0.7, 0.0, 0.4})
    for (double s : {-0.3, 0.5, 1.0}) {
      ASSERT_EQ(H4_FORM(kDistorted, N, B, detj, r, s, 2, rad), 0);
      double sum = 0, x = 0, y = 0;
      for (int k = 0; k < 4; ++k) {
        sum += N[k];
        x += N[k] * kDistorted[2 * k];
        y += N[k] * kDistorted[2 * k + 1];
      }
      EXPECT_NEAR(sum, 1.0, 1e-15);
      // B applied to a linear field gives its constant strain
      Field f;
      double e[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const double ux = f.ux(kDistorted[2 * k], kDistorted[2 * k + 1]);
        const double uy = f.uy(kDistorted[2 * k], kDistorted[2 * k + 1]);
        for (int q = 0; q < 3; ++q) e[q] += B[q + 4 * (2 * k)] * ux + B[q + 4 * (2 * k + 1)] * uy;
      }
      EXPECT_NEAR(e[0], f.exx(), 1e-14);
      EXPECT_NEAR(e[1], f.eyy(), 1e-14);
      EXPECT_NEAR(e[2], f.gxy(), 1e-14);
      EXPECT_GT(detj, 0.0);
      (void)x;
      (void)y;
    }
  // axisymmetric: on the axis the hoop row copies the xx row
  const double axis[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  ASSERT_EQ(H4_FORM(axis, N, B, detj, -1.0, 0.0, 0, rad), 0);
  EXPECT_EQ(rad, 0.0);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(B[3 + 4 * c], B[0 + 4 * c]);
  ASSERT_EQ(H4_FORM(axis, N, B, detj, 0.0, 0.0, 0, rad), 0);
  EXPECT_NEAR(B[3], N[0] / 0.5, 1e-15);
  Prot prot;
  const double cw[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  EXPECT_EQ(H4_FORM(cw, N, B, detj, 0, 0, 2, rad), 1);
  EXPECT_NE(prot.text().find("<H4> H4_FORM"), std::string::npos);
  EXPECT_NE(prot.text().find("zero or negative jacobian determinant for element  (   1)"), std::string::npos);
}

TEST(S4Mass, ConsistentAndLumpedMasses) {
  set_group(2, 2);
  const double square[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  const double prop[3] = {kE, kNu, 1.0};
  double em[78];
  dyvar.imass = 2;
  ASSERT_EQ(MASS17(1.0, prop, square, em, 8, 4), 0);
  EXPECT_NEAR(em[packed(1, 1, 8) - 1], 1.0 / 9, 1e-14);
  EXPECT_NEAR(em[packed(2, 2, 8) - 1], 1.0 / 9, 1e-14);
  EXPECT_NEAR(em[packed(1, 3, 8) - 1], 1.0 / 18, 1e-14);  // along an edge
  EXPECT_NEAR(em[packed(1, 5, 8) - 1], 1.0 / 36, 1e-14);  // across the diagonal
  EXPECT_NEAR(em[packed(4, 6, 8) - 1], 1.0 / 18, 1e-14);
  EXPECT_EQ(em[packed(1, 2, 8) - 1], 0.0);
  dyvar.imass = 1;
  ASSERT_EQ(MASS17(1.0, prop, square, em, 8, 4), 0);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(em[i], 0.25, 1e-14);
  // distorted quadrilateral: each direction carries the whole mass
  ASSERT_EQ(MASS17(kT, prop, kDistorted, em, 8, 4), 0);
  const double area = 0.5 * ((2.6 - 0.0) * (1.4 - 0.3) - (-0.3 - 2.2) * (1.9 - 0.0));
  double sx = 0, sy = 0;
  for (int k = 0; k < 4; ++k) {
    sx += em[2 * k];
    sy += em[2 * k + 1];
  }
  EXPECT_NEAR(sx, area * kT, 1e-12);
  EXPECT_NEAR(sy, area * kT, 1e-12);
  const double tri[6] = {0, 0, 3, 0, 0, 2};
  ASSERT_EQ(MASS17(kT, prop, tri, em, 6, 3), 0);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(em[i], kT * 3.0 / 3, 1e-14);
  dyvar.imass = 2;
  ASSERT_EQ(MASS17(kT, prop, tri, em, 6, 3), 0);
  const auto m = unpack(em, 6);
  double sum = 0;
  for (int i = 0; i < 6; i += 2)
    for (int j = 0; j < 6; j += 2) sum += m[i * 6 + j];
  EXPECT_NEAR(sum, kT * 3.0, 1e-14);
  dyvar.imass = 3;
  ASSERT_EQ(MASS17(kT, prop, tri, em, 6, 3), 0);
  for (double v : em) EXPECT_EQ(v, 0.0);
  dyvar.imass = 1;
  Prot prot;
  const double cwtri[6] = {0, 0, 0, 2, 3, 0};
  EXPECT_EQ(MASS17(kT, prop, cwtri, em, 6, 3), 1);
  EXPECT_NE(prot.text().find("Elementflaeche < 0.0"), std::string::npos);
  dyvar.imass = 0;
}

TEST(S4Loads, SelfWeightAndAreaLoads) {
  const double prop[3] = {kE, kNu, 25};
  double pe[12], N[4], B[48];
  std::int32_t ed[2] = {1, 2};
  sulmsys.richtg_vorz.fill(1.0);
  set_group(2, 2);
  const double g[1] = {25.0};
  ASSERT_EQ(CALCEL16(3, g, pe, kT, prop, 8, 4, kRect, N, B, ed), 0);
  EXPECT_EQ(numblk::run.elo_flag, 1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(pe[2 * k + 1], -25.0 * 2.0 * 1.5 * kT / 4, 1e-12);
    EXPECT_EQ(pe[2 * k], 0.0);
  }
  // distorted: the weight of the element
  ASSERT_EQ(CALCEL16(3, g, pe, kT, prop, 8, 4, kDistorted, N, B, ed), 0);
  const double area = 0.5 * ((2.6 - 0.0) * (1.4 - 0.3) - (-0.3 - 2.2) * (1.9 - 0.0));
  double sy = 0;
  for (int k = 0; k < 4; ++k) sy += pe[2 * k + 1];
  EXPECT_NEAR(sy, -25.0 * area * kT, 1e-12);
  // plane strain: thickness 1
  set_group(1, 2);
  ASSERT_EQ(CALCEL16(3, g, pe, kT, prop, 8, 4, kRect, N, B, ed), 0);
  EXPECT_NEAR(pe[1], -25.0 * 3.0 / 4, 1e-12);
  // triangle, area load with direction 1.6 (acts in y) and signs
  set_group(2, 2);
  const double tri[6] = {0, 0, 3, 0, 0, 2};
  const double q[2] = {1.6, 4.0};
  sulmsys.richtg_vorz[2] = -1.0;
  ASSERT_EQ(CALCEL16(2, q, pe, kT, prop, 6, 3, tri, N, B, ed), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(pe[2 * k + 1], -4.0 * 3.0 / 3, 1e-12);
    EXPECT_EQ(pe[2 * k], 0.0);
  }
  sulmsys.richtg_vorz.fill(1.0);
  const double none[2] = {3.0, 4.0};
  ASSERT_EQ(CALCEL16(2, none, pe, kT, prop, 6, 3, tri, N, B, ed), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pe[i], 0.0);
  ASSERT_EQ(CALCEL16(3, g, pe, kT, prop, 6, 3, tri, N, B, ed), 0);
  EXPECT_NEAR(pe[1] + pe[3] + pe[5], -25.0 * 3.0 * kT, 1e-12);
}

// An initial strain on a fixed quadrilateral: stress -D eps0 everywhere and
// the nodal forces are the negated initial-strain load.
TEST(S4Loads, InitialStrainOnFixedQuadrilateral) {
  Prot prot;
  set_group(2, 2);
  const double prop[3] = {kE, kNu, 25};
  double ek[78], B[48], R[32], pe[12], N[4];
  ASSERT_EQ(S4_1(kT, prop, kDistorted, ek, 8, 4, B, R), 0);
  const double e0[2] = {1e-4, -2e-4};
  std::int32_t ed[2] = {1, 2};
  ASSERT_EQ(CALCEL16(1, e0, pe, kT, prop, 8, 4, kDistorted, N, B, ed), 0);
  EXPECT_EQ(numblk::run.elo_flag, 0);
  EXPECT_NE(prot.text().find("el_r, Temp"), std::string::npos);
  std::vector<double> U(8, 0.0), Fint(8, 0.0);
  std::int32_t lm[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  const double stored[2] = {-e0[0], -e0[1]};
  double F[12], ue[12];
  std::vector<float> ptab(s4::kMaxPoints * s4::kPointValues);
  int np = 0;
  el.ind = 3;
  sulmsys.nprdis = 0;
  ASSERT_EQ(S4_2(U.data(), Fint.data(), prop, lm, kDistorted, kT, 8, 0, 4, stored, B, R, nullptr, nullptr, nullptr,
                 nullptr, F, ptab.data(), 0, ue, np),
            0);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(F[i], -pe[i], 1e-9) << i;
  double d11, d12, d33;
  law(2, &d11, &d12, &d33);
  EXPECT_NEAR(strain2.sig[0], -(d11 * e0[0] + d12 * e0[1]), 1e-9);
  EXPECT_NEAR(strain2.sig[1], -(d12 * e0[0] + d11 * e0[1]), 1e-9);
  // the initial-strain load of a triangle with eps_xx = eps_yy = e
  const double tri[6] = {0, 0, 3, 0, 0, 2};
  const double ee[2] = {1e-4, 1e-4};
  ASSERT_EQ(CALCEL16(1, ee, pe, kT, prop, 6, 3, tri, N, B, ed), 0);
  const double f = kE * 1e-4 * kT / (2 * (1 - kNu));
  const double expect[6] = {0 - 2, 0 - 3, 2 - 0, 0 - 0, 0 - 0, 3 - 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(pe[i], f * expect[i], 1e-9) << i;
  EXPECT_NE(prot.text().find(" area"), std::string::npos);
}

TEST(S4Principal, MaxMinCases) {
  struct Case { double s[3]; double l, sm, a; } cases[] = {
      {{1, 1, 0}, 1, 1, 45}, {{0, 0, 1}, 1, -1, 45}, {{0, 0, -1}, 1, -1, -45},
      {{1, 0, 0}, 1, 0, 0},  {{0, 1, 0}, 1, 0, 90},
  };
  for (const auto& c : cases) {
    double l, s, a;
    ASSERT_EQ(MAXMIN(c.s, l, s, a), 0);
    EXPECT_NEAR(l, c.l, 1e-12);
    EXPECT_NEAR(s, c.sm, 1e-12);
    EXPECT_NEAR(a, c.a, 1e-6);
  }
  double a1, a2, a12, x, y, xy;
  TRGTOP(a1, a2, a12, 1, 0, 0, std::acos(-1.0) / 4);
  EXPECT_NEAR(a1, 0.5, 1e-15);
  EXPECT_NEAR(a2, 0.5, 1e-15);
  EXPECT_NEAR(a12, -0.5, 1e-15);
  TRGTOP(a1, a2, a12, 0.3, -0.4, 0.7, 0.9);
  TRPTOG(a1, a2, a12, x, y, xy, 0.9);
  EXPECT_NEAR(x, 0.3, 1e-14);
  EXPECT_NEAR(y, -0.4, 1e-14);
  EXPECT_NEAR(xy, 0.7, 1e-14);
  double D[16] = {};
  D[15] = 7;
  TRELAS(D, 10, 10, 5, 0.7, 4);
  EXPECT_NEAR(D[0], 10, 1e-12);
  EXPECT_NEAR(D[10], 5, 1e-12);
  EXPECT_NEAR(D[4], 0, 1e-12);
  EXPECT_EQ(D[15], 7);
}

// Result records: 8 per quadrilateral (4 Gauss points, 4 corners), 4 equal
// ones per triangle, 6 values for the plane subtypes and 7 for the
// axisymmetric one; none without the print switch; a failed write fails.
TEST(S4Results, RecordsOfTheStressPhase) {
  Prot prot;
  const std::string mom = prot.dir_.file("w.mom");
  ASSERT_EQ(detail::sulmio::open_unit(tapes.lmom, mom, detail::sulmio::Form::unformatted,
                                      detail::sulmio::Access::direct, 28, "replace"),
            0);
  const double prop[3] = {kE, kNu, 25};
  double ek[78], B[48], R[32], F[12], ue[12];
  std::vector<float> ptab(s4::kMaxPoints * s4::kPointValues);
  const double eps0[2] = {0, 0};
  std::int32_t lm[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<double> U = {0, 0, 1e-3, 0, 1e-3, 2e-4, 0, 2e-4}, Fint(8, 0.0);
  sol.i[10] = 1;
  sulmsys.step_output[1] = 1;
  strrec.counter = 0;
  int np = 0;
  auto stress = [&](int subtype, int nnode, const double* xy, int iprint) {
    set_group(subtype, 2);
    el.npar[11] = 1;
    el.npar[16] = 1;
    el.ind = 3;
    if (nnode == 4) { EXPECT_EQ(S4_1(kT, prop, xy, ek, 8, 4, B, R), 0); }
    return S4_2(U.data(), Fint.data(), prop, lm, xy, kT, 2 * nnode, iprint, nnode, eps0, B, R, nullptr, nullptr,
                nullptr, nullptr, F, ptab.data(), 0, ue, np);
  };
  ASSERT_EQ(stress(2, 4, kRect, 1), 0);
  EXPECT_EQ(strrec.counter, 8);
  const double tri[6] = {0, 0, 2, 0, 0, 1.5};
  ASSERT_EQ(stress(2, 3, tri, 1), 0);
  EXPECT_EQ(strrec.counter, 12);
  const std::vector<double> Fbefore = Fint;
  ASSERT_EQ(stress(2, 4, kRect, 0), 0);
  EXPECT_EQ(strrec.counter, 12);
  EXPECT_NE(Fint, Fbefore);  // the forces still reach the internal-force vector
  const double axi[8] = {1, 0, 3, 0, 3, 1.5, 1, 1.5};
  ASSERT_EQ(stress(0, 4, axi, 1), 0);
  EXPECT_EQ(strrec.counter, 20);
  // the records are gathered and written a run at a time: none is in the
  // file before the pass writes them
  EXPECT_EQ(soltest::read_file(mom).size(), 0u);
  ASSERT_EQ(detail::flush_mom_records(), 0);
  detail::sulmio::close_unit(tapes.lmom);
  const std::string b = soltest::read_file(mom);
  ASSERT_EQ(b.size(), 20u * 28);
  auto f = [&](int rec, int field) {
    float v;
    std::memcpy(&v, b.data() + 28 * (rec - 1) + 4 * (field - 1), 4);
    return v;
  };
  // rectangle stretched in x: plane stress sxx = E/(1-nu^2) (eps_x + nu eps_y)
  const double ex = 1e-3 / 2.0, ey = 2e-4 / 1.5;
  EXPECT_NEAR(f(1, 1), kE / (1 - kNu * kNu) * (ex + kNu * ey), 1e-3);
  EXPECT_NEAR(f(1, 4), f(1, 1), 1e-6);  // larger principal
  EXPECT_NEAR(f(1, 5), f(1, 2), 1e-6);  // smaller principal
  EXPECT_EQ(f(1, 7), 0.0f);            // a plane record has 6 values
  for (int r = 10; r <= 12; ++r)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(f(r, k), f(9, k));
  EXPECT_NE(f(13, 4), 0.0f);  // hoop stress of the axisymmetric record
  EXPECT_NEAR(f(13, 7), 0.0, 1e-3);  // angle: shear-free state
  // the unit is gone: the record cannot be written and the element fails
  ASSERT_EQ(stress(2, 4, kRect, 1), 1);
  EXPECT_NE(prot.text().find("Fehler beim Schreiben der Elementergebnisse, Satz 21"), std::string::npos);
  EXPECT_NE(prot.text().find("<S4> S4_2"), std::string::npos);
  el.npar[16] = 0;
}

}  // namespace
