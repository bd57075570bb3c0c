// A design that fails everywhere against its twin that designs: the slab of
// 60 x 40 m, 0.2 m thick, in 0.5 m quadrilaterals (9 600 elements, 8 result
// points each), self weight and 5 kN/m² (load case 1 permanent, 2 leading),
// designed by the second method. Its moments:
//   - on its edges only: the first term of the simply supported plate's
//     series (m_x 406, m_y 686 kNm/m at the middle per load case), beyond
//     the tables nearly everywhere;
//   - with a line support every 6 m: 22.5 kNm/m in each 6 m span, which
//     designs.
// Each case runs in a child process of its own (the element-result file
// written, the design run, the report read into a list of lines as the
// info dialog holds it); its wall time, its peak memory (the child's
// largest resident set), the report's size and lines are reported.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bemessung_modell.h"
#include "bench/bench_folder.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/system/fe_modell.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/ueberlagerung.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kNx = 120, kNy = 80, kElemente = kNx * kNy, kPunkte = 8, kWorte = 9;
constexpr double kSeite = 0.5, kA = 60.0, kB = 40.0, kPi = 3.14159265358979;

void modell(const std::string& basis) { benchutil::plattenmodell(basis, 2, kElemente, 3); }

// The moments and shear forces of one load case (5 kN/m² each) at (x, y).
std::array<float, kWorte> werte(bool gestuetzt, double x, double y) {
  double mx = 0, my = 0, mxy = 0, vx = 0, vy = 0;
  if (gestuetzt) {
    const double s = std::sin(kPi * std::fmod(y, 6.0) / 6.0);
    my = 22.5 * s;
    mx = 0.2 * my;
    vy = 15.0 * std::cos(kPi * std::fmod(y, 6.0) / 6.0);
  } else {
    const double sx = std::sin(kPi * x / kA), sy = std::sin(kPi * y / kB);
    const double cx = std::cos(kPi * x / kA), cy = std::cos(kPi * y / kB);
    mx = 406.0 * sx * sy;
    my = 686.0 * sx * sy;
    mxy = -300.0 * cx * cy;
    vx = 60.0 * cx * sy;
    vy = 90.0 * sx * cy;
  }
  return {float(mx), float(my), float(mxy), 0, 0, 0, 0, float(vx), float(vy)};
}

void mom_schreiben(bool gestuetzt) {
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::replace;
  o.record_length = std::size_t(4 * kWorte);
  kbase::unit_open(kfebem::kEinheitMom, kfebem::dateiname("mom"), o);
  // The four Gauss points, then the four corners of an element.
  const double g = kSeite / (2.0 * std::sqrt(3.0)), h = kSeite / 2.0;
  const double px[kPunkte] = {-g, g, g, -g, -h, h, h, -h}, py[kPunkte] = {-g, -g, g, g, -h, -h, h, h};
  std::vector<unsigned char> block(std::size_t(kElemente * kPunkte * 4 * kWorte));
  for (I8 i = 0; i < kElemente; ++i) {
    const double x = (double(i % kNx) + 0.5) * kSeite, y = (double(i / kNx) + 0.5) * kSeite;
    for (I8 q = 0; q < kPunkte; ++q) {
      const auto v = werte(gestuetzt, x + px[q], y + py[q]);
      for (I8 j = 0; j < kWorte; ++j) kbase::put_f32(block.data() + 4 * ((i * kPunkte + q) * kWorte + j), v[std::size_t(j)]);
    }
  }
  // Both load cases alike.
  for (I8 l = 1; l <= 2; ++l) kbase::unit_write_records(kfebem::kEinheitMom, (l - 1) * kElemente * kPunkte + 1, block.data(), block.size());
}

struct Ergebnis {
  double sekunden = -1, mb = 0, bericht_mb = 0, zeilen = 0;
};

// The case in a child process: the design and the report read as lines.
Ergebnis fall(bool gestuetzt) {
  const std::string basis = benchutil::scratch_folder("bemessung_versagen") + (gestuetzt ? "/gestuetzt" : "/rand");
  const std::string aus = basis + ".ergebnis";
  const pid_t pid = ::fork();
  if (pid == 0) {
    modell(basis);
    mom_schreiben(gestuetzt);
    const auto t0 = std::chrono::steady_clock::now();
    int r = kfebem::bericht_oeffnen();
    if (r == 0) r = Bemess_Platte_Ueberlagerung2();
    std::vector<std::string> liste;
    if (r == 0 && kbase::unit_rewind(kfebem::kEinheitBericht) == 0) {
      std::string zeile;
      while (kbase::unit_read_line(kfebem::kEinheitBericht, zeile) == kbase::line_result::ok) liste.push_back(zeile);
    }
    kfebem::bericht_schliessen();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::ofstream(aus) << (r == 0 ? s : -1.0) << ' ' << liste.size() << '\n';
    ::_exit(0);
  }
  int status = 0;
  struct rusage ru {};
  ::wait4(pid, &status, 0, &ru);
  Ergebnis e;
  std::ifstream in(aus);
  in >> e.sekunden >> e.zeilen;
  e.mb = double(ru.ru_maxrss) / 1024.0;
  std::error_code ec;
  e.bericht_mb = double(std::filesystem::file_size(basis + ".BemessInfo", ec)) / 1048576.0;
  return e;
}

void laufen(benchmark::State& state, bool gestuetzt) {
  Ergebnis e;
  for (auto _ : state) {
    e = fall(gestuetzt);
    if (e.sekunden < 0) state.SkipWithError("design failed");
    state.SetIterationTime(std::max(e.sekunden, 1e-9));
  }
  state.counters["MB_Spitze"] = e.mb;
  state.counters["MB_Bericht"] = e.bericht_mb;
  state.counters["Zeilen"] = e.zeilen;
}

void BM_PlatteGestuetzt(benchmark::State& state) { laufen(state, true); }
void BM_PlatteNurRand(benchmark::State& state) { laufen(state, false); }
BENCHMARK(BM_PlatteGestuetzt)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PlatteNurRand)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
