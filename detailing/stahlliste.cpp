/*
 * Checks the bars in the drawing and builds the bar schedule from them in the global STAHLLISTE.
 * SL_ERSTELLEN runs SL_PRUEFEN first in modus 1, collects one row per position from the bending
 * shapes, then derives lengths, and in modus 1 also weights and the sums by diameter. The check
 * first refreshes the counts of the laying elements and then compares the elements of each
 * position with one another. Elements are read through global state such as BF_ZUSTAND and
 * VL_ZUSTAND, so each read must come before the code that uses it.
 */
#include "detailing/stahlliste.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "design/stahlwerte.h"
#include "design/verankerung.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/stahlkatalog.h"

STAHLLISTE_t STAHLLISTE;

namespace kstb {
// Holds the shape recognition as a function that is set from elsewhere; while it is empty, the
// rows keep a default SlErkennung.
StahllisteNachbarn SL_NACHBARN;
}  // namespace kstb

// Rows and sums count from 1, hence the one extra entry in each array. The columns, L1, L2, G and
// erkennung must keep the same length, because one row index serves them all.
STAHLLISTE_t::STAHLLISTE_t() {
  for (auto& s : spalte) s.assign(std::size_t(kStartZeilen + 1), 0.0);
  L1.assign(std::size_t(kStartZeilen + 1), 0.0);
  L2 = G = L1;
  erkennung.assign(std::size_t(kStartZeilen + 1), SlErkennung{});
  summe.assign(std::size_t(kStartSummen + 1), std::array<double, 5>{});
}

// Keeps the allocated rows. L1, L2, G, the sums and the total are left alone here; SL_ERSTELLEN
// writes them after the rows are collected.
void STAHLLISTE_t::leeren() {
  n = 0;
  for (auto& s : spalte) std::fill(s.begin(), s.end(), 0.0);
  std::fill(erkennung.begin(), erkennung.end(), SlErkennung{});
}

// Only grows, and fills the new rows with zeros or default recognitions. References to single
// elements taken before the call may no longer be valid after it.
void STAHLLISTE_t::platz(std::int64_t zeilen) {
  if (zeilen <= kapazitaet()) return;
  const std::size_t neu = std::size_t(zeilen + 1);
  for (auto& s : spalte) s.resize(neu, 0.0);
  L1.resize(neu, 0.0);
  L2.resize(neu, 0.0);
  G.resize(neu, 0.0);
  erkennung.resize(neu);
}

// Finds the row of position p or inserts one in sorted place. With positions 1, 3, 5 and p = 4 the
// search stops at row 3, the old row 3 moves to 4 and row 3 is returned with only its position
// filled.
std::int64_t STAHLLISTE_t::zeile_von(double p) {
  // The rows are sorted by position: the first row not below p - 1e-12.
  const auto& pos = spalte[SL_POS];
  const auto anfang = pos.begin() + 1, ende = pos.begin() + 1 + n;
  const auto it = std::lower_bound(anfang, ende, p, [](double a, double b) { return a <= b - 1e-12; });
  const std::int64_t i = std::int64_t(it - pos.begin());
  if (i <= n && std::fabs(T(i, SL_POS) - p) < 1e-12) return i;
  // Must happen before the shift, which writes to row n + 1. The place is kept as the index i
  // because growing can invalidate the iterators.
  if (n == kapazitaet()) platz(2 * kapazitaet());
  // Rows i..n move down by one in every column.
  for (auto& s : spalte) {
    // Copied from the back because source and target overlap; a forward copy would repeat row i
    // through the rest. L1, L2 and G are not shifted, so they may be filled only once all rows are
    // in place.
    std::copy_backward(s.begin() + i, s.begin() + n + 1, s.begin() + n + 2);
    s[std::size_t(i)] = 0.0;
  }
  std::copy_backward(erkennung.begin() + i, erkennung.begin() + n + 1, erkennung.begin() + n + 2);
  erkennung[std::size_t(i)] = SlErkennung{};
  ++n;
  T(i, SL_POS) = p;
  return i;
}

// ---------------------------------------------------------------------------
// Check and build.

namespace {

using namespace kdb;
using kzeichnen::txt;

// Integer field 8 holds the bit pattern of a double; read as a plain number it would give
// nonsense.
double dm(std::int64_t r) { return std::bit_cast<double>(E_FELD.I(r, 8)); }
bool stab_typ(std::int64_t t) { return t == TYP_BIEGEFORM || kstb::verlegeelement(t); }

// The message of an error that names a position: text, blank, number; the
// elements of the position are shown selected.
int positionsfehler(std::int64_t nr, std::string_view text, std::int64_t p) {
  SL_POS_MARKIEREN(1, p, CBIT.markiert);
  OUT24(txt(nr, text) + " " + std::to_string(p));
  AELEM(1);
  return 1;
}

// A shape's points, leg lengths and leg kinds for the comparison.
struct Form {
  // The arrays count from 0, while abstand and the loops of gleiche_form count points and legs
  // from 1.
  std::int64_t n = 0, anfang = 0, ende = 0;
  double x[15]{}, y[15]{}, schenkel[14]{};
  bool gelesen = false;
};
bool form_lesen(std::int64_t r, Form& f) {
  double winkel[13]{};
  // The form counts as read only with at least two points, that is one leg; gelesen stays false
  // otherwise and the comparison then fails.
  f.gelesen = BF_KOORD(r, f.n, f.x, f.y, f.schenkel, winkel, f.anfang, f.ende) == 0 && f.n >= 2;
  return f.gelesen;
}
double abstand(const Form& f, std::int64_t a, std::int64_t b) {  // points a, b counted from 1
  return std::hypot(f.x[a - 1] - f.x[b - 1], f.y[a - 1] - f.y[b - 1]);
}
// The same bar, also when drawn in the opposite direction.
bool gleiche_form(const Form& o, const Form& j) {
  if (!o.gelesen || !j.gelesen || o.n != j.n) return false;
  const std::int64_t N = o.n;
  constexpr double t = 0.001;
  double so = 0.0, sj = 0.0;
  for (std::int64_t i = 1; i <= N - 1; ++i) {
    const double l = o.schenkel[i - 1];
    if (std::fabs(l - j.schenkel[i - 1]) > t && std::fabs(l - j.schenkel[N - i - 1]) > t) return false;
    const double d = abstand(o, N, i);
    // The distance from the last point to point i corresponds, in a bar drawn the other way, to
    // that from point 1 to point N + 1 - i. With N = 4 and i = 2 that is 4-2 against 1-3.
    if (std::fabs(d - abstand(j, N, i)) > t && std::fabs(d - abstand(j, 1, N + 1 - i)) > t) return false;
    so += l;
    sj += j.schenkel[i - 1];
  }
  // The legs are matched one by one, so the total must agree as well: 10, 20, 10 against 10, 20,
  // 30 passes each leg test, but the sums 40 and 60 differ.
  return std::fabs(so - sj) <= t;
}
bool gleiche_schenkelarten(const Form& o, const Form& j) {
  return (o.anfang == j.anfang && o.ende == j.ende) || (o.anfang == j.ende && o.ende == j.anfang);
}

// The positioned elements of type 110, 140 and 160 grouped by position, in
// row order within a group: the comparisons of the check walk only the
// elements of the same position.
struct Gruppen {
  std::vector<std::pair<std::int64_t, std::int64_t>> liste;  // (position, row), sorted
  std::unordered_map<std::int64_t, std::size_t> stelle;      // row -> index in liste
  std::unordered_set<std::int64_t> mit_form;                 // positions with a bending shape
  Gruppen() {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      const std::int64_t t = E_FELD.typ(r), p = E_FELD.I(r, 7);
      // SL_PRUEFEN looks up every positioned bar element with stelle.at, which throws for a
      // missing row. This condition must therefore admit the same elements as the loop there.
      if (!stab_typ(t) || p <= 0) continue;
      liste.emplace_back(p, r);
      if (t == TYP_BIEGEFORM) mit_form.insert(p);
    }
    std::sort(liste.begin(), liste.end());
    stelle.reserve(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) stelle[liste[i].second] = i;
  }
};

// The position mark's laying element carries another position than the
// mark's bending shape.
bool falscher_bezug(std::int64_t pz) {
  // A mark whose laying element is unset, out of range or of another type is not reported.
  const std::int64_t vl = E_FELD.I(pz, 10);
  if (vl <= 0 || !E_FELD.in_use_range(vl) || !kstb::verlegeelement(E_FELD.typ(vl))) return false;
  const std::int64_t bf = E_FELD.I(pz, 11);
  // A missing bending shape counts as position 0, so a mark on a positioned laying element without
  // its shape is reported too.
  const std::int64_t pbf = E_FELD.in_use_range(bf) && E_FELD.typ(bf) == TYP_BIEGEFORM ? E_FELD.I(bf, 7) : 0;
  return E_FELD.I(vl, 7) != pbf;
}

// The laying elements whose lines no longer meet are marked; the others get
// the count their lines give now (when it changed, the positions concerned
// are recounted and redrawn). false when one of them failed.
bool verlegung_frisch() {
  bool gut = true;
  std::vector<std::int64_t> geaendert;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (!kstb::verlegeelement(t) || E_FELD.I(r, 7) <= 0) continue;
    std::int64_t n = 0;
    double laenge = 0.0;
    // A failure does not end the loop, so that all laying elements without a valid geometry are
    // marked in one run.
    if (kstb::verlegeanzahl(r, n, laenge) != 0) {
      BEW_MARKIEREN(r, 1);
      gut = false;
      continue;
    }
    // The length is compared exactly and only for areas, since only they have it stored in field 1
    // here.
    if (n == E_FELD.I(r, 11) && (t != TYP_VERLEGEFLAECHE || laenge == E_FELD.R(r, 1))) continue;
    E_FELD.I(r, 11) = n;
    if (t == TYP_VERLEGEFLAECHE) E_FELD.R(r, 1) = laenge;
    geaendert.push_back(E_FELD.I(r, 7));
  }
  if (!gut || geaendert.empty()) return gut;
  // Sorting brings equal positions together for unique, so each is recounted once: 7, 3, 7 becomes
  // 3, 7.
  std::sort(geaendert.begin(), geaendert.end());
  geaendert.erase(std::unique(geaendert.begin(), geaendert.end()), geaendert.end());
  for (const std::int64_t p : geaendert) SL_POS_PFLEGE(1, p, CBIT.neuzeichnen);
  AELEM(4);
  return true;
}

}  // namespace

// Reads the element into VL_ZUSTAND or VF_ZUSTAND and takes the results from there, so whatever
// these held before is lost. On failure 1 is returned and both outputs are 0.
int kstb::verlegeanzahl(std::int64_t row, std::int64_t& anzahl, double& laenge) {
  anzahl = 0;
  laenge = 0.0;
  if (!E_FELD.in_use_range(row)) return 1;
  if (E_FELD.typ(row) == TYP_VERLEGELINIE) {
    if (VLLES(row) != 0 || VL_GEOMETRIE() != 0) return 1;
    anzahl = VL_ZUSTAND.anzahl;
    laenge = VL_ZUSTAND.verlegelaenge;
    return 0;
  }
  if (E_FELD.typ(row) != TYP_VERLEGEFLAECHE) return 1;
  if (VFLES(row) != 0 || VF_LINIEN() != 0 || VF_GEOMETRIE() != 0) return 1;
  // An area of art 3 counts as one, whatever number its geometry gives.
  anzahl = VF_ZUSTAND.art == 3 ? 1 : VF_ZUSTAND.anzahl;
  laenge = VF_ZUSTAND.verlegelaenge;
  return 0;
}

// Contradictions within a position end the check at once. The other findings are marked on all
// elements concerned and reported after the loops.
int SL_PRUEFEN() {
  if (CHECK(1) != 0) return 1;
  bool unpositioniert = false, ohne_form = false, falsche_marke = false, sehr_lang = false;
  // The refresh comes before the comparisons because it can recount positions, and the counts of
  // their shapes are compared below.
  bool ohne_dm = false, verlegung = !verlegung_frisch();
  const Gruppen g;
  for (std::int64_t o = 1; o <= E_FELD.anzahl; ++o) {
    const std::int64_t t = E_FELD.typ(o);
    if (!stab_typ(t)) continue;
    const std::int64_t p = E_FELD.I(o, 7);
    if (p <= 0) {
      BEW_MARKIEREN(o, 1);
      unpositioniert = true;
      continue;
    }
    Form fo;
    if (t == TYP_BIEGEFORM) {
      if (E_FELD.I(o, 11) < 1) return positionsfehler(2011, "Anzahl = 0 bei Position", p);
      if (STB_STAHL_CHECK_DM(dm(o)) != 0) {
        // It would weigh nothing and drop out of the summary.
        BEW_MARKIEREN(o, 1);
        ohne_dm = true;
      } else {
        double maxl = 0.0;
        STB_STAHL_MAXL(dm(o), maxl);
        // Excess length is only a notice: the shape is marked and shown, but the check can still
        // succeed.
        if (E_FELD.R(o, 1) > maxl) {
          BEW_MARKIEREN(o, 1);
          if (AELEM(1) != 0) return 1;
          OUT24I(0, txt(2023, "Selektierte Biegeformen sind sehr groß"));
          sehr_lang = true;
        }
      }
    }
    const auto& l = g.liste;
    // Starts just behind the element itself, so each pair is compared once: rows 5, 9, 12 of a
    // position give 5-9, 5-12 and 9-12.
    for (std::size_t k = g.stelle.at(o) + 1; k < l.size() && l[k].first == p; ++k) {
      const std::int64_t j = l[k].second;
      if (std::fabs(dm(o) - dm(j)) > 0.001) return positionsfehler(2010, "verschiedene dm bei Position", p);
      if (t != TYP_BIEGEFORM || E_FELD.typ(j) != TYP_BIEGEFORM) continue;
      if (E_FELD.I(o, 11) != E_FELD.I(j, 11))
        return positionsfehler(2013, "unterschiedl. Anzahl bei Position", p);
      // The outer form is read only when there is a second shape to compare with, and then kept
      // for the rest of the group.
      if (!fo.gelesen) form_lesen(o, fo);
      Form fj;
      form_lesen(j, fj);
      if (!fo.gelesen || !fj.gelesen || fo.n != fj.n)
        return positionsfehler(2014, "unterschiedl. Biegeformen bei Position", p);
      if (!gleiche_schenkelarten(fo, fj))
        return positionsfehler(2071, "unterschiedl. Anfangs/Endschenkel bei Position", p);
      if (!gleiche_form(fo, fj)) return positionsfehler(2014, "unterschiedl. Biegeformen bei Position", p);
    }
    // Bars of a laying element reach the schedule through the bending shape of their position;
    // without one they would be absent from it.
    if (t != TYP_BIEGEFORM && !g.mit_form.count(p)) {
      BEW_MARKIEREN(o, 1);
      ohne_form = true;
    }
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_POSITION || !falscher_bezug(r)) continue;
    E_FELD.I(r, 3) = bit_gesetzt(bit_gesetzt(E_FELD.I(r, 3), CBIT.markiert), CBIT.selektiert);
    falsche_marke = true;
  }
  const std::pair<bool, std::pair<std::int64_t, std::string_view>> fehler[] = {
      {unpositioniert, {2006, "Selektierte Elemente sind nicht positioniert"}},
      {ohne_dm, {0, "Durchmesser nicht im Stabprogramm"}},
      {verlegung, {0, "Selektierte VL oder VF: Linien schneiden sich nicht"}},
      {ohne_form, {2007, "Selektierte VL oder VF haben keine zug. Biegeform"}},
      {falsche_marke, {2008, "Selektierte PZ haben falschen Bezug zu VL oder VF"}},
  };
  // Only the first finding in table order is reported, even when several flags are set; the marks
  // of the others have been set all the same.
  for (const auto& [an, text] : fehler) {
    if (!an) continue;
    OUT24(txt(text.first, text.second));
    AELEM(1);
    return 1;
  }
  // After the notice about very long shapes this message is left out, but the result is still 0.
  if (!sehr_lang) OUT24I(0, txt(2009, "keine Fehler in SL gefunden"));
  return 0;
}

namespace {

// What the recognition makes of the bar read last (BF_ZUSTAND): its points,
// and which ends carry a hook.
SlErkennung erkennen() {
  // Every early return hands back the default value; status becomes 0 only when the recognition
  // succeeded.
  SlErkennung e;
  const auto& z = kbew::BF_ZUSTAND;
  if (!kstb::SL_NACHBARN.biegeform_erkennen || z.n < 1 || z.n > kbew::kBfPunkte) return e;
  const bool a = kbew::ist_haken(z.anfang_art), b = kbew::ist_haken(z.ende_art);
  const std::int64_t m = std::int64_t(a) + std::int64_t(b);
  // Tells which end has the hook: 0 for none, 1 for the start only, 2 for the end only. With hooks
  // at both ends it is 2 as well, and m = 2 tells the cases apart.
  const std::int64_t o = m == 1 ? (a ? 1 : 2) : m;
  double x[kbew::kBfPunkte]{}, y[kbew::kBfPunkte]{}, d[11]{};
  for (std::int64_t i = 0; i < z.n; ++i) x[i] = z.px[std::size_t(i + 1)], y[i] = z.py[std::size_t(i + 1)];
  std::int64_t form = 0, variante = 0;
  if (kstb::SL_NACHBARN.biegeform_erkennen(z.n, x, y, m, o, form, variante, d) != 0) return e;
  e.status = 0;
  e.form = form;
  e.variante = variante;
  // The recognition fills d from 0, the row keeps it from 1: d[0] goes to e.d[1] and d[10] to
  // e.d[11].
  for (int k = 0; k < 11; ++k) e.d[std::size_t(k + 1)] = d[k];
  return e;
}

int erstellen_fehler() {
  OUT24(txt(2024, "Fehler beim Erstellen der Stahlliste"));
  return 1;
}

}  // namespace

// Modus 1 checks the drawing first and adds weights and sums; modus 2 collects bent meshes instead
// of bending shapes. Any modus other than 1 stops after the lengths.
int SL_ERSTELLEN(const std::int64_t& modus) {
  if (CHECK(1) != 0) return 1;
  if (modus == 1 && SL_PRUEFEN() != 0) return 1;
  auto& s = STAHLLISTE;
  const std::int64_t typ = modus == 2 ? TYP_BIEGEMATTE : TYP_BIEGEFORM;
  // Room for every shape that may open a row, taken at once.
  std::int64_t formen = 0;
  // An upper bound, since shapes with the same position share a row. The condition must match the
  // one in the collecting loop.
  for (std::int64_t e = 1; e <= E_FELD.anzahl; ++e)
    formen += E_FELD.typ(e) == typ && E_FELD.I(e, 7) >= 1 && E_FELD.I(e, 10) >= 1;
  s.platz(formen);
  s.leeren();
  for (std::int64_t e = 1; e <= E_FELD.anzahl; ++e) {
    if (E_FELD.typ(e) != typ || E_FELD.I(e, 7) < 1 || E_FELD.I(e, 10) < 1) continue;
    // Fills BF_ZUSTAND, from which the leg kinds below and erkennen take their values; it has to
    // be read anew for each element.
    if (BFLES(e) != 0 || BF_GEOMETRIE(e) != 0) return erstellen_fehler();
    const auto& z = kbew::BF_ZUSTAND;
    if (modus == 2 && z.n < 3) continue;
    auto& az = kbew::AZ_ZUSTAND;
    // Reset so that a shape without an extract does not inherit the text of the one before.
    az.textart = 0;
    if (z.auszug > 0 && AZLES(z.auszug) != 0) return erstellen_fehler();
    const double d = dm(e);
    // Further shapes of a position land in the same row and overwrite it, so the last in row order
    // stands. The text column is written only when there is a text, so an earlier one survives a
    // later shape without any.
    const std::int64_t i = s.zeile_von(double(E_FELD.I(e, 7)));
    double dbr0 = 0.0, dbr1 = 0.0;
    STB_DBR(0, d, 0.03, dbr0);
    STB_DBR(1, d, 0.03, dbr1);
    s.T(i, SL_ANZAHL) = double(kstb::mal(E_FELD.I(e, 11), E_FELD.I(e, 10)));
    s.T(i, SL_DM) = d;
    s.T(i, SL_DBR_HAKEN) = 100.0 * dbr0;
    s.T(i, SL_DBR_BIEGUNG) = 100.0 * dbr1;
    s.T(i, SL_ANFANG) = double(z.anfang_art);
    s.T(i, SL_ENDE) = double(z.ende_art);
    s.T(i, SL_ZEILE) = double(e);
    s.T(i, SL_LAENGE) = E_FELD.R(e, 1);
    s.T(i, SL_XLAENGEN) = double(std::llround(z.x[1]));
    if (z.auszug > 0 && az.textart > 0 && az.textzeile > 0) s.T(i, SL_TEXT) = double(az.textzeile);
    s.erkennung[std::size_t(i)] = erkennen();
  }
  s.gesamtgewicht = 0.0;
  for (std::int64_t i = 1; i <= s.n; ++i) {
    const auto k = std::size_t(i);
    s.L1[k] = s.T(i, SL_LAENGE);
    // Length times factor times count: 2.5 with factor 2 and 10 bars gives 50. L1 stays the length
    // of the single bar.
    s.L2[k] = s.T(i, SL_LAENGE) * s.faktor * s.T(i, SL_ANZAHL);
    if (modus != 1) continue;
    double gew = 0.0;
    STB_STAHL_GEW(s.T(i, SL_DM), gew);
    s.G[k] = s.L2[k] * gew;
    // Adds up the rows directly, independent of the summary, which takes in only diameters found
    // in the chosen bar program.
    s.gesamtgewicht += s.G[k];
  }
  if (modus != 1) return 0;
  // The summary by diameter, in the catalogue's order.
  s.k = 0;
  const auto& kat = STAHL_KATALOG;
  for (int j = 1; j <= kat.zeilen && j <= kStahlZeilen; ++j) {
    const double d = kat.wert(j, 1);
    // Only rows of the chosen bar program count; catalogue rows without a diameter are passed
    // over.
    if (kat.art(j) != kat.programm || d <= 0.001) continue;
    double L = 0.0, W = 0.0;
    for (std::int64_t i = 1; i <= s.n; ++i) {
      if (std::fabs(s.T(i, SL_DM) - d) >= 0.001) continue;
      L += s.L2[std::size_t(i)];
      W += s.G[std::size_t(i)];
    }
    // A diameter that no row uses gets no line in the summary.
    if (L <= 0.01) continue;
    ++s.k;
    // Entry 0 stays unused, so index k needs a size of at least k + 1.
    if (std::size_t(s.k) >= s.summe.size()) s.summe.resize(s.summe.size() * 2);
    // Entries 1 to 4 are diameter, weight per length, total length and total weight, the order in
    // which STAHLLISTE_SUMME prints them.
    s.summe[std::size_t(s.k)] = {0.0, d, kat.wert(j, 2), L, W};
  }
  return 0;
}
