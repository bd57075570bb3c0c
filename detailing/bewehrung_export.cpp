/*
 * Offers the reinforcement functions under C names, so that a caller needs only rows, numbers and
 * status values. The creating functions check their arguments, fill a shared state record such as
 * BF_ZUSTAND or VL_ZUSTAND, let an EIN routine turn that state into a row, and then have the
 * element output. An existing element is loaded into the state with its LES routine before single
 * values are changed, so the rest survives the write. Because the state is shared, each call
 * overwrites what the last one left there, and fields that must not be inherited are reset first.
 * The queries and presets read or set the element rows and preset records directly.
 */
#include "detailing/bewehrung_export.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/drawdb/fields.h"
#include "design/stahlwerte.h"
#include "detailing/sl_positionen.h"
#include "detailing/sl_vorbelegen.h"
#include "graphics/bildaufbau.h"
#include "graphics/segmente.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/verlegepos.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"

namespace {

// The range test comes first and short-circuits, so the type of a row outside the used range is
// not read.
bool ist_linie(std::int64_t r) { return E_FELD.in_use_range(r) && E_FELD.typ(r) == kdb::TYP_LINIE; }
bool ist_typ(std::int64_t r, std::int64_t t) { return r >= 1 && E_FELD.in_use_range(r) && E_FELD.typ(r) == t; }
bool ist_biegeform(std::int64_t r) { return ist_typ(r, kdb::TYP_BIEGEFORM) || ist_typ(r, kdb::TYP_BIEGEMATTE); }
// The shape's extract (120) or position mark (130) from its second row.
std::int64_t anhang(std::int64_t bf, int spalte, std::int64_t typ) {
  // Column 4 of the main row leads to the shape's second row, whose columns 2 and 3 link to the
  // extract and the position mark.
  const std::int64_t r2 = E_FELD.I(bf, 4);
  if (!E_FELD.in_use_range(r2)) return 0;
  const std::int64_t r = E_FELD.I(r2, spalte);
  // The link counts only if its target still has the expected type; otherwise callers get 0 and
  // treat the shape as having no such element.
  return ist_typ(r, typ) ? r : 0;
}

// A new extract of the shape in the given mode and rotation, without
// position text (the presets stand in for the call).
int neuer_auszug(std::int64_t bf, std::int64_t modus, double drehung, std::int64_t& row) {
  // The presets are borrowed as parameters for AZEIN: saved, replaced, and put back before the
  // status is looked at, so a failed call leaves them unchanged too. The row argument is written
  // only on success.
  auto& z = kbew::AZ_ZUSTAND;
  const std::int64_t m = z.vor_modus;
  const double d = z.vor_drehung;
  z.vor_modus = modus, z.vor_drehung = drehung;
  z.bf = bf;
  z.textflag = 0;
  std::int64_t r = 0;
  const int st = AZEIN(r);
  z.vor_modus = m, z.vor_drehung = d;
  if (st != 0) return 1;
  row = r;
  return 0;
}

int auszug_zeigen(std::int64_t row) { return AZLES(row) != 0 || AZAUS(row) != 0 ? 1 : 0; }

// Position text on at an offset from the extract's reference point.
int positionstext(std::int64_t row, double dx, double dy, double winkel) {
  // Column 7 switches the text on. The fields are 64-bit integers, so angle and offsets go in as
  // the bit patterns of doubles and must be read back the same way; a numeric conversion would
  // lose the fractions.
  E_FELD.I(row, 7) = 1;
  E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(winkel);
  E_FELD.I(row, 9) = std::bit_cast<std::int64_t>(dx);
  E_FELD.I(row, 10) = std::bit_cast<std::int64_t>(dy);
  GDSG(row);
  return auszug_zeigen(row);
}

}  // namespace

int BFORM(std::int64_t& row, const std::int64_t& n, const std::int64_t* lines, const std::int64_t& start_kind,
          const std::int64_t& end_kind, const double& start_value, const double& end_value) {
  using namespace kbew;
  // At most ten line slots, leg kinds 1..9: anything else stores nothing.
  if (n < 1 || n > kBfLinien || start_kind > 9 || end_kind > 9 || !lines) return 1;
  auto& z = BF_ZUSTAND;
  // Slots count from 1 and slot 0 stays empty. Clearing them all keeps lines of an earlier, longer
  // shape from remaining behind the new ones.
  z.linie.fill(0);
  for (std::int64_t k = 1; k <= n; ++k) {
    if (!ist_linie(lines[k - 1])) return 1;
    z.linie[static_cast<std::size_t>(k)] = lines[k - 1];
  }
  // Callers count kinds from 1, the state from 0: kind 4 is kept as 3, and 1 or less becomes 0, no
  // end leg.
  z.vor_anfang_art = start_kind <= 1 ? 0 : start_kind - 1;
  z.vor_ende_art = end_kind <= 1 ? 0 : end_kind - 1;
  z.vor_anfang_wert = start_value;
  z.vor_ende_wert = end_value;
  z.linien = n;
  std::int64_t r = 0;
  if (BFEIN(r) != 0) return 1;
  // The row is handed out before loading and output, so a caller can get result 1 and still hold
  // the row of a shape that was created.
  row = r;
  if (BFLES(r) != 0 || BFAUS(r) != 0) return 1;
  return 0;
}

int BF_KOORD(const std::int64_t& row, std::int64_t& n, double* x, double* y, double* legs, double* angles,
             std::int64_t& start_kind, std::int64_t& end_kind) {
  using namespace kbew;
  // Set before the checks, so a failing call reports no points.
  n = 0;
  if (!E_FELD.in_use_range(row)) return 1;
  const std::int64_t t = E_FELD.typ(row);
  if (t != kdb::TYP_BIEGEFORM && t != kdb::TYP_BIEGEMATTE) return 1;
  if (BFLES(row) != 0 || BF_GEOMETRIE(row) != 0) return 1;
  const auto& z = BF_ZUSTAND;
  // The limit bounds what is written to the caller's arrays: x and y need room for 15 values, legs
  // for 14 and angles for 9.
  n = std::clamp<std::int64_t>(z.n, 0, 15);
  for (std::int64_t k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    x[k - 1] = z.px[i];
    y[k - 1] = z.py[i];
    if (k < n) legs[k - 1] = z.schenkel[i];
  }
  // The shape keeps one bend per pair of adjacent lines.
  const std::int64_t knicke = std::min<std::int64_t>(n - 2, kBfLinien - 1);
  // Five points give four legs and three angles. Fifteen points would give 13, but the count is
  // capped at nine; with two points or fewer the loop does not run.
  for (std::int64_t k = 1; k <= knicke; ++k) angles[k - 1] = z.knick[static_cast<std::size_t>(k)];
  start_kind = z.anfang_art;
  end_kind = z.ende_art;
  return 0;
}

int AZUG(std::int64_t& row, const std::int64_t& shape, const double& dx, const double& dy) {
  if (!ist_biegeform(shape)) return 1;
  auto& z = kbew::AZ_ZUSTAND;
  // The old extract goes first, and if it cannot be deleted no second one is created. The new one
  // gets mode 0 and the preset rotation.
  if (const std::int64_t alt = anhang(shape, 2, kdb::TYP_AUSZUG)) {
    GDSG(alt);
    if (AZLOE(alt) != 0) return 1;
  }
  z.r1 = dx, z.r2 = dy;
  if (neuer_auszug(shape, 0, z.vor_drehung, row) != 0) return 1;
  return auszug_zeigen(row);
}

int AZUG_NEU(const std::int64_t& mode, const double& rotation, std::int64_t& row, const std::int64_t& shape,
             const double& x, const double& y) {
  if (!ist_biegeform(shape)) return 1;
  auto& z = kbew::AZ_ZUSTAND;
  if (const std::int64_t alt = anhang(shape, 2, kdb::TYP_AUSZUG)) {
    row = alt;
    GDSG(alt);
    // Loading before the four values are overwritten keeps the extract's other data, such as its
    // texts, in the state that AZEIN writes back to the same row.
    if (AZLES(alt) != 0) return 1;
    z.modus = mode, z.drehung = rotation, z.r1 = x, z.r2 = y;
    std::int64_t r = alt;
    if (AZEIN(r) != 0) return 1;
  } else {
    z.r1 = x, z.r2 = y;
    if (neuer_auszug(shape, mode, rotation, row) != 0) return 1;
  }
  return auszug_zeigen(row);
}

int AZUGTX(const std::int64_t& row, const double& dx, const double& dy, const double& angle) {
  if (!ist_typ(row, kdb::TYP_AUSZUG)) return 1;
  return positionstext(row, dx, dy, angle);
}

int AZUGTX_ABSOLUT(const std::int64_t& row, const double& x, const double& y, const double& angle) {
  if (!ist_typ(row, kdb::TYP_AUSZUG)) return 1;
  const auto& z = kbew::AZ_ZUSTAND;
  // AZLES has to run before AZ_GEOMETRIE, and both before the reference point is read from the
  // state.
  if (AZLES(row) != 0 || AZ_GEOMETRIE(row, 0) != 0) return 1;
  // Clamping keeps the index inside the point table. The offset is target minus reference point:
  // target (5, 3) and reference (4, 1) give (1, 2).
  const auto b = static_cast<std::size_t>(std::clamp<std::int64_t>(z.bezug, 1, kbew::kAzPunkte));
  return positionstext(row, x - z.px[b], y - z.py[b], angle);
}

int PZEICH(std::int64_t& row, const std::int64_t& shape, const std::int64_t& k, const double& dx, const double& dy,
           const double& t) {
  if (!ist_biegeform(shape) || k < 1) return 1;
  auto& z = kbew::PZ_ZUSTAND;
  std::int64_t r = anhang(shape, 3, kdb::TYP_POSITION);
  if (r) {
    GDSG(r);
    if (PZLES(r) != 0) return 1;  // its additional text and reference stay
  } else {
    // A new mark must not inherit text or reference from the mark last held in the shared state,
    // so both are reset, the text to 80 blanks.
    z.textzeile = 0, z.bezug = 0;
    z.zusatz.assign(80, ' ');
  }
  z.bf = shape, z.schenkel = k, z.t = t, z.odx = dx, z.ody = dy, z.option = 1;
  if (PZEIN(r) != 0) return 1;
  row = r;
  if (PZLES(r) != 0 || PZ_GEOMETRIE() != 0 || PZAUS(r) != 0) return 1;
  return 0;
}

int VLINIE(std::int64_t& row, const std::int64_t* lines, const double& start_distance, const double& base_distance,
           const double& end_distance, const double& spacing_or_count) {
  const std::int64_t a = lines[0], g = lines[1], e = lines[2];
  // The three lines must differ, and the base line is tested by PARALLEL against both others.
  // Start and end line are not tested against each other.
  if (a < 1 || g < 1 || e < 1 || a == g || g == e || a == e) return 1;
  if (PARALLEL(a, g) != 0 || PARALLEL(g, e) != 0) return 1;
  auto& z = VL_ZUSTAND;
  z.anfangslinie = a, z.grundlinie = g, z.endlinie = e;
  z.anfangsabstand = start_distance, z.grundabstand = base_distance, z.endabstand = end_distance;
  z.anzahl_abstand = spacing_or_count;
  std::int64_t r = 0;
  if (VLEIN(r) != 0) return 1;
  row = r;
  if (VLLES(r) != 0 || VLAUS(r) != 0) return 1;
  return 0;
}

int VLPOS(std::int64_t& row, const std::int64_t& laying_line, const std::int64_t& kind, const double& x,
          const double& y) {
  if (kind < 1 || kind > 5 || !ist_typ(laying_line, kdb::TYP_VERLEGELINIE)) return 1;
  if (row >= 1 && !ist_typ(row, kdb::TYP_VERLEGEPOS)) return 1;
  auto& z = VP_ZUSTAND;
  const std::int64_t r2 = E_FELD.I(laying_line, 4);
  // The mark is found through the laying line, column 10 of its second row. A row passed in is
  // only checked for its type and then replaced by the mark actually used; 0 here leads to a new
  // mark.
  std::int64_t r = E_FELD.in_use_range(r2) && ist_typ(E_FELD.I(r2, 10), kdb::TYP_VERLEGEPOS) ? E_FELD.I(r2, 10) : 0;
  if (r) {
    GDSG(r);
    if (VPLES(r) != 0) return 1;  // its count switch, text and text offset stay
  } else {
    z.zaehlschalter = 0, z.textzeile = 0, z.text_dx = z.text_dy = 0.0;
    z.zusatztext.clear();
  }
  if (VLLES(laying_line) != 0 || VL_GEOMETRIE() != 0) return 1;
  const auto& v = VL_ZUSTAND;
  // For these base kinds the circle is stored as a plain offset from (mx, my); the others use the
  // projection on S -> E below.
  if (v.grundart >= 3) {
    z.seite = -1;
    z.r1 = x - v.mx, z.r2 = y - v.my;
  } else {
    const double ux = v.ex - v.sx, uy = v.ey - v.sy, l2 = ux * ux + uy * uy;
    // Written as a negation so that NaN is refused along with zero length, which would otherwise
    // be divided by.
    if (!(l2 > 0.0)) return 1;
    // t is the foot of the perpendicular as a fraction of S -> E. With S (0, 0), E (4, 0) and the
    // point (1, 2), t is 0.25, the foot (1, 0), r1 is 2 and r2 is 1.
    const double t = ((x - v.sx) * ux + (y - v.sy) * uy) / l2;
    const double fx = v.sx + t * ux, fy = v.sy + t * uy;
    const double l = std::sqrt(l2);
    z.r1 = (ux * (y - v.sy) - uy * (x - v.sx)) / l;  // positive to the left of S -> E
    const double sf = std::hypot(fx - v.sx, fy - v.sy), ef = std::hypot(fx - v.ex, fy - v.ey);
    // On that same line, a foot at x = -1 gives side 1 and r2 = -1, measured from S; a foot at x =
    // 6 gives side 1 and r2 = 2, measured from E.
    if (t <= 0.0) {
      z.seite = 1, z.r2 = -sf;
    } else if (t < 1.0) {
      z.seite = -1, z.r2 = sf;
    } else {
      z.seite = 1, z.r2 = ef;
    }
  }
  z.art = kind;
  z.verlegelinie = laying_line;
  if (VPEIN(r) != 0) return 1;
  row = r;
  return VPAUS(r) != 0 ? 1 : 0;
}

int VFLAECHE(std::int64_t& row, const std::int64_t* lines, const std::int64_t& kind, const double& start_distance,
             const double& end_distance, const double& spacing_or_count, const double& circle_x,
             const double& circle_y, const double& bar_x, const double& bar_y) {
  for (int k = 0; k < 4; ++k)
    if (lines[k] < 1) return 1;
  // Only the magnitude is tested, so negative values pass; the negated form also refuses NaN.
  if (!(std::fabs(spacing_or_count) > 0.001)) return 1;
  auto& z = VF_ZUSTAND;
  z.vor.art = kind;
  z.art = kind;
  for (int k = 0; k < 4; ++k) z.linie[k + 1] = lines[k];
  if (VF_LINIEN() != 0) return 1;
  z.anfangsabstand = start_distance, z.endabstand = end_distance, z.anzahl_abstand = spacing_or_count;
  // The corner c41 is read only after VF_LINIEN has run on the new lines, because the stored
  // places are offsets from it. A circle at (7, 5) with the corner at (4, 1) is kept as (3, 4).
  z.kreis_dx = circle_x - z.c41x, z.kreis_dy = circle_y - z.c41y;
  z.stab_dx = kind == 2 ? bar_x - z.c41x : 0.0;
  z.stab_dy = kind == 2 ? bar_y - z.c41y : 0.0;
  z.durchmesser = 10.0;
  std::int64_t r = 0;
  if (VFEIN(r) != 0) return 1;
  row = r;
  return VFAUS(r) != 0 ? 1 : 0;
}

int Q_SLPOS(std::int64_t& highest) {
  highest = kstb::letzte_position();
  return 0;
}

int Q_SLINFO(const std::int64_t& position, double& diameter, std::int64_t& count) {
  if (position < 1) return 1;
  std::int64_t summe = 0, f = 1, c = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (t != kdb::TYP_BIEGEFORM && t != kdb::TYP_VERLEGELINIE && t != kdb::TYP_VERLEGEFLAECHE) continue;
    if (E_FELD.I(r, 7) != position) continue;
    // Laying elements add up count times factor, while shapes below contribute only their largest
    // factor and largest count.
    if (t == kdb::TYP_VERLEGELINIE || t == kdb::TYP_VERLEGEFLAECHE) summe += E_FELD.I(r, 11) * E_FELD.I(r, 10);
    if (t == kdb::TYP_BIEGEFORM) {
      f = std::max(f, E_FELD.I(r, 10));
      c = std::max(c, E_FELD.I(r, 11));
    }
    // The last matching row decides the diameter; without a match the caller's value stays as it
    // was and the count becomes 0.
    diameter = std::bit_cast<double>(E_FELD.I(r, 8));
  }
  // Any laying sum replaces the shapes' own count. Factor 2 and count 5 give 10, but with laying
  // lines of 12 and 8 bars at factor 1 the result is 2 * 20 = 40.
  count = summe > 0 ? f * summe : f * c;
  return 0;
}

void Q_DMVOR(double& diameter) { diameter = SL_VORBELEGUNG.durchmesser; }

int S_DMVOR(const double& diameter) {
  if (STB_STAHL_CHECK_DM(diameter) != 0) return 1;
  // Sets just the diameter; S_SLVOR goes through sl_durchmesser_setzen and calls STATUSAUS as
  // well.
  SL_VORBELEGUNG.durchmesser = diameter;
  return 0;
}

int S_SLVOR(const double& diameter) {
  // A diameter the bar programme lacks would weigh nothing in the schedule.
  if (STB_STAHL_CHECK_DM(diameter) != 0) return 1;
  kstb::sl_durchmesser_setzen(diameter);
  STATUSAUS();
  return 0;
}

int S_SLPOS(const std::int64_t& position, std::int64_t& row, const std::int64_t& factor) {
  if (position < 1 || row < 1) return 1;
  return SL_POS_SETZEN(position, row, factor);
}

void Q_MLPOS_MAX(std::int64_t& lowest, std::int64_t& highest) {
  lowest = highest = 0;
  // The mesh list is reached through function pointers that may be unset; the zeros assigned
  // before then stand as the answer.
  if (kmatten::MATTENLISTE.q_mlpos) kmatten::MATTENLISTE.q_mlpos(lowest, highest);
}

void Q_MLPOS_MIN(std::int64_t& lowest) {
  lowest = 0;
  if (kmatten::MATTENLISTE.q_mlpos_min) kmatten::MATTENLISTE.q_mlpos_min(lowest);
}

int S_MLVOR(const std::int64_t& mesh_type) {
  if (mesh_type < 1) return 1;
  // A mesh the catalogue lacks would be listed without values.
  bool gefunden = false;
  double wert = 0.0;
  // Only the found flag matters here; the value itself is dropped.
  MATTE_WERT(mesh_type, 1, wert, &gefunden);
  if (!gefunden) return 1;
  ML_VORBELEGUNG.ML_MATTENART = mesh_type;
  STATUSAUS();
  return 0;
}

int S_MLPOS(const std::int64_t& position, std::int64_t& row) {
  // Unlike the queries, an unset pointer counts as failure here, since no position would be
  // assigned.
  if (position < 1 || row < 1 || !kmatten::MATTENLISTE.ml_pos_setzen) return 1;
  return kmatten::MATTENLISTE.ml_pos_setzen(position, row);
}
