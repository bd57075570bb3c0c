// The reinforcement of the continuous beam: stirrup laying areas, bottom
// and top bars in the elevation, and the bars of every cross-section.
#include <algorithm>
#include <cmath>

#include "construction/durchlauftraeger.h"
#include "design/konstruktionsregeln.h"
#include "detailing/bewehrung_export.h"
#include "graphics/primitive.h"

namespace {

auto& Z = DLT_ZUSTAND;
std::size_t ix(std::int64_t i) { return static_cast<std::size_t>(i); }

double zeichenhoehe() {
  gint fehler = 0;
  double ch = 0.0;
  GQCHH(fehler, ch);
  return fehler == 0 && std::isfinite(ch) ? ch : 0.0;
}

std::int64_t naechste_position() {
  std::int64_t p = 0;
  Q_SLPOS(p);
  return p + 1;
}

// A straight bar on three lines (left end, axis, right end) for the area
// as: diameter, count and position; its extract at (0, dy) and the extract
// text at (6 ch, 3 ch). 0 done (a shape or extract that cannot be made is
// skipped), 1 when the extract text fails.
int stab(const std::int64_t* linien, double as, double bw, double dy, std::int64_t& pos, double& dm,
         double& anzahl) {
  std::int64_t bf = 0;
  if (BFORM(bf, 3, linien, 0, 0, 0.0, 0.0) != 0) return 0;
  double ds = 0.0, abstand = Z.sL;
  std::int64_t k = 0, lagen = 0;
  STB_BIEGEBW(as, bw, Z.c, Z.dmL, Z.dmLmax, ds, abstand, k, lagen);
  dm = ds;
  anzahl = -static_cast<double>(k);
  pos = naechste_position();
  S_SLVOR(dm);
  std::int64_t r = bf;
  S_SLPOS(pos, r, 1);
  std::int64_t az = 0;
  if (AZUG(az, bf, 0.0, dy) != 0) return 0;
  const double ch = zeichenhoehe();
  return AZUGTX(az, 6.0 * ch, 3.0 * ch, 0.0) != 0 ? 1 : 0;
}

}  // namespace

int DLT_STUETZBEWEHRUNG() {
  const std::int64_t n = Z.n;
  const double c = Z.c;
  std::int64_t li[7]{}, re[7]{}, achse[7]{};
  for (std::int64_t j = 1; j <= n + 1; ++j) {
    const auto& s = Z.S[ix(j)];
    const double dl = j == 1 ? (Z.kL == 1 ? Z.l[0] - c : -0.05) : Z.l[ix(j - 1)] / 2.0 + 0.1;
    double dr = Z.l[ix(j)] / 2.0 + 0.1;
    if (j == n + 1)
      dr = Z.kR == 1 ? Z.l[ix(n + 1)] - c : -0.05;
    else if (n == 1 && Z.kR == 0)
      dr = -0.05;
    if (kbalken::linie(s[3].nr, s[1].nr, dl, li[j]) || kbalken::linie(s[2].nr, s[4].nr, dr, re[j]) ||
        kbalken::linie(s[2].nr, s[1].nr, c + 0.01, achse[j]))
      return 1;
  }
  const std::int64_t bis = n == 1 ? 1 : n + 1;
  for (std::int64_t j = 1; j <= bis; ++j) {
    const auto J = ix(j);
    const std::int64_t linien[3] = {li[j], achse[j], n == 1 ? re[2] : re[j]};
    if (stab(linien, Z.AsS[J], Z.bw[J], j % 2 == 0 ? 1.2 : 1.4, Z.posS[J], Z.dS[J], Z.cntS[J]) != 0) return 1;
  }
  if (n == 1) {
    Z.posS[2] = Z.posS[1];
    Z.dS[2] = Z.dS[1];
    Z.cntS[2] = Z.cntS[1];
  }
  return 0;
}

int DLT_FELDBEWEHRUNG() {
  const std::int64_t n = Z.n;
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i) {
    const auto I = ix(i);
    const auto& q = Z.Q[I];
    std::int64_t linien[3]{};
    if (kbalken::linie(q[3].nr, q[1].nr, i == 0 ? -0.05 : 0.15, linien[0]) ||
        kbalken::linie(q[3].nr, q[4].nr, Z.c + 0.01, linien[1]) ||
        kbalken::linie(q[2].nr, q[4].nr, i == n + 1 ? -0.05 : 0.15, linien[2]))
      return 1;
    if (stab(linien, Z.AsF[I], Z.bw[I], i % 2 == 0 ? -1.4 : -1.6, Z.posF[I], Z.dF[I], Z.cntF[I]) != 0) return 1;
  }
  return 0;
}

int DLT_BUEGEL() {
  for (std::int64_t i = Z.i1; i <= Z.i2; ++i) {
    const auto I = ix(i);
    const auto& q = Z.Q[I];
    std::int64_t oben = 0, unten = 0, links = 0, rechts = 0;
    if (kbalken::linie(q[2].nr, q[1].nr, Z.c, oben) || kbalken::linie(q[3].nr, q[4].nr, Z.c, unten) ||
        kbalken::linie(q[1].nr, q[3].nr, 0.01, links) || kbalken::linie(q[4].nr, q[2].nr, 0.01, rechts))
      return 1;
    std::int64_t grenze_l = links, grenze_r = rechts;
    const bool gestaffelt = Z.stag[I] == 1;
    if (gestaffelt && (kbalken::linie(q[1].nr, q[3].nr, Z.stL[I], grenze_l) ||
                       kbalken::linie(q[4].nr, q[2].nr, Z.stR[I], grenze_r)))
      return 1;
    // Diameter: the largest the three zones need; then each zone's spacing.
    const double asw[3] = {Z.aswL[I], Z.aswR[I], Z.aswM[I]};
    const std::int64_t kl[3] = {Z.clsL[I], Z.clsR[I], Z.cls[I]};
    const double h = Z.h[I];
    double dw = 6.0, s[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k) {
      double d = 6.0, sq = 0.0, sk = 0.0;
      if (STB_SCHUBBW(Z.beton, asw[k], 2, h, kl[k], Z.sW, d, sq, sk) == 0) dw = std::max(dw, d);
    }
    for (int k = 0; k < 3; ++k) {
      double d = dw, sq = 0.0, sk = 0.0;
      if (STB_SCHUBBW(Z.beton, asw[k], 2, h, kl[k], Z.sW, d, sq, sk) == 0) s[k] = sk;
    }
    Z.dW[I] = dw;
    Z.sBuegel[I] = s[2];
    S_SLVOR(dw);
    Z.posW[I] = naechste_position();
    const double xa = q[1].x, xe = q[2].x, l = Z.l[I], y = Z.yT + 0.5;
    auto flaeche = [&](std::int64_t r, std::int64_t li, double a1, double a2, double abstand, double x) {
      const std::int64_t linien[4] = {unten, r, oben, li};
      std::int64_t row = 0;
      if (VFLAECHE(row, linien, 1, a1, a2, abstand, x, y, 0.0, 0.0) != 0) return 1;
      return S_SLPOS(Z.posW[I], row, 1);
    };
    if (gestaffelt) {
      if (flaeche(grenze_l, links, 0.0, s[0], s[0], xa + Z.stL[I] / 4.0) != 0) return 1;
      if (flaeche(rechts, grenze_r, s[1], 0.0, s[1], xe - 0.75 * Z.stR[I] + s[1]) != 0) return 1;
    }
    if (flaeche(grenze_r, grenze_l, 0.0, 0.0, s[2], xa + Z.stL[I] + (l - Z.stL[I] - Z.stR[I]) / 4.0) != 0) return 1;
  }
  return 0;
}

int DLT_SCHNITTBEWEHRUNG(std::int64_t seite, const std::int64_t* punkte, const double* X, const double* Y, double c,
                         const std::int64_t* pos, const double* dm, const double* anzahl, std::int64_t faktor_oben,
                         std::int64_t faktor_unten) {
  kbalken::Schnittstaebe s;
  if (kbalken::linie(punkte[0], punkte[1], c, s.unten) || kbalken::linie(punkte[3], punkte[2], c, s.oben) ||
      kbalken::linie(punkte[1], punkte[3], c, s.rechts) || kbalken::linie(punkte[2], punkte[0], c, s.links))
    return 1;
  s.x0 = X[0];
  s.y0 = Y[0];
  s.bw = std::abs(X[1] - X[0]);
  s.h = std::abs(Y[0] - Y[2]);
  s.c = c;
  s.u = kbalken::papiereinheit();
  s.a = std::abs(X[2] - X[8]);
  s.lage_oben = {dm[0], anzahl[0], pos[0], faktor_oben};
  s.lage_unten = {dm[1], anzahl[1], pos[1], faktor_unten};
  s.lage_seite = {dm[1], -2.0, pos[1], faktor_unten};
  s.buegel = {dm[2], 0.0, pos[2], 1};
  s.auszug = seite == 1;
  return kbalken::schnittstaebe(s);
}
