/*
 * Runs the section values command from the first prompt to the last result line. It reads the
 * settings block kept in the plan, asks for the mode, the unit, the loads and either a hatch or
 * typed section values, then replaces its plan group and writes numbers, axes, neutral line and
 * texts into it. The prompts all come before lauf.beginnen, so a cancelled run leaves the earlier
 * results standing. Two shared stores carry the data: ST_QUERSCHNITTSWERTE_DATEN holds the
 * settings, and CSCHI4 holds the hatch read last or the typed stress points.
 */
#include "design/werkzeuge/querschnittswerte_befehl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "design/querschnittspolygon.h"
#include "design/stbq.h"
#include "design/werkzeuge/querschnittsspannungen.h"
#include "design/werkzeuge/werkzeuglauf.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/schraffur.h"
#include "plans/check.h"

// Zero until ST_QUERSCHNITTSWERTE_VORBELEGEN has run. A was or einheit of 0 does no harm to the
// command, which turns both into 1 as the preset of its prompts.
ST_QUERSCHNITTSWERTE_DATEN_t ST_QUERSCHNITTSWERTE_DATEN;

namespace {

using I8 = std::int64_t;
using kqsw::kGruppe;
using kqsw::kObjekt;
using kqsw::kWorte;

constexpr double kGradZuRad = 0.01745329251994;
// Lies below kQsKeinSchnitt (9999), so the value for a missing intercept fails the test in achsen
// just as a real intercept of 990 m or more does.
constexpr double kKeineLinie = 990.0;  // a neutral-line intercept this far off: none
// Kept in memory only: the 30 stored words have no place for it.
I8 stresspunkte = 4;

std::string txt(I8 nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

// Text preset of the vertex numbers and the result lines: size 1, colour 1,
// left aligned, expansion 0.8.
int textvorgabe() { return SV_TXTATT(1, 0.0, 1, 1, 0, -1, 0, 0.8, 0.0, 1, 0, 0); }

// The section: the vertices of the hatch taken, with the point numbers.
struct Querschnitt {
  // Counts the vertices without the closing one. Loops and extremes must stop at n, since the
  // extra slot holds 0.0 until a routine closes the polygon.
  I8 n = 0;
  std::vector<I8> p;
  std::vector<double> x, y;  // n + 1 values: the routines close the polygon
};

// The first selected plain hatch of the current scale whose boundary reads
// is deselected, marked and redrawn; its vertices. false: none.
bool schraffur_nehmen(Querschnitt& q) {
  const I8 massstab = kdb::current_scale();
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_SCHRAFFUR || E_FELD.I(r, 9) != 0 || !kdb::selektiert(r)) continue;
    I8 s = 0;
    INTGET(E_FELD.I(r, 2), 6, s);
    if (s != massstab || SCHLES(r) != 0) continue;
    // From here the hatch stays deselected, even when the second read fails and the search goes on
    // to the next one.
    kdb::abwaehlen(r);
    kdb::markieren(r);
    // The redraw reads hatches through the same block: read this one again.
    if (AELEM(1) != 0 || SCHLES(r) != 0) continue;
    // Copied out because CSCHI4 is overwritten by the next hatch read. CSCHI4 counts from 1, the
    // vectors from 0.
    q.n = CSCHI4.anzahl;
    q.p.assign(std::size_t(q.n), 0);
    q.x.assign(std::size_t(q.n + 1), 0.0);
    q.y.assign(std::size_t(q.n + 1), 0.0);
    for (I8 j = 1; j <= q.n; ++j) {
      q.p[std::size_t(j - 1)] = CSCHI4.P(j);
      q.x[std::size_t(j - 1)] = CSCHI4.X(j);
      q.y[std::size_t(j - 1)] = CSCHI4.Y(j);
    }
    return true;
  }
  return false;
}

std::string zahl(I8 v) {
  std::string t(20, ' ');
  I8 a = 0, b = 0;
  ITEXT(v, t, a, b);
  // a and b are 1-based positions of the first and last digit: a = 19 and b = 20 give substr(18,
  // 2).
  return t.substr(std::size_t(a - 1), std::size_t(b - a + 1));
}

// Vertex numbers on the hatch's own points. 0, or 1 when a text failed.
int eckennummern(const Querschnitt& q) {
  if (textvorgabe() != 0) return 1;
  for (I8 j = 1; j <= q.n; ++j) {
    I8 iel = 0, ipkt = q.p[std::size_t(j - 1)], iref = 0;
    double x = q.x[std::size_t(j - 1)], y = q.y[std::size_t(j - 1)], w = 0.0;
    if (TEXTE(iel, ipkt, x, y, w, iref, zahl(j)) != 0) return 1;
  }
  return 0;
}

// The arrows of the axes and, with stresses, the neutral line. Stops at the
// first arrow that cannot be drawn.
void achsen(const Querschnitt& q, double xs, double ys, double phi_grad, bool mit_nulllinie, double zeta0,
            double eta0, double beta) {
  // Without a drawing hook the axes and the neutral line are left out, which does not count as a
  // failure.
  const auto pfeil_hook = kstb::MODULE.pfeil;
  if (!pfeil_hook) return;
  const auto [xmin, xmax] = std::minmax_element(q.x.begin(), q.x.begin() + q.n);
  const auto [ymin, ymax] = std::minmax_element(q.y.begin(), q.y.begin() + q.n);
  // The shorter side of the bounding box sets the arrow lengths: a section of 0.4 by 0.6 gives d =
  // 0.4, X and Y arrows of 0.12 and ETA and ZETA arrows of 0.24.
  const double d = std::min(*xmax - *xmin, *ymax - *ymin);
  auto pfeil = [&](I8 modus, std::string_view t, double xa, double ya, double xb, double yb) {
    return pfeil_hook(modus, kbase::pad(t, 20), xa, ya, xb, yb, 0.003, 15.0) == 0;
  };
  const double phi = phi_grad * kGradZuRad, c = std::cos(phi), s = std::sin(phi);
  if (SV_KAATT(1, 4, 4) != 0 || !pfeil(1, "X", xs, ys, xs + 0.3 * d, ys) || !pfeil(1, "Y", xs, ys, xs, ys + 0.3 * d))
    return;
  // With phi = 0 ETA points along x and ZETA along y; the direction (-s, c) is eta turned by +90
  // degrees.
  if (SV_KAATT(1, 1, 1) != 0 || !pfeil(1, "ETA", xs, ys, xs + 0.6 * d * c, ys + 0.6 * d * s) ||
      !pfeil(1, "ZETA", xs, ys, xs - 0.6 * d * s, ys + 0.6 * d * c))
    return;
  if (!mit_nulllinie) return;
  double bx = 0, by = 0;
  // One point of the neutral line is enough, as beta gives its direction. The intercept on the
  // zeta axis is measured from the centroid along (-s, c); the one on the eta axis, along (c, s),
  // is used when the first is missing.
  if (std::fabs(zeta0) < kKeineLinie) {
    bx = xs - zeta0 * s;
    by = ys + zeta0 * c;
  } else if (std::fabs(eta0) < kKeineLinie) {
    bx = xs + eta0 * c;
    by = ys + eta0 * s;
  } else {
    return;
  }
  // beta counts from the eta axis, so phi is added to get the angle in the plan: 30 and 15 degrees
  // give 45 degrees from x.
  const double theta = phi + beta * kGradZuRad;
  const double tx = std::cos(theta), ty = std::sin(theta);
  double fx = 0, fy = 0, a = 0, t = 0;
  V2LOTF(bx, by, bx + tx, by + ty, xs, ys, fx, fy, a, t);
  // A neutral line far outside the section is not drawn: with d = 0.4 the limit is about 1.2 from
  // the centroid.
  if (std::hypot(fx - xs, fy - ys) >= 3.0 * d) return;
  if (SV_KAATT(1, 2, 2) != 0) return;
  // Drawn 0.8 d to both sides of (fx, fy), 0.64 long for d = 0.4. Its result is not needed, as no
  // arrow follows.
  pfeil(0, "NL", fx - 0.8 * d * tx, fy - 0.8 * d * ty, fx + 0.8 * d * tx, fy + 0.8 * d * ty);
}

// The result lines from the text point down, a step of s per line.
struct Zeilen {
  double x = 0, y = 0, s = 0;
  // The step down is taken before the text is written at the old height, so the first line sits on
  // the text point: y = 10 and s = 0.5 give lines at 10, 9.5 and 9.
  bool schreiben(const std::string& t) {
    I8 iel = 0, ipkt = 0, iref = 0;
    double xx = x, yy = y, w = 0.0;
    y -= s;
    return TEXTE(iel, ipkt, xx, yy, w, iref, t) == 0;
  }
  void leer() { y -= s; }
};

}  // namespace

std::array<double, 30> kqsw::worte() {
  const auto& d = ST_QUERSCHNITTSWERTE_DATEN;
  // The order of these words is the stored format. It must match the pointer list in aus_worten,
  // or values change places without notice when a plan is read.
  std::array<double, 30> w{d.n,  d.mx, d.my,  d.vx, d.vy, d.ix,  d.iy,
                           d.ixy, d.sx, d.sy,  d.a,  d.b_y, d.b_x, d.textabstand};
  std::copy(d.frei1.begin(), d.frei1.end(), w.begin() + 14);
  // The integer is stored as its bit pattern, not converted: 1 does not become 1.0, and aus_worten
  // must undo it the same way.
  w[26] = std::bit_cast<double>(d.was);
  w[27] = std::bit_cast<double>(d.einheit);
  w[28] = d.frei2[0];
  w[29] = d.frei2[1];
  return w;
}

void kqsw::aus_worten(const std::array<double, 30>& w) {
  auto& d = ST_QUERSCHNITTSWERTE_DATEN;
  double* werte[14] = {&d.n, &d.mx, &d.my, &d.vx, &d.vy, &d.ix, &d.iy, &d.ixy, &d.sx, &d.sy, &d.a, &d.b_y, &d.b_x,
                       &d.textabstand};
  for (std::size_t i = 0; i < 14; ++i) *werte[i] = w[i];
  std::copy(w.begin() + 14, w.begin() + 26, d.frei1.begin());
  // Taken over without a range check; the command limits both choices before it offers them.
  d.was = std::bit_cast<I8>(w[26]);
  d.einheit = std::bit_cast<I8>(w[27]);
  d.frei2 = {w[28], w[29]};
}

std::int64_t& kqsw::punktanzahl() { return stresspunkte; }

void ST_QUERSCHNITTSWERTE_VORBELEGEN() {
  auto& d = ST_QUERSCHNITTSWERTE_DATEN;
  // Clears the whole block first, so the moments, static moments and free words not set below are
  // 0.
  d = {};
  d.n = -900.0;
  d.mx = 60.0;
  d.my = -90.0;
  d.vx = 10.0;
  d.vy = 15.0;
  d.a = 1.0;
  d.b_y = 0.3;
  d.b_x = 0.4;
  d.textabstand = 1.0;
  d.was = 1;
  d.einheit = 1;
}

int ST_QUERSCHNITTSWERTE() {
  // Saves the attribute presets. Werkzeuglauf has no destructor to restore them, so each return
  // must go through ende.
  kdw::Werkzeuglauf lauf;
  auto ende = [&lauf](int st) { return lauf.ende(st); };
  if (CHECK(1) != 0) return ende(1);
  auto& d = ST_QUERSCHNITTSWERTE_DATEN;
  {
    // Filled with the current settings beforehand: when the plan holds no block, block_lesen
    // leaves w alone and the settings in memory stay valid.
    std::array<double, 30> w = kqsw::worte();
    if (kdw::Werkzeuglauf::block_lesen(kGruppe, kObjekt, w.data(), kWorte) != 0) return ende(1);
    kqsw::aus_worten(w);
  }
  {
    // The choices are joined in fields of 80 characters each, the field length handed to BSWAHLD
    // together with the count 3.
    std::string alt = kbase::pad(kbase::L1("nur_Querschnittswerte"), 80) +
                      kbase::pad(kbase::L1("nur_Spannungen"), 80) +
                      kbase::pad(kbase::L1("Querschnittswerte+Spannungen"), 80);
    // A stored word outside the menu is brought back into it: 0 becomes 1, 7 becomes 3.
    I8 wahl = std::clamp<I8>(d.was, 1, 3);
    if (BSWAHLD(kbase::L1("Was berechnen ?"), alt.data(), 80, 3, wahl) != 0) return ende(1);
    d.was = wahl;
  }
  const I8 modus = d.was;
  // Mode 1 gives values only, 2 stresses only, 3 both; the two flags steer the rest of the run.
  const bool werte_aus_schraffur = modus != 2, mit_spannungen = modus != 1;
  if (werte_aus_schraffur) OUT24I(0, kbase::L1("Querschnitt muss eine selektierte Schraffur sein"));
  {
    std::string alt = kbase::pad("m", 80) + kbase::pad("cm", 80);
    I8 wahl = d.einheit == 2 ? 2 : 1;
    if (BSWAHLD(kbase::L1("Einheit für die Ausgabe der Querschnittswerte"), alt.data(), 80, 2, wahl) != 0)
      return ende(1);
    d.einheit = wahl;
  }
  const std::string u = d.einheit == 2 ? "cm" : "m";
  const double f = d.einheit == 2 ? 100.0 : 1.0;
  Querschnitt q;
  if (werte_aus_schraffur && !schraffur_nehmen(q)) {
    OUT24(txt(1241, "Keine selekt. Schraffuren vorhanden"));
    return ende(1);
  }
  if (mit_spannungen) {
    // Writes straight into the settings, so loads entered before a cancel stay as presets in
    // memory, while the plan's block is still the old one.
    auto last = [](std::string_view prompt, double& v) {
      return BSREALD(kbase::L1(prompt), v, -99999.9, 99999.9, 2) == 0;
    };
    if (!last("Normalkraft (kN)", d.n) || !last("Moment Mx (kNm)", d.mx) || !last("Moment My (kNm)", d.my) ||
        !last("Querkraft in x-Richtung (kN)", d.vx) || !last("Querkraft in y-Richtung (kN)", d.vy))
      return ende(1);
  }
  if (modus == 2) {
    auto wert = [](std::string_view prompt, double& v, double unten, double oben, I8 stellen) {
      return BSREALD(kbase::L1(prompt), v, unten, oben, stellen) == 0;
    };
    // The lower limit of 0.001 for the widths keeps out 0, which stands for a width that does not
    // exist.
    if (!wert("Querschnittsfläche (m²)", d.a, 1e-7, 99999.0, 7) ||
        !wert("Trägheitsmoment Ix um x-Achse (m4)", d.ix, 1e-7, 99999.0, 7) ||
        !wert("Trägheitsmoment Iy um y-Achse (m4)", d.iy, 1e-7, 99999.0, 7) ||
        !wert("Deviationsmoment Ixy (m4)", d.ixy, 0.0, 99999.0, 7) ||
        !wert("Statisches Moment Sx um x-Achse (m³)", d.sx, 1e-7, 99999.0, 7) ||
        !wert("Statisches Moment Sy um y-Achse (m³)", d.sy, 1e-7, 99999.0, 7) ||
        !wert("maßg. Breite für Schub in x-Richtung (m)", d.b_x, 0.001, 99999.9, 3) ||
        !wert("maßg. Breite für Schub in y-Richtung (m)", d.b_y, 0.001, 99999.9, 3))
      return ende(1);
    // The count may come from an earlier hatch run or from outside through punktanzahl, so it is
    // fitted to the prompt's range first.
    I8 anzahl = std::clamp<I8>(stresspunkte, 1, kdb::kBoundaryMax);
    if (BSINTD(kbase::L1("Anzahl Punkte bzgl. SP für Spannungsberechnung"), anzahl, 1, kdb::kBoundaryMax) != 0)
      return ende(1);
    stresspunkte = anzahl;
    for (I8 j = 1; j <= anzahl; ++j) {
      // The coordinates are typed directly into CSCHI4, where QS_SPANNUNGEN finds them later.
      // Reading a hatch in between would overwrite them.
      if (BSREALD(kbase::fwrite("(A,I3)", {kbase::L1("x-Koordinate bzgl. SP von Punkt Nr."), j}), CSCHI4.X(j),
                  -1e7, 1e7, 3) != 0 ||
          BSREALD(kbase::fwrite("(A,I3)", {kbase::L1("y-Koordinate bzgl. SP von Punkt Nr."), j}), CSCHI4.Y(j),
                  -1e7, 1e7, 3) != 0)
        return ende(1);
    }
  }
  if (BSREALD(txt(1236, "Faktor für Textabstand (1.0=Textboxhöhe)"), d.textabstand, 0.1, 10.0, 2) != 0)
    return ende(0);
  // ix and iy are the start position for the point prompt here, not the moments d.ix and d.iy.
  double x0 = 0, y0 = 0, ix = 0, iy = 0;
  I8 pk = 0;
  INILOC(ix, iy);
  if (BSPKT(txt(1237, "linker oberer Textpunkt"), x0, y0, pk, ix, iy, 1) != 0) return ende(0);

  // Set after the last prompt, so a cancelled hatch run keeps the former count.
  if (werte_aus_schraffur) stresspunkte = q.n;
  {
    const std::array<double, 30> w = kqsw::worte();
    // Deletes the old results. A failure after this point leaves a partly filled group, which ende
    // still closes.
    if (lauf.beginnen(kGruppe, kObjekt, w.data(), kWorte) != 0) return ende(1);
  }
  // The section values of the hatch. The principal cuts are numbered in the
  // plan; the static moments and widths that go with Vx and Vy are those of
  // the cuts along the x and y axes, as the typed values are.
  double xs = 0, ys = 0, phi = 0;
  if (werte_aus_schraffur) {
    if (eckennummern(q) != 0) return ende(1);
    QS_WERTE qw;
    if (QUERSCHNITTSWERTE_POLYGON(1, q.n, q.x.data(), q.y.data(), qw) != 0) return ende(1);
    xs = qw(2);
    ys = qw(3);
    phi = qw(11);
    // The hatch's values replace typed ones in the settings, so the result lines below read the
    // same fields in every mode.
    d.a = qw(1);
    d.ix = qw(6);
    d.iy = qw(7);
    d.ixy = qw(8);
    QS_SCHNITT_HAUPTACHSEN(0, q.n, q.x.data(), q.y.data(), 0.0, d.b_y, d.b_x, d.sx, d.sy);
    I8 iel = 0, ipkt = 0;
    if (MARKE(iel, ipkt, xs, ys) != 0) return ende(1);
  }
  // The stresses at the vertices, or at the typed points about (0, 0).
  const I8 np = stresspunkte;
  // At least one element, so that sigma has storage to point to.
  std::vector<double> sigma(std::size_t(std::max<I8>(np, 1)), 0.0);
  double i1 = 0, i2 = 0, alpha = 0, m1 = 0, m2 = 0, zeta0 = 0, eta0 = 0, beta = 0, tau_zx = 0, tau_zy = 0;
  if (mit_spannungen) {
    // For typed points xs and ys are still 0, which puts the centroid at the origin their
    // coordinates refer to.
    const double* px = werte_aus_schraffur ? q.x.data() : CSCHI4.x.data();
    const double* py = werte_aus_schraffur ? q.y.data() : CSCHI4.y.data();
    if (QS_SPANNUNGEN(d.a, d.ix, d.iy, d.ixy, d.sx, d.sy, d.b_y, d.b_x, d.n, d.mx, d.my, d.vx, d.vy, xs, ys, np, px,
                      py, i1, i2, alpha, m1, m2, sigma.data(), zeta0, eta0, beta, tau_zx, tau_zy) != 0)
      return ende(1);
  }
  // Typed section values have no outline to take arrow lengths from, so the axes need a hatch.
  if (werte_aus_schraffur) achsen(q, xs, ys, phi, modus == 3, zeta0, eta0, beta);

  // The result lines.
  if (textvorgabe() != 0) return ende(0);
  double h = 0;
  Q_TXHGT(h);
  Zeilen z{x0, y0, 1.3 * d.textabstand * h};
  {
    double phi_b = 0, j1 = 0, j2 = 0;
    // Worked out here from the moments because QS_SPANNUNGEN, which also gives i1 and i2, does not
    // run in mode 1.
    I_HAUPTACHSEN(d.ix, d.iy, d.ixy, phi_b, j1, j2);
    // Each quantity needs the power of its length unit: in cm, 0.12 m² becomes 1200 and 0.0016 m4
    // becomes 160000.
    const double f2 = f * f, f3 = f2 * f, f4 = f2 * f2;
    const std::string F1 = "(A,T23,F14.6)", F2 = "(A,T23,F14.6,F14.6)";
    const bool alle =
        z.schreiben(kbase::fwrite(F1, {kbase::L1("Fläche(" + u + "2) ="), d.a * f2})) &&
        z.schreiben(kbase::fwrite(F2, {kbase::L1("maxS_eta/zeta(" + u + "3) ="), d.sx * f3, d.sy * f3})) &&
        z.schreiben(kbase::fwrite(F2, {kbase::L1("Breite eta/zeta(" + u + ") ="), d.b_y * f, d.b_x * f})) &&
        z.schreiben(kbase::fwrite(F2, {kbase::L1("Ix/Iy(" + u + "4) ="), d.ix * f4, d.iy * f4})) &&
        z.schreiben(kbase::fwrite(F2, {kbase::L1("I1/I2(" + u + "4) ="), j1 * f4, j2 * f4})) &&
        z.schreiben(kbase::fwrite(F2, {kbase::L1("Ixy(" + u + "4)/Winkel(°) ="), d.ixy * f4, phi_b}));
    if (!alle || !mit_spannungen) return ende(0);
  }
  z.leer();
  // The unit choice ends with the section values: the lines from here on keep m, kN and kNm.
  const std::string F3 = "(A,T25,F12.4,A)";
  auto f3 = [&](std::string_view label, double v, std::string_view einheit) {
    return z.schreiben(kbase::fwrite(F3, {kbase::L1(label), v, kbase::L1(einheit)}));
  };
  if (!f3("Normalkraft =", d.n, " kN") || !f3("Moment um x-Achse =", d.mx, " kNm") ||
      !f3("Moment um y-Achse =", d.my, " kNm") || !f3("Querkraft in x-Ri =", d.vx, " kN") ||
      !f3("Querkraft in y-Ri =", d.vy, " kN"))
    return ende(1);
  z.leer();
  if (textvorgabe() != 0) return ende(1);
  if (!f3("M1 um eta-Achse =", m1, " kNm") || !f3("M2 um zeta-Achse =", m2, " kNm") ||
      !f3("Lage NL eta0 =", eta0, " m") || !f3("Lage NL zeta0 =", zeta0, " m") ||
      !f3("Winkel NL eta-Achse =", beta, " °"))
    return ende(1);
  for (I8 j = 1; j <= np; ++j) {
    // From kN/m² to MN/m²: -2500 is printed as -2.5.
    if (!z.schreiben(kbase::fwrite("(A,I2,A,T15,F12.4,A)", {"Sigma_z,", j, "  =  ", sigma[std::size_t(j - 1)] * 0.001,
                                                             kbase::L1(" MN/m²")})))
      return ende(1);
  }
  z.leer();
  // A cut without material has no width: its shear stress is not defined.
  auto tau = [&](std::string_view label, double v, double breite) {
    const std::string einheit = kbase::L1(" kN/m²");
    // The dash takes a field of 12 characters like the number would, so the units stay in line.
    if (breite == 0.0) return z.schreiben(kbase::fwrite("(A,T15,A12,A)", {label, "-", einheit}));
    return z.schreiben(kbase::fwrite("(A,T15,F12.4,A)", {label, v, einheit}));
  };
  if (!tau("Tau_zx im SP =", tau_zx, d.b_x) || !tau("Tau_zy im SP =", tau_zy, d.b_y)) return ende(1);
  return ende(0);
}
