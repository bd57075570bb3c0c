// Reading and writing Windows bitmap files ("*.BMP").
//
// The reader takes uncompressed files of 1, 4, 8, 16, 24 and 32 bits per
// pixel (core, info and the later headers; bit-field masks for 16 and 32
// bits), top-down and bottom-up. Every size is checked against the file
// before anything is allocated, so a damaged file is refused, never read
// past its end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kraster {

struct BmpBild {
  int breite = 0, hoehe = 0;  // height positive
  int bpp = 0, planes = 1;
  std::vector<std::uint32_t> farben;  // colour table as 0xffRRGGBB (up to 8 bits)
  int zeilenbytes = 0;                // bytes per row, a multiple of 4
  std::vector<std::uint8_t> zeilen;   // the rows from the top, in the file's layout
  std::uint32_t maske[3] = {0, 0, 0}; // red, green, blue masks for 16/32 bits
  // The pixels as 0xffRRGGBB, rows from the top.
  std::vector<std::uint32_t> rgb32() const;
};

// Reads only the headers: size, depth, planes. False when the file is not a
// bitmap this reader takes.
bool bmp_kopf_lesen(const std::string& pfad, BmpBild& kopf);
// Reads the whole file.
bool bmp_lesen(const std::string& pfad, BmpBild& bild);
bool bmp_dekodieren(const std::uint8_t* daten, std::size_t n, BmpBild& bild, bool nur_kopf = false);

// A 24-bit bottom-up file of the given pixels (0xffRRGGBB, rows from the top).
std::vector<std::uint8_t> bmp_kodieren(int w, int h, const std::vector<std::uint32_t>& px);

}  // namespace kraster
