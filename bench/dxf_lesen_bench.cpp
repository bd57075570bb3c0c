// The DXF input of an R12 file of N lines, N/10 arcs and N/10 texts made by
// python3-ezdxf: the file loaded and read into an empty plan as the input
// command does after its questions (elements made and drawn on the screen
// workstation), for N = 100 000 and 200 000 (twice the file), with the
// growth of the peak memory of a process that reads it once (against one
// that reads an empty file); beside it ezdxf.readfile and LibreCAD's dxf2pdf
// of the same file, each in its own process. And a drawing of N blocks of
// one line each, each inserted once, read for N and 2N blocks in turns: the
// growth per doubling of the blocks.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "bench/dxf_umgebung.h"
#include "core/drawdb/fields.h"
#include "dxf/lesen.h"
#include "graphics/segmente.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ordner() {
  static const fs::path o = benchutil::scratch_folder("kalmo_dxf_lesen_bench");
  return o;
}

// The R12 file of n lines (made once per n).
const fs::path& datei(int n) {
  static std::map<int, fs::path> fertig;
  auto& f = fertig[n];
  if (f.empty()) {
    f = ordner() / ("R12_" + std::to_string(n) + ".dxf");
    benchutil::spawn({"/usr/bin/python3", std::string(KALMO_SKRIPTE) + "/lesefixture.py", "R12", f.string(), "bench",
                      std::to_string(n)},
                     ordner(), {});
  }
  return f;
}

void einrichten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  kdxfbench::umgebung(ordner(), 300.0, 400.0);
}

// Loads and reads the file into an empty plan; false when the reading failed.
bool lesen(const fs::path& f) { return kdxfbench::datei_einlesen(f.string()) == kdxf::Ende::normal; }

// The peak memory (VmHWM) of a process of this program that sets up and
// reads the file once, less that of one that reads an empty file (MB).
double zuwachs(const fs::path& f) {
  auto lauf = [](const std::string& datei_) {
    benchutil::spawn({"/proc/self/exe", "--einmal", datei_}, ordner(), {});
    double kb = 0;
    std::ifstream(ordner() / "stdout.txt") >> kb;
    return kb / 1024.0;
  };
  const fs::path leer = ordner() / "LEER.DXF";
  benchutil::write_file(leer, "  0\nEOF\n");
  return lauf(f.string()) - lauf(leer.string());
}

void BM_DxfLesen(benchmark::State& st) {
  const int n = int(st.range(0));
  const fs::path& f = datei(n);
  einrichten();
  std::int64_t elemente = 0;
  for (auto _ : st) {
    if (!lesen(f)) st.SkipWithError("not read to the end");
    st.PauseTiming();
    elemente = E_FELD.anzahl;
    st.ResumeTiming();
  }
  const double mb = double(fs::file_size(f)) / 1e6;
  st.counters["rows"] = double(elemente);
  st.counters["file_MB"] = mb;
  st.counters["peak_growth_MB"] = zuwachs(f);
}
BENCHMARK(BM_DxfLesen)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Twice the file in the same rounds.
void BM_DxfLesenPaar(benchmark::State& st) {
  const int n = int(st.range(0));
  const fs::path &f1 = datei(n), &f2 = datei(2 * n);
  einrichten();
  benchutil::paar(st, [&] { return benchutil::sekunden([&] { return lesen(f1); }); },
                  [&] { return benchutil::sekunden([&] { return lesen(f2); }); });
}
BENCHMARK(BM_DxfLesenPaar)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// N blocks B0..B(N-1) of one line each, each inserted once in the entities.
const std::string& bloecke(int n) {
  static std::map<int, std::string> fertig;
  std::string& t = fertig[n];
  if (!t.empty()) return t;
  t = "0\nSECTION\n2\nBLOCKS\n";
  for (int k = 0; k < n; ++k) {
    const std::string name = "B" + std::to_string(k);
    t += "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n3\n" + name + "\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n" +
         std::to_string(k * 0.001) + "\n0\nENDBLK\n8\n0\n";
  }
  t += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int k = 0; k < n; ++k)
    t += "0\nINSERT\n8\n0\n2\nB" + std::to_string(k) + "\n10\n" + std::to_string(k % 200) + "\n20\n" +
         std::to_string(k / 200) + "\n";
  t += "0\nENDSEC\n0\nEOF\n";
  return t;
}

bool bloecke_lesen(int n) { return kdxfbench::einlesen(bloecke(n)) == kdxf::Ende::normal && E_FELD.anzahl >= n; }

void BM_DxfBloecke(benchmark::State& st) {
  const int n = int(st.range(0));
  einrichten();
  for (auto _ : st)
    if (!bloecke_lesen(n)) st.SkipWithError("not read to the end");
  st.counters["blocks"] = n;
}
BENCHMARK(BM_DxfBloecke)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 16 000 and 32 000 blocks in turns: the time per doubling.
void BM_DxfBloeckePaar(benchmark::State& st) {
  const int n = int(st.range(0));
  einrichten();
  benchutil::paar(st, [&] { return benchutil::sekunden([&] { return bloecke_lesen(n); }); },
                  [&] { return benchutil::sekunden([&] { return bloecke_lesen(2 * n); }); });
}
BENCHMARK(BM_DxfBloeckePaar)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A program on the same file, the whole process timed.
void fremd(benchmark::State& st, const std::vector<std::string>& args) {
  for (auto _ : st) {
    double s = NAN;
    const int rc = benchutil::timed_spawn(args, ordner(), {"QT_QPA_PLATFORM=offscreen"}, s);
    if (rc == -100) {
      st.SkipWithError(("not started: " + args[0]).c_str());
      break;
    }
    st.SetIterationTime(s);
  }
}

void BM_EzdxfReadfile(benchmark::State& st) {
  const fs::path& f = datei(int(st.range(0)));
  fremd(st, {"/usr/bin/python3", "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1])", f.string()});
}
BENCHMARK(BM_EzdxfReadfile)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibreCadDxf2pdf(benchmark::State& st) {
  const fs::path& f = datei(int(st.range(0)));
  fremd(st, {"timeout", "300", "librecad", "dxf2pdf", "-a", "-t", ordner().string(), f.string()});
}
BENCHMARK(BM_LibreCadDxf2pdf)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// "--einmal file": set up, read the file once and end (for the memory
// measure); otherwise the benchmarks.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--einmal") {
    einrichten();
    const bool gut = lesen(argv[2]);
    std::ifstream status("/proc/self/status");
    for (std::string z; std::getline(status, z);)
      if (z.rfind("VmHWM:", 0) == 0) std::printf("%s\n", z.substr(6).c_str());
    // Where the memory is: the resident pages of the program's fixed fields
    // and display stores, and the heap in use (KB), on standard error.
    auto resident = [](const void* p, std::size_t n) {
      const std::size_t seite = std::size_t(::sysconf(_SC_PAGESIZE));
      const auto a = reinterpret_cast<std::uintptr_t>(p) / seite * seite;
      const std::size_t laenge = reinterpret_cast<std::uintptr_t>(p) + n - a;
      std::vector<unsigned char> v((laenge + seite - 1) / seite);
      if (::mincore(reinterpret_cast<void*>(a), laenge, v.data()) != 0) return -1.0;
      return double(std::count_if(v.begin(), v.end(), [](unsigned char c) { return c & 1; })) * double(seite) / 1024;
    };
    const struct mallinfo2 mi = ::mallinfo2();
    std::fprintf(stderr, "E_FELD %.0f P_FELD %.0f T_FELD %.0f display %.0f textpool %.0f segments %.0f heap %.0f\n",
                 resident(&E_FELD, sizeof E_FELD), resident(&P_FELD, sizeof P_FELD), resident(&T_FELD, sizeof T_FELD),
                 resident(&GKS_ELEMENTSPEICHER, sizeof GKS_ELEMENTSPEICHER),
                 resident(&GKS_TEXTSPEICHER, sizeof GKS_TEXTSPEICHER),
                 resident(&GKS_SEGMENTTABELLE, sizeof GKS_SEGMENTTABELLE), double(mi.uordblks + mi.hblkhd) / 1024);
    return gut ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
