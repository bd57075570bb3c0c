// Small statical sketches of the calculation modules: force arrow, moment
// arrow, support symbol and trapezoidal load, built from edges, arcs and
// texts in the current scale and object. Symbol sizes are sheet metres and
// are multiplied by the current scale's denominator. Every routine gives 0,
// or 1 when no plan is open or a field is full (what is drawn so far stays).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

// Arrow from the tail (xa, ya) to the tip (xb, yb); head length in sheet
// metres, head angle in degrees. Mode 1: the text right-aligned at the head,
// else at the tail.
int STG_PFEIL(const std::int64_t& modus, std::string_view text, const double& xa, const double& ya,
              const double& xb, const double& yb, const double& kopflaenge, const double& kopfwinkel);
// Half-circle moment arrow about (xm, ym), turned by `drehung` degrees; the
// open head at the lower end for mode 1, else at the upper end.
int STG_MOMENT(const std::int64_t& modus, std::string_view text, const double& xm, const double& ym,
               const double& radius, const double& drehung, const double& kopflaenge, const double& kopfwinkel);
// Support at (x, y): square (third flag), triangle (first or second flag),
// the line above the base when the first flag is 0; a negative flag draws
// its part dashed (line type 2).
int STG_LAGER(const std::int64_t& f1, const std::int64_t& f2, const std::int64_t& f3, const double& x,
              const double& y, const double& winkel, const double& groesse);
// Trapezoidal load along the member (x[0], y[0]) - (x[1], y[1]), labelled
// with the frame load label (kind 2: both ordinates).
int STG_TRAPEZLAST(const std::int64_t& art, const double* x, const double* y, const double& abstand,
                   const double& o1, const double& o2, const double& anfang, const double& laenge,
                   const double& zusatz, const std::int64_t& lastfall, const double& hmax);

namespace kmodul {
struct Punkt {
  double x, y;
};
// A chain of edges through the points (at most 8; a closed outline repeats
// the first) with the edge preset; their point numbers come back in nr.
// 0, or 1 when a field is full.
int kantenzug(std::initializer_list<Punkt> punkte, std::int64_t* nr = nullptr);

// The sketch scale of a module's output: in edit mode the old sketch scale
// (the first second scale) goes first, and a plan without one is no fault;
// a denominator some scale of the plan already has is raised by 0.1 until it
// is free. Then the scale 1:nenner with its origin at (x, y) is made
// current. 0, or 1 when no scale can be made (no plan, no free slot).
int skizzenmassstab(double nenner, const double& x, const double& y);
}  // namespace kmodul
