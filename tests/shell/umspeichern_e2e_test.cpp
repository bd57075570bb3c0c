// The conversion of a folder's project files typed into the running
// WinKALMO64: older 64-bit files renamed to "%_" and written again by this
// version, an older-format file converted beside itself, and a second run
// that replaces nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/recfile_old.h"
#include "core/base/recfile_typed.h"
#include "core/system/system_blocks.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

std::int64_t version(const fs::path& datei, const std::string& eintrag) {
  std::int64_t extra = -1;
  if (DB_EXTRA_LESEN(datei.string(), eintrag, extra) != 0) return -1;
  return extra;
}

TEST(UmspeichernImProgramm, OlderFilesAreWrittenAgainAndNothingIsReplaced) {
  const fs::path p = testhilfe::tmpdir("umspeichern");
  const fs::path alt = p / "ALT";
  fs::create_directories(alt);
  const fs::path bau = fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64";
  fs::copy_file(bau, alt / "A.P64");
  fs::copy_file(bau, alt / "%_B.P64");
  ASSERT_EQ(DB_EXTRA_SETZEN((alt / "A.P64").string(), "PL_EG", 2650), 0);
  // A file of the older record-file format with one plan header.
  std::vector<float> kopf(300, 0.0f);
  ASSERT_EQ(DBALT_SCHREIBEN_R4((alt / "X.PRO").string(), "PL_P1", 300, 300, 1, 1500, kopf), 0);
  const std::vector<std::string> env = {"WINKALMO64_DRIVE_P=" + p.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                                        "WINKALMO64_CLOCK_STEP=0"};
  // The conversion looks for Esc before each plan; other keys typed
  // meanwhile stay for the next prompt.
  auto lauf = [&](const std::string& name, const std::string& zeile, const std::string& tasten = "") {
    return starten("um_" + name, "zeile " + zeile + "\n" + tasten + "zeile abbruch 2\n", {}, false, {}, env);
  };
  // Esc before the first plan: the files are renamed, nothing is written.
  fs::create_directories(p / "ESC");
  fs::copy_file(bau, p / "ESC" / "A.P64");
  Lauf e = lauf("esc", "umspeichern 2 1 P:\\ESC\\A P:\\ESC\\", "taste ESC\n");
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(fs::exists(p / "ESC" / "%_A.P64"));
  EXPECT_FALSE(fs::exists(p / "ESC" / "A.P64"));

  Lauf a = lauf("neu", "umspeichern 2 1 P:\\ALT\\A P:\\ALT\\");
  EXPECT_EQ(a.code, 0);
  for (const char* n : {"%_A.P64", "A.P64", "%_B.P64", "B.P64", "X.PRO"}) EXPECT_TRUE(fs::exists(alt / n)) << n;
  EXPECT_EQ(version(alt / "A.P64", "PL_EG"), 2703);
  EXPECT_EQ(version(alt / "B.P64", "PL_EG"), 2703);
  EXPECT_EQ(version(alt / "%_A.P64", "PL_EG"), 2650);

  // Again: every target exists, nothing is renamed or written.
  const std::string a_vorher = datei(alt / "A.P64"), b_vorher = datei(alt / "B.P64");
  Lauf c = lauf("wieder", "umspeichern 2 1 P:\\ALT\\A P:\\ALT\\");
  EXPECT_TRUE(datei(alt / "A.P64") == a_vorher);
  EXPECT_TRUE(datei(alt / "B.P64") == b_vorher);
  EXPECT_FALSE(fs::exists(alt / "%_%_A.P64"));
  bool gemeldet = false;
  for (const auto& t : texte(c)) gemeldet = gemeldet || t.rfind("Nicht umgespeichert (Ziel existiert): A.P64 B.P64", 0) == 0;
  EXPECT_TRUE(gemeldet);

  // The older format: X.PRO gives X.P64 beside it and stays; again, nothing.
  Lauf b = lauf("pro", "umspeichern 1 1 P:\\ALT\\X P:\\ALT\\");
  EXPECT_EQ(b.code, 0);
  EXPECT_TRUE(fs::exists(alt / "X.PRO"));
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_EINTRAG_INFO((alt / "X.P64").string(), "PL_P1", typ, z, s, x), 0);
  EXPECT_EQ(z, 300);
  const std::string x_vorher = datei(alt / "X.P64");
  Lauf d = lauf("wieder_pro", "umspeichern 1 1 P:\\ALT\\X P:\\ALT\\");
  EXPECT_TRUE(datei(alt / "X.P64") == x_vorher);
}

}  // namespace
