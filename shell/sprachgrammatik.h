// The speech grammars "kommando.xml" (one rule per command and macro, the
// digits and the control words) and "auswahl.xml" (choice entries 1 to 20),
// written from the command and macro tables, and the speech list the window
// builds its recogniser commands from (entry n answers rule 42000 + n).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kSprachIdBasis = 42000;
constexpr int kAuswahlIdBasis = 41000;
constexpr int kAuswahlEintraege = 20;
constexpr std::size_t kSprachNameFeld = 20;
constexpr std::size_t kSprachPhraseFeld = 70;

// Writes both files into the language folder (the user's copy of it). 0
// done, 1 when a file could not be written (noted in the error file; an older
// file then stays as it was).
int SPRACHGRAMMATIK_SCHREIBEN();
// Masks the characters the grammar cannot hold in a fixed field.
void XML_MASKIEREN(char* text, std::int64_t laenge);
void Q_KOMMANDOANZAHL(int& anzahl);
void Q_KOMMANDOTEXT(const int& n, int& name_laenge, char* name, std::int64_t, int& phrase_laenge,
                    char* phrase, std::int64_t);

namespace kshell {
// The masked text (no field limit).
std::string xml_maskiert(std::string_view text);
// Fills the window's speech-list accessor.
void sprachliste_anschliessen();
}  // namespace kshell
