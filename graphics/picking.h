// Picking: the element of a visible and detectable segment under a point
// (NDC) within the pick tolerance, the segment of highest priority winning;
// and the small angle and perpendicular routines of the kernel.
#pragma once
#include "graphics/gks.h"

void GKPICK(const double& x, const double& y, gint& name, gint& pickid);
// atan2(y2 - y1, x2 - x1) in (-pi, pi]; 0 when both differences are below 1e-5.
void GKWINK(const double& x1, const double& y1, const double& x2, const double& y2,
            double& winkel);
// Signed distance (positive left) and parameter of P on the line 1-2;
// result 1 without outputs when the line is shorter than 1e-9.
gint GKLOTP(const double& x1, const double& y1, const double& x2, const double& y2,
            const double& px, const double& py, double& abstand, double& parameter);
