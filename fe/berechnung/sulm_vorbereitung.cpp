/*
 * Prepares the model data that the solver input is written from, and holds the checks and small
 * dialogues around it. A writer checks the mesh, prepares hinges, numbers the nodes, then collects
 * supports and lets Lastdurchgang sort the loads into nodal, element and drawing records. The
 * functions share the plan's fields E_FELD and P_FELD, the current-record globals filled by the
 * read routines, and the caller's table from point to node. That table must be numbered before
 * supports or loads are collected. Functions returning int give 0 to go on and 1 to stop.
 */
#include "fe/berechnung/sulm_vorbereitung.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/textutil.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/berechnung/elementlasten.h"
#include "fe/berechnung/knotenlasten.h"
#include "fe/berechnung/lagerfedern.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/balken.h"
#include "fe/modell/knoten.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/netzknoten_vereinen.h"
#include "graphics/primitive.h"
#include "plans/projekt.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

constexpr I8 kTypNetz = 310, kTypLager = 320, kTypLast = 330;
constexpr int kStr = A::einheit_str;

constexpr I8 kTypBalken = 340;

std::string text(I8 nr, std::string_view eingebaut) { return kfe::sulm_text(nr, eingebaut); }

}  // namespace

// Puts half of each beam's weight on either end point, as nodal loads in direction 3 of load case
// 1. With B_STEG 0.1, B_WICHTE 25 and a length of 4, each end gets 0.1 * 0.5 * 25 * 4 = 5.
int FEB_SAMMELN(const std::int64_t& einheit) {
  auto& b = FEB_AKTUELL;
  const auto& d = FEB_DATENSATZ;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    // A beam that cannot be read would leave its weight out of the model.
    if (FEBLES(r) != 0) return 1;
    // A beam without a positive unit weight adds no load, not even a zero record.
    if (d[kfe::B_WICHTE] <= 0.0) continue;
    const double f = d[kfe::B_STEG] * 0.5 * d[kfe::B_WICHTE] * std::hypot(b.x2 - b.x1, b.y2 - b.y1);
    for (const std::int64_t p : {b.p1, b.p2})
      if (kfe::knotenlast_schreiben(einheit, p, 3, 1, f) != 0) return 1;
  }
  return 0;
}

namespace kfe {

// Trailing blanks are cut so that callers can append to the text directly.
std::string sulm_text(I8 nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

void sulm_fehlerbox(int grund, std::string_view datei) {
  const std::string t =
      kbase::failure_text(sulm_text(7012, "Fehler beim Schreiben der WinSULM-Eingabedatei"), grund, datei);
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
}

// Asks until the name is usable: an empty name, one with a leading blank or one TDATNAM rejects
// brings the question back. Leaving the dialogue is the sole way out with 1.
int dateiname_fragen(std::string& name) {
  for (;;) {
    if (kdialog::bsname("Dateiname", name, 50) != 0) return 1;
    if (name.empty() || name[0] == ' ' || TDATNAM(name) != 0) continue;
    return 0;
  }
}

// Merging has to come before FEGELENK, which then works on the joined nodes; a model without a
// hinge line is spared the merging.
int gelenke_vorbereiten(std::vector<I8>& knoten, double fang, double abstand, std::vector<DoppelKnoten>& doppel) {
  OUT22(0, text(6820, "teste Gelenke"));
  if (hat_gelenklinie() && NETZKNOTEN_VEREINEN(2, abstand) != 0) return 1;
  return FEGELENK(knoten.data(), fang, doppel, kDoppelKnotenKapazitaet);
}

// Joins nodes into parts by union-find, first through the elements, then through the double nodes.
// True means that the elements alone leave several parts and the double nodes make them one. Two
// quadrilaterals without a common node have 8 nodes and 2 parts; one double pair between them
// leaves 1, so the result is true.
bool nur_ueber_doppelknoten_verbunden(const std::vector<I8>& knoten, I8 m, const std::vector<DoppelKnoten>& doppel) {
  if (doppel.empty() || m < 2) return false;
  std::vector<I8> wurzel(static_cast<std::size_t>(m + 1));
  for (I8 k = 0; k <= m; ++k) wurzel[static_cast<std::size_t>(k)] = k;
  auto finden = [&](I8 k) {
    // Hangs every visited node on its grandparent on the way up, which keeps later searches short.
    while (wurzel[static_cast<std::size_t>(k)] != k)
      k = wurzel[static_cast<std::size_t>(k)] = wurzel[static_cast<std::size_t>(wurzel[static_cast<std::size_t>(k)])];
    return k;
  };
  // Starts with every node as its own part; a join lowers the count just when the two roots
  // differ, so repeated edges do no harm.
  I8 teile = m;
  auto verbinden = [&](I8 a, I8 b) {
    if (a <= 0 || b <= 0) return;
    a = finden(a), b = finden(b);
    if (a != b) wurzel[static_cast<std::size_t>(a)] = b, --teile;
  };
  // Points outside the table count as node 0, which verbinden ignores.
  auto nummer = [&](I8 p) {
    return p > 0 && p < static_cast<I8>(knoten.size()) ? knoten[static_cast<std::size_t>(p)] : I8{0};
  };
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 typ = E_FELD.I(r, 1);
    if (typ != kTypNetz && typ != kTypBalken) continue;
    // Mesh corners lie in columns 7 to 10, beam ends in 7 and 8. Tying the others to column 7 is
    // enough to join the element.
    const int bis = typ == kTypNetz ? 10 : 8;
    for (int c = 8; c <= bis; ++c) verbinden(nummer(E_FELD.I(r, 7)), nummer(E_FELD.I(r, c)));
  }
  if (teile == 1) return false;
  for (const auto& d : doppel) verbinden(nummer(d.alt), nummer(d.neu));
  return teile == 1;
}

// Numbers nodes in order of first use, mesh before beams, so points used by beams alone come last.
// With mitten, triangles 1-2-3 and 2-4-3 give points 1, 2, 3 the nodes 1, 2, 3, the first centre
// 4, point 4 node 5 and the second centre 6.
void knoten_nummerieren(std::vector<I8>& knoten, bool mitten, I8& numnp, I8& nume, I8& balken) {
  std::fill(knoten.begin(), knoten.end(), 0);
  numnp = nume = balken = 0;
  auto geben = [&](I8 p) {
    if (p > 0 && p <= kKnotentabelle && knoten[static_cast<std::size_t>(p)] == 0)
      knoten[static_cast<std::size_t>(p)] = ++numnp;
  };
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    ++nume;
    for (int c = 7; c <= 10; ++c) geben(E_FELD.I(r, c));
    // Centres lie behind the point entries, so with mitten the caller must size the table to
    // kKnotentabelle + 1 plus the number of mesh elements.
    if (mitten) knoten[static_cast<std::size_t>(kKnotentabelle + nume)] = ++numnp;
  }
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    ++balken;
    geben(E_FELD.I(r, 7));
    geben(E_FELD.I(r, 8));
  }
}

// Packs the corner nodes to the front and returns their number. Unused entries of kn are not
// touched, so the caller has to clear them.
I8 eckknoten(I8 r, const std::vector<I8>& knoten, I8 kn[4]) {
  I8 ecken = 0;
  for (int c = 7; c <= 10; ++c) {
    const I8 p = E_FELD.I(r, c);
    if (p > 0 && p <= kKnotentabelle) kn[ecken++] = knoten[static_cast<std::size_t>(p)];
  }
  return ecken;
}

int balken_materialien() {
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    if (FEBLES(r) != 0) return 1;
    const auto& d = FEB_DATENSATZ;
    ++n;
    if (slm::balken_material(A::einheit_eingabe, n, d[B_E], d[B_G], d[B_A], d[B_IEQ], d[B_14], d[B_IT]) != 0 ||
        BALKENWERTE_SCHREIBEN(A::einheit_begleit, n, d.w.data()) != 0)
      return 1;
  }
  return 0;
}

// A failed read or check stops at once, while an angle warning lets the loop run on and fails the
// check at its end.
int netz_pruefen() {
  bool winkel = false;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    const I8 form = FED_AKTUELL.form;
    I8 warnung = 0;
    const int st = form == 1 ? FECHK_A3(r) : form == 2 ? FECHK_A4(r, warnung) : 0;
    if (st != 0) return 1;
    // Every element with an inadmissible corner angle is pointed at before
    // the writer gives up.
    if (warnung != 0) winkel = true;
  }
  return winkel ? 1 : 0;
}

int elemente_pruefen() {
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypNetz || E_FELD.I(r, 1) == kTypBalken) return 0;
  const std::string t = kbase::L1("Der Plan hat keine FE-Elemente (kein FE-Netz)");
  OUT24(t);
  GKSERR(t);
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
  return 1;
}

bool hat_gelenklinie() {
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypLager && std::trunc(std::bit_cast<double>(E_FELD.I(r, 9))) < -1.0) return true;
  return false;
}

int lager_sammeln(std::vector<I8>& fest, I8& federn, I8 m, double fang, const std::vector<I8>& knoten) {
  OUT22(0, text(6822, "bestimme Lager"));
  federn = 0;
  const I8 groesse = m + 1;
  std::vector<I8> liste;
  std::vector<double> arbeit;
  try {
    // Three codes per node, counted from 1: 100 nodes need 301 entries.
    fest.assign(static_cast<std::size_t>(3 * m + 1), 0);
    liste.resize(static_cast<std::size_t>(groesse + 1));
    arbeit.resize(static_cast<std::size_t>(groesse + 1));
  } catch (const std::bad_alloc&) {
    OUT24(text(6838, "Nicht genügend Kernspeicher für Ausgabe (FEDAT)"));
    return 1;
  }
  return FEFEDER(fest.data(), liste.data(), federn, A::einheit_federn, arbeit.data(), fang, m, groesse, knoten.data());
}

// Uses the strict test > 0, so elements with no weight do not enter the load count of the mesh
// heading.
int elemente_mit_wichte(I8& anzahl) {
  anzahl = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    if (FED_AKTUELL.daten[D_EIGENGEWICHT] > 0.0) ++anzahl;
  }
  return 0;
}

int Lastdurchgang::last(I8 zeile, const std::vector<I8>& knoten) {
  if (FEPLES(zeile) != 0) return 1;
  const auto& a = FEP_AKTUELL;
  // In mode 1 every load goes into load case 1, whatever its own number.
  const I8 lf = FE_MODELL.FE_LASTFALL_MODUS == 1 ? 1 : a.lastfall;
  // Keeps the highest load case number, not how many are used: cases 1 and 4 give 4.
  nlstep = std::max(nlstep, lf);
  const I8 n = a.anzahl;
  // Counted from 1; the two spare entries keep x[1] valid even when the load has no points.
  std::vector<double> x(static_cast<std::size_t>(n + 2)), y(x.size());
  for (I8 i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    x[k] = px_[static_cast<std::size_t>(a.p[k])], y[k] = py_[static_cast<std::size_t>(a.p[k])];
  }
  const I8 la = A::einheit_lasten;
  switch (a.art) {
    case 1: {
      // A plate shifts the direction by 2, so direction 1 becomes 3; a membrane keeps it.
      const I8 fhg = a.richtung + (platte ? 2 : 0);
      const I8 p = a.p[1];
      // A load on a numbered point goes straight to that node; otherwise the element under it has
      // to take it.
      if (p > 0 && p <= kKnotentabelle && knoten[static_cast<std::size_t>(p)] > 0) {
        if (knotenlast_schreiben(la, p, fhg, lf, a.wert1) != 0) return 1;
      } else {
        I8 ausserhalb = 0;
        if (EINZELLAST_IN_ELEMENT(px_.data(), py_.data(), x[1], y[1], fang, fhg, lf, a.wert1, la, 0, ausserhalb) != 0)
          return 1;
        if (ausserhalb == 1) {
          if (protokoll) {
            char z[160];
            GKSERR("Fehler bei Knotenlast <FEDAT>");
            OUT24("Fehler bei Knotenlast <FEDAT>");
            std::snprintf(z, sizeof z, "Lastfall/Lastamplitude %lld %g", static_cast<long long>(lf), a.wert1);
            GKSERR(z);
            std::snprintf(z, sizeof z, "x,y,ielem %g %g %lld", x[1], y[1], static_cast<long long>(zeile));
            GKSERR(z);
          }
          // The load is noted as left out and the run goes on; its drawing record below is written
          // all the same.
          last_ohne_element(1, lf, x[1], y[1], a.wert1);
        }
      }
      const double w[1] = {a.wert1};
      if (str::last_kopf(kStr, 1, 1, lf, fhg, w, 1) != 0 || LASTKOORDINATEN_SCHREIBEN(kStr, 1, x.data(), y.data()))
        return 1;
      // The maxima start at 0, so loads of -5 and 3 give 3, and negative loads alone leave 0.
      max_einzel_ = std::max(max_einzel_, a.wert1);
      return 0;
    }
    case 2:
    case 5: {
      const I8 fhg = a.richtung + (platte ? 2 : 0);
      if (LINLAST(px_.data(), py_.data(), a.p[1], a.p[2], a.wert1, a.wert2, fang, fhg, lf, la, 0) != 0) return 1;
      const double w[2] = {a.wert1, a.wert2};
      if (str::last_kopf(kStr, 5, 2, lf, fhg, w, 2) != 0 || LASTKOORDINATEN_SCHREIBEN(kStr, 2, x.data(), y.data()))
        return 1;
      max_linie_ = std::max({max_linie_, a.wert1, a.wert2});
      return 0;
    }
    case 3:
    case 4: {
      // On a plate a surface load acts in direction 3 whatever its record says; on a membrane its
      // own direction counts.
      const I8 typ = platte ? 3 : 2, fhg = platte ? 3 : a.richtung;
      if (flaechenlast_verteilen(px_.data(), py_.data(), lf, fhg, typ, fang, kStr, el_saetze, el_lasten) != 0)
        return 1;
      max_flaeche_ = std::max(max_flaeche_, a.wert1);
      return 0;
    }
    // Other kinds are passed over without an error, though their load case has already entered
    // nlstep.
    default:
      return 0;
  }
}

// Resets the totals and the list of left-out loads first, so a second run does not add to the
// first. nlstep starts at 1, which gives a model without loads one load case and covers the beam
// weights.
int Lastdurchgang::ausfuehren(const std::vector<I8>& knoten) {
  OUT22(0, text(6823, "bestimme Lasten"));
  FE_ARBEITSDATEIEN.knotenlasten = 0;
  nlstep = 1;
  el_saetze = el_lasten = 0;
  max_einzel_ = max_linie_ = max_flaeche_ = 0.0;
  lasten_ohne_element.clear();
  const I8 np = P_FELD.anzahl;
  px_.assign(static_cast<std::size_t>(np + 1), 0.0);
  py_.assign(px_.size(), 0.0);
  for (I8 p = 1; p <= np; ++p)
    px_[static_cast<std::size_t>(p)] = P_FELD.X(p), py_[static_cast<std::size_t>(p)] = P_FELD.Y(p);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypLast && last(r, knoten) != 0) return 1;
  // The maxima are complete only after the last load row, so they are written here. The beam
  // weights follow on the nodal load unit and do not count towards them.
  if (str::maxima(kStr, max_einzel_, max_linie_, max_flaeche_) != 0) return 1;
  return FEB_SAMMELN(A::einheit_lasten);
}

}  // namespace kfe
