// Plane model 15: orthotropic (high-strength) concrete in the principal
// stress axes, each direction followed by an equivalent uniaxial strain;
// peak stresses from a biaxial envelope, a rational compressive curve with
// a second descending branch, linear tension softening. The routines of the
// law are public for the model's tests.
#pragma once
#include <cstdint>
#include <string>

// Set-up and point drivers, initial state, update and tangent fetch.
// arr: start words of the history arrays 1..9 and the word behind them.
int ILT2D15(std::int32_t* a);
int ELT2D15(std::int32_t* a);
int MA2M150(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M151(const std::int64_t* arr, double area, const double* prop, int nstr, std::int32_t* a);
int MA2M152(std::int64_t arr1, int nstr, const std::int32_t* a);

// The material values of a model-15 set (fc, ft, R, Gf, E0) that the law
// cannot work with: empty when usable, else the message.
std::string hsc_check(const double* prop);

// Strain at the uniaxial compressive peak.
inline constexpr double kHscEps0 = -0.0022;

// Principal values s1 >= s2 and the angle (radians) of direction 1, small
// values relative to the largest set to 0.
void MAXMIN15(const double* stress, double& s1, double& s2, double& theta);
// Strain transformation into axes turned by theta (3 x 3, rows).
void TMATRIX(double theta, double T[3][3]);
// Stress state code 0..5 of s (s1 >= s2); -1 for values that fit none
// (values that are not numbers).
void SIGSTATE(const double* s, int& ks);
// Equivalent strains while direction 1 is uncracked (theta_ref turned by a
// quarter when the principal directions have swapped).
void EQUISTRAIN4(const double* s, const double* sold, const double* E, double& theta_ref, double theta_new,
                 double theta_old, double* eu);
// Peak stresses and strains of both directions in state ks.
void STRAINIC(int ks, double fc, double ft, double E0, double R, const double* s, double* spk, double* epk);
void CALEPSIC(double fc, double R, double eps0, const double* spk, double* epk);
// Compressive and tensile curve of one direction: stress and tangent at eu
// (the tensile one sets the crack flag f).
void CURVE_C(double ft, double fc, double spk, double epk, double E0, double eu, double& s, double& Et);
void CURVE_T(double ft, double fc, double spk, double E0, double Gf, double eu, double& s, double& Et, int& f);
// Principal stresses (s1, s2) at theta back into global axes.
void MODISIG(double theta, const double* s, double* stress);
double POISSONRATIO(int ks, double fc, const double* spk, const double* s, int f1);
// Tangent of the two direction moduli and Poisson's ratio at theta.
void DMATRIX(const double* E, double nu, double theta, double* D);

// The law of one point. Result 0, or 1 (with its message) for a stress
// state that fits none of the six states.
struct HscPoint {
  double theta_ref = 0;
  double eu[2] = {};
  double E[2] = {};
  double nu = 0.2;
  std::int32_t f1 = 0, f2 = 0;
  double D[9] = {};
};
int HSC(double fc, double ft, double E0, double R, double Gf, const double* deps, const double* sold, double* snew,
        HscPoint& pt, double* s, double& theta);
