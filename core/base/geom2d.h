// Plane geometry of the drawing: angles, distances, perpendiculars, offsets,
// vectors, rotations, mirrors, coordinate transformations, the intersection of
// two lines and the arc through two points.
//
// Conventions shared by every plane routine (also those of curves.h):
// - x to the right, y upwards; angles in radians, counterclockwise from +x.
// - For a line P1 -> P2 with d = P2 - P1 and length L: e = d / L is the unit
//   direction and n = (-dy, dx) / L the left normal. Signed distances and
//   offsets are positive on the left. A line parameter T is the fraction of d
//   (0 at P1, 1 at P2).
// - Lengths, determinants and squared quantities below 1e-30 count as zero,
//   rotation angles below 1e-10 in magnitude as no rotation.
// - Every argument is passed by reference; outputs may be the same variables
//   as inputs (every routine reads all its inputs before it writes).
// - Point lists are two parallel arrays; the pointer is element 1.
#pragma once
#include <cstdint>

namespace kbase {

inline constexpr double kGeoZero = 1e-30;       // zero length / determinant
inline constexpr double kRotZero = 1e-10;       // no rotation below this angle
inline constexpr double kPiHalf = 1.5707963267948966;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double k3PiHalf = 4.71238898038469;    // as the direction rule has it
inline constexpr double k2PiA = 6.283185307179587;      // 2 pi, one ulp above
inline constexpr double k2PiB = 6.283185307179586;      // nearest double to 2 pi
inline constexpr double kWi45 = 0.785398163397448;      // just below pi/4
inline constexpr double kLineAngleZeroDeg = 0.001;      // V2WGEGE: degrees

// The direction angle of (dx, dy) in [0, 2 pi); a zero vector gives 0.
double direction_angle(double dx, double dy);

}  // namespace kbase

// Angle normalisations (W in and out).
void V2_WI_POSITIV(double& W);
void V2_WI_POSITIV90(double& W);
void V2_WI_KLEINER45(double& W);
void V2_WI_KLEINER90(double& W);
void V2_WI_KLEINER180(double& W);
void V2_DIFF_WI(const double& W1, const double& W2, double& D);

// Directions and angles.
void V2WINKEL(const double& X1, const double& Y1, const double& X2, const double& Y2, double& W);
void V2WGEGE(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& X3, const double& Y3, const double& X4, const double& Y4, double& W);

// Distances and points on a line.
void V2ABSTAND(const double& X1, const double& Y1, const double& X2, const double& Y2, double& D);
void V2ABSTAND8(const double& X1, const double& Y1, const double& X2, const double& Y2, double& D);
void V2EXTL1(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& D, double& XN, double& YN);
void V2EXTL2(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& DL, double& XN, double& YN);
void V2LOTF(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& XP, const double& YP, double& XF, double& YF, double& A, double& T);
void V2LOTAB(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& A, const double& T, double& XA, double& YA, double& XT, double& YT);
void V2LOTA2(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& A1, const double& A2, double& XA1, double& YA1, double& XA2,
             double& YA2);
void V2LINP(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& T, const double& A, const double& PHI, double& XA, double& YA,
            double& XB, double& YB);

// Vectors.
void V2VSENK(const double& VX, const double& VY, double& SX, double& SY);
void V2VNORM(const double& VX, const double& VY, double& EX, double& EY);
void V2VMULT(const double& VX, const double& VY, const double& F, double& RX, double& RY);
void V2ROTLG(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& VX, const double& VY, double& GX, double& GY);
void V2ROTGL(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const double& GX, const double& GY, double& VX, double& VY);

// Rotations, mirrors and coordinate transformations.
void V2ROTP(const double& XM, const double& YM, const double& X, const double& Y,
            const double& PHI, double& XN, double& YN);
void V2ROTPI(const double& XM, const double& YM, const double& PHI, const std::int64_t& N,
             const double* X, const double* Y, double* XN, double* YN);
void V2SPIP(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& X, const double& Y, double& XN, double& YN);
void V2SPIPI(const double& X1, const double& Y1, const double& X2, const double& Y2,
             const std::int64_t& N, const double* X, const double* Y, double* XN, double* YN);
void V2TRANS(const std::int64_t& MODE, const double& X, const double& Y, const double& PHI,
             const double& X0, const double& Y0, double& XN, double& YN);
void V2PTRANS(const double& X, const double& Y, const double& PHI, double& XN, double& YN);

// Intersection of the infinite lines P1 P2 and P3 P4: 0 done, 1 parallel.
int V2SGEGE(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& X3, const double& Y3, const double& X4, const double& Y4, double& XS,
            double& YS, double& T1, double& T2);

// Arc through two points, by radius (R may be enlarged to half the chord) or
// by opening angle. SEITE = 1 puts the centre on the right of P1 -> P2.
void KB_RECHNE_PARA_PPR(const std::int64_t& SEITE, const double& X1, const double& Y1,
                        const double& X2, const double& Y2, double& R, double& W1, double& W2,
                        double& DW, double& XM, double& YM);
void KB_RECHNE_PARA_PPW(const std::int64_t& SEITE, const double& X1, const double& Y1,
                        const double& X2, const double& Y2, const double& PHI, double& W1,
                        double& W2, double& R, double& XM, double& YM);
