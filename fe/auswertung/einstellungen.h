// The settings commands of the evaluation (view point, factors, smallest
// values drawn, result quantity, contour choice, deformation display,
// shrinking and distortion of a group, view rotation) and the choices of a
// load case, load step and layer that the result commands ask.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Commands of group 33 (numbers in the dispatcher); 0 done or cancelled
// where the command allows it, 1 failed.
int AW_STANDPUNKT();             // 11
int AW_RICHTUNG();               // 12
int AW_VERZERRUNG();             // 13
int AW_LASTFAKTOR();             // 14
int AWSET5();                    // 15
int AW_AUSWAHL_SPANNUNG();       // 16
int AW_ZAHLENFAKTOR();           // 17
int AW_MINIMUM();                // 18
int AW_MIN_DEHNUNG();            // 19
int AW_QUERSCHNITT();            // 23
int AW_FEKNOTEN();               // 24
int AW_HOEHENLINIEN();           // 27
int AW_VERFORMUNG_DARST();       // 38
int AW_HOEHENLINIEN_SPANNUNG();  // 40
int AW_WEGINKREMENT();           // 41
int AW_WDREHEN();                // 42
int AW_MIN_QUERKRAFT();          // 48
int AW_AUSWAHL_SCHEIBE();        // 52
int AW_SPANNUNG_DEHNUNG();       // 53
int AW_GRUNDBEWEHRUNG();         // 54
int AW_AUSWAHL_MOMENTE();        // 56
int AW_VEKTORWINKEL();           // 59

// A load case 1..anzahl or the superposition anzahl + 1; 1 when cancelled.
int AW_LASTFALL_WAHL(std::int64_t& lastfall, const std::int64_t& anzahl);
// A load case 1..anzahl; 1 when cancelled.
int AW_LASTFALL_EINZEL(std::int64_t& lastfall, const std::int64_t& anzahl);
// A load step 1..nlstep; 0 even when cancelled.
int AW_LASTSCHRITT_WAHL(std::int64_t& schritt);
// A layer of a layered plate into the evaluation's chosen layer: "BE"
// layers, with flag 1 also "St" layers and the section forces; 0.
int AW_LAMELLE(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& flag);

namespace kausw {
// A choice of ready texts under a title; wahl is the preselection (limited
// to the entries) on entry and the answer on return; 1 when cancelled.
int auswahl_liste(const std::string& titel, const std::vector<std::string>& eintraege, std::int64_t& wahl);
// Stored value of an angle typed in degrees.
constexpr double kGrad = 0.01745329251994;
// The column of the shrink position table for a group's solver element type
// and an element's node count; 0 when the type does not allow the count.
int schrumpf_spalte(std::int64_t typ, std::int64_t knoten);
// Row k (1..16) of a column (1..12) of the shrink position table.
int schrumpf_position(int spalte, int k);
// Enters the settings commands into the evaluation's command table.
void einstellungen_anmelden();
}  // namespace kausw
