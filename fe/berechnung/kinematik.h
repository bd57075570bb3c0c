// Whether a plate or wall model can stand, judged before its solver input
// is written, on the plan's own coordinates. The solver input holds the
// nodes to the millimetre: a line support turned by 30 degrees comes out
// as a zigzag of half-millimetre steps, which the solver takes for a
// support of three points and calculates, with deflections of kilometres.
// The drawn model cannot stand: its supported nodes lie on one line.
//
// The mesh falls into parts that only double nodes (hinges) join; each
// part moves as a rigid body in three ways (a plate: w, the turns about x
// and y; a wall: x, y and the turn in its plane). Supports and springs hold
// those movements where they act, bedded elements hold their part, a hinge
// ties the movements of the two parts it joins. A combination that nothing
// holds is a free movement: the model is kinematic.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fe/berechnung/gelenke.h"

namespace kfe {

// The writers' check of the model they number (called once its supports
// are collected): what it finds is kept for the calculation, which does not
// start WinSULM on a model that cannot stand (kinematik_melden).
void kinematik_pruefen(const std::vector<std::int64_t>& knoten, std::int64_t m, const std::vector<std::int64_t>& fest,
                       const std::vector<DoppelKnoten>& doppel, bool platte, double fangweite);
// The free movement of the model written last (empty text when it stands),
// as the solver's stop is said: "Das System ist kinematisch (nicht
// ausreichend gelagert): Knoten 12, Richtung 3 (Verschiebung z) bei
// x=... y=...".
std::string kinematik_text();
// Says that text on the message line and in the error file (and in a box
// when `box`); true when there was one.
bool kinematik_melden(bool box);

}  // namespace kfe
