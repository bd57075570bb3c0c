/*
 * Hides, shows and moves drawing elements by layer, and lets the user choose, edit and print
 * layers. Column 6 of the element table E_FELD carries it all: its magnitude is the layer, and a
 * negative sign means hidden. FOLIEUN, FOLIESI and FOLIEAEN change rows without dialogue; the
 * commands below them ask first, mostly through QFOLIE, then call those routines or run a similar
 * loop themselves. Answers are kept in K and FOLIEN_VORGABEN and come back as the next defaults. A
 * cancelled prompt mostly ends a command with 0, since giving up is not an error.
 */
#include "drawing/folienbefehle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "dialogue/auswahl.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "graphics/primitive.h"
#include "core/drawdb/attrword.h"
#include "drawing/texte.h"
#include "plans/statusanzeige.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "plans/dienstbefehle.h"
#include "plans/folien.h"

namespace kzeichnen {
FolienVorgaben FOLIEN_VORGABEN;

namespace {

bool lebt(std::int64_t r) { return E_FELD.typ(r) > 0; }

// The visibility rule: the layer column's sign, the segment's visibility
// and detectability, the points' visible-user counters.
void verbergen(std::int64_t r) {
  // The sign is flipped, not forced, so the row must still be visible: a second call would turn -7
  // back into 7 while the segment stays hidden, and would lower the point counters twice. FOLIEUN
  // sees to this by skipping rows with f <= 0.
  E_FELD.I(r, 6) = -E_FELD.I(r, 6);
  GSVIS(r, 0);
  GSDTEC(r, 0);
  ELEMSICHT(r, -1);
}
void zeigen(std::int64_t r, bool punkte = true) {
  // The magnitude is taken instead of a flip, so a row that is already visible keeps its sign.
  E_FELD.I(r, 6) = std::llabs(E_FELD.I(r, 6));
  GSVIS(r, 1);
  GSDTEC(r, 1);
  // FOLIESI passes false when it shows everything, because it then resets the counters of all
  // points itself.
  if (punkte) ELEMSICHT(r, 1);
}

// Packs the names into one string of equally wide fields, as BSWAHLD takes them: "A" and "Wand"
// give width 4 and "A   Wand". The width is at least 1 even if all names are empty. The callers
// treat index as a position counted from 1.
int liste_waehlen(std::string_view titel, const std::vector<std::string>& namen, std::int64_t& index) {
  std::size_t len = 1;
  for (const auto& n : namen) len = std::max(len, n.size());
  std::string alle;
  for (const auto& n : namen) alle += kbase::pad(n, len);
  return BSWAHLD(titel, alle.data(), static_cast<std::int64_t>(len), static_cast<std::int64_t>(namen.size()),
                 index);
}

// "text_number", the default text "Folie" for an unlisted number.
std::string folienname(std::int64_t nr) {
  std::string t;
  Q_FOLIENTEXT(nr, t);
  return t;
}

}  // namespace
}  // namespace kzeichnen

using namespace kzeichnen;

// Modus 0 asks for the method, 1 to 3 set it, and any other value falls through to the method used
// last. The number is written only after a successful choice, so a cancelled call leaves the
// caller's value as it was.
int QFOLIE(const std::int64_t& modus, std::string_view titel, std::int64_t& nummer) {
  if (CHECK(1) != 0) return 1;
  auto& v = FOLIEN_VORGABEN;
  if (modus == 0) {
    if (wahl(0, titel,
             {{702, "im_Plan_vorhandene_Folie_auswählen"}, {3420, "Foliennummer_eingeben"},
              {703, "Folie_aus_Folienliste_auswählen"}},
             v.methode) != 0)
      return 1;
  } else if (modus >= 1 && modus <= 3) {
    // A method fixed by the caller is remembered too and becomes the default when modus 0 next
    // asks.
    v.methode = modus;
  }
  if (v.methode == 2) {
    // The prompt works on a copy, so cancelling does not touch nummer.
    std::int64_t n = nummer;
    if (BSINTD(titel, n, 1, 999999) != 0) return 1;
    nummer = n;
    return 0;
  }
  if (v.methode == 3) {
    std::vector<std::string> namen;
    std::int64_t idx = 0;
    for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k) {
      const std::int64_t nr = FOLIENLISTE.nummer[static_cast<std::size_t>(k)];
      // An entry without a valid number still gets a blank line. Leaving it out would shift the
      // later names against FOLIENLISTE.nummer, which is read with the chosen position below.
      namen.push_back(nr < 1 ? std::string(" ") : folienname(nr));
      // The first entry with the current number is preselected; idx stays 0 when that number is
      // not in the list.
      if (nr == nummer && idx == 0) idx = k;
    }
    if (namen.empty()) return 1;
    if (liste_waehlen(txt(656, "Folie"), namen, idx) != 0) return 1;
    nummer = FOLIENLISTE.nummer[static_cast<std::size_t>(idx)];
    return 0;
  }
  std::vector<std::int64_t> benutzt(1000);
  std::int64_t n = 0;
  GET_PLAN_FOLIEN(1000, benutzt.data(), n);
  if (n < 1) {
    fehler(705, "Keine Folien vorhanden");
    return 1;
  }
  std::vector<std::string> namen;
  for (std::int64_t k = 0; k < n; ++k) namen.push_back(folienname(benutzt[static_cast<std::size_t>(k)]));
  std::int64_t idx = v.position;
  if (liste_waehlen(titel, namen, idx) != 0) return 1;
  v.position = idx;
  // The choice counts from 1 and benutzt from 0, so position 1 is benutzt[0].
  nummer = benutzt[static_cast<std::size_t>(idx - 1)];
  return 0;
}

// Modes 1 to 4 scan the whole element table with the test passt, while mode 5 looks at a single
// row. The count is cleared before the checks, so it is 0 on a refused call as well.
int FOLIEUN(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& bis, std::int64_t& anzahl) {
  anzahl = 0;
  if (CHECK(1) != 0 || modus < 1 || modus > 5) return 1;
  auto passt = [&](std::int64_t r) {
    const std::int64_t f = E_FELD.I(r, 6);
    if (f <= 0) return false;  // hidden already (or no layer)
    switch (modus) {
      case 1: return lebt(r);
      case 2: return lebt(r) && f == wert;
      // No separate test with lebt is needed for a positive wert, since a row of that type is live
      // by definition.
      case 3: return E_FELD.typ(r) == wert;
      // Both ends belong to the range; a reversed one such as 5 to 3 matches nothing.
      case 4: return lebt(r) && f >= wert && f <= bis;
      default: return r == wert;
    }
  };
  if (modus == 5) {
    // The row number comes from the caller, so its range is checked before passt reads the table.
    // A row out of range or already hidden gives a count of 0 and still returns 0.
    if (E_FELD.in_use_range(wert) && passt(wert)) {
      verbergen(wert);
      anzahl = 1;
    }
    return 0;
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (passt(r)) {
      verbergen(r);
      ++anzahl;
    }
  return 0;
}

// Counterpart of FOLIEUN that looks only at rows with a negative layer column. It returns no
// count, which is why FOLIESI_KMD counts beforehand.
int FOLIESI(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& bis) {
  if (CHECK(1) != 0 || modus < 1 || modus > 4) return 1;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t f = E_FELD.I(r, 6);
    // Zero is skipped along with the visible rows: without a layer there is no sign to turn.
    if (f >= 0) continue;
    // The real layer number for the comparisons: -12 stands for hidden on layer 12.
    const std::int64_t a = -f;
    bool ja = false;
    switch (modus) {
      case 1: ja = lebt(r); break;
      case 2: ja = lebt(r) && a == wert; break;
      case 3: ja = E_FELD.typ(r) == wert; break;
      default: ja = lebt(r) && a >= wert && a <= bis; break;
    }
    // Mode 1 leaves the point counters out here, because the loop below restores them for all
    // points at once from column 4. The other modes must raise them element by element.
    if (ja) zeigen(r, modus != 1);
  }
  if (modus == 1)  // every point visible again
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) P_FELD.I(p, 5) = P_FELD.I(p, 4);
  return 0;
}

int FOLIEAEN(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& neu) {
  if (CHECK(1) != 0 || modus < 1 || modus > 3) return 1;
  // Only the magnitude counts, as a negative target would hide the elements moved.
  const std::int64_t ziel = std::llabs(neu);
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t f = E_FELD.I(r, 6);
    bool ja = false;
    switch (modus) {
      case 1: ja = E_FELD.typ(r) == wert; break;
      case 2: ja = lebt(r) && kdb::bit_an(E_FELD.I(r, 3), CBIT.selektiert); break;
      // Compared by magnitude, so hidden elements of the layer move along with the visible ones.
      default: ja = lebt(r) && std::llabs(f) == wert; break;
    }
    // The old sign is carried over: with target 9, a row at -4 becomes -9 and one at 4 becomes 9.
    // A row at 0 becomes 9.
    if (ja) E_FELD.I(r, 6) = f < 0 ? -ziel : ziel;
  }
  return 0;
}

namespace kzeichnen {
namespace {

// What the commands remember for the run.
struct FolienKommandos {
  std::int64_t aktuell = 1;         // layer chosen last by FOLIE_AKTUELL
  std::int64_t un_wahl = 3;         // "Elementtyp"
  std::int64_t aen_wahl = 2;        // "Typ"
  std::int64_t ziel = 1, alt = 1;   // target and old layer of "Folie ändern"
  std::int64_t liste_wahl = 1;      // "neu"
  std::int64_t listen_nummer = 1;   // shared number of the list prompts
  // The single-layer prompts of hide and show also use von, so a layer entered there is offered as
  // the start of the next range.
  std::int64_t von = 1, bis = 1;    // range of hide/show/export
  std::int64_t import_antwort = 2;  // NEIN
  std::string datei = "folien.lay";
  std::int64_t aus_wahl = 2;        // "editieren"
  std::int64_t aus_umfang = 1;      // "Folienliste"
};
FolienKommandos K;

// Puts no blank between number and text; the built-in texts bring their own, as in "3" and "
// Elemente sichtbar gemacht".
std::string anzahl_text(std::int64_t n, std::int64_t nr, std::string_view eingebaut) {
  return std::to_string(n) + txt(nr, eingebaut);
}

bool ist_gelistet(std::int64_t nr) {
  for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k)
    if (FOLIENLISTE.nummer[static_cast<std::size_t>(k)] == nr) return true;
  return false;
}
// The entry's own text (without the number).
std::string eintragstext(std::int64_t k) {
  // List texts sit in fields of kLayerTextLen characters, so the length is passed explicitly and
  // the padding cut off.
  return std::string(kbase::trim_right(std::string_view(FOLIENLISTE.text_ptr(k), kdb::kLayerTextLen)));
}
// Trailing blanks are ignored on both sides: "Wand  " counts as listed if "Wand" is.
bool text_gelistet(std::string_view t) {
  for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k)
    if (eintragstext(k) == kbase::trim_right(t)) return true;
  return false;
}

// Edits the text in a field of 50 characters and trims it afterwards, so a blank entry comes back
// as an empty string. On cancel, text is unchanged.
int text_fragen(std::string& text) {
  std::string puf = kbase::pad(text, 50);
  if (kdialog::bstext(txt(3429, "Folienbezeichnung"), puf, 50) != 0) return 1;
  text = std::string(kbase::trim_right(puf));
  return 0;
}

}  // namespace
}  // namespace kzeichnen

int FOLIE_AKTUELL() {
  if (CHECK(1) != 0) return 1;
  // A copy goes to the prompt, and the remembered and the current layer change only once the
  // choice is made.
  std::int64_t nr = K.aktuell;
  if (QFOLIE(0, txt(656, "Folie"), nr) != 0) return 0;
  K.aktuell = nr;
  aktuelle_folie() = nr;
  STATUS_NEU();
  return 0;
}

int FOLIEUN_KMD() {
  if (CHECK(1) != 0) return 1;
  if (wahl(666, "Folie_unsichtbar",
           {{667, "alle_Folien"}, {668, "eine_Folie"}, {669, "Elementtyp"}, {670, "Folienbereich"}, {674, "picken"}},
           K.un_wahl) != 0)
    return 0;
  std::int64_t anzahl = 0, n = 0;
  switch (K.un_wahl) {
    case 1: FOLIEUN(1, 0, 0, anzahl); break;
    case 2: {
      std::int64_t nr = K.von;
      if (QFOLIE(0, txt(656, "Foliennr."), nr) != 0) return 0;
      K.von = nr;
      FOLIEUN(2, nr, 0, anzahl);
      break;
    }
    case 3: {
      std::int64_t typ = 0;
      if (BSELTYP(typ) != 0) return 0;
      FOLIEUN(3, typ, 0, anzahl);
      break;
    }
    case 4: {
      std::int64_t a = K.von, b = K.bis;
      if (QFOLIE(0, txt(662, "von Folie"), a) != 0) return 0;
      // Stored at once, so the start of the range is remembered even if the second prompt is
      // cancelled.
      K.von = a;
      if (QFOLIE(0, txt(663, "bis Folie"), b) != 0) return 0;
      K.bis = b;
      FOLIEUN(4, a, b, anzahl);
      break;
    }
    default:
      // Picking goes on until BSPICKSEL returns nonzero, which is the normal way out and leads on
      // to the closing message.
      for (;;) {
        std::int64_t row = 0, typ = 0, id = 0, ob = 0, gr = 0;
        if (BSPICKSEL(txt(680, "Element picken"), row, typ, id, ob, gr) != 0) break;
        // FOLIEUN resets its counter on each call, so it gets n; passing anzahl would lose the
        // running total.
        FOLIEUN(5, row, 0, n);
        ++anzahl;  // every pick counts
      }
      break;
  }
  if (anzahl == 0) info(txt(672, "keine Elemente unsichtbar gemacht"));
  else info(anzahl_text(anzahl, 671, " Elemente unsichtbar gemacht"));
  return 0;
}

int FOLIESI_KMD() {
  if (CHECK(1) != 0) return 1;
  std::int64_t w = 1;  // always "alle_Folien" first
  if (wahl(657, "Folie_sichtbar",
           {{658, "alle_Folien"}, {659, "eine_Folie"}, {660, "Elementtyp"}, {661, "Folienbereich"}}, w) != 0)
    return 0;
  // What a holds depends on the choice: a layer, an element type or the start of a range. Only the
  // range uses b.
  std::int64_t a = 0, b = 0;
  switch (w) {
    case 2:
      a = K.von;
      if (QFOLIE(0, txt(656, "Foliennr."), a) != 0) return 0;
      K.von = a;
      break;
    case 3:
      if (BSELTYP(a) != 0) return 0;
      break;
    case 4:
      a = K.von, b = K.bis;
      if (QFOLIE(0, txt(662, "von_Folie"), a) != 0) return 0;
      K.von = a;
      if (QFOLIE(0, txt(663, "bis_Folie"), b) != 0) return 0;
      K.bis = b;
      break;
    default: break;
  }
  // Count what is hidden and would be shown, then show it.
  std::int64_t anzahl = 0;
  // This has to run before FOLIESI, which turns the negative columns positive and leaves nothing
  // to count. The tests repeat those in FOLIESI, so a change to one needs the same change in the
  // other.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t f = E_FELD.I(r, 6);
    if (f >= 0) continue;
    switch (w) {
      case 1: anzahl += lebt(r); break;
      case 2: anzahl += lebt(r) && -f == a; break;
      case 3: anzahl += E_FELD.typ(r) == a; break;
      default: anzahl += lebt(r) && -f >= a && -f <= b; break;
    }
  }
  // The menu order matches the modes 1 to 4 of FOLIESI, so w is passed on directly; reordering the
  // menu would break this.
  FOLIESI(w, a, b);
  if (anzahl == 0) info(txt(665, "keine Elemente sichtbar gemacht"));
  else info(anzahl_text(anzahl, 664, " Elemente sichtbar gemacht"));
  return 0;
}

int FOLIE_AENDERN_KMD() {
  if (CHECK(1) != 0) return 1;
  if (wahl(673, "Folie ändern",
           {{674, "picken"}, {675, "Typ"}, {676, "Folie"}, {677, "selektierte"}, {678, "Linienstärke"}},
           K.aen_wahl) != 0)
    return 0;
  std::int64_t ziel = K.ziel;
  if (QFOLIE(0, txt(679, "Zielfolie angeben"), ziel) != 0) return 0;
  K.ziel = ziel;
  ziel = std::llabs(ziel);
  std::int64_t anzahl = 0;
  // Moves one row to the target layer, keeps its visibility sign and counts it. The lambda reads
  // ziel by reference, after it was reduced to its magnitude above.
  auto setzen = [&](std::int64_t r) {
    const std::int64_t f = E_FELD.I(r, 6);
    E_FELD.I(r, 6) = f < 0 ? -ziel : ziel;
    ++anzahl;
  };
  switch (K.aen_wahl) {
    case 1:
      for (;;) {
        std::int64_t row = 0, typ = 0, id = 0, ob = 0, gr = 0;
        if (BSPICKSEL(txt(680, "Element picken"), row, typ, id, ob, gr) != 0) break;
        // A pick that names no valid row is ignored and picking continues.
        if (!E_FELD.in_use_range(row)) continue;
        E_FELD.I(row, 6) = ziel;
        ++anzahl;
      }
      break;
    case 2: {
      std::int64_t typ = 0;
      if (BSELTYP(typ) != 0) return 0;
      for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
        if (E_FELD.typ(r) == typ) setzen(r);
      break;
    }
    case 3: {
      std::int64_t alt = K.alt;
      if (QFOLIE(0, txt(681, "alte Folie"), alt) != 0) return 0;
      K.alt = alt;
      for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
        if (lebt(r) && std::llabs(E_FELD.I(r, 6)) == alt) setzen(r);
      break;
    }
    case 4:
      for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
        if (lebt(r) && kdb::bit_an(E_FELD.I(r, 3), CBIT.selektiert)) setzen(r);
      break;
    default: {
      std::int64_t breite = 1;
      if (BSATTWAHL(txt(682, "Linienstärke"), 7, breite) != 0) return 1;
      for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
        if (!lebt(r) || E_FELD.typ(r) == 70) continue;
        // Starts at 0 for each row, so a value read for the row before cannot carry over.
        std::int64_t a = 0;
        GETATTRIB(r, 3, a);
        if (a == breite) setzen(r);
      }
      break;
    }
  }
  if (anzahl == 0) info(txt(684, "keine Elemente geändert"));
  else info(txt(0, "Folie von ") + " " + std::to_string(anzahl) + txt(683, " Elementen geändert"));
  return 0;
}

int FOLIENLISTE_BEARBEITEN() {
  if (CHECK(1) != 0) return 1;
  if (wahl(3426, "Folienlisten bearbeiten",
           {{3421, "neu"}, {3422, "ändern"}, {3423, "löschen"}, {3424, "importiern"}, {3425, "exportiern"},
            {3441, "Foliendatei editiern"}, {3418, "Liste löschen"}},
           K.liste_wahl) != 0)
    return 0;
  switch (K.liste_wahl) {
    case 1: {
      std::int64_t nr = K.listen_nummer;
      for (;;) {
        if (ganzzahl(3427, "Foliennummer", nr, 1, 32000) != 0) return 0;
        // Remembered before the duplicate test, so a rejected number is also what the next prompt
        // offers.
        K.listen_nummer = nr;
        if (!ist_gelistet(nr)) break;
        fehler(3428, "Foliennummer existiert schon");
      }
      // Checked before the text is asked for, so nobody types a name that cannot be stored.
      if (FOLIENLISTE.anzahl >= 500) {
        fehler(3439, "Die Folienliste ist voll");
        return 0;
      }
      std::string t;
      for (;;) {
        t.clear();
        if (text_fragen(t) != 0) return 0;
        // An empty text leaves the loop without a duplicate test and is then not stored, so a
        // blank entry adds nothing.
        if (t.empty() || !text_gelistet(t)) break;
        fehler(3419, "Folientext existiert schon");
      }
      if (!t.empty()) FOLIENLISTE_SETZEN(nr, t);
      return 0;
    }
    case 2: {
      std::int64_t nr = K.listen_nummer;
      if (QFOLIE(0, txt(3422, "ändern"), nr) != 0) return 0;
      K.listen_nummer = nr;
      std::int64_t k = 0;
      FOLIE_INDEX(nr, k);
      // The chosen layer may be used in the plan without being in the list; k is then not positive
      // and the general word serves as the starting text.
      std::string t = k > 0 ? eintragstext(k) : txt(656, "Folie");
      t = GAENSEF(t, 52);
      if (text_fragen(t) != 0) return 0;
      // Blank removes the entry; a text another entry has changes nothing.
      FOLIENLISTE_SETZEN(nr, t);
      info(txt(3434, "Folienbeschreibung wurde geändert"));
      // The status display is renewed only when the entry belongs to the current layer.
      if (nr == aktuelle_folie()) STATUS_NEU();
      return 0;
    }
    case 3: {
      std::int64_t nr = K.listen_nummer;
      if (QFOLIE(0, txt(3423, "löschen"), nr) != 0) return 0;
      K.listen_nummer = nr;
      FOLIENLISTE_ENTFERNEN(nr);
      info(txt(3430, "Folie wurde aus der Folienliste gelöscht"));
      if (nr == aktuelle_folie()) STATUS_NEU();
      return 0;
    }
    case 4: {
      std::string name = K.datei;
      if (Q_FOLIEN_DATEI(name) != 0) return 1;
      K.datei = name;
      if (wahl(0, txt(0, "vorhandene Folien überschreiben ?"), {{0, "JA"}, {0, "NEIN"}}, K.import_antwort) != 0)
        return 0;
      // The menu answers 1 for JA and 2 for NEIN, while the import takes 1 or 0.
      return FOLIEN_IMPORTIEREN(K.import_antwort == 1 ? 1 : 0, name);
    }
    case 5: {
      std::int64_t a = K.von, b = K.bis;
      if (QFOLIE(0, txt(3435, "Starten von Folie"), a) != 0) return 0;
      K.von = a;
      if (QFOLIE(0, txt(3436, "Enden mit Folie"), b) != 0) return 0;
      K.bis = b;
      std::string name = K.datei;
      if (Q_FOLIEN_DATEI(name) != 0) return 1;
      K.datei = name;
      return FOLIEN_EXPORTIEREN(name, a, b) != 0 ? 1 : 0;
    }
    case 6: {
      std::string name = K.datei;
      if (Q_FOLIEN_DATEI(name) != 0) return 1;
      K.datei = name;
      return DATEI_EDITIEREN(name);
    }
    default: {
      // Starts at NEIN every time and is not kept in K, so an earlier JA never becomes the default
      // for deleting the list.
      std::int64_t ja = 2;
      if (wahl(3417, "Komplette Folienliste wirklich löschen?", {{0, "JA"}, {0, "NEIN"}}, ja) != 0) return 0;
      if (ja == 1) {
        FOLIENINIT();
        // After the list is reset, the current layer goes back to 1 before the display is renewed.
        aktuelle_folie() = 1;
        STATUS_NEU();
      }
      return 0;
    }
  }
}

namespace kzeichnen {
std::string folien_tempdatei() { return kbase::windows_path(kbase::user_data_path("layer/layer_temp.lay")); }
}  // namespace kzeichnen

int FOLIENLISTE_AUSGEBEN() {
  using namespace kzeichnen;
  if (CHECK(1) != 0) return 1;
  if (wahl(3431, "Folienliste ausgeben", {{3442, "im Plan"}, {3443, "editieren"}}, K.aus_wahl) != 0) return 0;
  if (wahl(3431, "Folienliste ausgeben", {{3432, "Folienliste"}, {3433, "im Plan benutzte Folien"}},
           K.aus_umfang) != 0)
    return 0;
  // The layers considered, ascending.
  std::vector<std::int64_t> folien;
  if (K.aus_umfang == 1) {
    for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k)
      folien.push_back(FOLIENLISTE.nummer[static_cast<std::size_t>(k)]);
  } else {
    // Sized from kLayersMax, with only the first n values, those GET_PLAN_FOLIEN reports as
    // filled, taken over.
    std::vector<std::int64_t> feld(static_cast<std::size_t>(kdb::kLayersMax) + 1, 0);
    std::int64_t n = 0;
    GET_PLAN_FOLIEN(static_cast<std::int64_t>(feld.size()), feld.data(), n);
    folien.assign(feld.begin(), feld.begin() + n);
  }
  // The export takes a range, so only the first and last layer are passed on, which relies on the
  // ascending order: layers 2, 5 and 9 become the range 2 to 9.
  if (K.aus_wahl == 2) {
    // No layer in the range: the file is written without lines.
    const std::int64_t von = folien.empty() ? 1 : folien.front(), bis = folien.empty() ? 0 : folien.back();
    const std::string datei = folien_tempdatei();
    std::error_code f;
    // This overload reports through f instead of throwing. f is not examined; the result of the
    // export below decides whether the command goes on.
    std::filesystem::create_directories(
        std::filesystem::path(kbase::native_path(datei, kbase::PathUse::write)).parent_path(), f);
    if (FOLIEN_EXPORTIEREN(datei, von, bis) != 0) return 1;
    return DATEI_EDITIEREN(datei) != 0 ? 1 : 0;
  }
  info(txt(364, "Achtung: Textattribute vorher festlegen !"));
  double faktor = 1.0;
  if (zahl(365, "Faktor für Textabstand (1.0=Textboxhöhe)", faktor, 0.0, 100.0, 2) != 0) return 0;
  double x0 = 0, y0 = 0, x = 0, y = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(366, "linker oberer Textpunkt"), x, y, p, x0, y0, 1) != 0) return 0;
  std::int64_t objekt = 0;
  // The texts are placed between OBJBEG and OBJEND, so the loop skips a failed text with continue;
  // a return would leave without OBJEND.
  if (OBJBEG(objekt) != 0) return 1;
  for (const std::int64_t nr : folien) {
    const std::string name = folienname(nr);
    std::int64_t row = 0, punkt = 0, bezug = 0;
    // TEXTE gets copies of the position, so x and y stay the reference for the line spacing.
    double winkel = 0.0, tx = x, ty = y;
    if (TEXTE(row, punkt, tx, ty, winkel, bezug, name) != 0 || row <= 0) continue;
    gint fehler_nr = 0;
    double sx = 0, sy = 0, ex[5]{}, ey[5]{};
    GQTXX(1, x, y, name, fehler_nr, sx, sy, ex, ey);
    // Height of the text box from its four corners, which also works when the box is turned.
    const double hoehe = *std::max_element(ey, ey + 4) - *std::min_element(ey, ey + 4);
    // Moves the next line down: a box 3.5 high with factor 1.5 lowers y by 5.25. A failed or
    // non-finite measurement leaves y alone, as it would spoil the lines that follow.
    if (fehler_nr == 0 && std::isfinite(hoehe)) y -= hoehe * faktor;
  }
  OBJEND();
  info(txt(3440, "Anzahl ausgegebener Folien:") + "  " + std::to_string(folien.size()));
  return 0;
}
