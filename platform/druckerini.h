// The printer settings kept across runs in "drucker.ini": the device name
// and eleven device-mode values, one a line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kshell {

constexpr std::size_t kDruckernameLaenge = 31;
// Its lines: the name and the eleven values.
constexpr int kDruckerZeilen = 12;
// The printer settings file (in the user's settings folder).
constexpr const char* DRUCKER_INI = "drucker.ini";

struct Druckereinstellungen {
  std::string name;  // at most 31 characters
  int ausrichtung = 1, papier = 9, qualitaet = -4, kopien = 1, farbe = 2, duplex = 1, quelle = 7,
      raster = 0, medium = 0, truetype = 1, sortieren = 0;
};

// A paper size the settings keep (line 3): its code, its name (as a
// script's answer gives it) and its sides in millimetres, the shorter
// first. The codes are the platform's paper codes where it has one (Letter
// 1, Legal 5, A3 8, A4 9, A5 11, the envelope codes of B5 and C3 to C6,
// ISO B4 42, A2 66, A6 70); the sheets it has none for (A0, A1, B0 to B3,
// 2A0, 4A0) take codes of the range the platform leaves to printers, from
// 257 on. The platform's other paper codes (1 to 118: Letter Small,
// Tabloid, Folio, the envelopes, ...) are kept as they are: the printer
// side takes them as the platform's papers.
struct Papierformat {
  int code;
  const char* name;
  double kurz, lang;
};
const std::vector<Papierformat>& papierformate();
const Papierformat* papierformat_code(int code);
// The platform's paper codes run from 1 to this.
constexpr int kPlattformPapierLetzter = 118;
// A paper code the settings keep: one of the table or of the platform.
bool papiercode_bekannt(int code);
// By name, upper and lower case alike; nullptr when there is none.
const Papierformat* papierformat_name(std::string_view name);
// By its sides in either orientation, within a millimetre.
const Papierformat* papierformat_mass(double breite_mm, double hoehe_mm);

// Reads the file over the given settings: each line that holds a value of
// its field (a name without control characters, a number within the
// field's range) sets its own field; a damaged or missing line gives its
// field the start value (those of Druckereinstellungen) and is said beside
// the work with the file and the line, once until the settings are written
// again. False when the file cannot be opened (the settings stay).
bool druckerini_lesen(const std::string& pfad, Druckereinstellungen& e);
// The file's 12 lines (written by the settings writer).
std::string druckerini_inhalt(const Druckereinstellungen& e);

}  // namespace kshell
