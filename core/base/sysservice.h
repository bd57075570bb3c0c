// System services in the program's conventions: beep, command lines and
// program arguments, environment, current drive and folder, file search,
// rename, waiting keys, free disk space, last occurrence of a text.
//
// Texts in are 8-bit (trailing blanks ignored where stated); texts out are
// fixed fields (spans of the caller's characters) that the routines fill with
// blanks first. Paths go through native_path (winpath.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Sounds a beep of 3000 Hz for duration milliseconds.
void PIEPS(std::int32_t duration);
// Runs a command line: the first word is the program (looked up in PATH), the
// rest its arguments, split as a Windows command line is (blanks separate,
// double quotes group). No shell is involved, so no character of the line has
// a meaning for a shell. Waits for the program to end. True when the program
// could be started.
bool SYSTEMBEFEHL(std::string_view command);
// value := the environment variable's text (8-bit), blank-padded; result its
// length, 0 when the variable is not set (value blank).
std::int64_t UMGEBUNG_LESEN(std::string_view name, std::span<char> value);
// count := the number of command-line arguments without the program name;
// args[i - 1] := argument i (each entry blank-padded to its own length, or set
// to the argument when that length is 0; arguments beyond the span's end are
// counted but not stored).
void PROGRAMMARGUMENTE(std::span<std::string> args, std::int64_t& count);
// drive := the first character of the current drive and folder (Q_AKTVERZ).
void Q_AKTLAUFWERK(std::span<char> drive);
// path := the current drive and folder, blank-padded; unchanged when it
// cannot be had or does not fit the field.
void Q_AKTVERZ(std::span<char> path);
// Drive letter and current folder. Result 1 when the query failed (both then
// unchanged), else 0.
int Q_LAUFWERK_VERZ(std::span<char> drive, std::span<char> path);
// When the first character of drive is not blank: makes the root of that
// (upper-cased) drive the current folder. Result 0 done or nothing to do, 1
// when the change failed.
int LAUFWERK_WECHSELN(std::string_view drive);
// Makes the path (trailing blanks removed) the current folder; 0 done, 1 when
// the path is blank or the change fails.
int VERZ_WECHSELN(std::string_view path);
// The same change; status 0 done, 1 failed; a blank path leaves status as it
// was.
void VERZ_WECHSELN_ST(std::string_view path, std::int64_t& status);
// Starts a file search: name := the first file (without folder) matching the
// pattern ("*" and "?" in the file name part, case-insensitive, "*.*" matches
// every name). Files are given in the order of their upper-cased names.
// 0 found, 1 when the pattern is blank, nothing matches or the search fails.
int DATEI_ERSTE(std::string_view pattern, std::span<char> name);
// name := the next file of the running search; 1 when no search was started,
// no further file exists or the search failed.
int DATEI_NAECHSTE(std::span<char> name);
// Renames a file; 0 done, 1 failed (the last error is kept, kbase::last_error).
// A different existing file under the new name is never replaced; a change of
// case only of the same file is done.
int DATEI_UMBENENNEN(std::string_view old_name, std::string_view new_name);
// When a key is waiting: its character code, for an extended key the second
// code plus 1000 (up 1072, down 1080, left 1075, right 1077, F1 1059, ...);
// otherwise key stays as it was.
void TASTE_LESEN(std::int32_t& key);
// Total and free megabytes of the drive holding the path (W_PLATTENPLATZ);
// both are 0 first.
void PLATTENPLATZ(std::string_view path, std::int64_t& total, std::int64_t& free);
// The same query with the outputs in the other order: free, then total
// megabytes (111 / 999 when unknown).
void Q_PLATTENPLATZ(std::string_view path, std::int64_t& free, std::int64_t& total);
// Position of the last occurrence of search in text (trailing blanks of both
// removed); 0 when there is none, when either is blank or search is longer.
std::int64_t INDEX_LETZT(std::string_view text, std::string_view search);

namespace kbase {

// Services of the shell that these routines use; the shell fills them at
// start-up. Empty entries fall back to the defaults below.
struct SystemHooks {
  // Sounds a tone (default: the terminal bell when standard error is one).
  void (*beep)(int hertz, int milliseconds) = nullptr;
  // The next waiting key code as TASTE_LESEN returns it, or -1 when none
  // (default: the controlling terminal of standard input, when it is one).
  int (*read_key)() = nullptr;
  // W_PLATTENPLATZ: total and free megabytes of the drive holding a path;
  // below 1 they are reported as 999 and 111 (default: disk_space_mb).
  void (*w_plattenplatz)(std::string_view path, std::int32_t& total, std::int32_t& free) = nullptr;
  // Shows a message (8-bit) on the message line: the folder of a drive that
  // no setting maps, named once (default: nothing shown).
  void (*message)(std::string_view text) = nullptr;
};
// The characters of a message the message line shows whole.
inline constexpr std::size_t kMessageLineLength = 56;
SystemHooks& system_hooks();

// The default of W_PLATTENPLATZ: statvfs of the nearest existing folder of
// the native path; 999 / 111 when it cannot be had.
void disk_space_mb(std::string_view path, std::int32_t& total, std::int32_t& free);

// Forgets the running file search, as at the start of the run (tests).
void file_search_reset();

// The error number of the last failing rename (0 when none).
int last_error();

// Keeps the program's arguments for PROGRAMMARGUMENTE (called by main); when
// never called, /proc/self/cmdline is read.
void set_program_arguments(int argc, const char* const* argv);

// Splits a command line as Windows does: blanks and tabs separate, double
// quotes group and are removed, 2n backslashes before a quote give n and the
// quote acts, 2n+1 give n and a literal quote; other backslashes stay.
std::vector<std::string> split_command_line(std::string_view line);
// Starts a program with an argument list (argv[0] looked up in PATH unless it
// holds a '/') and waits for it. Result 0 started (exit_code := its exit
// status, or -1 when a signal ended it), 1 when it could not be started.
int run_program(const std::vector<std::string>& argv, int* exit_code);

// How a program started by run_program_logged ended.
struct ProgramEnd {
  int exit_code = 0;     // its exit status (0-255) when it ended by itself
  int signal = 0;        // the signal that ended it, else 0
  int error = 0;         // the error number of a start that failed, else 0
  bool log_failed = false;  // the start failed because the log could not be written
  bool broken = false;   // the caller broke it off (ProgramBreak)
};
// How the caller of run_program_logged may break the program off while it
// waits: `asked` is called about every 10 ms while the program runs; once
// it answers true the program is sent SIGTERM, and SIGKILL when it has not
// ended `grace_ms` later. Without `asked` the wait cannot be broken off.
struct ProgramBreak {
  std::function<bool()> asked;
  int grace_ms = 3000;
};
// Starts the program file argv[0] (a path: no PATH search) with the argument
// list as it stands (no shell, no quoting), its standard input from
// /dev/null and its standard output and error into the file `log` (emptied,
// or created with the rights open_or_create gives), and waits for it to end
// (also when it was broken off). 0 when it ran (end says how it ended), 1
// when it could not be started (end.error; end.log_failed when the log
// could not be opened).
int run_program_logged(const std::vector<std::string>& argv, const std::string& log, ProgramEnd& end,
                       const ProgramBreak& brk = {});

// Wildcard match of a file name (8-bit), case-insensitive: "*" any run, "?"
// one character; a pattern ending in ".*" also matches the name without an
// extension.
bool match_wildcard(std::string_view pattern, std::string_view name);

// Decodes the first key of a terminal's input bytes into the code of
// TASTE_LESEN; used := bytes consumed. -1 when bytes is empty.
int decode_key(std::string_view bytes, std::size_t& used);

}  // namespace kbase
