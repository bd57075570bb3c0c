#include "core/base/savefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"

namespace kbase {

// The folder part of a native path ("." for a bare name, "/" at the root)
// and the name behind it.
std::string folder_of(const std::string& p) {
  const std::size_t cut = p.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return p.substr(0, cut == 0 ? 1 : cut);
}
std::string name_of(const std::string& p) {
  const std::size_t cut = p.find_last_of('/');
  return cut == std::string::npos ? p : p.substr(cut + 1);
}
std::string in_folder(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

namespace {

int g_sync_fault = 0, g_link_fault = 0, g_acl_fault = 0, g_chown_fault = 0, g_chmod_fault = 0;
bool g_no_tmpfile = false;
void (*g_named)(const std::string&) = nullptr;
std::function<std::string()> g_model;

// A temporary file has just got its name in the folder: the test seam that
// holds the writer at that moment (once).
void just_named(const std::string& path) {
  if (auto f = std::exchange(g_named, nullptr)) f(path);
}

int retry_open(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Six letters or digits for a temporary file's name.
std::string random_suffix() {
  static std::mt19937_64 gen(std::random_device{}() ^ (std::uint64_t(::getpid()) << 32));
  static constexpr char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(6, 'X');
  for (char& c : s) c = zeichen[gen() % (sizeof zeichen - 1)];
  return s;
}

// The prefix of the temporary files of a target's name: ".~NAME.~tmp~",
// followed by six letters or digits. The mark "~tmp~" is this writer's: a
// name a user gives (".~NAME.Kopie1", ".~NAME.backup-journal") never has
// it, so that no file of the user's is taken for a left-over (neither is a
// temporary file of the earlier shape ".~NAME.XXXXXX").
std::string temp_prefix(const std::string& target) { return ".~" + name_of(target) + ".~tmp~"; }

bool is_temp_name(const std::string& n, const std::string& prefix) {
  if (n.size() != prefix.size() + 6 || n.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < n.size(); ++i) {
    const char c = n[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The extension of a native path's file name (behind its last '.'), in
// capitals; empty when it has none.
std::string extension_upper(const std::string& p) {
  const std::string n = name_of(p);
  const std::size_t punkt = n.rfind('.');
  std::string e = punkt == std::string::npos ? std::string() : n.substr(punkt + 1);
  for (char& c : e)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return e;
}

// The file whose rights the new file `native` takes where no other is named
// for it: the rights model, where `native` lies in the model's folder and is
// no file of its kind; `model` empty where the umask decides (`st` the
// model's state otherwise). False, with errno kNebenNurGelesenemProjekt,
// where this user may not write the model and is not its owner: no file of
// his is made beside it.
bool model_for(const std::string& native, std::string& model, struct stat& st) {
  model.clear();
  std::string m = g_model ? g_model() : std::string();
  if (m.empty() || extension_upper(m) == extension_upper(native)) return true;
  struct stat a {}, b {};
  if (::stat(folder_of(native).c_str(), &a) != 0 || ::stat(folder_of(m).c_str(), &b) != 0 || !same_file(a, b) ||
      ::stat(m.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return true;
  if (st.st_uid != ::geteuid() && ::faccessat(AT_FDCWD, m.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM)) {
    errno = kNebenNurGelesenemProjekt;
    return false;
  }
  model = std::move(m);
  return true;
}

// Takes the lock of an open temporary file (interrupted calls repeated): 0,
// or the reason (EWOULDBLOCK: another holds it).
int lock_temp(int fd) {
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

// Temporary files of the target's name that no living writer holds (their
// writer was killed before it could remove them) are removed, each with the
// journal a record-file writer may have left beside it: only while this
// writer holds the file's lock itself, and only when the name is still the
// file locked. A writer holds the lock of its temporary file from before
// the file has a name to its end.
void clear_leftovers(const std::string& folder, const std::string& target) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  const std::string prefix = temp_prefix(target);
  std::vector<std::string> weg;
  while (const dirent* e = ::readdir(d))
    if (is_temp_name(e->d_name, prefix)) weg.emplace_back(e->d_name);
  const int dfd = ::dirfd(d);
  for (const std::string& n : weg) {
    const int fd = ::openat(dfd, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat a {}, b {};
    if (::fstat(fd, &a) == 0 && S_ISREG(a.st_mode) && lock_temp(fd) == 0 &&
        ::fstatat(dfd, n.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 && same_file(a, b)) {
      ::unlinkat(dfd, (n + "-journal").c_str(), 0);
      ::unlinkat(dfd, n.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

// Gives a file without a name (reached through its path in this process's
// open files) a temporary file's name beginning with prefix: the name, or
// empty with errno.
std::string link_in(const std::string& proc_path, const std::string& prefix) {
  for (int versuch = 0;; ++versuch) {
    std::string n = prefix + random_suffix();
    if (const int f = std::exchange(g_link_fault, 0); f != 0) {
      errno = f;
      return {};
    }
    if (::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD, n.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      just_named(n);
      return n;
    }
    if (errno != EEXIST || versuch >= 100) return {};
  }
}

// Copies n bytes from one open file to another, from offset 0, through a
// buffer of at most 1 MiB that each read fills before it is written. False
// with errno when a transfer failed.
bool copy_content(int from, int to, std::int64_t n) {
  const std::size_t groesse = static_cast<std::size_t>(std::min<std::int64_t>(n, std::int64_t(1) << 20));
  const auto buf = std::make_unique_for_overwrite<char[]>(groesse);
  for (std::int64_t off = 0; off < n;) {
    const std::size_t k = static_cast<std::size_t>(std::min<std::int64_t>(n - off, std::int64_t(groesse)));
    errno = 0;
    if (!read_at(from, buf.get(), k, off)) {
      if (errno == 0) errno = EIO;
      return false;
    }
    errno = 0;
    if (!write_at(to, buf.get(), k, off)) {
      if (errno == 0) errno = EIO;
      return false;
    }
    off += static_cast<std::int64_t>(k);
  }
  return true;
}

// Writes all n bytes at the file's position (interrupted calls repeated):
// `done` the bytes that went through; false with errno when a write failed.
bool write_all(int fd, const char* p, std::size_t n, std::size_t& done) {
  done = 0;
  while (done < n) {
    const ssize_t k = ::write(fd, p + done, n - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      if (k == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(k);
  }
  return true;
}

constexpr const char* kAcl = "system.posix_acl_access";

// The access ACL of a file, as the file system keeps it, into `acl`: true
// when the file has one; false with errno 0 when it has none (or its file
// system keeps none), with the reason when it could not be read.
bool read_acl(const std::string& path, std::string& acl) {
  for (int versuch = 0; versuch < 10; ++versuch) {
    const ssize_t n = ::getxattr(path.c_str(), kAcl, nullptr, 0);
    if (n < 0) {
      if (errno == ENODATA || errno == ENOTSUP) errno = 0;
      return false;
    }
    acl.resize(static_cast<std::size_t>(n));
    const ssize_t k = ::getxattr(path.c_str(), kAcl, acl.data(), acl.size());
    if (k >= 0) {
      acl.resize(static_cast<std::size_t>(k));
      return true;
    }
    if (errno != ERANGE) return false;  // else it grew meanwhile: again
  }
  return false;
}

// An access ACL (as the file system keeps it: a 4-byte version, then
// entries of tag, rights and id, 8 bytes each, in order of tag and id) for
// a file of the owner `eigner` that is to give what the ACL gives on a file
// of `eigner_ziel`: that one's owner rights go to him by an entry of his
// own, which the mask limits as any such entry (unless he has one, or both
// are one). ohne_gruppe: the file has another group than that file, which
// gets nothing (its entry's rights gone; the mask, and with it every other
// entry, stays). Nobody gets more than on that file. Unchanged for an ACL
// that cannot be read so.
std::string acl_fuer(std::string acl, uid_t eigner_ziel, uid_t eigner, bool ohne_gruppe) {
  constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10;
  if (acl.size() < 4 || (acl.size() - 4) % 8 != 0) return acl;
  const auto u16 = [&](std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(acl[i]) | static_cast<unsigned char>(acl[i + 1]) << 8);
  };
  const auto u32 = [&](std::size_t i) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(acl[i + static_cast<std::size_t>(k)]);
    return v;
  };
  std::size_t einfuegen = acl.size();
  int rechte = -1;
  bool maske = false, hat = eigner_ziel == eigner;  // an entry of a user needs a mask
  for (std::size_t i = 4; i < acl.size(); i += 8) {
    const std::uint16_t tag = u16(i);
    if (tag == kUserObj) rechte = u16(i + 2);
    if (tag == kMask) maske = true;
    if (tag == kGroupObj && ohne_gruppe) acl[i + 2] = acl[i + 3] = '\0';
    if (tag == kUser && u32(i + 4) == eigner_ziel) hat = true;
    if (einfuegen == acl.size() && (tag > kUser || (tag == kUser && u32(i + 4) > eigner_ziel))) einfuegen = i;
  }
  if (hat || rechte < 0 || !maske) return acl;
  std::string e(8, '\0');
  e[0] = static_cast<char>(kUser);
  e[2] = static_cast<char>(rechte & 0xff);
  for (int k = 0; k < 4; ++k) e[4 + static_cast<std::size_t>(k)] = static_cast<char>(eigner_ziel >> (8 * k) & 0xff);
  return acl.substr(0, einfuegen) + e + acl.substr(einfuegen);
}

// A temporary file gets the access ACL of the file it replaces (before its
// mode, so that its group class never holds more than the file's for a
// moment: with an ACL the mode's group bits are its mask); one that the
// folder's default ACL gave it goes where the file has none; as acl_fuer
// makes it for another owner or group. `hat` says whether it has one now.
// False when that cannot be done.
bool like_acl(int fd, const std::string& target, uid_t eigner_ziel, uid_t eigner, bool ohne_gruppe, bool& hat) {
  std::string acl;
  errno = 0;
  hat = false;
  if (!read_acl(target, acl)) {
    if (errno != 0) return false;
    return ::fremovexattr(fd, kAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
  }
  if (const int f = std::exchange(g_acl_fault, 0); f != 0) {
    errno = f;
    return false;
  }
  acl = acl_fuer(acl, eigner_ziel, eigner, ohne_gruppe);
  hat = true;
  return ::fsetxattr(fd, kAcl, acl.data(), acl.size(), 0) == 0;
}

// The open file fd gets the group, access ACL and mode (its bits within
// keep) of the file `like` (its stat st), and is never readable by more
// than that file: without the group's rights where the group cannot be
// given (with an ACL, its entry for the group is emptied: the mode's group
// bits are then its mask, which the other entries need), with the owner's
// alone where the ACL cannot. An owner other than `like`'s gets an ACL
// entry for `like`'s owner (acl_fuer). `gruppe` and `acl` say what was given; false, with
// errno, when the mode could not be set.
bool give_rights(int fd, const std::string& like, const struct stat& st, mode_t keep, bool& gruppe, bool& acl) {
  struct stat t {};
  if (::fstat(fd, &t) != 0) return false;
  if (const int f = std::exchange(g_chown_fault, 0); f != 0) {
    errno = f;
    gruppe = false;
  } else {
    gruppe = t.st_gid == st.st_gid || ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
  }
  bool mit_acl = false;
  acl = like_acl(fd, like, st.st_uid, t.st_uid, !gruppe, mit_acl);
  mode_t m = st.st_mode & keep;
  if (!acl) m &= 0700;
  else if (!gruppe && !mit_acl) m &= 0707;
  if (const int f = std::exchange(g_chmod_fault, 0); f != 0) {
    errno = f;
    return false;
  }
  return ::fchmod(fd, m) == 0;
}

// Whether the file `path` (its state f) has the rights that create_like
// gives a file belonging to `like` (its state st, the owner's reading and
// writing added to its mode): the same mode, the group (where the group
// has rights of the mode's), and the access ACL as acl_fuer makes it for
// the file's owner. False with errno where an ACL could not be read.
bool rights_of(const std::string& path, const struct stat& f, const std::string& like, const struct stat& st,
               bool& gleich) {
  std::string acl_f, acl_like;
  errno = 0;
  const bool hat_acl = read_acl(path, acl_f);
  if (!hat_acl && errno != 0) return false;
  errno = 0;
  if (!read_acl(like, acl_like) && errno != 0) return false;
  if (!acl_like.empty()) acl_like = acl_fuer(acl_like, st.st_uid, f.st_uid, f.st_gid != st.st_gid);
  gleich = (f.st_mode & 0777) == (st.st_mode & 0777) && (hat_acl || f.st_gid == st.st_gid || (f.st_mode & 070) == 0) &&
           acl_f == acl_like;
  return true;
}

// Whether this user may put a new file in the place of the file (its state
// st) in the folder by a rename: he may write the folder, and a sticky
// folder (which keeps everybody from another's file) does not keep him out.
bool renamable(const std::string& folder, const struct stat& st) {
  struct stat d {};
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(folder.c_str(), &d) != 0)
    return false;
  const uid_t ich = ::geteuid();
  return !(d.st_mode & S_ISVTX) || ich == 0 || st.st_uid == ich || d.st_uid == ich;
}

// Whether the file (a native path) is named after the model: its name is
// the model's without the extension (letters in any case), followed by '%'
// or '.', as the files the program makes for a project ("HAUS%EG.slm",
// "HAUS.S64") and a solver run for its input ("HAUS%EG.inf") are. A file
// the user named (a DXF file, an export, a recording) is not: it stays the
// file he had.
bool named_after(const std::string& native, const std::string& model) {
  // Compared as the program finds names: in its 8-bit form, the letter
  // case (umlauts too) not counting.
  const std::string n = from_utf8(name_of(native)), m = from_utf8(name_of(model));
  const std::size_t stamm = m.rfind('.');
  if (stamm == std::string::npos || stamm == 0 || n.size() <= stamm || (n[stamm] != '%' && n[stamm] != '.'))
    return false;
  return equal_nocase(std::string_view(n).substr(0, stamm), std::string_view(m).substr(0, stamm));
}

// The rights model of the file (a native path, its state st) where the
// file is one of the model's own: beside it (model_for: in its folder, not
// of its kind, and this user may write it or is its owner), not the model
// itself, and named after it (named_after). Empty elsewhere; ms the model's
// state.
std::string own_model(const std::string& native, const struct stat& st, struct stat& ms) {
  std::string m;
  return model_for(native, m, ms) && !m.empty() && !same_file(st, ms) && named_after(native, m) ? m : std::string();
}

// The model whose rights a file that is there (a native path at the end of
// its links, its state st) takes when it is written anew: the rights model
// where the file lies beside it (model_for: in its folder, not of its kind,
// and this user may write it or is its owner) and is named after it
// (named_after: one of the model's own files), where the file has other
// rights than it gives, or this user may not write the file, and he may put
// a new file in its place. Empty where the file is written as it is; errno
// unchanged.
std::string model_to_take(const std::string& native, const struct stat& st) {
  const int err = errno;
  struct stat ms {};
  const std::string m = own_model(native, st, ms);
  bool nehmen = !m.empty();
  if (nehmen) {
    ms.st_mode |= S_IRUSR | S_IWUSR;
    bool gleich = false;
    nehmen = rights_of(native, st, m, ms, gleich) &&
             (!gleich || ::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0) &&
             renamable(folder_of(native), st);
  }
  errno = err;
  return nehmen ? m : std::string();
}

int sync_file(int fd) {
  if (const int f = std::exchange(g_sync_fault, 0); f != 0) {
    errno = f;
    return -1;
  }
  int r;
  do r = ::fsync(fd);
  while (r != 0 && errno == EINTR);
  return r;
}

}  // namespace

bool arbeitsdatei(std::string_view n) {
  auto endet = [n](std::string_view e) { return n.size() > e.size() && n.substr(n.size() - e.size()) == e; };
  if (endet("-sperre") || endet("-journal")) return true;
  const auto m = n.rfind(".~tmp~");
  return n.substr(0, 2) == ".~" && m != std::string_view::npos && m > 2 &&
         is_temp_name(std::string(n), std::string(n.substr(0, m + 6)));
}

namespace detail {
void inject_sync_fault(int err) { g_sync_fault = err; }
void inject_link_fault(int err) { g_link_fault = err; }
void without_tmpfile(bool ohne) { g_no_tmpfile = ohne; }
void inject_acl_fault(int err) { g_acl_fault = err; }
void inject_chown_fault(int err) { g_chown_fault = err; }
void inject_chmod_fault(int err) { g_chmod_fault = err; }
void on_temp_named(void (*f)(const std::string& path)) { g_named = f; }
}  // namespace detail

void set_rights_model(std::function<std::string()> model) { g_model = std::move(model); }

int make_folders(const std::string& native) {
  if (native.empty()) return 1;
  struct stat st;
  const auto ordner = [](const struct stat& s) {
    if (S_ISDIR(s.st_mode)) return 0;
    errno = ENOTDIR;
    return 1;
  };
  if (stat(native.c_str(), &st) == 0) return ordner(st);
  std::string parent = native;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  std::size_t cut = parent.find_last_of('/');
  if (cut != std::string::npos && cut > 0) {
    if (make_folders(parent.substr(0, cut)) != 0) return 1;
  }
  if (mkdir(parent.c_str(), 0777) == 0 || errno == EEXIST) return stat(parent.c_str(), &st) == 0 ? ordner(st) : 1;
  return 1;
}

std::string follow_links(const std::string& native) {
  std::string p = native;
  for (int k = 0; k < 40; ++k) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string ziel(4096, '\0');
    const ssize_t n = ::readlink(p.c_str(), ziel.data(), ziel.size());
    if (n <= 0 || std::size_t(n) >= ziel.size()) return p;
    ziel.resize(std::size_t(n));
    p = ziel.front() == '/' ? ziel : in_folder(folder_of(p), ziel);
  }
  errno = ELOOP;
  return {};
}

WholeFile::WholeFile(std::string native, bool folders, bool named) {
  if (native.empty() || native.back() == '/') {
    take(EINVAL);
    return;
  }
  target_ = follow_links(native);
  if (target_.empty()) {
    take(errno);
    return;
  }
  folder_ = folder_of(target_);
  if (folders && make_folders(folder_) != 0) {
    take(errno);
    return;
  }
  struct stat st;
  const bool da = ::stat(target_.c_str(), &st) == 0;
  if (da) {
    if (!S_ISREG(st.st_mode)) {
      take(S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
      return;
    }
    // A file beside the rights model that has not its rights, or that this
    // user may not write, is replaced where he may put a new file in its
    // place: a new file with the model's rights, renamed over it.
    model_ = model_to_take(target_, st);
    if (model_.empty()) {
      // Refused as writing into it would be: the mode would not stop a rename.
      if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        take(errno);
        return;
      }
      // A rename would split the hard links and make the file this user's.
      in_place_ = st.st_nlink > 1 || st.st_uid != ::geteuid();
    }
  } else if (errno != ENOENT) {
    take(errno);
    return;
  } else if (struct stat modell {}; !model_for(target_, model_, modell)) {
    take(errno);
    return;
  }
  clear_leftovers(folder_, target_);
  (void)make_temp(named, da && model_.empty() ? &st : nullptr);
}

// The temporary file is made without a name (O_TMPFILE) and locked, and
// given the target's group and mode, before any other program can see it;
// one that needs a name is then linked in. Where the file system has no
// files without a name, it is made under its name and kept only when, once
// locked, the name is still the file made: a clearing writer that took it
// for a left-over in between (it removes only what it has locked itself)
// had it gone, and another name is tried.
bool WholeFile::make_temp(bool named, const struct stat* alt) {
  const std::string prefix = in_folder(folder_, temp_prefix(target_));
  // A file that is there: nobody else may read the new content before it
  // has the mode of the old, nor a new one before it has its rights
  // model's; else a new file has the mode the umask gives.
  const mode_t modus = alt || !model_.empty() ? 0600 : 0666;
  if (!g_no_tmpfile) {
    const int fd = retry_open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, modus);
    if (fd >= 0) {
      // Named and put in place through its path in this process's open files.
      const std::string p = "/proc/self/fd/" + std::to_string(fd);
      struct stat st;
      if (::stat(p.c_str(), &st) == 0) {
        fd_ = fd;
        tmp_ = p;
        (void)lock_temp(fd_);
        if (!like_target(alt)) {
          drop_temp();
          return false;
        }
        if (!named) return true;
        std::string n = link_in(p, prefix);
        if (n.empty()) {
          take(errno);
          drop_temp();
          return false;
        }
        tmp_ = std::move(n);
        named_ = true;
        return true;
      }
      ::close(fd);
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      take(errno);
      return false;
    }
  }
  for (int versuch = 0; versuch < 100; ++versuch) {
    std::string p = prefix + random_suffix();
    const int fd = retry_open(p.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, modus);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      take(errno);
      return false;
    }
    just_named(p);
    // Held by a clearing writer (which removes it), or gone: another name.
    // A file system without locks leaves it unlocked, and then no clearing
    // writer can remove it either.
    struct stat a {}, b {};
    const int gesperrt = lock_temp(fd);
    if (gesperrt == EWOULDBLOCK || ::fstat(fd, &a) != 0 || ::lstat(p.c_str(), &b) != 0 || !same_file(a, b)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    tmp_ = std::move(p);
    named_ = true;
    if (like_target(alt)) return true;
    drop_temp();
    return false;
  }
  take(EEXIST);
  return false;
}

// The temporary file gets the group, access ACL and mode of the file it
// replaces. The group where the user may give it; else a rename would change
// the file's group and the content is written into the file itself. So it
// is where the file's ACL cannot be given to it: the file keeps its own.
// The temporary file of a write in place takes the file's mode too, without
// the group's rights where its group is another, and only the owner's where
// it lacks the file's ACL (the mode's group bits are then the ACL's mask, no
// group's rights): it is never readable by more than the file. A new file
// beside the rights model gets the model's rights as create_like gives them.
bool WholeFile::like_target(const struct stat* alt) {
  bool gruppe = false, acl = false;
  if (!alt) {
    struct stat st {};
    if (model_.empty()) return true;
    if (::stat(model_.c_str(), &st) != 0) {
      take(errno);
      return false;
    }
    st.st_mode |= S_IRUSR | S_IWUSR;
    if (give_rights(fd_, model_, st, 0777, gruppe, acl)) return true;
    take(errno);
    return false;
  }
  if (!give_rights(fd_, target_, *alt, in_place_ ? 0777 : 07777, gruppe, acl)) {
    take(errno);
    return false;
  }
  if (!gruppe || !acl) in_place_ = true;
  return true;
}

WholeFile::~WholeFile() { drop_temp(); }

void WholeFile::take(int err) {
  if (!failed_) err_ = err;
  failed_ = true;
}

void WholeFile::fail(int err) { take(err); }

void WholeFile::fail_lost_write() {
  struct stat st {};
  int err = 0;
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && ::pwrite(fd_, "", 1, st.st_size) != 1) err = errno;
  take(err);
}

int WholeFile::write(std::string_view content) {
  if (failed_ || fd_ < 0) return 1;
  std::size_t geschrieben = 0;
  if (write_all(fd_, content.data(), content.size(), geschrieben)) return 0;
  take(errno);
  return 1;
}

// The names of the temporary file go before its lock does (with its file),
// so that no other writer takes a living one for a left-over; once (a name
// removed again could be another writer's by then). The reason of a
// failure (errno) stays.
void WholeFile::drop_temp() {
  const int err = errno;
  if (named_ && !tmp_.empty() && !committed_) {
    ::unlink(tmp_.c_str());
    named_ = false;
  }
  if (!link_.empty()) ::unlink(link_.c_str());
  link_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  errno = err;
}

int WholeFile::put_by_rename() {
  std::string von = tmp_;
  if (!named_) {
    // The file without a name gets one beside the target for the rename
    // (locked already, so no clearing writer takes it).
    link_ = link_in(tmp_, in_folder(folder_, temp_prefix(target_)));
    if (link_.empty()) {
      take(errno);
      return 1;
    }
    von = link_;
  }
  if (::rename(von.c_str(), target_.c_str()) != 0) {
    take(errno);
    return 1;
  }
  link_.clear();
  return 0;
}

// The complete new content is copied into the target itself; when a write
// fails, the old content (read before) goes back, so that the file is the
// old one or the new one.
int WholeFile::put_in_place() {
  const int t = retry_open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (t < 0) {
    take(errno);
    return 1;
  }
  struct stat alt {}, neu {};
  std::unique_ptr<char[]> vorher;
  std::size_t n_vorher = 0;
  int err = 0;
  if (::fstat(t, &alt) != 0 || ::fstat(fd_, &neu) != 0) {
    err = errno;
  } else {
    n_vorher = static_cast<std::size_t>(alt.st_size);
    vorher = std::make_unique_for_overwrite<char[]>(n_vorher);
    errno = 0;
    if (!read_at(t, vorher.get(), n_vorher, 0)) err = errno != 0 ? errno : EIO;
  }
  if (err == 0) {
    if (!copy_content(fd_, t, neu.st_size) || ::ftruncate(t, neu.st_size) != 0 || sync_file(t) != 0) {
      err = errno != 0 ? errno : EIO;
      // The old content back, as far as the disk lets it.
      (void)write_at(t, vorher.get(), n_vorher, 0);
      while (::ftruncate(t, alt.st_size) != 0 && errno == EINTR) {
      }
      (void)sync_file(t);
    }
  }
  if (::close(t) != 0 && err == 0) err = errno;
  if (err != 0) {
    take(err);
    return 1;
  }
  return 0;
}

int WholeFile::commit() {
  if (committed_) return 0;
  if (fd_ < 0) {
    if (!failed_) take(EBADF);
    return 1;
  }
  if (!failed_ && sync_file(fd_) != 0) take(errno);
  if (!failed_) (void)(in_place_ ? put_in_place() : put_by_rename());
  if (!failed_) committed_ = true;
  if (committed_ && named_ && in_place_) ::unlink(tmp_.c_str());
  drop_temp();
  if (failed_) {
    tmp_.clear();
    return 1;
  }
  return 0;
}

int create_like(const std::string& native, const std::string& like_in, int flags, std::string_view inhalt) {
  flags = (flags & O_ACCMODE) | O_CLOEXEC;
  const auto fuellen = [&](int fd) { return inhalt.empty() || write_at(fd, inhalt.data(), inhalt.size(), 0); };
  // Made under its name: filled right away, taken back when that fails.
  const auto benannt = [&](int fd) {
    if (fd < 0 || fuellen(fd)) return fd;
    const int err = errno;
    ::unlink(native.c_str());
    ::close(fd);
    errno = err;
    return -1;
  };
  struct stat st {};
  std::string model;
  if (like_in.empty() && !model_for(native, model, st)) return -1;
  const std::string& like = like_in.empty() ? model : like_in;
  if (like.empty() || (!like_in.empty() && ::stat(like.c_str(), &st) != 0)) {
    if (!like.empty() && errno != ENOENT) return -1;
    return benannt(retry_open(native.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
  }
  // Its maker keeps reading and writing it, as a file of the program's own.
  // The mode is `like`'s exactly, not narrowed by the umask: whoever may
  // write `like` may write its backup, journal and lock (a colleague's
  // umask 022 would leave the group only reading them).
  st.st_mode |= S_IRUSR | S_IWUSR;
  const mode_t keep = 0777;
  bool gruppe = false, acl = false;
  // Without a name until it has its rights and its content, where the file
  // system allows.
  if (!g_no_tmpfile) {
    const int fd = retry_open(folder_of(native).c_str(), O_TMPFILE | flags, 0600);
    if (fd >= 0) {
      const std::string p = "/proc/self/fd/" + std::to_string(fd);
      if (give_rights(fd, like, st, keep, gruppe, acl) && fuellen(fd) &&
          ::linkat(AT_FDCWD, p.c_str(), AT_FDCWD, native.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        just_named(native);
        return fd;
      }
      const int err = errno;
      ::close(fd);
      errno = err;
      return -1;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  }
  // Under its name, for its maker alone until it has them.
  const int fd = retry_open(native.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  just_named(native);
  if (give_rights(fd, like, st, keep, gruppe, acl)) return benannt(fd);
  const int err = errno;
  ::unlink(native.c_str());
  ::close(fd);
  errno = err;
  return -1;
}

namespace {

// A file that is there beside the rights model, opened to be written, gets
// the model's rights first: one to be emptied is replaced by an empty file
// with them as WholeFile replaces it (model_to_take); one whose content
// stays gets them from its owner in place (rights_like). Where that cannot
// be, it is opened as it is. errno unchanged.
void take_model_rights(const std::string& native, bool leeren) {
  const int err = errno;
  const std::string ziel = follow_links(native);
  struct stat st {};
  if (!ziel.empty() && ::stat(ziel.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (leeren) {
      if (!model_to_take(ziel, st).empty()) {
        WholeFile neu(ziel);
        (void)neu.commit();
      }
    } else if (st.st_uid == ::geteuid()) {
      struct stat ms {};
      const std::string m = own_model(ziel, st, ms);
      const int fd = m.empty() ? -1 : retry_open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        (void)rights_like(fd, m);
        ::close(fd);
      }
    }
  }
  errno = err;
}

}  // namespace

int open_or_create(const std::string& native, int flags) {
  if (!(flags & O_CREAT)) return retry_open(native.c_str(), flags);
  if ((flags & O_ACCMODE) != O_RDONLY && !(flags & O_EXCL)) take_model_rights(native, flags & O_TRUNC);
  // One that is there is opened as it is; one made meanwhile by another
  // program too.
  for (int versuch = 0; versuch < 10; ++versuch) {
    if (!(flags & O_EXCL)) {
      const int fd = retry_open(native.c_str(), flags & ~O_CREAT);
      if (fd >= 0 || errno != ENOENT) return fd;
    }
    // A link that leads nowhere yet: the file at its end is made (a name
    // that must be new is never a link's).
    const std::string ziel = flags & O_EXCL ? native : follow_links(native);
    if (ziel.empty()) return -1;
    const int fd = create_like(ziel, {}, flags);
    if (fd >= 0 || errno != EEXIST || (flags & O_EXCL)) return fd;
  }
  return -1;
}

int copy_with_rights_of(const std::string& native, const std::string& like) {
  struct stat st {}, ls {};
  if (like.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::stat(like.c_str(), &ls) != 0 ||
      same_file(st, ls))
    return 0;
  ls.st_mode |= S_IRUSR | S_IWUSR;
  bool gleich = false;
  const bool darf = ::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) == 0;
  if (!rights_of(native, st, like, ls, gleich) || (gleich && darf) || (darf && st.st_uid == ::geteuid()) ||
      !renamable(folder_of(native), st))
    return 0;
  const int alt = retry_open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (alt < 0) return -1;
  const std::string prefix = in_folder(folder_of(native), temp_prefix(native));
  std::string tmp;
  int fd = -1;
  for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
    tmp = prefix + random_suffix();
    fd = create_like(tmp, like, O_RDWR);
    if (fd < 0 && errno != EEXIST) break;
  }
  // Locked at once, so that no writer clearing left-overs takes it.
  const bool ok = fd >= 0 && lock_temp(fd) == 0 && copy_content(alt, fd, st.st_size) && sync_file(fd) == 0 &&
                  ::rename(tmp.c_str(), native.c_str()) == 0;
  const int err = errno;
  if (!ok && fd >= 0) ::unlink(tmp.c_str());
  if (fd >= 0) ::close(fd);
  ::close(alt);
  errno = err;
  return ok ? 0 : -1;
}

int replace_refused(const std::string& native, bool entfernt) {
  const std::string ziel = follow_links(native);
  if (ziel.empty()) return errno;
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    // Removed first: its folder must let him. Written again: he may write
    // it, or a writer puts a new file in its place (model_to_take).
    if (entfernt ? renamable(folder_of(ziel), st)
                 : ::faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) == 0 || !model_to_take(ziel, st).empty())
      return 0;
    return EACCES;
  }
  if (errno != ENOENT) return errno;
  const std::string ordner = folder_of(ziel);
  struct stat d {};
  if (::stat(ordner.c_str(), &d) != 0) return 0;
  if (::faccessat(AT_FDCWD, ordner.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  std::string m;
  struct stat ms {};
  return model_for(ziel, m, ms) ? 0 : kNebenNurGelesenemProjekt;
}

int rights_like(int fd, const std::string& like) {
  struct stat st {}, f {};
  if (like.empty()) return 0;
  if (::stat(like.c_str(), &st) != 0) return errno == ENOENT ? 0 : -1;
  if (::fstat(fd, &f) != 0) return -1;
  st.st_mode |= S_IRUSR | S_IWUSR;
  bool gleich = false;
  if (!rights_of("/proc/self/fd/" + std::to_string(fd), f, like, st, gleich)) return -1;
  if (gleich) return 0;
  bool gruppe = false, acl = false;
  return give_rights(fd, like, st, 0777, gruppe, acl) ? 0 : -1;
}

int replace_file(const std::string& native, std::string_view content, bool folders) {
  WholeFile f(native, folders);
  (void)f.write(content);
  if (f.commit() == 0) return 0;
  errno = f.error();
  return 1;
}

std::string_view write_failure_reason(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return "Datenträger voll";
    case EACCES:
    case EPERM: return "keine Schreibberechtigung";
    case EROFS: return "Datenträger schreibgeschützt";
    case EFBIG: return "Dateigröße über der erlaubten Grenze";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers";
    case ENOENT:
    case ENOTDIR: return "Ordner nicht vorhanden";
    case EISDIR: return "ist ein Ordner";
    case ENODEV: return "keine gewöhnliche Datei";
    case ENAMETOOLONG: return "Name zu lang";
    case ELOOP: return "Verweise ohne Ende";
    case ETXTBSY:
    case EBUSY: return "Datei wird benutzt";
    case kNebenNurGelesenemProjekt: return "Projektdatei nur zum Lesen geöffnet";
    default: return {};
  }
}

std::string_view read_failure_reason(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return "nicht vorhanden";
    case EACCES:
    case EPERM: return "keine Leseberechtigung";
    case EISDIR: return "ist ein Ordner";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers";
    case ENAMETOOLONG: return "Name zu lang";
    case ELOOP: return "Verweise ohne Ende";
    case ENODEV:
    case ENXIO: return "keine gewöhnliche Datei";
    default: return {};
  }
}

std::string read_failure_text(std::string_view text, int err, std::string_view name) {
  return failure_text_words(text, read_failure_reason(err), name);
}

std::string failure_text(std::string_view text, int err, std::string_view name) {
  return failure_text_words(text, write_failure_reason(err), name);
}

std::string failure_text_words(std::string_view text, std::string_view warum, std::string_view name) {
  std::string t(trim_right(text));
  const std::string_view n = trim_right(name);
  // A sentence's end gives way to what follows it.
  if ((!n.empty() || !warum.empty()) && !t.empty() && (t.back() == ':' || t.back() == '.'))
    t = trim_right(t.substr(0, t.size() - 1));
  if (!warum.empty() && !t.empty() && t.back() == ')') {
    const auto klammer = t.rfind(" (");
    if (klammer != std::string::npos) t.resize(klammer);
  }
  if (!warum.empty()) t += " (" + from_utf8(warum) + ")";
  if (!n.empty()) {
    t += ": ";
    t += n;
  }
  return t;
}

int append_whole(const std::string& native, std::string_view content) {
  const int fd = retry_open(native.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return 1;
  int err = 0;
  std::size_t geschrieben = 0;
  if (!write_all(fd, content.data(), content.size(), geschrieben)) err = errno;
  if (err != 0 && geschrieben > 0) {
    // What came of the piece goes again, where nobody has appended behind it.
    struct stat st {};
    const off_t ende = ::lseek(fd, 0, SEEK_CUR);
    if (ende >= 0 && ::fstat(fd, &st) == 0 && st.st_size == ende)
      while (::ftruncate(fd, ende - static_cast<off_t>(geschrieben)) != 0 && errno == EINTR) {
      }
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  errno = err;
  return err == 0 ? 0 : 1;
}

}  // namespace kbase
