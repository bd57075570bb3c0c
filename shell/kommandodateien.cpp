#include "shell/kommandodateien.h"

#include <algorithm>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "platform/dienste.h"
#include "shell/dialog_zugang.h"
#include "shell/sysdatei.h"

KOMMANDOTABELLE_t KOMMANDOTABELLE;
MAKROTABELLE_t MAKROTABELLE;

KOMMANDOTABELLE_t::KOMMANDOTABELLE_t() {
  std::memset(name, ' ', sizeof name);
  std::memset(beschreibung, ' ', sizeof beschreibung);
}

MAKROTABELLE_t::MAKROTABELLE_t() {
  std::memset(name, ' ', sizeof name);
  std::memset(text, ' ', sizeof text);
  std::memset(sprache, ' ', sizeof sprache);
}

bool MAKROTABELLE_t::anhaengen(std::string_view n, std::string_view t, std::string_view s) {
  if (anzahl >= kMakrosMax) return false;
  ++anzahl;
  kbase::put_fixed(name[anzahl], kMakroname, n);
  kbase::put_fixed(text[anzahl], kMakrotext, t);
  kbase::put_fixed(sprache[anzahl], kMakrosprache, s);
  return true;
}

namespace kshell {

std::string makro_name_vorgabe(kMakroname, ' ');

namespace {

using detail::gross;
using detail::spalten;

const std::string kFehlerKommando = "Fehler beim Lesen der Datei KOMMANDO.CAD";
// Characters of a record of the command list that are read.
constexpr std::size_t kKommandosatz = 80;

// An integer field with blanks ignored; an all-blank field is 0. False when
// the field holds anything else than an optional sign and digits.
bool ganzzahl(std::string_view feld, std::int64_t& wert) {
  std::string s;
  for (char c : feld)
    if (c != ' ') s += c;
  wert = 0;
  if (s.empty()) return true;
  std::size_t i = 0;
  bool negativ = false;
  if (s[0] == '+' || s[0] == '-') {
    negativ = s[0] == '-';
    i = 1;
  }
  if (i >= s.size() || s.size() - i > 15) return false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    wert = wert * 10 + (s[i] - '0');
  }
  if (negativ) wert = -wert;
  return true;
}

// The columns the reader reads of each line of a macro file, by groups of
// three: a name, a text and a language. Of a comment group ("%") only the
// name's first column is read; the lines from a blank name on, and those of
// a group cut short at the file's end, are not read at all.
std::vector<std::size_t> makro_spalten(const detail::Textdatei& d) {
  std::vector<std::size_t> s(d.zeilen.size(), 0);
  for (std::size_t z = 0; z + 3 <= d.zeilen.size() && std::int64_t(z / 3) < kMakroGruppenMax; z += 3) {
    const std::string name = spalten(d.zeilen[z], 1, kMakronameDatei);
    if (kbase::used_length(name) == 0) {
      s[z] = kMakronameDatei;
      break;
    }
    if (name[0] == '%') {
      s[z] = 1;
      continue;
    }
    s[z] = kMakronameDatei, s[z + 1] = kMakrotext, s[z + 2] = kMakrosprache;
  }
  return s;
}

}  // namespace

bool kommando_oder_makro_da(std::string_view text) {
  if (text.empty()) return false;
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
    const std::string_view n = KOMMANDOTABELLE.name_von(i);
    if (n[0] != '%' && detail::beginnt_mit(n, text)) return true;
  }
  for (std::int64_t i = 1; i <= MAKROTABELLE.anzahl; ++i) {
    const std::string_view n = MAKROTABELLE.name_von(i);
    if (n[0] != '%' && detail::beginnt_mit(n, text)) return true;
  }
  return false;
}

}  // namespace kshell

int KOMMANDO_LES() {
  using namespace kshell;
  KOMMANDOTABELLE_t& K = KOMMANDOTABELLE;
  std::string pfad;
  if (SYSDATEI_SUCHEN("KOMMANDO.CAD", sprachordner(), pfad) != 0) {
    K.anzahl = 0;
    GKSERR(kFehlerKommando);
    return 1;
  }
  K.anzahl = 0;
  std::memset(K.name, ' ', sizeof K.name);
  std::memset(K.beschreibung, ' ', sizeof K.beschreibung);
  detail::Textdatei d;
  if (detail::benutzertext_lesen(pfad, kKommandosatz, "rkomm", d) != 0) {
    GKSTERR("rkomm", kbase::L1("Fehler beim Öffnen der Kommandos"));
    GKSERR(kFehlerKommando);
    return 1;
  }
  std::int64_t n = 0;
  std::int64_t records = 0;
  bool ende = false;  // the list ended before the last line read
  for (const std::string& zeile : d.zeilen) {
    if (n >= kKommandosMax || records >= kKommandoRecordsMax) {
      ende = true;
      break;
    }
    ++records;
    const std::string r = spalten(zeile, 1, 80);
    if (r[0] == '%' && r[1] == '%') continue;
    if (kbase::used_length(r) == 0) {
      ende = true;
      break;
    }
    std::int64_t g = 0, nr = 0;
    if (!ganzzahl(r.substr(20, 8), g) || !ganzzahl(r.substr(28, 8), nr)) {
      // A record without a usable group or number is left out and noted.
      GKSIERR("KOMMANDO.CAD: Gruppe/Nummer unlesbar in Zeile", records);
      continue;
    }
    ++n;
    kbase::put_fixed(K.name[n], kKommandoname, gross(r.substr(0, 20)));
    K.gruppe[n] = g;
    K.nummer[n] = nr;
    kbase::put_fixed(K.beschreibung[n], kKommandobeschreibung, r.substr(38, 40));
  }
  if (d.lesefehler && !ende) {
    GKSTERR("rkomm", "Fehler beim Lesen der Kommandos");
    GKSERR(kFehlerKommando);
    return 1;
  }
  K.anzahl = n;
  return 0;
}

int MAKRODATEI_LESEN(std::string_view pfad) { return kshell::makrodatei_lesen(pfad, nullptr); }

int kshell::makrodatei_lesen(std::string_view pfad, std::string* meldung) {
  if (meldung) meldung->clear();
  MAKROTABELLE_t& M = MAKROTABELLE;
  detail::Textdatei d;
  if (detail::benutzertext_lesen(pfad, kMakrotext, "rmakro", d) != 0) {
    GKSTERR("rmakro", "Fehler beim Oeffnen");
    return 1;
  }
  // In a file chosen by name, or the user's own, a control character or a
  // tab where a record is read marks a binary or a damaged file: none of
  // its groups is taken, or its bytes would become macros (a tab in a name
  // line makes a name no one can type). What lies beyond a record's columns
  // is not read, however long (a saved macro file holds names of 20
  // characters of which 15 are read), nor a comment group. What the reader
  // did not take as written (a stray lone CR that ended a line, which
  // shifts the groups behind it) is said beside the work.
  if (meldung) {
    std::string warum;
    if (const detail::Formfehler f = detail::formfehler(d, makro_spalten(d), warum); f.zeile > 0) {
      *meldung = detail::formfehler_text("Makrodatei", f, warum, pfad);
      GKSTERR("rmakro", *meldung);
      return 1;
    }
    if (!d.hinweis.empty()) nebenbei_melden(0, d.hinweis);
  }
  const std::int64_t alt = M.anzahl;
  std::size_t z = 0;
  for (std::int64_t gruppe = 0; gruppe < kMakroGruppenMax; ++gruppe) {
    // A group is three records; a missing one ends the file and drops it.
    if (z + 3 > d.zeilen.size()) break;
    const std::string name = gross(spalten(d.zeilen[z], 1, kMakronameDatei));
    const std::string text = gross(spalten(d.zeilen[z + 1], 1, kMakrotext));
    const std::string sprache = spalten(d.zeilen[z + 2], 1, kMakrosprache);
    z += 3;
    if (kbase::used_length(name) == 0) break;
    if (name[0] == '%') continue;
    std::string neu = name;
    if (name[0] == '$') {
      neu = name.substr(1);
      const std::string vergleich = kbase::pad(neu, 19);
      for (std::int64_t j = 1; j <= alt; ++j) {
        if (std::string_view(M.name[j], 19) == vergleich) {
          kbase::put_fixed(M.text[j], kMakrotext, text);
          kbase::put_fixed(M.sprache[j], kMakrosprache, sprache);
        }
      }
    }
    if (!M.anhaengen(neu, text, sprache)) break;
  }
  return 0;
}

int MAKRO_LES() {
  using namespace kshell;
  MAKROTABELLE_t& M = MAKROTABELLE;
  std::memset(M.name, ' ', sizeof M.name);
  std::memset(M.text, ' ', sizeof M.text);
  std::memset(M.sprache, ' ', sizeof M.sprache);
  M.anzahl = 0;
  std::string pfad;
  if (SYSDATEI_SUCHEN("MAKRO.CAD", sprachordner(), pfad) != 0 || MAKRODATEI_LESEN(pfad) != 0) {
    GKSERR("Fehler beim Lesen der Datei MAKRO.CAD");
    return 1;
  }
  const std::string sp = sprachordner();
  MAKRODATEI_LESEN(sp + "MAKROFEM.CAD");
  // The user's macros: the user's own copy first, else the language folder's,
  // checked as a file chosen by name: a damaged file is refused whole and
  // said, the installation's macros stay.
  const std::string eigene = schreibpfad(sp, "MAKROUSR.CAD");
  std::string meldung;
  if (makrodatei_lesen(kbase::path_exists(eigene) ? eigene : sp + "MAKROUSR.CAD", &meldung) != 0 && !meldung.empty())
    nebenbei_melden(1, meldung);
  return 0;
}

int MAKRO_DEFINIEREN() {
  using namespace kshell;
  MAKROTABELLE_t& M = MAKROTABELLE;
  if (!DIALOG.bstext) return 0;
  std::string name = kbase::pad(makro_name_vorgabe, kMakroname);
  if (DIALOG.bstext(text_nr(728, "Makroname"), name, std::int64_t(kMakroname)) != 0) return 0;
  name = kbase::pad(name, kMakroname);
  makro_name_vorgabe = name;
  if (name[0] == ' ') return 0;
  const std::string kurz = detail::gross(kbase::trim_right(name));
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
    const std::string_view n = KOMMANDOTABELLE.name_von(i);
    if (n[0] != '%' && detail::beginnt_mit(n, kurz)) {
      meldung_out24(text_nr(730, "Name ist schon Kommandoname"));
      return 1;
    }
  }
  std::int64_t m = 0;
  for (std::int64_t i = 1; i <= M.anzahl && m == 0; ++i) {
    const std::string_view n = M.name_von(i);
    if (n[0] != '%' && detail::beginnt_mit(n, kurz)) m = i;
  }
  const bool neu = m == 0;
  std::string text(62, ' ');
  if (neu) {
    if (M.anzahl + 1 > kMakrosMax) {
      meldung_out24(text_nr(731, kbase::L1("kein Platz mehr für neue Makros")));
      return 1;
    }
  } else {
    text = kbase::pad(kbase::quoted_item(M.text_von(m), 62), 62);
  }
  if (DIALOG.bstext(text_nr(729, "Makro"), text, std::int64_t(kMakrotext)) != 0) return 0;
  text = detail::gross(kbase::pad(text, kMakrotext).substr(0, kMakrotext));
  if (neu) {
    m = M.anzahl + 1;
    M.anzahl = m;
    kbase::put_fixed(M.name[m], kMakroname, kurz);
    std::memset(M.sprache[m], ' ', kMakrosprache);
  }
  kbase::put_fixed(M.text[m], kMakrotext, text);
  std::string sprache = kbase::pad(kbase::quoted_item(M.sprache_von(m), 52), 52);
  if (DIALOG.bstext(text_nr(3774, "Makrotext Spracherkennung"), sprache, std::int64_t(kMakrosprache)) == 0)
    kbase::put_fixed(M.sprache[m], kMakrosprache, sprache);
  return 0;
}

int MAKROS_SICHERN(std::string_view name) {
  std::string inhalt;
  for (std::int64_t i = 1; i <= MAKROTABELLE.anzahl; ++i) {
    inhalt.append(MAKROTABELLE.name_von(i)).append("\n");
    inhalt.append(MAKROTABELLE.text_von(i)).append("\n");
    inhalt.append(MAKROTABELLE.sprache_von(i)).append("\n");
  }
  std::string pfad(kbase::trim_right(name));
  if (pfad.size() > 1020) pfad.resize(1020);
  return kshell::detail::textdatei_schreiben(pfad + ".CAD", inhalt) == 0 ? 0 : 1;
}

int MAKROS_SPEICHERN() {
  using namespace kshell;
  if (!DIALOG.bsname) return 0;
  // The default lies in the user's data folder: the installation may be
  // read-only. A name as long as the file routine keeps (1020) is taken.
  std::string name =
      kbase::windows_path(kbase::user_data_path(std::string(sprachkuerzel(CSYSI4.sprache)) + "makrouser"));
  for (;;) {
    if (DIALOG.bsname(text_nr(732, "Dateiname ohne extension"), name, 1020) != 0) return 0;
    if (!DIALOG.tdatnam || DIALOG.tdatnam(kbase::trim_right(name)) == 0) break;
  }
  if (MAKROS_SICHERN(name) != 0) {
    meldung_out24(text_nr(733, "Fehler beim Speichern"));
    return 1;
  }
  return 0;
}

void Q_KOMMANDONAME(const std::int64_t& gruppe, const std::int64_t& nummer, char* name,
                    std::int64_t laenge) {
  if (laenge <= 0) return;
  std::memset(name, ' ', std::size_t(laenge));
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
    if (KOMMANDOTABELLE.gruppe[i] == gruppe && KOMMANDOTABELLE.nummer[i] == nummer) {
      std::memcpy(name, KOMMANDOTABELLE.name[i], std::min<std::size_t>(kKommandoname, std::size_t(laenge)));
      return;
    }
  }
}

void Q_KOMMANDOBESCHREIBUNG(std::string_view name, char* ergebnis, std::int64_t laenge) {
  using kshell::detail::gleich_ueber;
  if (kbase::used_length(name) == 0 || laenge <= 0) return;
  auto setzen = [&](std::string_view t) {
    std::memset(ergebnis, ' ', std::size_t(laenge));
    std::memcpy(ergebnis, t.data(), std::min(t.size(), std::size_t(laenge)));
  };
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
    const auto n = KOMMANDOTABELLE.name_von(i);
    const auto b = KOMMANDOTABELLE.beschreibung_von(i);
    if (kbase::used_length(n) && kbase::used_length(b) && gleich_ueber(n, name, kKommandoname)) {
      setzen(b);
      return;
    }
  }
  for (std::int64_t i = 1; i <= MAKROTABELLE.anzahl; ++i) {
    const auto n = MAKROTABELLE.name_von(i);
    const auto s = MAKROTABELLE.sprache_von(i);
    if (kbase::used_length(n) && kbase::used_length(s) && gleich_ueber(n, name, kMakroname)) {
      setzen(s);
      return;
    }
  }
}

void Q_KOMMANDONUMMER(char* name, std::int64_t laenge, std::int64_t& gruppe, std::int64_t& nummer) {
  using namespace kshell;
  if (laenge < 0) laenge = 0;
  for (std::int64_t i = 0; i < laenge; ++i) name[i] = kbase::upper_l1(name[i]);
  detail::Textdatei d;
  if (detail::benutzertext_lesen(installordner() + "deu\\kommando.cad", kKommandosatz, "", d) != 0) return;
  gruppe = 0;
  nummer = 0;
  const std::string gesucht(name, std::size_t(laenge));
  std::size_t n = kbase::used_length(gesucht);
  for (const std::string& zeile : d.zeilen) {
    const std::string r = spalten(zeile, 1, 80);
    if (r[0] == '%' && r[1] == '%') continue;
    const std::string nm = detail::gross(r.substr(0, 20));
    const std::size_t l = kbase::used_length(nm);
    if (l == 0) break;  // the end of the list
    if (l < n) n = l;
    if (nm.substr(0, n) == kbase::pad(gesucht, std::max<std::size_t>(n, gesucht.size())).substr(0, n)) {
      std::int64_t g = 0, nr = 0;
      if (ganzzahl(r.substr(20, 8), g) && ganzzahl(r.substr(28, 8), nr)) {
        gruppe = g;
        nummer = nr;
      }
      return;
    }
  }
}
