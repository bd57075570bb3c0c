// Bar-schedule positions and counts: a position number ties all
// reinforcement elements of one bar type together (bending shapes, their
// extracts and position marks, laying lines with their positioning marks,
// laying areas). The count of a position is the sum over its counted laying
// elements; only when that sum is 0 do the own counts of its shapes apply.
#pragma once
#include <cstdint>

// Command 25/1: positions one picked element.
int SL_POSITIONIEREN();
// Puts position p on element row e (a mark or extract hands over to its
// line or shape, e receives it) with factor f. 0 set, 1 not a reinforcement
// element of types 110..160, or the redraw failed.
int SL_POS_SETZEN(const std::int64_t& p, std::int64_t& e, const std::int64_t& f);
// Recount of position p; mark != 0 sets the bit on every element whose label
// may change.
void SL_POS_PFLEGE(const std::int64_t& mark, const std::int64_t& p, const std::int64_t& bit);
// Recount of every position of the plan.
void SL_ANZAHLEN_AKTUALISIEREN(const std::int64_t& mark);
// Laying sum, own count and factor of position p, nothing changed.
void SL_POS_ANZAHL(const std::int64_t& p, std::int64_t& summe, std::int64_t& eigene, std::int64_t& faktor);
// Sets the bit on every element of position p; mode 1 also selects them,
// mode 2 deselects them.
void SL_POS_MARKIEREN(const std::int64_t& mode, const std::int64_t& p, const std::int64_t& bit);
// Command 25/7: every position of the plan back to 0.
int SL_POS_NULL();
namespace kstb {
// Rows of the reinforcement elements, each 0 when the link leaves the rows
// in use: the row itself, a bending shape's second and third row, its
// extract and position mark, a laying line's positioning mark.
std::int64_t zeile(std::int64_t r);
std::int64_t zeile2(std::int64_t r);
std::int64_t zeile3(std::int64_t r);
std::int64_t auszug_von(std::int64_t r);
std::int64_t marke_von(std::int64_t r);
std::int64_t pos_marke_von(std::int64_t r);
// Sets a status bit of row r (nothing for r <= 0).
void bit_setzen(std::int64_t r, std::int64_t bit);
// Counts added and multiplied exactly; past the range they stop at its
// bound instead of wrapping.
std::int64_t plus(std::int64_t a, std::int64_t b);
std::int64_t mal(std::int64_t a, std::int64_t b);
// Laying line or laying area.
bool verlegeelement(std::int64_t typ);
// The highest position of any bending shape, laying line or laying area, 0
// when none.
std::int64_t letzte_position();
// Enters the schedule commands and fills the hooks of the neighbouring
// subsystems (recounts, marking, presets).
void stahlliste_anmelden();
// A generator that numbers many elements at once: while a bracket is open,
// SL_POS_SETZEN numbers its element and notes the positions it touched;
// the recount of those positions and the redraw of what it marked follow
// once, when the outermost bracket closes (on every way out).
struct Positionsklammer {
  Positionsklammer();
  ~Positionsklammer();
  Positionsklammer(const Positionsklammer&) = delete;
  Positionsklammer& operator=(const Positionsklammer&) = delete;
};
}  // namespace kstb
