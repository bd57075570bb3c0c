/*
 * Holds the setting commands of the evaluation: a command asks its questions through the prompt
 * helpers and stores the answers in AUSW_ZUSTAND or HOEHENLINIEN_ZUSTAND. The helpers work on a
 * copy and return 1 when no answer is given, so a cancelled prompt leaves its field as it was;
 * many commands still return 0 then, because a cancel is no error to them. AWSET5 and AW_WDREHEN
 * go further: the first moves node coordinates in AUSW_MODELL, the second turns the view and
 * redraws the system lines in a loop. einstellungen_anmelden enters the commands in AUSW_BEFEHLE
 * and has to run before they can be reached by number.
 */
#include "fe/auswertung/einstellungen.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/objects.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"

namespace {

using I8 = std::int64_t;
using kausw::kGrad;

// The text of number nr (the built-in German text when the table has none),
// trailing blanks cut.
std::string txt(I8 nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

// A real prompt on a copy of the field; the field takes the answer only when
// one is given.
int real_frage(I8 nr, std::string_view text, double& feld, double unten, double oben, I8 dezimalen) {
  double w = feld;
  if (BSREALD(txt(nr, text), w, unten, oben, dezimalen) != 0) return 1;
  feld = w;
  return 0;
}

// The integer counterpart of real_frage. The old value goes to the prompt as it is, not limited to
// unten..oben as wahl_texte does with its preselection.
int int_frage(I8 nr, std::string_view text, I8& feld, I8 unten, I8 oben) {
  I8 w = feld;
  if (BSINTD(txt(nr, text), w, unten, oben) != 0) return 1;
  feld = w;
  return 0;
}

// An angle shown in degrees, kept as typed value x kGrad.
int winkel_frage(I8 nr, std::string_view text, double& feld, double unten, double oben) {
  // The limits are in degrees like the shown value, not in the stored unit. The product is written
  // back only after an answer, so a cancel cannot alter the stored angle through the one-decimal
  // display.
  double w = feld / kGrad;
  if (BSREALD(txt(nr, text), w, unten, oben, 1) != 0) return 1;
  feld = w * kGrad;
  return 0;
}

// A choice of entries given as ready texts; wahl is the preselection on
// entry (limited to the entries) and the answer on return.
int wahl_texte(const std::string& titel, const std::vector<std::string>& eintraege, I8& wahl) {
  const I8 n = static_cast<I8>(eintraege.size());
  // The dialogue takes one flat block of fields of equal width: entry i starts at i *
  // kCstringEintrag, is padded with blanks and has no terminator. Longer texts are cut to the
  // field so that they cannot run into the next one.
  std::vector<char> puffer(eintraege.size() * kCstringEintrag, ' ');
  for (std::size_t i = 0; i < eintraege.size(); ++i)
    std::memcpy(puffer.data() + i * kCstringEintrag, eintraege[i].data(),
                std::min(eintraege[i].size(), kCstringEintrag));
  // The inner max keeps the upper bound at 1 or more, since clamp needs ordered bounds even for an
  // empty list. A stored 12 offered to a list of 7 preselects entry 7, while the field itself
  // keeps 12 if the user cancels.
  I8 w = std::clamp<I8>(wahl, 1, std::max<I8>(n, 1));
  if (BSWAHLD(titel, puffer.data(), static_cast<I8>(kCstringEintrag), n, w) != 0) return 1;
  wahl = w;
  return 0;
}

// A choice of texts of the text table (number and built-in text each).
struct Eintrag {
  I8 nr;
  const char* text;
};
int wahl_frage(I8 titelnr, std::string_view titel, std::initializer_list<Eintrag> eintraege, I8& wahl) {
  std::vector<std::string> e;
  for (const auto& x : eintraege) e.push_back(txt(x.nr, x.text));
  return wahl_texte(txt(titelnr, titel), e, wahl);
}

// The answer is 1 for yes and 2 for no, so a field that keeps 0 for no has to be converted by the
// caller.
int ja_nein(I8 titelnr, std::string_view titel, I8& wahl) {
  return wahl_frage(titelnr, titel, {{6494, "ja"}, {6495, "nein"}}, wahl);
}

// "LF" followed by the numbers 1..n.
std::vector<std::string> lastfall_liste(I8 n) {
  const std::string lf = txt(7350, "LF");
  std::vector<std::string> e;
  for (I8 i = 1; i <= n; ++i) e.push_back(lf + std::to_string(i));
  return e;
}

}  // namespace

namespace kausw {
// Gives other units access to wahl_texte, which is local to this one; preselection and cancel
// follow the same rules.
int auswahl_liste(const std::string& titel, const std::vector<std::string>& eintraege, std::int64_t& wahl) {
  return wahl_texte(titel, eintraege, wahl);
}
}  // namespace kausw

// ---------------------------------------------------------------- choices

int AW_LASTFALL_WAHL(std::int64_t& lastfall, const std::int64_t& anzahl) {
  // The value anzahl + 1 stands for the superposition: with 3 load cases the answers are 1..3, and
  // 4 means all superposed. The limit is applied to the caller's variable at once and therefore
  // stays even after a cancel.
  lastfall = std::clamp<I8>(lastfall, 1, anzahl + 1);
  // From 20 load cases on a typed number replaces the list. With 19 the list has 20 entries
  // including the superposition; with 20 the prompt accepts 1..21.
  if (anzahl >= 20) {
    const std::string p = txt(6551, "Lastfallnr., Überlagerung =") + " " + std::to_string(anzahl + 1);
    I8 w = lastfall;
    if (BSINTD(p, w, 1, anzahl + 1) != 0) return 1;
    lastfall = w;
    return 0;
  }
  std::vector<std::string> e = lastfall_liste(anzahl);
  e.push_back(txt(6550, "Überlagerung"));
  return wahl_texte(txt(6549, "Lastfall"), e, lastfall);
}

// Like AW_LASTFALL_WAHL but without the superposition, so the result is a real load case number.
// The max keeps the clamp valid when there are no load cases.
int AW_LASTFALL_EINZEL(std::int64_t& lastfall, const std::int64_t& anzahl) {
  lastfall = std::clamp<I8>(lastfall, 1, std::max<I8>(anzahl, 1));
  if (anzahl >= 20) return int_frage(6549, "Lastfall", lastfall, 1, anzahl);
  return wahl_texte(txt(6549, "Lastfall"), lastfall_liste(anzahl), lastfall);
}

// The return value does not tell a cancel from an answer. From 20 steps on, schritt is first set
// to the last step, which therefore remains after a cancel; with fewer steps a cancel leaves the
// caller's value alone.
int AW_LASTSCHRITT_WAHL(std::int64_t& schritt) {
  const I8 n = AUSW_ZUSTAND.db_kopf[5];
  if (n >= 20) {
    schritt = n;
    int_frage(6529, "Welcher Lastschritt", schritt, 1, n);
    return 0;
  }
  std::vector<std::string> e;
  for (I8 i = 1; i <= n; ++i) e.push_back(std::to_string(i));
  wahl_texte(txt(6528, "Lastschritt"), e, schritt);
  return 0;
}

// The answer stored in lamelle is the position in the combined list, so its meaning depends on the
// layer counts: with beton = 10, stahl = 4 and flag = 1, 1..10 are concrete, 11..14 steel and 15
// the internal forces.
int AW_LAMELLE(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& flag) {
  constexpr I8 kBenannt = 33, kAngebot = 34;
  std::vector<std::string> e;
  for (I8 i = 1; i <= beton; ++i) e.push_back("BE" + std::to_string(i));
  if (flag == 1) {
    for (I8 i = 1; i <= stahl; ++i) e.push_back("St" + std::to_string(i));
    e.push_back(txt(6518, "Schnittgrößen"));
  }
  // Only the first 33 entries keep their text and the list ends at 34: 40 layers give 33 named
  // entries and a blank one. The loop starts at index 33, which is the 34th entry.
  for (std::size_t i = kBenannt; i < e.size(); ++i) e[i].clear();
  if (static_cast<I8>(e.size()) > kAngebot) e.resize(kAngebot);
  if (e.empty()) return 0;
  wahl_texte(txt(6519, "Welche Lamelle"), e, AUSW_ZUSTAND.lamelle);
  return 0;
}

// --------------------------------------------------------------- commands

int AW_STANDPUNKT() {
  // A cancel skips the remaining angles, but those already answered stay changed.
  auto& z = AUSW_ZUSTAND;
  if (winkel_frage(6443, "Standpunkt xb", z.xb, -3600, 3600) != 0) return 0;
  if (winkel_frage(6444, "Standpunkt yb", z.yb, -3600, 3600) != 0) return 0;
  winkel_frage(6445, "Standpunkt zb", z.zb, -3600, 3600);
  return 0;
}

int AW_RICHTUNG() {
  int_frage(6446, "Richtung: 1 = tangential, 2 = normal", AUSW_ZUSTAND.richtung, 1, 2);
  return 0;
}

// Only a cancel at the group question returns 1. Once the group is given, a cancelled offset ends
// the command with 0 and keeps the answers so far; the offsets are asked for group 0 too.
int AW_VERZERRUNG() {
  auto& z = AUSW_ZUSTAND;
  if (int_frage(6447, "Welche Gruppe soll verzerrt werden, 0 = keine", z.verz_gruppe, 0, z.db_kopf[9]) != 0)
    return 1;
  if (real_frage(6448, "dx", z.verz_dx, -1e10, 1e10, 3) != 0) return 0;
  if (real_frage(6449, "dy", z.verz_dy, -1e10, 1e10, 3) != 0) return 0;
  real_frage(6450, "dz", z.verz_dz, -1e10, 1e10, 3);
  return 0;
}

int AW_LASTFAKTOR() {
  real_frage(6451, "Lastfaktor", AUSW_ZUSTAND.lastfaktor, 0.1, 10, 1);
  return 0;
}

int AW_ZAHLENFAKTOR() {
  real_frage(6475, "Faktor für Zahlen", AUSW_ZUSTAND.zahlenfaktor, 0.1, 10, 1);
  return 0;
}

// This command and the next two hand the prompt's result on, so their caller sees a cancel as 1,
// unlike with AW_LASTFAKTOR.
int AW_MINIMUM() { return real_frage(6476, "Minimum Spannung/Moment/Kraft", AUSW_ZUSTAND.min_wert, 0, 1e10, 3); }

int AW_MIN_DEHNUNG() { return real_frage(6477, "Minimum Dehnung", AUSW_ZUSTAND.min_dehnung, 0, 1e10, 3); }

int AW_MIN_QUERKRAFT() { return real_frage(6515, "Minimale Querkraft", AUSW_ZUSTAND.min_querkraft, 0, 1e10, 3); }

// Stored times kGrad because AW_WDREHEN adds the value directly to the stored view angles: typing
// 15 turns the view by 15 degrees per step.
int AW_WEGINKREMENT() {
  winkel_frage(6513, "Weg-Inkrement (m)", AUSW_ZUSTAND.weg_inkrement, 0, 3600);
  return 0;
}

int AW_VEKTORWINKEL() {
  winkel_frage(6548, "relativer Winkel für Vektoren", AUSW_ZUSTAND.vektorwinkel, -270, 370);
  return 0;
}

// A cancel at either question returns 1; an x value already given stays stored when the y question
// is cancelled.
int AW_GRUNDBEWEHRUNG() {
  auto& z = AUSW_ZUSTAND;
  if (real_frage(6533, "Grundbewehrung in lokaler x-Richtung (cm²/m)", z.grundbew_x, 0, 1000, 1) != 0) return 1;
  return real_frage(6534, "Grundbewehrung in lokaler y-Richtung (cm²/m)", z.grundbew_y, 0, 1000, 1);
}

// The field holds 1 or 0 while the dialogue works with 1 and 2, hence the conversion in both
// directions.
int AW_QUERSCHNITT() {
  auto& z = AUSW_ZUSTAND;
  I8 w = z.querschnitt == 1 ? 1 : 2;
  if (ja_nein(6493, "Querschnitt darstellen", w) == 0) z.querschnitt = w == 1 ? 1 : 0;
  return 0;
}

int AW_FEKNOTEN() {
  auto& z = AUSW_ZUSTAND;
  I8 w = z.fe_knoten == 1 ? 1 : 2;
  if (ja_nein(6496, "FE-Knoten darstellen", w) != 0) return 0;
  // Here the dialogue's own answer is stored, so "no" is 2 and not 0 as in AW_QUERSCHNITT. The
  // symbol factor is asked after either answer.
  z.fe_knoten = w;
  real_frage(6497, "Symbol-Faktor (0<->1)", z.symbolfaktor, 0, 1, 1);
  return 0;
}

int AW_SPANNUNG_DEHNUNG() {
  wahl_frage(6530, "Was soll dargestellt werden ?", {{6531, "Spannung"}, {6532, "Dehnung"}},
             AUSW_ZUSTAND.spannung_dehnung);
  return 0;
}

namespace {
// Contour choice of commands 27 and 40: the view, then the quantity.
int hoehenlinien(I8 typ, I8 titelnr, std::string_view titel, std::initializer_list<Eintrag> groessen) {
  // Both quantity lists number their entries 1..5, so hl_groesse can be read only together with
  // hl_typ: 3 is mxy for type 1 and tau_xy for type 2. Type and hl_neu are set only after both
  // answers; a cancel at the second question still leaves the new view in hl_art.
  auto& h = HOEHENLINIEN_ZUSTAND;
  if (wahl_frage(6498, "Höhenlinien darstellen", {{6499, "eben"}, {6500, "räumlich"}}, h.hl_art) != 0) return 0;
  if (wahl_frage(titelnr, titel, groessen, h.hl_groesse) != 0) return 0;
  h.hl_typ = typ;
  AUSW_ZUSTAND.hl_neu = -1;
  return 0;
}
}  // namespace

int AW_HOEHENLINIEN() {
  return hoehenlinien(1, 6501, "Moment",
                      {{6502, "mx"}, {6503, "my"}, {6504, "mxy"}, {6505, "m1"}, {6506, "m2"}});
}

int AW_HOEHENLINIEN_SPANNUNG() {
  return hoehenlinien(2, 6507, "welche Spannung",
                      {{6508, "sigma_x"}, {6509, "sigma_y"}, {6510, "tau_xy"}, {6511, "sigma_1"}, {6512, "sigma_2"}});
}

int AW_AUSWAHL_SPANNUNG() {
  auto& z = AUSW_ZUSTAND;
  // Set before the menu, so entry 10 is the preselection every time, and a cancel leaves
  // integration point 1 and choice 10 behind.
  z.ipunkt = 1;
  z.auswahl = 10;
  if (wahl_frage(6457, "Auswahl ",
                 {{6458, "sigma_1/2"},
                  {6459, "sigma_x"},
                  {6460, "sigma_y"},
                  {6461, "tau_xy"},
                  {6462, "tau_x+tau_xy"},
                  {6463, "tau_y+tau_xy"},
                  {6464, "tau_r"},
                  {6465, "Stahl:sig_x"},
                  {6466, "Stahl:sig_y"},
                  {6467, "Schub"},
                  {6468, "mx,my,mxy"},
                  {6469, "as"}},
                 z.auswahl) != 0)
    return 0;
  // Entries 11 (moments) and 12 (reinforcement) are the ones that need an integration point; the
  // others keep the 1 set above.
  if (z.auswahl == 11 || z.auswahl == 12)
    if (int_frage(6470, "welcher Integrationspunkt", z.ipunkt, 1, 49) != 0) return 0;
  if (z.auswahl == 12) {
    if (real_frage(6471, "kleinste darzustellende Bewehrung (cm²/m)", z.min_darstellung, -1e10, 1e10, 2) != 0)
      return 0;
    // Only 2 preselects the bottom; other values, such as the 0 or 3 that AW_AUSWAHL_MOMENTE can
    // leave, start at the top.
    I8 w = z.oben_unten == 2 ? 2 : 1;
    if (wahl_frage(6472, "Bei Platten Bewehrung", {{6473, "oben"}, {6474, "unten"}}, w) == 0) z.oben_unten = w;
  }
  return 0;
}

// The menu has seven entries but shares auswahl with commands that store larger codes. The
// integration point goes back to 1 even when the menu is cancelled.
int AW_AUSWAHL_SCHEIBE() {
  auto& z = AUSW_ZUSTAND;
  z.ipunkt = 1;
  wahl_frage(6520, "Auswahl",
             {{6521, "sig1,sig2"},
              {6522, "sigx,sigy"},
              {6523, "sigxy"},
              {6524, "Nx,Ny"},
              {6525, "Nxy"},
              {6526, "Mx,My"},
              {6527, "Mxy"}},
             z.auswahl);
  return 0;
}

int AW_AUSWAHL_MOMENTE() {
  // The entry chosen last, for the whole run.
  static I8 gewaehlt = 5;
  auto& z = AUSW_ZUSTAND;
  z.ipunkt = 1;
  z.oben_unten = 0;
  if (wahl_frage(6535, "Auswahl",
                 {{6536, "Hauptmomente m1,m2"},
                  {6537, "Momente mx,my,mxy"},
                  {6538, "Bemessungsmomente oben"},
                  {6539, "Bemessungsmomente unten"},
                  {6540, "Bewehrung"},
                  {6541, "überlagerte Hauptmomente"}},
                 gewaehlt) != 0)
    return 0;
  // Both tables are indexed by the entry chosen, slot 0 being unused. Entries 3, 4 and 6 share
  // code 15 and differ only in oben_unten (1, 2, 3); entry 5 becomes code 12. As the code cannot
  // be turned back into an entry, the entry itself is remembered in gewaehlt.
  static constexpr I8 kCode[7] = {0, 1, 11, 15, 15, 12, 15};
  static constexpr I8 kObenUnten[7] = {0, 0, 0, 1, 2, 0, 3};
  z.auswahl = kCode[gewaehlt];
  if (kObenUnten[gewaehlt] != 0) z.oben_unten = kObenUnten[gewaehlt];
  if (z.auswahl == 11 || z.auswahl == 12)
    if (int_frage(6542, "welcher Integrationspunkt", z.ipunkt, 1, 49) != 0) return 0;
  // The comma drops the prompt's result: a cancel keeps the old threshold and the command still
  // returns 0.
  if (z.auswahl == 15)
    return real_frage(6543, "kleinstes darzustellendes Moment/Spannung", z.min_darstellung, -1e10, 1e10, 2), 0;
  if (z.auswahl == 12) {
    if (real_frage(6544, "kleinste darzustellende Bewehrung (cm²/m)", z.min_darstellung, -1e10, 1e10, 1) != 0)
      return 0;
    I8 w = z.oben_unten == 2 ? 2 : 1;
    if (wahl_frage(6545, "Bei Platten Bewehrung", {{6546, "oben"}, {6547, "unten"}}, w) == 0) z.oben_unten = w;
  }
  return 0;
}

int AW_VERFORMUNG_DARST() {
  auto& z = AUSW_ZUSTAND;
  if (wahl_frage(6478, "Darstellung der Verformung", {{6479, "als Grafik"}, {6480, "mit Zahlen"}},
                 z.verf_darstellung) != 0)
    return 0;
  const I8 nlstep = z.db_kopf[5];
  // The graphic display needs no direction question. For isys 3 and 4 the directions are set to
  // fixed values here; for other systems they stay as they are.
  if (z.verf_darstellung == 1) {
    if (z.isys == 3) {
      z.verf_richtung_zahl = 3;
      z.verf_richtung_max = 5;
    } else if (z.isys == 4) {
      z.verf_richtung_zahl = 0;
      z.verf_richtung_max = 0;
    }
    return 0;
  }
  if (nlstep == 1 && z.isys == 3) {
    // The field holds 3..5 for w, phi-x, phi-y: the entry shown is its own.
    I8 w = std::clamp<I8>(z.verf_richtung_zahl - 2, 1, 3);
    if (wahl_frage(6481, "Verformungsrichtung", {{6482, "w"}, {6483, "phi-x"}, {6484, "phi-y"}}, w) == 0)
      z.verf_richtung_zahl = w + 2;
  } else if (nlstep == 1 && z.isys == 4) {
    wahl_frage(6481, "Verformungsrichtung", {{6485, "ux"}, {6486, "uy"}}, z.verf_richtung_zahl);
  } else if (nlstep > 1) {
    // With several load steps the list offers a maximum and a minimum for each direction. The
    // halving folds each pair into one direction number: entries 1 and 2 give 1, 3 and 4 give 2, 5
    // and 6 give 3.
    if (wahl_frage(6481, "Verformungsrichtung",
                   {{6487, "max-ux"},
                    {6488, "min-ux"},
                    {6489, "max-vy"},
                    {6490, "min-vy"},
                    {6491, "max-wz"},
                    {6492, "min-wz"}},
                   z.verf_richtung_max) == 0)
      z.verf_richtung_zahl = (z.verf_richtung_max + 1) / 2;
  }
  return 0;
}

// ------------------------------------------------------------------ shrink

namespace kausw {

// Picks the column of the node-order table from element type and node count. 0 means that the type
// does not allow this count, which makes AWSET5 stop with a message; type 4 with 5 nodes gives 11,
// with 6 nodes 0.
int schrumpf_spalte(std::int64_t typ, std::int64_t n) {
  switch (typ) {
    case 2:
      if (n == 8 || n == 9) return 2;
      if (n == 20) return 12;
      if (n == 25) return 9;
      // Counts the table does not name (6, 7, 14 ...) take their nodes in
      // order, as the small and the serendipity elements do.
      return 1;
    case 3:
      return n >= 8 ? 2 : 1;
    case 4:
      switch (n) {
        case 2: return 1;
        case 3: return 6;
        case 4: return 7;
        case 5: return 11;
        default: return 0;
      }
    case 7:
      switch (n) {
        case 4: return 3;
        case 6: return 4;
        case 8: return 5;
        case 10: return 10;
        default: return 0;
      }
    case 8: return 8;
    case 9:
      switch (n) {
        case 2: return 1;
        case 3: return 6;
        case 4: return 7;
        default: return 0;
      }
    default: return 1;
  }
}

// Returns which of the element's nodes stands at place k of the column, counted from 1. 0 means no
// node there, also for a column or place outside the table, and AWSET5 skips it.
int schrumpf_position(int spalte, int k) {
  // The shrink's columns are the first twelve node orders of the outline.
  if (spalte < 1 || spalte > 12 || k < 1 || k > 16) return 0;
  return static_cast<int>(kUmrissMuster[spalte][k - 1]);
}

}  // namespace kausw

// Scales the nodes of one group towards the reference point. The coordinates are overwritten in
// the model, so another run starts from the moved ones: factor 0.5 applied twice leaves a quarter
// of the distance.
int AWSET5() {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 numeg = z.db_kopf[9], numnp = z.db_kopf[1];
  z.schrumpf_gruppe = 1;
  if (int_frage(6452, "Gruppe", z.schrumpf_gruppe, 1, numeg) != 0) return 0;
  if (real_frage(6453, "3D-Bezugspunkt,  x-Koordinate", z.bezugspunkt_x, -1e10, 1e10, 3) != 0) return 0;
  if (real_frage(6454, "3D-Bezugspunkt,  y-Koordinate", z.bezugspunkt_y, -1e10, 1e10, 3) != 0) return 0;
  if (real_frage(6455, "3D-Bezugspunkt,  z-Koordinate", z.bezugspunkt_z, -1e10, 1e10, 3) != 0) return 0;
  if (real_frage(6456, "Schrumpffaktor", z.schrumpffaktor, -1e10, 1e10, 3) != 0) return 0;
  const I8 g = z.schrumpf_gruppe;
  const I8 typ = g >= 1 && g <= kausw::kGruppenMax ? AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)][1] : 0;
  const double bx = z.bezugspunkt_x, by = z.bezugspunkt_y, bz = z.bezugspunkt_z, f = z.schrumpffaktor;
  // Neighbouring elements share nodes; the mark makes sure a node is scaled once and not once per
  // element. Nodes count from 1, hence the extra slot.
  std::vector<char> bewegt(static_cast<std::size_t>(numnp + 1), 0);
  // gpoint[g] is the group's first element and gpoint[g + 1] the first after it; ipoint bounds an
  // element's nodes in inz in the same way.
  for (I8 e = m.gpoint[g]; e < m.gpoint[g + 1]; ++e) {
    const I8 erste = m.ipoint[e], n = m.ipoint[e + 1] - m.ipoint[e];
    const int spalte = kausw::schrumpf_spalte(typ, n);
    if (spalte == 0) {
      std::string t = " SCHRUMPF: group = " + kdialog::feld_i(g, 3);
      GKSERR(t);
      GKSERR(kdialog::feld_i(n, 5) + " element nodes " +
             "are not allowed for element " + kdialog::feld_i(e - m.gpoint[g] + 1, 5));
      GKSINFO("<AUSW> AWSET5 ");
      return 1;
    }
    // Elements of type 7 are not moved, but their node count has already been checked above.
    if (typ == 7) continue;
    for (I8 k = 1; k <= n; ++k) {
      const int p = kausw::schrumpf_position(spalte, static_cast<int>(k));
      if (p == 0) continue;
      const I8 q = m.inz[erste + p - 1];
      // Node numbers outside 1..numnp are passed over, since they would index beyond the marks and
      // coordinates.
      if (q <= 0 || q > numnp || bewegt[static_cast<std::size_t>(q)]) continue;
      // The distance to the reference point is scaled, not the coordinate: with bx = 2, f = 0.5
      // and x = 10 the node moves to 6. Factor 1 changes nothing, 0 puts the node on the point.
      m.x[q] = (m.x[q] - bx) * f + bx;
      m.y[q] = (m.y[q] - by) * f + by;
      m.z[q] = (m.z[q] - bz) * f + bz;
      bewegt[static_cast<std::size_t>(q)] = 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- rotation

namespace {

// A stored angle in degrees with three decimals, without blanks.
std::string grad(double v) { return kausw::zahl(v / kGrad, 3); }

int drehen_fehler() {
  GKSINFO("<AUSW> AW_WDREHEN");
  return 1;
}

// One pass of the rotation: the paper positions in the new view and the
// system lines in a group of their own, that of the previous pass deleted.
int neu_zeichnen(bool erster, I8& gruppe) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 n = z.numnp();
  const double blick[3] = {z.xb, z.yb, z.zb};
  // The model arrays count nodes from 1. PAPERW gets pointers to node 1, while SYLIN below gets
  // the arrays from their start.
  if (PAPERW(1, m.xp.data() + 1, m.yp.data() + 1, m.x.data() + 1, m.y.data() + 1, m.z.data() + 1, n, blick) != 0)
    return 1;
  std::vector<double> arbeit;
  try {
    arbeit.assign(static_cast<std::size_t>(n + 1), 0.0);
    m.uges.assign(static_cast<std::size_t>(z.neq() + 1), 0.0);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  AUSW_FLAGS.uges = true;
  // Gives uges back and clears its flag on every way out from here, including a failed group or
  // drawing call. The swap releases the memory, which clear() would not have to do.
  struct Freigabe {
    ~Freigabe() {
      std::vector<double>().swap(AUSW_MODELL.uges);
      AUSW_FLAGS.uges = false;
    }
  } freigabe;
  // The first pass has no group of its own to delete. Afterwards gruppe carries the number from
  // one pass to the next, so the caller must keep the variable across the loop.
  if (!erster && GRPLOE(gruppe) != 0) return 1;
  gruppe = 0;
  if (GRPBEG(gruppe) != 0) return 1;
  const double kantenwerte[3] = {0.0, 0.0, 0.0};
  const int st = SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(),
                       m.ipoint.data(), m.inz.data(), m.id.data(), m.uges.data(), m.groups_to_plot.data(), 0,
                       arbeit.data(), kantenwerte, 0);
  // The group is closed before the status is returned, so it does not stay open when SYLIN fails.
  GRPEND();
  return st;
}

}  // namespace

int AW_WDREHEN() {
  // The direction chosen last, preselected at the next pass.
  static I8 richtung = 1;
  auto& z = AUSW_ZUSTAND;
  if (AW_GRUPPENWAHL(AUSW_MODELL.groups_to_plot.data()) != 0) return 0;
  if (PLAZIERE_BILD() != 0) return 0;
  I8 gruppe = 0;
  // Each pass shows the angles, asks for a direction, changes the view and redraws. The question
  // comes before the drawing, so leaving at once draws nothing. "Ende" or a cancel returns 0 and
  // keeps the angles reached.
  for (bool erster = true;; erster = false) {
    OUT24I(0, "xb = " + grad(z.xb) + "  yb = " + grad(z.yb) + "  zb = " + grad(z.zb));
    if (wahl_frage(6514, "Drehrichtung",
                   {{0, "--x"},
                    {0, "++x"},
                    {0, "--y"},
                    {0, "++y"},
                    {0, "--z"},
                    {0, "++z"},
                    {0, "x-y-Ebene"},
                    {0, "x-z-Ebene"},
                    {0, "Standard"},
                    {0, "Ende"}},
                   richtung) != 0 ||
        richtung == 10)
      return 0;
    const double d = z.weg_inkrement;
    // Choices 1 to 6 add the step to one angle and accumulate from pass to pass; 7 to 9 set all
    // three angles to fixed values, whatever the step.
    switch (richtung) {
      case 1: z.xb -= d; break;
      case 2: z.xb += d; break;
      case 3: z.yb -= d; break;
      case 4: z.yb += d; break;
      case 5: z.zb -= d; break;
      case 6: z.zb += d; break;
      case 7: z.xb = z.yb = z.zb = 0.0; break;
      case 8:
        z.xb = 0.0;
        z.yb = -kGrad;
        z.zb = 0.0;
        break;
      case 9:
        z.xb = -kGrad;
        z.yb = -kGrad;
        z.zb = 0.00872664625997;
        break;
      default: break;
    }
    if (neu_zeichnen(erster, gruppe) != 0) return drehen_fehler();
  }
}

// ------------------------------------------------------------ registration

namespace kausw {

// The index is the command number. Slots not named here are left untouched, so other units can
// enter their own commands in the same table.
void einstellungen_anmelden() {
  auto& b = AUSW_BEFEHLE;
  b[11] = &AW_STANDPUNKT;
  b[12] = &AW_RICHTUNG;
  b[13] = &AW_VERZERRUNG;
  b[14] = &AW_LASTFAKTOR;
  b[15] = &AWSET5;
  b[16] = &AW_AUSWAHL_SPANNUNG;
  b[17] = &AW_ZAHLENFAKTOR;
  b[18] = &AW_MINIMUM;
  b[19] = &AW_MIN_DEHNUNG;
  b[23] = &AW_QUERSCHNITT;
  b[24] = &AW_FEKNOTEN;
  b[27] = &AW_HOEHENLINIEN;
  b[38] = &AW_VERFORMUNG_DARST;
  b[40] = &AW_HOEHENLINIEN_SPANNUNG;
  b[41] = &AW_WEGINKREMENT;
  b[42] = &AW_WDREHEN;
  b[48] = &AW_MIN_QUERKRAFT;
  b[52] = &AW_AUSWAHL_SCHEIBE;
  b[53] = &AW_SPANNUNG_DEHNUNG;
  b[54] = &AW_GRUNDBEWEHRUNG;
  b[56] = &AW_AUSWAHL_MOMENTE;
  b[59] = &AW_VEKTORWINKEL;
}

}  // namespace kausw
