#include "fe/modell/start.h"

#include <filesystem>
#include <new>
#include <utility>
#include <vector>
#include <system_error>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "design/betonwerte.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/balken.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lasten.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/voreinstellungen.h"
#include "plans/altdaten.h"
#include "plans/check.h"
#include "plans/folien.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"
#include "platform/dienste.h"

namespace kfe {
AuswertungsHaken AUSWERTUNG;
}  // namespace kfe

namespace {

using I8 = std::int64_t;
constexpr I8 kErgebnisFolie = 2001;

void fehlerbox(const std::string& t) { W_FEHLER_BOX(t.data(), static_cast<int>(t.size())); }

void read_globalfedata() { READ_GLOBALFEDATA(); }

}  // namespace

int PE_INIT() {
  kfe::fe_globals_startwerte(3);
  // The solver's tape file in the user's FE folder, where the solver looks
  // after its own folder: 20000000 words, work files in the user's temp.
  const std::string ordner = kfe::fe_benutzerordner();
  if (ordner.empty()) return 0;  // no user folder: the solver finds its tape elsewhere
  if (kbase::path_exists(ordner + "sulmtap.def")) return 0;
  std::error_code f;
  std::filesystem::create_directories(kbase::native_path(ordner, kbase::PathUse::write), f);
  return SULMTAP_SCHREIBEN(ordner + "sulmtap.def", 20000000, kfe::temp_standardordner()) == 0 ? 0 : 1;
}

void PB_INIT() {
  auto& g = FE_GLOBALS;
  g.balken_bw = 0.30;
  g.balken_b1 = g.balken_b2 = 0.50;
  g.balken_h0 = 0.40;
  g.balken_h1 = g.balken_h2 = 0.20;
  g.balken_wichte = 25.0;
  g.balken_d1 = g.balken_d2 = 0.05;
  g.balken_beton = FE_MODELL.FE_NORM == 1 ? 2 : 4;
  g.balken_stahl = 1;
  g.balken_ueberzug = 0.0;
  double ecm = 0.0;
  STB_GET_ECM(FE_MODELL.FE_NORM, -g.balken_beton, ecm);
  g.balken_emodul = ecm * 1000.0;
  STB_CALC_GMOD(g.balken_emodul, 0.2, g.balken_gmodul);
  g.balken_darstellung = 1;
  g.zf_balken = 1.0;
  FEB_VORGABEN_SETZEN();
}

void PP_INIT() {
  FE_GLOBALS.zf_lasten = 1.0;
  FE_GLOBALS.FE_LASTSCHRAFFUR = 0;
}

namespace kfe {

std::string fe_basisname() {
  std::string b(kbase::trim_right(PROJEKTPFADE.projektdatei));
  const std::string_view ext = kplan::kExtProjekt;
  if (b.size() >= ext.size() && b.compare(b.size() - ext.size(), ext.size(), ext) == 0)
    b.resize(b.size() - ext.size());
  std::string plan(kbase::trim_right(kdb::plan_name()));
  for (char& c : plan)
    if (c == '/' || c == '\\') c = '_';
  return b + "%" + plan;
}

}  // namespace kfe

int READ_GLOBALFEDATA() {
  const int einheit = static_cast<int>(FE_GLOBALS.leseeinheit);
  if (kbase::unit_connected(einheit)) kbase::unit_close(einheit);
  const std::string basis = kfe::fe_basisname();
  const auto datei = [&basis](std::string_view endung) {
    char name[1024];
    TEXTUM(basis, name, sizeof name, endung, 1024);
    return std::string(kbase::trim_right(std::string_view(name, sizeof name)));
  };
  const auto da = [](const std::string& name) {
    std::error_code f;
    return !name.empty() && std::filesystem::is_regular_file(kbase::native_path(name), f);
  };
  const std::string slm = datei("slm");
  if (!da(slm)) return 0;
  // An input without the solver's model beside it was never calculated (a
  // calculation refused or failed after it was written, the earlier
  // results deleted): nothing to open, and no failure.
  if (!da(datei("sul"))) {
    OUT24I(0, kbase::L1("Der Plan ist noch nicht berechnet (keine Ergebnisse zu ") + slm + ")");
    return 0;
  }
  if (!kfe::AUSWERTUNG.ausw_oeffnen) {
    // No evaluation in this build: the same words as the calculation.
    fehlerbox(kbase::L1("Es trat ein Fehler beim Einlesen von AusWERT auf."));
    return 1;
  }
  if (kfe::AUSWERTUNG.ausw_oeffnen(basis) == 0) return 0;
  // The input is named: the file that is there, whose deletion ends the
  // attempt at every reading of the plan (the base name is no file).
  fehlerbox(kbase::L1("Fehler beim Einlesen der Datei ") + slm + "\n" + kbase::L1("Löschen Sie die Datei"));
  return 1;
}

void UPDATEFEKLEINERV12() {
  bool lasten = false;
  for (I8 r = 1; r <= E_FELD.anzahl && !lasten; ++r) lasten = E_FELD.typ(r) == 330;
  const I8 n = lasten ? FE_MAX_LASTFALL() : 0;
  if (n < 1) return;
  std::vector<I8> kategorie, leit;
  try {
    // Load case 1 permanent, the others "A:Wohn/Aufenthaltsraum" leading
    // together in combination 1.
    kategorie.assign(std::size_t(n), 2);
    leit.assign(std::size_t(n), 1);
  } catch (const std::bad_alloc&) {
    fehlerbox("Fehler in updateFEkleinerV12, allocate");
    return;
  }
  kategorie[0] = 1;
  leit[0] = 0;
  if (kfe::lastfall_daten_speichern(n, kategorie.data(), leit.data()) != 0) {
    fehlerbox("Fehler in updateFEkleinerV12, idatein");
    return;
  }
  FE_MODELL.FE_NORM = 3;
}

int FE_FOLIEN_VERSTECKEN() {
  if (CHECK(1) != 0) return 1;
  QV_FOLIE(FE_GLOBALS.FE_GEMERKTE_FOLIE);
  FOLIEN_TEMP_AN();
  FOLIEVOR(1, kErgebnisFolie);
  return 0;
}

int FE_FOLIEN_ZEIGEN() {
  if (CHECK(1) != 0) return 1;
  if (FE_GLOBALS.FE_GEMERKTE_FOLIE >= 0) FOLIEVOR(1, FE_GLOBALS.FE_GEMERKTE_FOLIE);
  FOLIEN_TEMP_AUS();
  return 0;
}

namespace kfe {

void start_anmelden() {
  kplan::eingabe.read_globalfedata = &read_globalfedata;
  kplan::ALTDATEN.updatefekleinerv12 = &UPDATEFEKLEINERV12;
}

}  // namespace kfe
