/*
 * Presets new membrane elements and changes existing elements, supports and loads, either one
 * picked row or the selected rows of one kind. A change runs in a fixed order: a row is read into
 * the current record of its kind, the new values are asked, and the record is stored under a row
 * number. The read, store and draw calls take just the row, so the values travel through those
 * shared records. Menu answers and the load factor are kept in SCHEIBE_WAHL and offered again by
 * the next command.
 */
#include "fe/modell/scheibe.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "dialogue/auswahl.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/eigenschaftsdialoge.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/plattenbefehle.h"
#include "fe/modell/systemlinie.h"
#include "graphics/eingabewarten.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "platform/dienste.h"

namespace kfe {
ScheibeWahl SCHEIBE_WAHL;
}  // namespace kfe

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;
using Eintraege = std::initializer_list<std::pair<I8, std::string_view>>;

constexpr I8 kTyp[4] = {0, 310, 320, 330};  // by kind: element, support, load
// The values equal the entry positions of the first menu in SCHEIBE_AENDERN, whose answer is used
// directly as the kind and as index into kTyp. Reordering that menu means changing both.
enum Art : I8 { kElement = 1, kLager = 2, kLast = 3 };

void fehlerbox(I8 nr, std::string_view eingebaut) {
  const std::string t = txt(nr, eingebaut);
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
}

// A menu on the remembered entry, which takes the answer; 1 cancelled.
int menue(I8 nr, std::string_view titel, Eintraege e, I8& gemerkt) {
  I8 w = gemerkt;
  if (kzeichnen::wahl(nr, titel, e, w) != 0) return 1;
  // An answer outside the entries counts as a cancel, so the remembered entry stays within 1 to
  // the number of entries and can be used as an array index.
  if (w < 1 || w > static_cast<I8>(e.size())) return 1;
  gemerkt = w;
  return 0;
}

// A preset asked with 2 decimals; it changes only when the prompt is
// answered (a value refused by the limits and then cancelled stays out).
int zahl(I8 nr, std::string_view text, double& wert, double unten, double oben) {
  double v = wert;
  if (kzeichnen::zahl(nr, text, v, unten, oben, 2) != 0) return 1;
  wert = v;
  return 0;
}

// These three choose the routine by kind; whatever is neither element nor support is treated as a
// load.
int lesen(I8 art, I8 n) { return art == kElement ? FEDLES(n) : art == kLager ? FELLES(n) : FEPLES(n); }
int speichern(I8 art, I8 n) { return art == kElement ? FEDEIN(n) : art == kLager ? FELEIN(n) : FEPEIN(n); }
int zeichnen(I8 art, I8 n) { return art == kElement ? FEDAUS(n) : art == kLager ? FELAUS(n) : FEPAUS(n); }

// The first selected row of the type in row order, 0 when there is none.
I8 erste_selektierte(I8 typ) {
  // Row numbers start at 1, which leaves 0 free to mean that nothing was found.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == typ && kdb::selektiert(r)) return r;
  return 0;
}

// The element picked until its type fits; 1 cancelled.
int picken(I8 art, I8& zeile) {
  static constexpr std::pair<I8, std::string_view> prompt[4] = {
      {0, ""}, {7139, "Scheibenelement picken"}, {7140, "Lagerelement picken"}, {7141, "Lastelement picken"}};
  const auto& [nr, text] = prompt[art];
  for (;;) {
    I8 typ = 0, pickid = 0, obj = 0, grp = 0;
    if (BSPICK(txt(nr, text), zeile, typ, pickid, obj, grp) != 0) return 1;
    // A row of the wrong type leads to another pick, so the loop ends only with a fitting row or a
    // cancel.
    if (CHECK_TYP(kTyp[art], typ) == 0) return 0;
  }
}

// The result of asking for new values.
enum Antwort { kWeiter, kAbbruch, kFehler };

// The two displacements of the support read; the rotation becomes 0. A
// support that holds nothing is refused (a spring of stiffness 0 holds
// nothing, as in the support input).
Antwort lager_werte() {
  auto& a = FEL_AKTUELL;
  double neu[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i) {
    double v = a.wert(i + 1);
    // The stored number encodes the state: 0 is free, -1 is fixed, a positive value is a spring
    // stiffness. The margin of 0.1 only decides which entry is preselected: -1 gives 2 (fest),
    // 5000 gives 3 (elastisch), 0 gives 1 (frei).
    I8 w = v < -0.1 ? 2 : v > 0.1 ? 3 : 1;
    if (kzeichnen::wahl(i == 0 ? 7063 : 7064, i == 0 ? "Horizontalverschiebung" : "Vertikalverschiebung",
                        {{7054, "frei"}, {7055, "fest"}, {7056, "elastisch"}}, w) != 0)
      return kAbbruch;
    if (w == 1) {
      v = 0.0;
    } else if (w == 2) {
      v = -1.0;
    } else {
      const bool linie = a.art == 2;
      if (kzeichnen::zahl(linie ? 7058 : 7057, linie ? "Federsteifigkeit (kN/m²)" : "Federsteifigkeit (kN/m)", v,
                          0.0, 1e30, 1) != 0)
        return kAbbruch;
    }
    neu[i] = v;
  }
  // Comparing exactly with 0.0 works because a free direction is set to that very value. Free plus
  // a stiffness of 0 gives {0, 0} and is refused; free plus fixed gives {0, -1} and passes.
  if (neu[0] == 0.0 && neu[1] == 0.0) {
    kzeichnen::fehler(7065, "Irgend etwas muss fest sein!");
    return kFehler;
  }
  // Both answers are collected in neu first, so a cancel or refusal at the second direction leaves
  // the current support as it was read.
  a.setzen(1, neu[0]);
  a.setzen(2, neu[1]);
  a.setzen(3, 0.0);
  return kWeiter;
}

// The one value of a load that the menu "Änderung Lasten" changes.
struct LastAenderung {
  // The entry chosen in last_werte; last_aendern switches on the same number, so the cases of both
  // must stay in step.
  I8 wahl = 1;
  I8 lastfall = 1, richtung = 1;
  double wert1 = 0.0, wert2 = 0.0, faktor = 1.0, dx = 0.0, dy = 0.0;
};

// Asks for the change of the load in FEP_AKTUELL (row n).
Antwort last_werte(I8 n, LastAenderung& c) {
  // The answers go into c and not into the load, because one set of answers may be applied to many
  // loads. The record in FEP_AKTUELL only supplies the values offered.
  auto& w = kfe::SCHEIBE_WAHL;
  const auto& a = FEP_AKTUELL;
  if (menue(7142, "Änderung Lasten",
            {{7143, "Lastfall"}, {7144, "Amplitude"}, {7145, "Richtung"}, {7146, "Lastfaktor"}, {7147, "Textort"}},
            w.last) != 0)
    return kAbbruch;
  c.wahl = w.last;
  switch (c.wahl) {
    case 1:
      c.lastfall = a.lastfall;
      return kzeichnen::ganzzahl(7148, "neuer Lastfall", c.lastfall, 1, 1000) != 0 ? kAbbruch : kWeiter;
    case 2:
      c.wert1 = a.wert1;
      c.wert2 = a.wert2;
      if (kzeichnen::zahl(7149, "neue Lastamplitude 1", c.wert1, -1e10, 1e10, 1) != 0) return kAbbruch;
      return kzeichnen::zahl(7150, "neue Lastamplitude 2 (bei Streckenlast)", c.wert2, -1e10, 1e10, 1) != 0
                 ? kAbbruch
                 : kWeiter;
    case 3:
      c.richtung = a.richtung;
      return kzeichnen::wahl(7151, "neue Lastrichtung", {{7152, "x-Richtung"}, {7153, "y-Richtung"}}, c.richtung) !=
                     0
                 ? kAbbruch
                 : kWeiter;
    case 4:
      c.faktor = w.lastfaktor;
      if (kzeichnen::zahl(7154, "Multiplikationsfaktor für Lasten", c.faktor, -1e10, 1e10, 2) != 0) return kAbbruch;
      // The factor is remembered only once it has been answered; a cancel keeps the earlier one
      // for the next call.
      w.lastfaktor = c.faktor;
      return kWeiter;
    default:
      return LASTTEXT_VERSCHIEBEN(n, c.dx, c.dy) != 0 ? kAbbruch : kWeiter;
  }
}

// The change applied to the load in FEP_AKTUELL.
void last_aendern(const LastAenderung& c) {
  // Works on whichever load was read last, so the caller reads the row before and stores it
  // afterwards.
  auto& a = FEP_AKTUELL;
  switch (c.wahl) {
    case 1: a.lastfall = c.lastfall; break;
    case 2:
      a.wert1 = c.wert1;
      a.wert2 = c.wert2;
      break;
    case 3:
      // Area loads keep their direction.
      if (a.art == 1 || a.art == 2 || a.art == 5) a.richtung = c.richtung;
      break;
    case 4:
      // The factor multiplies the values of each load: amplitudes 4.0 and 6.0 with factor 1.5
      // become 6.0 and 9.0. Reading the same row and applying it again would multiply twice.
      a.wert1 *= c.faktor;
      a.wert2 *= c.faktor;
      break;
    default:
      a.text_dx = c.dx;
      a.text_dy = c.dy;
      a.textflag = 0;
      break;
  }
}

}  // namespace

int SCHEIBE_VORBELEGEN() {
  // Model kinds -1 and 1 may continue; any other kind is refused before a menu appears.
  if (FE_MODELL.FE_MODELLART != -1 && FE_MODELL.FE_MODELLART != 1) {
    fehlerbox(7133, "Diese Funktion gilt nur für Scheiben");
    return 1;
  }
  auto& w = kfe::SCHEIBE_WAHL;
  auto& g = FE_GLOBALS;
  if (menue(7124, "Vorbelegung Scheiben",
            {{7125, "Scheibenelement"}, {7126, "Elementseitenlänge"}, {7127, "Mindestbewehrung"},
             {7128, "Lastendarstellung"}},
            w.vorbelegung) != 0)
    return 0;
  switch (w.vorbelegung) {
    case 1:
      FED_VORBELEGEN();
      // A cancelled dialog returns before the presets are taken over and before the model kind is
      // set.
      if (DLG_SCHEIBE() != 0) return 1;
      FE_VORGABEN_UEBERNEHMEN();
      break;
    case 2:
      if (zahl(7129, "Länge der Elementseite (m)", g.FE_SEITENLAENGE, 0.0, 10.0) != 0) return 0;
      break;
    case 3:
      // Each minimum is stored as soon as it is answered, so a cancel at as-y keeps the new as-x.
      if (zahl(7130, "min. as-x (cm²/m)", g.FE_MIN_ASX, 0.0, 100.0) != 0) return 0;
      if (zahl(7131, "min. as-y (cm²/m)", g.FE_MIN_ASY, 0.0, 100.0) != 0) return 0;
      break;
    default: {
      I8 ja = g.FE_LASTSCHRAFFUR;
      if (Q_JN(txt(7132, "Schraffur der Flächenlasten"), ja) != 0) return 0;
      g.FE_LASTSCHRAFFUR = ja == 1 ? 1 : 0;
      break;
    }
  }
  // Reached only when the chosen entry was completed, since every cancel above returns earlier and
  // leaves the model kind alone.
  FE_MODELL.FE_MODELLART = 1;
  return 0;
}

int SCHEIBE_AENDERN() {
  // Stricter than the presets: kind -1 is refused here too.
  if (FE_MODELL.FE_MODELLART != 1) {
    fehlerbox(7133, "Diese Funktion gilt nur für Scheiben");
    return 1;
  }
  auto& w = kfe::SCHEIBE_WAHL;
  if (menue(7134, "Scheibe ändern", {{7125, "Scheibenelement"}, {7135, "Lager"}, {7136, "Lasten"}}, w.art) != 0)
    return 0;
  if (menue(7134, "Scheibe ändern", {{7137, "picken"}, {7138, "selektierte"}}, w.auswahl) != 0) return 0;
  const I8 art = w.art;
  const bool pick = w.auswahl == 1;
  I8 zeile = 0;
  if (pick) {
    if (picken(art, zeile) != 0) return 0;
  } else {
    // The first selected row supplies the values offered in the prompts; 0 skips the whole block
    // below and ends in the message that nothing was selected.
    zeile = erste_selektierte(kTyp[art]);
  }
  I8 anzahl = 0;
  if (zeile > 0) {
    if (lesen(art, zeile) != 0) return 1;
    LastAenderung c;
    const Antwort antwort = art == kElement ? (DLG_SCHEIBE() != 0 ? kAbbruch : kWeiter)
                            : art == kLager ? lager_werte()
                                            : last_werte(zeile, c);
    // A refused support returns 1, a plain cancel 0; in both cases nothing has been stored yet.
    if (antwort != kWeiter) return antwort == kFehler ? 1 : 0;
    if (pick) {
      if (art == kLast) last_aendern(c);
      if (speichern(art, zeile) != 0) return 1;
      GDSG(zeile);
      // The row is read back after storing, so the drawing shows the record as stored.
      return lesen(art, zeile) != 0 || zeichnen(art, zeile) != 0 ? 1 : 0;
    }
    // The values asked (for elements and supports those of the first
    // selected one) go into every selected element of the kind.
    for (I8 r = zeile; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != kTyp[art] || !kdb::selektiert(r)) continue;
      // A load is read again for each row because only one property changes and its other values
      // must survive. Elements and supports skip this, so the complete record of the first row is
      // stored in the others.
      if (art == kLast) {
        if (FEPLES(r) != 0) return 1;
        last_aendern(c);
      }
      if (speichern(art, r) != 0) return 1;
      kdb::markieren(r);
      ++anzahl;
    }
  }
  if (anzahl == 0) {
    kzeichnen::fehler(7155, "Es wurde nichts selektiert");
    return 0;
  }
  if (AELEM(1) != 0) return 1;
  kzeichnen::info(txt(7156, "Anzahl geänderter selektierter Elemente =") + " " + std::to_string(anzahl));
  return 0;
}

namespace kfe {

// Puts the remembered entries back to 1 and the load factor to 1.0 before the commands are
// entered.
void scheibe_anmelden() {
  SCHEIBE_WAHL = {};
  FE_BEFEHLE[30].routine = &SCHEIBE_VORBELEGEN;
  FE_BEFEHLE[31].routine = &SCHEIBE_AENDERN;
  FE_BEFEHLE[32].routine = &SYSTEMLINIE;
}

}  // namespace kfe
