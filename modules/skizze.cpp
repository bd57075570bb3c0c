/*
 * Turns the dimensions of small statical symbols into corner points and draws them as edge chains,
 * arcs and texts. Each symbol routine first fetches the current scale factor s and stops with 1 if
 * there is none, then multiplies its sheet sizes by s, while positions such as tips and centres
 * are taken as given. Points come from turning about a centre or from a pair of unit vectors along
 * and across the symbol. The trapezoidal load builds its end arrows with the force arrow routine.
 */
#include "modules/skizze.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "frame/lastzeichnung.h"
#include "modules/modulrahmen.h"
#include "plans/massstab.h"

namespace {

using I8 = std::int64_t;
constexpr double kGrad = M_PI / 180.0;

using P = kmodul::Punkt;

// p turned about c by w degrees.
P drehen(P p, P c, double w) {
  // Positive w turns from +x towards +y: (1, 0) about the origin by 90 gives (0, 1).
  const double s = std::sin(w * kGrad), k = std::cos(w * kGrad), dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + k * dx - s * dy, c.y + s * dx + k * dy};
}

int kette(std::initializer_list<P> pts, I8* nr = nullptr) { return kmodul::kantenzug(pts, nr); }

// Text preset of the sketches: height index 1, font -1, expansion 0.8, bold.
void textvorgabe(I8 farbe, I8 h, I8 v) { SV_TXTATT(1, 0.0, farbe, h, v, -1, 0, 0.8, 0.0, 1, 1, 0); }

// A text at p, or bound to an existing point; never bound to a line (a
// line-bound text takes the line's direction, not its own angle).
int text(std::string_view t, P p, double winkel, I8 punkt = 0) {
  I8 el = 0, ipkt = punkt, ref = 0;
  double x = p.x, y = p.y, w = winkel;
  return TEXTE(el, ipkt, x, y, w, ref, t) == 0 ? 0 : 1;
}

bool leer(std::string_view t) { return kbase::trim_right(t).empty(); }

}  // namespace

int STG_PFEIL(const I8& modus, std::string_view t, const double& xa, const double& ya, const double& xb,
              const double& yb, const double& kopflaenge, const double& kopfwinkel) {
  double s = 0;
  if (Q_ACTMAS(s) != 0) return 1;
  const P a{xa, ya}, b{xb, yb};
  if (kette({b, a}) != 0) return 1;
  const double l = std::hypot(a.x - b.x, a.y - b.y), k = kopflaenge * s;
  P r{b.x + k, b.y};  // without a shaft the head points along -x
  // The head's axis runs back from the tip along the shaft. With a = (0, 0), b = (10, 0) and k =
  // 2, r is (8, 0); the two corners are r turned about b by half the head angle each way.
  if (l > 0) r = {b.x + (a.x - b.x) / l * k, b.y + (a.y - b.y) / l * k};
  const P s1 = drehen(r, b, kopfwinkel / 2), s2 = drehen(r, b, -kopfwinkel / 2);
  I8 nr[4]{};
  if (kette({b, s1, s2, b}, nr) != 0) return 1;
  if (leer(t)) return 0;
  textvorgabe(2, modus == 1 ? 3 : 0, 5);
  const double w = std::atan2(b.y - a.y, b.x - a.x) / kGrad;
  // nr[2] belongs to s2, the third point of the head's chain; reordering that chain would bind the
  // text elsewhere.
  if (modus == 1) return text(t, s2, w, nr[2]);
  return text(t, a, w);
}

int STG_MOMENT(const I8& modus, std::string_view t, const double& xm, const double& ym, const double& radius,
               const double& drehung, const double& kopflaenge, const double& kopfwinkel) {
  double s = 0;
  if (Q_ACTMAS(s) != 0) return 1;
  SV_KRATT(1, 3, 3);
  const P c{xm, ym};
  const double R = radius * s, k = kopflaenge * s;
  const P u{xm, ym - R}, o{xm, ym + R};
  {
    const P a = drehen(u, c, drehung), b = drehen(o, c, drehung);
    I8 el = 0, p[3]{};
    double x[4] = {a.x, b.x, 0.0, R}, y[4] = {a.y, b.y, 0.0, 0.0};
    if (KREIS(el, p, x, y, 6) != 0) return 1;
  }
  const P e = modus == 1 ? u : o;
  // Tilts the head so that it follows the curve instead of the tangent at the end. With a head
  // angle of 30, mode 1 and no turn, the strokes leave the lower end at 30 and 0 degrees.
  const double folgen = modus == 1 ? 15.0 : -15.0;
  const P r{e.x + k, e.y};
  // The head is built at the unturned end e and only then swung about c with the arc; turning
  // about c first would make e the wrong centre.
  const P s1 = drehen(drehen(drehen(r, e, kopfwinkel / 2), e, folgen), c, drehung);
  const P s2 = drehen(drehen(drehen(r, e, -kopfwinkel / 2), e, folgen), c, drehung);
  const P ed = drehen(e, c, drehung);
  if (kette({ed, s1}) != 0 || kette({ed, s2}) != 0) return 1;
  if (leer(t)) return 0;
  textvorgabe(2, 0, 5);
  return text(t, s1, 0.0);
}

int STG_LAGER(const I8& f1, const I8& f2, const I8& f3, const double& x, const double& y, const double& winkel,
              const double& groesse) {
  double s = 0;
  if (Q_ACTMAS(s) != 0) return 1;
  const double S = groesse * s, h = S / 2;
  auto art = [](I8 f) -> I8 { return f < 0 ? 2 : 1; };
  if (f3 != 0) {
    SV_KAATT(art(f3), 3, 3);
    if (kette({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}}) != 0) return 1;
  }
  if (f1 == 0 && f2 == 0) return 0;
  // Angle 0 gives 270 degrees, so d = (0, -1) and q = (1, 0): the base lies S below the support
  // point and is S wide.
  const double w = (winkel + 270.0) * kGrad;
  const P d{std::cos(w), std::sin(w)}, q{-d.y, d.x};  // towards the base, across it
  const P F{x + S * d.x, y + S * d.y};
  const P e1{F.x - h * q.x, F.y - h * q.y}, e2{F.x + h * q.x, F.y + h * q.y};
  // The legs take their line type from the second flag, the base from the first; a zero flag
  // counts as solid here.
  SV_KAATT(art(f2), 3, 3);
  if (kette({e1, {x, y}, e2}) != 0) return 1;
  SV_KAATT(art(f1), 3, 3);
  if (kette({e1, e2}) != 0) return 1;
  if (f1 != 0) return 0;
  SV_KAATT(1, 3, 3);
  // Steps back from the base towards the support point by a quarter of the height: with S = 4 and
  // angle 0 the line lies at y - 3, the base at y - 4.
  const double v = S / 4;
  return kette({{e1.x - v * d.x, e1.y - v * d.y}, {e2.x - v * d.x, e2.y - v * d.y}});
}

int STG_TRAPEZLAST(const I8& art, const double* x, const double* y, const double& abstand, const double& o1,
                   const double& o2, const double& anfang, const double& laenge, const double& zusatz,
                   const I8& lastfall, const double& hmax) {
  double s = 0;
  if (Q_ACTMAS(s) != 0) return 1;
  const double c = std::hypot(x[1] - x[0], y[1] - y[0]);
  P t{1, 0};
  // A member without length keeps the x direction, which avoids dividing by zero.
  if (c > 0) t = {(x[1] - x[0]) / c, (y[1] - y[0]) / c};
  const P n{-t.y, t.x};
  // Cuts the load off at the member's end: with c = 5, start 4 and length 3 it runs from 4 to 5.
  const double a = std::min(anfang, c), b = a + std::min(laenge, c - a);
  const double off = abstand * s, H = hmax * s;
  const double g = std::max(std::fabs(o1), std::fabs(o2));
  auto hoehe = [&](double o) {
    // The larger ordinate is drawn with height H, the other in proportion: 10 and 5 give H and H /
    // 2. If both are zero, both ends get H.
    const double v = g > 0 ? H * std::fabs(o) / g : H;
    // With an offset on either side, a positive ordinate puts the outline away from the member and
    // a negative one towards it.
    return o * abstand < 0 ? -v : v;
  };
  auto punkt = [&](double l, double q) { return P{x[0] + l * t.x + q * n.x, y[0] + l * t.y + q * n.y}; };
  const P b1 = punkt(a, off), b2 = punkt(b, off);
  const P k1 = punkt(a, off + hoehe(o1)), k2 = punkt(b, off + hoehe(o2));
  if (kette({b1, b2}) != 0 || kette({k1, k2}) != 0) return 1;
  const I8 m0 = 0;
  if (STG_PFEIL(m0, "", k1.x, k1.y, b1.x, b1.y, 0.002, 15.0) != 0) return 1;
  if (STG_PFEIL(m0, "", k2.x, k2.y, b2.x, b2.y, 0.002, 15.0) != 0) return 1;
  std::string label(80, ' ');
  RP_TEXT(art == 2 ? 2 : 1, o1, o2, lastfall, zusatz, 0, label);
  textvorgabe(1, 2, abstand > 0 ? 5 : 1);
  return text(label, {(b1.x + b2.x) / 2, (b1.y + b2.y) / 2}, std::atan2(b2.y - b1.y, b2.x - b1.x) / kGrad);
}

int kmodul::skizzenmassstab(double nenner, const double& x, const double& y) {
  // Must come before the search below, or the sketch's own old scale would count as taken and push
  // 50 to 50.1 on a rerun.
  if (ST_MODUL.aendern == 1) PLM2LOE(1);  // 1 also when the plan has none
  auto belegt = [](double d) {
    // The tolerance absorbs the rounding left by repeated steps of 0.1.
    for (std::size_t k = 1; k <= 9; ++k)  // the plan's scale and its second scales
      if (std::fabs(PLAN_MASSSTAEBE.nenner[k] - d) <= 1e-5) return true;
    return false;
  };
  while (belegt(nenner)) nenner += 0.1;
  return PLM2NEU(nenner, x, y) == 0 ? 0 : 1;
}

int kmodul::kantenzug(std::initializer_list<Punkt> pts, std::int64_t* nr) {
  const I8 n = I8(pts.size());
  double x[8], y[8];
  I8 el[8]{}, p[8]{};
  I8 i = 0;
  for (const P& q : pts) x[i] = q.x, y[i] = q.y, ++i;
  if (KANTE_POLY(n, el, p, x, y) != 0) return 1;
  // nr needs room for as many numbers as there are points, and stays untouched when drawing fails.
  if (nr) std::copy(p, p + n, nr);
  return 0;
}
