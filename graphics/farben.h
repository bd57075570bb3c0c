// The screen colour table (indices 0..999, handed to the shell's screen
// palette) and the pen table of printers and metafiles (pens 0..999, handed
// to the print palette), their files "BFARBEN.CAD" and "PFARBEN.CAD", the
// shade generator and the RGB/HSL conversions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kFarben = 1000;         // indices 0..999
constexpr int kBenutzerfarben = 960;  // 1..960 user colours, 961..999 role colours
constexpr int kFarbnameLaenge = 40;
constexpr int kSchattierungen = 17;
constexpr int kPfarbenEinheit = 20;

struct BFARBEN_CAD_t {
  std::int64_t breite[kFarben];
  std::int64_t rot[kFarben], gruen[kFarben], blau[kFarben];  // -1 = not defined
  char name[kFarben][kFarbnameLaenge];
  std::int64_t benutzerfarben = 9;
  BFARBEN_CAD_t();
};
extern BFARBEN_CAD_t BFARBEN_CAD;

struct PFARBEN_CAD_t {
  std::int64_t rot[kFarben], gruen[kFarben], blau[kFarben];
  double breite[kFarben];
  std::int64_t stil[kFarben];
  char name[kFarben][kFarbnameLaenge];
  PFARBEN_CAD_t();
};
extern PFARBEN_CAD_t PFARBEN_CAD;

// 0 read, 1 file could not be opened (the built-in colours stay).
std::int64_t FARBTABELLE_LESEN(std::string_view datei, const std::int64_t& einheit);
// 0 written, 1 file could not be opened.
std::int64_t FARBTABELLE_SCHREIBEN(std::string_view datei, const std::int64_t& einheit);
// 17 shades of a hue as new user colours; 0 done, 1 file could not be opened.
std::int64_t FARBVERLAUF_SCHREIBEN(std::string_view datei, const std::int64_t& einheit,
                                   const double& hue, const double& saettigung);
void FARBRGB(const std::int64_t& index, std::int64_t& r, std::int64_t& g, std::int64_t& b);
void RGB_HSL(const std::int64_t& r, const std::int64_t& g, const std::int64_t& b, double& h,
             double& s, double& l);
void FARBHSL(const double& h, const double& s, const double& l, std::int64_t& r,
             std::int64_t& g, std::int64_t& b);
std::int64_t GKPFLS(const std::int64_t& speichern, std::string_view datei,
                    const std::int64_t& einheit);
// Writes the pen table (pen 0 and every defined pen) whole to the pen
// file. 0 written, 1 not (said with its reason; the old file stays).
std::int64_t GKPFSC();
void GKSPEN(const std::int32_t& stift, const std::int32_t& r, const std::int32_t& g,
            const std::int32_t& b);
void GKQPEN(const std::int32_t& stift, std::int32_t& r, std::int32_t& g, std::int32_t& b);

namespace kgks {
// The pen file to read (lesen) or to write (see KERN.stiftdatei).
std::string stiftdatei(bool lesen);
// Sets the built-in screen colours and hands 0..9 and 961..990 to the palette.
void farben_standard();
}  // namespace kgks
