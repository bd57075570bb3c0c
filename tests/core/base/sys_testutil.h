// Temporary folders, files and environment for the tests of the system
// services. Each fixture points the user's settings at its own folder.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace systest {

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalmo-sys-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

inline void write_file(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets environment variables for the lifetime of the object and restores
// their old values afterwards.
class EnvGuard {
 public:
  void set(const std::string& name, const std::string& value) {
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    remember(name);
    unsetenv(name.c_str());
  }
  ~EnvGuard() {
    for (const auto& [name, old] : old_) {
      if (old) {
        setenv(name.c_str(), old->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  void remember(const std::string& name) {
    if (old_.count(name)) return;
    const char* v = std::getenv(name.c_str());
    old_[name] = v ? std::optional<std::string>(v) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> old_;
};

// The home folder the user database gives the running user, as the program
// takes it: absolute and not "/" itself, without trailing "/"; "" otherwise.
inline std::string home_in_user_database() {
  const passwd* pw = getpwuid(getuid());
  std::string h = pw && pw->pw_dir ? pw->pw_dir : "";
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  return h.size() > 1 && h.front() == '/' ? h : std::string();
}

// A user id that the user database has no entry for.
inline uid_t uid_without_entry() {
  uid_t u = 54321;
  while (getpwuid(u)) ++u;
  return u;
}

// Runs f in a child process; its result (0..255) is the child's exit code,
// -1 when the child did not end normally.
template <typename F>
int in_child(F f) {
  const pid_t pid = fork();
  if (pid == 0) _exit(f());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace systest
