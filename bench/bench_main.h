// The main of a benchmark program that also has a paired mode: "--paired N"
// runs N rounds of the program's own side-by-side timing instead of the
// registered benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

}  // namespace benchutil
