// The FE settings (FE command 7): the design code of new plans (written to
// "fe_init.cad"), the folder of the solver's work files and the size of its
// work vector (written to the tape file "sulmtap.def"). Both files live in
// the user's FE folder, where the solver looks after its own folder.
#pragma once
#include <cstdint>
#include <string>

namespace kfe {
// The user's FE folder and the default folder of the solver's work files
// (as the program names files, ending in "/"; "" without a data folder).
std::string fe_benutzerordner();
std::string temp_standardordner();
}  // namespace kfe

// Writes the tape file `datei` through a temporary file: the work-vector
// length in 4-byte words and the work files in `ordner` (trailing blanks
// cut). Both named as the program names files: the solver reads the
// folder so and makes the system's name of it. 0 written, 1 failed (the old file unchanged).
int SULMTAP_SCHREIBEN(const std::string& datei, std::int64_t laenge, const std::string& ordner);
// The settings dialog 515: 0 written, 1 cancelled or failed (message shown).
int DialogGVoreinstellungen();
