// The start-up loads the graphics kernel's tables from the installation.
#include "shell/programminit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/drawdb/attrword.h"
#include "graphics/farben.h"
#include "graphics/linientypen.h"
#include "plans/planneu.h"
#include "shell/letzte_dateien.h"
#include "shell/platform/dienste.h"

namespace {

TEST(ProgrammInit, ReadsLineTypesHatchesAndColoursIntoTheKernelsTables) {
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("kalmo-init-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp);
  ::setenv("XDG_DATA_HOME", (tmp / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
  kbase::reload_settings();
  const std::string inst = std::string(KALMO_TEST_DATA) + "/../installation/";
  kshell::installordner_setzen(inst);

  PLANVOREINSTELLUNG.nlt = 1;
  PLANVOREINSTELLUNG.nhp = 1;
  BFARBEN_CAD.rot[1] = -1;
  std::int32_t status = 0;
  PROG_INIT(status);
  EXPECT_EQ(status, 0);
  // "LINETYPE.CAD" holds 16 line types, "HATCHES.CAD" 48 patterns.
  EXPECT_EQ(PLANVOREINSTELLUNG.nlt, 17);
  EXPECT_EQ(PLANVOREINSTELLUNG.nhp, 48);
  EXPECT_GE(BFARBEN_CAD.rot[1], 0);  // colour 1 defined by the colour file

  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  kbase::reload_settings();
  std::filesystem::remove_all(tmp);
}

TEST(ProgrammInit, ReadsTheUsersSheetFormatsAndTheRecentFiles) {
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("kalmo-init2-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp / "data/winkalmo64/user");
  std::filesystem::create_directories(tmp / "config/winkalmo64");
  ::setenv("XDG_DATA_HOME", (tmp / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
  kbase::reload_settings();
  {
    // The user's own formats take the place of the installation's.
    std::ofstream f(tmp / "data/winkalmo64/user/DINFMT.CAD", std::ios::binary);
    for (int i = 1; i <= 40; ++i) f << "U" << i << "\r\n" << 1.0 + i / 100.0 << " 0.5\r\n";
    std::ofstream(tmp / "config/winkalmo64/recent_files.ini", std::ios::binary) << "P:\\HAUS\nP:\\HALLE\n";
  }
  const std::string inst = std::string(KALMO_TEST_DATA) + "/../installation/";
  kshell::installordner_setzen(inst);
  LETZTE_DATEIEN.leeren();
  std::int32_t status = 0;
  PROG_INIT(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(BLATTFORMATE.anzahl, 30);
  EXPECT_EQ(BLATTFORMATE.name[5], "A4");
  EXPECT_EQ(BLATTFORMATE.name[6], "U1");
  EXPECT_EQ(BLATTFORMATE.name[30], "U25");
  EXPECT_EQ(LETZTE_DATEIEN.anzahl, 2);
  EXPECT_EQ(std::string(kbase::trim_right(LETZTE_DATEIEN.von(2))), "P:\\HALLE");

  BLATTFORMATE = {};
  LETZTE_DATEIEN.leeren();
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  kbase::reload_settings();
  std::filesystem::remove_all(tmp);
}

}  // namespace
