// The FE settings (FE command 7): the design code of new plans (written to
// "fe_init.cad"), the folder of the solver's work files and the size of its
// work vector (written to the tape file "sulmtap.def"). Both files live in
// the user's FE folder, where the solver looks after its own folder.
#pragma once
#include <cstdint>
#include <string>

namespace kfe {
// The user's FE folder and the default folder of the solver's work files
// (native, ending in "/").
std::string fe_benutzerordner();
std::string temp_standardordner();
}  // namespace kfe

// Writes the tape file `datei` (native path) through a temporary file:
// the work-vector length in 4-byte words and the work files in `ordner`
// (trailing blanks cut). 0 written, 1 failed (the old file unchanged).
int SULMTAP_SCHREIBEN(const std::string& datei, std::int64_t laenge, const std::string& ordner);
// The settings dialog 515: 0 written, 1 cancelled or failed (message shown).
int DialogGVoreinstellungen();
