// The six files of a solver input run in a fresh folder, for the tests of
// the writers' sections: the records they write and the lines of the input.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "fe/berechnung/sulm_datei.h"
#include "tests/dateigrenze.h"

namespace fetest {

class SulmLauf {
 public:
  SulmLauf() {
    char muster[] = "/tmp/sulmlaufXXXXXX";
    ordner_ = ::mkdtemp(muster);
    FE_ARBEITSDATEIEN.knotenlasten = 0;
    EXPECT_EQ(d.oeffnen((ordner_ / "modell").string()), 0);
  }
  ~SulmLauf() {
    kbase::unit_inject_write_fault(-1);
    d.verwerfen();
    std::error_code ec;
    std::filesystem::remove_all(ordner_, ec);
  }
  SulmLauf(const SulmLauf&) = delete;
  SulmLauf& operator=(const SulmLauf&) = delete;
  // The lines of the input written so far (in its temporary file beside
  // the input until the run is complete).
  std::vector<std::string> zeilen() const {
    kbase::unit_flush(FE_ARBEITSDATEIEN_t::einheit_eingabe);
    std::istringstream in(testhilfe::zwischenstand(kbase::unit_temp_path(FE_ARBEITSDATEIEN_t::einheit_eingabe)));
    std::vector<std::string> v;
    for (std::string z; std::getline(in, z);) v.push_back(z);
    return v;
  }
  kfe::SulmDateien d;

 private:
  std::filesystem::path ordner_;
};

}  // namespace fetest
