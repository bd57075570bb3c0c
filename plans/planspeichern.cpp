#include "plans/planspeichern.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/journal.h"
#include "core/base/recfile_typed.h"
#include "core/base/savefile.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/datacheck.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/references.h"
#include "platform/dienste.h"
#include "plans/check.h"
#include "plans/folien.h"
#include "plans/plandienste.h"
#include "plans/planverzeichnis.h"
#include "plans/projekt.h"
#include "plans/statusanzeige.h"
#include "plans/variante.h"

namespace kplan {

int plan_eintraege_schreiben(std::string_view file, std::string_view name, std::int64_t kompr,
                             std::int64_t kopfmodus) {
  if (SPKTE(file, name, kompr) != 0) return 1;
  if (SVAR(file, name) != 0) return 1;
  if (SPE_TEXT(file, name, kompr) != 0) return 1;
  if (SPE_FOLIEN(file, name) != 0) return 1;
  if (SPE_MATTEN(file, name) != 0) return 1;
  if (SPLAN(kopfmodus, file, name) != 0) return 1;
  if (SELEM(file, name, kompr) != 0) return 1;
  return 0;
}

int plan_eintraege_loeschen(std::string_view file, std::string_view name) {
  if (DPLAN(file, name) != 0 || DELEM(file, name) != 0 || DPKTE(file, name) != 0 || DVAR(file, name) != 0 ||
      LOE_TEXT(file, name) != 0 || LOE_FOLIEN(file, name) != 0 || LOE_MATTEN(file, name) != 0)
    return 1;
  return 0;
}

int plan_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus) {
  return ganz_oder_gar_nicht(file,
                             [&](std::string_view f) { return plan_eintraege_schreiben(f, name, kompr, kopfmodus); });
}

int (*vor_dem_speichern)(std::string_view name) = nullptr;
void (*nach_dem_speichern)() = nullptr;

namespace {
int g_grund = 0;
}  // namespace

int ganz_oder_gar_nicht(std::string_view file, const std::function<int(std::string_view)>& arbeit,
                        std::string_view vorbild) {
  g_grund = 0;
  const std::string ziel = kbase::native_path(file, kbase::PathUse::write);
  if (ziel.empty()) return 1;
  // Write-protected; a crash backup of another's is put in his place with
  // its project's rights where this user may (journal_begin).
  if (::access(ziel.c_str(), F_OK) == 0 && ::access(ziel.c_str(), W_OK) != 0) {
    const int grund = errno;
    if (vorbild.empty() || kbase::replace_refused(ziel) != 0) {
      g_grund = grund;
      return 1;
    }
  }
  if (kbase::journal_begin(file, vorbild) != 0) {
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
  return kbase::failure_text(text_nr(nr, eingebaut), grund);
}

namespace {

std::vector<std::int64_t> beschaedigt;
// Damage found outside the element rows (header, points, text lines, meshes).
std::int64_t weitere_schaeden = 0;
bool beschaedigt_gefragt = false;
// A directory entry of the plan read last disagrees with its records.
bool verzeichnis_beschaedigt = false;

}  // namespace

// The directory entries of the plan's datasets in the file that disagree
// with the records they hold (a row or column count changed on the disk),
// and a header of this version without all its words: one line each in
// `alle`, the user's word for each dataset once in `woerter`. The count.
std::int64_t verzeichnis_fehler(std::string_view file, std::string_view name, std::string& alle,
                                std::string& woerter) {
  std::int64_t n = 0;
  for (const kdb::PlanDatensatz& satz : kdb::plan_datensaetze()) {
    const std::string_view art = satz.praefix;
    const std::string key = kdb::plan_key(art, name);
    std::int64_t belegt = 0, noetig = 0;
    if (key.empty() || kbase::db_eintrag_saetze(file, key, belegt, noetig) != 0) continue;
    bool falsch = belegt != noetig;
    std::int64_t typ = 0, zeilen = 0, spalten = 0, extra = 0;
    if (DB_EINTRAG_INFO(file, key, typ, zeilen, spalten, extra) != 0) continue;
    if (art == "PL_" && extra >= kdb::kProgrammVersion && zeilen != kdb::kKopfWorte) falsch = true;
    if (!falsch) continue;
    ++n;
    alle += (alle.empty() ? "" : "; ") + std::string(kbase::trim_right(key)) + " " + std::to_string(zeilen) + " x " +
            std::to_string(spalten) + kbase::L1(" in ") + std::to_string(belegt) + kbase::L1(" Sätzen");
    const std::string_view wort = satz.wort;
    if (woerter.find(wort) == std::string::npos) woerter += (woerter.empty() ? "" : ", ") + std::string(wort);
  }
  return n;
}

namespace {

// Names the damage of one kind found in the plan just read: the message
// line the first three entries, the error file all of them. Their count.
std::size_t schaden_melden(std::string_view art, const std::vector<std::string>& was) {
  if (was.empty()) return 0;
  std::string kurz, alle;
  constexpr std::size_t kGezeigt = 3;
  for (std::size_t i = 0; i < was.size(); ++i) {
    const std::string n = (i ? ", " : "") + was[i];
    alle += n;
    if (i < kGezeigt) kurz += n;
  }
  if (was.size() > kGezeigt) kurz += ", ...";
  const std::string titel = kbase::L1("Plan beschädigt, ") + std::string(art) + ": ";
  kdb::gksinfo(titel + alle);
  meldung_text(titel + kurz);
  return was.size();
}

template <class T>
std::vector<std::string> nummern(const std::vector<T>& v) {
  std::vector<std::string> t;
  for (const T x : v) t.push_back(std::to_string(x));
  return t;
}

}  // namespace

std::int64_t plan_pruefen() {
  // What was read; the directory's verdict, given before the read, stands.
  beschaedigt_gefragt = false;
  beschaedigt = kdb::beschaedigte_elemente();
  std::vector<std::string> kopf;
  for (const int w : kdb::beschaedigte_kopfworte()) kopf.push_back(std::to_string(w) + " (" + kdb::kopfwort_name(w) + ")");
  const std::size_t n = schaden_melden("fehlerhafte Elemente", nummern(beschaedigt)) +
                        schaden_melden("Plankopf", kopf) +
                        schaden_melden("fehlerhafte Punkte", nummern(kdb::beschaedigte_punkte())) +
                        schaden_melden("fehlerhafte Textzeilen", nummern(kdb::beschaedigte_textzeilen())) +
                        schaden_melden("fehlerhafte Mattentypen", nummern(kdb::beschaedigte_mattentypen()));
  weitere_schaeden = static_cast<std::int64_t>(n - beschaedigt.size());
  return static_cast<std::int64_t>(n);
}

void plan_pruefung_vergessen() {
  beschaedigt.clear();
  weitere_schaeden = 0;
  beschaedigt_gefragt = false;
  verzeichnis_beschaedigt = false;
}

Verzeichnisbefund plan_verzeichnis_pruefen(std::string_view file, std::string_view name) {
  Verzeichnisbefund b;
  b.name = std::string(kbase::trim_right(name));
  // A header without fields in a file that holds fields without a header:
  // most likely their header, its name damaged; saved under that name only
  // with the user's yes.
  b.fremder_kopf = ohne_felder(file, name) && plaene_ohne_kopf(file, b.ohne_kopf) == 0 && !b.ohne_kopf.empty();
  b.falsch = verzeichnis_fehler(file, name, b.alle, b.woerter);
  return b;
}

std::int64_t plan_verzeichnis_melden(const Verzeichnisbefund& b) {
  if (b.fremder_kopf) {
    verzeichnis_beschaedigt = true;
    std::string namen;
    for (const std::string& o : b.ohne_kopf) namen += (namen.empty() ? "" : ", ") + o;
    kdb::gksinfo(kbase::L1("Plan beschädigt: der Plankopf ") + b.name +
                 kbase::L1(" hat weder Elemente noch Punkte, die Datei hält Elemente oder Punkte ohne Plankopf (") +
                 namen + kbase::L1("): wohl deren Plankopf mit beschädigtem Namen"));
    meldung_text(kbase::L1("Plan beschädigt, Plankopf ohne Daten: ") + b.name);
  }
  if (b.falsch > 0) {
    verzeichnis_beschaedigt = true;
    kdb::gksinfo(kbase::L1("Plan beschädigt, Verzeichniseintrag passt nicht zu den Daten: ") + b.alle);
    meldung_text(kbase::L1("Plan beschädigt, Verzeichnis falsch: ") + b.woerter);
  }
  return b.falsch + (b.fremder_kopf ? 1 : 0);
}

void letzter_stand(std::string_view datei) {
  kdb::gksinfo(kbase::L1("Die Datei ist unverändert, sie hält den zuletzt geschriebenen Stand: ") +
               std::string(datei));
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

namespace {

// True when the file holds rows under the plan's name that reading names
// damaged: element or point fields without a header (listed damaged, the
// header's name lost), or directory entries at odds with their records.
// A save under that name writes over them, wherever the plan in memory
// came from (the backup, a new plan).
bool ziel_beschaedigt(std::string_view file, std::string_view name) {
  int r = 0;
  if (!plan_vorhanden(file, name, r) && r != 2 && !ohne_felder(file, name)) return true;
  std::string alle, woerter;
  return verzeichnis_fehler(file, name, alle, woerter) > 0;
}

// The question before damaged data are saved ("NEIN" preselected). 0 yes.
int trotzdem_speichern() {
  std::int64_t ja = 0;
  return ja_nein(kbase::L1("Plan ist beschädigt, trotzdem speichern ?"), ja) != 0 || ja != 1 ? 1 : 0;
}

// A plan found damaged when it was read is saved over the stored one only
// when the user says so (once); so is any plan saved over rows of the
// project file that reading names damaged. 0 save, 1 not.
int beschaedigt_speichern(std::string_view name) {
  const bool gelesen = !(beschaedigt.empty() && weitere_schaeden == 0 && !verzeichnis_beschaedigt);
  if ((!gelesen || beschaedigt_gefragt) && !ziel_beschaedigt(PROJEKTPFADE.projektdatei, name)) return 0;
  if (trotzdem_speichern() != 0) return 1;
  beschaedigt_gefragt = true;
  return 0;
}

}  // namespace

int kplan::beschaedigtes_ziel_fragen(std::string_view file, std::string_view name) {
  return ziel_beschaedigt(file, name) ? trotzdem_speichern() : 0;
}

int PLSPEI() {
  if (CHECK(1) != 0) return 1;
  if (projekt_fremd_melden()) return 1;
  const std::string name = planname_jetzt();
  if (uebernommen_ueberschreiben_fragen(name) != 0) return 1;
  if (beschaedigt_speichern(name) != 0) return 1;
  if (vor_dem_speichern && vor_dem_speichern(name) != 0) return 1;
  prompt_zeile(text_nr(1172, "Bitte warten, Plan wird gespeichert !"));
  if (PL_SPEI(0, PROJEKTPFADE.projektdatei, name) != 0) {
    meldung_text(speicherfehler_text(1174, "Fehler beim Speichern (Datei schreibgeschützt ?)", speicherfehler()));
    letzter_stand(PROJEKTPFADE.projektdatei);
    return 1;
  }
  if (nach_dem_speichern) nach_dem_speichern();
  meldezeile_leeren();
  bildschirm_leeren(true);
  kdb::plan_name_setzen("");
  STATUS_NEU();
  return 0;
}

int PLSICH() {
  if (CHECK(1) != 0) return 1;
  if (projekt_fremd_melden()) return 1;
  const std::string name = planname_jetzt();
  if (uebernommen_ueberschreiben_fragen(name) != 0) return 1;
  if (beschaedigt_speichern(name) != 0) return 1;
  if (vor_dem_speichern && vor_dem_speichern(name) != 0) return 1;
  prompt_zeile(text_nr(1175, "Bitte warten, Plan wird gesichert !"));
  if (PL_SICH(0, PROJEKTPFADE.projektdatei, name) != 0) {
    meldung_text(speicherfehler_text(1176, "Fehler beim Sichern (Datei schreibgeschützt ?)", speicherfehler()));
    letzter_stand(PROJEKTPFADE.projektdatei);
    return 1;
  }
  if (nach_dem_speichern) nach_dem_speichern();
  return 0;
}

