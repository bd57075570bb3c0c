/*
 * Asks for the presets and corners of a wall panel, stores the panel and draws it. The prompts
 * fill two shared records, WS_AKTUELL with the presets and RS_AKTUELL with the corners (indices 1
 * to 4). WS_ADDIEREN puts the corners in order, then stores, reads back and draws, in that
 * sequence, because WSAUS takes its corners from RS_AKTUELL and not from the panel number.
 */
#include "frame/wandscheiben.h"

#include <algorithm>
#include <bit>
#include <string>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/system/befehlstabelle.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "frame/befehlshilfe.h"
#include "frame/lastzeichnung.h"
#include "frame/planelemente.h"
#include "plans/check.h"

using namespace krahmen;
using I8 = std::int64_t;
using kzeichnen::txt;

namespace {

// One value of the presets: its prompt, where it lives, its limits and the
// decimals shown.
struct Vorgabe {
  const char* anfang;
  const char* ende;
  double WS_AKTUELL_t::*wert;
  double oben;
  I8 dezimalen;
};
// The order must match menu entries 2 to 7 of WS_vorbelegen, which index this table by entry - 2:
// "E-Modul" is entry 7 and index 5.
constexpr Vorgabe kVorgaben[] = {
    {"Balkenhöhe ho = ", " m neues ho ?", &WS_AKTUELL_t::ho, 10000, 3},
    {"Balkenhöhe hu = ", " m neues hu ?", &WS_AKTUELL_t::hu, 10000, 3},
    {"Wandscheibenbreite = ", " m  neue Wandscheibenbreite ?", &WS_AKTUELL_t::breite_w, 10, 3},
    {"Trägerbreite oben = ", " m  neue Trägerbreite oben ?", &WS_AKTUELL_t::breite_ho, 10, 3},
    {"Trägerbreite unten = ", " m  neue Trägerbreite unten ?", &WS_AKTUELL_t::breite_hu, 10, 3},
    {"E-Modul = ", " KN/m2 E-Modul ?", &WS_AKTUELL_t::e_modul, 1e10, 1},
};

void vorgabe_fragen(const Vorgabe& v) {
  double& w = WS_AKTUELL.*v.wert;
  const std::string prompt = txt(0, v.anfang) + kzeichnen::zahltext(w, v.dezimalen) + txt(0, v.ende);
  // The answer goes into a copy, so a prompt that ends the command inside gefragt leaves the
  // preset as it was.
  double neu = w;
  gefragt(BSREAL(prompt, neu, 0.0, v.oben));
  w = neu;
}

// The four corners: point prompts, a corner caught at the same point as the
// one before asked again.
void ecken_eingeben() {
  auto& a = RS_AKTUELL;
  for (int i = 1; i <= 4; ++i) a.P[std::size_t(i)] = 0;
  static constexpr const char* kText[4] = {"Punkt_1", "Punkt 2", "Punkt 3", "Punkt_4"};
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (std::size_t i = 1; i <= 4; ++i) {
    for (;;) {
      double x = x0, y = y0;
      I8 p = 0;
      gefragt(BSPKT(txt(0, kText[i - 1]), x, y, p, x0, y0, i == 1 ? 1 : 7));
      // Only caught points (p > 0) are compared; after a refusal x0, y0 still hold the last
      // accepted corner, so the prompt starts from there again.
      if (i > 1 && p > 0 && p == a.P[i - 1]) {
        kzeichnen::fehler(0, "Punkte identisch");
        continue;
      }
      a.P[i] = p, a.X[i] = x, a.Y[i] = y;
      x0 = x, y0 = y;
      break;
    }
  }
}

}  // namespace

namespace krahmen {

std::array<int, 4> ecken_reihenfolge(const double x[4], const double y[4]) {
  double xmin = x[0], ymin = y[0];
  for (int i = 1; i < 4; ++i) xmin = std::min(xmin, x[i]), ymin = std::min(ymin, y[i]);
  int erste = 0;
  double groesste = 0;
  for (int i = 0; i < 4; ++i) {
    // The squared distance is enough for comparing. Corners (0,0), (4,0), (4,3), (0,3) give 0, 16,
    // 25, 9, so index 2 comes first and the result is {2, 3, 0, 1}: entered counterclockwise, edge
    // 1-2 becomes the top and edge 3-4 the bottom.
    const double d = (x[i] - xmin) * (x[i] - xmin) + (y[i] - ymin) * (y[i] - ymin);
    if (d > groesste) groesste = d, erste = i;
  }
  return {erste, (erste + 1) % 4, (erste + 2) % 4, (erste + 3) % 4};
}

}  // namespace krahmen

int WS_vorbelegen() {
  return befehl_ausfuehren([]() -> int {
    I8 eintrag = 1;
    // The loop has no exit of its own; it ends only when a call in it does not return here.
    for (;;) {
      gefragt(kzeichnen::wahl(0, "WS_vorbelegen",
                              {{0, "alles"},
                               {0, "ho"},
                               {0, "hu"},
                               {0, "Breite_W"},
                               {0, "Breite_ho"},
                               {0, "Breite_hu"},
                               {0, "E-Modul"},
                               {0, "fakt_ho"},
                               {0, "fakt_hu"}},
                              eintrag));
      if (eintrag == 1) {
        for (const Vorgabe& v : kVorgaben) vorgabe_fragen(v);
      } else if (eintrag <= 7) {
        vorgabe_fragen(kVorgaben[eintrag - 2]);
      }
      // The factors keep their start-up value: nothing is asked for them.
    }
  });
}

int WS_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  return befehl_ausfuehren([]() -> int {
    I8 art = 1, wie_vor = 1;
    gefragt(kzeichnen::wahl(0, "WS_ADDIEREN", {{0, "beliebig"}, {0, "vertikal"}}, art));
    gefragt(kzeichnen::wahl(0, "Elementdaten wie vor", {{0, "ja"}, {0, "nein"}}, wie_vor));
    // The result is not looked at: once the presets return, the corner prompts follow.
    if (wie_vor == 2) WS_vorbelegen();
    ecken_eingeben();
    auto& a = RS_AKTUELL;
    // Copies, because reordering within RS_AKTUELL would overwrite corners still to be read.
    const double ex[4] = {a.X[1], a.X[2], a.X[3], a.X[4]}, ey[4] = {a.Y[1], a.Y[2], a.Y[3], a.Y[4]};
    const I8 ep[4] = {a.P[1], a.P[2], a.P[3], a.P[4]};
    const auto folge = ecken_reihenfolge(ex, ey);
    for (std::size_t i = 0; i < 4; ++i) {
      const auto k = std::size_t(folge[i]);
      a.X[i + 1] = ex[k], a.Y[i + 1] = ey[k], a.P[i + 1] = ep[k];
    }
    // Squares the panel up from x1, y1, x2 and y3; the entered corner 4 drops out. (4,3), (0,3.1),
    // (0.2,0), (4.1,0.1) become (4,3), (0,3), (0,0), (4,0). Corners 2 to 4 may have moved off
    // their caught points, so their point numbers are cleared; corner 1 keeps its own.
    if (art == 2) {
      const double x1 = a.X[1], y1 = a.Y[1], x2 = a.X[2], y3 = a.Y[3];
      a.X[2] = x2, a.Y[2] = y1;
      a.X[3] = x2, a.Y[3] = y3;
      a.X[4] = x1, a.Y[4] = y3;
      a.P[2] = a.P[3] = a.P[4] = 0;
    }
    I8 n = 0;
    geschafft(WSEIN(n));
    geschafft(WSLES(n));
    geschafft(WSAUS(n));
    return 0;
  });
}

int WSAUS(I8& n) {
  if (n <= 0) return 1;
  kzeichnen::segment_auf(n, kRahmenPrioritaet);
  lastzeichnung_zeile(n);
  const auto& a = RS_AKTUELL;
  const double x[5] = {a.X[1], a.X[2], a.X[3], a.X[4], a.X[1]};
  const double y[5] = {a.Y[1], a.Y[2], a.Y[3], a.Y[4], a.Y[1]};
  rahmen_linie(5, x, y);
  double ho = 0, hu = 0;
  const I8 f = E_FELD.I(n, 4);
  // Without a valid row f both depths stay 0 and the two beam lines fall on the panel edges.
  // Columns 7 and 8 hold the bit patterns of reals, so a numeric conversion would give wrong
  // depths.
  if (E_FELD.in_use_range(f)) {
    ho = std::bit_cast<double>(E_FELD.I(f, 7));
    hu = std::bit_cast<double>(E_FELD.I(f, 8));
  }
  // The depths are measured into the panel: with the top at y = 3 and ho = 0.5 the line lies at
  // 2.5, with the bottom at 0 and hu = 0.4 at 0.4.
  const double ox[2] = {a.X[1], a.X[2]}, oy[2] = {a.Y[1] - ho, a.Y[2] - ho};
  rahmen_linie(2, ox, oy);
  const double ux[2] = {a.X[3], a.X[4]}, uy[2] = {a.Y[3] + hu, a.Y[4] + hu};
  rahmen_linie(2, ux, uy);
  kzeichnen::segment_zu();
  // Undoes the setting made for row n above; a return added in between would have to do this and
  // close the segment as well.
  lastzeichnung_zeile(0);
  return 0;
}

namespace krahmen {

void wandscheiben_anmelden() {
  kshell::befehl_eintragen(30, 11, &WS_ADDIEREN);
  kshell::befehl_eintragen(30, 12, &WS_vorbelegen);
  // Starts from the existing entry and replaces only the drawing routine, so the other routines of
  // class 54 stay registered.
  kdb::klassen_routinen r = kdb::KLASSEN[54];
  r.aus = &WSAUS;
  kdb::klasse_eintragen(54, r);
}

}  // namespace krahmen
