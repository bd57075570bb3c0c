/*
 * Builds the node-load and spring sections of the solver input and spreads single loads over mesh
 * elements. A single load goes through EINZELLAST_IN_ELEMENT, which finds the element, to FETFLL,
 * which writes one node-load record per corner. PRKNLAST later reads such records back and sums
 * them per node, so single loads have to be spread before that section is built. The two functions
 * at the end allocate the 1-based work arrays and fetch the file units for PRKNLAST and PRFEDER.
 * Failures come back as 1 or a nonzero status, and the output may then be half written.
 */
#include "fe/berechnung/knotenlasten.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/trace.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "graphics/primitive.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kTypNetz = 310;

// The node of point p, 0 when it has none (or lies outside the table).
I8 knoten_von(const I8* knotennummern, I8 p) {
  // The range test comes before the table access, so a bad point number gives 0 like a point
  // without a node, and callers need to test only for k <= 0.
  return p >= 1 && p <= kfe::kKnotentabelle ? knotennummern[p] : 0;
}

// A point without a node: the trace line and a marker in colour 15.
void ohne_knoten(I8 p, I8 a, I8 b) {
  T4I(' ', "prknlast", 1, p, a, b, kbase::kTraceUnsetInt);
  // A point outside the field has no coordinates to draw at, so it leaves only the trace line.
  if (!P_FELD_t::in_field(p)) return;
  double x = P_FELD.X(p), y = P_FELD.Y(p);
  GSPMCI(15);
  GPM(1, &x, &y);
}

}  // namespace

// Reads all records first, then scans them once per pair of history and degree of freedom, so the
// lines come out ordered by history, freedom and node whatever the order of the records. A
// counting run does the same reading and summing and skips only the output, so its count agrees
// with the lines a later writing run produces from the same records.
int PRKNLAST(I8* punkte, I8* fhg, I8* lastfaelle, double* werte, double* faktoren, double* summen,
             const I8& einheit_lasten, const I8& einheit_eingabe, const I8& nlstep, const I8& m, const I8& nfhg,
             I8& zeilen, const bool& nur_zaehlen, const I8* knotennummern) {
  const int e = static_cast<int>(einheit_eingabe);
  const I8 r = FE_ARBEITSDATEIEN.knotenlasten;
  zeilen = 0;
  std::vector<double> betraege(static_cast<std::size_t>(m > 0 ? m + 1 : 1));
  for (I8 k = 1; k <= r; ++k)
    if (kfe::knotenlast_lesen(einheit_lasten, k, punkte[k], fhg[k], lastfaelle[k], werte[k]) != 0) return 1;
  if (!nur_zaehlen)
    for (I8 l = 1; l <= nlstep; ++l) {
      // History l gets factor 1 in its own load case and 0 in the others: with nlstep = 3 and l =
      // 2 the factors are 0, 1, 0.
      for (I8 k = 1; k <= nlstep; ++k) faktoren[k] = k == l ? 1.0 : 0.0;
      if (kfe::slm::lastgeschichte(e, l, faktoren, nlstep) != 0) return 1;
    }
  I8 n = 0;
  for (I8 u = 1; u <= nlstep; ++u) {
    if (!nur_zaehlen && kfe::slm::lastspalten(e) != 0) return 1;
    for (I8 i = 1; i <= nfhg; ++i) {
      for (I8 k = 1; k <= m; ++k) summen[k] = 0.0;
      std::fill(betraege.begin(), betraege.end(), 0.0);
      for (I8 s = 1; s <= r; ++s) {
        if (lastfaelle[s] != u || fhg[s] != i) continue;
        const I8 k = knoten_von(knotennummern, punkte[s]);
        // The bound m protects summen and betraege, which end at index m. On this exit zeilen is
        // still 0.
        if (k <= 0 || k > m) {
          ohne_knoten(punkte[s], fhg[s], lastfaelle[s]);
          return 1;
        }
        summen[k] += werte[s];
        betraege[static_cast<std::size_t>(k)] += std::fabs(werte[s]);
      }
      for (I8 k = 1; k <= m; ++k) {
        // A node without loads has 0 in both sums and drops out here too. Loads 0.1, 0.2 and -0.3
        // leave about 5.6e-17 against a limit of 1e-12 * 0.6, so they give no line.
        if (kfe::ausgeloescht(summen[k], betraege[static_cast<std::size_t>(k)])) continue;
        // n runs on through all histories and freedoms; it is both the line's number and the final
        // count.
        ++n;
        if (!nur_zaehlen && kfe::slm::knotenlast(e, n, k, i, u, summen[k]) != 0) return 1;
      }
    }
  }
  zeilen = n;
  return 0;
}

// Returns at the first hit, so a load on an edge shared by two elements goes to the earlier row
// alone and is not applied twice. The return value tells only of failed distribution; a load that
// hits nothing returns 0 with ausserhalb = 1, so the caller has to look at both.
int EINZELLAST_IN_ELEMENT(const double* px, const double* py, const double& x, const double& y, const double& tol,
                          const I8& fhg, const I8& lastfall, const double& wert, const I8& einheit_lasten,
                          const I8& einheit2, I8& ausserhalb) {
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    I8 p[5] = {0, E_FELD.I(r, 7), E_FELD.I(r, 8), E_FELD.I(r, 9), E_FELD.I(r, 10)};
    // A fourth corner of 0 marks a triangle.
    const I8 ecken = p[4] > 0 ? 4 : 3;
    if (ecken == 4 && FED_FORM(r) == 1) GKSERR("BIG BUG in ielem " + std::to_string(r) + " " + std::to_string(p[4]));
    bool gueltig = true;
    // Corners are checked before px and py are indexed with them; an element with an unusable
    // corner is passed over.
    for (I8 k = 1; k <= ecken; ++k) gueltig = gueltig && P_FELD.in_use_range(p[k]);
    if (!gueltig) continue;
    double xmin = px[p[1]], xmax = xmin, ymin = py[p[1]], ymax = ymin;
    for (I8 k = 2; k <= ecken; ++k) {
      xmin = std::fmin(xmin, px[p[k]]), xmax = std::fmax(xmax, px[p[k]]);
      ymin = std::fmin(ymin, py[p[k]]), ymax = std::fmax(ymax, py[p[k]]);
    }
    // The bounding box is a cheap filter that spares most elements the edge tests.
    if (x < xmin - tol || x > xmax + tol || y < ymin - tol || y > ymax + tol) continue;
    bool innen = true;
    for (I8 k = 1; k <= ecken && innen; ++k) {
      const I8 a = p[k], b = p[k == ecken ? 1 : k + 1];
      // Cross product of edge a-b with the vector from a to the point: positive to the left of the
      // edge, with the size of edge length times distance. The slack as a distance is therefore
      // tol divided by the edge length: with tol = 0.01 and an edge of 2, a point 0.004 outside
      // gives -0.008 and still passes.
      const double w = (px[b] - px[a]) * (y - py[a]) - (x - px[a]) * (py[b] - py[a]);
      innen = w >= -tol;
    }
    if (!innen) continue;
    I8 status = 0;
    FETFLL(ecken, px, py, x, y, p, fhg, lastfall, wert, r, einheit_lasten, einheit2, status);
    ausserhalb = 0;
    if (status != 0) {
      GKSERR("Schreibfehler in knlaste");
      return 1;
    }
    return 0;
  }
  double mx = x, my = y;
  GSPMCI(8);
  GPM(1, &mx, &my);
  OUT24I(0, kbase::L1("Einzellast liegt über keinem Element"));
  ausserhalb = 1;
  return 0;
}

void FETFLL(const I8& ecken, const double* px, const double* py, const double& xp, const double& yp,
            const I8* ecken_punkte, const I8& fhg, const I8& lastfall, const double& kraft, const I8& zeile,
            const I8& einheit_lasten, const I8& /*unbenutzt*/, I8& status) {
  // Set to failure first, so that each early return reports it; only the last line clears it.
  status = 1;
  double x[5], y[5], n[5];
  for (I8 k = 1; k <= ecken; ++k) x[k] = px[ecken_punkte[k]], y[k] = py[ecken_punkte[k]];
  if (ecken == 3) {
    // Twice the signed area. The shares are ratios of partial areas to it, so the corners'
    // direction of rotation cancels out. Corners (0,0), (4,0), (0,4) with force 8 at (1,1) give w
    // = 16, n[2] = n[3] = 2 and n[1] = 4.
    const double w = (x[2] - x[1]) * (y[3] - y[1]) - (x[3] - x[1]) * (y[2] - y[1]);
    if (w == 0.0) return;
    n[2] = ((y[3] - y[1]) * (xp - x[1]) - (x[3] - x[1]) * (yp - y[1])) * kraft / w;
    n[3] = ((x[2] - x[1]) * (yp - y[1]) - (y[2] - y[1]) * (xp - x[1])) * kraft / w;
    n[1] = kraft - n[2] - n[3];
  } else {
    const double cx = (x[1] + x[2] + x[3] + x[4]) / 4.0, cy = (y[1] + y[2] + y[3] + y[4]) / 4.0;
    // a points from the centre to the middle of edge 1-2, b to the middle of edge 4-1. The point
    // is written as centre + s * b + t * a, so corner 1 is s = t = 1 and corner 3 is s = t = -1.
    const double ax = (x[1] + x[2]) / 2.0 - cx, ay = (y[1] + y[2]) / 2.0 - cy;
    const double bx = (x[4] + x[1]) / 2.0 - cx, by = (y[4] + y[1]) / 2.0 - cy;
    const double d = bx * ay - ax * by;
    // d is a quarter of the signed area; a collapsed quadrilateral must stop before the division
    // below.
    if (std::fabs(d) < 1e-8) {
      OUT24("nenner = 0 in fetfll");
      GKSERR("nenner = 0 in fetfll");
      return;
    }
    const double dx = xp - cx, dy = yp - cy;
    const double s = (ay * dx - ax * dy) / d, t = (bx * dy - by * dx) / d;
    // The four weights add up to 1 for any s and t. In a square (0,0), (2,0), (2,2), (0,2) the
    // point (0.5,0.5) has s = t = 0.5 and weights 0.5625, 0.1875, 0.0625, 0.1875.
    n[1] = (1 + s) * (1 + t) / 4.0 * kraft;
    n[2] = (1 - s) * (1 + t) / 4.0 * kraft;
    n[3] = (1 - s) * (1 - t) / 4.0 * kraft;
    n[4] = (1 + s) * (1 - t) / 4.0 * kraft;
  }
  // Shares below kAnteilRauschen of the force are the rounding of the shape
  // functions (a force at a corner): none. The corner of the largest share
  // then takes what the others leave, so the shares still make the force.
  I8 groesste = 1;
  bool gerundet = false;
  for (I8 k = 1; k <= ecken; ++k) {
    // Shares that are exactly 0 do not set gerundet, so the shares are rebalanced only when
    // something was really dropped. For a force of 10 the limit is 1e-5: a share of 3e-9 becomes 0
    // and the largest corner takes it over.
    if (n[k] != 0.0 && std::fabs(n[k]) <= kfe::kAnteilRauschen * std::fabs(kraft)) n[k] = 0.0, gerundet = true;
    if (std::fabs(n[k]) > std::fabs(n[groesste])) groesste = k;
  }
  if (gerundet) {
    n[groesste] = kraft;
    for (I8 k = 1; k <= ecken; ++k)
      if (k != groesste) n[groesste] -= n[k];
  }
  for (I8 k = 1; k <= ecken; ++k) {
    // The corner as the element row holds it.
    const I8 punkt = E_FELD_t::in_field(zeile) ? E_FELD.I(zeile, static_cast<int>(6 + k)) : ecken_punkte[k];
    // Zero shares are written as records too; PRKNLAST leaves them out if nothing else acts on the
    // node.
    if (kfe::knotenlast_schreiben(einheit_lasten, punkt, fhg, lastfall, n[k]) != 0) {
      OUT24("Schreibfehler in fetfll");
      GKSERR("Schreibfehler in fetfll");
      return;
    }
  }
  status = 0;
}

// Reads all springs before the group head is written, then writes all materials and after them all
// elements. Material i and element i belong to the same record, so both loops must keep the same
// order.
int PRFEDER(I8* punkte, double* vertikal, double* dreh_x, double* dreh_y, double* breiten, double* winkel,
            const I8& einheit_federn, const I8& einheit_eingabe, const I8& s, const I8* knotennummern,
            bool scheibe) {
  const int e = static_cast<int>(einheit_eingabe);
  for (I8 i = 1; i <= s; ++i) {
    double steif[3];
    if (kfe::feder_lesen(einheit_federn, i, punkte[i], steif, breiten[i], winkel[i]) != 0) return 1;
    // A wall's support holds x and y in its first two values; the group
    // takes them as its second and third.
    if (scheibe)
      vertikal[i] = 0.0, dreh_x[i] = steif[0], dreh_y[i] = steif[1];
    else
      vertikal[i] = steif[0], dreh_x[i] = steif[1], dreh_y[i] = steif[2];
  }
  if (kfe::slm::federn_kopf(e, s, scheibe) != 0) return 1;
  for (I8 i = 1; i <= s; ++i)
    if (kfe::slm::feder_material(e, i, vertikal[i], dreh_x[i], dreh_y[i], knoten_von(knotennummern, punkte[i])) != 0)
      return 1;
  if (kfe::slm::feder_elementkopf(e) != 0) return 1;
  for (I8 i = 1; i <= s; ++i) {
    const I8 k = knoten_von(knotennummern, punkte[i]);
    if (k <= 0) {
      ohne_knoten(punkte[i], i, 0);
      return 1;
    }
    if (kfe::slm::feder_element(e, i, breiten[i], winkel[i], k) != 0) return 1;
  }
  return 0;
}

void IDLAGER(const I8* tabelle, I8* aus, const I8& m, const I8& k) {
  // With m = 100 and k = 7 the codes come from entries 7, 107 and 207.
  for (I8 j = 1; j <= 3; ++j) aus[j] = tabelle[k + (j - 1) * m];
}

namespace kfe {

int knotenlasten_abschnitt(I8 nlstep, I8 knoten, const I8* knotennummern, bool nur_zaehlen, I8& zeilen) {
  const I8 r = FE_ARBEITSDATEIEN.knotenlasten > 0 ? FE_ARBEITSDATEIEN.knotenlasten : 0;
  std::vector<I8> punkte, fhg, lf;
  std::vector<double> werte, faktoren, summen;
  try {
    // One element more than there are records, because index 0 stays unused; even without records
    // the arrays are not empty.
    const auto n = static_cast<std::size_t>(r + 1);
    punkte.resize(n), fhg.resize(n), lf.resize(n), werte.resize(n);
    faktoren.resize(static_cast<std::size_t>(nlstep + 1));
    summen.resize(static_cast<std::size_t>(knoten + 1));
  } catch (const std::bad_alloc&) {
    GKSERR(kbase::L1("Nicht genügend Kernspeicher in PRKNLAST"));
    return 1;
  }
  const I8 eingabe = FE_ARBEITSDATEIEN_t::einheit_eingabe, lasten = FE_ARBEITSDATEIEN_t::einheit_lasten;
  // The 6 is nfhg: loads on freedoms 1 to 6 are collected, whatever the model type.
  return PRKNLAST(punkte.data(), fhg.data(), lf.data(), werte.data(), faktoren.data(), summen.data(), lasten,
                  eingabe, nlstep, knoten, 6, zeilen, nur_zaehlen, knotennummern);
}

int federn_abschnitt(I8 federn, const I8* knotennummern, bool scheibe) {
  // A count of 0 or less still gives arrays of one element, and the loops in PRFEDER then do not
  // run.
  const auto n = static_cast<std::size_t>((federn > 0 ? federn : 0) + 1);
  std::vector<I8> punkte;
  std::vector<double> v, dx, dy, b, w;
  try {
    punkte.resize(n), v.resize(n), dx.resize(n), dy.resize(n), b.resize(n), w.resize(n);
  } catch (const std::bad_alloc&) {
    GKSERR(kbase::L1("Nicht genügend Kernspeicher in PRFEDER"));
    return 1;
  }
  const I8 eingabe = FE_ARBEITSDATEIEN_t::einheit_eingabe, einheit = FE_ARBEITSDATEIEN_t::einheit_federn;
  return PRFEDER(punkte.data(), v.data(), dx.data(), dy.data(), b.data(), w.data(), einheit, eingabe, federn,
                 knotennummern, scheibe);
}

}  // namespace kfe
