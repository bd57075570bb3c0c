// Creep coefficient and shrinkage strains of a concrete member at an age
// (statics 21, group 121), with their development over time.
#pragma once
#include <array>
#include <cstdint>

struct KRIECHEN_ZUSTAND_t {
  // Input (record rows 1-20).
  std::int64_t beton = 25, zement = 2;             // cement 1 S, 2 N, 3 R
  double t = 3650, t0 = 28, ts = 28, rh = 50;      // days, %
  double u = 200, ac = 2600, t_max = 7300;         // cm, cm², days
  std::int64_t intervalle = 0;                     // heat treatment 0..5
  std::array<double, 5> dt{60, 60, 60, 60, 60};    // days
  std::array<double, 5> temp{14, 14, 14, 14, 14};  // °C
  // Reference values (not stored).
  double h_ref = 10, t1 = 1, rh0 = 100;
  // Results (strains per mille, shortening negative).
  double fcm = 0, fck = 0, t_t = 0, h0 = 0, t0_eff = 0, beta_t0 = 0, beta_fcm = 0, phi_rh = 0, phi0 = 0;
  double beta_h = 0, beta_c = 0, phi = 0;
  double beta_as = 0, eps_cas_inf = 0, eps_cas = 0;
  double beta_rh = 0, beta_ds = 0, eps_cd0 = 0, eps_cd = 0, eps_cs = 0;
};
extern KRIECHEN_ZUSTAND_t KRIECHEN_ZUSTAND;

// The formulas; an age before loading or before drying gives 0 for the
// time function and the value.
void KS_KRIECHZAHL(const KRIECHEN_ZUSTAND_t& k, const double& t, double& phi);
void KS_EPS_CAS(const KRIECHEN_ZUSTAND_t& k, const double& t, double& eps);
void KS_EPS_CD(const KRIECHEN_ZUSTAND_t& k, const double& t, double& eps);
void KS_ALTER_WAERME(const KRIECHEN_ZUSTAND_t& k, double& t_t);
void KS_KH(const double& h0, double& kh);

int ST_KRIECHEN();
int ST_KRIECHEN_EINGABE();
void ST_KRIECHEN_VORBELEGEN();
void ST_KRIECHEN_RECHNEN();
int ST_KRIECHEN_AUSGABE();

namespace kmodul {
struct Modul;
const Modul& kriechen();
}  // namespace kmodul
