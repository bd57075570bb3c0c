#include "core/system/errorfile.h"

#include "core/base/fixtext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "core/system/dialog_haken.h"
#include "core/system/system_blocks.h"
#include "core/base/fmreport.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> zeilen(const fs::path& p) {
  std::ifstream f(p);
  std::vector<std::string> v;
  for (std::string z; std::getline(f, z);) v.push_back(z);
  return v;
}

std::string g_meldung;
std::int64_t g_sprache = -1;

class Fehlerdatei : public ::testing::Test {
 protected:
  fs::path install;
  void SetUp() override {
    install = fs::path("/tmp") / ("ke" + std::to_string(::getpid()));
    fs::remove_all(install);
    fs::create_directories(install / "temp");
    kshell::ordner_setzen(install.string() + "/");
    g_meldung.clear();
    kdialog::HAKEN.out24i = [](std::int64_t s, std::string_view t) {
      g_sprache = s;
      g_meldung = std::string(t);
    };
    kbase::ClockValue uhr;
    uhr.year = 2026;
    uhr.month = 2;
    uhr.day = 1;
    uhr.hour = 9;
    uhr.minute = 5;
    uhr.second = 3;
    kbase::set_fixed_clock(uhr, 0);
    FEHLERDATEI_START();
  }
  void TearDown() override {
    kbase::use_system_clock();
    kdialog::HAKEN = kdialog::Haken{};
    fs::remove_all(install);
  }
  fs::path datei() const { return install / "temp" / "WinKALMO.err"; }
};

TEST_F(Fehlerdatei, HeaderAndLineLayoutsOfEveryMember) {
  std::int64_t i = 42, j = -7, k = 0, l = 123456789012;
  double a = 1.5, b = -0.25, c = 1234.5678, d = 0.000012345;
  GKSINFO("info text   ");
  GKSTINFO("rkomm", "Fehler beim Lesen der Kommandos   ");
  GKSRINFO("rzahl: ", a);
  GKS2RINFO("zwei", a, b);
  GKS3RINFO("drei", a, b, c);
  GKS4RINFO("vier", a, b, c, d);
  GKSERR("gdsg: sg missing");
  GKSTERR("     ", "text");
  GKSIERR("pktles index", i);
  GKS2IERR("zwei i", i, j);
  GKS3IERR("aelem index typ icon", i, j, k);
  GKS4IERR("vier i", i, j, k, l);
  GKSRERR("r", b);
  GKS2RERR("r2", a, b);
  GKS3RERR("r3", a, b, c);
  GKS4RERR("r4", a, b, c, d);
  GKSERR("");
  auto z = zeilen(datei());
  ASSERT_EQ(z.size(), 3u + 17u);
  EXPECT_EQ(z[0], "Start of WinKALMO-error-file");
  EXPECT_EQ(z[1], "Date: " + kbase::pad("1.2.2026", 40));
  EXPECT_EQ(z[2].size(), 46u);
  EXPECT_EQ(kbase::trim_right(z[2]).substr(0, 6), "Time: ");
  EXPECT_NE(z[2].find("9:05:03"), std::string::npos);
  const std::vector<std::string> erwartet = {
      "info text",
      "rkomm  Fehler beim Lesen der Kommandos",
      "rzahl:           1.50000000",
      "zwei           1.50000000        -0.25000000",
      "drei            1.5000000         -0.2500000       1234.5678000",
      "vier          1.50000       -0.25000     1234.56780        0.00001",
      "gdsg: sg missing",
      "  text",
      "pktles index            42",
      "zwei i            42          -7",
      "aelem index typ icon            42          -7           0",
      "vier i            42          -7           0123456789012",
      "r          -0.25000000",
      "r2           1.50000000        -0.25000000",
      "r3            1.5000000         -0.2500000       1234.5678000",
      "r4          1.50000       -0.25000     1234.56780        0.00001",
      "",
  };
  for (std::size_t n = 0; n < erwartet.size(); ++n) EXPECT_EQ(z[3 + n], erwartet[n]) << n;
  EXPECT_EQ(kdialog::fehleranzahl(), 11);
}

TEST_F(Fehlerdatei, ValuesThatDoNotFitBecomeAsterisks) {
  std::int64_t dreizehn = 1234567890123;
  double gross = 1e12;
  GKSIERR("x", dreizehn);
  GKSRERR("y", gross);
  GKS4RINFO("z", gross, gross, gross, gross);
  auto z = zeilen(datei());
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[3], "x  ************");
  EXPECT_EQ(z[4], "y  " + std::string(19, '*'));  // 13 digits, point, 8 decimals = 22
  EXPECT_EQ(z[5], "z  " + std::string(60, '*'));
}

TEST_F(Fehlerdatei, LostEntriesStillCountAndTheMessageShowsTheCount) {
  FEHLERANZAHL_AUS();
  EXPECT_TRUE(g_meldung.empty());  // no errors yet: nothing shown
  GKSINFO("only information");
  FEHLERANZAHL_AUS();
  EXPECT_TRUE(g_meldung.empty());
  fs::remove_all(install / "temp");
  std::int64_t v = 1;
  GKSERR("lost");
  GKSIERR("lost too", v);
  GKSERR("and lost");
  EXPECT_FALSE(fs::exists(datei()));  // never created by a family member
  EXPECT_EQ(kdialog::fehleranzahl(), 3);
  FEHLERANZAHL_AUS();
  ASSERT_EQ(g_meldung.size(), 80u);
  std::string erwartet = install.string() + "/temp\\WinKALMO.err: Anzahl Fehler = 3";
  ASSERT_LE(erwartet.size(), 80u);
  EXPECT_EQ(g_meldung.substr(0, erwartet.size()), erwartet);
  EXPECT_EQ(g_sprache, 0);
  // A new start resets the count.
  fs::create_directories(install / "temp");
  FEHLERDATEI_START();
  EXPECT_EQ(kdialog::fehleranzahl(), 0);
  EXPECT_EQ(zeilen(datei()).size(), 3u);
}

TEST_F(Fehlerdatei, ALongTempPathCutsTheCountOffTheMessage) {
  // A folder of 44 characters: the fixed part ends in column 79 with its
  // blank, so only the first digit of the count fits, in column 80.
  std::string lang = install.string() + "/";
  while (lang.size() < 43) lang += "x";
  lang += "/";
  ASSERT_EQ(lang.size(), 44u);
  fs::create_directories(fs::path(lang) / "temp");
  kshell::ordner_setzen(lang);
  FEHLERDATEI_START();
  for (int n = 0; n < 12; ++n) GKSERR("e");
  FEHLERANZAHL_AUS();
  EXPECT_EQ(g_meldung, lang + "temp\\WinKALMO.err: Anzahl Fehler = 1");
  EXPECT_EQ(zeilen(fs::path(lang) / "temp" / "WinKALMO.err").size(), 15u);
}

TEST_F(Fehlerdatei, RecordFileLibrariesReportIntoTheErrorFile) {
  const detail::fm_report_t vorher = detail::fm_report;
  kdialog::fehlerdatei_fuer_dateibibliotheken();
  detail::fm_error("fmopen: kein Satz   ");
  detail::fm_error_int("fmget: Satz", 17);
  detail::fm_tag("fmput");
  detail::fm_report = vorher;
  auto z = zeilen(datei());
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[3], "fmopen: kein Satz");
  EXPECT_EQ(z[4], "fmget: Satz  " + kdialog::feld_i(17, 12));
  EXPECT_EQ(z[5], "fmput");
  EXPECT_EQ(kdialog::fehleranzahl(), 2);
}

TEST(FortranFelder, RoundingSignAndLeadingZero) {
  EXPECT_EQ(kdialog::feld_f(-0.5, 15, 5), "       -0.50000");
  EXPECT_EQ(kdialog::feld_f(0.123456789, 19, 8), "         0.12345679");
  EXPECT_EQ(kdialog::feld_f(99999.999999, 12, 5), "100000.00000");
  EXPECT_EQ(kdialog::feld_f(-99999.999999, 12, 5), "************");
  EXPECT_EQ(kdialog::feld_i(-12345678901, 12), "-12345678901");
  EXPECT_EQ(kdialog::feld_i(-123456789012, 12), "************");
}

}  // namespace
