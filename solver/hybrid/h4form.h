// Bilinear four-node shape functions with their Jacobian and
// strain-displacement matrix, and the mass matrix of a three- or four-node
// plane element with two displacement directions per node. Shared by the
// four-node plane families (S4, hybrid) and the plate mass.
#pragma once

// At the point (r, s) of the quadrilateral with coordinates x1, y1, ..., x4,
// y4: N (4 values), B (4 rows xx, yy, xy, hoop by 8 columns, column-major),
// det J and, for the axisymmetric subtype (ityp2d 0), the radius.
// Result 0, or 1 for det J not above 1e-8 (messages on the protocol).
int H4_FORM(const double* xy, double* N, double* B, double& detj, double r, double s, int ityp2d,
            double& radius);

// Element mass of a plane element with nnode 3 or 4 nodes into em (78
// values, cleared first): diagonal (imass 1) or packed upper triangle by rows
// (imass 2); other kinds leave it 0. prop(3) is the mass density.
int MASS17(double thick, const double* prop, const double* xy, double* em, int nd, int nnode);

namespace plane4 {
// Number of values of the element matrix buffers (12 x 13 / 2).
inline constexpr int kPacked = 78;
// Position (1-based) of (i, j), i <= j, in an upper triangle packed by rows.
inline int packed(int i, int j, int n) { return (i - 1) * n - (i - 1) * (i - 2) / 2 + (j - i + 1); }
// Protocol report of a zero or negative Jacobian determinant at (r, s):
// the head line with `label`, the error lines (to the listing when
// `listing` is set, else the protocol) and one line per node.
void report_jacobian(const char* label, int nnode, double det, double r, double s, const double* N,
                     const double* dr, const double* ds, const double* xy, bool listing);
}  // namespace plane4
