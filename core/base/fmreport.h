// How the record-file and direct-access libraries (solver/libs, sulm_files)
// report failures and trace.
//
// The table lives in the base library, below both programs, so that the main
// program's error file fills it without reaching into the solver's folders.
// Both programs link these libraries; each fills this table at start-up:
//  - the solver (WinSULM) sets `protocol`, `protocol_int` and `trace` to its
//    protocol routines (one free-form line on the protocol unit; `trace`
//    calls SHWSUB when the trace flag is on and returns its result);
//  - the main program (WinKALMO64) sets `build` to main_program and the four
//    error-log routines GKSERR, GKSIERR, GKSINFO and GKSTINFO.
// The build setting also selects what differs between the two programs: the
// number of record-file handles (10 / 6), the freed-record mark (1 / -1), the
// few message texts that differ, and that only the solver traces.
// An entry left empty writes its line to standard error instead.
#pragma once
#include <cstdint>
#include <string_view>

namespace detail {

enum class fm_build { solver, main_program };

struct fm_report_t {
  fm_build build = fm_build::solver;
  // Solver: one free-form protocol line of a text, or a text followed by an
  // integer (the record number) in the protocol's free-form number width.
  void (*protocol)(std::string_view text) = nullptr;
  void (*protocol_int)(std::string_view text, std::int64_t value) = nullptr;
  // Solver: the entry tag of a library routine; result 1 asks it to stop.
  int (*trace)(std::string_view tag) = nullptr;
  // Main program: its error-log routines; they drop trailing blanks.
  int (*gkserr)(std::string_view text) = nullptr;
  int (*gksierr)(std::string_view text, std::int64_t value) = nullptr;
  int (*gksinfo)(std::string_view text) = nullptr;
  int (*gkstinfo)(std::string_view tag, std::string_view text) = nullptr;
};

// The table; the owning program fills it once at start-up.
extern fm_report_t fm_report;

bool fm_main_build();
// A failure message line (GKSERR in the main program).
void fm_error(std::string_view text);
// A failure message followed by a number, usually the record (GKSIERR).
void fm_error_int(std::string_view text, std::int64_t value);
// The error tag a routine writes after a callee's message (GKSINFO).
void fm_tag(std::string_view tag);
// " Error opening file " and the name without trailing blanks (GKSTINFO).
void fm_open_failed(std::string_view name);
// Entry trace of a routine (solver only); 1 when the routine must stop, after
// its error tag has been written.
int fm_trace(std::string_view entry_tag, std::string_view error_tag);
// True when fm_trace does nothing (the main program, or no trace set).
bool fm_trace_off();

}  // namespace detail
