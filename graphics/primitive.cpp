/*
 * Takes output calls in world coordinates, converts them to NDC with the current transformation,
 * appends them as element records while a segment is open and draws them while output is visible.
 * The attribute setters and the pattern routines only fill shared state that the next output call
 * reads, so they must run before it. Lengths are scaled when they are set, so the transformation
 * must be chosen before the setter. An element of several records starts with a header of positive
 * opcode followed by records with the negated opcode, and its space is checked before the first
 * one is written.
 */
#include "graphics/primitive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "graphics/gks_haken.h"
#include "graphics/picking.h"
#include "graphics/replay.h"
#include "graphics/segmente.h"
#include "platform/ausgabe.h"
#include "platform/zeichnen.h"

GKS_ATTRIBUTE_t GKS_ATTRIBUTE;

namespace {
std::int64_t g_musterworte[kMusterworte];
}

// The name is blank-padded text without a terminator, so an unset name trims to length 0 in GFA.
// The pattern words live in a static array outside the struct; a copy of the struct would share
// them.
GKS_FUELLMUSTER_t::GKS_FUELLMUSTER_t() {
  std::memset(name, ' ', sizeof name);
  worte = g_musterworte;
}
GKS_FUELLMUSTER_t GKS_FUELLMUSTER;

namespace kgks {
// Work buffers filled from index 1 and overwritten by the next call of the same kind. Bezier
// curves use the FA pair together with areas, the other curves the CU pair.
double PL_X[kPunktpuffer + 2], PL_Y[kPunktpuffer + 2];
double FA_X[kPunktpuffer + 2], FA_Y[kPunktpuffer + 2];
double CU_X[kPunktpuffer + 2], CU_Y[kPunktpuffer + 2];

void attribute_standard() { GKS_ATTRIBUTE = GKS_ATTRIBUTE_t{}; }
}  // namespace kgks

namespace {

GKS_ATTRIBUTE_t& A = GKS_ATTRIBUTE;

gint trafo() { return GKS_TRANSFORMATION.aktuell; }
double sx() { return GKS_TRANSFORMATION.sx[trafo()]; }
double sy() { return GKS_TRANSFORMATION.sy[trafo()]; }

// An element of several records is stored whole or not at all: a part of
// it would make the replay read the records of other elements as its own.
bool platz(gint saetze) {
  // On refusal the callers still draw the element; it is just missing from the segment.
  const gint frei = kElementsaetze - GKS_ELEMENTSPEICHER.kopf.anzahl;
  if (saetze <= frei) return true;
  kgks::voll_melden(GKS_ELEMENTSPEICHER.kopf, "elins: el table full");
  return false;
}

// The input counts from 0 and the output from 1, which is why drawing calls later pass xn + 1.
void umrechnen(gint n, const double* x, const double* y, double* xn, double* yn) {
  const gint t = trafo();
  for (gint i = 0; i < n; ++i) GKWCND(x[i], y[i], xn[i + 1], yn[i + 1], t);
}

// Appends records of four points each (points ab..n of the 1-based buffer).
void punktsaetze(gint opcode, const double* xn, const double* yn, gint ab, gint n) {
  for (gint k = ab; k <= n; k += 4) {
    // Zeroed so that the unused places of the last record hold 0. For points 3 to 7 the first
    // record takes 3 to 6, the second takes 7 and leaves six words 0.
    Wort w[8]{};
    for (gint j = 0; j < 4 && k + j <= n; ++j) {
      w[2 * j] = wr(xn[k + j]);
      w[2 * j + 1] = wr(yn[k + j]);
    }
    kgks::satz_anhaengen(opcode, w);
  }
}

// Records needed for n points at four each: 5 points give 8/4 = 2, 0 points give 3/4 = 0.
gint aufrunden4(gint n) { return (n + 3) / 4; }

// Common path of the three curve kinds: art 1 is Bezier, 2 cubic, 3 spline. The number is stored
// in the header, where picking uses it to choose the matching distance routine, so the numbering
// must stay the same in both places.
void kurve(gint art, const char* meldung, gint n, const double* x, const double* y,
           gint geschlossen, gint punkte) {
  // Accepts 3 to 3999 points; other counts are reported and neither stored nor drawn.
  if (n - 3 < 0 || n - 3 > 3996) {
    GKSIERR(meldung, n);
    return;
  }
  double* bx = art == 1 ? kgks::FA_X : kgks::CU_X;
  double* by = art == 1 ? kgks::FA_Y : kgks::CU_Y;
  umrechnen(n, x, y, bx, by);
  if (kgks::segment_offen() && platz(1 + aufrunden4(n))) {
    Wort w[8] = {wi(n), wi(aufrunden4(n)), wi(art), wi(geschlossen), wi(punkte),
                 wi(A.linientyp), wr(A.linienbreite), wi(A.linienfarbe)};
    kgks::satz_anhaengen(kOpKurve, w);
    punktsaetze(-kOpKurve, bx, by, 1, n);
  }
  if (kgks::sichtbar()) {
    const auto& K = kgks::KERN;
    auto aus = art == 1 ? K.gkbzau : art == 2 ? K.gkcuau : K.gkspau;
    // A hook that is not set means the curve is stored but not drawn.
    if (aus) aus(n, bx + 1, by + 1, geschlossen, punkte, A.linienfarbe, A.linientyp, A.linienbreite);
  }
}

// The stroke-text state from the current attributes.
void strichtext_vorbereiten() {
  if (kgks::KERN.gktxst) kgks::KERN.gktxst(0, A.textfarbe, A.textlinienbreite);
}

// Extent box of a text in NDC: stroke fonts by the stroke-text layout,
// TrueType by the shell's text measure on the current workstation.
void textbox(double xn, double yn, std::string_view t, gint l, double& sxn, double& syn,
             double* ex, double* ey) {
  // All corners start at the text point, so without a layout hook the box shrinks to that point
  // instead of holding undefined values.
  for (int k = 0; k < 4; ++k) {
    ex[k] = xn;
    ey[k] = yn;
  }
  sxn = xn;
  syn = yn;
  if (A.font <= 0) {
    double kx, ky;
    if (kgks::KERN.gktxex) kgks::KERN.gktxex(xn, yn, l, t, sxn, syn, kx, ky, ex, ey);
    return;
  }
  const gint w = GKS_ARBEITSPLATZ.aktuell;
  double xd, yd, sd, td, dx[4], dy[4];
  // The shell measures in device units, so the point goes from NDC to device and the corners and
  // end point come back the same way.
  GKNDDC(xn, yn, xd, yd, w);
  GKTXBX(xd, yd, t, l, sd, td, dx, dy);
  for (int k = 0; k < 4; ++k) GKDCND(dx[k], dy[k], ex[k], ey[k], w);
  GKDCND(sd, td, sxn, syn, w);
}

}  // namespace

void GPL(const gint& n, const double* x, const double* y) {
  // Accepts 2 to 3999 points.
  if (n - 2 < 0 || n - 2 > 3997) {
    GKSIERR("gpl: too many points, max.", 4000);
    return;
  }
  double* xn = kgks::PL_X;
  double* yn = kgks::PL_Y;
  umrechnen(n, x, y, xn, yn);
  // The header carries the first two points, so a two-point line needs one record. Seven points
  // need 1 + 2 = 3, as the remaining five fill two records.
  if (kgks::segment_offen() && platz(1 + aufrunden4(n - 2))) {
    Wort w[8] = {wr(xn[1]), wr(yn[1]), wr(xn[2]), wr(yn[2]),
                 wi(n),     wi(A.linientyp), wr(A.linienbreite), wi(A.linienfarbe)};
    kgks::satz_anhaengen(kOpPolylinie, w);
    punktsaetze(-kOpPolylinie, xn, yn, 3, n);
  }
  if (kgks::sichtbar())
    kgks::linie_zeichnen(n, xn + 1, yn + 1, A.linienfarbe, A.linientyp, A.linienbreite);
}

// Each marker becomes an element of its own with a single record. Space is checked per marker, so
// when the store fills up midway the earlier ones stay stored and the rest are only drawn.
void GPM(const gint& n, const double* x, const double* y) {
  for (gint i = 0; i < n; ++i) {
    double xn, yn;
    GKWCND(x[i], y[i], xn, yn, trafo());
    if (kgks::sichtbar() && kgks::KERN.gkmkau)
      kgks::KERN.gkmkau(A.markertyp, A.markergroesse, A.markergroesse, xn, yn, A.markerfarbe,
                        A.markerbreite);
    if (kgks::segment_offen() && platz(1)) {
      Wort w[8] = {wr(xn), wr(yn), 0, 0, wr(A.markerbreite), wi(A.markertyp),
                   wr(A.markergroesse), wi(A.markerfarbe)};
      kgks::satz_anhaengen(kOpMarker, w);
    }
  }
}

void GFA(const gint& c, const double* x, const double* y) {
  // c includes the closing point: 4 to 4000 points are accepted, and the n = c - 1 points without
  // the closing one are stored and drawn.
  if (c - 4 < 0 || c - 4 > 3996) {
    GKSIERR("gfa:n_punkte > max_punkte", c - 1);
    return;
  }
  const gint n = c - 1;
  double* xn = kgks::FA_X;
  double* yn = kgks::FA_Y;
  umrechnen(n, x, y, xn, yn);
  GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  if (kgks::segment_offen()) {
    const std::string_view name =
        kbase::trim_right(std::string_view(fm.name, kMusternameLaenge));
    gint l = gint(name.size());
    // Without a name and a pattern, styles 6 and 7 fall back to 2. This changes the attribute
    // itself, so it also holds for the drawing below and for later areas until GSFAIS sets a new
    // style.
    if (l == 0 && (A.fuellstil == 6 || A.fuellstil == 7) && fm.art <= 0) A.fuellstil = 2;
    gint worte = 0;
    // Same word count as in GKSPAT, so as many words are stored as were copied there. With 32, 32,
    // 1, 1 it is 1024/64 + 1 = 17 words, which take (17 + 7)/8 = 3 records.
    if (fm.art == 1 && fm.p[1] > 0)
      worte = std::clamp<gint>(fm.p[0] * fm.p[1] * fm.p[2] * fm.p[3] / 64 + 1, 0,
                               gint(kMusterworte));
    const gint m = std::clamp<gint>(fm.familien, 0, kLinienfamilien);
    gint muster_saetze = 0;
    if (fm.art == 1) muster_saetze = (worte + 7) / 8;
    if (fm.art == 2) muster_saetze = (kLinienfamilienSpalten * m + 7) / 8;
    // Header and attribute record, the points and the pattern are reserved together, since a
    // replay needs all of them.
    if (platz(2 + aufrunden4(n) + muster_saetze)) {
      gint erste = 0;
      if (l > 0) {
        // The start must be taken before TXINS, because the insertion begins at the free position.
        // Afterwards l is the length really stored, and with 0 the start is cleared too.
        erste = GKS_TEXTSPEICHER.kopf.frei;
        l = TXINS(name, l);
        if (l == 0) erste = 0;
      }
      Wort kopf[8] = {wi(n), wi(l), wi(erste), wr(A.schraffurabstand), wr(A.linienbreite),
                      wi(A.fuellstil), wi(A.fuellindex), wi(A.fuellfarbe)};
      kgks::satz_anhaengen(kOpFlaeche, kopf);
      // Must directly follow the header: picking skips exactly this one record to reach the
      // points.
      Wort attr[8] = {wr(A.schraffurwinkel), wi(fm.p[0]), wi(fm.p[1]), wi(fm.p[2]),
                      wi(fm.p[3]), wi(fm.art), wi(fm.familien), 0};
      kgks::satz_anhaengen(-kOpFlaeche, attr);
      punktsaetze(-kOpFlaeche, xn, yn, 1, n);
      if (fm.art == 1) {
        for (gint j = 0; j < worte; j += 8) {
          Wort w[8]{};
          for (gint q = 0; q < 8; ++q)
            if (j + q < gint(kMusterworte)) w[q] = Wort(fm.worte[j + q]);
          kgks::satz_anhaengen(-kOpFlaeche, w);
        }
      } else if (fm.art == 2 && m > 0) {
        static Wort tab[kLinienfamilienSpalten * kLinienfamilien];
        // Packs the columns to m values each without gaps, so that only the used rows are stored.
        // With m = 3, column 2, row 1 lands at index 7.
        for (int sp = 0; sp < kLinienfamilienSpalten; ++sp)
          for (gint z = 0; z < m; ++z) tab[sp * m + z] = wr(fm.tabelle[sp][z]);
        GKELBL(-kOpFlaeche, kLinienfamilienSpalten, m, tab);
      }
    }
  }
  if (kgks::sichtbar())
    kgks::flaeche_zeichnen(n, xn + 1, yn + 1, A.fuellfarbe, A.fuellstil, A.fuellindex,
                           A.linienbreite);
}

void GBEZIER(const gint& n, const double* x, const double* y, const gint& geschlossen,
             const gint& punkte) {
  kurve(1, "gbezier:npunkte<1000", n, x, y, geschlossen, punkte);
}
void GCUBICC(const gint& n, const double* x, const double* y, const gint& geschlossen,
             const gint& punkte) {
  kurve(2, "gcubicc:npunkte<150", n, x, y, geschlossen, punkte);
}
void GSPLINE(const gint& n, const double* x, const double* y, const gint& geschlossen,
             const gint& punkte) {
  kurve(3, "gcubicc:npunkte<150", n, x, y, geschlossen, punkte);
}

void GKCIRC(const gint& n, const double* x, const double* y, const gint& art,
            const gint& fuellung) {
  const gint t = trafo();
  if (art == 1 && n >= 2) {
    // A rim point closer than 1e-5 world units to the centre gives no usable radius; the call then
    // does nothing.
    if (std::hypot(x[1] - x[0], y[1] - y[0]) < 1e-5) return;
    double xn[2], yn[2];
    for (int k = 0; k < 2; ++k) GKWCND(x[k], y[k], xn[k], yn[k], t);
    if (kgks::sichtbar() && kgks::KERN.gkkrau)
      kgks::KERN.gkkrau(fuellung, 1, 2, xn, yn, A.linienfarbe, A.linientyp, A.linienbreite);
    if (kgks::segment_offen() && platz(1)) {
      Wort w[8] = {wr(xn[0]), wr(yn[0]), wr(xn[1]), wr(yn[1]), wi(fuellung),
                   wi(A.linientyp), wr(A.linienbreite), wi(A.linienfarbe)};
      kgks::satz_anhaengen(kOpKreis, w);
    }
  } else if (art == 2 && n >= 3) {
    if (std::hypot(x[1] - x[0], y[1] - y[0]) < 1e-5 || std::hypot(x[2] - x[0], y[2] - y[0]) < 1e-5)
      return;
    double xn[4], yn[4];
    for (int k = 0; k < 3; ++k) GKWCND(x[k], y[k], xn[k], yn[k], t);
    // The drawing hook receives four points for an arc; the end point is repeated to fill the
    // fourth.
    xn[3] = xn[2];
    yn[3] = yn[2];
    if (kgks::sichtbar() && kgks::KERN.gkkrau)
      kgks::KERN.gkkrau(fuellung, 2, 4, xn, yn, A.linienfarbe, A.linientyp, A.linienbreite);
    if (kgks::segment_offen() && platz(2)) {
      // The arc header holds only attributes and zeros. Centre, start and end point are in the
      // second record, where picking looks for them.
      Wort h[8] = {0, 0, 0, 0, wi(fuellung), wi(A.linientyp), wr(A.linienbreite),
                   wi(A.linienfarbe)};
      kgks::satz_anhaengen(kOpBogen, h);
      Wort c[8] = {wr(xn[0]), wr(yn[0]), wr(xn[1]), wr(yn[1]),
                   wr(xn[2]), wr(yn[2]), wr(A.linienbreite), wi(A.linienfarbe)};
      kgks::satz_anhaengen(-kOpBogen, c);
    }
  }
}

void GKELLI(const gint& art, const double& xm, const double& ym, const double& a,
            const double& b, const double param[3]) {
  if (art != 1 && art != 2) return;
  double xn, yn;
  GKWCND(xm, ym, xn, yn, trafo());
  // The half axes are scaled separately with the x and y factors of the transformation, the angles
  // in param are passed on unchanged.
  const double an = a * sx(), bn = b * sy();
  if (kgks::sichtbar() && kgks::KERN.gkelau)
    kgks::KERN.gkelau(art, xn, yn, an, bn, param, A.linienfarbe, A.linientyp, A.linienbreite);
  if (kgks::segment_offen() && platz(art == 1 ? 1 : 2)) {
    // The fifth word is the rotation param[2], for full ellipses as well. The limits param[0] and
    // param[1] of an arc go into its second record.
    Wort h[8] = {wr(xn), wr(yn), wr(an), wr(bn), wr(param[2]), wi(A.linientyp),
                 wr(A.linienbreite), wi(A.linienfarbe)};
    kgks::satz_anhaengen(art == 1 ? kOpEllipse : kOpEllipsenbogen, h);
    if (art == 2) {
      Wort c[8] = {wr(param[0]), wr(param[1]), h[2], h[3], h[4], h[5], h[6], h[7]};
      kgks::satz_anhaengen(-kOpEllipsenbogen, c);
    }
  }
}

// Trailing blanks are dropped first, so they count neither for drawing nor for the box. Fonts up
// to 0 take the stroke-text path in NDC, positive ones the device path of the shell. Three records
// are stored: attributes, extent box, and position with the reference into the text pool.
void GTX(const double& x, const double& y, std::string_view text) {
  const std::string_view t = kbase::trim_right(text);
  const gint l = gint(t.size());
  double xn, yn;
  GKWCND(x, y, xn, yn, trafo());
  const gint w = GKS_ARBEITSPLATZ.aktuell;
  double xd = 0, yd = 0;
  if (A.font <= 0)
    strichtext_vorbereiten();
  else
    GKNDDC(xn, yn, xd, yd, w);
  if (kgks::sichtbar()) {
    if (A.font <= 0) {
      if (kgks::KERN.gktxau) kgks::KERN.gktxau(0, l, t, xn, yn);
    } else {
      double h = 0;
      GKLNDC(1, A.zeichenhoehe, h, w);
      // Text of one device unit or less is not drawn but still stored. The angle is kept in
      // radians and divided by pi/180 for the shell, so pi/2 becomes 90.
      if (h > 1.0)
        GKDTXT(t, l, xd, yd, A.textfarbe, A.font, h, A.expansion, A.textwinkel / 0.01745329251994,
               A.fett, A.kursiv, A.unterstrichen, A.zeichenabstand, A.h_ausrichtung,
               A.v_ausrichtung);
    }
  }
  if (kgks::segment_offen() && platz(3)) {
    Wort h[8] = {wi(A.font), wr(A.expansion), wr(A.textwinkel), wi(A.h_ausrichtung),
                 wi(A.v_ausrichtung), wi(A.textpfad), wr(A.zeichenhoehe), wi(A.textfarbe)};
    kgks::satz_anhaengen(kOpText, h);
    double ex[4], ey[4], s1, s2;
    textbox(xn, yn, t, l, s1, s2, ex, ey);
    Wort b[8];
    for (int k = 0; k < 4; ++k) {
      b[2 * k] = wr(ex[k]);
      b[2 * k + 1] = wr(ey[k]);
    }
    kgks::satz_anhaengen(-kOpText, b);
    const gint erste = GKS_TEXTSPEICHER.kopf.frei;
    // Italic and underline share one word: italic 1 with underline gives 11. Start and length are
    // entered before the text is in the pool and corrected below if needed.
    Wort c[8] = {wr(xn), wr(yn), wi(erste), wi(l), wi(A.fett),
                 wi(A.kursiv + 10 * (A.unterstrichen > 0 ? 1 : 0)), wr(A.textlinienbreite),
                 wr(A.zeichenabstand)};
    kgks::satz_anhaengen(-kOpText, c);
    // Number of the record just appended, needed for the correction after TXINS.
    const std::int32_t dritter = GKS_ELEMENTSPEICHER.kopf.letzter;
    // A full text pool keeps only what was stored: the record says so.
    const gint gespeichert = l > 0 ? TXINS(t, l) : 0;
    if (gespeichert != l) {
      // daten counts words from 0, so [3] is the length and [2] the start in the record built
      // above.
      GKS_ELEMENTSPEICHER.daten[dritter][3] = wi(gespeichert);
      if (gespeichert == 0) GKS_ELEMENTSPEICHER.daten[dritter][2] = wi(0);
    }
  }
}

void kgks::rasterbild(const double x[2], const double y[2], const gint& wort, std::string_view name) {
  double xn[2], yn[2];
  for (int k = 0; k < 2; ++k) GKWCND(x[k], y[k], xn[k], yn[k], trafo());
  const double b = std::fabs(xn[1] - xn[0]), h = std::fabs(yn[1] - yn[0]);
  const std::string_view n = kbase::trim_right(name);
  if (kgks::segment_offen() && platz(1)) {
    // Position is the first corner as given, while width and height are absolute values. The free
    // text position is noted before TXINS fills it.
    Wort w[8] = {wr(xn[0]), wr(yn[0]), wr(b), wr(h), wi(wort), 0, wi(gint(n.size())),
                 wi(GKS_TEXTSPEICHER.kopf.frei)};
    if (kgks::satz_anhaengen(kOpBild, w)) {
      const std::int32_t s = GKS_ELEMENTSPEICHER.kopf.letzter;
      const gint l = TXINS(n, gint(n.size()));
      // Word 6 holds the name length; it is lowered when the pool took less than the whole name.
      if (l != gint(n.size())) GKS_ELEMENTSPEICHER.daten[s][6] = wi(l);
    }
  }
  if (kgks::sichtbar()) {
    // GKIMAG gets no name as argument, so the name is placed in the shared pattern state first.
    // This replaces a name set there by GKSPAT.
    kbase::put_fixed(GKS_FUELLMUSTER.name, kMusternameLaenge, n.substr(0, kMusternameLaenge));
    GKIMAG(xn[0], yn[0], b, h);
  }
}

// Draws a grid of points over the part of the transformation window that is visible on workstation
// 1. The result is 0 when the grid was handled and 1 when it was refused: transformation 0,
// another workstation, a spacing that is not positive, or too many points.
gint GKRAST(const gint& modus, const double& dx, const double& dy, const double& x0,
            const double& y0) {
  const gint t = trafo();
  if (t == 0 || GKS_ARBEITSPLATZ.aktuell != 1) return 1;
  // Written as a negation so that NaN is refused as well.
  if (!(dx > 0) || !(dy > 0)) return 1;
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[1];
  double l1, u1, r1, o1;
  GKNDWC(a.fenster[0], a.fenster[2], l1, u1, t);
  GKNDWC(a.fenster[1], a.fenster[3], r1, o1, t);
  const double* f = GKS_TRANSFORMATION.fenster[t];
  // Overlap of both windows in world coordinates: the larger lower limits and the smaller upper
  // limits.
  const double xl = std::max(l1, f[0]), yl = std::max(u1, f[2]);
  const double xh = std::min(r1, f[1]), yh = std::min(o1, f[3]);
  auto nint = [](double v) { return std::round(v); };
  // Rounds to the nearest grid line and steps inward if that lies outside. With dx = 10, x0 = 0
  // and limits 12 to 47 the lines are 10, moved to 20, and 50, moved to 40, which makes (40 -
  // 20)/10 + 1 = 3 columns.
  double xa = nint(xl / dx) * dx + x0;
  if (xl > xa) xa += dx;
  double xb = nint(xh / dx) * dx + x0;
  if (xh < xb) xb -= dx;
  double ya = nint(yl / dy) * dy + y0;
  if (yl > ya) ya += dy;
  double yb = nint(yh / dy) * dy + y0;
  if (yh < yb) yb -= dy;
  const double nxr = nint((xb - xa) / dx) + 1, nyr = nint((yb - ya) / dy) + 1;
  const gint sw = gint(std::llround(double(GKS_ARBEITSPLATZ.schirm_b)));
  const gint sh = gint(std::llround(double(GKS_ARBEITSPLATZ.schirm_h)));
  // On average at most one point per 8 screen units in each direction, so 1920 units allow 240
  // columns. The test is done in double, before the cast, so a huge count is refused rather than
  // converted.
  if (!(nxr <= double(sw / 8)) || !(nyr <= double(sh / 8))) return 1;
  const gint nx = gint(nxr), ny = gint(nyr);
  // The positions do not depend on modus, so a second call with a different modus under the same
  // windows repaints the same points in the other colour.
  const gint farbe = modus == 0 ? kgks::hervorhebfarbe() : kgks::loeschfarbe();
  double stx, sty, xd, yd;
  GKLNDC(0, dx * sx(), stx, 1);
  GKLNDC(1, dy * sy(), sty, 1);
  GKWCDC(xa, ya, xd, yd, t, 1);
  for (gint i = 1; i <= nx; ++i)
    for (gint j = 1; j <= ny; ++j)
      W_PUNKT(xd + double(i - 1) * stx, yd + double(j - 1) * sty, int(farbe));
  return 0;
}

// Attribute setters.
void GSLN(const gint& v) { A.linientyp = v; }
void GSPLCI(const gint& v) { A.linienfarbe = v; }
// Here and in the other length setters the value becomes NDC at once. A later change of
// transformation does not rescale it: 2 with a factor of 0.01 stays 0.02.
void GSLWSC(const double& v) { A.linienbreite = v * sx(); }
void GSLTSC(const double& v) { A.lt_skala = v * sx(); }
void GSMK(const gint& v) { A.markertyp = v; }
void GSPMCI(const gint& v) { A.markerfarbe = v; }
void GSMKSC(const double& v) { A.markergroesse = v * sx(); }
void GSMKLWSC(const double& v) { A.markerbreite = v * sx(); }
void GSFAIS(const gint& v) { A.fuellstil = v; }
void GSFASI(const gint& v) { A.fuellindex = v; }
void GSFACI(const gint& v) { A.fuellfarbe = v; }
void GSTXCI(const gint& v) { A.textfarbe = v; }
void GSTXP(const gint& v) { A.textpfad = v; }
void GSCHXP(const double& v) { A.expansion = v; }
void GSCHSP(const double& v) { A.zeichenabstand = v; }
void GSCHH(const double& v) { A.zeichenhoehe = v * sx(); }
void GSTXLW(const double& v) { A.textlinienbreite = v * sx(); }
void GSTXAL(const gint& h, const gint& v) {
  A.h_ausrichtung = h;
  A.v_ausrichtung = v;
}
void GSCHUP(const double& x, const double& y) {
  double w = 0;
  if (!(std::fabs(x) < 1e-5 && std::fabs(y) < 1e-5)) GKWINK(0.0, 0.0, x, y, w);
  // Turns the up direction into the writing direction by subtracting pi/2: up (0,1) gives 0, up
  // (-1,0) gives pi/2.
  A.textwinkel = w - 1.5707963267948966;
}

void GSTXFP(const gint& font_ein, const gint& fett, const gint& kursiv, const gint& strichfett,
            const gint& unterstrichen) {
  gint font = font_ein;
  if (font >= 0) {
    std::string name(32, ' ');
    if (kgks::KERN.q_fontname) {
      kgks::KERN.q_fontname(font, name.data(), name.size());
    } else {
      for (int i = 1; i <= kshell::schrift_anzahl && i <= kSchriftSlots; ++i)
        if (kshell::SCHRIFTEN[i].code == font) name = kbase::pad(kshell::SCHRIFTEN[i].gesicht, 32);
    }
    // A name that stayed blank means the font is unknown. It becomes stroke font -1 and then
    // passes through the style offsets below, so an unknown font with italic ends as -101.
    if (kbase::used_length(name) == 0) font = -1;
  }
  if (font < 0) {
    // Stroke fonts carry their style in the number: 100 less for italic, 200 less for strichfett,
    // 300 less for both, so font -3 with both becomes -303.
    if (kursiv > 0 && strichfett > 0)
      font -= 300;
    else if (kursiv > 0)
      font -= 100;
    else if (strichfett > 0)
      font -= 200;
  }
  A.font = font;
  A.fett = fett;
  A.kursiv = kursiv;
  A.strichfett = strichfett;
  A.unterstrichen = unterstrichen;
}

void GSASF(const gint[13]) {}

void GKSFSN(const gint& art) {
  // The absolute value first makes repeated calls harmless. GSFASI overwrites the index, so this
  // call has to come after it.
  if (art == 1) A.fuellindex = -std::abs(A.fuellindex);
}
void GKSFSC(const double& skala) { A.schraffurskala = skala * sx(); }

// Sets the pattern kind, name and sizes that GFA and the drawing read. For art 2 the line families
// come separately from GKSFBD, which does not set the kind itself.
void GKSPAT(const gint& art, std::string_view name, const double& abstand, const double& winkel,
            const gint& p1, const gint& p2, const gint& p3, const gint& p4,
            const std::int64_t* worte) {
  GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  fm.art = art;
  kbase::put_fixed(fm.name, kMusternameLaenge, name.substr(0, std::min(name.size(), kMusternameLaenge)));
  A.schraffurabstand = 0.01 * sx() * abstand;
  A.schraffurwinkel = winkel;
  fm.p[0] = p1;
  fm.p[1] = p2;
  fm.p[2] = p3;
  fm.p[3] = p4;
  // worte may be null; the store then keeps its previous words.
  if (art == 1 && p2 > 0 && worte) {
    // Larger patterns than the pattern store keep their first words.
    const gint n = std::clamp<gint>(p1 * p2 * p3 * p4 / 64 + 1, 0, gint(kMusterworte));
    std::copy(worte, worte + n, fm.worte);
  }
}

void GKSFBD(const gint& art, const gint& m, const double* tabelle) {
  GKS_FUELLMUSTER_t& fm = GKS_FUELLMUSTER;
  if (art != 2) {
    fm.familien = 0;
    return;
  }
  // More rows than the table holds are cut to its 200 rows.
  fm.familien = std::clamp<gint>(m, 0, kLinienfamilien);
  // The source table has columns of kLinienfamilien rows whatever m is, so with 200 rows column 1,
  // row 3 is at index 203. The caller's array must have this layout.
  for (int sp = 0; sp < kLinienfamilienSpalten; ++sp)
    for (gint z = 0; z < fm.familien; ++z) fm.tabelle[sp][z] = tabelle[sp * kLinienfamilien + z];
}

void GQCHH(gint& fehler, double& hoehe) {
  fehler = 0;
  // Reverses the scaling of GSCHH, which gives the set value back only while the same
  // transformation factor applies.
  hoehe = A.zeichenhoehe / sx();
}

void GQCHW(gint& fehler, double& breite) {
  fehler = 0;
  // The stroke-text state is loaded from the attributes before the width is asked for; without the
  // hook the character height serves as width.
  strichtext_vorbereiten();
  const double l = kgks::KERN.gktxbl ? kgks::KERN.gktxbl() : A.zeichenhoehe;
  breite = l / sx();
}

void GQTXX(const gint& wkid, const double& x, const double& y, std::string_view text,
           gint& fehler, double& sxo, double& syo, double ex[5], double ey[5]) {
  // For a workstation number out of range all outputs, fehler included, keep the caller's values.
  if (wkid < 1 || wkid > kArbeitsplaetze) return;
  const std::string_view t = kbase::trim_right(text);
  const gint l = gint(t.size());
  const gint tr = trafo();
  if (A.font <= 0) {
    strichtext_vorbereiten();
    double xn, yn, s1 = 0, s2 = 0, kx, ky, bx[4], by[4];
    GKWCND(x, y, xn, yn, tr);
    for (int k = 0; k < 4; ++k) {
      bx[k] = xn;
      by[k] = yn;
    }
    s1 = xn;
    s2 = yn;
    // Stroke text is measured in NDC and does not depend on wkid; TrueType text is measured in the
    // device units of that workstation. Both results are returned in world coordinates.
    if (kgks::KERN.gktxex) kgks::KERN.gktxex(xn, yn, l, t, s1, s2, kx, ky, bx, by);
    GKNDWC(s1, s2, sxo, syo, tr);
    for (int k = 0; k < 4; ++k) GKNDWC(bx[k], by[k], ex[k], ey[k], tr);
  } else {
    double xd, yd, s1, s2, bx[4], by[4];
    GKWCDC(x, y, xd, yd, tr, wkid);
    GKTXBX(xd, yd, t, l, s1, s2, bx, by);
    GKDCWC(s1, s2, sxo, syo, tr, wkid);
    for (int k = 0; k < 4; ++k) GKDCWC(bx[k], by[k], ex[k], ey[k], tr, wkid);
  }
  // The fifth corner repeats the first, so the box can be used directly as a closed outline.
  ex[4] = ex[0];
  ey[4] = ey[0];
  fehler = 0;
}
