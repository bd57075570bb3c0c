// WinSULM started as a process: exit codes and console texts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "../solver_test_util.h"
#include "../winsulm_process.h"
#include "tests/prozess_testhilfe.h"
#include "solver/root/console.h"
#include "solver/root/syscalls.h"

namespace {

#ifdef WINSULM_EXE
struct Result {
  // No process can end with -999 as its parent sees it, so a result that was never filled in
  // stands out.
  int exit_code = -999;  // as the parent sees it
  std::string out;
};

// Runs the program to its end with no input to read and its console text going to a file in dir.
// The file is read only if the process was started, since otherwise it need not exist.
Result start(const std::vector<std::string>& args, const soltest::TempDir& dir) {
  const std::string out_file = dir.file("console.txt");
  std::vector<std::string> all = {WINSULM_EXE};
  all.insert(all.end(), args.begin(), args.end());
  Result r;
  r.exit_code = testprozess::ausfuehren(all, soltest::run_environment(dir), {"/dev/null", out_file, ""});
  if (r.exit_code != testprozess::kNichtGestartet) r.out = soltest::read_file(out_file);
  return r;
}

TEST(WinSulmProcess, ExitCodes) {
  soltest::TempDir dir;
  // without a file and without a terminal: usage, and failure
  Result r = start({}, dir);
  // The parent gets just the low eight bits of an exit code, so -1 arrives as 255.
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_NE(r.out.find(" Aufruf: WinSULM"), std::string::npos);
  // a run that fails: -1 seen as 255, no key wait without a terminal
  r = start({dir.file("keine.slm"), "/t", "warten"}, dir);
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_NE(r.out.find(" command argument 2 = /t\n"), std::string::npos);
  EXPECT_NE(r.out.find(" Berechnung durch WinSULM wurde abgebrochen\n \n Fehler Status = -1\n"), std::string::npos);
  EXPECT_NE(r.out.find(" shwsub : <LIBS> FRSTART"), std::string::npos);  // the switch reached the run
  // The protocol takes the name of the input file with the extension replaced, and is written even
  // though keine.slm does not exist.
  auto prot = soltest::lines_of(soltest::read_file(dir.file("keine.inf")));
  ASSERT_FALSE(prot.empty());
  EXPECT_EQ(prot.back(), " Error subroutine OPNIOF");
  // a command line that cannot be read is a failure, not a success
  r = start({std::string(1100, 'a')}, dir);
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_NE(r.out.find(" get_command failed with status = "), std::string::npos);
}

// Broken input files: each run ends with -1 and the reader's message and the
// tag chain at the end of the protocol.
TEST(WinSulmProcess, BrokenInputs) {
  soltest::TempDir dir;
  // What a run needs besides its input file: the length of the work vector and 13 quoted file
  // names. With these in place the runs below fail because of the input file alone.
  std::string tap = "; Arbeitsvektor : 1000\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + dir.file("w" + std::to_string(i)) + "\"\n";
  std::filesystem::create_directories(dir.path() / "tap");
  soltest::write_file(dir.file("tap/sulmtap.def"), tap);
  struct Case { std::string what, text; std::vector<std::string> tail; };
  const std::string range = " number should be between                   0 and               32000";
  // The tails run from the innermost reader outwards to OPNIOF. 32001 is one above the largest
  // number allowed in the stamp, 5.5 is no integer, and with nothing after "modex :" the reader
  // looks for further text and meets the end of the file.
  const std::vector<Case> cases = {
      {"stamp out of range", "; CODE : 1 2 32001 4 5 6 7\n; modex : 0\n",
       {" number out of range :                32001", range, " <LIBS> FRGETI", " Error subroutine OPNIOF"}},
      {"stamp not a number", "; CODE : 1 2 3 4 5.5 6 7\n",
       {" line       1", " error reading integer variable : 5.5                 ", " <LIBS> FRGETI",
        " Error subroutine OPNIOF"}},
      {"no modex", "; CODE : 1 2 3 4 5 6 7\n; modex :\n",
       {" <LIBS> FRGETS", " <LIBS> FRNUM", " ERROR: reading file " + dir.file("m.slm"), " line       2",
        " <LIBS> FRGETI", " Error subroutine OPNIOF"}},
      {"empty file", "\n\n", {" <LIBS> FRGETS", " <LIBS> FRSTART", " Error subroutine OPNIOF"}},
  };
  for (const auto& c : cases) {
    soltest::write_file(dir.file("m.slm"), c.text);
    // The name is given without extension; the program finds m.slm and writes m.inf.
    Result r = start({dir.file("m")}, dir);
    EXPECT_EQ(r.exit_code, 255) << c.what;
    auto p = soltest::lines_of(soltest::read_file(dir.file("m.inf")));
    // Must hold before the next line, which steps back from the end by the length of the tail.
    ASSERT_GE(p.size(), c.tail.size()) << c.what;
    EXPECT_EQ(std::vector<std::string>(p.end() - static_cast<long>(c.tail.size()), p.end()), c.tail) << c.what;
    EXPECT_NE(r.out.find(" Fehler Status = -1"), std::string::npos) << c.what;
  }
}
#endif

TEST(Console, FileDialogPassesTheNameWithoutExtension) {
  soltest::TempDir dir;
  soltest::write_file(dir.file("answers"), "/p/haus.x/plan.slm\n/p/haus.x/plan\n\n");
  // The dialog takes its answers from standard input, one line per call: a name with extension,
  // one without, and an empty line.
  ASSERT_NE(std::freopen(dir.file("answers").c_str(), "r", stdin), nullptr);
  std::string name(512, 'x');
  DATEIDIALOG(name, "WinSULM - Dateidialog");
  // Only the extension of the last part is cut: the dot in the folder haus.x stays. The caller's
  // text keeps its 512 characters and is filled up with blanks, which the comparison strips.
  EXPECT_EQ(name.substr(0, name.find_last_not_of(' ') + 1), "/p/haus.x/plan");
  EXPECT_EQ(name.size(), 512u);
  DATEIDIALOG(name, "WinSULM - Dateidialog");
  EXPECT_EQ(name.substr(0, name.find_last_not_of(' ') + 1), "/p/haus.x/plan");
  DATEIDIALOG(name, "WinSULM - Dateidialog");  // cancelled
  EXPECT_EQ(name, std::string(512, ' '));
  // Standard input now reports its end at once, the condition WAIT_KEY has to notice.
  std::freopen("/dev/null", "r", stdin);
  int key = 7;
  EXPECT_EQ(WAIT_KEY(key), -1);  // no key can come any more: no endless wait
}

TEST(Console, StartupHookAndPrinterPitch) {
  ASSERT_TRUE(INITIALSETTINGS());
  const auto& f = detail::frame();
  EXPECT_EQ(f.x, 300);
  EXPECT_EQ(f.y, 150);
  EXPECT_EQ(f.width, 800);
  EXPECT_EQ(f.height, 640);
  EXPECT_EQ(f.items, (std::vector<std::string>{"&Sulm-Datei", "", "E&xit"}));
  // The blanks behind the title are dropped.
  OPEN_TEXT_WINDOW(40, 100, "WinSULM   ");
  EXPECT_EQ(f.window_title, "WinSULM");
  EXPECT_EQ(f.buffer_lines, 400);
  EXPECT_EQ(f.colour, 0xF0F0F0u);

  soltest::TempDir dir;
  using namespace detail::sulmio;
  ASSERT_EQ(open_unit(4, dir.file("l.aus"), Form::formatted, Access::sequential, 0, "replace"), 0);
  EXPECT_EQ(HPITCH(4, "4"), 0);
  EXPECT_EQ(HPITCH(4, "1"), 0);
  // Closed first, so that both lines are in the file when it is read.
  close_unit(4);
  EXPECT_EQ(soltest::read_file(dir.file("l.aus")), std::string(" \x1b\x0f\n \x1b\x12\n"));
  int key = 5;
  RB_CHKKBD(key);
  // With no key pressed, the 5 must be replaced by 0.
  EXPECT_EQ(key, 0);
}

TEST(SystemCalls, DateAndTime) {
  detail::set_clock(2019, 3, 5, 1, 2, 3, 4);
  // The date needs 12 characters; a text of 11 gets blanks rather than a shortened date.
  std::string t(11, 'x');
  DATET(t);
  EXPECT_EQ(t, std::string(11, ' '));
  t.assign(12, 'x');
  DATET(t);
  EXPECT_EQ(t, " 5. 3.2019  ");
  t.assign(12, 'x');
  TIMET(t);
  EXPECT_EQ(t, " 1: 2: 3    ");
  int v = 0;
  // Hundredths of a second since midnight: (1 * 3600 + 2 * 60 + 3) * 100 + 4 = 372304.
  EXPECT_EQ(TIMER(v), 372304);
  EXPECT_EQ(v, 372304);
  int d, m, y;
  DATE1(d, m, y);
  EXPECT_EQ(y, 2019);
  // Goes back to the real clock, which would otherwise stay at 2019 for later tests; the year can
  // then only be checked against a lower bound.
  detail::clear_clock();
  DATE1(d, m, y);
  EXPECT_GE(y, 2024);
}

TEST(SystemCalls, FoldersFilesAndCommands) {
  // The blank comes back as its character code, 32.
  EXPECT_EQ(S_SETDRIVE(' '), 32);
  soltest::TempDir dir;
  soltest::write_file(dir.file("a.slm"), "");
  soltest::write_file(dir.file("b.slm"), "");
  soltest::write_file(dir.file("c.txt"), "");
  std::string name(3, ' ');
  EXPECT_EQ(S_FINDFRST(dir.file("*.slm"), name), 0);
  EXPECT_EQ(name, "a.s");  // cut to the caller's text
  name.assign(10, ' ');
  // Continues the search S_FINDFRST began, so the two calls belong together in this order. A
  // longer text is filled up with blanks, and 1 reports that no further file matches.
  EXPECT_EQ(S_FINDNEXT(name), 0);
  EXPECT_EQ(name, "b.slm     ");
  EXPECT_EQ(S_FINDNEXT(name), 1);
  EXPECT_EQ(S_FINDFRST("   ", name), 1);
  EXPECT_EQ(RENAME_FILE(dir.file("c.txt"), dir.file("d.txt")), 0);
  // Fails because the rename before it has already taken c.txt away.
  EXPECT_EQ(RENAME_FILE(dir.file("c.txt"), dir.file("e.txt")), 1);
  EXPECT_EQ(S_CHDIR("   "), 1);
  // a command is never given to a shell: ";" and ">" are plain arguments
  std::string marker = dir.file("marker");
  // The program true ignores its arguments and ends with 0. Had a shell read the line, touch would
  // have made the marker file.
  EXPECT_EQ(LF_SYSTEM("true ; touch " + marker), 0);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(LF_SYSTEM("false"), 1);
  // -1 means that the program could not be started, as opposed to the exit code 1 of false.
  EXPECT_EQ(LF_SYSTEM("no-such-program-here"), -1);
}

}  // namespace
