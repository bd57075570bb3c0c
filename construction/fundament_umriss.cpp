// The pad foundation's concrete in plan and two sections, and the
// construction lines its bars are laid on.
#include <algorithm>
#include <cmath>

#include "construction/fundament.h"
#include "construction/schrauben.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/pointfield.h"

namespace {

auto& Z = FUNDAMENT_ZUSTAND;

// An edge between two points given by number or, while the number is 0,
// by place; the numbers come back.
struct Ort {
  std::int64_t& p;
  double x, y;
};
int kante(Ort a, Ort b) { return kbau::kante(a.p, a.x, a.y, b.p, b.x, b.y); }

int linie(std::int64_t& row, std::int64_t p1, std::int64_t p2, double abstand, double winkel = 0.0) {
  std::int64_t p[2] = {p1, p2};
  return LINIE(row, p, 2, abstand, winkel);
}

int mass(std::int64_t p1, std::int64_t p2, std::int64_t linie) {
  std::int64_t el = 0, p[2] = {p1, p2};
  return VERMAS(el, p, linie, 1, 0.0, 0);
}

}  // namespace

int FUNDAMENT_UMRISS() {
  auto& z = Z;
  const bool koecher = z.art == 2;
  const double L = z.L, x0 = z.x0, y0 = z.y0;
  const double xL = x0 + z.ex + (z.Bx - z.bx) / 2, xR = xL + z.bx;
  const double yB = y0 + z.ey + (z.By - z.by) / 2, yT = yB + z.by;
  const double S2 = z.schub == 2 ? 2 * z.HK + z.h + 10 * L : 2 * z.HK + 7 * L;
  const double S1 = z.geschlossen == 1 ? 2 * z.HK + 14 * L : 2 * z.HK + 11 * L;
  const double Y1 = y0 + z.By + S2, X2 = x0 + z.Bx + S1, h = z.h, HK = z.HK, tK = z.tK, eK = z.eK;
  // Every point is numbered anew.
  for (std::int64_t* p : {&z.F_ll, &z.F_lr, &z.F_ul, &z.F_ur, &z.C_ll, &z.C_lr, &z.C_ul, &z.C_ur, &z.K_ll, &z.K_lr,
                          &z.K_ul, &z.K_ur, &z.A_bl, &z.A_br, &z.A_tl, &z.A_tr, &z.A_cl, &z.A_cr, &z.A_hl, &z.A_hr,
                          &z.A_k1, &z.A_k2, &z.A_k3, &z.A_k4, &z.B_bl, &z.B_br, &z.B_tl, &z.B_tr, &z.B_cl, &z.B_cr,
                          &z.B_hl, &z.B_hr, &z.B_k1, &z.B_k2, &z.B_k3, &z.B_k4})
    *p = 0;
  const Ort Fll{z.F_ll, x0, y0}, Flr{z.F_lr, x0 + z.Bx, y0}, Ful{z.F_ul, x0, y0 + z.By},
      Fur{z.F_ur, x0 + z.Bx, y0 + z.By};
  const Ort Cll{z.C_ll, xL, yB}, Clr{z.C_lr, xR, yB}, Cul{z.C_ul, xL, yT}, Cur{z.C_ur, xR, yT};
  const Ort Kll{z.K_ll, xL + tK, yB + tK}, Klr{z.K_lr, xR - tK, yB + tK}, Kul{z.K_ul, xL + tK, yT - tK},
      Kur{z.K_ur, xR - tK, yT - tK};
  const Ort Abl{z.A_bl, x0, Y1}, Abr{z.A_br, x0 + z.Bx, Y1}, Atl{z.A_tl, x0, Y1 + h}, Atr{z.A_tr, x0 + z.Bx, Y1 + h};
  const Ort Acl{z.A_cl, xL, Y1 + h}, Acr{z.A_cr, xR, Y1 + h}, Ahl{z.A_hl, xL, Y1 + h + HK}, Ahr{z.A_hr, xR, Y1 + h + HK};
  const Ort Ak1{z.A_k1, xL + tK, Y1 + h + HK}, Ak2{z.A_k2, xL + tK, Y1 + h - eK}, Ak3{z.A_k3, xR - tK, Y1 + h - eK},
      Ak4{z.A_k4, xR - tK, Y1 + h + HK};
  const Ort Bbl{z.B_bl, X2 + h, y0}, Bbr{z.B_br, X2 + h, y0 + z.By}, Btl{z.B_tl, X2, y0}, Btr{z.B_tr, X2, y0 + z.By};
  const Ort Bcl{z.B_cl, X2, yB}, Bcr{z.B_cr, X2, yT}, Bhl{z.B_hl, X2 - HK, yB}, Bhr{z.B_hr, X2 - HK, yT};
  const Ort Bk1{z.B_k1, X2 - HK, yB + tK}, Bk2{z.B_k2, X2 + eK, yB + tK}, Bk3{z.B_k3, X2 + eK, yT - tK},
      Bk4{z.B_k4, X2 - HK, yT - tK};

  // Plan.
  if (kante(Fll, Flr) || kante(Ful, Fur) || kante(Fll, Ful) || kante(Flr, Fur)) return 1;
  if (kante(Cll, Clr) || kante(Cul, Cur) || kante(Cll, Cul) || kante(Clr, Cur)) return 1;
  if (koecher && (kante(Kll, Klr) || kante(Kul, Kur) || kante(Kll, Kul) || kante(Klr, Kur))) return 1;
  std::int64_t u7 = 0, u9 = 0, l7 = 0, l9 = 0, u5 = 0, l5 = 0;
  if (linie(u7, z.F_lr, z.F_ll, 7 * L) || linie(u9, z.F_lr, z.F_ll, 9 * L) || linie(l7, z.F_ll, z.F_ul, 7 * L) ||
      linie(l9, z.F_ll, z.F_ul, 9 * L))
    return 1;
  if (koecher && (linie(u5, z.F_lr, z.F_ll, 5 * L) || linie(l5, z.F_ll, z.F_ul, 5 * L))) return 1;
  if (mass(z.F_ll, z.C_ll, u7) || mass(z.C_ll, z.C_lr, u7) || mass(z.C_lr, z.F_lr, u7) || mass(z.F_ll, z.F_lr, u9))
    return 1;
  if (koecher && (mass(z.C_ll, z.K_ll, u5) || mass(z.K_ll, z.K_lr, u5) || mass(z.K_lr, z.C_lr, u5))) return 1;
  if (mass(z.F_lr, z.C_lr, l7) || mass(z.C_lr, z.C_ur, l7) || mass(z.C_ur, z.F_ur, l7) || mass(z.F_lr, z.F_ur, l9))
    return 1;
  if (koecher && (mass(z.C_ll, z.K_ll, l5) || mass(z.K_ll, z.K_ul, l5) || mass(z.K_ul, z.C_ul, l5))) return 1;

  // Section 1, parallel to x.
  if (kante(Abl, Abr) || kante(Atl, Acl) || kante(Atr, Acr) || kante(Acl, Ahl) || kante(Acr, Ahr) ||
      kante(Abl, Atl) || kante(Abr, Atr))
    return 1;
  if (koecher && (kante(Ahl, Ak1) || kante(Ak1, Ak2) || kante(Ak2, Ak3) || kante(Ak3, Ak4) || kante(Ak4, Ahr)))
    return 1;
  std::int64_t s9 = 0;
  if (linie(s9, z.A_bl, z.A_tl, 9 * L) || mass(z.A_bl, z.A_tl, s9)) return 1;
  if (koecher && mass(z.A_cl, z.A_hl, s9)) return 1;

  // Section 2, parallel to y and turned: up is -x.
  if (kante(Bbl, Bbr) || kante(Btl, Bcl) || kante(Btr, Bcr) || kante(Bcl, Bhl) || kante(Bcr, Bhr) ||
      kante(Bbl, Btl) || kante(Bbr, Btr))
    return 1;
  if (koecher && (kante(Bhl, Bk1) || kante(Bk1, Bk2) || kante(Bk2, Bk3) || kante(Bk3, Bk4) || kante(Bk4, Bhr)))
    return 1;

  if (z.titel.find_first_not_of(' ') == std::string::npos) return 0;
  std::int64_t el = 0, p = 0, ref = 0;
  double tx = x0, ty = Y1 + h + HK + 14 * L, w = 0.0;
  return TEXTE(el, p, tx, ty, w, ref, z.titel) != 0 ? 1 : 0;
}

int fundament_linien() {
  auto& z = Z;
  const bool koecher = z.art == 2, anschluss = z.anschluss == 1, korb = z.geschlossen == 1, auf = z.schub == 2;
  double dmax = 0;
  for (int i = 0; i < 3; ++i) dmax = std::max({dmax, z.dx[i], z.dy_oben[i]});
  const double dT = z.cF + dmax / 1000, d1 = koecher ? z.cS + 0.005 + z.dH / 1000 : z.cS;
  const double cot = std::tan((90.0 - z.alpha) * 0.017453292519943295), tn = std::tan(z.alpha * 0.017453292519943295);
  const double w1 = z.h / 2 * (1 + cot), w2 = z.h / 2 * (1 - cot);
  const double dxm = z.dx[kMitte] / 1000, dym = z.dy[kMitte] / 1000;
  for (auto& l : z.P) l = 0;
  for (auto& l : z.A) l = 0;
  for (auto& l : z.B) l = 0;
  auto* P = z.P;
  auto* A = z.A;
  auto* B = z.B;

  // Plan.
  const double cS1 = z.cS + (std::max(z.dC, z.dE_tb) + z.dS) / 1000;
  if (linie(P[1], z.C_ll, z.C_lr, cS1) || linie(P[2], z.C_lr, z.C_ur, z.cS) || linie(P[3], z.C_ur, z.C_ul, cS1) ||
      linie(P[4], z.C_ul, z.C_ll, z.cS))
    return 1;
  if (korb) {
    const std::int64_t von[4] = {z.F_ll, z.F_lr, z.F_ur, z.F_ul}, bis[4] = {z.F_lr, z.F_ur, z.F_ul, z.F_ll};
    for (int i = 0; i < 4; ++i)
      if (linie(P[5 + i], von[i], bis[i], z.cF)) return 1;
    for (int i = 0; i < 4; ++i)
      if (linie(P[9 + i], von[i], bis[i], z.cF + 0.2)) return 1;
  }
  if (koecher && (linie(P[13], z.K_lr, z.K_ll, z.cF) || linie(P[14], z.K_ur, z.K_lr, z.cF) ||
                  linie(P[15], z.K_ul, z.K_ur, z.cF) || linie(P[16], z.K_ll, z.K_ul, z.cF)))
    return 1;

  // A line of a section with its condition.
  struct Zeile {
    int nr;
    bool wann;
    std::int64_t p1, p2;
    double abstand, winkel;
  };
  const bool zonen_y = anschluss || z.zonen_y == 2, zonen_x = anschluss || z.zonen_x == 2;
  const Zeile s1[] = {
      {1, anschluss || koecher, z.A_hl, z.A_cl, d1, 0},
      {2, true, z.A_cl, z.A_tl, dT, 0},
      {3, true, z.A_tl, z.A_bl, z.cF, 0},
      {4, true, z.A_bl, z.A_br, z.cF, 0},
      {5, true, z.A_br, z.A_tr, z.cF, 0},
      {6, true, z.A_tr, z.A_cr, dT, 0},
      {7, anschluss || koecher, z.A_cr, z.A_hr, d1, 0},
      {8, auf, z.A_cl, z.A_hl, w1, 90.0 - z.alpha},
      {9, auf, z.A_cr, z.A_hr, -w1, z.alpha - 90.0},
      {10, true, z.A_bl, z.A_br, z.cF + dym + dxm, 0},
      {11, auf, z.A_cl, z.A_hl, w2, 0},
      {12, auf, z.A_hr, z.A_cr, w2, 0},
      {13, anschluss || korb || auf, z.A_cr, z.A_cl, dT, 0},
      {14, zonen_y, z.A_tl, z.A_bl, z.Bx / 4, 0},
      {15, zonen_y, z.A_br, z.A_tr, z.Bx / 4, 0},
      {16, anschluss, z.A_hl, z.A_cl, z.cS + 0.01, 0},
      {17, anschluss, z.A_cr, z.A_hr, z.cS + 0.01, 0},
      {18, anschluss, z.A_cr, z.A_cl, 0, 0},
      {19, koecher, z.A_hr, z.A_hl, z.cS, 0},
      {20, koecher, z.A_hr, z.A_hl, (z.HK + z.eK) / 3, 0},
      {21, koecher, z.A_k2, z.A_k1, z.cS, 0},
      {22, koecher, z.A_k4, z.A_k3, z.cS, 0},
      {23, koecher, z.A_k3, z.A_k2, 0, 0},
  };
  for (const auto& s : s1)
    if (s.wann && linie(A[s.nr], s.p1, s.p2, s.abstand, s.winkel)) return 1;
  const Zeile s2[] = {
      {1, anschluss || koecher, z.B_hl, z.B_cl, d1, 0},
      {2, true, z.B_cl, z.B_tl, z.cF, 0},
      {3, true, z.B_tl, z.B_bl, z.cF, 0},
      {4, true, z.B_bl, z.B_br, z.cF + dxm, 0},
      {5, true, z.B_br, z.B_tr, z.cF, 0},
      {6, true, z.B_tr, z.B_cr, z.cF, 0},
      {7, anschluss || koecher, z.B_cr, z.B_hr, d1, 0},
      {8, auf, z.B_cl, z.B_hl, w1 - dxm / tn, 90.0 - z.alpha},
      {9, auf, z.B_cr, z.B_hr, -w1 + dxm / tn, z.alpha - 90.0},
      {10, true, z.B_bl, z.B_br, z.cF + dym + dxm, 0},
      {11, auf, z.B_cl, z.B_hl, w2, 0},
      {12, auf, z.B_hr, z.B_cr, w2, 0},
      {13, anschluss || korb || auf, z.B_cr, z.B_cl, z.cF, 0},
      {14, zonen_x, z.B_tl, z.B_bl, z.By / 4, 0},
      {15, zonen_x, z.B_br, z.B_tr, z.By / 4, 0},
      {16, anschluss, z.B_hl, z.B_cl, z.cS + 0.03, 0},
      {17, anschluss, z.B_cr, z.B_hr, z.cS + 0.03, 0},
      {18, anschluss, z.B_cr, z.B_cl, 0, 0},
      {19, koecher, z.B_hr, z.B_hl, z.cS, 0},
      {20, koecher, z.B_hr, z.B_hl, (z.HK + z.eK) / 3, 0},
      {21, koecher, z.B_k2, z.B_k1, z.cS, 0},
      {22, koecher, z.B_k4, z.B_k3, z.cS, 0},
      {23, koecher, z.B_k3, z.B_k2, 0, 0},
  };
  for (const auto& s : s2)
    if (s.wann && linie(B[s.nr], s.p1, s.p2, s.abstand, s.winkel)) return 1;
  return 0;
}
