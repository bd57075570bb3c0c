/*
 * Sends failure messages and entry traces of the file libraries to whichever routines the running
 * program put into fm_report. Each function first picks the side by the build setting, then falls
 * back to standard error if the needed entry is empty.
 */
#include "core/base/fmreport.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/base/fixtext.h"

namespace detail {

// Until it is filled, the defaults mean the solver without routines, so messages go to standard
// error.
fm_report_t fm_report;

namespace {

void to_stderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

void to_stderr_int(std::string_view text, std::int64_t value) {
  std::string line(text);
  std::string num = std::to_string(value);
  // Right-aligns the number in 12 columns: 42 gets ten blanks in front, while a longer number is
  // written whole.
  if (num.size() < 12) line.append(12 - num.size(), ' ');
  line += num;
  to_stderr(line);
}

}  // namespace

bool fm_main_build() { return fm_report.build == fm_build::main_program; }

void fm_error(std::string_view text) {
  // The report keeps the system's reason of the failure for the caller.
  const int grund = errno;
  if (fm_main_build() && fm_report.gkserr) fm_report.gkserr(text);
  else if (!fm_main_build() && fm_report.protocol) fm_report.protocol(text);
  else to_stderr(text);
  // The output above may itself change errno.
  errno = grund;
}

void fm_error_int(std::string_view text, std::int64_t value) {
  if (fm_main_build()) {
    if (fm_report.gksierr) { fm_report.gksierr(text, value); return; }
  } else if (fm_report.protocol_int) {
    fm_report.protocol_int(text, value);
    return;
  }
  to_stderr_int(text, value);
}

void fm_tag(std::string_view tag) {
  if (fm_main_build()) {
    if (fm_report.gksinfo) { fm_report.gksinfo(tag); return; }
  } else if (fm_report.protocol) {
    fm_report.protocol(tag);
    return;
  }
  to_stderr(tag);
}

void fm_open_failed(std::string_view name) {
  name = kbase::trim_right(name);
  if (fm_main_build()) {
    if (fm_report.gkstinfo) { fm_report.gkstinfo("Error opening file ", name); return; }
    to_stderr(std::string("Error opening file ") + std::string(name));
    return;
  }
  // The solver's routine takes one text, so prefix and name are joined here, whereas gkstinfo gets
  // them separately.
  std::string line = " Error opening file " + std::string(name);
  if (fm_report.protocol) { fm_report.protocol(line); return; }
  to_stderr(line);
}

bool fm_trace_off() { return fm_main_build() || !fm_report.trace; }

int fm_trace(std::string_view entry_tag, std::string_view error_tag) {
  if (fm_main_build() || !fm_report.trace) return 0;
  // Only a nonzero trace result writes the error tag and tells the calling routine to stop.
  if (fm_report.trace(entry_tag) == 0) return 0;
  fm_tag(error_tag);
  return 1;
}

}  // namespace detail
