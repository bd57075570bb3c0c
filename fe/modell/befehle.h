// The FE commands (command group 29): the dispatcher, the model kind and the
// guards the FE commands call before they start.
#pragma once
#include <array>
#include <cstdint>

#include "core/system/befehlstabelle.h"

// Runs FE command `nummer`; 1 exactly when the command returned 1.
int SUBPLAT(std::int64_t& nummer);
// Asks what is to be calculated ("Platte" / "Scheibe") and selects the FE
// elements of the plan; 1 on cancel.
int FE_WAS_RECHNEN();
// 0 plate-only, 1 membrane-only function: 1 refused (message shown).
int FE_NUR_MODUS(const std::int64_t& code);
// 1 while the plan's elements are hidden for the results (message shown).
int FE_SICHTBAR();
// The element property record (FED_AKTUELL) into the element presets.
void FE_VORGABEN_UEBERNEHMEN();
// Saves the plan and opens the empty result plan "&name&"; 1 when that plan
// exists already (it is read and shown instead).
int FE_NEUER_PLAN();

namespace kfe {
constexpr int kFeBefehle = 46;
// One FE command: its routine (empty until the subsystem that builds it
// enters it at start) and the guard that runs before it (-1 none, 0 plate
// only, 1 membrane only).
struct FeBefehl {
  Befehl routine = nullptr;
  std::int64_t nur_modus = -1;
};
// [n] for n = 1..46; 2 and 11 are no commands.
extern std::array<FeBefehl, kFeBefehle + 1> FE_BEFEHLE;
// True for the numbers that are no commands (nothing happens).
bool fe_befehl_luecke(std::int64_t n);
// A command or generator this build does not hold yet: the message, 1.
int fe_nicht_verfuegbar();
// Enters the routines of this subsystem and the guards, and group 29.
void befehle_anmelden();
}  // namespace kfe
