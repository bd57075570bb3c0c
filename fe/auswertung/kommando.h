// The evaluation's command group (33): the dispatcher AUSW_KOMMANDO, the
// table of its command routines, the reset of the state for a new model
// (AUSW_INIT) and the registration at start-up.
#pragma once
#include <array>
#include <cstdint>

#include "core/system/befehlstabelle.h"
#include "fe/auswertung/zustand.h"

// Resets the state for a new model: the unit numbers, the result object
// counter, the contour kind, the picture flag, the open and allocation flags
// (not that of element_typ), the result files found sound. Closes and
// releases nothing; the display settings stay.
void AUSW_INIT();
// Runs evaluation command n (1..59); 1 drops the rest of the command line.
// The result files the command may read are checked first.
int AUSW_KOMMANDO(std::int64_t& n);

namespace kausw {
// The routine of each command [1..59]; an empty entry is a command this
// build does not hold yet ("Kommando in dieser Ausbaustufe nicht
// verfügbar", 1). Each part of the evaluation enters its own commands.
extern std::array<Befehl, kBefehleMax + 1> AUSW_BEFEHLE;
// The numbers without a command (25, 30, 31, 32, 34, 37, 49): 0 when a
// model is loaded.
bool befehl_luecke(std::int64_t n);
// The commands that run without a loaded model (1, 57, 58, 59).
bool ohne_modell(std::int64_t n);
// Enters the commands of this part and group 33.
void kommandos_anmelden();
}  // namespace kausw
