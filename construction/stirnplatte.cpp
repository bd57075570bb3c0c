#include "construction/stirnplatte.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "construction/anschlusstabellen.h"
#include "construction/schrauben.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/marken.h"
#include "graphics/eingabewarten.h"
#include "plans/check.h"

STP_ZUSTAND_t STP_ZUSTAND;

namespace {

auto& Z = STP_ZUSTAND;
using kzeichnen::fehler;
using kzeichnen::txt;
using kzeichnen::wahl;

using kbau::Objekt;

using kbau::kante;

int marke(std::int64_t& row, std::int64_t& p, double x, double y) {
  std::int64_t el = 0;
  if (MARKE(el, p, x, y) != 0) return 1;
  row = el;
  return 0;
}

// A construction line parallel to the line from p1 to p2 at the distance
// (to the left of p1 -> p2).
int parallele(std::int64_t p1, std::int64_t p2, double abstand, std::int64_t& linie) {
  std::int64_t p[2] = {p1, p2};
  linie = 0;
  return LINIE(linie, p, 2, abstand, 0.0);
}

int mass(std::int64_t p1, std::int64_t p2, std::int64_t linie) {
  std::int64_t el = 0, p[2] = {p1, p2};
  return VERMAS(el, p, linie, 1, 0.0, 0);
}

// The point of a mark; false when the mark cannot be read.
bool markenpunkt(std::int64_t row, std::int64_t& p, double& x, double& y) {
  return row > 0 && MALES(row, p, x, y) == 0;
}

// Row entries in their order of use: 1, 2, 4, 3, 5.
std::vector<double> reihenfolge(std::int64_t n, const double* r) {
  static constexpr int ordnung[] = {0, 1, 3, 2, 4};
  std::vector<double> v;
  for (std::int64_t i = 0; i < std::min<std::int64_t>(n, 5); ++i) v.push_back(r[ordnung[i]]);
  return v;
}

double texthoehe(std::string_view text, double x, double y) {
  double xb[5], yb[5];
  if (Q_TXBOX(text, x, y, xb, yb) == 0) {
    const double h = std::abs(yb[2] - yb[1]);
    if (h > 0 && std::isfinite(h)) return h;
  }
  double h = 0;
  Q_TXHGT(h);
  return h;
}

int text(double x, double y, double winkel, const std::string& t) {
  std::int64_t el = 0, p = 0, ref = 0;
  return TEXTE(el, p, x, y, winkel, ref, t);
}

// The label presets: height class 1, colour 2, width 0.8, spacing 0, line
// width class 3; alignment as given.
void beschriftung(std::int64_t ha, std::int64_t va, std::int64_t linienbreite = 3) {
  std::int64_t font = 0, fett = 0, kursiv = 0, f4 = 0, unter = 0;
  QV_TXFONT(font, fett, kursiv, f4, unter);
  SV_TXTATT(1, 0.0, 2, ha, va, font, 0, 0.8, 0.0, linienbreite, fett, kursiv);
}

}  // namespace

// ---- end plate ----

int STP_STIRNPLATTE_ZEICHNEN(double b, double h, double tp, double hp, double off, double bp) {
  const double f0 = 4 * Z.hz;
  Z.flaggen[2] = 0;
  double s = 0, u = 0;
  bool seite = true;
  if (Z.art != 3) {
    double x0 = 0, y0 = 0;
    std::int64_t p = 0;
    INILOC(x0, y0);
    if (BSFANG(txt(2568, "Untere Trägerecke in der Ansicht picken"), s, u, p, x0, y0, 1) != 0) {
      seite = false;
    } else {
      if (marke(Z.marken[6], p, s, u) != 0) return 0;
      double xr = 0, yr = 0;
      if (BSLOC(txt(2569, "Richtung"), xr, yr, s, u, 4) != 0) return 0;
      Z.flaggen[1] = xr > s ? 0 : 1;
    }
  } else {
    s = Z.anker_x;
    u = Z.anker_y;
    Z.flaggen[1] = Z.gespiegelt ? 0 : 1;
  }
  if (seite) {
    const double t = Z.flaggen[1] == 0 ? -tp : tp;
    const double f = Z.flaggen[1] == 0 ? f0 : -f0;
    const double fh = h > hp ? (f0 + (h - hp) / 2) * (f < 0 ? -1 : 1) : f;
    Objekt o;
    if (o.beginnen() != 0) return 0;
    std::int64_t pu = 0, po = 0, qo = 0, qu = 0;
    if (kante(pu, s, u - off, po, s, u - off + hp) != 0) return 0;
    if (marke(Z.marken[1], pu, s, u - off) != 0 || marke(Z.marken[2], po, s, u - off + hp) != 0) return 0;
    if (kante(po, s, u - off + hp, qo, s - t, u - off + hp) != 0) return 0;
    if (kante(qo, s - t, u - off + hp, qu, s - t, u - off) != 0) return 0;
    if (Z.art != 3) {
      std::int64_t l2 = 0;
      // Downward along the outer face: the left is +x, where a plate on
      // the right has its positive offsets.
      if (parallele(qo, qu, f, Z.linien[1]) != 0 || parallele(qo, qu, 1.5 * f, l2) != 0) return 0;
      if (mass(qo, qu, l2) != 0) return 0;
    }
    if (kante(qu, s - t, u - off, pu, s, u - off) != 0) return 0;
    std::int64_t dicke = Z.klinke_linie;
    // Along the lower edge towards the contact face the left is up for a
    // plate on the left: its negative offsets lie below.
    if (Z.art != 3 && parallele(qu, pu, fh, dicke) != 0) return 0;
    if (mass(qu, pu, dicke) != 0) return 0;
  }
  // The section.
  double x0 = 0, y0 = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  const std::string prompt = Z.art == 3 ? txt(2570, "Untere Flanschecke im Schnitt des Nebenträgers picken")
                                        : std::string(" Untere Flanschecke im Schnitt picken");
  if (BSFANG(prompt, s, u, p, x0, y0, 1) != 0) return 0;
  if (marke(Z.marken[5], p, s, u) != 0) return 0;
  double a = (bp - b) / 2;
  double xr = 0, yr = 0;
  if (BSLOC(txt(2569, "Richtung"), xr, yr, s, u, 4) != 0) return 0;
  double breite = bp, g = h > hp ? -(f0 + (h - hp) / 2) : -f0, gs = -f0;
  if (xr < s) {
    breite = -bp;
    a = -a;
    g = -g;
    gs = -gs;
    Z.flaggen[2] = 1;
  }
  if (Z.klinke == 2 || Z.klinke == 4) off -= Z.klinke_tiefe / 1000.0;
  Objekt o;
  if (o.beginnen() != 0) return 0;
  const double xl = s - a, xf = s - a + breite, yu = u - off, yo = u - off + hp;
  std::int64_t p1 = 0, p2 = 0, p3 = 0, p4 = 0, l = 0, m = 0;
  if (kante(p1, xl, yu, p2, xf, yu) != 0) return 0;
  if (parallele(p1, p2, g, Z.linien[2]) != 0 || parallele(p1, p2, g * (h > hp ? 1.3 : 1.4), l) != 0) return 0;
  if (mass(p1, p2, l) != 0) return 0;
  // The bolt origin is the upper left corner, the far corner the lower right.
  const bool links = Z.flaggen[2] == 1;
  std::int64_t& rechts_unten = links ? p1 : p2;
  if (kante(p2, xf, yu, p3, xf, yo) != 0) return 0;
  if (kante(p3, xf, yo, p4, xl, yo) != 0) return 0;
  std::int64_t& links_oben = links ? p3 : p4;
  if (marke(Z.marken[3], rechts_unten, links ? xl : xf, yu) != 0) return 0;
  if (marke(Z.marken[4], links_oben, links ? xf : xl, yo) != 0) return 0;
  if (kante(p4, xl, yo, p1, xl, yu) != 0) return 0;
  if (parallele(p4, p1, gs, Z.linien[3]) != 0 || parallele(p4, p1, 1.5 * gs, m) != 0) return 0;
  mass(p4, p1, m);
  return 0;
}

int STP_SCHRAUBEN_SEITE(std::int64_t n, double t, const double* reihen) {
  std::int64_t p2 = 0, p1 = 0;
  double x = 0, y = 0, x1 = 0, y1 = 0;
  if (!markenpunkt(Z.marken[2], p2, x, y)) return 0;
  double L = 0.03;
  if (Z.flaggen[1] == 1) {
    t = -t;
    L = -L;
  }
  Objekt o;
  if (o.beginnen() != 0) return 0;
  std::vector<std::int64_t> bolzen;
  for (const double e : reihenfolge(n, reihen)) {
    if (e == 0) continue;
    y -= e;
    std::int64_t p = 0;
    if (SCHRAUBE_ANSICHT(t, L, x, y, p) != 0) return 0;
    bolzen.push_back(p);
  }
  if (bolzen.empty()) return 0;
  for (std::size_t i = 1; i < bolzen.size(); ++i)
    if (mass(bolzen[i - 1], bolzen[i], Z.linien[1]) != 0) return 0;
  if (mass(p2, bolzen.front(), Z.linien[1]) != 0) return 0;
  if (!markenpunkt(Z.marken[1], p1, x1, y1)) return 0;
  mass(p1, bolzen.back(), Z.linien[1]);
  return 0;
}

int STP_SCHRAUBENBILD(std::int64_t n, std::int64_t m, double d, const double* reihen, const double* spalten) {
  std::int64_t p0 = 0, p3 = 0;
  double x0 = 0, y0 = 0, x3 = 0, y3 = 0;
  if (!markenpunkt(Z.marken[4], p0, x0, y0)) return 0;
  const double folge[4] = {spalten[2], spalten[1], spalten[0], spalten[1]};
  Objekt o;
  if (o.beginnen() != 0) return 0;
  std::vector<std::vector<std::int64_t>> bolzen;
  double y = y0;
  for (const double e : reihenfolge(n, reihen)) {
    if (e == 0) continue;
    y -= e;
    double x = x0;
    bolzen.emplace_back();
    for (std::int64_t j = 0; j < std::min<std::int64_t>(m, 4); ++j) {
      if (folge[j] == 0) continue;
      x += folge[j];
      std::int64_t p = 0;
      if (SCHRAUBE_SCHNITT(d, x, y, p) != 0) return 0;
      bolzen.back().push_back(p);
    }
    if (bolzen.back().empty()) bolzen.pop_back();
  }
  if (bolzen.empty()) return 0;
  int f = 0;
  for (std::size_t i = 1; i < bolzen.size() && f == 0; ++i) f = mass(bolzen[i - 1][0], bolzen[i][0], Z.linien[3]);
  const auto& erste = bolzen.front();
  for (std::size_t j = 1; j < erste.size() && f == 0; ++j) f = mass(erste[j - 1], erste[j], Z.linien[2]);
  if (f == 0) f = mass(p0, erste.front(), Z.linien[2]);
  if (f == 0) f = markenpunkt(Z.marken[3], p3, x3, y3) ? mass(p3, erste.back(), Z.linien[2]) : 1;
  if (f == 0) f = mass(p0, erste.front(), Z.linien[3]);
  if (f == 0) f = mass(p3, bolzen.back().front(), Z.linien[3]);
  if (f != 0) fehler(2571, "Bemaßungsfehler");
  return 0;
}

// ---- notch ----

int STP_KLINKE_ZEICHNEN(double bm, double hm, double sm, double t, std::int64_t art, double tiefe, double laenge,
                        double e, double xc, double yc, double xd, bool ausbohren) {
  const bool spiegeln = xc > xd;
  if (spiegeln) xc += bm;
  const double K = yc - tiefe / 1000, xa = xc - (bm - sm) / 2 + 0.01, xn = xa + laenge / 1000, r = 0.0085;
  double oL = 3 * tiefe / 1000, oD = 2 * bm;
  const double ach = xc - bm / 2;  // the main girder's web axis
  // The points of the top pass: notch bottom, vertical edge, hole point,
  // flange stub, end face's lower end.
  std::vector<double> X = {xa, xn - r, xn, xn, xn + r, xn + 0.3, xn + 0.3, xn, xa};
  std::vector<double> Y = {K, K, K + r, yc, K, yc, yc - t, yc - t, K - e / 1000};
  const std::int64_t n = static_cast<std::int64_t>(X.size());
  if (spiegeln) {
    V2SPIPI(ach, 0.0, ach, 1.0, n, X.data(), Y.data(), X.data(), Y.data());
    oL = -oL;
    oD = -oD;
  }
  Z.gespiegelt = spiegeln;
  Objekt o;
  if (o.beginnen() != 0) return 1;
  std::int64_t laengslinie = 0, hochlinie = 0;
  auto durchgang = [&](const std::vector<double>& x, const std::vector<double>& y, double ol, double od) {
    std::int64_t a = 0, b = 0, c = 0, d = 0;
    if (kante(a, x[0], y[0], b, x[1], y[1]) != 0) return 1;
    if (parallele(a, b, ol, laengslinie) != 0) return 1;
    if (kante(c, x[2], y[2], d, x[3], y[3]) != 0) return 1;
    if (parallele(c, d, od, hochlinie) != 0) return 1;
    if (mass(a, d, hochlinie) != 0 || mass(a, d, laengslinie) != 0) return 1;
    // The corner: the hole through three points or the rounding from the
    // bottom's end to the edge's end (swapped when mirrored, so that the
    // arc keeps its side).
    std::int64_t el = 0;
    const bool tausch = spiegeln != (y[3] < y[0]);
    if (ausbohren) {
      std::int64_t pp[3] = {0, tausch ? c : b, tausch ? b : c};
      double xx[4] = {x[4], tausch ? x[2] : x[1], tausch ? x[1] : x[2], 0}, yy[4] = {y[4], tausch ? y[2] : y[1],
                                                                                      tausch ? y[1] : y[2], 0};
      if (KREIS(el, pp, xx, yy, 5) != 0) return 1;
    } else {
      std::int64_t pp[3] = {tausch ? c : b, tausch ? b : c, 0};
      double xx[4] = {tausch ? x[2] : x[1], tausch ? x[1] : x[2], 0, r},
             yy[4] = {tausch ? y[2] : y[1], tausch ? y[1] : y[2], 0, 0};
      if (KREIS(el, pp, xx, yy, 6) != 0) return 1;
    }
    std::int64_t f1 = 0, f2 = 0, f3 = 0;
    if (kante(d, x[3], y[3], f1, x[5], y[5]) != 0) return 1;
    return kante(f2, x[6], y[6], f3, x[7], y[7]);
  };
  if (durchgang(X, Y, oL, oD) != 0) return 1;
  Z.klinke_linie = laengslinie;
  const bool beide = art == 2 || art == 4;
  if (beide) {
    // The bottom notch: the pass mirrored at the main girder's mid-height.
    std::vector<double> Xu = X, Yu = Y;
    const double ym = yc - hm / 2;
    V2SPIPI(0.0, ym, 1.0, ym, n, X.data(), Y.data(), Xu.data(), Yu.data());
    if (durchgang(Xu, Yu, -oL, -oD) != 0) return 1;
  }
  // The end face from the remaining beam's lower end up by e.
  std::int64_t pu = 0, po = 0;
  if (kante(pu, X[8], Y[8], po, X[0], Y[0]) != 0) return 1;
  if (mass(po, pu, hochlinie) != 0) return 1;
  Z.anker_x = X[8];
  Z.anker_y = Y[8];
  if (!beide) {
    const double xe = spiegeln ? 2 * ach - (xn + 0.3) : xn + 0.3;
    std::int64_t a = pu, b = 0, c = 0, d = 0;
    if (kante(a, X[8], Y[8], b, xe, Y[8]) != 0) return 1;
    if (kante(c, X[8], Y[8] + t, d, xe, Y[8] + t) != 0) return 1;
  }
  return 0;
}

// ---- weld labels ----

namespace {

std::string nahtgroesse(std::int64_t a) {
  std::string z = a > 999 || a < -99 ? "***" : std::to_string(a);
  return " " + std::string(3 - std::min<std::size_t>(z.size(), 3), ' ') + z + " ";
}

int figur(double xp, double yp, double xw, double yw, std::int64_t a, std::int64_t art) {
  const std::string t = nahtgroesse(a);
  auto k = [](double x1, double y1, double x2, double y2) { return kbau::kante(x1, y1, x2, y2); };
  if (art == 3) {
    const bool links = xw > xp;
    beschriftung(links ? 3 : 1, 5, 1);
    if (text(links ? xp - 0.01 : xp, yp, 0.0, t) != 0) return 1;
    const double E = 0.75 * texthoehe(t, xp, yp), u = xp < xw ? -E : E;
    if (k(xp, yp, xp + 4 * u, yp) != 0) return 1;
    for (const double v : {u, -u})
      if (k(xp + 2 * u, yp, xp + 2 * u, yp + v) != 0 || k(xp + 2 * u, yp + v, xp + 3 * u, yp) != 0 ||
          k(xp + 3 * u, yp, xp + 2 * u, yp) != 0)
        return 1;
    return 0;
  }
  // Figure 2 is figure 1 turned by 90 degrees: along = the reference
  // line's direction, quer = across it.
  const bool senkrecht = art == 2;
  const bool vorne = senkrecht ? yp <= yw : xp <= xw;  // label before the weld
  const double winkel = senkrecht ? 90.0 : 0.0;
  auto punkt = [&](double l, double q, double& x, double& y) {
    x = senkrecht ? xp - q : xp + l;
    y = senkrecht ? yp + l : yp + q;
  };
  double x1 = 0, y1 = 0;
  beschriftung(vorne ? 3 : 1, 5, 1);
  punkt(vorne ? -0.01 : 0.0, 0.0, x1, y1);
  if (text(x1, y1, winkel, t) != 0) return 1;
  const double E = 0.75 * texthoehe(t, x1, y1), s = vorne ? -1.0 : 1.0;
  double xa = 0, ya = 0, xb = 0, yb = 0;
  punkt(s * 5.5 * E, 0.0, xb, yb);
  if (k(xp, yp, xb, yb) != 0) return 1;
  beschriftung(vorne ? 1 : 3, 5, 1);
  if (text(x1, y1, winkel, t) != 0) return 1;
  const double dreiecke[2][2] = {{vorne ? -2.2 : 2.8, vorne ? -1.2 : 1.8}, {vorne ? -2.9 : 3.5, vorne ? -3.9 : 4.5}};
  for (const auto& d : dreiecke) {
    double xc = 0, yc = 0;
    punkt(d[0] * E, 0.0, xa, ya);
    punkt(d[0] * E, E, xb, yb);
    punkt(d[1] * E, 0.0, xc, yc);
    if (k(xa, ya, xb, yb) != 0 || k(xb, yb, xc, yc) != 0) return 1;
  }
  return 0;
}

}  // namespace

int SCHWEISSNAHT_FIGUR1(double xp, double yp, double xw, std::int64_t a) { return figur(xp, yp, xw, yp, a, 1); }

int SCHWEISSNAHT_BESCHRIFTEN(std::string_view prompt, double xw, double yw, std::int64_t a, std::int64_t art) {
  double xp = xw, yp = yw;
  if (BSLOC(prompt, xp, yp, xw, yw, 4) != 0) return 0;
  SV_KAATT(1, 2, 1);
  Objekt o;
  if (o.beginnen() != 0) return 1;
  if (kbau::kante(xw, yw, xp, yp) != 0) return 1;
  // A label point on the weld gives no direction: no arrowhead.
  if (kbau::pfeilspitze(xw, yw, xp, yp) != 0) return 1;
  return figur(xp, yp, xw, yw, a, art);
}

// ---- the command ----

namespace {

struct Lauf {
  std::int64_t serie = 1, ih = 1, d = 0, anzeige = 1, ecke = 1;
  double klasse = 10.9;
  STP_PROFIL tr, ht;  // beam (mm), main girder (mm)
  double my = 0, vz = 0;
  std::unique_ptr<STP_TABELLE> tab = std::make_unique<STP_TABELLE>();
  std::int64_t zeile = 0;
  double hp = 0;
  std::int64_t reihen = 0;
  const double* w() const { return tab->w[zeile]; }
  double key() const { return 1000.0 * double(serie) + double(tr.n); }
};

constexpr std::pair<std::int64_t, std::string_view> kSerien[] = {
    {2514, "IPE"}, {2515, "HEA"}, {2516, "HEB"}, {2517, "HEM"}};

// 0 answered, 1 cancelled, 2 file missing.
int profil(std::int64_t nr, std::string_view titel, std::int64_t& serie, STP_PROFIL& p) {
  if (wahl(nr, titel, {kSerien[0], kSerien[1], kSerien[2], kSerien[3]}, serie) != 0) return 1;
  return STP_PROFILTAB_LESEN(serie, p);
}

// Plate width entries offered by bolt, class and bolt count.
std::int64_t breiten(std::int64_t d, double klasse, std::int64_t nb) {
  const bool hoch = klasse > 5;
  if (nb != 2 && nb != 4) return 4;
  if (d == 16) return nb == 2 ? 3 : 4;
  if (d == 20) return nb == 2 ? 2 : hoch ? 3 : 4;
  return nb == 2 ? (hoch ? 2 : 1) : 3;
}

int anzeige(Lauf& l) {
  return wahl(2522, "Was soll dargestellt werden?",
              {{2523, "Schraubenbild"}, {2524, "Schraubenbild+Schweissnaht"}, {2525, "Schweißnaht"}}, l.anzeige);
}

// The shear plate of kinds 2 and 3 from the selected row: width menu,
// plate, bolts. 0 on, 1 cancelled, 2 missing file.
int querkraftplatte(Lauf& l, double off_klinke) {
  const double* w = l.w();
  const std::int64_t nb = static_cast<std::int64_t>(w[3]);
  double bp = 0, e2 = 0, e1 = 0;
  const int s = STP_BREITENTAB_LESEN(l.d, l.klasse > 5 ? 2 : 1, breiten(l.d, l.klasse, nb), bp, e2, e1);
  if (s != 0) return s;
  bp /= 1000;
  e2 /= 1000;
  e1 /= 1000;
  const double tp = w[8] / 1000, hp = w[7] / 1000, h = l.tr.h / 1000, b = l.tr.b / 1000;
  l.hp = hp;
  l.reihen = nb / 2;
  const double p = l.reihen >= 2 ? (hp - 2 * e1) / double(l.reihen - 1) : 0.0;
  const double off = Z.art == 3 ? off_klinke : -(h - hp) / 2;
  STP_STIRNPLATTE_ZEICHNEN(b, h, tp, hp, off, bp);
  if (anzeige(l) != 0) return 1;
  if (l.anzeige == 3) return 0;
  double reihen[5] = {e1, 0, 0, 0, 0};
  for (std::int64_t i = 1; i < std::min<std::int64_t>(l.reihen, 5); ++i) reihen[i] = p;
  double t = 0;
  if (Z.art == 2) {
    double dicke = w[5];
    if (kzeichnen::zahl(2556, "Dicke lastannehmendes Bauteil [mm]", dicke, w[5], 9999.9, 1) != 0) return 1;
    t = (dicke + w[8]) / 1000;
  } else {
    t = l.ht.s / 1000 + w[8] / 1000;
  }
  STP_SCHRAUBEN_SEITE(l.reihen, t, reihen);
  const double spalten[3] = {bp - 2 * e2, 0.0, e2};
  STP_SCHRAUBENBILD(l.reihen, 3, l.d / 1000.0, reihen, spalten);
  return 0;
}

bool punkt_der_marke(std::int64_t i, double& x, double& y) {
  std::int64_t p = 0;
  return markenpunkt(Z.marken[i], p, x, y);
}

// The welds of the connection. 0 on, 1 an element failed or a mark is
// missing (the command ends).
int schweissnaehte(const Lauf& l) {
  if (l.anzeige == 1) return 0;
  const double b = l.tr.b / 1000, h = l.tr.h / 1000, s = l.tr.s / 1000;
  double x5 = 0, y5 = 0;
  if (!punkt_der_marke(5, x5, y5)) return 1;
  const double sg = Z.flaggen[2] == 1 ? -1.0 : 1.0;
  const double* w = l.w();
  if (Z.art == 1) {
    const std::int64_t af = static_cast<std::int64_t>(w[20]), aw = static_cast<std::int64_t>(w[21]);
    if (SCHWEISSNAHT_BESCHRIFTEN(txt(2527, "Stegschweissnaht"), x5 + sg * (b + s) / 2, y5 + h / 2, aw, 1) != 0 ||
        SCHWEISSNAHT_BESCHRIFTEN(txt(2528, "Schweissnaht oberer Flansch"), x5 + sg * 0.75 * b, y5 + h, af, 2) != 0 ||
        SCHWEISSNAHT_BESCHRIFTEN(txt(2529, "Schweissnaht unterer Flansch"), x5 + sg * 0.25 * b, y5, af, 2) != 0)
      return 1;
    double x1 = 0, y1 = 0;
    if (!punkt_der_marke(1, x1, y1)) return 1;
    return SCHWEISSNAHT_BESCHRIFTEN(txt(2530, "Stegschweissnaht"), x1, y1 + h / 2, aw, 3);
  }
  const std::int64_t a = static_cast<std::int64_t>(w[6]);
  const double ys = Z.art == 2 ? y5 + h / 2 : y5 + h - Z.klinke_tiefe / 1000 - l.hp / 2;
  if (SCHWEISSNAHT_BESCHRIFTEN(txt(2557, "Stegschweissnaht"), x5 + sg * (b + s) / 2, ys, a, 1) != 0) return 1;
  double xw = 0, yw = 0;
  if (Z.art == 2) {
    // Without the side view's mark the label takes the origin.
    if (punkt_der_marke(6, xw, yw)) yw += h / 2 + 1.5 * s;
  } else {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!punkt_der_marke(1, x1, y1) || !punkt_der_marke(2, x2, y2)) return 1;
    xw = Z.anker_x;
    yw = (y1 + y2) / 2;
    if (l.reihen != 2 && l.reihen != 4) yw -= Z.klinke == 1 || Z.klinke == 3 ? 0.015 : 0.01;
  }
  return SCHWEISSNAHT_BESCHRIFTEN(txt(2558, "Stegschweissnaht in Trägeransicht"), xw, yw, a, 3);
}

void zeile(double x, double& y, const std::string& t, double schritt) {
  double yy = y;
  text(x, yy, 0.0, t);
  y -= schritt;
}

std::string mit_zahl(std::string t, double v, std::int64_t n) {
  t = kbase::pad(t, 80);  // room for the number
  std::int64_t ende = 0;
  RTEXT_ANH(t, v, n, ende);
  return std::string(kbase::trim_right(t));
}

// The label block at a picked place.
void schild(const Lauf& l) {
  double n = 100;
  Q_ACTMAS(n);
  const gint gruppen = 1, punkte = 5;
  const double dx[5] = {0, 0.045 * n, 0.045 * n, 0, 0}, dy[5] = {0, 0, -0.05 * n, -0.05 * n, 0};
  LOC_DEF(gruppen, &punkte, dx, dy);
  double x0 = 0, y0 = 0, x = 0, y = 0;
  INILOC(x0, y0);
  const int s = BSLOC(txt(2531, "Position Planbeschriftung"), x, y, x0, y0, 1);
  LOC_DEF(0, nullptr, nullptr, nullptr);
  if (s != 0) return;
  Objekt o;
  if (o.beginnen() != 0) return;
  beschriftung(1, 0);
  const double hz = Z.hz;
  const double* w = l.w();
  zeile(x, y, txt(2532, "TYPISIERTER STIRNPLATTENANSCHLUSS"), hz);
  const std::string reihe = txt(2500 + l.serie - 1, kSerien[l.serie - 1].second).substr(0, 3);
  zeile(x, y,
        reihe + std::to_string(l.tr.n) + " " +
            (Z.art == 1 ? txt(2533, "biegesteif") : txt(2534, "querkraftbeansprucht")),
        2 * hz);
  beschriftung(0, 0);
  if (Z.art == 1) zeile(x, y, mit_zahl(txt(2535, "Vorh. My(kNm)="), l.my, 2), hz);
  zeile(x, y, mit_zahl(txt(2536, "Vorh. Vz(kN)="), l.vz, 2), hz);
  if (Z.art == 1) {
    zeile(x, y, mit_zahl(txt(2537, "Zul. My1(kNm)="), -w[2], 2), hz);
    zeile(x, y, mit_zahl(txt(2538, "Zul. My2(kNm)="), w[3], 2), hz);
  }
  zeile(x, y, mit_zahl(txt(2539, "Zul. Vz(kN)="), w[4], 2), 2 * hz);
  zeile(x, y, txt(2540, "Schraube  M") + std::to_string(l.d) + txt(2541, " R"), hz);
  zeile(x, y, mit_zahl(txt(2542, "Schraubenfestigkeit"), l.klasse, 1), 2 * hz);
  if (Z.art == 3)
    zeile(x, y,
          Z.klinke <= 2 ? txt(2543, "Eckausbohrung  d=17 mm") : txt(2544, "Eckausrundung  r=8.5 mm"), 2 * hz);
  zeile(x, y, txt(2545, "Maßstab  1:") + std::to_string(static_cast<std::int64_t>(std::lround(n))), hz);
}

// The run after the beam: 0 done (or ended), 1 missing file.
int lauf(Lauf& l) {
  const int ps = profil(2513, "Anzuschließender Träger:", l.serie, l.tr);
  if (ps != 0) return ps == 2 ? 1 : 0;
  if (Z.art == 1) {
    if (STP_TABELLE_LESEN("ih" + std::to_string(l.ih) + ".txt", 21, *l.tab) != 0) return 1;
    double mu = 0, mo = 0, vg = 0;
    if (!STP_GRENZEN_IH(*l.tab, l.key(), mu, mo, vg)) {
      fehler(2519, "Anschluss für diese Profilgröße nicht typisiert!");
      return 0;
    }
    l.my = mo;
    l.vz = vg;
    if (kzeichnen::zahl(2520, "max. My [KNm]  VORZEICHEN BEACHTEN !", l.my, mu, mo, 2) != 0) return 0;
    if (kzeichnen::zahl(2521, "max. Vz [KN]", l.vz, -vg, vg, 2) != 0) return 0;
    l.zeile = STP_WAHL_IH(*l.tab, l.key(), l.my, l.vz);
    if (l.zeile == 0) return 0;
    const double* w = l.w();
    l.d = static_cast<std::int64_t>(w[5]);
    STP_STIRNPLATTE_ZEICHNEN(l.tr.b / 1000, l.tr.h / 1000, w[6] / 1000, w[7] / 1000, w[11] / 1000, w[8] / 1000);
    if (anzeige(l) != 0) return 0;
    if (l.anzeige != 3) {
      double dicke = w[6];
      if (kzeichnen::zahl(2526, "Dicke lastannehmendes Bauteil [mm]", dicke, 0.0, 9999.9, 1) != 0) return 0;
      const double reihen[5] = {w[12] / 1000, w[13] / 1000, w[14] / 1000, w[15] / 1000, 0};
      const double spalten[3] = {w[16] / 1000, w[17] / 1000, w[18] / 1000};
      STP_SCHRAUBEN_SEITE(4, (dicke + w[6]) / 1000, reihen);
      STP_SCHRAUBENBILD(4, 4, w[5] / 1000, reihen, spalten);
    }
  } else if (Z.art == 2) {
    std::int64_t dw = 2, kw = 1;
    if (wahl(2546, "Bevorzugte Schraubengröße:", {{2547, "M16"}, {2548, "M20"}, {2549, "M24"}}, dw) != 0) return 0;
    if (wahl(2550, "Bevorzugte Schraubenfestigkeitsklasse:", {{2551, "4.6"}, {2552, "10.9"}}, kw) != 0) return 0;
    l.d = 12 + 4 * dw;
    l.klasse = kw == 1 ? 4.6 : 10.9;
    if (STP_TABELLE_LESEN(kw == 1 ? "is.txt" : "ish.txt", 8, *l.tab) != 0) return 1;
    const double g = STP_GRENZE_IS(*l.tab, l.key(), double(l.d));
    if (std::abs(g) < 1e-6) {
      fehler(2553, "Anschluss mit dieser Schraube nicht möglich!");
      return 0;
    }
    l.vz = g;
    if (kzeichnen::zahl(2554, "vorh. Vz [KN]", l.vz, -g, g, 2) != 0) return 0;
    l.zeile = STP_WAHL_IS(*l.tab, l.key(), double(l.d), l.vz);
    if (l.zeile == 0) return 0;
    const int s = querkraftplatte(l, 0.0);
    if (s != 0) return s == 2 ? 1 : 0;
  } else {
    std::int64_t hs = 1;
    const int ms = profil(2559, "Hauptträger:", hs, l.ht);
    if (ms != 0) return ms == 2 ? 1 : 0;
    if (wahl(2560, "Eckausbildung:", {{2561, "ausbohren"}, {2562, "ausrunden"}}, l.ecke) != 0) return 0;
    if (l.tr.h > l.ht.h) {
      fehler(2563, "Hauptträger kleiner Nebenträger !?");
      return 0;
    }
    const bool gleich = l.tr.h == l.ht.h;
    Z.klinke = gleich ? (l.ecke == 1 ? 2 : 4) : (l.ecke == 1 ? 1 : 3);
    const double x = 500 * l.ht.b / 1000;
    double laenge = 150;
    std::int64_t spalte = 11;
    for (int i = 0; i < 6; ++i)
      if (40.0 + 20 * i >= x) {
        laenge = 40.0 + 20 * i;
        spalte = 5 + i;
        break;
      }
    const double y = 500 * (l.ht.h - l.ht.d) / 1000;
    double tiefe = 0;
    for (int i = 0; i < 7; ++i)
      if (20.0 + 10 * i >= y) {
        tiefe = 20.0 + 10 * i;
        break;
      }
    // A clearance beyond the deepest notch, or a beam that notched at the
    // top only would still reach below the main girder's clear web, has
    // no typified notch.
    const bool zu_tief = !gleich && l.tr.h > (l.ht.h + l.ht.d) / 2;
    double e = 0, v = 0;
    if (tiefe == 0 || zu_tief) {
      fehler(2564, "Anschluss nicht typisiert!");
      return 0;
    }
    if (STP_TABELLE_LESEN("ik.txt", 11, *l.tab) != 0) return 1;
    if (!STP_WERT_IK(*l.tab, l.key(), double(Z.klinke), tiefe, spalte, e, v)) {
      fehler(2564, "Anschluss nicht typisiert!");
      return 0;
    }
    Z.klinke_tiefe = tiefe;
    l.vz = v;
    if (kzeichnen::zahl(2554, "vorh. Vz [KN]", l.vz, -v, v, 2) != 0) return 0;
    double x0 = 0, y0 = 0, xc = 0, yc = 0, xd = 0, yd = 0;
    std::int64_t p = 0;
    INILOC(x0, y0);
    if (BSFANG(txt(2565, "Obere Flanschecke des Hauptträgers picken"), xc, yc, p, x0, y0, 1) != 0) return 0;
    if (BSLOC(txt(2566, "Richtung"), xd, yd, xc, yc, 4) != 0) return 0;
    if (STP_KLINKE_ZEICHNEN(l.ht.b / 1000, l.ht.h / 1000, l.ht.s / 1000, l.tr.t / 1000, Z.klinke, tiefe, laenge, e,
                            xc, yc, xd, l.ecke == 1) != 0)
      return 0;
    std::int64_t kw = 1;
    if (wahl(2550, "Bevorzugte Schraubenfestigkeitsklasse:", {{2551, "4.6"}, {2552, "10.9"}}, kw) != 0) return 0;
    l.klasse = kw == 1 ? 4.6 : 10.9;
    if (STP_TABELLE_LESEN(kw == 1 ? "is.txt" : "ish.txt", 8, *l.tab) != 0) return 1;
    l.zeile = STP_WAHL_IS_KLINK(*l.tab, l.key(), l.vz);
    if (l.zeile == 0) {
      fehler(2564, "Anschluss nicht typisiert!");
      return 0;
    }
    l.d = static_cast<std::int64_t>(l.w()[2]);
    const int s = querkraftplatte(l, l.w()[7] / 1000 - e / 1000);
    if (s != 0) return s == 2 ? 1 : 0;
  }
  if (schweissnaehte(l) != 0) return 0;
  schild(l);
  return 0;
}

}  // namespace

int STIRNPLATTE() {
  SAVE_ATTRIBUTES();
  Z = {};
  struct Ende {
    ~Ende() {
      LOC_DEF(0, nullptr, nullptr, nullptr);
      RESTORE_ATTRIBUTES();
    }
  } ende;
  if (CHECK(1) != 0) return 0;
  beschriftung(0, 0);
  Z.hz = texthoehe(" ", 0.0, 0.0);
  Lauf l;
  if (wahl(2504, "Welcher typisierte Anschluss?",
           {{2505, "Stirnplatte_biegesteif"}, {2506, "Stirnplatte_Querkraft"}, {2507, "Trägerausklinkung"}}, Z.art) != 0)
    return 0;
  if (Z.art == 1 && wahl(2508, "Welcher biegesteife Stirnplattenanschluss ?",
                         {{2509, "IH1"}, {2510, "IH2"}, {2511, "IH3"}, {2512, "IH4"}}, l.ih) != 0)
    return 0;
  return lauf(l);
}
