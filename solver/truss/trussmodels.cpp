// Material and damping models of the truss family: the history layout of
// a group's integration points, the dispatchers, and the models 2 (cyclic
// steel), 3 (cyclic concrete law 1), 4 (multilinear curve), 5 (infill
// strut) and damping model 2 (force a v |v|).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "solver/Modelle/uniaxial.h"
#include "solver/libs/history.h"
#include "solver/libs/lebytes.h"
#include "solver/membrane/plmat.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/truss/truss.h"

using detail::lf::fE;
using detail::lf::fI;
using plmat::rd;
using plmat::wr;

strain4_t strain4;
dstrain4_t dstrain4;

namespace truss {

int points() { return std::max(el.npar[6], 0); }

int history_words(int model, int* w) {
  int k = 0;
  auto put = [&](int arrays, int words) {
    for (int i = 0; i < arrays; ++i) w[k++] = words;
  };
  switch (model) {
    case 2: put(9, 2); put(1, 1); break;  // tangent, 8 law words, branch state
    case 3: put(12, 2); break;            // tangent, 8 law words, unused, state, crack
    case 4: put(1, 2); put(1, 1); break;  // tangent, segment
    case 5: put(5, 2); put(1, 1); break;  // tangent, eps_p, sig_p, eps_m, sig_m, state
    default: break;
  }
  return k;
}

namespace {
std::int64_t material_length(int model) {
  int w[16]{};
  const int count = history_words(model, w);
  std::int64_t sum = 0;
  for (int k = 0; k < count; ++k) sum += w[k];
  return sum * points();
}
}  // namespace

int lay_out(int model) {
  int w[16]{};
  const int count = history_words(model, w);
  return plmat::lay_out(dim.group_end, w, count, points());
}

std::int64_t damping_start() { return dim.group_end + material_length(el.npar[7]); }
std::int64_t damping_length() { return 6 * static_cast<std::int64_t>(points()); }

bool step_marked() {
  const int step = sol.i[10];
  return el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
}

}  // namespace truss

namespace {

// The material set of the current element (set number of strain4) out of
// the group's table at the group start.
const double* current_set(const std::int32_t* a) {
  static double values[128];
  const int nc = el.npar[9];
  const int k = strain4.imat;
  if (k < 1 || k > el.npar[3] || nc < 1 || nc > 128) return nullptr;
  for (int c = 0; c < nc; ++c)
    values[c] = rd(a, dim.group_start + 2 * (static_cast<std::int64_t>(nc) * (k - 1) + c));
  return values;
}

void arrays(std::int64_t* arr, int count) {
  for (int k = 1; k <= count + 1; ++k) arr[k] = plmat::word(k);
}

// Word of point p (1-based) in history array q: 8-byte slots, or 4-byte
// words for the arrays laid out one word a point.
std::int64_t at(const std::int64_t* arr, int q, int p) {
  const std::int64_t per = (arr[q + 1] - arr[q]) / std::max(truss::points(), 1);
  return arr[q] + (p - 1) * per;
}

using Record = detail::MomRecord;

std::string point_head() { return std::string(13, ' ') + fI(strain4.ipoint, 5); }

// The common set-up driver: layout, and in frame mode 1 the initial state.
template <class Init>
int set_up(std::int32_t* a, int model, const char* tag, Init init) {
  detail::trace(tag);
  if (truss::lay_out(model) != 0) return detail::fail(tag);
  if (plmat::mode() != 1) return 0;
  const double* prop = current_set(a);
  std::int64_t arr[18] = {};
  int w[16];
  arrays(arr, truss::history_words(model, w));
  if (!prop || init(arr, prop) != 0) return detail::fail(tag);
  return 0;
}

// The common point driver: the stored tangent in mode 2, else the update.
template <class Fetch, class Update>
int point(std::int32_t* a, int model, const char* tag, Fetch fetch, Update update) {
  detail::trace(tag);
  std::int64_t arr[18] = {};
  int w[16];
  arrays(arr, truss::history_words(model, w));
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = fetch(arr[1]);
  } else {
    const double* prop = current_set(a);
    rc = prop ? update(arr, prop) : 1;
  }
  if (rc != 0) return detail::fail(tag);
  return 0;
}

int write_block(std::int32_t* a, std::int64_t first) {
  return NLWRIT(a, a + first, plmat::block_length(), numblk::run.nl_old, 1);
}

int fetch_tangent(std::int64_t arr1, const std::int32_t* a, const char* tag) {
  detail::trace(tag);
  if (strain4.ipoint < 1 || strain4.ipoint > truss::points()) return detail::fail(tag);
  strain4.E = rd(a, arr1 + 2 * static_cast<std::int64_t>(strain4.ipoint - 1));
  return 0;
}

}  // namespace

// ---- dispatchers ----

int INITW4(std::int32_t* a, int model) {
  detail::trace("<TRUSS> INITW4");
  int rc = 0;
  switch (model) {
    case 2: rc = ILT4D2(a); break;
    case 3: rc = ILT4D3(a); break;
    case 4: rc = ILT4D4(a); break;
    case 5: rc = ILT4D5(a); break;
    default: break;
  }
  if (rc != 0) return detail::fail("<TRUSS> INITW4");
  return 0;
}

int STST4(std::int32_t* a, int model) {
  detail::trace("<TRUSS> STST4");
  int rc = 0;
  switch (model) {
    case 2: rc = ELT4D2(a); break;
    case 3: rc = ELT4D3(a); break;
    case 4: rc = ELT4D4(a); break;
    case 5: rc = ELT4D5(a); break;
    default: break;
  }
  if (rc != 0) return detail::fail("<TRUSS> STST4");
  return 0;
}

int INITD4(std::int32_t* a, int model) {
  detail::trace("<TRUSS> INITD4");
  if (model == 2 && IDT4D2(a) != 0) return detail::fail("<TRUSS> INITD4");
  return 0;
}

int STD4(std::int32_t* a, int model) {
  detail::trace("<TRUSS> STD4");
  if (model == 2 && EDT4D2(a) != 0) return detail::fail("<TRUSS> STD4");
  return 0;
}

// ---- model 2: cyclic steel ----

int ILT4D2(std::int32_t* a) {
  return set_up(a, 2, "<TRUSS> ILT4D2", [&](const std::int64_t* arr, const double* prop) { return MA4M20(arr, prop, a); });
}

int ELT4D2(std::int32_t* a) {
  return point(
      a, 2, "<TRUSS> ELT4D2", [&](std::int64_t arr1) { return MA4M22(arr1, a); },
      [&](const std::int64_t* arr, const double* prop) { return MA4M21(arr, prop, a); });
}

int MA4M20(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<TRUSS> MA4M20");
  for (int p = 1; p <= truss::points(); ++p) {
    wr(a, at(arr, 1, p), prop[0]);
    for (int q = 2; q <= 9; ++q) wr(a, at(arr, q, p), 0.0);
    wr(a, at(arr, 9, p), 1e-5);  // excursion of the law
    a[at(arr, 10, p)] = 1;
  }
  if (write_block(a, arr[1]) != 0) return detail::fail("<TRUSS> MA4M20");
  return 0;
}

int MA4M21(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<TRUSS> MA4M21");
  const int p = strain4.ipoint;
  double h[8];
  for (int q = 0; q < 8; ++q) h[q] = rd(a, at(arr, q + 2, p));
  std::int32_t flag = a[at(arr, 10, p)];
  double Et = rd(a, at(arr, 1, p));
  if (PINTO(prop, strain4.sig, strain4.eps, Et, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], flag) != 0)
    return detail::fail("<TRUSS> MA4M21");
  for (int q = 0; q < 8; ++q) wr(a, at(arr, q + 2, p), h[q]);
  a[at(arr, 10, p)] = flag;
  wr(a, at(arr, 1, p), Et);
  strain4.E = Et;
  if (strain4.iprint == 1) {
    if (el.npar[11] > 0) detail::list_raw(point_head() + fE(strain4.sig, 15, 4) + fE(Et, 15, 4));
    if (truss::step_marked()) {
      Record r;
      r.real(strain4.sig);
      r.real(Et);
      r.real(prop[0]);
      r.integer(flag);
      if (r.write() != 0) return detail::fail("<TRUSS> MA4M21");
    }
  }
  return 0;
}

int MA4M22(std::int64_t arr1, const std::int32_t* a) { return fetch_tangent(arr1, a, "<TRUSS> MA4M22"); }

// ---- model 3: concrete, law 1 ----

int ILT4D3(std::int32_t* a) {
  return set_up(a, 3, "<TRUSS> ILT4D3", [&](const std::int64_t* arr, const double* prop) { return MA4M30(arr, prop, a); });
}

int ELT4D3(std::int32_t* a) {
  return point(
      a, 3, "<TRUSS> ELT4D3", [&](std::int64_t arr1) { return MA4M32(arr1, a); },
      [&](const std::int64_t* arr, const double* prop) { return MA4M31(arr, prop, a); });
}

int MA4M30(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<TRUSS> MA4M30");
  for (int p = 1; p <= truss::points(); ++p) {
    for (int q = 2; q <= 10; ++q) wr(a, at(arr, q, p), 0.0);
    wr(a, at(arr, 1, p), prop[3]);
    wr(a, at(arr, 11, p), 0.0);
    wr(a, at(arr, 12, p), 0.0);
    a[at(arr, 11, p)] = 100;
    a[at(arr, 12, p)] = 0;
  }
  if (write_block(a, arr[1]) != 0) return detail::fail("<TRUSS> MA4M30");
  return 0;
}

namespace {
const char* g_crack_text = " uncracked";
}

int MA4M31(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<TRUSS> MA4M31");
  const int p = strain4.ipoint;
  double h[8];
  for (int q = 0; q < 8; ++q) h[q] = rd(a, at(arr, q + 2, p));
  double Et = rd(a, at(arr, 1, p));
  std::int32_t& state = a[at(arr, 11, p)];
  std::int32_t& crack = a[at(arr, 12, p)];
  double deps = strain4.eps - h[1];
  if (BETM1(Et, strain4.sig, strain4.eps, deps, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], prop[1], prop[0],
            prop[2], prop[3], prop[4], prop[5], prop[6], state, crack) != 0)
    return detail::fail("<TRUSS> MA4M31");
  for (int q = 0; q < 8; ++q) wr(a, at(arr, q + 2, p), h[q]);
  wr(a, at(arr, 1, p), Et);
  strain4.E = Et;
  static const char* names[3] = {" uncracked", "   cracked", "    closed"};
  if (crack >= 0 && crack <= 2) g_crack_text = names[crack];
  if (strain4.iprint == 1 && el.npar[11] > 0) {
    detail::list_raw(point_head() + fE(strain4.sig, 15, 4) + fE(strain4.eps, 15, 4) + fE(Et, 15, 4) + g_crack_text +
                     fI(state, 4));
    if (truss::step_marked()) {
      Record r;
      r.real(strain4.sig);
      r.real(strain4.eps);
      r.real(Et);
      r.text(g_crack_text);
      r.integer(state);
      if (r.write() != 0) return detail::fail("<TRUSS> MA4M31");
    }
  }
  return 0;
}

int MA4M32(std::int64_t arr1, const std::int32_t* a) { return fetch_tangent(arr1, a, "<TRUSS> MA4M32"); }

// ---- model 4: multilinear curve ----

int ILT4D4(std::int32_t* a) {
  return set_up(a, 4, "<> ILT4D4", [&](const std::int64_t* arr, const double* prop) { return MA4M40(arr, prop, a); });
}

int ELT4D4(std::int32_t* a) {
  return point(
      a, 4, "<> ELT4D4", [&](std::int64_t arr1) { return MA4M42(arr1, a); },
      [&](const std::int64_t* arr, const double* prop) { return MA4M41(arr, prop, a); });
}

int MA4M40(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<> MA4M40");
  for (int p = 1; p <= truss::points(); ++p) {
    wr(a, at(arr, 1, p), prop[1]);
    a[at(arr, 2, p)] = 0;
  }
  if (write_block(a, arr[1]) != 0) return detail::fail("<> MA4M40");
  return 0;
}

int MA4M41(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<> MA4M41");
  const int p = strain4.ipoint;
  double Et = 0;
  int segment = 0;
  if (MULTILIN(strain4.eps, strain4.sig, Et, prop, segment, 4) != 0) return detail::fail("<> MA4M41");
  wr(a, at(arr, 1, p), Et);
  a[at(arr, 2, p)] = segment;
  strain4.E = Et;
  if (strain4.iprint == 1) {
    if (el.npar[11] > 0)
      detail::list_raw(point_head() + fE(strain4.sig, 15, 4) + fE(strain4.eps, 15, 4) + fE(Et, 15, 4));
    if (truss::step_marked()) {
      Record r;
      r.real(strain4.sig);
      r.real(strain4.eps);
      r.real(Et);
      r.integer(segment);
      if (r.write() != 0) return detail::fail("<> MA4M41");
    }
  }
  return 0;
}

int MA4M42(std::int64_t arr1, const std::int32_t* a) { return fetch_tangent(arr1, a, "<> MA4M42"); }

// ---- model 5: infill strut ----

int ILT4D5(std::int32_t* a) {
  return set_up(a, 5, "<TRUSS> ILT4D5", [&](const std::int64_t* arr, const double* prop) { return MA4M50(arr, prop, a); });
}

int ELT4D5(std::int32_t* a) {
  return point(
      a, 5, "<TRUSS> ELT4D5", [&](std::int64_t arr1) { return MA4M52(arr1, a); },
      [&](const std::int64_t* arr, const double* prop) { return MA4M51(arr, prop, a); });
}

int MA4M50(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<TRUSS> MA4M50");
  for (int p = 1; p <= truss::points(); ++p) {
    wr(a, at(arr, 1, p), prop[0]);
    for (int q = 2; q <= 5; ++q) wr(a, at(arr, q, p), 0.0);
    a[at(arr, 6, p)] = 1;
  }
  detail::con(detail::FreeLine("emodul ") << prop[1]);
  if (write_block(a, arr[1]) != 0) return detail::fail("<TRUSS> MA4M50");
  return 0;
}

int MA4M51(const std::int64_t* arr, const double* prop, std::int32_t* a) {
  detail::trace("<TRUSS> MA4M51");
  const int p = strain4.ipoint;
  double Et = 0;
  double ep = rd(a, at(arr, 2, p)), sp = rd(a, at(arr, 3, p)), em = rd(a, at(arr, 4, p)), sm = rd(a, at(arr, 5, p));
  std::int32_t& state = a[at(arr, 6, p)];
  if (INFHYST(Et, strain4.eps, strain4.sig, ep, sp, em, sm, state, prop) != 0) return detail::fail("<TRUSS> MA4M51");
  wr(a, at(arr, 1, p), Et);
  wr(a, at(arr, 2, p), ep);
  wr(a, at(arr, 3, p), sp);
  wr(a, at(arr, 4, p), em);
  wr(a, at(arr, 5, p), sm);
  strain4.E = Et;
  if (strain4.iprint == 1) {
    if (el.npar[11] > 0)
      detail::list_raw(point_head() + fE(strain4.sig, 15, 4) + fE(strain4.eps, 15, 4) + fE(Et, 15, 4) +
                       fI(state, 4));
    if (truss::step_marked()) {
      Record r;
      r.real(strain4.eps);
      r.real(strain4.sig);
      r.real(Et);
      r.integer(state);
      if (r.write() != 0) return detail::fail("<TRUSS> MA4M51");
    }
  }
  return 0;
}

int MA4M52(std::int64_t arr1, const std::int32_t* a) { return fetch_tangent(arr1, a, "<TRUSS> MA4M52"); }

// ---- damping model 2 ----

int IDT4D2(std::int32_t* a) {
  detail::trace("<TRUSS> IDT4D2");
  const std::int64_t b = truss::damping_start(), n = truss::damping_length();
  if (b + n > dim.mtot) {
    ERROR(b + n - dim.mtot, 5);
    return detail::fail("<TRUSS> IDT4D2");
  }
  dim.w[39] = std::max(dim.w[39], b + n - dim.group_end);
  if (plmat::mode() != 1) return 0;
  for (std::int64_t k = 0; k < n; k += 2) wr(a, b + k, 0.0);
  if (NLWRIT(a, a + b, n, numblk::run.nl_old, 1) != 0) return detail::fail("<TRUSS> IDT4D2");
  return 0;
}

int EDT4D2(std::int32_t* a) {
  detail::trace("<TRUSS> EDT4D2");
  const int p = strain4.ipoint;
  if (p < 1 || p > truss::points()) return detail::fail("<TRUSS> EDT4D2");
  const std::int64_t w = truss::damping_start() + 6 * static_cast<std::int64_t>(p - 1);
  const double c = dstrain4.c;
  if (plmat::mode() == 2) {
    for (int i = 0; i < 3; ++i) dstrain4.ct[i] = rd(a, w + 2 * i);
    return 0;
  }
  for (int i = 0; i < 3; ++i) {
    const double v = dstrain4.v[i];
    dstrain4.ct[i] = std::fabs(2.0 * c * v);
    dstrain4.q[i] = c * v * v * (v < 0.0 ? -1.0 : 1.0);
    wr(a, w + 2 * i, dstrain4.ct[i]);
  }
  if (strain4.iprint == 1) {
    if (el.npar[11] > 0)
      detail::list_raw(point_head() + fE(dstrain4.q[0], 15, 4) + fE(dstrain4.q[1], 15, 4) +
                       fE(dstrain4.q[2], 15, 4));
    if (truss::step_marked()) {
      float v[3] = {static_cast<float>(dstrain4.q[0]), static_cast<float>(dstrain4.q[1]),
                    static_cast<float>(dstrain4.q[2])};
      if (detail::mom_record(v, 3) != 0) return detail::fail("<TRUSS> EDT4D2");
    }
  }
  return 0;
}
