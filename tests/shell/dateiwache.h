// Watches a folder from before a run starts (inotify): the first event on
// a name that the test is waiting for (made, deleted, moved in, written)
// stops the run at once with a signal: a program killed or held at the
// moment it writes a file. Oeffnungshalt holds a run inside its opening of
// a file, until the test lets it go.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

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

// Holds the first opening of a file in a folder whose name `gemeint` takes
// inside the system (a fanotify permission event), until loslassen(): the
// program that opens it waits there for certain, at that point of its work,
// with no signal that could come too late; every other opening in the
// folder goes through at once. Watching so needs the administrator's right
// (CAP_SYS_ADMIN): bereit() is false without it.
class Oeffnungshalt {
 public:
  Oeffnungshalt(const std::filesystem::path& ordner, std::function<bool(const std::string&)> gemeint)
      : gemeint_(std::move(gemeint)) {
    fd_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_LARGEFILE | O_CLOEXEC);
    if (fd_ < 0 || ::pipe2(ende_, O_CLOEXEC) != 0 ||
        ::fanotify_mark(fd_, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD, ordner.c_str()) != 0) {
      schliessen();
      return;
    }
    waechter_ = std::thread([this] { wachen(); });
  }
  ~Oeffnungshalt() {
    loslassen();
    if (waechter_.joinable()) {
      (void)!::write(ende_[1], "x", 1);
      waechter_.join();
    }
    schliessen();
  }
  Oeffnungshalt(const Oeffnungshalt&) = delete;
  Oeffnungshalt& operator=(const Oeffnungshalt&) = delete;

  bool bereit() const { return fd_ >= 0; }
  // The process held in its opening, once one is (-1 when none is within
  // the seconds given).
  pid_t gehalten(int sekunden) {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait_for(l, std::chrono::seconds(sekunden), [&] { return pid_ > 0; });
    return pid_;
  }
  // The held opening goes through.
  void loslassen() {
    std::lock_guard<std::mutex> l(m_);
    if (halt_fd_ >= 0) antworten(halt_fd_);
    halt_fd_ = -1;
  }

 private:
  void antworten(int fd) const {
    const fanotify_response r{fd, FAN_ALLOW};
    (void)!::write(fd_, &r, sizeof r);
    ::close(fd);
  }
  void wachen() {
    alignas(fanotify_event_metadata) char puffer[4096];
    for (;;) {
      pollfd p[2] = {{fd_, POLLIN, 0}, {ende_[0], POLLIN, 0}};
      if (::poll(p, 2, -1) < 0) continue;
      if (p[1].revents) return;
      const ssize_t n = ::read(fd_, puffer, sizeof puffer);
      auto* e = reinterpret_cast<fanotify_event_metadata*>(puffer);
      for (ssize_t rest = n; FAN_EVENT_OK(e, rest); e = FAN_EVENT_NEXT(e, rest)) {
        if (e->fd < 0) continue;
        char pfad[4096] = {};
        const std::string fdpfad = "/proc/self/fd/" + std::to_string(e->fd);
        const ssize_t k = ::readlink(fdpfad.c_str(), pfad, sizeof pfad - 1);
        const std::string name = k > 0 ? std::filesystem::path(std::string(pfad, std::size_t(k))).filename().string() : "";
        std::lock_guard<std::mutex> l(m_);
        if (pid_ < 0 && gemeint_(name)) {
          pid_ = e->pid;
          halt_fd_ = e->fd;
          cv_.notify_all();
        } else {
          antworten(e->fd);
        }
      }
    }
  }
  void schliessen() {
    for (int* f : {&fd_, &ende_[0], &ende_[1]})
      if (*f >= 0) ::close(std::exchange(*f, -1));
  }
  std::function<bool(const std::string&)> gemeint_;
  int fd_ = -1, ende_[2] = {-1, -1}, halt_fd_ = -1;
  pid_t pid_ = -1;
  std::mutex m_;
  std::condition_variable cv_;
  std::thread waechter_;
};

}  // namespace winkalmo
