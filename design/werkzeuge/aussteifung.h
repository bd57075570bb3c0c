// Bracing system of a storey: walls, cores and profiles as cantilevers
// coupled by a rigid slab. From the elements' bending and warping
// stiffnesses the analysis gives the system's shear centre, the share of
// each element in a horizontal force in x and y and in a torsional moment,
// and distributes the loads of up to 10 load cases to the elements. The
// command "Schubmittelpunkt" of the "Statik:" menu takes the elements from
// the wall edges drawn in the plan (one thin-walled section each) or as
// typed values, and writes the results as text tables into a new group.
#pragma once
#include <array>
#include <cstdint>

namespace kaus {

inline constexpr int kMaxElemente = 100;
inline constexpr int kMaxLasten = 30;
inline constexpr int kMaxLastfaelle = 10;

struct Last {
  std::int64_t art = 0;      // 1 Hx, 2 Hy, 3 moment
  std::int64_t lastfall = 0; // 1..10
  double wert = 0.0;         // kN or kNm
  double lage = 0.0;         // Hx: y of its line of action, Hy: x, moment: 0
};

// Element arrays count from 1 (index 0 unused), as the element numbers do;
// load-case arrays are indexed by the load-case number 1..10.
template <typename T>
using Feld = std::array<T, kMaxElemente + 1>;
using LfFeld = std::array<double, kMaxLastfaelle + 1>;

struct Zustand {
  std::int64_t n = 0;
  // Input per element.
  Feld<double> x{}, y{}, ix{}, iy{}, ixy{}, wink{}, it{}, cm{}, e{};
  // Results per element.
  Feld<double> eix{}, eiy{}, ex{}, ey{}, vx1{}, vx2{}, vy1{}, vy2{}, dx{}, dy{};
  // System results.
  double xs = 0.0, ys = 0.0, sum_eix = 0.0, sum_eiy = 0.0, sum_eiomega = 0.0;
  // Loads.
  std::int64_t nl = 0;
  std::array<Last, kMaxLasten + 1> last{};
  LfFeld px{}, py{}, m{};
  // Element forces per load case: global and in the element's axes.
  std::array<LfFeld, kMaxElemente + 1> pxe{}, pye{}, ple{}, pqe{};
};

// A load case carries loads when one of its resultants is above 1e-10.
bool lastfall_aktiv(const Zustand& z, int lf);

}  // namespace kaus

extern kaus::Zustand AUSSTEIFUNG_ZUSTAND;

// Clears the state; every E to 1.0.
void ST_AUSSTEIFUNG_INIT();
// Shear centre, stiffness sums and distribution factors. 0 done; 1 the
// system is not braced (the bending stiffnesses' determinant is 0): the
// centre and all factors are 0.
int ST_AUSSTEIFUNG_RECHNEN();
// Load-case resultants and element forces (after ST_AUSSTEIFUNG_RECHNEN).
// 0 done; 1 a load case carries a torsional moment the system cannot take
// (no torsional stiffness): its forces are not given.
int ST_AUSSTEIFUNG_LASTEN();
// The command. 0 done or cancelled; 1 failed (message shown).
int ST_AUSSTEIFUNG();
