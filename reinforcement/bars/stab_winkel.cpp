#include "reinforcement/bars/stab_winkel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/fields.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"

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
void auszug_drehen(std::int64_t row, const kzeichnen::Abbildung& d) {
  const double w = d.grad * kzeichnen::kGradBogen;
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
    reell_setzen(row, 8, reell(row, 8) + d.grad);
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
void marke_drehen(std::int64_t row, const kzeichnen::Abbildung& d) {
  double x = E_FELD.R(row, 1), y = E_FELD.R(row, 2);
  vektor_drehen(x, y, d.grad * kzeichnen::kGradBogen);
  E_FELD.R(row, 1) = x;
  E_FELD.R(row, 2) = y;
}

// A vector mirrored at an axis of direction phi.
void vektor_spiegeln(double& x, double& y, double phi) {
  V2SPIP(0.0, 0.0, std::cos(phi), std::sin(phi), x, y, x, y);
}

// The number of points of the shape's polyline as it stands; 0 when it
// cannot be built. The count does not depend on the direction of its
// lines.
std::int64_t punktzahl(std::int64_t row) {
  if (BFLES(row) != 0 || BF_POLYGON(0, 6.0) != 0) return 0;
  return BF_ZUSTAND.n;
}

// Value k of the shape's X-length data element, changed in place.
std::int64_t* xwort(std::int64_t row, std::int64_t k) { return kdb::datenwort(E_FELD.I(row, 9), k); }

// The X-length table of the shape read and measured last keeps its texts
// upright; it is laid out from its upper left corner, a place of the plan
// ("absolut") or an offset from the shape's first point. Turned or
// mirrored it is placed so that its box lands on the image of its box:
// exactly so for a half turn and a mirror at a horizontal or vertical
// axis, at any other angle upright about the image of its centre. neu
// takes the centre (a place, or its offset from the first point before)
// to the new one.
template <class F>
void xtabelle_abbilden(std::int64_t row, F neu) {
  if (!xtabelle_da()) return;
  std::int64_t* wx = xwort(row, 2);
  std::int64_t* wy = xwort(row, 3);
  if (!wx || !wy) return;
  double b = 0, h = 0;
  xtabelle_kasten(row, b, h);
  double x = std::bit_cast<double>(*wx) + 0.5 * b, y = std::bit_cast<double>(*wy) - 0.5 * h;
  neu(x, y, BF_ZUSTAND.xtab_lage != 0);
  *wx = std::bit_cast<std::int64_t>(x - 0.5 * b);
  *wy = std::bit_cast<std::int64_t>(y + 0.5 * h);
}

// The shape's points follow its lines; its X-length table turns with it.
void biegeform_drehen(std::int64_t row, const kzeichnen::Abbildung& d) {
  if (E_FELD.I(row, 9) < 1 || BFLES(row) != 0 || std::llround(BF_ZUSTAND.x[1]) < 1 || BF_GEOMETRIE(row) != 0) return;
  const double w = d.grad * kzeichnen::kGradBogen;
  xtabelle_abbilden(row, [&](double& x, double& y, bool absolut) {
    if (absolut)
      V2ROTP(d.cx, d.cy, x, y, w, x, y);
    else
      vektor_drehen(x, y, w);
  });
}

// A leg number k of n points counted from the other end; others stay.
std::int64_t gegenschenkel(std::int64_t k, std::int64_t n) { return k >= 1 && k <= n - 1 ? n - k : k; }

// The position mark of the mirrored shape row of n points: on leg n - k at
// 1 - t, its circle on the mirrored side.
void marke_spiegeln(std::int64_t row, std::int64_t m, std::int64_t punkte, const kzeichnen::Abbildung& a) {
  if (m < 1 || !E_FELD.in_use_range(m) || E_FELD.typ(m) != kdb::TYP_POSITION || E_FELD.I(m, 11) != row) return;
  const std::int64_t k = E_FELD.I(m, 8);
  if (k >= 1 && k <= punkte - 1) {
    E_FELD.I(m, 8) = gegenschenkel(k, punkte);
    reell_setzen(m, 7, 1.0 - reell(m, 7));
  }
  vektor_spiegeln(E_FELD.R(m, 1), E_FELD.R(m, 2), a.phi);
  kdb::markieren(m);
}

// The extract az of the mirrored shape (read and measured: its new points)
// becomes the mirror image of its picture. It shows the mirrored bar, which
// runs from its other end, turned the other way round; it is placed by the
// bar's reference point, which was point bezug_vor and is now point r of the
// points it draws, and the image of the old one is point n + 1 - bezug_vor.
// With e from that image to the new reference point and R the new turn: a
// displacement d becomes S d - (I - R) e, a place A the image of A + R e,
// the position text's offset o from the reference point S o - R e and its
// angle the mirrored direction, 2 phi - a (the circle and the text's start
// at the images of theirs, the text reading forwards along the image of its
// line, upside down at a vertical axis as after a half turn); the leg
// texts' offsets, kept in the unturned frame, are mirrored and go with
// their legs to the numbers n - k (legs up to 9 keep offsets).
void auszug_spiegeln(std::int64_t az, std::int64_t row, std::int64_t bezug_vor, const kzeichnen::Abbildung& a) {
  if (az < 1 || !E_FELD.in_use_range(az) || E_FELD.typ(az) != kdb::TYP_AUSZUG || E_FELD.I(az, 11) != row) return;
  const auto& z = BF_ZUSTAND;
  const std::int64_t n = z.n_dick;
  if (n < 1 || bezug_vor < 1) return;
  const auto r = std::size_t(std::clamp<std::int64_t>(z.bezug, 1, n));
  const auto bild = std::size_t(n + 1 - std::clamp<std::int64_t>(bezug_vor, 1, n));
  const double ex = z.dx[r] - z.dx[bild], ey = z.dy[r] - z.dy[bild];
  const std::int64_t r2 = folge(az), r3 = folge(r2);
  const double rho = r3 > 0 ? E_FELD.R(r3, 1) : 0.0;
  double rex = ex, rey = ey;
  vektor_drehen(rex, rey, -rho * kzeichnen::kGradBogen);
  double& px = E_FELD.R(az, 1);
  double& py = E_FELD.R(az, 2);
  if (r3 > 0 && E_FELD.I(r3, 2) == 1) {
    V2SPIP(a.ax1, a.ay1, a.ax2, a.ay2, px, py, px, py);
    px += rex, py += rey;
  } else {
    vektor_spiegeln(px, py, a.phi);
    px -= ex - rex, py -= ey - rey;
  }
  if (E_FELD.I(az, 7) > 0) {
    double ox = reell(az, 9), oy = reell(az, 10);
    vektor_spiegeln(ox, oy, a.phi);
    reell_setzen(az, 9, ox - rex);
    reell_setzen(az, 10, oy - rey);
    reell_setzen(az, 8, std::remainder(2.0 * a.phi / kzeichnen::kGradBogen - reell(az, 8), 360.0));
  }
  if (r3 > 0) {
    E_FELD.R(r3, 1) = -rho;
    std::array<double, kAzTexte + 1> ox{}, oy{};
    for (std::int64_t k = 1; k <= kAzTexte; ++k) {
      const std::int64_t j = n - k;
      if (j < 1 || j > kAzTexte) continue;
      double x = reell(r2, int(4 + k)), y = reell(r3, int(4 + k));
      vektor_spiegeln(x, y, a.phi);
      ox[std::size_t(j)] = x, oy[std::size_t(j)] = y;
    }
    for (int k = 1; k <= kAzTexte; ++k) {
      reell_setzen(r2, 4 + k, ox[std::size_t(k)]);
      reell_setzen(r3, 4 + k, oy[std::size_t(k)]);
    }
  }
  kdb::markieren(az);
}

// The shape's lines are mirrored, and a straight line turns its direction
// round as it is mirrored: the bar takes its lines in the reverse order, so
// that it runs along them as before, and its start leg becomes its end leg
// (kind and value change places, so that a hook or a leg of a given length
// stays at its end of the bar). Its legs are then counted from the other
// end: the variable legs of its X-lengths and the leg its position mark
// stands on take their new numbers, the mark its parameter from the other
// end of the leg, and its circle goes to the mirrored side. A bent mesh's
// cross wires are laid from the other end, so that they stand where the
// mirror images of theirs are; its extract and its X-length table are
// placed where the mirror image of their picture lies.
void biegeform_spiegeln(std::int64_t row, const kzeichnen::Abbildung& a) {
  const std::int64_t r2 = folge(row), r3 = folge(r2);
  if (r2 < 1 || r3 < 1) return;
  // The point the extract is placed by, as the bar ran.
  const std::int64_t bezug_vor = BFLES(row) == 0 && BF_POLYGON(0, 6.0) == 0 ? BF_ZUSTAND.bezug : 0;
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
  E_FELD.I(r2, 12) = E_FELD.I(r2, 12) == 1 ? 0 : 1;

  const std::int64_t punkte = punktzahl(row);
  if (punkte < 2) return;
  const std::int64_t nv = std::llround(BF_ZUSTAND.x[1]);
  for (std::int64_t k = 1; k <= std::min<std::int64_t>(nv, 4); ++k)
    if (std::int64_t* bein = xwort(row, 5 + k)) *bein = gegenschenkel(*bein, punkte);
  marke_spiegeln(row, E_FELD.I(r2, 3), punkte, a);
  if (BFLES(row) != 0 || BF_GEOMETRIE(row) != 0) return;
  auszug_spiegeln(E_FELD.I(r2, 2), row, bezug_vor, a);
  const auto& z = BF_ZUSTAND;
  xtabelle_abbilden(row, [&](double& x, double& y, bool absolut) {
    if (absolut) {
      V2SPIP(a.ax1, a.ay1, a.ax2, a.ay2, x, y, x, y);
    } else {
      vektor_spiegeln(x, y, a.phi);
      x += z.px[std::size_t(z.n)] - z.px[1];
      y += z.py[std::size_t(z.n)] - z.py[1];
    }
  });
}

void biegeform_nachfuehren(std::int64_t row, const kzeichnen::Abbildung& a) {
  if (a.art == kzeichnen::Abbildung::drehen) biegeform_drehen(row, a);
  if (a.art == kzeichnen::Abbildung::spiegeln) biegeform_spiegeln(row, a);
}

// Extract and mark follow a turn; mirrored, their shape's rule places them.
void auszug_nachfuehren(std::int64_t row, const kzeichnen::Abbildung& a) {
  if (a.art == kzeichnen::Abbildung::drehen) auszug_drehen(row, a);
}
void marke_nachfuehren(std::int64_t row, const kzeichnen::Abbildung& a) {
  if (a.art == kzeichnen::Abbildung::drehen) marke_drehen(row, a);
}

}  // namespace

void stab_winkelregeln_anmelden() {
  kzeichnen::nachfuehrung_eintragen(kdb::TYP_BIEGEFORM, &biegeform_nachfuehren);
  kzeichnen::nachfuehrung_eintragen(kdb::TYP_BIEGEMATTE, &biegeform_nachfuehren);
  kzeichnen::nachfuehrung_eintragen(kdb::TYP_AUSZUG, &auszug_nachfuehren);
  kzeichnen::nachfuehrung_eintragen(kdb::TYP_POSITION, &marke_nachfuehren);
}

}  // namespace kbew
