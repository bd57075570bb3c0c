// Shape functions of the quadrilateral elements of the result plots (3 to
// 25 nodes) on the natural coordinates xi, eta in [-1, 1], the line shape
// functions along element edges, principal values of a plane stress state,
// and local element points into model coordinates.
//
// Corners in every layout: node 1 (1, 1), 2 (-1, 1), 3 (-1, -1), 4 (1, -1);
// the higher layouts number their boundary nodes counter-clockwise from
// (1, 1) and their inner nodes after them (table in formfunktionen.cpp).
// Arrays hold entry 1 at index 0. Status 0 done, 1 failed.
#pragma once
#include <cstdint>

// 4-, 9- and 16-node Lagrange quadrilaterals: code 1, 2, 3 (N needs 16
// values); any other code writes nothing. Always 0.
int F4bis16(double* N, const double& xi, const double& eta, const std::int64_t& code);

// Sets N(1..12) to 0, then by layout code: up to 9 the variable 4-to-9-node
// element (count 4..9, `optional` the count - 4 optional node numbers from
// 5..9 in ascending order, triangle flag > 0 collapses side 2-3); 10..18
// the fixed layouts (N needs 25 values); above 18 the zeros stay. A count or
// list outside the element's definition leaves the zeros too. Always 0.
int FORM8(double* N, const double& xi, const double& eta, const std::int64_t& count, const std::int64_t* optional,
          const std::int64_t& dreieck, const std::int64_t& code);

// The one-dimensional Lagrange functions of n = 1..5 equally spaced nodes
// on [-1, 1], ordered t = -1, t = +1, then the inner nodes by increasing t;
// n = 1 writes nothing. n outside 1..5: "<AUSW> FORMTR" in the error file, 1.
int FORMTR(double* N, const double& t, const std::int64_t& n);

// sigma1 >= sigma2 and the angle of sigma1 in degrees (-90..90); 45 for a
// state without deviator.
void HAUPTSPANNUNGEN(const double& sx, const double& sy, const double& txy, double& s1, double& s2, double& winkel);

// Two points given in an element's local axes into model coordinates. The
// first three arguments are the rows (x, y, z components) of the matrix
// whose columns are the three axes (any positive length); l1, l2, l3 hold
// the points' local coordinates (2 values each). Always 0.
int S_TRANS(const double* zx, const double* zy, const double* zz, const double* l1, const double* l2,
            const double* l3, double* x, double* y, double* z);

// A force arrow at a node of the placed picture: x, y, z the model points
// tip (the node), end of the shaft, and the point that fixes the length and
// side of the head (3 values each); `blick` the view direction. The head is
// as long as |P3 - P1| and a third of that to each side; it lies on the
// side away from point 3 for a positive value, towards it otherwise. 1 with
// "<AUSW> NODFV" when the transform fails.
int NODFV(const double* x, const double* y, const double* z, const double* blick, const double& wert);
