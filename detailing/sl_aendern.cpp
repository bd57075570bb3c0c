/*
 * Shows and edits the steel schedule data kept in the element table E_FELD, where column 7 holds
 * the position number, 8 the diameter and 10 the factor. A picked element is first resolved to the
 * shape or laying element that carries these values. Elements belong to one position simply by
 * sharing its number, so a change to a position scans the whole table for that number. Renumbering
 * and single changes finish with the schedule upkeep and AELEM(4), which must follow the writes to
 * the table.
 */
#include "detailing/sl_aendern.h"

#include <algorithm>
#include <bit>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "design/stbq.h"
#include "detailing/sl_positionen.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"
#include "reinforcement/bars/slvorbelegung.h"

using namespace kdb;
using kzeichnen::txt;

namespace {

// Remembered for the program run: the menu entry and the values entered.
struct Gemerkt {
  // The dialogs take these fields by reference, so a value entered is offered again next time even
  // if a later step is cancelled. bis is the exception: it is set from von before each question.
  std::int64_t eintrag = 1, faktor = 1, anzahl = 1, position = 1, von = 1, bis = 1;
};
Gemerkt g_aendern;

// Returns 0 for a row outside the table, so callers can test a reference and its type in one step.
std::int64_t typ(std::int64_t r) { return E_FELD.in_use_range(r) ? E_FELD.typ(r) : 0; }
// Column 8 is an integer cell holding the bit pattern of a double. Reading it needs bit_cast; a
// numeric conversion would give a meaningless diameter.
double dm(std::int64_t r) { return std::bit_cast<double>(E_FELD.I(r, 8)); }

// Extracts, position marks and positioning marks stand for the element of
// their column 11 (their shape or laying line).
std::int64_t aufgeloest(std::int64_t r) {
  const std::int64_t t = typ(r);
  if (t == TYP_AUSZUG || t == TYP_POSITION || t == TYP_VERLEGEPOS) {
    const std::int64_t b = E_FELD.I(r, 11);
    // A mark whose reference leads to no element resolves to 0, not to itself.
    return typ(b) != 0 ? b : 0;
  }
  return r;
}

std::string ohne_raender(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  // A text of blanks only must leave here, because the substr below relies on a first character
  // being found.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Picks an element of the accepted types until one is picked; its resolved
// row, 0 on cancel.
std::int64_t picken(std::int64_t nr, std::string_view prompt, std::int64_t fehler_nr, std::string_view fehler,
                    bool verlegung) {
  for (;;) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICKSEL(txt(nr, prompt), row, t, id, ob, gr) != 0) return 0;
    const std::int64_t r = aufgeloest(row);
    const std::int64_t tr = typ(r);
    const std::int64_t tp = typ(row);
    // Both the picked and the resolved type are tested, so a mark passes only if it really leads
    // to a shape. Laying elements count only when the caller allows them.
    const bool form = tr == TYP_BIEGEFORM && (tp == TYP_BIEGEFORM || tp == TYP_AUSZUG || tp == TYP_POSITION);
    const bool lage = verlegung && (tp == TYP_VERLEGELINIE || tp == TYP_VERLEGEPOS || tp == TYP_VERLEGEFLAECHE) &&
                      kstb::verlegeelement(tr);
    if (form || lage) return r;
    kzeichnen::fehler(fehler_nr, fehler);
  }
}

// Scans shapes and laying elements for the number; SL_AENDERN uses it to notice that a new number
// would merge two positions.
bool position_vorhanden(std::int64_t p) {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if ((t == TYP_BIEGEFORM || kstb::verlegeelement(t)) && E_FELD.I(r, 7) == p) return true;
  }
  return false;
}

}  // namespace

// Reports one element after another until the pick is cancelled; refused elements only give a
// message and the loop goes on.
int SL_INFO() {
  if (CHECK(1) != 0) return 1;
  for (;;) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICKSEL(txt(2015, "Stahllisten_Element"), row, t, id, ob, gr) != 0) return 0;
    t = typ(row);
    const std::int64_t r = aufgeloest(row);
    // The type range is tested on the picked element, not the resolved one. Bent mats are excluded
    // separately, and r == 0 catches marks with a dead reference.
    if (t < TYP_BIEGEFORM || t > TYP_VERLEGEFLAECHE || t == TYP_BIEGEMATTE || r == 0) {
      kzeichnen::fehler(2016, "Element ist kein Stabstahl-Element");
      continue;
    }
    const std::int64_t p = E_FELD.I(r, 7);
    if (p <= 0) {
      kzeichnen::fehler(2017, "Element ist nicht positioniert");
      continue;
    }
    std::string d(30, ' ');
    std::int64_t a = 0, b = 0;
    ZAHLTEXT(dm(r), 3, d, a, b);
    std::string z = txt(2018, "Pos. =") + " " + std::to_string(p) + "  " + txt(2019, "Anzahl =") + " " +
                    std::to_string(E_FELD.I(r, 11)) + "  " + txt(2020, "Dm =") + " " + ohne_raender(d) + "  " +
                    txt(2021, "Faktor =") + " " + std::to_string(E_FELD.I(r, 10));
    if (typ(r) == TYP_BIEGEFORM) {
      // Concrete, steel and the As ratio stand in a further row of the shape; without that row the
      // line ends after the factor.
      if (const std::int64_t r3 = kstb::zeile3(r)) {
        std::string beton, stahl;
        STBQ_TX_BETON(E_FELD.I(r3, 6), beton);
        STBQ_TX_BETONSTAHL(E_FELD.I(r3, 5), stahl);
        z += "  VB = " + std::to_string(E_FELD.I(r3, 12)) + "  " + ohne_raender(beton) + "  " + ohne_raender(stahl) +
             "  erf./vorh.As = " + kzeichnen::zahltext(E_FELD.R(r3, 1), 3);
      }
    }
    OUT24I(0, z);
  }
}

// Gives each used number beginn plus its rank among the distinct old ones. With 10 as start, 3, 7,
// 7, 12 become 10, 11, 11, 12: order is kept, gaps close and elements sharing a position stay
// together. Elements without a number stay without one.
int kstb::neu_nummerieren(std::int64_t beginn) {
  std::vector<std::int64_t> alt;
  try {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      const std::int64_t t = E_FELD.typ(r);
      if ((t == TYP_BIEGEFORM || verlegeelement(t)) && E_FELD.I(r, 7) > 0) alt.push_back(E_FELD.I(r, 7));
    }
    std::sort(alt.begin(), alt.end());
    alt.erase(std::unique(alt.begin(), alt.end()), alt.end());
  } catch (const std::bad_alloc&) {
    kzeichnen::fehler(2068, "Zu wenig Speicher für Umpositionierung");
    return 1;
  }
  // Every new number must stay within 1..9999: checked before anything moves.
  if (beginn < 1 || beginn + std::int64_t(alt.size()) - 1 > 9999) {
    // Three distinct numbers starting at 9998 would end at 10000 and are refused. An empty list
    // passes and changes no number.
    OUT24(txt(0, "Neue Positionsnummern über 9999: nichts umnummeriert"));
    return 1;
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if ((t != TYP_BIEGEFORM && !verlegeelement(t)) || E_FELD.I(r, 7) <= 0) continue;
    // The sorted list contains every number met here, so lower_bound finds it exactly and its
    // index is the rank. Each row is visited once, so a new number is not mapped again.
    const auto it = std::lower_bound(alt.begin(), alt.end(), E_FELD.I(r, 7));
    E_FELD.I(r, 7) = beginn + std::int64_t(it - alt.begin());
  }
  SL_ANZAHLEN_AKTUALISIEREN(1);
  return AELEM(4) != 0 ? 1 : 0;
}

// Asks for the value first and for the element second, then spreads the value over the position.
// Selecting and renumbering return from inside the switch, as they need no picked element.
int SL_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& m = g_aendern;
  if (kzeichnen::wahl(2045, "Stahlliste_ändern",
                      {{2046, "Faktor an Position"},
                       {2047, "Anzahl an Biegeform"},
                       {2048, "dm an Position"},
                       {2049, "Positionsnr."},
                       {2050, "Position selektieren"},
                       {2069, "neu nummerieren"}},
                      m.eintrag) != 0)
    return 0;
  const std::int64_t e = m.eintrag;
  double d = 0.0;
  switch (e) {
    case 1:
      if (STBQ_FAKTOR(1, txt(2051, "Faktor für SL-Position"), m.faktor) != 0) return 0;
      break;
    case 2:
      if (kzeichnen::ganzzahl(2059, "Anzahl Stäbe für Biegeform", m.anzahl, 0, 99999) != 0) return 0;
      break;
    case 3:
      // The proposal comes from the schedule presets, not from the last diameter entered.
      d = SL_VORBELEGUNG.durchmesser;
      if (STBQ_DMS(txt(2060, "neuer Durchmesser (mm)"), d) != 0) return 0;
      break;
    case 4:
      if (kzeichnen::ganzzahl(2063, "neue Positionsnummer", m.position, 1, 9999) != 0) return 0;
      break;
    case 5: {
      if (kzeichnen::ganzzahl(2064, "von Positionsnummer", m.von, 1, 9999) != 0) return 0;
      // Offers a single position as the default range. If bis is entered below von, no number
      // matches and nothing is marked.
      m.bis = m.von;
      if (kzeichnen::ganzzahl(2070, "bis Positionsnummer", m.bis, 1, 9999) != 0) return 0;
      std::vector<std::int64_t> da;
      for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
        const std::int64_t p = E_FELD.I(r, 7);
        // This type range goes further than the tests elsewhere, up to mat areas. Numbers are
        // collected without duplicates so that each position is marked once.
        if (E_FELD.typ(r) >= TYP_BIEGEFORM && E_FELD.typ(r) <= TYP_MATTENFLAECHE && p >= m.von && p <= m.bis)
          da.push_back(p);
      }
      std::sort(da.begin(), da.end());
      da.erase(std::unique(da.begin(), da.end()), da.end());
      for (const std::int64_t q : da) SL_POS_MARKIEREN(1, q, CBIT.markiert);
      AELEM(1);
      return 0;
    }
    default: {
      std::int64_t beginn = 1;
      if (kzeichnen::ganzzahl(2065, "Beginn mit Position", beginn, 1, 9999) != 0) return 0;
      return kstb::neu_nummerieren(beginn);
    }
  }
  // Diameter and number may be changed through a laying element too; factor and count need a
  // shape, picked directly or through its extract or mark.
  const bool verlegung = e == 3 || e == 4;
  const std::int64_t r = verlegung
                             ? picken(3492, "SL_Element(BF/AZ/PZ/VL/VP/VF)", 3493,
                                      "falscher Elementtyp, nur BF, AZ, PZ, VL, VP, VF", true)
                             : picken(2066, "SL_Element (BF/AZ/PZ)", 2067, "falscher Elementtyp, nur BF, AZ, PZ", false);
  if (r == 0) return 0;
  const bool form = E_FELD.typ(r) == TYP_BIEGEFORM;
  // Written before the position test, so factor and count also reach a shape that has no position
  // yet.
  if (e == 1) E_FELD.I(r, 10) = m.faktor;
  if (e == 2) {
    if (const std::int64_t r3 = kstb::zeile3(r)) E_FELD.I(r3, 3) = m.anzahl;
  }
  // The old number is held here because the loop below may overwrite column 7 of this very row.
  const std::int64_t p = E_FELD.I(r, 7);
  const std::int64_t bit = CBIT.neuzeichnen;
  if (p <= 0) {
    // Drawn again as it is; a diameter or number goes only to a position.
    kstb::bit_setzen(r, bit);
    // The extract shows the shape as well, so it is flagged for redrawing along with it.
    if (form) kstb::bit_setzen(kstb::auszug_von(r), bit);
    return AELEM(4) != 0 ? 1 : 0;
  }
  if (e == 4 && m.position != p && position_vorhanden(m.position)) {
    // Two positions become one: only when the user says so.
    std::int64_t ja = 0;
    const std::string frage = txt(0, "Position") + " " + std::to_string(m.position) + " " +
                              txt(0, "gibt es schon, zusammenlegen ?");
    // Cancelling or any answer but yes ends here, before a number has been changed.
    if (Q_JN(frage, ja) != 0 || ja != 1) return 0;
  }
  // Applies the value to every shape and laying element numbered p. When 4 becomes 9, elements
  // already numbered 9 are passed over, as the comparison is with the old number.
  for (std::int64_t q = 1; q <= E_FELD.anzahl; ++q) {
    const std::int64_t t = E_FELD.typ(q);
    if ((t != TYP_BIEGEFORM && !kstb::verlegeelement(t)) || E_FELD.I(q, 7) != p) continue;
    if (t == TYP_BIEGEFORM && e == 1) E_FELD.I(q, 10) = m.faktor;
    // The count spreads to the whole position only with counting mode 1; otherwise just the picked
    // shape received it above.
    if (t == TYP_BIEGEFORM && e == 2 && SL_VORBELEGUNG.zaehlweise == 1) {
      if (const std::int64_t r3 = kstb::zeile3(q)) E_FELD.I(r3, 3) = m.anzahl;
    }
    if (e == 3) E_FELD.I(q, 8) = std::bit_cast<std::int64_t>(d);
    if (e == 4) E_FELD.I(q, 7) = m.position;
  }
  // After a change of number both positions need upkeep: the old one has lost its elements and the
  // new one may have gained them beside its own.
  SL_POS_PFLEGE(1, p, bit);
  if (e == 4) SL_POS_PFLEGE(1, m.position, bit);
  return AELEM(4) != 0 ? 1 : 0;
}
