#include "construction/balken.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "construction/durchlauftraeger.h"
#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/biegebemessung.h"
#include "design/konstruktionsregeln.h"
#include "design/schub.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "detailing/bewehrung_export.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

BALKEN_ZUSTAND_t BALKEN_ZUSTAND;

namespace kbalken {

double auflagerabstand(std::int64_t norm, double t, double h) {
  const double drittel = t / 3.0;
  if (norm == 3 || norm == 4) return std::max(drittel, std::min(h / 2.0, t / 2.0));
  return drittel;
}

}  // namespace kbalken

namespace {

auto& Z = BALKEN_ZUSTAND;
using kbalken::Punkt;
using kzeichnen::txt;

int zahl(std::int64_t nr, std::string_view t, double& w, double unten, double oben) {
  return kzeichnen::zahl(nr, t, w, unten, oben, 3);
}

// The prompts; 0 answered, 1 cancelled where the command ends with 0, 2
// where it ends with 1 (concrete, steel, cover).
int fragen() {
  if (STBQ_DMS(txt(2660, "Mindest-dm der Längsbewehrung"), Z.dmL) != 0) return 1;
  if (zahl(2661, "minimaler Stababstand quer der Längsbew. (m)", Z.sL, 0.01, 10.0) != 0) return 1;
  if (STBQ_DMS(txt(2662, "Mindest-dm der Schubbewehrung"), Z.dmW) != 0) return 1;
  if (zahl(2663, "minimaler Bügelabstand (m)", Z.sW, 0.02, 1.0) != 0) return 1;
  if (zahl(2664, "Lichte Weite Feld (m)", Z.l, 0.1, 1000.0) != 0) return 1;
  if (zahl(2665, "Auflagerlänge links (m)", Z.aL, 0.1, 1000.0) != 0) return 1;
  if (zahl(2666, "Auflagerlänge rechts (m)", Z.aR, 0.1, 1000.0) != 0) return 1;
  if (kzeichnen::wahl(2667, "Tragwerksart", {{2668, "Balken"}, {2669, "Platte"}}, Z.art) != 0) return 1;
  if (Z.art == 1) {
    std::int64_t t = std::clamp<std::int64_t>(std::lround(Z.typ), 1, 3);
    if (kzeichnen::wahl(2670, "Querschnittstyp",
                        {{2671, "Rechteck"},
                         {2672, "symmetrischer_Plattenbalken"},
                         {2673, "unsymmetrischer_Plattenbalken"}},
                        t) != 0)
      return 1;
    Z.typ = static_cast<double>(t);
    if (zahl(2674, "Stegbreite(m)", Z.bw, 0.01, 1000.0) != 0) return 1;
    if (zahl(2675, "Gesamthöhe(m)", Z.h, 0.01, 1000.0) != 0) return 1;
    if (t >= 2) {
      if (zahl(2676, "Gesamtbreite(m)", Z.b, 0.01, 1000.0) != 0) return 1;
      if (zahl(2677, "Plattendicke(m)", Z.hf, 0.01, 1000.0) != 0) return 1;
    }
  } else {
    Z.typ = 1.0;
    Z.bw = 1.0;
    if (zahl(2678, "Plattenhöhe(m)", Z.h, 0.01, 1000.0) != 0) return 1;
  }
  if (std::lround(Z.typ) == 1) Z.b = Z.hf = 0.0;
  std::int64_t beton = static_cast<std::int64_t>(std::lround(Z.beton)), stahl = std::lround(Z.stahl);
  if (STBQ_BETON(txt(2679, "Beton"), beton) != 0) return 2;
  Z.beton = static_cast<double>(beton);
  if (STBQ_BETONSTAHL(stahl) != 0) return 2;
  Z.stahl = static_cast<double>(stahl);
  if (STBQ_BDECK(txt(2681, "Betondeckung (m)"), Z.c) != 0) return 2;
  if (zahl(2682, "Design-Last p,Ed (KN/m)", Z.p, 0.01, 1000.0) != 0) return 1;
  double xa = 0.0, ya = 0.0, x = 0.0, y = 0.0;
  INILOC(xa, ya);
  std::int64_t zeile = 0;
  if (BSPKT(txt(2683, "linke obere Ecke des Trägers"), x, y, zeile, xa, ya, 4) != 0) return 1;
  Z.xP = x;
  Z.yP = y;
  return 0;
}

// Elevation, title and cross-section. 1 when an element fails or the
// section is refused.
int ansicht() {
  auto& E = Z.E;
  const double x = Z.xP, y = Z.yP, h = Z.h, u = Z.u, x4 = x + Z.aL, x5 = x4 + Z.l, x6 = x5 + Z.aR;
  E[1] = {x, y};
  E[2] = {x6, y};
  E[3] = {x, y - h};
  E[4] = {x4, y - h};
  E[5] = {x5, y - h};
  E[6] = {x6, y - h};
  for (int k = 7; k <= 10; ++k) E[static_cast<std::size_t>(k)] = {E[static_cast<std::size_t>(k - 4)].x, y - h - 2.0 * u};
  for (int k = 1; k <= 10; ++k)
    if (kbalken::marke(E[static_cast<std::size_t>(k)]) != 0) return 1;
  static constexpr int kanten[][2] = {{1, 2}, {3, 4}, {4, 5}, {5, 6}, {1, 3}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}};
  for (const auto& k : kanten)
    if (kbalken::kante(E[static_cast<std::size_t>(k[0])], E[static_cast<std::size_t>(k[1])]) != 0) return 1;
  std::int64_t linie = 0;
  if (kbalken::linie(E[10].nr, E[7].nr, 2.0 * u, linie) != 0) return 1;
  if (kbalken::mass(E[7].nr, E[8].nr, linie) || kbalken::mass(E[8].nr, E[9].nr, linie) ||
      kbalken::mass(E[9].nr, E[10].nr, linie))
    return 1;
  kbalken::Voreinstellungen v;
  kbalken::titelschrift(4, 4, 0, 0);
  std::string titel = txt(2688, "POSITION");
  if (titel.size() > 50) titel.resize(50);
  if (kbalken::text(x, y + 8.0 * u, kbase::trim_right(titel)) != 0) return 1;
  std::int64_t pn[10];
  double px[10], py[10];
  if (BALKEN_QUERSCHNITT(0, E[6].x + 7.0 * u, E[6].y, 1, std::lround(Z.typ), Z.b, Z.hf, Z.bw, Z.h, pn, px, py) != 0)
    return 1;
  for (int k = 0; k < 10; ++k) Z.P[static_cast<std::size_t>(k + 1)] = {px[k], py[k], pn[k]};
  return 0;
}

}  // namespace

int BALKEN() {
  if (CHECK(1) != 0) return 1;
  Z.u = kbalken::papiereinheit();
  if (const int f = fragen(); f != 0) return f == 2 ? 1 : 0;
  std::int64_t g = 0;
  GRPBEG(g);
  const int a = ansicht();
  GRPEND();
  if (a != 0) return 1;
  g = 0;
  GRPBEG(g);
  int r = BALKEN_BEMESSUNG();
  if (r == 0) r = BALKEN_BEWEHRUNG();
  GRPEND();
  return r != 0 ? 1 : 0;
}

int BALKEN_BEMESSUNG() {
  STB_SET_MATERIAL(std::lround(Z.beton), std::lround(Z.stahl), 0, 2, 1.5, 1.15, 0);
  const auto& E = Z.E;
  const auto& P = Z.P;
  const std::int64_t typ = std::lround(Z.typ);
  Z.lq = E[5].x - E[4].x;
  const double aL = E[4].x - E[3].x, aR = E[6].x - E[5].x;
  Z.hq = P[3].y - P[1].y;
  Z.bwq = P[2].x - P[1].x;
  Z.bt = std::max(std::abs(P[9].x - P[7].x), std::abs(P[3].x - P[4].x));
  Z.hfq = typ >= 2 ? P[7].y - P[8].y : 0.0;
  std::int64_t norm = 0;
  STB_GET_NORM(norm);
  Z.aiL = kbalken::auflagerabstand(norm, aL, Z.hq);
  Z.aiR = kbalken::auflagerabstand(norm, aR, Z.hq);
  Z.L = Z.lq + Z.aiL + Z.aiR;
  const double d1 = Z.c + (Z.dmW + Z.dmL / 2.0) / 1000.0;
  Z.d = Z.hq - d1;
  Z.z = typ == 1 ? 0.9 * Z.d : Z.d - Z.hfq / 2.0;
  STB_HEBELARM_Z(Z.d, 0.02, Z.z);
  Z.M = Z.p * Z.L * Z.L / 8.0;
  double xi = 0.617, as[2] = {0.0, 0.0};
  const double tiefen[2] = {Z.hq - d1, d1};
  std::int64_t fehler = 0;
  STB_BEMB(typ, xi, 0.0, Z.M, Z.bwq, Z.hq, Z.bt, Z.hfq, 0.0, 0.0, 2, as, tiefen, fehler);
  if (fehler != 0) {
    if (fehler == 1)
      kzeichnen::fehler(2684, "Stahl falsch");
    else if (fehler == 2)
      kzeichnen::fehler(2685, "Beton falsch");
    else
      kzeichnen::fehler(2686, "Querschnitt nicht ausreichend");
    return 1;
  }
  Z.AsB = as[0];
  Z.AsT = as[1];
  // Shear at the distance d from both support faces and at a quarter of the
  // clear span. The right face's shear is negative: it is designed for its
  // magnitude, as the left one.
  double theta = 0.0;
  auto schub = [&](double v, double& asw, double& vrm) {
    double a = 0.0, amin = 0.0, vrdct = 0.0, vrdmax = 0.0;
    std::int64_t f = 0;
    STB_SCHUB(typ, std::abs(v), 0.0, Z.AsB, 90.0, theta, Z.bwq, Z.hq, Z.bt, Z.hfq, 0.0, 0.0, Z.z, Z.d, a, amin,
              vrdct, vrdmax, f);
    asw = std::max(a, amin);
    vrm = vrdmax;
    return f;
  };
  Z.VL = Z.p * (Z.L / 2.0 - (Z.aiL + Z.d));
  Z.VR = Z.p * (Z.L / 2.0 - (Z.L - Z.aiR - Z.d));
  Z.st = Z.lq / 4.0;
  Z.VM = Z.p * (Z.lq / 2.0 - Z.st);
  if (schub(Z.VL, Z.aswL, Z.VRmL) > 0 || schub(Z.VR, Z.aswR, Z.VRmR) > 0 || schub(Z.VM, Z.aswM, Z.VRmM) > 0) {
    kzeichnen::fehler(2687, "Fehler bei der Schubbemessung");
    return 1;
  }
  if (Z.aswM > 0.0 && Z.aswL / Z.aswM > 2.0) {
    Z.stag = 1;
    Z.stR = Z.st;
  } else {
    Z.stag = 0;
    Z.st = Z.stR = 0.0;
  }
  return 0;
}

int BALKEN_BEWEHRUNG() {
  const auto& E = Z.E;
  const double c = Z.c;
  std::int64_t L[11]{};
  struct Zeile {
    int a, b;
    double abstand;
  };
  const Zeile tabelle[10] = {{2, 1, c + 0.01}, {3, 6, c + 0.01}, {4, 8, 0.01},    {9, 5, 0.01},  {1, 3, c + 0.01},
                             {6, 2, c + 0.01}, {2, 1, c},        {3, 6, c},       {4, 8, Z.st},  {9, 5, Z.stR}};
  for (int k = 0; k < 10; ++k) {
    if (k >= 8 && Z.stag == 0) {
      L[k + 1] = L[k - 5];  // lines 3 and 4
      continue;
    }
    const auto& t = tabelle[k];
    if (kbalken::linie(E[static_cast<std::size_t>(t.a)].nr, E[static_cast<std::size_t>(t.b)].nr, t.abstand, L[k + 1]) !=
        0)
      return 1;
  }
  // Stirrups: the largest diameter any zone needs, then each zone's spacing.
  const double asw[3] = {Z.aswL, Z.aswR, Z.aswM};
  const double V[3] = {Z.VL, Z.VR, Z.VM}, VRm[3] = {Z.VRmL, Z.VRmR, Z.VRmM};
  std::int64_t klasse[3] = {1, 1, 1};
  const std::int64_t beton = std::lround(Z.beton);
  double dw = Z.dmW;
  for (int k = 0; k < 3; ++k) {
    STB_SB(std::abs(V[k]), VRm[k], klasse[k]);
    double d = Z.dmW, sq = 0.0, s = 0.0;
    if (STB_SCHUBBW(beton, asw[k], 2, Z.hq, klasse[k], Z.sW, d, sq, s) == 0) dw = std::max(dw, d);
  }
  for (int k = 0; k < 3; ++k) {
    double d = dw, sq = 0.0, s = 0.0;
    if (STB_SCHUBBW(beton, asw[k], 2, Z.hq, klasse[k], Z.sW, d, sq, s) == 0) Z.sBuegel[static_cast<std::size_t>(k)] = s;
  }
  Z.dW = dw;
  S_SLVOR(dw);
  {
    std::int64_t p = 0;
    Q_SLPOS(p);
    Z.posW = p + 1;
  }
  const double y = E[1].y + 2.0 * Z.u;
  auto flaeche = [&](int r, int li, double a1, double a2, double s, double x) {
    const std::int64_t linien[4] = {L[8], L[r], L[7], L[li]};
    std::int64_t row = 0;
    if (VFLAECHE(row, linien, 1, a1, a2, s, x, y, 0.0, 0.0) != 0) return 1;
    return S_SLPOS(Z.posW, row, 1);
  };
  const auto& s = Z.sBuegel;
  if (flaeche(10, 9, 0.0, 0.0, s[2], E[4].x + Z.st + (Z.lq - Z.stR - Z.st) / 4.0) != 0) return 1;
  if (Z.stag == 1) {
    if (flaeche(9, 3, 0.0, s[0], s[0], E[4].x + Z.st / 4.0) != 0) return 1;
    if (flaeche(4, 10, s[1], 0.0, s[1], E[4].x + Z.lq - 0.75 * Z.stR + s[1]) != 0) return 1;
  }
  // Bottom and top bar; a shape that cannot be made leaves its bar without
  // diameter and position.
  auto stab = [&](int a, int m, int e, double as, double dy, double tx, std::int64_t& pos, double& dm,
                  double& anzahl) {
    const std::int64_t linien[3] = {L[a], L[m], L[e]};
    std::int64_t bf = 0;
    if (BFORM(bf, 3, linien, 0, 0, 0.0, 0.0) != 0) return 0;
    double ds = 0.0, abstand = Z.sL;
    std::int64_t k = 0, lagen = 0;
    STB_BIEGEBW(as, Z.bwq, c, Z.dmL, 28.0, ds, abstand, k, lagen);
    dm = ds;
    anzahl = -static_cast<double>(k);
    std::int64_t p = 0;
    Q_SLPOS(p);
    pos = p + 1;
    S_SLVOR(dm);
    std::int64_t r = bf;
    S_SLPOS(pos, r, 1);
    std::int64_t az = 0;
    if (AZUG(az, bf, 0.0, dy) != 0 || AZUGTX(az, tx, 1.5 * Z.u, 0.0) != 0) return 1;
    return 0;
  };
  if (stab(5, 2, 6, Z.AsB, -8.0 * Z.u, (E[2].x - E[1].x) / 4.0, Z.posF, Z.dF, Z.cntF) != 0) return 1;
  if (stab(6, 1, 5, Z.AsT, 4.0 * Z.u, 0.75 * (E[1].x - E[2].x), Z.posT, Z.dT, Z.cntT) != 0) return 1;
  std::int64_t pn[10];
  double px[10], py[10];
  for (int k = 0; k < 10; ++k) {
    const auto& q = Z.P[static_cast<std::size_t>(k + 1)];
    pn[k] = q.nr, px[k] = q.x, py[k] = q.y;
  }
  const std::int64_t pos[3] = {Z.posT, Z.posF, Z.posW};
  const double dm[3] = {Z.dT, Z.dF, Z.dW}, anzahl[3] = {Z.cntT, Z.cntF, 0.0};
  return DLT_SCHNITTBEWEHRUNG(1, pn, px, py, c, pos, dm, anzahl, 1, 1) != 0 ? 1 : 0;
}

void BALKEN_INIT() {
  Z = {};
  Z.sW = 0.1;
  Z.dmL = 8.0;
  Z.sL = 0.01;
  Z.dmW = 6.0;
  Z.l = 4.51;
  Z.aL = 0.3;
  Z.aR = 0.3;
  Z.bw = 0.3;
  Z.h = 0.6;
  Z.b = 1.0;
  Z.hf = 0.2;
  Z.p = 50.0;
}
