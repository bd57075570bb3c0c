// Frame command 4: the plane frame drawn in the plan (members, bearings,
// node loads and member loads) written as solver input "<name>.slm", so
// that WinSULM computes the frame. Nodes lie in the solver's x-z plane
// (plan x, 0, plan y), each with six freedoms; the out-of-plane freedoms
// are held.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Frame command 4: asks the file name (default the plan name; a name
// without a folder lies in the project folder) and the catch distance, then
// writes the file. 0 written or cancelled, 1 failed (message shown, no file
// left).
int RA_SULM_DATEI();

namespace kfe {

// The support codes of the frame's bearings: codes[c][n] (c = 1 rotation,
// 2 x, 3 y; n = node 1..numnp) is -1 when fixed, else 0; knoten[p] the node
// of point p. 0; 1 (message shown) for a bearing given by two points, one
// at a point that is no node, an elastic bearing (springs are not written
// for frames yet), or an inclined bearing that is fixed in one direction
// only.
int RAHFED(std::vector<std::int64_t> codes[4], std::int64_t numnp, const std::vector<std::int64_t>& knoten);

// The typed name of a solver file: a name without a folder (no "\", "/" or
// drive) lies in the project folder; trailing blanks dropped.
std::string projektdatei_name(std::string_view name);

// Writes the frame of the plan as "<basis>.slm" (basis as the program
// builds paths). 0 written; 1 failed (message shown, the file deleted).
// nicht_geschrieben: one text per load that has no form in the file (it
// is left out and listed; the file is still written, result 0).
int rahmen_export(std::string_view basis, std::vector<std::string>& nicht_geschrieben);

// Enters frame command 4 (group 30).
void rahmen_export_anmelden();

}  // namespace kfe
