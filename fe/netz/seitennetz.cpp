#include "fe/netz/seitennetz.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/system/fe_modell.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/netzrand.h"
#include "plans/check.h"

namespace kfe {
FangStart SEITENNETZ_FANG, PUNKTE_FANG;
}  // namespace kfe

namespace seitennetz_intern {
namespace {

using I8 = std::int64_t;

constexpr I8 kFangListe = 100;

// The guards of an FE input command (after the model-kind guard of the
// plate or membrane command); 1 refused.
int waechter() {
  if (CHECK(1) != 0 || FE_SICHTBAR() != 0) return 1;
  if (FE_MODELL.FE_MODELLART < 0 && FE_WAS_RECHNEN() != 0) return 1;
  return 0;
}

// Up to 100 caught points, each the start of the next catch; a cancel
// ends the list. x and y [1..n].
void fangen(I8 nr, const std::string& text, kfe::FangStart& start, std::vector<double>& x,
            std::vector<double>& y) {
  x.assign(1, 0.0);
  y.assign(1, 0.0);
  for (I8 i = 1; i <= kFangListe; ++i) {
    double px = start.x, py = start.y;
    I8 p = 0;
    if (BSFANG(kzeichnen::txt(nr, text), px, py, p, start.x, start.y, 1) != 0) return;
    x.push_back(px);
    y.push_back(py);
    start = {px, py};
  }
}

// Nearest whole number, halves away from zero.
I8 nint(double v) { return std::llround(v); }

// The elements of the cell (x0, y0)-(x1, y1) by the side length h, column
// by column; 1 when one cannot be stored.
int zelle(double x0, double x1, double y0, double y1, double h) {
  auto& g = FE_GLOBALS;
  const double w = x1 - x0, d = y1 - y0;
  const I8 cx = std::max<I8>(1, nint(w / h)), cy = std::max<I8>(1, nint(d / h));
  g.FE_TEILUNG1 = cx;
  g.FE_TEILUNG2 = cy;
  auto& a = FED_AKTUELL;
  for (I8 k = 1; k <= cx; ++k)
    for (I8 l = 1; l <= cy; ++l) {
      const double xa = x0 + double(k - 1) * w / double(cx), xc = x0 + double(k) * w / double(cx);
      const double yb = y0 + double(l - 1) * d / double(cy), yd = y0 + double(l) * d / double(cy);
      a.p = {};
      a.form = 2;
      a.x = {0.0, xa, xc, xc, xa, xa};
      a.y = {0.0, yb, yb, yd, yd, yb};
      I8 n = 0;
      if (FEDEIN(n) != 0 || FEDLES(n) != 0 || FEDAUS(n) != 0) return 1;
    }
  return 0;
}

int seitenlaenge(I8 modus) {
  if (FE_NUR_MODUS(modus) != 0 || waechter() != 0) return 1;
  FED_VORBELEGEN();
  auto& g = FE_GLOBALS;
  if (g.FE_SEITENLAENGE <= 0.0) {
    // Asked on a copy: a refused entry must not stay behind a cancel.
    double h = g.FE_SEITENLAENGE;
    if (BSREALD(kzeichnen::txt(7129, "Länge der Elementseite (m)"), h, 0.01, 10.0, 2) != 0) return 0;
    g.FE_SEITENLAENGE = h;
  }
  kzeichnen::info(kzeichnen::txt(7195, "Ende = rechte Maustaste"));
  std::vector<double> xs, ys, unbenutzt;
  fangen(7193, "Fange Punkte horizontal", kfe::SEITENNETZ_FANG, xs, unbenutzt);
  fangen(7194, "Fange Punkte vertikal", kfe::SEITENNETZ_FANG, unbenutzt, ys);
  I8 nx = 0, ny = 0;
  WERTE_FANGEN(xs.data(), I8(xs.size()) - 1, nx);
  WERTE_FANGEN(ys.data(), I8(ys.size()) - 1, ny);
  auto& a = FED_AKTUELL;
  a.form = 2;
  const double h = g.FE_SEITENLAENGE;
  for (I8 i = 2; i <= ny; ++i)
    for (I8 j = 2; j <= nx; ++j)
      if (zelle(xs[std::size_t(j - 1)], xs[std::size_t(j)], ys[std::size_t(i - 1)], ys[std::size_t(i)], h) != 0)
        return 1;
  return 0;
}

}  // namespace
}  // namespace seitennetz_intern

int NETZ_SEITENLAENGE_PLATTE() { return seitennetz_intern::seitenlaenge(0); }

int NETZ_SEITENLAENGE_SCHEIBE() { return seitennetz_intern::seitenlaenge(1); }

int NETZ_PUNKTE_FANGEN() {
  using seitennetz_intern::I8;
  if (seitennetz_intern::waechter() != 0) return 1;
  kzeichnen::info(kzeichnen::txt(7195, "Ende = rechte Maustaste"));
  std::vector<double> x1, y1, x2, y2;
  seitennetz_intern::fangen(7193, "Punkte mit verschiedenen x-Koordinaten fangen", kfe::PUNKTE_FANG, x1, y1);
  seitennetz_intern::fangen(7194, "Punkte mit verschiedenen y-Koordinaten fangen", kfe::PUNKTE_FANG, x2, y2);
  for (std::size_t i = 1; i < y2.size(); ++i)
    for (std::size_t j = 1; j < x1.size(); ++j) {
      I8 e = 0, p = 0;
      double x = x1[j], y = y2[i];
      if (MARKE(e, p, x, y) != 0) return 1;
    }
  return 0;
}

namespace kfe {
void seitennetz_anmelden() {
  FE_BEFEHLE[39].routine = &NETZ_PUNKTE_FANGEN;
  FE_BEFEHLE[40].routine = &NETZ_SEITENLAENGE_PLATTE;
  FE_BEFEHLE[44].routine = &NETZ_SEITENLAENGE_SCHEIBE;
}
}  // namespace kfe
