// Files written for the user (exports, lists, protocols): whole or not at
// all, and a failure said on the message line with the system's reason.
#pragma once
#include <string>
#include <string_view>

namespace kdialog {

// "Fehler beim Öffnen der Datei" (476) or "Fehler beim Schreiben in die
// Datei" (484), with the name when one is given and the user's words for
// the system's reason (errno value): the text, and the text shown on the
// message line (OUT24).
std::string oeffnungsfehler_text(int grund, std::string_view name = {});
std::string schreibfehler_text(int grund, std::string_view name = {});
void oeffnungsfehler_melden(int grund, std::string_view name = {});
void schreibfehler_melden(int grund, std::string_view name = {});

// Writes the content to the file (a path as the program builds it) through
// a temporary file beside it, which replaces the old file only when it is
// complete (kbase::WholeFile). A file that cannot be made or written is said
// as above through `melden` (the name in the message when one is given); the
// old file stays as it was. 0 done, 1 failed.
int datei_ausgeben(std::string_view pfad, std::string_view inhalt, std::string_view name = {},
                   void (*melden)(std::string_view) = nullptr);

}  // namespace kdialog
