#include "core/base/inifile.h"
#include "solver/root/console.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <termios.h>
#include <unistd.h>

#include "core/base/nblank.h"
#include "core/base/winpath.h"
#include "solver/libs/units.h"
#include "solver/root/protocol.h"
#include "solver/root/sulm.h"

namespace detail {

console_frame& frame() {
  static console_frame f;
  return f;
}

bool console_is_interactive() { return ::isatty(STDIN_FILENO) == 1; }

std::string ask_line(std::string_view prompt) {
  std::fputs(std::string(prompt).c_str(), stdout);
  std::fflush(stdout);
  std::string line;
  int c;
  while ((c = std::fgetc(stdin)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

namespace {

// One key from standard input; on a terminal without waiting for the line.
int read_key_byte() {
  termios old {};
  bool tty = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &old) == 0;
  if (tty) {
    termios raw = old;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  unsigned char ch = 0;
  ssize_t n = ::read(STDIN_FILENO, &ch, 1);
  int result = n == 1 ? ch : -1;
  // an escape sequence (cursor and function keys) is one extended key
  if (result == 27 && tty) {
    termios quick = old;
    quick.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    quick.c_cc[VMIN] = 0;
    quick.c_cc[VTIME] = 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quick);
    unsigned char seq[8];
    ssize_t m = ::read(STDIN_FILENO, seq, sizeof seq);
    if (m > 0) result = 1000 + seq[m - 1];
  }
  if (tty) ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
  return result;
}

std::string strip(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  std::size_t f = s.find_first_not_of(" \t");
  return f == std::string::npos ? std::string() : s.substr(f);
}

}  // namespace
}  // namespace detail

bool INITIALSETTINGS() {
  auto& f = detail::frame();
  f.x = 300;
  f.y = 150;
  f.height = 640;
  f.width = 800;
  f.menu_title = "&Datei";
  f.items = {"&Sulm-Datei", "", "E&xit"};
  f.about = "WinSULM\rVersion 3.0";
  return true;
}

void OPEN_TEXT_WINDOW(int rows, int columns, std::string_view title) {
  auto& f = detail::frame();
  f.window_title = std::string(title.substr(0, static_cast<std::size_t>(NBLANK(title))));
  f.background = 0x000000;
  S_COLOR(0xF0F0F0);
  f.buffer_columns = columns;
  f.buffer_lines = rows * 10;
  CLEAR_SCREEN();
}

int INKEY(int& key) {
  int k = detail::read_key_byte();
  if (k == 224 || k == 240 || k == 0) {
    int k2 = detail::read_key_byte();
    k = k2 < 0 ? -1 : k2 + 1000;
  }
  key = k;
  return key;
}

int WAIT_KEY(int& key) {
  key = 0;
  while (key < 1) {
    INKEY(key);
    if (key < 0) break;  // the input has ended: no key will come
  }
  return key;
}

int INKEY_RES(int& key) {
  int k = detail::read_key_byte();
  if (k == 0 || k == 224) {
    int k2 = detail::read_key_byte();
    k = k2 < 0 ? -1 : k2 + 1000;
  }
  key = k;
  return key;
}

void CLEAR_SCREEN() {
  if (::isatty(STDOUT_FILENO) == 1) {
    std::fputs("\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
  }
}

void S_COLOR(std::uint32_t rgb) { detail::frame().colour = rgb; }

void SULM_RECHNEN() {
  std::string file(512, ' ');
  DATEIDIALOG(file, "WinSULM - Dateidialog");
  if (NBLANK(file) == 0) return;
  CLEAR_SCREEN();
  detail::con("");
  detail::con("WinSULM Version vom 25. Mai 2019");
  detail::con("================================");
  detail::con("");
  int status = 0;
  SULM(status, file);
  detail::con("");
  detail::con(detail::FreeLine("Fehler Status = ") << status);
}

void PROGRAMMPFAD(std::string& folder) {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return;
  std::string p(buf, static_cast<std::size_t>(n));
  std::size_t s = p.find_last_of('/');
  // as the solver names files (its units make the system's name of it)
  folder = kbase::windows_path(p.substr(0, s + 1));
}

void REGISTRYWERT(std::string_view key, std::string_view value_name, std::string& value) {
  std::string name(value_name.substr(0, value_name.find('\0')));
  std::optional<std::string> found = kbase::registry_value(key.substr(0, key.find('\0')), name);
  if (!found) return;
  std::string result = detail::strip(*found);
  if (result.size() > 256) result.resize(256);  // the value buffer holds 257 bytes
  // the value's bytes go into the caller's text; the rest stays as it was
  if (value.size() < result.size()) value.resize(result.size(), ' ');
  value.replace(0, result.size(), result);
}

void DATEIDIALOG(std::string& file_name, std::string_view title) {
  const std::size_t cap = file_name.empty() ? 512 : file_name.size();
  // the typed name is the system's; the solver names files as the program does
  std::string chosen = kbase::windows_path(detail::strip(detail::ask_line(" " + std::string(title) + " (*.slm): ")));
  if (chosen.empty()) {
    file_name.assign(cap, ' ');
    return;
  }
  // the first filter (*.slm) stays selected: the name goes without extension
  std::size_t dot = chosen.find_last_of('.');
  std::size_t sep = chosen.find_last_of("/\\");
  if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) chosen.resize(dot);
  if (chosen.size() > cap) chosen.resize(cap);
  file_name.assign(cap, ' ');
  file_name.replace(0, chosen.size(), chosen);
}

void GR_UPDATE_BUTTON(int, std::string_view, int) {}

void MESSAGEBOX1(std::string_view text) { detail::con(detail::FreeLine("***** ERROR in ") << text); }

void RB_CHKKBD(int& key) { key = 0; }
void RB_C1IN(int& key) { key = 0; }

int HPITCH(int unit, std::string_view mode) {
  detail::trace("<ROOT>  HPITCH");
  char control = 0;
  if (!mode.empty() && mode[0] == '1') control = 18;
  if (!mode.empty() && mode[0] == '4') control = 15;
  if (control == 0) return 0;
  std::string line = " ";
  line.push_back(27);
  line.push_back(control);
  if (detail::sulmio::write_line(unit, line) != 0) return detail::fail("<ROOT> HPITCH");
  return 0;
}
