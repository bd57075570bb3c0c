// The text commands of command group 18: add, display mode, change, search
// and replace; the recomputation of computed texts.
#pragma once
#include <cstdint>
#include <string>

int TX_ADDIEREN();
int TX_DARSTELLUNG();
int TX_AENDERN();
int TX_SUCHEN();
void TX_RECHNEN();

namespace kzeichnen {
// The commands' inputs for the run.
struct TextVorgaben {
  std::int64_t wahl = 2;  // "frei"
  double winkel = 0;
  std::string text;
  std::int64_t darstellung = 1;
  std::int64_t aendern = 1;
  double aendern_winkel = 0;
  std::int64_t variable = 1;
  std::int64_t suchen = 1;
  std::string suchtext, ersetztext;
};
extern TextVorgaben TEXT_VORGABEN;
// Most computed texts one recomputation takes.
inline constexpr std::size_t kRechenTexte = 200;
}  // namespace kzeichnen
