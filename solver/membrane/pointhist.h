// Pieces shared by the secant and equivalent-strain concrete models (15,
// 17): the words of a point's history values, the result record laid out
// byte by byte, the step output switch and the two drivers, which compute
// the element area before an update.
#pragma once
#include <cstdint>
#include <cstring>

#include "solver/libs/history.h"
#include "solver/libs/lebytes.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/stdm.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

namespace pointhist {

// Word of value k (w words each) of history array q at point p; the words
// per point follow from the layout (arr[q + 1] - arr[q]).
inline std::int64_t at(const std::int64_t* arr, int q, int p, int k = 0, int w = 2) {
  const std::int64_t per = (arr[q + 1] - arr[q]) / plmat::points();
  return arr[q] + (static_cast<std::int64_t>(p) - 1) * per + static_cast<std::int64_t>(w) * k;
}
inline double get(const std::int32_t* a, const std::int64_t* arr, int q, int p, int k = 0) {
  return plmat::rd(a, at(arr, q, p, k));
}
inline void put(std::int32_t* a, const std::int64_t* arr, int q, int p, int k, double v) {
  plmat::wr(a, at(arr, q, p, k), v);
}

// 4-byte reals and integers, one after the other.
struct Record {
  unsigned char b[64] = {};
  std::size_t n = 0;
  void real(double v) {
    const float f = static_cast<float>(v);
    std::uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    detail::le32_put(b + n, u);
    n += 4;
  }
  void integer(std::int32_t v) {
    detail::le32_put(b + n, static_cast<std::uint32_t>(v));
    n += 4;
  }
  int write() const { return detail::mom_record_bytes(b, n); }
};

// The group writes result records and the current step is marked.
inline bool step_marked() {
  const int step = sol.i[10];
  return el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
}

// The element's history block (from array 1) into the history store that
// the next stress pass reads. Result 0, or 1.
inline int store_block(std::int32_t* a, const std::int64_t* arr) {
  return NLWRIT(a, a + arr[1], plmat::block_length(), numblk::run.nl_old, 1);
}

inline void arrays(std::int64_t* arr, int count) {
  for (int k = 1; k <= count + 1; ++k) arr[k] = plmat::word(k);
}

using Init = int (*)(const std::int64_t*, const double*, std::int32_t*, int);
using Update = int (*)(const std::int64_t*, double, const double*, int, std::int32_t*);
using Fetch = int (*)(std::int64_t, int, const std::int32_t*);

// Set-up driver: the layout of the model's arrays, in mode 1 the initial
// state of the current element.
inline int set_up(std::int32_t* a, int model, int count, Init init, const char* tag, bool traced) {
  if (traced) detail::trace(tag);
  if (plmat::lay_out(dim.group_end, model) != 0) return detail::fail(tag);
  if (plmat::mode() != 1) return 0;
  const double* prop = plmat::current_set(a);
  std::int64_t arr[18];
  arrays(arr, count);
  if (!prop || init(arr, prop, a, 3) != 0) return detail::fail(tag);
  return 0;
}

// Area of the current element from its node coordinates in the group.
inline int element_area(const std::int32_t* a, double& area) {
  const membrane::Layout L = membrane::layout(dim.group_start);
  const std::int64_t i = sulmsys.element - 1;
  if (i < 0 || i >= L.ne) return 1;
  int nnode = a[L.nnode + i];
  if (nnode < 1 || nnode > membrane::kMaxNodes) return 1;
  double xy[2 * membrane::kMaxNodes];
  for (int k = 0; k < 2 * nnode; ++k) xy[k] = plmat::rd(a, L.xy + 2 * (i * L.nd + k));
  return AREAELEM(sulmsys.element, nnode, xy, area, a[L.ityp + i]);
}

// Point driver: the stored tangent in mode 2, else the element area and
// the update.
inline int point(std::int32_t* a, int count, Update update, Fetch fetch, const char* tag) {
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = fetch(plmat::word(1), 3, a);
  } else {
    double area = 0;
    const double* prop = plmat::current_set(a);
    std::int64_t arr[18];
    arrays(arr, count);
    rc = (prop && element_area(a, area) == 0) ? update(arr, area, prop, 3, a) : 1;
  }
  if (rc != 0) return detail::fail(tag);
  return 0;
}

}  // namespace pointhist
