/*
 * Adds, changes and copies the loads of a plane frame. A load's kind is 100 times the load type
 * plus the position in that type's menu; fragen turns it into value prompts, and werte_fragen puts
 * the answers into numbered slots. A new load is built from RP_AKTUELL and the values in RP_NEU,
 * while a change edits RP_AKTUELL and its own values. Storing reads the row back into RP_AKTUELL
 * and redraws it, so that shared record must be filled afresh before the next load. Remembered
 * answers are kept in E, separately for adding and changing.
 */
#include "frame/lastbefehle.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/system/befehlstabelle.h"
#include "design/stbq.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "frame/befehlshilfe.h"
#include "frame/lastzeichnung.h"
#include "frame/planelemente.h"
#include "graphics/segmente.h"
#include "plans/check.h"

using namespace krahmen;
using I8 = std::int64_t;

namespace {

using kzeichnen::txt;

// The remembered defaults of one command's value prompts.
struct Werte {
  // The two constants below fill these fields by position, so a new or moved field must be matched
  // in both.
  double knoten, winkel, linie, rechts, abstand, laenge, einzel, moment, ts, dt, streckenmoment, sprung, knick;
  // Only the change command's: its shared values of the displacements
  // and rotations (C, D).
  double verschiebung, verdrehung;
};
// Read in field order: the second number, -90, is winkel, the fifth, 0.5, is abstand.
constexpr Werte kAddieren{10, -90, 5, 5, 0.5, 1, 40, 25, 20, 30, 10, 0.01, 0.01, 10, 10};
constexpr Werte kAendern{10, 0, 10, 10, 0, 10, 10, 10, 50, 40, 10, 0.01, 1e-5, 0.01, 1e-5};

// The choices are menu positions counted from 1. Names with a_ belong to the change command, the
// others to the add command.
struct Erinnert {
  Werte add = kAddieren, aend = kAendern;
  I8 lastfall = 1, typ = 1, knotenart = 1, lokal = 1, global = 1, richtung = 2;
  double faktor = 1.0, lastwinkel = -90;
  I8 a_wahl = 2, a_lastfall = 1, a_kategorie = 1;
  double a_faktor = 1.0;
};
Erinnert E;

// One value prompt: its text, the remembered value, limits, decimals and
// the slot (slot 1 of a line load fills slot 2 too).
struct Frage {
  I8 nr;
  const char* text;
  // A pointer to member, so one table of prompts works on E.add as well as on E.aend.
  double Werte::*wert;
  double unten, oben;
  I8 dez;
  int slot;
};
constexpr double G = 1e10;

// The value prompts of a kind for the add (aendern false) or the change
// command; empty for a kind without prompts.
std::vector<Frage> fragen(I8 art, bool aendern) {
  using W = Werte;
  // The change command shares one value (A) among the forces and line
  // loads, one (B) among the moments, and one each among the displacements
  // and jumps (C) and the rotations and kinks (D).
  double W::*last = aendern ? &W::knoten : &W::linie;
  // Through this sharing, a node force changed to 25 makes 25 the proposed value when a line load
  // or single load is changed next.
  double W::*einzel = aendern ? &W::knoten : &W::einzel;
  double W::*moment = &W::moment;
  const I8 ab = aendern ? 6391 : 6394;  // the distance prompt of the local single loads
  // The hundreds digit is the load type: 1 node, 2 member in local direction, 3 member in global
  // direction. The add menu yields only 101 and 102 of the node kinds; 103 and 104 matter for
  // changing loads that already exist.
  switch (art) {
    case 101: return {{6380, "Knotenlast(KN)", &W::knoten, -G, G, 2, 1}, {6384, "Globaler Winkel (°)", &W::winkel, -360, 360, 2, 2}};
    case 102: return {{6381, "Knotenmoment(KNm)", aendern ? &W::moment : &W::knoten, -G, G, 2, 1}};
    case 103:
      return {{6382, "Knotenverschiebung (m)", aendern ? &W::verschiebung : &W::knoten, -G, G, 2, 1},
              {6384, "Globaler Winkel (°)", &W::winkel, -360, 360, 2, 2}};
    case 104: return {{6383, "Knotenverdrehung (rad)", aendern ? &W::verdrehung : &W::knoten, -G, G, 2, 1}};
    case 201: return {{6388, "konstante Linienlast (KN/m)", last, -G, G, 3, 1}};
    case 202:
      // The distance sits in slot 3 here because slot 2 holds the right-hand value; single loads
      // keep their distance in slot 2.
      return {{6389, "Trapezlast links (KN/m)", last, -G, G, 3, 1},
              {6390, "Trapezlast rechts (KN/m)", &W::rechts, -G, G, 3, 2},
              {6391, "Abstand von Knoten 1 (m)", &W::abstand, 0, 1000, 3, 3},
              {6392, "Lastlänge (m)", &W::laenge, 0.01, 1000, 3, 4}};
    case 203:
      return {{6393, "Einzellast (KN)", einzel, -G, G, 3, 1}, {ab, "Abstand von Knoten 1 (m)", &W::abstand, 0, 1000, 3, 2}};
    case 204:
      return {{6395, "Einzelmoment (KNm)", moment, -G, G, 3, 1}, {ab, "Abstand von Knoten 1 (m)", &W::abstand, 0, 1000, 3, 2}};
    case 205: return {{6396, "Eigengewicht (KN/m)", last, -G, G, 3, 1}};
    case 206: return {{6397, "Gleichmäßige Erwärmung ts (°)", &W::ts, -1000, 1000, 1, 1}};
    case 207:
      return {{6398, aendern ? "Ungleichmäßige Erwärmung delta_t (°)" : "Ungleichmäßige Erwärmung delta t (°)", &W::dt,
               -1000, 1000, 1, 1}};
    case 208:
      return {{6437, "Streckenmoment (kNm/m)", aendern ? &W::moment : &W::streckenmoment, -1000, 1000, 1, 1}};
    case 209:
      return {{6438, "Sprung (m)", aendern ? &W::verschiebung : &W::sprung, -1000, 1000, 3, 1},
              {ab, "Abstand von Knoten 1 (m)", &W::abstand, 0, 1000, 3, 2}};
    case 210:
      return {{6439, "Knick (rad)", aendern ? &W::verdrehung : &W::knick, -1000, 1000, 4, 1},
              {ab, "Abstand von Knoten 1 (m)", &W::abstand, 0, 1000, 3, 2}};
    case 301: return {{6406, "konstante Linienlast (KN/m)", last, -G, G, 3, 1}};
    case 302:
      return {{6407, "Trapezlast links (KN/m)", last, -G, G, 3, 1},
              {6408, "Trapezlast rechts (KN/m)", &W::rechts, -G, G, 3, 2},
              {6409, "Abstand von Knoten 1 auf dem Stab (m)", &W::abstand, 0, 1000, 3, 3},
              {6410, "Lastlänge auf dem Stab (m)", &W::laenge, 0.01, 1000, 3, 4}};
    case 303:
      return {{6411, "Einzellast (KN)", einzel, -G, G, 3, 1},
              {6409, "Abstand von Knoten 1 auf dem Stab (m)", &W::abstand, 0, 1000, 3, 2}};
  }
  return {};
}

// Asks the values of a kind into the slots; a line load's one value is
// both of its slots.
void werte_fragen(I8 art, bool aendern, Lastwerte& w) {
  Werte& r = aendern ? E.aend : E.add;
  for (const Frage& f : fragen(art, aendern)) {
    // A reference into E, so the answer is remembered as soon as it is given, even if a later
    // prompt of the same load is broken off.
    double& v = r.*(f.wert);
    gefragt(kzeichnen::zahl(f.nr, f.text, v, f.unten, f.oben, f.dez));
    w[std::size_t(f.slot)] = v;
    const bool beide = art == 201 || art == 205 || art == 301;
    if (beide && f.slot == 1) w[2] = v;
  }
}

// The action category of the first load (row order) of a load case; 0 for
// none.
I8 kategorie_des_lastfalls(I8 lastfall) {
  // Word 10 of a row is its load case, word 9 its category. The first match decides, even if its
  // category is 0.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == TYP_LAST && E_FELD.I(r, 10) == lastfall) return E_FELD.I(r, 9);
  return 0;
}

// A node of a frame member: a point that at least one member uses.
bool stabknoten(I8 p) {
  if (p <= 0) return false;
  I8 n = 0;
  // Counts the members at the point in n; a number of 0 or less is no point and is turned away
  // before.
  PTEST(p, n, 0, TYP_STAB);
  return n > 0;
}
void kein_knoten() { kzeichnen::fehler(6386, "Das war kein Knoten eines Rahmenelements"); }

// A new load from RP_AKTUELL (kind, load case, category, member or node)
// and RP_NEU, read back and drawn.
void neue_last() {
  // Passed as 0 to ask for a new row; RPEIN hands back its number for reading and drawing.
  I8 n = 0;
  geschafft(RPEIN(n));
  geschafft(RPLES(n));
  geschafft(RPAUS(n));
}

// Load n written back from RP_AKTUELL, read again and redrawn.
void last_schreiben(I8 n) {
  // Deleted first because RPAUS draws the load anew under the same segment number.
  GDSG(n);
  geschafft(RPEIN(n));
  geschafft(RPLES(n));
  geschafft(RPAUS(n));
}

// The label offset of a local member load: the signed distance of the
// point from the member line (positive on its left).
void lokale_lage(double x, double y, Lastwerte& w) {
  // The member line comes from RS_AKTUELL, which must hold the load's member before the call.
  const auto& a = RS_AKTUELL;
  double xf = 0, yf = 0, e = 0, t = 0;
  V2LOTF(a.X[1], a.Y[1], a.X[2], a.Y[2], x, y, xf, yf, e, t);
  // Only the distance across the member is kept, not the place along it: for a member from (0, 0)
  // to (4, 0) and the point (1, 2), slot 10 becomes 0 and slot 11 becomes 2.
  w[10] = 0;
  w[11] = e;
}

// The member a member load goes on and the place of its label.
void stablast_platzieren(bool lokal) {
  double px = 0, py = 0;
  const I8 s = element_picken(lokal ? 6399 : 6412, "an welchen Stab", TYP_STAB, px, py);
  RP_AKTUELL.stab = s;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  double x = x0, y = y0;
  gefragt(BSLOC(txt(lokal ? 6400 : 6413, "Lage der Last"), x, y, x0, y0, 7));
  I8 r = s;
  // Reads the picked member into RS_AKTUELL; both branches below need its end points.
  geschafft(RSLES(r));
  if (lokal) {
    lokale_lage(x, y, RP_NEU);
  } else {
    // Global loads keep the label as an offset from the member's first node: node (2, 3) and point
    // (2.5, 4) give 0.5 and 1.
    RP_NEU[10] = x - RS_AKTUELL.X[1];
    RP_NEU[11] = y - RS_AKTUELL.Y[1];
  }
}

void knotenlast_platzieren() {
  auto& p = RP_AKTUELL;
  double x = 0, y = 0;
  if (!stabknoten(punkt_fangen(6385, "an welchen Knoten", x, y))) kein_knoten();
  // Member 0 marks a load that sits on a node.
  p.x = x, p.y = y, p.stab = 0;
  double lx = x, ly = y;
  gefragt(BSRAST(txt(6387, "Lage der Last"), lx, ly, x, y, 7));
  // Stored relative to the node, not as plan coordinates.
  RP_NEU[10] = lx - x;
  RP_NEU[11] = ly - y;
}

// Every other load of the load case gets the picked load's factor or
// category, each redrawn.
void lastfall_angleichen(I8 n, I8 lastfall, bool faktor, double f, I8 kategorie) {
  // Keeps one factor and one category per load case. Each round loads another row into RP_AKTUELL,
  // so afterwards the record no longer holds the picked load.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (r == n || E_FELD.typ(r) != TYP_LAST || E_FELD.I(r, 10) != lastfall) continue;
    geschafft(RPLES(r));
    if (faktor) RP_AKTUELL.werte[kLastFaktor] = f;
    else RP_AKTUELL.kategorie = kategorie;
    last_schreiben(r);
  }
}

}  // namespace

// Offers load cases 1 to 10 and, as entry 11, a free number from 1 to max. Returns 1 with lf
// unchanged when either dialogue reports a non-zero status.
int Q_LASTFALL(const I8& max, I8& lf) {
  std::vector<std::string> e;
  const std::string lf_text = txt(7350, "LF");
  for (int i = 1; i <= 10; ++i) e.push_back(lf_text + " " + std::to_string(i));
  e.push_back(txt(6357, "beliebig"));
  std::size_t len = 1;
  for (const auto& s : e) len = std::max(len, s.size());
  std::string alle;
  // The menu takes its entries as one string of equal-width fields, so each is padded to the
  // longest: "LF 10" has 5 characters and "beliebig" 8, giving 11 fields of 8.
  for (const auto& s : e) alle += kbase::pad(s, len);
  // A load case of 11 preselects the free entry; above 11 the list starts at entry 1, but the
  // number prompt still proposes lf.
  I8 wahl = lf >= 1 && lf <= 11 ? lf : 1;
  if (BSWAHLD(txt(6356, "Lastfallnummer"), alle.data(), I8(len), 11, wahl) != 0) return 1;
  if (wahl <= 10) {
    lf = wahl;
    return 0;
  }
  I8 n = lf;
  if (BSINTD(txt(6356, "Lastfallnummer"), n, 1, max) != 0) return 1;
  lf = n;
  return 0;
}

namespace krahmen {
void lastbefehle_zuruecksetzen() { E = {}; }
}  // namespace krahmen

int RP_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  return befehl_ausfuehren([]() -> int {
    auto& p = RP_AKTUELL;
    p.punkt = p.stab = 0;
    p.x = p.y = 0;
    // 20 is also the most load cases that LFK_GET_KOMBINATIONEN accepts.
    gefragt(Q_LASTFALL(20, E.lastfall));
    gefragt(kzeichnen::zahl(6358, "Lastfaktor", E.faktor, 0.001, 1000, 3));
    RP_NEU[kLastFaktor] = E.faktor;
    // A load case that already has loads passes on its category; the user is asked only when it
    // has none. Load case, factor and category then hold for the whole run of the command.
    I8 kategorie = kategorie_des_lastfalls(E.lastfall);
    if (kategorie <= 0) {
      kategorie = p.kategorie;
      gefragt(STBQ_EINWIRKUNG(kategorie));
    }
    const I8 lastfall = E.lastfall;
    for (;;) {
      gefragt(kzeichnen::wahl(6359, "Lasttyp", {{6360, "Knotenlast"}, {6361, "lokale Stablast"}, {6362, "globale Stablast"}},
                              E.typ));
      I8 sub = 1;
      if (E.typ == 1) {
        gefragt(kzeichnen::wahl(6363, "Knotenlasten", {{6364, "Kraft"}, {6365, "Moment"}}, E.knotenart));
        sub = E.knotenart;
      } else if (E.typ == 2) {
        // The position in this list becomes part of the stored kind, so the order must stay: "ts"
        // is sixth and gives 206. A new kind belongs at the end, with its prompts in fragen.
        gefragt(kzeichnen::wahl(6368, "lokale Stablast",
                                {{6369, "Linienlast"}, {6370, "Trapezlast"}, {6371, "Einzellast"}, {6372, "Einzelmoment"},
                                 {6373, "Eigengewicht"}, {6374, "ts"}, {6375, "delta t"}, {6434, "Streckenmoment"},
                                 {6435, "Sprung"}, {6436, "Knick"}},
                                E.lokal));
        sub = E.lokal;
      } else {
        gefragt(kzeichnen::wahl(6376, "globale Stablast", {{6377, "Linienlast"}, {6378, "Trapezlast"}, {6379, "Einzellast"}},
                                E.global));
        sub = E.global;
        gefragt(kzeichnen::wahl(6401, "globale Lastrichtung", {{6402, "horizontal"}, {6403, "vertikal"}, {6404, "beliebig"}},
                                E.richtung));
        // Slot 9 holds the load direction in degrees: 0 horizontal, -90 vertical, otherwise the
        // angle asked. Only global member loads set it here.
        if (E.richtung == 1) RP_NEU[9] = 0;
        else if (E.richtung == 2) RP_NEU[9] = -90;
        else {
          gefragt(kzeichnen::zahl(6405, "Globaler Lastwinkel (°)", E.lastwinkel, -1e10, 1e10, 3));
          RP_NEU[9] = E.lastwinkel;
        }
      }
      // Type 3 with the second entry gives 302, the global trapezoidal load.
      const I8 art = 100 * E.typ + sub;
      werte_fragen(art, false, RP_NEU);
      // Set in every round, because neue_last has read the previous load back into the record.
      p.art = art, p.lastfall = lastfall, p.kategorie = kategorie;
      if (E.typ == 1) knotenlast_platzieren();
      else stablast_platzieren(E.typ == 2);
      neue_last();
    }
  });
}

int RP_AENDERN() {
  if (CHECK(1) != 0) return 1;
  return befehl_ausfuehren([]() -> int {
    double px = 0, py = 0;
    const I8 n = element_picken(6414, "welche Rahmenlast ändern ?", TYP_LAST, px, py);
    gefragt(kzeichnen::wahl(6415, "Rahmenlast ändern",
                            {{6416, "alles"}, {6417, "Last"}, {6418, "Lastfall"}, {6419, "Lastfaktor"},
                             {6420, "Lastart"}, {6421, "Lastlage"}, {6422, "Last kopieren"}},
                            E.a_wahl));
    // Choice 1 runs through the steps for values, load case, factor and category one after the
    // other; moving the label (6) and copying (7) run only when chosen themselves.
    I8 b = E.a_wahl;
    auto& p = RP_AKTUELL;
    I8 r = n;
    if (b == 1 || b == 2) {
      // Each step reads the load again before it edits, since an earlier step may have left
      // another load in RP_AKTUELL.
      geschafft(RPLES(r));
      werte_fragen(p.art, true, p.werte);
      last_schreiben(n);
    }
    if (b == 1 || b == 3) {
      gefragt(Q_LASTFALL(20, E.a_lastfall));
      // Looked up before the load is moved, so that its own old category is not taken for that of
      // the target load case.
      const I8 kategorie = kategorie_des_lastfalls(E.a_lastfall);
      geschafft(RPLES(r));
      p.lastfall = E.a_lastfall;
      if (kategorie > 0) p.kategorie = kategorie;
      last_schreiben(n);
      // The target load case has no category yet, so the category step follows at once. E.a_wahl
      // changes too, and the next call therefore preselects that entry.
      if (kategorie <= 0 && b == 3) E.a_wahl = b = 5;
    }
    if (b == 1 || b == 4) {
      gefragt(kzeichnen::zahl(6358, "Lastfaktor", E.a_faktor, 0, 100, 2));
      geschafft(RPLES(r));
      p.werte[kLastFaktor] = E.a_faktor;
      last_schreiben(n);
      // The load case is handed over by value, so it stays the same while the loop refills
      // RP_AKTUELL.
      lastfall_angleichen(n, p.lastfall, true, E.a_faktor, 0);
    }
    if (b == 1 || b == 5) {
      gefragt(STBQ_EINWIRKUNG(E.a_kategorie));
      geschafft(RPLES(r));
      p.kategorie = E.a_kategorie;
      last_schreiben(n);
      lastfall_angleichen(n, p.lastfall, false, 0, E.a_kategorie);
    }
    if (b == 6) {
      double x0 = 0, y0 = 0;
      INILOC(x0, y0);
      double x = x0, y = y0;
      gefragt(BSRAST(txt(6387, "Lage der Last"), x, y, x0, y0, 7));
      geschafft(RPLES(r));
      // Kinds 201 to 210 keep the signed distance from the member, the others an offset from the
      // point p.x, p.y of the record.
      if (p.art > 200 && p.art < 300) {
        lokale_lage(x, y, p.werte);
      } else {
        p.werte[10] = x - p.x;
        p.werte[11] = y - p.y;
      }
      last_schreiben(n);
    }
    if (b == 7) {
      geschafft(RPLES(r));
      // A copy is needed because neue_last overwrites RP_AKTUELL; every new load thus starts from
      // the picked one and keeps its load case, category and kind.
      const RP_AKTUELL_t quelle = p;
      for (;;) {
        RP_AKTUELL_t neu = quelle;
        if (quelle.art < 200) {
          double x = 0, y = 0;
          if (!stabknoten(punkt_fangen(6385, "an welchen Knoten", x, y))) {
            kein_knoten();
            // A point without a frame member stores nothing and the node is asked again.
            continue;
          }
          neu.x = x, neu.y = y, neu.stab = 0;
        } else {
          neu.stab = element_picken(6423, "Last an welchen Rahmen kopieren ?", TYP_STAB, px, py);
        }
        p = neu;
        // New loads take their values from RP_NEU, so the source's values, including factor and
        // label offset, are put there for each copy.
        RP_NEU = quelle.werte;
        neue_last();
      }
    }
    return 0;
  });
}

namespace krahmen {

// Makes adding and changing loads known as commands 8 and 10 of group 30, the group that also
// holds the bearing commands.
void lastbefehle_anmelden() {
  kshell::befehl_eintragen(30, 8, &RP_ADDIEREN);
  kshell::befehl_eintragen(30, 10, &RP_AENDERN);
}

}  // namespace krahmen
