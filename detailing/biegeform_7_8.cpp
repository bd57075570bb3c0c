// Bending shapes of seven and eight points: closed stirrups without hooks;
// the hat and the stirrup with a gap with one hook (seven points) or hooks
// at both ends.
#include <cmath>

#include "detailing/biegeform_analyse.h"

using namespace kstb::biege;

namespace {

// Seven points, no hook: legs 2 to 5 the sides of the rectangle, legs 1 and
// 6 the ends. Closed stirrup with overlapping ends (case 29) or with ends
// bent diagonally inward (case 30).
int sieben_ohne_haken() {
  B().variante = 0;
  drehen(2);
  double l[7];
  for (int i = 1; i <= 6; ++i) l[i] = L(i);
  bool recht[7] = {};
  bool alle = true;
  for (int k = 2; k <= 6; ++k) {
    recht[k] = rechtwinklig(k);
    alle = alle && recht[k];
  }
  // 0 when P6 lies on P2 or on a 45-degree line through it.
  const double d = std::fabs(std::fabs(X(2) - X(6)) - std::fabs(Y(2) - Y(6)));
  verschieben_y(2);
  if (sgn(Y(1)) != sgn(Y(4))) return 0;
  verschieben_x(5);
  if (sgn(X(4)) != sgn(X(7))) return 0;
  if (alle && d <= T) {
    if (std::fabs(l[1] - l[6]) > T) return 0;
    if (l[1] > l[3] || l[6] > l[4]) return 0;
    if (l[3] > l[4]) {
      D(1) = l[4];
      D(3) = l[3];
    } else {
      D(1) = l[3];
      D(3) = l[4];
      umkehren();
    }
    D(5) = 10.0;
    D(7) = l[1];
    if (!laengen_ok({1, 3, 5, 7})) return 0;
    B().fall = 29;
    normallage(2, 4);
    if (Y(1) > Y(2)) spiegeln_y();
    if (X(1) < 0.0) falten_x();
    return erkannt(6);
  }
  if (!recht[3] || !recht[4] || !recht[5]) return 0;
  if (d > T) return 0;
  // The two end points on a 45-degree line.
  if (std::fabs(std::fabs(X(1) - X(7)) - std::fabs(Y(1) - Y(7))) > T) return 0;
  verschieben_y(5);
  if (sgn(Y(1)) != sgn(Y(2))) return 0;
  verschieben_x(3);
  if (sgn(X(1)) != sgn(X(2))) return 0;
  if (l[3] > l[4]) {
    D(1) = l[4];
    D(3) = l[3];
  } else {
    D(1) = l[3];
    D(3) = l[4];
    umkehren();
  }
  if (!laengen_ok({1, 3})) return 0;
  B().fall = 30;
  normallage(2, 4);
  if (Y(3) < 0.0) spiegeln_y();
  if (X(1) < 0.0) falten_x();
  return erkannt(5);
}

// The hat with two outer legs and hooks: legs 1+s to 5+s are an outer leg,
// a side leg, the top, a side leg and the outer leg with the hook at the
// back (s = 0: one hook; s = 1: a hook at each end), l[i] the length of leg
// i. True when it is one, with D4, D5 and D7 written (run of a side leg,
// height, top).
bool hut_zwei_aussen(const double* l, int s) {
  if (std::fabs(l[2 + s] - l[4 + s]) > T) return false;
  if (!parallel(1 + s, 3 + s) || !parallel(5 + s, 3 + s)) return false;
  if (std::fabs(Y(5 + s) - Y(2 + s)) > T) return false;
  verschieben_x(2 + s);
  if (sgn(X(1 + s)) == sgn(X(4 + s))) return false;
  verschieben_y(5 + s);
  if (sgn(Y(4 + s)) != sgn(Y(7 + s))) return false;  // the hook at the back towards the top
  if (s == 1) {
    verschieben_y(3);
    if (sgn(Y(4)) != sgn(Y(1))) return false;  // and the one at the front
  }
  // Side legs leaning inward. Perpendicular ones give the top's length
  // exactly, which rounding puts on either side: the bound holds here too.
  if (std::fabs(X(5 + s) - X(2 + s)) < l[3 + s] - T) return false;
  if (std::fabs(X(2 + s) - X(3 + s)) > T || std::fabs(X(4 + s) - X(5 + s)) > T) {
    verschieben_x(3 + s);
    if (sgn(X(2 + s)) == sgn(X(4 + s))) return false;
    verschieben_x(4 + s);
    if (sgn(X(3 + s)) == sgn(X(5 + s))) return false;
  }
  D(4) = std::fabs(X(2 + s) - X(3 + s));
  D(5) = std::fabs(Y(2 + s) - Y(3 + s));
  D(7) = l[3 + s];
  return true;
}

// Seven points, one hook (leg 6 once the hook end is at the back): hat with
// two outer legs (case 31) or stirrup with a gap (case 32).
int sieben_ein_haken() {
  if (B().o == 1) umkehren();
  if (!rechtwinklig(6)) return 0;
  drehen(3);
  double l[6];
  for (int i = 1; i <= 5; ++i) l[i] = L(i);
  verschieben_y(3);
  if (sgn(Y(2)) != sgn(Y(5))) return 0;
  verschieben_x(5);
  if (sgn(X(6)) != sgn(X(3))) {
    if (!hut_zwei_aussen(l, 0)) return 0;
    D(1) = l[5];
    D(10) = l[1];
    D(11) = 2.0 * D(4) + l[1] + l[3] + l[5];
    B().variante = 1;
    if (!laengen_ok({1, 5, 7})) return 0;
    B().fall = 31;
    normallage(1, 6);
    if (Y(7) > 0.0) spiegeln_y();
    if (X(1) < 0.0) falten_x();
    return erkannt(11);
  }
  // Leg 5 runs back under leg 3: the stirrup.
  verschieben_x(3);
  if (sgn(X(1)) != sgn(X(4))) return 0;
  if (std::fabs(X(2) - X(3)) > T || std::fabs(X(4) - X(5)) > T) return 0;
  if (!parallel(1, 3) || !parallel(5, 3)) return 0;
  if (l[1] + l[5] > l[3]) return 0;
  verschieben_y(5);
  if (sgn(Y(4)) != sgn(Y(7))) return 0;
  D(1) = l[5];
  D(3) = l[4];
  D(5) = l[3];
  D(7) = l[2];
  D(10) = l[1];
  B().variante = 1;
  if (!laengen_ok({1, 3, 5, 7})) return 0;
  B().fall = 32;
  normallage(1, 5);
  if (Y(7) > Y(6)) spiegeln_y();
  if (X(1) < 0.0) falten_x();
  return erkannt(4);
}

// Seven points, hooks at both ends (legs 1 and 6): hat with one outer leg
// (case 33), rectangular or with spreading side legs.
int sieben_zwei_haken() {
  B().variante = 3;
  if (!rechtwinklig(2) || !rechtwinklig(6)) return 0;
  const bool p = parallel(2, 4), q = parallel(3, 5);
  B().fall = 33;
  if (p && q) {
    if (!rechtwinklig(3) || !rechtwinklig(4) || !rechtwinklig(5)) return 0;
    // The outer leg first: P6 on the line of leg 2, else drawn from the
    // other end (then P2 lies on the line of leg 5).
    for (int durchgang = 1;; ++durchgang) {
      drehen(2);
      if (std::fabs(Y(2) - Y(3)) <= T && std::fabs(Y(2) - Y(6)) <= T) break;
      if (durchgang == 2 || std::fabs(X(2) - X(5)) > T || std::fabs(X(2) - X(6)) > T) return 0;
      umkehren();
    }
    verschieben_x(3);
    if (sgn(X(2)) == sgn(X(5))) return 0;
    const double l2 = L(2), l4 = L(4);
    D(4) = 0.0;
    D(1) = l2;
    D(5) = std::fabs(Y(3) - Y(4));
    D(7) = l4;
    D(11) = l2 + l4;
    if (!laengen_ok({1, 7, 5})) return 0;
    normallage(2, 2);
    if (Y(1) > Y(2)) spiegeln_y();
    if (X(6) < 0.0) falten_x();
    return erkannt(11);
  }
  // Equal side legs 2 and 4 with the outer leg 5 at the back, else drawn
  // from the other end.
  double l3 = 0.0, l5 = 0.0;
  for (int durchgang = 1;; ++durchgang) {
    l3 = L(3);
    l5 = L(5);
    if (std::fabs(L(2) - L(4)) <= T && parallel(3, 5)) break;
    if (durchgang == 2 || std::fabs(l3 - l5) > T || !p) return 0;
    umkehren();
  }
  drehen(5);
  if (std::fabs(Y(2) - Y(5)) > T || std::fabs(Y(2) - Y(6)) > T) return 0;
  if (std::fabs(X(2) - X(5)) <= l3) return 0;
  verschieben_x(5);
  if (sgn(X(3)) == sgn(X(6))) return 0;
  D(1) = l5;
  D(4) = std::fabs(X(4) - X(5));
  D(5) = std::fabs(Y(2) - Y(3));
  D(7) = l3;
  D(11) = l5 + 2.0 * D(4) + l3;
  if (!laengen_ok({1, 7, 5})) return 0;
  return erkannt(11);
}

}  // namespace

int BIEGEFORM_7PUNKTE() {
  if (B().m == 0) return sieben_ohne_haken();
  if (B().m == 1) return sieben_ein_haken();
  return sieben_zwei_haken();
}

// Eight points, hooks at both ends (legs 1 and 7): hat with two outer legs
// (case 34) or stirrup with a gap (case 35).
int BIEGEFORM_8PUNKTE() {
  if (B().m != 2) return 0;
  B().variante = 3;
  if (!rechtwinklig(2) || !rechtwinklig(7)) return 0;
  drehen(4);
  double l[7];
  for (int i = 2; i <= 6; ++i) l[i] = L(i);
  l[0] = l[1] = 0.0;
  verschieben_y(4);
  if (sgn(Y(3)) != sgn(Y(6))) return 0;
  verschieben_x(6);
  if (sgn(X(7)) != sgn(X(4))) {
    // The outer legs point away from each other: the hat.
    if (!hut_zwei_aussen(l, 1)) return 0;
    D(11) = l[2] + l[6] + l[4] + 2.0 * D(4);
    if (l[2] > l[6]) {
      D(1) = l[2];
      D(10) = l[6];
    } else {
      D(1) = l[6];
      D(10) = l[2];
      umkehren();
    }
    if (!laengen_ok({1, 5, 7})) return 0;
    B().fall = 34;
    normallage(2, 2);
    if (Y(1) > 0.0) spiegeln_y();
    if (X(6) < 0.0) falten_x();
    return erkannt(11);
  }
  // The stirrup.
  verschieben_x(4);
  if (sgn(X(2)) != sgn(X(5))) return 0;
  if (std::fabs(X(4) - X(3)) > T || std::fabs(X(6) - X(5)) > T) return 0;
  if (!parallel(2, 4) || !parallel(6, 4)) return 0;
  verschieben_y(6);
  if (sgn(Y(5)) != sgn(Y(8))) return 0;
  verschieben_y(3);
  if (sgn(Y(4)) != sgn(Y(1))) return 0;
  if (l[2] + l[6] >= l[4]) return 0;  // the end legs touch or overlap
  if (l[2] > l[6]) {
    D(1) = l[2];
    D(3) = l[3];
    D(5) = l[4];
    D(7) = l[5];
    D(10) = l[6];
  } else {
    D(1) = l[6];
    D(3) = l[5];
    D(5) = l[4];
    D(7) = l[3];
    D(10) = l[2];
    umkehren();
  }
  if (!laengen_ok({1, 3, 5, 7})) return 0;
  B().fall = 35;
  normallage(2, 3);
  if (Y(1) > Y(2)) spiegeln_y();
  if (X(6) < 0.0) falten_x();
  return erkannt(4);
}
