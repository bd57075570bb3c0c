#include "core/base/journal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/savefile.h"
#include "core/base/sperre.h"
#include "core/base/units.h"
#include "core/base/winpath.h"

namespace kbase {

void (*journal_report)(std::string_view text) = nullptr;

namespace {

constexpr std::int64_t kPage = 4096;
constexpr std::size_t kPagesPerBlock = 2048;  // 8 MB
constexpr std::size_t kHuge = std::size_t(2) << 20;

// Memory for held pages and the journal: in 2 MB pages of the system where
// it offers them (a large plan would otherwise fault in every 4 KB page).
struct huge_free {
  void operator()(unsigned char* p) const { std::free(p); }
};
using huge_ptr = std::unique_ptr<unsigned char[], huge_free>;
huge_ptr huge_alloc(std::size_t n) {
  n = (n + kHuge - 1) / kHuge * kHuge;
  auto* p = static_cast<unsigned char*>(std::aligned_alloc(kHuge, n));
  if (!p) throw std::bad_alloc();
  ::madvise(p, n, MADV_HUGEPAGE);
  return huge_ptr(p);
}

// A byte buffer that keeps its storage and leaves new bytes uninitialised.
struct huge_buffer {
  huge_ptr p;
  std::size_t n = 0, cap = 0;
  void resize(std::size_t k) {
    if (k > cap) {
      p = huge_alloc(k);
      cap = (k + kHuge - 1) / kHuge * kHuge;
    }
    n = k;
  }
  void release() {
    p.reset();
    n = cap = 0;
  }
  unsigned char* data() { return p.get(); }
  std::size_t size() const { return n; }
  unsigned char& operator[](std::size_t k) { return p.get()[k]; }
};
constexpr char kMagic[9] = "KALMOJNL";
constexpr char kEnd[9] = "KALMOEND";
constexpr std::size_t kHead = 48;  // magic, version, old size, page size, pages, 8 spare

int halt_point = 0, halt_how = 0, halt_err = EIO;

// True when the step at this point is to fail (errno set to the reason
// asked for); stops the process when it is to be killed there.
bool halt(int point) {
  if (point != halt_point || halt_how == 0) return false;
  if (halt_how == 2) {
    ::raise(SIGKILL);
    ::_exit(137);
  }
  if (halt_how == 3) {
    halt_point = 0;
    halt_how = 0;
    ::raise(SIGSTOP);
    return false;
  }
  halt_point = 0;
  halt_how = 0;
  errno = halt_err;
  return true;
}

// The reason of the last failed begin or commit (journal_error). The first
// failing step of a commit sets it, before the clean-up calls can change
// errno.
int last_error = 0;
bool step(bool ok) {
  if (!ok && last_error == 0) last_error = errno != 0 ? errno : EIO;
  return ok;
}

void report(const std::string& text) {
  if (journal_report) journal_report(text);
  else std::fprintf(stderr, "%s\n", text.c_str());
}

std::uint64_t fnv(const unsigned char* p, std::size_t n, std::uint64_t h = 1469598103934665603ULL) {
  for (std::size_t k = 0; k < n; ++k) {
    h ^= p[k];
    h *= 1099511628211ULL;
  }
  return h;
}

bool sync_folder(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  const std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
  const int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return false;
  const bool ok = ::fsync(d) == 0 || errno == EINVAL;
  ::close(d);
  return ok;
}

// The change under way: the pages written so far, by page number.
struct change {
  bool active = false;
  int fd = -1;
  std::string path;     // native path of the file (target of a link)
  std::string journal;  // its journal
  std::string like;     // the file whose rights it and its journal have (empty: its own)
  bool created = false;
  dev_t dev = 0;
  ino_t ino = 0;
  std::int64_t base_size = 0;   // size on disk at the start
  std::uint64_t serial = 0;     // counts the changes begun
  std::int64_t size = 0;        // size as the change sees it
  std::int64_t low = 0;         // below this the disk's bytes still count
  std::unordered_map<std::int64_t, std::size_t> pages;
  std::vector<huge_ptr> blocks;
  std::size_t used = 0;
  huge_buffer jbuf;  // the journal's bytes, kept for the next change

  unsigned char* slot(std::size_t k) { return blocks[k / kPagesPerBlock].get() + (k % kPagesPerBlock) * kPage; }

  // The held copy of page p, made from the disk's bytes when it is new.
  unsigned char* page(std::int64_t p, bool whole) {
    auto it = pages.find(p);
    if (it != pages.end()) return slot(it->second);
    if (used == blocks.size() * kPagesPerBlock)
      blocks.push_back(huge_alloc(kPagesPerBlock * static_cast<std::size_t>(kPage)));
    const std::size_t k = used++;
    unsigned char* q = slot(k);
    const std::int64_t from = p * kPage;
    const std::int64_t disk = std::clamp<std::int64_t>(std::min(low, base_size) - from, 0, kPage);
    if (!whole && disk > 0) {
      if (!read_at(fd, q, static_cast<std::size_t>(disk), from)) {
        --used;
        return nullptr;
      }
      std::memset(q + disk, 0, static_cast<std::size_t>(kPage - disk));
    } else if (!whole) {
      std::memset(q, 0, static_cast<std::size_t>(kPage));
    }
    pages.emplace(p, k);
    return q;
  }

  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    active = false;
    created = false;
    pages.clear();
    // A few blocks stay for the next change (the memory of a large one is
    // given back).
    if (blocks.size() > 1) blocks.resize(1);
    used = 0;
    if (jbuf.cap > kHuge * 4) jbuf.release();
  }
};

change& cur() {
  static change c;
  return c;
}

// Writes the old pages back and cuts the file to its old size, then syncs.
bool roll_back(int fd, std::int64_t old_size, const unsigned char* body, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    const unsigned char* e = body + k * (8 + kPage);
    const std::int64_t p = get_i64(e);
    const std::int64_t n = std::clamp<std::int64_t>(old_size - p * kPage, 0, kPage);
    if (n > 0 && !write_at(fd, e + 8, static_cast<std::size_t>(n), p * kPage)) return false;
  }
  if (::ftruncate(fd, old_size) != 0) return false;
  return ::fsync(fd) == 0;
}

// A journal read whole: true when it is complete and its check sum holds.
bool journal_sound(const std::vector<unsigned char>& j, std::int64_t& old_size, std::size_t& count) {
  if (j.size() < kHead + 16 || std::memcmp(j.data(), kMagic, 8) != 0) return false;
  if (get_i64(&j[8]) != 1 || get_i64(&j[24]) != kPage) return false;
  old_size = get_i64(&j[16]);
  const std::int64_t n = get_i64(&j[32]);
  if (old_size < 0 || n < 0 || n > (1LL << 40)) return false;
  count = static_cast<std::size_t>(n);
  if (j.size() != kHead + count * (8 + kPage) + 16) return false;
  const std::size_t body = j.size() - 16;
  if (std::memcmp(&j[body + 8], kEnd, 8) != 0) return false;
  return static_cast<std::uint64_t>(get_i64(&j[body])) == fnv(j.data(), body);
}

}  // namespace

std::string journal_path(const std::string& native) {
  struct stat st {};
  if (::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char buf[PATH_MAX];
    if (::realpath(native.c_str(), buf)) return std::string(buf) + "-journal";
  }
  return native + "-journal";
}

namespace {

// Rolls back the journal jp left beside a name of its file (jp without
// "-journal"), or removes it where it is incomplete; as journal_recover.
int zuruecknehmen(const std::string& jp) {
  const int jf = ::open(jp.c_str(), O_RDONLY | O_CLOEXEC);
  if (jf < 0) return errno == ENOENT ? 0 : 1;
  std::vector<unsigned char> j;
  struct stat st {};
  bool ok = ::fstat(jf, &st) == 0;
  if (ok) {
    j.resize(static_cast<std::size_t>(st.st_size));
    ok = j.empty() || read_at(jf, j.data(), j.size(), 0);
  }
  ::close(jf);
  if (!ok) return 1;
  std::int64_t old_size = 0;
  std::size_t count = 0;
  if (!journal_sound(j, old_size, count)) {
    // Cut short before it was synced: the file was not touched yet.
    if (::unlink(jp.c_str()) != 0) return 1;
    report(L1("Unvollständiges Journal entfernt, die Datei ist unverändert: ") + windows_path(jp));
    return 0;
  }
  const std::string target = jp.substr(0, jp.size() - 8);
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return 1;
  ok = roll_back(fd, old_size, j.data() + kHead, count);
  ::close(fd);
  if (!ok || ::unlink(jp.c_str()) != 0) return 1;
  sync_folder(jp);
  report(L1("Abgebrochenes Schreiben zurückgenommen, die Datei hält den Stand davor: ") + windows_path(target));
  return 0;
}

}  // namespace

int journal_recover(const std::string& native) {
  const std::string jp = journal_path(native);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0 || st.st_nlink < 2) return zuruecknehmen(jp);
  // A file of several names: a save cut off through another of its names
  // in the folder left its journal beside that name. Should there be more
  // than one, the newest goes first (it was made over what the older one
  // left).
  std::vector<std::pair<std::int64_t, std::string>> journale;
  const auto dazu = [&](const std::string& j) {
    struct stat js {};
    if (::stat(j.c_str(), &js) == 0)
      journale.emplace_back(static_cast<std::int64_t>(js.st_mtim.tv_sec) * 1000000000 + js.st_mtim.tv_nsec, j);
  };
  dazu(jp);
  detail::namen_der_datei(native, st, "-journal", [&](const std::string& j) {
    if (j != jp) dazu(j);
  });
  std::sort(journale.begin(), journale.end(), std::greater<>());
  for (const auto& j : journale)
    if (zuruecknehmen(j.second) != 0) return 1;
  return 0;
}

int journal_error() { return last_error; }

int journal_begin(std::string_view file, std::string_view like) {
  change& c = cur();
  last_error = 0;
  if (c.active) return 1;
  std::string native = native_path(std::string(trim_right(file)), PathUse::write);
  if (native.empty()) return 1;
  {
    char buf[PATH_MAX];
    struct stat ls {};
    if (::lstat(native.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode))
      native = ::realpath(native.c_str(), buf) ? std::string(buf) : follow_links(native);
    if (native.empty()) return 1;
  }
  struct stat st {};
  // A file another program holds open is not changed here.
  if (::stat(native.c_str(), &st) == 0 && nur_lesen(st.st_dev, st.st_ino)) return 1;
  if (journal_recover(native) != 0) return 1;
  c.created = ::stat(native.c_str(), &st) != 0;
  // An empty file of this user's that belongs to another (a backup that a
  // read of the missing file made, under the umask alone) is made anew like
  // that one: it holds nothing yet, and whoever has it open sees nothing of
  // what comes.
  if (!c.created && !like.empty() && S_ISREG(st.st_mode) && st.st_size == 0 && st.st_nlink == 1 &&
      st.st_uid == ::geteuid() && ::unlink(native.c_str()) == 0)
    c.created = true;
  errno = 0;
  c.fd = -1;
  const std::string vorbild = like.empty() ? std::string() : native_path(std::string(trim_right(like)), PathUse::look);
  if (c.created) {
    c.fd = create_like(native, vorbild, O_RDWR);
    if (c.fd < 0 && errno == EEXIST) c.created = false;  // made by another meanwhile
  }
  // One of another's, left without like's rights (before the project was
  // shared), becomes this user's copy with them where he may replace it.
  if (!c.created && !step(copy_with_rights_of(native, vorbild) == 0)) {
    c.reset();
    return 1;
  }
  if (!c.created) c.fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
  if (!step(c.fd >= 0 && ::fstat(c.fd, &st) == 0) || !S_ISREG(st.st_mode)) {
    if (c.fd >= 0 && c.created) ::unlink(native.c_str());
    c.reset();
    return 1;
  }
  // One there already whose rights are not those of the file it belongs
  // to (made by an older build under another umask, or copied with its
  // folder before that file was made private) gets them before it takes
  // anything: else it is not written.
  if (!c.created && !step(rights_like(c.fd, vorbild) == 0)) {
    c.reset();
    return 1;
  }
  c.active = true;
  c.path = native;
  c.like = vorbild;
  c.journal = native + "-journal";
  c.dev = st.st_dev;
  c.ino = st.st_ino;
  c.base_size = c.size = c.low = st.st_size;
  ++c.serial;
  return 0;
}

bool journal_active() { return cur().active; }

void journal_abort() {
  change& c = cur();
  if (!c.active) return;
  if (c.created && c.base_size == 0) ::unlink(c.path.c_str());
  c.reset();
}

namespace {
detail::committed_stamp& letzter_abschluss() {
  static detail::committed_stamp s;
  return s;
}

// After a successful commit: the file's stamp on disk for the change's
// serial number (taken from the open file; nothing else wrote it since).
void abschluss_merken(const change& c) {
  auto& s = letzter_abschluss();
  s = {};
  struct stat st {};
  if (::fstat(c.fd, &st) != 0) return;
  s.serial = c.serial;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.ctime_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}
}  // namespace

int journal_commit() {
  change& c = cur();
  last_error = 0;
  if (!c.active) return 1;
  const bool cut = c.low < c.base_size || c.size < c.base_size;
  if (c.pages.empty() && !cut && c.size == c.base_size) {
    abschluss_merken(c);
    c.reset();
    return 0;
  }
  // Pages that the change overwrites or cuts off, in order.
  std::vector<std::int64_t> dirty;
  dirty.reserve(c.pages.size());
  for (const auto& [p, k] : c.pages) dirty.push_back(p);
  std::sort(dirty.begin(), dirty.end());
  std::vector<std::int64_t> saved;
  for (std::int64_t p : dirty)
    if (p * kPage < c.base_size) saved.push_back(p);
  const std::int64_t lost = std::min(c.low, c.size);
  if (lost < c.base_size) {
    for (std::int64_t p = lost / kPage; p * kPage < c.base_size; ++p)
      if (!c.pages.count(p)) saved.push_back(p);
    std::sort(saved.begin(), saved.end());
  }

  // 1. The journal: old size and old pages, with a check sum at the end.
  huge_buffer& j = c.jbuf;
  j.resize(kHead + saved.size() * (8 + kPage) + 16);
  std::memset(j.data(), 0, kHead);
  std::memcpy(j.data(), kMagic, 8);
  put_i64(&j[8], 1);
  put_i64(&j[16], c.base_size);
  put_i64(&j[24], kPage);
  put_i64(&j[32], static_cast<std::int64_t>(saved.size()));
  bool ok = true;
  // A held page whose bytes the disk already holds (a plan saved again
  // unchanged) is neither journaled nor written.
  std::vector<std::int64_t> gleich;
  std::size_t m = 0;
  for (std::size_t k = 0; k < saved.size() && ok; ++k) {
    unsigned char* e = &j[kHead + m * (8 + kPage)];
    put_i64(e, saved[k]);
    const std::int64_t n = std::clamp<std::int64_t>(c.base_size - saved[k] * kPage, 0, kPage);
    ok = step(read_at(c.fd, e + 8, static_cast<std::size_t>(n), saved[k] * kPage));
    std::memset(e + 8 + n, 0, static_cast<std::size_t>(kPage - n));
    const auto it = c.pages.find(saved[k]);
    if (ok && n == kPage && it != c.pages.end() && (saved[k] + 1) * kPage <= lost &&
        std::memcmp(e + 8, c.slot(it->second), static_cast<std::size_t>(kPage)) == 0) {
      gleich.push_back(saved[k]);
      continue;
    }
    ++m;
  }
  if (!gleich.empty()) {
    saved.resize(m);  // only the count is used from here on
    std::vector<std::int64_t> rest;
    rest.reserve(dirty.size() - gleich.size());
    std::set_difference(dirty.begin(), dirty.end(), gleich.begin(), gleich.end(), std::back_inserter(rest));
    dirty.swap(rest);
    j.resize(kHead + m * (8 + kPage) + 16);
    put_i64(&j[32], static_cast<std::int64_t>(m));
    if (ok && dirty.empty() && !cut && c.size == c.base_size) {
      abschluss_merken(c);
      c.reset();
      return 0;
    }
  }
  const std::size_t body = j.size() - 16;
  put_i64(&j[body], static_cast<std::int64_t>(fnv(j.data(), body)));
  std::memcpy(&j[body + 8], kEnd, 8);
  // The journal holds the file's old pages: it is readable by no more than
  // the file from its first moment.
  int jf = -1;
  // Readers of other programs wait until the file is whole again (the
  // change's file closed).
  if (ok) detail::sichern_beginnt(c.fd);
  if (ok) {
    // The journal of a file that belongs to another (a backup) is made
    // from that one's rights, whatever the file's own say.
    const bool vorbild = !c.like.empty() && ::access(c.like.c_str(), F_OK) == 0;
    jf = create_like(c.journal, vorbild ? c.like : c.path, O_WRONLY);
    ok = step(jf >= 0);
  }
  if (ok) ok = step(write_at(jf, j.data(), body / 2, 0) && !halt(1));
  if (ok)
    ok = step(write_at(jf, j.data() + body / 2, j.size() - body / 2, static_cast<std::int64_t>(body / 2)) &&
              !halt(2));
  if (ok) ok = step(::fsync(jf) == 0 && sync_folder(c.journal) && !halt(3));
  if (jf >= 0) ::close(jf);
  if (!ok) {
    if (jf >= 0) ::unlink(c.journal.c_str());
    journal_abort();
    return 1;
  }

  // 2. The change in place.
  if (c.low < c.base_size) ok = step(::ftruncate(c.fd, c.low) == 0);
  if (ok && c.size > c.low) {
    const int r = ::posix_fallocate(c.fd, std::min(c.low, c.base_size), c.size - std::min(c.low, c.base_size));
    errno = r;
    ok = step(r == 0 || r == EOPNOTSUPP || r == EINVAL);
  }
  if (ok) ok = step(!halt(4));
  std::vector<iovec> iov;
  for (std::size_t a = 0; a < dirty.size() && ok;) {
    // A run of consecutive pages in one write (up to the system's limit).
    std::size_t b = a;
    iov.clear();
    while (b < dirty.size() && (b == a || dirty[b] == dirty[b - 1] + 1) && iov.size() < 1024) {
      const std::int64_t from = dirty[b] * kPage;
      const std::int64_t n = std::clamp<std::int64_t>(c.size - from, 0, kPage);
      if (n > 0) iov.push_back({c.slot(c.pages[dirty[b]]), static_cast<std::size_t>(n)});
      ++b;
    }
    std::int64_t off = dirty[a] * kPage;
    std::size_t first = 0;
    while (ok && first < iov.size()) {
      const ssize_t w = ::pwritev(c.fd, iov.data() + first, static_cast<int>(std::min<std::size_t>(iov.size() - first, IOV_MAX)), off);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = ENOSPC;  // nothing written: the disk took no more
        ok = step(false);
        break;
      }
      off += w;
      std::size_t left = static_cast<std::size_t>(w);
      while (left > 0 && first < iov.size()) {
        if (left >= iov[first].iov_len) {
          left -= iov[first].iov_len;
          ++first;
        } else {
          iov[first].iov_base = static_cast<unsigned char*>(iov[first].iov_base) + left;
          iov[first].iov_len -= left;
          left = 0;
        }
      }
    }
    if (ok && a == 0) ok = step(!halt(5));
    a = b;
  }
  if (ok) {
    struct stat st {};
    ok = step(::fstat(c.fd, &st) == 0 && (st.st_size <= c.size || ::ftruncate(c.fd, c.size) == 0));
  }
  if (ok) ok = step(!halt(6) && ::fdatasync(c.fd) == 0 && !halt(7));
  if (!ok) {
    // Back to the old contents; when even that fails the journal stays for
    // the next opening.
    if (roll_back(c.fd, c.base_size, j.data() + kHead, saved.size())) ::unlink(c.journal.c_str());
    c.reset();
    return 1;
  }

  // 3. The commit point.
  if (!step(::unlink(c.journal.c_str()) == 0)) {
    if (roll_back(c.fd, c.base_size, j.data() + kHead, saved.size())) ::unlink(c.journal.c_str());
    c.reset();
    return 1;
  }
  halt(8);
  abschluss_merken(c);
  c.reset();
  return 0;
}

void journal_halt_at(int point, int how, int err) {
  halt_point = point;
  halt_how = how;
  halt_err = err;
}

namespace detail {

bool journal_owns(dev_t dev, ino_t ino) {
  const change& c = cur();
  return c.active && c.dev == dev && c.ino == ino;
}

int journal_read(std::int64_t off, void* buf, std::size_t n) {
  change& c = cur();
  if (off < 0 || off + static_cast<std::int64_t>(n) > c.size) return 1;
  auto* out = static_cast<unsigned char*>(buf);
  while (n > 0) {
    const std::int64_t p = off / kPage, in = off % kPage;
    const std::size_t k = static_cast<std::size_t>(std::min<std::int64_t>(kPage - in, static_cast<std::int64_t>(n)));
    auto it = c.pages.find(p);
    if (it != c.pages.end()) {
      std::memcpy(out, c.slot(it->second) + in, k);
    } else {
      // Bytes of the disk below the low-water mark, zeros above it.
      const std::int64_t disk = std::clamp<std::int64_t>(std::min(c.low, c.base_size) - off, 0, static_cast<std::int64_t>(k));
      if (disk > 0 && !read_at(c.fd, out, static_cast<std::size_t>(disk), off)) return 1;
      std::memset(out + disk, 0, k - static_cast<std::size_t>(disk));
    }
    out += k;
    off += static_cast<std::int64_t>(k);
    n -= k;
  }
  return 0;
}

int journal_write(std::int64_t off, const void* buf, std::size_t n) {
  change& c = cur();
  if (off < 0) return 1;
  const auto* in = static_cast<const unsigned char*>(buf);
  const std::int64_t end = off + static_cast<std::int64_t>(n);
  while (n > 0) {
    const std::int64_t p = off / kPage, at = off % kPage;
    const std::size_t k = static_cast<std::size_t>(std::min<std::int64_t>(kPage - at, static_cast<std::int64_t>(n)));
    // A page written whole, or one behind everything the disk holds, needs
    // nothing from the disk.
    unsigned char* q = c.page(p, k == static_cast<std::size_t>(kPage));
    if (!q) return 1;
    std::memcpy(q + at, in, k);
    in += k;
    off += static_cast<std::int64_t>(k);
    n -= k;
  }
  c.size = std::max(c.size, end);
  return 0;
}

std::int64_t journal_size() { return cur().size; }

int journal_truncate(std::int64_t bytes) {
  change& c = cur();
  if (bytes < 0) return 1;
  if (bytes >= c.size) return 0;
  c.size = bytes;
  c.low = std::min(c.low, bytes);
  // Held pages keep nothing behind the new end.
  for (auto it = c.pages.begin(); it != c.pages.end(); ++it) {
    const std::int64_t from = it->first * kPage;
    if (from + kPage <= bytes) continue;
    const std::int64_t keep = std::max<std::int64_t>(bytes - from, 0);
    std::memset(c.slot(it->second) + keep, 0, static_cast<std::size_t>(kPage - keep));
  }
  return 0;
}

std::uint64_t journal_serial() { return cur().serial; }

const committed_stamp& journal_last_commit() { return letzter_abschluss(); }

}  // namespace detail

}  // namespace kbase
