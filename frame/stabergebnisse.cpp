/*
 * Turns the stored results of one frame member into the lines and numbers drawn beside it.
 * stab_ergebnisse picks rows and columns of the result record by the item code, and most kinds go
 * on, some through paar, to RS_ZUSTANDSLINIE, which draws an ordinate with its label at each end
 * and joins the tips. The deformed line is drawn directly instead. Geometry and results come from
 * RS_AKTUELL, so the member must be loaded before any call. The row set through
 * lastzeichnung_zeile decides whether lines and labels also go to the DXF writer, and on which
 * layer.
 */
#include "frame/stabergebnisse.h"

#include <algorithm>
#include <cmath>

#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "frame/lastzeichnung.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"
#include "graphics/primitive.h"

namespace {

// Palette role colours of the labels.
constexpr std::int64_t kNegativ = 962, kPositiv = 964, kWert = 961, kHervor = 967;
// Compared with the value itself, before scaling: a value up to this size gets neither ordinate
// nor label.
constexpr double kNull = 1e-5;

// The member drawn (its layer for the DXF entities): the row of the frame
// drawing.
std::int64_t dxf_zeile() { return krahmen::lastzeichnung_zeile(); }

struct P2 {
  double x = 0, y = 0;
};

void linie(P2 a, P2 b, std::int64_t farbe) {
  GSPLCI(farbe);
  const double x[2] = {a.x, b.x}, y[2] = {a.y, b.y};
  GPL(2, x, y);
  if (dxf_zeile() > 0 && kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.polyline)
    kzeichnen::DXF_SCHREIBER.polyline(2, x, y, 1, farbe, E_FELD.I(dxf_zeile(), 6),
                                      kzeichnen::linienattribute(dxf_zeile()).breite);
}

// The DXF copy takes height, font and alignment from GKS_ATTRIBUTE at the time of the call, so the
// caller sets the alignment first.
void text(P2 p, const std::string& t, std::int64_t farbe, double ux, double uy) {
  GSTXCI(farbe);
  GTX(p.x, p.y, t);
  if (dxf_zeile() <= 0 || !kzeichnen::dxf_aktiv() || !kzeichnen::DXF_SCHREIBER.text) return;
  const auto& g = GKS_ATTRIBUTE;
  std::int64_t ziffer = 0;
  GETATTRIB(dxf_zeile(), 5, ziffer);
  // (ux, uy) is the up vector of the text, which stands at right angles to its baseline; hence
  // minus 90. Up (0, 1) gives 90 - 90 = 0, a horizontal text.
  const double winkel = std::atan2(uy, ux) * 57.29577951308232 - 90.0;
  kzeichnen::DXF_SCHREIBER.text(t, p.x, p.y, winkel, g.zeichenhoehe, g.expansion, g.zeichenabstand, g.h_ausrichtung,
                                g.v_ausrichtung, ziffer, farbe, g.textpfad, E_FELD.I(dxf_zeile(), 6), 1.0, g.font, g.fett,
                                g.kursiv, g.unterstrichen, kzeichnen::linienattribute(dxf_zeile()).breite);
}

// One end of a diagram: the ordinate and the value at member parameter t;
// the tip (the member point for a value of about 0).
P2 ende(double t, double v, std::int64_t f, std::int64_t h, bool anfang, double massstab, double bezug) {
  const auto& r = RS_AKTUELL;
  const double dx = r.X[2] - r.X[1], dy = r.Y[2] - r.Y[1], l = std::hypot(dx, dy);
  const P2 p{r.X[1] + t * dx, r.Y[1] + t * dy};
  // Leaving here also keeps a member without length out of the divisions by l below.
  if (std::fabs(v) <= kNull || l < 1e-30) return p;
  // Positive values to the right of P1 -> P2.
  const double o = v * massstab / bezug;
  // (dy, -dx) / l is the unit normal to the right of the member. For a member from (0, 0) to (4,
  // 0) with v = 5, massstab = 3 and bezug = 10, o is 1.5 and the tip of the start ordinate lies at
  // (0, -1.5).
  const P2 spitze{p.x + o * dy / l, p.y - o * dx / l};
  linie(p, spitze, v >= 0 ? kPositiv : kNegativ);
  double ux = 0, uy = 0;
  std::int64_t gedreht = 0;
  CUPVEK(r.X[1], r.Y[1], r.X[2], r.Y[2], 1.0, 0.0, ux, uy, gedreht);
  GSCHUP(ux, uy);
  const bool g = gedreht != 0;
  // The start and end labels get opposite vertical alignments; a set gedreht swaps the two.
  const std::int64_t senkrecht = anfang == !g ? kAlUnten : kAlOben;
  // With gedreht at 0, a positive value with f = 1 is aligned left and a negative one right.
  // Either f other than 1 or a set gedreht reverses that.
  const bool links = (v >= 0) == !g ? f == 1 : f != 1;
  GSTXAL(links ? kAlLinks : kAlRechts, senkrecht);
  text(spitze, krahmen::ergebniszahl(v), h != 0 ? kHervor : kWert, ux, uy);
  return spitze;
}

// The two values of a pair of diagrams at one end: alignment flags of the
// min and the max diagram.
void flaggen(double mn, double mx, std::int64_t& fmin, std::int64_t& fmax) {
  // Values on both sides of the member cannot collide, so both get 1. On the same side only the
  // larger magnitude gets 1, which aligns the two labels in opposite directions: mn = 2, mx = 5
  // gives 0 and 1, mn = -5, mx = -2 gives 1 and 0.
  if (mx >= 0 && mn < 0) {
    fmin = fmax = 1;
  } else {
    fmin = std::fabs(mn) > std::fabs(mx) ? 1 : 0;
    fmax = std::fabs(mn) <= std::fabs(mx) ? 1 : 0;
  }
}
// The tolerance is relative to mn: 100 and 101 count as equal, but with mn = 0 only mx = 0 does.
bool gleich(double mn, double mx) { return std::fabs(mn - mx) <= 0.01 * std::fabs(mn); }

// The pair rule: the min diagram, then the max diagram unless it is left out
// (mit_zweiter false, or both ends within 1 %).
void paar(double mna, double mne, double mxa, double mxe, bool mit_zweiter, double massstab, double bezug) {
  std::int64_t fa1 = 0, fa2 = 0, fe1 = 0, fe2 = 0;
  flaggen(mna, mxa, fa1, fa2);
  flaggen(mne, mxe, fe1, fe2);
  RS_ZUSTANDSLINIE(fa1, fe1, 0, 0, mna, mne, massstab, bezug);
  if (mit_zweiter && !(gleich(mna, mxa) && gleich(mne, mxe)))
    RS_ZUSTANDSLINIE(fa2, fe2, 0, 0, mxa, mxe, massstab, bezug);
}

// Returns the magnitude and drops the sign: -0.4 and 0.3 give 0.4. The callers put the sign back
// to choose the side of the member.
double groesser(double a, double b) { return std::max(std::fabs(a), std::fabs(b)); }
// The one of two values with the larger magnitude (a tie takes the first).
double staerker(double a, double b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

namespace krahmen {

// The unrounded value decides, so 9.9996 still gets three decimals while 10 gets two.
std::string ergebniszahl(double v) {
  return kzeichnen::zahltext(v, std::fabs(v) < 10.0 ? 3 : std::fabs(v) < 100.0 ? 2 : 1);
}

// In the record e(row, column), columns 1 to 6 belong to the start of the member and 7 to 12 to
// its end. For the paired kinds the first three of each half hold the min values and the last
// three the max values. A code that matches no branch draws nothing.
void stab_ergebnisse(std::int64_t zeile, double massstab) {
  const auto& z = RA_AUSW_ZUSTAND;
  const std::int64_t k = z.KENNUNG;
  if (k <= 1 || (k >= 5 && k <= 7)) return;
  const auto& r = RS_AKTUELL;
  const auto& e = r.ergebnis;
  const auto& m = z.MAXWERT;
  const std::int64_t s = z.slot(), material = r.daten.i(SD_MATERIAL);
  const bool einzellastfall = RA_PARAMETER.LASTAUSWAHL_ART == 1;
  // An index outside 1 to 50 yields 0, and a reference of 0 suppresses the diagram.
  auto max_wert = [&](std::int64_t i) { return i >= 1 && i <= 50 ? m[std::size_t(i)] : 0.0; };
  // A design kind draws only on members of its material.
  if ((k >= 14 && k <= 17 && material != 2) || ((k == 19 || k == 20) && material != 4) ||
      ((k == 25 || k == 26) && material != 3))
    return;
  // Puts the previous row back on leaving the function. It has to be constructed before the new
  // row is set, since its initializer reads the old one.
  struct Zeile {
    std::int64_t vorher = krahmen::lastzeichnung_zeile();
    ~Zeile() { krahmen::lastzeichnung_zeile(vorher); }
  } zurueck;
  krahmen::lastzeichnung_zeile(zeile);
  // Line type 1 is the solid line of GKS; a type set earlier would otherwise carry over into the
  // diagrams.
  GSLN(1);
  if (k >= 2 && k <= 4) {
    // Each slot s takes three rows. Code 3 with s = 2 gives q = 2 and zr = 5: min from columns 2
    // and 8, max from columns 5 and 11.
    const int q = int(k - 1), zr = int(3 * (s - 1) + q);
    paar(e(zr, q), e(zr, q + 6), e(zr, q + 3), e(zr, q + 9), !einzellastfall, massstab, max_wert(zr));
  } else if (k >= 8 && k <= 10) {
    const int q = int(k - 7), zr = int(15 + 3 * (s - 1) + q);
    paar(e(zr, q), e(zr, q + 6), e(zr, q + 3), e(zr, q + 9), !einzellastfall, massstab, max_wert(zr));
  } else if (k >= 11 && k <= 13) {
    const int zr = int(15 + 3 * (s - 1) + 1);
    // The larger of the two maxima scales both components alike, so the direction of a
    // displacement is not distorted.
    const double bezug = std::max(max_wert(zr), max_wert(zr + 1));
    if (k == 11) {
      if (bezug > 0) {
        const double f = massstab / bezug;
        // Joins the displaced ends by a straight line. The horizontal part comes from row zr, the
        // vertical one from row zr + 1; the latter counts downwards and is therefore subtracted
        // from Y.
        auto biegelinie = [&](int c, std::int64_t farbe) {
          linie({r.X[1] + e(zr, c) * f, r.Y[1] - e(zr + 1, c + 1) * f},
                {r.X[2] + e(zr, c + 6) * f, r.Y[2] - e(zr + 1, c + 7) * f}, farbe);
        };
        biegelinie(1, kNegativ);
        if (!einzellastfall) biegelinie(4, kPositiv);
      }
    } else {
      // Displacement vectors (horizontal, vertical downwards) along and
      // across the member.
      const double dx = r.X[2] - r.X[1], dy = r.Y[2] - r.Y[1], l = std::hypot(dx, dy);
      const double ex = l > 0 ? dx / l : 1.0, ey = l > 0 ? dy / l : 0.0;
      // Projects onto the member for code 12 and onto its right-hand normal for 13. On a
      // horizontal member drawn from left to right these are simply h and v.
      auto dreh = [&](double h, double v) { return k == 12 ? h * ex - v * ey : h * ey + v * ex; };
      double mn[2], mx[2];
      for (int b = 0; b < 2; ++b) {
        const int c = 6 * b;
        // h and v are turned as a pair, since neither component alone gives the part along or
        // across the member. Of the two turned min pairs the smaller is drawn, of the two max
        // pairs the larger; b = 1 moves 6 columns on to the member's end.
        const double a = dreh(e(zr, c + 1), e(zr, c + 2)), bb = dreh(e(zr, c + 4), e(zr, c + 5));
        const double cc = dreh(e(zr + 1, c + 1), e(zr + 1, c + 2)), d = dreh(e(zr + 1, c + 4), e(zr + 1, c + 5));
        mn[b] = std::min(a, cc);
        mx[b] = std::max(bb, d);
      }
      paar(mn[0], mn[1], mx[0], mx[1], true, massstab, bezug);
    }
  } else if (k == 14) {
    const auto& d = r.daten;
    // Only a cut at the upper limit is highlighted. With limits 2 and 10, a value of 12 becomes 10
    // with the flag set, and 1 becomes 2 without it.
    auto begrenzt = [](double v, double lo, double hi, std::int64_t& hervor) {
      hervor = v > hi ? 1 : 0;
      return v > hi ? hi : std::max(v, lo);
    };
    std::int64_t h1 = 0, h2 = 0;
    double a = begrenzt(e(31, 4), d.r(SD_AS_MIN_U), d.r(SD_AS_MAX_U), h1);
    double b = begrenzt(e(31, 10), d.r(SD_AS_MIN_U), d.r(SD_AS_MAX_U), h2);
    RS_ZUSTANDSLINIE(0, 0, h1, h2, a, b, massstab, max_wert(31));
    // Negated so that this diagram falls on the other side of the member. Both use reference 31
    // and are thus comparable in size.
    a = -begrenzt(e(31, 1), d.r(SD_AS_MIN_O), d.r(SD_AS_MAX_O), h1);
    b = -begrenzt(e(31, 7), d.r(SD_AS_MIN_O), d.r(SD_AS_MAX_O), h2);
    RS_ZUSTANDSLINIE(0, 0, h1, h2, a, b, massstab, max_wert(31));
  } else if (k == 15) {
    RS_ZUSTANDSLINIE(0, 0, 0, 0, e(32, 1), e(32, 7), massstab, max_wert(32));
  } else if (k == 16) {
    // The reference index differs from the row here: the values stand in row 31, their maximum in
    // slot 33.
    paar(e(31, 2), e(31, 8), e(31, 5), e(31, 11), true, massstab, max_wert(33));
  } else if (k == 17) {
    paar(e(31, 3), e(31, 9), e(31, 6), e(31, 12), true, massstab, max_wert(36));
  } else if (k == 19 || k == 25 || k == 31) {
    // Code 31 has a row and a reference for each slot: s = 2 reads row 35 and slot 39. Codes 19
    // and 25 share row 33 and slot 34.
    const int zr = k == 31 ? int(33 + s) : 33;
    const double bezug = max_wert(k == 31 ? 37 + s : 34);
    const bool markieren = k != 31;
    const double ua = groesser(e(zr, 2), e(zr, 5)), ue = groesser(e(zr, 8), e(zr, 11));
    const double oa = -groesser(e(zr, 1), e(zr, 4)), oe = -groesser(e(zr, 7), e(zr, 10));
    // The highlight starts above 1.0 in magnitude; exactly 1.0 stays plain.
    auto h = [&](double v) { return markieren && std::fabs(v) > 1.0 ? std::int64_t(1) : std::int64_t(0); };
    RS_ZUSTANDSLINIE(0, 0, h(ua), h(ue), ua, ue, massstab, bezug);
    RS_ZUSTANDSLINIE(0, 0, h(oa), h(oe), oa, oe, massstab, bezug);
  } else if (k == 20 || k == 26 || k == 32) {
    const int zr = k == 32 ? int(33 + s) : 33;
    const double bezug = max_wert(k == 32 ? 42 + s : 35);
    // The sign is kept here, so a single diagram shows the governing value on its own side.
    const double va = staerker(e(zr, 3), e(zr, 6)), ve = staerker(e(zr, 9), e(zr, 12));
    auto h = [&](double v) { return k != 32 && std::fabs(v) > 1.0 ? std::int64_t(1) : std::int64_t(0); };
    RS_ZUSTANDSLINIE(0, 0, h(va), h(ve), va, ve, massstab, bezug);
  }
}

}  // namespace krahmen

void RS_ZUSTANDSLINIE(const std::int64_t& fa, const std::int64_t& fe, const std::int64_t& ha,
                      const std::int64_t& he, const double& va, const double& ve, const double& massstab,
                      const double& bezug) {
  // A reference of 0 (no member has a value of the kind) would make the
  // ordinates unbounded: the diagram is left out.
  if (!(bezug > 0) || !std::isfinite(bezug)) return;
  // Both ordinates are drawn first because their tips are the end points of the connecting line.
  const P2 a = ende(0.0, va, fa, ha, true, massstab, bezug);
  const P2 b = ende(1.0, ve, fe, he, false, massstab, bezug);
  const bool a0 = std::fabs(va) <= kNull, b0 = std::fabs(ve) <= kNull;
  if (a0 && b0) return;
  const auto& r = RS_AKTUELL;
  // With opposite signs the connecting line crosses the member, so it is split there and each part
  // takes the colour of its own end: -4 and 4 split at mid-length. If no intersection is found,
  // one line is drawn instead.
  if (!a0 && !b0 && (va < 0) != (ve < 0)) {
    double xs = 0, ys = 0, t1 = 0, t2 = 0;
    if (V2SGEGE(a.x, a.y, b.x, b.y, r.X[1], r.Y[1], r.X[2], r.Y[2], xs, ys, t1, t2) == 0) {
      linie(a, {xs, ys}, va >= 0 ? kPositiv : kNegativ);
      linie({xs, ys}, b, ve >= 0 ? kPositiv : kNegativ);
      return;
    }
  }
  // In the colour of the last ordinate drawn.
  linie(a, b, !b0 ? (ve >= 0 ? kPositiv : kNegativ) : (va >= 0 ? kPositiv : kNegativ));
}
