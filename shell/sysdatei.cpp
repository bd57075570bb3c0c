/*
 * Decides where a system file is read from and where it is written to, and supplies the reading,
 * writing and column helpers for such files. A fixed table names the files the program writes
 * itself; these go to the user's own folders, while other names stay in the folder the caller
 * gives. The search tries the user's copy first, then the given folder, then the standard
 * installation folder. Searching and writing build the user's path with the same function, so a
 * file once written is found again at the next search. The language number and the language folder
 * are shared through the system blocks.
 */
#include "shell/sysdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <sstream>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "platform/dienste.h"
#include "platform/menue.h"
#include "plans/dienstbefehle.h"

namespace kshell {

namespace {

// The name is matched without regard to case; the flag chooses between the two user folders.
struct Benutzerdatei {
  const char* name;
  bool einstellung;  // settings folder (else data folder)
};
// An entry here changes both where the file is written and where it is looked for first. The array
// size must equal the number of entries: a larger size would leave null names, which the
// comparison below cannot take.
constexpr std::array<Benutzerdatei, 13> kBenutzerdateien = {{
    {"VOREIN_A.CAD", true},
    {"recent_files.ini", true},
    {"system.cad", true},
    {"MAKROUSR.CAD", false},
    {"MENUEUSR.CAD", false},
    {"toolbar-hor.cad", false},
    {"toolbar-ver.cad", false},
    {"kommando.xml", false},
    {"auswahl.xml", false},
    {"DINFMT.CAD", false},
    {"BFARBEN.CAD", false},
    {"PFARBEN.CAD", false},
    {"ttfonts.cad", false},  // the installed faces, rewritten at every start
}};

// The bare file name is compared, so a name with a folder in front is not recognised as a user
// file.
const Benutzerdatei* benutzer_eintrag(std::string_view name) {
  for (const auto& b : kBenutzerdateien)
    if (kbase::equal_nocase(kbase::trim_right(name), b.name)) return &b;
  return nullptr;
}

// True for a regular file, also through a link. It says nothing about whether the file can be
// read.
bool ist_datei(std::string_view pfad) {
  const std::string n = kbase::native_path(pfad);
  struct stat s {};
  return !n.empty() && stat(n.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// An empty folder stays empty; a separator added to it would turn it into the root folder.
std::string mit_trenner(std::string s) {
  s = std::string(kbase::trim_right(s));
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

// The folder relative to the installation folder ("deu/"), or "" when the
// folder is not below it.
std::string relativ(std::string_view ordner) {
  const std::string inst = installordner();
  const std::string o = mit_trenner(std::string(ordner));
  // With the installation in "C:\prog\", the folder "C:\prog\deu" becomes "deu/". The installation
  // folder itself also gives "", as does a folder outside it, so the user's copies for both lie
  // directly in the data folder.
  if (inst.empty() || o.size() < inst.size()) return "";
  if (!kbase::equal_nocase(std::string_view(o).substr(0, inst.size()), inst)) return "";
  std::string r = o.substr(inst.size());
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

}  // namespace

std::string installordner() { return CS_INSTALLPFAD(); }

const char* sprachkuerzel(std::int64_t sprache) {
  switch (sprache) {
    case 2: return "eng\\";
    case 3: return "fra\\";
    case 4: return "ita\\";
    case 5: return "rus\\";
    default: return "deu\\";
  }
}

// Number and folder are set together so that they agree. The length is limited to the field,
// because sprachordner reads that many characters from it.
void sprache_setzen(std::int64_t sprache) {
  CSYSI4.sprache = sprache;
  const std::string s = installordner() + sprachkuerzel(sprache);
  kbase::put_fixed(CSYSCH.sprachpfad, kCsyschPfad, s);
  CSYSCH.sprachpfad_laenge = std::int64_t(std::min(s.size(), kCsyschPfad));
}

std::string sprachordner() {
  // The clamp keeps the view inside the field whatever the stored length is. Before a folder has
  // been set, the language number decides.
  std::string s(kbase::trim_right(std::string_view(
      CSYSCH.sprachpfad, std::size_t(std::clamp<std::int64_t>(CSYSCH.sprachpfad_laenge, 0, kCsyschPfad)))));
  if (s.empty()) s = installordner() + sprachkuerzel(CSYSI4.sprache);
  return s;
}

bool benutzerdatei(std::string_view name) { return benutzer_eintrag(name) != nullptr; }

namespace {

// The whole content of a file (native path). 0 read, else the system's
// reason.
int ganz_lesen(const std::string& native, std::string& inhalt) {
  inhalt.clear();
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  // A folder can be opened for reading without an error, so it is turned away here with its own
  // reason.
  int grund = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  char puffer[65536];
  while (grund == 0) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted read is simply repeated. Any other error sets the reason, which ends the
      // loop at its next test; the content may then hold only the beginning of the file.
      if (errno != EINTR) grund = errno;
      continue;
    }
    inhalt.append(puffer, std::size_t(n));
  }
  ::close(fd);
  return grund;
}

}  // namespace

// The source is read completely before the target is touched, so a failed read leaves the target
// as it was. An empty result means success, otherwise it is the message.
std::string systemdatei_kopieren(std::string_view quelle, std::string_view ziel) {
  const std::string q(kbase::trim_right(quelle)), z(kbase::trim_right(ziel));
  std::string inhalt;
  if (const int grund = ganz_lesen(kbase::native_path(q), inhalt); grund != 0)
    return kbase::read_failure_text(kbase::L1("Fehler beim Lesen der Datei"), grund, q);
  const std::string n = kbase::native_path(z, kbase::PathUse::write);
  if (n.empty() || kbase::replace_file(n, inhalt, true) != 0)
    return kbase::failure_text(kbase::L1("Fehler beim Schreiben der Datei"), n.empty() ? ENOENT : errno,
                               n.empty() ? z : kbase::windows_path(n));
  return "";
}

// For reading, the first file found by the search; if there is none, the path for writing, so the
// caller still has a path to work with.
std::string stiftdatei(bool lesen) {
  std::string pfad;
  if (lesen && SYSDATEI_SUCHEN("PFARBEN.CAD", installordner(), pfad) == 0) return pfad;
  return schreibpfad(installordner(), "PFARBEN.CAD");
}

int listendatei_suchen(std::string_view name, std::string& pfad) {
  pfad.clear();
  const std::string n(kbase::trim_right(name));
  // A name without a folder goes through the normal search, beginning in "user\" below the
  // installation. A name with a folder is taken literally, with no fallback.
  if (kbase::last_separator(n) == 0) return SYSDATEI_SUCHEN(n, installordner() + "user\\", pfad);
  if (!ist_datei(n)) return 1;
  pfad = n;
  return 0;
}

// Stops at the first file that is missing or cannot be opened and returns its message; an empty
// text means the language can be used. Since the search covers the user's copies and the standard
// folder, a file found there counts as present.
std::string sprache_unvollstaendig(std::int64_t sprache) {
  const std::string ordner = installordner() + sprachkuerzel(sprache);
  for (const char* name : {"KOMMANDO.CAD", "MAKRO.CAD", "MENUE.CAD", "menue-sys.cad", "toolbar-hor.cad",
                           "toolbar-ver.cad"}) {
    std::string pfad;
    if (SYSDATEI_SUCHEN(name, ordner, pfad) != 0)
      return "Datei fehlt: " + kbase::windows_path(kbase::native_path(ordner + name));
    const kbase::Textleser f(kbase::native_path(pfad), 1);
    if (!f.offen()) return kbase::read_failure_text(kbase::L1("Fehler beim Lesen der Datei"), f.grund(), pfad);
  }
  return "";
}

// The user's copy keeps the subfolder: "toolbar-hor.cad" for the folder "eng\" goes to
// "eng/toolbar-hor.cad" in the data folder, apart from the German one. Files of the settings
// folder ignore the given folder, so there is one copy for all languages.
std::string schreibpfad(std::string_view ordner, std::string_view name) {
  const Benutzerdatei* b = benutzer_eintrag(name);
  const std::string n(kbase::trim_right(name));
  if (!b) return mit_trenner(std::string(ordner)) + n;
  if (b->einstellung) return kbase::windows_path(kbase::user_config_path(n));
  return kbase::windows_path(kbase::user_data_path(relativ(ordner) + n));
}

namespace detail {

int benutzertext_lesen(std::string_view pfad, std::size_t max, std::string_view marke, Textdatei& d) {
  d = Textdatei{};
  const std::string name(kbase::trim_right(pfad));
  kbase::Textleser f(kbase::native_path(name), max);
  for (std::string z; f.next(z);) {
    // Lines and control columns are filled in step; formfehler relies on both lists having the
    // same length.
    d.zeilen.push_back(std::move(z));
    d.steuerspalte.push_back(f.steuerspalte());
  }
  d.lesefehler = f.stand() == kbase::Textleser::Stand::lesefehler;
  d.hinweis = kbase::lesehinweis(f, name);
  if (!marke.empty()) kdialog::textdatei_notieren(marke, f, name);
  // A read error also returns 0, so the caller has to look at lesefehler before it trusts the
  // lines. 1 means that the file could not be opened and no read error was noted.
  return f.offen() || d.lesefehler ? 0 : 1;
}

// Opens the file once more just to learn its state: a missing file gets the caller's wording,
// anything else the general read error.
std::string nicht_gelesen_text(std::string_view pfad, const std::string& fehlt) {
  const std::string name(kbase::trim_right(pfad));
  const kbase::Textleser f(kbase::native_path(name), 1);
  if (f.stand() == kbase::Textleser::Stand::fehlt) return kbase::failure_text_words(fehlt, {}, name);
  return kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), f, name);
}

// spalten[i] tells how many columns of line i are evaluated; what lies behind them may hold
// anything, and lines without an entry are not checked. With 5 columns read, a tab as the second
// character gives column 2. Without a finding the result is a default Formfehler and warum stays
// unchanged.
Formfehler formfehler(const Textdatei& d, const std::vector<std::size_t>& spalten, std::string& warum) {
  for (std::size_t i = 0; i < d.zeilen.size(); ++i) {
    // The columns (from 1) of the line's first control character and first
    // tab where the line is read; 0 for none.
    const std::size_t gelesen = i < spalten.size() ? spalten[i] : 0;
    const std::size_t steuer = d.steuerspalte[i] <= gelesen ? d.steuerspalte[i] : 0;
    const std::size_t t = d.zeilen[i].find('\t');
    // A line without a tab gives npos, which is not below the limit, so the column becomes 0.
    const std::size_t tab = t < gelesen ? t + 1 : 0;
    if (steuer == 0 && tab == 0) continue;
    // The finding further left is reported; at the same column the tab wins.
    const bool ist_steuer = steuer != 0 && (tab == 0 || steuer < tab);
    warum = ist_steuer ? "Steuerzeichen" : "Tabulator";
    return {static_cast<std::int64_t>(i) + 1, ist_steuer ? steuer : tab};
  }
  return {};
}

std::string formfehler_text(std::string_view art, const Formfehler& f, std::string_view warum, std::string_view pfad) {
  // Only the sentence built here is converted from UTF-8. The reason and the path are passed on as
  // they are.
  return kbase::failure_text_words(kbase::from_utf8(std::string(art) + " nicht gelesen, Fehler in Zeile " +
                                                    std::to_string(f.zeile) + ", Spalte " + std::to_string(f.spalte)),
                                   warum, kbase::trim_right(pfad));
}

int textdatei_schreiben(std::string_view pfad, std::string_view inhalt) {
  const std::string n = kbase::native_path(pfad, kbase::PathUse::write);
  if (n.empty()) return 1;
  return kbase::replace_file(n, inhalt, true);
}

// Columns count from 1 and both ends belong to the result, which has the full width even if the
// line is shorter: columns 4 to 7 of "ABCDE" give "DE" and two blanks. The caller ensures that von
// is at least 1 and bis not below von.
std::string spalten(std::string_view zeile, std::size_t von, std::size_t bis) {
  std::string r(bis - von + 1, ' ');
  for (std::size_t i = von; i <= bis && i <= zeile.size(); ++i) r[i - von] = zeile[i - 1];
  return r;
}

std::string gross(std::string_view t) {
  std::string r(t);
  for (char& c : r) c = kbase::upper_l1(c);
  return r;
}

bool beginnt_mit(std::string_view t, std::string_view anfang) {
  return t.size() >= anfang.size() && t.substr(0, anfang.size()) == anfang;
}

// Trailing blanks do not count, as the longer used length decides: "ABC" equals "ABC  ", but "AB"
// differs from "ABC". With a limit of 3, "ABCD" and "ABCX" are equal.
bool gleich_ueber(std::string_view a, std::string_view b, std::size_t hoechstens) {
  const std::size_t n = std::min(std::max(kbase::used_length(a), kbase::used_length(b)), hoechstens);
  return kbase::pad(a.substr(0, std::min(a.size(), n)), n) == kbase::pad(b.substr(0, std::min(b.size(), n)), n);
}

}  // namespace detail
}  // namespace kshell

// Returns 0 with the path of the first hit, or 1 with an empty path. The order of the three places
// is the rule that lets the user's copy override the installed file.
int SYSDATEI_SUCHEN(std::string_view name, std::string_view ordner, std::string& pfad) {
  using namespace kshell;
  pfad.clear();
  const std::string n(kbase::trim_right(name));
  if (n.empty()) return 1;
  std::string o(kbase::trim_right(ordner));
  if (o.size() > 1023) o.resize(1023);
  o = mit_trenner(o);
  // The user's own copy of a file the program writes.
  if (benutzerdatei(n)) {
    // Without a folder, the user's copy is looked for as if the installation folder had been
    // given.
    const std::string u = schreibpfad(o.empty() ? installordner() : o, n);
    if (ist_datei(u)) {
      const kbase::Textleser leser(kbase::native_path(u), 1);
      if (leser.offen()) {
        pfad = u;
        return 0;
      }
      // A copy of the user's that cannot be read (its mode, say) does not
      // stop the program: it is noted, and the installation's file is used.
      GKSINFO(kbase::read_failure_text(kbase::L1("Eigene Datei nicht lesbar, die der Installation wird benutzt"),
                                       leser.grund(), u));
    }
  }
  // An empty folder is skipped; otherwise the bare name would be looked up in the current
  // directory.
  if (!o.empty() && ist_datei(o + n)) {
    pfad = o + n;
    return 0;
  }
  // The last resort looks directly in the standard folder, without the subfolder the caller asked
  // for.
  const std::string standard = mit_trenner(standard_installordner.empty() ? P.install : standard_installordner);
  if (ist_datei(standard + n)) {
    pfad = standard + n;
    return 0;
  }
  return 1;
}

namespace kshell {

int einstellung_sichern(std::string_view pfad, std::string_view inhalt) {
  const std::string n = kbase::native_path(pfad, kbase::PathUse::write);
  if (n.empty()) {
    // (A drive without a folder.)
    einstellung_nicht_geschrieben(std::string(pfad), ENOENT);
    return 1;
  }
  // Turns the true of a successful write into the 0 that the callers of this module expect.
  return einstellung_schreiben(n, inhalt, true) ? 0 : 1;
}

}  // namespace kshell
