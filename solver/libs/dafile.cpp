/*
 * Stores equally long logical records of 4-byte reals in a direct-access file, spreading each over
 * as many fixed-length physical records as it needs. DAOPEN checks the lengths, connects the unit
 * and fills an entry of dafms; DAPUTR and DAGETR look that entry up, work out the first physical
 * record and move the data piece by piece through a byte buffer; DACLOS releases the entry. The
 * float and double overloads share put_record and get_record and differ only in the lambda that
 * converts the values.
 */
#include "solver/libs/dafile.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "solver/libs/daunit.h"
#include "core/base/fmreport.h"
#include "solver/libs/lebytes.h"
#include "solver/libs/recfile.h"

dafms_t dafms;

namespace {

// Passed on in place of a unit whose connection is gone, so that the lookup in the unit table
// finds nothing and the transfer fails. No caller may connect a unit under this number.
constexpr std::int64_t kNoUnit = std::numeric_limits<std::int64_t>::min();

// Handle h when it is open; nullptr after a message otherwise.
dafms_handle_t* open_handle(std::string_view name, std::int64_t h) {
  const std::string head = "<LIBS> " + std::string(name);
  if (h < 1 || h > kDaHandles) {
    detail::fm_error_int(head + kbase::L1(": unzulässige Dateinummer (1..2): "), h);
  } else if (!dafms.h[static_cast<std::size_t>(h)].open) {
    detail::fm_error_int(head + kbase::L1(": Datei nicht geöffnet, Dateinummer "), h);
  } else {
    return &dafms.h[static_cast<std::size_t>(h)];
  }
  detail::fm_tag(head);
  return nullptr;
}

// The unit may have been closed or connected to another file since DAOPEN. Its serial then differs
// from the remembered one, and without this comparison a write would go into the other file.
std::int64_t unit_of(const dafms_handle_t& hd) {
  return detail::du_serial(hd.unit) == hd.serial ? hd.unit : kNoUnit;
}

// First physical record of logical record r, or 0 when r has none.
std::int64_t first_record(const dafms_handle_t& hd, std::int64_t r) {
  // Rounded up, since each logical record starts on a new physical one. With L = 1024 and B =
  // 2500, p is 3, and logical record 4 starts at 3 * 3 + 1 = 10.
  const std::int64_t p = (hd.lrecl + hd.reclen - 1) / hd.reclen;
  std::int64_t first;
  // The last test keeps first + 1 from overflowing. The result 0 is no valid record number, and
  // du_read and du_write refuse it.
  if (r < 1 || __builtin_mul_overflow(r - 1, p, &first) || first == std::numeric_limits<std::int64_t>::max())
    return 0;
  return first + 1;
}

// Logical record r of 4-byte reals; pack turns values first..first+count-1
// of the caller's array into their bytes.
template <class Pack>
int put_record(std::int64_t r, std::int64_t h, Pack pack) {
  if (detail::fm_trace("<LIBS> DAPUTR", "<LIBS> DAPUTR")) return 1;
  dafms_handle_t* hd = open_handle("DAPUTR", h);
  if (!hd) return 1;
  const std::int64_t unit = unit_of(*hd);
  const std::int64_t v = hd->reclen / 4;
  // B need not be a multiple of 4: 10 bytes hold two reals, and the odd bytes are not used.
  const std::int64_t total = hd->lrecl / 4;
  std::int64_t rec = first_record(*hd, r), done = 0;
  std::vector<unsigned char> buf(static_cast<std::size_t>(hd->reclen));
  // The comparison is strict, so the last piece goes to du_write below even when it fills its
  // record. With 625 values and 256 to a record, FMW writes two records and du_write the remaining
  // 113 values.
  while (total - done > v) {
    pack(done, v, buf.data());
    // FMW receives only the buffer as its argument; unit, record number and length travel in the
    // shared block dfms1, which must be set again for each record.
    dfms1 = dfms1_t{unit, rec, hd->reclen};
    if (FMW(buf.data())) {
      detail::fm_tag("<LIBS> DAPUTR");
      return 1;
    }
    done += v;
    ++rec;
  }
  pack(done, total - done, buf.data());
  // Only the bytes of this piece are passed, so what the previous piece left in the rest of buf
  // does not reach the file; du_write fills up with zeros.
  if (detail::du_write(unit, rec, buf.data(), (total - done) * 4)) {
    detail::fm_error_int("<LIBS> DAPUTR: Fehler beim Schreiben von rec ", rec);
    return 1;
  }
  return 0;
}

template <class Unpack>
int get_record(std::int64_t r, std::int64_t h, Unpack unpack) {
  if (detail::fm_trace("<LIBS> DAGETR", "<LIBS> DAGETR")) return 1;
  dafms_handle_t* hd = open_handle("DAGETR", h);
  if (!hd) return 1;
  const std::int64_t unit = unit_of(*hd);
  const std::int64_t v = hd->reclen / 4;
  const std::int64_t total = hd->lrecl / 4;
  std::int64_t rec = first_record(*hd, r), done = 0;
  std::vector<unsigned char> buf(static_cast<std::size_t>(hd->reclen));
  while (total - done > v) {
    dfms1 = dfms1_t{unit, rec, hd->reclen};
    if (FMR(buf.data())) {
      detail::fm_tag("<LIBS> DAGETR");
      return 1;
    }
    unpack(done, v, buf.data());
    done += v;
    ++rec;
  }
  // Only the bytes in use are read from the last physical record. When this or an earlier read
  // fails, the caller's array already holds the pieces unpacked before it.
  if (detail::du_read(unit, rec, buf.data(), (total - done) * 4)) {
    detail::fm_error_int("<LIBS> DAGETR: Fehler beim Lesen von rec", rec);
    return 1;
  }
  unpack(done, total - done, buf.data());
  return 0;
}

// Copies the bit pattern instead of converting the value: 1.0f becomes 0x3F800000, not 1.
std::uint32_t float_bits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

float bits_float(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

}  // namespace

int DAOPEN(std::string_view name, std::int64_t h, std::int64_t unit, std::int64_t L,
           std::int64_t n, std::int64_t m, std::string_view status) {
  if (detail::fm_trace("<LIBS> DAOPEN", "<LIBS> DAOPEN")) return 1;
  if (h < 1 || h > kDaHandles) {
    detail::fm_error_int(kbase::L1("<LIBS> DAOPEN: unzulässige Dateinummer (1..2): "), h);
    detail::fm_tag("<LIBS> DAOPEN");
    return 1;
  }
  // Physical records hold whole 4-byte values; a logical record at least one.
  std::int64_t b;
  if (L < 4 || L % 4 != 0 || L > detail::kDuMaxRecordLength) {
    detail::fm_error_int(kbase::L1("<LIBS> DAOPEN: unzulässige Satzlänge "), L);
    detail::fm_tag("<LIBS> DAOPEN");
    return 1;
  }
  if (n < 1 || m < 1 || __builtin_mul_overflow(n, m, &b) || b < 4) {
    detail::fm_error_int(kbase::L1("<LIBS> DAOPEN: unzulässige logische Satzlänge "), n < 1 ? n : m);
    detail::fm_tag("<LIBS> DAOPEN");
    return 1;
  }
  dafms_handle_t& hd = dafms.h[static_cast<std::size_t>(h)];
  // The entry is marked closed before the open is tried, so after a failure open_handle refuses
  // this handle until a later DAOPEN succeeds.
  hd = dafms_handle_t{unit, L, b, false, 0};
  if (detail::du_open(unit, name, status, L)) {
    detail::fm_open_failed(name);
    return 1;
  }
  // Can be taken only after du_open, which gives the new connection its number.
  hd.serial = detail::du_serial(unit);
  hd.open = true;
  return 0;
}

int DACLOS(std::int64_t h) {
  if (h < 1 || h > kDaHandles) {
    detail::fm_error_int(kbase::L1("<LIBS> DACLOS: unzulässige Dateinummer (1..2): "), h);
    return 1;
  }
  dafms_handle_t& hd = dafms.h[static_cast<std::size_t>(h)];
  if (!hd.open) return 0;  // nothing to close
  // Cleared before the unit is closed, so a second DACLOS returns 0 even if the close fails. When
  // the unit now belongs to another connection, unit_of gives kNoUnit and that connection stays
  // open.
  hd.open = false;
  const std::int64_t unit = unit_of(hd);
  if (unit != kNoUnit && detail::du_close(unit) != 0) {
    detail::fm_error("<LIBS> DACLOS");
    return 1;
  }
  return 0;
}

int DAPUTR(const float* a, std::int64_t r, std::int64_t h) {
  return put_record(r, h, [a](std::int64_t first, std::int64_t count, unsigned char* out) {
    for (std::int64_t i = 0; i < count; ++i) detail::le32_put(out + 4 * i, float_bits(a[first + i]));
  });
}

// The file keeps only 4-byte precision: 0.1 written from a double comes back as the nearest float,
// widened.
int DAPUTR(const double* a, std::int64_t r, std::int64_t h) {
  return put_record(r, h, [a](std::int64_t first, std::int64_t count, unsigned char* out) {
    for (std::int64_t i = 0; i < count; ++i)
      detail::le32_put(out + 4 * i, float_bits(detail::to_float(a[first + i])));
  });
}

int DAGETR(float* a, std::int64_t r, std::int64_t h) {
  return get_record(r, h, [a](std::int64_t first, std::int64_t count, const unsigned char* in) {
    for (std::int64_t i = 0; i < count; ++i) a[first + i] = bits_float(detail::le32_get(in + 4 * i));
  });
}

int DAGETR(double* a, std::int64_t r, std::int64_t h) {
  return get_record(r, h, [a](std::int64_t first, std::int64_t count, const unsigned char* in) {
    for (std::int64_t i = 0; i < count; ++i) a[first + i] = bits_float(detail::le32_get(in + 4 * i));
  });
}
