// The extent of the drawing: one routine for the fit of the sheet (PLMAX),
// the plotted region and the extents of the DXF file; and the word on the
// message line when a command has put something beyond the sheet's edge.
#pragma once

namespace kplan {

// The margin around the drawing where a window is fitted to it: 5 % of its
// width on the left and on the right, of its height below and above.
inline constexpr double kZeichnungsrand = 0.05;

// The extent of the drawing in plan coordinates of scale 1: every point of
// the plan (type 10 in the scales 1..9, mapped through the sheet) and
// everything the visible elements draw as it lies in their segments (texts
// with their boxes, dimension chains, hatches, module sheets, frame members,
// arcs and circles by their curves). False when nothing counts; the
// arguments are then untouched.
bool zeichnungsgrenzen(double& x0, double& x1, double& y0, double& y1);

// The region a plot and a DXF file cover, in plan coordinates of scale 1:
// the sheet of scale 1 widened by whatever the drawing holds beyond it, on
// such a side with a margin of `rand` times the drawing's width or height.
void plotbereich(double& x0, double& x1, double& y0, double& y1, double rand = 0.0);

// After a command: when a visible element lies beyond the sheet that did
// not at the last look (in the same plan), the message line says so once.
void blattrand_pruefen();

}  // namespace kplan
