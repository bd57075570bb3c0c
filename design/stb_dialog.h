// The prompts of the reinforced-concrete queries and calculators: texts pass
// through the text table, choices go to the choice prompt with their entries,
// numbers to the number prompts with three decimals.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kstb {
// The text of number nr (0: none) with the built-in German text (UTF-8 in the
// source), as the 8-bit text the dialogue shows, trailing blanks removed.
std::string text(std::int64_t nr, std::string_view deutsch);
// Choice of one entry; pos in: the preselected entry (outside 1..count: the
// first), out: the chosen one. 0 chosen, 1 cancelled.
int wahl(const std::string& titel, const std::vector<std::string>& eintraege, std::int64_t& pos);
// Real number with three decimals within [unten, oben]; 0 answered, 1 cancelled.
int zahl(const std::string& prompt, double& wert, double unten, double oben, std::int64_t dezimalen = 3);
// Whole number within [unten, oben]; 0 answered, 1 cancelled.
int ganzzahl(const std::string& prompt, std::int64_t& wert, std::int64_t unten, std::int64_t oben);
// Result line of the calculators: label, blank, value with three decimals,
// unit text (which brings its own blank), on the message line with a beep.
void ergebnis(std::int64_t nr, const char* label, double wert, std::int64_t einheit_nr, const char* einheit);
// The soil-pressure tool of both calculators: soil, width, length and load
// ratio (text numbers of the width prompt and the result label given, the
// others follow), then the allowable soil pressure of the footing table.
// 0 shown, 1 cancelled, 2 refused by the table.
struct Fundament {
  double breite, laenge, hv;
};
int bodenpressung(std::int64_t nr_breite, std::int64_t nr_ergebnis, Fundament& f);
}  // namespace kstb
