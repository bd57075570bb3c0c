/*
 * Takes a plate or membrane model from the plan to the solver's input files. SCHREIBE_SULM_EINGABE
 * lets one Lauf do the work: ausfuehren first prepares and counts the model (hinges, node numbers,
 * supports, loads), then schreiben puts out the sections in file order. The counting has to come
 * first because the headings announce totals. knoten_, the table from point number to node number,
 * ties the steps together, so the nodes must keep their numbers once supports and loads have been
 * collected. A step that fails returns 1 and ends the run.
 */
#include "fe/berechnung/sulm_platte.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/elementlasten.h"
#include "fe/berechnung/gelenke.h"
#include "fe/berechnung/kinematik.h"
#include "fe/berechnung/knotenlasten.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/berechnung/sulm_vorbereitung.h"
#include "fe/modell/balken.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/netzknoten_vereinen.h"
#include "plans/check.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

// Row types in column 1 of E_FELD: mesh elements and beams.
constexpr I8 kTypNetz = 310, kTypBalken = 340;
constexpr int kEin = A::einheit_eingabe, kBegleit = A::einheit_begleit;
// Reinforcement directions of one element must cross at least at this angle.
constexpr double kRichtungMin = 30.0;

std::string text(I8 nr, std::string_view eingebaut) { return kfe::sulm_text(nr, eingebaut); }
void prompt(I8 nr, std::string_view eingebaut) { OUT22(0, text(nr, eingebaut)); }
void meldung(I8 nr, std::string_view eingebaut) { OUT24(text(nr, eingebaut)); }

// One run of the writer: the files, the node table and the counters.
class Lauf {
 public:
  explicit Lauf(double fang) : fang_(fang) {}
  int ausfuehren(std::string_view basis);
  // grund and fehlerdatei ask dateien_, so the caller must read them before the run is destroyed.
  int grund() { return dateien_.grund(); }
  std::string fehlerdatei() const { return dateien_.fehlerdatei(); }

 private:
  int schreiben();
  int netzgruppe();
  int balkengruppe();

  double fang_;
  bool platte_ = true;
  kfe::SulmDateien dateien_;
  std::vector<I8> knoten_;  // [1..points of the point field] node numbers
  std::vector<I8> fest_;    // [1..3m] support codes
  kfe::Lastdurchgang lasten_;
  std::vector<kfe::DoppelKnoten> doppel_;
  // m_ counts nodes, nume_ mesh elements, balken_ beams, federn_ support springs, and numeg_ the
  // element groups that are not empty.
  I8 m_ = 0, nume_ = 0, balken_ = 0, federn_ = 0, numeg_ = 0;
  I8 mit_wichte_ = 0, nload_ = 0;
};


// Goes over the mesh rows twice, materials first, then element lines. Both passes count n in the
// same row order, so element n can name material n; a row skipped in one pass alone would shift
// the materials.
int Lauf::netzgruppe() {
  const I8 art = platte_ ? kfe::slm::kPlatte : kfe::slm::kScheibe;
  const I8 zeilen = lasten_.el_saetze + mit_wichte_;
  if ((platte_ ? kfe::slm::platten_kopf(kEin, nume_, zeilen, FE_GLOBALS.FE_DRILLWEICH)
               : kfe::slm::scheiben_kopf(kEin, nume_, zeilen)) != 0 ||
      kfe::slmz::elemente_kopf(kBegleit, art, nume_) != 0)
    return 1;
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    // FEDLES fills the shared record FED_AKTUELL; d refers into it and is overwritten by the next
    // read.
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
    // A triangle fills three entries and leaves the fourth at 0, so the array must start as zeros.
    I8 kn[4] = {0, 0, 0, 0};
    const I8 ecken = kfe::eckknoten(r, knoten_, kn);
    const int st = platte_ ? kfe::slm::platten_element(kEin, n, ecken, n, d[kfe::D_HX], d[kfe::D_HY], kn,
                                                      d[kfe::D_RICHTUNG_X], d[kfe::D_RICHTUNG_Y])
                           : kfe::slm::scheiben_element(kEin, n, ecken, n, d[kfe::D_HX], kn);
    if (st != 0) return 1;
  }
  // These two blocks belong to the total the heading announced: 3 elements with self-weight and 5
  // load records gave 8 there.
  if (mit_wichte_ > 0 && EIGENGEWICHT_SCHREIBEN(kEin) != 0) return 1;
  if (lasten_.el_saetze > 0 && ELEMENTLASTEN_SCHREIBEN(lasten_.el_saetze, A::einheit_elementlasten, kEin, kTypNetz) != 0) return 1;
  return 0;
}

// balken_materialien numbers the beams in the same row order as the loop below, so beam n refers
// to material n.
int Lauf::balkengruppe() {
  if (kfe::slmz::balken_kopf(kBegleit, balken_) != 0 || kfe::slm::balken_kopf(kEin, balken_) != 0 ||
      kfe::balken_materialien() != 0 || kfe::slm::balken_spalten(kEin) != 0)
    return 1;
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    if (FEBLES(r) != 0) return 1;
    ++n;
    // Columns 7 and 8 hold the end points. Point 0 reads entry 0, which the numbering leaves at 0,
    // and so gives node 0.
    const I8 k1 = knoten_[static_cast<std::size_t>(E_FELD.I(r, 7))], k2 = knoten_[static_cast<std::size_t>(E_FELD.I(r, 8))];
    if (kfe::slm::balken_element(kEin, n, n, k1, k2, FEB_DATENSATZ[kfe::B_BW], FEB_DATENSATZ[kfe::B_H]) != 0)
      return 1;
  }
  return 0;
}

int Lauf::schreiben() {
  prompt(6824, "erstelle jetzt Eingabedatei");
  const I8 art = platte_ ? kfe::slm::kPlatte : kfe::slm::kScheibe;
  const I8* stempel = FE_GLOBALS.FE_STEMPEL.data();
  const I8 eload = lasten_.el_saetze > 0 || mit_wichte_ > 0 ? 1 : 0;
  // The last argument of kopf is inverted: it is false when the model's parts hang together
  // through double nodes alone.
  if (kfe::slm::stempel(kBegleit, stempel) != 0 || kfe::slm::stempel(kEin, stempel) != 0 ||
      kfe::slm::kopf(kEin, art, m_, numeg_, lasten_.nlstep, !kfe::nur_ueber_doppelknoten_verbunden(knoten_, m_, doppel_)) != 0 ||
      kfe::slm::steuerung(kEin, art, FE_MODELL.FE_ISOLVER) != 0 ||
      kfe::slm::lastzahlen(kEin, lasten_.nlstep, nload_, eload) != 0 || kfe::slm::knotenkopf(kEin) != 0)
    return 1;
  // Each node under its lowest point number.
  std::vector<I8> punkt(static_cast<std::size_t>(m_ + 1), 0);
  // Turns the table round, from node to point; points without a node are skipped. Running
  // downwards stores the smaller point number last, so it would win if two points held one node.
  for (I8 p = static_cast<I8>(knoten_.size()) - 1; p >= 1; --p)
    if (const I8 k = knoten_[static_cast<std::size_t>(p)]; k > 0) punkt[static_cast<std::size_t>(k)] = p;
  for (I8 k = 1; k <= m_; ++k) {
    I8 codes[4] = {0, 0, 0, 0};
    // The three support codes are used from index 1 on, hence codes + 1 below.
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
  // The call with true in ausfuehren supplied nload_ for the heading; this one, with false, stands
  // where the nodal loads belong in the file.
  if (kfe::slm::knotenlasten_kopf(kEin) != 0 ||
      kfe::knotenlasten_abschnitt(lasten_.nlstep, m_, knoten_.data(), false, zeilen) != 0)
    return 1;
  if (nume_ > 0 && netzgruppe() != 0) return 1;
  if (balken_ > 0 && balkengruppe() != 0) return 1;
  if (federn_ > 0 && kfe::federn_abschnitt(federn_, knoten_.data(), !platte_) != 0) return 1;
  return 0;
}

// The order is binding: hinges may change the mesh, numbering needs the final mesh, supports and
// loads need the node numbers, and schreiben needs the counts of them all.
int Lauf::ausfuehren(std::string_view basis) {
  if (CHECK(1) != 0) return 1;
  try {
    // One entry for each possible point number, with index 0 left unused, so that point numbers
    // index the table directly.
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
  if (kfe::netz_pruefen() != 0) return 1;

  // Nodes are merged within a twentieth of the catch distance: 0.02 m gives 0.001 m.
  if (kfe::gelenke_vorbereiten(knoten_, fang_, 0.05 * fang_, doppel_) != 0) return 1;

  std::fill(knoten_.begin(), knoten_.end(), 0);
  prompt(6821, "bestimme Anzahl Elemente und Gleichnungen");
  // Checked again because merging nodes and splitting hinge lines can alter the elements that
  // passed the first check.
  if (kfe::netz_pruefen() != 0) return 1;
  kfe::knoten_nummerieren(knoten_, false, m_, nume_, balken_);

  if (kfe::lager_sammeln(fest_, federn_, m_, fang_, knoten_) != 0) return 1;
  // Returns nothing to act on here: a model that can move is still written, and kinematik_text
  // tells the caller about it afterwards.
  kfe::kinematik_pruefen(knoten_, m_, fest_, doppel_, platte_, fang_);
  // Each comparison counts as 0 or 1: mesh and beams without springs make 2 groups.
  numeg_ = (nume_ > 0) + (balken_ > 0) + (federn_ > 0);

  // Both must be set before the load pass, which reads them to choose load directions and to find
  // the element under a load.
  lasten_.platte = platte_;
  lasten_.fang = fang_;
  if (lasten_.ausfuehren(knoten_) != 0) return 1;
  if (kfe::elemente_mit_wichte(mit_wichte_) != 0) return 1;
  if (kfe::knotenlasten_abschnitt(lasten_.nlstep, m_, knoten_.data(), true, nload_) != 0) return 1;
  if (schreiben() != 0) return 1;
  return dateien_.abschliessen();
}

}  // namespace

namespace kfe {

// Folds the difference into 0 to 90 degrees: 350 and 10 differ by 340, fmod leaves 160, and 180 -
// 160 gives 20, which the 30 degree limit rejects.
double bewehrungswinkel(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 180.0);
  if (d > 90.0) d = 180.0 - d;
  return d;
}

}  // namespace kfe

int SCHREIBE_SULM_EINGABE(std::string_view basis, const double& fangweite) {
  if (kfe::elemente_pruefen() != 0) return 1;
  {
    // The inner block destroys the run before LVG_SCHREIBEN starts.
    Lauf lauf(fangweite);
    if (lauf.ausfuehren(basis) != 0) {
      // The run's files go with it (its destructor deletes all six).
      const int grund = lauf.grund();
      kfe::sulm_fehlerbox(grund, lauf.fehlerdatei());
      return 1;
    }
  }
  if (LVG_SCHREIBEN(basis) != 0) {
    kfe::sulm_fehlerbox();
    return 1;
  }
  // A model that cannot stand as drawn is not calculated (the calculation
  // says why and takes its input away again): nothing is said of the
  // input. Loads that lay over no element are missing from it: the box
  // lists them, and the input is not reported as complete.
  if (kfe::kinematik_text().empty() && kfe::lasten_ohne_element_melden())
    OUT24I(0, text(6826, "WinSULM Eingabedatei erfolgreich erstellt"));
  return 0;
}
