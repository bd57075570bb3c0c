// FE command 35: the solver input of a layered nonlinear reinforced-concrete
// plate. Every mesh element becomes a layered plate element (element type
// 19 of WinSULM) with a centre node of its own and the material of its
// layered-plate record; supports, springs, hinges and loads go in as the
// plate writer takes them. The files lie under a typed name; the solver is
// not started.
#pragma once
#include <cstdint>
#include <string_view>

// Asks the file name (the plan name's first 8 characters offered; a name
// without a folder lies in the project folder) and the catch distance,
// then writes "<name>.slm", "<name>.slmz" and "<name>.str". 0 written or
// cancelled, 1 failed (messages and the error box shown, no file left).
int SCHREIBE_SULM_DKLAY();

namespace kfe {

// The evaluation numbers the nodes of a model with at most this many.
constexpr std::int64_t kMaxKnotenAuswertung = 32000;
// 0 when n nodes are within that limit; else the message and 1.
int knotenzahl_pruefen(std::int64_t n);

// The writer without prompts: basis the base name of the three files,
// fangweite the catch distance (m) of line supports, hinges and loads.
// 0 written (with "MicroSULM Eingabedatei erfolgreich erstellt", or the
// warning box of loads over no element that were left out; a model that
// cannot stand as drawn is written too, "MicroSULM Eingabedatei erstellt"
// and its free movement said after it); 1 failed
// (messages and the error box shown, none of the files left).
int schichtplatte_schreiben(std::string_view basis, double fangweite);

// A beam element line that carries no section (number, its material of the
// same number, all twelve end flags set, the nodes of both ends, 0 for an
// end without one). 0; 1 on a write error.
int balkenelement_knoten(int einheit, std::int64_t nummer, std::int64_t knoten1, std::int64_t knoten2);

// Enters FE command 35; called at start-up.
void sulm_schicht_anmelden();

}  // namespace kfe
