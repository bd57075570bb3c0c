// The text (type 70): one line of the text field placed in the plan, free at
// its point with its own angle or bound to a line that it lies on and
// follows. A continuation row (type -70) holds underline, font, bold,
// italic, the decimals and value mode of a computed value and the value.
// The line holds a plain text (text variables between "{{" and "}}"
// replaced when drawn) or "name=expression" whose result is shown.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The text read last (TXRECH, TXAUS, the recomputation of computed texts).
struct TEXTDATEN_t {
  std::int64_t linie = 0, zeile = 0, punkt = 0;
  double px = 0, py = 0;   // reference point
  double x = 0, y = 0;     // where the text is drawn
  double winkel = 0;       // degrees
  double upx = 0, upy = 1;
  double hoehe = 0, expansion = 0, abstand = 0;
  std::int64_t font = 1, fett = 0, kursiv = 0, unterstrichen = 0;
  std::int64_t kommastellen = 3, wertart = 0;  // value mode: 0 text, 1 computed, 2 failed
  double wert = 0;
  std::int64_t fortsetzung = 0;
  std::array<char, 80> text{};
  std::array<char, 80> name{}, ausdruck{};
  std::string_view text_sv() const { return {text.data(), text.size()}; }
  std::string_view name_sv() const { return {name.data(), name.size()}; }
  std::string_view ausdruck_sv() const { return {ausdruck.data(), ausdruck.size()}; }
};
extern TEXTDATEN_t TEXTDATEN;

int TXEIN(std::int64_t& row, const std::int64_t& linie, std::int64_t& punkt, const double& x, const double& y,
          const double& winkel, std::string_view text, std::int64_t laenge);
int TXRECH(const std::int64_t& row);
int TXAUS(const std::int64_t& row);
int TXLOE(const std::int64_t& row);
// Puts the source without its trailing blanks between double quotes into the
// target (blank-padded); an inner quote is doubled, so the quoted text passes
// the blank-separated command line as one answer. Nothing written when the
// target holds fewer than 3 characters.
void GAENSEF(std::string_view quelle, char* ziel, std::int64_t ziellaenge);
std::string GAENSEF(std::string_view quelle, std::size_t ziellaenge = 84);

namespace kzeichnen {
int text_lesen(std::int64_t& row);
int text_zeichnen(std::int64_t& row);
int text_loeschen(std::int64_t& row);
}  // namespace kzeichnen
