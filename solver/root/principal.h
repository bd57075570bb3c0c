// Principal values of a plane state and the rotation of plane states and of
// an orthotropic material matrix between global and turned axes. A plane
// state is (x, y, xy) with the tensor shear component. Results 0.
#pragma once

// Larger and smaller principal value and the direction of the larger one in
// degrees (-90..90; 45 for equal normal values without shear).
int MAXMIN(const double* s, double& larger, double& smaller, double& angle);
// Global state (x, y, xy) into axes turned by phi (radians): a1, a2, a12.
int TRGTOP(double& a1, double& a2, double& a12, double x, double y, double xy, double phi);
// Turned state (a1, a2, a12) back into global axes: x, y, xy.
int TRPTOG(double a1, double a2, double a12, double& x, double& y, double& xy, double phi);
// 3 x 3 block of the n x n column-major D of an orthotropic material (E1,
// E2, G in axes turned by phi) in global axes, engineering shear strain.
int TRELAS(double* D, double E1, double E2, double G, double phi, int n);
