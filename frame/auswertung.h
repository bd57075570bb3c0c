// The frame evaluation: what the members and bearings show after a
// calculation (frame command 16), the scale maxima their diagrams refer to,
// and the text block in the plan that explains what is shown (placed by
// frame command 18). The state lives in RA_AUSW_ZUSTAND
// (frame/rechenparameter.h) and is saved with the plan.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Frame command 16: chooses the result shown and redraws members and
// bearings; 0 done or cancelled, 1 failed.
int RA_AUSWERTUNG();
// Frame command 18: the upper left corner of the text block, then the block.
int RA_TEXTORT();
// The 50 scale maxima over all members and the material flags.
void RA_MAXWERTE();
// The text block (group 150, object 1): mode 1 renews an existing block
// only, any other mode writes it in any case; 0 done, 1 failed.
int RA_TEXTAUSGABE(const std::int64_t& modus);

namespace krahmen {
// The distinct load-case numbers of the plan's frame loads, ascending, at
// most 20.
std::vector<std::int64_t> lastfallliste();
// The remembered choices of the evaluation menus back to their start values.
void auswertung_menues_zuruecksetzen();
// Members and bearings marked and drawn again; 0 done, 1 failed.
int rahmen_neu_zeichnen();
}  // namespace krahmen
