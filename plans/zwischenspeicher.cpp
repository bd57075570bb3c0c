#include "plans/zwischenspeicher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/drawdb/undo.h"
#include "core/system/system_blocks.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/punkte.h"
#include "plans/check.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/projekt.h"
#include "plans/variante.h"
#include "plans/varianteneinfuegen.h"

namespace kplan {
std::string zwischendatei() {
  return std::string(kbase::trim_right(std::string_view(CSYSCH.zwdatei, kCsyschPfad)));
}
std::string zwischenplan() {
  return std::string(kbase::trim_right(std::string_view(CSYSCH.zwplan, kCsyschPlanname)));
}
}  // namespace kplan

using namespace kplan;

namespace {

std::int64_t letzte_wahl = 1;
// The system's reason why the last store failed (errno, 0 when none).
int g_grund = 0;

// Writes the plan in memory, compacted, as the only plan of a fresh record
// database in a temporary file beside the buffer file, which takes the
// buffer file's place when it is whole: a failed or killed store leaves the
// old buffer as it was, and of two stores at once the later one stands
// whole. The temporary file is named in the folder of the file that takes
// the content (a link followed) and reached through its program path, so
// that the unit table opens it as it opens the buffer file. 0 written, 1
// failed (g_grund).
int buffer_schreiben(const std::string& datei, const std::string& plan) {
  g_grund = 0;
  kbase::WholeFile neu(kbase::native_path(datei, kbase::PathUse::write), false, true);
  if (!neu.ok()) {
    g_grund = neu.error();
    return 1;
  }
  const std::string& tmp = neu.temp_path();
  const std::string name = kbase::windows_path(tmp);
  if (PL_SPEI(1, name, plan) != 0) {
    g_grund = speicherfehler();
    return 1;
  }
  if (neu.commit() != 0) {
    g_grund = neu.error();
    return 1;
  }
  return 0;
}

}  // namespace

int ZWISCHENSPEICHERN() {
  if (CHECK(1) != 0) return 1;
  info(text_nr(823, "ACHTUNG: nur für einen Maßstab sinnvoll !"));
  std::int64_t w = letzte_wahl;
  if (wahl(text_nr(824, "Was zwischenspeichern ?"),
           {text_nr(825, "alles"), text_nr(826, "selektierte_Elemente"), text_nr(827, "NICHT_selektierte_Elemente")},
           w) != 0 ||
      w < 1 || w > 3)
    return 0;
  letzte_wahl = w;
  double x = 0, y = 0;
  std::int64_t zeile = 0;
  if (BSFANG(text_nr(532, "Referenzpunkt"), x, y, zeile, 0.0, 0.0, 1) != 0) return 0;

  // From here on the plan in memory is cut down to what the buffer plan
  // holds; every way out brings it back from the copy the command loop took
  // before this command, so a failed write never leaves it reduced.
  struct Zurueck {
    ~Zurueck() { PLZURUECK(); }
  } zurueck;
  if (kdb::ref_point() != 0) PKTLOE(std::llabs(kdb::ref_point()));
  kdb::ref_point() = 0;
  std::int64_t p = 0;
  if (PKTEIN(p, x, y) != 0) return 1;
  kdb::ref_point() = p;
  if (w == 2 && LOEELEM(0, 4) != 0) return 1;
  if (w == 3 && LOEELEM(0, 2) != 0) return 1;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) > 0 && kdb::selektiert(r)) kdb::abwaehlen(r);
  const std::string datei = zwischendatei(), plan = zwischenplan();
  LINIEN_OHNE_BEZUG_LOESCHEN();
  if (datei.empty() || plan.empty()) return 1;
  if (buffer_schreiben(datei, plan) != 0) {
    meldung_text(speicherfehler_text(1174, "Fehler beim Speichern (Datei schreibgeschützt ?)", g_grund));
    return 1;
  }
  meldezeile_leeren();
  return 0;
}

int ZWISCHENSPEICHER_EINLESEN() {
  if (CHECK(1) != 0) return 1;
  double grad = 0;
  if (reald(text_nr(521, "Drehwinkel(°)"), grad, -360.0, 360.0, 2) != 0) return 0;
  const std::string alt = PROJEKTPFADE.variantendatei;
  if (VARDATEI(zwischendatei()) != 0) return 1;
  char winkel[32];
  std::snprintf(winkel, sizeof winkel, "%.2f", grad);
  // "VALESEN 1 1" is the command's own text, never translated.
  const std::string zeile = "VALESEN 1 1 " + kbase::quoted_item(zwischenplan()) + " " + winkel + " ";
  // The interpreter's nested run reads its line from the start: the part
  // this command has used up goes, what was typed ahead stays behind the
  // inserted line and answers the insertion's further prompts.
  auto& k = KOMMANDOZEILE;
  const std::int64_t verbraucht = std::min(k.lesepos - 1, k.laenge);
  if (verbraucht >= 1) BSDEL(k.text, kKommandozeileLaenge, 1, verbraucht, k.laenge);
  k.lesepos = 1;
  kdialog::einfuegen(zeile);
  if (kdb::psvc.kommando_schleife) kdb::psvc.kommando_schleife(99);
  PROJEKTPFADE.variantendatei = alt;
  PFADE_SCHREIBEN();
  return 0;
}
