/*
 * Meshes four-sided regions, straight or with curved sides, one after another until a prompt is
 * cancelled or a side is too short. Each pass reads the macro points, derives the number of
 * divisions from the side lengths and steps through a regular grid on the square -1..1. The
 * corners of each grid cell are mapped into the plan by the shape functions and handed over
 * through the shared record FED_AKTUELL, which is stored, read back and drawn before the next
 * cell.
 */
#include "fe/netz/iso4.h"

#include <cmath>
#include <string>

#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/check.h"

namespace kfe {
std::int64_t ISO4_KNOTENWAHL = 2;
}  // namespace kfe

namespace iso4_intern {
namespace {

int fehler() {
  OUT24("Fehler peiso4");
  GKSERR("Fehler peiso4");
  return 1;
}

// Distance of macro nodes i and j.
double abstand(const double* x, const double* y, int i, int j) { return std::hypot(x[j] - x[i], y[j] - y[i]); }

// One macro element: 0 cancelled or side too short, 1 failure, 2 done.
int makroelement(std::int64_t n) {
  auto& g = FE_GLOBALS;
  auto& a = FED_AKTUELL;
  a.p = {};
  a.nummer = 0;
  a.form = 2;
  FED_VORBELEGEN();
  // A side length of 0 would divide by zero: the prompt takes 0.01 m at
  // least and asks again for less.
  if (g.FE_SEITENLAENGE <= 0.0 &&
      BSREALD(kzeichnen::txt(7129, "Länge der Elementseite (m)"), g.FE_SEITENLAENGE, 0.01, 10.0, 2) != 0)
    return 0;
  // Index 0 holds the start position, so point 1 can take its default from x[k - 1] like the
  // others.
  double x[9] = {}, y[9] = {};
  INILOC(x[0], y[0]);
  for (int k = 1; k <= n; ++k) {
    const std::string prompt =
        k == 1 ? kzeichnen::txt(7018, "Punkt 1") : kzeichnen::txt(7217, "Punkt") + " " + std::to_string(k);
    std::int64_t zeile = 0;
    x[k] = x[k - 1];
    y[k] = y[k - 1];
    if (BSPKT(prompt, x[k], y[k], zeile, x[k - 1], y[k - 1], k == 1 ? 1 : 4) != 0) return 0;
  }
  const double h = g.FE_SEITENLAENGE;
  // Rounds to the nearest whole number: with h = 0.5 a side of 2.6 gives 5 parts, while one of 0.2
  // gives 0 and is refused below.
  auto teile = [h](double l) { return std::llround(l / h); };
  const bool acht = n == 8;
  // With 8 nodes the corners are the odd points, so a curved side is measured by its chord. Only
  // two adjacent sides set the divisions; the opposite ones are merely checked for 0.
  const std::int64_t nx = teile(acht ? abstand(x, y, 1, 3) : abstand(x, y, 1, 2));
  const std::int64_t ny = teile(acht ? abstand(x, y, 3, 5) : abstand(x, y, 2, 3));
  g.FE_TEILUNG1 = nx;
  g.FE_TEILUNG2 = ny;
  if (nx == 0 || ny == 0 || teile(acht ? abstand(x, y, 5, 7) : abstand(x, y, 3, 4)) == 0 ||
      teile(acht ? abstand(x, y, 7, 1) : abstand(x, y, 4, 1)) == 0) {
    kzeichnen::fehler(7168, "Die Elementseitenlänge ist zu groß");
    return 0;
  }
  // The square is 2 wide, so nx = 4 gives steps of 0.5.
  const double dxi = 2.0 / double(nx), deta = 2.0 / double(ny);
  double nform[9];
  double eta = -1.0;
  // The integer counters end the loops, so rounding in the summed eta and xi cannot add or drop a
  // cell. Neighbouring cells form their common corners from the same sums and therefore map them
  // to the same point.
  for (std::int64_t j = 1; j <= ny; ++j, eta += deta) {
    double xi = -1.0;
    for (std::int64_t i = 1; i <= nx; ++i, xi += dxi) {
      const double ecke[4][2] = {{xi, eta}, {xi + dxi, eta}, {xi + dxi, eta + deta}, {xi, eta + deta}};
      a.p = {};
      a.form = 2;
      for (std::size_t c = 0; c < 4; ++c) ISO_ABBILDUNG(nform, ecke[c][0], ecke[c][1], n, x, y, a.x[c + 1], a.y[c + 1]);
      a.x[5] = a.x[1];
      a.y[5] = a.y[1];
      std::int64_t r = 0;
      // The order matters: each call runs only if the one before succeeded, and a failure ends the
      // mesh with the earlier elements kept.
      if (FEDEIN(r) != 0 || FEDLES(r) != 0 || FEDAUS(r) != 0) return 1;
    }
  }
  return 2;
}

}  // namespace
}  // namespace iso4_intern

// Any n other than 4 takes the 8-node branch. xa and ya are cleared before the summation, so they
// must not refer to entries of x or y.
void ISO_ABBILDUNG(double* nform, const double& xi, const double& eta, const std::int64_t& n, const double* x,
                   const double* y, double& xa, double& ya) {
  if (n == 4) {
    nform[1] = (1 - xi) * (1 - eta) / 4;
    nform[2] = (1 + xi) * (1 - eta) / 4;
    nform[3] = (1 + xi) * (1 + eta) / 4;
    nform[4] = (1 - xi) * (1 + eta) / 4;
  } else {
    // The mid-side values come first because each corner value subtracts half of its two
    // neighbours. At (0, -1) nform[2] is 1 and nform[1] is 2/4 - 1/2 = 0; the rest vanish too, so
    // the result is exactly point 2.
    nform[2] = (1 - eta) * (1 - xi * xi) / 2;
    nform[4] = (1 + xi) * (1 - eta * eta) / 2;
    nform[6] = (1 + eta) * (1 - xi * xi) / 2;
    nform[8] = (1 - xi) * (1 - eta * eta) / 2;
    nform[1] = (1 - xi) * (1 - eta) / 4 - (nform[2] + nform[8]) / 2;
    nform[3] = (1 + xi) * (1 - eta) / 4 - (nform[2] + nform[4]) / 2;
    nform[5] = (1 + xi) * (1 + eta) / 4 - (nform[4] + nform[6]) / 2;
    nform[7] = (1 - xi) * (1 + eta) / 4 - (nform[6] + nform[8]) / 2;
  }
  xa = ya = 0.0;
  for (std::int64_t k = 1; k <= n; ++k) {
    xa += nform[k] * x[k];
    ya += nform[k] * y[k];
  }
}

int peiso4() {
  if (CHECK(1) != 0 || FE_SICHTBAR() != 0 || (FE_MODELL.FE_MODELLART < 0 && FE_WAS_RECHNEN() != 0))
    return iso4_intern::fehler();
  std::int64_t wahl = kfe::ISO4_KNOTENWAHL;
  if (kzeichnen::wahl(7214, "Anzahl der Knoten", {{7215, "4 Knoten"}, {7216, "8 Knoten"}}, wahl) != 0)
    return iso4_intern::fehler();
  // Stored only after the choice was accepted, so cancelling keeps the previous entry as the
  // default.
  kfe::ISO4_KNOTENWAHL = wahl;
  const std::int64_t n = wahl == 1 ? 4 : 8;
  // Status 2 repeats with the same node count; the side length is asked again only if it is not
  // positive.
  for (;;) {
    const int st = iso4_intern::makroelement(n);
    if (st == 0) return 0;
    if (st == 1) return iso4_intern::fehler();
  }
}
