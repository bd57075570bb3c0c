// Shared set-up of the tests that write a plate model's solver input and
// run the solver on it: plate model kind, the presets of a 0.2 m slab (E
// 30e6, nu 0.2, no bedding or self weight, axes 0/90), one load case, a
// folder of the test's own, and helpers for a regular mesh, supports and
// loads.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fe/berechnung/elementlasten.h"
#include "fe/modell/lastfaelle.h"
#include "platform/dienste.h"
#include "tests/fe/lagertest.h"

namespace fetest {

class PlattenModellTest : public FeTest {
 protected:
  using I8 = std::int64_t;
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    plattenvorgaben();
    char muster[] = "/tmp/sulmplatteXXXXXX";
    ordner_ = ::mkdtemp(muster);
    boxen_.clear();
    kshell::meldung_haken = [](int, const std::string& t) { boxen_.push_back(t); };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kfe::lasten_ohne_element.clear();
    std::error_code ec;
    std::filesystem::remove_all(ordner_, ec);
    FeTest::TearDown();
  }
  // Plate model kind, the presets of the 0.2 m slab and one load case (again
  // after a plan has been read).
  static void plattenvorgaben() { fetest::plattenvorgaben(); }
  std::string basis() const { return (ordner_ / "decke").string(); }
  std::filesystem::path datei(const std::string& endung) const { return ordner_ / ("decke." + endung); }
  // nx × ny quadrilaterals of h from (0, 0), rows x fastest.
  static void netz(int nx, int ny, double h) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        element({{i * h, j * h}, {(i + 1) * h, j * h}, {(i + 1) * h, (j + 1) * h}, {i * h, (j + 1) * h}});
  }
  // A support (or hinge line) with the three direction values.
  static void lager(double x1, double y1, double x2, double y2, double w1, double w2 = 0.0, double w3 = 0.0) {
    linienlager(x1, y1, x2, y2, w1, w2, w3);
  }
  static void last(I8 art, std::vector<std::pair<double, double>> punkte, double wert, I8 lastfall = 1) {
    plattenlast(art, punkte, wert, lastfall);
  }
  // The main road: the square slab of 6 m on four line supports (vertical
  // held), 12 x 12 quadrilaterals of 0.5 m, 10 kN/m2 in load case 1.
  static void hauptstrasse() {
    const double a = 6.0;
    netz(12, 12, 0.5);
    randlager(a);
    last(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, 10.0);
  }
  // Line supports (vertical held) along the four sides of the square of
  // side a from (0, 0).
  static void randlager(double a) {
    lager(0, 0, a, 0, -1);
    lager(a, 0, a, a, -1);
    lager(a, a, 0, a, -1);
    lager(0, a, 0, 0, -1);
  }
  std::filesystem::path ordner_;
  // The error boxes shown.
  static inline std::vector<std::string> boxen_;
};

}  // namespace fetest
