#include "design/freiformat.h"

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/helfer.h"
#include "core/drawdb/services.h"
#include "dialogue/meldezeile.h"
#include "solver/libs/freeformat_engine.h"

namespace {

detail::ffread::Reader<std::int64_t>& leser() {
  using namespace detail::ffread;
  static Reader<std::int64_t> r(
      Io{
          [](std::int64_t unit, const std::string& name) {
            kbase::unit_options o;
            o.status = kbase::unit_status::old_file;
            o.read_only = true;
            return kbase::unit_open(int(unit), name, o);
          },
          [](std::int64_t unit, std::string& line) {
            switch (kbase::unit_read_line(int(unit), line)) {
              case kbase::line_result::ok: return 0;
              case kbase::line_result::end_of_file: return -1;
              default: return 1;
            }
          },
          [](Msg art, const std::string& line, const std::string& name) {
            if (art == Msg::open_failed) {
              OUT24I(0, "FRSTART: ERROR opening " + name);
              return;
            }
            const std::size_t a = line.find_first_not_of(' ');
            if (a != std::string::npos) OUT24I(0, kbase::trim_right(std::string_view(line).substr(a)));
          },
          [](std::string_view tag) { kdb::gkserr(tag); },
          nullptr,
          [](std::int64_t unit, std::size_t wenigstens, std::string_view& voraus) {
            return kbase::unit_read_ahead(int(unit), wenigstens, voraus) == 0;
          },
          [](std::int64_t unit, std::size_t n) { kbase::unit_skip(int(unit), n); },
          [](const std::function<void()>& arbeit) { return kbase::helfer_starten(arbeit); },
          [] { kbase::helfer_warten(); },
      },
      Options{256, false});
  return r;
}

}  // namespace

int FRSTART(std::string_view name, const std::int64_t& unit, const std::int64_t& slot) {
  return leser().start(name, unit, slot);
}
int FRGETI(std::int64_t& value, const std::int64_t& lowest, const std::int64_t& highest, const std::int64_t& slot) {
  return leser().geti(value, lowest, highest, slot);
}
int FRGETD(double& value, const std::int64_t& slot) { return leser().getd(value, slot); }
int FRGETVI(std::int64_t* values, const std::int64_t& n, const std::int64_t& lowest, const std::int64_t& highest,
            const std::int64_t& slot) {
  return leser().getvi(values, n, lowest, highest, slot);
}
int FRGETR(double& value, const std::int64_t& slot) { return leser().getd(value, slot); }
int FRGETVR(double* values, const std::int64_t& n, const std::int64_t& slot) {
  return leser().getvd(values, n, slot);
}
int FRGETC(std::string& text, const std::int64_t& laenge, std::int64_t& tokenlaenge, const std::int64_t& slot) {
  return leser().getc(text, laenge, tokenlaenge, slot);
}
bool FRVORLAUF(FrVorlauf& v, std::size_t bytes, const std::int64_t& slot) { return leser().vorlauf(slot, bytes, v); }
bool FRGENOMMEN(FrVorlauf& v, const FrVorlauf::Stelle& bis, const std::int64_t& slot) {
  return leser().genommen(slot, v, bis);
}
void FRENDE(const std::int64_t& unit) { kbase::unit_close(int(unit)); }
