// The fixture of the design kernels' tests: the design state, the FE
// globals and the design code saved and restored around each test, the
// error file and the design report in a temporary folder of the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "core/system/system_blocks.h"
#include "fe/bemessung/zustand.h"
#include "fe/modell/fe_globals.h"

namespace bemkern {

class KernTest : public ::testing::Test {
 protected:
  std::filesystem::path ordner_;
  BEMESS_ZUSTAND_t zustand_alt_;
  BEMESS_MODELL_t modell_alt_;
  FE_MODELL_t fe_modell_alt_;
  FE_GLOBALS_t fe_globals_alt_;
  CSYSCH_t ordner_alt_;

  void SetUp() override {
    zustand_alt_ = BEMESS_ZUSTAND;
    modell_alt_ = BEMESS_MODELL;
    fe_modell_alt_ = FE_MODELL;
    fe_globals_alt_ = FE_GLOBALS;
    ordner_alt_ = CSYSCH;
    char muster[] = "/tmp/bemkernXXXXXX";
    ordner_ = ::mkdtemp(muster);
    std::filesystem::create_directories(ordner_ / "temp");
    kshell::ordner_setzen(ordner_.string() + "/");
    FEHLERDATEI_START();
    BEMESS_ZUSTAND = BEMESS_ZUSTAND_t{};
    FE_GLOBALS = FE_GLOBALS_t{};
    // A plate strip of 20 cm, C25/30 (index 4) or B 25 (code 2 of the old
    // code), BSt 500, axis distances 3.5 cm.
    auto& z = BEMESS_ZUSTAND;
    z.h = 0.20;
    z.b = 1.0;
    z.beton = 4;
    z.stahl = 1;
    z.element = 7;
    z.punkt = 2;
    z.int_punkte = 4;
    z.d2x = z.d2y = z.d1x = z.d1y = 0.035;
    z.d = 0.165;
    z.p_min = 1e38;
    FE_MODELL.FE_NORM = 3;
    kbase::unit_options o;
    o.status = kbase::unit_status::replace;
    ASSERT_EQ(kbase::unit_open(kfebem::kEinheitBericht, (ordner_ / "bericht.txt").string(), o), 0);
  }
  void TearDown() override {
    kbase::unit_close(kfebem::kEinheitBericht);
    BEMESS_ZUSTAND = zustand_alt_;
    BEMESS_MODELL = modell_alt_;
    FE_MODELL = fe_modell_alt_;
    FE_GLOBALS = fe_globals_alt_;
    CSYSCH = ordner_alt_;
    std::filesystem::remove_all(ordner_);
  }

  static std::vector<std::string> zeilen_von(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::vector<std::string> v;
    for (std::string z; std::getline(f, z);) v.push_back(kbase::to_utf8(z));
    return v;
  }
  // The design report's lines so far (UTF-8).
  std::vector<std::string> bericht() {
    kbase::unit_flush(kfebem::kEinheitBericht);
    return zeilen_von(ordner_ / "bericht.txt");
  }
  // The error file's text (UTF-8).
  static std::string fehlertext() {
    std::string t;
    for (const auto& z : zeilen_von(kdialog::fehlerdatei_pfad())) t += z + "\n";
    return t;
  }
};

}  // namespace bemkern
