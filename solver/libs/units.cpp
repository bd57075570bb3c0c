/*
 * Keeps a process-wide table from unit numbers to open C streams and moves text lines, framed
 * records or fixed-length records through it. Opening a unit fixes its form, access and record
 * length, and the transfer routines look the unit up and return 1 when it is unknown or of the
 * wrong kind. Sequential transfers share the stream's position, and a flag in the table entry
 * decides whether the next write first cuts the file there. Direct transfers compute a byte offset
 * and go to the file descriptor, so they neither use nor move that position.
 */
#include "solver/libs/units.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/savefile.h"
#include "core/base/winpath.h"

namespace detail::sulmio {
namespace {

// The table entry owns fp. Copying a Unit copies only the pointer, so close_unit must be the one
// place that closes it.
struct Unit {
  std::FILE* fp = nullptr;
  std::string name;
  Form form = Form::formatted;
  Access access = Access::sequential;
  std::int64_t reclen = 0;
  // True while nothing follows the stream position, after a write or seek_end; truncate_here then
  // has nothing to cut. Reads and rewind_unit clear it.
  bool last_was_write = false;
};

std::map<int, Unit>& table() {
  static std::map<int, Unit> t;
  return t;
}

// Borrowed, not owned: the string must outlive its use here, or be unset with a null pointer
// first.
std::string* g_capture = nullptr;
bool g_silent = false;

std::string lower(std::string_view s) {
  std::string r(s);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The pointer stays valid while other units are opened or closed, since map nodes do not move, but
// dies with this unit's own entry.
Unit* find(int unit) {
  auto it = table().find(unit);
  return it == table().end() ? nullptr : &it->second;
}

// Before a sequential write: when the last operation was not a write, the
// record written becomes the last one of the file.
void truncate_here(Unit& u) {
  if (u.last_was_write) return;
  std::fflush(u.fp);
  // With "a", "b" and "c" on three lines and one line read, pos is 2: the file is cut to "a" and
  // its newline, and the new line follows.
  long pos = std::ftell(u.fp);
  if (pos >= 0) {
    if (ftruncate(fileno(u.fp), pos) != 0) { /* keep going: the write reports */ }
    // C demands a positioning call when an update stream turns from reading to writing, even if
    // the position stays the same.
    std::fseek(u.fp, pos, SEEK_SET);
  }
  u.last_was_write = true;
}

void put_le32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get_le32(const unsigned char* p) {
  std::uint32_t v = 0;
  // The cast comes before the shift so that a top byte of 128 or more does not overflow a signed
  // int.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

bool file_exists(std::string_view name) {
  struct stat st {};
  std::string n = kbase::native_path(name);
  return !n.empty() && ::stat(n.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int open_unit(int unit, std::string_view name, Form form, Access access,
              std::int64_t reclen, std::string_view status) {
  if (unit == kConsole) return 0;
  // This happens before any check, so a failed open leaves the number unconnected rather than on
  // its former file.
  close_unit(unit);
  std::string st = lower(status);
  std::string path = kbase::native_path(std::string(name.substr(0, name.find_last_not_of(' ') + 1)),
                                       st == "old" ? kbase::PathUse::look : kbase::PathUse::write);
  std::FILE* fp = nullptr;
  if (st == "scratch") {
    fp = std::tmpfile();
  } else {
    if (path.empty()) return 1;
    struct stat sb {};
    bool exists = ::stat(path.c_str(), &sb) == 0;
    if (exists && !S_ISREG(sb.st_mode)) return 1;
    if (st == "old" && !exists) return 1;
    if (st == "new" && exists) return 1;
    // "new" gets here only for a missing file and "old" never does. A status that is not
    // recognised acts like "unknown".
    if (st == "replace" || !exists) {
      // A new file beside the input takes its rights.
      const int fd = kbase::open_or_create(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC);
      // fdopen does not empty the file in spite of its "w" mode; O_TRUNC above has done that.
      fp = fd < 0 ? nullptr : ::fdopen(fd, "w+b");
      if (!fp && fd >= 0) ::close(fd);
    } else {
      fp = std::fopen(path.c_str(), "r+b");
      // A file that may only be read (an input file) is still readable.
      if (!fp) fp = std::fopen(path.c_str(), "rb");
    }
  }
  if (!fp) return 1;
  Unit u;
  u.fp = fp;
  u.name = path;
  u.form = form;
  u.access = access;
  u.reclen = reclen;
  table()[unit] = u;
  return 0;
}

int close_unit(int unit) {
  Unit* u = find(unit);
  if (!u) return 0;
  // fclose writes out what is still buffered, so a full disk may show only here. The entry goes
  // even then, because the stream is unusable after fclose.
  int rc = std::fclose(u->fp) == 0 ? 0 : 1;
  table().erase(unit);
  return rc;
}

void close_all_units() {
  while (!table().empty()) close_unit(table().begin()->first);
}

bool is_open(int unit) { return unit == kConsole || find(unit) != nullptr; }

std::string unit_name(int unit) {
  Unit* u = find(unit);
  return u ? u->name : std::string();
}

void set_console_capture(std::string* sink) { g_capture = sink; }

void set_silent(bool on) { g_silent = on; }

int write_line(int unit, std::string_view line) {
  // Comes before the lookup, so a silent write to an unconnected unit also returns 0.
  if (g_silent) return 0;
  if (unit == kConsole) {
    if (g_capture) {
      g_capture->append(line);
      g_capture->push_back('\n');
      return 0;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 0;
  }
  Unit* u = find(unit);
  if (!u) {
    if (unit == kProtocolUnit) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
    }
    return 1;
  }
  if (u->access != Access::sequential || u->form != Form::formatted) return 1;
  truncate_here(*u);
  if (std::fwrite(line.data(), 1, line.size(), u->fp) != line.size()) return 1;
  if (std::fputc('\n', u->fp) == EOF) return 1;
  return 0;
}

int read_line(int unit, std::string& line) {
  line.clear();
  Unit* u = find(unit);
  if (!u || u->access != Access::sequential) return 1;
  if (u->last_was_write) {
    std::fflush(u->fp);
    std::fseek(u->fp, 0, SEEK_CUR);
    u->last_was_write = false;
  }
  int c;
  bool any = false;
  while ((c = std::fgetc(u->fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  // A last line without a newline still counts: "a", an empty line and an unterminated "b" give
  // three results of 0, then -1.
  if (!any) return std::ferror(u->fp) ? 1 : -1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return 0;
}

int rewind_unit(int unit) {
  Unit* u = find(unit);
  if (!u) return unit == kConsole ? 0 : 1;
  std::fflush(u->fp);
  std::rewind(u->fp);
  u->last_was_write = false;
  return 0;
}

int seek_end(int unit) {
  Unit* u = find(unit);
  if (!u) return 1;
  std::fflush(u->fp);
  if (std::fseek(u->fp, 0, SEEK_END) != 0) return 1;
  // appending at the end truncates nothing
  u->last_was_write = true;
  return 0;
}

int write_record(int unit, const void* data, std::size_t n) {
  Unit* u = find(unit);
  if (!u || u->access != Access::sequential || u->form != Form::unformatted) return 1;
  // Keeps the length within a positive signed 4-byte integer. The frame adds 8 bytes, so a record
  // of 10 bytes takes 18.
  if (n > 0x7fffffffu) return 1;
  truncate_here(*u);
  unsigned char mark[4];
  put_le32(mark, static_cast<std::uint32_t>(n));
  if (std::fwrite(mark, 1, 4, u->fp) != 4) return 1;
  if (n && std::fwrite(data, 1, n, u->fp) != n) return 1;
  if (std::fwrite(mark, 1, 4, u->fp) != 4) return 1;
  return 0;
}

int read_record(int unit, std::vector<unsigned char>& out) {
  out.clear();
  Unit* u = find(unit);
  if (!u || u->access != Access::sequential || u->form != Form::unformatted) return 1;
  if (u->last_was_write) {
    std::fflush(u->fp);
    std::fseek(u->fp, 0, SEEK_CUR);
    u->last_was_write = false;
  }
  unsigned char mark[4];
  std::size_t got = std::fread(mark, 1, 4, u->fp);
  if (got == 0) return -1;
  if (got != 4) return 1;
  std::uint32_t n = get_le32(mark);
  out.resize(n);
  if (n && std::fread(out.data(), 1, n, u->fp) != n) return 1;
  unsigned char tail[4];
  // On a mismatch out already holds the data, so callers must go by the result, not by the size of
  // out.
  if (std::fread(tail, 1, 4, u->fp) != 4 || get_le32(tail) != n) return 1;
  return 0;
}

int write_direct(int unit, std::int64_t rec, const void* data, std::size_t n) {
  Unit* u = find(unit);
  if (!u || u->access != Access::direct || rec < 1 || u->reclen <= 0) return 1;
  if (static_cast<std::int64_t>(n) > u->reclen) return 1;
  std::fflush(u->fp);
  // Record 3 of length 80 starts at byte 160. When n is below the record length, the rest of the
  // record is left as it was.
  off_t off = static_cast<off_t>((rec - 1) * u->reclen);
  ssize_t w = ::pwrite(fileno(u->fp), data, n, off);
  return w == static_cast<ssize_t>(n) ? 0 : 1;
}

int write_direct_run(int unit, std::int64_t first, const void* data, std::size_t n) {
  Unit* u = find(unit);
  if (!u || u->access != Access::direct || first < 1 || u->reclen <= 0) return 1;
  // Relies on the test above having ruled out a length of 0, which would divide by zero here.
  if (n % static_cast<std::size_t>(u->reclen) != 0) return 1;
  std::fflush(u->fp);
  const char* p = static_cast<const char*>(data);
  off_t off = static_cast<off_t>((first - 1) * u->reclen);
  // A partial write is carried on from where it stopped. After a failure, the bytes already
  // written stay in the file.
  while (n > 0) {
    const ssize_t w = ::pwrite(fileno(u->fp), p, n, off);
    if (w <= 0) return 1;
    p += w;
    off += w;
    n -= static_cast<std::size_t>(w);
  }
  return 0;
}

int read_direct(int unit, std::int64_t rec, void* data, std::size_t n) {
  Unit* u = find(unit);
  if (!u || u->access != Access::direct || rec < 1 || u->reclen <= 0) return 1;
  if (static_cast<std::int64_t>(n) > u->reclen) return 1;
  off_t off = static_cast<off_t>((rec - 1) * u->reclen);
  ssize_t r = ::pread(fileno(u->fp), data, n, off);
  // A record that ends beyond the end of the file comes back short and counts as an error, with no
  // separate end result as in read_record.
  return r == static_cast<ssize_t>(n) ? 0 : 1;
}

std::int64_t record_length(int unit) {
  Unit* u = find(unit);
  return u ? u->reclen : 0;
}

}  // namespace detail::sulmio
