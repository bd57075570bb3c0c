// The element class dispatch: per class (type / 10) the read, draw and delete
// routines of the subsystem that owns the class, filled in by that subsystem
// at start-up, and the routines that run them over the element field.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace kdb {

// A class routine takes the element row; result 0 done, 1 failed.
using elem_routine = int (*)(std::int64_t& row);

struct klassen_routinen {
  elem_routine les = nullptr;  // read before drawing (none for some classes)
  elem_routine aus = nullptr;  // draw into the segment numbered by the row
  elem_routine loe = nullptr;  // delete: rows, points, text lines, references
  // Read that delivers the element's text line for the text compaction, where
  // it differs from les (texts: TXRECH); empty: les.
  elem_routine text_les = nullptr;
};

inline constexpr int kKlassen = 100;
// Indexed by class 0..99.
extern std::array<klassen_routinen, kKlassen> KLASSEN;

// Store routines of the classes, called by the element creators.
struct einspeicher_routinen {
  int (*MAEIN)(std::int64_t& row, std::int64_t& pnr, double& x, double& y) = nullptr;
  int (*KAEIN)(std::int64_t& row, std::int64_t* pnr, double* x, double* y) = nullptr;
  int (*LIEIN)(std::int64_t& kind, std::int64_t& row, std::int64_t* pnr, double* x,
               double* y) = nullptr;
  int (*KREIN)(std::int64_t& row, std::int64_t* pnr, double* x, double* y,
               std::int64_t& kind) = nullptr;
  int (*ELEIN)(std::int64_t& row) = nullptr;
  int (*BMEIN)(std::int64_t& kind, std::int64_t& row, std::int64_t* pnr, std::int64_t& line,
               double* x, double* y, double& value, std::int64_t& ivalue) = nullptr;
  int (*SCHEIN)(std::int64_t& row) = nullptr;
  int (*TXEIN)(std::int64_t& row, std::int64_t& line, std::int64_t& pnr, double& x, double& y,
               double& angle, std::string_view text, std::int64_t len) = nullptr;
  int (*FEDEIN)(std::int64_t& row) = nullptr;
};
extern einspeicher_routinen EINSPEICHERN;

// Registers the routines of one class; the owning subsystem calls it at
// start-up.
void klasse_eintragen(int klasse, const klassen_routinen& r);

// Reads an element with the read routine of its class that delivers its text
// line (0 when the class has none registered). Used by the text compaction.
int klasse_text_lesen(std::int64_t row);

// The common step of drawing one element (class read, then draw). An element
// whose class cannot draw it is logged; it is removed only when its structure
// is broken.
void element_zeichnen(std::int64_t row);

// Calls fn(point) for each reference to a point that row i holds: the
// classes that count an element once for a point name each of their points
// once, the others every column (and list entry) that holds it. An FE
// element of type 360-369 by the shape code of its third continuation row.
void punktbezuege(std::int64_t i, const std::function<void(std::int64_t)>& fn);

}  // namespace kdb

// Draws the whole plan (0), the marked elements (1-3), the elements whose
// redraw is pending (4) or the whole plan into the back buffer (5+); a
// negative mode ends a drawing sequence. Status 0, 1 for a negative mode.
int AELEM(const std::int64_t& mode);
// Deletes element n (1), the selected elements on visible layers (2), the
// marked (3) or every unselected element (4). Status 0, 1 for a bad mode.
int LOEELEM(const std::int64_t& n, const std::int64_t& mode);
// Counts the references to point p and marks the elements that hold them.
void PTEST(const std::int64_t& p, std::int64_t& count, const std::int64_t& mode,
           const std::int64_t& filter);

namespace kdb {
// The elements of many points marked as PTEST(p, n, 1, 0) marks them point
// by point, without a search of the element field for each: the rows that
// name each point and the rows that depend on each line are gathered once
// when it is made, and each group or object is marked once. It holds as long
// as no element's points, reference lines, group or object change (marking
// changes none of them).
class punkt_elemente {
 public:
  punkt_elemente();
  void markieren(std::int64_t p);

 private:
  void gruppe(std::int64_t i);
  std::vector<std::pair<std::int64_t, std::int64_t>> punkte_;      // (point, row)
  std::vector<std::pair<std::int64_t, std::int64_t>> abhaengige_;  // (line row, dependent row)
  std::set<std::pair<std::int64_t, std::int64_t>> gruppen_;        // marked already
};
}  // namespace kdb
void LINIEN_OHNE_BEZUG_LOESCHEN();
void ELEM_BEREINIGEN();
