/*
 * Controls what the plan shows on mesh elements and beams, and gives information on single
 * elements. FE_DARSTELLUNG turns the menu choices into the display codes netz_darstellung and
 * balken_darstellung in FE_GLOBALS, then marks the rows concerned and starts the redraw. FE_INFO
 * opens the dialogue or message that fits a picked element, and PEDEBUG runs through the mesh
 * elements and hands their centres on. The last choices are kept in ANZEIGE_WAHL, and element data
 * passes through the shared record FED_AKTUELL, which each FEDLES call fills anew.
 */
#include "fe/modell/anzeige.h"

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/eigenschaftsdialoge.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/nummerieren.h"
#include "fe/modell/plattenbefehle.h"
#include "fe/modell/schichtplatte.h"
#include "plans/check.h"

namespace kfe {

AnzeigeWahl ANZEIGE_WAHL;

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;
constexpr I8 kTypNetz = 310, kTypLager = 320, kTypBalken = 340;

// A legend of the mesh element attributes by code; nr 0: none.
struct Legende {
  I8 nr;
  std::string_view text;
};
// Keyed by the attribute code that attribut_waehlen returns, not by the menu position. Codes 5, 6
// and 8 never get here from FE_DARSTELLUNG, which handles them itself; code 4 (Mue) has no legend,
// so nothing is shown for it.
Legende netz_legende(I8 code) {
  switch (code) {
    case 1: return {6899, "Dicke (cm)"};
    case 2: return {6901, "Bettung (MN/m³)"};
    case 3: return {6902, "E-Modul (MN/m²/1000)"};
    case 7: return {6907, "Bodenpressung im GZT (KN/m²)"};
    case 10: return {6911, "Hauptdruckspannung (MN/m²)"};
    case 11: return {6912, "Schubbewehrung (cm²/m)"};
    case 12: return {6913, "Abstand der oberen Bewehrungsschwerpunktlage (cm)"};
    case 13: return {6914, "Abstand der unteren Bewehrungsschwerpunktlage (cm)"};
    case 14: return {6915, "Betongüte"};
    case 15: return {6916, "Betonstahlgüte"};
    case 16: return {6917, "Wichte (kN/m³)"};
    default: return {0, {}};
  }
}
// Unlike the mesh legends, these are keyed directly by the menu entry of balken_waehlen. Entry 7
// (flange width) has none.
Legende balken_legende(I8 eintrag) {
  switch (eintrag) {
    case 1: return {6925, "Trägheitsmoment Iy (m4)"};
    case 3: return {6926, "Trägheitsmoment It (m4)"};
    case 4: return {6902, "E-modul (MN/m²/1000)"};
    case 5: return {6927, "G-modul (MN/m²/1000)"};
    case 6: return {6928, "Querschnittsfläche (m²)"};
    case 8: return {6913, "Abstand der oberen Bewehrungsschwerpunktlage (cm)"};
    case 9: return {6914, "Abstand der unteren Bewehrungsschwerpunktlage (cm)"};
    case 10: return {6915, "Betongüte"};
    case 11: return {6916, "Betonstahlgüte"};
    case 12: return {6917, "Wichte (kN/m³)"};
    default: return {0, {}};
  }
}

void legende_zeigen(const Legende& l) {
  if (l.nr != 0) kzeichnen::info(txt(l.nr, l.text));
}

// The shared attribute entry preselected in a menu of n entries.
I8 vorwahl(I8 n) {
  // The plate, membrane and beam menus have 14, 9 and 12 entries but share one remembered
  // position. A 13 left by the plate menu is out of range for the membrane menu, which then starts
  // on entry 1.
  const I8 w = ANZEIGE_WAHL.attribut;
  return w >= 1 && w <= n ? w : 1;
}

// Step "Platte" / "Scheibe": the attribute code chosen (0 cancelled).
I8 attribut_waehlen(bool platte) {
  I8 w = 0;
  if (platte) {
    // Translates the menu position into the attribute code, so the order must match the menu
    // entries below: entry 7 "as Schub" gives code 11, entry 9 "FE-Kante" gives code 8.
    static constexpr I8 codes[14] = {1, 2, 3, 4, 5, 6, 11, 7, 8, 12, 13, 14, 15, 16};
    w = vorwahl(14);
    if (gemerktes_menue(6881, "Platte Darstellung",
                        {{6882, "Dicke"}, {6883, "Bettung"}, {6884, "E-Modul"}, {6885, "Mue"}, {6886, "as oben"},
                         {6887, "as unten"}, {6888, "as Schub"}, {6889, "Bodenpressung"}, {6890, "FE-Kante"},
                         {6891, "Bewehrungslage oben"}, {6892, "Bewehrungslage unten"}, {6893, "Beton"},
                         {6894, "Betonstahl"}, {6895, "Wichte"}},
                        w) != 0)
      return 0;
    // The position is remembered, not the code, because vorwahl preselects by position.
    ANZEIGE_WAHL.attribut = w;
    return codes[w - 1];
  }
  // Attributes that both menus offer carry the same codes as in the plate table, so the display
  // and legends need no case for the model kind. The single "as" entry takes code 5, which the
  // plate menu uses for the top reinforcement.
  static constexpr I8 codes[9] = {1, 3, 4, 5, 10, 8, 14, 15, 16};
  w = vorwahl(9);
  if (gemerktes_menue(6896, "Scheibe Darstellung",
                      {{6882, "Dicke"}, {6884, "E-Modul"}, {6885, "Mue"}, {6897, "as"}, {6898, "Hauptdruckspannung"},
                       {6890, "Elementkante"}, {6893, "Beton"}, {6894, "Stahl"}, {6895, "Wichte"}},
                      w) != 0)
    return 0;
  ANZEIGE_WAHL.attribut = w;
  return codes[w - 1];
}

// "Balken Darstellung": the entry chosen, 0 cancelled; "---" asks again.
I8 balken_waehlen() {
  for (;;) {
    I8 w = vorwahl(12);
    if (gemerktes_menue(6918, "Balken Darstellung",
                        {{6919, "Trägheitsmoment Iy"}, {6920, "---"}, {6921, "Trägheitsmoment It"}, {6884, "E-Modul"},
                         {6922, "G-Modul"}, {6923, "Querschnittsfläche"}, {6924, "Flanschbreite"},
                         {6891, "Bewehrungslage oben"}, {6892, "Bewehrungslage unten"}, {6893, "Beton"},
                         {6894, "Stahl"}, {6895, "Wichte"}},
                        w) != 0)
      return 0;
    ANZEIGE_WAHL.attribut = w;
    if (w != 2) return w;
  }
}

// Redraw of the beams and, unless only they changed, the mesh elements.
int neu_zeichnen(bool netz) {
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 t = E_FELD.typ(r);
    // Beams are marked in either case: FE_DARSTELLUNG resets the beam code too, so a beam
    // attribute shown before has to disappear when a mesh attribute is chosen.
    if (t == kTypBalken || (netz && t == kTypNetz)) kdb::markieren(r);
  }
  return AELEM(1) != 0 ? 1 : 0;
}

// The number with d decimals, or the label with a blank, as the line takes
// them.
std::string mit_zahl(I8 nr, std::string_view text, double wert) {
  return txt(nr, text) + " " + kzeichnen::zahltext(wert, 2);
}

}  // namespace

// Sums area times reinforcement over all mesh elements, for the x and y direction of one face.
// When an element cannot be read it returns 1, and kg then holds only the part summed so far.
int stahlgewicht(bool oben, double& kg) {
  kg = 0.0;
  const auto& a = FED_AKTUELL;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    const I8 ecken = E_FELD.I(r, 10) > 0 ? 4 : 3;
    std::array<double, 5> x{}, y{};
    for (I8 i = 0; i < ecken; ++i) {
      // The element record counts corners from 1, the polygon arrays from 0.
      x[static_cast<std::size_t>(i)] = a.x[static_cast<std::size_t>(i + 1)];
      y[static_cast<std::size_t>(i)] = a.y[static_cast<std::size_t>(i + 1)];
    }
    // The first corner is repeated to close the polygon, hence ecken + 1 points below and room for
    // five in the arrays.
    x[static_cast<std::size_t>(ecken)] = x[0];
    y[static_cast<std::size_t>(ecken)] = y[0];
    double flaeche = 0.0;
    V2FPOLY(ecken + 1, x.data(), y.data(), flaeche);
    // Values 15..18: as-x top, as-x bottom, as-y top, as-y bottom.
    for (const int k : oben ? std::array<int, 2>{15, 17} : std::array<int, 2>{16, 18}) {
      const double as = a.daten[static_cast<std::size_t>(k)];
      // A bar of 1 cm² section weighs 0.785 kg per metre at 7850 kg/m³, so 2 m² with 5 cm²/m in
      // one direction add 7.85 kg. The absolute value keeps a negative entry from reducing the
      // sum, and entries of magnitude 9998 or more are left out.
      if (std::abs(as) < 9998.0) kg += flaeche * 0.785 * std::abs(as);
    }
  }
  return 0;
}

std::string stahlgewicht_zeile(double kg) {
  const auto& g = FE_GLOBALS;
  std::string z = mit_zahl(6903, "min.asx =", g.FE_MIN_ASX) + "  " + mit_zahl(6906, "min.asy =", g.FE_MIN_ASY) +
                  txt(6904, ", Differenzbewehrung (cm²/m),") + " " + kzeichnen::zahltext(kg, 1) +
                  txt(6905, " kg Stahlgewicht (optimal)");
  if (z.size() > 255) z.resize(255);
  return z;
}

std::string lager_info(I8 n) {
  // Columns 9 to 11 hold the bit pattern of a double in an integer column. They must be
  // reinterpreted, not converted, or the number would be meaningless; the angle and width further
  // down come from real columns and are read directly.
  auto wert = [n](int spalte, I8 d) { return kzeichnen::zahltext(std::bit_cast<double>(E_FELD.I(n, spalte)), d); };
  switch (FE_MODELL.FE_MODELLART) {
    case 0:
      return "Fv= " + wert(9, 1) + "kN/m, Fpx= " + wert(10, 1) + "kNm/m, Fpy= " + wert(11, 1) +
             kbase::L1("kNm/m, alpha= ") + kzeichnen::zahltext(E_FELD.R(n, 1), 2) + kbase::L1("°, B= ") +
             kzeichnen::zahltext(E_FELD.R(n, 2), 2) + "m";
    case 1: return "Fx = " + wert(9, 1) + "kN/m, Fy = " + wert(10, 1) + "kN/m";
    default: return {};
  }
}

void anzeige_anmelden() {
  FE_BEFEHLE[12].routine = &FE_DARSTELLUNG;
  FE_BEFEHLE[15].routine = &FE_INFO;
  FE_BEFEHLE[37].routine = &PEDEBUG;
}

}  // namespace kfe

int FE_DARSTELLUNG() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  // A negative model kind means the user is asked for it first. art is read only after that, so it
  // sees the answer.
  if (FE_MODELL.FE_MODELLART < 0 && FE_WAS_RECHNEN() != 0) return 1;
  auto& g = FE_GLOBALS;
  // Both codes start from 0, so that choosing a mesh attribute switches off a beam attribute and
  // the reverse.
  g.netz_darstellung = 0;
  g.balken_darstellung = 0;
  const I8 art = FE_MODELL.FE_MODELLART;
  if (art == 2) return 1;
  const bool platte = art == 0;
  auto& wahl = ANZEIGE_WAHL;
  if (platte) {
    if (gemerktes_menue(6873, "Darstellung",
                        {{6874, "nichts"}, {6875, "Marken"}, {6876, "Nummern"}, {6877, "Platte"}, {6878, "Balken"}},
                        wahl.darstellung) != 0)
      return 0;
  } else {
    // The plate's entry 5 (beams) has no counterpart in the membrane menu, so it falls back to
    // entry 1.
    I8 w = wahl.darstellung <= 4 ? wahl.darstellung : 1;
    if (gemerktes_menue(6873, "Darstellung", {{6874, "nichts"}, {6875, "Marken"}, {6879, "-----"}, {6880, "Scheibe"}},
                        w) != 0)
      return 0;
    wahl.darstellung = w;
  }
  switch (wahl.darstellung) {
    case 1:
    case 2:
      // Entry 1 gives code 0 (nothing) and entry 2 code 1 (marks), for mesh and beams alike.
      g.netz_darstellung = g.balken_darstellung = wahl.darstellung - 1;
      break;
    case 3:
      if (fenum() == 1) return 0;
      break;
    case 4: {
      const I8 code = attribut_waehlen(platte);
      if (code == 0) return 0;
      // The offset keeps attribute codes apart from the plain values 0 and 1: E-Modul, code 3,
      // becomes 103. Beam entries get 200 in the same way, so entry 4 becomes 204.
      g.netz_darstellung = code + 100;
      COUT24();
      if (code == 5 || code == 6) {
        double kg = 0.0;
        // Code 5 asks for the top face, code 6 for the bottom one. For these two the steel weight
        // line takes the place of a legend.
        if (stahlgewicht(code == 5, kg) != 0) return 1;
        kzeichnen::info(stahlgewicht_zeile(kg));
      } else if (code == 8) {
        I8 k = g.darstellungsschalter <= 1 ? 1 : g.darstellungsschalter;
        if (kzeichnen::wahl(6908, "Balken Unterauswahl", {{6909, "keine Elementkanten"}, {6910, "Elementkanten"}},
                            k) != 0)
          return 0;
        // Stored counting from 0: 0 without element edges, 1 with them.
        g.darstellungsschalter = k - 1;
      } else {
        legende_zeigen(netz_legende(code));
      }
      break;
    }
    default: {
      const I8 e = balken_waehlen();
      if (e == 0) return 0;
      g.balken_darstellung = e + 200;
      COUT24();
      legende_zeigen(balken_legende(e));
      break;
    }
  }
  return neu_zeichnen(!(platte && wahl.darstellung == 5));
}

int FE_INFO() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  if (gemerktes_menue(6935, "FE-Info", {{6936, "picken"}, {6937, "allgemein"}}, ANZEIGE_WAHL.info) != 0) return 0;
  if (ANZEIGE_WAHL.info == 2) {
    DialogFEInfo();
    return 0;
  }
  I8 n = 0, typ = 0;
  for (;;) {
    I8 kennung = 0, objekt = 0, gruppe = 0;
    if (BSPICK(txt(6938, "FEM-Element picken"), n, typ, kennung, objekt, gruppe) != 0) return 0;
    // The test is a range, so another type number between 310 and 340 would also end the loop; it
    // then reaches the default branch below and nothing is shown. Anything outside gives the
    // message and a new pick, until the pick is cancelled.
    if (typ >= kTypNetz && typ <= kTypBalken) break;
    COUT24();
    kzeichnen::fehler(6939, "Nur FEM-Element Picken!");
  }
  switch (typ) {
    case kTypNetz:
      // The element must be read first: the dialogues are called without a row number, so the
      // picked element is available to them only through the shared record.
      if (FEDLES(n) != 0) return 1;
      return (FE_MODELL.FE_MODELLART == 0 ? DLG_PLATTE() : DLG_SCHEIBE()) != 0 ? 1 : 0;
    case kTypLager: {
      const std::string z = lager_info(n);
      // The text is empty when the model kind is neither 0 nor 1, and then no message appears.
      if (!z.empty()) {
        COUT24();
        kzeichnen::info(z);
      }
      return 0;
    }
    case kTypBalken: {
      if (FEBLES(n) != 0) return 0;
      // The dialogue gets a local copy, and nothing is written back from it here, so this path
      // only shows the beam.
      BalkenSatz satz = FEB_DATENSATZ.w;
      return DLG_UNTERZUG(satz) != 0 ? 1 : 0;
    }
    default: return 0;
  }
}

// Hands the centre of every mesh element whose schichtzeile is 0 to FE_FEHLERELEMENT. The first
// element that cannot be read or is refused ends the run with one common message.
int PEDEBUG() {
  using I8 = std::int64_t;
  const auto& a = FED_AKTUELL;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != 310 || kfe::schichtzeile(r) != 0) continue;
    bool fehler = FEDLES(r) != 0;
    if (!fehler) {
      // The centre is the mean of the corners: a triangle (0,0), (3,0), (0,3) gives (1,1). Any
      // form other than 1 is averaged over four corners.
      const double xs = a.form == 1 ? (a.x[1] + a.x[2] + a.x[3]) / 3.0
                                    : 0.25 * (a.x[1] + a.x[2] + a.x[3] + a.x[4]);
      const double ys = a.form == 1 ? (a.y[1] + a.y[2] + a.y[3]) / 3.0
                                    : 0.25 * (a.y[1] + a.y[2] + a.y[3] + a.y[4]);
      fehler = FE_FEHLERELEMENT(xs, ys) != 0;
    }
    if (fehler) {
      OUT24("Fehler in PEDEBUG aufgetreten");
      return 1;
    }
  }
  return 0;
}
