// Mesh area commands (group 24).
#include <algorithm>
#include <bit>
#include <string>

#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "design/stbq.h"
#include "detailing/mattenbefehle.h"
#include "detailing/stabbefehle.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"

using kzeichnen::fehler;
using kzeichnen::txt;

namespace {

// Creates, presets and changes mesh areas, passing data through the block MF_ZUSTAND. Creating
// picks four reference lines and runs MFEIN, then MFAUS; presetting fills the block's v_ fields;
// changing loads a picked area with MFLES, asks, writes the element fields and runs MFAUS again.
// The struct g holds answers kept between calls, so that prompts start from them. Text, lap and
// display are menu numbers from 1 in the prompts and one lower in the block and the element, while
// the direction is stored as chosen.
struct Gemerkt {
  std::int64_t text = 1, vor_wahl = 1, richtung = 1, stoss = 1, darstellung = 1;
  double fest = 0.3, textlage = 0.3;
  std::int64_t aend_wahl = 3, a_darstellung = 1, a_stoss = 1, a_richtung = 1, a_text = 1;
  // The fixed lap last entered in a change, kept apart from the preset's, so the two commands do
  // not overwrite each other's start value.
  double a_fest = 0.3;
};
Gemerkt g;

// Searches slots 1 to 4; slot 0 is left out because lines count from 1.
bool hat_linie(const std::int64_t l[5], std::int64_t row) { return std::find(l + 1, l + 5, row) != l + 5; }

// Asks again until LITEST accepts the picked row. 0 leaves that row in the argument; 2 means the
// pick was ended, which the callers treat as a cancel.
int linie_picken(std::string_view prompt, std::int64_t& row) {
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(prompt, row, t, id, ob, gr) != 0) return 2;
    if (LITEST(kstb::detail::typ_von(row), row, 1) == 0) return 0;
  }
}

// Stays 0 for a number below 1. The callers pass -b and b as the bounds of the fixed lap, so a
// width of 2.15 allows -2.15 to 2.15, and 0 leaves just the lap 0.
double breite_von(std::int64_t nummer) {
  double b = 0.0;
  if (nummer >= 1) MATTE_WERT(nummer, kmatten::BREITE, b);
  return b;
}

}  // namespace

// Touches the remembered answers alone; presets already handed to MF_ZUSTAND stay.
void kstb::detail::mf_zuruecksetzen() { g = Gemerkt{}; }

// The lines are gathered in a local array and reach the block after the fourth is accepted, so a
// cancelled pick leaves the block's lines as they were. A cancel answers 0, a failing MFEIN or
// MFAUS 1.
int MF_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& z = MF_ZUSTAND;
  std::int64_t t = g.text;
  if (kzeichnen::wahl(1710, "MF_addieren:", {{1711, "mit_Text"}, {1712, "ohne_Text"}}, t) != 0) return 0;
  g.text = t;
  std::int64_t linie[5]{};
  for (int k = 1; k <= 4; ++k) {
    for (;;) {
      std::int64_t row = 0;
      if (linie_picken(txt(1713, "Bezugslinie") + " " + std::to_string(k), row) != 0) return 0;
      if (k >= 2 && hat_linie(linie, row)) {
        fehler(1715, "Linie wurde schon gepickt");
        continue;
      }
      // Compares with the line picked just before, so the pick order must run around the area. A
      // nonzero answer asks for the same number k again.
      if (k >= 2 && PARALLEL(linie[k - 1], row) != 0) continue;
      linie[k] = row;
      break;
    }
  }
  for (int k = 1; k <= 4; ++k) z.linie[k] = linie[k];
  z.ohne_text = t - 1;
  // Lives until the return, so both MFEIN and MFAUS run while it is set.
  kstb::detail::Folie folie(701);
  std::int64_t row = 0;
  if (MFEIN(row) != 0) return 1;
  return MFAUS(row) != 0 ? 1 : 0;
}

// Each answer is stored as soon as it is given: cancelling halfway through "alles" keeps the
// presets answered before. The order there is direction, lap, display, text position.
int MF_VORBELEGEN() {
  auto& z = MF_ZUSTAND;
  std::int64_t w = g.vor_wahl;
  if (kzeichnen::wahl(1717, "MF_vorbelegen:",
                      {{1718, "alles"}, {1719, "Stoß"}, {1720, "Darstellung"}, {1721, "Richtung"}, {1722, "Text_Lage"}},
                      w) != 0)
    return 0;
  g.vor_wahl = w;
  const bool alles = w == 1;
  if (alles || w == 4) {
    std::int64_t r = g.richtung;
    if (kzeichnen::wahl(1723, "MF_Richtung:", {{1724, "hochkant"}, {1725, "quer"}}, r) != 0) return 0;
    g.richtung = z.v_richtung = r;
  }
  if (alles || w == 2) {
    std::int64_t s = g.stoss;
    if (kzeichnen::wahl(1726, "MF_Stoß:",
                        {{1727, "passend"}, {1728, "fest"}, {1729, "DIN_Stoß_rechnen"}, {1769, "DIN_Maschenregel"}},
                        s) != 0)
      return 0;
    g.stoss = s;
    z.v_stossart = s - 1;
    // Only "fest" needs a length. Its bounds come from the width of the mesh type preset for the
    // mesh list, since no area exists yet to supply one.
    if (s == 2) {
      const double b = breite_von(ML_VORBELEGUNG.ML_MATTENART);
      double v = g.fest;
      if (kzeichnen::zahl(1730, "feste Stoßlänge", v, -b, b, 3) != 0) return 0;
      g.fest = z.v_stoss = v;
    }
  }
  if (alles || w == 3) {
    std::int64_t d = g.darstellung;
    if (kzeichnen::wahl(1731, "MF_Darstellung:",
                        {{1732, "angedeutet"}, {1733, "komplett"}, {1734, "komplett_nur_Querstrich"}}, d) != 0)
      return 0;
    g.darstellung = d;
    z.v_darstellung = d - 1;
  }
  if (alles || w == 5) {
    double v = g.textlage;
    if (kzeichnen::zahl(1735, "MF_Text_Lage", v, -10.0, 10.0, 3) != 0) return 0;
    g.textlage = z.v_textlage = v;
  }
  return 0;
}

// Works in two stages: the prompts for choices 1 to 7 fill locals, then the fields are written, so
// a cancel among those prompts changes no field of the element. The line exchange and the
// additional text ask later, but also before their own fields are written.
int MF_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(1736, "Mattenfläche picken"), row, t, id, ob, gr) != 0) return 0;
    if (CHECK_TYP(kdb::TYP_MATTENFLAECHE, kstb::detail::typ_von(row)) == 0) break;
  }
  std::int64_t w = g.aend_wahl;
  if (kzeichnen::wahl(1738, "Mattenfläche ändern",
                      {{1739, "alles"},
                       {1740, "Art"},
                       {1741, "Stoß"},
                       {1742, "Darstellung"},
                       {1743, "Richtung"},
                       {1744, "Text_Lage"},
                       {1745, "mit/ohne_Text"},
                       {1746, "Bezugslinie"},
                       {1305, "Zusatztext"},
                       {1293, "Standard-Zusatztext"}},
                      w) != 0)
    return 0;
  g.aend_wahl = w;
  auto& z = MF_ZUSTAND;
  if (MFLES(row) != 0) return 1;
  SETATT(row);
  if (MF_GEOMETRIE(row) != 0 || MF_MATTE_GEOMETRIE(1) != 0) {
    // Lines that no longer meet: only a line can be exchanged.
    if (w != 8) return 1;
  }
  const bool alles = w == 1;
  // Start values are the area's own, raised by one to menu numbers; a stored display 0 is offered
  // as item 1. The writes below take the one off again.
  std::int64_t nummer = z.nummer, darstellung = z.darstellung + 1, stoss = z.stossart + 1, richtung = z.richtung;
  std::int64_t texte = z.ohne_text + 1;
  double textlage = z.textlage, fest = g.a_fest;
  if ((alles || w == 2) && STBQ_MATTE(nummer) != 0) return 0;
  if ((alles || w == 4) &&
      kzeichnen::wahl(1747, "Darstellung",
                      {{1748, "angedeutet"}, {1749, "komplett"}, {1750, "komplett nur Querstrich"}}, darstellung) != 0)
    return 0;
  if ((alles || w == 3) &&
      kzeichnen::wahl(1751, "Stoß",
                      {{1752, "passend"}, {1753, "fest"}, {1754, "DIN-Stoß rechnen"}, {1769, "DIN-Maschenregel"}},
                      stoss) != 0)
    return 0;
  if ((alles || w == 5) && kzeichnen::wahl(1755, "Richtung", {{1756, "hochkant"}, {1757, "quer"}}, richtung) != 0)
    return 0;
  if (alles || w == 6) {
    // The label position from a located point: for "komplett" on the first
    // mesh's diagonal, else on the strip's.
    if (z.darstellung == 1) {
      // The check above ran MF_MATTE_GEOMETRIE with 1. Both steps run again here, with 0, before
      // bx, by, dx and dy are read for the label.
      MF_GEOMETRIE(row);
      MF_MATTE_GEOMETRIE(0);
    }
    double lx = z.bx[5], ly = z.by[5], fx = 0, fy = 0, a = 0;
    if (BSLOC(txt(1758, "Textlage"), lx, ly, z.bx[5], z.by[5], 1) != 0) return 0;
    V2LOTF(z.dx[0], z.dy[0], z.dx[1], z.dy[1], lx, ly, fx, fy, a, textlage);
  }
  if ((alles || w == 7) && kzeichnen::wahl(1759, "Text", {{1760, "mit Text"}, {1761, "ohne Text"}}, texte) != 0)
    return 0;
  if ((alles || w == 3) && stoss == 2) {
    // Under "alles" the mesh may have been changed a moment ago, so the new number decides the
    // bounds and not the one loaded.
    const double b = breite_von(alles || w == 2 ? nummer : z.nummer);
    if (kzeichnen::zahl(1768, "feste Stoßlänge", fest, -b, b, 3) != 0) return 0;
    g.a_fest = fest;
  }
  const std::int64_t r2 = z.zeile2;
  // Real values sit in the integer fields as the bit pattern of a double. The number 5 must go in
  // as the bits of 5.0; a plain integer 5 would read back as a tiny fraction.
  if (alles || w == 2) E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(double(nummer));
  if (alles || w == 3) {
    E_FELD.I(r2, 11) = stoss - 1;
    if (stoss == 2) E_FELD.I(r2, 5) = std::bit_cast<std::int64_t>(fest);
  }
  if (alles || w == 4) E_FELD.I(r2, 6) = darstellung - 1;
  if (alles || w == 5) E_FELD.I(r2, 3) = richtung;
  if (alles || w == 6) E_FELD.I(r2, 12) = std::bit_cast<std::int64_t>(textlage);
  if (alles || w == 7) E_FELD.I(r2, 13) = texte - 1;
  if (w == 8) {
    std::int64_t alt = 0, neu = 0;
    int i = 0;
    for (;;) {
      if (linie_picken(txt(1762, "alte Linie"), alt) != 0) return 0;
      // The empty loop does the search: i ends at 1 to 4 on a match and at 5 when the line does
      // not belong to the area.
      for (i = 1; i <= 4 && z.linie[i] != alt; ++i) {
      }
      if (i <= 4) break;
      fehler(1764, "Linie gehört nicht zur Mattenfläche");
    }
    const std::int64_t vor = z.linie[i == 1 ? 4 : i - 1], nach = z.linie[i == 4 ? 1 : i + 1];
    for (;;) {
      if (linie_picken(txt(1765, "neue Linie"), neu) != 0) return 0;
      if (hat_linie(z.linie, neu)) {
        fehler(1767, "Linie gehört schon zur Mattenfläche");
        continue;
      }
      if (PARALLEL(vor, neu) != 0 || PARALLEL(neu, nach) != 0) continue;
      break;
    }
    // Done after both picks are accepted, so a cancel leaves both lines' counts alone. The two
    // calls belong together: one use moves from the old line to the new.
    LIBEZZAHL(alt, -1);
    LIBEZZAHL(neu, 1);
    E_FELD.I(r2, 6 + i) = neu;
    // Lines that meet again: the area is listed again.
    kdb::entmarkieren(row);
  }
  if (w == 9 || w == 10) {
    std::int64_t zeile = z.textzeile;
    const int st = kstb::zusatztext(w == 10, zeile);
    if (st == 2) return 0;
    if (st != 0) return 1;
    if (z.zeile3 > 0) E_FELD.I(z.zeile3, 11) = zeile;
  }
  GDSG(row);
  if (MFAUS(row) != 0) return 1;
  // Read after MFAUS has run. An area with 0 here skips the position upkeep and the AELEM call.
  if (E_FELD.I(row, 7) > 0) {
    ML_POS_PFLEGE(1, E_FELD.I(row, 7), CBIT.neuzeichnen);
    if (AELEM(4) != 0) return 1;
  }
  return 0;
}
