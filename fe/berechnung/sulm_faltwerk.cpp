/*
 * Builds a storey model out of one meshed slab: the command asks for floors, layers and a file
 * name, and one Lauf object carries the run from the checks to the finished files. ausfuehren()
 * numbers the nodes into map_, through which loads, faces, walls, beams and supports turn plan
 * points into node numbers. The rows of E_FELD are walked again in the same order for each
 * section, and that alone makes face numbers agree between sections. Loads and a counting pass
 * over the walls precede the text output, because its header already states their totals.
 */
#include "fe/berechnung/sulm_faltwerk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/unit_format.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/berechnung/elementlasten.h"
#include "fe/berechnung/gelenke.h"
#include "fe/berechnung/rahmen_export.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/berechnung/sulm_vorbereitung.h"
#include "fe/modell/befehle.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/nummerieren.h"
#include "fe/modell/schichtplatte.h"
#include "fe/netz/netzknoten_vereinen.h"
#include "plans/check.h"
#include "plans/projekt.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

// Compared with the first integer column of an E_FELD row. The continuation row of a beam carries
// the negated number, -340, so the loops over beams pass it by.
constexpr I8 kTypNetz = 310, kTypLager = 320, kTypLast = 330, kTypBalken = 340, kTypWand = 400;
constexpr int kEin = A::einheit_eingabe, kStr = A::einheit_str;
// The catch distance of this command (hinge lines, convex area loads).
constexpr double kFang = 0.02;

// Rounds halves away from zero: 3.9999 gives 4, 0.5 gives 1, 0.4 gives 0.
I8 nint(double v) { return static_cast<I8>(std::llround(v)); }
// Reads the 8 bytes of an integer column as a double; this is no conversion. Use it only for
// columns that were stored as doubles, since a plain integer 1 would come out as a number next to
// zero.
double real(I8 zeile, int spalte) { return std::bit_cast<double>(E_FELD.I(zeile, spalte)); }
std::size_t u(I8 i) { return static_cast<std::size_t>(i); }

void meldung(std::string_view t) {
  OUT24(kbase::L1(t));
  GKSERR(kbase::L1(t));
}
void info(std::string_view t) { OUT24I(0, kbase::L1(t)); }

// The lines of "<name>.ein"; the first failed write is kept.
struct Aus {
  int einheit = kEin;
  // Once set it stays set and later writes are skipped, so a section can write many lines without
  // testing each one; ausfuehren() tests once at the end.
  bool fehler = false;
  void zeile(std::string_view t) {
    if (!fehler && kbase::unit_write_line(einheit, t) != 0) fehler = true;
  }
  // A line of a record layout: the generator reads its fields by their
  // columns, so a value its field cannot hold is refused and said.
  void fmt(std::string_view f, const std::vector<kbase::FItem>& w, const kfe::slm::Bezug& bezug = {}) {
    if (!fehler && kfe::slm::formatiert(einheit, f, w, bezug, kfe::slm::Leser::spalten) != 0) fehler = true;
  }
  // A line without layout: the texts one blank apart, after one blank.
  void frei(std::initializer_list<std::string_view> teile) {
    // frei("; n_support :", 3) gives the line " ; n_support : 3".
    std::string z;
    for (const auto t : teile) z += " " + kbase::L1(t);
    zeile(z);
  }
  void frei(std::string_view text, I8 wert) { frei({text, std::to_string(wert)}); }
};

// Wall line w is present in layer i (1..3; layers 4 and 5 hold no walls).
bool wand_in_schicht(I8 w, I8 i) { return i >= 1 && i <= 3 && nint(std::fabs(real(w, 8 + static_cast<int>(i)))) != 0; }

// The group line: group, count, then the face numbers five to a line.
int gruppenzeile(int einheit, I8 g, const std::vector<I8>& flaechen) {
  // The head takes 1 + 5 + 3 + 15 + 4 = 28 columns, and the 28X after each line break sets the
  // following face numbers under the first five.
  std::vector<kbase::FItem> w{g, static_cast<I8>(flaechen.size())};
  for (const I8 f : flaechen) w.emplace_back(f);
  return kbase::unit_fwrite(einheit, "(\";\",I5,\" : \",I15,4X,99(5I5/28X))", w) == 0 ? 0 : 1;
}

// Loads are collected first and written later, since their section opens with their number. The
// value keeps the sign it was entered with; lastzeilen() turns it where needed.
struct Einzellast {
  I8 knoten, fhg, lastfall;
  double wert;
};
struct Linienlast {
  I8 knoten1, knoten2, fhg, lastfall;
  double wert1, wert2;
};

// One run of the writer.
class Lauf {
 public:
  explicit Lauf(const kfe::FaltwerkEingabe& e) : e_(e), F_(e.decken), S_(e.schichten) {}
  int ausfuehren(std::string_view basis);
  int grund() { return dateien_.grund(); }
  std::string fehlerdatei() const { return dateien_.fehlerdatei(); }

 private:
  int netz_pruefen();
  int lasten();
  int last(I8 zeile);
  void schreiben(Aus& a);
  void typen(Aus& a);
  void flaechen(Aus& a, bool richtungen);
  void balken(Aus& a);
  void lager(Aus& a);
  void lastzeilen(Aus& a);
  void gruppen(Aus& a);
  // The point is passed by value, so the replacement point that the search may put in its place
  // does not reach the caller.
  I8 knoten_von(I8 punkt) {
    return FE_KNOTEN_ZU_PUNKT(map_.data(), punkt);
  }

  kfe::FaltwerkEingabe e_;
  I8 F_, S_;
  // Holds the files of the run: opened before the first load record is written, completed by
  // abschliessen() only when no step has failed.
  kfe::SulmDateien dateien_;
  // Indexed by point number from 1, entry 0 unused; a value of 0 means that the point has no node.
  std::vector<I8> map_;
  std::vector<I8> netz_;  // rows of the mesh elements in row order
  // Plan coordinates by point number, index 0 unused; lasten() fills them before the first call of
  // last().
  std::vector<double> px_, py_;
  std::vector<Einzellast> einzel_;
  std::vector<Linienlast> linien_;
  // n_ nodes and m_ mesh elements count for one floor, not for the whole model. U_ is the highest
  // load case, W_ the number of wall faces, G_ the highest element group; these three are final
  // only after lasten() and the counting pass.
  I8 n_ = 0, m_ = 0, nbalken_ = 0, U_ = 1, W_ = 0, G_ = 1;
  I8 el_saetze_ = 0, el_lasten_ = 0;
  double max_einzel_ = 0.0, max_linie_ = 0.0, max_flaeche_ = 0.0;
};

int Lauf::netz_pruefen() {
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    I8 warnung = 0;
    // The form is taken from the element just read by FEDLES, so that call has to come first.
    // Forms other than 1 and 2 count as passed, and the warning of the second check is not
    // evaluated.
    const int st = FED_AKTUELL.form == 1 ? FECHK_A3(r) : FED_AKTUELL.form == 2 ? FECHK_A4(r, warnung) : 0;
    if (st != 0) return 1;
  }
  return 0;
}

// Reads one load row into FEP_AKTUELL, finds its nodes, writes its record to the ".str" unit and
// keeps point and line loads for lastzeilen(). Needs map_ numbered and the files open.
int Lauf::last(I8 zeile) {
  if (FEPLES(zeile) != 0) return 1;
  const auto& a = FEP_AKTUELL;
  // In mode 1 the load's own case number is ignored and everything falls into case 1.
  const I8 lf = FE_MODELL.FE_LASTFALL_MODUS == 1 ? 1 : a.lastfall;
  U_ = std::max(U_, lf);
  const I8 n = a.anzahl;
  // Filled from index 1, like the point list of the load. The point numbers index px_ and py_
  // directly, so they must lie within the points of the plan.
  std::vector<double> x(u(n + 2)), y(x.size());
  for (I8 i = 1; i <= n; ++i) x[u(i)] = px_[u(a.p[u(i)])], y[u(i)] = py_[u(a.p[u(i)])];
  // Direction 1 becomes 3, the vertical one, whose values lastzeilen() writes with the opposite
  // sign.
  const I8 fhg = a.richtung + 2;
  switch (a.art) {
    case 1: {
      const I8 k = knoten_von(a.p[1]);
      if (k == 0) {
        FE_FEHLERELEMENT(x[1], y[1]);
        meldung("Einzellast nicht auf FE-Knoten");
        return 1;
      }
      const double w[1] = {a.wert1};
      // The record gets the load's own coordinates, even when the node was found through a
      // neighbouring point, and the value as entered, without the change of sign made for the
      // ".ein" file.
      if (kfe::str::last_kopf(kStr, 1, 1, lf, fhg, w, 1) != 0 || LASTKOORDINATEN_SCHREIBEN(kStr, 1, x.data(), y.data()))
        return 1;
      einzel_.push_back({k, fhg, lf, a.wert1});
      max_einzel_ = std::max(max_einzel_, a.wert1);
      return 0;
    }
    case 2:
    case 5: {
      const I8 k1 = knoten_von(a.p[1]), k2 = knoten_von(a.p[2]);
      // Both ends need a node; one missing end refuses the load and with it the run.
      if (k1 == 0 || k2 == 0) {
        FE_FEHLERELEMENT(x[1], y[1]);
        FE_FEHLERELEMENT(x[2], y[2]);
        meldung("Linienlast nicht auf FE-Knoten");
        return 1;
      }
      const double w[2] = {a.wert1, a.wert2};
      if (kfe::str::last_kopf(kStr, 5, 2, lf, fhg, w, 2) != 0 || LASTKOORDINATEN_SCHREIBEN(kStr, 2, x.data(), y.data()))
        return 1;
      linien_.push_back({k1, k2, fhg, lf, a.wert1, a.wert2});
      max_linie_ = std::max({max_linie_, a.wert1, a.wert2});
      return 0;
    }
    case 3:
    case 4:
      // Area loads act vertically on the plate: element-load type 3,
      // direction code 3; they reach the description only through the
      // load record file.
      if (kfe::flaechenlast_verteilen(px_.data(), py_.data(), lf, 3, 3, kFang, kStr, el_saetze_, el_lasten_) != 0)
        return 1;
      max_flaeche_ = std::max(max_flaeche_, a.wert1);
      return 0;
    // Other kinds are passed over without a message, though their load case has already counted
    // towards U_.
    default:
      return 0;
  }
}

int Lauf::lasten() {
  info("bestimme Lasten");
  FE_ARBEITSDATEIEN.knotenlasten = 0;
  U_ = 1;
  const I8 np = P_FELD.anzahl;
  px_.assign(u(np + 1), 0.0);
  py_.assign(px_.size(), 0.0);
  // Shifted by one element so that the index is the point number itself.
  for (I8 p = 1; p <= np; ++p) px_[u(p)] = P_FELD.X(p), py_[u(p)] = P_FELD.Y(p);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypLast && last(r) != 0) return 1;
  // Comes after the loop because the largest values are known only when the last load has been
  // read.
  return kfe::str::maxima(kStr, max_einzel_, max_linie_, max_flaeche_);
}

void Lauf::typen(Aus& a) {
  a.frei({";"});
  a.frei({"; typen"});
  a.frei({"; areatyp  el_teil      el_teil    nodes    el_typ", "     prop_typ     prop1    gamma"});
  a.frei({";"});
  // Runs over floors, then over netz_, exactly as in flaechen(). Type line and face line are tied
  // together by this number alone, so neither loop may change its order by itself.
  I8 nr = 0;
  for (I8 f = 1; f <= F_; ++f)
    for (const I8 r : netz_) {
      const I8 l = kfe::schichtzeile(r);
      // The entered values stay in force for f = F_, the lowest floor. With a single floor they
      // therefore take the place of the slab's own thickness and unit weight.
      double dicke = e_.dicke, wichte = e_.wichte;
      if (f < F_) {
        // The element row's first real column, and the unit weight kept in
        // the layered row (0 without one).
        dicke = E_FELD.R(r, 1);
        wichte = l != 0 ? real(l, 6) : 0.0;
      }
      // Unlike thickness and unit weight, this value comes from the layered row on the lowest
      // floor too.
      const double prop1 = l != 0 ? E_FELD.R(l, 1) : 0.0;
      ++nr;
      // Without a unit weight the last column is left out rather than written as 0.0.
      if (std::fabs(wichte) < 1e-7)
        a.fmt("(\";\",I5,\" :  11   0 0 4  18 \",F7.3,F10.1)", {nr, dicke, prop1}, {"Fläche", nr});
      else
        a.fmt("(\";\",I5,\" :  11   0 0 4  18 \",F7.3,2F10.1)", {nr, dicke, prop1, wichte}, {"Fläche", nr});
    }
  // Wall faces are numbered on from the floor faces: with 3 floors of 100 elements the first wall
  // face is 301. Both variables are local copies because the call changes them, and G_ must stay
  // as counted.
  I8 zaehler = F_ * m_, g = G_;
  if (!a.fehler &&
      FALTWERK_WANDFLAECHEN(map_.data(), F_, S_, n_, zaehler, e_.teilungen.data(), 1, a.einheit, g) != 0)
    a.fehler = true;
}

void Lauf::flaechen(Aus& a, bool richtungen) {
  if (richtungen) {
    a.frei({";"});
    a.frei({";"});
    a.frei({"; Definition der Bewehrungsrichtungen"});
  } else {
    a.frei({";"});
    a.frei({"; Definition der Flächen"});
  }
  a.frei({";"});
  I8 nr = 0;
  for (I8 f = 1; f <= F_; ++f) {
    // Moves the nodes of the slab to the level of floor f: with 2 layers and 100 nodes, floor 2
    // has the offset 200 and node 7 becomes 207.
    const I8 versatz = (f - 1) * S_ * n_;
    for (const I8 r : netz_) {
      std::vector<kbase::FItem> w{++nr};
      std::vector<I8> ecken;
      // Columns 7 to 10 hold the corner points. An unused fourth column is skipped, so a triangle
      // yields three nodes. The upper limit keeps the access inside map_.
      for (int c = 7; c <= 10; ++c)
        if (const I8 p = E_FELD.I(r, c); p > 0 && p <= kfe::kKnotentabelle) ecken.push_back(map_[u(p)] + versatz);
      // A direction line needs three nodes. Dropping the third of corners 1, 2, 3, 4 leaves 1, 2,
      // 4, the two edges that meet in corner 1; a triangle already has three.
      if (richtungen && ecken.size() == 4) ecken.erase(ecken.begin() + 2);
      for (const I8 k : ecken) w.emplace_back(k);
      a.fmt("(5I5)", w);
    }
  }
  a.frei({";"});
  I8 zaehler = F_ * m_, g = G_;
  if (!a.fehler &&
      FALTWERK_WANDFLAECHEN(map_.data(), F_, S_, n_, zaehler, e_.teilungen.data(), richtungen ? 3 : 2, a.einheit,
                            g) != 0)
    a.fehler = true;
  if (richtungen) a.frei({";"});
}

void Lauf::balken(Aus& a) {
  if (nbalken_ == 0) return;
  if (kfe::slm::balken_kopf(a.einheit, nbalken_) != 0) a.fehler = true;
  I8 j = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    // The section values of the continuation row (none: all 0) and of the
    // beam row's real columns.
    const I8 b = E_FELD.I(r, 4);
    // The range test has to come first, because only a valid row number may be asked for its type.
    const bool fort = E_FELD.in_use_range(b) && E_FELD.typ(b) == -kTypBalken;
    // Reads integer columns that hold doubles, whereas reell reads the real columns of the same
    // row.
    auto wert = [&](int s) { return fort ? real(b, s) : 0.0; };
    auto reell = [&](int s) { return fort ? E_FELD.R(b, s) : 0.0; };
    ++j;
    a.fmt("(I5,3X,F10.0,F10.0,F10.3,3E13.4)", {j, wert(13), wert(12), reell(2), E_FELD.R(r, 1), E_FELD.R(r, 2), reell(1)},
          {"Balken", j});
  }
  if (kfe::slm::balken_spalten(a.einheit) != 0) a.fehler = true;
  // Counts again from 1 in the same row order, so each beam line names its own section line: j is
  // written twice, as beam number and as section number. The nodes get no level offset, which
  // places the beams on floor 1.
  j = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
    auto k = [&](I8 p) { return p > 0 && p <= kfe::kKnotentabelle ? map_[u(p)] : I8{0}; };
    ++j;
    a.fmt("(I7,I6,\"  1 1 1 1 1 1 1 1 1 1 1 1\",I7,I7,\"      0.0       0.0     0.0\")", {j, j, k(p1), k(p2)});
  }
}

void Lauf::lager(Aus& a) {
  a.frei({"; inf_con_area : 1     ; n_con_areas : 0      ", "; n_con_contact : 0"});
  a.frei({";"});
  I8 anzahl = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) anzahl += E_FELD.I(r, 1) == kTypLager;
  a.frei("; init_sup   :   0 0 0 0 0 0    ; n_support :", anzahl);
  if (anzahl > 0) a.frei({"; eps : .001"});
  // Offset of the lowest floor: 3 floors, 2 layers and 100 nodes give 2 * 2 * 100 = 400, so node 7
  // is supported as 407.
  const I8 unten = (F_ - 1) * S_ * n_;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypLager) continue;
    const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
    // A missing node stays 0 and is not shifted, otherwise it would turn into the number of a real
    // node.
    auto basis = [&](I8 p) {
      const I8 k = knoten_von(p);
      return k > 0 ? k + unten : I8{0};
    };
    // A support without a second point is written with its one node at both ends.
    const I8 b1 = basis(p1), b2 = p2 == 0 ? b1 : basis(p2);
    // Only the exact value -1.0 means held; anything else is written as free. Columns 9, 10 and 11
    // fill the third to fifth of the six flags, the others are always 0.
    auto fest = [&](int s) { return real(r, s) == -1.0 ? I8{1} : I8{0}; };
    a.fmt("(2I5,5X,6I5)", {b1, b2, I8{0}, I8{0}, fest(9), fest(10), fest(11), I8{0}});
  }
}

void Lauf::lastzeilen(Aus& a) {
  a.frei({";"});
  for (const char* z : {" ;", " ; LINIENLASTEN", " ;"}) a.zeile(z);
  a.frei("; n_lin_last  :", static_cast<I8>(linien_.size()));
  if (!linien_.empty()) a.frei({" ; eps : 0.001"});
  a.frei({";"});
  a.frei({"; Nr.  node1  node2  idirn  ilhist   load1  load2"});
  a.frei({";"});
  I8 nr = 0;
  for (const auto& l : linien_) {
    // schreiben() lets z fall from floor to floor, so a vertical load entered as 5.0 has to be
    // written as -5.000. Other directions keep their sign.
    const double s = l.fhg == 3 ? -1.0 : 1.0;
    ++nr;
    a.fmt("(\" ;\",I5,\" :\",4I5,2F10.3)", {nr, l.knoten1, l.knoten2, l.fhg, l.lastfall, s * l.wert1, s * l.wert2},
          {"Linienlast", nr});
  }
  for (const char* z : {" ;", " ; KNOTENLASTEN", " ;"}) a.zeile(z);
  a.frei("; n_knot_last :", static_cast<I8>(einzel_.size()));
  if (!einzel_.empty()) a.frei({" ; eps : 0.001"});
  nr = 0;
  for (const auto& l : einzel_) {
    const double s = l.fhg == 3 ? -1.0 : 1.0;
    ++nr;
    a.fmt("(\" ;\",I5,\" :\",3I5,F10.3,\"    1   0\")", {nr, l.knoten, l.fhg, l.lastfall, s * l.wert},
          {"Einzellast", nr, l.knoten});
  }
  for (const char* z : {";", "; Flächenlasten", ";", "; n_fllast    : 0", ";"}) a.frei({z});
}

void Lauf::gruppen(Aus& a) {
  a.frei({"; Spezifikation der Elementgruppen"});
  a.frei({"; Elementgruppe      Anzahl    Grundgruppe"});
  for (I8 f = 1; f <= F_ && !a.fehler; ++f) {
    // Groups 1 to F_ are the floors, each with m_ consecutive faces: with 100 elements, group 2
    // lists 101 to 200.
    std::vector<I8> fl(u(m_));
    for (I8 e = 1; e <= m_; ++e) fl[u(e - 1)] = (f - 1) * m_ + e;
    if (gruppenzeile(a.einheit, f, fl) != 0) a.fehler = true;
  }
  // Wall groups follow the floors up to the highest number found. Numbers in between that no wall
  // line uses produce no line.
  for (I8 g = F_ + 1; g <= G_ && !a.fehler; ++g)
    if (FALTWERK_WANDGRUPPE(F_, S_, a.einheit, g, F_ * m_) != 0) a.fehler = true;
}

// Needs n_, m_, U_, W_ and G_ in their final state, since the header gives the totals before any
// of the lines they count.
void Lauf::schreiben(Aus& a) {
  if (kfe::slm::stempel(a.einheit, FE_GLOBALS.FE_STEMPEL.data()) != 0) a.fehler = true;
  // 3 floors with 2 layers have 2 * 2 + 1 = 5 levels; a single floor has one level, whatever the
  // number of layers.
  const I8 ebenen = S_ * (F_ - 1) + 1;
  a.frei({"; Facettenelement"});
  a.frei("; Anzahl der Grundknoten             :", n_ * ebenen);
  a.frei("; Anzahl der vorgegebenen Flächen    :", F_ * m_ + W_);
  a.frei("; Anzahl der Elementgruppen          :", G_);
  a.frei({"; Bandbreitenoptimierung             : 0"});
  a.frei({"; freidefinierbare Flächen           : 0"});
  a.frei({"; freidefinierbare Elemente          : 0"});
  a.frei("; Anzahl der Lastgeschichten         :", U_);
  a.frei({"; doppelte Elemente loeschen         : 0"});
  a.frei("; Anzahl Freiheitsgrade pro Knoten   :", 6);
  a.frei({"; spezisches Gewicht berücksichtigen : 1"});
  a.frei({"; eps verbinde Grundflächen          : 0.001"});
  a.frei({"; elseitlaeng                        : 1.0"});
  a.frei("; nBewRichtung                       :", F_ * m_ + W_);
  a.frei({"; Koordinaten des Referenzpunktes    : 0.0 0.0 0.0"});
  a.frei({" ;"});
  a.frei({" ; Koordinaten der Grundknoten   X      Y      Z"});
  a.frei({" ;"});
  // Each node at the point that carries its number.
  std::vector<I8> punkt(u(n_ + 1), 0);
  // Turns map_ round, from node to point. Where several points share a node, the one with the
  // lowest number supplies the coordinates.
  for (I8 p = 1; p < static_cast<I8>(map_.size()); ++p)
    if (const I8 k = map_[u(p)]; k > 0 && k <= n_ && punkt[u(k)] == 0) punkt[u(k)] = p;
  double z = 0.0;
  for (I8 L = 0; L < ebenen && !a.fehler; ++L) {
    // Layer heights repeat in every storey: with 2 layers, levels 1, 2, 3 use heights 1, 2, 1.
    // Heights of 1.5 and 1.2 thus put them at -1.5, -2.7 and -4.2.
    if (L > 0) z -= e_.hoehe[u((L - 1) % S_ + 1)];
    for (I8 k = 1; k <= n_; ++k) {
      const I8 p = punkt[u(k)];
      const double x = p > 0 ? P_FELD.X(p) : 0.0, y = p > 0 ? P_FELD.Y(p) : 0.0;
      a.fmt("(\" ;\",I5,\" :\",3F10.3)", {L * n_ + k, x, y, z}, {"Knoten", L * n_ + k});
    }
  }
  typen(a);
  flaechen(a, false);
  flaechen(a, true);
  balken(a);
  lager(a);
  lastzeilen(a);
  gruppen(a);
}

int Lauf::ausfuehren(std::string_view basis) {
  try {
    // Allocated before the files are opened, so that a lack of memory leaves nothing on disk to
    // remove.
    map_.assign(u(kfe::kKnotentabelle + 1), 0);
  } catch (const std::bad_alloc&) {
    meldung("Nicht genügend Kernspeicher für Ausgabe (FADAT)");
    return 1;
  }
  // Has to precede lasten(), which already writes to the ".str" unit.
  if (dateien_.oeffnen(basis, "ein", false) != 0) return 1;
  if (netz_pruefen() != 0) return 1;

  info("teste Gelenke");
  // Mesh nodes are merged only when there is a hinge line, and before map_ receives any numbers.
  if (kfe::hat_gelenklinie()) {
    double abstand = FE_GLOBALS.FE_GENAUIGKEIT;
    if (NETZKNOTEN_VEREINEN(2, abstand) != 0) return 1;
  }
  // The double nodes are not written: the faces on both sides of a hinge
  // line keep their own nodes.
  std::vector<kfe::DoppelKnoten> doppel;
  if (FEGELENK(map_.data(), kFang, doppel, kfe::kDoppelKnotenKapazitaet) != 0) return 1;

  info("bestimme Anzahl Elemente und Gleichnungen");
  if (FE_NUMMERIEREN(map_.data(), n_, m_, nbalken_) != 0) return 1;
  // Tested before the first load record. 2000 nodes on 10 floors with 2 layers make 2000 * 19 =
  // 38000 base nodes and are refused.
  const I8 grundknoten = n_ * (S_ * (F_ - 1) + 1);
  if (grundknoten > kfe::kFaltwerkKnotenMax) {
    meldung("Faltwerk mit " + std::to_string(grundknoten) + " Grundknoten: höchstens " +
            std::to_string(kfe::kFaltwerkKnotenMax) + " sind erlaubt");
    return 1;
  }
  // Fixes the element order that the type and face sections both follow.
  netz_.clear();
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.I(r, 1) == kTypNetz) netz_.push_back(r);

  if (lasten() != 0) return 1;
  // W_ starts at the last floor face and is reduced again below: with 300 floor faces and 12 wall
  // faces it goes to 312 and back to 12. Mode 0 writes nothing but already refuses wall ends
  // without a node, before the ".ein" text begins. G_ rises from F_ to the highest wall group.
  W_ = F_ * m_;
  G_ = F_;
  if (FALTWERK_WANDFLAECHEN(map_.data(), F_, S_, n_, W_, e_.teilungen.data(), 0, kEin, G_) != 0) return 1;
  W_ -= F_ * m_;

  info("erstelle jetzt Eingabedatei");
  Aus a;
  schreiben(a);
  if (a.fehler) {
    GKSERR(kbase::L1("Schreibfehler: ") + dateien_.eingabe());
    return 1;
  }
  return dateien_.abschliessen();
}

// The answers kept for the run of the program.
struct Antworten {
  // The prompts change these values in place, so a later call starts from them, and answers given
  // before a cancelled prompt are kept.
  kfe::FaltwerkEingabe e;
} g_antworten;

}  // namespace

std::int64_t FE_KNOTEN_ZU_PUNKT(const std::int64_t* map, std::int64_t& punkt) {
  // Points past the end of P_FELD have no coordinates to compare; for them the entry in the map is
  // returned as it stands.
  const I8 grenze = std::min<I8>(P_FELD.anzahl, kfe::kKnotentabelle);
  if (punkt < 1 || punkt > kfe::kKnotentabelle) return 0;
  if (map[punkt] != 0 || punkt > grenze) return map[punkt];
  const double x = P_FELD.X(punkt), y = P_FELD.Y(punkt);
  for (I8 q = 1; q <= grenze; ++q) {
    if (map[q] == 0) continue;
    const double dx = P_FELD.X(q) - x, dy = P_FELD.Y(q) - y;
    // Compares squares, so 1e-6 stands for a distance of 0.001: dx = 0.0006 and dy = 0.0007 give
    // 0.85e-6 and match.
    if (dx * dx + dy * dy < 1e-6) {
      punkt = q;
      return map[q];
    }
  }
  return map[punkt];
}

int FALTWERK_WANDFLAECHEN(const std::int64_t* map, const std::int64_t& F, const std::int64_t& S,
                          const std::int64_t& n, std::int64_t& zaehler, const std::int64_t* teilungen,
                          const std::int64_t& modus, const std::int64_t& einheit, std::int64_t& gruppen) {
  // The modes share one loop, and the counter moves in each of them, so a wall face has the same
  // number in the count, its type line, its face and its direction line. FALTWERK_WANDGRUPPE
  // repeats this order and must be changed along with it.
  Aus a;
  a.einheit = static_cast<int>(einheit);
  for (I8 w = 1; w <= E_FELD.anzahl; ++w) {
    if (E_FELD.I(w, 1) != kTypWand) continue;
    // The group number is kept as a real and rounded; all wall lines take part, even those present
    // in no layer.
    gruppen = std::max(gruppen, nint(E_FELD.R(w, 1)));
    // Copies, because the node search may replace them; the row in E_FELD keeps its points.
    I8 p1 = E_FELD.I(w, 7), p2 = E_FELD.I(w, 8);
    const I8 D = FE_KNOTEN_ZU_PUNKT(map, p1), J = FE_KNOTEN_ZU_PUNKT(map, p2);
    if (D == 0 || J == 0) {
      meldung("Linienlager nicht auf FE-Knoten");
      return 1;
    }
    for (I8 j = 1; j <= F - 1; ++j)
      for (I8 i = 1; i <= S; ++i) {
        if (!wand_in_schicht(w, i)) continue;
        // Level of the upper edge; the lower edge is one level on. Storey 2, layer 1 with 2 layers
        // gives L = 2, so with 100 nodes an end at node 7 has 207 above and 307 below.
        const I8 L = (j - 1) * S + i - 1;
        ++zaehler;
        // Mode 2 goes round the face: lower D, lower J, upper J, upper D. Mode 3 leaves out upper
        // J, so that the three nodes span one direction along the wall and one up it.
        if (modus == 1)
          a.fmt("(\";\",I5,\" :  1   0 \",I5,\"  4     18\",F10.3,\"     0.0     25.0\")",
                {zaehler, teilungen[i], E_FELD.R(w, 2)}, {"Wandfläche", zaehler});
        else if (modus == 2)
          a.fmt("(5I5)", {zaehler, L * n + n + D, L * n + n + J, L * n + J, L * n + D});
        else if (modus == 3)
          a.fmt("(5I5)", {zaehler, L * n + n + D, L * n + n + J, L * n + D});
        if (a.fehler) return 1;
      }
  }
  return 0;
}

int FALTWERK_WANDGRUPPE(const std::int64_t& F, const std::int64_t& S, const std::int64_t& einheit,
                        const std::int64_t& g, const std::int64_t& start) {
  std::vector<I8> fl;
  I8 zaehler = start;
  for (I8 w = 1; w <= E_FELD.anzahl; ++w) {
    if (E_FELD.I(w, 1) != kTypWand) continue;
    const bool dabei = nint(E_FELD.R(w, 1)) == g;
    for (I8 j = 1; j <= F - 1; ++j)
      for (I8 i = 1; i <= S; ++i) {
        if (!wand_in_schicht(w, i)) continue;
        // Faces of other groups are counted too, since the numbers run over all wall lines; only
        // those of group g are collected.
        ++zaehler;
        if (dabei) fl.push_back(zaehler);
      }
  }
  if (fl.empty()) return 0;
  return gruppenzeile(static_cast<int>(einheit), g, fl);
}

namespace kfe {

int faltwerk_schreiben(std::string_view basis, const FaltwerkEingabe& e) {
  {
    Lauf lauf(e);
    if (lauf.ausfuehren(basis) != 0) {
      // The run's files go with it.
      const int grund = lauf.grund();
      kfe::sulm_fehlerbox(grund, lauf.fehlerdatei());
      return 1;
    }
  }
  info("MicroSULM Eingabedatei erfolgreich erstellt");
  return 0;
}

void faltwerk_zuruecksetzen() { g_antworten = {}; }

void faltwerk_anmelden() { FE_BEFEHLE[33].routine = &SCHREIBE_SULM_FALTWERK; }

}  // namespace kfe

int SCHREIBE_SULM_FALTWERK() {
  if (CHECK(1) != 0) return 1;
  if (FE_MODELL.FE_MODELLART != 0) {
    meldung("Elementtyp Faltwerk/Platte nicht definiert");
    return 1;
  }
  if (kfe::elemente_pruefen() != 0) return 1;
  auto& e = g_antworten.e;
  auto text = [](std::string_view t) { return kbase::L1(t); };
  // Cancelling any prompt returns 0 like a success; 1 is kept for refusals and failures.
  if (BSINTD(text("Anzahl der Decken (incl. Ausgangsdecke)"), e.decken, 1, 10) != 0) return 0;
  if (BSINTD(text("Anzahl der Schichten zwischen Decken"), e.schichten, 1, 5) != 0) return 0;
  if (BSREALD(text("Plattendicke der untersten Decke (m)"), e.dicke, 0.01, 1000.0, 3) != 0) return 0;
  if (BSREALD(text("Gamma der untersten Decke (m)"), e.wichte, 0.01, 1000.0, 1) != 0) return 0;
  // A single floor has no level below it, so neither heights nor divisions are needed.
  if (e.decken > 1)
    for (I8 i = 1; i <= e.schichten; ++i) {
      double& h = e.hoehe[u(i)];
      if (BSREALD(text("Schichthöhe " + std::to_string(i) + " (m)"), h, 0.01, 1000.0, 3) != 0) return 0;
      if (BSINT(text("Anzahl der Teilungen in vertikaler Richtung"), e.teilungen[u(i)], 0, 10) != 0) return 0;
    }
  std::string name;
  for (;;) {
    // Refilled on each turn, so a rejected name does not stay in the field. An empty name, a
    // leading blank or a refusal by TDATNAM asks again; only cancelling leaves the loop without a
    // name.
    name.assign(50, ' ');
    if (kdialog::bstext("Dateiname", name, 50) != 0) return 0;
    if (name.empty() || name[0] == ' ' || TDATNAM(name) != 0) continue;
    break;
  }
  return kfe::faltwerk_schreiben(kfe::projektdatei_name(name), e);
}
