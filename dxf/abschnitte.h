// The section writers of a DXF file, in the order the output command calls
// them: HEADER, CLASSES (R2004), TABLES, BLOCKS (R2004), ENTITIES, OBJECTS
// (R2004). Each returns 0 when the section was written, 1 at the first group
// that could not be written.
#pragma once

int DXFO_HEADER();
int DXFO_CLASSES();
int DXFO_TABLES();
int DXFO_BLOCKS();
int DXFO_ENTITIES();
int DXFO_OBJECTS();

namespace kdxf {
// A region in plan coordinates of scale 1 (x-min, x-max, y-min, y-max) and
// scale 1's denominator.
struct Fenster1 {
  double x0, x1, y0, y1, nenner;
};
// The drawing's region: the sheet of scale 1 widened by whatever the drawing
// holds beyond it (the extents, the views and the layouts' plot area).
Fenster1 fenster1();
// The sheet of scale 1 (the limits).
Fenster1 blatt1();
}  // namespace kdxf
