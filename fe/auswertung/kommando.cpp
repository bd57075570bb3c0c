/*
 * Runs the evaluation's commands through a table indexed by command number. kommandos_anmelden
 * must have entered the routines and the group before a command can arrive; AUSW_KOMMANDO then
 * checks the number, the loaded model and the result files, in that order, before it calls the
 * routine. Commands 1 and 57 upward branch off before the model check.
 */
#include "fe/auswertung/kommando.h"

#include "core/base/fixtext.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/ergebnispruefung.h"
#include "fe/modell/start.h"
#include "plans/check.h"

namespace kausw {

std::array<Befehl, kBefehleMax + 1> AUSW_BEFEHLE{};

bool befehl_luecke(std::int64_t n) {
  return n == 25 || n == 30 || n == 31 || n == 32 || n == 34 || n == 37 || n == 49;
}

// AUSW_KOMMANDO makes this distinction by its own tests (n == 1, n >= 57), so both places have to
// change together.
bool ohne_modell(std::int64_t n) { return n == 1 || n == 57 || n == 58 || n == 59; }

namespace {

// The attribute presets are put back on every way out, so that a command's
// drawing attributes never reach the plan's presets.
struct AttributeSichern {
  AttributeSichern() { SAVE_ATTRIBUTES(); }
  ~AttributeSichern() { RESTORE_ATTRIBUTES(); }
  AttributeSichern(const AttributeSichern&) = delete;
  AttributeSichern& operator=(const AttributeSichern&) = delete;
};

int nicht_verfuegbar() {
  OUT24(kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
  return 1;
}

}  // namespace

void kommandos_anmelden() {
  AUSW_BEFEHLE[57] = &FE_FOLIEN_ZEIGEN;
  AUSW_BEFEHLE[58] = &FE_FOLIEN_VERSTECKEN;
  kshell::befehlsgruppe_eintragen(33, &AUSW_KOMMANDO);
}

}  // namespace kausw

void AUSW_INIT() {
  auto& z = AUSW_ZUSTAND;
  z.max_pfadlaenge = GETMAXPFADLAENGE();
  z.modell_geladen = 0;
  z.einheit_ver = 11;
  z.einheit_slmz = 13;
  AUSW_WEITERE.einheit_bemessung = 14;
  AUSW_WEITERE.ergebnis_objekt = 1;
  HOEHENLINIEN_ZUSTAND.hl_typ = 0;
  z.bild_gesetzt = 0;
  z.hl_neu = -1;
  kausw::ergebnispruefungen_vergessen();
  // Kept aside because the assignment below clears the whole flag set.
  const bool element_typ = AUSW_FLAGS.element_typ;
  AUSW_FLAGS = {};
  AUSW_FLAGS.element_typ = element_typ;
}

int AUSW_KOMMANDO(std::int64_t& n) {
  using namespace kausw;
  kausw::AttributeSichern sichern;
  if (n <= 0) return 1;
  if (n > kBefehleMax) return 0;
  const Befehl routine = AUSW_BEFEHLE[static_cast<std::size_t>(n)];
  if (n == 1) return routine ? (routine() == 1 ? 1 : 0) : nicht_verfuegbar();
  if (n >= 57) {
    // These commands depend on CHECK instead of a loaded model, and their routine's own result is
    // dropped.
    if (CHECK(1) != 0) return 1;
    if (!routine) return nicht_verfuegbar();
    routine();
    return 0;
  }
  if (AUSW_ZUSTAND.modell_geladen <= 0) {
    OUT24("Erst MicroSULM-Eingabedatei einlesen");
    return 1;
  }
  // Stands after the model check, so a gap number without a model still gets the message and 1.
  if (befehl_luecke(n)) return 0;
  if (!routine) return nicht_verfuegbar();
  // A damaged result file is refused before the command asks or draws
  // anything.
  if (befehl_ergebnisse_pruefen(n) != 0) return 1;
  // A result other than 1 becomes 0, so the rest of the command line goes on.
  return routine() == 1 ? 1 : 0;
}
