// Additional girders at supports: laid automatically along all support
// edges of one side of every element, or from a corner of one element, with
// a length aid from the shear force line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"

namespace {

// V holds the preset values shared by all prompts, so an entered length returns as the next
// default. E is the working copy of one element at a time: FILIGRAN_ELEMENT_LESEN fills it before
// the geometry is read, and umschreiben writes it back before the next element replaces it.
auto& V = FILIGRAN_VORBELEGUNG;
auto& E = FILIGRAN_ELEMENT;
constexpr double kPi = 3.141592653589793;
// Serves both as an angle tolerance in radians and as a tolerance for distances and line
// parameters.
constexpr double kTol = 0.0001;

using kfiligran::hinweis;
using kfiligran::wahl;

struct Zulagen {
  std::int64_t n = 0;
  double xa[kZulagenSegmentMax] = {}, xe[kZulagenSegmentMax] = {}, ya[kZulagenSegmentMax] = {},
         ye[kZulagenSegmentMax] = {};
};

// Appends girder k (0-based) of z to the working copy; the element's room
// ends at 50.
bool anhaengen(const Zulagen& z, std::int64_t k, std::int64_t& zaehler) {
  // Slots in the working copy count from 1, hence the increment before writing: from 49 the girder
  // goes into slot 50, and at 50 nothing is written and the counter stays.
  if (zaehler >= kZulagenMax) return false;
  ++zaehler;
  const int j = static_cast<int>(zaehler);
  const auto u = static_cast<std::size_t>(k);
  E.r(platte_r::ZULAGE_X1 + j) = z.xa[u];
  E.r(platte_r::ZULAGE_X2 + j) = z.xe[u];
  E.r(platte_r::ZULAGE_Y1 + j) = z.ya[u];
  E.r(platte_r::ZULAGE_Y2 + j) = z.ye[u];
  return true;
}

void voll_melden() { kzeichnen::fehler(0, "Höchstens 50 Zulagen je Plattenelement"); }

// The working copy with its new count rewritten in place of the element.
int umschreiben(std::int64_t objekt, std::int64_t zaehler) {
  // The type is one value for the whole element, so girders laid earlier take on the current type
  // too. A count of 0 drops them all.
  E.i(platte_i::ZULAGE_TYP) = V.ZULAGE_TYP;
  E.i(platte_i::N_ZULAGEN) = zaehler;
  return kfiligran::element_umschreiben(objekt);
}

// The length prompt of the automatic and the corner way; -1 runs the aid.
// 0 go on, 1 cancelled, 2 no length (back to the menu).
int laenge_fragen(double grenze, double spannweite) {
  hinweis("Länge auf Diagonalen Abstand aufrunden,\tEingabe -1 führt zu Berechnungshilfe");
  // Capping first keeps the default inside the range the prompt allows.
  V.ZULAGE_LAENGE = std::min(V.ZULAGE_LAENGE, grenze);
  if (kzeichnen::zahl(0, "Länge der Zulage (m) (i.d.Rg. vielfaches von 0.2m)", V.ZULAGE_LAENGE, -1, grenze, 2) != 0)
    return 1;
  if (V.ZULAGE_LAENGE == -1) {
    double l = 0;
    if (FILIGRAN_ZULAGENLAENGE_HILFE(spannweite, l) != 0) return 1;
    V.ZULAGE_LAENGE = std::min(l, grenze);
    if (kzeichnen::zahl(0, "Ergebnis Zulagenlänge (m) aufrunden", V.ZULAGE_LAENGE, 0, grenze, 2) != 0) return 1;
  }
  // When the aid finds no girder necessary it proposes 0; accepting that gives 2, and the caller
  // shows its menu again without rewriting an element.
  return V.ZULAGE_LAENGE <= 0 ? 2 : 0;
}

// B: along all edges of one side of every element.
int automatisch(const std::vector<std::int64_t>& satz, std::int64_t seite_gewaehlt) {
  const int l = laenge_fragen(V.ELEMENT_LAENGE_MAX, V.ELEMENT_LAENGE_MAX);
  if (l != 0) return l;
  for (std::int64_t o : satz) {
    if (FILIGRAN_ELEMENT_LESEN(o) != 0) return 1;
    const std::int64_t L = E.i(platte_i::GTR_ANZAHL_ELEMENT) + 1;
    const double a = E.r(platte_r::WINKEL);
    // Counting on from the girders already present makes a further run add to them instead of
    // overwriting them.
    std::int64_t zaehler = std::clamp<std::int64_t>(E.i(platte_i::N_ZULAGEN), 0, kZulagenMax);
    bool voll = false;
    const int n = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::N_UMRISS), 0, kUmrissMax));
    for (int i = 1; i < n; ++i) {
      std::int64_t seite = 0;
      FILIGRAN_KANTENSEITE(E.x(i), E.x(i + 1), E.y(i), E.y(i + 1), a, seite, kPi, kTol);
      // Edges along the girders have seite 0 and drop out here, which keeps parallel segments away
      // from FILIGRAN_ZULAGEN_LEGEN, where they would end the command.
      if (!((seite == 1 && seite_gewaehlt == 1) || (seite == -1 && seite_gewaehlt == 2))) continue;
      Zulagen z;
      if (FILIGRAN_ZULAGEN_LEGEN(E.x(i), E.x(i + 1), E.y(i), E.y(i + 1), L, a, z.n, z.xa, z.xe, z.ya, z.ye, 1.0) !=
          0)
        return 1;
      // voll stays set once a girder finds no room, so the message comes once per element, and the
      // girders that did fit are still written.
      for (std::int64_t k = 0; k < z.n; ++k) voll = !anhaengen(z, k, zaehler) || voll;
    }
    if (voll) voll_melden();
    // Each element is written before the next is read into the same working copy; a failure
    // further on leaves the earlier ones already rewritten.
    if (umschreiben(o, zaehler) != 0) return 1;
  }
  return 0;
}

bool gleich(double x1, double y1, double x2, double y2) {
  return std::abs(x1 - x2) <= kzeichnen::kGleich && std::abs(y1 - y2) <= kzeichnen::kGleich;
}

// C: from a corner of one element. 0 done, 1 cancelled or failed, 2 back to
// the menu.
int extremalstelle(std::int64_t objekt) {
  if (FILIGRAN_ELEMENT_LESEN(objekt) != 0) return 1;
  const std::int64_t L = E.i(platte_i::GTR_ANZAHL_ELEMENT) + 1;
  const double a = E.r(platte_r::WINKEL);
  const int n = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::N_UMRISS), 0, kUmrissMax));
  std::int64_t zaehler = std::clamp<std::int64_t>(E.i(platte_i::N_ZULAGEN), 0, kZulagenMax);
  hinweis("Zulagen liegen mittig parallel zu GTR");
  double sx = 0, sy = 0;
  int i = 0;
  for (;;) {
    double x0 = 0, y0 = 0;
    std::int64_t p = 0;
    INILOC(x0, y0);
    if (BSFANG("Startpunkt der Verlegung (Eckpunkt des Polygons fangen)", sx, sy, p, x0, y0, 1) != 0) return 2;
    // The loop stops before point n because the closed outline repeats point 1 there. That also
    // keeps i + 1 a valid index below.
    for (int k = 1; k < n && i == 0; ++k)
      if (gleich(E.x(k), E.y(k), sx, sy)) i = k;
    if (i > 0) break;
    kzeichnen::fehler(0, "kein Polygonpunkt gefangen");
  }
  // With n = 5 (four corners), corner 1 has corner 4 as its predecessor and corner 3 has corner 2.
  const int vor = i == 1 ? n - 1 : i - 1;
  double x1 = sx, y1 = sy, x2 = 0, y2 = 0, o = 1.0;
  std::int64_t seite = 0;
  bool frei = false;
  for (;;) {
    hinweis("Nachbarpunkt=Zulage an Kante,   beliebiger Richtungspunkt=Zulage frei im Feld");
    double qx = 0, qy = 0;
    std::int64_t p = 0;
    if (BSFANG("2. Definitionspunkt", qx, qy, p, sx, sy, 1) != 0) return 2;
    double w = 0;
    V2WINKEL(sx, sy, qx, qy, w);
    // Differences near 0 and near pi both mean parallel: with girders at 0 a pick straight to the
    // left gives w = pi and is refused, as the girder lines would never cross such a segment.
    const double d = std::abs(w - a);
    if (d < kTol || (kPi - kTol < d && d < kPi + kTol)) {
      kzeichnen::fehler(0, "Kante parallel zu Trägern=unzulässig");
      continue;
    }
    if (gleich(qx, qy, E.x(i + 1), E.y(i + 1))) {
      x2 = qx, y2 = qy;
      FILIGRAN_KANTENSEITE(x1, x2, y1, y2, a, seite, kPi, kTol);
      break;
    }
    if (gleich(qx, qy, E.x(vor), E.y(vor))) {
      // Edge i-1 runs from the second point to the start.
      x1 = qx, y1 = qy, x2 = sx, y2 = sy;
      FILIGRAN_KANTENSEITE(x1, x2, y1, y2, a, seite, kPi, kTol);
      // The segment keeps the outline's direction so that the girders still point inward, but the
      // count must start at the picked corner, its end point; hence the opposite sign.
      seite = -seite;
      break;
    }
    // Free in the field: across the girders from the start to the first
    // outline edge beyond the second point.
    const double hx = sx + std::cos(a), hy = sy + std::sin(a);
    double fx = 0, fy = 0, dist = 0, t = 0, qqx = 0, qqy = 0;
    // Only the pick's distance from the girder line through the start matters. V2LOTAB sets that
    // distance off at the start itself, so the segment runs square to the girders.
    V2LOTF(sx, sy, hx, hy, qx, qy, fx, fy, dist, t);
    V2LOTAB(sx, sy, hx, hy, dist, 0.0, qqx, qqy, fx, fy);
    bool gefunden = false;
    for (int k = 1; k < n && !gefunden; ++k) {
      double ix = 0, iy = 0, t1 = 0, t2 = 0;
      if (V2SGEGE(sx, sy, qqx, qqy, E.x(k), E.y(k), E.x(k + 1), E.y(k + 1), ix, iy, t1, t2) != 0) continue;
      // t1 is 0 at the start and 1 at the squared-off second point, so edges meeting at the start
      // corner and edges before the second point are passed over; t2 keeps the hit within the
      // edge.
      if (t2 > -kTol && t2 < 1 + kTol && t1 > 1) {
        x2 = ix, y2 = iy;
        gefunden = true;
      }
    }
    if (!gefunden) {
      kzeichnen::fehler(0, "Keine Elementkante hinter dem 2. Punkt");
      continue;
    }
    FILIGRAN_KANTENSEITE(x1, x2, y1, y2, a, seite, kPi, kTol);
    frei = true;
    break;
  }
  const int l = laenge_fragen(E.r(platte_r::LAENGE), E.r(platte_r::LAENGE));
  if (l != 0) return l;
  if (frei) {
    o = 0.5;
    hinweis("0.5 == Schwerpunkt der Zulage in Höhe des Ecke,    bei falscher Seite 1.0 oder 0.0 eingeben");
    if (kzeichnen::zahl(0, "Längenverhältnis der Zulage verändern", o, 0, 1, 2) != 0) return 1;
  }
  Zulagen z;
  if (FILIGRAN_ZULAGEN_LEGEN(x1, x2, y1, y2, L, a, z.n, z.xa, z.xe, z.ya, z.ye, o) != 0) return 1;
  std::int64_t m = z.n;
  if (kzeichnen::ganzzahl(0, "Anzahl der Träger vom Eckpunkt", m, 0, z.n) != 0) return 1;
  // The girders come in the order of ZULAGE_LINIE, measured from the far left. If the segment runs
  // to the right (seite 1) the corner is at the front of the list, otherwise at its end: with 6
  // girders and m = 2, seite 1 takes k = 0 and 1, seite -1 takes 4 and 5.
  std::int64_t von = 0, bis = z.n;
  if (seite == 1) bis = m;
  else if (seite == -1) von = z.n - m;
  bool voll = false;
  for (std::int64_t k = von; k < bis; ++k) voll = !anhaengen(z, k, zaehler) || voll;
  if (voll) voll_melden();
  return umschreiben(objekt, zaehler) != 0 ? 1 : 0;
}

}  // namespace

// Turns the segment's angle into one relative to the girders and reads the side from its half
// turn. With girders at 90 degrees, an edge running at 0 gives -90, then 270, so seite 1; one at
// 180 gives 90, so seite -1.
int FILIGRAN_KANTENSEITE(const double& x1, const double& x2, const double& y1, const double& y2,
                         const double& winkel, std::int64_t& seite, const double& pi, const double& toleranz) {
  double c = 0;
  V2WINKEL(x1, y1, x2, y2, c);
  c -= winkel;
  if (c < 0) c += 2 * pi;
  seite = 0;
  // An edge turned minimally clockwise from the girders lands just below 2 pi after the shift, so
  // that end needs its own window beside 0 and pi.
  if (c < toleranz || (pi - toleranz <= c && c <= pi + toleranz) || (2 * pi - toleranz < c && c < 2 * pi + toleranz))
    seite = 0;
  else if (c < pi - toleranz)
    seite = -1;
  else
    seite = 1;
  return 0;
}

// Crosses the segment with lines laid at fixed distances from one reference point of the whole
// outline, so girders on different edges of an element share the same lines. Needs the element in
// the working copy and the length in V.ZULAGE_LAENGE.
int FILIGRAN_ZULAGEN_LEGEN(const double& x1, const double& x2, const double& y1, const double& y2,
                           const std::int64_t& linien, const double& winkel, std::int64_t& n, double* xa,
                           double* xe, double* ya, double* ye, const double& o) {
  n = 0;
  const double ca = std::cos(winkel), sa = std::sin(winkel), l = V.ZULAGE_LAENGE;
  // The outline point farthest to the left of the girder direction.
  const int np = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::N_UMRISS), 0, kUmrissMax));
  // The segment's start is the first candidate at distance 0; points right of it cannot win. On a
  // tie the later point is taken, which gives the same reference line within the tolerance.
  double mx = x1, my = y1, best = -kTol;
  for (int k = 1; k < np; ++k) {
    double fx = 0, fy = 0, d = 0, t = 0;
    V2LOTF(x1, y1, x1 + ca, y1 + sa, E.x(k), E.y(k), fx, fy, d, t);
    if (d >= best) {
      best = d;
      mx = E.x(k);
      my = E.y(k);
    }
  }
  double c = 0;
  V2WINKEL(x1, y1, x2, y2, c);
  c -= winkel;
  while (c < 0) c += 2 * kPi;
  while (c >= 2 * kPi) c -= 2 * kPi;
  // h is the sense along the girder direction that leads to the left of the segment, the inner
  // side of an outline running counterclockwise.
  double h = 0;
  if (c >= kTol && c < kPi - kTol) h = -1;
  else if (c > kPi + kTol && c <= 2 * kPi - kTol) h = 1;
  // The caller's arrays hold kZulagenSegmentMax entries and each line adds at most one, so this
  // cap bounds n.
  const std::int64_t L = std::clamp<std::int64_t>(linien, 0, kZulagenSegmentMax);
  for (int j = 1; j <= L; ++j) {
    // Line j: to the right of the line through M.
    const double d = E.r(platte_r::ZULAGE_LINIE + j);
    const double px = mx + d * sa, py = my - d * ca;
    double ix = 0, iy = 0, t1 = 0, t2 = 0;
    if (V2SGEGE(x1, y1, x2, y2, px, py, px + ca, py + sa, ix, iy, t1, t2) != 0) return 1;
    // Lines that miss the segment take no slot, so an index in the result is not a line number.
    if (t1 < -1e-9 || t1 > 1 + 1e-9) continue;
    const auto u = static_cast<std::size_t>(n);
    // With l = 2 and h = 1, o = 1 runs from the crossing to 2 m inside, o = 0.5 from 1 m before it
    // to 1 m behind, and o = 0 ends at the crossing.
    xa[u] = ix - (1 - o) * h * l * ca;
    ya[u] = iy - (1 - o) * h * l * sa;
    xe[u] = ix + o * h * l * ca;
    ye[u] = iy + o * h * l * sa;
    ++n;
  }
  return 0;
}

int FILIGRAN_ZULAGENLAENGE_HILFE(const double& spannweite, double& laenge) {
  laenge = 0;
  hinweis("Vorzeichen werden im Programm bestimmt");
  // A local copy, so the value typed here does not change the preset.
  double ved = V.VED;
  if (kzeichnen::zahl(0, "Max. Querkraft Ved (MN/m) am betrachteten Auflager", ved, 0, 2, 3) != 0) return 1;
  const double vmax = std::abs(ved), z = E.r(platte_r::HEBELARM_Z);
  if (z <= 0) {
    // A configuration without shear force has no lever arm.
    kzeichnen::fehler(0, "Element ohne Querkraftnachweis: kein Hebelarm z");
    return 1;
  }
  const double e = vmax / z;
  if (V.VRD_SY_F >= e) {
    hinweis("Keine Zulage notwendig, Länge beliebig!");
    return 0;
  }
  double vmin = vmax;
  if (kzeichnen::zahl(0, "Min. Querkraft Ved (MN/m) am gegenüberliegendem Auflager", vmin, 0, 2, 3) != 0) return 1;
  vmin = std::abs(vmin);
  double l = std::clamp(spannweite, 0.01, V.ELEMENT_LAENGE_MAX);
  if (kzeichnen::zahl(0, "Entfernung der Auflager bzw. Plattenlänge (m)", l, 0.01, V.ELEMENT_LAENGE_MAX, 3) != 0)
    return 1;
  // The shear line falls straight from e at this support to -vmin / z at the other; the result is
  // where it reaches VRD_SY_F. With e = 1.0, VRD_SY_F = 0.6, vmin / z = 1.0 and l = 5 that is 0.4
  // * 5 / 2 = 1 m.
  laenge = (e - V.VRD_SY_F) * l / (e + vmin / z);
  return 0;
}

namespace kfiligran {

// Repeats menu, laying and the question about changes until the user is content. Every pass has
// already written its elements, so leaving the menu by cancel keeps them.
int zulagen_generieren(const std::vector<std::int64_t>& satz) {
  std::int64_t art = 1;
  for (;;) {
    hinweis("Wahl Extremalstelle nur möglich bei Bearbeitung Einzelelement");
    if (wahl("Generierung Schubzulage (Abbruch=Ende)",
             {{0, "Autom.: Auflager unten"}, {0, "Autom.: Auflager oben"}, {0, "Erfassung von Extremalstelle"}},
             art) != 0)
      return 0;
    int rc = 0;
    if (art == 3) {
      if (satz.size() != 1) continue;
      rc = extremalstelle(satz[0]);
    } else {
      rc = automatisch(satz, art);
    }
    if (rc == 1) return 1;
    if (rc == 2) continue;
    std::int64_t w = 1;
    if (wahl("Schubzulage ändern?", {{0, "OK,Ende"}, {0, "ja, mit löschen"}, {0, "ja, ergänzen"}}, w) != 0) return 1;
    if (w == 1) return 0;
    // Deleting also removes girders that were there before this command. The third answer changes
    // nothing here; the next pass simply appends.
    if (w == 2)
      for (std::int64_t o : satz)
        if (FILIGRAN_ELEMENT_LESEN(o) != 0 || umschreiben(o, 0) != 0) return 1;
  }
}

}  // namespace kfiligran
