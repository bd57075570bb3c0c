#include "drawing/blattrahmen.h"

#include <algorithm>

#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "dialogue/auswahl.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "plans/check.h"

namespace kzeichnen {
BlattrahmenVorgaben BLATTRAHMEN_VORGABEN;
}

using namespace kzeichnen;

namespace {

// Paper distances of the folding marks.
constexpr double kAussenAbstand = 0.0002, kStrich = 0.0048;

// One edge, its points shared with neighbours at the same place.
int kante(double x1, double y1, double x2, double y2) {
  std::int64_t n = 0, p[2] = {0, 0};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  if (KAEIN(n, p, x, y) != 0) return 1;
  return KAAUS(n, x, y);
}

// Bottom, right, top, left from the lower left corner.
int rechteck(double x0, double x1, double y0, double y1) {
  if (kante(x0, y0, x1, y0) != 0 || kante(x1, y0, x1, y1) != 0) return 1;
  return kante(x1, y1, x0, y1) != 0 || kante(x0, y1, x0, y0) != 0 ? 1 : 0;
}

int rahmen(const BlattrahmenVorgaben& v) {
  const std::int64_t k = kdb::current_scale();
  const auto& f = PLAN_MASSSTAEBE.fenster[std::size_t(std::clamp<std::int64_t>(k, 1, kdb::kScales))];
  const double m = PLAN_MASSSTAEBE.nenner[std::size_t(std::clamp<std::int64_t>(k, 1, kdb::kScales))];
  const double xa = f[0], xe = f[1], ya = f[2], ye = f[3];
  const double w = (xe - xa) / m, h = (ye - ya) / m;
  if (v.aussen == 1) {
    SV_KAATT(1, 961, 9);
    const double d = kAussenAbstand * m;
    if (rechteck(xa + d, xe - d, ya + d, ye - d) != 0) return 1;
  }
  SV_KAATT(1, v.farbe, v.breite);
  const double il = xa + v.links * m, ir = xe - v.rechts * m, iu = ya + v.unten * m, io = ye - v.oben * m;
  if (rechteck(il, ir, iu, io) != 0) return 1;
  const double s = kStrich * m;
  // Vertical marks: a tick below the bottom margin and one above the top margin.
  const double senkrecht[5][2] = {{0.21, xe - 0.19 * m}, {0.40, xa + 0.21 * m}, {0.59, xa + 0.40 * m},
                                  {0.78, xa + 0.59 * m}, {0.97, xa + 0.78 * m}};
  for (const auto& z : senkrecht)
    if (w > z[0] && (kante(z[1], iu, z[1], std::max(ya, iu - s)) != 0 ||
                     kante(z[1], io, z[1], std::min(ye, io + s)) != 0))
      return 1;
  // Horizontal marks: a tick left of the left margin and one right of the right margin.
  const double waagerecht[2][2] = {{0.3, ya + 0.297 * m}, {0.6, ya + 0.594 * m}};
  for (const auto& z : waagerecht)
    if (h > z[0] && (kante(il, z[1], std::max(xa, il - s), z[1]) != 0 ||
                     kante(ir, z[1], std::min(xe, ir + s), z[1]) != 0))
      return 1;
  return 0;
}

}  // namespace

int DINRAH() {
  SAVE_ATTRIBUTES();
  struct Zurueck {
    ~Zurueck() { RESTORE_ATTRIBUTES(); }
  } zurueck;
  if (CHECK(1) != 0) {
    OBJEND();
    return 1;
  }
  // Each answer is kept as soon as it is given.
  auto& v = BLATTRAHMEN_VORGABEN;
  std::int64_t aussen = v.aussen, breite = v.breite, farbe = v.farbe;
  if (Q_JN(txt(485, "Zusätzlicher Rahmen um das gesamte Blatt ?"), aussen) != 0) return 0;
  v.aussen = aussen;
  if (BSATTWAHL(txt(486, "Linienstärke für den inneren Rahmen"), 7, breite) != 0) return 0;
  v.breite = breite;
  if (BSATTWAHL(txt(0, "Farbe für den inneren Rahmen"), 6, farbe) != 0) return 0;
  v.farbe = farbe;
  if (zahl(487, "Rand links in echten m", v.links, 0.0, 1.0, 3) != 0 ||
      zahl(488, "Rand rechts in echten m", v.rechts, 0.0, 1.0, 3) != 0 ||
      zahl(489, "Rand unten in echten m", v.unten, 0.0, 1.0, 3) != 0 ||
      zahl(490, "Rand oben in echten m", v.oben, 0.0, 1.0, 3) != 0)
    return 0;
  std::int64_t objekt = 0;
  OBJBEG(objekt);
  const int r = rahmen(v);
  OBJEND();
  return r;
}
