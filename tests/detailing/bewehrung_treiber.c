/* A generator written in C against the exported reinforcement interface: it
   sees only the C declarations below (every argument by reference). */
#include <stdint.h>

int BFORM(int64_t* row, const int64_t* n, const int64_t* lines, const int64_t* start_kind, const int64_t* end_kind,
          const double* start_value, const double* end_value);
int VLINIE(int64_t* row, const int64_t* lines, const double* start_distance, const double* base_distance,
           const double* end_distance, const double* spacing_or_count);
int VFLAECHE(int64_t* row, const int64_t* lines, const int64_t* kind, const double* start_distance,
             const double* end_distance, const double* spacing_or_count, const double* circle_x,
             const double* circle_y, const double* bar_x, const double* bar_y);
int Q_SLPOS(int64_t* highest);
int Q_SLINFO(const int64_t* position, double* diameter, int64_t* count);
int S_SLVOR(const double* diameter);
int S_SLPOS(const int64_t* position, int64_t* row, const int64_t* factor);

/* u[0..2]: the legs of a U, area[0..3]: the boundary of a laying area,
   gerade[0..2]: a bar line between two end lines, vl[0..2]: start, base and end line of a laying line.
   The rows made go to rows[0..3]: U shape, laying area, straight bar,
   laying line. Returns 0, or the number of the step that failed. */
int bewehrung_treiber(const int64_t* u, const int64_t* area, const int64_t* gerade, const int64_t* vl, int64_t* rows) {
  int64_t row = 0, p = 0, n = 3, k2 = 2, k1 = 1, f1 = 1, kind = 1;
  double half = 0.5, zero = 0.0, d12 = 12.0, d8 = 8.0, s = 0.15, cx = 1.5, cy = 1.0, count7 = -7.0;
  int64_t own = -10;
  if (Q_SLPOS(&p) != 0 || p != 0) return 1;
  /* position 1: a U of diameter 12 laid by a laying area at 0.15 */
  if (BFORM(&row, &n, u, &k2, &k2, &half, &half) != 0) return 2;
  rows[0] = row;
  if (S_SLVOR(&d12) != 0) return 3;
  p = 1;
  if (S_SLPOS(&p, &row, &f1) != 0) return 4;
  if (VFLAECHE(&row, area, &kind, &zero, &zero, &s, &cx, &cy, &zero, &zero) != 0) return 5;
  rows[1] = row;
  if (S_SLPOS(&p, &row, &f1) != 0) return 6;
  /* position 2: a straight bar of diameter 8, own count 10 */
  if (BFORM(&row, &n, gerade, &k1, &k1, &zero, &zero) != 0) return 7;
  rows[2] = row;
  if (S_SLVOR(&d8) != 0) return 8;
  p = 2;
  if (S_SLPOS(&p, &row, &own) != 0) return 9;
  /* a laying line of 7 bars, not yet positioned */
  if (VLINIE(&row, vl, &zero, &zero, &zero, &count7) != 0) return 10;
  rows[3] = row;
  return 0;
}
