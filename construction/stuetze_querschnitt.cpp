#include <algorithm>
#include <cmath>

#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "core/drawdb/creators.h"
#include "design/verankerung.h"
#include "detailing/bewehrung_export.h"

namespace {

auto& S = STUETZE_ZUSTAND;
using kbau::StueDetail;
using kbau::StueGruppe;

using kbau::LINKS;
using kbau::OBEN;
using kbau::RECHTS;
using kbau::UNTEN;
constexpr auto& kLinien = kbau::kStueLinien;

// One group of bars: a laying line with a negative count.
int gruppe(StueDetail& d, int f, int i, double start, double basis, double ende, std::int64_t n) {
  if (n <= 0) return 0;
  const std::int64_t l[3] = {d.L[kLinien[f][0]], d.L[kLinien[f][1]], d.L[kLinien[f][2]]};
  StueGruppe& g = d.g[f][i];
  g.start = start, g.ende = ende, g.anzahl = n;
  return VLINIE(g.vl, l, start, basis, ende, -double(n));
}

// The groups of a b face: k bars (corners included) of ds (m).
int b_flaeche(StueDetail& d, int f) {
  const double c = S.STUE_DECKUNG, b = S.STUE_BREITE, ds = d.ds_l / 1000.0, dsb = d.ds_b / 1000.0;
  const double L = b - 2 * c, r = ds / 2, aK = 15.0 * d.ds_b / 1000.0;
  const auto k = d.k;
  const double bl = d.gesamt ? std::min(b, S.STUE_DICKE) : b;
  const double s_net = (bl - 2 * c - 2 * dsb - double(k) * ds) / double(k - 1);
  const double s_roh = (bl - 2 * c - double(k) * ds) / double(k - 1);
  const std::int64_t g = k <= 6 ? k / 2 : 3;
  const double a = double(g - 1) * (ds + s_net);
  const double w = a <= aK ? double(g - 1) * (ds + s_roh) : aK;
  if (g == 1) {
    if (gruppe(d, f, 0, r, r, 0.0, 1) != 0 || gruppe(d, f, 1, L - r, r, 0.0, 1) != 0) return 1;
  } else if (gruppe(d, f, 0, r, r, L - r - w, g) != 0 || gruppe(d, f, 1, L - r - w, r, r, g) != 0) {
    return 1;
  }
  if (k <= 6) return k % 2 == 1 ? gruppe(d, f, 2, L / 2, r, ds, 1) : 0;
  const std::int64_t m = k - 6;
  if (m == 1) return gruppe(d, f, 2, L / 2, r, ds, 1);
  const double E = L - r - w;
  const double q = std::fabs(L - 2 * E) / double(m + 1) * (double(m) - double(m + 1) / 2.0);
  const double s_b = d.gesamt ? (b - 2 * c - double(k) * ds) / double(k - 1) : s_roh;
  const double s = a <= aK ? 3.5 * ds + 3 * s_b : q < 2 * aK ? L / 2 - q : L / 2 - aK;
  return gruppe(d, f, 2, s, r, s, m);
}

// The h faces of a per-direction layout: m z bars of dz between the corner
// bars dy.
int h_flaeche_richtung(StueDetail& d, int f) {
  const std::int64_t m = d.m;
  if (m <= 0) return 0;
  const double c = S.STUE_DECKUNG, h = S.STUE_DICKE, dz = d.ds_z / 1000.0, dy = d.ds_l / 1000.0;
  const double dsb = d.ds_b / 1000.0, L = h - 2 * c, aK = 15.0 * d.ds_b / 1000.0, r = dz / 2;
  const double s1 = (h - 2 * c - 2 * dy - double(m) * dz) / double(m + 1);
  const double s2 = (h - 2 * c - 2 * dsb - 2 * dy - double(m) * dz) / double(m + 1);
  if (m == 1) return gruppe(d, f, 2, L / 2, r, dz, 1);
  if (m <= 4) {
    const std::int64_t g = m / 2;
    const double gd = double(g);
    const double a = dy / 2 + (gd - 0.5) * dz + gd * s2;
    double sa = 0, ea = 0;
    if (a <= aK) {
      sa = dy + dz / 2 + s1;
      ea = L - dy - dz / 2 - gd * s1 - (gd - 1) * dz;
    } else {
      sa = dy + dz / 2 + (aK - dy / 2 - (gd - 0.5) * dz) / gd;
      ea = L - dy / 2 - aK;
    }
    if (gruppe(d, f, 0, sa, r, g == 1 ? 0.0 : ea, g) != 0 || gruppe(d, f, 1, ea, r, g == 1 ? 0.0 : sa, g) != 0)
      return 1;
    return m == 3 ? gruppe(d, f, 2, L / 2, r, dz, 1) : 0;
  }
  const double a = 1.5 * dz + dy / 2 + 2 * s2;
  double sa = 0, ea = 0;
  if (a <= aK) {
    sa = dy + dz / 2 + s1;
    ea = L - 1.5 * dz - dy - 2 * s1;
  } else {
    sa = dy + dz / 2 + 0.5 * (aK - 1.5 * dz - dy / 2);
    ea = L - dy / 2 - aK;
  }
  if (gruppe(d, f, 0, sa, r, ea, 2) != 0 || gruppe(d, f, 1, ea, r, sa, 2) != 0) return 1;
  const std::int64_t mm = m - 4;
  if (mm == 1) return gruppe(d, f, 2, L / 2, r, dz, 1);
  const double q = std::fabs(L - 2 * ea) / double(mm + 1) * (double(mm) - double(mm + 1) / 2.0);
  const double s = a <= aK ? 2.5 * dz + dy + 3 * s1 : q < 2 * aK ? L / 2 - q : L / 2 - aK;
  return gruppe(d, f, 2, s, r, s, mm);
}

// The h faces of the total layout of n bars.
int h_flaeche_gesamt(StueDetail& d, int f) {
  const std::int64_t n = d.n, k = d.k;
  if (n <= 4) return 0;
  const double c = S.STUE_DECKUNG, b = S.STUE_BREITE, h = S.STUE_DICKE, ds = d.ds_l / 1000.0;
  const double dsb = d.ds_b / 1000.0, L = h - 2 * c, r = ds / 2, aK = 15.0 * d.ds_b / 1000.0;
  const double bl = std::min(b, h);
  const double s_net = (bl - 2 * c - 2 * dsb - double(k) * ds) / double(k - 1);
  const double s_roh = (bl - 2 * c - double(k) * ds) / double(k - 1);
  const double s_h = (h - 2 * c - double(k) * ds) / double(k - 1);
  if (n == 8) return gruppe(d, f, 2, L / 2, r, ds, 1);
  if (n <= 20) {
    const std::int64_t g1 = k / 2 - 1;
    const double gd = double(g1);
    const double a = gd * (ds + s_net);
    double sa = 0, ea = 0;
    if (a <= aK) {
      sa = ds + r + s_roh;
      ea = L - r - gd * (ds + s_roh);
    } else {
      sa = ds + r + (aK - gd * ds) / gd;
      ea = L - r - aK;
    }
    if (gruppe(d, f, 0, sa, r, g1 == 1 ? 0.0 : ea, g1) != 0 || gruppe(d, f, 1, ea, r, g1 == 1 ? 0.0 : sa, g1) != 0)
      return 1;
    return n == 16 ? gruppe(d, f, 2, L / 2, r, ds, 1) : 0;
  }
  const double a = 2 * ds + 2 * s_net;
  double sa = 0, ea = 0;
  if (a <= aK) {
    sa = ds + r + s_roh;
    ea = L - r - 2 * (ds + s_roh);
  } else {
    sa = ds + r + 0.5 * (aK - 2 * ds);
    ea = L - r - aK;
  }
  if (gruppe(d, f, 0, sa, r, ea, 2) != 0 || gruppe(d, f, 1, ea, r, sa, 2) != 0) return 1;
  const std::int64_t mm = k - 6;
  if (mm == 1) return gruppe(d, f, 2, L / 2, r, ds, 1);
  const double q = std::fabs(L - 2 * ea) / double(mm + 1) * (double(mm) - double(mm + 1) / 2.0);
  const double s = a <= aK ? 3.5 * ds + 3 * s_h : q < 2 * aK ? L / 2 - q : L / 2 - aK;
  return gruppe(d, f, 2, s, r, s, mm);
}

// The positioning marks of a face's groups (start, end, middle).
struct Marken {
  double x[3], y[3];
};
Marken marken(int f) {
  const double X0 = S.STUE_X0, Y0 = S.STUE_Y0, b = S.STUE_BREITE, h = S.STUE_DICKE, t = S.STUE_TEXTHOEHE;
  switch (f) {
    case OBEN: return {{X0 + b + 3 * t, X0 - 3 * t, X0 + b + 2 * t}, {Y0 + h + 4 * t, Y0 + h + 4 * t, Y0 + h + 6 * t}};
    case UNTEN: return {{X0 - 3 * t, X0 + b + 3 * t, X0 + b + 2 * t}, {Y0 - 4 * t, Y0 - 4 * t, Y0 - 6 * t}};
    case RECHTS: return {{X0 + b + 5 * t, X0 + b + 5 * t, X0 + b + 7 * t}, {Y0 - 3 * t, Y0 + h + 3 * t, Y0 - 2 * t}};
    default: return {{X0 - 5 * t, X0 - 5 * t, X0 - 7 * t}, {Y0 + h + 3 * t, Y0 - 3 * t, Y0 - 2 * t}};
  }
}

// Marks and the position of the laying lines of a face.
int positionieren(StueDetail& d, int f, double dm, std::int64_t pos) {
  const Marken mk = marken(f);
  if (S_SLVOR(dm) != 0) return 1;
  for (int i = 0; i < 3; ++i) {
    StueGruppe& g = d.g[f][i];
    if (g.vl <= 0) continue;
    std::int64_t m = 0;
    if (VLPOS(m, g.vl, 5, mk.x[i], mk.y[i]) != 0 || S_SLPOS(pos, g.vl, 1) != 0) return 1;
  }
  return 0;
}

}  // namespace

namespace kbau {

int stue_querschnitt(StueDetail& d) {
  const double b = S.STUE_BREITE, h = S.STUE_DICKE, t = S.STUE_TEXTHOEHE, c = S.STUE_DECKUNG;
  for (int i = 1; i <= 4; ++i) {
    std::int64_t p[2] = {S.STUE_PUNKT[static_cast<std::size_t>(i)], S.STUE_PUNKT[static_cast<std::size_t>(i + 1)]};
    if (LINIE(d.L[i], p, 2, c, 0.0) != 0) return 1;
  }
  STB_LHAK(d.ds_b, 0, d.l_h);
  const std::int64_t l[6] = {d.L[1], d.L[2], d.L[3], d.L[4], d.L[1], d.L[2]};
  if (BFORM(d.bs, 6, l, 4, 4, d.l_h, d.l_h) != 0) return 1;
  std::int64_t az = 0;
  if (d.gesamt) {
    if (AZUG(az, d.bs, 0.0, 0.5 * h + 14 * t) != 0 || AZUGTX(az, b + 5 * t, 0.5 * h, 0.0) != 0) return 1;
  } else if (AZUG(az, d.bs, 0.5 * h + 14 * t, 0.0) != 0 || AZUGTX(az, b + 2 * t, 0.5 * h, 0.0) != 0) {
    return 1;
  }
  if (S_SLVOR(d.ds_b) != 0 || Q_SLPOS(d.pb) != 0) return 1;
  ++d.pb;
  if (S_SLPOS(d.pb, d.bs, 1) != 0) return 1;
  if (b_flaeche(d, OBEN) != 0 || b_flaeche(d, UNTEN) != 0) return 1;
  if (d.gesamt) {
    d.pl = d.pb + 1;
    if (positionieren(d, OBEN, d.ds_l, d.pl) != 0 || positionieren(d, UNTEN, d.ds_l, d.pl) != 0) return 1;
    if (h_flaeche_gesamt(d, RECHTS) != 0 || h_flaeche_gesamt(d, LINKS) != 0) return 1;
    return positionieren(d, RECHTS, d.ds_l, d.pl) != 0 ? 1 : positionieren(d, LINKS, d.ds_l, d.pl);
  }
  d.py = d.pb + 1;
  if (positionieren(d, OBEN, d.ds_l, d.py) != 0 || positionieren(d, UNTEN, d.ds_l, d.py) != 0) return 1;
  if (d.m <= 0) return 0;
  d.pz = d.py + 1;
  if (h_flaeche_richtung(d, RECHTS) != 0 || h_flaeche_richtung(d, LINKS) != 0) return 1;
  return positionieren(d, RECHTS, d.ds_z, d.pz) != 0 ? 1 : positionieren(d, LINKS, d.ds_z, d.pz);
}

}  // namespace kbau
