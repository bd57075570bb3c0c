/*
 * Turns the primitives of a drawing into DXF entities. A writer copies the caller's coordinates,
 * brings them into scale 1 with punkt, then chains its groups through a local Gruppen, whose first
 * failure silences the rest and becomes the return value. The order of the groups is part of the
 * format: a group belongs to the last 0 or 100 group before it. DXF_TRANSFORMATION, the output
 * version, the fixed handles and the open file are shared state that must be set before the first
 * call. The hatch writer hands its boundary to the polyline writer when no HATCH can or should be
 * written.
 */
#include "dxf/entitaeten.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/planblocks.h"
#include "dxf/gruppen.h"
#include "graphics/linientypen.h"
#include "graphics/primitive.h"
#include "graphics/schraffur.h"

using kdxf::Gruppen;

namespace {

// Radians per degree: dividing by it gives the degrees DXF wants in an ARC, multiplying gives the
// radians std::cos and std::sin want.
constexpr double kGradBogen = 0.01745329251994;

// Below scale number 2 the coordinates pass through as they are, whatever X0, Y0 and FAKTOR hold.
bool umrechnen() { return DXF_TRANSFORMATION.MASSSTAB >= 2; }

// Changes its arguments in place, so callers pass copies, and a point must go through it only
// once. A length or a relative vector takes FAKTOR alone, without the shift.
void punkt(double& x, double& y) {
  if (umrechnen()) DXFO_TRANS(DXF_TRANSFORMATION.X0, DXF_TRANSFORMATION.Y0, DXF_TRANSFORMATION.FAKTOR, x, y);
}

std::string ltname(std::int64_t lt) {
  std::string n;
  DXFO_LTYP(lt, n);
  return n;
}

std::int64_t gewicht(double breite) {
  std::int64_t w = 0;
  DXFO_LTSCALE(breite, w);
  return w;
}

// The common head: name, handle, owner, layer, line type, colour,
// lineweight, subclass.
void kopf(Gruppen& g, const char* name, std::int64_t folie, std::int64_t lt, std::int64_t farbe, double breite,
          const char* unterklasse) {
  // t2 and handle2 write nothing before DXF_VERSION_2000, so the same chain shrinks to groups 0,
  // 8, 6 and 62 for R12.
  g.t(0, name).handle2().t2(330, kdxf::fest(kdxf::MODEL_SPACE)).t2(100, "AcDbEntity");
  g.t(8, kdxf::folienname(folie)).t(6, ltname(lt)).i(62, DXFO_COLOR(farbe));
  // Tied to 1018 and not to ab2000(): at version 1015 an entity has its handle and markers but no
  // lineweight.
  if (DXF_AUSGABE_VERSION >= 1018) g.i(370, gewicht(breite));
  g.t2(100, unterklasse);
}

}  // namespace

int DXFO_LINE(const double& x1, const double& y1, const double& x2, const double& y2, const std::int64_t& lt,
              const std::int64_t& farbe, const std::int64_t& folie, const double& breite) {
  double a = x1, b = y1, c = x2, d = y2;
  punkt(a, b);
  punkt(c, d);
  Gruppen g;
  kopf(g, "LINE", folie, lt, farbe, breite, "AcDbLine");
  g.r(10, a).r(20, b).r(30, 0.0).r(11, c).r(21, d).r(31, 0.0);
  return g.status();
}

int DXFO_CIRCLE(const std::int64_t& art, const double* x, const double* y, const std::int64_t& lt,
                const std::int64_t& farbe, const std::int64_t& folie, const double& breite) {
  const bool bogen = art == 2;
  double px[3], py[3];
  // The third point is read for an arc only, so a circle's arrays need just two entries.
  for (int k = 0; k < (bogen ? 3 : 2); ++k) {
    px[k] = x[k];
    py[k] = y[k];
    punkt(px[k], py[k]);
  }
  double r = 0;
  // Measured between converted points, so the radius is in scale 1 already and must not be
  // multiplied by FAKTOR again.
  V2ABSTAND(px[0], py[0], px[1], py[1], r);
  Gruppen g;
  // An ARC also starts with the AcDbCircle part, which holds centre and radius; its angles follow
  // under AcDbArc.
  kopf(g, bogen ? "ARC" : "CIRCLE", folie, lt, farbe, breite, "AcDbCircle");
  g.r(10, px[0]).r(20, py[0]).r(30, 0.0).r(40, r);
  if (bogen) {
    double w1 = 0, w2 = 0;
    // Point 3 gives only the direction of the end; its distance from the centre has no effect, as
    // the radius comes from point 2. A quarter turn of 1.5708 is written as 90 degrees.
    V2WINKEL(px[0], py[0], px[1], py[1], w1);
    V2WINKEL(px[0], py[0], px[2], py[2], w2);
    g.t2(100, "AcDbArc").r(50, w1 / kGradBogen).r(51, w2 / kGradBogen);
  }
  return g.status();
}

int DXFO_ELLIPSE(const std::int64_t& art, const double& xm, const double& ym, const double& a, const double& b,
                 const double& drehung, const double& anfang, const double& ende, const std::int64_t& lt,
                 const std::int64_t& farbe, const std::int64_t& folie, const double& breite) {
  if (!kdxf::ab2000()) {
    // The loss is counted and 0 returned, so the caller sees no failure and the output goes on.
    ++kdxf::R12_VERLUST.ellipsen;
    return 0;
  }
  double gross = a, klein = b, rot = drehung, t1 = anfang, t2 = ende;
  // DXF wants the longer axis as the major one and a ratio of at most 1. The axes are swapped, the
  // rotation gains a quarter turn and the arc angles lose one, so each end keeps its direction.
  // With a = 2, b = 5, no rotation and a start at 1.5708, the major axis is 5 at 1.5708 and the
  // start becomes 0.
  if (b > a) {
    gross = b;
    klein = a;
    rot += 1.5707963267948966;
    t1 -= 1.5707963267948966;
    t2 -= 1.5707963267948966;
    V2_WI_POSITIV(rot);
    V2_WI_POSITIV(t1);
    V2_WI_POSITIV(t2);
  }
  // Guards the division when both axes are 0.
  const double verhaeltnis = gross != 0.0 ? klein / gross : 1.0;
  double ax = gross * std::cos(rot), ay = gross * std::sin(rot);
  double cx = xm, cy = ym;
  punkt(cx, cy);
  // Groups 11 and 21 hold the end of the major axis relative to the centre, hence the factor
  // without the shift of punkt.
  if (umrechnen()) {
    ax *= DXF_TRANSFORMATION.FAKTOR;
    ay *= DXF_TRANSFORMATION.FAKTOR;
  }
  // The program's arc ends are polar angles from the major axis; DXF reads
  // the ellipse parameter: t = atan2(a sin(theta), b cos(theta)).
  auto parameter = [&](double w) {
    // Works on the axes after the swap. With gross = 2, klein = 1 and w = 45 degrees the parameter
    // is atan2(2, 1) = 1.107, not 0.785.
    double t = std::atan2(gross * std::sin(w), klein * std::cos(w));
    // std::atan2 answers between -pi and pi; the lower half is moved up, so 270 degrees becomes
    // 4.712 instead of -1.571.
    if (t < 0) t += 6.283185307179586;
    return t;
  };
  Gruppen g;
  kopf(g, "ELLIPSE", folie, lt, farbe, breite, "AcDbEllipse");
  g.r(10, cx).r(20, cy).r(30, 0.0).r(11, ax).r(21, ay).r(31, 0.0).r(40, verhaeltnis);
  if (art == 2)
    g.r(41, parameter(t1)).r(42, parameter(t2));
  else
    g.r(41, 0.0).r(42, 6.283185307179587);
  return g.status();
}

int DXFO_POINT(const double& x, const double& y, const std::int64_t& farbe, const std::int64_t& folie) {
  double a = x, b = y;
  punkt(a, b);
  Gruppen g;
  g.t(0, "POINT").handle2().t2(330, kdxf::fest(kdxf::MODEL_SPACE)).t2(100, "AcDbEntity");
  g.t(8, kdxf::folienname(folie)).i(62, DXFO_COLOR(farbe));
  // A point is given no width, so a fixed -3 stands where the other entities look up their
  // lineweight.
  if (DXF_AUSGABE_VERSION >= 1018) g.i(370, -3);
  g.t2(100, "AcDbPoint").r(10, a).r(20, b).r(30, 0.0);
  return g.status();
}

int DXFO_TEXT(std::string_view text, const double& x, const double& y, const double& winkel,
              const double& freie_hoehe, const double& breitenfaktor, const double& /*wort*/,
              const std::int64_t& /*halign*/, const std::int64_t& /*valign*/, const std::int64_t& hoehenziffer,
              const std::int64_t& farbe, const std::int64_t& pfad, const std::int64_t& folie,
              const double& hoehenfaktor, const std::int64_t& font, const std::int64_t& /*fett*/,
              const std::int64_t& kursiv, const std::int64_t& unterstrichen, const double& breite) {
  std::size_t n = text.find_last_not_of(' ');
  // Trailing blanks go and the rest is cut at 1900 bytes. A text of blanks only gives n = 0, and
  // DXFO_WRITE then writes a single blank for it.
  n = n == std::string_view::npos ? 0 : std::min<std::size_t>(n + 1, 1900);
  const std::string_view t = text.substr(0, n);
  // "%%u" is the DXF code that switches underlining on; it comes on top of the 1900 bytes.
  std::string wert = unterstrichen == 1 ? "%%u" + std::string(t) : std::string(t);
  // The two ends of the baseline: the first edge of the extent box moved
  // through the concatenation point.
  std::int64_t f = 0;
  double cx = x, cy = y, ex[5] = {x, x, x, x, x}, ey[5] = {y, y, y, y, y};
  // Measured at the caller's own coordinates, so the conversion has to wait until both ends are
  // known. An empty text is measured as one blank.
  GQTXX(1, x, y, t.empty() ? std::string_view(" ") : t, f, cx, cy, ex, ey);
  double xf = 0, yf = 0, abst = 0, par = 0, p1x = ex[0], p1y = ey[0], p2x = ex[1], p2y = ey[1];
  // This call has to come first: the abst it yields is the offset the next call applies at both
  // ends.
  V2LOTF(ex[0], ey[0], ex[1], ey[1], cx, cy, xf, yf, abst, par);
  V2LOTA2(ex[0], ey[0], ex[1], ey[1], abst, abst, p1x, p1y, p2x, p2y);
  punkt(p1x, p1y);
  punkt(p2x, p2y);
  // A digit above 0 picks a table height, with everything above 9 using entry 9; 0 or less takes
  // the free height.
  const double e = hoehenziffer > 0 ? CIIVOR.TH[std::size_t(std::min<std::int64_t>(hoehenziffer, 9))] : freie_hoehe;
  // Keeps the index inside the scale table even when the scale number is out of range.
  const std::int64_t k = std::clamp<std::int64_t>(DXF_TRANSFORMATION.MASSSTAB, 1, kdb::kScales);
  // With a factor of 1, a denominator of 50 and e = 0.35 the height is 17.5, before FAKTOR is
  // applied.
  double hoehe = hoehenfaktor * PLAN_MASSSTAEBE.nenner[std::size_t(k)] * e;
  if (umrechnen()) hoehe *= DXF_TRANSFORMATION.FAKTOR;
  Gruppen g;
  g.t(0, "TEXT").handle2().t2(330, kdxf::fest(kdxf::MODEL_SPACE)).t2(100, "AcDbEntity");
  g.t(8, kdxf::folienname(folie)).i(62, DXFO_COLOR(farbe)).t(6, "Continuous");
  if (DXF_AUSGABE_VERSION >= 1018) g.i(370, gewicht(breite));
  g.t2(100, "AcDbText").r(10, p1x).r(20, p1y).r(30, 0.0).r(40, hoehe).t(1, wert).r(50, winkel);
  g.r(41, breitenfaktor).r(51, kursiv == 1 ? 10.0 : 0.0).t(7, kdxf::stilname(font));
  // Group 71 mirrors the text: 2 is backwards, 4 upside down. Group 72 = 5 fits the text between
  // points 10 and 11, which holds only together with 73 = 0 at the end of the entity.
  g.i(71, pfad == 1 ? 2 : (pfad == 2 || pfad == 3) ? 4 : 0).i(72, 5);
  g.r(11, p2x).r(21, p2y).r(31, 0.0).r(210, 0.0).r(220, 0.0).r(230, 1.0).t2(100, "AcDbText").i(73, 0);
  return g.status();
}

int DXFO_POLYLINE(const std::int64_t& n, const double* x, const double* y, const std::int64_t& lt,
                  const std::int64_t& farbe, const std::int64_t& folie, const double& breite) {
  if (DXF_AUSGABE_VERSION < 1010) return DXFO_POLYLINE_VERTEX(n, x, y, lt, farbe, folie, breite);
  Gruppen g;
  kopf(g, "LWPOLYLINE", folie, lt, farbe, breite, "AcDbPolyline");
  // Group 90 announces the number of points and must agree with the loop below. Flag 70 = 0 leaves
  // the line open, so a closed outline has to repeat its first point, as DXFO_HATCH does.
  g.i(90, std::max<std::int64_t>(n, 0)).i(70, 0).r(43, 0.0);
  for (std::int64_t k = 0; k < n && g.ok(); ++k) {
    double a = x[k], b = y[k];
    punkt(a, b);
    g.r(10, a).r(20, b).r(30, 0.0);
  }
  return g.status();
}

int DXFO_POLYLINE_VERTEX(const std::int64_t& n, const double* x, const double* y, const std::int64_t& lt,
                         const std::int64_t& farbe, const std::int64_t& folie, const double& breite) {
  Gruppen g;
  kopf(g, "POLYLINE", folie, lt, farbe, breite, "AcDb2dPolyline");
  if (kdxf::ab2000()) g.r(10, 0.0).r(20, 0.0).r(30, 0.0).i(70, 0);
  // In R12 form this flag tells the reader that VERTEX entities follow.
  if (DXF_AUSGABE_VERSION <= 1009) g.i(66, 1);
  for (std::int64_t k = 0; k < n && g.ok(); ++k) {
    double a = x[k], b = y[k];
    punkt(a, b);
    // Each vertex is an entity of its own with its own handle where handles are written, and it
    // repeats layer, line type and colour.
    g.t(0, "VERTEX").handle2().t2(330, kdxf::fest(kdxf::MODEL_SPACE)).t2(100, "AcDbEntity");
    g.t(8, kdxf::folienname(folie)).t(6, ltname(lt)).i(62, DXFO_COLOR(farbe));
    if (DXF_AUSGABE_VERSION >= 1018) g.i(370, -3);
    g.t2(100, "AcDbVertex").t2(100, "AcDb2dVertex");
    if (kdxf::ab2000()) g.i(70, 0);
    g.r(10, a).r(20, b).r(30, 0.0);
    if (DXF_AUSGABE_VERSION <= 1009) g.r(42, 0.0);
  }
  // Ends the vertex list; it is needed even when n is 0.
  g.t(0, "SEQEND");
  return g.status();
}

int DXFO_HATCH(const std::int64_t& stil, const std::int64_t& muster, const std::int64_t& kreuz,
               const std::int64_t& n, const double* x, const double* y, const std::int64_t& lt,
               const std::int64_t& farbe, const std::int64_t& folie, const double& breite) {
  // The first point is read below to close the boundary, so at least one must exist.
  if (n < 1) return 0;
  std::vector<double> px(x, x + n), py(y, y + n);
  px.push_back(x[0]);
  py.push_back(y[0]);
  const std::int64_t np = n + 1;
  // The points go over unconverted, because DXFO_POLYLINE runs them through punkt itself. For the
  // same reason the conversion loop stands after both hand-overs.
  if (stil == 2) return DXFO_POLYLINE(np, px.data(), py.data(), lt, farbe, folie, breite);
  if (!kdxf::ab2000()) {
    // R12 has no HATCH entity: the boundary as a closed polyline on the
    // hatch's layer, in the fill colour, so that the area is not lost.
    ++kdxf::R12_VERLUST.schraffuren;
    return DXFO_POLYLINE(np, px.data(), py.data(), 1, stil == 4 ? 89 : farbe, folie, breite);
  }
  for (std::int64_t k = 0; k < np; ++k) punkt(px[std::size_t(k)], py[std::size_t(k)]);
  // Styles 1 and 4 are solid fills; style 4 ignores the caller's colour and takes 89.
  const bool voll = stil == 1 || stil == 4;
  const std::int64_t fuellfarbe = stil == 4 ? 89 : farbe;
  std::int64_t nummer = muster, kreuzen = kreuz;
  // Style 5 has its own pattern digits, translated here into pattern number and cross digit. Digit
  // 5 is digit 1 crossed; a digit outside 1 to 5 gives pattern 15 crossed.
  if (stil == 5) {
    switch (muster) {
      case 1: nummer = 3, kreuzen = 0; break;
      case 2: nummer = 9, kreuzen = 0; break;
      case 3: nummer = 24, kreuzen = 0; break;
      case 4: nummer = 15, kreuzen = 0; break;
      case 5: nummer = 3, kreuzen = 1; break;
      default: nummer = 15, kreuzen = 1; break;
    }
  }
  double a = 0, b = 0;
  std::int64_t m = 0, typen[kMusterLinientypen] = {1, 1, 1, 1};
  if (!voll) {
    GKHADF(nummer, a, b, m, typen);
    // m indexes typen below, so it must not exceed the array.
    m = std::clamp<std::int64_t>(m, 0, kMusterLinientypen);
  }
  const auto f1 = PLAN_MASSSTAEBE.nenner[1];
  // The boundary is in scale 1 by now, so spacing and dashes use the denominator of scale 1. With
  // b = 2, a setting of 100 and a denominator of 1 the spacing is 2.
  const double s = b * PLANVOREINSTELLUNG.schraffur_skal * f1 * 0.01;
  const double tf = PLANVOREINSTELLUNG.linientyp_skal * f1 * 0.01;
  const std::int64_t richtungen = std::clamp<std::int64_t>(kreuzen, 0, 1) + 1;
  Gruppen g;
  // Plain handle, fest and t are enough here, since R12 output has left the function already.
  g.t(0, "HATCH").handle().fest(330, kdxf::MODEL_SPACE).t(100, "AcDbEntity").t(8, kdxf::folienname(folie));
  // A solid fill (or a pattern without line families) carries no line type
  // of its own: "Continuous".
  g.t(6, !voll && m > 0 ? ltname(typen[0]) : std::string("Continuous"));
  g.i(62, DXFO_COLOR(fuellfarbe));
  if (DXF_AUSGABE_VERSION >= 1018) g.i(370, gewicht(breite));
  g.t(100, "AcDbHatch").r(10, 0.0).r(20, 0.0).r(30, 0.0).r(210, 0.0).r(220, 0.0).r(230, 1.0);
  // One boundary path (91) in polyline form (92 = 2), without bulges, closed, with np points: a
  // triangle is written with 4, its first corner repeated.
  g.t(2, voll ? "Solid" : "Hatch").i(70, voll ? 1 : 0).i(71, 0).i(91, 1).i(92, 2).i(72, 0).i(73, 1).i(93, np);
  for (std::int64_t k = 0; k < np && g.ok(); ++k) g.r(10, px[std::size_t(k)]).r(20, py[std::size_t(k)]);
  g.i(97, 1).t(330, " ").i(75, 0).i(76, voll ? 1 : 0);
  if (!voll) {
    // Group 78 must equal the number of line families written below: 2 line types in 2 directions
    // make 4.
    g.r(52, a).r(41, s).i(77, 0).i(78, m * richtungen);
    for (std::int64_t j = 1; j <= richtungen; ++j) {
      const double theta = a + double(j - 1) * 90.0;
      // Direction at right angles to the lines, along which they are offset.
      const double phi = (theta + 90.0) * kGradBogen;
      for (std::int64_t i = 1; i <= m && g.ok(); ++i) {
        std::int64_t anzahl = 0;
        double d[kStrichelemente]{};
        GKLTDF(typen[i - 1], anzahl, d);
        anzahl = std::clamp<std::int64_t>(anzahl, 0, kStrichelemente);
        // Family i starts i - 1 spacings from the first and repeats every m spacings. With m = 2
        // and s = 3 the first type lies at 0, 6, 12 and the second at 3, 9, 15.
        g.r(53, theta).r(43, double(i - 1) * s * std::cos(phi)).r(44, double(i - 1) * s * std::sin(phi));
        g.r(45, double(m) * s * std::cos(phi)).r(46, double(m) * s * std::sin(phi)).i(79, anzahl);
        for (std::int64_t e = 0; e < anzahl; ++e) {
          const double l = std::fabs(d[e]) * tf;
          // DXF marks a gap by a negative length, so the sign comes from the position alone: 4 and
          // 2 become 4 and -2 when tf is 1. With no elements the line is unbroken.
          g.r(49, e % 2 == 0 ? l : -l);
        }
      }
    }
  }
  g.i(98, 1).r(10, 0.0).r(20, 0.0);
  if (voll) g.i(450, 0).i(451, 0).r(460, 0.0).r(461, 0.0).i(452, 1).r(462, 1.0).i(453, 0).t(470, "LINEAR");
  // Extended data closes the entity, and its application name in 1001 must precede its values.
  g.t(1001, "ACAD").r(1010, 0.0).r(1020, 0.0).r(1030, 0.0);
  return g.status();
}
