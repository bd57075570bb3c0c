// Smeared crack models of the plane element. Models 3 and 4: plain
// concrete with rotating cracks; the principal strain directions are the
// material axes at every call, each direction (and the hoop direction of an
// axisymmetric group) a bar of its own following the cyclic concrete law 1
// (model 3) or 2 (model 4). Models 6 and 10: fixed cracks; the axes rotate
// with the principal strains until direction 1 cracks and stay fixed from
// then on; model 6 (law 1) adds smeared steel in x and y, model 10 is plain
// concrete under law 2.
#include <cmath>
#include <cstring>
#include <string>

#include "solver/Modelle/uniaxial.h"
#include "solver/libs/history.h"
#include "solver/libs/lebytes.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

using plmat::rd;
using plmat::wr;

namespace {

constexpr double kDegToRad = 3.141592654 / 180.0;

// Crack texts of one model, per direction, kept from call to call.
struct CrackTexts {
  const char* t[3] = {" uncracked", " uncracked", " uncracked"};
  void set(int k, std::int32_t flag) {
    static const char* names[3] = {" uncracked", "   cracked", "    closed"};
    if (flag >= 0 && flag <= 2) t[k] = names[flag];
  }
};
CrackTexts g_texts3, g_texts4, g_texts6, g_texts10;

void arrays(std::int64_t* arr, int count) {
  for (int k = 1; k <= count; ++k) arr[k] = plmat::word(k);
}

// Word of entry k (w words each) of history array q at point p; the
// array's words per point follow from the layout (arr[q + 1] - arr[q]).
std::int64_t entry(const std::int64_t* arr, int q, int p, int k, int w) {
  const std::int64_t per = (arr[q + 1] - arr[q]) / plmat::points();
  return arr[q] + (static_cast<std::int64_t>(p) - 1) * per + static_cast<std::int64_t>(w) * k;
}
std::int64_t real_at(const std::int64_t* arr, int q, int p, int k) { return entry(arr, q, p, k, 2); }
std::int32_t& int_at(std::int32_t* a, const std::int64_t* arr, int q, int p, int k) { return a[entry(arr, q, p, k, 1)]; }

using Record = detail::MomRecord;

bool step_marked() {
  const int step = sol.i[10];
  return el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
}

// Initial state shared by both models: tangent diag(E0, E0, E0/2[, E0]),
// law words 2, 3, 5, 6, 8 and the crack flag 0, the state word `state0`.
int initial(const std::int64_t* arr, double E0, std::int32_t state0, std::int32_t* a, int n) {
  const int np = plmat::points();
  const int nd = n - 1;
  for (int p = 1; p <= np; ++p) {
    const std::int64_t t = arr[1] + 2 * static_cast<std::int64_t>(p - 1) * n * n;
    for (int i = 0; i < n * n; ++i) wr(a, t + 2 * i, 0.0);
    wr(a, t, E0);
    wr(a, t + 2 * (n + 1), E0);
    wr(a, t + 2 * (2 * n + 2), 0.5 * E0);
    if (n == 4) wr(a, t + 2 * 15, E0);
    for (int k = 0; k < nd; ++k) {
      for (int q : {2, 3, 5, 6, 8}) wr(a, real_at(arr, q, p, k), 0.0);
      int_at(a, arr, 11, p, k) = state0;
      int_at(a, arr, 12, p, k) = 0;
    }
  }
  return NLWRIT(a, a + arr[1], plmat::block_length(), numblk::run.nl_old, 1);
}

// Output of a point (listing line and result record) and its tangent.
// s: principal stresses, e: principal strains, theta in degrees.
int finish(std::int32_t* a, const std::int64_t* arr, int n, const double* s, const double* e, double theta,
           const double* Et, double G, const CrackTexts& texts, bool hoop = true) {
  const int p = strain2.ipoint;
  const int nd = n - 1;
  strain2.s1 = s[0];
  strain2.s2 = s[1];
  strain2.angle = theta;
  std::int32_t state[3] = {};
  for (int k = 0; k < nd; ++k) state[k] = int_at(a, arr, 11, p, k);
  if (strain2.iprint == 1) {
    using detail::lf::fE;
    using detail::lf::fF;
    using detail::lf::fI;
    if (el.npar[11] > 0) {
      std::string l = std::string(13, ' ') + fI(p, 5);
      for (int i = 0; i < n; ++i) l += fE(strain2.sig[i], 15, 4);
      l += fE(s[0], 15, 4) + fE(s[1], 15, 4) + fF(theta, 10, 2);
      for (int k = 0; k < nd; ++k) l += texts.t[k];
      for (int k = 0; k < nd; ++k) l += fI(state[k], 4);
      detail::list_raw(l);
    }
    if (step_marked()) {
      // stresses, s1, s2, theta, crack texts, state words, e1, e2
      Record r;
      for (int i = 0; i < n; ++i) r.real(strain2.sig[i]);
      for (double v : {s[0], s[1], theta}) r.real(v);
      for (int k = 0; k < nd; ++k) r.text(texts.t[k]);
      for (int k = 0; k < nd; ++k) r.integer(state[k]);
      r.real(e[0]);
      r.real(e[1]);
      if (r.write() != 0) return 1;
    }
  }
  double D[16] = {};
  const std::int64_t t = arr[1] + 2 * static_cast<std::int64_t>(p - 1) * n * n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) D[i + 4 * j] = rd(a, t + 2 * (j * n + i));
  if (TRELAS(D, Et[0], Et[1], G, theta * kDegToRad, 4) != 0) return 1;
  if (n == 4 && hoop) D[15] = Et[2];
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) wr(a, t + 2 * (j * n + i), D[i + 4 * j]);
  return 0;
}

// Steps 1 and 2 of both updates: tensor shear in place, principal strains
// and the angle (degrees; radians into word 1 of array 10).
int principal_strains(std::int32_t* a, const std::int64_t* arr, int nd, double* e, double& theta) {
  strain2.eps[2] *= 0.5;
  if (MAXMIN(strain2.eps, e[0], e[1], theta) != 0) return 1;
  wr(a, real_at(arr, 10, strain2.ipoint, 0), theta * kDegToRad);
  return 0;
}


using Init = int (*)(const std::int64_t*, const double*, std::int32_t*, int);
using Update = int (*)(const std::int64_t*, const double*, int, std::int32_t*);
using Fetch = int (*)(std::int64_t, int, const std::int32_t*);

// Set-up driver of a model with `count` history arrays: their layout, and
// in mode 1 the initial state of the current element.
int set_up(std::int32_t* a, int model, int count, Init init, const char* tag) {
  detail::trace(tag);
  const int n = plmat::nstr(model);
  if (plmat::lay_out(dim.group_end, model) != 0) return detail::fail(tag);
  if (plmat::mode() != 1) return 0;
  const double* prop = plmat::current_set(a);
  std::int64_t arr[18];
  arrays(arr, count + 1);
  if (!prop || init(arr, prop, a, n) != 0) return detail::fail(tag);
  return 0;
}

// Point driver: the stored tangent in mode 2, else the update.
int point(std::int32_t* a, int model, int count, Update update, Fetch fetch, const char* tag) {
  detail::trace(tag);
  const int n = plmat::nstr(model);
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = fetch(plmat::word(1), n, a);
  } else {
    const double* prop = plmat::current_set(a);
    std::int64_t arr[18];
    arrays(arr, count + 1);
    rc = prop ? update(arr, prop, n, a) : 1;
  }
  if (rc != 0) return detail::fail(tag);
  return 0;
}

// Direction k of point p under concrete law 1 (history arrays 2 to 9, 11,
// 12; material in the set's order ft, eps_t, sres, E0, fc, ec1, g with E0
// and fc scaled by f): tangent, stress and the crack text.
int law1(std::int32_t* a, const std::int64_t* arr, int p, int k, double e, const double* prop, double f, double& Et,
         double& s, CrackTexts& texts) {
  double h[8];
  for (int q = 2; q <= 9; ++q) h[q - 2] = rd(a, real_at(arr, q, p, k));
  std::int32_t& crack = int_at(a, arr, 12, p, k);
  double de = e - h[1];
  if (BETM1(Et, s, e, de, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], prop[1], prop[0], prop[2], f * prop[3],
            f * prop[4], prop[5], prop[6], int_at(a, arr, 11, p, k), crack) != 0)
    return 1;
  for (int q = 2; q <= 9; ++q) wr(a, real_at(arr, q, p, k), h[q - 2]);
  texts.set(k, crack);
  return 0;
}

// The same under concrete law 2 (history arrays 11, 12, 2, 3, 4, 7, 9, 8,
// 5, 6, 15, 16 in the law's order; the whole set to the law).
int law2(std::int32_t* a, const std::int64_t* arr, int p, int k, double e, const double* prop, double& Et, double& s,
         CrackTexts& texts) {
  static const int order[10] = {2, 3, 4, 7, 9, 8, 5, 6, 15, 16};
  double h[10];
  for (int q = 0; q < 10; ++q) h[q] = rd(a, real_at(arr, order[q], p, k));
  std::int32_t& crack = int_at(a, arr, 12, p, k);
  double de = e - h[1];
  if (BETM2(Et, s, e, de, prop, int_at(a, arr, 11, p, k), crack, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7],
            h[8], h[9]) != 0)
    return 1;
  for (int q = 0; q < 10; ++q) wr(a, real_at(arr, order[q], p, k), h[q]);
  texts.set(k, crack);
  return 0;
}

// Material axes of the fixed-crack models: rotating with the principal
// strains (e12 = 0, the angle stored) while direction 1 is uncracked, the
// stored axes afterwards (e12 the shear strain in them). Tensor shear in
// place; theta in degrees.
int crack_axes(std::int32_t* a, const std::int64_t* arr, double* e, double& e12, double& theta) {
  const int p = strain2.ipoint;
  if (int_at(a, arr, 12, p, 0) != 0) {
    strain2.eps[2] *= 0.5;
    const double phi = rd(a, real_at(arr, 10, p, 0));
    if (TRGTOP(e[0], e[1], e12, strain2.eps[0], strain2.eps[1], strain2.eps[2], phi) != 0) return 1;
    theta = phi * 180.0 / 3.141592654;
    return 0;
  }
  e12 = 0.0;
  return principal_strains(a, arr, 0, e, theta);
}

}  // namespace

int REDCON(double e1, double ec1, double& factor) {
  detail::trace("<MEMBRANE> REDCON");
  factor = 1.0;
  return 0;
}

int SHSTIFF(double Et1, double Et2, double& tau12, double& G, std::int32_t crack1) {
  detail::trace("<MEMBRANE> SHSTIFF");
  tau12 = 0.0;
  G = crack1 == 0 ? 0.25 * (Et1 + Et2) : 0.0;
  return 0;
}

int ILT2D6(std::int32_t* a) { return set_up(a, 6, 12, MA2M60, "<MEMBRANE> ILT2D6"); }
int ELT2D6(std::int32_t* a) { return point(a, 6, 12, MA2M61, MA2M62, "<MEMBRANE> ELT2D6"); }
int ILT2D10(std::int32_t* a) { return set_up(a, 10, 16, MA2M100, "<MEMBRANE> ILT2D10"); }
int ELT2D10(std::int32_t* a) { return point(a, 10, 16, MA2M101, MA2M102, "<MEMBRANE> ELT2D10"); }

int MA2M60(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M60");
  const int np = plmat::points();
  for (int p = 1; p <= np; ++p) {
    const std::int64_t t = real_at(arr, 1, p, 0);
    for (int i = 0; i < 9; ++i) wr(a, t + 2 * i, 0.0);
    wr(a, t, prop[3] + prop[14] * prop[7]);
    wr(a, t + 8, prop[3] + prop[22] * prop[15]);
    wr(a, t + 16, 0.5 * prop[3]);
    for (int k = 0; k < 3; ++k) {
      for (int q : {2, 3}) wr(a, real_at(arr, q, p, k), 0.0);
      int_at(a, arr, 11, p, k) = 100;
    }
    for (int k = 0; k < 2; ++k) {
      for (int q : {5, 6, 8}) wr(a, real_at(arr, q, p, k), 0.0);
      int_at(a, arr, 12, p, k) = 0;
    }
  }
  if (NLWRIT(a, a + arr[1], plmat::block_length(), numblk::run.nl_old, 1) != 0)
    return detail::fail("<MEMBRANE> MA2M60");
  return 0;
}

int MA2M62(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M62");
  plmat::fetch_tangent(a, arr1, 3);
  return 0;
}

int MA2M61(const std::int64_t* arr, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M61");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M61"); };
  const int p = strain2.ipoint;
  double e[2] = {}, e12 = 0, theta = 0;
  if (crack_axes(a, arr, e, e12, theta) != 0) return failed();
  double s[2] = {}, Et[2] = {}, f = 1.0;
  for (int k = 0; k < 2; ++k) {
    if (law1(a, arr, p, k, e[k], prop, f, Et[k], s[k], g_texts6) != 0) return failed();
    // the concrete across a crack keeps its modulus and strength
    if (k == 0 && int_at(a, arr, 12, p, 0) == 1 && REDCON(e[0], prop[5], f) != 0) return failed();
    f = 1.0;
  }
  double tau12 = 0, Gs = 0;
  if (SHSTIFF(Et[0], Et[1], tau12, Gs, int_at(a, arr, 12, p, 0)) != 0) return failed();
  const double phi = theta * kDegToRad;
  if (TRPTOG(s[0], s[1], tau12, strain2.sig[0], strain2.sig[1], strain2.sig[2], phi) != 0) return failed();
  strain2.s1 = s[0];
  strain2.s2 = s[1];
  strain2.angle = theta;
  double D[16] = {};
  if (TRELAS(D, Et[0], Et[1], 0.25 * (Et[0] + Et[1]), phi, 4) != 0) return failed();
  double Ss[2] = {}, Es[2] = {};
  for (int d = 0; d < 2; ++d)
    if (STP2(Ss[d], strain2.eps[d], Es[d], prop + 7 + 8 * d) != 0) return failed();
  if (strain2.iprint == 1 && step_marked()) {
    // concrete stresses, s1, s2, theta, crack texts, states, steel
    // stresses, e1, e2, e12
    Record r;
    for (int i = 0; i < 3; ++i) r.real(strain2.sig[i]);
    for (double v : {s[0], s[1], theta}) r.real(v);
    r.text(g_texts6.t[0]);
    r.text(g_texts6.t[1]);
    for (int k = 0; k < 2; ++k) r.integer(int_at(a, arr, 11, p, k));
    for (double v : {Ss[0], Ss[1], e[0], e[1], e12}) r.real(v);
    if (r.write() != 0) return failed();
  }
  D[0] += prop[14] * Es[0];
  D[5] += prop[22] * Es[1];
  strain2.sig[0] += prop[14] * Ss[0];
  strain2.sig[1] += prop[22] * Ss[1];
  const std::int64_t t = real_at(arr, 1, p, 0);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) wr(a, t + 2 * (j * 3 + i), D[i + 4 * j]);
  return 0;
}

int MA2M100(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M100");
  if (initial(arr, prop[1], 1, a, n) != 0) return detail::fail("<MEMBRANE> MA2M210");
  return 0;
}

int MA2M102(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M102");
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M101(const std::int64_t* arr, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M101");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M211"); };
  const int p = strain2.ipoint;
  double e[2] = {}, e12 = 0, theta = 0;
  if (crack_axes(a, arr, e, e12, theta) != 0) return failed();
  double s[3] = {}, Et[3] = {};
  for (int k = 0; k < 2; ++k)
    if (law2(a, arr, p, k, e[k], prop, Et[k], s[k], g_texts10) != 0) return failed();
  double tau12 = 0, Gs = 0;
  if (SHSTIFF(Et[0], Et[1], tau12, Gs, int_at(a, arr, 12, p, 0)) != 0) return failed();
  if (TRPTOG(s[0], s[1], tau12, strain2.sig[0], strain2.sig[1], strain2.sig[2], theta * kDegToRad) != 0)
    return failed();
  // no hoop law: the hoop stress and stiffness keep their values
  if (finish(a, arr, n, s, e, theta, Et, 0.25 * (Et[0] + Et[1]), g_texts10, false) != 0) return failed();
  return 0;
}

int ILT2D3(std::int32_t* a) { return set_up(a, 3, 12, MA2M30, "<MEMBRANE> ILT2D3"); }
int ELT2D3(std::int32_t* a) { return point(a, 3, 12, MA2M31, MA2M32, "<MEMBRANE> ELT2D3"); }
int ILT2D4(std::int32_t* a) { return set_up(a, 4, 16, MA2M40, "<MEMBRANE> ILT2D4"); }
int ELT2D4(std::int32_t* a) { return point(a, 4, 16, MA2M41, MA2M42, "<MEMBRANE> ELT2D4"); }

int MA2M30(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M30");
  if (initial(arr, prop[3], 100, a, n) != 0) return detail::fail("<MEMBRANE> MA2M30");
  return 0;
}

int MA2M32(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M32");
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M31(const std::int64_t* arr, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M31");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M31"); };
  const int p = strain2.ipoint;
  const int nd = n - 1;
  double e[3] = {}, theta = 0;
  if (principal_strains(a, arr, nd, e, theta) != 0) return failed();
  if (n == 4) e[2] = strain2.eps[3];
  double s[3] = {}, Et[3] = {};
  for (int k = 0; k < nd; ++k)
    if (law1(a, arr, p, k, e[k], prop, 1.0, Et[k], s[k], g_texts3) != 0) return failed();
  if (n == 4) strain2.sig[3] = s[2];
  const double G = std::abs(0.25 * (Et[0] + Et[1]));
  if (TRPTOG(s[0], s[1], 0.0, strain2.sig[0], strain2.sig[1], strain2.sig[2], theta * kDegToRad) != 0)
    return failed();
  if (finish(a, arr, n, s, e, theta, Et, G, g_texts3) != 0) return failed();
  return 0;
}

int ROTSTIFF(double* D, int n, double s1, double s2, double e1, double e2, double E1, double E2, double theta) {
  detail::trace("<MEMBRANE> ROTSTIFF");
  if (n < 3) return detail::fail("<MEMBRANE> ROTSTIFF");
  const double s = std::sin(2 * theta), c = std::cos(2 * theta);
  const double G = std::abs(e1 - e2) > 1e-8 ? 0.5 * (s1 - s2) / (e1 - e2) : std::abs(0.25 * (E1 + E2));
  const double m[3][3] = {{s * s, -s * s, -s * c}, {-s * s, s * s, s * c}, {-s * c, s * c, c * c}};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) D[i + n * j] += G * m[i][j];
  return 0;
}

int MA2M40(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M40");
  if (initial(arr, prop[1], -1, a, n) != 0) return detail::fail("<MEMBRANE> MA2M40");
  return 0;
}

int MA2M42(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M42");
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M41(const std::int64_t* arr, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M41");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M41"); };
  const int p = strain2.ipoint;
  const int nd = n - 1;
  double e[3] = {}, theta = 0;
  if (principal_strains(a, arr, nd, e, theta) != 0) return failed();
  if (n == 4) e[2] = strain2.eps[3];
  // the first update of a point starts directions 1 and 2 (not the hoop
  // direction) in state 1
  if (int_at(a, arr, 11, p, 0) == -1) {
    int_at(a, arr, 11, p, 0) = 1;
    int_at(a, arr, 11, p, 1) = 1;
  }
  double s[3] = {}, Et[3] = {};
  for (int k = 0; k < nd; ++k)
    if (law2(a, arr, p, k, e[k], prop, Et[k], s[k], g_texts4) != 0) return failed();
  if (n == 4) strain2.sig[3] = s[2];
  // both directions softening give a negative shear modulus: kept
  const double G = 0.25 * (Et[0] + Et[1]);
  if (TRPTOG(s[0], s[1], 0.0, strain2.sig[0], strain2.sig[1], strain2.sig[2], theta * kDegToRad) != 0)
    return failed();
  if (finish(a, arr, n, s, e, theta, Et, G, g_texts4) != 0) return failed();
  return 0;
}
