// Masonry walls (plane models 9 and 16) through whole runs of the solver:
// one element under precompression and a growing shear slips in the step
// past the joint criterion; sets the models cannot work with are refused
// with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "masonry_wall.h"
#include "plane_run.h"

namespace {

using namespace planetest;

class MasonryRun : public PlaneRun {};

bool starts(const std::vector<std::string>& lines, const std::string& head) {
  for (const auto& l : lines)
    if (l.rfind(head, 0) == 0) return true;
  return false;
}

// Proportional load sy = -f, txy = f in two steps, 1 % below and above the
// factor f* at which the bed joint slides after the theory of Mann: every
// point carries the load's stresses, uncracked in step 1 and sliding
// (code 41) in step 2.
TEST_F(MasonryRun, WallSlipsInTheStepPastTheJointCriterion) {
  for (int model : {9, 16}) {
    SCOPED_TRACE(model);
    Model m = masonrytest::wall(model, {0.99 * masonrytest::kSlip, 1.01 * masonrytest::kSlip});
    ASSERT_EQ(run(m), 0) << tail_text();
    const auto r = results();
    ASSERT_EQ(r.records(), 8);
    const int code_at = model == 9 ? 12 : 6;  // 4-byte word of the code
    for (int s = 1; s <= 2; ++s)
      for (int p = 1; p <= 4; ++p) {
        const int k = 4 * (s - 1) + p;
        const double f = masonrytest::kSlip * (s == 1 ? 0.99 : 1.01);
        const auto v = r.rec(k, 3);
        EXPECT_NEAR(v[1], -f, 1e-5) << s << " " << p;
        if (s == 1) {
          EXPECT_NEAR(v[0], 0.0, 1e-5);
          EXPECT_NEAR(v[2], f, 1e-5);
        }
        std::int32_t code;
        std::memcpy(&code, r.mom.data() + static_cast<std::size_t>(k - 1) * r.reclen + 4 * code_at, 4);
        EXPECT_EQ(code, s == 1 ? 0 : 41) << s << " " << p;
      }
    // the point lines of the last step: states of the laws, failure flag
    // and code (model 9), code and flag (model 16)
    const std::string tail = model == 9 ? "  1  1  1  0  0  1 41  0  0  0" : "    41     1";
    int found = 0;
    for (const auto& l : listing())
      if (l.rfind(std::string(13, ' '), 0) == 0 && l.find("    -0.5627E+00     0.5627E+00") == 33 &&
          (model == 9 ? l.find(tail) == 103 : l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0))
        ++found;
    EXPECT_EQ(found, 4);
  }
}

TEST_F(MasonryRun, SetsTheModelsCannotWorkWithAreRefused) {
  struct Case {
    const char* what;
    int model;
    std::function<void(Model&)> change;
    std::string line;
  };
  // row r of column c of the model-9 set (n = 2 points per direction)
  auto C = [](Model& m, int c, int r) -> double& { return m.sets[0][static_cast<std::size_t>((c - 1) * 12 + r - 1)]; };
  const std::vector<Case> cases = {
      {"axis mode 3", 9, [&](Model& m) { C(m, 1, 4) = 3; }, " ERROR Materialsatz 1: Orthotropierichtung 3 nicht zulaessig (1 oder 2)"},
      {"shear switch 2", 9, [&](Model& m) { C(m, 1, 6) = 2; }, " ERROR Materialsatz 1: Schubschalter 2 nicht zulaessig (0 oder 1)"},
      {"cyclic without 0", 9, [&](Model& m) { C(m, 2, 3) = 3; },
       " ERROR Materialsatz 1: Richtung 2: zyklisches Gesetz ohne Punkt bei der Dehnung 0"},
      {"too many points", 9, [&](Model& m) { C(m, 1, 1) = 3; }, " ERROR Materialsatz 1: Richtung 1: 3 Punkte, Platz fuer 2"},
      {"no 2h/l", 9, [&](Model& m) { C(m, 3, 8) = 0; }, " ERROR Materialsatz 1: 2h/l 0 nicht zulaessig"},
      {"no compressive strength", 16, [](Model& m) { m.sets[0][9] = 0; },
       " ERROR Materialsatz 1: Druckfestigkeit normal zur Lagerfuge 0 nicht zulaessig"},
      {"stress rule 3", 16, [](Model& m) { m.sets[0][20] = 3; }, " ERROR Materialsatz 1: Spannungsregel 3 nicht zulaessig (1 oder 2)"},
      {"nu 1", 16, [](Model& m) { m.sets[0][2] = 1; }, " ERROR Materialsatz 1: Querdehnzahl 1 nicht zulaessig"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Model m = masonrytest::wall(c.model, {1.0});
    c.change(m);
    EXPECT_EQ(run(m), -1);
    const auto p = protocol();
    EXPECT_TRUE(starts(p, c.line)) << tail_text();
    EXPECT_TRUE(starts(p, " <MEMBRANE> SCHEIBE0")) << tail_text();
  }
}

}  // namespace
