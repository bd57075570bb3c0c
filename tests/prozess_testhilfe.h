// Starting one of our programs from a test: an argument list (never a shell
// line), its environment, the standard streams to files, and the exit code.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testprozess {

constexpr int kNichtGestartet = -999;  // the program could not be started
constexpr int kNichtBeendet = -998;    // it ended by a signal

// A stream left empty is inherited; stdin defaults to /dev/null.
struct Umleitung {
  std::string ein = "/dev/null";
  std::string aus;
  std::string fehler;
};

// Starts args[0] (looked up on PATH when suchen) with the environment env
// ("NAME=value" each) without waiting: its process id, or -1.
inline pid_t starten(std::vector<std::string> args, std::vector<std::string> env, const Umleitung& u = {},
                     bool suchen = false) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!u.ein.empty()) posix_spawn_file_actions_addopen(&fa, 0, u.ein.c_str(), O_RDONLY, 0);
  if (!u.aus.empty()) posix_spawn_file_actions_addopen(&fa, 1, u.aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!u.fehler.empty())
    posix_spawn_file_actions_addopen(&fa, 2, u.fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int rc = suchen ? posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data())
                        : posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// Waits for a started program: its exit code, else kNichtBeendet.
inline int warten(pid_t pid) {
  int st = 0;
  if (waitpid(pid, &st, 0) != pid) return kNichtBeendet;
  return WIFEXITED(st) ? WEXITSTATUS(st) : kNichtBeendet;
}

// The processes started by pid and by its children, children first.
inline std::vector<pid_t> nachkommen(pid_t pid) {
  std::vector<pid_t> v;
  std::error_code f;
  for (const auto& e : std::filesystem::directory_iterator("/proc", f)) {
    const std::string n = e.path().filename().string();
    if (n.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream st(e.path() / "stat");
    std::string zeile;
    std::getline(st, zeile);
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const auto k = zeile.rfind(')');
    if (k == std::string::npos) continue;
    char zustand = 0;
    long eltern = 0;
    if (std::sscanf(zeile.c_str() + k + 1, " %c %ld", &zustand, &eltern) != 2 || eltern != pid) continue;
    const pid_t kind = pid_t(std::stol(n));
    for (pid_t k2 : nachkommen(kind)) v.push_back(k2);
    v.push_back(kind);
  }
  return v;
}

constexpr int kZeitUeberschritten = -997;  // it ran longer than allowed

// Waits at most `sekunden` for a started program: its exit code, else
// kNichtBeendet, or kZeitUeberschritten when it ran too long; then it is
// killed with everything it started, so that a hanging run cannot hold up
// the tests.
inline int warten_hoechstens(pid_t pid, int sekunden) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  int st = 0;
  while (std::chrono::steady_clock::now() < ende) {
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : kNichtBeendet;
    if (r < 0) return kNichtBeendet;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (pid_t k : nachkommen(pid)) ::kill(k, SIGKILL);
  ::kill(pid, SIGKILL);
  waitpid(pid, &st, 0);
  return kZeitUeberschritten;
}

// Runs args[0] and waits for it. The exit code, else one of the two codes
// above.
inline int ausfuehren(std::vector<std::string> args, std::vector<std::string> env, const Umleitung& u = {},
                      bool suchen = false) {
  const pid_t pid = starten(std::move(args), std::move(env), u, suchen);
  return pid < 0 ? kNichtGestartet : warten(pid);
}

// The environment of this test process ("NAME=value" each).
inline std::vector<std::string> eigene_umgebung() {
  std::vector<std::string> v;
  for (char** e = ::environ; *e; ++e) v.emplace_back(*e);
  return v;
}

}  // namespace testprozess
