// Shared set-up of the beam tests: the bar elements wired as the program
// wires them, the bar catalogue, the beam commands with their start-up
// values, C25/30 and B500A under the German Eurocode, and reading back what
// the beams made.
#pragma once
#include <bit>
#include <string>
#include <vector>

#include "construction/anmelden.h"
#include "construction/balken.h"
#include "construction/durchlauftraeger.h"
#include "construction/querschnitt.h"
#include "core/base/geom2d.h"
#include "design/stb_zustand.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "drawing/schraffur.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/construction/stahltest.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace btest {

class BalkenTest : public stest::StabTest {
 protected:
  void SetUp() override {
    StabTest::SetUp();
    PLAN_MASSSTAEBE.nenner[1] = 20.0;  // u = 0.1
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    kbau::anmelden();
    QUERSCHNITT_INIT();
    DLT_INIT();
    BALKEN_INIT();
    STB_ZUSTAND.norm = 3;
    STB_SET_MATERIAL(25, 1, 0, 2, 1.5, 1.15, 0);
  }
  void TearDown() override {
    QUERSCHNITT_INIT();
    DLT_INIT();
    BALKEN_INIT();
    StabTest::TearDown();
  }
  static std::int64_t hoechste() {
    std::int64_t p = 0;
    Q_SLPOS(p);
    return p;
  }
  // Position, diameter and factor of an element (columns 7, 8, 10).
  static std::int64_t pos(std::int64_t r) { return E_FELD.I(r, 7); }
  static double dm(std::int64_t r) { return std::bit_cast<double>(E_FELD.I(r, 8)); }
  static std::int64_t faktor(std::int64_t r) { return E_FELD.I(r, 10); }
  // The points of a bending shape.
  static std::vector<std::pair<double, double>> form_punkte(std::int64_t row) {
    std::int64_t n = 0, a = 0, e = 0;
    double x[15]{}, y[15]{}, s[14]{}, w[13]{};
    EXPECT_EQ(BF_KOORD(row, n, x, y, s, w, a, e), 0);
    std::vector<std::pair<double, double>> p;
    for (std::int64_t i = 0; i < n; ++i) p.emplace_back(x[i], y[i]);
    return p;
  }
  // The hatch polygons' areas and corner counts.
  static std::vector<std::pair<double, std::int64_t>> schraffuren() {
    std::vector<std::pair<double, std::int64_t>> r;
    for (auto s : zeilen(kdb::TYP_SCHRAFFUR)) r.push_back(stahltest::schraffur(s));
    return r;
  }
  // Leaves room for `frei` element rows.
  static void feld_fuellen(std::int64_t frei) {
    for (std::int64_t r = 1; r <= kdb::kElemRows - frei; ++r) E_FELD.I(r, 1) = 99;
    E_FELD.anzahl = kdb::kElemRows - frei;
  }
  static void feld_leeren() {
    for (std::int64_t r = 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 0;
    E_FELD.anzahl = 0;
    E_FELD.frei = 1;
  }
};

}  // namespace btest
