#include "construction/querschnitt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "construction/balken_hilfen.h"
#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "design/stbq.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/texte.h"
#include "plans/check.h"

QUERSCHNITT_VORBELEGUNG_t QUERSCHNITT_VORBELEGUNG;

namespace {

using kbalken::Punkt;
using kzeichnen::txt;

auto& V = QUERSCHNITT_VORBELEGUNG;

// True when the dimensions make no section: too small, or for T-beams a web
// not narrower than the flange or a slab not thinner than the section.
bool unzulaessig(std::int64_t typ, double b, double hf, double bw, double h) {
  if (bw < 0.01 || h < 0.01) return true;
  return typ >= 2 && (bw >= b || hf < 0.01 || hf >= h);
}

// A cut line at x from y_oben down to y_unten: line type 4, colour 1, width 1.
int schnittlinie(double x, double y_oben, double y_unten) {
  std::int64_t el = 0, p[2] = {0, 0};
  double xs[2] = {x, x}, ys[2] = {y_oben, y_unten};
  return KANTE_MIT_ATT(el, p, xs, ys, 1, 4, 1);
}

int umriss(double x0, double y0, const std::string& titel, std::int64_t typ, double b, double hf, double bw,
           double h, Punkt* P) {
  const double u = kbalken::papiereinheit();
  const double x1 = x0 + bw, y1 = y0 + h;
  const double e = typ == 2 ? (b - bw) / 2.0 : typ == 3 ? b - bw : 0.0;
  const double es = std::max(e, 0.05);
  const double yf = y1 - hf;
  P[0] = {x0, y0};
  P[1] = {x1, y0};
  P[2] = {x0, y1};
  P[3] = {x1, y1};
  if (typ == 2) {
    P[4] = {x0, yf}, P[5] = {x1, yf}, P[6] = {x1 + es, y1}, P[7] = {x1 + es, yf}, P[8] = {x0 - es, y1},
    P[9] = {x0 - es, yf};
  } else if (typ == 3) {
    P[4] = {x0, yf}, P[5] = {x1, yf}, P[6] = {x1 + es, y1}, P[7] = {x1 + es, yf}, P[8] = {x0, y1}, P[9] = {x0, y0};
  } else {
    P[4] = {x0, y0}, P[5] = {x1, y0}, P[6] = {x1, y1}, P[7] = {x1, y0}, P[8] = {x0, y1}, P[9] = {x0, y0};
  }
  auto k = [&](int i, int j) { return kbalken::kante(P[i], P[j]); };
  if (k(0, 1) != 0 || k(2, 3) != 0) return 1;
  if (typ == 2) {
    if (k(9, 4) || k(5, 7) || k(8, 2) || k(6, 3) || k(0, 4) || k(1, 5)) return 1;
    if (schnittlinie(x1 + es, y1 + u, yf - u) || schnittlinie(x0 - es, y1 + u, yf - u)) return 1;
  } else if (typ == 3) {
    if (k(5, 7) || k(6, 3) || k(1, 5) || k(0, 2)) return 1;
    if (schnittlinie(x1 + es, y1 + u, yf - u)) return 1;
  } else {
    if (k(0, 2) || k(1, 3)) return 1;
  }
  // Corners that no edge used share the number of the corner they lie on.
  for (int i = 4; i < 10; ++i)
    for (int j = 0; j < 10 && P[i].nr == 0; ++j)
      if (j != i && P[j].nr > 0 && P[j].x == P[i].x && P[j].y == P[i].y) P[i].nr = P[j].nr;
  std::int64_t rechts = 0, unten = 0;
  if (kbalken::linie(P[3].nr, P[1].nr, 2.0 * u + es, rechts) != 0) return 1;
  if (kbalken::linie(P[1].nr, P[0].nr, 4.0 * u, unten) != 0) return 1;
  auto m = [&](int i, int j, std::int64_t l) { return kbalken::mass(P[i].nr, P[j].nr, l); };
  if (m(0, 1, unten) != 0) return 1;
  if (typ == 2 && (m(5, 7, unten) || m(4, 9, unten))) return 1;
  if (typ == 3 && m(5, 7, unten)) return 1;
  if (typ >= 2 ? (m(1, 5, rechts) || m(5, 3, rechts)) : m(0, 2, rechts)) return 1;
  // The hatch over the corner polygon.
  static constexpr int rechteck[] = {0, 1, 3, 2}, symm[] = {0, 1, 5, 7, 6, 8, 9, 4}, unsymm[] = {0, 1, 5, 7, 6, 2};
  const int* ecken = typ == 2 ? symm : typ == 3 ? unsymm : rechteck;
  const int n = typ == 2 ? 8 : typ == 3 ? 6 : 4;
  std::int64_t pn[8];
  double px[8], py[8];
  for (int i = 0; i < n; ++i) pn[i] = P[ecken[i]].nr, px[i] = P[ecken[i]].x, py[i] = P[ecken[i]].y;
  if (SV_SFATT(4, 5, 4) != 0) return 1;
  std::int64_t sf = 0;
  if (SCHRAFFUR(sf, n, pn, px, py) != 0) return 1;
  // The title centred above the section.
  const bool hoehe3 = CIIVOR.TH[3] > 0.0;
  SV_TXTATT(hoehe3 ? 3 : 0, 0.0035, 3, 2, 3, 1, 0, 0.8, 0.0, 3, 0, 0);
  return kbalken::text((x0 + x1) / 2.0, y1 + 5.0 * u, kbase::trim_right(titel));
}

int durchmesser(std::int64_t nr, std::string_view t, double& d) { return STBQ_DMS(txt(nr, t), d); }

}  // namespace

int QUERSCHNITT_UMRISS(double x0, double y0, const std::string& titel, std::int64_t typ, double b, double hf,
                       double bw, double h, std::int64_t* punkte, double* x, double* y) {
  if (unzulaessig(typ, b, hf, bw, h)) return 1;
  kbalken::Voreinstellungen v;
  Punkt P[10];
  const int r = umriss(x0, y0, titel, typ, b, hf, bw, h, P);
  for (int i = 0; i < 10; ++i) punkte[i] = P[i].nr, x[i] = P[i].x, y[i] = P[i].y;
  return r;
}

int QUERSCHNITT() {
  if (CHECK(1) != 0) return 1;
  OUT24I(1, "ACHTUNG: Element-Attribute nach Voreinstellung!");
  if (kzeichnen::wahl(2252, "Querschnittstyp",
                      {{2253, "Rechteck"}, {2254, "symm_Plattenbalken"}, {2255, "unsymm_Plattenbalken"}}, V.typ) != 0)
    return 0;
  using kzeichnen::zahl;
  if (zahl(2256, "Breite(m)", V.bw, 0.01, 1000.0, 3) != 0) return 0;
  if (zahl(2257, "Gesamthöhe(m)", V.h, 0.01, 1000.0, 3) != 0) return 0;
  if (V.typ >= 2) {
    if (zahl(2258, "Gesamtbreite(m)", V.b, 0.01, 1000.0, 3) != 0) return 0;
    if (zahl(2259, "Plattendicke(m)", V.hf, 0.01, 1000.0, 3) != 0) return 0;
  }
  if (durchmesser(2265, "VL oben: Durchmesser(mm)", V.dm_oben) != 0) return 0;
  if (zahl(2260, "VL oben: Anzahl(-)/Abstand(+m)", V.anzahl_oben, -1000.0, 1000.0, 3) != 0) return 0;
  if (durchmesser(2266, "VL unten: Durchmesser(mm)", V.dm_unten) != 0) return 0;
  if (zahl(2261, "VL unten: Anzahl(-)/Abstand(+m)", V.anzahl_unten, -1000.0, 1000.0, 3) != 0) return 0;
  if (durchmesser(2267, "Bügel: Durchmesser(mm)", V.dm_buegel) != 0) return 0;
  if (durchmesser(2268, "VL konstruktiv: Durchmesser(mm)", V.dm_konstruktiv) != 0) return 0;
  if (STBQ_BDECK(txt(2262, "Betondeckung (m)"), V.c) != 0) return 0;
  {
    std::string t(42, ' ');
    GAENSEF(kbase::trim_right(V.titel), t.data(), 42);
    if (BSTEXT(txt(2264, "Schnittbezeichnung"), t.data(), 42, 40) != 0) return 0;
    std::string w(kbase::trim_right(t));
    // A title taken as offered comes back in its quotes.
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') w = w.substr(1, w.size() - 2);
    V.titel = w.substr(0, 40);
  }
  {
    double xa = V.x0, ya = V.y0, x = 0.0, y = 0.0;
    INILOC(xa, ya);
    std::int64_t zeile = 0;
    if (BSPKT(txt(2263, "linke untere Ecke des Querschnitts"), x, y, zeile, xa, ya, 1) != 0) return 0;
    V.x0 = x;
    V.y0 = y;
  }
  // A T-beam whose web is not narrower than its flange, or whose slab is
  // not thinner than the section, is no section.
  if (unzulaessig(V.typ, V.b, V.hf, V.bw, V.h)) {
    kzeichnen::fehler(2689, "Stegbreite >= Gesamtbreite oder Plattendicke >= Höhe");
    return 1;
  }
  std::int64_t pn[10];
  double px[10], py[10];
  if (QUERSCHNITT_UMRISS(V.x0, V.y0, V.titel, V.typ, V.b, V.hf, V.bw, V.h, pn, px, py) != 0) return 1;
  kbalken::Schnittstaebe s;
  // Reinforcement lines at the cover inside the web.
  if (kbalken::linie(pn[0], pn[1], V.c, s.unten) || kbalken::linie(pn[3], pn[2], V.c, s.oben) ||
      kbalken::linie(pn[1], pn[3], V.c, s.rechts) || kbalken::linie(pn[2], pn[0], V.c, s.links))
    return 1;
  const double u = kbalken::papiereinheit();
  s.x0 = V.x0, s.y0 = V.y0, s.bw = V.bw, s.h = V.h, s.c = V.c, s.u = u;
  s.a = V.typ >= 2 ? std::abs(V.x0 - px[8]) - u : 0.0;
  s.lage_oben = {V.dm_oben, V.anzahl_oben, 0, 1};
  s.lage_seite = {V.dm_konstruktiv, V.anzahl_konstruktiv, 0, 1};
  s.lage_unten = {V.dm_unten, V.anzahl_unten, 0, 1};
  s.buegel = {V.dm_buegel, 0.0, 0, 1};
  s.naechste = true;
  return kbalken::schnittstaebe(s) != 0 ? 1 : 0;
}

void QUERSCHNITT_INIT() {
  QUERSCHNITT_VORBELEGUNG = {};
  // The title's word from the text table (also the beam sections' title).
  QUERSCHNITT_VORBELEGUNG.titel = txt(2251, "SCHNITT") + " 1-1";
}
