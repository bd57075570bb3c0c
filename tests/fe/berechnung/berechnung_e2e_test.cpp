// FE command 6 typed into the running WinKALMO64, the dialog answered by
// the script. A slab typed from nothing as a user would, calculated and
// designed with nothing set, the solver found beside the program in its
// build tree. Then WinSULM found through the environment variable: the square
// slab of 6 m (12 x 12 quadrilaterals, h 0.20 m, E 30 000 MN/m², ν 0.2) on
// four line supports under 10 kN/m² written, computed and saved (and the
// empty result plan opened); with the design asked for the slab is
// designed, the reinforcement read back and the plan saved. A sanitizer
// report in either program would end it with another code.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/lastfaelle.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class BerechnungImProgramm : public fetest::QuadratplatteTest {
 protected:
  void SetUp() override {
    QuadratplatteTest::SetUp();
    ordner = testhilfe::tmpdir("fe_berechnung_e2e");
    projekt = testplan_lesen(ordner);
    quadratplatte(6.0, 12, 10.0);
    ASSERT_EQ(kplan::plan_schreiben(projekt, "EG", 0, 0), 0);
    grundbestand = andere();
  }
  // A run at the clock `uhr`: an edge at height y added, then the command
  // with the dialog's answers and what is typed after them; the solver
  // program is looked for through the environment variable in `solver`.
  winkalmo::Lauf lauf(const std::string& name, const std::string& uhr, int y, const std::vector<std::string>& antworten,
                      const fs::path& solver = fs::path(WINSULM_EXE).parent_path(), const std::string& danach = "") {
    const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=" + uhr,
                                               "WINKALMO64_CLOCK_STEP=0", "WinSULM=" + solver.string() + "/"};
    std::string skript = "zeile datei 1 P:\\BAU\nzeile plles\nzeile kante 1 20 " + std::to_string(y) + " 21 " +
                         std::to_string(y) + "\nzeile FE_BERECHNUNG\n";
    for (const auto& a : antworten) skript += "antwort 502 " + a + "\n";
    skript += danach + "zeile abbruch 2\n";
    return winkalmo::starten(name, skript, {}, false, {}, umgebung);
  }
  // The elements of the saved plan that are no FE elements (the edges
  // added by the runs among them).
  std::size_t andere() const {
    EXPECT_EQ(PLANLES(projekt, "EG"), 0);
    std::size_t n = 0;
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) n += E_FELD.typ(r) > 0 && E_FELD.typ(r) / 100 != 3 ? 1 : 0;
    return n;
  }
  // A message of the run shown on the message line (the 640-pixel window
  // may cut its end).
  static bool gemeldet(const winkalmo::Lauf& l, const std::string& anfang) {
    for (const auto& z : l.protokoll)
      if (z.rfind("TEXT ", 0) == 0 && z.find(": " + anfang) != std::string::npos) return true;
    return false;
  }
  fs::path datei(const std::string& endung) const { return ordner / ("BAU%EG." + endung); }
  fs::path ordner;
  std::string projekt;
  std::size_t grundbestand = 0;
};

}  // namespace

TEST_F(BerechnungImProgramm, PlatteGerechnetUndGesichert) {
  const winkalmo::Lauf a = lauf("fe_berechnung_a", "2026-12-14 10:20:30", 20, {"haken 1006 0", "haken 1014 1", "ok"});
  EXPECT_EQ(a.code, 0) << winkalmo::protokoll_ende(a);
  EXPECT_TRUE(winkalmo::enthaelt(a, "DIALOG 502 auf: Berechnungsdialog")) << winkalmo::protokoll_ende(a);
  EXPECT_TRUE(winkalmo::enthaelt(a, "  1049 feld: 0.020")) << winkalmo::protokoll_ende(a, 40);
  EXPECT_TRUE(winkalmo::enthaelt(a, "  1010 feld: P:\\BAU%EG")) << winkalmo::protokoll_ende(a, 40);
  EXPECT_TRUE(gemeldet(a, "WinSULM Eingabedatei erfolgreich erstellt"));
  EXPECT_TRUE(gemeldet(a, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(a);
  EXPECT_TRUE(winkalmo::enthaelt(a, "FEHLER: Vor dem Einlesen der Bewehrung muss bemessen werden!"));
  for (const char* e : {"slm", "slmz", "str", "sul", "lag", "mom"}) EXPECT_TRUE(fs::exists(datei(e))) << e;
  // The supports carry the whole load: 48 support nodes, six values each,
  // the vertical force third.
  ASSERT_EQ(fs::file_size(datei("lag")), 48u * 6 * 4);
  EXPECT_NEAR(std::fabs(sulmlauf::vertikale_lagerkraefte(datei("lag"))), 360.0, 360.0 * 1e-6);
  EXPECT_EQ(andere(), grundbestand + 1);
  // 1014: after saving, the empty result plan "&EG&" was opened (the status
  // panel names it).
  EXPECT_TRUE(gemeldet(a, "&EG&")) << winkalmo::protokoll_ende(a);

  // The design asked for: the solver runs again, the evaluation opens its
  // results, the slab is designed (the report shown in dialog 508) and the
  // reinforcement read back; the plan with the second edge is saved.
  const auto vorher = fs::last_write_time(datei("sul"));
  const winkalmo::Lauf b = lauf("fe_berechnung_b", "2026-12-14 11:00:00", 30, {"ok"});
  EXPECT_EQ(b.code, 0) << winkalmo::protokoll_ende(b);
  EXPECT_TRUE(gemeldet(b, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(b);
  EXPECT_FALSE(winkalmo::enthaelt(b, "FEHLER: Es trat ein Fehler beim Einlesen von AusWERT auf."))
      << winkalmo::protokoll_ende(b, 40);
  EXPECT_FALSE(winkalmo::enthaelt(b, "FEHLER: Fehler bei der Bemessung!")) << winkalmo::protokoll_ende(b, 40);
  EXPECT_TRUE(winkalmo::enthaelt(b, "DIALOG 508 auf: FE-INFO")) << winkalmo::protokoll_ende(b, 40);
  EXPECT_TRUE(fs::exists(datei("lfu")));
  EXPECT_NE(fs::last_write_time(datei("sul")), vorher);
  EXPECT_EQ(andere(), grundbestand + 2);
}

// The slab and beside it, not touching it, a second slab of 2 m with its
// supports and load, calculated together: WinSULM cannot number two meshes
// apart and stops. The calculation says why in the solver's words, from its
// protocol and with the protocol's name, beside the reason and the box;
// nothing is designed or saved.
TEST_F(BerechnungImProgramm, GetrennteNetzeSagenWarum) {
  const double x0 = 10.0, b = 2.0, h = 0.5;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      element({{x0 + i * h, j * h}, {x0 + (i + 1) * h, j * h}, {x0 + (i + 1) * h, (j + 1) * h}, {x0 + i * h, (j + 1) * h}});
  fetest::linienlager(x0, 0, x0 + b, 0, -1);
  fetest::linienlager(x0 + b, 0, x0 + b, b, -1);
  fetest::linienlager(x0 + b, b, x0, b, -1);
  fetest::linienlager(x0, b, x0, 0, -1);
  fetest::plattenlast(4, {{x0, 0}, {x0 + b, 0}, {x0 + b, b}, {x0, b}}, 10.0);
  ASSERT_EQ(kplan::plan_schreiben(projekt, "EG", 0, 0), 0);
  const std::size_t vorher = andere();
  const winkalmo::Lauf l = lauf("fe_berechnung_getrennt", "2026-12-14 10:20:30", 20, {"ok"});
  EXPECT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gemeldet(l, "WinSULM endete mit dem Code -1")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gemeldet(l, "P:\\BAU%EG.inf: ERROR cuthil: ")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::enthaelt(l, "FEHLER: Fehler bei der Berechnung durch WinSULM!")) << winkalmo::protokoll_ende(l);
  // The protocol says the same.
  const std::string inf = stubtest::lesen(datei("inf"));
  EXPECT_NE(inf.find("Knoten ohne Verbindung zum Startknoten"), std::string::npos) << inf;
  EXPECT_FALSE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO"));
  EXPECT_EQ(andere(), vorher);
}

// Escape while the solver runs, typed by the script, pressed in the main
// window (a key event to the window, as from the keyboard) or clicked as
// the menu's "stop" (a window command, as the spoken word): the solver
// (a stand-in that writes its model file and then would run 20 s) is
// stopped at once, the calculation says it was broken off, no model file is
// left, nothing is designed and the plan is not saved.
class BerechnungEscape : public BerechnungImProgramm, public ::testing::WithParamInterface<const char*> {};

TEST_P(BerechnungEscape, BrichtDieBerechnungAb) {
  const std::string taste = GetParam();
  const fs::path solver = ordner / "solver";
  stubtest::stub(solver / "WinSULM", "haengt");
  const winkalmo::Lauf l = lauf("fe_berechnung_esc_" + taste.substr(0, taste.find(' ')), "2026-12-14 10:20:30", 20,
                                {"ok"}, solver, taste + "\n");
  // From the solver's input file, written just before the solver starts,
  // to the end of the whole run: well below the 20 s the stand-in would run.
  ASSERT_TRUE(fs::exists(datei("slm"))) << winkalmo::protokoll_ende(l);
  const double sekunden =
      std::chrono::duration<double>(fs::file_time_type::clock::now() - fs::last_write_time(datei("slm"))).count();
  EXPECT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gemeldet(l, "Die Berechnung durch WinSULM wurde abgebrochen.")) << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(gemeldet(l, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(winkalmo::enthaelt(l, "FEHLER: Fehler bei der Berechnung durch WinSULM!"));
  EXPECT_FALSE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO"));
  EXPECT_FALSE(fs::exists(datei("sul")));
  EXPECT_EQ(andere(), grundbestand);
  EXPECT_LT(sekunden, 12.0);
}

INSTANTIATE_TEST_SUITE_P(Wege, BerechnungEscape, ::testing::Values("taste ESC", "fenstertaste ESC", "menue 41215"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           const std::string t = i.param;
                           return t.substr(0, t.find(' '));
                         });

// The README's line for a headless run by hand and its worked example, run
// as they stand from a folder of their own (the program's path aside: this
// build's) with no setting at all: no variable names a drive, WinSULM or
// its tape folder, and no settings file exists. Drive P: is then a folder
// of its own in the user's data folder ("laufwerk-P", named once on the
// message line): the project, its backup and the solver's files land there
// and nothing is written into the file system's root. The program finds the
// WinSULM of its build tree ("solver/" beside it), the solver its tape file
// in the user's FE folder where WinKALMO64 wrote it at start. Mesh, four line
// supports, 5 kN/m² on 4 m x 3 m besides its own weight, calculated with
// "Bemessen" ticked: solved, the support forces carry the load, designed,
// the reinforcement read back, a contour plot of m_x drawn from the results.
TEST(FeBerechnungOhneEinstellung, PlatteWieImReadme) {
  const std::string readme = winkalmo::readme(), befehl = winkalmo::readme_aufruf(WINKALMO64_EXE);
  ASSERT_NE(befehl, "");
  // The example's typed lines (indented by six blanks after its heading);
  // the load input's Esc and the dialogs' answers as the README gives them.
  std::size_t z = readme.find("- An FE calculation, typed line by line");
  ASSERT_NE(z, std::string::npos);
  z = readme.find("\n\n", z) + 2;
  std::string zeilen;
  for (std::size_t e; readme.compare(z, 6, "      ") == 0; z = e + 1) {
    e = readme.find('\n', z);
    const std::string zeile = readme.substr(z + 6, e - z - 6);
    zeilen += "zeile " + zeile + "\n";
    if (zeile.rfind("last_addieren_platte", 0) == 0) zeilen += "taste ESC\n";
    if (zeile == "fe_berechnung") zeilen += "antwort 502 ok\nantwort 510 ok\nantwort 508 ok\n";
  }
  ASSERT_EQ(zeilen.find("zeile datei 1 P:\\PLATTE\n"), 0u) << zeilen;
  ASSERT_NE(zeilen.find("zeile awplhoeh "), std::string::npos) << zeilen;

  const fs::path dir = testhilfe::tmpdir("fe_berechnung_readme"), home = dir / "home";
  fs::create_directories(home);
  const std::string bild = (fs::current_path() / "fe_berechnung_readme.png").string();
  fs::remove(bild);
  std::ofstream(dir / "script.txt") << zeilen + "groesse 1024 768\nzeile plmax\nfoto " + bild + "\nzeile ende\n";
  // The entries of the file system's root before the run, the files' times.
  const auto wurzel = [] {
    std::map<std::string, fs::file_time_type> w;
    std::error_code f;
    for (const auto& e : fs::directory_iterator("/", f))
      w[e.path().filename().string()] = e.is_regular_file(f) ? e.last_write_time(f) : fs::file_time_type{};
    return w;
  };
  const auto vorher = wurzel();
  const winkalmo::Lauf l = winkalmo::in_der_shell(befehl, dir,
                                                  {"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + dir.string(),
                                                   "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  const fs::path daten = home / ".local" / "share" / "winkalmo64", ordner = daten / "laufwerk-P";
  for (const auto& z : l.protokoll) EXPECT_NE(z.rfind("FEHLER", 0), 0u) << z;
  // The messages, as far as the window shows them.
  for (const std::string t : {"WinSULM Eingabedatei erfolgreich", "Die Berechnung durch WinSULM wurde erfolgreich",
                              "Die Berechnungsergebnisse wurden erfolgreich", "Die Bemessung wurde erfolgreich",
                              "Bewehrung richtig eingelesen"})
    EXPECT_TRUE(std::any_of(l.protokoll.begin(), l.protokoll.end(),
                            [&t](const std::string& z) { return z.rfind("TEXT ", 0) == 0 && z.find(": " + t) != std::string::npos; }))
        << t << "\n" << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO")) << winkalmo::protokoll_ende(l);
  // Nothing new in the root, nor a file of the project there changed (one
  // left by an earlier run), and the project where P: is.
  std::vector<std::string> geschrieben;
  for (const auto& [name, zeit] : wurzel())
    if (!vorher.count(name) || (name.rfind("PLATTE", 0) == 0 && vorher.at(name) != zeit)) geschrieben.push_back(name);
  EXPECT_EQ(geschrieben, std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(ordner / "PLATTE.P64"));
  EXPECT_TRUE(fs::exists(ordner / "PLATTE.S64"));
  EXPECT_TRUE(winkalmo::gezeigt_bei(l, "datei 1 P:\\PLATTE", "Laufwerk P: ist ~/.local/share/winkalmo64/laufwerk-P"))
      << winkalmo::protokoll_ende(l);
  const auto datei = [&](const std::string& endung) { return ordner / ("PLATTE%EG." + endung); };
  for (const char* e : {"slm", "sul", "lag", "mom", "lfu", "BemessInfo"}) EXPECT_TRUE(fs::exists(datei(e))) << e;
  // The tape file came from the user's FE folder that WinKALMO64 filled.
  const std::string log = stubtest::lesen(datei("log"));
  EXPECT_NE(log.find("aus benutzerverzeichnis: " + (daten / "fem" / "sulmtap.def").string()),
            std::string::npos)
      << log;
  // The vertical support forces (third of six values a support node) carry
  // the 5 kN/m² and the slab's own weight (0.20 m of 25 kN/m³, the presets)
  // on 12 m².
  EXPECT_NEAR(std::fabs(sulmlauf::vertikale_lagerkraefte(datei("lag"))), 120.0, 120.0 * 1e-5);
  EXPECT_TRUE(fs::exists(bild));
}

#endif
