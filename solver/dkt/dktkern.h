// Strain and curvature matrices of the thin plates: the discrete Kirchhoff
// triangle (DKT) and quadrilateral (DKQ), the layered quadrilateral with
// membrane and incompatible modes, the rotation of bending laws and the
// shear forces from the moments at 2 x 2 Gauss points. Pure functions of
// the corner coordinates and the point; matrices column-major (the rows of
// one column adjacent). Results 0, or 1 after the routine's tag.
//
// Node freedoms: w, rotation about x, rotation about y; for a Kirchhoff
// plate theta_x = dw/dy and theta_y = -dw/dx. Curvature rows: d(beta_x)/dx,
// d(beta_y)/dy, d(beta_x)/dy + d(beta_y)/dx with beta_x = theta_y,
// beta_y = -theta_x.
#pragma once

// DKT triangle at area coordinates (xi, eta): B (3 x 9), twoA = twice the
// signed area (negative for clockwise corners).
int DKTB(double* B, double xi, double eta, const double* x, const double* y, double& twoA);
// The same kernel for the layered plate.
int DKTLB(double* B, double xi, double eta, const double* x, const double* y, double& twoA);
// DKQ quadrilateral at (xi, eta): B (3 x 12), det J of the bilinear map and
// the bilinear shape functions N1..N4. A side of squared length below 1e-8
// or |det J| below 1e-15 fails with its message.
int DKQB(double* B, double xi, double eta, const double* x, const double* y, double& detj, double* N);
// Layered quadrilateral: B (3 x 30), six columns a node (u, v, w, theta_x,
// theta_y, unused), columns 25..28 the incompatible membrane modes, 29 and
// 30 zero.
int DKQLB(double* B, double xi, double eta, const double* x, const double* y, double& detj, double* N);
// Shear forces from the moments m (rows mxx, myy, mxy of a 4 x 4 array,
// column = point) at the four 2 x 2 Gauss points (xg, yg) in the order
// (-,-), (-,+), (+,-), (+,+).
int DKTQ(const double* xg, const double* yg, const double* m, double& qx, double& qy);
int DKTLQ(const double* xg, const double* yg, const double* m, double& qx, double& qy);
// Rotation of curvatures and moments by phi (radians): T (3 x 3).
void TMATSPAN(double* T, double phi);
