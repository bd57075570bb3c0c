#include "shell/programminit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/winpath.h"
#include "dialogue/errorfile.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "core/drawdb/attrword.h"
#include "graphics/farben.h"
#include "graphics/linientypen.h"
#include "graphics/schraffur.h"
#include "graphics/zoom.h"
#include "plans/planneu.h"
#include "shell/befehlsgruppen.h"
#include "shell/befehlssystem.h"
#include "shell/kommandoschleife.h"
#include "shell/letzte_dateien.h"
#include "shell/platform/fensterprozedur.h"
#include "shell/platform/dienste.h"
#include "shell/sysdatei.h"
#include "shell/system_blocks.h"
#include "shell/tablett.h"
#include "shell/texte.h"
#include "shell/voreinstellungen.h"

namespace kshell {
bool start_fehlgeschlagen = false;
}

namespace {

bool fehler(std::int32_t& status, std::int32_t nr, const std::string& meldung) {
  OUT24I(0, meldung);
  GKSERR(meldung);
  status = nr;
  return false;
}

bool finden(const std::string& name, std::string& pfad) {
  return SYSDATEI_SUCHEN(name, kshell::installordner(), pfad) == 0;
}

// The records of a text file (a trailing CR removed).
bool zeilen_lesen(const std::string& pfad, std::vector<std::string>& z) {
  std::ifstream f(kbase::native_path(pfad), std::ios::binary);
  if (!f) return false;
  for (std::string s; std::getline(f, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    z.push_back(s);
  }
  return true;
}

bool ganzzahl(const std::string& s, std::int64_t& v) {
  std::istringstream in(s);
  return bool(in >> v);
}

// CONFIG.CAD ("wconfig.cad"): eight workstation definitions of four records;
// the switches and ports that follow keep their defaults here.
bool konfig_lesen(std::int32_t& status) {
  std::string pfad;
  std::vector<std::string> z;
  if (!finden("wconfig.cad", pfad) || !zeilen_lesen(pfad, z)) return fehler(status, 12, "Datei CONFIG.CAD fehlt");
  for (int k = 1; k <= 3; ++k) kgks::KONFIG[k] = {};
  std::size_t r = 0;
  for (int ws = 1; ws <= 8 && r < z.size(); ++ws) {
    ++r;  // label
    std::int64_t w[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      if (r >= z.size()) break;
      if (!ganzzahl(z[r++], w[i])) return fehler(status, 11, "Fehler in Datei CONFIG.CAD");
    }
    if (ws <= 3) kgks::KONFIG[ws] = {gint(w[0]), gint(w[1]), gint(w[2])};
  }
  return true;
}

// ATTRIBUT.CAD: six tables of ten values, a count n and n values; the file
// is too short when it ends before these item lists.
bool attribute_lesen(std::int32_t& status) {
  std::string pfad;
  std::vector<std::string> z;
  if (!finden("ATTRIBUT.CAD", pfad) || !zeilen_lesen(pfad, z) || z.size() < 8)
    return fehler(status, 15, "Datei ATTRIBUT.CAD fehlt");
  std::int64_t n = 0;
  if (!ganzzahl(z[6], n)) return fehler(status, 15, "Datei ATTRIBUT.CAD fehlt");
  return true;
}

// The line types, hatch patterns, screen colours and pens of the graphics
// kernel. The counts of line types and hatches go to the attribute presets,
// which check line-type and pattern numbers against them.
bool tabellen_lesen(std::int32_t& status) {
  constexpr gint kEinheit = 17;
  std::string pfad;
  if (!finden("LINETYPE.CAD", pfad)) return fehler(status, 2, "Datei LINETYPE.CAD fehlt");
  gint anzahl = 0;
  GKLTLS(pfad, kEinheit, anzahl);
  PLANVOREINSTELLUNG.nlt = anzahl + 1;
  if (!finden("HATCHES.CAD", pfad)) return fehler(status, 1, "Datei HATCHES.CAD fehlt");
  anzahl = 0;
  GKHALS(pfad, kEinheit, anzahl);
  PLANVOREINSTELLUNG.nhp = anzahl;
  if (!finden("BFARBEN.CAD", pfad) || FARBTABELLE_LESEN(pfad, kEinheit) != 0)
    return fehler(status, 5, "Datei BFARBEN.CAD fehlt");
  if (!finden("PFARBEN.CAD", pfad) || GKPFLS(1, pfad, kEinheit) != 0)
    return fehler(status, 4, "Datei PFARBEN.CAD fehlt");
  return true;
}

// The temp folder (error log, scratch files) lies in the user's data folder:
// the installation may be read-only.
void temp_ordner() {
  const std::string temp = kbase::windows_path(kbase::user_data_dir()) ;
  std::string t = temp;
  if (!t.empty() && t.back() != '\\' && t.back() != '/') t += '/';
  t += "temp/";
  std::error_code ec;
  std::filesystem::create_directories(kbase::native_path(t), ec);
  kbase::put_fixed(CSYSCH.tempordner, kCsyschPfad, t);
  CSYSCH.tempordner_laenge = std::int64_t(std::min(t.size(), kCsyschPfad));
}

}  // namespace

void PROG_INIT(std::int32_t& status) {
  kshell::start_fehlgeschlagen = true;
  KOMMANDOZEILE.setzen("MENU");
  TABLETT_MODUS = 0;
  kshell::ordner_setzen(kshell::P.install);
  kshell::sprache_setzen(1);
  temp_ordner();
  kshell::befehlssystem_anschliessen();
  FEHLERDATEI_START();
  GKSTINFO("Install-directory", kshell::installordner());
  LETZTE_DATEIEN_LESEN();
  TABLETT_INIT();
  if (!konfig_lesen(status)) return;
  VOREIN_A_LESEN();
  if (!attribute_lesen(status)) return;
  if (!tabellen_lesen(status)) return;
  if (TEXTE_LES() != 0) {
    fehler(status, 14, "Datei TEXTE.CAD fehlt");
    return;
  }
  {
    // The sheet formats, with the further formats of the user folder.
    std::string dinfmt;
    SYSDATEI_SUCHEN("DINFMT.CAD", kshell::installordner() + "user\\", dinfmt);
    kplan::blattformate_lesen(dinfmt);
  }
  int s = 0;
  kshell::befehlssystem_dateien_lesen(s);
  if (s != 0) {
    status = s;
    return;
  }
  kshell::befehlsgruppen_eintragen();
  kshell::start_fehlgeschlagen = false;
}

namespace kshell {

int programm_init() {
  std::int32_t s = 0;
  PROG_INIT(s);
  if (s > 0) GKSERR("Fehlernummer: " + std::to_string(s));
  return s;
}

void programm_anmelden() {
  kommando_schleife_haken = [](int modus) {
    if (start_fehlgeschlagen) return 0;
    return kommando_schleife_starten(modus);
  };
}

}  // namespace kshell
