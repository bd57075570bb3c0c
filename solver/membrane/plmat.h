// The frame between the plane element (element type 2) and its nonlinear
// material models: the words of `dimelt` that the frame uses, the history
// layout of a model's integration points, the set-up and point drivers of
// the models built so far, and the element area.
#pragma once
#include <cstdint>

namespace plmat {

// Words of `dimelt`: start words of history arrays 1..16 at [1..16] (the
// word behind the last array in the slot after it), the block length, the
// mode word (1 initialise, 2 take the stored tangent, 3 update), the
// current material set and the count word of the models 9 and 13.
inline constexpr int kBlockLength = 18;
inline constexpr int kMode = 19;
inline constexpr int kSet = 20;
inline constexpr int kCount = 21;

std::int64_t& word(int k);
inline std::int64_t& mode() { return word(kMode); }
inline std::int64_t& block_length() { return word(kBlockLength); }
inline std::int64_t& set() { return word(kSet); }

// The history block of the current element (models above 1 keep one) read
// from, or written to, history stream `stream`, in element order. Result
// 0, or 1 after a message.
int read_history(std::int32_t* a, int stream);
int write_history(std::int32_t* a, int stream);

// Stress components of a model in the current group (4 axisymmetric, else
// 3; models 6, 15, 16, 17 always 3) and integration points per element.
int nstr(int model);
int points();

// History arrays of a plane model: the words per integration point of
// each array (an 8-byte real counts 2, a 4-byte integer 1), for the
// models 2, 3, 4, 5, 6, 9, 10, 12, 13, 14, 15, 16, 17; the number of
// arrays, 0 for a model without history.
int history_words(int model, int nstr, int* words);

// Lays the history arrays out behind the group data (from word fb) for
// the current group, with `words_per_point[k]` words per point of array k
// (k = 1..count) and stores the layout in `dimelt`; raises the group's
// largest block length. Result 0, or 1 after ERROR (code 5). `np` points
// per element (other families), or the plane element's points when < 0.
int lay_out(std::int64_t fb, const int* words_per_point, int count, std::int64_t np = -1);
// The same for the arrays of `model` (history_words).
int lay_out(std::int64_t fb, int model);

// A real of the work vector at any word (copied byte by byte).
double rd(const std::int32_t* a, std::int64_t w);
void wr(std::int32_t* a, std::int64_t w, double v);

// The material set of the current element (`dimelt` set) copied out of the
// group (npar(9) constants); nullptr when the group holds no such set.
const double* current_set(const std::int32_t* a);

// Common tangent fetch: copies the nstr x nstr tangent of the current
// point from history array `arr` (start word) into D of `strain2`.
void fetch_tangent(const std::int32_t* a, std::int64_t arr, int nstr);

}  // namespace plmat

// Set-up and point drivers of plane model 12 (elastic with principal
// stress limits).
int ILT2D12(std::int32_t* a);
int ELT2D12(std::int32_t* a);
// Initial tangent of the current element's points (written to the history
// store), stress and tangent of the current point, tangent fetch.
int MA2M120(std::int64_t arr1, const double* prop, std::int32_t* a, int nstr);
int MA2M121(std::int64_t arr1, const double* prop, int nstr, std::int32_t* a);
int MA2M122(std::int64_t arr1, int nstr, const std::int32_t* a);

// Plane area of an element from its node coordinates (x, y per node): the
// boundary of 1-4 nodes in order, of 8 nodes 1 5 2 6 3 7 4 8, of 25 nodes
// the ring 1-16. Other counts, which give no boundary of their own, take
// the boundary ring of the shape code `ityp` (codes 10-18 number it
// first), or the four corner nodes when no code is given. Positive for a
// counter-clockwise boundary. Result 0, or 1 for a count below 1.
int AREAELEM(int element, int& nnode, const double* xy, double& area, int ityp = 0);

// Plane model 2: smeared steel layers at their own angles (cyclic steel law
// per layer, a hoop layer in axisymmetric groups).
int ILT2D2(std::int32_t* a);
int ELT2D2(std::int32_t* a);
int MA2M20(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M21(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M22(std::int64_t arr9, int nstr, const std::int32_t* a);
// Material matrix of two smeared bar layers (moduli E1, E2, ratios r1, r2,
// angles p1, p2 in radians) into the upper left 3 x 3 block of the n x n
// column-major D.
int MA2RFST(double* D, double E1, double E2, double r1, double r2, double p1, double p2, int n);

// Plane models 3 and 4: plain concrete with rotating smeared cracks, each
// principal direction (and the hoop direction) following the cyclic
// concrete law 1 (model 3) or 2 (model 4). arr: start words of the history
// arrays 1..12 (model 3) or 1..16 (model 4) and the word behind the last.
int ILT2D3(std::int32_t* a);
int ELT2D3(std::int32_t* a);
int MA2M30(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M31(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M32(std::int64_t arr1, int nstr, const std::int32_t* a);
int ILT2D4(std::int32_t* a);
int ELT2D4(std::int32_t* a);
int MA2M40(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M41(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M42(std::int64_t arr1, int nstr, const std::int32_t* a);
// Shear term of a rotating principal frame (angle theta in radians) added
// to the upper left 3 x 3 block of the n x n column-major D.
int ROTSTIFF(double* D, int n, double s1, double s2, double e1, double e2, double E1, double E2, double theta);

// Plane models 6 and 10: fixed smeared cracks (axes rotating until
// direction 1 cracks). Model 6: concrete law 1 with smeared steel in x and
// y (two-cubic steel law), three stress components; model 10: concrete
// law 2, the material set and history arrays of model 4.
int ILT2D6(std::int32_t* a);
int ELT2D6(std::int32_t* a);
int MA2M60(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M61(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M62(std::int64_t arr1, int nstr, const std::int32_t* a);
int ILT2D10(std::int32_t* a);
int ELT2D10(std::int32_t* a);
int MA2M100(const std::int64_t* arr, const double* prop, std::int32_t* a, int nstr);
int MA2M101(const std::int64_t* arr, const double* prop, int nstr, std::int32_t* a);
int MA2M102(std::int64_t arr1, int nstr, const std::int32_t* a);
// Reduction factor of the concrete across a crack (always 1); shear stress
// (0) and shear modulus in the crack axes (0.25 (Et1 + Et2) uncracked, else 0).
int REDCON(double e1, double ec1, double& factor);
int SHSTIFF(double Et1, double Et2, double& tau12, double& G, std::int32_t crack1);

// Failure checks of a masonry point (stresses sy normal to the bed joints,
// sx, txy, changed in place; fracture record of 22 values, W the 3 x 3
// stiffness factors, column-major). HAUPT16: principal values and angle
// (degrees) into strain2. BRUCH16M: crack-state code and cracked flag of
// the point (mode: the code carried into the update, gprev the previous
// shear strain). CRACK16M: factors and stress limits of the carried code.
int HAUPT16(double& sy, double& sx, double& txy);
int BRUCH16M(const double* rec, double* W, int& code, int mode, int& state, double& sy, double& sx, double& txy,
             double gprev);
int CRACK16M(const double* rec, double* W, int& mode, int& state, double& sy, double& sx, double& txy);
