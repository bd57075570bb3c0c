// The masonry models of the plane element: model 9 (orthotropic, a
// multilinear law per material direction, joint failure) and model 16
// (orthotropic with power-law hardening and joint fracture), with the
// fracture and crack kernels of the theories of Ganz and Mann beside the
// ones declared in plmat.h.
#pragma once
#include <cstddef>
#include <cstdint>

// Fracture kernel after the theory of Ganz (reports the zone of the stress
// state; sets no code) and its crack kernel (codes 30 and 42 beside the
// ones of CRACK16M). Arguments as BRUCH16M and CRACK16M.
int BRUCH16(const double* rec, double* W, int& code, int mode, int& state, double& sy, double& sx, double& txy,
            double gprev);
int CRACK16(const double* rec, double* W, int& mode, int& state, double& sy, double& sx, double& txy);

// Model 9. arr: start words of the history arrays 1..13 and the word
// behind the last.
int ILT2D9(std::int32_t* a);
int ELT2D9(std::int32_t* a);
int MA2M90(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M91(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M92(std::int64_t arr1, int nstr, const std::int32_t* a);
// Cyclic multilinear law of one direction of model 9: stress s and tangent
// Et at strain e from the column of the material set (point count in row
// 1, E0 in row 2, law switch in row 3, points from `row` on as pairs
// stress, strain; `row` is left behind the points) and the direction's
// history words (previous strain ep, stress sp, tangent Ep, segment, cycle
// state, reversal points). Result 1 for more than 99 points.
int MULTIZYK(double e, double& s, double& Et, double ep, double& sp, double& Ep, const double* column,
             std::int32_t& segment, std::int32_t& state, int& row, double alfa, double& emin, double& emax,
             double& smax, double& smin);
// 3 x 3 block of the n x n column-major D of an orthotropic material (axis
// moduli E1, E2, shear modulus G, coupling Q12) whose direction 1 lies at
// theta (radians) from the element's x axis.
int TRELAST(double* D, double E1, double E2, double G, double Q12, double theta, int n);
// Mohr-Coulomb slip of the bed joint: shear tau (changed) against
// c - mu sn; on slipping the shear drops to friction and G (changed) to the
// secant; state 3 slipping, -3 back inside the limit; code 41 / -41.
int COULOMB1(const double* eps, double& tau, double sn, double s1, double E1, double E2, double& G, double snmax,
             double c, double mu, std::int32_t& state, double beta, double gprev, std::int32_t& code);
// Fracture and crack kernels of the set's check type on the stresses s1
// (along the bed joints), s2 (normal to them), tau; the factors scale the
// 3 x 3 block of the point's tangent D (n x n, column-major).
int BRUCH9(double* D, int n, const double* prop, std::int32_t& code, std::int32_t& state, double gprev, double& s1,
           double& s2, double& tau);

// Model 16.
int ILT2D16(std::int32_t* a);
int ELT2D16(std::int32_t* a);
int MA2M160(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M161(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M162(std::int64_t arr1, int nstr, const std::int32_t* a);
// Point law: stresses of the current point into strain2 and its new
// stiffness D (3 x 3, element order x, y, shear); code, flag and the
// previous shear strain of the point changed.
int MP16(double* D, const double* prop, std::int32_t& code, std::int32_t& flag, double& gprev);
// Power law solved for the stresses of the strains e_n, e_p, gamma (n
// normal to the bed joints, p along them); nu gets word 3 of the set.
int ITER16(const double* prop, double e_n, double e_p, double gamma, double& s_n, double& s_p, double& tau,
           double& nu);
// Secant and tangent stiffness into D (element order), scaled by the
// factors F (model order n, p, shear; column-major).
int ELA(double* D, const double* prop, const double* F);
int ELPLA(double* D, const double* prop, double s_n, double s_p, double tau, const double* F);
// Fracture check of the same family that no model calls: stiffness D
// (3 x 3), stresses S, material words m (22), flag; `code` is the check's
// own state code (in and out), `divisor` the divisor of the third shear
// limit.
int BRUCH1(double* D, double* S, const double* m, std::int32_t& flag, std::int32_t& code, double divisor);

namespace masonry {

// Checks a material set of model 9 or 16 (nc values) as it is read:
// writes the message and gives 1 for switch values outside their lists, a
// point table longer than its room or without the point at strain 0 that a
// cyclic law needs, zero strengths that the fracture kernels divide by, and
// moduli that leave no stiffness.
int refuse_set(int model, int set, const double* prop, int nc);

// Result record of a point wanted in this pass (group switch and the
// output flag of the current step).
bool record_wanted();
// A record of 4-byte values (reals and integers) laid out in order.
struct Record {
  unsigned char b[64] = {};
  std::size_t n = 0;
  void real(double v);
  void integer(std::int32_t v);
  int write() const;
};

}  // namespace masonry
