// Linear runs of a small wall: the switch to the block solver when the
// skyline matrix does not fit, and runs that fail on the way (a result file
// whose disk fills up during the second load case, a wall without
// supports): they end with -1 and their messages, and no result file of the
// failed run is left beside the model database.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "../root/run_support.h"
#include "../s4/wall_model.h"
#include "solver/libs/recfile.h"
#include "solver/root/files.h"
#include "solver/root/sulm.h"
#include "solver/s4/s4group.h"

namespace {

using walltest::Wall;

// The file the next phase-8 pass of load case 2 finds full.
std::string& full_target() {
  static std::string s;
  return s;
}

// Makes the open descriptor of `path` write into /dev/full (as a disk that
// has run full), keeping the descriptor number the unit tables hold. The
// descriptor is known by its file (device and inode), not by the name it
// was opened under: a file made without a name and linked in later keeps
// that in /proc.
bool make_full(const std::string& path) {
  struct stat ziel {};
  if (::stat(path.c_str(), &ziel) != 0) return false;
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return false;
  bool done = false;
  while (dirent* e = ::readdir(d)) {
    const int fd = std::atoi(e->d_name);
    struct stat st {};
    if (fd <= 2 || fd == ::dirfd(d) || ::fstat(fd, &st) != 0) continue;
    if (st.st_dev != ziel.st_dev || st.st_ino != ziel.st_ino) continue;
    const int full = ::open("/dev/full", O_RDWR);
    if (full < 0) break;
    done = ::dup2(full, fd) == fd;
    ::close(full);
  }
  ::closedir(d);
  return done;
}

// The wall family with the disk running full at the stress pass of load
// case 2 (before the family writes its element results of that case).
int filling_family(std::int32_t* a) {
  if (el.ind == 8 && sol.i[10] == 2 && !full_target().empty()) {
    if (!make_full(full_target())) return detail::fail("<TEST> FULL");
    full_target().clear();
  }
  return S4_0(a);
}

class LinearRun : public modeltest::SolverRunFixture {
 public:
  void SetUp() override {
    begin("wand", 200000);
    ELEMENT_FAMILIES = element_families_t{};
    ELEMENT_FAMILIES.entry[16] = filling_family;
    full_target().clear();
  }
  void TearDown() override {
    end();
    full_target().clear();
    SULM_HOOKS = detail::built_hooks();
    ELEMENT_FAMILIES = element_families_t{};
    ELEMENT_FAMILIES.entry[16] = S4_0;
  }
  bool exists(const char* ext) { return std::filesystem::exists(base_ + ext); }
  bool protocol_has(const std::string& line) {
    auto p = protocol();
    return std::find(p.begin(), p.end(), line) != p.end();
  }
  // Two load cases: a tip load and the self weight.
  static Wall wall() {
    Wall w;
    w.nx = 4;
    w.ny = 2;
    w.nlstep = 2;
    w.histories = {"1 0 1.0 0.0", "1 0 0.0 1.0"};
    w.loads.push_back({w.node(w.nx, w.ny / 2), 2, 1, -10.0});
    w.loads.push_back({w.node(w.nx, w.ny), 1, 2, 5.0});
    return w;
  }
};

// A disk that runs full under any of the three result files during load
// case 2 ends the run with -1 after the failing routine's message; the
// partial results are removed.
TEST_F(LinearRun, DiskFullDuringTheResultsOfALoadCase) {
  struct Case { const char* ext; const char* tag; };
  for (const Case c : {Case{".ver", " <ROOT> WROUT"}, Case{".lag", " <ROOT> PRLAGER"}, Case{".mom", " <ROOT> STRESS"}}) {
    SCOPED_TRACE(c.ext);
    // a complete run first: the files of a good run exist
    ASSERT_EQ(run(walltest::slm(wall())), 0);
    ASSERT_TRUE(exists(".ver") && exists(".lag") && exists(".mom"));
    full_target() = base_ + c.ext;
    EXPECT_EQ(run(walltest::slm(wall())), -1);
    EXPECT_TRUE(full_target().empty()) << "the disk never ran full";
    EXPECT_TRUE(protocol_has(c.tag));
    EXPECT_TRUE(protocol_has(" <LINEAR> LINEAR"));
    EXPECT_EQ(protocol().back(), " <LINEAR> LINEAR");
    EXPECT_FALSE(protocol_has(" Normales Programmende ohne Fehler"));
    EXPECT_FALSE(exists(".ver"));
    EXPECT_FALSE(exists(".lag"));
    EXPECT_FALSE(exists(".mom"));
    EXPECT_TRUE(exists(".sul"));  // the model database stays readable
  }
}

// A wall held nowhere is a mechanism: the factorisation reports its zero
// pivot and the run writes no results.
TEST_F(LinearRun, WallWithoutSupportsWritesNoResults) {
  std::string model = walltest::slm(wall());
  // every support code of the node table to 0
  for (std::size_t p = model.find(" -1 "); p != std::string::npos; p = model.find(" -1 "))
    model.replace(p, 4, " 0 ");
  ASSERT_EQ(run(model), -1);
  auto p = protocol();
  EXPECT_TRUE(protocol_has(" <LINEAR> LINEAR"));
  const bool solver_message = std::any_of(p.begin(), p.end(), [](const std::string& l) {
    return l.find("<ROOT> COLSOL") != std::string::npos || l.find("<ROOT> SOLVER") != std::string::npos;
  });
  EXPECT_TRUE(solver_message);
  EXPECT_FALSE(exists(".ver"));
  EXPECT_FALSE(exists(".mom"));
  EXPECT_FALSE(exists(".lag"));
}

// A failing continuation keeps the records of the earlier run: they are
// results of their own, read back by the main program.
TEST_F(LinearRun, FailedContinuationKeepsTheEarlierRecords) {
  Wall w = wall();
  w.nlstep = 1;
  w.histories = {"1 0 1.0", "1 0 0.0"};
  ASSERT_EQ(run(walltest::slm(w)), 0);
  const std::string ver = soltest::read_file(base_ + ".ver");
  w.modex = 2;
  w.nlstep = 2;
  w.histories = {"1 0 1.0 0.0", "1 0 0.0 1.0"};
  full_target() = base_ + ".lag";
  EXPECT_EQ(run(walltest::slm(w)), -1);
  ASSERT_TRUE(exists(".ver"));
  EXPECT_EQ(soltest::read_file(base_ + ".ver").substr(0, ver.size()), ver);
}


// Just below the work-vector size that holds the skyline matrix, option 1
// switches to the block solver once and gives the same displacements.
TEST_F(LinearRun, SkylineTooLargeSwitchesToTheBlockSolver) {
  ELEMENT_FAMILIES.entry[16] = S4_0;
  // a tall wall numbered across its width: a narrow band, a long skyline
  Wall w = wall();
  w.nx = 1;
  w.ny = 30;
  const std::string model = walltest::slm(w);
  const std::string line = " Auf out_of_core umgeschaltet, isolver=2";
  ASSERT_EQ(run(model), 0);
  const auto in_core = modeltest::node_values(base_, 2, w.numnp(), 2);
  ASSERT_FALSE(in_core.empty());
  // smallest size that still runs in core
  int lo = 2000, hi = 200000;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    work(mid);
    if (run(model) == 0 && !protocol_has(line)) hi = mid;
    else lo = mid;
  }
  work(hi - 1);
  const int status = run(model);
  auto p = protocol();
  std::string tail;
  for (std::size_t i = p.size() > 15 ? p.size() - 15 : 0; i < p.size(); ++i) tail += p[i] + "\n";
  ASSERT_EQ(status, 0) << tail;
  EXPECT_EQ(std::count(p.begin(), p.end(), line), 1);
  const auto blocks = modeltest::node_values(base_, 2, w.numnp(), 2);
  ASSERT_EQ(blocks.size(), in_core.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_NEAR(blocks[i], in_core[i], 1e-5 * std::fabs(in_core[i]) + 1e-12) << i;
}

// Load cases whose loads come from elsewhere than node-load histories.
TEST_F(LinearRun, LoadCasesWithoutNodeLoadHistories) {
  ELEMENT_FAMILIES.entry[16] = S4_0;
  {  // node loads on histories of another kind: refused
    Wall w = wall();
    w.histories = {"3 0 1.0 0.0", "3 0 0.0 1.0"};
    EXPECT_EQ(run(walltest::slm(w)), -1);
    auto p = protocol();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(p.end() - 3, p.end()),
              (std::vector<std::string>{" FEHLER in LIN_LOAS:nload > 0 but noload vector assembled; check -lhisttype- !",
                                        " <LINEAR> LIN_LOADV", " <LINEAR> LINEAR"}));
  }
  {  // self weight alone: the supports carry the weight of the wall
    Wall w = wall();
    w.nlstep = 1;
    w.loads.clear();
    w.histories = {"1 0 1.0"};
    w.eload = 1;
    for (int e = 1; e <= w.nume(); ++e) w.eloads.push_back(std::to_string(e) + " 1 3 0 " + walltest::num(w.gamma));
    ASSERT_EQ(run(walltest::slm(w)), 0);
    const std::string lag = soltest::read_file(base_ + ".lag");
    const int nsupp = w.ny + 1;
    ASSERT_EQ(lag.size(), 8u * nsupp);
    double sy = 0;
    for (int k = 0; k < nsupp; ++k) {
      float f = 0;
      std::memcpy(&f, lag.data() + 8 * k + 4, 4);
      sy += f;
    }
    EXPECT_NEAR(sy, w.gamma * w.L * w.H * w.t, 1e-4);
  }
  {  // no output per load case: the stress pass still writes its records
    Wall w = wall();
    std::string model = walltest::slm(w);
    const std::string from = "; nprdis : 1";
    model.replace(model.find(from), from.size(), "; nprdis : 0");
    ASSERT_EQ(run(model), 0);
    EXPECT_EQ(soltest::read_file(base_ + ".ver").size(), 0u);
    EXPECT_EQ(soltest::read_file(base_ + ".lag").size(), 0u);
    EXPECT_EQ(soltest::read_file(base_ + ".mom").size(), static_cast<std::size_t>(2 * w.nume() * 8 * 28));
  }
}

// The input driver reads the controlled displacements through the filled
// hook: the pattern of the type-3 history lands in the displacement-control
// store, and the linear run (which applies no control) goes on.
TEST_F(LinearRun, DisplacementControlRecordsReachTheirStore) {
  ELEMENT_FAMILIES.entry[16] = S4_0;
  Wall w = wall();
  w.histories = {"1 0 1.0 0.0", "1 0 0.0 1.0", "3 0 0.5 1.0"};
  std::string model = walltest::slm(w);
  auto replace = [&](const std::string& from, const std::string& to) {
    const auto p = model.find(from);
    ASSERT_NE(p, std::string::npos) << from;
    model.replace(p, from.size(), to);
  };
  replace("; dispcontrol : 0", "; dispcontrol : 1");
  replace("; ncondisp : 0", "; ncondisp : 1");
  replace("; S4 Elemente", std::to_string(w.node(w.nx, w.ny)) + " 2 3 0.01\n; S4 Elemente");
  const int status = run(model);
  std::string tail;
  for (const auto& l : protocol()) tail += l + "\n";
  ASSERT_EQ(status, 0) << tail.substr(tail.size() > 1500 ? tail.size() - 1500 : 0);
  ASSERT_EQ(FMOPEN(dir_.file("w8.tmp"), 9, 170, 1024, "OLD"), 0);
  ASSERT_EQ(FMINIT(0, 9), 0);
  double v[1] = {0};
  EXPECT_EQ(FMGETD(v, 1, 2, 9), 0);
  EXPECT_DOUBLE_EQ(v[0], 0.01);
  EXPECT_EQ(FMGETD(v, 1, 1, 9), 0);
  EXPECT_DOUBLE_EQ(v[0], 0.0);
  FMCLOS(9);
}

}  // namespace
