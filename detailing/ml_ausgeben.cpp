// The mesh list's outputs: command 25/13 "ML ausgeben" (drawn into the plan,
// on printer pages, or as the text file LISTE_1.MAT), the drawing of the
// whole list into the plan and on pages, and the preview of the cutting
// plans on the screen (25/18).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/befehlstabelle.h"
#include "core/system/system_blocks.h"
#include "detailing/mattenbefehle.h"
#include "detailing/ml_optimieren.h"
#include "detailing/sl_listen.h"
#include "detailing/stahlliste.h"
#include "dialogue/auswahl.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/liste.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "graphics/bildaufbau.h"
#include "graphics/gks.h"
#include "graphics/zoom.h"
#include "plans/massstab.h"
#include "plans/plotten.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste_daten.h"
#include "reinforcement/stahlkatalog.h"

using kzeichnen::txt;

namespace {

// Builds the mesh list anew and outputs it into the plan, on printer pages or as a text file, or
// previews the cutting plans on the screen. ML_AUSGEBEN asks for target and factor, then calls
// ml_textdatei or ML_ZEICHNEN; the latter asks for the support baskets and branches to in_den_plan
// or auf_seiten, which reaches seiten through ml_seiten. The steps share MATTENLISTE for the
// entries and LISTEN_LAYOUT for mode, scale and positions, so these must be set before the drawing
// routines run. The struct g keeps the answers between calls.
constexpr int kListenEinheit = 44;          // the general sequential-file unit of listings
constexpr std::int64_t kGruppe = 201;       // the element group of the mesh list in the plan
constexpr std::int64_t kFolie = 802;        // printed list pages
constexpr std::int64_t kKopfLaenge = 88;    // the column lines reach the weight column

// Kept for the program run.
struct Ausgabe {
  std::int64_t ziel = 2;                    // 1 plan, 2 printer, 3 file
  std::string datei = "LISTE_1.MAT";
  std::int64_t nebeneinander = 5;           // cutting-plan sketches side by side in the plan
} g;

// Decides both the unit line of the text file's head and the format of its lengths, which must
// agree.
bool mm_einstellung() { return MATTEN_VERLEGEART == 1; }

// A point prompt with grid rounding and the rubber band from (x0, y0).
int eckpunkt(std::int64_t nr, std::string_view text, double x0, double y0, double& x, double& y) {
  // The start point is also the first suggestion for the answer. A number of 0 means there is no
  // entry in the message table, so the text itself is converted and shown.
  x = x0, y = y0;
  return BSRAST(nr > 0 ? txt(nr, text) : kbase::L1(text), x, y, x0, y0, 1);
}

// The support baskets of the list: their number, and per basket type its
// group, record and count, picked from the APSTA.CAD table. 0 answered,
// 1 cancelled (what was entered before stays), 2 refused (the table is
// short).
int koerbe_fragen() {
  auto& u = UKORB_LISTE;
  std::int64_t n = u.UKORB_TYPEN;
  if (kzeichnen::ganzzahl(1876, "Anzahl Unterstützungskorb-Typen", n, 0, kUkorbTypen) != 0) return 1;
  // The groups name records up to 309: a shorter table gives no baskets.
  if (n > 0 && !kmatten::ukorb_tabelle_vollstaendig()) return 2;
  u.UKORB_TYPEN = n;
  for (std::int64_t i = 1; i <= n; ++i) {
    std::int64_t satz = 0;
    // The key from the last run finds the record to suggest. A result below 1 falls back to record
    // 1, which gives a slot not yet filled a valid group to start from.
    APSTA_SUCHEN(u.UKORB_SCHLUESSEL[std::size_t(i)], satz);
    if (satz < 1) satz = 1;
    std::int64_t gruppe = kmatten::ukorb_gruppe(satz);
    if (kzeichnen::wahl(1883, "Unterstützungskorb-Typ",
                        {{1877, "U"},
                         {1878, "SBA"},
                         {1879, "S"},
                         {1880, "DBV-DK"},
                         {1881, "DBV-DS"},
                         {1882, "DBV-DT"},
                         {0, "DBV-BK"},
                         {0, "DBV-BS"},
                         {0, "DBV-BT"},
                         {0, "DBV-DKI"}},
                        gruppe) != 0)
      return 1;
    // Groups count from 1, the table from 0. A group is a run of consecutive records, given by its
    // first record and its length.
    const auto lauf = kmatten::UKORB_GRUPPEN[std::size_t(gruppe - 1)];
    std::string namen;
    for (std::int64_t k = 0; k < lauf.anzahl; ++k) {
      std::int64_t schluessel = 0;
      double wert = 0.0;
      char name[kUkorbName];
      APSTA_WERT(lauf.erster + k, schluessel, wert, name, std::int64_t(kUkorbName));
      // The names are appended at full width without separators, because the list dialog steps
      // through the string by kUkorbName characters.
      namen.append(name, kUkorbName);
    }
    // Turns the record into a position within the chosen group. In a run of 6 records from 20,
    // record 22 is position 3; record 5, left over from another group, gives -14 and so falls back
    // to 1.
    std::int64_t wahl = satz - lauf.erster + 1;
    if (wahl < 1 || wahl > lauf.anzahl) wahl = 1;
    if (BSWAHLD(txt(1884, "Unterstützungskorb-Typ"), namen.data(), std::int64_t(kUkorbName), lauf.anzahl, wahl) != 0)
      return 1;
    const std::int64_t gewaehlt = lauf.erster + std::clamp<std::int64_t>(wahl, 1, lauf.anzahl) - 1;
    char name[kUkorbName];
    // Key and weight go straight into the list and come from the same record as the name, so the
    // three stay together.
    APSTA_WERT(gewaehlt, u.UKORB_SCHLUESSEL[std::size_t(i)], u.UKORB_GEWICHT[std::size_t(i)], name,
               std::int64_t(kUkorbName));
    u.UKORB_NAME[std::size_t(i)] = std::string(name, kUkorbName);
    // A count of 0 would lie below the prompt's lower bound, so the suggestion starts at 1.
    std::int64_t anzahl = std::max<std::int64_t>(u.UKORB_ANZAHL[std::size_t(i)], 1);
    if (kzeichnen::ganzzahl(1885, "Anzahl dieses Typs", anzahl, 1, 100000) != 0) return 1;
    u.UKORB_ANZAHL[std::size_t(i)] = anzahl;
  }
  return 0;
}

// "Anzahl Matten nebeneinander": 1..10 or "beliebig" (1..100). 1 cancelled.
int nebeneinander_fragen() {
  // Menu items 1 to 10 equal the number of sketches, and 11 stands for a free number. A remembered
  // 25 therefore offers item 11.
  std::int64_t w = g.nebeneinander >= 1 && g.nebeneinander <= 10 ? g.nebeneinander : 11;
  if (kzeichnen::wahl(1886, "Anzahl Matten nebeneinander",
                      {{1887, "1"},
                       {1888, "2"},
                       {1889, "3"},
                       {1890, "4"},
                       {1891, "5"},
                       {1892, "6"},
                       {1893, "7"},
                       {1894, "8"},
                       {1895, "9"},
                       {1896, "10"},
                       {1897, "beliebig"}},
                      w) != 0)
    return 1;
  if (w == 11) {
    w = 11;
    if (kzeichnen::ganzzahl(1886, "Anzahl Matten nebeneinander", w, 1, 100) != 0) return 1;
  }
  // A free answer of 7 is stored like item 7 and is offered as that item next time.
  g.nebeneinander = w;
  return 0;
}

// The list into the plan as group 201. 0 done or cancelled at a prompt that
// keeps nothing; 1 failed.
int in_den_plan() {
  auto& l = LISTEN_LAYOUT;
  double massstab = 0.0;
  if (Q_ACTMAS(massstab) != 0 || !(massstab > 0.0)) return 1;
  l.LISTE_MASSSTAB = massstab;
  l.LISTE_MODUS = 1;
  l.SEITE_X0 = l.TABELLE_Y0 = 0.0;
  // Converts sheet sizes to plan sizes. With a reference of 50, a plan scale of 100 gives the
  // factor 2.
  l.LISTE_FAKTOR = massstab / l.LISTE_BEZUG;
  const bool eintraege = MATTENLISTE.ML_EINTRAEGE >= 1;
  double x = 0.0, y = 0.0, x0 = 0.0, y0 = 0.0;
  // Both prompts come before group 201 is touched, so a cancel here keeps the list drawn earlier
  // and answers 0. The corner prompts further down come after that and answer 1.
  if (eintraege) {
    if (nebeneinander_fragen() != 0) return 0;
    INILOC(x0, y0);
    if (eckpunkt(0, "linke obere Ecke der 1. Matte", x0, y0, x, y) != 0) return 0;
  }
  GRPLOE(kGruppe);
  std::int64_t gruppe = kGruppe;
  if (GRPBEG(gruppe) != 0) return 1;
  // Closes the group on each return from here on, the early ones included. It is declared after
  // GRPBEG has succeeded, so a group that was not opened is not closed.
  struct Gruppe {
    ~Gruppe() { GRPEND(); }
  } ende;
  if (eintraege) {
    // The row limit of 10000 is far above the usual count, so in practice the number side by side
    // shapes the drawing.
    if (ML_OPTIMIEREN(1, x, y, 10000, g.nebeneinander) != 0) return 1;
    double tx = 0.0, ty = 0.0;
    if (eckpunkt(1898, "linke obere Ecke der Gesamttabelle", x, y, tx, ty) != 0) return 1;
    ML_ZUSAMMENSTELLUNG(tx, ty);
  }
  if (UKORB_LISTE.UKORB_TYPEN != 0) {
    INILOC(x0, y0);
    double tx = 0.0, ty = 0.0;
    if (eckpunkt(1899, "linke obere Ecke der U-Korb-Tabelle", x0, y0, tx, ty) != 0) return 1;
    ML_UKORB_TABELLE(tx, ty);
  }
  // Fills STAHLLISTE, so its count may be read only afterwards. The plan has no page end, which is
  // why the table is drawn in one piece from 1 to n.
  if (SL_ERSTELLEN(2) != 0) return 1;
  if (STAHLLISTE.n >= 1) {
    INILOC(x0, y0);
    double tx = 0.0, ty = 0.0;
    if (eckpunkt(1900, "linke obere Ecke der Bügelmatten-Tabelle", x0, y0, tx, ty) != 0) return 1;
    BUEGELMATTEN_TABELLE(tx, ty, 1, STAHLLISTE.n);
  }
  return 0;
}

// The pages of ML_SEITEN. 0 done, 1 ended early (the layer is restored by
// the caller's guard).
int seiten(std::int64_t typ, std::int64_t wkid, std::int64_t verbindung) {
  // The head distances must be set before the page is arranged and the first head drawn, and
  // KOPF_UNTERKANTE is read after LISTE_KOPF, since the tables start below it.
  auto& l = LISTEN_LAYOUT;
  LISTE_KOPF_LESEN(1);
  l.KOPF_ABSTAND = 0.2;
  l.KOPF_ZEILENABSTAND = 0.2;
  l.KOPF_HOEHE = 3.7;
  if (kstb::druckseite_einrichten(typ, wkid, verbindung) != 0) return 1;
  l.SEITE_NR = 1;
  LISTE_KOPF(1, l.SEITE_NR);
  const auto& s = l.SEITE_FENSTER;
  const double xl = s[0] + l.LISTE_RAND;
  // Places the right-hand table against the right margin. With s[0] = 0, s[1] = 30, a margin of 1
  // and a table width of 12 it starts at 17 and ends at 29.
  const double xr = s[0] + l.LISTE_RAND + (s[0] + s[1] - l.TABELLE_BREITE) - 2.0 * l.LISTE_RAND;
  const double yt = l.KOPF_UNTERKANTE - 0.35 - l.KOPF_ABSTAND - l.LISTE_ABSTAND;
  double x = xl, yu = yt;
  if (MATTENLISTE.ML_EINTRAEGE >= 1) {
    // The conversion cuts off fractions, so a sketch counts only when it fits whole: 23.9 of
    // height with 6 per sketch gives 3 rows.
    const auto zeilen = std::int64_t((yt - s[2]) / (l.SKIZZE_HOEHE + l.SKIZZE_DY));
    const auto spalten = std::int64_t((s[1] - xl) / (l.SKIZZE_BREITE + l.SKIZZE_DX));
    if (ML_OPTIMIEREN(2, xl, yt, zeilen, spalten) != 0) return 1;
    double y = yt;
    // The y passed in comes back as the lower end of the table, hence the copy of yt, which is
    // needed again below.
    ML_ZUSAMMENSTELLUNG(xl, y);
    yu = y;
    // The basket table takes the right column when the summary fills the left one; without mesh
    // entries it stays on the left.
    x = xr;
  }
  double y = yt;
  ML_UKORB_TABELLE(x, y);
  // y grows upwards, so the smaller value is the lower end of the two tables. The stirrup table
  // starts below it in both columns.
  yu = std::min(yu, y);
  if (SL_ERSTELLEN(2) != 0) {
    kstb::druck_abbrechen();
    return 1;
  }
  // The stirrup meshes, three table rows each: below the tables in the left
  // column, then the right one, then on further pages.
  const double zeile = 3.0 * l.TABELLE_ZEILE * l.LISTE_FAKTOR;
  // Rows of room on the first page and on a further one. With a row height of 1.5, a free height
  // of 24 gives r2 = 16. r1 can drop to 0 or below when the tables fill the page; the distribution
  // then starts on page 1.
  const auto r1 = std::int64_t((yu - s[2] - l.LISTE_ABSTAND) / zeile), r2 = std::int64_t((yt - s[2]) / zeile);
  std::int64_t seite = 0;
  for (const auto& t : kstb::buegelmatten_verteilung(STAHLLISTE.n, r1, r2)) {
    // Pieces arrive in page order. The old page is ended and the new head drawn before the first
    // piece of a page.
    if (t.seite != seite) {
      if (LISTENSEITE_ENDE(1) != 0) return 1;
      ++l.SEITE_NR;
      LISTE_KOPF(1, l.SEITE_NR);
      seite = t.seite;
    }
    BUEGELMATTEN_TABELLE(t.rechts ? xr : xl, seite == 0 ? yu - l.LISTE_ABSTAND : yt, t.erste, t.letzte);
  }
  // The argument 0 marks the last page; the page change above passes 1 because another follows.
  return LISTENSEITE_ENDE(0);
}

// The whole list on printer pages. 0 done or cancelled at a text prompt,
// 1 failed.
int auf_seiten() {
  auto& l = LISTEN_LAYOUT;
  l.LISTE_MODUS = 0;
  std::int64_t ziel = 0, typ = 0, wkid = 0, verbindung = 0;
  if (PLOTZIEL(ziel, typ, wkid, verbindung) != 0) return 1;
  // The service for the project text may be unset; the prompt then gets an empty suggestion.
  const std::string_view projekt =
      kstb::SL_AUSGABE_DIENSTE.projekttext ? kstb::SL_AUSGABE_DIENSTE.projekttext() : std::string_view();
  if (kstb::kopftext(1901, "Projekt", LISTE_PROJEKT, projekt) != 0) return 0;
  if (kstb::kopftext(1902, "Bauteil", LISTE_BAUTEIL, "") != 0) return 0;
  if (kstb::kopftext(1903, "Plan", LISTE_PLAN, kdb::plan_name()) != 0) return 0;
  if (kstb::kopftext(1904, "Text unter dem Kopf auf allen Seiten", LISTE_UNTERTEXT, "") != 0) return 0;
  int ergebnis = 0;
  // The result leaves the bracket through the captured variable, so a failure inside still reaches
  // the caller after the bracket has ended.
  kstb::druckklammer([&] { ergebnis = kstb::ml_seiten(ziel, typ, wkid, verbindung); });
  return ergebnis;
}

// A length of the text file: metres with three decimals, or whole
// millimetres.
std::string laenge(double m, bool mm) {
  // Both formats are seven columns wide, so the rest of the line keeps its place: 6.0 becomes "
  // 6.000" or "   6000". Rounding keeps a product such as 2149.9999 at 2150.
  return mm ? kbase::fwrite("(I7)", {std::int64_t(std::llround(m * 1000.0))}) : kbase::fwrite("(F7.3)", {m});
}

}  // namespace

namespace kstb {

// Fills left, then right, page after page, taking one row off each column for the head. For n =
// 10, r1 = 4, r2 = 6, page 0 holds 1-3 left and 4-6 right; page 1 has room for 5 per column and
// takes 7-10 on the left.
std::vector<Tabellenstueck> buegelmatten_verteilung(std::int64_t n, std::int64_t r1, std::int64_t r2) {
  std::vector<Tabellenstueck> v;
  std::int64_t naechste = 1, seite = 0;
  auto spalte = [&](bool rechts, std::int64_t platz) {
    const std::int64_t k = std::min(platz, n - naechste + 1);
    // No room or nothing left adds no piece, so the result has no empty tables and the first
    // number never exceeds the last.
    if (k < 1) return;
    v.push_back({seite, rechts, naechste, naechste + k - 1});
    naechste += k;
  };
  spalte(false, r1 - 1);
  spalte(true, r1 - 1);
  // A page without room for one row would never end.
  while (naechste <= n && r2 > 1) {
    ++seite;
    spalte(false, r2 - 1);
    spalte(true, r2 - 1);
  }
  return v;
}

void detail::ml_ausgabe_zuruecksetzen() { g = Ausgabe{}; }

int ml_seiten(std::int64_t ziel, std::int64_t typ, std::int64_t wkid, std::int64_t verbindung) {
  // Leaves before the layer is switched, so a missing target has no effect and counts as done.
  if (ziel < 1) return 0;
  kstb::ListenFolie folie(kFolie);
  return seiten(typ, wkid, verbindung);
}

int ml_textdatei(const std::string& name) {
  auto& ml = MATTENLISTE;
  const bool mm = mm_einstellung();
  const auto& p = PROJEKTPFADE;
  const std::string plan = kbase::pad(kbase::trim_right(kdb::plan_name()), 40);
  LISTE_KOPF_INIT(kListenEinheit, 62, 0, 0, kzeichnen::programmtitel(), p.projektdatei, plan,
                  kzeichnen::listenvorlage());
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  // Written whole: the old list stays until the new one is complete.
  o.whole = true;
  if (kbase::unit_open(kListenEinheit, name, o) != 0) {
    kdialog::oeffnungsfehler_melden(errno, name);
    return 1;
  }
  std::string kopf;
  kopf += kbase::pad(txt(1845, "        POS  ANZAHL     ART                        LAENGE    BREITE          GES.GEWICHT"),
                     std::size_t(kKopfLaenge));
  kopf += kbase::pad(mm ? txt(1848, std::string(53, ' ') + "(mm)      (mm)                 (kg)")
                        : txt(1846, std::string(54, ' ') + "(m)       (m)                 (kg)"),
                     std::size_t(kKopfLaenge));
  kopf += kbase::pad(txt(1847, std::string(7, ' ') + std::string(81, '-')), std::size_t(kKopfLaenge));
  // The three head lines are handed over as one block without line ends, so the block must be
  // exactly 3 times 88 = 264 characters.
  kopf.resize(std::size_t(3 * kKopfLaenge), ' ');
  LISTE_SCHREIBEN(5, 0, 1, 3, kopf.data(), kKopfLaenge);
  for (std::int64_t i = 1; i <= ml.ML_EINTRAEGE; ++i) {
    auto& e = ml.E(i);
    // Changes the built list itself: 4 pieces with factor 3 become 12, and a second call on the
    // same list would make 36. ML_AUSGEBEN builds the list anew before each output, so the factor
    // applies once there.
    e.ML_STUECK *= ml.ML_GESAMTFAKTOR;
    LISTE_ZEILEN(3, 1, 0, 3, kopf.data(), kKopfLaenge);
    const std::int64_t nr = kmatten::mattennummer(e.ML_MATTENNR);
    std::string art(25, ' ');
    MATTE_NAME(nr, art);
    double gewicht = 0.0;
    MATTE_WERT(nr, kmatten::GEWICHT, gewicht);
    // The count already includes the factor. A catalogue value of 3, a mesh of 6.0 by 2.0 and 4
    // pieces give 3 * 12 * 4 = 144.
    gewicht *= e.ML_HOEHE * e.ML_BREITE * e.ML_STUECK;
    // Position and count are held as doubles and are rounded to whole numbers for the integer
    // columns.
    const std::string zeile = kbase::fwrite("(7X,I5,I8,5X,A25)", {std::int64_t(std::llround(e.ML_POS)),
                                                                      std::int64_t(std::llround(e.ML_STUECK)), art}) +
                              " " + laenge(e.ML_HOEHE, mm) + "   " + laenge(e.ML_BREITE, mm) + std::string(12, ' ') +
                              kbase::fwrite("(F9.3)", {gewicht});
    kbase::unit_write_line(kListenEinheit, zeile);
  }
  LISTE_ENDE();
  // Reports a failed write that shows up when the file is completed; the name is given in the
  // message.
  if (kbase::unit_close(kListenEinheit) != 0) {
    kdialog::schreibfehler_melden(errno, name);
    return 1;
  }
  return 0;
}

}  // namespace kstb

void ML_SEITEN(const std::int64_t& ziel, const std::int64_t& typ, const std::int64_t& wkid,
               const std::int64_t& verbindung) {
  kstb::ml_seiten(ziel, typ, wkid, verbindung);
}

int ML_ZEICHNEN(const std::int64_t& art) {
  const kstb::ListenAusgabe ausgabe;
  // Drawing takes the factor from the layout block and leaves the counts in the list unmultiplied,
  // unlike the text file.
  LISTEN_LAYOUT.ML_FAKTOR = MATTENLISTE.ML_GESAMTFAKTOR;
  // The baskets answer 2 for a refusal and 1 for a cancel, while a command answers 1 for failed
  // and 0 for cancelled, so the two are mapped here.
  if (const int k = koerbe_fragen(); k != 0) return k == 2 ? 1 : 0;
  return art == 1 ? in_den_plan() : auf_seiten();
}

int ML_AUSGEBEN() {
  if (ML_ERSTELLEN() != 0) return 1;
  LISTEN_LAYOUT.LISTE_MODUS = 0;
  std::int64_t ziel = g.ziel;
  if (kzeichnen::wahl(1836, "ML ausgeben", {{1837, "zeichnen Plan"}, {1838, "zeichnen Drucker/Plotter"}, {1839, "Datei"}},
                      ziel) != 0)
    return 0;
  g.ziel = ziel;
  if (ziel == 3) {
    // The name as typed: a folder keeps its spelling.
    for (;;) {
      std::string t = g.datei;
      if (kdialog::bsname(txt(1840, "Dateiname (z.B. LISTE_1.MAT)"), t, 80) != 0) return 0;
      // An empty name, a leading blank or a refusal by TDATNAM asks again, starting from the last
      // accepted name and not from the rejected one. The empty test must come first, as t[0] is
      // read after it.
      if (kbase::trim_right(t).empty() || t[0] == ' ' || TDATNAM(kbase::trim_right(t)) != 0) continue;
      g.datei = std::string(kbase::trim_right(t));
      break;
    }
  }
  auto& ml = MATTENLISTE;
  if (ml.ML_EINTRAEGE >= 1) {
    // Starts at 1 on each call and is not remembered, so an earlier multiple is not applied
    // unnoticed.
    std::int64_t faktor = 1;
    if (kzeichnen::ganzzahl(1841, "Faktor für gesamte ML (außer U-Körbe)", faktor, 1, 99999) != 0) return 0;
    ml.ML_GESAMTFAKTOR = double(faktor);
    // Turns a value other than 2 into 1, so the menu starts on an existing item.
    std::int64_t netto = ml.ML_NETTO == 2 ? 2 : 1;
    if (kzeichnen::wahl(1842, "Nettogewichte ausgeben ?", {{1843, "ja"}, {1844, "nein"}}, netto) != 0) return 0;
    ml.ML_NETTO = netto;
  }
  if (ziel == 3) return kstb::ml_textdatei(g.datei);
  return ML_ZEICHNEN(ziel) != 0 ? 1 : 0;
}

int ML_VORSCHAU() {
  auto& l = LISTEN_LAYOUT;
  l.LISTE_MODUS = 0;
  if (ML_ERSTELLEN() != 0) return 1;
  const gint schirm = kgks::KONFIG[1].wkid;
  GCLRWK(schirm, 1);
  // The window is 17 high and takes the screen's proportions, so sketches are not distorted: a
  // ratio of 1.6 makes it 27.2 wide. A height of 0 counts as square instead of dividing by it.
  const double a = ZOOMSTUFEN.hoehe > 0.0 ? ZOOMSTUFEN.breite / ZOOMSTUFEN.hoehe : 1.0;
  SETFENSTER(gint(l.LISTE_TRAFO), 0.0, 17.0 * a, 0.0, 17.0);
  const auto spalten = std::int64_t(17.0 * a / (l.SKIZZE_BREITE + l.SKIZZE_DX));
  const auto zeilen = std::int64_t(17.0 / (l.SKIZZE_HOEHE + l.SKIZZE_DY));
  // Zoom step and scale are borrowed for the preview and put back below. An early return added in
  // between would leave the screen in the list's window.
  const gint stufe = ZOOMSTUFEN.stufe;
  const std::int64_t massstab = CSYSI4.massstab;
  ZOOMSTUFEN.stufe = 1;
  CSYSI4.massstab = l.LISTE_TRAFO;
  kgks::stufenfenster_setzen(1);
  // The preview shows one plain list in sheet units, so the whole-list factor and the plan scale
  // are both neutral.
  MATTENLISTE.ML_GESAMTFAKTOR = 1.0;
  l.LISTE_FAKTOR = 1.0;
  l.LISTE_MASSSTAB = 1.0;
  ML_OPTIMIEREN(0, l.SKIZZE_DX, 17.0 - l.SKIZZE_DY, zeilen, spalten);
  // The step, its window and the scale must be back before RAHMEN and REDRAW, which bring the plan
  // onto the cleared screen again.
  ZOOMSTUFEN.stufe = stufe;
  GCLRWK(schirm, 1);
  kgks::stufenfenster_setzen(stufe);
  CSYSI4.massstab = massstab;
  RAHMEN(massstab);
  REDRAW();
  return 0;
}
