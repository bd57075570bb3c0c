#include "fe/auswertung/bildlage.h"

#include <algorithm>

#include "core/drawdb/creators.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/zustand.h"
#include "graphics/eingabewarten.h"
#include "plans/check.h"

namespace kausw {
Bezugsmarke BEZUGSMARKE;
}  // namespace kausw

namespace {
using I8 = std::int64_t;

// The rubber band around the cursor, switched off on every way out.
struct Gummiband {
  Gummiband(double hw, double hh) {
    const gint gruppen = 1, punkte[1] = {5};
    const double dx[5] = {-hw, hw, hw, -hw, -hw}, dy[5] = {-hh, -hh, hh, hh, -hh};
    LOC_DEF(gruppen, punkte, dx, dy);
  }
  ~Gummiband() { LOC_DEF(0, nullptr, nullptr, nullptr); }
  Gummiband(const Gummiband&) = delete;
  Gummiband& operator=(const Gummiband&) = delete;
};

int alle_knoten(I8 modus) {
  auto& m = AUSW_MODELL;
  const I8 n = AUSW_ZUSTAND.numnp();
  const double blick[3] = {AUSW_ZUSTAND.xb, AUSW_ZUSTAND.yb, AUSW_ZUSTAND.zb};
  if (n < 1 || m.xp.size() < static_cast<std::size_t>(n + 1) || m.x.size() < static_cast<std::size_t>(n + 1))
    return 1;
  return PAPERW(modus, m.xp.data() + 1, m.yp.data() + 1, m.x.data() + 1, m.y.data() + 1, m.z.data() + 1, n, blick);
}

int fehlschlag() {
  GKSINFO("<AUSW>, PLAZIERE_BILD");
  return 1;
}

}  // namespace

int PAPERW(const std::int64_t& modus, double* xp, double* yp, const double* x, const double* y, const double* z,
           const std::int64_t& n, const double* blick) {
  auto& s = AUSW_ZUSTAND;
  if (blick[0] == 0.0 && blick[1] == 0.0 && blick[2] == 0.0) {
    for (I8 k = 0; k < n; ++k) xp[k] = x[k], yp[k] = y[k];
  } else {
    double r[9] = {};
    if (DREHMATRIX(r, blick[0], blick[1], blick[2]) != 0) {
      GKSINFO("<AUSW> PAPERW");
      return 1;
    }
    for (I8 k = 0; k < n; ++k) {
      xp[k] = r[0] * x[k] + r[1] * y[k] + r[2] * z[k];
      yp[k] = r[3] * x[k] + r[4] * y[k] + r[5] * z[k];
    }
  }
  if (modus == 0) return 0;
  if (modus == -1 && n > 0) {
    const auto [xa, xe] = std::minmax_element(xp, xp + n);
    const auto [ya, ye] = std::minmax_element(yp, yp + n);
    s.bild_xmin = *xa, s.bild_xmax = *xe, s.bild_ymin = *ya, s.bild_ymax = *ye;
  }
  s.bild_gesetzt = 1;
  const double zx = modus == 2 ? 0.0 : s.einfuegepunkt_x, zy = modus == 2 ? 0.0 : s.einfuegepunkt_y;
  const double sx = zx - (s.bild_xmin + s.bild_xmax) * 0.5, sy = zy - (s.bild_ymin + s.bild_ymax) * 0.5;
  for (I8 k = 0; k < n; ++k) xp[k] += sx, yp[k] += sy;
  return 0;
}

int PLAZIERE_BILD() {
  auto& s = AUSW_ZUSTAND;
  auto& marke = kausw::BEZUGSMARKE;
  s.bild_gesetzt = 0;
  if (CHECK(1) != 0) return 1;
  I8 wahl = 2;
  if (marke.zeile > 0) {
    const std::string a = kzeichnen::txt(6659, "letzter Punkt"), b = kzeichnen::txt(6660, "neuer Punkt");
    const std::size_t len = std::max(a.size(), b.size());
    std::string eintraege = a + std::string(len - a.size(), ' ') + b + std::string(len - b.size(), ' ');
    wahl = 1;
    if (BSWAHLD(kzeichnen::txt(6658, "Referenzpunkt"), eintraege.data(), static_cast<I8>(len), 2, wahl) != 0)
      return 1;
  }
  if (alle_knoten(-1) != 0) return fehlschlag();
  s.bild_gesetzt = 0;
  {
    const Gummiband band((s.bild_xmax - s.bild_xmin) * 0.5, (s.bild_ymax - s.bild_ymin) * 0.5);
    if (wahl != 1) {
      double x = marke.x, y = marke.y;
      I8 zeile = marke.zeile;
      if (BSPKT(kzeichnen::txt(6661, "Einfügepunkt"), x, y, zeile, marke.x, marke.y, 1) != 0) return 1;
      s.einfuegepunkt_x = marke.x = x;
      s.einfuegepunkt_y = marke.y = y;
    }
    if (alle_knoten(-1) != 0) {
      s.bild_gesetzt = 0;
      return fehlschlag();
    }
  }
  if (marke.zeile <= 0) {
    I8 zeile = 0, p = 0;
    double x = s.einfuegepunkt_x, y = s.einfuegepunkt_y;
    if (MARKE(zeile, p, x, y) != 0) {
      s.bild_gesetzt = 0;
      return fehlschlag();
    }
    marke.zeile = zeile;
  }
  auto& f = AUSW_WEITERE.planfenster;
  if (Q_WINDOW(f[0], f[1], f[2], f[3]) != 0) {
    s.bild_gesetzt = 0;
    return fehlschlag();
  }
  return 0;
}
