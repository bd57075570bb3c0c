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
