#include "reinforcement/bars/linienschnitt.h"

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/fields.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "reinforcement/bars/verlegelinie.h"

namespace kbew {

int linie_geometrie(std::int64_t row, LinienGeometrie& g) {
  g = {};
  if (!E_FELD.live(row) || E_FELD.typ(row) != kdb::TYP_LINIE) return 1;
  std::int64_t p[3]{};
  if (LILES(row, p, g.x, g.y, g.art) != 0) return 1;
  LIRECH(row, g.x, g.y);
  return 0;
}

}  // namespace kbew

namespace {

// The intersection points; 0 with n >= 1, 1 after the message (none when a
// line cannot be read).
int schneiden(std::int64_t a, std::int64_t b, std::int64_t& n, double* x, double* y) {
  n = 0;
  kbew::LinienGeometrie A, B;
  if (kbew::linie_geometrie(a, A) != 0 || kbew::linie_geometrie(b, B) != 0) return 1;
  if (!A.kreis() && !B.kreis()) {
    double t1 = 0, t2 = 0;
    if (V2SGEGE(A.x[4], A.y[4], A.x[5], A.y[5], B.x[4], B.y[4], B.x[5], B.y[5], x[0], y[0], t1, t2) != 0) {
      kzeichnen::fehler(2141, "kein Linienschnittpunkt vorhanden");
      return 1;
    }
    n = 1;
    return 0;
  }
  int st = 0;
  if (A.kreis() && B.kreis()) {
    st = V2SKRKR(A.x[4], A.y[4], A.x[6], B.x[4], B.y[4], B.x[6], n, x, y);
  } else {
    const auto& L = A.kreis() ? B : A;
    const auto& K = A.kreis() ? A : B;
    st = V2SGEKR(L.x[4], L.y[4], L.x[5], L.y[5], K.x[4], K.y[4], K.x[6], n, x, y);
  }
  if (st != 0 || n < 1) {
    n = 0;
    kzeichnen::fehler(2140, "kein Kreisschnittpunkt vorhanden");
    return 1;
  }
  return 0;
}

}  // namespace

int SPUNKTE_LINIEN(const std::int64_t& a, const std::int64_t& b, std::int64_t& n, double* x, double* y) {
  return schneiden(a, b, n, x, y);
}

int PARALLEL(const std::int64_t& a, const std::int64_t& b) {
  std::int64_t n = 0;
  double x[2]{}, y[2]{};
  return schneiden(a, b, n, x, y);
}
