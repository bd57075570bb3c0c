/*
 * Offers the typed database calls as plain functions returning status codes, by binding shared
 * templates in kbase::detail to an element type, a stored type code, an element size and a blank
 * value. Where the steps are spelled out here, they follow one order: open the file or search for
 * the entry, work on DB_DATEI and DB_AKTUELLER_EINTRAG, then close. Those globals and the one unit
 * DB_EINHEIT are shared by the calls, so one operation has to end before the next begins. The
 * record transfers instead use a unit the caller names, and the FELD functions only rearrange an
 * array in memory.
 */
#include "core/base/recfile_typed.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile_io.h"
#include "core/base/units.h"

namespace {

using kbase::detail::current_format;
using kbase::detail::keep_mode;

// Positive codes mark numeric entries; a text entry carries its negated element length as its
// type, so the two kinds cannot collide. Reader and writer of one element type must pass the same
// code, since a differing stored type is refused.
constexpr std::int64_t typ_i4 = 2, typ_r4 = 3, typ_r8 = 4, typ_i8 = 5;

// Texts of 20 and -20 characters both give 20, so the sign of a caller's length never reaches the
// byte counts.
std::int64_t text_len(std::int64_t n) { return n < 0 ? -n : n; }

// Releases the shared unit with the same keep mode on each path that closes here; callers decide
// what a nonzero result means.
int close_db(std::string_view datei) { return DB_SCHLIESSEN(DB_EINHEIT, datei, keep_mode); }

// The unit of a transfer of anzahl elements of T within one record (a
// negative count counts as 0); 0 when the unit is out of range or the count
// exceeds the array or the unit's record length.
template <class T>
int transfer_unit(std::int64_t einheit, std::int64_t& anzahl, std::size_t feld_groesse) {
  // The count is a reference, so the corrected value is also what the caller goes on to transfer.
  if (anzahl < 0) anzahl = 0;
  if (einheit < 1 || einheit > kbase::max_unit) return 0;
  const int u = static_cast<int>(einheit);
  // The count is held against the span first: the byte product is then bounded by an array that
  // exists and cannot wrap. Three doubles, for example, need a record length of at least 24.
  if (static_cast<std::uint64_t>(anzahl) > feld_groesse ||
      static_cast<std::size_t>(anzahl) * sizeof(T) > kbase::unit_record_length(u))
    return 0;
  return u;
}

// T is deduced from the span, which fixes the element size for the checks. The record number is
// passed on unchecked; only unit and count are tested here. Refusal gives 1, the same code as a
// transfer error.
template <class T>
int satz_lesen(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<T> feld) {
  const int u = transfer_unit<T>(einheit, anzahl, feld.size());
  if (u == 0) return 1;
  return kbase::detail::read_packed<T>(u, satz, feld.data(), static_cast<std::size_t>(anzahl));
}

// Counterpart of satz_lesen with the same limits; the array is const because nothing is rearranged
// for a single record.
template <class T>
int satz_schreiben(std::int64_t einheit, std::int64_t satz, std::int64_t anzahl, std::span<const T> feld) {
  const int u = transfer_unit<T>(einheit, anzahl, feld.size());
  if (u == 0) return 1;
  return kbase::detail::write_packed<T>(u, satz, feld.data(), static_cast<std::size_t>(anzahl));
}

// The span's size counts array items, which for texts are characters; k says how many of them form
// one element, 1 for numbers.
template <class T>
bool span_holds(std::span<T> feld, std::size_t k, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  return kbase::detail::array_fits(feld.size(), k, lda, zeilen, spalten);
}

}  // namespace

// The numeric readers differ only in type code, bytes per element (8 or 4), array type and zero
// value. The 1 after the byte size says that one array item makes one element.
int DB_LESEN_I8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<std::int64_t> feld) {
  return kbase::detail::typed_read<current_format, std::int64_t>(datei, name, typ_i8, 8, 1, lda, zeilen,
                                                                 spalten, extra, feld, 0);
}
int DB_LESEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<std::int32_t> feld) {
  return kbase::detail::typed_read<current_format, std::int32_t>(datei, name, typ_i4, 4, 1, lda, zeilen,
                                                                 spalten, extra, feld, 0);
}
int DB_LESEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<double> feld) {
  return kbase::detail::typed_read<current_format, double>(datei, name, typ_r8, 8, 1, lda, zeilen, spalten,
                                                           extra, feld, 0.0);
}
int DB_LESEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                std::int64_t& spalten, std::int64_t& extra, std::span<float> feld) {
  return kbase::detail::typed_read<current_format, float>(datei, name, typ_r4, 4, 1, lda, zeilen, spalten,
                                                          extra, feld, 0.0f);
}
// With n = 20 the type code is -20, an element takes 20 bytes and also 20 items of the char array;
// the blank is a space instead of zero. Length is therefore part of the type: reading with another
// n than the entry was written with counts as a type mismatch.
int DB_LESEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                std::int64_t& zeilen, std::int64_t& spalten, std::int64_t& extra, std::span<char> feld) {
  const std::int64_t len = text_len(n);
  return kbase::detail::typed_read<current_format, char>(datei, name, -len, len, static_cast<std::size_t>(len),
                                                         lda, zeilen, spalten, extra, feld, ' ');
}

// The numeric writers must mirror the readers' type codes and sizes, or the entries they store are
// refused on reading. The span is not const because the array itself is rearranged during the
// transfer, so it must not be shared with another thread meanwhile.
int DB_SCHREIBEN_I8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<std::int64_t> feld) {
  return kbase::detail::typed_write<current_format, std::int64_t>(datei, name, typ_i8, 8, 1, lda, zeilen,
                                                                  spalten, extra, feld, 0);
}
int DB_SCHREIBEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<std::int32_t> feld) {
  return kbase::detail::typed_write<current_format, std::int32_t>(datei, name, typ_i4, 4, 1, lda, zeilen,
                                                                  spalten, extra, feld, 0);
}
int DB_SCHREIBEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<double> feld) {
  return kbase::detail::typed_write<current_format, double>(datei, name, typ_r8, 8, 1, lda, zeilen, spalten,
                                                            extra, feld, 0.0);
}
int DB_SCHREIBEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                    std::int64_t spalten, std::int64_t extra, std::span<float> feld) {
  return kbase::detail::typed_write<current_format, float>(datei, name, typ_r4, 4, 1, lda, zeilen, spalten,
                                                           extra, feld, 0.0f);
}
// Derives type, byte size and item count from n exactly as DB_LESEN_CH does; the two must be
// changed together.
int DB_SCHREIBEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                    std::int64_t zeilen, std::int64_t spalten, std::int64_t extra, std::span<char> feld) {
  const std::int64_t len = text_len(n);
  return kbase::detail::typed_write<current_format, char>(datei, name, -len, len, static_cast<std::size_t>(len),
                                                          lda, zeilen, spalten, extra, feld, ' ');
}

int DB_EINTRAG_INFO(std::string_view datei, std::string_view name, std::int64_t& typ, std::int64_t& zeilen,
                    std::int64_t& spalten, std::int64_t& extra) {
  return kbase::detail::entry_info<current_format>(datei, name, typ, zeilen, spalten, extra);
}

// Goes through DB_EINTRAG_INFO and drops the other three values. A missing entry yields 0 and
// status 0, which looks the same as an entry whose extra value is 0.
int DB_EXTRA_LESEN(std::string_view datei, std::string_view name, std::int64_t& extra) {
  std::int64_t typ = 0, zeilen = 0, spalten = 0;
  return DB_EINTRAG_INFO(datei, name, typ, zeilen, spalten, extra);
}

// Changes one directory value without touching the entry's data. A missing entry is no error:
// nothing is changed and 0 comes back.
int DB_EXTRA_SETZEN(std::string_view datei, std::string_view name, std::int64_t extra) {
  std::string nm(name);
  std::int64_t pos = 1;
  int r = DB_EINTRAG_SUCHEN(datei, nm, 1, pos);
  if (r == 1) return 0;
  if (r == 2) return 1;
  // The value goes into both the directory table and the copy of the current entry, so that the
  // two agree when the header is written.
  DB_DATEI.wert(DB_AKTUELLER_EINTRAG.index, kbase::db_extra) = extra;
  DB_AKTUELLER_EINTRAG.wert(kbase::db_extra) = extra;
  if (DB_KOPF_SCHREIBEN() != 0) return 1;
  return close_db(datei) == 0 ? 0 : 1;
}

int DB_FINDEN(std::string_view datei, std::string& name, std::int64_t modus, std::int64_t& position) {
  return kbase::detail::find_and_close<current_format>(datei, name, modus, position);
}

// The results are zeroed first, so a file that cannot be opened leaves zeros behind. They are
// filled while the file is connected, and stay filled even if the close then fails and 1 is
// returned.
int DB_OEFFNEN_INFO(std::string_view datei, std::int64_t& kapazitaet, std::int64_t& anzahl, double& version) {
  kapazitaet = anzahl = 0;
  version = 0.0;
  if (DB_OEFFNEN(datei) != 0) return 1;
  kapazitaet = kbase::db_capacity;
  anzahl = DB_DATEI.n;
  version = DB_DATEI.version;
  return close_db(datei) == 0 ? 0 : 1;
}

// A file that cannot be opened also gives false, so false alone does not prove a sound database.
bool kbase::db_beschaedigt(std::string_view datei) {
  if (DB_OEFFNEN(datei) != 0) return false;
  // Copied before the close, as the flag belongs to the state of the connected file.
  const bool beschaedigt = current_format::state().damaged;
  close_db(datei);
  return beschaedigt;
}

int kbase::db_eintrag_stuecke(std::string_view datei, std::string_view name,
                              const std::function<void(std::string_view)>& nimm) {
  std::string nm(name);
  std::int64_t pos = 1;
  const int r = kbase::detail::search<current_format>(datei, nm, 1, pos);
  // No such entry: the search left the file connected, so it is closed here, and nimm is never
  // called.
  if (r == 1) return close_db(datei) == 0 ? 0 : 1;
  if (r == 2) return 1;
  const auto& c = DB_AKTUELLER_EINTRAG;
  const std::int64_t elem = kbase::detail::element_bytes(c.wert(kbase::db_type));
  std::int64_t n = 0;
  const std::int64_t first = c.wert(kbase::db_first), last = c.wert(kbase::db_last);
  // The order of the tests matters: entry_bytes fills n before records_for uses it, and the run is
  // known to be ordered and to start at 2 or later before its length is computed, so that
  // subtraction cannot overflow. A run longer than needed is accepted here, a shorter one is not.
  if (elem == 0 || !kbase::detail::entry_bytes(c.wert(kbase::db_rows), c.wert(kbase::db_cols), elem, n) ||
      first < 2 || last < first || last > DB_DATEI.l + 1 || kbase::detail::records_for(n) > last - first + 1) {
    close_db(datei);
    return 1;
  }
  // A quarter megabyte at a time through one buffer, kept between calls: a
  // large entry is never allocated, cleared and faulted in whole.
  constexpr std::int64_t kSaetze = 512;
  // The buffer is overwritten by the next piece and by later calls on this thread, so nimm must
  // copy whatever it wants to keep.
  thread_local std::vector<char> puffer(kSaetze * kbase::db_record_bytes);
  // Byte offset and record number advance together. With 512-byte records, an entry of 600000
  // bytes comes as pieces of 262144, 262144 and 75712 bytes, read from first, first + 512 and
  // first + 1024. An entry of 0 bytes skips the loop.
  for (std::int64_t von = 0, satz = first; von < n; von += std::int64_t(puffer.size()), satz += kSaetze) {
    const auto len = static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(puffer.size()), n - von));
    // Pieces handed on before a failed read cannot be taken back; a caller that gets 1 must
    // discard what it has collected.
    if (kbase::unit_read_records(static_cast<int>(DB_EINHEIT), satz, puffer.data(), len) != 0) {
      close_db(datei);
      return 1;
    }
    nimm(std::string_view(puffer.data(), len));
  }
  return close_db(datei) == 0 ? 0 : 1;
}

int kbase::db_stempel(std::string_view datei, kbase::unit_stamp& s) {
  if (DB_OEFFNEN(datei) != 0) return 1;
  const int r = kbase::unit_stamp_of(static_cast<int>(DB_EINHEIT), s);
  // The close stands first in the condition so that it runs even when taking the stamp failed.
  return close_db(datei) == 0 && r == 0 ? 0 : 1;
}

// Unlike db_eintrag_stuecke, this reports a missing entry as 1, and both counts are then 0.
int kbase::db_eintrag_saetze(std::string_view datei, std::string_view name, std::int64_t& belegt,
                             std::int64_t& noetig) {
  belegt = noetig = 0;
  std::string nm(name);
  std::int64_t pos = 1;
  const int r = kbase::detail::search<current_format>(datei, nm, 1, pos);
  if (r != 0) {
    close_db(datei);
    return r == 1 ? 1 : 2;
  }
  // The run includes both ends: first 10 and last 12 make 3 records. A reversed run gives 0 or
  // less instead of an error, which still shows as a difference from the need.
  const auto& c = DB_AKTUELLER_EINTRAG;
  // A damaged run whose length overflows holds more than any entry needs.
  if (__builtin_sub_overflow(c.wert(kbase::db_last), c.wert(kbase::db_first), &belegt) ||
      __builtin_add_overflow(belegt, 1, &belegt))
    belegt = std::numeric_limits<std::int64_t>::max();
  std::int64_t n = 0;
  const std::int64_t elem = kbase::detail::element_bytes(c.wert(kbase::db_type));
  // entry_bytes runs only for a known element size and fills n, from which the record count is
  // derived; -1 cannot be mistaken for a real need.
  noetig = elem > 0 && kbase::detail::entry_bytes(c.wert(kbase::db_rows), c.wert(kbase::db_cols), elem, n)
               ? kbase::detail::records_for(n)
               : -1;
  return close_db(datei) == 0 ? 0 : 2;
}

int DB_LISTE(std::string_view datei, std::int64_t einheit) {
  static constexpr kbase::detail::listing_layout layout{
      " DATENSATZ_NAME        RA    RE    KV    KN    N1    N2", 30, "  ", " ", 6};
  return kbase::detail::list_directory<current_format>(datei, einheit, layout);
}

// The span picks the template's element type, so the count is in elements, not bytes: 4 here
// stands for 32 bytes.
int DB_SATZ_LESEN_I8(std::int64_t e, std::int64_t s, std::int64_t a, std::span<std::int64_t> f) {
  return satz_lesen(e, s, a, f);
}
int DB_SATZ_LESEN_I4(std::int64_t e, std::int64_t s, std::int64_t a, std::span<std::int32_t> f) {
  return satz_lesen(e, s, a, f);
}
int DB_SATZ_LESEN_R8(std::int64_t e, std::int64_t s, std::int64_t a, std::span<double> f) {
  return satz_lesen(e, s, a, f);
}
int DB_SATZ_LESEN_R4(std::int64_t e, std::int64_t s, std::int64_t a, std::span<float> f) {
  return satz_lesen(e, s, a, f);
}
int DB_SATZ_LESEN_CH(std::int64_t e, std::int64_t s, std::int64_t a, std::span<char> f) {
  return satz_lesen(e, s, a, f);
}
int DB_SATZ_SCHREIBEN_I8(std::int64_t e, std::int64_t s, std::int64_t a, std::span<const std::int64_t> f) {
  return satz_schreiben(e, s, a, f);
}
int DB_SATZ_SCHREIBEN_I4(std::int64_t e, std::int64_t s, std::int64_t a, std::span<const std::int32_t> f) {
  return satz_schreiben(e, s, a, f);
}
int DB_SATZ_SCHREIBEN_R8(std::int64_t e, std::int64_t s, std::int64_t a, std::span<const double> f) {
  return satz_schreiben(e, s, a, f);
}
int DB_SATZ_SCHREIBEN_R4(std::int64_t e, std::int64_t s, std::int64_t a, std::span<const float> f) {
  return satz_schreiben(e, s, a, f);
}
int DB_SATZ_SCHREIBEN_CH(std::int64_t e, std::int64_t s, std::int64_t a, std::span<const char> f) {
  return satz_schreiben(e, s, a, f);
}

// With LDA 5, 3 rows and 2 columns, the second column moves from item 5 to item 3, and the span
// must hold 1 x 5 + 3 = 8 items. A span that is too small leaves the array untouched without any
// report.
void FELD_VERDICHTEN_I8(std::span<std::int64_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::pack_array<std::int64_t>(feld.data(), 1, lda, zeilen, spalten, 0);
}

// Undoes the packing, given the same LDA, rows and columns: in that example the second column
// returns from item 3 to item 5. The span is tested against the spread size, not the packed one.
void FELD_SPREIZEN_I8(std::span<std::int64_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::spread_array<std::int64_t>(feld.data(), 1, lda, zeilen, spalten, 0);
}

void FELD_VERDICHTEN_I4(std::span<std::int32_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::pack_array<std::int32_t>(feld.data(), 1, lda, zeilen, spalten, 0);
}

void FELD_SPREIZEN_I4(std::span<std::int32_t> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::spread_array<std::int32_t>(feld.data(), 1, lda, zeilen, spalten, 0);
}

void FELD_VERDICHTEN_R8(std::span<double> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::pack_array<double>(feld.data(), 1, lda, zeilen, spalten, 0.0);
}

void FELD_SPREIZEN_R8(std::span<double> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::spread_array<double>(feld.data(), 1, lda, zeilen, spalten, 0.0);
}

void FELD_VERDICHTEN_R4(std::span<float> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::pack_array<float>(feld.data(), 1, lda, zeilen, spalten, 0.0f);
}

void FELD_SPREIZEN_R4(std::span<float> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten) {
  if (span_holds(feld, 1, lda, zeilen, spalten)) kbase::detail::spread_array<float>(feld.data(), 1, lda, zeilen, spalten, 0.0f);
}

// Sizes are in elements of k characters: 8 elements of 4 characters need a span of 32. Length 0 is
// turned away before the size check, as such elements have nothing to move.
void FELD_VERDICHTEN_CH(std::span<char> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten,
                        std::int64_t n) {
  const auto k = static_cast<std::size_t>(text_len(n));
  if (k == 0 || !span_holds(feld, k, lda, zeilen, spalten)) return;
  kbase::detail::pack_array<char>(feld.data(), k, lda, zeilen, spalten, ' ');
}

void FELD_SPREIZEN_CH(std::span<char> feld, std::int64_t lda, std::int64_t zeilen, std::int64_t spalten,
                      std::int64_t n) {
  const auto k = static_cast<std::size_t>(text_len(n));
  if (k == 0 || !span_holds(feld, k, lda, zeilen, spalten)) return;
  kbase::detail::spread_array<char>(feld.data(), k, lda, zeilen, spalten, ' ');
}
