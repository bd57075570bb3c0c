// Record-file database: writing, looking up and reading back a project file
// with 1999 entries, one of them 10 MB, and reading that entry compared with
// reading the same bytes with plain file I/O.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/base/recfile_typed.h"

namespace {

constexpr std::int64_t small_entries = 1998;           // plus the big one: 1999
constexpr std::int64_t big_values = 10 * 1024 * 1024 / 8;  // 10 MB of 8-byte reals

std::string folder() { return benchutil::scratch_folder("kalmo-bench"); }

std::string entry_name(std::int64_t i) { return "PL_PLAN_" + std::to_string(i); }

std::vector<double>& big_array() {
  static std::vector<double> v = [] {
    std::vector<double> a(static_cast<std::size_t>(big_values));
    for (std::size_t k = 0; k < a.size(); ++k) a[k] = static_cast<double>(k) * 0.5;
    return a;
  }();
  return v;
}

// Writes the whole file: the small entries (20 x 3 integers each) with the
// big entry in the middle of the directory.
void write_file(const std::string& f) {
  std::filesystem::remove(f);
  std::vector<std::int64_t> small(60);
  for (std::int64_t i = 1; i <= small_entries; ++i) {
    if (i == small_entries / 2 &&
        DB_SCHREIBEN_R8(f, "GROSS", big_values, big_values, 1, 0, big_array()) != 0)
      std::abort();
    small[0] = i;
    if (DB_SCHREIBEN_I8(f, entry_name(i), 20, 20, 3, i, small) != 0) std::abort();
  }
}

const std::string& sample_file() {
  static std::string f = [] {
    std::string p = folder() + "/BENCH.P64";
    write_file(p);
    return p;
  }();
  return f;
}

void BM_WriteFile1999Entries(benchmark::State& state) {
  const std::string f = folder() + "/WRITE.P64";
  for (auto _ : state) write_file(f);
}
BENCHMARK(BM_WriteFile1999Entries)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LookUpEntry(benchmark::State& state) {
  const std::string& f = sample_file();
  std::int64_t i = 0, typ, rows, cols, extra;
  for (auto _ : state) {
    i = i % small_entries + 1;
    if (DB_EINTRAG_INFO(f, entry_name(i), typ, rows, cols, extra) != 0 || extra != i) std::abort();
  }
}
BENCHMARK(BM_LookUpEntry)->Unit(benchmark::kMicrosecond);

void BM_ReadSmallEntry(benchmark::State& state) {
  const std::string& f = sample_file();
  std::vector<std::int64_t> a(60);
  std::int64_t i = 0, rows, cols, extra;
  for (auto _ : state) {
    i = i % small_entries + 1;
    if (DB_LESEN_I8(f, entry_name(i), 20, rows, cols, extra, a) != 0 || a[0] != i) std::abort();
  }
}
BENCHMARK(BM_ReadSmallEntry)->Unit(benchmark::kMicrosecond);

void BM_ReadBigEntry(benchmark::State& state) {
  const std::string& f = sample_file();
  std::vector<double> a(static_cast<std::size_t>(big_values));
  std::int64_t rows, cols, extra;
  for (auto _ : state) {
    if (DB_LESEN_R8(f, "GROSS", big_values, rows, cols, extra, a) != 0 || rows != big_values) std::abort();
    benchmark::DoNotOptimize(a.data());
  }
  state.SetBytesProcessed(state.iterations() * big_values * 8);
}
BENCHMARK(BM_ReadBigEntry)->Unit(benchmark::kMillisecond);

// The same bytes with open, one pread and close.
void BM_ReadBigEntryPlainFileIO(benchmark::State& state) {
  const std::string& f = sample_file();
  std::string nm = "GROSS";
  std::int64_t pos = 1;
  if (DB_EINTRAG_SUCHEN(f, nm, 1, pos) != 0) std::abort();
  const off_t offset = static_cast<off_t>((DB_AKTUELLER_EINTRAG.wert(kbase::db_first) - 1) * 512);
  DB_SCHLIESSEN(DB_EINHEIT, f, "            ");
  std::vector<double> a(static_cast<std::size_t>(big_values));
  const std::size_t n = a.size() * sizeof(double);
  for (auto _ : state) {
    int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    while (done < n) {
      ssize_t r = ::pread(fd, reinterpret_cast<char*>(a.data()) + done, n - done, offset + static_cast<off_t>(done));
      if (r <= 0) std::abort();
      done += static_cast<std::size_t>(r);
    }
    ::close(fd);
    if (a[1] != 0.5) std::abort();
    benchmark::DoNotOptimize(a.data());
  }
  state.SetBytesProcessed(state.iterations() * big_values * 8);
}
BENCHMARK(BM_ReadBigEntryPlainFileIO)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
