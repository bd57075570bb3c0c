// The bending list: table pages of ten positions with sketches, the summary
// page "ZUSAMMENSTELLUNG", and the X-length pages of the positions whose bars
// differ in length; on printer pages or side by side into the plan.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "detailing/sl_listen.h"
#include "detailing/stahlliste.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"
#include "reinforcement/meshes/liste.h"

using kzeichnen::txt;

namespace {

// The small bending list uses the same group and layer numbers. Beginning the group deletes its
// elements, so either list put into the plan replaces the other.
constexpr std::int64_t kGruppe = 203, kFolie = 801;
constexpr std::int64_t kZeilenJeSeite = 10;
// 4 x 81 gives 324 lines a page. At factor 1 a full column is 81 x 0.28 = 22.68 high and fits the
// 23.3 below the start line.
constexpr std::int64_t kXZeilenJeSpalte = 81, kXSpalten = 4;

double f() { return LISTEN_LAYOUT.LISTE_FAKTOR; }
double wn() { return 1.4 * f(); }
double ww() { return 2.0 * f(); }
double ws() { return 19.0 * f() - 6.0 * wn() - 2.0 * ww(); }

void text(double x, double y, const std::string& t) { LISTE_TEXT(x, y, 0.0, t); }

void linie(double x1, double y1, double x2, double y2, std::int64_t farbe, std::int64_t breite) {
  const double x[2] = {x1, x2}, y[2] = {y1, y2};
  LISTE_LINIE(2, x, y, farbe, 1, breite);
}

// Text presets of the table: height on paper, colour, width, centred.
void schrift(double hoehe, std::int64_t farbe, double expansion, gint h = kAlMitte, gint v = kAlHalb) {
  GSCHUP(0.0, 1.0);
  SV_TXTATT(0, hoehe, farbe, h, v, kstb::listenschrift(), 0, expansion, 0.0, farbe, 0, 0);
}

// Moves the plan's page origin and frame one page to the right.
void plan_weiter() {
  // Printer pages all start at the same origin, so only the plan moves on. The step of 20.5 leaves
  // 1.5 between tables 19 wide.
  if (LISTEN_LAYOUT.LISTE_MODUS != 1) return;
  LISTEN_LAYOUT.SEITE_X0 += 20.5 * f();
  LISTEN_LAYOUT.SEITE_URSPRUNG[0] += 20.5 * f();
}

// The table holds doubles, so the mark is tested against a small threshold instead of zero.
bool hat_xlaengen(std::int64_t i) { return STAHLLISTE.T(i, SL_XLAENGEN) > 0.01; }

// Loads the shape of position i into the shared shape state, which the sketch and the X-length
// table read afterwards. Call it directly before using them, since the next read replaces the
// shape.
bool form_lesen(std::int64_t i) {
  const std::int64_t zeile = std::llround(STAHLLISTE.T(i, SL_ZEILE));
  return BFLES(zeile) == 0 && BF_GEOMETRIE(zeile) == 0;
}

// Ends a page: on a printer the page-end query; 1 when cancelled.
int seitenende(std::int64_t mehr) {
  // In the plan there is no query and no page to close, so the list simply goes on.
  if (LISTEN_LAYOUT.LISTE_MODUS == 1) return 0;
  return LISTENSEITE_ENDE(mehr);
}

// The X-length pages: 4 columns of 81 lines a page; a table longer than a
// page goes on over the next pages, under its title again. 0, 1 ended early.
int xlaengen_seiten() {
  auto& l = LISTEN_LAYOUT;
  const double zeile_h = 0.28 * f();
  // benutzt counts the lines taken on the whole page over all columns, and spalte is the current
  // column from 0. Only seite_beginnen resets them; they are handed to XLISTE_AUSGABE with each
  // piece.
  std::int64_t benutzt = 0, spalte = 0;
  double x = 0.0, oben = 0.0;
  // The origin must move before the heading is drawn and before x and oben are taken from it, or
  // the plan page would land on the previous one.
  auto seite_beginnen = [&] {
    plan_weiter();
    l.SEITE_NR += 1;
    LISTE_KOPF(1, l.SEITE_NR);
    x = l.SEITE_X0 + 0.5 * f();
    oben = l.TABELLE_Y0 - f();
    benutzt = spalte = 0;
  };
  // Begins a page without looking for a table first; the caller comes here only when at least one
  // position has X-lengths.
  seite_beginnen();
  constexpr std::int64_t platz = kXZeilenJeSpalte * kXSpalten;
  for (std::int64_t i = 1; i <= STAHLLISTE.n; ++i) {
    if (!hat_xlaengen(i)) continue;
    if (!form_lesen(i)) {
      // The printer page is still open at this point and has to be dropped; the plan has none.
      if (l.LISTE_MODUS != 1) kstb::druck_abbrechen();
      return 1;
    }
    // Valid only after form_lesen, which fills the shape state. With no lines the loop below is
    // skipped and the position leaves nothing on the page.
    const std::int64_t zeilen = std::min<std::int64_t>(kbew::BF_ZUSTAND.xn, kbew::kXZeilen);
    const std::int64_t pos = std::llround(STAHLLISTE.T(i, SL_POS));
    std::int64_t erste = 1;
    while (erste <= zeilen) {
      std::int64_t frei = platz - benutzt;
      const std::int64_t noetig = zeilen - erste + 1 + 2;  // title and headers
      // A table that fits on a fresh page starts on one; a longer one fills
      // what is left and goes on.
      if (frei < noetig && (noetig <= platz || frei < 3)) {
        if (seitenende(1) != 0) return 1;
        seite_beginnen();
        frei = platz;
      }
      // Two of the free lines go to title and headers. With 24 free and 400 lines to write, the
      // first piece ends at 1 + 24 - 3 = 22. The test for fewer than 3 free lines above guarantees
      // at least one line a piece, so the loop advances.
      const std::int64_t letzte = std::min(zeilen, erste + frei - 2 - 1);
      schrift(0.002, 1, 1.0, kAlLinks, kAlOben);
      // Counts only the lines used in the current column: with benutzt 100 and spalte 1 that is
      // 100 - 81 = 19 lines, or 5.32 below oben at factor 1.
      const double y = oben - double(benutzt - spalte * kXZeilenJeSpalte) * zeile_h;
      XLISTE_AUSGABE(l.LISTE_MODUS, x, y, pos, 1, 0.2 * f(), kXZeilenJeSpalte, 4.75 * f(), oben, benutzt, spalte,
                     erste, letzte);
      erste = letzte + 1;
    }
  }
  return seitenende(0);
}

}  // namespace

// Needs SEITE_X0, TABELLE_Y0 and ZEILENHOEHE, which BIEGELISTE_AUSGEBEN sets. The verticals span
// 11 row heights, one for the headings and ten for positions.
void BIEGELISTE_SPALTEN() {
  const auto& l = LISTEN_LAYOUT;
  const double x0 = l.SEITE_X0, y0 = l.TABELLE_Y0, r = l.ZEILENHOEHE;
  schrift(0.00245, 2, 0.8);
  // Verticals between the columns.
  const double xs[8] = {x0 + wn(),     x0 + 2 * wn(), x0 + 3 * wn(),        x0 + 4 * wn(),
                        x0 + 5 * wn(), x0 + 6 * wn(), x0 + 6 * wn() + ws(), x0 + 6 * wn() + ws() + ww()};
  for (double x : xs) linie(x, y0, x, y0 - 11.0 * r, 1, 1);
  const bool imp = kstb::imperial();
  const std::string zoll = txt(3525, "(in)");
  struct Titel {
    double mitte;
    std::string oben, unten;
  };
  const std::string dm(1, SONDERZEICHEN.z[1]);
  const Titel titel[9] = {
      {x0 + 0.5 * wn(), txt(1971, "Pos"), ""},
      {x0 + 1.5 * wn(), txt(1972, "Anzahl"), ""},
      {x0 + 2.5 * wn(), dm, imp ? zoll : txt(1973, "(mm)")},
      {x0 + 3.5 * wn(), txt(1974, "Länge"), imp ? zoll : txt(1975, "(m)")},
      {x0 + 4.5 * wn(), txt(1976, "dbr1"), imp ? zoll : txt(1977, "(cm)")},
      {x0 + 5.5 * wn(), txt(1978, "dbr2"), imp ? zoll : txt(1979, "(cm)")},
      {x0 + 6 * wn() + 0.5 * ws(), txt(1980, "dbr1 = Haken,Schlaufen,Bügel"),
       txt(1981, "dbr2 = Aufbiegungen u.a. Krümmungen")},
      {x0 + 6 * wn() + ws() + 0.5 * ww(), txt(1982, "Gesamtlänge"), imp ? zoll : txt(1983, "(m)")},
      {x0 + 6 * wn() + ws() + 1.5 * ww(), txt(1984, "Gewicht"), imp ? txt(3527, "(lbs)") : txt(1985, "(kg)")},
  };
  for (const auto& t : titel) {
    // The two heading lines sit at one and two thirds of the heading row; a title without a unit
    // leaves the lower one empty.
    text(t.mitte, y0 - r / 3.0, t.oben);
    text(t.mitte, y0 - 2.0 * r / 3.0, t.unten);
  }
  const double rechts = x0 + 6 * wn() + ws() + 2 * ww();
  linie(x0, y0 - r, rechts, y0 - r, 4, 4);
  for (int k = 2; k <= 10; ++k) linie(x0, y0 - k * r, rechts, y0 - k * r, 1, 1);
}

// k is the row on the page, 1 to 10, and i the position in the schedule. Row 0 holds the headings,
// so the centre of row k lies k + 0.5 row heights below the table top.
void BIEGELISTE_ZEILE(const std::int64_t& k, const std::int64_t& i) {
  const auto& l = LISTEN_LAYOUT;
  const auto& s = STAHLLISTE;
  const double x0 = l.SEITE_X0, r = l.ZEILENHOEHE, y = l.TABELLE_Y0 - (double(k) + 0.5) * r;
  schrift(0.00245, 1, kstb::imperial() ? 0.6 : 0.7);
  const auto si = std::size_t(i);
  text(x0 + 0.5 * wn(), y, kstb::ganz_text(s.T(i, SL_POS)));
  // The whole-list factor is applied to the count here, while total length and weight are written
  // as the schedule holds them.
  text(x0 + 1.5 * wn(), y, kstb::ganz_text(s.T(i, SL_ANZAHL) * s.faktor));
  text(x0 + 2.5 * wn(), y, kstb::zahl_text(s.T(i, SL_DM), 3));
  text(x0 + 3.5 * wn(), y, kstb::laenge_text(s.L1[si], 0, 2));
  // laenge_text expects metres, so the bending diameters are multiplied by 0.01: 4 becomes 0.04 m.
  text(x0 + 4.5 * wn(), y, kstb::laenge_text(s.T(i, SL_DBR_HAKEN) * 0.01, 2, 1));
  text(x0 + 5.5 * wn(), y, kstb::laenge_text(s.T(i, SL_DBR_BIEGUNG) * 0.01, 2, 1));
  text(x0 + 19.0 * f() - 1.5 * ww(), y, kstb::laenge_text(s.L2[si], 0, 2));
  text(x0 + 19.0 * f() - 0.5 * ww(), y, kstb::gewicht_text(s.G[si], 2));
  // A line number of 0 means the position has no text; a text that cannot be read is left out as
  // well.
  const std::int64_t zeile = std::llround(s.T(i, SL_TEXT));
  if (zeile > 0) {
    char t[81] = {};
    if (TLES(zeile, t, 80) == 0) {
      // The text starts at the lower left corner of the sketch cell, in the strip that the sketch
      // keeps free.
      schrift(0.00245, 1, kstb::imperial() ? 0.6 : 0.7, kAlLinks, kAlUnten);
      text(x0 + 6 * wn(), l.TABELLE_Y0 - double(k + 1) * r, std::string(t, 80));
    }
  }
}

// An unreadable shape leaves the cell empty and the list goes on.
void BIEGELISTE_ZEILE_SKIZZE(const std::int64_t& k, const std::int64_t& i) {
  const auto& l = LISTEN_LAYOUT;
  if (!form_lesen(i)) return;
  const double r = l.ZEILENHOEHE;
  // The box takes 80% of the cell width, centred, and 60% of its height from 20% above the floor:
  // 5.28 by about 1.33 at factor 1.
  BIEGEFORM_SKIZZE(0.8 * ws(), 0.6 * r, l.SEITE_X0 + 6 * wn() + 0.1 * ws(), l.TABELLE_Y0 - double(k + 1) * r + 0.2 * r,
                   0.002, 0.375 * f());
}

// Draws downwards from the upper left corner (x, y) in rows of height q: title, headings, one row
// per diameter, total. With three diameters their centres lie at 2.5, 3.5 and 4.5 q, the total at
// 5.5 q and the closing line at 6 q.
void SL_ZUSAMMENSTELLUNG(const double& x, const double& y) {
  const auto& s = STAHLLISTE;
  const double d = LISTEN_LAYOUT.ZUSAMMENSTELLUNG_BREITE * f() / 4.0, q = LISTEN_LAYOUT.ZUSAMMENSTELLUNG_ZEILE * f();
  const bool imp = kstb::imperial();
  linie(x, y, x + 4 * d, y, 4, 4);
  schrift(0.0025, 3, 1.0, kAlLinks);
  text(x + 0.1 * d, y - 0.5 * q, txt(1986, "ZUSAMMENSTELLUNG"));
  schrift(0.0025, 3, 1.0, kAlRechts);
  text(x + 3.9 * d, y - 0.5 * q, txt(1987, "FAKTOR:") + " " + kstb::ganz_text(s.faktor));
  linie(x, y - q, x + 4 * d, y - q, 4, 4);
  linie(x, y - 2 * q, x + 4 * d, y - 2 * q, 4, 4);
  schrift(0.0025, 2, 0.9, kAlLinks);
  text(x + 0.1 * d, y - 1.5 * q, std::string(1, SONDERZEICHEN.z[1]) + (imp ? " " + txt(3525, "(in)") : txt(1988, " (mm)")));
  schrift(0.0025, 2, 0.9, kAlRechts);
  text(x + 1.9 * d, y - 1.5 * q, imp ? txt(3584, "Einh.gew.(lbs/ft)") : txt(1989, "Einh.gew.(kg/m)"));
  text(x + 2.9 * d, y - 1.5 * q, imp ? txt(3526, "Ges.länge(in)") : txt(1990, "Ges.länge(m)"));
  text(x + 3.9 * d, y - 1.5 * q, imp ? txt(3585, "Ges.gewicht(lbs)") : txt(1991, "Ges.gewicht(kg)"));
  // Every diameter of the schedule, however many.
  for (std::int64_t m = 1; m <= s.k; ++m) {
    const double ym = y - (double(m) + 1.5) * q;
    schrift(0.0025, 1, 0.9, kAlLinks);
    text(x + 0.1 * d, ym, kstb::zahl_text(s.S(m, 1), 3));
    schrift(0.0025, 1, 0.9, kAlRechts);
    text(x + 1.9 * d, ym, kstb::metergewicht_text(s.S(m, 2), 3));
    text(x + 2.9 * d, ym, kstb::laenge_text(s.S(m, 3), 0, 2));
    text(x + 3.9 * d, ym, kstb::gewicht_text(s.S(m, 4), 3));
    // The last diameter row gets the heavy line, which sets it off from the total below.
    const bool letzte = m == s.k;
    linie(x, ym - 0.5 * q, x + 4 * d, ym - 0.5 * q, letzte ? 4 : 1, letzte ? 4 : 1);
  }
  const double c = double(s.k + 2);
  schrift(0.0025, 2, 0.9, kAlLinks);
  text(x + 0.1 * d, y - (c + 0.5) * q, txt(1992, "Gesamtgewicht").substr(0, 17));
  schrift(0.0025, 2, 0.9, kAlRechts);
  text(x + 3.9 * d, y - (c + 0.5) * q, kstb::gewicht_text(s.gesamtgewicht, 3));
  linie(x, y - (c + 1) * q, x + 4 * d, y - (c + 1) * q, 4, 4);
  linie(x, y, x, y - (c + 1) * q, 4, 4);
  linie(x + 4 * d, y, x + 4 * d, y - (c + 1) * q, 4, 4);
  // The first two inner verticals stop above the total row and only the third runs through it, so
  // the label has three columns' width and the weight stands alone.
  linie(x + d, y - q, x + d, y - c * q, 1, 1);
  linie(x + 2 * d, y - q, x + 2 * d, y - c * q, 1, 1);
  linie(x + 3 * d, y - q, x + 3 * d, y - (c + 1) * q, 1, 1);
}

// Writes the table pages first, then the summary, then the X-length pages if a position needs
// them. The layer guard gives the old layer back on every return.
int BIEGELISTE_AUSGEBEN(const std::int64_t& modus, const std::int64_t& typ, const std::int64_t& wkid,
                        const std::int64_t& verbindung) {
  auto& l = LISTEN_LAYOUT;
  kstb::ListenFolie folie(kFolie);
  LISTE_KOPF_LESEN(2);
  const bool plan = modus < 0;
  // The corner is copied first because SEITE_URSPRUNG is overwritten below with the lower left
  // corner of the page.
  const double ecke_x = l.SEITE_URSPRUNG[0], ecke_y = l.SEITE_URSPRUNG[1];
  if (plan) {
    // Sets the list factor, so it must run before the first use of f() in the sizes below.
    if (kstb::planseite_einrichten() != 0) return 1;
    l.SEITE_X0 = ecke_x;
    // The page is 28 high and its top 3.7 belong to the heading. With the corner at (10, 50) and
    // factor 0.5 the table starts at y = 48.15 and the page origin lies at y = 36.
    l.TABELLE_Y0 = ecke_y - 3.7 * f();
    l.SEITE_URSPRUNG = {ecke_x, ecke_y - 28.0 * f()};
  } else {
    l.LISTE_FAKTOR = 1.0;
  }
  l.KOPF_ABSTAND = 0.2 * f();
  l.KOPF_ZEILENABSTAND = 0.2 * f();
  l.ZEILEN_JE_SEITE = kZeilenJeSeite + 1;
  // Eleven rows, the headings included, share the remaining 24.3, which makes each about 2.21 high
  // at factor 1.
  l.ZEILENHOEHE = (28.0 - 3.7) * f() / 11.0;
  if (!plan) {
    l.SEITE_X0 = 0.0;
    l.TABELLE_Y0 = 28.0 * f() - 3.7 * f();
  }
  // Rounded up: 23 positions give 32 / 10 = 3 pages. An empty schedule gives 0, and only the
  // summary page is written.
  const std::int64_t seiten = (STAHLLISTE.n + kZeilenJeSeite - 1) / kZeilenJeSeite;
  bool xseiten = false;
  // Reads every shape with X-lengths before the old group is deleted or the printer opened, so an
  // unreadable one ends the command with the previous list still in the plan and no page open.
  for (std::int64_t i = 1; i <= STAHLLISTE.n; ++i) {
    if (!hat_xlaengen(i)) continue;
    if (!form_lesen(i)) return 1;
    xseiten = true;
  }
  if (plan) {
    if (!folie.gruppe_beginnen(kGruppe)) return 1;
  } else if (kstb::druckseite_einrichten(typ, wkid, verbindung) != 0) {
    return 1;
  }
  l.SEITE_NR = 0;
  for (std::int64_t j = 1; j <= seiten; ++j) {
    l.SEITE_NR = j;
    LISTE_KOPF(0, j);
    BIEGELISTE_SPALTEN();
    for (std::int64_t k = 1; k <= kZeilenJeSeite; ++k) {
      // Row 4 of page 3 is position 24; with 23 positions the last page stops there.
      const std::int64_t i = k + kZeilenJeSeite * (j - 1);
      if (i > STAHLLISTE.n) break;
      BIEGELISTE_ZEILE(k, i);
      BIEGELISTE_ZEILE_SKIZZE(k, i);
    }
    // More pages always follow here, since the summary comes after the last table page.
    if (seitenende(1) != 0) return 1;
    plan_weiter();
  }
  l.SEITE_NR += 1;
  LISTE_KOPF(1, l.SEITE_NR);
  // Centres the summary in the page width of 19.
  SL_ZUSAMMENSTELLUNG(l.SEITE_X0 + (19.0 * f() - l.ZUSAMMENSTELLUNG_BREITE * f()) / 2.0, l.TABELLE_Y0 - 2.0 * f());
  // The summary is the last page unless X-length pages follow, and the final page end must be
  // asked with 0 so that the printer is closed.
  if (!xseiten) return seitenende(0);
  if (seitenende(1) != 0) return 1;
  // No step to the right is needed before this call, because the first X-length page makes it
  // itself.
  return xlaengen_seiten();
}
