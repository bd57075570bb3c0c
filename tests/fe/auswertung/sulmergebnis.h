// The shared set-up of the result-plot tests on models that WinSULM
// computes: the plate model fixture, the error file in the test's folder,
// the evaluation's state and the plots' kept choices reset and given back;
// `rechnen` writes the solver input, runs WinSULM and opens the results.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "core/system/system_blocks.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/federkraefte.h"
#include "fe/auswertung/hoehenplot.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/fe_globals.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace awhtest {

class SulmErgebnisTest : public fetest::PlattenModellTest {
 protected:
  AUSW_ZUSTAND_t alt_;
  CSYSCH_t ordner_alt_;
  void SetUp() override {
    PlattenModellTest::SetUp();
    alt_ = AUSW_ZUSTAND;
    ordner_alt_ = CSYSCH;
    std::filesystem::create_directories(ordner_ / "temp");
    kshell::ordner_setzen(ordner_.string() + "/");
    FEHLERDATEI_START();
    AUSW_ZUSTAND = AUSW_ZUSTAND_t{};
    kausw::BEZUGSMARKE = {};
    kausw::HOEHEN_VORGABEN = {};
    kausw::FEDER_VORGABEN = {};
  }
  void TearDown() override {
    AUSW_FREIGEBEN();
    AUSW_ZUSTAND = alt_;
    HOEHENLINIEN_ZUSTAND = {};
    kausw::BEZUGSMARKE = {};
    CSYSCH = ordner_alt_;
    PlattenModellTest::TearDown();
  }
  void rechnen() {
    ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
    ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0);
    ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  }
  // The wall 4 x 1 m, t 0.2, 8 x 2 quadrilaterals, nu 0, held at x = 0, the
  // couple 12 kNm at its end (-12, 0, +12 kN in x), computed and opened:
  // sigma_x = -+360 kN/m² at the edges, sigma_y a zero.
  void wand_unter_endmoment() {
    FE_MODELL.FE_MODELLART = 1;
    auto& v = FE_GLOBALS.vorgabe;
    v[kfe::V_HX] = v[kfe::V_HY] = 0.2, v[kfe::V_QUERDEHNUNG] = 0.0;
    netz(8, 2, 0.5);
    lager(0, 0, 0, 1, -1, -1);
    last(1, {{4, 0}}, -12.0);
    last(1, {{4, 1}}, 12.0);
    ASSERT_NO_FATAL_FAILURE(rechnen());
    ASSERT_EQ(AUSW_ZUSTAND.isys, 4);
  }
};

}  // namespace awhtest

#endif
