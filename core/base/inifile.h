// The small ini reader and writer that stands in for the registry, and the
// program's settings folders.
//
// An ini file is a text of lines: "[section]", "key=value", comments
// (lines starting with ';' or '#') and blank lines. Sections and keys compare
// case-insensitively; values are kept byte for byte (blanks around the '='
// and at the line ends are dropped, a trailing CR too). Comments and the order
// of the lines survive a read-change-write cycle.
//
// Settings ("winkalmo64.ini") are read installation-wide first (the program
// folder, its "installation/" folder, then $XDG_CONFIG_DIRS/winkalmo64/), then
// from the user's
// $XDG_CONFIG_HOME/winkalmo64/; a later file overrides an earlier one entry by
// entry. Settings files are written UTF-8 and read as an editor may have
// written them (Latin-1 lines too); the values handed out are 8-bit texts.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kbase {

struct IniLine {
  enum Kind { kOther, kSection, kEntry };
  Kind kind = kOther;
  std::string text;     // the line as read or written (no line end)
  std::string section;  // section name (kSection) or the section it is in
  std::string key;      // kEntry only
  std::string value;    // kEntry only
};

struct IniFile {
  std::vector<IniLine> lines;
};

// Parses the text of an ini file.
IniFile ini_parse(std::string_view text);
// The text of the file (lines ending in "\n").
std::string ini_text(const IniFile& ini);
// What the read of a settings file could not take (8-bit): each section or
// entry line that held a control character or a character the 8-bit texts
// cannot hold ("Zeile 3 (Steuerzeichen)"), and a file there that could not
// be read ("Fehler beim Lesen der Datei (keine Leseberechtigung): NAME").
struct IniBefund {
  std::string datei;  // native path
  std::vector<std::string> zeilen;
  std::string lesefehler;
  bool leer() const { return zeilen.empty() && lesefehler.empty(); }
};
// Reads a file (native path) as the user's editor wrote it (the shared
// text reader: LF, CR LF or a lone CR, each line UTF-8 or else Latin-1);
// the lines are kept UTF-8. An entry line the reader could not take as
// written is left out (so not written back); what was left out, and a
// read's failure, go to befund when one is given. Result 0 read, 1
// missing or unreadable (ini is then empty).
int ini_load(const std::string& native, IniFile& ini, IniBefund* befund = nullptr);
// Writes the file atomically (temporary file in the same folder, renamed over
// the old one), creating the folder when missing. Result 0 done, 1 failed (the
// old file is then unchanged).
int ini_save(const std::string& native, const IniFile& ini);

// The value of key in section (the last one when a key appears twice).
std::optional<std::string> ini_get(const IniFile& ini, std::string_view section, std::string_view key);
// Sets the value: replaces the existing entry (the last one, which ini_get
// reads, when a key appears twice), else appends it to the section,
// else appends the section with the entry.
void ini_set(IniFile& ini, std::string_view section, std::string_view key, std::string_view value);
// Removes every entry of key in section. True when one was removed.
bool ini_remove(IniFile& ini, std::string_view section, std::string_view key);

// The user's home folder: $HOME, else the folder the system's user database
// gives the running user; "" when neither names one (a home that is not
// absolute or is "/" itself counts as none).
std::string home_folder();
// Folders (native, ending in "/").
// The user's settings: $XDG_CONFIG_HOME/winkalmo64/ or ~/.config/winkalmo64/.
// The user's written data: $XDG_DATA_HOME/winkalmo64/ or ~/.local/share/winkalmo64/.
// Both "" when the variable is not set and no home folder is known: the user
// then has no folders of the program's, nothing is read from or written to
// them (the user's settings file is not read, set_user_setting fails) and
// nothing lands in the current folder or under "/" instead.
std::string user_config_dir();
std::string user_data_dir();
// A file or folder (name relative, "/" separated) in those folders; "" when
// the folder is not known, so that opening or making it fails.
std::string user_config_path(std::string_view name);
std::string user_data_path(std::string_view name);
// The folder of the running program (set_program_folder, else the folder of
// /proc/self/exe).
std::string program_folder();
void set_program_folder(std::string_view native);
// The settings files in the order they are read (existing or not).
std::vector<std::string> settings_files();

// The merged settings value (8-bit), or nothing when no settings file has it.
std::optional<std::string> setting(std::string_view section, std::string_view key);
// Stores a value in the user's settings file (atomically) and in the merged
// settings. Result 0 done, 1 failed.
int set_user_setting(std::string_view section, std::string_view key, std::string_view value);
// What the reads of the settings files could not take, a file after the
// other in the order read (those without anything left out not listed);
// the files are read first when they were not yet.
std::vector<IniBefund> settings_findings();
// Forgets the merged settings so that the next query reads the files again
// (after the environment or the files changed).
void reload_settings();

// The registry stand-in: a string value under a key of the local-machine hive,
// for example key "Software\VELUMTEC\WinSULM\" and value "WSULM". The
// environment variable WINKALMO64_REG_<VALUE> (the value name upper-cased,
// every other character than A-Z and 0-9 as '_') overrides; otherwise the
// settings section named by the key: separators "\" or "/" (doubled or not)
// and a leading "HKEY_LOCAL_MACHINE\" or "HKLM\" do not matter, nor does
// case. Nothing when the value is not set.
std::optional<std::string> registry_value(std::string_view key, std::string_view name);
// The settings section name for a registry key ("Software\VELUMTEC\WinSULM").
std::string registry_section(std::string_view key);

}  // namespace kbase
