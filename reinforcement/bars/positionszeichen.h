// The position mark (type 130): the position number of one bending shape in
// a circle (a bent mesh: a square), joined by a connector to a point on one
// of its legs, with an optional label (count, diameter, spacing; or the
// mesh name) and an additional text. The anchor is kept as leg number and
// parameter, so the mark follows its shape.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kbew {

struct PzZustand {
  std::int64_t bf = 0;         // row of the bending shape
  double t = 0.0;              // leg parameter
  std::int64_t schenkel = 1;   // leg number K
  std::int64_t option = 2;     // 1 "ohne Text", 2 "alles", 3 "nur Durchmesser"
  std::int64_t vor_option = 2; // label preset
  std::int64_t bezug = 0;      // laying line or area whose value the label shows
  double odx = 0.0, ody = 0.0; // circle centre from the anchor
  std::int64_t textzeile = 0, fzeile = 0;
  std::string zusatz = std::string(80, ' ');
  // Geometry: anchor P, connector end E, centre C (and its copy), radius r,
  // the square frame of a bent mesh.
  double px = 0, py = 0, ex = 0, ey = 0, cx = 0, cy = 0, cx2 = 0, cy2 = 0, r = 0;
  std::array<double, 5> qx{}, qy{};
};
extern PzZustand PZ_ZUSTAND;

// The label of the mark in the state (bar: count, diameter, spacing; mesh:
// its name); the spacing's raised millimetre digit apart.
std::string pz_beschriftung(std::int64_t art_bf, std::string& hoch);

// The laying value of the position's laying lines and areas as
// POS_VERLEGEWERT gives it (row 0). During a redraw of the element field
// (positionsindex(true) .. positionsindex(false)) it comes from an index of
// all positions built in one pass, instead of a pass per mark.
void positionswert(std::int64_t position, double& wert, std::int64_t& anzahl);
void positionsindex(bool an);

}  // namespace kbew

int PZLES(const std::int64_t& row);
int PZEIN(std::int64_t& row);
int PZLOE(const std::int64_t& row);
int PZ_GEOMETRIE();
int PZAUS(const std::int64_t& row);
