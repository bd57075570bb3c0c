// Shared set-up of the FE tests on a plan: the drawing tests' plan "EG" at
// 1:100, the FE globals at their start values, and mesh elements stored
// through the mesh-element store.
#pragma once
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/fields.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "graphics/segmente.h"
#include "plans/planlesen.h"
#include "tests/drawing/zeichentest.h"
#include "tests/prozess_testhilfe.h"
#include "tests/testordner.h"

namespace fetest {

using Ecken = std::vector<std::pair<double, double>>;

// python3-shapely on an outline and the elements meshing it: the area of
// the symmetric difference of their union and the outline, and the overlap
// of the elements (sum of their areas minus the union's).
inline std::pair<double, double> shapely(const Ecken& umriss, const std::vector<Ecken>& n) {
  // One file per process: test processes of other builds run beside this one.
  const std::string datei = testhilfe::prozessordner() + "netz_shapely_" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream f(datei);
    f.precision(17);
    f << "U";
    for (auto [x, y] : umriss) f << " " << x << " " << y;
    f << "\n";
    for (const auto& e : n) {
      f << "E";
      for (auto [x, y] : e) f << " " << x << " " << y;
      f << "\n";
    }
  }
  const std::string aus = datei + ".aus";
  EXPECT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/fe/data/netz_shapely.py",
                                     datei},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  double u = 0, v = 0, diff = 1, ueber = 1;
  {
    std::ifstream in(aus);
    in >> u >> v >> diff >> ueber;
  }
  std::filesystem::remove(datei);
  std::filesystem::remove(aus);
  return {diff, ueber};
}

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
  // The project BAU.P64 of the shell tests copied into `ordner` and its plan
  // "EG" read, the FE globals bound to it at their start values; the
  // project file's path.
  static std::string testplan_lesen(const std::filesystem::path& ordner) {
    const std::string datei = (ordner / "BAU.P64").string();
    std::filesystem::copy_file(std::filesystem::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei);
    EXPECT_EQ(PLANLES(datei, "EG"), 0);
    kfe::fe_globals_binden();
    kfe::fe_globals_startwerte();
    kfe::netzelemente_anmelden();
    return datei;
  }
  // A mesh element stored with those corners; its row.
  static std::int64_t element(std::initializer_list<std::pair<double, double>> e) {
    ecken(e);
    std::int64_t n = 0;
    EXPECT_EQ(FEDEIN(n), 0);
    return n;
  }
  // A mesh element on these existing point rows; its row.
  static std::int64_t element_auf(std::initializer_list<std::int64_t> p) {
    auto& a = FED_AKTUELL;
    a = {};
    FED_VORBELEGEN();
    a.form = p.size() == 4 ? 2 : 1;
    std::size_t i = 1;
    for (std::int64_t q : p) {
      a.p[i] = q;
      a.x[i] = P_FELD.X(q);
      a.y[i] = P_FELD.Y(q);
      ++i;
    }
    std::int64_t n = 0;
    EXPECT_EQ(FEDEIN(n), 0);
    return n;
  }
};

}  // namespace fetest
