// The user's presets file as an old Mac editor saved it (a lone CR between
// the lines), read by the running WinKALMO64: one change in the general
// presets writes the file with the user's own entries, not with start
// values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The lines of a text file, split at every CR, LF and CR LF.
std::vector<std::string> zeilen(const std::string& t) {
  std::vector<std::string> z(1);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' || t[i] == '\n') {
      if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
      z.emplace_back();
    } else {
      z.back() += t[i];
    }
  }
  if (z.back().empty()) z.pop_back();
  return z;
}

TEST(VoreinstellungsdateiImProgramm, PresetsWithCrLineEndsKeepTheUsersEntriesAfterAChange) {
  fs::path vorein;
  std::vector<std::string> vorher;
  const Lauf l = starten("vorein_cr", "zeile voreinstellungen 5 7\nzeile abbruch 2\n", {}, false,
                         [&](const fs::path& inst) {
                           vorher = zeilen(datei(inst / "VOREIN_A.CAD"));
                           ASSERT_EQ(vorher.size(), 30u);
                           vorher[12] = "Projekt Haus Sonne";
                           vorher[29] = "AB_";
                           std::string cr;
                           for (const std::string& z : vorher) cr += z + "\r";
                           vorein = inst.parent_path() / "winkalmo64" / "VOREIN_A.CAD";
                           fs::create_directories(vorein.parent_path());
                           std::ofstream(vorein, std::ios::binary) << cr;
                         });
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  const std::vector<std::string> nachher = zeilen(datei(vorein));
  ASSERT_EQ(nachher.size(), 30u) << datei(vorein);
  EXPECT_EQ(nachher[2].substr(0, 8), "       7");
  EXPECT_EQ(nachher[12], "Projekt Haus Sonne");
  EXPECT_EQ(nachher[29], "AB_");
  // Every entry the user did not change keeps its value (the bitmap folder
  // is written with the installation folder it stands for).
  for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u, 24u,
                        25u, 26u, 27u, 28u})
    EXPECT_EQ(nachher[i], vorher[i]) << "line " << i + 1;
}

}  // namespace
