// Shape-function sets of the higher-order plane elements (element type 2,
// shape codes 12 to 18). Each set gives the values N(1..n) and the natural
// derivatives P (2 x 25, column-major: P[2(k-1)] = dN_k/dr, P[2(k-1)+1] =
// dN_k/ds) at (r, s). The values are written only for the axisymmetric
// subtype (ityp2d 0) or when `want` is 1; columns n+1..25 of P are left
// alone. Result always 0.
#pragma once

int F14(double r, double s, double* N, double* P, int ityp2d, int want);   // 14 boundary nodes, 4 x 5
int F16(double r, double s, double* N, double* P, int ityp2d, int want);   // Lagrange 4 x 4
int F20(double r, double s, double* N, double* P, int ityp2d, int want);   // Lagrange 4 x 5
int F84(double r, double s, double* N, double* P, int ityp2d, int want);   // Lagrange 4 x 2
int F15(double r, double s, double* N, double* P, int ityp2d, int want);   // Lagrange 3 x 5
int F25(double r, double s, double* N, double* P, int ityp2d, int want);   // Lagrange 5 x 5
int F105(double r, double s, double* N, double* P, int ityp2d, int want);  // Lagrange 2 x 5
