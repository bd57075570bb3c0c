#include "core/base/units.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/journal.h"
#include "core/base/savefile.h"
#include "core/base/sperre.h"
#include "core/base/winpath.h"

namespace kbase {

namespace {

// The read-ahead of a sequential unit. Bytes a read is about to overwrite
// are never set first: the rest of a file read at once can be megabytes.
class lesepuffer {
 public:
  char* data() { return p_.get(); }
  const char* data() const { return p_.get(); }
  std::size_t size() const { return n_; }
  void clear() { n_ = 0; }
  // n bytes: the first of them as before (as far as there were any), the
  // others undefined until written.
  void resize(std::size_t n) {
    if (n > cap_) {
      std::unique_ptr<char[]> q(new char[n]);
      if (n_ > 0) std::memcpy(q.get(), p_.get(), n_);
      p_ = std::move(q);
      cap_ = n;
    }
    n_ = n;
  }

 private:
  std::unique_ptr<char[]> p_;
  std::size_t n_ = 0, cap_ = 0;
};

struct unit_entry {
  int fd = -1;
  std::string path;
  unit_access access = unit_access::sequential;
  std::size_t recl = 0;
  bool read_only = false;
  bool scratch = false;
  // Sequential state: logical position of the next line, pending output,
  // read-ahead buffer (bytes of the file from rbuf_at on).
  std::int64_t pos = 0;
  std::string wbuf;
  lesepuffer rbuf;
  std::int64_t rbuf_at = 0;
  bool writing = false;  // the last transfer was a write
  // Direct access to the file of a change under way: transfers go to the
  // change (core/base/journal.h), not to the disk.
  bool held = false;
  // A unit written whole: its temporary file (which owns fd) and the
  // reason of its first failed write.
  std::unique_ptr<WholeFile> whole;
  int err = 0;
};

std::array<unit_entry, max_unit + 1>& table() {
  static std::array<unit_entry, max_unit + 1> t;
  return t;
}

bool valid_unit(int u) { return u >= 1 && u <= max_unit; }

unit_entry* connected(int u) {
  if (!valid_unit(u)) return nullptr;
  unit_entry& e = table()[u];
  return e.fd >= 0 ? &e : nullptr;
}

bool pread_all(int fd, void* buf, std::size_t n, std::int64_t off) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, off);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    off += r;
  }
  return true;
}

std::int64_t write_budget = -1;  // injected write fault; -1 = none
std::uint64_t record_writes = 0;  // record writes and cuts through the table

// The injected fault for a write into a held change: how many of n bytes
// may be written before it fails (n when none is due).
std::size_t budget_for(std::size_t n) {
  if (write_budget < 0) return n;
  if (static_cast<std::uint64_t>(write_budget) >= n) {
    write_budget -= static_cast<std::int64_t>(n);
    return n;
  }
  const auto k = static_cast<std::size_t>(write_budget);
  write_budget = -1;
  return k;
}

bool pwrite_all(int fd, const void* buf, std::size_t n, std::int64_t off) {
  const auto* p = static_cast<const char*>(buf);
  while (n > 0) {
    std::size_t chunk = n;
    if (write_budget >= 0) {
      if (write_budget == 0) {
        write_budget = -1;  // one failure, as a transient error
        errno = EIO;
        return false;
      }
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(write_budget));
    }
    ssize_t r = ::pwrite(fd, p, chunk, off);
    if (r > 0 && write_budget >= 0) write_budget -= r;
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    off += r;
  }
  return true;
}

}  // namespace

bool read_at(int fd, void* buf, std::size_t n, std::int64_t off) { return pread_all(fd, buf, n, off); }
bool write_at(int fd, const void* buf, std::size_t n, std::int64_t off) { return pwrite_all(fd, buf, n, off); }

namespace {

// A write of a whole unit failed: its first reason is kept. 1.
int failed(unit_entry& e) {
  if (e.whole && e.err == 0) e.err = errno != 0 ? errno : EIO;
  return 1;
}

int flush_entry(unit_entry& e) {
  if (e.wbuf.empty()) return 0;
  bool ok = pwrite_all(e.fd, e.wbuf.data(), e.wbuf.size(), e.pos);
  if (ok) e.pos += static_cast<std::int64_t>(e.wbuf.size());
  e.wbuf.clear();
  return ok ? 0 : failed(e);
}

// Byte offset of record 'record' (1-based); false on a bad number or overflow.
bool record_offset(const unit_entry& e, std::int64_t record, std::size_t bytes, std::int64_t& off) {
  if (e.access != unit_access::direct || e.recl == 0 || record < 1) return false;
  std::int64_t o = 0, end = 0;
  if (__builtin_mul_overflow(record - 1, static_cast<std::int64_t>(e.recl), &o)) return false;
  if (__builtin_add_overflow(o, static_cast<std::int64_t>(bytes), &end)) return false;
  off = o;
  return true;
}

constexpr std::size_t line_chunk = 64 * 1024;

}  // namespace

bool parse_unit_status(std::string_view text, unit_status& out) {
  std::string t(trim_right(text));
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "old") out = unit_status::old_file;
  else if (t == "new") out = unit_status::new_file;
  else if (t == "unknown") out = unit_status::unknown;
  else if (t == "replace") out = unit_status::replace;
  else if (t == "scratch") out = unit_status::scratch;
  else return false;
  return true;
}

int unit_open(int u, std::string_view file, const unit_options& opt) {
  const auto refused = [] {
    errno = EINVAL;
    return 1;
  };
  if (!valid_unit(u)) return refused();
  if (opt.access == unit_access::direct && opt.record_length == 0) return refused();
  if (opt.whole && (opt.status == unit_status::old_file || opt.status == unit_status::scratch || opt.read_only))
    return refused();
  unit_close(u);
  unit_entry e;
  e.access = opt.access;
  e.recl = opt.record_length;
  e.read_only = opt.read_only;

  if (opt.status == unit_status::scratch) {
    const char* dir = std::getenv("TMPDIR");
    std::string tmpl = std::string(dir && *dir ? dir : "/tmp") + "/kalmo-scratch-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    e.fd = ::mkstemp(name.data());
    if (e.fd < 0) return 1;
    ::unlink(name.data());
    e.scratch = true;
    e.read_only = false;
    table()[u] = std::move(e);
    return 0;
  }

  std::string name(trim_right(file));
  if (name.empty()) return refused();
  e.path = native_path(name, opt.status == unit_status::old_file ? PathUse::look : PathUse::write);
  if (e.path.empty()) return refused();
  if (opt.whole) {
    e.whole = std::make_unique<WholeFile>(e.path);
    if (!e.whole->ok()) {
      errno = e.whole->error();
      return 1;
    }
    e.fd = e.whole->fd();
    e.writing = true;
    table()[u] = std::move(e);
    return 0;
  }
  // A record file whose last change was cut off by a crash is first put back
  // to its state before that change; one that cannot be is not connected.
  // A file another program holds open for writing is left to that program
  // (its change under way is not ours to roll back) and only read.
  bool fremd = false;
  if (struct stat vs {}; ::stat(e.path.c_str(), &vs) == 0) fremd = nur_lesen(vs.st_dev, vs.st_ino);
  if (opt.access == unit_access::direct && !journal_active() && !fremd && journal_recover(e.path) != 0) return 1;

  int flags = O_CLOEXEC;
  switch (opt.status) {
    case unit_status::old_file: break;
    case unit_status::new_file: flags |= O_CREAT | O_EXCL; break;
    case unit_status::unknown: flags |= O_CREAT; break;
    case unit_status::replace: flags |= O_CREAT | O_TRUNC; break;
    case unit_status::scratch: break;
  }
  int fd = -1;
  // A file made new beside the project file takes its rights.
  if (!opt.read_only) fd = open_or_create(e.path, flags | O_RDWR);
  if (fd < 0 && (opt.read_only || errno == EACCES || errno == EROFS) &&
      opt.status != unit_status::new_file && opt.status != unit_status::replace) {
    // A file we may only read (an example project in the installation
    // folder) is still connected; writes to it then fail. Where there is
    // none, the reason stays why it could not be made.
    const int grund = errno;
    struct stat st {};
    if (::stat(e.path.c_str(), &st) == 0) {
      do fd = ::open(e.path.c_str(), O_CLOEXEC | O_RDONLY);
      while (fd < 0 && errno == EINTR);
      e.read_only = true;
    } else {
      errno = grund;
    }
  }
  if (fd < 0) return 1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    errno = err;
    return 1;
  }
  e.fd = fd;
  if (nur_lesen(st.st_dev, st.st_ino)) e.read_only = true;
  e.held = e.access == unit_access::direct && detail::journal_owns(st.st_dev, st.st_ino);
  if (opt.append && e.access == unit_access::sequential) {
    e.pos = static_cast<std::int64_t>(st.st_size);
    e.writing = true;  // appending never cuts anything off
  }
  table()[u] = std::move(e);
  return 0;
}

int unit_close(int u, bool remove_file) {
  unit_entry* e = connected(u);
  if (!e) return 0;
  if (e->whole) {
    // Given up: the temporary file goes with the unit, the old file stays.
    if (!remove_file) flush_entry(*e);
    const std::unique_ptr<WholeFile> f = std::move(e->whole);
    const int err = e->err;
    table()[u] = unit_entry{};
    if (remove_file) return 0;
    if (err != 0) f->fail(err);
    if (f->commit() == 0) return 0;
    errno = f->error();
    return 1;
  }
  int rc = flush_entry(*e);
  if (::close(e->fd) != 0) rc = 1;
  if (remove_file && !e->scratch && !e->path.empty() && ::unlink(e->path.c_str()) != 0) rc = 1;
  table()[u] = unit_entry{};
  return rc;
}

void unit_close_all() {
  for (int u = 1; u <= max_unit; ++u) {
    unit_entry* e = connected(u);
    unit_close(u, e && e->whole);
  }
}

bool unit_connected(int u) { return connected(u) != nullptr; }

std::string unit_path(int u) {
  unit_entry* e = connected(u);
  return e ? e->path : std::string();
}

std::string unit_temp_path(int u) {
  unit_entry* e = connected(u);
  return e && e->whole ? e->whole->temp_path() : std::string();
}

int unit_of_file(std::string_view file) {
  std::string name(trim_right(file));
  if (name.empty()) return 0;
  std::string p = native_path(name);
  struct stat want {};
  bool have_stat = ::stat(p.c_str(), &want) == 0;
  for (int u = 1; u <= max_unit; ++u) {
    unit_entry* e = connected(u);
    if (!e || e->scratch) continue;
    if (e->path == p) return u;
    struct stat st {};
    if (have_stat && ::fstat(e->fd, &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino)
      return u;
  }
  return 0;
}

unit_access unit_kind(int u) {
  unit_entry* e = connected(u);
  return e ? e->access : unit_access::sequential;
}

std::size_t unit_record_length(int u) {
  unit_entry* e = connected(u);
  return e ? e->recl : 0;
}

std::int64_t unit_file_size(int u) {
  unit_entry* e = connected(u);
  if (!e) return -1;
  if (flush_entry(*e) != 0) return -1;
  if (e->held) return detail::journal_size();
  struct stat st {};
  if (::fstat(e->fd, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

int unit_stamp_of(int u, unit_stamp& s) {
  unit_entry* e = connected(u);
  if (!e || flush_entry(*e) != 0) return 1;
  struct stat st {};
  if (::fstat(e->fd, &st) != 0) return 1;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.ctime_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  s.writes = record_writes;
  s.held = 0;
  if (e->held) {
    s.size = detail::journal_size();
    s.held = detail::journal_serial();
  }
  return 0;
}

int unit_read_records(int u, std::int64_t record, void* buf, std::size_t bytes) {
  unit_entry* e = connected(u);
  std::int64_t off = 0;
  if (!e || !record_offset(*e, record, bytes, off)) return 1;
  if (bytes == 0) return 0;
  if (e->held) return detail::journal_read(off, buf, bytes);
  return pread_all(e->fd, buf, bytes, off) ? 0 : 1;
}

int unit_write_records(int u, std::int64_t record, const void* buf, std::size_t bytes) {
  unit_entry* e = connected(u);
  std::int64_t off = 0;
  if (!e || e->read_only || !record_offset(*e, record, bytes, off)) return 1;
  ++record_writes;
  if (e->held) {
    // Whole records into the change: the data, then zeros to the record end.
    const std::size_t tail = bytes % e->recl;
    const std::size_t fill = bytes == 0 ? e->recl : tail == 0 ? 0 : e->recl - tail;
    const std::size_t ok = budget_for(bytes + fill);
    if (detail::journal_write(off, buf, std::min(ok, bytes)) != 0) return 1;
    if (ok < bytes) return 1;
    if (fill > 0) {
      std::vector<char> zeros(fill, '\0');
      if (detail::journal_write(off + static_cast<std::int64_t>(bytes), zeros.data(), ok - bytes) != 0) return 1;
    }
    return ok < bytes + fill ? 1 : 0;
  }
  if (bytes > 0 && !pwrite_all(e->fd, buf, bytes, off)) return failed(*e);
  std::size_t tail = bytes % e->recl;
  if (bytes == 0 || tail != 0) {
    std::size_t fill = bytes == 0 ? e->recl : e->recl - tail;
    std::vector<char> zeros(fill, '\0');
    if (!pwrite_all(e->fd, zeros.data(), fill, off + static_cast<std::int64_t>(bytes))) return failed(*e);
  }
  return 0;
}

void file_size_limit_as_error() { ::signal(SIGXFSZ, SIG_IGN); }

void unit_inject_write_fault(std::int64_t bytes) { write_budget = bytes < 0 ? -1 : bytes; }

int unit_truncate(int u, std::int64_t bytes) {
  unit_entry* e = connected(u);
  if (!e || e->read_only || bytes < 0) return 1;
  if (flush_entry(*e) != 0) return 1;
  ++record_writes;
  if (e->held) return detail::journal_truncate(bytes);
  struct stat st {};
  if (::fstat(e->fd, &st) != 0) return 1;
  if (st.st_size <= bytes) return 0;
  e->rbuf.clear();
  return ::ftruncate(e->fd, bytes) == 0 ? 0 : 1;
}

int unit_reserve_records(int u, std::int64_t records) {
  unit_entry* e = connected(u);
  if (!e || e->read_only || e->access != unit_access::direct || records < 0) return 1;
  std::int64_t want = 0;
  if (__builtin_mul_overflow(records, static_cast<std::int64_t>(e->recl), &want)) return 1;
  // A held change takes its room when it is put into the file.
  if (e->held) return 0;
  struct stat st {};
  if (::fstat(e->fd, &st) != 0) return 1;
  if (want <= st.st_size) return 0;
  int r = ::posix_fallocate(e->fd, st.st_size, want - st.st_size);
  // File systems without preallocation: the writes themselves will tell.
  if (r == EOPNOTSUPP || r == EINVAL) return 0;
  return r == 0 ? 0 : 1;
}

line_result unit_read_line(int u, std::string& line) {
  line.clear();
  unit_entry* e = connected(u);
  if (!e) return line_result::error;
  if (flush_entry(*e) != 0) return line_result::error;
  e->writing = false;
  bool any = false;
  for (;;) {
    // Make sure the read-ahead covers the current position.
    std::int64_t rel = e->pos - e->rbuf_at;
    if (rel < 0 || rel >= static_cast<std::int64_t>(e->rbuf.size())) {
      e->rbuf.resize(line_chunk);
      ssize_t r;
      do r = ::pread(e->fd, e->rbuf.data(), line_chunk, e->pos);
      while (r < 0 && errno == EINTR);
      if (r < 0) {
        e->rbuf.clear();
        return line_result::error;
      }
      e->rbuf.resize(static_cast<std::size_t>(r));
      e->rbuf_at = e->pos;
      rel = 0;
      if (r == 0) {
        if (!any) return line_result::end_of_file;
        break;  // a last line without its line end
      }
    }
    std::string_view avail(e->rbuf.data() + rel, e->rbuf.size() - static_cast<std::size_t>(rel));
    std::size_t nl = avail.find('\n');
    any = true;
    if (nl == std::string_view::npos) {
      line.append(avail);
      e->pos += static_cast<std::int64_t>(avail.size());
      continue;
    }
    line.append(avail.substr(0, nl));
    e->pos += static_cast<std::int64_t>(nl + 1);
    break;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line_result::ok;
}

int unit_read_ahead(int u, std::size_t wenigstens, std::string_view& ahead) {
  ahead = {};
  unit_entry* e = connected(u);
  if (!e || e->access != unit_access::sequential) return 1;
  if (flush_entry(*e) != 0) return 1;
  e->writing = false;
  std::int64_t rel = e->pos - e->rbuf_at;
  if (rel < 0 || rel > static_cast<std::int64_t>(e->rbuf.size())) {
    e->rbuf.clear();
    e->rbuf_at = e->pos;
    rel = 0;
  }
  const std::size_t da = e->rbuf.size() - static_cast<std::size_t>(rel);
  if (da < wenigstens) {
    // The bytes ahead go to the front, the file's next bytes behind them.
    if (rel > 0) {
      std::memmove(e->rbuf.data(), e->rbuf.data() + rel, da);
      e->rbuf_at = e->pos;
      rel = 0;
    }
    e->rbuf.resize(da);
    e->rbuf.resize(wenigstens);
    std::size_t got = da;
    while (got < wenigstens) {
      ssize_t r;
      do r = ::pread(e->fd, e->rbuf.data() + got, wenigstens - got, e->pos + static_cast<std::int64_t>(got));
      while (r < 0 && errno == EINTR);
      if (r < 0) {
        e->rbuf.clear();
        return 1;
      }
      if (r == 0) break;  // the end of the file
      got += static_cast<std::size_t>(r);
    }
    e->rbuf.resize(got);
  }
  ahead = std::string_view(e->rbuf.data() + rel, e->rbuf.size() - static_cast<std::size_t>(rel));
  return 0;
}

int unit_skip(int u, std::size_t bytes) {
  unit_entry* e = connected(u);
  if (!e || e->access != unit_access::sequential || !e->wbuf.empty()) return 1;
  e->pos += static_cast<std::int64_t>(bytes);
  return 0;
}

int unit_write_line(int u, std::string_view line) {
  unit_entry* e = connected(u);
  if (!e || e->read_only) return 1;
  if (!e->writing) {
    // A write makes this line the last one of the file.
    if (::ftruncate(e->fd, e->pos) != 0) return failed(*e);
    e->rbuf.clear();
    e->writing = true;
  }
  e->wbuf.append(line);
  e->wbuf.push_back('\n');
  if (e->wbuf.size() >= line_chunk) return flush_entry(*e);
  return 0;
}

int unit_flush(int u) {
  unit_entry* e = connected(u);
  if (!e) return 1;
  if (flush_entry(*e) != 0 && !e->whole) return 1;
  if (e->err == 0) return 0;
  errno = e->err;
  return 1;
}

int unit_rewind(int u) {
  unit_entry* e = connected(u);
  if (!e) return 1;
  int rc = flush_entry(*e);
  e->pos = 0;
  e->writing = false;
  e->rbuf.clear();
  return rc;
}

int unit_backspace(int u) {
  unit_entry* e = connected(u);
  if (!e) return 1;
  if (flush_entry(*e) != 0) return 1;
  e->writing = false;
  e->rbuf.clear();
  if (e->pos == 0) return 0;
  // Find the start of the line that ends just before the current position.
  std::int64_t p = e->pos - 1;  // the line end of the previous line
  char c = 0;
  while (p > 0) {
    if (!pread_all(e->fd, &c, 1, p - 1)) return 1;
    if (c == '\n') break;
    --p;
  }
  e->pos = p;
  return 0;
}

}  // namespace kbase
