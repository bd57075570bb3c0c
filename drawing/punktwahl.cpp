#include "drawing/punktwahl.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/base/curves.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "graphics/bildaufbau.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace kzeichnen {
PunktwahlVorgaben PUNKTWAHL_VORGABEN;
}  // namespace kzeichnen

using namespace kzeichnen;

namespace {

// The existence flag of the selected-point segment in CTXAL.
gint& segment_flag() {
  static gint ersatz = 0;
  for (int k = 1; k <= kFesteSegmente; ++k)
    if (CTXAL.name[k] == kSelPunktSegment) return CTXAL.flag[k];
  return ersatz;
}

bool waehlbar(std::int64_t p) {
  return P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == kdb::current_scale() && P_FELD.I(p, 5) > 0;
}

void bit(std::int64_t p, bool an) {
  std::int64_t& s = P_FELD.I(p, 3);
  s = an ? kdb::bit_gesetzt(s, CBIT.selektiert) : kdb::bit_geloescht(s, CBIT.selektiert);
}

// A rectangle by two corners; false on a cancel or one narrower than 1e-8.
bool rechteck(double& x0, double& y0, double& x1, double& y1) {
  double sx = 0, sy = 0;
  INILOC(sx, sy);
  if (BSLOC(txt(1043, "1. Diagonalpunkt"), x0, y0, sx, sy, 1) != 0) return false;
  if (BSLOC(txt(1044, "2. Diagonalpunkt"), x1, y1, x0, y0, 5) != 0) return false;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  return x1 - x0 >= 1e-8 && y1 - y0 >= 1e-8;
}

void im_rechteck(bool an) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!rechteck(x0, y0, x1, y1)) return;
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
    if (waehlbar(p) && x0 < P_FELD.X(p) && P_FELD.X(p) < x1 && y0 < P_FELD.Y(p) && P_FELD.Y(p) < y1) bit(p, an);
}

// Caught points one by one until a cancel: the bit switched (or cleared).
void einzeln(std::int64_t nr, bool umschalten) {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    double x = 0, y = 0;
    std::int64_t p = 0;
    if (BSFANG(txt(nr, "Punkt angeben"), x, y, p, x0, y0, 1) != 0) return;
    bit(p, umschalten ? !kdb::bit_an(P_FELD.I(p, 3), CBIT.selektiert) : false);
    SELPKTAUS();
    x0 = x;
    y0 = y;
  }
}

}  // namespace

bool kzeichnen::selpunkt_segment_da() { return segment_flag() > 0; }

void SELPKTAUS() {
  gint& flag = segment_flag();
  if (flag == 1) GDSG(kSelPunktSegment);
  const std::int64_t aktuell = kdb::current_scale();
  SET_GKS_MARKE(6, kdb::kSelectionColour, 1, 1, aktuell);
  flag = 1;
  GCRSG(kSelPunktSegment);
  GSVIS(kSelPunktSegment, 1);
  GSDTEC(kSelPunktSegment, 0);
  std::int64_t zuletzt = aktuell, anzahl = 0;
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    if (P_FELD.typ(p) != kdb::PT_PUNKT || !kdb::bit_an(P_FELD.I(p, 3), CBIT.selektiert)) continue;
    if (P_FELD.I(p, 2) != zuletzt) {
      zuletzt = P_FELD.I(p, 2);
      GSELNT(zuletzt);
    }
    const double x[1] = {P_FELD.X(p)}, y[1] = {P_FELD.Y(p)};
    GPM(1, x, y);
    ++anzahl;
  }
  GCLSG();
  if (anzahl == 0) {
    GDSG(kSelPunktSegment);
    flag = 0;
  }
  if (zuletzt != aktuell) GSELNT(aktuell);
}

int POLYGON_EINGABE(const std::int64_t& nmax, std::int64_t& n, double* x, double* y) {
  n = 0;
  if (nmax < 3) return 1;
  OUT24I(1, txt(322, "Polygon wird durch Mausabbruch geschlossen"));
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (std::int64_t i = 1; i <= nmax; ++i) {
    const std::string prompt = std::to_string(i) + txt(1045, ". Polygonpunkt");
    const std::int64_t echo = i == 1 ? 1 : 4;
    if (BSLOC(prompt, x[i - 1], y[i - 1], x0, y0, echo) != 0) {
      n = i - 1;
      return n >= 3 ? 0 : 1;
    }
    x0 = x[i - 1];
    y0 = y[i - 1];
  }
  n = nmax;
  return 0;
}

int PUNKTE_SEL() {
  if (CHECK(1) != 0) return 1;
  auto& v = PUNKTWAHL_VORGABEN;
  if (wahl(1000, "Punkte selektieren:", {{1001, "einzeln"}, {1002, "einrahmen_Rechteck"}, {1003, "einrahmen_Polygon"}},
           v.sel) != 0)
    return 0;
  if (v.sel == 1) {
    einzeln(1004, true);
    return 0;
  }
  if (v.sel == 2) {
    im_rechteck(true);
  } else {
    std::vector<double> x(51), y(51);
    std::int64_t n = 0;
    if (POLYGON_EINGABE(50, n, x.data(), y.data()) == 0) {
      std::vector<double> px, py;
      std::vector<std::int64_t> kandidat;
      for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
        if (!waehlbar(p)) continue;
        kandidat.push_back(p);
        px.push_back(P_FELD.X(p));
        py.push_back(P_FELD.Y(p));
      }
      std::vector<std::int64_t> innen(kandidat.size() + 1);
      const std::int64_t m = static_cast<std::int64_t>(kandidat.size());
      if (m > 0 && V2PINF(n, x.data(), y.data(), m, px.data(), py.data(), innen.data()) == 0)
        for (std::size_t k = 0; k < kandidat.size(); ++k)
          if (innen[k] == -1) bit(kandidat[k], true);
    }
  }
  SELPKTAUS();
  return 0;
}

int PUNKTE_UNSEL() {
  if (CHECK(1) != 0) return 1;
  auto& v = PUNKTWAHL_VORGABEN;
  if (wahl(1005, "Punkte unselektieren:", {{1006, "alle"}, {1007, "einzeln"}, {1008, "einrahmen"}}, v.unsel) != 0)
    return 0;
  if (v.unsel == 1) {
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (P_FELD.typ(p) == kdb::PT_PUNKT) bit(p, false);
  } else if (v.unsel == 2) {
    einzeln(1009, false);
    return 0;
  } else {
    im_rechteck(false);
  }
  SELPKTAUS();
  return 0;
}

// --- Grid and catch width ---

namespace {

int raster_zeichnen(gint modus) {
  const auto& S = PLAN_MASSSTAEBE;
  // A grid width of 0 means no grid: nothing to draw, nothing refused.
  if (!(S.raster_x > 0) || !(S.raster_y > 0)) return 0;
  return GKRAST(modus, S.raster_x, S.raster_y, S.raster_dx, S.raster_dy) != 0 ? 1 : 0;
}

int raster_umschalten() {
  auto& S = PLAN_MASSSTAEBE;
  if (S.raster_an < 0.5) {
    S.raster_an = 1.0;
    if (raster_zeichnen(0) != 0) {
      OUT24I(0, txt(496, "Raster zu klein zum Darstellen!"));
      return 1;
    }
    return 0;
  }
  S.raster_an = 0.0;
  raster_zeichnen(1);
  return 0;
}

}  // namespace

int RASTER_AUS() { return raster_umschalten(); }
int RASTER_ZEIGEN() { return raster_umschalten(); }

int RASTERWEITE() {
  auto& S = PLAN_MASSSTAEBE;
  double wx = S.raster_x, wy = S.raster_y, ox = S.raster_dx, oy = S.raster_dy;
  if (zahl(491, "Rasterweite in x-Richtung", wx, 0, 1e6, 5) != 0) return 0;
  if (zahl(492, "Rasterweite in y-Richtung", wy, 0, 1e6, 5) != 0) return 0;
  if (zahl(493, "Rasterursprungs-Verschiebung in x-Richtung", ox, 0, wx, 5) != 0) return 0;
  if (zahl(494, "Rasterursprungs-Verschiebung in y-Richtung", oy, 0, wy, 5) != 0) return 0;
  const bool an = S.raster_an > 0.5;
  if (an) raster_zeichnen(1);
  S.raster_x = wx;
  S.raster_y = wy;
  S.raster_dx = ox;
  S.raster_dy = oy;
  STATUSAUS();
  if (an) {
    S.raster_an = 1.0;
    if (raster_zeichnen(0) != 0) {
      OUT24I(0, txt(496, "Raster zu klein zum Darstellen!"));
      return 1;
    }
  }
  return 0;
}

int FANGWEITE() {
  auto& v = PUNKTWAHL_VORGABEN;
  if (wahl(817, "Art der Fangweite", {{818, "absolut"}, {819, "nach_Maßstab"}}, v.fang) != 0) return 0;
  double w = std::fabs(PLAN_MASSSTAEBE.fangweite);
  if (v.fang == 1) {
    if (w > 0.005) w = 0.002;
    if (zahl(816, "Fangweite auf dem Bildschirm (m)", w, 0.0001, 0.1, 5) != 0) return 0;
    w = -w;
  } else {
    if (w < 0.005) w = 0.1;
    if (zahl(495, "Fangweite mit Plangrößen (m)", w, 0.0001, 1e10, 5) != 0) return 0;
  }
  PLAN_MASSSTAEBE.fangweite = w;
  STATUSAUS();
  return 0;
}
