// The point edit: points of the point field moved, aligned, rotated,
// mirrored, projected onto a line, stretched or pushed onto a line in place.
// Elements keep point numbers, so every element on a moved point follows it;
// the angle rules of the classes adjust what a rotation or a mirroring of an
// element's points leaves in its own columns (angles, order of points).
#pragma once
#include <array>
#include <cstdint>

int PUNKT_AENDERN();
// After the points of element row were rotated by alpha degrees.
void WINKEL_DREHEN(const std::int64_t& row, const double& alpha);
// After the points of element row were mirrored at the line A1-A2.
void WINKEL_NACHFUEHREN(const std::int64_t& row, const double& a1x, const double& a1y, const double& a2x,
                        const double& a2y);

namespace kzeichnen {

// The rotation: alpha degrees counter-clockwise about (cx, cy). Angles and
// vectors of an element turn by alpha alone; a place an element keeps in
// its own columns turns about the centre.
struct Drehung {
  double alpha = 0, cx = 0, cy = 0;
};

// The mirror axis and its direction A1->A2 in [0, 2 pi).
struct Spiegelachse {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, phi = 0;
};

// The angle rules of one class; an empty entry leaves the class to its
// points alone.
struct WinkelRegel {
  void (*drehen)(std::int64_t row, const Drehung& d) = nullptr;
  void (*spiegeln)(std::int64_t row, const Spiegelachse& achse) = nullptr;
};
// By element type 1..999; each class enters its rules when it is built.
extern std::array<WinkelRegel, 1000> WINKELREGELN;
// The types that have angle rules (the start-up check walks these).
inline constexpr std::int64_t WINKELTYPEN[] = {30, 50, 60, 70, 80, 90, 110, 115, 120, 130, 140, 170, 310};
void winkelregel_eintragen(std::int64_t typ, WinkelRegel regel);
// WINKEL_DREHEN about the centre of the rotation (WINKEL_DREHEN itself
// turns about the origin).
void winkel_drehen(std::int64_t row, const Drehung& d);
// The rules of the drawing's classes, entered at start-up.
void winkelregeln_anmelden();

// Kept for the run.
struct PunktAendernVorgaben {
  std::int64_t operation = 2;   // "ausrichten"
  std::int64_t auswahl = 1;     // "eingrenzen"
  std::int64_t unterwahl = 1;   // shared by moving, aligning and stretching
  double faktor = 1.0;
  double winkel = 90.0;
  double abstand = 1.0;
  double dx = 1.0, dy = 0.0;
};
extern PunktAendernVorgaben PUNKT_AENDERN_VORGABEN;

// Above this many moved points in a plan above kGanzerPlanZeilen used rows
// the whole plan is redrawn instead of the elements one by one.
inline constexpr std::int64_t kGanzerPlanPunkte = 100;
inline constexpr std::int64_t kGanzerPlanZeilen = 10000;

}  // namespace kzeichnen
