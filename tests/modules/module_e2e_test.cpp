// The statics commands typed into the running WinKALMO64.
#include <filesystem>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// A module this version does not hold says so, gives 1 and so drops the rest
// of the line: LINIE does not run (it would take "ende" as its point), no
// protocol is written.
TEST(Module, AModuleNotHeldDropsTheRestOfTheLine) {
  Lauf l = starten("st_fundament", "zeile ST_FUNDAMENT LINIE\nzeile ST_DLT\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Einzelfundament ist in dieser Version nicht verfügbar"));
  EXPECT_TRUE(gezeigt(l, "Durchlaufträger ist in dieser Version nicht verfügbar"));
  EXPECT_TRUE(enthaelt(l, "EINGABE: ende"));
  for (const auto& e : fs::recursive_directory_iterator(l.ordner))
    EXPECT_NE(e.path().extension(), ".erg") << e.path();
}

}  // namespace
