// The entry points of the skyline kernel: each call goes to the kernel of
// the path in use, chosen at first use from the processor's features.
#include <atomic>
#include <cpuid.h>
#include <cstdlib>
#include <cstring>

#include "solver/root/skyline_kernel.h"

namespace skyline {
namespace detail {
#ifdef KALMO_SKYLINE_ONE_KERNEL
// A build for one instruction set (KALMO_SKYLINE_ARCH) carries that kernel
// alone.
extern const Kernel kernel_arch;
const Kernel* const kBuilt[] = {&kernel_arch};
#else
extern const Kernel kernel_sse2, kernel_avx2, kernel_avx512;
const Kernel* const kBuilt[] = {&kernel_sse2, &kernel_avx2, &kernel_avx512};
#endif
}  // namespace detail

namespace {

using detail::Kernel;

const Kernel* built(Path p) {
  for (const Kernel* k : detail::kBuilt)
    if (k->path == p) return k;
  return nullptr;
}

#ifndef KALMO_SKYLINE_ONE_KERNEL
// A bit of a CPUID leaf (features without a register state of their own,
// which the compilers' feature test does not name in every version).
bool cpuid_bit(unsigned leaf, int reg, int bit) {
  unsigned r[4] = {};
  if (!__get_cpuid(leaf, &r[0], &r[1], &r[2], &r[3])) return false;
  return (r[reg] >> bit) & 1u;
}

// x86-64-v3, feature by feature (the level's own name is not understood by
// every compiler's test): AVX, AVX2, FMA, BMI1, BMI2, LZCNT, MOVBE, F16C on
// top of the x86-64-v2 set. The compiler's test of AVX and AVX2 includes the
// system's support of the wider registers.
bool runs_v3() {
  return __builtin_cpu_supports("sse3") && __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1") &&
         __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("avx") &&
         __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && cpuid_bit(1, 2, 22) /* MOVBE */ && cpuid_bit(1, 2, 29) /* F16C */ &&
         cpuid_bit(0x80000001u, 2, 5) /* LZCNT */;
}

// x86-64-v4: x86-64-v3 and AVX-512 F, BW, CD, DQ, VL.
bool runs_v4() {
  return runs_v3() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl");
}
#endif

// The processor runs path p (the instruction sets the kernels are compiled
// for: x86-64, x86-64-v3, x86-64-v4).
bool processor_runs(Path p) {
#ifdef KALMO_SKYLINE_ONE_KERNEL
  // Built for the machine it runs on.
  return true;
#else
  __builtin_cpu_init();
  switch (p) {
    case Path::sse2: return true;
    case Path::avx2: return runs_v3();
    case Path::avx512: return runs_v4();
  }
  return false;
#endif
}

const Kernel* choose() {
  if (const char* e = std::getenv("KALMO_SKYLINE_PATH"))
    for (int i = 0; i < kPaths; ++i)
      if (std::strcmp(e, path_label(Path(i))) == 0 && path_available(Path(i))) return built(Path(i));
  for (int i = kPaths - 1; i >= 0; --i)
    if (path_available(Path(i))) return built(Path(i));
  return detail::kBuilt[0];
}

std::atomic<const Kernel*> active{nullptr};

inline const Kernel& kernel() {
  const Kernel* k = active.load(std::memory_order_relaxed);
  if (!k) {
    k = choose();
    active.store(k, std::memory_order_relaxed);
  }
  return *k;
}

}  // namespace

const char* path_label(Path p) {
  switch (p) {
    case Path::sse2: return "sse2";
    case Path::avx2: return "avx2";
    case Path::avx512: return "avx512";
  }
  return "?";
}

bool path_available(Path p, const char** why) {
  const char* missing = nullptr;
  if (!built(p))
    missing = "this build carries one kernel only (KALMO_SKYLINE_ARCH)";
  else if (!processor_runs(p))
    missing = p == Path::avx512 ? "the processor (or the system) lacks AVX-512 (x86-64-v4)"
                                : "the processor (or the system) lacks AVX2 and FMA (x86-64-v3)";
  if (why) *why = missing;
  return !missing;
}

Path current_path() { return kernel().path; }

bool use_path(Path p) {
  if (!path_available(p)) return false;
  active.store(built(p), std::memory_order_relaxed);
  return true;
}

void choose_path() { active.store(choose(), std::memory_order_relaxed); }

const char* kernel_name() { return kernel().name; }

void limit_scratch(std::size_t values) {
  for (const Kernel* k : detail::kBuilt) k->limit_scratch(values);
}

bool begin_block(double* A, const std::int32_t* maxa, std::int64_t n0, std::int64_t n1) {
  return kernel().begin_block(A, maxa, n0, n1);
}
void finish_column(std::int64_t j) { kernel().finish_column(j); }
void apply_row(std::int64_t j) { kernel().apply_row(j); }
double dot(const double* x, const double* y, std::int64_t n) { return kernel().dot(x, y, n); }
bool begin_factor(std::int64_t neq) { return kernel().begin_factor(neq); }
void set_pivot(std::int64_t n, double d) { kernel().set_pivot(n, d); }
double divide_column(double* g, const double* A, const std::int32_t* maxa, std::int64_t n, std::int64_t m) {
  return kernel().divide_column(g, A, maxa, n, m);
}

}  // namespace skyline
