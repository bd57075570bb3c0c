// FE command 6 on the square slab of 6 m (n x n quadrilaterals, h 0.20 m,
// E 30 000 MN/m², ν 0.2, four line supports, 10 kN/m²) for n = 50 and 150,
// the dialog answered "OK" without design: input written, WinSULM run and
// waited for, plan saved. Beside it bench/berechnung_peer.py, a plain
// python3 script that writes the same solver input and runs the same
// WinSULM. Paired rounds (ours, script, ours, script, ...), medians, the
// overhead ratio ours / script, the load average; the two inputs are
// compared byte by byte.
//
//   bench_berechnung_bench [rounds [n]]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/base/winpath.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/system/fe_modell.h"
#include "dialogue/bild_haken.h"
#include "drawing/anmeldung.h"
#include "fe/berechnung/berechnung.h"
#include "fe/modell/befehle.h"
#include "fe/modell/dialogvorlagen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/start.h"
#include "plans/planlesen.h"
#include "plans/projekt.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
constexpr double kSeite = 6.0, kLast = 10.0;

void leise() {
  kdialog::BILD.gktxgr = [](gint& z, gint& s) { z = 40, s = 100; };
  kdialog::BILD.gktxco = [](const gint&) {};
  kdialog::BILD.gktxpm = [](const gint&, const gint&) {};
  kdialog::BILD.gktxwr = [](const gint&, const gint&, std::string_view t, const gint&) {
    if (std::getenv("BENCH_TEXTE")) std::fprintf(stderr, "%.*s\n", int(t.size()), t.data());
  };
  // Message boxes (a failure's reason) on the error output.
  kshell::meldung_haken = [](int art, const std::string& t) { std::fprintf(stderr, "%d: %s\n", art, t.c_str()); };
}

// The plan EG of a copy of the test project with the slab of n x n; the
// first point row the mesh made.
int plan_aufbauen(const fs::path& ordner, int n, I8& erster_punkt) {
  E_FELD.clear();
  P_FELD.clear();
  T_FELD.clear();
  COBJECT = {};
  *kdb::planval.current_scale = 1;
  kzeichnen::anmelden();
  const fs::path projekt = ordner / "BAU.P64";
  fs::remove(projekt);
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", projekt);
  kbase::set_drive_root('P', ordner.string());
  PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
  if (PLANLES(projekt.string(), "EG") != 0) return 1;
  kfe::fe_globals_binden();
  kfe::fe_globals_startwerte();
  kfe::netzelemente_anmelden();
  kfe::befehle_anmelden();
  kfe::lager_anmelden();
  kfe::lasten_anmelden();
  kfe::dialogvorlagen_eintragen();
  kfe::berechnung_anmelden();
  FE_MODELL.FE_MODELLART = 0;
  auto& v = FE_GLOBALS.vorgabe;
  v[kfe::V_EMODUL] = 30e6, v[kfe::V_HX] = v[kfe::V_HY] = 0.2, v[kfe::V_QUERDEHNUNG] = 0.2;
  v[kfe::V_BETTUNG] = 0.0, v[kfe::V_EIGENGEWICHT] = 0.0, v[kfe::V_RICHTUNG_X] = 0.0, v[kfe::V_RICHTUNG_Y] = 90.0;
  const I8 kategorie = 1, leit = 0;
  if (kfe::lastfall_daten_speichern(1, &kategorie, &leit) != 0) return 1;
  const double h = kSeite / n;
  erster_punkt = P_FELD.anzahl + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      auto& a = FED_AKTUELL;
      a = {};
      FED_VORBELEGEN();
      a.form = 2;
      const double x[4] = {i * h, (i + 1) * h, (i + 1) * h, i * h}, y[4] = {j * h, j * h, (j + 1) * h, (j + 1) * h};
      for (int k = 0; k < 4; ++k) a.x[k + 1] = x[k], a.y[k + 1] = y[k];
      I8 r = 0;
      if (FEDEIN(r) != 0) return 1;
    }
  const double ecken[5][2] = {{0, 0}, {kSeite, 0}, {kSeite, kSeite}, {0, kSeite}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 2;
    a.x1 = ecken[k][0], a.y1 = ecken[k][1], a.x2 = ecken[k + 1][0], a.y2 = ecken[k + 1][1];
    a.setzen(1, -1), a.setzen(2, 0), a.setzen(3, 0);
    a.real2 = 1.0;
    I8 r = 0;
    if (FELEIN(r) != 0) return 1;
  }
  auto& l = FEP_AKTUELL;
  l = {};
  l.art = 4, l.richtung = 1, l.lastfall = 1, l.wert1 = l.wert2 = kLast, l.anzahl = 4;
  for (int k = 0; k < 4; ++k) l.x[k + 1] = ecken[k][0], l.y[k + 1] = ecken[k][1];
  I8 r = 0;
  return FEPEIN(r);
}

std::string lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "equal", or the first line where the two files differ.
std::string vergleichen(const std::string& a, const std::string& b) {
  if (a == b) return "equal";
  std::istringstream x(a), y(b);
  std::string l1, l2;
  for (int z = 1;; ++z) {
    const bool e1 = !std::getline(x, l1), e2 = !std::getline(y, l2);
    if (e1 || e2 || l1 != l2)
      return "DIFFERENT at line " + std::to_string(z) + ": [" + (e1 ? "(end)" : l1) + "] [" + (e2 ? "(end)" : l2) + "]";
  }
}

std::string last_mittel() {
  double l[3] = {0, 0, 0};
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %lf %lf", &l[0], &l[1], &l[2]) != 3) l[0] = NAN;
    std::fclose(f);
  }
  char t[64];
  std::snprintf(t, sizeof t, "%.2f %.2f %.2f", l[0], l[1], l[2]);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path ordner = benchutil::scratch_folder("berechnung_bench");
  const fs::path peer = ordner / "peer";
  fs::create_directories(ordner / "tap");
  fs::create_directories(peer);
  // One work-file table for both (the largest work vector WinSULM takes).
  std::string tap = "; Arbeitsvektor : 90000000\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + (ordner / "tap" / ("w" + std::to_string(i) + ".tmp")).string() + "\"\n";
  benchutil::write_file(ordner / "tap" / "sulmtap.def", tap);
  setenv("sulm2011", (ordner / "tap").c_str(), 1);
  setenv("WinSULM", (fs::path(WINSULM_EXE).parent_path().string() + "/").c_str(), 1);
  setenv("TMPDIR", ordner.c_str(), 1);
  leise();
  kdlg::LAEUFER = [](kdlg::Dialog& d) {
    d.haken_setzen(1006, 0);
    d.haken_setzen(1008, 0);
    return 0;
  };
  std::printf("FE command 6 against the python script (%d paired rounds)\n", runden);
  std::vector<int> groessen = {50, 150};
  if (argc > 2) groessen = {std::atoi(argv[2])};
  for (const int n : groessen) {
    I8 erster_punkt = 0;
    if (plan_aufbauen(ordner, n, erster_punkt) != 0) {
      std::printf("n %d: plan could not be built\n", n);
      return 1;
    }
    const std::string basis = kbase::native_path(kfe::fe_basisname());
    std::vector<double> wir, skript;
    const std::string last_vorher = last_mittel();
    std::string gleich = "?";
    for (int k = 0; k < runden; ++k) {
      auto t0 = std::chrono::steady_clock::now();
      I8 nummer = 6;
      const int status = SUBPLAT(nummer);
      auto t1 = std::chrono::steady_clock::now();
      if (status != 0) {
        std::printf("n %d: FE_BERECHNUNG failed\n", n);
        return 1;
      }
      wir.push_back(benchutil::ms(t0, t1));
      // The script gets the stamp the plan's input carries.
      const auto& s = FE_GLOBALS.FE_STEMPEL;
      std::string stempel;
      for (I8 w : s) stempel += std::to_string(w) + ",";
      stempel.pop_back();
      double sekunden = 0;
      const int rc = benchutil::timed_spawn(
          {"/usr/bin/python3", PEER_PY, std::to_string(n), (peer / "platte").string(), stempel, WINSULM_EXE,
           std::to_string(erster_punkt)},
          peer, {},
          sekunden);
      if (rc != 0) {
        std::printf("n %d: python script failed (%d): %s\n", n, rc, lesen(peer / "stderr.txt").c_str());
        return 1;
      }
      skript.push_back(1000.0 * sekunden);
      gleich = vergleichen(lesen(basis + ".slm"), lesen(peer / "platte.slm"));
      if (!fs::exists(basis + ".sul") || !fs::exists(peer / "platte.sul")) gleich += ", a .sul missing";
    }
    const double a = benchutil::median(wir), b = benchutil::median(skript);
    std::printf("n %3d (%6d elements): ours %9.1f ms, script %9.1f ms, ratio %.3f; .slm %s; load %s -> %s\n", n,
                n * n, a, b, a / b, gleich.c_str(), last_vorher.c_str(), last_mittel().c_str());
  }
  return 0;
}
