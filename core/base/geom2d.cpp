// Plane geometry of the drawing (see geom2d.h for the conventions).
#include "core/base/geom2d.h"

#include <algorithm>
#include <cmath>

namespace kbase {

// Angle of the vector counted from the x axis, from 0 up to a whole turn. atan covers only the
// right half plane, so half a turn is added for dx < 0 and a whole one for the fourth quadrant:
// (-1,-1) gives 45 + 180 = 225 degrees, (1,-1) gives -45 + 360 = 315.
double direction_angle(double dx, double dy) {
  // Nearly vertical vectors are settled before the division by dx. With dy = 0 as well, the lines
  // below decide, and the zero vector gets 0.
  if (std::fabs(dx) < kGeoZero) {
    if (dy > 0.0) return kPiHalf;
    if (dy < 0.0) return k3PiHalf;
  }
  if (dx < 0.0) return std::atan(dy / dx) + kPi;
  if (dx > 0.0 && dy < 0.0) return std::atan(dy / dx) + k2PiA;
  if (dx > 0.0 && dy >= 0.0) return std::atan(dy / dx);
  return 0.0;
}

}  // namespace kbase

using namespace kbase;

namespace {

// The normalisations step by whole turns. An angle of absurd size (a value
// that never was an angle) would keep such a loop running for ever, so it is
// first brought near its range with fmod; an infinite or undefined angle is
// left as it is. Every angle a drawing holds takes the plain stepping path.
bool prepare_angle(double& w, double step) {
  if (!std::isfinite(w)) return false;
  // fmod keeps the sign, so the result lies within one step of zero on the same side and the loops
  // after it need few turns.
  if (std::fabs(w) > 1.0e4 * step) w = std::fmod(w, step);
  return true;
}

// Steps w by whole periods towards zero until |w| <= limit.
void step_towards_zero(double& w, double limit, double period) {
  // An angle exactly on the limit stays. The period must not exceed twice the limit, or w could
  // swing from side to side for ever: with limit 1 and period 3, 1.2 goes to -1.8 and back.
  while (std::fabs(w) > limit) {
    if (w > 0.0)
      w -= period;
    else
      w += period;
  }
}

// The vector is not normalised. Users compare len with kGeoZero before they divide by it and have
// a fixed result for shorter lines.
struct LineFrame {
  double dx, dy, len;
};

LineFrame frame(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return {dx, dy, std::sqrt(dx * dx + dy * dy)};
}

}  // namespace

// Brings W into 0 to one whole turn, both ends included, so an exact whole turn is not turned into
// 0.
void V2_WI_POSITIV(double& W) {
  double w = W;
  if (!prepare_angle(w, k2PiA)) return;
  while (w < 0.0) w += k2PiA;
  while (w > k2PiA) w -= k2PiA;
  // Written back only when changed, so an angle already in range is not touched.
  if (w != W) W = w;
}

// Only lifts negative angles by quarter turns: -100 degrees becomes 80. Positive ones stay,
// however large, which is why fmod is needed on the negative side alone.
void V2_WI_POSITIV90(double& W) {
  double w = W;
  if (!std::isfinite(w)) return;
  if (w < -1.0e4 * kPiHalf) w = std::fmod(w, kPiHalf);
  while (w < 0.0) w += kPiHalf;
  if (w != W) W = w;
}

// Removes quarter turns until the angle lies between -45 and 45 degrees: 50 becomes -40 and 100
// becomes 10.
void V2_WI_KLEINER45(double& W) {
  double w = W;
  if (!prepare_angle(w, kPiHalf)) return;
  while (w < -kWi45) w += kPiHalf;
  while (w > kWi45) w -= kPiHalf;
  if (w != W) W = w;
}

// Works in quarter turns towards zero, so 100 degrees becomes 10 and -100 becomes -10, while 90
// and -90 both stay.
void V2_WI_KLEINER90(double& W) {
  double w = W;
  if (!prepare_angle(w, kPiHalf)) return;
  step_towards_zero(w, kPiHalf, kPiHalf);
  if (w != W) W = w;
}

// Takes off whole turns, so the direction is kept: 270 degrees becomes -90.
void V2_WI_KLEINER180(double& W) {
  double w = W;
  if (!prepare_angle(w, k2PiB)) return;
  step_towards_zero(w, kPi, k2PiB);
  if (w != W) W = w;
}

// Turn from W1 to W2 in the positive sense: from 350 to 10 degrees is -340 + 360 = 20. A turn is
// added at most once, so both angles should already lie within the same whole turn.
void V2_DIFF_WI(const double& W1, const double& W2, double& D) {
  double d = W2 - W1;
  if (d < 0.0) d += k2PiA;
  D = d;
}

void V2WINKEL(const double& X1, const double& Y1, const double& X2, const double& Y2, double& W) {
  W = direction_angle(X2 - X1, Y2 - Y1);
}

// Angle from the first line to the second in the positive sense, from 0 to a whole turn. The cross
// product s gives the side and the dot product c the half, and together they pick the quadrant. If
// either line is too short, the result is 0.
void V2WGEGE(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& X3, const double& Y3, const double& X4, const double& Y4, double& W) {
  const LineFrame f1 = frame(X1, Y1, X2, Y2);
  const LineFrame f2 = frame(X3, Y3, X4, Y4);
  if (f1.len < kGeoZero || f2.len < kGeoZero) {
    W = 0.0;
    return;
  }
  const double ax = f1.dx / f1.len, ay = f1.dy / f1.len;
  const double bx = f2.dx / f2.len, by = f2.dy / f2.len;
  // Rounding can push the products of unit vectors slightly beyond 1, where acos and asin would
  // return NaN.
  const double s = std::clamp(ax * by - ay * bx, -1.0, 1.0);
  const double c = std::clamp(ax * bx + ay * by, -1.0, 1.0);
  double w;
  // With s = -0.5 and c = -0.866 the last branch gives 30 + 180 = 210 degrees; with c = +0.866 the
  // middle one gives -30 + 360 = 330.
  if (s >= 0.0)
    w = std::acos(c);
  else if (c > 0.0)
    w = std::asin(s) + k2PiA;
  else
    w = std::asin(std::fabs(s)) + kPi;
  // The tolerance is in degrees, hence the conversion. It catches small angles only, not those
  // just below a whole turn.
  if (w * 180.0 / kPi < kLineAngleZeroDeg) w = 0.0;
  W = w;
}

void V2ABSTAND(const double& X1, const double& Y1, const double& X2, const double& Y2, double& D) {
  const double dx = X2 - X1, dy = Y2 - Y1;
  D = std::sqrt(dx * dx + dy * dy);
}

void V2ABSTAND8(const double& X1, const double& Y1, const double& X2, const double& Y2, double& D) {
  V2ABSTAND(X1, Y1, X2, Y2, D);
}

// Point at distance D from P1 towards P2; a negative D lies behind P1. For (0,0)-(3,4) and D = 10
// it is (6,8). A line too short to have a direction gives P1.
void V2EXTL1(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& D, double& XN, double& YN) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  // The result is built in locals and stored last, so a caller may pass its own input variables as
  // outputs. The other functions here keep to this as well.
  double x = X1, y = Y1;
  if (f.len >= kGeoZero) {
    x = X1 + D * f.dx / f.len;
    y = Y1 + D * f.dy / f.len;
  }
  XN = x;
  YN = y;
}

// Lengthens the line beyond P2 by DL: for (0,0)-(3,4) and DL = 5, t is 2 and the point (6,8). A
// negative DL shortens it, and a line too short gives P2.
void V2EXTL2(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& DL, double& XN, double& YN) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  double x = X2, y = Y2;
  if (f.len >= kGeoZero) {
    const double t = 1.0 + DL / f.len;
    x = X1 + t * f.dx;
    y = Y1 + t * f.dy;
  }
  XN = x;
  YN = y;
}

// Drops the perpendicular from P onto the line. A is the distance, positive to the left of P1 to
// P2, and T the foot's place as a fraction of the line, not limited to 0..1. For (0,0)-(10,0) and
// P = (3,4): A = 4, T = 0.3, foot (3,0).
void V2LOTF(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& XP, const double& YP, double& XF, double& YF, double& A, double& T) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  double xf = X1, yf = Y1, a = 0.0, t = 0.0;
  if (f.len >= kGeoZero) {
    a = (f.dx * (YP - Y1) - f.dy * (XP - X1)) / f.len;
    t = ((XP - X1) * f.dx + (YP - Y1) * f.dy) / (f.len * f.len);
    xf = X1 + t * f.dx;
    yf = Y1 + t * f.dy;
  }
  XF = xf;
  YF = yf;
  A = a;
  T = t;
}

// Reverses V2LOTF: T = 0.3 and A = 4 on (0,0)-(10,0) give the foot (3,0) and the point (3,4). T is
// a fraction of the length, A a true distance.
void V2LOTAB(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& A, const double& T, double& XA, double& YA, double& XT, double& YT) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  double xa = X1, ya = Y1, xt = X1, yt = Y1;
  if (f.len >= kGeoZero) {
    xt = X1 + T * f.dx;
    yt = Y1 + T * f.dy;
    xa = xt - A * f.dy / f.len;
    ya = yt + A * f.dx / f.len;
  }
  XA = xa;
  YA = ya;
  XT = xt;
  YT = yt;
}

// Shifts both end points along the left-hand normal, each by its own distance, so unequal values
// tilt the line and negative ones go to the right.
void V2LOTA2(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& A1, const double& A2, double& XA1, double& YA1, double& XA2,
             double& YA2) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
  if (f.len >= kGeoZero) {
    const double nx = -f.dy / f.len, ny = f.dx / f.len;
    x1 = X1 + A1 * nx;
    y1 = Y1 + A1 * ny;
    x2 = X2 + A2 * nx;
    y2 = Y2 + A2 * ny;
  }
  XA1 = x1;
  YA1 = y1;
  XA2 = x2;
  YA2 = y2;
}

// Places a copy of the line, equally long and turned by PHI, with its start at fraction T and
// offset A. For (0,0)-(10,0), T = 0.5, A = 2 and a quarter turn it runs from (5,2) to (5,12).
void V2LINP(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& T, const double& A, const double& PHI, double& XA, double& YA,
            double& XB, double& YB) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  double xa = X1, ya = Y1, xb = X2, yb = Y2;
  if (f.len >= kGeoZero) {
    xa = X1 + T * f.dx - A * f.dy / f.len;
    ya = Y1 + T * f.dy + A * f.dx / f.len;
    const double c = std::cos(PHI), s = std::sin(PHI);
    xb = xa + f.dx * c - f.dy * s;
    yb = ya + f.dx * s + f.dy * c;
  }
  XA = xa;
  YA = ya;
  XB = xb;
  YB = yb;
}

// Quarter turn to the left: (1,0) becomes (0,1), with the length kept.
void V2VSENK(const double& VX, const double& VY, double& SX, double& SY) {
  const double sx = -VY, sy = VX;
  SX = sx;
  SY = sy;
}

// A vector shorter than the tolerance gives (0,0), so a caller must not rely on length 1.
void V2VNORM(const double& VX, const double& VY, double& EX, double& EY) {
  const double len = std::sqrt(VX * VX + VY * VY);
  double ex = 0.0, ey = 0.0;
  if (len >= kGeoZero) {
    ex = VX / len;
    ey = VY / len;
  }
  EX = ex;
  EY = ey;
}

void V2VMULT(const double& VX, const double& VY, const double& F, double& RX, double& RY) {
  const double rx = F * VX, ry = F * VY;
  RX = rx;
  RY = ry;
}

// Turns a vector given along and across the line into the drawing's axes. It only rotates, so
// where the line lies has no effect; with a line too short the vector passes unchanged.
void V2ROTLG(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& VX, const double& VY, double& GX, double& GY) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  double gx = VX, gy = VY;
  if (f.len >= kGeoZero) {
    const double ex = f.dx / f.len, ey = f.dy / f.len;
    gx = VX * ex - VY * ey;
    gy = VX * ey + VY * ex;
  }
  GX = gx;
  GY = gy;
}

// The opposite turn to V2ROTLG. On a line pointing straight up, (1,0) along the line becomes (0,1)
// there and (1,0) again here.
void V2ROTGL(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& GX, const double& GY, double& VX, double& VY) {
  const LineFrame f = frame(X1, Y1, X2, Y2);
  double vx = GX, vy = GY;
  if (f.len >= kGeoZero) {
    const double ex = f.dx / f.len, ey = f.dy / f.len;
    vx = GX * ex + GY * ey;
    vy = -GX * ey + GY * ex;
  }
  VX = vx;
  VY = vy;
}

void V2ROTP(const double& XM, const double& YM, const double& X, const double& Y,
            const double& PHI, double& XN, double& YN) {
  double xn = X, yn = Y;
  // For an angle within the tolerance the point is returned exactly, without rounding from sine
  // and cosine.
  if (std::fabs(PHI) >= kRotZero) {
    const double c = std::cos(PHI), s = std::sin(PHI);
    xn = XM + (X - XM) * c - (Y - YM) * s;
    yn = YM + (X - XM) * s + (Y - YM) * c;
  }
  XN = xn;
  YN = yn;
}

// The output arrays may be the input arrays, as each point is read before it is written. Zero or
// negative N does nothing.
void V2ROTPI(const double& XM, const double& YM, const double& PHI, const std::int64_t& N,
             const double* X, const double* Y, double* XN, double* YN) {
  const std::int64_t n = N;
  // Copied because the centre may itself be an element of the arrays being overwritten; through
  // the reference it would move in mid-loop.
  const double xm = XM, ym = YM, phi = PHI;
  for (std::int64_t i = 0; i < n; ++i) {
    const double x = X[i], y = Y[i];
    V2ROTP(xm, ym, x, y, phi, XN[i], YN[i]);
  }
}

// Mirrors the point at the line through P1 and P2. o is the distance times the line's length, so
// dividing by the squared length f needs no root: for (0,0)-(10,0) and (3,4), o = 40 and the new y
// is 4 - 2*40*10/100 = -4.
void V2SPIP(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& X, const double& Y, double& XN, double& YN) {
  const double a = X2 - X1, c = Y2 - Y1;
  const double f = a * a + c * c;
  const double o = a * (Y - Y1) - c * (X - X1);
  double xn = X, yn = Y;
  // A point on the line, or a line without length, returns the point as it is and avoids dividing
  // by zero.
  if (!(std::fabs(o) < kGeoZero || std::sqrt(f) < kGeoZero)) {
    xn = X + 2.0 * o * c / f;
    yn = Y - 2.0 * o * a / f;
  }
  XN = xn;
  YN = yn;
}

void V2SPIPI(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const std::int64_t& N, const double* X, const double* Y, double* XN, double* YN) {
  const std::int64_t n = N;
  // Copied for the same reason as in V2ROTPI: the end points may lie in the output arrays.
  const double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
  for (std::int64_t i = 0; i < n; ++i) {
    const double x = X[i], y = Y[i];
    V2SPIP(x1, y1, x2, y2, x, y, XN[i], YN[i]);
  }
}

// MODE 1 turns by PHI and then adds the origin; any other value takes the origin off and turns
// back. With the same PHI and origin each undoes the other: a quarter turn about (5,0) takes (1,0)
// to (5,1) and back.
void V2TRANS(const std::int64_t& MODE, const double& X, const double& Y, const double& PHI,
             const double& X0, const double& Y0, double& XN, double& YN) {
  const double c = std::cos(PHI), s = std::sin(PHI);
  double xn, yn;
  if (MODE == 1) {
    xn = X0 + X * c - Y * s;
    yn = Y0 + X * s + Y * c;
  } else {
    xn = (X - X0) * c + (Y - Y0) * s;
    yn = (Y - Y0) * c - (X - X0) * s;
  }
  XN = xn;
  YN = yn;
}

// Coordinates of the point in axes turned by PHI, the same as V2TRANS in its second mode with the
// origin at zero.
void V2PTRANS(const double& X, const double& Y, const double& PHI, double& XN, double& YN) {
  const double c = std::cos(PHI), s = std::sin(PHI);
  const double xn = X * c + Y * s;
  const double yn = Y * c - X * s;
  XN = xn;
  YN = yn;
}

int V2SGEGE(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& X3, const double& Y3, const double& X4, const double& Y4, double& XS,
            double& YS, double& T1, double& T2) {
  const double d1x = X2 - X1, d1y = Y2 - Y1;
  const double d2x = X4 - X3, d2y = Y4 - Y3;
  const double det = d1x * d2y - d1y * d2x;
  // det is the product of both lengths and the sine between them, so this also catches lines
  // without length. XS and YS are then left unwritten; callers must look at the return value
  // first.
  if (std::fabs(det) < kGeoZero) {
    T1 = 0.0;
    T2 = 0.0;
    return 1;
  }
  const double t1 = (d2y * (X3 - X1) - d2x * (Y3 - Y1)) / det;
  const double t2 = ((X3 - X1) * d1y - (Y3 - Y1) * d1x) / det;
  const double xs = X1 + t1 * d1x, ys = Y1 + t1 * d1y;
  XS = xs;
  YS = ys;
  T1 = t1;
  T2 = t2;
  return 0;
}

namespace {

// Centre at signed distance h from the midpoint of P1 P2 (left positive) and
// the direction angles from it to the two points.
void arc_centre(double x1, double y1, double x2, double y2, double h, double& w1, double& w2,
                double& xm, double& ym) {
  // T = 0.5 puts the foot at the middle of the chord; the foot itself is not needed further.
  double xt, yt;
  V2LOTAB(x1, y1, x2, y2, h, 0.5, xm, ym, xt, yt);
  w1 = direction_angle(x1 - xm, y1 - ym);
  w2 = direction_angle(x2 - xm, y2 - ym);
}

}  // namespace

// Arc through two points with a given radius. The centre lies left of P1 to P2, or right for SEITE
// 1. For (0,0), (6,0) and R = 5 it is (3,4) or (3,-4). DW is the plain difference of the angles
// and can be negative, here about 73.7 or -73.7 degrees.
void KB_RECHNE_PARA_PPR(const std::int64_t& SEITE, const double& X1, const double& Y1,
                        const double& X2, const double& Y2, double& R, double& W1, double& W2,
                        double& DW, double& XM, double& YM) {
  const double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
  const std::int64_t seite = SEITE;
  double r = R;
  double c;
  V2ABSTAND(x1, y1, x2, y2, c);
  double h = 0.0;
  // A radius too small to span the chord is raised to half of it, and the caller's R changes with
  // it. The test also keeps the root's argument from going negative.
  if (c >= 2.0 * r)
    r = c / 2.0;
  else
    h = std::sqrt(r * r - (c / 2.0) * (c / 2.0));
  if (seite == 1) h = -h;
  double w1, w2, xm, ym;
  arc_centre(x1, y1, x2, y2, h, w1, w2, xm, ym);
  R = r;
  W1 = w1;
  W2 = w2;
  DW = w2 - w1;
  XM = xm;
  YM = ym;
}

// Arc through two points with a given opening angle: chord 6 and a quarter turn give R = 4.24 and
// the centre 3 from the chord. Beyond half a turn the cosine is negative, which moves the centre
// to the other side by itself.
void KB_RECHNE_PARA_PPW(const std::int64_t& SEITE, const double& X1, const double& Y1,
                        const double& X2, const double& Y2, const double& PHI, double& W1,
                        double& W2, double& R, double& XM, double& YM) {
  const double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2, phi = PHI;
  const std::int64_t seite = SEITE;
  double c;
  V2ABSTAND(x1, y1, x2, y2, c);
  const double sn = std::sin(phi / 2.0);
  double r, h;
  if (std::fabs(sn) < kRotZero) {
    // An opening angle of no turn (0 or a whole number of turns, within the
    // rotation tolerance) has no finite radius: the half circle over the chord is returned instead of
    // an infinite radius.
    r = c / 2.0;
    h = 0.0;
  } else {
    r = c / (2.0 * sn);
    h = r * std::cos(phi / 2.0);
  }
  if (seite == 1) h = -h;
  double w1, w2, xm, ym;
  arc_centre(x1, y1, x2, y2, h, w1, w2, xm, ym);
  R = r;
  W1 = w1;
  W2 = w2;
  XM = xm;
  YM = ym;
}
