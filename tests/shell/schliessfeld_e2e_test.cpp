// The window's close box while a command waits for its input, in the
// running WinKALMO64: the exit query's answer reaches the program, not the
// waiting command. The command ends as Escape ends it (nothing of it is
// left), then the program ends, with the plan saved or not as answered;
// "Abbrechen" leaves the command waiting as it was. The plan file is
// checked through the record database.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/plansets.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// A run on drive P: = `ordner`: a new plan EG with one edge, saved; a second
// edge not saved; then the lines given (the close box, answers and keys as
// they stand, the rest typed).
Lauf mit_plan(const std::string& name, const fs::path& ordner, const std::vector<std::string>& zeilen) {
  std::string skript =
      "zeile datei 1 P:\\BAU\nzeile plneu 9 3 1 eg ]\nzeile kante 1 0 0 3 3\nzeile plsich\nzeile kante 1 5 5 8 8\n";
  for (const auto& z : zeilen)
    skript += z == "schliessen" || z.rfind("antwort ", 0) == 0 || z.rfind("taste ", 0) == 0 ? z + "\n"
                                                                                           : "zeile " + z + "\n";
  return starten(name, skript, {}, false, {},
                 {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-17 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0"});
}

// The element rows of plan EG in the project file.
std::int64_t elementzeilen(const fs::path& ordner) {
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  if (DB_EINTRAG_INFO((ordner / "BAU.P64").string(), kdb::plan_key("ER_", "EG"), typ, z, s, x) != 0) return -1;
  return z;
}

// True when one of plan EG's datasets holds the text's bytes.
bool im_plan(const fs::path& ordner, const std::string& text) {
  for (const kdb::PlanDatensatz& satz : kdb::plan_datensaetze()) {
    std::string b;
    (void)kbase::db_eintrag_stuecke((ordner / "BAU.P64").string(), kdb::plan_key(satz.praefix, "EG"),
                                    [&](std::string_view x) { b.append(x); });
    if (b.find(text) != std::string::npos) return true;
  }
  return false;
}

// A line of the transcript after the close box was clicked.
bool danach(const Lauf& l, const std::string& teil) {
  bool geschlossen = false;
  for (const auto& z : l.protokoll) {
    geschlossen = geschlossen || z.rfind("FRAGE: ", 0) == 0;
    if (geschlossen && z.find(teil) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// A text waiting for its characters, an edge waiting for its end point,
// and the empty command line: answered "Nein" the program ends and the plan
// stays as saved (without the second edge); answered "Ja" it is saved as
// "ende" saves it, with the second edge and nothing of the waiting command.
// Neither answer becomes the command's input ("falsche Eingabe", a text
// "abbruch" or "ende" placed, the next coordinate asked for).
TEST(SchliessfeldImProgramm, TheAnswerEndsTheWaitingCommandAndThenTheProgram) {
  struct Fall {
    const char* name;
    const char* wartet;  // the command left waiting; nullptr: none
    const char* antwort;
  };
  const Fall faelle[] = {
      {"text_nein", "text 2 0", "nein"}, {"text_ja", "text 2 0", "ja"},   {"kante_nein", "kante 1 0 0", "nein"},
      {"kante_ja", "kante 1 0 0", "ja"}, {"leer_nein", nullptr, "nein"}, {"leer_ja", nullptr, "ja"},
  };
  std::map<std::string, std::set<std::int64_t>> zeilen;  // answer -> element rows of the plans left
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const fs::path ordner = testhilfe::tmpdir(std::string("schliessfeld_") + f.name);
    std::vector<std::string> z = {"schliessen", std::string("antwort ") + f.antwort};
    if (f.wartet) z.insert(z.begin(), f.wartet);
    const Lauf l = mit_plan(std::string("schliessfeld_") + f.name, ordner, z);
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    EXPECT_TRUE(danach(l, "Soll der Plan gesichert werden ?")) << protokoll_ende(l);
    EXPECT_FALSE(danach(l, "falsche Eingabe")) << protokoll_ende(l);
    EXPECT_FALSE(danach(l, "Koordinate")) << protokoll_ende(l);
    EXPECT_FALSE(im_plan(ordner, "abbruch"));
    EXPECT_FALSE(im_plan(ordner, "ende"));
    zeilen[f.antwort].insert(elementzeilen(ordner));
  }
  ASSERT_EQ(zeilen["ja"].size(), 1u);
  ASSERT_EQ(zeilen["nein"].size(), 1u);
  EXPECT_GT(*zeilen["ja"].begin(), *zeilen["nein"].begin());
}

// "Abbrechen" leaves the text command waiting for its characters: the text
// typed next is placed and saved.
TEST(SchliessfeldImProgramm, CancelLeavesTheCommandWaiting) {
  const fs::path ordner = testhilfe::tmpdir("schliessfeld_abbrechen");
  const Lauf l = mit_plan("schliessfeld_abbrechen", ordner,
                          {"text 2 0", "schliessen", "antwort abbrechen", "Hallo", "20 20", "plsich", "abbruch 2"});
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(im_plan(ordner, "Hallo")) << protokoll_ende(l);
}
