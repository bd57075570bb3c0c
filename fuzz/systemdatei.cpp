// The readers of the installation's system files, one target each (the
// build names the reader by LESER_...): text table, command list, macros,
// line types, hatch patterns, settings.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/inifile.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "fuzz/fuzzhilfe.h"
#include "dialogue/meldezeile.h"
#include "graphics/anmeldung.h"
#include "graphics/gks_geometrie.h"
#include "graphics/linientypen.h"
#include "graphics/schraffur.h"
#include "shell/befehlssystem.h"
#include "shell/kommandodateien.h"
#include "shell/sysdatei.h"
#include "shell/texte.h"

namespace {

const std::string& inst() {
  static const std::string i = fuzzhilfe::ordner() + "/inst";
  return i;
}

void einrichten() {
  std::filesystem::create_directories(inst() + "/deu");
  std::filesystem::create_directories(inst() + "/temp");
  setenv("XDG_CONFIG_HOME", (fuzzhilfe::ordner() + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (fuzzhilfe::ordner() + "/daten").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (fuzzhilfe::ordner() + "/etc").c_str(), 1);
  kbase::set_program_folder(fuzzhilfe::ordner() + "/prog");
  // The tables the program fills at start (the text table's reader among them).
  kgks::geometrie_eintragen();
  kgks::dienste_anmelden();
  kdialog::dialog_einhaengen();
  kshell::befehlssystem_anschliessen();
  kshell::ordner_setzen(inst() + "/");
  kshell::sprache_setzen(1);
  FEHLERDATEI_START();
}

}  // namespace

// After the program's own static set-up (its tables' constructors).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  einrichten();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
#if defined(LESER_texte)
  fuzzhilfe::datei("inst/deu/TEXTE.CAD", d, n);
  TEXTE_LES();
#elif defined(LESER_kommandos)
  fuzzhilfe::datei("inst/deu/KOMMANDO.CAD", d, n);
  KOMMANDO_LES();
#elif defined(LESER_makros)
  fuzzhilfe::datei("inst/deu/MAKRO.CAD", d, n);
  MAKRO_LES();
#elif defined(LESER_linientypen)
  const std::string f = fuzzhilfe::datei("LINETYPE.CAD", d, n);
  gint anzahl = 0;
  GKLTLS(f, 17, anzahl);
  GKLTSC(0.01);
  for (gint k = 1; k <= anzahl && k <= kLinientypen; ++k) {
    gint c = 0;
    double l[10];
    GKLTDF(GKS_LINIENTYPEN.nummer[k], c, l);
  }
#elif defined(LESER_schraffuren)
  const std::string f = fuzzhilfe::datei("HATCHES.CAD", d, n);
  gint anzahl = 0;
  GKHALS(f, 17, anzahl);
  GKHASC(0.01);
  for (gint k = 1; k <= anzahl && k <= kSchraffurmuster; ++k) {
    double w = 0, a = 0;
    gint l = 0, t[kMusterLinientypen] = {};
    GKHADF(GKS_SCHRAFFURMUSTER.nummer[k], w, a, l, t);
  }
#elif defined(LESER_einstellungen)
  // The user's settings file: read, then one value set and read again,
  // which must give the value just set.
  fuzzhilfe::datei("config/winkalmo64/winkalmo64.ini", d, n);
  kbase::reload_settings();
  kbase::setting("Drives", "P");
  kbase::registry_value("Software\\VELUMTEC\\WinSULM", "WSULM");
  if (kbase::set_user_setting("Drives", "P", "/neu") == 0) {
    kbase::reload_settings();
    if (kbase::setting("Drives", "P") != std::optional<std::string>("/neu")) std::abort();
  }
#else
#error "LESER_... names the reader"
#endif
  return 0;
}
