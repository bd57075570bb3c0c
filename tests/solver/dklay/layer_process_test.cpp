// The hand-written layered-plate inputs of tests/solver/data through the
// program WinSULM itself: exit code, result files, records read back by
// their layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../dkt/plate_model.h"
#include "../solver_test_util.h"
#include "../winsulm_process.h"
#include "tests/prozess_testhilfe.h"

#ifdef WINSULM_EXE

namespace {

std::string data(const std::string& name) {
  return soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/" + name);
}

// WinSULM on the input text `model` as dir/model.slm.
int run_text(const soltest::TempDir& dir, const std::string& model, const std::vector<std::string>& extra = {},
             const std::string& errors = "") {
  std::filesystem::create_directories(dir.path() / "tap");
  std::string tap = "; Arbeitsvektor : 400000\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + dir.file("w" + std::to_string(i)) + "\"\n";
  soltest::write_file(dir.file("tap/sulmtap.def"), tap);
  soltest::write_file(dir.file("model.slm"), model);
  return testprozess::ausfuehren({WINSULM_EXE, dir.file("model.slm")}, soltest::run_environment(dir, extra),
                                 {"/dev/null", dir.file("console.txt"), errors});
}

int run_program(const soltest::TempDir& dir, const std::string& name, const std::vector<std::string>& extra = {},
                const std::string& errors = "") {
  return run_text(dir, data(name), extra, errors);
}

std::string tail(const std::string& s) { return s.substr(s.size() > 2000 ? s.size() - 2000 : 0); }

}  // namespace

// Model 1, three quadrilaterals and two triangles, two load cases: records
// A (quadrilaterals 4 Gauss points with the thickness in the last value;
// triangles 4 + 3 points), reactions balance the loads.
TEST(LayeredProcess, ElasticSlabWithTriangles) {
  soltest::TempDir dir;
  const int code = run_program(dir, "layered_slab.slm");
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  ASSERT_EQ(code, 0) << tail(inf);
  for (const char* ext : {"ver", "lag", "mom", "sul", "inf", "aus"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("model.") + ext))) << ext;
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  const std::size_t per = 3 * 4 + 2 * 7;
  ASSERT_EQ(mom.size(), 2 * per * 40);
  for (std::size_t c = 0; c < 2; ++c) {
    // elements 1-3 quadrilaterals, 4-5 triangles (lines in element order)
    for (std::size_t r = 0; r < 12; ++r) {
      EXPECT_NEAR(platetest::f32(mom, 40 * (c * per + r) + 36), 0.2, 1e-7);
      EXPECT_EQ(platetest::f32(mom, 40 * (c * per + r) + 28), 0.0f);
      // lower and upper face stresses of a symmetric section are opposite
      EXPECT_NEAR(platetest::f32(mom, 40 * (c * per + r)), -platetest::f32(mom, 40 * (c * per + r) + 12),
                  1e-3 * std::fabs(platetest::f32(mom, 40 * (c * per + r))) + 1e-3);
    }
    for (std::size_t r = 12; r < per; ++r) EXPECT_EQ(platetest::f32(mom, 40 * (c * per + r) + 36), 0.0f);
  }
  // eight supported nodes, six values each, two load cases
  const std::string lag = soltest::read_file(dir.file("model.lag"));
  ASSERT_EQ(lag.size(), 2u * 8 * 6 * 4);
  for (int c = 0; c < 2; ++c) {
    double sum = 0;
    for (int s = 0; s < 8; ++s) sum += platetest::f32(lag, 4 * (static_cast<std::size_t>(c * 8 + s) * 6 + 2));
    EXPECT_NEAR(sum, 80.0, 1e-3) << c;
  }
}

// Model 3 strip in three Newton load steps: per step and element
// nint^2 x (nzh + steel layers + 1) records; the moment resultants equal the
// end moment; the bottom station is cracked.
TEST(LayeredProcess, ReinforcedStripInLoadSteps) {
  soltest::TempDir dir;
  const int code = run_program(dir, "layered_strip.slm");
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  ASSERT_EQ(code, 0) << tail(inf);
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  const std::size_t per_element = 4 * (21 + 1 + 1);
  ASSERT_EQ(mom.size(), 3 * 4 * per_element * 40);
  for (std::size_t s = 0; s < 3; ++s)
    for (std::size_t e = 0; e < 4; ++e)
      for (std::size_t g = 0; g < 4; ++g) {
        const std::size_t base = 40 * ((s * 4 + e) * per_element + 23 * g);
        EXPECT_NEAR(std::fabs(platetest::f32(mom, base + 22 * 40 + 12)), 10.0 * static_cast<double>(s + 1),
                    2e-2 * static_cast<double>(s + 1));
        if (s == 2) {
          std::int16_t st[2];
          std::memcpy(st, mom.data() + base + 32, 4);
          EXPECT_EQ(st[0], 4);
          EXPECT_GT(platetest::f32(mom, base + 21 * 40), 0.0f);
        }
      }
}

// The strip under a small end moment (2 kNm/m, far below cracking) in two
// steps without equilibrium iteration: the second step reads the state the
// first ended in, so its moment resultants carry the load and its records
// match those of the same steps with Newton iteration (the run used to read
// a history copy that no pass had written: zero layer tangents in step 2).
TEST(LayeredProcess, StepsWithoutIterationCarryTheStateOn) {
  std::string model = data("layered_strip.slm");
  auto replace = [](std::string& s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
  };
  replace(model, "nlstep :     3", "nlstep :     2");
  replace(model, "0.333333333333333 0.666666666666667 1", "0.5 1");
  for (int k = 0; k < 2; ++k) replace(model, "5    1 -7.5", "5    1 -0.5");
  std::string without = model;
  replace(without, "ITERATION : 1", "ITERATION : 0");
  soltest::TempDir one, two;
  const int code = run_text(one, without);
  ASSERT_EQ(code, 0) << tail(soltest::read_file(one.file("model.inf")));
  ASSERT_EQ(run_text(two, model), 0) << tail(soltest::read_file(two.file("model.inf")));
  const std::string mom = soltest::read_file(one.file("model.mom")), newton = soltest::read_file(two.file("model.mom"));
  const std::size_t per_element = 4 * (21 + 1 + 1);
  ASSERT_EQ(mom.size(), 2 * 4 * per_element * 40);
  ASSERT_EQ(newton.size(), mom.size());
  // step 1 starts from the elastic tangent Ec, which the concrete law's
  // curve does not follow, and is not corrected (about 4 % off); step 2
  // starts from the tangents step 1 ended with and carries its unbalance on
  for (std::size_t e = 0; e < 4; ++e)
    for (std::size_t g = 0; g < 4; ++g) {
      const std::size_t base = 40 * ((4 + e) * per_element + 23 * g);
      EXPECT_NEAR(std::fabs(platetest::f32(mom, base + 22 * 40 + 12)), 2.0, 1e-2) << e << " " << g;
      // the layer stresses (upper and lower face values)
      for (std::size_t r = 0; r < 21; ++r)
        for (std::size_t v : {0u, 12u}) {
          const double n = platetest::f32(newton, base + 40 * r + v);
          EXPECT_NEAR(platetest::f32(mom, base + 40 * r + v), n, 1e-2 * std::fabs(n) + 1e-3) << e << " " << g << " " << r;
        }
    }
}

// Asked for through WINSULM_ZEITEN, the run writes the time shares of its
// phases to its error stream; its result files stay byte for byte those of
// a run that does not measure.
TEST(LayeredProcess, PhaseTimesLeaveTheResultsAlone) {
  soltest::TempDir plain, timed;
  ASSERT_EQ(run_program(plain, "layered_strip.slm"), 0);
  ASSERT_EQ(run_program(timed, "layered_strip.slm", {"WINSULM_ZEITEN=1"}, timed.file("errors.txt")), 0);
  for (const char* ext : {"ver", "mom", "lag", "sul"})
    EXPECT_EQ(soltest::read_file(plain.file(std::string("model.") + ext)),
              soltest::read_file(timed.file(std::string("model.") + ext)))
        << ext;
  const std::string table = soltest::read_file(timed.file("errors.txt"));
  EXPECT_NE(table.find("Zeitanteile des Laufs"), std::string::npos) << table;
  for (const char* phase : {"Schichten und Material", "Zerlegung", "Verlaufsspeicher", "gesamt"})
    EXPECT_NE(table.find(phase), std::string::npos) << phase;
  EXPECT_EQ(soltest::read_file(plain.file("console.txt")).find("Zeitanteile"), std::string::npos);
}

#endif
