/*
 * Connects the masonry wall check to a shared module frame: modul() builds a table of callbacks,
 * and the entry, form and protocol functions pass that table on to the frame. Form, calculation,
 * drawing and protocol share one global state, reached here as Z, while the page layout and the
 * raw input record sit in ST_MODUL. Values come into Z from the form or from a stored record, the
 * calculation adds the results to the same object, and drawing and protocol read them there. Both
 * outputs therefore show current figures only when the calculation has run after the last input
 * change.
 */
#include "modules/mauerwerk_t1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/units.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "design/schub.h"
#include "dialogue/meldezeile.h"
#include "modules/formular.h"
#include "modules/mauerwerk_formeln.h"
#include "modules/mauerwerk_werte.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "plans/massstab.h"

MAUERWERK_T1_ZUSTAND_t MAUERWERK_T1_ZUSTAND;

namespace {

using I8 = std::int64_t;
constexpr I8 kTyp = 107;
constexpr double kDecke = 0.18;  // slab thickness of the sketch (m)

// A reference, not a copy: what the form stores is at once what the calculation and the outputs
// read. Assigning a fresh struct through it resets inputs and results together.
MAUERWERK_T1_ZUSTAND_t& Z = MAUERWERK_T1_ZUSTAND;

std::string L1(std::string_view t) { return kbase::L1(t); }

// Rows are counted downwards from oben in steps of zeilenabstand, so row 4 of the form lies at
// 26.0 - 4 * 0.3 = 24.8. The drawing code derives its own positions from the same numbers.
void layout() {
  auto& s = ST_MODUL;
  s.titel = kbase::pad("Mauerwerk nach DIN1053 T1 1.0", 50);
  s.position = kbase::pad("1", 9);
  s.labelspalte = 2.5;
  s.oben = 26.0;
  s.zeilenabstand = 0.3;
  s.rechts = 19.0;
  s.wertspalte = 2.5;
  // Order is x from, x to, y from, y to. The extent of 7.0 by 4.5 reappears as the two divisors of
  // the scale in skizze(), so a new rectangle needs new divisors there.
  s.skizze = {12.0, 19.0, 20.5, 25.0};
  s.zoom = {2.0, 11.5, 19.5, 26.7};
  s.ausgabe = {2.0, 1.0, 19.5, 11.5};
}

// The positions 1 to 14 are the storage format of the record and must agree with the order of the
// array in satz_schreiben(). A moved position would make records already stored in plans load into
// the wrong fields.
void satz_lesen() {
  auto& s = ST_MODUL;
  Z.sf = s.I(1);
  Z.mg = s.I(2);
  Z.d = s.R(3);
  Z.a = s.R(4);
  Z.b = s.R(5);
  Z.l = s.R(6);
  Z.h = s.R(7);
  Z.halterung = s.I(8);
  Z.N = s.R(9);
  Z.wandart = s.I(10);
  Z.M = s.R(11);
  Z.V = s.R(12);
  Z.stossfugen = s.I(13);
  Z.steinart = s.I(14);
}

void satz_schreiben() {
  auto& s = ST_MODUL;
  // Integers are widened to double because the whole record is written through s.R. A further
  // value has to be added here, in the loop bound, in satzanzahl and in satz_lesen().
  const double w[14] = {double(Z.sf), double(Z.mg), Z.d, Z.a,        Z.b, Z.l, Z.h,
                        double(Z.halterung), Z.N, double(Z.wandart), Z.M, Z.V, double(Z.stossfugen),
                        double(Z.steinart)};
  for (int i = 0; i < 14; ++i) s.R(i + 1) = w[i];
  s.satzanzahl = 14;
}

// Whether the value object of field n is there (-1 the lookup failed).
int da(I8 feld) {
  I8 l[2] = {}, n = 2;
  if (OBJFIND(kTyp, feld, l, n) != 0) return -1;
  return n > 0 ? 1 : 0;
}

// A text in object o of the form at (x, y) with the current preset.
int objekttext(I8 o, double x, double y, std::string_view t) {
  if (OBJBEG(o) != 0) return 1;
  const int s = kmodul::text_setzen(x, y, t);
  OBJEND();
  return s;
}

// Fields 2 and 3 share the first row and are written here: the stone class
// and the mortar group, each asked only when its value is missing.
int klasse_und_moertel() {
  const auto& s = ST_MODUL;
  const double y = s.oben - 4 * s.zeilenabstand, x = s.labelspalte;
  struct Feld {
    I8 n;
    const char* label;
    double xl, xw;
  };
  for (const Feld& f : {Feld{2, "Steinfestikeit:", x, x + 2.5}, Feld{3, "Mörtelgruppe:", x + 4.0, x + 6.5}}) {
    // Labels have the object number of their field plus 1000. Label and value are looked up
    // separately, so a deleted value is asked and drawn again while its label stays as it is.
    const int l = da(1000 + f.n);
    if (l < 0) return 1;
    if (l == 0) {
      SET_TXTATTSTD1();
      if (objekttext(1000 + f.n, f.xl, y, L1(f.label)) != 0) return 1;
    }
    const int w = da(f.n);
    if (w < 0) return 1;
    if (w == 1) continue;
    std::string t;
    if (f.n == 2) {
      MWQ_SF(Z.sf);  // cancelled: the class stays
      char z[8];
      std::snprintf(z, sizeof z, "SF %2lld", static_cast<long long>(Z.sf));
      t = z;
    } else {
      MWQ_MG(Z.mg);
      char z[40];
      DIN1053_GET_TEXT_MG(Z.mg, z, 40);
      // The buffer is filled with blanks to its full 40 characters and has no terminating zero, so
      // the length must be given. The blanks are trimmed before drawing, and the text has already
      // been through L1.
      t.assign(z, 40);
    }
    SET_TXTATTEIN();
    if (objekttext(f.n, f.xw, y, kbase::trim_right(t)) != 0) return 1;
  }
  return 0;
}

// Choice field: the texts one after the other, 80 characters each.
int wahl(I8 feld, const char* label, std::initializer_list<const char*> texte, I8& w, double dx, double zeile) {
  std::string alt;
  // The dialogue takes one flat block in which text i starts at i * 80. Conversion comes before
  // padding so that the 80 characters are counted on the converted text.
  for (const char* t : texte) alt += kbase::pad(L1(t), 80);
  const auto& s = ST_MODUL;
  return ST_WEINGABE(L1(label), L1(label), alt.data(), 80, w, I8(texte.size()), feld, s.labelspalte, s.oben, dx,
                     zeile * s.zeilenabstand);
}

// zeile is a row number and is turned into a distance here. wert is a reference, so a value
// entered in one field can serve as the limit of a later one.
int reell(I8 feld, const char* label, double& wert, double unten, double oben, double zeile) {
  const auto& s = ST_MODUL;
  return ST_REINGABE(L1(label), L1(label), wert, unten, oben, 3, feld, s.labelspalte, s.oben, 6.5,
                     zeile * s.zeilenabstand);
}

// A stored value that a changed thickness left outside its limits is asked
// again.
int grenzen(I8 feld, double wert, double unten, double oben) {
  if (wert >= unten && wert <= oben) return 0;
  const int w = da(feld);
  if (w < 0) return 1;
  // With the value object gone, the reell() call that follows finds the field unanswered. A
  // missing object needs no deletion; a failed lookup or deletion gives 1 and ends the form.
  return w == 1 && OBJLOE(kTyp, feld) != 0 ? 1 : 0;
}

// The moment with its check of the gaping joint. 0, 1 failed or left with a
// moment the wall cannot take.
int moment() {
  for (;;) {
    const double vorher = Z.M;
    // Has to be read before reell(), which may create the object. It separates a moment that was
    // just asked from one already on the form, which can become too large when N or b is changed.
    const bool gefragt = da(14) == 0;
    if (reell(14, "Moment (kNm)", Z.M, 0.0, 1e10, 20) != 0) return 1;
    // N is asked before the moment with a lower limit of 0.1, which keeps the divisor above zero.
    // The result is an eccentricity in metres, as kNm / kN.
    const double e = Z.M / Z.N;
    // At b/3 the joint is open up to the middle of the wall, and beyond b/6 it begins to open. For
    // b = 1.0 and N = 70 a moment above 23.33 kNm is rejected and one above 11.67 kNm only brings
    // a message.
    if (e > Z.b / 3.0) {
      OUT24(L1("Klaffende Fuge über die Mitte"));
      if (OBJLOE(kTyp, 14) != 0) return 1;
      // Asked and left as it was (cancelled): the form cannot go on.
      if (gefragt && Z.M == vorher) return 1;
      // The value object has been deleted, so the next pass asks for the moment again.
      continue;
    }
    if (e > Z.b / 6.0) OUT24I(0, L1("Klaffende Fuge"));
    return 0;
  }
}

// Fields are worked through in a fixed order because later limits use earlier answers: the
// thickness bounds height, length and support depth, and normal force and length bound the moment.
// Any nonzero result stops the form at that field.
int formular(I8) {
  const auto& s = ST_MODUL;
  if (klasse_und_moertel() != 0) return 1;
  Z.steinart = std::clamp<I8>(Z.steinart, 1, 3);
  if (wahl(4, "Steinart",
           {"Hohlblocksteine", "Hochlochsteine+Steine_mit_Grifföffnungen", "Vollstein_ohne_Grifföffnungen"},
           Z.steinart, 2.5, 5) != 0)
    return 1;
  // The choice list counts from 1 while the record holds 0 or 1, hence the shift here and the w -
  // 1 after the dialogue. A stored value other than 0 is offered as mortared.
  I8 w = Z.stossfugen == 0 ? 1 : 2;
  if (wahl(5, "Stoßfugenausbildung", {"unvermörtelt", "vermörtelt"}, w, 6.5, 6) != 0) return 1;
  Z.stossfugen = w - 1;
  w = Z.wandart == 2 ? 2 : 1;
  if (wahl(6, "Wandart", {"Endauflager", "Zwischenauflager"}, w, 6.5, 8) != 0) return 1;
  Z.wandart = w;
  if (reell(7, "Wanddicke (m)", Z.d, 0.1, 1.0, 10) != 0) return 1;
  // From 0.24 m thickness the height may go up to 10 m, below that only to 2.75 m. Reducing d from
  // 0.24 to 0.175 with h = 3.0 thus removes the stored height and asks for it again.
  const double hmax = Z.d >= 0.24 ? 10.0 : 2.75;
  if (grenzen(8, Z.h, 0.01, hmax) != 0 || reell(8, "lichte Geschoßhöhe (m)", Z.h, 0.01, hmax, 11) != 0) return 1;
  if (grenzen(9, Z.b, Z.d, 1000.0) != 0 || reell(9, "Wand/Pfeilerlänge (m)", Z.b, Z.d, 1000.0, 12) != 0) return 1;
  if (Z.wandart == 1) {
    if (grenzen(10, Z.a, 0.01, Z.d) != 0) return 1;
    // Outside change mode a support depth that is still missing is proposed as the full wall
    // thickness, which is also its upper limit.
    if (s.aendern == 0 && da(10) == 0) Z.a = Z.d;
    if (reell(10, "Auflagertiefe bei Endauflager (m)", Z.a, 0.01, Z.d, 14) != 0) return 1;
    if (reell(11, "Stützweite bei Endauflager (m)", Z.l, 0.0, 6.0, 15) != 0) return 1;
  }
  // Held edges 2, 3 and 4 are choices 1, 2 and 3. Clamping after the subtraction also brings other
  // stored numbers into the list, for example 5 to choice 3, which is stored as 4.
  w = std::clamp<I8>(Z.halterung - 1, 1, 3);
  if (wahl(12, "Halterung der Wand", {"2-seitig", "3-seitig", "4-seitig"}, w, 6.5, 17) != 0) return 1;
  Z.halterung = w + 1;
  if (reell(13, "Normalkraft (kN)", Z.N, 0.1, 1e10, 19) != 0) return 1;
  if (moment() != 0) return 1;
  return reell(15, "Querkraft (kN)", Z.V, 0.0, 1e10, 21);
}

// A change of the wall kind asks the support depth and the slab span again
// (or drops them for an intermediate support).
void abhaengige(I8 n) {
  if (n != 6) return;
  // Takes the values together with their labels, which are numbered 1000 higher. formular()
  // creates these fields again only for an end support, so they stay away for an intermediate one.
  for (I8 o : {10, 11, 1010, 1011}) OBJLOE(kTyp, o);
}

int rechnen() { return ST_MAUERWERK_DIN1053_T1_RECHNEN(); }
int ausgabe() { return ST_MAUERWERK_DIN1053_T1_AUSGABE(); }

// The table is built once, on the first call, and lives until the program ends, so the frame may
// keep the reference. Its callbacks work on the global state and carry no data of their own.
const kmodul::Modul& modul() {
  static const kmodul::Modul m = [] {
    kmodul::Modul m;
    m.objekttyp = kTyp;
    m.keine_daten = "Keine Daten für Mauerwerk T1 vorhanden";
    m.titelzeile = "WinKALMO - Mauerwerk DIN1053 T1     Position";
    m.protokoll = "DIN1053-1.erg";
    m.layout = &layout;
    m.satz_lesen = &satz_lesen;
    m.satz_schreiben = &satz_schreiben;
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = &rechnen;
    m.ausgabe = &ausgabe;
    m.protokoll_zeilen = &kmodul::mauerwerk_t1_protokoll;
    return m;
  }();
  return m;
}

// ---- result drawing ----

using kmodul::kantenzug;

// A hatched closed rectangle from (x, y), w wide and h high; its corner
// points come back in p (lower left, lower right, upper right, upper left).
int rechteck(double x, double y, double w, double h, I8* p) {
  I8 nr[5]{};
  // The first point is repeated to close the outline, which gives five point numbers for four
  // corners. The fifth is not passed on, because the hatching takes the four corners alone.
  if (kantenzug({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, nr) != 0) return 1;
  std::copy(nr, nr + 4, p);
  double xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
  I8 el = 0, q[4] = {p[0], p[1], p[2], p[3]};
  return SCHRAFFUR(el, 4, q, xs, ys) == 0 ? 0 : 1;
}

// A dimension between two points on an auxiliary line through them, shifted
// to the left of the direction from the first to the second.
int mass(I8 p1, I8 p2, double abstand) {
  // A negative abstand shifts to the right of the direction. For a dimension running from left to
  // right that means below it, for one running upwards a positive value means to its left.
  I8 p[2] = {p1, p2}, linie = 0, el = 0;
  if (LINIE(linie, p, 2, abstand, 0.0) != 0) return 1;
  return VERMAS(el, p, linie, 1, 0.0, 0) == 0 ? 0 : 1;
}

int skizze() {
  const double d = Z.d, h = Z.h, b = Z.b, a = Z.a;
  // Picks the larger of the scales needed for width and height, so that the sketch fits both ways.
  // With d = 0.24, b = 1.0 and h = 2.5 the width asks for 4.24 / 7 = 0.61 and the height for 3.75
  // / 4.5 = 0.83, giving D = 83.3.
  const double D = 100.0 * std::max((d + b + 3.0) / 7.0, 1.5 * h / 4.5);
  if (kmodul::skizzenmassstab(D, ST_MODUL.skizze[0], ST_MODUL.skizze[2]) != 0) return 1;
  double nenner = D;
  if (Q_ACTMAS(nenner) != 0) return 1;
  // Two row pitches on paper converted to metres of the drawing, so gaps look the same at any
  // scale. It uses the denominator reported by Q_ACTMAS; at 83.3 the gap is 0.6 * 0.833 = 0.5 m.
  const double g = 2.0 * ST_MODUL.zeilenabstand * nenner / 100.0;
  SV_KAATT(1, 3, 3);
  SV_LIATT(3, 1, 1);
  SV_BMATT(1, 1, 1, 9, 2, 2);
  SV_SFATT(4, 3, 1);
  const bool ende = Z.wandart == 1;
  // Section with the slabs.
  I8 q[4]{};
  if (rechteck(g, 0.0, d, h, q) != 0) return 1;
  if (mass(q[0], q[1], -(kDecke + g)) != 0 || mass(q[0], q[3], 2.0 * g) != 0) return 1;
  const double r = 2.0 * g + d;
  // At an end support the lower slab stops flush with the outer face at x = g; at an intermediate
  // support it runs on to the left as far as x = 0. Failures are gathered in s and checked once
  // after the last line.
  int s = kantenzug({{ende ? g : 0.0, -kDecke}, {r, -kDecke}});
  s |= ende ? kantenzug({{g, -kDecke}, {g, 0.0}}) : kantenzug({{0.0, 0.0}, {g, 0.0}});
  s |= kantenzug({{g + d, 0.0}, {r, 0.0}});
  // The upper slab rests on the wall by the depth a, measured back from the inner face at g + d.
  // With a equal to d it ends flush with the outer face.
  s |= kantenzug({{ende ? g + d - a : 0.0, h + kDecke}, {r, h + kDecke}});
  s |= ende ? kantenzug({{g + d - a, h}, {g + d - a, h + kDecke}}) : kantenzug({{0.0, h}, {g, h}});
  s |= kantenzug({{g + d, h}, {r, h}});
  if (s != 0) return 1;
  // Elevation with the loads at its foot.
  const double X = 3.0 * g + d, m = X + b / 2.0;
  if (rechteck(X, 0.0, b, h, q) != 0 || mass(q[0], q[1], -(kDecke + g)) != 0) return 1;
  if (kantenzug({{X, -kDecke}, {X + b, -kDecke}}) != 0 || kantenzug({{X, h + kDecke}, {X + b, h + kDecke}}) != 0) return 1;
  if (STG_PFEIL(1, "N", m, g, m, 0.0, 0.003, 15.0) != 0) return 1;
  if (STG_MOMENT(1, "M", m, 0.0, 0.004, 90.0, 0.003, 45.0) != 0) return 1;
  SV_KAATT(1, 3, 3);
  // The height -0.09 is the middle of the 0.18 m slab, written as a number, so it does not follow
  // a change of kDecke.
  return STG_PFEIL(1, "Q", m + g, -0.09, m - g, -0.09, 0.003, 15.0);
}

// The result lines: a label with one value in columns 71-80 or two in 50-59
// and 71-80.
std::string zeile1(std::string_view label, double w) {
  return kbase::fwrite("(A,T71,F10.3)", {L1(label), w});
}
std::string zeile2(std::string_view label, double w1, double w2) {
  return kbase::fwrite("(A,T50,F10.3,T71,F10.3)", {L1(label), w1, w2});
}

// The warnings in the drawing's or the protocol's spelling.
std::vector<std::string> warnungen(bool protokoll) {
  // The height warning is a single code, while small area and slenderness are separate flags, so
  // up to three lines can come back.
  std::vector<std::string> w;
  if (Z.warnung == 1) w.push_back(protokoll ? "Achtung: Lichte Geschosshoehe > 2,75 m" : "Achtung: Lichte Geschoßhöhe > 2,75 m");
  if (Z.warnung == 2) w.push_back(protokoll ? "Achtung: Lichte Geschosshoehe > 12*d" : "Achtung: Lichte Geschoßhöhe > 12*d");
  if (Z.warnung == 3) w.push_back("Achtung: Lichte Geschosshoehe > 3,50 m");
  if (Z.flaeche_klein) w.push_back("Achtung: Flaeche < 0.04 m² ist unzulaessig.");
  if (Z.schlank) w.push_back("Achtung: Schlankheit > 25 ist unzulaessig.");
  return w;
}

int textblock() {
  SET_TXTATTAUS();
  const double x = ST_MODUL.labelspalte, dy = ST_MODUL.zeilenabstand;
  // Starts seven row pitches below the lower edge of the sketch, at 20.5 - 2.1 = 18.4. From there
  // raus() moves y down one pitch with each line, even if drawing that line failed.
  double y = ST_MODUL.skizze[2] - 7.0 * dy;
  int s = 0;
  auto raus = [&](const std::string& t) {
    s |= kmodul::text_setzen(x, y, t);
    y -= dy;
  };
  const std::string strich(80, '-');
  raus(L1("Mauwerk nach DIN1053 T1, vereinfachtes Verfahren, Knicken"));
  raus(strich);
  raus(zeile1("Halterung (2/3/4-seitig)", double(Z.halterung)));
  raus(zeile2("Knicklängenbeiwert / Knicklänge(m)", Z.beta, Z.hk));
  raus(zeile2("Faktoren k1/k2", Z.k1, Z.k2));
  raus(zeile2("Faktoren k/k3", Z.k, Z.k3));
  raus(zeile1("Grundwert der zul.Druckspannung (MN/m²)", Z.sig0));
  raus(zeile2("vorh./zul. Druckspannung (MN/m²)", Z.sigma, Z.zulsigma));
  y -= dy;  // the empty line
  for (const auto& w : warnungen(false)) raus(L1(w));
  // Without moment and shear force there is nothing to show for the in-plane check, and its
  // heading is left out too.
  if (Z.M <= 0.0 && Z.V <= 0.0) return s;
  // Two pitches below the last warning or the empty line.
  y -= dy;
  raus(L1("Mauwerk nach DIN1053 T1, Scheibennachweis"));
  raus(strich);
  if (Z.M > 0.0) {
    raus(zeile2("vorh. Randspannungen links/rechts (MN/m²)", Z.sig_rechts, Z.sig_links));
    raus(zeile1("Länge der Spannungsfläche (m)", Z.c));
    raus(zeile1("mittlere Druckspannung (MN/m²)", Z.sigdm));
    y -= dy;
    raus(zeile1("E-Modul (MN/m²)", Z.E));
    raus(zeile2("vorh./zul. Randdehnung (o/oo)", 1000.0 * Z.epsr, 1000.0 * Z.zulepsr));
  }
  if (Z.V > 0.0) {
    y -= dy;
    raus(zeile1("Beiwert alfa", Z.alfa));
    raus(zeile2("vorh./zul. Schubspannungen (MN/m²)", Z.tau, Z.zultau));
  }
  return s;
}

}  // namespace

// ---- entry, defaults, reading, form ----

void ST_MAUERWERK_DIN1053_T1_VORBELEGEN() { Z = MAUERWERK_T1_ZUSTAND_t{}; }

int ST_MAUERWERK_DIN1053_T1() { return kmodul::modul_eintritt(modul()); }

int ST_MAUERWERK_DIN1053_T1_LESEN(I8& schritt) {
  // An empty plan name means that no plan is open. Nothing is read then, and the state keeps the
  // values it had before the call.
  schritt = kbase::trim_right(kdb::plan_name()).empty() ? 1 : 2;
  if (schritt == 2) {
    I8 start = 0, ld = 0, zeilen = 0, spalten = 0;
    if (DATFIND(start, kTyp, 0, 0, 0, ld, zeilen, spalten) != 0 || start <= 0) {
      OUT24(L1(modul().keine_daten));
      return 1;
    }
    I8 id1 = 0, id2 = 0, l = 100, m = 0, n = 0;
    if (RDATLES(start, id1, id2, l, m, n, ST_MODUL.satz.data()) != 0) return 1;
    // The position and length of the record are noted in the shared module state next to its
    // contents. satz_lesen() must come after RDATLES, since it copies from the buffer filled
    // there.
    ST_MODUL.satzzeile = start;
    ST_MODUL.satzanzahl = m;
    satz_lesen();
  }
  layout();
  return 0;
}

int ST_MAUERWERK_DIN1053_T1_EINGABE() { return kmodul::modul_hauptteil(modul()); }

// ---- calculation ----

int ST_MAUERWERK_DIN1053_T1_RECHNEN() {
  auto& z = Z;
  z.flaeche_klein = 0;
  z.schlank = 0;
  const double d = z.d, h = z.h, b = z.b;
  z.warnung = 0;
  // The tests exclude each other, so the first that applies sets the one warning code. For an
  // intermediate support with d = 0.24 the limit is 12 * 0.24 = 2.88 m, and h = 3.0 gives code 2.
  // The code only leads to a text and does not reduce the allowed stress.
  if (z.wandart == 2 && d >= 0.24 && h > 12.0 * d)
    z.warnung = 2;
  else if (d < 0.24 && h > 2.75)
    z.warnung = 1;
  else if ((z.halterung == 3 || z.halterung == 4) && h > 3.5)
    z.warnung = 3;
  DIN1053_SIG0(z.sf, z.mg, z.sig0);
  if (z.halterung == 3 && b > 15.0 * d) OUT24I(0, "Wandbreite > 15 * Wanddicke");
  if (z.halterung == 4 && b > 30.0 * d) OUT24I(0, "Wandbreite > 30 * Wanddicke");
  // The factor of the wall held at its two slabs.
  double beta2 = d <= 0.175 ? 0.75 : d <= 0.24 ? 0.90 : 1.00;
  // A slab that rests on too little of the wall does not hold it against rotation, so the
  // reduction of the buckling length is dropped. With d = 0.24 and a = 0.15 the factor rises from
  // 0.90 to 1.0.
  if (z.wandart == 1 && ((d < 0.24 && z.a < d) || (d >= 0.24 && z.a < 0.175))) beta2 = 1.0;
  // This wall knows no free-standing case: a stored 5 counts as held at its
  // two slabs.
  z.hk = kmodul::knicklaenge_gehalten(z.halterung == 5 ? 2 : z.halterung, beta2, h, b);
  z.beta = z.hk / h;
  z.A = d * b;
  // Small cross-sections count as piers with 0.8. A pier of 0.24 by 0.40 m has 0.096 m² and is
  // reduced, while exactly 0.04 m² is still allowed.
  if (z.A > 0.1) {
    z.k1 = 1.0;
  } else if (z.A >= 0.04) {
    z.k1 = 0.8;
  } else {
    z.flaeche_klein = 1;
    z.k1 = 0.0;  // inadmissible: nothing allowed
  }
  z.lambda = z.hk / d;
  if (z.lambda <= 10.0) {
    z.k2 = 1.0;
  } else if (z.lambda <= 25.0) {
    // Falls in a straight line from 1.0 at a slenderness of 10 to 0 at 25, so it joins both
    // neighbouring cases without a jump. A slenderness of 17.5 gives 0.5.
    z.k2 = (25.0 - z.lambda) / 15.0;
  } else {
    z.schlank = 1;
    z.k2 = 0.0;  // inadmissible: nothing allowed
  }
  // Allows for the rotation of the slab at an end support. At 4.2 m the formula gives exactly 1.0,
  // so the reduction sets in smoothly; a span of 5.2 m gives 1.7 - 0.867 = 0.833.
  z.k3 = z.wandart == 1 && z.l > 4.2 ? 1.7 - z.l / 6.0 : 1.0;
  // Buckling and slab rotation are not multiplied with each other; the less favourable one
  // governs, each combined with k1.
  z.k = std::min(z.k1 * z.k2, z.k1 * z.k3);
  z.zulsigma = z.k * z.sig0;
  z.sigma = z.N / 1000.0 / b / d;
  // Preset for a wall under uniform compression over its whole length. The shear check below
  // relies on these two values when there is no moment.
  z.sigdm = z.sigma;
  z.c = b;
  if (z.M > 0.0) {
    double sl = 0, sr = 0, sz = 0, c = 0;
    const double n = z.N / 1000.0, m = z.M / 1000.0, zz = b / 2.0;
    // Forces go in as MN and MNm, so the stresses come out in MN/m². The results are taken over
    // only for a successful call with a compressed length above zero, which also protects the
    // division by c.
    if (STNZ_SPANNUNG(d, b, n, m, zz, sl, sr, sz, c) == 0 && c > 0.0) {
      z.sig_links = sl;
      z.sig_rechts = sr;
      z.c = c;
      z.sigdm = (sl + sr) / 2.0;
      z.E = 3000.0 * z.sig0;
      z.zulepsr = 0.0001;
      // Strain at the open edge, extrapolated from the compressed edge over the gap b - c. With b
      // = 1.0 and c = 0.8 it is a quarter of sr / E; with the full length compressed it is zero.
      z.epsr = sr / z.E * (b / c - 1.0);
    }
  }
  if (z.V > 0.0) {
    DIN1053_ZULTAU(z.sf, z.mg, z.stossfugen, z.steinart, z.sigdm, z.zultau);
    // The ratio h / b is limited to 1 through 2, which keeps alfa between 1.0 and 1.5. A wall with
    // h = 2.5 and b = 1.0 gets 1.5.
    z.alfa = 1.0 + 0.5 * (std::min(std::max(h / b, 1.0), 2.0) - 1.0);
    // Only the compressed length c carries shear, so an open joint raises the stress. The division
    // by 1000 turns kN into MN.
    z.tau = z.alfa * z.V / (z.c * d) / 1000.0;
  }
  return 0;
}

// ---- drawing and protocol ----

int ST_MAUERWERK_DIN1053_T1_AUSGABE() {
  // The whole result drawing is one object with the number 9999. Deleting it first lets a repeated
  // output replace the old drawing instead of adding to it.
  if (OBJLOE(kTyp, 9999) != 0) return 1;
  I8 o = 9999;
  if (OBJBEG(o) != 0) return 1;
  int s = skizze();
  // Runs even after a failed sketch, so that the scale chosen for the sketch does not stay in
  // force. The text block needs it as well, because its positions are paper coordinates.
  if (MASSTAB_SETZEN(1) != 0) s = 1;
  if (s == 0) s = textblock();
  // Closes the object on failure too, since it was opened above.
  OBJEND();
  return s;
}

namespace kmodul {

void mauerwerk_t1_protokoll(int u) {
  auto zeile = [u](const std::string& t) { kbase::unit_write_line(u, L1(t)); };
  // Labels are padded to the 48 characters of the A48 field, which lines up the numbers of ganz()
  // and reell() below one another.
  auto ganz = [&](const char* label, I8 w) { zeile(kbase::fwrite("(9X,A48,I15)", {kbase::pad(label, 48), w})); };
  auto reell = [&](const char* label, double w, const char* einheit) {
    zeile(kbase::fwrite("(9X,A48,F15.3,1X,A)", {kbase::pad(label, 48), w, einheit}));
  };
  auto kopf = [&](const std::string& t) { zeile("        " + t); };
  zeile(" WinKALMO Mauerwerk nach DIN1053 T1");
  zeile(" " + std::string(79, '-'));
  kopf("PROTOKOLL DER EINGABEWERTE");
  ganz("Steinfestigkeitsklasse", Z.sf);
  ganz("Moertelgruppe", Z.mg);
  reell("Wanddicke", Z.d, " m");
  reell("Auflagertiefe", Z.a, " m");
  reell("Wand/Pfeilerlaenge", Z.b, " m");
  reell("Stuetzweite", Z.l, " m");
  reell("lichte Geschosshoehe", Z.h, " m");
  ganz("Halterung (2/3/4-seitig)", Z.halterung);
  reell("Normalkraft", Z.N, " kN");
  for (const auto& w : warnungen(true)) kopf(w);
  kopf("PROTOKOLL DER ERGEBNISWERTE");
  reell("Grundwert d. Zul. Druckspannung", Z.sig0, " MN/m²");
  reell("Knicklaengenbeiwert beta", Z.beta, " -");
  reell("Knicklaenge", Z.hk, " m");
  reell("Schlankheit", Z.lambda, " -");
  reell("Faktor k1 (Wand/Pfeiler)", Z.k1, " -");
  reell("Faktor k2 (Knicken)", Z.k2, " -");
  reell("Faktor k3 (Endauflagerverdrehung)", Z.k3, " -");
  reell("Faktor k = min(k1*k2,k1*k3)", Z.k, " -");
  reell("vorh. Spannung", Z.sigma, " MN/m²");
  reell("zul. Spannung", Z.zulsigma, " MN/m²");
}

}  // namespace kmodul

int ST_MAUERWERK_DIN1053_T1_PROTOKOLL() { return kmodul::protokoll_schreiben(modul()); }
