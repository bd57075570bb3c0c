#include "core/base/clock.h"
#include "solver/root/syscalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fnmatch.h>
#include <poll.h>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/base/nblank.h"

extern char** environ;

namespace detail {
namespace {

std::vector<std::string> g_args;

struct Search {
  bool active = false;
  std::string folder;
  std::string pattern;
  std::vector<std::string> names;
  std::size_t next = 0;
};
Search g_search;

// The date and time come from the program's clock (an injected one in tests).
kbase::ClockValue now() { return kbase::clock_now(); }

std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(NBLANK(s)))); }

// Puts s into the caller's text, cut to and padded to its size.
void put(std::string& out, const std::string& s) {
  std::size_t n = out.size();
  out.assign(n, ' ');
  out.replace(0, std::min(n, s.size()), s.substr(0, std::min(n, s.size())));
}

std::string cwd() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return std::string();
  return buf;
}

int next_match(std::string& name) {
  while (g_search.active && g_search.next < g_search.names.size()) {
    const std::string& n = g_search.names[g_search.next++];
    if (::fnmatch(g_search.pattern.c_str(), n.c_str(), 0) == 0) {
      put(name, n);
      return 0;
    }
  }
  return 1;
}

}  // namespace

void set_program_arguments(int argc, char** argv) {
  g_args.clear();
  for (int i = 0; i < argc; ++i) g_args.emplace_back(argv[i] ? argv[i] : "");
}

void set_clock(int year, int month, int day, int hour, int minute, int second, int hundredths) {
  kbase::set_fixed_clock(kbase::ClockValue{year, month, day, hour, minute, second, hundredths}, 0);
}
void clear_clock() { kbase::use_system_clock(); }

}  // namespace detail

void DATE1(int& day, int& month, int& year) {
  auto c = detail::now();
  day = c.day;
  month = c.month;
  year = c.year;
}

void DATET(std::string& text) {
  text.assign(text.size(), ' ');
  if (text.size() <= 11) return;
  auto c = detail::now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%2d.%2d.%4d", c.day % 100, c.month % 100, c.year % 10000);
  detail::put(text, buf);
}

void TIME1(int& hour, int& minute, int& second, int& hundredths) {
  auto c = detail::now();
  hour = c.hour;
  minute = c.minute;
  second = c.second;
  hundredths = c.hundredths;
}

void TIMET(std::string& text) {
  text.assign(text.size(), ' ');
  if (text.size() <= 11) return;
  auto c = detail::now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%2d:%2d:%2d", c.hour % 100, c.minute % 100, c.second % 100);
  detail::put(text, buf);
}

int LF_SYSTEM(std::string_view command) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : command) {
    if (c == ' ' || c == '\t') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  if (parts.empty()) return -1;
  std::vector<char*> argv;
  for (auto& p : parts) argv.push_back(p.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void GETENVR(std::string_view name, std::string& value) {
  const char* v = std::getenv(std::string(name).c_str());
  std::string s = v ? v : "";
  if (value.empty()) value = s;
  else detail::put(value, s);
}

void GETARGS(std::vector<std::string>& args, int& count) {
  args = detail::g_args;
  count = detail::g_args.empty() ? 0 : static_cast<int>(detail::g_args.size()) - 1;
}

int TIMER(int& t) {
  auto c = detail::now();
  t = c.hour * 360000 + c.minute * 6000 + c.second * 100 + c.hundredths;
  return t;
}

void BEEP(int) {
  if (::isatty(STDOUT_FILENO) == 1) {
    std::fputc('\a', stdout);
    std::fflush(stdout);
  }
}

void S_GETDRIVE(char& drive) {
  std::string d = detail::cwd();
  drive = d.empty() ? ' ' : d[0];
}

void S_GETPATH(std::string& path) {
  std::string d = detail::cwd();
  if (d.size() > 260) d.resize(260);
  if (path.empty()) path = d;
  else detail::put(path, d);
}

int S_SETDRIVE(char drive) {
  if (drive == ' ') return 32;
  // there are no drive letters: only the root "drive" can be chosen
  if (drive == '/') return ::chdir("/") == 0 ? 0 : -1;
  return -1;
}

void S_SETPATH(std::string_view path, int& status) {
  std::string p = detail::trimmed(path);
  if (p.empty()) return;
  status = ::chdir(p.c_str()) == 0 ? 0 : 1;
}

int S_CURDIR(char& drive, std::string& path) {
  std::string d = detail::cwd();
  if (path.empty()) path = d;
  else detail::put(path, d);
  drive = d.empty() ? ' ' : d[0];
  return d.empty() ? 1 : 0;
}

int S_CHDIR(std::string_view path) {
  std::string p = detail::trimmed(path);
  if (p.empty()) return 1;
  return ::chdir(p.c_str()) == 0 ? 0 : 1;
}

int S_FINDFRST(std::string_view pattern, std::string& name) {
  detail::g_search = detail::Search{};
  std::string p = detail::trimmed(pattern.substr(0, std::min<std::size_t>(pattern.size(), 256)));
  if (p.empty()) return 1;
  std::size_t slash = p.find_last_of('/');
  detail::g_search.folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  detail::g_search.pattern = slash == std::string::npos ? p : p.substr(slash + 1);
  if (DIR* d = ::opendir(detail::g_search.folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") detail::g_search.names.push_back(n);
    }
    ::closedir(d);
  }
  std::sort(detail::g_search.names.begin(), detail::g_search.names.end());
  detail::g_search.active = true;
  return detail::next_match(name);
}

int S_FINDNEXT(std::string& name) { return detail::next_match(name); }

int RENAME_FILE(std::string_view old_name, std::string_view new_name) {
  std::string a = detail::trimmed(old_name), b = detail::trimmed(new_name);
  return std::rename(a.c_str(), b.c_str()) == 0 ? 0 : 1;
}

int S_INKEY(int& key) {
  pollfd pf{STDIN_FILENO, POLLIN, 0};
  if (::poll(&pf, 1, 0) <= 0 || !(pf.revents & POLLIN)) return 0;
  unsigned char c = 0;
  if (::read(STDIN_FILENO, &c, 1) != 1) return 0;
  int k = c;
  if (k == 0) {
    unsigned char c2 = 0;
    k = ::read(STDIN_FILENO, &c2, 1) == 1 ? c2 + 1000 : 1000;
  }
  key = k;
  return key;
}
