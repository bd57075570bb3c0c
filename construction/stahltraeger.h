// Rolled-steel girders from the profile tables: view and plan between two
// points, or the cross-section at a point under an angle, with straight or
// rounded corners and on request hatched; one new object per girder. The
// shape follows the series code: 1 I-beam with sloped inner flange faces
// (IPN), 2 to 5 I-beams with parallel flanges (IPE, HEA, HEB, HEM), 6
// channel (UPN).
#pragma once
#include <cstdint>

struct STAHLTRAEGER_ZUSTAND_t {
  double STT_FAKTOR = 1000.0;     // table millimetres per plan metre
  std::int64_t STT_DARSTELLUNG = 1;  // 1 straight corners, 2 arcs
  std::int64_t STT_WAS = 1;          // 1 view, 2 section, 3 plan
  std::int64_t STT_RICHTUNG = 1;     // 1 any, 2 horizontal, 3 vertical
  // View and plan: 1 axis, 2 outer edge, then +2 girder left of P1->P2, -2
  // right. Section: 1 centroid, 2..5 the corners.
  std::int64_t STT_BEZUG = 1;
  std::int64_t STT_SCHRAFFUR = 0;    // 1 no, 2 yes
  double STT_WINKEL = 0.0;           // degrees
  double STT_PX[2]{}, STT_PY[2]{};
  std::int64_t STT_PP[2]{};
  double STT_X[18]{}, STT_Y[18]{};
  std::int64_t STT_PN[20]{};
};
extern STAHLTRAEGER_ZUSTAND_t STAHLTRAEGER_ZUSTAND;

// The profile values a drawing takes, in plan metres (the table's values
// divided by STT_FAKTOR), and the height in table millimetres (the channel's
// flange slope depends on it).
struct TRAEGER_WERTE {
  double h = 0, b = 0, tw = 0, tf = 0, r1 = 0, r2 = 0, d = 0, e = 0;
  double hmm = 0;
};
// The values of the current profile for a series code (1..6).
TRAEGER_WERTE traeger_werte(std::int64_t familie);

// Command 8 of the construction group. 0 done or cancelled in a choice, 1
// failed or cancelled at a point.
int STAHLTRAEGER();

// Outlines around the centroid, moved so that the reference point (1
// centroid, 2 lower left, 3 lower right, 4 upper left, 5 upper right) lies at
// the origin and turned by the angle (radians, counter-clockwise): STT_X,
// STT_Y 0..17 (channel 0..12).
void TRAEGER_UMRISS_I1(const TRAEGER_WERTE& w, std::int64_t bezug, double winkel);
void TRAEGER_UMRISS_I2(const TRAEGER_WERTE& w, std::int64_t bezug, double winkel);
void TRAEGER_UMRISS_U(const TRAEGER_WERTE& w, std::int64_t bezug, double winkel);
// The section from the outline placed in the plan (radii in plan metres).
int TRAEGER_SCHNITT_I1(double* X, double* Y, double r1, double r2);
int TRAEGER_SCHNITT_I2(double* X, double* Y, double r1);
int TRAEGER_SCHNITT_U(double* X, double* Y, double r1, double r2);
// View and plan between P1 and P2 (point numbers in/out; 0 = free point).
int TRAEGER_ANSICHT_I(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp);
int TRAEGER_ANSICHT_U(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp);
int TRAEGER_DRAUFSICHT_I(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp);
int TRAEGER_DRAUFSICHT_U(const TRAEGER_WERTE& w, std::int64_t bezug, double* px, double* py, std::int64_t* pp);
