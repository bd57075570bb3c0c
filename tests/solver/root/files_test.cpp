/*
 * Checks how a run gets from a name on the command line to its open files. The first tests treat
 * the name helpers alone: switches, allowed characters, extension and environment values. The
 * others build a run folder with an input file head and a tape file, put in-memory stores behind
 * the hook table and call OPNIOF, which takes the stamp and modex from the first and the work
 * vector length and file names from the second. Results are read from the global blocks, the log
 * of the fake stores and the protocol, which can be read only after its unit is closed.
 */
#include "core/base/inifile.h"
#include "solver/root/files.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "../solver_test_util.h"
#include "core/base/fixtext.h"
#include "fake_stores.h"
#include "solver/root/console.h"

namespace {

TEST(FileNames, SwitchesGivenAsArguments) {
  struct Case { const char* name; const char* switches; int trace, debug; const char* base; };
  // The order of the switches does not matter, and an unknown one such as /q is passed over
  // without ending the scan: "/q/d" still sets debug. Leading blanks of the name are removed.
  const Case cases[] = {
      {"  /p/x%plan", "/t/d", 1, 1, "/p/x%plan"},
      {"/p/x", "/t", 1, 0, "/p/x"},
      {"/p/x", "/q", 0, 0, "/p/x"},
      {"/p/x", "/d/t", 1, 1, "/p/x"},
      {"/p/x", "/q/d", 0, 1, "/p/x"},
      {"/p/x", "", 0, 0, "/p/x"},
  };
  soltest::ProtocolFixture pf;
  for (const auto& c : cases) {
    // The flags are global and no case clears them itself, so a 1 from the case before would hide
    // a missed switch.
    erro.itrace = 0;
    erro.idebug = 0;
    detail::set_command_switches(c.switches);
    std::string n = c.name;
    EXPECT_EQ(RFILNAM(n), 0);
    EXPECT_EQ(n, c.base);  // an absolute path is never cut at a "/"
    EXPECT_EQ(erro.itrace, c.trace) << c.switches;
    EXPECT_EQ(erro.idebug, c.debug) << c.switches;
  }
  detail::set_command_switches("");
  std::string empty = "    ";
  // A blank name is the one failure here, and it leaves the single protocol line checked below.
  EXPECT_EQ(RFILNAM(empty), 1);
  EXPECT_EQ(pf.protocol(), std::vector<std::string>{" subroutine RFILNAM"});
}

TEST(FileNames, CheckAndExtension) {
  // A colon is accepted only as the second character, behind a drive letter. Blanks, dots and
  // percent signs are fine anywhere.
  EXPECT_EQ(TDATNAM("C:\\a:b"), 1);
  EXPECT_EQ(TDATNAM("C:\\a\\b c"), 0);
  EXPECT_EQ(TDATNAM("C:\\a\\b.c%d"), 0);
  EXPECT_EQ(TDATNAM("/home/u/x:"), 1);
  EXPECT_EQ(TDATNAM("   /home/u/x   "), 0);

  std::string out;
  // Trailing blanks do not count: 1020 characters and ".slm" fill the 1024 exactly. With 1021 the
  // result would need 1025, which is returned as the error value, and the output is emptied.
  EXPECT_EQ(TEXTUM(std::string(1020, 'a') + "   ", out, "slm", 1024), 0);
  EXPECT_EQ(out.size(), 1024u);
  EXPECT_EQ(out.substr(1020), ".slm");
  EXPECT_EQ(TEXTUM(std::string(1021, 'a'), out, "slm", 1024), 1025);
  EXPECT_TRUE(out.empty());

  std::string t = "   abc  ";
  int len = -1;
  // Moves the text to the left edge, fills it with blanks to the given width and reports the
  // length without them, 0 for a blank text.
  LEN_STR(t, len, 8);
  EXPECT_EQ(t, "abc     ");
  EXPECT_EQ(len, 3);
  t = "    ";
  LEN_STR(t, len, 4);
  EXPECT_EQ(len, 0);

  setenv("SOLTEST_ENV", "/a/b c/d", 1);
  std::string v;
  int l = -1;
  GET_ENVR("SOLTEST_ENV", v, l);
  EXPECT_EQ(l, 4);  // the value ends at the first blank
  unsetenv("SOLTEST_ENV");
  GET_ENVR("SOLTEST_ENV", v, l);
  // An unset variable gives length 0, not the 4 left in l by the call before.
  EXPECT_EQ(l, 0);
}

// A run folder with an input file head and a "sulmtap.def".
class Opniof : public ::testing::Test {
 public:
  // Also called by hand between the cases of one test, so it has to undo everything a case may
  // change: open units, the global blocks, the base name, the tape folder and both input files.
  // Installing the fake stores also takes back a forced open failure.
  void SetUp() override {
    fakestore::install();
    detail::sulmio::close_all_units();
    erro = erro_t{};
    sulmsys = sulmsys_t{};
    sol = sol_t{};
    folders_.emplace(dir_);
    std::filesystem::create_directories(dir_.path() / "tap");
    std::filesystem::create_directories(dir_.path() / "inst" / "fem");
    tapes.base = dir_.file("haus%plan");
    write_tap(dir_.file("tap/sulmtap.def"), "1000");
    tapes.envdir = dir_.file("tap");
    // Goes with envdir: a length of 0 means that no folder is given, whatever envdir holds.
    tapes.envlen = static_cast<int>(tapes.envdir.size());
    write_slm(1);
  }
  void TearDown() override {
    // Units are closed while the run folder still exists; dir_ is removed after this as a member.
    detail::sulmio::close_all_units();
    folders_.reset();
  }
  void write_slm(int modex) {
    soltest::write_file(tapes.base + ".slm", "; CODE : 13 12 2026 8 41 0 0\n; modex : " + std::to_string(modex) + "\n");
  }
  // Writes the length line and 13 quoted names. If third is given, it replaces the third name just
  // as it stands, which lets a test leave out the quotes.
  void write_tap(const std::string& file, const std::string& length, const std::string& third = "") {
    std::string s = "; Arbeitsvektor : " + length + "\n";
    for (int i = 1; i <= 13; ++i) {
      if (i == 3 && !third.empty()) s += third + "\n";
      else s += "\"" + dir_.file("w" + std::to_string(i) + ".tmp") + "\"\n";
    }
    soltest::write_file(file, s);
  }
  // Closes all units to get the complete text, so any check on open units has to come before this
  // call.
  std::vector<std::string> protocol() {
    detail::sulmio::close_all_units();
    return soltest::lines_of(soltest::read_file(tapes.base + ".inf"));
  }
  soltest::TempDir dir_;
  std::optional<soltest::RunFolderEnvironment> folders_;
};

TEST_F(Opniof, OpensTheFilesOfANewRun) {
  std::string console;
  detail::sulmio::set_console_capture(&console);
  std::string scratch(1024, ' ');
  ASSERT_EQ(OPNIOF(scratch), 0);
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_EQ(console, " aus environment: " + dir_.file("tap/sulmtap.def") + "\n");
  EXPECT_EQ(work.length, 1000);
  EXPECT_EQ(sulmsys.modex, 1);
  // The stamp in the input file is 13 12 2026 and so on; its first number goes to sol.i[41], its
  // third to sol.i[43].
  EXPECT_EQ(sol.i[41], 13);
  EXPECT_EQ(sol.i[43], 2026);
  EXPECT_EQ(sol.i[12], 20);  // next free key of a new database
  EXPECT_EQ(tapes.files[13], dir_.file("w13.tmp"));
  // The names up to 13 come from the tape file, this one is made from the base name.
  EXPECT_EQ(tapes.files[14], tapes.base + ".dat");
  EXPECT_EQ(tapes.krest[24], 24);
  EXPECT_TRUE(detail::sulmio::is_open(1));
  EXPECT_TRUE(detail::sulmio::is_open(29));
  EXPECT_TRUE(detail::sulmio::is_open(31));
  EXPECT_FALSE(detail::sulmio::is_open(99));
  // The database is named after the run, the other four stores after names 6, 7, 8 and 13 of the
  // tape file. The comparison covers the whole log, so a further open or close would fail it.
  std::vector<std::string> want_log = {
      "FMOPEN 1 UNKNOWN " + tapes.base + ".sul", "FMOPEN 2 UNKNOWN " + dir_.file("w6.tmp"),
      "FMOPEN 3 SCRATCH " + dir_.file("w7.tmp"), "FMOPEN 4 UNKNOWN " + dir_.file("w8.tmp"),
      "FMOPEN 5 UNKNOWN " + dir_.file("w13.tmp")};
  EXPECT_EQ(fakestore::log(), want_log);
  auto p = protocol();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], " opniof: " + tapes.base);
  EXPECT_EQ(p[1], " Sulm-Datei: " + tapes.base + ".slm");
}

TEST_F(Opniof, SearchOrderOfTheTapeFile) {
  // registry stand-in before the installation's FE folder before the environment
  std::filesystem::create_directories(dir_.path() / "config" / "winkalmo64");
  std::filesystem::create_directories(dir_.path() / "reg");
  soltest::write_file(dir_.file("config/winkalmo64/winkalmo64.ini"),
                      "[HKEY_LOCAL_MACHINE\\Software\\VELUMTEC\\WinSULM]\nWSULM = " + dir_.file("reg") + "/\n");
  // The settings file was written just now, so values read earlier have to be dropped.
  kbase::reload_settings();
  // Files are added from low to high rank while the earlier ones stay, so each call proves that
  // the new place goes first. The file in the environment folder, written by SetUp, is there all
  // along and never chosen.
  write_tap(dir_.file("inst/fem/sulmtap.def"), "2000");
  std::string console;
  detail::sulmio::set_console_capture(&console);
  EXPECT_EQ(detail::find_sulmtap(), dir_.file("inst/fem/sulmtap.def"));
  write_tap(dir_.file("reg/sulmtap.def"), "3000");
  EXPECT_EQ(detail::find_sulmtap(), dir_.file("reg/sulmtap.def"));
  // the user's FE folder, where the main program writes it, before both
  std::filesystem::create_directories(dir_.path() / "data" / "winkalmo64" / "fem");
  write_tap(dir_.file("data/winkalmo64/fem/sulmtap.def"), "4000");
  EXPECT_EQ(detail::find_sulmtap(), dir_.file("data/winkalmo64/fem/sulmtap.def"));
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_EQ(console, " aus std-verzeichnis: " + dir_.file("inst/fem/sulmtap.def") + "\n aus registry: " +
                         dir_.file("reg/sulmtap.def") + "\n aus benutzerverzeichnis: " +
                         dir_.file("data/winkalmo64/fem/sulmtap.def") + "\n");
  std::string v = "unchanged";
  // A value that is not found leaves the caller's text alone, so a default can be set beforehand.
  REGISTRYWERT("Software\\\\VELUMTEC\\\\WinSULM\\\\", "NOVALUE", v);
  EXPECT_EQ(v, "unchanged");
}

TEST_F(Opniof, RefusedInputs) {
  struct Case {
    std::string what;
    std::function<void(Opniof&)> prepare;
    std::vector<std::string> tail;  // the last protocol lines
  };
  const std::string cannot = kbase::L1("Error in opniof: Kann Datei sulmtap.def nicht öffnen");
  // The numbers lie one outside their ranges: 999 and 90000001 for 1000 to 90000000, and 4 for a
  // modex of 0 to 3. In the last case modex 2 asks for an existing database, but base.sul was
  // never written, so the open with "OLD" fails.
  std::vector<Case> cases = {
      {"length 999", [](Opniof& t) { t.write_tap(t.dir_.file("tap/sulmtap.def"), "999"); },
       {" number out of range :                  999", " number should be between                1000 and            90000000",
        " <LIBS> FRGETI", " Error subroutine OPNIOF"}},
      {"length 90000001", [](Opniof& t) { t.write_tap(t.dir_.file("tap/sulmtap.def"), "90000001"); },
       {" number should be between                1000 and            90000000", " <LIBS> FRGETI",
        " Error subroutine OPNIOF"}},
      {"third name unquoted",
       [](Opniof& t) { t.write_tap(t.dir_.file("tap/sulmtap.def"), "1000", "w3.tmp"); },
       {" can't read text", " <LIBS> FRGETC", " " + cannot}},
      {"no tape file", [](Opniof&) { tapes.envlen = 0; }, {" Sulm-Datei: ", " " + cannot}},
      {"modex 4", [](Opniof& t) { t.write_slm(4); },
       {" number should be between                   0 and                   3", " <LIBS> FRGETI",
        " Error subroutine OPNIOF"}},
      {"colon in name", [](Opniof& t) { tapes.base = t.dir_.file("a:b"); },
       {" " + kbase::L1("opniof: unzulässige Zeichen in Dateiname")}},
      {"no input file", [](Opniof& t) { tapes.base = t.dir_.file("none"); },
       {" <LIBS> FRSTART", " Error subroutine OPNIOF"}},
      {"database cannot be opened", [](Opniof&) { fakestore::fail_open_handle() = 1; },
       {" Error subroutine OPNIOF"}},
      {"restart of a missing database", [](Opniof& t) { t.write_slm(2); }, {" Error subroutine OPNIOF"}},
  };
  for (auto& c : cases) {
    // Each case starts from a folder that would be accepted; prepare then breaks one thing.
    SetUp();
    c.prepare(*this);
    std::string scratch(1024, ' ');
    std::string console;
    detail::sulmio::set_console_capture(&console);
    EXPECT_EQ(OPNIOF(scratch), 1) << c.what;
    detail::sulmio::set_console_capture(nullptr);
    auto p = protocol();
    // Stops before the index below could fall under zero.
    ASSERT_GE(p.size(), c.tail.size()) << c.what;
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      const std::string& got = p[p.size() - c.tail.size() + i];
      // The path of the temporary folder follows this text and changes from run to run, so only
      // the beginning is compared.
      if (c.tail[i] == " Sulm-Datei: ") EXPECT_EQ(got.rfind(c.tail[i], 0), 0u) << c.what;
      else EXPECT_EQ(got, c.tail[i]) << c.what;
    }
  }
}

TEST_F(Opniof, ContinuationAndReopen) {
  // a first run leaves a database with sol and two groups, and a listing
  std::string scratch(1024, ' ');
  ASSERT_EQ(OPNIOF(scratch), 0);
  sol.i[1] = 77;
  sol.i[9] = 2;
  sol.d[5] = 2.5;
  sol.group_key[1] = 20;
  sol.group_key[2] = 29;
  // Keys 1, 2 and 3 of store 1 take the integers, the reals and the start keys of the groups. The
  // arrays count from 1, and two start keys are written because sol.i[9] says two groups.
  detail::fm_puti(&sol.i[1], 100, 1, 1);
  detail::fm_putd(&sol.d[1], 100, 2, 1);
  detail::fm_puti(&sol.group_key[1], 2, 3, 1);
  detail::sulmio::write_line(4, "first listing");
  // Stores and listing must be closed here, as the next OPNIOF opens them again.
  detail::close_open_stores();
  detail::sulmio::close_all_units();

  for (int modex : {2, 3}) {
    // Cleared, so that 77, 2.5 and 29 can only come from the database.
    sol = sol_t{};
    write_slm(modex);
    std::string console;
    detail::sulmio::set_console_capture(&console);
    // Emptied so that entries 0 and 1 are the opens of this pass.
    fakestore::log().clear();
    ASSERT_EQ(OPNIOF(scratch), 0) << modex;
    detail::sulmio::set_console_capture(nullptr);
    EXPECT_EQ(sol.i[1], 77);
    EXPECT_EQ(sol.d[5], 2.5);
    EXPECT_EQ(sol.group_key[2], 29);
    EXPECT_EQ(fakestore::log()[0], "FMOPEN 1 OLD " + tapes.base + ".sul");
    EXPECT_EQ(fakestore::log()[1], "FMOPEN 2 OLD " + dir_.file("w6.tmp"));
    detail::sulmio::write_line(4, "run " + std::to_string(modex));
    detail::close_open_stores();
    detail::sulmio::close_all_units();
    std::string listing = soltest::read_file(tapes.base + ".aus");
    // modex 2 goes to the end of the old listing and adds its line there. modex 3, which runs
    // second, finds two lines and leaves only its own.
    if (modex == 2) {
      EXPECT_NE(console.find(" ende gefunden"), std::string::npos);
      EXPECT_EQ(listing, "first listing\nrun 2\n");
    } else {
      EXPECT_EQ(listing, "run 3\n");  // re-opened stores, listing overwritten
    }
  }
}

}  // namespace
