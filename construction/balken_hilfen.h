// What the beam drawings share: marks and edges between their points,
// construction lines through two points, dimensions, the paper unit, the
// text presets kept across a title, prompts that carry a span or support
// number, and the bars of one beam cross-section.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drawdb/attrword.h"

namespace kbalken {

// A point of a drawing with the number of its plan point (0: none yet).
struct Punkt {
  double x = 0.0, y = 0.0;
  std::int64_t nr = 0;
};

// A mark at the point; its point number comes back in p.nr.
int marke(Punkt& p);
// An edge between two points (their numbers when they have one; new
// numbers come back).
int kante(Punkt& a, Punkt& b);
// The construction line through the points p1 and p2 moved by the distance
// (positive to the left of p1 -> p2); its row.
int linie(std::int64_t p1, std::int64_t p2, double abstand, std::int64_t& row);
// A dimension of kind 1 between two points onto a carrier line.
int mass(std::int64_t p1, std::int64_t p2, std::int64_t linie);
// A text at (x, y) with the current text presets.
int text(double x, double y, std::string_view t);
// 5 mm on the sheet in plan metres (0.005 times the scale denominator).
double papiereinheit();
// A prompt with a blank and the span or support number appended.
std::string mit_nummer(std::string_view prompt, std::int64_t n);

// The element presets as they were on entry, back on every way out.
class Voreinstellungen {
 public:
  Voreinstellungen() : gesichert_(ATT_VOREINSTELLUNG) {}
  ~Voreinstellungen() { ATT_VOREINSTELLUNG = gesichert_; }
  Voreinstellungen(const Voreinstellungen&) = delete;
  Voreinstellungen& operator=(const Voreinstellungen&) = delete;

 private:
  ATT_VOREINSTELLUNG_t gesichert_;
};

// One layer of bars in a section: diameter (mm), count (negative) or
// spacing (m), schedule position (below 1: none) and schedule factor.
struct Lage {
  double dm = 0.0, anzahl = 0.0;
  std::int64_t pos = 0, faktor = 1;
};

// The bars of one rectangular web: top and bottom layer as laying lines,
// two side bars at mid-height when the clear height between the stirrup
// legs exceeds 0.3 m, and the closed stirrup with hooks. The four lines lie
// at the cover inside the web (right, top, left, bottom); x0, y0 is its lower
// left corner, bw, h its size; the marks stand a (the flange overhang seen
// from the left) further left. With naechste set, every bar takes the next
// free schedule position when it is made.
struct Schnittstaebe {
  std::int64_t rechts = 0, oben = 0, links = 0, unten = 0;
  double x0 = 0.0, y0 = 0.0, bw = 0.0, h = 0.0, c = 0.0, u = 0.0, a = 0.0;
  Lage lage_oben, lage_seite, lage_unten, buegel;
  bool naechste = false;
  bool auszug = true;
};
// 0 done, 1 when an element cannot be made (what was made stays).
int schnittstaebe(Schnittstaebe& s);

}  // namespace kbalken
