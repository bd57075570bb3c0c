// The kernel for one instruction set. The build compiles this file once per
// set with its own flags (solver/CMakeLists.txt), each time with
// KALMO_SKYLINE_KERNEL naming the table of entry points it exports; all else
// here has internal linkage, so that the copies do not meet.
#include <cstdlib>
#include <cstring>

#include "solver/root/skyline_paths.h"

#ifndef KALMO_SKYLINE_KERNEL
#define KALMO_SKYLINE_KERNEL kernel_sse2
#endif

namespace skyline {

namespace {

// Vector width and register tiles follow the instruction set the file is
// compiled for. With 16 vector registers (SSE2, AVX2) the panel is kept by
// columns and a tile is 2 rows x kCols columns: two accumulators per
// column, the two rows' vectors and one column's. With the 32 of AVX-512
// the panel is kept by rows and a tile is 8 rows x the block's 16 columns
// (see the row panel below).
#if defined(__AVX512F__)
constexpr int kLanes = 8;
constexpr Path kPath = Path::avx512;
constexpr const char* kName = "AVX-512: 8 lanes, panel by rows, tiles of 8 rows x 16 columns, blocks of 16 columns";
#elif defined(__AVX__)
constexpr int kLanes = 4;
constexpr int kCols = 4;
constexpr Path kPath = Path::avx2;
#if defined(__FMA__)
constexpr const char* kName = "AVX2/FMA: 4 lanes, tiles of 2 rows x 4 columns, blocks of 16 columns";
#else
constexpr const char* kName = "AVX: 4 lanes, tiles of 2 rows x 4 columns, blocks of 16 columns";
#endif
#else
constexpr int kLanes = 2;
constexpr int kCols = 4;
constexpr Path kPath = Path::sse2;
constexpr const char* kName = "SSE2: 2 lanes, tiles of 2 rows x 4 columns, blocks of 16 columns";
#endif

typedef double vec __attribute__((vector_size(8 * kLanes)));

// Local helpers instead of the standard library's templates, so that this
// file, which a build may compile for a wider instruction set, shares no
// inline code with the others.
inline std::int64_t imax(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
inline std::int64_t imin(std::int64_t a, std::int64_t b) { return a < b ? a : b; }
inline void zero(double* from, double* to) {
  for (; from < to; ++from) *from = 0.0;
}

// Largest scratch array granted (values); for the tests of the path
// without scratch.
std::size_t scratch_limit = static_cast<std::size_t>(-1);

// A scratch array of doubles that only grows, kept between calls.
struct Scratch {
  double* p = nullptr;
  std::size_t n = 0;
  ~Scratch() { std::free(p); }
  // false when the room cannot be had (the old room stays).
  bool reserve(std::size_t want) {
    if (want > scratch_limit) return false;
    if (want <= n) return true;
    void* q = std::realloc(p, want * sizeof(double));
    if (!q) return false;
    p = static_cast<double*>(q);
    n = want;
    return true;
  }
};

// Reciprocals of the pivots of the factorisation in progress, last row
// first: the pivot of row k at recip[size - k], so that a column's rows
// (downwards from its diagonal) meet them in ascending order.
thread_local Scratch recip;
thread_local std::int64_t recip_n = 0;
// Equations of the factorisation in progress.
thread_local std::int64_t factor_n = 0;

inline vec load(const double* p) {
  vec v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void store(double* p, vec v) { std::memcpy(p, &v, sizeof v); }

// The lanes added pairwise.
inline double lanes_sum(vec v) {
  double s[kLanes];
  std::memcpy(s, &v, sizeof v);
  for (int w = kLanes / 2; w >= 1; w /= 2)
    for (int l = 0; l < w; ++l) s[l] += s[l + w];
  return s[0];
}

#if defined(__AVX512F__)
// With 32 vector registers the panel is kept by rows: a row's values of the
// block's kBlock columns side by side (two vectors), and a tile of kTileRows
// rows takes every row above it off all columns at once, the rows' values
// broadcast from their columns (no horizontal sums, no padding of the runs
// to whole vectors).
constexpr int kTileRows = 8;
constexpr int kRowVecs = static_cast<int>(kBlock) / kLanes;
static_assert(kRowVecs * kLanes == kBlock, "a panel row is whole vectors");
static_assert(kRowVecs == 2, "the block's own rows are taken in two tiles of a vector's rows");

// The values a[b] lane q as o[q] lane b (8 x 8).
inline void transpose8(const vec* a, vec* o) {
  vec t[8], u[8];
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    t[2 * k] = __builtin_shufflevector(a[2 * k], a[2 * k + 1], 0, 8, 2, 10, 4, 12, 6, 14);
    t[2 * k + 1] = __builtin_shufflevector(a[2 * k], a[2 * k + 1], 1, 9, 3, 11, 5, 13, 7, 15);
  }
  // u[4h + 2k + m]: lanes k + 2m and k + 2m + 4 of a[4h .. 4h + 3].
#pragma GCC unroll 2
  for (int h = 0; h < 2; ++h)
#pragma GCC unroll 2
    for (int k = 0; k < 2; ++k) {
      u[4 * h + 2 * k] = __builtin_shufflevector(t[4 * h + k], t[4 * h + k + 2], 0, 1, 8, 9, 4, 5, 12, 13);
      u[4 * h + 2 * k + 1] = __builtin_shufflevector(t[4 * h + k], t[4 * h + k + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    }
#pragma GCC unroll 2
  for (int k = 0; k < 2; ++k)
#pragma GCC unroll 2
    for (int m = 0; m < 2; ++m) {
      const int q = k + 2 * m;
      o[q] = __builtin_shufflevector(u[2 * k + m], u[4 + 2 * k + m], 0, 1, 2, 3, 8, 9, 10, 11);
      o[q + 4] = __builtin_shufflevector(u[2 * k + m], u[4 + 2 * k + m], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// The block in reduction: row r of the block's column b at
// pan[(r - rmin) * kBlock + b], rows rmin .. n0 + kBlock - 1, zero above
// each column's top, at and below its diagonal and in the columns past n1
// (rows at and below a diagonal may take values once their column is
// finished; nothing reads them for it). Rows are 64-byte aligned.
struct Block {
  Scratch panel, tail, lpack;
  double* A = nullptr;
  const std::int32_t* maxa = nullptr;
  double* pan = nullptr;
  std::int64_t n0 = 0, n1 = 0, rmin = 0;
  bool inside = false;  // the block's rows have taken the rows above it
  std::int64_t mx(std::int64_t i) const { return maxa[i - 1]; }
  double* col(std::int64_t j) const { return A + (mx(j) - 1); }
  std::int64_t top(std::int64_t j) const { return j - (mx(j + 1) - mx(j)) + 1; }
  double* row(std::int64_t r) const { return pan + (r - rmin) * kBlock; }
  // Rows lo .. j - 1 of column j, lo = max(top(j), rmin).
  std::int64_t count(std::int64_t j) const { return imax(0, j - imax(top(j), rmin)); }

  // Rows i .. i + R - 1 (all above the block) against every column: first
  // the rows above row i, each row's run of column i + r read downwards
  // from row i - 1 (u[t] = U(i - 1 - t, i + r)) for as long as all runs
  // last, the longer runs' rest from a zero-padded copy; then the rows of
  // the tile in order, each taking those of the tile above it.
  template <int R>
  void tile(std::int64_t i) {
    const double* u[R];
    std::int64_t lo[R], run[R];
    std::int64_t common = i, longest = 0;
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r) {
      lo[r] = imax(top(i + r), rmin);
      run[r] = imax(0, i - lo[r]);
      u[r] = col(i + r) + 1 + r;
      common = imin(common, run[r]);
      longest = imax(longest, run[r]);
    }
    vec acc[R][kRowVecs];
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
      for (int v = 0; v < kRowVecs; ++v) acc[r][v] = vec{};
    const double* p = row(i - 1);
    std::int64_t t = 0;
    for (; t < common; ++t, p -= kBlock) {
      vec g[kRowVecs];
#pragma GCC unroll 4
      for (int v = 0; v < kRowVecs; ++v) g[v] = load(p + v * kLanes);
#pragma GCC unroll 16
      for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < kRowVecs; ++v) acc[r][v] += u[r][t] * g[v];
    }
    if (longest > common) {
      double* T = tail.p;  // T[(t - common) * R + r]
      for (std::int64_t s = common; s < longest; ++s)
        for (int r = 0; r < R; ++r) T[(s - common) * R + r] = s < run[r] ? u[r][s] : 0.0;
      for (; t < longest; ++t, p -= kBlock) {
        const double* w = T + (t - common) * R;
        vec g[kRowVecs];
#pragma GCC unroll 4
        for (int v = 0; v < kRowVecs; ++v) g[v] = load(p + v * kLanes);
#pragma GCC unroll 16
        for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
          for (int v = 0; v < kRowVecs; ++v) acc[r][v] += w[r] * g[v];
      }
    }
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r) {
      const double* c = col(i + r);  // c[r - q] = U(i + q, i + r)
#pragma GCC unroll 16
      for (int q = 0; q < r; ++q)
        if (i + q >= lo[r])
#pragma GCC unroll 4
          for (int v = 0; v < kRowVecs; ++v) acc[r][v] += c[r - q] * acc[q][v];
      double* x = row(i + r);
#pragma GCC unroll 4
      for (int v = 0; v < kRowVecs; ++v) {
        acc[r][v] = load(x + v * kLanes) - acc[r][v];
        store(x + v * kLanes, acc[r][v]);
      }
    }
  }

  // Rows i .. n0 - 1: those that do not fill a whole tile first, where the
  // runs above them are shortest, in tiles of the binary digits of their
  // count, then whole tiles.
  void rows_above(std::int64_t i) {
    static_assert(kTileRows == 8, "the rest of the rows is taken by tiles of 4, 2 and 1 rows");
    const std::int64_t rest = imax(n0 - i, 0) % kTileRows;
    if (rest & 4) tile<4>(i), i += 4;
    if (rest & 2) tile<2>(i), i += 2;
    if (rest & 1) tile<1>(i), i += 1;
    for (; i < n0; i += kTileRows) tile<kTileRows>(i);
  }

  bool begin(double* a, const std::int32_t* m, std::int64_t first, std::int64_t last) {
    A = a;
    maxa = m;
    n0 = first;
    n1 = last;
    rmin = n0;
    for (std::int64_t j = n0; j <= n1; ++j) rmin = imin(rmin, top(j));
    // Rows rmin .. n0 + kBlock - 1: a whole block's rows also where the
    // last block is shorter, so that its rows are taken as whole tiles.
    const std::int64_t rows = n0 + kBlock - rmin;
    // 8 values of room to align the panel on 64 bytes.
    if (!panel.reserve(static_cast<std::size_t>(rows * kBlock + 8)) ||
        !tail.reserve(static_cast<std::size_t>(rows * kTileRows)) ||
        !lpack.reserve(static_cast<std::size_t>(rows * kBlock))) {
      A = nullptr;
      return false;
    }
    pan = panel.p + ((64 - reinterpret_cast<std::uintptr_t>(panel.p) % 64) % 64) / sizeof(double);
    zero(pan, pan + rows * kBlock);
    transfer<true>(rmin, n1);
    // The rows above the block; row rmin has no row above it in the panel.
    rows_above(rmin + 1);
    // The block's own rows take the rows above the block now, in tiles as
    // well: their values there, l(k, i) = A(k, i) / pivot of k, are final
    // once the rows above are done and are the very products divide_column
    // will form from the reciprocals. apply() then has only the rows inside
    // the block left. Without the reciprocals apply() takes them all.
    inside = rmin < n0 && recip_n > 0;
    if (inside) {
      double* L = lpack.p;  // L[t * kBlock + b] = l(n0 - 1 - t, n0 + b)
      for (std::int64_t t = 0; t < n0 - rmin; ++t) {
        const double* x = row(n0 - 1 - t);
        const double rc = recip.p[recip_n - (n0 - 1 - t)];
#pragma GCC unroll 4
        for (int v = 0; v < kRowVecs; ++v) store(L + t * kBlock + v * kLanes, load(x + v * kLanes) * rc);
      }
      block_rows<0>();
      block_rows<1>();
    }
    // The rows above the block are done: back into the columns now, a
    // square of them at a time; finish() writes the block's own rows.
    transfer<false>(rmin, n0);
    // The next block's columns (one run of A) on their way to the cache
    // while this block is reduced.
    if (n1 < factor_n) {
      const char* from = reinterpret_cast<const char*>(col(n1 + 1));
      const char* to = reinterpret_cast<const char*>(A + (mx(imin(n1 + 1 + kBlock, factor_n + 1)) - 1));
      for (; from < to; from += 64) __builtin_prefetch(from, 0, 3);
    }
    return true;
  }

  // Rows from .. to - 1 of the block's columns (of each column j its rows
  // lo .. j - 1 among them) from the columns into the panel when In, else
  // back. Squares of 8 rows x a vector's columns that every column of the
  // vector holds are turned over by shuffles, the rest value by value.
  template <bool In>
  void transfer(std::int64_t from, std::int64_t to) {
    for (int v = 0; v < kRowVecs; ++v) {
      const int b0 = v * kLanes;
      const int nb = static_cast<int>(imin(n1 - n0 + 1 - b0, kLanes));
      if (nb <= 0) break;
      // Rows that every column of the vector holds: below all their tops
      // and above the first one's diagonal.
      std::int64_t lo = from;
      const std::int64_t hi = imin(to, n0 + b0);
      for (int b = 0; b < nb; ++b) lo = imax(lo, imax(top(n0 + b0 + b), rmin));
      std::int64_t sq0 = hi;
      if (nb == kLanes && hi - lo >= kLanes) {
        sq0 = hi - (hi - lo) / kLanes * kLanes;
        // a[b] lane q: row r + 7 - q of column j = n0 + b0 + b, at
        // c[b][q - r] with c[b] = col(j) + j - 7.
        double* c[kLanes];
#pragma GCC unroll 8
        for (int b = 0; b < kLanes; ++b) {
          const std::int64_t j = n0 + b0 + b;
          c[b] = col(j) + (j - kLanes + 1);
        }
        double* p = row(hi - 1) + b0;  // row r + 7 - q at p - (hi - 1 - (r + 7 - q)) kBlock
        // Upwards, so that each column is read forwards.
        for (std::int64_t r = hi - kLanes; r >= sq0; r -= kLanes, p -= kLanes * kBlock) {
          vec a[kLanes], o[kLanes];
          if constexpr (In) {
#pragma GCC unroll 8
            for (int b = 0; b < kLanes; ++b) a[b] = load(c[b] - r);
            transpose8(a, o);
#pragma GCC unroll 8
            for (int q = 0; q < kLanes; ++q) store(p - q * kBlock, o[q]);
          } else {
#pragma GCC unroll 8
            for (int q = 0; q < kLanes; ++q) a[q] = load(p - q * kBlock);
            transpose8(a, o);
#pragma GCC unroll 8
            for (int b = 0; b < kLanes; ++b) store(c[b] - r, o[b]);
          }
        }
      }
      // The rest value by value: rows r0 .. sq0 - 1 and hi .. r1 - 1 (all
      // of them without squares, sq0 = hi).
      for (int b = 0; b < nb; ++b) {
        const std::int64_t j = n0 + b0 + b;
        const std::int64_t r0 = imax(from, imax(top(j), rmin)), r1 = imin(to, j);
        double* c = col(j) + j;  // c[-r] = A(r, j)
        double* d = row(rmin) + b0 + b;  // d[(r - rmin) kBlock] = P(r, b0 + b)
        const std::int64_t ranges[2][2] = {{r0, imin(sq0, r1)}, {imax(hi, r0), r1}};
        for (const auto& g : ranges)
          for (std::int64_t r = g[0]; r < g[1]; ++r) {
            if constexpr (In)
              d[(r - rmin) * kBlock] = c[-r];
            else
              c[-r] = d[(r - rmin) * kBlock];
          }
      }
    }
  }

  // Rows n0 + kLanes V0 .. + kLanes - 1 of the block against the rows above
  // the block, in the panel vectors V0 on (those that hold the later
  // columns).
  template <int V0>
  void block_rows() {
    constexpr int R = kLanes;
    const double* w = lpack.p + V0 * kLanes;  // w[t * kBlock + r]
    vec acc[R][kRowVecs];
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
      for (int v = V0; v < kRowVecs; ++v) acc[r][v] = vec{};
    const double* p = row(n0 - 1);
    for (std::int64_t t = 0; t < n0 - rmin; ++t, p -= kBlock, w += kBlock) {
      vec g[kRowVecs];
#pragma GCC unroll 4
      for (int v = V0; v < kRowVecs; ++v) g[v] = load(p + v * kLanes);
#pragma GCC unroll 16
      for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
        for (int v = V0; v < kRowVecs; ++v) acc[r][v] += w[r] * g[v];
    }
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r) {
      double* x = row(n0 + V0 * kLanes + r);
#pragma GCC unroll 4
      for (int v = V0; v < kRowVecs; ++v) store(x + v * kLanes, load(x + v * kLanes) - acc[r][v]);
    }
  }

  // Column j's rows inside the block back (those above it are back).
  void finish(std::int64_t j) {
    double* c = col(j) + j;  // c[-r] = A(r, j)
    for (std::int64_t r = imax(n0, top(j)); r < j; ++r) c[-r] = row(r)[j - n0];
  }

  // Row i of the block, its column finished, against the columns after it
  // (the panel vectors that hold them), with four partial sums a vector.
  void apply(std::int64_t i) {
    if (i >= n1) return;
    const std::int64_t len = i - imax(top(i), inside ? n0 : rmin);
    if (len <= 0) return;
    const double* u = col(i) + 1;  // u[t] = U(i - 1 - t, i)
    const int v0 = static_cast<int>(i + 1 - n0) / kLanes;
    const double* p = row(i - 1);
    vec s[4][kRowVecs];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
#pragma GCC unroll 4
      for (int v = 0; v < kRowVecs; ++v) s[k][v] = vec{};
    std::int64_t t = 0;
    for (; t + 4 <= len; t += 4)
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k)
#pragma GCC unroll 4
        for (int v = v0; v < kRowVecs; ++v) s[k][v] += u[t + k] * load(p - (t + k) * kBlock + v * kLanes);
    for (; t < len; ++t)
#pragma GCC unroll 4
      for (int v = v0; v < kRowVecs; ++v) s[0][v] += u[t] * load(p - t * kBlock + v * kLanes);
    double* x = row(i);
#pragma GCC unroll 4
    for (int v = v0; v < kRowVecs; ++v)
      store(x + v * kLanes, load(x + v * kLanes) - ((s[0][v] + s[1][v]) + (s[2][v] + s[3][v])));
  }
};
#else
// The lanes of kLanes vectors added pairwise as lanes_sum does, the sums in
// the lanes of one vector (lane b: vector b): the same additions in the same
// order, a level of the pairing at a time for all vectors together.
inline vec lanes_sums(const vec* a) {
#if defined(__AVX__)
  vec c[2];
  for (int k = 0; k < 2; ++k)
    c[k] = __builtin_shufflevector(a[2 * k], a[2 * k + 1], 0, 1, 4, 5) +
           __builtin_shufflevector(a[2 * k], a[2 * k + 1], 2, 3, 6, 7);
  return __builtin_shufflevector(c[0], c[1], 0, 2, 4, 6) + __builtin_shufflevector(c[0], c[1], 1, 3, 5, 7);
#else
  return __builtin_shufflevector(a[0], a[1], 0, 2) + __builtin_shufflevector(a[0], a[1], 1, 3);
#endif
}

static_assert(kCols % kLanes == 0, "the tiles' columns are summed a vector of them at a time");

// Rows i and i + 1 against kCols panel columns (Q[b][0] is row i, Q[b][-1]
// row i + 1, Q[b][1 + t] row i - 1 - t). The rows' values of row i - 1 - t
// are P0[t] and P1[t] for t < f, then T0[t - f] and T1[t - f], zero past
// their runs, so that both take whole vectors up to len (a multiple of the
// lanes); row i + 1 takes row i's new value last, by its value p1 of row i
// (none when take1 is false).
void row_pair_tile(const double* P0, const double* P1, std::int64_t f, const double* T0, const double* T1, double p1,
                   bool take1, double* const* Q, std::int64_t len) {
  vec a0[kCols], a1[kCols];
#pragma GCC unroll 16
  for (int b = 0; b < kCols; ++b) a0[b] = a1[b] = vec{};
  std::int64_t t = 0;
  for (; t < f; t += kLanes) {
    const vec u0 = load(P0 + t), u1 = load(P1 + t);
#pragma GCC unroll 16
    for (int b = 0; b < kCols; ++b) {
      const vec g = load(Q[b] + 1 + t);
      a0[b] += u0 * g;
      a1[b] += u1 * g;
    }
  }
  for (; t < len; t += kLanes) {
    const vec u0 = load(T0 + (t - f)), u1 = load(T1 + (t - f));
#pragma GCC unroll 16
    for (int b = 0; b < kCols; ++b) {
      const vec g = load(Q[b] + 1 + t);
      a0[b] += u0 * g;
      a1[b] += u1 * g;
    }
  }
  double s0[kCols], s1[kCols];
#pragma GCC unroll 16
  for (int b = 0; b < kCols; b += kLanes) {
    store(s0 + b, lanes_sums(a0 + b));
    store(s1 + b, lanes_sums(a1 + b));
  }
#pragma GCC unroll 16
  for (int b = 0; b < kCols; ++b) {
    Q[b][0] -= s0[b];
    if (take1) Q[b][-1] -= s1[b] + p1 * Q[b][0];
  }
}

// The block in reduction: its columns' rows rmin .. n1 - 1 in a panel, zero
// above each column's top, below its diagonal and for kLanes rows past
// rmin, in the column's own order: row r of column b at
// pan[b * ld + n1 - 1 - r]. Every row then meets all columns over the same
// run, and the zeros keep the rows above a top as they are. Kept between
// calls with two padded row copies.
struct Block {
  Scratch panel, rows;
  double* A = nullptr;
  const std::int32_t* maxa = nullptr;
  std::int64_t n0 = 0, n1 = 0, rmin = 0, ld = 0;
  int width = 0;
  std::int64_t mx(std::int64_t i) const { return maxa[i - 1]; }
  double* col(std::int64_t j) const { return A + (mx(j) - 1); }
  std::int64_t top(std::int64_t j) const { return j - (mx(j + 1) - mx(j)) + 1; }
  double* at(int b, std::int64_t r) { return panel.p + static_cast<std::int64_t>(b) * ld + (n1 - 1 - r); }
  // Rows lo .. j - 1 of column j, lo = max(top(j), rmin).
  std::int64_t count(std::int64_t j) const { return imax(0, j - imax(top(j), rmin)); }
  // Row i (and i + 1 when two) against the panel's columns from cb on.
  void rows_against_panel(std::int64_t i, bool two, int cb) {
    const std::int64_t len0 = i - imax(top(i), rmin);
    const std::int64_t lo1 = two ? imax(top(i + 1), rmin) : i + 1;
    const bool take1 = two && lo1 <= i;
    const std::int64_t len1 = take1 ? i - lo1 : 0;  // rows above row i
    const std::int64_t len = imax(len0, len1);
    if (len0 <= 0 && !take1) return;
    const std::int64_t padded = (len + kLanes - 1) / kLanes * kLanes;
    // Whole vectors inside both runs straight from the columns, the rest
    // from zero-padded copies.
    const std::int64_t f = (take1 ? imin(len0, len1) : len0) / kLanes * kLanes;
    const double* P0 = col(i) + 1;
    const double* P1 = take1 ? col(i + 1) + 2 : P0;  // no second row: any values, not used
    double* T0 = rows.p;
    double* T1 = T0 + ld;
    const std::int64_t r0 = imax(len0 - f, 0), r1 = imax(len1 - f, 0);
    std::memcpy(T0, P0 + f, static_cast<std::size_t>(r0) * sizeof(double));
    zero(T0 + r0, T0 + (padded - f));
    if (r1 > 0) std::memcpy(T1, P1 + f, static_cast<std::size_t>(r1) * sizeof(double));
    zero(T1 + r1, T1 + (padded - f));
    const double p1 = take1 ? col(i + 1)[1] : 0.0;
    double* Q[kCols];
    for (; cb < width; cb += kCols) {
      for (int b = 0; b < kCols; ++b) Q[b] = at(cb + b, i);
      row_pair_tile(P0, P1, f, T0, T1, p1, take1, Q, padded);
    }
  }

  bool begin(double* a, const std::int32_t* m, std::int64_t first, std::int64_t last) {
    A = a;
    maxa = m;
    n0 = first;
    n1 = last;
    const int nb = static_cast<int>(n1 - n0 + 1);
    rmin = n0;
    for (std::int64_t j = n0; j <= n1; ++j) rmin = imin(rmin, top(j));
    width = ((nb + kCols - 1) / kCols) * kCols;
    ld = (n1 - rmin) + kLanes;
    if (!panel.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(ld)) ||
        !rows.reserve(static_cast<std::size_t>(2 * ld))) {
      A = nullptr;
      return false;
    }
    for (int b = 0; b < width; ++b) {
      double* pc = panel.p + static_cast<std::int64_t>(b) * ld;
      if (b >= nb) {
        zero(pc, pc + ld);
        continue;
      }
      const std::int64_t j = n0 + b, c = count(j);
      double* at_first = at(b, j - 1);
      zero(pc, at_first);
      std::memcpy(at_first, col(j) + 1, static_cast<std::size_t>(c) * sizeof(double));
      zero(at_first + c, pc + ld);
    }
    // The rows above the block, two at a time.
    for (std::int64_t i = rmin + 1; i < n0; i += 2) rows_against_panel(i, i + 1 < n0, 0);
    return true;
  }

  void finish(std::int64_t j) {
    std::memcpy(col(j) + 1, at(static_cast<int>(j - n0), j - 1), static_cast<std::size_t>(count(j)) * sizeof(double));
  }

  void apply(std::int64_t i) {
    if (i >= n1) return;
    const int first = static_cast<int>(i + 1 - n0);
    rows_against_panel(i, false, first / kCols * kCols);
  }
};

#endif

thread_local Block block;


void limit_scratch(std::size_t values) { scratch_limit = values; }

double dot(const double* x, const double* y, std::int64_t n) {
  vec s0 = vec{}, s1 = vec{};
  std::int64_t l = 0;
  for (; l + 2 * kLanes <= n; l += 2 * kLanes) {
    s0 += load(x + l) * load(y + l);
    s1 += load(x + l + kLanes) * load(y + l + kLanes);
  }
  double s = lanes_sum(s0 + s1);
  for (; l < n; ++l) s += x[l] * y[l];
  return s;
}


bool begin_factor(std::int64_t neq) {
  factor_n = neq;
  if (!recip.reserve(static_cast<std::size_t>(neq + 1))) {
    recip_n = 0;
    return false;
  }
  recip_n = neq;
  return true;
}

void set_pivot(std::int64_t n, double d) {
  if (recip_n > 0 && n <= recip_n) recip.p[recip_n - n] = 1.0 / d;
}

double divide_column(double* g, const double* A, const std::int32_t* maxa, std::int64_t n, std::int64_t m) {
  vec acc = vec{};
  double tail = 0.0;
  std::int64_t i = 0;
  if (recip_n >= n) {
    // c = g times the reciprocal of the row's pivot.
    const double* rc = recip.p + (recip_n - n + 1);  // row n - 1 - t at rc[t]
#if defined(__AVX512F__)
    // Four sums, so that the additions of a column's few vectors need not
    // wait for one another.
    vec more[3] = {};
    for (; i + 4 * kLanes <= m; i += 4 * kLanes) {
      vec gv[4], cv[4];
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k) {
        gv[k] = load(g + i + k * kLanes);
        cv[k] = gv[k] * load(rc + i + k * kLanes);
        store(g + i + k * kLanes, cv[k]);
      }
      acc += cv[0] * gv[0];
      more[0] += cv[1] * gv[1];
      more[1] += cv[2] * gv[2];
      more[2] += cv[3] * gv[3];
    }
    acc = (acc + more[0]) + (more[1] + more[2]);
#endif
    for (; i + kLanes <= m; i += kLanes) {
      const vec gv = load(g + i);
      const vec cv = gv * load(rc + i);
      acc += cv * gv;
      store(g + i, cv);
    }
    for (; i < m; ++i) {
      const double cv = g[i] * rc[i];
      tail += cv * g[i];
      g[i] = cv;
    }
    return lanes_sum(acc) + tail;
  }
  // Without the reciprocals: the pivots gathered in runs, divided several at
  // a time.
  constexpr std::int64_t kRun = 64;
  double d[kRun];
  for (std::int64_t t0 = 0; t0 < m; t0 += kRun) {
    const std::int64_t c = m - t0 < kRun ? m - t0 : kRun;
    for (std::int64_t k = 0; k < c; ++k) d[k] = A[maxa[n - t0 - k - 2] - 1];  // row n - 1 - t0 - k
    double* gt = g + t0;
    std::int64_t k = 0;
    for (; k + kLanes <= c; k += kLanes) {
      const vec gv = load(gt + k);
      const vec cv = gv / load(d + k);
      acc += cv * gv;
      store(gt + k, cv);
    }
    for (; k < c; ++k) {
      const double cv = gt[k] / d[k];
      tail += cv * gt[k];
      gt[k] = cv;
    }
  }
  return lanes_sum(acc) + tail;
}

bool begin_block(double* A, const std::int32_t* maxa, std::int64_t n0, std::int64_t n1) {
  return block.begin(A, maxa, n0, n1);
}

void finish_column(std::int64_t j) { block.finish(j); }

void apply_row(std::int64_t i) { block.apply(i); }

}  // namespace

namespace detail {
extern const Kernel KALMO_SKYLINE_KERNEL;
const Kernel KALMO_SKYLINE_KERNEL = {kPath,        kName,     begin_block, finish_column, apply_row,
                                     dot,          begin_factor, set_pivot, divide_column, limit_scratch};
}  // namespace detail

}  // namespace skyline
