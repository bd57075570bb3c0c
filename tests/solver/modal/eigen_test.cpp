// The eigenvalue run: the response spectrum, the skyline kernels and both
// eigen-solvers on small matrices against a dense solution, plate
// frequencies against the closed forms, the modal listing, and the refused
// inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

#include "../dkt/plate_model.h"
#include "solver/modal/eigwert.h"
#include "solver/modal/spectrum.h"
#include "solver/hybrid/h4form.h"
#include "solver/root/blocks.h"

namespace {

using platetest::Mesh;
using platetest::Model;

constexpr double kPi = 3.14159265358979323846;

class EigenRun : public platetest::SolverRun {
 public:
  std::vector<std::string> listing() { return soltest::lines_of(soltest::read_file(base_ + ".aus")); }
  // Circular frequencies of the frequency table of the listing.
  std::vector<double> omegas() {
    std::vector<double> w;
    auto l = listing();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].find("Eigen     Omega") != std::string::npos) {
        for (std::size_t k = i + 3; k < l.size() && !l[k].empty(); ++k) {
          std::istringstream in(l[k]);
          int j;
          double om;
          if (in >> j >> om) w.push_back(om);
        }
        break;
      }
    return w;
  }
};

Model square(int n, Mesh mesh, int edge, double a = 8.0) {
  Model m = platetest::rectangle(n, n, a, a, mesh, edge);
  m.eigen = true;
  m.gamma = 2.5;
  return m;
}

// Simply supported and clamped squares, 16 x 16, consistent mass on the
// deflections (the rotations massless: minimum-mass rule). The fundamental
// mode lies within 1 %; the higher modes of this mesh are 1.1 to 2 % stiff
// (at 32 x 32 all four lie within 1 %).
TEST_F(EigenRun, SquarePlateFrequencies) {
  const double a = 8.0, t = 0.2;
  for (Mesh mesh : {Mesh::quad, Mesh::tri})
    for (int edge : {1, 2}) {
      Model m = square(16, mesh, edge);
      ASSERT_EQ(run(m), 0) << tail_text();
      const double D = m.E * t * t * t / 12 / (1 - m.nu * m.nu);
      const double base = std::sqrt(D / (m.gamma * t)) / (a * a);
      const auto w = omegas();
      ASSERT_EQ(w.size(), 4u) << tail_text();
      SCOPED_TRACE(std::string(mesh == Mesh::quad ? "DKQ" : "DKT") + " edge " + std::to_string(edge));
      if (edge == 2) {
        EXPECT_NEAR(w[0] / (35.99 * base), 1.0, 0.01);
        continue;
      }
      const double lam[4] = {2 * kPi * kPi, 5 * kPi * kPi, 5 * kPi * kPi, 8 * kPi * kPi};
      EXPECT_NEAR(w[0] / (lam[0] * base), 1.0, 0.01);
      for (int i = 1; i < 4; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(i)] / (lam[i] * base), 1.0, 0.025) << i;
      EXPECT_NEAR(w[1] / w[2], 1.0, 1e-5);  // the double eigenvalue
      // mode records: one displacement record a mode
      auto v1 = platetest::node_values(base_, 1, static_cast<int>(m.nodes.size()));
      auto v4 = platetest::node_values(base_, 4, static_cast<int>(m.nodes.size()));
      ASSERT_EQ(v1.size(), 6 * m.nodes.size());
      ASSERT_EQ(v4.size(), 6 * m.nodes.size());
      const int c = platetest::node_at(m, a / 2, a / 2), q = platetest::node_at(m, a / 4, a / 4);
      EXPECT_NE(v1[6 * static_cast<std::size_t>(c - 1) + 2], 0.0f);
      // mode 4 (two half waves each way) has a node line through the centre
      EXPECT_NEAR(v4[6 * static_cast<std::size_t>(c - 1) + 2] / v4[6 * static_cast<std::size_t>(q - 1) + 2], 0.0, 1e-3);
    }
}

// Dense reference: K and M of a small plate assembled here from the element
// routines, lumped masses raised to the floor, all eigenvalues by Jacobi
// rotations of M^-1/2 K M^-1/2.
std::vector<double> dense_eigenvalues(const Model& m, double minmass) {
  // equations: per node w, rx, ry where the code is 0
  std::vector<std::array<int, 3>> eq(m.nodes.size());
  int neq = 0;
  for (std::size_t n = 0; n < m.nodes.size(); ++n)
    for (int f = 0; f < 3; ++f) eq[n][static_cast<std::size_t>(f)] = m.nodes[n].code[f] == 0 ? ++neq : 0;
  std::vector<double> K(static_cast<std::size_t>(neq * neq), 0.0), M(static_cast<std::size_t>(neq), 0.0);
  el = el_t{};
  el.npar[6] = m.nint;
  el.npar[7] = 1;
  dyvar.imass = 1;
  for (const auto& e : m.elements) {
    double xy[8], s[78], em[78], B[36];
    const double prop[4] = {m.E, m.nu, m.ks, m.gamma};
    for (int k = 0; k < e.count; ++k) {
      xy[2 * k] = m.nodes[static_cast<std::size_t>(e.nodes[k] - 1)].x;
      xy[2 * k + 1] = m.nodes[static_cast<std::size_t>(e.nodes[k] - 1)].y;
    }
    const int nd = 3 * e.count;
    EXPECT_EQ(DKT1(e.t1, e.t2, prop, xy, s, nd, e.count, B, 0.0), 0);
    EXPECT_EQ(MASS13(e.t1, prop, xy, em, nd, e.count), 0);
    auto lm = [&](int i) { return eq[static_cast<std::size_t>(e.nodes[(i - 1) / 3] - 1)][static_cast<std::size_t>((i - 1) % 3)]; };
    for (int i = 1; i <= nd; ++i) {
      if (lm(i) && em[i - 1] != 0) M[static_cast<std::size_t>(lm(i) - 1)] += em[i - 1];
      for (int j = i; j <= nd; ++j) {
        const double v = s[plane4::packed(i, j, nd) - 1];
        if (!lm(i) || !lm(j)) continue;
        K[static_cast<std::size_t>((lm(i) - 1) * neq + lm(j) - 1)] += v;
        if (lm(i) != lm(j) || i != j) K[static_cast<std::size_t>((lm(j) - 1) * neq + lm(i) - 1)] += i == j ? 0.0 : v;
      }
    }
  }
  el = el_t{};
  for (double& v : M) v = std::max(v, minmass);
  std::vector<double> A(K);
  for (int i = 0; i < neq; ++i)
    for (int j = 0; j < neq; ++j)
      A[static_cast<std::size_t>(i * neq + j)] /= std::sqrt(M[static_cast<std::size_t>(i)] * M[static_cast<std::size_t>(j)]);
  auto at = [&](int i, int j) -> double& { return A[static_cast<std::size_t>(i * neq + j)]; };
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0;
    for (int p = 0; p < neq; ++p)
      for (int q = p + 1; q < neq; ++q) off += at(p, q) * at(p, q);
    if (off < 1e-30) break;
    for (int p = 0; p < neq; ++p)
      for (int q = p + 1; q < neq; ++q) {
        if (std::fabs(at(p, q)) < 1e-300) continue;
        const double th = (at(q, q) - at(p, p)) / (2 * at(p, q));
        const double t = (th >= 0 ? 1 : -1) / (std::fabs(th) + std::sqrt(th * th + 1));
        const double c = 1 / std::sqrt(t * t + 1), sn = t * c;
        for (int k = 0; k < neq; ++k) {
          const double akp = at(k, p), akq = at(k, q);
          at(k, p) = c * akp - sn * akq;
          at(k, q) = sn * akp + c * akq;
        }
        for (int k = 0; k < neq; ++k) {
          const double apk = at(p, k), aqk = at(q, k);
          at(p, k) = c * apk - sn * aqk;
          at(q, k) = sn * apk + c * aqk;
        }
      }
  }
  std::vector<double> lam;
  for (int i = 0; i < neq; ++i) lam.push_back(at(i, i));
  std::sort(lam.begin(), lam.end());
  return lam;
}

// The subspace iteration's eigenvalues (14 digits in the listing) against
// the dense solution, and the vector iteration's frequencies against those
// of the subspace iteration.
TEST_F(EigenRun, BothIterationsMatchADenseSolution) {
  Model m = square(3, Mesh::mixed, 1, 6.0);
  m.imass = 1;
  m.minmass = 0.05;
  m.neigv = 3;
  m.rtol = 1e-6;
  m.nitem = 200;
  const auto lam = dense_eigenvalues(m, m.minmass);
  ASSERT_EQ(run(m), 0) << tail_text();
  std::vector<double> sub;
  {
    auto l = listing();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].find("DIE BERECHNETEN EIGENWERTE SIND") != std::string::npos) {
        std::istringstream in(l[i + 2]);
        double v;
        while (in >> v) sub.push_back(v);
      }
  }
  ASSERT_EQ(sub.size(), 3u) << tail_text();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(sub[static_cast<std::size_t>(i)] / lam[static_cast<std::size_t>(i)], 1.0, 1e-8) << i;
  const auto ws = omegas();
  m.lmeth = 1;
  m.epsm = 1e-24;
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto wv = omegas();
  ASSERT_EQ(wv.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(wv[static_cast<std::size_t>(i)] / std::sqrt(sub[static_cast<std::size_t>(i)]), 1.0, 1e-6) << i;
    EXPECT_NEAR(wv[static_cast<std::size_t>(i)] / ws[static_cast<std::size_t>(i)], 1.0, 1e-6) << i;
  }
}

// Lines of the modal listing that start with `head`, split into numbers.
std::vector<std::vector<double>> rows(const std::vector<std::string>& l, const std::string& head) {
  std::vector<std::vector<double>> out;
  for (const auto& s : l)
    if (s.rfind(head, 0) == 0) {
      std::istringstream in(s.substr(head.size()));
      std::vector<double> v;
      double x;
      while (in >> x) v.push_back(x);
      out.push_back(v);
    }
  return out;
}

// A complete mode set carries the whole mass of the deflection direction
// ("fac" 1); the directions without mass show 0. With one mode the CQC
// value equals the SRSS value.
TEST_F(EigenRun, ModalMassesAndCombinations) {
  Model m = square(2, Mesh::quad, 1, 4.0);  // 9 nodes: one free deflection, 8 x 2 + 3 rotations
  m.imass = 1;
  m.minmass = 0.5;  // the rotations get a mass of their own
  m.neigv = 19;
  m.rtol = 1e-6;
  m.nitem = 100;
  m.ispektrum = 1;
  m.spectrum = "\"B-R\" 2 1.0 5.0";
  ASSERT_EQ(run(m), 0) << tail_text();
  auto l = listing();
  const auto fac = rows(l, "fac"), sum = rows(l, "sum");
  ASSERT_EQ(fac.size(), 1u);
  ASSERT_EQ(fac[0].size(), 3u);
  EXPECT_EQ(fac[0][0], 0.0);
  EXPECT_EQ(fac[0][1], 0.0);
  EXPECT_NEAR(fac[0][2], 1.0, 5e-4);  // F15.3
  std::size_t g = 0;
  for (; g < l.size() && l[g] != " Gesamtmasse"; ++g) {
  }
  ASSERT_LT(g + 1, l.size());
  std::istringstream in(l[g + 1]);
  double tot[3];
  in >> tot[0] >> tot[1] >> tot[2];
  EXPECT_NEAR(sum[0][2] / tot[2], 1.0, 1e-6);
  // spectrum accelerations of mode 1: Sa = SE(2 pi / omega)
  int found = 0;
  for (const auto& s : l)
    if (s.rfind(" Beschleunigungen in Eigenform 1 ", 0) == 0) {
      ++found;
      std::istringstream b(s.substr(33));
      double om, sa;
      std::string tag;
      b >> om >> tag >> sa;
      SET_ANTWORTSPEKTRUM("B-R", 1.0, 2, 5.0);
      EXPECT_NEAR(sa, SE(6.28318530717959 / om), 1e-9 * sa);
      EXPECT_GT(sa, 0.0);
    }
  EXPECT_EQ(found, 1);
  // one mode: CQC = SRSS at every node
  m.neigv = 1;
  ASSERT_EQ(run(m), 0) << tail_text();
  l = listing();
  bool after = false;
  int nodes = 0;
  for (const auto& s : l) {
    if (s == " Beschleunigungen SRSS und CQC Regel") after = true;
    else if (after && s.rfind("node", 0) == 0) {
      const auto v = rows({s}, "node")[0];
      ASSERT_EQ(v.size(), 7u);
      for (int d = 0; d < 3; ++d) EXPECT_EQ(v[static_cast<std::size_t>(1 + 2 * d)], v[static_cast<std::size_t>(2 + 2 * d)]);
      ++nodes;
    }
  }
  EXPECT_EQ(nodes, 9);
  // a consistent mass enters the modal masses as the product M phi: the
  // subspace iteration's modes are M-normalised, so M* = 1
  m.imass = 2;
  m.minmass = 0.0;
  ASSERT_EQ(run(m), 0) << tail_text();
  l = listing();
  const auto gm = std::find(l.begin(), l.end(), " Generalisierte Massen [kg]");
  ASSERT_NE(gm, l.end());
  std::istringstream g1(*(gm + 1));
  int j = 0;
  double mstar = 0;
  g1 >> j >> mstar;
  EXPECT_EQ(j, 1);
  EXPECT_NEAR(mstar, 1.0, 1e-9);
  ANTWORTSPEKTRUM = antwortspektrum_t{};
}

// Runs the eigenvalue run refuses or ends with a visible note.
TEST_F(EigenRun, RefusedAndUnconvergedRuns) {
  struct Case {
    std::function<void(Model&)> change;
    int status;
    std::string line;
  };
  const Case cases[] = {
      {[](Model& m) { m.imass = 0; }, -1, " Unterprogramm EIGWERT: keine Massen (imass = 0 und keine Knotenmassen)"},
      {[](Model& m) { m.lmeth = 1; }, -1,
       " Unterprogramm EIGWERT: Modalanalyse nur mit diagonaler Massenmatrix moeglich !!"},
      {[](Model& m) { m.neigv = 70; }, -1, " Anzahl der Eigenwerte größer als die Dimension"},
      {[](Model& m) { m.neigv = 70; m.lmeth = 1; m.imass = 1; }, -1, " Anzahl der Eigenwerte größer als die Dimension"},
      {[](Model& m) { m.ispektrum = 1; m.spectrum = "\"b-r\" 2 1.0 5.0"; }, -1, " Baugrundklasse \"b-r\" unbekannt"},
      {[](Model& m) { m.ispektrum = 1; m.spectrum = "\"C-S\" 2 1.0 -5.0"; }, -1, " Daempfung -5 % nicht zulaessig"},
      {[](Model& m) { m.rtol = 0.0; m.nitem = 3; }, 0, " Unterraumiteration: keine Konvergenz nach 3 Iterationen"},
      {[](Model& m) { m.lmeth = 1; m.imass = 1; m.epsm = 0.0; m.nitem = 5; }, 0,
       " Vektoriteration: keine Konvergenz nach 5 Zyklen"},
  };
  for (const Case& c : cases) {
    Model m = square(4, Mesh::quad, 1, 4.0);
    m.neigv = 2;
    c.change(m);
    EXPECT_EQ(run(m), c.status) << c.line;
    const std::string p = inf();
    EXPECT_NE(p.find(c.line), std::string::npos) << c.line << "\n" << tail_text();
    if (c.status == 0) { EXPECT_NE(console_.find(c.line), std::string::npos) << c.line; }
  }
  ANTWORTSPEKTRUM = antwortspektrum_t{};
}

// The design spectrum against the formula of DIN 4149 with its table, for
// the six ground classes and periods 0 to 3 s; the damping correction and
// the CQC coefficients.
TEST(ResponseSpectrum, DesignSpectrumAndCorrelation) {
  struct K {
    const char* name;
    double s;
    float tb, tc;
  };
  const K table[] = {{"A-R", 1.0, 0.05f, 0.2f}, {"B-R", 1.25, 0.05f, 0.25f}, {"C-R", 1.5, 0.05f, 0.3f},
                     {"B-T", 1.0, 0.1f, 0.3f},  {"C-T", 1.25, 0.1f, 0.4f},  {"C-S", 0.75, 0.1f, 0.5f}};
  const double gam[5] = {0, 0.8, 1.0, 1.2, 1.4};
  for (const K& k : table)
    for (int imp = 1; imp <= 4; ++imp)
      for (double xi : {5.0, 2.0, 30.0}) {
        SET_ANTWORTSPEKTRUM(k.name, 0.8, imp, xi);
        const double eta = std::max(std::sqrt(10.0 / (5.0 + xi)), static_cast<double>(0.55f));
        const double base = 0.8 * gam[imp] * k.s;
        const double tb = k.tb, tc = k.tc;
        for (int i = 0; i <= 300; ++i) {
          const double T = i * 0.01;
          double se;
          if (T <= tb) se = base * (T / tb * (eta * 2.5 - 1) + 1);
          else if (T <= tc) se = base * eta * 2.5;
          else if (T <= 2.0) se = base * eta * 2.5 * tc / T;
          else se = base * eta * 2.5 * tc * 2.0 / (T * T);
          EXPECT_NEAR(SE(T), se, 1e-12 * std::max(se, 1.0)) << k.name << " " << imp << " " << xi << " " << T;
        }
      }
  // the tabulated values of class B-R
  SET_ANTWORTSPEKTRUM("B-R", 1.0, 2, 5.0);
  EXPECT_EQ(SE(0.0), 1.25);
  EXPECT_EQ(SE(0.05), 3.124999972060323);
  EXPECT_EQ(SE(0.1), 3.125);
  EXPECT_EQ(SE(0.25), 3.125);
  EXPECT_EQ(SE(0.5), 1.5625);
  EXPECT_EQ(SE(2.0), 0.390625);
  EXPECT_EQ(SE(4.0), 0.09765625);
  // the floor of the damping correction from 28.0578... %
  SET_ANTWORTSPEKTRUM("B-R", 1.0, 2, 28.05);
  EXPECT_GT(SE(0.2), 3.125 * 0.55000002);
  SET_ANTWORTSPEKTRUM("B-R", 1.0, 2, 28.06);
  EXPECT_EQ(SE(0.2), 3.125 * static_cast<double>(0.55f));
  SET_ANTWORTSPEKTRUM("B-R", 1.0, 2, 40.0);
  EXPECT_EQ(SE(0.2), 3.125 * static_cast<double>(0.55f));
  // no spectrum data: no acceleration
  ANTWORTSPEKTRUM = antwortspektrum_t{};
  EXPECT_EQ(SE(0.3), 0.0);
  // correlation of two modes at 5 % damping, and without damping
  EXPECT_NEAR(modal::rho(1.0, 0.5, 5.0), 0.018486, 1e-6);
  EXPECT_NEAR(modal::rho(1.0, 0.9, 5.0), 0.473028, 1e-6);
  EXPECT_NEAR(modal::rho(2.0, 2.0, 5.0), 1.0, 1e-15);
  EXPECT_EQ(modal::rho(2.0, 2.0, 0.0), 1.0);
  EXPECT_EQ(modal::rho(2.0, 3.0, 0.0), 0.0);
}

}  // namespace
