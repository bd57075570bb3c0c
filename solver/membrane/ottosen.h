// Plane model 17: plain concrete as a nonlinear elastic material with a
// secant stiffness, its peak stress taken from the four-parameter failure
// surface (A, B, K1, K2) along the current stress direction, a rational
// compressive curve, tension softening after a crack. The routines of the
// law are public for the model's tests; MTMULT1 serves model 15 too.
#pragma once
#include <cstdint>
#include <string>

// Set-up and point drivers, initial state, update and tangent fetch.
// arr: start words of the history arrays 1..6 and the word behind them.
int ILT2D17(std::int32_t* a);
int ELT2D17(std::int32_t* a);
int MA2M170(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M171(const std::int64_t* arr, double area, const double* prop, int nstr, std::int32_t* a);
int MA2M172(std::int64_t arr1, int nstr, const std::int32_t* a);

// The material values of a model-17 set (fc, EPSc, ft, E0, nu0, D, A, B,
// K1, K2, p1..p4) that the compressive curve cannot work with: empty when
// the set is usable, else the message lines (one per line, '\n' between).
std::string ottosen_check(const double* prop);

// y := M x for a 3 x 3 matrix M in column order.
void MTMULT1(const double* M, const double* x, double* y);
// Isotropic plane-stress secant matrix of E and nu (3 x 3, column order).
void DMATRIX_OTS(double E, double nu, double* D);
// Stress state code of the principal stresses s (s1 >= s2) and the shifted
// principal triple u; ks and u unchanged when the values fit no state.
void SIGSTATE_3(const double* s, int& ks, double* u);
// Unshifted triple of the tension states 1, 3, 5 (others: u unchanged).
void SIGSTATE_3Z(const double* s, double* u);
// Principal strains e1 >= e2 of (ex, ey, gamma-xy).
void PRINSTRAIN(const double* strain, double* e);
// Failure function of the surface for the triple u (principal stresses).
double FAILURE_CRITERION(double A, double B, double K1, double K2, double fc, const double* u);
// The same for the state (u1, r x, x), r = u2 / u3 (0 when u3 = 0); J2 of
// that state.
double FAILURE(double A, double B, double K1, double K2, double fc, double x, double& J2, const double* u);
// Golden-section search of the third stress on the surface between a and
// b along the direction of u; root and J2 at the last evaluation.
void O618(double a, double b, double tol, double& root, double& J2, double A, double B, double K1, double K2,
          double fc, const double* u);
// Secant modulus at failure from the confinement sqrt(J2) / fc. Result 0,
// or 1 with the message of an out-of-range curve parameter on the protocol.
int EF_MODEL(double fc, double EPSc, double D, double J2, double E0, double& Ef);
// Stress on the compressive curve through the failure point (sf, ef) at e.
double CURVE_C3(double E0, double D, double sf, double ef, double e);
// Poisson's ratio at the stress ratio beta (failure flag f1).
double POISSON_RATIO(double beta, double betaa, double nu0, double nuf, int f1);
// Tension softening after a crack (crack stress scr lowered to ft first).
// Result 0, or 1 with its message for a negative strain.
int CURVE_T3(double ft, double E0, double p1, double p2, double p3, double p4, double& scr, double ecr, double e,
             double& st);

// The law of one point: M the working secant matrix (updated), strain the
// total strain; results stress, principal values s, angle theta (radians)
// and the state f1, f2, f3, scr, ecr. Result 0, or 1 after a failure.
int OTTOSEN(const double* prop, double* M, const double* strain, double* stress, double* s, double& theta, int& f1,
            int& f2, int& f3, double& scr, double& ecr);
