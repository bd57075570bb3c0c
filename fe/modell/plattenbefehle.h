// Plate presets and the change of plate elements, supports, loads and beams
// (FE commands 8, 14, 16, 38), and the move of a load's value text that the
// plate and the membrane change commands share.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

// FE command 8: presets of new plate elements and beams, the element side
// length, the minimum reinforcement and soil pressure of the labels, the
// hatching of area loads. 0 done or cancelled, 1 refused.
int PLATTE_VORBELEGEN();
// FE command 16: one picked or all selected plates, supports, loads or
// beams changed.
int PLATTE_AENDERN();
// FE command 38: the layered-plate values of the selected mesh elements
// that carry a layered row.
int PLATTE_AENDERN_MAT();
// FE command 14: the size factor of the numbers of one element kind.
int FE_ZAHLENFAKTOR();
// The value text of load n moved by the engineer: the new offset in dx, dy
// (the flag word of the text becomes 0). 1 when cancelled or refused.
int LASTTEXT_VERSCHIEBEN(const std::int64_t& n, double& dx, double& dy);

namespace kfe {
// The entries chosen last in the menus of these commands, and the load
// factor of command 16, kept for the run.
struct PlattenWahl {
  std::int64_t vorbelegen = 1;
  std::int64_t aendern_art = 1, aendern_auswahl = 1, aendern_last = 1;
  double lastfaktor = 1.0;
  std::int64_t material = 1;
  std::int64_t zahlenfaktor = 1;
};
extern PlattenWahl PLATTEN_WAHL;
// Picks until an element of type `typ` (others refused with "Falscher
// Elementtyp"); 1 when cancelled. The pick identifier in `kennung`.
int element_picken(std::int64_t nr, const char* text, std::int64_t typ, std::int64_t& zeile,
                   std::int64_t& kennung);
// A menu preselecting `gemerkt`, which takes the entry chosen; a cancel
// leaves it. 1 when cancelled.
int gemerktes_menue(std::int64_t nr, std::string_view titel,
                    std::initializer_list<std::pair<std::int64_t, std::string_view>> eintraege,
                    std::int64_t& gemerkt);
// A real prompt offering `wert`, which changes only when answered.
int gemerkte_zahl(std::int64_t nr, std::string_view text, double& wert, double unten, double oben,
                  std::int64_t dezimalen);
// True for a row of type 320 that holds a hinge, not a support.
bool ist_gelenk(std::int64_t zeile);
// Enters commands 8, 14, 16, 38.
void plattenbefehle_anmelden();
}  // namespace kfe
