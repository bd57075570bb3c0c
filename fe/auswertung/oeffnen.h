// Opening a calculated model: the previous model released, the state reset,
// the solver input read back, the model's extent and the group list; the
// release of the model, the group choice of the drawing commands and the
// superposition vectors of the design.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Opens the model of the base name (blank: the user picks the solver
// input). 0 opened; 1 not (messages shown; modell_geladen stays 0).
int AUSW_OEFFNEN(std::string_view basis);
// Releases every array of the loaded model and the superposition vectors;
// 1 when one cannot be released (box per array).
int AUSW_FREIGEBEN();
// Smallest and largest of v[1..n]; for n <= 0 both v[1]. Always 0.
int MINMAX(const double* v, double& vmin, double& vmax, const std::int64_t& n);
// Asks which groups are drawn; their numbers into liste[1..], their count
// into ngroups_to_plot. 1 cancelled or more picks than groups.
int AW_GRUPPENWAHL(std::int64_t* liste);
// The four load-case attribute vectors of the design (LF_MERKMALE) with n
// entries each (old ones released); 1 when one cannot be made.
int UEB_VEKTOREN_ANLEGEN(const std::int64_t& n);
int UEB_VEKTOREN_FREIGEBEN();

namespace kausw {
// Closes the model database and FEDTAPE when they are open and clears
// their flags; 1 when one cannot be closed, the first such file's name
// (8-bit; "FEDTAPE" for the scratch file) and the system's reason (errno,
// 0 when none is known) in datei and grund where given.
int dateien_schliessen(std::string* datei = nullptr, int* grund = nullptr);
// Command 1: the user picks the solver input.
int modell_oeffnen_befehl();
}  // namespace kausw
