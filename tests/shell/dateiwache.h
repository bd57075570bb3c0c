// Watches a folder from before a run starts (inotify): the first event on
// a name that the test is waiting for (made, deleted, moved in, written)
// stops the run at once with a signal: a program killed or held at the
// moment it writes a file.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace winkalmo {

struct Dateiwache {
  int fd = -1;
  explicit Dateiwache(const std::filesystem::path& ordner) : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd >= 0) ::inotify_add_watch(fd, ordner.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MODIFY);
  }
  ~Dateiwache() {
    if (fd >= 0) ::close(fd);
  }
  Dateiwache(const Dateiwache&) = delete;
  Dateiwache& operator=(const Dateiwache&) = delete;
  // True when the signal was sent at the first event on a name that
  // `gemeint` takes; false when the run ended first or nothing came within
  // a minute.
  bool anhalten_bei(pid_t pid, int signal, const std::function<bool(const std::string&)>& gemeint) const {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    alignas(inotify_event) char puffer[4096];
    while (fd >= 0 && std::chrono::steady_clock::now() < ende) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
        continue;
      }
      const ssize_t n = ::read(fd, puffer, sizeof puffer);
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(puffer + i);
        if (e->len && gemeint(e->name)) {
          ::kill(pid, signal);
          return true;
        }
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return false;
  }
};

}  // namespace winkalmo
