// Direct-access units: a unit number connected to a file of fixed-length
// records, read and written by record number (record r at byte (r-1)*length).
// This is the unit table of the record-file and direct-access libraries; the
// programs use it to close such a unit without the library (the main program
// closes the model database's unit before it starts the solver again).
#pragma once
#include <cstdint>
#include <string_view>

namespace detail {

// Largest record length a unit accepts.
inline constexpr std::int64_t kDuMaxRecordLength = std::int64_t{1} << 24;

// Connects the unit to a file. status (trailing blanks ignored, any case):
// "SCRATCH" a nameless temporary file that disappears when closed (name
// ignored); "OLD" an existing file; "NEW" a file that must not exist yet;
// "REPLACE" a new empty file; "UNKNOWN" (or blank) existing or new. The name
// is the program's 8-bit path, Windows separators allowed. A unit that is
// connected already is closed first. A file that cannot be opened for writing
// is opened for reading only. 0 done, 1 failed (no message).
int du_open(std::int64_t unit, std::string_view name, std::string_view status,
            std::int64_t record_length);
// Disconnects the unit; an unconnected unit is no error. 0 done, 1 failed.
int du_close(std::int64_t unit);
// Closes every unit of the table (end of the process or of a run).
void du_close_all();
bool du_connected(std::int64_t unit);
// True when the unit is connected to its file for reading only (the file
// could not be opened for writing).
bool du_read_only(std::int64_t unit);
// Serial number of the unit's current connection (0 when not connected): a
// new connection always gets a new number.
std::uint64_t du_serial(std::int64_t unit);
// Reads count bytes from the start of record rec (rec >= 1, count no more
// than the record length); 1 when the unit is not connected or the bytes are
// not all in the file.
int du_read(std::int64_t unit, std::int64_t rec, void* buffer, std::int64_t count);
// Reads the whole records rec, rec + 1, ... (at most `records` of them) into
// buffer in one transfer; the number of records the file held completely.
std::int64_t du_read_run(std::int64_t unit, std::int64_t rec, void* buffer, std::int64_t records);
// Writes count bytes as record rec; the rest of the record is filled with
// zero bytes, so that every record of the file is complete.
int du_write(std::int64_t unit, std::int64_t rec, const void* buffer, std::int64_t count);

}  // namespace detail
