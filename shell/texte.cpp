#include "shell/texte.h"

#include "core/base/winpath.h"
#include "shell/sysdatei.h"

TextdateienZugang TEXTDATEIEN;

int TEXTE_LES() {
  using namespace kshell;
  if (!TEXTDATEIEN.leeren || !TEXTDATEIEN.datei_lesen) return 1;
  std::string pfad;
  // The language folder first, then the installation folder itself.
  auto suchen = [&](std::string_view name) {
    return SYSDATEI_SUCHEN(name, sprachordner(), pfad) == 0 || SYSDATEI_SUCHEN(name, installordner(), pfad) == 0;
  };
  if (!suchen("TEXTE.CAD")) return 1;
  TEXTDATEIEN.leeren();
  if (TEXTDATEIEN.datei_lesen(kbase::native_path(pfad)) != 0) return 1;
  if (!suchen("TEXTEFEM.CAD")) return 1;
  return TEXTDATEIEN.datei_lesen(kbase::native_path(pfad)) != 0 ? 1 : 0;
}
