// The design's report (dialog 508 "FE-INFO") in the real window, typed and
// clicked into as a user does (Xvfb, openbox, xdotool; skipped without
// them): the slab of 4 m x 3 m held on its edges under 5 kN/m², calculated
// by the real WinSULM, which a stand-in keeps busy two seconds longer.
// - A line begun while the calculation runs and finished once the report
//   is up goes whole to the next prompt; the report stays up, unread keys
//   none of its.
// - The window's close box while the report is up asks the exit question
//   as elsewhere, answered by keys even in the middle of a line typed
//   ahead: "Abbrechen" leaves the report up, "Ja" closes it, and the
//   program ends with the plan saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/fe/winsulm_stub.h"
#include "tests/shell/bildschirm.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;

// The slab of the README as plan EG of project FE in `p`, made by a
// scripted run and saved.
void platte_anlegen(const fs::path& p) {
  const winkalmo::Lauf l = winkalmo::starten(
      "feinfo_modell",
      "zeile datei 1 P:\\FE\n"
      "zeile plneu 9 3 1 eg ]\n"
      "zeile fe_was_rechnen 1\n"
      "zeile netz_addieren_platte 3 4 0 0 4 0 4 3 0 3 ]\n"
      "zeile fel_addieren_platte 2 2 1 1 0 0 4 0 4 0 4 3 4 3 0 3 0 3 0 0 ]\n"
      "zeile last_addieren_platte 3 1 5 0 0 4 0 4 3 0 3 ]\n"
      "taste ESC\n"
      "zeile plsich\n"
      "zeile abbruch 2\n",
      {}, false, {}, {"WINKALMO64_DRIVE_P=" + p.string()});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  ASSERT_TRUE(fs::exists(p / "FE.P64"));
}

// The lines of the transcript that the command loop read.
std::vector<std::string> eingaben(const fs::path& protokoll) {
  std::vector<std::string> e;
  for (const auto& z : xfenster::zeilen(protokoll))
    if (z.rfind("EINGABE: ", 0) == 0) e.push_back(z.substr(9));
  return e;
}

TEST(FeInfoImFenster, TypedAheadWaitsForThePromptAndTheCloseBoxAsks) {
  if (!xfenster::da("Xvfb") || !xfenster::da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const xfenster::Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  const fs::path solver = testhilfe::tmpdir("feinfo_solver");
  stubtest::schreiben(solver / "WinSULM",
                      std::string("#!/bin/sh\n\"") + WINSULM_EXE + "\" \"$@\" || exit $?\nsleep 2\n",
                      stubtest::kAusfuehrbar);
  xfenster::ImFenster f(b, "feinfo_fenster", &platte_anlegen, {"WinSULM=" + solver.string() + "/"});
  if (HasFatalFailure()) return;
  f.bereit(b);
  if (HasFatalFailure()) return;
  const auto titel = [&](const std::string& t) { return xfenster::fenster_mit_titel(b, f.dir, "^" + t + "$"); };
  const auto ohne_echo = [&] { return xfenster::ohne_echo(f.protokoll); };
  b.tippen("datei 1 P:\\FE");
  b.tippen("plles");
  ASSERT_TRUE(xfenster::bis([&] { return xfenster::steht_in(f.protokoll, "Letzte Änderung am"); }, 30)) << ohne_echo();
  // The calculation started, its dialog taken as it is, and the load cases'
  // dialog where they are not defined yet (the first time); empty once the
  // report is up, else the window that did not come or go.
  const auto rechnen = [&](bool lastfaelle, const std::string& waehrenddessen) -> std::string {
    b.tippen("fe_berechnung");
    if (!xfenster::bis([&] { return titel("Berechnungsdialog") == 1; }, 30)) return "Berechnungsdialog";
    b.xdotool({"key", "Return"});
    const char* zuletzt = "Berechnungsdialog";
    if (lastfaelle) {
      if (!xfenster::bis([&] { return titel("Lastfalldefinitionen") == 1; }, 30)) return "Lastfalldefinitionen";
      b.xdotool({"key", "Return"});
      zuletzt = "Lastfalldefinitionen";
    }
    if (!xfenster::bis([&] { return titel(zuletzt) == 0; }, 30)) return std::string(zuletzt) + " zu";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (!waehrenddessen.empty()) b.xdotool({"type", "--delay", "80", waehrenddessen});
    if (!xfenster::bis([&] { return titel("FE-INFO") == 1; }, 120)) return "FE-INFO";
    // The report has the focus by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return "";
  };

  // Half the line while it calculates, the rest and Return once the report
  // is up: the report stays.
  ASSERT_EQ(rechnen(true, "txt"), "") << ohne_echo();
  ASSERT_TRUE(xfenster::steht_in(f.protokoll, "Die Bemessung wurde erfolgreich beendet.")) << ohne_echo();
  b.tippen("deb");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_EQ(titel("FE-INFO"), 1u) << "the rest of the line closed the report\n" << ohne_echo();
  // Return now is the report's: it closes, and the line is the prompt's.
  b.xdotool({"key", "Return"});
  ASSERT_TRUE(xfenster::bis([&] { return titel("FE-INFO") == 0; }, 15));
  ASSERT_TRUE(xfenster::bis([&] { return eingaben(f.protokoll).back() == "txtdeb"; }, 30)) << ohne_echo();
  EXPECT_EQ(eingaben(f.protokoll),
            (std::vector<std::string>{"datei 1 P:\\FE", "plles", "fe_berechnung", "txtdeb"}));
  EXPECT_TRUE(xfenster::bis([&] { return fs::exists(f.dir / "winkalmo64" / "temp" / "TXT.DEB"); }, 15));

  // The close box (the maximized window's title bar, right end) while the
  // report is up, a line begun while it calculated: the question the user
  // called up takes his keys.
  ASSERT_EQ(rechnen(false, "abc"), "") << ohne_echo();
  const auto schliessfeld = [&] { b.xdotool({"mousemove", "1271", "9", "click", "1"}); };
  schliessfeld();
  ASSERT_TRUE(xfenster::bis([&] { return titel("WinKALMO - Question") == 1; }, 15))
      << "the close box at the report asked nothing\n" << ohne_echo();
  b.xdotool({"key", "Escape"});
  ASSERT_TRUE(xfenster::bis([&] { return titel("WinKALMO - Question") == 0; }, 15));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(titel("FE-INFO"), 1u) << "Abbrechen closed the report";
  schliessfeld();
  ASSERT_TRUE(xfenster::bis([&] { return titel("WinKALMO - Question") == 1; }, 15)) << ohne_echo();
  b.xdotool({"key", "alt+j"});
  EXPECT_EQ(f.ende(60), 0) << ohne_echo();
  const std::vector<std::string> e = eingaben(f.protokoll);
  EXPECT_EQ(e.back(), "ende") << ohne_echo();
  EXPECT_EQ(std::count(e.begin(), e.end(), "fe_berechnung"), 2);
  EXPECT_FALSE(xfenster::steht_in(f.protokoll, "FEHLER: ")) << ohne_echo();
}

}  // namespace

#endif
