/*
 * Reads, stores, copies and deletes the bars, loads and bearings of strut-and-tie models as rows
 * of the plan's element field, and registers these routines with the drawing system. Everything
 * passes through the one shared record FW_ARBEITSSATZ: a read fills it, the caller may change it,
 * and a store writes it to the given row, or to a new one when the row number is below 1. Reading
 * another element in between therefore overwrites values not yet stored. Loads and bearings are
 * also counted as users of their reference edge, up when created and down when deleted.
 */
#include "design/werkzeuge/fachwerk.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/pointfield.h"
#include "core/system/befehlstabelle.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"

FW_VORBELEGUNG_t FW_VORBELEGUNG;
FW_ARBEITSSATZ_t FW_ARBEITSSATZ;
FW_TABELLEN_t FW_TABELLEN;

namespace kfw {
RahmenDienst RAHMEN;
}

namespace {

using I8 = std::int64_t;
auto& A = FW_ARBEITSSATZ;

// Some integer columns hold a double as its bit pattern, so they must go through this pair and not
// through a number conversion: 1.0 is stored as 4607182418800017408.
double reell(I8 bits) { return std::bit_cast<double>(bits); }
I8 bits(double v) { return std::bit_cast<I8>(v); }

// Column 5 of a reference edge: one more or one less user (never below 0).
void kante_bezug(I8 kante, I8 d) {
  // Rows outside the field or of another type are passed over, so an element without a reference
  // edge needs no test at the caller.
  if (!E_FELD_t::in_field(kante) || E_FELD.typ(kante) != kdb::TYP_KANTE) return;
  E_FELD.I(kante, 5) = std::max<I8>(E_FELD.I(kante, 5) + d, 0);
}

// A new row stamped with the preset of its type; nothing taken on failure.
int neue_zeile(I8 typ, I8& row) {
  row = 0;
  if (ELEMPLATZ(row) != 0) return 1;
  kzeichnen::zeile_stempeln(row, typ);
  return 0;
}

// The copy of a bar: new points at the transformed ends, the source's widths,
// the crack state for new bars.
int stab_kopieren(I8 row, const kzeichnen::Abbildung& a) {
  I8 r = row;
  if (FW_STAB_LES(r) != 0) return 1;
  // Moves the ends inside the shared record, from which the store below takes them; n = 0 makes it
  // create a new row.
  a.punkte(2, A.x.data(), A.y.data());
  I8 n = 0;
  if (FW_STAB_SPEICHERN(n) != 0) return 1;
  // Must follow the store, which creates the row, and precede the drawing, so that the copy is
  // drawn with the source's attributes.
  kzeichnen::attribute_uebernehmen(row, n);
  return FW_STAB_ZEI(n);
}

// Load and bearing share their delete steps.
int bezug_loeschen(I8& row) {
  if (row <= 0) return 1;
  // Edge and point are read from the row, so both are released before the row itself is freed.
  kante_bezug(E_FELD.I(row, 8), -1);
  if (E_FELD.I(row, 7) > 0) PKTLOE(E_FELD.I(row, 7));
  ELEMFREI(row);
  return 0;
}

}  // namespace

int FW_STAB_LES(I8& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  A.p1 = E_FELD.I(row, 7);
  A.p2 = E_FELD.I(row, 8);
  A.riss = std::min<I8>(E_FELD.I(row, 9), 3);
  A.bm = reell(E_FELD.I(row, 10));
  // Widths below 5 cm are raised in the record only: a stored 3 is read as 5, and the row changes
  // when the bar is next stored.
  A.b1 = std::max(E_FELD.R(row, 1), 5.0);
  A.b2 = std::max(E_FELD.R(row, 2), 5.0);
  if (PKTLES(A.p1, A.x[0], A.y[0]) != 0) return 1;
  if (PKTLES(A.p2, A.x[1], A.y[1]) != 0) return 1;
  return 0;
}

int FW_LAST_LES(I8& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  A.lpunkt = E_FELD.I(row, 7);
  A.lkante = E_FELD.I(row, 8);
  A.lbreite = reell(E_FELD.I(row, 9));
  A.lwinkel = reell(E_FELD.I(row, 10));
  A.lfaktor = E_FELD.R(row, 1);
  A.lgroesse = E_FELD.R(row, 2);
  // A load without a point is accepted; lx and ly then keep their earlier values.
  if (A.lpunkt >= 1 && PKTLES(A.lpunkt, A.lx, A.ly) != 0) return 1;
  return 0;
}

int FW_LAGER_LES(I8& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  A.apunkt = E_FELD.I(row, 7);
  A.akante = E_FELD.I(row, 8);
  A.abreite = reell(E_FELD.I(row, 9));
  A.atyp = E_FELD.I(row, 10);
  return PKTLES(A.apunkt, A.ax, A.ay) != 0 ? 1 : 0;
}

// An existing row takes point numbers, widths and crack state but no coordinates. A new bar gets
// two points of its own and the preset crack state, not the record's. If a step fails, what was
// taken before is given back and row stays 0.
int FW_STAB_SPEICHERN(I8& row) {
  if (row >= 1) {
    if (!E_FELD_t::in_field(row)) return 1;
    E_FELD.I(row, 7) = A.p1;
    E_FELD.I(row, 8) = A.p2;
    E_FELD.I(row, 9) = A.riss;
    E_FELD.I(row, 10) = bits(A.bm);
    E_FELD.I(row, 11) = 0;
    E_FELD.R(row, 1) = A.b1;
    E_FELD.R(row, 2) = A.b2;
    return 0;
  }
  row = 0;
  I8 r = 0;
  if (neue_zeile(kdb::TYP_FW_STAB, r) != 0) return 1;
  I8 p1 = 0, p2 = 0;
  if (PKTEIN(p1, A.x[0], A.y[0]) != 0) {
    ELEMFREI(r);
    return 1;
  }
  if (PKTEIN(p2, A.x[1], A.y[1]) != 0) {
    PKTLOE(p1);
    ELEMFREI(r);
    return 1;
  }
  A.p1 = p1;
  A.p2 = p2;
  E_FELD.I(r, 7) = p1;
  E_FELD.I(r, 8) = p2;
  E_FELD.I(r, 9) = FW_VORBELEGUNG.riss_neu;
  E_FELD.I(r, 10) = bits(A.bm);
  E_FELD.R(r, 1) = A.b1;
  E_FELD.R(r, 2) = A.b2;
  row = r;
  return 0;
}

int FW_LAST_SPEICHERN(I8& row) {
  if (row >= 1) {
    if (!E_FELD_t::in_field(row)) return 1;
    // Point and edge of an existing load are not rewritten, which keeps the edge's user count
    // right.
    E_FELD.I(row, 9) = bits(A.lbreite);
    E_FELD.I(row, 10) = bits(A.lwinkel);
    E_FELD.R(row, 1) = A.lfaktor;
    E_FELD.R(row, 2) = A.lgroesse;
    return 0;
  }
  I8 p = A.leingabe;
  double x = 0, y = 0;
  if (PKTEIN(p, x, y) != 0) return 1;
  I8 r = 0;
  if (neue_zeile(kdb::TYP_FW_LAST, r) != 0) {
    PKTLOE(p);
    return 1;
  }
  A.lpunkt = p;
  E_FELD.I(r, 7) = p;
  E_FELD.I(r, 8) = A.lkante;
  E_FELD.I(r, 9) = bits(A.lbreite);
  E_FELD.I(r, 10) = bits(A.lwinkel);
  E_FELD.R(r, 1) = A.lfaktor;
  E_FELD.R(r, 2) = A.lgroesse;
  // Counted last, when nothing can fail any more, so no error path has to take it back.
  kante_bezug(A.lkante, 1);
  row = r;
  return 0;
}

int FW_LAGER_SPEICHERN(I8& row) {
  if (row >= 1) {
    if (!E_FELD_t::in_field(row)) return 1;
    E_FELD.I(row, 9) = bits(A.abreite);
    E_FELD.I(row, 10) = A.atyp;
    return 0;
  }
  I8 r = 0;
  if (neue_zeile(kdb::TYP_FW_LAGER, r) != 0) return 1;
  I8 p = A.apunkt;
  double x = 0, y = 0;
  if (PKTEIN(p, x, y) != 0) {
    ELEMFREI(r);
    return 1;
  }
  A.apunkt = p;
  E_FELD.I(r, 7) = p;
  E_FELD.I(r, 8) = A.akante;
  E_FELD.I(r, 9) = bits(A.abreite);
  E_FELD.I(r, 10) = A.atyp;
  kante_bezug(A.akante, 1);
  row = r;
  return 0;
}

int FW_STAB_LOE(I8& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  // Column 8 is the second point of a bar but the reference edge of a load or bearing, hence the
  // separate delete routine.
  for (int c : {7, 8})
    if (E_FELD.I(row, c) > 0) PKTLOE(E_FELD.I(row, c));
  ELEMFREI(row);
  return 0;
}

int FW_LAST_LOE(I8& row) { return bezug_loeschen(row); }
int FW_LAGER_LOE(I8& row) { return bezug_loeschen(row); }

// Drops the results of the last design run; presets and working record stay.
void FW_RESET() {
  FW_TABELLEN = FW_TABELLEN_t{};
}

void FW_INIT() {
  FW_RESET();
  FW_VORBELEGUNG = FW_VORBELEGUNG_t{};
  A.riss = 3;
}

namespace kfw {

void anmelden() {
  kdb::klasse_eintragen(21, {&FW_STAB_LES, &FW_STAB_ZEI, &FW_STAB_LOE, nullptr});
  kdb::klasse_eintragen(22, {&FW_LAGER_LES, &FW_LAGER_ZEI, &FW_LAGER_LOE, nullptr});
  kdb::klasse_eintragen(23, {&FW_LAST_LES, &FW_LAST_ZEI, &FW_LAST_LOE, nullptr});
  kzeichnen::kopierklasse_eintragen(kdb::TYP_FW_STAB, &stab_kopieren);
  // The saved presets in the plan header (taken from plans of data version
  // 1518 on).
  auto& v = FW_VORBELEGUNG;
  // The header words are bound to the addresses of these members, so FW_INIT assigns into the same
  // object. The word numbers belong to saved plans and do not follow the order of the struct.
  kdb::kopf_binden(376, &v.zugstreben);
  kdb::kopf_binden(377, &v.nachweisart);
  kdb::kopf_binden(378, &v.verschneiden);
  kdb::kopf_binden(379, &v.beton);
  kdb::kopf_binden(380, &v.stahl);
  kdb::kopf_binden(381, &v.dicke);
  kdb::kopf_binden(382, &v.querzug);
  kshell::befehl_eintragen(27, 1, [] { return FW_BEFEHL(1); });
  kshell::befehl_eintragen(27, 2, [] { return FW_BEFEHL(2); });
  kshell::befehl_eintragen(27, 3, [] { return FW_BEFEHL(3); });
  kshell::befehl_eintragen(27, 4, [] { return FW_BEFEHL(4); });
  kshell::befehl_eintragen(27, 5, [] { return FW_BEFEHL(5); });
  kshell::befehl_eintragen(27, 6, [] { return FW_BEFEHL(6); });
}

}  // namespace kfw
