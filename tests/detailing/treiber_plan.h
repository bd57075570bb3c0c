// The plan of the generator written in C (bewehrung_treiber.c): the lines
// it is given, and the rows it made.
#pragma once
#include <array>
#include <cstdint>

#include "tests/reinforcement/bars/stabtest.h"

extern "C" int bewehrung_treiber(const std::int64_t* u, const std::int64_t* area, const std::int64_t* gerade,
                                 const std::int64_t* vl, std::int64_t* rows);

namespace stest {

// The fixture of the tests that run the generator on lines of the plan.
class TreiberTest : public StabTest {
 protected:
  // The lines of a U 0.5/3.0/0.5, a laying area 3.0 x 2.0, a straight bar of
  // 2.4 m and a laying line; the generator puts a U of ⌀12 in the area at
  // 0.15 (position 1), a straight ⌀8 of own count 10 (position 2) and a
  // laying line of 7 bars without a position on them. Its result (0 done, or
  // the step that failed) and the rows: U, area, straight bar, laying line.
  struct Plan {
    int ergebnis = -1;
    std::array<std::int64_t, 4> rows{};
  };
  static Plan treiber_plan() {
    const auto l = u_linien();
    const std::int64_t u[3] = {l[0], l[1], l[2]};
    const std::int64_t area[4] = {linie(-1, 0, 4, 0), linie(3, -1, 3, 3), linie(-1, 2, 4, 2), linie(0, -1, 0, 3)};
    const std::int64_t gerade[3] = {linie(0, 4, 0, 6), linie(-1, 5, 3.4, 5), linie(2.4, 4, 2.4, 6)};
    const std::int64_t vl[3] = {linie(10, -1, 10, 3), linie(9, 0, 14, 0), linie(13, -1, 13, 3)};
    Plan t;
    t.ergebnis = bewehrung_treiber(u, area, gerade, vl, t.rows.data());
    return t;
  }
};

}  // namespace stest
