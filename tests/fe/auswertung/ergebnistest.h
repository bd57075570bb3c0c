// The shared set-up of the result-plot tests on hand-made models: a plan
// (the drawing fixture), a temporary folder of the test's own with the
// error file in it, the evaluation's state, model arrays, presets and
// unit 2 given back afterwards, and the kept choices of the plots reset.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/units.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/federkraefte.h"
#include "fe/auswertung/hoehenplot.h"
#include "fe/auswertung/zeitverlauf.h"
#include "fe/auswertung/zustand.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/ergebnismodell.h"

namespace awhtest {

class ErgebnisTest : public ztest::ZeichenTest {
 protected:
  std::filesystem::path ordner_;
  AUSW_ZUSTAND_t alt_;
  CSYSCH_t ordner_alt_;
  ErgebnisModell modell_;
  void SetUp() override {
    ZeichenTest::SetUp();
    SAVE_ATTRIBUTES();
    alt_ = AUSW_ZUSTAND;
    ordner_alt_ = CSYSCH;
    char muster[] = "/tmp/aw_ergebnisXXXXXX";
    ordner_ = ::mkdtemp(muster);
    std::filesystem::create_directories(ordner_ / "temp");
    kshell::ordner_setzen(ordner_.string() + "/");
    FEHLERDATEI_START();
    kausw::HOEHEN_VORGABEN = {};
    kausw::FEDER_VORGABEN = {};
    kausw::ZEIT_VORGABEN = {};
    kausw::BEZUGSMARKE = {};
    HOEHENLINIEN_ZUSTAND = {};
  }
  void TearDown() override {
    kbase::unit_close(2);
    RESTORE_ATTRIBUTES();
    AUSW_MODELL = AUSW_MODELL_t{};
    AUSW_GRUPPEN = {};
    AUSW_ZUSTAND = alt_;
    AUSW_DATEINAMEN = AUSW_DATEINAMEN_t{};
    HOEHENLINIEN_ZUSTAND = {};
    CSYSCH = ordner_alt_;
    std::error_code ec;
    std::filesystem::remove_all(ordner_, ec);
    ZeichenTest::TearDown();
  }
  static std::string fehlerdatei() {
    std::ifstream in(kdialog::fehlerdatei_pfad());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace awhtest
