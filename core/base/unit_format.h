// Formatted and list-directed transfers on the units of the unit table:
// what a Fortran WRITE(u, fmt) / READ(u, fmt) / READ(u, *) does on a unit
// connected for sequential formatted access.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fortran_format.h"

namespace kbase {

// The lines of a unit as records; remembers a read error (as against the
// end of the file).
class UnitSource : public RecordSource {
 public:
  explicit UnitSource(int unit) : unit_(unit) {}
  bool next(std::string& record) override;
  bool failed() const { return failed_; }

 private:
  int unit_;
  bool failed_ = false;
};

// Writes the records of the format as lines of the unit. 0 done, 1 failed
// (bad format or value, unit not connected, write error); nothing is
// written when the format fails.
int unit_fwrite(int unit, std::string_view format, const std::vector<FItem>& items, std::string* msg = nullptr);
// One list-directed line.
int unit_list_write(int unit, const std::vector<FItem>& items);
// Reads from the next line on. 0 read, 1 bad value, bad format or read
// error, -1 end of the file before every item was read. The lines used are
// consumed, as a READ statement consumes its records.
int unit_fread(int unit, std::string_view format, const std::vector<FRef>& items, std::string* msg = nullptr);
int unit_list_read(int unit, const std::vector<FRef>& items, std::string* msg = nullptr);

}  // namespace kbase
