// Bending shapes of five points: the stirrup with a gap and the hat without
// hooks; the U and the crank with one hook; right-angle and obtuse bends
// with hooks at both ends.
#include <cmath>

#include "detailing/biegeform_analyse.h"

using namespace kstb::biege;

namespace {

// Stirrup with a gap (case 12): -1 when the shape tests fail (the caller
// goes on with the hat), 0 on a failed length test, 1 recognised.
int buegel_offen() {
  B().fall = 12;
  verschieben_x(2);
  if (sgn(X(1)) != sgn(X(4))) return -1;
  verschieben_y(3);
  if (sgn(Y(2)) != sgn(Y(5))) return -1;
  const double l1 = L(1), l2 = L(2), l3 = L(3), l4 = L(4);
  if (l2 > l3) {
    if (l4 > l2) return -1;
    D(1) = l4;
    D(3) = l3;
    D(5) = l2;
    D(7) = l1;
  } else {
    if (l1 > l3) return -1;
    D(1) = l1;
    D(3) = l2;
    D(5) = l3;
    D(7) = l4;
  }
  if (!laengen_ok({1, 3, 5, 7})) return 0;
  if (l2 > l3) {
    drehen(2);
    verschieben_x(3);
    if (Y(1) < T) {
      falten(Y(1));
      falten(Y(4));
      falten(Y(5));
    }
    if (X(4) < T) {
      falten(X(4));
      falten(X(1));
      falten(X(2));
      falten(X(5));
    }
  }
  drehen(3);
  if (Y(1) < T) falten_y();
  if (X(5) < T) {
    falten(X(1));
    falten(X(4));
    falten(X(5));
  }
  return erkannt(4);
}

// Hat with side legs perpendicular to the base line (case 13).
int hut_rechtwinklig() {
  B().fall = 13;
  for (int durchgang = 1;; ++durchgang) {
    drehen(1);
    if (std::fabs(Y(1) - Y(2)) <= T && std::fabs(Y(1) - Y(5)) <= T) break;
    // The first point on the line of leg 4: the base line is at the back.
    if (durchgang == 1 && std::fabs(X(1) - X(4)) <= T && std::fabs(X(1) - X(5)) <= T) {
      umkehren();
      continue;
    }
    return 0;
  }
  verschieben_x(2);
  if (sgn(X(1)) == sgn(X(4))) return 0;
  D(1) = abstand(1, 2);
  D(7) = abstand(3, 4);
  D(4) = 0.0;
  D(5) = std::fabs(Y(2) - Y(3));
  D(11) = D(1) + D(7);
  if (!laengen_ok({1, 7, 5})) return 0;
  verschieben(1);
  if (X(5) < 0.0) falten_x();
  if (Y(3) > 0.0) spiegeln_y();
  return erkannt(11);
}

// Hat with side legs spreading towards the base line (case 13).
int hut_schraeg() {
  B().fall = 13;
  // Equal side legs 1 and 3 with the outer leg last; else drawn from the
  // other end.
  if (!(parallel(2, 4) && std::fabs(L(1) - L(3)) <= T)) {
    if (!(parallel(1, 3) && std::fabs(L(2) - L(4)) <= T)) return 0;
    umkehren();
  }
  const double l2 = L(2), l4 = L(4);
  drehen(2);
  if (std::fabs(Y(1) - Y(4)) > T || std::fabs(Y(1) - Y(5)) > T) return 0;
  if (l2 >= std::fabs(X(1) - X(4))) return 0;  // leaning inward
  verschieben_x(4);
  if (sgn(X(2)) == sgn(X(5))) return 0;
  D(1) = l4;
  D(7) = l2;
  D(4) = std::fabs(X(3) - X(4));
  D(5) = std::fabs(Y(1) - Y(2));
  D(11) = 2.0 * D(4) + D(1) + D(7);
  if (!laengen_ok({1, 7, 5})) return 0;
  verschieben(5);
  if (Y(3) > 0.0) spiegeln_y();
  umkehren_falten(false);
  return erkannt(11);
}

int ohne_haken() {
  B().variante = 0;
  drehen(1);
  const bool p13 = parallel(1, 3), p24 = parallel(2, 4);
  const bool rechte = rechtwinklig(2) && rechtwinklig(3) && rechtwinklig(4);
  if (p13 && p24 && rechte) {
    const int a = buegel_offen();
    if (a >= 0) return a;
  }
  if (p13 && p24) {
    if (!rechte) return 0;
    return hut_rechtwinklig();
  }
  return hut_schraeg();
}

// One hook, the last leg once the hook end is at the back: U (cases 14, 15)
// or crank (case 16).
int ein_haken() {
  if (B().o == 1) umkehren();
  if (!rechtwinklig(4)) return 0;
  const double l1 = L(1), l2 = L(2), l3 = L(3);
  drehen(1);
  if (!parallel(1, 3)) return 0;
  verschieben_y(4);
  if (sgn(Y(1)) != sgn(Y(5))) return 0;
  bool u = false;
  if (std::fabs(X(2) - X(3)) <= T) {
    verschieben_x(2);
    u = sgn(X(1)) == sgn(X(5));
  } else if (std::fabs(X(2) - X(1)) + std::fabs(X(4) - X(3)) > std::fabs(X(4) - X(1))) {
    return 0;
  }
  if (u) {
    if (l3 > l1) {
      B().fall = 14;
      D(1) = l3;
      D(3) = l2;
      D(5) = l1;
      B().variante = 1;
      normallage(2, 3);
      if (Y(4) > 0.0) spiegeln_y();
      umkehren_falten(true);
    } else {
      B().fall = 15;
      D(1) = l1;
      D(3) = l2;
      D(5) = l3;
      B().variante = 2;
    }
    if (!laengen_ok({1, 3, 5})) return 0;
    normallage(2, 2);
    if (Y(1) < 0.0) spiegeln_y();
    if (X(3) < 0.0) falten_x();
    return erkannt(3);
  }
  B().fall = 16;
  D(4) = std::fabs(X(2) - X(3));
  D(1) = l3;
  D(7) = l1;
  D(5) = std::fabs(Y(3) - Y(2));
  D(11) = D(4) + D(1) + D(7);
  B().variante = 1;
  if (!laengen_ok({1, 7, 5})) return 0;
  verschieben_x(5);
  if (X(1) > 0.0) umkehren_falten(false);
  return erkannt(10);
}

// Hooks at both ends (legs 1 and 4): right-angle bend (case 17) or obtuse
// bend (case 18) between them.
int zwei_haken() {
  B().variante = 3;
  drehen(2);
  if (!rechtwinklig(2) || !rechtwinklig(4)) return 0;
  const double e1 = std::fabs(X(2) - X(1)), e3 = std::fabs(X(3) - X(4));
  const double l2 = L(2), l3 = L(3);
  verschieben_y(2);
  if (sgn(Y(1)) != sgn(Y(4))) return 0;
  if (e1 <= T && e3 <= T) {
    B().fall = 17;
    verschieben_x(3);
    if (sgn(X(1)) != sgn(X(5))) return 0;
    if (l2 > l3) {
      D(3) = l2;
      D(1) = l3;
      if (Y(1) <= 0.0) falten_y();
      if (X(5) >= X(1)) umkehren_falten(true);
    } else {
      D(1) = l2;
      D(3) = l3;
      drehen(3);
      if (Y(3) >= Y(1)) falten_y();
      if (X(1) >= X(5)) umkehren_falten(true);
    }
    if (!laengen_ok({1, 3})) return 0;
    return erkannt(2);
  }
  B().fall = 18;
  verschieben_x(3);
  if (sgn(X(1)) == sgn(X(4))) return 0;  // acute
  drehen(3);
  verschieben_y(3);
  if (sgn(Y(1)) != sgn(Y(5))) return 0;
  if (l2 > l3) {
    drehen(2);
    D(1) = l2;
    D(3) = std::fabs(X(3) - X(4));
    D(5) = std::fabs(Y(3) - Y(4));
  } else {
    D(1) = l3;
    D(3) = std::fabs(X(3) - X(2));
    D(5) = std::fabs(Y(3) - Y(2));
    umkehren();
  }
  D(11) = D(1) + D(3);
  if (!laengen_ok({1, 3, 5})) return 0;
  normallage(2, 2);
  if (Y(1) > 0.0) spiegeln_y();
  if (X(5) < 0.0) spiegeln_x();
  return erkannt(9);
}

}  // namespace

int BIEGEFORM_5PUNKTE() {
  if (B().m == 0) return ohne_haken();
  if (B().m == 1) return ein_haken();
  return zwei_haken();
}
