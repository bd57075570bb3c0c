// The point edit: points of the point field moved, aligned, rotated,
// mirrored, projected onto a line, stretched or pushed onto a line in place.
// Elements keep point numbers, so every element on a moved point follows it;
// the in-place rules of the classes (kzeichnen::nachfuehren, with the map
// the copy commands use) adjust what a rotation or a mirroring of an
// element's points leaves in its own columns (angles, order of points,
// values with a direction).
#pragma once
#include <cstdint>

int PUNKT_AENDERN();
// After the points of element row were rotated by alpha degrees about the
// origin.
void WINKEL_DREHEN(const std::int64_t& row, const double& alpha);
// After the points of element row were mirrored at the line A1-A2.
void WINKEL_NACHFUEHREN(const std::int64_t& row, const double& a1x, const double& a1y, const double& a2x,
                        const double& a2y);

namespace kzeichnen {

// The rules of the drawing's classes in place (kzeichnen::KOPIERKLASSEN,
// beside their copy routines), entered at start-up.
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
