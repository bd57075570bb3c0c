/*
 * Keeps data sets under numbered keys in a direct-access file of fixed-length records. Record 1
 * holds the start of the directory and the next free record; the directory gives for each key its
 * first record S, its count C and its reserved records R. FMOPEN comes first, then FMINIT creates
 * or loads the directory, then typed puts and gets run through put_key and get_key, with a codec
 * for the value format. Changes to the directory stay in memory until FMSAVE or FMCLOS writes it
 * out.
 */
#include "solver/libs/recfile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "solver/libs/daunit.h"
#include "core/base/fmreport.h"
#include "solver/libs/lebytes.h"

dfms_t dfms;
// Unit, record and byte count of the next transfer by FMR, FMW, FMRC or FMWC. Puts and gets that
// go through these routines overwrite it, so a direct caller has to fill it again before its own
// transfer.
dfms1_t dfms1;


namespace {

using detail::le32_get;
using detail::le32_put;
using detail::le64_get;
using detail::le64_put;

// Record numbers are 4-byte integers in the file.
constexpr std::int64_t kMaxRecord = std::numeric_limits<std::int32_t>::max();
// A unit number that is never connected: used for a handle whose unit has
// been closed or given to another file, so that its transfers fail.
constexpr std::int64_t kNoUnit = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kDirBytes = 4 * kFmDirWords;

std::string L1(std::string_view utf8) { return kbase::L1(utf8); }

std::string write_msg(std::string_view name) {
  return "<LIBS> " + std::string(name) + ": Fehler beim Schreiben von rec ";
}
std::string read_msg(std::string_view name) {
  return "<LIBS> " + std::string(name) + ": Fehler beim Lesen von rec";
}
std::string error_tag(std::string_view name) { return "<LIBS> " + std::string(name); }

int handle_limit() { return detail::fm_main_build() ? kFmHandlesMain : kFmHandles; }

// Handle h, or nullptr after a message when it lies outside the table.
dfms_handle_t* handle_of(std::string_view name, std::int64_t h) {
  if (h < 1 || h > handle_limit()) {
    detail::fm_error_int(
        "<LIBS> " + std::string(name) + L1(": unzulässige Dateinummer (1..") +
            std::to_string(handle_limit()) + "): ",
        h);
    detail::fm_tag(error_tag(name));
    return nullptr;
  }
  // Handles index the table directly, so element 0 is never handed out.
  return &dfms.h[static_cast<std::size_t>(h)];
}

// The unit number alone does not prove that the handle's file is still behind it, since another
// open may have taken the unit. The serial noted in FMOPEN tells the two apart.
std::int64_t unit_of(const dfms_handle_t& hd) {
  if (hd.state == dfms_handle_t::closed || detail::du_serial(hd.unit) != hd.serial) return kNoUnit;
  return hd.unit;
}

// Rounds up to whole records: 6000 bytes in records of 4096 would take 2.
std::int64_t directory_records(std::int64_t L) { return (kDirBytes + L - 1) / L; }

void encode_directory(const dfms_handle_t& hd, unsigned char* out) {
  for (int i = 0; i < kFmDirWords; ++i)
    le32_put(out + 4 * i, static_cast<std::uint32_t>(hd.dir[static_cast<std::size_t>(i)]));
}

// How a typed routine moves its records.
enum class via { own, bytes, chars };

struct routine_t {
  const char* name;       // "FMPUTD"
  const char* entry_tag;  // trace tag on entry
  via records;            // full records through FMW/FMR, FMWC/FMRC or its own transfers
  bool last_by_value;     // the last record moved value by value (own message)
};

// Values of the caller's array to and from their bytes in the file.
struct codec_t {
  std::int64_t s;  // bytes of one value in the file
  // Here first and count are in values, not bytes; pack fills count * s bytes of out, so the
  // buffer must hold that many.
  void (*pack)(const void* a, std::int64_t first, std::int64_t count, unsigned char* out);
  void (*unpack)(void* a, std::int64_t first, std::int64_t count, const unsigned char* in);
};

template <class T>
const T* at(const void* a, std::int64_t i) {
  return static_cast<const T*>(a) + i;
}
template <class T>
T* at(void* a, std::int64_t i) {
  return static_cast<T*>(a) + i;
}

// Copying through an integer of the same size keeps the bit pattern unchanged and lets le64_put
// and le64_get settle the byte order.
const codec_t kReal8{
    8,
    [](const void* a, std::int64_t f, std::int64_t n, unsigned char* out) {
      for (std::int64_t i = 0; i < n; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, at<double>(a, f + i), 8);
        le64_put(out + 8 * i, bits);
      }
    },
    [](void* a, std::int64_t f, std::int64_t n, const unsigned char* in) {
      for (std::int64_t i = 0; i < n; ++i) {
        std::uint64_t bits = le64_get(in + 8 * i);
        std::memcpy(at<double>(a, f + i), &bits, 8);
      }
    }};

const codec_t kInt4{
    4,
    [](const void* a, std::int64_t f, std::int64_t n, unsigned char* out) {
      for (std::int64_t i = 0; i < n; ++i)
        le32_put(out + 4 * i, static_cast<std::uint32_t>(*at<std::int32_t>(a, f + i)));
    },
    [](void* a, std::int64_t f, std::int64_t n, const unsigned char* in) {
      for (std::int64_t i = 0; i < n; ++i)
        *at<std::int32_t>(a, f + i) = static_cast<std::int32_t>(le32_get(in + 4 * i));
    }};

// 8-byte integers in memory, 4-byte integers in the file. Just the low 32 bits are stored, so
// values have to fit the 4-byte range: 2^32 + 5 would come back as 5. Reading extends the sign, so
// -1 stays -1.
const codec_t kInt8As4{
    4,
    [](const void* a, std::int64_t f, std::int64_t n, unsigned char* out) {
      for (std::int64_t i = 0; i < n; ++i)
        le32_put(out + 4 * i, static_cast<std::uint32_t>(
                                  static_cast<std::uint64_t>(*at<std::int64_t>(a, f + i))));
    },
    [](void* a, std::int64_t f, std::int64_t n, const unsigned char* in) {
      for (std::int64_t i = 0; i < n; ++i)
        *at<std::int64_t>(a, f + i) = static_cast<std::int32_t>(le32_get(in + 4 * i));
    }};

const codec_t kReal4{
    4,
    [](const void* a, std::int64_t f, std::int64_t n, unsigned char* out) {
      for (std::int64_t i = 0; i < n; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, at<float>(a, f + i), 4);
        le32_put(out + 4 * i, bits);
      }
    },
    [](void* a, std::int64_t f, std::int64_t n, const unsigned char* in) {
      for (std::int64_t i = 0; i < n; ++i) {
        std::uint32_t bits = le32_get(in + 4 * i);
        std::memcpy(at<float>(a, f + i), &bits, 4);
      }
    }};

// 8-byte reals in memory, 4-byte reals in the file. Precision beyond 4 bytes is lost, and a finite
// value too large for the format, such as 1e300, is stored as infinity.
const codec_t kReal8As4{
    4,
    [](const void* a, std::int64_t f, std::int64_t n, unsigned char* out) {
      for (std::int64_t i = 0; i < n; ++i) {
        float v = detail::to_float(*at<double>(a, f + i));
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        le32_put(out + 4 * i, bits);
      }
    },
    [](void* a, std::int64_t f, std::int64_t n, const unsigned char* in) {
      for (std::int64_t i = 0; i < n; ++i) {
        std::uint32_t bits = le32_get(in + 4 * i);
        float v;
        std::memcpy(&v, &bits, 4);
        *at<double>(a, f + i) = v;
      }
    }};

// Bytes go through unchanged, without any byte-order conversion; the caller's layout is the layout
// in the file.
const codec_t kBytes{
    1,
    [](const void* a, std::int64_t f, std::int64_t n, unsigned char* out) {
      // An empty put may come with a null pointer, which memcpy must not be given even for 0
      // bytes.
      if (n > 0) std::memcpy(out, at<unsigned char>(a, f), static_cast<std::size_t>(n));
    },
    [](void* a, std::int64_t f, std::int64_t n, const unsigned char* in) {
      if (n > 0) std::memcpy(at<unsigned char>(a, f), in, static_cast<std::size_t>(n));
    }};

// Handle, key and count of a typed put or get; nullptr after a message.
dfms_handle_t* checked(const routine_t& rt, std::int64_t n, std::int64_t k, std::int64_t h) {
  dfms_handle_t* hd = handle_of(rt.name, h);
  if (!hd) return nullptr;
  std::string head = "<LIBS> " + std::string(rt.name);
  if (k < 1 || k > kFmKeys) {
    detail::fm_error_int(head + L1(": unzulässiger Schlüssel (1..500): "), k);
  } else if (n < 0 || n > kMaxRecord) {
    // A count of 0 is valid. The upper limit comes from C(key), which is a 4-byte word in the
    // directory.
    detail::fm_error_int(head + L1(": unzulässige Anzahl von Werten: "), n);
  } else if (hd->state != dfms_handle_t::ready) {
    // Ready means that FMINIT has created or loaded a directory; without one S, C and R of the key
    // would mean nothing.
    detail::fm_error_int(head + ": Datei nicht initialisiert, Dateinummer ", h);
  } else {
    return hd;
  }
  detail::fm_tag(error_tag(rt.name));
  return nullptr;
}

int write_record(const routine_t& rt, std::int64_t unit, std::int64_t rec,
                 const unsigned char* buf, std::int64_t count, bool last) {
  // Direct transfers give the message under the routine's own name and leave dfms1 untouched.
  if (rt.records == via::own || (last && rt.last_by_value)) {
    if (detail::du_write(unit, rec, buf, count) == 0) return 0;
    detail::fm_error_int(write_msg(rt.name), rec);
    return 1;
  }
  // FMW and FMWC receive nothing but the buffer and take the rest from dfms1, so it must be set
  // right before the call.
  dfms1 = dfms1_t{unit, rec, count};
  int st = rt.records == via::chars ? FMWC(reinterpret_cast<const char*>(buf)) : FMW(buf);
  if (st == 0) return 0;
  // The message with the record number has already come from FMW or FMWC; the tag adds which put
  // was running.
  detail::fm_tag(error_tag(rt.name));
  return 1;
}

// Counterpart of write_record with the same choice of path, so a get reports its failures in the
// same way as the matching put.
int read_record(const routine_t& rt, std::int64_t unit, std::int64_t rec, unsigned char* buf,
                std::int64_t count, bool last) {
  if (rt.records == via::own || (last && rt.last_by_value)) {
    if (detail::du_read(unit, rec, buf, count) == 0) return 0;
    detail::fm_error_int(read_msg(rt.name), rec);
    return 1;
  }
  dfms1 = dfms1_t{unit, rec, count};
  int st = rt.records == via::chars ? FMRC(reinterpret_cast<char*>(buf)) : FMR(buf);
  if (st == 0) return 0;
  detail::fm_tag(error_tag(rt.name));
  return 1;
}

// Stores n values under key k, reusing the key's records when they suffice and otherwise taking
// new ones at the end of the file. The directory entry changes in memory here and reaches the file
// with FMSAVE or FMCLOS.
int put_key(const routine_t& rt, const codec_t& c, const void* a, std::int64_t n,
            std::int64_t k, std::int64_t h) {
  if (rt.entry_tag && detail::fm_trace(rt.entry_tag, error_tag(rt.name))) return 1;
  dfms_handle_t* hd = checked(rt, n, k, h);
  if (!hd) return 1;
  const int key = static_cast<int>(k);
  const std::int64_t unit = unit_of(*hd);
  const std::int64_t L = hd->reclen;
  // A value never straddles two records. With L = 4096 and 8-byte reals v is 512, so 1200 values
  // need m = 3 records; with L = 12 v is 1 and 4 bytes of the record stay unused. FMOPEN demands L
  // >= 8, which keeps v at 1 or more.
  const std::int64_t v = L / c.s;  // values per record
  // Even an empty data set gets one record, so that S(key) is nonzero once the key has been used.
  const std::int64_t m = n <= v ? 1 : (n + v - 1) / v;

  // S(key) == 0 marks a key without records. A key that shrinks keeps its R records, so it can
  // later grow back to that size in place.
  bool place_new = hd->S(key) == 0 || hd->R(key) < m;
  // Tested before anything is marked or changed, so a refused put leaves the file and the
  // directory as they were.
  if (place_new && hd->next + m - 1 > kMaxRecord) {
    detail::fm_error_int("<LIBS> " + std::string(rt.name) + L1(": Datei zu groß, rec "),
                         hd->next + m - 1);
    detail::fm_tag(error_tag(rt.name));
    return 1;
  }
  if (place_new && hd->S(key) != 0) {
    // The key has outgrown its records: mark each old one as freed.
    unsigned char mark[4];
    // The mark replaces the first 4 bytes of the record; its value depends on the build.
    le32_put(mark, static_cast<std::uint32_t>(detail::fm_main_build() ? -1 : 1));
    const std::int64_t first = hd->S(key), end = first + hd->R(key);
    for (std::int64_t r = first; r < end; ++r) {
      if (detail::du_write(unit, r, mark, 4) != 0) {
        detail::fm_error_int(write_msg(rt.name), r);
        return 1;
      }
    }
  }
  if (place_new) {
    // New records are taken from next on, as one unbroken run; get_key depends on that, because it
    // finds the later records by counting up from S(key).
    hd->S(key) = static_cast<std::int32_t>(hd->next);
    hd->next += m;
    hd->R(key) = static_cast<std::int32_t>(m);
  }
  hd->C(key) = static_cast<std::int32_t>(n);

  std::vector<unsigned char> buf(static_cast<std::size_t>(L));
  std::int64_t rec = hd->S(key), done = 0;
  // The strict comparison leaves 1 to v values for the last record whenever n > 0. For n = 1024
  // and v = 512 the loop writes one record and the final call the other, also full.
  while (n - done > v) {
    c.pack(a, done, v, buf.data());
    if (write_record(rt, unit, rec, buf.data(), v * c.s, false)) return 1;
    done += v;
    ++rec;
  }
  // The last transfer covers just the bytes in use, 176 * 8 = 1408 for 1200 reals in records of
  // 512.
  c.pack(a, done, n - done, buf.data());
  return write_record(rt, unit, rec, buf.data(), (n - done) * c.s, true);
}

// Reads n values of key k starting at S(key), in up to three steps: whole records in runs, whole
// records one by one, then the last record. The variables done and rec carry the position from one
// step to the next.
int get_key(const routine_t& rt, const codec_t& c, void* a, std::int64_t n, std::int64_t k,
            std::int64_t h) {
  if (rt.entry_tag && detail::fm_trace(rt.entry_tag, error_tag(rt.name))) return 1;
  dfms_handle_t* hd = checked(rt, n, k, h);
  if (!hd) return 1;
  const std::int64_t unit = unit_of(*hd);
  const std::int64_t L = hd->reclen;
  const std::int64_t v = L / c.s;
  std::vector<unsigned char> buf(static_cast<std::size_t>(L));
  std::int64_t rec = hd->S(static_cast<int>(k)), done = 0;
  // The whole records before the last are read in runs where no trace
  // watches each read: they give the same bytes; a run the file cannot
  // fill goes on record by record from its first missing record, which
  // fails as the single read always did.
  if (n - done > v && rt.records != via::own && detail::fm_trace_off()) {
    // At most 256 records are fetched at a time, which bounds the extra buffer to 256 * L bytes
    // however long the data set is.
    constexpr std::int64_t kLauf = 256;
    std::vector<unsigned char> lauf;
    while (n - done > v) {
      // Counts the whole records before the last one. For 1200 values of 512 per record (1200 - 1)
      // / 512 gives 2; for 1024 values it gives 1, because the final full record is left to the
      // last read.
      const std::int64_t will = std::min<std::int64_t>(kLauf, (n - done - 1) / v);
      lauf.resize(static_cast<std::size_t>(will * L));
      const std::int64_t da = detail::du_read_run(unit, rec, lauf.data(), will);
      for (std::int64_t i = 0; i < da; ++i) {
        // The run lies in steps of L bytes, although just v * s bytes of each record hold values.
        c.unpack(a, done, v, lauf.data() + i * L);
        done += v;
        ++rec;
      }
      if (da < will) break;
    }
    // The shared block names the last record moved, as after single reads.
    if (rec != hd->S(static_cast<int>(k))) dfms1 = dfms1_t{unit, rec - 1, v * c.s};
  }
  // Does the whole job for direct routines and traced runs; after a short run it takes up at the
  // first record that was not delivered.
  while (n - done > v) {
    if (read_record(rt, unit, rec, buf.data(), v * c.s, false)) return 1;
    c.unpack(a, done, v, buf.data());
    done += v;
    ++rec;
  }
  // Read by its exact length, since the last record may have been written shorter than L.
  if (read_record(rt, unit, rec, buf.data(), (n - done) * c.s, true)) return 1;
  c.unpack(a, done, n - done, buf.data());
  return 0;
}

// n*s bytes of a generic put or get, or -1 after a message.
std::int64_t generic_bytes(const routine_t& rt, std::int64_t n, std::int64_t s) {
  std::int64_t bytes;
  // The product is tested for overflow before it is compared with the limit, so a huge n * s
  // cannot wrap to a small count. The message shows s when s is the bad value, otherwise n.
  if (s < 1 || n < 0 || __builtin_mul_overflow(n, s, &bytes) || bytes > kMaxRecord) {
    detail::fm_error_int("<LIBS> " + std::string(rt.name) + L1(": unzulässige Anzahl von Bytes: "),
                         s < 1 ? s : n);
    detail::fm_tag(error_tag(rt.name));
    return -1;
  }
  return bytes;
}

// The last field decides how the final record travels: the FMPUTD and FMGETD entries send it
// through FMW and FMR as well, while the integer, real and text entries transfer it directly.
const routine_t kPutD{"FMPUTD", "<LIBS> FMPUTD", via::bytes, false};
const routine_t kGetD{"FMGETD", "<LIBS> FMGETD", via::bytes, false};
const routine_t kPutI{"FMPUTI", "<LIBS> FMPUTI", via::bytes, true};
const routine_t kGetI{"FMGETI", "<LIBS>  FMGETI", via::bytes, true};
const routine_t kPutR{"FMPUTR", "<LIBS> FMPUTR", via::bytes, true};
const routine_t kGetR{"FMGETR", "<LIBS> FMGETR", via::bytes, true};
const routine_t kPutC{"FMPUTC", "<LIBS> FMPUTC", via::chars, true};
const routine_t kGetC{"FMGETC", "<LIBS> FMGETC", via::chars, true};
const routine_t kPut{"FMPUT", "<LIBS> FMPUT", via::own, false};
const routine_t kGet{"FMGET", "<LIBS> FMGET", via::own, false};

// Writes n * s bytes as one stream over consecutive records and leaves r one past the last record
// written. With L = 4096, 6000 bytes advance r by 2 and 4096 bytes by 1; an empty stream still
// takes one record. After a failed write r names the record that failed.
int puts_stream(const void* a, std::int64_t n, std::int64_t& r, std::int64_t L, std::int64_t unit,
                std::int64_t s) {
  if (detail::fm_trace("<LIBS> FMPUTS", "<LIBS> FMPUTS")) return 1;
  const std::string msg = write_msg("FMPUTS");
  std::int64_t total;
  if (L < 1 || s < 1 || n < 0 || __builtin_mul_overflow(n, s, &total)) {
    detail::fm_error_int(msg, r);
    return 1;
  }
  const auto* p = static_cast<const unsigned char*>(a);
  std::int64_t done = 0;
  while (total - done > L) {
    if (detail::du_write(unit, r, p + done, L)) {
      detail::fm_error_int(msg, r);
      return 1;
    }
    done += L;
    ++r;
  }
  if (detail::du_write(unit, r, p + done, total - done)) {
    detail::fm_error_int(msg, r);
    return 1;
  }
  ++r;
  return 0;
}

// Directory and header written out (FMCLOS, FMSAVE); the unit stays open.
int write_directory(dfms_handle_t& hd, std::string_view name) {
  const std::string head = "<LIBS> " + std::string(name);
  const std::int64_t unit = unit_of(hd);
  const std::int64_t L = hd.reclen;
  unsigned char header[8];
  // The header in the file, not the handle, tells whether a directory has been written before:
  // FMINIT leaves the start at 0 in a new file.
  if (detail::du_read(unit, 1, header, 8)) {
    detail::fm_error(head + ": Fehler beim Lesen von rec=1");
    return 1;
  }
  std::int64_t d = static_cast<std::int32_t>(le32_get(header));
  const std::int64_t nrec = directory_records(L);
  std::int64_t next = hd.next;
  std::int64_t r;
  if (d == 0) {
    if (next + nrec - 1 > kMaxRecord) {
      detail::fm_error_int(head + L1(": Datei zu groß, rec "), next + nrec - 1);
      return 1;
    }
    // First save: the directory goes behind the data written so far. Later saves overwrite it at
    // the same place, as its length does not change.
    d = next;
    r = next;
  } else {
    if (d < 2 || d + nrec > next) {
      // The header no longer belongs to the directory kept for this handle:
      // writing in place would overwrite data of the file.
      detail::fm_error(head + ": Fehler beim Lesen von rec=1");
      return 1;
    }
    r = d;
  }
  unsigned char dir[kDirBytes];
  // The directory is written before the header, so the header does not point to a directory that
  // failed to be written.
  encode_directory(hd, dir);
  if (puts_stream(dir, kFmDirWords, r, L, unit, 4)) {
    detail::fm_tag(head);
    return 1;
  }
  // Holds just for a directory appended now, because an existing one ends at or before next and so
  // starts below it. Data stored later then goes behind the directory.
  if (d == next) next = r;
  le32_put(header, static_cast<std::uint32_t>(d));
  le32_put(header + 4, static_cast<std::uint32_t>(next));
  if (detail::du_write(unit, 1, header, 8)) {
    detail::fm_error(head + ": Fehler beim Schreiben von rec = 1");
    return 1;
  }
  // Taken over after the last write has succeeded; after a failure the handle keeps its old value
  // and the save can be tried again.
  hd.next = next;
  return 0;
}

// Checks a loaded header and directory against each other; 0 when sound.
int check_directory(const std::array<std::int32_t, kFmDirWords>& dir, std::int64_t d,
                    std::int64_t next, std::int64_t L) {
  const std::int64_t nrec = directory_records(L);
  // Record 1 is the header, so neither the directory nor free space can start before record 2.
  // This also refuses a file whose header is still zero because no directory was ever saved.
  if (next < 2 || d < 2 || d + nrec > next) {
    detail::fm_error_int(L1("<LIBS> FMINIT: Kopfsatz ungültig, rec "), 1);
    return 1;
  }
  for (int k = 1; k <= kFmKeys; ++k) {
    const std::int64_t s = dir[static_cast<std::size_t>(k - 1)];
    const std::int64_t c = dir[static_cast<std::size_t>(kFmKeys + k - 1)];
    const std::int64_t r = dir[static_cast<std::size_t>(2 * kFmKeys + k - 1)];
    if (s == 0) continue;
    // Data lies in records s to s + r - 1 and must end before next. The last term finds an overlap
    // with the directory: with d = 10 and nrec = 2, data in records 8 to 10 is refused, data in 8
    // to 9 is not.
    bool bad = s < 2 || r < 1 || c < 0 || s + r > next || (s < d + nrec && d < s + r);
    if (bad) {
      detail::fm_error_int(L1("<LIBS> FMINIT: Inhaltsverzeichnis ungültig bei Schlüssel "), k);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int FMOPEN(std::string_view name, std::int64_t h, std::int64_t unit, std::int64_t L,
           std::string_view status) {
  if (detail::fm_trace("<LIBS> FMOPEN", "<LIBS> FMOPEN")) return 1;
  dfms_handle_t* hd = handle_of("FMOPEN", h);
  if (!hd) return 1;
  // Record 1 has to hold the 8-byte header, hence the lower limit.
  if (L < 8 || L > detail::kDuMaxRecordLength) {
    detail::fm_error_int(L1("<LIBS> FMOPEN: unzulässige Satzlänge "), L);
    detail::fm_tag("<LIBS> FMOPEN");
    return 1;
  }
  hd->unit = unit;
  hd->reclen = L;
  // Marked closed before the attempt, so that after a failed open unit_of yields kNoUnit and not
  // the unit of some earlier file.
  hd->state = dfms_handle_t::closed;
  hd->serial = 0;
  if (detail::du_open(unit, name, status, L)) {
    detail::fm_open_failed(name);
    return 1;
  }
  // The serial can be taken only now, since it belongs to the connection just made.
  hd->serial = detail::du_serial(unit);
  hd->state = dfms_handle_t::opened;
  return 0;
}

// Mode 1 starts an empty file; any other mode loads the stored directory. Puts and gets are
// refused until one of them has succeeded.
int FMINIT(std::int64_t mode, std::int64_t h) {
  if (detail::fm_trace("<LIBS> FMINIT", "<LIBS> FMINIT")) return 1;
  dfms_handle_t* hd = handle_of("FMINIT", h);
  if (!hd) return 1;
  const std::int64_t unit = unit_of(*hd);
  // A handle initialised before loses its ready state first, so a failure below cannot leave it
  // usable with an outdated directory.
  if (hd->state == dfms_handle_t::ready) hd->state = dfms_handle_t::opened;
  unsigned char header[8] = {};
  if (mode == 1) {
    hd->dir.fill(0);
    if (detail::du_write(unit, 1, header, 8)) {
      if (detail::fm_main_build())
        detail::fm_error("<LIBS> FMINIT: Fehler beim Schreiben von rec=1");
      else
        detail::fm_error_int("<LIBS> FMINIT: Fehler beim Schreiben von rec ", 1);
      return 1;
    }
    // Record 1 is taken by the header, so data starts at record 2.
    hd->next = 2;
    hd->state = dfms_handle_t::ready;
    return 0;
  }
  if (detail::du_read(unit, 1, header, 8)) {
    detail::fm_error_int("<LIBS> FMINIT: Fehler beim Lesen von rec ", 1);
    return 1;
  }
  const std::int64_t d = static_cast<std::int32_t>(le32_get(header));
  const std::int64_t next = static_cast<std::int32_t>(le32_get(header + 4));
  unsigned char bytes[kDirBytes];
  if (FMGETS(bytes, kFmDirWords, d, hd->reclen, unit, 4)) {
    detail::fm_tag("<LIBS> FMINIT");
    return 1;
  }
  // Loaded into a local copy and checked there; the handle's directory is replaced just when
  // everything agrees.
  std::array<std::int32_t, kFmDirWords> dir;
  for (int i = 0; i < kFmDirWords; ++i)
    dir[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(le32_get(bytes + 4 * i));
  if (check_directory(dir, d, next, hd->reclen)) {
    detail::fm_tag("<LIBS> FMINIT");
    return 1;
  }
  hd->dir = dir;
  hd->next = next;
  hd->state = dfms_handle_t::ready;
  return 0;
}

// Writes the directory if needed and disconnects the unit. When writing fails the unit stays
// connected and the handle keeps its state, so the directory in memory is not lost.
int FMCLOS(std::int64_t h) {
  if (detail::fm_trace("<LIBS> FMCLOS", "<LIBS> FMCLOS")) return 1;
  dfms_handle_t* hd = handle_of("FMCLOS", h);
  if (!hd) return 1;
  // Opened but never initialised (or its directory could not be loaded),
  // or connected only for reading (this user may not write it): nothing
  // was stored through the handle, so the file is closed as it is.
  if (hd->state == dfms_handle_t::opened || detail::du_read_only(unit_of(*hd))) {
    // Fetched before the state changes, because unit_of gives kNoUnit for a closed handle.
    const std::int64_t unit = unit_of(*hd);
    hd->state = dfms_handle_t::closed;
    if (unit != kNoUnit && detail::du_close(unit) != 0) {
      detail::fm_error("<LIBS> FMCLOS");
      return 1;
    }
    return 0;
  }
  if (write_directory(*hd, "FMCLOS")) return 1;
  hd->state = dfms_handle_t::closed;
  // Uses the stored unit directly, as unit_of would no longer return it after the line above.
  if (detail::du_close(hd->unit) != 0) {
    detail::fm_error("<LIBS> FMCLOS");
    return 1;
  }
  return 0;
}

// Makes the data stored so far findable after a later FMINIT while the handle stays ready for more
// puts and gets.
int FMSAVE(std::int64_t h) {
  if (detail::fm_trace("<LIBS> FMSAVE", "<LIBS> FMSAVE")) return 1;
  dfms_handle_t* hd = handle_of("FMSAVE", h);
  if (!hd) return 1;
  if (hd->state == dfms_handle_t::opened) return 0;  // nothing stored yet
  return write_directory(*hd, "FMSAVE");
}

int FMPUTD(const double* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return put_key(kPutD, kReal8, a, n, k, h);
}
int FMGETD(double* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return get_key(kGetD, kReal8, a, n, k, h);
}
int FMPUTI(const std::int32_t* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return put_key(kPutI, kInt4, a, n, k, h);
}
// Shares the file format of the 4-byte overload, so either one can read what the other has
// written.
int FMPUTI(const std::int64_t* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return put_key(kPutI, kInt8As4, a, n, k, h);
}
int FMGETI(std::int32_t* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return get_key(kGetI, kInt4, a, n, k, h);
}
int FMGETI(std::int64_t* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return get_key(kGetI, kInt8As4, a, n, k, h);
}
int FMPUTR(const float* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return put_key(kPutR, kReal4, a, n, k, h);
}
// Written in the same 4-byte form as the float overload, so a file does not show which of them
// stored the data.
int FMPUTR(const double* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return put_key(kPutR, kReal8As4, a, n, k, h);
}
int FMGETR(float* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return get_key(kGetR, kReal4, a, n, k, h);
}
int FMGETR(double* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return get_key(kGetR, kReal8As4, a, n, k, h);
}
int FMPUTC(const char* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return put_key(kPutC, kBytes, a, n, k, h);
}
int FMGETC(char* a, std::int64_t n, std::int64_t k, std::int64_t h) {
  return get_key(kGetC, kBytes, a, n, k, h);
}

// Stores n items of s bytes without conversion. The key's count is then in bytes, not items: 10
// items of 8 bytes give C(key) = 80.
int FMPUT(const void* a, std::int64_t n, std::int64_t k, std::int64_t h, std::int64_t s) {
  if (detail::fm_trace(kPut.entry_tag, error_tag(kPut.name))) return 1;
  std::int64_t bytes = generic_bytes(kPut, n, s);
  if (bytes < 0) return 1;
  // The trace was given above.
  const routine_t quiet{kPut.name, nullptr, kPut.records, kPut.last_by_value};
  return put_key(quiet, kBytes, a, bytes, k, h);
}

// The caller has to pass the n and s that make up the wanted number of bytes; item size is not
// kept in the directory.
int FMGET(void* a, std::int64_t n, std::int64_t k, std::int64_t h, std::int64_t s) {
  if (detail::fm_trace(kGet.entry_tag, error_tag(kGet.name))) return 1;
  std::int64_t bytes = generic_bytes(kGet, n, s);
  if (bytes < 0) return 1;
  // The trace was given above.
  const routine_t quiet{kGet.name, nullptr, kGet.records, kGet.last_by_value};
  return get_key(quiet, kBytes, a, bytes, k, h);
}

// Works on a unit and record directly, without handle or key; r comes back ready for the next
// stream.
int FMPUTS(const void* a, std::int64_t n, std::int64_t& r, std::int64_t L, std::int64_t unit,
           std::int64_t s) {
  return puts_stream(a, n, r, L, unit, s);
}

int FMPUTS(const void* a, std::int64_t n, std::int32_t& r, std::int64_t L, std::int64_t unit,
           std::int64_t s) {
  std::int64_t r64 = r;
  int st = puts_stream(a, n, r64, L, unit, s);
  // After record 2147483647 the next number no longer fits 4 bytes, so r stays at the largest
  // value instead of wrapping to a negative one.
  r = static_cast<std::int32_t>(r64 > kMaxRecord ? kMaxRecord : r64);
  return st;
}

// Reads back what FMPUTS wrote, given the same L. Here r is passed by value, so the caller has to
// work out the next record itself.
int FMGETS(void* a, std::int64_t n, std::int64_t r, std::int64_t L, std::int64_t unit,
           std::int64_t s) {
  if (detail::fm_trace("<LIBS> FMGETS", "<LIBS> FMGETS")) return 1;
  const std::string msg = read_msg("FMGETS");
  std::int64_t total;
  if (L < 1 || s < 1 || n < 0 || __builtin_mul_overflow(n, s, &total)) {
    detail::fm_error_int(msg, r);
    return 1;
  }
  auto* p = static_cast<unsigned char*>(a);
  std::int64_t done = 0;
  while (total - done > L) {
    if (detail::du_read(unit, r, p + done, L)) {
      detail::fm_error_int(msg, r);
      return 1;
    }
    done += L;
    ++r;
  }
  // The remainder, 1 to L bytes of a stream that is not empty, is read by its exact length so that
  // nothing is written behind the caller's n * s bytes.
  if (detail::du_read(unit, r, p + done, total - done)) {
    detail::fm_error_int(msg, r);
    return 1;
  }
  return 0;
}

// Reads the record described by dfms1; buffer must have room for dfms1.count bytes.
int FMR(void* buffer) {
  if (detail::fm_trace("<LIBS> ", "<LIBS> FMR")) return 1;
  if (detail::du_read(dfms1.unit, dfms1.record, buffer, dfms1.count) == 0) return 0;
  detail::fm_error_int("<LIBS> FMR: Fehler beim Lesen von rec", dfms1.record);
  return 1;
}

int FMW(const void* buffer) {
  if (detail::fm_trace("<LIBS> FMW", "<LIBS> FMW")) return 1;
  if (detail::du_write(dfms1.unit, dfms1.record, buffer, dfms1.count) == 0) return 0;
  detail::fm_error_int("<LIBS> FMW: Fehler beim Schreiben von rec ", dfms1.record);
  return 1;
}

int FMRC(char* text) {
  if (detail::fm_trace("<LIBS> FMRC", "<LIBS> FMRC")) return 1;
  if (detail::du_read(dfms1.unit, dfms1.record, text, dfms1.count) == 0) return 0;
  detail::fm_error_int("<LIBS> FMRC: Fehler beim Lesen von rec", dfms1.record);
  return 1;
}

// Text counterpart of FMW: the bytes go out as they are, and a terminating zero is neither needed
// nor added.
int FMWC(const char* text) {
  if (detail::fm_trace("<LIBS> FMWC", "<LIBS> FMWC")) return 1;
  if (detail::du_write(dfms1.unit, dfms1.record, text, dfms1.count) == 0) return 0;
  detail::fm_error_int("<LIBS> FMWC: Fehler beim Schreiben von rec ", dfms1.record);
  return 1;
}
