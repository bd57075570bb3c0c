// Fixture of the FE design's tests: a temporary folder with the error file,
// a blank design state and model block for a model named "modell" in it,
// the load-case attributes sized for the model, and the error boxes shown.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "core/system/system_blocks.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/zustand.h"
#include "platform/dienste.h"

namespace bemtest {

inline std::vector<std::string>& boxen() {
  static std::vector<std::string> b;
  return b;
}

inline std::string datei_lesen(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class BemUeberFixture : public ::testing::Test {
 protected:
  std::filesystem::path ordner_;
  CSYSCH_t ordner_alt_;
  FE_MODELL_t fe_modell_alt_;
  void (*haken_alt_)(int, const std::string&) = nullptr;

  void SetUp() override {
    ordner_alt_ = CSYSCH;
    fe_modell_alt_ = FE_MODELL;
    char muster[] = "/tmp/bem_ueberXXXXXX";
    ordner_ = ::mkdtemp(muster);
    std::filesystem::create_directories(ordner_ / "temp");
    kshell::ordner_setzen(ordner_.string() + "/");
    FEHLERDATEI_START();
    haken_alt_ = kshell::meldung_haken;
    boxen().clear();
    kshell::meldung_haken = [](int, const std::string& t) { boxen().push_back(kbase::to_utf8(t)); };
    BEMESS_ZUSTAND = BEMESS_ZUSTAND_t{};
    BEMESS_MODELL = BEMESS_MODELL_t{};
    BEMESS_MODELL.basis = (ordner_ / "modell").string();
    LF_MERKMALE = LF_MERKMALE_t{};
    UEB_FREIGEBEN();
  }
  void TearDown() override {
    UEB_FREIGEBEN();
    kfebem::LF_FREIGEBEN();
    LF_MERKMALE = LF_MERKMALE_t{};
    BEMESS_MODELL = BEMESS_MODELL_t{};
    BEMESS_ZUSTAND = BEMESS_ZUSTAND_t{};
    kshell::meldung_haken = haken_alt_;
    FE_MODELL = fe_modell_alt_;
    CSYSCH = ordner_alt_;
    std::error_code ec;
    std::filesystem::remove_all(ordner_, ec);
  }

  std::filesystem::path pfad(const std::string& endung) const { return ordner_ / ("modell." + endung); }
  void schreiben(const std::string& endung, const std::string& inhalt) const {
    std::ofstream(pfad(endung), std::ios::binary) << inhalt;
  }
  std::string fehlerdatei() const { return datei_lesen(kdialog::fehlerdatei_pfad()); }

  // Load-case attributes of a model of n load cases, as the evaluation
  // leaves them, with the categories, leading numbers (as the file holds
  // them, raised by one as the reader does) and exclusion groups given.
  static void lastfaelle(const std::vector<std::int64_t>& kategorie, const std::vector<std::int64_t>& leit,
                         const std::vector<std::int64_t>& gruppe = {}) {
    const auto n = std::int64_t(kategorie.size());
    ASSERT_EQ(kfebem::LF_ANLEGEN(n), 0);
    std::int64_t g = 0;
    for (std::int64_t k = 1; k <= n; ++k) {
      LF_MERKMALE.LF_EINWIRKUNG[std::size_t(k)] = kategorie[std::size_t(k - 1)];
      LF_MERKMALE.LF_LEITNUMMER[std::size_t(k)] = leit[std::size_t(k - 1)];
      LF_MERKMALE.LF_GRUPPE[std::size_t(k)] = gruppe.empty() ? 0 : gruppe[std::size_t(k - 1)];
      g = std::max(g, LF_MERKMALE.LF_GRUPPE[std::size_t(k)]);
    }
    LF_SETZE_NGRUPPEN(g);
    LF_LEITNUMMERN_PLUS1();
  }
};

}  // namespace bemtest
