// The scratch folder of a benchmark program: made under the system's
// temporary folder on first use and removed with everything in it when the
// program ends.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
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
// start, -101 when it ended by a signal; with `verbrauch` the run's own
// resource use (CPU times, peak resident size).
inline int spawn(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::vector<std::string>& env, struct rusage* verbrauch = nullptr) {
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
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  if (verbrauch) *verbrauch = ru;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -101;
}

// The Debian package's python3 (with its ezdxf, scipy) on a script given as
// text, run in cwd; what it printed, or nothing when it could not start.
inline std::optional<std::string> python_output(const std::string& script, const std::vector<std::string>& args,
                                 const std::filesystem::path& cwd) {
  std::vector<std::string> all = {"/usr/bin/python3", "-c", script};
  all.insert(all.end(), args.begin(), args.end());
  std::filesystem::create_directories(cwd);
  if (spawn(all, cwd, {}) == -100) return std::nullopt;
  std::ifstream in(cwd / "stdout.txt");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A python3 script that prints the seconds of its own work: s = those
// seconds; "" when they came back, else why not ("python3 not started",
// "python3-ezdxf missing": it printed no time).
inline std::string python_sekunden(const std::string& script, const std::vector<std::string>& args,
                                   const std::filesystem::path& cwd, double& s) {
  const auto aus = python_output(script, args, cwd);
  if (!aus) return "python3 not started";
  s = NAN;
  std::istringstream(*aus) >> s;
  return s >= 0 ? "" : "python3-ezdxf missing";
}

// Largest difference of two series relative to the largest value of the
// second (not a number when they cannot be compared).
inline double relative_difference(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.empty() || a.size() != b.size()) return NAN;
  double d = 0, top = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    d = std::max(d, std::fabs(a[i] - b[i]));
    top = std::max(top, std::fabs(b[i]));
  }
  return top > 0 ? d / top : NAN;
}

// Milliseconds between two instants, and the median of paired-round
// timings.
inline double ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}
inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? NAN : v[v.size() / 2];
}

// spawn, timed: the whole-process time in seconds goes to `seconds`.
inline int timed_spawn(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                       const std::vector<std::string>& env, double& seconds) {
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = spawn(args, cwd, env);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return rc;
}

// WinSULM (exe) on <dir>/<name>.slm with a work-file table of its own in
// dir/tap (by default the largest work vector), timed. Its exit code.
inline int timed_winsulm(const std::string& exe, const std::filesystem::path& dir, const std::string& name,
                         double& seconds, long long work_words = 90000000) {
  std::filesystem::create_directories(dir / "tap");
  std::string tap = "; Arbeitsvektor : " + std::to_string(work_words) + "\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + (dir / ("w" + std::to_string(i) + ".tmp")).string() + "\"\n";
  write_file(dir / "tap" / "sulmtap.def", tap);
  return timed_spawn({exe, (dir / (name + ".slm")).string()}, dir, {"sulm2011=" + (dir / "tap").string()}, seconds);
}

// CalculiX's ccx on <dir>/<name>.inp, one thread, timed. Its exit code.
inline int timed_ccx(const std::filesystem::path& dir, const std::string& name, double& seconds) {
  return timed_spawn({"ccx", "-i", name}, dir, {"OMP_NUM_THREADS=1", "CCX_NPROC_EQUATION_SOLVER=1"}, seconds);
}

// The last lines of a protocol file, joined by " | " (why a run failed).
inline std::string protocol_tail(const std::filesystem::path& inf) {
  std::ifstream in(inf);
  std::string l, tail;
  while (std::getline(in, l)) tail = tail.substr(tail.size() > 300 ? tail.size() - 300 : 0) + l + " | ";
  return tail;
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

// Follows a program that writes its transcript line by line: until the
// child `pid` ends, every new whole line of the file `pfad` goes to `zeile`
// with the time it was read (woken by inotify as the file grows, at least
// every 20 ms). A child still running after `hoechstens` is killed: false.
inline bool zeilen_verfolgen(pid_t pid, const std::filesystem::path& pfad, std::chrono::steady_clock::duration hoechstens,
                             const std::function<void(std::string_view, std::chrono::steady_clock::time_point)>& zeile) {
  const int ino = inotify_init1(IN_NONBLOCK);
  inotify_add_watch(ino, pfad.c_str(), IN_MODIFY);
  const auto ende = std::chrono::steady_clock::now() + hoechstens;
  alignas(inotify_event) char puffer[4096];
  std::ifstream in(pfad, std::ios::binary);
  std::string rest;
  auto lesen = [&] {
    const auto jetzt = std::chrono::steady_clock::now();
    in.clear();
    rest.append(std::istreambuf_iterator<char>(in), {});
    std::size_t a = 0;
    for (std::size_t e; (e = rest.find('\n', a)) != std::string::npos; a = e + 1)
      zeile(std::string_view(rest.data() + a, e - a), jetzt);
    rest.erase(0, a);
  };
  bool beendet = true;
  for (;;) {
    pollfd p{ino, POLLIN, 0};
    ::poll(&p, 1, 20);
    while (::read(ino, puffer, sizeof puffer) > 0) {
    }
    lesen();
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      lesen();
      break;
    }
    if (std::chrono::steady_clock::now() > ende) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      beendet = false;
      break;
    }
  }
  ::close(ino);
  return beendet;
}

}  // namespace benchutil
