/*
 * Gates a command on the state of project and plan: the first condition that is not met shows its
 * message and ends the check with 1. Only when all hold do the capacity and disk tests follow;
 * these just warn, and several can appear in one call.
 */
#include "plans/check.h"

#include <sys/statvfs.h>

#include <cstdlib>
#include <string>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/base/fixtext.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"

namespace {

// A hook set in eingabe replaces the measurement. Otherwise the current folder's file system is
// asked, in units of 1000000 bytes; a failed query gives 0, which CHECK reports as too little.
std::int64_t freie_megabytes() {
  if (kplan::eingabe.freie_mb) return kplan::eingabe.freie_mb();
  struct statvfs st {};
  if (::statvfs(".", &st) != 0) return 0;
  const unsigned long long bytes = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
  return static_cast<std::int64_t>(bytes / 1000000ULL);
}

bool plan_da() { return !kbase::trim_right(kdb::plan_name()).empty(); }

}  // namespace

int CHECK(const std::int64_t& mode) {
  // The sign matters only for the project file: 1 needs it and a plan, -1 just the plan. Both 99
  // and -99 demand that none is set.
  const std::int64_t m = std::llabs(mode);
  const bool projekt = !PROJEKTPFADE.projektdatei.empty();
  if (m != 99) {
    if (mode > 0 && !projekt) {
      kplan::meldung(1185, "Projektdatei fehlt");
      return 1;
    }
  } else if (projekt) {
    kplan::meldung(2945, "Es darf keine Projektdatei eingestellt sein");
    return 1;
  }
  if (m == 1 && !plan_da()) {
    kplan::meldung(1186, "Es ist kein Plan angelegt !");
    return 1;
  }
  if (m == 2 && PROJEKTPFADE.variantendatei.empty()) {
    kplan::meldung(1187, "Keine Variantendatei bekannt !");
    return 1;
  }
  if (m == 3 && plan_da()) {
    kplan::meldung(1188, "Es darf kein Plan vorhanden sein!");
    return 1;
  }
  if (plan_da()) {
    if (kdb::kElemRows - E_FELD.anzahl < 20)
      kplan::meldung(1189, "E-Feld fast voll, Plan sichern, Software-Hersteller anrufen");
    if (kdb::kPointRows - P_FELD.anzahl < 20)
      kplan::meldung(1190, "P-Feld fast voll, Plan sichern, Software-Hersteller anrufen");
    if (kdb::kTextLines - T_FELD.anzahl < 5)
      kplan::meldung(1191, "T-Feld fast voll, Plan sichern, Software-Hersteller anrufen");
    if (kdb::kParamsMax - PARAMETERFELD.anzahl < 5)
      kplan::meldung(1192, "V-Feld fast voll, Plan sichern, Software-Hersteller anrufen");
  }
  // Integer division drops the fraction: 10000 elements, 20000 points and 1000 texts give 4900000
  // bytes, hence 4. Small plans give 0 and are raised to 1.
  std::int64_t noetig =
      (2 * (120 * E_FELD.anzahl + 56 * P_FELD.anzahl + 80 * T_FELD.anzahl) + 100000) / 1000000;
  if (noetig < 1) noetig = 1;
  const std::int64_t frei = freie_megabytes();
  if (frei < noetig) {
    kplan::meldung_text(kplan::text_nr(1193, "Achtung: Nur noch") + " " + std::to_string(frei) +
                        kplan::text_nr(1194, " MBytes Plattenspeicher vorhanden !"));
  }
  return 0;
}
