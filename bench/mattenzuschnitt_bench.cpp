// The cutting plans of the mesh list (ML_OPTIMIEREN into a plan: packing,
// merging and the drawn sketches) beside an exact cutting-stock solve of the
// same parts by coinor-cbc, in paired rounds (ours, CBC, ours, CBC, ...):
// time, stock meshes, gap.
//
// Lists: n parts of Q188A (2.30 x 6.00), 2.30 wide, lengths 0.50-6.00 on a
// 0.05 m grid; equal lengths share a position. CBC solves the arc-flow model
// of the one-dimensional problem (nodes 0..6.00 in steps of 0.05, an arc per
// part length and node, loss arcs), which is exact for full-width parts.
// Slabs: ten rectangles laid upright as the laying command lays them (laps
// 0.35 across, 0.30 along); CBC solves the set cover over every stock
// pattern of shelves (parts side by side, shelves stacked along the length,
// parts turned allowed as Q188A allows), the optimum of shelf cutting.
//
// Arguments: rounds (default 3).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "detailing/ml_optimieren.h"
#include "drawing/anmeldung.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste_daten.h"
#include "reinforcement/meshes/zuschnitt.h"

namespace {

namespace fs = std::filesystem;

struct Zeile {
  double h, b;
  int anzahl;
};
struct Fall {
  std::string name;
  std::vector<Zeile> zeilen;
  bool eindimensional;
};

Fall zufallsliste(int n, unsigned saat) {
  std::mt19937 z(saat);
  std::uniform_int_distribution<int> l(10, 120);  // x 0.05 m
  std::map<int, int> je_laenge;
  for (int i = 0; i < n; ++i) ++je_laenge[l(z)];
  Fall f{"list n=" + std::to_string(n), {}, true};
  for (const auto& [k, a] : je_laenge) f.zeilen.push_back({0.05 * k, 2.3, a});
  return f;
}

// The meshes of a slab a x b laid upright: columns every 1.95 m, rows every
// 5.70 m, the last ones cut to the edge; equal sizes one position.
Fall platte(double a, double b) {
  std::map<std::pair<long, long>, int> je_groesse;
  for (double x = 0; x < a - 1e-9; x += 2.3 - 0.35)
    for (double y = 0; y < b - 1e-9; y += 6.0 - 0.3)
      ++je_groesse[{std::lround(std::min(6.0, b - y) * 100), std::lround(std::min(2.3, a - x) * 100)}];
  std::ostringstream n;
  n << "slab " << a << " x " << b;
  Fall f{n.str(), {}, false};
  for (const auto& [g, k] : je_groesse) f.zeilen.push_back({g.first / 100.0, g.second / 100.0, k});
  return f;
}

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchbild::einrichten(fs::path(benchutil::scratch_folder("kalmo_mattenzuschnitt")), 100, 80);
  kzeichnen::anmelden();
  kmatten::DIENSTE.datei_suchen = [](std::string_view name, std::string& pfad) {
    pfad = std::string(KALMO_INSTALLATION) + "/user/" + std::string(name);
    return std::ifstream(pfad).good() ? 0 : 1;
  };
  if (MATTEN_KATALOG_INIT(0, "") != 0) std::fprintf(stderr, "mesh file not read\n");
  ATT_VOREINST_INIT();
  // Scale 1 of the plan at 1:50.
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
}

// ML_OPTIMIEREN into an empty plan at 1:50; its seconds and stock meshes.
double unsere(const Fall& f, std::int64_t& lager) {
  kdb::felder_leeren();
  auto& ml = MATTENLISTE;
  ml = MATTENLISTE_t{};
  ml.ML_GESAMTFAKTOR = 1.0;
  int pos = 1;
  for (const auto& z : f.zeilen) ml.eintraege.push_back({double(pos++), double(z.anzahl), 40.0, z.h, z.b});
  ml.ML_EINTRAEGE = std::int64_t(ml.eintraege.size());
  ml.ML_TYP_NR = {40};
  ml.ML_TYPEN = 1;
  auto& l = LISTEN_LAYOUT;
  l.LISTE_MODUS = 1;
  l.LISTE_FAKTOR = 0.5;
  l.SKIZZE_BREITE = 2.3;
  l.SKIZZE_HOEHE = 6.0;
  const auto t0 = std::chrono::steady_clock::now();
  const int r = ML_OPTIMIEREN(1, 0.0, 0.0, 10000, 10);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  lager = r == 0 ? ml.ML_TYP_ANZAHL[0] : -1;
  return s;
}

// The packing alone (sort, whole meshes, shelves, merge) on the same parts.
double packung(const Fall& f) {
  std::vector<kmatten::Teilmatte> t;
  int pos = 1;
  for (const auto& z : f.zeilen) {
    const bool ganz = std::fabs(z.h - 6.0) < 0.01 && std::fabs(z.b - 2.3) < 0.01;
    t.insert(t.end(), ganz ? 1 : std::size_t(z.anzahl), kmatten::Teilmatte{z.h, z.b, ganz ? z.anzahl : 1, pos++, 0, 0});
  }
  std::vector<kmatten::Schnittplan> p;
  const auto t0 = std::chrono::steady_clock::now();
  kmatten::schnittplaene(t, 2.3, 6.0, 0.0, p);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The LP of the arc flow: grid units of 0.05 m, stock 120.
std::string bogenfluss(const Fall& f) {
  std::map<int, int> bedarf;
  for (const auto& z : f.zeilen) bedarf[int(std::lround(z.h / 0.05))] += z.anzahl;
  const int L = 120;
  std::vector<std::vector<std::string>> ein(L + 1), aus(L + 1);
  std::map<int, std::vector<std::string>> je_laenge;
  std::vector<std::string> variablen;
  std::vector<bool> erreicht(L + 1, false);
  erreicht[0] = true;
  for (int v = 0; v < L; ++v) {
    if (!erreicht[std::size_t(v)]) continue;
    for (const auto& [l, d] : bedarf) {
      if (v + l > L) continue;
      const std::string x = "a" + std::to_string(v) + "_" + std::to_string(l);
      variablen.push_back(x);
      aus[std::size_t(v)].push_back(x);
      ein[std::size_t(v + l)].push_back(x);
      je_laenge[l].push_back(x);
      erreicht[std::size_t(v + l)] = true;
    }
    const std::string x = "v" + std::to_string(v);
    variablen.push_back(x);
    aus[std::size_t(v)].push_back(x);
    ein[std::size_t(v + 1)].push_back(x);
    erreicht[std::size_t(v + 1)] = true;
  }
  std::ostringstream o;
  o << "Minimize\n obj: z\nSubject To\n";
  auto summe = [&](const std::vector<std::string>& v, const char* vz) {
    for (const auto& x : v) o << ' ' << vz << ' ' << x;
  };
  o << " s0: z";
  summe(aus[0], "-");
  o << " = 0\n";
  for (int v = 1; v < L; ++v) {
    if (ein[std::size_t(v)].empty() && aus[std::size_t(v)].empty()) continue;
    o << " k" << v << ":";
    summe(ein[std::size_t(v)], "+");
    summe(aus[std::size_t(v)], "-");
    o << " = 0\n";
  }
  o << " e: z";
  summe(ein[std::size_t(L)], "-");
  o << " = 0\n";
  for (const auto& [l, d] : bedarf) {
    o << " d" << l << ":";
    summe(je_laenge[l], "+");
    o << " >= " << d << "\n";
  }
  o << "General\n z";
  for (const auto& x : variablen) o << ' ' << x;
  o << "\nEnd\n";
  return o.str();
}

// The LP of the set cover over shelf patterns (parts in either direction).
std::string regalmuster(const Fall& f) {
  struct Art {
    double b, h;
    int typ;
  };
  std::vector<Art> arten;
  for (std::size_t t = 0; t < f.zeilen.size(); ++t) {
    arten.push_back({f.zeilen[t].b, f.zeilen[t].h, int(t)});
    if (f.zeilen[t].h <= 2.3 + 1e-9 && f.zeilen[t].b != f.zeilen[t].h)
      arten.push_back({f.zeilen[t].h, f.zeilen[t].b, int(t)});
  }
  const std::size_t T = f.zeilen.size();
  // Shelves: multisets of placements side by side within 2.30; height the
  // tallest; their part counts by row.
  struct Regal {
    double h;
    std::vector<int> n;
  };
  std::vector<Regal> regale;
  std::vector<int> wahl;
  std::function<void(std::size_t, double)> regal = [&](std::size_t ab, double breite) {
    if (!wahl.empty()) {
      Regal r{0.0, std::vector<int>(T, 0)};
      for (const int a : wahl) {
        r.h = std::max(r.h, arten[std::size_t(a)].h);
        ++r.n[std::size_t(arten[std::size_t(a)].typ)];
      }
      regale.push_back(r);
    }
    for (std::size_t a = ab; a < arten.size(); ++a)
      if (breite + arten[a].b <= 2.3 + 1e-9 && wahl.size() < 12) {
        wahl.push_back(int(a));
        regal(a, breite + arten[a].b);
        wahl.pop_back();
      }
  };
  regal(0, 0.0);
  // Stock patterns: multisets of shelves within 6.00 and 12 parts, kept
  // when not dominated by an equal count vector already seen.
  std::map<std::vector<int>, int> muster;
  std::vector<int> zaehl(T, 0);
  std::function<void(std::size_t, double, int)> lager = [&](std::size_t ab, double hoehe, int teile) {
    if (teile > 0) muster.emplace(zaehl, 0);
    for (std::size_t r = ab; r < regale.size(); ++r) {
      int k = 0;
      for (const int x : regale[r].n) k += x;
      if (hoehe + regale[r].h > 6.0 + 1e-9 || teile + k > 12) continue;
      for (std::size_t t = 0; t < T; ++t) zaehl[t] += regale[r].n[t];
      lager(r, hoehe + regale[r].h, teile + k);
      for (std::size_t t = 0; t < T; ++t) zaehl[t] -= regale[r].n[t];
    }
  };
  lager(0, 0.0, 0);
  std::ostringstream o;
  o << "Minimize\n obj:";
  for (std::size_t p = 0; p < muster.size(); ++p) o << " + x" << p;
  o << "\nSubject To\n";
  for (std::size_t t = 0; t < T; ++t) {
    o << " d" << t << ":";
    std::size_t p = 0;
    for (const auto& [z, _] : muster) {
      if (z[t] > 0) o << " + " << z[t] << " x" << p;
      ++p;
    }
    o << " >= " << f.zeilen[t].anzahl << "\n";
  }
  o << "General\n";
  for (std::size_t p = 0; p < muster.size(); ++p) o << " x" << p;
  o << "\nEnd\n";
  return o.str();
}

// CBC on the LP: its seconds (the whole process) and the optimum, -1 when
// it did not run or found none.
double cbc(const Fall& f, std::int64_t& optimum) {
  const fs::path ordner = fs::path(benchutil::scratch_folder("kalmo_mattenzuschnitt")) / "cbc";
  fs::create_directories(ordner);
  benchutil::write_file(ordner / "zuschnitt.lp", f.eindimensional ? bogenfluss(f) : regalmuster(f));
  fs::remove(ordner / "loesung.txt");
  double s = NAN;
  const int rc = benchutil::timed_spawn({"cbc", "zuschnitt.lp", "solve", "solu", "loesung.txt"}, ordner, {}, s);
  optimum = -1;
  std::ifstream in(ordner / "loesung.txt");
  std::string w1, w2, w3, w4;
  double wert = NAN;
  if (rc == 0 && in >> w1 && w1 == "Optimal" && in >> w2 >> w3 >> w4 >> wert) optimum = std::llround(wert);
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? NAN : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  einrichten();
  std::vector<Fall> faelle;
  for (const int n : {50, 100, 200, 500, 1000, 2000}) faelle.push_back(zufallsliste(n, unsigned(n)));
  const double platten[10][2] = {{7.5, 8.0},  {12.0, 9.4},  {5.2, 5.2},   {15.8, 11.3}, {9.9, 6.1},
                                 {20.4, 7.7}, {3.6, 14.2},  {11.1, 11.1}, {24.0, 18.0}, {6.6, 12.5}};
  for (const auto& p : platten) faelle.push_back(platte(p[0], p[1]));
  double last[3] = {0, 0, 0};
  if (FILE* la = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(la, "%lf %lf %lf", &last[0], &last[1], &last[2]) != 3) last[0] = NAN;
    std::fclose(la);
  }
  std::printf("mesh cutting plans, %d paired rounds (medians), load %.1f %.1f %.1f\n", runden, last[0], last[1],
              last[2]);
  std::printf("%-22s %6s %10s %8s %7s %10s %7s %7s\n", "case", "parts", "ours ms", "pack ms", "stocks", "cbc ms",
              "optimum", "gap %");
  for (const auto& f : faelle) {
    std::vector<double> a, b, c;
    std::int64_t lager = 0, optimum = 0;
    for (int r = 0; r < runden; ++r) {
      a.push_back(unsere(f, lager));
      c.push_back(packung(f));
      b.push_back(cbc(f, optimum));
    }
    int teile = 0;
    for (const auto& z : f.zeilen) teile += z.anzahl;
    const double gap = optimum > 0 ? 100.0 * double(lager - optimum) / double(optimum) : NAN;
    std::printf("%-22s %6d %10.2f %8.2f %7lld %10.1f %7lld %7.1f\n", f.name.c_str(), teile, 1000 * median(a),
                1000 * median(c), (long long)lager, 1000 * median(b), (long long)optimum, gap);
  }
  return 0;
}
