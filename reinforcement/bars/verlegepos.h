// The positioning mark of a laying line (type 150): a position circle with
// the position number, a label with count, diameter and spacing, an
// additional text, and one of five markings that tie the circle to the bars
// (1 "zentrisch", 2 "90° voll", 3 "schräg", 4 "Linie", 5 "90° angedeutet").
// It is kept relative to the laying line's geometry and follows it.
//
// Record: main row 150 (7 kind, 8 count switch, 10 side, 11 laying line, R1
// and R2 the circle's place) and one continuation row -150 (7 additional
// text line, R1/R2 text offset).
#pragma once
#include <cstdint>
#include <string>

struct VP_ZUSTAND_t {
  std::int64_t zeile = 0, folgezeile = 0;
  std::int64_t art = 1;           // 1..5
  std::int64_t zaehlschalter = 0; // 0 the label begins with the count, 1 without
  std::int64_t seite = -1;        // straight base line: -1 between start and end, +1 outside
  std::int64_t verlegelinie = 0;  // row of the laying line
  double r1 = 0.0, r2 = 0.0;
  std::int64_t textzeile = 0;
  double text_dx = 0.0, text_dy = 0.0;
  std::string zusatztext;         // 80 characters when there is one
  // Computed by the drawing.
  double px = 0.0, py = 0.0;      // circle centre
  double a = 0.0, t = 0.0;        // offset from the line start -> end point, parameter of its foot
};
extern VP_ZUSTAND_t VP_ZUSTAND;

int VPEIN(std::int64_t& row);
int VPLES(const std::int64_t& row);
int VPAUS(const std::int64_t& row);
int VPLOE(const std::int64_t& row);
// The points of an extent mark of size d along P1 -> P2 (point k in x[k-1],
// 10 points) and along the arc about Z from S to E (11 points). The leading
// point count is not read.
void LINIE_MIT_STRICHEN(const std::int64_t& n, const double& x1, const double& y1, const double& x2,
                        const double& y2, const double& d, double* x, double* y);
void BOGEN_MIT_STRICHEN(const std::int64_t& n, const double& zx, const double& zy, const double& sx,
                        const double& sy, const double& ex, const double& ey, const double& d, double* x,
                        double* y);
