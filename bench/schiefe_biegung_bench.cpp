// The biaxial bending unit: the strain-plane iteration of each kind on the
// worked column (0.4 x 0.6, four bars of 15 cm², N -1200, My 450, Mz 220)
// and on a polygon of 100 vertices with 150 bars, time per calculation.
// "--ebenen" prints the converged planes (strain at the origin in per mille,
// curvatures in per mille per metre) for the fibre peer
// (bench/schiefe_biegung_fasern.py) to compare with.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "design/schiefe_biegung.h"
#include "design/stb_zustand.h"

namespace {

void material() {
  std::int64_t norm = 3;
  STB_SET_NORM(norm);
  STB_SET_MATERIAL(25, 1, 0, 1, 1.5, 1.15, 0);
}

void stab(double y, double z, double as) {
  auto& u = SB_EINHEIT;
  auto& s = u.stab[std::size_t(u.m++)];
  s = SB_STAB{};
  s.y = y;
  s.z = z;
  s.start = as;
  s.max = 999.0;
}

void saeule(std::int64_t art) {
  SB_INIT();
  material();
  SB_SET_PARAMETER(0.01, art, 1, 0, 1, 100, 1, 0.0);
  SB_QUERSCHNITT_GENERIEREN(1, 0.4, 0.6, 0, 0, 0, 0, 0.05, 0.05, 0, 0);
  SB_EINHEIT.m = 0;
  for (double y : {0.15, -0.15})
    for (double z : {0.25, -0.25}) stab(y, z, 15.0);
  SB_SET_LASTEN(-1200, 450, 220, 1.0, 0, 0, 0);
}

// A circle of radius 0.3 m as 99 vertices and the closing one; 150 bars of
// 2 cm² on a ring of radius 0.25 m.
void vieleck(std::int64_t art) {
  SB_INIT();
  material();
  SB_SET_PARAMETER(0.01, art, 1, 0, 1, 100, 1, 0.0);
  auto& u = SB_EINHEIT;
  u.n = 100;
  for (int k = 0; k < 100; ++k) {
    const double w = 2.0 * M_PI * (k % 99) / 99.0;
    u.y[std::size_t(k)] = 0.3 * std::cos(w);
    u.z[std::size_t(k)] = 0.3 * std::sin(w);
  }
  u.m = 0;
  for (int j = 0; j < 150; ++j) {
    const double w = 2.0 * M_PI * j / 150.0;
    stab(0.25 * std::cos(w), 0.25 * std::sin(w), 2.0);
  }
  SB_SET_LASTEN(-2000, 250, 150, 1.0, 0, 0, 0);
}

void rechnen() {
  if (SB_RECHNEN(1) != 0) {
    std::fprintf(stderr, "SB_RECHNEN abgelehnt\n");
    std::abort();
  }
}

void BM_Saeule(benchmark::State& state) {
  for (auto _ : state) {
    saeule(state.range(0));
    rechnen();
    benchmark::DoNotOptimize(SB_EINHEIT.rz.ebene);
  }
}
BENCHMARK(BM_Saeule)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_Vieleck(benchmark::State& state) {
  for (auto _ : state) {
    vieleck(state.range(0));
    rechnen();
    benchmark::DoNotOptimize(SB_EINHEIT.rz.ebene);
  }
}
BENCHMARK(BM_Vieleck)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The plane in per mille and per mille per metre (calculation units are
// absolute strains over decimetres).
void ebene_zeigen(const char* name, std::int64_t art) {
  const auto& e = SB_EINHEIT.rz.ebene;
  std::printf("%s %lld %.6f %.6f %.6f %lld\n", name, static_cast<long long>(art), e[0] * 1000.0,
              e[1] * 1000.0 * 10.0, e[2] * 1000.0 * 10.0, static_cast<long long>(SB_EINHEIT.rz.zaehler));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--ebenen") == 0) {
    for (std::int64_t art : {1, 2, 3}) {
      saeule(art);
      rechnen();
      ebene_zeigen("saeule", art);
      vieleck(art);
      rechnen();
      ebene_zeigen("vieleck", art);
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
