// The stroke-font character tool: one character of the current stroke font
// drawn into the plan as ordinary elements (edge chains per polygon, marks at
// the origin and the advance point, a label with the font coordinates at
// every point), one font unit to one plan unit.
//
// The element creation belongs to the drawing database; the tool reaches it
// through the table kgks::ZEICHNUNG, which the kernel's start-up fills with
// the database's presets, objects and creators (kgks::geometrie_eintragen),
// so that the tool's tests can stand in for them. An empty entry counts as a
// failed creation (the tool then stops as it does for any element that
// cannot be made).
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/gks.h"

constexpr int kWerkzeugPunkte = 4000;
constexpr std::size_t kWerkzeugLabel = 70;

namespace kgks {
struct ZeichnungHaken {
  void (*save_attributes)() = nullptr;
  void (*restore_attributes)() = nullptr;
  int (*objbeg)(gint& nummer) = nullptr;
  void (*objend)() = nullptr;
  void (*sv_kaatt)(const gint& linientyp, const gint& farbe, const gint& breite) = nullptr;
  // n points: edge rows (n - 1, out), point numbers (n, in/out), x, y (a
  // point that is reused gives its coordinates).
  int (*kante_poly)(const gint& n, gint* kanten, gint* punkte, double* x, double* y) = nullptr;
  int (*marke)(gint& zeile, gint& punkt, const double& x, const double& y) = nullptr;
  int (*texte)(gint& zeile, const gint& punkt, const double& x, const double& y, const gint& w1,
               const gint& w2, std::string_view text) = nullptr;
};
extern ZeichnungHaken ZEICHNUNG;
}  // namespace kgks

void GKFTOL(const double& x0, const double& y0, std::string_view text, double& breite);
