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

// Writes the content to the file (a path as the program builds it) whole
// or not at all (kbase::WholeFile: the old file replaced only when the new
// one is complete, a link followed, the file's mode, group and links kept,
// a file the user may not write refused). A file that cannot be made or
// written is said as above through `melden`, with the name given (the path
// when none is); the old file stays as it was. 0 done, 1 failed.
int datei_ausgeben(std::string_view pfad, std::string_view inhalt, std::string_view name = {},
                   void (*melden)(std::string_view) = nullptr);

}  // namespace kdialog
