#include "construction/fenster_tuer.h"

#include <cmath>

#include "construction/waende.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrcmds.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/kantenbearbeitung.h"
#include "plans/check.h"

FENSTER_TUER_ZUSTAND_t FENSTER_TUER_ZUSTAND;

namespace {

using kzeichnen::fehler;
using kzeichnen::txt;
using kzeichnen::wahl;
using kzeichnen::zahl;

// The quarter turn of the door's swing, as the arc stores it.
constexpr double kViertel = 1.5707963267946;

// The texts of one of the two commands.
struct Texte {
  std::int64_t titel, frei, bezug, breite, kante1, kante2, ecke, bezugspunkt, abstand, lage;
  std::int64_t kein_eckpunkt, ausserhalb, zu_gross;
  const char *t_titel, *t_breite, *t_ecke, *t_identisch, *t_zu_gross;
};
constexpr Texte kFenster{2314, 2315, 2316, 2317, 2318, 2319, 2320, 2321, 2323, 2324, 2322, 2325, 2326,
                         "Fenster", "Fensterbreite (m)", "Fensterecke", "Kante identisch!",
                         "Fenster zu groß für diese Wand"};
constexpr Texte kTuer{2327, 2328, 2329, 2330, 2331, 2332, 2333, 2334, 2336, 2337, 2335, 2340, 2341,
                      "Tür", "Türbreite", "Türecke", "Kanten identisch!", "Tür zu groß für diese Wand"};

struct Punkt {
  double x = 0, y = 0;
};

// The opening in the two faces: E1 = A1 B1 and E2 = A2 B2 as picked, F the
// corner's feet, G the far corners, M the signed wall thickness.
struct Oeffnung {
  std::int64_t kante[2]{};
  kzeichnen::KantenSpalten spalte[2];
  Punkt a[2], b[2], f[2], g[2];
  std::int64_t pa[2]{}, pb[2]{};
  double M = 0;
};

// Presets saved on entry and restored on every way out.
struct Voreinstellungen {
  Voreinstellungen() { SAVE_ATTRIBUTES(); }
  ~Voreinstellungen() { RESTORE_ATTRIBUTES(); }
};

double lot(const Punkt& a, const Punkt& b, const Punkt& p, Punkt& fuss, double* abst = nullptr) {
  double d = 0, t = 0;
  V2LOTF(a.x, a.y, b.x, b.y, p.x, p.y, fuss.x, fuss.y, d, t);
  if (abst) *abst = d;
  return t;
}

double laenge(const Punkt& a, const Punkt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point at distance s from p towards q.
Punkt hin(const Punkt& p, const Punkt& q, double s) {
  const double l = laenge(p, q);
  return l > 0 ? Punkt{p.x + s * (q.x - p.x) / l, p.y + s * (q.y - p.y) / l} : p;
}

// The line p q moved by d (positive to the left of p -> q).
void versetzt(const Punkt& p, const Punkt& q, double d, Punkt& r, Punkt& s) {
  V2LOTA2(p.x, p.y, q.x, q.y, d, d, r.x, r.y, s.x, s.y);
}

// An edge with the current preset; points by number (> 0) or place.
int kante(const Punkt& p, const Punkt& q, std::int64_t* pn = nullptr) {
  std::int64_t n[2] = {pn ? pn[0] : 0, pn ? pn[1] : 0}, row = 0;
  double x[2] = {p.x, q.x}, y[2] = {p.y, q.y};
  if (KANTE(row, n, x, y) != 0) return 1;
  if (pn) pn[0] = n[0], pn[1] = n[1];
  return 0;
}

// An edge with the kept columns of a face; points as above.
int kante_wie(const kzeichnen::KantenSpalten& s, const Punkt& p, const Punkt& q, std::int64_t* pn) {
  std::int64_t row = 0;
  return kzeichnen::kante_mit(s, pn, p.x, p.y, q.x, q.y, row);
}

// The distance inside the wall of a line pair of width w placed at `lage`
// from the first face (0: centred), with the sign of M.
double einlage(double lage, double w, double M) {
  const double o = lage > 1e-4 ? std::min(lage, std::abs(M) - 0.01 - w) : (std::abs(M) - w) / 2;
  return M >= 0 ? o : -o;
}

// The common steps up to the deletion of the two faces: 0 ready, 1
// cancelled (status 0), 2 failed or refused (status 1).
int oeffnen(const Texte& T, std::int64_t& modus, double& breite, double& bezugsabstand, double zugabe,
            Oeffnung& o) {
  if (wahl(T.titel, T.t_titel, {{T.frei, "frei_plazieren"}, {T.bezug, "Bezugspunkt"}}, modus) != 0) return 1;
  if (zahl(T.breite, T.t_breite, breite, 0.01, 1e20, 3) != 0) return 1;
  const double g = breite + zugabe;
  for (int i = 0; i < 2; ++i) {
    for (;;) {
      std::int64_t typ = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(txt(i == 0 ? T.kante1 : T.kante2, i == 0 ? "1.Wandkante" : "2.Wandkante"), o.kante[i], typ, id,
                 ob, gr) != 0)
        return 1;
      if (typ != kdb::TYP_KANTE) {
        fehler(2309, "Element ist keine Kante!");
        continue;
      }
      if (i == 1 && o.kante[1] == o.kante[0]) {
        fehler(2311, T.t_identisch);
        continue;
      }
      std::int64_t p[2]{};
      double x[2]{}, y[2]{};
      if (KALES(o.kante[i], p, x, y) != 0) return 2;
      o.a[i] = {x[0], y[0]};
      o.b[i] = {x[1], y[1]};
      o.pa[i] = p[0];
      o.pb[i] = p[1];
      o.spalte[i] = kzeichnen::kanten_spalten(o.kante[i]);
      o.spalte[i].objekt = ob;
      o.spalte[i].gruppe = gr;
      break;
    }
  }
  Punkt W;
  for (;;) {
    if (modus == 1) {
      const Punkt m{0.5 * (o.a[0].x + o.b[0].x), 0.5 * (o.a[0].y + o.b[0].y)};
      if (BSRAST(txt(T.ecke, T.t_ecke), W.x, W.y, m.x, m.y, 1) != 0) return 1;
    } else {
      Punkt r;
      std::int64_t p = 0;
      for (;;) {
        double x0 = 0, y0 = 0;
        INILOC(x0, y0);
        p = 0;
        if (BSFANG(txt(T.bezugspunkt, "Bezugspunkt"), r.x, r.y, p, x0, y0, 1) != 0) return 1;
        if (p > 0 && (p == o.pa[0] || p == o.pb[0] || p == o.pa[1] || p == o.pb[1])) break;
        fehler(T.kein_eckpunkt, "Punkt gehört zu keiner Wandkante");
      }
      if (zahl(T.abstand, "Abstand vom Bezugspunkt(m)", bezugsabstand, 0.01, 1e10, 3) != 0) return 1;
      const int i = (p == o.pa[0] || p == o.pb[0]) ? 0 : 1;
      const Punkt& ziel = p == o.pa[i] ? o.b[i] : o.a[i];
      W = hin(r, ziel, bezugsabstand);
    }
    const double t1 = lot(o.a[0], o.b[0], W, o.f[0]);
    const double t2 = lot(o.a[1], o.b[1], o.f[0], o.f[1]);
    if (t1 > 0.01 && t1 < 0.99 && t2 > 0.01 && t2 < 0.99) break;
    fehler(T.ausserhalb, "Schnittpunkt außerhalb der Kante");
  }
  Punkt t;
  const Punkt& start = &T == &kFenster ? W : o.f[0];
  if (BSLOC(txt(T.lage, &T == &kFenster ? "Fensterlage" : "Türlage"), t.x, t.y, start.x, start.y, 4) != 0)
    return 1;
  for (int i = 0; i < 2; ++i) {
    Punkt tf;
    const double tt = lot(o.a[i], o.b[i], t, tf), tF = lot(o.a[i], o.b[i], o.f[i], tf);
    const Punkt& ende = tF > tt ? o.a[i] : o.b[i];
    // "Not smaller" with the rounding of typed widths: a window as wide as
    // the face that is left is refused.
    if (g >= laenge(o.f[i], ende) - 1e-9) {
      fehler(T.zu_gross, T.t_zu_gross);
      return 2;
    }
    o.g[i] = hin(o.f[i], ende, g);
  }
  // M: the wall thickness with the sign of the side of E2.
  Punkt fuss;
  lot(o.f[0], o.g[0], o.f[1], fuss, &o.M);
  for (int i = 0; i < 2; ++i)
    if (LOESCH(o.kante[i]) != 0) return 2;
  return 0;
}

// The faces left of E1 and E2 beside the opening, each ending on the
// opening's corner point (pf, pg: numbers of F and G on that face).
int restflaechen(const Oeffnung& o, const std::int64_t* pf, const std::int64_t* pg) {
  for (int i = 0; i < 2; ++i) {
    const bool f_naeher_a = laenge(o.a[i], o.f[i]) <= laenge(o.a[i], o.g[i]);
    std::int64_t p1[2] = {0, f_naeher_a ? pf[i] : pg[i]}, p2[2] = {0, f_naeher_a ? pg[i] : pf[i]};
    if (kante_wie(o.spalte[i], o.a[i], f_naeher_a ? o.f[i] : o.g[i], p1) != 0) return 1;
    if (kante_wie(o.spalte[i], o.b[i], f_naeher_a ? o.g[i] : o.f[i], p2) != 0) return 1;
  }
  return 0;
}

int status(int r) { return r == 2 ? 1 : 0; }

}  // namespace

int FENSTER() {
  if (CHECK(1) != 0) return 1;
  Voreinstellungen vor;
  auto& z = FENSTER_TUER_ZUSTAND;
  const auto& v = WAND_VORBELEGUNG;
  Oeffnung o;
  if (const int r = oeffnen(kFenster, z.fenster_modus, z.fenster_breite, z.fenster_abstand, 0.0, o); r != 0)
    return status(r);
  // The faces across the opening, then the jambs on their points.
  std::int64_t p1[2]{}, p2[2]{};
  if (kante(o.f[0], o.g[0], p1) != 0 || kante(o.f[1], o.g[1], p2) != 0) return 1;
  std::int64_t j1[2] = {p1[0], p2[0]}, j2[2] = {p1[1], p2[1]};
  if (kante_wie(o.spalte[0], o.f[0], o.f[1], j1) != 0 || kante_wie(o.spalte[0], o.g[0], o.g[1], j2) != 0) return 1;
  // The glass: a double line inside the wall.
  if (SV_KAATT(v.doppelstrich_typ, v.doppelstrich_farbe, v.doppelstrich_breite) != 0) return 1;
  const double d = v.doppelstrich_abstand, e = einlage(v.doppelstrich_lage, d, o.M);
  const double e2 = e + (o.M >= 0 ? d : -d);
  Punkt a1, b1, a2, b2;
  versetzt(o.f[0], o.g[0], e, a1, b1);
  versetzt(o.f[0], o.g[0], e2, a2, b2);
  if (kante(a1, b1) != 0 || kante(a2, b2) != 0) return 1;
  const double f = v.rahmen_lage;
  if (f > 1e-4) {
    if (kante(hin(a1, b1, f), hin(a2, b2, f)) != 0 || kante(hin(b1, a1, f), hin(b2, a2, f)) != 0) return 1;
  }
  const std::int64_t pf[2] = {p1[0], p2[0]}, pg[2] = {p1[1], p2[1]};
  return restflaechen(o, pf, pg);
}

int TUER() {
  if (CHECK(1) != 0) return 1;
  Voreinstellungen vor;
  auto& z = FENSTER_TUER_ZUSTAND;
  const auto& v = WAND_VORBELEGUNG;
  const bool anschlag = v.tuertyp == 2;
  Oeffnung o;
  if (const int r = oeffnen(kTuer, z.tuer_modus, z.tuer_breite, z.tuer_abstand,
                            anschlag ? 2 * v.anschlag_laenge : 0.0, o);
      r != 0)
    return status(r);
  const double w = z.tuer_breite;
  std::int64_t j1[2]{}, j2[2]{};
  if (kante_wie(o.spalte[0], o.f[0], o.f[1], j1) != 0 || kante_wie(o.spalte[0], o.g[0], o.g[1], j2) != 0) return 1;
  const std::int64_t pf[2] = {j1[0], j1[1]}, pg[2] = {j2[0], j2[1]};
  if (restflaechen(o, pf, pg) != 0) return 1;
  // The hinge corners: the jamb corners F1, F2, G1, G2, or with stops the
  // inner corners of the stops' front faces K1', L1', K2', L2'.
  Punkt c[4] = {o.f[0], o.f[1], o.g[0], o.g[1]};
  std::int64_t pc[4] = {j1[0], j1[1], j2[0], j2[1]};
  if (anschlag) {
    const double k = v.anschlag_dicke, L = v.anschlag_laenge, e = einlage(v.anschlag_rand, k, o.M);
    Punkt K1, K2, L1, L2;
    versetzt(o.f[0], o.g[0], e, K1, K2);
    versetzt(o.f[0], o.g[0], e + (o.M >= 0 ? k : -k), L1, L2);
    c[0] = hin(K1, K2, L);
    c[1] = hin(L1, L2, L);
    c[2] = hin(K2, K1, L);
    c[3] = hin(L2, L1, L);
    const Punkt ecken[4] = {K1, L1, K2, L2};
    for (int i = 0; i < 4; ++i) {
      std::int64_t p[2]{};
      if (kante(ecken[i], c[i], p) != 0) return 1;
      pc[i] = p[1];
    }
    for (int i = 0; i < 4; i += 2) {
      std::int64_t p[2] = {pc[i], pc[i + 1]};
      if (kante(c[i], c[i + 1], p) != 0) return 1;
    }
  }
  int i = 0;
  for (;;) {
    double x0 = 0, y0 = 0;
    INILOC(x0, y0);
    Punkt h;
    std::int64_t p = 0;
    if (BSFANG(txt(2338, "Bogenmittelpunkt"), h.x, h.y, p, x0, y0, 1) != 0) return 0;
    for (i = 0; i < 4; ++i)
      if (p > 0 && p == pc[i]) break;
    if (i < 4) break;
    fehler(2339, "falscher Punkt");
  }
  // Partners of the hinge C: a across the wall, b across the opening.
  const Punkt& C = c[i];
  const Punkt& a = c[i ^ 1];
  const Punkt& b = c[i ^ 2];
  const Punkt blatt = hin(C, Punkt{2 * C.x - a.x, 2 * C.y - a.y}, w);
  std::int64_t pl[2] = {pc[i], 0};
  if (kante(C, blatt, pl) != 0) return 1;
  double seite = 0;
  Punkt fuss;
  lot(b, C, blatt, fuss, &seite);
  const bool blatt_zuerst = seite >= 0;
  std::int64_t el = 0, pk[3] = {blatt_zuerst ? pl[1] : pc[i ^ 2], blatt_zuerst ? pc[i ^ 2] : pl[1], 0};
  double x[4] = {blatt_zuerst ? blatt.x : b.x, blatt_zuerst ? b.x : blatt.x, 0, kViertel};
  double y[4] = {blatt_zuerst ? blatt.y : b.y, blatt_zuerst ? b.y : blatt.y, 0, 0};
  return KREIS(el, pk, x, y, 4) != 0 ? 1 : 0;
}

int FENSTER_VORBELEGEN() {
  auto& z = FENSTER_TUER_ZUSTAND;
  auto& v = WAND_VORBELEGUNG;
  if (wahl(3390, "Fenster vorbelegen",
           {{3391, "Abstand_Doppelstrich"}, {3392, "Lage_Doppelstrich"}, {3393, "Attribute_Doppelstrich"},
            {3389, "Rahmenstrich"}},
           z.fenster_menue) != 0)
    return 0;
  switch (z.fenster_menue) {
    case 1: zahl(3394, "Abstand Doppelstrich (m)", v.doppelstrich_abstand, 0.001, 100.0, 3); break;
    case 2:
      zahl(3395, "Lage Doppelstrich von der 1. Kante aus, 0 = mittig (m)", v.doppelstrich_lage, 0.0, 100.0, 3);
      break;
    case 3: {
      std::int64_t ziffern[10] = {v.doppelstrich_typ % 10, v.doppelstrich_breite, 0, 0, 0, 0,
                                  v.doppelstrich_typ / 10 % 10, v.doppelstrich_farbe % 10,
                                  v.doppelstrich_farbe / 10 % 10, v.doppelstrich_farbe / 100 % 10};
      std::int64_t code = 0, wort = 0;
      if (LINIENART_WAHL(txt(3396, "Doppelstrich"), code, wort, ziffern) != 0) break;
      v.doppelstrich_breite = ziffern[1];
      v.doppelstrich_typ = ziffern[0] + 10 * ziffern[6];
      v.doppelstrich_farbe = ziffern[7] + 10 * ziffern[8] + 100 * ziffern[9];
      break;
    }
    default: zahl(3388, "Lage Rahmenstrich, 0 = keiner (m)", v.rahmen_lage, 0.0, 100.0, 3); break;
  }
  return 0;
}

int TUER_VORBELEGEN() {
  auto& z = FENSTER_TUER_ZUSTAND;
  auto& v = WAND_VORBELEGUNG;
  if (wahl(3397, "Tür vorbelegen",
           {{3398, "Türtyp"}, {3399, "Länge_Türanschlag"}, {3400, "Dicke_Türanschlag"}, {3401, "Abstand_Türanschlag"}},
           z.tuer_menue) != 0)
    return 0;
  switch (z.tuer_menue) {
    case 1: {
      std::int64_t typ = v.tuertyp == 2 ? 2 : 1;
      if (wahl(3402, "Türtyp", {{3403, "normal"}, {3404, "mit_Türanschlag"}}, typ) == 0) v.tuertyp = typ;
      break;
    }
    case 2: zahl(3405, "Länge Türanschlag (m)", v.anschlag_laenge, 0.001, 100.0, 3); break;
    case 3: zahl(3406, "Dicke Türanschlag (m)", v.anschlag_dicke, 0.001, 100.0, 3); break;
    default:
      zahl(3407, "Randabstand Türanschlag von der 1. Kante, 0 = mittig (m)", v.anschlag_rand, 0.0, 100.0, 3);
      break;
  }
  return 0;
}
