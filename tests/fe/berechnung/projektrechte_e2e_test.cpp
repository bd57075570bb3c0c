// A slab of a project file its group shares (0660 in a group folder others
// may enter), calculated in the running WinKALMO64 by two colleagues of the
// group, each under the common umask 022, by the WinSULM of the build: every
// file of the calculation beside the project (the solver input, its
// companion and load records, the solver's log, protocol, listing, model
// database and results, the design's files) has the project file's rights,
// so B, who doubles the load, calculates A's plan again and gets his own
// result; a stranger outside the group opens none of them. A log left so
// that B may not write it (an older build's) stops his calculation with the
// file and the reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "plans/planspeichern.h"
#include "tests/acl.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/nutzer.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;

class ProjektrechteImProgramm : public fetest::QuadratplatteTest {
 protected:
  void SetUp() override {
    QuadratplatteTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the tests to run as root";
    alte_umask = ::umask(022);
    ordner = testhilfe::tmpdir("fe_projektrechte") / "P";
    fs::create_directories(ordner);
    // The 6 m slab of 4 x 4 elements on four line supports under 10 kN/m².
    projekt = testplan_lesen(ordner);
    quadratplatte(6.0, 4, 10.0);
    ASSERT_EQ(kplan::plan_schreiben(projekt, "EG", 0, 0), 0);
    ASSERT_EQ(::chown(ordner.c_str(), kA.uid, testhilfe::kTeam), 0);
    ASSERT_EQ(::chmod(ordner.c_str(), 02775), 0);
    ASSERT_EQ(::chown(projekt.c_str(), kA.uid, testhilfe::kTeam), 0);
    ASSERT_EQ(::chmod(projekt.c_str(), 0660), 0);
  }
  void TearDown() override {
    if (alte_umask != mode_t(-1)) ::umask(alte_umask);
    QuadratplatteTest::TearDown();
  }
  // The account's run: the plan read, `zeilen` typed, the calculation
  // (designed or not), the program left.
  winkalmo::Lauf rechnen(const winkalmo::Konto& k, const std::string& name, const std::vector<std::string>& zeilen,
                         bool bemessen = false) {
    std::string skript = "zeile datei 1 P:\\BAU\nzeile plles\n";
    for (const auto& z : zeilen) skript += z + "\n";
    skript += bemessen ? "zeile FE_BERECHNUNG\nantwort 502 ok\nantwort 508 ok\nzeile abbruch 2\n"
                       : "zeile FE_BERECHNUNG\nantwort 502 haken 1006 0\nantwort 502 ok\nzeile abbruch 2\n";
    const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                               "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                               "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
    return winkalmo::abwarten(winkalmo::im_hintergrund(name, skript, {}, false, k.uebergeben(), umgebung, k.vorsatz()), 120);
  }
  // The files of the calculation: those of the base name "BAU%EG".
  std::vector<fs::path> fe_dateien() const {
    std::vector<fs::path> d;
    for (const auto& e : fs::directory_iterator(ordner))
      if (e.path().filename().string().rfind("BAU%EG.", 0) == 0) d.push_back(e.path());
    return d;
  }
  // Every one has the project file's mode and group.
  void wie_das_projekt() const {
    const testhilfe::Rechte soll = testhilfe::rechte_von(projekt);
    for (const fs::path& d : fe_dateien()) EXPECT_EQ(testhilfe::rechte_von(d), soll) << d;
  }
  static bool gemeldet(const winkalmo::Lauf& l, const std::string& anfang) {
    for (const auto& z : l.protokoll)
      if (z.rfind("TEXT ", 0) == 0 && z.find(": " + anfang) != std::string::npos) return true;
    return false;
  }
  double auflager() const { return std::fabs(sulmlauf::vertikale_lagerkraefte(ordner / "BAU%EG.lag")); }

  static constexpr winkalmo::Konto kA{testhilfe::kKollegeA.uid, testhilfe::kKollegeA.gid};
  static constexpr winkalmo::Konto kB{testhilfe::kKollegeB.uid, testhilfe::kKollegeB.gid};
  mode_t alte_umask = mode_t(-1);
  fs::path ordner;
  std::string projekt;
};

}  // namespace

TEST_F(ProjektrechteImProgramm, ColleaguesCalculateOnePlanAStrangerReadsNoFile) {
  const winkalmo::Lauf a = rechnen(kA, "rechte_a", {}, true);
  ASSERT_TRUE(gemeldet(a, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(a);
  std::vector<std::string> namen;
  for (const fs::path& d : fe_dateien()) namen.push_back(d.extension().string());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{".BemessInfo", ".aus", ".blu", ".dat", ".inf", ".lag", ".lfu", ".log",
                                             ".lvg", ".mom", ".slm", ".slmz", ".str", ".sul", ".ver"}));
  wie_das_projekt();
  EXPECT_NEAR(auflager(), 360.0, 360.0 * 1e-5);

  // B doubles the load and calculates: his result, over A's files, which
  // stay A's with their rights.
  const winkalmo::Lauf b =
      rechnen(kB, "rechte_b", {"zeile last_addieren_platte 3 1 10 0 0 6 0 6 6 0 6 ]", "taste ESC"});
  EXPECT_TRUE(gemeldet(b, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(b);
  EXPECT_FALSE(gemeldet(b, "Fehler")) << winkalmo::protokoll_ende(b);
  EXPECT_NEAR(auflager(), 720.0, 720.0 * 1e-5);
  wie_das_projekt();

  // A stranger outside the group opens none of them.
  testhilfe::als_konto({4253, 4253}, [&] {
    for (const fs::path& d : fe_dateien()) {
      errno = 0;
      EXPECT_LT(::open(d.c_str(), O_RDONLY), 0) << d;
      EXPECT_EQ(errno, EACCES) << d;
    }
  });

  // A's log as an older build left it: B may not write it.
  const fs::path log = ordner / "BAU%EG.log";
  ASSERT_EQ(::chown(log.c_str(), kA.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(log.c_str(), 0644), 0);
  const winkalmo::Lauf c = rechnen(kB, "rechte_c", {});
  EXPECT_TRUE(gemeldet(c, "Fehler beim Schreiben der Datei (keine Schreibberechtigung): P:\\BAU%EG.log"))
      << winkalmo::protokoll_ende(c);
  EXPECT_FALSE(gemeldet(c, "WinSULM konnte nicht gestartet werden")) << winkalmo::protokoll_ende(c);
  EXPECT_TRUE(winkalmo::enthaelt(c, "FEHLER: Fehler bei der Berechnung durch WinSULM!")) << winkalmo::protokoll_ende(c);
}

#endif
