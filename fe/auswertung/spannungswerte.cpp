// The value routines of the stress evaluation (two values and an angle per
// point), the bars of layered beams and the edge lines of line elements,
// and the station tables of the walk.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/system/errorfile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/formfunktionen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"

// The routines below take both their inputs and their results from this one object. The stresses,
// moments and thickness of the current point must be in it before a call, and wert1, wert2 and
// winkel are overwritten by the next call.
SPANNUNGSWERTE_t SPANNUNGSWERTE;

namespace {
using I8 = std::int64_t;

// Zero counts as positive, so a sum of magnitudes signed by a zero stress keeps its size instead
// of vanishing.
double vorzeichen(double v) { return v < 0.0 ? -1.0 : 1.0; }

int info(const char* tag) {
  GKSINFO(tag);
  return 1;
}

}  // namespace

// Picks two values and an angle for the selected kind. Selection 1 leaves winkel as it stands, so
// the angle belonging to s1 and s2 must already be there. Selections 10, 11, 12 and 15 change
// nothing and still succeed; an unknown one is logged and returns 1 with the old values kept.
int SIGTYPE() {
  auto& w = SPANNUNGSWERTE;
  switch (AUSW_ZUSTAND.auswahl) {
    case 1: w.wert1 = w.s1; w.wert2 = w.s2; return 0;
    case 2: w.wert1 = w.sx; w.wert2 = 0.0; w.winkel = 0.0; return 0;
    case 3: w.wert1 = 0.0; w.wert2 = w.sy; w.winkel = 0.0; return 0;
    case 4: w.wert1 = w.txy; w.wert2 = 0.0; w.winkel = 45.0; return 0;
    // The shear is added by magnitude and the sum takes the sign of the normal stress: sx = -3 and
    // txy = 2 give -5.
    case 5: w.wert1 = (std::fabs(w.sx) + std::fabs(w.txy)) * vorzeichen(w.sx); w.wert2 = 0.0; w.winkel = 0.0; return 0;
    case 6: w.wert1 = 0.0; w.wert2 = (std::fabs(w.sy) + std::fabs(w.txy)) * vorzeichen(w.sy); w.winkel = 0.0; return 0;
    case 7: w.wert1 = 0.0; w.wert2 = w.komp3; w.winkel = 0.0; return 0;
    case 8: w.wert1 = 0.0; w.wert2 = w.stahl_x; w.winkel = 45.0; return 0;
    case 9: w.wert1 = w.stahl_y; w.wert2 = 0.0; w.winkel = 45.0; return 0;
    case 10: case 11: case 12: case 15: return 0;
    default: return info("<AUSW> SIGTYPE");
  }
}

int SIG_FACETTE() {
  auto& w = SPANNUNGSWERTE;
  const double t = w.dicke;
  // Guards the division by W below. The point is reported but counts as handled, with zero values,
  // so the return code does not show it.
  if (t <= 0.0) {
    GKSRERR("Facettendicke <= 0: ", t);
    w.wert1 = w.wert2 = w.winkel = 0.0;
    return 0;
  }
  // Section modulus of a strip of unit width, which turns a moment into the stress at the face: t
  // = 0.3 gives 0.015, so a moment of 0.03 adds 2.0.
  const double W = t * t / 6.0;
  double sx = 0, sy = 0, txy = 0;
  switch (AUSW_ZUSTAND.auswahl) {
    // Selections 1 and 2 are the two faces, membrane part plus or minus bending part; 3 is the
    // bending part alone, 4 and 11 the membrane part alone.
    case 1: sx = w.sx + w.mx / W; sy = w.sy + w.my / W; txy = w.txy + w.mxy / W; break;
    case 2: sx = w.sx - w.mx / W; sy = w.sy - w.my / W; txy = w.txy - w.mxy / W; break;
    case 3: sx = w.mx / W; sy = w.my / W; txy = w.mxy / W; break;
    case 4: case 11: sx = w.sx; sy = w.sy; txy = w.txy; break;
    default: return info("<AUSW> SIG_FACETTE");
  }
  HAUPTSPANNUNGEN(sx, sy, txy, w.wert1, w.wert2, w.winkel);
  return 0;
}

// A point without thickness gives zeros without a message, unlike in SIG_FACETTE. The thickness is
// only tested here: selection 2 passes the moments on undivided.
int SIG_DKLAY() {
  auto& w = SPANNUNGSWERTE;
  if (w.dicke <= 0.0) {
    w.wert1 = w.wert2 = w.winkel = 0.0;
    return 0;
  }
  switch (AUSW_ZUSTAND.auswahl) {
    case 1: HAUPTSPANNUNGEN(w.sx, w.sy, w.txy, w.wert1, w.wert2, w.winkel); return 0;
    case 2: HAUPTSPANNUNGEN(w.mx, w.my, w.mxy, w.wert1, w.wert2, w.winkel); return 0;
    default: return info("<AUSW> SIG_DKLAY");
  }
}

int SIG_DKLAY1() {
  auto& w = SPANNUNGSWERTE;
  const I8 k = AUSW_ZUSTAND.auswahl;
  // The same selection number means something different in the two tables. In both, selection 1
  // returns early to keep the present winkel, while the others break out and have it set to 0.
  if (AUSW_ZUSTAND.spannung_dehnung == 1) {
    switch (k) {
      case 1: w.wert1 = w.s1; w.wert2 = w.s2; return 0;
      case 2: w.wert1 = w.sx; w.wert2 = w.sy; break;
      case 3: w.wert1 = w.txy; w.wert2 = 0.0; break;
      case 4: w.wert1 = w.schnitt[1]; w.wert2 = w.schnitt[2]; break;
      case 5: w.wert1 = w.schnitt[3]; w.wert2 = 0.0; break;
      case 6: w.wert1 = w.schnitt[4]; w.wert2 = w.schnitt[5]; break;
      case 7: w.wert1 = w.schnitt[6]; w.wert2 = 0.0; break;
      default: return info("<AUSW> SIG_DKLAY1");
    }
    w.winkel = 0.0;
    return 0;
  }
  switch (k) {
    // The factor 1000 turns strains into per mille, 0.0021 into 2.1. The pairs are read from index
    // 1.
    case 1: w.wert1 = w.eps_beton[1] * 1000.0; w.wert2 = w.eps_beton[2] * 1000.0; return 0;
    case 2: w.wert1 = w.eps_stahl[1] * 1000.0; w.wert2 = w.eps_stahl[2] * 1000.0; break;
    case 3: w.wert1 = w.eps_weitere * 1000.0; w.wert2 = 0.0; break;
    default: return info("<AUSW> SIG_DKLAY1");
  }
  w.winkel = 0.0;
  return 0;
}

int sigD2BEAM(const double& massstab, const std::int64_t& durchgang, const double& wert, const double& c1,
              const double& c2, const std::int64_t& art) {
  const auto& z = AUSW_ZUSTAND;
  // Pass 1 draws positive values, any other pass negative ones, so zero appears in neither. The
  // negated comparisons drop a NaN as well.
  if (durchgang == 1 ? !(wert > 0.0) : !(wert < 0.0)) return 0;
  if (std::fabs(wert) < z.min_wert) return 0;
  // The length keeps the sign of the value, so negative values point to the opposite side of the
  // axis. The angle is in radians.
  const double b = z.vektorwinkel, a = wert * massstab;
  double x[2], y[2] = {0.0, 0.0}, h[2];
  if (art == 1 || art == 3) {
    x[0] = c1, x[1] = c1 + std::cos(b) * a;
    h[0] = c2, h[1] = c2 + std::sin(b) * a;
  } else if (art == 2) {
    x[0] = c1 - std::cos(b) * a / 3.0, x[1] = c1 + std::cos(b) * a / 3.0;
    h[0] = c2 - std::sin(b) * a / 3.0, h[1] = c2 + std::sin(b) * a / 3.0;
  } else {
    // Here c1 and c2 are the plan position, and the line stands on height 0 with its end at -a.
    x[0] = x[1] = c1;
    y[0] = y[1] = c2;
    h[0] = 0.0, h[1] = -a;
  }
  double xp[2], yp[2];
  const double blick[3] = {z.xb, z.yb, z.zb};
  if (PAPERW(1, xp, yp, x, y, h, 2, blick) != 0) return info("<AUSW> sigD2BEAM");
  const I8 w[3] = {1, art == 3 ? 1 : 0, 0};
  const double r[2] = {wert, wert};
  POLYLINIE_W(2, xp, yp, w, r);
  return 0;
}

int SPPFEIL(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& t, const double& wert,
            const double& kx, const double& ky, const double& laenge, const std::int64_t& durchgang,
            const std::int64_t& art) {
  if (durchgang == 1 ? wert <= 0.0 : wert >= 0.0) return 0;
  double px = 0.0, py = 0.0;
  // Only these two kinds interpolate the foot point from element nodes; for the others it stays at
  // the origin.
  if (art == 4 || art == 7) {
    double N[5] = {};
    // N has five entries, which limits the node count before FORMTR fills it.
    if (knoten < 1 || knoten > 5 || FORMTR(N, t, knoten) != 0) {
      GKSERR("<AUSW> SPPFEIL");
      return 1;
    }
    if (knoten == 1) N[0] = 1.0;
    // Kind 7 takes every second entry of the node list: three nodes are read at erste, erste + 2
    // and erste + 4.
    const I8 schritt = art == 4 ? 1 : 2;
    for (I8 k = 0; k < knoten; ++k) {
      const I8 n = inz[erste + k * schritt];
      if (n < 1) continue;
      px += N[k] * x[n];
      py += N[k] * y[n];
    }
  }
  // The line has no direction without a length, and the division below needs one.
  if (laenge <= 0.0) return 0;
  // The arrow stands at right angles to (kx, ky), turned to its left. With kx = 3, ky = 4, laenge
  // = 5 and a scaled value of 10, f is 2 and the tip lies at (-8, 6) from the foot, 10 away.
  const double f = wert * massstab / laenge;
  const double xl[2] = {px, px - f * ky}, yl[2] = {py, py + f * kx};
  POLYLINIE(2, xl, yl);
  return 0;
}

namespace kausw {

namespace {
// Gauss-Legendre abscissae of orders 1..10, ascending, by Newton's method on
// the Legendre polynomial.
struct GaussTabelle {
  // Row n holds its abscissae at 1..n; index 0 is unused.
  double r[11][11]{};
  GaussTabelle() {
    for (int n = 1; n <= 10; ++n)
      for (int i = 1; i <= n; ++i) {
        // Starting guess close to the i-th largest root: n = 2, i = 1 gives 0.588, from which the
        // iteration reaches 0.577.
        double x = std::cos(M_PI * (i - 0.25) / (n + 0.5));
        // The cap ends the loop where rounding keeps the correction from falling below 1e-16.
        for (int it = 0; it < 100; ++it) {
          double p0 = 1.0, p1 = x;
          for (int k = 2; k <= n; ++k) {
            const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
            p0 = p1;
            p1 = p2;
          }
          // After the recurrence p1 is the polynomial of degree n and p0 the one of degree n - 1,
          // from which the derivative follows.
          const double d = n * (x * p1 - p0) / (x * x - 1.0);
          const double dx = n == 1 ? p1 / 1.0 : p1 / d;
          x -= dx;
          if (std::fabs(dx) < 1e-16) break;
        }
        // The roots come out largest first, so the index is mirrored to store them ascending. The
        // middle root of odd orders is set to an exact zero.
        r[n][n + 1 - i] = std::fabs(x) < 1e-15 ? 0.0 : x;
      }
  }
};
// The table is built once, on the first request.
const GaussTabelle& gauss() {
  static const GaussTabelle t;
  return t;
}
}  // namespace

// Point and order count from 1; outside the table r stays untouched.
bool gauss_punkt(std::int64_t k, std::int64_t ordnung, double& r) {
  if (ordnung < 1 || ordnung > 10 || k < 1 || k > ordnung) return false;
  r = gauss().r[ordnung][k];
  return true;
}

bool stations_punkt(std::int64_t k, std::int64_t anzahl, double& r) {
  if (anzahl < 1 || anzahl > 9 || k < 1 || k > anzahl) return false;
  // Evenly spaced from -1 to 1, five stations giving -1, -0.5, 0, 0.5, 1. A single one sits in the
  // middle, which also avoids dividing by zero.
  r = anzahl == 1 ? 0.0 : -1.0 + 2.0 * static_cast<double>(k - 1) / static_cast<double>(anzahl - 1);
  return true;
}

bool dreiecks_punkt(std::int64_t k, std::int64_t ordnung, double& r, double& s) {
  // Order 1 takes the midpoints of the triangle's sides, order 2 the centroid and three inner
  // points.
  static const double o1[3][2] = {{0.5, 0.5}, {0.0, 0.5}, {0.5, 0.0}};
  static const double o2[4][2] = {{1.0 / 3.0, 1.0 / 3.0}, {0.2, 0.2}, {0.6, 0.2}, {0.2, 0.6}};
  if (ordnung == 1 && k >= 1 && k <= 3) {
    r = o1[k - 1][0], s = o1[k - 1][1];
    return true;
  }
  if (ordnung == 2 && k >= 1 && k <= 4) {
    r = o2[k - 1][0], s = o2[k - 1][1];
    return true;
  }
  return false;
}

std::string kreuz_zahl(double wert, double schwelle, double ab, bool negativ, bool betrag) {
  // The magnitude serves the comparisons only; the printed number keeps its sign.
  const double a = betrag ? std::fabs(wert) : wert;
  if (a >= 10.0 && a > schwelle) return zahl(wert, 1);
  // Reached by negative values that did not pass the test above. They are printed in thousandths
  // whatever the two limits say: -2100 becomes -2.1.
  if (negativ && wert < 0.0) return zahl(wert / 1000.0, 1);
  if (a > schwelle && a > ab) return zahl(wert, 2);
  return "";
}

}  // namespace kausw
