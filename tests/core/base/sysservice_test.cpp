/*
 * Exercises the system services: file search and rename, current folder and drive, environment,
 * command line, child programs, keys, disk space and last-occurrence search. Many of these
 * routines fill a field of fixed length passed by reference, so the tests hand in fields prefilled
 * with 'x' and check afterwards what was padded with blanks, cut or left alone. Tests that need
 * files on drive P use a fixture that maps the drive to a temporary folder. The current folder,
 * drive table, hooks and standard input belong to the whole process, so a test that changes them
 * has to put them back.
 */
#include "core/base/sysservice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/winpath.h"
#include "tests/core/base/sys_testutil.h"

using namespace kbase;
namespace fs = std::filesystem;

namespace {

// The length of the field is what a routine has to work within, and an 'x' left over shows a
// position that was not written.
std::string text(std::size_t n) { return std::string(n, 'x'); }

// Drive P mapped to a temporary folder for the run; the current folder is
// restored after each test.
class SysService : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd = fs::current_path();
    root = tmp / "p";
    fs::create_directories(root);
    set_drive_root('P', root);
  }
  // Runs before tmp is destroyed, so the process has left the folder by the time it is deleted,
  // and P no longer points into it when the next test starts.
  void TearDown() override {
    fs::current_path(old_cwd);
    set_drive_root('P', "");
    // The hooks are one shared object; a fresh SystemHooks drops the lambdas a test put in, which
    // would otherwise answer for later tests.
    system_hooks() = SystemHooks{};
  }
  systest::TempFolder tmp;
  std::string root;
  fs::path old_cwd;
};

TEST_F(SysService, FileSearchContinuesThroughAllMatches) {
  std::string name = text(12);
  // The position of the search is kept outside the name field, so a search left over from an
  // earlier test has to be dropped before the "no search started" case can be checked.
  file_search_reset();
  EXPECT_EQ(DATEI_NAECHSTE(name), 1);  // no search started
  EXPECT_EQ(name, text(12));
  systest::write_file(root + "/Projekt/b.P64", "");
  systest::write_file(root + "/Projekt/A.p64", "");
  systest::write_file(root + "/Projekt/c.txt", "");
  systest::write_file(root + "/Projekt/ohne", "");
  // L1 makes the 8-bit text the routines work with; to_utf8 turns it back into the form file names
  // have on disk.
  systest::write_file(root + "/Projekt/" + to_utf8(L1("Maß.p64")), "");
  fs::create_directories(root + "/Projekt/ordner.p64");  // folders are not listed

  // The folder is "Projekt" on disk and the endings are mixed "P64" and "p64": folder and pattern
  // both match without regard to case, and the blanks behind the pattern do not count.
  ASSERT_EQ(DATEI_ERSTE("P:\\PROJEKT\\*.P64   ", name), 0);
  std::vector<std::string> found{name};
  while (DATEI_NAECHSTE(name) == 0) found.push_back(name);
  // The order ignores case: by plain byte values "Maß" would come before "b". Each name is padded
  // to 12 characters, and "Maß.p64" counts as 7 because ß is one byte here.
  EXPECT_EQ(found, (std::vector<std::string>{"A.p64       ", "b.P64       ", L1("Maß.p64     ")}));
  // The call that ended the loop blanked the field, so the last match does not linger in it.
  EXPECT_EQ(name, std::string(12, ' '));
  EXPECT_EQ(DATEI_NAECHSTE(name), 1);  // stays at the end

  // "*.*" takes names without a dot too; "?" one character; a short field
  // cuts the name.
  std::vector<std::string> all;
  std::string n5 = text(5);
  ASSERT_EQ(DATEI_ERSTE(root + "/projekt/*.*", n5), 0);
  // DATEI_ERSTE has already delivered the first match, so it is stored before the next one is
  // asked for.
  do all.push_back(n5);
  while (DATEI_NAECHSTE(n5) == 0);
  // A, b, c, Maß and ohne, without the folder ordner.p64. In this order "ohne" has index 4 and
  // gets one blank to fill the field of 5.
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0], "A.p64");
  EXPECT_EQ(all[4], "ohne ");
  ASSERT_EQ(DATEI_ERSTE("P:\\Projekt\\?.TXT", name), 0);
  EXPECT_EQ(name, "c.txt       ");
  EXPECT_EQ(DATEI_NAECHSTE(name), 1);

  // Blank pattern, no match, a missing folder.
  EXPECT_EQ(DATEI_ERSTE("    ", name), 1);
  EXPECT_EQ(DATEI_ERSTE("P:\\Projekt\\*.dxf", name), 1);
  // A search that found nothing leaves nothing to continue with.
  EXPECT_EQ(DATEI_NAECHSTE(name), 1);
  EXPECT_EQ(DATEI_ERSTE("P:\\fehlt\\*.*", name), 1);
  EXPECT_EQ(DATEI_NAECHSTE(name), 1);
  // A file name without folder searches the current folder.
  fs::current_path(root + "/Projekt");
  ASSERT_EQ(DATEI_ERSTE("C.TXT", name), 0);
  EXPECT_EQ(name, "c.txt       ");
}

TEST(Wildcards, WindowsMatchingRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "*.p64" has to reach the end of the name, so "haus.p640" fails. "h?us.*" accepts "Haus"
  // although it has no dot. In "aXbYbZc" the second star must take "YbZ", past a later b, to
  // arrive at the c. A star may stand for nothing, a question mark may not.
  const Case cases[] = {
      {"*.p64", "HAUS.P64", true},  {"*.p64", "haus.p640", false}, {"h?us.*", "Haus", true},
      {"*.*", "ohne", true},        {"*", "", true},              {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},   {"?", "", false},             {"*ß*", "STRAßE", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(match_wildcard(L1(c.pattern), L1(c.name)), c.match) << c.pattern << " " << c.name;
  }
}

TEST_F(SysService, RenameNeverReplacesAnotherFile) {
  systest::write_file(root + "/alt.txt", "alt");
  systest::write_file(root + "/da.txt", "da");
  // The target differs from da.txt in case alone and still counts as taken. A bare rename on a
  // case-sensitive file system would have put a second file beside it.
  EXPECT_EQ(DATEI_UMBENENNEN("P:\\ALT.TXT", "P:\\DA.txt"), 1);
  EXPECT_EQ(last_error(), EEXIST);
  EXPECT_EQ(systest::read_file(root + "/alt.txt"), "alt");
  EXPECT_EQ(systest::read_file(root + "/da.txt"), "da");
  // A plain rename; the new name is taken as written.
  EXPECT_EQ(DATEI_UMBENENNEN("P:\\ALT.TXT  ", "P:\\Neu.Txt  "), 0);
  EXPECT_FALSE(fs::exists(root + "/alt.txt"));
  EXPECT_EQ(systest::read_file(root + "/Neu.Txt"), "alt");
  // Only the case changes: the same file gets the new spelling.
  EXPECT_EQ(DATEI_UMBENENNEN("p:\\neu.txt", "P:\\NEU.TXT"), 0);
  EXPECT_TRUE(fs::exists(root + "/NEU.TXT"));
  // Holds on a case-sensitive file system; elsewhere the old spelling would still find the file.
  EXPECT_FALSE(fs::exists(root + "/Neu.Txt"));
  EXPECT_EQ(DATEI_UMBENENNEN("P:\\fehlt.txt", "P:\\x.txt"), 1);
  EXPECT_EQ(last_error(), ENOENT);
  EXPECT_EQ(DATEI_UMBENENNEN("   ", "P:\\x.txt"), 1);
}

TEST_F(SysService, CurrentDriveAndFolder) {
  fs::create_directories(root + "/Projekte/Haus");
  EXPECT_EQ(VERZ_WECHSELN("   "), 1);
  EXPECT_EQ(fs::current_path(), old_cwd);  // unchanged
  EXPECT_EQ(VERZ_WECHSELN("P:\\fehlt"), 1);
  ASSERT_EQ(VERZ_WECHSELN("P:\\PROJEKTE\\HAUS   "), 0);
  EXPECT_EQ(fs::current_path(), fs::path(root + "/Projekte/Haus"));

  std::string path = text(40), drive = text(3);
  Q_AKTVERZ(path);
  // The folder was entered in capitals, but the path comes back in the spelling on disk.
  EXPECT_EQ(path, pad("P:\\Projekte\\Haus", 40));
  Q_AKTLAUFWERK(drive);
  EXPECT_EQ(drive, "P  ");
  // The path has 16 characters and the field 10; it is refused as a whole instead of being cut.
  std::string shortpath = text(10);
  Q_AKTVERZ(shortpath);
  EXPECT_EQ(shortpath, text(10));  // does not fit: unchanged
  drive = text(1);
  path = text(30);
  EXPECT_EQ(Q_LAUFWERK_VERZ(drive, path), 0);
  EXPECT_EQ(drive + path, "P" + pad("P:\\Projekte\\Haus", 30));
  EXPECT_EQ(Q_LAUFWERK_VERZ(drive, shortpath), 1);

  // The start value 7 shows that a blank name leaves the status alone, whereas VERZ_WECHSELN
  // answers 1 for it.
  std::int64_t status = 7;
  VERZ_WECHSELN_ST("  ", status);
  EXPECT_EQ(status, 7);
  VERZ_WECHSELN_ST("P:\\nix", status);
  EXPECT_EQ(status, 1);
  VERZ_WECHSELN_ST("p:\\projekte", status);
  EXPECT_EQ(status, 0);

  // Changing to the drive goes to its root, not to the folder last used there: the current folder
  // was Projekte.
  EXPECT_EQ(LAUFWERK_WECHSELN("p"), 0);
  EXPECT_EQ(fs::current_path(), fs::path(root));
  EXPECT_EQ(LAUFWERK_WECHSELN(" P"), 0);  // blank first character: nothing
  EXPECT_EQ(fs::current_path(), fs::path(root));
  EXPECT_EQ(LAUFWERK_WECHSELN("1"), 1);
}

TEST(Environment, ReadsVariablesAsEightBitText) {
  systest::EnvGuard env;
  env.set("KALMO_TEST_VAR", "Größe 1");
  std::string value = text(12);
  // The result counts 8-bit characters: "Größe 1" takes 9 bytes in UTF-8 but gives 7.
  EXPECT_EQ(UMGEBUNG_LESEN("KALMO_TEST_VAR   ", value), 7);
  EXPECT_EQ(value, L1("Größe 1     "));
  std::string small = text(3);
  // With a field that is too short the result is the number of characters stored, not the full
  // length of 7.
  EXPECT_EQ(UMGEBUNG_LESEN("KALMO_TEST_VAR", small), 3);
  EXPECT_EQ(small, L1("Grö"));
  env.unset("KALMO_TEST_VAR");
  EXPECT_EQ(UMGEBUNG_LESEN("KALMO_TEST_VAR", value), 0);
  EXPECT_EQ(value, std::string(12, ' '));
  EXPECT_EQ(UMGEBUNG_LESEN("   ", value), 0);
}

TEST(ProgramArguments, CountsAllStoresWhatFits) {
  const char* argv[] = {"WinKALMO64", "P:\\Haus.P64", "Größe", "drei"};
  set_program_arguments(4, argv);
  // Two places for three arguments: "drei" is counted but not stored. A string with a length is a
  // fixed field and is padded, here 11 characters to 15; an empty one takes the length of its
  // argument. The program name in argv[0] is not counted.
  std::vector<std::string> args = {std::string(15, 'x'), std::string()};
  std::int64_t count = 0;
  PROGRAMMARGUMENTE(args, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(args[0], "P:\\Haus.P64    ");
  EXPECT_EQ(args[1], L1("Größe"));
}

TEST(CommandLine, SplitsLikeWindows) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Two backslashes before a quote give one backslash, and the quote opens or closes a quoted
  // part; one backslash makes the quote literal. Backslashes elsewhere stay, as in "C:\dir\".
  // Inside quotes a doubled quote stands for one, so the three at the end of the "say" case are a
  // literal quote and the closing one. An empty pair is an empty word.
  const Case cases[] = {
      {"notepad  datei.txt", {"notepad", "datei.txt"}},
      {"prog \"C:\\Program Files\\x\" b", {"prog", "C:\\Program Files\\x", "b"}},
      {"a\\\\\"b c\" d", {"a\\b c", "d"}},
      {"a\\\"b", {"a\"b"}},
      {"C:\\dir\\ x", {"C:\\dir\\", "x"}},
      {"\"\" x", {"", "x"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_command_line(c.line), c.words) << c.line;
}

TEST(CommandLine, RunsProgramsWithoutAShell) {
  systest::TempFolder tmp;
  // Shell characters reach the program as they are: one file, named literally.
  std::string odd = tmp / "a;b $(id) *";
  EXPECT_TRUE(SYSTEMBEFEHL("touch \"" + odd + "\"   "));
  EXPECT_TRUE(fs::exists(odd));
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path())) ++files;
  // A shell would have split the name at the semicolon and expanded the rest; exactly one file
  // shows that the name arrived whole.
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(SYSTEMBEFEHL("kein-solches-programm-xyz arg"));
  EXPECT_FALSE(SYSTEMBEFEHL("    "));
  int code = -5;
  // The return value tells whether the program ran, code how it ended: the exit code, or -1 after
  // a signal.
  EXPECT_EQ(run_program({"sh", "-c", "exit 3"}, &code), 0);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(run_program({"sh", "-c", "kill -9 $$"}, &code), 0);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(run_program({}, &code), 1);
  EXPECT_EQ(run_program({"/nicht/da"}, &code), 1);
}

// A logged run that its caller may break off: a program that ends by itself
// is not disturbed; one that is broken off gets SIGTERM and, when it ignores
// that, SIGKILL after the grace time; either way it has ended (and is
// reaped: its end is known) when the call returns. The programs would run 20 s on their own;
// the break comes once they have said they are ready.
TEST(CommandLine, LoggedRunBrokenOffByTheCaller) {
  // With "sh -c" the argument behind the script becomes $0, so "$0.ready" is the marker file the
  // test waits for. The first script does not create it, hence its run is not broken off. The exec
  // keeps the ignored SIGTERM in force for sleep.
  const struct Case {
    const char* name;
    const char* script;
    bool asked;      // the caller asks for the break once the program is ready
    int grace_ms;
    bool broken;
    int signal;
    int exit_code;
    double at_least;  // seconds from the break to the end
  } cases[] = {
      {"ends by itself", "echo out; echo err >&2; exit 4", true, 3000, false, 0, 4, 0.0},
      {"honours SIGTERM", ": > \"$0.ready\"; exec sleep 20", true, 5000, true, SIGTERM, 0, 0.0},
      {"ignores SIGTERM", "trap '' TERM; : > \"$0.ready\"; exec sleep 20", true, 300, true, SIGKILL, 0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    systest::TempFolder tmp;
    const std::string marker = tmp / "p", log = tmp / "log";
    // Stays at this value when no break happens; the time is then that of the whole run.
    std::chrono::steady_clock::time_point broken_at = std::chrono::steady_clock::now();
    ProgramBreak brk;
    brk.grace_ms = c.grace_ms;
    // Answers yes once the marker exists. A break before that could reach the shell before its
    // trap is set, and the SIGKILL case would end by SIGTERM.
    brk.asked = [&] {
      if (!fs::exists(marker + ".ready")) return false;
      broken_at = std::chrono::steady_clock::now();
      return true;
    };
    ProgramEnd end;
    ASSERT_EQ(run_program_logged({"/bin/sh", "-c", c.script, marker}, log, end, brk), 0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - broken_at).count();
    EXPECT_EQ(end.broken, c.broken);
    EXPECT_EQ(end.signal, c.signal);
    EXPECT_EQ(end.exit_code, c.exit_code);
    EXPECT_GE(took, c.at_least);
    // The limit lies below the 5 s grace of the SIGTERM case, so waiting out the grace time after
    // the program has already ended would fail here.
    EXPECT_LT(took, 4.0);
    if (!c.broken) {
      // Both output streams go to the same log, in the order they were written.
      EXPECT_EQ(systest::read_file(log), "out\nerr\n");
    }
  }
}

TEST(Keys, DecodesTerminalInput) {
  struct Case {
    std::string bytes;
    int key;
    std::size_t used;
  };
  // The last number is how many bytes the key used up; the rest belongs to the next key, as the x
  // behind "\x1b[3~". A modifier does not change the key: "\x1b[1;5A" gives 1072 like "\x1b[A". An
  // escape that starts no known sequence is a key by itself and uses one byte.
  const Case cases[] = {
      {"a", 'a', 1},          {"\n", 13, 1},          {"\x7f", 8, 1},         {"\x1b", 27, 1},
      {"\x1b[A", 1072, 3},    {"\x1b[B", 1080, 3},    {"\x1b[D", 1075, 3},    {"\x1b[C", 1077, 3},
      {"\x1bOP", 1059, 3},    {"\x1b[15~", 1063, 5},  {"\x1b[3~x", 1083, 4},  {"\x1b[6~", 1081, 4},
      {"\xc3\xa4z", 0xE4, 2}, {"\xe2\x82\xac", 0x80, 3}, {"\x1b[1;5A", 1072, 6}, {"\x1bx", 27, 1},
  };
  for (const Case& c : cases) {
    std::size_t used = 0;
    EXPECT_EQ(decode_key(c.bytes, used), c.key);
    EXPECT_EQ(used, c.used);
  }
  std::size_t used = 9;
  EXPECT_EQ(decode_key("", used), -1);
}

TEST_F(SysService, KeysBeepAndDiskSpaceGoThroughTheShellHooks) {
  static std::vector<int> keys;
  // Set apart from the declaration, because a static is initialised once and the hook empties the
  // list; a repeated run in the same process would otherwise find it empty.
  keys = {-1, 1072};
  system_hooks().read_key = [] {
    int k = keys.front();
    keys.erase(keys.begin());
    return k;
  };
  std::int32_t key = 42;
  TASTE_LESEN(key);
  EXPECT_EQ(key, 42);  // no key waiting: unchanged
  TASTE_LESEN(key);
  EXPECT_EQ(key, 1072);

  static int hz = 0, ms = 0;
  system_hooks().beep = [](int h, int m) {
    hz = h;
    ms = m;
  };
  PIEPS(200);
  // The caller gives the duration; the pitch of 3000 comes from the routine.
  EXPECT_EQ(hz, 3000);
  EXPECT_EQ(ms, 200);

  static std::string seen;
  system_hooks().w_plattenplatz = [](std::string_view p, std::int32_t& t, std::int32_t& f) {
    seen = std::string(p);
    t = 5000;
    f = 1234;
  };
  std::int64_t total = -1, free = -1;
  PLATTENPLATZ("P:\\Projekt    ", total, free);
  EXPECT_EQ(seen, "P:\\Projekt");
  EXPECT_EQ(total, 5000);
  EXPECT_EQ(free, 1234);
  // Free comes before total here, the reverse of PLATTENPLATZ.
  Q_PLATTENPLATZ("P:\\", free, total);
  EXPECT_EQ(total, 5000);
  EXPECT_EQ(free, 1234);
}

TEST_F(SysService, DiskSpaceOfTheNearestExistingFolder) {
  std::int64_t total = -1, free = -1;
  // None of these folders exists, so the figures come from the root of P, the nearest one that
  // does.
  PLATTENPLATZ("P:\\noch\\nicht\\da.p64", total, free);
  EXPECT_GT(total, 0);
  EXPECT_GT(free, 0);
  EXPECT_NE(total, 999);
  std::int32_t t = 0, f = 0;
  disk_space_mb("", t, f);  // the current folder
  EXPECT_GT(t, 0);
}

TEST(Keys, ReadsWaitingKeysFromTheTerminal) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo terminal";
  termios raw{};
  tcgetattr(slave, &raw);
  // In raw mode the bytes can be read as they come; a terminal in line mode would hold them back
  // until a line end.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  // Keeps the real standard input, which is put back at the end for the tests that follow.
  int saved = dup(STDIN_FILENO);
  dup2(slave, STDIN_FILENO);
  std::int32_t key = 5;
  TASTE_LESEN(key);
  EXPECT_EQ(key, 5);  // nothing typed yet
  ASSERT_EQ(write(master, "\x1b[Ax", 4), 4);
  pollfd p{STDIN_FILENO, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  usleep(20000);  // let the whole burst arrive
  TASTE_LESEN(key);
  EXPECT_EQ(key, 1072);
  TASTE_LESEN(key);  // the rest of the burst is kept for the next call
  EXPECT_EQ(key, 'x');
  // The burst is used up, so the 'x' is the value left from the call before.
  TASTE_LESEN(key);
  EXPECT_EQ(key, 'x');
  termios after{};
  tcgetattr(STDIN_FILENO, &after);
  EXPECT_EQ(after.c_lflag, raw.c_lflag);  // the terminal's mode is restored
  dup2(saved, STDIN_FILENO);
  close(saved);
  close(slave);
  close(master);
}

TEST_F(SysService, KeyFromANonTerminalStaysUnchanged) {
  // At a terminal a key really typed could change the value.
  if (isatty(STDIN_FILENO)) GTEST_SKIP() << "standard input is a terminal";
  std::int32_t key = 7;
  TASTE_LESEN(key);
  EXPECT_EQ(key, 7);
}

TEST(IndexLetzt, LastOccurrence) {
  struct Case {
    const char* text;
    const char* search;
    std::int64_t pos;
  };
  // Positions count from 1, and 0 means not found: in "C:\a\b.txt" the last backslash is character
  // 5. Trailing blanks count in neither text, so "abc   " is found in "abc ", and a blank search
  // text finds nothing.
  const Case cases[] = {
      {"C:\\a\\b.txt", "\\", 5}, {"C:\\a\\b.txt   ", ".", 7}, {"C:\\a\\b.txt", "a\\b", 4},
      {"   ", "a", 0},           {"abc", "  ", 0},           {"ab", "abc", 0},
      {"abab", "ab", 3},         {"abc", "x", 0},            {"abc ", "abc   ", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(INDEX_LETZT(c.text, c.search), c.pos) << c.text << " / " << c.search;
}

}  // namespace
