#include "fe/modell/netzelement.h"

#include <cmath>
#include <utility>

#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "core/base/curves.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/schichtplatte.h"

FED_AKTUELL_t FED_AKTUELL;

namespace {

constexpr std::int64_t kTypNetz = 310;

std::int64_t runden(double v) { return static_cast<std::int64_t>(std::llround(v)); }

// The working copy as a data element without object and group.
int daten_speichern(std::int64_t& kopf) {
  COBJECT.kennung = 99;
  return RDATEIN(kopf, 0, 0, kfe::D_ANZAHL, kfe::D_ANZAHL, 1, &FED_AKTUELL.daten[1]);
}

}  // namespace

int FEDEIN(std::int64_t& n) {
  auto& a = FED_AKTUELL;
  if (n > 0) {
    std::int64_t kopf = E_FELD.I(n, 11);
    if (kopf > 0 && (!E_FELD.in_use_range(kopf) || E_FELD.typ(kopf) != kdb::TYP_DATEN)) kopf = 0;
    if (daten_speichern(kopf) != 0) return 1;
    E_FELD.I(n, 11) = kopf;
    return 0;
  }
  n = 0;
  std::int64_t zeile = 0;
  if (ELEMPLATZ(zeile) != 0) return 1;
  const int ecken = a.form == 2 ? 4 : 3;
  if (a.form != 2) a.p[4] = 0;
  // Corners entered so far go back when a later one or the data record
  // cannot be stored: nothing half stored stays in the plan.
  auto zurueck = [&](int bis) {
    for (int j = 1; j <= bis; ++j) PKTLOE(a.p[static_cast<std::size_t>(j)]);
  };
  for (int i = 1; i <= ecken; ++i) {
    auto k = static_cast<std::size_t>(i);
    if (PKTEIN(a.p[k], a.x[k], a.y[k]) != 0) {
      zurueck(i - 1);
      return 1;
    }
  }
  kzeichnen::zeile_stempeln(zeile, kTypNetz);
  for (int i = 1; i <= 4; ++i) E_FELD.I(zeile, 6 + i) = i <= ecken ? a.p[static_cast<std::size_t>(i)] : 0;
  E_FELD.R(zeile, 1) = static_cast<double>(a.form);
  E_FELD.R(zeile, 2) = 0.0;
  std::int64_t kopf = 0;
  if (daten_speichern(kopf) != 0) {
    ELEMFREI(zeile);
    zurueck(ecken);
    return 1;
  }
  E_FELD.I(zeile, 11) = kopf;
  n = zeile;
  kfe::fe_stempel_erneuern();
  return 0;
}

int FEDLES(const std::int64_t& n) {
  auto& a = FED_AKTUELL;
  if (n <= 0) return 1;
  for (int i = 1; i <= 3; ++i) {
    auto k = static_cast<std::size_t>(i);
    a.p[k] = E_FELD.I(n, 6 + i);
    if (PKTLES(a.p[k], a.x[k], a.y[k]) != 0) return 1;
  }
  a.form = runden(E_FELD.R(n, 1));
  if (a.form == 2) {
    a.p[4] = E_FELD.I(n, 10);
    if (PKTLES(a.p[4], a.x[4], a.y[4]) != 0) return 1;
    a.p[5] = a.p[1];
    a.x[5] = a.x[1];
    a.y[5] = a.y[1];
  } else {
    a.p[4] = a.p[1];
    a.x[4] = a.x[1];
    a.y[4] = a.y[1];
  }
  const std::int64_t kopf = E_FELD.I(n, 11);
  if (kopf <= 0) return 0;
  std::int64_t id1 = 0, id2 = 0, m = 0, k = 0;
  if (RDATLES(kopf, id1, id2, kfe::D_ANZAHL, m, k, &a.daten[1]) != 0) return 1;
  a.nummer = runden(E_FELD.R(n, 2));
  a.hy_anzeige = a.daten[kfe::D_HY] > 0.0 ? a.daten[kfe::D_HY] : a.daten[kfe::D_HX];
  return 0;
}

int FEDLOE(const std::int64_t& n) {
  if (n <= 0) {
    OUT24("Fehler in fedloe");
    GKSERR("Fehler in fedloe");
    return 1;
  }
  std::int64_t p[5] = {0, E_FELD.I(n, 7), E_FELD.I(n, 8), E_FELD.I(n, 9), E_FELD.I(n, 10)};
  const std::int64_t kopf = E_FELD.I(n, 11);
  if (kopf > 0 && E_FELD.in_use_range(kopf) && E_FELD.typ(kopf) == kdb::TYP_DATEN) ELEMFREI(kopf);
  ELEMFREI(n);
  for (int i = 1; i <= 3; ++i) PKTLOE(p[i]);
  if (p[4] > 0) PKTLOE(p[4]);
  kfe::fe_stempel_erneuern();
  return 0;
}

void FED_VORBELEGEN() {
  using namespace kfe;
  for (auto [v, d] : kVorgabeDatum)
    FED_AKTUELL.daten[static_cast<std::size_t>(d)] = FE_GLOBALS.vorgabe[static_cast<std::size_t>(v)];
  FED_AKTUELL.code_setzen(D_BETON, FE_GLOBALS.vorgabe_beton);
  FED_AKTUELL.code_setzen(D_STAHL, FE_GLOBALS.vorgabe_stahl);
}

std::int64_t FED_FORM(const std::int64_t& n) { return runden(E_FELD.R(n, 1)); }

void FED_FORM_SETZEN(const std::int64_t& n, const std::int64_t& k) { E_FELD.R(n, 1) = static_cast<double>(k); }

namespace kfe {
namespace {
int les(std::int64_t& n) { return FEDLES(n); }
int aus(std::int64_t& n) { return FEDAUS(n); }
int loe(std::int64_t& n) { return FEDLOE(n); }
// The creator's corners as a new mesh element with the presets; the point
// numbers it used go back into the creator's record.
int erzeugen(std::int64_t& n) {
  auto& s = FE_ELEMENT_SATZ;
  auto& a = FED_AKTUELL;
  a.p = {};
  a.nummer = 0;
  a.form = s.eckcode == 2 ? 2 : 1;
  FED_VORBELEGEN();
  const int ecken = a.form == 2 ? 4 : 3;
  for (int i = 1; i <= ecken + 1; ++i) {
    const auto k = static_cast<std::size_t>(i);
    a.p[k] = i <= ecken ? s.pkt[k] : 0;
    a.x[k] = s.x[k];
    a.y[k] = s.y[k];
  }
  n = 0;
  if (FEDEIN(n) != 0) return 1;
  for (int i = 1; i <= 4; ++i) s.pkt[static_cast<std::size_t>(i)] = a.p[static_cast<std::size_t>(i)];
  return 0;
}
// The reinforcement directions are axes in the plan: they turn and mirror
// with the element (an axis and its reverse are one, into [0, 180)).
void richtungen_abbilden(const kzeichnen::Abbildung& b) {
  auto& d = FED_AKTUELL.daten;
  d[kfe::D_RICHTUNG_X] = b.achse(d[kfe::D_RICHTUNG_X]);
  d[kfe::D_RICHTUNG_Y] = b.achse(d[kfe::D_RICHTUNG_Y]);
}
// The layered-plate record of row (when it has one) with its directions
// turned or mirrored; false when it has none.
bool schichtsatz_abgebildet(std::int64_t row, const kzeichnen::Abbildung& b, kfe::SchichtSatz& s) {
  if (kfe::schichtsatz_lesen(row, s) != 0) return false;
  s.richtung1 = b.achse(s.richtung1);
  s.richtung2 = b.achse(s.richtung2);
  return true;
}
// The point edit turned or mirrored the corners of row: its directions
// follow in its data record (a row without one has none to turn) and in its
// layered-plate record, as a copy's; a mirrored element takes its corners in
// reverse, as a copy does, so that it keeps its sense of rotation (a single
// hinge on it looks up its node's column again after it).
void nachfuehren(std::int64_t row, const kzeichnen::Abbildung& b) {
  if (b.art == kzeichnen::Abbildung::spiegeln) {
    const int ecken = E_FELD.I(row, 10) > 0 ? 4 : 3;
    for (int i = 0, j = ecken - 1; i < j; ++i, --j) std::swap(E_FELD.I(row, 7 + i), E_FELD.I(row, 7 + j));
  }
  kfe::SchichtSatz s;
  if (schichtsatz_abgebildet(row, b, s)) kfe::schichtsatz_schreiben(row, s);
  if (E_FELD.I(row, 11) <= 0 || FEDLES(row) != 0) return;
  richtungen_abbilden(b);
  std::int64_t n = row;
  FEDEIN(n);
}
// A copy of "kopieren", "rotieren" and "spiegeln": the corners moved and
// entered anew (a corner that lands on a live point joins it, so copies of
// neighbours share their nodes again), a data record of its own with the
// source's values (the presets' where the source has none) and its
// reinforcement directions turned or mirrored, and so its layered-plate
// record; a mirrored element takes its corners in reverse, so that it keeps
// its sense of rotation. Read back before it is drawn.
int kopieren(std::int64_t row, const kzeichnen::Abbildung& b) {
  if (FEDLES(row) != 0) return 1;
  // A source without a data record (a damaged plan's) leaves the values
  // read last in the working copy: its copy takes the presets instead, as
  // a new element does.
  if (E_FELD.I(row, 11) <= 0) FED_VORBELEGEN();
  richtungen_abbilden(b);
  auto& a = FED_AKTUELL;
  const std::int64_t ecken = a.form == 2 ? 4 : 3;
  b.punkte(ecken, &a.x[1], &a.y[1]);
  if (b.art == kzeichnen::Abbildung::spiegeln) {
    V2_R4_TAUSCHEN(ecken, &a.x[1]);
    V2_R4_TAUSCHEN(ecken, &a.y[1]);
  }
  a.p = {};
  std::int64_t n = 0;
  if (FEDEIN(n) != 0) return 1;
  kfe::SchichtSatz s;
  if (schichtsatz_abgebildet(row, b, s) && kfe::schichtzeile_anlegen(n, s) != 0)
    return 1;
  kzeichnen::attribute_uebernehmen(row, n);
  if (FEDLES(n) != 0) return 1;
  return FEDAUS(n);
}
}  // namespace

void netzelemente_anmelden() {
  kdb::klasse_eintragen(31, {&les, &aus, &loe, nullptr});
  kdb::EINSPEICHERN.FEDEIN = &erzeugen;
  kzeichnen::kopierklasse_eintragen(kTypNetz, &kopieren);
  kzeichnen::nachfuehrung_eintragen(kTypNetz, &nachfuehren);
}
}  // namespace kfe
