// The shared set-up of the result-plot tests on models that WinSULM
// computes: the plate model fixture, the error file in the test's folder,
// the evaluation's state and the plots' kept choices reset and given back;
// `rechnen` writes the solver input, runs WinSULM and opens the results.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/federkraefte.h"
#include "fe/auswertung/hoehenplot.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/sulm_platte.h"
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
};

}  // namespace awhtest

#endif
