#include "reinforcement/meshes/matte.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "drawing/marken.h"
#include "drawing/transformieren.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/mattenkatalog.h"

MT_ZUSTAND_t MT_ZUSTAND;

namespace {

constexpr std::int64_t kTyp = kdb::TYP_MATTE;
constexpr int kPrioritaet = 18;  // meshes in SEGMENT_PRIORITAETEN

std::int64_t bits(double v) { return std::bit_cast<std::int64_t>(v); }
double reell(std::int64_t v) { return std::bit_cast<double>(v); }

bool folgezeile(std::int64_t r) { return E_FELD_t::in_field(r) && E_FELD.typ(r) == -kTyp; }

void zeile_leeren(std::int64_t r) {
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(r, c) = 0;
  E_FELD.R(r, 1) = E_FELD.R(r, 2) = 0.0;
}

// A length as the labels write it (MASSTEXT with the given unit code).
std::string mass(double x, std::int64_t einheit, std::int64_t dezimalen) {
  std::string t(20, ' '), hoch(8, ' ');
  std::int64_t a = 0, e = 0, ha = 0, he = 0;
  MASSTEXT(x, einheit, dezimalen, t, a, e, 0, hoch, ha, he);
  if (a < 1 || e < a) return {};
  return t.substr(std::size_t(a - 1), std::size_t(e - a + 1));
}

std::string ziffern(std::int64_t n) {
  std::string t(20, ' ');
  std::int64_t a = 0, e = 0;
  ITEXT(n, t, a, e);
  if (a < 1 || e < a) return {};
  return t.substr(std::size_t(a - 1), std::size_t(e - a + 1));
}

// The unit code of mesh labels: 1 imperial, else 2 centimetres for meshes,
// 3 millimetres for trapezoidal sheets.
std::int64_t einheit_code() {
  if (CEINHEIT.system >= 2) return 1;
  return MATTEN_VERLEGEART == 1 ? 3 : 2;
}

// The common tail of both labels: the bent marker, the type name and the
// two dimensions.
std::string beschriftung(std::string t, bool gebogen, std::int64_t nummer, std::int64_t einheit,
                         std::int64_t dezimalen, double mass1, double mass2) {
  if (gebogen) {
    if (!t.empty()) t += ' ';
    t += kzeichnen::txt(1552, "BM").substr(0, 2);
  }
  if (!t.empty()) t += ' ';
  if (nummer > 0) {
    std::string name(std::size_t(kdb::kMeshNameLen), ' ');
    MATTE_NAME(nummer, name);
    t += kbase::trim_right(name);
  }
  t += ' ';
  t += mass(mass1, einheit, dezimalen);
  t += SONDERZEICHEN.z[5];
  t += mass(mass2, einheit, dezimalen);
  return t;
}

// A point at s along the unit direction (ux, uy) from A, lifted l to its
// left.
void punkt(double ax, double ay, double ux, double uy, double s, double l, double& x, double& y) {
  x = ax + s * ux - l * uy;
  y = ay + s * uy + l * ux;
}

}  // namespace

int MTEIN(std::int64_t& row) {
  MT_ZUSTAND_t& z = MT_ZUSTAND;
  if (row >= 1) {
    if (!E_FELD_t::in_field(row) || E_FELD.typ(row) != kTyp) return 1;
    const std::int64_t r2 = E_FELD.I(row, 4);
    if (E_FELD.I(row, 9) == 0) {
      E_FELD.R(row, 1) = z.breite;
      E_FELD.R(row, 2) = z.hoehe;
    }
    if (folgezeile(r2)) {
      E_FELD.R(r2, 1) = z.breite;
      E_FELD.R(r2, 2) = z.hoehe;
    }
    if (folgezeile(z.zeile3)) {
      E_FELD.I(z.zeile3, 7) = z.beton;
      E_FELD.I(z.zeile3, 8) = z.stahl;
      E_FELD.I(z.zeile3, 9) = z.verbund;
      E_FELD.R(z.zeile3, 1) = z.as_verhaeltnis;
    }
    return 0;
  }
  const bool frei = z.modus != 0;
  std::int64_t p1 = 0, p3 = 0;
  // What was raised is released again when a later step fails: no half
  // mesh, no stranded point.
  auto zurueck = [&] {
    if (p1 > 0) PKTLOE(p1);
    if (p3 > 0) PKTLOE(p3);
    return 1;
  };
  if (frei) {
    if (PKTEIN(p1, z.x1, z.y1) != 0) {
      p1 = 0;
      return 1;
    }
    if (PKTEIN(p3, z.x3, z.y3) != 0) {
      p3 = 0;
      return zurueck();
    }
  }
  std::int64_t h = 0;
  if (ELEMPLATZ(h) != 0) return zurueck();
  std::int64_t r2 = h + 1;
  if (ELEMPLATZ(r2) != 0) return zurueck();
  std::int64_t r3 = r2 + 1;
  if (ELEMPLATZ(r3) != 0) return zurueck();

  kzeichnen::zeile_stempeln(h, kTyp);
  E_FELD.I(h, 4) = r2;
  E_FELD.I(h, 8) = bits(double(ML_VORBELEGUNG.ML_MATTENART));
  E_FELD.I(h, 10) = 1;
  E_FELD.I(h, 11) = 1;

  zeile_leeren(r2);
  E_FELD.I(r2, 1) = -kTyp;
  E_FELD.I(r2, 4) = r3;
  E_FELD.I(r2, 5) = frei ? 1 : 0;
  if (frei) {
    E_FELD.I(r2, 7) = p1;
    E_FELD.I(r2, 8) = p3;
    E_FELD.I(r2, 9) = bits(z.winkel);
  } else {
    E_FELD.I(r2, 7) = z.linie;
    LIBEZZAHL(z.linie, 1);  // the line stays while the mesh stands on it
    E_FELD.I(r2, 9) = bits(z.t);
    E_FELD.I(r2, 10) = z.richtung;
  }
  E_FELD.I(r2, 11) = z.lage;
  E_FELD.I(r2, 12) = bits(z.v_textlage);
  E_FELD.I(r2, 13) = z.v_ohne_text;
  E_FELD.R(r2, 1) = z.v_breite;
  E_FELD.R(r2, 2) = z.v_hoehe;
  z.position = 0;

  zeile_leeren(r3);
  const auto& ml = ML_VORBELEGUNG;
  E_FELD.I(r3, 1) = -kTyp;
  E_FELD.I(r3, 7) = z.beton = ml.ML_BETON;
  E_FELD.I(r3, 8) = z.stahl = ml.ML_STAHL;
  E_FELD.I(r3, 9) = z.verbund = ml.ML_VERBUND;
  E_FELD.R(r3, 1) = z.as_verhaeltnis = ml.ML_AS_VERHAELTNIS;
  z.textzeile = 0;
  z.text.clear();
  row = h;
  return 0;
}

int MTLES(const std::int64_t& row) {
  MT_ZUSTAND_t& z = MT_ZUSTAND;
  if (row < 1 || !E_FELD_t::in_field(row) || E_FELD.typ(row) != kTyp) return 1;
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (!folgezeile(r2)) return 1;
  const std::int64_t r3 = E_FELD.I(r2, 4);
  z.zeile = row;
  z.zeile2 = r2;
  z.zeile3 = folgezeile(r3) ? r3 : 0;
  z.position = E_FELD.I(row, 7);
  z.nummer = kmatten::mattennummer(reell(E_FELD.I(row, 8)));
  z.modus = E_FELD.I(r2, 5);
  if (z.modus != 0) {
    z.punkt1 = E_FELD.I(r2, 7);
    z.punkt3 = E_FELD.I(r2, 8);
    if (PKTLES(z.punkt1, z.x1, z.y1) != 0 || PKTLES(z.punkt3, z.x3, z.y3) != 0) return 1;
    z.gx[0] = z.x1, z.gy[0] = z.y1, z.gx[2] = z.x3, z.gy[2] = z.y3;
    z.winkel = reell(E_FELD.I(r2, 9));
  } else {
    z.linie = E_FELD.I(r2, 7);
    z.t = reell(E_FELD.I(r2, 9));
    z.richtung = E_FELD.I(r2, 10);
  }
  z.lage = E_FELD.I(r2, 11);
  z.textlage = reell(E_FELD.I(r2, 12));
  z.ohne_text = E_FELD.I(r2, 13);
  z.breite = E_FELD.R(r2, 1);
  z.hoehe = E_FELD.R(r2, 2);
  z.textzeile = 0;
  z.text.clear();
  if (z.zeile3 > 0) {
    kmatten::zeile3_lesen(r3, z.beton, z.stahl, z.verbund, z.as_verhaeltnis, z.textzeile, z.text);
  }
  return 0;
}

int MATTE_TEXTRAHMEN(double dx[2], double dy[2], const double& anteil, const double& h, const double& zahlbreite,
                     double bx[7], double by[7], double& upx, double& upy) {
  std::int64_t gedreht = 0;
  CUPVEK(dx[0], dy[0], dx[1], dy[1], 0.0, 1.0, upx, upy, gedreht);
  if (gedreht != 0) {
    std::swap(dx[0], dx[1]);
    std::swap(dy[0], dy[1]);
  }
  double d = 0.0;
  V2ABSTAND(dx[0], dy[0], dx[1], dy[1], d);
  const double ux = d < 1e-30 ? 0.0 : (dx[1] - dx[0]) / d, uy = d < 1e-30 ? 0.0 : (dy[1] - dy[0]) / d;
  const double c = d * anteil, e = std::max(2.5 * h, zahlbreite) / 2.0;
  punkt(dx[0], dy[0], ux, uy, c - e, 0.4 * h, bx[0], by[0]);
  punkt(dx[0], dy[0], ux, uy, c + e, 0.4 * h, bx[1], by[1]);
  punkt(dx[0], dy[0], ux, uy, c + e, 2.9 * h, bx[2], by[2]);
  punkt(dx[0], dy[0], ux, uy, c - e, 2.9 * h, bx[3], by[3]);
  bx[4] = bx[0], by[4] = by[0];
  punkt(dx[0], dy[0], ux, uy, c, 1.65 * h, bx[5], by[5]);
  punkt(dx[0], dy[0], ux, uy, c + e + 0.5 * h, 1.65 * h, bx[6], by[6]);
  return 0;
}

int MT_GEOMETRIE(const std::int64_t& row) {
  MT_ZUSTAND_t& z = MT_ZUSTAND;
  if (z.modus != 0) {
    const double a = z.winkel * kzeichnen::kGradBogen, ca = std::cos(a), sa = std::sin(a);
    double abst = 0, t = 0;
    z.gx[0] = z.x1, z.gy[0] = z.y1, z.gx[2] = z.x3, z.gy[2] = z.y3;
    V2LOTF(z.x1, z.y1, z.x1 + ca, z.y1 + sa, z.x3, z.y3, z.gx[1], z.gy[1], abst, t);
    V2LOTF(z.x3, z.y3, z.x3 + ca, z.y3 + sa, z.x1, z.y1, z.gx[3], z.gy[3], abst, t);
    V2ABSTAND(z.gx[0], z.gy[0], z.gx[1], z.gy[1], z.breite);
    V2ABSTAND(z.gx[2], z.gy[2], z.gx[1], z.gy[1], z.hoehe);
    std::int64_t r = row;
    (void)MTEIN(r);  // every drawing refreshes the stored dimensions
  } else {
    // The line's drawn end points (entries 6 and 7 of its 1-based arrays).
    std::int64_t punkte[8]{}, art = 0;
    double x[8]{}, y[8]{};
    if (LILES(z.linie, punkte, x, y, art) != 0) return 1;
    LIRECH(z.linie, x, y);
    const double q1x = x[6], q1y = y[6], q2x = x[7], q2y = y[7];
    double l = 0.0;
    V2ABSTAND(q1x, q1y, q2x, q2y, l);
    if (art > 2 || l < 1e-9) {
      GKSIERR("Matte auf Linie: keine gerade Linie", z.linie);
      return 1;
    }
    double laengs = z.lage == 0 ? z.breite : z.hoehe, quer = z.lage == 0 ? z.hoehe : z.breite;
    if (z.richtung == 2 || z.richtung == 4) laengs = -laengs;
    if (z.richtung == 3 || z.richtung == 4) quer = -quer;
    double fx = 0, fy = 0;
    V2LOTAB(q1x, q1y, q2x, q2y, 0.0, z.t, z.gx[0], z.gy[0], fx, fy);
    V2LOTAB(q1x, q1y, q2x, q2y, quer, z.t, z.gx[1], z.gy[1], fx, fy);
    const double t2 = (z.t * l + laengs) / l;
    V2LOTAB(q1x, q1y, q2x, q2y, 0.0, t2, z.gx[3], z.gy[3], fx, fy);
    V2LOTAB(q1x, q1y, q2x, q2y, quer, t2, z.gx[2], z.gy[2], fx, fy);
  }
  z.gx[4] = z.gx[0], z.gy[4] = z.gy[0], z.gx[5] = z.gx[2], z.gy[5] = z.gy[2];
  z.dx[0] = z.gx[0], z.dy[0] = z.gy[0], z.dx[1] = z.gx[2], z.dy[1] = z.gy[2];
  gint fehler = 0;
  double h = 0.0, w = 0.0;
  GQCHH(fehler, h);
  GQCHW(fehler, w);
  const double zahlbreite = double(ziffern(z.position).size()) * w;
  return MATTE_TEXTRAHMEN(z.dx, z.dy, z.textlage, h, zahlbreite, z.bx, z.by, z.upx, z.upy);
}

int MTAUS(const std::int64_t& row) {
  MT_ZUSTAND_t& z = MT_ZUSTAND;
  SETATT(row);
  if (MT_GEOMETRIE(row) != 0) return 1;
  std::int64_t& status = E_FELD.I(row, 3);
  if ((status >> CBIT.gepickt) & 1) {
    // Catchable points at the corners instead of the mesh.
    status &= ~(std::int64_t{1} << CBIT.gepickt);
    for (int k = 0; k < 4; ++k) {
      std::int64_t m = 0, p = 0;
      double x = z.gx[k], y = z.gy[k];
      if (MAEIN(m, p, x, y) != 0 || MAAUS(m, x, y) != 0) return 1;
    }
    return 0;
  }
  kzeichnen::segment_auf(row, kPrioritaet);
  const auto la = kzeichnen::linienattribute(row);
  const bool dxf = kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.polyline;
  GPL(6, z.gx, z.gy);
  GPL(5, z.bx, z.by);
  if (dxf) {
    kzeichnen::DXF_SCHREIBER.polyline(6, z.gx, z.gy, la.lt, la.farbe, E_FELD.I(row, 6), la.breite);
    kzeichnen::DXF_SCHREIBER.polyline(5, z.bx, z.by, la.lt, la.farbe, E_FELD.I(row, 6), la.breite);
  }
  const double drehung = std::atan2(z.upy, z.upx) / kzeichnen::kGradBogen - 90.0;
  GSCHUP(z.upx, z.upy);
  GSTXAL(kAlMitte, kAlHalb);
  const std::string nr = ziffern(z.position);
  GTX(z.bx[5], z.by[5], nr);
  kzeichnen::dxf_beschriftung(row, nr, z.bx[5], z.by[5], drehung);
  if (z.ohne_text == 0) {
    // Flat: the dimensions of row 2; a mesh on a bending shape: those the
    // mesh list counts, bent when they differ from row 2 by more than 1 cm.
    bool gebogen = false;
    double b = z.breite, h = z.hoehe;
    const std::int64_t form = E_FELD.I(row, 9);
    if (form > 0) {
      std::int64_t punkte = 0;
      BFLES_MATTE(form, punkte);
      b = E_FELD.R(row, 1);
      h = E_FELD.R(row, 2);
      gebogen = punkte >= 3 && (std::fabs(b - z.breite) > 0.01 || std::fabs(h - z.hoehe) > 0.01);
    }
    std::string t;
    const std::int64_t faktor = E_FELD.I(row, 10);
    if (faktor != 1) t = ziffern(faktor) + SONDERZEICHEN.z[4];
    t = beschriftung(t, gebogen, z.nummer, einheit_code(), 1, h, b);
    if (z.textzeile > 0) t += " " + std::string(kbase::trim_right(z.text));
    GSTXAL(kAlLinks, kAlHalb);
    GTX(z.bx[6], z.by[6], t);
    kzeichnen::dxf_beschriftung(row, t, z.bx[6], z.by[6], drehung);
  }
  kzeichnen::segment_zu();
  return 0;
}

int MTLOE(const std::int64_t& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (folgezeile(r2)) {
    if (E_FELD.I(r2, 5) != 0) {
      for (int c : {7, 8})
        if (E_FELD.I(r2, c) > 0) PKTLOE(E_FELD.I(r2, c));
    } else {
      LIBEZZAHL(E_FELD.I(r2, 7), -1);
    }
    const std::int64_t r3 = E_FELD.I(r2, 4);
    if (folgezeile(r3) && E_FELD.I(r3, 11) > 0) TLOE(E_FELD.I(r3, 11));
  }
  ELEMFREI(row);
  return 0;
}

void MATTE_BESCHRIFTUNG(const std::int64_t& gebogen, const std::int64_t& einheit, const std::int64_t& dezimalen,
                        const std::int64_t& nummer, const std::int64_t& position, const std::int64_t& anzahl,
                        const double& mass1, const double& mass2, std::string& text, std::int64_t& ende) {
  const std::size_t laenge = text.size();
  std::string t;
  if (anzahl != 1) t = ziffern(anzahl) + SONDERZEICHEN.z[4];
  if (position > 0) t += ziffern(position);
  t = beschriftung(t, gebogen > 0, nummer, CEINHEIT.system >= 2 ? 1 : einheit, dezimalen, mass1, mass2);
  if (t.size() > laenge) t.resize(laenge);
  ende = std::int64_t(t.size());
  t.resize(laenge, ' ');
  text = t;
}

std::int64_t MATTEN_ANZAHL(const std::int64_t& modus, const double& l, const double& a, double& u,
                           std::int64_t& anzahl) {
  anzahl = 1;
  // One mesh covers, or nothing to lay, or meshes that would not advance.
  if (a < 0.001 || l < 0.001 || a >= l - 1e-9 || u >= a) return 1;
  if ((l - a) / (a - u) > 1e9) return 1;  // a lap a hair below the mesh length
  // The smallest k with a + (k - 1)(a - u) >= L.
  std::int64_t k = std::int64_t(std::ceil((l - a) / (a - u) - 1e-9)) + 1;
  while (a + double(k - 1) * (a - u) < l - 1e-9) ++k;
  anzahl = k;
  if (modus <= 0) u = (a * double(k) - l) / double(k - 1);
  return k;
}

namespace kmatten {

void zeile3_lesen(std::int64_t r3, std::int64_t& beton, std::int64_t& stahl, std::int64_t& verbund,
                  double& verhaeltnis, std::int64_t& textzeile, std::string& text) {
  beton = E_FELD.I(r3, 7);
  stahl = E_FELD.I(r3, 8);
  verbund = E_FELD.I(r3, 9);
  verhaeltnis = E_FELD.R(r3, 1);
  textzeile = E_FELD.I(r3, 11);
  text.clear();
  if (textzeile <= 0) return;
  char puffer[kdb::kTextLen];
  if (TLES(textzeile, puffer, kdb::kTextLen) != 0) {
    textzeile = 0;
    E_FELD.I(r3, 11) = 0;
  } else {
    text.assign(puffer, std::size_t(kdb::kTextLen));
  }
}

namespace {

// Direction angle (degrees) of a free mesh mirrored at an axis of direction
// phi (radians): corners 2 and 4 lie on lines of that direction, so the
// mirrored rectangle is the mirror image.
double gespiegelt(double winkel, double phi) {
  return std::remainder(2.0 * phi / kzeichnen::kGradBogen - winkel, 360.0);
}

// A free mesh's angle (degrees) under the turn or mirror a: the copy's and
// the point edit's.
double winkel_abgebildet(double winkel, const kzeichnen::Abbildung& a) {
  if (a.art == kzeichnen::Abbildung::drehen) return std::remainder(winkel + a.grad, 360.0);
  if (a.art == kzeichnen::Abbildung::spiegeln) return gespiegelt(winkel, a.phi);
  return winkel;
}

// Copy, rotate and mirror: a free mesh as a new mesh with the moved
// corners and the source's dimensions, list values, materials and label
// settings; meshes on a line stay where their line is (passed over).
int matte_kopieren(std::int64_t row, const kzeichnen::Abbildung& a) {
  auto& z = MT_ZUSTAND;
  if (MTLES(row) != 0) return 1;
  if (z.modus == 0) return 2;
  const std::int64_t q2 = z.zeile2, q3 = z.zeile3;
  double x[2] = {z.x1, z.x3}, y[2] = {z.y1, z.y3};
  a.punkte(2, x, y);
  z.x1 = x[0], z.y1 = y[0], z.x3 = x[1], z.y3 = y[1];
  z.winkel = winkel_abgebildet(z.winkel, a);
  std::int64_t neu = 0;
  if (MTEIN(neu) != 0) return 1;
  kzeichnen::attribute_uebernehmen(row, neu);
  for (int c = 7; c <= 11; ++c) E_FELD.I(neu, c) = E_FELD.I(row, c);
  E_FELD.R(neu, 1) = E_FELD.R(row, 1);
  E_FELD.R(neu, 2) = E_FELD.R(row, 2);
  const std::int64_t n2 = E_FELD.I(neu, 4), n3 = E_FELD.I(n2, 4);
  E_FELD.I(n2, 12) = E_FELD.I(q2, 12);
  E_FELD.I(n2, 13) = E_FELD.I(q2, 13);
  E_FELD.R(n2, 1) = E_FELD.R(q2, 1);
  E_FELD.R(n2, 2) = E_FELD.R(q2, 2);
  // The copy keeps the materials of its source: with the presets' it
  // would disagree with the other meshes of its position. The additional
  // text line stays the source's own.
  if (q3 > 0) {
    for (int c = 7; c <= 9; ++c) E_FELD.I(n3, c) = E_FELD.I(q3, c);
    E_FELD.R(n3, 1) = E_FELD.R(q3, 1);
  }
  if (MTLES(neu) != 0) return 1;
  return MTAUS(neu);
}

// The point edit moved the corner points of a free mesh; its angle follows
// (row 2, column 9) as a copy's would. Meshes on a line have no points of
// their own.
void matte_nachfuehren(std::int64_t row, const kzeichnen::Abbildung& a) {
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (!folgezeile(r2) || E_FELD.I(r2, 5) == 0) return;
  E_FELD.I(r2, 9) = bits(winkel_abgebildet(reell(E_FELD.I(r2, 9)), a));
}

}  // namespace

void matten_anmelden() {
  kzeichnen::kopierklasse_eintragen(kTyp, &matte_kopieren);
  kzeichnen::nachfuehrung_eintragen(kTyp, &matte_nachfuehren);
  kdb::kopf_binden(150, &MT_ZUSTAND.lage);
  kdb::kopf_binden(151, &MT_ZUSTAND.v_textlage);
  kdb::klasse_eintragen(17, {[](std::int64_t& r) { return MTLES(r); }, [](std::int64_t& r) { return MTAUS(r); },
                             [](std::int64_t& r) { return MTLOE(r); }, nullptr});
}

}  // namespace kmatten
