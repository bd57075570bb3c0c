// Factorisation and solve of the in-core skyline solver on n x n plane grid
// models (two degrees of freedom per node, renumbered by the solver's own
// Cuthill-McKee search), side by side with Eigen's SimplicialLDLT on the
// same matrix and ordering and with its own AMD ordering, and with CHOLMOD
// with its own ordering (on the BLAS that the context names). The skyline's
// factorisation also reports its rate as a percentage of Eigen's dense LLT
// of a 2000 x 2000 matrix, measured in the same run with the same flags.
//
// GFLOP/s counts the multiply-adds of each method's own factor pattern:
// sum over the columns of L of c(c + 1) with c the off-diagonal count of the
// column (two flops a multiply-add).
#include <benchmark/benchmark.h>
#include <cholmod.h>
#include <link.h>
#include <unistd.h>

#include <Eigen/Cholesky>
#include <Eigen/Dense>
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "solver/libs/units.h"
#include "solver/root/skyline_kernel.h"
#include "solver/root/solvers.h"
#include "tests/solver/root/grid_model.h"

namespace {

struct Case {
  gridmodel::Model model;
  gridmodel::Storage sky;           // assembled skyline (isolver 1)
  double sky_flops = 0;
  Eigen::SparseMatrix<double> lower;  // the same matrix, lower triangle, no zeros of the profile
};

Case& model(int n) {
  static std::map<int, std::unique_ptr<Case>> cases;
  auto& c = cases[n];
  if (!c) {
    c = std::make_unique<Case>();
    // The renumbering's console lines stay out of the benchmark's table.
    std::string console;
    detail::sulmio::set_console_capture(&console);
    if (!gridmodel::build(c->model, n) || !gridmodel::assemble(c->model, 1, c->sky)) std::abort();
    const int neq = c->model.neq;
    // Column counts of L inside the envelope: rows i > j whose first row
    // i - mht(i) lies at or above j.
    std::vector<long long> cnt(neq + 2, 0);
    for (int i = 1; i <= neq; ++i) {
      const int first = i - c->model.mht[i - 1];
      if (first < i) {
        ++cnt[first];
        --cnt[i];
      }
    }
    long long run = 0;
    for (int j = 1; j <= neq; ++j) {
      run += cnt[j];
      c->sky_flops += static_cast<double>(run) * (run + 1);
    }
    std::vector<Eigen::Triplet<double>> t;
    for (int i = 1; i <= neq; ++i)
      for (int k = 0; k <= c->model.mht[i - 1]; ++k) {
        const double v = c->sky.a[c->sky.maxa[i - 1] + k - 1];
        if (v != 0.0 || k == 0) t.emplace_back(i - 1, i - 1 - k, v);  // row i, column i - k: lower part
      }
    c->lower.resize(neq, neq);
    c->lower.setFromTriplets(t.begin(), t.end());
    c->lower.makeCompressed();
    detail::sulmio::set_console_capture(nullptr);
  }
  numblk::isolver() = 1;
  numblk::neq() = c->model.neq;
  return *c;
}

void counters(benchmark::State& state, const Case& c, double flops) {
  state.counters["neq"] = c.model.neq;
  state.counters["nwk"] = static_cast<double>(c.sky.nwk);
  state.counters["flop"] = flops;
  state.counters["GFLOP/s"] = benchmark::Counter(flops * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}

// Eigen's dense LLT of an n x n matrix (n^3 / 3 flops), GFLOP/s, the best
// of a few runs.
double dense_llt_rate(int n) {
  Eigen::MatrixXd m = Eigen::MatrixXd::Random(n, n);
  Eigen::MatrixXd spd = m * m.transpose() + n * Eigen::MatrixXd::Identity(n, n);
  double best = 0;
  for (int r = 0; r < 3; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    Eigen::LLT<Eigen::MatrixXd> llt(spd);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(llt.matrixLLT().data());
    best = std::max(best, static_cast<double>(n) * n * n / 3.0 / s * 1e-9);
  }
  return best;
}

constexpr int kDenseN = 2000;

double reference_rate() {
  static const double rate = dense_llt_rate(kDenseN);
  return rate;
}

void BM_EigenDenseLLT(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Eigen::MatrixXd m = Eigen::MatrixXd::Random(n, n);
  Eigen::MatrixXd spd = m * m.transpose() + n * Eigen::MatrixXd::Identity(n, n);
  for (auto _ : state) {
    Eigen::LLT<Eigen::MatrixXd> llt(spd);
    benchmark::DoNotOptimize(llt.matrixLLT().data());
  }
  const double flops = static_cast<double>(n) * n * n / 3.0;
  state.counters["flop"] = flops;
  state.counters["GFLOP/s"] = benchmark::Counter(flops * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SkylineFactor(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  const double dense = reference_rate();
  std::vector<double> a;
  double best = 1e300;
  for (auto _ : state) {
    a = c.sky.a;
    const auto t0 = std::chrono::steady_clock::now();
    if (COLSOL(a.data(), nullptr, c.sky.maxa.data(), c.model.neq, 1)) state.SkipWithError("factorisation failed");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(a.data());
    state.SetIterationTime(s);
    best = std::min(best, s);
  }
  counters(state, c, c.sky_flops);
  // The percentage compares best runs with best runs (the dense rate is
  // the best of three), which a busy machine disturbs least.
  state.counters["best GFLOP/s"] = c.sky_flops / best * 1e-9;
  state.counters["%LLT"] = 100.0 * c.sky_flops / best * 1e-9 / dense;
  state.counters["LLT GFLOP/s"] = dense;
}

// The largest difference, relative to the largest value, between the
// solution x and that of the same elimination done column by column with
// one running sum per inner product.
double relative_difference(const Case& c, const std::vector<double>& x) {
  std::vector<double> ref = c.sky.a, xr = c.model.load;
  gridmodel::colsol_by_columns(ref, c.sky.maxa, c.model.neq);
  COLSOL(ref.data(), xr.data(), c.sky.maxa.data(), c.model.neq, 2);
  double diff = 0, big = 0;
  for (std::size_t i = 0; i < xr.size(); ++i) {
    diff = std::max(diff, std::fabs(x[i] - xr[i]));
    big = std::max(big, std::fabs(xr[i]));
  }
  return diff / big;
}

// Also the relative difference against the column-by-column elimination.
void BM_SkylineSolve(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  std::vector<double> a = c.sky.a, x;
  COLSOL(a.data(), nullptr, c.sky.maxa.data(), c.model.neq, 1);
  for (auto _ : state) {
    state.PauseTiming();
    x = c.model.load;
    state.ResumeTiming();
    COLSOL(a.data(), x.data(), c.sky.maxa.data(), c.model.neq, 2);
    benchmark::DoNotOptimize(x.data());
  }
  counters(state, c, 4.0 * static_cast<double>(c.sky.nwk));
  state.counters["rel diff"] = relative_difference(c, x);
}

using EigenLDLT = Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::NaturalOrdering<int>>;
using EigenLDLTAmd = Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>>;

template <class F>
double eigen_flops(const F& f) {
  const auto& L = f.matrixL().nestedExpression();
  double flops = 0;
  for (int j = 0; j < L.outerSize(); ++j) {
    const double c = L.outerIndexPtr()[j + 1] - L.outerIndexPtr()[j];
    flops += c * (c + 1);
  }
  return flops;
}

template <class F>
void eigen_factor(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  F f;
  f.analyzePattern(c.lower);
  for (auto _ : state) {
    f.factorize(c.lower);
    if (f.info() != Eigen::Success) state.SkipWithError("factorisation failed");
  }
  counters(state, c, eigen_flops(f));
}

template <class F>
void eigen_solve(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  F f;
  f.compute(c.lower);
  const Eigen::Map<const Eigen::VectorXd> b(c.model.load.data(), c.model.neq);
  Eigen::VectorXd x;
  for (auto _ : state) {
    x = f.solve(b);
    benchmark::DoNotOptimize(x.data());
  }
  const auto& L = f.matrixL().nestedExpression();
  counters(state, c, 4.0 * static_cast<double>(L.nonZeros()));
}

void BM_EigenLDLTFactor(benchmark::State& state) { eigen_factor<EigenLDLT>(state); }
void BM_EigenLDLTSolve(benchmark::State& state) { eigen_solve<EigenLDLT>(state); }
void BM_EigenLDLTAmdFactor(benchmark::State& state) { eigen_factor<EigenLDLTAmd>(state); }
void BM_EigenLDLTAmdSolve(benchmark::State& state) { eigen_solve<EigenLDLTAmd>(state); }

// CHOLMOD with its default ordering (AMD or METIS, supernodal), on one
// thread.
struct Cholmod {
  cholmod_common cm;
  cholmod_sparse* A = nullptr;
  cholmod_factor* L = nullptr;
  explicit Cholmod(const Case& c) {
    cholmod_start(&cm);
    const auto& m = c.lower;
    A = cholmod_allocate_sparse(m.rows(), m.cols(), m.nonZeros(), 1, 1, -1, CHOLMOD_REAL, &cm);
    auto* p = static_cast<int*>(A->p);
    auto* i = static_cast<int*>(A->i);
    auto* x = static_cast<double*>(A->x);
    for (int j = 0; j <= m.cols(); ++j) p[j] = m.outerIndexPtr()[j];
    for (int k = 0; k < m.nonZeros(); ++k) {
      i[k] = m.innerIndexPtr()[k];
      x[k] = m.valuePtr()[k];
    }
    L = cholmod_analyze(A, &cm);
  }
  ~Cholmod() {
    cholmod_free_factor(&L, &cm);
    cholmod_free_sparse(&A, &cm);
    cholmod_finish(&cm);
  }
};

void BM_CholmodFactor(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  Cholmod ch(c);
  const double flops = ch.cm.fl;
  for (auto _ : state) {
    if (!cholmod_factorize(ch.A, ch.L, &ch.cm)) state.SkipWithError("factorisation failed");
  }
  counters(state, c, flops);
}

void BM_CholmodSolve(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  Cholmod ch(c);
  cholmod_factorize(ch.A, ch.L, &ch.cm);
  cholmod_dense* b = cholmod_allocate_dense(c.model.neq, 1, c.model.neq, CHOLMOD_REAL, &ch.cm);
  std::copy(c.model.load.begin(), c.model.load.end(), static_cast<double*>(b->x));
  for (auto _ : state) {
    cholmod_dense* x = cholmod_solve(CHOLMOD_A, ch.L, b, &ch.cm);
    benchmark::DoNotOptimize(x);
    cholmod_free_dense(&x, &ch.cm);
  }
  counters(state, c, 4.0 * ch.cm.lnz);
  cholmod_free_dense(&b, &ch.cm);
}

// The BLAS and LAPACK libraries this process has loaded (CHOLMOD's), by
// their resolved paths.
std::string loaded_blas() {
  std::string found;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("blas") != std::string::npos || name.find("lapack") != std::string::npos) {
          char real[PATH_MAX];
          auto* out = static_cast<std::string*>(data);
          if (!out->empty()) *out += ", ";
          *out += ::realpath(name.c_str(), real) ? real : name.c_str();
        }
        return 0;
      },
      &found);
  return found.empty() ? "none loaded" : found;
}

// The skyline's factorisation against the dense LLT, paired: in each round
// the LLT rate is measured right before and right after the skyline's in the
// same process, so that a change of the machine's load between the two
// moves both. Each measurement is the best of several runs; the ratio of a
// round is the skyline's best rate over the mean of the two LLT rates
// around it. Prints one line a round and the median of the ratios.
int paired_table(int rounds, const std::vector<int>& sizes) {
  std::printf("paired rounds: skyline best GFLOP/s against Eigen LLT %d x %d (best of 3) before and after\n", kDenseN,
              kDenseN);
  for (int n : sizes) {
    Case& c = model(n);
    std::vector<double> ratios;
    std::printf("n = %d (neq %d)\n round  LLT before  skyline  LLT after  %%LLT\n", n, c.model.neq);
    for (int r = 1; r <= rounds; ++r) {
      const double before = dense_llt_rate(kDenseN);
      // As many factorisations as fit into about 0.3 s (at least 5).
      double best = 1e300, spent = 0;
      std::vector<double> a;
      for (int k = 0; k < 5 || spent < 0.3; ++k) {
        a = c.sky.a;
        const auto t0 = std::chrono::steady_clock::now();
        if (COLSOL(a.data(), nullptr, c.sky.maxa.data(), c.model.neq, 1)) return 1;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(a.data());
        best = std::min(best, s);
        spent += s;
      }
      const double after = dense_llt_rate(kDenseN);
      const double sky = c.sky_flops / best * 1e-9;
      const double ratio = 100.0 * sky / (0.5 * (before + after));
      ratios.push_back(ratio);
      std::printf(" %5d  %10.1f  %7.1f  %9.1f  %5.1f\n", r, before, sky, after, ratio);
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t m = ratios.size();
    const double median = m % 2 ? ratios[m / 2] : 0.5 * (ratios[m / 2 - 1] + ratios[m / 2]);
    std::vector<double> a = c.sky.a, x = c.model.load;
    if (COLSOL(a.data(), nullptr, c.sky.maxa.data(), c.model.neq, 1) ||
        COLSOL(a.data(), x.data(), c.sky.maxa.data(), c.model.neq, 2))
      return 1;
    std::printf(" median %%LLT %.1f (lowest %.1f, highest %.1f); rel diff of the solution %.3g\n", median,
                ratios.front(), ratios.back(), relative_difference(c, x));
  }
  return 0;
}

#define GRID_SIZES Arg(50)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_EigenDenseLLT)->Arg(kDenseN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkylineFactor)->GRID_SIZES->UseManualTime();
BENCHMARK(BM_EigenLDLTFactor)->GRID_SIZES;
BENCHMARK(BM_EigenLDLTAmdFactor)->GRID_SIZES;
BENCHMARK(BM_CholmodFactor)->GRID_SIZES;
BENCHMARK(BM_SkylineSolve)->GRID_SIZES;
BENCHMARK(BM_EigenLDLTSolve)->GRID_SIZES;
BENCHMARK(BM_EigenLDLTAmdSolve)->GRID_SIZES;
BENCHMARK(BM_CholmodSolve)->GRID_SIZES;

}  // namespace

int main(int argc, char** argv) {
  // CHOLMOD and OpenBLAS read their thread counts when they are loaded, and
  // Debian's CHOLMOD asks for 4 OpenMP threads whatever OMP_NUM_THREADS
  // says: the program starts itself once more with the OpenMP thread limit
  // at one, so that every peer runs on one core as the skyline does.
  const char* limit = std::getenv("OMP_THREAD_LIMIT");
  if (!limit || std::string(limit) != "1") {
    ::setenv("OMP_THREAD_LIMIT", "1", 1);
    ::setenv("OMP_NUM_THREADS", "1", 1);
    ::setenv("OPENBLAS_NUM_THREADS", "1", 1);
    ::execv("/proc/self/exe", argv);
  }
  // "--paired [rounds [n,n,...]]": the paired table of the skyline against
  // the dense LLT (by default n = 50 and 100) instead of the benchmarks.
  if (argc >= 2 && std::string(argv[1]) == "--paired") {
    std::printf("skyline kernel: %s\n", skyline::kernel_name());
    std::vector<int> sizes;
    if (argc >= 4)
      for (const char* p = argv[3]; *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p || n < 2 || n > 1000) {
          std::fprintf(stderr, "grid sizes: numbers from 2 to 1000, separated by commas\n");
          return 2;
        }
        sizes.push_back(static_cast<int>(n));
        p = *end == ',' ? end + 1 : end;
      }
    if (sizes.empty()) sizes = {50, 100};
    return paired_table(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 9, sizes);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("skyline kernel", skyline::kernel_name());
  benchmark::AddCustomContext("CHOLMOD BLAS", loaded_blas());
  benchmark::AddCustomContext("CHOLMOD threads", std::string("OMP_THREAD_LIMIT=") + std::getenv("OMP_THREAD_LIMIT"));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
