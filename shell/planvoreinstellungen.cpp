#include "shell/planvoreinstellungen.h"

#include <filesystem>
#include <system_error>

#include "core/base/recfile_typed.h"
#include "core/base/systime.h"
#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/system/errorfile.h"
#include "drawing/einheiten.h"
#include "graphics/bildaufbau.h"
#include "plans/check.h"
#include "plans/plandienste.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandoschleife.h"
#include "shell/sysdatei.h"

namespace kshell {

PlanvoreinDienste PLANVOREIN;

std::string planvorein_lesepfad() {
  std::string pfad;
  if (SYSDATEI_SUCHEN(kSystemDatenbank, installordner(), pfad) != 0) return "";
  return pfad;
}

std::string planvorein_schreibpfad() { return schreibpfad(installordner(), kSystemDatenbank); }

namespace {

// True when the file is a record database of the current format. A file
// of another kind is never read as presets nor overwritten by them.
bool datenbank_gesund(const std::string& pfad) {
  std::int64_t kapazitaet = 0, anzahl = 0;
  double version = 0.0;
  return DB_OEFFNEN_INFO(pfad, kapazitaet, anzahl, version) == 0 && version >= 15.0;
}

// The user's copy starts as a copy of the installation's database, so that
// whatever else the installation keeps there stays.
bool schreibziel_vorbereiten(const std::string& ziel) {
  const std::string n = kbase::native_path(ziel, kbase::PathUse::write);
  if (n.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(n).parent_path(), ec);
  if (std::filesystem::exists(n, ec)) return datenbank_gesund(ziel);
  const std::string quelle = planvorein_lesepfad();
  if (quelle.empty()) return true;
  const std::string q = kbase::native_path(quelle);
  if (q == n) return true;
  if (!datenbank_gesund(quelle)) return true;  // a damaged installation copy is not taken over
  std::filesystem::copy_file(q, n, ec);
  return !ec;
}

}  // namespace

void planvoreinstellungen_anmelden() {
  SCHLEIFE.planvoreinstellungen = &PLANVOREIN_DIALOG;
  kplan::eingabe.planvorein_lesen = &PLANVOREIN_LESEN;
  PLANVOREIN.check = [](std::int64_t m) { return CHECK(m); };
  PLANVOREIN.statusaus = [] { STATUSAUS(); };
  PLANVOREIN.einheitzeichen = &EINHEITZEICHEN;
}

}  // namespace kshell

int PLANVOREIN_SCHREIBEN() {
  using namespace kshell;
  auto& a = PLAN_ZEITSTEMPEL.aenderung;
  DATE1(a[0], a[1], a[2]);
  TIME1(a[3], a[4], a[5], a[6]);
  PLANKOPF_PACKEN(1);
  const std::string ziel = planvorein_schreibpfad();
  // The database routine packs the array in place: hand it a copy so that
  // the header buffer stays as packed.
  PLANKOPF_t puffer = PLANKOPF;
  if (!schreibziel_vorbereiten(ziel) ||
      DB_SCHREIBEN_R8(ziel, kPlanvoreinEintrag, kdb::kKopfWorte, kdb::kKopfWorte, 1, kdb::kProgrammVersion,
                      puffer.wort) != 0) {
    GKSTERR(kSystemDatenbank, "Fehler beim Schreiben");
    return 1;
  }
  return 0;
}

void PLANVOREIN_LESEN() {
  using namespace kshell;
  const std::string pfad = planvorein_lesepfad();
  // The save date comes only with presets read: without them a new plan
  // names no date (nor the previous plan's).
  PLAN_ZEITSTEMPEL.aenderung = {};
  if (pfad.empty()) {
    PLANKOPF.datenversion = 0;
    return;
  }
  // Read into a work copy: a refused entry changes nothing.
  PLANKOPF_t neu;
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
  if (!datenbank_gesund(pfad) || DB_LESEN_R8(pfad, kPlanvoreinEintrag, kdb::kKopfWorte, zeilen, spalten, extra, neu.wort) != 0) {
    GKSTERR(kSystemDatenbank, "Fehler beim Lesen der Planvoreinstellungen");
    return;
  }
  PLANKOPF.datenversion = extra;
  if (zeilen < 1 || extra < 1) return;
  PLANKOPF.wort = neu.wort;
  PLANKOPF.zeilen = zeilen;
  PLANKOPF_ENTPACKEN(1);
}
