// Circles and arcs (type 50) of six kinds, stored by their defining points
// (and one value), the geometry computed at every read and draw; the circle
// commands. Arrays x, y hold entries 1..4 from index 0.
#pragma once
#include <cstdint>

// The six kinds, numbered as the choice of the add command lists them.
inline constexpr std::int64_t KR_MP = 1;   // centre and a point on the circle
inline constexpr std::int64_t KR_3P = 2;   // three points on the circle
inline constexpr std::int64_t KR_MR = 3;   // centre and radius
inline constexpr std::int64_t KB_PPW = 4;  // arc: start, end, opening angle
inline constexpr std::int64_t KB_3P = 5;   // arc: a point on it, start, end
inline constexpr std::int64_t KB_PPR = 6;  // arc: start, end, radius

// The geometry of the circle computed last.
struct KREISDATEN_t {
  std::int64_t primitiv = 0;  // 1 full circle, 2 arc
  std::int64_t anzahl = 0;    // points handed to the kernel: 2 or 3
  std::int64_t art = 0;       // circle kind 1..6
  std::int64_t punkte[3]{};
  double x[4]{}, y[4]{};      // centre, radius point or start, end, [3] of x: the value
  double px[3]{}, py[3]{};    // the stored points as read
  double radius = 0, anfang = 0, ende = 0;
};
extern KREISDATEN_t KREISDATEN;

int KREIN(std::int64_t& row, std::int64_t* punkte, double* x, double* y, const std::int64_t& art);
int KRRECH(const std::int64_t& row, std::int64_t& art, double& radius, double* x, double* y, std::int64_t* punkte,
           double& anfang, double& ende);
int KR_RECHNE(const std::int64_t& row);
int KRAUS(const std::int64_t& row);
int KRLOE(const std::int64_t& row);
int KB_TEILEN(const std::int64_t& row, std::int64_t* neu, const double& x, const double& y);
int KR_ADDIEREN();
int KR_AENDERN();

namespace kzeichnen {
int kreis_zeichnen(std::int64_t& row);
int kreis_loeschen(std::int64_t& row);
struct KreisVorgaben {
  std::int64_t wahl = 1;
  double radius_mr = 1.0, radius_ppr = 1.0, winkel_ppw = 90.0, parallel = 0.3;
  std::int64_t aendern_wahl = 1;
  double radius = 1.0, winkel = 0.0;
  std::int64_t aufloesung = 36;
};
extern KreisVorgaben KREIS_VORGABEN;
// A circle of radius r about the origin as the locator preview (36 points).
void vorschau_kreis(double a, double b, double neigung);
void vorschau_aus();
}  // namespace kzeichnen
