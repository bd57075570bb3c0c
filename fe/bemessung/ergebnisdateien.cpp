// The design result files and the design report.
#include "fe/bemessung/ergebnisdateien.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/meldezeile.h"
#include "fe/bemessung/zustand.h"
#include "solver/libs/lebytes.h"

namespace kfebem {
namespace {

namespace fs = std::filesystem;

void entfernen(const std::string& name) {
  std::error_code ec;
  fs::remove(kbase::native_path(name), ec);
}

int satz_schreiben(I8 satz, const unsigned char* daten, std::size_t laenge) {
  if (kbase::unit_write_records(kEinheitLfu, satz, daten, laenge) != 0) return schreibfehler(LFU_DATEI);
  return 0;
}

// Whether a failure of this design run has been said.
bool g_fehler_gesagt = false;

int sagen(const std::string& t) {
  if (g_fehler_gesagt) return 1;
  g_fehler_gesagt = true;
  OUT24(t);
  GKSERR(t);
  return 1;
}

// The values and the zeros after them to the record end in one write.
int reelle_schreiben(I8 satz, const double* werte, int n) {
  std::array<unsigned char, kLfuSatz> b{};
  for (int i = 0; i < n; ++i) kbase::put_f32(b.data() + 4 * i, detail::to_float(werte[i]));
  return satz_schreiben(satz, b.data(), b.size());
}

}  // namespace

int schreibfehler(std::string_view endung) {
  const int grund = errno;
  return sagen(kdialog::schreibfehler_text(grund, dateiname(endung)));
}

int oeffnungsfehler(std::string_view endung) {
  const int grund = errno;
  return sagen(kdialog::oeffnungsfehler_text(grund, dateiname(endung)));
}

int zwischendatei_oeffnen(int einheit, std::string_view endung, std::size_t satzlaenge) {
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::replace;
  o.record_length = satzlaenge;
  // Written whole: the file of the last run stays until this one is complete.
  o.whole = true;
  if (kbase::unit_open(einheit, dateiname(endung), o) != 0) return oeffnungsfehler(endung);
  return 0;
}

int zwischendatei_abschliessen(int einheit, std::string_view endung) {
  if (!kbase::unit_connected(einheit)) return 1;
  if (kbase::unit_close(einheit) != 0) return schreibfehler(endung);
  return 0;
}

// A file written whole is given up (the old one stays); any other file on
// the unit is only closed.
void zwischendatei_verwerfen(int einheit, std::string_view) {
  kbase::unit_close(einheit, !kbase::unit_temp_path(einheit).empty());
}

void ergebnisdatei_entfernen(std::string_view endung) {
  const std::string name = dateiname(endung);
  if (const int u = kbase::unit_of_file(name); u != 0) zwischendatei_verwerfen(u, endung);
  entfernen(name);
}

void ergebnisdateien_loeschen() {
  for (std::string_view e : {LFU_DATEI, std::string_view("blu"), std::string_view("vfu")}) ergebnisdatei_entfernen(e);
}

int lfu_oeffnen(std::string_view meldung) {
  if (zwischendatei_oeffnen(kEinheitLfu, LFU_DATEI, kLfuSatz) != 0) {
    GKSTERR(kbase::L1(meldung), dateiname(LFU_DATEI));
    return 1;
  }
  return 0;
}

int lfu_stempel_schreiben() {
  std::array<unsigned char, 56> b{};
  for (int i = 0; i < 7; ++i) kbase::put_i64(b.data() + 8 * i, BEMESS_MODELL.stempel[std::size_t(i + 1)]);
  return satz_schreiben(1, b.data(), b.size());
}

int lfu_kopf_schreiben(I8 schrittweite, I8 lastfaelle) {
  const auto& z = BEMESS_ZUSTAND;
  std::array<unsigned char, 72> b{};
  const I8 worte[] = {schrittweite, lastfaelle, 2, z.beton, z.stahl};
  for (int i = 0; i < 5; ++i) kbase::put_i64(b.data() + 8 * i, worte[i]);
  const double abstaende[] = {z.d2x, z.d1x, z.d2y, z.d1y};
  for (int i = 0; i < 4; ++i) kbase::put_f64(b.data() + 40 + 8 * i, abstaende[i]);
  return satz_schreiben(2, b.data(), b.size());
}

int lfu_platte_schreiben(I8 satz, const double* werte) { return reelle_schreiben(satz, werte, kPlattenWerte); }
int lfu_scheibe_schreiben(I8 satz, const double* werte) { return reelle_schreiben(satz, werte, kScheibenWerte); }
int lfu_abschliessen() { return zwischendatei_abschliessen(kEinheitLfu, LFU_DATEI); }
void lfu_verwerfen() { zwischendatei_verwerfen(kEinheitLfu, LFU_DATEI); }

int bericht_oeffnen() {
  // A design run starts here: its first failure is yet to be said.
  g_fehler_gesagt = false;
  kbase::unit_options o;
  o.access = kbase::unit_access::sequential;
  o.status = kbase::unit_status::replace;
  // Written whole: the old report stays when this one cannot be written.
  o.whole = true;
  if (kbase::unit_open(kEinheitBericht, dateiname(BEMESSINFO_DATEI), o) != 0) return oeffnungsfehler(BEMESSINFO_DATEI);
  return 0;
}

int bericht_schliessen() {
  kbase::unit_rewind(kEinheitBericht);
  return kbase::unit_close(kEinheitBericht) == 0 ? 0 : 1;
}

int bericht_abschliessen() {
  if (!kbase::unit_connected(kEinheitBericht)) return 1;
  // A line that could not be written on the way is told by the flush.
  if (kbase::unit_flush(kEinheitBericht) != 0 || kbase::unit_close(kEinheitBericht) != 0) {
    schreibfehler(BEMESSINFO_DATEI);
    kbase::unit_close(kEinheitBericht, true);
    return 1;
  }
  return 0;
}

int bericht_zeile(std::string_view text) {
  return kbase::unit_write_line(kEinheitBericht, kbase::L1(text)) == 0 ? 0 : 1;
}

int bericht_liste(std::string_view text) { return bericht_zeile(" " + std::string(text)); }

int bericht_kopf(std::string_view lauf) {
  const std::string strich(50, '-');
  return bericht_zeile(strich) != 0 || bericht_liste(lauf) != 0 || bericht_zeile(strich) != 0 ? 1 : 0;
}

}  // namespace kfebem
