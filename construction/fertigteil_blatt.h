// Design and overview sheets of the precast slab elements: the two commands
// and what they share (gathering the elements of the plan in position
// order, the sheet's frame and header, the text styles).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Command 52: design results of the elements as sheets in the plan.
int FILIGRAN_AUSGABE();
// Command 51: the reinforcement overview table of the elements.
int FILIGRAN_UEBERSICHT();

namespace kfiligran::blatt {

// Object number of everything the sheets draw.
inline constexpr std::int64_t kObjekt = 10001;
// Line pitch on the sheet (mm).
inline constexpr double kZeile = 4.0;

// The slab elements of the plan: object and position number in the order
// found, and the order of printing (ascending position numbers; elements
// sharing a number in the order found, each printed once).
struct Elemente {
  std::vector<std::int64_t> objekt, posnr;
  std::vector<std::size_t> folge;  // indices into objekt/posnr
  std::int64_t kleinste() const;
  std::int64_t groesste() const;
  std::int64_t nummer(std::size_t c) const { return posnr[folge[c]]; }
};
// 0 done (possibly none), 1 when an element's records cannot be read.
int sammeln(Elemente& e);
// The element of printing place c into the working copy (both records).
int lesen(const Elemente& e, std::size_t c);

// A sheet command: the plan check, then the run with the attribute
// presets saved and restored and the output object ended at every end.
int befehl(int (*ablauf)());

// Text styles of the sheets.
enum class Stil { titel, normal, kopf };
void stil(Stil s);

// A sheet at its top left corner (X0, Y0); sizes in mm on the sheet, x to
// the right, y downwards.
struct Blatt {
  double s = 100, x0 = 0, y0 = 0;
  double x(double mm) const { return x0 + mm * s / 1000; }
  double y(double mm) const { return y0 - mm * s / 1000; }
  // A text (8-bit) with its lower left corner at the point. 1 when the
  // text cannot be created.
  int text(double mm_x, double mm_y, std::string_view t) const;
  // The frame (190 mm wide, hoehe high) and the header with the title and
  // the range of position numbers.
  int rahmen(double hoehe, std::string_view titel_utf8, std::int64_t von, std::int64_t bis) const;
};

}  // namespace kfiligran::blatt
