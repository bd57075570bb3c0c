// The members of a plane frame (type 510): frame commands 1 (add), 2
// (presets), 3 (change, copy, split) and 14 (end releases), the member
// drawing (class 51) with its releases, dashed fibre and section number,
// and the linear result diagram the evaluation draws along a member.
#pragma once
#include <array>
#include <cstdint>

#include "frame/planelemente.h"

int RS_ADDIEREN();
int RS_VORBELEGEN();
int RS_AENDERN();
int RA_MECHANISMEN();
// Draws member n from RS_AKTUELL (the caller has read it); 1 for n < 1 and
// for a member shorter than 1e-5, which is deleted.
int RSAUS(std::int64_t& n);
// The result diagram RS_ZUSTANDSLINIE: frame/stabergebnisse.h.

namespace krahmen {

// The copy of a member load onto one part of a split member: the value
// slots of the old load on a member of length L cut into n parts of length
// h, part k (1..n). False when the part gets no copy.
bool teil_last(std::int64_t art, const Lastwerte& alt, double L, std::int64_t n, std::int64_t k, Lastwerte& neu);

// The record of one member carried to another: every word except the
// releases (13-18), which the target keeps.
void stabdaten_uebertragen(const Stabdaten& von, Stabdaten& nach);

// The member commands' remembered answers back to their start values.
void stabbefehle_zuruecksetzen();

// Enters the member commands (group 30), the member drawing (class 51) and
// the copy routine of the members; called at start-up.
void stabbefehle_anmelden();

}  // namespace krahmen
