// "kopieren", "rotieren", "spiegeln" and the copy routines of the drawing's
// element classes.
#include "drawing/transformieren.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/ellipsen.h"
#include "drawing/flaeche.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "drawing/kurve.h"
#include "drawing/linien.h"
#include "drawing/marken.h"
#include "drawing/schraffur.h"
#include "drawing/texte.h"
#include "plans/check.h"
#include "platform/dienste.h"

namespace kzeichnen {

std::array<KopierKlasse, 1000> KOPIERKLASSEN;
TransformVorgaben TRANSFORM_VORGABEN;
RahmenVorgaben RAHMEN_VORGABEN;

void kopierklasse_eintragen(std::int64_t typ, Kopierer k) {
  if (typ >= 1 && typ < 1000) KOPIERKLASSEN[std::size_t(typ)].kopieren = k;
}

void nachfuehrung_eintragen(std::int64_t typ, Nachfuehrer n) {
  if (typ >= 1 && typ < 1000) KOPIERKLASSEN[std::size_t(typ)].nachfuehren = n;
}

void nachfuehren(std::int64_t row, const Abbildung& a) {
  if (!E_FELD.in_use_range(row) || a.art == Abbildung::schieben) return;
  const std::int64_t t = E_FELD.typ(row);
  if (t < 1 || t >= 1000) return;
  if (const auto n = KOPIERKLASSEN[std::size_t(t)].nachfuehren) n(row, a);
}

void zeilen_nachfuehren(std::vector<std::int64_t> zeilen, const Abbildung& a) {
  std::stable_sort(zeilen.begin(), zeilen.end(),
                   [](std::int64_t p, std::int64_t q) { return E_FELD.typ(p) < E_FELD.typ(q); });
  for (const std::int64_t r : zeilen) nachfuehren(r, a);
}

void Abbildung::punkt(double& x, double& y) const {
  double xn = x, yn = y;
  if (art == schieben) {
    xn = x + dx, yn = y + dy;
  } else if (art == drehen) {
    if (std::fabs(bogen) >= 1e-10) V2ROTP(cx, cy, x, y, bogen, xn, yn);
  } else {
    V2SPIP(ax1, ay1, ax2, ay2, x, y, xn, yn);
  }
  x = xn, y = yn;
}

void Abbildung::punkte(std::int64_t n, double* x, double* y) const {
  for (std::int64_t k = 0; k < n; ++k) punkt(x[k], y[k]);
}

double Abbildung::textwinkel(double w) const {
  if (art == drehen) return w + grad;
  if (art == spiegeln) return 180.0 - w + 2.0 * phi / kGradBogen;
  return w;
}

namespace {

constexpr double kBogenJeGrad = std::numbers::pi / 180.0;

// A component of a turn or mirror matrix: within 1e-12 of 0 or 1 exact.
double glatt(double v) {
  if (std::fabs(v) < 1e-12) return 0.0;
  if (std::fabs(std::fabs(v) - 1.0) < 1e-12) return v < 0 ? -1.0 : 1.0;
  return v;
}

double achse_normal(double w) {
  w = std::fmod(w, 180.0);
  if (w < 0) w += 180.0;
  if (std::fabs(w - std::round(w)) < 1e-9) w = std::round(w);
  return w >= 180.0 ? w - 180.0 : w;
}

}  // namespace

double achse_gedreht(double w, double alpha) { return achse_normal(w + std::fmod(alpha, 360.0)); }

double achse_gespiegelt(double w, double phi) { return achse_normal(2.0 * phi / kBogenJeGrad - w); }

void Abbildung::vektor(double& vx, double& vy) const {
  if (art == schieben) return;
  double a = 0, b = 0, c = 0, d = 0;  // the matrix (a b; c d)
  if (art == drehen) {
    // From the degrees, reduced first: the turn of many copies stays exact.
    const double t = std::fmod(grad, 360.0) * kBogenJeGrad;
    a = d = glatt(std::cos(t));
    c = glatt(std::sin(t));
    b = -c;
  } else {
    a = glatt(std::cos(2.0 * phi));
    b = c = glatt(std::sin(2.0 * phi));
    d = -a;
  }
  const double x = a * vx + b * vy, y = c * vx + d * vy;
  vx = x, vy = y;
}

double Abbildung::achse(double w) const {
  if (art == drehen) return achse_gedreht(w, grad);
  if (art == spiegeln) return achse_gespiegelt(w, phi);
  return w;
}

Abbildung drehung(double grad, double cx, double cy) {
  Abbildung a;
  a.art = Abbildung::drehen;
  a.cx = cx, a.cy = cy, a.grad = grad, a.bogen = grad * kGradBogen;
  return a;
}

Abbildung spiegelung(double x1, double y1, double x2, double y2) {
  Abbildung a;
  a.art = Abbildung::spiegeln;
  a.ax1 = x1, a.ay1 = y1, a.ax2 = x2, a.ay2 = y2;
  V2WINKEL(x1, y1, x2, y2, a.phi);
  // An axis and its reverse are one: by half turns into (-pi/2, pi/2]
  // (V2_WI_KLEINER90 steps by quarter turns and would give the axis across).
  while (a.phi > 0.5 * std::numbers::pi) a.phi -= std::numbers::pi;
  while (a.phi <= -0.5 * std::numbers::pi) a.phi += std::numbers::pi;
  return a;
}

namespace {
std::vector<std::string> nicht_kopierte;
}  // namespace

void nicht_kopiert(std::string zeile) { nicht_kopierte.push_back(std::move(zeile)); }

void nicht_kopierte_leeren() { nicht_kopierte.clear(); }

bool nicht_kopierte_melden(std::string_view kopf_utf8) {
  if (nicht_kopierte.empty()) return false;
  const std::string kopf = kbase::L1(kopf_utf8);
  GKSERR(kopf);
  for (const auto& z : nicht_kopierte) GKSERR(z);
  constexpr std::size_t kBox = 256, kRest = 34;
  std::string t = kopf;
  std::size_t k = 0;
  for (; k < nicht_kopierte.size(); ++k) {
    const std::string z = "\n" + nicht_kopierte[k];
    const bool letzte = k + 1 == nicht_kopierte.size();
    if (t.size() + z.size() > (letzte ? kBox : kBox - kRest)) break;
    t += z;
  }
  if (k < nicht_kopierte.size())
    t += "\n... und " + std::to_string(nicht_kopierte.size() - k) + " weitere (Fehlerdatei)";
  nicht_kopierte.clear();
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
  return true;
}

bool nicht_uebernommene_melden() { return nicht_kopierte_melden("Nicht übernommen:"); }

void attribute_uebernehmen(std::int64_t quelle, std::int64_t neu) {
  E_FELD.I(neu, 2) = E_FELD.I(quelle, 2);
  E_FELD.I(neu, 6) = E_FELD.I(quelle, 6);
}

namespace {

int marke_kopieren(std::int64_t row, const Abbildung& a) {
  double x = 0, y = 0;
  if (PKTLES(E_FELD.I(row, 7), x, y) != 0) return 1;
  a.punkt(x, y);
  std::int64_t m = 0, p = 0;
  if (MAEIN(m, p, x, y) != 0) return 1;
  attribute_uebernehmen(row, m);
  return MAAUS(m, x, y);
}

int kante_kopieren(std::int64_t row, const Abbildung& a) {
  std::int64_t p[2]{};
  double x[2]{}, y[2]{};
  if (KALES(row, p, x, y) != 0) return 1;
  a.punkte(2, x, y);
  p[0] = p[1] = 0;
  std::int64_t n = 0;
  if (KAEIN(n, p, x, y) != 0) return 1;
  attribute_uebernehmen(row, n);
  return KAAUS(n, x, y);
}

int kreis_kopieren(std::int64_t row, const Abbildung& a) {
  std::int64_t p[3]{}, k = 0;
  double x[4]{}, y[4]{};
  for (int c = 7; c <= 9; ++c) {
    const std::int64_t q = E_FELD.I(row, c);
    if (q < 1) continue;
    if (PKTLES(q, x[k], y[k]) != 0) return 1;
    ++k;
  }
  a.punkte(k, x, y);
  x[3] = E_FELD.R(row, 1);
  const std::int64_t art = E_FELD.I(row, 11);
  // Mirrored arcs run counter-clockwise over the mirror image.
  if (a.art == Abbildung::spiegeln && (art == KB_PPW || art == KB_PPR)) std::swap(x[0], x[1]), std::swap(y[0], y[1]);
  if (a.art == Abbildung::spiegeln && art == KB_3P) std::swap(x[1], x[2]), std::swap(y[1], y[2]);
  std::int64_t n = 0;
  if (KREIN(n, p, x, y, art) != 0) return 1;
  attribute_uebernehmen(row, n);
  return KRAUS(n);
}

int text_kopieren(std::int64_t row, const Abbildung& a) {
  if (E_FELD.I(row, 7) > 0) return 2;  // bound to a line
  double x = 0, y = 0;
  if (PKTLES(E_FELD.I(row, 9), x, y) != 0) return 1;
  const std::int64_t zeile = E_FELD.I(row, 8);
  if (!T_FELD_t::in_field(zeile)) return 1;
  const std::string text(T_FELD.text(zeile));
  a.punkt(x, y);
  const double w = a.textwinkel(E_FELD.R(row, 1));
  std::int64_t n = 0, p = 0;
  if (TXEIN(n, 0, p, x, y, w, text, std::int64_t(text.size())) != 0) return 1;
  attribute_uebernehmen(row, n);
  E_FELD.I(n, 10) = E_FELD.I(row, 10);
  E_FELD.I(n, 11) = E_FELD.I(row, 11);
  E_FELD.R(n, 2) = E_FELD.R(row, 2);
  const std::int64_t fq = E_FELD.I(row, 4), fn = E_FELD.I(n, 4);
  if (fq > 0 && fn > 0) {
    for (int c = 6; c <= 11; ++c) E_FELD.I(fn, c) = E_FELD.I(fq, c);
    E_FELD.R(fn, 1) = E_FELD.R(fq, 1);
  }
  return TXAUS(n);
}

int ellipse_kopieren(std::int64_t row, const Abbildung& a) {
  if (ELLES(row) != 0) return 1;
  auto& e = ELLIPSENDATEN;
  a.punkt(e.xm, e.ym);
  if (a.art == Abbildung::drehen) {
    e.neigung += a.bogen;
  } else if (a.art == Abbildung::spiegeln) {
    constexpr double pi = 3.1415926535892;
    e.neigung = pi - e.neigung + 2 * a.phi;
    const double anfang = pi - e.ende, ende = pi - e.anfang;
    e.anfang = anfang, e.ende = ende;
    V2_WI_POSITIV(e.anfang);
    V2_WI_POSITIV(e.ende);
  }
  e.punkt = 0;
  std::int64_t n = 0;
  if (ELEIN(n) != 0) return 1;
  attribute_uebernehmen(row, n);
  return ELAUS(n);
}

// Mirrored polygons keep their sense of rotation: the points reversed.
void umkehren(const Abbildung& a, std::int64_t n, double* x, double* y) {
  if (a.art != Abbildung::spiegeln) return;
  V2_R4_TAUSCHEN(n, x);
  V2_R4_TAUSCHEN(n, y);
}

// A polygon of n points from x[0] stored anew: no point numbers, the
// closing copy of the first point after the last.
void polygon_neu(std::int64_t n, std::int64_t* p, double* x, double* y) {
  for (std::int64_t i = 0; i < n; ++i) p[i] = 0;
  x[n] = x[0], y[n] = y[0];
}

int schraffur_kopieren(std::int64_t row, const Abbildung& a) {
  if (SCHLES(row) != 0) return 1;
  auto& c = CSCHI4;
  const std::int64_t n = c.anzahl;
  a.punkte(n, &c.X(1), &c.Y(1));
  umkehren(a, n, &c.X(1), &c.Y(1));
  polygon_neu(n, &c.P(1), &c.X(1), &c.Y(1));
  std::int64_t neu = 0;
  if (SCHEIN(neu) != 0) return 1;
  attribute_uebernehmen(row, neu);
  return SCHAUS(neu);
}

// Text, label offset and angle carry over; factor and (for copy and rotate)
// the display values come from the area presets. A mirrored area keeps the
// source's display values, which stay the presets afterwards.
int flaeche_kopieren(std::int64_t row, const Abbildung& a) {
  if (FLLES(row) != 0) return 1;
  auto& c = CFLAECHEN;
  const std::int64_t n = c.anzahl;
  double lx = c.X(1) + c.dx, ly = c.Y(1) + c.dy;
  a.punkte(n, &c.X(1), &c.Y(1));
  if (a.art == Abbildung::spiegeln) {
    umkehren(a, n, &c.X(1), &c.Y(1));
    a.punkt(lx, ly);
    c.dx = lx - c.X(1);
    c.dy = ly - c.Y(1);
    c.vor = c.opt;
  }
  polygon_neu(n, &c.P(1), &c.X(1), &c.Y(1));
  std::int64_t neu = 0;
  if (FLEIN(neu) != 0) return 1;
  attribute_uebernehmen(row, neu);
  return FLAUS(neu);
}

// Kind, closed flag and simulation points come from the curve presets; the
// copy is read back before it is drawn, so the picture shows what is stored.
int kurve_kopieren(std::int64_t row, const Abbildung& a) {
  if (KVLES(row) != 0) return 1;
  auto& k = KURVEN_ZUSTAND;
  const std::int64_t n = k.n;
  a.punkte(n, &k.x[1], &k.y[1]);
  polygon_neu(n, &k.pkt[1], &k.x[1], &k.y[1]);
  std::int64_t neu = 0;
  if (KVEIN(neu) != 0) return 1;
  attribute_uebernehmen(row, neu);
  if (KVLES(neu) != 0) return 1;
  return KVAUS(neu);
}

// The frame presets kept over a command.
struct Rahmensicherung {
  Rahmensicherung() {
    if (RAHMEN_VORGABEN.sichern) RAHMEN_VORGABEN.sichern();
  }
  ~Rahmensicherung() {
    if (RAHMEN_VORGABEN.zurueck) RAHMEN_VORGABEN.zurueck();
  }
  Rahmensicherung(const Rahmensicherung&) = delete;
  Rahmensicherung& operator=(const Rahmensicherung&) = delete;
};

// A selected element: type above 0, a visible layer above 0, the selection bit.
bool ausgewaehlt(std::int64_t r) { return E_FELD.typ(r) > 0 && E_FELD.I(r, 6) > 0 && kdb::selektiert(r); }

std::int64_t anzahl_ausgewaehlt() {
  std::int64_t n = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) n += ausgewaehlt(r) ? 1 : 0;
  return n;
}

void mit_zahl(std::int64_t nr, std::string_view text, std::int64_t n) {
  OUT24I(0, txt(nr, text) + " " + std::to_string(n));
}

// The pass over the selection: n copies of each element, copy k made by
// abbildung(k). The count, or -1 after a failure.
template <class F>
std::int64_t durchgang(std::int64_t kopien, F abbildung) {
  const std::int64_t ende = E_FELD.anzahl;
  std::int64_t zahl = 0;
  for (std::int64_t r = 1; r <= ende; ++r) {
    if (!ausgewaehlt(r)) continue;
    const std::int64_t typ = E_FELD.typ(r);
    if (typ >= 1000) continue;
    const Kopierer k = KOPIERKLASSEN[std::size_t(typ)].kopieren;
    if (!k) continue;
    for (std::int64_t j = 1; j <= kopien; ++j) {
      const int s = k(r, abbildung(j));
      if (s == 1) return -1;
      if (s == 2) break;
      if (s == 3) continue;
      ++zahl;
    }
  }
  return zahl;
}

// The frame: CHECK, something selected. 0 go on, 1 refused, 2 nothing selected.
constexpr std::string_view kNichtKopiert = "Nicht kopiert:";

int anfang() {
  nicht_kopierte_leeren();
  if (CHECK(1) != 0) return 1;
  if (anzahl_ausgewaehlt() == 0) {
    fehler(1082, "Es sind keine Elemente selektiert");
    return 2;
  }
  return 0;
}

// The end: what was not copied, the count message, or the message of an
// empty pass.
int ende(std::int64_t zahl, std::int64_t nr, std::string_view text) {
  const bool gesagt = nicht_kopierte_melden(kNichtKopiert);
  if (zahl < 0) return 1;
  if (zahl == 0 && !gesagt)
    fehler(1082, "Es sind keine Elemente selektiert");
  else
    mit_zahl(nr, text, zahl);
  return 0;
}

}  // namespace

void kopierklassen_anmelden() {
  kopierklasse_eintragen(kdb::TYP_MARKE, &marke_kopieren);
  kopierklasse_eintragen(kdb::TYP_KANTE, &kante_kopieren);
  kopierklasse_eintragen(kdb::TYP_KREIS, &kreis_kopieren);
  kopierklasse_eintragen(kdb::TYP_TEXT, &text_kopieren);
  kopierklasse_eintragen(kdb::TYP_ELLIPSE, &ellipse_kopieren);
  kopierklasse_eintragen(kdb::TYP_SCHRAFFUR, &schraffur_kopieren);
  kopierklasse_eintragen(kdb::TYP_FLAECHE, &flaeche_kopieren);
  kopierklasse_eintragen(kdb::TYP_KURVE, &kurve_kopieren);
}

int spiegelachse(std::int64_t nr, std::string_view prompt, double& x1, double& y1, double& x2, double& y2) {
  for (;;) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(nr, prompt), row, t, id, ob, gr) != 0) return 1;
    if (t == kdb::TYP_LINIE) {
      if (LITEST(t, row, 1) != 0) continue;
      std::int64_t p[3]{}, art = 0;
      double x[8]{}, y[8]{};
      if (LILES(row, p, x, y, art) != 0) return 2;
      LIRECH(row, x, y);
      x1 = x[4], y1 = y[4], x2 = x[5], y2 = y[5];
      return 0;
    }
    if (CHECK_TYP(kdb::TYP_KANTE, t) != 0) continue;
    std::int64_t p[2]{};
    double x[2]{}, y[2]{};
    if (KALES(row, p, x, y) != 0) return 2;
    x1 = x[0], y1 = y[0], x2 = x[1], y2 = y[1];
    return 0;
  }
}

}  // namespace kzeichnen

using namespace kzeichnen;

int KOPIEREN() {
  const Rahmensicherung rahmen;
  const int s = anfang();
  if (s != 0) return s == 1 ? 1 : 0;
  auto& v = TRANSFORM_VORGABEN;
  if (ganzzahl(1073, "wie oft kopieren", v.kopien, 1, 1000) != 0) return 0;
  for (;;) {
    mit_zahl(3732, "Anzahl selektierter Elemente:", anzahl_ausgewaehlt());
    if (wahl(1067, "kopieren",
             {{1068, "beliebig"}, {1069, "horizontal"}, {1070, "vertikal"}, {1071, "deltax/deltay"},
              {1072, "Größe+Winkel"}},
             v.modus) != 0)
      return 0;
    double dx = 0, dy = 0;
    if (v.modus <= 3) {
      double x0 = 0, y0 = 0, xa = 0, ya = 0, xe = 0, ye = 0;
      std::int64_t pa = 0, pe = 0;
      INILOC(x0, y0);
      if (BSPKT(txt(1074, "Anfangspunkt"), xa, ya, pa, x0, y0, 1) != 0) return 0;
      for (;;) {
        if (BSPKT(txt(1075, "Endpunkt"), xe, ye, pe, xa, ya, 4) != 0) return 0;
        if (pa >= 1 && pe == pa) {
          fehler(1076, "Punkte identisch");
          continue;
        }
        break;
      }
      dx = v.modus == 3 ? 0.0 : xe - xa;
      dy = v.modus == 2 ? 0.0 : ye - ya;
    } else if (v.modus == 4) {
      if (zahl(1077, "x-Komponente", v.dx, -1e20, 1e20, 3) != 0) return 0;
      if (zahl(1078, "y-Komponente", v.dy, -1e20, 1e20, 3) != 0) return 0;
      dx = v.dx, dy = v.dy;
    } else {
      if (zahl(1079, "Vektorgröße", v.laenge, -1e20, 1e20, 3) != 0) return 0;
      if (zahl(1080, "Winkel(°)", v.winkel, -360, 360, 3) != 0) return 0;
      dx = v.laenge * std::cos(v.winkel * kGradBogen);
      dy = v.laenge * std::sin(v.winkel * kGradBogen);
    }
    if (std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6) return 0;
    const std::int64_t zahl_ = durchgang(v.kopien, [&](std::int64_t k) {
      Abbildung a;
      a.dx = double(k) * dx, a.dy = double(k) * dy;
      return a;
    });
    if (zahl_ <= 0) return ende(zahl_, 1081, "Anzahl kopierter Elemente:");
    nicht_kopierte_melden(kNichtKopiert);
    mit_zahl(1081, "Anzahl kopierter Elemente:", zahl_);
  }
}

int ROTIEREN() {
  const Rahmensicherung rahmen;
  const int s = anfang();
  if (s != 0) return s == 1 ? 1 : 0;
  auto& v = TRANSFORM_VORGABEN;
  mit_zahl(3732, "Anzahl selektierter Elemente:", anzahl_ausgewaehlt());
  if (ganzzahl(1086, "wie oft rotieren", v.drehungen, 1, 1000) != 0) return 0;
  if (zahl(1087, "Rotationswinkel (+ = links herum)", v.drehwinkel, -360, 360, 3) != 0) return 0;
  double x0 = 0, y0 = 0, cx = 0, cy = 0;
  std::int64_t pc = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(1088, "Rotationspunkt"), cx, cy, pc, x0, y0, 1) != 0) return 0;
  const double alpha = v.drehwinkel;
  return ende(durchgang(v.drehungen,
                        [&](std::int64_t k) {
                          Abbildung a;
                          a.art = Abbildung::drehen;
                          a.cx = cx, a.cy = cy;
                          a.grad = double(k) * alpha;
                          a.bogen = double(k) * alpha * kGradBogen;
                          return a;
                        }),
              1089, "Anzahl rotierter Elemente:");
}

int SPIEGELN() {
  const Rahmensicherung rahmen;
  const int s = anfang();
  if (s != 0) return s == 1 ? 1 : 0;
  mit_zahl(3732, "Anzahl selektierter Elemente:", anzahl_ausgewaehlt());
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const int g = spiegelachse(1083, "Kante/Linie picken", x1, y1, x2, y2);
  if (g != 0) return g == 1 ? 0 : 1;
  const Abbildung a = spiegelung(x1, y1, x2, y2);
  return ende(durchgang(1, [&](std::int64_t) { return a; }), 1085, "Anzahl gespiegelter Elemente:");
}
