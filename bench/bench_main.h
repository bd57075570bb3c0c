// The main of a benchmark program that also has a paired mode: "--paired N"
// runs N rounds of the program's own side-by-side timing instead of the
// registered benchmarks; and the timing of two runs in turns.
#pragma once
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace benchutil {

inline int main_mit_runden(int argc, char** argv, void (*gepaart)(int runden)) {
  if (argc == 3 && std::strcmp(argv[1], "--paired") == 0) {
    gepaart(std::max(1, std::atoi(argv[2])));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The time f takes: wall clock, and the process's CPU (user and system);
// wand -1 when f gives false.
struct Zeit {
  double wand = -1, cpu = 0;
};

inline double cpu_sekunden() {
  struct rusage r {};
  ::getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

template <class F>
Zeit sekunden(F f) {
  const auto anfang = std::chrono::steady_clock::now();
  const double cpu = cpu_sekunden();
  if (!f()) return {};
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count(), cpu_sekunden() - cpu};
}

// Runs a and b back to back in each round (the order alternating), so that
// the load of a shared machine falls on both alike; each gives the Zeit of
// its timed part. The ratios b / a per round of the wall clock and of the
// CPU time, their medians and ranges; the round's time is both parts' wall
// clock.
template <class A, class B>
void paar(benchmark::State& st, A a, B b) {
  std::vector<double> q, qc;
  for (auto _ : st) {
    Zeit t[2];
    for (int k = 0; k < 2; ++k) {
      const int w = (q.size() % 2 == 0) ? k : 1 - k;
      t[w] = w == 0 ? a() : b();
    }
    if (t[0].wand <= 0 || t[1].wand < 0) {
      st.SkipWithError("a run failed");
      return;
    }
    st.SetIterationTime(t[0].wand + t[1].wand);
    q.push_back(t[1].wand / t[0].wand);
    qc.push_back(t[0].cpu > 0 ? t[1].cpu / t[0].cpu : 0);
  }
  std::sort(q.begin(), q.end());
  std::sort(qc.begin(), qc.end());
  st.counters["ratio_median"] = q[q.size() / 2];
  st.counters["ratio_min"] = q.front();
  st.counters["ratio_max"] = q.back();
  st.counters["cpu_ratio_median"] = qc[qc.size() / 2];
  st.counters["cpu_ratio_min"] = qc.front();
  st.counters["cpu_ratio_max"] = qc.back();
}

}  // namespace benchutil
