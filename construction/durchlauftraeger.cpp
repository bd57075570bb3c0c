#include "construction/durchlauftraeger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

DLT_ZUSTAND_t DLT_ZUSTAND;

namespace {

auto& Z = DLT_ZUSTAND;
using kbalken::mit_nummer;
using kbalken::Punkt;
using kzeichnen::txt;

std::size_t ix(std::int64_t i) { return static_cast<std::size_t>(i); }
std::int64_t typ_von(double t) { return static_cast<std::int64_t>(std::lround(t)); }

int zahl(std::string_view prompt, double& wert, double unten, double oben) {
  return BSREALD(prompt, wert, unten, oben, 3);
}

int ja_nein(std::int64_t nr, std::string_view t, std::int64_t& antwort) { return Q_JN(txt(nr, t), antwort); }

// The three classes of V_Ed / V_Rd,max.
int klasse(std::string_view prompt, std::int64_t& k) {
  return kzeichnen::wahl(0, prompt, {{2239, "<=0,3"}, {2240, "0,3<..<=0,6"}, {2241, ">0,6"}}, k);
}

void kragarm_querschnitte() {
  auto kopieren = [](std::int64_t von, std::int64_t nach) {
    Z.typ[ix(nach)] = Z.typ[ix(von)];
    Z.bw[ix(nach)] = Z.bw[ix(von)];
    Z.h[ix(nach)] = Z.h[ix(von)];
    Z.b[ix(nach)] = Z.b[ix(von)];
    Z.hf[ix(nach)] = Z.hf[ix(von)];
  };
  if (Z.kL == 0) kopieren(1, 0);
  if (Z.kR == 0) kopieren(Z.n, Z.n + 1);
}

// The geometry dialogue; k selects what is asked (0 all, 1 supports, 2
// spans, 3 sections). 1 cancelled.
int geometrie_fragen() {
  std::int64_t k = 0;
  {
    std::int64_t n = std::clamp<std::int64_t>(Z.n, 1, 5);
    if (kzeichnen::wahl(2205, "Anzahl Felder", {{0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}, {0, "5"}}, n) != 0) return 1;
    Z.n = n;
    if (ja_nein(2206, "Kragarm links", Z.kL) != 0 || ja_nein(2207, "Kragarm rechts", Z.kR) != 0) return 1;
  }
  for (;;) {
    Z.i1 = Z.kL == 1 ? 0 : 1;
    Z.i2 = Z.kR == 1 ? Z.n + 1 : Z.n;
    if (k == 0 || k == 2) {
      if (ja_nein(2208, "alle Feldlängen gleich ?", Z.gleiche_felder) != 0) return 1;
      const std::int64_t bis = Z.gleiche_felder == 1 ? Z.i1 : Z.i2;
      for (std::int64_t i = Z.i1; i <= bis; ++i)
        if (zahl(mit_nummer(txt(2209, "lichte Weite Feld"), i), Z.l[ix(i)], 0.1, 50.0) != 0) return 1;
      if (Z.gleiche_felder == 1)
        for (std::int64_t i = Z.i1 + 1; i <= Z.i2; ++i) Z.l[ix(i)] = Z.l[ix(Z.i1)];
    }
    if (k == 0 || k == 1) {
      if (ja_nein(2210, "alle Auflagerlängen gleich ?", Z.gleiche_auflager) != 0) return 1;
      const std::int64_t bis = Z.gleiche_auflager == 1 ? 1 : Z.n + 1;
      for (std::int64_t j = 1; j <= bis; ++j)
        if (zahl(mit_nummer(txt(2211, "Auflagerlänge Auflager"), j), Z.a[ix(j)], 0.01, 1000.0) != 0) return 1;
      if (Z.gleiche_auflager == 1)
        for (std::int64_t j = 2; j <= Z.n + 1; ++j) Z.a[ix(j)] = Z.a[1];
    }
    if (k == 0 || k == 3) {
      if (ja_nein(2212, "alle Querschnitte gleich ?", Z.gleiche_querschnitte) != 0) return 1;
      const std::int64_t bis = Z.gleiche_querschnitte == 1 ? Z.i1 : Z.i2;
      std::int64_t t = 1;
      for (std::int64_t i = Z.i1; i <= bis; ++i) {
        if (kzeichnen::wahl(0, mit_nummer(txt(2213, "Querschnittstyp Feld"), i),
                            {{2214, "Rechteck"}, {2215, "symm_Plattenbalken"}, {2216, "unsymm_Plattenbalken"}},
                            t) != 0)
          return 1;
        Z.typ[ix(i)] = static_cast<double>(t);
        if (zahl(txt(2217, "Stegbreite(m)"), Z.bw[ix(i)], 0.01, 10.0) != 0) return 1;
        if (zahl(txt(2218, "Gesamthöhe(m)"), Z.h[ix(i)], 0.01, 10.0) != 0) return 1;
        if (t >= 2) {
          if (zahl(txt(2219, "Gesamtbreite(m)"), Z.b[ix(i)], 0.01, 10.0) != 0) return 1;
          if (zahl(txt(2220, "Plattendicke(m)"), Z.hf[ix(i)], 0.01, 10.0) != 0) return 1;
        }
      }
      if (Z.gleiche_querschnitte == 1)
        for (std::int64_t i = Z.i1 + 1; i <= Z.i2; ++i) {
          Z.typ[ix(i)] = Z.typ[ix(Z.i1)];
          Z.bw[ix(i)] = Z.bw[ix(Z.i1)];
          Z.h[ix(i)] = Z.h[ix(Z.i1)];
          Z.b[ix(i)] = Z.b[ix(Z.i1)];
          Z.hf[ix(i)] = Z.hf[ix(Z.i1)];
        }
    }
    kragarm_querschnitte();
    if (ja_nein(2221, "Geometrie korrigieren ?", Z.geometrie_korr) != 0) return 1;
    if (Z.geometrie_korr != 1) return 0;
    k = 1;
    if (kzeichnen::wahl(2222, "welche Geometrie korrigieren",
                        {{2223, "Auflager"}, {2224, "Felder"}, {2225, "Querschnitte"}}, k) != 0)
      return 1;
  }
}

// The shear reinforcement of span i. A staggering point must lie 0.3 m to
// 0.45 l from the support face: a span shorter than 0.667 m cannot be
// staggered and says so.
int schub_fragen(std::int64_t i) {
  const auto I = ix(i);
  if (ja_nein(2233, "Schubbewehrung staffeln ?", Z.stag[I]) != 0) return 1;
  if (Z.stag[I] == 1 && 0.45 * Z.l[I] < 0.3) {
    OUT24(mit_nummer(txt(2654, "Feld zu kurz, Bügel ungestaffelt: Feld"), i));
    Z.stag[I] = 0;
  }
  if (Z.stag[I] == 0) {
    if (zahl(mit_nummer(txt(2234, "max_As_Schub (cm²/m) Feld"), i), Z.aswM[I], 0.1, 100.0) != 0) return 1;
    if (klasse(mit_nummer(txt(2235, "VEd/VRd,max Feld"), i), Z.cls[I]) != 0) return 1;
    Z.aswL[I] = Z.aswR[I] = 0.0;
    Z.clsL[I] = Z.clsR[I] = 0;
    return 0;
  }
  if (zahl(mit_nummer(txt(2236, "max_As_Schub_li (cm²/m) Feld"), i), Z.aswL[I], 0.1, 100.0) != 0) return 1;
  if (klasse(mit_nummer(txt(2242, "VEd/VRd,max links Feld"), i), Z.clsL[I]) != 0) return 1;
  if (zahl(mit_nummer(txt(2237, "max_As_Schub_re (cm²/m) Feld"), i), Z.aswR[I], 0.1, 100.0) != 0) return 1;
  if (klasse(mit_nummer(txt(2243, "VEd/VRd,max rechts Feld"), i), Z.clsR[I]) != 0) return 1;
  if (zahl(mit_nummer(txt(2238, "min_As_Schub (cm²/m) Feld"), i), Z.aswM[I], 0.1, 100.0) != 0) return 1;
  Z.cls[I] = std::max(Z.clsL[I], Z.clsR[I]);
  const double oben = 0.45 * Z.l[I];
  if (zahl(mit_nummer(txt(2244, "Staffelstelle_von_links (m) Feld"), i), Z.stL[I], 0.3, oben) != 0) return 1;
  return zahl(mit_nummer(txt(2245, "Staffelstelle_von_rechts (m) Feld"), i), Z.stR[I], 0.3, oben);
}

}  // namespace

int DLT_BEWEHRUNG_EINGABE() {
  Z.mit_statik = 0;
  if (Z.statik_schalter == 1 && ja_nein(2226, "mit Statik", Z.mit_statik) != 0) return 1;
  if (STBQ_BETON(txt(2227, "Beton"), Z.beton) != 0 || STBQ_BETONSTAHL(Z.stahl) != 0) return 1;
  STB_SET_MATERIAL(Z.beton, Z.stahl, 0, 2, 1.5, 1.15, 0);
  if (STBQ_BDECK(txt(2229, "Betondeckung (m)"), Z.c) != 0) return 1;
  if (Z.mit_statik == 1) {
    for (std::int64_t i = Z.i1; i <= Z.i2; ++i)
      if (zahl(mit_nummer(txt(2230, "Design-Last p,Ed (KN/m) Feld"), i), Z.p[ix(i)], 0.01, 100000.0) != 0)
        return 1;
    return 0;
  }
  std::int64_t m = 0;
  for (;;) {
    if (m == 0 || m == 1)
      for (std::int64_t i = Z.i1; i <= Z.i2; ++i)
        if (zahl(mit_nummer(txt(2231, "max_As_Feld(cm²)"), i), Z.AsF[ix(i)], 0.1, 100.0) != 0) return 1;
    if (m == 0 || m == 2)
      for (std::int64_t j = 1; j <= Z.n + 1; ++j)
        if (zahl(mit_nummer(txt(2232, "max_As_Stütze(cm²)"), j), Z.AsS[ix(j)], 0.1, 100.0) != 0) return 1;
    if (m == 0 || m == 3)
      for (std::int64_t i = Z.i1; i <= Z.i2; ++i)
        if (schub_fragen(i) != 0) return 1;
    if (ja_nein(2246, "Bewehrung korrigieren ?", Z.bewehrung_korr) != 0) return 1;
    if (Z.bewehrung_korr != 1) return 0;
    m = 1;
    if (kzeichnen::wahl(2247, "welche Bewehrung korrigieren",
                        {{2248, "Feldbewehrung"}, {2249, "Stützbewehrung"}, {2250, "Schubbewehrung"}}, m) != 0)
      return 1;
  }
}

int DURCHLAUFTRAEGER() {
  if (CHECK(1) != 0) return 1;
  Z.statik_schalter = 0;
  Z.a[0] = 0.0;
  Z.mit_statik = 0;
  if (STBQ_DMS(txt(2200, "Mindest-dm der Längsbewehrung"), Z.dmL) != 0) return 0;
  if (zahl(txt(2201, "minimaler Stababstand quer der Längsbew. (m)"), Z.sL, 0.01, 10.0) != 0) return 0;
  if (STBQ_DMS(txt(2202, "Mindest-dm der Schubbewehrung"), Z.dmW) != 0) return 0;
  if (zahl(txt(2203, "minimaler Bügelabstand (m)"), Z.sW, 0.02, 1.0) != 0) return 0;
  if (geometrie_fragen() != 0) return 0;
  if (DLT_BEWEHRUNG_EINGABE() != 0) return 0;
  {
    double xa = 0.0, ya = 0.0, x = 0.0, y = 0.0;
    INILOC(xa, ya);
    if (BSLOC(txt(2204, "Ort des 1. Auflagers"), x, y, xa, ya, 1) != 0) return 0;
    Z.x0 = x;
    Z.y0 = y;
  }
  Z.G1 = 0;
  GRPBEG(Z.G1);
  const int g = DLT_GEOMETRIE();
  GRPEND();
  if (g != 0) return 1;
  if (Z.mit_statik == 1 && DLT_STATIK() != 0) return 1;
  Z.G2 = 0;
  GRPBEG(Z.G2);
  std::int64_t objekt = 9999;
  int r = 0;
  if (OBJBEG(objekt) != 0) {
    r = 1;
  } else if (DLT_BUEGEL() != 0 || DLT_FELDBEWEHRUNG() != 0 || DLT_STUETZBEWEHRUNG() != 0) {
    r = 1;
  } else {
    const std::int64_t n = Z.n;
    for (std::int64_t i = Z.i1; i <= Z.i2; ++i)
      for (std::int64_t s = 1; s <= 2; ++s) {
        if (!Z.schnitt[ix(i)][ix(s)]) continue;
        const std::int64_t j = std::clamp<std::int64_t>(s == 1 ? i : i + 1, 1, n + 1);
        const std::int64_t pos[3] = {Z.posS[ix(j)], Z.posF[ix(i)], Z.posW[ix(i)]};
        const double dm[3] = {Z.dS[ix(j)], Z.dF[ix(i)], Z.dW[ix(i)]};
        const double anzahl[3] = {Z.cntS[ix(j)], Z.cntF[ix(i)], 0.0};
        // The top bars of a section count in the schedule once per support;
        // the one top bar of a single field shows in both sections of that
        // field and counts in the first.
        std::int64_t f_oben = s - 1;
        if (n == 1)
          f_oben = i != 1 ? 0 : Z.kL == 0 ? (s == 1 ? 1 : 0) : s - 1;
        else if (i == 1 && Z.kL == 0)
          f_oben = 1;
        std::int64_t pn[10];
        double px[10], py[10];
        for (int k = 0; k < 10; ++k) {
          const auto& q = Z.P[ix(i)][ix(s)][static_cast<std::size_t>(k + 1)];
          pn[k] = q.nr, px[k] = q.x, py[k] = q.y;
        }
        DLT_SCHNITTBEWEHRUNG(s, pn, px, py, Z.c, pos, dm, anzahl, f_oben, s - 1);
      }
  }
  OBJEND();
  GRPEND();
  return r;
}

namespace {

// A mark at the point in an object of its own.
int objektmarke(Punkt& p, std::int64_t objekt) {
  std::int64_t o = objekt;
  if (OBJBEG(o) != 0) return 1;
  const int r = kbalken::marke(p);
  OBJEND();
  return r;
}

// Outline edges, end faces, steps of the soffit and the dimension chain.
int ansicht_kanten() {
  const std::int64_t n = Z.n;
  auto& S = Z.S;
  auto& Q = Z.Q;
  for (std::int64_t j = 1; j <= n + 1; ++j) {
    auto& s = S[ix(j)];
    if (kbalken::kante(s[1], s[2]) || kbalken::kante(s[3], s[4]) || kbalken::kante(s[3], s[5]) ||
        kbalken::kante(s[4], s[6]))
      return 1;
    if (j == 1 && Z.kL == 0 && kbalken::kante(s[1], s[3]) != 0) return 1;
    if (j == n + 1 && Z.kR == 0 && kbalken::kante(s[2], s[4]) != 0) return 1;
  }
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i) {
    auto& q = Q[ix(i)];
    if (kbalken::kante(q[1], q[2]) || kbalken::kante(q[3], q[4])) return 1;
    if (i == 0 && kbalken::kante(q[1], q[3]) != 0) return 1;
    if (i == n + 1 && kbalken::kante(q[2], q[4]) != 0) return 1;
  }
  for (std::int64_t j = 1; j <= n + 1; ++j) {
    const bool links = j - 1 >= Z.i1, rechts = j <= Z.i2;
    if (!links || !rechts) continue;
    const double hl = Z.h[ix(j - 1)], hr = Z.h[ix(j)];
    if (std::abs(hl - hr) <= 0.001) continue;
    if (hr > hl ? kbalken::kante(Q[ix(j - 1)][4], S[ix(j)][3]) : kbalken::kante(Q[ix(j)][3], S[ix(j)][4])) return 1;
  }
  double ymin = 0.0;
  for (std::int64_t j = 1; j <= n + 1; ++j) ymin = j == 1 ? S[1][5].y : std::min(ymin, S[ix(j)][5].y);
  std::int64_t linie = 0;
  if (kbalken::linie(S[ix(n + 1)][1].nr, S[1][2].nr, Z.yT + 0.3 - ymin, linie) != 0) return 1;
  for (std::int64_t j = 1; j <= n + 1; ++j)
    if (kbalken::mass(S[ix(j)][3].nr, S[ix(j)][4].nr, linie) != 0) return 1;
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i)
    if (kbalken::mass(Q[ix(i)][1].nr, Q[ix(i)][2].nr, linie) != 0) return 1;
  return 0;
}

}  // namespace

int DLT_GEOMETRIE() {
  const std::int64_t n = Z.n;
  if (n < 1 || n > 5) return 1;
  Z.a[0] = 0.0;
  Z.yT = Z.y0 + Z.h[0];
  const double yT = Z.yT;
  double x = Z.x0;
  for (std::int64_t j = 1; j <= n + 1; ++j) {
    const double H = std::max(Z.h[ix(j - 1)], Z.h[ix(j)]), a = Z.a[ix(j)];
    auto& s = Z.S[ix(j)];
    s[1] = {x, yT};
    s[2] = {x + a, yT};
    s[3] = {x, yT - H};
    s[4] = {x + a, yT - H};
    s[5] = {x, yT - H - 0.3};
    s[6] = {x + a, yT - H - 0.3};
    for (std::int64_t k = 1; k <= 6; ++k)
      if (objektmarke(s[ix(k)], 1001 + 8 * j + (k - 1)) != 0) return 1;
    x += a + Z.l[ix(j)];
  }
  x = Z.kL == 1 ? Z.x0 - Z.l[0] : Z.x0;
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i) {
    const double xa = x + Z.a[ix(i)], xe = xa + Z.l[ix(i)], h = Z.h[ix(i)];
    x = xe;
    auto& q = Z.Q[ix(i)];
    q[1] = {xa, yT};
    q[2] = {xe, yT};
    q[3] = {xa, yT - h};
    q[4] = {xe, yT - h};
    for (std::int64_t k = 1; k <= 4; ++k)
      if (objektmarke(q[ix(k)], 2001 + 8 * i + (k - 1)) != 0) return 1;
  }
  {
    std::int64_t o = 9998;
    if (OBJBEG(o) != 0) return 1;
    const int r = ansicht_kanten();
    OBJEND();
    if (r != 0) return 1;
  }
  // Two cross-sections per span in a row to the right of the beam.
  double W = 0.0;
  std::int64_t m = 0;
  const double xe = Z.Q[ix(Z.i2)][2].x, y = yT - Z.h[ix(Z.i2)];
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i)
    for (std::int64_t s = 1; s <= 2; ++s) {
      ++m;
      W += Z.bw[ix(i)];
      std::int64_t pn[10];
      double px[10], py[10];
      const auto I = ix(i);
      const int r = BALKEN_QUERSCHNITT(0, xe + W + 2.2 * static_cast<double>(m), y, m, typ_von(Z.typ[I]), Z.b[I],
                                       Z.hf[I], Z.bw[I], Z.h[I], pn, px, py);
      Z.schnitt[I][ix(s)] = r == 0;
      for (int k = 0; k < 10; ++k) Z.P[I][ix(s)][static_cast<std::size_t>(k + 1)] = {px[k], py[k], pn[k]};
      // A section that makes no section is missing with its bars; the beam
      // goes on, but says so.
      if (r != 0)
        OUT24(mit_nummer(txt(2655, "Querschnitt unzulässig, kein SCHNITT"), m));
    }
  return 0;
}

int BALKEN_QUERSCHNITT(std::int64_t objektflag, double x, double y, std::int64_t nummer, std::int64_t typ, double b,
                       double hf, double bw, double h, std::int64_t* punkte, double* X, double* Y) {
  (void)objektflag;  // both beam commands make the marks in the current object
  for (int k = 0; k < 10; ++k) punkte[k] = 0, X[k] = x, Y[k] = y;
  if (bw < 0.01 || h < 0.01) return 1;
  if (typ >= 2 && (bw >= b || hf < 0.01 || hf >= h)) return 1;
  const double u = kbalken::papiereinheit();
  kbalken::Voreinstellungen v;
  const double K = typ == 2 ? (b - bw) / 2.0 : typ == 3 ? b - bw : 0.0, Ko = std::max(K, 0.05);
  const double yf = y + h - hf;
  Punkt P[11];
  P[1] = {x, y};
  P[2] = {x + bw, y};
  P[3] = {x, y + h};
  P[4] = {x + bw, y + h};
  if (typ == 2 || typ == 3) {
    P[5] = {x, yf};
    P[6] = {x + bw, yf};
    P[7] = {x + bw + Ko, y + h};
    P[8] = {x + bw + Ko, yf};
    P[9] = typ == 2 ? Punkt{x - Ko, y + h} : Punkt{x, y + h};
    P[10] = typ == 2 ? Punkt{x - Ko, yf} : Punkt{x, y};
  } else {
    P[5] = {x, y};
    P[6] = {x + bw, y};
    P[7] = {x + bw, y + h};
    P[8] = {x + bw, y};
    P[9] = {x, y + h};
    P[10] = {x, y};
  }
  auto fertig = [&](int r) {
    for (int k = 0; k < 10; ++k) punkte[k] = P[k + 1].nr, X[k] = P[k + 1].x, Y[k] = P[k + 1].y;
    return r;
  };
  for (int k = 1; k <= 10; ++k)
    if (kbalken::marke(P[k]) != 0) return fertig(1);
  auto k = [&](int i, int j) { return kbalken::kante(P[i], P[j]) != 0; };
  if (k(1, 2) || k(3, 4)) return fertig(1);
  if (typ == 2) {
    if (k(10, 5) || k(6, 8) || k(9, 3) || k(7, 4) || k(7, 8) || k(9, 10) || k(1, 5) || k(2, 6)) return fertig(1);
  } else if (typ == 3) {
    if (k(6, 8) || k(7, 4) || k(7, 8) || k(2, 6) || k(1, 3)) return fertig(1);
  } else if (k(1, 3) || k(2, 4)) {
    return fertig(1);
  }
  std::int64_t rechts = 0, unten = 0;
  if (kbalken::linie(P[4].nr, P[2].nr, Ko + 2.0 * u, rechts) || kbalken::linie(P[2].nr, P[1].nr, 4.0 * u, unten))
    return fertig(1);
  auto m = [&](int i, int j, std::int64_t l) { return kbalken::mass(P[i].nr, P[j].nr, l) != 0; };
  if (m(1, 2, unten)) return fertig(1);
  if (typ == 2 && (m(6, 8, unten) || m(5, 10, unten))) return fertig(1);
  if (typ == 3 && m(6, 8, unten)) return fertig(1);
  if (typ == 2 || typ == 3 ? (m(2, 6, rechts) || m(6, 4, rechts)) : m(1, 3, rechts)) return fertig(1);
  std::int64_t w = 0;
  QV_ATT(kdb::TYP_TEXT, w);
  S_TXHGT(3, w, 0.0);
  S_TXCOL(3, w);
  S_TXAL(2, 3, w);
  ATT_VOREINSTELLUNG.font = -1;
  SV_ATT(kdb::TYP_TEXT, w);
  std::string t = kbase::pad(txt(2251, "SCHNITT"), 20);
  if (nummer >= 1) {
    const std::string z = std::to_string(nummer);
    t.replace(8, std::min<std::size_t>(z.size(), 12), z.substr(0, 12));
  }
  return fertig(kbalken::text((P[1].x + P[2].x) / 2.0, P[9].y + 5.0 * u, kbase::trim_right(t)));
}

void DLT_INIT() {
  Z = {};
  Z.sW = 0.05;
  Z.rS = 2.5;
  Z.dmW = 6.0;
  Z.dmL = 8.0;
  Z.dmLmax = 28.0;
  Z.sL = 0.01;
  Z.l.fill(3.01);
  Z.a.fill(0.3);
  for (auto* s : {&Z.typ, &Z.bw, &Z.h, &Z.b, &Z.hf}) s->fill(0.3);
  Z.AsF.fill(8.0);
  Z.AsS.fill(10.0);
  Z.aswL.fill(3.0);
  Z.aswR.fill(3.0);
  Z.aswM.fill(3.0);
  Z.p.fill(5.0);
  Z.stL.fill(1.0);
  Z.stR.fill(1.0);
}
