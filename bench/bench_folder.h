// The scratch folder of a benchmark program: made under the system's
// temporary folder on first use and removed with everything in it when the
// program ends.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace benchutil {

// The folder's name is the stem with a unique suffix; the stem of the first
// call names it.
inline const std::string& scratch_folder(std::string_view stem) {
  static const std::string dir = [stem] {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) std::abort();
    return std::string(buf.data());
  }();
  // Registered once the name is complete, so that the removal runs before
  // the name itself is destroyed at exit.
  static const bool removal = std::atexit([] { std::filesystem::remove_all(dir); }) == 0;
  (void)removal;
  return dir;
}

// Writes a text file.
inline void write_file(const std::filesystem::path& p, const std::string& s) {
  std::ofstream o(p, std::ios::binary);
  o << s;
}

// Runs a program in cwd with extra environment entries, standard output and
// error to files there, and waits. Its exit code, -100 when it could not
// start, -101 when it ended by a signal.
inline int spawn(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envs;
  for (char** e = ::environ; *e; ++e) envs.emplace_back(*e);
  for (const auto& e : env) envs.push_back(e);
  std::vector<char*> envp;
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, (cwd / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, (cwd / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(cwd);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  std::filesystem::current_path(old);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -100;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -101;
}

// The displacement of equation eq (its sign a constraint mark) from the
// solver's ".ver" file: 4-byte little-endian reals, one per equation.
inline float ver_value(const std::string& path, int eq) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(4 * static_cast<std::streamoff>((eq < 0 ? -eq : eq) - 1));
  unsigned char b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  const std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}

}  // namespace benchutil
