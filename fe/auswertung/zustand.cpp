/*
 * Holds the evaluation's shared state as globals and gives access to its two work files of node
 * loads and element widths. The load file lies in a temporary folder created on first use, and its
 * reader opens, reads and closes the unit within one call. The width file is instead read record
 * by record on a unit that must already be open. Both decode little-endian bytes through the same
 * two helpers.
 */
#include "fe/auswertung/zustand.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"

AUSW_ZUSTAND_t AUSW_ZUSTAND;
std::array<double, 101> AUSW_KOPF_REELL{};
AUSW_FLAGS_t AUSW_FLAGS;
AUSW_GRUPPEN_t AUSW_GRUPPEN;
AUSW_MODELL_t AUSW_MODELL;
AUSW_DATEINAMEN_t AUSW_DATEINAMEN;
HOEHENLINIEN_ZUSTAND_t HOEHENLINIEN_ZUSTAND;
AUSW_WEITERE_t AUSW_WEITERE;

namespace kausw {

namespace {

// Starts at the highest byte, so the result does not depend on the host's byte order: bytes 2, 1,
// 0, ... give 258.
std::int64_t i8_le(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<std::int64_t>(v);
}
double r8_le(const unsigned char* p) {
  const std::uint64_t v = static_cast<std::uint64_t>(i8_le(p));
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

// The folder is removed with its files when the program ends.
std::string& ordner_speicher() {
  static std::string o;
  return o;
}
void ordner_entfernen() {
  std::error_code f;
  if (!ordner_speicher().empty()) std::filesystem::remove_all(ordner_speicher(), f);
}

}  // namespace

std::string basisname() { return std::string(kbase::trim_right(AUSW_DATEINAMEN.basis)); }

// The buffer is overwritten by each call; the returned name is cut at its 1024 characters.
std::string arbeitsname(std::string_view endung) {
  const std::string n = basisname() + "." + std::string(endung);
  AUSW_DATEINAMEN.arbeit = kbase::pad(n, 1024);
  return n.size() > 1024 ? n.substr(0, 1024) : n;
}

const std::string& arbeitsordner() {
  std::string& o = ordner_speicher();
  if (!o.empty()) {
    // A folder deleted during the run is replaced by a new one.
    std::error_code f;
    if (std::filesystem::is_directory(o, f)) return o;
    o.clear();
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/winkalmo-ausw-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> puffer(muster.begin(), muster.end());
  puffer.push_back('\0');
  if (::mkdtemp(puffer.data()) == nullptr) return o;
  static bool registriert = false;
  if (!registriert) {
    // Registered after the static string was constructed, so the handler runs before that string
    // is destroyed.
    std::atexit(&ordner_entfernen);
    registriert = true;
  }
  o = std::string(puffer.data()) + "/";
  return o;
}

std::string ladeband_pfad() {
  const std::string& o = arbeitsordner();
  return o.empty() ? std::string() : kbase::windows_path(o + "loadtape.dat");
}

int ladeband_lesen(std::vector<Knotenlast>& saetze) {
  saetze.clear();
  const std::string pfad = ladeband_pfad();
  if (pfad.empty()) return 1;
  std::error_code f;
  if (!std::filesystem::is_regular_file(kbase::native_path(pfad), f)) return 1;
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = kLadebandSatz;
  o.read_only = true;
  if (kbase::unit_open(kEinheitLadeband, pfad, o) != 0) return 1;
  // The division drops an incomplete last record: 100 bytes count as 3 records.
  const std::int64_t n = kbase::unit_file_size(kEinheitLadeband) / static_cast<std::int64_t>(kLadebandSatz);
  std::vector<unsigned char> roh(static_cast<std::size_t>(n) * kLadebandSatz);
  int r = 0;
  if (n > 0 && kbase::unit_read_records(kEinheitLadeband, 1, roh.data(), roh.size()) != 0) r = 1;
  // Closed before the result is tested, so a failed read also releases the unit.
  kbase::unit_close(kEinheitLadeband);
  if (r != 0) return 1;
  saetze.resize(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) {
    const unsigned char* p = roh.data() + k * static_cast<std::int64_t>(kLadebandSatz);
    saetze[static_cast<std::size_t>(k)] = {i8_le(p), i8_le(p + 8), i8_le(p + 16), r8_le(p + 24)};
  }
  return 0;
}

int fedtape_lesen(I8 satz, double& breite, double& winkel) {
  // On failure breite and winkel keep the caller's values.
  if (!AUSW_FLAGS.fedtape_offen || satz < 1 || satz > AUSW_MODELL.fedtape_saetze) return 1;
  unsigned char p[kFedtapeSatz];
  if (kbase::unit_read_records(kEinheitFedtape, satz, p, sizeof p) != 0) return 1;
  breite = r8_le(p);
  winkel = r8_le(p + 8);
  return 0;
}

}  // namespace kausw
