// A temporary installation for the command-system file tests: language
// folder "deu/", temp folder with a fresh error file, and the user's
// settings and data folders pointed at temporary folders.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "shell/menueleiste.h"
#include "shell/sysdatei.h"

namespace befehltest {

namespace fs = std::filesystem;

inline std::vector<std::string> zeilen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<std::string> v;
  for (std::string z; std::getline(f, z);) v.push_back(z);
  return v;
}

inline std::string inhalt(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void schreiben(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class Installation : public ::testing::Test {
 protected:
  fs::path wurzel, inst, deu, config, daten;
  void SetUp() override {
    wurzel = fs::path("/tmp") / ("kbef" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(wurzel);
    inst = wurzel / "inst";
    deu = inst / "deu";
    config = wurzel / "config";
    daten = wurzel / "daten";
    fs::create_directories(deu);
    fs::create_directories(inst / "temp");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", daten.c_str(), 1);
    kshell::ordner_setzen(inst.string() + "/");
    kshell::sprache_setzen(1);
    FEHLERDATEI_START();
  }
  void TearDown() override { fs::remove_all(wurzel); }
  // The lines of the error file after its three header lines.
  std::vector<std::string> fehler() {
    auto v = zeilen(inst / "temp" / "WinKALMO.err");
    if (v.size() >= 3) v.erase(v.begin(), v.begin() + 3);
    return v;
  }
  bool fehler_enthaelt(const std::string& t) {
    for (const auto& z : fehler())
      if (z.find(t) != std::string::npos) return true;
    return false;
  }
};

// The same with a copy of the installation the project ships.
class AusgelieferteInstallation : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    fs::copy(fs::path(KALMO_TEST_DATA) / ".." / "installation", inst,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Its command system's files, read in the start-up's order.
  void befehlsdateien_lesen() {
    ASSERT_EQ(KOMMANDO_LES(), 0);
    ASSERT_EQ(MAKRO_LES(), 0);
    ASSERT_EQ(MENUE_LES(), 0);
    ASSERT_EQ(MENUESYS_LES(), 0);
    ASSERT_EQ(TOOLBARH_LES(), 0);
    ASSERT_EQ(TOOLBARV_LES(), 0);
  }
};

// A fixed-column command record: name (20), group (8), number (8), two
// unread columns, description.
inline std::string kommando(const std::string& name, long g, long n, const std::string& beschreibung = "") {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%8ld%8ld", g, n);
  std::string r = name;
  r.resize(20, ' ');
  return r + buf + "  " + beschreibung;
}

}  // namespace befehltest
