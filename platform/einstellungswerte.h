// The entries of the settings files a user may edit ("VOREIN_A.CAD",
// "drucker.ini"): each value read from its line is checked against its
// type and its range, and a name for control characters. An entry that
// does not fit takes its start value, the others keep what the file gives,
// and what did not fit is said once with the file and the line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kshell {

// A whole number: the text holds a decimal integer alone (a sign allowed,
// blanks around it), within unten..oben. "" when it fits (wert set), else
// why not in the user's words (UTF-8): "keine ganze Zahl", "Zahl zu groß",
// "nicht zwischen 1 und 99"; wert is then untouched.
std::string ganzzahl_lesen(std::string_view text, std::int64_t unten, std::int64_t oben, std::int64_t& wert);
// A real the same way: digits, a point, an exponent in E or D; nan, inf and
// a number beyond the reals ("1e999") do not fit ("keine Zahl", "Zahl zu
// groß").
std::string zahl_lesen(std::string_view text, double unten, double oben, double& wert);
// A name, folder or text of a settings file: "" when it holds no control
// character, else "Steuerzeichen".
std::string name_pruefen(std::string_view text);
// "Zeile 17 (keine Zahl)" (8-bit), for the list below.
std::string zeile_warum(std::int64_t zeile, std::string_view warum_utf8);

// Says what of a settings file did not fit (each item as zeile_warum gives
// it; a file cut short: "Zeile 21 (Datei endet davor)"): one failure beside
// the work, "<art> nicht gelesen in Zeile 17
// (keine Zahl), Zeile 29 (Zahl zu groß); Startwerte genommen: NAME" (art in
// UTF-8, NAME the file read; the first four items named, the others
// counted), under `quelle` (the native path of the file
// the next write replaces). It holds in the status line until that file is
// written (einstellung_geschrieben ends it); read again alike, it is not
// said again. Nothing for an empty list. `startwerte`: how many settings
// took their start values when one item cost several (0: one an item).
void einstellungen_beschaedigt(std::string_view art, const std::string& quelle, const std::string& gelesen,
                               const std::vector<std::string>& was, std::size_t startwerte = 0);

}  // namespace kshell
