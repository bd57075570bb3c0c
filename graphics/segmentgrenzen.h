// The extent of what a segment holds: the box (NDC) around every primitive
// of its display-list records as they are drawn, texts by their stored
// extent boxes, circles and arcs by their curves, fills by their outlines.
#pragma once
#include "graphics/gks.h"

namespace kgks {

// Box of segment `name` as x-min, x-max, y-min, y-max in NDC; false (box
// untouched) when the segment does not exist or holds nothing.
bool segment_grenzen(gint name, double box[4]);

// Whether segment `name` exists and is visible.
bool segment_sichtbar(gint name);

// Widens box (x-min, x-max, y-min, y-max) by the point; a box with
// x-min > x-max counts as empty.
void box_erweitern(double box[4], double x, double y);
// The empty box that box_erweitern starts from.
void box_leeren(double box[4]);
inline bool box_leer(const double box[4]) { return box[0] > box[1] || box[2] > box[3]; }

}  // namespace kgks
