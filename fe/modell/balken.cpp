#include "fe/modell/balken.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "core/base/geom2d.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"
#include "fe/modell/befehle.h"
#include "fe/modell/eigenschaftsdialoge.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

FEB_DATENSATZ_t FEB_DATENSATZ;
FEB_AKTUELL_t FEB_AKTUELL;

namespace {

using I8 = std::int64_t;
using namespace kfe;
constexpr I8 kTypNetz = 310, kTypBalken = 340;

// The working copy as a data element without object and group.
int daten_speichern(I8& kopf) {
  COBJECT.kennung = 99;
  return RDATEIN(kopf, 0, 0, B_ANZAHL, B_ANZAHL, 1, &FEB_DATENSATZ.w[1]);
}

// The data element of column 10 of row n, 0 when there is none.
I8 datenkopf(I8 n) {
  const I8 kopf = E_FELD.I(n, 10);
  if (kopf > 0 && E_FELD.in_use_range(kopf) && E_FELD.typ(kopf) == kdb::TYP_DATEN) return kopf;
  return 0;
}

// True when a mesh element has point p among its corners.
bool fe_knoten(I8 p) {
  if (p <= 0) return false;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    for (int c = 7; c <= 10; ++c)
      if (E_FELD.I(r, c) == p) return true;
  }
  return false;
}

// Decimals of the section values by their size.
I8 stellen(double v) {
  if (v > 100.0) return 0;
  if (v > 10.0) return 1;
  if (v > 1.0) return 2;
  if (v > 0.1) return 3;
  return 4;
}

// A beam from FEB_AKTUELL stored and drawn: 0, 1 failed.
int speichern_zeichnen() {
  I8 n = 0;
  if (FEBEIN(n) != 0) return 1;
  return FEBAUS(n);
}

// An FE node caught: 0 (point number and place in p, x, y), 1 cancelled.
int knoten_fangen(I8 nr, std::string_view text, I8& p, double& x, double& y, double x0, double y0, I8 echo) {
  for (;;) {
    p = 0;
    if (BSFANG(kzeichnen::txt(nr, text), x, y, p, x0, y0, echo) != 0) return 1;
    if (fe_knoten(p)) return 0;
    kzeichnen::fehler(6986, "Das war kein FE-Knoten");
  }
}

// Points 1 and 2 of a beam as FE nodes into FEB_AKTUELL; the end node
// becomes the start of the next point input. 1 cancelled.
int knotenpaar(double& x0, double& y0) {
  auto& b = FEB_AKTUELL;
  if (knoten_fangen(6984, "Punkt 1", b.p1, b.x1, b.y1, x0, y0, 1) != 0) return 1;
  x0 = b.x1, y0 = b.y1;
  SET_INILOC(x0, y0);
  if (knoten_fangen(6985, "Punkt 2", b.p2, b.x2, b.y2, b.x1, b.y1, 4) != 0) return 1;
  x0 = b.x2, y0 = b.y2;
  SET_INILOC(x0, y0);
  b.nummer = 0;
  return 0;
}

void markierung(double x, double y) { GPM(1, &x, &y); }

// "generieren": the FE nodes on the segment of each pair of caught nodes
// joined by beams between neighbours. 0 ended by a cancel, 1 failed.
int generieren() {
  auto& b = FEB_AKTUELL;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    if (knotenpaar(x0, y0) != 0) return 0;
    std::vector<I8> tabelle, liste;
    try {
      tabelle.assign(static_cast<std::size_t>(kKnotentabelle + 1), 0);
      liste.assign(static_cast<std::size_t>(kKnotentabelle + 1), 0);
    } catch (const std::bad_alloc&) {
      kzeichnen::fehler(6990, "Nicht genügend Kernspeicher in FEBALK");
      return 1;
    }
    I8 knoten = 0, elemente = 0, balken = 0;
    if (FEKNOTEN(tabelle.data(), knoten, elemente, balken) != 0) return 1;
    const I8 np = std::min<I8>(P_FELD.anzahl, kKnotentabelle);
    std::vector<double> px(static_cast<std::size_t>(np + 1)), py(static_cast<std::size_t>(np + 1));
    for (I8 j = 1; j <= np; ++j) px[std::size_t(j)] = P_FELD.X(j), py[std::size_t(j)] = P_FELD.Y(j);
    const double x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
    const double t = 10.0 * FE_GLOBALS.FE_GENAUIGKEIT;
    I8 n = 0;
    if (MEHRFACHPUNKT(px.data(), py.data(), x1, x2, y1, y2, tabelle.data(), liste.data(), n, t) != 0) return 1;
    if (n < 2) {
      kzeichnen::fehler(6987, "Falsche Eingabe");
      continue;
    }
    FE_KNOTEN_SORTIEREN(px.data(), py.data(), x1, y1, x2, y2, liste.data(), n);
    for (I8 k = 1; k < n; ++k) {
      const I8 p = liste[std::size_t(k)], q = liste[std::size_t(k + 1)];
      markierung(px[std::size_t(p)], py[std::size_t(p)]);
      b.p1 = p, b.p2 = q;
      b.x1 = px[std::size_t(p)], b.y1 = py[std::size_t(p)];
      b.x2 = px[std::size_t(q)], b.y2 = py[std::size_t(q)];
      b.nummer = 0;
      if (speichern_zeichnen() != 0) return 1;
    }
    const I8 l = liste[std::size_t(n)];
    markierung(px[std::size_t(l)], py[std::size_t(l)]);
  }
}

// "überprüfen": beams with an end that no mesh element holds are selected
// and marked. 0, 1 when the redraw fails.
int ueberpruefen() {
  bool lose = false;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    for (int c = 7; c <= 8; ++c) {
      const I8 p = E_FELD.I(r, c);
      if (p < 1) {
        GKSIERR("punkt-index = 0 bei balken ", r);
      } else if (!fe_knoten(p)) {
        kdb::selektieren(r);
        kdb::markieren(r);
        lose = true;
      }
    }
  }
  if (AELEM(1) != 0) return 1;
  if (lose)
    kzeichnen::fehler(6989, "Achtung: Selektierte Balkenelemente hängen NICHT an FE-Knoten.");
  else
    kzeichnen::info(kzeichnen::txt(6988, "Test ok, alle Balkenelemente hängen an FE-Knoten."));
  return 0;
}

// A beam's section under the turn or mirror a, the same for a copy and in
// place: flange 1 lies to the right of P1->P2, flange 2 to the left; the
// mirror keeps the order of the points and turns left into right, so the
// flanges change places.
void querschnitt_abbilden(const kzeichnen::Abbildung& a) {
  if (a.art != kzeichnen::Abbildung::spiegeln) return;
  auto& d = FEB_DATENSATZ;
  std::swap(d[B_B1], d[B_B2]);
  std::swap(d[B_T1], d[B_T2]);
}

// Copy, rotate, mirror: the source beam with new end points, its attribute
// word and layer.
int balken_kopieren(I8 row, const kzeichnen::Abbildung& a) {
  if (FEBLES(row) != 0) return 1;
  auto& b = FEB_AKTUELL;
  a.punkt(b.x1, b.y1);
  a.punkt(b.x2, b.y2);
  querschnitt_abbilden(a);
  b.p1 = b.p2 = 0;
  I8 n = 0;
  if (FEBEIN(n) != 0) return 1;
  kzeichnen::attribute_uebernehmen(row, n);
  return FEBAUS(n);
}

// The point edit turned or mirrored the ends of beam row: its section
// follows as a copy's (a beam without its data record has none to keep).
void balken_nachfuehren(I8 row, const kzeichnen::Abbildung& a) {
  if (a.art != kzeichnen::Abbildung::spiegeln || datenkopf(row) == 0 || FEBLES(row) != 0) return;
  querschnitt_abbilden(a);
  I8 n = row;
  FEBEIN(n);
}

int les(I8& n) { return FEBLES(n); }
int aus(I8& n) { return FEBAUS(n); }
int loe(I8& n) { return FEBLOE(n); }

}  // namespace

void FEB_QUERSCHNITT() { TBALKEN_WERTE(FEB_DATENSATZ.w); }

void FEB_VORGABEN_SETZEN() {
  const auto& g = FE_GLOBALS;
  auto& d = FEB_DATENSATZ;
  d[B_BW] = g.balken_bw;
  d[B_B1] = g.balken_b1;
  d[B_B2] = g.balken_b2;
  d[B_H] = g.balken_h0;
  d[B_T1] = g.balken_h1;
  d[B_T2] = g.balken_h2;
  d[B_E] = g.balken_emodul;
  d[B_WICHTE] = g.balken_wichte;
  d[B_D1] = g.balken_d1;
  d[B_D2] = g.balken_d2;
  d.code_setzen(B_BETON, g.balken_beton);
  d.code_setzen(B_STAHL, g.balken_stahl);
  // A beam without shear modulus cannot be calculated: G from E with the
  // Poisson ratio 0.2 while no beam or dialog has given one.
  if (d[B_G] <= 0.0) d[B_G] = d[B_E] * 0.5 / 1.2;
  FEB_QUERSCHNITT();
}

int FEBEIN(std::int64_t& n) {
  auto& b = FEB_AKTUELL;
  if (n > 0) {
    I8 kopf = datenkopf(n);
    if (daten_speichern(kopf) != 0) return 1;
    E_FELD.I(n, 10) = kopf;
    return 0;
  }
  n = 0;
  if (PKTEIN(b.p1, b.x1, b.y1) != 0) return 1;
  if (PKTEIN(b.p2, b.x2, b.y2) != 0) {
    PKTLOE(b.p1);
    return 1;
  }
  // Points and row go back when the row or the data record cannot be
  // stored: no beam without its record stays in the plan.
  I8 zeile = 0;
  if (ELEMPLATZ(zeile) != 0) {
    PKTLOE(b.p1);
    PKTLOE(b.p2);
    return 1;
  }
  kzeichnen::zeile_stempeln(zeile, kTypBalken);
  E_FELD.I(zeile, 7) = b.p1;
  E_FELD.I(zeile, 8) = b.p2;
  I8 kopf = 0;
  if (daten_speichern(kopf) != 0) {
    ELEMFREI(zeile);
    PKTLOE(b.p1);
    PKTLOE(b.p2);
    return 1;
  }
  E_FELD.I(zeile, 10) = kopf;
  n = zeile;
  fe_stempel_erneuern();
  return 0;
}

int FEBLES(const std::int64_t& n) {
  auto& b = FEB_AKTUELL;
  if (n <= 0) return 1;
  b.p1 = E_FELD.I(n, 7);
  b.p2 = E_FELD.I(n, 8);
  if (PKTLES(b.p1, b.x1, b.y1) != 0 || PKTLES(b.p2, b.x2, b.y2) != 0) return 1;
  const I8 kopf = E_FELD.I(n, 10);
  if (kopf <= 0) return 0;
  I8 id1 = 0, id2 = 0, m = 0, k = 0;
  if (RDATLES(kopf, id1, id2, B_ANZAHL, m, k, &FEB_DATENSATZ.w[1]) != 0) return 1;
  const auto& d = FEB_DATENSATZ;
  b.nummer = E_FELD.I(n, 11);
  b.e = d[B_E];
  b.g = d[B_G];
  b.i = d[B_I];
  b.w14 = d[B_14];
  b.it = d[B_IT];
  b.a = d[B_A];
  return 0;
}

int FEBLOE(const std::int64_t& n) {
  if (n <= 0) {
    OUT24("Fehler in febloe");
    GKSERR("Fehler in febloe");
    return 1;
  }
  const I8 p1 = E_FELD.I(n, 7), p2 = E_FELD.I(n, 8);
  const I8 kopf = datenkopf(n);
  if (kopf > 0) ELEMFREI(kopf);
  ELEMFREI(n);
  fe_stempel_erneuern();
  PKTLOE(p1);
  if (PKTLOE(p2) != 0) {
    OUT24("Fehler in febloe");
    GKSERR("Fehler in febloe");
    return 1;
  }
  return 0;
}

namespace kfe {

std::string balken_text(std::int64_t modus) {
  const auto& d = FEB_DATENSATZ;
  const auto& b = FEB_AKTUELL;
  auto wert = [](double v) { return kzeichnen::zahltext(v, stellen(v)); };
  switch (modus) {
    case 2: return std::to_string(b.nummer);
    case 201: return wert(d[B_I]);
    case 202: return wert(d[B_14]);
    case 203: return wert(d[B_IT]);
    case 204: return kzeichnen::zahltext(d[B_E] / 1.0e6, 0);
    case 205: return kzeichnen::zahltext(d[B_G] / 1.0e6, 0);
    case 206: return wert(d[B_A]);
    case 208: return kzeichnen::zahltext(d[B_D2] * 100.0, 1);
    case 209: return kzeichnen::zahltext(d[B_D1] * 100.0, 1);
    case 210: return std::to_string(FE_BETON_WERT(d.code(B_BETON)));
    case 211: return std::to_string(FE_STAHL_WERT(d.code(B_STAHL)));
    case 212: return kzeichnen::zahltext(d[B_WICHTE], 1);
    default: return {};
  }
}

}  // namespace kfe

int FEBAUS(const std::int64_t& n) {
  if (n < 1) return 1;
  const auto& b = FEB_AKTUELL;
  const auto& d = FEB_DATENSATZ;
  const I8 modus = FE_GLOBALS.balken_darstellung;
  SETATT(n);
  gint fehler = 0;
  double c = 0;
  GQCHH(fehler, c);
  c *= FE_GLOBALS.zf_balken;
  GSCHH(c);
  const bool dxf = kzeichnen::dxf_aktiv();
  const I8 folie = E_FELD.I(n, 6);
  GCRSG(n);
  const I8 an = folie >= 0 ? 1 : 0;
  GSVIS(n, an);
  GSDTEC(n, an);
  GSSGP(n, 0.2);
  // The outline, offset to the left (positive) and right of P1 -> P2.
  double o1 = 0.75 * c, o2 = -0.75 * c;
  if (modus == 207) o1 = -(d[B_BW] / 2.0 + d[B_B1]), o2 = d[B_BW] / 2.0 + d[B_B2];
  double x[5], y[5];
  V2LOTA2(b.x1, b.y1, b.x2, b.y2, o1, o1, x[0], y[0], x[1], y[1]);
  V2LOTA2(b.x1, b.y1, b.x2, b.y2, o2, o2, x[3], y[3], x[2], y[2]);
  x[4] = x[0], y[4] = y[0];
  GPL(5, x, y);
  // Text place and direction.
  const double xm = (b.x1 + b.x2) / 2.0, ym = (b.y1 + b.y2) / 2.0;
  const double dx = b.x2 - b.x1, dy = b.y2 - b.y1;
  double ux = -1.0, uy = 0.0;
  if (dx > 0.0) ux = -dy, uy = dx;
  else if (dx < 0.0) ux = dy, uy = -dx;
  const auto la = kzeichnen::linienattribute(n);
  if (modus == 1) {
    const double h = 0.3 * c;
    const double xs[2][2] = {{xm - h, xm + h}, {xm, xm}}, ys[2][2] = {{ym, ym}, {ym - h, ym + h}};
    for (int k = 0; k < 2; ++k) {
      GPL(2, xs[k], ys[k]);
      if (dxf && kzeichnen::DXF_SCHREIBER.line)
        kzeichnen::DXF_SCHREIBER.line(xs[k][0], ys[k][0], xs[k][1], ys[k][1], la.lt, la.farbe, folie, la.breite);
    }
  } else if (modus == 2 || (modus >= 201 && modus <= 212 && modus != 207)) {
    if (modus == 2) {
      I8 gedreht = 0;
      CUPVEK(b.x1, b.y1, b.x2, b.y2, 0.0, 1.0, ux, uy, gedreht);
    }
    const std::string t = kfe::balken_text(modus);
    GSCHUP(ux, uy);
    GSTXAL(kAlMitte, kAlHalb);
    GTX(xm, ym, t);
    if (dxf && modus >= 208 && kzeichnen::DXF_SCHREIBER.text && !t.empty()) {
      I8 farbe = 0, ziffer = 0;
      GETATTRIB(n, 4, farbe);
      GETATTRIB(n, 5, ziffer);
      const auto& g = GKS_ATTRIBUTE;
      const double winkel = std::atan2(uy, ux) / kzeichnen::kGradBogen - 90.0;
      kzeichnen::DXF_SCHREIBER.text(t, xm, ym, winkel, 0.0025, 0.8, -0.1, kAlMitte, kAlHalb, ziffer, farbe,
                                    g.textpfad, folie, FE_GLOBALS.zf_balken, g.font, g.fett, g.kursiv,
                                    g.unterstrichen, la.breite);
    }
  }
  GCLSG();
  return 0;
}

void FE_KNOTEN_SORTIEREN(const double* x, const double* y, const double& x1, const double& y1, const double& x2,
                         const double& y2, std::int64_t* liste, const std::int64_t& n) {
  if (n < 2) return;
  const double dx = x2 - x1, dy = y2 - y1;
  const bool nach_x = std::fabs(dx) > std::fabs(dy);
  const double* k = nach_x ? x : y;
  const bool auf = (nach_x ? dx : dy) > 0.0;
  std::stable_sort(liste + 1, liste + n + 1, [&](I8 a, I8 b) { return auf ? k[a] < k[b] : k[a] > k[b]; });
}

int FEB_ADDIEREN() {
  static I8 wahl = 1;
  if (CHECK(1) != 0 || FE_SICHTBAR() != 0 || FE_NUR_MODUS(0) != 0) return 1;
  FEB_VORGABEN_SETZEN();
  if (kzeichnen::wahl(6980, "Plattenbalken", {{6981, "einzeln"}, {6982, "generieren"}, {6983, "überprüfen"}},
                      wahl) != 0)
    return 0;
  if (wahl == 2) return generieren();
  if (wahl == 3) return ueberpruefen();
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    if (knotenpaar(x0, y0) != 0) return 0;
    if (speichern_zeichnen() != 0) return 1;
  }
}

namespace kfe {

void balken_anmelden() {
  kdb::klasse_eintragen(34, {&les, &aus, &loe, nullptr});
  kzeichnen::kopierklasse_eintragen(kTypBalken, &balken_kopieren);
  kzeichnen::nachfuehrung_eintragen(kTypBalken, &balken_nachfuehren);
  FE_BEFEHLE[9].routine = &FEB_ADDIEREN;
}

}  // namespace kfe
