// The drawing of a mesh element: its sides, and at its centroid the value
// the mesh display mode selects (thicknesses, material, reinforcement and
// stresses read back from the design).
#include <cmath>
#include <string>
#include <string_view>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "design/betonwerte.h"
#include "design/din1045.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "graphics/bildschirm.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"

namespace {

using I8 = std::int64_t;

// One text at the centroid: position, up vector, alignment; also as DXF
// text with the angle of its direction.
struct Beschrifter {
  // FEDAUS fills this struct by position as {n, 0, 0, h, g.zf_netz}, so the order of the members
  // matters; xs and ys follow later from schwerpunkt.
  I8 row = 0;
  double xs = 0, ys = 0, h = 0, zf = 1;
  void operator()(std::string_view t, double winkel_grad, gint ha, gint va, bool entlang, double hoehe) const {
    // An empty text draws nothing, which lets callers pass the result of bewehrung on without
    // testing it.
    if (t.empty()) return;
    GSCHH(hoehe);
    // The up vector stands at right angles to the writing direction: 0° gives (0, 1), the same as
    // upright text, and 90° gives (-1, 0), so the text runs upwards.
    const double w = winkel_grad * kzeichnen::kGradBogen;
    if (entlang)
      GSCHUP(-std::sin(w), std::cos(w));
    else
      GSCHUP(0.0, 1.0);
    GSTXAL(ha, va);
    GTX(xs, ys, t);
    // The DXF text is written in addition to the screen text, and just when an export is running
    // and has a text routine set.
    if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.text) {
      I8 farbe = 0, ziffer = 0;
      GETATTRIB(row, 4, farbe);
      GETATTRIB(row, 5, ziffer);
      const auto& g = GKS_ATTRIBUTE;
      // 0.8 and -0.1 are the same numbers FEDAUS passes to GSCHXP and GSCHSP; change them
      // together, or the exported text differs from the screen.
      kzeichnen::DXF_SCHREIBER.text(t, xs, ys, entlang ? winkel_grad : 0.0, 0.0025, 0.8, -0.1, ha, va, ziffer, farbe,
                                    g.textpfad, E_FELD.I(row, 6), zf, g.font, g.fett, g.kursiv, g.unterstrichen,
                                    kzeichnen::linienattribute(row).breite);
    }
  }
  void mitte(std::string_view t) const { (*this)(t, 0.0, kAlMitte, kAlHalb, false, h); }
};

std::string zahl(double v, I8 d) { return kzeichnen::zahltext(v, d); }

// A reinforcement value beyond its minimum: "***" from 9998 on, else the
// excess with the value's sign; empty when it does not exceed the minimum.
std::string bewehrung(double v, double minimum, bool vorzeichen_vergleich) {
  // With the flag the signed value is compared, without it the magnitude. For v = -7.5 and a
  // minimum of 5 the flag gives an empty text, and without it the result is -2.5.
  const bool zeigen = vorzeichen_vergleich ? v > minimum : std::abs(v) > minimum;
  if (!zeigen) return {};
  if (vorzeichen_vergleich ? v >= 9998.0 : std::abs(v) >= 9998.0) return "***";
  return zahl(std::copysign(std::abs(v) - minimum, v), 1);
}

// Centroid of the closed polygon; the corner mean when it has no area.
void schwerpunkt(const FED_AKTUELL_t& a, int n, double& xs, double& ys) {
  // c is twice the signed area of the triangle formed by the origin and one side, so f is twice
  // the polygon's area and the usual divisor 6A becomes 3f. The sign cancels, so the sense of
  // rotation does not matter. A unit square at the origin gives f = 2, sx = 3 and xs = 3 / 6 =
  // 0.5. n counts the repeated first corner, which FEDLES puts at the end.
  double f = 0, sx = 0, sy = 0, mx = 0, my = 0;
  for (int i = 1; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double c = a.x[k] * a.y[k + 1] - a.x[k + 1] * a.y[k];
    f += c;
    sx += (a.x[k] + a.x[k + 1]) * c;
    sy += (a.y[k] + a.y[k + 1]) * c;
    mx += a.x[k];
    my += a.y[k];
  }
  if (std::abs(f) > 1e-12) {
    xs = sx / (3.0 * f);
    ys = sy / (3.0 * f);
  } else {
    // The loop never adds the closing corner, so n - 1 corners are averaged.
    xs = mx / (n - 1);
    ys = my / (n - 1);
  }
}

// The compressive strength the stress display compares against (MN/m²).
double grenzspannung(I8 beton) {
  double f = 0;
  if (FE_MODELL.FE_NORM == 1) {
    DIN_BETAR(-beton, f);
    return f;
  }
  STB_GET_FCK(-beton, f);
  // With f = 25 the limit is 0.85 · 25 / 1.5 = 14.17; under FE_NORM 1 the value looked up is used
  // without this reduction.
  return 0.85 * f / 1.5;
}

}  // namespace

// Between GCRSG and GCLSG the segment is open, so a path that leaves in between must close it
// first. The test of n comes before anything is opened.
int FEDAUS(const std::int64_t& n) {
  if (n < 1) return 1;
  const auto& a = FED_AKTUELL;
  const auto& g = FE_GLOBALS;
  SETATT(n);
  gint fehler = 0;
  double h = 0;
  GQCHH(fehler, h);
  // From here on h includes the display factor, and the text heights below, such as 0.9 * h, are
  // derived from it.
  h *= g.zf_netz;
  GSCHH(h);
  GCRSG(n);
  // A negative sixth column still creates the segment, but it is neither visible nor can it be
  // picked.
  const I8 an = E_FELD.I(n, 6) >= 0 ? 1 : 0;
  GSVIS(n, an);
  GSDTEC(n, an);
  GSSGP(n, 0.28);
  GSCHXP(0.8);
  GSCHSP(-0.1);
  const int ecken = a.form == 2 ? 5 : 4;  // closed polygon
  const bool dxf = kzeichnen::dxf_aktiv();
  if (g.darstellungsschalter == 1) {
    for (int i = 1; i < ecken; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const double x[2] = {a.x[k], a.x[k + 1]}, y[2] = {a.y[k], a.y[k + 1]};
      // The sides carry the pick identifiers 1 to 4 and the centroid's content carries 5, so a
      // pick can tell them apart.
      GSPKID(i);
      GPL(2, x, y);
    }
    if (dxf && kzeichnen::DXF_SCHREIBER.polyline) {
      const auto la = kzeichnen::linienattribute(n);
      kzeichnen::DXF_SCHREIBER.polyline(ecken, &a.x[1], &a.y[1], la.lt, la.farbe, E_FELD.I(n, 6), la.breite);
    }
  }
  const I8 modus = g.netz_darstellung;
  // Without a display value the sides alone form the segment, which still has to be closed.
  if (modus <= 0) {
    GCLSG();
    return 0;
  }
  GSPKID(5);
  Beschrifter b{n, 0, 0, h, g.zf_netz};
  schwerpunkt(a, ecken, b.xs, b.ys);
  const auto& d = a.daten;
  const double ax = d[kfe::D_RICHTUNG_X], ay = d[kfe::D_RICHTUNG_Y];
  const bool platte = FE_MODELL.FE_MODELLART == 0;
  auto entlang_x = [&](const std::string& t, double hoehe) { b(t, ax, kAlNormal, kAlHalb, true, hoehe); };
  auto entlang_y = [&](const std::string& t, double hoehe) { b(t, ay, kAlMitte, kAlUnten, true, hoehe); };
  switch (modus) {
    case 1: {
      // Both reinforcement directions appear as lines through the centroid, reaching 0.3 h to
      // either side.
      const double l = 0.3 * h;
      for (const double w : {ax, ay}) {
        const double c = std::cos(w * kzeichnen::kGradBogen), s = std::sin(w * kzeichnen::kGradBogen);
        const double x[2] = {b.xs - l * c, b.xs + l * c}, y[2] = {b.ys - l * s, b.ys + l * s};
        GPL(2, x, y);
        if (dxf && kzeichnen::DXF_SCHREIBER.polyline) {
          const auto la = kzeichnen::linienattribute(n);
          kzeichnen::DXF_SCHREIBER.polyline(2, x, y, la.lt, la.farbe, E_FELD.I(n, 6), la.breite);
        }
      }
      break;
    }
    case 2: b.mitte(std::to_string(a.nummer)); break;
    case 101:
      // Thicknesses are held in metres and shown in centimetres, 0.25 as 25.0. A plate shows both
      // directions, other models the first value alone.
      if (platte) {
        entlang_x(zahl(d[kfe::D_HX] * 100.0, 1), 0.9 * h);
        entlang_y(zahl(a.hy_anzeige * 100.0, 1), 0.9 * h);
      } else {
        b.mitte(zahl(d[kfe::D_HX] * 100.0, 1));
      }
      break;
    case 102: b.mitte(zahl(d[kfe::D_BETTUNG] / 1000.0, 1)); break;
    // The modulus is held in kN/m², so 30,000,000 is shown as 30.0.
    case 103: b.mitte(zahl(d[kfe::D_EMODUL] / 1000000.0, 1)); break;
    case 104: b.mitte(zahl(d[kfe::D_QUERDEHNUNG], 2)); break;
    case 105:
      entlang_x(bewehrung(d[15], g.FE_MIN_ASX, false), h);
      entlang_y(bewehrung(d[17], g.FE_MIN_ASY, false), h);
      break;
    case 106:
      if (!platte) break;
      entlang_x(bewehrung(d[16], g.FE_MIN_ASX, false), h);
      entlang_y(bewehrung(d[18], g.FE_MIN_ASY, true), h);
      break;
    case 107: {
      const double v = d[19];
      // Positive values are shown from just above zero, negative ones once they reach the minimum:
      // with a minimum of 50, -40 stays hidden and -60 is drawn.
      if (std::abs(v) > 1e-5 && (v > 0.0 || v <= -g.FE_MIN_BODENPRESSUNG)) b.mitte(zahl(v, 1));
      break;
    }
    case 109: b.mitte(zahl(a.hy_anzeige * 100.0, 1)); break;
    case 110: {
      const double v = d[20] / 1000.0;
      // The text colour is kept and set again after the text, so that the highlight stays limited
      // to this one value.
      const gint eigen = GKS_ATTRIBUTE.textfarbe;
      if (std::abs(v) > grenzspannung(a.code(kfe::D_BETON)) * g.FE_SCHEIBENDRUCK_FAKTOR)
        GSTXCI(kgks::hervorhebfarbe());
      b.mitte(zahl(v, 2));
      GSTXCI(eigen);
      break;
    }
    case 111: {
      const double v = d[21];
      // Values next to zero are left out; positive ones get two decimals, negative ones one.
      if (std::abs(v) > 1e-6) b.mitte(zahl(v, v > 0.0 ? 2 : 1));
      break;
    }
    case 112:
      entlang_x(zahl(d[kfe::D_D2X] * 100.0, 1), 0.9 * h);
      entlang_y(zahl(d[kfe::D_D2Y] * 100.0, 1), 0.9 * h);
      break;
    case 113:
      entlang_x(zahl(d[kfe::D_D1X] * 100.0, 1), 0.9 * h);
      entlang_y(zahl(d[kfe::D_D1Y] * 100.0, 1), 0.9 * h);
      break;
    case 114: b.mitte(std::to_string(FE_BETON_WERT(a.code(kfe::D_BETON)))); break;
    case 115: b.mitte(std::to_string(FE_STAHL_WERT(a.code(kfe::D_STAHL)))); break;
    case 116: b.mitte(zahl(d[kfe::D_EIGENGEWICHT], 1)); break;
    // An unknown mode draws no text but still reaches GCLSG below.
    default: break;
  }
  GCLSG();
  return 0;
}
