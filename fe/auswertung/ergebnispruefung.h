// The files a calculated model's results are read from, checked against the
// loaded model before anything is drawn from them: the record counts (whole
// records, no more than the model's load cases hold), finite values within
// the range the file's meaning gives, and the stamp of the design files. A
// file refused is named on the message line ("Fehler beim Lesen der
// Verformungsdatei <name>: <reason>", also in the error file) and nothing
// is drawn from it; the evaluation stays as it was.
//
// Files of the solver's run are checked whole once; a file found sound is
// not read again while it stays as it was (same size, time and inode) and
// no other model is opened.
//
// The checks of the solver's own files (whole records, record counts,
// values) are those the design makes too (fe/bemessung/satzpruefung.h).
#pragma once
#include <cstdint>

#include "fe/bemessung/satzpruefung.h"

namespace kausw {

using kfebem::kBemessungGrenze;
using kfebem::kWertGrenze;
using kfebem::lesefehler_melden;
using kfebem::wert_zulaessig;

enum class Ergebnis {
  verformung,     // <base>.ver: displacements per load case (solver)
  spannung,       // <base>.mom: element results (solver)
  lager,          // <base>.lag: support reactions per load case (solver)
  ueberlagerung,  // <base>.vfu: superposed displacements (design)
  bemessung,      // <base>.lfu: design results of plates and walls (design)
  balken,         // <base>.blu: beam design results (design)
};

// 0 when the loaded model's file is sound, or not there (its reader then
// says it cannot open it), or a design file of another stamp (its reader
// says "Falsches Datum"); 1 after the message when it is refused.
int ergebnis_pruefen(Ergebnis e);
// The solver's result files command n of group 33 may read, checked before
// the command asks or draws anything; 1 when one is refused.
int befehl_ergebnisse_pruefen(std::int64_t n);
// Forgets which files were found sound (a model is opened).
void ergebnispruefungen_vergessen();
// The most element-result records the loaded model's run writes: the
// model's records once per load case for a linear calculation; no bound
// (kfebem::kSaetzeUnbegrenzt) for any other.
std::int64_t mom_saetze_hoechstens();

}  // namespace kausw
