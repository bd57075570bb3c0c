/*
 * Answers questions about the plans in a project file from its dataset directory, where the header
 * (PL_) and the fields (EI_, PI_) are entered under a prefix followed by the plan's name. Entries
 * without rows do not count as present. DB_FINDEN leaves its hit in DB_AKTUELLER_EINTRAG, which is
 * shared by all lookups, so the row count is read right after each hit. Reading during another's
 * save is handled here too, by waiting until it ends or ESC is pressed.
 */
#include "plans/planverzeichnis.h"

#include <algorithm>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/sperre.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "platform/eingabe.h"
#include "plans/plandienste.h"

namespace kplan {

// Returns 1 when a lookup fails, with the names found so far left in the list; a list cut off at
// kPlanListeMax still returns 0.
int plannamen(std::string_view file, std::vector<std::string>& namen) {
  namen.clear();
  std::int64_t pos = 1;
  while (static_cast<std::int64_t>(namen.size()) < kPlanListeMax) {
    // Prefix lookup from the running position: one lookup per plan, not
    // one per directory entry (each lookup loads the whole directory).
    std::string n = kbase::pad("PL_", kbase::db_name_length);
    const int r = DB_FINDEN(file, n, 0, pos);
    if (r == 1) break;
    if (r != 0) return 1;
    const std::string_view t = kbase::trim_right(n);
    if (t.size() > 3 && t.substr(0, 3) == "PL_" && DB_AKTUELLER_EINTRAG.wert(kbase::db_rows) > 0)
      namen.emplace_back(t.substr(3));
  }
  return 0;
}

// A false result needs r to be understood: 0 means an entry without rows, and callers take 2 as a
// failed lookup.
bool plan_vorhanden(std::string_view file, std::string_view name, int& r) {
  std::string key = kdb::plan_key("PL_", name);
  std::int64_t pos = 1;
  r = DB_FINDEN(file, key, 1, pos);
  return r == 0 && DB_AKTUELLER_EINTRAG.wert(kbase::db_rows) > 0;
}

int plaene_ohne_kopf(std::string_view file, std::vector<std::string>& namen) {
  namen.clear();
  std::vector<std::string> gefunden;
  for (const char* praefix : {"EI_", "PI_"}) {
    std::int64_t pos = 1;
    while (static_cast<std::int64_t>(gefunden.size()) < kPlanListeMax) {
      std::string n = kbase::pad(praefix, kbase::db_name_length);
      const int r = DB_FINDEN(file, n, 0, pos);
      if (r == 1) break;
      if (r != 0) return 1;
      const std::string_view t = kbase::trim_right(n);
      if (t.size() > 3 && t.substr(0, 3) == praefix && DB_AKTUELLER_EINTRAG.wert(kbase::db_rows) > 0)
        gefunden.emplace_back(t.substr(3));
    }
  }
  // A plan with both kinds of fields was collected twice, so names already listed are skipped
  // before their header is looked up.
  for (const std::string& g : gefunden) {
    int r = 0;
    if (std::find(namen.begin(), namen.end(), g) != namen.end() || plan_vorhanden(file, g, r)) continue;
    if (r == 2) return 1;
    namen.push_back(g);
  }
  return 0;
}

// A failed lookup gives false, so a plan whose entries could not be read is not taken for an empty
// one.
bool ohne_felder(std::string_view file, std::string_view name) {
  for (const char* praefix : {"EI_", "PI_"}) {
    std::int64_t typ = 0, zeilen = 0, spalten = 0, extra = 0;
    if (DB_EINTRAG_INFO(file, kdb::plan_key(praefix, name), typ, zeilen, spalten, extra) != 0 || zeilen > 0)
      return false;
  }
  return true;
}

int ungestoert_lesen(std::string_view file, const std::function<void()>& lesen) {
  const std::string datei(kbase::trim_right(file));
  bool gesagt = false;
  // How to stop waiting on the prompt line, who saves (the file's holder)
  // on the message line.
  const auto warten = [&] {
    if (!gesagt) {
      prompt_zeile(kbase::L1("Datei wird anderswo gesichert, bitte warten (ESC bricht ab): ") + datei);
      if (const std::string wer = kbase::halter_von(datei); !wer.empty()) info("Es sichert: " + wer);
    }
    gesagt = true;
    return !kshell::escape_abfragen();
  };
  const kbase::lese_art art = kbase::ungestoert_lesen(datei, lesen, warten);
  // Both lines are cleared before the outcome is reported, or the message below would be wiped as
  // well.
  if (gesagt) {
    prompt_zeile("");
    meldezeile_leeren();
  }
  switch (art) {
    case kbase::lese_art::gelesen: return 0;
    case kbase::lese_art::unterbrochen: {
      const std::string t = kbase::L1("Abgebrochenes Sichern in der Datei, nicht gelesen: ") + datei;
      meldung_text(t);
      kdb::gksinfo(t + kbase::L1(" (ein Programm, das sie schreiben darf, nimmt es beim Öffnen zurück)"));
      return 1;
    }
    case kbase::lese_art::abgebrochen: meldung_text(kbase::L1("Warten abgebrochen, nicht gelesen: ") + datei); return 1;
  }
  return 1;
}

}  // namespace kplan
