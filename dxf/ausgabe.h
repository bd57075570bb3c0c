// The DXF output command and the DXF subsystem's registration.
#pragma once
#include <cstdint>
#include <string>

// Writes the current plan as an ASCII DXF file (AutoCAD R2004 or R12): 0
// written or cancelled, 1 precondition, open or write failed.
int DXF_AUSGABE();

namespace kdxf {
// Writes the whole file (every section and "EOF") for the version chosen
// into the native path, whole or not at all (kbase::WholeFile: a link
// followed, the file's mode, group and links kept). 0 written, 1 not opened
// (refused), 2 a write failed (the old file is unchanged); grund, when
// given, receives the system's reason.
int datei_schreiben(const std::string& pfad, int* grund = nullptr);
// The message after a file was written: the success text, or for an R12 file
// that lost something (R12_VERLUST) what it could not carry.
std::string erfolgsmeldung(const std::string& erfolg);
// Fills the drawing's entity-writer table, the display dispatch's scale
// transform and the command table (group 28 number 16).
void anmelden();
}  // namespace kdxf
