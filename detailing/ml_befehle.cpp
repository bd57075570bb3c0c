// Mesh-list commands (group 25): positions, check, selection, presets,
// initialisation, change, number exchange and info.
#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/base/textutil.h"
#include "core/base/winpath.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/plansets.h"
#include "core/system/befehlstabelle.h"
#include "core/system/errorfile.h"
#include "design/stbq.h"
#include "detailing/mattenbefehle.h"
#include "detailing/stabbefehle.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/texte.h"
#include "graphics/bildaufbau.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "reinforcement/meshes/mattenliste_daten.h"
#include "reinforcement/stahlkatalog.h"

using kzeichnen::fehler;
using kzeichnen::info;
using kzeichnen::txt;
using kzeichnen::zahltext;
using namespace kdb;

namespace {

// Answers from the last run of the dialogs, offered again as defaults the next time. A command
// copies a menu choice into a local, lets the dialog change that copy and writes it back only
// after an answer, so a cancelled menu leaves the old default. Value fields such as sel_beton or
// faktor are instead handed to the question by reference. The initial values are what
// ml_zuruecksetzen brings back.
struct Gemerkt {
  std::int64_t pos_wahl = 1, sel_wahl = 3, vor_wahl = 3, einzeln = 101, von = 101;
  std::int64_t aend_wahl = 1, faktor = 1, anzahl = 2, beton = 25, stahl = 5, verbund = 1;
  double verhaeltnis = 1.0;
  std::int64_t tausch = 1, info_wahl = 1, init_wahl = 1;
  std::int64_t sel_beton = 25, sel_stahl = 5, sel_matte = 40, sel_verbund = 1;
  double sel_evas = 1.0;
};
Gemerkt g;

std::int64_t typ(std::int64_t r) { return kstb::detail::typ_von(r); }
bool flach(std::int64_t t) { return t == TYP_MATTE || t == TYP_MATTENFLAECHE; }
bool mattenelement(std::int64_t t) { return flach(t) || t == TYP_BIEGEMATTE; }
// Turns a stored row number into one that may be indexed. 0 means no row, so callers can follow a
// link and test the result with a plain if.
std::int64_t zeile(std::int64_t r) { return E_FELD.in_use_range(r) ? r : 0; }
std::int64_t zeile2(std::int64_t r) { return zeile(E_FELD.I(r, 4)); }
// The rows of an element are chained through column 4: the first row leads to the second, the
// second to the third. A broken link at either step gives 0, which callers must test before they
// read or write the third row.
std::int64_t zeile3(std::int64_t r) {
  const std::int64_t r2 = zeile2(r);
  return r2 ? zeile(E_FELD.I(r2, 4)) : 0;
}
// Column 8 is an integer cell that holds the bits of a double, so it has to be read through
// bit_cast. Writers must store it the same way, as ML_AENDERN and ML_TAUSCH do; a plain integer
// written there would read back as a different number.
std::int64_t nummer(std::int64_t r) { return kmatten::mattennummer(std::bit_cast<double>(E_FELD.I(r, 8))); }
void bit_setzen(std::int64_t r, std::int64_t bit) {
  // The test for r > 0 lets callers pass the result of zeile() unchecked, where 0 means that there
  // is no such row.
  if (r > 0) E_FELD.I(r, 3) = bit_gesetzt(E_FELD.I(r, 3), bit);
}
// An extract or position mark stands for its bending shape.
std::int64_t biegeform_von(std::int64_t r) {
  const std::int64_t t = typ(r);
  // Other types come back unchanged, so a caller still has to check the type of the result.
  if (t != TYP_AUSZUG && t != TYP_POSITION) return r;
  // In a mark, column 11 is the link to the shape. In a mesh element the same column holds the
  // count, so it must not be followed before the type is known. A mark whose link leads to no
  // shape gives 0.
  const std::int64_t bf = zeile(E_FELD.I(r, 11));
  return bf && (typ(bf) == TYP_BIEGEFORM || typ(bf) == TYP_BIEGEMATTE) ? bf : 0;
}

// A flat mesh element takes position n.
void flach_setzen(std::int64_t r, std::int64_t n) {
  E_FELD.I(r, 7) = n;
  E_FELD.I(r, 9) = 0;
  bit_setzen(r, CBIT.neuzeichnen);
  // The sizes of the second row are copied to the first because positionieren_einzeln searches for
  // an equal mesh by the first-row sizes, while gleich compares the second rows.
  if (const std::int64_t r2 = zeile2(r)) {
    E_FELD.R(r, 1) = E_FELD.R(r2, 1);
    E_FELD.R(r, 2) = E_FELD.R(r2, 2);
  }
}

// Equal means the same mesh number and both sizes within 0.001 of each other. An element without a
// second row equals nothing, so automatic numbering gives it a position of its own.
bool gleich(std::int64_t a, std::int64_t b) {
  const std::int64_t a2 = zeile2(a), b2 = zeile2(b);
  if (!a2 || !b2 || nummer(a) != nummer(b)) return false;
  return std::fabs(E_FELD.R(a2, 1) - E_FELD.R(b2, 1)) <= 0.001 && std::fabs(E_FELD.R(a2, 2) - E_FELD.R(b2, 2)) <= 0.001;
}

// Numbers the flat meshes, either all of them or just the selected ones, in row order. Candidates
// are collected first and changed later, so a bent mesh among them or a cancelled start number
// ends the command with the old positions intact. As in the commands below, a cancel returns 0 and
// an error 1.
int positionieren_automatisch(bool selektierte) {
  std::vector<std::int64_t> zeilen;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (!mattenelement(t) || (selektierte && !selektiert(r))) continue;
    if (t == TYP_BIEGEMATTE) {
      fehler(1820, "keine automatische Positionierung mit gebogenen Matten");
      return 1;
    }
    zeilen.push_back(r);
  }
  std::int64_t start = 101;
  if (kzeichnen::ganzzahl(1807, "Beginn mit Nummer", start, 1, 9999999) != 0) return 0;
  // Position 0 marks a row as not yet numbered. Without this pass the loop below would take old
  // numbers for finished work and skip those rows.
  for (const std::int64_t r : zeilen) E_FELD.I(r, 7) = 0;
  // Equal meshes (type, drawn width and height) share a position; the rows
  // of one mesh number are looked at together.
  std::unordered_map<std::int64_t, std::vector<std::size_t>> je_nummer;
  for (std::size_t i = 0; i < zeilen.size(); ++i) je_nummer[nummer(zeilen[i])].push_back(i);
  // One below the start, since ++n raises it before use: with a start of 101 the first mesh gets
  // 101.
  std::int64_t n = start - 1;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const std::int64_t r = zeilen[i];
    if (E_FELD.I(r, 7) >= 1) continue;
    flach_setzen(r, ++n);
    // Rows are compared with the one that opened the position, not with each other. With the same
    // number and height and widths 5.0000, 5.0008 and 5.0016, the first two share 101; the third
    // is 0.0016 away from the first and opens 102.
    for (const std::size_t j : je_nummer[nummer(r)])
      if (j > i && gleich(r, zeilen[j])) flach_setzen(zeilen[j], n);
  }
  return AELEM(4) != 0 ? 1 : 0;
}

// Numbers one picked element. It repeats the pick until a permitted type is hit, looks for an
// equal mesh that already has a position, lets the user share that position or type another, and
// leaves the storing to ML_POS_SETZEN.
int positionieren_einzeln() {
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICKSEL(txt(1814, "ML_Element"), row, t, id, ob, gr) != 0) return 0;
    const std::int64_t tt = typ(row);
    // The second condition also turns away a mark that leads to no shape, so the row used after
    // the loop is above 0.
    if ((tt == TYP_BIEGEFORM || tt == TYP_BIEGEMATTE || tt == TYP_AUSZUG || tt == TYP_POSITION || flach(tt)) &&
        biegeform_von(row) > 0)
      break;
    fehler(1815, "Nur folgende Elemente sind zulässig: BF,PZ,AZ,MT,MF");
  }
  row = biegeform_von(row);
  std::int64_t p = 0;
  // The search stops at the first equal mesh that has a position, and p stays 0 if there is none.
  // The picked row is left out, otherwise it would find its own old number.
  for (std::int64_t r = 1; r <= E_FELD.anzahl && p == 0; ++r)
    if (r != row && mattenelement(E_FELD.typ(r)) && E_FELD.I(r, 7) > 0 && nummer(r) == nummer(row) &&
        std::fabs(E_FELD.R(r, 1) - E_FELD.R(row, 1)) <= 0.001 && std::fabs(E_FELD.R(r, 2) - E_FELD.R(row, 2)) <= 0.001)
      p = E_FELD.I(r, 7);
  bool neu = true;
  if (p > 0) {
    std::int64_t ja = 1;
    if (Q_JN(txt(1816, "eine gleiche Matte hat Pos.") + " " + std::to_string(p) + txt(1817, ",  neue Nr.?"), ja) != 0)
      return 0;
    // Any answer other than 1 keeps p, so the element joins the position that was found.
    neu = ja == 1;
  }
  if (neu) {
    std::int64_t lo = 0, hi = 0;
    kmatten::mlpos_max(lo, hi);
    // The highest position in use is shown in the prompt for information only. The default is the
    // number typed last time.
    std::int64_t v = g.einzeln;
    if (BSINTD(txt(1818, "letzte Positionsr. =") + " " + std::to_string(hi) + txt(1819, ",  neue Nr.?"), v, 1,
               9999999) != 0)
      return 0;
    g.einzeln = p = v;
  }
  return ML_POS_SETZEN(p, row);
}

// The type name of a mesh number.
std::string name_von(std::int64_t n) {
  // MATTE_NAME gets a buffer already filled with blanks to the full name length, and the trailing
  // blanks are cut off afterwards.
  std::string s(std::size_t(kMeshNameLen), ' ');
  MATTE_NAME(n, s);
  return std::string(kbase::trim_right(s));
}

}  // namespace

void kstb::detail::ml_zuruecksetzen() { g = Gemerkt{}; }

int ML_POSITIONIEREN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t w = g.pos_wahl;
  if (kzeichnen::wahl(1810, "ML positionieren",
                      {{1811, "automatisch alle"}, {1812, "einzeln"}, {1813, "automatisch selektierte"}}, w) != 0)
    return 0;
  g.pos_wahl = w;
  return w == 2 ? positionieren_einzeln() : positionieren_automatisch(w == 3);
}

int ML_PRUEFEN() { return kmatten::mattenliste_pruefen(); }

// Asks for one property, then its value, and has ML_MARKIEREN mark the matching elements. Its
// second argument names the property: 1 position, 2 concrete, 3 steel, 4 bond range, 5 mesh type.
// These codes differ from the menu numbers, so the two must not be mixed up.
int ML_SELEKTIEREN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t w = g.sel_wahl;
  if (kzeichnen::wahl(3636, "Mattenliste selektieren",
                      {{2227, "Beton"},
                       {1538, "Betonstahl"},
                       {1262, "Mattenart"},
                       {1450, "Verbundbereich"},
                       {3359, "erf./vorh.as"},
                       {1853, "Mattenlisten-Position"}},
                      w) != 0)
    return 0;
  g.sel_wahl = w;
  const std::int64_t bit = CBIT.markiert;
  switch (w) {
    case 1:
      if (STBQ_BETON(txt(2028, "Betonsorte"), g.sel_beton) != 0) return 0;
      ML_MARKIEREN(1, 2, g.sel_beton, bit);
      break;
    case 2:
      if (STBQ_BETONSTAHL(g.sel_stahl) != 0) return 0;
      ML_MARKIEREN(1, 3, g.sel_stahl, bit);
      break;
    case 3:
      if (STBQ_MATTE(g.sel_matte) != 0) return 0;
      ML_MARKIEREN(1, 5, g.sel_matte, bit);
      break;
    case 4:
      if (STBQ_VB(g.sel_verbund) != 0) return 0;
      ML_MARKIEREN(1, 4, g.sel_verbund, bit);
      break;
    case 5:
      // No element keeps a selection by the ratio: the answer is asked and
      // nothing is marked.
      if (STBQ_EVAS(g.sel_evas) != 0) return 0;
      break;
    default: {
      std::int64_t lo = 0, hi = 0;
      kmatten::mlpos_max(lo, hi);
      // std::clamp needs a lower bound that is not above the upper one, hence the max. With
      // positions 101 to 120 in use, a remembered 300 is offered as 120.
      std::int64_t von = std::clamp(g.von, lo, std::max(lo, hi));
      if (kzeichnen::ganzzahl(2064, "von Positionsnummer", von, lo, hi) != 0) return 0;
      // The range offered ends where it starts: one position unless the
      // user types a larger end.
      std::int64_t bis = von;
      if (kzeichnen::ganzzahl(2070, "bis Positionsnummer", bis, lo, hi) != 0) return 0;
      g.von = von;
      // Both ends are included and ML_MARKIEREN is called once per number, so gaps in the
      // numbering do no harm. An end below the start gives no pass, and nothing is marked.
      for (std::int64_t p = von; p <= bis; ++p) ML_MARKIEREN(1, 1, p, bit);
    }
  }
  return AELEM(1) != 0 ? 1 : 0;
}

// Sets the defaults for the mesh list rather than changing elements. The answers go straight into
// ML_VORBELEGUNG, so under "alles" those given before a cancel stay. Choice 7 is separate: it
// loads a mesh catalogue from a chosen file and asks none of the value questions.
int ML_VORBELEGEN() {
  std::int64_t w = g.vor_wahl;
  if (kzeichnen::wahl(3368, "ML vorbelegen",
                      {{3369, "Beton"},
                       {3370, "Betonstahl"},
                       {3371, "Mattenart"},
                       {3372, "Verbundbereich"},
                       {3373, "erf./vorh.as"},
                       {3374, "alles"},
                       {3383, "Matten importieren"}},
                      w) != 0)
    return 0;
  g.vor_wahl = w;
  auto& ml = ML_VORBELEGUNG;
  if (w == 7) {
    std::string name;
    if (QDATEI(8, name) != 0) return 0;
    if (MATTEN_KATALOG_INIT(1, name) != 0) return 1;  // the catalogue in use stays
    PLANAUS();
    return 0;
  }
  const bool alles = w == 6;
  // Under "alles" the five questions run one after another; otherwise just the one whose number
  // matches w is asked.
  if ((alles || w == 1) && STBQ_BETON(txt(2028, "Betonsorte"), ml.ML_BETON) != 0) return 0;
  if ((alles || w == 2) && STBQ_BETONSTAHL(ml.ML_STAHL) != 0) return 0;
  if ((alles || w == 3) && STBQ_MATTE(ml.ML_MATTENART) != 0) return 0;
  if ((alles || w == 4) && STBQ_VB(ml.ML_VERBUND) != 0) return 0;
  if ((alles || w == 5) && STBQ_EVAS(ml.ML_AS_VERHAELTNIS) != 0) return 0;
  // This has to come before the info line, which reads ML_MATTENWERTE and the lap lengths; the
  // questions above set none of these themselves.
  kmatten::mattenvorgaben_folgen();
  const auto& v = ml.ML_MATTENWERTE;
  // The indices run against the order of the labels: v[5] is shown as as_l and v[4] as as_q.
  info(txt(1831, "as_l =") + " " + zahltext(v[5], 2) + txt(1832, " cm2/m    as_q =") + " " + zahltext(v[4], 2) +
       txt(1833, " cm2/m    Maschenstoß_l =") + " " + zahltext(ml.ML_MASCHENSTOSS_LAENGS, 2) +
       txt(1834, " m    Maschenstoß_q =") + " " + zahltext(ml.ML_MASCHENSTOSS_QUER, 2) + txt(1835, " m    Stoß_l =") +
       " " + zahltext(ml.ML_STOSS_LAENGS, 2) + txt(1808, " m    Stoß_q =") + " " + zahltext(ml.ML_STOSS_QUER, 2) +
       txt(1809, " m"));
  STATUSAUS();
  return 0;
}

// Sets mesh elements back according to the choice: 1 everything, 2 the factors in column 10, 3 the
// counts of bent meshes in column 11. The rows are only changed and flagged here; AELEM is called
// once at the end.
int ML_INITIALISIEREN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t w = g.init_wahl;
  if (kzeichnen::wahl(1827, "ML_initialisieren",
                      {{1828, "alles"}, {1829, "nur Faktoren"}, {1830, "nur Anzahl Bügelmatten"}}, w) != 0)
    return 0;
  g.init_wahl = w;
  const std::int64_t bit = CBIT.neuzeichnen;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (t == TYP_BIEGEMATTE) {
      const std::int64_t r2 = zeile2(r);
      if (w == 1) {
        // A full reset turns a bent mesh back into a plain bending shape, which takes it out of
        // the mesh list, since mattenelement does not accept that type.
        E_FELD.I(r, 1) = TYP_BIEGEFORM;
        // The position has to go along with the type: ML_AENDERN refuses a bending shape with a
        // position above 0 as an SL element.
        E_FELD.I(r, 7) = 0;
        if (r2) E_FELD.R(r, 1) = E_FELD.R(r2, 1), E_FELD.R(r, 2) = E_FELD.R(r2, 2);
      } else if (w == 2) {
        E_FELD.I(r, 10) = 1;
      } else {
        E_FELD.I(r, 11) = 1;
      }
      bit_setzen(r, bit);
      // Columns 2 and 3 of the second row lead to two further elements that belong to the shape.
      // They are flagged as well, so that they are redrawn together with it.
      if (r2) {
        bit_setzen(zeile(E_FELD.I(r2, 2)), bit);
        bit_setzen(zeile(E_FELD.I(r2, 3)), bit);
      }
    } else if (flach(t)) {
      // Flat meshes carry a factor to reset but no bent-mesh count, so choice 3 just flags them.
      // Their position is kept under every choice.
      if (w != 3) E_FELD.I(r, 10) = 1;
      bit_setzen(r, bit);
    }
  }
  return AELEM(4) != 0 ? 1 : 0;
}

// Asks for the new value first and for the element afterwards. Factor per element and count (2 and
// 3) change the picked element alone; the other choices also reach every mesh element with the
// same position, so that a position stays uniform.
int ML_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t w = g.aend_wahl;
  if (kzeichnen::wahl(1849, "ML ändern",
                      {{1850, "Faktor an gesamte Position"},
                       {1851, "Faktor an einzelne MT/MF"},
                       {1852, "Anzahl an Bügelmatte"},
                       {1854, "Art an Position"},
                       {3369, "Beton"},
                       {3370, "Betonstahl"},
                       {3372, "Verbundbereich"},
                       {3373, "erf./vorh.as"}},
                      w) != 0)
    return 0;
  g.aend_wahl = w;
  std::int64_t art = 0;
  switch (w) {
    case 1:
      if (STBQ_FAKTOR(1, txt(1855, "Faktor für gesamte ML-Position"), g.faktor) != 0) return 0;
      break;
    case 2:
      if (STBQ_FAKTOR(0, txt(1862, "Faktor für einzelne MT/MF"), g.faktor) != 0) return 0;
      break;
    case 3:
      if (kzeichnen::ganzzahl(1870, "Anzahl für einzelne BM", g.anzahl, 0, 99999) != 0) return 0;
      break;
    case 4:
      // The question starts from the default mesh type. This answer is not remembered in g.
      art = ML_VORBELEGUNG.ML_MATTENART;
      if (STBQ_MATTE(art) != 0) return 0;
      break;
    case 5:
      if (STBQ_BETON(txt(2028, "Betonsorte"), g.beton) != 0) return 0;
      break;
    case 6:
      if (STBQ_BETONSTAHL(g.stahl) != 0) return 0;
      break;
    case 7:
      if (STBQ_VB(g.verbund) != 0) return 0;
      break;
    default:
      if (STBQ_EVAS(g.verhaeltnis) != 0) return 0;
  }
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICKSEL(txt(1871, "Mattenliste-Element"), row, t, id, ob, gr) != 0) return 0;
    const std::int64_t tt = typ(row);
    // Marks count as bent here, because biegeform_von replaces them by their shape further down.
    const bool biege = tt == TYP_BIEGEFORM || tt == TYP_BIEGEMATTE || tt == TYP_AUSZUG || tt == TYP_POSITION;
    if (w == 2 && !flach(tt)) {
      fehler(1873, "falsches Element");
      continue;
    }
    if (w == 3 && !biege) {
      fehler(1874, "falsches Element");
      continue;
    }
    if (!biege && !flach(tt)) {
      fehler(1815, "Nur folgende Elemente sind zulässig: BF,PZ,AZ,MT,MF");
      continue;
    }
    row = biegeform_von(row);
    if (row < 1) continue;
    // A bending shape with a position above 0 belongs to the SL list, so it must not be changed
    // from here. One without a position is accepted.
    if (typ(row) == TYP_BIEGEFORM && E_FELD.I(row, 7) > 0) {
      fehler(1875, "SL-Element nicht zulässig");
      continue;
    }
    break;
  }
  // The third-row column of a value for the element's kind.
  auto setzen = [&](std::int64_t r) {
    // Bent and flat elements keep the same values in different columns of the third row: concrete
    // in 6 or 7, steel in 5 or 8, bond range in 12 or 9. ML_INFO reads them by the same scheme, so
    // a change here must be made there too.
    const bool bf = typ(r) == TYP_BIEGEFORM || typ(r) == TYP_BIEGEMATTE;
    const std::int64_t r3 = zeile3(r);
    if (w == 1 || w == 2) E_FELD.I(r, 10) = g.faktor;
    if (w == 3) E_FELD.I(r, 11) = g.anzahl;
    // Factor and count sit in the first row and are already stored at this point; the rest needs a
    // third row. The mesh type (w == 4) is not handled here but in the position loop below.
    if (!r3) return;
    if (w == 5) E_FELD.I(r3, bf ? 6 : 7) = g.beton;
    if (w == 6) E_FELD.I(r3, bf ? 5 : 8) = g.stahl;
    if (w == 7) E_FELD.I(r3, bf ? 12 : 9) = g.verbund;
    if (w == 8) E_FELD.R(r3, 1) = g.verhaeltnis;
  };
  setzen(row);
  const std::int64_t pos = E_FELD.I(row, 7);
  // Without a position there are no partner elements to follow, so it is enough to remove the old
  // picture and draw this element again, along with the two elements linked from the second row of
  // a shape.
  if (pos <= 0) {
    GDSG(row);
    element_zeichnen(row);
    if (typ(row) == TYP_BIEGEFORM || typ(row) == TYP_BIEGEMATTE)
      if (const std::int64_t r2 = zeile2(row)) {
        for (int c : {2, 3})
          if (const std::int64_t e = zeile(E_FELD.I(r2, c))) {
            GDSG(e);
            element_zeichnen(e);
          }
      }
    return 0;
  }
  if (w == 1 || w >= 4) {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      // The picked row is skipped because setzen has already dealt with it.
      if (r == row || !mattenelement(E_FELD.typ(r)) || E_FELD.I(r, 7) != pos) continue;
      if (w == 4)
        E_FELD.I(r, 8) = std::bit_cast<std::int64_t>(double(art));
      else
        setzen(r);
    }
    // setzen does not store the mesh type, so the picked element, skipped in the loop, gets it
    // here.
    if (w == 4 && mattenelement(typ(row))) E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(double(art));
  }
  ML_POS_PFLEGE(1, pos, CBIT.neuzeichnen);
  return AELEM(4) != 0 ? 1 : 0;
}

// Replaces mesh numbers by the pairs in MLTAUSCH.DAT, one old and one new number per line. The
// file is read and checked completely before the first element is touched, so a bad line leaves
// the plan as it was. Changed elements end up selected and marked; their positions are not
// renumbered.
int ML_TAUSCH() {
  if (CHECK(1) != 0) return 1;
  OUT24I(0, txt(1905, "Tauschnummern werden aus MLTAUSCH.DAT gelesen"));
  std::int64_t w = g.tausch;
  if (kzeichnen::wahl(1906, "Sollen die Mattennummern jetzt getauscht werden ?", {{1907, "nein"}, {1908, "ja"}}, w) !=
          0 ||
      w == 1) {
    if (w == 1) g.tausch = 1;
    return 0;
  }
  g.tausch = w;
  std::string pfad;
  std::vector<std::pair<std::int64_t, std::int64_t>> paare;
  // sysdatei is a callable that may be unset, so it is tested before the call. Both cases end in
  // the same message.
  if (!kbew::KATALOG.sysdatei || kbew::KATALOG.sysdatei("MLTAUSCH.DAT", pfad) != 0) {
    fehler(1911, "Fehler Datei MLTAUSCH.DAT");
    return 1;
  }
  // As the user's editor may have written it; what was not read as written
  // goes into the error file.
  kbase::Textleser f(kbase::native_path(pfad), 1024);
  // 0 read, else the number of the message.
  const int falsch = [&] {
    if (!f.offen()) return 1911;
    // At most ten pairs are taken. The size is tested before next(), so no further line is fetched
    // once ten are stored.
    for (std::string z; paare.size() < 10 && f.next(z);) {
      // Commas become blanks so that "10,20" and "10 20" read alike.
      std::replace(z.begin(), z.end(), ',', ' ');
      if (z.find_first_not_of(" \t") == std::string::npos) continue;
      std::istringstream in(z);
      std::int64_t a = 0, b = 0;
      // Two whole numbers are required; anything after them on the line is ignored. Values below 1
      // get a message of their own.
      if (!(in >> a >> b)) return 1911;
      if (a < 1 || b < 1) return 1910;
      paare.push_back({a, b});
    }
    return 0;
  }();
  // Called before the result is looked at, so that it happens for a rejected file as well.
  kdialog::textdatei_notieren("MLTAUSCH.DAT", f, pfad);
  if (falsch != 0) {
    fehler(falsch, falsch == 1911 ? "Fehler Datei MLTAUSCH.DAT" : "Falsche Mattennummer in Datei MLTAUSCH.DAT");
    return 1;
  }
  std::int64_t anzahl = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (!mattenelement(E_FELD.typ(r))) continue;
    // The number is read once and the search ends at the first match, so an element is changed at
    // most once. With the pairs 10 to 20 and 20 to 10, a mesh 10 becomes 20 and is not turned
    // back. If an old number occurs twice, the earlier line counts.
    const std::int64_t n = nummer(r);
    for (const auto& [alt, neu] : paare)
      if (alt == n) {
        E_FELD.I(r, 8) = std::bit_cast<std::int64_t>(double(neu));
        selektieren(r);
        markieren(r);
        ++anzahl;
        break;
      }
  }
  OUT24(txt(1909, "Anzahl getauschter Matten:") + " " + std::to_string(anzahl));
  return AELEM(1) != 0 ? 1 : 0;
}

// Choice 1 shows the data of picked elements until the pick is cancelled. Choice 2 writes the mesh
// catalogue into the plan as a table of texts, held together in one object.
int ML_INFO() {
  if (CHECK(1) != 0) return 1;
  std::int64_t w = g.info_wahl;
  if (kzeichnen::wahl(3633, "Mattenliste Info", {{3634, "Mattenelement"}, {3635, "Im Plan verfügbare Matten ausgeben"}},
                      w) != 0)
    return 0;
  g.info_wahl = w;
  if (w == 1) {
    for (;;) {
      std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(txt(1871, "ML Element"), row, t, id, ob, gr) != 0) return 0;
      row = biegeform_von(row);
      if (row < 1 || !mattenelement(typ(row))) {
        fehler(1872, "falsches Element");
        continue;
      }
      const bool bf = typ(row) == TYP_BIEGEMATTE;
      const std::int64_t r3 = zeile3(row);
      // Columns as in setzen of ML_AENDERN. An element without a third row shows zeros instead of
      // reading row 0.
      const std::int64_t beton = r3 ? E_FELD.I(r3, bf ? 6 : 7) : 0, stahl = r3 ? E_FELD.I(r3, bf ? 5 : 8) : 0;
      const std::int64_t vb = r3 ? E_FELD.I(r3, bf ? 12 : 9) : 0;
      std::string tb, ts;
      STBQ_TX_BETON(beton, tb);
      STBQ_TX_BETONSTAHL(stahl, ts);
      OUT24I(0, "Position " + std::to_string(E_FELD.I(row, 7)) + "  " + name_von(nummer(row)) + "  VB = " +
                    std::to_string(vb) + "  " + std::string(kbase::trim_right(tb)) + "  " + std::string(kbase::trim_right(ts)) +
                    "  erf./vorh.As = " + zahltext(r3 ? E_FELD.R(r3, 1) : 0.0, 3) +
                    "  Faktor = " + std::to_string(E_FELD.I(row, 10)) + "  Anzahl = " +
                    std::to_string(E_FELD.I(row, 11)));
    }
  }
  OUT24I(0, txt(364, "Achtung: Textattribute vorher festlegen !"));
  double faktor = 1.0, x0 = 0.0, y0 = 0.0;
  if (kzeichnen::zahl(365, "Faktor für Textabstand (1.0=Textboxhöhe)", faktor, 0.0, 100.0, 3) != 0) return 0;
  std::int64_t zl = 0;
  if (BSPKT(txt(366, "linker oberer Textpunkt"), x0, y0, zl, 0.0, 0.0, 0) != 0) return 0;
  std::int64_t obj = 0;
  // Once the object is open, each way out has to pass OBJEND, including the one after a failed
  // heading.
  if (OBJBEG(obj) != 0) return 1;
  // Creates and draws one text. It returns 0 on success, so the heading code stops at the first
  // nonzero value and the table code compares with 0.
  auto text = [](double x, double y, std::string_view t) {
    std::int64_t row = 0, p = 0;
    if (TXEIN(row, 0, p, x, y, 0.0, t, std::int64_t(t.size())) != 0) return 1;
    element_zeichnen(row);
    return 0;
  };
  gint fe = 0;
  double sx = 0, sy = 0, ex[5]{}, ey[5]{};
  GQTXX(1, 0.0, 0.0, "E", fe, sx, sy, ex, ey);
  // The extent of a single "E" is the unit for the whole table: its width sets the columns, its
  // height the rows. If the extent comes back as practically zero, 0.1 is used, since otherwise
  // the texts would fall on top of each other.
  const double wb = std::fabs(ex[1] - ex[0]) > 1e-9 ? std::fabs(ex[1] - ex[0]) : 0.1;
  const double hb = std::fabs(ey[3] - ey[0]) > 1e-9 ? std::fabs(ey[3] - ey[0]) : 0.1;
  // Row spacing: with a letter height of 0.2 and a factor of 1.5 it is 0.3, which puts the
  // headings 0.6 and the first mesh 0.9 below the picked point.
  const double v = hb * faktor;
  static const char* titel[] = {"Breite", "Höhe", "mins,q", "mins,l", "Gewicht", "as,q", "as,l",
                                "ab,q",   "ab,l", "über,q", "über,l", "dm,q",    "dm,l"};
  int st = text(x0, y0, "Aktuelle Mattenliste");
  // Columns are six letter widths apart. With a width of 0.1 the thirteenth heading starts at 7.2,
  // "Nr." at 7.8 and "Name" at 8.2. The value rows use the same offsets, so both places must
  // change together.
  for (int k = 0; k < 13 && st == 0; ++k) st = text(x0 + k * 6 * wb, y0 - 2 * v, kbase::from_utf8(titel[k]));
  if (st == 0) st = text(x0 + 78 * wb, y0 - 2 * v, "Nr.");
  if (st == 0) st = text(x0 + 82 * wb, y0 - 2 * v, "Name");
  if (st != 0) {
    OBJEND();
    return 1;
  }
  double y = y0 - 3 * v;
  // Catalogue entries count from 1. The limit is the smaller of the loaded number and kMeshTypes.
  for (std::int64_t i = 1; i <= std::min<std::int64_t>(MATTEN_KATALOG.anzahl, kMeshTypes); ++i) {
    bool ok = true;
    // Values 1 to 13 follow the order of titel. Value 14 is the mesh number, kept as a
    // floating-point value and therefore converted by mattennummer.
    for (int p = 1; p <= 13 && ok; ++p) ok = text(x0 + (p - 1) * 6 * wb, y, zahltext(MATTEN_KATALOG.wert(i, p), 2)) == 0;
    if (ok) ok = text(x0 + 78 * wb, y, std::to_string(kmatten::mattennummer(MATTEN_KATALOG.wert(i, 14)))) == 0;
    if (ok) text(x0 + 82 * wb, y, MATTEN_KATALOG.name(i));
    if (ok) y -= v;
  }
  OBJEND();
  return 0;
}

// ---------------------------------------------------------------------------

void kstb::mattenbefehle_zuruecksetzen() {
  // The remembered dialog answers are kept separately by each command group, so each one resets
  // its own.
  detail::mt_zuruecksetzen();
  detail::mf_zuruecksetzen();
  detail::ml_zuruecksetzen();
  detail::ml_ausgabe_zuruecksetzen();
}

// Enters the commands in the command table under group and number: 24 for MF, 25 for ML, 26 for
// MT. The numbers are the keys by which a command is found, so they must stay fixed; the order of
// the lines follows neither them nor the menus.
void kstb::mattenbefehle_anmelden() {
  using kshell::befehl_eintragen;
  befehl_eintragen(24, 1, &MF_ADDIEREN);
  befehl_eintragen(24, 2, &MF_VORBELEGEN);
  befehl_eintragen(24, 3, &MF_AENDERN);
  befehl_eintragen(25, 9, &ML_POSITIONIEREN);
  befehl_eintragen(25, 10, &ML_PRUEFEN);
  befehl_eintragen(25, 11, &ML_SELEKTIEREN);
  befehl_eintragen(25, 14, &ML_VORBELEGEN);
  befehl_eintragen(25, 15, &ML_INITIALISIEREN);
  befehl_eintragen(25, 13, &ML_AUSGEBEN);
  befehl_eintragen(25, 16, &ML_AENDERN);
  befehl_eintragen(25, 18, &ML_VORSCHAU);
  befehl_eintragen(25, 19, &ML_TAUSCH);
  befehl_eintragen(25, 20, &ML_INFO);
  befehl_eintragen(26, 1, &MT_ERZEUGEN);
  befehl_eintragen(26, 2, &MT_VORBELEGEN);
  befehl_eintragen(26, 3, &MT_AENDERN);
  befehl_eintragen(26, 4, &MT_PARAMETER);
  befehl_eintragen(26, 5, &MT_VERLEGEN);
}
