#include "core/base/inifile.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"

namespace kbase {

namespace {

constexpr const char* kSettingsName = "winkalmo64.ini";
constexpr const char* kAppFolder = "winkalmo64/";

std::string_view strip(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

IniLine parse_line(std::string_view raw, const std::string& section) {
  IniLine line;
  line.text = std::string(raw);
  line.section = section;
  std::string_view s = strip(raw);
  if (s.empty() || s.front() == ';' || s.front() == '#') return line;
  if (s.front() == '[') {
    std::size_t close = s.find(']');
    if (close != std::string_view::npos) {
      line.kind = IniLine::kSection;
      line.section = std::string(strip(s.substr(1, close - 1)));
    }
    return line;
  }
  std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return line;
  line.kind = IniLine::kEntry;
  line.key = std::string(strip(s.substr(0, eq)));
  line.value = std::string(strip(s.substr(eq + 1)));
  return line;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string with_slash(std::string s) {
  if (!s.empty() && s.back() != '/') s.push_back('/');
  return s;
}

// A home folder worth the name: absolute, and not the file system's root
// (what the program keeps for the user must not land in "/").
std::string usable_home(std::string h) {
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  return (h.size() > 1 && h.front() == '/') ? h : std::string();
}

// The home folder of the running user in the system's user database; "" when
// the user has no entry there.
std::string home_from_user_database() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  while (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == ERANGE && buf.size() < (1u << 20)) {
    buf.resize(buf.size() * 2);
  }
  return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

// The merged settings: section (upper case) -> key (upper case) -> value.
struct Settings {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::map<std::string, std::string>> values;
  std::vector<IniBefund> findings;
};

// Characters a line of a settings file keeps: more than any value holds.
constexpr std::size_t kIniZeile = 65536;

// The program folder set by the program (own lock: the settings read it while
// they hold theirs).
struct ProgramFolder {
  std::mutex mutex;
  std::string path;
};

ProgramFolder& program_folder_store() {
  static ProgramFolder p;
  return p;
}

Settings& settings() {
  static Settings s;
  return s;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upper_l1(c);
  return out;
}

// Sections are held under their normalised name, so that a registry key
// written with single or doubled separators names one section.
std::string section_key(std::string_view s) { return upper(registry_section(s)); }

void load_locked(Settings& s) {
  if (s.loaded) return;
  s.values.clear();
  s.findings.clear();
  for (const std::string& file : settings_files()) {
    IniFile ini;
    IniBefund befund;
    const int gelesen = ini_load(file, ini, &befund);
    if (!befund.leer()) s.findings.push_back(std::move(befund));
    if (gelesen != 0) continue;
    for (const IniLine& line : ini.lines) {
      if (line.kind != IniLine::kEntry) continue;
      s.values[section_key(from_utf8(line.section))][upper(from_utf8(line.key))] = from_utf8(line.value);
    }
  }
  s.loaded = true;
}

}  // namespace

IniFile ini_parse(std::string_view text) {
  IniFile ini;
  // Editors may start a UTF-8 file with a byte order mark.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  std::size_t pos = 0;
  // LF, CR LF and a lone CR (an old Mac editor) each end a line. The lines
  // stay UTF-8 as written: the file is written back with them.
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    IniLine line = parse_line(text.substr(pos, end - pos), section);
    if (line.kind == IniLine::kSection) section = line.section;
    ini.lines.push_back(std::move(line));
    pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return ini;
}

std::string ini_text(const IniFile& ini) {
  std::string out;
  for (const IniLine& line : ini.lines) {
    out += line.text;
    out += '\n';
  }
  return out;
}

int ini_load(const std::string& native, IniFile& ini, IniBefund* befund) {
  ini.lines.clear();
  if (befund) *befund = IniBefund{native, {}, {}};
  Textleser in(native, kIniZeile);
  std::string section;
  for (std::string z; in.next(z);) {
    const bool steuer = in.zeile_mit_steuerzeichen();
    const bool ersetzt = in.ersetzt().letzte == in.zeilennummer();
    IniLine line = parse_line(to_utf8(z), section);
    if (line.kind == IniLine::kSection) section = line.section;
    // A section or entry the reader could not take as written names none
    // of the user's: said, and the entry left out. A section head is kept
    // (a section no one asks for), so that its entries stay in it.
    if ((steuer || ersetzt) && line.kind != IniLine::kOther) {
      if (befund)
        befund->zeilen.push_back("Zeile " + std::to_string(in.zeilennummer()) + " (" +
                                 (steuer ? "Steuerzeichen" : "nicht darstellbare Zeichen") + ")");
      if (line.kind == IniLine::kEntry) continue;
    }
    ini.lines.push_back(std::move(line));
  }
  if (in.offen()) return 0;
  if (befund && in.stand() != Textleser::Stand::fehlt)
    // (The native name: the drive names come from the settings being read.)
    befund->lesefehler = lesefehler_text("Fehler beim Lesen der Datei", in, from_utf8(native));
  if (in.stand() == Textleser::Stand::lesefehler) return 0;
  ini.lines.clear();
  return 1;
}

int ini_save(const std::string& native, const IniFile& ini) {
  return replace_file(native, ini_text(ini), true);
}

std::optional<std::string> ini_get(const IniFile& ini, std::string_view section, std::string_view key) {
  std::optional<std::string> found;
  for (const IniLine& line : ini.lines) {
    if (line.kind == IniLine::kEntry && equal_nocase(line.section, section) && equal_nocase(line.key, key)) {
      found = line.value;
    }
  }
  return found;
}

void ini_set(IniFile& ini, std::string_view section, std::string_view key, std::string_view value) {
  std::string text = std::string(key) + "=" + std::string(value);
  // A key that appears twice: the last entry is the one read (ini_get),
  // so it is the one rewritten.
  for (std::size_t i = ini.lines.size(); i-- > 0;) {
    IniLine& line = ini.lines[i];
    if (line.kind == IniLine::kEntry && equal_nocase(line.section, section) && equal_nocase(line.key, key)) {
      line.value = std::string(value);
      line.text = std::string(line.key) + "=" + std::string(value);
      return;
    }
  }
  std::size_t last_in_section = 0;
  bool have_section = false;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    const IniLine& line = ini.lines[i];
    if (!equal_nocase(line.section, section)) continue;
    // New entries go after the last entry (or the head) of the section,
    // before its trailing comments or blank lines.
    if (line.kind != IniLine::kOther) {
      have_section = true;
      last_in_section = i;
    }
  }
  IniLine entry;
  entry.kind = IniLine::kEntry;
  entry.text = text;
  entry.section = std::string(section);
  entry.key = std::string(key);
  entry.value = std::string(value);
  if (have_section) {
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(last_in_section + 1), std::move(entry));
    return;
  }
  IniLine head;
  head.kind = IniLine::kSection;
  head.text = "[" + std::string(section) + "]";
  head.section = std::string(section);
  ini.lines.push_back(std::move(head));
  ini.lines.push_back(std::move(entry));
}

bool ini_remove(IniFile& ini, std::string_view section, std::string_view key) {
  bool removed = false;
  for (std::size_t i = ini.lines.size(); i-- > 0;) {
    const IniLine& line = ini.lines[i];
    if (line.kind == IniLine::kEntry && equal_nocase(line.section, section) && equal_nocase(line.key, key)) {
      ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  return removed;
}

std::string home_folder() {
  std::string h = usable_home(env("HOME"));
  return h.empty() ? usable_home(home_from_user_database()) : h;
}

namespace {
// The program's folder in $<variable>, else in <below> of the home folder;
// "" when neither is known.
std::string user_folder(const char* variable, const char* below) {
  std::string base = env(variable);
  if (base.empty() || base.front() != '/') {
    const std::string h = home_folder();
    if (h.empty()) return {};
    base = h + below;
  }
  return with_slash(base) + kAppFolder;
}
}  // namespace

std::string user_config_dir() { return user_folder("XDG_CONFIG_HOME", "/.config"); }

std::string user_data_dir() { return user_folder("XDG_DATA_HOME", "/.local/share"); }

std::string user_config_path(std::string_view name) {
  std::string d = user_config_dir();
  return d.empty() ? d : d + std::string(name);
}

std::string user_data_path(std::string_view name) {
  std::string d = user_data_dir();
  return d.empty() ? d : d + std::string(name);
}

void set_program_folder(std::string_view native) {
  {
    ProgramFolder& p = program_folder_store();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.path = with_slash(std::string(native));
  }
  reload_settings();
}

std::string program_folder() {
  {
    ProgramFolder& p = program_folder_store();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (!p.path.empty()) return p.path;
  }
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string exe(buf, static_cast<std::size_t>(n));
  std::size_t cut = exe.find_last_of('/');
  return cut == std::string::npos ? std::string("./") : exe.substr(0, cut + 1);
}

std::vector<std::string> settings_files() {
  std::vector<std::string> files;
  // The installation: beside the program, or its "installation" folder there.
  files.push_back(program_folder() + kSettingsName);
  files.push_back(program_folder() + "installation/" + kSettingsName);
  std::string dirs = env("XDG_CONFIG_DIRS");
  if (dirs.empty()) dirs = "/etc/xdg";
  // XDG_CONFIG_DIRS lists the most important folder first: read it last.
  std::vector<std::string> system;
  std::size_t pos = 0;
  while (pos <= dirs.size()) {
    std::size_t end = dirs.find(':', pos);
    if (end == std::string::npos) end = dirs.size();
    std::string d = dirs.substr(pos, end - pos);
    if (!d.empty() && d.front() == '/') system.push_back(with_slash(d) + kAppFolder + kSettingsName);
    pos = end + 1;
  }
  files.insert(files.end(), system.rbegin(), system.rend());
  // No user folder known: installation-wide settings only.
  if (std::string user = user_config_path(kSettingsName); !user.empty()) files.push_back(user);
  return files;
}

std::optional<std::string> setting(std::string_view section, std::string_view key) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  load_locked(s);
  auto sec = s.values.find(section_key(section));
  if (sec == s.values.end()) return std::nullopt;
  auto it = sec->second.find(upper(key));
  if (it == sec->second.end()) return std::nullopt;
  return it->second;
}

int set_user_setting(std::string_view section, std::string_view key, std::string_view value) {
  std::string file = user_config_path(kSettingsName);
  if (file.empty()) return 1;  // no user folder to keep it in
  IniFile ini;
  ini_load(file, ini);
  ini_set(ini, to_utf8(section), to_utf8(key), to_utf8(value));
  if (ini_save(file, ini) != 0) return 1;
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.loaded) s.values[section_key(section)][upper(key)] = std::string(value);
  return 0;
}

std::vector<IniBefund> settings_findings() {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  load_locked(s);
  return s.findings;
}

void reload_settings() {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.loaded = false;
  s.values.clear();
  s.findings.clear();
}

std::string registry_section(std::string_view key) {
  std::string out;
  std::string part;
  auto flush = [&]() {
    if (part.empty()) return;
    if (!out.empty()) out += '\\';
    out += part;
    part.clear();
  };
  for (char c : trim_right(key)) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  for (std::string_view hive : {std::string_view("HKEY_LOCAL_MACHINE\\"), std::string_view("HKLM\\")}) {
    if (out.size() > hive.size() && equal_nocase(std::string_view(out).substr(0, hive.size()), hive)) {
      out.erase(0, hive.size());
      break;
    }
  }
  return out;
}

std::optional<std::string> registry_value(std::string_view key, std::string_view name) {
  std::string var = "WINKALMO64_REG_";
  for (char c : trim_right(name)) {
    char u = upper_l1(c);
    var += ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) ? u : '_';
  }
  if (const char* v = std::getenv(var.c_str())) return from_utf8(v);
  return setting(key, trim_right(name));
}

}  // namespace kbase
