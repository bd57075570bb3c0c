// The bar extract (type 120): the bar of one bending shape drawn a second
// time beside the structure, with a text at every leg, the position number
// in a circle (a bent mesh: a square) and a description. It owns no points:
// its geometry is recomputed from the bending shape at every draw.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kbew {

inline constexpr int kAzPunkte = 15;
inline constexpr int kAzTexte = 9;  // legs whose text offsets are stored

struct AzZustand {
  // --- Current extract (AZLES) ---
  std::int64_t bf = 0;          // row of the bending shape
  std::int64_t textflag = 0;    // > 0: position circle and texts
  double textwinkel = 0.0;      // degrees
  double tdx = 0.0, tdy = 0.0;  // offset of the position-text point
  double r1 = 0.0, r2 = 0.0;    // displacement (relativ) or reference point (absolut)
  std::int64_t zeile2 = 0, zeile3 = 0;
  std::int64_t textzeile = 0, textart = 0;
  std::string zusatz = std::string(80, ' ');
  std::int64_t modus = 0;       // 0 "relativ", 1 "absolut"
  double drehung = 0.0;         // degrees
  std::array<double, kAzPunkte + 1> ox{}, oy{};  // leg-text offsets

  // --- Presets of new extracts (kept in the plan header) ---
  std::int64_t vor_modus = 0;
  double vor_drehung = 0.0;
  double textfaktor = 0.75;       // "Faktor_AZ_Texthöhe"
  std::int64_t wahre_dicke = 0;   // "AZ in wahrer Dicke"
  std::int64_t kreisdarstellung = 0;  // "Darstellung der Auszugkreise"
  std::int64_t markierfarbe = 965;    // "Textfarbe Stahllistenkennzeichnung"
  std::int64_t versetzen = 1;     // "AZ_versetzen"

  // --- Working values of a draw ---
  double h = 0.0;
  std::int64_t massstab = 1;
  double dx = 0.0, dy = 0.0;

  // --- Geometry (plan metres; arrays 1-based) ---
  std::int64_t n = 0;
  std::array<double, kAzPunkte + 1> px{}, py{};
  std::array<double, kAzPunkte + 1> a{}, b{}, c{}, d{}, e{}, f{}, g{}, hh{};
  std::array<double, 9> sx{}, sy{};
  double tx = 0.0, ty = 0.0;    // position-text point
  std::int64_t bezug = 1;
};
extern AzZustand AZ_ZUSTAND;

}  // namespace kbew

int AZEIN(std::int64_t& row);
int AZLES(const std::int64_t& row);
int AZAUS(const std::int64_t& row);
int AZ_GEOMETRIE(const std::int64_t& row, const std::int64_t& wahre_dicke);
int AZLOE(const std::int64_t& row);
// Pulls overlapping collinear legs apart: every later point moves 0.2 |d|
// to the left of the leg it lies on.
void BF_SCHNITTE(const std::int64_t& n, double* x, double* y, const double& d);
// Bounding box of the extract's polyline, arcs sampled.
void AZ_UMGRENZUNG(double& xmin, double& ymin, double& xmax, double& ymax);
