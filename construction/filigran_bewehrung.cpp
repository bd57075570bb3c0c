// Bars of a slab element's reinforcement plan: every reinforcement field
// becomes laying areas with schedule positions, bars of one length share a
// position; longitudinal bars get their bending shape in a column beside
// the element, transverse bars in place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"
#include "detailing/bewehrung_export.h"
#include "drawing/gemeinsam.h"

namespace {

auto& V = FILIGRAN_VORBELEGUNG;
auto& E = FILIGRAN_ELEMENT;
auto& P = kfiligran::PLAN;
// Lengths are in metres, so this is a tenth of a millimetre.
constexpr double kTol = 0.0001;

struct Marke {
  std::int64_t el = 0, p = 0;
};
// Clears m first, so MARKE is handed zero ids and none of an earlier mark survive in it.
int marke(double x, double y, Marke& m) {
  m = {};
  return MARKE(m.el, m.p, x, y);
}
// A line through two points at a parallel distance (left of p1 -> p2).
int linie(std::int64_t p1, std::int64_t p2, double abstand, std::int64_t& l) {
  std::int64_t p[2] = {p1, p2};
  return LINIE(l, p, 2, abstand, 0.0);
}
// A line through a point at an angle (degrees) from the x axis.
int linie(std::int64_t p1, double grad, double abstand, std::int64_t& l) {
  std::int64_t p[2] = {p1, 0};
  return LINIE(l, p, 1, abstand, grad);
}
// Through p1 -> p2, or through p1 at the angle when the points coincide.
int linie_oder(std::int64_t p1, std::int64_t p2, double grad, double abstand, std::int64_t& l) {
  // The test compares point ids, not coordinates. Where a side of a field has shrunk to one
  // corner, its two marks give no direction, and the angle supplies it.
  return p1 == p2 ? linie(p2, grad, abstand, l) : linie(p1, p2, abstand, l);
}

// The lengths already numbered of one direction, with their positions.
struct Laengen {
  // Grows by one entry per successful call of nummer, repeated lengths included, so several
  // entries can carry the same position.
  std::vector<std::pair<double, std::int64_t>> liste;
  bool exakt = false;
  // The position of length L; neu tells a number not used before.
  int nummer(double L, std::int64_t dm, std::int64_t& pos, bool& neu) {
    if (S_DMVOR(static_cast<double>(dm)) != 0) return 1;
    // The queried position plus one is the candidate. It is dropped when the length is found: with
    // 7 queried and the length already on 5, pos becomes 5 and neu false.
    Q_SLPOS(pos);
    ++pos;
    neu = true;
    for (const auto& [l, p] : liste)
      if (exakt ? l == L : std::abs(l - L) < kTol) {
        pos = p;
        neu = false;
        break;
      }
    // Matched lengths are stored too, so in the tolerant mode a match can run on from entry to
    // entry: 4.20000, 4.20008 and 4.20016 all get one position, although the first and last differ
    // by more than kTol.
    liste.emplace_back(L, pos);
    return 0;
  }
};

// The four corner marks of a field (deleted again when it is done).
struct Ecken {
  // Same index as the corners of the field, so m[k].p is the point of corner k.
  Marke m[4];
  int setzen(const kfiligran::Feld& f) {
    for (int k = 0; k < 4; ++k)
      if (marke(f.x[static_cast<std::size_t>(k)], f.y[static_cast<std::size_t>(k)], m[k]) != 0) return 1;
    return 0;
  }
  // To be called once the lines and laying areas of the field have been built on the points of
  // these marks.
  void loeschen() {
    for (auto& k : m)
      if (k.el > 0) LOESCH(k.el);
  }
};

}  // namespace

namespace kfiligran {

double verlegeabstand(double w, double a) {
  if (w <= 1.25 * a) return -1;
  if (w <= 2.25 * a) return -2;
  if (w <= 3.25 * a) return -3;
  return a;
}

// Number of single bars in an oblique field, the first at d0 and the others a apart. For w = 1.00,
// a = 0.15, d0 = 0.075 the quotient 6.17 rounds up to 7 and n is 6.
std::int64_t schraeg_anzahl(double w, double a, double d0) {
  const double c = std::ceil((w - d0) / a);
  std::int64_t n = static_cast<std::int64_t>(c) - 1;
  // Adds the bar back when c full spacings fit into the width. With w = 1.05, a = 0.15, d0 =
  // 0.075, c is 7 and 7 * 0.15 fits, so n is 7; kTol absorbs rounding in the product.
  if (c * a < w + kTol) ++n;
  return std::max<std::int64_t>(n, 1);
}

}  // namespace kfiligran

// Builds the shape from lines through two marks, marken[0] at the lower and marken[1] at the upper
// edge. The end lines are shifted by the end values of the field, so stabenden must have filled
// these before.
int FILIGRAN_BIEGEFORM_LAENGS(const double& s, const std::int64_t& position, const std::int64_t& feld,
                              const std::int64_t& art, std::int64_t* marken) {
  const auto f = static_cast<std::size_t>(feld);
  const double su = P.stabende_unten[f], so = P.stabende_oben[f];
  std::int64_t La = 0, Lu = 0, Lo = 0, Kl = 0, Pp = 0, Ku = 0;
  if (linie(marken[0], marken[1], 0.0, La) != 0 || linie(marken[0], 0.0, su, Lu) != 0 ||
      linie(marken[1], 0.0, -so, Lo) != 0)
    return 1;
  const bool kroepf = V.KROEPFUNG == 1;
  // LINIE takes a perpendicular distance, so the sine converts the one measured horizontally from
  // the mark: 30 degrees and 0.10 give 0.05.
  const double kw = V.KROEPF_WINKEL, kd = std::sin(kw * kzeichnen::kGradBogen) * V.KROEPF_ABSTAND_RAND;
  // A bar is cranked just at an end with a negative end value, where it runs past the element's
  // edge.
  if (kroepf && su < 0 && linie(marken[0], 360.0 - kw, kd, Kl) != 0) return 1;
  if (kroepf && (su < 0 || so < 0) && linie(marken[0], marken[1], V.KROEPF_PARALLELABSTAND, Pp) != 0) return 1;
  if (kroepf && so < 0 && linie(marken[1], kw, kd, Ku) != 0) return 1;
  // The lines stand in the order of the bar's course from bottom to top. For su = -0.05 and so =
  // 0.02 this is Lu, La, Kl, Pp, Lo; with both ends cranked the axis La occurs twice.
  std::vector<std::int64_t> l;
  if (kroepf && su < 0 && so < 0) l = {Lu, La, Kl, Pp, Ku, La, Lo};
  else if (kroepf && so < 0) l = {Lu, Pp, Ku, La, Lo};
  else if (kroepf && su < 0) l = {Lu, La, Kl, Pp, Lo};
  else l = {Lu, La, Lo};
  std::int64_t bf = 0, az = 0;
  if (BFORM(bf, static_cast<std::int64_t>(l.size()), l.data(), 1, 1, 0.0, 0.0) != 0) return 1;
  if (S_SLPOS(position, bf, 1) != 0 || AZUG(az, bf, 0.0, 0.0) != 0) return 1;
  // Rectangular fields pass art 1. Oblique ones pass 2 and skip this step, as their shapes stand
  // much closer together.
  if (art == 1 && AZUGTX(az, -0.006 * s, 0.5, 90.0) != 0) return 1;
  return 0;
}

int FILIGRAN_BEW_LAENGS(const double& s) {
  // e is one centimetre on paper, 0.5 m at 1:50. The element keeps the spacing in centimetres,
  // hence the division.
  const double e = 0.01 * s, a = E.r(platte_r::ABSTAND_LAENGS_GEW) / 100;
  const double d0 = V.VL_MODUS_LAENGS == 1 ? a / 2 : V.VL_RAND_LAENGS;
  const double spalte = P.xmax + V.AUSZUG_ABSTAND / 100 * s;
  const std::int64_t dm = E.i(platte_i::DM_LAENGS_GEW);
  const auto& felder = P.laengs.felder;
  const std::size_t nf = felder.size();
  // Runs on over all fields and grows just for a new position, so no two shapes land in the same
  // place of the column.
  double versatz = 0;
  std::int64_t zaehler = 1;
  // One table for the whole direction, so equal bars in different fields share a position.
  Laengen tabelle;
  for (std::size_t F = 0; F < nf; ++F) {
    const auto& f = felder[F];
    const double x1 = f.x[0], y1 = f.y[0], y2 = f.y[1], y3 = f.y[2], y4 = f.y[3], W = f.x[1] - f.x[0];
    const double su = P.stabende_unten[F], so = P.stabende_oben[F];
    Ecken ec;
    if (ec.setzen(f) != 0) return 1;
    const std::int64_t p1 = ec.m[0].p, p2 = ec.m[1].p, p3 = ec.m[2].p, p4 = ec.m[3].p;
    // The edges run anticlockwise, so a positive distance lies inside the field and a negative end
    // value pushes the bar end beyond the edge.
    std::int64_t Lu = 0, Lr = 0, Lo = 0, Ll = 0;
    if (linie(p1, p2, su, Lu) != 0 || linie(p2, p3, 0.0, Lr) != 0 || linie(p3, p4, so, Lo) != 0 ||
        linie_oder(p4, p1, -90.0, 0.0, Ll) != 0)
      return 1;
    if (y1 == y2 && y3 == y4) {
      double ty = P.ymin - e;
      // A field starting at the same x as the one before lies in the same strip, so its label goes
      // above the element instead of below.
      if (F > 0 && f.x[0] == felder[F - 1].x[0]) ty = P.ymax + e;
      else if (F > 0 && W < 0.51 && nf <= 4) ty = P.ymin - 2 * e;
      // With more than four fields each label below gets a row of its own, starting at two: at
      // 1:50 they stand 1.0, 1.5, 2.0 m under the element.
      if (nf > 4 && ty != P.ymax + e) ty = P.ymin - static_cast<double>(++zaehler) * e;
      const double tx = x1 + W / 2, bx = E.i(platte_i::N_UMRISS) == 5 ? x1 + W / 2.5 : x1 + W / 2;
      const double abst = kfiligran::verlegeabstand(W, a);
      const double rand = abst == -1 ? 0.0 : d0;
      const std::int64_t L4[4] = {Lu, Lr, Lo, Ll};
      std::int64_t vf = 0, pos = 0;
      bool neu = false;
      if (VFLAECHE(vf, L4, 2, rand, rand, abst, tx, ty, bx, 0.0) != 0) return 1;
      // A negative end value lengthens the bar: 4.00 m between the edges with su = -0.05 and so =
      // 0.02 gives 4.03 m.
      if (tabelle.nummer((y4 - y1) - so - su, dm, pos, neu) != 0 || S_SLPOS(pos, vf, 1) != 0) return 1;
      if (neu) {
        versatz += 0.012 * s;
        Marke m1, m2;
        if (marke(spalte + versatz, y1, m1) != 0 || marke(spalte + versatz, y4, m2) != 0) return 1;
        std::int64_t mk[2] = {m1.p, m2.p};
        if (FILIGRAN_BIEGEFORM_LAENGS(s, pos, static_cast<std::int64_t>(F), 1, mk) != 0) return 1;
      }
    } else {
      double au = 0, ao = 0;
      V2WINKEL(f.x[0], y1, f.x[1], y2, au);
      V2WINKEL(f.x[3], y4, f.x[2], y3, ao);
      // The bars differ in length here, so each gets its own laying area and position lookup.
      const std::int64_t n = kfiligran::schraeg_anzahl(W, a, d0);
      const bool unten_waag = y1 == y2, oben_waag = y3 == y4;
      std::int64_t Hu = 0, Ho = 0;
      // With both edges oblique, horizontals through the higher lower corner and the lower upper
      // corner stand in for them in the laying area.
      if (!unten_waag && !oben_waag &&
          (linie(y1 < y2 ? p2 : p1, 0.0, 0.0, Hu) != 0 || linie(y3 < y4 ? p3 : p4, 0.0, 0.0, Ho) != 0))
        return 1;
      LOESCH(Lr);
      for (std::int64_t j = 1; j <= n; ++j) {
        const double o = d0 + static_cast<double>(j - 1) * a;
        std::int64_t Lj = 0;
        // The left edge runs downwards here, so the distance o moves the line to the right, into
        // the field.
        if (linie_oder(p4, p1, -90.0, o, Lj) != 0) return 1;
        std::int64_t L4[4] = {Lu, Ll, Lo, Lj};
        // These swaps put a horizontal line first in L4 in each of the three cases.
        if (!unten_waag && oben_waag) L4[0] = Lo, L4[2] = Lu;
        if (!unten_waag && !oben_waag) L4[0] = Hu, L4[2] = Ho;
        // Cycles through 1 to 4 to stagger the labels. At 1:50 they stand 0.875, 1.25, 1.625 and
        // 2.0 m below the element, then start again.
        const double r = static_cast<double>((j - 1) % 4 + 1);
        std::int64_t vf = 0, pos = 0;
        bool neu = false;
        if (VFLAECHE(vf, L4, 1, 0.0, 0.0, -1.0, x1 + o, P.ymin - e - r * 0.75 * e, 0.0, 0.0) != 0) return 1;
        // Heights of both edges at the bar: a lower edge rising 1 m over 2 m lies 0.2 m above y1
        // at o = 0.4.
        const double yu = y1 + std::tan(au) * o, yo = y4 + std::tan(ao) * o;
        if (tabelle.nummer((yo - yu) - so - su, dm, pos, neu) != 0 || S_SLPOS(pos, vf, 1) != 0) return 1;
        if (neu) {
          versatz += 0.0036 * s;
          Marke m1, m2;
          if (marke(spalte + versatz, yu, m1) != 0 || marke(spalte + versatz, yo, m2) != 0) return 1;
          std::int64_t mk[2] = {m1.p, m2.p};
          if (FILIGRAN_BIEGEFORM_LAENGS(s, pos, static_cast<std::int64_t>(F), 2, mk) != 0) return 1;
        }
      }
    }
    ec.loeschen();
  }
  return 0;
}

int FILIGRAN_BEW_QUER(const double& s) {
  const double e = 0.01 * s, a = E.r(platte_r::ABSTAND_QUER_GEW) / 100;
  const double d0 = V.VL_MODUS_QUER == 1 ? a / 2 : V.VL_RAND_QUER, de = V.DECKUNG_ENDE_QUER;
  const std::int64_t dm = E.i(platte_i::DM_QUER_GEW);
  const auto& felder = P.quer.felder;
  Laengen tabelle;
  // Transverse lengths share a position just when they are exactly equal.
  tabelle.exakt = true;
  for (std::size_t F = 0; F < felder.size(); ++F) {
    const auto& f = felder[F];
    const double x1 = f.x[0], x2 = f.x[1], x3 = f.x[2], x4 = f.x[3];
    // The turned transverse fields start at the lower right corner and go on to upper right, upper
    // left and lower left, so W is the height of the left side.
    const double y1 = f.y[0], y2 = f.y[1], y4 = f.y[3], W = f.y[2] - f.y[3];
    Ecken ec;
    if (ec.setzen(f) != 0) return 1;
    const std::int64_t p1 = ec.m[0].p, p2 = ec.m[1].p, p3 = ec.m[2].p, p4 = ec.m[3].p;
    std::int64_t Lr = 0, Ll = 0, Lt = 0, Lb = 0;
    if (linie(p1, p2, de, Lr) != 0 || linie(p3, p4, de, Ll) != 0 || linie_oder(p2, p3, 0.0, 0.0, Lt) != 0 ||
        linie_oder(p4, p1, 0.0, 0.0, Lb) != 0)
      return 1;
    if (x1 == x2 && x3 == x4) {
      // The bar shape is drawn at half height of the field, between the two sides moved in by the
      // end cover.
      std::int64_t Lm = 0;
      if (linie_oder(p4, p1, 0.0, (y2 - y1) / 2, Lm) != 0) return 1;
      double tx = P.xmax + e;
      if (F > 0 && y4 == felder[F - 1].y[3]) tx = P.xmin - e;
      else if (y1 != P.ymin && y2 - y1 <= 0.5) tx = P.xmax + 2 * e;
      const double abst = kfiligran::verlegeabstand(W, a), rand = abst == -1 ? 0.0 : d0;
      const std::int64_t L4[4] = {Lr, Lt, Ll, Lb}, L3[3] = {Lr, Lm, Ll};
      std::int64_t vf = 0, bf = 0, pos = 0;
      bool neu = false;
      if (VFLAECHE(vf, L4, 2, rand, rand, abst, tx, y4 + W / 2, 0.0, y1 + (y2 - y1) / 2) != 0) return 1;
      if (BFORM(bf, 3, L3, 1, 1, 0.0, 0.0) != 0) return 1;
      if (tabelle.nummer((x2 - x3) - 2 * de, dm, pos, neu) != 0 || S_SLPOS(pos, vf, 1) != 0 ||
          S_SLPOS(pos, bf, 1) != 0)
        return 1;
    } else {
      const std::int64_t n = kfiligran::schraeg_anzahl(W, a, d0);
      const bool rechts_senk = x1 == x2, links_senk = x3 == x4;
      std::int64_t Hr = 0, Hl = 0;
      // Verticals through the inner corner of each side replace two slanting sides in the laying
      // area.
      if (!rechts_senk && !links_senk &&
          (linie(x2 < x1 ? p2 : p1, 90.0, 0.0, Hr) != 0 || linie(x4 < x3 ? p3 : p4, 90.0, 0.0, Hl) != 0))
        return 1;
      LOESCH(Lt);
      for (std::int64_t j = 1; j <= n; ++j) {
        const double o = d0 + static_cast<double>(j - 1) * a;
        std::int64_t Lj = 0;
        if (linie_oder(p4, p1, 0.0, o, Lj) != 0) return 1;
        std::int64_t L4[4] = {Lr, Lb, Ll, Lj}, L3[3] = {Lr, Lj, Ll};
        // As in the longitudinal direction, the swaps bring an upright line to the front of L4.
        if (!rechts_senk && links_senk) L4[0] = Ll, L4[2] = Lr;
        if (!rechts_senk && !links_senk) L4[0] = Hr, L4[2] = Hl, L3[0] = Hr, L3[2] = Hl;
        const double r = static_cast<double>((j - 1) % 4 + 1);
        std::int64_t vf = 0, bf = 0, pos = 0;
        bool neu = false;
        if (VFLAECHE(vf, L4, 1, 0.0, 0.0, -1.0, P.xmax + e + r * 0.75 * e, y1 + o, 0.0, 0.0) != 0) return 1;
        if (BFORM(bf, 3, L3, 1, 1, 0.0, 0.0) != 0) return 1;
        // The sides at the height of the bar.
        const double h = y1 + o;
        // Interpolates along the side; a side without height would divide by zero and keeps its
        // corner. From x1 = 4 to x2 = 3 over 2 m height, h 0.5 m above y1 gives 3.75.
        const double xr = f.y[1] == y1 ? x1 : x1 + (x2 - x1) * (h - y1) / (f.y[1] - y1);
        const double xl = f.y[2] == y4 ? x4 : x4 + (x3 - x4) * (h - y4) / (f.y[2] - y4);
        if (tabelle.nummer((xr - xl) - 2 * de, dm, pos, neu) != 0 || S_SLPOS(pos, vf, 1) != 0 ||
            S_SLPOS(pos, bf, 1) != 0)
          return 1;
      }
    }
    ec.loeschen();
  }
  return 0;
}
