// Project names that hold what the command line reads as its own (an
// apostrophe, a double quote, a blank, a command and the abort marker
// behind a blank) chosen from the recent files in the running WinKALMO64,
// at start and with a plan of another project open: the project chosen is
// the one opened (the plan saved next goes into it), nothing else is made
// or run, and recent_files.ini holds each name once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/shell/winkalmo_lauf.h"

namespace projektnamen {

using namespace winkalmo;
namespace fs = std::filesystem;

// The names as the recent-files list keeps them (8-bit, upper case, without
// the extension), each a project file P:\<name>.P64.
const std::vector<std::string> kNamen = {"P:\\ALT'BAU", "P:\\ZOLL\"ROHR", "P:\\MIT LEER",
                                         "P:\\A;B ELEMDEB 1 ]"};

std::vector<std::string> liste_lesen(const fs::path& ini) {
  std::vector<std::string> l;
  std::ifstream in(ini, std::ios::binary);
  for (std::string z; std::getline(in, z);)
    if (!kbase::trim_right(z).empty()) l.emplace_back(kbase::trim_right(z));
  return l;
}

// The menu command of the recent-files entry that names `name`.
std::string menue(const std::vector<std::string>& liste, const std::string& name) {
  const auto i = std::find(liste.begin(), liste.end(), name);
  EXPECT_NE(i, liste.end()) << name;
  return "menue " + std::to_string(40050 + (i - liste.begin()));
}

// A run on drive P: = `ordner` whose recent-files list is `liste`; the
// list afterwards is put back into `liste`.
Lauf lauf(const std::string& name, const fs::path& ordner, std::vector<std::string>& liste,
          const std::vector<std::string>& zeilen) {
  std::string skript;
  for (const std::string& z : zeilen) skript += (z.rfind("menue ", 0) == 0 ? z : "zeile " + z) + "\n";
  std::string inhalt;
  for (const std::string& n : liste) inhalt += n + "\n";
  const Lauf l = starten(
      name, skript, {}, false,
      [&](const fs::path& inst) {
        fs::create_directories(inst.parent_path() / "winkalmo64");
        std::ofstream(inst.parent_path() / "winkalmo64" / "recent_files.ini", std::ios::binary) << inhalt;
      },
      {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-18 10:20:30", "WINKALMO64_CLOCK_STEP=0"});
  liste = liste_lesen(l.ordner / "winkalmo64" / "recent_files.ini");
  return l;
}

// True when the project file P:\<name>.P64 in `ordner` holds the plan.
bool plan_in(const fs::path& ordner, const std::string& name, const std::string& plan) {
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  const fs::path datei = ordner / (name.substr(3) + ".P64");
  return DB_EINTRAG_INFO(datei.string(), kdb::plan_key("ER_", plan), typ, z, s, x) == 0;
}

void nichts_anderes(const Lauf& l) {
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  // (The element dump of the last name would ask "Ausgabe Elementfeld".)
  for (const char* t : {"Kommando/Makro ist nicht eindeutig", "falsche Eingabe", "Textende-Zeichen fehlt",
                        "Ausgabe Elementfeld"})
    for (const std::string& z : l.protokoll) EXPECT_EQ(z.find(t), std::string::npos) << z;
}

// Each name chosen at start, a plan saved into it; then, with that plan
// open, the next name chosen, the plan left without saving ("NEIN"), and
// a plan saved into the project now open.
TEST(ProjektnamenImProgramm, ARecentProjectChosenOpensWhateverItsNameHolds) {
  const fs::path ordner = testhilfe::tmpdir("projektnamen");
  std::vector<std::string> liste = kNamen;
  for (std::size_t k = 0; k < kNamen.size(); ++k) {
    const std::string &start = kNamen[k], &offen = kNamen[(k + 1) % kNamen.size()];
    SCOPED_TRACE(start + " / " + offen);
    // The list puts the name opened on top, each name once.
    const auto oben = [](std::vector<std::string> l, const std::string& n) {
      l.erase(std::find(l.begin(), l.end(), n));
      l.insert(l.begin(), n);
      return l;
    };
    const std::vector<std::string> mit_start = oben(liste, start);
    const std::string zuerst = menue(liste, start), dann = menue(mit_start, offen);
    const Lauf l = lauf("projektnamen" + std::to_string(k), ordner, liste,
                        {zuerst, "plneu 9 3 1 eg ]", "plsich", dann, "1", "plneu 9 3 1 og ]", "plsich", "ende"});
    nichts_anderes(l);
    EXPECT_TRUE(plan_in(ordner, start, "EG")) << protokoll_ende(l);
    EXPECT_TRUE(plan_in(ordner, offen, "OG")) << protokoll_ende(l);
    EXPECT_EQ(liste, oben(mit_start, offen));
  }
  // Nothing else made.
  std::set<std::string> dateien, erwartet;
  for (const std::string& n : kNamen) erwartet.insert(n.substr(3) + ".P64");
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().extension() == ".P64") dateien.insert(e.path().filename().string());
  EXPECT_EQ(dateien, erwartet);
}

}  // namespace projektnamen
