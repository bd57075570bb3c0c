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
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

namespace kausw {

// The largest magnitude a result value of the solver or a value the opening
// keeps from the solver input may have (m, rad, kN, kNm, kN/m2): far beyond
// any structure, and below what a damaged 4-byte real mostly holds.
inline constexpr double kWertGrenze = 1.0e15;
// The design's files: its limit values +-1e30 stand where no load case
// leads (as 4-byte reals a little more).
inline constexpr double kBemessungGrenze = 1.0e31;

// A finite value of at most `grenze` in magnitude (NaN fails).
inline bool wert_zulaessig(double w, double grenze = kWertGrenze) { return std::fabs(w) <= grenze; }

// "Fehler beim Lesen der <art> <name>: <grund>" (8-bit texts) on the
// message line and in the error file; the name in its printable form.
void lesefehler_melden(std::string_view art, std::string_view name, std::string_view grund);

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

}  // namespace kausw
