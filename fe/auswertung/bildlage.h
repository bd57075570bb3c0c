// Where a result picture goes on the sheet: the paper transform of model
// points (parallel projection along the view point, then the shift that
// puts the centre of the projected model on the placement point) and the
// placement of a picture by the user.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Model points x, y, z (n each, entry 1 at index 0) into paper points xp,
// yp along the view point `blick` (3 reals; (0, 0, 0) the plan view).
// Mode 0 the bare projection; -1 takes the picture extent from these points
// first, then shifts like 1; 1 shifts the stored extent's centre onto the
// placement point; 2 onto the paper origin. Every shifting mode sets the
// picture-placed flag. Always 0.
int PAPERW(const std::int64_t& modus, double* xp, double* yp, const double* x, const double* y, const double* z,
           const std::int64_t& n, const double* blick);

// Asks for the placement point with a frame of the picture's size on the
// cursor ("letzter Punkt" offered once a reference mark exists), places the
// loaded model's nodes, marks the first placement and takes the plan
// window. A point whose picture would cover the model that the plan shows
// (its input on a layer that is shown) is moved beside the model, clear of
// what the plan holds beside it and on the sheet (the plan's format at the
// scale, whatever the window shows after a fit), with the room of a
// caption under it (message line); with no room on the sheet it goes
// beside the model all the same, past the sheet's edge ("Bild neben dem
// FE-Modell ragt über den Blattrand"). 0 placed, 1 cancelled or failed
// (the picture-placed flag stays 0).
int PLAZIERE_BILD();

namespace kausw {
// Kept by PLAZIERE_BILD for the whole run: the row of the reference mark
// (0 none yet) and the last insertion point.
struct Bezugsmarke {
  std::int64_t zeile = 0;
  double x = 0.0, y = 0.0;
};
extern Bezugsmarke BEZUGSMARKE;

// The frame of a placed picture on the sheet.
struct Bildrahmen {
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  bool operator==(const Bildrahmen&) const = default;
};
// The frames of the pictures placed in one plan (project file and plan
// name), kept by PLAZIERE_BILD for the run; placing in another plan starts
// the list anew.
struct Planbilder {
  std::string plan;
  std::vector<Bildrahmen> rahmen;
};
extern Planbilder PLANBILDER;

// A caption under a picture (the deflection's): lines of the heading's
// height 2.5 mm on the sheet times the factor for numbers, 1.6 heights
// apart, two of them at most.
inline constexpr double kUnterschriftHoehe = 0.0025, kUnterschriftAbstand = 1.6;
inline constexpr int kUnterschriftZeilen = 2;

// What neben_das_modell did with the point.
enum class Verschiebung { keine, daneben, kein_platz };

// A picture centred on (px, py) with the half sizes hw, hh that would lie
// over the model's extent (xmin, ymin, xmax, ymax) is moved beside it,
// `abstand` apart from the model and from every frame in `bilder`: to the
// right, the left, above or below the model, in that direction to the
// nearest place where no frame is in the way; with a sheet given the
// picture must lie on it whole (across the direction it is shifted onto
// the sheet where it pokes over). The shortest of the moves that find room
// wins (the first of equal ones): `daneben`. Without room in any direction
// the point stays: `kein_platz`; a picture not over the model: `keine`.
Verschiebung neben_das_modell(double& px, double& py, double hw, double hh, const double modell[4], double abstand,
                              const std::vector<Bildrahmen>& bilder = {}, const Bildrahmen* blatt = nullptr);
}  // namespace kausw
