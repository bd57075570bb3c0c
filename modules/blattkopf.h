// The sheet header of calculation sheets: two name lines and the fields
// "Projekt", "Position" and "Seite" in a box along the top (or right) edge
// of the sheet. Its settings live in "SKOPF.CAD": the user's settings folder
// first, then the installation folder; written to the user's folder.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct ST_BLATTKOPF_t {
  double rand_oben = 0.01, rand_links = 0.02, rand_rechts = 0.01, hoehe = 0.009;  // sheet metres
  std::int64_t orientierung = 1;  // 1 horizontal, 2 vertical
  std::string name1 = std::string(32, ' '), name2 = std::string(32, ' ');
  std::string projekt = std::string(32, ' '), position = std::string(32, ' '), seite = std::string(32, ' ');
};
extern ST_BLATTKOPF_t ST_BLATTKOPF_WERTE;

int ST_BLATTKOPF();
int ST_BLATTKOPF_LESEN();
int ST_BLATTKOPF_SPEICHERN();
int ST_BLATTKOPF_PROJEKT();
int ST_BLATTKOPF_AUS(std::string_view position, std::string_view seite);

namespace kmodul {
// The general presets the header takes (the shell fills them at start).
struct BlattkopfVorgaben {
  std::string (*projekttext)() = nullptr;  // "Projekttext"; empty: blank
  std::int64_t (*font)() = nullptr;        // "Font für Blattkopf"; empty: -1
};
extern BlattkopfVorgaben BLATTKOPF_VORGABEN;
// Where the file is read from (user's folder first) and written to.
std::string skopf_lesepfad();
std::string skopf_schreibpfad();
}  // namespace kmodul
