#include "plans/planlesen.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/systime.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/references.h"
#include "core/drawdb/services.h"
#include "core/drawdb/undo.h"
#include "graphics/bild_haken.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "plans/folien.h"
#include "plans/massstab.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/planverzeichnis.h"
#include "plans/variante.h"

using namespace kplan;

std::int64_t& CI_DATENVERSION() { return PLANKOPF.datenversion; }

void PLFELDINIT() {
  OBJINI();
  PLANKOPF.wort.fill(0.0);
  auto& p = PLAN_MASSSTAEBE;
  p.nenner.fill(0.0);
  p.nenner[0] = 1.0;
  // The fixed transformations behind the plan's nine scales.
  p.nenner[10] = 100.0;
  p.nenner[11] = 1.0;
  p.nenner[12] = 1.0;
  for (auto& f : p.fenster) f.fill(0.0);
  aktueller_massstab() = 1;
  GSVPIP(1, 0, 1);
  for (auto& v : viewport) v.fill(0.0);
  E_FELD.clear();
  E_FELD.frei = 1;
  P_FELD.clear();
  P_FELD.frei = 1;
  T_FELD.clear();
  T_FELD.frei = 1;
  PARAMETERFELD = {};
  kdb::ref_point() = 0;
  FOLIENINIT();
  if (eingabe.fw_reset) eingabe.fw_reset();
  kdb::undo_leeren();
  plan_pruefung_vergessen();
  // A new plan starts with the installation's mesh catalogue; without the
  // mesh subsystem with an empty one, never with the previous plan's.
  if (kdb::psvc.matten_katalog_init) (void)kdb::psvc.matten_katalog_init(0, "");
  else MATTEN_KATALOG = MATTEN_KATALOG_t{};
}

void PLMITTE_INILOC() { iniloc_setzen(0.5 * (fx0(1) + fx1(1)), 0.5 * (fy0(1) + fy1(1))); }

void PLFENSTER() {
  if (kbase::trim_right(kdb::plan_name()).empty()) return;
  const std::int64_t aktuell = aktueller_massstab();
  setfenster(fx0(1), fx1(1), fy0(1), fy1(1));
  RAHMEN(1);
  const auto& v1 = viewport[1];
  const double w1 = fx1(1) - fx0(1), h1 = fy1(1) - fy0(1);
  for (std::int64_t k = 2; k <= 9; ++k) {
    if (nenner(k) <= 1e-5 || w1 <= 0.0 || h1 <= 0.0) continue;
    auto& v = viewport[static_cast<std::size_t>(k)];
    const double f = nenner(1) / nenner(k);
    v[0] = v1[0] + (start_x(k) - fx0(1)) / w1 * (v1[1] - v1[0]);
    v[1] = v1[0] + (start_x(k) - fx0(1) + (fx1(k) - fx0(k)) * f) / w1 * (v1[1] - v1[0]);
    v[2] = v1[2] + (start_y(k) - fy0(1)) / h1 * (v1[3] - v1[2]);
    v[3] = v1[2] + (start_y(k) - fy0(1) + (fy1(k) - fy0(k)) * f) / h1 * (v1[3] - v1[2]);
    GSWN(k, fx0(k), fx1(k), fy0(k), fy1(k));
    GSVP(k, v[0], v[1], v[2], v[3]);
    RAHMEN(k);
  }
  RAHMEN(aktuell >= 1 && aktuell <= 9 ? aktuell : 1);
}

int PLANLES(std::string_view file, std::string_view name) {
  kdb::plan_name_setzen(name);
  auto fehler = [](std::int64_t nr, std::string_view text) {
    meldung(nr, text);
    kdb::plan_name_setzen("");
    return 1;
  };
  // What the file holds of the plan, read whole before or after a save of
  // another program, and said once it is read. The first read that failed
  // (1 the header, 2 the elements or points, 3 the rest), and a dataset
  // refused for its type or columns, named as the damage it is.
  Verzeichnisbefund befund;
  int fehlt = 0;
  std::string schaden;
  const auto lesen = [&] {
    PLFELDINIT();
    befund = plan_verzeichnis_pruefen(file, name);
    fehlt = LPLAN(file, name) != 0                            ? 1
            : LELEM(file, name) != 0 || LPKTE(file, name) != 0 ? 2
            : LVAR(file, name) != 0 || LES_TEXT(file, name) != 0 || LES_FOLIEN(file, name) != 0 ||
                    LES_MATTEN(file, name) != 0
                ? 3
                : 0;
    schaden = fehlt != 0 ? kdb::datensatz_schaden(file, name) : std::string();
  };
  if (ungestoert_lesen(file, lesen) != 0) {
    kdb::plan_name_setzen("");
    return 1;
  }
  auto lesefehler = [&](std::int64_t nr, std::string_view text) {
    if (schaden.empty()) return fehler(nr, text);
    meldung_text(kbase::L1("Plan beschädigt: ") + schaden);
    kdb::plan_name_setzen("");
    return 1;
  };
  plan_verzeichnis_melden(befund);
  if (fehlt == 1) return lesefehler(1169, "Plan existiert nicht");
  if (fehlt == 2) return lesefehler(1170, "Programmkapazität zu klein für diesen Plan");
  {
    const auto& a = PLAN_ZEITSTEMPEL.aenderung;
    char d[12], t[12];
    DATE_TO_TEXT(a[0], a[1], a[2], d);
    TIME_TO_TEXT(a[3], a[4], a[5], t);
    char ver[32];
    std::snprintf(ver, sizeof ver, "%.2f", static_cast<double>(PLANKOPF.datenversion) / 100.0);
    info(text_nr(1167, "Letzte Änderung am") + " " + std::string(kbase::trim_right(std::string_view(d, 12))) +
         " " + std::string(kbase::trim_right(std::string_view(t, 12))) + "," + text_nr(1168, "  Version") + " " +
         ver + "," + text_nr(3627, "  Elemente") + " " + std::to_string(E_FELD.anzahl) + "," +
         text_nr(3628, "  Punkte") + " " + std::to_string(P_FELD.anzahl));
  }
  const std::int64_t abstand = PLANKOPF.datenversion - kdb::kProgrammVersion;
  if (abstand > kVersionsAbstand) return fehler(3620, "Version zu alt für diese Daten !");
  if (abstand > 0) meldung(1166, "Neue Daten mit alter Version lesen kann Fehler verursachen !");
  if (fehlt == 3) return lesefehler(1170, "Programmkapazität zu klein für diesen Plan");
  PLAN_ALTDATEN_ANPASSEN();
  // Drawing drops the rows whose structure is broken: they are reported
  // first, and the plan is not saved over the stored one without asking.
  plan_pruefen();
  if (eingabe.read_globalfedata) eingabe.read_globalfedata();
  PLFENSTER();
  PLMITTE_INILOC();
  if (AELEM(0) != 0) return fehler(1171, "Fehler beim Ausgeben");
  const auto& p = PLAN_MASSSTAEBE;
  if (p.raster_an > 0.1) GKRAST(0, p.raster_x, p.raster_y, p.raster_dx, p.raster_dy);
  // The selected points keep their markers after the plan is drawn.
  if (kgks::PLAN.selpktaus) kgks::PLAN.selpktaus();
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  return 0;
}
