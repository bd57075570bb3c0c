// Walls of the concrete models 15 and 17 through the program WinSULM: a
// wall of two elements under a uniform top load in three steps, results
// read back; values the models cannot work with end the run with their
// message and the status -1 (never a wait at the console).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../solver_test_util.h"
#include "plane_model.h"
#include "plane_process.h"

#ifdef WINSULM_EXE

namespace {

using planeprocess::protocol_tail;
using planeprocess::run_program;

// Displacements of the step s (1-based), equation k (0-based): one record
// of 4096 bytes a step.
float displacement(const std::string& ver, int s, int k) {
  return planetest::f32(ver, static_cast<std::size_t>(s - 1) * 4096 + 4 * static_cast<std::size_t>(k));
}

// Model 17, laterally free, top load 0.3, 0.5 and 0.7 fc (fc 30, EPSc
// 0.002, E0 = 2 fc / EPSc, D 0.5): every point carries sigma-y = -q, no
// lateral stress, no crack; the top settles by the strain at which the
// compressive curve through (fc, EPSc) gives q: with x = E0 EPSc / fc = 2,
// (D - 1 - b D) xi^2 + (x - b (x - 2)) xi - b = 0 for b = q / fc.
TEST(ConcreteProcess, WallOfModel17FollowsItsCompressiveCurve) {
  soltest::TempDir dir;
  const int code = run_program(dir, "wall_model17.slm");
  ASSERT_EQ(code, 0) << protocol_tail(dir);
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  ASSERT_EQ(mom.size() % 24, 0u);
  const std::size_t reclen = mom.size() / 24;
  ASSERT_GE(reclen, 32u);
  const std::string ver = soltest::read_file(dir.file("model.ver"));
  ASSERT_GE(ver.size(), 3u * 4096);
  const double b[3] = {0.3, 0.5, 0.7};
  for (int s = 0; s < 3; ++s) {
    for (int p = 0; p < 8; ++p) {
      const std::size_t r = static_cast<std::size_t>(8 * s + p) * reclen;
      EXPECT_NEAR(planetest::f32(mom, r + 4), -30.0 * b[s], 1e-4) << s << " " << p;
      EXPECT_NEAR(planetest::f32(mom, r), 0.0, 1e-4) << s << " " << p;
      std::int32_t f2 = 0, f3 = 0;
      std::memcpy(&f2, mom.data() + r + 24, 4);
      std::memcpy(&f3, mom.data() + r + 28, 4);
      EXPECT_EQ(f2 + f3, 0);
    }
    const double qa = 0.5 - 1.0 - 0.5 * b[s];
    const double xi = (-2.0 + std::sqrt(4.0 + 4.0 * qa * b[s])) / (2.0 * qa);
    // equation 4: y of the top left node (1 m above the support)
    EXPECT_NEAR(displacement(ver, s + 1, 3) / (-0.002 * xi), 1.0, 2e-4) << s;
    // lateral strain nu0 = 0.2 below 0.8 fc: equation 2 is x of node 3 at 2 m
    EXPECT_NEAR(displacement(ver, s + 1, 1) / (2 * 0.2 * 0.002 * xi), 1.0, 2e-4) << s;
  }
}

// Model 15, held laterally (biaxial compression), top load 0.3, 0.6, 0.9
// of |fc| = 60: sigma-y = -q at every point, the lateral stress a
// compression smaller than it, no crack, the angle in radians.
TEST(ConcreteProcess, WallOfModel15CarriesItsLoad) {
  soltest::TempDir dir;
  const int code = run_program(dir, "wall_model15.slm");
  ASSERT_EQ(code, 0) << protocol_tail(dir);
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  ASSERT_EQ(mom.size() % 24, 0u);
  const std::size_t reclen = mom.size() / 24;
  const double b[3] = {0.3, 0.6, 0.9};
  for (int s = 0; s < 3; ++s)
    for (int p = 0; p < 8; ++p) {
      const std::size_t r = static_cast<std::size_t>(8 * s + p) * reclen;
      const double sx = planetest::f32(mom, r), sy = planetest::f32(mom, r + 4);
      EXPECT_NEAR(sy, -60.0 * b[s], 1e-3) << s << " " << p;
      EXPECT_LT(sx, 0.0);
      EXPECT_GT(sx, sy);
      // s1 = sigma-x along the x axis: angle 0
      EXPECT_NEAR(planetest::f32(mom, r + 12), sx, 1e-4);
      EXPECT_NEAR(planetest::f32(mom, r + 20), 0.0, 1e-6);
      std::int32_t f1 = -1;
      std::memcpy(&f1, mom.data() + r + 24, 4);
      EXPECT_EQ(f1, 0);
    }
}

// Runs that must end with a message and the status -1 (255), within the
// time limit: a model-17 set whose curve has no peak at the failure point
// (refused when read), and walls loaded so far that their stresses are no
// longer numbers.
TEST(ConcreteProcess, RunsTheModelsCannotGoOnWithEndWithAMessage) {
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"model17_range.slm", " A =    1.2000 less than 4/3 !  See CM[3]."},
      {"model15_overload.slm", " ERROR! Stress state is unknown! KZs=?"},
      {"model17_overload.slm", " ERROR! Stress state is unknown! KZs=?"},
  };
  for (const Case& c : cases) {
    soltest::TempDir dir;
    const int code = run_program(dir, c.file, 30);
    EXPECT_EQ(code, 255) << c.file;
    const std::string inf = soltest::read_file(dir.file("model.inf"));
    EXPECT_NE(inf.find(std::string(c.text) + "\n"), std::string::npos) << c.file << "\n" << protocol_tail(dir);
    EXPECT_NE(soltest::read_file(dir.file("console.txt")).find("Fehler Status = -1"), std::string::npos) << c.file;
  }
}

}  // namespace

#endif
