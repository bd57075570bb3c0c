// Form fields of the calculation modules and the five text presets that give
// their forms and outputs their look. A field is a label text (object
// 1000 + n) and a value text (object n) in the form group (COBJECT word 5);
// the field routines create what is missing and ask only for a missing value.
#pragma once
#include <cstdint>
#include <string_view>

// The text presets: position name, headings, input values, labels, results.
void SET_TXTATTUEBEIN();
void SET_TXTATTUEB();
void SET_TXTATTEIN();
void SET_TXTATTSTD1();
void SET_TXTATTAUS();

// Real, integer and choice fields: label at (x, y - dy), value at
// (x + dx, y - dy). A cancelled prompt keeps the value. 0 done, 1 failed
// (lookup or text creation).
int ST_REINGABE(std::string_view label, std::string_view prompt, double& wert, const double& unten,
                const double& oben, const std::int64_t& dezimalen, const std::int64_t& feld, const double& x,
                const double& y, const double& dx, const double& dy);
int ST_IEINGABE(std::string_view label, std::string_view prompt, std::int64_t& wert, const std::int64_t& unten,
                const std::int64_t& oben, const std::int64_t& feld, const double& x, const double& y,
                const double& dx, const double& dy);
// alternativen: anzahl texts of elementlaenge characters one after the other.
int ST_WEINGABE(std::string_view label, std::string_view prompt, const char* alternativen,
                std::int64_t elementlaenge, std::int64_t& wahl, const std::int64_t& anzahl,
                const std::int64_t& feld, const double& x, const double& y, const double& dx, const double& dy);
// One output text: mode 0 a line " " + text to the unit, > 0 a text at
// (x, y) in the plan, < 0 nothing.
void ST_AUSGABE(const std::int64_t& modus, const std::int64_t& einheit, std::string_view text, const double& x,
                const double& y);

namespace kmodul {
// A text element at (x, y) with the current preset, trailing blanks cut.
int text_setzen(double x, double y, std::string_view text);
}  // namespace kmodul
