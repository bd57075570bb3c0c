// The recognition on the points of real bending shapes, as the schedule
// build hands them over: the shape's polyline from BF_KOORD, an end counting
// as a hook when its leg kind is one of the hook kinds.
#include <gtest/gtest.h>

#include <cstdint>

#include "detailing/bewehrung_export.h"
#include "detailing/biegeform_erkennung.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace {

class BiegeformStab : public stest::StabTest {
 protected:
  struct Ergebnis {
    std::int64_t n = 0, form = 0, variante = 0;
    double d[11] = {};
  };
  static bool haken(std::int64_t art) {
    using namespace kbew;
    return art == SA_BUEGELHAKEN_90 || art == SA_BUEGELHAKEN_45 || art == SA_HAKEN_90 || art == SA_HAKEN_30 ||
           art == SA_STUETZENBUEGELHAKEN_90;
  }
  static Ergebnis erkennen(std::int64_t row) {
    Ergebnis e;
    double x[15], y[15], legs[15], winkel[15];
    std::int64_t a = 0, b = 0;
    EXPECT_EQ(BF_KOORD(row, e.n, x, y, legs, winkel, a, b), 0);
    const std::int64_t m = (haken(a) ? 1 : 0) + (haken(b) ? 1 : 0);
    const std::int64_t o = m == 1 ? (haken(a) ? 1 : 2) : m;
    EXPECT_EQ(BIEGEFORM_ERKENNEN(e.n, x, y, m, o, e.form, e.variante, e.d), 0);
    return e;
  }
};

TEST_F(BiegeformStab, TheUAndTheBarWithHooksAtBothEnds) {
  const auto l = u_linien();
  const Ergebnis u = erkennen(form({l[0], l[1], l[2]}, kbew::SA_FESTE_LAENGE, 0.5, kbew::SA_FESTE_LAENGE, 0.5));
  EXPECT_EQ(u.n, 4);
  EXPECT_EQ(u.form, 3);
  EXPECT_EQ(u.variante, 0);
  EXPECT_NEAR(u.d[0], 0.5, 1e-9);
  EXPECT_NEAR(u.d[2], 3.0, 1e-9);
  EXPECT_NEAR(u.d[4], 0.5, 1e-9);

  // The same lines with hooks of +0.05 at both ends, diameter 12: the hooks
  // take the place of the side legs, on the same side of the back.
  const std::int64_t row = form({l[0], l[1], l[2]}, kbew::SA_HAKEN_90, 0.05, kbew::SA_HAKEN_90, 0.05);
  positionieren(row, 1, 12.0);
  const Ergebnis h = erkennen(row);
  EXPECT_EQ(h.n, 4);
  EXPECT_EQ(h.form, 1);
  EXPECT_EQ(h.variante, 3);
  EXPECT_NEAR(h.d[0], 3.0, 1e-9);
}

}  // namespace
