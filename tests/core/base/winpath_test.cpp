#include "core/base/winpath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/sysservice.h"
#include "core/base/units.h"
#include "tests/core/base/sys_testutil.h"

using namespace kbase;
namespace fs = std::filesystem;

namespace {

// Drive P is mapped to a temporary folder through the user's settings file.
class WinPath : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("XDG_CONFIG_HOME", tmp / "config");
    env.set("XDG_CONFIG_DIRS", tmp / "etc");
    env.unset("WINKALMO64_DRIVE_P");
    set_program_folder(tmp / "prog");
    root = tmp / "drive_p";
    fs::create_directories(root);
    systest::write_file(tmp / "config/winkalmo64/winkalmo64.ini", "[Drives]\nP=" + root + "\n");
    reload_settings();
  }
  void TearDown() override {
    set_drive_root('P', "");
    set_program_folder("");
    reload_settings();
  }
  systest::TempFolder tmp;
  systest::EnvGuard env;
  std::string root;
};

TEST_F(WinPath, DriveLetterMapsToConfiguredRoot) {
  EXPECT_TRUE(drive_configured('p'));
  EXPECT_EQ(native_path("P:\\PROJEKT\\HAUS.P64"), root + "/PROJEKT/HAUS.P64");
  EXPECT_EQ(native_path("p:/a//b\\\\c   "), root + "/a/b/c");
  EXPECT_EQ(native_path("P:\\"), root + "/");
  EXPECT_EQ(native_path("P:rel.txt"), root + "/rel.txt");
  // The environment overrides the settings file, a root set for the run
  // overrides both.
  systest::TempFolder other;
  env.set("WINKALMO64_DRIVE_P", other.path());
  EXPECT_EQ(native_path("P:\\x"), other.path() + "/x");
  set_drive_root('p', root + "/");
  EXPECT_EQ(native_path("P:\\x"), root + "/x");
}

// A drive that no setting maps is never the file system's root: it is a
// folder of its own in the user's data folder, made on its first use and
// named once on the message line (56 characters at most, the home folder
// as "~", a longer path cut at its front).
TEST_F(WinPath, UnmappedDriveIsAFolderOfItsOwnInTheDataFolder) {
  static std::vector<std::string> messages;
  messages.clear();
  system_hooks().message = [](std::string_view t) { messages.emplace_back(t); };
  struct Case {
    std::string home, data;  // HOME and XDG_DATA_HOME ("" unset)
    std::string folder;      // the drive's folder ("" when the path is cut)
    std::string message;     // the message, or its tail when the path is cut
  };
  const Case cases[] = {
      {tmp / "home", "", tmp / "home/.local/share/winkalmo64/laufwerk-Q",
       "Laufwerk Q: ist ~/.local/share/winkalmo64/laufwerk-Q"},
      {tmp / "home", tmp / "home/d", tmp / "home/d/winkalmo64/laufwerk-Q",
       "Laufwerk Q: ist ~/d/winkalmo64/laufwerk-Q"},
      {tmp / "home", tmp / "a-rather-long-folder-name/for/the/data", "", "/winkalmo64/laufwerk-Q"},
      // "~" stands for the home folder only where a "/" follows it: the
      // folder "home" beside the home folder "ho" is no folder below it.
      {tmp / "ho", tmp / "home/e", "", "/home/e/winkalmo64/laufwerk-Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    env.set("HOME", c.home);
    if (c.data.empty()) {
      env.unset("XDG_DATA_HOME");
    } else {
      env.set("XDG_DATA_HOME", c.data);
    }
    set_drive_root('Q', "");  // named again in this run
    messages.clear();
    const std::string folder = c.folder.empty() ? c.data + "/winkalmo64/laufwerk-Q" : c.folder;
    EXPECT_FALSE(drive_configured('Q'));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(native_path("Q:\\PLATTE.P64", PathUse::write), folder + "/PLATTE.P64");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(native_path("q:/Sub\\x"), folder + "/Sub/x");
    EXPECT_EQ(drive_root('Q'), folder);
    EXPECT_EQ(windows_path(folder + "/Sub/x"), "Q:\\Sub\\x");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_LE(messages[0].size(), 56u) << messages[0];
    if (c.folder.empty()) {
      EXPECT_EQ(messages[0].rfind("Laufwerk Q: ist ...", 0), 0u) << messages[0];
      EXPECT_TRUE(messages[0].ends_with(c.message)) << messages[0];
      EXPECT_EQ(messages[0].find('~'), std::string::npos) << messages[0];
    } else {
      EXPECT_EQ(messages[0], c.message);
    }
  }
  // Each drive has its folder and is named once; a mapped drive is not
  // named. Changing to the drive's root goes into its folder.
  messages.clear();
  const std::string data = tmp / "home/e/winkalmo64/";
  fs::path old = fs::current_path();
  set_drive_root('R', "");
  EXPECT_EQ(LAUFWERK_WECHSELN("r"), 0);
  EXPECT_EQ(fs::current_path(), fs::path(data + "laufwerk-R"));
  fs::current_path(old);
  EXPECT_EQ(native_path("R:\\x"), data + "laufwerk-R/x");
  EXPECT_EQ(native_path("P:\\x"), root + "/x");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("Laufwerk R: ist ...")) << messages[0];
  system_hooks().message = nullptr;
}

// Looking at a drive (whether a file is there, reading it, listing a
// folder) neither makes its own folder nor names it: only the first write
// does, once.
TEST_F(WinPath, UnmappedDriveFolderIsMadeAndNamedOnlyWhenWritten) {
  static std::vector<std::string> messages;
  messages.clear();
  system_hooks().message = [](std::string_view t) { messages.emplace_back(t); };
  env.set("HOME", tmp / "home");
  env.unset("XDG_DATA_HOME");
  set_drive_root('Q', "");
  const std::string folder = tmp / "home/.local/share/winkalmo64/laufwerk-Q";
  EXPECT_EQ(native_path("Q:\\PROJEKT\\HAUS.P64"), folder + "/PROJEKT/HAUS.P64");
  EXPECT_FALSE(path_exists("Q:\\PROJEKT\\HAUS.P64"));
  EXPECT_FALSE(is_directory("Q:\\"));
  EXPECT_EQ(windows_path(folder + "/X"), "Q:\\X");
  char found[64];
  EXPECT_EQ(DATEI_ERSTE("Q:\\*.P64", found), 1);
  unit_options read;
  read.status = unit_status::old_file;
  EXPECT_NE(unit_open(77, "Q:\\HAUS.P64", read), 0);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(messages, std::vector<std::string>{});
  // A file created there makes the folder and names it, once a run.
  ASSERT_EQ(unit_open(77, "Q:\\HAUS.P64", unit_options{}), 0);
  EXPECT_EQ(unit_close(77), 0);
  EXPECT_TRUE(fs::is_regular_file(folder + "/HAUS.P64"));
  EXPECT_TRUE(path_exists("q:\\haus.p64"));
  EXPECT_EQ(native_path("Q:\\NEU.P64", PathUse::write), folder + "/NEU.P64");
  EXPECT_EQ(messages, std::vector<std::string>{"Laufwerk Q: ist ~/.local/share/winkalmo64/laufwerk-Q"});
  system_hooks().message = nullptr;
}

// Started without HOME (a service, a cron job, "env -i"), the user's folders
// are those of the home folder the system's user database gives; a HOME that
// names no folder of the user's ("" or "/" or a relative path) counts as
// none. Never the file system's root.
TEST_F(WinPath, WithoutHomeTheUsersFolderComesFromTheUserDatabase) {
  const std::string expected = systest::home_in_user_database();
  env.unset("XDG_DATA_HOME");
  env.unset("XDG_CONFIG_HOME");
  set_drive_root('Q', "");
  for (const char* home : {static_cast<const char*>(nullptr), "", "/", "//", "rel/folder"}) {
    SCOPED_TRACE(home ? home : "(unset)");
    if (home) {
      env.set("HOME", home);
    } else {
      env.unset("HOME");
    }
    EXPECT_EQ(home_folder(), expected);
    if (expected.empty()) {
      EXPECT_EQ(user_data_dir(), "");
      EXPECT_EQ(native_path("Q:\\PLATTE.P64"), "");
      continue;
    }
    EXPECT_EQ(user_data_dir(), expected + "/.local/share/winkalmo64/");
    EXPECT_EQ(user_config_dir(), expected + "/.config/winkalmo64/");
    EXPECT_EQ(settings_files().back(), expected + "/.config/winkalmo64/winkalmo64.ini");
    // Only looked at: nothing is made in the real home folder.
    EXPECT_EQ(native_path("Q:\\PLATTE.P64"), expected + "/.local/share/winkalmo64/laufwerk-Q/PLATTE.P64");
  }
}

// A user who has neither HOME nor an entry in the user database has no
// folders of the program's: a drive that no setting maps is refused, and
// the message line says why; nothing is written, neither under "/" nor in
// the current folder, and the user's settings are neither read nor kept.
// Run in a child process under a user id that the user database lacks
// (needs the right to change the user id).
TEST_F(WinPath, WithoutAnyHomeFolderAnUnmappedDriveIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to take a user id without an entry";
  const uid_t fremd = systest::uid_without_entry();
  const std::string work = tmp / "work";
  fs::create_directories(work);
  fs::permissions(work, fs::perms::all);
  fs::permissions(tmp.path(), fs::perms::all);
  env.unset("HOME");
  env.unset("XDG_DATA_HOME");
  env.unset("XDG_CONFIG_HOME");
  env.set("XDG_CONFIG_DIRS", tmp / "etc");
  set_drive_root('Q', "");
  const int code = systest::in_child([&] {
    static std::vector<std::string> messages;
    system_hooks().message = [](std::string_view t) { messages.emplace_back(t); };
    if (::setgid(fremd) != 0 || ::setuid(fremd) != 0 || ::chdir(work.c_str()) != 0) return 10;
    if (!home_folder().empty() || !user_data_dir().empty() || !user_config_dir().empty()) return 11;
    if (!user_data_path("temp/").empty() || !user_config_path("pfade.ini").empty()) return 12;
    if (native_path("Q:\\PLATTE.P64") != "" || native_path("Q:\\PLATTE.P64", PathUse::write) != "") return 13;
    if (windows_path("laufwerk-Q/x") != "laufwerk-Q/x") return 14;
    unit_options neu;
    if (unit_open(77, "Q:\\PLATTE.P64", neu) == 0) return 15;
    if (LAUFWERK_WECHSELN("q") == 0) return 16;
    if (messages != std::vector<std::string>{"Laufwerk Q: nicht zugeordnet, kein HOME-Ordner bekannt"}) return 17;
    if (set_user_setting("Drives", "Q", "/x") == 0) return 18;
    for (const std::string& f : settings_files())
      if (f.empty() || f.front() != '/') return 19;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(fs::is_empty(work));
  EXPECT_FALSE(fs::exists("/.local/share/winkalmo64/laufwerk-Q"));
  EXPECT_FALSE(fs::exists("/.config/winkalmo64/winkalmo64.ini"));
}

TEST_F(WinPath, ComponentsResolveCaseInsensitively) {
  systest::write_file(root + "/Projekt/Haus.p64", "x");
  systest::write_file(root + "/" + to_utf8(L1("Größe")) + "/Maß.txt", "y");
  EXPECT_EQ(native_path("P:\\PROJEKT\\HAUS.P64"), root + "/Projekt/Haus.p64");
  // Umlauts fold too: the 8-bit path "GRÖßE\MAß.TXT" finds "Größe/Maß.txt".
  EXPECT_EQ(native_path(L1("P:\\GRÖßE\\MAß.TXT")), root + "/Größe/Maß.txt");
  // A component found under no name keeps its name, and so do all after it.
  EXPECT_EQ(native_path("P:\\PROJEKT\\NEU\\HAUS.P64"), root + "/Projekt/NEU/HAUS.P64");
  EXPECT_TRUE(path_exists("p:\\projekt\\haus.p64"));
  EXPECT_TRUE(is_directory("P:\\PROJEKT\\"));
  EXPECT_FALSE(is_directory("P:\\PROJEKT\\HAUS.P64"));
  EXPECT_FALSE(path_exists("P:\\PROJEKT\\FEHLT"));
  EXPECT_FALSE(path_exists("   "));
  // A NUL byte ends the path.
  EXPECT_EQ(native_path(std::string("P:\\PROJEKT\\HAUS.P64\0.bak", 22)), root + "/Projekt/Haus.p64");
  // Relative paths resolve against the current folder and stay relative.
  fs::path old = fs::current_path();
  fs::current_path(root);
  EXPECT_EQ(native_path("projekt\\haus.P64"), "Projekt/Haus.p64");
  fs::current_path(old);
}

TEST_F(WinPath, NewFileTakesGivenNameAndCaseVariantIsOverwritten) {
  fs::create_directories(root + "/Projekt");
  std::string created = native_path("P:\\PROJEKT\\Liste.TXT");
  EXPECT_EQ(created, root + "/Projekt/Liste.TXT");
  systest::write_file(created, "first");
  // Writing the same file under another case reaches the existing file.
  std::string again = native_path("p:/projekt/LISTE.txt");
  EXPECT_EQ(again, created);
  systest::write_file(again, "second");
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(root + "/Projekt")) ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(systest::read_file(created), "second");
}

TEST_F(WinPath, ExactNameWinsOverCaseVariants) {
  systest::write_file(root + "/plan.txt", "a");
  systest::write_file(root + "/PLAN.TXT", "b");
  EXPECT_EQ(native_path("P:\\PLAN.TXT"), root + "/PLAN.TXT");
  EXPECT_EQ(native_path("P:\\plan.txt"), root + "/plan.txt");
  // Neither exact: the first variant in byte order, every time.
  EXPECT_EQ(native_path("P:\\Plan.Txt"), root + "/PLAN.TXT");
}

TEST_F(WinPath, WindowsFormOfNativePaths) {
  EXPECT_EQ(windows_path(root + "/Projekt/Haus.p64"), "P:\\Projekt\\Haus.p64");
  EXPECT_EQ(windows_path(root), "P:\\");
  EXPECT_EQ(windows_path(root + "x/a"), from_utf8(root + "x/a"));  // only at a component boundary
  EXPECT_EQ(windows_path("/usr/share/Größe"), L1("/usr/share/Größe"));
  EXPECT_EQ(native_path(windows_path(root + "/a b/c.txt")), root + "/a b/c.txt");
}

// ".." on a drive is resolved by the path's text, and at the drive's root
// it stays there: no name typed for a drive reaches above its folder. The
// program keeps the name so resolved. Paths without a drive keep their
// dots for the system.
TEST_F(WinPath, DotsOnADriveNeverLeaveTheDrive) {
  const struct {
    const char* name;
    const char* aufgeloest;
  } faelle[] = {
      {"P:\\..\\AUSSEN", "P:\\AUSSEN"},       {"P:\\..", "P:\\"},
      {"P:\\..\\..\\..\\X.DXF", "P:\\X.DXF"}, {"p:/a/../../b", "p:\\b"},
      {"P:\\A\\.\\B\\..\\C", "P:\\A\\C"},   {"P:\\A\\B\\..\\", "P:\\A\\"},
      {"P:\\A\\..\\", "P:\\"},                {"P:..\\X", "P:\\X"},
      {"P:\\...\\X", "P:\\...\\X"},             {"P:\\..A\\X  ", "P:\\..A\\X"},
      {"/tmp/../x", "/tmp/../x"},                {"..\\X", "..\\X"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(resolve_dots(f.name), f.aufgeloest);
    if (f.name[1] != ':') continue;
    const std::string n = native_path(f.name, PathUse::write);
    EXPECT_EQ(n, native_path(f.aufgeloest));
    EXPECT_EQ(n.rfind(root, 0), 0u) << n;
    EXPECT_EQ((n + "/").find("/../"), std::string::npos) << n;
  }
  // A file written by such a name lies inside the drive.
  ASSERT_EQ(fs::create_directory(root + "/sub"), true);
  systest::write_file(native_path("P:\\SUB\\..\\..\\AUSSEN.P64", PathUse::write), "x");
  EXPECT_TRUE(fs::exists(root + "/AUSSEN.P64"));
  EXPECT_FALSE(fs::exists(fs::path(root).parent_path() / "AUSSEN.P64"));
  // A native path whose part below a drive's root climbs out of it is not
  // named on the drive: native_path of that name would be another file.
  EXPECT_EQ(windows_path(root + "/../x"), from_utf8(root + "/../x"));
  EXPECT_EQ(windows_path(root + "/a/./x"), from_utf8(root + "/a/./x"));
  EXPECT_EQ(windows_path(root + "/..a/x"), "P:\\..a\\x");
}

// Each name converted once: the program's 8-bit name with umlauts gives
// the UTF-8 name on disk, and the system's UTF-8 name (a drive's folder, a
// user's folder, a scratch folder, each with umlauts) gives the program's
// name that leads back to it. native_path of a native name is another
// name: that is the second conversion the programs never make.
TEST_F(WinPath, OneConversionEachWayKeepsUmlauts) {
  const std::string pruef = root + "/" + to_utf8(L1("prüf"));
  fs::create_directories(pruef + "/" + to_utf8(L1("BÜRO")));
  set_drive_root('P', pruef);
  const std::string programm = L1("P:\\BÜRO\\GRÖSSE%EG.slm");
  const std::string nativ = pruef + "/" + to_utf8(L1("BÜRO/GRÖSSE%EG.slm"));
  EXPECT_EQ(native_path(programm), nativ);
  EXPECT_EQ(windows_path(nativ), programm);
  EXPECT_EQ(native_path(windows_path(nativ)), nativ);
  EXPECT_NE(native_path(nativ), nativ);  // converted twice: "BÃœRO"
  // Folders the system names, not on a drive: the 8-bit form and back.
  const std::string ordner = root + "/" + to_utf8(L1("Büroräume")) + "/winkalmo-sulm-Ä1x";
  fs::create_directories(ordner);
  EXPECT_EQ(windows_path(ordner + "/el-last.da1"), from_utf8(ordner + "/el-last.da1"));
  EXPECT_EQ(native_path(windows_path(ordner + "/el-last.da1"), PathUse::write), ordner + "/el-last.da1");
  // A character that code page 1252 lacks is found again by the look-up
  // where the folder is there.
  const std::string fremd = root + "/" + "\xc5\x81\xc3\xb3" "d\xc5\xba";  // "Łódź"
  fs::create_directories(fremd);
  EXPECT_EQ(native_path(windows_path(fremd + "/a.txt")), fremd + "/a.txt");
}

TEST_F(WinPath, AnyBytesGiveACleanNativePath) {
  systest::write_file(root + "/a/B/c", "");
  const char alphabet[] = {'a', 'B', 'c', '\\', '/', ':', 'P', ' ', '.', static_cast<char>(0xE4),
                           static_cast<char>(0x80), static_cast<char>(0xFF), '\0'};
  unsigned seed = 12345;
  for (int n = 0; n < 2000; ++n) {
    std::string in;
    int len = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 12;
    for (int i = 0; i < len; ++i) in += alphabet[((seed = seed * 1103515245u + 12345u) >> 16) % sizeof alphabet];
    std::string out = native_path(in);
    EXPECT_EQ(out.find('\\'), std::string::npos) << in;
    EXPECT_EQ(out.find("//"), std::string::npos) << in;
    EXPECT_EQ(out.find('\0'), std::string::npos) << in;
  }
}

TEST(PathParts, SplitFolderNameAndExtension) {
  struct Case {
    const char* path;
    std::size_t sep;
    const char* folder;
    const char* file;
    const char* ext;
    const char* stem;
  };
  const Case cases[] = {
      {"C:\\a\\b.txt", 5, "C:\\a\\", "b.txt", "txt", "C:\\a\\b"},
      {"C:/a\\b/c.P64  ", 7, "C:/a\\b/", "c.P64", "P64", "C:/a\\b/c"},
      {"x.y\\name", 4, "x.y\\", "name", "", "x.y\\name"},
      {"C:plan.slm", 0, "C:", "plan.slm", "slm", "C:plan"},
      {"dir\\.profile", 4, "dir\\", ".profile", "", "dir\\.profile"},
      {"a.b.c", 0, "", "a.b.c", "c", "a.b"},
      {"   ", 0, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(last_separator(c.path), c.sep);
    EXPECT_EQ(folder_part(c.path), c.folder);
    EXPECT_EQ(file_part(c.path), c.file);
    EXPECT_EQ(extension_of(c.path), c.ext);
    EXPECT_EQ(without_extension(c.path), c.stem);
  }
  EXPECT_EQ(extension_dot("C:\\a\\b.txt"), 7u);
  EXPECT_EQ(with_extension("P:\\x\\haus.slm", "ver"), "P:\\x\\haus.ver");
  EXPECT_EQ(with_extension("P:\\x\\haus", "ver"), "P:\\x\\haus.ver");
  EXPECT_EQ(with_extension("haus.slm", ""), "haus");
  EXPECT_EQ(join_path("P:\\x", "a.txt"), "P:\\x\\a.txt");
  EXPECT_EQ(join_path("P:\\x\\  ", "a.txt"), "P:\\x\\a.txt");
  EXPECT_EQ(join_path("P:", "a.txt"), "P:a.txt");
  EXPECT_EQ(join_path("", "a.txt"), "a.txt");
}

TEST(PathParts, CaseFoldingOfTheCodePage) {
  EXPECT_TRUE(equal_nocase(L1("straße äöü"), L1("STRAßE ÄÖÜ")));
  EXPECT_TRUE(equal_nocase(L1("šœžÿ"), L1("ŠŒŽŸ")));
  EXPECT_FALSE(equal_nocase("a", "b"));
  EXPECT_FALSE(equal_nocase("ab", "a"));
  EXPECT_EQ(upper_l1(static_cast<char>(0xF7)), static_cast<char>(0xF7));  // ÷ is no letter
  EXPECT_EQ(upper_l1('1'), '1');
}

}  // namespace
