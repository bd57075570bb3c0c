#include "plans/planspeichern.h"

#include <unistd.h>

#include <cerrno>

#include <functional>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/journal.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/datacheck.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/references.h"
#include "plans/check.h"
#include "plans/folien.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"
#include "plans/statusanzeige.h"
#include "plans/variante.h"

namespace kplan {

namespace {

int alle_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus) {
  if (SPKTE(file, name, kompr) != 0) return 1;
  if (SVAR(file, name) != 0) return 1;
  if (SPE_TEXT(file, name, kompr) != 0) return 1;
  if (SPE_FOLIEN(file, name) != 0) return 1;
  if (SPE_MATTEN(file, name) != 0) return 1;
  if (SPLAN(kopfmodus, file, name) != 0) return 1;
  if (SELEM(file, name, kompr) != 0) return 1;
  return 0;
}

}  // namespace

int plan_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus) {
  return ganz_oder_gar_nicht(file, [&](std::string_view f) { return alle_schreiben(f, name, kompr, kopfmodus); });
}

namespace {
int g_grund = 0;
}  // namespace

int ganz_oder_gar_nicht(std::string_view file, const std::function<int(std::string_view)>& arbeit) {
  g_grund = 0;
  const std::string ziel = kbase::native_path(file);
  if (ziel.empty()) return 1;
  if (::access(ziel.c_str(), F_OK) == 0 && ::access(ziel.c_str(), W_OK) != 0) {  // write-protected
    g_grund = errno;
    return 1;
  }
  if (kbase::journal_begin(file) != 0) {
    g_grund = kbase::journal_error();
    return 1;
  }
  if (arbeit(file) != 0) {
    kbase::journal_abort();
    return 1;
  }
  const int st = kbase::journal_commit();
  if (st != 0) g_grund = kbase::journal_error();
  return st;
}

int speicherfehler() { return g_grund; }

std::string speicherfehler_text(std::int64_t nr, std::string_view eingebaut, int grund) {
  std::string t(kbase::trim_right(text_nr(nr, eingebaut)));
  const char* warum = nullptr;
  switch (grund) {
    case ENOSPC:
    case EDQUOT: warum = "Datenträger voll"; break;
    case EACCES:
    case EPERM: warum = "keine Schreibberechtigung"; break;
    case EROFS: warum = "Datenträger schreibgeschützt"; break;
    case EFBIG: warum = "Dateigröße über der erlaubten Grenze"; break;
    case EIO: warum = "Ein-/Ausgabefehler des Datenträgers"; break;
    default: return t;
  }
  const auto klammer = t.rfind(" (");
  if (klammer != std::string::npos) t.resize(klammer);
  return t + " (" + kbase::from_utf8(warum) + ")";
}

}  // namespace kplan

using namespace kplan;

namespace {

std::string planname_jetzt() {
  std::string n(kbase::trim_right(kdb::plan_name()));
  if (PROJEKTPFADE.plaene_je_datei == 1) {
    n = std::string(kEinzelplan);
    kdb::plan_name_setzen(n);
  }
  return n;
}

// The reason shown on the message line stays there; that the file still
// holds its last written state goes to the error file.
void letzter_stand(std::string_view datei) {
  kdb::gksinfo(kbase::L1("Die Datei ist unverändert, sie hält den zuletzt geschriebenen Stand: ") +
               std::string(datei));
}

}  // namespace

int PL_SICH(const std::int64_t& mode, std::string_view file, std::string_view name) {
  g_grund = 0;
  if (kbase::trim_right(file).empty() || kbase::trim_right(name).empty()) return 1;
  return plan_schreiben(file, name, 0, mode);
}

int PL_SPEI(const std::int64_t& mode, std::string_view file, std::string_view name) {
  g_grund = 0;
  if (kbase::trim_right(file).empty() || kbase::trim_right(name).empty()) return 1;
  info(text_nr(1173, "Datenkompression + Datenprüfung"));
  std::int64_t n = 0;
  DATKOMPR(n);
  TXKOMPR();
  DATEL_PRUEFEN();
  return plan_schreiben(file, name, 1, mode);
}

int PLSPEI() {
  if (CHECK(1) != 0) return 1;
  prompt_zeile(text_nr(1172, "Bitte warten, Plan wird gespeichert !"));
  const std::string name = planname_jetzt();
  if (PL_SPEI(0, PROJEKTPFADE.projektdatei, name) != 0) {
    meldung_text(speicherfehler_text(1174, "Fehler beim Speichern (Datei schreibgeschützt ?)", speicherfehler()));
    letzter_stand(PROJEKTPFADE.projektdatei);
    return 1;
  }
  meldezeile_leeren();
  bildschirm_leeren(true);
  kdb::plan_name_setzen("");
  STATUS_NEU();
  return 0;
}

int PLSICH() {
  if (CHECK(1) != 0) return 1;
  prompt_zeile(text_nr(1175, "Bitte warten, Plan wird gesichert !"));
  const std::string name = planname_jetzt();
  if (PL_SICH(0, PROJEKTPFADE.projektdatei, name) != 0) {
    meldung_text(speicherfehler_text(1176, "Fehler beim Sichern (Datei schreibgeschützt ?)", speicherfehler()));
    letzter_stand(PROJEKTPFADE.projektdatei);
    return 1;
  }
  return 0;
}

int PLSICH_S64() {
  if (CHECK(1) != 0) return 1;
  const std::string name(kbase::trim_right(kdb::plan_name()));
  if (PL_SICH(1, PROJEKTPFADE.sicherungsdatei, name) != 0) {
    meldezeile_leeren();
    meldung(1178, "Fehler beim Sichern in S64-Datei");
    letzter_stand(PROJEKTPFADE.sicherungsdatei);
    return 1;
  }
  return 0;
}
