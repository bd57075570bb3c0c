/*
 * Opens the "mom" work file read-only for direct access and reads its records as floats, singly or
 * through a window; plot_wahl separately offers a choice list. Both readers ask the unit for its
 * record length, so ErgebnisDatei::oeffnen has to come first.
 */
#include "fe/auswertung/ergebnisdatei.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/base/units.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/zustand.h"

namespace kausw {

ErgebnisDatei::~ErgebnisDatei() {
  if (offen_) kbase::unit_close(kEinheitMom);
}

int ErgebnisDatei::oeffnen() {
  // All objects share one unit number, so only one can be in use at a time.
  kbase::unit_close(kEinheitMom);
  const I8 recl = AUSW_ZUSTAND.mom_recl;
  if (recl <= 0) return 1;
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = static_cast<std::size_t>(recl);
  o.read_only = true;
  if (kbase::unit_open(kEinheitMom, arbeitsname("mom"), o) != 0) return 1;
  offen_ = true;
  return 0;
}

int mom_lesen(std::int64_t satz, float* v, int n) {
  std::fill(v, v + n, 0.0f);
  const std::size_t recl = kbase::unit_record_length(kEinheitMom);
  // A record of 32 bytes with n = 10 yields 8 floats; the last two stay 0.
  const std::size_t bytes = std::min(recl, static_cast<std::size_t>(n) * 4);
  if (satz < 1 || bytes == 0) return 1;
  unsigned char b[64] = {};
  if (bytes > sizeof b || kbase::unit_read_records(kEinheitMom, satz, b, bytes) != 0) return 1;
  std::memcpy(v, b, bytes);
  return 0;
}

int MomFenster::lesen(std::int64_t satz, float* v, int n) {
  const std::size_t recl = kbase::unit_record_length(kEinheitMom);
  const std::size_t bytes = std::min(recl, static_cast<std::size_t>(n) * 4);
  // Requests the window does not take go to mom_lesen, which zeroes v and settles the result.
  if (satz < 1 || bytes == 0 || bytes > 64) return mom_lesen(satz, v, n);
  constexpr std::int64_t kFenster = 8192;  // records
  const unsigned char* d = fenster_.lesen(kEinheitMom, satz, recl, kFenster);
  if (!d) return mom_lesen(satz, v, n);
  std::fill(v, v + n, 0.0f);
  std::memcpy(v, d, bytes);
  return 0;
}

int plot_wahl(const std::string& titel, std::initializer_list<std::string> eintraege, std::int64_t& wahl) {
  std::size_t j = 0;
  for (const auto& e : eintraege) CSTRING.eintrag_setzen(++j, e);
  const auto n = static_cast<std::int64_t>(j);
  // With three entries a preselection of 7 becomes 3.
  std::int64_t w = std::clamp<std::int64_t>(wahl, 1, std::max<std::int64_t>(n, 1));
  if (kdialog::bswahld_cstring(titel, n, w) != 0) return 1;
  wahl = w;
  return 0;
}

}  // namespace kausw
