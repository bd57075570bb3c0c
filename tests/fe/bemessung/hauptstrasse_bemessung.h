// Fixture of the FE design's tests on the main road computed by WinSULM:
// the square slab of 6 m (12 x 12 quadrilaterals, h 0.20) on four line
// supports with self weight 25 kN/m3 (load case 1, permanent) and 5 kN/m2
// (load case 2, category 2, leading), design code 3, solved and opened by
// the evaluation.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "core/system/system_blocks.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/lasten.h"
#include "fe/modell/lastfaelle.h"
#include "solver/libs/dafile.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

namespace bemtest {

class HauptstrasseBemessung : public fetest::PlattenModellTest {
 protected:
  AUSW_ZUSTAND_t alt_;
  CSYSCH_t ordner_alt_;
  std::int64_t (*max_lastfall_alt_)() = nullptr;
  void SetUp() override {
    PlattenModellTest::SetUp();
    alt_ = AUSW_ZUSTAND;
    ordner_alt_ = CSYSCH;
    std::filesystem::create_directories(ordner_ / "temp");
    kshell::ordner_setzen(ordner_.string() + "/");
    FEHLERDATEI_START();
    AUSW_ZUSTAND = AUSW_ZUSTAND_t{};
    FE_GLOBALS.vorgabe[kfe::V_EIGENGEWICHT] = 25.0;
    const double a = 6.0;
    netz(12, 12, 0.5);
    randlager(a);
    last(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, 5.0, 2);
    // The load cases counted from the loads, as the program counts them.
    max_lastfall_alt_ = kfe::MAX_LASTFALL;
    kfe::MAX_LASTFALL = &FE_MAX_LASTFALL;
    const std::int64_t kategorie[] = {1, 2}, leit[] = {0, 1};
    ASSERT_EQ(kfe::lastfall_daten_speichern(2, kategorie, leit), 0);
    FE_MODELL.FE_NORM = 3;
    ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0) << (boxen_.empty() ? "" : kbase::to_utf8(boxen_.back()));
    ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0);
    ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  }
  void TearDown() override {
    kbase::unit_close(kfebem::kEinheitBericht);
    kbase::unit_close(kfebem::kEinheitMom);
    DACLOS(1);
    AUSW_FREIGEBEN();
    kausw::dateien_schliessen();
    UEB_FREIGEBEN();
    BEMESS_MODELL = BEMESS_MODELL_t{};
    BEMESS_ZUSTAND = BEMESS_ZUSTAND_t{};
    BEMESS_ELEMENTE = BEMESS_ELEMENTE_t{};
    AUSW_ZUSTAND = alt_;
    CSYSCH = ordner_alt_;
    kfe::MAX_LASTFALL = max_lastfall_alt_;
    PlattenModellTest::TearDown();
  }
};

}  // namespace bemtest
