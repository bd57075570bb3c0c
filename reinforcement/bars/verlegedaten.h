// What the laying lines and laying areas of a bar-schedule position say
// about how its bars are laid: the spacing or count and the laying length,
// and the helix of a laying area drawn as one. Queries over the element
// field; they change nothing in the plan.
#pragma once
#include <cstdint>

// The spacing-or-count value of laying element row (row > 0), or of all
// laying lines and areas of the position (row <= 0): count = how many, -999
// when their values differ.
void POS_VERLEGEWERT(const std::int64_t& row, const std::int64_t& position, double& wert, std::int64_t& anzahl);
// The spacing-or-count value and laying length shared by the laying lines
// and areas of the position that have a factor > 0: anzahl = how many
// (0 none, -1 when they differ). A laying line whose geometry cannot be
// computed is left out.
void POS_VERLEGUNG(const std::int64_t& position, double& abstand, double& laenge, std::int64_t& anzahl);
// The helix of the position's laying areas: kind 3 with the number of bars,
// the laying length and the extra turn, or 0 when none is drawn as a helix.
void VF_WENDEL(const std::int64_t& position, std::int64_t& art, std::int64_t& anzahl, double& laenge,
               std::int64_t& zusatz);

namespace kbew {
// Services of the bar schedule that the laying elements use.
struct StahllisteDienste {
  // SL_POS_MARKIEREN(mode, position, bit): sets the bit on the elements of
  // the position. Empty: nothing is marked.
  void (*sl_pos_markieren)(std::int64_t modus, std::int64_t position, std::int64_t bit) = nullptr;
  // The text size factor of the factor at laying lines and areas (a
  // bar-schedule preset). Empty: its start-up value 0.4.
  double (*faktor_texthoehe)() = nullptr;
};
extern StahllisteDienste STAHLLISTE;
// The text size factor through the table.
double faktor_texthoehe();
}  // namespace kbew
