// A slab of a project file its group shares (0660 in a group folder others
// may enter), calculated in the running WinKALMO64 by two colleagues of the
// group, each under the common umask 022, by the WinSULM of the build: every
// file of the calculation beside the project (the solver input, its
// companion and load records, the solver's log, protocol, listing, model
// database and results, the design's files) has the project file's rights,
// so B, who doubles the load, calculates A's plan again and gets his own
// result; a stranger outside the group opens none of them. A's files that
// B may not write (an older build's) B replaces by his own; where he may
// not (a sticky group folder), his calculation is refused before
// anything is deleted, naming the first file and the reason. (A folder he
// may not write at all makes the project read-only for him: that
// calculation is refused as a read-only colleague's.) B's calculation
// through a link to the project is the project's, and shown to A.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
                         bool bemessen = false, const std::string& projekt = "P:\\BAU") {
    std::vector<std::string> z = zeilen;
    z.push_back("zeile FE_BERECHNUNG");
    if (bemessen) z.insert(z.end(), {"antwort 502 ok", "antwort 508 ok"});
    else z.insert(z.end(), {"antwort 502 haken 1006 0", "antwort 502 ok"});
    return lauf(k, name, z, {}, true, projekt);
  }
  // The account's run: the project opened by the name given, the plan
  // read, the script's lines, the program left; drive Q: is `eigen` where
  // given.
  winkalmo::Lauf lauf(const winkalmo::Konto& k, const std::string& name, const std::vector<std::string>& zeilen,
                      const fs::path& eigen = {}, bool plan = true, const std::string& projekt = "P:\\BAU") {
    std::string skript = "zeile datei 1 " + projekt + "\n" + (plan ? "zeile plles\n" : "");
    for (const auto& z : zeilen) skript += z + "\n";
    skript += "zeile abbruch 2\n";
    std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                         "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                         "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
    if (!eigen.empty()) umgebung.push_back("WINKALMO64_DRIVE_Q=" + eigen.string());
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
  // A stranger outside the group opens none of them.
  void fremd_liest_nichts() const {
    testhilfe::als_konto({4254, 4254}, [&] {
      for (const fs::path& d : fe_dateien()) {
        errno = 0;
        EXPECT_LT(::open(d.c_str(), O_RDONLY), 0) << d;
        EXPECT_EQ(errno, EACCES) << d;
      }
    });
  }
  // The content of each file of the calculation, by name.
  std::map<std::string, std::string> inhalte() const {
    std::map<std::string, std::string> m;
    for (const fs::path& d : fe_dateien()) {
      std::ifstream in(d, std::ios::binary);
      m[d.filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return m;
  }
  double auflager() const { return std::fabs(sulmlauf::vertikale_lagerkraefte(ordner / "BAU%EG.lag")); }

  static constexpr winkalmo::Konto kA{testhilfe::kKollegeA.uid, testhilfe::kKollegeA.gid};
  static constexpr winkalmo::Konto kB{testhilfe::kKollegeB.uid, testhilfe::kKollegeB.gid};
  static constexpr winkalmo::Konto kC{testhilfe::kKollegeC.uid, testhilfe::kKollegeC.gid};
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

  fremd_liest_nichts();

  // A's log as an older build left it, B may not write it: his
  // calculation puts his own in its place, with the project's rights.
  const fs::path log = ordner / "BAU%EG.log";
  ASSERT_EQ(::chown(log.c_str(), kA.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(log.c_str(), 0644), 0);
  const winkalmo::Lauf c = rechnen(kB, "rechte_c", {});
  EXPECT_TRUE(gemeldet(c, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(c);
  EXPECT_FALSE(gemeldet(c, "Fehler")) << winkalmo::protokoll_ende(c);
  EXPECT_EQ(testhilfe::rechte_von(log), testhilfe::rechte_von(projekt));

  // Where B may not put his files in the place of A's (a sticky group
  // folder: only a file's owner removes it), his calculation is refused
  // before anything is deleted, with the first file and the reason; A's
  // results stay as they are.
  for (const fs::path& d : fe_dateien()) ASSERT_EQ(::chown(d.c_str(), kA.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(ordner.c_str(), 03775), 0);
  const auto vorher = inhalte();
  const winkalmo::Lauf d = rechnen(kB, "rechte_d", {});
  EXPECT_TRUE(gemeldet(d, "Keine Berechnung: Datei kann nicht ersetzt werden (keine Schreibberechtigung): "
                          "P:\\BAU%EG.inf"))
      << winkalmo::protokoll_ende(d);
  EXPECT_EQ(inhalte(), vorher);
}

// Colleague C may only read the project (an ACL entry of his own beside the
// group's rights). His calculation of the plan is refused in its own words
// with the reason, before anything of A's is touched; with a base name in
// a folder of his own it is calculated there (the plan's save is what is
// refused then). His DXF file beside the project is refused so too; into
// his own folder it is written.
TEST_F(ProjektrechteImProgramm, AColleagueWhoMayOnlyReadIsRefusedInTheWordsOfTheActionAndWorksInHisOwnFolder) {
  if (!testhilfe::acl_moeglich(ordner)) GTEST_SKIP() << "no ACL here: setfacl (package acl) is missing or " << ordner << " keeps no ACLs";
  ASSERT_EQ(testhilfe::setfacl({"-m", "u:" + std::to_string(kC.uid) + ":r--", projekt}), 0);
  const winkalmo::Lauf a = rechnen(kA, "nur_lesen_a", {});
  ASSERT_TRUE(gemeldet(a, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(a);
  const auto vorher = inhalte();
  const fs::path eigen = ordner.parent_path() / "C";
  fs::create_directories(eigen);
  ASSERT_EQ(::chown(eigen.c_str(), kC.uid, kC.gid), 0);

  const winkalmo::Lauf c = lauf(kC, "nur_lesen_c",
                                {"zeile FE_BERECHNUNG", "antwort 502 haken 1006 0", "antwort 502 ok",
                                 "zeile FE_BERECHNUNG", "antwort 502 text 1010 Q:\\EG", "antwort 502 ok",
                                 "zeile dxfaus 1 1 P:\\PLAN", "zeile dxfaus 1 1 Q:\\PLAN"},
                                eigen);
  EXPECT_EQ(c.code, 0) << winkalmo::protokoll_ende(c);
  const std::string grund = "Projektdatei nur zum Lesen geöffnet (keine Schreibberechtigung): P:\\BAU.P64";
  EXPECT_TRUE(winkalmo::gezeigt(c, "Keine Berechnung: " + grund)) << winkalmo::protokoll_ende(c);
  EXPECT_TRUE(winkalmo::enthaelt(c, "FEHLER: Keine Berechnung: " + grund)) << winkalmo::protokoll_ende(c);
  EXPECT_TRUE(winkalmo::gezeigt(c, "Keine DXF-Datei: " + grund)) << winkalmo::protokoll_ende(c);
  EXPECT_FALSE(gemeldet(c, "Fehler")) << winkalmo::protokoll_ende(c);
  // Any other file beside the project is refused with that reason, not the
  // system's (he may write the folder): a module's protocol.
  const winkalmo::Lauf m = lauf(kC, "nur_lesen_modul",
                                {"zeile ST_BIEGEBEMESSUNG POSB 1 5 1 1.5 1.15 1 1 2 1 0.3 0.6 2 0.55 0.05 0 250 "
                                 "0.617 0 0 1 1 1 2"},
                                {}, false);
  EXPECT_TRUE(winkalmo::gezeigt(
      m, "Protokolldatei P:\\biegebem.erg kann nicht geöffnet werden (Projektdatei nur zum Lesen geöffnet)"))
      << winkalmo::protokoll_ende(m);
  EXPECT_FALSE(fs::exists(ordner / "biegebem.erg"));
  EXPECT_EQ(inhalte(), vorher);
  EXPECT_FALSE(fs::exists(ordner / "PLAN.dxf"));
  EXPECT_FALSE(fs::exists(ordner / "PLAN.DXF"));
  // In his own folder: calculated, and the DXF file written.
  EXPECT_TRUE(gemeldet(c, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(c);
  EXPECT_TRUE(fs::exists(eigen / "EG.sul"));
  EXPECT_TRUE(winkalmo::gezeigt(c, "DXF-Datei erfolgreich erstellt")) << winkalmo::protokoll_ende(c);
  EXPECT_TRUE(fs::exists(eigen / "PLAN.dxf") || fs::exists(eigen / "PLAN.DXF"));
}

// The way a group comes to share a project one of them made: the project
// is 0644 under umask 022, A calculates (her files 0644), then the project
// is made 0660. B, who may write it now, calculates: his files take the
// places of A's that he may not write, nothing is refused, the evaluation
// the plan opened lets go of A's model without a word, and every file has
// the project's rights. A calculates again: so do hers. A stranger reads
// none of them.
TEST_F(ProjektrechteImProgramm, AProjectSharedAfterItsFirstCalculationGivesItsFilesItsRights) {
  ASSERT_EQ(::chmod(projekt.c_str(), 0644), 0);
  const winkalmo::Lauf a = rechnen(kA, "route_a", {}, true);
  ASSERT_TRUE(gemeldet(a, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(a);
  for (const fs::path& d : fe_dateien()) EXPECT_EQ(testhilfe::rechte_von(d).modus, 0644u) << d;
  ASSERT_EQ(::chmod(projekt.c_str(), 0660), 0);

  const winkalmo::Lauf b =
      rechnen(kB, "route_b", {"zeile last_addieren_platte 3 1 10 0 0 6 0 6 6 0 6 ]", "taste ESC"}, true);
  EXPECT_TRUE(gemeldet(b, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(b);
  EXPECT_FALSE(gemeldet(b, "Fehler")) << winkalmo::protokoll_ende(b);
  EXPECT_FALSE(gemeldet(b, "Keine")) << winkalmo::protokoll_ende(b);
  EXPECT_FALSE(winkalmo::enthaelt(b, "FEHLER: Es trat ein Fehler beim Schliessen von Dateien auf."));
  EXPECT_NEAR(auflager(), 720.0, 720.0 * 1e-5);
  wie_das_projekt();
  fremd_liest_nichts();

  // A's files, left 0644 by a run before the project was shared, get its
  // rights when she calculates again.
  ASSERT_EQ(::chmod(projekt.c_str(), 0644), 0);
  const winkalmo::Lauf a2 = rechnen(kA, "route_a2", {}, true);
  ASSERT_TRUE(gemeldet(a2, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(a2);
  ASSERT_EQ(::chmod(projekt.c_str(), 0660), 0);
  for (const fs::path& d : fe_dateien()) EXPECT_EQ(testhilfe::rechte_von(d).modus, 0644u) << d;
  const winkalmo::Lauf a3 = rechnen(kA, "route_a3", {}, true);
  ASSERT_TRUE(gemeldet(a3, "Die Berechnung durch WinSULM wurde erfolgreich")) << winkalmo::protokoll_ende(a3);
  EXPECT_FALSE(gemeldet(a3, "Fehler")) << winkalmo::protokoll_ende(a3);
  wie_das_projekt();
  fremd_liest_nichts();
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
  const double einfach = groesste_verformung(lauf(kA, "verweis_a1", kVerformung));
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
  const double seine = groesste_verformung(lauf(kB, "verweis_b1", kVerformung, {}, true, "P:\\AKTUELL"));
  EXPECT_NEAR(seine, 2.0 * einfach, einfach * 1e-3);
  EXPECT_EQ(groesste_verformung(lauf(kA, "verweis_a2", kVerformung)), seine);
  EXPECT_TRUE(alte() == alt) << "the files under the link's name changed";
  EXPECT_TRUE(fs::is_symlink(ordner / "AKTUELL.P64"));
}

#endif
