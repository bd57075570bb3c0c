// The commands of the strut-and-tie module (group 27): add bars, loads and
// bearings, change them, design the model, set the presets.
#include <cmath>
#include <string>

#include "core/drawdb/fields.h"
#include "design/stbq.h"
#include "design/werkzeuge/fachwerk.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;
using kzeichnen::wahl;
using kzeichnen::zahl;
// Shared working record: the change commands fill it with a FW_..._LES call, alter single fields
// and store it with FW_..._SPEICHERN. Fields that are not altered therefore keep the values read
// from the row.
auto& A = FW_ARBEITSSATZ;

// Remembered answers of the add commands.
struct {
  std::int64_t standard = 1;  // yes
  // Bar widths are asked and remembered in metres, while the working record holds centimetres,
  // hence the factor 100 on each hand-over (0.4 becomes 40).
  double b1 = 0.4, bm = 0.6, b2 = 0.4;
  std::int64_t richtung = 1;
  double lwinkel = 0, lbreite = 0.3, lgroesse = 1.0, lfaktor = 1.4;
  std::int64_t atyp = 1;
  double abreite = 0.3;
} add;

// Remembered answers of the change command (its own).
struct {
  // Menu positions, counted from 1; each is the preselected entry when its menu opens again.
  std::int64_t was = 1, strebe = 1, lager = 1, last = 1, atyp = 1;
  double b1 = 0.5, bm = 1.0, b2 = 0.5, abreite = 0.2, lwinkel = 0, lgroesse = 0.5, lfaktor = 1.4, lbreite = 0.3;
} aend;

std::int64_t vorbelegen_wahl = 1;

// The number of bars with an end at point p.
I8 staebe_am_punkt(I8 p) {
  // Fields 7 and 8 of a bar row hold its two end points. A bar with both ends at p counts once.
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kdb::TYP_FW_STAB && (E_FELD.I(r, 7) == p || E_FELD.I(r, 8) == p)) ++n;
  return n;
}

// A node caught and an edge picked. 0, 1 cancelled.
int knoten_und_kante(I8 nr_fang, I8 nr_kein, I8 nr_kante, std::string_view kante_text, I8 nr_keine_kante,
                     I8& punkt, I8& kante) {
  // Repeats until the caught point carries at least one bar end, so loads and bearings are
  // attached only to nodes of the truss. A point without bars gives the message and a new try;
  // cancelling leaves with 1.
  for (;;) {
    double x0 = 0, y0 = 0, x = 0, y = 0;
    INILOC(x0, y0);
    I8 p = 0;
    if (BSFANG(txt(nr_fang, "Fachwerkknoten fangen"), x, y, p, x0, y0, 1) != 0) return 1;
    if (p > 0 && staebe_am_punkt(p) >= 1) {
      punkt = p;
      break;
    }
    OUT24(txt(nr_kein, "das war kein Fachwerkknoten"));
  }
  // A wrong pick repeats only the edge question; the node found above stays.
  for (;;) {
    I8 row = 0, typ = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(nr_kante, kante_text), row, typ, id, ob, gr) != 0) return 1;
    if (row > 0 && E_FELD.typ(row) == kdb::TYP_KANTE) {
      kante = row;
      return 0;
    }
    OUT24(txt(nr_keine_kante, "Das war keine Kante"));
  }
}

// The four crack states as a choice; index in and out 1..4.
int risse(I8& index) {
  // The menu counts from 1 but the stored crack state from 0 (0 is "keine", 3 is "viele schräg"),
  // so callers add 1 before the call and subtract 1 after it.
  return wahl(3681, "Risse",
              {{3682, "keine"}, {3683, "parallel"}, {3684, "wenige schräg"}, {3685, "viele schräg"}}, index);
}

// The row is taken by value: whatever the drawing function writes to its reference argument does
// not reach the caller's row.
int neu_zeichnen(I8 row, int (*zei)(I8&)) {
  GDSG(row);
  return zei(row);
}

// Changes bar after bar until the pick is cancelled. What to change, and to which values, is asked
// at the first bar only and then applied to each further one. Bars stored before the cancel stay
// changed.
int staebe_aendern() {
  bool erster = true;
  double b1 = 0, b2 = 0, bm = 0;
  I8 riss = 0;
  for (;;) {
    I8 row = 0, typ = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(2714, "welchen Stab ändern ?"), row, typ, id, ob, gr) != 0) return 0;
    if (row <= 0 || E_FELD.typ(row) != kdb::TYP_FW_STAB) continue;
    if (FW_STAB_LES(row) != 0) return 1;
    if (erster) {
      erster = false;
      if (wahl(2708, "FW_Strebe_ändern",
               {{2709, "Breite_1"}, {2710, "Breite_M"}, {2711, "Breite_2"}, {2712, "alles"},
                {2713, "Standard(0,2L,0,3L,0,2L)"}, {3454, "Standard(0,4L,0,6L,0,4L)"}, {3455, "Stabrichtung"},
                {3456, "Geometrie_kopieren"}, {3681, "Risse"}},
               aend.strebe) != 0)
        return 0;
      // Choice 4 ("alles") runs through the questions of 1, 2, 3 and 9. A cancel among them
      // returns before anything is stored.
      const I8 v = aend.strebe;
      if ((v == 1 || v == 4) && zahl(2701, "Stabbreite links (m)", aend.b1, 0.01, 3.0, 3) != 0) return 0;
      if ((v == 2 || v == 4) && zahl(2702, "Stabbreite Mitte (m)", aend.bm, 0.01, 5.0, 3) != 0) return 0;
      if ((v == 3 || v == 4) && zahl(2703, "Stabbreite rechts (m)", aend.b2, 0.01, 3.0, 3) != 0) return 0;
      if (v == 1 || v == 4) A.b1 = aend.b1 * 100;
      if (v == 2 || v == 4) A.bm = aend.bm * 100;
      if (v == 3 || v == 4) A.b2 = aend.b2 * 100;
      if (v == 4 || v == 9) {
        // Preselects the crack state of the bar just read, not a remembered answer.
        I8 i = A.riss + 1;
        if (risse(i) != 0) return 0;
        A.riss = i - 1;
      }
      // Kept outside the loop because FW_STAB_LES overwrites the working record at the next bar.
      // For choice 8 nothing was asked, so these are the first bar's own values, which makes it
      // the source of the copy.
      b1 = A.b1, b2 = A.b2, bm = A.bm, riss = A.riss;
    }
    const I8 v = aend.strebe;
    // Taken anew for each bar, so the standard widths follow its own length. With l = 3 m, choice
    // 5 gives 60, 90 and 60 cm, since 20 * l in cm is 0.2 * l in m.
    const double l = std::hypot(A.x[1] - A.x[0], A.y[1] - A.y[0]);
    switch (v) {
      case 1: A.b1 = b1; break;
      case 2: A.bm = bm; break;
      case 3: A.b2 = b2; break;
      case 4: A.b1 = b1, A.bm = bm, A.b2 = b2, A.riss = riss; break;
      case 9: A.riss = riss; break;
      case 5: A.b1 = 20 * l, A.bm = 30 * l, A.b2 = 20 * l; break;
      case 6: A.b1 = 40 * l, A.bm = 60 * l, A.b2 = 40 * l; break;
      case 7:
        // Points, coordinates and end widths must be swapped together, so that each width stays at
        // its own node. Middle width and crack state have no direction.
        std::swap(A.p1, A.p2);
        std::swap(A.b1, A.b2);
        std::swap(A.x[0], A.x[1]);
        std::swap(A.y[0], A.y[1]);
        break;
      case 8: A.b1 = b1, A.bm = bm, A.b2 = b2, A.riss = riss; break;
      default: break;
    }
    if (FW_STAB_SPEICHERN(row) != 0) return 1;
    if (neu_zeichnen(row, &FW_STAB_ZEI) != 0) return 1;
    // The design run reads all rows through the same working record, so it comes after the
    // reversed bar has been stored.
    if (v == 7 && FW_BEMESSEN() != 0) return 1;
  }
}

// Changes one bearing per call, unlike the bars; a pick of something else just asks again.
int lager_aendern() {
  I8 row = 0;
  for (;;) {
    I8 typ = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(2727, "welches Lager ändern ?"), row, typ, id, ob, gr) != 0) return 0;
    if (row > 0 && E_FELD.typ(row) == kdb::TYP_FW_LAGER) break;
  }
  if (wahl(2715, "FW_Lager_ändern", {{2716, "Lagertyp"}, {2718, "Lagerplatte"}, {2719, "alles"}}, aend.lager) != 0)
    return 0;
  // Must come before the answers are put into the record: with "Lagertyp" alone the plate width
  // stored below is the one read here, and the reverse.
  if (FW_LAGER_LES(row) != 0) return 1;
  if (aend.lager == 1 || aend.lager == 3) {
    if (wahl(2720, "Lagertyp", {{2721, "einwertig"}, {2722, "zweiwertig"}}, aend.atyp) != 0) return 0;
    A.atyp = aend.atyp;
  }
  if (aend.lager == 2 || aend.lager == 3) {
    if (zahl(2726, "Breite der Lagerplatte (m)", aend.abreite, 0.01, 1.5, 3) != 0) return 1;
    A.abreite = aend.abreite * 100;
  }
  if (FW_LAGER_SPEICHERN(row) != 0) return 1;
  return neu_zeichnen(row, &FW_LAGER_ZEI) != 0 ? 1 : 0;
}

int lasten_aendern() {
  I8 row = 0;
  for (;;) {
    I8 typ = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(2736, "welche Last ändern ?"), row, typ, id, ob, gr) != 0) return 0;
    if (row > 0 && E_FELD.typ(row) == kdb::TYP_FW_LAST) break;
  }
  if (wahl(2728, "FW_Last_ändern",
           {{2729, "Lastangriffswinkel"}, {2730, "Lastgröße"}, {2731, "Lastplatte"}, {2732, "alles"}}, aend.last) != 0)
    return 0;
  if (FW_LAST_LES(row) != 0) return 1;
  const I8 v = aend.last;
  if (v == 1 || v == 4) {
    if (zahl(2733, "Lastangriffswinkel (0°=vertikal zur Kante)", aend.lwinkel, -360, 360, 1) != 0) return 0;
    A.lwinkel = aend.lwinkel;
  }
  if (v == 2 || v == 4) {
    // Size and factor are stored separately; the design run multiplies them, so 0.5 MN with factor
    // 1.4 acts as 0.7 MN.
    if (zahl(2734, "Lastgröße (MN)", aend.lgroesse, -1000, 1000, 3) != 0) return 0;
    if (zahl(2774, "Lastfaktor", aend.lfaktor, 0, 10, 3) != 0) return 0;
    A.lgroesse = aend.lgroesse;
    A.lfaktor = aend.lfaktor;
  }
  if (v == 3 || v == 4) {
    if (zahl(2735, "Breite der Lasteinleitungsplatte (m)", aend.lbreite, 0.01, 1.5, 3) != 0) return 0;
    A.lbreite = aend.lbreite * 100;
  }
  if (FW_LAST_SPEICHERN(row) != 0) return 1;
  return neu_zeichnen(row, &FW_LAST_ZEI) != 0 ? 1 : 0;
}

}  // namespace

int FW_STAB_ADD() {
  if (CHECK(1) != 0) return 1;
  if (Q_JN(txt(2700, "Standard-Belegung (0.2*l 0.3*l 0.2*l)"), add.standard) != 0) return 0;
  // Fixed for the whole run of the command. Without the standard the widths are set once here;
  // with it they are computed for each bar from its length.
  const bool standard = add.standard == 1;
  if (!standard) {
    if (zahl(2701, "Stabbreite links (m)", add.b1, 0.01, 50.0, 3) != 0 ||
        zahl(2702, "Stabbreite mitte (m)", add.bm, 0.01, 50.0, 3) != 0 ||
        zahl(2703, "Stabbreite rechts (m)", add.b2, 0.01, 50.0, 3) != 0)
      return 0;
    A.b1 = add.b1 * 100, A.bm = add.bm * 100, A.b2 = add.b2 * 100;
  }
  if (wahl(2690, "FW Stab addieren", {{2691, "beliebig"}, {2692, "horizontal"}, {2693, "vertikal"}}, add.richtung) != 0)
    return 0;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    double xa = 0, ya = 0, xe = 0, ye = 0;
    I8 z = 0;
    if (BSPKT(txt(2694, "Anfangspunkt"), xa, ya, z, x0, y0, 1) != 0) return 0;
    if (BSPKT(txt(2695, "Endpunkt"), xe, ye, z, xa, ya, 4) != 0) return 0;
    // The end point is forced onto the direction before length and widths are taken. Horizontal
    // from (1, 2) with a click at (4, 2.5) ends at (4, 2), so l is 3 and the widths are 60, 90 and
    // 60 cm.
    if (add.richtung == 2) ye = ya;
    if (add.richtung == 3) xe = xa;
    if (standard) {
      const double l = std::hypot(xe - xa, ye - ya);
      A.b1 = 20 * l, A.bm = 30 * l, A.b2 = 20 * l;
    }
    A.x = {xa, xe};
    A.y = {ya, ye};
    // Goes in as 0, where the change command passes the picked row; the same variable then names
    // the row to draw.
    I8 row = 0;
    if (FW_STAB_SPEICHERN(row) != 0) return 1;
    // Drawn without the cut at the nodes while it is being added.
    const I8 v = FW_VORBELEGUNG.verschneiden;
    FW_VORBELEGUNG.verschneiden = 0;
    const int st = FW_STAB_ZEI(row);
    // Restored before the status is tested, so that a failed drawing does not leave the preset
    // switched off.
    FW_VORBELEGUNG.verschneiden = v;
    if (st != 0) return 1;
    // The corrected end point becomes the reference for the next start point, which lets bars be
    // added as a chain.
    x0 = xe, y0 = ye;
    SET_INILOC(xe, ye);
  }
}

int FW_LAST_ADD() {
  if (CHECK(1) != 0) return 1;
  if (zahl(2737, "Lastangriffswinkel (0°=vertikal zur Kante)", add.lwinkel, -360, 360, 1) != 0 ||
      zahl(2738, "Breite der Lasteinleitungsplatte (m)", add.lbreite, 0.01, 1.5, 3) != 0 ||
      zahl(2739, "Lastgröße (MN)", add.lgroesse, -1000, 1000, 3) != 0 ||
      zahl(2774, "Lastfaktor", add.lfaktor, 0, 10, 3) != 0)
    return 0;
  I8 p = 0, k = 0;
  // The record is filled only after this succeeds, so a cancel up to here leaves it untouched.
  if (knoten_und_kante(2740, 2741, 2742, "Last-Bezugskante", 2743, p, k) != 0) return 0;
  A.lwinkel = add.lwinkel;
  A.lbreite = add.lbreite * 100;
  A.lgroesse = add.lgroesse;
  A.lfaktor = add.lfaktor;
  A.leingabe = p;
  A.lkante = k;
  I8 row = 0;
  if (FW_LAST_SPEICHERN(row) != 0) return 1;
  // Reads the stored load back, so the drawing starts from the record as the row gives it.
  if (FW_LAST_LES(row) != 0) return 1;
  return FW_LAST_ZEI(row) != 0 ? 1 : 0;
}

int FW_LAGER_ADD() {
  if (CHECK(1) != 0) return 1;
  if (wahl(2746, "Lagertyp", {{2747, "einwertig"}, {2748, "zweiwertig"}}, add.atyp) != 0) return 0;
  if (zahl(2752, "Breite der Lagerplatte (m)", add.abreite, 0.01, 1.5, 3) != 0) return 0;
  I8 p = 0, k = 0;
  if (knoten_und_kante(2753, 2754, 2755, "Lager-Bezugskante", 2756, p, k) != 0) return 0;
  // Same order as for a load: all answers first, then the record, then store, read back and draw.
  A.atyp = add.atyp;
  A.abreite = add.abreite * 100;
  A.apunkt = p;
  A.akante = k;
  I8 row = 0;
  if (FW_LAGER_SPEICHERN(row) != 0) return 1;
  if (FW_LAGER_LES(row) != 0) return 1;
  return FW_LAGER_ZEI(row) != 0 ? 1 : 0;
}

int FW_AENDERN() {
  if (CHECK(1) != 0) return 1;
  if (wahl(2704, "FW_ändern", {{2705, "Druckstrebe"}, {2706, "Lager"}, {2707, "Last"}}, aend.was) != 0) return 0;
  if (aend.was == 1) return staebe_aendern();
  if (aend.was == 2) return lager_aendern();
  return lasten_aendern();
}

// Each preset is written only once its own question is answered. A cancel returns 1, which
// FW_BEFEHL does not pass on.
int FW_VORBELEGEN() {
  auto& v = FW_VORBELEGUNG;
  if (wahl(2723, "FW vorbelegen",
           {{2765, "Material"}, {2766, "Bauteildicke"}, {2724, "Nachweisart"}, {2725, "Zugstrebe"},
            {2932, "Druckstrebe"}, {2778, "Knotenverschneidung"}, {3681, "Risse"}},
           vorbelegen_wahl) != 0)
    return 1;
  auto zwei = [](I8 nr, std::string_view titel, I8 n1, std::string_view t1, I8 n2, std::string_view t2, I8& wert) {
    // Values other than 2 preselect the first entry; confirming then stores 1.
    I8 i = wert == 2 ? 2 : 1;
    if (wahl(nr, titel, {{n1, t1}, {n2, t2}}, i) != 0) return 1;
    wert = i;
    return 0;
  };
  switch (vorbelegen_wahl) {
    case 1: {
      I8 b = v.beton;
      if (STBQ_BETON(txt(2764, "Betongüte"), b) != 0) return 1;
      // Stored before the steel is asked, so the new concrete stays even if the steel question is
      // cancelled.
      v.beton = b;
      I8 s = v.stahl;
      if (STBQ_BETONSTAHL(s) != 0) return 1;
      v.stahl = s;
      return 0;
    }
    case 2: return zahl(2763, "Bauteildicke(m)", v.dicke, 0.05, 5.0, 3);
    // With 2 the node strengths are 1.0, 0.8 and 0.6 fcd for no, one and several ties, whatever
    // the norm.
    case 3: return zwei(2749, "FW Nachweisart", 2750, "eingestellte Norm", 2751, "Schlaich", v.nachweisart);
    case 4:
      // With 1 the ties at a node may set its governing ratio in the node passes, if no load or
      // bearing there does.
      return zwei(2775, "Zugstreben für Knotennachweis", 2776, "berücksichtigen", 2777, "nicht_berücksichtigen",
                  v.zugstreben);
    case 5:
      // With 1 the design computes steel for a strut's transverse tension; with 2 the strength at
      // its ends is limited by the ratio of end and middle width.
      return zwei(2933, "Druckstrebenbemessung für Querzug", 2934, "Stahleinlage", 2935, "Betonzugfestigkeit",
                  v.querzug);
    case 6: return zwei(2936, "FW Knoten verschneiden", 2937, "verschneiden", 2938, "nicht_verschneiden", v.verschneiden);
    case 7: {
      I8 i = v.riss_neu + 1;
      if (risse(i) != 0) return 1;
      v.riss_neu = i - 1;
      return 0;
    }
    default: return 0;
  }
}

int FW_BEFEHL(I8 nr) {
  switch (nr) {
    case 1: return FW_STAB_ADD();
    case 2: return FW_LAST_ADD();
    case 3: return FW_LAGER_ADD();
    case 4: return FW_AENDERN();
    case 5: return FW_BEMESSEN();
    case 6: FW_VORBELEGEN(); return 0;
    // Unknown positive numbers are ignored with 0; zero and negative ones count as failed.
    default: return nr <= 0 ? 1 : 0;
  }
}
