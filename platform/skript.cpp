/*
 * Turns the lines of a script into input events and keeps the transcript. skript_aus_text stores
 * the lines and installs weiter and vorab as callbacks for the input side; both take lines at the
 * shared position pos and hand them to ausfuehren, which queues events or acts at once through the
 * hooks. Dialogs take their answers from the same position, so a line that has been used is not
 * offered again. Transcript lines go through protokoll into memory and, while one is open, into a
 * file.
 */
#include "platform/skript.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/base/fixtext.h"
#include "platform/eingabe.h"
#include "platform/zeichnen.h"

namespace kshell {

// The hooks may stay null: FOTO and GROESSE then do nothing, STATUSZEILE logs a bare heading, and
// FENSTERTASTE is reported as not understood.
void (*foto_haken)(const std::string&) = nullptr;
std::vector<std::string> (*statuszeile_haken)() = nullptr;
void (*groesse_haken)(int, int) = nullptr;
void (*fenstertaste_haken)(int) = nullptr;

namespace {

// Blank and comment lines are kept too, so that index + 1 is the line number in the script.
std::vector<std::string> zeilen;
std::size_t pos = 0;
// Stays true after the last line has been used: it says that a script was set, not that lines
// remain.
bool aktiv = false;
std::vector<std::string> protokoll_speicher;
std::FILE* protokoll_datei = nullptr;

std::string gross(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The item word and the rest after one blank.
void teilen(const std::string& z, std::string& wort, std::string& rest) {
  std::size_t b = z.find(' ');
  wort = z.substr(0, b);
  rest = b == std::string::npos ? std::string() : z.substr(b + 1);
}

// Looks the name up without regard to case, then tries STRG+letter, then a decimal number. STRG+C
// gives 'C' - 'A' + 1 = 3. The result is -1 for anything else, such as an empty name, 0 or 12X.
int tastencode(const std::string& name) {
  const std::string n = gross(name);
  struct {
    const char* name;
    int code;
  } static const tab[] = {
      {"ENTER", 13},        {"ESC", 27},           {"BS", 8},           {"TAB", 9},
      {"F3", kTasteF3},     {"F4", kTasteF4},      {"F5", kTasteF5},    {"F6", kTasteF6},
      {"F7", kTasteF7},     {"POS1", kTastePos1},  {"ENDE", kTasteEnde}, {"HOCH", kTasteHoch},
      {"RUNTER", kTasteRunter}, {"LINKS", kTasteLinks}, {"RECHTS", kTasteRechts},
      {"EINFG", kTasteEinfg}, {"ENTF", kTasteEntf},
  };
  for (const auto& t : tab)
    if (n == t.name) return t.code;
  if (n.size() == 6 && n.compare(0, 5, "STRG+") == 0 && n[5] >= 'A' && n[5] <= 'Z') return n[5] - 'A' + 1;
  char* ende = nullptr;
  long v = std::strtol(n.c_str(), &ende, 10);
  if (!n.empty() && *ende == '\0' && v > 0 && v < 100000) return int(v);
  return -1;
}

unsigned knopfzustand(const std::string& w) {
  const std::string n = gross(w);
  if (n == "LINKS" || n == "1") return kLinks;
  if (n == "MITTE" || n == "2") return kMitte;
  if (n == "RECHTS" || n == "3") return kRechts;
  if (n == "EXTRA" || n == "4") return kExtra1;
  if (n == "UMSCHALT" || n == "SHIFT") return kUmschalt;
  if (n == "STRG") return kStrg;
  return 0;
}

int knopfnummer(unsigned z) {
  switch (z) {
    case kMitte: return 2;
    case kRechts: return 3;
    case kExtra1: return 4;
    default: return 1;
  }
}

// Device coordinates to the client point of an event.
Ereignis maus(Ereignis::Art art, double x, double y) {
  Ereignis e;
  e.art = art;
  // A double outside the range of int must not be cast, so the value is limited first; infinities
  // and NaN become 0. The cast cuts the fraction: 10.9 becomes 10.
  auto ganz = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e6, 1e6)) : 0; };
  e.x = ganz(x);
  // Script y counts upward, window rows downward: with letzte_zeile 599, y 100 becomes row 499.
  e.y = Z.geraet.letzte_zeile - ganz(y);
  return e;
}

void unverstanden(const std::string& z) { protokoll("SKRIPT? " + z); }

// Turns line nr (from 1) into events; false for lines that give none.
bool ausfuehren(const std::string& z, std::size_t nr) {
  std::string wort, rest;
  teilen(z, wort, rest);
  const std::string w = gross(wort);
  if (w == "ZEILE" || w == "TEXT") {
    auto& q = warteschlange();
    const std::size_t vor = q.size();
    tippen(kbase::from_utf8(rest), w == "ZEILE" ? 13 : 0);
    // Marks only the events this call has added, from index vor on; earlier ones keep their own
    // line number.
    for (std::size_t i = vor; i < q.size(); ++i) q[i].skriptzeile = int(nr);
    return true;
  }
  if (w == "TASTE") {
    int c = tastencode(rest);
    if (c < 0) {
      unverstanden(z);
      return false;
    }
    Ereignis e;
    // Codes below 256 travel as characters, so ENTER and STRG+M, both 13, give the same event.
    e.art = c < 256 ? Ereignis::Zeichen : Ereignis::Taste;
    e.code = c;
    einreihen(e);
    return true;
  }
  if (w == "FENSTERTASTE") {
    const int c = tastencode(rest);
    if (c < 0 || !fenstertaste_haken) {
      unverstanden(z);
      return false;
    }
    // The window queues what it makes of the key (nothing while a dialog
    // holds the input).
    const std::size_t vor = warteschlange().size();
    fenstertaste_haken(c);
    // When the key produced no event, false lets weiter go on to the next line instead of
    // returning with nothing queued.
    return warteschlange().size() > vor;
  }
  if (w == "MENUE" || w == "SCHLIESSEN") {
    Ereignis e;
    e.art = Ereignis::Befehl;
    e.code = w == "SCHLIESSEN" ? kBefehlEndeAbfrage : std::atoi(rest.c_str());
    if (e.code <= 0) {
      unverstanden(z);
      return false;
    }
    einreihen(e);
    return true;
  }
  if (w == "KLICK" || w == "BEWEGEN" || w == "RAD") {
    std::istringstream in(rest);
    double x = 0, y = 0;
    if (!(in >> x >> y)) {
      unverstanden(z);
      return false;
    }
    if (w == "RAD") {
      int d = 0;
      in >> d;
      Ereignis e = maus(Ereignis::Rad, x, y);
      e.rad = d;
      einreihen(e);
      return true;
    }
    unsigned zustand = 0;
    std::string k;
    while (in >> k) zustand |= knopfzustand(k);
    if (w == "BEWEGEN") {
      Ereignis e = maus(Ereignis::Bewegung, x, y);
      e.zustand = zustand;
      einreihen(e);
      return true;
    }
    // Without a recognised button word the click is a left one. The press has to be queued before
    // the release.
    if (!zustand) zustand = kLinks;
    Ereignis ab = maus(Ereignis::KnopfAb, x, y);
    ab.code = knopfnummer(zustand);
    ab.zustand = zustand;
    Ereignis auf = maus(Ereignis::KnopfAuf, x, y);
    auf.code = ab.code;
    einreihen(ab);
    einreihen(auf);
    return true;
  }
  if (w == "FOTO") {
    if (foto_haken) foto_haken(rest);
    return false;
  }
  if (w == "STATUSZEILE") {
    const std::vector<std::string> t = statuszeile_haken ? statuszeile_haken() : std::vector<std::string>{};
    if (t.empty()) protokoll("STATUSZEILE:");
    for (const std::string& x : t) protokoll("STATUSZEILE: " + x);
    return false;
  }
  if (w == "GROESSE") {
    int b = 0, h = 0;
    if (std::sscanf(rest.c_str(), "%d %d", &b, &h) != 2 || b < 1 || h < 1) {
      unverstanden(kbase::from_utf8(z));
      return false;
    }
    if (groesse_haken) groesse_haken(b, h);
    return false;
  }
  if (w == "WARTEN") {
    // Another program's turn (tests of two programs on one file): waits
    // until the file exists, at most the given seconds (60).
    std::string datei = rest;
    int sekunden = 60;
    // The last word counts as seconds only when it is not empty and all digits, so paths may hold
    // blanks: "a b.txt 5" waits up to 5 seconds for "a b.txt", while "a b.txt" alone is taken
    // whole.
    if (const auto b = rest.rfind(' '); b != std::string::npos && rest.find_first_not_of("0123456789", b + 1) == std::string::npos &&
                                        b + 1 < rest.size()) {
      datei = rest.substr(0, b);
      sekunden = std::atoi(rest.c_str() + b + 1);
    }
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
    std::error_code ec;
    while (!std::filesystem::exists(datei, ec) && std::chrono::steady_clock::now() < bis)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return false;
  }
  if (w == "ANTWORT") {
    // An answer nobody asked for.
    protokoll("SKRIPT: Antwort ohne Dialog: " + kbase::from_utf8(rest));
    return false;
  }
  unverstanden(kbase::from_utf8(z));
  return false;
}

bool leer_oder_kommentar(const std::string& z) {
  std::size_t i = z.find_first_not_of(" \t");
  return i == std::string::npos || z[i] == '#';
}

// Passes over lines that give no event until one does; false means the script is used up. pos is
// advanced before ausfuehren runs, so it then equals the line's number counted from 1.
bool weiter() {
  while (pos < zeilen.size()) {
    const std::string z = zeilen[pos++];
    if (leer_oder_kommentar(z)) continue;
    if (ausfuehren(z, pos)) return true;
  }
  return false;
}

// The next item, when it is typed input (a line, text or a key) or a window
// command (a menu identifier, the close box), put into the queue as typed or
// clicked while a long command runs; anything else waits for the next prompt
// or dialog.
bool vorab() {
  // Searches with a copy of pos: when the item has to wait, pos is unchanged and weiter or a
  // dialog finds it later.
  std::size_t p = pos;
  while (p < zeilen.size() && leer_oder_kommentar(zeilen[p])) ++p;
  if (p >= zeilen.size()) return false;
  std::string wort, rest;
  teilen(zeilen[p], wort, rest);
  const std::string w = gross(wort);
  if (w != "ZEILE" && w != "TEXT" && w != "TASTE" && w != "FENSTERTASTE" && w != "MENUE" && w != "SCHLIESSEN")
    return false;
  pos = p + 1;
  return ausfuehren(zeilen[p], pos);
}

}  // namespace

// Replaces the current script and starts at its first line. A carriage return at a line's end is
// removed; in files with CR LF it would otherwise become part of key names and texts.
bool skript_aus_text(const std::string& inhalt) {
  zeilen.clear();
  pos = 0;
  std::istringstream in(inhalt);
  for (std::string z; std::getline(in, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    zeilen.push_back(z);
  }
  aktiv = true;
  nachschub = &weiter;
  vorab_getippt = &vorab;
  return true;
}

// When the file cannot be opened, a script set before stays in force.
bool skript_laden(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f) return false;
  std::stringstream s;
  s << f.rdbuf();
  return skript_aus_text(s.str());
}

bool skript_aktiv() { return aktiv; }

namespace {

// The dialog number of an answer for a dialog box ("510 wahl 1055 2"):
// a number followed by a word; 0 for any other answer.
int dialognummer(const std::string& rest) {
  std::istringstream in(rest);
  std::string nummer, wort;
  if (!(in >> nummer >> wort)) return 0;
  // At most 9 digits, so that atoi cannot overflow an int.
  if (nummer.find_first_not_of("0123456789") != std::string::npos || nummer.size() > 9) return 0;
  // The letter tells an answer for a box from a colour: "255 0 128" gives 0, "510 wahl 1055 2"
  // gives 510.
  if (!std::isalpha(static_cast<unsigned char>(wort[0]))) return 0;
  return std::atoi(nummer.c_str());
}

// The rest of the next line when it is an answer for dialog `dialog` (0:
// an answer for no dialog box).
std::optional<std::string> naechste_antwort(int dialog) {
  if (!aktiv) return std::nullopt;
  std::size_t p = pos;
  while (p < zeilen.size() && leer_oder_kommentar(zeilen[p])) ++p;
  if (p >= zeilen.size()) return std::nullopt;
  std::string wort, rest;
  teilen(zeilen[p], wort, rest);
  // An answer for another dialog stays unread, as pos moves only on a match.
  if (gross(wort) != "ANTWORT" || dialognummer(rest) != dialog) return std::nullopt;
  pos = p + 1;
  if (dialog == 0) return kbase::from_utf8(rest);
  const std::size_t b = rest.find(' ');
  return kbase::from_utf8(rest.substr(rest.find_first_not_of(' ', b)));
}

}  // namespace

std::optional<std::string> skript_antwort() { return naechste_antwort(0); }

std::optional<std::string> skript_dialogantwort(int dialog) {
  // 0 must not get through here: it would match the answers that carry no box number.
  return dialog > 0 ? naechste_antwort(dialog) : std::nullopt;
}

// Empties an existing file of that name. Lines already in memory are kept but not written to the
// new file.
bool protokoll_oeffnen(const std::string& pfad) {
  protokoll_schliessen();
  protokoll_datei = std::fopen(pfad.c_str(), "wb");
  return protokoll_datei != nullptr;
}

void skript_zeile_zu_lang(int hoechstens) {
  const int nr = eingabe_skriptzeile();
  if (nr < 1 || std::size_t(nr) > zeilen.size()) return;
  std::string wort, rest;
  teilen(zeilen[std::size_t(nr - 1)], wort, rest);
  rest = kbase::from_utf8(rest);
  protokoll("SKRIPT: Zeile " + std::to_string(nr) + " zu lang (" + std::to_string(rest.size()) + " Zeichen, " +
            kbase::L1("höchstens ") + std::to_string(hoechstens) + "): " + rest);
}

// Takes 8-bit text: memory keeps it so, the file gets UTF-8. When 20001 lines are stored, the
// oldest 10001 are dropped.
void protokoll(const std::string& zeile) {
  protokoll_speicher.push_back(zeile);
  // The last 10000 lines at least; the older ones go in one block, not one
  // a line (a long scripted run would move the whole store every line).
  if (protokoll_speicher.size() > 20000)
    protokoll_speicher.erase(protokoll_speicher.begin(), protokoll_speicher.end() - 10000);
  if (protokoll_datei) {
    const std::string u = kbase::to_utf8(zeile) + "\n";
    std::fwrite(u.data(), 1, u.size(), protokoll_datei);
    std::fflush(protokoll_datei);
  }
}

// Gives the live store, not a copy: a later protokoll call can move or drop lines, so references
// to single lines must not be held across it.
const std::vector<std::string>& protokoll_zeilen() { return protokoll_speicher; }

// Clearing the pointer makes a second call harmless and keeps protokoll from writing to a closed
// file.
void protokoll_schliessen() {
  if (protokoll_datei) std::fclose(protokoll_datei);
  protokoll_datei = nullptr;
}

}  // namespace kshell
