// The hand-written plane models of tests/solver/data through the program
// WinSULM itself: exit code, result files, and results read back by their
// layouts against the closed forms.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../solver_test_util.h"
#include "plane_model.h"
#include "plane_process.h"

#ifdef WINSULM_EXE

namespace {

using planeprocess::run_program;

TEST(PlaneProcess, PatchOfEightNodeElements) {
  soltest::TempDir dir;
  const int code = run_program(dir, "plane_patch.slm");
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  for (const char* ext : {"ver", "lag", "mom", "sul", "inf", "aus"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("model.") + ext))) << ext;
  // 5 elements x 9 Gauss points, records of 28 bytes: sx, sy, txy, s1, s2, angle
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  ASSERT_EQ(mom.size(), 45u * 28);
  for (int r = 1; r <= 45; ++r) {
    const auto v = planetest::record(mom, 28, r, 6);
    EXPECT_NEAR(v[0], 1333.3333, 2e-3) << r;
    EXPECT_NEAR(v[1], 1333.3333, 2e-3) << r;
    EXPECT_NEAR(v[2], 400.0, 2e-3) << r;
    EXPECT_NEAR(v[3], 1733.3333, 2e-3) << r;
    EXPECT_NEAR(v[4], 933.3333, 2e-3) << r;
    EXPECT_NEAR(v[5], 45.0, 1e-4) << r;
  }
  // two supports, balanced loads: no reactions
  const std::string lag = soltest::read_file(dir.file("model.lag"));
  ASSERT_EQ(lag.size(), 16u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(planetest::f32(lag, 4 * static_cast<std::size_t>(k)), 0.0, 1e-6);
}

TEST(PlaneProcess, HybridCantileverUnderAnEndCouple) {
  soltest::TempDir dir;
  const int code = run_program(dir, "hybrid_cantilever.slm");
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  // equations: node 2 y = 1, node 3 x y = 2 3, node 4 = 4 5, node 5 = 6 7,
  // node 6 = 8 9
  const std::string ver = soltest::read_file(dir.file("model.ver"));
  ASSERT_GE(ver.size(), 36u);
  EXPECT_NEAR(planetest::f32(ver, 4 * 6), 100.0, 1e-4);
  EXPECT_NEAR(planetest::f32(ver, 4 * 8), 100.0, 1e-4);
  // 2 elements x (4 Gauss points + 4 corners)
  EXPECT_EQ(soltest::read_file(dir.file("model.mom")).size(), 16u * 28);
  // the couple leaves no resultant on the supports
  const std::string lag = soltest::read_file(dir.file("model.lag"));
  ASSERT_EQ(lag.size(), 16u);
  EXPECT_NEAR(planetest::f32(lag, 0) + planetest::f32(lag, 8), 0.0, 1e-3);
  EXPECT_NEAR(planetest::f32(lag, 4), 0.0, 1e-3);
}

// A model-3 concrete panel with smeared steel along x (model-2 group on
// the same nodes) pulled in three Newton steps of 0.9, 1.1 and 1.6 times
// its cracking load 3400: uncracked in the first, cracked in the second;
// concrete and steel stress balance the load at every point.
TEST(PlaneProcess, ConcretePanelCracksInTheSecondStep) {
  soltest::TempDir dir;
  const int code = run_program(dir, "concrete_panel.slm");
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  ASSERT_EQ(mom.size() % 24, 0u);
  const std::size_t reclen = mom.size() / 24;
  ASSERT_GE(reclen, 60u);
  const double factor[3] = {0.9, 1.1, 1.6};
  for (int s = 0; s < 3; ++s)
    for (int p = 0; p < 4; ++p) {
      const std::size_t c = static_cast<std::size_t>(8 * s + p) * reclen, st = c + 4 * reclen;
      const double P = 3400.0 * factor[s];
      EXPECT_NEAR(planetest::f32(mom, c) + 0.02 * planetest::f32(mom, st), P, 1e-4 * P) << s << " " << p;
      EXPECT_EQ(mom.substr(c + 24, 10), s == 0 ? " uncracked" : "   cracked") << s;
      EXPECT_EQ(mom.substr(c + 34, 10), " uncracked") << s;
    }
  // the concrete's share before cracking: E0 / (E0 + rho Es) of the load
  EXPECT_NEAR(planetest::f32(mom, 0), 0.9 * 3000.0, 0.01);
  // the point lines of the concrete (groups of 4 lines: concrete, steel):
  // the records' values; direction 1 cracked (state word 101) from step 2
  const auto lines = planetest::point_lines(soltest::lines_of(soltest::read_file(dir.file("model.aus"))));
  ASSERT_EQ(lines.size(), 24u);
  for (int s = 0; s < 3; ++s)
    for (int p = 0; p < 4; ++p) {
      const std::string& l = lines[static_cast<std::size_t>(8 * s + p)];
      planetest::expect_smeared_line(l, mom, static_cast<std::size_t>(8 * s + p) * reclen, p + 1);
      EXPECT_EQ(l.substr(103), s == 0 ? " uncracked uncracked 100 100" : "   cracked uncracked 101 100") << l;
    }
}

// Two masonry walls side by side, model 9 (nodes 1-4) and model 16 (nodes
// 5-8), under the precompression sy = -f and the shear txy = f in two
// steps 1 % below and above the factor f* = 0.39 / 0.7 at which the bed
// joint slides (theory of Mann): the stresses of the load at every point,
// no failure in step 1, the joint sliding (code 41) in step 2.
TEST(PlaneProcess, MasonryWallsSlipInTheSecondStep) {
  soltest::TempDir dir;
  const int code = run_program(dir, "masonry_walls.slm");
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  // per step 4 points of model 9, then 4 of model 16, in records of the
  // longer layout (model 9)
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  ASSERT_EQ(mom.size() % 16, 0u);
  const std::size_t reclen = mom.size() / 16;
  ASSERT_GE(reclen, 64u);
  const double fstar = 0.3 * 1.3 / 0.7;
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 8; ++k) {
      const std::size_t at = static_cast<std::size_t>(8 * s + k) * reclen;
      const double f = fstar * (s == 0 ? 0.99 : 1.01);
      EXPECT_NEAR(planetest::f32(mom, at), 0.0, 1e-5) << s << " " << k;
      EXPECT_NEAR(planetest::f32(mom, at + 4), -f, 1e-5) << s << " " << k;
      EXPECT_NEAR(planetest::f32(mom, at + 8), f, 1e-5) << s << " " << k;
      std::int32_t c;
      std::memcpy(&c, mom.data() + at + (k < 4 ? 48 : 24), 4);
      EXPECT_EQ(c, s == 0 ? 0 : 41) << s << " " << k;
    }
}

// Two steps without equilibrium iteration (iteration 0), both in the
// elastic range: panels of models 3, 4 and 10 (each with model-2 steel on
// the same nodes) and 6 pulled to 0.4 and 0.8 of the cracking load, and a
// model-16 wall under sy = -f, txy = f at 0.495 and 0.99 of its joint
// criterion. The second step reads the state the first ended in: the
// stresses are the closed forms of the load in both steps (the run used to
// read a history copy that no pass had written, so its second step had no
// stiffness).
TEST(PlaneProcess, StepsWithoutIterationCarryTheStateOn) {
  soltest::TempDir dir;
  const int code = run_program(dir, "panels_without_iteration.slm");
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  const double E0 = 3e7, Es = 2e8, rho = 0.02, fstar = 0.3 * 1.3 / 0.7;
  // per step: model 3, steel, model 4, steel, model 10, steel, model 6,
  // model 16; four points each
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  ASSERT_EQ(mom.size() % 64, 0u);
  const std::size_t reclen = mom.size() / 64;
  ASSERT_GE(reclen, 72u);
  for (int s = 0; s < 2; ++s) {
    const double P = 2720.0 * (s == 0 ? 0.5 : 1.0), f = 0.99 * fstar * (s == 0 ? 0.5 : 1.0);
    for (int g = 0; g < 8; ++g)
      for (int p = 0; p < 4; ++p) {
        const std::size_t at = static_cast<std::size_t>(32 * s + 4 * g + p) * reclen;
        const float sx = planetest::f32(mom, at), sy = planetest::f32(mom, at + 4);
        if (g == 7) {
          EXPECT_NEAR(sx, 0.0, 1e-5) << s << " " << p;
          EXPECT_NEAR(sy, -f, 1e-5) << s << " " << p;
          EXPECT_NEAR(planetest::f32(mom, at + 8), f, 1e-5) << s << " " << p;
          std::int32_t c;
          std::memcpy(&c, mom.data() + at + 24, 4);
          EXPECT_EQ(c, 0) << s << " " << p;
        } else if (g % 2 == 1 && g < 6) {
          EXPECT_NEAR(sx, Es * P / (E0 + rho * Es), 1e-5 * Es * P / E0) << s << " " << g << " " << p;
        } else {
          EXPECT_NEAR(sx, E0 * P / (E0 + rho * Es), 1e-5 * P) << s << " " << g << " " << p;
          if (g == 6) EXPECT_NEAR(planetest::f32(mom, at + 52), Es * P / (E0 + rho * Es), 1e-5 * Es * P / E0);
          else EXPECT_EQ(mom.substr(at + 24, 20), " uncracked uncracked") << s << " " << g;
        }
      }
  }
  // the point lines of models 3, 4 and 10 (model 6 lists none): the
  // values of their records, and the texts and states of the elastic range
  const auto lines = planetest::point_lines(soltest::lines_of(soltest::read_file(dir.file("model.aus"))));
  ASSERT_EQ(lines.size(), 2u * 7 * 4);
  for (int s = 0; s < 2; ++s)
    for (int g : {0, 2, 4})
      for (int p = 0; p < 4; ++p) {
        const std::string& l = lines[static_cast<std::size_t>(28 * s + 4 * g + p)];
        planetest::expect_smeared_line(l, mom, static_cast<std::size_t>(32 * s + 4 * g + p) * reclen, p + 1);
        EXPECT_EQ(l.substr(18, 15), s == 0 ? "     0.1200E+04" : "     0.2400E+04") << l;
        EXPECT_EQ(l.substr(103), g == 0 ? " uncracked uncracked 100 100" : " uncracked uncracked   1   1") << l;
      }
}

// A truss group (type 4, whose family this solver does not route) ends the run
// with a message instead of being passed over while its lines are read as
// the next group.
TEST(PlaneProcess, TrussGroupEndsTheRun) {
  soltest::TempDir dir;
  const int code = run_program(dir, "truss_group.slm");
  EXPECT_EQ(code, 255);
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  EXPECT_NE(inf.find("Elementtyp 4 in dieser Version nicht implementiert!"), std::string::npos)
      << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
}

}  // namespace

#endif
