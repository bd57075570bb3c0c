// Reinforcement of one wall (membrane) result point for one combination of
// load cases: design stresses in x and y from the membrane stresses, turned
// into tension reinforcement or, where the concrete alone cannot carry the
// compression, compression reinforcement of the wall strip; the envelope
// of the point in the design state raised. Stresses kN/m² (tension
// positive), thickness m, reinforcement cm²/m (negative: compression).
#pragma once

namespace kfebem {
// Design stresses n_x, n_y of a stress state.
struct Bemessungsspannungen {
  double x = 0.0, y = 0.0;
};
Bemessungsspannungen bemessungsspannungen(double sx, double sy, double txy);
// Reinforcement of a wall strip of thickness h (m) for the design stress
// n under the design code: fcd and the steel's strength in MN/m², r the
// reduction of the concrete strength under membrane compression.
double scheibenbewehrung(double n, double h, double beton_festigkeit, double stahl_festigkeit, double r);
}  // namespace kfebem

// Principal stresses s1 >= s2 and the direction phi of s1 (degrees).
void BEM_HAUPTWERTE(const double& sx, const double& sy, const double& txy, double& s1, double& s2, double& phi);
// Designs the current result point of the design state. 0; 1 when the
// element's concrete or steel is not one the design code knows (logged, the
// envelope untouched), so that its design fails instead of running on
// another class's strength.
int BEM_SCHEIBE(const double& sx, const double& sy, const double& txy);
