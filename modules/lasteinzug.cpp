#include "modules/lasteinzug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "dialogue/auswahl.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "plans/check.h"

namespace {

using I8 = std::int64_t;

struct Werte {
  I8 wahl = 1, ordinaten = 1, mittel = 2;
  double g = 6.0, q = 2.75;
};
Werte W;

constexpr int kEcken = 20;
constexpr I8 kTextklasse = kdb::TYP_TEXT;

std::string txt(I8 nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

int liste(I8 nr, std::string_view titel, std::vector<std::pair<I8, std::string_view>> e, I8& wahl) {
  std::string alt;
  for (const auto& [n, t] : e) alt += kbase::pad(txt(n, t), 80);
  I8 w = wahl;
  if (BSWAHLD(txt(nr, titel), alt.data(), 80, I8(e.size()), w) != 0 || w < 1 || w > I8(e.size())) return 1;
  wahl = w;
  return 0;
}

std::string lasten(double g, double q, double f) {
  return kmodul::zwei_stellen(g * f) + "/" + kmodul::zwei_stellen(q * f) + "/" + kmodul::zwei_stellen((g + q) * f);
}

int text(double x, double y, double winkel_rad, const std::string& t) {
  I8 iel = 0, ipkt = 0, iref = 0;
  double xx = x, yy = y, w = winkel_rad * 180.0 / M_PI;
  return TEXTE(iel, ipkt, xx, yy, w, iref, t) == 0 ? 0 : 1;
}

void offen_melden() { OUT24(txt(289, "Fläche ist nicht geschlossen")); }

void ausrichtung(I8 v) {
  I8 word = 0;
  QV_ATT(kTextklasse, word);
  S_TXAL(2, v, word);
  SV_ATT(kTextklasse, word);
}

// The absolute area of the polygon of the corners (closed back to corner 1).
double flaeche(const std::vector<double>& x, const std::vector<double>& y) {
  double a = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const std::size_t n = k + 1 < x.size() ? k + 1 : 0;
    a += x[k] * y[n] - x[n] * y[k];
  }
  return std::abs(0.5 * a);
}

// One polygon: 0 done (or dropped), 1 a text failed, 2 the loads cancelled.
int polygon() {
  I8 g = 0;
  GRPBEG(g);
  double gw = W.g, qw = W.q;
  if (BSREALD(txt(3211, "Eigengewicht (kN/m²)"), gw, 0.001, 100000.0, 2) != 0) return 2;
  W.g = gw;
  if (BSREALD(txt(3212, "Verkehrslast (kN/m²)"), qw, 0.001, 100000.0, 2) != 0) return 2;
  W.q = qw;
  OUT24I(0, txt(3213, "Auf die erste Strecke der Fläche wird gemittelt"));
  std::vector<double> x, y;
  std::vector<I8> p;
  bool geschlossen = false;
  for (int i = 1; i <= kEcken && !geschlossen; ++i) {
    double xi = i > 1 ? x.back() : 0.0, yi = i > 1 ? y.back() : 0.0;
    I8 pk = 0;
    const double x0 = xi, y0 = yi;
    const std::string prompt = txt(3214, "Eckpunkt(Anfangspunkt=Endpunkt)") + " " + std::to_string(i);
    if (BSPKT(prompt, xi, yi, pk, x0, y0, i == 1 ? 1 : 4) != 0) {
      // The polygon is dropped: say so when it had begun.
      if (i > 1) offen_melden();
      return 0;
    }
    // Corner 1 again closes the polygon: the point it caught, or (a typed
    // corner catches none) its very coordinates, as the drawing database
    // shares a point. A corner merely near it is a corner of its own.
    geschlossen = i >= 3 && ((p[0] > 0 && pk == p[0]) ||
                             (std::fabs(xi - x[0]) < kdb::kPointTol && std::fabs(yi - y[0]) < kdb::kPointTol));
    if (geschlossen) xi = x[0], yi = y[0];
    x.push_back(xi), y.push_back(yi), p.push_back(pk);
    if (i >= 3 && W.ordinaten == 2) {
      double fx = 0, fy = 0, d = 0, t = 0;
      V2LOTF(x[0], y[0], x[1], y[1], xi, yi, fx, fy, d, t);
      const double s = std::abs(d);
      if (s > 0.01) {
        ausrichtung(3);
        double w = 0;
        V2WINKEL(fx, fy, xi, yi, w);
        const int f = text(0.5 * (fx + xi), 0.5 * (fy + yi), w, lasten(W.g, W.q, s));
        ausrichtung(5);
        if (f != 0) return 1;
      }
    }
  }
  // Twenty corners and still open: they are the polygon (closed by the
  // edge back to corner 1), and the user is told so. Corners typed ahead
  // beyond the twentieth belong to no polygon: they are dropped, not taken
  // as the next polygon's loads.
  if (!geschlossen) {
    OUT24(txt(0, "Höchstens 20 Eckpunkte: Fläche am 20. Eckpunkt geschlossen"));
    kdialog::rest_verwerfen();
  }
  if (W.mittel == 2 && x.size() >= 2) {
    const double a = flaeche(x, y);
    const double l = std::hypot(x[1] - x[0], y[1] - y[0]);
    if (l > 0) {
      double w = 0;
      V2WINKEL(x[0], y[0], x[1], y[1], w);
      if (text(0.5 * (x[0] + x[1]), 0.5 * (y[0] + y[1]), w, lasten(W.g, W.q, a / l)) != 0) return 1;
    }
  }
  GRPEND();
  return 0;
}

}  // namespace

namespace kmodul {
void lasteinzug_zuruecksetzen() { W = {}; }

std::string zwei_stellen(double v) {
  const double h = v * 100.0;
  if (!(std::fabs(h) < 9.0e15)) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
  }
  // A product that lies a few units of its last binary digit beside the
  // half is the half it stands for (within a millionth of a hundredth at
  // most: a large load is no half for being near one by its own size).
  double r = std::round(h);
  const double t = std::trunc(h);
  if (std::fabs(std::fabs(h - t) - 0.5) <= std::min(1e-9 * std::max(1.0, std::fabs(h)), 1e-6))
    r = t + (h < 0 ? -1.0 : 1.0);
  const auto n = static_cast<std::int64_t>(r);
  const std::int64_t a = n < 0 ? -n : n;
  char b[64];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", n < 0 ? "-" : "", static_cast<long long>(a / 100),
                static_cast<long long>(a % 100));
  return b;
}
}  // namespace kmodul

int LASTEINZUGSFLAECHEN() {
  if (CHECK(1) != 0) return 1;
  I8 alt = 0;
  QV_ATT(kTextklasse, alt);
  auto ende = [alt](int s) {
    GRPEND();
    SV_ATT(kTextklasse, alt);
    return s;
  };
  if (SV_TXTATT(1, 0.0, 1, 2, 5, -1, 0, 0.7, 0.0, 1, 0, 0) != 0) return ende(1);
  if (liste(3202, "Lasteinzugsflächen", {{3203, "mittlere_Lasten+Lastordinaten"}, {3204, "Winkelaufteilung"}},
            W.wahl) != 0)
    return ende(0);
  if (W.wahl == 2) {
    OUT24I(0, txt(3215, "funktioniert noch nicht"));
    return ende(0);
  }
  if (liste(3205, "Lastordinaten", {{3206, "ohne"}, {3207, "mit"}}, W.ordinaten) != 0) return ende(0);
  if (liste(3208, "mittlere Linienlasten", {{3209, "ohne"}, {3210, "mit"}}, W.mittel) != 0) return ende(0);
  if (W.ordinaten == 1 && W.mittel == 1) W.mittel = 2;
  for (;;) {
    const int s = polygon();
    if (s == 2) return ende(0);
    if (s == 1) return ende(1);
  }
}
