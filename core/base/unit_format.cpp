// Formatted transfers on units.
#include "core/base/unit_format.h"

#include "core/base/units.h"

namespace kbase {

// End of file and read error both give false; only an error sets failed_, and after it this source
// reads no further.
bool UnitSource::next(std::string& record) {
  if (failed_) return false;
  switch (unit_read_line(unit_, record)) {
    case line_result::ok:
      return true;
    case line_result::end_of_file:
      return false;
    case line_result::error:
      break;
  }
  failed_ = true;
  return false;
}

namespace {

// Stops at the first line that fails; earlier ones stay written. unit_write_line buffers, so a
// disk error may first show at a flush or close.
int write_lines(int unit, const std::vector<std::string>& lines, std::string* msg) {
  for (const std::string& l : lines) {
    if (unit_write_line(unit, l) != 0) {
      if (msg) *msg = "write error on unit " + std::to_string(unit);
      return 1;
    }
  }
  return 0;
}

// A read error outranks st: the reader sees only that no record came, as at the end of the file.
int read_status(int st, const UnitSource& src, int unit, std::string* msg) {
  if (src.failed()) {
    if (msg) *msg = "read error on unit " + std::to_string(unit);
    return 1;
  }
  return st;
}

}  // namespace

int unit_fwrite(int unit, std::string_view format, const std::vector<FItem>& items, std::string* msg) {
  std::vector<std::string> lines;
  if (fwrite_status(format, items, lines, msg) != 0) return 1;
  return write_lines(unit, lines, msg);
}

int unit_list_write(int unit, const std::vector<FItem>& items) {
  return write_lines(unit, {list_write(items)}, nullptr);
}

int unit_fread(int unit, std::string_view format, const std::vector<FRef>& items, std::string* msg) {
  // Made anew for each call, yet reading continues where the last call stopped, as the position
  // belongs to the unit.
  UnitSource src(unit);
  int st = fread(format, src, items, msg);
  return read_status(st, src, unit, msg);
}

int unit_list_read(int unit, const std::vector<FRef>& items, std::string* msg) {
  UnitSource src(unit);
  int st = list_read(src, items, msg);
  return read_status(st, src, unit, msg);
}

}  // namespace kbase
