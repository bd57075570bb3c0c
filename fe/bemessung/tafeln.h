// Bending design of a rectangular strip (width b, height h, one
// reinforcement layer near each face) under a moment and an axial force by
// the classic design tables: the kh tables of the old code (design code 1,
// global safety factor 1.75) and the kd tables of the newer codes.
//
// Layers: layer a is in tension under a negative moment, layer b under a
// positive one. The caller gives the axis distance of each layer from its
// face (m) and receives the reinforcement of each layer (cm², cm²/m for the
// 1 m strip of plates and walls). M in kNm, N in kN, tension positive.
// A section the tables cannot cover gets -9999 in both results and its
// lines in the design report, or, while a run gathers them, a place in the
// run's list of refusals (versagen.h), which says them once per element.
//
// The tables are step-quantised: between two columns the values are
// interpolated linearly in k, beyond the last column its values hold.
#pragma once
#include <cstdint>

namespace kfebem {
using I8 = std::int64_t;

// What a strip design needs of the element and the result point.
struct Streifen {
  double h = 0.0;              // m
  double b = 1.0;              // strip width, m
  I8 stahl = 1;                // kh: 1 BSt 500, 2 BSt 420, 3 BSt 220
  I8 beton = 4;                // kh: 1..5 (B 15 .. B 55); kd: 1..9 (C12/15 .. C50/60)
  I8 element = 0;              // for the report
  I8 punkt = 0;
  I8 integrationspunkte = 0;   // points after these are corner points
  int bericht = 0;             // unit of the design report, 0 none
  bool sammeln = false;        // a refusal goes to the run's list (VERSAGEN), not the report
};

// Status words of the table designs.
inline constexpr I8 kTafelFertig = 0;
inline constexpr I8 kTafelStahlUnbekannt = 1;
inline constexpr I8 kTafelBetonUnbekannt = 2;
inline constexpr I8 kTafelZuKlein = 3;

// kh design. zs: lever arm of N about the tension layer (m); |zs| < 1e-6
// takes h/2 minus the tension layer's axis distance. Returns 0, or 1 for a
// steel or concrete code outside the tables (status 1 or 2, two lines in the
// error file, the results untouched).
int khtab(const Streifen& s, double m, double n, double& ra, double& rb, double da, double db, double zs,
          I8& status);

// kd design. z and x (cm) are set when the design reached the range without
// compression reinforcement and left as they were otherwise. Returns 0, or
// 1 for a concrete index outside 1..9 (status 2: the element is named in the
// report and in the error file, the results untouched).
int kd_tafel(const Streifen& s, double m, double n, double& ra, double& rb, double da, double db, I8& status,
             double& z, double& x);

// Class 1.. of the ratio of the compression layer's axis distance to d, or
// 0 beyond the last bound (kh: 9 classes up to 0.22, kd: 10 up to 0.24).
int kh_verhaeltnisklasse(double verhaeltnis);
int kd_verhaeltnisklasse(double verhaeltnis);

// The strip of the current element and point of the design state, with the
// design report as its report unit.
Streifen streifen_des_elements();

}  // namespace kfebem

// The strip design of the current element and point of the design state:
// kh tables for FE design code 1, kd tables for the others. The kh design
// reports through the caller's status word; 1 when it failed. Beyond the
// tables' own rule the kd design also returns 1 for a concrete class it
// does not know, so that no element is designed with another's values.
int BEM_TAFELBEMESSUNG(const double& m, const double& n, double& ra, double& rb, const double& da, const double& db,
                       std::int64_t& status);
int KHTAB(const double& m, const double& n, double& ra, double& rb, const double& da, const double& db,
          const double& zs, std::int64_t& status);
int KD_TAFEL(const double& m, const double& n, double& ra, double& rb, const double& da, const double& db,
             std::int64_t& status);
