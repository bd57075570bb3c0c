#include "shell/befehlssystem.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/attrcmds.h"
#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "graphics/bildaufbau.h"
#include "graphics/zoom.h"
#include "platform/menue.h"
#include "shell/bildschirmmenue.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "shell/menueleiste.h"
#include "shell/sprachgrammatik.h"
#include "shell/texte.h"
#include "shell/zeichensatz.h"

namespace kshell {

void befehlssystem_dateien_lesen(int& status) {
  struct Schritt {
    int (*lesen)();
    const char* meldung;
    int status;
  };
  const Schritt schritte[] = {
      {&KOMMANDO_LES, "Datei KOMMANDO.CAD fehlt", kStatusKommando},
      {&MAKRO_LES, "Datei MAKRO.CAD fehlt", kStatusMakro},
      {&MENUE_LES, "Datei MENUE.CAD fehlt", kStatusMenue},
      {&MENUESYS_LES, "Datei MENUE-SYS.CAD fehlt", kStatusMenueleiste},
      {&TOOLBARH_LES, "Datei toolbar-hor.cad fehlt", kStatusMenueleiste},
      {&TOOLBARV_LES, "Datei toolbar-ver.cad fehlt", kStatusMenueleiste},
  };
  for (const Schritt& s : schritte) {
    if (s.lesen() == 0) continue;
    if (kdialog::HAKEN.out24i) kdialog::HAKEN.out24i(0, s.meldung);
    GKSERR(s.meldung);
    status = s.status;
    return;
  }
  SPRACHGRAMMATIK_SCHREIBEN();
  menue_zugang_anschliessen();
  sprachliste_anschliessen();
}

namespace {

int wahl(std::string_view titel, const std::vector<std::string>& zeilen, std::int64_t& w) {
  std::vector<char> feld(std::max<std::size_t>(zeilen.size(), 1) * kCstringEintrag, ' ');
  for (std::size_t k = 0; k < zeilen.size(); ++k)
    std::memcpy(&feld[k * kCstringEintrag], zeilen[k].data(), std::min(zeilen[k].size(), kCstringEintrag));
  return BSWAHLD(titel, feld.data(), std::int64_t(kCstringEintrag), std::int64_t(zeilen.size()), w);
}

}  // namespace

void befehlssystem_anschliessen() {
  DIALOG.bstext = [](std::string_view p, std::string& t, std::int64_t m) { return kdialog::bstext(p, t, m); };
  DIALOG.bsname = [](std::string_view p, std::string& t, std::int64_t m) { return kdialog::bsname(p, t, m); };
  DIALOG.bsintd = [](std::string_view p, std::int64_t& v, std::int64_t u, std::int64_t o) {
    return BSINTD(p, v, u, o);
  };
  DIALOG.bsreald = [](std::string_view p, double& v, double u, double o, std::int64_t d) {
    return BSREALD(p, v, u, o, d);
  };
  DIALOG.bswahld = &wahl;
  DIALOG.q_jn = [](std::string_view f, std::int64_t& a) { return Q_JN(f, a); };
  DIALOG.bsattwahl = [](std::string_view p, std::int64_t art, std::int64_t& w) { return BSATTWAHL(p, art, w); };
  DIALOG.liste_wahl = [](std::string_view p, std::int64_t& f) { return LISTE_WAHL(p, f); };
  // Changed presets (colours, line-width simulation, mesh units) show at once.
  DIALOG.bildinit = [](std::int64_t modus) {
    std::int32_t m = std::int32_t(modus);
    BILDINIT(m);
  };
  DIALOG.redraw = [] { REDRAW(); };
  DIALOG.planaus = &PLANAUS;
  ZEICHENSATZ.bswahld = &wahl;
  // The point prompt starts from the current start point of point input.
  ZEICHENSATZ.bspkt = [](std::string_view p, double& x, double& y) {
    double x0 = 0, y0 = 0;
    INILOC(x0, y0);
    std::int64_t zeile = 0;
    return BSPKT(p, x, y, zeile, x0, y0, 0);
  };
  TEXTDATEIEN.leeren = [] { kdialog::texte_leeren(); };
  TEXTDATEIEN.datei_lesen = [](const std::string& p) { return kdialog::texte_datei_lesen(p); };
  etxt_haken = [](int nr, std::string& t) {
    std::string f(kTextLaenge, ' ');
    kdialog::etxt(nr, f);
    if (kbase::used_length(f) == 0) return false;
    t = f;
    return true;
  };
}

}  // namespace kshell
