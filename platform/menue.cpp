#include "platform/menue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "platform/dienste.h"
#include "platform/einstellungswerte.h"

namespace kshell {

MenueTabellen M;
KernMenue KERN_MENUE;
bool (*etxt_haken)(int, std::string&) = nullptr;

std::string etxt(int nummer, const std::string& standard) {
  std::string t;
  if (etxt_haken && etxt_haken(nummer, t)) return std::string(kbase::trim_right(t));
  return std::string(kbase::trim_right(standard));
}

namespace {

std::string benutzerordner() { return kbase::user_config_dir(); }

bool existiert(const std::string& p) {
  struct stat s {};
  return stat(p.c_str(), &s) == 0;
}

std::string cut(std::string s, std::size_t n) {
  s = std::string(kbase::trim_right(s));
  if (s.size() > n) s.resize(n);
  return s;
}

// The numbers of horizontal and vertical toolbars in the core's tables:
// the Toolbars menu lists them all from the start, the shown ones and the
// hidden ones.
void toolbars_zaehlen() {
  if (KERN_MENUE.toolbar_anzahl && KERN_MENUE.toolbar && KERN_MENUE.knopf) {
    M.n_horizontal = std::clamp(KERN_MENUE.toolbar_anzahl(false), 0, kToolbarsHorizontal);
    M.n_vertikal = std::clamp(KERN_MENUE.toolbar_anzahl(true), 0, kToolbarsVertikal);
  } else {
    M.n_horizontal = M.n_vertikal = 0;
  }
}

}  // namespace

std::string einstellungsdatei_lesen(const std::string& name) {
  const std::string benutzer = kbase::user_config_path(name);
  if (!benutzer.empty() && existiert(benutzer)) return benutzer;
  return nativ(P.install + name);
}

std::string einstellungsdatei_schreiben(const std::string& name) {
  const std::string ordner = benutzerordner();
  if (ordner.empty()) return {};  // no user folder: the settings are not kept
  // Create the folder and its parent when missing.
  std::string teil;
  for (std::size_t i = 1; i <= ordner.size(); ++i) {
    if (i == ordner.size() || ordner[i] == '/') {
      teil = ordner.substr(0, i);
      mkdir(teil.c_str(), 0755);
    }
  }
  return ordner + name;
}

void toolbars_ini_lesen() {
  M.knopfgroesse = 16;
  for (int& s : M.sichtbar) s = 1;
  const std::string pfad = einstellungsdatei_lesen(TOOLBARS_INI);
  kbase::Textleser f(pfad, 64);
  // The button size in pixels, then each toolbar shown (1) or not (0); a
  // line that holds no such number keeps its start value and is said.
  std::vector<std::string> was;
  std::string z;
  for (int i = 0; i <= kToolbarsMax && f.next(z); ++i) {
    std::int64_t v = 0;
    const std::string warum = ganzzahl_lesen(z, 0, i == 0 ? 1000 : 1, v);
    if (!warum.empty())
      was.push_back(zeile_warum(i + 1, warum));
    else if (i == 0)
      M.knopfgroesse = int(v);
    else
      M.sichtbar[i] = int(v);
  }
  if (M.knopfgroesse < 16) M.knopfgroesse = 16;
  if (f.offen()) einstellungen_beschaedigt("Symbolleisten", einstellungsdatei_schreiben(TOOLBARS_INI), pfad, was);
  if (fehlerdatei_haken)
    for (const std::string& t : kbase::lesehinweise(f, kbase::windows_path(pfad))) fehlerdatei_haken(t);
}

void einstellung_nicht_geschrieben(const std::string& pfad, int grund) {
  const std::string t =
      kbase::failure_text(kbase::L1("Fehler beim Schreiben der Datei"), grund, kbase::windows_path(pfad));
  (void)nebenbei_fehler(pfad, t);
}

void einstellung_geschrieben(const std::string& pfad) {
  (void)nebenbei_behoben(pfad, kbase::L1("Datei wieder geschrieben: ") + kbase::windows_path(pfad));
}

bool einstellung_schreiben(const std::string& pfad, std::string_view inhalt, bool ordner) {
  if (kbase::replace_file(pfad, inhalt, ordner) == 0) {
    einstellung_geschrieben(pfad);
    return true;
  }
  einstellung_nicht_geschrieben(pfad, errno);
  return false;
}

bool toolbars_ini_schreiben() {
  const std::string pfad = einstellungsdatei_schreiben(TOOLBARS_INI);
  if (pfad.empty()) return false;  // no user folder: the settings are not kept
  std::string inhalt = std::to_string(unsigned(M.knopfgroesse)) + '\n';
  for (int i = 1; i <= kToolbarsMax; ++i) inhalt += std::to_string(unsigned(M.sichtbar[i])) + '\n';
  return einstellung_schreiben(pfad, inhalt);
}

bool letzte_dateien_lesen(std::vector<Menuepunkt>& punkte) {
  // As the user's editor may have written it (the command system's reader
  // of the same file notes what was not read as written).
  kbase::Textleser f(einstellungsdatei_lesen("recent_files.ini"), 256);
  if (!f.offen()) return false;
  punkte.clear();
  // A name that held a control character is no file of the user's: it is
  // left out and said.
  std::vector<std::string> was;
  std::string z;
  for (int i = 0; i < kLetzteDateienMax; ++i) {
    if (!f.next(z)) break;
    if (f.zeile_mit_steuerzeichen()) {
      was.push_back(zeile_warum(f.zeilennummer(), "Steuerzeichen"));
      continue;
    }
    if (z.empty()) continue;
    punkte.push_back({z, kIdLetzteDatei + i, false});
  }
  einstellungen_beschaedigt("Zuletzt geöffnete Dateien", einstellungsdatei_schreiben("recent_files.ini"),
                            einstellungsdatei_lesen("recent_files.ini"), was);
  return true;
}

void menue_tabellen_bauen() {
  M.leiste.clear();
  M.menue_anzahl = 0;
  auto punkt = [](Menue& m, const std::string& text, const std::string& befehl) {
    if (text == "#separator") {
      m.punkte.push_back({"#separator", 0, false});
      return;
    }
    ++M.menue_anzahl;
    if (M.menue_anzahl > kMenuePunkteMax) return;
    M.menue_befehl[M.menue_anzahl] = cut(befehl, kBefehlstextLaenge);
    m.punkte.push_back({text, kIdMenuePunkt + M.menue_anzahl, false});
  };
  if (KERN_MENUE.menue_anzahl && KERN_MENUE.menue && KERN_MENUE.menuepunkt) {
    const int n = KERN_MENUE.menue_anzahl();
    for (int m = 1; m <= n; ++m) {
      Menue menue;
      int punkte = 0;
      KERN_MENUE.menue(m, menue.titel, punkte);
      menue.titel = std::string(kbase::trim_right(menue.titel));
      for (int j = 1; j <= punkte; ++j) {
        std::string text, befehl;
        KERN_MENUE.menuepunkt(m, j, text, befehl);
        punkt(menue, std::string(kbase::trim_right(text)), befehl);
      }
      M.leiste.push_back(std::move(menue));
    }
  } else {
    // Built-in minimum until the command system's menu file is there.
    Menue datei;
    datei.titel = "Datei";
    punkt(datei, "Beenden", etxt(3514, " ende"));
    M.leiste.push_back(std::move(datei));
  }
  Menue hilfe;
  hilfe.titel = etxt(3510, "Hilfe");
  hilfe.punkte = {{etxt(3505, "Handbuch-2D"), 40003, false},
                  {etxt(3506, "Handbuch-Bewehrung"), 40004, false},
                  {etxt(3507, "Handbuch-FEM"), 40005, false},
                  {etxt(3508, "Handbuch-Programmieren"), 40006, false},
                  {etxt(3509, "WinKALMO-Homepage"), 40008, false}};
  M.leiste.push_back(std::move(hilfe));
  toolbars_zaehlen();
  Menue tb;
  tb.titel = "Toolbars";
  tb.punkte.push_back({etxt(3622, kbase::L1("Buttongröße 32x32")), 40009, M.knopfgroesse == 32});
  int i = 0;
  for (int v = 0; v < 2; ++v) {
    const bool vertikal = v == 1;
    const int n = vertikal ? M.n_vertikal : M.n_horizontal;
    for (int t = 1; t <= n; ++t, ++i) {
      std::string titel;
      int k = 0;
      if (KERN_MENUE.toolbar) KERN_MENUE.toolbar(vertikal, t, titel, k);
      tb.punkte.push_back({std::string(kbase::trim_right(titel)), kIdToolbar + i, M.sichtbar[i + 1] == 1});
    }
  }
  M.leiste.push_back(std::move(tb));
  Menue sprache;
  sprache.titel = etxt(3625, "Sprache");
  sprache.punkte = {{etxt(3626, "Sprachausgabe"), 40010, false},
                    {etxt(3677, "Spracheingabe WinKALMO"), 40011, false},
                    {etxt(3678, "Spracheingabe Windows"), 40012, false}};
  M.leiste.push_back(std::move(sprache));
  Menue netz;
  netz.titel = etxt(9999, "Internetprogramme");
  netz.punkte = {{etxt(9999, "Stahlbeton"), 40015, false}, {etxt(9999, "Mauerwerk"), 40016, false}};
  M.leiste.push_back(std::move(netz));
  Menue letzte;
  letzte.titel = etxt(3519, "Letzte_Dateien");
  letzte_dateien_lesen(letzte.punkte);
  M.leiste.push_back(std::move(letzte));
}

void toolbar_tabellen_bauen() {
  M.toolbars.clear();
  M.knopf_anzahl = 0;
  toolbars_zaehlen();
  for (int v = 0; v < 2; ++v) {
    const bool vertikal = v == 1;
    const int n = vertikal ? M.n_vertikal : M.n_horizontal;
    for (int t = 1; t <= n; ++t) {
      const int flag = vertikal ? M.n_horizontal + t - 1 : t - 1;
      if (M.sichtbar[flag + 1] != 1) continue;
      Toolbar tb;
      tb.vertikal = vertikal;
      tb.flag_index = flag;
      int k = 0;
      KERN_MENUE.toolbar(vertikal, t, tb.titel, k);
      tb.titel = std::string(kbase::trim_right(tb.titel));
      for (int b = 1; b <= k; ++b) {
        std::string tip, befehl, icon;
        KERN_MENUE.knopf(vertikal, t, b, tip, befehl, icon);
        tip = std::string(kbase::trim_right(tip));
        if (tip == "#separator") {
          tb.knoepfe.push_back({"#separator", "", 0});
          continue;
        }
        ++M.knopf_anzahl;
        if (M.knopf_anzahl >= 900) continue;
        M.knopf_tooltip[M.knopf_anzahl] = cut(tip, kTooltipLaenge);
        M.knopf_befehl[M.knopf_anzahl] = cut(befehl, kBefehlstextLaenge);
        tb.knoepfe.push_back({M.knopf_tooltip[M.knopf_anzahl],
                              std::string(kbase::trim_right(icon)), kIdKnopf + M.knopf_anzahl});
      }
      M.toolbars.push_back(std::move(tb));
    }
  }
}

}  // namespace kshell
