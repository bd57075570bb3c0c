// The plate spring family: element stiffness and results on single
// springs, and springs under plates in whole runs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../root/model_support.h"
#include "../dkt/plate_model.h"
#include "../winsulm_process.h"
#include "solver/dkt/dktgroup.h"
#include "solver/plfed/plfed.h"
#include "solver/root/blocks.h"
#include "solver/root/files.h"
#include "solver/root/sulm.h"

namespace {

using platetest::Mesh;
using platetest::Model;

double S(const double* s, int i, int j) {
  static const int at[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
  return s[at[i][j]];
}

TEST(PlateSpring, StiffnessTurnsTheRotationalSprings) {
  el = el_t{};
  el.npar[7] = 1;
  el.ind = 8;
  const double prop[3] = {1000.0, 300.0, 50.0};
  double s[6];
  ASSERT_EQ(PLFED1(nullptr, s, prop, 2.0, 0.0), 0);
  EXPECT_EQ(std::vector<double>(s, s + 6), (std::vector<double>{2000.0, 0, 0, 600.0, 0, 100.0}));
  ASSERT_EQ(PLFED1(nullptr, s, prop, 2.0, 3.14159265358979 / 2), 0);
  EXPECT_NEAR(s[3], 100.0, 1e-9);
  EXPECT_NEAR(s[5], 600.0, 1e-9);
  EXPECT_NEAR(s[4], 0.0, 1e-9);
  const double iso[3] = {1000.0, 70.0, 70.0};
  ASSERT_EQ(PLFED1(nullptr, s, iso, 1.0, 0.4), 0);
  EXPECT_NEAR(s[4], 0.0, 1e-12);
  // the end forces of the result pass are S u for any angle
  for (double angle : {0.0, 0.3, 1.9}) {
    ASSERT_EQ(PLFED1(nullptr, s, prop, 1.5, angle), 0);
    const double U[3] = {-0.01, 0.002, -0.003};
    const std::int32_t lm[3] = {1, 2, 3}, node[1] = {1}, eltdisp[3] = {3, 4, 5}, suppno[1] = {0};
    double F[3] = {0, 0, 0};
    ASSERT_EQ(PLFED2(nullptr, U, F, prop, lm, angle, 1.5, 0, nullptr, node, eltdisp, suppno), 0);
    for (int i = 0; i < 3; ++i) {
      double v = 0;
      for (int j = 0; j < 3; ++j) v += S(s, i, j) * U[j];
      EXPECT_NEAR(F[i], v, 1e-12);
    }
    EXPECT_NEAR(strain15.deform[1], U[1] * std::cos(angle) + U[2] * std::sin(angle), 1e-15);
  }
  el = el_t{};
}

// The bilinear spring (model 2): a component carries k d while pressed
// (d < 0); at d = 0 and above it carries nothing and has no stiffness. The
// law keeps no memory: the tangents it leaves in the history block are
// those of the deformation just seen, and a stiffness formed from them
// after a lift-off of all three components is zero.
TEST(PlateSpring, BilinearLawPressedOnly) {
  el = el_t{};
  el.npar[7] = 2;
  el.npar[3] = 1;
  el.npar[9] = 3;
  const double prop[3] = {1000.0, 300.0, 50.0};
  std::int32_t history[6] = {};
  struct Case {
    double d[3];
    double force[3], tangent[3];
  };
  const Case cases[] = {
      {{-0.002, -0.01, -0.1}, {-2.0, -3.0, -5.0}, {1000.0, 300.0, 50.0}},
      {{0.0, -0.01, 0.0}, {0.0, -3.0, 0.0}, {0.0, 300.0, 0.0}},
      {{0.002, 0.01, 1e-300}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) strain15.deform[k] = c.d[k];
    ASSERT_EQ(MA15M21(history, prop), 0);
    strain15.tangent[0] = strain15.tangent[1] = strain15.tangent[2] = -1.0;
    ASSERT_EQ(MA15M22(history), 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(strain15.force[k], c.force[k]) << k;
      EXPECT_EQ(strain15.tangent[k], c.tangent[k]) << k;
    }
  }
  el = el_t{};
}

// A plate node on springs through the program: group 1 linear (model 1),
// group 2 two pressure-only springs (model 2; the second turned by 90
// degrees, width 0.5; the first width 2). One load history with the factors
// 1, 2, 1, -1, -2 on (Fz, Mx, My) = (-15, -7, 4.3): loaded, unloaded along
// the same line, then past the kink where the pressure springs lift off.
// Each freedom is on its own (no coupling at 0 and 90 degrees); its
// stiffness is that of the springs pressed by the deformation's sign.
TEST(PlateSpringProcess, BilinearSpringsLoadUnloadAndLiftOff) {
  soltest::WinsulmFolder dir;
  dir.put_data("federn", "springs_bilinear.slm");
  const int code = dir.run("federn");
  ASSERT_NE(code, testprozess::kNichtGestartet);
  ASSERT_NE(code, testprozess::kNichtBeendet);
  const std::string inf = soltest::read_file(dir.file("federn.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 3000 ? inf.size() - 3000 : 0);
  EXPECT_EQ(inf.find("No convergence"), std::string::npos);

  // hand computation: linear set (b 1), pressure spring a (b 2, 0 deg),
  // pressure spring b (b 0.5, 90 deg: its x spring acts on phi_y, pressed
  // for phi_y < 0; its y spring on -phi_x, pressed for phi_x > 0)
  const double lin[3] = {1000.0, 200.0, 300.0}, pa[3] = {3000.0, 600.0, 900.0}, pb[3] = {1000.0, 100.0, 400.0};
  const double ba = 2.0, bb = 0.5;
  const double load[3] = {-15.0, -7.0, 4.3};
  const double factors[5] = {1, 2, 1, -1, -2};
  const std::string mom = soltest::read_file(dir.file("federn.mom"));
  ASSERT_EQ(mom.size(), 5u * 3 * 12);
  auto rec = [&](int step, int r, int k) {
    return platetest::f32(mom, 12 * (static_cast<std::size_t>(step) * 3 + r) + 4 * static_cast<std::size_t>(k));
  };
  for (int s = 0; s < 5; ++s) {
    double u[3];
    for (int k = 0; k < 3; ++k) {
      const double F = factors[s] * load[k];
      // the deformation has the sign of the load (every stiffness > 0)
      const bool neg = F < 0;
      double K = lin[k];
      if (k == 0) K += neg ? pa[0] * ba + pb[0] * bb : 0.0;
      if (k == 1) K += (neg ? pa[1] * ba : 0.0) + (!neg ? pb[2] * bb : 0.0);
      if (k == 2) K += neg ? pa[2] * ba + pb[1] * bb : 0.0;
      u[k] = F / K;
    }
    const std::vector<float> v = platetest::node_values(dir.file("federn"), s + 1, 1);
    ASSERT_EQ(v.size(), 6u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[static_cast<std::size_t>(2 + k)] / u[k], 1.0, 1e-6) << s << " " << k;
    // records per unit width: the linear spring, then a and b (local axes)
    const double la[3] = {u[0], u[1], u[2]}, lb[3] = {u[0], u[2], -u[1]};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(rec(s, 0, k), lin[k] * u[k], 1e-6 * std::fabs(lin[k] * u[k]) + 1e-9) << s << " " << k;
      const double fa = la[k] < 0 ? pa[k] * la[k] : 0.0, fb = lb[k] < 0 ? pb[k] * lb[k] : 0.0;
      EXPECT_NEAR(rec(s, 1, k), fa, 1e-6 * std::fabs(fa) + 1e-9) << s << " " << k;
      EXPECT_NEAR(rec(s, 2, k), fb, 1e-6 * std::fabs(fb) + 1e-9) << s << " " << k;
    }
  }
  // unloading follows the loading line back: step 3 equals step 1
  for (int k = 0; k < 9; ++k) EXPECT_EQ(rec(2, k / 3, k % 3), rec(0, k / 3, k % 3)) << k;
  // the history block of the bilinear group
  EXPECT_NE(inf.find("length,n201"), std::string::npos);
}

// A run stopped after step 2 and continued (modex 2) to step 5 gives the
// files of one uninterrupted run byte by byte: the bilinear springs keep
// their history through the restart, in a linear run (load cases) as in a
// step run with Newton iteration.
TEST(PlateSpringProcess, ContinuedRunEqualsOneRun) {
  const std::string model = soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/springs_bilinear.slm");
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  auto linear = [&](std::string s) {
    s = replaced(s, "ISTADY : 1", "ISTADY : 0");
    s = replaced(s, "ITERATION : 1", "ITERATION : 0");
    s = replaced(s, "NONLIN_K : 1", "NONLIN_K : 0");
    return replaced(s, " ; n_nolistiff : 0\n", "");
  };
  for (const bool lin : {true, false}) {
    SCOPED_TRACE(lin ? "linear" : "steps");
    const std::string full = lin ? linear(model) : model;
    soltest::WinsulmFolder one, two;
    soltest::write_file(one.file("federn.slm"), full);
    ASSERT_EQ(one.run("federn"), 0) << one.inf_tail("federn");
    std::string first = replaced(full, "nlstep : 5", "nlstep : 2");
    first = replaced(first, "1.00  2.00  1.00 -1.00 -2.00", "1.00  2.00");
    soltest::write_file(two.file("federn.slm"), first);
    ASSERT_EQ(two.run("federn"), 0) << two.inf_tail("federn");
    EXPECT_EQ(soltest::read_file(two.file("federn.mom")).size(), 2u * 3 * 12);
    soltest::write_file(two.file("federn.slm"), replaced(full, "modex     : 1", "modex     : 2"));
    ASSERT_EQ(two.run("federn"), 0) << two.inf_tail("federn");
    for (const char* ext : {".mom", ".ver"}) {
      const std::string a = soltest::read_file(one.file(std::string("federn") + ext));
      EXPECT_EQ(a.size(), 5u * (ext[1] == 'm' ? 36 : 4096)) << ext;
      EXPECT_EQ(soltest::read_file(two.file(std::string("federn") + ext)), a) << ext;
    }
  }
}

// Two steps without equilibrium iteration (factors 1 and 2) with every
// spring pressed (both bilinear springs at 0 degrees, all three loads
// negative): the second step reads the tangents the first ended with, so
// both steps give the closed form u = F / (sum of the pressed stiffnesses)
// (the run used to read a history copy that no pass had written: in step 2
// the bilinear springs had no stiffness).
TEST(PlateSpringProcess, StepsWithoutIterationCarryTheStateOn) {
  std::string model = soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/springs_bilinear.slm");
  auto replace = [&](const std::string& from, const std::string& to) {
    const auto at = model.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) model.replace(at, from.size(), to);
  };
  replace("ITERATION : 1", "ITERATION : 0");
  replace("nlstep : 5", "nlstep : 2");
  replace("1.00  2.00  1.00 -1.00 -2.00", "1.00  2.00");
  replace("1    5    1 4.3", "1    5    1 -4.3");
  replace("0.500    90.000", "0.500     0.000");
  soltest::WinsulmFolder dir;
  soltest::write_file(dir.file("federn.slm"), model);
  ASSERT_EQ(dir.run("federn"), 0) << dir.inf_tail("federn");
  const double lin[3] = {1000.0, 200.0, 300.0}, pa[3] = {3000.0, 600.0, 900.0}, pb[3] = {1000.0, 100.0, 400.0};
  const double load[3] = {-15.0, -7.0, -4.3};
  const std::string mom = soltest::read_file(dir.file("federn.mom"));
  ASSERT_EQ(mom.size(), 2u * 3 * 12);
  for (int s = 0; s < 2; ++s) {
    const std::vector<float> v = platetest::node_values(dir.file("federn"), s + 1, 1);
    ASSERT_EQ(v.size(), 6u);
    for (int k = 0; k < 3; ++k) {
      const double u = (s + 1) * load[k] / (lin[k] + 2.0 * pa[k] + 0.5 * pb[k]);
      EXPECT_NEAR(v[static_cast<std::size_t>(2 + k)] / u, 1.0, 1e-6) << s << " " << k;
      // records per unit width: the linear spring, then a and b
      const double f[3] = {lin[k] * u, pa[k] * u, pb[k] * u};
      for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(platetest::f32(mom, 12 * (static_cast<std::size_t>(s) * 3 + static_cast<std::size_t>(r)) +
                                            4 * static_cast<std::size_t>(k)),
                    f[r], 1e-6 * std::fabs(f[r]))
            << s << " " << k << " " << r;
    }
  }
}

using SpringRun = platetest::SolverRun;

// A free plate on vertical springs whose widths are the nodes' shares of
// the area sinks evenly under a uniform load: w = q h^2 / kz, no bending;
// each spring's record carries kz w.
Model plate_on_springs(int n, double h, double kz) {
  Model m = platetest::rectangle(n, n, n * h, n * h, Mesh::quad, 0);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double b = ((i == 0 || i == n) ? 0.5 : 1.0) * ((j == 0 || j == n) ? 0.5 : 1.0);
      m.springs.push_back({j * (n + 1) + i + 1, kz, 0.0, 0.0, b, 0.0});
    }
  return m;
}

TEST_F(SpringRun, PlateOnSpringsSinksEvenly) {
  const int n = 4;
  const double h = 1.0, kz = 8000.0, q = 10.0;
  Model m = plate_on_springs(n, h, kz);
  platetest::area_load(m, q);
  ASSERT_EQ(run(m), 0) << inf().substr(inf().size() > 1500 ? inf().size() - 1500 : 0);
  auto v = platetest::node_values(base_, 1, static_cast<int>(m.nodes.size()));
  ASSERT_EQ(v.size(), 6 * m.nodes.size());
  for (std::size_t k = 0; k < m.nodes.size(); ++k) EXPECT_NEAR(v[6 * k + 2] / (-q * h * h / kz), 1.0, 1e-6);
  // plate records (16 x 8 of 36 bytes), then one record a spring
  const std::string mom = soltest::read_file(base_ + ".mom");
  ASSERT_EQ(mom.size(), (16u * 8 + 25u) * 36);
  for (std::size_t k = 0; k < 25; ++k) {
    const std::size_t o = (16 * 8 + k) * 36;
    EXPECT_NEAR(platetest::f32(mom, o) / (-q * h * h), 1.0, 1e-6);
    EXPECT_EQ(platetest::f32(mom, o + 4), 0.0f);
    EXPECT_EQ(platetest::f32(mom, o + 12), 0.0f);  // the rest of the record
  }
  // the group in the model database
  ASSERT_EQ(FMOPEN(base_ + ".sul", 9, 170, 512, "OLD"), 0);
  ASSERT_EQ(FMINIT(0, 9), 0);
  std::vector<std::int32_t> keys(2), head(30), nodes(25), codes(3);
  ASSERT_EQ(FMGETI(keys.data(), 2, 3, 9), 0);
  ASSERT_EQ(FMGETI(head.data(), 30, keys[1], 9), 0);
  std::vector<double> widths(25);
  ASSERT_EQ(FMGETD(widths.data(), 25, keys[1] + 1, 9), 0);
  ASSERT_EQ(FMGETI(nodes.data(), 25, keys[1] + 4, 9), 0);
  ASSERT_EQ(FMGETI(codes.data(), 3, keys[1] + 7, 9), 0);
  FMCLOS(9);
  EXPECT_EQ(head[0], 15);
  EXPECT_EQ(head[4], 1);
  EXPECT_EQ(head[8], 3);
  EXPECT_EQ(widths[0], 0.25);
  EXPECT_EQ(widths[6], 1.0);
  EXPECT_EQ(nodes[24], 25);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{3, 4, 5}));
}

// A rotational spring turned by its angle holds a plate strip's end: the
// clamping moment of a cantilever strip under an end load goes into the
// spring about the strip's axis, whatever the spring's angle.
TEST_F(SpringRun, RotationalSpringsAndAngles) {
  for (double angle : {0.0, 90.0}) {
    Model m = platetest::rectangle(8, 1, 4.0, 0.5, Mesh::quad, 0);
    // x = 0 edge: w held, rotation about y by springs of the edge
    for (auto& k : m.nodes)
      if (k.x == 0.0) {
        k.code[0] = -1;
        k.code[1] = -1;
      }
    for (int n : {1, 10}) {
      platetest::Spring s;
      s.node = n;
      s.width = 0.25;
      s.angle = angle;
      // the spring about the local x axis; turned by 90 degrees it acts about y
      (angle == 0.0 ? s.ky : s.kx) = 1e6;
      m.springs.push_back(s);
    }
    const double P = 2.0;
    m.loads.push_back({9, 3, 1, P / 2});
    m.loads.push_back({18, 3, 1, P / 2});
    ASSERT_EQ(run(m), 0) << inf().substr(inf().size() > 1500 ? inf().size() - 1500 : 0);
    const std::string mom = soltest::read_file(base_ + ".mom");
    ASSERT_EQ(mom.size(), (8u * 8 + 2) * 36);
    double moment = 0;
    for (std::size_t k = 0; k < 2; ++k) {
      const std::size_t o = (64 + k) * 36;
      moment += platetest::f32(mom, o + (angle == 0.0 ? 8 : 4)) * 0.25;
    }
    EXPECT_NEAR(std::fabs(moment) / (P * 4.0), 1.0, 1e-5) << angle;
  }
}

TEST_F(SpringRun, BrokenSpringGroupsAreRefused) {
  Model m = plate_on_springs(1, 1.0, 1000.0);
  platetest::area_load(m, 1.0);
  const std::string good = platetest::slm(m);
  ASSERT_EQ(run(good), 0) << inf();
  const std::string line2 = "         2     2     0.250     0.000         2";
  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {line2, "         2     2     0.250     0.000         0", " ERROR Federelement 2: Knoten 0"},
      {line2, "         2     2     0.000     0.000         2", " ERROR Federelement 2: Breite 0 nicht > 0"},
      {line2 + "\n", "", " ERROR Federelement 2: Elementzeile fehlt"},
      {" ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0\n ; pr_group : 0 ; dummy",
       " ; model : 3 ; indnl : 0 ; dummy : 0 ; dummy : 0\n ; pr_group : 0 ; dummy", " Materialmodel 3 nicht definiert"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const auto p = text.find(c.from);
    ASSERT_NE(p, std::string::npos) << c.from;
    text.replace(p, c.from.size(), c.to);
    EXPECT_EQ(run(text), -1) << c.message;
    EXPECT_NE(inf().find(c.message), std::string::npos) << c.message << "\n" << inf().substr(inf().size() - 600);
    EXPECT_NE(inf().find(" <PLFED> PLFED0"), std::string::npos);
  }
}

}  // namespace
