// Shared set-up of the steel construction tests: the drawing tests' plan and
// scripted answers, the construction commands entered, and the profile
// folder taken from a fixture or from the installation.
#pragma once
#include <filesystem>
#include <string>

#include "construction/anmelden.h"
#include "construction/profiltabellen.h"
#include "construction/stahltraeger.h"
#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/planhooks.h"
#include "drawing/schraffur.h"
#include "tests/drawing/zeichentest.h"

namespace stahltest {

inline std::string& profilordner() {
  static std::string o;
  return o;
}

inline int profil_suchen(std::string_view name, std::string& pfad) {
  // The names are looked for as the program does: without regard to case.
  for (const auto& e : std::filesystem::directory_iterator(profilordner())) {
    std::string a = e.path().filename().string(), b(name);
    for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a == b) {
      pfad = e.path().string();
      return 0;
    }
  }
  pfad.clear();
  return 1;
}

inline std::string fixtur() { return std::string(KALMO_TEST_DATA) + "/construction/data/profile"; }
inline std::string installation() { return std::string(KALMO_TEST_DATA) + "/../installation/profile"; }

// The area (m2) a stored hatch encloses and its number of corners.
inline std::pair<double, std::int64_t> schraffur(std::int64_t row) {
  if (SCHLES(row) != 0) return {0.0, 0};
  const std::int64_t n = CSCHI4.anzahl;
  std::vector<double> x(CSCHI4.x.begin(), CSCHI4.x.begin() + n), y(CSCHI4.y.begin(), CSCHI4.y.begin() + n);
  x.push_back(x[0]);
  y.push_back(y[0]);
  double a = 0;
  V2FPOLY(n + 1, x.data(), y.data(), a);
  return {std::abs(a), n};
}

class StahlTest : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PROFIL_ZUSTAND = {};
    STAHLTRAEGER_ZUSTAND = {};
    kbau::anmelden();
    nlt_alt = PLANVOREINSTELLUNG.nlt;
    PLANVOREINSTELLUNG.nlt = 10;  // the line types the views use
    PLAN_MASSSTAEBE.folie = 1;    // a visible layer: the hatch's boundary search sees the edges
    // Text boxes: the preset height at the plan's scale, 0.8 of it a
    // character wide (the kernel's own measure needs an open workstation).
    ciivor_alt = CIIVOR;
    for (int i = 1; i <= 9; ++i) CIIVOR.TH[static_cast<std::size_t>(i)] = 0.0025 * i;
    kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
      const double h = ATT_VOREINSTELLUNG.hoehe * 100.0, w = 0.8 * h * static_cast<double>(t.size());
      const double bx[4] = {x, x + w, x + w, x}, by[4] = {y, y, y + h, y + h};
      for (int k = 0; k < 4; ++k) {
        cx[k] = bx[k];
        cy[k] = by[k];
      }
      return 0;
    };
    profilordner() = installation();
    kbau::PROFIL_DIENSTE.sysdatei = &profil_suchen;
  }
  void TearDown() override {
    kbau::PROFIL_DIENSTE = {};
    kdb::psvc.gqtxx = nullptr;
    CIIVOR = ciivor_alt;
    PLANVOREINSTELLUNG.nlt = nlt_alt;
    STAHLTRAEGER_ZUSTAND = {};
    PROFIL_ZUSTAND = {};
    ZeichenTest::TearDown();
  }
  std::int64_t nlt_alt = 0;
  CIIVOR_t ciivor_alt;
  static double wert(std::int64_t k) {
    double v = 0;
    PROFIL_WERT(k, v);
    return v;
  }
  static std::string name() {
    std::string n(kProfilName, ' ');
    PROFIL_NAME(n.data(), kProfilName);
    return std::string(kbase::trim_right(n));
  }
  // The points of an element's point columns (7 and 8 for edges).
  static std::pair<double, double> punkt(std::int64_t p) { return {P_FELD.X(p), P_FELD.Y(p)}; }
  // The area (m2) enclosed by the single hatch of the plan, as stored.
  static double schraffurflaeche() {
    const auto s = zeilen(kdb::TYP_SCHRAFFUR);
    EXPECT_EQ(s.size(), 1u);
    return s.size() == 1 ? schraffur(s[0]).first : 0.0;
  }
};

}  // namespace stahltest
