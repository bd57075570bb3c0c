// The entity readers that make edges, marks, hatches, circles, arcs and
// ellipses: LINE, POINT, SOLID, CIRCLE, ARC, ELLIPSE, LWPOLYLINE and
// POLYLINE with its VERTEX records. Each reads the groups of its entity up
// to the next group with code 0 and makes its elements there.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dxf/lesen.h"
#include "plans/plandienste.h"
#include "core/base/fixtext.h"

namespace {

using kdxf::Attribute;
using kdxf::Gruppe;
using kdxf::Punkt3;

constexpr double kZweiPi = 6.283185307179587;
constexpr double kGrad = 0.01745329251994;

// Reads the groups of an entity into `feld` (which also sees the common
// groups first) up to the next group with code 0. 0 read, 1 failed.
template <class Feld>
int lesen(Gruppe& g, Attribute& a, Feld feld) {
  for (;;) {
    if (DXFI_READ(g) != 0) return 1;
    if (g.code == 0) return 0;
    if (!a.gruppe(g)) feld(g);
  }
}

void setzen(double* v, const Gruppe& g, std::int64_t basis) {
  if (g.code == basis) v[0] = g.reell;
  if (g.code == basis + 10) v[1] = g.reell;
  if (g.code == basis + 20) v[2] = g.reell;
}

std::string meldung(std::int64_t nr, std::string_view text) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::from_utf8(text))));
}

// Before the segments of a polyline are made from its vertices (file
// coordinates): all of them within the plan's range, and room for them.
// 0 make them, 1 the reading stops (no room), 2 left out (named).
int vorpruefen(const Punkt3& extrusion, const std::vector<double>& x, const std::vector<double>& y,
               std::string_view name) {
  for (std::size_t k = 0; k < x.size(); ++k) {
    double px = x[k], py = y[k];
    kdxf::umrechnen(extrusion, px, py);
  }
  if (kdxf::ausserhalb(name)) return 2;
  const auto n = std::int64_t(x.size());
  return kdxf::platz(n, 3 * n, kdxf::benannt(name) + ": kein Platz mehr") ? 0 : 1;
}

}  // namespace

int DXFI_LINE(Gruppe& g) {
  Attribute a;
  double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
  if (lesen(g, a, [&](const Gruppe& x) {
        setzen(p1, x, 10);
        setzen(p2, x, 11);
      }) != 0)
    return 1;
  SV_KAATT(a.typ, a.farbe, a.breite);
  if (!kdxf::anlegen()) return 0;
  kdxf::umrechnen(a.extrusion, p1[0], p1[1], p1[2]);
  kdxf::umrechnen(a.extrusion, p2[0], p2[1], p2[2]);
  if (kdxf::ausserhalb("LINE")) return 0;
  std::int64_t iel = 0, p[2] = {0, 0};
  double x[2] = {p1[0], p2[0]}, y[2] = {p1[1], p2[1]};
  return KANTE(iel, p, x, y);
}

int DXFI_POINT(Gruppe& g) {
  Attribute a;
  double p[3] = {0, 0, 0};
  if (lesen(g, a, [&](const Gruppe& x) { setzen(p, x, 10); }) != 0) return 1;
  SV_MAATT(1, a.farbe, a.farbe, 1);
  if (!kdxf::anlegen()) return 0;
  kdxf::umrechnen(a.extrusion, p[0], p[1], p[2]);
  if (kdxf::ausserhalb("POINT")) return 0;
  std::int64_t iel = 0, pk = 0;
  return MARKE(iel, pk, p[0], p[1]);
}

int DXFI_SOLID(Gruppe& g) {
  Attribute a;
  // Corners in outline order: the file's third and fourth corner cross.
  double e[5][3] = {};
  if (lesen(g, a, [&](const Gruppe& x) {
        setzen(e[0], x, 10);
        setzen(e[1], x, 11);
        setzen(e[3], x, 12);
        setzen(e[2], x, 13);
      }) != 0)
    return 1;
  SV_KAATT(a.typ, a.farbe, a.breite);
  SV_SFATT(1, 1, a.farbe);
  if (!kdxf::anlegen()) return 0;
  double x[5], y[5];
  for (int k = 0; k < 4; ++k) {
    kdxf::umrechnen(a.extrusion, e[k][0], e[k][1], e[k][2]);
    x[k] = e[k][0];
    y[k] = e[k][1];
  }
  if (kdxf::ausserhalb("SOLID")) return 0;
  x[4] = x[0];
  y[4] = y[0];
  std::int64_t iel = 0;
  if (DXF_FILLMODE == 1) {
    std::int64_t p[5] = {0, 0, 0, 0, 0};
    return SCHRAFFUR(iel, 5, p, x, y);
  }
  std::int64_t naechster = 0;
  for (int k = 0; k < 4; ++k) {
    std::int64_t p[2] = {naechster, 0};
    double xs[2] = {x[k], x[k + 1]}, ys[2] = {y[k], y[k + 1]};
    if (KANTE(iel, p, xs, ys) != 0) return 1;
    naechster = p[1];
  }
  return 0;
}

int DXFI_CIRCLE(Gruppe& g) {
  Attribute a;
  double c[3] = {0, 0, 0}, r = 0.01;
  if (lesen(g, a, [&](const Gruppe& x) {
        setzen(c, x, 10);
        if (x.code == 40) r = x.reell;
      }) != 0)
    return 1;
  SV_KRATT(a.typ, a.farbe, a.breite);
  if (!kdxf::anlegen()) return 0;
  double hx = c[0] + r, hy = c[1];
  kdxf::umrechnen(a.extrusion, c[0], c[1], c[2]);
  kdxf::umrechnen(a.extrusion, hx, hy, c[2] == 0.0 ? 0.0 : c[2]);
  if (kdxf::ausserhalb("CIRCLE")) return 0;
  double rp = 0;
  V2ABSTAND(c[0], c[1], hx, hy, rp);
  std::int64_t iel = 0, p[4] = {0, 0, 0, 0};
  double x[4] = {c[0], 0, 0, rp}, y[4] = {c[1], 0, 0, 0};
  return KREIS(iel, p, x, y, 3);
}

int DXFI_ARC(Gruppe& g) {
  Attribute a;
  double c[3] = {0, 0, 0}, r = 0.0, w1 = 0.0, w2 = 360.0;
  if (lesen(g, a, [&](const Gruppe& x) {
        setzen(c, x, 10);
        if (x.code == 40) r = x.reell;
        if (x.code == 50) w1 = x.reell;
        if (x.code == 51) w2 = x.reell;
      }) != 0)
    return 1;
  SV_KRATT(a.typ, a.farbe, a.breite);
  if (!kdxf::anlegen()) return 0;
  const double a1 = w1 * kGrad, a2 = w2 * kGrad;
  const double s = a1 <= a2 ? a2 - a1 : a2 + kZweiPi - a1;
  const double m = a1 + s / 2, w = std::fabs(s);
  double x1 = c[0] + r * std::cos(a1), y1 = c[1] + r * std::sin(a1);
  double x2 = c[0] + r * std::cos(a2), y2 = c[1] + r * std::sin(a2);
  double x3 = c[0] + r * std::cos(m), y3 = c[1] + r * std::sin(m);
  kdxf::umrechnen(a.extrusion, x1, y1);
  kdxf::umrechnen(a.extrusion, x2, y2);
  kdxf::umrechnen(a.extrusion, x3, y3);
  if (kdxf::ausserhalb("ARC")) return 0;
  double xf = 0, yf = 0, d = 0, t = 0;
  if (std::hypot(x2 - x1, y2 - y1) >= 1e-30) V2LOTF(x1, y1, x2, y2, x3, y3, xf, yf, d, t);
  if (d > 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  std::int64_t iel = 0, p[4] = {0, 0, 0, 0};
  double x[4] = {x1, x2, x3, w}, y[4] = {y1, y2, y3, 0};
  return KREIS(iel, p, x, y, 4);
}

int DXFI_ELLIPSE(Gruppe& g) {
  Attribute a;
  double c[3] = {0, 0, 0}, e[3] = {0, 0, 0}, q = 1.0, t1 = 0.0, t2 = 0.0;
  const double toleranz = DXF_GRENZWERT * DXF_FAKTOR;
  if (lesen(g, a, [&](const Gruppe& x) {
        setzen(c, x, 10);
        setzen(e, x, 11);
        if (x.code == 40) q = x.reell;
        if (x.code == 41) t1 = x.reell;
        if (x.code == 42) t2 = x.reell;
      }) != 0)
    return 1;
  SV_ELATT(a.typ, a.farbe, a.breite);
  if (!kdxf::anlegen()) return 0;
  double ex = c[0] + e[0], ey = c[1] + e[1], ez = c[2] + e[2];
  kdxf::umrechnen(a.extrusion, c[0], c[1], c[2]);
  kdxf::umrechnen(a.extrusion, ex, ey, ez);
  if (kdxf::ausserhalb("ELLIPSE")) return 0;
  double ha = 0, phi = 0;
  V2ABSTAND(c[0], c[1], ex, ey, ha);
  V2WINKEL(c[0], c[1], ex, ey, phi);
  const double hb = q * ha;
  auto positiv = [](double t) {
    if (!std::isfinite(t)) return 0.0;
    t = std::fmod(t, kZweiPi);
    if (t < 0) t += kZweiPi;
    return t;
  };
  // Closed when the parameters run from 0 to 2 pi within the tolerance, as
  // written: an end written a little above 2 pi is no arc of length 0.
  const std::int64_t art = std::fabs(t1) <= toleranz && std::fabs(t2 - kZweiPi) <= toleranz ? 1 : 2;
  t1 = positiv(t1);
  t2 = std::fabs(t2 - kZweiPi) <= 1e-12 ? kZweiPi : positiv(t2);
  // The parameters become the element's polar angles from the a axis
  // (theta = atan2(b sin t, a cos t)), the writer's rule reversed.
  auto polar = [&](double t) {
    if (ha <= 0.0) return t;
    double w = std::atan2(hb * std::sin(t), ha * std::cos(t));
    if (w < 0) w += kZweiPi;
    return t >= kZweiPi ? kZweiPi : w;
  };
  double w1 = polar(t1), w2 = polar(t2);
  std::int64_t iel = 0;
  return ELLIPSE(iel, art, phi, ha, hb, c[0], c[1], w1, w2);
}

int DXFI_LWPOLYLINE(Gruppe& g) {
  Attribute a;
  std::vector<double> x, y, b;
  std::int64_t flag = 0;
  if (lesen(g, a, [&](const Gruppe& v) {
        if (v.code == 10) {
          x.push_back(v.reell);
          y.push_back(0.0);
          b.push_back(0.0);
        } else if (!x.empty() && v.code == 20) {
          y.back() = v.reell;
        } else if (!x.empty() && v.code == 42) {
          b.back() = v.reell;
        } else if (v.code == 70) {
          flag = v.ganz;
        }
      }) != 0)
    return 1;
  SV_KAATT(a.typ, a.farbe, a.breite);
  SV_KRATT(a.typ, a.farbe, a.breite);
  if (!kdxf::anlegen()) return 0;
  if ((flag & 1) != 0 && !x.empty()) {
    x.push_back(x.front());
    y.push_back(y.front());
    b.push_back(0.0);
  }
  switch (vorpruefen(a.extrusion, x, y, "LWPOLYLINE")) {
    case 1: return 1;
    case 2: return 0;
    default: break;
  }
  for (std::size_t k = 0; k + 1 < x.size(); ++k)
    if (kdxf::segment(a.extrusion, x[k], y[k], x[k + 1], y[k + 1], b[k]) != 0) return 1;
  return 0;
}

namespace {
// The polyline head's state for its vertices.
struct Kopf {
  Attribute a;
  std::int64_t flag = 0, geschlossen = 0;
};
Kopf g_kopf;
}  // namespace

int DXFI_POLYLINE(Gruppe& g) {
  g_kopf = {};
  auto kopfgruppe = [](const Gruppe& x) {
    if (g_kopf.a.gruppe(x)) return;
    if (x.code == 70) {
      g_kopf.flag = x.ganz;
      if (x.ganz > 15) OUT24I(0, meldung(477, "POLYLINE: momentan nur flag 0+1+8 implementiert"));
    }
  };
  if (DXFI_READ(g) != 0) return 1;
  for (;;) {
    if (g.code != 0) {
      kopfgruppe(g);
      if (DXFI_READ(g) != 0) return 1;
      continue;
    }
    if (g.ist("VERTEX")) {
      const auto& k = g_kopf.a;
      SV_KAATT(k.typ, k.farbe, k.breite);
      SV_KRATT(k.typ, k.farbe, k.breite);
      if (DXF_BEREICH == 2 || DXF_BEREICH == kdxf::LESEZUSTAND.bereich) {
        g_kopf.geschlossen = (g_kopf.flag & 1) != 0 ? 1 : 0;
        if (DXFI_VERTEX(g) != 0) return 1;
      } else {
        do {
          if (DXFI_READ(g) != 0) return 1;
        } while (g.code != 0 || g.ist("VERTEX"));
      }
      continue;
    }
    if (g.ist("SEQEND")) {
      // The groups of SEQEND count as the head's; they change nothing made.
      do {
        if (DXFI_READ(g) != 0) return 1;
        if (g.code != 0) g_kopf.a.gruppe(g);
      } while (g.code != 0);
      if (g.ist("VERTEX") || g.ist("SEQEND")) continue;
      return 0;
    }
    return 0;
  }
}

int DXFI_VERTEX(Gruppe& g) {
  struct Ecke {
    double x = 0, y = 0, b = 0;
    Attribute a;
  };
  // A segment to be made, with the attributes in force for it.
  struct Strecke {
    double x1, y1, x2, y2, b;
    std::int64_t typ, farbe, breite;
  };
  const auto& k = g_kopf.a;
  Ecke start;
  start.a.typ = std::max<std::int64_t>(k.typ, 1);
  start.a.farbe = std::max<std::int64_t>(k.farbe, 1);
  start.a.breite = std::max<std::int64_t>(k.breite, 1);
  auto ecke_lesen = [&](Ecke& e) {
    return lesen(g, e.a, [&](const Gruppe& v) {
      if (v.code == 10) e.x = v.reell;
      if (v.code == 20) e.y = v.reell;
      if (v.code == 42) e.b = v.reell;
      if (v.code == 70 && v.ganz != 0 && v.ganz != 32)
        OUT24I(0, meldung(478, "VERTEX: momentan nur flag 0+32 implementiert"));
    });
  };
  // The extrusion direction is the head's; a vertex has none of its own.
  if (ecke_lesen(start) != 0) return 1;
  const double x0 = start.x, y0 = start.y;
  // The segments are made when every vertex is read: the polyline is made
  // whole or not at all.
  std::vector<Strecke> strecken;
  bool angenommen = false;
  Attribute zuletzt;
  while (g.code == 0 && g.ist("VERTEX")) {
    Ecke neu;
    neu.a.typ = start.a.typ;
    neu.a.farbe = start.a.farbe;
    neu.a.breite = start.a.breite;
    if (ecke_lesen(neu) != 0) return 1;
    angenommen = kdxf::anlegen();
    if (angenommen)
      strecken.push_back({start.x, start.y, neu.x, neu.y, start.b, start.a.typ, start.a.farbe, start.a.breite});
    zuletzt = start.a;
    start = neu;
  }
  if (g_kopf.geschlossen == 1 && angenommen)
    strecken.push_back({start.x, start.y, x0, y0, start.b, zuletzt.typ, zuletzt.farbe, zuletzt.breite});
  if (strecken.empty()) return 0;
  std::vector<double> x, y;
  for (const auto& s : strecken) {
    x.insert(x.end(), {s.x1, s.x2});
    y.insert(y.end(), {s.y1, s.y2});
  }
  switch (vorpruefen(k.extrusion, x, y, "POLYLINE")) {
    case 1: return 1;
    case 2: return 0;
    default: break;
  }
  for (const auto& s : strecken) {
    SV_KRATT(s.typ, s.farbe, s.breite);
    SV_KAATT(s.typ, s.farbe, s.breite);
    if (kdxf::segment(k.extrusion, s.x1, s.y1, s.x2, s.y2, s.b) != 0) return 1;
  }
  return 0;
}
