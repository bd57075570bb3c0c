// Shared set-up of the area-reinforcement and pad-foundation tests: the bar
// tests' plan at 1:50 with the bar catalogue read, the bar schedule and the
// construction commands entered, and readers of what the commands made.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "construction/anmelden.h"
#include "construction/flaechenbewehrung.h"
#include "construction/fundament.h"
#include "core/drawdb/pointfield.h"
#include "design/stbq.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace ftest {

class FundamentTest : public stest::StabTest {
 protected:
  void SetUp() override {
    StabTest::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    kbau::anmelden();
    kstb::abfragen_zuruecksetzen();
    FUNDAMENT_INIT();
    FLAECHENBEWEHRUNG_ZUSTAND = {};
  }
  void TearDown() override {
    FUNDAMENT_INIT();
    FLAECHENBEWEHRUNG_ZUSTAND = {};
    kstb::abfragen_zuruecksetzen();
    StabTest::TearDown();
  }
  // A command of group 28 by the typed line; a prompt after it is cancelled.
  static int lauf(int nr, const std::string& zeile) {
    dtest::antworten = {dtest::abbruch()};
    return befehl(28, nr, zeile);
  }
  static double px(std::int64_t p) { return P_FELD.X(p); }
  static double py(std::int64_t p) { return P_FELD.Y(p); }
  // Start, end, count and spacing of a laying line as laid.
  struct Verlegung {
    double sx, sy, ex, ey, laenge;
    std::int64_t anzahl;
    double abstand;
  };
  static Verlegung verlegung(std::int64_t row) {
    EXPECT_EQ(VLLES(row), 0);
    EXPECT_EQ(VL_GEOMETRIE(), 0);
    const auto& v = VL_ZUSTAND;
    return {v.lsx, v.lsy, v.lex, v.ley, v.verlegelaenge, v.anzahl, v.abstand};
  }
  // Rows of a type with the given schedule position.
  static std::vector<std::int64_t> mit_position(std::int64_t typ, std::int64_t pos) {
    std::vector<std::int64_t> r;
    for (auto z : zeilen(typ))
      if (E_FELD.I(z, 7) == pos) r.push_back(z);
    return r;
  }
  // The points of a bending shape.
  static std::vector<std::pair<double, double>> formpunkte(std::int64_t bf) {
    std::int64_t n = 0, ka = 0, ke = 0;
    double x[15], y[15], l[15], w[15];
    EXPECT_EQ(BF_KOORD(bf, n, x, y, l, w, ka, ke), 0);
    std::vector<std::pair<double, double>> p;
    for (std::int64_t i = 0; i < n; ++i) p.emplace_back(x[i], y[i]);
    return p;
  }
  // Where two line elements cross.
  static std::pair<double, double> schnitt(std::int64_t a, std::int64_t b) {
    std::int64_t n = 0;
    double x[2] = {}, y[2] = {};
    EXPECT_EQ(SPUNKTE_LINIEN(a, b, n, x, y), 0);
    EXPECT_GE(n, 1);
    return {x[0], y[0]};
  }
};

}  // namespace ftest
