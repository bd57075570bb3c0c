/*
 * Draws a small figure for each restrained direction of every node. PLLAG reads the node codes,
 * opens the plan object, fetches the picture axes and calls lagersymbole node by node. That
 * function projects the model axes onto the paper, picks the figure by model kind and direction,
 * and leaves the lines to the small drawing helpers. The helpers work in paper co-ordinates only.
 */
#include "fe/auswertung/lagerplot.h"

#include <cmath>
#include <new>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"

namespace {

using I8 = std::int64_t;

struct V2 {
  double x = 0.0, y = 0.0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(double s, V2 a) { return {s * a.x, s * a.y}; }

// The line is not closed by itself; a closed figure repeats its first point.
void linie(std::initializer_list<V2> punkte) {
  std::vector<double> x, y;
  for (const V2& p : punkte) x.push_back(p.x), y.push_back(p.y);
  POLYLINIE(static_cast<I8>(x.size()), x.data(), y.data());
}

// Restrained translation: a bar along a with a crossbar across b.
void querbalken(V2 p, V2 a, V2 b) {
  // With p at the origin, a = (3, 0) and b = (0, 3) the bar ends at (3, 0) and the crossbar runs
  // from (3, 1) to (3, -1).
  linie({p, p + a});
  linie({p + a + (1.0 / 3.0) * b, p + a - (1.0 / 3.0) * b});
}

// Restrained rotation: a bar of twice the length along a ending in a square.
void quadratbalken(V2 p, V2 a, V2 b) {
  // For the same a and b the bar ends at q = (6, 0) and the square lies back towards the node,
  // between x = 4 and 6 and y = -1 and 1.
  const V2 q = p + 2.0 * a, b3 = (1.0 / 3.0) * b, a23 = (2.0 / 3.0) * a;
  linie({p, q, q + b3, q + b3 - a23, q - b3 - a23, q - b3, q});
}

// The in-plane rotation of a plane frame: a square about the node.
void quadrat(V2 p, V2 ex, V2 ey) {
  // s is one corner, a third of each axis away from p; sides of two thirds centre the square on
  // the node.
  const V2 s = p + (1.0 / 3.0) * (ex + ey), dx = (2.0 / 3.0) * ex, dy = (2.0 / 3.0) * ey;
  linie({s, s - dx, s - dx - dy, s - dy, s});
}

// A plate seen from above: a square (with its diagonals when Z is held)
// and a wedge on the +x side for RX, on the +y side for RY.
void plattensymbol(V2 p, bool z, bool rx, bool ry, double c) {
  const double x = p.x, y = p.y;
  if (z || rx || ry) linie({{x - c, y - c}, {x + c, y - c}, {x + c, y + c}, {x - c, y + c}, {x - c, y - c}});
  if (z) {
    linie({{x - c, y - c}, {x + c, y + c}});
    linie({{x + c, y - c}, {x - c, y + c}});
  }
  if (rx) linie({{x + c, y - c}, {x + 2 * c, y}, {x + c, y + c}});
  if (ry) linie({{x + c, y + c}, {x, y + 2 * c}, {x - c, y + c}});
}

int fehler() {
  GKSINFO("<AUSW> PLLAG");
  return 1;
}

}  // namespace

namespace kausw {

void lagersymbole(double px, double py, const I8* codes, I8 d, I8 isys, double u, double c, const double* r,
                  bool draufsicht) {
  const V2 p{px, py};
  // Each model axis takes its paper x from the first three entries of r and its paper y from the
  // next three, so an axis that points at the viewer shrinks to nothing.
  const V2 ex = u * V2{r[0], r[3]}, ey = u * V2{r[1], r[4]}, ez = u * V2{r[2], r[5]};
  // A negative code means restrained. The test against d comes first, so codes a model does not
  // have are not read and count as free.
  auto fest = [&](I8 k) { return k <= d && codes[k - 1] < 0; };
  if (isys < 1 || isys > 7) isys = 1;
  // Seen from above, a bar along z would have no length, hence the separate symbol for plates.
  if (isys == 3 && draufsicht) {
    plattensymbol(p, fest(3), fest(4), fest(5), c);
    return;
  }
  for (I8 k = 1; k <= std::min<I8>(d, 6); ++k) {
    if (!fest(k)) continue;
    switch (isys) {
      case 1:
        // In this kind code 1 is the rotation and codes 2 and 3 are the translations along x and
        // y.
        if (k == 1) quadrat(p, ex, ey);
        if (k == 2) querbalken(p, ex, ey);
        if (k == 3) querbalken(p, ey, ex);
        break;
      case 2:
      case 4:
        if (k == 1) querbalken(p, ex, ey);
        if (k == 2) querbalken(p, ey, ex);
        if (k == 3 && isys == 2) querbalken(p, ez, ex);
        break;
      case 3:
      case 5:
        if (k == 1) querbalken(p, ex, ey);
        if (k == 2) querbalken(p, ey, ex);
        if (k == 3) querbalken(p, ez, ex);
        if (k == 4) quadratbalken(p, ex, ey);
        if (k == 5) quadratbalken(p, ey, ex);
        if (k == 6) quadratbalken(p, ez, ex);
        break;
      default:
        break;
    }
  }
}

}  // namespace kausw

int PLLAG(const std::int64_t* /*id*/, const double* xp, const double* yp) {
  const auto& z = AUSW_ZUSTAND;
  SAVE_ATTRIBUTES();
  // Puts the attributes back on every return below, the failures included.
  struct Zurueck {
    ~Zurueck() { RESTORE_ATTRIBUTES(); }
  } zurueck;
  double m = 0.0;
  if (Q_ACTMAS(m) != 0) return fehler();
  SV_KAATT(1, 963, 1);
  const I8 numnp = z.numnp(), d = z.MAXNDF;
  std::vector<I8> codes;
  try {
    codes.assign(static_cast<std::size_t>(std::max<I8>(numnp * d, 1)), 0);
  } catch (const std::bad_alloc&) {
    return fehler();
  }
  // Read before the plan object is begun, so a failed read leaves no object started.
  if (numnp * d > 0 && FMGETI(codes.data(), numnp * d, 9, z.fm_datei) != 0) return fehler();
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) return fehler();
  double r[9] = {};
  if (DREHMATRIX(r, z.xb, z.yb, z.zb) != 0) return fehler();
  const bool draufsicht = std::abs(z.xb) < 1e-10 && std::abs(z.yb) < 1e-10 && std::abs(z.zb) < 1e-10;
  // At a scale of 100 the unit u is 0.2 and, with zahlenfaktor 1, c is 0.05.
  const double u = 0.002 * m, c = 0.0005 * m * z.zahlenfaktor;
  for (I8 n = 1; n <= numnp; ++n)
    kausw::lagersymbole(xp[n], yp[n], codes.data() + (n - 1) * d, d, z.isys, u, c, r, draufsicht);
  return 0;
}
