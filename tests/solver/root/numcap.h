// The protocol (unit 699) and the listing (unit 4) in a temporary folder and
// the console in a string, for the tests of the solver numerics.
#pragma once
#include <string>

#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "tests/solver/solver_test_util.h"

namespace numcap {

class Output {
 public:
  Output() {
    erro = erro_t{};
    tapes.lout = 4;
    open("replace");
    detail::sulmio::set_console_capture(&console_);
  }
  ~Output() {
    detail::sulmio::set_console_capture(nullptr);
    detail::sulmio::close_unit(699);
    detail::sulmio::close_unit(4);
  }
  // Everything written so far.
  std::string protocol() { return read(699, "prot.inf"); }
  std::string listing() { return read(4, "list.aus"); }
  const std::string& console() const { return console_; }
  void clear() {
    console_.clear();
    open("replace");
  }

 private:
  void open(const char* status) {
    using namespace detail::sulmio;
    open_unit(699, dir_.file("prot.inf"), Form::formatted, Access::sequential, 1024, status);
    open_unit(4, dir_.file("list.aus"), Form::formatted, Access::sequential, 1024, status);
  }
  std::string read(int unit, const char* name) {
    using namespace detail::sulmio;
    close_unit(unit);
    std::string s = soltest::read_file(dir_.file(name));
    open_unit(unit, dir_.file(name), Form::formatted, Access::sequential, 1024, "unknown");
    seek_end(unit);
    return s;
  }
  soltest::TempDir dir_;
  std::string console_;
};

}  // namespace numcap
