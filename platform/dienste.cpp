/*
 * Serves the W_ calls for folders, title, registry values, disk space, message boxes and the file
 * dialog, and keeps the list of messages behind the status line. Texts arrive as a field with its
 * length, are turned into strings by feld_text and mostly go back through feld_fuellen. Folders
 * and names live in the shared P, where the language folder, working folder and title are derived
 * again when their sources change. Whatever needs a window or another subsystem goes out through
 * function pointers that are tested for null before the call. Status messages gather in nebenbei
 * until statuszeile_anschliessen connects the display.
 */
#include "platform/dienste.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/base/inifile.h"
#include "core/base/winpath.h"
#include "platform/fensterprozedur.h"
#include "platform/skript.h"

namespace kshell {

Pfade P;
std::string standard_installordner = kStandardInstallordner;
namespace {
// The registry stand-in of the base library: environment, then the settings
// files (installation-wide, then the user's).
bool registry_einstellungen(const std::string& schluessel, const std::string& name, std::string& wert) {
  // The basis is put in front here, so callers pass only the part below it: "WinKALMO64\27.03\" is
  // looked up as "Software\VELUMTEC\WinKALMO64\27.03\". When nothing is found, wert keeps what it
  // held.
  const auto v = kbase::registry_value(std::string(kRegistryBasis) + schluessel, name);
  if (!v) return false;
  wert = *v;
  return true;
}
}  // namespace

bool (*registry_haken)(const std::string&, const std::string&, std::string&) = &registry_einstellungen;
void (*titel_haken)(const std::string&) = nullptr;
bool (*dateiwahl_haken)(const std::string&, const std::string&, int, const std::string&,
                        std::string&) = nullptr;
bool dateiwahl_speichern = false;
void (*meldung_haken)(int, const std::string&) = nullptr;

// Leading blanks are kept. A null pointer or a length of 0 or less gives an empty string.
std::string feld_text(const char* text, int laenge) {
  if (!text || laenge <= 0) return {};
  std::string s(text, std::size_t(laenge));
  // The cut at the NUL has to come before the blanks are stripped: "AB  ", NUL, "xy" must end as
  // "AB", and stripping first would stop at the "y".
  std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// No terminating NUL is written; the field is blank-padded to its full length. "deu" in a field of
// 5 becomes "deu" and two blanks, while "deutsch" is cut to "deuts".
void feld_fuellen(char* feld, int laenge, const std::string& wert) {
  if (!feld || laenge <= 0) return;
  std::size_t n = std::min(wert.size(), std::size_t(laenge));
  std::memcpy(feld, wert.data(), n);
  std::memset(feld + n, ' ', std::size_t(laenge) - n);
}

std::string nativ(const std::string& pfad) { return kbase::native_path(pfad); }

// Only determines the folder; P changes when the result is handed to installordner_setzen.
std::string installordner_bestimmen() {
  std::string wert;
  std::string schluessel = std::string("WinKALMO64\\") + kVersionText + "\\";
  // The test for an empty value also protects the back() call below.
  if (registry_haken && registry_haken(schluessel, "InstallPath", wert) && !wert.empty()) {
    // Cut before the backslash is added, so the final separator cannot be lost; the result has at
    // most 257 characters.
    if (wert.size() > 256) wert.resize(256);
    if (wert.back() != '\\' && wert.back() != '/') wert += '\\';
    return wert;
  }
  return standard_installordner;
}

namespace {
// Number 1 and any number without a case of its own give the German folder.
const char* sprachordner_von(int n) {
  switch (n) {
    case 2: return "eng\\";
    case 3: return "fra\\";
    case 4: return "ita\\";
    case 5: return "rus\\";
    default: return "deu\\";
  }
}
}  // namespace

// The folder must end in a separator, because the subfolders are appended directly: "D:\K\" with
// language 2 gives "D:\K\eng\". P.bsp is reset as well, so a working folder of the user's own has
// to be set after this call.
void installordner_setzen(const std::string& ordner) {
  P.install = ordner;
  P.sprachordner = ordner + sprachordner_von(P.sprache);
  P.bsp = ordner + "bsp\\";
  P.bitmapordner = ordner + "user\\";
}

// Empty parts are left out together with their blank: project "A.P64" and plan "EG" give
// "WinKALMO64-w64 A.P64 EG", the plan alone "WinKALMO64-w64 EG".
void titel_bauen() {
  std::string t = "WinKALMO64-w64";
  if (!P.projektdatei.empty()) t += " " + P.projektdatei;
  if (!P.planname.empty()) t += " " + P.planname;
  if (t.size() > kTitelLaenge) t.resize(kTitelLaenge);
  P.titel = t;
}

namespace {
// The order is binding: type number n stands at index n - 1, and W_DATEIWAHL passes the same index
// to the dialog as the filter shown first. The entry for all files must stay last, since dateityp
// falls back to index 13.
constexpr Dateityp kTypen[kDateitypen] = {
    {"WinKALMO64-Projektdatei (*.P64)", "*.P64", "p64", true},
    {"WinKALMO64-Variantendatei (*.P64)", "*.P64", "p64", true},
    {"DXF-Datei (*.DXF)", "*.DXF", "dxf", true},
    {"WinSULM-Datei (*.SLM)", "*.SLM", "slm", true},
    {"WinKALMO64-BEF-Datei (*.BEF)", "*.BEF", "bef", true},
    {"WinKALMO-Projektdatei (*.PRO)", "*.PRO", "pro", true},
    {"WinKALMO64-Layer-Datei (*.LAY)", "*.LAY", "lay", true},
    {"WinKALMO64-Matten-Datei (*.MT)", "*.MT", "mt", true},
    {"WinKALMO64-Kopf-Datei (*.KOP)", "*.KOP", "kop", false},
    {"WinKALMO64-Bitmap-Datei (*.BMP)", "*.BMP", "bmp", false},
    {"Windows-Metafile-Datei (*.EMF)", "*.EMF", "emf", true},
    {"WinKALMO64-TXV-Datei (*.TXV)", "*.TXV", "txv", false},
    {"WinKALMO64-PAT-Datei (*.PAT)", "*.PAT", "pat", false},
    {"Alle Dateien (*.*)", "*.*", "*", false},
};
}  // namespace

// A number outside 1 to 13 means all files, so 0 and 99 both give the last entry.
const Dateityp& dateityp(int typ) {
  if (typ >= 1 && typ <= 13) return kTypen[typ - 1];
  return kTypen[13];
}

// Clamps to the nearest end instead: 0 gives the first entry, 99 the last.
const Dateityp& dateityp_nr(int n) { return kTypen[std::clamp(n, 1, kDateitypen) - 1]; }

}  // namespace kshell

using kshell::P;

void W_TITEL() { kshell::titel_bauen(); }

// The length reported is that of the part copied: the default folder has 14 characters, so a field
// of 10 reports 10. A negative field length counts as 0; converted to size_t unchecked it would
// become huge.
void W_Q_SYSPFAD(int& laenge_aus, char* feld, int feldlaenge) {
  kshell::feld_fuellen(feld, feldlaenge, P.install);
  laenge_aus = int(std::min(P.install.size(), std::size_t(std::max(feldlaenge, 0))));
}

void W_Q_VERSIONSTEXT(char* feld, int feldlaenge) {
  kshell::feld_fuellen(feld, feldlaenge, kshell::kVersionText);
}

void W_Q_VERSION(int& nummer) { nummer = kshell::kVersionNummer; }

// The install folder stays the same; setting it again derives the language folder anew. This also
// puts P.bsp back to its default, so W_S_BSPPFAD belongs after this call.
void W_S_SPRACHE(const int& nummer) {
  P.sprache = nummer;
  kshell::installordner_setzen(P.install);
}

void W_S_BSPPFAD(const char* text, int laenge) { P.bsp = kshell::feld_text(text, laenge); }

// The title must be built before the hook runs, because the hook receives P.titel.
void W_S_PROJEKTDATEI(const char* text, int laenge) {
  P.projektdatei = kshell::feld_text(text, laenge);
  kshell::titel_bauen();
  if (kshell::titel_haken) kshell::titel_haken(P.titel);
}

void W_S_PLANNAME(const char* text, int laenge) {
  P.planname = kshell::feld_text(text, laenge);
  kshell::titel_bauen();
}

void W_Q_PROGRAMMPFAD(char* feld, int feldlaenge) {
  std::string pfad = P.programmdatei;
  if (pfad.empty()) {
    char puffer[4096];
    // readlink writes no terminating NUL, so the text is taken by the count n.
    ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
    if (n <= 0) return;
    pfad.assign(puffer, std::size_t(n));
  }
  // Both separators count, as the path may be native or in the program's form. The last one is
  // kept: "/opt/k/kalmo" gives "/opt/k/" before the conversion.
  std::size_t letzte = pfad.find_last_of("\\/");
  if (letzte == std::string::npos) return;
  // The system's name, as the program names paths.
  const std::string ordner = kbase::windows_path(pfad.substr(0, letzte + 1));
  std::size_t n = std::min(ordner.size(), std::size_t(std::max(feldlaenge, 0)));
  if (feld) std::memcpy(feld, ordner.data(), n);
}

// Returns 0 when the value was found, otherwise 2 with laenge_aus 0 and the field left as it was.
int W_REGISTRY_LESEN(const char* schluessel, int schluessel_laenge, const char* name,
                     int name_laenge, char* feld, int feldlaenge, int& laenge_aus) {
  constexpr int kNichtGefunden = 2;  // the platform's "file not found"
  laenge_aus = 0;
  std::string wert;
  if (!kshell::registry_haken ||
      !kshell::registry_haken(kshell::feld_text(schluessel, schluessel_laenge),
                              kshell::feld_text(name, name_laenge), wert))
    return kNichtGefunden;
  if (wert.size() > 256) wert.resize(256);
  kshell::feld_fuellen(feld, feldlaenge, wert);
  laenge_aus = int(wert.size());
  return 0;
}

// Sizes are whole units of 1048576 bytes: 2621440 free blocks of 4096 bytes give 10240. The free
// figure counts the blocks open to ordinary users (f_bavail).
void W_PLATTENPLATZ(const char* pfad, int laenge, int& gesamt, int& frei) {
  std::string p = kshell::feld_text(pfad, laenge);
  if (p.empty() || (p.back() != '\\' && p.back() != '/')) p += '\\';
  struct statvfs s {};
  long long f = 0, g = 0;
  if (statvfs(kshell::nativ(p).c_str(), &s) == 0) {
    // Widened before the multiplication, so the byte count is not formed in a narrower type.
    f = static_cast<long long>((static_cast<unsigned long long>(s.f_bavail) * s.f_frsize) / 1048576ULL);
    g = static_cast<long long>((static_cast<unsigned long long>(s.f_blocks) * s.f_frsize) / 1048576ULL);
  }
  // Where statvfs failed, f and g are still 0 and the fixed figures 111 and 999 are returned.
  // Large values stop at the greatest int instead of overflowing.
  frei = f <= 0 ? 111 : int(std::min<long long>(f, 2147483647LL));
  gesamt = g <= 0 ? 999 : int(std::min<long long>(g, 2147483647LL));
}

namespace {
// Unlike feld_text this keeps trailing blanks. The text ends at the first NUL and after 256
// characters at the latest; without a hook nothing is shown.
void box(int art, const char* text, int laenge) {
  std::string t = laenge > 0 && text ? std::string(text, std::size_t(laenge)) : std::string();
  std::size_t nul = t.find('\0');
  if (nul != std::string::npos) t.resize(nul);
  if (t.size() > 256) t.resize(256);
  if (kshell::meldung_haken) kshell::meldung_haken(art, t);
}
}  // namespace

void (*kshell::fehlerdatei_haken)(const std::string& text) = nullptr;

namespace {

// What the status line shows: the failures that hold, and the last
// information (or passing failure) behind them.
struct Nebenbei {
  // Holds at most one entry per source; nebenbei_fehler replaces an existing one in place.
  std::vector<kshell::Nebenbeifehler> fehler;
  // An empty text means there is nothing to show.
  kshell::Statuseintrag zuletzt;
  // Said before the window showed its status line (the start-up's readers
  // of settings, menu and macro files): each of them, until the next
  // message once it is shown.
  std::vector<kshell::Statuseintrag> vorher;
} nebenbei;

std::string ohne_ende(const std::string& text) {
  // Without a NUL find gives npos, and substr then takes the whole text.
  std::string t = text.substr(0, text.find('\0'));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string uhrzeit() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm t {};
  // "HH:MM" needs six bytes with its NUL; if the local time cannot be had, the result is empty.
  char b[8] = "";
  if (::localtime_r(&jetzt, &t)) std::strftime(b, sizeof b, "%H:%M", &t);
  return b;
}

// Hands over the complete list each time: failures that hold first, then the early messages, then
// the last information. Does nothing until a display is connected.
void statuszeile_zeigen(bool piepsen) {
  if (!kshell::FA.statuszeile) return;
  std::vector<kshell::Statuseintrag> e;
  for (const kshell::Nebenbeifehler& f : nebenbei.fehler) e.push_back({f.zeit, f.text, 1});
  e.insert(e.end(), nebenbei.vorher.begin(), nebenbei.vorher.end());
  if (!nebenbei.zuletzt.text.empty()) e.push_back(nebenbei.zuletzt);
  kshell::FA.statuszeile(e, piepsen);
}

// Said: into the transcript and, where asked, the error file.
void sagen(const std::string& t, bool fehlerdatei) {
  kshell::protokoll("STATUS: " + t);
  if (fehlerdatei && kshell::fehlerdatei_haken) kshell::fehlerdatei_haken(t);
}

}  // namespace

void kshell::nebenbei_melden(int art, const std::string& text) {
  const std::string t = ohne_ende(text);
  sagen(t, false);
  if (!FA.statuszeile) {
    nebenbei.zuletzt = {};
    auto& v = nebenbei.vorher;
    // Duplicates are recognised by text alone, so the first one keeps its time and kind.
    if (!t.empty() && std::none_of(v.begin(), v.end(), [&](const Statuseintrag& x) { return x.text == t; }))
      v.push_back({uhrzeit(), t, art});
    return;
  }
  // The early messages were on show until now; this message takes their place. An empty text
  // clears the information, since statuszeile_zeigen skips it.
  nebenbei.vorher.clear();
  nebenbei.zuletzt = {uhrzeit(), t, art};
  statuszeile_zeigen(art == 1);
}

void kshell::statuszeile_anschliessen(void (*zeigen)(const std::vector<Statuseintrag>&, bool)) {
  // Must be set before statuszeile_zeigen, which returns at once without it. The early messages
  // are not cleared here, so they stay until the next message.
  FA.statuszeile = zeigen;
  const auto fehler = [](const Statuseintrag& x) { return x.art == 1; };
  statuszeile_zeigen(!nebenbei.fehler.empty() || std::any_of(nebenbei.vorher.begin(), nebenbei.vorher.end(), fehler));
}

bool kshell::nebenbei_fehler(const std::string& quelle, const std::string& text) {
  const std::string t = ohne_ende(text);
  auto& alle = nebenbei.fehler;
  auto f = std::find_if(alle.begin(), alle.end(), [&](const Nebenbeifehler& x) { return x.quelle == quelle; });
  // Compared after trimming, so a retry failing with the same text makes no sound and no further
  // line in the error file.
  if (f != alle.end() && f->text == t) return false;
  // A known source with a new text keeps its place in the list but gets the current time.
  if (f == alle.end())
    alle.push_back({quelle, t, uhrzeit()});
  else
    *f = {quelle, t, uhrzeit()};
  // The information said before it is older than this failure; before the
  // window is there everything said is kept for it.
  nebenbei.zuletzt = {};
  if (FA.statuszeile) nebenbei.vorher.clear();
  sagen(t, true);
  statuszeile_zeigen(true);
  return true;
}

// With an empty text the failure just disappears from the status line, and nothing is said or
// logged.
bool kshell::nebenbei_behoben(const std::string& quelle, const std::string& text) {
  const auto weg = std::erase_if(nebenbei.fehler, [&](const Nebenbeifehler& x) { return x.quelle == quelle; });
  if (weg == 0) return false;
  const std::string t = ohne_ende(text);
  if (!t.empty()) {
    sagen(t, true);
    nebenbei.zuletzt = {uhrzeit(), t, 0};
    if (FA.statuszeile) nebenbei.vorher.clear();
  }
  statuszeile_zeigen(false);
  return true;
}

// Refers to the live list, which later reports and recoveries change; copy it to keep a state.
const std::vector<kshell::Nebenbeifehler>& kshell::nebenbei_fehler_jetzt() { return nebenbei.fehler; }

void W_INFO_BOX(const char* text, int laenge) { box(0, text, laenge); }
void W_FEHLER_BOX(const char* text, int laenge) { box(1, text, laenge); }

// The field is both input and output: it brings the start folder and takes the chosen path, so the
// folder is read out before anything is written.
void W_DATEIWAHL(char* feld, int feldlaenge, const int& typ, const char* prompt, int prompt_laenge) {
  std::string ordner = kshell::feld_text(feld, feldlaenge);
  if (!ordner.empty() && (ordner.back() == '\\' || ordner.back() == '/')) ordner.pop_back();
  std::string titel = "WinKALMO64-w64: " + kshell::feld_text(prompt, prompt_laenge);
  const kshell::Dateityp& t = kshell::dateityp(typ);
  // Mirrors the fallback in dateityp, so the filter shown and the default extension belong to the
  // same type.
  int erster = (typ >= 1 && typ <= 13) ? typ - 1 : 13;
  std::string nativ;
  // A missing hook counts as a cancelled dialog.
  if (!kshell::dateiwahl_haken || !kshell::dateiwahl_haken(ordner, titel, erster, t.endung, nativ)) {
    kshell::feld_fuellen(feld, feldlaenge, "");
    return;
  }
  // Named, upper-cased and kept in the recent files as the user's drive
  // path, as a typed name is.
  std::string gewaehlt = kbase::windows_path(nativ);
  if (t.abschneiden) {
    // Only a point in the file name starts an extension; a point in a
    // folder name stays.
    std::size_t punkt = gewaehlt.find_last_of('.');
    std::size_t trenner = gewaehlt.find_last_of("\\/");
    // "P:\v1.2\Plan.p64" becomes "P:\v1.2\Plan"; a bare "P:\v1.2\Plan" stays whole, because its
    // last point lies before the last separator.
    if (punkt != std::string::npos && (trenner == std::string::npos || punkt > trenner))
      gewaehlt.resize(punkt);
  }
  kshell::feld_fuellen(feld, feldlaenge, gewaehlt);
}
