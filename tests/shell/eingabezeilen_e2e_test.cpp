// Typed lines as a user meets them in the running WinKALMO64: answers typed
// on a line of their own after the command, answers that a prompt refuses,
// and lines too long for the input line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "platform/skript.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

struct Eingabeprojekt {
  fs::path ordner;
  explicit Eingabeprojekt(const std::string& name) : ordner(testhilfe::tmpdir("zeilen_" + name)) {}
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen) const {
    return zeilen_auf_p("ez_" + name, ordner, zeilen);
  }
  void mit_plan() const { fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", ordner / "BAU.P64"); }
};

// How often a message was shown (on any row).
int anzahl_gezeigt(const Lauf& l, const std::string& text_8bit) {
  int n = 0;
  for (const auto& z : l.protokoll) {
    const auto p = z.find(": ");
    if (z.rfind("TEXT ", 0) == 0 && p != std::string::npos && z.substr(p + 2) == kbase::to_utf8(text_8bit)) ++n;
  }
  return n;
}

const std::string kKommandoUnbekannt = "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!";

// After the command line, a line whose first answer goes to a choice (the
// scale of a new plan, the yes/no of discarding one) carries the answers of
// the prompts behind it too: none is lost, none is taken by a later prompt.
TEST(Eingabezeilen, AnswersOnALineOfTheirOwnReachTheirPrompts) {
  const Eingabeprojekt z("folge");
  Lauf l = z.lauf("folge", {"datei 1 P:\\NEU", "plneu", "9 3 1 eg ]", "plweg", "2 plneu 9 3 1 og ]", "plsich",
                            "abbruch 2"});
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_EQ(anzahl_gezeigt(l, "falsche Eingabe"), 0) << protokoll_ende(l);
  const auto namen = panelwerte(l, "Planname");
  EXPECT_NE(std::find(namen.begin(), namen.end(), "EG"), namen.end());
  ASSERT_FALSE(namen.empty());
  EXPECT_EQ(namen.back(), "OG");
  const auto massstab = panelwerte(l, "Maßstab 1:");
  ASSERT_FALSE(massstab.empty());
  EXPECT_EQ(massstab.back(), "100.0");
  const auto format = panelwerte(l, "Blattformat");
  ASSERT_FALSE(format.empty());
  EXPECT_EQ(format.back(), "A1");
}

// "plles EG" with EG the project's only plan: the plan is read without a
// question and its name, typed as the answer, is not run as a command; a
// command behind "plles" still runs.
TEST(Eingabezeilen, TheOnlyPlanNamedAfterPllesIsNotRunAsACommand) {
  const Eingabeprojekt z("einzig");
  z.mit_plan();
  Lauf l = z.lauf("einzig", {"datei 1 P:\\BAU", "plles EG", "plweg 2", "plles elemdeb 1", "abbruch 2"});
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_EQ(anzahl_gezeigt(l, kKommandoUnbekannt), 0) << protokoll_ende(l);
  const auto namen = panelwerte(l, "Planname");
  EXPECT_GE(std::count(namen.begin(), namen.end(), "EG"), 2);
  EXPECT_TRUE(fs::exists(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB"));
}

// With several plans a name typed after "plles" is no answer to "Name" or
// "Auswahl": refused once, said, and the prompt waits for a new answer; the
// name is never run as a command, and the script's end ends the run.
TEST(Eingabezeilen, ARefusedAnswerIsSaidOnceAndTheScriptsEndEndsTheRun) {
  const Eingabeprojekt z("mehrere");
  z.mit_plan();
  Lauf l = z.lauf("mehrere", {"datei 1 P:\\BAU", "plles", "plkopie og", "plles WAND"});
  EXPECT_EQ(l.code, kshell::kExitSkriptEnde) << protokoll_ende(l);
  EXPECT_EQ(anzahl_gezeigt(l, "falsche Eingabe"), 1) << protokoll_ende(l);
  EXPECT_EQ(anzahl_gezeigt(l, kKommandoUnbekannt), 0) << protokoll_ende(l);
}

// A typed line longer than the input line (its cells behind the prompt,
// less the cursor's) is refused as a whole: "Text zu lang !", nothing of it
// runs, and the transcript names the script line with its length and the
// room there was. Every line up to that room runs.
TEST(Eingabezeilen, ALineTooLongIsRefusedAndNamedInTheTranscript) {
  const Eingabeprojekt z("lang");
  std::vector<std::string> zeilen = {"datei 1 P:\\NEU"};
  // "plweg 2" typed with blanks behind it up to 69 .. 78 characters (the
  // 640-pixel window of the test has room for 73).
  for (std::size_t n = 69; n <= 78; ++n) zeilen.push_back("plweg 2" + std::string(n - 7, ' '));
  zeilen.push_back("abbruch");
  Lauf l = z.lauf("lang", zeilen);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  int gelaufen = 0;
  for (const auto& s : l.protokoll) gelaufen += s.rfind("EINGABE: plweg 2", 0) == 0 ? 1 : 0;
  std::vector<int> abgewiesen;  // script lines named
  int platz = -1;
  for (const auto& s : l.protokoll) {
    int nr = 0, laenge = 0, hoechstens = 0;
    if (std::sscanf(s.c_str(), "SKRIPT: Zeile %d zu lang (%d Zeichen, höchstens %d):", &nr, &laenge, &hoechstens) != 3)
      continue;
    abgewiesen.push_back(nr);
    EXPECT_EQ(laenge, int(zeilen[std::size_t(nr - 1)].size())) << s;
    EXPECT_TRUE(platz < 0 || platz == hoechstens) << s;
    platz = hoechstens;
  }
  ASSERT_GT(platz, 69) << protokoll_ende(l);
  ASSERT_LT(platz, 78);
  // Lines 2.. hold 69, 70, ... characters: those above the room are refused.
  std::vector<int> erwartet;
  for (std::size_t i = 1; i + 1 < zeilen.size(); ++i)
    if (int(zeilen[i].size()) > platz) erwartet.push_back(int(i) + 1);
  EXPECT_EQ(abgewiesen, erwartet);
  EXPECT_EQ(gelaufen, platz - 69 + 1);
  EXPECT_EQ(anzahl_gezeigt(l, "Text zu lang !"), int(erwartet.size()));
}

}  // namespace
