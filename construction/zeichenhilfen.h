// Drawing aids of the construction group: section marks, free arrows,
// parallel edges, arc chains, position marks and axis grids. They draw
// ordinary elements only; what they keep is the answers given last.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ZEICHENHILFEN_ZUSTAND_t {
  // Section marks.
  std::int64_t SP_ANZAHL = 2, SP_RICHTUNG = 1;
  std::string SP_TEXT = "A";
  // Parallel edges.
  double PK_ABSTAND = 1.0;
  // Free arrows: head length on paper (m), total head angle (degrees).
  double PF_LAENGE = 0.005, PF_WINKEL = 20.0;
  std::int64_t PF_RICHTUNG = 1;
  // Arc chains.
  double PW_WINKEL = 150.0;
  // Position marks.
  std::int64_t PM_SYMBOL = 1, PM_ART = 1, PM_RICHTUNG = 1;
  std::string PM_TEXT = "1";
  // Axis grids.
  std::int64_t AX_FOLIE = 50, AX_NX = 5, AX_NY = 5;
  double AX_DX = 1.0, AX_DY = 1.0;
};
extern ZEICHENHILFEN_ZUSTAND_t ZEICHENHILFEN_ZUSTAND;

// The six points of an arrow with its tip at A, pointing away from B: shaft
// start, shaft end, tip, the two base corners, tip again.
void PFEIL_GEOMETRIE(double ax, double ay, double bx, double by, double e, double theta, double* x, double* y);

// Frame radius of a position mark of n corners (1 a circle) around a text
// w wide and h high, and the stretch c that moves the polygon's halves apart.
struct POSMARKE_MASS {
  double r = 0, c = 0;
};
POSMARKE_MASS posmarke_mass(double w, double h, std::int64_t n);
// The n + 1 corners of the frame polygon about M (corner n = corner 0).
void posmarke_ecken(double mx, double my, std::int64_t n, const POSMARKE_MASS& m, double* x, double* y);
// The frame of a position mark about M around `text`: a circle (n 1) or the
// polygon of n corners, drawn with the current presets; its measures and
// the polygon's n + 1 corners back. 1 when an element cannot be stored.
int POSMARKE_SYMBOL(double mx, double my, const std::string& text, std::int64_t n, POSMARKE_MASS& m,
                    std::vector<double>& x, std::vector<double>& y);
// Where a connector to E leaves the frame.
void POSMARKE_ANSCHLUSS(double ex, double ey, double mx, double my, double r, std::int64_t n, const double* x,
                        const double* y, double& sx, double& sy);
// The label of the m-th axis along y: A..Z, AA..AZ, BA..BZ, CA..CV.
std::string achsen_buchstaben(std::int64_t m);

int SCHNITTPFEIL();
int PARALLELKANTEN();
int PFEIL();
int POLYGON_WINKEL();
int POSMARKE();
int ACHSEN();
