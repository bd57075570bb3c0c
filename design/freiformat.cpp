#include "design/freiformat.h"

#include <algorithm>
#include <string>

#include "core/base/druckbar.h"
#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/helfer.h"
#include "core/drawdb/services.h"
#include "dialogue/meldezeile.h"
#include "solver/libs/freeformat_engine.h"

namespace {

// The file of the reader's last message.
std::string& fehlerdatei() {
  static std::string d;
  return d;
}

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
          // A message may quote a token or a name from the file: only its
          // printable form reaches the message line.
          [](Msg art, const std::string& line, const std::string& name) {
            fehlerdatei() = name;
            if (art == Msg::open_failed) {
              OUT24I(0, "FRSTART: ERROR opening " + kbase::druckbar(name));
              return;
            }
            const std::size_t a = line.find_first_not_of(' ');
            if (a != std::string::npos) OUT24I(0, kbase::druckbar(kbase::trim_right(std::string_view(line).substr(a))));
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
std::int64_t FRMEHR(const std::int64_t& slot) {
  const auto* s = leser().slot(slot);
  if (!s || s->unit == 0) return 0;
  // A token begins at a character that is neither a blank nor inside a
  // label (";" ... ":"), in the examined columns, as the reader scans.
  auto token = [](std::string_view z, std::size_t ab) {
    const std::size_t ende = std::min<std::size_t>(z.size(), detail::ffread::kScanColumns);
    bool label = false;
    for (std::size_t c = ab; c < ende; ++c) {
      if (z[c] == ' ') continue;
      if (z[c] == ';' || z[c] == ':') {
        label = !label;
        continue;
      }
      if (!label) return true;
    }
    return false;
  };
  if (s->pos >= 1 && s->pos <= s->last && token(std::string_view(s->line).substr(0, std::size_t(s->last)),
                                               std::size_t(s->pos - 1)))
    return s->lines;
  std::string zeile;
  for (std::int64_t nr = s->lines + 1; kbase::unit_read_line(int(s->unit), zeile) == kbase::line_result::ok; ++nr) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    if (token(zeile, 0)) return nr;
  }
  return 0;
}
std::string FRFEHLERDATEI() { return fehlerdatei(); }
void FRFEHLERDATEI_LOESCHEN() { fehlerdatei().clear(); }
std::int64_t FRZEILE(const std::int64_t& slot) {
  const auto* s = leser().slot(slot);
  return s ? s->lines : 0;
}
