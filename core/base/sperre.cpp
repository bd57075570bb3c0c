#include "core/base/sperre.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "core/base/savefile.h"
#include "core/base/winpath.h"

namespace kbase {

namespace {

struct gehaltene_sperre {
  int fd = -1;
  std::string pfad;     // the lock file
  std::string native;   // the locked file
  ~gehaltene_sperre() { freigeben(); }
  void freigeben() {
    if (fd < 0) return;
    // Removed while still locked: a program that opens the old file now
    // finds it gone from the folder when it checks, and tries again.
    ::unlink(pfad.c_str());
    ::close(fd);
    fd = -1;
    pfad.clear();
    native.clear();
  }
};

gehaltene_sperre& sperre() {
  static gehaltene_sperre s;
  return s;
}

std::vector<std::pair<dev_t, ino_t>>& geschuetzt() {
  static std::vector<std::pair<dev_t, ino_t>> g;
  return g;
}

// "user auf host (Prozess n)", the note the holder writes.
std::string notiz() {
  std::string user;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) user = pw->pw_name;
  if (user.empty())
    if (const char* u = std::getenv("USER")) user = u;
  if (user.empty()) user = "?";
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) host[0] = '?';
  return user + " auf " + host + " (Prozess " + std::to_string(::getpid()) + ")";
}

std::string inhalt(int fd) {
  std::string s;
  char buf[256];
  for (std::int64_t off = 0; s.size() < 1024;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, off);
    if (n <= 0) break;
    s.append(buf, static_cast<std::size_t>(n));
    off += n;
  }
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

std::string sperrdatei(const std::string& native) { return native + "-sperre"; }

namespace {

// The name of the user who owns the lock file (its uid where the system
// knows no name): the holder of a lock file this user may not read.
std::string eigentuemer(const std::string& pfad) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) return "?";
  if (const passwd* pw = ::getpwuid(st.st_uid); pw && pw->pw_name && pw->pw_name[0]) return pw->pw_name;
  return std::to_string(st.st_uid);
}

bool selbe_datei(int fd, const std::string& pfad) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(pfad.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int sperren(int fd, int art) {
  int r = 0;
  do r = ::flock(fd, art | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

// A lock file this user may read but not write (made by a colleague whose
// umask or rights it has): a read lock tests for its holder's lock. Held:
// -1 and fremd. Held by nobody: a lock file left behind, which is removed
// while the read lock keeps every other taker out, so that the next try
// makes one of this user's; true then. False (art ohne) where it cannot be
// removed: no lock can be made.
bool nur_lesbar(int fd, const std::string& pfad, std::string& inhaber, sperre_art& art) {
  const int r = sperren(fd, LOCK_SH);
  if (r == EWOULDBLOCK) {
    inhaber = inhalt(fd);
    if (inhaber.empty()) inhaber = "?";
    art = sperre_art::fremd;
    return false;
  }
  const bool weg = r == 0 && (!selbe_datei(fd, pfad) || ::unlink(pfad.c_str()) == 0 || errno == ENOENT);
  art = sperre_art::ohne;
  return weg;
}

// Locks the lock file pfad of the file native: the open, locked file
// descriptor (its note written), or -1 with the reason: another process
// holds it (`inhaber` its note) or no lock file can be made. A lock file made
// here has the file's rights (create_like), so that everyone who may write
// the file may take its lock. A lock file that this user may read but not
// write is tested by a read lock; one that this user may not even read is
// taken for held by its owner (a lock nobody can test is never ignored).
int fassen(const std::string& pfad, const std::string& native, std::string& inhaber, sperre_art& art) {
  for (int versuch = 0; versuch < 5; ++versuch) {
    int fd = -1;
    do fd = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT) {
      fd = create_like(pfad, native, O_RDWR);
      if (fd < 0 && errno == EEXIST) continue;  // made by another meanwhile
    } else if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      do fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
      while (fd < 0 && errno == EINTR);
      if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        inhaber = eigentuemer(pfad);
        art = sperre_art::fremd;
        return -1;
      }
      if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile
      if (fd < 0) break;
      const bool weg = nur_lesbar(fd, pfad, inhaber, art);
      ::close(fd);
      if (art == sperre_art::fremd) return -1;
      if (weg) continue;
      break;
    }
    if (fd < 0) break;
    if (const int r = sperren(fd, LOCK_EX); r != 0) {
      const bool belegt = r == EWOULDBLOCK;
      if (belegt) inhaber = inhalt(fd);
      ::close(fd);
      if (!belegt) break;
      if (inhaber.empty()) inhaber = "?";
      art = sperre_art::fremd;
      return -1;
    }
    // The lock file may have been removed by its last holder between our
    // opening and locking it: then the lock is on a file nobody else sees.
    if (selbe_datei(fd, pfad)) {
      const std::string n = notiz() + "\n";
      if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, n.data(), n.size(), 0);
      art = sperre_art::gehalten;
      return fd;
    }
    ::close(fd);
  }
  art = sperre_art::ohne;
  return -1;
}

}  // namespace

sperre_art sperre_nehmen(const std::string& datei, std::string& inhaber) {
  inhaber.clear();
  const std::string native = native_path(datei, PathUse::write);
  auto& s = sperre();
  if (s.fd >= 0 && s.native == native) return sperre_art::gehalten;
  sperre_loesen();
  if (native.empty()) return sperre_art::ohne;
  const std::string pfad = sperrdatei(native);
  sperre_art art = sperre_art::ohne;
  const int fd = fassen(pfad, native, inhaber, art);
  if (art == sperre_art::fremd) nur_lesen(datei);
  if (fd < 0) return art;
  s.fd = fd;
  s.pfad = pfad;
  s.native = native;
  return art;
}

bool unter_sperre(const std::string& datei, const std::function<void()>& arbeit) {
  const std::string native = native_path(datei, PathUse::write);
  const auto& s = sperre();
  if (s.fd >= 0 && s.native == native) {
    arbeit();
    return true;
  }
  if (native.empty()) return false;
  const std::string pfad = sperrdatei(native);
  std::string inhaber;
  sperre_art art = sperre_art::ohne;
  const int fd = fassen(pfad, native, inhaber, art);
  if (art == sperre_art::fremd) return false;
  arbeit();
  if (fd >= 0) {
    ::unlink(pfad.c_str());
    ::close(fd);
  }
  return true;
}

sperre_art Dateisperre::nehmen(const std::string& datei, std::string& inhaber) {
  loesen();
  inhaber.clear();
  const std::string native = native_path(datei, PathUse::write);
  if (native.empty()) return sperre_art::ohne;
  sperre_art art = sperre_art::ohne;
  const std::string ziel = follow_links(native);
  if (ziel.empty()) return sperre_art::ohne;
  const std::string pfad = sperrdatei(ziel);
  fd_ = fassen(pfad, ziel, inhaber, art);
  if (fd_ >= 0) pfad_ = pfad;
  return art;
}

void Dateisperre::loesen() {
  if (fd_ < 0) return;
  ::unlink(pfad_.c_str());
  ::close(fd_);
  fd_ = -1;
  pfad_.clear();
}

void sperre_loesen() {
  sperre().freigeben();
  geschuetzt().clear();
}

void nur_lesen(const std::string& datei) {
  struct stat st {};
  if (::stat(native_path(datei).c_str(), &st) != 0) return;
  for (const auto& g : geschuetzt())
    if (g.first == st.st_dev && g.second == st.st_ino) return;
  geschuetzt().emplace_back(st.st_dev, st.st_ino);
}

bool nur_lesen(dev_t dev, ino_t ino) {
  for (const auto& g : geschuetzt())
    if (g.first == dev && g.second == ino) return true;
  return false;
}

bool nur_lesen_pfad(const std::string& datei) {
  if (geschuetzt().empty()) return false;
  struct stat st {};
  return ::stat(native_path(datei).c_str(), &st) == 0 && nur_lesen(st.st_dev, st.st_ino);
}

}  // namespace kbase
