// Laying area commands (group 23).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/system/befehlstabelle.h"
#include "detailing/sl_positionen.h"
#include "detailing/stabbefehle.h"
#include "dialogue/auswahl.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"

using kzeichnen::fehler;
using kzeichnen::info;
using kzeichnen::txt;
using kzeichnen::zahltext;

namespace {

// Runs the dialogues that create a laying area, change one and set the defaults for new ones, and
// registers the commands of groups 21 to 23. The helpers ask questions and pick boundary lines;
// the commands pass the answers through VF_ZUSTAND or write them straight into the element's
// fields, then read the element back with VFLES and draw it with VFAUS. VF_ZUSTAND outlives a
// command, so the values of an area must be read or set before the helpers rely on them. g keeps
// the last answers as the defaults of the next dialogue. A cancelled question mostly ends a
// command with 0, a failed step with 1.
struct Gemerkt {
  double anfang = 0.0, ende = 0.0, wert = 0.15;
  // The a_ values belong to VF_AENDERN. They are what its prompts offer, not the distances stored
  // in the picked area.
  double a_anfang = 0.0, a_ende = 0.0, a_wert = 0.15;
  // Menu positions counted from 1: 4 is "Abst./Anz." in VF_AENDERN, 2 is "Positionierungsart" in
  // VF_VORBELEGEN.
  std::int64_t aend_wahl = 4, vor_wahl = 2;
};
Gemerkt g;

// Limits this wide leave the input practically unbounded; negative numbers must pass because
// abstand_anzahl takes them as a count.
int zahl(std::int64_t nr, std::string_view text, double& v) { return kzeichnen::zahl(nr, text, v, -1e20, 1e20, 3); }

// The spacing-or-count, asked again while it is (nearly) zero.
// gleich: 1e-5 itself is taken.
int abstand_anzahl(std::int64_t nr, double& v, bool gleich) {
  for (;;) {
    if (zahl(nr, "Abstand(m)>0 Anzahl<0", v) != 0) return 1;
    // The sign carries the meaning: 0.15 is a spacing of 0.15 m, -8 a count of eight bars.
    // 0.000005 is neither and is asked again. Exactly 1e-5 passes in VF_AENDERN (gleich true) but
    // not in VF_ADDIEREN.
    if (std::fabs(v) > 1e-5 || (gleich && std::fabs(v) == 1e-5)) return 0;
  }
}

// The choice comes back as 1 to 3 and is stored unchanged as the area's kind. The first two text
// numbers differ by caller, the third is shared.
int art_waehlen(std::int64_t titel, std::string_view titeltext, std::int64_t alle, std::int64_t eins,
                std::int64_t& wahl) {
  return kzeichnen::wahl(titel, titeltext, {{alle, "alle_Eisen"}, {eins, "1_Eisen"}, {2118, "Wendeldarstellung"}},
                         wahl);
}

// The menu counts from 1 while the stored value runs from 0 to 3, so callers add 1 before the call
// and subtract 1 afterwards.
int wendel_waehlen(std::int64_t& wahl) {
  return kzeichnen::wahl(2113, "zusätzliche Wendelumdrehung",
                         {{2119, "keine"}, {2120, "am_Anfang"}, {2121, "am_Ende"}, {2122, "am_Anfang+Ende"}}, wahl);
}

bool hat_linie(std::int64_t row) {
  const auto& z = VF_ZUSTAND;
  // The lines sit in linie[1..4]; the search skips index 0 and takes linie + 5 as its end, which
  // therefore means "not found".
  return std::find(z.linie + 1, z.linie + 5, row) != z.linie + 5;
}

// Picks the four boundary lines into the state; 0 picked, 2 cancelled.
int linien_picken() {
  auto& z = VF_ZUSTAND;
  // Lines left from an area handled earlier would otherwise make hat_linie refuse them as already
  // picked.
  for (int j = 1; j <= 4; ++j) z.linie[j] = 0;
  std::int64_t art1 = 0;
  for (int i = 1; i <= 4; ++i) {
    // A refused line restarts this inner loop, so the same number is asked again and the lines
    // accepted before it stay.
    for (;;) {
      std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(std::to_string(i) + txt(2086, ". Linie picken"), row, t, id, ob, gr) != 0) return 2;
      if (CHECK_TYP(kdb::TYP_LINIE, kstb::detail::typ_von(row)) != 0) continue;
      // The kind of the first line is kept in art1, because it decides below whether the third
      // line needs a test of its own. A failure here ends the picking like a cancel.
      if (i == 1 && LIBEZPKTE(row, art1) != 0) return 2;
      if ((i == 2 || i == 4) && LITEST(kdb::TYP_LINIE, row, 1) != 0) continue;
      if (i == 3 && art1 > 2 && LITEST(kdb::TYP_LINIE, row, 3) != 0) continue;
      if (hat_linie(row)) {
        fehler(2088, "Linie wurde schon gepickt!");
        continue;
      }
      if (i >= 2 && PARALLEL(z.linie[i - 1], row) != 0) continue;
      // The fourth line closes the boundary: it must meet the first one too.
      if (i == 4 && PARALLEL(row, z.linie[1]) != 0) continue;
      z.linie[i] = row;
      break;
    }
  }
  return 0;
}

// Exchanges one boundary line of the laying area `row`; 0 done, 1 failed,
// 2 cancelled.
int linie_tauschen(std::int64_t row) {
  // Relies on linie[1..4] and zeile2 in VF_ZUSTAND belonging to `row`; VF_AENDERN has read them
  // with VFLES before calling.
  auto& z = VF_ZUSTAND;
  std::int64_t alt = 0, t = 0, id = 0, ob = 0, gr = 0;
  int i = 0;
  for (;;) {
    if (BSPICK(txt(2112, "alte_Linie"), alt, t, id, ob, gr) != 0) return 2;
    if (CHECK_TYP(kdb::TYP_LINIE, kstb::detail::typ_von(alt)) != 0) continue;
    // The empty loop leaves i at the place of the old line, or at 5 when the picked line is not
    // part of the boundary.
    for (i = 1; i <= 4 && z.linie[i] != alt; ++i) {
    }
    if (i <= 4) break;
    fehler(2114, "Diese Linie gehört nicht zur VF");
  }
  std::int64_t art = 0;
  if (LIBEZPKTE(alt, art) != 0) return 1;
  const std::int64_t vor = z.linie[i == 1 ? 4 : i - 1], nach = z.linie[i == 4 ? 1 : i + 1];
  std::int64_t neu = 0;
  for (;;) {
    if (BSPICK(txt(2115, "neue_Linie"), neu, t, id, ob, gr) != 0) return 2;
    // The new line is tested against the kind read from the old one, art.
    if (LITEST(kstb::detail::typ_von(neu), neu, art) != 0) continue;
    // The old line is still in the state here, so picking it again as the new one is refused too.
    if (hat_linie(neu)) {
      fehler(2117, "Linie gehört schon zu VF");
      continue;
    }
    if (PARALLEL(vor, neu) != 0 || PARALLEL(neu, nach) != 0) continue;
    break;
  }
  // Both calls wait until the new line has passed every check, so a cancel above changes neither
  // line. They belong together: one line gives up what the other takes on.
  LIBEZZAHL(alt, -1);
  LIBEZZAHL(neu, 1);
  z.linie[i] = neu;
  for (int j = 1; j <= 4; ++j) E_FELD.I(z.zeile2, 6 + j) = z.linie[j];
  return 0;
}

}  // namespace

// Resets the remembered answers to their initial values; the defaults in VF_ZUSTAND.vor are not
// touched.
void kstb::detail::vf_zuruecksetzen() { g = Gemerkt{}; }

int VF_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& z = VF_ZUSTAND;
  // The state may still hold the text line of an area edited before, which the new area must not
  // take over.
  z.textzeile = 0;
  // The prompts work on copies, and g takes a value over once its question is answered, so answers
  // given before a cancel are offered again next time.
  double a = g.anfang, e = g.ende, v = g.wert;
  if (zahl(2078, "Anfangsabstand(m)", a) != 0) return 0;
  g.anfang = a;
  if (zahl(2079, "Endabstand(m)", e) != 0) return 0;
  g.ende = e;
  if (abstand_anzahl(2080, v, false) != 0) return 0;
  g.wert = v;
  if (linien_picken() != 0) return 0;
  double x0 = 0.0, y0 = 0.0;
  INILOC(x0, y0);
  double cx = x0, cy = y0;
  if (BSRAST(txt(2081, "Mittelpunkt des Positionskreises"), cx, cy, x0, y0, 1) != 0) return 0;
  z.anfangsabstand = a, z.endabstand = e, z.anzahl_abstand = v;
  if (VF_LINIEN() != 0) return 1;
  // The centre is stored relative to (c41x, c41y), so VF_LINIEN has to run first for the lines
  // just picked. A centre at (5, 3) with c41 at (2, 1) gives the offset (3, 2).
  z.kreis_dx = cx - z.c41x, z.kreis_dy = cy - z.c41y;
  z.stab_dx = z.stab_dy = 0.0;
  // The place of the bar is asked just for kind 2, "1_Eisen"; the other kinds keep the offset 0
  // set above.
  if (z.vor.art == 2) {
    double bx = cx, by = cy;
    if (BSRAST(txt(2085, "Lage des Eisens"), bx, by, cx, cy, 1) != 0) return 0;
    z.stab_dx = bx - z.c41x, z.stab_dy = by - z.c41y;
  }
  // A named object lives until the function returns, so it spans the storing as well as the
  // drawing below.
  kstb::detail::Folie folie(605);
  std::int64_t row = 0;
  if (VFEIN(row) != 0) return 1;
  return VFLES(row) != 0 || VFAUS(row) != 0 ? 1 : 0;
}

int VF_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(2089, "Verlegefläche(VF) picken"), row, t, id, ob, gr) != 0) return 1;
    if (CHECK_TYP(kdb::TYP_VERLEGEFLAECHE, kstb::detail::typ_von(row)) == 0) break;
  }
  auto& z = VF_ZUSTAND;
  // The questions below start from values these calls provide, such as the circle centre and the
  // c41 point, so they must all succeed first.
  if (VFLES(row) != 0 || VF_LINIEN() != 0 || VF_GEOMETRIE() != 0) return 1;
  std::string zeile = txt(2093, "Anfangsabstand") + " " + zahltext(z.anfangsabstand, 3) + " " +
                      txt(2133, "m Endabstand") + " " + zahltext(z.endabstand, 3) + " ";
  // The small tolerance treats a value like -0.005 as a spacing; -8 is shown as a count.
  if (z.anzahl_abstand >= -0.01)
    zeile += txt(2134, "m Stababstand") + " " + zahltext(z.anzahl_abstand, 3) + " m";
  else
    zeile += txt(2090, "m Stabanzahl") + " " + std::to_string(kbew::anzahl_aus_wert(z.anzahl_abstand));
  info(zeile);
  std::int64_t w = g.aend_wahl;
  if (kzeichnen::wahl(2091, "Verlegefläche(VF)_ändern:",
                      {{2092, "Positionierungsart"},
                       {2093, "Anfangsabstand"},
                       {2094, "Endabstand"},
                       {2095, "Abst./Anz."},
                       {2096, "Lage_Pos.kreis"},
                       {2097, "Lage_Eisen"},
                       {2098, "alles"},
                       {2099, "Bezugslinie"},
                       {2100, "Suchlinie"},
                       {2116, "Wendelanfang/ende"},
                       {1305, "Zusatztext"},
                       {1293, "Standard-Zusatztext"}},
                      w) != 0)
    return 0;
  g.aend_wahl = w;
  // "alles" covers entries 1 to 6 and 9. Exchanging a line, the spiral ends and the two text
  // entries run just when chosen themselves.
  const bool alles = w == 7;
  // Clamping gives the menus a valid preselection even if the stored value is out of range;
  // suchlinie 0 or 1 becomes entry 1 or 2.
  std::int64_t art = std::clamp<std::int64_t>(z.art, 1, 3), such = std::clamp<std::int64_t>(z.suchlinie, 0, 1) + 1;
  std::int64_t wendel = std::clamp<std::int64_t>(z.wendelzusatz, 0, 3) + 1;
  double kx = z.cx, ky = z.cy;
  // The bar prompt starts at the midpoint of r1 and r3: (0, 0) and (4, 2) give (2, 1).
  double bx = 0.5 * (z.r1x + z.r3x), by = 0.5 * (z.r1y + z.r3y);
  // These questions all come before the first write to the fields, so cancelling one leaves the
  // area as it was.
  if ((w == 1 || alles) && art_waehlen(2101, "VF_Positionierungsart", 2102, 2103, art) != 0) return 0;
  if ((w == 2 || alles) && zahl(2104, "Anfangsabstand(m)", g.a_anfang) != 0) return 0;
  if ((w == 3 || alles) && zahl(2105, "Endabstand(m)", g.a_ende) != 0) return 0;
  if ((w == 4 || alles) && abstand_anzahl(2106, g.a_wert, true) != 0) return 0;
  if ((w == 5 || alles) && BSRAST(txt(2107, "Lage des Positionskreises"), kx, ky, z.cx, z.cy, 4) != 0) return 0;
  // Switching to kind 2 alone also asks for the bar's place, as that kind shows a single bar.
  const bool eisen = w == 6 || alles || (w == 1 && art == 2);
  const double bx0 = bx, by0 = by;
  if (eisen && BSRAST(txt(2108, "Lage des Eisens"), bx, by, bx0, by0, 4) != 0) return 0;
  if ((w == 9 || alles) &&
      kzeichnen::wahl(2109, "Suchliniendarstellung", {{2110, "nein"}, {2111, "ja"}}, such) != 0)
    return 0;
  if (w == 10 && wendel_waehlen(wendel) != 0) return 0;
  const std::int64_t r2 = z.zeile2;
  if (w == 1 || alles) E_FELD.I(r2, 2) = art;
  if (w == 2 || alles) E_FELD.R(r2, 1) = g.a_anfang;
  if (w == 3 || alles) E_FELD.R(r2, 2) = g.a_ende;
  // The spacing or count is in the area's own row, while the two edge distances are in its second
  // row r2.
  if (w == 4 || alles) E_FELD.R(row, 2) = g.a_wert;
  if (w == 10) E_FELD.I(r2, 3) = wendel - 1;
  if (w == 5 || alles) {
    kbew::real_spalte_setzen(r2, 5, kx - z.c41x);
    kbew::real_spalte_setzen(r2, 6, ky - z.c41y);
  }
  if (eisen) {
    kbew::real_spalte_setzen(r2, 12, bx - z.c41x);
    kbew::real_spalte_setzen(r2, 13, by - z.c41y);
  }
  if (w == 9 || alles) E_FELD.I(r2, 11) = such - 1;
  if (w == 8) {
    const int st = linie_tauschen(row);
    if (st == 2) return 0;
    if (st != 0) return 1;
  }
  // Entry 12 asks for the standard text, entry 11 for a free one. The resulting text line is
  // stored in the third row, if the area has one.
  if (w == 11 || w == 12) {
    std::int64_t zeile = z.textzeile;
    const int st = kstb::zusatztext(w == 12, zeile);
    if (st == 2) return 0;
    if (st != 0) return 1;
    if (z.zeile3 > 0) E_FELD.I(z.zeile3, 7) = zeile;
  }
  GDSG(row);
  // The dialogue wrote to the fields and not to the state, so the area is read again before it is
  // drawn.
  if (VFLES(row) != 0 || VFAUS(row) != 0) return 1;
  // Column 7 of the area's row is 0 or less when there is nothing to hand to SL_POS_PFLEGE; the
  // update of the position is then skipped.
  if (E_FELD.I(row, 7) >= 1) {
    SL_POS_PFLEGE(1, E_FELD.I(row, 7), CBIT.neuzeichnen);
    if (AELEM(4) != 0) return 1;
  }
  return 0;
}

// Works on the defaults in VF_ZUSTAND.vor. With "alles" the answers are stored as they come, so a
// later cancel keeps the earlier ones.
int VF_VORBELEGEN() {
  auto& v = VF_ZUSTAND.vor;
  std::int64_t w = g.vor_wahl;
  if (kzeichnen::wahl(2074, "VF vorbelegen",
                      {{2073, "alles"},
                       {2075, "Positionierungsart"},
                       {2082, "Suchliniendarstellung"},
                       {2116, "Wendelanfang/ende"},
                       {3496, "Wendellänge"},
                       {3698, "Darstellung"},
                       {3096, "Faktor_VL/VF_Texthöhe"}},
                      w) != 0)
    return 0;
  g.vor_wahl = w;
  const bool alles = w == 1;
  if (w == 2 || alles) {
    std::int64_t a = std::clamp<std::int64_t>(v.art, 1, 3);
    if (art_waehlen(2075, "VF Positionierungsart", 2076, 2077, a) != 0) return 0;
    v.art = a;
  }
  if (w == 3 || alles) {
    std::int64_t s = std::clamp<std::int64_t>(v.suchlinie, 0, 1) + 1;
    if (kzeichnen::wahl(2082, "Suchliniendarstellung", {{2083, "nein"}, {2084, "ja"}}, s) != 0) return 0;
    v.suchlinie = s - 1;
  }
  if (w == 4 || alles) {
    std::int64_t s = std::clamp<std::int64_t>(v.wendelzusatz, 0, 3) + 1;
    if (wendel_waehlen(s) != 0) return 0;
    v.wendelzusatz = s - 1;
  }
  if (w == 5 || alles) {
    std::int64_t s = std::clamp<std::int64_t>(v.wendellaenge, 0, 1) + 1;
    if (kzeichnen::wahl(3496, "Wendellänge", {{3497, "nur_aus_Biegeform"}, {3498, "aus_Biegeform+Verlegefläche"}},
                        s) != 0)
      return 0;
    v.wendellaenge = s - 1;
    // This default influences counts already made, so they are updated at once, even if a later
    // question of "alles" is cancelled.
    SL_ANZAHLEN_AKTUALISIEREN(1);
    if (AELEM(4) != 0) return 1;
  }
  if (w == 6 || alles) {
    if (Q_JN(txt(3700, "VF in wahrer Dicke"), v.wahre_dicke) != 0) return 0;
    std::int64_t b = v.stabbreite;
    if (BSATTWAHL(txt(3737, "Linienstärke Eisen"), 7, b) != 0) return 0;
    v.stabbreite = b;
    std::int64_t f = v.stabfarbe;
    if (BSATTWAHL(txt(3738, "Farbe Eisen"), 6, f) != 0) return 0;
    v.stabfarbe = f;
    TYPSICHT(kdb::TYP_VERLEGEFLAECHE);
  }
  if (w == 7 || alles) {
    // The factor is shared with VP_VORBELEGEN, which is why both the positioning marks and the
    // laying areas are refreshed below.
    double f = SL_VORBELEGUNG.faktor_texthoehe;
    if (kzeichnen::zahl(3111, "Textgrößenfaktor des Faktors an VL/VF (Std.=0.4)", f, 0.0, 1.0, 3) != 0) return 0;
    SL_VORBELEGUNG.faktor_texthoehe = f;
    TYPSICHT(kdb::TYP_VERLEGEPOS);
    TYPSICHT(kdb::TYP_VERLEGEFLAECHE);
  }
  return 0;
}

// ---------------------------------------------------------------------------

void kstb::stabbefehle_anmelden() {
  using kshell::befehl_eintragen;
  // The arguments are group, number within the group and function. The group and number pair
  // identifies a command, so it must stay unique; group 21 has no number 6 here.
  befehl_eintragen(21, 1, &BF_ADDIEREN);
  befehl_eintragen(21, 2, &BF_VORBELEGEN);
  befehl_eintragen(21, 3, &BF_AENDERN);
  befehl_eintragen(21, 4, &AZ_ADDIEREN);
  befehl_eintragen(21, 5, &PZ_ADDIEREN);
  befehl_eintragen(21, 7, &AZ_AENDERN);
  befehl_eintragen(21, 8, &PZ_AENDERN);
  befehl_eintragen(21, 9, &AZ_VORBELEGEN);
  befehl_eintragen(21, 10, &AZ_GENERIEREN);
  befehl_eintragen(21, 11, &PZ_VORBELEGEN);
  befehl_eintragen(22, 1, &VL_ADDIEREN);
  befehl_eintragen(22, 2, &VP_ADDIEREN);
  befehl_eintragen(22, 3, &VL_AENDERN);
  befehl_eintragen(22, 4, &VP_AENDERN);
  befehl_eintragen(22, 5, &VL_VORBELEGEN);
  befehl_eintragen(22, 6, &VP_VORBELEGEN);
  befehl_eintragen(23, 1, &VF_ADDIEREN);
  befehl_eintragen(23, 2, &VF_AENDERN);
  befehl_eintragen(23, 3, &VF_VORBELEGEN);
}
