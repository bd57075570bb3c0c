// The biaxial bending unit: polygon sums, resultants and system matrices
// against closed forms and finite differences, the strain-plane iteration on
// a table of loads (within and beyond the capacity), the design kinds, the
// section generator, refusals and the stiffness interface.
#include "design/schiefe_biegung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/base/fixtext.h"
#include "design/betonwerte.h"
#include "design/stb_zustand.h"
#include "dialogue/meldezeile.h"
#include "tests/design/stb_test.h"

namespace {

struct Sb : stbtest::Stb {
  void SetUp() override {
    stbtest::Stb::SetUp();
    std::int64_t norm = 3;
    STB_SET_NORM(norm);
    SB_INIT();
  }
  // Rectangle b × h (m) centred on the origin, counter-clockwise.
  static void rechteck(double b, double h) {
    auto &u = SB_EINHEIT;
    const double y[5] = {b / 2, -b / 2, -b / 2, b / 2, b / 2};
    const double z[5] = {h / 2, h / 2, -h / 2, -h / 2, h / 2};
    u.n = 5;
    for (int k = 0; k < 5; ++k) {
      u.y[std::size_t(k)] = y[k];
      u.z[std::size_t(k)] = z[k];
    }
    u.m = 0;
  }
  static void stab(double y, double z, double as, double max = 999.0) {
    auto &s = SB_EINHEIT.stab[std::size_t(SB_EINHEIT.m++)];
    s = SB_STAB{};
    s.y = y;
    s.z = z;
    s.start = s.wert = as;
    s.max = max;
  }
  // Material values of the code state into the record, as SB_RECHNEN does,
  // and the calculation copy.
  static void vorbereiten(std::int64_t schalter = 1) {
    SB_EINHEIT.rz.anzeige = false;
    auto &p = SB_EINHEIT.par;
    p.fcd = -0.85 * 25.0 / 1.5;
    p.ecm = 31000.0;
    p.eps_c2 = -2.0;
    p.eps_cu = -3.5;
    p.fyd = 500.0 / 1.15;
    p.es = 200000.0;
    p.eps_yd = p.fyd / p.es * 1000.0;
    p.eps_su = 25.0;
    ASSERT_EQ(ksb::vorbereiten(schalter), 0);
  }
  static bool flagge(int k) { return SB_EINHEIT.erg.meldung[std::size_t(k)] != 0; }
  static int flaggen() {
    int n = 0;
    for (int k = 1; k <= kSbMeldungen; ++k) n += flagge(k) ? 1 : 0;
    return n;
  }
};

// ∫ Y^a Z^b over the rectangle [y0, y1] × [z0, z1].
double integral(int a, int b, double y0, double y1, double z0, double z1) {
  return (std::pow(y1, a + 1) - std::pow(y0, a + 1)) / (a + 1) * (std::pow(z1, b + 1) - std::pow(z0, b + 1)) / (b + 1);
}

TEST_F(Sb, PolygonSumsMatchTheRectangleIntegralsAndKeepTheirSign) {
  struct Fall {
    double y0, y1, z0, z1;
  };
  for (const Fall &f : {Fall{-1, 2, -3, 1.5}, Fall{0.5, 4, 1, 2}, Fall{-2, -1, -5, 3}}) {
    const double y[5] = {f.y0, f.y1, f.y1, f.y0, f.y0};
    const double z[5] = {f.z0, f.z0, f.z1, f.z1, f.z0};
    SbMatrix m2, m3;
    SB_POLYGON_MOMENTE(y, z, 5, 0, m2, m3);
    auto I = [&](int a, int b) { return integral(a, b, f.y0, f.y1, f.z0, f.z1); };
    const double erw2[9] = {I(0, 0), I(1, 0), I(0, 1), I(1, 0), I(2, 0), I(1, 1), I(0, 1), I(1, 1), I(0, 2)};
    const double erw3[9] = {I(1, 1), I(2, 1), I(1, 2), I(2, 0), I(3, 0), I(2, 1), I(0, 2), I(1, 2), I(0, 3)};
    for (int k = 0; k < 9; ++k) {
      EXPECT_NEAR(m2[std::size_t(k)], erw2[k], 1e-9 * (1 + std::fabs(erw2[k]))) << k;
      EXPECT_NEAR(m3[std::size_t(k)], erw3[k], 1e-9 * (1 + std::fabs(erw3[k]))) << k;
    }
    // Mode 1: the first row only; mode 2 clears M3.
    SB_POLYGON_MOMENTE(y, z, 5, 1, m2, m3);
    EXPECT_NEAR(m2[0], I(0, 0), 1e-9);
    EXPECT_NEAR(m2[3], I(1, 0), 1e-9);
    EXPECT_NEAR(m2[6], I(0, 1), 1e-9);
    EXPECT_EQ(m2[4], 0.0);
    SB_POLYGON_MOMENTE(y, z, 5, 2, m2, m3);
    EXPECT_NEAR(m2[8], I(0, 2), 1e-9);
    EXPECT_EQ(m3[4], 0.0);
    // Clockwise: the sums are signed.
    const double yr[5] = {f.y0, f.y0, f.y1, f.y1, f.y0};
    const double zr[5] = {f.z0, f.z1, f.z1, f.z0, f.z0};
    SB_POLYGON_MOMENTE(yr, zr, 5, 0, m2, m3);
    EXPECT_NEAR(m2[0], -I(0, 0), 1e-9);
  }
  SbMatrix m2, m3;
  const double eins[1] = {1.0};
  SB_POLYGON_MOMENTE(eins, eins, 1, 0, m2, m3);
  EXPECT_EQ(m2[0], 0.0);
}

// Parabola-rectangle integrals over strain (calculation units): ∫σ dε and
// ∫σ ε dε from e1 to 0 (e1 <= 0).
struct Pr {
  double fcd, ec2;
  double sigma(double e) const { return e <= ec2 ? fcd : (2 * fcd / ec2) * e - fcd / (ec2 * ec2) * e * e; }
  double f0(double e1) const {  // ∫ σ dε
    auto p = [&](double e) { return (fcd / ec2) * e * e - fcd / (3 * ec2 * ec2) * e * e * e; };
    if (e1 >= ec2) return -p(e1);
    return -p(ec2) + fcd * (ec2 - e1);
  }
  double f1(double e1) const {  // ∫ σ ε dε
    auto p = [&](double e) { return (2 * fcd / ec2) * e * e * e / 3 - fcd / (4 * ec2 * ec2) * e * e * e * e; };
    if (e1 >= ec2) return -p(e1);
    return -p(ec2) + fcd * (ec2 * ec2 - e1 * e1) / 2;
  }
};

TEST_F(Sb, ConcreteResultantsMatchClosedFormsForRectangleStrainPlanes) {
  const double b = 0.4, h = 0.6;
  rechteck(b, h);
  vorbereiten(1);
  const auto &rz = SB_EINHEIT.rz;
  const Pr pr{rz.fcd, rz.eps_c2};
  const double bd = b * 10, hd = h * 10;
  struct Fall {
    const char *name;
    double e0, ky, kz;
  };
  // Uncracked (whole section compressed, parabola or both ranges), cracked
  // about z or y (edge in the parabola or the constant range), tension only.
  const Fall faelle[] = {
      {"konstant parabel", -0.0012, 0, 0},
      {"konstant rechteck", -0.0025, 0, 0},
      {"zug", 0.001, 0, 0},
      {"gerissen z parabel", 0, 0, 0.0015 / (hd / 2)},
      {"gerissen z rechteck", 0, 0, -0.0034 / (hd / 2)},
      {"gerissen y", 0, 0.003 / (bd / 2), 0},
      {"gedrueckt schraeg", -0.001, 0, 0.0008 / (hd / 2)},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    for (std::int64_t art : {1, 2}) {
      SbVektor r;
      SbMatrix k;
      ksb::kraefte({f.e0, f.ky, f.kz}, art, r, k);
      double n = 0, ry = 0, rz_ = 0;
      if (f.ky == 0 && f.kz == 0) {
        n = f.e0 < 0 ? pr.sigma(f.e0) * bd * hd : 0.0;
      } else if (f.ky == 0) {
        // ε = e0 + kz Z over Z in [-h/2, h/2]; compression where ε <= 0.
        const double ea = f.e0 - std::fabs(f.kz) * hd / 2, eb = f.e0 + std::fabs(f.kz) * hd / 2;
        const double top = std::min(eb, 0.0);
        const double k = std::fabs(f.kz);
        n = bd / k * (pr.f0(ea) - pr.f0(top));
        // ∫σ Z dZ with Z = (ε - e0)/kz.
        const double m = bd / (k * k) * ((pr.f1(ea) - pr.f1(top)) - f.e0 * (pr.f0(ea) - pr.f0(top)));
        rz_ = f.kz > 0 ? m : -m;
      } else {
        const double k = std::fabs(f.ky);
        const double ea = f.e0 - k * bd / 2;
        n = hd / k * (pr.f0(ea) - pr.f0(std::min(f.e0 + k * bd / 2, 0.0)));
        ry = hd / (k * k) * (pr.f1(ea) - f.e0 * pr.f0(ea));
      }
      EXPECT_NEAR(r[0], n, 1e-9 * (1 + std::fabs(n))) << art;
      EXPECT_NEAR(r[1], ry, 1e-9 * (1 + std::fabs(ry))) << art;
      EXPECT_NEAR(r[2], rz_, 1e-9 * (1 + std::fabs(rz_))) << art;
    }
  }
}

TEST_F(Sb, SymmetricPlanesGiveSymmetricForcesAndTheLayersMatchTheClosedForm) {
  rechteck(0.5, 0.5);
  vorbereiten(1);
  // A diagonal plane on a square: RY = RZ; the opposite diagonal: RY = -RZ.
  for (double s : {1.0, -1.0}) {
    SbVektor r;
    SbMatrix k;
    ksb::kraefte({-0.0005, 0.0006, s * 0.0006}, 2, r, k);
    EXPECT_NEAR(r[1], s * r[2], 1e-9 * std::fabs(r[1]));
    EXPECT_NEAR(k[3 + 1], k[6 + 2],
                1e-9 * std::fabs(k[4]));  // ∂RY/∂ky = ∂RZ/∂kz
  }
  // A plane antisymmetric about the centroid (ε0 = 0) of the uncracked
  // stiff section carries no N when concrete is linear in both signs: here
  // the concrete takes only compression, so N < 0 and RZ from it alone.
  SbVektor r2, r3;
  SbMatrix k;
  const SbVektor p = {0.0, 0.0, 0.0035 / 2.5};
  ksb::kraefte(p, 2, r2, k);
  SB_EINHEIT.par.iterationsart = 3;
  ksb::kraefte(p, 3, r3, k);
  EXPECT_LT(r2[0], 0.0);
  EXPECT_NEAR(r3[0], r2[0], 0.01 * std::fabs(r2[0]));
  EXPECT_NEAR(r3[2], r2[2], 0.01 * std::fabs(r2[2]));
}

TEST_F(Sb, BarsCarrySteelStressAndDisplaceTheirConcreteInCompression) {
  rechteck(0.4, 0.6);
  stab(0.1, 0.25, 10.0);
  stab(-0.1, -0.25, 10.0);
  vorbereiten(1);
  const double fyd = 500.0 / 1.15 * 10, es = 200000.0 * 10, as = 10e-4 * 100;
  const Pr pr{SB_EINHEIT.rz.fcd, SB_EINHEIT.rz.eps_c2};
  struct Fall {
    double e1, e2, s1, s2;  // strains of the two bars, their net stresses
  };
  for (const Fall &f :
       {Fall{0.001, -0.001, es * 0.001, -es * 0.001 - pr.sigma(-0.001)}, Fall{0.01, -0.003, fyd, -fyd - pr.fcd}}) {
    // Plane through both bar strains, varying along z only.
    const double kz = (f.e1 - f.e2) / 5.0;
    const double e0 = f.e1 - kz * 2.5;
    SbVektor r;
    SB_KRAEFTE_STAHL({e0, 0, kz}, r);
    const double f1 = f.s1 * as, f2 = f.s2 * as;
    EXPECT_NEAR(r[0], f1 + f2, 1e-6 * std::fabs(f1));
    EXPECT_NEAR(r[1], 1.0 * f1 - 1.0 * f2, 1e-6 * std::fabs(f1));
    EXPECT_NEAR(r[2], 2.5 * f1 - 2.5 * f2, 1e-6 * std::fabs(f1));
  }
}

// Central differences of the forces against the system matrix of kinds 2
// (closed-form regions) and 3 (layers).
TEST_F(Sb, TangentMatchesFiniteDifferencesOfTheResultants) {
  rechteck(0.4, 0.6);
  stab(0.15, 0.25, 6.0);
  stab(-0.15, 0.25, 6.0);
  stab(0.15, -0.25, 4.0);
  stab(-0.15, -0.25, 4.0);
  const std::vector<SbVektor> ebenen = {
      {-0.00043, 0.0, 0.0},         // uncracked, elastic bars (off the layer nodes)
      {0.0002, 0.0002, 0.00055},    // cracked, edge in the parabola range
      {0.0001, -0.00025, 0.00085},  // cracked, a corner in the constant range
      {-0.0012, 0.0001, -0.0002},   // compressed, both ranges
  };
  for (std::int64_t art : {2, 3}) {
    vorbereiten(art == 3 ? 0 : 1);
    SB_EINHEIT.par.iterationsart = art;
    for (const SbVektor &p : ebenen) {
      SbVektor r;
      SbMatrix k;
      ksb::kraefte(p, art, r, k);
      for (int j = 0; j < 3; ++j) {
        const double h = j == 0 ? 1e-8 : 1e-9;
        SbVektor pp = p, pm = p, rp, rm;
        SbMatrix kk;
        pp[std::size_t(j)] += h;
        pm[std::size_t(j)] -= h;
        ksb::kraefte(pp, art, rp, kk);
        ksb::kraefte(pm, art, rm, kk);
        for (int i = 0; i < 3; ++i) {
          const double fd = (rp[std::size_t(i)] - rm[std::size_t(i)]) / (2 * h);
          const double a = k[std::size_t(j * 3 + i)];
          EXPECT_NEAR(a, fd, 1e-4 * (std::fabs(fd) + std::fabs(k[0]) * 0.01))
              << "kind " << art << " plane " << p[0] << "/" << p[1] << "/" << p[2] << " (" << i << "," << j << ")";
        }
      }
    }
  }
}

TEST_F(Sb, ClippedRegionHoldsTheStripAndClosesItself) {
  rechteck(0.4, 0.6);
  vorbereiten(1);
  // Strain along z from +2 ‰ (z = -3 dm) to -4 ‰ (z = +3 dm): ε = -1‰ - 1‰/dm ·
  // Z.
  const SbVektor p = {-0.001, 0.0, -0.001};
  SB_BEREICH_POLYGON(p, 3);
  const auto &rz = SB_EINHEIT.rz;
  // Parabola strip: 0 >= ε > -2 ‰, Z from -1 to 1 dm.
  ASSERT_GE(rz.bereich_n, 5);
  double zmin = 1e9, zmax = -1e9;
  for (std::int64_t k = 0; k < rz.bereich_n; ++k) {
    zmin = std::min(zmin, rz.bereich_z[std::size_t(k)]);
    zmax = std::max(zmax, rz.bereich_z[std::size_t(k)]);
  }
  EXPECT_NEAR(zmin, -1.0, 1e-12);
  EXPECT_NEAR(zmax, 1.0, 1e-12);
  EXPECT_EQ(rz.bereich_y[0], rz.bereich_y[std::size_t(rz.bereich_n - 1)]);
  EXPECT_EQ(rz.bereich_z[0], rz.bereich_z[std::size_t(rz.bereich_n - 1)]);
  // An edge jumping over the whole strip: a steep plane with all corners
  // outside the parabola range still gives the band.
  SB_BEREICH_POLYGON({-0.001, 0.0, -0.01}, 3);
  SbMatrix m2, m3;
  SB_POLYGON_MOMENTE(rz.bereich_y.data(), rz.bereich_z.data(), rz.bereich_n, 1, m2, m3);
  EXPECT_NEAR(m2[0], 4.0 * 0.2, 1e-12);  // width 4 dm, band 0.2 dm
  // Constant tension or zero strain: no concrete; a range code outside the
  // list is reported.
  SB_BEREICH_POLYGON({0.0005, 0.0, 0.0}, 3);
  EXPECT_EQ(rz.bereich_n, 0);
  SB_BEREICH_POLYGON({0.0, 0.0, 0.0}, 3);
  EXPECT_EQ(rz.bereich_n, 0);
  SB_BEREICH_POLYGON(p, 7);
  EXPECT_EQ(rz.bereich_n, 0);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("k-Bereich"), std::string::npos);
}

TEST_F(Sb, LineOfGivenStrainAndCramer) {
  std::int64_t art = -1;
  double y1, z1, y2, z2;
  SB_NULLLINIE(0.0, {0.0, 0.001, 0.002}, art, y1, z1, y2, z2);
  EXPECT_EQ(art, 0);
  EXPECT_EQ(y1, 0.0);
  EXPECT_EQ(z2, 0.0);
  EXPECT_EQ(z1, 0.0);
  SB_NULLLINIE(0.001, {-0.001, 0.001, 0.0}, art, y1, z1, y2, z2);
  EXPECT_EQ(art, 1);
  EXPECT_DOUBLE_EQ(y1, 2.0);
  EXPECT_EQ(z1, 10.0);
  SB_NULLLINIE(0.0, {0.001, 0.0, 0.0005}, art, y1, z1, y2, z2);
  EXPECT_EQ(art, 2);
  EXPECT_DOUBLE_EQ(z1, -2.0);
  SB_NULLLINIE(0.0, {0.001, 0.0, 0.0}, art, y1, z1, y2, z2);
  EXPECT_EQ(art, 3);
  SbVektor x = {1, 2, 3};
  const SbMatrix a = {2, 0, 1, 1, 3, 0, 0, 1, 4};
  SbVektor b;
  SB_MATVEK(a, x, b);
  ASSERT_EQ(SB_CRAMER(a, b), 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[std::size_t(i)], x[std::size_t(i)], 1e-12);
  SB_EINHEIT.erg.meldung = {};
  const SbMatrix singulaer = {1, 2, 3, 2, 4, 6, 0, 1, 1};
  EXPECT_EQ(SB_CRAMER(singulaer, b), 1);
  EXPECT_TRUE(flagge(40));
}

// ---- interface and iteration ----

// The test section of the module's worked case: 0.4 × 0.6, four corner bars
// 0.05 in, 15 cm² each, C25/30, B500A, no concrete tension.
void saeule(std::int64_t iteration, std::int64_t bemessung, std::int64_t berechnung, double start = 15.0) {
  SB_INIT();
  std::int64_t norm = 3;
  STB_SET_NORM(norm);
  STB_SET_MATERIAL(25, 1, 0, 1, 1.5, 1.15, 0);
  SB_SET_PARAMETER(0.01, iteration, bemessung, berechnung, 1, 100, 1, 0.0);
  SB_QUERSCHNITT_GENERIEREN(1, 0.4, 0.6, 0, 0, 0, 0, 0.05, 0.05, 0, 0);
  auto &u = SB_EINHEIT;
  u.m = 0;
  for (double y : {0.15, -0.15})
    for (double z : {0.25, -0.25}) {
      auto &s = u.stab[std::size_t(u.m++)];
      s = SB_STAB{};
      s.y = y;
      s.z = z;
      s.start = start;
      s.max = 999.0;
    }
}

double eckdehnung(bool gross) {
  const auto &rz = SB_EINHEIT.rz;
  double g = 0, k = 0;
  SB_DEHNUNG_EXTREMA(rz.ebene, rz.n, rz.y.data(), rz.z.data(), g, k);
  return (gross ? g : k) * 1000.0;
}

TEST_F(Sb, CheckOfTheColumnMeetsTheFibreSolutionForEveryIterationKind) {
  for (std::int64_t art : {2, 1, 3}) {
    SCOPED_TRACE(art);
    saeule(art, 1, 0);
    SB_SET_LASTEN(-1200, 450, 220, 1.0, 0, 0, 0);
    ASSERT_EQ(SB_RECHNEN(1), 0);
    EXPECT_EQ(flaggen(), 0);
    const double tol = art == 2 ? 0.002 : 0.01;
    EXPECT_NEAR(eckdehnung(false), -2.403, 2.403 * tol);
    EXPECT_NEAR(eckdehnung(true), 2.140, 2.140 * tol);
    EXPECT_NEAR(SB_EINHEIT.erg.eiy2, 109.9, 109.9 * tol);
    EXPECT_NEAR(SB_EINHEIT.erg.eiz2, 42.17, 42.17 * tol);
    EXPECT_EQ(SB_EINHEIT.erg.gerissen, 1);
    // Equilibrium: internal forces of the final plane equal the loads.
    SbVektor r;
    SbMatrix k;
    ksb::kraefte(SB_EINHEIT.rz.ebene, art, r, k);
    EXPECT_NEAR(r[0], -1200.0, 0.5);
    EXPECT_NEAR(r[2], 4500.0, 5.0);
    EXPECT_NEAR(r[1], -2200.0, 5.0);
    if (art == 2) {
      // Bar strains and stresses of the fibre solution.
      double g = 0, kl = 0, sg = 0, sk = 0;
      const auto &rz = SB_EINHEIT.rz;
      double y[4], z[4];
      for (int j = 0; j < 4; ++j) {
        y[j] = SB_EINHEIT.stab[std::size_t(j)].y * 10;
        z[j] = SB_EINHEIT.stab[std::size_t(j)].z * 10;
      }
      SB_DEHNUNG_EXTREMA(rz.ebene, 4, y, z, g, kl);
      SB_SIG_STAHL(g, sg);
      SB_SIG_STAHL(kl, sk);
      EXPECT_NEAR(g * 1000, 1.674, 0.002);
      EXPECT_NEAR(kl * 1000, -1.937, 0.002);
      EXPECT_NEAR(sg / 10, 334.8, 0.4);
      EXPECT_NEAR(sk / 10, -387.5, 0.4);
    }
  }
}

TEST_F(Sb, LoadsBeyondTheCapacityEndWithTheirMessages) {
  struct Fall {
    const char *name;
    std::int64_t art, bemessung, berechnung;
    double n, my, mz, start, max;
    std::vector<int> flaggen;
  };
  const Fall faelle[] = {
      {"ueberdrueckt", 2, 1, 0, -8000, 10, 0, 15, 999, {2, 3}},
      {"druckseite", 2, 1, 0, -1200, 900, 500, 15, 999, {1, 8, 9}},
      {"voll gezogen", 2, 1, 0, 4000, 0, 0, 15, 999, {7, 8, 9}},
      {"zugseite", 2, 1, 0, 0, 40, 0, 0.3, 999, {4}},
      {"druckseite lamellen", 3, 1, 0, 0, 500, 200, 2, 999, {1, 8, 9}},
      {"maximum alle", 2, 2, 1, -1200, 900, 500, 1, 2, {35, 36}},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    saeule(f.art, f.bemessung, f.berechnung, f.start);
    for (std::int64_t j = 0; j < SB_EINHEIT.m; ++j) SB_EINHEIT.stab[std::size_t(j)].max = f.max;
    SB_SET_LASTEN(f.n, f.my, f.mz, 1.0, 0, 0, 0);
    const double eiy = SB_EINHEIT.erg.eiy2;
    ASSERT_EQ(SB_RECHNEN(1), 0);
    for (int k : f.flaggen) EXPECT_TRUE(flagge(k)) << k;
    EXPECT_EQ(flaggen(), int(f.flaggen.size()));
    EXPECT_EQ(SB_EINHEIT.erg.gerissen, 0);
    EXPECT_EQ(SB_EINHEIT.erg.eiy2, eiy);
  }
}

// The frame's stiffness runs: layers with concrete tension, C30/37, B500
// at service level, the portal's 0.30 × 0.50 with three bars a face.
void portalquerschnitt(double as_unten, double as_oben) {
  SB_INIT();
  std::int64_t norm = 3;
  STB_SET_NORM(norm);
  STB_SET_MATERIAL(30, 500, 5, 3, 1.0, 1.0, 1);
  SB_SET_PARAMETER(0.01, 3, 1, 0, 1, 100, 1, 0.1);
  SB_QUERSCHNITT_GENERIEREN(1, 0.3, 0.5, 0, 0, 0, 0, 0.06, 0.06, as_unten, as_oben);
}

TEST_F(Sb, ConcreteTensionGivesWayWhereNoEquilibriumHoldsWithIt) {
  struct Fall {
    const char *name;
    double n, my, as_unten, as_oben;
    bool gerissen, ohne_zug;
  };
  // Below the cracking moment the section keeps its tension zone. At the
  // column head the softening tension zone let the steps circle until the
  // iteration gave up (flag 39), and the frame took the gross stiffness: now
  // the run starts again without concrete tension and finds the cracked
  // equilibrium.
  const Fall faelle[] = {
      {"ungerissen", -30, 11.13, 1.0, 1.0, false, false},
      {"riegelende", -8.39, -22.45, 1.0, 1.418, true, false},
      {"stielkopf", -30, -22.45, 1.0, 1.054, true, true},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.name);
    portalquerschnitt(f.as_unten, f.as_oben);
    SB_SET_LASTEN(f.n, f.my, 0, 1.0, 0, 0, 0);
    ASSERT_EQ(SB_RECHNEN(0), 0);
    EXPECT_TRUE(SB_GLEICHGEWICHT());
    EXPECT_EQ(flagge(42), f.ohne_zug);
    EXPECT_EQ(flaggen(), f.ohne_zug ? 1 : 0);
    EXPECT_EQ(SB_EINHEIT.erg.gerissen, f.gerissen ? 1 : 0);
    SbVektor r;
    SbMatrix k;
    ksb::kraefte(SB_EINHEIT.rz.ebene, 3, r, k);
    EXPECT_NEAR(r[0], f.n, 0.05);
    EXPECT_NEAR(r[2], 10.0 * f.my, 0.1);
    double ea = 0, ei = 0;
    std::int64_t gerissen = 0;
    SB_GET_STEIFIGKEIT(ea, ei, gerissen);
    if (f.gerissen) {
      // Cracked: about 5 MNm², a twentieth of the gross section's.
      EXPECT_GT(ei, 3.0);
      EXPECT_LT(ei, 8.0);
    } else {
      EXPECT_EQ(ei, SB_EINHEIT.erg.eiy1);
    }
  }
  // No steel on the tension face: no equilibrium with or without concrete
  // tension; the stiffness of the run is not there to take.
  portalquerschnitt(0.0, 1.418);
  SB_SET_LASTEN(0, 22.45, 0, 1.0, 0, 0, 0);
  ASSERT_EQ(SB_RECHNEN(0), 0);
  // The compression zone gives out first: tension off (41), then "no
  // equilibrium, raise the reinforcement" (1, 8, 9).
  for (int k : {1, 8, 9, 41}) EXPECT_TRUE(flagge(k)) << k;
  EXPECT_EQ(flaggen(), 4);
  EXPECT_FALSE(SB_GLEICHGEWICHT());
  EXPECT_EQ(SB_EINHEIT.erg.gerissen, 0);
}

TEST_F(Sb, DesignRaisesTheBarsUntilTheStrainsHold) {
  // All bars together from 0: the column needs 12.0 cm² a bar.
  saeule(2, 2, 1, 0.0);
  SB_SET_LASTEN(-1200, 450, 220, 1.0, 0, 0, 0);
  ASSERT_EQ(SB_RECHNEN(1), 0);
  EXPECT_EQ(flaggen(), 0);
  for (std::int64_t j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(SB_EINHEIT.stab[std::size_t(j)].wert, 12.0) << j;
  // Selective: the bars grow each by its own strains, and the final plane
  // holds the limits.
  saeule(2, 3, 1, 1.0);
  SB_SET_LASTEN(0, 300, 100, 1.0, 0, 0, 0);
  ASSERT_EQ(SB_RECHNEN(1), 0);
  EXPECT_EQ(flaggen(), 0);
  const auto &s = SB_EINHEIT.stab;
  double summe = 0.0;
  for (std::int64_t j = 0; j < 4; ++j) {
    EXPECT_GT(s[std::size_t(j)].wert, 1.0) << j;
    summe += s[std::size_t(j)].wert;
  }
  EXPECT_NE(s[0].wert, s[3].wert);
  EXPECT_LE(eckdehnung(true), 25.0);
  EXPECT_GE(eckdehnung(false), -3.5);
  EXPECT_LT(SB_EINHEIT.rz.norm_r, 0.01);
  // 300 kNm over a lever arm of about 0.45 m wants some 15 cm² in tension.
  EXPECT_GT(summe, 14.0);
}

TEST_F(Sb, RaisingOneBarFollowsTheSeriesAndTheCaps) {
  struct Fall {
    std::int64_t eingabe, bemessung;
    double wert, max, neu;
    int status;
  };
  const Fall faelle[] = {
      {0, 3, 14, 40, 16, 0}, {0, 3, 16, 40, 20, 0}, {0, 3, 28, 40, 32, 0},    {0, 3, 32, 99, 40, 0},
      {0, 3, 0, 40, 6, 0},   {0, 3, 40, 99, 40, 0}, {1, 3, 2.0, 999, 2.5, 0}, {1, 3, 999, 5000, 999, 0},
      {0, 2, 20, 20, 20, 1}, {0, 1, 20, 20, 25, 0},
  };
  for (const Fall &f : faelle) {
    SB_EINHEIT.par.stabeingabe = f.eingabe;
    SB_EINHEIT.par.bemessungsart = f.bemessung;
    SB_EINHEIT.erg.meldung = {};
    SB_EINHEIT.rz.bew_geaendert = false;
    double w = f.wert;
    EXPECT_EQ(SB_BEWEHRUNG_ERHOEHEN(w, f.max), f.status) << f.wert;
    EXPECT_DOUBLE_EQ(w, f.neu) << f.wert;
    EXPECT_TRUE(SB_EINHEIT.rz.bew_geaendert);
    EXPECT_EQ(flagge(35), f.status == 1);
  }
  double a = 0;
  SB_EINHEIT.par.stabeingabe = 0;
  SB_STABFLAECHE(20.0, a);
  EXPECT_NEAR(a, 3.14159, 1e-5);
}

TEST_F(Sb, GeneratedRectangleStandsOnItsCentroid) {
  SB_QUERSCHNITT_GENERIEREN(1, 0.4, 0.7, 0, 0, 0, 0, 0.05, 0.05, 6.0, 0.0);
  const auto &u = SB_EINHEIT;
  ASSERT_EQ(u.n, 5);
  const double y[5] = {0.2, -0.2, -0.2, 0.2, 0.2}, z[5] = {0.35, 0.35, -0.35, -0.35, 0.35};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(u.y[std::size_t(k)], y[k], 1e-12);
    EXPECT_NEAR(u.z[std::size_t(k)], z[k], 1e-12);
  }
  ASSERT_EQ(u.m, 3);
  const double sy[3] = {0.15, 0.0, -0.15};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(u.stab[std::size_t(j)].y, sy[j], 1e-12);
    EXPECT_NEAR(u.stab[std::size_t(j)].z, 0.30, 1e-12);
    EXPECT_NEAR(u.stab[std::size_t(j)].start, 2.0, 1e-12);
  }
  // Upper bars of a T: under the flange's upper corners; As1 0.01 places none.
  SB_QUERSCHNITT_GENERIEREN(2, 0.3, 0.7, 1.0, 0.2, 0, 0, 0.05, 0.04, 0.01, 3.0);
  ASSERT_EQ(u.m, 3);
  for (int j = 0; j < 3; ++j) EXPECT_LT(u.stab[std::size_t(j)].z, 0.0);
  const std::int64_t n = u.n;
  const double y1 = u.y[0];
  // Another kind keeps the section; the bar input becomes areas.
  SB_EINHEIT.par.stabeingabe = 0;
  SB_QUERSCHNITT_GENERIEREN(6, 1, 1, 0, 0, 0, 0, 0, 0, 9, 9);
  EXPECT_EQ(u.n, n);
  EXPECT_EQ(u.y[0], y1);
  EXPECT_EQ(u.par.stabeingabe, 1);
}

TEST_F(Sb, ZeroLoadsGiveTheIdealStiffnessOnly) {
  saeule(2, 1, 0);
  SB_SET_LASTEN(0, 0, 0, 1.0, 0, 0, 0);
  ASSERT_EQ(SB_RECHNEN(0), 0);
  double ecm = 0;
  STB_ECM(ecm);
  const double n1 = 200000.0 / ecm - 1.0, as = 60e-4;
  EXPECT_NEAR(SB_EINHEIT.erg.ea1, (0.24 + n1 * as) * ecm, 1e-6 * 0.24 * ecm);
  EXPECT_NEAR(SB_EINHEIT.erg.eiy1, (0.4 * 0.216 / 12 + n1 * as * 0.0625) * ecm, 1e-6 * ecm);
  EXPECT_NEAR(SB_EINHEIT.erg.eiz1, (0.6 * 0.064 / 12 + n1 * as * 0.0225) * ecm, 1e-6 * ecm);
  EXPECT_EQ(flaggen(), 0);
  EXPECT_EQ(SB_EINHEIT.erg.gerissen, 0);
  double ea = 0, ei = 0;
  std::int64_t gerissen = 0;
  SB_GET_STEIFIGKEIT(ea, ei, gerissen);
  EXPECT_EQ(ea, SB_EINHEIT.erg.ea1);
  EXPECT_EQ(ei, SB_EINHEIT.erg.eiy1);
  EXPECT_EQ(gerissen, 0);
  // Cracked: state II about y, and the flag comes back set.
  SB_SET_LASTEN(-1200, 450, 220, 1.0, 0, 0, 0);
  ASSERT_EQ(SB_RECHNEN(1), 0);
  SB_GET_STEIFIGKEIT(ea, ei, gerissen);
  EXPECT_EQ(gerissen, 1);
  EXPECT_EQ(ei, SB_EINHEIT.erg.eiy2);
  EXPECT_LT(ei, SB_EINHEIT.erg.eiy1);
  // The block keeps user units: the same call gives the same plane.
  const SbVektor p = SB_EINHEIT.rz.ebene;
  ASSERT_EQ(SB_RECHNEN(1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(SB_EINHEIT.rz.ebene[std::size_t(i)], p[std::size_t(i)]);
  // An outline given clockwise is the same section.
  auto &u = SB_EINHEIT;
  std::reverse(u.y.begin(), u.y.begin() + u.n);
  std::reverse(u.z.begin(), u.z.begin() + u.n);
  ASSERT_EQ(SB_RECHNEN(1), 0);
  EXPECT_EQ(flaggen(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(SB_EINHEIT.rz.ebene[std::size_t(i)], p[std::size_t(i)], 1e-12);
}

TEST_F(Sb, RefusalsLeaveTheBlockAndSayWhy) {
  struct Fall {
    std::int64_t iteration, bemessung, berechnung, beton, stahl, norm;
    bool staebe;
    const char *text;
  };
  const Fall faelle[] = {
      {2, 2, 0, 0, 1, 1, true, "GG-Iteration"},       {1, 1, 0, 2, 1, 1, true, "nur mit Lamellenverfahren"},
      {3, 1, 0, 0, 2, 0, true, "nur mit neuer Norm"}, {3, 1, 0, 1, 1, 1, true, "Spannungsblock"},
      {2, 3, 1, 0, 1, 1, false, "ohne Bewehrungsst"},
  };
  for (const Fall &f : faelle) {
    saeule(f.iteration, f.bemessung, f.berechnung);
    if (!f.staebe) SB_EINHEIT.m = 0;
    SB_EINHEIT.par.betongesetz = f.beton;
    SB_EINHEIT.par.stahlgesetz = f.stahl;
    SB_EINHEIT.par.norm_neu = f.norm;
    SB_SET_LASTEN(-100, 10, 0, 1.0, 0, 0, 0);
    const SB_PARAMETER_t vorher = SB_EINHEIT.par;
    EXPECT_EQ(SB_RECHNEN(0), 1) << f.text;
    EXPECT_NE(std::string(kdialog::melde_puffer()).find(f.text), std::string::npos) << f.text;
    EXPECT_EQ(std::memcmp(&vorher, &SB_EINHEIT.par, sizeof vorher), 0) << f.text;
  }
  // An outline without area.
  saeule(2, 1, 0);
  SB_EINHEIT.n = 3;
  EXPECT_EQ(SB_RECHNEN(0), 1);
}

TEST_F(Sb, DefaultsOfTheUnit) {
  const auto &u = SB_EINHEIT;
  EXPECT_EQ(u.par.iterationsart, 3);
  EXPECT_EQ(u.par.my, 111.0);
  EXPECT_EQ(u.par.beton, 25);
  EXPECT_EQ(u.n, 0);
  EXPECT_EQ(u.m, 0);
  EXPECT_EQ(u.stab[149].max, 999.0);
  EXPECT_EQ(STB_ZUSTAND.stahlgesetz, 1);
  EXPECT_EQ(STB_ZUSTAND.beton, 25);
  EXPECT_EQ(kbase::trim_right(ksb::meldung(23)), kbase::L1("erhöhung BEWUP=2 auf die gleiche Art und Weise zu"));
  EXPECT_EQ(kbase::trim_right(ksb::meldung(42)),
            "Zugdehnung wurde deaktiviert, da mit ihr kein Gleichgewicht erreichbar ist.");
  EXPECT_EQ(kbase::trim_right(ksb::meldung(43)), "");
  EXPECT_EQ(kbase::trim_right(u.kopfzeile), "BEMESSUNG VON STAHLBETONQUERSCHNITTEN");
}

}  // namespace
