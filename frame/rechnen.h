// The frame solver: RAHMEN_RECHNEN computes the frame model (frame/modell.h)
// for every load case (first order) or every combination (second order) and
// writes the protocol; one pass assembles, solves and evaluates the system of
// one combination.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/profilmatrix.h"

// protocol: path of the protocol file; theorie 2 = second order; limit state
// and kind select the combination rules. status is written only when the run
// stops early: 1, 2, 5, 6 unresolved references, 3, 4 during a pass, 10
// singular, 11 no equilibrium in second order, 12 too many combinations,
// 13 a file that cannot be opened (or a combination file not written whole),
// 14 more load cases than the solver holds, 15 the protocol cannot be
// written (the old one stays).
void RAHMEN_RECHNEN(std::string_view protokoll, const std::int64_t& theorie, const std::int64_t& grenzzustand,
                    const std::int64_t& art, std::int64_t& status);

namespace krahmen {

// Sets up the system (profile of the matrix from the members' node rows in
// STAB_INDEX; NGL equations). Called once per run before the passes.
void system_anlegen();
// One pass for combination k (KOMB_LF, KOMB_GAMMA, KOMB_PSI with m entries)
// with theory flag 1 or 2; status 0, 3, 4, 10 or 11.
int durchlauf(std::int64_t k, std::int64_t m, std::int64_t theorie);
// The two halves of a pass: the system matrix and load vector (status 0, 3,
// 4), then the solution and the results (status 0, 10, 11).
int zusammenbauen(std::int64_t k, std::int64_t m, std::int64_t theorie);
int loesen_auswerten(std::int64_t k, std::int64_t theorie);
// The system of the last assembly (for comparisons with other solvers).
const Profilmatrix& systemmatrix();
const std::vector<double>& lastvektor();

}  // namespace krahmen
