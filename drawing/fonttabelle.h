// The font-number table: font numbers 1 and above name TrueType faces, 0 and
// below stroke fonts. Read once at start-up from "fonts.cad" (one font per
// line: number in columns 1-7, face name 9-40, description 50-74), matched
// against the faces the shell found installed ("ttfonts.cad": pairs of lines,
// face name and face code), and every number whose face exists is registered
// with the shell's text output.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kzeichnen {
inline constexpr std::int64_t kFontEintraege = 501;  // entries 0..500
inline constexpr std::size_t kFontName = 32;
inline constexpr std::size_t kFontBeschreibung = 25;
}  // namespace kzeichnen

struct FONTTABELLE_t {
  std::int64_t letzter = -1;  // last entry read; -1 = none
  std::array<std::int64_t, kzeichnen::kFontEintraege> nummer{};
  std::array<std::array<char, kzeichnen::kFontName>, kzeichnen::kFontEintraege> name{};
  std::array<std::array<char, kzeichnen::kFontBeschreibung>, kzeichnen::kFontEintraege> beschreibung{};
  std::array<std::int64_t, kzeichnen::kFontEintraege> code{};
  std::string_view name_von(std::int64_t k) const {
    return std::string_view(name[static_cast<std::size_t>(k)].data(), kzeichnen::kFontName);
  }
};
extern FONTTABELLE_t FONTTABELLE;

// Reads the table from the named file; 1 only when it cannot be opened. The
// unit is the caller's sequential unit (kept for the call's form).
int TTFONTS_LESEN(std::string_view datei, std::int64_t laenge, std::int64_t einheit);
// Font number of a face name (first min(laenge, 32) characters as a prefix,
// from entry 1 on); -1 when none.
void Q_FONTNR(std::string_view name, std::int64_t laenge, std::int64_t& nummer);
// Face name of a font number, blank-padded to the output length; blank when
// the number is not in the table or its face is not installed.
void Q_FONTNAME(std::int64_t nummer, char* name, std::int64_t laenge);

namespace kzeichnen {
// The font list the program offers (the choice of a font, the font tools):
// the entries from 1 on whose face name is not blank (a TrueType face that
// is not installed has none), in table order. Entry k (1..) of that list,
// its number and name (32 characters); false when there is none.
bool fontliste_eintrag(std::int64_t k, std::int64_t& nummer, std::string& name);

// Where the installed-face list "ttfonts.cad" is (filled by the shell: its
// system-file search, which never looks in the current folder); 0 found.
struct FontDateien {
  int (*ttfonts_suchen)(std::string& pfad) = nullptr;
};
extern FontDateien FONTDATEIEN;
}  // namespace kzeichnen
