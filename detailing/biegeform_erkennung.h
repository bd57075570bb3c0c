// Bending-shape recognition: classifies the polyline of one reinforcing bar
// (2 to 8 points, the hook legs included) as one of the numbered bending
// shapes, with a variant that says where the hooks are, up to eleven
// characteristic dimensions and the polyline moved into the shape's normal
// position. Pure functions over one working block; no messages, nothing in
// the plan is read or changed.
//
// Shapes: 1 straight (also with hooks), 2 right-angle bend, 3 U, 4 stirrup
// with a gap, 5 closed stirrup with diagonal ends, 6 closed stirrup with
// overlapping ends, 7 trough with short flanges, 8 closed stirrup of six
// points, 9 obtuse bend, 10 crank, 11 hat, 17 not recognised.
#pragma once
#include <cstdint>

// The working block of the recognition, one for the whole program, zero at
// start. Arrays here are 0-based: X[i-1] is the x of point i.
struct BF_ERKENNUNG_t {
  double X[20];
  double Y[20];
  double D[11];  // dimension slots D1..D11
  double XS[50];  // scratch for the reverse-and-fold steps
  double YS[50];
  std::int64_t n;  // point count
  std::int64_t m;  // hook-end class: ends with a hook (0, 1, 2)
  std::int64_t o;  // for m = 1: 1 hook at the first point, 2 at the last
  std::int64_t fall;  // number of the case being completed
  std::int64_t form;  // shape number
  std::int64_t variante;  // 0 no hook, 1/2 one hook end, 3 both ends
};
extern BF_ERKENNUNG_t BF_ERKENNUNG;

// Classifies the bar x[0..n-1], y[0..n-1] with hook-end class m and hook end
// o. 0 processed (the shape may be 17): x and y receive the working polyline
// (the normal position when recognised), dims[0..10] the slots the winning
// case names and 0 in every other slot; not recognised leaves dims as they
// were. 1 refused (n < 2, m outside 0..2, m = 1 with o not 1 or 2, m = 2 with
// three points, two points closer than 1e-5): nothing of the caller's is
// written. Nine points and more are not recognised, their polyline comes
// back unchanged.
int BIEGEFORM_ERKENNEN(const std::int64_t& n, double* x, double* y, const std::int64_t& m, const std::int64_t& o,
                       std::int64_t& form, std::int64_t& variante, double* dims);

// Shared routines of the analysers; x and y point to point 1, k and j count
// legs from 1 (leg k runs from point k to point k + 1).
//
// Turns all n points about the origin so that leg k lies parallel to the x
// axis (pointing either way); a leg with no x extent takes the quarter turn.
// A k outside 1..n-1 turns nothing.
void BIEGEFORM_DREHEN(double* x, double* y, const std::int64_t& k, const std::int64_t& n);
// i := 0 when legs i and j are parallel (|cross product| <= 1e-5), else 1.
void BIEGEFORM_PARALLEL(const double* x, const double* y, std::int64_t& i, const std::int64_t& j);
// r := 2 when the corner at B of A, B, C is a right angle (|a^2 + b^2 - c^2|
// <= 1e-5 on the squared side lengths), else 1.
void BIEGEFORM_RECHTWINKLIG(std::int64_t& r, const double& xa, const double& xb, const double& xc,
                            const double& ya, const double& yb, const double& yc);
// Reverses the order of the n points.
void BIEGEFORM_UMKEHREN(double* x, double* y, const std::int64_t& n);
// v[i] -= value for the n values (value is read once, before the first
// change, so it may be one of them).
void BIEGEFORM_VERSCHIEBEN(double* v, const double& value, const std::int64_t& n);
