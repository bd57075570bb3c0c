/*
 * Answers what the laying lines and areas of a position say about its bars: spacing or count,
 * laying length, spiral data. Each query scans the element field for rows whose column 7 holds the
 * position and reports whether they agree. The two later queries load elements into the shared
 * VL_ZUSTAND or VF_ZUSTAND, overwriting what was there.
 */
#include "reinforcement/bars/verlegedaten.h"

#include <cmath>

#include "core/drawdb/fields.h"
#include "drawing/gemeinsam.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"

namespace kbew {

StahllisteDienste STAHLLISTE;

// Falls back to 0.4 while no service is entered.
double faktor_texthoehe() { return STAHLLISTE.faktor_texthoehe ? STAHLLISTE.faktor_texthoehe() : 0.4; }

}  // namespace kbew

namespace {

bool verlegeelement(std::int64_t typ) { return typ == kdb::TYP_VERLEGELINIE || typ == kdb::TYP_VERLEGEFLAECHE; }

// The spacing-or-count value of one laying element.
double verlegewert(std::int64_t row) {
  if (E_FELD.typ(row) == kdb::TYP_VERLEGEFLAECHE) return E_FELD.R(row, 2);
  // A laying line keeps its value in the continuation row named by column 4; without a valid one
  // the value counts as 0.
  const std::int64_t f = E_FELD.I(row, 4);
  return E_FELD_t::in_field(f) ? E_FELD.R(f, 1) : 0.0;
}

}  // namespace

// A positive row asks for that element alone and ignores position; otherwise the whole field is
// scanned.
void POS_VERLEGEWERT(const std::int64_t& row, const std::int64_t& position, double& wert, std::int64_t& anzahl) {
  wert = 0.0;
  anzahl = 0;
  if (row > 0) {
    if (E_FELD_t::in_field(row) && verlegeelement(E_FELD.typ(row))) {
      wert = verlegewert(row);
      anzahl = 1;
    }
    return;
  }
  if (position <= 0 || E_FELD.anzahl < 1) return;
  bool referenz = false;
  double ref = 0.0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!verlegeelement(E_FELD.typ(r)) || E_FELD.I(r, 7) != position) continue;
    const double v = verlegewert(r);
    ++anzahl;
    if (!referenz) {
      // Zero values are counted but cannot become the reference: 0, 0.15, 0.15 gives count 3 and
      // wert 0.15.
      if (std::fabs(v) > 1e-4) {
        referenz = true;
        ref = v;
      }
    } else if (std::fabs(v - ref) > 1e-4) {
      anzahl = -999;
    }
    wert = v;
  }
}

void POS_VERLEGUNG(const std::int64_t& position, double& abstand, double& laenge, std::int64_t& anzahl) {
  abstand = laenge = 0.0;
  anzahl = 0;
  if (position <= 0) return;
  bool erstes = true;
  double ra = 0.0, rl = 0.0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (!verlegeelement(t) || E_FELD.I(r, 7) != position || E_FELD.I(r, 10) <= 0) continue;
    double a = 0.0, l = 0.0;
    if (t == kdb::TYP_VERLEGEFLAECHE) {
      a = E_FELD.R(r, 2);
      l = E_FELD.R(r, 1);
    } else {
      // A laying line whose lines no longer meet lays no bars: it neither
      // counts nor gives a pair.
      if (VLLES(r) != 0 || VL_GEOMETRIE() != 0) continue;
      a = VL_ZUSTAND.anzahl_abstand;
      l = VL_ZUSTAND.verlegelaenge;
    }
    ++anzahl;
    abstand = a;
    laenge = l;
    if (erstes) {
      erstes = false;
      ra = a;
      rl = l;
    } else if (std::fabs(a - ra) > 0.001 || std::fabs(l - rl) > 0.001) {
      // The first deviating pair ends the scan with -1; abstand and laenge then hold that pair.
      anzahl = -1;
      return;
    }
  }
}

// zusatz is written only when an area of kind 3 is found, so the caller must preset it.
void VF_WENDEL(const std::int64_t& position, std::int64_t& art, std::int64_t& anzahl, double& laenge,
               std::int64_t& zusatz) {
  art = anzahl = 0;
  laenge = 0.0;
  if (position < 1 || E_FELD.anzahl < 1) return;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_VERLEGEFLAECHE || E_FELD.I(r, 7) != position) continue;
    // An area that cannot be read or measured ends the search, keeping what was found so far.
    if (VFLES(r) != 0 || VF_LINIEN() != 0 || VF_GEOMETRIE() != 0) return;
    const auto& z = VF_ZUSTAND;
    if (art == 3 && (z.anzahl != anzahl || z.verlegelaenge != laenge || z.art != 3)) {
      kzeichnen::info(kzeichnen::txt(3541, "Achtung: unterschiedliche Wendeln"));
      if (kbew::STAHLLISTE.sl_pos_markieren) kbew::STAHLLISTE.sl_pos_markieren(1, position, CBIT.markiert);
      return;
    }
    if (z.art == 3) {
      art = 3;
      anzahl = z.anzahl;
      laenge = z.verlegelaenge;
      zusatz = z.wendelzusatz;
    }
  }
}
