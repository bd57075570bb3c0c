#include "plans/plandienste.h"

#include <algorithm>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/journal.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "graphics/bild_haken.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "graphics/zoom.h"
#include "plans/check.h"
#include "plans/massstab.h"
#include "plans/planneu.h"
#include "plans/projekt.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "plans/planwahl.h"
#include "plans/sicherung.h"
#include "plans/statusanzeige.h"

namespace kplan {

eingabe_t eingabe;

int wahl(std::string_view title, const std::vector<std::string>& choices, std::int64_t& index) {
  if (eingabe.bswahld) return eingabe.bswahld(title, choices, index);
  // The dialogue's choice takes the alternatives one after another with a
  // common length.
  std::size_t len = 1;
  for (const auto& c : choices) len = std::max(len, c.size());
  std::string alle;
  for (const auto& c : choices) alle += kbase::pad(c, len);
  const std::int64_t n = static_cast<std::int64_t>(choices.size());
  if (n == 0) return 1;
  return BSWAHLD(title, alle.data(), static_cast<std::int64_t>(len), n, index);
}

int text(std::string_view prompt, std::string& t, std::int64_t maxlen) {
  int r = 1;
  if (eingabe.bstext) {
    r = eingabe.bstext(prompt, t, maxlen);
  } else {
    // One place more than the maximum: a longer typed token then reaches
    // the length check and is refused, instead of being cut silently at
    // the end of the buffer.
    t.resize(static_cast<std::size_t>(std::max<std::int64_t>(maxlen + 1, static_cast<std::int64_t>(t.size()))), ' ');
    r = kdialog::bstext(prompt, t, maxlen);
    t = std::string(kbase::trim_right(t));
  }
  if (r == 0 && static_cast<std::int64_t>(t.size()) > maxlen) t.resize(static_cast<std::size_t>(maxlen));
  return r;
}

int name_frage(std::string_view prompt, std::string& t, std::int64_t maxlen) {
  if (eingabe.bstext) return text(prompt, t, maxlen);
  return kdialog::bsname(prompt, t, maxlen);
}

int reald(std::string_view prompt, double& v, double lo, double hi, std::int64_t dec) {
  if (eingabe.bsreald) return eingabe.bsreald(prompt, v, lo, hi, dec);
  return BSREALD(prompt, v, lo, hi, dec);
}

int loc(std::string_view prompt, double& x, double& y) {
  if (eingabe.bsloc) return eingabe.bsloc(prompt, x, y);
  const double x0 = x, y0 = y;
  return BSLOC(prompt, x, y, x0, y0, 0);
}

int ja_nein(std::string_view prompt, std::int64_t& answer) {
  if (eingabe.q_jn) return eingabe.q_jn(prompt, answer);
  return Q_JN(prompt, answer);
}

std::string text_nr(std::int64_t nr, std::string_view builtin_utf8) {
  return kdb::text_nr(nr, kbase::L1(builtin_utf8));
}

void meldung(std::int64_t nr, std::string_view builtin_utf8) {
  kdb::out24(text_nr(nr, builtin_utf8));
}

void meldung_text(std::string_view t) { kdb::out24(t); }

void info(std::string_view t) {
  if (eingabe.info) {
    eingabe.info(t);
    return;
  }
  OUT24I(0, t);
}

void meldezeile_leeren() {
  if (eingabe.info) {
    eingabe.info("");
    return;
  }
  COUT24();
}

void prompt_zeile(std::string_view t) {
  if (eingabe.prompt) {
    eingabe.prompt(t);
    return;
  }
  OUT22(0, t);
}

void bildschirm_leeren(bool fenster_zuruecksetzen) {
  GCLRWK(kgks::KONFIG[1].wkid, 1);
  if (kgks::KONFIG[2].typ > 0) GCLRWK(kgks::KONFIG[2].wkid, 1);
  // The segment store too: the elements are drawn again afterwards and
  // create their segments anew ("sg already exists" otherwise).
  if (kgks::KONFIG[3].typ > 0) GCLRWK(kgks::KONFIG[3].wkid, 1);
  if (fenster_zuruecksetzen) {
    // No plan is left to zoom into: the next one starts unzoomed.
    ZOOMSTUFEN.stufe = 1;
    kgks::stufenfenster_setzen(1);
  }
  SEGINIT();
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
}

void dienste_anmelden() {
  // The creators' plan routines (PLANNEU) find the plans in the open project.
  kdb::projektdatei_ort = &PROJEKTPFADE.projektdatei;
  kdb::svc.check = [](std::int64_t mode) { return CHECK(mode); };
  kdb::svc.massstab_nenner = [](std::int64_t k) {
    return (k >= 0 && k <= kdb::kTransformationen) ? PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(k)] : 0.0;
  };
  kdb::svc.fenster_unten_links = [](std::int64_t k, double& x, double& y) {
    x = y = 0.0;
    if (k < 1 || k > kdb::kScales) return;
    x = PLAN_MASSSTAEBE.fenster[static_cast<std::size_t>(k)][0];
    y = PLAN_MASSSTAEBE.fenster[static_cast<std::size_t>(k)][2];
  };
  kdb::svc.plan_offen = [] { return !kbase::trim_right(kdb::plan_name()).empty(); };
  // The project file the element creators' new plan is made in.
  kdb::projektdatei_ort = &PROJEKTPFADE.projektdatei;
  kdb::psvc.plfeldinit = [] { PLFELDINIT(); };
  kdb::psvc.plmitte_iniloc = [] { PLMITTE_INILOC(); };
  kdb::psvc.rahmen = [](std::int64_t k) { RAHMEN(k); };
  kdb::psvc.plspei = [] { return PLSPEI(); };
  kdb::psvc.plweg = [](std::int64_t mode) { return PLWEG(mode); };
  vor_dem_speichern = &nur_gesichertes_fragen;
  nach_dem_speichern = &sicherung_verwerfen;
  // The screen build's plan services: the panel values, the scales' windows,
  // the sheet frame and the precondition check of the zoom commands.
  kgks::PLAN.check = [](kgks::gint mode) { return CHECK(mode); };
  kgks::PLAN.neuer_plan = [] { return neuer_plan(); };
  kgks::PLAN.plfenster = [] { PLFENSTER(); };
  kgks::PLAN.rahmen = [](kgks::gint k) { RAHMEN(k); };
  kgks::PLAN.statuswerte = &statuswerte;
  kdb::psvc.blattformat = [](std::int64_t index, double& breite, double& hoehe) {
    if (index < 0 || index > BLATTFORMATE.anzahl) return false;
    const auto i = static_cast<std::size_t>(index);
    if (!(BLATTFORMATE.lang[i] > 0.0) || !(BLATTFORMATE.kurz[i] > 0.0)) return false;
    breite = BLATTFORMATE.lang[i];
    hoehe = BLATTFORMATE.kurz[i];
    return true;
  };
  // Notes of the plan datasets and the save (a project file put back after
  // an interrupted save, a file left unchanged by a failed one) go to the
  // error file.
  if (!kdb::psvc.gksinfo) kdb::psvc.gksinfo = [](std::string_view t) { GKSINFO(t); };
  kbase::journal_report = [](std::string_view t) { kdb::gksinfo(t); };
  // What the program makes beside the open project file (the FE files,
  // protocols, lists) takes the project file's rights.
  kbase::set_rights_model([] {
    const std::string_view datei = kbase::trim_right(PROJEKTPFADE.projektdatei);
    return datei.empty() ? std::string() : kbase::native_path(datei, kbase::PathUse::look);
  });
  // Plan dates come from the program's clock (injected in tests and
  // headless runs).
  if (!kdb::psvc.jetzt) kdb::psvc.jetzt = [](std::int64_t (&t)[7]) {
    const kbase::ClockValue c = kbase::clock_now();
    const std::int64_t v[7] = {c.day, c.month, c.year, c.hour, c.minute, c.second, c.hundredths};
    for (int i = 0; i < 7; ++i) t[i] = v[i];
  };
}

}  // namespace kplan
