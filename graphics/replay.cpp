#include "graphics/replay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/system/errorfile.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "graphics/gks_haken.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"

GKS_KURVENPUNKTE_t GKS_KURVENPUNKTE;

namespace {

GKS_ELEMENTSPEICHER_t& EL = GKS_ELEMENTSPEICHER;

// Work buffers of the replay, reused by every call.
double rp_x[kPunktpuffer + 2], rp_y[kPunktpuffer + 2];
char textpuffer[kTextpuffer];
gint outcodes[kPunktpuffer + 2];
// Run buffers of the continuous line output and of the clipped fill.
double lauf_x[kPunktpuffer + 3], lauf_y[kPunktpuffer + 3];
double dc_x[kPunktpuffer + 3], dc_y[kPunktpuffer + 3];

bool gueltig(gint s) { return s >= 1 && s <= kElementsaetze; }
gint folge(gint s) { return gueltig(s) ? EL.next[s] : kEnde; }

gint outcode(const double* r, double x, double y) {
  gint c = 0;
  if (x < r[0]) c += 1;
  if (x > r[1]) c += 2;
  if (y < r[2]) c += 4;
  if (y > r[3]) c += 8;
  return c;
}

// Reads `anzahl` points, four a record, from the records after `satz`
// into x[ab..], y[ab..]; returns the last record read.
gint punkte_lesen(gint satz, gint anzahl, double* x, double* y, gint ab) {
  gint e = satz;
  for (gint k = 0; k < anzahl; k += 4) {
    e = folge(e);
    if (!gueltig(e)) break;
    for (gint j = 0; j < 4 && k + j < anzahl; ++j) {
      x[ab + k + j] = EL.r(std::int32_t(e), int(2 * j + 1));
      y[ab + k + j] = EL.r(std::int32_t(e), int(2 * j + 2));
    }
  }
  return e;
}

void fuellflaeche(gint modus, gint e, gint farbe) {
  GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  GKS_ATTRIBUTE_t& at = GKS_ATTRIBUTE;
  const std::int32_t k = std::int32_t(e);
  const gint n = std::clamp<gint>(EL.i(k, 1), 0, kPunktpuffer - 1);
  std::memset(fm.name, ' ', kMusternameLaenge);
  gint ln = std::clamp<gint>(EL.i(k, 2), 0, gint(kMusternameLaenge));
  if (ln > 0) GKTXRD(EL.i(k, 3), ln, fm.name, gint(kMusternameLaenge));
  gint stil = EL.i(k, 6);
  if ((modus == kReplayLoeschen || modus == kReplayHervorheben) && (stil == 6 || stil == 7))
    stil = 2;
  const gint a = folge(e);
  if (!gueltig(a)) return;
  const std::int32_t ak = std::int32_t(a);
  at.schraffurabstand = EL.r(k, 4);
  at.schraffurwinkel = EL.r(ak, 1);
  for (int j = 0; j < 4; ++j) fm.p[j] = EL.i(ak, 2 + j);
  fm.art = EL.i(ak, 6);
  fm.familien = std::clamp<gint>(EL.i(ak, 7), 0, kLinienfamilien);
  gint letzter = punkte_lesen(a, n, kgks::FA_X, kgks::FA_Y, 1);
  if (fm.art == 1 && fm.p[1] > 0) {
    const gint bits = fm.p[0] * fm.p[1] * fm.p[2] * fm.p[3];
    const gint w = std::clamp<gint>(bits / 64 + 1, 0, gint(kMusterworte));
    gint s = letzter;
    for (gint j = 0; j < w; j += 8) {
      s = folge(s);
      if (!gueltig(s)) break;
      for (gint q = 0; q < 8 && j + q < w; ++q) fm.worte[j + q] = EL.daten[s][q];
    }
  } else if (fm.art == 2 && fm.familien > 0) {
    static Wort tab[kLinienfamilienSpalten * kLinienfamilien];
    const gint m = fm.familien;
    GKELBR(letzter, kLinienfamilienSpalten, m, tab);
    for (int sp = 0; sp < kLinienfamilienSpalten; ++sp)
      for (gint z = 0; z < m; ++z) fm.tabelle[sp][z] = rw(tab[sp * m + z]);
  }
  kgks::flaeche_zeichnen(n, kgks::FA_X + 1, kgks::FA_Y + 1, farbe, stil, EL.i(k, 7), EL.r(k, 5));
}

void text(gint e, gint farbe) {
  const std::int32_t k = std::int32_t(e);
  const gint b = folge(e);
  const gint c = folge(b);
  if (!gueltig(b) || !gueltig(c)) return;
  const std::int32_t bk = std::int32_t(b), ck = std::int32_t(c);
  const double* clip = kgks::aktueller_clip();
  bool links = true, rechts = true, unten = true, oben = true;
  for (int j = 0; j < 4; ++j) {
    const double x = EL.r(bk, 2 * j + 1), y = EL.r(bk, 2 * j + 2);
    links = links && x <= clip[0];
    rechts = rechts && x >= clip[1];
    unten = unten && y <= clip[2];
    oben = oben && y >= clip[3];
  }
  if (links || rechts || unten || oben) return;
  gint n = std::clamp<gint>(EL.i(ck, 4), 0, gint(kTextpuffer));
  if (n > 0) GKTXRD(EL.i(ck, 3), n, textpuffer, gint(kTextpuffer));
  const std::string_view t(textpuffer, std::size_t(n));
  const gint font = EL.i(k, 1);
  const double x = EL.r(ck, 1), y = EL.r(ck, 2);
  if (font < 1) {
    if (kgks::KERN.gktxst && kgks::KERN.gktxau) {
      kgks::KERN.gktxst(e, farbe, EL.r(ck, 7));
      kgks::KERN.gktxau(0, n, t, x, y);
    }
    return;
  }
  double hoehe = 0;
  GKLNDC(1, EL.r(k, 7), hoehe, GKS_ARBEITSPLATZ.aktuell);
  if (!(hoehe > 1.0)) return;
  double xd, yd;
  GKNDDC(x, y, xd, yd, GKS_ARBEITSPLATZ.aktuell);
  const gint w6 = EL.i(ck, 6);
  const gint unter = w6 >= 10 ? 1 : 0;
  GKDTXT(t, n, xd, yd, farbe, font, hoehe, EL.r(k, 2), EL.r(k, 3) / 0.01745329251994,
         EL.i(ck, 5), w6 - 10 * unter, unter, EL.r(ck, 8), EL.i(k, 4), EL.i(k, 5));
}

}  // namespace

void GKREPL(const gint& modus, const gint& satz) {
  if (!gueltig(satz)) return;
  const std::int32_t e = std::int32_t(satz);
  const gint op = EL.opcode[e];
  gint farbe = EL.i(e, 8);
  if (modus == kReplayLoeschen) farbe = kgks::loeschfarbe();
  if (modus == kReplayHervorheben) farbe = kgks::hervorhebfarbe();
  const auto& K = kgks::KERN;
  switch (op) {
    case kOpMarker:
      if (K.gkmkau)
        K.gkmkau(EL.i(e, 6), EL.r(e, 7), EL.r(e, 7), EL.r(e, 1), EL.r(e, 2), farbe, EL.r(e, 5));
      break;
    case kOpPolylinie: {
      const gint n = std::clamp<gint>(EL.i(e, 5), 0, kGplMax);
      if (n < 2) break;
      rp_x[1] = EL.r(e, 1);
      rp_y[1] = EL.r(e, 2);
      rp_x[2] = EL.r(e, 3);
      rp_y[2] = EL.r(e, 4);
      punkte_lesen(satz, n - 2, rp_x, rp_y, 3);
      kgks::linie_zeichnen(n, rp_x + 1, rp_y + 1, farbe, EL.i(e, 6), EL.r(e, 7));
      break;
    }
    case kOpKreis: {
      const double x[2] = {EL.r(e, 1), EL.r(e, 3)}, y[2] = {EL.r(e, 2), EL.r(e, 4)};
      if (K.gkkrau) K.gkkrau(EL.i(e, 5), 1, 2, x, y, farbe, EL.i(e, 6), EL.r(e, 7));
      break;
    }
    case kOpBogen: {
      const gint c = folge(satz);
      if (!gueltig(c)) break;
      const std::int32_t ck = std::int32_t(c);
      const double x[4] = {EL.r(ck, 1), EL.r(ck, 3), EL.r(ck, 5), EL.r(ck, 5)};
      const double y[4] = {EL.r(ck, 2), EL.r(ck, 4), EL.r(ck, 6), EL.r(ck, 6)};
      if (K.gkkrau) K.gkkrau(EL.i(e, 5), 2, 4, x, y, farbe, EL.i(e, 6), EL.r(e, 7));
      break;
    }
    case kOpEllipse:
    case kOpEllipsenbogen: {
      double p[3] = {0, 0, EL.r(e, 5)};
      if (op == kOpEllipsenbogen) {
        const gint c = folge(satz);
        if (!gueltig(c)) break;
        p[0] = EL.r(std::int32_t(c), 1);
        p[1] = EL.r(std::int32_t(c), 2);
      }
      if (K.gkelau)
        K.gkelau(op - 4, EL.r(e, 1), EL.r(e, 2), EL.r(e, 3), EL.r(e, 4), p, farbe, EL.i(e, 6),
                 EL.r(e, 7));
      break;
    }
    case kOpKurve: {
      const gint n = std::clamp<gint>(EL.i(e, 1), 0, kGplMax);
      punkte_lesen(satz, n, rp_x, rp_y, 1);
      const gint art = EL.i(e, 3);
      auto aus = art == 1 ? K.gkbzau : art == 2 ? K.gkcuau : art == 3 ? K.gkspau : nullptr;
      if (aus) aus(n, rp_x + 1, rp_y + 1, EL.i(e, 4), EL.i(e, 5), farbe, EL.i(e, 6), EL.r(e, 7));
      break;
    }
    case kOpFlaeche:
      fuellflaeche(modus, satz, farbe);
      break;
    case kOpText:
      text(satz, farbe);
      break;
    case kOpBild: {
      gint n = std::clamp<gint>(EL.i(e, 7), 0, gint(kMusternameLaenge));
      std::memset(GKS_FUELLMUSTER.name, ' ', kMusternameLaenge);
      if (n > 0) GKTXRD(EL.i(e, 8), n, GKS_FUELLMUSTER.name, gint(kMusternameLaenge));
      GKIMAG(EL.r(e, 1), EL.r(e, 2), EL.r(e, 3), EL.r(e, 4));
      break;
    }
    default:
      break;
  }
}

void GKOUTC(const double rechteck[4], const gint& n, const double* x, const double* y,
            gint* codes) {
  const double w[4] = {rechteck[0] - 1e-10, rechteck[1] + 1e-10, rechteck[2] - 1e-10,
                       rechteck[3] + 1e-10};
  for (gint i = 0; i < n; ++i) codes[i] = outcode(w, x[i], y[i]);
}

void GKPLCL(const double rechteck[4], const gint& n, const double* x, const double* y, gint& m,
            double* xo, double* yo, gint& next) {
  m = 0;
  if (n > kPunktpuffer || n < 1) {
    next = std::max<gint>(n, 0) + 1;
    return;
  }
  const double* r = rechteck;
  const double w[4] = {r[0] - 1e-10, r[1] + 1e-10, r[2] - 1e-10, r[3] + 1e-10};
  gint* code = outcodes;  // code[i] for point i (1-based), code[n+1] = code[n]
  for (gint i = 1; i <= n; ++i) code[i] = outcode(w, x[i - 1], y[i - 1]);
  code[n + 1] = code[n];
  auto anhaengen = [&](double px, double py) {
    xo[m] = px;
    yo[m] = py;
    ++m;
  };
  gint i = 1;
  while (i <= n) {
    gint c1 = code[i], c2 = code[i + 1];
    if (c1 + c2 == 0) {
      anhaengen(x[i - 1], y[i - 1]);
      ++i;
      continue;
    }
    if (i == n) {
      next = n + 1;
      return;
    }
    double sx = x[i - 1], sy = y[i - 1], ex = x[i], ey = y[i];
    bool fern_geclippt = false;
    for (int schritt = 0; schritt < 16 && (c1 & c2) == 0; ++schritt) {
      if (c1 == 0) {
        anhaengen(sx, sy);
        if (fern_geclippt) {
          next = i + 1;
          return;
        }
        if (c2 == 0) break;
        std::swap(sx, ex);
        std::swap(sy, ey);
        c1 = c2;
        c2 = 0;
        fern_geclippt = true;
      }
      // Move the start onto the boundary of c1's lowest bit.
      const double dx = ex - sx, dy = ey - sy;
      if (c1 & 1) {
        sy += dy * (r[0] - sx) / dx;
        sx = r[0];
      } else if (c1 & 2) {
        sy += dy * (r[1] - sx) / dx;
        sx = r[1];
      } else if (c1 & 4) {
        sx += dx * (r[2] - sy) / dy;
        sy = r[2];
      } else if (c1 & 8) {
        sx += dx * (r[3] - sy) / dy;
        sy = r[3];
      }
      c1 = outcode(w, sx, sy);
    }
    ++i;
  }
  next = n + 1;
}

void GKFACL(const double rechteck[4], const gint& n_ein, const double* x, const double* y,
            const gint& kapazitaet, const gint&, gint& m, gint& polygone, gint* starts,
            double* xo, double* yo) {
  m = 0;
  polygone = 1;
  if (starts) starts[0] = 1;
  gint n = std::max<gint>(n_ein, 0);
  while (n > 1 && x[n - 1] == x[0] && y[n - 1] == y[0]) --n;
  if (n < 3) return;
  n = std::min<gint>(n, kClippunkte - 1);
  double* ax = GKS_KURVENPUNKTE.x + 1;
  double* ay = GKS_KURVENPUNKTE.y + 1;
  double* bx = GKS_KURVENPUNKTE.x + 1 + kClippunkte;
  double* by = GKS_KURVENPUNKTE.y + 1 + kClippunkte;
  std::copy(x, x + n, ax);
  std::copy(y, y + n, ay);
  gint anz = n;
  double *qx = ax, *qy = ay, *zx = bx, *zy = by;
  for (int grenze = 0; grenze < 4; ++grenze) {
    const double b = rechteck[grenze];
    const bool achse_x = grenze < 2;
    const bool minimum = grenze == 0 || grenze == 2;
    auto innen = [&](double px, double py) {
      const double v = achse_x ? px : py;
      return minimum ? v >= b : v <= b;
    };
    gint k = 0;
    for (gint i = 0; i < anz; ++i) {
      const double px = qx[i], py = qy[i];
      const gint j = (i + 1) % anz;
      const double nx = qx[j], ny = qy[j];
      if (innen(px, py)) {
        if (k >= kClippunkte) return;
        zx[k] = px;
        zy[k] = py;
        ++k;
      }
      const double p = achse_x ? px : py, q = achse_x ? nx : ny;
      if (std::min(p, q) < b && b < std::max(p, q)) {
        const double t = q == p ? 0.0 : (b - p) / (q - p);
        if (k >= kClippunkte) return;
        zx[k] = px + t * (nx - px);
        zy[k] = py + t * (ny - py);
        ++k;
      }
    }
    if (k == 0) return;
    anz = k;
    std::swap(qx, zx);
    std::swap(qy, zy);
  }
  if (qx[anz - 1] != qx[0] || qy[anz - 1] != qy[0]) {
    if (anz >= kClippunkte) return;
    qx[anz] = qx[0];
    qy[anz] = qy[0];
    ++anz;
  }
  gint zahl = anz;
  if (zahl > kapazitaet) {
    GKSIERR("GKFACL: TOO MUCH POINTS", zahl);
    zahl = std::max<gint>(kapazitaet, 0);
  }
  std::copy(qx, qx + zahl, xo);
  std::copy(qy, qy + zahl, yo);
  m = zahl;
}

void GKIMAG(const double& x, const double& y, const double& breite, const double& hoehe) {
  const double* c = kgks::aktueller_clip();
  double* d = GKS_ARBEITSPLATZ.geraete_clip;
  for (int k = 0; k < 4; ++k) d[k] = c[k];
  const gint w = GKS_ARBEITSPLATZ.aktuell;
  double px[4], py[4];
  GKNDDC(c[0], c[2], px[0], py[0], w);
  GKNDDC(c[1], c[2], px[1], py[1], w);
  GKNDDC(c[1], c[3], px[2], py[2], w);
  GKNDDC(c[0], c[3], px[3], py[3], w);
  double xd, yd, bd, hd;
  GKNDDC(x, y, xd, yd, w);
  GKLNDC(0, breite, bd, w);
  GKLNDC(1, hoehe, hd, w);
  gint status = 0;
  GKDBLD(status, std::string_view(GKS_FUELLMUSTER.name, kMusternameLaenge), 1.0, 0.0, 0, 0, 0, 0,
         nullptr, 0);
  if (status == 999) GKDBIP(4, px, py, xd, yd, bd, hd);
}

namespace kgks {

int linie_zeichnen(const gint& n, const double* x, const double* y, const gint& farbe,
                   const gint& typ, const double& breite) {
  if (KERN.gkltpl) return KERN.gkltpl(n, x, y, farbe, typ, breite);
  // Without the line-type module: every visible run drawn continuous.
  const gint w = GKS_ARBEITSPLATZ.aktuell;
  double bd = 0;
  GKLNDC(0, breite * 0.001, bd, w);
  double clip[4];
  std::copy(aktueller_clip(), aktueller_clip() + 4, clip);
  gint j = 1;
  while (j <= n) {
    gint m = 0, next = 0;
    GKPLCL(clip, n - j + 1, x + (j - 1), y + (j - 1), m, lauf_x, lauf_y, next);
    if (m == 0) break;
    for (gint k = 0; k < m; ++k) GKNDDC(lauf_x[k], lauf_y[k], dc_x[k], dc_y[k], w);
    GKDLIN(m, dc_x, dc_y, farbe, bd);
    j = j + next - 1;
  }
  return 0;
}

void flaeche_zeichnen(const gint& n, double* x, double* y, const gint& farbe, const gint& stil,
                      const gint& index, const double& breite) {
  if (KERN.gkhatc) {
    KERN.gkhatc(n, x, y, farbe, stil, index, breite);
    return;
  }
  // Without the hatch module: solid styles as the clipped polygon.
  if (stil != 1 && stil != 2) return;
  gint m = 0, poly = 0, start[1];
  GKFACL(aktueller_clip(), n, x, y, kPunktpuffer - 1, 1, m, poly, start, lauf_x, lauf_y);
  if (m < 3) return;
  const gint w = GKS_ARBEITSPLATZ.aktuell;
  for (gint k = 0; k < m; ++k) GKNDDC(lauf_x[k], lauf_y[k], dc_x[k], dc_y[k], w);
  gint idx = index;
  GKDFLA(m, dc_x, dc_y, 1, idx, farbe);
}

}  // namespace kgks
