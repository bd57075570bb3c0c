// The input driver through whole runs of the run driver on model files:
// listing, protocol, model database and the tag chains of broken inputs.
#include "solver/root/input.h"


#include <functional>

#include "../winsulm_process.h"
#include "run_support.h"
#include "tests/prozess_testhilfe.h"
#include "solver/libs/recfile.h"
#include "solver/root/files.h"
#include "solver/root/loads.h"
#include "solver/root/sulm.h"

namespace {

std::string fixture(const std::string& name) {
  return soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/" + name);
}

// Replaces the first occurrence of `from` (which must be there).
std::string with(std::string text, const std::string& from, const std::string& to) {
  auto p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

class ModelRun : public modeltest::SolverRunFixture {
 public:
  void SetUp() override {
    // the program's own table; the tests add the formula routine and an
    // element family of their own
    begin("haus%plan", 20000, false);
    SULM_HOOKS.calcfx = modeltest::calcfx;
  }
  void TearDown() override {
    end();
    SULM_HOOKS = sulm_hooks_t{};
    ELEMENT_FAMILIES = element_families_t{};
  }
};

TEST_F(ModelRun, DataCheckOfAFrame) {
  ASSERT_EQ(run(fixture("frame.slm")), 0);
  auto p = protocol();
  // the short input protocol
  for (const char* l : {"; Kurzes Eingabeprotokoll", "; Anzahl der Knoten                    :     4",
                        "; Anzahl der Elementgruppen            :     3", "; Anzahl der Lastschritte              :     3",
                        "; Anzahl der Freiheitsgrade pro Knoten :     2", "; Systemflag  isys                     :     4",
                        "; id_disp()                            :     1    2    0",
                        "; Anzahl der Lastgeschichten           :     2", "; Anzahl der Einzellasten              :     2",
                        "; Anzahl der Elementlasten             :     0", "; Verformungskontrolle                 :     0",
                        "; Anzahl der vorgegebe. Verschiebungen :     1", "; Anzahl der Gleichungen               :     4"})
    EXPECT_TRUE(has(p, l)) << l;
  EXPECT_EQ(p.back().rfind(" Rechenzeit in [sec] : ", 0), 0u);
  // the input echo
  auto l = listing();
  for (const char* t : {"      P   R   O   T   O   K   O   L   L", "     Rahmen mit zwei Stielen",
                        "      Number of nodal points.....................(numnp) =     4",
                        "      Number of load/time steps.................(nlstep) =     3",
                        "      If method = 2 : Condition number for updating.. =   0.1000E+06",
                        "      Convergence tolerance for line search....(stol)  =   0.5000    ",
                        "      Number of \"load\" histories.............(nlhistory) =     2",
                        "      Number of controling displacements......(ncondisp) =     0",
                        " K N O T E N - K O O R D I N A T E N", " E L E M E N T   G R O U P   D A T A",
                        "     F L O A D   F A C T O R S   F O R   \" L O A D \"   H I S T O R Y      2"})
    EXPECT_TRUE(has(l, t)) << t;
  // the model database
  auto k1 = key<std::int32_t>(1);
  ASSERT_EQ(k1.size(), 100u);
  EXPECT_EQ(k1[0], 4);   // numnp
  EXPECT_EQ(k1[1], 4);   // neq
  EXPECT_EQ(k1[4], 3);   // nlstep
  EXPECT_EQ(k1[5], 1);   // isolver
  EXPECT_EQ(k1[6], 1);   // support nodes
  EXPECT_EQ(k1[8], 3);   // numeg
  EXPECT_EQ(k1[11], 38); // next free key
  EXPECT_EQ(k1[12], 2);  // nodes per element
  EXPECT_EQ(k1[13], 3);  // elements
  EXPECT_EQ(k1[20], 2);  // MAXNDF
  EXPECT_EQ(k1[21], 4);  // isys
  EXPECT_EQ(k1[22], 1);
  EXPECT_EQ(k1[25], 2);  // nlhistory
  EXPECT_EQ(k1[26], 2);  // nload
  EXPECT_EQ(k1[29], 1);  // ncondisp
  EXPECT_EQ(k1[30], 16); // 4 neq
  EXPECT_EQ(k1[40], 13); // CODE stamp
  EXPECT_EQ(key<std::int32_t>(3), (std::vector<std::int32_t>{20, 0, 29}));
  EXPECT_EQ(key<std::int32_t>(4), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(key<double>(5), (std::vector<double>{0, 0, 4, 4}));
  EXPECT_EQ(key<double>(6), (std::vector<double>{0, 3, 3, 0}));
  EXPECT_EQ(key<std::int32_t>(8), (std::vector<std::int32_t>{0, 0, 1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(key<std::int32_t>(9), (std::vector<std::int32_t>{-1, -1, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(key<std::int32_t>(10), (std::vector<std::int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(key<std::int32_t>(20)[0], 16);
  EXPECT_EQ(key<std::int32_t>(21), (std::vector<std::int32_t>{1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(key<std::int32_t>(30), (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(sulmsys.step_output[1], 1);
  EXPECT_EQ(sulmsys.step_output[2], 0);
  EXPECT_EQ(sulmsys.richtg_vorz[2], -1.0);
  // no result files in a data check
  EXPECT_FALSE(std::filesystem::exists(base_ + ".ver"));
}

// Counts too wide for their field are printed whole, never as asterisks:
// 5000 nodes of 20 free directions give 100000 equations in the short
// input protocol (I5) and the listing's echo.
TEST_F(ModelRun, CountsWiderThanTheirFieldArePrintedWhole) {
  work(2000000);
  std::string nodes;
  std::string free20, ones20;
  for (int d = 0; d < 20; ++d) {
    free20 += " 0";
    ones20 += " 1.0";
  }
  for (int n = 1; n <= 5000; ++n) nodes += std::to_string(n) + free20 + " 0.0 0.0 0.0\n";
  std::string m = fixture("frame.slm");
  m = with(m, "; numnp : 4", "; numnp : 5000");
  m = with(m, "; numeg : 3", "; numeg : 1");
  m = with(m, "; MAXNDF : 2", "; MAXNDF : 20");
  m = with(m, "; Richtg_vorz : 1.0 -1.0", "; Richtg_vorz :" + ones20);
  m = with(m, "; nlhistory : 2", "; nlhistory : 0");
  m = with(m, "; nload : 2", "; nload : 0");
  const auto from = m.find("1  -1 -1   0.0 0.0 0.0"), to = m.find("; frei : 0");
  m.replace(from, to - from, nodes);
  const auto loads = m.find("; Lastgeschichte 1"), groups = m.find("; Gruppe 1");
  m.replace(loads, groups - loads, "");
  m.erase(m.find("; Gruppe 1"), m.find("; Gruppe 2") - m.find("; Gruppe 1"));
  m.erase(m.find("; Gruppe 3"));
  ASSERT_EQ(run(m), 0) << tail_text();
  EXPECT_TRUE(has(protocol(), "; Anzahl der Gleichungen               : 100000")) << tail_text();
  EXPECT_TRUE(has(protocol(), "; Anzahl der Knoten                    :  5000"));
  EXPECT_EQ(key<std::int32_t>(1).at(1), 100000);
}

// With renumbering the input is read twice; the listing holds one echo, the
// protocol two short protocols, and the equations follow the new order.
TEST_F(ModelRun, RenumberingReadsTheInputTwice) {
  SULM_HOOKS.elopt = [](std::int32_t*, std::int32_t*) { return 0; };
  SULM_HOOKS.optimiere = [](std::int32_t*, const std::int32_t*, const std::int32_t*, const std::int32_t*,
                            std::int32_t* perm) {
    for (int i = 0; i < 4; ++i) perm[i] = 4 - i;
    return 0;
  };
  ASSERT_EQ(run(with(fixture("frame.slm"), "; opt_band : 0", "; opt_band : 1")), 0);
  auto p = protocol();
  EXPECT_EQ(std::count(p.begin(), p.end(), "; Kurzes Eingabeprotokoll"), 2);
  auto l = listing();
  EXPECT_EQ(std::count(l.begin(), l.end(), "      P   R   O   T   O   K   O   L   L"), 1);
  EXPECT_EQ(key<std::int32_t>(4), (std::vector<std::int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(key<std::int32_t>(8), (std::vector<std::int32_t>{0, 0, 3, 4, 1, 2, 0, 0}));
  EXPECT_EQ(key<std::int32_t>(3), (std::vector<std::int32_t>{20, 0, 29}));
  EXPECT_EQ(key<std::int32_t>(1)[11], 38);
}

TEST_F(ModelRun, BrokenInputsEndWithTheTagChain) {
  const std::string frame = fixture("frame.slm");
  const std::string nodes_only = frame.substr(0, frame.find("; frei : 0"));
  struct Case {
    const char* what;
    std::string model;
    std::function<void()> prepare;
    std::vector<std::string> tail;
  };
  const std::vector<Case> cases = {
      {"nlstep 5001", with(frame, "; nlstep : 3", "; nlstep : 5001"), [] {},
       {" number should be between                   1 and                5000", " <LIBS> FRGETI", " <ROOT> INPUT"}},
      {"boundary code 2", with(frame, "2   0  0   0.0 3.0", "2   0  2   0.0 3.0"), [] {},
       {" number should be between                  -1 and                   1", " <LIBS> FRGETVI", " <ROOT> INCOORD",
        " <ROOT> INPUT"}},
      {"BFGS with solver 4", with(with(with(frame, "; iteration : 0", "; iteration : 1"), "; method : 1", "; method : 2"),
                                  "; isolver : 1", "; isolver : 4"),
       [] {},
       {" SORRY, Iteration Method:2 is notallowed with isolver 4 or 5", " <ROOT> ERROR", " <ROOT> INPUT"}},
      {"element type 30", with(frame, "; Gruppe 2, npar : 1 0", "; Gruppe 2, npar : 30 0"), [] {},
       {" Elementtyp 30 in dieser Version nicht implementiert!", " <ROOT> ELEMNT", " <ROOT> ELCAL", " <ROOT> INPUT"}},
      {"family not built", frame, [] { ELEMENT_FAMILIES.entry[16] = nullptr; },
       {" Elementtyp 16 in dieser Version nicht implementiert!", " <ROOT> ELEMNT", " <ROOT> ELCAL", " <ROOT> INPUT"}},
      {"end of file after the nodes", nodes_only, [] {},
       {" <LIBS> FRGETS", " <LIBS> FRNUM", " ERROR: reading file " + std::string(), " line      44", " <LIBS> FRGETI",
        " <ROOT> INPUT"}},
      {"no free direction", with(with(frame, "2   0  0   0.0", "2   1  1   0.0"), "3   0  0   4.0", "3   1  1   4.0"), [] {},
       {" dzero : a(n), n <= 0 0", " DZERO", " <ROOT> LOADS", " <ROOT> INPUT"}},
      {"history 3 of 2", with(frame, "3 2 2 -5.0", "3 2 3 -5.0"), [] {},
       {" number should be between                   1 and                   2", " <LIBS> FRGETI", " <ROOT> LOADS",
        " <ROOT> INPUT"}},
      {"work vector too small", with(frame, "; numnp : 4", "; numnp : 200"), [] {},
       {" Not enough storage for", " read-in of id array and nodal point coordinates",
        // ID arrays of 400 words twice, order and supports 200 each, coordinates
        // 800 + 400 + 400 (from an even word), the scratch list 200, behind the
        // 14 words of the load histories: 3015 words in 1200
        " ***  E R R O R   Storage exceeded by 1816", " <ROOT> INPUT",
        // after the tags the run's settings file, the 1200 words it gives and
        // 1200 + 1816 (read again at that size the input stops for want of
        // the nodes it counts: no stage after it is known)
        " Arbeitsvektor in @: 1200 Worte, ben\xF6tigt mindestens 3016 Worte"}},
  };
  for (const auto& c : cases) {
    SetUp();
    c.prepare();
    if (std::string(c.what) == "work vector too small") work(1200);
    EXPECT_EQ(run(c.model), -1) << c.what;
    auto p = protocol();
    ASSERT_GE(p.size(), c.tail.size()) << c.what;
    std::vector<std::string> got(p.end() - static_cast<long>(c.tail.size()), p.end());
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      std::string want = c.tail[i];
      if (const auto at = want.find('@'); at != std::string::npos) want.replace(at, 1, dir_.file("tap/sulmtap.def"));
      if (want == " ERROR: reading file ") EXPECT_EQ(got[i].rfind(want, 0), 0u) << c.what;
      else EXPECT_EQ(got[i], want) << c.what << " line " << i;
    }
    EXPECT_NE(console_.find(" Berechnung durch WinSULM wurde abgebrochen"), std::string::npos) << c.what;
  }
}

// An update interval below 1 ends the input without a tag of its own.
TEST_F(ModelRun, UpdateBelowOneEndsSilently) {
  EXPECT_EQ(run(with(fixture("frame.slm"), "; update : 1", "; update : 0")), -1);
  auto p = protocol();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.back(), " Speicher allokiert 20000");
}

// Control values and the settings derived from them.
TEST_F(ModelRun, ControlValues) {
  const std::string frame = fixture("frame.slm");
  const std::string static_steps =
      with(with(frame, "; istady : 0", "; istady : 1"), "; nonlin_k : 0\n", "; nonlin_k : 0\n; n_nolistiff : 3\n");
  const std::string springs = "; Federn : 2 1 1 100.0  3 1 2 50.0  3 2 2 50.0\n";
  const std::string dynamic = with(
      with(with(with(with(frame, "; istady : 0", "; istady : 2"), "; nonlin_k : 0\n", "; nonlin_k : 1\n; n_nolistiff : 0\n"),
                "; stol : 0.5\n", "; stol : 0.5\n; Dynamik : 1 1 0 0 4 0 0 0 0.0 0.0 0 0 0 0.25 0.5\n"),
           "; ncondisp : 0\n", "; ncondisp : 0\n; nlaccel : 0\n"),
      "; time_flag : 0\n", "; time_flag : 0\n; Zeitschritte : 2 0.01\n");
  struct Case {
    const char* what;
    std::string model;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"nodal springs make the run nonlinear",
       with(static_steps, "; Gruppe 1, npar", springs + "; Gruppe 1, npar"),
       [] {
         EXPECT_EQ(equiter.nonlin_k, 1);
         EXPECT_EQ(equiter.n_nolistiff, 3);
       }},
      {"a linear run reads no spring count",
       with(frame, "; istore_lin_k : 0", "; istore_lin_k : 1"),
       [] {
         EXPECT_EQ(sulmsys.istore_lin_k, 1);
         EXPECT_EQ(equiter.n_nolistiff, 0);
       }},
      {"steps without element output",
       with(with(frame, "; pr_nsteps : 1", "; pr_nsteps : 2"), "; Schritte ohne Ausgabe : 2", "; Schritte : 3 1"),
       [] {
         EXPECT_EQ(sulmsys.step_output[1], 0);
         EXPECT_EQ(sulmsys.step_output[2], 1);
         EXPECT_EQ(sulmsys.step_output[3], 0);
       }},
      {"BFGS without iteration on solver 4", with(with(frame, "; method : 1", "; method : 2"), "; isolver : 1", "; isolver : 4"),
       [] {
         EXPECT_EQ(equiter.method, 2);
         EXPECT_EQ(sol.i[6], 1);  // the element groups switch option 4 to 1
       }},
      {"graphic selection keeps 20 entries",
       with(frame, "; plot_graf : 0", "; plot_graf : 1 0 0 0 0 0 0 25 " + [] {
         std::string e;
         for (int i = 1; i <= 25; ++i) e += std::to_string(1 + i % 4) + " " + std::to_string(1 + i % 2) + " 1\n";
         return e;
       }()),
       [] {
         EXPECT_EQ(graf.count, 25);
         EXPECT_EQ(graf.e[20].node, 1);
         EXPECT_EQ(graf.e[20].dir, 1);
         EXPECT_EQ(graf.e[2].eq, 3);  // node 3, direction 1
         EXPECT_EQ(graf.e[3].eq, 0);  // node 4 is fixed
       }},
      {"Rayleigh damping with nonlinear material", dynamic,
       [] {
         EXPECT_EQ(equiter.nonlin_d, 1);
         EXPECT_EQ(dyvar.idamp, 4);
         EXPECT_EQ(dycon.dylta, 0.5);
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(run(c.model), 0) << c.what;
    c.check();
  }
  // the time values of the dynamic run (the last) are printed as increments
  auto l = listing();
  EXPECT_TRUE(has(l, "     T I M E    S T E P     I N C R E M E N T S"));
}

// A continuation run reads the input once and takes the node order of the
// earlier run from the model database.
TEST_F(ModelRun, ContinuationTakesTheNodeOrderOfTheDatabase) {
  SULM_HOOKS.elopt = [](std::int32_t*, std::int32_t*) { return 0; };
  SULM_HOOKS.optimiere = [](std::int32_t*, const std::int32_t*, const std::int32_t*, const std::int32_t*,
                            std::int32_t* perm) {
    for (int i = 0; i < 4; ++i) perm[i] = 4 - i;
    return 0;
  };
  const std::string model = with(fixture("frame.slm"), "; opt_band : 0", "; opt_band : 1");
  ASSERT_EQ(run(model), 0);
  SULM_HOOKS.optimiere = nullptr;  // must not be needed any more
  soltest::write_file(base_ + ".ver", "");
  EXPECT_EQ(run(with(model, "; modex : 0", "; modex : 2")), -1);
  auto p = protocol();
  EXPECT_EQ(std::count(p.begin(), p.end(), "; Kurzes Eingabeprotokoll"), 1);
  EXPECT_EQ(p.back(), " <LINEAR> LINEAR");  // the input passed; no linear analysis is built here
  EXPECT_EQ(key<std::int32_t>(8), (std::vector<std::int32_t>{0, 0, 3, 4, 1, 2, 0, 0}));
  EXPECT_TRUE(has(listing(), "     THIS IS A RESTART JOB "));
}

// Damaged model files (cut anywhere, a token replaced by rubbish or a huge
// count) end as failures or, where the damage happens to leave a readable
// model, normally; never beyond the work vector (the sanitizers watch).
TEST_F(ModelRun, DamagedModelsFailCleanly) {
  const std::string frame = fixture("frame.slm");
  std::vector<std::string> models;
  for (std::size_t cut = 40; cut < frame.size(); cut += 97) models.push_back(frame.substr(0, cut));
  // value tokens in turn replaced (the labels are left alone)
  std::vector<std::size_t> starts;
  bool label = false;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    char c = frame[i];
    if (c == ';' || c == ':') label = !label;
    if (c == '\n') label = false;
    if (!label && c != ' ' && c != '\n' && c != ':' && (i == 0 || frame[i - 1] == ' ' || frame[i - 1] == '\n'))
      starts.push_back(i);
  }
  const char* rubbish[] = {"x", "65536", "-1", "1e300", "\"", "99999999999"};
  for (std::size_t k = 0; k < starts.size(); k += 3) {
    std::size_t e = frame.find_first_of(" \n", starts[k]);
    std::string m = frame;
    m.replace(starts[k], e - starts[k], rubbish[k % 6]);
    models.push_back(m);
  }
  work(3000);
  int failed = 0;
  for (const auto& m : models) {
    int status = run(m);
    EXPECT_TRUE(status == 0 || status == -1) << m;
    if (status == -1) ++failed;
  }
  EXPECT_GT(failed, static_cast<int>(models.size() / 2));
}

// A model whose only group is of a type without elements: the data check
// needs no element family.
TEST_F(ModelRun, DataCheckWithoutElementFamily) {
  ELEMENT_FAMILIES = element_families_t{};
  ASSERT_EQ(run(fixture("demo.slm")), 0);
  EXPECT_EQ(key<std::int32_t>(8), (std::vector<std::int32_t>{0, 0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(key<std::int32_t>(10), (std::vector<std::int32_t>{1, 0, 2, 0, 0, 0}));
  EXPECT_EQ(key<std::int32_t>(1)[6], 2);
  EXPECT_EQ(key<std::int32_t>(3), (std::vector<std::int32_t>{0}));
  auto l = listing();
  EXPECT_TRUE(has(l, "     Wandscheibe 6 x 3 m, zwei Lastfaelle"));
}

// WinSULM as a process on the demo model and on a broken model. The run
// needs the numerics' routines (node order, clearing, history store) in
// the hook table; until they are there the process cannot get past its
// file set-up, and the test says so.
#ifdef WINSULM_EXE
int start_winsulm(const std::string& model, const soltest::TempDir& dir) {
  return testprozess::ausfuehren({WINSULM_EXE, model}, soltest::run_environment(dir),
                                 {"/dev/null", dir.file("console.txt"), ""});
}

TEST_F(ModelRun, WinSulmProcess) {
  const sulm_hooks_t h = detail::built_hooks();
  if (!h.nlfopen || !h.iniperm || !h.izero || !h.dzero || !h.nlinit || !h.nlempty)
    GTEST_SKIP() << "the numerics' routines are not in the hook table yet";
  const std::string demo = fixture("demo.slm");
  soltest::write_file(base_ + ".slm", demo);
  EXPECT_EQ(start_winsulm(base_ + ".slm", dir_), 0);
  auto k1 = key<std::int32_t>(1);
  ASSERT_EQ(k1.size(), 100u);
  EXPECT_EQ(k1[0], 6);
  EXPECT_EQ(k1[1], 9);
  EXPECT_EQ(key<std::int32_t>(8), (std::vector<std::int32_t>{0, 0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(has(protocol(), " Normales Programmende ohne Fehler"));
  EXPECT_TRUE(has(listing(), "      Number of nodal points.....................(numnp) =     6"));
  // broken models: exit code -1 (255 to the parent) and the tag chain (the
  // whole table of broken inputs runs in the process above, through SULM)
  struct Case { const char* what; std::string model; std::vector<std::string> tail; };
  const std::vector<Case> cases = {
      {"nlstep 5001", with(demo, "; nlstep : 2", "; nlstep : 5001"),
       {" number should be between                   1 and                5000", " <LIBS> FRGETI", " <ROOT> INPUT"}},
      {"boundary code 2", with(demo, "2   0  0   3.0", "2   0  2   3.0"),
       {" <LIBS> FRGETVI", " <ROOT> INCOORD", " <ROOT> INPUT"}},
      {"BFGS with solver 5", with(with(with(demo, "; iteration : 0", "; iteration : 1"), "; method : 1", "; method : 3"),
                                  "; isolver : 1", "; isolver : 5"),
       {" SORRY, Iteration Method:3 is notallowed with isolver 4 or 5", " <ROOT> ERROR", " <ROOT> INPUT"}},
      {"title without quotes", with(demo, "\"Wandscheibe", "Wandscheibe"), {" can't read text", " <LIBS> FRGETC", " <ROOT> INPUT"}},
      {"double-node direction 3", with(demo, "; Doppelknoten : 0", "; Doppelknoten : 1 3 2 2 5"),
       {" <LIBS> FRGETI", " <ROOT> IDDOPP", " <ROOT> INPUT"}},
      {"element type 30", with(demo, "npar : 1 0 0", "npar : 30 0 0"),
       {" Elementtyp 30 in dieser Version nicht implementiert!", " <ROOT> ELEMNT", " <ROOT> ELCAL", " <ROOT> INPUT"}},
      {"end of file in the groups", demo.substr(0, demo.find("; Elementgruppe 1")),
       {" <LIBS> FRGETVI", " <ROOT> ELCAL", " <ROOT> INPUT"}},
  };
  for (const auto& c : cases) {
    soltest::write_file(base_ + ".slm", c.model);
    EXPECT_EQ(start_winsulm(base_ + ".slm", dir_), 255) << c.what;
    auto p = protocol();
    ASSERT_GE(p.size(), c.tail.size()) << c.what;
    EXPECT_EQ(std::vector<std::string>(p.end() - static_cast<long>(c.tail.size()), p.end()), c.tail) << c.what;
  }
}
#endif

}  // namespace
