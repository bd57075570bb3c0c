/*
 * Computes the moment-curvature line of a reinforced concrete section, with its input form, stored
 * record and drawing. Everything passes through the global ST_MKAPPA_DATEN: the record rows or the
 * form fill it, mkappa_rechnen adds the curve, the trilinear points and a status, and
 * ST_MKAPPA_ZEICHNEN draws from these results without calculating again. mkappa_modul hands the
 * steps to the module frame as callbacks. The calculation must therefore run before the drawing,
 * and the layout before the form and the drawing, since both take their positions from ST_MODUL.
 */
#include "modules/mkappa.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/gleichgewicht.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "dialogue/meldezeile.h"
#include "modules/formular.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "plans/massstab.h"

ST_MKAPPA_t ST_MKAPPA_DATEN;

namespace {

constexpr std::int64_t kTyp = 113;
// The form offers these classes by position, counted from 1; the matching loop in formular has the
// count 15 written out and must change with the list.
constexpr std::int64_t kKlassen[15] = {12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100};

std::string L1(std::string_view t) { return kbase::L1(t); }

void layout() {
  auto& s = ST_MODUL;
  s.zoom = {2.0, 10.0, 19.5, 26.7};
  s.ausgabe = {2.0, 0.0, 19.5, 10.0};
  s.skizze = {2.5, 19.0, 12.0, 18.0};
  s.labelspalte = 2.5;
  s.zeilenabstand = 0.3;
  s.oben = 26.0;
  s.rechts = 19.0;
  s.wertspalte = 2.5;
  s.titel = kbase::pad(L1("M-Kappa-Linie 1.0"), 50);
  // Only a new position starts with number "1"; when an existing one is changed, its own number
  // stays.
  if (ST_MODUL.aendern == 0) s.position = kbase::pad("1", 9);
}

// The choice texts one after the other, each `laenge` characters.
std::string liste(std::initializer_list<std::string> t, std::size_t laenge) {
  std::string a;
  for (const auto& s : t) a += kbase::pad(s, laenge);
  return a;
}

int wahl(const char* label, const std::string& alternativen, std::size_t laenge, std::int64_t& w, std::int64_t feld,
         double x, double dx, int zeile) {
  const auto& s = ST_MODUL;
  const std::string l = L1(label);
  // The number of choices follows from the text length: 15 concrete names of 10 characters give
  // 150 / 10 = 15. Each text must therefore be padded to exactly laenge. Row 4 lies 4 * 0.3 = 1.2
  // below the top.
  return ST_WEINGABE(l, l, alternativen.data(), std::int64_t(laenge), w, std::int64_t(alternativen.size() / laenge),
                     feld, x, s.oben, dx, zeile * s.zeilenabstand);
}

int real(const char* label, double& w, double unten, double oben, std::int64_t dez, std::int64_t feld, double x,
         double dx, int zeile) {
  const auto& s = ST_MODUL;
  const std::string l = L1(label);
  return ST_REINGABE(l, l, w, unten, oben, dez, feld, x, s.oben, dx, zeile * s.zeilenabstand);
}

void loeschen(std::initializer_list<std::int64_t> objekte) {
  // The results are ignored, so one failed deletion does not stop the others.
  for (std::int64_t o : objekte) OBJLOE(kTyp, o);
}

// Runs the fields in a fixed order, because later presets and limits use earlier values (the
// plates and steel depths need b and h). Returns 1 at the first field that does not return 0; the
// values entered up to then stay in ST_MKAPPA_DATEN. `ab` matters only as 11, the height field.
int formular(std::int64_t ab) {
  auto& m = ST_MKAPPA_DATEN;
  const auto& s = ST_MODUL;
  const bool neu = s.aendern == 0;
  const double li = s.labelspalte, re = li + 9.0;
  // Material.
  {
    // Entry 3, class 20, is offered when the stored concrete matches no class of the list.
    std::int64_t w = 3;
    std::string a;
    for (std::int64_t k : kKlassen) {
      std::string t(10, ' ');
      STBQ_TX_BETON(k, t);
      a += kbase::pad(t, 10);
    }
    for (int i = 0; i < 15; ++i)
      if (kKlassen[i] == kstb::klasse_fck(m.beton)) w = i + 1;
    if (wahl("Beton", a, 10, w, 2, li, 2.5, 4) != 0) return 1;
    m.beton = kKlassen[w - 1];
  }
  {
    std::string a;
    for (std::int64_t k = 1; k <= 6; ++k) {
      std::string t(10, ' ');
      STBQ_TX_BETONSTAHL(k, t);
      a += kbase::pad(t, 10);
    }
    // A stored value of 1 to 6 is already a list position. Otherwise -500, 420 and -420 are turned
    // into positions 2, 3 and 4, and anything else into 1. After the field m.stahl holds the
    // position, so a stored -500 continues as 2.
    std::int64_t w = m.stahl >= 1 && m.stahl <= 6 ? m.stahl
                                                  : (m.stahl == -500   ? 2
                                                     : m.stahl == 420  ? 3
                                                     : m.stahl == -420 ? 4
                                                                       : 1);
    if (wahl("Betonstahl", a, 10, w, 3, li + 4.0, 2.5, 4) != 0) return 1;
    m.stahl = w;
  }
  if (real("Gamma Beton", m.gamma_c, 0.1, 10, 3, 4, li, 2.5, 5) != 0) return 1;
  if (real("Gamma Stahl", m.gamma_s, 0.1, 10, 3, 5, li + 4.0, 2.5, 5) != 0) return 1;
  const double dx = 6.5;
  if (wahl("Materialgesetz Stahl",
           liste({"ohne_Verfestigung_fyk", "mit_Verfestigung_fyk", "mit_Verfestigung_fyR", "mit_TensionStiffening_fyR"},
                 30),
           30, m.stahlgesetz, 7, li, dx, 7) != 0)
    return 1;
  {
    // The concrete law is stored from 0 but the list counts from 1: a stored 0 offers the first
    // entry, and the seventh is stored as 6.
    std::int64_t w = m.betongesetz + 1;
    if (wahl("Materialgesetz Beton",
             liste({"Parabel_Rechteck_fck", "Spannungsblock_fck", "bilinear_fck", "Parabel_Rechteck_fcR", "Parabel_fcR",
                    "Parabel_fcm", "Parabel_alfa*fck"},
                   30),
             30, w, 26, li, dx, 8) != 0)
      return 1;
    m.betongesetz = w - 1;
  }
  if (wahl("Ausgabe", liste({"nur M_Kappa_Linie", "M_Kappa_Linie + trilin._M_Kappa_Linie"}, 40), 40, m.ausgabe, 8, li,
           dx, 9) != 0)
    return 1;
  if (wahl("Querschnittsart", liste({"Rechteck", "Platte_oben", "Platte_unten", "I-Querschnitt"}, 20), 20, m.art, 9, li,
           dx, 11) != 0)
    return 1;
  const bool rechteck = m.art == 1;
  if (real(rechteck ? "Querschnittsbreite b" : "Stegbreite b", m.b, 0.1, 100, 3, 10, li, dx, 12) != 0) return 1;
  if (real(rechteck ? "Querschnittshöhe h" : "Gesamthöhe h", m.h, 0.1, 100, 3, 11, li, dx, 13) != 0) return 1;
  // The plate rows are counted on from here, so they close up whichever plates exist: an I-section
  // fills rows 14 to 17, a single plate at the top or bottom only 14 and 15.
  int zeile = 14;
  if (m.art == 2 || m.art == 4) {
    // In a new position the plate starts 0.1 wider than the web and a quarter of the height thick:
    // h = 0.5 gives 0.125.
    if (neu) m.bo = m.b + 0.1, m.ho = 0.25 * m.h;
    if (real("Plattenbreite oben", m.bo, 0.01, 100, 3, 12, li, dx, zeile++) != 0) return 1;
    if (real("Plattenhöhe oben", m.ho, 0.01, 100, 3, 13, li, dx, zeile++) != 0) return 1;
  }
  if (m.art == 3 || m.art == 4) {
    if (neu) m.bu = m.b + 0.1, m.hu = 0.25 * m.h;
    if (real("Plattenbreite unten", m.bu, 0.01, 100, 3, 27, li, dx, zeile++) != 0) return 1;
    if (real("Plattenhöhe unten", m.hu, 0.01, 100, 3, 28, li, dx, zeile++) != 0) return 1;
  }
  // Steel layers in the right column.
  const std::int64_t vorher = m.lagen;
  {
    const std::string l = L1("Anzahl Stahllagen");
    if (ST_IEINGABE(l, l, m.lagen, 1, 4, 14, re, s.oben, dx, 12 * s.zeilenabstand) != 0) return 1;
  }
  if (!neu && m.lagen < vorher)
    for (std::int64_t k = m.lagen + 1; k <= 4; ++k) loeschen({14 + k, 1014 + k, 18 + k, 1018 + k});
  // The lowest layer depends on the height, so it is preset again when field 11 has changed: h =
  // 0.5 gives d = 0.46, within the limits 0.35 to 0.49.
  if (neu || ab == 11) m.d[0] = m.h - 0.04;
  if (real("Abstand Lage 1 (=d) von OK Querschn.(m)", m.d[0], 0.7 * m.h, m.h - 0.01, 3, 15, re, dx, 13) != 0) return 1;
  static const char* kAbstand[3] = {"Abstand Lage 2 von OK Querschnitt (m)", "Abstand Lage 3 von OK Querschnitt (m)",
                                    "Abstand Lage 4 von OK Querschnitt (m)"};
  for (std::int64_t k = 2; k <= m.lagen; ++k) {
    // Layer 2 starts near the top edge as the upper steel, layers 3 and 4 at mid-height.
    if (neu) m.d[std::size_t(k - 1)] = k == 2 ? 0.04 : 0.5 * m.h;
    if (real(kAbstand[k - 2], m.d[std::size_t(k - 1)], 0.01, m.h - 0.01, 3, 14 + k, re, dx, int(12 + k)) != 0) return 1;
  }
  static const char* kFlaeche[4] = {"Querschnitt Stahllage 1 (cm²)", "Querschnitt Stahllage 2 (cm²)",
                                    "Querschnitt Stahllage 3 (cm²)", "Querschnitt Stahllage 4 (cm²)"};
  // Layer 1 must have some steel, at least 0.01 cm²; the further layers may be 0.
  for (std::int64_t k = 1; k <= m.lagen; ++k)
    if (real(kFlaeche[k - 1], m.as[std::size_t(k - 1)], k == 1 ? 0.01 : 0.0, 1000, 2, 18 + k, re, dx, int(17 + k)) != 0)
      return 1;
  // Compression is negative and the upper limit is 0, so the form accepts no tensile force.
  if (real("Normalkraft N_Ed  Druck -  (kN)", m.n_ed, -10000000, 0, 2, 23, li, dx, 20) != 0) return 1;
  if (real("Moment M_Ed für trilin. Kurve (kNm)", m.m_ed, 0, 10000000, 2, 24, li, dx, 21) != 0) return 1;
  if (real("Kriechbeiwert (-)", m.kriechen, 1, 4, 3, 29, li, dx, 23) != 0) return 1;
  STB_SET_PHI_KRIECHEN(m.kriechen, 1.0);
  if (wahl("Betonzug", liste({"nicht mitrechnen", "Tension stiffening", "Betonzug bis f,ctm"}, 20), 20, m.betonzug, 30,
           li, dx, 24) != 0)
    return 1;
  if (m.betonzug == 3)
    m.stahlgesetz = 4;
  else if (m.stahlgesetz > 3)
    m.stahlgesetz = 3;
  if (real("Vordehnung Stahl (o/oo)", m.vor_stahl, -1, 1, 3, 31, re, dx, 23) != 0) return 1;
  STB_SET_EPS_VOR_STAHL(m.vor_stahl);
  if (real("Vordehnung Beton (o/oo)", m.vor_beton, -1, 1, 3, 32, re, dx, 24) != 0) return 1;
  STB_SET_EPS_VOR_BETON(m.vor_beton);
  return 0;
}

// Deletes the field objects that no longer fit after field n was changed. A new section type (9)
// changes the labels of b and h and the set of plate fields, so values and labels both go. A new
// height (11) removes only the value of the first steel depth; its label stays valid.
void abhaengige(std::int64_t n) {
  if (n == 9) loeschen({10, 11, 12, 13, 1010, 1011, 1012, 1013, 27, 28, 1027, 1028});
  if (n == 11) loeschen({15});
}

// Integers are kept as reals in the record; rounding instead of cutting off makes a stored
// 2.9999999 read as 3.
std::int64_t ganz(double x) { return std::int64_t(std::llround(x)); }

// The row numbers must mirror satz_schreiben exactly. Row 25 is passed over here and written as 0
// there.
void satz_lesen() {
  auto& m = ST_MKAPPA_DATEN;
  auto& s = ST_MODUL;
  m.beton = ganz(s.R(1));
  m.stahl = ganz(s.R(2));
  m.ausgabe = ganz(s.R(3));
  m.b = s.R(4);
  m.h = s.R(5);
  m.frei6 = s.R(6);
  m.frei7 = s.R(7);
  for (int k = 0; k < 4; ++k) {
    // Areas take rows 8 to 11 and depths rows 12 to 15, always for four layers, whatever lagen
    // says.
    m.as[std::size_t(k)] = s.R(8 + k);
    m.d[std::size_t(k)] = s.R(12 + k);
  }
  m.m_ed = s.R(16);
  m.n_ed = s.R(17);
  m.lagen = ganz(s.R(18));
  m.alfa = s.R(19);
  m.art = ganz(s.R(20));
  m.bo = s.R(21);
  m.ho = s.R(22);
  m.gamma_c = s.R(23);
  m.gamma_s = s.R(24);
  m.stahlgesetz = ganz(s.R(26));
  m.betongesetz = ganz(s.R(27));
  m.bu = s.R(28);
  m.hu = s.R(29);
  // A row below 1, such as an empty 0, is raised to 1.0, the lower limit of the form field.
  m.kriechen = std::max(s.R(30), 1.0);
  m.vor_beton = s.R(31);
  m.vor_stahl = s.R(32);
  // Zero or less becomes 1, the first entry of the list ("nicht mitrechnen").
  m.betonzug = ganz(s.R(33)) <= 0 ? 1 : ganz(s.R(33));
}

void satz_schreiben() {
  const auto& m = ST_MKAPPA_DATEN;
  auto& s = ST_MODUL;
  s.R(1) = double(m.beton);
  s.R(2) = double(m.stahl);
  s.R(3) = double(m.ausgabe);
  s.R(4) = m.b;
  s.R(5) = m.h;
  s.R(6) = m.frei6;
  s.R(7) = m.frei7;
  for (int k = 0; k < 4; ++k) {
    s.R(8 + k) = m.as[std::size_t(k)];
    s.R(12 + k) = m.d[std::size_t(k)];
  }
  s.R(16) = m.m_ed;
  s.R(17) = m.n_ed;
  s.R(18) = double(m.lagen);
  s.R(19) = m.alfa;
  s.R(20) = double(m.art);
  s.R(21) = m.bo;
  s.R(22) = m.ho;
  s.R(23) = m.gamma_c;
  s.R(24) = m.gamma_s;
  s.R(25) = 0.0;  // not used
  s.R(26) = double(m.stahlgesetz);
  s.R(27) = double(m.betongesetz);
  s.R(28) = m.bu;
  s.R(29) = m.hu;
  s.R(30) = m.kriechen;
  s.R(31) = m.vor_beton;
  s.R(32) = m.vor_stahl;
  s.R(33) = double(m.betonzug);
  // The count must equal the highest row written; a new row needs it raised and a matching line in
  // satz_lesen.
  s.satzanzahl = 33;
}

int rechnen() {
  OUT24I(0, L1("Bitte etwas Geduld, Berechnung läuft"));
  return kmodul::mkappa_rechnen() == 0 ? 0 : 1;
}

// `format` must take exactly one double. The result is cut off at 63 characters.
std::string zahl(const char* format, double x) {
  char b[64];
  std::snprintf(b, sizeof b, format, x);
  return b;
}

void protokoll(int u) {
  const auto& m = ST_MKAPPA_DATEN;
  ST_AUSGABE(0, u, "WinKALMO M-Kappa-Linie", 0, 0);
  ST_AUSGABE(0, u, std::string(79, '-'), 0, 0);
  ST_AUSGABE(0, u, "BETON", 0, 0);
  ST_AUSGABE(0, u, std::to_string(m.beton), 0, 0);
  ST_AUSGABE(0, u, "BAUSTAHL", 0, 0);
  ST_AUSGABE(0, u, std::to_string(std::llabs(m.stahl)), 0, 0);
}

}  // namespace

const kmodul::Modul& kmodul::mkappa_modul() {
  // Built once on the first call; the returned reference stays valid until the program ends.
  static const kmodul::Modul m = [] {
    kmodul::Modul m;
    m.objekttyp = kTyp;
    m.keine_daten = "Keine Daten für M-Kappa-Linie vorhanden";
    m.titelzeile = "WinKALMO - M-Kappa-Linie          Position";
    m.protokoll = "mkappa.erg";
    m.layout = &layout;
    m.satz_lesen = &satz_lesen;
    m.satz_schreiben = &satz_schreiben;
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = &rechnen;
    m.ausgabe = &ST_MKAPPA_ZEICHNEN;
    m.protokoll_zeilen = &protokoll;
    return m;
  }();
  return m;
}

namespace {

int kante(double x1, double y1, double x2, double y2) {
  // Point numbers of 0 give each edge new end points, so neighbouring pieces of the curve share
  // none.
  std::int64_t iel = 0, p[2] = {};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  return KANTE(iel, p, x, y) == 0 ? 0 : 1;
}

}  // namespace

int kmodul::mkappa_rechnen() {
  auto& m = ST_MKAPPA_DATEN;
  // Cleared first, since a status left from an earlier failure would keep the drawing from
  // appearing.
  m.status = 0;
  // The STB_ calculations below receive only the section, the steel layers and the forces.
  // Material, creep and pre-strains reach them through these four setters, which therefore have to
  // come first. They are set here even if the form has already done so, so the calculation also
  // works without it.
  STB_SET_MATERIAL(m.beton, m.stahl, m.betongesetz, m.stahlgesetz, m.gamma_c, m.gamma_s, m.betonzug);
  STB_SET_PHI_KRIECHEN(m.kriechen, 1.0);
  STB_SET_EPS_VOR_BETON(m.vor_beton);
  STB_SET_EPS_VOR_STAHL(m.vor_stahl);
  // The layer arrays hold four entries; a count outside 1 to 4 from a record must not lead past
  // them.
  const std::int64_t n = std::clamp<std::int64_t>(m.lagen, 1, 4);
  const double* as = m.as.data();
  const double* d = m.d.data();
  if (m.ausgabe == 2) {
    auto& t = m.trilinear;
    // Each row of t is one corner of the trilinear line, with the moment in column 0 and the
    // curvature in column 1. Row 0 is the origin, rows 1 to 3 come from STB_MRISS, STB_MFLIESS and
    // STB_MBRUCH.
    t[0] = {};
    STB_MBRUCH(m.art, n, as, d, m.b, m.h, m.bo, m.ho, m.bu, m.hu, m.n_ed, t[3][0], t[3][1], t[3][2], t[3][3], m.status);
    t[3][1] *= 1000.0;
    // A failure here ends the run before the curve is calculated; the status stays set, and
    // ST_MKAPPA_ZEICHNEN then draws nothing.
    if (m.status > 0) {
      OUT24(L1("Fehler beim Bruchmoment"));
      return int(m.status);
    }
    STB_MFLIESS(m.art, n, as, d, m.b, m.h, m.bo, m.ho, m.bu, m.hu, m.n_ed, t[2][0], t[2][1], t[2][2], t[2][3],
                m.status);
    t[2][1] *= 1000.0;
    if (m.status > 0) {
      OUT24(L1("Fehler beim Fließmoment"));
      return int(m.status);
    }
    double zs = 0, ea = 0, ei = 0;
    STB_MRISS(m.art, n, as, d, m.b, m.h, m.bo, m.ho, m.bu, m.hu, m.n_ed, t[1][0], t[1][1], t[1][2], t[1][3], zs, ea,
              ei);
    // Zero means that there is nothing to mark. A curvature for M_Ed is looked up only between 0
    // and the moment of the last corner, and the drawing leaves out the marks while the value is
    // 0.
    m.kappa_ed = 0.0;
    if (m.m_ed > 0.0 && m.m_ed < t[3][0])
      STB_KAPPA(m.m_ed, t[1][0], t[1][1], t[2][0], t[2][1], t[3][0], t[3][1], m.kappa_ed);
  }
  double tabelle[400] = {};
  // Set before each run to the length of one column of tabelle, because the member may hold
  // another count from an earlier run.
  m.punkte = 100;
  STB_MKAPPA_LINIE_RECHNEN(m.art, m.n_ed, m.b, m.h, m.bo, m.ho, m.bu, m.hu, n, as, d, tabelle, m.punkte, m.status);
  // The table lies column after column, 100 values each: linie[2][5] comes from tabelle[205]. All
  // 100 rows are copied; the ones not filled are 0 from the initialisation.
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i < 100; ++i) m.linie[std::size_t(c)][std::size_t(i)] = tabelle[c * 100 + i];
  if (m.status == 490) OUT24(L1("keine Lösung"));
  // Only a positive status counts as a failure; a negative one returns 0 and does not stop the
  // drawing.
  return m.status > 0 ? int(m.status) : 0;
}

int ST_MKAPPA_ZEICHNEN() {
  const auto& m = ST_MKAPPA_DATEN;
  const auto& s = ST_MODUL;
  // After a failed calculation there is nothing to draw, which is not an error of the drawing
  // itself, hence 0.
  if (m.status >= 1) return 0;
  std::int64_t o = 9999;
  if (OBJBEG(o) != 0) return 1;
  // Every exit after OBJBEG must go through this, so that object 9999 is closed on failures too.
  auto fertig = [](int r) {
    OBJEND();
    return r;
  };
  std::int64_t norm = 3;
  STB_GET_NORM(norm);
  const double x1 = s.skizze[0], x2 = s.skizze[1], y1 = s.skizze[2], y2 = s.skizze[3];
  const double w = x2 - x1, h = y2 - y1;
  // The sketch is drawn in a field 2 w wide and 2.5 h high. The larger factor decides the scale,
  // 100 * 2.5 = 250, and the axes below use the same two factors.
  if (kmodul::skizzenmassstab(100.0 * std::max(2.0 * w / w, 2.5 * h / h), x1 + 0.1 * w, y1) != 0) return fertig(1);
  SV_KAATT(1, 3, 3);
  if (STG_PFEIL(1, "1/r[10e-3/m]", 0, 0, 2 * w, 0, 0.003, 15.0) != 0) return fertig(1);
  if (STG_PFEIL(1, "M[kNm]", 0, 0, 0, 2.5 * h, 0.003, 15.0) != 0) return fertig(1);
  const auto& l = m.linie;
  const double k1 = l[1][0], m1 = l[0][0];
  // The scales put the first point of the curve at 80 % of the curvature axis and 70 % of the
  // moment axis. With w = 16.5 and k1 = 20, sk is 0.8 * 33 / 20 = 1.32 and the point lies at 26.4.
  // Points with larger values than the first would go beyond these shares. A first value of 0
  // gives scale 0 and avoids the division.
  const double sk = k1 != 0.0 ? 0.8 * 2 * w / k1 : 0.0;
  const double sm = m1 != 0.0 ? 0.7 * 2.5 * h / m1 : 0.0;
  for (std::int64_t i = 1; i < m.punkte; ++i)
    if (kante(l[1][std::size_t(i - 1)] * sk, l[0][std::size_t(i - 1)] * sm, l[1][std::size_t(i)] * sk,
              l[0][std::size_t(i)] * sm) != 0)
      return fertig(1);
  // Marks one point of the line: edges run to it from both axes, and the values stand where these
  // edges start.
  auto marken = [&](double kappa, double mom, bool senkrecht) {
    if (kante(0, mom * sm, kappa * sk, mom * sm) != 0 || kante(kappa * sk, 0, kappa * sk, mom * sm) != 0) return 1;
    if (kmodul::text_setzen(0, mom * sm, zahl("%.3f", mom)) != 0) return 1;
    (void)senkrecht;
    return kmodul::text_setzen(kappa * sk, 0, zahl("%.3f", kappa));
  };
  if (m.ausgabe == 2) {
    const auto& t = m.trilinear;
    SV_KAATT(1, 1, 1);
    for (int i = 1; i <= 3; ++i)
      if (kante(t[i - 1][1] * sk, t[i - 1][0] * sm, t[i][1] * sk, t[i][0] * sm) != 0) return fertig(1);
    SV_KAATT(2, 1, 1);
    for (int i = 1; i <= 3; ++i)
      if (marken(t[i][1], t[i][0], false) != 0) return fertig(1);
    if (m.kappa_ed > 0.0) {
      SV_KAATT(2, 2, 1);
      if (marken(m.kappa_ed, m.m_ed, true) != 0) return fertig(1);
    }
  }
  SET_TXTATTAUS();
  // The table below is placed by the layout's own measures, so the scale of the sketch has to be
  // replaced first.
  if (PLM2BEL(100.0) != 0) return fertig(1);
  const double y0 = y1 - 3 * s.zeilenabstand;
  std::string code(50, ' ');
  STB_GET_NORM_TEXT(norm, code);
  const std::string zeilen[4] = {L1("BERECHNUNG EINER M-KAPPA-LINIE NACH ") + std::string(kbase::trim_right(code)),
                                 std::string(80, '-'), "Moment (kNm)   kappa(*10e-3)  eps1(o/oo)   eps2(o/oo)",
                                 std::string(80, '-')};
  // Row 2 stays empty to set the heading apart; the values follow from row 5, which is the 4 + k
  // below with k = 1.
  const double dy[4] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i)
    if (kmodul::text_setzen(s.labelspalte, y0 - dy[i] * s.zeilenabstand, zeilen[i]) != 0) return fertig(1);
  for (std::int64_t k = 1; k <= m.punkte; ++k) {
    const std::size_t i = std::size_t(k - 1);
    // Four columns of 12 characters, in the order of the heading: moment, curvature and the two
    // strains.
    const std::string t =
        zahl("%12.2f", l[0][i]) + zahl("%12.5f", l[1][i]) + zahl("%12.3f", l[2][i]) + zahl("%12.3f", l[3][i]);
    if (kmodul::text_setzen(s.labelspalte, y0 - double(4 + k) * s.zeilenabstand, t) != 0) return fertig(1);
  }
  return fertig(0);
}

int ST_MKAPPA() { return kmodul::modul_eintritt(kmodul::mkappa_modul()); }

// Puts every member back to its start value, including results and status; ST_MODUL is not
// touched.
void ST_MKAPPA_VORBELEGEN() { ST_MKAPPA_DATEN = ST_MKAPPA_t{}; }
