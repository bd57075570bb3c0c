// The module "Bemessung für schiefe Biegung" (statics 23): a section of any
// polygonal outline with single bars, taken from a selected hatch and the
// selected marks inside it, from an input file, or from the data the module
// stored in the plan at its last run (changed by picking the lines of the
// listing it drew). It designs or checks the section with the biaxial
// bending unit under N, My, Mz, shows each step of the iteration, and
// writes a control listing and a result listing into the plan and into a
// text file. Everything it draws carries group 123.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "design/schiefe_biegung.h"

// The module (no arguments): 0 done or left by a cancel in the input phase,
// 1 refused or failed.
int SCHIEFE_BIEGUNG();
// Reads the input file on reader slot 1 (opened by the module) into the
// unit block; the block changes only when the whole file was read. 0, or 1
// after a message.
int lesen_knotenpunkte();

// The sketch of the section: switch 1 takes the outline's points from the
// plan, 0 draws the outline, its hatch and a mark at every bar anew.
void SB_SKIZZE(const std::int64_t& schalter);
// The region being integrated and the neutral axis of the current plane
// (called for every region while the display is on).
void SB_ITERATION_ZEIGEN();
// Opens the listing file and writes the control listing.
void SB_KONTROLLLISTE();
// Writes the result listing and closes the file. Coordinates, plane and
// vectors in calculation units; the vectors' moments are converted in place.
void SB_ERGEBNISLISTE(const SbVektor& ebene, const double* stab_y, const double* stab_z, const double* stab_wert,
                      const double* rand_y, const double* rand_z, SbVektor& r_ext, SbVektor& r_int,
                      const double& zeit);
// One listing line: into the file (five blanks before it) and, when not
// blank, as a text at the text point; the text point moves down a line.
void SB_ZEILE(std::string_view text, const std::int64_t& laenge);

namespace ksbm {
constexpr std::int64_t kGruppe = 123;
// The listing file's name for a listing path: a three-character extension
// is replaced by "aus", any other path gets ".aus" appended.
std::string listendatei(std::string_view pfad);
// The path of the plan-input listing ("gg_iteration.aus") in the working
// folder.
std::string plan_liste();
}  // namespace ksbm
