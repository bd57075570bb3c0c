// The command lookup (commands, macros, screen menus) and the command input
// line of the interpreter.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "graphics/bildaufbau.h"
#include "graphics/eingabewarten.h"
#include "graphics/geraet.h"
#include "graphics/zeileneditor.h"
#include "plans/check.h"
#include "plans/massstab.h"
#include "plans/projekt.h"
#include "platform/eingabe.h"
#include "platform/skript.h"
#include "shell/sysdatei.h"
#include "shell/bildschirmmenue.h"
#include "shell/bildschirmmenue_aus.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"

namespace {

unsigned char gross(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c == 0xE4 || c == 0xF6 || c == 0xFC) return static_cast<unsigned char>(c - 32);
  return c;
}

// The next item from the read position: its start, its text (upper case)
// and the position behind the blank that ends it. False when there is none.
bool naechstes_wort(std::int64_t& anfang, std::string& wort, std::int64_t& ende) {
  const auto& z = KOMMANDOZEILE;
  std::int64_t p = z.lesepos;
  while (p <= z.laenge && static_cast<unsigned char>(z.text[p - 1]) <= ' ') ++p;
  if (p > z.laenge) return false;
  anfang = p;
  wort.clear();
  while (p <= z.laenge && z.text[p - 1] != ' ' && wort.size() < 256) wort += char(gross(static_cast<unsigned char>(z.text[p - 1]))), ++p;
  while (p <= z.laenge && z.text[p - 1] != ' ') ++p;
  ende = p + 1;
  return true;
}

// The rule of the command and macro names: the first entry that agrees in
// the first m characters; a shorter prefix must be unique. 0 none, -1
// ambiguous, else the entry.
template <class Name>
std::int64_t suchen(const std::string& wort, std::int64_t anzahl, std::size_t feld, Name name) {
  const std::size_t m = std::min(wort.size(), feld);
  const std::string_view w(wort.data(), m);
  auto passt = [&](std::int64_t i) {
    const std::string_view n = name(i);
    return n[0] != '%' && n.substr(0, m) == w;
  };
  for (std::int64_t j = 1; j <= anzahl; ++j) {
    if (!passt(j)) continue;
    if (m != kbase::used_length(name(j)))
      for (std::int64_t k = j + 1; k <= anzahl; ++k)
        if (passt(k)) return -1;
    return j;
  }
  return 0;
}

}  // namespace

int KOMMANDO_SUCHEN(std::int64_t& gruppe, std::int64_t& nummer) {
  auto& z = KOMMANDOZEILE;
  for (int tiefe = 0;; ++tiefe) {
    std::int64_t anfang = 0, ende = 0;
    std::string wort;
    if (!naechstes_wort(anfang, wort, ende)) return 1;
    const std::int64_t k = suchen(wort, KOMMANDOTABELLE.anzahl, kKommandoname,
                                  [](std::int64_t i) { return KOMMANDOTABELLE.name_von(i); });
    if (k < 0) return 1;
    if (k > 0) {
      z.lesepos = ende;
      gruppe = KOMMANDOTABELLE.gruppe[k];
      nummer = KOMMANDOTABELLE.nummer[k];
      return 0;
    }
    const std::int64_t m = suchen(wort, MAKROTABELLE.anzahl, kMakroname,
                                  [](std::int64_t i) { return MAKROTABELLE.name_von(i); });
    if (m < 0) return 1;
    if (m > 0) {
      if (tiefe >= kshell::kMakroTiefeMax) {
        OUT24(kbase::L1("Makro ruft sich selbst auf: Abbruch nach ") + std::to_string(kshell::kMakroTiefeMax) +
              " Aufrufen");
        return 1;
      }
      // The item and its blank give way to the macro text and one blank.
      // The blank stays also behind a text that fills all 60 characters:
      // it separates the text from what was typed behind the name.
      const std::int64_t bis = std::min(ende - 1, z.laenge);
      BSDEL(z.text, kKommandozeileLaenge, anfang, bis, z.laenge);
      z.lesepos = anfang;
      std::string t(kbase::trim_right(MAKROTABELLE.text_von(m)));
      t += ' ';
      BSINS(z.text, kKommandozeileLaenge, z.lesepos, z.laenge, t.data(), std::int64_t(t.size()), 1,
            std::int64_t(t.size()));
      continue;
    }
    const std::size_t mm = std::min(wort.size(), kMenueLabel);
    for (std::int64_t i = 1; i <= MENUETABELLE.anzahl; ++i) {
      if (MENUETABELLE.name_von(i).substr(0, mm) != std::string_view(wort.data(), mm)) continue;
      // The menu becomes the current one; the history is left as it is, so
      // the back entry still leads where it led before.
      MENUETABELLE.aktuell = i;
      if (kshell::SCHLEIFE.menueaus) kshell::SCHLEIFE.menueaus();
      BSDEL(z.text, kKommandozeileLaenge, anfang, std::min(ende - 1, z.laenge), z.laenge);
      z.lesepos = anfang;
      gruppe = nummer = 0;
      return 0;
    }
    return 1;
  }
}

namespace {

// Entry p of the current menu chosen. True: the line holds its command.
bool menue_eintrag(std::int64_t p) {
  MENUETABELLE_t& T = MENUETABELLE;
  const std::int64_t m = T.aktuell;
  if (m < 1 || m > T.anzahl || p > T.zeilen[m] || p > kMenuezeilenMax) return false;
  if (p == 1 && T.hilfe == 1) {
    OUT24("Menu help not implemented");
    return false;
  }
  const std::string_view b(T.befehl[m][p - 1], kMenueBefehl);
  const std::string befehl(kbase::trim_right(b));
  // A blank row stays a blank row even before a back keyword is known.
  if (befehl.empty()) {
    GKBEEP();
    return false;
  }
  if (b.substr(0, 19) == std::string_view(T.rueck_befehl, 19)) {
    kshell::menue_zurueck();
    MENUAUS();
    return false;
  }
  if (b[0] == '>') {
    const std::string ziel = kbase::pad(b.substr(1, 19), 24);
    for (std::int64_t k = 1; k <= T.anzahl; ++k) {
      if (std::string_view(T.label[k][0], 24) != ziel) continue;
      kshell::menue_vor(k);
      MENUAUS();
      break;
    }
    return false;
  }
  kshell::zeile_einfuegen(befehl);
  GKHIST(befehl);
  return true;
}

// A click on empty drawing area: the point starts the next pick and the
// line becomes the command of that click.
bool leerklick(double xd, double yd, std::int64_t meldung_nr, const char* meldung, std::int64_t befehl_nr,
               const char* befehl) {
  double x = 0, y = 0;
  GKDCWC(xd, yd, x, y, std::max<std::int64_t>(kplan::aktueller_massstab(), 0), 1);
  if (CHECK(1) != 0) return false;
  SET_INILOC_PICK(x, y);
  OUT24I(1, kbase::trim_right(kdialog::text_nr(meldung_nr, kbase::L1(meldung))));
  const std::string b(kbase::trim_right(kdialog::text_nr(befehl_nr, befehl)));
  kshell::zeile_einfuegen(b);
  GKHIST(b);
  return true;
}

}  // namespace

int KOMMANDO_EINGABE() {
  // What is typed ahead stays; every line made here goes in at the read
  // position in front of it.
  auto& z = KOMMANDOZEILE;
  if (z.lesepos > z.laenge) {
    z.setzen("");
    z.lesepos = 1;
    z.laenge = 0;
  }
  MENUETABELLE_t& T = MENUETABELLE;
  for (;;) {
    // The long texts of the current menu's entries, shown while the pointer
    // is on them.
    std::string eintraege;
    gint anzahl = 0;
    if (T.aktuell >= 1 && T.aktuell <= T.anzahl) {
      anzahl = std::min(T.zeilen[T.aktuell], kMenuezeilenMax);
      for (gint r = 0; r < anzahl; ++r) eintraege.append(T.langtext[T.aktuell][r], kMenueLangtext);
    }
    std::string antwort(kEditpuffer, ' ');
    gint laenge = 0, wahl = 0, segment = 0, pickid = 0;
    double x = T.zeiger_x, y = T.zeiger_y;
    const int s = CHOICE_EVENT(0, "KOMMANDO", 8, eintraege, gint(kMenueLangtext), anzahl, ">", 1,
                               BILDZEILEN.eingabe, 1, "P", 1, antwort.data(), gint(kEditpuffer), laenge, 1,
                               T.zeiger_x, T.zeiger_y, x, y, wahl, segment, pickid);
    S_ZEIGERPOSITION(x, y);
    if (s == 1 || wahl == -1) {
      TABLETT_MODUS = 0;
      return 1;
    }
    if (wahl == 0) {
      std::string t(kbase::trim_right(antwort.substr(0, std::size_t(std::clamp<gint>(laenge, 0, gint(kEditpuffer))))));
      t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
      if (t.empty()) continue;
      kshell::zeile_einfuegen(t);
      return 0;
    }
    if (wahl >= 1) {
      if (menue_eintrag(wahl)) return 0;
      continue;
    }
    if (wahl <= kshell::kKontextAddieren && wahl >= kshell::kKontextAttribut3) {
      if (kshell::kontext_eingabe(wahl, segment, pickid, x, y) == 0) return 0;
      continue;
    }
    if (wahl == -992) {
      if (leerklick(x, y, 3746, "letzter Planzustand", 3747, "zurueck")) return 0;
    } else if (wahl == -991) {
      if (leerklick(x, y, 3744, "löschen", 3745, "loeschen 1")) return 0;
    }
  }
}

int MAKRODATEI_WAHL() {
  std::string name;
  do {
    if (kdialog::bsname(kdialog::text_nr(430, "Dateiname"), name, 80) != 0) return 0;
  } while (TDATNAM(name) != 0);
  const std::string pfad = std::string(kbase::trim_right(name)) + ".CAD";
  std::string meldung;
  if (kshell::makrodatei_lesen(pfad, &meldung) == 0) return 0;
  OUT24(meldung.empty() ? kshell::detail::nicht_gelesen_text(pfad, kdialog::text_nr(432, "Datei existiert nicht"))
                        : meldung);
  return 1;
}
