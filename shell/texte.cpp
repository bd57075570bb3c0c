/*
 * Refills the message text table from two files, emptying it once so the second file appends to
 * the first.
 */
#include "shell/texte.h"

#include "core/base/winpath.h"
#include "shell/sysdatei.h"

TextdateienZugang TEXTDATEIEN;

int TEXTE_LES() {
  using namespace kshell;
  if (!TEXTDATEIEN.leeren || !TEXTDATEIEN.datei_lesen) return 1;
  std::string pfad;
  if (SYSDATEI_SUCHEN("TEXTE.CAD", sprachordner(), pfad) != 0) return 1;
  // Emptied only once TEXTE.CAD is found, so a failed search leaves the loaded texts untouched.
  TEXTDATEIEN.leeren();
  if (TEXTDATEIEN.datei_lesen(kbase::native_path(pfad)) != 0) return 1;
  if (SYSDATEI_SUCHEN("TEXTEFEM.CAD", sprachordner(), pfad) != 0) return 1;
  return TEXTDATEIEN.datei_lesen(kbase::native_path(pfad)) != 0 ? 1 : 0;
}
