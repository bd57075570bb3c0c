// Bolt and weld symbols of steel connections, each one new object: a bolt
// seen from the side (a shank through a plate with a fan of three lines at
// each face) or cut across (a circle with a cross), and the weld symbol with
// its arrow, reference and identification lines, supplements, seam symbol
// and seam sizes. The end plates of the typified connections draw their
// bolts with the same two routines.
#pragma once
#include <cstdint>

// Answers remembered for the run.
struct SCHRAUBEN_ZUSTAND_t {
  std::int64_t ansicht = 1;  // 1 view, 2 section
  double d = 0.02, t = 0.01, L = 0.05;
  std::int64_t nahttyp = 1, oberflaeche = 1, ergaenzung = 1;
  std::int64_t a = 5, l = 10;
};
extern SCHRAUBEN_ZUSTAND_t SCHRAUBEN_ZUSTAND;

// Command 42: 0 drawn or cancelled, 1 plan check, object or drawing failed.
int SCHRAUBE();
// The side view through a plate of thickness t from (x, y); p returns the
// shank's start point. Negative t and L draw it to the left.
int SCHRAUBE_ANSICHT(const double& t, const double& L, const double& x, const double& y, std::int64_t& p);
// A bolt of diameter d cut across about (x, y), or about the existing point
// p (> 0); p returns the centre's point number.
int SCHRAUBE_SCHNITT(const double& d, const double& x, const double& y, std::int64_t& p);
// Command 41: 0 drawn or cancelled, 1 the drawing failed.
int SCHWEISSNAHT();
// The weld symbol for the connection point (x1, y1) and the bend point (x2,
// y2): weld type 1..11, surface 1..4, supplement 1..4, seam thickness a and
// length l (mm, 0 none).
int SCHWEISSNAHT_SYMBOL(const double& x1, const double& y1, const double& x2, const double& y2,
                        const std::int64_t& typ, const std::int64_t& oberflaeche, const std::int64_t& ergaenzung,
                        const std::int64_t& a, const std::int64_t& l);

namespace kbau {
// A new object for what follows, closed again on every way out.
struct Objekt {
  bool offen = false;
  int beginnen();
  ~Objekt();
};
// The arrowhead at (x, y) pointing away from (xz, yz): a closed triangle
// 0.05 long and 0.01 wide whose tip is (x, y). Points that coincide give no
// direction and no arrowhead (0). 1 when an edge cannot be created.
int pfeilspitze(double x, double y, double xz, double yz);
// An edge between two free points (new or reused).
int kante(double x1, double y1, double x2, double y2);
// An edge between points given by number (> 0) or place; the numbers come
// back.
int kante(std::int64_t& p1, double x1, double y1, std::int64_t& p2, double x2, double y2);
}  // namespace kbau
