// Plate models written from the plan and computed by WinSULM in a folder of
// the test's own: meshes of quadrilaterals, line supports and area loads,
// the file helpers, and the square slab of the main road (6 m, 12 x 12
// quadrilaterals, 10 kN/m2).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "dialogue/meldezeile.h"
#include "fe/elementlasten.h"
#include "fe/lastfaelle.h"
#include "fe/sulm_datei.h"
#include "fe/sulm_platte.h"
#include "platform/dienste.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/winsulm_testlauf.h"

namespace plattenlauf {

namespace fs = std::filesystem;
using I8 = std::int64_t;

inline std::vector<std::string> sp_boxen;

inline std::string sp_lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline float sp_f32(const std::string& s, std::size_t off) {
  float f = 0;
  if (off + 4 <= s.size()) std::memcpy(&f, s.data() + off, 4);
  return f;
}

class SulmPlatteTest : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    auto& v = FE_GLOBALS.vorgabe;
    v[kfe::V_EMODUL] = 30e6, v[kfe::V_HX] = v[kfe::V_HY] = 0.2, v[kfe::V_QUERDEHNUNG] = 0.2;
    v[kfe::V_BETTUNG] = 0.0, v[kfe::V_EIGENGEWICHT] = 0.0, v[kfe::V_RICHTUNG_X] = 0.0, v[kfe::V_RICHTUNG_Y] = 90.0;
    const I8 kategorie = 1, leit = 0;
    ASSERT_EQ(kfe::lastfall_daten_speichern(1, &kategorie, &leit), 0);
    char muster[] = "/tmp/sulmplatteXXXXXX";
    ordner_ = ::mkdtemp(muster);
    sp_boxen.clear();
    kshell::meldung_haken = [](int, const std::string& t) { sp_boxen.push_back(t); };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kfe::lasten_ohne_element.clear();
    std::error_code ec;
    fs::remove_all(ordner_, ec);
    FeTest::TearDown();
  }
  std::string basis() const { return (ordner_ / "decke").string(); }
  fs::path datei(const std::string& endung) const { return ordner_ / ("decke." + endung); }
  // nx × ny quadrilaterals of h from (0, 0), rows x fastest.
  static void netz(int nx, int ny, double h) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        element({{i * h, j * h}, {(i + 1) * h, j * h}, {(i + 1) * h, (j + 1) * h}, {i * h, (j + 1) * h}});
  }
  // A support (or hinge line) with the three direction values.
  static void lager(double x1, double y1, double x2, double y2, double w1, double w2 = 0.0, double w3 = 0.0) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 2;
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    a.setzen(1, w1), a.setzen(2, w2), a.setzen(3, w3);
    a.real2 = 1.0;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
  static void last(I8 art, std::vector<std::pair<double, double>> punkte, double wert, I8 lastfall = 1) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = art, a.richtung = 1, a.lastfall = lastfall, a.wert1 = a.wert2 = wert;
    a.anzahl = static_cast<I8>(punkte.size());
    for (std::size_t k = 0; k < punkte.size(); ++k) a.x[k + 1] = punkte[k].first, a.y[k + 1] = punkte[k].second;
    I8 n = 0;
    ASSERT_EQ(FEPEIN(n), 0);
  }
  bool erfolgreich_gemeldet() const {
    return std::string(kdialog::melde_puffer()).find("erfolgreich") != std::string::npos;
  }
  bool keine_dateien() const {
    for (const char* e : {"slm", "slmz", "str"})
      if (fs::exists(datei(e))) return false;
    return true;
  }
#ifdef WINSULM_EXE
  // The main road: the square slab of 6 m on four line supports (vertical
  // held), 12 x 12 quadrilaterals, 10 kN/m2 in load case 1, written to
  // <ordner>/decke.slm and computed; false when the run failed.
  bool hauptstrasse() {
    const double a = 6.0, q = 10.0;
    netz(12, 12, 0.5);
    lager(0, 0, a, 0, -1);
    lager(a, 0, a, a, -1);
    lager(a, a, 0, a, -1);
    lager(0, a, 0, 0, -1);
    last(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, q);
    return SCHREIBE_SULM_EINGABE(basis(), 0.02) == 0 && sulmlauf::rechnen(ordner_, "decke") == 0;
  }
#endif
  fs::path ordner_;
};


}  // namespace plattenlauf
