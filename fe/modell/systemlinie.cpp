#include "fe/modell/systemlinie.h"

#include <cmath>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "dialogue/auswahl.h"
#include "dialogue/pick.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"

namespace kfe {
std::int64_t SYSTEMLINIE_ANTWORT = 1;

int systemlinie_rechnen(const double* px, const double* py, const double* qx, const double* qy, double a,
                        double* sx, double* sy) {
  const double d1x = px[1] - px[0], d1y = py[1] - py[0];
  const double d2x = qx[1] - qx[0], d2y = qy[1] - qy[0];
  const double skalar = d1x * d2x + d1y * d2y;
  if (std::fabs(skalar) < 1e-8) return 1;
  const double nx = -d1y, ny = d1x;
  for (int i = 0; i < 2; ++i) {
    const double t = ((px[i] - qx[i]) * d2y - (py[i] - qy[i]) * d2x) / skalar;
    sx[i] = px[i] + a * t * nx;
    sy[i] = py[i] + a * t * ny;
  }
  return 0;
}
}  // namespace kfe

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;

struct Strecke {
  double x[2]{}, y[2]{};
};

// An edge from (x1, y1) to (x2, y2) with the edge presets; its row.
int kante(double x1, double y1, double x2, double y2, I8& zeile) {
  I8 p[2] = {0, 0};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  return KANTE(zeile, p, x, y);
}
int kante(const Strecke& s) {
  I8 zeile = 0;
  return kante(s.x[0], s.y[0], s.x[1], s.y[1], zeile);
}

// An edge picked until it is one; its end points. 1 cancelled (-1) or not
// readable (1) in st.
int kante_picken(I8 nr, std::string_view text, Strecke& s, int& st) {
  I8 zeile = 0;
  for (;;) {
    I8 typ = 0, pickid = 0, obj = 0, grp = 0;
    if (BSPICK(txt(nr, text), zeile, typ, pickid, obj, grp) != 0) {
      st = -1;
      return 1;
    }
    if (CHECK_TYP(20, typ) == 0) break;
  }
  I8 p[2]{};
  st = KALES(zeile, p, s.x, s.y) != 0 ? 1 : 0;
  return st == 0 ? 0 : 1;
}

double abstand(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The end of the segment that lies farther from (x, y): the first only
// when it is strictly farther.
int fernes_ende(const Strecke& s, double x, double y) {
  return abstand(s.x[0], s.y[0], x, y) > abstand(s.x[1], s.y[1], x, y) ? 0 : 1;
}

int schnitt(const Strecke& a, const Strecke& b, double& x, double& y) {
  double t1 = 0, t2 = 0;
  return V2SGEGE(a.x[0], a.y[0], a.x[1], a.y[1], b.x[0], b.y[0], b.x[1], b.y[1], x, y, t1, t2);
}

// The pairs until a pick is cancelled, and the end of the chain.
int systemlinien() {
  I8& wort = kfe::SYSTEMLINIE_ANTWORT;
  I8 w = wort;
  if (kzeichnen::wahl(7250, "Abstand der Systemlinie von der 1. Kante", {{7251, "1/2"}, {7252, "1/3"}}, w) != 0)
    return 0;
  wort = w;
  const double a = w == 1 ? 0.5 : 1.0 / 3.0;
  Strecke offen;  // the line of the last pair, from its start (a corner of the chain)
  I8 paare = 0, erste_kante = 0;
  for (;;) {
    Strecke k1, k2, s;
    int st = 0;
    if (kante_picken(7253, "1. Kante picken", k1, st) != 0 || kante_picken(7254, "2. Kante picken", k2, st) != 0) {
      if (st > 0) return 1;
      break;
    }
    if (kfe::systemlinie_rechnen(k1.x, k1.y, k2.x, k2.y, a, s.x, s.y) != 0) return 1;
    if (paare > 0) {
      double x = 0, y = 0;
      if (schnitt(offen, s, x, y) != 0) return 1;
      const int i = fernes_ende(offen, x, y);
      I8 zeile = 0;
      if (kante(offen.x[i], offen.y[i], x, y, zeile) != 0) return 1;
      if (paare == 1) erste_kante = zeile;
      const int j = fernes_ende(s, x, y);
      s = {{x, s.x[j]}, {y, s.y[j]}};
    }
    offen = s;
    ++paare;
  }
  if (paare == 0) return 0;
  if (paare < 3) return kante(offen);
  I8 ja = wort;
  if (Q_JN(txt(7255, "Anfang mit Ende verbinden?"), ja) != 0) return 0;
  wort = ja;
  if (ja != 1) return kante(offen);
  // Closed at the intersection of the last system line with the first.
  Strecke erste;
  I8 p[2]{};
  if (KALES(erste_kante, p, erste.x, erste.y) != 0) return 1;
  double x = 0, y = 0;
  if (schnitt(offen, erste, x, y) != 0) return 1;
  if (LOESCH(erste_kante) != 0) return 1;
  I8 zeile = 0;
  if (kante(x, y, erste.x[1], erste.y[1], zeile) != 0) return 1;
  return kante(offen.x[0], offen.y[0], x, y, zeile);
}

}  // namespace

int SYSTEMLINIE() {
  SAVE_ATTRIBUTES();
  I8 folie = 1;
  QV_FOLIE(folie);
  SV_KAATT(1, 961, 1);
  FOLIEVOR(1, 997);
  const int st = systemlinien();
  FOLIEVOR(1, folie);
  RESTORE_ATTRIBUTES();
  return st;
}
