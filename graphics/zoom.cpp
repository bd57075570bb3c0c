#include "graphics/zoom.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/system/dialog_haken.h"
#include "graphics/bild_haken.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"

ZOOMSTUFEN_t::ZOOMSTUFEN_t() {
  for (auto& f : fenster) {
    f[1] = 1;
    f[3] = 1;
  }
}

ZOOMSTUFEN_t ZOOMSTUFEN;

namespace kgks {

Arbeitsplatzeintrag KONFIG[4] = {{}, {1, 0, 8}, {0, 0, 0}, {3, 0, 2}};

bool plan_geladen() { return !kbase::trim_right(kdb::plan_name()).empty(); }

gint aktueller_massstab() { return kdb::current_scale(); }

void rasterwerte(double& dx, double& dy, double& x0, double& y0, double& schalter) {
  dx = PLAN_MASSSTAEBE.raster_x;
  dy = PLAN_MASSSTAEBE.raster_y;
  x0 = PLAN_MASSSTAEBE.raster_dx;
  y0 = PLAN_MASSSTAEBE.raster_dy;
  schalter = PLAN_MASSSTAEBE.raster_an;
}

void stufenfenster_setzen(gint stufe) {
  const double* f = ZOOMSTUFEN.fenster[std::clamp<gint>(stufe, 1, kZoomstufen)];
  if (KONFIG[2].typ > 0) GSWKWN(KONFIG[2].wkid, f[0], f[1], f[2], f[3]);
  GSWKWN(KONFIG[1].wkid, f[0], f[1], f[2], f[3]);
}

}  // namespace kgks

namespace {

ZOOMSTUFEN_t& Z_ = ZOOMSTUFEN;

void schwanz() {
  const gint w = kgks::KONFIG[1].wkid;
  W_S_DIREKT(0);
  GCLRWK(w, 1);
  GRSGWK(w);
  RASTER_NACHZEICHNEN();
  W_S_DIREKT(1);
  W_BILD_KOPIEREN();
}

// Fits an NDC rectangle to the extent's aspect and into step 1's window;
// the result becomes step k's window.
void einpassen(gint k, double x1, double y1, double x2, double y2) {
  const double W = Z_.breite, H = Z_.hoehe;
  const double x0 = Z_.fenster[1][0], y0 = Z_.fenster[1][2];
  const double dx = x2 - x1, dy = y2 - y1;
  double* f = Z_.fenster[std::clamp<gint>(k, 1, kZoomstufen)];
  if (dx / W > dy / H) {
    const double h = dx * H / W, z = (h - dy) / 2;
    f[0] = x1 - x0;
    f[1] = x2 - x0;
    f[2] = y1 - z - y0;
    f[3] = y2 + z - y0;
    if (f[2] < 0) {
      const double s = std::fabs(f[2]);
      f[2] += s;
      f[3] += s;
    }
    if (f[3] > H) {
      f[2] -= f[3] - H;
      f[3] = H;
    }
  } else {
    const double w = dy * W / H, z = (w - dx) / 2;
    f[2] = y1 - y0;
    f[3] = y2 - y0;
    f[0] = x1 - z - x0;
    f[1] = x2 + z - x0;
    if (f[0] < 0) {
      const double s = std::fabs(f[0]);
      f[0] += s;
      f[1] += s;
    }
    if (f[1] > W) {
      f[0] -= f[1] - W;
      f[1] = W;
    }
  }
}

gint naechste_stufe(double dx, double dy) {
  if (dx < Z_.breite || dy < Z_.hoehe) return std::min<gint>(Z_.stufe + 1, kZoomstufen);
  return 1;
}

// The shift (sx, sy) limited so that the current window stays inside the
// viewport of scale 1.
void begrenzen(double& sx, double& sy) {
  const double* f = Z_.fenster[Z_.stufe];
  const double* v = Z_.mass_viewport[1];
  sx = std::min(std::max(sx, v[0] - f[0]), v[1] - f[1]);
  sy = std::min(std::max(sy, v[2] - f[2]), v[3] - f[3]);
}

void verschieben(double sx, double sy) {
  double* f = Z_.fenster[Z_.stufe];
  f[0] += sx;
  f[1] += sx;
  f[2] += sy;
  f[3] += sy;
  kgks::stufenfenster_setzen(Z_.stufe);
  schwanz();
}

int check1() {
  if (kgks::PLAN.check) return kgks::PLAN.check(1);
  return kgks::plan_geladen() ? 0 : 1;
}

std::string text_nr(gint nr, std::string_view utf8) {
  std::string t = kbase::L1(utf8);
  if (kdialog::HAKEN.etxt) kdialog::HAKEN.etxt(nr, t);
  return t;
}

// Two points with the locator prompt; 1 when either is aborted.
int zwei_punkte(gint nr1, std::string_view t1, gint nr2, std::string_view t2, gint echo2,
                double& x1, double& y1, double& x2, double& y2) {
  if (!kdialog::HAKEN.bsloc) return 1;
  double sx = 0, sy = 0;
  if (kdialog::HAKEN.iniloc) kdialog::HAKEN.iniloc(sx, sy);
  if (kdialog::HAKEN.bsloc(text_nr(nr1, t1), 1, sx, sy, x1, y1) != 0) return 1;
  if (kdialog::HAKEN.bsloc(text_nr(nr2, t2), echo2, x1, y1, x2, y2) != 0) return 1;
  return 0;
}

}  // namespace

int REDRAW() {
  if (!kgks::plan_geladen()) return 0;
  const double* f = Z_.fenster[Z_.stufe];
  GSWKWN(kgks::KONFIG[1].wkid, f[0], f[1], f[2], f[3]);
  schwanz();
  return 0;
}

int REZOOM(const gint& wahl) {
  if (wahl < 0) return 1;
  gint w = wahl;
  if (w > 0) {
    Z_.rezoom_wahl = w;
  } else {
    if (!kdialog::HAKEN.bswahld) return 0;
    const std::vector<std::string> alt = {text_nr(990, "komplett"), text_nr(991, "Stufen")};
    gint index = Z_.rezoom_wahl >= 2 ? 2 : 1;
    if (kdialog::HAKEN.bswahld(text_nr(989, "Rezoom"), alt, index) != 0) return 0;
    w = index;
    Z_.rezoom_wahl = w;
  }
  if (w == 1)
    Z_.stufe = 1;
  else
    Z_.stufe = std::max<gint>(1, Z_.stufe - 1);
  kgks::stufenfenster_setzen(Z_.stufe);
  schwanz();
  return 0;
}

int AF_ZOOM(const gint& stufe, const double& x1, const double& y1, const double& x2,
            const double& y2) {
  if (check1() != 0) return 1;
  if (Z_.stufe == stufe) return 0;
  const gint t = std::max<gint>(kgks::aktueller_massstab(), 0);
  double n1x = 0, n1y = 0, n2x = 0, n2y = 0;
  GKWCND(x1, y1, n1x, n1y, t);
  GKWCND(x2, y2, n2x, n2y, t);
  gint neu = stufe == 1 ? 2 : stufe;
  if (stufe <= 0) neu = std::min<gint>(Z_.stufe + 1, kZoomstufen);
  neu = std::min<gint>(neu, kZoomstufen);
  Z_.stufe = neu;
  einpassen(neu, std::min(n1x, n2x), std::min(n1y, n2y), std::max(n1x, n2x), std::max(n1y, n2y));
  kgks::stufenfenster_setzen(neu);
  schwanz();
  return 0;
}

int ZOOMFENSTER() {
  if (check1() != 0) return 1;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (zwei_punkte(1043, "1. Diagonalpunkt", 1044, "2. Diagonalpunkt", 5, x1, y1, x2, y2) != 0)
    return 0;
  const double xa = std::min(x1, x2), xb = std::max(x1, x2);
  const double ya = std::min(y1, y2), yb = std::max(y1, y2);
  if (xb - xa < 1e-8 || yb - ya < 1e-8) return 0;
  const gint t = std::max<gint>(kgks::aktueller_massstab(), 0);
  double n1x = 0, n1y = 0, n2x = 0, n2y = 0;
  GKWCND(xa, ya, n1x, n1y, t);
  GKWCND(xb, yb, n2x, n2y, t);
  ZOOM_RECHTECK(n1x, n1y, n2x, n2y);
  return 0;
}

void ZOOM_RECHTECK(const double& x1, const double& y1, const double& x2, const double& y2) {
  if (!kgks::plan_geladen()) return;
  Z_.stufe = naechste_stufe(x2 - x1, y2 - y1);
  einpassen(Z_.stufe, x1, y1, x2, y2);
  kgks::stufenfenster_setzen(Z_.stufe);
  schwanz();
}

gint ZOOM_DYNAMISCH(const gint& stufe, const double& f, const double& x1, const double& y1,
                    const double& x2, const double& y2) {
  if (!kgks::plan_geladen()) return Z_.stufe;
  double a[4];
  if (stufe >= 1 || std::fabs(f) > 5e-6) {
    const double* q = Z_.fenster[stufe >= 1 ? std::min<gint>(stufe, kZoomstufen) : Z_.stufe];
    const double* s1 = Z_.fenster[1];
    const double w1 = s1[1] - s1[0], h1 = s1[3] - s1[2];
    const double w = std::clamp((q[1] - q[0]) * (1 - f), 5e-6, std::max(w1, 5e-6));
    const double h = std::clamp((q[3] - q[2]) * (1 - f), 5e-6, std::max(h1, 5e-6));
    a[0] = x1 - w / 2;
    a[1] = x1 + w / 2;
    a[2] = y1 - h / 2;
    a[3] = y1 + h / 2;
    if (a[0] < s1[0]) {
      a[0] = s1[0];
      a[1] = s1[0] + w;
    } else if (a[1] > s1[1]) {
      a[1] = s1[1];
      a[0] = s1[1] - w;
    }
    if (a[2] < s1[2]) {
      a[2] = s1[2];
      a[3] = s1[2] + h;
    } else if (a[3] > s1[3]) {
      a[3] = s1[3];
      a[2] = s1[3] - h;
    }
  } else {
    a[0] = x1;
    a[1] = x2;
    a[2] = y1;
    a[3] = y2;
  }
  gint k = stufe;
  if (stufe <= 0) {
    k = naechste_stufe(a[1] - a[0], a[3] - a[2]);
    Z_.stufe = k;
  }
  k = std::min<gint>(k, kZoomstufen);
  einpassen(k, a[0], a[2], a[1], a[3]);
  if (stufe >= 1) return k;
  kgks::stufenfenster_setzen(k);
  schwanz();
  return k;
}

void PAN_DYNAMISCH(const double& faktor, const double& x, const double& y) {
  if (!kgks::plan_geladen() || Z_.stufe == 1) return;
  const double s = std::fabs(faktor) * 0.5;
  double sx = 0, sy = 0;
  if (s > 1e-5) {
    const double* f = Z_.fenster[Z_.stufe];
    const double ox = x - (f[0] + f[1]) / 2, oy = y - (f[2] + f[3]) / 2;
    const double summe = std::fabs(ox) + std::fabs(oy);
    if (summe > 1e-5) {
      sx = std::copysign((f[1] - f[0]) * s * std::fabs(ox) / summe, ox);
      sy = std::copysign((f[3] - f[2]) * s * std::fabs(oy) / summe, oy);
    }
  }
  begrenzen(sx, sy);
  verschieben(sx, sy);
}

int BILDVERSCHIEBEN() {
  if (check1() != 0) return 1;
  if (!kdialog::HAKEN.bsloc) return 0;
  double sx = 0, sy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (kdialog::HAKEN.iniloc) kdialog::HAKEN.iniloc(sx, sy);
  if (kdialog::HAKEN.bsloc(text_nr(987, "Vektorpunkt 1"), 1, sx, sy, x1, y1) != 0) return 0;
  if (kdialog::HAKEN.bsloc(text_nr(988, "Vektorpunkt 2"), 4, x1, y1, x2, y2) != 0) return 0;
  const gint t = std::max<gint>(kgks::aktueller_massstab(), 0);
  double n1x = 0, n1y = 0, n2x = 0, n2y = 0;
  GKWCND(x1, y1, n1x, n1y, t);
  GKWCND(x2, y2, n2x, n2y, t);
  if (!kgks::plan_geladen() || Z_.stufe == 1) return 0;
  double vx = n2x - n1x, vy = n2y - n1y;
  begrenzen(vx, vy);
  verschieben(vx, vy);
  return 0;
}

int FENSTER_PKTE(double& x1, double& y1, double& x2, double& y2) {
  double a = 0, b = 0, c = 0, d = 0;
  if (zwei_punkte(1043, "1. Diagonalpunkt", 1044, "2. Diagonalpunkt", 5, a, b, c, d) != 0)
    return 1;
  x1 = std::min(a, c);
  x2 = std::max(a, c);
  y1 = std::min(b, d);
  y2 = std::max(b, d);
  if (x2 - x1 < 1e-8 || y2 - y1 < 1e-8) return 1;
  return 0;
}

void RASTER_NACHZEICHNEN() {
  double dx = 0, dy = 0, x0 = 0, y0 = 0, schalter = 0;
  kgks::rasterwerte(dx, dy, x0, y0, schalter);
  if (schalter > 0.5) GKRAST(0, dx, dy, x0, y0);
}
