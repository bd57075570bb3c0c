#include "drawing/linien.h"

#include <bit>
#include <cmath>

#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"

LINIEN_VORBELEGUNG_t LINIEN_VORBELEGUNG;

namespace kzeichnen {
LinienArbeit LINIEN_ARBEIT;
Nachbarn NACHBARN;

int linie_lesen(std::int64_t& row) {
  auto& a = LINIEN_ARBEIT;
  return LILES(row, a.punkte, a.x, a.y, a.art);
}
int linie_zeichnen(std::int64_t& row) { return LIAUS(row, LINIEN_ARBEIT.x, LINIEN_ARBEIT.y); }
int linie_loeschen(std::int64_t& row) { return LILOE(row); }
}  // namespace kzeichnen

using namespace kzeichnen;

namespace {
double reell(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }
}  // namespace

int LILES(const std::int64_t& row, std::int64_t* punkte, double* x, double* y, std::int64_t& art) {
  if (row <= 0) return 1;
  punkte[1] = E_FELD.I(row, 7);
  punkte[2] = E_FELD.I(row, 8);
  if (PKTLES(punkte[1], x[1], y[1]) != 0) return 1;
  if (punkte[2] >= 1 && PKTLES(punkte[2], x[2], y[2]) != 0) return 1;
  x[3] = E_FELD.R(row, 1);
  y[3] = E_FELD.R(row, 2);
  const std::int64_t f = E_FELD.I(row, 4);
  art = (f >= 1 && E_FELD_t::in_field(f)) ? E_FELD.I(f, 7) : (punkte[2] >= 1 ? 2 : 1);
  LINIEN_VORBELEGUNG.art = art;
  return 0;
}

void LIRECH(const std::int64_t& row, double* x, double* y) {
  const std::int64_t art = LINIEN_VORBELEGUNG.art;
  const double r1 = x[3], r2 = y[3];
  if (art <= 2) {
    if (E_FELD.I(row, 8) > 0) {
      const double f0 = reell(row, 9);
      const double f = f0 >= 0.005 ? f0 : 0.1;
      const double dx = x[2] - x[1], dy = y[2] - y[1], L = std::hypot(dx, dy);
      if (L < 1e-30) {
        x[4] = x[6] = x[1];
        y[4] = y[6] = y[1];
        x[5] = x[7] = x[2];
        y[5] = y[7] = y[2];
        return;
      }
      const double nx = -dy / L, ny = dx / L;
      x[4] = x[1] + r1 * nx;
      y[4] = y[1] + r1 * ny;
      const double c = std::cos(r2), s = std::sin(r2);
      x[5] = x[4] + c * dx - s * dy;
      y[5] = y[4] + s * dx + c * dy;
      const double ex = (x[5] - x[4]) / L, ey = (y[5] - y[4]) / L;
      x[6] = x[4] - f * L * ex;
      y[6] = y[4] - f * L * ey;
      x[7] = x[5] + f * L * ex;
      y[7] = y[5] + f * L * ey;
    } else {
      const double a0 = reell(row, 10), b0 = reell(row, 11);
      const double a = a0 > 0 ? a0 : 2.0, b = b0 > 0 ? b0 : 2.0;
      const double dx = std::cos(r2), dy = std::sin(r2);
      x[4] = x[1] - r1 * dy;
      y[4] = y[1] + r1 * dx;
      x[5] = x[4] + 10.0 * dx;
      y[5] = y[4] + 10.0 * dy;
      x[6] = x[4] - a * dx;
      y[6] = y[4] - a * dy;
      x[7] = x[4] + b * dx;
      y[7] = y[4] + b * dy;
    }
    return;
  }
  if (art > 4) return;
  double rho = r1;
  if (art == 4) {
    rho = std::fabs(std::hypot(x[2] - x[1], y[2] - y[1]) - r1);
    if (rho < 1e-10) rho = 1.0;
  }
  x[4] = x[1];
  y[4] = y[1];
  x[5] = x[1];
  y[5] = y[1] + rho;
  x[6] = rho;
  y[6] = r2;
}

int LIEIN(const std::int64_t& art, std::int64_t& row, std::int64_t* punkte, double* x, double* y) {
  if (row > 0) return 0;
  const bool zwei = art == 2 || art == 4;
  if (PKTEIN(punkte[1], x[1], y[1]) != 0) return 1;
  if (zwei) {
    if (PKTEIN(punkte[2], x[2], y[2]) != 0) {
      PKTLOE(punkte[1]);
      return 1;
    }
  } else {
    punkte[2] = 0;
  }
  auto zurueck = [&] {
    PKTLOE(punkte[1]);
    if (zwei) PKTLOE(punkte[2]);
  };
  std::int64_t n = 0;
  if (ELEMPLATZ(n) != 0) {
    zurueck();
    return 1;
  }
  std::int64_t f = 0;
  if (art >= 3) {
    // The main row is taken before the continuation row is searched.
    E_FELD.I(n, 1) = kdb::TYP_LINIE;
    f = n + 1;
    if (ELEMPLATZ(f) != 0) {
      E_FELD.I(n, 1) = 0;
      zurueck();
      return 1;
    }
  }
  zeile_stempeln(n, kdb::TYP_LINIE);
  E_FELD.I(n, 4) = f;
  E_FELD.I(n, 7) = punkte[1];
  E_FELD.I(n, 8) = punkte[2];
  E_FELD.I(n, 9) = std::bit_cast<std::int64_t>(LINIEN_VORBELEGUNG.faktor);
  E_FELD.I(n, 10) = std::bit_cast<std::int64_t>(LINIEN_VORBELEGUNG.links);
  E_FELD.I(n, 11) = std::bit_cast<std::int64_t>(LINIEN_VORBELEGUNG.rechts);
  E_FELD.R(n, 1) = x[3];
  E_FELD.R(n, 2) = y[3];
  if (f > 0) {
    for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(f, c) = 0;
    E_FELD.R(f, 1) = E_FELD.R(f, 2) = 0.0;
    E_FELD.I(f, 1) = -kdb::TYP_LINIE;
    E_FELD.I(f, 7) = art;
  }
  row = n;
  return 0;
}

int LIAUS(const std::int64_t& row, double* x, double* y) {
  if (row < 1) return 1;
  segment_auf(row, 3);
  LIRECH(row, x, y);
  const std::int64_t art = LINIEN_VORBELEGUNG.art;
  if (art <= 2) {
    const double px[2] = {x[6], x[7]}, py[2] = {y[6], y[7]};
    GPL(2, px, py);
    if (dxf_aktiv() && DXF_SCHREIBER.line) {
      const auto a = linienattribute(row);
      DXF_SCHREIBER.line(x[6], y[6], x[7], y[7], a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
    }
  } else if (art <= 4) {
    const double px[2] = {x[4], x[5]}, py[2] = {y[4], y[5]};
    GKCIRC(2, px, py, 1, 0);
    if (dxf_aktiv() && DXF_SCHREIBER.circle) {
      const auto a = linienattribute(row);
      DXF_SCHREIBER.circle(1, px, py, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
    }
  }
  segment_zu();
  return 0;
}

int LILOE(const std::int64_t& row) {
  if (row <= 0) return 1;
  const std::int64_t p1 = E_FELD.I(row, 7), p2 = E_FELD.I(row, 8);
  ELEMFREI(row);
  if (p1 > 0) PKTLOE(p1);
  if (p2 > 0) PKTLOE(p2);
  return 0;
}

void LIBEZZAHL(const std::int64_t& row, const std::int64_t& n) {
  if (row < 1 || row > E_FELD.anzahl || E_FELD.typ(row) != kdb::TYP_LINIE || n == 0) return;
  std::int64_t& c = E_FELD.I(row, 5);
  c += n;
  if (c < 0) c = 0;
}

int LITEST(const std::int64_t& typ, const std::int64_t& row, const std::int64_t& gewuenscht) {
  if (typ != kdb::TYP_LINIE) {
    fehler(976, "Element ist keine Linie");
    return 1;
  }
  if (gewuenscht < 1) return 0;
  if (row < 1 || row > E_FELD.anzahl) return 1;
  std::int64_t p[3]{}, art = 0;
  double x[8]{}, y[8]{};
  if (LILES(row, p, x, y, art) != 0) return 1;
  if ((art <= 2 && gewuenscht <= 2) || (art >= 3 && gewuenscht >= 3)) return 0;
  fehler(1012, "Typ = Linie, aber falsche Linienart");
  return 1;
}

int LIBEZPKTE(const std::int64_t& row, std::int64_t& art) {
  if (row < 1 || row > E_FELD.anzahl || E_FELD.typ(row) != kdb::TYP_LINIE) return 1;
  std::int64_t p[3]{};
  double x[8]{}, y[8]{};
  return LILES(row, p, x, y, art);
}
