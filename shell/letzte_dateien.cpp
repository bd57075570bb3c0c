#include "shell/letzte_dateien.h"

#include <algorithm>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "shell/dialog_zugang.h"
#include "shell/sysdatei.h"

LETZTE_DATEIEN_t LETZTE_DATEIEN;

namespace {
// Whether two entries name the same file as the program reads names: the
// letter case and the kind of separator do not count.
bool gleicher_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] == '/' ? '\\' : kbase::upper_l1(a[i]);
    const char y = b[i] == '/' ? '\\' : kbase::upper_l1(b[i]);
    if (x != y) return false;
  }
  return true;
}
}  // namespace

LETZTE_DATEIEN_t::LETZTE_DATEIEN_t() { leeren(); }

void LETZTE_DATEIEN_t::leeren() {
  anzahl = 0;
  std::memset(eintrag, ' ', sizeof eintrag);
}

void LETZTE_DATEIEN_LESEN() {
  using namespace kshell;
  LETZTE_DATEIEN_t& L = LETZTE_DATEIEN;
  L.leeren();
  std::string pfad;
  if (SYSDATEI_SUCHEN(kRecentFilesIni, installordner(), pfad) != 0) return;
  detail::Textdatei d;
  if (detail::benutzertext_lesen(pfad, kLetzteDateiLaenge, kRecentFilesIni, d) != 0) return;
  for (std::size_t i = 0; i < d.zeilen.size(); ++i) {
    const std::string& zeile = d.zeilen[i];
    // A line that held a control character names no file of the user's: it
    // is left out, as the menu bar's reader of the same file leaves it out
    // and says so, and is not written back.
    if (d.steuerspalte[i] != 0) continue;
    // A line counts by its first 512 characters: one whose first 512 are
    // blank ends the list like an empty line (no blank entry is taken).
    const std::string_view z = std::string_view(zeile).substr(0, std::min(zeile.size(), kLetzteDateiLaenge));
    if (kbase::used_length(z) == 0) break;
    // Lines beyond the twentieth replace entry 20.
    L.anzahl = std::min<std::int64_t>(L.anzahl + 1, kLetzteDateienEintraege);
    kbase::put_fixed(L.eintrag[L.anzahl], kLetzteDateiLaenge, z);
  }
}

int LETZTE_DATEIEN_SCHREIBEN() {
  using namespace kshell;
  const LETZTE_DATEIEN_t& L = LETZTE_DATEIEN;
  std::string inhalt;
  for (std::int64_t i = 1; i <= L.anzahl; ++i) {
    const std::string_view e = kbase::trim_right(L.von(i));
    inhalt.append(e.empty() ? std::string_view(" ") : e).append("\n");
  }
  // Written beside the command's work: a failure is said beside it (and
  // goes into the error file), until the file is written again.
  return einstellung_sichern(schreibpfad(installordner(), kRecentFilesIni), inhalt);
}

int LETZTE_DATEI_MERKEN(std::string_view pfad) {
  LETZTE_DATEIEN_t& L = LETZTE_DATEIEN;
  const std::string_view p = kbase::trim_right(pfad);
  // Too long to keep, or blank: nothing changes.
  if (p.size() > kLetzteDateiLaenge || p.empty()) return 0;
  // An entry that names the same file (with "." or ".." on its drive, the
  // project being kept under the name without them; in another letter case
  // or with the other separator) is that entry.
  std::int64_t gefunden = 0;
  for (std::int64_t i = 1; i <= L.anzahl && gefunden == 0; ++i)
    if (gleicher_name(kbase::resolve_dots(L.von(i)), kbase::resolve_dots(p))) gefunden = i;
  const std::int64_t bis = gefunden ? gefunden - 1 : std::min<std::int64_t>(L.anzahl, kLetzteDateienEintraege - 1);
  for (std::int64_t i = bis; i >= 1; --i) std::memcpy(L.eintrag[i + 1], L.eintrag[i], kLetzteDateiLaenge);
  if (!gefunden) L.anzahl = std::min<std::int64_t>(L.anzahl + 1, kLetzteDateienEintraege);
  kbase::put_fixed(L.eintrag[1], kLetzteDateiLaenge, p);
  return LETZTE_DATEIEN_SCHREIBEN();
}
