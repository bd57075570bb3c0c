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
  const std::size_t bytes = std::min(recl, static_cast<std::size_t>(n) * 4);
  if (satz < 1 || bytes == 0) return 1;
  unsigned char b[64] = {};
  if (bytes > sizeof b || kbase::unit_read_records(kEinheitMom, satz, b, bytes) != 0) return 1;
  std::memcpy(v, b, bytes);
  return 0;
}

int MomFenster::lesen(std::int64_t satz, float* v, int n) {
  const bool drin = satz >= erster_ && satz < erster_ + anzahl_;
  const std::size_t recl = drin ? recl_ : kbase::unit_record_length(kEinheitMom);
  const std::size_t bytes = std::min(recl, static_cast<std::size_t>(n) * 4);
  if (satz < 1 || bytes == 0 || bytes > 64) return mom_lesen(satz, v, n);
  if (!drin && !fuellen(satz, recl)) return mom_lesen(satz, v, n);
  std::fill(v, v + n, 0.0f);
  std::memcpy(v, puffer_.data() + static_cast<std::size_t>(satz - erster_) * recl, bytes);
  return 0;
}

bool MomFenster::fuellen(std::int64_t satz, std::size_t recl) {
  constexpr std::int64_t kFenster = 8192;  // records
  anzahl_ = 0;
  const std::int64_t groesse = kbase::unit_file_size(kEinheitMom);
  if (groesse < 0) return false;
  const std::int64_t ganz = std::min(groesse / static_cast<std::int64_t>(recl) - (satz - 1), kFenster);
  if (ganz < 1) return false;
  puffer_.resize(static_cast<std::size_t>(ganz) * recl);
  if (kbase::unit_read_records(kEinheitMom, satz, puffer_.data(), puffer_.size()) != 0) return false;
  erster_ = satz, anzahl_ = ganz, recl_ = recl;
  return true;
}

int plot_wahl(const std::string& titel, std::initializer_list<std::string> eintraege, std::int64_t& wahl) {
  std::size_t j = 0;
  for (const auto& e : eintraege) CSTRING.eintrag_setzen(++j, e);
  const auto n = static_cast<std::int64_t>(j);
  std::int64_t w = std::clamp<std::int64_t>(wahl, 1, std::max<std::int64_t>(n, 1));
  if (kdialog::bswahld_cstring(titel, n, w) != 0) return 1;
  wahl = w;
  return 0;
}

}  // namespace kausw
