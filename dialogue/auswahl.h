// Choice prompts: numbered alternatives on the choice line, yes/no questions,
// and the choice of an attribute value or an element type. A number typed
// ahead answers at once; a chosen alternative is written into the type-ahead
// line as its number and read back with BSINT.
#pragma once
#include <cstdint>
#include <string_view>

constexpr std::int64_t kWahlMax = 200;
constexpr std::int64_t kWahlSegment = 400090;

// alternativen: anzahl texts of elementlaenge characters one after another.
int BSWAHLD(std::string_view titel, const char* alternativen, std::int64_t elementlaenge,
            const std::int64_t& anzahl, std::int64_t& wahl);
int Q_JN(std::string_view frage, std::int64_t& antwort);
void WAHLZEILE_AUS();
void SET_MELDEMODUS(const std::int64_t& modus);

int BSATTWAHL(std::string_view prompt, const std::int64_t& art, std::int64_t& wert);
int BSELTYP(std::int64_t& typ);
void ELTYP_NAME(const std::int64_t& typ, char* name, std::int64_t laenge);

namespace kdialog {
// BSWAHLD on the first `anzahl` 80-character entries of CSTRING.
int bswahld_cstring(std::string_view titel, std::int64_t anzahl, std::int64_t& wahl);
// -1 while BSWAHLD runs.
std::int64_t wahl_aktiv();

// The attribute tables that the attribute choice offers (the start-up fills
// them from the attribute file; these are the defaults).
struct AttributTabelle {
  std::int64_t markertyp[10] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // per digit 0..9
  std::int64_t innenstil[10] = {0, 1, 0, 3, 2, 0, 0, 0, 0, 0};  // fill digit 1,3,4 used
  double linienbreite[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};    // factors 1..9
  double markengroesse[10] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 5};
  double texthoehe[10] = {0, 0.0025, 0.0035, 0.005, 0.007, 0.01, 0.014, 0.02, 0.025, 0.03};
  std::int64_t linientypen = 10, schraffuren = 10, fuellmuster = 10;
};
extern AttributTabelle ATTRIBUTE;
}  // namespace kdialog
