#include "core/base/recfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/journal.h"
#include "core/base/lebytes.h"
#include "core/base/recfile_io.h"
#include "core/base/units.h"
#include "core/base/winpath.h"

DB_DATEI_t DB_DATEI;
DB_AKTUELLER_EINTRAG_t DB_AKTUELLER_EINTRAG;
kbase::db_print_services_t kbase::db_print_services;

namespace kbase::detail {

// The record engine's own access to the directory table: whole columns and
// the change marks.
struct verzeichnis_roh {
  static char* namen(DB_DATEI_t& d) { return &d.namen[0][0]; }
  static std::int64_t* spalte(DB_DATEI_t& d, int c) { return &d.tabelle[(c - 1) * kbase::db_capacity]; }
  static const std::int64_t* spalte(const DB_DATEI_t& d, int c) { return &d.tabelle[(c - 1) * kbase::db_capacity]; }
  static std::uint32_t marken(const DB_DATEI_t& d) { return d.geaendert; }
  static void marken_loeschen(DB_DATEI_t& d) { d.geaendert = 0; }
  // Blocks written around the accessors: the name index takes them in anew.
  static void fuer_index_markieren(DB_DATEI_t& d, std::uint32_t bloecke) { d.index_veraltet |= bloecke; }
};

db_engine_state& current_format::state() {
  static db_engine_state s;
  return s;
}

dir_index& current_format::index() {
  static dir_index x;
  return x;
}

db_disk_image& current_format::image() {
  static db_disk_image img;
  return img;
}

void restore_image(db_disk_image& img) {
  img.cached = false;
  const int u = static_cast<int>(DB_EINHEIT);
  if (!unit_connected(u)) return;
  if (img.have_header) unit_write_records(u, 1, img.header.data(), img.header.size());
  if (!img.dir.empty()) unit_write_records(u, img.dir_record, img.dir.data(), img.dir.size());
  unit_truncate(u, img.size);
}

bool entry_bytes(std::int64_t rows, std::int64_t cols, std::int64_t elem, std::int64_t& bytes) {
  if (rows < 0 || cols < 0 || elem < 0) return false;
  std::int64_t rc = 0;
  if (__builtin_mul_overflow(rows, cols, &rc)) return false;
  return !__builtin_mul_overflow(rc, elem, &bytes);
}

bool array_extent(std::int64_t lda, std::int64_t rows, std::int64_t cols, std::int64_t& extent) {
  if (rows < 0 || cols < 0) return false;
  if (rows == 0 || cols == 0) {
    extent = 0;
    return true;
  }
  if (rows >= lda || lda <= 0) return !__builtin_mul_overflow(rows, cols, &extent);
  std::int64_t t = 0;
  if (__builtin_mul_overflow(cols - 1, lda, &t)) return false;
  return !__builtin_add_overflow(t, rows, &extent);
}

bool read_directory(int unit, std::int64_t record, std::int64_t nd, std::int64_t per_record,
                    std::size_t entry_size, std::size_t name_len, db_disk_image& img) {
  byte_buffer& buf = img.dir;
  ++img.stand;
  buf.resize(static_cast<std::size_t>(nd) * db_record_bytes);
  if (unit_read_records(unit, record, buf.data(), buf.size()) == 0) return true;
  for (std::int64_t k = 0; k < nd; ++k) {
    unsigned char* p = buf.data() + k * db_record_bytes;
    if (unit_read_records(unit, record + k, p, db_record_bytes) != 0) {
      std::memset(p, 0, db_record_bytes);
      for (std::int64_t j = 0; j < per_record; ++j) std::memset(p + j * entry_size, ' ', name_len);
    }
  }
  return false;
}

int write_directory_and_header(int unit, std::int64_t dir_record, std::vector<unsigned char>&& head,
                               byte_buffer&& dir, db_disk_image& img, const std::vector<char>* pruefen) {
  bool ok = true;
  if (!dir.empty()) {
    if (img.dir_record == dir_record && img.dir.size() == dir.size()) {
      // The directory stays where it was: only its changed records.
      const std::size_t recs = dir.size() / db_record_bytes;
      for (std::size_t a = 0; a < recs && ok;) {
        auto differs = [&](std::size_t k) {
          if (pruefen && !(*pruefen)[k]) return false;
          return std::memcmp(dir.data() + k * db_record_bytes, img.dir.data() + k * db_record_bytes, db_record_bytes) != 0;
        };
        if (!differs(a)) {
          ++a;
          continue;
        }
        std::size_t b = a + 1;
        while (b < recs && differs(b)) ++b;
        ok = unit_write_records(unit, dir_record + static_cast<std::int64_t>(a), dir.data() + a * db_record_bytes,
                                (b - a) * db_record_bytes) == 0;
        a = b;
      }
    } else {
      ok = unit_write_records(unit, dir_record, dir.data(), dir.size()) == 0;
    }
  }
  if (ok && !(img.have_header && img.header == head)) ok = unit_write_records(unit, 1, head.data(), head.size()) == 0;
  if (!ok) {
    restore_image(img);
    return 1;
  }
  img.have_header = true;
  img.header = std::move(head);
  img.dir_record = dir_record;
  img.dir.swap(dir);  // the caller gets the old storage back for the next write
  ++img.stand;
  img.size = std::max<std::int64_t>(unit_file_size(unit), 0);
  return 0;
}

}  // namespace kbase::detail

namespace {

using kbase::detail::current_format;

// Data records beyond this count mark a damaged header (512 TB of data).
constexpr std::int64_t max_records = std::int64_t(1) << 40;
constexpr std::int64_t entries_per_record = 4;
constexpr std::size_t entry_bytes_on_disk = 128;

std::int64_t directory_records(std::int64_t n) { return (n + entries_per_record - 1) / entries_per_record; }

bool mode_is(std::string_view text, char c) {
  std::string_view t = kbase::trim_right(text);
  return t.size() == 1 && (t[0] == c || t[0] == c - 'a' + 'A');
}

void decode_entry(const unsigned char* p, std::int64_t i) {
  std::memcpy(DB_DATEI.name_ptr(i), p, kbase::db_name_length);
  for (int c = 1; c <= 6; ++c) DB_DATEI.wert(i, c) = kbase::get_i64(p + 80 + 8 * (c - 1));
}

void encode_entry(unsigned char* p, std::int64_t i) {
  const DB_DATEI_t& d = DB_DATEI;
  std::memcpy(p, d.name(i).data(), kbase::db_name_length);
  for (int c = 1; c <= 6; ++c) kbase::put_i64(p + 80 + 8 * (c - 1), d.wert(i, c));
}

}  // namespace

int DB_DATEI_OEFFNEN(std::int64_t unit, std::string_view datei, std::string_view status,
                     std::string_view modus) {
  if (datei.empty() || datei[0] == ' ') return 1;
  std::string name(kbase::trim_right(datei));
  if (mode_is(modus, 'p')) {
    struct stat st {};
    return ::stat(kbase::native_path(name).c_str(), &st) == 0 ? 0 : 1;
  }
  if (!mode_is(modus, 'o')) return 1;
  std::string_view s = kbase::trim_right(status);
  kbase::unit_options opt;
  opt.access = kbase::unit_access::direct;
  opt.record_length = kbase::db_record_bytes;
  if (s == "new" || s == "NEW") opt.status = kbase::unit_status::new_file;
  else if (s == "old" || s == "OLD") opt.status = kbase::unit_status::old_file;
  else if (s == "unknown" || s == "UNKNOWN") opt.status = kbase::unit_status::unknown;
  else return 1;
  if (unit < 1 || unit > kbase::max_unit) return 1;
  return kbase::unit_open(static_cast<int>(unit), name, opt) == 0 ? 0 : 1;
}

int DB_OEFFNEN(std::string_view datei) {
  return kbase::detail::open_database<current_format>(datei, false, DB_KOPF_LESEN);
}

namespace {

using roh = kbase::detail::verzeichnis_roh;

// The directory loaded or written last, kept with the stamp of its file
// (size, times, inode, the writes made since): while the stamp holds, the
// next connection takes the directory from here instead of reading and
// checking it again (a file of 2000 entries: 256 KB each time).
//
// While the copy is valid (the image's `cached`), DB_DATEI's entries 1 .. n
// of the copy equal the copy's in every block that carries no change mark:
// the marks are cleared exactly where table and copy are made equal (copy
// taken, taken back, brought up to a write), and every write of an entry
// sets its block's mark. Connecting takes back, and writing compares, only
// the marked blocks.
struct verzeichnis_kopie {
  kbase::unit_stamp stempel;
  bool beschaedigt = false;
  std::int64_t n = 0, l = 0;
  double version = 0.0;
  char titel[kbase::db_name_length];
  std::vector<char> namen;
  std::vector<std::int64_t> werte;
};

verzeichnis_kopie& kopie() {
  static verzeichnis_kopie k;
  return k;
}

// The copy's stamp and the header values of the table.
verzeichnis_kopie& kopf_kopieren(const kbase::unit_stamp& stempel, bool beschaedigt) {
  auto& k = kopie();
  k.stempel = stempel;
  k.beschaedigt = beschaedigt;
  k.l = DB_DATEI.l;
  k.version = DB_DATEI.version;
  std::memcpy(k.titel, DB_DATEI.titel, kbase::db_name_length);
  return k;
}

void kopie_nehmen(const kbase::unit_stamp& stempel, bool beschaedigt) {
  auto& k = kopf_kopieren(stempel, beschaedigt);
  const auto n = static_cast<std::size_t>(DB_DATEI.n);
  k.n = DB_DATEI.n;
  k.namen.assign(roh::namen(DB_DATEI), roh::namen(DB_DATEI) + n * kbase::db_name_length);
  k.werte.resize(6 * n);
  for (int c = 1; c <= 6 && n > 0; ++c)
    std::memcpy(&k.werte[(c - 1) * n], roh::spalte(DB_DATEI, c), n * sizeof(std::int64_t));
  roh::marken_loeschen(DB_DATEI);
  current_format::image().cached = true;
}

// True when entry i (1-based) of the directory differs from the kept copy
// (which has as many entries).
bool eintrag_anders(const verzeichnis_kopie& k, std::int64_t i) {
  const DB_DATEI_t& d = DB_DATEI;
  const auto n = static_cast<std::size_t>(k.n), j = static_cast<std::size_t>(i - 1);
  if (std::memcmp(d.name(i).data(), &k.namen[j * kbase::db_name_length], kbase::db_name_length) != 0) return true;
  for (int c = 1; c <= 6; ++c)
    if (d.wert(i, c) != k.werte[(c - 1) * n + j]) return true;
  return false;
}

// The entries that differ from the kept copy, looked for in the marked
// blocks only (the others equal the copy), a block at a time (names and
// each value column compared whole).
std::vector<std::int64_t>& geaenderte_eintraege(const verzeichnis_kopie& k) {
  static std::vector<std::int64_t> liste;
  liste.clear();
  constexpr std::int64_t block = DB_DATEI_t::block;
  const DB_DATEI_t& d = DB_DATEI;
  const std::uint32_t marken = roh::marken(d);
  const auto n = static_cast<std::size_t>(k.n);
  for (std::int64_t a = 1; a <= k.n; a += block) {
    if (!(marken >> ((a - 1) / block) & 1u)) continue;
    const std::int64_t b = std::min(k.n, a + block - 1);
    const auto j = static_cast<std::size_t>(a - 1), m = static_cast<std::size_t>(b - a + 1);
    bool gleich = std::memcmp(d.name(a).data(), &k.namen[j * kbase::db_name_length], m * kbase::db_name_length) == 0;
    for (int c = 1; c <= 6 && gleich; ++c)
      gleich = std::memcmp(roh::spalte(d, c) + (a - 1), &k.werte[(c - 1) * n + j], m * sizeof(std::int64_t)) == 0;
    if (gleich) continue;
    for (std::int64_t i = a; i <= b; ++i)
      if (eintrag_anders(k, i)) liste.push_back(i);
  }
  return liste;
}

// After a write through the kept copy: the copy takes the written entries
// and the new stamp.
void kopie_nachfuehren(const std::vector<std::int64_t>& geaendert, const kbase::unit_stamp& stempel) {
  auto& k = kopf_kopieren(stempel, false);
  const auto n = static_cast<std::size_t>(k.n);
  for (std::int64_t i : geaendert) {
    const auto j = static_cast<std::size_t>(i - 1);
    std::memcpy(&k.namen[j * kbase::db_name_length], std::as_const(DB_DATEI).name(i).data(), kbase::db_name_length);
    for (int c = 1; c <= 6; ++c) k.werte[(c - 1) * n + j] = std::as_const(DB_DATEI).wert(i, c);
  }
  // The entries of the marked blocks not listed compared equal.
  roh::marken_loeschen(DB_DATEI);
  current_format::image().cached = true;
}

// Puts the table back to the copy: the marked blocks only.
void kopie_zurueck() {
  const auto& k = kopie();
  const auto n = static_cast<std::size_t>(k.n);
  DB_DATEI.n = k.n;
  DB_DATEI.l = k.l;
  DB_DATEI.version = k.version;
  std::memcpy(DB_DATEI.titel, k.titel, kbase::db_name_length);
  constexpr std::int64_t block = DB_DATEI_t::block;
  const std::uint32_t marken = roh::marken(DB_DATEI);
  for (std::int64_t a = 1; a <= k.n; a += block) {
    if (!(marken >> ((a - 1) / block) & 1u)) continue;
    const auto j = static_cast<std::size_t>(a - 1), m = static_cast<std::size_t>(std::min(k.n, a + block - 1) - a + 1);
    std::memcpy(roh::namen(DB_DATEI) + j * kbase::db_name_length, &k.namen[j * kbase::db_name_length],
                m * kbase::db_name_length);
    for (int c = 1; c <= 6; ++c)
      std::memcpy(roh::spalte(DB_DATEI, c) + j, &k.werte[(c - 1) * n + j], m * sizeof(std::int64_t));
  }
  roh::fuer_index_markieren(DB_DATEI, marken);
  roh::marken_loeschen(DB_DATEI);
}

int kopf_laden() {
  const int u = static_cast<int>(DB_EINHEIT);
  auto& st = current_format::state();
  auto& img = current_format::image();
  DB_DATEI.n = 0;
  DB_DATEI.l = 0;
  DB_DATEI.version = 0.0;
  std::memset(DB_DATEI.titel, ' ', kbase::db_name_length);
  st.damaged = false;
  st.refused = false;
  // Loaded from a connected file; a refused header takes this back below.
  st.loaded = kbase::unit_connected(u);
  img.clear();
  img.size = std::max<std::int64_t>(kbase::unit_file_size(u), 0);

  unsigned char rec[kbase::db_record_bytes];
  if (kbase::unit_read_records(u, 1, rec, sizeof rec) != 0) {
    DB_DATEI.version = kbase::db_version;  // a new or empty file
    // A file with bytes but too short for its header is no empty database:
    // it is what is left of one, and nothing is written into it.
    if (img.size > 0) st.damaged = true;
    return 0;
  }
  img.have_header = true;
  img.header.assign(rec, rec + sizeof rec);
  std::memcpy(DB_DATEI.titel, rec + 40, kbase::db_name_length);
  if (!kbase::equal_blank(std::string_view(DB_DATEI.titel, kbase::db_name_length), kbase::db_title)) return 0;

  const std::int64_t n = kbase::get_i64(rec);
  const std::int64_t l = kbase::get_i64(rec + 8);
  DB_DATEI.version = kbase::get_f64(rec + 32);
  if (n < 0 || n > kbase::db_capacity || l < 0 || l > max_records) {
    // The table cannot hold this directory: the file is refused, never
    // taken over.
    st.refused = true;
    st.loaded = false;
    return 0;
  }
  DB_DATEI.n = n;
  DB_DATEI.l = l;
  const std::int64_t nd = directory_records(n);
  if (nd == 0) return 0;
  if (!kbase::detail::read_directory(u, l + 2, nd, entries_per_record, entry_bytes_on_disk, kbase::db_name_length,
                                     img))
    st.damaged = true;
  const kbase::detail::byte_buffer& buf = img.dir;
  for (std::int64_t i = 1; i <= n; ++i) decode_entry(buf.data() + (i - 1) * entry_bytes_on_disk, i);
  img.dir_record = l + 2;
  if (!kbase::detail::directory_consistent<current_format>()) st.damaged = true;
  return 0;
}

}  // namespace

int DB_KOPF_LESEN() {
  const int u = static_cast<int>(DB_EINHEIT);
  auto& st = current_format::state();
  auto& img = current_format::image();
  kbase::unit_stamp jetzt;
  const bool gestempelt = kbase::unit_stamp_of(u, jetzt) == 0;
  if (gestempelt && img.cached && kopie().stempel.held != 0 && jetzt.held != kopie().stempel.held) {
    // Kept during a change that has since been put into the file whole:
    // it holds what the file holds while the file is as the commit left it,
    // also seen from within a later change that has not written yet (the
    // next save's first operation).
    const auto& k = kopie().stempel;
    const auto& c = kbase::detail::journal_last_commit();
    if (c.serial == k.held && c.dev == jetzt.dev && c.ino == jetzt.ino && c.size == jetzt.size &&
        c.size == k.size && c.mtime_ns == jetzt.mtime_ns && c.ctime_ns == jetzt.ctime_ns && k.writes == jetzt.writes)
      kopie().stempel = jetzt;
  }
  if (gestempelt && img.cached && kopie().stempel == jetzt) {
    // The header on disk is compared as well (a file rewritten by others
    // within the same tick of the clock and at the same size).
    unsigned char rec[kbase::db_record_bytes];
    const bool kopf = !img.have_header ||
                      (kbase::unit_read_records(u, 1, rec, sizeof rec) == 0 &&
                       std::memcmp(rec, img.header.data(), sizeof rec) == 0);
    if (kopf) {
      kopie_zurueck();
      st.damaged = kopie().beschaedigt;
      st.refused = false;
      st.loaded = true;
      return 0;
    }
  }
  kopf_laden();
  if (gestempelt && st.loaded && !st.refused) kopie_nehmen(jetzt, st.damaged);
  return 0;
}

int DB_KOPF_SCHREIBEN() {
  const int u = static_cast<int>(DB_EINHEIT);
  auto& st = current_format::state();
  auto& img = current_format::image();
  if (!st.loaded || st.damaged || !kbase::unit_connected(u)) return 1;
  DB_DATEI.version = kbase::db_version;
  kbase::put_fixed(DB_DATEI.titel, kbase::db_name_length, kbase::db_title);

  std::vector<unsigned char> head(kbase::db_record_bytes, 0);
  kbase::put_i64(&head[0], DB_DATEI.n);
  kbase::put_i64(&head[8], DB_DATEI.l);
  kbase::put_i64(&head[16], DB_DATEI.n);
  kbase::put_i64(&head[24], DB_DATEI.l);
  kbase::put_f64(&head[32], DB_DATEI.version);
  std::memcpy(&head[40], DB_DATEI.titel, kbase::db_name_length);

  const std::int64_t nd = directory_records(DB_DATEI.n);
  const std::size_t bytes = static_cast<std::size_t>(nd) * kbase::db_record_bytes;
  const std::size_t benutzt = static_cast<std::size_t>(DB_DATEI.n) * entry_bytes_on_disk;
  // One buffer for every write: it and the saved image swap storage.
  static kbase::detail::byte_buffer dir;
  const auto& k = kopie();
  // While the kept copy holds the directory on disk decoded (same entries,
  // same place), an entry equal to its copy encodes to the bytes it has on
  // disk: only the others are encoded, and only their records and the last
  // one (zero behind the last entry) compared.
  const bool nachfuehren = img.cached && k.n == DB_DATEI.n && img.dir_record == DB_DATEI.l + 2 &&
                           img.dir.size() == bytes && nd > 0;
  static std::vector<char> pruefen;
  // After such a write the buffer holds the image before it: it differs
  // from the image only in the records written then (while the image was
  // not changed otherwise since).
  static std::vector<std::size_t> zuletzt;
  static std::uint64_t stand_danach = 0;
  static bool im_takt = false;
  const std::vector<std::int64_t>* geaendert = nullptr;
  if (nachfuehren) {
    geaendert = &geaenderte_eintraege(k);
    if (im_takt && img.stand == stand_danach && dir.size() == bytes) {
      for (std::size_t r : zuletzt)
        std::memcpy(dir.data() + r * kbase::db_record_bytes, img.dir.data() + r * kbase::db_record_bytes,
                    kbase::db_record_bytes);
    } else {
      dir.resize(bytes);
      std::memcpy(dir.data(), img.dir.data(), bytes);
    }
    pruefen.assign(static_cast<std::size_t>(nd), 0);
    zuletzt.clear();
    auto merken = [&](std::size_t r) {
      if (!pruefen[r]) zuletzt.push_back(r);
      pruefen[r] = 1;
    };
    for (std::int64_t i : *geaendert) {
      encode_entry(dir.data() + (i - 1) * entry_bytes_on_disk, i);
      merken(static_cast<std::size_t>((i - 1) / entries_per_record));
    }
    std::fill(dir.begin() + static_cast<std::ptrdiff_t>(benutzt), dir.end(), 0);
    merken(static_cast<std::size_t>(nd - 1));
  } else {
    dir.resize(bytes);
    std::fill(dir.begin(), dir.end(), 0);
    for (std::int64_t i = 1; i <= DB_DATEI.n; ++i) encode_entry(dir.data() + (i - 1) * entry_bytes_on_disk, i);
  }
  // Until the copy follows this write it no longer matches the image.
  img.cached = false;
  im_takt = false;
  if (kbase::detail::write_directory_and_header(u, DB_DATEI.l + 2, std::move(head), std::move(dir), img,
                                                nachfuehren ? &pruefen : nullptr) != 0)
    return 1;
  im_takt = nachfuehren;
  stand_danach = img.stand;
  kbase::unit_stamp jetzt;
  if (kbase::unit_stamp_of(u, jetzt) == 0) {
    if (nachfuehren)
      kopie_nachfuehren(*geaendert, jetzt);
    else
      kopie_nehmen(jetzt, false);
  }
  return 0;
}

int DB_EINTRAG_SUCHEN(std::string_view datei, std::string& name, std::int64_t modus,
                      std::int64_t& position) {
  return kbase::detail::search<current_format>(datei, name, modus, position);
}

int DB_EINTRAG_ANLEGEN(std::string_view datei, std::string_view name, std::int64_t bytes,
                       std::int64_t typ, std::int64_t extra, std::int64_t zeilen,
                       std::int64_t spalten) {
  return kbase::detail::reserve<current_format>(datei, name, bytes, typ, extra, zeilen, spalten);
}

void DB_EINTRAG_FREIGEBEN(std::int64_t& k) { kbase::detail::free_entry<current_format>(k); }

void DB_VERZEICHNIS_ORDNEN() { kbase::detail::tidy<current_format>(); }

int GERAETENAME_TEST(std::string_view datei) {
  static constexpr std::string_view geraete[] = {"con", "aux", "com1", "com2", "lpt1",
                                                 "prn", "lpt2", "lpt3", "nul"};
  std::string_view t = kbase::trim_right(datei);
  for (auto g : geraete)
    if (t == g) return -1;
  return 0;
}

int DB_SCHLIESSEN(std::int64_t unit, std::string_view datei, std::string_view modus) {
  if (unit < 1 || unit > kbase::max_unit) return 0;
  const int u = static_cast<int>(unit);
  if (!kbase::unit_connected(u)) return 0;
  if (unit == DB_EINHEIT) kbase::detail::forget_loaded();
  if (GERAETENAME_TEST(datei) == -1) return kbase::unit_close(u) == 0 ? 0 : 1;

  const bool print = modus.find("PRINT") != std::string_view::npos || modus.find("print") != std::string_view::npos;
  if (print) {
    const int pu = static_cast<int>(kbase::db_print_unit);
    if (kbase::db_print_services.drucker.empty()) return 1;
    kbase::unit_options opt;
    opt.access = kbase::unit_access::sequential;
    opt.status = kbase::unit_status::unknown;
    if (kbase::unit_open(pu, kbase::db_print_services.drucker, opt) != 0) return 1;
    std::int64_t druck = kbase::db_print_unit;
    if (kbase::db_print_services.druck_leer) kbase::db_print_services.druck_leer(druck);
    kbase::unit_rewind(u);
    std::string line;
    while (kbase::unit_read_line(u, line) == kbase::line_result::ok) {
      if (line.size() > 80) line.resize(80);
      kbase::unit_write_line(pu, kbase::trim_right(line));
    }
    if (kbase::unit_close(pu) != 0) return 0;
  }
  const bool del = modus.find("DELETE") != std::string_view::npos || modus.find("delete") != std::string_view::npos;
  return kbase::unit_close(u, del) == 0 ? 0 : 1;
}

namespace kbase::detail {

void forget_loaded() {
  current_format::state().loaded = false;
  old_format_state().loaded = false;
}

}  // namespace kbase::detail
