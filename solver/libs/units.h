// The solver's unit table: Fortran-style unit numbers mapped to open files.
// Formatted sequential units hold lines of text; unformatted sequential units
// hold records (each framed by its 4-byte little-endian length before and
// after, so that a unit can be stepped back); direct units hold records of a
// fixed length, record r at byte (r - 1) x length.
//
// Unit 6 is the console (standard output) and is always connected. Writing to
// a unit that is not connected discards the text, except for the protocol
// unit (699), whose lines then go to standard error so that no message of a
// failed start is lost.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace detail::sulmio {

enum class Form { formatted, unformatted };
enum class Access { sequential, direct };

constexpr int kConsole = 6;
constexpr int kProtocolUnit = 699;

// Opens a unit. status (case ignored): "old" (must exist), "new" (must not),
// "unknown" (kept when it exists, else created), "replace" (emptied),
// "scratch" (nameless, gone when closed). The name is the program's 8-bit
// path (kbase::native_path makes the system's of it here, once). A unit
// that is open is closed first. Result 0, or 1 when the file cannot be
// opened.
int open_unit(int unit, std::string_view name, Form form, Access access,
              std::int64_t reclen, std::string_view status);
// Closes a unit; closing a unit that is not open does nothing. Result 0, or 1
// when the file could not be written out.
int close_unit(int unit);
void close_all_units();
bool is_open(int unit);
// The system's (native) name of the open file.
std::string unit_name(int unit);

// Formatted sequential: writes one line (a newline is added). Like a
// sequential Fortran file, the first write after an open, rewind or read
// makes the record written the last one of the file. Result 0 or 1.
int write_line(int unit, std::string_view line);
// Reads the next line (without CR LF). Result 0, -1 at end of file, 1 on error.
int read_line(int unit, std::string& line);
// Positions a sequential unit at its start, or at its end.
int rewind_unit(int unit);
int seek_end(int unit);

// Unformatted sequential records.
int write_record(int unit, const void* data, std::size_t n);
// Reads the next record into out (resized). Result 0, -1 at end, 1 on error.
int read_record(int unit, std::vector<unsigned char>& out);

// Direct access: record number from 1, the unit's fixed record length.
int write_direct(int unit, std::int64_t rec, const void* data, std::size_t n);
// Whole records first, first + 1, ... in one write: n a multiple of the
// record length.
int write_direct_run(int unit, std::int64_t first, const void* data, std::size_t n);
int read_direct(int unit, std::int64_t rec, void* data, std::size_t n);
std::int64_t record_length(int unit);

// Whether a file of that name (the program's) exists (a plain file).
bool file_exists(std::string_view name);

// Lines written to the console go here instead when set (tests).
void set_console_capture(std::string* sink);

// While on, the lines written to the console and to formatted units are
// dropped (a pass whose messages nobody is to read); result 0 as written.
void set_silent(bool on);

}  // namespace detail::sulmio
