/*
 * Writes a whole text to a file and reports a failure to open or write as one message, through
 * OUT24 or the caller's own function. The text builders also serve callers that show the message
 * themselves.
 */
#include "dialogue/dateiausgabe.h"

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "dialogue/meldezeile.h"

namespace kdialog {

std::string oeffnungsfehler_text(int grund, std::string_view name) {
  return kbase::failure_text(text_nr(476, kbase::L1("Fehler beim Öffnen der Datei")), grund, name);
}

std::string schreibfehler_text(int grund, std::string_view name) {
  return kbase::failure_text(text_nr(484, "Fehler beim Schreiben in die Datei"), grund, name);
}

void oeffnungsfehler_melden(int grund, std::string_view name) { OUT24(oeffnungsfehler_text(grund, name)); }

void schreibfehler_melden(int grund, std::string_view name) { OUT24(schreibfehler_text(grund, name)); }

int datei_ausgeben(std::string_view pfad, std::string_view inhalt, std::string_view name,
                   void (*melden)(std::string_view)) {
  if (!melden) melden = &OUT24;
  // The name appears only in messages; the path stands in when it is empty.
  if (name.empty()) name = kbase::trim_right(pfad);
  kbase::WholeFile f(kbase::native_path(kbase::trim_right(pfad), kbase::PathUse::write));
  if (!f.ok()) {
    melden(oeffnungsfehler_text(f.error(), name));
    return 1;
  }
  (void)f.write(inhalt);
  // The result of write is dropped; commit alone decides between success and the write error.
  if (f.commit() != 0) {
    melden(schreibfehler_text(f.error(), name));
    return 1;
  }
  return 0;
}

}  // namespace kdialog
