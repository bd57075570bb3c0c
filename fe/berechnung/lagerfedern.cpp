/*
 * Turns the support rows of the element field into fixity marks in fest and spring records for the
 * solver input. FEFEDER clears the marks, copies the point coordinates and walks the rows. It
 * deals with a support at one point itself and hands one between two points to LINIENLAGER_KNOTEN,
 * which spreads it over the nodes it finds. Both write into the same fest array and pass the same
 * counter zaehler to the record writer. The first failure ends the run with 1, and marks and
 * records made up to then remain.
 */
#include "fe/berechnung/lagerfedern.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/knoten.h"
#include "fe/netz/netzrand.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kTypLager = 320;
constexpr double kGrad = 0.01745329251994;

int fefeder_fehler() {
  OUT24("Fehler in FEFEDER");
  GKSERR("Fehler in FEFEDER");
  return 1;
}

// " Einzellager hängt nicht an FE-Knoten" and the arrow at the support's
// point; false when the arrow could not be drawn.
bool einzellager_ohne_knoten(const double* px, const double* py, I8 p) {
  OUT24(kbase::L1(" Einzellager hängt nicht an FE-Knoten"));
  return FE_FEHLERELEMENT(px[p], py[p]) == 0;
}

}  // namespace

int FEFEDER(I8* fest, I8* liste, I8& zaehler, const I8& einheit, double* arbeit, const double& fangweite,
            const I8& m, const I8& groesse, const I8* knotennummern) {
  IZERO(fest, 3 * m);
  // Index 0 stays unused, so the coordinate copies have np + 1 entries. np is also the highest
  // point number accepted further down.
  const I8 np = std::min<I8>(P_FELD.anzahl, kfe::kKnotentabelle);
  std::vector<double> px, py;
  try {
    px.resize(static_cast<std::size_t>(np + 1)), py.resize(static_cast<std::size_t>(np + 1));
  } catch (const std::bad_alloc&) {
    return fefeder_fehler();
  }
  for (I8 j = 1; j <= np; ++j) px[std::size_t(j)] = P_FELD.X(j), py[std::size_t(j)] = P_FELD.Y(j);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypLager) continue;
    double werte[4];
    // The direction values are doubles kept bit for bit in the integer columns 9 to 11, so they
    // are reinterpreted, not converted.
    for (int d = 1; d <= 3; ++d) werte[d] = std::bit_cast<double>(E_FELD.I(r, 8 + d));
    if (werte[1] < -1.0) continue;  // a hinge
    double federn[4] = {0, 0, 0, 0};
    I8 lagerfest[4] = {0, 0, 0, 0};
    bool hat_federn = false;
    for (int d = 1; d <= 3; ++d) {
      // Exactly -1.0 means fixed; other values are taken as stiffnesses. The values -1, 0, 500
      // give lagerfest[1] = -1, nothing for direction 2, federn[3] = 500 and hat_federn true.
      if (werte[d] == -1.0) {
        lagerfest[d] = -1;
      } else {
        federn[d] = werte[d];
        hat_federn = hat_federn || werte[d] > 0.0;
      }
    }
    const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
    // Both numbers index the point arrays, so they are checked before use; p2 = 0 passes because
    // it stands for a single support.
    if (p1 < 1 || p1 > np || p2 < 0 || p2 > np) return fefeder_fehler();
    if (p2 != 0) {
      if (LINIENLAGER_KNOTEN(liste, px.data(), py.data(), federn, knotennummern, p1, p2, fangweite, zaehler, einheit,
                             arbeit, fest, m, lagerfest, hat_federn, groesse) != 0)
        return fefeder_fehler();
      continue;
    }
    const I8 k = knotennummern[p1];
    if (k > m) {
      einzellager_ohne_knoten(px.data(), py.data(), p1);
      return fefeder_fehler();
    }
    if (hat_federn) {
      const double steif[3] = {federn[1], federn[2], federn[3]};
      // A spring that cannot be written would leave the support out.
      if (kfe::feder_schreiben(einheit, zaehler, p1, steif, E_FELD.R(r, 2), E_FELD.R(r, 1)) != 0)
        return fefeder_fehler();
    }
    if (k <= 0) {
      if (!einzellager_ohne_knoten(px.data(), py.data(), p1)) return fefeder_fehler();
      return 1;
    }
    // With m = 100, node 7 fixed in direction 2 is marked at fest[107]. Marks are set but not
    // taken back, so the fixed directions of several supports at one node add up.
    for (int d = 1; d <= 3; ++d)
      if (lagerfest[d] == -1) fest[k + (d - 1) * m] = -1;
  }
  return 0;
}

int LINIENLAGER_KNOTEN(I8* liste, const double* px, const double* py, const double* federwerte,
                       const I8* knotennummern, const I8& p1, const I8& p2, const double& fangweite, I8& zaehler,
                       const I8& einheit, double* /*arbeit*/, I8* fest, const I8& m, const I8* lagerfest,
                       const bool& hat_federn, const I8& groesse) {
  const double x1 = px[p1], y1 = py[p1], x2 = px[p2], y2 = py[p2];
  auto fehler = [&]() {
    FE_FEHLERELEMENT(x1, y1);
    FE_FEHLERELEMENT(x2, y2);
    OUT24(kbase::L1("Linienlager hängt nicht an mind. 2 FE-Knoten"));
    return 1;
  };
  // The search may find every node: a work list that is too short is not
  // written beyond.
  std::vector<I8> eigene;
  I8* gefunden = liste;
  // Up to m hits from index 1 need m + 1 entries.
  if (liste == nullptr || groesse < m + 1) {
    try {
      eigene.resize(static_cast<std::size_t>(m + 1));
    } catch (const std::bad_alloc&) {
      return fehler();
    }
    gefunden = eigene.data();
  }
  I8 n = 0;
  if (MEHRFACHPUNKT(px, py, x1, x2, y1, y2, knotennummern, gefunden, n, fangweite) != 0) return fehler();
  // A plate's line springs act about the line and across it; a wall's, as
  // its fixed directions, in the plan's x and y.
  const double winkel = FE_MODELL.FE_MODELLART == kfe::slm::kScheibe ? 0.0 : std::atan2(y2 - y1, x2 - x1) / kGrad;
  // The widths below are taken between list neighbours, so the nodes must follow each other along
  // the line; the axis with the larger extent gives that order.
  INDEX_SORT(std::fabs(x2 - x1) > std::fabs(y2 - y1) ? px : py, gefunden, n);
  if (n < 2) return fehler();
  for (I8 i = 1; i <= n; ++i) {
    const I8 p = gefunden[i];
    double breite = 0.0;
    // An end node has one neighbour and gets half of one gap. Nodes at 0, 1 and 3 m get 0.5, 1.5
    // and 1.0 m, together the 3 m between the outer nodes.
    if (i > 1) breite += 0.5 * std::hypot(px[p] - px[gefunden[i - 1]], py[p] - py[gefunden[i - 1]]);
    if (i < n) breite += 0.5 * std::hypot(px[gefunden[i + 1]] - px[p], py[gefunden[i + 1]] - py[p]);
    if (hat_federn) {
      const double steif[3] = {federwerte[1], federwerte[2], federwerte[3]};
      if (kfe::feder_schreiben(einheit, zaehler, p, steif, breite, winkel) != 0) return fehler();
    }
    const I8 k = knotennummern[p];
    // Outside 1..m the number would address a wrong place in fest.
    if (k < 1 || k > m) return fehler();
    for (int d = 1; d <= 3; ++d)
      if (lagerfest[d] == -1) fest[k + (d - 1) * m] = -1;
  }
  return 0;
}
