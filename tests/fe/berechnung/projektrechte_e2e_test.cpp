// A slab of a project file its group shares (0660 in a group folder others
// may enter), calculated in the running WinKALMO64 by two colleagues of the
// group, each under the common umask 022, by the WinSULM of the build: every
// file of the calculation beside the project (the solver input, its
// companion and load records, the solver's log, protocol, listing, model
// database and results, the design's files) has the project file's rights,
// so B, who doubles the load, calculates A's plan again and gets his own
// result; a stranger outside the group opens none of them. A log left so
// that B may not write it (an older build's) stops his calculation with the
// file and the reason. B's calculation through a link to the project is the
// project's, and shown to A.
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
  // (designed or not), `danach` typed, the program left. The project is
  // opened by the name given.
  winkalmo::Lauf rechnen(const winkalmo::Konto& k, const std::string& name, const std::vector<std::string>& zeilen,
                         bool bemessen = false, const std::string& projekt = "P:\\BAU",
                         const std::vector<std::string>& danach = {}) {
    std::vector<std::string> alle = zeilen;
    alle.push_back("zeile FE_BERECHNUNG");
    for (const char* z : bemessen ? std::vector<const char*>{"antwort 502 ok", "antwort 508 ok"}
                                  : std::vector<const char*>{"antwort 502 haken 1006 0", "antwort 502 ok"})
      alle.emplace_back(z);
    alle.insert(alle.end(), danach.begin(), danach.end());
    return lauf(k, name, projekt, alle);
  }
  // The account's run: the project opened by the name given, the plan
  // read, `zeilen` as they are, the program left.
  winkalmo::Lauf lauf(const winkalmo::Konto& k, const std::string& name, const std::string& projekt,
                      const std::vector<std::string>& zeilen) {
    std::string skript = "zeile datei 1 " + projekt + "\nzeile plles\n";
    for (const auto& z : zeilen) skript += z + "\n";
    skript += "zeile abbruch 2\n";
    const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                               "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                               "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
    return winkalmo::abwarten(winkalmo::im_hintergrund(name, skript, {}, false, k.uebergeben(), umgebung, k.vorsatz()), 120);
  }
  // The files of the calculation: those of the base name "BAU%EG" (or
  // another).
  std::vector<fs::path> fe_dateien(const std::string& basis = "BAU%EG") const {
    std::vector<fs::path> d;
    for (const auto& e : fs::directory_iterator(ordner))
      if (e.path().filename().string().rfind(basis + ".", 0) == 0) d.push_back(e.path());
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

namespace {

// The largest displacement the deformed system shows on the message line
// ("GZG, betragsmäßig größte Verformung (m): 0.0013731"); -1 when none.
double groesste_verformung(const winkalmo::Lauf& l) {
  const std::string kopf = "größte Verformung (m): ";
  double v = -1.0;
  for (const auto& z : l.protokoll)
    if (const auto a = z.find(kopf); z.rfind("TEXT ", 0) == 0 && a != std::string::npos)
      v = std::stod(z.substr(a + kopf.size()));
  return v;
}

// The deformed system drawn from the results the run has open.
const std::vector<std::string> kVerformung = {"zeile AW_STANDPUNKT 0 0 0", "zeile AW_VERFORMUNG_DARST 1",
                                              "zeile AWDISP 10 5"};

}  // namespace

// Colleague B opens the group's project through a symbolic link beside it
// (AKTUELL) and calculates the slab again with twice the load: his
// calculation is the project's, named after the file the link leads to,
// and user A, who then opens the project by its own name, is shown his
// result. What the build before left under the link's name is neither
// written nor shown.
TEST_F(ProjektrechteImProgramm, AColleaguesCalculationThroughALinkIsShownToEveryName) {
  const winkalmo::Lauf a = rechnen(kA, "verweis_a", {});
  ASSERT_TRUE(gemeldet(a, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(a);
  const double einfach = groesste_verformung(lauf(kA, "verweis_a1", "P:\\BAU", kVerformung));
  ASSERT_GT(einfach, 0.0);
  fs::create_symlink("BAU.P64", ordner / "AKTUELL.P64");
  // The build before's files under the link's name: A's first results.
  for (const fs::path& d : fe_dateien())
    fs::copy_file(d, ordner / ("AKTUELL%EG" + d.extension().string()));
  const auto alte = [&] {
    std::vector<std::string> inhalt;
    for (const fs::path& d : fe_dateien("AKTUELL%EG")) inhalt.push_back(winkalmo::datei(d));
    return inhalt;
  };
  const std::vector<std::string> alt = alte();
  ASSERT_FALSE(alt.empty());

  const winkalmo::Lauf b = rechnen(kB, "verweis_b", {"zeile last_addieren_platte 3 1 10 0 0 6 0 6 6 0 6 ]", "taste ESC"},
                                   false, "P:\\AKTUELL");
  EXPECT_TRUE(gemeldet(b, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(b);
  EXPECT_FALSE(gemeldet(b, "Fehler")) << winkalmo::protokoll_ende(b);
  EXPECT_NEAR(auflager(), 720.0, 720.0 * 1e-5);
  wie_das_projekt();
  EXPECT_TRUE(alte() == alt) << "the files under the link's name changed";
  // What B reads through the link, and A by the project's name.
  const double seine = groesste_verformung(lauf(kB, "verweis_b1", "P:\\AKTUELL", kVerformung));
  EXPECT_NEAR(seine, 2.0 * einfach, einfach * 1e-3);
  EXPECT_EQ(groesste_verformung(lauf(kA, "verweis_a2", "P:\\BAU", kVerformung)), seine);
  EXPECT_TRUE(alte() == alt) << "the files under the link's name changed";
  EXPECT_TRUE(fs::is_symlink(ordner / "AKTUELL.P64"));
}

#endif
