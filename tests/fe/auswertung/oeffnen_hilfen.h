// Shared set-up of the opening tests: a fresh folder, the evaluation
// started and emptied again, the message boxes collected; the model
// database as the solver leaves it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "platform/dienste.h"
#include "solver/libs/recfile.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/testordner.h"

// The model database: headers (an equation per node and direction, `lager`
// supported nodes), the group keys 20, 30, ... and the equation numbers
// `id` (6 per node).
inline void oeffnen_datenbank(const std::filesystem::path& p, std::int64_t numnp, std::int64_t numeg,
                              std::int64_t groesste, const std::vector<std::int32_t>& id,
                              std::int64_t lager = 0) {
  std::vector<std::int32_t> kopf(100, 0);
  kopf[0] = std::int32_t(numnp);
  kopf[1] = std::int32_t(numnp * 6);
  kopf[6] = std::int32_t(lager);
  kopf[4] = 2;
  kopf[8] = std::int32_t(numeg);
  kopf[47] = std::int32_t(groesste);
  std::vector<double> reell(100, 0.5);
  std::vector<std::int32_t> schluessel(static_cast<std::size_t>(numeg));
  for (std::size_t g = 0; g < schluessel.size(); ++g) schluessel[g] = std::int32_t(20 + 10 * g);
  std::filesystem::remove(p);
  ASSERT_EQ(FMOPEN(p.string(), 2, 181, 512, "UNKNOWN"), 0);
  ASSERT_EQ(FMINIT(1, 2), 0);
  ASSERT_EQ(FMPUTI(kopf.data(), 100, 1, 2), 0);
  ASSERT_EQ(FMPUTD(reell.data(), 100, 2, 2), 0);
  ASSERT_EQ(FMPUTI(schluessel.data(), numeg, 3, 2), 0);
  ASSERT_EQ(FMPUTI(id.data(), std::int64_t(id.size()), 8, 2), 0);
  ASSERT_EQ(FMCLOS(2), 0);
}

struct AuswOeffnenGrundlage : ::testing::Test {
  dtest::Umgebung u;
  std::filesystem::path ordner;
  // The boxes shown since the last clearing.
  static std::vector<std::string>& boxen() {
    static std::vector<std::string> b;
    return b;
  }
  // The folder `name` under the test folder, empty; the evaluation started.
  void beginnen(const std::string& name) {
    ordner = std::filesystem::path(testhilfe::prozessordner()) / name;
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
    boxen().clear();
    kshell::meldung_haken = [](int, const std::string& t) { boxen().push_back(t); };
    AUSW_ZUSTAND = {};
    AUSW_INIT();
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kausw::dateien_schliessen();
    AUSW_FREIGEBEN();
    AUSW_ZUSTAND = {};
  }
};
