// The plate spring family (element type 15): a one-node spring that ties
// the deflection and the two rotations of a plate node to the ground, with
// a width (stiffness values per unit width) and an angle that turns the two
// rotational springs into local axes.
#pragma once
#include <cstdint>

// Family entry, called by the element dispatcher for every group of type 15
// and every phase (phase code in `el`). Result 0, or 1 after "<PLFED> PLFED0".
int PLFED0(std::int32_t* a);
// Element stiffness: packed upper triangle of 3 x 3 (S11, S12, S13, S22,
// S23, S33) from the material set, the width and the angle in radians.
int PLFED1(std::int32_t* a, double* s, const double* prop, double width, double angle);
// Results of one spring: local deformations, forces, record and listing
// line; outside phase 4 the end forces into the internal-force vector and
// the support reactions.
int PLFED2(std::int32_t* a, const double* U, double* Fint, const double* prop, const std::int32_t* lm, double angle,
           double width, int iprint, double* RS, const std::int32_t* node, const std::int32_t* eltdisp,
           const std::int32_t* suppno);
// Listing of one material set.
int MATRT15(int set, const double* prop);
// Material set-up and stress hooks of the family (model 1: nothing).
int INITW15(std::int32_t* a, int model);
int STST15(std::int32_t* a, int model);

// Spring state of the element being processed.
struct strain15_t {
  double tangent[3] = {};  // w, rotation about local x, about local y
  double deform[3] = {};   // set by PLFED2
  double force[3] = {};    // per unit width
  int iprint = 0;
  int imat = 0;
};
extern strain15_t strain15;
