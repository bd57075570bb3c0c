// Shared block `strain2` of the plane element families: the state of the
// current integration or output point. The element routines fill it; the
// material models read and write it.
#pragma once

struct strain2_t {
  double D[16] = {};   // material matrix, 4 x 4 column-major; D[(i-1) + 4*(j-1)]
  double eps0[4] = {}; // initial strains of an element load: xx, yy, xy, hoop
  double eps[4] = {};  // strains xx, yy, xy (engineering), hoop
  double sig[4] = {};  // stresses xx, yy, xy, hoop
  double s1 = 0;       // larger principal stress
  double s2 = 0;       // smaller principal stress
  double angle = 0;    // principal angle in degrees
  int ipoint = 0;      // integration-point counter of the element
  int iprint = 0;      // 1: the point's values are stored and written
  int imat = 0;        // current material set
  int nmod = 0;        // count word of the material models 9 and 13
};
extern strain2_t strain2;
