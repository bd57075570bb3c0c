// The solver input of a plate or membrane model: the mesh checked, hinge
// lines turned into double nodes, the nodes numbered, supports, springs and
// loads collected, and "<base>.slm", "<base>.slmz", "<base>.str" and the
// load-case file written. The calculation command calls it before it
// starts the solver.
#pragma once
#include <string_view>

// basis: the base name of the files; fangweite: the catch distance of line
// supports (m), also the tolerance of node merging (times 0.05), hinges,
// single loads and load conversion. 0 after a complete write ("WinSULM
// Eingabedatei erfolgreich erstellt", or the warning box of loads that lie
// over no element and were left out; nothing said for a model that cannot
// stand as drawn, kfe::kinematik_text, which the calculation refuses); 1
// after a failure (messages and the error box shown, none of the files
// left).
int SCHREIBE_SULM_EINGABE(std::string_view basis, const double& fangweite);

namespace kfe {
// The acute angle (degrees, 0..90) between two reinforcement directions
// given in degrees: the axes at a and a + 180 are the same axis.
double bewehrungswinkel(double a, double b);
}  // namespace kfe
