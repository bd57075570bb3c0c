#include <cmath>
#include <vector>

#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "core/drawdb/creators.h"
#include "detailing/bewehrung_export.h"

namespace {

auto& S = STUETZE_ZUSTAND;
using kbau::StueDetail;
using kbau::StueZulagen;

// The added bars of 12 mm and their base distance.
constexpr double kZulage = 12.0, kZr = 0.006;

std::int64_t pn(int i) { return S.STUE_PUNKT[static_cast<std::size_t>(i)]; }

int linie(std::int64_t& el, std::int64_t p1, std::int64_t p2, double abstand, double winkel) {
  std::int64_t p[2] = {p1, p2};
  el = 0;
  return LINIE(el, p, 2, abstand, winkel);
}

int marke(double x, double y, std::int64_t& p) {
  std::int64_t el = 0;
  p = 0;
  return MARKE(el, p, x, y);
}

struct Lauf {
  Lauf(StueDetail& dd, const StueZulagen& zz) : d(dd), z(zz) {}
  StueDetail& d;
  const StueZulagen& z;
  double b = S.STUE_BREITE, h = S.STUE_DICKE, c = S.STUE_DECKUNG, t = S.STUE_TEXTHOEHE;
  double X0 = S.STUE_X0, Y0 = S.STUE_Y0;
  double Lb = b - 2 * c, Lh = h - 2 * c;
  std::int64_t pos_zulage = 0;
  std::vector<std::int64_t> zulagen;  // laying lines of the added bars

  // R1 / R2 on one pair of faces (true: the b faces).
  int staebe(bool bf, int anzahl) {
    const int f1 = bf ? kbau::OBEN : kbau::RECHTS, f2 = bf ? kbau::UNTEN : kbau::LINKS;
    const double L = bf ? Lb : Lh;
    const bool mitte = bf ? z.mitte_b : z.mitte_h;
    for (int f : {f1, f2}) {
      const std::int64_t l[3] = {d.L[kbau::kStueLinien[f][0]], d.L[kbau::kStueLinien[f][1]],
                                 d.L[kbau::kStueLinien[f][2]]};
      std::int64_t vl = 0, m = 0;
      const double s = anzahl == 1 ? L / 2 : L / 3, e = anzahl == 1 ? 0.0 : L / 3;
      if (VLINIE(vl, l, s, kZr, e, -double(anzahl)) != 0) return 1;
      double x = 0, y = 0;
      if (anzahl == 1) {
        if (bf) {
          x = X0 + b + 2 * t, y = f == kbau::OBEN ? Y0 + h + 6 * t : Y0 - 6 * t;
        } else if (f == kbau::RECHTS) {
          x = X0 + b + 7 * t, y = z.r1_h_oben ? Y0 + 2 * t : Y0 - 2 * t;
        } else {
          x = X0 - 7 * t, y = Y0 - 2 * t;
        }
      } else {
        const double k = mitte ? (bf ? 8 : 9) : (bf ? 6 : 7);
        if (bf)
          x = X0 + b + 2 * t, y = f == kbau::OBEN ? Y0 + h + k * t : Y0 - k * t;
        else
          x = f == kbau::RECHTS ? X0 + b + k * t : X0 - k * t, y = Y0 - 2 * t;
      }
      if (VLPOS(m, vl, 5, x, y) != 0) return 1;
      zulagen.push_back(vl);
    }
    return 0;
  }

  // One position for all added bars; their picture in the elevation.
  int zulagen_positionieren() {
    if (zulagen.empty()) return 0;
    if (S_SLVOR(kZulage) != 0 || Q_SLPOS(pos_zulage) != 0) return 1;
    ++pos_zulage;
    for (auto vl : zulagen)
      if (S_SLPOS(pos_zulage, vl, 1) != 0) return 1;
    if (S.STUE_DARSTELLUNG != 1) return 0;
    const double y_top = S.STUE_PY[6];
    if (z.b_staebe > 0) {
      const std::int64_t l[4] = {d.e_top, d.lvl, d.lf, d.lvr};
      const bool eins = z.b_staebe == 1;
      std::int64_t vf = 0;
      if (VFLAECHE(vf, l, 1, eins ? Lb / 2 : Lb / 3, eins ? 0.0 : Lb / 3, eins ? -1.0 : -2.0, X0 - 5 * t,
                   y_top - 4 * t, 0.0, 0.0) != 0)
        return 1;
      if (S_SLPOS(pos_zulage, vf, 0) != 0) return 1;
    }
    std::int64_t ln = 0, bf = 0, az = 0;
    if (kbau::stue_linie(ln, 8, 9, c + d.ds_l / 2000.0) != 0) return 1;
    const std::int64_t s[3] = {d.lf, ln, d.e_top};
    if (BFORM(bf, 3, s, 1, 1, 0.0, 0.0) != 0) return 1;
    if (AZUG(az, bf, (d.gesamt ? 23 : 36) * t, 0.0) != 0 || AZUGTX(az, 2 * t, 0.0, 0.0) != 0) return 1;
    return S_SLPOS(pos_zulage, bf, 0);
  }

  // A tie: its shape, extract and own position. A tie has no laying
  // element: it is laid with every stirrup of the column, so its shape
  // counts the stirrups the zones lay (a negative factor is the shape's own
  // count, its factor 1). Without the elevation no stirrup is laid and the
  // count stays open, as the stirrup's.
  int buegel(const std::int64_t* l, std::int64_t n, std::int64_t art, double w, double ax, double ay, double tx,
             double ty) {
    std::int64_t bf = 0, az = 0, pos = 0, buegel = 0;
    double dm = 0;
    if (BFORM(bf, n, l, art, art, w, w) != 0) return 1;
    if (AZUG(az, bf, ax, ay) != 0 || AZUGTX(az, tx, ty, 0.0) != 0) return 1;
    if (Q_SLINFO(d.pb, dm, buegel) != 0) return 1;
    if (S_SLVOR(d.ds_b) != 0 || Q_SLPOS(pos) != 0) return 1;
    ++pos;
    return S_SLPOS(pos, bf, buegel > 0 ? -buegel : 1);
  }

  // R3: S-hook between the middle bars of a pair of faces.
  int s_haken(bool bf) {
    const bool r1 = bf ? z.b_staebe == 1 : z.h_staebe == 1;
    const double r = r1 ? kZr : (bf ? d.ds_l : (d.gesamt ? d.ds_l : d.ds_z)) / 2000.0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (bf)
      x1 = X0 + b / 2 - r, y1 = Y0 + h - c, x2 = X0 + b / 2 + r, y2 = Y0 + c;
    else
      x1 = X0 + c, y1 = Y0 + h / 2 - r, x2 = X0 + b - c, y2 = Y0 + h / 2 + r;
    std::int64_t m1 = 0, m2 = 0, l[5]{};
    if (marke(x1, y1, m1) != 0 || marke(x2, y2, m2) != 0) return 1;
    const double a = 0.0603 + c;
    // The first face and the opposite one.
    const int f1a = bf ? 3 : 4, f1b = bf ? 4 : 5, f2a = bf ? 1 : 2, f2b = bf ? 2 : 3;
    if (linie(l[0], pn(f1a), pn(f1b), a, 0.0) != 0 || linie(l[1], m1, m2, 0.0, 45.0) != 0 ||
        linie(l[2], m1, m2, 0.0, 0.0) != 0 || linie(l[3], m2, m1, 0.0, 45.0) != 0 ||
        linie(l[4], pn(f2a), pn(f2b), a, 0.0) != 0)
      return 1;
    if (bf) return buegel(l, 5, 1, 0.09, 0.0, -h - 10 * t, b + (r1 ? 7 : 5) * t, 0.0);
    if (d.gesamt) return buegel(l, 5, 1, 0.09, 0.0, -h - 10 * t, b + 5 * t, 0.0);
    return buegel(l, 5, 1, 0.09, -20 * t, 0.0, -3 * t, 4 * t);
  }

  // R4: inner stirrup around the added or middle bars of a pair of faces,
  // at x inside the other pair.
  int innenbuegel(bool bf, double x) {
    std::int64_t v1 = 0, v2 = 0;
    if (bf) {
      if (linie(v1, pn(2), pn(3), x, 0.0) != 0 || linie(v2, pn(4), pn(5), x, 0.0) != 0) return 1;
      const std::int64_t l[6] = {d.L[1], v1, d.L[3], v2, d.L[1], v1};
      return buegel(l, 6, 4, d.l_h, 0.0, 20 * t + h, b + (z.r4_b_text7 ? 7 : 5) * t, 0.5 * h);
    }
    if (linie(v1, pn(3), pn(4), x, 0.0) != 0 || linie(v2, pn(1), pn(2), x, 0.0) != 0) return 1;
    const std::int64_t l[6] = {d.L[2], v1, d.L[4], v2, d.L[2], v1};
    if (z.r4_h_oben) return buegel(l, 6, 4, d.l_h, 0.0, 20 * t + h, b + 5 * t, 0.0);
    return buegel(l, 6, 4, d.l_h, 20 * t, 0.0, -3 * t, 4 * t);
  }

  // R5 / R6: a closed polygon of marks, the first two lines again.
  int vieleck(const std::vector<std::pair<double, double>>& p) {
    std::vector<std::int64_t> m(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
      if (marke(p[i].first, p[i].second, m[i]) != 0) return 1;
    std::vector<std::int64_t> l(p.size() + 2);
    for (std::size_t i = 0; i < p.size(); ++i)
      if (linie(l[i], m[i], m[(i + 1) % p.size()], 0.0, 0.0) != 0) return 1;
    l[p.size()] = l[0];
    l[p.size() + 1] = l[1];
    return buegel(l.data(), static_cast<std::int64_t>(l.size()), 5, d.l_h, 0.0, 20 * t + h, b + 5 * t, 0.0);
  }

  int raute() {
    return vieleck({{X0 + b / 2, Y0 + h - c}, {X0 + c, Y0 + h / 2}, {X0 + b / 2, Y0 + c}, {X0 + b - c, Y0 + h / 2}});
  }

  int sechseck(bool r2_b) {
    if (r2_b) {
      const double x1 = X0 + c + Lb / 3 - kZr, x2 = X0 + c + 2 * Lb / 3 + kZr;
      return vieleck({{x2, Y0 + h - c}, {x1, Y0 + h - c}, {X0 + c, Y0 + h / 2}, {x1, Y0 + c}, {x2, Y0 + c},
                      {X0 + b - c, Y0 + h / 2}});
    }
    const double y1 = Y0 + c + Lh / 3 - kZr, y2 = Y0 + c + 2 * Lh / 3 + kZr;
    return vieleck({{X0 + b / 2, Y0 + h - c}, {X0 + c, y2}, {X0 + c, y1}, {X0 + b / 2, Y0 + c}, {X0 + b - c, y1},
                    {X0 + b - c, y2}});
  }
};

using R = kbau::StueRezept;

// A gap beyond a limit; a gap equal to it within a micrometre is not.
bool ueber(double g, double grenze) { return g > grenze + 1e-9; }

bool lang_b() { return S.STUE_BREITE > 0.4; }
bool lang_h() { return S.STUE_DICKE > 0.4; }

// The rows of one pair of faces of the total layouts of 4, 12 and 20 bars,
// as if only that pair were long.
void nur_lang(StueZulagen& z, bool bf, double g, double aK, std::int64_t n) {
  const R r1 = bf ? R::R1_B : R::R1_H, r2 = bf ? R::R2_B : R::R2_H, r3 = bf ? R::R3_B : R::R3_H,
          r4 = bf ? R::R4_B : R::R4_H;
  if (!ueber(g, 0.3) && !ueber(g, aK) && (n != 20 || !bf))
    z.rezepte.push_back(r1);
  else if (!ueber(g, 0.3) && ueber(g, aK))
    z.rezepte.insert(z.rezepte.end(), {r1, r3});
  else if (ueber(g, 0.3))
    z.rezepte.insert(z.rezepte.end(), {r2, r4});
}

}  // namespace

namespace kbau {

StueZulagen stue_zulagen_waehlen(const StueDetail& d) {
  StueZulagen z;
  const double c = S.STUE_DECKUNG, Lb = S.STUE_BREITE - 2 * c, Lh = S.STUE_DICKE - 2 * c;
  const double aK = 15.0 * d.ds_b / 1000.0, ds = d.ds_l / 1000.0;
  const double Eb = d.g[UNTEN][0].ende, Sh = d.g[RECHTS][0].start, Eh = d.g[RECHTS][0].ende;
  auto& v = z.rezepte;
  if (d.gesamt) {
    const std::int64_t n = d.n;
    z.g_b = n <= 8 ? (Lb - ds) / 2 : std::fabs(Lb - 2 * Eb) / 2;
    z.g_h = n <= 8 ? (Lh - ds) / 2 : n <= 16 ? std::fabs(Lh - 2 * Sh) / 2 : std::fabs(Lh - 2 * Eh) / 2;
    z.mitte_b = z.mitte_h = n == 8 || n == 16 || n == 24;
    const double gb = z.g_b, gh = z.g_h;
    auto mitte = [aK](double g) { return ueber(g, aK) && !ueber(g, 0.3); };
    if (n == 4 || n == 12 || n == 20) {
      const bool lb = lang_b(), lh = lang_h();
      if (lb && !lh) {
        nur_lang(z, true, gb, aK, n);
      } else if (lh && !lb) {
        nur_lang(z, false, gh, aK, n);
      } else if (lb && lh) {
        if (!ueber(gb, 0.3) && !ueber(gh, 0.3) && !ueber(gb, aK) && !ueber(gh, aK) && n != 20)
          v = {R::R1_B, R::R1_H};
        else if (mitte(gb) && mitte(gh))
          v = {R::R1_B, R::R1_H, R::R5};
        else if (ueber(gb, 0.3) && mitte(gh))
          v = {R::R2_B, R::R1_H, R::R6_B};
        else if (ueber(gh, 0.3) && mitte(gb))
          v = {R::R2_H, R::R1_B, R::R6_H};
        else if (ueber(gb, 0.3) && ueber(gh, 0.3))
          v = {R::R2_B, R::R2_H, R::R4_B, R::R4_H};
        else {
          // Combinations the rows leave out: each pair of faces by its own
          // row, so that no gap stays without bars or ties.
          nur_lang(z, true, gb, aK, n);
          nur_lang(z, false, gh, aK, n);
        }
      }
    } else if (n == 8 || n == 16) {
      if (mitte(gb) && !ueber(gh, aK))
        v = {R::R3_B};
      else if (ueber(gb, 0.3) && !ueber(gh, aK))
        v = {R::R2_B, R::R4_B};
      else if (!ueber(gb, aK) && mitte(gh))
        v = {R::R3_H};
      else if (!ueber(gb, aK) && ueber(gh, 0.3))
        v = {R::R2_H, R::R4_H};
      else if (mitte(gb) && mitte(gh))
        v = {R::R5};
      else if (ueber(gb, 0.3) && mitte(gh))
        v = {R::R2_B, R::R6_B};
      else if (ueber(gh, 0.3) && mitte(gb))
        v = {R::R2_H, R::R6_H};
      else if (ueber(gb, 0.3) && ueber(gh, 0.3))
        v = {R::R2_B, R::R2_H, R::R4_B, R::R4_H};
    } else if (n == 24) {
      if (!ueber(gb, 0.3) && !ueber(gh, 0.3))
        v = {R::R5};
      else if (ueber(gb, 0.3) && ueber(gh, 0.3))
        v = {R::R2_B, R::R2_H, R::R4_B, R::R4_H};
      else if (!ueber(gb, 0.3))
        v = {R::R2_H, R::R6_H};
      else
        v = {R::R2_B, R::R6_B};
    } else if (n >= 28) {
      v = {R::R4M_B, R::R4M_H};
    }
    bool b_zul = false, h_zul = false, tie_h = false;
    for (R r : v) {
      b_zul |= r == R::R1_B || r == R::R2_B;
      h_zul |= r == R::R1_H || r == R::R2_H;
      tie_h |= r == R::R3_H || r == R::R5 || r == R::R6_B || r == R::R6_H || r == R::R4_H;
    }
    z.r1_h_oben = !tie_h;
    z.r4_b_text7 = (n == 4 || n == 12 || n == 20) && lang_b() && !lang_h();
    z.r4_h_oben = h_zul && !b_zul && (n == 4 || n == 12 || n == 20 || n == 8 || n == 16);
  } else {
    const std::int64_t k = d.k, m = d.m;
    z.g_b = k <= 3 ? (Lb - ds) / 2 : std::fabs(Lb - 2 * Eb) / 2;
    z.g_h = m <= 1 ? (Lh - ds) / 2 : m <= 3 ? std::fabs(Lh - 2 * Sh) / 2 : std::fabs(Lh - 2 * Eh) / 2;
    z.mitte_b = k % 2 == 1;
    z.mitte_h = m % 2 == 1;
    const double gb = z.g_b, gh = z.g_h;
    // One pair of faces by its bar count: R1 (+R3), R3 alone, R2 + R4, or R4
    // around the middle groups.
    auto paar = [&v, aK](bool bf, std::int64_t anzahl, bool lang, double g) {
      const R r1 = bf ? R::R1_B : R::R1_H, r2 = bf ? R::R2_B : R::R2_H, r3 = bf ? R::R3_B : R::R3_H,
              r4 = bf ? R::R4_B : R::R4_H;
      // anzahl: bars on the face counted as the y layout counts them; a
      // face of two bars only when it is long.
      if (ueber(g, 0.3) && anzahl < 8) {
        if (anzahl != 2 || lang) v.insert(v.end(), {r2, r4});
        return;
      }
      switch (anzahl) {
        case 2:
          if (!lang) break;
          if (!ueber(g, aK))
            v.push_back(r1);
          else
            v.insert(v.end(), {r1, r3});
          break;
        case 3:
          if (ueber(g, aK)) v.push_back(r3);
          break;
        case 4:
        case 6:
          if (ueber(g, 0.15)) v.insert(v.end(), {r1, r3});
          break;
        case 5:
          if (ueber(g, aK / 2)) v.push_back(r3);
          break;
        case 7: v.push_back(r3); break;
        default: v.push_back(bf ? R::R4M_B : R::R4M_H); break;
      }
    };
    paar(true, k, lang_b(), gb);
    // z bars m between the corners: as a face of m + 2 bars.
    paar(false, m + 2, lang_h(), gh);
    z.r1_h_oben = m == 0;
    z.r4_b_text7 = k == 2 || k == 4 || k == 6;
    z.r4_h_oben = false;
  }
  for (R r : v) {
    if (r == R::R1_B) z.b_staebe = 1;
    if (r == R::R2_B) z.b_staebe = 2;
    if (r == R::R1_H) z.h_staebe = 1;
    if (r == R::R2_H) z.h_staebe = 2;
  }
  return z;
}

int stue_zulagen(StueDetail& d) {
  const StueZulagen z = stue_zulagen_waehlen(d);
  Lauf l(d, z);
  const double c = S.STUE_DECKUNG;
  // Added bars first, b faces then h faces; one position for all.
  for (R r : z.rezepte) {
    if ((r == R::R1_B || r == R::R2_B) && l.staebe(true, r == R::R1_B ? 1 : 2) != 0) return 1;
  }
  for (R r : z.rezepte) {
    if ((r == R::R1_H || r == R::R2_H) && l.staebe(false, r == R::R1_H ? 1 : 2) != 0) return 1;
  }
  if (l.zulagen_positionieren() != 0) return 1;
  for (R r : z.rezepte) {
    int st = 0;
    switch (r) {
      case R::R3_B: st = l.s_haken(true); break;
      case R::R3_H: st = l.s_haken(false); break;
      case R::R4_B: st = l.innenbuegel(true, c - kZr + l.Lb / 3); break;
      case R::R4_H: st = l.innenbuegel(false, c - kZr + l.Lh / 3); break;
      case R::R4M_B: st = l.innenbuegel(true, c + d.g[UNTEN][2].start - d.ds_l / 2000.0); break;
      case R::R4M_H:
        st = l.innenbuegel(false, c + d.g[RECHTS][2].start - (d.gesamt ? d.ds_l : d.ds_z) / 2000.0);
        break;
      case R::R5: st = l.raute(); break;
      case R::R6_B: st = l.sechseck(true); break;
      case R::R6_H: st = l.sechseck(false); break;
      default: break;
    }
    if (st != 0) return 1;
  }
  return 0;
}

}  // namespace kbau
