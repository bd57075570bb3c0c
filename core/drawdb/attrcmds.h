// The attribute commands: set a class preset in the attribute dialog, take a
// preset over from an element, change the attributes of one element or of
// the selected elements of a type, copy attributes from element to element,
// show the attributes of picked elements; the attribute dialog itself and the
// setters of the colour output modes. Prompts go through the dialogue's
// hooks; a cancel ends a command quietly with 0.
#pragma once
#include <cstdint>
#include <string_view>

int ATTRIBUTE_MENUE();
int ATT_VORBELEGEN();
int ATT_UEBERNEHMEN();
int ATT_AENDERN();
int ATT_KOPIEREN();
int ATT_INFO();
// digits: d1..d10 at [0..9].
int ATT_DIALOG(const std::int64_t& type, std::int64_t& word, std::int64_t& code, std::int64_t* digits,
               double& height, double& expansion, double& spacing, std::int64_t& font, std::int64_t& bold,
               std::int64_t& italic, std::int64_t& underline);
int LINIENART_WAHL(std::string_view title, std::int64_t& code, std::int64_t& word, std::int64_t* digits);
int LINIE_TEXT_WAHL(std::string_view title, std::int64_t& code, std::int64_t& word, std::int64_t* digits);
int LISTE_WAHL(std::string_view prompt, std::int64_t& font);
void S_TXCOLMODE(const std::int64_t& value);
void S_TXELCOLMODE(const std::int64_t& value);
void S_LCOLMODE(const std::int64_t& value);

namespace kdb {
// The range of a text's height on paper (m) that the text attributes take.
inline constexpr double kTexthoeheMin = 1e-5, kTexthoeheMax = 1e20;
// The text values of a text element row n (type 70): height, expansion,
// spacing from the row; font, bold, italic, underline from its continuation
// row when that lies in the field (otherwise left as they are).
void textwerte_lesen(std::int64_t n, double& h, double& e, double& s, std::int64_t& f, std::int64_t& b,
                     std::int64_t& i, std::int64_t& u);
}  // namespace kdb
