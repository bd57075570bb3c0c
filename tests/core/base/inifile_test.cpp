#include "core/base/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "tests/core/base/sys_testutil.h"

using namespace kbase;
namespace fs = std::filesystem;

namespace {

TEST(IniFile, ParsesSectionsKeysAndComments) {
  IniFile ini = ini_parse(
      "top=1\r\n"
      "; comment = not an entry\r\n"
      "[Drives]\r\n"
      "  P = /home/x/projekte  \r\n"
      "# other comment\n"
      "[drives]\n"
      "p=/second\n"
      "[Leer]\n"
      "kein gleichheitszeichen\n"
      "key=a=b\n");
  EXPECT_EQ(ini_get(ini, "", "TOP"), "1");
  // Sections and keys ignore case; the last of two entries counts.
  EXPECT_EQ(ini_get(ini, "DRIVES", "p"), "/second");
  EXPECT_EQ(ini_get(ini, "Leer", "key"), "a=b");
  EXPECT_FALSE(ini_get(ini, "Leer", "kein gleichheitszeichen").has_value());
  EXPECT_FALSE(ini_get(ini, "", "; comment").has_value());
  EXPECT_FALSE(ini_get(ini, "Drives", "Q").has_value());
  // A byte order mark before the first section is no part of it.
  EXPECT_EQ(ini_get(ini_parse("\xEF\xBB\xBF[Drives]\nP=/x\n"), "Drives", "P"), "/x");
  // Lines ended by a lone CR (an old Mac editor) are lines as well, and are
  // written back each on its own line, as read.
  const IniFile mac = ini_parse("[Drives]\rP=/x\r\r; Mac\rQ=/y");
  EXPECT_EQ(ini_get(mac, "Drives", "P"), "/x");
  EXPECT_EQ(ini_get(mac, "Drives", "Q"), "/y");
  EXPECT_EQ(ini_text(mac), "[Drives]\nP=/x\n\n; Mac\nQ=/y\n");
}

TEST(IniFile, ChangesKeepCommentsAndOrder) {
  const std::string text =
      "; Einstellungen\n"
      "[A]\n"
      "x=1\n"
      "\n"
      "; zu B\n"
      "[B]\n"
      "y=2\n";
  IniFile ini = ini_parse(text);
  EXPECT_EQ(ini_text(ini), text);  // an untouched file is written back as read
  ini_set(ini, "a", "X", "10");    // replaced in place
  ini_set(ini, "A", "z", "3");     // appended after the section's last entry
  ini_set(ini, "C", "w", "4");     // a new section at the end
  EXPECT_EQ(ini_text(ini),
            "; Einstellungen\n"
            "[A]\n"
            "x=10\n"
            "z=3\n"
            "\n"
            "; zu B\n"
            "[B]\n"
            "y=2\n"
            "[C]\n"
            "w=4\n");
  EXPECT_TRUE(ini_remove(ini, "b", "Y"));
  EXPECT_FALSE(ini_remove(ini, "b", "Y"));
  EXPECT_FALSE(ini_get(ini, "B", "y").has_value());
  // A section with only its head line takes the entry after the head.
  IniFile empty = ini_parse("[S]\n; nichts\n");
  ini_set(empty, "S", "k", "v");
  EXPECT_EQ(ini_text(empty), "[S]\nk=v\n; nichts\n");
}

TEST(IniFile, SaveReplacesAtomicallyAndKeepsOldFileOnFailure) {
  systest::TempFolder tmp;
  std::string file = tmp / "neu/unter/einstellungen.ini";
  IniFile ini;
  ini_set(ini, "S", "k", "v");
  ASSERT_EQ(ini_save(file, ini), 0);  // folders are created
  EXPECT_EQ(systest::read_file(file), "[S]\nk=v\n");
  chmod(file.c_str(), 0600);
  ini_set(ini, "S", "k", "w");
  ASSERT_EQ(ini_save(file, ini), 0);
  IniFile back;
  ASSERT_EQ(ini_load(file, back), 0);
  EXPECT_EQ(ini_get(back, "s", "K"), "w");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the old file's permissions stay
  // A folder in the way: nothing replaced, no temporary file left.
  fs::create_directories(tmp / "ordner.ini");
  EXPECT_EQ(ini_save(tmp / "ordner.ini", ini), 1);
  EXPECT_TRUE(fs::is_directory(tmp / "ordner.ini"));
  EXPECT_EQ(replace_file(tmp / "fehlt/x.ini", "x"), 1);  // no folder, none made
  int entries = 0;
  for (const auto& e : fs::directory_iterator(tmp / "neu/unter")) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "einstellungen.ini");
  }
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(ini_load(tmp / "fehlt.ini", back), 1);
  EXPECT_TRUE(back.lines.empty());
}

// Settings files of a test installation: program folder, system folder and
// the user's folder, all under a temporary folder.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("XDG_CONFIG_HOME", tmp / "config");
    env.set("XDG_CONFIG_DIRS", tmp / "etc1" + ":" + tmp / "etc2");
    env.set("HOME", tmp / "home");
    env.unset("XDG_DATA_HOME");
    env.unset("WINKALMO64_REG_WSULM");
    env.unset("WINKALMO64_REG_INSTALLPATH");
    set_program_folder(tmp / "prog");
    reload_settings();
  }
  void TearDown() override {
    set_program_folder("");
    reload_settings();
  }
  systest::TempFolder tmp;
  systest::EnvGuard env;
};

TEST_F(Settings, UserOverridesInstallationEntryByEntry) {
  EXPECT_EQ(user_config_dir(), tmp / "config/winkalmo64/");
  EXPECT_EQ(user_data_dir(), tmp / "home/.local/share/winkalmo64/");
  EXPECT_EQ(settings_files(), (std::vector<std::string>{
                                  tmp / "prog/winkalmo64.ini", tmp / "prog/installation/winkalmo64.ini",
                                  tmp / "etc2/winkalmo64/winkalmo64.ini",
                                  tmp / "etc1/winkalmo64/winkalmo64.ini", tmp / "config/winkalmo64/winkalmo64.ini"}));
  systest::write_file(tmp / "prog/winkalmo64.ini", "[Allg]\na=prog\nb=prog\nc=prog\nd=prog\n");
  systest::write_file(tmp / "etc2/winkalmo64/winkalmo64.ini", "[Allg]\nb=etc2\nc=etc2\nd=etc2\n");
  systest::write_file(tmp / "etc1/winkalmo64/winkalmo64.ini", "[Allg]\nc=etc1\nd=etc1\n");
  systest::write_file(tmp / "config/winkalmo64/winkalmo64.ini", "[allg]\nD=Größe\n");
  reload_settings();
  EXPECT_EQ(setting("Allg", "a"), "prog");
  EXPECT_EQ(setting("Allg", "b"), "etc2");
  EXPECT_EQ(setting("Allg", "c"), "etc1");
  EXPECT_EQ(setting("ALLG", "d"), L1("Größe"));  // UTF-8 in the file, 8-bit out
  EXPECT_FALSE(setting("Allg", "e").has_value());
  // A value stored for the user lands in the user's file and is seen at once.
  ASSERT_EQ(set_user_setting("Allg", "e", L1("Maß")), 0);
  EXPECT_EQ(setting("allg", "E"), L1("Maß"));
  IniFile user;
  ASSERT_EQ(ini_load(tmp / "config/winkalmo64/winkalmo64.ini", user), 0);
  EXPECT_EQ(ini_get(user, "Allg", "e"), "Maß");
  EXPECT_EQ(ini_get(user, "Allg", "D"), "Größe");
  // The user's folder cannot be made (a file is in the way): 1, nothing
  // changes.
  systest::write_file(tmp / "blocked", "");
  env.set("XDG_CONFIG_HOME", tmp / "blocked");
  EXPECT_EQ(set_user_setting("Allg", "f", "x"), 1);
  EXPECT_FALSE(setting("Allg", "f").has_value());
}

TEST_F(Settings, KeyTwiceInASectionTheLastOneIsReadAndRewritten) {
  // Also when the section's head appears twice.
  IniFile ini = ini_parse("[Drives]\nP=/erst\nQ=/q\n[drives]\np=/zweit\n");
  ini_set(ini, "Drives", "P", "/neu");
  EXPECT_EQ(ini_get(ini, "Drives", "P"), "/neu");
  EXPECT_EQ(ini_text(ini), "[Drives]\nP=/erst\nQ=/q\n[drives]\np=/neu\n");
  // A changed drive mapping holds after the settings are read again.
  systest::write_file(tmp / "config/winkalmo64/winkalmo64.ini", "[Drives]\nP=/erst\nP=/zweit\n");
  reload_settings();
  EXPECT_EQ(setting("Drives", "P"), "/zweit");
  ASSERT_EQ(set_user_setting("Drives", "P", "/neu"), 0);
  EXPECT_EQ(setting("Drives", "P"), "/neu");
  reload_settings();
  EXPECT_EQ(setting("Drives", "P"), "/neu");
  EXPECT_EQ(systest::read_file(tmp / "config/winkalmo64/winkalmo64.ini"), "[Drives]\nP=/erst\nP=/neu\n");
}

TEST_F(Settings, RegistryValuesFromSettingsAndEnvironment) {
  systest::write_file(tmp / "prog/winkalmo64.ini",
                      "[HKEY_LOCAL_MACHINE\\Software\\VELUMTEC\\WinKALMO64\\27.03]\n"
                      "InstallPath=/opt/winkalmo64/\n"
                      "[Software\\\\VELUMTEC\\\\WinSULM\\\\]\n"
                      "WSULM=/opt/sulm/\n");
  systest::write_file(tmp / "config/winkalmo64/winkalmo64.ini",
                      "[software/velumtec/winsulm]\nWSULM=/home/x/sulm/\n");
  reload_settings();
  EXPECT_EQ(registry_section("Software\\\\VELUMTEC\\\\WinSULM\\\\"), "Software\\VELUMTEC\\WinSULM");
  EXPECT_EQ(registry_value("Software\\VELUMTEC\\WinKALMO64\\27.03\\", "InstallPath   "), "/opt/winkalmo64/");
  EXPECT_EQ(registry_value("HKLM\\SOFTWARE\\VELUMTEC\\WINKALMO64\\27.03", "installpath"), "/opt/winkalmo64/");
  // The user's file names the same key with other separators: it wins.
  EXPECT_EQ(registry_value("Software\\\\VELUMTEC\\\\WinSULM\\\\", "WSULM"), "/home/x/sulm/");
  EXPECT_FALSE(registry_value("Software\\VELUMTEC\\WinKALMO64\\27.02\\", "InstallPath").has_value());
  EXPECT_FALSE(registry_value("Software\\VELUMTEC\\WinSULM\\", "Fehlt").has_value());
  env.set("WINKALMO64_REG_WSULM", "/env/sulm/");
  EXPECT_EQ(registry_value("Software\\VELUMTEC\\WinSULM\\", "WSULM"), "/env/sulm/");
  env.set("WINKALMO64_REG_INSTALLPATH", "");
  EXPECT_EQ(registry_value("Software\\VELUMTEC\\WinKALMO64\\27.03\\", "InstallPath"), "");
}

// The user's settings file as an editor may have left it: read by the
// shared text reader, so that a Latin-1 line is read as Latin-1 and its
// folder found; a section or entry that held a control character (a NUL
// too) or a character the 8-bit texts cannot hold is not taken, and what
// was not taken is found with the file and the line; a change the program
// stores writes the file back without that entry and in UTF-8.
TEST_F(Settings, ALineAnEditorDamagedIsNotTakenAndFoundWithItsLine) {
  struct Fall {
    const char* name;
    std::string datei;
    std::optional<std::string> p;      // the drive's setting (8-bit)
    std::vector<std::string> befund;  // what was not taken
    std::string zurueck;              // the file after a change of Q
  };
  const std::string user = tmp / "config/winkalmo64/winkalmo64.ini";
  const std::vector<Fall> faelle = {
      {"Latin-1", "[Drives]\nP=/home/x/\xDC" "bung\n", L1("/home/x/Übung"), {},
       "[Drives]\nP=/home/x/Übung\nQ=/q\n"},
      {"lone CR", "[Drives]\rP=/x\r", "/x", {}, "[Drives]\nP=/x\nQ=/q\n"},
      {"control character", "[Drives]\nP=/home/a\x01b\nR=/r\n", std::nullopt, {"Zeile 2 (Steuerzeichen)"},
       "[Drives]\nR=/r\nQ=/q\n"},
      {"NUL", std::string("[Drives]\nP=/home/a\0b\n", 19), std::nullopt, {"Zeile 2 (Steuerzeichen)"},
       "[Drives]\nQ=/q\n"},
      {"no 8-bit form", "[Drives]\nP=/home/\xE7\x94\xA8\n", std::nullopt,
       {"Zeile 2 (nicht darstellbare Zeichen)"}, "[Drives]\nQ=/q\n"},
      {"in a comment", "; Lauf\x07werke\n[Drives]\nP=/x\n", "/x", {}, "; Lauf?werke\n[Drives]\nP=/x\nQ=/q\n"},
      {"in the section's head", "[Dri\x01ves]\nP=/x\n", std::nullopt, {"Zeile 1 (Steuerzeichen)"},
       "[Dri?ves]\nP=/x\n[Drives]\nQ=/q\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    systest::write_file(user, f.datei);
    reload_settings();
    EXPECT_EQ(setting("Drives", "P"), f.p);
    const std::vector<IniBefund> b = settings_findings();
    if (f.befund.empty()) {
      EXPECT_TRUE(b.empty());
    } else {
      ASSERT_EQ(b.size(), 1u);
      EXPECT_EQ(b[0].datei, user);
      EXPECT_EQ(b[0].zeilen, f.befund);
      EXPECT_EQ(b[0].lesefehler, "");
    }
    ASSERT_EQ(set_user_setting("Drives", "Q", "/q"), 0);
    EXPECT_EQ(systest::read_file(user), f.zurueck);
  }
  // A Latin-1 drive folder is the folder of that name.
  systest::write_file(user, "[Drives]\nP=" + (tmp / "\xDC" "bung") + "\n");
  fs::create_directories(tmp / "Übung");
  reload_settings();
  EXPECT_EQ(native_path("P:\\PLAN.P64"), tmp / "Übung/PLAN.P64");
  // A file that cannot be read is found with why.
  fs::remove(user);
  fs::create_directories(user);
  reload_settings();
  const std::vector<IniBefund> b = settings_findings();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].lesefehler, "Fehler beim Lesen der Datei (ist ein Ordner): " + user);
  EXPECT_FALSE(setting("Drives", "P").has_value());
}

}  // namespace
