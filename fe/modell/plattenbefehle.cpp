/*
 * Carries out the plate commands: setting presets, changing elements, changing layered-plate
 * values, scaling the numbers drawn and moving a load's text. The menu choices stay in
 * PLATTEN_WAHL, so a command proposes what was chosen last. Element values travel through the
 * shared working copies FED_AKTUELL, FEL_AKTUELL, FEP_AKTUELL and FEB_DATENSATZ: a row is read
 * into its copy, the questions or dialogs change the copy, and it is then stored. Another read
 * between asking and storing would overwrite the answers. lesen, speichern and zeichnen pick the
 * routine by element type, and plattenbefehle_anmelden enters the commands in the command table.
 */
#include "fe/modell/plattenbefehle.h"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "fe/modell/eigenschaftsdialoge.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/schichtplatte.h"
#include "graphics/eingabewarten.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "platform/dienste.h"

namespace kfe {

// The choices and the load factor used last, shared by all commands here; gemerktes_menue changes
// a choice just when the answer is valid.
PlattenWahl PLATTEN_WAHL;

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;
constexpr I8 kTypNetz = 310, kTypLager = 320, kTypLast = 330, kTypBalken = 340;

void fehlerbox(std::string_view t) { W_FEHLER_BOX(t.data(), static_cast<int>(t.size())); }

// -1 passes as well as 0; PLATTE_VORBELEGEN turns it into 0 once a preset has been accepted.
bool nur_platte() {
  const I8 art = FE_MODELL.FE_MODELLART;
  return art == -1 || art == 0;
}

// ---------------------------------------------------------------- presets

int vorbelegen_platte() {
  // The dialog works on the working copy, so the presets have to be loaded into it first. They are
  // taken back after OK alone, and a cancelled dialog leaves them as they were.
  FED_VORBELEGEN();
  if (DLG_PLATTE() != 0) return 1;
  FE_VORGABEN_UEBERNEHMEN();
  return 0;
}

// The beam presets go from the globals into the beam record, through the dialog and back. Apart
// from the default codes, the globals are not written until the dialog has ended with OK.
int vorbelegen_balken() {
  auto& g = FE_GLOBALS;
  // A code of 0 or less counts as not set; the default concrete code depends on the design
  // standard chosen.
  if (g.balken_beton <= 0) g.balken_beton = FE_MODELL.FE_NORM == 1 ? 2 : 4;
  if (g.balken_stahl <= 0) g.balken_stahl = 1;
  auto& d = FEB_DATENSATZ;
  // Clearing the record first keeps values of the beam read last out of the presets.
  d = {};
  d[B_G] = g.balken_gmodul;
  FEB_VORGABEN_SETZEN();
  // The globals hold this switch as a real, the record as an integer code: anything above 0.5
  // becomes 1, and it returns as 1.0 or 0.0.
  d.code_setzen(B_UEBERZUG, g.balken_ueberzug > 0.5 ? 1 : 0);
  if (DLG_UNTERZUG(d.w) != 0) return 1;
  g.balken_bw = d[B_BW];
  g.balken_b1 = d[B_B1];
  g.balken_b2 = d[B_B2];
  g.balken_h0 = d[B_H];
  g.balken_h1 = d[B_T1];
  g.balken_h2 = d[B_T2];
  g.balken_d1 = d[B_D1];
  g.balken_d2 = d[B_D2];
  g.balken_ueberzug = d.code(B_UEBERZUG) == 1 ? 1.0 : 0.0;
  g.balken_wichte = d[B_WICHTE];
  g.balken_emodul = d[B_E];
  g.balken_gmodul = d[B_G];
  g.balken_beton = d.code(B_BETON);
  g.balken_stahl = d.code(B_STAHL);
  return 0;
}

// ---------------------------------------------------------------- changes

// The fixity of one support direction as the menu entry it preselects.
I8 zustand(double v) { return v < -0.1 ? 2 : v > 0.1 ? 3 : 1; }

// The three fixities (and the spring angle) of FEL_AKTUELL asked anew.
// 1 cancelled, 2 refused (all free).
int lager_fragen() {
  auto& a = FEL_AKTUELL;
  // The kind of support decides the unit of the stiffness: per support when art is 1, otherwise
  // per metre of length.
  const bool einzel = a.art == 1;
  struct Richtung {
    I8 nr;
    std::string_view titel;
    I8 feder_nr;
    std::string_view feder;
  };
  const Richtung r[3] = {
      {6946, "Vertikale Lagerverschiebung", einzel ? 6950 : 6951,
       einzel ? "Federsteifigkeit (kN/m)" : "Federsteifigkeit (kN/m²)"},
      {6952, "Lagerverdrehung um die x-Achse", einzel ? 6953 : 6954,
       einzel ? "Drehfedersteifigkeit (kNm/rad)" : "Drehfedersteifigkeit (kNm/m/rad)"},
      {6955, "Lagerverdrehung um die y-Achse", einzel ? 6953 : 6954,
       einzel ? "Drehfedersteifigkeit (kNm/rad)" : "Drehfedersteifigkeit (kNm/m/rad)"}};
  // One number holds each fixity: 0 is free, negative is fixed and positive is a spring stiffness,
  // the coding zustand reads. The answers collect here and reach FEL_AKTUELL at the very end, so
  // cancelling or a refusal leaves the support as read.
  double neu[3] = {0, 0, 0};
  bool feder = false, fest = false;
  for (int i = 0; i < 3; ++i) {
    const double alt = a.wert(i + 1);
    // The stored value preselects the menu entry: 0 gives 1 (frei), -1 gives 2 (fest) and 5000
    // gives 3 (elastisch).
    I8 w = zustand(alt);
    if (kzeichnen::wahl(r[i].nr, r[i].titel, {{6947, "frei"}, {6948, "fest"}, {6949, "elastisch"}}, w) != 0)
      return 1;
    if (w == 2) {
      neu[i] = -1.0;
      fest = true;
    } else if (w == 3) {
      double k = alt;
      if (gemerkte_zahl(r[i].feder_nr, r[i].feder, k, 0.0, 1e30, 1) != 0) return 1;
      neu[i] = k;
      // A spring of stiffness 0 holds nothing.
      feder = true;
      fest = fest || k > 0.0;
    }
  }
  double winkel = a.real1;
  // The angle is asked for a single support with at least one spring; in the other cases the
  // stored angle is kept.
  if (einzel && feder && gemerkte_zahl(6956, "Winkel der Feder zur x-Achse (°)", winkel, -361.0, 361.0, 1) != 0)
    return 1;
  if (!fest) {
    kzeichnen::fehler(7065, "Irgend etwas muss fest sein!");
    return 2;
  }
  for (int i = 0; i < 3; ++i) a.setzen(i + 1, neu[i]);
  a.real1 = winkel;
  return 0;
}

// What " Lastfall" ... " Textort" change in every load.
struct LastAenderung {
  I8 was = 1;
  I8 lastfall = 1, richtung = 1;
  double wert1 = 0, wert2 = 0, faktor = 1.0, dx = 0, dy = 0;
  // Changes the working copy only; storing it is up to the caller. One object serves all selected
  // loads, with the values asked once.
  void anwenden(FEP_AKTUELL_t& a) const {
    switch (was) {
      case 1: a.lastfall = lastfall; break;
      case 2: a.wert1 = wert1, a.wert2 = wert2; break;
      case 3:
        // Loads of another kind keep their direction, without a message.
        if (a.art == 1 || a.art == 2 || a.art == 5) a.richtung = richtung;
        break;
      // The factor scales the load's own amplitudes: with 1.5, loads of 10 and 20 become 15 and
      // 30.
      case 4: a.wert1 *= faktor, a.wert2 *= faktor; break;
      default: a.text_dx = dx, a.text_dy = dy, a.textflag = 0; break;
    }
  }
};

// The change of the loads asked from the load read (row n); 1 cancelled.
int last_fragen(I8 n, LastAenderung& l) {
  auto& w = PLATTEN_WAHL;
  if (gemerktes_menue(6958, "ändern Lasten",
                    {{6959, " Lastfall"}, {6960, " Amplitude"}, {6961, " Richtung"}, {6962, " Lastfaktor"},
                     {6963, " Textort"}},
                    w.aendern_last) != 0)
    return 1;
  const auto& a = FEP_AKTUELL;
  l.was = w.aendern_last;
  switch (l.was) {
    case 1: {
      I8 f = a.lastfall;
      if (kzeichnen::ganzzahl(6964, "neuer Lastfall", f, 1, 1000) != 0) return 1;
      l.lastfall = f;
      return 0;
    }
    case 2:
      l.wert1 = a.wert1;
      if (gemerkte_zahl(6965, "neue Lastamplitude 1", l.wert1, -1e10, 1e10, 3) != 0) return 1;
      // With direction 1 the second amplitude follows the first and is not asked.
      l.wert2 = a.richtung == 1 ? l.wert1 : a.wert2;
      if (a.richtung != 1 &&
          gemerkte_zahl(6966, "neue Lastamplitude 2 (bei Streckenlast)", l.wert2, -1e10, 1e10, 3) != 0)
        return 1;
      return 0;
    case 3:
      l.richtung = a.richtung;
      return kzeichnen::wahl(6967, "neue Lastrichtung",
                             {{6968, "vertikal"}, {6969, "Moment Mx"}, {6970, "Moment My"}}, l.richtung);
    case 4:
      // The factor is kept in PLATTEN_WAHL and proposed again next time.
      if (gemerkte_zahl(6971, "Multiplikationsfaktor für selektierte Lasten", w.lastfaktor, -1e10, 1e10, 2) != 0)
        return 1;
      l.faktor = w.lastfaktor;
      return 0;
    default:
      // This reads row n again and hands back the total offset of the text, not the step just
      // moved.
      return LASTTEXT_VERSCHIEBEN(n, l.dx, l.dy);
  }
}

// The first selected row of a type, 0 when none.
I8 erste_selektierte(I8 typ) {
  // Hinges share the type of the supports and are passed over, so that a hinge never supplies the
  // values for the supports.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == typ && kdb::selektiert(r) && !(typ == kTypLager && ist_gelenk(r))) return r;
  return 0;
}

// Types other than the three named are treated as beams, so callers may pass just the four types
// above.
int lesen(I8 typ, I8 n) {
  switch (typ) {
    case kTypNetz: return FEDLES(n);
    case kTypLager: return FELLES(n);
    case kTypLast: return FEPLES(n);
    default: return FEBLES(n);
  }
}
// n is a copy because FEDEIN can write a row number back. With a row above 0 it replaces the data
// record of an existing mesh element and leaves its corners alone.
int speichern(I8 typ, I8 n) {
  switch (typ) {
    case kTypNetz: return FEDEIN(n);
    case kTypLager: return FELEIN(n);
    case kTypLast: return FEPEIN(n);
    default: return FEBEIN(n);
  }
}
int zeichnen(I8 typ, I8 n) {
  switch (typ) {
    case kTypNetz: return FEDAUS(n);
    case kTypLager: return FELAUS(n);
    case kTypLast: return FEPAUS(n);
    default: return FEBAUS(n);
  }
}

}  // namespace

// Cancelling and an answer outside the menu both return 1 and leave gemerkt untouched.
int gemerktes_menue(I8 nr, std::string_view titel, std::initializer_list<std::pair<I8, std::string_view>> eintraege,
                    I8& gemerkt) {
  I8 w = gemerkt;
  if (kzeichnen::wahl(nr, titel, eintraege, w) != 0) return 1;
  // Callers use the choice minus 1 as an array index, so a value outside the menu must not get
  // through.
  if (w < 1 || w > static_cast<I8>(eintraege.size())) return 1;
  gemerkt = w;
  return 0;
}

int gemerkte_zahl(I8 nr, std::string_view text, double& wert, double unten, double oben, I8 dezimalen) {
  // The question works on a copy, so a global passed as wert keeps its value when the entry is
  // cancelled.
  double w = wert;
  if (kzeichnen::zahl(nr, text, w, unten, oben, dezimalen) != 0) return 1;
  wert = w;
  return 0;
}

bool ist_gelenk(I8 zeile) {
  // Column 9 is an integer column holding the bits of a double, hence the cast. The bound of -1.01
  // keeps a stored -1.0 on the side of the supports.
  return E_FELD.typ(zeile) == kTypLager && std::bit_cast<double>(E_FELD.I(zeile, 9)) < -1.01;
}

int element_picken(I8 nr, const char* text, I8 typ, I8& zeile, I8& kennung) {
  // A pick of the wrong type is followed by another one; the loop ends with a fitting element or
  // when BSPICK returns nonzero.
  for (;;) {
    I8 t = 0, ob = 0, gr = 0;
    if (BSPICK(txt(nr, text), zeile, t, kennung, ob, gr) != 0) return 1;
    if (CHECK_TYP(typ, t) == 0) return 0;
  }
}

void plattenbefehle_anmelden() {
  FE_BEFEHLE[8].routine = &PLATTE_VORBELEGEN;
  FE_BEFEHLE[14].routine = &FE_ZAHLENFAKTOR;
  FE_BEFEHLE[16].routine = &PLATTE_AENDERN;
  FE_BEFEHLE[38].routine = &PLATTE_AENDERN_MAT;
}

}  // namespace kfe

int PLATTE_VORBELEGEN() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  if (!nur_platte()) {
    fehlerbox(txt(6861, "Diese Funktion gilt nur für Platten"));
    return 1;
  }
  auto& w = PLATTEN_WAHL;
  if (gemerktes_menue(6860, "Platte vorbelegen",
                    {{6862, "Platte"}, {6863, "Balken"}, {6864, "Element-Kantenlänge"}, {6865, "min.as-x"},
                     {6866, "min.as-y"}, {6867, "min.Bodpressung"}, {6868, "Lasten"}},
                    w.vorbelegen) != 0)
    return 0;
  auto& g = FE_GLOBALS;
  switch (w.vorbelegen) {
    case 1:
      if (vorbelegen_platte() != 0) return 1;
      break;
    case 2:
      if (vorbelegen_balken() != 0) return 1;
      break;
    case 3:
      // A preset edited here is written straight into the globals, which is possible because
      // gemerkte_zahl leaves it alone on cancel.
      if (gemerkte_zahl(6784, "Länge der Elementseite (m)", g.FE_SEITENLAENGE, 0.0, 10.0, 2) != 0) return 0;
      break;
    case 4:
      if (gemerkte_zahl(6869, "min. as-x (cm²/m)", g.FE_MIN_ASX, 0.0, 100.0, 2) != 0) return 0;
      break;
    case 5:
      if (gemerkte_zahl(6870, "min. as-y (cm²/m)", g.FE_MIN_ASY, 0.0, 100.0, 2) != 0) return 0;
      break;
    case 6:
      if (gemerkte_zahl(6871, "min. Bodenpressung (kN/m²)", g.FE_MIN_BODENPRESSUNG, 0.0, 10000.0, 2) != 0) return 0;
      break;
    default: {
      // The switch is stored as 0 or 1 while the menu counts from 1, so it is shifted up for the
      // question and back afterwards.
      I8 s = g.FE_LASTSCHRAFFUR + 1;
      if (kzeichnen::wahl(6872, "Schraffur der Flächenlasten", {{6610, "nein"}, {6609, "ja"}}, s) != 0) return 0;
      g.FE_LASTSCHRAFFUR = std::clamp<I8>(s - 1, 0, 1);
      break;
    }
  }
  // Cancelled and failed entries have returned above, so the model becomes a plate only after an
  // accepted preset.
  FE_MODELL.FE_MODELLART = 0;
  return 0;
}

int PLATTE_AENDERN() {
  using namespace kfe;
  if (!nur_platte()) {
    fehlerbox(kbase::L1("Diese Funktion gilt nur für Platten"));
    return 1;
  }
  if (CHECK(1) != 0) return 1;
  auto& w = PLATTEN_WAHL;
  if (gemerktes_menue(6940, "Platte ändern", {{6877, "Platte"}, {6932, "Lager"}, {6941, "Last"}, {6933, "Balken "}},
                    w.aendern_art) != 0)
    return 0;
  if (gemerktes_menue(6942, "Auswahl über", {{6936, "picken"}, {6943, "selektierte"}}, w.aendern_auswahl) != 0)
    return 0;
  const I8 art = w.aendern_art;
  // The menu order is plate, support, load, beam; the prompts and message numbers below are
  // arranged the same way and indexed with art - 1.
  const I8 typ = art == 1 ? kTypNetz : art == 2 ? kTypLager : art == 3 ? kTypLast : kTypBalken;
  const bool picken = w.aendern_auswahl == 1;
  I8 n = 0;
  if (picken) {
    static constexpr const char* prompt[4] = {"Plattenelement picken", "Lagerelement picken", "Lastelement picken",
                                              "Balkenelement picken"};
    static constexpr I8 nr[4] = {6944, 6945, 6957, 6972};
    for (;;) {
      I8 id = 0;
      if (element_picken(nr[art - 1], prompt[art - 1], typ, n, id) != 0) return 0;
      // A hinge shares the support's type but is no support.
      if (typ != kTypLager || !ist_gelenk(n)) break;
      kzeichnen::fehler(815, "Falscher Elementtyp");
    }
  } else {
    // The first selected element supplies the values the questions start from.
    n = erste_selektierte(typ);
    if (n == 0) {
      kzeichnen::fehler(6973, "Es wurde nichts selektiert");
      return 0;
    }
  }
  // Reading comes before the questions because the dialogs edit the working copy that this fills.
  if (lesen(typ, n) != 0) return 1;

  // The new values, asked from the element read.
  LastAenderung last;
  switch (art) {
    case 1:
      if (DLG_PLATTE() != 0) return picken ? 1 : 0;
      break;
    case 2: {
      const int rc = lager_fragen();
      if (rc == 1) return 0;
      if (rc == 2) return 1;
      break;
    }
    case 3: {
      if (last_fragen(n, last) != 0) return 0;
      // For a picked load this is the change that gets stored; with a selection the loop below
      // reads the loads again.
      last.anwenden(FEP_AKTUELL);
      break;
    }
    default:
      if (DLG_UNTERZUG(FEB_DATENSATZ.w) != 0) return 1;
      break;
  }

  if (picken) {
    if (speichern(typ, n) != 0) return 1;
    // The old segment goes before the new one is drawn under the same name, and the row is read
    // back so that the drawing shows what was stored.
    GDSG(n);
    if (lesen(typ, n) != 0 || zeichnen(typ, n) != 0) return 1;
    return 0;
  }
  // Every selected element of the kind gets the values of the first.
  const FEL_AKTUELL_t lager = FEL_AKTUELL;
  I8 anzahl = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != typ || !kdb::selektiert(r)) continue;
    if (typ == kTypLager) {
      if (ist_gelenk(r)) continue;
      // Restoring the saved copy gives each support the same values, whatever storing the previous
      // one left in FEL_AKTUELL.
      FEL_AKTUELL = lager;
    }
    if (typ == kTypLast) {
      // Loads are read anew and changed one by one, so they keep what was not asked. This also
      // drops the change already made to the first load in memory: a factor of 2 turns its 10 into
      // 20, not 40.
      if (FEPLES(r) != 0) return 1;
      last.anwenden(FEP_AKTUELL);
    }
    // Plates and beams are not read again, so the record edited in the dialog goes to all selected
    // rows.
    if (speichern(typ, r) != 0) return 1;
    kdb::markieren(r);
    ++anzahl;
  }
  if (anzahl == 0) {
    kzeichnen::fehler(6973, "Es wurde nichts selektiert");
    return 0;
  }
  if (AELEM(1) != 0) return 1;
  kzeichnen::info(txt(6974, "Anzahl geänderter selektierter Elemente =") + " " + std::to_string(anzahl));
  return 0;
}

int PLATTE_AENDERN_MAT() {
  using namespace kfe;
  if (CHECK(1) != 0) {
    kzeichnen::fehler(6816, "Nichts geändert");
    return 1;
  }
  auto& w = PLATTEN_WAHL;
  if (gemerktes_menue(6795, "Platte ändern",
                    {{6796, "alles"}, {6797, "Materialtyp"}, {6798, "Höhe unten"}, {6799, "Höhe oben"},
                     {6800, "asx unten"}, {6801, "asy unten"}, {6802, "z unten"}, {6803, "asx oben"},
                     {6804, "asy oben"}, {6805, "z oben"}},
                    w.material) != 0)
    return 0;
  // The values in the order "alles" asks them; entry k of the menu is
  // value k - 1.
  struct Wert {
    // The table drives both the questions and the writing, through a pointer to the member
    // concerned. A null pointer stands for the material type, the one integer among the values.
    I8 nr;
    const char* text;
    double unten, oben;
    double SchichtSatz::* feld;
  };
  static constexpr Wert werte[9] = {
      {6806, "Materialtyp", 1, 1, nullptr},
      {6807, "Höhe unten (m)", -100, 100, &SchichtSatz::hoehe_unten},
      {6808, "Höhe oben (m)", -100, 100, &SchichtSatz::hoehe_oben},
      {6809, "as-x unten (cm²/m)", 0, 1e10, &SchichtSatz::asx_unten},
      {6810, "as-y unten (cm²/m)", 0, 1e10, &SchichtSatz::asy_unten},
      {6811, "z unten (m)", -100, 100, &SchichtSatz::z_unten},
      {6812, "as-x oben (cm²/m)", 0, 1e10, &SchichtSatz::asx_oben},
      {6813, "as-y oben (cm²/m)", 0, 1e10, &SchichtSatz::asy_oben},
      {6814, "z oben (m)", -100, 100, &SchichtSatz::z_oben}};
  const bool alles = w.material == 1;
  // Remembers which values were answered, since the fields of neu that were not asked must not
  // reach the elements.
  bool gefragt[9] = {};
  SchichtSatz neu;
  for (int k = 0; k < 9; ++k) {
    // Entry 1 is "alles", so a single value sits at the choice minus 2: choice 3, "Höhe unten", is
    // werte[1].
    if (!alles && k != w.material - 2) continue;
    const Wert& v = werte[k];
    if (v.feld == nullptr) {
      I8 m = 0;
      // Cancelling any question ends the command before a row has been changed, even after several
      // answers.
      if (BSINT(txt(v.nr, v.text), m, 1, 1) != 0) return 0;
      neu.material = m;
    } else {
      double x = 0.0;
      if (BSREAL(txt(v.nr, v.text), x, v.unten, v.oben) != 0) return 0;
      neu.*(v.feld) = x;
    }
    gefragt[k] = true;
  }
  I8 geaendert = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kTypNetz || !kdb::selektiert(r)) continue;
    SchichtSatz s;
    if (schichtsatz_lesen(r, s) != 0) continue;  // no layered row: left as it is
    for (int k = 0; k < 9; ++k) {
      // Values not asked keep what the element has, so elements with different heights can be
      // given the same reinforcement.
      if (!gefragt[k]) continue;
      if (werte[k].feld == nullptr)
        s.material = neu.material;
      else
        s.*(werte[k].feld) = neu.*(werte[k].feld);
    }
    schichtsatz_schreiben(r, s);
    kdb::markieren(r);
    ++geaendert;
  }
  if (geaendert == 0) {
    kzeichnen::info(txt(6816, "Nichts geändert"));
    return 0;
  }
  kzeichnen::info(txt(6815, "Selektierte Elemente geändert"));
  if (AELEM(1) != 0) {
    kzeichnen::fehler(6816, "Nichts geändert");
    return 1;
  }
  fe_stempel_erneuern();
  return 0;
}

int FE_ZAHLENFAKTOR() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  auto& w = PLATTEN_WAHL;
  if (gemerktes_menue(6929, "Zahlenfaktor für",
                    {{6930, "Netzelement"}, {6931, "Lasten"}, {6932, "Lager"}, {6933, "Balken "}},
                    w.zahlenfaktor) != 0)
    return 0;
  auto& g = FE_GLOBALS;
  // The factors and the types below follow this menu's order: mesh, loads, supports, beams. It
  // differs from the order in PLATTE_AENDERN.
  double* const faktor[4] = {&g.zf_netz, &g.zf_lasten, &g.zf_lager, &g.zf_balken};
  static constexpr I8 typ[4] = {kTypNetz, kTypLast, kTypLager, kTypBalken};
  const auto k = static_cast<std::size_t>(w.zahlenfaktor - 1);
  const std::string frage = txt(6934, "Multiplikationsfaktor für Zahlen, alter Faktor:") + " " +
                            kzeichnen::zahltext(*faktor[k], 2);
  double f = *faktor[k];
  // The old factor is proposed, and the limits 0.1 and 10 keep the numbers from shrinking to
  // nothing.
  if (BSREALD(frage, f, 0.1, 10.0, 2) != 0) return 0;
  *faktor[k] = f;
  // The factor enters when an element is drawn, as in FEDAUS, so the elements of this type are
  // marked for the AELEM call.
  TYPMARK(typ[k]);
  AELEM(1);
  return 0;
}

// Lets the user place the text of load n and returns its new total offset in dx and dy. Nothing is
// stored here, and both stay unchanged when 1 is returned; the caller applies them, as
// LastAenderung does.
int LASTTEXT_VERSCHIEBEN(const std::int64_t& n, double& dx, double& dy) {
  if (CHECK(1) != 0) return 1;
  GDSG(n);
  if (FEPLES(n) != 0 || FEPAUS(n) != 0) return 1;
  auto& a = FEP_AKTUELL;
  double xb[5]{}, yb[5]{};
  // A blank stands in for an empty text so that there is something to measure.
  const std::string t = a.text.empty() ? std::string(" ") : a.text;
  if (Q_TXBOX(t, a.text_x, a.text_y, xb, yb) != 0) return 1;
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the box, also when the
  // text is turned.
  const double xm = (xb[0] + xb[2]) / 2.0, ym = (yb[0] + yb[2]) / 2.0;
  double rx[5]{}, ry[5]{};
  for (int i = 0; i < 5; ++i) {
    // The outline is given relative to the centre, so that it can be shown around the cursor
    // position.
    rx[i] = xb[i] - xm;
    ry[i] = yb[i] - ym;
  }
  const gint punkte[1] = {5};
  LOC_DEF(1, punkte, rx, ry);
  double x = xm, y = ym;
  const int rc = BSRAST(kzeichnen::txt(6976, "neue Textlage"), x, y, xm, ym, 1);
  // The outline is taken off the cursor before rc is tested, so that it does not remain after a
  // cancel.
  LOC_DEF(0, nullptr, nullptr, nullptr);
  if (rc != 0) return 1;
  // The shift of the centre is added to the offset the text already has: 0.5 moved by 2.0 gives
  // 2.5.
  dx = a.text_dx + (x - xm);
  dy = a.text_dy + (y - ym);
  a.textflag = 0;
  return 0;
}
