// Bending shapes of six points: the closed stirrup, the stirrup with a gap,
// the trough and the hat without hooks; the stirrup and the hat with one
// hook; the U and the crank with hooks at both ends.
#include <cmath>

#include "detailing/biegeform_analyse.h"

using namespace kstb::biege;

namespace {

// The largest ratio of an end leg to its side leg of a trough.
constexpr double kFlansch = 0.2;

struct Schenkel {
  double l[6];  // l[i] = length of leg i (1..5)
};

Schenkel laengen(int bis) {
  Schenkel s{};
  for (int i = 1; i <= bis; ++i) s.l[i] = L(i);
  return s;
}

// No hook: closed stirrup (case 19).
int buegel_geschlossen(const Schenkel& s) {
  const double* l = s.l;
  if (l[1] > l[3] || l[5] > l[3]) return 0;
  if (l[1] > l[5]) {
    D(1) = l[1];
    D(3) = l[2];
    D(5) = l[3];
    D(7) = l[5];
  } else {
    D(1) = l[5];
    D(3) = l[4];
    D(5) = l[3];
    D(7) = l[1];
    umkehren();
  }
  D(9) = 15.0;
  if (!laengen_ok({1, 3, 5, 7, 9})) return 0;
  B().fall = 19;
  normallage(3, 2);
  if (X(1) < 0.0) falten_x();
  if (Y(3) > 0.0) spiegeln_y();
  return erkannt(8);
}

// No hook: stirrup with a gap (case 20), the longer side leg first.
int buegel_offen(const Schenkel& s) {
  const double* l = s.l;
  if (l[2] > l[4]) {
    D(1) = l[1];
    D(3) = l[2];
    D(5) = l[3];
    D(7) = l[4];
    D(10) = l[5];
  } else {
    D(1) = l[5];
    D(3) = l[4];
    D(5) = l[3];
    D(7) = l[2];
    D(10) = l[1];
    umkehren();
  }
  if (!laengen_ok({1, 3, 5, 7})) return 0;
  B().fall = 20;
  normallage(3, 2);
  if (X(1) < 0.0) falten_x();
  if (Y(3) > 0.0) spiegeln_y();
  return erkannt(4);
}

// No hook: trough (case 21); in the frame of leg 3.
int mulde(const Schenkel& s) {
  const double* l = s.l;
  if (l[2] > l[4]) {
    D(2) = std::fabs(X(4) - X(5));
    D(3) = std::fabs(Y(4) - Y(5));
    D(5) = l[3];
    D(8) = std::fabs(X(2) - X(3));
    umkehren();
  } else {
    D(2) = std::fabs(X(2) - X(3));
    D(3) = std::fabs(Y(4) - Y(5));
    D(5) = l[3];
    D(8) = std::fabs(X(4) - X(5));
  }
  if (!laengen_ok({5, 3})) return 0;
  B().fall = 21;
  normallage(3, 1);
  if (X(2) < 0.0) falten_x();
  if (Y(3) > Y(2)) spiegeln_y();
  return erkannt(7);
}

// No hook: hat with two outer legs (case 22); in the frame of leg 3.
int hut(const Schenkel& s) {
  const double* l = s.l;
  D(4) = std::fabs(X(2) - X(3));
  D(5) = std::fabs(Y(2) - Y(3));
  D(7) = l[3];
  if (l[1] > l[5]) {
    D(1) = l[1];
    D(10) = l[5];
  } else {
    D(1) = l[5];
    D(10) = l[1];
    umkehren();
  }
  if (!laengen_ok({1, 7, 5})) return 0;
  B().fall = 22;
  normallage(3, 2);
  if (X(3) < 0.0) falten_x();
  if (Y(3) > 0.0) spiegeln_y();
  return erkannt(11);
}

// Legs 1 and 5 the end legs, 2 and 4 the side legs, 3 the back.
int ohne_haken() {
  B().variante = 0;
  const Schenkel s = laengen(5);
  const double* l = s.l;
  drehen(3);
  verschieben_y(3);
  if (sgn(Y(2)) != sgn(Y(5))) return 0;
  if (std::fabs(X(3) - X(2)) <= T && std::fabs(X(5) - X(4)) <= T) {
    if (std::fabs(Y(1) - Y(2)) <= T && std::fabs(Y(5) - Y(6)) <= T && std::fabs(Y(1) - Y(5)) <= T) {
      verschieben_x(2);
      if (sgn(X(4)) == sgn(X(1))) {  // the end legs turn inward
        verschieben_x(5);
        if (sgn(X(3)) != sgn(X(6))) return 0;
        return l[3] < l[1] + l[5] ? buegel_geschlossen(s) : buegel_offen(s);
      }
      verschieben_x(5);
      if (sgn(X(3)) == sgn(X(6))) return 0;
      return l[1] <= kFlansch * l[2] && l[5] <= kFlansch * l[4] ? mulde(s) : hut(s);
    }
    if (!parallel(1, 3) || !parallel(3, 5)) return 0;
    verschieben_x(2);
    if (sgn(X(1)) != sgn(X(4))) return 0;
    verschieben_x(5);
    if (sgn(X(3)) != sgn(X(6))) return 0;
    if (l[1] + l[5] > l[3]) return 0;
    return buegel_offen(s);
  }
  // A side leg not perpendicular to the back.
  if (std::fabs(Y(1) - Y(2)) > T || std::fabs(Y(5) - Y(6)) > T) return 0;
  if (std::fabs(X(2) - X(5)) < std::fabs(X(3) - X(4))) return 0;  // leaning inward
  verschieben_x(3);
  if (sgn(X(4)) == sgn(X(2))) return 0;
  verschieben_x(4);
  if (sgn(X(5)) == sgn(X(3))) return 0;
  const bool gleich = std::fabs(l[2] - l[4]) <= T;
  if (!gleich && (l[1] > kFlansch * l[2] || l[5] > kFlansch * l[4])) return 0;
  verschieben_x(2);
  if (sgn(X(1)) == sgn(X(3))) return 0;
  verschieben_x(5);
  if (sgn(X(4)) == sgn(X(6))) return 0;
  return gleich ? hut(s) : mulde(s);
}

// One hook, case 26 (the last resort): hat with one outer leg, the hook on
// the other.
int hut_haken_hinten(const Schenkel& s) {
  const double* l = s.l;
  drehen(1);
  if (!parallel(1, 3)) return 0;
  if (std::fabs(l[2] - l[4]) > T || std::fabs(Y(2) - Y(5)) > T) return 0;
  verschieben_x(2);
  if (sgn(X(4)) == sgn(X(1))) return 0;
  verschieben_x(5);
  if (sgn(X(6)) == sgn(X(3))) return 0;
  if (std::fabs(X(2) - X(3)) <= T && std::fabs(X(5) - X(4)) <= T) {
    if (std::fabs(Y(5) - Y(6)) > T) return 0;
    D(4) = 0.0;
    D(11) = l[1] + l[3];
  } else {
    if (parallel(2, 4) || !rechtwinklig(5)) return 0;
    D(4) = std::fabs(X(2) - X(3));
    D(11) = 2.0 * D(4) + l[3] + l[1];
  }
  D(1) = l[1];
  D(5) = std::fabs(Y(2) - Y(3));
  D(7) = l[3];
  B().variante = 2;
  B().fall = 26;
  if (!laengen_ok({1, 5, 7})) return 0;
  return erkannt(11);
}

// One hook, case 25: hat whose outer leg carries the hook; in the frame of
// leg 2.
int hut_haken_aussen(const Schenkel& s) {
  const double* l = s.l;
  D(1) = l[4];
  D(4) = std::fabs(X(1) - X(2));
  D(5) = std::fabs(Y(1) - Y(2));
  D(7) = l[2];
  D(11) = D(1) + 2.0 * D(4) + D(7);
  B().variante = 1;
  B().fall = 25;
  if (!laengen_ok({1, 5, 7})) return 0;
  normallage(4, 5);
  if (Y(6) > 0.0) spiegeln_y();
  if (X(1) < 0.0) falten_x();
  return erkannt(11);
}

// One hook, cases 23 and 24: stirrup with a gap whose hook is on the end
// leg at the back (23) or on leg 4 running over leg 2 (24).
int buegel_haken(const Schenkel& s, bool haken_vorne) {
  const double* l = s.l;
  if (haken_vorne) {
    D(1) = l[4];
    D(3) = l[3];
    D(5) = l[2];
    D(7) = l[1];
    B().variante = 1;
    B().fall = 23;
    // Leg 4 parallel to the y axis: the arrays change places in the turn.
    const std::int64_t k = 4;
    BIEGEFORM_DREHEN(B().Y, B().X, k, B().n);
    umkehren();
  } else {
    D(1) = l[1];
    D(3) = l[2];
    D(5) = l[3];
    D(7) = l[4];
    B().variante = 2;
    B().fall = 24;
    drehen(3);
  }
  if (!laengen_ok({1, 3, 5, 7})) return 0;
  verschieben(3);
  if (X(5) < X(2)) falten_x();
  if (haken_vorne ? Y(4) > 0.0 : Y(2) < 0.0) spiegeln_y();
  return erkannt(4);
}

// One hook, the last leg once the hook end is at the back.
int ein_haken() {
  if (B().o == 1) umkehren();
  if (!rechtwinklig(5)) return 0;
  const Schenkel s = laengen(4);
  const double* l = s.l;
  drehen(2);
  if (!parallel(2, 4)) return hut_haken_hinten(s);
  if (std::fabs(X(1) - X(2)) <= T && std::fabs(X(3) - X(4)) <= T) {
    verschieben_y(2);
    if (sgn(Y(1)) != sgn(Y(4))) return hut_haken_hinten(s);
    verschieben_y(4);
    if (sgn(Y(6)) != sgn(Y(3))) return hut_haken_hinten(s);  // hook pointing away
    verschieben_x(3);
    if (sgn(X(5)) == sgn(X(1))) {  // leg 4 runs back over leg 2
      if (l[2] >= l[3] || l[1] > l[3]) {
        if (l[4] <= l[2]) return buegel_haken(s, true);
        return hut_haken_hinten(s);
      }
      return buegel_haken(s, false);
    }
    if (std::fabs(Y(1) - Y(4)) <= T) return hut_haken_aussen(s);
    return hut_haken_hinten(s);
  }
  // Leg 1 or leg 3 slanted: the hat with spreading side legs.
  if (!(std::fabs(Y(1) - Y(4)) < T)) return hut_haken_hinten(s);
  if (!(std::fabs(l[1] - l[3]) < T)) return hut_haken_hinten(s);
  if (std::fabs(X(4) - X(1)) < std::fabs(X(3) - X(2))) return hut_haken_hinten(s);
  verschieben_y(4);
  if (sgn(Y(6)) != sgn(Y(3))) return hut_haken_hinten(s);
  verschieben_x(4);
  if (sgn(X(5)) == sgn(X(3))) return hut_haken_hinten(s);
  verschieben_x(2);
  if (sgn(X(1)) == sgn(X(3))) return hut_haken_hinten(s);
  verschieben_x(3);
  if (sgn(X(4)) == sgn(X(2))) return hut_haken_hinten(s);
  return hut_haken_aussen(s);
}

// Hooks at both ends (legs 1 and 5): U (case 27) or crank (case 28).
int zwei_haken() {
  B().variante = 3;
  drehen(2);
  const double l2 = L(2), l3 = L(3), l4 = L(4);
  if (!rechtwinklig(2) || !rechtwinklig(5)) return 0;
  if (!parallel(2, 4)) return 0;
  bool u = false;
  if (std::fabs(X(3) - X(4)) <= T) {
    verschieben_y(2);
    if (sgn(Y(1)) != sgn(Y(4))) return 0;
    verschieben_y(5);
    if (sgn(Y(3)) != sgn(Y(6))) return 0;  // each hook towards the other long leg
    verschieben_x(3);
    u = sgn(X(2)) == sgn(X(5));
  } else {
    if (l2 + l4 > std::fabs(X(5) - X(2))) return 0;
    verschieben_y(2);
    if (sgn(Y(1)) != sgn(Y(4))) return 0;
    verschieben_y(5);
    if (sgn(Y(3)) != sgn(Y(6))) return 0;
  }
  if (u) {
    if (l2 > l4) {
      D(1) = l2;
      D(3) = l3;
      D(5) = l4;
    } else {
      D(1) = l4;
      D(3) = l3;
      D(5) = l2;
      umkehren();
    }
    if (!laengen_ok({1, 3, 5})) return 0;
    B().fall = 27;
    normallage(3, 2);
    if (Y(3) > 0.0) spiegeln_y();
    if (X(1) < 0.0) falten_x();
    return erkannt(3);
  }
  D(1) = l2;
  D(7) = l4;
  D(4) = std::fabs(X(3) - X(4));
  D(5) = std::fabs(Y(3) - Y(4));
  D(11) = D(4) + D(1) + D(7);
  if (!laengen_ok({1, 5, 7})) return 0;
  B().fall = 28;
  normallage(2, 2);
  if (Y(1) > 0.0) spiegeln_y();
  if (X(3) < 0.0) falten_x();
  return erkannt(10);
}

}  // namespace

int BIEGEFORM_6PUNKTE() {
  if (B().m == 0) return ohne_haken();
  if (B().m == 1) return ein_haken();
  return zwei_haken();
}
