// The solver program itself from a test: a temporary folder with its
// work-file table, the environment that points the program at it (and at
// user folders of its own there), and
// runs on a model file of the folder (console to console.txt).
#pragma once
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "solver_test_util.h"
#include "tests/prozess_testhilfe.h"

namespace soltest {

// The environment of a WinSULM process started by a test in `dir`: the run
// folders of `dir` (run_folders) and `extra` ("NAME=value" each), then the
// test process's own environment without the variables set here, so that
// the program never sees the user's own folders.
inline std::vector<std::string> run_environment(const TempDir& dir, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> env;
  for (const auto& [name, value] : run_folders(dir)) env.push_back(name + "=" + value);
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<std::string> set;
  for (const auto& e : env) set.push_back(e.substr(0, e.find('=') + 1));
  for (auto& e : testprozess::eigene_umgebung()) {
    bool own = true;
    for (const auto& n : set) own = own && e.compare(0, n.size(), n) != 0;
    if (own) env.push_back(std::move(e));
  }
  return env;
}

class WinsulmFolder {
 public:
  explicit WinsulmFolder(int words = 200000) {
    std::filesystem::create_directories(dir_.path() / "tap");
    std::string tap = "; Arbeitsvektor : " + std::to_string(words) + "\n";
    for (int i = 1; i <= 13; ++i) tap += "\"" + dir_.file("w" + std::to_string(i)) + "\"\n";
    write_file(dir_.file("tap/sulmtap.def"), tap);
    env_ = run_environment(dir_);
  }
  std::string file(const std::string& name) const { return dir_.file(name); }
  // Copies a model of the test data (solver/data/<data>) in as <name>.slm.
  void put_data(const std::string& name, const std::string& data) const {
    write_file(file(name + ".slm"), read_file(std::string(KALMO_TEST_DATA) + "/solver/data/" + data));
  }
#ifdef WINSULM_EXE
  // Starts the program on <name>.slm without waiting (process id or -1).
  pid_t start(const std::string& name) const {
    return testprozess::starten({WINSULM_EXE, file(name + ".slm")}, env_, {"/dev/null", file("console.txt"), ""});
  }
  // Runs the program on <name>.slm: its exit code (or the codes of the
  // process helper).
  int run(const std::string& name) const {
    return testprozess::ausfuehren({WINSULM_EXE, file(name + ".slm")}, env_, {"/dev/null", file("console.txt"), ""});
  }
  // Starts the program on <name>.slm and waits until its console shows
  // `text` (a run in its steps): the process, or -1 when it ended before or
  // did not get there within a minute.
  pid_t start_until(const std::string& name, const std::string& text) const {
    const pid_t pid = start(name);
    if (pid <= 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (read_file(file("console.txt")).find(text) == std::string::npos) {
      if (waitpid(pid, &status, WNOHANG) != 0) return -1;
      if (std::chrono::steady_clock::now() > until) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pid;
  }
#endif
  // Waits for a started process at most `limit`: its exit code, -2 when a
  // signal ended it, or -1 when it was still running (it is then killed).
  // `took` gets the time waited.
  static int wait_at_most(pid_t pid, std::chrono::milliseconds limit, std::chrono::steady_clock::duration& took) {
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - start < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    took = std::chrono::steady_clock::now() - start;
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }
  // The protocol of a run, its last n characters.
  std::string inf_tail(const std::string& name, std::size_t n = 2000) const {
    const std::string s = read_file(file(name + ".inf"));
    return s.substr(s.size() > n ? s.size() - n : 0);
  }

 private:
  TempDir dir_;
  std::vector<std::string> env_;
};

}  // namespace soltest
