// The pad foundation's bars: construction lines first, then the starter
// bars, U-bars and socket bars of the plan, then the bars of the two
// sections, each through the exported reinforcement interface.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "construction/fundament.h"
#include "core/drawdb/pointfield.h"
#include "design/verankerung.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"

namespace {

auto& Z = FUNDAMENT_ZUSTAND;

double X(std::int64_t p) {
  double x = 0, y = 0;
  PKTLES(p, x, y);
  return x;
}
double Y(std::int64_t p) {
  double x = 0, y = 0;
  PKTLES(p, x, y);
  return y;
}

// Detailing lengths with the foundation's concrete and steel.
double lhak(double d) {
  double l = 0;
  STB_LHAK(d, 0, l);
  return l;
}
double lb(double d) {
  double l = 0;
  STB_LB(1, Z.beton, Z.stahl, d, 1, 1, l);
  return l;
}
double lbB(double d) {
  double l = 0;
  STB_LB_AUFB(Z.beton, Z.stahl, d, 2, 2, 1, 0, l);
  return l;
}
double l0(double d) {
  double l = 0;
  STB_L0(Z.beton, Z.stahl, d, 1, 1, 0, 1, 0, 1, 0, 0.0, 0.0, 1.0, 0.03, 0.06, 100.0, l);
  return l;
}

// A bending shape of the bar schedule: on the lines, leg kinds of the leg
// list (2 fixed length, 3 straight, 4 stirrup hook) with their lengths.
int form(std::int64_t& bf, std::initializer_list<std::int64_t> linien, std::int64_t ka, double la, std::int64_t ke,
         double le, double d, std::int64_t pos) {
  const std::vector<std::int64_t> l(linien);
  bf = 0;
  if (BFORM(bf, static_cast<std::int64_t>(l.size()), l.data(), ka, ke, la, le) != 0) return 1;
  return S_SLVOR(d) != 0 || S_SLPOS(pos, bf, Z.zaehlen) != 0 ? 1 : 0;
}

int auszug(std::int64_t bf, double dx, double dy, double tx, double ty, double winkel) {
  std::int64_t az = 0;
  return AZUG(az, bf, dx, dy) != 0 || AZUGTX(az, tx, ty, winkel) != 0 ? 1 : 0;
}

int marke(std::int64_t bf, double dx, double dy) {
  std::int64_t pz = 0;
  return PZEICH(pz, bf, 2, dx, dy, 0.5);
}

// A laying line on start, base and end line with its positioning mark.
int vlinie(std::int64_t a, std::int64_t g, std::int64_t e, double a1, double ex, double a2, double v, double d,
           std::int64_t pos, std::int64_t art, double mx, double my) {
  const std::int64_t l[3] = {a, g, e};
  std::int64_t vl = 0, vp = 0;
  if (VLINIE(vl, l, a1, ex, a2, v) != 0) return 1;
  if (S_SLVOR(d) != 0 || S_SLPOS(pos, vl, 1) != 0) return 1;
  return VLPOS(vp, vl, art, mx, my);
}

int vflaeche(std::int64_t l1, std::int64_t l2, std::int64_t l3, std::int64_t l4, double a1, double a2, double v,
             double lx, double ly, double d, std::int64_t pos, std::int64_t faktor) {
  const std::int64_t l[4] = {l1, l2, l3, l4};
  std::int64_t vf = 0;
  if (VFLAECHE(vf, l, 1, a1, a2, v, lx, ly, -9999.0, -9999.0) != 0) return 1;
  return S_SLVOR(d) != 0 || S_SLPOS(pos, vf, faktor) != 0 ? 1 : 0;
}

// Laying lines of a mat cut by a section: three zones or one. Each zone:
// start, base, end line, start and end distance, spacing, mark.
struct Zone {
  std::int64_t a, g, e;
  double a1, a2, s, mx, my;
};
int zonen(bool drei, const Zone& links, const Zone& rechts, const Zone& mitte, const Zone& eine, double ex,
          const double* d, std::int64_t pos) {
  if (!drei) return vlinie(eine.a, eine.g, eine.e, eine.a1, ex, eine.a2, eine.s, d[kMitte], pos, 4, eine.mx, eine.my);
  if (vlinie(links.a, links.g, links.e, links.a1, ex, links.a2, links.s, d[kLinks], pos, 4, links.mx, links.my) ||
      vlinie(rechts.a, rechts.g, rechts.e, rechts.a1, ex, rechts.a2, rechts.s, d[kRechts], pos, 4, rechts.mx,
             rechts.my))
    return 1;
  return vlinie(mitte.a, mitte.g, mitte.e, mitte.a1, ex, mitte.a2, mitte.s, d[kMitte], pos, 4, mitte.mx, mitte.my);
}

// The bent-up bar of a section: down the end, along the top, down the
// incline, up the other, along the top, down the other end; a top leg long
// enough for the anchorage is cut to it. s returns the start leg shown.
int aufbiegung(std::int64_t& bf, const std::int64_t* S, double d, double frei_a, double frei_e, std::int64_t pos,
               double& s) {
  const auto& z = Z;
  const double cot = std::tan((90.0 - z.alpha) * 0.017453292519943295), w = z.h / 2 * (1 + cot);
  const double lh = lhak(d), lv = lbB(d);
  const bool kurz_a = lv < frei_a - w - z.cF, kurz_e = lv < frei_e - w - z.cF;
  std::vector<std::int64_t> l;
  if (!kurz_a) l.push_back(S[3]);
  for (int k : {2, 8, 4, 9, 6}) l.push_back(S[k]);
  if (!kurz_e) l.push_back(S[5]);
  s = kurz_a ? 0.0 : lh;
  bf = 0;
  if (BFORM(bf, static_cast<std::int64_t>(l.size()), l.data(), 2, 2, kurz_a ? -lv : -lh, kurz_e ? -lv : -lh) != 0)
    return 1;
  return S_SLVOR(d) != 0 || S_SLPOS(pos, bf, z.zaehlen) != 0 ? 1 : 0;
}

int grundriss() {
  const auto& z = Z;
  const double L = z.L, bx = z.bx, by = z.by, cS = z.cS;
  const auto* P = z.P;
  if (z.anschluss == 1) {
    if (z.nS <= -1) {
      std::int64_t bf = 0;
      const double l = lhak(z.dS);
      if (form(bf, {P[2], P[3], P[4], P[1], P[2], P[3]}, 4, l, 4, l, z.dS, z.pos_S) ||
          auszug(bf, z.Bx / 2 + 3 * L, -(z.By / 2 + 4 * L), bx + L, -by / 2, 0.0))
        return 1;
    }
    const struct {
      std::int64_t a, g, e, p;
      double dx, dy;
    } ecken[4] = {{P[3], P[4], P[1], z.C_ul, -2 * L, 2 * L},
                  {P[4], P[1], P[2], z.C_ll, -2 * L, -2 * L},
                  {P[2], P[3], P[4], z.C_ur, 2 * L, 2 * L},
                  {P[1], P[2], P[3], z.C_lr, 2 * L, -2 * L}};
    for (const auto& e : ecken)
      if (vlinie(e.a, e.g, e.e, 0.01, 0.01, 0.01, -1.0, z.dC, z.pos_C, 1, X(e.p) + e.dx, Y(e.p) + e.dy)) return 1;
    if (z.extra == 2 || z.extra == 4) {
      const double n = -z.nE_lr, a = (by - 2 * (cS + 0.03)) / (n + 1);
      if (vlinie(P[3], P[4], P[1], a, 0.01, a, z.nE_lr, z.dE_lr, z.pos_lr, 1, X(z.C_ul) - 2 * L, Y(z.C_ul) - by / 2) ||
          vlinie(P[1], P[2], P[3], a, 0.01, a, z.nE_lr, z.dE_lr, z.pos_lr, 1, X(z.C_ur) + 2 * L, Y(z.C_ur) - by / 2))
        return 1;
    }
    if (z.extra == 3 || z.extra == 4) {
      const double n = -z.nE_tb, a = (bx - 0.02 - 2 * cS) / (n + 1);
      if (vlinie(P[4], P[1], P[2], a, 0.01, a, z.nE_tb, z.dE_tb, z.pos_tb, 1, X(z.C_ll) + bx / 2, Y(z.C_ll) - 2 * L) ||
          vlinie(P[2], P[3], P[4], a, 0.01, a, z.nE_tb, z.dE_tb, z.pos_tb, 1, X(z.C_ur) - bx / 2, Y(z.C_ur) + 2 * L))
        return 1;
    }
  }

  if (z.geschlossen == 1) {
    const double e = z.dU / 2000, Bx = z.Bx, By = z.By, x0 = z.x0, y0 = z.y0;
    const double xm = X(z.C_ll) + bx / 2;
    const bool dy3 = z.zonen_y == 2, dx3 = z.zonen_x == 2;
    const std::int64_t A14 = z.A[14], A15 = z.A[15], B14 = z.B[14], B15 = z.B[15];
    const double d3[3] = {z.dU, z.dU, z.dU};
    // Lower and upper edge: the y spacings; right and left edge: the x ones.
    for (int oben = 0; oben < 2; ++oben) {
      const std::int64_t g = oben ? P[7] : P[5];
      const double my = oben ? y0 + By + 3 * L : y0 - 3 * L;
      const Zone l{P[8], g, A14, 0.03, 0, z.sy[kLinks], x0 + Bx / 8, my};
      const Zone r{A15, g, P[6], 0, 0.03, z.sy[kRechts], x0 + Bx - Bx / 8, my};
      const Zone m{A14, g, A15, z.sy[kMitte], z.sy[kMitte], z.sy[kMitte], xm, my};
      const Zone eine{P[8], g, P[6], 0.03, 0.03, z.sy[kMitte], xm, my};
      if (zonen(dy3, l, r, m, eine, oben ? -e : e, d3, z.pos_U)) return 1;
    }
    for (int links = 0; links < 2; ++links) {
      const std::int64_t g = links ? P[8] : P[6];
      const double mx = links ? x0 - 3 * L : x0 + Bx + 3 * L;
      const Zone l{P[5], g, B14, 0.03, 0, z.sx[kLinks], mx, y0 + By / 8};
      const Zone r{B15, g, P[7], 0, 0.03, z.sx[kRechts], mx, y0 + By - By / 8};
      const Zone m{B14, g, B15, z.sx[kMitte], z.sx[kMitte], z.sx[kMitte], mx, y0 + By / 2};
      const Zone eine{P[5], g, P[7], 0.03, 0.03, z.sx[kMitte], mx, y0 + By / 2};
      if (zonen(dx3, l, r, m, eine, links ? -e : e, d3, z.pos_U)) return 1;
    }
  }

  if (z.art == 2) {
    const double tK = z.tK, dH = z.dH, lue = l0(dH);
    const double leg_y = (by - 2 * z.cF + lue) / 2, leg_x = (bx - 2 * z.cF + lue) / 2;
    const bool quadrat = std::abs(bx - by) <= 0.005;
    std::int64_t bf = 0;
    if (form(bf, {P[16], P[3], P[4], P[1], P[16]}, 2, leg_y, 2, leg_y, dH, z.pos_H2)) return 1;
    if (form(bf, {P[15], P[2], P[3], P[4], P[15]}, 2, leg_x, 2, leg_x, dH, z.pos_H1)) return 1;
    if (!quadrat && auszug(bf, 0, (Y(z.F_ur) - Y(z.K_ur)) + 5 * L, 2 * L + leg_x, tK / 2, 0.0)) return 1;
    if (form(bf, {P[13], P[4], P[1], P[2], P[13]}, 2, leg_x, 2, leg_x, dH, z.pos_H1)) return 1;
    if (form(bf, {P[14], P[1], P[2], P[3], P[14]}, 2, leg_y, 2, leg_y, dH, z.pos_H2) ||
        auszug(bf, (X(z.F_ur) - X(z.K_ur)) + 5 * L, 0, tK / 2, 2 * L + by - leg_y, 90.0))
      return 1;
    const double sV = z.sV, dV = z.dV;
    if (vflaeche(P[4], P[1], P[16], P[3], 0.02, 0.02, sV, X(z.C_ll) - 2 * L, Y(z.C_ll) + 1.5 * L, dV, z.pos_V1, 1) ||
        vflaeche(P[2], P[3], P[14], P[1], 0.02, 0.02, sV, X(z.C_lr) + 2 * L, Y(z.C_lr) + 1.5 * L, dV, z.pos_V1, 0) ||
        vflaeche(P[3], P[16], P[15], P[14], sV, sV, sV, X(z.K_ul) + 1.5 * L, Y(z.C_ul) + 2 * L, dV, z.pos_V2, 1) ||
        vflaeche(P[1], P[14], P[13], P[16], sV, sV, sV, X(z.K_ll) + 1.5 * L, Y(z.C_ll) - 2 * L, dV, z.pos_V2, 0))
      return 1;
  }
  return 0;
}

int schnitt1() {
  const auto& z = Z;
  const double L = z.L, h = z.h, x0 = z.x0, Bx = z.Bx, bx = z.bx;
  const auto* A = z.A;
  const double xL = X(z.C_ll), xR = X(z.C_lr);
  std::int64_t bf = 0;
  if (z.schub == 2) {
    if (vflaeche(A[4], A[12], A[13], A[11], 0.02, 0.02, z.nB_y, X(z.A_bl) - 4 * L, Y(z.A_bl) + 0.4 * h, z.dB_y,
                 z.pos_By, 1))
      return 1;
    double s = 0;
    if (aufbiegung(bf, A, z.dB_x, xL - x0, x0 + Bx - xR, z.pos_Bx, s) ||
        auszug(bf, 0, -h - 10 * L, 2 * L, 1.2 * L - s, 0.0))
      return 1;
  }
  if (z.anschluss == 1) {
    if (z.nS <= -1 && vflaeche(A[7], A[13], A[1], A[10], 2 * z.cF, 2 * z.cF, z.nS,
                               X(z.A_cl) - std::max(L, h / 2), Y(z.A_cl) + 3 * L, z.dS, z.pos_S, 1))
      return 1;
    const double fuss = std::max(lhak(z.dC), 0.2);
    if (form(bf, {A[10], A[16], A[18]}, 2, fuss, 3, lb(z.dC), z.dC, z.pos_C) ||
        auszug(bf, (X(z.A_tr) - X(z.A_cl)) + 4 * L + fuss, 0, fuss - 2 * L, 2 * L, 90.0))
      return 1;
    const double fuss_lr = std::max(lhak(z.dE_lr), 0.2);
    if (form(bf, {A[10], A[17], A[18]}, 2, -fuss_lr, 3, lb(z.dE_lr), z.dE_lr, z.pos_lr)) return 1;
    if (z.dE_lr != z.dC &&
        auszug(bf, (X(z.A_tr) - X(z.A_cr)) + 8 * L + fuss_lr, 0, 2 * L - fuss_lr, 2 * L, 90.0))
      return 1;
  }
  // Bottom mat: x bars as a shape, y bars cut.
  const double lx = lhak(z.dx[kMitte]);
  if (form(bf, {A[3], A[4], A[5]}, 2, lx, 2, lx, z.dx[kMitte], z.pos_ux) ||
      auszug(bf, 0, -(lx + 6 * L), 2 * L, 1.2 * L - lx, 0.0))
    return 1;
  {
    const double ex = (z.dy[kMitte] / 2 + z.dx[kMitte]) / 1000;
    const double mx = X(z.A_cl) + bx / 2, my = Y(z.A_cl) - 3 * L - h;
    const Zone l{A[3], A[4], A[14], 0.03, 0, z.sy[kLinks], X(z.A_bl) + Bx / 8, Y(z.A_bl) - 3 * L};
    const Zone r{A[15], A[4], A[5], 0, 0.03, z.sy[kRechts], X(z.A_br) - Bx / 8, Y(z.A_br) - 3 * L};
    const Zone m{A[14], A[4], A[15], z.sy[kMitte], z.sy[kMitte], z.sy[kMitte], mx, my};
    const Zone eine{A[3], A[4], A[5], 0.03, 0.03, z.sy[kMitte], mx, my};
    if (zonen(z.zonen_y == 2, l, r, m, eine, ex, z.dy, z.pos_uy)) return 1;
  }
  if (z.geschlossen == 1) {
    const double lo = lhak(z.dx_oben[kMitte]);
    if (form(bf, {A[5], A[13], A[3]}, 2, lo, 2, lo, z.dx_oben[kMitte], z.pos_ox) ||
        auszug(bf, 0, z.HK + 10 * L, 2 * L - Bx, 1.2 * L + lo, 0.0))
      return 1;
    const double ex = -*std::max_element(z.dy_oben, z.dy_oben + 3) / 2000, cF = z.cF;
    const double mx = X(z.A_hl) + bx / 2, my = Y(z.A_hl) + 7 * L;
    const Zone l{A[14], A[2], A[3], 0, 0.03, z.sy[kLinks], (X(z.A_tl) + X(z.A_hl) + 2 * cF - h) / 2, my};
    const Zone r{A[5], A[6], A[15], 0.03, 0, z.sy[kRechts], (X(z.A_tr) + X(z.A_hr) - 2 * cF + h) / 2,
                 Y(z.A_hr) + 7 * L};
    const Zone m{A[15], A[13], A[14], z.sy[kMitte], z.sy[kMitte], z.sy[kMitte], mx, my};
    const Zone eine{A[5], A[13], A[3], 0.03, 0.03, z.sy[kMitte], mx, my};
    if (zonen(z.zonen_y == 2, l, r, m, eine, ex, z.dy_oben, z.pos_oy)) return 1;
    const double lu = lhak(z.dU);
    if (form(bf, {A[4], A[5], A[6]}, 2, lu, 2, lu, z.dU, z.pos_U) ||
        auszug(bf, 3 * L + lu, -h - 6 * L, lu + 2 * L, cF + L, 90.0) || marke(bf, 2.5 * L, 2.5 * L))
      return 1;
    if (form(bf, {A[2], A[3], A[4]}, 2, lu, 2, lu, z.dU, z.pos_U) || marke(bf, -2.5 * L, 2.5 * L)) return 1;
  }
  if (z.art == 2) {
    if (form(bf, {A[10], A[21], A[19], A[1], A[10], A[7], A[19], A[22], A[10]}, 2, -0.15, 2, -0.15, z.dV, z.pos_V1) ||
        auszug(bf, (X(z.A_tr) - X(z.A_cl)) + 4 * L, 0, -0.15, -1.5 * L, 0.0))
      return 1;
    if (vflaeche(A[7], A[20], A[1], A[23], 0.02, z.sH, z.sH2, X(z.A_k1) + 0.5 * L, Y(z.A_k1) + 4 * L, z.dH,
                 z.pos_H1, 2) ||
        vflaeche(A[7], A[19], A[1], A[20], 0, 0.03, z.sH, X(z.A_k4) - 0.5 * L, Y(z.A_k4) + 4 * L, z.dH, z.pos_H1, 2))
      return 1;
  }
  return 0;
}

int schnitt2() {
  const auto& z = Z;
  const double L = z.L, h = z.h, y0 = z.y0, By = z.By, by = z.by;
  const auto* B = z.B;
  const double yB = Y(z.C_ll), yT = Y(z.C_ul);
  std::int64_t bf = 0;
  if (z.schub == 2) {
    if (vflaeche(B[4], B[12], B[13], B[11], 0.02, 0.02, z.nB_x, X(z.B_bl) - 0.4 * h, Y(z.B_bl) - 4 * L, z.dB_x,
                 z.pos_Bx, 1))
      return 1;
    double s = 0;
    if (aufbiegung(bf, B, z.dB_y, yB - y0, y0 + By - yT, z.pos_By, s)) return 1;
    if (z.teilt_B == 0 && auszug(bf, 10 * L + h, 0, s - 1.2 * L, 2 * L, 90.0)) return 1;
  }
  if (z.anschluss == 1) {
    if (z.nS <= -1 && vflaeche(B[7], B[13], B[1], B[10], 2 * z.cF, 2 * z.cF, z.nS, X(z.B_cl) - 3 * L,
                               Y(z.B_cl) - std::max(L, h / 2), z.dS, z.pos_S, 0))
      return 1;
    const double fuss = std::max(lhak(z.dE_tb), 0.2), lv = lb(z.dE_tb);
    if (form(bf, {B[10], B[16], B[18]}, 2, fuss, 3, lv, z.dE_tb, z.pos_tb)) return 1;
    if (z.teilt_tb == 0 && z.nE_tb <= -1 &&
        auszug(bf, 0, (Y(z.B_tr) - Y(z.B_cr)) + 4 * L, 2 * L, L - fuss, 90.0))
      return 1;
    if (form(bf, {B[10], B[17], B[18]}, 2, -fuss, 3, lv, z.dE_tb, z.pos_tb)) return 1;
  }
  const double ly = lhak(z.dy[kMitte]);
  if (form(bf, {B[3], B[4], B[5]}, 2, ly, 2, ly, z.dy[kMitte], z.pos_uy)) return 1;
  if (z.teilt_ux == 0 && auszug(bf, std::max(ly + 6 * L, 6 * L), 0, ly - 1.2 * L, 2 * L, 90.0)) return 1;
  {
    const double ex = -*std::max_element(z.dx, z.dx + 3) / 2000;
    const double mx = X(z.B_cl) + 3 * L + h, my = Y(z.B_cl) + by / 2;
    const Zone l{B[3], B[4], B[14], 0.03, 0, z.sx[kLinks], X(z.B_bl) + 3 * L, Y(z.B_bl) + By / 8};
    const Zone r{B[15], B[4], B[5], 0, 0.03, z.sx[kRechts], X(z.B_br) + 3 * L, Y(z.B_br) - By / 8};
    const Zone m{B[14], B[4], B[15], z.sx[kMitte], z.sx[kMitte], z.sx[kMitte], mx, my};
    const Zone eine{B[3], B[4], B[5], 0.03, 0.03, z.sx[kMitte], mx, my};
    if (zonen(z.zonen_x == 2, l, r, m, eine, ex, z.dx, z.pos_ux)) return 1;
  }
  if (z.geschlossen == 1) {
    const double lo = lhak(z.dy_oben[kMitte]);
    if (form(bf, {B[5], B[6], B[3]}, 2, lo, 2, lo, z.dy_oben[kMitte], z.pos_oy)) return 1;
    if (z.teilt_ox == 0 && auszug(bf, -z.HK - 10 * L, 0, -lo - 1.2 * L, 2 * L - By, 90.0)) return 1;
    const double ex = *std::max_element(z.dx_oben, z.dx_oben + 3) / 2000;
    const double mx = X(z.B_hl) - 7 * L, my = Y(z.B_hl) + by / 2;
    const Zone l{B[14], B[2], B[3], 0, 0.03, z.sx[kLinks], X(z.B_hl) - 7 * L, Y(z.B_tl) + By / 8};
    const Zone r{B[5], B[6], B[15], 0.03, 0, z.sx[kRechts], X(z.B_hr) - 7 * L, Y(z.B_tr) - By / 8};
    const Zone m{B[15], B[13], B[14], z.sx[kMitte], z.sx[kMitte], z.sx[kMitte], mx, my};
    const Zone eine{B[5], B[13], B[3], 0.03, 0.03, z.sx[kMitte], mx, my};
    if (zonen(z.zonen_x == 2, l, r, m, eine, ex, z.dx_oben, z.pos_ox)) return 1;
    const double lu = lhak(z.dU);
    if (form(bf, {B[4], B[5], B[6]}, 2, lu, 2, lu, z.dU, z.pos_U) || marke(bf, -2.5 * L, 2.5 * L)) return 1;
    if (form(bf, {B[2], B[3], B[4]}, 2, lu, 2, lu, z.dU, z.pos_U) || marke(bf, -2.5 * L, -2.5 * L)) return 1;
  }
  if (z.art != 2) return 0;
  if (form(bf, {B[10], B[21], B[19], B[1], B[10], B[7], B[19], B[22], B[10]}, 2, -0.15, 2, -0.15, z.dV, z.pos_V2))
    return 1;
  if (std::abs(z.bx - z.by) > 0.005 && auszug(bf, 0, (Y(z.B_tr) - Y(z.B_cl)) + 4 * L, 1.5 * L, -0.15, 90.0)) return 1;
  if (vflaeche(B[7], B[20], B[1], B[23], 0.02, z.sH, z.sH2, X(z.B_k1) - 4 * L, Y(z.B_k1) + 0.5 * L, z.dH, z.pos_H2,
               2) ||
      vflaeche(B[7], B[19], B[1], B[20], 0, 0.03, z.sH, X(z.B_k4) - 4 * L, Y(z.B_k4) - 0.5 * L, z.dH, z.pos_H2, 2))
    return 1;
  return 0;
}

}  // namespace

int FUNDAMENT_BEWEHRUNG() {
  // The schedule's recounts of the foundation's positions once, at the end.
  kstb::Positionsklammer klammer;
  if (fundament_linien() != 0) return 1;
  if (grundriss() != 0) return 1;
  return schnitt1() != 0 || schnitt2() != 0 ? 1 : 0;
}
