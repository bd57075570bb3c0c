// Intersections of lines, circles, ellipses and polygons, tangent points,
// the quadratic equation, point in polygon, area, centroid and perimeter of
// polygons, regular polygons, bounding values and list reversal.
// The conventions of geom2d.h hold. Arrays are passed as pointers to their
// element 1; vertex numbers in results count from 1.
//
// Polygons come in two forms:
// - closed list: vertex N repeats vertex 1, the N - 1 edges run from vertex
//   i to i + 1 (V2FPOLY, V2SPOLY, V2UPOLY, V2SGEPOLY);
// - vertex list: N distinct vertices; the routine writes vertex 1 into
//   position N + 1, so the arrays must hold N + 1 values (V2PINF; V2NECK
//   writes its own output the same way).
// Ellipses: centre M, semi-axis A along the local x axis (turned by PHI
// against the drawing's x axis), semi-axis B along the local y axis.
#pragma once
#include <cstdint>

namespace kbase {
inline constexpr double kCurveTol = 1e-10;     // coordinate tolerance
inline constexpr double kTangentTol = 1e-5;    // V2SGEKR: line touching the circle
inline constexpr double kTangentRadius = 1e-7; // KREIS_TANGENTEN: smallest radius
inline constexpr double kPinfMargin = 0.001;   // V2PINF: widening of the bounding box
inline constexpr double kDegToRad = 0.01745329251994;  // V2_GET_MINMAX_WINK
}  // namespace kbase

// Roots of A x^2 + B x + C = 0; N = 0, 1 or 2 (X1, X2 unwritten for N = 0).
void V2QUADGL(const double& A, const double& B, const double& C, double& X1, double& X2,
              std::int64_t& N);
// Infinite line P1 P2 and circle (M, R). 1 for a degenerate line or radius.
int V2SGEKR(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& XM, const double& YM, const double& R, std::int64_t& N, double* XS,
            double* YS);
// Two circles. 1 for a radius of no size.
int V2SKRKR(const double& X1, const double& Y1, const double& R1, const double& X2,
            const double& Y2, const double& R2, std::int64_t& N, double* XS, double* YS);
// Infinite line P1 P2 and ellipse (KIND 1), elliptic arc (2), circle (3) or
// circular arc (4). WIN = turn, start angle, end angle.
void V2SGEEL(const std::int64_t& KIND, const double& X1, const double& Y1, const double& X2,
             const double& Y2, const double& XM, const double& YM, const double* WIN,
             const double& A, const double& B, double* XS, double* YS, std::int64_t& N);
// Tangent points on the circle (M, R) seen from P. 1 for P inside or on it.
int V2TKR(const double& XP, const double& YP, const double& XM, const double& YM, const double& R,
          double* XT, double* YT);
int KREIS_TANGENTEN(const double& XM, const double& YM, const double& R, const double& XP,
                    const double& YP, double* XT, double* YT);
// Two circles, the count last; touching from inside gives no point.
int KREIS_SCHNITT(const double& X1, const double& Y1, const double& R1, const double& X2,
                  const double& Y2, const double& R2, double* XS, double* YS, std::int64_t& N);
// Tangent points on an ellipse seen from P. 1 when there are none.
int V2_TAN_EL(const double& XP, const double& YP, const double& XM, const double& YM,
              const double& A, const double& B, const double& PHI, double* XT, double* YT);
// Infinite line P1 P2 and the edges of a closed list; IS(k) = end vertex of
// the edge hit. The output arrays hold N - 1 values.
void V2SGEPOLY(const std::int64_t& N, const double* X, const double* Y, const double& X1,
               const double& Y1, const double& X2, const double& Y2, std::int64_t& NS,
               std::int64_t* IS, double* XS, double* YS);
// Which of the M points lie inside the polygon of N vertices (X, Y hold
// N + 1 values): INNEN(k) = -1 inside, 0 outside.
int V2PINF(const std::int64_t& N, double* X, double* Y, const std::int64_t& M, const double* XP,
           const double* YP, std::int64_t* INNEN);
void V2FPOLY(const std::int64_t& N, const double* X, const double* Y, double& F);
void V2SPOLY(const std::int64_t& N, const double* X, const double* Y, double& XS, double& YS);
void V2UPOLY(const std::int64_t& N, const double* X, const double* Y, double& U);
// N corners on the circle (M, R), first on +x, counterclockwise; N + 1 values.
void V2NECK(const std::int64_t& N, const double& R, const double& XM, const double& YM, double* X,
            double* Y);
void V2_GET_MINMAX(const std::int64_t& N, const double* X, const double* Y, double& XMIN,
                   double& YMIN, double& XMAX, double& YMAX);
// Corners of the enclosing rectangle along the direction WINK (degrees).
void V2_GET_MINMAX_WINK(const std::int64_t& N, const double* X, const double* Y,
                        const double& WINK, double* XE, double* YE);
void V2_R4_TAUSCHEN(const std::int64_t& N, double* A);
void V2_I_TAUSCHEN(const std::int64_t& N, std::int64_t* IA);
