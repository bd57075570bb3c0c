// Runs a plane model (hand-written in tests/solver/data, or written by a
// test) through the program WinSULM itself, in a directory of its own, with
// a time limit: a run that waits for the console or loops is stopped and
// reported, not waited for.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../solver_test_util.h"
#include "../winsulm_process.h"
#include "tests/prozess_testhilfe.h"

#ifdef WINSULM_EXE

namespace planeprocess {

constexpr int kTimedOut = -997;  // stopped after the time limit
constexpr int kStopped = -996;   // stopped because the caller's condition held

// Runs the model text `slm` as <dir>/model.slm; the exit code of the
// program, or kTimedOut. With `stop`, asked every 10 ms while the program
// runs, the run is ended as soon as it returns true (kStopped).
inline int run_text(const soltest::TempDir& dir, const std::string& slm, int seconds = 60,
                    const std::function<bool()>& stop = {}) {
  std::filesystem::create_directories(dir.path() / "tap");
  std::string tap = "; Arbeitsvektor : 200000\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + dir.file("w" + std::to_string(i)) + "\"\n";
  soltest::write_file(dir.file("tap/sulmtap.def"), tap);
  soltest::write_file(dir.file("model.slm"), slm);
  const pid_t pid = testprozess::starten({WINSULM_EXE, dir.file("model.slm")}, soltest::run_environment(dir),
                                         {"/dev/null", dir.file("console.txt"), ""});
  if (pid < 0) return testprozess::kNichtGestartet;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int st = 0;
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : testprozess::kNichtBeendet;
    if (r < 0) return testprozess::kNichtBeendet;
    const bool timed_out = std::chrono::steady_clock::now() > end;
    if (timed_out || (stop && stop())) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      return timed_out ? kTimedOut : kStopped;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Runs the data file `name` (tests/solver/data) as <dir>/model.slm.
inline int run_program(const soltest::TempDir& dir, const std::string& name, int seconds = 60) {
  return run_text(dir, soltest::read_file(std::string(KALMO_TEST_DATA) + "/solver/data/" + name), seconds);
}

// The last characters of the run's protocol, for a failure message.
inline std::string protocol_tail(const soltest::TempDir& dir) {
  const std::string inf = soltest::read_file(dir.file("model.inf"));
  return inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
}

}  // namespace planeprocess

#endif
