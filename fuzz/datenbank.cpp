// The record-file database on a project file from outside: open it, list
// the directory, read every entry with the type the directory gives, write
// one entry and read it back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/units.h"
#include "fuzz/fuzzhilfe.h"

namespace {

constexpr std::int64_t kTypI4 = 2, kTypR4 = 3, kTypR8 = 4, kTypI8 = 5;
constexpr std::int64_t kGroesstesFeld = 1 << 20;  // elements read at most

void eintrag_lesen(const std::string& f, const std::string& name) {
  std::int64_t typ = 0, zeilen = 0, spalten = 0, extra = 0;
  if (DB_EINTRAG_INFO(f, name, typ, zeilen, spalten, extra) != 0) return;
  if (zeilen < 1 || spalten < 1 || zeilen > kGroesstesFeld || spalten > kGroesstesFeld / zeilen) return;
  const std::int64_t lda = zeilen;
  const std::size_t n = std::size_t(zeilen * spalten);
  std::int64_t z = 0, s = 0, e = 0;
  switch (typ) {
    case kTypI8: {
      std::vector<std::int64_t> v(n);
      DB_LESEN_I8(f, name, lda, z, s, e, v);
      break;
    }
    case kTypI4: {
      std::vector<std::int32_t> v(n);
      DB_LESEN_I4(f, name, lda, z, s, e, v);
      break;
    }
    case kTypR8: {
      std::vector<double> v(n);
      DB_LESEN_R8(f, name, lda, z, s, e, v);
      break;
    }
    case kTypR4: {
      std::vector<float> v(n);
      DB_LESEN_R4(f, name, lda, z, s, e, v);
      break;
    }
    default:
      if (typ < 0 && -typ <= 4096 && n <= std::size_t(kGroesstesFeld / -typ)) {
        std::vector<char> v(n * std::size_t(-typ));
        DB_LESEN_CH(f, name, -typ, lda, z, s, e, v);
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  const std::string f = fuzzhilfe::datei("PROJEKT.P64", d, n);
  std::int64_t kapazitaet = 0, anzahl = 0;
  double version = 0;
  if (DB_OEFFNEN_INFO(f, kapazitaet, anzahl, version) != 0) return 0;
  const bool beschaedigt = kbase::db_beschaedigt(f);

  kbase::unit_options o;
  o.status = kbase::unit_status::unknown;
  if (kbase::unit_open(61, fuzzhilfe::ordner() + "/liste.txt", o) == 0) {
    DB_LISTE(f, 61);
    kbase::unit_close(61);
  }

  std::int64_t pos = 1;
  for (int k = 0; k < 2100; ++k) {
    std::string name(80, ' ');
    if (DB_FINDEN(f, name, 1, pos) != 0) break;
    eintrag_lesen(f, std::string(kbase::trim_right(name)));
  }

  // One entry written and read back: the same values, unless the file may
  // not be changed.
  std::vector<std::int64_t> w = {1, -2, 3, 1234567890123, -5, 6};
  const std::vector<std::int64_t> soll = w;
  if (DB_SCHREIBEN_I8(f, "FUZZ_PROBE", 3, 3, 2, 7, w) != 0) {
    if (!beschaedigt) {
      // A sound file that refuses a small write: only a full directory may.
      if (anzahl < kapazitaet - 1) std::abort();
    }
    return 0;
  }
  std::vector<std::int64_t> r(6, 0);
  std::int64_t z = 0, s = 0, e = 0;
  if (DB_LESEN_I8(f, "FUZZ_PROBE", 3, z, s, e, r) != 0 || z != 3 || s != 2 || e != 7 || r != soll) std::abort();
  return 0;
}
