// The compact bar list: position, count, diameter, lengths and weight per
// schedule row in six columns, then the summary by diameter with the total
// weight; 60 rows a printer page, or one table in the plan.
#include <cmath>
#include <string>

#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "detailing/sl_listen.h"
#include "detailing/stahlliste.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"
#include "reinforcement/meshes/liste.h"

using kzeichnen::txt;

namespace {

// The group number opened for the list when it goes into the plan, and the layer number handed to
// ListenFolie for either output.
constexpr std::int64_t kGruppe = 202, kFolie = 800;

// f() and r() read the shared layout at each call, so whoever sets the layout has to store
// LISTE_FAKTOR before using f() and ZEILENHOEHE before using r().
double f() { return LISTEN_LAYOUT.LISTE_FAKTOR; }
double r() { return LISTEN_LAYOUT.ZEILENHOEHE; }

// The anchors c1..c6 of the columns from the origin x.
struct Anker {
  // Counted from 1 like the anchors; c[0] is not set and must not be read.
  double c[7];
  // The widths add up from left to right: with x0 = 4.0 and factor 1 the anchors are 4.0, 5.6,
  // 7.0, 9.1, 11.8 and 13.9. In the bar rows column 1 is written left-aligned from c1, the others
  // right-aligned against their anchor.
  explicit Anker(double x0) {
    c[1] = x0;
    c[2] = x0 + 1.6 * f();
    c[3] = c[2] + 1.4 * f();
    c[4] = c[3] + 2.1 * f();
    c[5] = c[4] + 2.7 * f();
    c[6] = c[5] + 2.1 * f();
  }
};

// Text presets: height number 1, hanging below the given y.
void schrift(std::int64_t farbe, std::int64_t breite, gint h, double expansion = 0.9) {
  GSCHUP(0.0, 1.0);
  SV_TXTATT(1, 0.0, farbe, h, kAlKappe, kstb::listenschrift(), 0, expansion, 0.0, breite, 0, 0);
}

void text(double x, double y, const std::string& t) { LISTE_TEXT(x, y, 0.0, t); }

void linie(double x1, double x2, double y) {
  const double x[2] = {x1, x2}, yy[2] = {y, y};
  LISTE_LINIE(2, x, yy, 4, 1, 4);
}

// With LISTE_MODUS 1 no page end is issued and the result is 0. Otherwise mehr is 1 while another
// page follows and 0 after the last one.
int seitenende(std::int64_t mehr) { return LISTEN_LAYOUT.LISTE_MODUS == 1 ? 0 : LISTENSEITE_ENDE(mehr); }

}  // namespace

void STAHLLISTE_SPALTEN() {
  const auto& l = LISTEN_LAYOUT;
  const Anker a(l.SEITE_X0);
  const double y0 = l.TABELLE_Y0;
  const bool metrisch = !kstb::imperial();
  const std::string zoll = txt(3525, "(in)");
  schrift(4, 3, kAlLinks);
  text(a.c[1], y0, txt(1950, "Pos"));
  schrift(4, 3, kAlRechts);
  text(a.c[2], y0, txt(1951, "Anz"));
  text(a.c[3], y0, txt(1952, "ø"));
  text(a.c[4], y0, txt(1953, "Länge"));
  text(a.c[5], y0, txt(1954, "Ges.länge"));
  text(a.c[6], y0, txt(1955, "Ges.gewicht"));
  text(a.c[3], y0 - r(), metrisch ? txt(1956, "(mm)") : zoll);
  text(a.c[4], y0 - r(), metrisch ? txt(1957, "(m)") : zoll);
  text(a.c[5], y0 - r(), metrisch ? txt(1958, "(m)") : zoll);
  text(a.c[6], y0 - r(), metrisch ? txt(1959, "(kg)") : txt(3527, "(lbs)"));
  // The rule lies 2.4 row heights below the table top, between the unit line at 1 and the first
  // bar row at 3.
  linie(a.c[1], a.c[6], y0 - r() - 1.4 * r());
}

void STAHLLISTE_ZEILE(const std::int64_t& i, const std::int64_t& j) {
  const auto& l = LISTEN_LAYOUT;
  const auto& s = STAHLLISTE;
  const Anker a(l.SEITE_X0);
  // j counts the rows on the page from 0, i the rows of the schedule from 1. The offset of 3
  // leaves room for the two heading lines and their rule.
  const double y = l.TABELLE_Y0 - double(j + 3) * r();
  const auto si = std::size_t(i);
  schrift(1, 1, kAlLinks);
  text(a.c[1], y, kstb::ganz_text(s.T(i, SL_POS)));
  schrift(1, 1, kAlRechts);
  // The count column holds the number without the factor, while L2 and G already carry it from
  // SL_ERSTELLEN, so only the count is multiplied here. A new factor therefore needs the schedule
  // built again, or the columns disagree.
  text(a.c[2], y, kstb::ganz_text(s.T(i, SL_ANZAHL) * s.faktor));
  text(a.c[3], y, kstb::zahl_text(s.T(i, SL_DM), 3));
  text(a.c[4], y, kstb::laenge_text(s.L1[si], 0, 3));
  text(a.c[5], y, kstb::laenge_text(s.L2[si], 0, 3));
  text(a.c[6], y, kstb::gewicht_text(s.G[si], 3));
}

// Uses the same anchors as the bar rows but starts at column 2, so the lengths and weights stand
// under those of the list. It reads the sums SL_ERSTELLEN left in summe and computes none itself.
void STAHLLISTE_SUMME(const double& x, const double& y) {
  const auto& s = STAHLLISTE;
  const Anker a(x);
  const bool metrisch = !kstb::imperial();
  const std::string zoll = txt(3525, "(in)");
  schrift(4, 3, kAlRechts);
  text(a.c[3], y, txt(1960, "ø"));
  text(a.c[4], y, txt(1961, "E.gewicht"));
  text(a.c[5], y, txt(1962, "Ges.länge"));
  text(a.c[6], y, txt(1963, "Ges.gewicht"));
  text(a.c[3], y - r(), metrisch ? txt(1964, "(mm)") : zoll);
  text(a.c[4], y - r(), metrisch ? txt(1965, "(kg/m)") : txt(3528, "(lbs/ft)"));
  text(a.c[5], y - r(), metrisch ? txt(1966, "(m)") : zoll);
  text(a.c[6], y - r(), metrisch ? txt(1967, "(kg)") : txt(3527, "(lbs)"));
  linie(a.c[2], a.c[6], y - r() - 1.4 * r());
  // Every diameter of the schedule, however many.
  schrift(1, 1, kAlRechts);
  for (std::int64_t m = 1; m <= s.k; ++m) {
    const double ym = y - double(m + 2) * r();
    text(a.c[3], ym, kstb::zahl_text(s.S(m, 1), 3));
    text(a.c[4], ym, kstb::metergewicht_text(s.S(m, 2), 3));
    text(a.c[5], ym, kstb::laenge_text(s.S(m, 3), 0, 3));
    text(a.c[6], ym, kstb::gewicht_text(s.S(m, 4), 3));
  }
  // With three diameters the last row lies at y - 5r, the rule at y - 6.4r, the total at y - 7r
  // and the final rule at y - 8.4r. STAHLLISTE_AUSGEBEN reserves its rows by this height, so
  // change both together.
  const double letzte = s.k > 0 ? y - double(s.k + 2) * r() : y - 2.0 * r();
  linie(a.c[2], a.c[6], letzte - 1.4 * r());
  const double yt = letzte - 2.0 * r();
  schrift(4, 3, kAlLinks, 1.0);
  text(a.c[2], yt, txt(1968, "Gesamtgewicht mit Faktor") + " " + kstb::ganz_text(s.faktor));
  schrift(4, 3, kAlRechts, 1.0);
  text(a.c[6], yt, kstb::gewicht_text(s.gesamtgewicht, 3));
  linie(a.c[2], a.c[6], yt - 1.4 * r());
}

int STAHLLISTE_AUSGEBEN(const std::int64_t& modus, const std::int64_t& typ, const std::int64_t& wkid,
                        const std::int64_t& verbindung) {
  auto& l = LISTEN_LAYOUT;
  kstb::ListenFolie folie(kFolie);
  LISTE_KOPF_LESEN(2);
  const bool plan = modus < 0;
  if (plan) {
    // The caller stored the corner as page origin and table top.
    if (kstb::planseite_einrichten() != 0) return 1;
    // The factor is not set in this branch: f() uses the value the layout holds after
    // planseite_einrichten.
    l.ZEILENHOEHE = 0.36 * f();
    // Large enough that the loop below ends in a single pass and the summary follows in the same
    // table.
    l.ZEILEN_JE_SEITE = 999999;
    l.SEITE_URSPRUNG = {l.SEITE_X0, l.TABELLE_Y0 - 28.0 * f()};
    if (!folie.gruppe_beginnen(kGruppe)) return 1;
  } else {
    // The order matters: f() needs the factor, and r() in the two lines further down needs the row
    // height.
    l.LISTE_FAKTOR = 1.0;
    l.ZEILENHOEHE = 0.36 * f();
    l.SEITE_X0 = 4.0 * f();
    l.TABELLE_Y0 = 28.0 * f() - 3.7 * f() - 3.0 * r();
    // With factor 1 this is 22.86 / 0.36 = 63.5, rounded up to 64, less 4 gives 60. The 1e-9 keeps
    // a quotient that falls a hair below the half from rounding down to 63.
    l.ZEILEN_JE_SEITE = std::llround((28.0 * f() - 3.7 * f() - 4.0 * r()) / r() + 1e-9) - 4;  // 60
    if (kstb::druckseite_einrichten(typ, wkid, verbindung) != 0) return 1;
  }
  l.KOPF_ABSTAND = 0.0;
  l.KOPF_ZEILENABSTAND = 0.2 * f();
  l.SEITE_NR = 0;
  const auto& s = STAHLLISTE;
  if (s.n == 0) {
    // Nothing to list: a printer job is closed without a page.
    if (!plan) kstb::druck_abbrechen();
    return 0;
  }
  std::int64_t i = 1;
  while (i <= s.n) {
    l.SEITE_NR += 1;
    if (!plan) LISTE_KOPF(1, l.SEITE_NR);
    STAHLLISTE_SPALTEN();
    std::int64_t j = 0;
    // i runs on across the pages while j starts again at 0 on each; after the loop j is the number
    // of rows on this page.
    for (; j < l.ZEILEN_JE_SEITE && i <= s.n; ++j, ++i) STAHLLISTE_ZEILE(i, j);
    // The summary needs its diameters plus 7 rows. With 60 rows and j = 40 up to 13 diameters fit:
    // the total then lies 61 row heights below the top, and the last bar row of a full page lies
    // at 62.
    if (i > s.n && s.k <= l.ZEILEN_JE_SEITE - j - 7) {
      STAHLLISTE_SUMME(l.SEITE_X0, l.TABELLE_Y0 - double(j + 4) * r());
      return seitenende(0);
    }
    // Another page follows in either case, for the remaining rows or for the summary alone.
    if (seitenende(1) != 0) return 1;
  }
  // Reached when the rows are all written but the summary found no room below them; it then starts
  // at the table top of its own page.
  l.SEITE_NR += 1;
  if (!plan) LISTE_KOPF(1, l.SEITE_NR);
  STAHLLISTE_SUMME(l.SEITE_X0, l.TABELLE_Y0);
  return seitenende(0);
}
