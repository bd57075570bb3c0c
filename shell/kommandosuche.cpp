// The command lookup (commands, macros, screen menus) and the command input
// line of the interpreter.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"
#include "shell/platform/eingabe.h"
#include "shell/platform/skript.h"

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
      const std::int64_t bis = std::min(ende - 1, z.laenge);
      BSDEL(z.text, kKommandozeileLaenge, anfang, bis, z.laenge);
      z.lesepos = anfang;
      std::string t(kbase::trim_right(MAKROTABELLE.text_von(m)));
      t += ' ';
      if (t.size() > kMakrotext) t.resize(kMakrotext);
      BSINS(z.text, kKommandozeileLaenge, z.lesepos, z.laenge, t.data(), std::int64_t(t.size()), 1,
            std::int64_t(t.size()));
      continue;
    }
    const std::size_t mm = std::min(wort.size(), kMenueLabel);
    for (std::int64_t i = 1; i <= MENUETABELLE.anzahl; ++i) {
      if (MENUETABELLE.name_von(i).substr(0, mm) != std::string_view(wort.data(), mm)) continue;
      kshell::menue_vor(i);
      if (kshell::SCHLEIFE.menueaus) kshell::SCHLEIFE.menueaus();
      BSDEL(z.text, kKommandozeileLaenge, anfang, std::min(ende - 1, z.laenge), z.laenge);
      z.lesepos = anfang;
      gruppe = nummer = 0;
      return 0;
    }
    return 1;
  }
}

int KOMMANDO_EINGABE() {
  // The typed line (keys of the window, menu and toolbar clicks typed as
  // text); Return completes it, Esc aborts.
  auto& z = KOMMANDOZEILE;
  z.setzen("");
  z.lesepos = 1;
  z.laenge = 0;
  std::string zeile;
  for (;;) {
    int taste = 0, knopf = 0, rad = 0;
    double x = 0, y = 0;
    W_EINGABE(1, taste, x, y, knopf, rad);
    if (taste == 8) {
      if (!zeile.empty()) zeile.pop_back();
    } else if (taste == 27) {
      TABLETT_MODUS = 0;
      return 1;
    } else if (taste == 13) {
      std::string t(kbase::trim_right(zeile));
      t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
      kshell::protokoll("EINGABE: " + t);
      if (t.size() > std::size_t(kKommandozeileLaenge)) t.resize(std::size_t(kKommandozeileLaenge));
      z.setzen(t);
      return 0;
    } else if (taste > 0 && taste < 256) {
      zeile += char(taste);
    }
  }
}

int MAKRODATEI_WAHL() {
  std::string name(80, ' ');
  if (kdialog::bstext(kdialog::text_nr(430, "Dateiname"), name, 80) != 0) return 0;
  const std::string pfad = std::string(kbase::trim_right(name)) + ".CAD";
  if (MAKRODATEI_LESEN(pfad) == 0) return 0;
  OUT24(kdialog::text_nr(432, "Datei existiert nicht"));
  return 1;
}
