/*
 * Packs the cut meshes of the built list into stock meshes type by type, draws a sketch per
 * cutting plan and, in separate calls, the two closing tables. ML_OPTIMIEREN walks MATTENLISTE,
 * hands the parts of a sketch to ML_TEILMATTE and leaves counts and weights per type in
 * MATTENLISTE. ML_ZUSAMMENSTELLUNG reads those sums, so it has to run afterwards; ML_UKORB_TABELLE
 * depends on UKORB_LISTE instead. Sizes in metres are multiplied by the layout factor before
 * drawing, and text is measured and drawn with the presets set last.
 */
#include "detailing/ml_optimieren.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/setters.h"
#include "detailing/sl_listen.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/zoom.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste_daten.h"
#include "reinforcement/meshes/teilbeschriftung.h"
#include "reinforcement/meshes/zuschnitt.h"

using kzeichnen::fehler;
using kzeichnen::txt;

namespace {

constexpr std::size_t kTeileMax = 2000;

double f() { return LISTEN_LAYOUT.LISTE_FAKTOR; }
// List entries hold numbers and counts as doubles; rounding to nearest turns 2.9999999 into 3
// where a cast would give 2.
std::int64_t ganz(double v) { return std::int64_t(std::llround(v)); }

std::string name_von(std::int64_t n) {
  std::string s(std::size_t(kdb::kMeshNameLen), ' ');
  MATTE_NAME(n, s);
  return std::string(kbase::trim_right(s));
}

void linienzug(std::initializer_list<double> xs, std::initializer_list<double> ys, std::int64_t farbe,
               std::int64_t typ, std::int64_t breite) {
  std::vector<double> x(xs), y(ys);
  LISTE_LINIE(std::int64_t(x.size()), x.data(), y.data(), farbe, typ, breite);
}
// (x, y) is the top-left corner and the outline runs downward by h; the fifth point repeats the
// first to close it.
void rechteck(double x, double y, double b, double h, std::int64_t farbe, std::int64_t typ, std::int64_t breite) {
  linienzug({x, x + b, x + b, x, x}, {y, y, y - h, y - h, y}, farbe, typ, breite);
}

// Ends a printer page and opens the next with its header; 1 cancelled.
int seite_wechseln() {
  if (LISTENSEITE_ENDE(1) != 0) return 1;
  ++LISTEN_LAYOUT.SEITE_NR;
  LISTE_KOPF(1, LISTEN_LAYOUT.SEITE_NR);
  return 0;
}

// A failure on printer pages drops the page that is open.
int gescheitert(std::int64_t art) {
  if (art == 2) kstb::druck_abbrechen();
  return 1;
}

// Length and height of a text set upright with the current text presets,
// measured on the screen workstation; without one to measure on, estimated
// from the character height h and the expansion e.
void textmass(const std::string& text, double h, double e, double& laenge, double& hoehe) {
  // Starts as a failure code, so a measurement that does not set it falls through to the estimate
  // below.
  gint fe = -1;
  double sx = 0, sy = 0, ex[5]{}, ey[5]{};
  GSCHUP(0.0, 1.0);
  GQTXX(kgks::KONFIG[1].wkid, 0.0, 0.0, text, fe, sx, sy, ex, ey);
  laenge = std::hypot(ex[1] - ex[0], ey[1] - ey[0]);
  hoehe = std::hypot(ex[3] - ex[0], ey[3] - ey[0]);
  if (fe == 0 && std::isfinite(laenge) && std::isfinite(hoehe) && hoehe > 0) return;
  // Estimate: the text "12" with h = 0.15 and e = 0.7 becomes 2 * 0.15 * 0.7 = 0.21 long; size()
  // counts bytes, not letters.
  laenge = double(text.size()) * h * e;
  hoehe = h;
}

}  // namespace

// Takes x and y in drawing units but the size in metres. The presets are set first because
// textmass measures with them; the arrangement then decides how many of the three texts fit, at
// which scale and whether turned.
void ML_TEILMATTE(const double& x, const double& y, const double& breite, const double& hoehe,
                  const std::int64_t& position) {
  const double fk = f();
  auto schrift = [](double skala) {
    SV_TXTATT(0, 0.0015 * skala, 1, kAlLinks, kAlOben, kstb::listenschrift(), 0, kstb::imperial() ? 0.5 : 0.7, 0.0,
              7, 0, 0);
  };
  schrift(1.0);
  const double pw = breite * fk, ph = hoehe * fk;
  rechteck(x, y, pw, ph, 3, 1, 3);
  // The order is the priority: lage.texte = 1 leaves just the position number, 2 adds the height,
  // 3 the width as well.
  const std::string texte[3] = {std::to_string(position), kstb::laenge_text(hoehe, 0, 3),
                                kstb::laenge_text(breite, 0, 3)};
  kmatten::Teiltextmasse m;
  for (int k = 0; k < 3; ++k) {
    double l = 0, h = 0;
    textmass(texte[k], 0.15 * fk, 0.7, l, h);
    m.breite[k] = l;
    if (k == 0) m.hoehe = h;
  }
  const kmatten::Teiltextlage lage = kmatten::teiltexte_anordnen(pw, ph, m, fk);
  if (lage.texte == 0) return;
  if (lage.skala != 1.0) schrift(lage.skala);
  double px[3], py[3], box[3][4];
  // box holds the left, right, lower and upper edge per text. For text turned by 90 degrees the
  // lower side of the letters faces right, hence the underline at box[0][1] from bottom to top.
  kmatten::teiltexte_orte(lage, m, fk, x, y, ph, px, py, box);
  const double winkel = lage.gedreht ? 90.0 : 0.0;
  LISTE_TEXT(px[0], py[0], winkel, texte[0]);
  // The number underlined along the lower edge of its box.
  if (lage.gedreht)
    linienzug({box[0][1], box[0][1]}, {box[0][2], box[0][3]}, 2, 1, 2);
  else
    linienzug({box[0][0], box[0][1]}, {box[0][2], box[0][2]}, 2, 1, 2);
  for (int k = 1; k < lage.texte; ++k) LISTE_TEXT(px[k], py[k], winkel, texte[k]);
}

// For each type: collect its parts, let schnittplaene arrange them, draw the plans from left to
// right and top to bottom, then add up. The sums are reset at the start, so a second run does not
// add to the first.
int ML_OPTIMIEREN(const std::int64_t& art, const double& x0, const double& y0, const std::int64_t& zeilen,
                  const std::int64_t& spalten) {
  auto& ml = MATTENLISTE;
  if (ml.ML_EINTRAEGE < 1) {
    fehler(1786, "Keine Matten vorhanden");
    return 1;
  }
  const auto& l = LISTEN_LAYOUT;
  const double fk = f();
  const double schritt = (l.SKIZZE_DX + l.SKIZZE_BREITE) * fk;
  const double zeile = std::max(6.0, l.SKIZZE_HOEHE) * fk, abstand = l.SKIZZE_DY * fk;
  // A negative type count would turn into a huge size after the cast.
  const auto typen = std::size_t(std::max<std::int64_t>(ml.ML_TYPEN, 0));
  ml.ML_TYP_ANZAHL.assign(typen, 0);
  ml.ML_TYP_BRUTTO.assign(typen, 0.0);
  ml.ML_TYP_NETTO.assign(typen, 0.0);
  ml.ML_BRUTTO_GESAMT = ml.ML_NETTO_GESAMT = 0.0;
  std::int64_t teile_gesamt = 0;
  double x = x0, y = y0;
  std::int64_t c = 1, r = 1;
  bool umbruch = false;  // the last sketch ended a page
  std::vector<kmatten::Teilmatte> teile;
  std::vector<kmatten::Schnittplan> plaene;
  for (std::int64_t b = 1; b <= ml.ML_TYPEN; ++b) {
    const std::int64_t m = ml.typ_nr(b);
    const auto bi = std::size_t(b - 1);
    double B = 0, H = 0, w = 0, as_q = 0, as_l = 0;
    MATTE_WERT(m, kmatten::BREITE, B);
    MATTE_WERT(m, kmatten::HOEHE, H);
    MATTE_WERT(m, kmatten::GEWICHT, w);
    MATTE_WERT(m, kmatten::AS_QUER, as_q);
    MATTE_WERT(m, kmatten::AS_LAENGS, as_l);
    // The packer gets the absolute difference of the two catalogue values, 0 when both directions
    // are equal.
    const double iso = std::fabs(as_l - as_q);
    teile.clear();
    for (std::int64_t i = 1; i <= ml.ML_EINTRAEGE; ++i) {
      const ML_EINTRAG& e = ml.E(i);
      const std::int64_t pos = ganz(e.ML_POS);
      if (ganz(e.ML_MATTENNR) != m || pos < 1) continue;
      const std::int64_t s = ganz(e.ML_STUECK);
      const double v = e.ML_HOEHE, wd = e.ML_BREITE;
      // The list's own rule: a mesh larger than its stock mesh stops the
      // output with the list's message instead of leaving its type out.
      if (!kmatten::passt_in_lagermatte(v, wd, H, B)) {
        OUT24(txt(1826, "Mattenabmessung zu groß bei Pos.") + " " + std::to_string(pos));
        return gescheitert(art);
      }
      teile_gesamt += s;
      if (s < 1) continue;
      // A piece within 1 cm of the stock size in both directions is not multiplied: 40 pieces of
      // 6.00 x 2.30 m from a stock mesh of that size make one entry with count 40, while 40 pieces
      // of 3.00 x 2.30 m make 40 entries.
      const bool ganze = std::fabs(H - v) < 0.01 && std::fabs(B - wd) < 0.01;
      const std::size_t neu = ganze ? 1 : std::size_t(s);
      // Checked before inserting and per type: 1990 entries plus 10 pass, plus 11 stop the output.
      if (teile.size() + neu > kTeileMax) {
        fehler(1787, "Max. 2000 Teilmatten möglich");
        return gescheitert(art);
      }
      teile.insert(teile.end(), neu, kmatten::Teilmatte{v, wd, ganze ? s : 1, pos, 0.0, 0.0});
    }
    if (teile.empty()) continue;
    OUT22(0, txt(1781, "Bitte warten, Mattenliste wird optimiert"));
    OUT24I(0, std::to_string(teile_gesamt) + txt(1782, " Mattenteile sortieren"));
    COUT24();
    OUT24I(0, std::to_string(teile_gesamt) + txt(1783, " Mattenteile werden optimiert"));
    // Fills plaene and the places x, y of the parts, which are read back from teile further down;
    // the plans refer to parts by index from 1.
    kmatten::schnittplaene(teile, B, H, iso, plaene);
    OUT24I(0, std::to_string(teile_gesamt) + txt(1784, " Mattenteile wurden optimiert"));
    OUT22(0, "");
    const std::string name = name_von(m);
    for (auto& plan : plaene) {
      // The factor is applied before label and weights, so they agree; the cast cuts off, and 3
      // plans at 1.5 give 4.
      plan.anzahl = std::int64_t(double(plan.anzahl) * ml.ML_GESAMTFAKTOR);
      umbruch = false;
      auto schrift = [](double skala) {
        SV_TXTATT(0, 0.003 * skala, 4, kAlMitte, kAlUnten, kstb::listenschrift(), 0, 0.9, 0.0, 3, 0, 0);
      };
      // Set again for every sketch, because ML_TEILMATTE changes the text presets.
      schrift(1.0);
      rechteck(x, y, B * fk, H * fk, 1, 6, 1);
      // The label is set smaller where it would reach into the next one.
      const std::string etikett = std::to_string(plan.anzahl) + " " + name;
      double laenge = 0, hoch = 0;
      textmass(etikett, 0.3 * fk, 0.9, laenge, hoch);
      const double platz = schritt - l.SKIZZE_DX * fk;
      // A label 5 long on a place of 4 is scaled to 0.8, unless the last entry of kTeiltextSkalen
      // is larger and sets the floor.
      if (laenge > platz && platz > 0) schrift(std::max(std::end(kmatten::kTeiltextSkalen)[-1], platz / laenge));
      LISTE_TEXT(x + B * fk / 2.0, y + 0.12 * fk, 0.0, etikett);
      for (const std::int64_t k : plan.teil) {
        if (k < 1) continue;
        const auto& p = teile[std::size_t(k - 1)];
        // Part places count downward from the top edge of the stock mesh, drawing y upward, hence
        // the minus.
        ML_TEILMATTE(x + p.x * fk, y - p.y * fk, p.breite, p.hoehe, p.position);
        // Net is the area of the cut parts, gross below the full stock mesh: 2 plans with one part
        // of 2 x 3 m at 4 per square metre add 48 net.
        ml.ML_TYP_NETTO[bi] += double(plan.anzahl) * p.breite * p.hoehe * w;
      }
      ml.ML_TYP_BRUTTO[bi] += B * H * double(plan.anzahl) * w;
      ml.ML_TYP_ANZAHL[bi] += plan.anzahl;
      x += schritt;
      if (++c > spalten) {
        c = 1;
        ++r;
        x = x0;
        y -= abstand + zeile;
      }
      if (r > zeilen) {
        r = 1;
        x = x0;
        y = y0;
        umbruch = true;
        if (art == 0) {
          std::int64_t ja = 0;
          if (Q_JN("Weiter ?", ja) != 0 || ja != 1) return 0;
          GCLRWK(kgks::KONFIG[1].wkid, 1);
        } else if (art == 2 && seite_wechseln() != 0) {
          return 1;
        }
      }
    }
    ml.ML_BRUTTO_GESAMT += ml.ML_TYP_BRUTTO[bi];
    ml.ML_NETTO_GESAMT += ml.ML_TYP_NETTO[bi];
  }
  // If the last sketch already ended a page, a second change would leave an empty one; otherwise
  // the output that follows gets a fresh page here.
  if (!umbruch) {
    if (art == 0) {
      std::int64_t ja = 0;
      if (Q_JN(txt(1785, "Weiter ?"), ja) == 0 && ja == 1) GCLRWK(kgks::KONFIG[1].wkid, 1);
    } else if (art == 2 && seite_wechseln() != 0) {
      return 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Summary and support baskets.

namespace {

enum class Stil { titel, kopf, zeile, korbname };
// Vertical alignment is fixed to the middle, which is why table texts are placed at mitte().
void schrift(Stil s, gint horizontal) {
  std::int64_t farbe = 1, breite = 1;
  double e = 0.8;
  switch (s) {
    case Stil::titel: farbe = 3, breite = 3, e = 1.0; break;
    case Stil::kopf: farbe = 2, breite = 2, e = 0.9; break;
    case Stil::zeile: break;
    case Stil::korbname: e = 0.75; break;
  }
  SV_TXTATT(1, 0.0, farbe, horizontal, kAlHalb, kstb::listenschrift(), 0, e, 0.0, breite, 0, 0);
}

// Grid of four equal columns; a is the column width, d the row height. Row 1 is the title, row 2
// the header, rows 3 to n + 2 the content and n + 3 the total. The corner is copied, so callers
// may overwrite their y afterwards.
struct Tabelle {
  double x0, y0, a, d;
  Tabelle(double x, double y)
      : x0(x), y0(y), a(LISTEN_LAYOUT.TABELLE_BREITE / 4.0 * f()), d(LISTEN_LAYOUT.TABELLE_ZEILE * f()) {}
  // Row r from the top: its lower edge and its middle.
  double unten(double r) const { return y0 - r * d; }
  double mitte(double r) const { return y0 - (r - 0.5) * d; }
  void quer(double yy, bool dick) const { linienzug({x0, x0 + 4 * a}, {yy, yy}, dick ? 4 : 1, 1, dick ? 4 : 1); }
  void senkrecht(double k, double von, double bis, bool dick) const {
    linienzug({x0 + k * a, x0 + k * a}, {von, bis}, dick ? 4 : 1, 1, dick ? 4 : 1);
  }
  // The thick lines above and below the title row and under the header.
  void kopf() const {
    GSCHUP(0.0, 1.0);
    quer(y0, true);
    quer(unten(1), true);
    quer(unten(2), true);
  }
  // Under n rows of content: the thick lines of the total row (row n + 3),
  // its label in the header style, then the header style set right-aligned
  // for its values.
  void summe(double n, const std::string& text) const;
  // The vertical lines of a table of n content rows whose total label spans
  // the first `breit` columns.
  void rahmen(double n, int breit) const {
    senkrecht(0, y0, unten(n + 3), true);
    senkrecht(4, y0, unten(n + 3), true);
    for (int k = 1; k <= 3; ++k) senkrecht(k, unten(1), unten(k <= breit ? n + 2 : n + 3), false);
  }
  // Column 1 left at 0.1a; the others right-aligned at k + 0.9 a.
  void links(double r, const std::string& t) const { LISTE_TEXT(x0 + 0.1 * a, mitte(r), 0.0, t); }
  void rechts(double spalte, double r, const std::string& t) const {
    LISTE_TEXT(x0 + (spalte - 0.1) * a, mitte(r), 0.0, t);
  }
};

void Tabelle::summe(double n, const std::string& text) const {
  quer(unten(n + 2), true);
  quer(unten(n + 3), true);
  schrift(Stil::kopf, kAlLinks);
  links(n + 3, text);
  schrift(Stil::kopf, kAlRechts);
}

}  // namespace

void ML_ZUSAMMENSTELLUNG(const double& x, double& y) {
  const auto& ml = MATTENLISTE;
  const Tabelle t(x, y);
  const bool netto = ml.ML_NETTO == 1, lbs = kstb::imperial();
  t.kopf();
  schrift(Stil::titel, kAlLinks);
  t.links(1, txt(1788, "ZUSAMMENSTELLUNG"));
  schrift(Stil::titel, kAlRechts);
  t.rechts(4, 1, txt(1789, "FAKTOR:") + " " + std::to_string(ganz(ml.ML_GESAMTFAKTOR)));
  schrift(Stil::kopf, kAlLinks);
  t.links(2, txt(1790, "Typ"));
  schrift(Stil::kopf, kAlRechts);
  t.rechts(2, 2, txt(1791, "Anzahl"));
  t.rechts(3, 2, lbs ? txt(3586, "lbs brutto") : txt(1792, "kg brutto"));
  if (netto) t.rechts(4, 2, lbs ? txt(3587, "lbs netto") : txt(1793, "kg netto"));
  std::int64_t k = 0;
  // The second bound holds when the sums have fewer entries than the list has types.
  for (std::int64_t b = 1; b <= ml.ML_TYPEN && std::size_t(b) <= ml.ML_TYP_ANZAHL.size(); ++b) {
    const auto bi = std::size_t(b - 1);
    if (ml.ML_TYP_ANZAHL[bi] <= 0) continue;
    // k counts drawn rows, not types, so skipped types leave no gap; the first lands in row 3.
    const double r = double(3 + k++);
    t.quer(t.unten(r), false);
    schrift(Stil::zeile, kAlLinks);
    t.links(r, name_von(ml.typ_nr(b)));
    schrift(Stil::zeile, kAlRechts);
    t.rechts(2, r, std::to_string(ml.ML_TYP_ANZAHL[bi]));
    t.rechts(3, r, kstb::gewicht_text(ml.ML_TYP_BRUTTO[bi], 1));
    if (netto) t.rechts(4, r, kstb::gewicht_text(ml.ML_TYP_NETTO[bi], 1));
  }
  const double n = double(k);
  t.summe(n, txt(1794, "Gesamtgewichte"));
  t.rechts(3, n + 3, kstb::gewicht_text(ml.ML_BRUTTO_GESAMT, 1));
  if (netto) t.rechts(4, n + 3, kstb::gewicht_text(ml.ML_NETTO_GESAMT, 1));
  t.rahmen(n, 1);
  y = t.unten(n + 3);
}

void ML_UKORB_TABELLE(const double& x, double& y) {
  const auto& u = UKORB_LISTE;
  const std::int64_t n = std::clamp<std::int64_t>(u.UKORB_TYPEN, 0, kUkorbTypen);
  if (n == 0) return;
  const Tabelle t(x, y);
  const bool lbs = kstb::imperial();
  t.kopf();
  schrift(Stil::titel, kAlMitte);
  LISTE_TEXT(t.x0 + 2 * t.a, t.mitte(1), 0.0, txt(1804, "UNTERSTÜTZUNGEN"));
  schrift(Stil::kopf, kAlLinks);
  t.links(2, txt(1799, "Typ"));
  schrift(Stil::kopf, kAlRechts);
  t.rechts(2, 2, txt(1800, "Anzahl"));
  t.rechts(3, 2, lbs ? txt(3588, "lbs je Korb") : txt(1801, "kg je Korb"));
  t.rechts(4, 2, lbs ? txt(3589, "lbs gesamt") : txt(1802, "kg gesamt"));
  double summe = 0.0;
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto ii = std::size_t(i);
    const double r = double(i + 2);
    t.quer(t.unten(r), false);
    schrift(Stil::korbname, kAlLinks);
    t.links(r, std::string(kbase::trim_right(u.UKORB_NAME[ii])));
    schrift(Stil::zeile, kAlRechts);
    t.rechts(2, r, std::to_string(u.UKORB_ANZAHL[ii]));
    t.rechts(3, r, kstb::gewicht_text(u.UKORB_GEWICHT[ii], 3));
    const double zeile = double(u.UKORB_ANZAHL[ii]) * u.UKORB_GEWICHT[ii];
    t.rechts(4, r, kstb::gewicht_text(zeile, 1));
    // Adds the unrounded products, so the total can differ from the sum of the printed rows in the
    // last digit.
    summe += zeile;
  }
  const double nn = double(n);
  t.summe(nn, txt(1803, "Gesamtgewicht"));
  t.rechts(4, nn + 3, kstb::gewicht_text(summe, 1));
  t.rahmen(nn, 2);
  y = t.unten(nn + 3);
}
