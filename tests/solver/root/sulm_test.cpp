#include "solver/root/sulm.h"

#include <csignal>
#include <cstdlib>
#include <regex>
#include <sys/resource.h>
#include <gtest/gtest.h>

#include "../solver_test_util.h"
#include "core/base/fixtext.h"
#include "../winsulm_process.h"
#include "fake_stores.h"
#include "solver/libs/recfile.h"
#include "solver/root/files.h"
#include "solver/root/protocol.h"

namespace {

// A model input that lays out a 3-node model with 2 directions per node.
int fake_input(std::int32_t* a, int bound) {
  EXPECT_EQ(bound, 65536);
  sol.i[1] = 3;
  sol.i[2] = 5;
  sol.i[9] = 1;
  sol.i[7] = 1;
  sol.group_key[1] = 20;
  sulmsys.MAXNDF = 2;
  sulmsys.istady = 0;
  dim.w[1] = 1;
  const std::int32_t id[6] = {1, 2, 3, 4, 0, 5};
  for (int i = 0; i < 6; ++i) a[1 + i] = id[i];
  strrec.reclen = 48;
  return 0;
}
int failing_input(std::int32_t*, int) {
  detail::prot("Knoten 7 nicht definiert");
  detail::fail("<ROOT> INCOORD");
  return detail::fail("<ROOT> INPUT");
}
int ok_addres(std::int32_t*, std::int64_t, std::int64_t) { return 0; }
int ok_linear(std::int32_t*) { return 0; }
int failing_linear(std::int32_t*) {
  detail::fail("<ROOT> SOLVER");
  return detail::fail("<LINEAR> LINEAR");
}

class Run : public ::testing::Test {
 public:
  void SetUp() override {
    fakestore::install();
    SULM_HOOKS.input = fake_input;
    SULM_HOOKS.addres = ok_addres;
    SULM_HOOKS.linear = ok_linear;
    detail::set_memory_bound(0);
    detail::set_command_switches("");
    sulmsys = sulmsys_t{};
    sol = sol_t{};
    dim = dim_t{};
    folders_.emplace(dir_);
    std::filesystem::create_directories(dir_.path() / "tap");
    std::string s = "; Arbeitsvektor : 1000\n";
    for (int i = 1; i <= 13; ++i) s += "\"" + dir_.file("w" + std::to_string(i) + ".tmp") + "\"\n";
    soltest::write_file(dir_.file("tap/sulmtap.def"), s);
    base_ = dir_.file("haus%plan");
    slm(1);
  }
  void TearDown() override {
    detail::set_memory_bound(0);
    folders_.reset();
    SULM_HOOKS = sulm_hooks_t{};
  }
  void slm(int modex) {
    soltest::write_file(base_ + ".slm", "; CODE : 1 2 2026 3 4 5 6\n; modex : " + std::to_string(modex) + "\n");
  }
  int run(const std::string& name) {
    console_.clear();
    detail::sulmio::set_console_capture(&console_);
    int status = 99;
    SULM(status, name);
    detail::sulmio::set_console_capture(nullptr);
    return status;
  }
  std::vector<std::string> protocol() { return soltest::lines_of(soltest::read_file(base_ + ".inf")); }
  template <class T>
  std::vector<T> key(int k) {
    auto& v = fakestore::files()[base_ + ".sul"].keys[k];
    std::vector<T> r(v.size() / sizeof(T));
    if (!v.empty()) std::memcpy(r.data(), v.data(), v.size());  // a key a failed run did not write
    return r;
  }
  soltest::TempDir dir_;
  std::optional<soltest::RunFolderEnvironment> folders_;
  std::string base_;
  std::string console_;
};

TEST_F(Run, DataCheckStoresTheModelAndEndsNormally) {
  slm(0);
  // results of an earlier run of that model must not be left behind
  for (const char* ext : {".ver", ".mom", ".lag"}) soltest::write_file(base_ + ext, "old");
  EXPECT_EQ(run(base_ + ".slm"), 0);
  for (const char* ext : {".ver", ".mom", ".lag"}) EXPECT_FALSE(std::filesystem::exists(base_ + ext)) << ext;
  auto k1 = key<std::int32_t>(1);
  ASSERT_EQ(k1.size(), 100u);
  EXPECT_EQ(k1[0], 3);
  EXPECT_EQ(k1[30], 20);  // word 31: 4 x neq
  EXPECT_EQ(k1[31], 48);  // word 32: element-result record length
  EXPECT_EQ(k1[32], 0);   // word 33: istady
  EXPECT_EQ(k1[40], 1);   // CODE stamp
  EXPECT_EQ(key<double>(2).size(), 100u);
  EXPECT_EQ(key<std::int32_t>(3), std::vector<std::int32_t>{20});
  EXPECT_EQ(key<std::int32_t>(8), (std::vector<std::int32_t>{1, 2, 3, 4, 0, 5}));
  auto p = protocol();
  std::vector<std::string> tail = {" ", " -------------------------------------------",
                                   " Normales Programmende ohne Fehler", " -------------------------------------------",
                                   " ", " --------------------------------------------",
                                   " T H A N K   Y O U  for using  S U L M"};
  ASSERT_GE(p.size(), tail.size() + 1);
  for (std::size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(p[p.size() - 1 - tail.size() + i], tail[i]);
  EXPECT_EQ(p.back().rfind(" Rechenzeit in [sec] : ", 0), 0u);
  // the earlier results are removed as the run starts, and named
  EXPECT_EQ(p[2], " Ergebnisse des letzten Laufs entfernt: " + base_ + ".ver " + base_ + ".lag " + base_ + ".mom");
  EXPECT_EQ(p[3], " Speicher vorher 51000");
  EXPECT_EQ(p[4], " Speicher allokiert 1000");
  EXPECT_NE(console_.find(";                 I N P U T    P H A S E" + std::string(20, ' ') + "\n"), std::string::npos);
  EXPECT_EQ(console_.find("S O L U T I O N"), std::string::npos);
  EXPECT_NE(console_.find(" T H A N K   Y O U  for using  S U L M\n Rechenzeit [sec] = "), std::string::npos);
  // every store was closed, the database with its keys first
  const auto& log = fakestore::log();
  EXPECT_NE(std::find(log.begin(), log.end(), "FMCLOS 1"), log.end());
  for (const char* c : {"FMCLOS 2", "FMCLOS 3", "FMCLOS 4", "FMCLOS 5"})
    EXPECT_NE(std::find(log.begin(), log.end(), c), log.end()) << c;
  EXPECT_EQ(std::find(log.begin(), log.end(), "DACLOS 1"), log.end());
}

TEST_F(Run, ExecutionStartsItsResultFilesEmpty) {
  for (const char* ext : {".ver", ".mom", ".lag"}) soltest::write_file(base_ + ext, std::string(1000, 'x'));
  EXPECT_EQ(run(base_), 0);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".mom"), 0u);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".lag"), 0u);
  EXPECT_EQ(soltest::read_file(base_ + ".ver"), "v");  // made anew by the direct-access library
  auto p = protocol();
  EXPECT_NE(std::find(p.begin(), p.end(), kbase::L1("; Record-Länge Verformungen :    20")), p.end());
  EXPECT_NE(console_.find("S O L U T I O N   P H A S E"), std::string::npos);
  const auto& log = fakestore::log();
  EXPECT_NE(std::find(log.begin(), log.end(), "DAOPEN 1 UNKNOWN " + base_ + ".ver"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "DACLOS 1"), log.end());
}

TEST_F(Run, ReopenRunStartsItsResultFilesEmptyToo) {
  ASSERT_EQ(run(base_), 0);
  soltest::write_file(base_ + ".mom", "earlier steps");
  slm(3);
  EXPECT_EQ(run(base_), 0);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".mom"), 0u);
  const auto& log = fakestore::log();
  EXPECT_NE(std::find(log.begin(), log.end(), "FMOPEN 1 OLD " + base_ + ".sul"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "DAOPEN 1 UNKNOWN " + base_ + ".ver"), log.end());
}

TEST_F(Run, ContinuationKeepsItsResultFiles) {
  ASSERT_EQ(run(base_), 0);
  soltest::write_file(base_ + ".mom", "earlier steps");
  slm(2);
  EXPECT_EQ(run(base_), 0);
  EXPECT_EQ(soltest::read_file(base_ + ".mom"), "earlier steps");
  const auto& log = fakestore::log();
  EXPECT_NE(std::find(log.begin(), log.end(), "DAOPEN 1 OLD " + base_ + ".ver"), log.end());
}

// A new run whose input fails leaves none of the results of the run before
// it (they are removed when the run starts, and the protocol says so); a
// continuation whose input fails keeps them, it would go on from them.
TEST_F(Run, FailedInputLeavesNoEarlierResultsExceptOnAContinuation) {
  for (int modex : {0, 1, 3, 2}) {
    SetUp();
    slm(modex);
    for (const char* ext : {".ver", ".mom", ".lag"}) soltest::write_file(base_ + ext, "earlier run");
    SULM_HOOKS.input = failing_input;
    EXPECT_EQ(run(base_), -1) << modex;
    for (const char* ext : {".ver", ".mom", ".lag"})
      EXPECT_EQ(std::filesystem::exists(base_ + ext), modex == 2) << modex << ext;
    const auto p = protocol();
    const bool genannt =
        std::find(p.begin(), p.end(),
                  " Ergebnisse des letzten Laufs entfernt: " + base_ + ".ver " + base_ + ".lag " + base_ + ".mom") !=
        p.end();
    EXPECT_EQ(genannt, modex != 2) << modex;
  }
}

TEST_F(Run, ExtensionIsRemovedOnlyWhenItEndsTheName) {
  struct Case { std::string name; std::string base; };
  const std::vector<Case> cases = {
      {base_ + ".slm", base_}, {base_ + ".SLM   ", base_}, {base_, base_},
      {base_ + ".Slm", base_ + ".Slm"}, {base_ + ".slm.x", base_ + ".slm.x"}};
  for (const auto& c : cases) {
    run(c.name);
    EXPECT_EQ(tapes.base, c.base) << c.name;
  }
}

TEST_F(Run, FailuresEndWithTheTagChain) {
  struct Case { std::string what; std::function<void()> prepare; std::vector<std::string> tail; };
  const std::vector<Case> cases = {
      {"input", [] { SULM_HOOKS.input = failing_input; },
       {" Knoten 7 nicht definiert", " <ROOT> INCOORD", " <ROOT> INPUT"}},
      {"no input routine", [] { SULM_HOOKS.input = nullptr; }, {" Speicher allokiert 1000", " <ROOT> INPUT"}},
      {"analysis", [] { SULM_HOOKS.linear = failing_linear; }, {" <ROOT> SOLVER", " <LINEAR> LINEAR"}},
      {"istady", [] { SULM_HOOKS.input = [](std::int32_t* a, int b) { fake_input(a, b); sulmsys.istady = 7; return 0; }; },
       {" ERROR istady 7"}},
  };
  for (const auto& c : cases) {
    SetUp();
    c.prepare();
    EXPECT_EQ(run(base_), -1) << c.what;
    auto p = protocol();
    ASSERT_GE(p.size(), c.tail.size()) << c.what;
    EXPECT_EQ(std::vector<std::string>(p.end() - static_cast<long>(c.tail.size()), p.end()), c.tail) << c.what;
    // the run's own protocol is named
    EXPECT_NE(console_.find(" -------------------------------------------\n ERROR: siehe " + base_ + ".inf\n"
                            " Berechnung durch WinSULM wurde abgebrochen\n"),
              std::string::npos)
        << c.what << console_;
    // the stores of the failed run are closed as well
    for (const auto& [h, hd] : fakestore::handles()) EXPECT_FALSE(hd.open) << c.what << " handle " << h;
    EXPECT_FALSE(detail::sulmio::is_open(699));
  }
}

// The same data check with the record-file library itself: the model
// database on disk holds keys 1, 2, 3 and 8.
TEST_F(Run, DataCheckWithTheRecordFileLibrary) {
  SULM_HOOKS = sulm_hooks_t{};
  SULM_HOOKS.input = fake_input;
  SULM_HOOKS.nlfopen = fakestore::nlfopen;
  slm(0);
  ASSERT_EQ(run(base_), 0);
  ASSERT_EQ(FMOPEN(base_ + ".sul", 1, 17, 512, "OLD"), 0);
  ASSERT_EQ(FMINIT(0, 1), 0);
  std::int32_t words[100] = {};
  EXPECT_EQ(FMGETI(words, 100, 1, 1), 0);
  EXPECT_EQ(words[0], 3);
  EXPECT_EQ(words[11], 20);
  EXPECT_EQ(words[30], 20);
  double reals[100] = {};
  EXPECT_EQ(FMGETD(reals, 100, 2, 1), 0);
  std::int32_t keys[1] = {};
  EXPECT_EQ(FMGETI(keys, 1, 3, 1), 0);
  EXPECT_EQ(keys[0], 20);
  std::int32_t id[6] = {};
  EXPECT_EQ(FMGETI(id, 6, 8, 1), 0);
  EXPECT_EQ(id[5], 5);
  EXPECT_EQ(dfms.h[1].C(8), 6);
  EXPECT_EQ(dfms.h[1].S(4), 0);  // the node order is the input's key
  EXPECT_EQ(FMCLOS(1), 0);
}

// A listing that cannot be written out (here: beyond the file-size limit)
// makes the run a failure instead of a success.
TEST_F(Run, ListingThatCannotBeWrittenIsAFailure) {
  SULM_HOOKS.input = [](std::int32_t* a, int b) {
    fake_input(a, b);
    for (int i = 0; i < 100; ++i) detail::list_raw(std::string(60, 'x'));
    return 0;
  };
  slm(0);
  rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 3000;
  setrlimit(RLIMIT_FSIZE, &small);
  int status = run(base_);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(status, -1);
  auto p = protocol();
  EXPECT_EQ(p.back(), " Fehler beim Schreiben: " + base_);
}

TEST_F(Run, MemoryEnd) {
  detail::set_memory_bound(50000 * 4);  // the reserve alone does not fit beside 1000 words
  EXPECT_EQ(run(base_), -2);
  auto p = protocol();
  std::vector<std::string> tail = {" Speicher vorher 51000", " Speicher ist nicht ausreichend",
                                   " kontaktieren Sie den Hersteller"};
  EXPECT_EQ(std::vector<std::string>(p.end() - 3, p.end()), tail);
  EXPECT_EQ(console_.find("abgebrochen"), std::string::npos);
  detail::set_memory_bound(60000 * 4);
  EXPECT_EQ(run(base_), 0);
  EXPECT_EQ(dim.mtot, 1000);
}

TEST_F(Run, TraceSwitchShowsEntryTags) {
  detail::set_command_switches("/t");
  EXPECT_EQ(run(base_), 0);
  EXPECT_NE(console_.find(" shwsub : <LIBS> FRGETI\n"), std::string::npos);
  EXPECT_EQ(erro.itrace, 1);
  detail::set_command_switches("");
  EXPECT_EQ(run(base_), 0);
  EXPECT_EQ(erro.itrace, 0);  // every run starts with tracing off
}

}  // namespace

#ifdef WINSULM_EXE
namespace {

// The program itself: a wall run that succeeds leaves its displacements,
// reactions and element results; a rerun in the same place whose input is
// broken (a load value that is no number) ends with -1, leaves none of the
// earlier results beside its error listing, and its console names its own
// protocol.
TEST(WinsulmProgram, RerunWithABrokenInputLeavesNoEarlierResults) {
  soltest::WinsulmFolder dir;
  dir.put_data("wand", "wall.slm");
  ASSERT_EQ(dir.run("wand"), 0) << dir.inf_tail("wand");
  for (const char* ext : {".ver", ".lag", ".mom"})
    ASSERT_TRUE(std::filesystem::exists(dir.file(std::string("wand") + ext))) << ext;
  const std::string gut = soltest::read_file(dir.file("wand.slm"));
  const std::string last = "10 1 2 20.0";
  const auto p = gut.find(last);
  ASSERT_NE(p, std::string::npos);
  soltest::write_file(dir.file("wand.slm"), gut.substr(0, p) + "10 1 2 zwanzig" + gut.substr(p + last.size()));
  EXPECT_EQ(dir.run("wand"), 255);  // -1
  for (const char* ext : {".ver", ".lag", ".mom"})
    EXPECT_FALSE(std::filesystem::exists(dir.file(std::string("wand") + ext))) << ext;
  const std::string inf = soltest::read_file(dir.file("wand.inf"));
  EXPECT_NE(inf.find("Ergebnisse des letzten Laufs entfernt: " + dir.file("wand.ver")), std::string::npos) << inf;
  const std::string konsole = soltest::read_file(dir.file("console.txt"));
  EXPECT_NE(konsole.find(" ERROR: siehe " + dir.file("wand.inf") + "\n"), std::string::npos) << konsole;
  EXPECT_EQ(konsole.find("SULMfile"), std::string::npos) << konsole;
}

// What a hand run of the main program leaves in the user's folders must
// not reach a test's run: a tape file in the user's FE folder and settings
// that name a second tape folder, both with a work vector the run refuses,
// in the user folders of this test process. The program runs the wall on
// the tape file of its own folder.
TEST(WinsulmProgram, TheUserFoldersOfTheTestProcessDoNotReachItsRun) {
  soltest::TempDir user;
  std::string bad = "; Arbeitsvektor : 999\n";
  for (int i = 1; i <= 13; ++i) bad += "\"" + user.file("w" + std::to_string(i)) + "\"\n";
  std::filesystem::create_directories(user.path() / "data/winkalmo64/fem");
  std::filesystem::create_directories(user.path() / "config/winkalmo64");
  std::filesystem::create_directories(user.path() / "reg");
  soltest::write_file(user.file("data/winkalmo64/fem/sulmtap.def"), bad);
  soltest::write_file(user.file("reg/sulmtap.def"), bad);
  soltest::write_file(user.file("config/winkalmo64/winkalmo64.ini"),
                      "[HKEY_LOCAL_MACHINE\\Software\\VELUMTEC\\WinSULM]\nWSULM = " + user.file("reg") + "/\n");
  const soltest::RunFolderEnvironment users_own(user);
  soltest::WinsulmFolder dir;
  dir.put_data("wand", "wall.slm");
  EXPECT_EQ(dir.run("wand"), 0) << dir.inf_tail("wand");
  const std::string konsole = soltest::read_file(dir.file("console.txt"));
  EXPECT_NE(konsole.find(" aus environment: " + dir.file("tap/sulmtap.def")), std::string::npos) << konsole;
}

// Stops that a user can mend say what to mend, after the lines they have
// always had. A node that no element touches (node 21 added to the plate,
// free in directions 3 to 5): the stop at its first equation, 54, names
// node 21 and direction 3, with the skyline solvers and with the band
// solver, whose assemblage finds the missing stiffness first.
TEST(WinsulmProgram, AStopAtAnEquationNamesItsNodeAndDirection) {
  soltest::WinsulmFolder dir;
  std::string plate = soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/plate.slm");
  const std::string last = "   20 ;   20;    1    1   -1    0    0    1     6.000     4.500     0.000\n";
  const std::string count = "numnp, Anzahl der Knoten :    20";
  ASSERT_NE(plate.find(last), std::string::npos);
  ASSERT_NE(plate.find(count), std::string::npos);
  plate.replace(plate.find(count), count.size(), "numnp, Anzahl der Knoten :    21");
  plate.insert(plate.find(last) + last.size(),
               "   21 ;   21;    1    1    0    0    0    1     7.000     4.500     0.000\n");
  struct Case {
    int isolver;
    const char* stop;
  };
  const Case cases[] = {
      {1, " nonpositve pivot for equation    54\n\n pivot =    0.000000000000E+00\n"},
      {2, " ASSEMK: FEHLER beim Aufstellen der Steifigkeitsmatrix!\n"},
      {3, " nicht pos. pivot in Gleichung    54\n\n pivot =    0.000000000000E+00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isolver);
    std::string model = plate;
    model.replace(model.find("; isolver:  1"), 13, "; isolver:  " + std::to_string(c.isolver));
    soltest::write_file(dir.file("lose.slm"), model);
    EXPECT_EQ(dir.run("lose"), 255);
    const std::string inf = soltest::read_file(dir.file("lose.inf"));
    EXPECT_NE(inf.find(std::string(c.stop) + " Gleichung 54: Knoten 21, Richtung 3\n"), std::string::npos)
        << dir.inf_tail("lose", 400);
  }
}

// A work vector too small: the run names the settings file, the words it
// gives and the words the whole run needs, not only the stage that stopped,
// in the protocol and on the console. Given those words, one restart runs
// through: a plate (renumbered, then out of core in blocks), a wall, and
// panels in load steps (whose material data the stiffness pass lays out
// behind the matrix again).
TEST(WinsulmProgram, AStorageStopNamesTheWordsTheWholeRunNeeds) {
  const std::regex hint(" Arbeitsvektor in (.*): ([0-9]+) Worte, ben\xF6tigt mindestens ([0-9]+) Worte\n");
  for (const char* model : {"plate.slm", "wall.slm", "panels_without_iteration.slm"}) {
    SCOPED_TRACE(model);
    std::int64_t words = 0;
    {
      soltest::WinsulmFolder dir(1000);
      dir.put_data("modell", model);
      ASSERT_EQ(dir.run("modell"), 255) << dir.inf_tail("modell", 400);
      const std::string inf = soltest::read_file(dir.file("modell.inf"));
      ASSERT_NE(inf.find("Storage exceeded by "), std::string::npos) << dir.inf_tail("modell", 400);
      std::smatch m;
      ASSERT_TRUE(std::regex_search(inf, m, hint)) << dir.inf_tail("modell", 400);
      EXPECT_EQ(m[1].str(), dir.file("tap/sulmtap.def"));
      EXPECT_EQ(m[2].str(), "1000");
      words = std::stoll(m[3].str());
      EXPECT_EQ(std::regex_search(m.suffix().str(), hint), false) << "one line, the whole run's";
      const std::string console = soltest::read_file(dir.file("console.txt"));
      EXPECT_NE(console.find(m[0].str()), std::string::npos) << console;
    }
    soltest::WinsulmFolder dir(static_cast<int>(words));
    dir.put_data("modell", model);
    EXPECT_EQ(dir.run("modell"), 0) << words << " words\n" << dir.inf_tail("modell", 400);
  }
}

}  // namespace
#endif
