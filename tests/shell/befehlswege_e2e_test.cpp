// One command reached every way the running WinKALMO64 offers: typed, from
// the menu bar, from a toolbar button, picked in the screen menu column and
// replayed from a recording file. Each way must end in the same command
// loop with the same command line and the same effect on the project file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "platform/menue.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// "Sichern und Ende" is the third item of the menu bar file (after "Öffnen"
// and "Drucker einrichten"; separators count no item) and the third button
// of the horizontal toolbar (the separator before it counts no button).
constexpr int kMenueSichernUndEnde = kIdMenuePunkt + 3;
constexpr int kKnopfSichernUndEnde = kIdKnopf + 3;

// The main screen menu's entry "Sichern + Ende" is shown on row 266 of the
// 640 x 480 window; its row band covers the device heights 159 to 175
// (counted upward from the last row, 433, of the screen build).
constexpr const char* kEintragZeile = "TEXT 266: Sichern + Ende";
constexpr const char* kEintragKlick = "klick 580 167";

struct Weg {
  const char* name;
  std::string schritt;   // the script line that gives the command
  const char* eingabe;   // the line the command loop took, as the transcript shows it
};

// A project folder as drive P: with the plan fixture (one plan EG, one scale)
// and a recording that gives "ende", and the clock frozen, so that two runs
// write the same bytes.
struct Projekt {
  fs::path ordner;
  explicit Projekt(const std::string& name) : ordner(testhilfe::tmpdir("wege_" + name)) {
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei());
    // As the recorder writes it: start message, the command with its
    // separating blank, the closing redraw.
    std::ofstream(ordner / "ABLAUF.BEF", std::ios::binary)
        << "HMELDUNG \"Start der Aufzeichnung\" 0\r\nende \r\nPLGENERIEREN\r\n";
  }
  fs::path datei() const { return ordner / "BAU.P64"; }
  std::vector<std::string> umgebung() const {
    return {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
            "WINKALMO64_CLOCK_STEP=0"};
  }
};

// Line 27 of the presets holds the double-click time in hundredths. A click
// waits that long for a second one on the run's clock, which these runs
// freeze: the time is set to 0 in the run's installation copy.
void ohne_doppelklick(const fs::path& inst) {
  const fs::path f = inst / "VOREIN_A.CAD";
  std::string alt = datei(f), neu;
  std::size_t pos = 0;
  for (int zeile = 1; pos < alt.size(); ++zeile) {
    std::size_t ende = alt.find('\n', pos);
    ende = ende == std::string::npos ? alt.size() : ende + 1;
    std::string z = alt.substr(pos, ende - pos);
    if (zeile == 27) {
      ASSERT_NE(z.find("doppelklick"), std::string::npos) << z;
      // The number right-aligned in its field, the comment kept.
      const std::size_t rest = z.find(' ', z.find_first_not_of(' '));
      z = std::string(rest - 1, ' ') + "0" + z.substr(rest);
    }
    neu += z;
    pos = ende;
  }
  std::ofstream(f, std::ios::binary | std::ios::trunc) << neu;
}

// The last line the command input line took.
std::string letzte_eingabe(const Lauf& l) {
  std::string e;
  for (const auto& z : l.protokoll)
    if (z.rfind("EINGABE: ", 0) == 0) e = z;
  return e;
}

double zweiter_massstab(const fs::path& datei) {
  std::vector<double> w(512, -1.0);
  std::int64_t z = 0, s = 0, x = 0;
  EXPECT_EQ(DB_LESEN_R8(datei.string(), kdb::plan_key("PL_", "EG"), 512, z, s, x, w), 0);
  return w[55];
}

// The plan is read and given a second scale at M1:50; then "ende" (save the
// plan and end) comes by one way. The saved file holds the second scale, and
// the run ends by the command, not because the script ran out.
TEST(BefehlsWege, SaveAndEndReachesTheLoopTheSameWayFromEverySource) {
  const std::string vorspann = "zeile datei 1 P:\\BAU\nzeile plles\nzeile msneu 7 ]\n";
  const Weg wege[] = {
      {"getippt", "zeile ende", "EINGABE: ende"},
      // The menu and toolbar files' commands are taken upper case.
      {"menueleiste", "menue " + std::to_string(kMenueSichernUndEnde), "EINGABE: ENDE"},
      {"toolbar", "menue " + std::to_string(kKnopfSichernUndEnde), "EINGABE: ENDE"},
      {"bildschirmmenue", kEintragKlick, "EINGABE: ENDE"},
      {"ablauf", "zeile ablauf 0 1 P:\\ABLAUF", "EINGABE: ablauf 0 1 P:\\ABLAUF"},
  };
  std::string gesichert;
  for (const Weg& w : wege) {
    SCOPED_TRACE(w.name);
    const Projekt p(w.name);
    const Lauf l = starten("wege_" + std::string(w.name), vorspann + w.schritt + "\n", {}, false, ohne_doppelklick,
                           p.umgebung());
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(letzte_eingabe(l), w.eingabe);
    EXPECT_TRUE(gezeigt(l, "Bitte warten, Plan wird gesichert !"));
    EXPECT_EQ(zweiter_massstab(p.datei()), 50.0);
    // The screen menu showed its entry where the click went.
    EXPECT_TRUE(enthaelt(l, kEintragZeile));
    const std::string bytes = datei(p.datei());
    if (gesichert.empty()) gesichert = bytes;
    EXPECT_EQ(bytes, gesichert);
  }
}

}  // namespace
