/*
 * Builds the text pieces of bar labels. ZAHLTEXT and MASSTEXT write into a blank buffer and report
 * the used part as a range, which is cut out here; the bar description joins such pieces with
 * separators from SONDERZEICHEN.
 */
#include "reinforcement/bars/bew_texte.h"

#include <bit>

#include "core/drawdb/fields.h"
#include "drawing/einheiten.h"
#include "reinforcement/meshes/mattenkatalog.h"

namespace kbew {

namespace {
// Both ends count from 1 and are included: a = 3, b = 7 takes five characters, while a range still
// at 0, 0 gives an empty text.
std::string stueck(const std::string& t, std::int64_t a, std::int64_t b) {
  return (a >= 1 && b >= a) ? t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)) : "";
}
std::string zeichen(int k) {
  const char c = SONDERZEICHEN.z[static_cast<std::size_t>(k)];
  return (c == ' ' || c == '\0') ? std::string() : std::string(1, c);
}
}  // namespace

std::string durchmessertext(double dm) {
  std::string t(20, ' ');
  std::int64_t a = 0, b = 0;
  ZAHLTEXT(dm, 3, t, a, b);
  return stueck(t, a, b);
}

std::string laengentext(double wert, bool hoch_stellen, std::string* hoch) {
  std::string t(40, ' '), h(10, ' ');
  std::int64_t a = 0, b = 0, ha = 0, hb = 0;
  MASSTEXT(wert, 1, 2, t, a, b, hoch_stellen ? 1 : 0, h, ha, hb);
  if (hoch) *hoch = stueck(h, ha, hb);
  return stueck(t, a, b);
}

std::string stab_beschreibung(std::int64_t bf) {
  if (!E_FELD.in_use_range(bf)) return {};
  std::string t;
  const std::int64_t faktor = E_FELD.I(bf, 10);
  if (faktor > 1) t += std::to_string(faktor) + zeichen(4);
  t += std::to_string(E_FELD.I(bf, 11));
  // Column 8 is an integer column holding the diameter as the bit pattern of a double.
  t += zeichen(1) + durchmessertext(std::bit_cast<double>(E_FELD.I(bf, 8)));
  t += zeichen(2);
  t += laengentext(E_FELD.R(bf, 1), false, nullptr);
  return t;
}

std::string mattenname(std::int64_t matte) {
  std::string name;
  MATTE_NAME(matte, name);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace kbew
