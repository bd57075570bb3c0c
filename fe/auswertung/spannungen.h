// Stresses, moments and design values of the element results: the value
// block shared by the stress evaluation and its drawing routines, the value
// routines that pick the two values and the angle of a point, the stress
// crosses of the element families and their labels, the walk over the
// element result file (PHSPAN) and command 4 (AWSPAN).
//
// Arrays hold entry 1 at index 1 (the model arrays of AUSW_MODELL are
// passed as they are). Status 0 done, 1 failed.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "fe/auswertung/ergebnisdatei.h"  // kEinheitMom, the element result file

// The value block: one point of the element result file as the walk read
// it, and the two values and angle to draw.
struct SPANNUNGSWERTE_t {
  using I8 = std::int64_t;
  I8 punkt = 0;           // 1: station counter within the element
  I8 punkte = 0;          // 2: stations of the element
  I8 bemessungssatz = 0;  // 3: last record of the design result file read or passed
  I8 einheit = 30;        // 4: unit of the design result file
  double wert1 = 1.0, wert2 = 1.0;  // 5, 6: the two values to draw
  double komp3 = 0.0;     // 7: third (hoop) component
  double winkel = 0.0;    // 8: angle of value 1, degrees (radians once a cross is drawn)
  double stahl_x = 0.0, stahl_y = 0.0;  // 9, 10
  double sx = 0.0, sy = 0.0, txy = 0.0, s1 = 0.0, s2 = 0.0;  // 11-15
  double qx = 0.0, qy = 0.0;            // 16, 17
  double mx = 0.0, my = 0.0, mxy = 0.0; // 18-20
  double dicke = 0.0;                   // 21
  std::array<double, 7> schnitt{};      // 22-27: [1..6] n_x, n_y, n_xy, m_x, m_y, m_xy
  std::array<double, 3> eps_beton{};    // 28, 29: [1..2]
  std::array<double, 3> eps_stahl{};    // 30, 31: [1..2]
  double eps_weitere = 0.0;             // 32
};
extern SPANNUNGSWERTE_t SPANNUNGSWERTE;

// Value routines: from the block and the quantity code (auswahl) into
// value 1, value 2 and the angle.
int SIGTYPE();
int SIG_FACETTE();
int SIG_DKLAY();
int SIG_DKLAY1();

// A value of a layered beam as a bar at the station (c1, c2); kinds 1..5.
int sigD2BEAM(const double& massstab, const std::int64_t& durchgang, const double& wert, const double& c1,
              const double& c2, const std::int64_t& art);
// A value of a line element as a line perpendicular to its edge at the
// local co-ordinate t; edge kinds 4 (consecutive nodes) and 7 (every
// second node).
int SPPFEIL(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& t, const double& wert,
            const double& kx, const double& ky, const double& laenge, const std::int64_t& durchgang,
            const std::int64_t& art);

// Stress crosses of one station (x, y, z: node co-ordinates [1..numnp];
// inz with the element's first position `erste`).
int SKREUZ(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
           const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
           const std::int64_t& durchgang, const std::int64_t& dreieck, const std::int64_t& typ,
           const std::int64_t& form, const std::int64_t& marke);
int SKREUZD(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
            const std::int64_t& durchgang);
int SKREUZW(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
            const std::int64_t& durchgang);
int SKREUZS(const double* x, const double* y, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, const double& r, const double& s,
            const std::int64_t& durchgang, const double* z, const std::int64_t& frei, const std::int64_t& typ);
int SFKREUZ(const double* x, const double* y, const double* z, const std::int64_t* inz, const std::int64_t& erste,
            const double& massstab, const std::int64_t& knoten, double& r, double& s,
            const std::int64_t& durchgang, const std::int64_t& typ, const std::int64_t& marke);

// The stress walk of command 4 over the plotted groups of one load step;
// the result file open on unit 2 (and the design result file on unit 30).
int PHSPAN(const std::int64_t& schritt, const std::int64_t& balken);
// Command 4.
int AWSPAN();

namespace kausw {
inline constexpr int kEinheitLfu = 30;  // the design result file
inline constexpr std::size_t kLfuSatzlaenge = 104;

// The stations of the walk: Gauss abscissae of orders 1..10, equally spaced
// stations of 1..9 points, the triangle stations of orders 1 and 2. False
// when the order lies beyond the table.
bool gauss_punkt(std::int64_t k, std::int64_t ordnung, double& r);
bool stations_punkt(std::int64_t k, std::int64_t anzahl, double& r);
bool dreiecks_punkt(std::int64_t k, std::int64_t ordnung, double& r, double& s);

// The number a label shows, "" when nothing is written: 1 decimal from 10
// on above the threshold; else with `negativ` a negative value as
// value/1000 with 1 decimal; else 2 decimals above the threshold and above
// `ab`. With `betrag` the magnitude is compared instead of the value.
std::string kreuz_zahl(double wert, double schwelle, double ab, bool negativ, bool betrag);

// The title of a picture of command 4 for the load step (the state's
// quantity, set choice, model kind and superposition flag); "" for a
// quantity without a title.
std::string spannungs_titel(std::int64_t schritt);

// Enters command 4 into the evaluation's command table.
void kreuze_anmelden();
}  // namespace kausw
