// Curve point lists of the curve element: bezier (kind 1), cubic (kind 2)
// and interpolating spline (kind 3). Each kind draws (point list into
// GKS_KURVENPUNKTE, then the styled line output), returns its point list into
// the caller's arrays, and measures the signed distance of a point (1e99 when
// no perpendicular foot lies on the curve).
//
// Arrays are pointers to point 1. The bezier and spline kinds write the
// closing point behind the last one of a closed curve, the cubic kind sorts
// its points by x: callers pass scratch copies.
#pragma once
#include <cstdint>

#include "graphics/gks.h"

constexpr double kKeinAbstand = 1e99;
constexpr gint kKurvenDrawMax = 1999;  // N limit of drawing and distance (cubic, spline)

void GKBZAU(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const gint& farbe, const gint& linientyp, const double& breite);
void GKBZPT(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            gint& anzahl, double* xo, double* yo);
void GKBZDI(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const double& px, const double& py, double& abstand);
void GKCUAU(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const gint& farbe, const gint& linientyp, const double& breite);
void GKCUPT(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            gint& anzahl, double* xo, double* yo);
void GKCUDI(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const double& px, const double& py, double& abstand);
void GKSORT(const gint& art, const gint& n, double* x, double* y);

void GKSPAU(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const gint& farbe, const gint& linientyp, const double& breite);
void GKSPPT(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            gint& anzahl, double* xo, double* yo);
void GKSPDI(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const double& px, const double& py, double& abstand);
// Coefficients of the spline through the a points (0-based arrays of a
// values; C holds a values, the others a - 1). Result 0, 1 when a closed
// system is singular (coefficients incomplete).
int GKSPKO(const gint& a, const double* x, const double* y, const gint& geschlossen, double* Ax,
           double* Ay, double* Bx, double* By, double* Cx, double* Cy, double* Dx, double* Dy,
           double* t, double* h);
void GKTRID(const double* diag, const double* unter, const double* ober, const double* rechts,
            double* loesung, const gint& m);
