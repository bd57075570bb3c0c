#include "construction/balken_hilfen.h"

#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "design/verankerung.h"
#include "detailing/bewehrung_export.h"

namespace kbalken {

int marke(Punkt& p) {
  std::int64_t el = 0;
  p.nr = 0;
  return MARKE(el, p.nr, p.x, p.y);
}

int kante(Punkt& a, Punkt& b) {
  std::int64_t el = 0, p[2] = {a.nr, b.nr};
  double x[2] = {a.x, b.x}, y[2] = {a.y, b.y};
  if (KANTE(el, p, x, y) != 0) return 1;
  a.nr = p[0];
  b.nr = p[1];
  return 0;
}

int linie(std::int64_t p1, std::int64_t p2, double abstand, std::int64_t& row) {
  std::int64_t p[2] = {p1, p2};
  row = 0;
  return LINIE(row, p, 2, abstand, 0.0);
}

int mass(std::int64_t p1, std::int64_t p2, std::int64_t linie) {
  std::int64_t el = 0, p[2] = {p1, p2};
  return VERMAS(el, p, linie, 1, 0.0, 0);
}

int text(double x, double y, std::string_view t) {
  std::int64_t el = 0, p = 0, ref = 0;
  double w = 0.0;
  return TEXTE(el, p, x, y, w, ref, t);
}

void titelschrift(std::int64_t hoehe, std::int64_t farbe, std::int64_t h_ausrichtung, std::int64_t v_ausrichtung) {
  std::int64_t w = 0;
  QV_ATT(kdb::TYP_TEXT, w);
  S_TXHGT(hoehe, w, 0.0);
  S_TXCOL(farbe, w);
  S_TXAL(h_ausrichtung, v_ausrichtung, w);
  ATT_VOREINSTELLUNG.font = -1;
  SV_ATT(kdb::TYP_TEXT, w);
}

double papiereinheit() {
  double s = 0.0;
  if (Q_ACTMAS(s) != 0) s = 0.0;
  return 0.005 * s;
}

std::string mit_nummer(std::string_view prompt, std::int64_t n) {
  std::string t(prompt);
  t += ' ';
  t += std::to_string(n);
  return t;
}

namespace {

// The schedule position of a laying line or bending shape: the next free
// one or the given one, the diameter as the schedule preset first.
int nummerieren(const Lage& l, bool naechste, std::int64_t row) {
  std::int64_t pos = l.pos;
  if (naechste) {
    std::int64_t hoechste = 0;
    Q_SLPOS(hoechste);
    pos = hoechste + 1;
  }
  if (pos < 1) return 0;
  S_SLVOR(l.dm);
  std::int64_t r = row;
  return S_SLPOS(pos, r, l.faktor);
}

// A laying line on start, base and end line with its positioning mark of
// kind 5 at (xm, ym).
int lage(const Schnittstaebe& s, std::int64_t start, std::int64_t basis, std::int64_t ende, double e,
         double anzahl, const Lage& l, double xm, double ym) {
  const std::int64_t linien[3] = {start, basis, ende};
  std::int64_t row = 0;
  if (VLINIE(row, linien, 0.02, e, 0.02, anzahl) != 0) return 1;
  if (nummerieren(l, s.naechste, row) != 0) return 1;
  std::int64_t mark = 0;
  return VLPOS(mark, row, 5, xm, ym);
}

}  // namespace

int schnittstaebe(Schnittstaebe& s) {
  const double xm = s.x0 - 3.0 * s.u - s.a;
  if (lage(s, s.rechts, s.oben, s.links, 0.02, s.lage_oben.anzahl, s.lage_oben, xm, s.y0 + s.h + 3.0 * s.u) != 0)
    return 1;
  const double ds = s.buegel.dm / 1000.0, hw = s.h - 2.0 * s.c - 2.0 * ds;
  if (hw > 0.3 &&
      lage(s, s.links, s.unten, s.rechts, ds + hw / 2.0, -2.0, s.lage_seite, xm, s.y0 - s.u) != 0)
    return 1;
  if (lage(s, s.links, s.unten, s.rechts, 0.02, s.lage_unten.anzahl, s.lage_unten, xm, s.y0 - 3.0 * s.u) != 0)
    return 1;
  // The stirrup: a closed loop overlapping by two sides, hooks at both ends.
  double lh = 0.0;
  STB_LHAK(s.buegel.dm, 0, lh);
  const std::int64_t linien[6] = {s.rechts, s.oben, s.links, s.unten, s.rechts, s.oben};
  std::int64_t bf = 0;
  if (BFORM(bf, 6, linien, 4, 4, lh, lh) != 0) return 1;
  if (nummerieren(s.buegel, s.naechste, bf) != 0) return 1;
  if (s.auszug) {
    std::int64_t az = 0;
    if (AZUG(az, bf, 0.0, -s.h - 5.0 * s.u) != 0) return 1;
    if (AZUGTX(az, -s.bw - 1.5 * s.u, -(s.u + s.h), 0.0) != 0) return 1;
  }
  std::int64_t pz = 0;
  return PZEICH(pz, bf, 3, -s.a - s.c - 3.0 * s.u, 0.0, 0.8);
}

}  // namespace kbalken
