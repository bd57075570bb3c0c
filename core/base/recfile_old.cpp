/*
 * Reads and writes databases in the older record format by supplying its sizes, globals and byte
 * layout to the shared engine templates. The typed, lookup and listing routines are thin calls
 * into those templates, which come back here through old_format to load or write the directory.
 * Loading decodes header and directory into DBALT_DATEI and keeps the raw bytes as an image;
 * writing encodes them again and hands them over to be compared with that image. The directory,
 * current entry, engine state and image are single shared objects, so one database is worked on at
 * a time, and a load has to come before a header write.
 */
#include "core/base/recfile_old.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/recfile_io.h"
#include "core/base/units.h"

DBALT_DATEI_t DBALT_DATEI;
// After a search, typed_read takes type, sizes and record run from here; after a reservation,
// typed_write takes the first and last record.
kbase::dbalt_current_t kbase::dbalt_current;

namespace {

constexpr std::int64_t entries_per_record = 14;
// Fourteen entries take 504 of a record's 512 bytes; the last 8 belong to no entry, so an entry
// never crosses a record boundary.
constexpr std::size_t entry_bytes_on_disk = 36;
constexpr std::int64_t max_records = std::numeric_limits<std::int32_t>::max();

// Format policy the engine templates are instantiated with; it offers the same members as
// current_format, so a member the templates newly use has to be added to both.
struct old_format {
  static constexpr std::size_t name_len = kbase::dbalt_name_length;
  // Names longer than 12 characters are compared whole: an exact lookup
  // with a longer name finds nothing.
  static constexpr std::size_t search_cap = std::numeric_limits<std::size_t>::max();
  static constexpr std::int64_t capacity = kbase::dbalt_capacity;
  static constexpr std::size_t record_bytes = kbase::db_record_bytes;
  static std::string_view free_name() { return kbase::dbalt_free_name; }
  static DBALT_DATEI_t& blk() { return DBALT_DATEI; }
  static kbase::dbalt_current_t& cur() { return kbase::dbalt_current; }
  static kbase::detail::db_engine_state& state() { return kbase::detail::old_format_state(); }
  // One image for all calls: the bytes saved by a load must still be there when a later write
  // fails and the file is put back.
  static kbase::detail::db_disk_image& image() {
    static kbase::detail::db_disk_image img;
    return img;
  }
  static int connect(std::string_view file) { return DBALT_OEFFNEN(file); }
  static int write_header() { return DBALT_KOPF_SCHREIBEN(); }
  // Rounds up: 14 entries take 1 record, 15 take 2, and an empty directory takes none.
  static std::int64_t dir_records(std::int64_t n) { return (n + entries_per_record - 1) / entries_per_record; }
  static void set_value(std::int64_t i, int c, std::int64_t v) { DBALT_DATEI.setze(i, c, v); }
};

using kbase::detail::keep_mode;

}  // namespace

namespace kbase::detail {
// Defined outside the unnamed namespace because recfile_io.h declares it for other sources;
// old_format::state() returns this same object.
db_engine_state& old_format_state() {
  static db_engine_state s;
  return s;
}
}  // namespace kbase::detail

int DBALT_OEFFNEN(std::string_view datei) {
  return kbase::detail::open_database<old_format>(datei, true, DBALT_KOPF_LESEN);
}

// The result is 0 in every case; the outcome is left in the state flags loaded, refused and
// damaged, which open_database and the writers test.
int DBALT_KOPF_LESEN() {
  const int u = static_cast<int>(DB_EINHEIT);
  auto& st = old_format::state();
  auto& img = old_format::image();
  DBALT_DATEI.n = 0;
  DBALT_DATEI.l = 0;
  st.damaged = false;
  st.refused = false;
  // Loaded from a connected file; a refused header takes this back below.
  st.loaded = kbase::unit_connected(u);
  img.clear();
  // Has to follow clear(), which sets the size to 0; a negative size counts as 0.
  img.size = std::max<std::int64_t>(kbase::unit_file_size(u), 0);

  unsigned char rec[kbase::db_record_bytes];
  // When record 1 cannot be read, as in a new empty file, the database stays loaded with no
  // entries and the image without a header.
  if (kbase::unit_read_records(u, 1, rec, sizeof rec) != 0) return 0;
  img.have_header = true;
  img.header.assign(rec, rec + sizeof rec);
  std::int64_t n = kbase::get_i32(rec), l = kbase::get_i32(rec + 4);
  // The second copy of the pair steps in for a value below 1. N and L are tested separately, so
  // one may come from the first copy and the other from the second.
  if (n < 1) n = kbase::get_i32(rec + 8);
  if (l < 1) l = kbase::get_i32(rec + 12);
  // The limit on n keeps the loop below inside the fixed arrays of 1000 slots. A refused header
  // makes open_database disconnect the unit.
  if (n < 0 || n > kbase::dbalt_capacity || l < 0 || l > max_records) {
    st.refused = true;
    st.loaded = false;
    return 0;
  }
  DBALT_DATEI.n = n;
  DBALT_DATEI.l = l;
  const std::int64_t nd = old_format::dir_records(n);
  if (nd == 0) return 0;
  // Record 1 is the header and records 2 to l + 1 hold data, so the directory starts at l + 2:
  // with l = 10 and n = 15 it is records 12 and 13. After a partial failure the readable entries
  // are still loaded, but damaged blocks later writes.
  if (!kbase::detail::read_directory(u, l + 2, nd, entries_per_record, entry_bytes_on_disk, kbase::dbalt_name_length,
                                     img))
    st.damaged = true;
  const kbase::detail::byte_buffer& buf = img.dir;
  for (std::int64_t i = 1; i <= n; ++i) {
    // Entry 16, for example, lies in the second record at its second place: 1 * 512 + 1 * 36 =
    // byte 548.
    const unsigned char* p =
        buf.data() + ((i - 1) / entries_per_record) * kbase::db_record_bytes +
        ((i - 1) % entries_per_record) * entry_bytes_on_disk;
    std::memcpy(DBALT_DATEI.name_ptr(i), p, kbase::dbalt_name_length);
    for (int c = 1; c <= 6; ++c) DBALT_DATEI.setze(i, c, kbase::get_i32(p + 12 + 4 * (c - 1)));
  }
  img.dir_record = l + 2;
  if (!kbase::detail::directory_consistent<old_format>()) st.damaged = true;
  return 0;
}

// Needs a loaded, undamaged directory and a connected unit; otherwise it returns 1 before touching
// the disk.
int DBALT_KOPF_SCHREIBEN() {
  const int u = static_cast<int>(DB_EINHEIT);
  auto& st = old_format::state();
  auto& img = old_format::image();
  if (!st.loaded || st.damaged || !kbase::unit_connected(u)) return 1;
  // The sum is the number of the last directory record. typed_write has already written its data
  // by now, hence the restore before giving up.
  if (DBALT_DATEI.l + 1 + old_format::dir_records(DBALT_DATEI.n) > max_records) {
    // Record numbers the 4-byte fields cannot hold.
    kbase::detail::restore_image(img);
    return 1;
  }
  std::vector<unsigned char> head(kbase::db_record_bytes, 0);
  for (int k = 0; k < 4; ++k) {
    kbase::put_i32(&head[8 * k], static_cast<std::int32_t>(DBALT_DATEI.n));
    kbase::put_i32(&head[8 * k + 4], static_cast<std::int32_t>(DBALT_DATEI.l));
  }
  kbase::put_f64(&head[32], kbase::dbalt_version);
  const std::int64_t nd = old_format::dir_records(DBALT_DATEI.n);
  kbase::detail::byte_buffer dir(static_cast<std::size_t>(nd) * kbase::db_record_bytes);
  // byte_buffer leaves new bytes uninitialised, so this fill gives the unused places of the last
  // record and the 8 spare bytes of each record a defined value.
  std::fill(dir.begin(), dir.end(), 0);
  for (std::int64_t i = 1; i <= DBALT_DATEI.n; ++i) {
    unsigned char* p = dir.data() + ((i - 1) / entries_per_record) * kbase::db_record_bytes +
                       ((i - 1) % entries_per_record) * entry_bytes_on_disk;
    std::memcpy(p, DBALT_DATEI.name(i).data(), kbase::dbalt_name_length);
    for (int c = 1; c <= 6; ++c) kbase::put_i32(p + 12 + 4 * (c - 1), static_cast<std::int32_t>(DBALT_DATEI.wert(i, c)));
  }
  // Both buffers are moved because a successful write keeps them as the new image.
  return kbase::detail::write_directory_and_header(u, DBALT_DATEI.l + 2, std::move(head), std::move(dir), img);
}

int DBALT_EINTRAG_SUCHEN(std::string_view datei, std::string& name, std::int64_t modus, std::int64_t& position) {
  return kbase::detail::search<old_format>(datei, name, modus, position);
}

// typed_write shows how the result is read: 2 ends the call, 0 means a run was reserved for data,
// and otherwise no data are written.
int DBALT_EINTRAG_ANLEGEN(std::string_view datei, std::string_view name, std::int64_t bytes, std::int64_t typ,
                          std::int64_t extra, std::int64_t zeilen, std::int64_t spalten) {
  return kbase::detail::reserve<old_format>(datei, name, bytes, typ, extra, zeilen, spalten);
}

void DBALT_EINTRAG_FREIGEBEN(std::int64_t& k) { kbase::detail::free_entry<old_format>(k); }

// The constants are stored type, bytes per element and array items per element. A missing entry
// gives 0 with sizes 0; if zeilen exceeds lda the result is 1, but the stored sizes are returned.
// With lda 5, 2 rows and 3 columns, 6 packed values are read and spread to columns starting at
// offsets 0, 5 and 10, so feld needs 12 places.
int DBALT_LESEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                   std::int64_t& spalten, std::int64_t& extra, std::span<std::int32_t> feld) {
  return kbase::detail::typed_read<old_format, std::int32_t>(datei, name, 2, 4, 1, lda, zeilen, spalten, extra,
                                                             feld, 0);
}
int DBALT_LESEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                   std::int64_t& spalten, std::int64_t& extra, std::span<float> feld) {
  return kbase::detail::typed_read<old_format, float>(datei, name, 3, 4, 1, lda, zeilen, spalten, extra, feld,
                                                      0.0f);
}
int DBALT_LESEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t& zeilen,
                   std::int64_t& spalten, std::int64_t& extra, std::span<double> feld) {
  return kbase::detail::typed_read<old_format, double>(datei, name, 4, 8, 1, lda, zeilen, spalten, extra, feld,
                                                       0.0);
}
int DBALT_LESEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                   std::int64_t& zeilen, std::int64_t& spalten, std::int64_t& extra, std::span<char> feld) {
  // The sign of n does not matter: 8 and -8 both mean stored type -8, and texts of another length
  // are refused. lda counts texts, not characters.
  const std::int64_t len = n < 0 ? -n : n;
  return kbase::detail::typed_read<old_format, char>(datei, name, -len, len, static_cast<std::size_t>(len), lda,
                                                     zeilen, spalten, extra, feld, ' ');
}

// feld is packed in place for the write and spread again afterwards, so the places between zeilen
// and lda may be overwritten with zero: with lda 3 and 2 x 2 values, 1 2 x 3 4 comes back as 1 2 0
// 3 4.
int DBALT_SCHREIBEN_I4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                       std::int64_t spalten, std::int64_t extra, std::span<std::int32_t> feld) {
  return kbase::detail::typed_write<old_format, std::int32_t>(datei, name, 2, 4, 1, lda, zeilen, spalten, extra,
                                                              feld, 0);
}
int DBALT_SCHREIBEN_R4(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                       std::int64_t spalten, std::int64_t extra, std::span<float> feld) {
  return kbase::detail::typed_write<old_format, float>(datei, name, 3, 4, 1, lda, zeilen, spalten, extra, feld,
                                                       0.0f);
}
int DBALT_SCHREIBEN_R8(std::string_view datei, std::string_view name, std::int64_t lda, std::int64_t zeilen,
                       std::int64_t spalten, std::int64_t extra, std::span<double> feld) {
  return kbase::detail::typed_write<old_format, double>(datei, name, 4, 8, 1, lda, zeilen, spalten, extra, feld,
                                                        0.0);
}
// As for numbers, but the places vacated by packing receive blanks.
int DBALT_SCHREIBEN_CH(std::string_view datei, std::string_view name, std::int64_t n, std::int64_t lda,
                       std::int64_t zeilen, std::int64_t spalten, std::int64_t extra, std::span<char> feld) {
  const std::int64_t len = n < 0 ? -n : n;
  return kbase::detail::typed_write<old_format, char>(datei, name, -len, len, static_cast<std::size_t>(len), lda,
                                                      zeilen, spalten, extra, feld, ' ');
}

int DBALT_FINDEN(std::string_view datei, std::string& name, std::int64_t modus, std::int64_t& position) {
  return kbase::detail::find_and_close<old_format>(datei, name, modus, position);
}

// A missing entry also returns 0, with all four values 0, so the caller has to look at the values
// and not only at the result.
int DBALT_EINTRAG_INFO(std::string_view datei, std::string_view name, std::int64_t& typ, std::int64_t& zeilen,
                       std::int64_t& spalten, std::int64_t& extra) {
  return kbase::detail::entry_info<old_format>(datei, name, typ, zeilen, spalten, extra);
}

int DBALT_OEFFNEN_INFO(std::string_view datei, std::int64_t& kapazitaet, std::int64_t& anzahl) {
  kapazitaet = anzahl = 0;
  if (DBALT_OEFFNEN(datei) != 0) return 1;
  kapazitaet = kbase::dbalt_capacity;
  // Counts free runs too, unlike the total DBALT_LISTE prints.
  anzahl = DBALT_DATEI.n;
  return DB_SCHLIESSEN(DB_EINHEIT, datei, keep_mode) == 0 ? 0 : 1;
}

int DBALT_LISTE(std::string_view datei, std::int64_t einheit) {
  // npos shows the whole 12-character name. Values have 4 columns, so 12345 is printed as four
  // asterisks.
  static constexpr kbase::detail::listing_layout layout{
      " DATENSATZ             RA    RE    KV    KN    N1    N2", std::string_view::npos, "      ", "  ", 4};
  return kbase::detail::list_directory<old_format>(datei, einheit, layout);
}
