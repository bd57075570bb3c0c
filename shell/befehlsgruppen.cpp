#include "shell/befehlsgruppen.h"

#include <dlfcn.h>

#include <string>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrcmds.h"
#include "dialogue/errorfile.h"
#include "dialogue/meldezeile.h"
#include "graphics/zoom.h"
#include "shell/sysdatei.h"

BEFEHLSGRUPPEN_t BEFEHLSGRUPPEN;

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

// Group 5, the attribute commands that exist so far.
int befehle_folien_attribute(std::int64_t& nummer) {
  if (nummer <= 0) return 0;
  int s = 0;
  switch (nummer) {
    case 13: s = ATTRIBUTE_MENUE(); break;
    default: return 0;
  }
  return s == 1 ? 1 : 0;
}

// Group 2: the view commands that exist so far.
int befehle_bearbeiten(std::int64_t& nummer) {
  if (nummer == 9) return REDRAW() == 1 ? 1 : 0;
  return 0;
}

// Group 10: the message commands.
int befehle_hilfsmittel(std::int64_t& nummer) {
  int s = 0;
  switch (nummer) {
    case 9: s = MELDETEXT_KMD(); break;
    case 11: s = FEHLERTEXT_KMD(); break;
    default: return 0;
  }
  return s == 1 ? 1 : 0;
}

}  // namespace

int befehlsgruppe_ausfuehren(std::int64_t gruppe, std::int64_t& nummer) {
  if (gruppe == 32) return SUBUSER(nummer);
  if (gruppe < 2 || gruppe > kBefehlsgruppenMax) return 0;
  Befehlsgruppe d = BEFEHLSGRUPPEN.gruppe[gruppe];
  return d ? d(nummer) : 0;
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

bool befehlsgruppe_eintragen(int gruppe, Befehlsgruppe d) {
  if (gruppe < 2 || gruppe > kBefehlsgruppenMax) return false;
  BEFEHLSGRUPPEN.gruppe[gruppe] = d;
  return true;
}

void befehlsgruppen_eintragen() {
  befehlsgruppe_eintragen(2, &befehle_bearbeiten);
  befehlsgruppe_eintragen(5, &befehle_folien_attribute);
  befehlsgruppe_eintragen(10, &befehle_hilfsmittel);
}

std::string erweiterung_pfad() { return kbase::native_path(installordner() + "libKALMOPRO64.so"); }

void erweiterung_vergessen() {
  if (bibliothek) dlclose(bibliothek);
  bibliothek = nullptr;
  subuser = nullptr;
  gesucht = false;
}

}  // namespace kshell
