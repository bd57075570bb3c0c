// Area reinforcement: one field of straight bars over a four-sided area,
// given as a fixed rectangle or by four corners with overhangs and edge
// distances. The boundary lines and corner marks are drawn here; the laying
// area, the bending shape of the first bar and its extract go through the
// exported reinforcement interface.
#pragma once
#include <cstdint>

struct FLAECHENBEWEHRUNG_ZUSTAND_t {
  std::int64_t art = 1;  // 1 fixed rectangle, 2 four points
  double ue_anfang = 0.5, ue_ende = 0.5, a_anfang = 0.1, a_ende = 0.1;
  std::int64_t anzahl = 2;
  double laenge = 0.5, hoehe = 0.5, winkel = 0.0;
};
extern FLAECHENBEWEHRUNG_ZUSTAND_t FLAECHENBEWEHRUNG_ZUSTAND;

// The corners of the fixed rectangle of length l (bar direction) and height
// b turned by beta degrees about the first corner and moved to (qx, qy):
// x[0..3], y[0..3], counter-clockwise from the upper left.
void flaechenbewehrung_rechteck(double l, double b, double beta, double qx, double qy, double* x, double* y);

int FLAECHENBEWEHRUNG();
