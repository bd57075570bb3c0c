/*
 * Runs the external solver on the input of one base name and reports how it ended. winsulm_rechnen
 * drives the sequence: it picks the first executable candidate, lets the evaluation close its
 * files, and only then starts the run, because the run begins by deleting earlier result files.
 * The run's outcome comes back as a result code with a reason text. A failed run is reported on
 * the message line, in the error file and in a box, while a successful one records the trimmed
 * base name in letzte_berechnung.
 */
#include "fe/berechnung.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/sysservice.h"
#include "core/base/textutil.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/dateinamen.h"
#include "fe/start.h"
#include "platform/dienste.h"

namespace {

void fehlerbox(const std::string& t) { W_FEHLER_BOX(t.data(), static_cast<int>(t.size())); }

// The file of the base name with the extension, native; empty when the name
// does not fit.
std::string datei(std::string_view basis, std::string_view endung) {
  char name[1024];
  TEXTUM(basis, name, sizeof name, endung, 1024);
  // The buffer is read at its full length as a blank-padded field, not as a C string.
  const std::string_view n = kbase::trim_right(std::string_view(name, sizeof name));
  return n.empty() ? std::string() : kbase::native_path(n);
}

bool ausfuehrbar(const std::string& pfad) {
  struct stat st {};
  // X_OK on a folder means search permission, so without the regular-file test a folder of that
  // name would pass. stat follows links, so a link to an executable is accepted.
  return !pfad.empty() && ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(pfad.c_str(), X_OK) == 0;
}

std::string text_ohne_null(std::string_view feld) {
  // Without a null, find gives npos and substr keeps the whole field, so null-terminated and
  // purely blank-padded fields both work.
  const std::size_t null = feld.find('\0');
  return std::string(kbase::trim_right(feld.substr(0, null)));
}

}  // namespace

namespace kfe {

int basisname_pruefen(std::string_view basis) {
  const std::string_view name = kbase::file_part(kbase::trim_right(basis));
  if (!name.empty() && name != "." && name != "..") return 0;
  const std::string t = kbase::L1("Ungültiger Name der WinSULM Eingabedatei: ") + std::string(kbase::trim_right(basis));
  OUT24(t);
  fehlerbox(t);
  return 1;
}

// The order is the precedence, and a source that yields no text adds no entry. Nothing is tested
// for existence here. Sources 1, 3 and 4 get the file name appended directly, so their text must
// already end in a separator.
std::vector<std::string> winsulm_kandidaten() {
  std::vector<std::string> k;
  // 1. the folder of the running program
  char feld[kshell::kPfadLaenge];
  std::memset(feld, ' ', sizeof feld);
  W_Q_PROGRAMMPFAD(feld, static_cast<int>(sizeof feld));
  std::string ordner = text_ohne_null(std::string_view(feld, sizeof feld));
  if (!ordner.empty()) k.push_back(ordner + kWinsulmDatei);
  // 2. the FE folder of the installation
  ordner = text_ohne_null(std::string_view(CSYSCH.installordner, kCsyschPfad));
  if (!ordner.empty()) k.push_back(kbase::join_path(kbase::join_path(ordner, "fem\\"), kWinsulmDatei));
  // 3. the registry value, its text followed directly by the file name
  std::memset(feld, ' ', sizeof feld);
  int laenge = 0;
  const std::string schluessel = kWinsulmDatei, wert = "WSULM";
  if (W_REGISTRY_LESEN(schluessel.data(), static_cast<int>(schluessel.size()), wert.data(),
                       static_cast<int>(wert.size()), feld, static_cast<int>(sizeof feld), laenge) == 0 &&
      laenge > 0) {
    ordner = text_ohne_null(std::string_view(feld, std::size_t(laenge)));
    if (!ordner.empty()) k.push_back(ordner + kWinsulmDatei);
  }
  // 4. the environment variable, up to its first blank
  char umgebung[kshell::kPfadLaenge];
  // A value starting with a blank would leave an empty prefix and make the bare file name a
  // candidate.
  if (UMGEBUNG_LESEN(kWinsulmDatei, umgebung) > 0 && umgebung[0] != ' ') {
    const std::string_view u(umgebung, sizeof umgebung);
    k.push_back(std::string(u.substr(0, u.find(' '))) + kWinsulmDatei);
  }
  return k;
}

std::string winsulm_finden() {
  for (const std::string& k : winsulm_kandidaten()) {
    const std::string pfad = kbase::native_path(k);
    if (ausfuehrbar(pfad)) return pfad;
  }
  return {};
}

WinsulmLauf winsulm_lauf(const std::string& programm, std::string_view basis) {
  WinsulmLauf lauf;
  // Earlier results go before the start, so that a failed run does not leave them looking like its
  // own.
  for (const char* e : kErgebnisEndungen) {
    const std::string d = datei(basis, e);
    if (!d.empty()) std::remove(d.c_str());
  }
  const std::string log = datei(basis, "log");
  const std::string sul = datei(basis, "sul");
  if (log.empty() || sul.empty()) {
    lauf.ergebnis = -1;
    lauf.grund = "Dateiname zu lang";
    return lauf;
  }
  kbase::ProgramEnd ende;
  if (kbase::run_program_logged({programm, kbase::native_path(basis)}, log, ende) != 0) {
    lauf.ergebnis = -1;
    lauf.grund = kbase::L1("WinSULM konnte nicht gestartet werden: ") + kbase::from_utf8(std::strerror(ende.error));
    return lauf;
  }
  // Tested before the exit code, which means something only when the process ended by itself.
  if (ende.signal != 0) {
    lauf.ergebnis = -1;
    lauf.grund = "WinSULM wurde durch das Signal " + std::to_string(ende.signal) + " beendet";
    return lauf;
  }
  // The exit code as the signed 8-bit number it was given as.
  const int code = ende.exit_code > 127 ? ende.exit_code - 256 : ende.exit_code;
  if (code != 0) {
    // Only -2 keeps its own value: status 254 becomes 254 - 256 = -2. Status 3 gives the result
    // -1, with the 3 kept in the reason text.
    lauf.ergebnis = code == -2 ? -2 : -1;
    lauf.grund = "WinSULM endete mit dem Code " + std::to_string(code);
    return lauf;
  }
  struct stat st {};
  // Exit code 0 alone is not enough; the model file must exist as a regular file.
  if (::stat(sul.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    lauf.ergebnis = -1;
    lauf.grund = "WinSULM hat keine Modelldatei geschrieben: " + kbase::from_utf8(sul);
  }
  return lauf;
}

int winsulm_rechnen(std::string_view basis) {
  const std::string programm = winsulm_finden();
  if (programm.empty()) {
    fehlerbox("Es gibt keinen Pfad zu WinSULM");
    return 1;
  }
  // The hook is optional: when none is set, the run goes ahead without closing anything.
  if (AUSWERTUNG.dateien_schliessen && AUSWERTUNG.dateien_schliessen() != 0) {
    fehlerbox("Es trat ein Fehler beim Schliessen von Dateien auf.");
    return 1;
  }
  const WinsulmLauf lauf = winsulm_lauf(programm, basis);
  if (lauf.ergebnis != 0) {
    const std::string pfad = "Pfad: " + kbase::from_utf8(programm) + "  Dateiname: \"" +
                             std::string(kbase::trim_right(basis)) + "\"";
    OUT24(pfad);
    GKSERR(pfad);
    OUT24(lauf.grund);
    GKSERR(lauf.grund);
    fehlerbox("Fehler bei der Berechnung durch WinSULM!");
    return 1;
  }
  // Reached only on success, so after a failure the name of the last successful run stays.
  letzte_berechnung() = std::string(kbase::trim_right(basis));
  OUT24I(0, "Die Berechnung durch WinSULM wurde erfolgreich abgeschlossen.");
  return 0;
}

// Returns a writable reference to one string shared by all callers, created empty on first use.
std::string& letzte_berechnung() {
  static std::string basis;
  return basis;
}

}  // namespace kfe
