// The detailing calculator typed into the running WinKALMO64, and the start
// with the bar catalogue.
#include <filesystem>
#include <fstream>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

Lauf rechnen(const std::string& name, const std::vector<std::string>& zeilen) {
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  return starten("stb_" + name, skript + "zeile ende\n");
}

TEST(Hilfsprogramme, LengthsTypedOnTheCommandLine) {
  Lauf l = rechnen("laengen", {
                                  // lb,rqd: C25/30, B500A-S, VB_I, ⌀12, one bar.
                                  "STB_HILFSPROGRAMME 1 4 1 1 4 1",
                                  // l0: the same bar, beam, inside, tension, straight, no
                                  // cross bars, As ratio 1.0, cover 0.02, clear spacing
                                  // 0.15, no transverse bars, no pressure, 100 %.
                                  "STB_HILFSPROGRAMME 3 4 1 1 4 1 1 2 1 1 1 2 3 0.15 0 0 2",
                                  // Mandrel of ⌀25 for a hook; hook 90° of ⌀12.
                                  "STB_HILFSPROGRAMME 4 8 1",
                                  "STB_HILFSPROGRAMME 5 4 4",
                                  // Bar count: 2.262 cm² of ⌀12 (twice 1.131) gives 3.
                                  "STB_HILFSPROGRAMME 7 2.262 4",
                                  // A cancelled prompt: no message.
                                  "STB_HILFSPROGRAMME 1 ]",
                                  // Tool 12 with the exposure classes of the installed text
                                  // table: XF1 and XC4.
                                  "STB_HILFSPROGRAMME 12 1 5",
                                  // Old code: l0 of B25, BSt 420, ⌀14, good bond.
                                  "DIN_HILFSPROGRAMME 1 2 2 5 1",
                              });
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "lb,rqd = 0.490 m"));
  EXPECT_TRUE(gezeigt(l, "l0 = 0.680 m"));
  EXPECT_TRUE(gezeigt(l, "d,br = 0.175 m"));
  EXPECT_TRUE(gezeigt(l, "Länge Haken = 0.100 m"));
  EXPECT_TRUE(gezeigt(l, "Stabanzahl 3"));
  EXPECT_FALSE(gezeigt(l, "Kommando in dieser Ausbaustufe nicht verfügbar"));
  bool mindest = false;
  for (const auto& z : l.protokoll) mindest = mindest || z.find("Mindestbetongüte =") != std::string::npos;
  EXPECT_TRUE(mindest);
  EXPECT_TRUE(gezeigt(l, "l0 = 0.467 m"));
  EXPECT_TRUE(enthaelt(l, "EINGABE: ende"));
}

// The design code is a setting of the plan: chosen in the plan presets, saved
// with the plan, read back with it and restored by undo. lb,rqd of ⌀12 C25/30
// shows it: 0.490 m under code 3, 0.570 m under code 4.
TEST(Hilfsprogramme, PlanKeepsItsDesignCode) {
  const fs::path ordner = testhilfe::tmpdir("stb_plan");
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  const std::string lb = "STB_HILFSPROGRAMME 1 4 1 1 4 1";
  auto lauf = [&](const std::string& name, const std::vector<std::string>& zeilen) {
    std::string skript;
    for (const auto& z : zeilen) skript += "zeile " + z + "\n";
    return starten("stb_plan_" + name, skript, {}, false, {}, umgebung);
  };
  Lauf a = lauf("speichern", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", lb, "planvorein 1 10 4 1", lb, "plsich", "ende"});
  auto ergebnisse = [](const Lauf& l) {
    std::vector<std::string> r;
    // The message line lies lower while a plan is open: any row.
    for (const auto& z : l.protokoll) {
      const auto p = z.find(": lb,rqd");
      if (z.rfind("TEXT ", 0) == 0 && p != std::string::npos) r.push_back(z.substr(p + 2));
    }
    return r;
  };
  EXPECT_EQ(ergebnisse(a), (std::vector<std::string>{"lb,rqd = 0.490 m", "lb,rqd = 0.570 m"}));
  // A new run reads the plan with code 4; the presets' first entry (the
  // superseded code) gives code 2 (DIN 1045-1: fbd with η 1.0 as code 3);
  // two undos go back to the plan's code 4.
  Lauf b = lauf("lesen", {"datei 1 P:\\BAU", "plles", lb, "planvorein 1 10 1 1", lb, "zurueck", "zurueck", lb,
                          "abbruch 2"});
  EXPECT_EQ(ergebnisse(b), (std::vector<std::string>{"lb,rqd = 0.570 m", "lb,rqd = 0.490 m", "lb,rqd = 0.570 m"}));
}

// STAHL.CAD missing or with a bad record: the start stops with status 17 and
// the bad line is in the error log.
TEST(Hilfsprogramme, BarCatalogueMissingOrBadStopsTheStart) {
  Lauf fehlt = starten("stb_stahl_fehlt", "zeile ende\n", {}, false,
                       [](const fs::path& inst) { fs::remove(inst / "STAHL.CAD"); });
  EXPECT_TRUE(gezeigt(fehlt, "Datei STAHL.CAD fehlt"));
  EXPECT_FALSE(enthaelt(fehlt, "EINGABE: ende"));
  const std::string log = datei(fehlt.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_NE(log.find("Fehlernummer: 17"), std::string::npos) << log;

  Lauf falsch = starten("stb_stahl_falsch", "zeile ende\n", {}, false, [](const fs::path& inst) {
    std::ofstream(inst / "STAHL.CAD", std::ios::binary) << "6 0.222 14 0.283 1\r\n8 O.395 14 0.503 1\r\n";
  });
  EXPECT_FALSE(enthaelt(falsch, "EINGABE: ende"));
  const std::string log2 = datei(falsch.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_NE(log2.find("Fehlernummer: 17"), std::string::npos) << log2;
  EXPECT_NE(log2.find("STAHL.CAD, Zeile 2"), std::string::npos) << log2;

  Lauf apsta = starten("stb_apsta_fehlt", "zeile ende\n", {}, false,
                       [](const fs::path& inst) { fs::remove(inst / "APSTA.CAD"); });
  EXPECT_TRUE(gezeigt(apsta, "Datei APSTA.CAD fehlt"));
}

}  // namespace
