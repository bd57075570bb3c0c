#include "construction/waende.h"

#include <cmath>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/setters.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/kantenbearbeitung.h"
#include "plans/check.h"

WAND_VORBELEGUNG_t WAND_VORBELEGUNG;
WAND_ZUSTAND_t WAND_ZUSTAND;

namespace kbau {

void wand_kopf_binden() {
  auto& v = WAND_VORBELEGUNG;
  kdb::kopf_binden(364, &v.doppelstrich_breite);
  kdb::kopf_binden(365, &v.doppelstrich_typ);
  kdb::kopf_binden(366, &v.doppelstrich_farbe);
  kdb::kopf_binden(367, &v.doppelstrich_abstand);
  kdb::kopf_binden(368, &v.doppelstrich_lage);
  kdb::kopf_binden(369, &v.wandtyp);
  kdb::kopf_binden(370, &v.tuertyp);
  kdb::kopf_binden(371, &v.fassade_dicke);
  kdb::kopf_binden(372, &v.fassade_abstand);
  kdb::kopf_binden(373, &v.anschlag_laenge);
  kdb::kopf_binden(374, &v.anschlag_dicke);
  kdb::kopf_binden(375, &v.anschlag_rand);
  kdb::kopf_binden(390, &v.rahmen_lage);
}

}  // namespace kbau

namespace {

using kzeichnen::fehler;
using kzeichnen::txt;
using kzeichnen::wahl;
using kzeichnen::zahl;

constexpr double kKlein = 1e-5;

enum Modus : std::int64_t {
  kBeliebig = 1,
  kHorizontal,
  kVertikal,
  kPolyBel,
  kPolyOrthog,
  kSenkrecht,
  kFest,
  kPolyFest,
  kParallel
};

// The line of P1 P2 moved by d (positive to the left of P1 -> P2).
struct Strecke {
  double x1, y1, x2, y2;
};
Strecke versetzt(const Strecke& s, double d) {
  Strecke r{};
  V2LOTA2(s.x1, s.y1, s.x2, s.y2, d, d, r.x1, r.y1, r.x2, r.y2);
  return r;
}

// Signed distance of (x, y) from the line of s and its parameter there.
double abstand(const Strecke& s, double x, double y, double* t = nullptr) {
  double fx = 0, fy = 0, a = 0, u = 0;
  V2LOTF(s.x1, s.y1, s.x2, s.y2, x, y, fx, fy, a, u);
  if (t) *t = u;
  return a;
}

// An edge with the current preset; points by number (> 0) or place.
int kante(const Strecke& s, std::int64_t p1, std::int64_t p2, std::int64_t& row, std::int64_t* aus = nullptr) {
  std::int64_t p[2] = {p1, p2};
  double x[2] = {s.x1, s.x2}, y[2] = {s.y1, s.y2};
  if (KANTE(row, p, x, y) != 0) return 1;
  if (aus) aus[0] = p[0], aus[1] = p[1];
  return 0;
}

// An edge picked (pick again on other elements); 1 cancelled.
int kante_picken(std::int64_t nr, std::string_view text, std::int64_t fehler_nr, std::int64_t& row) {
  for (;;) {
    std::int64_t typ = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(nr, text), row, typ, id, ob, gr) != 0) return 1;
    if (typ == kdb::TYP_KANTE) return 0;
    fehler(fehler_nr, "Element ist keine Kante!");
  }
}

int kante_lesen(std::int64_t row, Strecke& s) {
  std::int64_t p[2]{};
  double x[2]{}, y[2]{};
  if (KALES(row, p, x, y) != 0) return 1;
  s = {x[0], y[0], x[1], y[1]};
  return 0;
}

// The end point of one segment of the wall. 0 given, 1 cancelled (the
// command ends with 0), 2 failed.
int endpunkt(std::int64_t m, double x1, double y1, std::int64_t p1, double& x2, double& y2, std::int64_t& p2) {
  auto& z = WAND_ZUSTAND;
  switch (m) {
    case kSenkrecht:
      for (;;) {
        std::int64_t row = 0;
        if (kante_picken(2287, "senkrecht zu welcher Kante ?", 2288, row) != 0) return 1;
        Strecke k{};
        if (kante_lesen(row, k) != 0) return 2;
        double a = 0, u = 0;
        V2LOTF(k.x1, k.y1, k.x2, k.y2, x1, y1, x2, y2, a, u);
        if (std::abs(a) >= kKlein) return 0;
        fehler(2289, "senkrechte Wand ist zu klein");
      }
    case kFest:
    case kPolyFest:
      if (z.unterwahl == 1) {
        for (;;) {
          if (zahl(2290, "Länge", z.laenge, -1e10, 1e10, 3) != 0) return 1;
          if (std::abs(z.laenge) >= kKlein) break;
          fehler(2291, "Länge zu klein");
        }
        if (zahl(2292, "Winkel(°)", z.winkel, -360.0, 360.0, 3) != 0) return 1;
        const double w = z.winkel * kzeichnen::kGradBogen;
        x2 = x1 + z.laenge * std::cos(w);
        y2 = y1 + z.laenge * std::sin(w);
        return 0;
      }
      for (;;) {
        if (zahl(2293, "deltax", z.dx, -1e20, 1e20, 3) != 0) return 1;
        if (zahl(2294, "deltay", z.dy, -1e20, 1e20, 3) != 0) return 1;
        if (std::abs(z.dx) >= kKlein || std::abs(z.dy) >= kKlein) break;
        fehler(2295, "Wand ist zu klein");
      }
      x2 = x1 + z.dx;
      y2 = y1 + z.dy;
      return 0;
    default:
      for (;;) {
        p2 = 0;
        if (BSPKT(txt(2285, "Endpunkt"), x2, y2, p2, x1, y1, 4) != 0) return 1;
        if (p1 > 0 && p2 == p1) {
          fehler(2286, "Punkte identisch");
          continue;
        }
        return 0;
      }
  }
}

// The reference line of a parallel wall. 0 given, 1 cancelled, 2 failed.
int parallele(Strecke& s) {
  auto& z = WAND_ZUSTAND;
  if (wahl(2296, "Wand parallel:", {{2297, "Abstand"}, {2298, "durch_Punkt"}}, z.unterwahl) != 0) return 1;
  double tx = 0, ty = 0;
  if (z.unterwahl == 1) {
    if (zahl(2299, "Abstand", z.abstand, 0.001, 1e20, 3) != 0) return 1;
  } else {
    double x0 = 0, y0 = 0;
    std::int64_t p = 0;
    INILOC(x0, y0);
    if (BSPKT(txt(2300, "Punkt"), tx, ty, p, x0, y0, 1) != 0) return 1;
  }
  std::int64_t row = 0;
  if (kante_picken(2301, "Bezugskante picken", 2302, row) != 0) return 1;
  Strecke k{};
  if (kante_lesen(row, k) != 0) return 2;
  double d = 0;
  if (z.unterwahl == 1) {
    const double mx = 0.5 * (k.x1 + k.x2), my = 0.5 * (k.y1 + k.y2);
    if (BSLOC(txt(2303, "Wand auf welche Seite der Kante?"), tx, ty, mx, my, 4) != 0) return 1;
    d = abstand(k, tx, ty) >= 0 ? z.abstand : -z.abstand;
  } else {
    d = abstand(k, tx, ty);
  }
  s = versetzt(k, d);
  return 0;
}

// The edges of the wall drawn last (rows), for the join with the next one:
// face 2, the two facade edges, face 1 (centred walls only).
struct Segment {
  std::int64_t kante[4]{};
  double mx = 0, my = 0;
};

}  // namespace

void WAND_INIT() { WAND_VORBELEGUNG = {}; }

int WAND() {
  if (CHECK(1) != 0) return 1;
  auto& z = WAND_ZUSTAND;
  const auto& v = WAND_VORBELEGUNG;
  if (zahl(2270, "Wanddicke", z.dicke, 1e-5, 1e20, 3) != 0) return 0;
  if (wahl(2271, "Wand:",
           {{2272, "beliebig"}, {2273, "horizontal"}, {2274, "vertikal"}, {2275, "Poly_bel."},
            {2276, "Poly_orthog."}, {2277, "senkrecht"}, {2278, "fest"}, {2279, "Poly_fest"}, {2280, "parallel"}},
           z.modus) != 0)
    return 0;
  const std::int64_t m = z.modus;
  const double t = z.dicke;
  const bool polygon = m == kPolyBel || m == kPolyOrthog || m == kPolyFest;
  if ((m == kFest || m == kPolyFest) &&
      wahl(2281, "Wand fest", {{2282, "Länge/Winkel"}, {2283, "deltax/deltay"}}, z.unterwahl) != 0)
    return 0;
  double x1 = 0, y1 = 0;
  std::int64_t p1 = 0;
  if (m != kParallel) {
    double x0 = 0, y0 = 0;
    INILOC(x0, y0);
    if (BSPKT(txt(2284, "Anfangspunkt"), x1, y1, p1, x0, y0, 1) != 0) return 0;
  }
  bool zentriert = false;
  double d = 0;
  Segment vorher;
  for (int i = 0;; ++i) {
    double x2 = 0, y2 = 0;
    std::int64_t p2 = 0;
    if (m == kParallel) {
      Strecke s{};
      const int r = parallele(s);
      if (r != 0) return r == 1 ? 0 : 1;
      x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
      p1 = 0;
    } else {
      const int r = endpunkt(m, x1, y1, p1, x2, y2, p2);
      if (r != 0) return r == 1 ? 0 : 1;
    }
    if (m == kHorizontal || m == kVertikal || m == kPolyOrthog) {
      const bool waagerecht =
          m == kHorizontal || (m == kPolyOrthog && std::abs(x2 - x1) > std::abs(y2 - y1));
      if (waagerecht)
        y2 = y1;
      else
        x2 = x1;
      p2 = 0;
    }
    if (m == kPolyOrthog) {
      z.dx = std::abs(x2 - x1);
      z.dy = std::abs(y2 - y1);
    }
    const Strecke s{x1, y1, x2, y2};
    const double mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2);
    if (i == 0) {
      double tx = 0, ty = 0;
      if (BSLOC(txt(2304, "Seite (Abbruch=mittig)"), tx, ty, mx, my, 4) != 0) {
        zentriert = true;
        d = -0.5 * t;
        p1 = 0;
      } else {
        d = abstand(s, tx, ty) >= 0 ? t : -t;
      }
    }
    Segment neu;
    neu.mx = mx, neu.my = my;
    std::int64_t erste = 0, pe[2]{};
    if (zentriert) {
      if (kante(versetzt(s, 0.5 * t), 0, 0, erste) != 0) return 1;
      neu.kante[3] = erste;
    } else {
      if (kante(s, p1, p2, erste, pe) != 0) return 1;
      p2 = pe[1];
    }
    if (kante(versetzt(s, d), 0, 0, neu.kante[0]) != 0) return 1;
    if (v.wandtyp == 2) {
      const double sg = d >= 0 ? 1.0 : -1.0;
      if (kante(versetzt(s, d + sg * v.fassade_abstand), 0, 0, neu.kante[1]) != 0) return 1;
      if (kante(versetzt(s, d + sg * (v.fassade_abstand + v.fassade_dicke)), 0, 0, neu.kante[2]) != 0) return 1;
    }
    if (!polygon) return 0;
    if (i >= 1) {
      for (int k = 0; k < 4; ++k) {
        if (neu.kante[k] == 0 || vorher.kante[k] == 0) continue;
        if (KA_VERKNUEPFEN_AUTO(neu.kante[k], vorher.kante[k], neu.mx, neu.my, vorher.mx, vorher.my) != 0)
          return 1;
      }
    }
    vorher = neu;
    x1 = x2, y1 = y2, p1 = p2;
  }
}

int WAND_VERBINDEN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t gesichert = 0;
  if (QV_ATT(kdb::TYP_KANTE, gesichert) != 0) return 1;
  // The edge preset comes back on every way out.
  struct Zurueck {
    std::int64_t wort;
    ~Zurueck() { SV_ATT(kdb::TYP_KANTE, wort); }
  } zurueck{gesichert};
  auto& z = WAND_ZUSTAND;
  if (wahl(2305, "Wand_verbinden", {{2306, "anhängen"}, {2307, "stoßen"}}, z.verbinden) != 0) return 0;
  if (z.verbinden == 1) return KA_VERKNUEPFEN();

  // The two faces of the abutting wall, picked from the locator.
  std::int64_t row[3]{}, obj[2]{}, grp[2]{};
  double px[2]{}, py[2]{};
  double lx = 0, ly = 0;
  INILOC_PICK(lx, ly);
  for (int k = 0; k < 2; ++k) {
    for (;;) {
      std::int64_t typ = 0, id = 0;
      px[k] = lx, py[k] = ly;
      if (BSPICKLC(txt(k == 0 ? 2308 : 2310, k == 0 ? "1.Wandkante" : "2.Wandkante"), row[k], typ, id, obj[k],
                   grp[k], px[k], py[k], 1) != 0)
        return 0;
      lx = px[k], ly = py[k];
      if (typ != kdb::TYP_KANTE) {
        fehler(2309, "Element ist keine Kante!");
        continue;
      }
      if (k == 1 && row[1] == row[0]) {
        fehler(2311, "Kante identisch!");
        continue;
      }
      break;
    }
  }
  for (;;) {
    if (kante_picken(2312, "Stoßkante", 2309, row[2]) != 0) return 0;
    if (row[2] != row[0] && row[2] != row[1]) break;
    fehler(2311, "Kante identisch!");
  }
  Strecke k[3]{};
  kzeichnen::KantenSpalten spalte[3];
  for (int i = 0; i < 3; ++i) {
    if (kante_lesen(row[i], k[i]) != 0) return 1;
    spalte[i] = kzeichnen::kanten_spalten(row[i]);
  }
  // Where the two faces meet the butt edge (u along the butt edge).
  double sx[2]{}, sy[2]{}, u[2]{};
  for (int i = 0; i < 2; ++i) {
    double t1 = 0;
    if (V2SGEGE(k[i].x1, k[i].y1, k[i].x2, k[i].y2, k[2].x1, k[2].y1, k[2].x2, k[2].y2, sx[i], sy[i], t1, u[i]) !=
        0)
      return 1;
  }
  for (int i = 0; i < 2; ++i)
    if (!(u[i] > 0.0 && u[i] < 1.0)) {
      fehler(2313, "Schnittpunkt außerhalb der Kante");
      return 1;
    }
  for (int i = 0; i < 3; ++i)
    if (LOESCH(row[i]) != 0) return 1;
  for (int i = 0; i < 2; ++i) {
    double ts = 0, tp = 0;
    abstand(k[i], sx[i], sy[i], &ts);
    abstand(k[i], px[i], py[i], &tp);
    // The end on the pick's side of the intersection.
    const bool zweites = tp >= ts;
    const double ex = zweites ? k[i].x2 : k[i].x1, ey = zweites ? k[i].y2 : k[i].y1;
    kzeichnen::KantenSpalten s = spalte[i];
    s.objekt = obj[i];
    s.gruppe = grp[i];
    if (SV_ATT(kdb::TYP_KANTE, s.wort) != 0) return 1;
    std::int64_t p[2]{}, neu = 0;
    if (kzeichnen::kante_mit(s, p, ex, ey, sx[i], sy[i], neu) != 0) return 1;
  }
  // The butt edge in two parts: each end to the nearer intersection.
  const Strecke& b = k[2];
  const int n1 = std::hypot(sx[0] - b.x1, sy[0] - b.y1) <= std::hypot(sx[1] - b.x1, sy[1] - b.y1) ? 0 : 1;
  const int n2 = 1 - n1;
  std::int64_t p[2]{}, neu = 0;
  if (kzeichnen::kante_mit(spalte[2], p, b.x1, b.y1, sx[n1], sy[n1], neu) != 0) return 1;
  p[0] = p[1] = 0;
  return kzeichnen::kante_mit(spalte[2], p, b.x2, b.y2, sx[n2], sy[n2], neu);
}

int WAND_VORBELEGEN() {
  auto& z = WAND_ZUSTAND;
  auto& v = WAND_VORBELEGUNG;
  if (wahl(3408, "Wand vorbelegen", {{3409, "Wandtyp"}, {3410, "Abstand_Fassade"}, {3411, "Dicke_Fassade"}},
           z.vorbelegen) != 0)
    return 0;
  switch (z.vorbelegen) {
    case 1: {
      std::int64_t typ = v.wandtyp == 2 ? 2 : 1;
      if (wahl(3412, "Wandtyp", {{3413, "normal"}, {3414, "mit_Fassade"}}, typ) == 0) v.wandtyp = typ;
      break;
    }
    case 2: zahl(3415, "Abstand der Fassade (m)", v.fassade_abstand, 0.001, 100.0, 3); break;
    default: zahl(3416, "Dicke der Fassade (m)", v.fassade_dicke, 0.001, 100.0, 3); break;
  }
  return 0;
}
