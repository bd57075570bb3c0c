// Stiffness of one element of the S4 wall family (element type 16): the
// four-node quadrilateral with four condensed internal modes (1 - r^2 and
// 1 - s^2 in x and y, strains taken with the centre Jacobian), the
// constant-strain triangle, and the small routines the plane families share
// with it. B matrices are 4 rows (xx, yy, xy, hoop) by 12 columns,
// column-major (B[(row-1) + 4*(col-1)]); packed matrices are upper
// triangles by rows.
#pragma once

// Element stiffness, packed (36 values for a quadrilateral, 21 for a
// triangle) into ek (78 values); for a quadrilateral also the 4 x 8
// recovery matrix R (column-major) of the internal amplitudes.
int S4_1(double thick, const double* prop, const double* xy, double* ek, int nd, int nnode, double* B,
         double* R);
// Shape functions N (4), B (4 x 12) and det J at (r, s); the radius for the
// axisymmetric subtype. Result 1 for det J (or the centre's) not above 1e-8.
int S4_FORM(const double* xy, double* N, double* B, double& detj, double r, double s, int element, int ityp2d,
            int lunit, int nnode, double& radius);
// Linear elastic material matrix D (4 x 4, column-major) of the subtype.
int STSTL16(int ityp2d, const double* prop, double* D);
// Plane-stress constant-strain triangle in a local system with node 1 at
// the origin, node 2 at (x2, 0), node 3 at (x3, y3): full 6 x 6 K,
// column-major.
void CST(double* K, double x2, double x3, double y3, double E, double nu, double thick);
// K = T^T Kloc T for nodes of two components (T 2 x 2 column-major, local =
// T * global), packed into kp; w a work vector of n values.
int DTRLGE2(double* kp, const double* kloc, const double* T, double* w, int n);
