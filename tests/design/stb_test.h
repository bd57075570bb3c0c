// Shared set-up of the reinforced-concrete tests: the installation's bar
// catalogue loaded, the code state at its start values, the queries' and
// calculator's remembered choices reset.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "design/hilfsprogramme.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "reinforcement/stahlkatalog.h"

namespace stbtest {

inline std::string installation(const std::string& datei) {
  return std::string(KALMO_TEST_DATA) + "/../installation/" + datei;
}

struct Stb : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(kbew::stahl_cad_lesen(installation("STAHL.CAD")), 0);
    STAHL_KATALOG.programm = 1;
    kstb::zustand_vorbelegen();
    kstb::startmaterial();
    kstb::abfragen_zuruecksetzen();
    kstb::hilfsprogramme_zuruecksetzen();
    kstb::MODULE = {};
  }
  // The material with the given code and class (steel B500, law 2, 1.5/1.15).
  static void material(std::int64_t norm, std::int64_t beton, std::int64_t stahl = 500) {
    STB_SET_NORM(norm);
    STB_SET_MATERIAL(beton, stahl, 0, 2, 1.5, 1.15, 0);
  }
};

}  // namespace stbtest
