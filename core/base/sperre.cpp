#include "core/base/sperre.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "core/base/journal.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"

namespace kbase {

namespace {

// The bytes of a project file whose locks say who has it: kHalter its
// holder (exclusive), kSichern a save under way (exclusive) and the readers
// of other programs meanwhile (shared). Far behind any content.
constexpr off_t kHalter = off_t(1) << 62;
constexpr off_t kSichern = kHalter + 1;

int g_sperrfehler = 0;

// The host's name as the note gives it.
std::string rechnername() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) return "?";
  return host;
}

// "user auf host (Prozess n)", the holder's line of the note this process
// writes.
std::string eigene_zeile() {
  std::string user;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) user = pw->pw_name;
  if (user.empty())
    if (const char* u = std::getenv("USER")) user = u;
  if (user.empty()) user = "?";
  return user + " auf " + rechnername() + " (Prozess " + std::to_string(::getpid()) + ")";
}

// The note this process writes into the lock file of the file st (nullptr:
// a file not there yet): "Inode N", the file it is made for, then the
// holder's line. The inode comes first so that a build before, which takes
// host and process from the end of the note, still reads them.
std::string eigene_notiz(const struct stat* st) {
  const std::string zeile = eigene_zeile() + "\n";
  return st ? "Inode " + std::to_string(st->st_ino) + "\n" + zeile : zeile;
}

// A lock file's note: the holder's line, and the inode of the file it was
// made for where it names one (a note of a build before names none).
struct Notiz {
  std::string zeile;
  bool mit_inode = false;
  unsigned long long inode = 0;
};

Notiz notiz_lesen(std::string_view inhalt) {
  Notiz n;
  if (inhalt.rfind("Inode ", 0) == 0) {
    const auto ende = inhalt.find('\n');
    std::string_view zahl = inhalt.substr(6, ende == std::string_view::npos ? ende : ende - 6);
    while (!zahl.empty() && zahl.back() == '\r') zahl.remove_suffix(1);
    const auto [p, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), n.inode);
    if (!zahl.empty() && fehler == std::errc() && p == zahl.data() + zahl.size()) {
      n.mit_inode = true;
      inhalt = ende == std::string_view::npos ? std::string_view() : inhalt.substr(ende + 1);
    }
  }
  while (!inhalt.empty() && (inhalt.back() == '\n' || inhalt.back() == '\r' || inhalt.back() == ' '))
    inhalt.remove_suffix(1);
  n.zeile = std::string(inhalt);
  return n;
}

// The machine and process a holder's line names; false for a line of no
// holder (empty, not of this form).
bool halter_teile(const std::string& n, std::string& host, pid_t& pid) {
  const auto p = n.rfind(" (Prozess ");
  if (p == std::string::npos || n.back() != ')') return false;
  const auto a = n.rfind(" auf ", p);
  if (a == std::string::npos) return false;
  const std::string zahl = n.substr(p + 10, n.size() - p - 11);
  if (zahl.empty() || zahl.size() > 9 || zahl.find_first_not_of("0123456789") != std::string::npos) return false;
  host = n.substr(a + 5, p - a - 5);
  pid = static_cast<pid_t>(std::stol(zahl));
  return true;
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

// The note of a lock file that its maker may be writing just now (made
// under its name where the file system makes no file without one): waited
// for a moment.
std::string notiz_abwarten(int fd) {
  std::string n = inhalt(fd);
  for (int i = 0; n.empty() && i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    n = inhalt(fd);
  }
  return n;
}

// The note of a lock file after the system's lock was asked for it (r its
// answer): as it stands where that lock tells whether a holder has it
// (taken, or held by another), else waited for as its maker may be writing
// it just now.
std::string notiz_nach(int fd, int r) { return r == 0 || r == EWOULDBLOCK ? inhalt(fd) : notiz_abwarten(fd); }

// Whether the process runs: 1 it does (`beginn` when it began, seconds
// since the epoch), 0 it has ended (not yet reaped by its parent), -1 the
// system does not say.
int prozess(pid_t pid, double& beginn) {
  std::ifstream st("/proc/" + std::to_string(pid) + "/stat");
  std::string zeile;
  if (!std::getline(st, zeile)) return -1;
  // "pid (name) state ...": the name may hold blanks and brackets; the
  // start is the 22nd field, in clock ticks since the boot.
  const auto k = zeile.rfind(')');
  if (k == std::string::npos) return -1;
  std::istringstream felder(zeile.substr(k + 1));
  std::string f;
  for (int i = 3; i <= 22 && felder >> f; ++i) {
    if (i == 3 && (f == "Z" || f == "X")) return 0;
    if (i < 22) continue;
    std::ifstream stat("/proc/stat");
    for (std::string z; std::getline(stat, z);)
      if (z.rfind("btime ", 0) == 0) {
        const long tick = ::sysconf(_SC_CLK_TCK);
        if (tick <= 0) return -1;
        beginn = std::stod(z.substr(6)) + std::stod(f) / static_cast<double>(tick);
        return 1;
      }
  }
  return -1;
}

// Whom a note names as holding the file.
enum class halter_art {
  keiner,    // nobody: the lock file is left behind
  laeuft,    // a process of this machine that runs
  ungewiss,  // one that may be gone: only the user can tell
};

// Judges the note (of the lock file fd) of the file datei (nullptr: not
// there yet). A process of another machine cannot be asked: ungewiss,
// whatever file it names (a share may give every machine inode numbers of
// its own). One of this machine, not this process, holds the file while it
// runs (an ended one its parent has not reaped yet does not; only ESRCH of
// kill says it has ended: EPERM is another user's live process) and began
// before the note was written (a later process may have got the number of a
// holder that ended, after a restart of the machine most of all), when the
// note names that file's inode or none (a build before's): a note naming
// another inode was copied with a copy of the folder. The inode, not the
// device: another mount of the file system (bindfs, a share mounted twice)
// shows the file under another device number but its own inode number. A
// process that the system does not show (no /proc) may be gone: ungewiss.
// A note of no holder (empty, not of this form) names none.
halter_art haelt(const Notiz& n, int fd, const struct stat* datei) {
  std::string host;
  pid_t pid = 0;
  if (!halter_teile(n.zeile, host, pid)) return halter_art::keiner;
  if (host != rechnername()) return halter_art::ungewiss;
  if (n.mit_inode && datei && n.inode != static_cast<unsigned long long>(datei->st_ino)) return halter_art::keiner;
  if (pid <= 0 || pid == ::getpid()) return halter_art::keiner;
  if (::kill(pid, 0) != 0 && errno == ESRCH) return halter_art::keiner;
  struct stat st {};
  double beginn = 0.0;
  const int laeuft = prozess(pid, beginn);
  if (laeuft == 0) return halter_art::keiner;
  if (laeuft < 0 || ::fstat(fd, &st) != 0) return halter_art::ungewiss;
  // Two seconds for the clock's steps (on a share: the server's clock).
  return beginn <= static_cast<double>(st.st_mtim.tv_sec) + 2.0 ? halter_art::laeuft : halter_art::keiner;
}

// Fills v (where given) with the note of the lock file fd at pfad (its
// content inhalt), whose holder may be gone.
void verwaist_fuellen(verwaiste_sperre* v, int fd, const std::string& pfad, const std::string& inhalt,
                      const Notiz& n) {
  struct stat st {};
  if (!v || ::fstat(fd, &st) != 0) return;
  std::string host;
  pid_t pid = 0;
  v->notiz = n.zeile;
  v->sperrdatei = pfad;
  v->zeit = st.st_mtime;
  v->anderer_rechner = halter_teile(n.zeile, host, pid) && host != rechnername();
  v->inhalt = inhalt;
  v->inode = st.st_ino;
}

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

// True when the lock file (open as fd at pfad) is still this process's own:
// the file in the folder, with this process's note.
bool eigene(int fd, const std::string& pfad) {
  return selbe_datei(fd, pfad) && notiz_lesen(inhalt(fd)).zeile == eigene_zeile();
}

// Removes the lock file of this process while it is still its own (or
// without a note: the disk had no room for it).
void entfernen(int fd, const std::string& pfad) {
  if (eigene(fd, pfad) || (selbe_datei(fd, pfad) && inhalt(fd).empty())) ::unlink(pfad.c_str());
}

// The system's lock of a lock file: 0 taken, EWOULDBLOCK held by another,
// another errno where the system locks nothing here (ENOLCK).
int sperren(int fd, int art) {
  if (g_sperrfehler != 0) return g_sperrfehler;
  int r = 0;
  do r = ::flock(fd, art | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

// One byte of a file, for a lock of the art F_RDLCK, F_WRLCK or F_UNLCK.
struct flock ein_byte(off_t byte, short art) {
  struct flock l {};
  l.l_type = art;
  l.l_whence = SEEK_SET;
  l.l_start = byte;
  l.l_len = 1;
  return l;
}

// A lock of one byte of a file, held by this opening of it (fd): the same
// results.
int byte_sperren(int fd, off_t byte, short art) {
  if (g_sperrfehler != 0) return g_sperrfehler;
  struct flock l = ein_byte(byte, art);
  int r = 0;
  do r = ::fcntl(fd, F_OFD_SETLK, &l);
  while (r != 0 && errno == EINTR);
  if (r == 0) return 0;
  return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : errno;
}

// True when another opening holds a lock of the byte that a write lock
// would meet.
bool byte_belegt(int fd, off_t byte) {
  if (g_sperrfehler != 0) return false;
  struct flock l = ein_byte(byte, F_WRLCK);
  return ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

}  // namespace

void detail::namen_der_datei(const std::string& native, const struct stat& st, const std::string& endung,
                     const std::function<void(const std::string&)>& f) {
  const std::string ordner = folder_of(native);
  DIR* d = ::opendir(ordner.c_str());
  if (!d) return;
  std::vector<std::string> treffer;
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n.size() <= endung.size() || n.compare(n.size() - endung.size(), endung.size(), endung) != 0) continue;
    struct stat b {};
    const std::string pfad = in_folder(ordner, n);
    if (::stat(pfad.substr(0, pfad.size() - endung.size()).c_str(), &b) == 0 && b.st_dev == st.st_dev &&
        b.st_ino == st.st_ino)
      treffer.push_back(pfad);
  }
  ::closedir(d);
  for (const std::string& t : treffer) f(t);
}

namespace {

using detail::namen_der_datei;

// Whether the lock file (open for reading at pfad) of the file st is held:
// by the system's lock, or by a note that counts (v filled where its holder
// may be gone). Its holder's line, "?" for none.
bool haelt_jemand(int fd, const std::string& pfad, const struct stat& st, std::string& inhaber,
                  verwaiste_sperre* v) {
  const int r = sperren(fd, LOCK_SH);
  const std::string text = notiz_nach(fd, r);
  const Notiz n = notiz_lesen(text);
  const halter_art h = r == EWOULDBLOCK ? halter_art::laeuft : haelt(n, fd, &st);
  if (h == halter_art::ungewiss) verwaist_fuellen(v, fd, pfad, text, n);
  if (r == 0) (void)sperren(fd, LOCK_UN);
  inhaber = n.zeile.empty() ? "?" : n.zeile;
  return h != halter_art::keiner;
}

// The note of a program that holds the file st by another of its names in
// its folder (a hard link): empty when none does (v filled where its holder
// may be gone). `eigene` is this program's lock file.
std::string anderer_halter(const std::string& native, const struct stat& st, const std::string& eigene,
                           verwaiste_sperre* v = nullptr) {
  std::string halter;
  namen_der_datei(native, st, "-sperre", [&](const std::string& pfad) {
    if (pfad == eigene || !halter.empty()) return;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::string n;
    if (haelt_jemand(fd, pfad, st, n, v)) halter = n;
    ::close(fd);
  });
  return halter;
}

// Removes a lock file left behind (open as fd at pfad, its note naming no
// holder) where the system locks nothing, so that of several takers that
// find it one alone removes it: the one who makes its mark (the lock file's
// inode in the name, made exclusively), under which no one else removes it;
// the others wait for the mark to go meanwhile (a mark left by a taker that
// ended within these few steps goes after ten seconds). With `erwartet`
// (a note the user has agreed to take over) it is removed only while it
// holds that content and no system lock of it is held. True when the file
// is gone (or another lock file, or another note, is there now): the next
// try takes that. False, with the reason, when it cannot be removed.
bool verlassene_entfernen(int fd, const std::string& pfad, int& grund, const std::string* erwartet = nullptr) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    grund = errno;
    return false;
  }
  const std::string marke = pfad + "." + std::to_string(st.st_ino);
  for (int i = 0; i < 200; ++i) {
    const int m = ::open(marke.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m >= 0) {
      ::close(m);
      bool weg = true;
      const auto unveraendert = [&] {
        if (!erwartet) return true;
        const int r = sperren(fd, LOCK_SH);
        if (r == 0) (void)sperren(fd, LOCK_UN);
        return r != EWOULDBLOCK && inhalt(fd) == *erwartet;
      };
      if (selbe_datei(fd, pfad) && unveraendert() && ::unlink(pfad.c_str()) != 0 && errno != ENOENT) {
        grund = errno;
        weg = false;
      }
      ::unlink(marke.c_str());
      return weg;
    }
    if (errno != EEXIST) {
      grund = errno;
      return false;
    }
    if (!selbe_datei(fd, pfad)) return true;
    struct stat ms {};
    if (::stat(marke.c_str(), &ms) == 0 && ms.st_mtime + 10 < ::time(nullptr)) ::unlink(marke.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A lock file that this user may read but not write (made by a colleague
// whose umask or rights it has): held by a read lock or by its note, -1 and
// fremd. Held by nobody: a lock file left behind, which is removed (while
// the read lock keeps every other taker out, where there are locks), so
// that the next try makes one of this user's; true then. False (art ohne,
// the reason in grund) where it cannot be removed.
bool nur_lesbar(int fd, const std::string& pfad, const struct stat* datei, std::string& inhaber, sperre_art& art,
               int& grund, verwaiste_sperre* v) {
  const int r = sperren(fd, LOCK_SH);
  const std::string text = notiz_nach(fd, r);
  const Notiz n = notiz_lesen(text);
  const halter_art h = r == EWOULDBLOCK ? halter_art::laeuft : haelt(n, fd, datei);
  if (h != halter_art::keiner) {
    if (h == halter_art::ungewiss) verwaist_fuellen(v, fd, pfad, text, n);
    inhaber = n.zeile.empty() ? "?" : n.zeile;
    art = sperre_art::fremd;
    return false;
  }
  art = sperre_art::ohne;
  if (r != 0) return verlassene_entfernen(fd, pfad, grund);
  if (!selbe_datei(fd, pfad) || ::unlink(pfad.c_str()) == 0 || errno == ENOENT) return true;
  grund = errno;
  return false;
}

// Locks the lock file pfad of the file native: the open, locked file
// descriptor (its note written), or -1 with the reason: another process
// holds it (`inhaber` its note) or no lock file can be made (`grund`). A lock
// file made here has the file's rights (create_like) and its note from its
// first moment, so that everyone who may write the file may take its lock.
// A lock file that this user may read but not write is tested by a read
// lock; one that this user may not even read is taken for held by its owner
// (a lock nobody can test is never ignored). A note whose holder may be gone
// is given in v (where given).
int fassen(const std::string& pfad, const std::string& native, std::string& inhaber, sperre_art& art, int& grund,
           verwaiste_sperre* v = nullptr) {
  struct stat st {};
  const struct stat* datei = ::stat(native.c_str(), &st) == 0 ? &st : nullptr;
  const std::string eigen = eigene_notiz(datei);
  const std::string zeile = eigene_zeile();
  for (int versuch = 0; versuch < 5; ++versuch) {
    bool neu = false;
    int fd = -1;
    do fd = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT) {
      fd = create_like(pfad, native, O_RDWR, eigen);
      // On a disk too full for the note the system's lock still holds; the
      // saves then say that the disk is full.
      if (fd < 0 && (errno == ENOSPC || errno == EDQUOT)) fd = create_like(pfad, native, O_RDWR);
      if (fd < 0 && errno == EEXIST) continue;  // made by another meanwhile
      neu = fd >= 0;
    } else if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      do fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
      while (fd < 0 && errno == EINTR);
      if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        inhaber = eigentuemer(pfad);
        art = sperre_art::fremd;
        return -1;
      }
      if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile
      if (fd < 0) {
        grund = errno;
        break;
      }
      const bool weg = nur_lesbar(fd, pfad, datei, inhaber, art, grund, v);
      ::close(fd);
      if (art == sperre_art::fremd) return -1;
      if (weg) continue;
      break;
    }
    if (fd < 0) {
      grund = errno;
      break;
    }
    const int r = sperren(fd, LOCK_EX);
    if (r == EWOULDBLOCK) {
      inhaber = notiz_lesen(inhalt(fd)).zeile;
      ::close(fd);
      // Its note is this process's: made a moment ago, and another taker
      // is looking at it.
      if (inhaber == zeile) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      if (inhaber.empty()) inhaber = "?";
      art = sperre_art::fremd;
      return -1;
    }
    // The lock file may have been removed by its last holder between our
    // opening and locking it: then the lock is on a file nobody else sees.
    if (r == 0 && !selbe_datei(fd, pfad)) {
      ::close(fd);
      continue;
    }
    // Where the system locks nothing here (a share without its lock
    // service) the note is the lock, and where its lock does not reach a
    // holder on another machine, or on another mount of the folder, the
    // note still counts. One made here with it is this process's.
    if (!neu) {
      const std::string text = notiz_nach(fd, r);
      const Notiz n = notiz_lesen(text);
      if (const halter_art h = haelt(n, fd, datei); h != halter_art::keiner) {
        if (h == halter_art::ungewiss) verwaist_fuellen(v, fd, pfad, text, n);
        inhaber = n.zeile;
        ::close(fd);
        art = sperre_art::fremd;
        return -1;
      }
      if (r != 0) {
        // Left behind: removed by one taker, and made anew exclusively by
        // the next try, so that of several takers one wins.
        const bool weg = verlassene_entfernen(fd, pfad, grund);
        ::close(fd);
        if (!weg) break;
        continue;
      }
      if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, eigen.data(), eigen.size(), 0);
    }
    art = sperre_art::gehalten;
    return fd;
  }
  art = sperre_art::ohne;
  return -1;
}

// A lock held: the lock file and the project file itself (its holder's
// byte locked; -1 for a file that is not there yet).
struct Sperrstand {
  int fd = -1;
  int datei = -1;
  std::string pfad;    // the lock file
  std::string native;  // the locked file (the end of its links)
  // Gives it back; the lock file is removed only while it is this
  // process's own.
  void freigeben() {
    if (datei >= 0) ::close(datei);
    datei = -1;
    if (fd < 0) return;
    // Removed while still locked: a program that opens the old file now
    // finds it gone from the folder when it checks, and tries again.
    entfernen(fd, pfad);
    ::close(fd);
    fd = -1;
    pfad.clear();
    native.clear();
  }
};

struct gehaltene_sperre : Sperrstand {
  ~gehaltene_sperre() { freigeben(); }
};

gehaltene_sperre& sperre() {
  static gehaltene_sperre s;
  return s;
}

std::vector<std::pair<dev_t, ino_t>>& geschuetzt() {
  static std::vector<std::pair<dev_t, ino_t>> g;
  return g;
}

// Locks the holder's byte of the locked file itself (opened here for it; a
// file not there yet, a new project, is locked once it is made). Empty when
// this process has it; else the note of the program that holds the file by
// another name ("?" where its note is not found; v filled where its holder
// may be gone and no system lock says otherwise).
std::string datei_sperren(Sperrstand& s, verwaiste_sperre* v = nullptr) {
  do s.datei = ::open(s.native.c_str(), O_RDWR | O_CLOEXEC);
  while (s.datei < 0 && errno == EINTR);
  if (s.datei < 0) return {};
  struct stat st {};
  const int r = byte_sperren(s.datei, kHalter, F_WRLCK);
  if (r == 0 || ::fstat(s.datei, &st) != 0) return {};
  // Held by another opening of the file, or no system lock here: the notes
  // beside its other names.
  std::string halter = anderer_halter(s.native, st, s.pfad, r == EWOULDBLOCK ? nullptr : v);
  if (r == EWOULDBLOCK && halter.empty()) halter = "?";
  if (!halter.empty()) {
    ::close(s.datei);
    s.datei = -1;
  }
  return halter;
}

// The lock of the file native (the end of its links): its lock file, then
// the file itself. -1 in s.fd when it is not had (art, the reason and a
// note whose holder may be gone as fassen gives them).
Sperrstand projekt_fassen(const std::string& native, std::string& inhaber, sperre_art& art, int& grund,
                          verwaiste_sperre* v = nullptr) {
  Sperrstand s;
  s.native = native;
  s.pfad = sperrdatei(native);
  s.fd = fassen(s.pfad, native, inhaber, art, grund, v);
  if (s.fd < 0) return s;
  if (std::string h = datei_sperren(s, v); !h.empty()) {
    s.freigeben();
    inhaber = std::move(h);
    art = sperre_art::fremd;
  }
  return s;
}

// The file a program path names at the end of its links (native).
std::string gesperrte_datei(const std::string& datei) {
  const std::string native = native_path(datei, PathUse::write);
  return native.empty() ? native : follow_links(native);
}

// True when this user may not write the file (there); errno the reason.
bool nicht_beschreibbar(const std::string& native) {
  return ::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EPERM || errno == EROFS);
}

// True when the file (native) has more than one name.
bool mehrere_namen(const std::string& native) {
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && st.st_nlink > 1;
}

}  // namespace

std::string sperrdatei(const std::string& native) { return native + "-sperre"; }

sperre_art sperre_nehmen(const std::string& datei, std::string& inhaber, int* grund, verwaiste_sperre* verwaist) {
  inhaber.clear();
  if (verwaist) *verwaist = {};
  const std::string native = gesperrte_datei(datei);
  auto& s = sperre();
  int g = 0;
  sperre_art art = sperre_art::ohne;
  // A file held here that has got another name meanwhile is given up too.
  if (s.fd >= 0 && s.native == native && !mehrere_namen(native)) {
    // A new project whose file has been made since it was locked: its note
    // now names the file.
    if (s.datei >= 0) return sperre_art::gehalten;
    std::string h = datei_sperren(s, verwaist);
    if (h.empty()) {
      struct stat st {};
      if (s.datei >= 0 && ::fstat(s.datei, &st) == 0 && eigene(s.fd, s.pfad)) {
        const std::string t = eigene_notiz(&st);
        if (::ftruncate(s.fd, 0) == 0) (void)!::pwrite(s.fd, t.data(), t.size(), 0);
      }
      return sperre_art::gehalten;
    }
    sperre_loesen();
    inhaber = std::move(h);
    art = sperre_art::fremd;
  } else {
    sperre_loesen();
    if (native.empty()) return sperre_art::ohne;
    if (nicht_beschreibbar(native)) {
      // Read as it is, without a lock and without a file beside it: that
      // would keep its writers out or be theirs to clear away.
      g = errno;
      art = sperre_art::schreibgeschuetzt;
    } else {
      Sperrstand neu = projekt_fassen(native, inhaber, art, g, verwaist);
      if (neu.fd >= 0 && mehrere_namen(native)) {
        // Several names: the files beside one of them (its results, backup
        // and lock) are not found by the others, so none is written. A save
        // that any of its names cut off is rolled back first, while the
        // lock keeps every other program out (a journal that cannot be
        // rolled back keeps the file from being read).
        (void)journal_recover(native);
        neu.freigeben();
        art = sperre_art::mehrere_namen;
      } else if (neu.fd >= 0) {
        static_cast<Sperrstand&>(s) = std::move(neu);
        return sperre_art::gehalten;
      }
    }
  }
  if (grund) *grund = g;
  nur_lesen(datei);
  return art;
}

sperre_art sperre_uebernehmen(const std::string& datei, const verwaiste_sperre& v, std::string& inhaber,
                              int* grund) {
  if (!v.sperrdatei.empty()) {
    int fd = -1;
    do fd = ::open(v.sperrdatei.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_ino == v.inode && inhalt(fd) == v.inhalt) {
      int g = 0;
      if (!verlassene_entfernen(fd, v.sperrdatei, g, &v.inhalt)) {
        ::close(fd);
        sperre_loesen();
        inhaber.clear();
        if (grund) *grund = g;
        nur_lesen(datei);
        return sperre_art::ohne;
      }
    }
    if (fd >= 0) ::close(fd);
  }
  return sperre_nehmen(datei, inhaber, grund);
}

std::string halter_von(const std::string& datei) {
  const std::string native = follow_links(native_path(datei));
  struct stat st {};
  if (native.empty() || ::stat(native.c_str(), &st) != 0) return {};
  std::string h = anderer_halter(native, st, {});
  return h == "?" ? std::string() : h;
}

bool unter_sperre(const std::string& datei, const std::function<void()>& arbeit) {
  const std::string native = gesperrte_datei(datei);
  const auto& s = sperre();
  if (s.fd >= 0 && s.native == native) {
    arbeit();
    return true;
  }
  if (native.empty() || nicht_beschreibbar(native)) return false;
  std::string inhaber;
  sperre_art art = sperre_art::ohne;
  int grund = 0;
  Sperrstand kurz = projekt_fassen(native, inhaber, art, grund);
  if (kurz.fd < 0) return false;
  arbeit();
  kurz.freigeben();
  return true;
}

sperre_art Dateisperre::nehmen(const std::string& datei, std::string& inhaber) {
  loesen();
  inhaber.clear();
  const std::string ziel = gesperrte_datei(datei);
  if (ziel.empty()) return sperre_art::ohne;
  sperre_art art = sperre_art::ohne;
  int grund = 0;
  const std::string pfad = sperrdatei(ziel);
  fd_ = fassen(pfad, ziel, inhaber, art, grund);
  if (fd_ >= 0) pfad_ = pfad;
  return art;
}

void Dateisperre::loesen() {
  if (fd_ < 0) return;
  entfernen(fd_, pfad_);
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

namespace {

// True when a journal of a save of the file st is beside any of its names.
bool journal_da(const std::string& native, const struct stat& st) {
  bool da = false;
  namen_der_datei(native, st, "-journal", [&](const std::string&) { da = true; });
  return da;
}

// True when another program holds the file's lock (by any of its names).
bool belegt(const std::string& native, int fd, const struct stat& st) {
  if (byte_belegt(fd, kHalter)) return true;
  return !anderer_halter(native, st, {}).empty();
}

bool gleich(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

lese_art ungestoert_lesen(const std::string& datei, const std::function<void()>& lesen,
                          const std::function<bool()>& warten) {
  if (!nur_lesen_pfad(datei)) {
    lesen();
    return lese_art::gelesen;
  }
  const std::string native = follow_links(native_path(datei));
  int fd = -1;
  do fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    lesen();  // its reader says why it cannot
    return lese_art::gelesen;
  }
  const struct Zu {
    int fd;
    ~Zu() { ::close(fd); }
  } zu{fd};
  for (;;) {
    // Shared with other readers: a save waits for it, and it for a save.
    const int r = byte_sperren(fd, kSichern, F_RDLCK);
    struct stat vorher {};
    if (::stat(native.c_str(), &vorher) != 0) {
      lesen();
      return lese_art::gelesen;
    }
    if (r == EWOULDBLOCK || journal_da(native, vorher)) {
      if (r == 0) (void)byte_sperren(fd, kSichern, F_UNLCK);
      // A journal that nobody is writing was left by a save cut off: only
      // a program that may write the file rolls it back.
      if (r != EWOULDBLOCK && !belegt(native, fd, vorher)) return lese_art::unterbrochen;
      if (!warten()) return lese_art::abgebrochen;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    lesen();
    struct stat nachher {};
    const bool ruhig = ::stat(native.c_str(), &nachher) == 0 && gleich(vorher, nachher) && !journal_da(native, nachher);
    if (r == 0) (void)byte_sperren(fd, kSichern, F_UNLCK);
    if (ruhig) return lese_art::gelesen;
    // A save came meanwhile: read again.
    if (!warten()) return lese_art::abgebrochen;
  }
}

namespace detail {

void sichern_beginnt(int fd) {
  for (int i = 0; i < 400 && byte_sperren(fd, kSichern, F_WRLCK) == EWOULDBLOCK; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void sperren_scheitern(int err) { g_sperrfehler = err; }

}  // namespace detail

}  // namespace kbase
