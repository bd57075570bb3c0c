#include "platform/eingabe.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "core/base/abbruch.h"
#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "platform/dienste.h"
#include "platform/fensterprozedur.h"
#include "platform/zeichnen.h"

namespace kshell {

EingabeHaken EHAKEN;
bool (*befehl_laeuft)() = nullptr;
bool (*nachschub)() = nullptr;
bool (*vorab_getippt)() = nullptr;
std::uint64_t bildaufbauten = 0;
void (*zeigerposition_haken)(double, double) = nullptr;

namespace {
std::deque<Ereignis> schlange;

// The character events of a typed text: one a byte up to a NUL, then the
// terminator (0: none).
std::vector<Ereignis> getippt(const std::string& text, int abschluss) {
  std::vector<Ereignis> z;
  Ereignis e;
  e.art = Ereignis::Zeichen;
  for (char c : text) {
    if (c == '\0') break;
    e.code = static_cast<unsigned char>(c);
    z.push_back(e);
  }
  if (abschluss > 0) {
    e.code = abschluss;
    z.push_back(e);
  }
  return z;
}
}  // namespace

std::deque<Ereignis>& warteschlange() { return schlange; }

bool zeile_angefangen() {
  for (auto it = schlange.rbegin(); it != schlange.rend(); ++it)
    if (it->art == Ereignis::Zeichen) return it->code != 13 && it->code != 27;
  return false;
}

void warte_hs(std::int64_t hundertstel) {
  const std::int64_t bis = kbase::monotonic_hundredths() + hundertstel;
  for (std::int64_t jetzt = kbase::monotonic_hundredths(); jetzt < bis; jetzt = kbase::monotonic_hundredths()) {
    if (EHAKEN.warten) EHAKEN.warten(false);
    kbase::monotonic_sleep(std::min<std::int64_t>(bis - jetzt, 5));
  }
}

namespace {

// Carries out the window commands in the queue (menu, toolbar, speech, the
// close box), in their order, as the pump does when it comes to them: what
// they type goes to the end of the queue, behind the input queued before
// and after them, so the next prompt reads the same characters in the same
// order as without the poll. Other events stay where they are.
void fensterbefehle_ausfuehren() {
  if (!EHAKEN.befehl) return;
  for (std::size_t i = 0; i < schlange.size();) {
    if (schlange[i].art != Ereignis::Befehl) {
      ++i;
      continue;
    }
    const int id = schlange[i].code;
    schlange.erase(schlange.begin() + std::ptrdiff_t(i));
    EHAKEN.befehl(id);
  }
}

}  // namespace

void fenster_bedienen() {
  static std::chrono::steady_clock::time_point zuletzt{};
  const auto jetzt = std::chrono::steady_clock::now();
  if (jetzt - zuletzt < std::chrono::milliseconds(kBedienabstandMs)) return;
  zuletzt = jetzt;
  if (EHAKEN.warten) EHAKEN.warten(false);
  if (schlange.empty() && vorab_getippt) vorab_getippt();
  // A menu's or a spoken Escape types its key only when carried out.
  fensterbefehle_ausfuehren();
}

bool escape_abfragen() {
  fenster_bedienen();
  if (!kbase::escape_abholen()) return false;
  for (auto it = schlange.begin(); it != schlange.end(); ++it)
    if (it->art == Ereignis::Zeichen && it->code == 27) {
      schlange.erase(it);
      break;
    }
  return true;
}

namespace {
int letzte_skriptzeile = 0;

// The exit query's answer kept while a command runs, and the Escapes the
// command's waits got for it.
struct Ende {
  bool da = false;
  std::string text;
  int escapes = 0;
} ende;

bool laeuft_befehl() { return befehl_laeuft && befehl_laeuft(); }

// At every wait while an answer of the exit query is kept: true (the wait
// gets Escape) while the command runs; once none runs the answer is typed
// in front of the queue, so the next command line is the quit command.
bool ende_escape() {
  if (!ende.da) return false;
  if (laeuft_befehl()) {
    if (++ende.escapes <= kEndeEscapesHoechstens) return true;
    ende = Ende{};
    nebenbei_melden(1, kbase::L1("Programm nicht beendet: der laufende Befehl endet nicht mit Esc"));
    return false;
  }
  const std::vector<Ereignis> zeichen = getippt(ende.text, 13);
  schlange.insert(schlange.begin(), zeichen.begin(), zeichen.end());
  ende = Ende{};
  return false;
}

}  // namespace

void ende_tippen(const std::string& text) {
  if (!laeuft_befehl()) {
    tippen(text, 13);
    return;
  }
  ende.da = true;
  ende.text = text;
  ende.escapes = 0;
  // A computation that polls for a break ends as by Escape.
  kbase::escape_setzen();
}

bool ende_steht_an() { return ende.da; }

int eingabe_skriptzeile() { return letzte_skriptzeile; }

void einreihen(const Ereignis& e) {
  // Escape also breaks off a computation that does not wait for input.
  if (e.art == Ereignis::Zeichen && e.code == 27) kbase::escape_setzen();
  schlange.push_back(e);
}

void tippen(const std::string& text, int abschluss) {
  // Through einreihen, so that an Escape typed by a menu, a spoken word or
  // the window's keys breaks off a busy command as a script's key does.
  for (const Ereignis& e : getippt(text, abschluss)) einreihen(e);
}

namespace {

// Device coordinates of a client point: x the column, y upward from the last
// row of the drawing area.
void geraet_xy(int cx, int cy, double& x, double& y) {
  x = cx;
  y = Z.geraet.letzte_zeile - cy;
}

void position(const Ereignis& e, double& x, double& y) {
  int cx = e.x, cy = e.y;
  if (EHAKEN.cursor_position) EHAKEN.cursor_position(cx, cy);
  geraet_xy(cx, cy, x, y);
}

int knopf_von(unsigned zustand) {
  switch (zustand) {
    case kLinks: return 1;
    case kMitte: return 2;
    case kRechts: return 3;
    case kExtra1:
    case kExtra2: return 4;
    default: return 0;
  }
}

// Takes the next event; false when there is none (after waiting if asked)
// or when the window rebuilt the picture while this call let it handle its
// events.
bool naechstes(bool blockieren, Ereignis& e) {
  const std::uint64_t stand = bildaufbauten;
  for (;;) {
    if (oeffnungen_laufen()) oeffnungen_pruefen();
    if (bildaufbauten != stand) return false;
    if (!schlange.empty()) {
      e = schlange.front();
      schlange.pop_front();
      return true;
    }
    // Let the window deliver what it has without waiting.
    if (EHAKEN.warten) EHAKEN.warten(false);
    if (!schlange.empty()) continue;
    if (nachschub && nachschub()) continue;
    if (!blockieren) return false;
    if (EHAKEN.warten && !nachschub) {
      EHAKEN.warten(true);
      continue;
    }
    // Nothing can come any more: a script that ran out, or no window.
    if (EHAKEN.nichts_mehr) {
      EHAKEN.nichts_mehr();
    } else {
      std::exit(3);
    }
    return false;
  }
}

}  // namespace
}  // namespace kshell

void W_EINGABE(const int& block, int& taste, double& x, double& y, int& knopf, int& rad) {
  using kshell::Ereignis;
  taste = 0;
  knopf = 0;
  rad = 0;
  Ereignis e;
  for (;;) {
    if (kshell::ende_escape()) {
      taste = 27;
      kbase::escape_loeschen();
      return;
    }
    if (!kshell::naechstes(block != 0, e)) return;
    kshell::letzte_skriptzeile = e.skriptzeile;
    switch (e.art) {
      case Ereignis::Zeichen:
        taste = e.code;
        // The core has the key now: no computation is to break off by it.
        if (taste == 27) kbase::escape_loeschen();
        return;
      case Ereignis::Taste:
        if (e.code == kTasteF5) {
          rad = 120;
        } else if (e.code == kTasteF6) {
          rad = -120;
        } else if (e.code == kTasteF7) {
          knopf = 2;
        } else {
          taste = e.code;
        }
        return;
      case Ereignis::Bewegung:
        kshell::position(e, x, y);
        knopf = kshell::knopf_von(e.zustand);
        if (e.hauptfenster) return;
        knopf = 0;
        break;
      case Ereignis::KnopfAb:
        kshell::position(e, x, y);
        if (e.hauptfenster) {
          knopf = e.code;
          return;
        }
        if (e.code == 1 && kshell::zeigerposition_haken) kshell::zeigerposition_haken(x, y);
        break;
      case Ereignis::KnopfAuf:
        kshell::position(e, x, y);
        if (e.hauptfenster) return;
        if (e.code == 1 && kshell::zeigerposition_haken) kshell::zeigerposition_haken(x, y);
        break;
      case Ereignis::Rad:
        kshell::position(e, x, y);
        if (e.hauptfenster) {
          rad = e.rad;
          return;
        }
        break;
      case Ereignis::Befehl:
        // Dispatched to the window procedure, which may type a command.
        if (kshell::EHAKEN.befehl) kshell::EHAKEN.befehl(e.code);
        break;
      case Ereignis::Beenden:
        // A quit request while the interpreter runs has no effect.
        break;
    }
  }
}
