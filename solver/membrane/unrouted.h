// Plane models that the plane element does not accept (its input refuses
// models 5, 13 and 14): complete with their set-up and point drivers, which
// follow the frame of the other models (history layout in `dimelt`, frame
// mode 1 initial state, 2 stored tangent, other modes update).
#pragma once
#include <cstdint>

// Model 5: smeared steel in x and y without concrete (two-cubic steel law
// per direction, scaled by the reinforcement ratios; no shear stiffness).
int ILT2D5(std::int32_t* a);
int ELT2D5(std::int32_t* a);
int MA2M50(std::int64_t arr1, const double* prop, std::int32_t* a);
int MA2M51(std::int64_t arr1, const double* prop, std::int32_t* a);
int MA2M52(std::int64_t arr1, const std::int32_t* a);

// Model 13: isotropic material whose modulus follows a multilinear law of
// one strain component, incremental stresses, optional fracture check.
// arr: start words of history arrays 1..5 and the word behind them.
int ILT2D13(std::int32_t* a);
int ELT2D13(std::int32_t* a);
int MA2M130(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M131(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M132(std::int64_t arr1, int nstr, const std::int32_t* a);
// Fracture check of a stress point (sx, sy, t changed in place) with the
// compressive limits fxc, fyc (negative), the stiffness factors alfa (failed
// direction) and beta (shear), cohesion c and friction tan phi; D the
// point's tangent, column-major with leading dimension ld (3, or 4 in an
// axisymmetric group, whose fourth row and column stay as they are); angle
// the principal angle (degrees) when a principal stress was looked at;
// mode the fracture mode (0 none, 1-4 biaxial compression region, 6-9 one
// component).
int BRUCH2(double fxc, double fyc, double alfa, double beta, double c, double tanphi, double* D, double* sig,
           double& angle, int& mode, int ld = 3);

// Model 14: orthotropic concrete with equivalent uniaxial strains and fixed
// cracks (only E0 and fc given). arr: history arrays 1..7.
int ILT2D14(std::int32_t* a);
int ELT2D14(std::int32_t* a);
int MA2M140(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M141(const std::int64_t* arr, const double* prop, int nstr, int nd, std::int32_t* a);
int MA2M142(std::int64_t arr1, int nstr, const std::int32_t* a);
