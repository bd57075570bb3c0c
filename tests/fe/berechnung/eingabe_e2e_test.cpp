// The solver input of calculations typed line by line in the running
// WinKALMO64 (the slab of 4 m x 3 m of the README), computed by the WinSULM
// of the build:
// - a spring of 1e12 kN/m (a user's "rigid"; its layout's field holds less
//   than 1e11) is written so that WinSULM reads it, and acts with that
//   stiffness: with the slab held in w at (0, 0) and (4, 0) and by the
//   spring at (2, 3), the load's resultant lies at mid-depth, so the spring
//   carries as much as the two supports together, and its node sinks by
//   that force over 1e12 kN/m;
// - a plate 1.25 cm thick is calculated with that thickness (its field
//   in the input holds three decimals: it was written "0.013", the
//   deflection 11 % low), a cantilever strip against its closed form;
// - a plan without a mesh, and one whose area the mesher refused, is not
//   calculated: the message says so, nothing is written, no solver runs;
// - a calculation whose input cannot be written, after one that went well,
//   leaves no result to be opened: the evaluation finds no model file and
//   shows no deflection.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/solver_results.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;

// The slab of the README, its mesh and load; the supports between.
const char* const kEgPlan =
    "zeile datei 1 P:\\PLATTE\n"
    "zeile plneu 9 3 1 eg ]\n"
    "zeile fe_was_rechnen 1\n"
    "zeile netz_addieren_platte 3 4 0 0 4 0 4 3 0 3 ]\n";
const char* const kEgLast = "zeile last_addieren_platte 3 1 5 0 0 4 0 4 3 0 3 ]\ntaste ESC\n";
const char* const kEgRechnen = "zeile fe_berechnung\nantwort 502 ok\nantwort 510 ok\nantwort 508 ok\n";
// The same without the design (its results are not looked at here).
const char* const kEgNurRechnen =
    "zeile fe_berechnung\nantwort 502 haken 1006 0\nantwort 502 haken 1008 0\nantwort 502 ok\nantwort 510 ok\n";

winkalmo::Lauf eg_lauf(const std::string& name, const fs::path& ordner, const std::string& skript) {
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
  return winkalmo::starten(name, skript, {}, false, {}, umgebung);
}

// The values of the texts shown that begin with `anfang`.
std::vector<std::string> eg_gezeigt_ab(const winkalmo::Lauf& l, const std::string& anfang) {
  std::vector<std::string> w;
  for (const auto& z : l.protokoll) {
    const std::size_t d = z.find(": ");
    if (z.rfind("TEXT ", 0) == 0 && d != std::string::npos && z.compare(d + 2, anfang.size(), anfang) == 0)
      w.push_back(z.substr(d + 2 + anfang.size()));
  }
  return w;
}

TEST(EingabeImProgramm, SteifeFederRechnetMitIhrerSteifigkeit) {
  const fs::path ordner = testhilfe::tmpdir("fe_eingabe_feder");
  const std::string skript = std::string(kEgPlan) +
                             "zeile fel_addieren_platte 1 2 1 1 0 0 ]\n"
                             "zeile fel_addieren_platte 1 2 1 1 4 0 ]\n"
                             "zeile fel_addieren_platte 1 3 1e12 1 1 0 2 3 ]\n" +
                             kEgLast + kEgNurRechnen + "zeile abbruch 2\n";
  const winkalmo::Lauf l = eg_lauf("fe_eingabe_feder", ordner, skript);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  // (the run's 640-pixel window shows the message's beginning)
  EXPECT_FALSE(eg_gezeigt_ab(l, "Die Berechnung durch WinSULM wurde erfolgreich").empty())
      << winkalmo::protokoll_ende(l, 40);
  const fs::path slm = ordner / "PLATTE%EG.slm";
  EXPECT_NE(sulmlauf::lesen(slm).find("\n         1 1e+12           0.0000000           0.0000000\n"),
            std::string::npos);
  int feder = 0;
  const auto knoten = sulmlauf::knotentabelle(slm);
  for (const auto& k : knoten)
    if (std::fabs(k.x - 2.0) < 1e-6 && std::fabs(k.y - 3.0) < 1e-6) feder = k.nr;
  ASSERT_GT(feder, 0);
  const double w = benchutil::sulm_displacement((ordner / "PLATTE%EG").string(), feder, 3,
                                                static_cast<int>(knoten.size()));
  // The two supports' forces, w of six values a node, load case 1.
  const std::string lag = sulmlauf::lesen(ordner / "PLATTE%EG.lag");
  ASSERT_GE(lag.size(), 2u * 24);
  const double lager = sulmlauf::f32(lag, 8) + sulmlauf::f32(lag, 24 + 8);
  ASSERT_GT(std::fabs(lager), 30.0);
  EXPECT_NEAR(std::fabs(w) * 1e12 / std::fabs(lager), 1.0, 2e-3) << w << " " << lager;
}

// A cantilever strip 2.5 m long and 1 m wide, 1.25 cm thick, E 30 000
// MN/m², Poisson's ratio 0 (a plate strip bends as a beam), clamped along
// x = 0 (w and both rotations held), a line load of p = 3.6328125 kN/m
// along its free end, in 0.5 m quadrilaterals. The free end sinks by
// p L^3 / (3 D) with D = E h^3 / 12 = 3e7 * 0.0125^3 / 12 = 4.8828125 kNm
// per metre of width: 3.6328125 * 15.625 / 14.6484375 = 3.875 m (the
// elements take a cubic deflection exactly). The thickness written as
// 0.013 gave (1.25 / 1.3)^3 of it, 3.445 m, reported "erfolgreich".
TEST(EingabeImProgramm, DuennePlatteRechnetMitIhrerDicke) {
  const fs::path ordner = testhilfe::tmpdir("fe_eingabe_duenn");
  const std::string skript =
      "zeile datei 1 P:\\PLATTE\n"
      "zeile plneu 9 3 1 eg ]\n"
      "zeile fe_was_rechnen 1\n"
      "zeile platte_vorbelegen 1\n"
      "antwort 503 text 1009 1,25\nantwort 503 text 1011 1,25\nantwort 503 text 1013 30000\n"
      "antwort 503 text 1015 0\nantwort 503 text 1016 0\nantwort 503 text 1017 0\n"
      "antwort 503 text 1020 0,5\nantwort 503 text 1021 0,5\nantwort 503 text 1022 0,5\nantwort 503 text 1023 0,5\n"
      "antwort 503 ok\n"
      "zeile netz_addieren_platte 3 4 0 0 2.5 0 2.5 1 0 1 ]\n"
      "zeile fel_addieren_platte 2 2 2 2 0 0 0 1 ]\n"
      "zeile last_addieren_platte 2 1 1 3.6328125 2.5 0 2.5 1 ]\ntaste ESC\n" +
      std::string(kEgNurRechnen) + "zeile abbruch 2\n";
  const winkalmo::Lauf l = eg_lauf("fe_eingabe_duenn", ordner, skript);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "WinSULM Eingabedatei erfolgreich erstellt")) << winkalmo::protokoll_ende(l, 40);
  const fs::path slm = ordner / "PLATTE%EG.slm";
  const std::string eingabe = sulmlauf::lesen(slm);
  EXPECT_NE(eingabe.find("    0.0125    0.0125"), std::string::npos) << eingabe;
  EXPECT_EQ(eingabe.find("0.013"), std::string::npos);
  const auto knoten = sulmlauf::knotentabelle(slm);
  ASSERT_EQ(knoten.size(), 18u);
  for (const auto& k : knoten) {
    if (std::fabs(k.x - 2.5) > 1e-9) continue;
    const double w = benchutil::sulm_displacement((ordner / "PLATTE%EG").string(), k.nr, 3,
                                                  static_cast<int>(knoten.size()));
    EXPECT_NEAR(std::fabs(w), 3.875, 1e-5) << k.nr << " " << w;
  }
}

TEST(EingabeImProgramm, OhneNetzKeineBerechnung) {
  const fs::path ordner = testhilfe::tmpdir("fe_eingabe_ohne_netz");
  const std::string skript = std::string(
                                 "zeile datei 1 P:\\PLATTE\n"
                                 "zeile plneu 9 3 1 eg ]\n"
                                 "zeile fe_was_rechnen 1\n") +
                             kEgRechnen +
                             // a quadrilateral with a reflex corner: the
                             // mesher refuses it
                             "zeile netz_addieren_platte 3 4 0 0 4 0 1 1 0 4 ]\n" + kEgRechnen + "zeile abbruch 2\n";
  const winkalmo::Lauf l = eg_lauf("fe_eingabe_ohne_netz", ordner, skript);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "Das ist keine konvexe Fläche!")) << winkalmo::protokoll_ende(l, 40);
  int boxen = 0;
  for (const auto& z : l.protokoll) boxen += z == "FEHLER: Der Plan hat keine FE-Elemente (kein FE-Netz)";
  EXPECT_EQ(boxen, 2) << winkalmo::protokoll_ende(l, 40);
  EXPECT_FALSE(winkalmo::gezeigt(l, "WinSULM Eingabedatei erfolgreich erstellt"));
  EXPECT_TRUE(eg_gezeigt_ab(l, "WinSULM endete").empty());
  for (const auto& e : fs::directory_iterator(ordner)) EXPECT_NE(e.path().extension(), ".slm") << e.path();
}

// The case of a colleague: the slab calculated and its deflection shown;
// then the load doubled and calculated again, where a file of the
// calculation cannot be replaced (the load record file's name taken by a
// folder): the calculation is refused before anything is deleted, naming
// the file and the reason, so input and results stay those of the last
// calculation, and the evaluation shows that one's deflection. (A write
// that fails half-way, after the results went, leaves none: the command's
// tests with a full disk.)
TEST(EingabeImProgramm, FehlgeschlageneBerechnungLaesstKeineAltenErgebnisse) {
  const fs::path ordner = testhilfe::tmpdir("fe_eingabe_alt");
  const std::string auswerten =
      "zeile AUSW_OEFFNEN 1 P:\\PLATTE%EG\nzeile AW_VERFORMUNG_DARST 1\nzeile AWDISP 4 7\n";
  const std::string verformung = "GZG, betragsmäßig größte Verformung (m): ";
  const winkalmo::Lauf erster = eg_lauf(
      "fe_eingabe_alt_1", ordner,
      std::string(kEgPlan) + "zeile fel_addieren_platte 2 2 1 1 0 0 4 0 4 0 4 3 4 3 0 3 0 3 0 0 ]\n" + kEgLast +
          kEgNurRechnen + auswerten + "zeile plsich\nzeile ende\n");
  ASSERT_EQ(erster.code, 0) << winkalmo::protokoll_ende(erster);
  const std::vector<std::string> gezeigt = eg_gezeigt_ab(erster, verformung);
  ASSERT_EQ(gezeigt.size(), 1u) << winkalmo::protokoll_ende(erster, 40);
  ASSERT_TRUE(fs::exists(ordner / "PLATTE%EG.sul"));
  const std::string zweiter = std::string("zeile datei 1 P:\\PLATTE\nzeile plles\n") + kEgLast + kEgNurRechnen +
                              auswerten + "zeile abbruch 2\n";

  fs::remove(ordner / "PLATTE%EG.str");
  fs::create_directories(ordner / "PLATTE%EG.str" / "belegt");
  const winkalmo::Lauf l = eg_lauf("fe_eingabe_alt_2", ordner, zweiter);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::enthaelt(
      l, "FEHLER: Keine Berechnung: Datei kann nicht ersetzt werden (ist ein Ordner): P:\\PLATTE%EG.str"))
      << winkalmo::protokoll_ende(l, 40);
  EXPECT_EQ(eg_gezeigt_ab(l, verformung), gezeigt) << winkalmo::protokoll_ende(l, 40);
}

}  // namespace

#endif
