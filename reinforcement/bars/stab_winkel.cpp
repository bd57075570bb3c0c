#include "reinforcement/bars/stab_winkel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/fields.h"
#include "drawing/gemeinsam.h"
#include "drawing/punktaendern.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"

namespace kbew {

namespace {

double reell(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }
void reell_setzen(std::int64_t row, int col, double w) { E_FELD.I(row, col) = std::bit_cast<std::int64_t>(w); }

// The continuation row of row, 0 when there is none.
std::int64_t folge(std::int64_t row) {
  if (row < 1 || !E_FELD.in_use_range(row)) return 0;
  const std::int64_t f = E_FELD.I(row, 4);
  return f >= 1 && E_FELD.in_use_range(f) ? f : 0;
}

// A vector turned by w radians.
void vektor_drehen(double& x, double& y, double w) { V2ROTP(0.0, 0.0, x, y, w, x, y); }
void reelle_drehen(std::int64_t row, int cx, int cy, double w) {
  double x = reell(row, cx), y = reell(row, cy);
  vektor_drehen(x, y, w);
  reell_setzen(row, cx, x);
  reell_setzen(row, cy, y);
}

// The extract turns with its bar: in mode "relativ" its displacement from
// the bar, in mode "absolut" its place, which is a point of the plan and
// turns about the centre (about the origin both are the same); the offset
// and angle of its position text; and the offsets of its leg texts, which
// are kept in the extract's unturned frame and so have to follow the bar.
// Its own rotation stays: the bar it shows has turned.
void auszug_drehen(std::int64_t row, const kzeichnen::Drehung& d) {
  const double w = d.alpha * kzeichnen::kGradBogen;
  const std::int64_t r2 = folge(row), r3 = folge(r2);
  double x = E_FELD.R(row, 1), y = E_FELD.R(row, 2);
  if (r3 > 0 && E_FELD.I(r3, 2) == 1)
    V2ROTP(d.cx, d.cy, x, y, w, x, y);
  else
    vektor_drehen(x, y, w);
  E_FELD.R(row, 1) = x;
  E_FELD.R(row, 2) = y;
  if (E_FELD.I(row, 7) > 0) {
    reelle_drehen(row, 9, 10, w);
    reell_setzen(row, 8, reell(row, 8) + d.alpha);
  }
  if (r3 > 0)
    for (int k = 1; k <= kAzTexte; ++k) {
      double ox = reell(r2, 4 + k), oy = reell(r3, 4 + k);
      vektor_drehen(ox, oy, w);
      reell_setzen(r2, 4 + k, ox);
      reell_setzen(r3, 4 + k, oy);
    }
}

// The mark's circle keeps its side of the bar.
void marke_drehen(std::int64_t row, const kzeichnen::Drehung& d) {
  double x = E_FELD.R(row, 1), y = E_FELD.R(row, 2);
  vektor_drehen(x, y, d.alpha * kzeichnen::kGradBogen);
  E_FELD.R(row, 1) = x;
  E_FELD.R(row, 2) = y;
}

// The number of points of the shape's polyline as it stands; 0 when it
// cannot be built. The count does not depend on the direction of its
// lines.
std::int64_t punktzahl(std::int64_t row) {
  if (BFLES(row) != 0 || BF_POLYGON(0, 6.0) != 0) return 0;
  return BF_ZUSTAND.n;
}

// A leg number k of n points counted from the other end; others stay.
std::int64_t gegenschenkel(std::int64_t k, std::int64_t n) { return k >= 1 && k <= n - 1 ? n - k : k; }

// The shape's lines are mirrored, and a straight line turns its direction
// round as it is mirrored: the bar takes its lines in the reverse order, so
// that it runs along them as before, and its start leg becomes its end leg
// (kind and value change places, so that a hook or a leg of a given length
// stays at its end of the bar). Its legs are then counted from the other
// end: the variable legs of its X-lengths and the leg its position mark
// stands on take their new numbers, the mark its parameter from the other
// end of the leg, and its circle goes to the mirrored side.
void biegeform_spiegeln(std::int64_t row, const kzeichnen::Spiegelachse& a) {
  const std::int64_t r2 = folge(row), r3 = folge(r2);
  if (r2 < 1 || r3 < 1) return;
  std::array<std::int64_t, 10> linien{};
  for (int k = 0; k < 5; ++k) {
    linien[std::size_t(k)] = E_FELD.I(r2, 7 + k);
    linien[std::size_t(k + 5)] = E_FELD.I(r3, 7 + k);
  }
  const std::int64_t n = std::clamp<std::int64_t>(E_FELD.I(r3, 2), 0, 10);
  V2_I_TAUSCHEN(n, linien.data());
  for (int k = 0; k < 5; ++k) {
    E_FELD.I(r2, 7 + k) = linien[std::size_t(k)];
    E_FELD.I(r3, 7 + k) = linien[std::size_t(k + 5)];
  }
  std::swap(E_FELD.I(r2, 5), E_FELD.I(r2, 6));
  std::swap(E_FELD.R(r2, 1), E_FELD.R(r2, 2));

  const std::int64_t punkte = punktzahl(row);
  if (punkte < 2) return;
  if (BFLES(row) == 0) {
    auto& z = BF_ZUSTAND;
    const std::int64_t nv = std::llround(z.x[1]);
    if (nv >= 1) {
      for (std::int64_t k = 1; k <= std::min<std::int64_t>(nv, 4); ++k) {
        double& bein = z.x[std::size_t(5 + k)];
        bein = double(gegenschenkel(std::llround(bein), punkte));
      }
      std::int64_t r = row;
      BFEIN(r);
    }
  }
  const std::int64_t m = E_FELD.I(r2, 3);
  if (m < 1 || !E_FELD.in_use_range(m) || E_FELD.typ(m) != kdb::TYP_POSITION || E_FELD.I(m, 11) != row) return;
  const std::int64_t k = E_FELD.I(m, 8);
  if (k >= 1 && k <= punkte - 1) {
    E_FELD.I(m, 8) = gegenschenkel(k, punkte);
    reell_setzen(m, 7, 1.0 - reell(m, 7));
  }
  double x = 0, y = 0;
  V2SPIP(0.0, 0.0, std::cos(a.phi), std::sin(a.phi), E_FELD.R(m, 1), E_FELD.R(m, 2), x, y);
  E_FELD.R(m, 1) = x;
  E_FELD.R(m, 2) = y;
  kdb::markieren(m);
}

}  // namespace

void stab_winkelregeln_anmelden() {
  kzeichnen::winkelregel_eintragen(kdb::TYP_BIEGEFORM, {nullptr, &biegeform_spiegeln});
  kzeichnen::winkelregel_eintragen(kdb::TYP_BIEGEMATTE, {nullptr, &biegeform_spiegeln});
  kzeichnen::winkelregel_eintragen(kdb::TYP_AUSZUG, {&auszug_drehen, nullptr});
  kzeichnen::winkelregel_eintragen(kdb::TYP_POSITION, {&marke_drehen, nullptr});
}

}  // namespace kbew
