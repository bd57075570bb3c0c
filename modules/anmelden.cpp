#include "modules/anmelden.h"

#include <string>

#include "core/base/fixtext.h"
#include "core/base/recfile.h"
#include "core/system/befehlstabelle.h"
#include "design/schiefe_biegung.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "design/werkzeuge/querschnittswerte_befehl.h"
#include "dialogue/meldezeile.h"
#include "modules/blattkopf.h"
#include "modules/kellerwand.h"
#include "modules/lasteinzug.h"
#include "modules/mauerwerk100.h"
#include "modules/mauerwerk_t1.h"
#include "modules/mauerwerk_werte.h"
#include "modules/mkappa.h"
#include "modules/modulrahmen.h"
#include "modules/schiefe_biegung_modul.h"
#include "modules/skizze.h"
#include "modules/stb_biegung.h"
#include "modules/stb_kriechen.h"
#include "modules/stb_riss.h"
#include "modules/stb_schub.h"
#include "modules/teilflaeche.h"

void DRUCK_LEER(std::int64_t&) {}

namespace {
int nicht_verfuegbar(std::string_view modul) {
  OUT24(kbase::L1(std::string(modul) + " ist in dieser Version nicht verfügbar"));
  return 1;
}
}  // namespace

int ST_FUNDAMENT() { return nicht_verfuegbar("Einzelfundament"); }
int ST_STUETZE() { return nicht_verfuegbar("Stütze"); }
int ST_DURCHSTANZEN() { return nicht_verfuegbar("Durchstanzen"); }
int ST_STB_WAND() { return nicht_verfuegbar("Stahlbetonwand"); }
int ST_STREIFENFUNDAMENT() { return nicht_verfuegbar("Streifenfundament"); }
int ST_STURZ() { return nicht_verfuegbar("Sturz"); }
int ST_DLT() { return nicht_verfuegbar("Durchlaufträger"); }
void ST_STREIFENFUNDAMENT_VORBELEGEN() {}
void ST_FUNDAMENT_VORBELEGEN() {}
void ST_DURCHSTANZEN_VORBELEGEN() {}
void ST_STUETZE_VORBELEGEN() {}
void ST_STURZ_VORBELEGEN() {}
void ST_DLT_VORBELEGEN() {}

int GB_ZULSIGMA(std::int64_t, std::int64_t, double, double, double, double, double, double& sigma) {
  sigma = 0.0;
  OUT24(kbase::L1("zul. Bodenpressung: Tabelle nicht verfügbar"));
  return 1;
}

namespace kmodul {

Expositionsklassen EXPO;

void expo_lesen() {
  EXPO = {};
  auto fuellen = [](Expositionsklasse* t, int n, std::int64_t code, std::int64_t wahl, std::int64_t beschr) {
    for (int k = 0; k < n; ++k) {
      ETXT(code + k, t[k].code.data(), 5);
      ETXT(wahl + k, t[k].wahl.data(), 80);
      ETXT(beschr + k, t[k].beschreibung.data(), 90);
    }
  };
  fuellen(EXPO.stahl, 11, 3240, 3261, 3282);
  fuellen(EXPO.beton, 10, 3251, 3272, 3293);
}

namespace {

bool expo(std::int64_t art, std::int64_t i, std::string& code, std::string& wahl, std::string& beschreibung) {
  const int n = art == 1 ? 10 : 11;
  if (i < 1 || i > n) return false;
  const Expositionsklasse& e = art == 1 ? EXPO.beton[i - 1] : EXPO.stahl[i - 1];
  if (kbase::trim_right(e.code).empty()) return false;
  code = e.code;
  wahl = e.wahl;
  beschreibung = e.beschreibung;
  return true;
}

}  // namespace

void anmelden() {
  // Reinforced-concrete section modules.
  kshell::befehl_eintragen(20, 1, &ST_SCHUBBEMESSUNG);
  kshell::befehl_eintragen(20, 2, &ST_BIEGEBEMESSUNG);
  kshell::befehl_eintragen(20, 9, &ST_RISSBREITE);
  kshell::befehl_eintragen(20, 21, &ST_KRIECHEN);
  kshell::befehl_eintragen(20, 3, &ST_FUNDAMENT);
  kshell::befehl_eintragen(20, 4, &ST_STUETZE);
  kshell::befehl_eintragen(20, 5, &ST_DURCHSTANZEN);
  kshell::befehl_eintragen(20, 7, &ST_MAUERWERK_DIN1053_T1);
  kshell::befehl_eintragen(20, 8, &ST_HILFSPROG_DIN1053);
  kshell::befehl_eintragen(20, 11, &ST_HILFSPROG_DIN1053_100);
  kshell::befehl_eintragen(20, 12, &ST_STB_WAND);
  kshell::befehl_eintragen(20, 15, &ST_BLATTKOPF);
  kshell::befehl_eintragen(20, 16, &ST_STREIFENFUNDAMENT);
  kshell::befehl_eintragen(20, 18, &ST_STURZ);
  kshell::befehl_eintragen(20, 19, &ST_DLT);
  // Masonry after DIN 1053-100.
  kshell::befehl_eintragen(20, 10, &ST_MAUERWERK_DIN1053_100);
  kshell::befehl_eintragen(20, 20, &ST_TEILFLAECHENPRESSUNG);
  kshell::befehl_eintragen(20, 22, &ST_KELLERWAND);
  kshell::befehl_eintragen(10, 21, &LASTEINZUGSFLAECHEN);
  kshell::befehl_eintragen(28, 25, &LASTEINZUGSFLAECHEN);
  kshell::befehl_eintragen(20, 17, &ST_MKAPPA);
  // Biaxial bending design of a hatched section.
  kshell::befehl_eintragen(20, 23, &SCHIEFE_BIEGUNG);
  kbase::db_print_services.druck_leer = &DRUCK_LEER;
  kstb::MODULE.expo = &expo;
  kstb::MODULE.gb_zulsigma = &GB_ZULSIGMA;
  // The arrows of the section values command.
  kstb::MODULE.pfeil = &STG_PFEIL;
}

}  // namespace kmodul

void ST_VORBELEGEN() {
  kstb::zustand_vorbelegen();
  kmodul::expo_lesen();
  // The modules' defaults in their order.
  ST_MKAPPA_VORBELEGEN();
  ST_BIEGEBEMESSUNG_VORBELEGEN();
  ST_SCHUBBEMESSUNG_VORBELEGEN();
  ST_RISSBREITE_VORBELEGEN();
  ST_STREIFENFUNDAMENT_VORBELEGEN();
  ST_FUNDAMENT_VORBELEGEN();
  ST_DURCHSTANZEN_VORBELEGEN();
  ST_STUETZE_VORBELEGEN();
  ST_STURZ_VORBELEGEN();
  ST_DLT_VORBELEGEN();
  ST_KRIECHEN_VORBELEGEN();
  ST_SCHUBMITTELPUNKT_VORBELEGEN();
  // Masonry after DIN 1053-100.
  ST_MAUERWERK_DIN1053_100_VORBELEGEN();
  ST_TEILFLAECHENPRESSUNG_VORBELEGEN();
  ST_KELLERWAND_VORBELEGEN();
  ST_MAUERWERK_DIN1053_T1_VORBELEGEN();
  ST_QUERSCHNITTSWERTE_VORBELEGEN();
  // The biaxial bending unit last: its material is the one in force at start.
  SB_INIT();
}
