#include "core/drawdb/feldpruefung.h"

#include <algorithm>
#include <cmath>

#include "core/drawdb/fields.h"
#include "core/drawdb/references.h"

namespace kdb {

namespace {

// The attribute word holds ten decimal digits.
constexpr std::int64_t kAttributGrenze = 10'000'000'000;

bool endlich(std::int64_t row) { return std::isfinite(E_FELD.R(row, 1)) && std::isfinite(E_FELD.R(row, 2)); }

// The rows of the chain from head's link on, while they lie within the used
// rows and the chain does not run into itself; false when it leaves them or
// loops (the chain is then not followed further).
template <class Fn>
bool kette(std::int64_t head, Fn fn) {
  std::int64_t link = E_FELD.I(head, 4);
  std::int64_t schritte = 0;
  while (link != 0) {
    if (!E_FELD.in_use_range(link) || ++schritte > E_FELD.anzahl) return false;
    fn(link);
    link = E_FELD.I(link, 4);
  }
  return true;
}

// The values of a live element beyond its structure: the integer columns of
// a meaning common to all classes, the reals of its rows, the coordinates
// of its points.
bool werte_defekt(std::int64_t row) {
  const std::int64_t w = E_FELD.I(row, 2);
  if (w < 0 || w >= kAttributGrenze) return true;
  for (int c : {3, 5, 12, 13})
    if (E_FELD.I(row, c) < 0) return true;
  bool bad = !endlich(row);
  kette(row, [&](std::int64_t r) { bad = bad || !endlich(r); });
  verweise(row, ref_art::punkt, [&](std::int64_t r, int c, bool) {
    const std::int64_t p = E_FELD.I(r, c);
    if (P_FELD.in_use_range(p) && !(std::isfinite(P_FELD.X(p)) && std::isfinite(P_FELD.Y(p)))) bad = true;
  });
  return bad;
}

// A data element: its dimensions and its chain of data rows.
bool daten_defekt(std::int64_t row) {
  for (int c = 9; c <= 11; ++c)
    if (E_FELD.I(row, c) < 0) return true;
  bool bad = !endlich(row);
  if (!kette(row, [&](std::int64_t r) { bad = bad || E_FELD.typ(r) != -TYP_DATEN || !endlich(r); })) return true;
  return bad;
}

}  // namespace

bool elementtyp_bekannt(std::int64_t t) {
  switch (t) {
    case TYP_MARKE: case TYP_KANTE: case TYP_LINIE: case TYP_BEMASSUNG: case TYP_KREIS:
    case TYP_SCHRAFFUR: case TYP_TEXT: case TYP_FLAECHE: case TYP_ELLIPSE: case TYP_PARAMETER:
    case TYP_BIEGEFORM: case TYP_BIEGEMATTE: case TYP_AUSZUG: case TYP_POSITION: case TYP_VERLEGELINIE:
    case TYP_VERLEGEPOS: case TYP_VERLEGEFLAECHE: case TYP_MATTE: case TYP_MATTENFLAECHE: case TYP_KURVE:
    case TYP_FW_STAB: case TYP_FW_LAGER: case TYP_FW_LAST: case TYP_FE_ELEMENT: case TYP_FE_LAGER:
    case TYP_FE_LAST: case TYP_FE_BALKEN: case TYP_FE_350: case TYP_FE_360: case TYP_FE_370:
    case TYP_FE_380: case TYP_FE_390: case TYP_FE_WANDLINIE: case TYP_RAHMEN_DATEN1: case TYP_RAHMEN_DATEN2:
    case TYP_STAB: case TYP_RAHMEN_LAGER: case TYP_RAHMEN_LAST: case TYP_WANDSCHEIBE: case TYP_DATEN:
      return true;
    default:
      return false;
  }
}

std::vector<std::int64_t> beschaedigte_elemente() {
  std::vector<std::int64_t> rows;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    bool bad = false;
    if (t == 0 || t >= kRemoveType) {
      continue;
    } else if (t < 0) {
      // A continuation row of a known type; its values are checked with its
      // element.
      bad = !elementtyp_bekannt(-t);
    } else if (t == TYP_DATEN) {
      bad = daten_defekt(r);
    } else {
      bad = !elementtyp_bekannt(t) || struktur_defekt(r) || werte_defekt(r);
    }
    if (bad) rows.push_back(r);
  }
  return rows;
}

}  // namespace kdb
