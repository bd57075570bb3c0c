// Factorisation and solve of the in-core skyline solver on n x n plane grid
// models (two degrees of freedom per node, renumbered by the solver's own
// Cuthill-McKee search), side by side with Eigen's SimplicialLDLT on the
// same matrix and ordering and with CHOLMOD with its own ordering.
//
// GFLOP/s counts the multiply-adds of each method's own factor pattern:
// sum over the columns of L of c(c + 1) with c the off-diagonal count of the
// column (two flops a multiply-add).
#include <benchmark/benchmark.h>
#include <cholmod.h>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "solver/libs/units.h"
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

void BM_SkylineFactor(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  std::vector<double> a;
  for (auto _ : state) {
    state.PauseTiming();
    a = c.sky.a;
    state.ResumeTiming();
    if (COLSOL(a.data(), nullptr, c.sky.maxa.data(), c.model.neq, 1)) state.SkipWithError("factorisation failed");
    benchmark::DoNotOptimize(a.data());
  }
  counters(state, c, c.sky_flops);
}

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
}

using EigenLDLT = Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::NaturalOrdering<int>>;

double eigen_flops(const EigenLDLT& f) {
  const auto& L = f.matrixL().nestedExpression();
  double flops = 0;
  for (int j = 0; j < L.outerSize(); ++j) {
    const double c = L.outerIndexPtr()[j + 1] - L.outerIndexPtr()[j];
    flops += c * (c + 1);
  }
  return flops;
}

void BM_EigenLDLTFactor(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  EigenLDLT f;
  f.analyzePattern(c.lower);
  for (auto _ : state) {
    f.factorize(c.lower);
    if (f.info() != Eigen::Success) state.SkipWithError("factorisation failed");
  }
  counters(state, c, eigen_flops(f));
}

void BM_EigenLDLTSolve(benchmark::State& state) {
  Case& c = model(static_cast<int>(state.range(0)));
  EigenLDLT f;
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

#define GRID_SIZES Arg(50)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SkylineFactor)->GRID_SIZES;
BENCHMARK(BM_EigenLDLTFactor)->GRID_SIZES;
BENCHMARK(BM_CholmodFactor)->GRID_SIZES;
BENCHMARK(BM_SkylineSolve)->GRID_SIZES;
BENCHMARK(BM_EigenLDLTSolve)->GRID_SIZES;
BENCHMARK(BM_CholmodSolve)->GRID_SIZES;

}  // namespace

BENCHMARK_MAIN();
