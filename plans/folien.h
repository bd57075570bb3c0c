// The plan's layer list (FOLIENLISTE: up to 500 layer numbers, ascending and
// unique, each with a 50-character text) and its two datasets "FO_" (texts)
// and "FI_" (numbers) in the project file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The current layer of the plan (the header's layer word).
std::int64_t& aktuelle_folie();

void FOLIENINIT();
void FOLIENLISTE_SETZEN(const std::int64_t& nummer, std::string_view text);
void FOLIENLISTE_ENTFERNEN(const std::int64_t& nummer);
void FOLIE_FREI(std::int64_t& start);
void FOLIE_INDEX(const std::int64_t& nummer, std::int64_t& index);
void Q_FOLIENTEXT(const std::int64_t& nummer, std::string& name);
void GET_PLAN_FOLIEN(const std::int64_t& n, std::int64_t* feld, std::int64_t& anzahl);
int LES_FOLIEN(std::string_view file, std::string_view plan);
int SPE_FOLIEN(std::string_view file, std::string_view plan);
int LOE_FOLIEN(std::string_view file, std::string_view plan);
// Layer file "*.LAY": one line per layer, " " + number in 9 columns + " " +
// text. Export writes the entries whose numbers lie in [first, last].
int FOLIEN_EXPORTIEREN(std::string_view file, const std::int64_t& first, const std::int64_t& last);
// Merges a layer file into the list; ueberschreiben = 1 replaces the texts
// of listed numbers.
int FOLIEN_IMPORTIEREN(const std::int64_t& ueberschreiben, std::string_view file);
// Chooser for a layer file ("*.LAY") until a name is given; 1 on cancel.
int Q_FOLIEN_DATEI(std::string& name);
// Temporary hiding of every visible element (status bit 4 of column 3).
int FOLIEN_TEMP_TEST();
void FOLIEN_TEMP_AN();
void FOLIEN_TEMP_AUS();
