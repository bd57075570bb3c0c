#include "tests/core/layers/layering.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::set<std::pair<std::string, int>> places(const std::vector<layering::Finding>& findings) {
  std::set<std::pair<std::string, int>> out;
  for (const auto& f : findings) out.insert({f.file, f.line});
  return out;
}

const fs::path kBaum = fs::path(KALMO_TEST_DATA) / "core" / "layers" / "data" / "baum";

}  // namespace

// Every source folder includes only the folders below it (and the solver
// only its own folders and the base library).
TEST(Layering, SourceFoldersIncludeOnlyTheLayersBelow) {
  const fs::path root = fs::path(KALMO_TEST_DATA).parent_path();
  ASSERT_TRUE(fs::is_directory(root / "core" / "base"));
  const auto findings = layering::check_tree(root, layering::hook_headers());
  EXPECT_TRUE(findings.empty()) << layering::report(findings);
}

// The fixture tree breaks each rule once: an upward include (by root path
// and relative), the ground floor (base and the system tables) including
// the solver's library, the platform including more than the base library,
// the solver including the main program, Qt outside platform/qt, files
// outside the known folders. Includes downwards, beside the file, of the
// solver's library from above the ground floor and of a header on the
// allow-list pass.
TEST(Layering, FixtureTreeNamesEachUpwardIncludeByFileAndLine) {
  const layering::AllowList allowed = {{"dialogue/haken.h", "the kernel's hook table (fixture)"}};
  const auto findings = layering::check_tree(kBaum, allowed);
  const std::set<std::pair<std::string, int>> want = {
      {"core/base/c.cpp", 2},    {"core/drawdb/feld.cpp", 2}, {"core/lose.h", 0}, {"core/system/tab.h", 3},
      {"graphics/gks.cpp", 4},   {"platform/qt/fenster.cpp", 3}, {"plans/plan.cpp", 2},       {"plans/plan.cpp", 3},
      {"solver/neu/x.h", 0},     {"solver/root/blocks.h", 4}, {"fe/modell/start.cpp", 2}};
  EXPECT_EQ(places(findings), want) << layering::report(findings);
  const std::string text = layering::report(findings);
  EXPECT_NE(text.find("core/drawdb/feld.cpp:2: #include \"dialogue/zeile.h\": includes dialogue, "
                      "a layer above core/drawdb"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("plans/plan.cpp:2: #include \"../shell/befehl.h\": includes shell"),
            std::string::npos)
      << text;
  // The FE stages stand in the order the data flows: the evaluation
  // includes the model input, never the other way round; the wiring at the
  // top of fe/ (fe/anmelden.cpp) includes every stage.
  EXPECT_NE(text.find("fe/modell/start.cpp:2: #include \"fe/auswertung/zustand.h\": includes fe/auswertung, "
                      "a layer above fe/modell"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("graphics/gks.cpp:4: Qt is included only in platform/qt"), std::string::npos)
      << text;
  EXPECT_NE(text.find("core/system/tab.h:3: #include \"solver/libs/rec.h\": the main program includes of the "
                      "solver only its record-file library (solver/libs), and only above core/ and platform/"),
            std::string::npos)
      << text;
}

// Without its allow-list entry the hook header is an upward include too.
TEST(Layering, HookHeaderPassesOnlyThroughTheAllowList) {
  const auto findings = layering::check_tree(kBaum, {});
  EXPECT_EQ(places(findings).count({"graphics/gks.cpp", 3}), 1u) << layering::report(findings);
  EXPECT_EQ(findings.size(), 12u) << layering::report(findings);
}
