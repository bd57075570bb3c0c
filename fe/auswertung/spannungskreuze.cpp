// Stress crosses of one station of an element: an arm along the direction
// of value 1 and a perpendicular arm for value 2, each as long as the value
// times the scale and centred on the station, tension in the first pass,
// compression in the second; and the numbers some quantities write at the
// element centre instead (shear, moments, reinforcement, design moments).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/base/units.h"
#include "core/drawdb/creators.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/faltwerk.h"
#include "fe/auswertung/formfunktionen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"

namespace {
using I8 = std::int64_t;

// The numbers index the one table CTXAL.ausrichtung, in which horizontal entries (1 to 4) and
// vertical ones (6, 8, 10) sit side by side, so they must not be renumbered on their own.
enum Ausrichtung { kNormal = 1, kLinks = 2, kMitte = 3, kRechts = 4 };
enum Vertikal { kUnten = 6, kHalb = 8, kOben = 10 };

// Zero belongs to neither pass. Only pass 1 is compared by number; a caller that must refuse other
// numbers has to do so before it comes here.
bool passt(double v, I8 durchgang) { return durchgang == 1 ? v > 0.0 : v < 0.0; }

// Pass filter of a cross: false when neither value belongs to the pass.
bool im_durchgang(I8 durchgang) {
  // A cross with values of opposite signs, say 80 and -30, is let through in both passes; the arm
  // loop then tests each value again and draws one arm per pass.
  const auto& w = SPANNUNGSWERTE;
  return passt(w.wert1, durchgang) || passt(w.wert2, durchgang);
}

// The quantities that may become numbers instead of arms. The final choice falls in beschriften,
// which also looks at the element type and can hand the station back to the cross code.
bool beschriftung(I8 art) { return art == 10 || art == 11 || art == 12 || art == 15; }

// The two values of a point, each readable beside the other: the first
// horizontal, above the point
// and ending at it (upper left); the second turned by 90 degrees, reading
// upwards, right of the point and ending at it (lower right), or, not
// `gedreht`, horizontal below the point and starting at it; g the gap to
// the point. `attr` sets the alignment (horizontal, vertical) of the next
// text.
template <typename Ausrichten>
void zwei_werte(double x, double y, double g, const std::string& erster, const std::string& zweiter, bool gedreht,
                Ausrichten attr) {
  if (!erster.empty()) {
    attr(kRechts, kUnten);
    AW_TEXTE(x, y + g, erster, 0.0);
  }
  if (zweiter.empty()) return;
  if (gedreht) {
    // Alignment follows the turned text: its end lies at the point's height, and its top faces
    // left, so the body of the number stays to the right of x + g.
    attr(kRechts, kOben);
    AW_TEXTE(x + g, y, zweiter, 90.0);
  } else {
    attr(kLinks, kOben);
    AW_TEXTE(x, y - g, zweiter, 0.0);
  }
}

// The buffer is static and rewritten from the state at each call: use the pointer at once, and
// don't keep it across a change of the view.
const double* blick() {
  static double b[3];
  b[0] = AUSW_ZUSTAND.xb, b[1] = AUSW_ZUSTAND.yb, b[2] = AUSW_ZUSTAND.zb;
  return b;
}

// An arm whose ends meet in the picture (a value too small beside the
// largest, numerical noise of a zero stress) is neither drawn nor stored.
bool ohne_laenge(const double* xp, const double* yp) {
  // The length is measured after the transform, so an arm that the projection shrinks to a point
  // is dropped as well, however long it is in the model.
  return std::hypot(xp[1] - xp[0], yp[1] - yp[0]) <= 1e-9;
}

// One arm from model points (two each) through the picture transform (or
// as they are), carrying its value.
int arm(double* x, double* y, double* z, double wert, bool papier) {
  // Without `papier` the model x and y are taken as picture co-ordinates and z is ignored; in that
  // case the function cannot fail.
  double xp[2] = {x[0], x[1]}, yp[2] = {y[0], y[1]};
  if (papier && PAPERW(1, xp, yp, x, y, z, 2, blick()) != 0) return 1;
  if (ohne_laenge(xp, yp)) return 0;
  const I8 w[3] = {1, 0, 0};
  // Both ends carry the same value, so interpolating along the arm gives that value at any place.
  const double r[2] = {wert, wert};
  POLYLINIE_W(2, xp, yp, w, r);
  return 0;
}

// The two arms of a plane cross at P (the angle turned into radians in
// place first).
int kreuz(double px, double py, double massstab, I8 durchgang, bool papier) {
  auto& w = SPANNUNGSWERTE;
  // The factor is applied at every call, so the block must hold degrees on entry; a second cross
  // from the same block needs the angle set anew. A station left out by im_durchgang keeps its
  // degrees.
  w.winkel *= kausw::kGrad;
  const double a = w.winkel;
  const double tol = AUSW_ZUSTAND.min_wert;
  for (int k = 1; k <= 2; ++k) {
    const double v = k == 1 ? w.wert1 : w.wert2;
    if (!passt(v, durchgang) || std::fabs(v) < tol) continue;
    // Half the arm, with its sign; a negative h only swaps the two ends. With v = -200 and a scale
    // of 0.001, h is -0.1 and the arm is 0.2 long.
    const double h = v / 2.0 * massstab;
    // Value 2 lies 90 degrees on from value 1: at 30 degrees the directions are (0.866, 0.5) and
    // (-0.5, 0.866).
    const double dx = k == 1 ? std::cos(a) : -std::sin(a), dy = k == 1 ? std::sin(a) : std::cos(a);
    double x[2] = {px + h * dx, px - h * dx}, y[2] = {py + h * dy, py - h * dy}, z[2] = {0.0, 0.0};
    if (arm(x, y, z, v, papier) != 0) return 1;
  }
  return 0;
}

// The point of (r, s) of an element of SKREUZ by its solver type.
void skreuz_punkt(const double* x, const double* y, const I8* inz, I8 erste, I8 knoten, double r, double s,
                  I8 dreieck, I8 typ, I8 form, double& px, double& py) {
  px = py = 0.0;
  double N[25] = {};
  I8 n = knoten;
  // Three ways to the point: bilinear over four corners, the centroid for types 16 and 17 with
  // other than four nodes, and FORM8 for the remaining types.
  const bool bilinear = typ == 13 || typ == 19 || ((typ == 16 || typ == 17) && knoten == 4);
  if (bilinear) {
    // Corners run from (-1, -1) counter-clockwise. At r = s = 0 each weight is 0.25, which gives
    // the mean of the corners.
    N[0] = 0.25 * (1 - r) * (1 - s), N[1] = 0.25 * (1 + r) * (1 - s);
    N[2] = 0.25 * (1 + r) * (1 + s), N[3] = 0.25 * (1 - r) * (1 + s);
    n = 4;
  } else if (typ == 16 || typ == 17) {
    // Here r and s have no influence: each station of such an element falls on its centroid.
    N[0] = N[1] = N[2] = 1.0 / 3.0;
    n = 3;
  } else {
    I8 zahl = knoten;
    I8 liste[5] = {};
    // Positions 5 to 9 may be empty (node 0), and FORM8 is told which ones are occupied. With
    // knoten = 8 and position 6 empty, the list is 5, 7, 8 and zahl is 7.
    if (knoten >= 5 && knoten <= 9) {
      I8 m = 0;
      for (I8 p = 5; p <= knoten; ++p)
        if (inz[erste + p - 1] != 0) liste[m++] = p;
      zahl = 4 + m;
    }
    FORM8(N, r, s, zahl, liste, dreieck, form);
    // N holds 25 weights, hence the limit; a weight that is not set stays 0 and adds nothing to
    // the point.
    n = std::min<I8>(knoten, 25);
  }
  // The second condition matters for the fixed n of 4 or 3: it keeps the loop within the element's
  // own node positions.
  for (I8 k = 0; k < n && k < knoten; ++k) {
    const I8 nr = inz[erste + k];
    if (nr == 0) continue;
    px += N[k] * x[nr];
    py += N[k] * y[nr];
  }
}

// r and s are the shares of the second and third corner: (0, 0) is the first corner, (1, 0) the
// second, (1/3, 1/3) the centroid. The three node numbers must be valid, as they are not tested
// here.
void dreieck_punkt(const double* x, const double* y, const I8* inz, I8 erste, double r, double s, double& px,
                   double& py) {
  const I8 a = inz[erste], b = inz[erste + 1], c = inz[erste + 2];
  px = x[a] + (x[b] - x[a]) * r + (x[c] - x[a]) * s;
  py = y[a] + (y[b] - y[a]) * r + (y[c] - y[a]) * s;
}

// The next record of the design result file (counter + 1) as 4-byte reals.
bool bemessung_lesen(float* v, int n) {
  auto& w = SPANNUNGSWERTE;
  // The counter names the last record used, so it moves before the read, and also when the read
  // fails. AWSPAN sets it to 2 for block 1, so the first station gets record 3. Every station
  // without a read must advance it too, or later stations get the values of another one.
  ++w.bemessungssatz;
  unsigned char b[kausw::kLfuSatzlaenge];
  if (w.bemessungssatz < 1 ||
      kbase::unit_read_records(static_cast<int>(w.einheit), w.bemessungssatz, b, sizeof b) != 0)
    return false;
  // n may be at most 26, the number of 4-byte reals in a record of 104 bytes.
  std::memcpy(v, b, sizeof(float) * static_cast<std::size_t>(n));
  return true;
}

// Running values of the design-moment labels over an element's points.
struct Extreme {
  double a = 0.0, b = 0.0;
  // With `grenzen` the start values lie outside any usual moment, so the first point replaces
  // both; otherwise the search by magnitude starts from 0.
  void start(bool grenzen) {
    a = grenzen ? -1.0e30 : 0.0;
    b = grenzen ? 1.0e30 : 0.0;
  }
  // With `grenzen` a is the maximum and b the minimum of all values; otherwise a follows v1 and b
  // follows v2 by magnitude, keeping the sign. The points (4, -2) and (-6, 3) give a = 4, b = -6
  // in the first case and a = -6, b = 3 in the second.
  void nimm(double v1, double v2, bool grenzen) {
    if (grenzen) {
      a = std::max({a, v1, v2});
      b = std::min({b, v1, v2});
    } else {
      if (std::fabs(v1) > std::fabs(a)) a = v1;
      if (std::fabs(v2) > std::fabs(b)) b = v2;
    }
  }
};
// Lives across calls, since each call sees one station only. An element's stations must therefore
// come in order and without those of another element in between.
Extreme EXTREME;

// The labels of SKREUZ (and of SKREUZD with `dreieck`) at the element
// centre C and the point P (model co-ordinates). -1 when the quantity has
// no label for this element type (the cross is drawn), else the status.
int beschriften(I8 typ, bool dreieck, double cx, double cy, double px, double py) {
  auto& w = SPANNUNGSWERTE;
  const auto& z = AUSW_ZUSTAND;
  const I8 art = z.auswahl;
  const bool platte = typ == 13 || typ == 16 || typ == 17 || typ == 22;
  // Quantity 11 is labelled for every type, 10 for type 13 only, 12 and 15 for types 13, 16 and
  // 17.
  const bool regel = (art == 10 && typ == 13) || art == 11 || (art == 12 && (typ == 13 || typ == 16 || typ == 17)) ||
                     (art == 15 && (typ == 13 || typ == 16 || typ == 17));
  if (!regel) return -1;
  // Only station ipunkt writes; the others just step over their design record. With ipunkt = 3,
  // stations 1 and 2 move the counter by two and the next read takes the third record. Quantity 15
  // goes on, because it needs the values of every station.
  if (art != 15 && (platte || dreieck) && w.punkt != z.ipunkt) {
    ++w.bemessungssatz;
    return 0;
  }
  const double hoehe = 0.0015 * z.zahlenfaktor;
  double mass = 0.0;
  if (Q_ACTMAS(mass) != 0) return 1;
  // Line pitch in the picture: 1.15 text heights times the factor from Q_ACTMAS. A zahlenfaktor of
  // 1 and a factor of 100 give 0.0015 * 100 * 1.15 = 0.1725.
  const double t = 1.15 * hoehe * mass;
  double c[2];
  {
    double x[1] = {cx}, y[1] = {cy}, h[1] = {0.0};
    if (PAPERW(1, &c[0], &c[1], x, y, h, 1, blick()) != 0) return 1;
  }
  const double abstand = dreieck ? 0.0 : -0.1;
  auto attr = [&](int hor, int ver) {
    AW_TEXTATT(0, hoehe, 7, 2, CTXAL.ausrichtung[hor], CTXAL.ausrichtung[ver], 0, 0.8, abstand);
  };
  auto schreiben = [&](double y, const std::string& text, double winkel) {
    if (!text.empty()) AW_TEXTE(c[0], y, text, winkel);
  };
  switch (art) {
    case 10: {
      // The resultant of the two shear forces, for example 5 from 3 and 4. In the superposition it
      // is replaced by the stored one, and qx and qy in the block are overwritten with those
      // belonging to it.
      double v = std::sqrt(w.qx * w.qx + w.qy * w.qy);
      if (z.bemessung_ueberlagerung == 1) {
        float f[12];
        if (!bemessung_lesen(f, 12)) return 1;
        v = f[9];
        w.qx = f[10], w.qy = f[11];
      }
      attr(kMitte, kHalb);
      if (std::fabs(v) > z.min_querkraft) schreiben(c[1] - t, kausw::zahl(v, 2), 0.0);
      return 0;
    }
    case 11: {
      // Types 2, 16 and 17 are written in thousandths: sx = 2500 appears as 2.5. A triangle from
      // SKREUZD is never divided.
      const double d = !dreieck && (typ == 2 || typ == 16 || typ == 17) ? 1000.0 : 1.0;
      attr(kMitte, kHalb);
      schreiben(c[1] + t, kausw::zahl(w.sx / d, 2), 0.0);
      schreiben(c[1], kausw::zahl(w.sy / d, 2), 0.0);
      schreiben(c[1] - t, kausw::zahl(w.txy / d, 2), 0.0);
      return 0;
    }
    case 12: {
      float f[4] = {};
      double a = 0, b = 0;
      if (typ == 13) {
        const bool oben = z.oben_unten == 1;
        // Type 13 keeps both faces in one record, interleaved: reals 0 and 2 for choice 1, reals 1
        // and 3 otherwise. Only as many reals are copied as the choice needs.
        if (!bemessung_lesen(f, oben ? 3 : 4)) return 1;
        a = oben ? f[0] : f[1];
        b = oben ? f[2] : f[3];
      } else {
        if (!bemessung_lesen(f, 2)) return 1;
        a = f[0], b = f[1];
      }
      // Only the first value may show a negative number, as a thousandth (-1500 gives -1.5); a
      // negative second value leaves its place empty.
      zwei_werte(c[0], c[1], t / 2.0, kausw::kreuz_zahl(a, z.min_darstellung, 0.1, true, false),
                 kausw::kreuz_zahl(b, z.min_darstellung, 0.1, false, false), true, attr);
      // The numbers stand at the element centre, so a small circle shows the station they were
      // taken from.
      if (!dreieck) {
        double x[1] = {px}, y[1] = {py}, h[1] = {0.0}, xp = 0, yp = 0;
        if (PAPERW(1, &xp, &yp, x, y, h, 1, blick()) != 0) return 1;
        KREIS_XYR(xp, yp, t / 5.0);
      }
      return 0;
    }
    default: {  // 15
      float f[8] = {};
      double a = 0, b = 0;
      const I8 wahl = z.oben_unten;
      if (typ == 13) {
        // For type 13 the design moments follow the reinforcement in the same interleaved way:
        // reals 4 and 6 for choice 1, reals 5 and 7 otherwise.
        if (!bemessung_lesen(f, wahl == 1 ? 7 : 8)) return 1;
        a = wahl == 1 ? f[4] : f[5];
        b = wahl == 1 ? f[6] : f[7];
      } else if (wahl == 1) {
        if (!bemessung_lesen(f, 4)) return 1;
        a = f[2], b = f[3];
      } else if (wahl == 3) {
        if (!bemessung_lesen(f, 6)) return 1;
        a = f[4], b = f[5];
      }
      const bool grenzen = wahl == 3 && !dreieck;
      // The first station resets the running values, each station feeds them, and only the last
      // one writes, so an element gets a single pair of numbers.
      if (w.punkt <= 1) EXTREME.start(grenzen);
      EXTREME.nimm(a, b, grenzen);
      if (w.punkt != w.punkte) return 0;
      // Compared by magnitude, so negative moments are written too. For choice 3 the second number
      // stands horizontally below the centre instead of turned beside it.
      zwei_werte(c[0], c[1], t / 2.0, kausw::kreuz_zahl(EXTREME.a, z.min_darstellung, 0.01, false, true),
                 kausw::kreuz_zahl(EXTREME.b, z.min_darstellung, 0.01, false, true), wahl != 3, attr);
      return 0;
    }
  }
}

int fehler(const char* tag) {
  GKSINFO(tag);
  return 1;
}

}  // namespace

int SKREUZ(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
           const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
           const std::int64_t& durchgang, const std::int64_t& dreieck, const std::int64_t& typ,
           const std::int64_t& form, const std::int64_t& marke) {
  const I8 art = AUSW_ZUSTAND.auswahl;
  if (art == 13 || art == 14) return fehler("<AUSW> SKREUZ");
  double px = 0, py = 0;
  if (beschriftung(art)) {
    // Labels belong to pass 1 alone; a second visit would write them twice and move the design
    // record counter twice.
    if (durchgang != 1) return 0;
    double cx = 0, cy = 0;
    skreuz_punkt(x, y, inz, erste, knoten, r, s, dreieck, typ, form, px, py);
    skreuz_punkt(x, y, inz, erste, knoten, 0.0, 0.0, dreieck, typ, form, cx, cy);
    const int st = beschriften(typ, false, cx, cy, px, py);
    if (st == 1) return fehler("<AUSW> SKREUZ");
    // With -1 nothing has been written or read for this station, and the code below draws the
    // cross.
    if (st == 0) return 0;
  }
  if (durchgang != 1 && durchgang != 2) return fehler("<AUSW> SKREUZ");
  if (!im_durchgang(durchgang)) return 0;
  skreuz_punkt(x, y, inz, erste, knoten, r, s, dreieck, typ, form, px, py);
  if (kreuz(px, py, massstab, durchgang, true) != 0) return fehler("<AUSW> SKREUZ");
  // The mark is set once the station passes the sign filter, even if min_wert suppressed both
  // arms; it gets the model co-ordinates, not the transformed ones.
  if (marke == 1) MARKE_XY(px, py);
  return 0;
}

int SKREUZD(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
            const std::int64_t& durchgang) {
  (void)knoten;
  const I8 art = AUSW_ZUSTAND.auswahl;
  if (art == 13 || art == 14) return fehler("<AUSW> SKREUZD");
  double px = 0, py = 0;
  if (beschriftung(art)) {
    if (durchgang != 1) return 0;
    double cx = 0, cy = 0;
    dreieck_punkt(x, y, inz, erste, r, s, px, py);
    dreieck_punkt(x, y, inz, erste, 1.0 / 3.0, 1.0 / 3.0, cx, cy);
    // The fixed type 13 selects that type's record layout. It also has a label for each quantity
    // that gets here, so -1 does not occur in this call.
    const int st = beschriften(13, true, cx, cy, px, py);
    if (st == 1) return fehler("<AUSW> SKREUZD");
    if (st == 0) return 0;
  }
  if (durchgang != 1 && durchgang != 2) return fehler("<AUSW> SKREUZD");
  if (!im_durchgang(durchgang)) return 0;
  dreieck_punkt(x, y, inz, erste, r, s, px, py);
  if (kreuz(px, py, massstab, durchgang, true) != 0) return fehler("<AUSW> SKREUZD");
  return 0;
}

int SKREUZW(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
            const std::int64_t& durchgang) {
  (void)knoten;
  if (durchgang != 1 && durchgang != 2) return fehler("<AUSW> SKREUZW");
  if (!im_durchgang(durchgang)) return 0;
  // Four positions of the element's node list serve as corners, matched in order with the signs in
  // xi and eta: position 0 is (1, 1), position 5 is (-1, -1).
  static const I8 pos[4] = {0, 2, 5, 7};
  static const double xi[4] = {1, -1, -1, 1}, eta[4] = {1, 1, -1, -1};
  double px = 0, py = 0;
  for (int k = 0; k < 4; ++k) {
    const I8 nr = inz[erste + pos[k]];
    if (nr == 0) continue;
    const double N = 0.25 * (1 + xi[k] * r) * (1 + eta[k] * s);
    px += N * x[nr];
    // The two nodes at eta = 1 count 0.1 lower than stored. At r = s = 0 their weights sum to 0.5,
    // so the station moves down by 0.05.
    py += N * (k < 2 ? y[nr] - 0.1 : y[nr]);
  }
  // The cross is drawn in model co-ordinates without the picture transform.
  return kreuz(px, py, massstab, durchgang, false);
}

int SKREUZS(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
            const std::int64_t& durchgang, const double* z, const std::int64_t& frei, const std::int64_t& typ) {
  (void)knoten;
  (void)frei;
  // Any pass other than 1 is taken as the compression pass; unlike its sister routines, this one
  // refuses no number.
  const I8 pass = durchgang == 1 ? 1 : 2;
  if (!im_durchgang(pass)) return 0;
  auto& w = SPANNUNGSWERTE;
  double P[3] = {}, e1[3] = {}, e2[3] = {}, e3[3] = {};
  // For other types P and the arm ends stay at the origin, so the arms have no length and nothing
  // is drawn.
  const int ecken = typ == 11 ? 4 : typ == 10 ? 3 : 0;
  if (ecken > 0) {
    double p[4][3] = {};
    for (int k = 0; k < ecken; ++k) {
      const I8 nr = inz[erste + k];
      p[k][0] = x[nr], p[k][1] = y[nr], p[k][2] = z[nr];
    }
    double d[3];
    for (int i = 0; i < 3; ++i) {
      if (ecken == 4) {
        // From the middle of side 1-4 to the middle of side 2-3. The first corner lies at r = s =
        // 1, so this axis runs against growing r.
        e1[i] = ((p[1][i] + p[2][i]) - (p[0][i] + p[3][i])) / 2.0;
        const double N[4] = {0.25 * (1 + r) * (1 + s), 0.25 * (1 - r) * (1 + s), 0.25 * (1 - r) * (1 - s),
                             0.25 * (1 + r) * (1 - s)};
        P[i] = N[0] * p[0][i] + N[1] * p[1][i] + N[2] * p[2][i] + N[3] * p[3][i];
      } else {
        e1[i] = p[1][i] - p[0][i];
        P[i] = p[0][i] + r * (p[1][i] - p[0][i]) + s * (p[2][i] - p[0][i]);
      }
      d[i] = p[2][i] - p[0][i];
    }
    // e3 = e1 x d is the normal, e2 = e3 x e1 completes the axes in the plane. For a square of
    // side 2 in the x-y plane, e1 is (2, 0, 0), e3 (0, 0, 4) and e2 (0, 8, 0): perpendicular, but
    // not of unit length.
    e3[0] = e1[1] * d[2] - e1[2] * d[1], e3[1] = e1[2] * d[0] - e1[0] * d[2], e3[2] = e1[0] * d[1] - e1[1] * d[0];
    e2[0] = e3[1] * e1[2] - e3[2] * e1[1], e2[1] = e3[2] * e1[0] - e3[0] * e1[2], e2[2] = e3[0] * e1[1] - e3[1] * e1[0];
  }
  w.winkel *= kausw::kGrad;
  const double a = w.winkel;
  for (int k = 1; k <= 2; ++k) {
    const double v = k == 1 ? w.wert1 : w.wert2;
    if (!passt(v, pass) || std::fabs(v) < AUSW_ZUSTAND.min_wert) continue;
    const double h = v / 2.0 * massstab;
    const double lx = k == 1 ? h * std::cos(a) : -h * std::sin(a), ly = k == 1 ? h * std::sin(a) : h * std::cos(a);
    double X[2] = {}, Y[2] = {}, Z[2] = {};
    if (ecken > 0) {
      // S_TRANS takes the axes by component: zx holds the x components of e1, e2 and e3. The third
      // local co-ordinate is 0, which keeps the arm in the element's plane.
      const double zx[3] = {e1[0], e2[0], e3[0]}, zy[3] = {e1[1], e2[1], e3[1]}, zz[3] = {e1[2], e2[2], e3[2]};
      const double l1[2] = {lx, -lx}, l2[2] = {ly, -ly}, l3[2] = {0.0, 0.0};
      S_TRANS(zx, zy, zz, l1, l2, l3, X, Y, Z);
    }
    for (int i = 0; i < 2; ++i) X[i] += P[0], Y[i] += P[1], Z[i] += P[2];
    double xp[2], yp[2];
    if (PAPERW(1, xp, yp, X, Y, Z, 2, blick()) != 0) return 1;
    if (!ohne_laenge(xp, yp)) POLYLINIE(2, xp, yp);
  }
  return 0;
}

// Draws a cross or writes numbers for a facet in space. The work is done in the plane of the
// facet, with the first node as origin, and goes back to model co-ordinates just before the
// picture transform.
int SFKREUZ(const double* x, const double* y, const double* z, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, double& r, double& s,
            const std::int64_t& durchgang, const std::int64_t& typ, const std::int64_t& marke) {
  auto& w = SPANNUNGSWERTE;
  const auto& zu = AUSW_ZUSTAND;
  const I8 art = zu.auswahl;
  auto fehl = [] {
    GKSERR("<AUSW> SFKREUZ");
    return 1;
  };
  if (art >= 13 && art <= 15) return fehl();
  // Quantity 11 is labelled for every type, 10 and 12 for type 18 only; other types get a cross
  // for these two.
  const bool label = (typ == 18 && (art == 10 || art == 12)) || art == 11;
  if (label && durchgang != 1) return 0;
  if (!label && durchgang != 1 && durchgang != 2) return fehl();
  // As in beschriften, skipped stations step over their design record. Quantity 12 is not held
  // back here and writes at each station.
  if (label && typ == 18 && (art == 10 || art == 11) && w.punkt != zu.ipunkt) {
    ++w.bemessungssatz;
    return 0;
  }
  // r and s are references, so the caller's station co-ordinates become 0 as well.
  if (label && typ == 18 && (art == 10 || art == 11)) r = s = 0.0;
  if (!label && !im_durchgang(durchgang)) return 0;
  const I8 n = std::clamp<I8>(knoten, 3, 4);
  double p[12] = {};
  for (I8 k = 0; k < n; ++k) {
    const I8 nr = inz[erste + k];
    // A missing node is an error here, not skipped as in SKREUZ, because the plane needs each
    // corner.
    if (nr < 1) return fehl();
    p[3 * k] = x[nr], p[3 * k + 1] = y[nr], p[3 * k + 2] = z[nr];
  }
  kausw::Facette f;
  if (kausw::facette(p, n, f) != 0) return fehl();
  double u[4] = {}, v[4] = {};
  for (I8 k = 0; k < n; ++k) {
    const double d[3] = {p[3 * k] - p[0], p[3 * k + 1] - p[1], p[3 * k + 2] - p[2]};
    // Rows 1 and 2 of T, which is stored column by column, give the in-plane co-ordinates. The
    // offset along the normal is dropped, so a fourth node outside the plane is projected onto it.
    u[k] = f.T[0] * d[0] + f.T[3] * d[1] + f.T[6] * d[2];
    v[k] = f.T[1] * d[0] + f.T[4] * d[1] + f.T[7] * d[2];
  }
  double pu = 0, pv = 0;
  if (n == 4) {
    const double N[4] = {0.25 * (1 - r) * (1 - s), 0.25 * (1 + r) * (1 - s), 0.25 * (1 + r) * (1 + s),
                         0.25 * (1 - r) * (1 + s)};
    for (int k = 0; k < 4; ++k) pu += N[k] * u[k], pv += N[k] * v[k];
  } else {
    // Triangles use the centroid whatever r and s are.
    pu = (u[0] + u[1] + u[2]) / 3.0, pv = (v[0] + v[1] + v[2]) / 3.0;
  }
  // m may be 1 or 2, the size of the local arrays.
  auto papier = [&](int m, const double* lu, const double* lv, double* xp, double* yp) {
    double X[2], Y[2], Z[2];
    for (int i = 0; i < m; ++i) f.punkt(lu[i], lv[i], 0.0, X[i], Y[i], Z[i]);
    return PAPERW(1, xp, yp, X, Y, Z, m, blick());
  };
  if (label) {
    double P[2];
    if (papier(1, &pu, &pv, &P[0], &P[1]) != 0) return fehl();
    // Line pitch as 1/190 of the plan window's extent between entries 1 and 3: an extent of 38
    // with a zahlenfaktor of 1 gives 0.2.
    const double h = (AUSW_WEITERE.planfenster[3] - AUSW_WEITERE.planfenster[1]) / 190.0 * zu.zahlenfaktor;
    auto text = [&](double dy, int ver, const std::string& t, double winkel) {
      AW_TEXTATT(0, 0.0015 * zu.zahlenfaktor, 1, 1, CTXAL.ausrichtung[kMitte], CTXAL.ausrichtung[ver], 0, 0.8, -0.1);
      if (!t.empty()) AW_TEXTE(P[0], P[1] + dy, t, winkel);
    };
    if (art == 11) {
      text(h, kUnten, kausw::zahl(w.sx / 1000.0, 2), 0.0);
      text(0.0, kHalb, kausw::zahl(w.sy / 1000.0, 2), 0.0);
      text(-h, kOben, kausw::zahl(w.txy / 1000.0, 2), 0.0);
      return 0;
    }
    if (art == 10) {
      double q[3] = {std::sqrt(w.qx * w.qx + w.qy * w.qy), w.qx, w.qy};
      if (zu.bemessung_ueberlagerung == 1) {
        ++w.bemessungssatz;
        unsigned char b[kausw::kLfuSatzlaenge];
        if (kbase::unit_read_records(static_cast<int>(w.einheit), w.bemessungssatz, b, sizeof b) != 0) return fehl();
        float fq[3];
        // Byte 72 is real 18, so the resultant, qx and qy are reals 18 to 20 here, whereas
        // beschriften finds them at 9 to 11.
        std::memcpy(fq, b + 72, sizeof fq);
        q[0] = fq[0], q[1] = fq[1], q[2] = fq[2];
        w.qx = q[1], w.qy = q[2];
      }
      text(h, kUnten, kausw::zahl(q[1], 2), 0.0);
      text(0.0, kHalb, kausw::zahl(q[2], 2), 0.0);
      text(-h, kOben, kausw::zahl(q[0], 2), 0.0);
      return 0;
    }
    // 12: the reinforcement of the point, above the threshold.
    ++w.bemessungssatz;
    unsigned char b[kausw::kLfuSatzlaenge];
    if (kbase::unit_read_records(static_cast<int>(w.einheit), w.bemessungssatz, b, sizeof b) != 0) return fehl();
    float fa[2];
    std::memcpy(fa, b, sizeof fa);
    const double schwelle = zu.min_darstellung;
    // What is written is the excess over the threshold. With a threshold of 2, 12.5 gives 10.5 and
    // 5 gives 3, while 1.5 gives no text. The number of decimals depends on the value before
    // subtraction, so 10.5 becomes 8.5 with one decimal.
    auto bewehrung = [&](double a, bool negativ) -> std::string {
      if (a >= 10.0 && a > schwelle) return kausw::zahl(a - schwelle, 1);
      if (negativ && a < 0.0) return kausw::zahl(a / 1000.0, 1);
      if (a > schwelle && a > 0.1) return kausw::zahl(a - schwelle, 2);
      return "";
    };
    zwei_werte(P[0], P[1], h / 2.0, bewehrung(fa[0], true), bewehrung(fa[1], false), true, [&](int hor, int ver) {
      AW_TEXTATT(0, 0.0015 * zu.zahlenfaktor, 1, 1, CTXAL.ausrichtung[hor], CTXAL.ausrichtung[ver], 0, 0.8, -0.1);
    });
    return 0;
  }
  w.winkel *= kausw::kGrad;
  const double a = w.winkel;
  for (int k = 1; k <= 2; ++k) {
    const double val = k == 1 ? w.wert1 : w.wert2;
    if (!passt(val, durchgang) || std::fabs(val) < zu.min_wert) continue;
    const double hh = val / 2.0 * massstab;
    const double dx = k == 1 ? std::cos(a) : -std::sin(a), dy = k == 1 ? std::sin(a) : std::cos(a);
    // Both ends are built in the facet's plane, so the cross lies flat on the element in any view.
    const double lu[2] = {pu + hh * dx, pu - hh * dx}, lv[2] = {pv + hh * dy, pv - hh * dy};
    double xp[2], yp[2];
    if (papier(2, lu, lv, xp, yp) != 0) return fehl();
    // Only this arm is passed over; the second arm and the mark still follow.
    if (ohne_laenge(xp, yp)) continue;
    const I8 iw[3] = {1, 0, 0};
    const double rw[2] = {val, val};
    POLYLINIE_W(2, xp, yp, iw, rw);
  }
  if (marke == 1) {
    double xp[1], yp[1];
    if (papier(1, &pu, &pv, xp, yp) != 0) return fehl();
    GPM(1, xp, yp);
  }
  return 0;
}
