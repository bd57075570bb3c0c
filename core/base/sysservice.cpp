/*
 * Gives a text program with blank-padded fixed-length fields its access to the system: file
 * search, child programs, environment, arguments, current folder, renaming, keys and disk space.
 * The upper-case functions at the end are the entry points; they trim the caller's fields, convert
 * names and text between the program's 8-bit form and UTF-8, and let the helpers above do the
 * work. The running search, the program arguments, the unread key bytes and the last error are
 * process-wide and kept without a lock. DATEI_ERSTE must come before DATEI_NAECHSTE, which walks
 * the list it left. Hooks, where set, replace the beep, the key source and the disk space query.
 */
#include "core/base/sysservice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"

extern char** environ;

namespace kbase {

namespace {

constexpr std::size_t kPatternLength = 256;   // stored search pattern
constexpr std::size_t kDiskPathLength = 1024;  // path handed to W_PLATTENPLATZ
// The states without a next match are all negative, so DATEI_NAECHSTE needs just one test (handle
// < 0); a value from 0 up is an index into the matches.
constexpr std::int64_t kSearchNew = -1;
constexpr std::int64_t kSearchEnd = -2;
constexpr std::int64_t kSearchError = -3;

// The running file search: the stored pattern (blank = none), the handle
// (an index into the matches, or one of the kSearch values) and the matches.
struct FileSearch {
  std::string pattern = std::string(kPatternLength, ' ');
  // After a hit this is the index of the match to hand out next, not of the one handed out last:
  // DATEI_ERSTE returns matches[0] and leaves 1 here.
  std::int64_t handle = kSearchNew;
  std::vector<std::string> matches;
};

FileSearch& file_search() {
  static FileSearch s;
  return s;
}

// An errno value, written on failures and not cleared by a success, so it means something only
// right after a call that reported one.
int g_last_error = 0;

struct Arguments {
  // Tells a list that was handed over empty from one not loaded yet; only the latter makes
  // PROGRAMMARGUMENTE read the process's own command line.
  bool set = false;
  std::vector<std::string> args;  // without the program name, 8-bit
};

Arguments& program_args() {
  static Arguments a;
  return a;
}

// Writes s as a fixed-length field: a shorter text is followed by blanks, a longer one is cut at
// the field's end, and an empty one blanks the field.
void fill(std::span<char> out, std::string_view s) {
  std::fill(out.begin(), out.end(), ' ');
  std::copy_n(s.begin(), std::min(s.size(), out.size()), out.begin());
}

bool blank(std::string_view s) { return trim_right(s).empty(); }

// The current folder in the program's form, or nothing.
bool current_folder(std::string& out) {
  // The buffer doubles from 4096 bytes while getcwd finds it too small; the last try is made with
  // 2 MiB, after which the folder counts as unknown.
  std::vector<char> buf(4096);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE || buf.size() > (1u << 20)) return false;
    buf.resize(buf.size() * 2);
  }
  out = windows_path(buf.data());
  return true;
}

// The search of DATEI_ERSTE: the files of the folder of the pattern whose
// names match its file part, sorted by upper-cased name.
std::int64_t start_search(std::string_view pattern, std::vector<std::string>& matches) {
  // The folder is read to its end here, so the search walks a fixed list: files made or removed
  // between two DATEI_NAECHSTE calls do not change it. The result is 0 with at least one match,
  // kSearchEnd with none, and kSearchError when there is no file part or the folder cannot be
  // opened.
  matches.clear();
  std::string_view folder = folder_part(pattern);
  std::string_view mask = file_part(pattern);
  if (mask.empty()) return kSearchError;
  std::string dir = folder.empty() ? std::string(".") : native_path(folder);
  if (dir.empty()) return kSearchError;  // a drive without a folder
  DIR* d = opendir(dir.c_str());
  if (!d) return kSearchError;
  if (dir.back() != '/') dir += '/';
  while (dirent* e = readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    // Matching is done on the 8-bit form so that '?' stands for one character and not for one byte
    // of a UTF-8 sequence. The stat below keeps the raw name, since that is the one the system
    // knows.
    std::string name = from_utf8(n);
    if (!match_wildcard(mask, name)) continue;
    struct stat st;
    // stat follows symbolic links: a link to a file is listed, while a link to a folder, a
    // dangling one, and a file that vanished since readdir are passed over.
    if (stat((dir + e->d_name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    matches.push_back(std::move(name));
  }
  closedir(d);
  std::sort(matches.begin(), matches.end(), [](const std::string& a, const std::string& b) {
    std::string ua(a), ub(b);
    for (char& c : ua) c = upper_l1(c);
    for (char& c : ub) c = upper_l1(c);
    // Names that differ only in case compare equal in upper case; their raw bytes then decide, so
    // the order does not depend on the order readdir gave.
    return ua != ub ? ua < ub : a < b;
  });
  return matches.empty() ? kSearchEnd : 0;
}

// Matches the whole name, ignoring case. With "A*B" and "AXBYB" the star first takes "X" and B
// fits, but "Y" is left over; the star then grows to "XB" and "XBY", after which the last B ends
// both texts.
bool match_from(std::string_view p, std::string_view n) {
  // Iterative match with one backtrack point for the last '*'.
  std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || upper_l1(p[pi]) == upper_l1(n[ni]))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      // The last star takes one character more and the rest of the pattern is tried again behind
      // it. Earlier stars need no retry, because whatever they could still take, the last one can
      // take as well.
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// The bell goes out only to a terminal, so a redirected error output gets no control byte. Both
// arguments are ignored here.
void default_beep(int, int) {
  if (isatty(STDERR_FILENO)) {
    ssize_t r = write(STDERR_FILENO, "\a", 1);
    (void)r;
  }
}

// Bytes read from the terminal but not yet handed out as keys.
std::string g_pending_keys;

int default_read_key() {
  // The terminal is asked only once all earlier bytes are used up, so keys typed ahead come out
  // one per call and in order.
  if (g_pending_keys.empty() && isatty(STDIN_FILENO)) {
    termios old{};
    if (tcgetattr(STDIN_FILENO, &old) == 0) {
      termios raw = old;
      raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
      // With VMIN and VTIME both 0, read returns at once with whatever has been typed, even
      // nothing: the function polls and never waits for a key. The old settings are put back right
      // after the read, so line editing and echo work between calls.
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 0;
      if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
        char buf[64];
        ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n > 0) g_pending_keys.append(buf, static_cast<std::size_t>(n));
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
      }
    }
  }
  std::size_t used = 0;
  int key = decode_key(g_pending_keys, used);
  g_pending_keys.erase(0, used);
  return key;
}

}  // namespace

SystemHooks& system_hooks() {
  static SystemHooks h;
  return h;
}

int last_error() { return g_last_error; }

void file_search_reset() { file_search() = FileSearch{}; }

void set_program_arguments(int argc, const char* const* argv) {
  Arguments& a = program_args();
  a.set = true;
  a.args.clear();
  // argv[0], the program's name, is left out, and a null entry becomes an empty argument so that
  // the positions of the others stay right.
  for (int i = 1; i < argc; ++i) a.args.push_back(from_utf8(argv[i] ? argv[i] : ""));
}

bool match_wildcard(std::string_view pattern, std::string_view name) {
  if (match_from(pattern, name)) return true;
  // A pattern ending in ".*" also fits names without a dot: "*.*" is tried again as "*" and so
  // finds "README".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    return match_from(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

// Blanks and tabs part the words outside quotes. An opening quote without a partner runs to the
// end of the line, and a pair of quotes standing alone gives an empty word.
std::vector<std::string> split_command_line(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    bool quoted = false;
    while (i < line.size()) {
      char c = line[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '\\') {
        std::size_t n = 0;
        while (i < line.size() && line[i] == '\\') {
          ++n;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          // Backslashes are special only before a quote: each two give one, and an odd one left
          // over makes the quote a plain character. Three and a quote give one backslash and a
          // quote; in C:\data\x they all stay.
          word.append(n / 2, '\\');
          if (n % 2 == 1) {
            word += '"';
            ++i;
          }
        } else {
          word.append(n, '\\');
        }
        // After an even number the quote has not been consumed; the next round sees it and opens
        // or closes the quoted part.
        continue;
      }
      if (c == '"') {
        // Inside quotes a doubled quote stands for one quote.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      word += c;
      ++i;
    }
    out.push_back(std::move(word));
  }
  return out;
}

// Starts the program directly, without a shell, so pipes, redirections and wildcards in the words
// are not interpreted. 0 means that it ran and ended, whatever its exit code; 1 that it could not
// be started or waited for.
int run_program(const std::vector<std::string>& argv, int* exit_code) {
  if (argv.empty() || argv[0].empty()) return 1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    g_last_error = rc;
    return 1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal may interrupt the wait; giving up then would leave the child running or unreaped.
    if (errno != EINTR) {
      g_last_error = errno;
      return 1;
    }
  }
  // posix_spawnp reports a program that cannot be executed as exit code 127
  // of the child.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    // A program may also return 127 of its own accord. Only when no executable file is found under
    // its name, by the same search through PATH, does 127 count as a failed start; otherwise it is
    // passed on as the exit code.
    std::string prog = argv[0];
    bool found = false;
    if (prog.find('/') != std::string::npos) {
      found = access(prog.c_str(), X_OK) == 0;
    } else if (const char* path = std::getenv("PATH")) {
      std::string_view ps = path;
      std::size_t pos = 0;
      while (!found && pos <= ps.size()) {
        std::size_t end = ps.find(':', pos);
        if (end == std::string_view::npos) end = ps.size();
        std::string dir(ps.substr(pos, end - pos));
        // An empty entry in PATH stands for the current folder. The loop condition pos <= size
        // lets the empty entry after a final colon be looked at too.
        if (dir.empty()) dir = ".";
        found = access((dir + "/" + prog).c_str(), X_OK) == 0;
        pos = end + 1;
      }
    }
    if (!found) {
      g_last_error = ENOENT;
      return 1;
    }
  }
  if (exit_code) *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return 0;
}

namespace {

// Waits for the child, asking the caller between looks whether to break it
// off: then SIGTERM, and SIGKILL after the grace time. 0 when it ended
// (status), 1 when the wait failed (end.error).
int wait_or_break(pid_t pid, const ProgramBreak& brk, int& status, ProgramEnd& end) {
  using clock = std::chrono::steady_clock;
  clock::time_point kill_at{};
  bool killed = false;
  for (;;) {
    // The child is looked at before the caller is asked, so one that has already ended is not
    // reported as broken off.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return 0;
    if (r < 0 && errno != EINTR) {
      end.error = errno;
      return 1;
    }
    if (!end.broken) {
      if (brk.asked()) {
        end.broken = true;
        ::kill(pid, SIGTERM);
        // With a grace time of 500 ms, SIGKILL follows at the first look at least 500 ms after
        // SIGTERM, unless the child has ended by then. A negative time counts as 0. The caller is
        // not asked again once the break has begun.
        kill_at = clock::now() + std::chrono::milliseconds(std::max(brk.grace_ms, 0));
      }
    } else if (!killed && clock::now() >= kill_at) {
      // The flag keeps SIGKILL from being sent twice; the loop still goes on until waitpid has
      // collected the child and its status.
      killed = true;
      ::kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

int run_program_logged(const std::vector<std::string>& argv, const std::string& log, ProgramEnd& end,
                       const ProgramBreak& brk) {
  end = {};
  if (argv.empty() || argv[0].empty()) {
    end.error = ENOENT;
    return 1;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The log is opened here, not in the child: a log that cannot be written
  // is then told apart from a program that cannot be started. One that is
  // there is written over in place and keeps its rights; a new one beside
  // the project file gets the project's.
  const int out = open_or_create(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
  if (out < 0) {
    end.error = errno;
    end.log_failed = true;
    return 1;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // With an empty standard input the child cannot take keys from this program's terminal or wait
  // there for an answer.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // Both outputs share one opening of the log and therefore one write position, so they do not
  // overwrite each other. The copies made by dup2 lose close-on-exec, while the descriptor itself
  // is closed when the program starts.
  posix_spawn_file_actions_adddup2(&fa, out, 1);
  posix_spawn_file_actions_adddup2(&fa, out, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(out);
  if (rc != 0) {
    end.error = rc;
    g_last_error = rc;
    return 1;
  }
  int status = 0;
  if (!brk.asked) {
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        end.error = errno;
        return 1;
      }
    }
  } else if (wait_or_break(pid, brk, status, end) != 0) {
    return 1;
  }
  // A child ended by a signal has no exit code, so just one of the two fields is set.
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  else end.exit_code = WEXITSTATUS(status);
  return 0;
}

// Decodes the first key of b and tells in used how many bytes it took, which the caller must drop
// before the next call. ESC [ 1 5 ~ takes 5 bytes and gives 1063. Empty input gives -1 and takes
// none.
int decode_key(std::string_view b, std::size_t& used) {
  used = 0;
  if (b.empty()) return -1;
  unsigned char c = static_cast<unsigned char>(b[0]);
  used = 1;
  if (c == 0x1B) {
    // Only the ESC itself is taken here, so a byte following it is decoded as a key of its own by
    // the next call.
    if (b.size() < 2 || (b[1] != '[' && b[1] != 'O')) return 27;
    // ESC [ parameters final, or ESC O final.
    std::size_t i = 2;
    std::string params;
    while (i < b.size() && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) params += b[i++];
    if (i >= b.size()) {
      // A sequence that breaks off is taken whole as one ESC; otherwise its remaining bytes would
      // come out as typed characters.
      used = b.size();
      return 27;
    }
    char fin = b[i];
    used = i + 1;
    switch (fin) {
      case 'A': return 1072;  // up
      case 'B': return 1080;  // down
      case 'C': return 1077;  // right
      case 'D': return 1075;  // left
      case 'H': return 1071;  // home
      case 'F': return 1079;  // end
      case 'P': return 1059;  // F1
      case 'Q': return 1060;  // F2
      case 'R': return 1061;  // F3
      case 'S': return 1062;  // F4
      case '~': {
        // atoi stops at the semicolon, so modifiers after it are ignored: "3;5" counts as 3, the
        // delete key.
        int n = params.empty() ? 0 : std::atoi(params.c_str());
        switch (n) {
          case 1: case 7: return 1071;
          case 2: return 1082;  // insert
          case 3: return 1083;  // delete
          case 4: case 8: return 1079;
          case 5: return 1073;  // page up
          case 6: return 1081;  // page down
          case 11: return 1059;
          case 12: return 1060;
          case 13: return 1061;
          case 14: return 1062;
          case 15: return 1063;  // F5
          case 17: return 1064;
          case 18: return 1065;
          case 19: return 1066;
          case 20: return 1067;
          case 21: return 1068;  // F10
          case 23: return 1133;  // F11
          case 24: return 1134;  // F12
          default: return 27;
        }
      }
      default: return 27;
    }
  }
  if (c == '\n' || c == '\r') return 13;
  if (c == 0x7F) return 8;
  if (c >= 0xC0) {
    // The first byte gives the length of the UTF-8 character, cut to the bytes at hand. The whole
    // character is taken even when it has no single 8-bit form and comes back as '?'.
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (n > b.size()) n = b.size();
    used = n;
    std::string l = from_utf8(b.substr(0, n));
    return l.size() == 1 ? static_cast<unsigned char>(l[0]) : '?';
  }
  return c;
}

void disk_space_mb(std::string_view path, std::int32_t& total, std::int32_t& free) {
  // These values stay when the file system cannot be asked, and they also replace a size below 1
  // MB, so the caller never gets 0.
  total = 999;
  free = 111;
  std::string n = native_path(path);
  if (n.empty()) n = ".";
  struct stat st;
  // A path that does not exist yet is measured by its nearest existing parent: /a/b/c falls back
  // to /a/b, then /a, then /. A relative one ends at the current folder.
  while (stat(n.c_str(), &st) != 0) {
    while (n.size() > 1 && n.back() == '/') n.pop_back();
    std::size_t cut = n.find_last_of('/');
    if (cut == std::string::npos) {
      n = ".";
      break;
    }
    n = cut == 0 ? std::string("/") : n.substr(0, cut);
  }
  struct statvfs vfs;
  if (statvfs(n.c_str(), &vfs) != 0) return;
  constexpr unsigned long long kMb = 1048576ULL;
  constexpr unsigned long long kMax = 2147483647ULL;
  // Widened before multiplying, so that large disks do not overflow where the system's types are
  // narrower. The free space uses f_bavail, which leaves out blocks reserved for privileged users.
  unsigned long long t = static_cast<unsigned long long>(vfs.f_blocks) * vfs.f_frsize / kMb;
  unsigned long long f = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize / kMb;
  total = t < 1 ? 999 : static_cast<std::int32_t>(std::min(t, kMax));
  free = f < 1 ? 111 : static_cast<std::int32_t>(std::min(f, kMax));
}

}  // namespace kbase

using namespace kbase;

void PIEPS(std::int32_t duration) {
  if (auto beep = system_hooks().beep) {
    beep(3000, duration);
  } else {
    default_beep(3000, duration);
  }
}

bool SYSTEMBEFEHL(std::string_view command) {
  std::vector<std::string> words = split_command_line(trim_right(command));
  if (words.empty()) return false;
  for (std::string& w : words) w = to_utf8(w);
  // A program named with a folder is a path of the program's form.
  if (words[0].find_first_of("\\/:") != std::string::npos) words[0] = native_path(from_utf8(words[0]));
  // Buffered output is written out first, so that it appears before anything the child prints.
  std::fflush(nullptr);
  return run_program(words, nullptr) == 0;
}

// Returns the number of characters stored, at most the field's length. An unset variable and an
// empty one both give 0 and a blank field.
std::int64_t UMGEBUNG_LESEN(std::string_view name, std::span<char> value) {
  fill(value, "");
  std::string n = to_utf8(trim_right(name));
  if (n.empty() || n.find('=') != std::string::npos) return 0;
  const char* v = std::getenv(n.c_str());
  if (!v) return 0;
  std::string text = from_utf8(v);
  fill(value, text);
  return static_cast<std::int64_t>(std::min(text.size(), value.size()));
}

void PROGRAMMARGUMENTE(std::span<std::string> args, std::int64_t& count) {
  Arguments& a = program_args();
  if (!a.set) {
    a.set = true;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The entries end with a null byte and the first is the program's name, so reading starts
    // behind the first null: "prog", "a" and an empty entry give the two arguments "a" and "".
    std::size_t pos = all.find('\0');
    while (pos != std::string::npos && pos + 1 < all.size()) {
      std::size_t end = all.find('\0', pos + 1);
      if (end == std::string::npos) end = all.size();
      a.args.push_back(from_utf8(all.substr(pos + 1, end - pos - 1)));
      pos = end;
    }
  }
  // The count covers all arguments, also when args has room for fewer.
  count = static_cast<std::int64_t>(a.args.size());
  for (std::size_t i = 0; i < args.size() && i < a.args.size(); ++i) {
    // An element that already has a length is taken as a field of that width and the argument is
    // padded to it; an empty one receives the argument as it is.
    args[i] = args[i].empty() ? a.args[i] : pad(a.args[i], args[i].size());
  }
}

void Q_AKTLAUFWERK(std::span<char> drive) {
  std::string cur;
  if (!current_folder(cur) || cur.empty()) {
    fill(drive, "");
    return;
  }
  fill(drive, cur.substr(0, 1));
}

void Q_AKTVERZ(std::span<char> path) {
  std::string cur;
  // A folder too long for the field leaves the field unchanged, since a cut path would name
  // another folder.
  if (!current_folder(cur) || cur.size() > path.size()) return;
  fill(path, cur);
}

int Q_LAUFWERK_VERZ(std::span<char> drive, std::span<char> path) {
  std::string cur;
  // Everything is checked before the first write, so on failure both fields keep their old
  // content.
  if (!current_folder(cur) || cur.empty() || cur.size() > path.size()) return 1;
  fill(drive, cur.substr(0, 1));
  fill(path, cur);
  return 0;
}

int LAUFWERK_WECHSELN(std::string_view drive) {
  // A blank drive means staying where one is and counts as success.
  if (drive.empty() || drive[0] == ' ') return 0;
  char letter = upper_l1(drive[0]);
  if (letter < 'A' || letter > 'Z') return 1;
  return chdir(drive_root(letter, PathUse::write).c_str()) == 0 ? 0 : 1;
}

int VERZ_WECHSELN(std::string_view path) {
  if (blank(path)) return 1;
  std::string n = native_path(path, PathUse::write);
  return chdir(n.c_str()) == 0 ? 0 : 1;
}

void VERZ_WECHSELN_ST(std::string_view path, std::int64_t& status) {
  // A blank path leaves status as the caller set it, unlike VERZ_WECHSELN, which reports 1 for it.
  if (blank(path)) return;
  status = VERZ_WECHSELN(path);
}

int DATEI_ERSTE(std::string_view pattern, std::span<char> name) {
  if (blank(pattern)) return 1;
  FileSearch& s = file_search();
  fill(name, "");
  s.handle = kSearchNew;
  std::string_view p = trim_right(pattern);
  s.handle = start_search(p, s.matches);
  // The pattern is kept even when nothing was found, so a following DATEI_NAECHSTE blanks the name
  // and returns 1 through the negative handle. A blank pattern returns earlier and leaves a
  // running search as it is.
  s.pattern = pad(p, kPatternLength);
  if (s.handle < 0) return 1;
  fill(name, s.matches[0]);
  s.handle = 1;
  return 0;
}

int DATEI_NAECHSTE(std::span<char> name) {
  FileSearch& s = file_search();
  if (blank(s.pattern)) return 1;
  fill(name, "");
  if (s.handle < 0) return 1;
  if (static_cast<std::size_t>(s.handle) >= s.matches.size()) {
    s.handle = kSearchEnd;
    return 1;
  }
  fill(name, s.matches[static_cast<std::size_t>(s.handle)]);
  ++s.handle;
  return 0;
}

int DATEI_UMBENENNEN(std::string_view old_name, std::string_view new_name) {
  if (blank(old_name) || blank(new_name)) {
    g_last_error = ENOENT;
    return 1;
  }
  std::string from = native_path(old_name);
  struct stat sf, st;
  // lstat looks at a symbolic link itself, as rename moves the link and not its target; a dangling
  // link can thus be renamed and also counts as an existing target.
  if (lstat(from.c_str(), &sf) != 0) {
    g_last_error = errno;
    return 1;
  }
  std::string to = native_path(new_name, PathUse::write);
  if (lstat(to.c_str(), &st) == 0) {
    if (sf.st_dev != st.st_dev || sf.st_ino != st.st_ino) {
      // Renaming over another file would lose it.
      g_last_error = EEXIST;
      return 1;
    }
    // The same file under another case: give it the name as written.
    std::string_view folder = folder_part(to);
    // folder points into the text of to, so the new path is built completely before it is
    // assigned.
    to = std::string(folder) + to_utf8(file_part(trim_right(new_name)));
    if (to == from) return 0;
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    g_last_error = errno;
    return 1;
  }
  return 0;
}

void TASTE_LESEN(std::int32_t& key) {
  auto read = system_hooks().read_key;
  int k = read ? read() : default_read_key();
  // Without a key the caller's variable keeps its value, so it must be set beforehand to tell the
  // two cases apart.
  if (k >= 0) key = k;
}

void PLATTENPLATZ(std::string_view path, std::int64_t& total, std::int64_t& free) {
  total = 0;
  free = 0;
  std::string_view p = trim_right(path);
  p = p.substr(0, std::min(p.size(), kDiskPathLength));
  std::int32_t t = 0, f = 0;
  if (auto hook = system_hooks().w_plattenplatz) {
    hook(p, t, f);
  } else {
    disk_space_mb(p, t, f);
  }
  total = t;
  free = f;
}

// The same query with the two results in the opposite order: free space first here, total first in
// PLATTENPLATZ.
void Q_PLATTENPLATZ(std::string_view path, std::int64_t& free, std::int64_t& total) {
  PLATTENPLATZ(path, total, free);
}

// Finds the last occurrence and returns its position counted from 1, or 0 for none. Trailing
// blanks of both fields are ignored: "BC " in "ABCABC " gives 5.
std::int64_t INDEX_LETZT(std::string_view text, std::string_view search) {
  std::string_view t = trim_right(text);
  std::string_view s = trim_right(search);
  if (t.empty() || s.empty() || s.size() > t.size()) return 0;
  // The length check above keeps this unsigned start value from wrapping around; counting from 1
  // lets the loop end at 0 for the same reason.
  for (std::size_t n = t.size() - s.size() + 1; n >= 1; --n) {
    if (t.substr(n - 1, s.size()) == s) return static_cast<std::int64_t>(n);
  }
  return 0;
}
