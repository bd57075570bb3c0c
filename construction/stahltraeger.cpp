#include "construction/stahltraeger.h"

#include <cmath>
#include <vector>

#include "construction/profiltabellen.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/punkte.h"
#include "drawing/gebietssuche.h"
#include "drawing/gemeinsam.h"
#include "graphics/eingabewarten.h"
#include "plans/check.h"

STAHLTRAEGER_ZUSTAND_t STAHLTRAEGER_ZUSTAND;

namespace {

auto& Z = STAHLTRAEGER_ZUSTAND;
using kzeichnen::fehler;
using kzeichnen::txt;
using kzeichnen::wahl;

constexpr std::int64_t kEckpunkte = 18;  // I-beams; the channel uses 13
constexpr std::int64_t kRandpunkte = 4000;
constexpr std::int64_t kKreisteile = 32;

// Moves the outline so that the reference point lies at the origin and
// turns it about the origin.
void platzieren(std::int64_t bezug, double winkel, std::int64_t anzahl, std::int64_t p0, std::int64_t p1,
                std::int64_t p9, std::int64_t p8) {
  double rx = 0, ry = 0;
  const std::int64_t ref[] = {-1, p0, p1, p9, p8};
  if (bezug >= 2 && bezug <= 5) {
    rx = Z.STT_X[ref[bezug - 1]];
    ry = Z.STT_Y[ref[bezug - 1]];
  }
  for (std::int64_t i = 0; i < anzahl; ++i) {
    Z.STT_X[i] -= rx;
    Z.STT_Y[i] -= ry;
  }
  V2ROTPI(0.0, 0.0, winkel, anzahl, Z.STT_X, Z.STT_Y, Z.STT_X, Z.STT_Y);
}

// P9..P16 of an I-beam: P8..P1 mirrored at the y axis; P17 the centroid.
void i_spiegeln() {
  for (int i = 9; i <= 16; ++i) {
    Z.STT_X[i] = -Z.STT_X[17 - i];
    Z.STT_Y[i] = Z.STT_Y[17 - i];
  }
  Z.STT_X[17] = Z.STT_Y[17] = 0.0;
}

void setzen(int i, double x, double y) {
  Z.STT_X[i] = x;
  Z.STT_Y[i] = y;
}

// An edge between two outline points that shares their point numbers.
int kante(double* X, double* Y, int i, int j) {
  std::int64_t el = 0, p[2] = {Z.STT_PN[i], Z.STT_PN[j]};
  double x[2] = {X[i], X[j]}, y[2] = {Y[i], Y[j]};
  if (KANTE(el, p, x, y) != 0) return 1;
  Z.STT_PN[i] = p[0];
  Z.STT_PN[j] = p[1];
  return 0;
}

// A corner from i to j: straight, or an arc of radius r whose centre lies
// to the left of i -> j.
int ecke(double* X, double* Y, int i, int j, double r) {
  if (Z.STT_DARSTELLUNG != 2) return kante(X, Y, i, j);
  std::int64_t el = 0, p[3] = {Z.STT_PN[i], Z.STT_PN[j], 0};
  double x[4] = {X[i], X[j], 0.0, r}, y[4] = {Y[i], Y[j], 0.0, 0.0};
  if (KREIS(el, p, x, y, 6) != 0) return 1;
  Z.STT_PN[i] = p[0];
  Z.STT_PN[j] = p[1];
  return 0;
}

struct Ecke {
  int von, nach;
  bool wurzel;  // root fillet (r1), else toe (r2)
};

// Mark at the centroid, the straight edges, the corners, the hatch around
// the inner point.
int schnitt(double* X, double* Y, int schwerpunkt, int innen, std::initializer_list<std::pair<int, int>> gerade,
            std::initializer_list<Ecke> ecken, double r1, double r2) {
  std::int64_t el = 0, pm = 0;
  double mx = X[schwerpunkt], my = Y[schwerpunkt];
  if (MARKE(el, pm, mx, my) != 0) return 1;
  for (auto& p : Z.STT_PN) p = 0;
  for (const auto& [i, j] : gerade)
    if (kante(X, Y, i, j) != 0) return 1;
  for (const auto& e : ecken)
    if (ecke(X, Y, e.von, e.nach, e.wurzel ? r1 : r2) != 0) return 1;
  if (Z.STT_SCHRAFFUR != 2) return 0;
  std::vector<std::int64_t> p(kRandpunkte);
  std::vector<double> x(kRandpunkte), y(kRandpunkte);
  std::int64_t n = kRandpunkte;
  if (INNERES_GEBIET(X[innen], Y[innen], n, p.data(), x.data(), y.data(), kKreisteile) != 0) return 1;
  return SCHRAFFUR(el, n, p.data(), x.data(), y.data());
}

// An edge parallel to P1 -> P2 at the offset (positive to the left), with
// new or reused points; the point numbers come back.
int parallele(const double* px, const double* py, double a, std::int64_t* pp) {
  double x[2], y[2];
  V2LOTA2(px[0], py[0], px[1], py[1], a, a, x[0], y[0], x[1], y[1]);
  std::int64_t el = 0;
  pp[0] = pp[1] = 0;
  return KANTE(el, pp, x, y);
}

// Draws with the edge presets' line type set to 4; the presets come back on
// every way out.
template <class F>
int strichpunkt(F zeichnen) {
  std::int64_t alt = 0;
  if (QV_ATT(20, alt) != 0) return 1;
  std::int64_t neu = alt;
  S_LTYPE(4, neu);
  if (SV_ATT(20, neu) != 0) return 1;
  const int s = zeichnen();
  return SV_ATT(20, alt) != 0 ? 1 : s;
}

// Steps 1, 3 and 5 of a view or plan around the axis lines of step 2:
// reference side, outer lines at +-halb, the lines of `innen`, end lines.
template <class F>
int laengs(double halb, std::int64_t bezug, double* px, double* py, std::int64_t* pp, F achse,
           std::initializer_list<double> innen) {
  if (bezug == 2 || bezug == -2) {
    const double a = bezug > 0 ? halb : -halb;
    V2LOTA2(px[0], py[0], px[1], py[1], a, a, px[0], py[0], px[1], py[1]);
    pp[0] = pp[1] = 0;
  }
  if (strichpunkt(achse) != 0) return 1;
  std::int64_t oben[2], unten[2], p[2];
  if (parallele(px, py, halb, oben) != 0 || parallele(px, py, -halb, unten) != 0) return 1;
  for (const double a : innen)
    if (parallele(px, py, a, p) != 0) return 1;
  std::int64_t el = 0;
  double x[2], y[2];
  std::int64_t a[2] = {oben[0], unten[0]}, e[2] = {oben[1], unten[1]};
  if (KANTE(el, a, x, y) != 0) return 1;
  return KANTE(el, e, x, y);
}

int ansicht(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp) {
  auto achse = [&] {
    std::int64_t el = 0;
    return KANTE(el, pp, px, py);
  };
  return laengs(w.h / 2, bezug, px, py, pp, achse, {w.h / 2 - w.tf, -(w.h / 2 - w.tf)});
}

// The plan's marks at free end points, then the web lines.
int draufsicht(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp,
               std::initializer_list<double> steg) {
  auto achse = [&] {
    for (int i = 0; i < 2; ++i) {
      if (pp[i] > 0) continue;
      std::int64_t el = 0, p = 0;
      double x = px[i], y = py[i];
      if (MARKE(el, p, x, y) != 0) return 1;
    }
    std::int64_t p[2];
    for (const double a : steg)
      if (parallele(px, py, a, p) != 0) return 1;
    return 0;
  };
  return laengs(w.b / 2, bezug, px, py, pp, achse, {});
}

// The rubber-band figure of the section: the outline at the locator.
void vorschau(std::int64_t n) {
  const gint gruppen = 1, punkte = n;
  LOC_DEF(gruppen, &punkte, Z.STT_X, Z.STT_Y);
}

void vorschau_aus() { LOC_DEF(0, nullptr, nullptr, nullptr); }

// The series code outside the drawn shapes.
int keine_form() {
  fehler(0, "Profilreihe nicht darstellbar");
  return 1;
}

// View or plan: the reference, the two points and the side. 0 answered, 1
// cancelled at a point, 2 cancelled in the choice.
int zwei_punkte(std::int64_t familie) {
  Z.STT_SCHRAFFUR = 1;
  const bool ansicht = Z.STT_WAS == 1;
  if (wahl(ansicht ? 2441 : 2442, ansicht ? "Ansicht_durch:" : "Draufsicht_durch:",
           {{2443, "Schwerlinie"}, {2444, "Außenkante"}}, Z.STT_BEZUG) != 0)
    return 2;
  if (familie == 6) kzeichnen::info(txt(2445, "Achtung: Bei Unsymmetrie liegt der Steg links von P1-P2"));
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(2446, "Anfangspunkt P1"), Z.STT_PX[0], Z.STT_PY[0], Z.STT_PP[0], x0, y0, 1) != 0) return 1;
  for (;;) {
    if (BSPKT(txt(2447, "Endpunkt P2"), Z.STT_PX[1], Z.STT_PY[1], Z.STT_PP[1], Z.STT_PX[0], Z.STT_PY[0], 4) != 0)
      return 1;
    if (Z.STT_PP[0] <= 0 || Z.STT_PP[0] != Z.STT_PP[1]) break;
    fehler(2448, "Punkte identisch");
  }
  if (Z.STT_RICHTUNG == 2) {
    Z.STT_PY[1] = Z.STT_PY[0];
    Z.STT_PP[1] = 0;
  } else if (Z.STT_RICHTUNG == 3) {
    Z.STT_PX[1] = Z.STT_PX[0];
    Z.STT_PP[1] = 0;
  }
  if (Z.STT_BEZUG != 2) return 0;
  const double xm = (Z.STT_PX[0] + Z.STT_PX[1]) / 2, ym = (Z.STT_PY[0] + Z.STT_PY[1]) / 2;
  double xs = 0, ys = 0;
  if (BSLOC(txt(2449, "Trägerseite"), xs, ys, xm, ym, 4) != 0) return 1;
  double xf = 0, yf = 0, a = 0, t = 0;
  V2LOTF(Z.STT_PX[0], Z.STT_PY[0], Z.STT_PX[1], Z.STT_PY[1], xs, ys, xf, yf, a, t);
  Z.STT_BEZUG = a >= 0 ? 2 : -2;
  return 0;
}

// Section: hatch, angle, reference, outline and its place. 0 placed, 1
// failed or cancelled at the point, 2 cancelled in a choice or the angle.
int ein_punkt(std::int64_t familie, const TRAEGER_WERTE& w) {
  if (wahl(2438, "Querschnitt schraffieren ?", {{2439, "nein"}, {2440, "ja"}}, Z.STT_SCHRAFFUR) != 0) return 2;
  if (Z.STT_RICHTUNG == 1) {
    if (kzeichnen::zahl(2450, "Winkel (0°<w<360°)", Z.STT_WINKEL, 0.0, 360.0, 2) != 0) return 2;
  } else {
    Z.STT_WINKEL = Z.STT_RICHTUNG == 2 ? 0.0 : 90.0;
  }
  static constexpr std::pair<std::int64_t, std::string_view> kBezug[] = {
      {2452, "Schwerpunkt"}, {2453, "Eckpunkt_links_unten"}, {2454, "Eckpunkt_rechts_unten"},
      {2455, "Eckpunkt_links_oben"}, {2456, "Eckpunkt_rechts_oben"}};
  if (wahl(2451, "Schnitt_durch:",
           {kBezug[0], kBezug[1], kBezug[2], kBezug[3], kBezug[4]}, Z.STT_BEZUG) != 0)
    return 2;
  const double winkel = Z.STT_WINKEL * kzeichnen::kGradBogen;
  if (familie == 1) TRAEGER_UMRISS_I1(w, Z.STT_BEZUG, winkel);
  else if (familie >= 2 && familie <= 5) TRAEGER_UMRISS_I2(w, Z.STT_BEZUG, winkel);
  else if (familie == 6) TRAEGER_UMRISS_U(w, Z.STT_BEZUG, winkel);
  else return keine_form();
  const std::int64_t n = familie == 6 ? 13 : kEckpunkte;
  vorschau(familie == 6 ? 11 : 17);
  double x0 = 0, y0 = 0, x = 0, y = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  const auto& [nr, text] = kBezug[Z.STT_BEZUG - 1];
  if (BSPKT(txt(nr, text), x, y, p, x0, y0, 1) != 0) return 1;
  for (std::int64_t i = 0; i < n; ++i) {
    Z.STT_X[i] += x;
    Z.STT_Y[i] += y;
  }
  return 0;
}

int zeichnen(std::int64_t familie, const TRAEGER_WERTE& w) {
  if (Z.STT_WAS == 2) {
    if (familie == 1) return TRAEGER_SCHNITT_I1(Z.STT_X, Z.STT_Y, w.r1, w.r2);
    if (familie == 6) return TRAEGER_SCHNITT_U(Z.STT_X, Z.STT_Y, w.r1, w.r2);
    return TRAEGER_SCHNITT_I2(Z.STT_X, Z.STT_Y, w.r1);
  }
  // A series the drawing has no shape for is reported, not passed over.
  if (familie < 1 || familie > 6) return keine_form();
  if (Z.STT_WAS == 1)
    return familie == 6 ? TRAEGER_ANSICHT_U(w, Z.STT_BEZUG, Z.STT_PX, Z.STT_PY, Z.STT_PP)
                        : TRAEGER_ANSICHT_I(w, Z.STT_BEZUG, Z.STT_PX, Z.STT_PY, Z.STT_PP);
  return familie == 6 ? TRAEGER_DRAUFSICHT_U(w, Z.STT_BEZUG, Z.STT_PX, Z.STT_PY, Z.STT_PP)
                      : TRAEGER_DRAUFSICHT_I(w, Z.STT_BEZUG, Z.STT_PX, Z.STT_PY, Z.STT_PP);
}

}  // namespace

TRAEGER_WERTE traeger_werte(std::int64_t familie) {
  const auto& v = PROFIL_ZUSTAND.PROFIL_WERTE;
  const double f = Z.STT_FAKTOR;
  TRAEGER_WERTE w;
  w.hmm = v[1];
  w.h = v[1] / f;
  w.b = v[2] / f;
  w.tw = v[3] / f;
  w.tf = v[4] / f;
  w.d = v[6] / f;
  if (familie == 1) {
    w.r1 = v[3] / f;
    w.r2 = v[5] / f;
  } else if (familie == 6) {
    // The channel's root radius equals its flange thickness (value 4); the
    // distance of the centroid from the back of the web is value 15.
    w.r1 = v[4] / f;
    w.r2 = v[5] / f;
    w.e = v[15] / f;
  } else {
    w.r1 = v[5] / f;
  }
  return w;
}

void TRAEGER_UMRISS_I1(const TRAEGER_WERTE& w, std::int64_t bezug, double winkel) {
  const double b = w.b, h = w.h, tw = w.tw, d = w.d, r2 = w.r2;
  setzen(0, -b / 2, -h / 2);
  setzen(1, b / 2, -h / 2);
  setzen(2, b / 2 - r2, -h / 2 + r2);
  setzen(3, 1.5 * tw, -d / 2 - tw);
  setzen(4, tw / 2, -d / 2);
  setzen(5, tw / 2, d / 2);
  setzen(6, 1.5 * tw, d / 2 + tw);
  setzen(7, b / 2 - r2, h / 2 - r2);
  setzen(8, b / 2, h / 2);
  i_spiegeln();
  platzieren(bezug, winkel, kEckpunkte, 0, 1, 9, 8);
}

void TRAEGER_UMRISS_I2(const TRAEGER_WERTE& w, std::int64_t bezug, double winkel) {
  const double b = w.b, h = w.h, tw = w.tw, tf = w.tf, d = w.d, r1 = w.r1;
  setzen(0, -b / 2, -h / 2);
  setzen(1, b / 2, -h / 2);
  setzen(2, b / 2, -h / 2 + tf);
  setzen(3, tw / 2 + r1, -h / 2 + tf);
  setzen(4, tw / 2, -d / 2);
  setzen(5, tw / 2, d / 2);
  setzen(6, tw / 2 + r1, d / 2 + r1);
  setzen(7, b / 2, d / 2 + r1);
  setzen(8, b / 2, h / 2);
  i_spiegeln();
  platzieren(bezug, winkel, kEckpunkte, 0, 1, 9, 8);
}

void TRAEGER_UMRISS_U(const TRAEGER_WERTE& w, std::int64_t bezug, double winkel) {
  const double b = w.b, h = w.h, tw = w.tw, e = w.e, r1 = w.r1, r2 = w.r2;
  const double s = w.hmm <= 300.0 ? 0.08 : 0.05;
  setzen(0, -e, -h / 2);
  setzen(1, b - e, -h / 2);
  setzen(2, b - e - r2, -h / 2 + r2);
  setzen(3, tw + r1 - e, Z.STT_Y[2] + s * std::abs(b - r2 - tw - r1));
  setzen(4, tw - e, Z.STT_Y[3] + r1);
  for (int i = 5; i <= 9; ++i) setzen(i, Z.STT_X[9 - i], -Z.STT_Y[9 - i]);
  setzen(10, Z.STT_X[0], Z.STT_Y[0]);
  setzen(11, 0.0, 0.0);
  setzen(12, tw / 2 - e, 0.0);
  platzieren(bezug, winkel, 13, 0, 1, 9, 8);
}

int TRAEGER_SCHNITT_I1(double* X, double* Y, double r1, double r2) {
  return schnitt(X, Y, 17, 17, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}},
                 {{1, 2, false}, {4, 3, true}, {6, 5, true}, {7, 8, false}, {9, 10, false}, {12, 11, true},
                  {14, 13, true}, {15, 0, false}},
                 r1, r2);
}

int TRAEGER_SCHNITT_I2(double* X, double* Y, double r1) {
  return schnitt(X, Y, 17, 17,
                 {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {12, 13}, {14, 15},
                  {15, 16}},
                 {{4, 3, true}, {6, 5, true}, {12, 11, true}, {14, 13, true}}, r1, 0.0);
}

int TRAEGER_SCHNITT_U(double* X, double* Y, double r1, double r2) {
  return schnitt(X, Y, 11, 12, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {9, 10}},
                 {{1, 2, false}, {4, 3, true}, {6, 5, true}, {7, 8, false}}, r1, r2);
}

int TRAEGER_ANSICHT_I(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp) {
  return ansicht(w, bezug, px, py, pp);
}

int TRAEGER_ANSICHT_U(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp) {
  return ansicht(w, bezug, px, py, pp);
}

int TRAEGER_DRAUFSICHT_I(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp) {
  return draufsicht(w, bezug, px, py, pp, {w.tw / 2, -w.tw / 2});
}

int TRAEGER_DRAUFSICHT_U(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp) {
  return draufsicht(w, bezug, px, py, pp, {w.b / 2 - w.tw});
}

int STAHLTRAEGER() {
  if (CHECK(1) != 0) return 1;
  Z.STT_FAKTOR = 1000.0;
  Z.STT_DARSTELLUNG = 1;
  if (wahl(2426, "Darstellung", {{2427, "nur_Polygon"}, {2428, "mit_Ausrundungen"}}, Z.STT_DARSTELLUNG) != 0)
    return 0;
  std::int64_t code = 0;
  if (PROFIL_LESEN(code) != 0) return 1;
  const std::int64_t familie = code / 1000;
  if (wahl(2430, "was_zeichnen?", {{2431, "Ansicht"}, {2432, "Schnitt"}, {2433, "Draufsicht"}}, Z.STT_WAS) != 0)
    return 0;
  if (wahl(2434, "Richtung", {{2435, "beliebig"}, {2436, "horizontal"}, {2437, "vertikal"}}, Z.STT_RICHTUNG) != 0)
    return 0;
  const TRAEGER_WERTE w = traeger_werte(familie);
  struct Ende {
    ~Ende() {
      OBJEND();
      vorschau_aus();
    }
  } ende;
  const int s = Z.STT_WAS == 2 ? ein_punkt(familie, w) : zwei_punkte(familie);
  if (s != 0) return s == 2 ? 0 : 1;
  std::int64_t objekt = 0;
  if (OBJBEG(objekt) != 0) return 1;
  vorschau_aus();
  return zeichnen(familie, w) != 0 ? 1 : 0;
}
