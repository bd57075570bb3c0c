#include "design/anmelden.h"

#include <algorithm>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "design/din1045.h"
#include "design/hilfsprogramme.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "graphics/bild_haken.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/stahlkatalog.h"

namespace kstb {

namespace {

// The plans' part of the status panel (files, layer, sheet format).
void (*plan_statuswerte)(kgks::Statuswerte&) = nullptr;

std::string ohne_blanks(const std::string& t) { return std::string(kbase::trim_right(t)); }

}  // namespace

// The status panel's design code, and with a plan open its bar presets
// (header words 138 to 143, 196 to 199) as this subsystem writes them and
// the mesh presets.
void statuswerte(kgks::Statuswerte& w) {
  if (plan_statuswerte) plan_statuswerte(w);
  std::string t(24, ' ');
  STB_GET_NORM_TEXT(STB_ZUSTAND.norm, t);
  w.norm = ohne_blanks(t);
  if (kbase::trim_right(kdb::plan_name()).empty()) return;
  t.assign(24, ' ');
  STBQ_TX_BETON(kdb::kopf_wert_i8(140), t);
  w.beton_stab = ohne_blanks(t);
  t.assign(24, ' ');
  STBQ_TX_BETONSTAHL(kdb::kopf_wert_i8(139), t);
  w.stahl_stab = ohne_blanks(t);
  w.durchmesser = kdb::kopf_wert_r8(138);
  w.verbund_stab = kdb::kopf_wert_i8(142) == 2 ? 2 : 1;
  w.verhaeltnis_stab = kdb::kopf_wert_r8(143);
  w.buendel = std::max<std::int64_t>(kdb::kopf_wert_i8(196), 1);
  w.zugdruck = kdb::kopf_wert_i8(197) == 2 ? 2 : 1;
  w.alfa1 = kdb::kopf_wert_r8(198);
  w.alfa6 = kdb::kopf_wert_r8(199);
  // The mesh presets: materials and the current type with its size and the
  // computed laps.
  const auto& m = ML_VORBELEGUNG;
  t.assign(24, ' ');
  STBQ_TX_BETON(m.ML_BETON, t);
  w.beton_matte = ohne_blanks(t);
  t.assign(24, ' ');
  STBQ_TX_BETONSTAHL(m.ML_STAHL, t);
  w.stahl_matte = ohne_blanks(t);
  std::string name(25, ' ');
  MATTE_NAME(m.ML_MATTENART, name);
  w.matte = ohne_blanks(name);
  w.verbund_matte = m.ML_VERBUND == 1 ? 1 : 2;
  w.matte_breite = m.ML_MATTENWERTE[0];
  w.matte_hoehe = m.ML_MATTENWERTE[1];
  w.verhaeltnis_matte = m.ML_AS_VERHAELTNIS;
  w.stoss_quer = m.ML_STOSS_QUER;
  w.stoss_laengs = m.ML_STOSS_LAENGS;
}

void anmelden() {
  // Wraps the plans' entry: the wiring registers the plans first.
  if (kgks::PLAN.statuswerte != &statuswerte) {
    plan_statuswerte = kgks::PLAN.statuswerte;
    kgks::PLAN.statuswerte = &statuswerte;
  }
  kdb::psvc.stb_set_norm = [](std::int64_t& code) { STB_SET_NORM(code); };
  kbew::katalog_anmelden();
  kshell::befehl_eintragen(20, 6, &STB_HILFSPROGRAMME);
  kshell::befehl_eintragen(25, 17, [] { return DIN_HILFSPROGRAMME(0); });
}

}  // namespace kstb
