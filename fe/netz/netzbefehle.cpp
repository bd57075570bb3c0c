/*
 * Leads from the two FE commands for adding a mesh through nested menus to one generator. The
 * model-kind guard runs first, then the general checks, then the main menu and, for polygons and
 * circles, a second one. The choices are remembered in NETZ_WAHL and offered again next time. A
 * cancelled menu ends the command with 0, and a generator's status comes back as 1 only for a
 * failure.
 */
#include "fe/netz/netzbefehle.h"

#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/netz/iso4.h"
#include "fe/netz/makronetz.h"
#include "fe/netz/netzeingabe.h"
#include "fe/netz/polygonnetz.h"
#include "plans/check.h"

namespace kfe {

NetzWahl NETZ_WAHL;

namespace {

// A menu on a copy of the remembered number: a cancelled menu leaves it.
int menue(std::int64_t nr, std::string_view titel,
          std::initializer_list<std::pair<std::int64_t, std::string_view>> eintraege, std::int64_t& gemerkt,
          std::int64_t& wahl) {
  wahl = gemerkt;
  if (kzeichnen::wahl(nr, titel, eintraege, wahl) != 0) return 1;
  // The number of entries is the upper bound, so callers can rely on a value from 1 to that count.
  // A remembered number from a longer menu, such as 6 from the polygon menu in the circle menu
  // with its two entries, is treated as cancelled if it comes back unchanged.
  if (wahl < 1 || wahl > static_cast<std::int64_t>(eintraege.size())) return 1;
  gemerkt = wahl;
  return 0;
}

// The generators take the mode by reference, to which a literal cannot bind; the by-value
// parameter supplies the variable.
int dreiecke(std::int64_t modus) { return NETZ_DREIECKE(modus); }
int vierecke(std::int64_t modus) { return NETZ_VIERECKE(modus); }

// Sets one of the two polygon parameters; nothing is meshed.
void polygonparameter() {
  std::int64_t w = 0;
  if (menue(7186, "Polygonparameter",
            {{7187, "Generiere Vierecke"},
             {7188, "Generiere Dreiecke"},
             {7189, "Verschmelze Dreiecke"},
             {7190, "Keine Verschmelzung"}},
            NETZ_WAHL.parameter, w) != 0)
    return;
  auto& g = FE_GLOBALS;
  // Each choice sets one switch and leaves the other as it was: 4 turns merging off without
  // touching the choice between quadrilaterals and triangles.
  if (w <= 2)
    g.FE_POLY_VIERECKE = w == 1 ? 1 : 0;
  else
    g.FE_POLY_VERSCHMELZEN = w == 3 ? 1 : 0;
}

int polygon() {
  std::int64_t w = 0;
  if (menue(7178, "Polygon generieren",
            {{7180, "Dreieck"},
             {7181, "Viereck aus Dreieckselementen"},
             {7182, "Viereck aus Viereckselementen"},
             {7183, "Viereck"},
             {7184, "Iso4"},
             {7185, "Allgemeines Polygon"},
             {7186, "Polygonparameter"}},
            NETZ_WAHL.unter, w) != 0)
    return 0;
  switch (w) {
    // Mode 3 divides a triangular area, mode 2 a four-sided one: with two triangles per cell from
    // dreiecke, with one quadrilateral from vierecke.
    case 1: return dreiecke(3);
    case 2: return dreiecke(2);
    case 3: return vierecke(2);
    case 4: return NETZ_MAKROVIERECK();
    case 5: return peiso4();
    case 6: return ALLG_POLY();
    // menue lets nothing but 1 to 7 through, so this is entry 7.
    default: polygonparameter(); return 0;
  }
}

int kreis() {
  std::int64_t w = 0;
  if (menue(7179, "Kreis generieren", {{7191, "Kreisbogen"}, {7192, "Viertelkreis"}}, NETZ_WAHL.unter, w) != 0)
    return 0;
  return w == 1 ? NETZ_KREISBOGEN() : NETZ_VIERTELKREIS();
}

// The dialogue of both commands; the model-kind guard has run.
int netz_addieren() {
  if (CHECK(1) != 0 || FE_SICHTBAR() != 0) return 1;
  std::int64_t w = 0;
  if (menue(7175, "Netz addieren",
            {{7176, "Dreieck einzeln"}, {7177, "Viereck einzeln"}, {7178, "Polygon generieren"},
             {7179, "Kreis generieren"}},
            NETZ_WAHL.haupt, w) != 0)
    return 0;
  int rc = 0;
  switch (w) {
    case 1: rc = dreiecke(1); break;
    case 2: rc = vierecke(1); break;
    case 3: rc = polygon(); break;
    default: rc = kreis(); break;
  }
  // Any status other than 1 counts as done or cancelled.
  return rc == 1 ? 1 : 0;
}

}  // namespace

void netzbefehle_anmelden() {
  FE_BEFEHLE[1].routine = &NETZ_ADDIEREN_PLATTE;
  FE_BEFEHLE[41].routine = &NETZ_ADDIEREN_SCHEIBE;
}

}  // namespace kfe

// The guard must come before the shared dialogue, which no longer distinguishes the two models.
int NETZ_ADDIEREN_PLATTE() {
  if (FE_NUR_MODUS(0) != 0) return 1;
  return kfe::netz_addieren();
}

int NETZ_ADDIEREN_SCHEIBE() {
  if (FE_NUR_MODUS(1) != 0) return 1;
  return kfe::netz_addieren();
}
