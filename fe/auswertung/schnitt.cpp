#include "fe/auswertung/schnitt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/punkte.h"
#include "drawing/kanten.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"

namespace {

using I8 = std::int64_t;

// Selection sort of the three arrays by the key array (the first smallest
// of the rest is swapped in), then one walk dropping every entry closer
// than 0.001 to its predecessor; the entry that moves up is not compared
// with that predecessor again. The new count.
I8 ordnen(double* x, double* y, double* w, I8 n, const double* schluessel) {
  for (I8 i = 0; i + 1 < n; ++i) {
    I8 k = i;
    for (I8 j = i + 1; j < n; ++j)
      if (schluessel[j] < schluessel[k]) k = j;
    if (k != i) {
      std::swap(x[i], x[k]);
      std::swap(y[i], y[k]);
      std::swap(w[i], w[k]);
    }
  }
  for (I8 i = 1; i < n; ++i) {
    const double dx = x[i] - x[i - 1], dy = y[i] - y[i - 1];
    if (dx * dx + dy * dy >= 1e-6) continue;
    for (I8 j = i; j + 1 < n; ++j) {
      x[j] = x[j + 1];
      y[j] = y[j + 1];
      w[j] = w[j + 1];
    }
    --n;
  }
  return n;
}

// Hatch colour of an area by the sign of its value.
void schraffur_farbe(double wert) { SV_SFATT(1, 5, wert > 0.0 ? 964 : 962); }

}  // namespace

I8 SCHNITT_SORT(double* x, double* y, double* wert, I8& anzahl) {
  anzahl = ordnen(x, y, wert, anzahl, x);
  return anzahl;
}

namespace kausw {

double SCHNITT_MASSSTAB = 0.0;

int schnitt_sammeln(double x1, double y1, double x2, double y2, Schnittpunkte& s) {
  s = {};
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != 20 || E_FELD.I(r, 9) != 1) continue;
    // An edge without its two points (a kind of edge that carries no
    // values, with 1 in that column for its own reasons) is passed over.
    if (E_FELD.I(r, 7) <= 0 || E_FELD.I(r, 8) <= 0) continue;
    I8 p[2]{}, iw[3]{};
    double ex[2]{}, ey[2]{}, rw[2]{};
    if (KALESW(r, p, ex, ey, iw, rw) != 0) return 1;
    double xs = 0, ys = 0, ts = 0, tl = 0;
    if (V2SGEGE(ex[0], ey[0], ex[1], ey[1], x1, y1, x2, y2, xs, ys, ts, tl) != 0) continue;
    if (ts < 0.0 || ts > 1.0 || tl < 0.0 || tl > 1.0) continue;
    // The list grows with the crossings: a long section keeps them all.
    s.x.push_back(ex[0] + (ex[1] - ex[0]) * ts);
    s.y.push_back(ey[0] + (ey[1] - ey[0]) * ts);
    const double w = rw[0] + (rw[1] - rw[0]) * ts;
    s.wert.push_back(w);
    s.maximum = std::max(s.maximum, std::fabs(w));
  }
  return 0;
}

void schnitt_ordnen(Schnittpunkte& s, bool nach_x) {
  const I8 n = ordnen(s.x.data(), s.y.data(), s.wert.data(), static_cast<I8>(s.x.size()),
                      nach_x ? s.x.data() : s.y.data());
  s.x.resize(std::size_t(n));
  s.y.resize(std::size_t(n));
  s.wert.resize(std::size_t(n));
}

}  // namespace kausw

using kausw::txt;

int PESCHNITT() {
  auto fehler = [](bool objekt) {
    GKSERR("ERROR <KALMO> PESCHNIT");
    if (objekt) OBJEND();
    return 1;
  };
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) return fehler(true);
  I8 schraffur = 0, kante = 0;
  if (QV_ATT(60, schraffur) != 0 || QV_ATT(20, kante) != 0) return fehler(true);
  auto zurueck = [&]() { return SV_ATT(60, schraffur) != 0 || SV_ATT(20, kante) != 0; };
  SV_KAATT(1, 1, 1);
  kausw::Schnittpunkte s;
  for (;;) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    I8 p = 0;
    INILOC(x0, y0);
    if (BSPKT(txt(7018, "Punkt 1"), x1, y1, p, x0, y0, 1) != 0) break;
    if (BSPKT(txt(7019, "Punkt 2"), x2, y2, p, x1, y1, 4) != 0) break;
    if (kausw::schnitt_sammeln(x1, y1, x2, y2, s) != 0) {
      OBJEND();
      zurueck();
      return fehler(false);
    }
    if (s.maximum == 0.0) break;
    auto& z = AUSW_ZUSTAND;
    if (z.hl_neu != 0) {
      z.hl_neu = 0;
      double a = 0, b = 0, c = 0, d = 0;
      Q_WINDOW(a, b, c, d);
      kausw::SCHNITT_MASSSTAB = std::hypot(c - a, d - b) / s.maximum / 20.0;
    }
    const double u = x2 - x1, v = y2 - y1;
    kausw::schnitt_ordnen(s, std::fabs(u) > std::fabs(v));
    const double l = std::hypot(u, v);
    const double Ux = u / l * kausw::SCHNITT_MASSSTAB, Uy = v / l * kausw::SCHNITT_MASSSTAB;
    const auto& X = s.x;
    const auto& Y = s.y;
    const auto& W = s.wert;
    for (std::size_t i = 0; i + 1 < X.size(); ++i) {
      const std::size_t j = i + 1;
      const double ox[2] = {X[i] - Uy * W[i], X[j] - Uy * W[j]}, oy[2] = {Y[i] + Ux * W[i], Y[j] + Ux * W[j]};
      if ((W[i] > 0.0 && W[j] < 0.0) || (W[i] < 0.0 && W[j] > 0.0)) {
        // Values of opposite signs: two triangles meeting at the zero, each
        // in the colour of its sign.
        const double t = W[i] / (W[i] - W[j]);
        const double zx = X[i] + (X[j] - X[i]) * t, zy = Y[i] + (Y[j] - Y[i]) * t;
        const double ax[3] = {X[i], zx, ox[0]}, ay[3] = {Y[i], zy, oy[0]};
        const double bx[3] = {zx, X[j], ox[1]}, by[3] = {zy, Y[j], oy[1]};
        schraffur_farbe(W[i]);
        SCHRAFFUR_POLYGON(3, ax, ay);
        schraffur_farbe(W[j]);
        SCHRAFFUR_POLYGON(3, bx, by);
        continue;
      }
      const double qx[4] = {X[i], X[j], ox[1], ox[0]}, qy[4] = {Y[i], Y[j], oy[1], oy[0]};
      schraffur_farbe(W[i] != 0.0 ? W[i] : W[j]);
      SCHRAFFUR_POLYGON(4, qx, qy);
    }
  }
  OBJEND();
  if (zurueck()) return fehler(false);
  return 0;
}
