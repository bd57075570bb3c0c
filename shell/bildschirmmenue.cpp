#include "shell/bildschirmmenue.h"

#include <algorithm>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/speicher.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "platform/dienste.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "shell/sysdatei.h"

MENUETABELLE_t MENUETABELLE;

MENUETABELLE_t::MENUETABELLE_t() {
  leeren();
  std::memset(rueck_label, ' ', sizeof rueck_label);
  std::memset(rueck_befehl, ' ', sizeof rueck_befehl);
  std::memset(rueck_text, ' ', sizeof rueck_text);
}

void MENUETABELLE_t::leeren() {
  anzahl = 0;
  std::fill(std::begin(zeilen), std::end(zeilen), 0);
  // 2.5 MB of blank rows, read as blanks without being written (only the
  // pages of the menus read get memory of their own).
  kbase::speicher_leeren(label, sizeof label);
  kbase::speicher_leeren(befehl, sizeof befehl);
  kbase::speicher_leeren(langtext, sizeof langtext);
  std::fill(std::begin(verlauf), std::end(verlauf), 1);
  verlauf_pos = 1;
  aktuell = 1;
}

namespace kshell {

void menue_vor(std::int64_t m) {
  MENUETABELLE_t& T = MENUETABELLE;
  T.verlauf_pos = T.verlauf_pos + 1 > kMenueVerlauf ? 1 : T.verlauf_pos + 1;
  T.verlauf[T.verlauf_pos] = m;
  T.aktuell = m;
}

void menue_zurueck() {
  MENUETABELLE_t& T = MENUETABELLE;
  T.verlauf_pos = T.verlauf_pos - 1 < 1 ? kMenueVerlauf : T.verlauf_pos - 1;
  T.aktuell = T.verlauf[T.verlauf_pos] < 1 ? 1 : T.verlauf[T.verlauf_pos];
}

namespace {

// Characters of a record of a menu file that are read: label, command and
// long text.
constexpr std::size_t kMenuesatz = kMenueLabel + kMenueBefehl + kMenueLangtext;
void zeile_setzen(std::int64_t m, std::int64_t r, std::string_view l, std::string_view b, std::string_view t) {
  kbase::put_fixed(MENUETABELLE.label[m][r], kMenueLabel, l);
  kbase::put_fixed(MENUETABELLE.befehl[m][r], kMenueBefehl, b);
  kbase::put_fixed(MENUETABELLE.langtext[m][r], kMenueLangtext, t);
}

void block_beginnen(std::int64_t m) {
  if (m > kMenuesBildschirmMax) return;
  MENUETABELLE.zeilen[m] = 0;
  std::memset(MENUETABELLE.label[m], ' ', sizeof MENUETABELLE.label[m]);
  std::memset(MENUETABELLE.befehl[m], ' ', sizeof MENUETABELLE.befehl[m]);
  std::memset(MENUETABELLE.langtext[m], ' ', sizeof MENUETABELLE.langtext[m]);
}

// The columns the reader reads of each line of a menu file: of a comment
// ("%") the first, of a line whose label is blank (a menu's end) the
// label's, of any other the record's.
std::vector<std::size_t> menue_spalten(const detail::Textdatei& d) {
  std::vector<std::size_t> s;
  for (const std::string& z : d.zeilen) {
    const std::string_view label = std::string_view(z).substr(0, std::min(z.size(), kMenueLabel));
    s.push_back(kbase::used_length(label) == 0 ? kMenueLabel : z[0] == '%' ? 1 : kMenuesatz);
  }
  return s;
}

// Shown in the menu column when the screen-menu side is there.
void zeigen() {
  if (DIALOG.menuaus) DIALOG.menuaus();
}

}  // namespace
}  // namespace kshell

int MENUEDATEI_LESEN(std::string_view pfad) { return kshell::menuedatei_lesen(pfad, nullptr); }

int kshell::menuedatei_lesen(std::string_view pfad, std::string* meldung) {
  if (meldung) meldung->clear();
  MENUETABELLE_t& T = MENUETABELLE;
  kbase::put_fixed(T.rueck_label, kMenueLabel, text_nr(1265, kbase::L1("LETZTES MENÜ")));
  kbase::put_fixed(T.rueck_befehl, kMenueBefehl, text_nr(1266, kbase::L1("#LETZTES MENÜ")));
  kbase::put_fixed(T.rueck_text, kMenueLangtext, text_nr(1267, kbase::L1("zurück zum letzten Menü")));
  detail::Textdatei d;
  if (detail::benutzertext_lesen(pfad, kMenuesatz, "rmenue", d) != 0) {
    GKSTERR("rmenue", "Fehler beim Oeffnen");
    return 1;
  }
  if (T.anzahl >= kMenuesBildschirmMax) return 0;
  // A file chosen by name, or the user's own, that holds what no record
  // can (a control character or a tab where a record is read) is not taken
  // at all: a binary file would else fill the menus with its bytes. Of
  // every line the columns of a record are read, whatever follows them and
  // however long it is; a comment is not read beyond its "%". What the
  // reader did not take as written (a stray lone CR that ended a line,
  // which makes the rest of a comment an entry) is said beside the work.
  if (meldung) {
    std::string warum;
    if (const detail::Formfehler f = detail::formfehler(d, menue_spalten(d), warum); f.zeile > 0) {
      *meldung = detail::formfehler_text("Menüdatei", f, warum, pfad);
      GKSTERR("rmenue", *meldung);
      return 1;
    }
    if (!d.hinweis.empty()) nebenbei_melden(0, d.hinweis);
  }
  std::int64_t menue = T.anzahl + 1;
  std::int64_t zeile = 0;
  std::int64_t im_block = 1;
  block_beginnen(menue);
  for (std::size_t i = 0;; ++i) {
    if (i >= d.zeilen.size()) {
      if (d.lesefehler) {
        GKSTERR("rmenue", "Fehler beim Lesen");
        return 1;
      }
      T.anzahl = menue;
      T.aktuell = 1;
      return 0;
    }
    const std::string z = detail::spalten(d.zeilen[i], 1, 104);
    bool block_ende = false;
    if (kbase::used_length(std::string_view(z).substr(0, kMenueLabel)) == 0) {
      block_ende = true;
    } else {
      if (z[0] != '%') {
        ++zeile;
        if (zeile <= kMenuezeilenMax) {
          T.zeilen[menue] = zeile;
          zeile_setzen(menue, zeile - 1, z.substr(0, 25), detail::gross(z.substr(25, 20)), z.substr(45, 59));
        }
      }
      ++im_block;
      if (im_block > kMenueBlockZeilenMax) block_ende = true;
      if (im_block == 2) {
        zeile_setzen(menue, 1, std::string_view(T.rueck_label, kMenueLabel),
                     std::string_view(T.rueck_befehl, kMenueBefehl), std::string_view(T.rueck_text, kMenueLangtext));
        T.zeilen[menue] = 2;
        zeile = 2;
      }
    }
    if (block_ende) {
      if (menue >= kMenuesBildschirmMax) {
        T.anzahl = kMenuesBildschirmMax;
        T.aktuell = 1;
        return 0;
      }
      ++menue;
      zeile = 0;
      im_block = 1;
      block_beginnen(menue);
    }
  }
}

void MENUE_PRUEFEN() {
  const MENUETABELLE_t& T = MENUETABELLE;
  for (std::int64_t m = 1; m <= T.anzahl; ++m) {
    if (T.zeilen[m] < 2) continue;
    for (std::int64_t r = 1; r < T.zeilen[m] && r < kMenuezeilenMax; ++r) {
      const std::string_view b(T.befehl[m][r], kMenueBefehl);
      const std::size_t n = kbase::used_length(b);
      if (n == 0 || b[0] == '#') continue;
      if (b[0] == '>') {
        const std::string ziel = kbase::pad(b.substr(1, 19), 24);
        bool gefunden = false;
        for (std::int64_t k = 1; k <= T.anzahl && !gefunden; ++k)
          gefunden = std::string_view(T.label[k][0], 24) == ziel;
        if (!gefunden) GKSERR(("Menue nicht gefunden: " + std::string(b)).substr(0, 80));
        continue;
      }
      if (!kshell::kommando_oder_makro_da(b.substr(0, n)))
        GKSERR(("Kommando/Makro fehlt: " + std::string(b.substr(0, n))).substr(0, 80));
    }
  }
}

int MENUE_LES() {
  using namespace kshell;
  MENUETABELLE_t& T = MENUETABELLE;
  T.leeren();
  std::string pfad;
  if (SYSDATEI_SUCHEN("MENUE.CAD", sprachordner(), pfad) != 0 || MENUEDATEI_LESEN(pfad) != 0) {
    GKSERR("Fehler beim Lesen der Datei MENUE.CAD");
    return 1;
  }
  const std::string sp = sprachordner();
  MENUEDATEI_LESEN(sp + "MENUEFEM.CAD");
  // The user's menus are checked as a file chosen by name: a damaged file
  // is refused whole and said, the installation's menus stay.
  const std::string eigene = schreibpfad(sp, "MENUEUSR.CAD");
  std::string meldung;
  if (menuedatei_lesen(kbase::path_exists(eigene) ? eigene : sp + "MENUEUSR.CAD", &meldung) != 0 && !meldung.empty())
    nebenbei_melden(1, meldung);
  // One macro per menu, and one more for the back entry. A full macro table
  // takes no more of them.
  for (std::int64_t n = 1; n <= T.anzahl + 1; ++n) {
    const std::string name(kbase::trim_right(n <= T.anzahl ? T.name_von(n) : std::string_view(T.rueck_label, kMenueLabel)));
    const std::string text = "MENAUS " + kbase::quoted_item(name, kMakrotext - 7);
    if (!MAKROTABELLE.anhaengen("MENU-" + std::to_string(n), text, name)) break;
  }
  MENUE_PRUEFEN();
  return 0;
}

int MENUE_WAEHLEN() {
  using namespace kshell;
  MENUETABELLE_t& T = MENUETABELLE;
  if (!DIALOG.bstext) return 0;
  // The answer lives in the first entry of the dialogue buffer, whose
  // content is the default.
  char* const puffer = CSTRING.eintrag[0];
  std::string a(puffer, kCstringEintrag);
  if (DIALOG.bstext(text_nr(3673, kbase::L1("Menüname")), a, std::int64_t(kCstringEintrag)) != 0) return 0;
  a = kbase::pad(a, kCstringEintrag);
  const std::size_t n = std::min<std::size_t>(kbase::used_length(a), kMenueLabel);
  for (std::size_t i = 0; i < n; ++i) a[i] = kbase::upper_l1(a[i]);
  std::memcpy(puffer, a.data(), kCstringEintrag);
  const std::string gesucht = a.substr(0, n);
  const std::string_view rueck = kbase::trim_right(std::string_view(T.rueck_label, kMenueLabel));
  if (n > 0 && detail::beginnt_mit(a, rueck) && T.aktuell >= 1 && T.aktuell <= T.anzahl) {
    for (std::int64_t r = 1; r < T.zeilen[T.aktuell] && r < kMenuezeilenMax; ++r) {
      if (std::string_view(T.label[T.aktuell][r], n) == gesucht) {
        menue_zurueck();
        zeigen();
        return 0;
      }
    }
  }
  for (std::int64_t m = 1; m <= T.anzahl; ++m) {
    if (std::string_view(T.label[m][0], n) == gesucht) {
      menue_vor(m);
      zeigen();
      return 0;
    }
  }
  meldung_out24(text_nr(3674, kbase::L1("Menü wurde nicht gefunden")));
  return 0;
}

void S_ZEIGERPOSITION(const double& x, const double& y) {
  MENUETABELLE.zeiger_x = x;
  MENUETABELLE.zeiger_y = y;
}
