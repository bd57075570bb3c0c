// Load-case definitions of the FE model: per load case its category of
// action and its leading-action number, and the groups of load cases that
// exclude each other. They are data elements of the plan (group 506: the
// categories as object 1, the leading-action numbers as object 2; group
// 507 object 1: the exclusions, one column per group, -1 below the last
// number), edited in dialog 510 (FE command 46) and written into the
// load-case file "<base>.lvg" beside the solver input.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kfe {
// The highest load case of the plan's FE loads (at least 1): the loads
// enter it at start-up; empty: 1.
extern std::int64_t (*MAX_LASTFALL)();
std::int64_t max_lastfall();
// The categories a[0..n-1] and leading-action numbers b[0..n-1] as the
// plan's load-case data (group 506 replaced). 0 / 1.
int lastfall_daten_speichern(std::int64_t n, const std::int64_t* a, const std::int64_t* b);
// The default leading-action number of a category (0 for undefined ones).
std::int64_t leiteinwirkung(std::int64_t kategorie);
}  // namespace kfe

// The next token of text[pos..ende] (1-based): blanks skipped, texts between
// ";" and ":" skipped as labels; at most 20 characters kept. pos ends on the
// delimiter after the token (ende + 1 at the end); gefunden false without a
// token. Always 0.
int LISTE_TOKEN(std::string& token, std::string_view text, std::int64_t ende, std::int64_t& pos, bool& gefunden);
// The integers of a text: 0 read, 1 a token that is no integer (or more
// than `platz` numbers), 2 a number outside [unten, oben].
int LISTE_LESEN(std::string_view text, std::vector<std::int64_t>& werte, std::int64_t unten, std::int64_t oben,
                std::size_t platz = 1000);
// Dialog 510: 0 after OK, 1 after cancel or an error (message shown).
int DialogLFDEF();
// Writes "<basis>.lvg" through a temporary file; runs the dialog first
// while the definitions are missing or incomplete. 0 written, 1 not.
int LVG_SCHREIBEN(std::string_view basis);
