// The printer settings kept across runs in "drucker.ini": the device name
// and eleven device-mode values, one a line.
#pragma once
#include <string>

namespace kshell {

constexpr std::size_t kDruckernameLaenge = 31;
// The printer settings file (in the user's settings folder).
constexpr const char* DRUCKER_INI = "drucker.ini";

struct Druckereinstellungen {
  std::string name;  // at most 31 characters
  int ausrichtung = 1, papier = 9, qualitaet = -4, kopien = 1, farbe = 2, duplex = 1, quelle = 7,
      raster = 0, medium = 0, truetype = 1, sortieren = 0;
};

// Reads the file over the given settings: each line that can be read sets
// its own field only; a damaged or missing line leaves the rest as it was.
// False when the file cannot be opened.
bool druckerini_lesen(const std::string& pfad, Druckereinstellungen& e);
// Writes the 12 lines (through a temporary file). False when it cannot.
bool druckerini_schreiben(const std::string& pfad, const Druckereinstellungen& e);

}  // namespace kshell
