// The solver's console window and the operating-system services of the
// program entry. Here the console window is the process's standard output;
// key waits read standard input and happen only when it is a terminal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Start-up hook: frame window, the "&Datei" menu and the about text.
bool INITIALSETTINGS();
// Opens the text window (rows x 10 lines of `columns` characters).
void OPEN_TEXT_WINDOW(int rows, int columns, std::string_view title);
// Waits for one key: character code 1..255, extended keys + 1000; -1 when
// standard input has ended (no key can come any more).
int INKEY(int& key);
// key = 0, then INKEY until a key of 1 or more (or the end of the input).
int WAIT_KEY(int& key);
int INKEY_RES(int& key);
void CLEAR_SCREEN();
void S_COLOR(std::uint32_t rgb);
// Menu command "&Sulm-Datei": asks for a file and runs it.
void SULM_RECHNEN();

// Folder of the program file, up to and including its last separator.
void PROGRAMMPFAD(std::string& folder);
// A registry value (stand-in: the settings files of kbase::registry_value); a value that
// cannot be read leaves `value` as it was.
void REGISTRYWERT(std::string_view key, std::string_view value_name, std::string& value);
// Open-file dialog (stand-in: the name typed on the console). A cancelled
// dialog gives a blank name; a name is passed without its extension.
void DATEIDIALOG(std::string& file_name, std::string_view title);

// Hooks called by the solver routines.
void GR_UPDATE_BUTTON(int field, std::string_view text, int value);
void MESSAGEBOX1(std::string_view text);
void RB_CHKKBD(int& key);
void RB_C1IN(int& key);
int HPITCH(int unit, std::string_view mode);

namespace detail {
// What the start-up hook set up (kept for the console and the tests).
struct console_frame {
  int x = 0, y = 0, width = 0, height = 0;
  std::string menu_title;
  std::vector<std::string> items;  // "" is a separator line
  std::string about;
  std::string window_title;
  int buffer_lines = 0, buffer_columns = 0;
  std::uint32_t colour = 0, background = 0;
};
console_frame& frame();
// Whether key waits may happen (standard input is a terminal).
bool console_is_interactive();
// Ini files that stand in for the registry, in the order they are read (a
// later file overrides an earlier one).
// The first name typed when a file is asked for; for the dialog stand-in.
std::string ask_line(std::string_view prompt);
}  // namespace detail
