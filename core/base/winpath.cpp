#include "core/base/winpath.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/sysservice.h"

namespace kbase {

namespace {

// Roots set for this run by set_drive_root ("" = not set), and the drives
// whose own folder has been named on the message line in this run.
struct DriveTable {
  std::mutex mutex;
  std::array<std::string, 26> roots;
  std::array<bool, 26> named{};
};

DriveTable& drives() {
  static DriveTable t;
  return t;
}

int drive_index(char letter) {
  char u = upper_l1(letter);
  return (u >= 'A' && u <= 'Z') ? u - 'A' : -1;
}

bool is_sep(char c) { return c == '\\' || c == '/'; }

// "X:..." with a drive letter X.
bool on_drive(std::string_view p) { return p.size() >= 2 && p[1] == ':' && drive_index(p[0]) >= 0; }

// True when a part of a native path holds a "." or ".." component.
bool has_dots(std::string_view rest) {
  std::size_t pos = 0;
  while (pos <= rest.size()) {
    std::size_t end = rest.find('/', pos);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view teil = rest.substr(pos, end - pos);
    if (teil == "." || teil == "..") return true;
    pos = end + 1;
  }
  return false;
}

std::string clean_root(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// The configured root of a drive, or "" when none.
std::string configured_root(char letter) {
  int i = drive_index(letter);
  if (i < 0) return {};
  {
    DriveTable& t = drives();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!t.roots[i].empty()) return t.roots[i];
  }
  std::string var = "WINKALMO64_DRIVE_";
  var += static_cast<char>('A' + i);
  if (const char* v = std::getenv(var.c_str()); v && *v) return clean_root(v);
  char name[2] = {static_cast<char>('A' + i), 0};
  if (auto s = setting("Drives", name); s && !trim_right(*s).empty()) {
    return clean_root(to_utf8(trim_right(*s)));
  }
  return {};
}

// The folder of a drive that no setting maps: "laufwerk-X" in the user's
// data folder (never the file system's root); "" when the user has no data
// folder.
std::string own_folder(int i) {
  const std::string data = user_data_dir();
  return data.empty() ? data : data + "laufwerk-" + static_cast<char>('A' + i);
}

std::string drive_message_start(int i) {
  std::string text = "Laufwerk ";
  text += static_cast<char>('A' + i);
  return text + ": ";
}

// The message that names a drive's own folder: the user's home folder
// written "~", and a path too long for the message line cut at its front.
std::string own_folder_message(int i, const std::string& folder) {
  std::string shown = folder;
  const std::string home = home_folder();
  if (!home.empty() && shown.size() > home.size() && shown.compare(0, home.size(), home) == 0 &&
      shown[home.size()] == '/') {
    shown = "~" + shown.substr(home.size());
  }
  std::string text = drive_message_start(i) + "ist ";
  std::string path = from_utf8(shown);
  if (text.size() + path.size() > kMessageLineLength) {
    // The tail from a separator on, behind "...".
    const std::size_t room = kMessageLineLength - text.size() - 3;
    const std::size_t from = path.find('/', path.size() - room);
    path = "..." + path.substr(from == std::string::npos ? path.size() - room : from);
  }
  return text + path;
}

bool exists_native(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring case; "" when none.
// Several variants: the first in byte order, so the choice is reproducible.
std::string find_variant(const std::string& folder, const std::string& name_utf8) {
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return {};
  std::string wanted = from_utf8(name_utf8);
  std::vector<std::string> hits;
  while (dirent* e = readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    if (equal_nocase(from_utf8(n), wanted)) hits.emplace_back(n);
  }
  closedir(d);
  if (hits.empty()) return {};
  std::sort(hits.begin(), hits.end());
  return hits.front();
}

}  // namespace

char upper_l1(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 16);  // š œ ž
  if (u == 0xFF) return static_cast<char>(0x9F);                              // ÿ
  return c;
}

bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper_l1(a[i]) != upper_l1(b[i])) return false;
  }
  return true;
}

std::string drive_root(char letter, PathUse use) {
  std::string r = configured_root(letter);
  const int i = drive_index(letter);
  if (!r.empty() || i < 0) return r;
  r = own_folder(i);
  if (use == PathUse::look) return r;
  if (!r.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(r, ec);
  }
  bool first = false;
  {
    DriveTable& t = drives();
    std::lock_guard<std::mutex> lock(t.mutex);
    first = !t.named[i];
    t.named[i] = true;
  }
  if (first && system_hooks().message) {
    // Without a data folder the drive has no folder: it is refused rather
    // than put under the file system's root.
    system_hooks().message(r.empty() ? drive_message_start(i) + "nicht zugeordnet, kein HOME-Ordner bekannt"
                                     : own_folder_message(i, r));
  }
  return r;
}

bool drive_configured(char letter) { return !configured_root(letter).empty(); }

void set_drive_root(char letter, std::string_view native_root) {
  int i = drive_index(letter);
  if (i < 0) return;
  DriveTable& t = drives();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.roots[i] = native_root.empty() ? std::string() : clean_root(std::string(native_root));
  t.named[i] = false;
}

std::string resolve_dots(std::string_view path) {
  const std::string_view p = trim_right(path);
  if (!on_drive(p)) return std::string(p);
  std::vector<std::string_view> teile;
  std::size_t pos = 2;
  while (pos < p.size()) {
    while (pos < p.size() && is_sep(p[pos])) ++pos;
    std::size_t end = pos;
    while (end < p.size() && !is_sep(p[end])) ++end;
    const std::string_view teil = p.substr(pos, end - pos);
    if (teil == "..") {
      if (!teile.empty()) teile.pop_back();  // the root's parent is the root
    } else if (!teil.empty() && teil != ".") {
      teile.push_back(teil);
    }
    pos = end;
  }
  std::string out = std::string(p.substr(0, 2)) + '\\';
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i > 0) out += '\\';
    out += teile[i];
  }
  // A trailing separator stays where the path still names something below
  // the root (the root itself has one).
  if (!teile.empty() && is_sep(p.back())) out += '\\';
  return out;
}

std::string native_path(std::string_view path, PathUse use) {
  // A path ends at a NUL byte, as it does for the system.
  std::string_view p = trim_right(path.substr(0, path.find('\0')));
  if (p.empty()) return {};
  // On a drive, "." and ".." are the program's to resolve: the system would
  // take ".." at the drive's root out of the drive's folder.
  const std::string aufgeloest = on_drive(p) ? resolve_dots(p) : std::string();
  if (!aufgeloest.empty()) p = aufgeloest;

  std::string out;  // the resolved path so far (UTF-8)
  std::size_t pos = 0;
  if (on_drive(p)) {
    out = drive_root(p[0], use);
    if (out.empty()) return {};  // a drive without a folder
    if (out != "/") out += '/';
    pos = 2;
  } else if (is_sep(p[0])) {
    out = "/";
  }
  while (pos < p.size() && is_sep(p[pos])) ++pos;

  // The components, each resolved against the folder before it.
  bool resolving = true;
  while (pos < p.size()) {
    std::size_t end = pos;
    while (end < p.size() && !is_sep(p[end])) ++end;
    std::string name = to_utf8(p.substr(pos, end - pos));
    if (resolving && name != "." && name != "..") {
      std::string candidate = out + name;
      if (!exists_native(candidate)) {
        std::string variant = find_variant(out, name);
        if (variant.empty()) {
          resolving = false;  // nothing below a missing component exists
        } else {
          name = variant;
        }
      }
    }
    out += name;
    pos = end;
    if (pos < p.size()) {
      out += '/';
      while (pos < p.size() && is_sep(p[pos])) ++pos;
    }
  }
  return out;
}

std::string windows_path(std::string_view native) {
  std::string best_root;
  char best_letter = 0;
  for (char l = 'A'; l <= 'Z'; ++l) {
    std::string r = configured_root(l);
    if (r.empty()) r = own_folder(l - 'A');
    if (r.empty() || r == "/" || r.size() <= best_root.size()) continue;
    if (native.size() >= r.size() && native.substr(0, r.size()) == r &&
        (native.size() == r.size() || native[r.size()] == '/') && !has_dots(native.substr(r.size()))) {
      best_root = r;
      best_letter = l;
    }
  }
  if (best_letter == 0) return from_utf8(native);
  std::string out(1, best_letter);
  out += ":\\";
  std::string_view rest = native.substr(best_root.size());
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  std::string tail = from_utf8(rest);
  std::replace(tail.begin(), tail.end(), '/', '\\');
  return out + tail;
}

std::size_t last_separator(std::string_view path) {
  std::string_view p = trim_right(path);
  for (std::size_t i = p.size(); i > 0; --i) {
    if (is_sep(p[i - 1])) return i;
  }
  return 0;
}

std::string_view folder_part(std::string_view path) {
  std::string_view p = trim_right(path);
  std::size_t s = last_separator(p);
  if (s > 0) return p.substr(0, s);
  if (p.size() >= 2 && p[1] == ':' && drive_index(p[0]) >= 0) return p.substr(0, 2);
  return p.substr(0, 0);
}

std::string_view file_part(std::string_view path) {
  std::string_view p = trim_right(path);
  return p.substr(folder_part(p).size());
}

std::size_t extension_dot(std::string_view path) {
  std::string_view p = trim_right(path);
  std::size_t start = folder_part(p).size();
  std::size_t dot = p.find_last_of('.');
  if (dot == std::string_view::npos || dot <= start) return 0;
  return dot + 1;
}

std::string_view extension_of(std::string_view path) {
  std::string_view p = trim_right(path);
  std::size_t d = extension_dot(p);
  return d == 0 ? p.substr(p.size()) : p.substr(d);
}

std::string_view without_extension(std::string_view path) {
  std::string_view p = trim_right(path);
  std::size_t d = extension_dot(p);
  return d == 0 ? p : p.substr(0, d - 1);
}

std::string with_extension(std::string_view path, std::string_view ext) {
  std::string out(without_extension(path));
  if (!ext.empty()) {
    out += '.';
    out += ext;
  }
  return out;
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string out(trim_right(folder));
  if (!out.empty() && !is_sep(out.back()) && out.back() != ':') out += '\\';
  out += name;
  return out;
}

bool path_exists(std::string_view path) {
  std::string n = native_path(path);
  struct stat st;
  return !n.empty() && stat(n.c_str(), &st) == 0;
}

bool is_directory(std::string_view path) {
  std::string n = native_path(path);
  struct stat st;
  return !n.empty() && stat(n.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kbase
