// The solver's build of the free-format reader: 4-byte integers, files on
// the solver's units, messages and tags to the protocol.
#include "solver/libs/freeformat.h"

#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/protocol.h"

namespace {

// The starting value holds until the first FRSTART. The lambdas below read the variable at each
// call, so a change also reaches the reader that already exists.
int g_message_unit = 699;

// All FR routines share this one reader, so a slot keeps its file, line and column from one call
// to the next.
detail::ffread::Reader<int>& reader() {
  using namespace detail::ffread;
  static Reader<int> r(
      Io{
          [](std::int64_t unit, const std::string& name) {
            return detail::sulmio::open_unit(static_cast<int>(unit), name,
                                             detail::sulmio::Form::formatted,
                                             detail::sulmio::Access::sequential, 0, "old");
          },
          [](std::int64_t unit, std::string& line) {
            return detail::sulmio::read_line(static_cast<int>(unit), line);
          },
          [](Msg, const std::string& line, const std::string&) {
            detail::sulmio::write_line(g_message_unit, line);
          },
          [](std::string_view tag) { detail::sulmio::write_line(g_message_unit, " " + std::string(tag)); },
          [](std::string_view tag) {
            // Tested at each call, so tracing can be switched during a run.
            if (erro.itrace == 1) SHWSUB(tag);
          },
          nullptr,
          nullptr,
          nullptr,
          nullptr,
      },
      Options{255, true});
  return r;
}

}  // namespace

int FRSTART(std::string_view name, int unit, int slot) {
  // Set before start, which may already have to write messages when the file cannot be opened.
  g_message_unit = erro.lprot;
  return reader().start(name, unit, slot);
}
int FRGETS(int slot) { return reader().gets(slot); }
int FRNUM(std::string& token, int slot) { return reader().num(token, slot); }
// A number outside lowest..highest is still stored in value although the result is 1; an
// unreadable token leaves value unchanged.
int FRGETI(int& value, int lowest, int highest, int slot) {
  return reader().geti(value, lowest, highest, slot);
}
int FRGETVI(int* values, int count, int lowest, int highest, int slot) {
  return reader().getvi(values, count, lowest, highest, slot);
}
int FRGETD(double& value, int slot) { return reader().getd(value, slot); }
int FRGETVD(double* values, int count, int slot) { return reader().getvd(values, count, slot); }
int FRGETVD(double* values, int count, int slot, int* lines) { return reader().getvd(values, count, slot, lines); }
int FRLINE(int slot) {
  const auto* s = reader().slot(slot);
  return s ? s->lines : 0;
}
// Read as a double and then narrowed; a value too large for a float, such as 1e39, fails.
int FRGETR(float& value, int slot) { return reader().getr(value, slot); }
int FRGETVR(float* values, int count, int slot) { return reader().getvr(values, count, slot); }
// A longer text is cut: "abcdef" with declared = 4 gives abcd and length 4, and reading goes on
// behind the closing quote.
int FRGETC(std::string& text, int declared, int& length, int slot) {
  return reader().getc(text, declared, length, slot);
}
