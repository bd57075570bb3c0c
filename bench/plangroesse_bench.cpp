// How the plan's read, its plot and its DXF output grow with the plan: plans
// of 42 000 and 84 000 DXF entities (lines, arcs and texts, a third each;
// 70 000 and 140 000 element rows) read at 1:100 onto an A1 sheet and
// saved (bench/a1_plaene.h), once reaching far beyond the sheet and once
// lying on it. Each step
// is a whole headless run of WinKALMO64; its CPU time (user and system) is
// the run's less that of a run that only opens the project file, and its
// peak memory is the run's peak resident size. And the DXF input of 15 000
// and 30 000 texts of ten characters into a new plan: the run of start, new
// plan and import less that of start and new plan.
//
// With KALMO_VERGLEICH_EXE naming another build of WinKALMO64, every round
// runs that build too, on the same plan, right before or after ours in turns
// (paired runs on a shared machine): its figures come as "alt_..." and the
// ratios of the medians as "neu_zu_alt" (the step) and "lauf_neu_zu_alt"
// (the whole run).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/a1_plaene.h"
#include "bench/bench_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ordner() {
  static const fs::path o = benchutil::scratch_folder("kalmo_plangroesse");
  return o;
}

struct Verbrauch {
  double cpu = 0;    // seconds, user and system
  double lauf = 0;   // of the whole run
  double mib = 0;    // peak resident size
  bool ok = false;
};

// A headless run of the program `exe` on the typed lines (and dialog
// answers) in folder `wo` (with its drive P:).
Verbrauch winkalmo(const std::string& exe, const fs::path& wo, const std::string& name,
                   const std::vector<std::string>& zeilen) {
  struct rusage ru {};
  const int rc = a1plan::winkalmo(exe, wo, name, zeilen, &ru);
  Verbrauch v;
  v.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + 1e-6 * double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
  v.mib = double(ru.ru_maxrss) / 1024.0;
  v.ok = rc >= 0;
  return v;
}

// The folder of the plan of `n` entities (bench/a1_plaene.h: beyond the
// sheet or on it), made once; null when it was not made.
const fs::path* plan(int n, bool draussen) {
  static std::map<std::pair<int, bool>, fs::path> fertig;
  const auto key = std::make_pair(n, draussen);
  if (auto it = fertig.find(key); it != fertig.end()) return it->second.empty() ? nullptr : &it->second;
  const fs::path f = a1plan::projektdatei(ordner(), n, draussen);
  fertig[key] = f.empty() ? fs::path() : f.parent_path().parent_path();
  return fertig[key].empty() ? nullptr : &fertig[key];
}

// The folder of a drawing of n TEXTs of ten characters ("Text 00000", 200
// a row), made once.
const fs::path& texte(int n) {
  static std::map<int, fs::path> fertig;
  fs::path& wo = fertig[n];
  if (!wo.empty()) return wo;
  wo = ordner() / ("texte_" + std::to_string(n));
  fs::create_directories(wo / "P");
  fs::permissions(wo, fs::perms::owner_all);  // also the runtime folder
  std::string t = "0\nSECTION\n2\nENTITIES\n";
  char b[160];
  for (int k = 0; k < n; ++k) {
    std::snprintf(b, sizeof b, "0\nTEXT\n8\n0\n10\n%d\n20\n%.1f\n40\n0.25\n1\nText %05d\n", (k % 200) * 3,
                  (k / 200) * 0.5, k % 100000);
    t += b;
  }
  benchutil::write_file(wo / "P" / "TEXTE.DXF", t + "0\nENDSEC\n0\nEOF\n");
  return wo;
}

enum Schritt { kLesen, kPlot, kDxf, kTexte, kNeu };

std::vector<std::string> zeilen(Schritt s, const fs::path& wo) {
  if (s == kTexte || s == kNeu) {
    // Every run makes the project and the plan anew ("ende" saves them).
    for (const char* f : {"BAU.P64", "BAU.S64"}) fs::remove(wo / "P" / f);
    std::vector<std::string> z = {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]"};
    if (s == kTexte) z.push_back("dxfin 1 P:\\TEXTE 3 1 2 0 0 2 1 1");
    z.push_back("ende");
    return z;
  }
  std::vector<std::string> z = {"datei 1 P:\\BAU", "plles"};
  if (s == kPlot) {
    fs::remove(wo / "plot.pdf");
    z.insert(z.end(), {"plotten 1 1 1 2", "antwort drucken " + (wo / "plot.pdf").string()});
  } else if (s == kDxf) {
    z.push_back("dxfaus 1 1 P:\\AUS");
  }
  z.push_back("ende");
  return z;
}

// The step after the read: its run less the read's; the read: its run less
// a run that only opens the project file; the text import: its run less one
// that makes the new plan.
Verbrauch schritt(const std::string& exe, const fs::path& wo, Schritt s) {
  const Verbrauch basis = s == kLesen   ? winkalmo(exe, wo, "basis", {"datei 1 P:\\BAU", "ende"})
                          : s == kTexte ? winkalmo(exe, wo, "basis", zeilen(kNeu, wo))
                                        : winkalmo(exe, wo, "lesen", zeilen(kLesen, wo));
  Verbrauch v = winkalmo(exe, wo, "schritt", zeilen(s, wo));
  v.lauf = v.cpu;
  v.ok = v.ok && basis.ok && (s != kPlot || fs::exists(wo / "plot.pdf")) &&
         (s != kDxf || fs::exists(wo / "P" / "AUS.DXF"));
  v.cpu -= basis.cpu;
  return v;
}

void BM_Plangroesse(benchmark::State& st) {
  const int n = int(st.range(0));
  const bool draussen = st.range(1) != 0;
  const auto s = Schritt(st.range(2));
  const fs::path* wo = s == kTexte ? &texte(n) : plan(n, draussen);
  if (!wo) {
    st.SkipWithError("plan not made (WinKALMO64)");
    return;
  }
  const char* alt_exe = std::getenv("KALMO_VERGLEICH_EXE");
  const bool paar = alt_exe && *alt_exe;
  std::vector<double> cpu, mib, lauf, alt_cpu, alt_mib, alt_lauf;
  for (auto _ : st) {
    // The other build first in every second round.
    Verbrauch a;
    const bool alt_vorher = paar && cpu.size() % 2 == 1;
    if (alt_vorher) a = schritt(alt_exe, *wo, s);
    const Verbrauch v = schritt(WINKALMO64_EXE, *wo, s);
    if (!v.ok) {
      st.SkipWithError("run failed");
      break;
    }
    cpu.push_back(v.cpu);
    mib.push_back(v.mib);
    lauf.push_back(v.lauf);
    st.SetIterationTime(std::max(v.cpu, 1e-6));
    if (paar) {
      if (!alt_vorher) a = schritt(alt_exe, *wo, s);
      alt_cpu.push_back(a.cpu);
      alt_mib.push_back(a.mib);
      alt_lauf.push_back(a.lauf);
    }
  }
  st.counters["cpu_s"] = benchutil::median(cpu);
  st.counters["peak_MiB"] = benchutil::median(mib);
  if (!alt_cpu.empty()) {
    st.counters["alt_cpu_s"] = benchutil::median(alt_cpu);
    st.counters["alt_peak_MiB"] = benchutil::median(alt_mib);
    st.counters["neu_zu_alt"] = benchutil::median(cpu) / benchutil::median(alt_cpu);
    st.counters["lauf_neu_zu_alt"] = benchutil::median(lauf) / benchutil::median(alt_lauf);
  }
}
// Sizes x (beyond the sheet, on it) x (read, plot, DXF out); the plot and the
// DXF output on the plan beyond the sheet only. The read step is a tenth of
// a second or two against runs that scatter by a twentieth: eleven rounds.
BENCHMARK(BM_Plangroesse)
    ->ArgNames({"entities", "beyond", "step"})
    ->ArgsProduct({{42000, 84000}, {1, 0}, {kLesen}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK(BM_Plangroesse)
    ->ArgNames({"entities", "beyond", "step"})
    ->ArgsProduct({{42000, 84000}, {1}, {kPlot, kDxf}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// The text import: the step is a third of a second or less, 15 rounds.
BENCHMARK(BM_Plangroesse)
    ->ArgNames({"texts", "beyond", "step"})
    ->ArgsProduct({{15000, 30000}, {0}, {kTexte}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
