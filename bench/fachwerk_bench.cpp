// The strut-and-tie design run (FW_BEMESSEN: the model from the plan, the
// frame solver and the forces of the hinged truss at every solution, the
// checks, the five node passes and the protocol "fw_ergebnis.erg") on
// trussed beams of n bays 1 m wide and 1.5 m deep: chords, posts and a
// diagonal in each bay falling towards the middle, the left bottom node on
// a two-way bearing and the right on a one-way one, 0.2 MN x 1.4 down at
// every top node:
// - "traeger4": 4 bays, 17 bars (statically determinate);
// - "traeger14": 14 bays, 57 bars (determinate);
// - "traeger14x": the same with the second diagonal in its three middle
//   bays, 60 bars (the most the run takes; three times indeterminate).
// The plan is laid anew before each run (a run narrows the bars' ends in
// the plan). Reported: the solutions of a run.
// Usage: bench_fachwerk_bench [benchmark options]
//        bench_fachwerk_bench --run MODEL [PROTOCOL]: one run of the model
// (for callgrind: --toggle-collect='FW_BEMESSEN()' counts the run alone),
// its protocol copied to PROTOCOL when given.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/bench_folder.h"
#include "bench/bildschirm_umgebung.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "design/anmelden.h"
#include "design/stb_zustand.h"
#include "design/werkzeuge/anmelden.h"
#include "design/werkzeuge/fachwerk.h"
#include "drawing/anmeldung.h"
#include "frame/rechenkern_anmelden.h"
#include "frame/rechenparameter.h"
#include "plans/projekt.h"

namespace {

using I8 = std::int64_t;
namespace fs = std::filesystem;
auto& A = FW_ARBEITSSATZ;

const fs::path& ordner() {
  static const fs::path o = benchutil::scratch_folder("kalmo_fachwerk_bench");
  return o;
}

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchbild::einrichten(ordner(), 40, 32);
  kzeichnen::anmelden();
  kstb::anmelden();
  kstb::werkzeuge_anmelden();
  FW_INIT();
  RA_INIT();
  krahmen::rechenkern_anmelden();
  I8 norm = 3;
  STB_SET_NORM(norm);
  PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
  kbase::set_drive_root('P', ordner().string());
  kdb::plan_name_setzen("EG");
}

I8 kante(double x1, double y1, double x2, double y2) {
  I8 p[2]{}, n = 0;
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  return KANTE(n, p, x, y) == 0 ? n : 0;
}

I8 punkt(double x, double y) {
  for (I8 p = 1; p <= P_FELD.anzahl; ++p)
    if (P_FELD.typ(p) == kdb::PT_PUNKT && std::abs(P_FELD.X(p) - x) < 1e-9 && std::abs(P_FELD.Y(p) - y) < 1e-9)
      return p;
  return 0;
}

// The beam of n bays in an emptied plan; false when an element was refused.
bool traeger(int n, bool zweite_diagonalen) {
  benchbild::plan_leeren();
  T_FELD.clear();
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE = {};
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  PLAN_MASSSTAEBE.folie = 1;
  for (std::size_t i = 0; i < 4; ++i) PLAN_MASSSTAEBE.fenster[1][i] = i % 2 ? 100 : -100;
  const double h = 1.5;
  bool gut = true;
  auto stab = [&](double x1, double y1, double x2, double y2) {
    A.x = {x1, x2};
    A.y = {y1, y2};
    A.b1 = 40, A.bm = 60, A.b2 = 40;
    I8 r = 0;
    gut = gut && FW_STAB_SPEICHERN(r) == 0;
  };
  for (int i = 0; i < n; ++i) {
    stab(i, 0, i + 1, 0);
    stab(i, h, i + 1, h);
  }
  for (int i = 0; i <= n; ++i) stab(i, 0, i, h);
  for (int i = 0; i < n; ++i) {
    const bool links = 2 * i < n;
    if (links) stab(i, 0, i + 1, h);
    else stab(i, h, i + 1, 0);
    if (zweite_diagonalen && std::abs(i - n / 2) <= 1) {
      if (links) stab(i, h, i + 1, 0);
      else stab(i, 0, i + 1, h);
    }
  }
  for (int e = 0; e < 2; ++e) {
    const double x = e == 0 ? 0.0 : double(n);
    A.apunkt = punkt(x, 0), A.akante = kante(x - 0.1, 0, x + 0.1, 0), A.atyp = e == 0 ? 2 : 1, A.abreite = 30;
    I8 r = 0;
    gut = gut && A.apunkt > 0 && FW_LAGER_SPEICHERN(r) == 0;
  }
  for (int i = 0; i <= n; ++i) {
    A.leingabe = punkt(i, h), A.lkante = kante(i - 0.1, h, i + 0.1, h), A.lgroesse = 0.2, A.lfaktor = 1.4;
    A.lwinkel = 0, A.lbreite = 30;
    I8 r = 0;
    gut = gut && A.leingabe > 0 && FW_LAST_SPEICHERN(r) == 0;
  }
  return gut;
}

struct Modell {
  const char* name;
  int felder;
  bool zweite_diagonalen;
};
constexpr Modell kModelle[] = {{"traeger4", 4, false}, {"traeger14", 14, false}, {"traeger14x", 14, true}};

// The solutions of the last run: the count its protocol ends with.
double loesungen() {
  std::ifstream f(ordner() / "fw_ergebnis.erg");
  double n = 0;
  for (std::string z; std::getline(f, z);)
    if (const auto i = z.find("ENDE ITERATION"); i != std::string::npos) n = std::stod(z.substr(i + 14));
  return n;
}

// One run of the model in a plan laid anew; false when the plan or the run
// failed.
bool lauf(const Modell& m) {
  einrichten();
  return traeger(m.felder, m.zweite_diagonalen) && FW_BEMESSEN() == 0;
}

void BM_Bemessen(benchmark::State& st, const Modell& m) {
  einrichten();
  for (auto _ : st) {
    st.PauseTiming();
    const bool gut = traeger(m.felder, m.zweite_diagonalen);
    st.ResumeTiming();
    if (!gut || FW_BEMESSEN() != 0) {
      st.SkipWithError("FW_BEMESSEN");
      return;
    }
  }
  st.counters["bars"] = double(FW_TABELLEN.nstab);
  st.counters["solutions"] = loesungen();
}
BENCHMARK_CAPTURE(BM_Bemessen, traeger4, kModelle[0])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bemessen, traeger14, kModelle[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bemessen, traeger14x, kModelle[2])->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--run") == 0) {
    for (const auto& m : kModelle) {
      if (std::string_view(argv[2]) != m.name) continue;
      if (!lauf(m)) {
        std::fprintf(stderr, "%s: the run failed\n", m.name);
        return 1;
      }
      if (argc >= 4) fs::copy_file(ordner() / "fw_ergebnis.erg", argv[3], fs::copy_options::overwrite_existing);
      return 0;
    }
    std::fprintf(stderr, "no model %s\n", argv[2]);
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
