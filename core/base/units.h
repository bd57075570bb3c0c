// The unit table: Fortran-style unit numbers connected to files.
//
// A unit is connected either for direct access by fixed-length record
// (unformatted; record n starts at byte (n - 1) * record length) or for
// sequential formatted access (lines of 8-bit text). File names are given as
// the program builds them and go through kbase::native_path().
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kbase {

// Highest unit number the table holds (units 1 .. max_unit).
constexpr int max_unit = 999;

enum class unit_access { direct, sequential };

enum class unit_status {
  old_file,   // must exist
  new_file,   // must not exist; created
  unknown,    // opened if it exists, created empty otherwise
  replace,    // created, or emptied if it exists
  scratch     // an anonymous file that disappears on close
};

struct unit_options {
  unit_access access = unit_access::sequential;
  unit_status status = unit_status::unknown;
  std::size_t record_length = 0;  // direct access: bytes per record (> 0)
  bool append = false;            // sequential: start behind the last line
  bool read_only = false;         // never write (also taken when the file is read-only)
  // Written whole or not at all: the unit starts empty on a temporary file
  // beside the file (kbase::WholeFile), and unit_close puts it in place only
  // when every write went through; a failed write, a close with
  // remove_file, or a unit still open when every unit is closed leaves the
  // old file as it was. Not for status old or scratch.
  bool whole = false;
};

// Result of a line read.
enum class line_result { ok = 0, error = 1, end_of_file = 2 };

// Status texts as the program passes them ("old", "NEW", "unknown", ...),
// trailing blanks ignored; false for a text that names no status.
bool parse_unit_status(std::string_view text, unit_status& out);

// Connects unit u to the file; a unit already connected is closed first.
// 0 done, 1 failed (bad unit, bad options, file missing / present against
// the status, or the file cannot be opened), errno then holding the
// system's reason (EINVAL for bad arguments).
int unit_open(int u, std::string_view file, const unit_options& opt);

// Disconnects unit u; with remove_file the file is deleted afterwards (a
// whole unit's temporary file only). 0 done or not connected, 1 failed
// (flush, close, delete or putting in place), errno then holding the
// system's reason.
int unit_close(int u, bool remove_file = false);

bool unit_connected(int u);
// The native path of the connected file ("" when not connected).
std::string unit_path(int u);
// Where a unit written whole has its content until it is put in place
// (WholeFile::temp_path; "" for any other unit).
std::string unit_temp_path(int u);
// The unit a file (native path of the name as given) is connected to, 0 if none.
int unit_of_file(std::string_view file);
unit_access unit_kind(int u);
std::size_t unit_record_length(int u);
// Current size of the connected file in bytes (-1 when not connected).
std::int64_t unit_file_size(int u);

// What tells one state of a connected file from another without reading
// it: device, inode, size, modification and change times, and the count of
// record writes made through this table. For the file of a change under way
// (core/base/journal.h) the size is the change's and the stamp is marked
// as held, so it never equals a stamp of the file on disk.
struct unit_stamp {
  std::uint64_t dev = 0, ino = 0;
  std::int64_t size = -1, mtime_ns = 0, ctime_ns = 0;
  std::uint64_t writes = 0;
  std::uint64_t held = 0;  // the change's serial number, 0 on disk
  bool operator==(const unit_stamp&) const = default;
};
// 0 done, 1 not connected.
int unit_stamp_of(int u, unit_stamp& s);

// Direct access. Record numbers count from 1. A read of bytes that the file
// does not hold (behind its end) fails. A write shorter than the record fills
// the rest of its last record with zero bytes. Transfers may span several
// consecutive records: 'bytes' need not be a multiple of the record length.
int unit_read_records(int u, std::int64_t record, void* buf, std::size_t bytes);
int unit_write_records(int u, std::int64_t record, const void* buf, std::size_t bytes);
// Cuts the file off after 'bytes' bytes when it is longer. 0 / 1.
int unit_truncate(int u, std::int64_t bytes);
// Makes sure the file can hold 'records' records (reserves disk space), so
// that a later write into them does not fail for want of room. 0 / 1.
int unit_reserve_records(int u, std::int64_t records);

// Sequential formatted access. Lines end in LF; a CR before the LF is
// dropped on reading. Reading reads the line at the current position; the
// first write after opening, a read or a rewind cuts the file off there (the
// written line becomes the last one), as sequential files behave.
line_result unit_read_line(int u, std::string& line);
int unit_write_line(int u, std::string_view line);
// The bytes from the read position on, at least `wenigstens` of them where
// the file holds them (fewer only at its end), without moving the position
// (they stay in the unit's read-ahead, where the next line reads find
// them); the view is valid until the unit is read, written, moved or
// closed. 0 done, 1 failed.
int unit_read_ahead(int u, std::size_t wenigstens, std::string_view& ahead);
// Moves the read position on by `bytes` (past lines taken from
// unit_read_ahead). 0 done, 1 failed.
int unit_skip(int u, std::size_t bytes);
// Back to the first line / one line back. 0 done, 1 failed.
int unit_rewind(int u);
int unit_backspace(int u);
// Writes out buffered lines. 0 / 1; a whole unit also gives 1 (errno its
// reason) when any write of it failed before, so that a writer of several
// files learns before it closes the first that one of them cannot be put in
// place.
int unit_flush(int u);

// Closes every unit (end of run, tests); whole units are given up.
void unit_close_all();

// Whole transfers at a byte offset of an open file (interrupted calls
// repeated); false when not every byte was moved. Writes count against the
// injected fault below.
bool read_at(int fd, void* buf, std::size_t n, std::int64_t off);
bool write_at(int fd, const void* buf, std::size_t n, std::int64_t off);

// Makes a write beyond the process's file-size limit fail with an error
// (EFBIG), as a full disk does, instead of ending the process (the signal
// SIGXFSZ is ignored). Called once at start-up.
void file_size_limit_as_error();

// For tests of failure paths: once 'bytes' more bytes have been written
// through the unit table, the write under way fails, once (negative: never).
void unit_inject_write_fault(std::int64_t bytes);

}  // namespace kbase
