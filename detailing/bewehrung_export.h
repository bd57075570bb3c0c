// The reinforcement interface that program code and the extension library
// call by name: bending shapes, laying lines and areas made from line
// elements, schedule positions and presets. Every argument is passed by
// reference (a pointer in C); integers are 8 bytes, reals 8-byte doubles,
// lengths plan metres, diameters mm. Result 0 done, 1 failed.
#pragma once
#include <cstdint>

extern "C" {
// A new bending shape on lines[0..n-1] (line elements, n 1..10) with the
// leg kinds counted from 1 (1 none .. 9 column-stirrup hook), which with the
// values become the presets of new shapes; row = its main row.
int BFORM(std::int64_t& row, const std::int64_t& n, const std::int64_t* lines, const std::int64_t& start_kind,
          const std::int64_t& end_kind, const double& start_value, const double& end_value);
// Points (at most 15), leg lengths, bend angles (radians) and the stored leg
// kinds 0..8 of a bending shape.
int BF_KOORD(const std::int64_t& row, std::int64_t& n, double* x, double* y, double* legs, double* angles,
             std::int64_t& start_kind, std::int64_t& end_kind);
// A new extract of a bending shape displaced by (dx, dy), replacing the
// shape's extract; row = the extract.
int AZUG(std::int64_t& row, const std::int64_t& shape, const double& dx, const double& dy);
// The shape's extract in mode 0 (displacement) or 1 (reference point) with
// its rotation: a new one, or the existing one moved (its texts kept).
int AZUG_NEU(const std::int64_t& mode, const double& rotation, std::int64_t& row, const std::int64_t& shape,
             const double& x, const double& y);
// The position text of an extract on, offset from its reference point or
// at a plan point, at an angle (degrees).
int AZUGTX(const std::int64_t& row, const double& dx, const double& dy, const double& angle);
int AZUGTX_ABSOLUT(const std::int64_t& row, const double& x, const double& y, const double& angle);
// The position mark of a shape on leg k at parameter t, its circle (dx, dy)
// from the anchor; row in/out (the shape's existing mark is reused).
int PZEICH(std::int64_t& row, const std::int64_t& shape, const std::int64_t& k, const double& dx, const double& dy,
           const double& t);
// A new laying line on start, base and end line (lines[0..2]).
int VLINIE(std::int64_t& row, const std::int64_t* lines, const double& start_distance, const double& base_distance,
           const double& end_distance, const double& spacing_or_count);
// The positioning mark of a laying line, kind 1..5, its circle centre at
// (x, y); row in/out (the line's existing mark is reused).
int VLPOS(std::int64_t& row, const std::int64_t& laying_line, const std::int64_t& kind, const double& x,
          const double& y);
// A new laying area on four boundary lines (kind 1 all bars, 2 one bar, 3
// helix); circle centre and, for kind 2, the place of the bar.
int VFLAECHE(std::int64_t& row, const std::int64_t* lines, const std::int64_t& kind, const double& start_distance,
             const double& end_distance, const double& spacing_or_count, const double& circle_x,
             const double& circle_y, const double& bar_x, const double& bar_y);
// The highest bar-schedule position in use (0 when none).
int Q_SLPOS(std::int64_t& highest);
// Diameter and count (factor times laying sum, or factor times the count of
// its shapes) of a position; 1 for a position below 1.
int Q_SLINFO(const std::int64_t& position, double& diameter, std::int64_t& count);
void Q_DMVOR(double& diameter);
// The preset diameter, when the bar catalogue holds it.
int S_DMVOR(const double& diameter);
// The preset diameter with its anchorage and lap coefficients, when the bar
// catalogue holds it.
int S_SLVOR(const double& diameter);
// Position p on element row (in/out: the shape or laying line that took it)
// with factor.
int S_SLPOS(const std::int64_t& position, std::int64_t& row, const std::int64_t& factor);
// Lowest and highest mesh-list position in use.
void Q_MLPOS_MAX(std::int64_t& lowest, std::int64_t& highest);
void Q_MLPOS_MIN(std::int64_t& lowest);
// The current mesh type, when the mesh catalogue holds it.
int S_MLVOR(const std::int64_t& mesh_type);
// Mesh-list position p on element row (in/out: the bent mesh that took it).
int S_MLPOS(const std::int64_t& position, std::int64_t& row);
}
