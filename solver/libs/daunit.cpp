/*
 * Keeps a process-wide table that connects unit numbers to file descriptors with a fixed record
 * length, and transfers data by record number. du_open enters a unit; the transfer routines look
 * it up with find, get the byte offset from record_offset and use pread and pwrite, so they
 * neither use nor move a file position. Failures are reported by the result alone. The table and
 * the serial counter have no lock, so calls from several threads must be kept apart by the
 * callers.
 */
#include "solver/libs/daunit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"

namespace detail {

namespace {

struct unit_entry {
  int fd = -1;
  std::int64_t record_length = 0;
  std::uint64_t serial = 0;
};

// The table is built at the first call, so it can be used even while other static objects are
// still being initialised.
std::map<std::int64_t, unit_entry>& units() {
  static std::map<std::int64_t, unit_entry> table;
  return table;
}

// Incremented before use, so the first connection gets 1 and 0 remains free to mean "not
// connected".
std::uint64_t next_serial = 0;

std::string upper_trimmed(std::string_view s) {
  std::string out(kbase::trim_right(s));
  std::size_t b = out.find_first_not_of(' ');
  out.erase(0, b == std::string::npos ? out.size() : b);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int open_scratch() {
  const char* dir = std::getenv("TMPDIR");
  std::string templ = std::string(dir && *dir ? dir : "/tmp") + "/sulmXXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  // mkstemp replaces the X characters in place, so it needs a writable buffer that ends in a zero
  // byte.
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  // Once the name is removed, the file lives only as long as its descriptor and disappears even if
  // the process ends abnormally.
  if (fd >= 0) ::unlink(buf.data());
  return fd;
}

// A new file beside the rights model (the solver's input, the main
// program's project file) takes its rights.
int open_named(const std::string& path, int flags) {
  int fd = kbase::open_or_create(path, O_RDWR | O_CLOEXEC | flags);
  // Only an open without O_CREAT and O_TRUNC, which du_open uses for "OLD", falls back to reading
  // only; with the other status values missing write permission is a failure. Callers can ask
  // du_read_only which case they have.
  if (fd < 0 && (errno == EACCES || errno == EROFS) && !(flags & (O_CREAT | O_TRUNC)))
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd;
}

// The pointer stays valid until this unit is closed; entering or removing other units does not
// move a map entry.
const unit_entry* find(std::int64_t unit) {
  auto it = units().find(unit);
  return it == units().end() ? nullptr : &it->second;
}

// Byte offset of record rec, or -1 when it is no valid record.
std::int64_t record_offset(const unit_entry& u, std::int64_t rec, std::int64_t count) {
  // With a record length of 1024, record 10 starts at byte 9216. The end of the record is computed
  // only to make sure that the whole record can be addressed without overflow.
  if (rec < 1 || count < 0 || count > u.record_length) return -1;
  std::int64_t off;
  if (__builtin_mul_overflow(rec - 1, u.record_length, &off)) return -1;
  std::int64_t end;
  if (__builtin_add_overflow(off, u.record_length, &end)) return -1;
  return off;
}

// Up to n bytes from offset off (interrupted reads repeated); the number
// read before the file's end or a failure.
std::int64_t lesen(int fd, void* buffer, std::int64_t n, std::int64_t off) {
  auto* p = static_cast<unsigned char*>(buffer);
  std::int64_t done = 0;
  while (done < n) {
    ssize_t got = ::pread(fd, p + done, static_cast<std::size_t>(n - done), off + done);
    if (got < 0 && errno == EINTR) continue;
    // End of file and a real error both stop the loop; callers see them only as a count that is
    // too small.
    if (got <= 0) break;
    done += got;
  }
  return done;
}

}  // namespace

int du_open(std::int64_t unit, std::string_view name, std::string_view status,
            std::int64_t record_length) {
  if (record_length < 1 || record_length > kDuMaxRecordLength) return 1;
  // Done before status and path are examined, so a call that fails later leaves the unit
  // disconnected instead of on its old file.
  du_close(unit);
  std::string st = upper_trimmed(status);
  int fd = -1;
  if (st == "SCRATCH") {
    fd = open_scratch();
  } else {
    std::string path = kbase::native_path(kbase::trim_right(name), st == "OLD" ? kbase::PathUse::look : kbase::PathUse::write);
    if (path.empty()) return 1;
    if (st == "OLD") fd = open_named(path, 0);
    else if (st == "NEW") fd = open_named(path, O_CREAT | O_EXCL);
    else if (st == "REPLACE") fd = open_named(path, O_CREAT | O_TRUNC);
    else if (st == "UNKNOWN" || st.empty()) fd = open_named(path, O_CREAT);
    else return 1;
  }
  if (fd < 0) return 1;
  units()[unit] = unit_entry{fd, record_length, ++next_serial};
  return 0;
}

int du_close(std::int64_t unit) {
  auto it = units().find(unit);
  if (it == units().end()) return 0;
  int fd = it->second.fd;
  // Removed before the descriptor is closed, so the unit is gone even when close fails. The loop
  // in du_close_all relies on this to come to an end.
  units().erase(it);
  return ::close(fd) == 0 ? 0 : 1;
}

void du_close_all() {
  while (!units().empty()) du_close(units().begin()->first);
}

bool du_connected(std::int64_t unit) { return find(unit) != nullptr; }

bool du_read_only(std::int64_t unit) {
  const unit_entry* u = find(unit);
  const int f = u ? ::fcntl(u->fd, F_GETFL) : -1;
  return f >= 0 && (f & O_ACCMODE) == O_RDONLY;
}

std::uint64_t du_serial(std::int64_t unit) {
  const unit_entry* u = find(unit);
  return u ? u->serial : 0;
}

int du_read(std::int64_t unit, std::int64_t rec, void* buffer, std::int64_t count) {
  const unit_entry* u = find(unit);
  if (!u) return 1;
  std::int64_t off = record_offset(*u, rec, count);
  if (off < 0) return 1;
  // The record must exist, even for a read of no bytes.
  unsigned char probe;
  if (count == 0) return ::pread(u->fd, &probe, 1, off) == 1 ? 0 : 1;
  return lesen(u->fd, buffer, count, off) == count ? 0 : 1;
}

std::int64_t du_read_run(std::int64_t unit, std::int64_t rec, void* buffer, std::int64_t records) {
  const unit_entry* u = find(unit);
  if (!u || records < 1) return 0;
  std::int64_t off = record_offset(*u, rec, 0), bytes = 0;
  if (off < 0 || __builtin_mul_overflow(records, u->record_length, &bytes)) return 0;
  // The division drops an incomplete record at the end of the file: 2500 bytes at length 1024
  // count as 2 records, although the buffer has received the other 452 bytes too. The buffer needs
  // room for all the records asked for.
  return lesen(u->fd, buffer, bytes, off) / u->record_length;
}

int du_write(std::int64_t unit, std::int64_t rec, const void* buffer, std::int64_t count) {
  const unit_entry* u = find(unit);
  if (!u) return 1;
  std::int64_t off = record_offset(*u, rec, count);
  if (off < 0) return 1;
  // The padded copy lets the caller's buffer be as short as count bytes.
  std::vector<unsigned char> record(static_cast<std::size_t>(u->record_length), 0);
  if (count > 0) std::memcpy(record.data(), buffer, static_cast<std::size_t>(count));
  std::int64_t done = 0;
  while (done < u->record_length) {
    ssize_t put = ::pwrite(u->fd, record.data() + done,
                           static_cast<std::size_t>(u->record_length - done), off + done);
    if (put < 0 && errno == EINTR) continue;
    // A result of 0 counts as a failure, since repeating it could loop forever. Part of the record
    // may have been written by then.
    if (put <= 0) return 1;
    done += put;
  }
  return 0;
}

}  // namespace detail
