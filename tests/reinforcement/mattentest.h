// Shared by the mesh tests: the installation's mesh file and header files
// found as the program finds them, and a free single mesh stored as the
// commands store it.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "design/verankerung.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"

namespace mtest {

// The system files of the mesh subsystem from the installation's user
// folder in the source tree.
inline void installationsdateien() {
  kmatten::DIENSTE.datei_suchen = [](std::string_view name, std::string& pfad) {
    pfad = std::string(KALMO_TEST_DATA) + "/../installation/user/" + std::string(name);
    return std::ifstream(pfad).good() ? 0 : 1;
  };
}

// The computed laps of the code values, as the program wires them.
inline void laps_der_normwerte() {
  kmatten::DIENSTE.ls_mat = [](std::int64_t beton, std::int64_t stahl, double d, std::int64_t verbund, double as,
                               double verhaeltnis, double s, double& l) {
    STB_LS_MAT(0, beton, stahl, d, verbund, 1, as, verhaeltnis, s, l);
  };
  kmatten::DIENSTE.ls_mat_masche = [](double l, double masche, double ueberstand, double& b) {
    STB_LS_MAT_MASCHE(l, masche, ueberstand, b);
  };
}

// The mesh subsystem as the program wires it: the installation's mesh
// file read with the code values' laps, the classes, header words and the
// positions' bookkeeping. 0 when the mesh file was read.
inline int matten_verdrahten() {
  installationsdateien();
  kmatten::DIENSTE.mattendatei = nullptr;
  laps_der_normwerte();
  const int s = MATTEN_KATALOG_INIT(0, "");
  kmatten::anmelden();
  kmatten::matten_anmelden();
  kmatten::mattenflaeche_anmelden();
  kmatten::mattenliste_anmelden();
  return s;
}

// A free mesh from corner 1 to corner 3 at the angle (degrees); its row.
inline std::int64_t freie_matte(double x1, double y1, double x3, double y3, double winkel = 0.0) {
  auto& z = MT_ZUSTAND;
  z.modus = 1;
  z.x1 = x1, z.y1 = y1, z.x3 = x3, z.y3 = y3, z.winkel = winkel;
  std::int64_t row = 0;
  EXPECT_EQ(MTEIN(row), 0);
  return row;
}

}  // namespace mtest
