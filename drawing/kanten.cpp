#include "drawing/kanten.h"

#include <cmath>
#include <string>

#include "core/base/geom2d.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/pick.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"

namespace kzeichnen {
KantenArbeit KANTEN_ARBEIT;
KantenVorgaben KANTEN_VORGABEN;

int kante_lesen(std::int64_t& row) { return KALES(row, KANTEN_ARBEIT.punkte, KANTEN_ARBEIT.x, KANTEN_ARBEIT.y); }
int kante_zeichnen(std::int64_t& row) { return KAAUS(row, KANTEN_ARBEIT.x, KANTEN_ARBEIT.y); }
int kante_loeschen(std::int64_t& row) { return KALOE(row); }
}  // namespace kzeichnen

using namespace kzeichnen;

int KAEIN(std::int64_t& n, std::int64_t* ipkt, double* x, double* y) {
  if (n > 0) return 0;
  n = 0;
  std::int64_t row = 0;
  if (ELEMPLATZ(row) != 0) return 1;
  if (PKTEIN(ipkt[0], x[0], y[0]) != 0) return 1;
  if (PKTEIN(ipkt[1], x[1], y[1]) != 0) {
    PKTLOE(ipkt[0]);  // the first reference goes back: nothing half stored
    return 1;
  }
  zeile_stempeln(row, kdb::TYP_KANTE);
  E_FELD.I(row, 7) = ipkt[0];
  E_FELD.I(row, 8) = ipkt[1];
  n = row;
  return 0;
}

int KALES(const std::int64_t& n, std::int64_t* ipkt, double* x, double* y) {
  if (n < 1) return 1;
  const E_FELD_t& E = E_FELD;  // read only: the row's change record stays as it is
  ipkt[0] = E.I(n, 7);
  ipkt[1] = E.I(n, 8);
  PKTLES(ipkt[0], x[0], y[0]);
  return PKTLES(ipkt[1], x[1], y[1]);
}

int KALESW(const std::int64_t& n, std::int64_t* ipkt, double* x, double* y, std::int64_t* iw, double* rw) {
  if (KALES(n, ipkt, x, y) != 0) return 1;
  for (int k = 0; k < 3; ++k) iw[k] = E_FELD.I(n, 9 + k);
  rw[0] = E_FELD.R(n, 1);
  rw[1] = E_FELD.R(n, 2);
  return 0;
}

int KAEINW(const std::int64_t& n, const std::int64_t* iw, const double* rw) {
  if (n < 1 || n > E_FELD.anzahl) return 1;
  for (int k = 0; k < 3; ++k) E_FELD.I(n, 9 + k) = iw[k];
  E_FELD.R(n, 1) = rw[0];
  E_FELD.R(n, 2) = rw[1];
  return 0;
}

int KAAUS(const std::int64_t& n, const double* x, const double* y) {
  if (n < 1) return 1;
  segment_auf(n, 2);
  GPL(2, x, y);
  if (E_FELD.I(n, 9) == 9) {
    const double xm = (x[0] + x[1]) / 2, ym = (y[0] + y[1]) / 2;
    double ux = 0, uy = 0, l = 0;
    std::int64_t g = 0;
    CUPVEK(x[0], y[0], x[1], y[1], 0.0, 1.0, ux, uy, g);
    GSCHUP(ux, uy);
    V2ABSTAND(x[0], y[0], x[1], y[1], l);
    GSTXAL(CTXAL.ausrichtung[3], CTXAL.ausrichtung[10]);
    GTX(xm, ym, zahltext(l, 3) + "/" + zahltext(E_FELD.R(n, 1), 3));
    GSTXAL(CTXAL.ausrichtung[2], CTXAL.ausrichtung[6]);
    GTX(xm, ym, zahltext(E_FELD.R(n, 2), 1));
  }
  segment_zu();
  if (dxf_aktiv() && DXF_SCHREIBER.line) {
    const auto a = linienattribute(n);
    DXF_SCHREIBER.line(x[0], y[0], x[1], y[1], a.lt, a.farbe, E_FELD.I(n, 6), a.breite);
  }
  return 0;
}

int KALOE(const std::int64_t& n) {
  if (n < 1) return 1;
  const std::int64_t p1 = E_FELD.I(n, 7), p2 = E_FELD.I(n, 8);
  ELEMFREI(n);
  if (p1 > 0) PKTLOE(p1);
  if (p2 > 0) PKTLOE(p2);
  return 0;
}

int KA_WAND() {
  auto& v = KANTEN_VORGABEN;
  for (;;) {
    std::int64_t n = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(41, "Kante picken"), n, t, id, ob, gr) != 0) return 0;
    if (t != kdb::TYP_KANTE) {
      fehler(42, "Element ist keine Kante!");
      continue;
    }
    if (n < 1 || n > E_FELD.anzahl) {
      OBJEND();
      return 1;
    }
    double x[2]{}, y[2]{};
    if (PKTLES(E_FELD.I(n, 7), x[0], y[0]) != 0 || PKTLES(E_FELD.I(n, 8), x[1], y[1]) != 0) {
      OBJEND();
      return 1;
    }
    if (E_FELD.R(n, 1) > 0) v.wanddicke = E_FELD.R(n, 1);
    if (E_FELD.R(n, 2) > 0) v.emodul = E_FELD.R(n, 2);
    if (zahl(3183, "Wandstärke (m)", v.wanddicke, 0.001, 2e10, 3) != 0) return 0;
    if (zahl(3184, "E-Modul (MN/m2) oder Verhältniswert", v.emodul, 0.1, 1e10, 1) != 0) return 0;
    E_FELD.I(n, 9) = 9;
    E_FELD.I(n, 10) = 0;
    E_FELD.I(n, 11) = 0;
    E_FELD.R(n, 1) = v.wanddicke;
    E_FELD.R(n, 2) = v.emodul;
    GDSG(n);
    if (KAAUS(n, x, y) != 0) {
      OBJEND();
      return 1;
    }
  }
}
