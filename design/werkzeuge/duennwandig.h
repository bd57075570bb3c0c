// Thin-walled open and closed profiles: one program-wide model of straight
// wall elements joined at numbered points, and the kernel that computes its
// section values, principal axes, cells with their circulating shear flows,
// torsion constants, warping ordinates, shear centre, warping constant and,
// when asked, bending stresses, static moments and shear stresses. The
// thin-walled profile command and the bracing command fill the model and run
// the kernel; all results stay in the model. Units: m, kN, kN/m², 1/m; the
// E-modulus as entered for the wall (MN/m² or a ratio). Tables count from 1
// (row 0 unused), as the element and point numbers do.
#pragma once
#include <array>
#include <cstdint>

namespace kdw {

inline constexpr int kMaxElemente = 100;
inline constexpr int kMaxPunkte = 200;  // entered points and one per cell
inline constexpr int kMaxZellen = 98;
inline constexpr int kMaxLastsaetze = 20;

// Settings and load sets of the thin-walled command (kept in the plan).
struct ParameterSatz {
  std::int64_t spannungen = 0;  // 1 = compute stresses
  double g = 0.0;               // shear modulus, kN/m²
  double theta_max = 0.0;       // twist, 1/m
  double textabstand = 1.0;     // line distance factor
  std::int64_t lastsaetze = 1;
  std::array<double, kMaxLastsaetze> n{}, mx{}, my{}, vx{}, vy{}, ex{}, ey{};
};

struct Element {
  std::int64_t von = 0, bis = 0;  // start and end point
  double t = 0.25, l = 0.0, a = 0.0;
  double ixx = 0.0, iyy = 0.0, ixy = 0.0;  // about its own centre, parallel to x, y
  double xm = 0.0, ym = 0.0;
  double rt = 0.0;                 // signed distance of the centroid from its line
  double wa = 0.0, we = 0.0;       // warping ordinates at start and end
  double s1a = 0.0, s1e = 0.0, s2a = 0.0, s2e = 0.0;  // static moments
  double taua = 0.0, taue = 0.0, v = 0.0;
  double nzug = 0.0, ndruck = 0.0, lzug = 0.0;
  double e = 0.0;                  // E-modulus
  std::int64_t umlauf_von = 0, umlauf_bis = 0;  // orientation of the flow
  double q = 0.0;                  // circulating flow per unit G·theta, m²
};

struct Punkt {
  double x = 0.0, y = 0.0;
  double xi = 0.0, eta = 0.0;  // about the principal axes, from the centroid
  double sigma = 0.0, dehnung = 0.0;
  std::int64_t zeichnungspunkt = 0;
};

struct PfadSatz {
  std::int64_t element = 0, von = 0, bis = 0;
};

struct Modell {
  ParameterSatz parameter;
  double sum_n = 0.0, sum_mx = 0.0, sum_my = 0.0, sum_vx = 0.0, sum_vy = 0.0;  // loads, set by the caller

  // Results.
  double a = 0.0, i11 = 0.0, i22 = 0.0, alpha = 0.0;  // alpha in degrees
  double ixx = 0.0, iyy = 0.0, ixy = 0.0;
  double it_offen = 0.0, it_geschlossen = 0.0, it_gesamt = 0.0;
  double xs = 0.0, ys = 0.0, omega_quer = 0.0, rxd = 0.0, ryd = 0.0;
  double xm = 0.0, ym = 0.0, cm = 0.0;
  double m11 = 0.0, m22 = 0.0, v11 = 0.0, v22 = 0.0;

  std::int64_t ne = 0, np = 0, nz = 0;
  std::array<Element, kMaxElemente + 1> el{};
  std::array<Punkt, kMaxPunkte + 1> pt{};

  // Cells: area and flow, memberships (position in the cell's path, 0 = not
  // a member; circulation from and to point), the path of the cell traced.
  std::array<double, kMaxZellen + 1> az{}, tz{};
  std::array<std::array<std::int64_t, kMaxElemente + 1>, kMaxZellen + 1> position{}, z_von{}, z_bis{};
  std::array<PfadSatz, kMaxElemente + 1> pfad{};
  std::array<std::int64_t, kMaxElemente + 1> el_marke{};
  std::array<std::int64_t, kMaxPunkte + 1> pt_marke{};
  std::array<double, kMaxPunkte + 1> s1p{}, s2p{};  // static moments gathered at the points
};

}  // namespace kdw

extern kdw::Modell DW_MODELL;

// Empties the model for a new section; the parameter record and the load
// sums stay.
void DW_MODELL_RESET();

// Runs the analysis on the model (stress flag 0: section values only).
// 0 done; 1 stopped with a message on the message line (nothing valid).
int DW_SCHUBMITTELPUNKT(const std::int64_t& spannungen);

// Steps of the kernel, callable on their own by the tests.
int DW_ZELLEN_PRUEFEN();
int DW_AESTE_ENTFERNEN();
int DW_ZELLE_VERFOLGEN(const std::int64_t& punkt);
int DW_NAECHSTE_ZELLE();
void DW_WOELBUNG_VERFOLGEN(double omega, std::int64_t punkt);

namespace kdw {
// The model point of a drawing point: the one taken before, or a new one at
// (x, y) (neu). 0 when the point table is full.
std::int64_t modellpunkt(std::int64_t zeichnungspunkt, double x, double y, bool& neu);
// Shear stresses of one element end split into the two principal
// directions (for the protocol): direction 1 with the torsion share sin
// alpha, direction 2 with cos alpha. ende 0 start, 1 end.
void schub_richtungen(std::int64_t element, int ende, double& tau1, double& tau2);
}  // namespace kdw
