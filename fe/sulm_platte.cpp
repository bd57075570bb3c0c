/*
 * Turns the finite-element model of a plate or membrane into the solver's input and its
 * accompanying files. One run object holds the files, the table from point number to node number
 * and all counters, and its steps pass data on through these members. The order is fixed: the
 * hinge step yields the double nodes, numbering follows, supports and loads need the node numbers,
 * and the head of the input needs the counts that the load step finds. Records are read one at a
 * time into global current-record structures, so each loop loads a record before using it. A
 * nonzero status from any step ends the run, and the entry function reports it.
 */
#include "fe/sulm_platte.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "fe/balken.h"
#include "fe/elementlasten.h"
#include "fe/fe_globals.h"
#include "fe/gelenke.h"
#include "fe/knoten.h"
#include "fe/knotenlasten.h"
#include "fe/lagerfedern.h"
#include "fe/lasten.h"
#include "fe/lastfaelle.h"
#include "fe/netzelement.h"
#include "fe/netzknoten_vereinen.h"
#include "fe/sulm_datei.h"
#include "graphics/primitive.h"
#include "plans/check.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

// Values of column 1 of the element table, which mixes all record kinds. Every loop below filters
// on them, so a record's position in the table is not its element number.
constexpr I8 kTypNetz = 310, kTypLager = 320, kTypLast = 330, kTypBalken = 340;
// Three targets are written side by side: the input itself, the companion file with the values of
// elements and beams, and the file that keeps the loads as they were entered.
constexpr int kEin = A::einheit_eingabe, kBegleit = A::einheit_begleit, kStr = A::einheit_str;
// Reinforcement directions of one element must cross at least at this angle.
constexpr double kRichtungMin = 30.0;

// Trailing blanks are cut so that callers can append to the text, as the reinforcement check does
// with an element number.
std::string text(I8 nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}
void prompt(I8 nr, std::string_view eingebaut) { OUT22(0, text(nr, eingebaut)); }
void meldung(I8 nr, std::string_view eingebaut) { OUT24(text(nr, eingebaut)); }

void fehlerbox() {
  const std::string t = text(7012, "Fehler beim Schreiben der WinSULM-Eingabedatei");
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
}

// One run of the writer: the files, the node table and the counters.
class Lauf {
 public:
  explicit Lauf(double fang) : fang_(fang) {}
  int ausfuehren(std::string_view basis);

 private:
  int netz_pruefen();
  bool hat_gelenklinie() const;
  void nummerieren();
  bool nur_ueber_doppelknoten_verbunden() const;
  int lasten();
  int last(I8 zeile);
  int schreiben();
  int netzgruppe();
  int balkengruppe();

  // Catch distance of the run. Hinges, supports and loads all use this value to match positions,
  // and the merging distance for hinge lines is derived from it.
  double fang_;
  bool platte_ = true;
  kfe::SulmDateien dateien_;
  // Filled by nummerieren(); 0 means that the point is no node of a mesh element or beam.
  std::vector<I8> knoten_;  // [1..points of the point field] node numbers
  std::vector<I8> fest_;    // [1..3m] support codes
  std::vector<double> px_, py_;
  // Filled by the hinge step, read by the connectivity test and written out as node pairs after
  // the nodes.
  std::vector<kfe::DoppelKnoten> doppel_;
  // Counts of nodes, mesh elements, beams, springs and element groups. A group is written when its
  // count is above 0, and numeg_ has to agree with that.
  I8 m_ = 0, nume_ = 0, balken_ = 0, federn_ = 0, numeg_ = 0;
  // The highest load case, the counts kept by the area load routines, the number of elements with
  // self-weight, and the nodal load count for the head.
  I8 nlstep_ = 1, el_saetze_ = 0, el_lasten_ = 0, mit_wichte_ = 0, nload_ = 0;
  double max_einzel_ = 0.0, max_linie_ = 0.0, max_flaeche_ = 0.0;
};

// Runs the geometric check over all mesh elements. A hard error ends the loop at once, while a
// mere angle warning is only remembered.
int Lauf::netz_pruefen() {
  bool winkel = false;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    const I8 form = FED_AKTUELL.form;
    I8 warnung = 0;
    // Form 1 goes to the triangle check and form 2 to the quadrilateral check, the one that can
    // set the warning. Other forms pass unchecked.
    const int st = form == 1 ? FECHK_A3(r) : form == 2 ? FECHK_A4(r, warnung) : 0;
    if (st != 0) return 1;
    // Every element with an inadmissible corner angle is pointed at before
    // the writer gives up.
    if (warnung != 0) winkel = true;
  }
  return winkel ? 1 : 0;
}

// Column 9 of a support record holds the bits of a double in an integer table, hence the bit cast.
// Truncation makes the limit -2: -2.0 counts as a hinge line, -1.9 becomes -1 and does not.
bool Lauf::hat_gelenklinie() const {
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypLager && std::trunc(std::bit_cast<double>(E_FELD.I(r, 9))) < -1.0) return true;
  return false;
}

// Numbers nodes in the order in which the records first mention their points. Corners 5, 6, 9, 8
// of a first element get 1 to 4; a neighbour with 6, 7, 10, 9 adds just 5 for point 7 and 6 for
// point 10.
void Lauf::nummerieren() {
  std::fill(knoten_.begin(), knoten_.end(), 0);
  m_ = nume_ = balken_ = 0;
  auto geben = [&](I8 p) {
    // An unused fourth corner holds no point and must not take a number; a point met before keeps
    // the number it has.
    if (p > 0 && p <= kfe::kKnotentabelle && knoten_[static_cast<std::size_t>(p)] == 0)
      knoten_[static_cast<std::size_t>(p)] = ++m_;
  };
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    ++nume_;
    for (int c = 7; c <= 10; ++c) geben(E_FELD.I(r, c));
  }
  // Beams come in a second pass, so the nodes of the mesh have the lowest numbers and beam ends
  // add further ones where no mesh corner lies.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    ++balken_;
    geben(E_FELD.I(r, 7));
    geben(E_FELD.I(r, 8));
  }
}

// Whether the elements and beams fall apart into parts that only the double
// nodes join (a hinge line right across the plate). The solver's
// renumbering follows the elements alone and refuses such a model as
// separate meshes, so the input then keeps the node order. Parts that no
// double node joins either are left to that refusal: they are more likely
// a gap in the mesh than a joint.
bool Lauf::nur_ueber_doppelknoten_verbunden() const {
  // Works with a union-find structure over the node numbers: every node starts as its own part,
  // and each element or beam merges the parts of its nodes.
  if (doppel_.empty() || m_ < 2) return false;
  std::vector<I8> wurzel(static_cast<std::size_t>(m_ + 1));
  for (I8 k = 0; k <= m_; ++k) wurzel[static_cast<std::size_t>(k)] = k;
  // Follows the parents up to the root and shortens the path on the way, which keeps later
  // searches short.
  auto finden = [&](I8 k) {
    while (wurzel[static_cast<std::size_t>(k)] != k)
      k = wurzel[static_cast<std::size_t>(k)] = wurzel[static_cast<std::size_t>(wurzel[static_cast<std::size_t>(k)])];
    return k;
  };
  // Counts the parts still separate; it drops by one only when two different roots are joined. Two
  // separate quadrilaterals have 8 nodes and 6 merges, which leaves 2.
  I8 teile = m_;
  auto verbinden = [&](I8 a, I8 b) {
    if (a <= 0 || b <= 0) return;
    a = finden(a), b = finden(b);
    if (a != b) wurzel[static_cast<std::size_t>(a)] = b, --teile;
  };
  auto knoten = [&](I8 p) { return p > 0 && p <= kfe::kKnotentabelle ? knoten_[static_cast<std::size_t>(p)] : 0; };
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 typ = E_FELD.I(r, 1);
    if (typ != kTypNetz && typ != kTypBalken) continue;
    // The first corner is joined to each of the others, which is enough to connect the element. A
    // missing corner maps to 0 and is ignored.
    const int bis = typ == kTypNetz ? 10 : 8;
    for (int c = 8; c <= bis; ++c) verbinden(knoten(E_FELD.I(r, 7)), knoten(E_FELD.I(r, c)));
  }
  // A model already in one piece needs no exception. Otherwise the double nodes are added, and the
  // answer is yes if they bring the count down to 1.
  if (teile == 1) return false;
  for (const auto& d : doppel_) verbinden(knoten(d.alt), knoten(d.neu));
  return teile == 1;
}

// Handles one load record: it shares the load out to nodes or elements for the solver, then writes
// the load as entered, with its coordinates, to the third file.
int Lauf::last(I8 zeile) {
  if (FEPLES(zeile) != 0) return 1;
  const auto& a = FEP_AKTUELL;
  // In mode 1 all loads fall into load case 1, whatever their record says.
  const I8 lf = FE_MODELL.FE_LASTFALL_MODUS == 1 ? 1 : a.lastfall;
  nlstep_ = std::max(nlstep_, lf);
  const I8 n = a.anzahl;
  // Indices run from 1 to n. The extra place n + 1 takes the first corner again when a failed load
  // polygon is drawn closed.
  std::vector<double> x(static_cast<std::size_t>(n + 2)), y(x.size());
  for (I8 i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    x[k] = px_[static_cast<std::size_t>(a.p[k])], y[k] = py_[static_cast<std::size_t>(a.p[k])];
  }
  const I8 la = A::einheit_lasten, el = A::einheit_elementlasten;
  switch (a.art) {
    case 1: {
      // In a plate the direction is shifted by 2, so direction 1 becomes freedom 3, the same one
      // that area loads on plates use. In a membrane it stays as entered.
      const I8 fhg = a.richtung + (platte_ ? 2 : 0);
      const I8 p = a.p[1];
      // A load on a numbered node is written directly. At any other place the element under the
      // point has to be found to distribute it.
      if (p > 0 && p <= kfe::kKnotentabelle && knoten_[static_cast<std::size_t>(p)] > 0) {
        if (kfe::knotenlast_schreiben(la, p, fhg, lf, a.wert1) != 0) return 1;
      } else {
        I8 ausserhalb = 0;
        if (EINZELLAST_IN_ELEMENT(px_.data(), py_.data(), x[1], y[1], fang_, fhg, lf, a.wert1, la, 0, ausserhalb) != 0)
          return 1;
        // A load outside the mesh does not stop the run. It is logged and put on the list that the
        // entry function looks at after a successful run.
        if (ausserhalb == 1) {
          char z[160];
          GKSERR("Fehler bei Knotenlast <FEDAT>");
          OUT24("Fehler bei Knotenlast <FEDAT>");
          std::snprintf(z, sizeof z, "Lastfall/Lastamplitude %lld %g", static_cast<long long>(lf), a.wert1);
          GKSERR(z);
          std::snprintf(z, sizeof z, "x,y,ielem %g %g %lld", x[1], y[1], static_cast<long long>(zeile));
          GKSERR(z);
          kfe::last_ohne_element(1, lf, x[1], y[1], a.wert1);
        }
      }
      const double w[1] = {a.wert1};
      if (kfe::str::last_kopf(kStr, 1, 1, lf, fhg, w, 1) != 0 || LASTKOORDINATEN_SCHREIBEN(kStr, 1, x.data(), y.data()))
        return 1;
      max_einzel_ = std::max(max_einzel_, a.wert1);
      return 0;
    }
    case 2:
    case 5: {
      const I8 fhg = a.richtung + (platte_ ? 2 : 0);
      // The load runs between two points with its own value at each end; the routine gets the
      // catch distance to find the nodes or elements along it.
      if (LINLAST(px_.data(), py_.data(), a.p[1], a.p[2], a.wert1, a.wert2, fang_, fhg, lf, la, 0) != 0) return 1;
      const double w[2] = {a.wert1, a.wert2};
      if (kfe::str::last_kopf(kStr, 5, 2, lf, fhg, w, 2) != 0 || LASTKOORDINATEN_SCHREIBEN(kStr, 2, x.data(), y.data()))
        return 1;
      max_linie_ = std::max({max_linie_, a.wert1, a.wert2});
      return 0;
    }
    case 3:
    case 4: {
      // All pairs of corners are compared before anything is written, not just neighbours. The
      // limit applies to the squared distance, so corners closer than 0.001 are refused.
      for (I8 i = 1; i <= n; ++i)
        for (I8 j = i + 1; j <= n; ++j) {
          const auto u = static_cast<std::size_t>(i), v = static_cast<std::size_t>(j);
          const double dx = x[u] - x[v], dy = y[u] - y[v];
          if (dx * dx + dy * dy < 1e-6) {
            meldung(6827, "doppelte Punkte sind nicht erlaubt, Flächenlasten");
            return 1;
          }
        }
      const I8 typ = platte_ ? 3 : 2, fhg = platte_ ? 3 : a.richtung;
      const I8 npunkte = P_FELD.anzahl;
      // Kinds 3 and 4 take different distribution routines, but both advance the same two
      // counters, which the group head and the element load section use later.
      if (a.art == 3) {
        I8 status = 0;
        FLLAST3(px_.data(), py_.data(), a.p.data(), n, a.wert1, lf, fhg, el, la, el_saetze_, el_lasten_, typ, status);
        if (status != 0) {
          // The load polygon that could not be shared out, on the screen.
          x[static_cast<std::size_t>(n + 1)] = x[1], y[static_cast<std::size_t>(n + 1)] = y[1];
          GSPLCI(7);
          GPL(n + 1, &x[1], &y[1]);
          GPM(n, &x[1], &y[1]);
          return 1;
        }
      } else {
        std::vector<I8> marke(static_cast<std::size_t>(npunkte + 1));
        if (FLLAST(px_.data(), py_.data(), marke.data(), a.p.data(), n, npunkte, a.wert1, lf, fhg, el, el_saetze_,
                   el_lasten_, typ, fang_) != 0)
          return 1;
      }
      // An area load has one value, repeated here for each corner because the record expects a
      // value per point.
      const std::vector<double> w(static_cast<std::size_t>(n), a.wert1);
      if (kfe::str::last_kopf(kStr, a.art, n, lf, fhg, w.data(), n) != 0 ||
          LASTKOORDINATEN_SCHREIBEN(kStr, n, x.data(), y.data()))
        return 1;
      max_flaeche_ = std::max(max_flaeche_, a.wert1);
      return 0;
    }
    default:
      return 0;
  }
}

// Resets all load results first, since last() and the routines it calls add to them. The load case
// count starts at 1, so a model without loads still has one.
int Lauf::lasten() {
  prompt(6823, "bestimme Lasten");
  FE_ARBEITSDATEIEN.knotenlasten = 0;
  nlstep_ = 1;
  el_saetze_ = el_lasten_ = 0;
  kfe::lasten_ohne_element.clear();
  const I8 np = P_FELD.anzahl;
  // Plain copies of the point coordinates, indexed from 1 like the point field, in the form the
  // load routines take.
  px_.assign(static_cast<std::size_t>(np + 1), 0.0);
  py_.assign(px_.size(), 0.0);
  for (I8 p = 1; p <= np; ++p) px_[static_cast<std::size_t>(p)] = P_FELD.X(p), py_[static_cast<std::size_t>(p)] = P_FELD.Y(p);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypLast && last(r) != 0) return 1;
  // The maxima are known only after the last load, so they are written here.
  if (kfe::str::maxima(kStr, max_einzel_, max_linie_, max_flaeche_) != 0) return 1;
  return FEB_SAMMELN(A::einheit_lasten);
}

// Writes the mesh group in two passes over the table: first the material of every element, then
// the elements. Both passes count n the same way, so element n belongs to material n.
int Lauf::netzgruppe() {
  const I8 art = platte_ ? kfe::slm::kPlatte : kfe::slm::kScheibe;
  // The head announces the number of load rows ahead of them: element loads plus one for each
  // element with self-weight. Both parts are written at the end of this method.
  const I8 zeilen = el_saetze_ + mit_wichte_;
  if ((platte_ ? kfe::slm::platten_kopf(kEin, nume_, zeilen, FE_GLOBALS.FE_DRILLWEICH)
               : kfe::slm::scheiben_kopf(kEin, nume_, zeilen)) != 0 ||
      kfe::slmz::elemente_kopf(kBegleit, art, nume_) != 0)
    return 1;
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    const auto& d = FED_AKTUELL.daten;
    ++n;
    const int st = platte_ ? kfe::slm::platten_material(kEin, n, d[kfe::D_EMODUL], d[kfe::D_QUERDEHNUNG],
                                                       d[kfe::D_BETTUNG], d[kfe::D_EIGENGEWICHT])
                           : kfe::slm::scheiben_material(kEin, n, d[kfe::D_EMODUL], d[kfe::D_QUERDEHNUNG],
                                                        d[kfe::D_EIGENGEWICHT]);
    if (st != 0 || ELEMENTWERTE_SCHREIBEN(kBegleit, n, d.data()) != 0) return 1;
  }
  n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    const auto& d = FED_AKTUELL.daten;
    ++n;
    // Two reinforcement directions closer than 30 degrees (as axes: 0 and
    // 180 degrees are one axis) give the design no second layer.
    if (kfe::bewehrungswinkel(d[kfe::D_RICHTUNG_X], d[kfe::D_RICHTUNG_Y]) < kRichtungMin) {
      std::string t = text(6825, "Überprüfe Bewehrungsrichtungen von Element") + " " + std::to_string(n);
      OUT24(t);
      GKSERR(t);
      return 1;
    }
    // Corners without a point are left out, so a triangle passes a count of 3 and a 0 in the last
    // place.
    I8 kn[4] = {0, 0, 0, 0};
    I8 ecken = 0;
    for (int c = 7; c <= 10; ++c) {
      const I8 p = E_FELD.I(r, c);
      if (p > 0 && p <= kfe::kKnotentabelle) kn[ecken++] = knoten_[static_cast<std::size_t>(p)];
    }
    const int st = platte_ ? kfe::slm::platten_element(kEin, n, ecken, n, d[kfe::D_HX], d[kfe::D_HY], kn,
                                                      d[kfe::D_RICHTUNG_X], d[kfe::D_RICHTUNG_Y])
                           : kfe::slm::scheiben_element(kEin, n, ecken, n, d[kfe::D_HX], kn);
    if (st != 0) return 1;
  }
  if (mit_wichte_ > 0 && EIGENGEWICHT_SCHREIBEN(kEin) != 0) return 1;
  if (el_saetze_ > 0 && ELEMENTLASTEN_SCHREIBEN(el_saetze_, A::einheit_elementlasten, kEin, kTypNetz) != 0) return 1;
  return 0;
}

// Follows the pattern of the mesh group: materials of all beams, the column heading, then the
// beams, with the same count n in both passes.
int Lauf::balkengruppe() {
  if (kfe::slmz::balken_kopf(kBegleit, balken_) != 0 || kfe::slm::balken_kopf(kEin, balken_) != 0) return 1;
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    if (FEBLES(r) != 0) return 1;
    const auto& d = FEB_DATENSATZ;
    ++n;
    if (kfe::slm::balken_material(kEin, n, d[kfe::B_E], d[kfe::B_G], d[kfe::B_A], d[kfe::B_IEQ], d[kfe::B_14],
                                  d[kfe::B_IT]) != 0 ||
        BALKENWERTE_SCHREIBEN(kBegleit, n, d.w.data()) != 0)
      return 1;
  }
  if (kfe::slm::balken_spalten(kEin) != 0) return 1;
  n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    if (FEBLES(r) != 0) return 1;
    ++n;
    const I8 k1 = knoten_[static_cast<std::size_t>(E_FELD.I(r, 7))], k2 = knoten_[static_cast<std::size_t>(E_FELD.I(r, 8))];
    if (kfe::slm::balken_element(kEin, n, n, k1, k2, FEB_DATENSATZ[kfe::B_BW], FEB_DATENSATZ[kfe::B_H]) != 0)
      return 1;
  }
  return 0;
}

// Writes the input from top to bottom. The head carries counts for everything below it, so
// numbering, supports and loads must be complete before this is called.
int Lauf::schreiben() {
  prompt(6824, "erstelle jetzt Eingabedatei");
  const I8 art = platte_ ? kfe::slm::kPlatte : kfe::slm::kScheibe;
  const I8* stempel = FE_GLOBALS.FE_STEMPEL.data();
  const I8 eload = el_saetze_ > 0 || mit_wichte_ > 0 ? 1 : 0;
  if (kfe::slm::stempel(kBegleit, stempel) != 0 || kfe::slm::stempel(kEin, stempel) != 0 ||
      kfe::slm::kopf(kEin, art, m_, numeg_, nlstep_, !nur_ueber_doppelknoten_verbunden()) != 0 ||
      kfe::slm::steuerung(kEin, art, FE_MODELL.FE_ISOLVER) != 0 ||
      kfe::slm::lastzahlen(kEin, nlstep_, nload_, eload) != 0 || kfe::slm::knotenkopf(kEin) != 0)
    return 1;
  // Each node under its lowest point number.
  std::vector<I8> punkt(static_cast<std::size_t>(m_ + 1), 0);
  // Counting down means the lowest point is stored last and stays: if points 12 and 7 both carried
  // node 3, node 3 would be written under 7.
  for (I8 p = static_cast<I8>(knoten_.size()) - 1; p >= 1; --p)
    if (const I8 k = knoten_[static_cast<std::size_t>(p)]; k > 0) punkt[static_cast<std::size_t>(k)] = p;
  for (I8 k = 1; k <= m_; ++k) {
    I8 codes[4] = {0, 0, 0, 0};
    IDLAGER(fest_.data(), codes, m_, k);
    const I8 p = punkt[static_cast<std::size_t>(k)];
    const int st = platte_ ? kfe::slm::knoten_platte(kEin, k, p, codes + 1, P_FELD.X(p), P_FELD.Y(p))
                           : kfe::slm::knoten_scheibe(kEin, k, codes + 1, P_FELD.X(p), P_FELD.Y(p));
    if (st != 0) return 1;
  }
  I8 ausgelassen = 0;
  if (kfe::slm::nsupp_rot(kEin) != 0 || kfe::doppelknoten_schreiben(kEin, doppel_, knoten_.data(), ausgelassen) != 0)
    return 1;
  I8 zeilen = 0;
  // The flag false makes this the writing call; the load count in the head came from the earlier
  // call with true.
  if (kfe::slm::knotenlasten_kopf(kEin) != 0 ||
      kfe::knotenlasten_abschnitt(nlstep_, m_, knoten_.data(), false, zeilen) != 0)
    return 1;
  if (nume_ > 0 && netzgruppe() != 0) return 1;
  if (balken_ > 0 && balkengruppe() != 0) return 1;
  if (federn_ > 0 && kfe::federn_abschnitt(federn_, knoten_.data()) != 0) return 1;
  return 0;
}

// Runs the steps in their required order. The model kind is checked before the files are opened,
// so a model of another kind does not touch them.
int Lauf::ausfuehren(std::string_view basis) {
  if (CHECK(1) != 0) return 1;
  try {
    knoten_.assign(static_cast<std::size_t>(kfe::kKnotentabelle + 1), 0);
  } catch (const std::bad_alloc&) {
    meldung(6838, "Nicht genügend Kernspeicher für Ausgabe (FEDAT)");
    return 1;
  }
  if (FE_MODELL.FE_MODELLART != kfe::slm::kPlatte && FE_MODELL.FE_MODELLART != kfe::slm::kScheibe) {
    meldung(6817, "Elementtyp Scheibe/Platte nicht definiert");
    return 1;
  }
  platte_ = FE_MODELL.FE_MODELLART == kfe::slm::kPlatte;
  if (dateien_.oeffnen(basis) != 0) return 1;
  if (netz_pruefen() != 0) return 1;

  prompt(6820, "teste Gelenke");
  if (hat_gelenklinie()) {
    // Merges with a twentieth of the catch distance, so that 0.2 gives 0.01, and only when the
    // model has a hinge line.
    double abstand = 0.05 * fang_;
    if (NETZKNOTEN_VEREINEN(2, abstand) != 0) return 1;
  }
  if (FEGELENK(knoten_.data(), fang_, doppel_, kfe::kDoppelKnotenKapazitaet) != 0) return 1;

  // The hinge step was given this table too, so it is cleared before the real numbering.
  std::fill(knoten_.begin(), knoten_.end(), 0);
  prompt(6821, "bestimme Anzahl Elemente und Gleichnungen");
  // The check is repeated because the hinge steps come between the first check and the numbering,
  // and the elements written are those present now.
  if (netz_pruefen() != 0) return 1;
  nummerieren();

  prompt(6822, "bestimme Lager");
  try {
    // Three support codes per node, indexed from 1, which is why the size can only be set once the
    // nodes are counted.
    fest_.assign(static_cast<std::size_t>(3 * m_ + 1), 0);
  } catch (const std::bad_alloc&) {
    meldung(6838, "Nicht genügend Kernspeicher für Ausgabe (FEDAT)");
    return 1;
  }
  {
    const I8 groesse = m_ + 1;
    std::vector<I8> liste(static_cast<std::size_t>(groesse + 1));
    std::vector<double> arbeit(static_cast<std::size_t>(groesse + 1));
    federn_ = 0;
    if (FEFEDER(fest_.data(), liste.data(), federn_, A::einheit_federn, arbeit.data(), fang_, m_, groesse,
                knoten_.data()) != 0)
      return 1;
  }
  // Each comparison adds 0 or 1, so the result lies between 0 and 3 and matches the three
  // conditions in schreiben().
  numeg_ = (nume_ > 0) + (balken_ > 0) + (federn_ > 0);

  if (lasten() != 0) return 1;
  mit_wichte_ = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    if (FED_AKTUELL.daten[kfe::D_EIGENGEWICHT] > 0.0) ++mit_wichte_;
  }
  // Called with true to obtain the number of nodal loads, which the head states before the section
  // itself is written.
  if (kfe::knotenlasten_abschnitt(nlstep_, m_, knoten_.data(), true, nload_) != 0) return 1;
  if (schreiben() != 0) return 1;
  return dateien_.abschliessen();
}

}  // namespace

namespace kfe {

// Angle between two directions taken as axes, from 0 to 90 degrees. For 10 and 170 the difference
// 160 becomes 20; for 0 and 180 it becomes 0.
double bewehrungswinkel(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 180.0);
  if (d > 90.0) d = 180.0 - d;
  return d;
}

}  // namespace kfe

int SCHREIBE_SULM_EINGABE(std::string_view basis, const double& fangweite) {
  {
    // The inner block ends the life of the run, and with it its hold on the files, before the next
    // file is written.
    Lauf lauf(fangweite);
    if (lauf.ausfuehren(basis) != 0) {
      // The run's files go with it (its destructor deletes all six).
      fehlerbox();
      return 1;
    }
  }
  if (LVG_SCHREIBEN(basis) != 0) {
    fehlerbox();
    return 1;
  }
  // Loads that lay over no element are missing from the input: the box
  // lists them, and the input is not reported as complete.
  if (kfe::lasten_ohne_element_melden())
    OUT24I(0, text(6826, "WinSULM Eingabedatei erfolgreich erstellt"));
  return 0;
}
