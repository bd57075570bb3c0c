// "Kante addieren": edges in ten input methods.
#include <cmath>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "dialogue/pick.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "graphics/eingabewarten.h"
#include "plans/check.h"

using namespace kzeichnen;

namespace {

// Stores and draws an edge; the point numbers come back.
int kante(std::int64_t& p1, double x1, double y1, std::int64_t& p2, double x2, double y2) {
  std::int64_t p[2] = {p1, p2}, n = 0;
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  if (KAEIN(n, p, x, y) != 0) return 1;
  if (KAAUS(n, x, y) != 0) return 1;
  p1 = p[0];
  p2 = p[1];
  return 0;
}

// Picks an edge at a locator position; its points. 1 cancelled, 2 unreadable.
int kante_picken(std::int64_t nr, std::string_view prompt, std::int64_t fnr, double& x0, double& y0,
                 std::int64_t echo, double* kx, double* ky) {
  for (;;) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    double x = x0, y = y0;
    if (BSPICKLC(txt(nr, prompt), row, t, id, ob, gr, x, y, echo) != 0) return 1;
    if (t != kdb::TYP_KANTE) {
      fehler(fnr, "Element ist keine Kante!");
      continue;
    }
    std::int64_t p[2]{};
    return KALES(row, p, kx, ky) != 0 ? 2 : 0;
  }
}

int methode(std::int64_t m) {
  auto& v = KANTEN_VORGABEN;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  switch (m) {
    case 1:
    case 2:
    case 3: {
      double xa = 0, ya = 0, xe = 0, ye = 0;
      std::int64_t pa = 0, pe = 0;
      if (BSPKT(txt(27, "Anfangspunkt"), xa, ya, pa, x0, y0, 1) != 0) return 0;
      for (;;) {
        if (BSPKT(txt(28, "Endpunkt"), xe, ye, pe, xa, ya, 7) != 0) return 0;
        if (pa > 0 && pe == pa) {
          fehler(29, "Punkte identisch");
          continue;
        }
        break;
      }
      if (m == 2) {
        ye = ya;
        pe = 0;
      } else if (m == 3) {
        xe = xa;
        pe = 0;
      }
      return kante(pa, xa, ya, pe, xe, ye);
    }
    case 4: {
      if (wahl(3631, "Kante parallel", {{30, "Abstand"}, {31, "durch_Punkt"}}, v.parallel) != 0) return 0;
      v.festmodus = v.parallel;
      double px = x0, py = y0, kx[2]{}, ky[2]{};
      std::int64_t echo = 1;
      if (v.parallel == 1) {
        if (zahl(32, "Abstand", v.abstand, 0, 1e20, 3) != 0) return 0;
      } else {
        std::int64_t pp = 0;
        if (BSPKT(txt(33, "Punkt"), px, py, pp, x0, y0, 1) != 0) return 0;
        echo = 4;
      }
      double lx = px, ly = py;
      const int r = kante_picken(34, "Kante picken", 35, lx, ly, echo, kx, ky);
      if (r != 0) return r == 1 ? 0 : 1;
      double d = 0, fx = 0, fy = 0, t = 0;
      if (v.parallel == 1) {
        double sx = 0, sy = 0;
        if (BSLOC(txt(36, "Seite"), sx, sy, (kx[0] + kx[1]) / 2, (ky[0] + ky[1]) / 2, 7) != 0) return 0;
        V2LOTF(kx[0], ky[0], kx[1], ky[1], sx, sy, fx, fy, d, t);
        d = d >= 0 ? std::fabs(v.abstand) : -std::fabs(v.abstand);
      } else {
        V2LOTF(kx[0], ky[0], kx[1], ky[1], px, py, fx, fy, d, t);
      }
      double xa = 0, ya = 0, xb = 0, yb = 0;
      V2LOTA2(kx[0], ky[0], kx[1], ky[1], d, d, xa, ya, xb, yb);
      std::int64_t pa = 0, pb = 0;
      return kante(pa, xa, ya, pb, xb, yb);
    }
    case 5:
    case 6: {
      double xa = 0, ya = 0;
      std::int64_t pa = 0;
      if (BSPKT(txt(37, "Anfangspunkt"), xa, ya, pa, x0, y0, 1) != 0) return 0;
      for (;;) {
        double x = 0, y = 0;
        std::int64_t p = 0;
        if (BSPKT(txt(38, "Polygonpunkt"), x, y, p, xa, ya, 7) != 0) return 0;
        if (pa > 0 && p == pa) {
          fehler(39, "Punkte identisch");
          continue;
        }
        if (m == 6) {
          v.dx = std::fabs(x - xa);
          v.dy = std::fabs(y - ya);
          if (v.dx > v.dy)
            y = ya;
          else
            x = xa;
          p = 0;
        }
        if (kante(pa, xa, ya, p, x, y) != 0) return 1;
        pa = p;
        xa = x;
        ya = y;
      }
    }
    case 7: {
      double xa = 0, ya = 0, kx[2]{}, ky[2]{};
      std::int64_t pa = 0;
      if (BSPKT(txt(40, "Anfangspunkt"), xa, ya, pa, x0, y0, 1) != 0) return 0;
      double lx = xa, ly = ya;
      const int r = kante_picken(41, "Kante picken", 42, lx, ly, 4, kx, ky);
      if (r != 0) return r == 1 ? 0 : 1;
      double fx = 0, fy = 0, d = 0, t = 0;
      V2LOTF(kx[0], ky[0], kx[1], ky[1], xa, ya, fx, fy, d, t);
      std::int64_t pf = 0;
      if (std::fabs(d) >= 1e-5) return kante(pa, xa, ya, pf, fx, fy);
      do {
        if (zahl(43, "Kante zu klein, Lotlänge(m) ?", v.lotlaenge, -1e10, 1e10, 3) != 0) return 0;
      } while (std::fabs(v.lotlaenge) < 1e-5);
      double bx = 0, by = 0, ax = 0, ay = 0;
      V2LOTAB(kx[0], ky[0], kx[1], ky[1], v.lotlaenge, t, bx, by, ax, ay);
      std::int64_t pb = 0, pt = 0;
      return kante(pb, bx, by, pt, ax, ay);
    }
    case 8:
    case 9: {
      if (wahl(44, "Kante fest",
               {{45, "Länge/Winkel"}, {46, "deltax/deltay"}, {7364, "delta_x/Winkel"}, {7365, "delta_y/Winkel"}},
               v.festmodus) != 0)
        return 0;
      double xa = 0, ya = 0;
      std::int64_t pa = 0;
      if (BSPKT(txt(47, "Anfangspunkt"), xa, ya, pa, x0, y0, 1) != 0) return 0;
      const std::int64_t f = v.festmodus;
      for (;;) {
        double xe = xa, ye = ya;
        for (;;) {
          if (f == 1) {
            if (zahl(48, "Länge", v.laenge, -1e10, 1e10, 3) != 0) return 0;
            if (std::fabs(v.laenge) < 1e-5) {
              fehler(49, "Länge zu klein");
              continue;
            }
          }
          if (f != 2 && zahl(50, "Winkel (°)", v.winkel, -360, 360, 1) != 0) return 0;
          const double a = v.winkel * kGradBogen;
          if ((f == 2 || f == 3) && zahl(51, "delta_x", v.dx, -1e20, 1e20, 3) != 0) return 0;
          if ((f == 2 || f == 4) && zahl(52, "delta_y", v.dy, -1e20, 1e20, 3) != 0) return 0;
          if (f == 2) {
            if (std::fabs(v.dx) < 1e-5 && std::fabs(v.dy) < 1e-5) {
              fehler(53, "Kante zu klein");
              continue;
            }
            xe = xa + v.dx;
            ye = ya + v.dy;
            break;
          }
          if (f == 3 || f == 4) {
            const double d = std::fabs(f == 3 ? v.dx : v.dy);
            const double c = std::fabs(f == 3 ? std::cos(a) : std::sin(a));
            if (d < 1e-5) {
              fehler(49, "Länge zu klein");
              continue;
            }
            v.laenge = c < 1e-5 ? d : d / c;
          }
          xe = xa + v.laenge * std::cos(a);
          ye = ya + v.laenge * std::sin(a);
          break;
        }
        std::int64_t pe = 0;
        if (kante(pa, xa, ya, pe, xe, ye) != 0) return 1;
        if (m == 8) return 0;
        pa = pe;
        xa = xe;
        ya = ye;
      }
    }
    case 10: {
      if (zahl(0, "minimale Kantenlänge", v.minimal, 1e-10, 100, 3) != 0) return 0;
      OUT22(0, txt(47, "Anfangspunkt"));
      LOC_SET_ZIEHABSTAND(v.minimal);
      LOC_SET_ZIEHEN(33);
      std::int64_t ob = 0;
      if (OBJBEG(ob) != 0) return 1;
      double xa = x0, ya = y0;
      std::int64_t pa = 0;
      for (;;) {
        std::int64_t modus = 0;
        LOC_GET_ZIEHEN(modus);
        double x = 0, y = 0;
        if (BSPKT_KANTE(txt(47, "Anfangspunkt"), x, y, xa, ya, 1) != 0) return 0;
        if (modus != 34) {
          xa = x;
          ya = y;
          pa = 0;
          LOC_SET_ZIEHEN(34);
          continue;
        }
        if (std::hypot(x - xa, y - ya) < v.minimal) continue;
        std::int64_t p[2] = {pa, 0}, n = 0;
        double kx[2] = {xa, x}, ky[2] = {ya, y};
        if (KANTE(n, p, kx, ky) != 0) return 1;
        pa = p[1];
        xa = x;
        ya = y;
      }
    }
    default:
      return 0;
  }
}

}  // namespace

int KA_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& v = KANTEN_VORGABEN;
  int r = 0;
  if (wahl(17, "Kante addieren",
           {{18, "beliebig"}, {19, "horizontal"}, {20, "vertikal"}, {21, "paralell"}, {22, "Polygon beliebig"},
            {23, "Polygon orthogonal"}, {24, "senkrecht"}, {25, "fest"}, {26, "Polygon fest"}, {0, "Polygon malen"}},
           v.methode) == 0)
    r = methode(v.methode);
  OBJEND();
  LOC_SET_ZIEHEN(0);
  return r;
}
