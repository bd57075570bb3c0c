// Internal pieces of the record-file sources that both formats share: the
// current format's policy for the directory engine, the saved image of the
// file as loaded (so that a failed change can be undone), and bulk transfer
// of packed arrays between memory and consecutive records.
#pragma once
#include <bit>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/lebytes.h"
#include "core/base/units.h"

#include "core/base/recfile.h"
#include "core/base/recfile_engine.h"
#include "core/base/recfile_index.h"

namespace kbase::detail {

// A byte buffer whose resize leaves new bytes uninitialised (the directory
// buffer is filled by a read right after).
template <class T>
struct noinit_allocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = noinit_allocator<U>;
  };
  noinit_allocator() = default;
  template <class U>
  noinit_allocator(const noinit_allocator<U>&) noexcept {}
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    if constexpr (sizeof...(A) == 0) ::new (static_cast<void*>(p)) U;
    else ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};
using byte_buffer = std::vector<unsigned char, noinit_allocator<unsigned char>>;

// The bytes of header and directory as they were on disk after the last load
// or the last successful write, with the file's size then.
struct db_disk_image {
  bool have_header = false;
  std::vector<unsigned char> header;
  std::int64_t dir_record = 0;
  byte_buffer dir;
  std::int64_t size = 0;
  // The format keeps the loaded directory for the next connection while
  // the file stays as it was (current format only).
  bool cached = false;
  // Counts the changes of the directory bytes (loads, writes, clearing).
  std::uint64_t stand = 0;
  // Forgets the saved bytes (the directory buffer keeps its storage).
  void clear() {
    ++stand;
    cached = false;
    have_header = false;
    header.clear();
    dir_record = 0;
    dir.resize(0);
    size = 0;
  }
};

// Puts the file on unit 18 back to the saved image: header and directory
// bytes rewritten, anything written behind the old end cut off. The kept
// directory is dropped (the one in memory no longer matches the disk).
void restore_image(db_disk_image& img);

struct current_format {
  static constexpr std::size_t name_len = kbase::db_name_length;
  static constexpr std::size_t search_cap = kbase::db_name_length;
  static constexpr std::int64_t capacity = kbase::db_capacity;
  static constexpr std::size_t record_bytes = db_record_bytes;
  static std::string_view free_name() { return kbase::db_free_name; }
  static DB_DATEI_t& blk() { return DB_DATEI; }
  static DB_AKTUELLER_EINTRAG_t& cur() { return DB_AKTUELLER_EINTRAG; }
  static db_engine_state& state();
  static db_disk_image& image();
  static dir_index& index();
  static int connect(std::string_view file) { return DB_OEFFNEN(file); }
  static int write_header() { return DB_KOPF_SCHREIBEN(); }
  static std::int64_t dir_records(std::int64_t n) { return (n + 3) / 4; }
  static void set_value(std::int64_t i, int c, std::int64_t v) { DB_DATEI.wert(i, c) = v; }
};

// Number of records that 'bytes' bytes of data take (0 for none).
inline std::int64_t records_for(std::int64_t bytes) {
  return bytes <= 0 ? 0 : (bytes - 1) / static_cast<std::int64_t>(db_record_bytes) + 1;
}

// Byte count rows x columns x element size; false on a negative value or
// an overflow.
bool entry_bytes(std::int64_t rows, std::int64_t cols, std::int64_t elem, std::int64_t& bytes);

// Bytes of one element of a stored type (texts: their length); 0 for a type
// no reader accepts.
inline std::int64_t element_bytes(std::int64_t type) {
  return type < 0 ? -type : (type == 2 || type == 3) ? 4 : (type == 4 || type == 5) ? 8 : 0;
}

// True when a used entry's data need more records than its run holds (or
// its sizes are negative): the directory is damaged.
inline bool entry_overflows_run(std::int64_t type, std::int64_t rows, std::int64_t cols, std::int64_t first,
                                std::int64_t last) {
  if (type < -(std::int64_t(1) << 40)) return true;
  const std::int64_t elem = element_bytes(type);
  if (elem == 0) return false;  // a type no reader accepts
  std::int64_t bytes = 0;
  if (!entry_bytes(rows, cols, elem, bytes)) return true;
  return records_for(bytes) > last - first + 1;
}

// True when every used entry of the loaded directory lies in the data area
// (records 2 to l + 1), holds its data, and no two runs overlap; a directory
// that fails cannot be changed without destroying entries.
template <class F>
bool directory_consistent() {
  const auto& d = F::blk();
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  for (std::int64_t i = 1; i <= d.n; ++i) {
    std::int64_t first = d.wert(i, db_first), last = d.wert(i, db_last);
    if (first <= 0 && last <= 0 && !has_text(d.name(i))) continue;
    if (first < 2 || last < first || last > d.l + 1) return false;
    if (!fixed_equals(d.name(i), F::free_name()) &&
        entry_overflows_run(d.wert(i, db_type), d.wert(i, db_rows), d.wert(i, db_cols), first, last))
      return false;
    runs.emplace_back(first, last);
  }
  if (!std::is_sorted(runs.begin(), runs.end())) std::sort(runs.begin(), runs.end());
  for (std::size_t k = 1; k < runs.size(); ++k)
    if (runs[k].first <= runs[k - 1].second) return false;
  return true;
}

// Reads the nd directory records starting at 'record' into img.dir (the
// saved image doubles as the read buffer and keeps its storage from one load
// to the next). When the whole run cannot be read it goes record by record:
// what can be read is loaded, an unreadable record becomes per_record blank
// entries (names of name_len blanks at every entry_size bytes, values 0).
// False when any record could not be read.
bool read_directory(int unit, std::int64_t record, std::int64_t nd, std::int64_t per_record,
                    std::size_t entry_size, std::size_t name_len, db_disk_image& img);

// Writes directory and header, directory first and header last: until the
// header is written the file on disk still describes the state it was loaded
// in. Only the records that differ from the saved image are written (the
// file's bytes are the same either way). A failed write puts the file back
// to the saved image (1); a successful one becomes the new image (0).
// 'pruefen', when given, names the directory records that may differ from
// the saved image (one flag per record); the others are known to be equal.
int write_directory_and_header(int unit, std::int64_t dir_record, std::vector<unsigned char>&& head,
                               byte_buffer&& dir, db_disk_image& img, const std::vector<char>* pruefen = nullptr);

// Extent of a column-major array with leading dimension lda that packing and
// spreading touch: (cols - 1) * lda + rows, or rows * cols when the array is
// not packed (rows >= lda); false on overflow.
bool array_extent(std::int64_t lda, std::int64_t rows, std::int64_t cols, std::int64_t& extent);

// Reads / writes 'count' elements of T, packed, from / to consecutive records
// starting at 'record' of a direct-access unit (little-endian in the file).
template <class T>
int read_packed(int unit, std::int64_t record, T* data, std::size_t count) {
  if (unit_read_records(unit, record, data, count * sizeof(T)) != 0) return 1;
  le_array_inplace(data, count);
  return 0;
}

template <class T>
int write_packed(int unit, std::int64_t record, const T* data, std::size_t count) {
  if constexpr (std::endian::native == std::endian::little || sizeof(T) == 1) {
    return unit_write_records(unit, record, data, count * sizeof(T));
  } else {
    std::vector<T> copy(data, data + count);
    le_array_inplace(copy.data(), count);
    return unit_write_records(unit, record, copy.data(), count * sizeof(T));
  }
}

// The database connected on unit 18 is closed (the engines' loaded state is
// dropped).
void forget_loaded();
db_engine_state& old_format_state();

// Packing and spreading of a column-major array with leading dimension lda
// in place; an element is k consecutive T (texts: k characters), zero is
// the value the vacated places receive.
template <class T>
void pack_array(T* a, std::size_t k, std::int64_t lda, std::int64_t rows, std::int64_t cols, T zero) {
  if (rows >= lda || cols < 2 || lda <= 0 || rows <= 0) return;
  for (std::int64_t c = 2; c <= cols; ++c)
    for (std::int64_t r = 1; r <= rows; ++r) {
      T* src = a + static_cast<std::size_t>((c - 1) * lda + r - 1) * k;
      T* dst = a + static_cast<std::size_t>((c - 1) * rows + r - 1) * k;
      for (std::size_t j = 0; j < k; ++j) {
        dst[j] = src[j];
        src[j] = zero;
      }
    }
}

template <class T>
void spread_array(T* a, std::size_t k, std::int64_t lda, std::int64_t rows, std::int64_t cols, T zero) {
  if (rows >= lda || cols < 2 || lda <= 0 || rows <= 0) return;
  for (std::int64_t c = cols; c >= 2; --c)
    for (std::int64_t r = rows; r >= 1; --r) {
      T* src = a + static_cast<std::size_t>((c - 1) * rows + r - 1) * k;
      T* dst = a + static_cast<std::size_t>((c - 1) * lda + r - 1) * k;
      for (std::size_t j = 0; j < k; ++j) {
        T v = src[j];
        src[j] = zero;
        dst[j] = v;
      }
    }
}

// True when an array of 'size' T (k per element) holds what packing,
// spreading and the transfer of rows x cols elements touch.
inline bool array_fits(std::size_t size, std::size_t k, std::int64_t lda, std::int64_t rows, std::int64_t cols) {
  std::int64_t extent = 0, need = 0, rc = 0;
  if (!array_extent(lda, rows, cols, extent)) return false;
  if (__builtin_mul_overflow(rows, cols, &rc)) return false;
  extent = std::max(extent, rc);
  if (__builtin_mul_overflow(extent, static_cast<std::int64_t>(k), &need)) return false;
  return static_cast<std::uint64_t>(need) <= size;
}

inline const std::string_view keep_mode = "            ";  // 12 blanks: close and keep

// Reading an entry (steps of the typed readers). type: the stored type the
// reader accepts; elem: bytes per element; k: T per element.
template <class F, class T>
int typed_read(std::string_view file, std::string_view name, std::int64_t type, std::int64_t elem,
               std::size_t k, std::int64_t lda, std::int64_t& rows, std::int64_t& cols,
               std::int64_t& extra, std::span<T> arr, T zero) {
  rows = 0;
  cols = 0;
  extra = 0;
  std::string nm(name);
  std::int64_t pos = 1;
  int r = search<F>(file, nm, 1, pos);
  if (r == 1) return DB_SCHLIESSEN(DB_EINHEIT, file, keep_mode) == 0 ? 0 : 1;
  if (r == 2) return 1;
  const auto& c = F::cur();
  if (c.wert(3) != type) return 1;
  rows = c.wert(5);
  cols = c.wert(6);
  extra = c.wert(4);
  if (rows > lda) return 1;
  // An entry of a damaged file whose size does not fit its records, or an
  // array too small for it, is refused rather than read over its end.
  std::int64_t bytes = 0;
  const std::int64_t first = c.wert(1), last = c.wert(2);
  if (!entry_bytes(rows, cols, elem, bytes)) return 1;
  if (first < 2 || last < first || last > F::blk().l + 1 || records_for(bytes) > last - first + 1) return 1;
  if (!array_fits(arr.size(), k, lda, rows, cols)) return 1;
  const std::size_t count = static_cast<std::size_t>(rows * cols) * k;
  if (count > 0 && read_packed<T>(static_cast<int>(DB_EINHEIT), first, arr.data(), count) != 0) return 1;
  spread_array<T>(arr.data(), k, lda, rows, cols, zero);
  return DB_SCHLIESSEN(DB_EINHEIT, file, keep_mode) == 0 ? 0 : 1;
}

// Writing an entry (steps of the typed writers). A failed data write puts
// the file back as it was loaded.
template <class F, class T>
int typed_write(std::string_view file, std::string_view name, std::int64_t type, std::int64_t elem,
                std::size_t k, std::int64_t lda, std::int64_t rows, std::int64_t cols,
                std::int64_t extra, std::span<T> arr, T zero) {
  std::int64_t bytes = 0;
  if (!entry_bytes(rows, cols, elem, bytes)) return 1;
  if (bytes > 0 && !array_fits(arr.size(), k, lda, rows, cols)) return 1;
  int r = reserve<F>(file, name, bytes, type, extra, rows, cols);
  if (r == 2) return 1;
  const int u = static_cast<int>(DB_EINHEIT);
  if (r == 0) {
    const auto& d = F::blk();
    const std::int64_t first = F::cur().wert(1), last = F::cur().wert(2);
    // Room for the data and the directory behind them is taken before
    // anything is written, so that a full disk changes nothing.
    const std::int64_t need = std::max(last, d.l + 1 + F::dir_records(d.n));
    if (unit_reserve_records(u, need) != 0) return 1;
    pack_array<T>(arr.data(), k, lda, rows, cols, zero);
    const std::size_t count = static_cast<std::size_t>(rows * cols) * k;
    int w = write_packed<T>(u, first, arr.data(), count);
    spread_array<T>(arr.data(), k, lda, rows, cols, zero);
    if (w != 0) {
      restore_image(F::image());
      return 1;
    }
  } else if (!F::state().loaded || F::state().damaged) {
    return 1;
  }
  if (F::write_header() != 0) return 1;
  return DB_SCHLIESSEN(DB_EINHEIT, file, keep_mode) == 0 ? 0 : 1;
}

// Connects the file on unit 18 and loads its directory with read_header
// (the steps of both formats' open routines). 1 when the name is empty (or,
// where the format says so, starts with a blank: errno EINVAL), the file
// cannot be connected (errno the system's reason), or its header is refused
// (the unit is then disconnected; errno 0) or cannot be loaded.
template <class F>
int open_database(std::string_view file, bool leading_blank_refused, int (*read_header)()) {
  auto& st = F::state();
  st.loaded = false;
  if (used_length(file) == 0 || (leading_blank_refused && file[0] == ' ')) {
    errno = EINVAL;
    return 1;
  }
  auto& d = F::blk();
  put_fixed(d.leer_name, F::name_len, F::free_name());
  std::memset(d.blank_name, ' ', F::name_len);
  if (DB_DATEI_OEFFNEN(DB_EINHEIT, file, "unknown", "o") != 0) return 1;
  read_header();
  if (st.refused) {
    unit_close(static_cast<int>(DB_EINHEIT));
    errno = 0;
    return 1;
  }
  return st.loaded ? 0 : 1;
}

// Right-aligned integer in w columns; asterisks when it does not fit.
inline std::string int_field(std::int64_t v, std::size_t w) {
  std::string s = std::to_string(v);
  if (s.size() > w) return std::string(w, '*');
  return std::string(w - s.size(), ' ') + s;
}

// Type, rows, columns and extra value of an entry (all 0 when there is no
// such entry: 0). 1 refused or failed.
template <class F>
int entry_info(std::string_view file, std::string_view name, std::int64_t& type, std::int64_t& rows,
               std::int64_t& cols, std::int64_t& extra) {
  type = rows = cols = extra = 0;
  std::string nm(name);
  std::int64_t pos = 1;
  int r = search<F>(file, nm, 1, pos);
  if (r == 1) return 0;
  if (r == 2) return 1;
  const auto& c = F::cur();
  type = c.wert(db_type);
  rows = c.wert(db_rows);
  cols = c.wert(db_cols);
  extra = c.wert(db_extra);
  return DB_SCHLIESSEN(DB_EINHEIT, file, keep_mode) == 0 ? 0 : 1;
}

// Lookup that disconnects afterwards: 0 found; 1 not found; 2 refused or
// disconnecting failed.
template <class F>
int find_and_close(std::string_view file, std::string& name, std::int64_t mode, std::int64_t& pos) {
  int r = search<F>(file, name, mode, pos);
  if (r == 2) return 2;
  if (DB_SCHLIESSEN(DB_EINHEIT, file, keep_mode) != 0) return 2;
  return r == 0 ? 0 : 1;
}

// How a format's directory listing lays out a line: the column heading, the
// name cut to name_shown characters and followed by name_gap, each value
// after value_gap in value_width columns.
struct listing_layout {
  std::string_view heading;
  std::size_t name_shown;
  std::string_view name_gap;
  std::string_view value_gap;
  std::size_t value_width;
};

// Lists the directory on a connected sequential text unit (unit 0 when the
// number is out of range): one line an entry (free slots with their first
// two values only) and the count of used entries. 0 / 1.
template <class F>
int list_directory(std::string_view file, std::int64_t unit, const listing_layout& lay) {
  const int u = (unit >= 1 && unit <= max_unit) ? static_cast<int>(unit) : 0;
  auto out = [u](std::string_view line) { unit_write_line(u, line); };
  out(std::string(" INHALT DATEI: ") + std::string(file));
  if (F::connect(file) != 0) {
    out(" DATEI NICHT VORHANDEN");
    return 1;
  }
  out(lay.heading);
  const auto& d = F::blk();
  std::int64_t used = 0;
  for (std::int64_t i = 1; i <= d.n; ++i) {
    std::string_view nm = d.name(i);
    const bool frei = trim_right(nm) == F::free_name();
    std::string line = " ";
    line += nm.substr(0, lay.name_shown);
    line += lay.name_gap;
    const int shown = frei ? 2 : 6;
    for (int c = 1; c <= shown; ++c) {
      line += lay.value_gap;
      line += int_field(d.wert(i, c), lay.value_width);
    }
    if (!frei) ++used;
    out(line);
  }
  std::string total = " INSGESAMT ";
  total += int_field(used, 3);
  total += " DATENSAETZE";
  out(total);
  if (DB_SCHLIESSEN(DB_EINHEIT, file, keep_mode) != 0) {
    out(" DATEI NICHT VORHANDEN");
    return 1;
  }
  return 0;
}

}  // namespace kbase::detail
