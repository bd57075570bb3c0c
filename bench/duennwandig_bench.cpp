// The thin-walled kernel (section values, cells and their circulating flows,
// warping, shear centre, warping constant; no stresses) on an IPE 300, a
// channel, a square tube and a box of ten cells in a row drawn with 100 walls,
// beside a numpy/scipy peer of the same centre-line theory
// (duennwandig_peer.py). Kernel and peer run in paired rounds (A B A B,
// DW_BENCH_ROUNDS, 5; each the median of DW_BENCH_REPEATS analyses, 200);
// the figures are the medians of the rounds. The values of both must agree
// to 1e-9 of their scale (lengths: the profile's extent; second moments and
// torsion constants: the larger of Ixx, Iyy; Cm: that times the extent
// squared). Usage: bench_duennwandig_bench.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "design/werkzeuge/duennwandig.h"
#include "design/werkzeuge/duennwandig_protokoll.h"

namespace {

using Uhr = std::chrono::steady_clock;

struct Wand {
  int von, bis;
  double t;
};
struct Profil {
  std::string name;
  std::vector<std::pair<double, double>> punkte;
  std::vector<Wand> waende;
  double ausdehnung = 0;
};

Profil ipe300() {
  const double hs = 0.3 - 0.0107, b = 0.15, tw = 0.0071, tf = 0.0107;
  return {"IPE300",
          {{-b / 2, hs / 2}, {0, hs / 2}, {b / 2, hs / 2}, {-b / 2, -hs / 2}, {0, -hs / 2}, {b / 2, -hs / 2}},
          {{1, 2, tf}, {2, 3, tf}, {4, 5, tf}, {5, 6, tf}, {2, 5, tw}},
          0.3};
}

Profil rinne() {
  const double h = 0.2, b = 0.075;
  return {"U200", {{b, h / 2}, {0, h / 2}, {0, -h / 2}, {b, -h / 2}}, {{1, 2, 0.0115}, {2, 3, 0.0085}, {3, 4, 0.0115}},
          0.2};
}

Profil rohr() {
  const double a = 0.2;  // 200 x 200 x 10 drawn on its centre line
  return {"Rohr200", {{0, 0}, {a, 0}, {a, a}, {0, a}}, {{1, 2, 0.01}, {2, 3, 0.01}, {3, 4, 0.01}, {4, 1, 0.01}}, a};
}

// Ten cells of 0.3 x 0.5 in a row: the chords cut into four walls per cell
// (the two outer cells of the top chord into three), each web into two.
Profil kasten() {
  Profil p{"Kasten10", {}, {}, 3.0};
  auto punkt = [&](double x, double y) {
    for (std::size_t i = 0; i < p.punkte.size(); ++i)
      if (std::abs(p.punkte[i].first - x) < 1e-12 && std::abs(p.punkte[i].second - y) < 1e-12) return int(i) + 1;
    p.punkte.push_back({x, y});
    return int(p.punkte.size());
  };
  const double b = 0.3, h = 0.5;
  for (int z = 0; z < 10; ++z)
    for (double y : {0.0, h}) {
      const int teile = (y > 0 && (z == 0 || z == 9)) ? 3 : 4;
      for (int k = 0; k < teile; ++k)
        p.waende.push_back({punkt(z * b + k * b / teile, y), punkt(z * b + (k + 1) * b / teile, y), 0.02});
    }
  for (int s = 0; s <= 10; ++s) {
    p.waende.push_back({punkt(s * b, 0), punkt(s * b, h / 2), 0.012});
    p.waende.push_back({punkt(s * b, h / 2), punkt(s * b, h), 0.012});
  }
  return p;
}

void fuellen(const Profil& p) {
  auto& M = DW_MODELL;
  DW_MODELL_RESET();
  for (const auto& [x, y] : p.punkte) {
    ++M.np;
    M.pt[M.np].x = x;
    M.pt[M.np].y = y;
  }
  for (const auto& w : p.waende) {
    ++M.ne;
    M.el[M.ne].von = w.von;
    M.el[M.ne].bis = w.bis;
    M.el[M.ne].t = w.t;
  }
}

std::vector<double> werte() {
  const auto& M = DW_MODELL;
  return {M.a, M.xs, M.ys, M.ixx, M.iyy, M.ixy, M.it_offen, M.it_geschlossen, M.xm, M.ym, M.cm};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? NAN : v[v.size() / 2];
}

int zahl_aus(const char* name, int standard) {
  const char* v = std::getenv(name);
  return v && std::atoi(v) > 0 ? std::atoi(v) : standard;
}

}  // namespace

int main() {
  const int runden = zahl_aus("DW_BENCH_ROUNDS", 5), wiederholungen = zahl_aus("DW_BENCH_REPEATS", 200);
  const std::vector<Profil> profile = {ipe300(), rinne(), rohr(), kasten()};
  const auto ordner = std::filesystem::path(benchutil::scratch_folder("duennwandig"));
  kdw::protokoll::ein = false;  // the kernel alone, no protocol file each run
  std::ostringstream eingabe;
  eingabe.precision(17);
  std::vector<std::vector<double>> kern;
  for (const auto& p : profile) {
    fuellen(p);
    if (DW_SCHUBMITTELPUNKT(0) != 0) {
      std::printf("%s: kernel stopped\n", p.name.c_str());
      return 1;
    }
    kern.push_back(werte());
    eingabe << "profil " << p.name << " " << p.punkte.size() << " " << p.waende.size() << "\n";
    for (const auto& [x, y] : p.punkte) eingabe << x << " " << y << "\n";
    for (const auto& w : p.waende) eingabe << w.von << " " << w.bis << " " << w.t << "\n";
  }
  benchutil::write_file(ordner / "profile.txt", eingabe.str());

  std::vector<std::vector<double>> t_kern(profile.size()), t_peer(profile.size());
  std::vector<std::vector<double>> peer(profile.size());
  for (int r = 0; r < runden; ++r) {
    for (std::size_t i = 0; i < profile.size(); ++i) {
      std::vector<double> z;
      for (int k = 0; k < wiederholungen; ++k) {
        const auto t0 = Uhr::now();
        fuellen(profile[i]);
        DW_SCHUBMITTELPUNKT(0);
        z.push_back(std::chrono::duration<double>(Uhr::now() - t0).count());
      }
      t_kern[i].push_back(median(z));
    }
    const auto aus = benchutil::python_output(
        "import runpy, sys; sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], run_name='__main__')",
        {PEER_PY, (ordner / "profile.txt").string(), std::to_string(wiederholungen)}, ordner);
    std::istringstream in(aus ? *aus : "");
    for (std::size_t i = 0; i < profile.size(); ++i) {
      std::string name;
      double s = NAN;
      in >> name >> s;
      std::vector<double> v(11, NAN);
      for (auto& x : v) in >> x;
      if (name != profile[i].name) {
        std::printf("peer gave no values for %s (python3-scipy missing?)\n", profile[i].name.c_str());
        return 1;
      }
      t_peer[i].push_back(s);
      peer[i] = v;
    }
  }
  std::printf("%-9s %12s %12s %8s %12s  %s\n", "profile", "kernel us", "peer us", "ratio", "max diff", "Cm (cm6)");
  bool gleich = true;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const auto& k = kern[i];
    const auto& p = peer[i];
    const double l = profile[i].ausdehnung, ii = std::max(std::abs(k[3]), std::abs(k[4]));
    const double skala[11] = {ii / (l * l), l, l, ii, ii, ii, ii, ii, l, l, ii * l * l};
    double groesst = 0;
    for (int j = 0; j < 11; ++j) groesst = std::max(groesst, std::abs(k[std::size_t(j)] - p[std::size_t(j)]) / skala[j]);
    gleich = gleich && groesst <= 1e-9;
    const double a = median(t_kern[i]) * 1e6, b = median(t_peer[i]) * 1e6;
    std::printf("%-9s %12.2f %12.2f %8.2f %12.3g  %.1f\n", profile[i].name.c_str(), a, b, b / a, groesst, k[10] * 1e12);
  }
  std::printf("values %s to 1e-9\n", gleich ? "equal" : "NOT equal");
  return gleich ? 0 : 1;
}
