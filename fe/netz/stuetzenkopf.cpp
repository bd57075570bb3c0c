#include "fe/netz/stuetzenkopf.h"

#include <cmath>
#include <cstdint>

#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/netzelement.h"
#include "plans/check.h"

namespace stuetzenkopf_intern {
namespace {

using I8 = std::int64_t;

// A width or thickness of the column: above 0 (a zero side gives elements
// without area), asked again until it is; 1 cancelled.
int masz(I8 nr, const char* text, double& wert) {
  for (;;) {
    if (BSREAL(kzeichnen::txt(nr, text), wert, 0.0, 1000.0) != 0) return 1;
    if (wert > 0.0) return 0;
    kzeichnen::fehler(0, "Der Wert muss größer als 0 sein");
  }
}

// Puts hx of the record back on every way out.
struct DickeZurueck {
  double hx = FED_AKTUELL.daten[kfe::D_HX];
  ~DickeZurueck() { FED_AKTUELL.daten[kfe::D_HX] = hx; }
};

int kopf() {
  DickeZurueck zurueck;
  double mx = 0.0, my = 0.0, x0 = 0.0, y0 = 0.0;
  INILOC(x0, y0);
  mx = x0, my = y0;
  I8 p = 0;
  if (BSPKT(kzeichnen::txt(7256, "Mittelpunkt der Stütze"), mx, my, p, x0, y0, 1) != 0) return 0;
  double b = 0.0, d = 0.0, winkel = 0.0, t = 1.0;
  if (masz(7257, "Breite der Stütze (m)", b) != 0 || masz(7258, "Dicke der Stütze (m)", d) != 0) return 0;
  if (BSREALD(kzeichnen::txt(7259, "Winkel zur Horizontalen (°)"), winkel, -361.0, 361.0, 0) != 0) return 0;
  if (BSREALD(kzeichnen::txt(7260, "Rechnerische Dicke der Platte über der Stütze (m)"), t, 0.0, 1000.0, 1) != 0)
    return 0;
  auto& a = FED_AKTUELL;
  a.daten[kfe::D_HX] = t;
  const double w = winkel * 0.017453293, c = std::cos(w), s = std::sin(w);
  const double hb = 0.5 * b, hd = 0.5 * d;
  // Local corners (along the width, along the thickness) of the four
  // quarters, counter-clockwise.
  const double ecken[4][4][2] = {{{-hb, -hd}, {0, -hd}, {0, 0}, {-hb, 0}},
                                 {{0, -hd}, {hb, -hd}, {hb, 0}, {0, 0}},
                                 {{0, 0}, {hb, 0}, {hb, hd}, {0, hd}},
                                 {{-hb, 0}, {0, 0}, {0, hd}, {-hb, hd}}};
  for (const auto& e : ecken) {
    a.p = {};
    a.form = 2;
    for (std::size_t i = 1; i <= 4; ++i) {
      const double u = e[i - 1][0], v = e[i - 1][1];
      a.x[i] = mx + u * c - v * s;
      a.y[i] = my + u * s + v * c;
    }
    a.x[5] = a.x[1];
    a.y[5] = a.y[1];
    I8 n = 0;
    if (FEDEIN(n) != 0 || FEDLES(n) != 0 || FEDAUS(n) != 0) return 1;
    a.daten[kfe::D_HX] = t;
  }
  return 0;
}

}  // namespace
}  // namespace stuetzenkopf_intern

int STUETZENKOPF() {
  if (CHECK(1) != 0) return 1;
  return stuetzenkopf_intern::kopf();
}

namespace kfe {
void stuetzenkopf_anmelden() { FE_BEFEHLE[24].routine = &STUETZENKOPF; }
}  // namespace kfe
