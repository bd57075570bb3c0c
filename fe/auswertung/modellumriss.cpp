/*
 * Draws the edge lines of the chosen element groups into one plan object and computes picture axes
 * from a view direction. UMRISS gets a node order per element from umrissform and kUmrissMuster,
 * feeds the resulting sides into a KNOTEN_NACHBARN and, once a group is through, draws the sides
 * counted once. Two-level elements, plate springs and beams shown with their section bypass the
 * counting and go out at once through zweistufig, feder_rechteck and SYLIN12. The side table is
 * emptied between groups, while the order last used carries over from group to group. DREHMATRIX
 * shares no state with the rest.
 */
#include "fe/auswertung/modellumriss.h"

#include <cmath>
#include <string>

#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/stabsystemlinien.h"
#include "fe/auswertung/zustand.h"
#include "plans/check.h"

namespace kausw {

// The row index is the muster of umrissform, row 0 meaning no order. Short rows are filled up with
// zeros, which the drawing loops skip. Row 2 walks 1, 5, 2, 6, 3, 7, 4, 8, so the edge from 1 to 2
// becomes the two sides 1-5 and 5-2.
const I8 kUmrissMuster[14][kMusterLaenge] = {
    {},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
    {1, 5, 2, 6, 3, 7, 4, 8},
    {1, 3, 4, 2},
    {1, 5, 3, 4, 6, 2},
    {1, 5, 7, 3, 4, 8, 6, 2},
    {1, 3, 2},
    {1, 3, 4, 2},
    {1, 0, 0, 4, 5, 6, 7, 0, 0, 10, 11, 12},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
    {1, 5, 7, 9, 3, 4, 10, 8, 6, 2},
    {1, 3, 4, 5, 2},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {1, 2, 3, 4},
};

Umrissform umrissform(I8 t, I8 nn, int vorige, Zeichnung z) {
  const bool sy = z == Zeichnung::Systemlinien;
  // Types 2 and 3 fall back on this for node counts without a row of their own. A type-2 element
  // of 7 nodes after one of 8 gets order 2 again and visits its first 7 entries, 1, 5, 2, 6, 3, 7,
  // 4.
  const int alt = vorige > 0 ? vorige : 1;
  switch (t) {
    case 2:
      if (nn == 8 || nn == 9) return {2, true};
      if (nn == 20) return {12, true};
      if (nn == 25) return {9, true};
      if ((nn >= 1 && nn <= 4) || nn == 10 || nn == 12 || nn == 15 || nn == 16) return {1, true};
      return {alt, true};
    case 3:
      if (nn == 4) return {1, true};
      if (nn >= 8) return {2, true};
      return {alt, true};
    case 4:
    case 9:
      if (nn == 2) return {1, false};
      if (nn == 3) return {6, false};
      if (nn == 4) return {7, false};
      if (t == 4 && nn == 5) return {11, false};
      return {0, false};
    case 7:
      if (nn == 4) return {3, true};
      if (nn == 6) return {4, true};
      if (nn == 8) return {5, true};
      if (nn == 10) return {10, true};
      return {0, true};
    case 8:
      return {8, true};
    case 14:
      return {10, true};
    case 19:
      return {13, true};
    case 5:
    case 10:
    case 11:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
      return {1, true};
    default:
      break;
  }
  // Types 20 to 28 are closed for the system lines; in the outline they drop through to the open
  // order 1.
  if (sy) {
    if (t == 22) {
      if (nn == 4 || nn == 16) return {1, true};
      if (nn == 9) return {2, true};
      return {alt, true};
    }
    if (t == 28) return {2, true};
    if (t == 20 || t == 21 || (t >= 23 && t <= 27)) return {1, true};
  }
  return {1, false};
}

// The side is filed under its smaller node, so both directions meet in one entry: 7-12 from one
// element and 12-7 from its neighbour leave (12, 2) in list 7, and a count of 2 keeps it out of
// the outline.
void KNOTEN_NACHBARN::seite(I8 a, I8 b) {
  const I8 lo = std::min(a, b), hi = std::max(a, b);
  if (lo < 1 || static_cast<std::size_t>(lo) >= n_.size()) return;
  auto& l = n_[static_cast<std::size_t>(lo)];
  for (auto& [j, c] : l)
    if (j == hi) {
      ++c;
      return;
    }
  l.emplace_back(hi, 1);
}

// Adds up the element counts of the earlier spring groups. With group 1 of type 15 holding 10
// elements and group 2 of type 2, element 4 of a type-24 group 3 has record 10 + 4 = 14.
I8 feder_satz(I8 g, I8 e) {
  const auto& m = AUSW_MODELL;
  auto typ = [](I8 k) { return AUSW_GRUPPEN.npar[static_cast<std::size_t>(k)][1]; };
  if (g < 1 || g > kGruppenMax || (typ(g) != 15 && typ(g) != 24)) return 0;
  I8 satz = 0;
  for (I8 k = 1; k < g; ++k)
    if (typ(k) == 15 || typ(k) == 24)
      satz += m.gpoint[static_cast<std::size_t>(k + 1)] - m.gpoint[static_cast<std::size_t>(k)];
  return satz + e;
}

void zweistufig(const double* xp, const double* yp, const I8* inz, I8 ipos, I8 nn, const I8* muster, double ox,
                double oy) {
  std::vector<double> px, py;
  for (I8 j = 0; j < nn && j < kMusterLaenge; ++j) {
    if (muster[j] == 0) continue;
    const I8 kn = inz[ipos + muster[j] - 1];
    if (kn <= 0) continue;
    // The half is decided by the slot j, not by the points collected so far, so a missing node
    // does not move the boundary. Order 1, 3, 4, 2 with 4 nodes leaves 1 and 3 in place and shifts
    // 4 and 2.
    const bool versetzt = j >= nn / 2;
    px.push_back(xp[kn] + (versetzt ? ox : 0.0));
    py.push_back(yp[kn] + (versetzt ? oy : 0.0));
  }
  if (inz[ipos] > 0) px.push_back(xp[inz[ipos]]), py.push_back(yp[inz[ipos]]);
  POLYLINIE(static_cast<I8>(px.size()), px.data(), py.data());
}

// For x = y = 0, l = 2, angle 0 and w = 0.5 the corners are (-1, -0.5), (1, -0.5), (1, 0.5), (-1,
// 0.5) and the first again. A length of 0 leaves no direction, and all five points fall on (x, y).
void feder_rechteck(double x, double y, double l, double winkel, double w, double* rx, double* ry) {
  const double ax = x + l * 0.5 * std::cos(winkel), ay = y + l * 0.5 * std::sin(winkel);
  const double bx = x - l * 0.5 * std::cos(winkel), by = y - l * 0.5 * std::sin(winkel);
  const double d = std::hypot(ax - bx, ay - by);
  const double ux = d > 0.0 ? (ax - bx) / d : 0.0, uy = d > 0.0 ? (ay - by) / d : 0.0;
  const double nx = uy * w, ny = -ux * w;
  rx[0] = bx + nx, ry[0] = by + ny;
  rx[1] = ax + nx, ry[1] = ay + ny;
  rx[2] = ax - nx, ry[2] = ay - ny;
  rx[3] = bx - nx, ry[3] = by - ny;
  rx[4] = rx[0], ry[4] = ry[0];
}

}  // namespace kausw

namespace {
using kausw::I8;

// The attribute presets, given back on every way out (after the outline's
// object has been ended).
struct Attribute {
  Attribute() { SAVE_ATTRIBUTES(); }
  ~Attribute() { RESTORE_ATTRIBUTES(); }
  // A copy would restore the presets a second time for one save.
  Attribute(const Attribute&) = delete;
  Attribute& operator=(const Attribute&) = delete;
};

}  // namespace

int UMRISS(const double* xp, const double* yp, const std::int64_t* gpoint, const std::int64_t* ipoint,
           const std::int64_t* inz, const std::int64_t* gruppen, const std::int64_t& flags) {
  using namespace kausw;
  if (CHECK(1) != 0) return 1;
  Attribute k;
  SV_KAATT(1, 965, 9);
  const auto& s = AUSW_ZUSTAND;
  const I8 numnp = s.numnp();
  // Optional, so that the table can be built inside the try block and still live to the end of the
  // function.
  std::optional<KNOTEN_NACHBARN> tabelle;
  try {
    tabelle.emplace(numnp);
  } catch (const std::bad_alloc&) {
    OUT24(kzeichnen::txt(0, "Nicht genügend Kernspeicher für Ausgabe (UMRISS)"));
    return 1;
  }
  double ox = 0.0, oy = 0.0;
  // The model-space shift becomes a paper offset here; zweistufig is its one user. Without a
  // shifted group the offset stays 0.
  if (s.verz_gruppe >= 1) {
    const double vx = s.verz_dx, vy = s.verz_dy, vz = s.verz_dz;
    const double blick[3] = {s.xb, s.yb, s.zb};
    if (PAPERW(1, &ox, &oy, &vx, &vy, &vz, 1, blick) != 0) return 1;
  }
  // Must be declared after the attribute guard: locals are destroyed in reverse order, so the
  // object goes before the presets come back.
  PlotObjekt objekt;
  if (objekt.beginnen() != 0) return 1;
  int vorige = 0;
  for (I8 gi = 1; gi <= s.ngroups_to_plot; ++gi) {
    const I8 g = gruppen[gi];
    if (g < 1 || g > s.numeg() || g > kGruppenMax) continue;
    const I8 t = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)][1];
    for (I8 e = gpoint[g]; e < gpoint[g + 1]; ++e) {
      const I8 ipos = ipoint[e], nn = ipoint[e + 1] - ipoint[e];
      const I8 in_gruppe = e - gpoint[g] + 1;
      const Umrissform f = umrissform(t, nn, vorige, Zeichnung::Umriss);
      // Ends the whole outline. The sides gathered so far for this group are lost, since they are
      // drawn after its last element.
      if (f.muster == 0) {
        std::string m = "UMRISS: Gruppe = " + kdialog::feld_i(g, 3) + " " + kdialog::feld_i(nn, 5) + " Elementknoten " +
                        "sind nicht erlaubt fuer Element " + kdialog::feld_i(in_gruppe, 5);
        if (m.size() > 80) m.resize(80);
        GKSINFO(m);
        return 1;
      }
      vorige = f.muster;
      const I8* muster = kUmrissMuster[f.muster];
      if (t == 12 && s.querschnitt == 1) {
        if (SYLIN12(ipos, flags, in_gruppe, g, 0) != 0) return 1;
        continue;
      }
      if (t == 7) {
        zweistufig(xp, yp, inz, ipos, nn, muster, ox, oy);
        continue;
      }
      if (t == 15) {
        double l = 0.0, a = 0.0, m = 0.0;
        if (fedtape_lesen(feder_satz(g, in_gruppe), l, a) != 0) {
          GKSIERR("FEHLER in UMRISS beim Lesen von tape", kEinheitFedtape);
          return 1;
        }
        if (Q_ACTMAS(m) != 0) return 1;
        const I8 kn = inz[ipos];
        if (kn <= 0) continue;
        double rx[5], ry[5];
        feder_rechteck(xp[kn], yp[kn], l, a, s.texthoehe * 0.25 * m * s.zahlenfaktor, rx, ry);
        POLYLINIE(5, rx, ry);
        continue;
      }
      I8 erster = 0, letzter = 0;
      for (I8 j = 0; j < nn && j < kMusterLaenge; ++j) {
        // A skipped slot joins the nodes on either side of it: row 8 gives 1-4, 4-5, 5-6, 6-7,
        // 7-10, 10-11, 11-12 and, closed, 12-1.
        if (muster[j] == 0) continue;
        const I8 kn = inz[ipos + muster[j] - 1];
        if (kn <= 0) continue;
        if (letzter > 0) tabelle->seite(letzter, kn);
        if (erster == 0) erster = kn;
        letzter = kn;
      }
      if (f.geschlossen && erster > 0 && letzter > 0) tabelle->seite(letzter, erster);
    }
    // The counts are final only after the last element of the group; drawing earlier would show
    // inner sides.
    tabelle->einfache_seiten([&](I8 i, I8 j) {
      const double x[2] = {xp[i], xp[j]}, y[2] = {yp[i], yp[j]};
      POLYLINIE(2, x, y);
    });
    // Counting starts anew, so a side shared by two groups still appears as an edge of both.
    tabelle->leeren();
  }
  return 0;
}

// With d the unit view direction, the x axis is (-d2, d1, 0) normalized and the y axis is d cross
// x. The direction (0, -1, 0) gives x = (1, 0, 0) and y = (0, 0, 1). For a nonzero direction
// m[6..8] are not written.
int DREHMATRIX(double* m, const double& dx, const double& dy, const double& dz) {
  if (std::abs(dx) < 1e-10 && std::abs(dy) < 1e-10 && std::abs(dz) < 1e-10) {
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) m[i] = id[i];
    return 0;
  }
  constexpr double kGrad = 180.0 / 3.14159265358979323846;
  const double a = dx * kGrad, b = dy * kGrad, c = dz * kGrad;
  const double e = std::sqrt(a * a + b * b + c * c);
  const double d1 = a / e, d2 = b / e, d3 = c / e;
  double p1 = 1.0, p2 = 0.0;
  // Looking along the model z axis leaves -d2 and d1 without a length to divide by, so x stays (1,
  // 0, 0).
  if (!(std::abs(a) < 1e-10 && std::abs(b) < 1e-10)) {
    const double l = std::sqrt(d1 * d1 + d2 * d2);
    p1 = -d2 / l;
    p2 = d1 / l;
  }
  m[0] = p1, m[1] = p2, m[2] = 0.0;
  const double q1 = -d3 * p2, q2 = d3 * p1, q3 = d1 * p2 - d2 * p1;
  const double lq = std::sqrt(q1 * q1 + q2 * q2 + q3 * q3);
  m[3] = q1 / lq, m[4] = q2 / lq, m[5] = q3 / lq;
  return 0;
}
