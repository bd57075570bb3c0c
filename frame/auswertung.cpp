/*
 * Lets the user pick which result of a frame analysis is shown, redraws the frame for it and keeps
 * a text block beside it up to date. The choice travels through a shared state record: the menus
 * store a result code there, and the headings and tables of the text block are selected by that
 * code. The maxima are recomputed before the redraw, and that pass also notes which materials
 * occur, which decides the design standards listed. The text block is stored as one object in a
 * group of its own, so it can be found, deleted and written anew as a whole. Once it has been
 * placed, each evaluation renews it.
 */
#include "frame/auswertung.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/sorted.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "construction/profiltabellen.h"
#include "design/stahl_holz.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "frame/kombinationen.h"
#include "frame/modell.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"
#include "graphics/primitive.h"
#include "plans/check.h"

using kzeichnen::txt;

namespace {

// The group that marks the text block in the drawing. Its presence tells RA_TEXTAUSGABE whether a
// block has been placed.
constexpr std::int64_t kTextgruppe = 150;
// Longest text stored in one text element; anything beyond it is cut off.
constexpr std::size_t kZeilenlaenge = 140;

// The remembered choices of the menus (for the run).
struct Menues {
  // Each value is the entry at which its menu opens next. The defaults lead to the internal forces
  // and there to the third entry, the moment.
  std::int64_t haupt = 3, schnitt = 3, auflager = 2, verformung = 4, stahlbeton = 1, holz = 1, stahl = 1,
               spannung = 1;
};
Menues G;

// A real with d decimals, without blanks.
std::string zahl(double v, std::int64_t d) { return kzeichnen::zahltext(v, d); }
// A text with a number appended after one blank.
std::string mit(std::string t, double v, std::int64_t d) { return t + " " + zahl(v, d); }
std::string mit(std::string t, std::int64_t v) { return t + " " + std::to_string(v); }
// A code-value text of the given size, without trailing blanks.
template <class F>
std::string codetext(F f, std::int64_t code, std::size_t laenge = 40) {
  // The callee fills a string of fixed length that is preset with blanks. If it writes nothing,
  // the result is empty.
  std::string t(laenge, ' ');
  f(code, t);
  return std::string(kbase::trim_right(t));
}

// The lines of the text block, one text element each, from the origin
// downwards.
struct Block {
  // Position of the current line. Each line moves y down by the step, and x stays the same for the
  // whole block.
  double x = 0, y = 0, schritt = 0;
  bool erste = true;
  // Sticks at 1 after the first failed element, and later lines are then not stored. Callers can
  // write a run of lines and test it once at the end.
  int status = 0;
  // Moves one line step down (the first line lies at the origin).
  void weiter(double teil = 1.0) {
    // With a step of 0.375 the first line lies at y, the second at y - 0.375, the third at y -
    // 0.75.
    if (erste)
      erste = false;
    else
      y -= teil * schritt;
  }
  void schreiben(const std::string& t) {
    // A blank line stores no element, yet zeile() has moved down already, so an empty text leaves
    // a gap.
    if (status != 0 || kbase::trim_right(t).empty()) return;
    std::int64_t iel = 0, ipkt = 0, iref = 0;
    // TEXTE works on copies, so the position kept in the block cannot be changed by the call.
    double xx = x, yy = y, w = 0.0;
    if (TEXTE(iel, ipkt, xx, yy, w, iref, t.substr(0, std::min(t.size(), kZeilenlaenge))) != 0) status = 1;
  }
  // The next line below with its text.
  void zeile(const std::string& t) {
    weiter();
    schreiben(t);
  }
};

// Heading for a result code. A code without an entry, such as 1 for the system, gives an empty
// text and thus an empty line.
std::string titel(std::int64_t k) {
  struct Titel {
    std::int64_t k, nr;
    const char* text;
  };
  static const Titel titel[] = {
      {2, 6225, "Schnittgrößen max/min.N in kN"},
      {3, 6226, "Schnittgrößen max/min.V in kN"},
      {4, 6227, "Schnittgrößen max/min.M in kNm"},
      {5, 6228, "Auflagerreaktionen max/min.Ax in kN"},
      {6, 6229, "Auflagerreaktionen max/min.Ay in kN"},
      {7, 6230, "Auflagerreaktionen max/min.Ma in kNm"},
      {8, 6231, "Max/min. horizontale Verformungen vx in mm (+ nach rechts)"},
      {9, 6232, "Max/min. vertikale Verformungen vy in mm (+ nach unten)"},
      {10, 6233, "Max/min. Verdrehungen phi in rad*1000"},
      {11, 6234, "Max/min. Verformungen vx/vy grafisch"},
      {12, 6235, "Max/min. Verformungen in Stabrichtung in mm"},
      {13, 6236, "Max/min. Verformungen senkrecht zum Stab in mm"},
      {14, 6237, "Erforderliche Biegebewehrung oben(-) und unten in cm2"},
      {15, 6238, "Erforderliche Schubbewehrung (90°) in cm2/m"},
      {16, 6239, "Vorhandene effektive Biegesteifigkeit in MNm2"},
      {17, 6424, "Vorhandene effektive Dehnsteifigkeit in MN"},
      {19, 6240, "Holz: Ausnutzungsgrad oben(-) und unten(+) bei Biegung + Normalkraft"},
      {20, 6241, "Holz: Ausnutzungsgrad bei Querkraft"},
      {25, 6242, "Stahl: Ausnutzungsgrad oben(-) und unten(+) bei Biegung + Normalkraft"},
      {26, 6243, "Stahl: Ausnutzungsgrad bei Querkraft"},
      {31, 7358, "Max./min. Rand-Normalspannungen (MN/m²)"},
      {32, 7359, "Max. Schubspannungen (MN/m²)"},
  };
  for (const auto& t : titel)
    if (t.k == k) {
      std::string s = txt(t.nr, t.text);
      // The two stiffness results also name the limit state they were computed for; any value
      // other than 1 to 3 reads as quasi-permanent.
      if (k == 16 || k == 17) {
        const std::int64_t b = RA_PARAMETER.BIEGESTEIFIGKEIT;
        s += " " + (b == 1   ? txt(6166, "aus dem GZT")
                    : b == 2 ? txt(6167, "aus dem GZG selten")
                    : b == 3 ? txt(6168, "aus dem GZG häufig")
                             : txt(6169, "aus dem GZG quasi-ständig"));
      }
      return s;
    }
  return {};
}

// Names the load selection behind the values shown; selections other than 1 to 4 read as the most
// unfavourable combination.
std::string lastfallzeile() {
  const auto& p = RA_PARAMETER;
  switch (p.LASTAUSWAHL_ART) {
    case 1: {
      // The number of the chosen load case (the word counts the list).
      const auto liste = krahmen::lastfallliste();
      const std::int64_t n = p.LASTAUSWAHL;
      // With load cases 1, 3 and 7 in the model, a selection of 2 shows 3. A position outside the
      // list is shown as it is.
      return mit(txt(6244, "Lastfall ="),
                 n >= 1 && n <= std::int64_t(liste.size()) ? liste[std::size_t(n - 1)] : n);
    }
    case 2: return txt(6245, "Lastfall ständige Last");
    case 3: return txt(6246, "Lastfall Volllast mit Psi-Beiwerten");
    case 4: return txt(6247, "Lastfall Volllast ohne Psi-Beiwerte");
    default: return txt(6248, "Lastfall ungünstigste Kombination");
  }
}

// Limit state 2 also names its combination, with the rare one as the fallback. Any state other
// than 2 or 3 reads as the ultimate limit state.
std::string grenzzustandzeile() {
  const auto& a = RA_AUSW_ZUSTAND;
  if (a.GRENZZUSTAND == 2) {
    const std::int64_t c = a.KOMBINATION;
    return txt(6220, "Grenzzustand der Gebrauchstauglichkeit,") + " " +
           (c == 2   ? txt(6222, "Häufige Kombination")
            : c == 3 ? txt(6223, "Quasi-ständige Kombination")
                     : txt(6221, "Seltene Kombination"));
  }
  if (a.GRENZZUSTAND == 3) return txt(6224, "Grenzzustand der Lagesicherheit");
  return txt(6219, "Grenzzustand der Tragfähigkeit");
}

// The characteristic reactions per load case of every bearing, with the
// sums of the permanent, the variable and all loads.
int reaktionstabelle(Block& b) {
  const auto liste = krahmen::lastfallliste();
  // Brings the stored count in line with the list just built from the load records.
  RA_PARAMETER.LASTFAELLE_GELISTET = std::int64_t(liste.size());
  b.zeile("");
  b.zeile(txt(6262, "Charakteristische Auflagerreaktionen"));
  // The column widths are those of the formats below: 5, 3 and three times 14 characters. The sum
  // rows fill the load case column with three blanks.
  b.zeile("Lager LF        Ax(kN)        Ay(kN)       Ma(kNm)   Lastart");
  b.zeile(std::string(80, '-'));
  for (std::int64_t r = 1; r <= E_FELD.anzahl && b.status == 0; ++r) {
    if (E_FELD.typ(r) != krahmen::TYP_LAGER) continue;
    // The reader gets a copy of the index, so the loop counter stays untouched. The first column
    // of the table shows this record index.
    std::int64_t n = r;
    if (RLLES(n) != 0) return 1;
    const auto& e = RL_AKTUELL.ergebnis;
    double staendig[3] = {0, 0, 0}, veraenderlich[3] = {0, 0, 0};
    // The record tells how many load case rows it holds; the clamp to 20 keeps the row index below
    // within 16 to 35.
    const std::int64_t zeilen = std::clamp<std::int64_t>(RL_AKTUELL.kennung, 0, 20);
    for (std::int64_t k = 1; k <= zeilen; ++k) {
      // Row 16 holds the first load case of the list, row 17 the second, and so on. The vertical
      // reaction changes its sign for the output.
      const int z = int(15 + k);
      const double w[3] = {e(z, 1), -e(z, 2), e(z, 3)};
      const std::int64_t kat = std::llround(e(z, 4));
      std::string art(40, ' ');
      LFK_GET_EINW_TXT(0, kat, art);
      // A row beyond the end of the load case list is shown with number 0.
      const std::int64_t lf = k <= std::int64_t(liste.size()) ? liste[std::size_t(k - 1)] : 0;
      b.zeile(kbase::fwrite("(I5,I3,3F14.2)", {r, lf, w[0], w[1], w[2]}) + "   " +
              std::string(kbase::trim_right(art)));
      // The load category is stored as a real and rounded above. Categories up to 1 count as
      // permanent, all others as variable.
      double* summe = kat <= 1 ? staendig : veraenderlich;
      for (int i = 0; i < 3; ++i) summe[i] += w[i];
    }
    auto summenzeile = [&](const double* s, std::int64_t nr, const char* text) {
      b.zeile(kbase::fwrite("(I5,3X,3F14.2,3X,A)", {r, s[0], s[1], s[2], txt(nr, text)}));
    };
    const double alle[3] = {staendig[0] + veraenderlich[0], staendig[1] + veraenderlich[1],
                            staendig[2] + veraenderlich[2]};
    summenzeile(staendig, 6263, "Summe ständige Lasten");
    summenzeile(veraenderlich, 6264, "Summe veränderliche Lasten");
    summenzeile(alle, 6265, "Summe aller Lasten");
    // Half a line of space separates the bearings.
    b.y -= 0.5 * b.schritt;
  }
  return b.status;
}

// The two material texts of a member's cross-section line.
int materialtexte(const krahmen::Stabdaten& d, std::string& m1, std::string& m2) {
  using namespace krahmen;
  // Both texts start as a dash, which remains wherever a material has no entry for the column.
  m1 = m2 = "-";
  switch (d.i(SD_MATERIAL)) {
    case 2:
      m1 = codetext(STBQ_TX_BETON, d.i(SD_KLASSE));
      m2 = codetext(STBQ_TX_BETONSTAHL, d.i(SD_STAHL));
      break;
    case 3:
      // Section type 6 is a rolled profile: its name replaces the steel grade. The table entry has
      // to be read first, as PROFIL_NAME takes no number and reports on the entry loaded.
      if (d.i(SD_QART) == 6) {
        if (PROFILTAB_LESEN(d.i(SD_KLASSE)) != 0) return 1;
        char name[40];
        // The buffer is preset with blanks and taken at full length, so the name does not depend
        // on a terminator.
        std::fill(std::begin(name), std::end(name), ' ');
        PROFIL_NAME(name, sizeof name);
        m1 = std::string(kbase::trim_right(std::string_view(name, sizeof name)));
      } else {
        m1 = codetext(STAHL_GET_TEXT_STAHLSORTE, d.i(SD_STAHL));
      }
      break;
    case 4:
      m1 = codetext(HOLZ_GET_TEXT_FESTIGKEIT, d.i(SD_KLASSE));
      // For timber the second column shows the stored number itself, not a text.
      m2 = std::to_string(d.i(SD_STAHL));
      break;
  }
  return 0;
}

// The sections of the model with the values of the first member that uses
// each.
int querschnittstabelle(Block& b) {
  using namespace krahmen;
  b.zeile("");
  // The section list read below belongs to the model that this call sets up, so it has to come
  // first.
  if (RA_BEL() != 0) return 1;
  const auto& m = RAHMEN_MODELL;
  for (std::int64_t q = 1; q <= m.NQUER && b.status == 0; ++q) {
    const std::int64_t nr = std::llround(m.QUER(q, 1));
    // Stops at the first member with this section number and leaves its record loaded. Sections
    // that no member uses are passed over.
    bool gefunden = false;
    for (std::int64_t r = 1; r <= E_FELD.anzahl && !gefunden; ++r) {
      if (E_FELD.typ(r) != TYP_STAB) continue;
      std::int64_t n = r;
      if (RSLES(n) != 0) return 1;
      gefunden = RS_AKTUELL.daten.i(SD_QNR) == nr;
    }
    if (!gefunden) continue;
    // A copy, so that the values stay the same whatever the calls below load into the current
    // record.
    const auto d = RS_AKTUELL.daten;
    std::string m1, m2;
    if (materialtexte(d, m1, m2) != 0) return 1;
    const std::int64_t art = std::clamp<std::int64_t>(d.i(SD_QART), 1, 6);
    // Three characters for each section type: type 3 starts at position 6 and gives T-O, type 6
    // gives PRO. The clamp to 1 to 6 keeps the access inside the string.
    const std::string arten = "ALLRECT-OT-UI  PRO";
    b.zeile(kbase::L1("QNr Typ Mat1     Mat2        A(cm²)    Sy(cm³)    Iy(cm4) E(MN/m²) G(MN/m²)"));
    b.zeile(kbase::fwrite("(I3,1X,A3,1X,A8,1X,A8,1X,F9.1,1X,F10.1,1X,F10.1,1X,F8.1,1X,F8.1)",
                          {nr, arten.substr(std::size_t(3 * (art - 1)), 3), kbase::pad(m1, 8), kbase::pad(m2, 8),
                           d.r(SD_A), d.r(SD_SY), d.r(SD_IY), d.r(SD_E), d.r(SD_G)}));
    b.zeile("           b(m)    h(m)  bpo(m)  hpo(m)  bpu(m)  hpu(m)  zso(m) minb(m)");
    b.zeile(kbase::fwrite("(8X,8(F7.3,1X))", {d.r(SD_B), d.r(SD_H), d.r(SD_BO), d.r(SD_HO), d.r(SD_BU),
                                                 d.r(SD_HU), d.r(SD_ZSP), d.r(SD_BMIN)}));
    // Reinforced concrete gets an extra pair of lines with cover distances and reinforcement
    // limits.
    if (d.i(SD_MATERIAL) == 2) {
      b.zeile("          d1(m)   d2(m)  max_xi  minAs1  minAs2  maxAs1  maxAs2(cm2)");
      b.zeile(kbase::fwrite("(8X,3(F7.3,1X),4(F7.1,1X))",
                            {d.r(SD_C_UNTEN), d.r(SD_C_OBEN), d.r(SD_XI_GRENZE), d.r(SD_AS_MIN_U),
                             d.r(SD_AS_MIN_O), d.r(SD_AS_MAX_U), d.r(SD_AS_MAX_O)}));
    }
    b.zeile("");
  }
  return b.status;
}

// Writes the whole text block. Which lines appear depends on the result code, on the materials
// found by RA_MAXWERTE and on the analysis settings; a failed element shows in the status tested
// after the general lines.
int bloecke(Block& b) {
  const auto& p = RA_PARAMETER;
  const auto& a = RA_AUSW_ZUSTAND;
  const std::int64_t k = a.KENNUNG;
  if (a.MATERIAL & kAuswStahlbeton)
    b.zeile(txt(6428, "Stahlbetonnorm:") + "  " + codetext(STB_GET_NORM_TEXT, FE_MODELL.FE_NORM));
  if (a.MATERIAL & kAuswHolz) b.zeile("Holznorm: DIN EN 1995-1");
  if (a.MATERIAL & kAuswStahl) b.zeile("Stahlnorm: DIN EN 1993-1");
  b.zeile(p.THEORIE_ORDNUNG == 2 ? txt(6218, "Berechnung nach Theorie 2. Ordnung")
                                 : txt(6217, "Berechnung nach Theorie 1. Ordnung"));
  b.zeile(titel(k));
  // Internal forces, reactions, deformations and stresses belong to one load selection and limit
  // state, so those two lines are printed for them and not for the design results.
  const bool kraefte = (k >= 2 && k <= 13) || k == 31 || k == 32;
  if (kraefte) b.zeile(lastfallzeile());
  if (k >= 8 && k <= 32) b.zeile(mit(txt(6249, "Lasteinzugsbreite für die Bemessung (m) ="), p.LASTBREITE, 3));
  if (kraefte) b.zeile(grenzzustandzeile());
  if (p.HOLZ_KRIECHEN == 1) b.zeile(txt(6250, "Kriechen bei Holz ist berücksichtigt"));
  if (p.KRIECHEN == 1)
    b.zeile(mit(mit(txt(6253, "Kriechen bei Stahlbeton ist berücksichtigt:") + " " + txt(6251, " Phi="),
                    p.KRIECHBEIWERT, 2) +
                    txt(6252, " Rho="),
                p.RELAXATION, 2));
  if (p.SCHWINDEN == 1)
    b.zeile(mit(txt(6255, "Schwinden bei Stahlbeton ist berücksichtigt:") + " " + txt(6254, " eps(o/oo)="),
                p.SCHWINDMASS, 2));
  if (p.BETONZUG == 2) b.zeile(txt(6256, "Tension Stiffening ist mit Betonzug berücksichtigt"));
  if (p.BETONZUG == 3) b.zeile(txt(6257, "Betonzug ist bis f_ctm berücksichtigt"));
  if (p.KURVE_STAHL == 4) b.zeile(txt(7351, "Tension Stiffening ist mit Stahlzug berücksichtigt"));
  // These lines appear once a stiffness iteration has run. The material factors come from the
  // ultimate set when the stiffness is taken from that state, otherwise from the serviceability
  // set.
  if (RAHMEN_MODELL.ISTUFE > 0) {
    const bool gzt = p.BIEGESTEIFIGKEIT == 1;
    b.zeile(mit(txt(6258, "Nichtlineare Steifigkeits-Iterationen:"), RAHMEN_MODELL.ISTUFE));
    b.zeile(mit(txt(6160, "Materialgesetz Stahl:") + " " + codetext(STB_GET_TEXT_STAHLKURVE, p.KURVE_STAHL) +
                    " gamma =",
                gzt ? p.GAMMA_S_GZT : p.GAMMA_S_GZG, 2));
    b.zeile(mit(txt(6153, "Materialgesetz Beton:") + " " + codetext(STB_GET_TEXT_BETONKURVE, p.KURVE_BETON) +
                    " gamma =",
                gzt ? p.GAMMA_C_GZT : p.GAMMA_C_GZG, 2));
  }
  // Fire design is mentioned for the two timber results only.
  if ((k == 19 || k == 20) && p.BRAND == 1) {
    const std::string t = p.BRANDSEITEN == 2   ? txt(6259, "Brandbemessung: 3-seitig, oben nicht, F")
                          : p.BRANDSEITEN == 3 ? txt(6260, "Brandbemessung: 3-seitig, unten nicht, F")
                                               : txt(6261, "Brandbemessung: 4-seitig, F");
    b.zeile(mit(t, static_cast<std::int64_t>(std::llround(p.BRANDDAUER))));
  }
  if (b.status != 0) return 1;
  // Reactions may be summed over load cases only when the analysis is linear, so this table is
  // tied to first-order theory.
  if (k >= 5 && k <= 7 && p.THEORIE_ORDNUNG == 1 && reaktionstabelle(b) != 0) return 1;
  if (k == 1 && querschnittstabelle(b) != 0) return 1;
  return b.status;
}

// Shows a submenu and turns the entry into a result code by adding an offset: entry 3 of the
// internal forces with offset 1 gives 4, the moment. On cancel it returns 1 and leaves the code
// alone.
std::int64_t wahl_plus(std::int64_t titel_nr, std::string_view titel,
                       std::initializer_list<std::pair<std::int64_t, std::string_view>> e, std::int64_t& merk,
                       std::int64_t plus, bool groesse) {
  if (kzeichnen::wahl(titel_nr, titel, e, merk) != 0) return 1;
  RA_AUSW_ZUSTAND.KENNUNG = merk + plus;
  // Set for internal forces, reactions and deformations, where the entry number itself is also
  // kept as the quantity.
  if (groesse) RA_AUSW_ZUSTAND.GROESSE = merk;
  return 0;
}

}  // namespace

namespace krahmen {

// Collects the load case numbers from column 10 of the load records into a table of fixed size;
// the scan ends when it is full. Positions in this list are what the load selection and the rows
// of the reaction table refer to.
std::vector<std::int64_t> lastfallliste() {
  std::int64_t tab[kMaxLastfaelle]{};
  std::int64_t n = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl && n < kMaxLastfaelle; ++r) {
    if (E_FELD.typ(r) != TYP_LAST) continue;
    std::int64_t pos = 0;
    MIZINS(1, E_FELD.I(r, 10), kMaxLastfaelle, 1, tab, pos, n);
  }
  return std::vector<std::int64_t>(tab, tab + n);
}

// Puts every menu back to its default entry by assigning a fresh record.
void auswertung_menues_zuruecksetzen() { G = Menues{}; }

int rahmen_neu_zeichnen() {
  if (TYPMARK(TYP_STAB) != 0 || TYPMARK(TYP_LAGER) != 0) return 1;
  return AELEM(1) != 0 ? 1 : 0;
}

}  // namespace krahmen

// Finds the largest absolute value of each result over all members, and on the way the set of
// materials in use as bits. A member whose record cannot be read is skipped.
void RA_MAXWERTE() {
  auto& a = RA_AUSW_ZUSTAND;
  std::fill(a.MAXWERT.begin(), a.MAXWERT.end(), 0.0);
  a.MATERIAL = 0;
  auto& m = a.MAXWERT;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != krahmen::TYP_STAB) continue;
    std::int64_t n = r;
    if (RSLES(n) != 0) continue;
    const auto& e = RS_AKTUELL.ergebnis;
    switch (RS_AKTUELL.daten.i(krahmen::SD_MATERIAL)) {
      case 2: a.MATERIAL |= kAuswStahlbeton; break;
      case 3: a.MATERIAL |= kAuswStahl; break;
      case 4: a.MATERIAL |= kAuswHolz; break;
    }
    // Raises one maximum by the given columns of one result row. The value is taken without its
    // sign, so minima count as much as maxima.
    auto nimm = [&](int slot, int zeile, std::initializer_list<int> spalten) {
      for (int c : spalten) m[std::size_t(slot)] = std::max(m[std::size_t(slot)], std::fabs(e(zeile, c)));
    };
    // In rows 1 to 30 the column repeats in cycles of three. Row 5 gives c = 2 and so columns 2,
    // 5, 8 and 11.
    for (int k = 1; k <= 30; ++k) {
      const int c = (k - 1) % 3 + 1;
      nimm(k, k, {c, c + 3, c + 6, c + 9});
    }
    // From here on slot and row differ, as one row holds several quantities: row 31 feeds the
    // slots 31, 33, 36 and 37.
    nimm(31, 31, {1, 4, 7, 10});
    nimm(32, 32, {1, 7});
    nimm(33, 31, {2, 5, 8, 11});
    nimm(34, 33, {1, 2, 4, 5, 7, 8, 10, 11});
    nimm(35, 33, {3, 6, 9, 12});
    nimm(36, 31, {3, 6, 9, 12});
    nimm(37, 31, {5, 11});
    // Rows 34 to 38 each feed two slots. For s = 1 these are 38 and 43, for s = 5 they are 42 and
    // 47, the highest index used.
    for (int s = 1; s <= 5; ++s) {
      nimm(37 + s, 33 + s, {1, 2, 4, 5, 7, 8, 10, 11});
      nimm(42 + s, 33 + s, {3, 6, 9, 12});
    }
  }
  // A display scale of 2 halves every maximum. A scale that is not above 0 counts as 1, which also
  // avoids a division by zero.
  const double f = a.SKALIERUNG > 0 ? a.SKALIERUNG : 1.0;
  for (auto& w : m) w /= f;
}

// Writes the text block anew at the stored position. Mode 1 only renews a block that already
// exists; any other mode also creates the first one.
int RA_TEXTAUSGABE(const std::int64_t& modus) {
  if (modus == 1) {
    // One place is enough, as the only question is whether the group has any member.
    std::int64_t liste[1] = {0}, n = 1;
    GRPFIND(kTextgruppe, liste, n);
    if (n == 0) return 0;
  }
  // The old block goes first, otherwise the new lines would lie over it.
  if (OBJLOEVONBIS(kTextgruppe, 1, 1) != 0) return 1;
  // From here there is no early return: errors are collected in the status, so that object, group
  // and attributes are closed and restored on every path.
  SAVE_ATTRIBUTES();
  std::int64_t g = kTextgruppe, o = 1;
  int status = GRPBEG(g) != 0 || OBJBEG(o) != 0 ? 1 : 0;
  if (status == 0 && SV_TXTATT(1, 0.0025, 1, kAlLinks, kAlNormal, -1, 0, 0.8, 0.0, 1, 1, 0) != 0) status = 1;
  if (status == 0) {
    gint fehler = 0;
    double h = 0;
    // The line step follows the character height in force after the attributes are set. A height
    // of 0.25 gives a step of 0.375.
    GQCHH(fehler, h);
    Block b;
    b.x = RA_AUSW_ZUSTAND.TEXT_X;
    b.y = RA_AUSW_ZUSTAND.TEXT_Y;
    b.schritt = 1.5 * h;
    status = bloecke(b);
  }
  OBJEND();
  GRPEND();
  RESTORE_ATTRIBUTES();
  return status;
}

// Main menu of the evaluation. Cancelling any prompt returns 0 without a redraw; after a full
// choice come the maxima, the drawing and the text block.
int RA_AUSWERTUNG() {
  if (CHECK(1) != 0) return 1;
  auto& a = RA_AUSW_ZUSTAND;
  if (kzeichnen::wahl(6085, "Rahmen Auswertung",
                      {{6086, "System"},
                       {6087, "Skalierung"},
                       {6088, "Schnittgrößen"},
                       {6089, "Auflager"},
                       {6090, "Verformungen"},
                       {6091, "Stahlbeton"},
                       {6092, "Holz"},
                       {6093, "Stahl"},
                       {7354, "Spannungen"}},
                      G.haupt) != 0)
    return 0;
  const std::int64_t wahl = G.haupt;
  switch (wahl) {
    case 1:
      a.KENNUNG = 1;
      break;
    case 2:
      // The result code stays as it is, so the result shown last is drawn again with the new
      // factor.
      if (kzeichnen::zahl(6094, "Skalierungsfaktor für die Darstellung", a.SKALIERUNG, 0.1, 10.0, 2) != 0) return 0;
      break;
    case 3:
      if (wahl_plus(6095, "Rahmen Auswertung Schnittgrößen",
                    {{6096, "max/min_N"}, {6097, "max/min_V"}, {6098, "max/min_M"}}, G.schnitt, 1, true))
        return 0;
      break;
    case 4:
      if (wahl_plus(6099, "Rahmen Auswertung Auflager",
                    {{6100, "max/min_Ax"}, {6101, "max/min_Ay"}, {6102, "max/min_Ma"}}, G.auflager, 4, true))
        return 0;
      break;
    case 5:
      // Offset 7 gives the codes 8 to 13; the fourth entry, the picture, becomes 11.
      if (wahl_plus(6103, "Rahmen Auswertung Verformungen",
                    {{6104, "max/min_vx"},
                     {6105, "max/min_vy"},
                     {6106, "max/min_phi"},
                     {6107, "Bild"},
                     {6108, "max/min_u"},
                     {6109, "max/min_w"}},
                    G.verformung, 7, true))
        return 0;
      break;
    case 6:
      // Offset 13 gives 14 to 17. The design menus do not set the quantity, and no limit state is
      // asked for afterwards.
      if (wahl_plus(6110, "Rahmen Auswertung Stahlbeton",
                    {{6111, "Bemess_M+N"}, {6112, "Bemess_V"}, {6113, "EI"}, {6425, "EA"}}, G.stahlbeton, 13,
                    false))
        return 0;
      break;
    case 7:
      if (wahl_plus(6116, "Rahmen Auswertung Holz", {{6117, "Nachweis_M+N"}, {6118, "Nachweis_V"}}, G.holz, 18,
                    false))
        return 0;
      break;
    case 8:
      if (wahl_plus(6119, "Rahmen Auswertung Stahl", {{6120, "Nachweis_M+N"}, {6121, "Nachweis_V"}}, G.stahl, 24,
                    false))
        return 0;
      break;
    case 9:
      if (wahl_plus(7355, "Rahmen Auswertung Spannungen", {{7356, "Normalspannung"}, {7357, "Schubspannung"}},
                    G.spannung, 30, false))
        return 0;
      break;
  }
  // The codes chosen here are those whose text names a limit state. The combination is asked for
  // serviceability alone.
  if ((wahl >= 3 && wahl <= 5) || wahl == 9) {
    // The menu works on a clamped copy: it opens at a valid entry, and the stored state changes
    // only after a confirmed choice.
    std::int64_t gz = std::clamp<std::int64_t>(a.GRENZZUSTAND, 1, 3);
    if (kzeichnen::wahl(6122, "Grenzzustand",
                        {{6123, "Tragfähigkeit"}, {6124, "Gebrauchstauglichkeit"}, {6125, "Lagesicherheit"}},
                        gz) != 0)
      return 0;
    a.GRENZZUSTAND = gz;
    if (gz == 2) {
      std::int64_t c = std::clamp<std::int64_t>(a.KOMBINATION, 1, 3);
      if (kzeichnen::wahl(6126, "Gebrauchstauglichkeit",
                          {{6127, "seltene Kombination"},
                           {6128, "häufige Kombination"},
                           {6129, "quasi ständige Kombination"}},
                          c) != 0)
        return 0;
      a.KOMBINATION = c;
    }
  }
  // The system view shows no result values and so needs no maxima.
  if (wahl != 1) RA_MAXWERTE();
  if (krahmen::rahmen_neu_zeichnen() != 0) return 1;
  return RA_TEXTAUSGABE(1);
}

// Asks for the upper left corner of the text block and writes the block there. A cancelled prompt
// keeps the old position and the old block.
int RA_TEXTORT() {
  if (CHECK(1) != 0) return 1;
  double x0 = 0, y0 = 0, x = 0, y = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(6216, "Linke obere Ecke der Textausgabe"), x, y, p, x0, y0, 1) != 0) return 0;
  RA_AUSW_ZUSTAND.TEXT_X = x;
  RA_AUSW_ZUSTAND.TEXT_Y = y;
  // Mode 0 writes the block even when none exists yet, which is how it first enters the drawing.
  const std::int64_t null = 0;
  return RA_TEXTAUSGABE(null);
}
