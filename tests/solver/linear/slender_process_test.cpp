// Models that stand but whose stiffness lies close to the rounding, as the
// program writes them, through WinSULM itself: a wall strip 200 m long and
// 0.05 m deep (200 elements of 1 m x 0.05 m, 1 cm thick, E = 30000 MN/m²,
// clamped, 0.001 kN at the tip), whose tip stiffness 3EI/L^3 = 1.17e-6 kN/m
// is 5.7e-13 of its diagonal, and the wall of 6 m x 4 m (20 cm) on one pin
// and a spring of 1e-5 kN/m under 10 kN/m² and its own weight, statically
// determinate, turning by 3e6 rad. Both calculate; the same wall on a
// spring of 1e-7 kN/m is stopped, and so is the wall on its pin alone,
// turned by 30 degrees, which has a free turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "tests/solver/winsulm_process.h"

#ifdef WINSULM_EXE

namespace {

// The largest displacement of the first load case (.ver: one 4-byte real
// an equation).
double largest_displacement(const std::string& ver) {
  double m = 0.0;
  for (std::size_t p = 0; p + 4 <= ver.size(); p += 4) {
    float v;
    std::memcpy(&v, ver.data() + p, 4);
    m = std::max(m, std::fabs(static_cast<double>(v)));
  }
  return m;
}

// The tip of the strip moves by P L^3 / (3 E I) = 853.3 m (shear adds
// 4e-5 m); the finite elements give 854.7 m.
TEST(SlenderModels, WallStripOf200mCalculatesAtTheClosedForm) {
  soltest::WinsulmFolder dir(2000000);
  dir.put_data("streifen", "wall_strip.slm");
  const int code = dir.run("streifen");
  const std::string inf = soltest::read_file(dir.file("streifen.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  const double EI = 3e7 * 0.01 * 0.05 * 0.05 * 0.05 / 12.0;
  const double w = 0.001 * 200.0 * 200.0 * 200.0 / (3.0 * EI);
  EXPECT_NEAR(largest_displacement(soltest::read_file(dir.file("streifen.ver"))), w, 5e-3 * w);
}

// The spring takes half of the 360 kN (the loads' centre lies half way to
// it) and moves by 180 / 1e-5 = 1.8e7 m (1.805e7 m: the rounding of the
// elements' stiffness against a rigid turn holds 3e-3 of it); the pin takes
// the other half.
TEST(SlenderModels, WallOnAPinAndASoftSpringCalculates) {
  soltest::WinsulmFolder dir(2000000);
  dir.put_data("feder", "wall_soft_spring.slm");
  const int code = dir.run("feder");
  const std::string inf = soltest::read_file(dir.file("feder.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  EXPECT_NEAR(largest_displacement(soltest::read_file(dir.file("feder.ver"))), 1.8e7, 5e-3 * 1.8e7);
  // the pin's reactions (x, y) of the one load case
  const std::string lag = soltest::read_file(dir.file("feder.lag"));
  ASSERT_GE(lag.size(), 8u);
  float rx, ry;
  std::memcpy(&rx, lag.data(), 4);
  std::memcpy(&ry, lag.data() + 4, 4);
  EXPECT_NEAR(rx, 0.0, 1.0);
  EXPECT_NEAR(ry, 180.0, 1.0);
}

// A spring of 1e-7 kN/m holds the turn with 0.5 of the rounding the
// factorisation probably carries: stopped at its pivot, with the node
// named; the wall on its pin alone, turned, has no stiffness at all.
TEST(SlenderModels, SofterSpringAndTheFreeTurnStop) {
  soltest::WinsulmFolder dir(2000000);
  std::string feder = soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/wall_soft_spring.slm");
  const std::size_t p = feder.find("0.0000100");
  ASSERT_NE(p, std::string::npos);
  soltest::write_file(dir.file("weich.slm"), feder.replace(p, 9, "0.0000001"));
  dir.put_data("frei", "wall_one_pin_turned.slm");
  for (const char* name : {"weich", "frei"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dir.run(name), 255);
    const std::string inf = soltest::read_file(dir.file(std::string(name) + ".inf"));
    const auto stop = inf.find(" STOP - Stiffness matrix not positve definite");
    ASSERT_NE(stop, std::string::npos) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
    EXPECT_NE(inf.find(" Gleichung ", stop), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(name) + ".ver")));
  }
}

}  // namespace

#endif
