/*
 * Numbers and counts the FE model by walking the element rows in ascending order, so the row order
 * decides the numbers. FE_NUMMERIEREN checks all mesh elements first and then numbers points at
 * their first use; fenum turns that table into texts, or writes element numbers into the rows and
 * switches the display to them. The information dialog makes its own pass and fills fixed text
 * lines from the counts. Rows are read through the shared working copies, such as FED_AKTUELL,
 * which afterwards hold the last element read and no longer what a caller had there.
 */
#include "fe/modell/nummerieren.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/balken.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "plans/check.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kTypNetz = 310, kTypLast = 330, kTypBalken = 340;
constexpr int kInfoDialog = 508, kInfoListe = 1054;

// Zero in the table means "no number yet", so a point shared by several elements keeps its first
// number, and the table must be cleared beforehand. Point 0, a triangle's missing fourth corner,
// is skipped. Points 5, 8, 5 in turn give 5 the number 1 and 8 the number 2.
void nummer_geben(I8* tabelle, I8& knoten, I8 p) {
  if (p > 0 && p <= kfe::kKnotentabelle && tabelle[p] == 0) tabelle[p] = ++knoten;
}

// Label and count in six columns.
std::string zaehler(std::string_view text, I8 n) {
  char z[32];
  std::snprintf(z, sizeof z, "%6lld", static_cast<long long>(n));
  std::string s = kbase::L1(text) + z;
  // A number wider than six characters would shift the column, so it becomes asterisks: 999999
  // still fits, 1000000 does not.
  if (n > 999999 || n < -99999) s = kbase::L1(text) + "******";
  return s;
}

void fehlerbox(std::string_view t) {
  const std::string s = kbase::L1(t);
  W_FEHLER_BOX(s.data(), static_cast<int>(s.size()));
}

// The node numbers as texts at their points, in an object of their own,
// with the text presets of the numbering. 0, 1 failed.
int knoten_beschriften(const std::vector<I8>& tabelle) {
  // alt keeps the attribute word as found, and wort is the copy the text presets change. alt is
  // set back at the end even when a text fails.
  I8 alt = 0;
  if (QV_ATT(70, alt) != 0) return 1;
  SAVE_ATTRIBUTES();
  I8 wort = alt;
  I8 objekt = 0;
  int st = OBJBEG(objekt);
  // The setters are joined with | so that all of them run and one failure is enough to make st
  // nonzero.
  if (st == 0) st = S_TXHGT(8, wort, 0.0) | S_TXCOL(8, wort) | S_TXLWID(8, wort) | SV_ATT(70, wort);
  const I8 n = std::min<I8>(P_FELD.anzahl, kfe::kKnotentabelle);
  // The first text that fails ends the loop through st, and the clean-up below still closes the
  // object.
  for (I8 p = 1; st == 0 && p <= n; ++p) {
    const I8 k = tabelle[std::size_t(p)];
    if (k <= 0) continue;
    // Twenty characters hold any 64-bit integer, sign included.
    std::string t(20, ' ');
    I8 erste = 0, letzte = 0;
    ITEXT(k, t, erste, letzte);
    I8 iel = 0, ipkt = 0, iref = 0;
    double x = P_FELD.X(p), y = P_FELD.Y(p), w = 0.0;
    // erste and letzte count from 1: positions 3 and 5 become substr(2, 3).
    st = TEXTE(iel, ipkt, x, y, w, iref, std::string_view(t).substr(std::size_t(erste - 1), std::size_t(letzte - erste + 1))) == 0 ? 0 : 1;
  }
  OBJEND();
  SV_ATT(70, alt);
  RESTORE_ATTRIBUTES();
  return st;
}

}  // namespace

int FE_NUMMERIEREN(std::int64_t* tabelle, std::int64_t& knoten, std::int64_t& elemente, std::int64_t& balken) {
  // Points beyond the table's end get no number. The caller owns the table and must provide
  // kKnotentabelle + 1 entries, since entry 0 is unused.
  const I8 n = std::min<I8>(P_FELD.anzahl, kfe::kKnotentabelle);
  std::fill(tabelle + 1, tabelle + n + 1, 0);
  knoten = elemente = balken = 0;
  // The checks have a pass of their own, so a failing element ends the call while the table is
  // still cleared and the counts are 0.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    if (FEDLES(r) != 0) return 1;
    I8 warnung = 0;
    if (FED_AKTUELL.form == 1 && FECHK_A3(r) != 0) return 1;
    if (FED_AKTUELL.form == 2 && FECHK_A4(r, warnung) != 0) return 1;
  }
  // Triangles with the points 10, 11, 12 and 12, 11, 15 give these points the numbers 1, 2, 3 and
  // 4.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    ++elemente;
    for (int c = 7; c <= 10; ++c) nummer_geben(tabelle, knoten, E_FELD.I(r, c));
  }
  // Beams come after the mesh, so a beam end on a mesh corner keeps the mesh's number and other
  // ends continue the count.
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    ++balken;
    nummer_geben(tabelle, knoten, E_FELD.I(r, 7));
    nummer_geben(tabelle, knoten, E_FELD.I(r, 8));
  }
  return 0;
}

int fenum() {
  // Static, so the next call proposes the choice made last.
  static I8 wahl = 1;
  if (CHECK(1) != 0) return 1;
  if (kzeichnen::wahl(7118, "Nummerierung",
                      {{7119, "FE-Element-Nummerierung"}, {7120, "FE-Knoten-Nummerierung"},
                       {7121, "interne-CAD-Nummerierung"}},
                      wahl) != 0)
    return 1;
  if (wahl == 2) {
    std::vector<I8> tabelle;
    // The table takes one 8-byte entry per possible point; running out of memory is reported as a
    // message and does not end the program.
    try {
      tabelle.assign(std::size_t(kfe::kKnotentabelle + 1), 0);
    } catch (const std::bad_alloc&) {
      kzeichnen::fehler(7122, "Nicht genügend Kernspeicher für Ausgabe (fenum)");
      return 1;
    }
    I8 knoten = 0, elemente = 0, balken = 0;
    if (FE_NUMMERIEREN(tabelle.data(), knoten, elemente, balken) != 0) return 1;
    if (knoten_beschriften(tabelle) != 0) {
      kzeichnen::fehler(7122, "Nicht genügend Kernspeicher für Ausgabe (fenum)");
      return 1;
    }
    return 0;
  }
  I8 elemente = 0, balken = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 t = E_FELD.I(r, 1);
    if (t == kTypNetz) {
      // Choice 1 counts mesh elements and beams separately, both from 1; the remaining choice
      // stores the row number itself. A mesh element holds its number as a real, which FEDLES
      // rounds back, a beam as an integer.
      E_FELD.R(r, 2) = static_cast<double>(wahl == 1 ? ++elemente : r);
      kdb::markieren(r);
    } else if (t == kTypBalken) {
      E_FELD.I(r, 11) = wahl == 1 ? ++balken : r;
      kdb::markieren(r);
    }
  }
  // In mode 2 FEDAUS writes the element number at the centroid.
  FE_GLOBALS.netz_darstellung = 2;
  FE_GLOBALS.balken_darstellung = 2;
  return 0;
}

namespace kfe {

int fe_info_zeilen(std::array<std::string, kFeInfoZeilen>& z) {
  // lastfaelle is the highest load case found: loads in cases 1 and 7 give 7, a model without
  // loads 0.
  I8 elemente = 0, el_wichte = 0, el_bettung = 0, balken = 0, ba_wichte = 0, lastfaelle = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 t = E_FELD.I(r, 1);
    if (t == kTypNetz) {
      if (FEDLES(r) != 0) return 1;
      ++elemente;
      if (FED_AKTUELL.daten[D_EIGENGEWICHT] != 0.0) ++el_wichte;
      if (FED_AKTUELL.daten[D_BETTUNG] != 0.0) ++el_bettung;
    } else if (t == kTypBalken) {
      if (FEBLES(r) != 0) return 1;
      ++balken;
      if (FEB_DATENSATZ[B_WICHTE] != 0.0) ++ba_wichte;
    } else if (t == kTypLast) {
      if (FEPLES(r) != 0) return 1;
      // In mode 1 a load counts as case 1 whatever its own number is.
      const I8 lf = FE_MODELL.FE_LASTFALL_MODUS == 1 ? 1 : FEP_AKTUELL.lastfall;
      lastfaelle = std::max(lastfaelle, lf);
    }
  }
  z = {};
  switch (FE_MODELL.FE_MODELLART) {
    case 0:
      z[0] = zaehler("Anzahl der DKT-Plattenelemente : ", elemente);
      z[1] = zaehler("    Anzahl der Elemente mit Wichte : ", el_wichte);
      z[2] = zaehler("    Anzahl der Elemente mit Bettung : ", el_bettung);
      z[3] = zaehler("Anzahl der Balkenelemente : ", balken);
      z[4] = zaehler("    Anzahl der Elemente mit Wichte : ", ba_wichte);
      z[6] = zaehler("Anzahl der Lastfälle : ", lastfaelle);
      break;
    case 1:
      z[0] = zaehler("Anzahl der Scheibenelemente : ", elemente);
      z[1] = zaehler("    Anzahl der Elemente mit Wichte : ", el_wichte);
      z[3] = zaehler("Anzahl der Lastfälle : ", lastfaelle);
      break;
    default:
      z[0] = "PE_elemtyp nicht definiert";
      z[2] = zaehler("Anzahl der Lastfälle : ", lastfaelle);
      break;
  }
  return 0;
}

}  // namespace kfe

int DialogFEInfo() {
  if (CHECK(1) != 0) return 1;
  std::array<std::string, kfe::kFeInfoZeilen> z;
  // The lines are collected before the dialog is created, so an unreadable element leads to the
  // message alone.
  if (kfe::fe_info_zeilen(z) != 0) {
    fehlerbox("Fehler DialogFEInfo");
    return 1;
  }
  // The template is entered at the first call and found again later.
  if (!kdlg::vorlage(kInfoDialog))
    kdlg::vorlage_eintragen({kInfoDialog,
                             "FE-INFO",
                             360,
                             300,
                             {{kInfoListe, kdlg::Art::liste, "", 10, 10, 340, 240},
                              {1, kdlg::Art::ok, "OK", 140, 260, 80, 26}}});
  auto d = kdlg::dialog_anlegen(kInfoDialog);
  if (!d) {
    fehlerbox("Fehler DialogFEInfo");
    return 1;
  }
  d->anzahl_setzen(kInfoListe, kfe::kFeInfoZeilen);
  for (int i = 0; i < kfe::kFeInfoZeilen; ++i) d->eintrag_setzen(kInfoListe, i + 1, z[std::size_t(i)]);
  d->ausfuehren();
  return 0;
}
