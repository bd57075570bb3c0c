/*
 * Numbers bar-schedule elements and keeps their counts in step, working directly on the rows of
 * E_FELD. A recount takes two passes: aufnehmen gathers the sums of a position from its laying
 * elements and shapes, then schreiben puts the result back on the shapes. Numbering an element
 * changes its row first and afterwards recounts both the position it joined and the one it left.
 * That recount runs at once, or is collected in klammer while a bracket is open and done when the
 * outermost one closes. stahlliste_anmelden makes the commands and recounts reachable for the rest
 * of the program.
 */
#include "detailing/sl_positionen.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "design/stbq.h"
#include "detailing/sl_aendern.h"
#include "detailing/sl_vorbelegen.h"
#include "detailing/stahlliste.h"
#include "dialogue/auswahl.h"
#include "dialogue/pick.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "plans/altdaten.h"
#include "plans/check.h"
#include "plans/variante.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/meshes/mattenliste.h"

using namespace kdb;

namespace {

// The positioning command's new number, kept for the program run.
std::int64_t g_neue_position = 1;

std::int64_t typ(std::int64_t r) { return E_FELD.typ(r); }
// Word 8 of an element holds the diameter as the bit pattern of a double in an integer column, so
// it must be read back by a bit cast and not by a numeric conversion.
std::int64_t real_bits(double d) { return std::bit_cast<std::int64_t>(d); }

}  // namespace

namespace kstb {

std::int64_t zeile(std::int64_t r) { return E_FELD.in_use_range(r) ? r : 0; }
// Only the link in word 4 is tested here; r itself is read as it comes, so callers pass a row in
// use.
std::int64_t zeile2(std::int64_t r) { return zeile(E_FELD.I(r, 4)); }
std::int64_t zeile3(std::int64_t r) {
  const std::int64_t r2 = zeile2(r);
  return r2 ? zeile(E_FELD.I(r2, 4)) : 0;
}
std::int64_t auszug_von(std::int64_t r) {
  const std::int64_t r2 = zeile2(r);
  return r2 ? zeile(E_FELD.I(r2, 2)) : 0;
}
std::int64_t marke_von(std::int64_t r) {
  const std::int64_t r2 = zeile2(r);
  return r2 ? zeile(E_FELD.I(r2, 3)) : 0;
}
std::int64_t pos_marke_von(std::int64_t r) {
  const std::int64_t r2 = zeile2(r);
  return r2 ? zeile(E_FELD.I(r2, 10)) : 0;
}

void bit_setzen(std::int64_t r, std::int64_t bit) {
  // The link helpers answer 0 for a missing row, so their results can be passed here without a
  // test of their own.
  if (r > 0) E_FELD.I(r, 3) = bit_gesetzt(E_FELD.I(r, 3), bit);
}

std::int64_t plus(std::int64_t a, std::int64_t b) {
  std::int64_t s = 0;
  // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
  // which bound was passed.
  if (__builtin_add_overflow(a, b, &s))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return s;
}
std::int64_t mal(std::int64_t a, std::int64_t b) {
  std::int64_t p = 0;
  // An overflowing product has two nonzero factors; differing signs mean it ran below the range,
  // equal signs above it.
  if (__builtin_mul_overflow(a, b, &p))
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  return p;
}

bool verlegeelement(std::int64_t t) { return t == TYP_VERLEGELINIE || t == TYP_VERLEGEFLAECHE; }

}  // namespace kstb

using namespace kstb;

namespace {

// Digit 1 of an extract's attribute word.
void auszug_ziffer(std::int64_t az, std::int64_t d) {
  // w is a reference into the field, so the assignment changes the row itself. The arithmetic
  // relies on digit 1 being the units place: 342 with d = 1 becomes 342 - 2 + 1 = 341, and the
  // higher digits stay.
  std::int64_t& w = E_FELD.I(az, 2);
  w = w - ziffer(w, 1) + d;
}

// The first pass of the recount: laying sum, own count, factor.
struct Summen {
  // The starting values are also the answer for a position without elements: nothing laid, nothing
  // counted, factor 1.
  std::int64_t summe = 0, eigene = 0, faktor = 1;
};
// One element of position p in the first pass.
void aufnehmen(Summen& s, std::int64_t r, std::int64_t t, std::int64_t mark, std::int64_t bit, bool auszuege) {
  if (verlegeelement(t)) {
    // Count times factor: 12 bars with factor 2 add 24, and a factor of 0 leaves the element out
    // of the sum.
    s.summe = plus(s.summe, mal(E_FELD.I(r, 11), E_FELD.I(r, 10)));
    // Laying elements are marked already here because the second pass visits bending shapes only.
    if (mark != 0) {
      bit_setzen(r, bit);
      if (t == TYP_VERLEGELINIE) bit_setzen(pos_marke_von(r), bit);
    }
    return;
  }
  const std::int64_t f = E_FELD.I(r, 10);
  // The highest factor among the shapes wins; values below 2 leave the neutral 1 in place.
  if (f >= 2 && f > s.faktor) s.faktor = f;
  const std::int64_t r3 = zeile3(r);
  const std::int64_t c = r3 ? E_FELD.I(r3, 3) : 0;
  // The own count sits in the shape's third row, and a shape without that row counts 0. Two shapes
  // with 5 and 8 give 8 under counting mode 1 and 13 otherwise.
  s.eigene = SL_VORBELEGUNG.zaehlweise == 1 ? std::max(s.eigene, c) : plus(s.eigene, c);
  if (auszuege) {
    // Every extract is first reset to digit 1, so the second pass only has to write the 2 on the
    // later ones and a digit left from an earlier recount cannot survive.
    if (const std::int64_t az = auszug_von(r)) auszug_ziffer(az, 1);
  }
}

// formen, when given, receives the position's shapes in row order: the
// first pass changes no type and no position, so the second pass needs no
// walk of its own over the field.
Summen erster_durchgang(std::int64_t p, std::int64_t mark, std::int64_t bit, bool auszuege,
                        std::vector<std::int64_t>* formen = nullptr) {
  Summen s;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = typ(r);
    if (t != TYP_BIEGEFORM && !verlegeelement(t)) continue;
    if (E_FELD.I(r, 7) != p) continue;
    aufnehmen(s, r, t, mark, bit, auszuege);
    // Row order matters to the caller: it decides which extract counts as the first of the
    // position.
    if (formen && t == TYP_BIEGEFORM) formen->push_back(r);
  }
  return s;
}

// The second pass on one shape of a position: marks, the extract's digit
// (1 on the first extract of the position, 2 on the later ones), factor and
// count.
void schreiben(std::int64_t r, const Summen& s, std::int64_t mark, std::int64_t bit, bool& erster) {
  const std::int64_t az = auszug_von(r);
  if (mark != 0) {
    bit_setzen(r, bit);
    bit_setzen(marke_von(r), bit);
    bit_setzen(az, bit);
  }
  // A shape without an extract leaves erster untouched, so the next shape that has one still
  // becomes the first.
  if (az) {
    if (!erster) auszug_ziffer(az, 2);
    erster = false;
  }
  // All shapes of the position end up with the same factor and count. A laying sum of 24 beside an
  // own count of 5 writes 24; a sum of 0 writes 5.
  E_FELD.I(r, 10) = s.faktor;
  E_FELD.I(r, 11) = s.summe > 0 ? s.summe : s.eigene;
}

}  // namespace

void SL_POS_PFLEGE(const std::int64_t& mark, const std::int64_t& p, const std::int64_t& bit) {
  // Position 0 means not numbered, so such elements are never recounted as a group.
  if (p <= 0 || E_FELD.anzahl <= 0) return;
  // Static so that its storage is reused from call to call; it must therefore be cleared first,
  // and the function must not run twice at the same time.
  static std::vector<std::int64_t> formen;
  formen.clear();
  const Summen s = erster_durchgang(p, mark, bit, true, &formen);
  bool erster = true;
  for (const std::int64_t r : formen) schreiben(r, s, mark, bit, erster);
}

// Every position at once: the first pass of all positions together, then
// the second; the outcome is that of a recount per element, in one pass
// over the field instead of one per element.
void SL_ANZAHLEN_AKTUALISIEREN(const std::int64_t& mark) {
  const std::int64_t bit = CBIT.neuzeichnen;
  // The first-extract flag is kept per position because shapes of different positions can
  // alternate in row order.
  struct Stand {
    Summen s;
    bool erster = true;
  };
  std::unordered_map<std::int64_t, Stand> positionen;
  std::vector<std::int64_t> matten;  // mesh-list positions, in order of their first element
  std::unordered_set<std::int64_t> matten_gesehen;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = typ(r);
    if (t < 1 || t > kMaxLiveType) continue;
    const std::int64_t p = E_FELD.I(r, 7);
    if (p <= 0) continue;
    if (t == TYP_BIEGEFORM || verlegeelement(t))
      aufnehmen(positionen[p].s, r, t, mark, bit, true);
    else if ((t == TYP_BIEGEMATTE || t == TYP_MATTE || t == TYP_MATTENFLAECHE) && matten_gesehen.insert(p).second)
      matten.push_back(p);
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (typ(r) != TYP_BIEGEFORM) continue;
    const auto it = positionen.find(E_FELD.I(r, 7));
    // Looked up with find, not with the index operator: shapes at position 0 were skipped in the
    // first pass and must not gain an entry here.
    if (it != positionen.end()) schreiben(r, it->second.s, mark, bit, it->second.erster);
  }
  if (!svc.ml_pos_pflege) return;
  // The bookkeeping of the meshes changes no position: one index of their
  // rows serves every position instead of a pass over the field each.
  const bool index = kmatten::positionsindex_an();
  // The index is switched on and off only when it was not already on, so a caller that keeps it
  // open finds it unchanged.
  if (!index) kmatten::positionsindex(true);
  for (const std::int64_t p : matten) svc.ml_pos_pflege(mark, p, bit);
  if (!index) kmatten::positionsindex(false);
}

void SL_POS_ANZAHL(const std::int64_t& p, std::int64_t& summe, std::int64_t& eigene, std::int64_t& faktor) {
  Summen s;
  // Mark 0 and no extracts switch off each write of the first pass, and the second pass is not
  // run.
  if (p > 0 && E_FELD.anzahl > 0) s = erster_durchgang(p, 0, 0, false);
  summe = s.summe;
  eigene = s.eigene;
  faktor = s.faktor;
}

void SL_POS_MARKIEREN(const std::int64_t& mode, const std::int64_t& p, const std::int64_t& bit) {
  if (p <= 0) return;
  auto setzen = [&](std::int64_t r) {
    if (r <= 0) return;
    bit_setzen(r, bit);
    if (mode == 1) E_FELD.I(r, 3) = bit_gesetzt(E_FELD.I(r, 3), CBIT.selektiert);
    if (mode == 2) E_FELD.I(r, 3) = bit_geloescht(E_FELD.I(r, 3), CBIT.selektiert);
  };
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = typ(r);
    if (E_FELD.I(r, 7) != p) continue;
    if (t == TYP_BIEGEFORM || t == TYP_BIEGEMATTE) {
      // Marks and extracts are reached through the links of their shape, not by a position of
      // their own; a missing link gives 0, which setzen ignores.
      setzen(marke_von(r));
      setzen(auszug_von(r));
      setzen(r);
    } else if (t == TYP_VERLEGELINIE) {
      setzen(pos_marke_von(r));
      setzen(r);
    } else if (t == TYP_VERLEGEFLAECHE || t == TYP_MATTE || t == TYP_MATTENFLAECHE) {
      setzen(r);
    }
  }
}

namespace {

// Steps 2 and 3 of putting a position on an element; false when the row is
// no reinforcement element of types 110..160.
// The open brackets of kstb::Positionsklammer and the positions their
// numbering touched.
struct Klammer {
  // Brackets may nest; this counts the open ones.
  int tiefe = 0;
  // May hold a position several times; the closing bracket merges them.
  std::vector<std::int64_t> positionen;
};
Klammer klammer;

// Inside a bracket the recounts are left to its end.
bool position_setzen(std::int64_t p, std::int64_t& e, std::int64_t f) {
  if (!E_FELD.in_use_range(e)) return false;
  const std::int64_t bit = CBIT.neuzeichnen;
  std::int64_t t = typ(e);
  if (t < TYP_BIEGEFORM || t > TYP_VERLEGEFLAECHE) return false;
  // A mark or extract carries no position itself. Word 11 leads to its owner, and e is redirected
  // there so that the rest works on the owner and the caller learns its row.
  if (t == TYP_VERLEGEPOS) {
    const std::int64_t vl = zeile(E_FELD.I(e, 11));
    if (!vl || typ(vl) != TYP_VERLEGELINIE) return false;
    e = vl;
    t = TYP_VERLEGELINIE;
  } else if (t == TYP_AUSZUG || t == TYP_POSITION) {
    const std::int64_t bf = zeile(E_FELD.I(e, 11));
    if (!bf || (typ(bf) != TYP_BIEGEFORM && typ(bf) != TYP_BIEGEMATTE)) return false;
    e = bf;
    t = typ(bf);
  } else if (t != TYP_BIEGEFORM && t != TYP_BIEGEMATTE && t != TYP_VERLEGELINIE && t != TYP_VERLEGEFLAECHE) {
    return false;
  }
  const auto& v = SL_VORBELEGUNG;
  std::int64_t alt = 0;
  bool matte = false;
  if (t == TYP_VERLEGELINIE || t == TYP_VERLEGEFLAECHE) {
    bit_setzen(e, bit);
    // A laying element takes f unchanged, so 0 keeps it out of the laying sum, whereas a shape
    // gets a factor of at least 1.
    E_FELD.I(e, 10) = f;
    if (t == TYP_VERLEGELINIE) bit_setzen(pos_marke_von(e), bit);
  } else {
    matte = t == TYP_BIEGEMATTE;
    // A bending mesh turns into a bending shape. This has to precede the recount, which picks
    // shapes by type; matte remembers where the row came from.
    E_FELD.I(e, 1) = TYP_BIEGEFORM;
    bit_setzen(e, bit);
    E_FELD.I(e, 10) = f > 0 ? f : 1;
    const std::int64_t r3 = zeile3(e);
    // A negative f hands a shape its own count: f = -7 gives factor 1 and count 7. The smallest
    // integer has no positive counterpart, so it becomes 0.
    if (f < 0 && r3) E_FELD.I(r3, 3) = f == std::numeric_limits<std::int64_t>::min() ? 0 : -f;
    if (r3) {
      E_FELD.I(r3, 5) = v.stahl;
      E_FELD.I(r3, 6) = v.beton;
      E_FELD.I(r3, 12) = v.verbund;
      E_FELD.R(r3, 1) = v.as_verhaeltnis;
      E_FELD.R(r3, 2) = v.stossanteil;
    }
  }
  // The old position must be read before it is overwritten, since it has lost an element and needs
  // a recount too.
  alt = E_FELD.I(e, 7);
  E_FELD.I(e, 7) = p;
  E_FELD.I(e, 8) = real_bits(v.durchmesser);
  // A former mesh is recounted at once even inside a bracket, because the closing recount handles
  // bar positions only and would miss the mesh list its old position belongs to.
  if (klammer.tiefe > 0 && !matte) {
    klammer.positionen.push_back(p);
    if (alt > 0) klammer.positionen.push_back(alt);
    return true;
  }
  SL_POS_PFLEGE(1, p, bit);
  if (matte) {
    if (svc.ml_pos_pflege) svc.ml_pos_pflege(1, alt, bit);
  } else {
    SL_POS_PFLEGE(1, alt, bit);
  }
  return true;
}

}  // namespace

kstb::Positionsklammer::Positionsklammer() { ++klammer.tiefe; }

kstb::Positionsklammer::~Positionsklammer() {
  if (--klammer.tiefe > 0) return;
  // The list is taken over and emptied before the recount, so the next bracket starts with none;
  // clear is needed because a moved-from vector has no guaranteed content.
  auto p = std::move(klammer.positionen);
  klammer.positionen.clear();
  if (p.empty()) return;
  // The recount of each touched position (SL_POS_PFLEGE), all in two
  // passes over the field.
  const std::int64_t bit = CBIT.neuzeichnen;
  struct Stand {
    Summen s;
    bool erster = true;
  };
  std::unordered_map<std::int64_t, Stand> stand;
  // The map merges repeated positions, and 0 is dropped as not numbered.
  for (const std::int64_t q : p)
    if (q > 0) stand[q];
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = typ(r);
    if (t != TYP_BIEGEFORM && !verlegeelement(t)) continue;
    const auto it = stand.find(E_FELD.I(r, 7));
    if (it != stand.end()) aufnehmen(it->second.s, r, t, 1, bit, true);
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (typ(r) != TYP_BIEGEFORM) continue;
    const auto it = stand.find(E_FELD.I(r, 7));
    if (it != stand.end()) schreiben(r, it->second.s, 1, bit, it->second.erster);
  }
  AELEM(4);
}

int SL_POS_SETZEN(const std::int64_t& p, std::int64_t& e, const std::int64_t& f) {
  if (!position_setzen(p, e, f)) return 1;
  // Inside a bracket the first condition already decides, so AELEM is not called and the result is
  // 0.
  return klammer.tiefe > 0 || AELEM(4) == 0 ? 0 : 1;
}

std::int64_t kstb::letzte_position() {
  std::int64_t letzte = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = typ(r);
    if (t == TYP_BIEGEFORM || verlegeelement(t)) letzte = std::max(letzte, E_FELD.I(r, 7));
  }
  return letzte;
}

int SL_POSITIONIEREN() {
  using kzeichnen::txt;
  if (CHECK(1) != 0) return 1;
  double d = SL_VORBELEGUNG.durchmesser;
  // Leaving a dialogue ends the command with 0, as a normal finish; 1 is kept for a failed check
  // or a failed numbering.
  if (STBQ_DMS(txt(1416, "Durchmesser"), d) != 0) return 0;
  // as the exported S_SLVOR, on a diameter the catalogue list offered
  kstb::sl_durchmesser_setzen(d);
  const std::int64_t letzte = kstb::letzte_position();
  std::string dm(30, ' ');
  std::int64_t a = 0, b = 0;
  ZAHLTEXT(d, 3, dm, a, b);
  // ZAHLTEXT reports the text as a 1-based, inclusive range: a = 3 and b = 6 become offset 2 and
  // length 4. An empty range gives an empty text.
  const std::string dmt = (a >= 1 && b >= a) ? dm.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)) : "";
  const std::string prompt = txt(2000, "dm =") + " " + dmt + txt(2001, "  letzte Positionsnr. =") + " " +
                             std::to_string(letzte) + txt(2002, "  neue Nr.?");
  std::int64_t neu = g_neue_position;
  if (BSINTD(prompt, neu, 1, 9999) != 0) return 0;
  // Stored only once the entry is accepted; the next run proposes this same number again.
  g_neue_position = neu;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICKSEL(txt(2003, "Stahllisten-Element"), row, t, id, ob, gr) != 0) return 0;
    // The type is read from the field again for the picked row, and an unused row becomes 0, which
    // fails the range test and asks for another pick.
    t = E_FELD.in_use_range(row) ? typ(row) : 0;
    if (t >= TYP_BIEGEFORM && t <= TYP_VERLEGEFLAECHE) break;
    kzeichnen::fehler(2004, "Element ist kein Stabstahl-Element");
  }
  std::int64_t faktor = 1;
  const std::int64_t t = typ(row);
  if (t >= TYP_VERLEGELINIE && t <= TYP_VERLEGEFLAECHE) {
    // Only picks from the laying line to the laying area are asked for a multiplier, with 0
    // allowed; others are passed on with factor 1.
    if (STBQ_ZAEHLEN_AB_0(txt(2005, "wie oft zählen ?"), faktor) != 0) return 0;
  }
  return SL_POS_SETZEN(neu, row, faktor);
}

int SL_POS_NULL() {
  if (CHECK(1) != 0) return 1;
  std::int64_t ja = 0;
  // A cancelled question returns 1, an answer of no returns 0; both leave the plan untouched.
  if (Q_JN(kzeichnen::txt(2022, "Alle SL_Positionen wirklich auf 0 setzen ?"), ja) != 0) return 1;
  if (ja != 1) return 0;
  const std::int64_t bit = CBIT.neuzeichnen;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = typ(r);
    if (t == TYP_BIEGEFORM) {
      bit_setzen(marke_von(r), bit);
      bit_setzen(auszug_von(r), bit);
    } else if (t == TYP_VERLEGELINIE) {
      bit_setzen(pos_marke_von(r), bit);
    } else if (t != TYP_VERLEGEFLAECHE) {
      // Other types, bending meshes included, keep their position.
      continue;
    }
    // Count, position, diameter and factor are reset together and no recount follows; the own
    // count in a shape's third row stays as it was.
    E_FELD.I(r, 11) = 0;
    E_FELD.I(r, 7) = 0;
    E_FELD.I(r, 8) = real_bits(55.0);
    E_FELD.I(r, 10) = 1;
    bit_setzen(r, bit);
  }
  return AELEM(4) != 0 ? 1 : 0;
}

namespace kstb {

void stahlliste_anmelden() {
  kshell::befehl_eintragen(25, 1, &SL_POSITIONIEREN);
  kshell::befehl_eintragen(25, 6, &SL_VORBELEGEN);
  kshell::befehl_eintragen(25, 7, &SL_POS_NULL);
  kshell::befehl_eintragen(25, 2, &SL_PRUEFEN);
  kshell::befehl_eintragen(25, 3, &SL_INFO);
  kshell::befehl_eintragen(25, 8, &SL_AENDERN);
  // The hooks pass their arguments by value while the functions take references, so small lambdas
  // adapt the calls.
  svc.sl_pos_pflege = [](std::int64_t mark, std::int64_t p, std::int64_t bit) { SL_POS_PFLEGE(mark, p, bit); };
  kbew::STAHLLISTE.sl_pos_markieren = [](std::int64_t mode, std::int64_t p, std::int64_t bit) {
    SL_POS_MARKIEREN(mode, p, bit);
  };
  // Read at each call, so a later change of the preset takes effect without registering again.
  kbew::STAHLLISTE.faktor_texthoehe = [] { return SL_VORBELEGUNG.faktor_texthoehe; };
  kzeichnen::NACHBARN.sl_anzahlen_aktualisieren = [](std::int64_t mark) { SL_ANZAHLEN_AKTUALISIEREN(mark); };
  // The conversion of older plans: the laying sum of a position, then the
  // recount of all positions without marking.
  kplan::ALTDATEN.sl_pos_anzahl = [](std::int64_t p, std::int64_t& anzahl) {
    std::int64_t eigene = 0, faktor = 1;
    SL_POS_ANZAHL(p, anzahl, eigene, faktor);
    return 0;
  };
  // Mark 0 sets no status bits, but counts, factors and extract digits are still written.
  kplan::ALTDATEN.sl_anzahlen_aktualisieren = [] { SL_ANZAHLEN_AKTUALISIEREN(0); };
  kplan::VARIANTEN_DIENSTE.q_slpos = &letzte_position;
}

}  // namespace kstb
