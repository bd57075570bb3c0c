// How a run of the program ends when it cannot give a result: a material
// law that drives the iteration away, values no material has, a stiffness
// that is not positive definite, a damaged input after a good run. Each
// ends by itself with the error status (255), a protocol line that says
// why, and no result files beside the new protocol and listing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../winsulm_process.h"

#ifdef WINSULM_EXE

namespace {

std::string data(const std::string& name) {
  return soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/" + name);
}

// Line n (1-based) of a text replaced by `line`.
std::string with_line(const std::string& text, int n, const std::string& line) {
  auto lines = soltest::lines_of(text);
  EXPECT_GE(static_cast<int>(lines.size()), n);
  if (static_cast<int>(lines.size()) >= n) lines[static_cast<std::size_t>(n - 1)] = line;
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The 1-based number of the first line that starts with `head`.
int line_starting(const std::string& text, const std::string& head) {
  const auto lines = soltest::lines_of(text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(head, 0) == 0) return static_cast<int>(i) + 1;
  ADD_FAILURE() << "no line starts with " << head;
  return 0;
}

// Runs <name>.slm with a time limit: the exit code, or -1 (and a test
// failure) when the run was still going after `seconds`.
int run_limited(const soltest::WinsulmFolder& dir, const std::string& name, int seconds) {
  const pid_t pid = dir.start(name);
  EXPECT_GT(pid, 0);
  if (pid <= 0) return -1;
  std::chrono::steady_clock::duration took{};
  const int code = soltest::WinsulmFolder::wait_at_most(pid, std::chrono::seconds(seconds), took);
  if (code == -1) ADD_FAILURE() << name << ": still running after " << seconds << " s\n" << dir.inf_tail(name);
  return code;
}

void expect_no_results(const soltest::WinsulmFolder& dir, const std::string& name) {
  for (const char* ext : {"ver", "lag", "mom"})
    EXPECT_FALSE(std::filesystem::exists(dir.file(name + "." + ext))) << name << "." << ext;
}

// The masonry walls with the first point of wall 1's law parallel to the
// bed joints at -1099999999 instead of -1000 (stress at the strain -1):
// the iteration jumps between two states a million times out of balance,
// and every update of a point used to walk its fracture path in billions
// of steps. The run ends by itself within seconds: the step stops as
// without progress, the out-of-balance shows it diverged, exit 255.
TEST(RunEnd, RunawayMaterialLawEndsAsAFailure) {
  soltest::WinsulmFolder dir;
  const std::string slm = data("masonry_walls.slm");
  ASSERT_EQ(soltest::lines_of(slm)[62], "1 2 1000 0 2 0 1 2 -8 -1000 -1");
  soltest::write_file(dir.file("mauer.slm"), with_line(slm, 63, "1 2 1000 0 2 0 1 2 -8 -1099999999 -1"));
  const auto start = std::chrono::steady_clock::now();
  const int code = run_limited(dir, "mauer", 60);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(code, 255) << dir.inf_tail("mauer");
  const std::string inf = soltest::read_file(dir.file("mauer.inf"));
  for (const char* line : {" Gleichgewichtsiteration ohne Fortschritt im Lastschritt 1",
                           " ***** No convergence in load step     1 *****",
                           " Gleichgewichtsiteration divergiert im Lastschritt 1: Ungleichgewicht "})
    EXPECT_NE(inf.find(line), std::string::npos) << line << "\n" << dir.inf_tail("mauer");
  // the protocol ends with the failed routines, the outermost last
  EXPECT_NE(dir.inf_tail("mauer", 40).find(" <ROOT> ITERAT\n <ROOT> STEPLOOP"), std::string::npos)
      << dir.inf_tail("mauer");
  EXPECT_NE(soltest::read_file(dir.file("console.txt")).find("Berechnung durch WinSULM wurde abgebrochen"),
            std::string::npos);
  expect_no_results(dir, "mauer");
}

// SIGTERM to the masonry walls in the middle of 3000 small load steps,
// each iterated with its stiffness formed anew: the run ends within a
// second with its error status and the line that says why. (Before, the
// signal only asked for a stop after the step, and a runaway step never
// got there.)
TEST(RunEnd, TerminateEndsAMasonryRunAtOnce) {
  const int steps = 3000;
  std::string slm = data("masonry_walls.slm");
  const int nlstep = line_starting(slm, "; nlstep : "), history = line_starting(slm, "; Lastgeschichte 1 : ");
  ASSERT_EQ(soltest::lines_of(slm)[static_cast<std::size_t>(history - 1)],
            "; Lastgeschichte 1 : 1 1 0 0.551571428571429 0.562714285714286");
  std::string factors = "; Lastgeschichte 1 : 1 1 0";
  for (int k = 1; k <= steps; ++k) factors += (k % 10 == 1 ? "\n" : " ") + std::to_string(0.55 * k / steps);
  slm = with_line(with_line(slm, nlstep, "; nlstep : " + std::to_string(steps)), history, factors);
  soltest::WinsulmFolder dir;
  soltest::write_file(dir.file("mauer.slm"), slm);
  const pid_t pid = dir.start_until("mauer", "LOAD STEP     2");
  ASSERT_GT(pid, 0) << dir.inf_tail("mauer");
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  std::chrono::steady_clock::duration took{};
  const int code = soltest::WinsulmFolder::wait_at_most(pid, std::chrono::seconds(10), took);
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_EQ(code, 255) << dir.inf_tail("mauer");
  const std::string inf = soltest::read_file(dir.file("mauer.inf"));
  EXPECT_NE(inf.find(" Berechnung auf Anforderung abgebrochen"), std::string::npos) << dir.inf_tail("mauer");
  EXPECT_EQ(inf.find(" angehalten"), std::string::npos);
  expect_no_results(dir, "mauer");
}

// Values no material or element can have are refused when the input is
// read, with the line they stand in; a linear run whose stiffness is not
// positive definite (here a plate on a negative subgrade) fails instead of
// writing results. Before, all of these ended "without error" with results
// (only the listing said "negative Steifigkeitsmatrix").
TEST(RunEnd, ImpossibleMaterialValuesAreRefused) {
  const std::string plate = data("plate.slm"), wall = data("wall.slm"), patch = data("plane_patch.slm");
  const int plate_set5 = line_starting(plate, "      5          30000000"),
            plate_el7 = line_starting(plate, "      7    3      7"), wall_set3 = line_starting(wall, "3 30000.0"),
            wall_el4 = line_starting(wall, "4 4 4 0 0.2"), patch_set = line_starting(patch, "1 1000000 0.25"),
            patch_el3 = line_starting(patch, "3 8 1 0 0.1");
  struct Case {
    const char* what;
    std::string slm;
    std::string message;
  };
  const Case cases[] = {
      {"plate, negative E", with_line(plate, plate_set5, "      5         -30000000      0.20           0.00          25.00"),
       " ERROR Materialsatz 5: E-Modul -30000000 nicht zulaessig (> 0), Eingabezeile " + std::to_string(plate_set5)},
      {"plate, E 0", with_line(plate, plate_set5, "      5                 0      0.20           0.00          25.00"),
       " ERROR Materialsatz 5: E-Modul 0 nicht zulaessig (> 0), Eingabezeile " + std::to_string(plate_set5)},
      {"plate, Poisson's ratio 0.7",
       with_line(plate, plate_set5, "      5          30000000      0.70           0.00          25.00"),
       " ERROR Materialsatz 5: Querdehnzahl 0.7 nicht zulaessig (ueber -1, hoechstens 0.5), Eingabezeile " +
           std::to_string(plate_set5)},
      {"plate, negative thickness",
       with_line(plate, plate_el7, "      7    3      7    0    -0.220     0.220      6      7     11           0.00     90.00"),
       " ERROR Element 7: Dicke -0.22 nicht zulaessig (> 0), Eingabezeile " + std::to_string(plate_el7)},
      {"plate, negative subgrade", with_line(plate, plate_set5, "      5          30000000      0.20      -9e12          25.00"),
       " Steifigkeitsmatrix nicht positiv definit: negatives Pivot in Gleichung "},
      {"wall (4-node elements), negative E", with_line(wall, wall_set3, "3 -30000.0 0.2 25.0"),
       " ERROR Materialsatz 3: E-Modul -30000 nicht zulaessig (> 0), Eingabezeile " + std::to_string(wall_set3)},
      {"wall (4-node elements), negative thickness", with_line(wall, wall_el4, "4 4 4 0 -0.2  5  6 10  9"),
       " ERROR Element 4: Dicke -0.2 nicht zulaessig (> 0), Eingabezeile " + std::to_string(wall_el4)},
      {"wall (plane elements), Poisson's ratio -1.5", with_line(patch, patch_set, "1 1000000 -1.5 0"),
       " ERROR Materialsatz 1: Querdehnzahl -1.5 nicht zulaessig (ueber -1, hoechstens 0.5), Eingabezeile " +
           std::to_string(patch_set)},
      {"wall (plane elements), thickness 0", with_line(patch, patch_el3, "3 8 1 0 0 9 14 15 10 16 17 18 12 0"),
       " ERROR Element 3: Dicke 0 nicht zulaessig (> 0), Eingabezeile " + std::to_string(patch_el3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soltest::WinsulmFolder dir;
    soltest::write_file(dir.file("modell.slm"), c.slm);
    EXPECT_EQ(dir.run("modell"), 255) << dir.inf_tail("modell");
    const std::string inf = soltest::read_file(dir.file("modell.inf"));
    EXPECT_NE(inf.find(c.message), std::string::npos) << c.message << "\n" << dir.inf_tail("modell");
    EXPECT_EQ(inf.find("Normales Programmende ohne Fehler"), std::string::npos);
    expect_no_results(dir, "modell");
  }
  // the models as they are run
  for (const std::string& slm : {plate, wall, patch}) {
    soltest::WinsulmFolder dir;
    soltest::write_file(dir.file("modell.slm"), slm);
    EXPECT_EQ(dir.run("modell"), 0) << dir.inf_tail("modell");
  }
}

// A run that fails on a damaged input after a good run of the same name:
// the new protocol and listing say what went wrong, and none of the good
// run's result files is left beside them to be taken for this run's.
TEST(RunEnd, AFailedRerunLeavesNoEarlierResults) {
  const std::string plate = data("plate.slm");
  std::mt19937 random(76);
  std::string noise(4000, ' ');
  for (char& ch : noise) ch = static_cast<char>(random() & 0xFF);
  struct Case {
    const char* what;
    std::string slm;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut to 100 bytes", plate.substr(0, 100)},
      {"random bytes", noise},
      {"a line of 200000 characters", std::string(200000, '7') + "\n" + plate},
      {"cut in the elements", plate.substr(0, plate.find("      9    4      9"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soltest::WinsulmFolder dir;
    soltest::write_file(dir.file("platte.slm"), plate);
    ASSERT_EQ(dir.run("platte"), 0) << dir.inf_tail("platte");
    for (const char* ext : {"ver", "lag", "mom"})
      ASSERT_TRUE(std::filesystem::exists(dir.file(std::string("platte.") + ext))) << ext;
    soltest::write_file(dir.file("platte.slm"), c.slm);
    EXPECT_EQ(run_limited(dir, "platte", 60), 255) << dir.inf_tail("platte");
    expect_no_results(dir, "platte");
    // the new protocol and listing are there, the protocol of this run
    const std::string inf = soltest::read_file(dir.file("platte.inf"));
    EXPECT_NE(inf.find(" opniof: "), std::string::npos) << dir.inf_tail("platte");
    EXPECT_EQ(inf.find("Normales Programmende ohne Fehler"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.file("platte.aus")));
  }
}

}  // namespace

#endif
