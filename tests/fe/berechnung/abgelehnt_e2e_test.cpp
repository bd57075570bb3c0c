// A calculation that does not reach its results, and the plan read again
// afterwards, typed into the running WinKALMO64 as a user would: the
// README's slab of 4 m x 3 m under 5 kN/m², held by w along its edge y = 0
// and, while it stands, by a single support at its far corner (4, 3).
// - WinSULM fails on it (a stand-in that ends with code 1): its input stays
//   without results, and the plan read again says plainly that it is not
//   calculated, naming that input (a file that is there), without a box.
// - The corner support deleted, the slab turns about its supported edge:
//   the calculation is refused before WinSULM starts, its free movement the
//   one thing said, after nothing that calls a step a success; no input of
//   the plan is left (neither the refused one nor the earlier one), and the
//   plan read again says nothing of a calculation.
// The layered plate's writer (command 35) writes a model that cannot stand
// all the same, for a run outside the program: "erstellt", not
// "erfolgreich", and the free movement after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/system/fe_modell.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/befehle.h"
#include "fe/modell/lager.h"
#include "fe/modell/schichtplatte.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;

const char* const kPlatte =
    "zeile fe_was_rechnen 1\n"
    "zeile netz_addieren_platte 3 4 0 0 4 0 4 3 0 3 ]\n"
    "zeile fel_addieren_platte 2 2 1 1 0 0 4 0 ]\n";
const char* const kEckLager = "zeile fel_addieren_platte 1 2 1 1 4 3 ]\n";
const char* const kLast = "zeile last_addieren_platte 3 1 5 0 0 4 0 4 3 0 3 ]\ntaste ESC\n";
const std::string kFrei =
    "Das System ist kinematisch (nicht ausreichend gelagert): Knoten 55, Richtung 3 (Verschiebung z) bei x=0.500 "
    "y=3.000";

winkalmo::Lauf lauf(const std::string& name, const fs::path& ordner, const std::string& skript,
                    const fs::path& solver = fs::path(WINSULM_EXE).parent_path()) {
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-18 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "WinSULM=" + solver.string() + "/"};
  // A window wide enough for the whole message line.
  return winkalmo::starten(name, "groesse 1200 1000\n" + skript + "zeile abbruch 2\n", {}, false, {}, umgebung);
}

// What the command of the line `eingabe` said, in order: the texts of the
// message line (row 963 of the 1200 x 1000 window) and the boxes as
// "FEHLER: ...".
std::vector<std::string> gesagt(const winkalmo::Lauf& l, const std::string& eingabe) {
  const std::string meldezeile = "TEXT 963: ";
  std::vector<std::string> t;
  bool darin = false;
  for (const auto& z : l.protokoll) {
    if (z.rfind("EINGABE: ", 0) == 0) {
      darin = z == "EINGABE: " + eingabe;
      continue;
    }
    if (!darin) continue;
    if (z.rfind("FEHLER: ", 0) == 0) t.push_back(z);
    if (z.rfind(meldezeile, 0) == 0 && z.find_first_not_of(' ', meldezeile.size()) != std::string::npos)
      t.push_back(z.substr(meldezeile.size()));
  }
  return t;
}

bool enthaelt(const std::vector<std::string>& t, const std::string& teil) {
  return std::any_of(t.begin(), t.end(), [&](const std::string& z) { return z.find(teil) != std::string::npos; });
}

std::string liste(const std::vector<std::string>& t) {
  std::string s;
  for (const auto& z : t) s += z + "\n";
  return s;
}

TEST(AbgelehnteBerechnung, NothingLeftThatTheReadingTakesForACalculation) {
  const fs::path ordner = testhilfe::tmpdir("fe_abgelehnt");
  const fs::path solver = testhilfe::tmpdir("fe_abgelehnt_solver");
  stubtest::stub(solver / "WinSULM", "1");
  const winkalmo::Lauf a = lauf("fe_abgelehnt_solver", ordner,
                                std::string("zeile datei 1 P:\\M\nzeile plneu 9 3 1 eg ]\n") + kPlatte + kEckLager +
                                    kLast + "zeile fe_berechnung\nantwort 502 ok\nantwort 510 ok\nzeile plsich\n",
                                solver);
  ASSERT_EQ(a.code, 0) << winkalmo::protokoll_ende(a);
  ASSERT_TRUE(enthaelt(gesagt(a, "fe_berechnung"), "FEHLER: Fehler bei der Berechnung durch WinSULM!"))
      << winkalmo::protokoll_ende(a, 40);
  ASSERT_TRUE(fs::exists(ordner / "M%EG.slm"));
  ASSERT_FALSE(fs::exists(ordner / "M%EG.sul"));
  fs::remove(solver / "argv");

  // Read again: not calculated. Then the corner support deleted and the
  // calculation refused.
  const winkalmo::Lauf b = lauf("fe_abgelehnt_weg", ordner,
                                "zeile datei 1 P:\\M\nzeile plles\nzeile selektieren 4 3.8 2.8 4.2 3.2\n"
                                "zeile loeschen 2 1\nzeile fe_berechnung\nantwort 502 ok\nzeile plsich\n",
                                solver);
  ASSERT_EQ(b.code, 0) << winkalmo::protokoll_ende(b);
  const auto gelesen = gesagt(b, "plles");
  ASSERT_EQ(gelesen.size(), 2u) << liste(gelesen);
  EXPECT_EQ(gelesen[0].rfind("Letzte Änderung am ", 0), 0u) << liste(gelesen);
  EXPECT_EQ(gelesen[1], "Der Plan ist noch nicht berechnet (keine Ergebnisse zu P:\\M%EG.slm)");
  const auto t = gesagt(b, "fe_berechnung");
  ASSERT_GE(t.size(), 2u) << liste(t);
  EXPECT_EQ(t[t.size() - 2], kFrei) << liste(t);
  EXPECT_EQ(t.back(), "FEHLER: " + kFrei) << liste(t);
  EXPECT_FALSE(enthaelt(t, "erfolgreich")) << liste(t);
  EXPECT_FALSE(fs::exists(solver / "argv"));  // WinSULM not started
  for (const char* e : {"slm", "slmz", "str", "lvg", "sul"}) EXPECT_FALSE(fs::exists(ordner / ("M%EG." + std::string(e)))) << e;

  const winkalmo::Lauf c = lauf("fe_abgelehnt_lesen", ordner, "zeile datei 1 P:\\M\nzeile plles\n");
  ASSERT_EQ(c.code, 0) << winkalmo::protokoll_ende(c);
  const auto lesen = gesagt(c, "plles");
  ASSERT_EQ(lesen.size(), 1u) << liste(lesen);
  EXPECT_EQ(lesen[0].rfind("Letzte Änderung am ", 0), 0u) << liste(lesen);
}

// The layered plate's writer on a plan of two layered quadrilaterals held
// by w along x = 0 alone, typed in the program: the file is written as
// drawn, "erstellt" said, then the free movement, last; nothing says
// "erfolgreich".
class SchichtplatteImProgramm : public fetest::FeTest {};

TEST_F(SchichtplatteImProgramm, WrittenAsDrawnAndNotCalledASuccess) {
  const fs::path ordner = testhilfe::tmpdir("fe_abgelehnt_schicht");
  const std::string projekt = testplan_lesen(ordner);
  kfe::befehle_anmelden();
  kfe::lager_anmelden();
  FE_MODELL.FE_MODELLART = kfe::slm::kPlatte;
  kfe::SchichtSatz s;
  s.hoehe_unten = -0.1, s.hoehe_oben = 0.1;
  s.asx_oben = s.asx_unten = s.asy_oben = s.asy_unten = 3.0;
  s.z_unten = -0.07, s.z_oben = 0.07;
  s.richtung1 = 0.0, s.richtung2 = 90.0;
  for (int i = 0; i < 2; ++i) {
    const std::int64_t n = element({{double(i), 0.0}, {i + 1.0, 0.0}, {i + 1.0, 1.0}, {double(i), 1.0}});
    ASSERT_EQ(kfe::schichtzeile_anlegen(n, s), 0);
  }
  auto& a = FEL_AKTUELL;
  a = {};
  a.art = 2;
  a.x1 = 0.0, a.y1 = 0.0, a.x2 = 0.0, a.y2 = 1.0;
  a.setzen(1, -1.0);
  a.real2 = 1.0;
  std::int64_t n = 0;
  ASSERT_EQ(FELEIN(n), 0);
  ASSERT_EQ(kplan::plan_schreiben(projekt, "EG", 0, 0), 0);
  const winkalmo::Lauf l =
      lauf("fe_abgelehnt_schicht", ordner, "zeile datei 1 P:\\BAU\nzeile plles\nzeile SCHREIBE_SULM_DKLAY schicht 0.02\n");
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  const auto t = gesagt(l, "SCHREIBE_SULM_DKLAY schicht 0.02");
  ASSERT_GE(t.size(), 2u) << liste(t);
  EXPECT_EQ(t[t.size() - 2], "MicroSULM Eingabedatei erstellt") << liste(t);
  EXPECT_EQ(t.back().rfind("Das System ist kinematisch (nicht ausreichend gelagert): Knoten ", 0), 0u) << liste(t);
  EXPECT_FALSE(enthaelt(t, "erfolgreich")) << liste(t);
  EXPECT_FALSE(enthaelt(t, "FEHLER")) << liste(t);
  for (const char* e : {"slm", "slmz", "str"}) EXPECT_TRUE(fs::exists(ordner / ("schicht." + std::string(e)))) << e;
}

}  // namespace

#endif
