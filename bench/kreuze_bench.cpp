// Command 4's principal moment crosses on a plate of n x n quadrilaterals of
// integration order 2 (four stations each): 158 x 158 (99 856 stations, 25
// 281 nodes, within the evaluation's 32 000) and 112 x 112 (50 176
// stations) for the scaling. The element result file is written in the
// plate family's record layout (per element the four station records of
// nine reals, then the four node records), the picture placed; the time runs
// from opening the file to the last arm stored in the plan (the scan and
// the two drawing passes of the walk). The peer, bench/kreuze_numpy.py,
// reads the same file with numpy and computes the same arm end points; the
// two sums of the end points are compared.
//
//   bench_kreuze_bench              google-benchmark runs (ours)
//   bench_kreuze_bench --paired N   N rounds ours / numpy in turn, medians
//   bench_kreuze_bench --once N     one walk of the N x N plate (for strace)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "bench/bildschirm_umgebung.h"
#include "core/base/units.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "drawing/anmeldung.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/zustand.h"
#include "fe/modell/fe_globals.h"
#include "graphics/segmente.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
constexpr double kH = 0.1;             // element side, m
constexpr int kSatz = 36;              // nine 4-byte reals
constexpr double kEinfuegen[2] = {50.0, 20.0};  // placement point

const std::string& ordner() { return benchutil::scratch_folder("bench_kreuze"); }
std::string mom_datei(int n) { return ordner() + "/platte" + std::to_string(n) + ".mom"; }

// The plan once (scale 1:100 on the screen), then emptied for each walk.
void leerer_plan() {
  static bool angemeldet = false;
  if (!angemeldet) {
    angemeldet = true;
    benchbild::einrichten(ordner(), 200.0, 200.0);
    kzeichnen::anmelden();
    benchbild::massstab_100();
    kfe::fe_globals_startwerte();
  }
  benchbild::plan_leeren();
}

// The station record of element e (0-based), station k (0..3): smooth
// principal moments of both signs and an angle that turns over the plate.
void stationswerte(int n, int e, int k, float* v) {
  const double x = (e % n + 0.25 + 0.5 * (k / 2)) * kH, y = (e / n + 0.25 + 0.5 * (k % 2)) * kH;
  const double m1 = 12.0 * std::sin(0.21 * x + 0.4) * std::cos(0.17 * y) + 3.0;
  const double m2 = -9.0 * std::cos(0.13 * x) * std::sin(0.19 * y + 0.3) - 2.0;
  const double w = std::fmod(7.0 * x + 11.0 * y, 180.0);
  const float r[9] = {float(0.5 * (m1 + m2)), float(0.5 * (m1 + m2)), float(0.3 * (m1 - m2)), float(m1), float(m2),
                      float(w), 0.0f, float(0.1 * m1), float(0.1 * m2)};
  std::memcpy(v, r, sizeof r);
}

// The element result file of the n x n plate: per element four station
// records, then four node records (passed over by the walk).
void mom_schreiben(int n) {
  const std::string d = mom_datei(n);
  if (fs::exists(d)) return;
  std::vector<char> b(std::size_t(n) * std::size_t(n) * 8 * kSatz, 0);
  for (int e = 0; e < n * n; ++e)
    for (int k = 0; k < 8; ++k) {
      float v[9] = {};
      if (k < 4) stationswerte(n, e, k, v);
      else v[0] = float(k), v[3] = 1.0f;
      std::memcpy(b.data() + (std::size_t(e) * 8 + std::size_t(k)) * kSatz, v, sizeof v);
    }
  benchutil::write_file(d, std::string(b.begin(), b.end()));
}

// The model as the evaluation holds it after opening: nodes row by row,
// one group of plate quadrilaterals (type 13, order 2, stresses asked), the
// picture placed with its centre on the placement point; principal moments.
void modell(int n) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  z = AUSW_ZUSTAND_t{};
  m = AUSW_MODELL_t{};
  AUSW_GRUPPEN = AUSW_GRUPPEN_t{};
  SPANNUNGSWERTE = SPANNUNGSWERTE_t{};
  const I8 seite = n + 1, ne = I8(n) * n;
  z.db_kopf[1] = seite * seite;
  z.db_kopf[5] = 1;
  z.db_kopf[9] = 1;
  z.db_kopf[14] = 8 * ne;
  z.diagonale = std::sqrt(2.0) * n * kH;
  z.auswahl = 1;
  z.bild_xmin = z.bild_ymin = 0.0;
  z.bild_xmax = z.bild_ymax = n * kH;
  z.einfuegepunkt_x = kEinfuegen[0], z.einfuegepunkt_y = kEinfuegen[1];
  z.bild_gesetzt = 1;
  auto& np = AUSW_GRUPPEN.npar[1];
  np[1] = 13, np[6] = 2, np[7] = 1, np[16] = 1;
  m.x.assign(1, 0.0), m.y.assign(1, 0.0), m.z.assign(std::size_t(seite * seite) + 1, 0.0);
  for (I8 j = 0; j < seite; ++j)
    for (I8 i = 0; i < seite; ++i) m.x.push_back(double(i) * kH), m.y.push_back(double(j) * kH);
  m.gpoint = {0, 1, ne + 1};
  m.ipoint = {0};
  m.inz = {0};
  for (I8 j = 0; j < n; ++j)
    for (I8 i = 0; i < n; ++i) {
      const I8 a = j * seite + i + 1;
      m.ipoint.push_back(static_cast<I8>(m.inz.size()));
      m.inz.insert(m.inz.end(), {a, a + 1, a + seite + 1, a + seite});
    }
  m.ipoint.push_back(static_cast<I8>(m.inz.size()));
  m.numegr = {0, 1, 8 * ne + 1};
  m.groups_to_plot = {0, 1};
  z.ngroups_to_plot = 1;
  m.element_typ_ld = 1;
  m.element_typ.assign(std::size_t(ne) + 1, 4);
}

// Command 4's part from opening the element result file to the last arm:
// the unit opened as the command opens it, the object begun, the walk, the
// object ended and the unit closed.
void kreuze(int n) {
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = kSatz;
  o.read_only = true;
  I8 objekt = 0;
  if (kbase::unit_open(kausw::kEinheitMom, mom_datei(n), o) != 0 || OBJBEG(objekt) != 0) std::abort();
  if (PHSPAN(1, 1) != 0) {
    std::fprintf(stderr, "PHSPAN\n");
    std::abort();
  }
  OBJEND();
  if (kbase::unit_close(kausw::kEinheitMom) != 0) std::abort();
}

// The arms stored (edge rows) and the sum of x1 + 2 y1 + 3 x2 + 4 y2 over
// them (the peer sums the same).
std::pair<I8, double> arme() {
  I8 anzahl = 0;
  double summe = 0.0;
  for (I8 k = 1; k <= E_FELD.anzahl; ++k) {
    if (E_FELD.typ(k) != kdb::TYP_KANTE) continue;
    const I8 p1 = E_FELD.I(k, 7), p2 = E_FELD.I(k, 8);
    summe += P_FELD.X(p1) + 2.0 * P_FELD.Y(p1) + 3.0 * P_FELD.X(p2) + 4.0 * P_FELD.Y(p2);
    ++anzahl;
  }
  return {anzahl, summe};
}

double lauf(int n) {
  mom_schreiben(n);
  leerer_plan();
  modell(n);
  const auto a = std::chrono::steady_clock::now();
  kreuze(n);
  const auto b = std::chrono::steady_clock::now();
  return benchutil::ms(a, b);
}

void BM_Kreuze(benchmark::State& st) {
  const int n = int(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    mom_schreiben(n);
    leerer_plan();
    modell(n);
    st.ResumeTiming();
    kreuze(n);
  }
  st.counters["stationen"] = 4.0 * n * n;
  st.counters["arme"] = double(arme().first);
}
BENCHMARK(BM_Kreuze)->Arg(112)->Arg(158)->Unit(benchmark::kMillisecond);

// The peer's run: "ms arms sum"; false when it gave nothing.
bool numpy(int n, double& ms, I8& anzahl, double& summe) {
  std::ostringstream g1, g2;
  double r1 = 0, r2 = 0;
  kausw::gauss_punkt(1, 2, r1);
  kausw::gauss_punkt(2, 2, r2);
  g1.precision(17), g2.precision(17);
  g1 << r1, g2 << r2;
  std::ostringstream kg;
  kg.precision(17);
  kg << kausw::kGrad;
  const auto aus = benchutil::python_output(
      "import runpy, sys; sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], run_name='__main__')",
      {PEER_PY, mom_datei(n), std::to_string(n), std::to_string(kH), g1.str(), g2.str(), kg.str(),
       std::to_string(kEinfuegen[0]), std::to_string(kEinfuegen[1])},
      ordner());
  ms = NAN;
  long long a = -1;
  if (aus) std::istringstream(*aus) >> ms >> a >> summe;
  anzahl = a;
  return ms >= 0;
}

void gepaart(int runden) {
  for (int n : {112, 158}) {
    std::vector<double> wir, peer;
    I8 unsere_arme = 0, peer_arme = 0;
    double unsere_summe = 0, peer_summe = 0;
    for (int r = 0; r < runden; ++r) {
      wir.push_back(lauf(n));
      std::tie(unsere_arme, unsere_summe) = arme();
      double ms = 0;
      if (!numpy(n, ms, peer_arme, peer_summe)) {
        std::printf("numpy gab keine Zeit (python3-numpy fehlt?)\n");
        return;
      }
      peer.push_back(ms);
    }
    const double a = benchutil::median(wir), b = benchutil::median(peer);
    std::printf("Kreuze, %d x %d Vierecke, %d Stationen, Median aus %d Runden (abwechselnd):\n", n, n, 4 * n * n,
                runden);
    std::printf("  unsere (Datei oeffnen .. letzter Arm): %8.2f ms (%lld Arme, Summe %.6f)\n", a,
                static_cast<long long>(unsere_arme), unsere_summe);
    std::printf("  numpy (Datei lesen .. Endpunkte):       %8.2f ms (%lld Arme, Summe %.6f)\n", b,
                static_cast<long long>(peer_arme), peer_summe);
    std::printf("  Verhaeltnis unsere / numpy %.2f, Summen relativ %.2e\n", a / b,
                std::fabs(unsere_summe - peer_summe) / std::max(1.0, std::fabs(peer_summe)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
    const int n = std::max(1, std::atoi(argv[2]));
    const double ms = lauf(n);
    std::printf("%.2f ms, %lld Arme\n", ms, static_cast<long long>(arme().first));
    return 0;
  }
  return benchutil::main_mit_runden(argc, argv, gepaart);
}
