#include "plans/zeichnungsgrenzen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "graphics/gks.h"
#include "graphics/segmentgrenzen.h"
#include "plans/massstab.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"

namespace kplan {

namespace {

bool lebend(std::int64_t r) {
  const std::int64_t t = E_FELD.typ(r);
  return t >= 1 && t <= kdb::kMaxLiveType;
}

// The box (NDC) of what element r draws, when it is drawn and visible.
bool element_grenzen(std::int64_t r, double box[4]) {
  return lebend(r) && kgks::segment_sichtbar(gint(r)) && kgks::segment_grenzen(gint(r), box);
}

bool trafo1_da() { return GKS_TRANSFORMATION.sx[1] > 0 && GKS_TRANSFORMATION.sy[1] > 0; }

}  // namespace

bool zeichnungsgrenzen(double& x0, double& x1, double& y0, double& y1) {
  double b[4];
  kgks::box_leeren(b);
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    if (P_FELD.I(p, 1) != kdb::PT_PUNKT) continue;
    const std::int64_t s = P_FELD.I(p, 2);
    if (s < 1 || s > 9 || nenner(s) < 1e-10) continue;
    double x = P_FELD.X(p), y = P_FELD.Y(p);
    if (s != 1) {
      x = fx0(1) + (x - fx0(s)) * nenner(1) / nenner(s);
      y = fy0(1) + (y - fy0(s)) * nenner(1) / nenner(s);
    }
    kgks::box_erweitern(b, x, y);
  }
  // What the elements draw beyond their points: all scales meet in NDC,
  // and NDC maps onto scale 1 through its transformation.
  if (trafo1_da()) {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      double e[4];
      if (!element_grenzen(r, e)) continue;
      double wx0, wy0, wx1, wy1;
      GKNDWC(e[0], e[2], wx0, wy0, 1);
      GKNDWC(e[1], e[3], wx1, wy1, 1);
      kgks::box_erweitern(b, wx0, wy0);
      kgks::box_erweitern(b, wx1, wy1);
    }
  }
  if (kgks::box_leer(b)) return false;
  x0 = b[0], x1 = b[1], y0 = b[2], y1 = b[3];
  return true;
}

void plotbereich(double& x0, double& x1, double& y0, double& y1, double rand) {
  x0 = fx0(1), x1 = fx1(1), y0 = fy0(1), y1 = fy1(1);
  double a0, a1, b0, b1;
  if (!zeichnungsgrenzen(a0, a1, b0, b1)) return;
  const double rx = rand * (a1 - a0), ry = rand * (b1 - b0);
  if (a0 < x0) x0 = a0 - rx;
  if (a1 > x1) x1 = a1 + rx;
  if (b0 < y0) y0 = b0 - ry;
  if (b1 > y1) y1 = b1 + ry;
}

void blattrand_pruefen() {
  // Per element row: whether it lay beyond the sheet at the last look, for
  // the plan named by `plan`.
  static std::vector<std::uint8_t> draussen;
  static std::string plan;
  const std::string name(kbase::trim_right(kdb::plan_name()));
  if (name.empty() || !trafo1_da()) {
    draussen.clear();
    plan.clear();
    return;
  }
  const std::string schluessel = CS_PROJEKTDATEI() + "|" + name;
  if (schluessel != plan) {
    draussen.clear();
    plan = schluessel;
  }
  const double* v = GKS_TRANSFORMATION.viewport[1];
  const double eps = 1e-6 * std::max(v[1] - v[0], v[3] - v[2]);
  draussen.resize(std::size_t(std::max<std::int64_t>(E_FELD.anzahl, 0)) + 1, 0);
  bool neu = false;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    double e[4];
    const bool d = element_grenzen(r, e) &&
                   (e[0] < v[0] - eps || e[1] > v[1] + eps || e[2] < v[2] - eps || e[3] > v[3] + eps);
    auto& alt = draussen[std::size_t(r)];
    neu = neu || (d && !alt);
    alt = d ? 1 : 0;
  }
  if (neu) meldung(0, "Achtung: Zeichnung ragt über den Blattrand (PLMAX)");
}

}  // namespace kplan
