// Bending shapes of three and four points: right-angle and obtuse bends,
// the U, the crank, and straight bars with hooks.
#include <cmath>

#include "detailing/biegeform_analyse.h"

using namespace kstb::biege;

namespace {

// Three points without hooks: right-angle bend (2) or obtuse bend (9).
int drei_ohne_haken() {
  B().variante = 0;
  const double l1 = L(1), l2 = L(2);
  drehen(1);
  if (std::fabs(X(2) - X(3)) <= T) {
    B().fall = 2;
    // The shorter leg first.
    if (l2 > l1) {
      D(1) = l1;
      D(3) = l2;
    } else {
      D(1) = l2;
      D(3) = l1;
      umkehren();
    }
    if (!laengen_ok({1, 3})) return 0;
    normallage(2, 2);
    if (Y(1) < 0.0) spiegeln_y();
    if (X(3) < 0.0) falten_x();
    return erkannt(2);
  }
  B().fall = 3;
  verschieben_x(2);
  if (sgn(X(1)) == sgn(X(3))) return 0;  // acute
  if (l2 > l1) {
    D(1) = l2;
    drehen(2);
    D(3) = std::fabs(X(2) - X(1));
    D(5) = std::fabs(Y(2) - Y(1));
    umkehren();
  } else {
    D(1) = l1;
    D(3) = std::fabs(X(3) - X(2));
    D(5) = std::fabs(Y(3) - Y(2));
  }
  D(11) = D(1) + D(3);
  if (!laengen_ok({1, 3, 5})) return 0;
  normallage(1, 1);
  if (Y(3) > 0.0) spiegeln_y();
  if (X(3) < 0.0) falten_x();
  return erkannt(9);
}

// Three points, one hook: a straight bar whose last leg is the hook.
int drei_mit_haken() {
  B().fall = 4;
  if (B().o == 1) umkehren();
  if (!rechtwinklig(2)) return 0;
  D(1) = L(1);
  if (!laengen_ok({1})) return 0;
  B().variante = 2;
  verschieben(1);
  if (X(2) < 0.0) {
    falten(X(2));
    falten(X(3));
    falten(Y(2));
  }
  falten(Y(3));
  return erkannt(1);
}

// Four points, no hook: U (case 5) with the longer side leg first.
int u_form(double l1, double l2, double l3) {
  B().fall = 5;
  D(3) = l2;
  if (!laengen_ok({3})) return 0;
  if (l3 > l1) {
    D(1) = l3;
    D(5) = l1;
    umkehren();
  } else {
    D(1) = l1;
    D(5) = l3;
  }
  if (!laengen_ok({1, 5})) return 0;
  normallage(2, 2);
  if (X(3) < 0.0) {
    falten(X(3));
    falten(X(4));
    falten(Y(3));
  }
  falten(Y(1));
  falten(Y(4));
  return erkannt(3);
}

// Four points, no hook: crank (case 6) with the shorter outer leg first; in
// the frame of leg 1.
int kroepfung(double l1, double l3) {
  B().fall = 6;
  D(4) = std::fabs(X(2) - X(3));
  D(5) = std::fabs(Y(2) - Y(3));
  if (!laengen_ok({5})) return 0;
  if (l1 > l3) {
    D(7) = l1;
    D(1) = l3;
    umkehren();
  } else {
    D(7) = l3;
    D(1) = l1;
  }
  D(11) = D(4) + D(1) + D(7);
  if (!laengen_ok({1, 7})) return 0;
  normallage(1, 4);
  if (X(1) > 0.0) falten_x();
  if (Y(1) < 0.0) spiegeln_y();
  return erkannt(10);
}

int vier_ohne_haken() {
  B().variante = 0;
  const double l1 = L(1), l2 = L(2), l3 = L(3);
  drehen(1);
  if (!parallel(1, 3)) return 0;
  if (std::fabs(X(2) - X(3)) <= T) {
    verschieben_x(2);
    if (sgn(X(1)) == sgn(X(4))) return u_form(l1, l2, l3);
    return kroepfung(l1, l3);
  }
  // A slanted middle leg that runs backwards, or outer legs that overlap.
  if (std::fabs(X(4) - X(1)) < std::fabs(X(1) - X(2)) + std::fabs(X(3) - X(4))) return 0;
  return kroepfung(l1, l3);
}

// Four points, one hook (the last leg once the hook end is at the back):
// right-angle bend (cases 7, 8) or obtuse bend (cases 9, 10).
int vier_ein_haken() {
  if (B().o == 1) umkehren();
  const double l1 = L(1), l2 = L(2);
  drehen(2);
  verschieben_y(2);
  if (sgn(Y(1)) != sgn(Y(4))) return 0;
  if (!rechtwinklig(3)) return 0;
  if (std::fabs(X(1) - X(2)) <= T) {
    if (l2 > l1) {
      B().fall = 7;
      D(1) = l1;
      D(3) = l2;
      B().variante = 2;
      normallage(2, 2);
      if (X(1) > X(3)) falten_x();
      if (Y(1) < 0.0) spiegeln_y();
    } else {
      B().fall = 8;
      D(1) = l2;
      D(3) = l1;
      B().variante = 1;
      umkehren();
      normallage(1, 3);
      if (X(4) < 0.0) falten_x();
      if (Y(2) < 0.0) spiegeln_y();
    }
    if (!laengen_ok({1, 3})) return 0;
    return erkannt(2);
  }
  verschieben_x(2);
  if (sgn(X(3)) == sgn(X(1))) return 0;  // acute
  if (l2 > l1) {
    B().fall = 9;
    D(1) = l2;
    D(3) = std::fabs(X(1) - X(2));
    D(5) = std::fabs(Y(1) - Y(2));
    D(11) = D(1) + D(3);
    B().variante = 1;
    umkehren();
    normallage(2, 2);
    if (X(4) < 0.0) falten_x();
    if (Y(4) > 0.0) spiegeln_y();
  } else {
    B().fall = 10;
    drehen(1);
    D(1) = l1;
    D(3) = std::fabs(X(2) - X(3));
    D(5) = std::fabs(Y(2) - Y(3));
    D(11) = D(1) + D(3);
    B().variante = 2;
    verschieben(1);
    if (X(3) < 0.0) falten_x();
    if (Y(4) > 0.0) spiegeln_y();
  }
  if (!laengen_ok({1, 3, 5})) return 0;
  return erkannt(9);
}

// Four points, hooks at both ends: a straight bar (case 11).
int vier_zwei_haken() {
  B().fall = 11;
  B().variante = 3;
  drehen(2);
  verschieben_y(2);
  if (sgn(Y(1)) != sgn(Y(4))) return 0;
  if (std::fabs(X(1) - X(2)) > T || std::fabs(X(3) - X(4)) > T) return 0;
  D(1) = abstand(2, 3);
  if (!laengen_ok({1})) return 0;
  verschieben_x(2);
  if (X(3) < 0.0) {
    falten(X(3));
    falten(X(4));
    falten(Y(3));
  }
  falten(Y(1));
  falten(Y(4));
  return erkannt(1);
}

}  // namespace

int BIEGEFORM_3PUNKTE() { return B().m == 0 ? drei_ohne_haken() : drei_mit_haken(); }

int BIEGEFORM_4PUNKTE() {
  if (B().m == 0) return vier_ohne_haken();
  if (B().m == 1) return vier_ein_haken();
  return vier_zwei_haken();
}
