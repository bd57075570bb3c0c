// Shared set-up of the laying-element tests: the drawing tests' plan (here at
// 1:50) with the laying classes entered as the program enters them, and
// small builders of lines, laying lines and laying areas.
#pragma once
#include <bit>
#include <cmath>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "drawing/einheiten.h"
#include "drawing/linien.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/verlegepos.h"
#include "tests/drawing/zeichentest.h"

namespace vtest {

class VerlegeTest : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.nenner[1] = 50.0;
    VL_ZUSTAND = {};
    VF_ZUSTAND = {};
    kbew::STAHLLISTE = {};
    kbew::verlegung_anmelden();
    EINHEITZEICHEN();
  }
  void TearDown() override {
    kbew::STAHLLISTE = {};
    ZeichenTest::TearDown();
  }
  // A straight line through two points.
  static std::int64_t linie(double x1, double y1, double x2, double y2) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{}, y[8]{};
    x[1] = x1, y[1] = y1, x[2] = x2, y[2] = y2;
    EXPECT_EQ(LIEIN(2, row, p, x, y), 0);
    return row;
  }
  // A circle line about (mx, my).
  static std::int64_t kreislinie(double mx, double my, double r) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{}, y[8]{};
    x[1] = mx, y[1] = my, x[3] = r;
    EXPECT_EQ(LIEIN(3, row, p, x, y), 0);
    return row;
  }
  // A laying line stored from the work state.
  static std::int64_t vl(std::int64_t a, std::int64_t g, std::int64_t e, double ab, double eb, double v,
                         double grund = 0.0) {
    auto& z = VL_ZUSTAND;
    z.anfangslinie = a, z.grundlinie = g, z.endlinie = e;
    z.anfangsabstand = ab, z.endabstand = eb, z.anzahl_abstand = v, z.grundabstand = grund;
    z.anzahl = 0;
    std::int64_t row = 0;
    EXPECT_EQ(VLEIN(row), 0);
    return row;
  }
  // A laying area over four lines.
  static std::int64_t vf(const std::int64_t (&l)[4], double v, double ab = 0.0, double eb = 0.0) {
    auto& z = VF_ZUSTAND;
    for (int j = 0; j < 4; ++j) z.linie[j + 1] = l[j];
    z.anzahl_abstand = v, z.anfangsabstand = ab, z.endabstand = eb;
    std::int64_t row = 0;
    EXPECT_EQ(VFEIN(row), 0);
    return row;
  }
  // Position, diameter, factor and count as the bar schedule writes them.
  static void positionieren(std::int64_t row, std::int64_t pos, double d, std::int64_t faktor) {
    E_FELD.I(row, 7) = pos;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(d);
    E_FELD.I(row, 10) = faktor;
  }
};

}  // namespace vtest
