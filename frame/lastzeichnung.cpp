/*
 * Turns the load held in RP_AKTUELL into symbol points and labels, then draws them with an arrow,
 * moment or band symbol that depends on its kind. RPAUS drives a drawing: it sets the attributes,
 * has RP_GEOMETRIE fill the shared work area RP_GEOMETRIE_DATEN, opens a segment, draws from that
 * area and closes the segment. The polylines, circles and texts go to the graphics system and,
 * while a row number is set and the DXF writer runs, a second time as DXF entities. The row is
 * therefore set only for the duration of the drawing.
 */
#include "frame/lastzeichnung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "frame/kombinationen.h"
#include "frame/planelemente.h"
#include "frame/stabmatrizen.h"
#include "graphics/primitive.h"

RP_GEOMETRIE_t RP_GEOMETRIE_DATEN;

using namespace krahmen;

namespace {

constexpr double kGrad = std::numbers::pi / 180.0;

std::int64_t g_zeile = 0;  // the row whose attributes the DXF entities take

struct P2 {
  double x = 0, y = 0;
};
P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator*(double s, P2 a) { return {s * a.x, s * a.y}; }
P2 mitte(P2 a, P2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
double betrag(P2 a) { return std::hypot(a.x, a.y); }
// Turns p about um by w radians, counter-clockwise for positive w: (1, 0) about the origin by pi/2
// gives (0, 1).
P2 drehen(P2 p, P2 um, double w) {
  const double c = std::cos(w), s = std::sin(w);
  const P2 d = p - um;
  return {um.x + c * d.x - s * d.y, um.y + s * d.x + c * d.y};
}
// Zero counts as positive, so a zero value is drawn on the positive side.
double sg(double v) { return v < 0 ? -1.0 : 1.0; }
// Left normal of a -> c; (0, 1) for a segment shorter than 1e-30.
P2 linksnormale(P2 a, P2 c) {
  const P2 d = c - a;
  const double l = betrag(d);
  if (l < 1e-30) return {0, 1};
  return {-d.y / l, d.x / l};
}

void setze(int k, P2 p) {
  RP_GEOMETRIE_DATEN.x[std::size_t(k)] = p.x;
  RP_GEOMETRIE_DATEN.y[std::size_t(k)] = p.y;
}
P2 punkt(int k) { return {RP_GEOMETRIE_DATEN.x[std::size_t(k)], RP_GEOMETRIE_DATEN.y[std::size_t(k)]}; }

// The stored copy is what RPAUS hands to the labels later, because each text sets the up vector
// again for itself.
void hochvektor(P2 u) {
  RP_GEOMETRIE_DATEN.ux = u.x;
  RP_GEOMETRIE_DATEN.uy = u.y;
  GSCHUP(u.x, u.y);
}

// Drawing with the DXF entities of the current row.
void linie(std::int64_t n, const double* x, const double* y) {
  GPL(n, x, y);
  if (g_zeile > 0 && kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.polyline) {
    const auto a = kzeichnen::linienattribute(g_zeile);
    kzeichnen::DXF_SCHREIBER.polyline(n, x, y, a.lt, a.farbe, E_FELD.I(g_zeile, 6), a.breite);
  }
}
void linie(std::initializer_list<P2> p) {
  // Room for 8 points and no check on the list's length; the longest list passed here is the
  // closed outline with 5.
  double x[8], y[8];
  std::int64_t n = 0;
  for (const P2& q : p) {
    x[n] = q.x;
    y[n] = q.y;
    ++n;
  }
  linie(n, x, y);
}
// Trailing blanks are cut first, so a label of blanks alone draws nothing. The DXF text angle is
// the up vector's direction less 90 degrees: up (0, 1) gives 0, up (-1, 0) gives 90.
void text_an(P2 p, const std::string& t, P2 hoch, std::int64_t h, std::int64_t v) {
  const std::string s(kbase::trim_right(t));
  if (s.empty()) return;
  GSCHUP(hoch.x, hoch.y);
  GSTXAL(h, v);
  GTX(p.x, p.y, s);
  if (g_zeile > 0) kzeichnen::dxf_beschriftung(g_zeile, s, p.x, p.y, std::atan2(hoch.y, hoch.x) / kGrad - 90.0);
}

std::string zahl(double v) { return lastzahl(v); }

void fertig(std::string s, std::string& text) {
  // The size the caller's text has on entry decides the padding, which is why RP_GEOMETRIE presets
  // its two labels with blanks.
  text = text.empty() ? s : kbase::pad(s, text.size());
}

}  // namespace

namespace krahmen {

std::string lastzahl(double v) {
  // The magnitude before rounding picks the decimals, so 9.999 still gets 2 and 10 gets 1.
  const std::int64_t d = std::fabs(v) < 1.0 ? 3 : std::fabs(v) < 10.0 ? 2 : 1;
  std::string t(20, ' ');
  std::int64_t a = 0, e = 0;
  RTEXT(v, d, t, a, e);
  // a and e are the 1-based first and last position of the number within t; without a valid range
  // the result is empty.
  if (a < 1 || e < a) return {};
  return t.substr(std::size_t(a - 1), std::size_t(e - a + 1));
}

void lastzeichnung_zeile(std::int64_t zeile) { g_zeile = zeile; }
std::int64_t lastzeichnung_zeile() { return g_zeile; }

void rahmen_linie(std::int64_t n, const double* x, const double* y) { linie(n, x, y); }

void rahmen_kreis(double xm, double ym, double x, double y) {
  const double kx[2] = {xm, x}, ky[2] = {ym, y};
  GKCIRC(2, kx, ky, 1, 0);
  if (g_zeile > 0 && kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.circle) {
    const auto a = kzeichnen::linienattribute(g_zeile);
    kzeichnen::DXF_SCHREIBER.circle(1, kx, ky, a.lt, a.farbe, E_FELD.I(g_zeile, 6), a.breite);
  }
}

void rahmen_text(double x, double y, const std::string& text, double ux, double uy, std::int64_t h,
                 std::int64_t v) {
  text_an({x, y}, text, {ux, uy}, h, v);
}

}  // namespace krahmen

void RP_TEXT(const std::int64_t& modus, const double& e1, const double& e2, const std::int64_t& lastfall,
             const double& faktor, const std::int64_t& kategorie, std::string& text) {
  // Parts are joined by slashes in the order first value, load case, factor, second value,
  // category. A part that is not positive or not asked for is dropped without a placeholder: 5 in
  // case 2 with factor 1.5, modus 1 and no category gives the value, 2 and the factor only.
  std::string s = zahl(e1);
  if (lastfall > 0) s += "/" + std::to_string(lastfall);
  if (faktor > 0) {
    std::string f(20, ' ');
    std::int64_t a = 0, e = 0;
    RTEXT(faktor, 2, f, a, e);
    s += "/" + f.substr(std::size_t(a - 1), std::size_t(e - a + 1));
  }
  if (modus == 2) s += "/" + zahl(e2);
  if (kategorie > 0) {
    std::string k(5, ' ');
    LFK_GET_EINW_TXT(1, kategorie, k);
    s += "/" + std::string(kbase::trim_right(k));
  }
  fertig(s, text);
}

void RP_TEXT1(const std::int64_t& modus, const double& e1, const double& e2, std::string& text) {
  std::string s = zahl(e1);
  if (modus == 2) s += "/" + zahl(e2);
  fertig(s, text);
}

void RP_TEXT2(const std::int64_t& lastfall, const double& faktor, const std::int64_t& kategorie, std::string& text) {
  // Here the load case is written even when it is 0, unlike in RP_TEXT.
  std::string s = std::to_string(lastfall);
  if (faktor > 0) {
    std::string f(20, ' ');
    std::int64_t a = 0, e = 0;
    RTEXT(faktor, 2, f, a, e);
    s += "/" + f.substr(std::size_t(a - 1), std::size_t(e - a + 1));
  }
  if (kategorie > 0) {
    std::string k(5, ' ');
    LFK_GET_EINW_TXT(1, kategorie, k);
    s += "/" + std::string(kbase::trim_right(k));
  }
  fertig(s, text);
}

// The tip is the first point and the shaft comes from the second. The head is a closed triangle of
// length s and width 2s/3.
void RA_PFEIL_DREIECK(const double& x1, const double& y1, const double& x2, const double& y2, const double& s) {
  const P2 a{x1, y1}, b{x2, y2};
  linie({b, a});
  P2 u = a - b;
  double l = betrag(u);
  // For coinciding points the divisor 1 avoids a division by zero; u stays zero and the head
  // shrinks to the tip.
  if (l < 1e-7) l = 1.0;
  u = (1.0 / l) * u;
  const P2 m{u.y, -u.x};
  linie({a, a - s * u + (s / 3) * m, a - s * u - (s / 3) * m, a});
}

int RA_PFEIL(const std::string& text, const double& xa, const double& ya, const double& xb, const double& yb,
             const double& s, const double& beta) {
  const P2 a{xa, ya}, b{xb, yb};
  linie({b, a});
  // r points from the tip b back along the shaft with length s. Turning it by half of beta to
  // either side gives the head's corners, so beta 25 means 12.5 degrees each way. With a shaft of
  // length 0 it stays zero and the head collapses into b.
  P2 r = a - b;
  const double l = betrag(r);
  if (l > 0) r = (s / l) * r;
  const P2 h1 = drehen(b + r, b, beta / 2 * kGrad), h2 = drehen(b + r, b, -beta / 2 * kGrad);
  linie({b, h1, h2, b});
  if (!kbase::trim_right(text).empty()) {
    double ux = 0, uy = 1;
    std::int64_t gedreht = 0;
    CUPVEK(xa, ya, xb, yb, 0.0, 1.0, ux, uy, gedreht);
    // If the up vector was turned round, the alignment changes from bottom to top, which keeps the
    // text on the same side of the shaft.
    text_an(mitte(a, b), text, {ux, uy}, kAlMitte, gedreht ? kAlOben : kAlUnten);
  }
  return 0;
}

int RA_MOMENTPFEIL(const std::string& text, const double& xc, const double& yc, const double& r, const double& phi,
                   const double& s, const double& beta) {
  const P2 c{xc, yc};
  const double w = phi * kGrad;
  // The arc is a half circle, laid out from below the centre to above it and then turned by phi
  // degrees; with phi 90 it runs from the right of the centre to the left.
  const P2 von = drehen(c - P2{0, r}, c, w), bis = drehen(c + P2{0, r}, c, w);
  const double bx[3] = {c.x, von.x, bis.x}, by[3] = {c.y, von.y, bis.y};
  GKCIRC(3, bx, by, 2, 0);
  if (g_zeile > 0 && kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.circle) {
    const auto a = kzeichnen::linienattribute(g_zeile);
    kzeichnen::DXF_SCHREIBER.circle(2, bx, by, a.lt, a.farbe, E_FELD.I(g_zeile, 6), a.breite);
  }
  const P2 e0 = c + P2{0, r};
  // The two head strokes are built at the unturned arc end, pointing to +x and tilted down by 15
  // degrees to follow the curve, and turned by phi afterwards. With beta 45 they lie at +7.5 and
  // -37.5 degrees before that last turn.
  P2 b1 = drehen(e0 + P2{s, 0}, e0, beta / 2 * kGrad), b2 = drehen(e0 + P2{s, 0}, e0, -beta / 2 * kGrad);
  b1 = drehen(b1, e0, -15 * kGrad);
  b2 = drehen(b2, e0, -15 * kGrad);
  const P2 spitze = drehen(e0, c, w);
  linie({spitze, drehen(b1, c, w)});
  linie({spitze, drehen(b2, c, w)});
  if (!kbase::trim_right(text).empty()) text_an(spitze, text, {0, 1}, kAlNormal, kAlOben);
  return 0;
}

int RP_GEOMETRIE(const std::int64_t& n) {
  if (n <= 0) return 1;
  auto& g = RP_GEOMETRIE_DATEN;
  auto& rp = RP_AKTUELL;
  gint fehler = 0;
  double h = 0;
  GQCHH(fehler, h);
  const auto& w = rp.werte;
  // The meaning of slots 1 to 4 changes with the kind: e2 is an angle for 101, a position along
  // the member for 203 and a second load value for 202. Slot 9 is a direction in degrees, slots 10
  // and 11 are an offset in x and y.
  const double e1 = w[1], e2 = w[2], e3 = w[3], e4 = w[4], f = w[kLastFaktor], alfa = w[9], ox = w[10], oy = w[11];
  // For the member kinds that follow the member's axis, slot 11 alone is used, as the distance of
  // the symbol from the axis along its left normal.
  const double d = oy;
  const std::int64_t art = rp.art;
  // Kinds with one label put everything into text1; those with two split it into the values above
  // and load case, factor and category below.
  auto voll = [&] { RP_TEXT(1, e1, e2, rp.lastfall, f, rp.kategorie, g.text1); };
  auto werte = [&](std::int64_t modus, double a, double b) {
    RP_TEXT1(modus, a, b, g.text1);
    RP_TEXT2(rp.lastfall, f, rp.kategorie, g.text2);
  };
  // Clears the previous load's labels and fixes the length to which the new ones are padded.
  g.text1.assign(kLasttextLaenge, ' ');
  g.text2.assign(kLasttextLaenge, ' ');

  // Node loads return before RS_AKTUELL is read, since it holds a member only for member loads.
  if (art < 200) {
    const P2 N{rp.x, rp.y};
    switch (art) {
      case 101:
      case 103: {
        const P2 r{std::cos(e2 * kGrad), std::sin(e2 * kGrad)};
        // Only the part of the offset along the force counts, so the arrow slides on its line of
        // action through the node. With angle 0 and offset (3, 4), t is 3 and the tip lies at N +
        // (3, 0).
        const double t = ox * r.x + oy * r.y;
        const P2 k1 = N + t * r;
        setze(1, k1);
        setze(2, k1 - 10 * h * r);
        voll();
        break;
      }
      case 102:
      case 104:
        setze(1, N + P2{ox, oy});
        voll();
        break;
    }
    return 0;
  }

  const P2 p1{RS_AKTUELL.X[1], RS_AKTUELL.Y[1]}, p2{RS_AKTUELL.X[2], RS_AKTUELL.Y[2]};
  const double L = betrag(p2 - p1);
  const P2 u = L > 0 ? (1.0 / L) * (p2 - p1) : P2{1, 0};
  const P2 nl{-u.y, u.x};
  auto P = [&](double t) { return p1 + t * (p2 - p1); };
  // Turns a distance from the start into a fraction of the member, held within its ends: with L =
  // 4, 1 gives 0.25 and 5 gives 1.
  auto auf_stab = [&](double s) { return L > 0 ? std::max(0.0, std::min(s, L)) / L : 0.0; };
  const P2 q1 = p1 + d * nl, q2 = p2 + d * nl;
  // Ordinates of a trapezoid: the larger value 5 h, the other in the given
  // ratio, each on the side of its sign; both values 0 draw flat.
  auto ordinaten = [&](double v1, double v2, double& o1, double& o2) {
    // Values 10 and -5 give ordinates 5 h and -2.5 h. The test for two zeros keeps the ratio from
    // becoming 0/0.
    const double a1 = std::fabs(v1), a2 = std::fabs(v2);
    if (a1 == 0.0 && a2 == 0.0) {
      o1 = o2 = 0.0;
    } else if (a2 > a1) {
      o2 = 5 * h * sg(v2);
      o1 = 5 * h * (a1 / a2) * sg(v1);
    } else {
      o1 = 5 * h * sg(v1);
      o2 = 5 * h * (a2 / a1) * sg(v2);
    }
  };
  // Global loads: the load line through B perpendicular to the load
  // direction q.
  const P2 q{std::cos(alfa * kGrad), std::sin(alfa * kGrad)};
  const P2 wl{std::cos((alfa + 90) * kGrad), std::sin((alfa + 90) * kGrad)};
  const P2 B = p1 + P2{ox, oy};
  // Foot of the perpendicular from p on the load line. With alfa 270 the load acts downwards and
  // the line is horizontal, so the foot keeps the x of p and takes the y of B.
  auto fuss = [&](P2 p) {
    const P2 r = p - B;
    return B + (r.x * wl.x + r.y * wl.y) * wl;
  };
  // The band of a distributed load: load line K1-K2, arrow tails K3, K4,
  // the text point in the middle of the load line.
  auto band = [&](P2 k1, P2 k2, P2 k3, P2 k4) {
    setze(1, k1);
    setze(2, k2);
    setze(3, k3);
    setze(4, k4);
    g.tx = (k1.x + k2.x) / 2, g.ty = (k1.y + k2.y) / 2;
  };
  // A trapezoid from K1 to K2: ordinates across the segment K1 -> K2.
  auto trapez = [&](P2 k1, P2 k2) {
    double o1 = 0, o2 = 0;
    ordinaten(e1, e2, o1, o2);
    const P2 n = linksnormale(k1, k2);
    band(k1, k2, k1 + o1 * n, k2 + o2 * n);
    return n;
  };

  switch (art) {
    case 201: {
      const double s = 3 * h * sg(e1);
      band(q1, q2, q1 + s * nl, q2 + s * nl);
      hochvektor(nl);
      // The side of the band already shows the sign, so the label gives magnitudes.
      werte(1, std::fabs(e1), std::fabs(e2));
      break;
    }
    case 202: {
      double a = 0, c = 0;
      trapez_lage(L, e3, e4, a, c);
      // A length that trapez_lage changed is written back, so the load in RP_AKTUELL agrees with
      // the drawn one.
      if (c != e4) rp.werte[4] = c;
      hochvektor(trapez(P(L > 0 ? a / L : 0) + d * nl, P(L > 0 ? (a + c) / L : 0) + d * nl));
      werte(2, std::fabs(e1), std::fabs(e2));
      break;
    }
    case 203:
    case 209:
    case 210: {
      const double t = auf_stab(e2);
      // Point 2 is the tip here and point 1 the tail; for node forces it is the other way round,
      // and RPAUS passes them accordingly.
      setze(2, P(t) + d * nl);
      setze(1, P(t) + (d + 7 * h) * nl);
      voll();
      break;
    }
    case 204:
      setze(1, P(auf_stab(e2)) + d * nl);
      voll();
      break;
    case 205: {
      P2 k1 = q1, k2 = q2;
      // The offset along the normal moves the band's ends sideways from the nodes; unless the
      // member is steep, they are moved along the offset line back to the nodes' x. For (0, 0) to
      // (4, 3) with d = 1, the start goes from (-0.6, 0.8) to (0, 1.25). The second condition
      // protects the division for m.
      if (std::fabs(p2.x - p1.x) > 0.2 * std::fabs(p2.y - p1.y) && std::fabs(k2.x - k1.x) > 1e-12) {
        // Cut plumb above the nodes.
        const double m = (k2.y - k1.y) / (k2.x - k1.x);
        const P2 a{p1.x, k1.y + m * (p1.x - k1.x)}, b{p2.x, k1.y + m * (p2.x - k1.x)};
        k1 = a;
        k2 = b;
      }
      const double s = 3 * h * sg(e1);
      band(k1, k2, k1 + P2{0, s}, k2 + P2{0, s});
      hochvektor(linksnormale(k1, k2));
      werte(1, std::fabs(e1), std::fabs(e2));
      break;
    }
    case 206:
    case 208:
    case 207: {
      // Closed outline K1, K2, K3, K4, K5 = K1; the temperature difference
      // with slanted ends.
      const double lq = betrag(q2 - q1);
      const P2 ul = (art == 207 && lq > 0) ? (3 * h / lq) * (q2 - q1) : P2{0, 0};
      // K3 lies at the member's end and K4 at its start, the reverse of the other bands, so that
      // the points run round the outline. For 207 both are drawn in by 3 h, equal to the height,
      // which gives ends at 45 degrees.
      band(q1, q2, q2 - ul + 3 * h * nl, q1 + ul + 3 * h * nl);
      setze(5, q1);
      hochvektor(nl);
      werte(1, e1, e2);
      break;
    }
    case 301: {
      const P2 k1 = fuss(p1), k2 = fuss(p2);
      // The tails lie against q, so the arrows point in the direction of the load onto the load
      // line.
      band(k1, k2, k1 - 3 * h * q, k2 - 3 * h * q);
      double ux = 0, uy = 1;
      std::int64_t gedreht = 0;
      CUPVEK(0.0, 0.0, wl.x, wl.y, 0.0, 1.0, ux, uy, gedreht);
      hochvektor({ux, uy});
      werte(1, e1, e2);
      break;
    }
    case 302: {
      double a = std::min(e3, L);
      // A start at or beyond the member's end, or before its start, is taken as 0: with L = 5, a
      // start of 6 becomes 0.
      if (a >= L || a < 0) a = 0;
      double c = e4;
      // The length is cut at the member's end and stored back: L = 5, a = 3 and c = 4 leave c = 2.
      if (a + c > L) {
        c = L - a;
        rp.werte[4] = c;
      }
      // A length of practically nothing is widened for the drawing only, so that the trapezoid has
      // a direction for its normal; slot 4 keeps c.
      const double cz = c < 1e-5 ? 0.01 : c;
      trapez(fuss(p1 + a * u), fuss(p1 + (a + cz) * u));
      // This is wl turned by 90 degrees, equal to -q, so the labels stand up against the load
      // direction.
      hochvektor({-wl.y, wl.x});
      werte(2, e1, e2);
      break;
    }
    case 303: {
      const double a = std::max(0.0, std::min(e2, L));
      const P2 k2 = fuss(p1 + a * u);
      setze(2, k2);
      setze(1, k2 - 10 * h * q);
      voll();
      break;
    }
  }
  return 0;
}

int RPAUS(std::int64_t& n) {
  if (n <= 0) return 1;
  SETATT(n);
  // Must come before the segment is opened, so that a failure returns without leaving one open.
  if (RP_GEOMETRIE(n) != 0) return 1;
  kzeichnen::segment_auf(n, kRahmenPrioritaet);
  lastzeichnung_zeile(n);
  gint fehler = 0;
  double h = 0;
  GQCHH(fehler, h);
  const auto& g = RP_GEOMETRIE_DATEN;
  // Points that the current kind did not set still hold values of an earlier load. Each case below
  // reads only those its counterpart in RP_GEOMETRIE fills, and a new kind must keep to that.
  const P2 k1 = punkt(1), k2 = punkt(2), k3 = punkt(3), k4 = punkt(4);
  const P2 T{g.tx, g.ty}, hoch{g.ux, g.uy};
  auto zwei_texte = [&] {
    text_an(T, g.text1, hoch, kAlMitte, kAlUnten);
    text_an(T, g.text2, hoch, kAlMitte, kAlOben);
  };
  switch (RP_AKTUELL.art) {
    case 101:
    case 103:
      RA_PFEIL(g.text1, k2.x, k2.y, k1.x, k1.y, 1.5 * h, 25.0);
      break;
    case 102:
    case 104:
    case 204:
      RA_MOMENTPFEIL(g.text1, k1.x, k1.y, 2 * h, 90.0, h, 45.0);
      break;
    case 201:
    case 202:
    case 205:
    case 301:
    case 302:
      linie({k1, k2});
      linie({k3, k4});
      RA_PFEIL_DREIECK(k1.x, k1.y, k3.x, k3.y, h);
      RA_PFEIL_DREIECK(k2.x, k2.y, k4.x, k4.y, h);
      zwei_texte();
      break;
    case 203:
    case 303:
      RA_PFEIL(g.text1, k1.x, k1.y, k2.x, k2.y, 1.5 * h, 25.0);
      break;
    case 206:
    case 207:
      linie({k1, k2, k3, k4, punkt(5)});
      zwei_texte();
      break;
    case 208:
      linie({k1, k2});
      linie({k3, k4});
      // The blank text suppresses the symbol's own label; the values come from zwei_texte.
      RA_MOMENTPFEIL(" ", k1.x, k1.y, 2 * h, 90.0, h, 45.0);
      RA_MOMENTPFEIL(" ", k2.x, k2.y, 2 * h, 90.0, h, 45.0);
      zwei_texte();
      break;
    case 209:
      RA_PFEIL(g.text1, k1.x, k1.y, k2.x, k2.y, 3 * h, 25.0);
      break;
    case 210:
      RA_PFEIL(g.text1, k1.x, k1.y, k2.x, k2.y, 1.5 * h, 50.0);
      break;
  }
  kzeichnen::segment_zu();
  // Back to 0, so that symbols drawn later do not produce DXF entities under this load's row.
  lastzeichnung_zeile(0);
  return 0;
}
