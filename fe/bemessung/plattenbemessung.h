// Bending design of one plate result point for one combination of load
// cases: the design moments of the two reinforcement directions for the
// bottom face and, from the reversed moments, for the top face, each
// designed as a 1 m strip by the table design, and the envelope of the
// point in the design state raised.
//
// The design moments follow m* = m ± |m_xy| (orthogonal reinforcement) and
// its generalisation to skew reinforcement, without Wood-Armer's correction
// of the smaller moment when the larger one would turn negative: the
// result is on the safe side (docs/DESIGN.md).
#pragma once

namespace kfebem {

// Principal moments m1 >= m2 and the direction of m1 from x (degrees).
struct Hauptmomente {
  double m1 = 0.0, m2 = 0.0, phi = 0.0;
};
Hauptmomente hauptmomente(double mx, double my, double mxy);

// Design moments of one face in the reinforcement directions x and y.
// Skew: psi the angle between the directions (radians), winkel2 the second
// direction (degrees); the caller has ruled out nearly parallel directions.
struct Bemessungsmomente {
  double x = 0.0, y = 0.0;
};
Bemessungsmomente bemessungsmomente(double mx, double my, double mxy, bool schief, double psi, double winkel2);

// Whether two reinforcement directions (degrees) enclose an acute angle of
// less than 30 degrees, too little for the skew design (sin²psi would
// shrink to nothing and the design moments grow without bound).
bool richtungen_fast_parallel(double winkel1, double winkel2);
// The same for the angle psi between them (radians).
bool psi_fast_parallel(double psi);

}  // namespace kfebem

// Designs the current result point of the design state for (mx, my, mxy);
// 0, or 1 when a strip design failed or the directions are nearly parallel
// (both logged in the error file).
int BEM_PLATTE(const double& mx, const double& my, const double& mxy);
