// Shared set-up of the calculation-module tests: the drawing tests' plan and
// scripted answers, the form group of a module, and readers of what a form
// left in the plan.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planhooks.h"
#include "tests/drawing/zeichentest.h"

namespace mtest {

class ModulTest : public ztest::ZeichenTest {
 protected:
  static constexpr std::int64_t kGruppe = 107;
  void SetUp() override {
    ZeichenTest::SetUp();
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = kGruppe;
    std::int64_t g = kGruppe;
    GRPBEG(g);
    // Text boxes: 0.2 a character wide, 0.4 high.
    kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
      const double b = 0.2 * double(t.size());
      const double xs[4] = {x, x + b, x + b, x}, ys[4] = {y, y, y + 0.4, y + 0.4};
      for (int k = 0; k < 4; ++k) cx[k] = xs[k], cy[k] = ys[k];
      return 0;
    };
  }
  void TearDown() override {
    kdb::psvc.gqtxx = nullptr;
    GRPEND();
    ZeichenTest::TearDown();
  }
  // Rows of the live text elements of an object of the group.
  static std::vector<std::int64_t> objekt(std::int64_t o, std::int64_t g = kGruppe) {
    std::vector<std::int64_t> z;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.typ(r) == kdb::TYP_TEXT && E_FELD.I(r, 12) == o && E_FELD.I(r, 13) == g) z.push_back(r);
    return z;
  }
  static std::string text(std::int64_t row) { return std::string(kbase::trim_right(T_FELD.text(E_FELD.I(row, 8)))); }
  // A segment as (x1, y1, x2, y2), its ends rounded to 1e-6 and ordered, so
  // that two segments compare equal whichever way they were drawn.
  using Strecke = std::vector<double>;
  static Strecke strecke(double x1, double y1, double x2, double y2) {
    auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
    Strecke a = {r(x1), r(y1)}, b = {r(x2), r(y2)};
    if (b < a) std::swap(a, b);
    return Strecke{a[0], a[1], b[0], b[1]};
  }
  // The segments between the points of columns 7 and 8 of the live rows of
  // a type in an object of a group (edges, dimensions), sorted; the scale
  // number of the rows comes back in massstab (0: none).
  static std::vector<Strecke> strecken(std::int64_t typ, std::int64_t o, std::int64_t g, std::int64_t& massstab) {
    std::vector<Strecke> v;
    massstab = 0;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != typ || E_FELD.I(r, 12) != o || E_FELD.I(r, 13) != g) continue;
      massstab = kdb::massstab(r);
      const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      v.push_back(strecke(P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b)));
    }
    std::sort(v.begin(), v.end());
    return v;
  }
  // The text of the first text element of the object ("" none).
  static std::string objekttext(std::int64_t o, std::int64_t g = kGruppe) {
    const auto z = objekt(o, g);
    return z.empty() ? std::string() : text(z.front());
  }
};

}  // namespace mtest
