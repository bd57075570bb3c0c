#include <algorithm>
#include <cmath>

#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "core/drawdb/creators.h"
#include "detailing/bewehrung_export.h"

namespace {

auto& S = STUETZE_ZUSTAND;
using kbau::StueDetail;

// The point number of drawing point i; the column's top left corner stands
// for point 10 when a member case did not draw it.
std::int64_t pn(int i) {
  const std::int64_t p = S.STUE_PUNKT[static_cast<std::size_t>(i)];
  return p == 0 && i == 10 ? S.STUE_PUNKT[6] : p;
}

}  // namespace

namespace kbau {

// A line through drawing points i and j at the distance to the left of i->j.
int stue_linie(std::int64_t& el, int i, int j, double abstand) {
  std::int64_t p[2] = {pn(i), pn(j)};
  el = 0;
  return LINIE(el, p, 2, abstand, 0.0);
}

// A stirrup zone: laying area of the column stirrup's position.
int stue_zone(const StueDetail& d, std::int64_t unten, std::int64_t oben, double start, double ende, double s,
              double x, double y) {
  const std::int64_t l[4] = {d.lvl, unten, d.lvr, oben};
  std::int64_t vf = 0;
  if (VFLAECHE(vf, l, 1, start, ende, s, x, y, 0.0, 0.0) != 0) return 1;
  if (S_SLVOR(d.ds_b) != 0) return 1;
  return S_SLPOS(d.pb, vf, 1);
}

}  // namespace kbau

namespace {

// The pair of points on the top face of the member above and the sign of
// a distance above it (-1 when the pair runs right to left).
struct Paar {
  int i, j;
  double oben;
};
Paar deckenpaar() {
  const double uy = S.STUE_UZ_OBEN_Y, uz = S.STUE_UZ_OBEN_Z;
  const bool zwei = S.STUE_UZ_RICHTUNG_OBEN == 3;
  switch (S.STUE_ART) {
    case 1: return S.STUE_OBEN == 3 ? Paar{19, 20, 1} : Paar{13, 14, 1};
    case 2:
      // A slab or a single beam has its top line at (11, 12); only beams in
      // both directions compare the depths.
      if (S.STUE_OBEN == 3) return zwei && uz > uy ? Paar{23, 24, 1} : Paar{17, 18, 1};
      if (S.STUE_OBEN == 2 && zwei && uz > uy) return Paar{17, 18, 1};
      return Paar{11, 12, 1};
    case 3: return S.STUE_OBEN == 3 ? Paar{17, 18, -1} : Paar{13, 14, 1};
    default: return Paar{9, 10, 1};
  }
}

// Stirrup zones, end line and the longitudinal bars.
int zonen(StueDetail& d) {
  const double c = S.STUE_DECKUNG, b = S.STUE_BREITE, h = S.STUE_DICKE, t = S.STUE_TEXTHOEHE;
  const double X0 = S.STUE_X0, y_top = S.STUE_PY[6], y_bot = S.STUE_PY[7];
  const bool krag = S.STUE_ART == 4, konz = d.konz == 1;
  using kbau::stue_linie;
  using kbau::stue_zone;
  if (stue_linie(d.lvl, 6, 7, c) != 0 || stue_linie(d.lvr, 8, 9, c) != 0 || stue_linie(d.lf, 7, 8, 0.0) != 0 ||
      stue_linie(d.lk, 9, 10, krag ? 0.02 + c : 0.025) != 0)
    return 1;
  std::int64_t lu1 = 0, lu2 = 0, lk1 = 0;
  if (stue_linie(lu1, 7, 8, konz ? 0.025 + 2 * d.s_k : 0.025) != 0 ||
      stue_linie(lu2, 7, 8, konz ? d.l_u - 1.5 * d.s_k : d.l_u) != 0)
    return 1;
  if (stue_zone(d, lu1, lu2, 0.0, 0.0, d.s_u, X0 - 3 * t, y_bot + d.l_u / 3) != 0) return 1;
  if (konz) {
    std::int64_t lk0 = 0;
    if (stue_linie(lk1, 7, 8, d.l_u + 1.5 * d.s_k) != 0) return 1;
    if (stue_zone(d, lu2, lk1, d.s_k, d.s_k, d.s_k, X0 + b + 3 * t, y_bot + d.l_u) != 0) return 1;
    if (stue_linie(lk0, 7, 8, 0.025) != 0) return 1;
    if (stue_zone(d, lk0, lu1, d.s_k, 0.0, d.s_k, X0 + b + 5 * t, y_bot + d.l_u / 5) != 0) return 1;
  }
  // The head: the load-introduction zone, and below a member above the
  // reduced spacing over the larger section side, from the head line or the
  // load-introduction zone down to LO. Every zone lays the stirrup on its
  // upper line and leaves the one on its lower line to the zone below.
  const bool einleitung = d.l_e > d.e + 1e-9;
  double d_e = einleitung ? std::min(d.l_e - d.hE + d.hD, 2 * std::min(b, h)) : 0.0;
  const double d_red = krag ? 0.0 : std::max(b, h);
  const double s_red = kbau::stue_s_reduziert(d);
  bool reduziert = d_red > d_e + 1e-9 && d_red > 0.025;
  // A reduced zone under 1.3 spacings would get no gap of its own: the
  // distribution lays two stirrups closer than its spacing, or one beyond
  // its lower line. The zone above reaches down to LO instead.
  if (reduziert && d_red - (einleitung ? d_e : 0.025) < 1.3 * s_red - 1e-9) {
    reduziert = false;
    if (einleitung) d_e = d_red;
  }
  std::int64_t lo = d.lk;
  if (reduziert) {
    if (stue_linie(lo, 9, 10, d_red) != 0) return 1;
  } else if (einleitung && stue_linie(lo, 9, 10, d_e) != 0) {
    return 1;
  }
  if (stue_zone(d, konz ? lk1 : lu2, lo, 0.0, konz ? 0.0 : d.s_bue, d.s_bue, X0 - 3 * t, y_bot + d.l_u + 4 * t) != 0)
    return 1;
  if (einleitung) {
    std::int64_t le = 0, lo2 = 0;
    if (stue_linie(le, 9, 10, d_e) != 0 || stue_linie(lo2, 9, 10, krag ? 0.045 + c : 0.025) != 0) return 1;
    if (stue_zone(d, le, lo2, 0.0, d.s_e, d.s_e, X0 + b + 3 * t, y_top - 4.5 * t) != 0) return 1;
  }
  if (reduziert) {
    std::int64_t oben = d.lk;
    if (einleitung && stue_linie(oben, 9, 10, d_e) != 0) return 1;
    // Beside the load-introduction zone's label, not on it.
    if (stue_zone(d, lo, oben, 0.0, s_red, s_red, X0 + b + (einleitung ? 6 : 3) * t,
                  y_top - (einleitung ? d_e : 0.0) - 2.5 * t) != 0)
      return 1;
  }
  // End line of the longitudinal bars.
  const Paar p = deckenpaar();
  double a = 0;
  if (krag)
    a = 0.02 + c;
  else
    a = p.oben * (S.STUE_WEITER == 1 ? d.l_o : -d.a_o);
  if (stue_linie(d.e_top, p.i, p.j, a) != 0) return 1;
  // The bars of the bottom face seen in the elevation.
  const std::int64_t l[4] = {d.e_top, d.lvl, d.lf, d.lvr};
  const double fy[3] = {4.5, 7, 9.5};
  const std::int64_t pos = d.gesamt ? d.pl : d.py;
  for (int i = 0; i < 3; ++i) {
    const kbau::StueGruppe& g = d.g[1][i];
    if (g.vl <= 0) continue;
    std::int64_t vf = 0;
    if (VFLAECHE(vf, l, 1, g.start, g.ende, -double(g.anzahl), X0 + b + 5 * t, y_bot + d.l_u + fy[i] * t, 0.0,
                 0.0) != 0)
      return 1;
    if (S_SLVOR(d.ds_l) != 0 || S_SLPOS(pos, vf, 0) != 0) return 1;
  }
  // The bars as bending shapes on the right, the z bars on the left.
  auto stab = [&](int i, int j, double dx, double dm, std::int64_t position) {
    std::int64_t ln = 0, bf = 0, az = 0;
    if (stue_linie(ln, i, j, c + d.ds_l / 2000.0) != 0) return 1;
    const std::int64_t s[3] = {d.lf, ln, d.e_top};
    if (BFORM(bf, 3, s, 1, 1, 0.0, 0.0) != 0) return 1;
    if (AZUG(az, bf, dx, 0.0) != 0 || AZUGTX(az, 2 * t, 0.0, 0.0) != 0) return 1;
    if (S_SLVOR(dm) != 0) return 1;
    return S_SLPOS(position, bf, 0);
  };
  if (stab(8, 9, 10 * t, d.ds_l, pos) != 0) return 1;
  if (!d.gesamt && S.STUE_OHNE_Z == 0 && d.m > 0 && stab(6, 7, 28 * t, d.ds_z, d.pz) != 0) return 1;
  return 0;
}

}  // namespace

namespace kbau {

int stue_ansicht(StueDetail& d) { return zonen(d); }

int stue_anschluss(StueDetail& d) {
  if (S.STUE_ART == 4) return 0;
  const double c = S.STUE_DECKUNG, b = S.STUE_BREITE, t = S.STUE_TEXTHOEHE, X0 = S.STUE_X0, y_top = S.STUE_PY[6];
  const Paar p = deckenpaar();
  const double r = d.ds_l / 2000.0;
  // Below the top face: through a pair running left to right a negative
  // distance.
  const double unten = -p.oben;
  if (S.STUE_WSB_Y == 2) {
    const double v = S.STUE_SCHENKEL_V_Y, hl = S.STUE_SCHENKEL_H_Y;
    std::int64_t h1 = 0, h2 = 0, vl = 0, w = 0;
    const bool rechts = S.STUE_ART == 3;
    const int a = rechts ? 8 : 6, e = rechts ? 9 : 7;
    if (stue_linie(h1, p.i, p.j, unten * c) != 0 || stue_linie(h2, p.i, p.j, unten * (c + v)) != 0 ||
        stue_linie(vl, a, e, 0.01 + c + r) != 0 || stue_linie(w, a, e, 0.01 + c + hl + r) != 0)
      return 1;
    const std::int64_t l[4] = {h2, vl, h1, w};
    std::int64_t bf = 0, pz = 0, az = 0, pos = 0;
    if (BFORM(bf, 4, l, 1, 1, 0.0, 0.0) != 0) return 1;
    if (PZEICH(pz, bf, 2, 0.0, 0.2, 1.0) != 0) return 1;
    if (AZUG(az, bf, 15 * t, 5 * t) != 0) return 1;
    if (AZUGTX(az, 2 * t, S.STUE_ART == 1 ? 3 * t + v : v + 2 * t, 0.0) != 0) return 1;
    if (S_SLVOR(S.STUE_DM_Y_OBEN) != 0 || Q_SLPOS(pos) != 0) return 1;
    ++pos;
    if (S_SLPOS(pos, bf, 0) != 0) return 1;
    if (S.STUE_ART == 1) {
      std::int64_t v2 = 0, w2 = 0, h1b = 0, bf2 = 0;
      if (stue_linie(v2, 8, 9, 0.01 + c + r) != 0 || stue_linie(w2, 8, 9, 0.01 + c + hl + r) != 0 ||
          stue_linie(h1b, 13, 14, -c - 0.01) != 0)
        return 1;
      const std::int64_t l2[4] = {h2, v2, h1b, w2};
      if (BFORM(bf2, 4, l2, 1, 1, 0.0, 0.0) != 0) return 1;
    }
  }
  if (S.STUE_WSB_Z == 2) {
    const double v = S.STUE_SCHENKEL_V_Z, hl = S.STUE_SCHENKEL_H_Z;
    std::int64_t g1 = 0, g2 = 0;
    if (stue_linie(g1, p.i, p.j, unten * c) != 0 || stue_linie(g2, p.i, p.j, unten * (c + v)) != 0) return 1;
    const std::int64_t l[4] = {g2, d.lvl, g1, d.lvr};
    const double ab = r + 0.02;
    std::int64_t vf = 0, pos = 0;
    if (VFLAECHE(vf, l, 1, ab, ab, -double(S.STUE_N_Z_OBEN / 2), X0 - 5 * t, y_top - 2 * t, 0.0, 0.0) != 0) return 1;
    if (S_SLVOR(S.STUE_DM_Z_OBEN) != 0 || Q_SLPOS(pos) != 0) return 1;
    ++pos;
    if (S_SLPOS(pos, vf, 2) != 0) return 1;
    const double xs = X0 + b + (S.STUE_WSB_Y == 1 ? 14 : 27) * t, ys = y_top - 2.5 * t;
    double qx[3] = {xs, xs, xs + hl}, qy[3] = {ys, ys + v, ys + v};
    std::int64_t q[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      std::int64_t m = 0;
      if (MARKE(m, q[i], qx[i], qy[i]) != 0) return 1;
    }
    auto durch = [](std::int64_t a, std::int64_t e, double abstand, std::int64_t& el) {
      std::int64_t pp[2] = {a, e};
      el = 0;
      return LINIE(el, pp, 2, abstand, 0.0);
    };
    std::int64_t l1 = 0, l2 = 0, l3 = 0, l4 = 0, bf = 0, az = 0;
    if (durch(q[1], q[2], -v, l1) != 0 || durch(q[0], q[1], 0.0, l2) != 0 || durch(q[1], q[2], 0.0, l3) != 0 ||
        durch(q[0], q[1], -hl, l4) != 0)
      return 1;
    const std::int64_t s[4] = {l1, l2, l3, l4};
    if (BFORM(bf, 4, s, 1, 1, 0.0, 0.0) != 0) return 1;
    if (AZUG(az, bf, 0.0, 0.0) != 0 || AZUGTX(az, 2 * t, v + 2 * t, 0.0) != 0) return 1;
    if (S_SLVOR(S.STUE_DM_Z_OBEN) != 0) return 1;
    if (S_SLPOS(pos, bf, 0) != 0) return 1;
  }
  return 0;
}

}  // namespace kbau
