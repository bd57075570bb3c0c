#include "shell/befehlsgruppen.h"

#include <dlfcn.h>

#include <string>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrcmds.h"
#include "core/drawdb/konstvek.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "graphics/zoom.h"
#include "shell/sysdatei.h"
#include "shell/wartungsbefehle.h"
#include "shell/zeichensatz.h"

namespace {

// The extension library: looked up once, in the installation folder only (a
// library planted in the current or a project folder is never loaded).
using Subuser = int (*)(std::int64_t*);
bool gesucht = false;
void* bibliothek = nullptr;
Subuser subuser = nullptr;

Subuser erweiterung() {
  if (gesucht) return subuser;
  gesucht = true;
  const std::string pfad = kshell::erweiterung_pfad();
  bibliothek = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!bibliothek) return nullptr;
  subuser = reinterpret_cast<Subuser>(dlsym(bibliothek, "SUBUSER"));
  if (!subuser) {
    GKSERR("SUBUSER fehlt in libKALMOPRO64.so");
    dlclose(bibliothek);
    bibliothek = nullptr;
  }
  return subuser;
}

// Groups whose numbers of 0 or less drop the rest of the line.
bool null_bricht_ab(std::int64_t g) { return g == 20 || g == 27 || g == 28; }

// The gaps of the group tables: numbers that name no command at all.
bool luecke(std::int64_t g, std::int64_t n) {
  switch (g) {
    case 2: return n == 5;
    case 10: return n == 16 || n == 18;
    case 11: return n == 6;
    case 20: return n == 13 || n == 14;
    case 21: return n == 6;
    case 25: return n == 4 || n == 12;
    case 28: return n == 7 || n == 14 || n == 20 || (n >= 29 && n <= 39);
    case 30: return n == 6 || n == 9;
    default: return false;
  }
}

// Commands whose result is not looked at: the line is always kept.
bool ergebnis_egal(std::int64_t g, std::int64_t n) {
  return (g == 5 && (n == 14 || n == 15)) || (g == 27 && n == 6);
}

}  // namespace

int befehlsgruppe_ausfuehren(std::int64_t gruppe, std::int64_t& nummer) {
  if (gruppe == 32) return SUBUSER(nummer);
  if (gruppe == 29 || gruppe == 33) {
    Befehlsgruppe d = BEFEHLSGRUPPEN.gruppe[gruppe];
    return d && d(nummer) == 1 ? 1 : 0;
  }
  const int letzte = kshell::befehlsgruppe_letzte(gruppe);
  if (letzte == 0) return 0;
  if (nummer <= 0) return null_bricht_ab(gruppe) ? 1 : 0;
  if (nummer > letzte) return 0;
  Befehl r = BEFEHLSGRUPPEN.befehl[gruppe][nummer];
  if (!r) {
    if (luecke(gruppe, nummer)) return 0;  // a gap: nothing happens, the line is kept
    // A command of a subsystem this build does not hold yet.
    OUT24(kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
    return 1;
  }
  const int s = r();
  if (ergebnis_egal(gruppe, nummer)) return 0;
  return s == 1 ? 1 : 0;
}

int SUBUSER(std::int64_t& nummer) {
  Subuser f = erweiterung();
  if (!f) {
    OUT24(kbase::L1("Keine Erweiterung installiert (libKALMOPRO64.so fehlt)"));
    return 1;
  }
  return f(&nummer) == 1 ? 1 : 0;
}

namespace kshell {

void befehlsgruppen_eintragen() {
  // The view: zoom window, zoom back (asking how far), redraw, pan.
  befehl_eintragen(2, 7, &ZOOMFENSTER);
  befehl_eintragen(2, 8, [] { return REZOOM(0); });
  befehl_eintragen(2, 9, &REDRAW);
  befehl_eintragen(2, 12, &BILDVERSCHIEBEN);
  // Objects made and dissolved.
  befehl_eintragen(2, 13, &OBJLOESEN);
  befehl_eintragen(2, 14, &OBJEKT_ERZEUGEN);
  // The attribute commands; the presets saved and restored give no result.
  befehl_eintragen(5, 9, &ATT_VORBELEGEN);
  befehl_eintragen(5, 10, &ATT_AENDERN);
  befehl_eintragen(5, 11, &ATT_UEBERNEHMEN);
  befehl_eintragen(5, 12, &ATT_KOPIEREN);
  befehl_eintragen(5, 13, &ATTRIBUTE_MENUE);
  befehl_eintragen(5, 14, [] {
    SAVE_ATTRIBUTES();
    return 0;
  });
  befehl_eintragen(5, 15, [] {
    RESTORE_ATTRIBUTES();
    return 0;
  });
  // Vectors and constants of the typed input.
  befehl_eintragen(7, 1, &VEKTOR_ANGEBEN);
  befehl_eintragen(7, 2, &VEKTOR_AUS_PUNKT);
  befehl_eintragen(7, 3, &VEKTOR_ZEIGEN);
  befehl_eintragen(7, 4, &KONST_ANGEBEN);
  befehl_eintragen(7, 5, &KONST_ZEIGEN);
  // The character-set and font tools, the table window.
  befehl_eintragen(28, 43, &ZEICHENSATZ_HILFSPROGRAMME);
  befehl_eintragen(28, 44, &TABELLENFENSTER);
  befehl_eintragen(10, 7, &STANDARDDATEI_EDITIEREN);
  befehl_eintragen(10, 8, &KOMMANDOLISTE);
  befehl_eintragen(10, 9, &MELDETEXT_KMD);
  befehl_eintragen(10, 11, &FEHLERTEXT_KMD);
  befehl_eintragen(10, 14, &PROGRAMMIERER);
}

std::string erweiterung_pfad() { return kbase::native_path(installordner() + "libKALMOPRO64.so"); }

void erweiterung_vergessen() {
  if (bibliothek) dlclose(bibliothek);
  bibliothek = nullptr;
  subuser = nullptr;
  gesucht = false;
}

}  // namespace kshell
