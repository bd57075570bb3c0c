// Shared set-up of the FE tests on a plan: the drawing tests' plan "EG" at
// 1:100, the FE globals at their start values, and mesh elements stored
// through the mesh-element store.
#pragma once
#include <initializer_list>
#include <utility>

#include "fe/fe_globals.h"
#include "fe/netzelement.h"
#include "tests/drawing/zeichentest.h"

namespace fetest {

class FeTest : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    kfe::fe_globals_startwerte();
  }
  void TearDown() override {
    kfe::fe_globals_startwerte();
    ZeichenTest::TearDown();
  }
  // FED_AKTUELL with the presets and these 3 or 4 corners (new points).
  static void ecken(std::initializer_list<std::pair<double, double>> e) {
    auto& a = FED_AKTUELL;
    a = {};
    FED_VORBELEGEN();
    a.form = e.size() == 4 ? 2 : 1;
    std::size_t i = 1;
    for (auto [x, y] : e) {
      a.x[i] = x;
      a.y[i] = y;
      ++i;
    }
  }
  // A mesh element stored with those corners; its row.
  static std::int64_t element(std::initializer_list<std::pair<double, double>> e) {
    ecken(e);
    std::int64_t n = 0;
    EXPECT_EQ(FEDEIN(n), 0);
    return n;
  }
};

}  // namespace fetest
