// FE loads (type 330, class 33): a single load, a line load, an area load on
// a polygon or a trapezoidal line load in one load case. The row holds
// direction (9), load case (10), kind (11), the point count (8) and the row
// of its point list (7, a data element); its continuation row (type -330)
// the offset of the label (reals) and a text flag (12). A new load lies on
// layer 1000 + load case.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kfe {
constexpr int kLastPunkte = 100;
}  // namespace kfe

struct FEP_AKTUELL_t {
  // Points 1..anzahl; after a read the point after the last repeats point 1.
  std::array<std::int64_t, kfe::kLastPunkte + 2> p{};
  std::array<double, kfe::kLastPunkte + 2> x{}, y{};
  std::int64_t anzahl = 0;
  std::int64_t art = 1;       // 1 single, 2 line, 3 any polygon, 4 convex polygon, 5 trapezoid
  std::int64_t richtung = 1;  // plate: 1 vertical, 2 moment x, 3 moment y; membrane 1 x, 2 y
  std::int64_t lastfall = 1;
  double wert1 = 0.0, wert2 = 0.0;
  double text_dx = 0.0, text_dy = 0.0;  // offset of the label (m)
  std::int64_t textflag = 0;
  std::string text;                  // label as drawn last
  double text_x = 0.0, text_y = 0.0;  // and where
};
extern FEP_AKTUELL_t FEP_AKTUELL;

// n <= 0: a new load from FEP_AKTUELL (row back in n); nothing stays behind
// when a part cannot be stored. n > 0: direction, load case, amplitudes and
// label offset of load n.
int FEPEIN(std::int64_t& n);
int FEPLES(const std::int64_t& n);
int FEPAUS(const std::int64_t& n);
int FEPLOE(const std::int64_t& n);
// A load of the older row layout read and deleted.
int FEPLESALT(const std::int64_t& n);
int FEPLOEALT(const std::int64_t& n);
// The highest load case of the plan's loads, at least 1.
std::int64_t FE_MAX_LASTFALL();
// FE commands 5 and 43, and the command behind both.
int LAST_ADDIEREN_PLATTE();
int LAST_ADDIEREN_SCHEIBE();
int LAST_ADDIEREN();

namespace kfe {
// The label of the load in FEP_AKTUELL ("12.5/2/V").
std::string last_text(const FEP_AKTUELL_t& a);
// Class 33, the copy routine of type 330, the upgrade of old loads and FE
// commands 5 and 43.
void lasten_anmelden();
}  // namespace kfe
