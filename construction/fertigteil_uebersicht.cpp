// The reinforcement overview of the precast slab elements: one sheet with
// the materials (neighbours in position order with equal values share a
// row) and one row per element.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/fertigteil_blatt.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"

namespace {

using namespace kfiligran::blatt;
using kfiligran::zahl;
auto& E = FILIGRAN_ELEMENT;
constexpr double kSpalte[13] = {0, 2, 10, 22, 34, 50, 66, 80, 98, 114, 128, 144, 178};  // [1..12], mm
constexpr double kViertelPi = 0.7853981633974483;

struct Gruppe {
  std::int64_t erste = 0, letzte = 0;
  double h = 0, dicke = 0, cnom = 0, fck = 0, fyk = 0;
  bool gleich(const Gruppe& g) const {
    return h == g.h && dicke == g.dicke && cnom == g.cnom && fck == g.fck && fyk == g.fyk;
  }
};

std::string feld(std::string t) { return t.substr(0, 20); }

// The table's row of the element in the working copy.
std::vector<std::string> element_zeile(std::int64_t posnr) {
  namespace r = platte_r;
  namespace i = platte_i;
  std::string p = zahl(posnr);
  if (p.size() < 4) p.insert(0, 4 - p.size(), ' ');
  const double ug = static_cast<double>(E.i(i::GTR_DM_UNTERGURT)) / 10;
  const double b = E.r(r::BREITE);
  const double gurte = b > 0 ? 2 * static_cast<double>(E.i(i::GTR_ANZAHL_ELEMENT)) * kViertelPi * ug * ug / b : 0;
  std::string bew_l, bew_q, gtr = zahl(E.i(i::GTR_ANZAHL_ELEMENT)) + " ";
  std::int64_t e = 0;
  FILIGRAN_STAB_TEXT(E.i(i::DM_LAENGS_GEW), E.r(r::ABSTAND_LAENGS_GEW), bew_l, e);
  e = 0;
  FILIGRAN_STAB_TEXT(E.i(i::DM_QUER_GEW), E.r(r::ABSTAND_QUER_GEW), bew_q, e);
  e = static_cast<std::int64_t>(gtr.size());
  FILIGRAN_GTR_TEXT(E.i(i::GTR_HOEHE), E.i(i::GTR_DM_OBERGURT), E.i(i::GTR_DM_UNTERGURT), E.i(i::GTR_DM_DIAGONALE),
                    gtr, e);
  const std::int64_t t = E.i(i::ZULAGE_TYP);
  const std::string zul = E.i(i::N_ZULAGEN) <= 0 ? "---" : t == 2 ? "GTR" : t == 3 ? "STR" : "---";
  return {p,
          zahl(b, 2),
          zahl(E.r(r::LAENGE), 2),
          zahl(E.r(r::AS_LAENGS_ERF), 2),
          zahl(E.r(r::AS_LAENGS_VORH), 2),
          zahl(E.r(r::AS_LAENGS_VORH) + gurte, 2),
          bew_l,
          zahl(E.r(r::AS_QUER_ERF), 2),
          zahl(E.r(r::AS_QUER_VORH), 2),
          bew_q,
          gtr,
          zul};
}

int zeile(const Blatt& b, double y, const std::vector<std::string>& spalten) {
  for (std::size_t k = 0; k < spalten.size(); ++k)
    if (b.text(kSpalte[k + 1], y, feld(spalten[k])) != 0) return 1;
  return 0;
}

int ablauf() {
  double s = 0;
  if (Q_ACTMAS(s) != 0) return 1;
  Blatt b{s, 0, 0};
  double rx = 0, ry = 0;
  INILOC(rx, ry);
  if (BSRAST("Ort der Ausgabe (linke obere Ecke)", b.x0, b.y0, rx, ry, 1) != 0) return 0;
  Elemente el;
  if (sammeln(el) != 0) return 1;
  if (el.objekt.empty()) {
    OUT24I(0, "Kein Plattenelement vorhanden");
    return 1;
  }
  std::int64_t objekt = kObjekt;
  if (OBJBEG(objekt) != 0) return 1;
  stil(Stil::normal);
  // Material groups of neighbours in position order.
  std::vector<Gruppe> gruppen;
  for (std::size_t c = 0; c < el.folge.size(); ++c) {
    if (lesen(el, c) != 0) return 1;
    namespace r = platte_r;
    Gruppe g{el.nummer(c), el.nummer(c), E.r(r::DECKENSTAERKE), E.r(r::ELEMENT_DICKE), E.r(r::BETONDECKUNG_UNTEN),
             E.r(r::FCK), E.r(r::FYK)};
    if (!gruppen.empty() && gruppen.back().gleich(g)) gruppen.back().letzte = g.letzte;
    else gruppen.push_back(g);
  }
  double y = 30;
  if (zeile(b, y, {"Pos. Nr.:", "", kbase::L1("Deckenstärke:"), "", kbase::L1("Elementstärke:"), "",
                   "c-nom unten:", "", kbase::L1("Betongüte (fck):"), "", kbase::L1("Stahlgüte (fyk):")}) != 0)
    return 1;
  for (const auto& g : gruppen) {
    y += 1.5 * kZeile;
    if (zeile(b, y, {zahl(g.erste) + " - " + zahl(g.letzte), "", zahl(g.h, 1) + " cm", "", zahl(g.dicke, 1) + " cm",
                     "", zahl(100 * g.cnom, 1) + " cm", "", "C " + zahl(g.fck, 0), "", "BSt " + zahl(g.fyk, 0) + " S"}) !=
        0)
      return 1;
  }
  y += 2.5 * kZeile;
  if (zeile(b, y, {"Pos", "Breit", "Lang", "aserfl", "asvorl", "asvorl*", "Bew-l", "aserfq*", "asvorq", "Bew-q", "GTR",
                   "S-Zul"}) != 0)
    return 1;
  y += kZeile;
  const std::string cm2 = kbase::L1("cm²/m");
  if (zeile(b, y, {"Nr", "m", "m", cm2, cm2, "+GTR", "dm-s", cm2, cm2, "dm-s", "Anz+Typ", "Typ"}) != 0) return 1;
  for (std::size_t c = 0; c < el.folge.size(); ++c) {
    if (lesen(el, c) != 0) return 1;
    y += 1.5 * kZeile;
    if (zeile(b, y, element_zeile(el.nummer(c))) != 0) return 1;
  }
  y += 2.5 * kZeile;
  const std::string_view fuss[] = {
      "*asvorl+GTR= Zulagenbewehrung laengs plus Untergurt GTR",
      "*aserfq= erf. Querbewehrung in der Elementplatte \t(in d.Rg. erf. Mindestbew.)",
      "aserfq auf El.= erf. Querbewehrung *\t d Querbew. in Platte/d Querbew. auf Platte"};
  for (std::size_t k = 0; k < 3; ++k) {
    if (b.text(kSpalte[1], y, fuss[k]) != 0) return 1;
    if (k < 2) y += kZeile;
  }
  SV_KAATT(1, 1, 1);
  return b.rahmen(y + kZeile, "Übersicht Bewehrung Deckenelemente", el.kleinste(), el.groesste());
}

}  // namespace

int FILIGRAN_UEBERSICHT() { return kfiligran::blatt::befehl(&ablauf); }
