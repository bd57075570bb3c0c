// Frame command 17 typed into the running WinKALMO64: the factors are saved
// with the plan, read back with it and restored by undo; a factor out of
// range is asked again.
#include <filesystem>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The text each factor prompt offers (its default, typed into the input
// line one character at a time) shows what the plan holds.
std::vector<std::string> vorgaben(const Lauf& l) {
  std::vector<std::string> r;
  bool sammeln = false;
  std::string v;
  for (const auto& z : l.protokoll) {
    if (z.rfind("TEXT 411: Sicherheitsfaktor", 0) == 0) {
      sammeln = true;
      v.clear();
      continue;
    }
    if (!sammeln || z.rfind("TEXT 427: ", 0) != 0) continue;
    const std::string c = z.substr(10);
    if (c == "_") {
      r.push_back(v);
      sammeln = false;
    } else if (c != ">") {
      v += c;
    }
  }
  return r;
}

TEST(RechenparameterE2e, FaktorenMitDemPlanGesichertGelesenZurueck) {
  const fs::path ordner = testhilfe::tmpdir("ra_param");
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  auto lauf = [&](const std::string& name, const std::vector<std::string>& zeilen) {
    std::string skript;
    for (const auto& z : zeilen) skript += "zeile " + z + "\n";
    return starten("ra_param_" + name, skript, {}, false, {}, umgebung);
  };
  Lauf a = lauf("speichern", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "RA_RECHENPARAMETER 1 1 1.1 1.4 1.6", "plsich",
                              "ende"});
  EXPECT_EQ(a.code, 0);
  Lauf b = lauf("lesen", {"datei 1 P:\\BAU", "plles",
                          // The plan's factors are offered.
                          "RA_RECHENPARAMETER 1 1", "", "", "",
                          // 0.8 is refused and asked again.
                          "RA_RECHENPARAMETER 1 1 0.8", "1.2", "1.3", "1.5",
                          "RA_RECHENPARAMETER 1 1", "", "", "",
                          // Two undos go back to the plan's factors.
                          "zurueck", "zurueck", "RA_RECHENPARAMETER 1 1", "", "", "", "abbruch 2"});
  // The prompt asked again offers the refused answer for correction.
  EXPECT_EQ(vorgaben(b), (std::vector<std::string>{"1.10", "1.40", "1.60", "0.80", "1.40", "1.60", "1.20", "1.30",
                                                   "1.50", "1.10", "1.40", "1.60"}));
  bool abgewiesen = false;
  for (const auto& z : b.protokoll) abgewiesen |= z.find("Eingabe außerhalb der zul. Grenzen") != std::string::npos;
  EXPECT_TRUE(abgewiesen);
}

}  // namespace
