/*
 * Keeps the mesh elements that share a list position in step with each other. ML_POS_PFLEGE
 * recomputes sizes, links and counts of one position, ML_POS_SETZEN moves an element to a position
 * and then refreshes the old and the new one, and ML_MARKIEREN flags elements by a property. They
 * work directly on the rows of E_FELD, where column 7 of the main row holds the position. An
 * optional index spares the search for a position's rows, but it reflects the positions at the
 * time it was built and must be rebuilt after a change.
 */
#include "reinforcement/meshes/mattenliste.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <vector>

#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste_daten.h"

namespace kmatten {
MattenlisteDienste MATTENLISTE;
}

using namespace kdb;

namespace {

std::int64_t typ(std::int64_t r) { return E_FELD_t::in_field(r) ? E_FELD.typ(r) : 0; }
// A linked row, 0 when the link leaves the rows in use.
std::int64_t zeile(std::int64_t r) { return E_FELD.in_use_range(r) ? r : 0; }
// Column 4 links the main row to row 2, and row 2 to row 3. A broken link gives 0 here and in
// zeile3, so callers test the result before they use it.
std::int64_t zeile2(std::int64_t r) { return zeile(E_FELD.I(r, 4)); }
std::int64_t zeile3(std::int64_t r) {
  const std::int64_t r2 = zeile2(r);
  return r2 ? zeile(E_FELD.I(r2, 4)) : 0;
}
bool mattenelement(std::int64_t t) { return t == TYP_BIEGEMATTE || t == TYP_MATTE || t == TYP_MATTENFLAECHE; }
bool flach(std::int64_t t) { return t == TYP_MATTE || t == TYP_MATTENFLAECHE; }

// Row 0 is ignored, so the result of a broken link can be passed in unchecked.
void bit_setzen(std::int64_t r, std::int64_t bit) {
  if (r > 0) E_FELD.I(r, 3) = bit_gesetzt(E_FELD.I(r, 3), bit);
}

// Column 8 holds the mesh number as the bits of a double, so it has to be reinterpreted, not
// converted.
std::int64_t nummer(std::int64_t r) { return kmatten::mattennummer(std::bit_cast<double>(E_FELD.I(r, 8))); }

// While an is false the map is empty and each lookup scans all rows.
struct Index {
  bool an = false;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> zeilen;
};
Index INDEX;

// The rows of the mesh elements of a position, in row order.
std::vector<std::int64_t> zeilen_der_position(std::int64_t p) {
  // With the index on, a position it does not know counts as having no elements, and no scan
  // follows.
  if (INDEX.an) {
    const auto it = INDEX.zeilen.find(p);
    return it == INDEX.zeilen.end() ? std::vector<std::int64_t>{} : it->second;
  }
  std::vector<std::int64_t> z;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (mattenelement(E_FELD.typ(r)) && E_FELD.I(r, 7) == p) z.push_back(r);
  return z;
}

}  // namespace

namespace kmatten {

// Switching on rebuilds the index from scratch. Rows are added in ascending order, the same order
// the scan gives, and ML_POS_PFLEGE relies on it to choose the first bent mesh. Positions below 1
// are left out, as ML_POS_PFLEGE does not handle them.
void positionsindex(bool an) {
  INDEX.zeilen.clear();
  INDEX.an = an;
  if (!an) return;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (mattenelement(E_FELD.typ(r)) && E_FELD.I(r, 7) >= 1) INDEX.zeilen[E_FELD.I(r, 7)].push_back(r);
}

bool positionsindex_an() { return INDEX.an; }

// Without mesh elements the results are 999999999 and 0. The first element found sets both values
// without a comparison, so these start values never mix with real positions.
void mlpos_max(std::int64_t& niedrigste, std::int64_t& hoechste) {
  niedrigste = 999999999;
  hoechste = 0;
  bool eins = false;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!mattenelement(E_FELD.typ(r))) continue;
    const std::int64_t p = E_FELD.I(r, 7);
    niedrigste = eins ? std::min(niedrigste, p) : p;
    hoechste = eins ? std::max(hoechste, p) : p;
    eins = true;
  }
}

void mlpos_min(std::int64_t& niedrigste) {
  std::int64_t hoechste = 0;
  mlpos_max(niedrigste, hoechste);
  // This entry reports "no mesh element" as 99999999, one digit shorter than mlpos_max does.
  if (niedrigste == 999999999) niedrigste = 99999999;
}

void mattenliste_anmelden() {
  MATTENLISTE.ml_pos_setzen = [](std::int64_t position, std::int64_t& row) { return ML_POS_SETZEN(position, row); };
  MATTENLISTE.q_mlpos = &mlpos_max;
  MATTENLISTE.q_mlpos_min = &mlpos_min;
  kdb::svc.ml_pos_pflege = [](std::int64_t modus, std::int64_t position, std::int64_t bit) {
    ML_POS_PFLEGE(modus, position, bit);
  };
  mattenliste_daten_anmelden();
}

}  // namespace kmatten

// Runs in two passes because the bent meshes overwrite list sizes and links that the first pass
// resets on the flat ones. With modus 0 everything is recomputed, but the given bit is set
// nowhere.
void ML_POS_PFLEGE(const std::int64_t& modus, const std::int64_t& position, const std::int64_t& bit) {
  if (position < 1 || E_FELD.anzahl < 1) return;
  const std::vector<std::int64_t> zeilen = zeilen_der_position(position);
  // First pass: single meshes and areas count their drawn size; bent meshes
  // that can be measured mark their extract and position mark. The extract
  // of the first bent mesh of the position gets line type 1, those of the
  // others 2 (all of them when the first has no extract).
  bool erster = true;
  std::vector<std::int64_t> gebogen;
  for (const std::int64_t r : zeilen) {
    const std::int64_t t = typ(r);
    if (flach(t)) {
      const std::int64_t r2 = zeile2(r);
      // The link to a bent mesh is cleared first, so that it does not outlive a bent mesh that has
      // left the position. The second pass sets it again.
      E_FELD.I(r, 9) = 0;
      if (r2) {
        E_FELD.R(r, 1) = E_FELD.R(r2, 1);
        E_FELD.R(r, 2) = E_FELD.R(r2, 2);
      }
      if (modus != 0) bit_setzen(r, bit);
    } else if (t == TYP_BIEGEMATTE) {
      // Entered before measuring, so a bent mesh that cannot be measured still takes part in the
      // second pass. It does not use up the role of the first one, though.
      gebogen.push_back(r);
      if (BFLES(r) != 0 || BF_GEOMETRIE(r) != 0) continue;
      const bool der_erste = erster;
      erster = false;
      if (modus != 0) bit_setzen(r, bit);
      const std::int64_t r2 = zeile2(r);
      if (!r2) continue;
      const std::int64_t az = zeile(E_FELD.I(r2, 2)), pz = zeile(E_FELD.I(r2, 3));
      if (az) {
        INTSET(E_FELD.I(az, 2), 1, der_erste ? 1 : 2);
        if (E_FELD.I(az, 7) > 0 && modus != 0) bit_setzen(az, bit);
      }
      if (pz && modus != 0) bit_setzen(pz, bit);
    }
  }
  // Second pass: each bent mesh links the flat ones and takes their count.
  for (const std::int64_t b : gebogen) {
    // The count is the sum of count times factor over the flat elements. An area with 4 meshes and
    // factor 2 plus a single mesh with count 3 and factor 1 give 11, stored with factor 1.
    std::int64_t summe = 0, groesste_anzahl = 0, groesster_faktor = 1;
    for (const std::int64_t m : zeilen) {
      const std::int64_t t = typ(m);
      if (flach(t)) {
        summe += E_FELD.I(m, 11) * E_FELD.I(m, 10);
        // With several bent meshes in one position, the last one in row order keeps the link.
        E_FELD.I(m, 9) = b;
        const std::int64_t m2 = zeile2(m);
        if (!m2) continue;
        // The two flat types keep their direction in different columns of row 2: an area is
        // upright at 1 or less in column 3, a single mesh at 0 in column 11.
        const bool hochkant = t == TYP_MATTENFLAECHE ? E_FELD.I(m2, 3) <= 1 : E_FELD.I(m2, 11) == 0;
        if (hochkant) {
          // One list dimension of the flat mesh comes from the bent mesh, and the bent mesh takes
          // its second size from the drawn size in row 2. Row 2 itself is not changed, so a
          // repeated run starts from the same drawn sizes.
          E_FELD.R(m, 2) = E_FELD.R(b, 1);
          E_FELD.R(b, 2) = E_FELD.R(m2, 1);
        } else {
          E_FELD.R(m, 1) = E_FELD.R(b, 1);
          E_FELD.R(b, 2) = E_FELD.R(m2, 2);
        }
      } else if (t == TYP_BIEGEMATTE) {
        groesste_anzahl = std::max(groesste_anzahl, E_FELD.I(m, 11));
        groesster_faktor = std::max(groesster_faktor, E_FELD.I(m, 10));
      }
    }
    if (summe >= 1) {
      E_FELD.I(b, 11) = summe;
      E_FELD.I(b, 10) = 1;
    } else {
      // Without a flat count, all bent meshes of the position get the largest count and factor
      // among them: counts 2 and 5 become 5 on both. The factor is at least 1.
      E_FELD.I(b, 11) = groesste_anzahl;
      E_FELD.I(b, 10) = groesster_faktor;
    }
  }
}

// row is also an output: given an extract or a position mark, it returns the row of the bent shape
// that column 11 points to. A bar shape is turned into a bent mesh on the way. Elements of other
// types are refused before anything is written.
int ML_POS_SETZEN(const std::int64_t& position, std::int64_t& row) {
  if (!E_FELD.in_use_range(row)) return 1;
  std::int64_t t = typ(row);
  if (t == TYP_AUSZUG || t == TYP_POSITION) {
    const std::int64_t bf = zeile(E_FELD.I(row, 11));
    if (!bf || (typ(bf) != TYP_BIEGEFORM && typ(bf) != TYP_BIEGEMATTE)) return 1;
    row = bf;
    t = typ(bf);
  }
  const auto& ml = ML_VORBELEGUNG;
  // Noted before the type is overwritten, because it decides below which list the old position
  // belongs to.
  const bool stabform = t == TYP_BIEGEFORM;
  if (t == TYP_BIEGEFORM || t == TYP_BIEGEMATTE) {
    E_FELD.I(row, 1) = TYP_BIEGEMATTE;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(double(ml.ML_MATTENART));
    double b = 0.0;
    MATTE_WERT(ml.ML_MATTENART, kmatten::BREITE, b);
    E_FELD.R(row, 2) = b;
    if (const std::int64_t r3 = zeile3(row)) {
      // The material columns of row 3 differ by type: a bent mesh has steel in 5 and concrete in
      // 6, flat ones have concrete in 7 and steel in 8.
      E_FELD.I(r3, 5) = ml.ML_STAHL;
      E_FELD.I(r3, 6) = ml.ML_BETON;
      E_FELD.I(r3, 12) = ml.ML_VERBUND;
      E_FELD.R(r3, 1) = ml.ML_AS_VERHAELTNIS;
    }
  } else if (flach(t)) {
    E_FELD.I(row, 9) = 0;
    if (const std::int64_t r2 = zeile2(row)) {
      E_FELD.R(row, 1) = E_FELD.R(r2, 1);
      E_FELD.R(row, 2) = E_FELD.R(r2, 2);
    }
    if (const std::int64_t r3 = zeile3(row)) {
      E_FELD.I(r3, 7) = ml.ML_BETON;
      E_FELD.I(r3, 8) = ml.ML_STAHL;
      E_FELD.I(r3, 9) = ml.ML_VERBUND;
      E_FELD.R(r3, 1) = ml.ML_AS_VERHAELTNIS;
    }
  } else {
    return 1;
  }
  const std::int64_t bit = CBIT.neuzeichnen;
  bit_setzen(row, bit);
  // The old position must be read before it is overwritten, since it is refreshed as well.
  const std::int64_t alt = E_FELD.I(row, 7);
  E_FELD.I(row, 7) = position;
  // A factor of 0 would cancel the element's count in the sum that ML_POS_PFLEGE forms.
  E_FELD.I(row, 10) = std::max<std::int64_t>(E_FELD.I(row, 10), 1);
  // The index (when on) knows the old positions only.
  const bool index = kmatten::positionsindex_an();
  // With the index off, both refreshes scan the rows and find the element at its new position.
  // Afterwards the index is rebuilt, but only if it was on before.
  if (index) kmatten::positionsindex(false);
  if (stabform) {
    if (kdb::svc.sl_pos_pflege) kdb::svc.sl_pos_pflege(1, alt, bit);
  } else {
    ML_POS_PFLEGE(1, alt, bit);
  }
  // The new position is refreshed last, when the element already carries its new type, number and
  // position.
  ML_POS_PFLEGE(1, position, bit);
  if (index) kmatten::positionsindex(true);
  // A nonzero result of AELEM is returned as 1, although the new position has been written by
  // then.
  return AELEM(4) != 0 ? 1 : 0;
}

// kriterium chooses what wert is compared with: 1 position, 2 concrete, 3 steel, 4 bond zone, 5
// mesh number. Matching elements get bit in every mode; modus 1 also selects them and modus 2
// deselects them. A wert below 1 is refused only when selecting.
void ML_MARKIEREN(const std::int64_t& modus, const std::int64_t& kriterium, const std::int64_t& wert,
                  const std::int64_t& bit) {
  if (kriterium < 1 || kriterium > 5 || (modus == 1 && wert < 1)) return;
  auto setzen = [&](std::int64_t r) {
    if (r <= 0) return;
    bit_setzen(r, bit);
    if (modus == 1) E_FELD.I(r, 3) = bit_gesetzt(E_FELD.I(r, 3), CBIT.selektiert);
    if (modus == 2) E_FELD.I(r, 3) = bit_geloescht(E_FELD.I(r, 3), CBIT.selektiert);
  };
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (!mattenelement(t)) continue;
    const std::int64_t r3 = zeile3(r);
    bool passt = false;
    if (kriterium == 1) passt = E_FELD.I(r, 7) == wert;
    if (kriterium == 5) passt = nummer(r) == wert;
    if (t == TYP_BIEGEMATTE) {
      // A bent mesh keeps no bond zone of its own.
      if (kriterium == 2) passt = r3 && E_FELD.I(r3, 6) == wert;
      if (kriterium == 3) passt = r3 && E_FELD.I(r3, 5) == wert;
    } else if (kriterium >= 2 && kriterium <= 4) {
      // Criteria 2, 3 and 4 fall on columns 7, 8 and 9 of row 3. An element without a row 3 does
      // not match.
      passt = r3 && E_FELD.I(r3, 5 + kriterium) == wert;
    }
    if (!passt) continue;
    setzen(r);
    if (t == TYP_BIEGEMATTE)
      if (const std::int64_t r2 = zeile2(r)) {
        // The position mark and the extract of a bent mesh are elements of their own, so they are
        // flagged along with it.
        setzen(zeile(E_FELD.I(r2, 3)));
        setzen(zeile(E_FELD.I(r2, 2)));
      }
  }
}
