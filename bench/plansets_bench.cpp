// Plan datasets: saving and reading a plan of 400 000 element rows (with
// 400 000 points and 62 000 text lines) through the record-file database,
// compared with writing and reading the same number of bytes with plain
// file I/O.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"

namespace {

constexpr std::int64_t kElemente = 400000;
constexpr std::int64_t kPunkte = 400000;
constexpr std::int64_t kZeilen = 62000;

std::string folder() { return benchutil::scratch_folder("kalmo-planbench"); }

void plan_fuellen() {
  kdb::felder_leeren();
  for (std::int64_t r = 1; r <= kElemente; ++r) {
    for (int c = 1; c <= 13; ++c) E_FELD.I(r, c) = r * 13 + c;
    E_FELD.I(r, 1) = 30;
    E_FELD.R(r, 1) = r * 0.5;
    E_FELD.R(r, 2) = -r * 0.25;
  }
  E_FELD.anzahl = kElemente;
  for (std::int64_t p = 1; p <= kPunkte; ++p) {
    P_FELD.I(p, 1) = 10;
    P_FELD.I(p, 4) = 1;
    P_FELD.X(p) = p * 0.01;
    P_FELD.Y(p) = p * 0.02;
  }
  P_FELD.anzahl = kPunkte;
  for (std::int64_t t = 1; t <= kZeilen; ++t) T_FELD.line(t)[0] = 'A';
  T_FELD.anzahl = kZeilen;
}

// Bytes of the plan's datasets.
std::size_t plan_bytes() {
  return static_cast<std::size_t>(kElemente * 15 * 8 + kPunkte * 7 * 8 + kZeilen * 80 + 512 * 8);
}

void plan_speichern(const std::string& f) {
  const std::int64_t mode = 0;
  if (SELEM(f, "PLAN", mode) || SPKTE(f, "PLAN", mode) || SPE_TEXT(f, "PLAN", mode) || SPLAN(mode, f, "PLAN"))
    std::abort();
}

void BM_PlanSpeichern(benchmark::State& state) {
  plan_fuellen();
  const std::string f = folder() + "/SPEICHERN.P64";
  for (auto _ : state) plan_speichern(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plan_bytes()));
}
BENCHMARK(BM_PlanSpeichern)->Unit(benchmark::kMillisecond);

void BM_PlanLesen(benchmark::State& state) {
  plan_fuellen();
  const std::string f = folder() + "/LESEN.P64";
  plan_speichern(f);
  for (auto _ : state) {
    if (LELEM(f, "PLAN") || LPKTE(f, "PLAN") || LES_TEXT(f, "PLAN") || LPLAN(f, "PLAN")) std::abort();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plan_bytes()));
}
BENCHMARK(BM_PlanLesen)->Unit(benchmark::kMillisecond);

// The same bytes in one file, written (over the previous copy, as the
// datasets are) and read with plain calls.
void BM_PlainSchreiben(benchmark::State& state) {
  std::vector<char> data(plan_bytes(), 'x');
  const std::string f = folder() + "/plain.bin";
  for (auto _ : state) {
    const int fd = ::open(f.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::abort();
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_PlainSchreiben)->Unit(benchmark::kMillisecond);

void BM_PlainLesen(benchmark::State& state) {
  std::vector<char> data(plan_bytes(), 'x');
  const std::string f = folder() + "/plain_lesen.bin";
  {
    const int fd = ::open(f.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::abort();
    ::close(fd);
  }
  for (auto _ : state) {
    const int fd = ::open(f.c_str(), O_RDONLY);
    if (fd < 0 || ::read(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::abort();
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_PlainLesen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
