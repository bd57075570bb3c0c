// Kinematic kernel of the isoparametric plane element (element type 2): the
// shape functions, Jacobian determinant, radius and strain-displacement
// matrix of one element at one point (r, s) of the natural square.
#pragma once

namespace membrane {
inline constexpr int kMaxNodes = 25;
// Node count of a shape code (4..18); 0 for a code without a layout.
int node_count(int ityp);
// Orders (r, s) of the integration of a shape code for the Gauss order p:
// lowered by the code's layout (code 10: s p-1; 12, 14: r p-1; 15: s p-2;
// 16: r p-2; 18: r p-3).
void orders(int ityp, int p, int& pr, int& ps);
}  // namespace membrane

// xy: x, y of node 1, 2, ... (radius, axial coordinate for the axisymmetric
// subtype); H (nnode values), B (4 x 2 nnode, column-major, leading
// dimension 4: rows xx, yy, xy, hoop), det J and the radius sum H(k) x(k).
// pos: the positions (5..9) of nodes 5, 6, ... of codes 5 to 9; want 1
// asks the sets of codes 12 to 18 for H whatever the subtype. Result 0, or
// 1 for det J not above 1e-8 (messages on the protocol and the listing).
int STDM(const double* xy, double* H, double* B, double& det, double r, double s, int element, int ityp2d,
         int lunit, int nnode, double& radius, const int* pos, int want, int ityp);
