/*
 * Creates drawing elements from given values, and holds the calls that check, mark, query and set
 * up a plan. A creator passes its geometry to an entry hook of EINSPEICHERN, which delivers the
 * new row in iel, and then has zeichnen draw that row through its class in KLASSEN. Some hooks
 * take their input from shared structures such as CSCHI4, ELLIPSEN_EINGABE or FE_ELEMENT_SATZ, so
 * these must be filled right before the call. The public functions return 0 or 1, and an entry
 * hook that is not set counts as failure. If only the drawing fails, the result is 1 but iel still
 * names the row.
 */
#include "core/drawdb/creators.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/setters.h"
#include "core/drawdb/services.h"
#include "core/drawdb/undo.h"

ELLIPSEN_EINGABE_t ELLIPSEN_EINGABE;
FE_ELEMENT_SATZ_t FE_ELEMENT_SATZ;
TEXT_ANZEIGE_t TEXT_ANZEIGE;

namespace kdb {

namespace {
std::string own_projektdatei;

// Degrees to radians with the constant the line class has always used.
constexpr double kGradBogen = 0.01745329251994;

// Draws a stored element through its class: read, then draw.
int zeichnen(std::int64_t row) {
  // Only live rows are drawn. The tens of the type select the class, so 23 leads to entry 2, and
  // the remainder keeps the index below kKlassen. A class may do without a read routine, but not
  // without a draw routine.
  if (!E_FELD.live(row)) return 1;
  const auto& k = KLASSEN[static_cast<std::size_t>(E_FELD.typ(row) / 10 % kKlassen)];
  std::int64_t r = row;
  if (k.les && k.les(r) != 0) return 1;
  if (!k.aus) return 1;
  return k.aus(r) != 0 ? 1 : 0;
}

// An existing point (a used row of the point field).
bool punkt_da(std::int64_t p) { return P_FELD.in_use_range(p) && P_FELD.typ(p) != 0; }

// Swaps a class preset for the length of one creation: lesen, change wort, setzen(wort), create,
// setzen(gesichert). The text values are fetched and written back unchanged, because ATT_VOREINST
// stores them along with the word. There is no destructor, so each path after the first setzen has
// to restore the preset itself.
struct praeset_klammer {
  std::int64_t typ, gesichert = 0, wort = 0, f = 0, b = 0, i = 0, u = 0;
  double h = 0, e = 0, s = 0;
  int lesen() {
    if (ATT_VOREINST(3, typ, gesichert, h, e, s, f, b, i, u) != 0) return 1;
    wort = gesichert;
    return 0;
  }
  int setzen(std::int64_t w) { return ATT_VOREINST(2, typ, w, h, e, s, f, b, i, u); }
};

// Length of the text without trailing blanks and NULs; "AB  " gives 2 and a blank text gives 0.
// Blanks inside the text count.
std::int64_t nachkomma_frei(std::string_view t) {
  std::size_t n = t.size();
  while (n > 0 && (t[n - 1] == ' ' || t[n - 1] == '\0')) --n;
  return static_cast<std::int64_t>(n);
}

// Upper case of an 8-bit (Latin-1) text.
std::string gross(std::string_view t) {
  std::string s(t);
  for (char& c : s) {
    // Plain char may be signed, and the comparisons with 0xE0 and above would then fail for
    // accented letters. The code 0xF7 is the division sign and must stay, while 0xE4 becomes 0xC4.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
      c = static_cast<char>(u - 32);
    else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
      c = static_cast<char>(u - 32);
  }
  return s;
}

// Sheet width and height in metres, in landscape position. A set hook decides alone; the built-in
// table serves index 1 to 5 and leaves w and h untouched for others.
bool blatt(std::int64_t index, double& w, double& h) {
  if (psvc.blattformat) return psvc.blattformat(index, w, h);
  static constexpr double iso[5][2] = {{1.189, 0.841}, {0.841, 0.594}, {0.594, 0.420}, {0.420, 0.297}, {0.297, 0.210}};
  if (index < 1 || index > 5) return false;
  w = iso[index - 1][0];
  h = iso[index - 1][1];
  return true;
}

// Without a check hook everything is allowed.
int check(std::int64_t mode) { return svc.check ? svc.check(mode) : 0; }

}  // namespace

std::string* projektdatei_ort = &own_projektdatei;

}  // namespace kdb

using namespace kdb;

int MARKE(std::int64_t& iel, std::int64_t& ipkt, double& x, double& y) {
  iel = 0;
  if (!EINSPEICHERN.MAEIN || EINSPEICHERN.MAEIN(iel, ipkt, x, y) != 0) return 1;
  return zeichnen(iel);
}

// The attributes reach the new element by way of the class preset, which is changed just for this
// call. The size serves both as line width and as marker scale.
int MARKE_MIT_ATT(std::int64_t& iel, std::int64_t& ipkt, double& x, double& y, const std::int64_t& colour,
                  const std::int64_t& type, const std::int64_t& size) {
  praeset_klammer p{TYP_MARKE};
  if (p.lesen() != 0) return 1;
  S_MTYPE(type, p.wort);
  S_MCOLOR(colour, p.wort);
  S_MLWIDTH(size, p.wort);
  S_MSCAL(size, p.wort);
  p.setzen(p.wort);
  const int r = MARKE(iel, ipkt, x, y);
  // The old preset goes back before the result is looked at, so a failed creation can't leave the
  // temporary one behind. A creation error outranks the result of the restore.
  const int z = p.setzen(p.gesichert);
  return r != 0 ? 1 : z;
}

int KANTE(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y) {
  iel = 0;
  if (!EINSPEICHERN.KAEIN || EINSPEICHERN.KAEIN(iel, ipkt, x, y) != 0) return 1;
  return zeichnen(iel);
}

namespace {
// Runs erzeugen while the preset of typ carries the given line attributes. The callback must
// create elements of that class, since other classes read other presets.
int mit_linien_att(std::int64_t typ, std::int64_t colour, std::int64_t lt, std::int64_t width,
                   const std::function<int()>& erzeugen) {
  praeset_klammer p{typ};
  if (p.lesen() != 0) return 1;
  S_LTYPE(lt, p.wort);
  S_LWIDTH(width, p.wort);
  S_LCOLOR(colour, p.wort);
  p.setzen(p.wort);
  const int r = erzeugen();
  const int z = p.setzen(p.gesichert);
  return r != 0 ? 1 : z;
}
}  // namespace

int KANTE_MIT_ATT(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t& colour,
                  const std::int64_t& lt, const std::int64_t& width) {
  return mit_linien_att(TYP_KANTE, colour, lt, width, [&] { return KANTE(iel, ipkt, x, y); });
}

// Creates an edge and writes three integers from iw and two reals from rw into its row. This
// happens between storing and drawing, so that the drawing finds the values; a 9 in iw[0], for
// instance, makes SETATT prepare text attributes as well.
int KANTEW(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t* iw,
           const double* rw) {
  iel = 0;
  if (!EINSPEICHERN.KAEIN || EINSPEICHERN.KAEIN(iel, ipkt, x, y) != 0 || !E_FELD.live(iel)) return 1;
  E_FELD.I(iel, 9) = iw[0];
  E_FELD.I(iel, 10) = iw[1];
  E_FELD.I(iel, 11) = iw[2];
  E_FELD.R(iel, 1) = rw[0];
  E_FELD.R(iel, 2) = rw[1];
  // Drawn above the other elements; the class priority comes back afterwards.
  double prio = 0.99;
  if (psvc.kanten_prioritaet) psvc.kanten_prioritaet(prio, true);
  const int r = zeichnen(iel);
  // The result is held in r so that this runs after a failed drawing too.
  if (psvc.kanten_prioritaet) psvc.kanten_prioritaet(prio, false);
  return r;
}

// Draws n points as n-1 edges, so four points fill iel[0] to iel[2]. Point numbers passed in by
// the caller are overwritten.
int KANTE_POLY(const std::int64_t& n, std::int64_t* iel, std::int64_t* ipkt, double* x, double* y) {
  if (n < 2) return 0;
  ipkt[0] = 0;
  for (std::int64_t i = 0; i + 1 < n; ++i) {
    iel[i] = 0;
    // Only the end point is cleared. The start keeps the number the previous call left there,
    // which lets neighbouring edges share a point. An error stops the loop, and edges made so far
    // stay.
    ipkt[i + 1] = 0;
    if (!EINSPEICHERN.KAEIN || EINSPEICHERN.KAEIN(iel[i], &ipkt[i], &x[i], &y[i]) != 0) return 1;
    if (zeichnen(iel[i]) != 0) return 1;
  }
  return 0;
}

// Kind 1 starts from one existing point and kind 2 from two. The coordinates are read from the
// point field, not from the caller, so the points must exist.
int LINIE(std::int64_t& iel, std::int64_t* ipkt, const std::int64_t& kind, const double& distance,
          const double& angle) {
  if (kind != 1 && kind != 2) return 1;
  if (ipkt[0] <= 0 || !punkt_da(ipkt[0])) return 1;
  if (kind == 2 && (ipkt[1] <= 0 || !punkt_da(ipkt[1]))) return 1;
  // The third place of both arrays carries no point but the distance and the angle in radians; 90
  // degrees arrives as about 1.5708.
  double x[3] = {P_FELD.X(ipkt[0]), 0.0, distance};
  double y[3] = {P_FELD.Y(ipkt[0]), 0.0, angle * kGradBogen};
  if (kind == 2) {
    x[1] = P_FELD.X(ipkt[1]);
    y[1] = P_FELD.Y(ipkt[1]);
  }
  iel = 0;
  std::int64_t k = kind;
  if (!EINSPEICHERN.LIEIN || EINSPEICHERN.LIEIN(k, iel, ipkt, x, y) != 0) return 1;
  return zeichnen(iel);
}

int KREIS(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t& kind) {
  if (kind < 1 || kind > 6) return 1;
  iel = 0;
  std::int64_t k = kind;
  if (!EINSPEICHERN.KREIN || EINSPEICHERN.KREIN(iel, ipkt, x, y, k) != 0) return 1;
  return zeichnen(iel);
}

int KREIS1(std::int64_t& iel, std::int64_t* ipkt, double* x, double* y, const std::int64_t& kind,
           const std::int64_t& colour, const std::int64_t& lt, const std::int64_t& width) {
  // Tested here as well as in KREIS, so that a wrong kind returns before the preset is touched.
  if (kind < 1 || kind > 6) return 1;
  return mit_linien_att(TYP_KREIS, colour, lt, width, [&] { return KREIS(iel, ipkt, x, y, kind); });
}

// The entry hook receives only iel, so all geometry travels through ELLIPSEN_EINGABE. The angles
// w1 and w2 are ignored for kind 1 and passed as 0.
int ELLIPSE(std::int64_t& iel, const std::int64_t& kind, const double& phi, const double& a, const double& b,
            const double& xm, const double& ym, const double& w1, const double& w2) {
  auto& e = ELLIPSEN_EINGABE;
  e.art = kind;
  e.pkt = 0;
  e.xm = xm;
  e.ym = ym;
  e.phi = phi;
  e.a = a;
  e.b = b;
  e.w1 = kind == 1 ? 0.0 : w1;
  e.w2 = kind == 1 ? 0.0 : w2;
  iel = 0;
  if (!EINSPEICHERN.ELEIN || EINSPEICHERN.ELEIN(iel) != 0) return 1;
  return zeichnen(iel);
}

int SCHRAFFUR(std::int64_t& iel, const std::int64_t& n, std::int64_t* ipkt, const double* x, const double* y) {
  if (n < 3) return 1;
  // The shared boundary holds kBoundaryMax points; of a longer one only the first kBoundaryMax are
  // used.
  const std::int64_t m = std::min(n, kBoundaryMax);
  CSCHI4.anzahl = m;
  for (std::int64_t k = 1; k <= m; ++k) {
    // P counts from 1, while the coordinate arrays beside it count from 0.
    CSCHI4.P(k) = ipkt[k - 1];
    CSCHI4.x[static_cast<std::size_t>(k - 1)] = x[k - 1];
    CSCHI4.y[static_cast<std::size_t>(k - 1)] = y[k - 1];
  }
  iel = 0;
  if (!EINSPEICHERN.SCHEIN || EINSPEICHERN.SCHEIN(iel) != 0) return 1;
  if (zeichnen(iel) != 0) return 1;
  // The hook may have changed the count. Limiting it to m keeps the copy within the caller's
  // array; entries beyond the count keep their old numbers.
  const std::int64_t count = std::clamp<std::int64_t>(CSCHI4.anzahl, 0, m);
  for (std::int64_t k = 1; k <= count; ++k) ipkt[k - 1] = CSCHI4.P(k);
  return 0;
}

int TEXTE(std::int64_t& iel, std::int64_t& ipkt, double& x, double& y, double& angle, std::int64_t& iref,
          std::string_view text) {
  // A text that refers to an element needs an existing point number as well.
  if (iref > 0 && ipkt <= 0) return 1;
  const std::int64_t len = nachkomma_frei(text);
  // A blank text is accepted but creates nothing, and iel keeps its old value. A result of 0
  // therefore doesn't prove that there is a new row.
  if (len == 0) return 0;
  TEXT_ANZEIGE = {0, 3, 0.0};
  iel = 0;
  if (!EINSPEICHERN.TXEIN) return 1;
  const std::int64_t n = static_cast<std::int64_t>(text.size());
  if (EINSPEICHERN.TXEIN(iel, iref, ipkt, x, y, angle, text, n) != 0) return 1;
  return zeichnen(iel);
}

namespace {
// Reads both points without a check, so the callers must have tested them. The third coordinate
// pair is used by VERMAS_PKT; VERMAS passes zeros.
int bemassung(std::int64_t& iel, std::int64_t* ipkt, std::int64_t kind, std::int64_t ref, double x3, double y3,
              double r, std::int64_t i) {
  double x[3] = {P_FELD.X(ipkt[0]), P_FELD.X(ipkt[1]), x3};
  double y[3] = {P_FELD.Y(ipkt[0]), P_FELD.Y(ipkt[1]), y3};
  iel = 0;
  std::int64_t k = kind, rf = ref, iv = i;
  double rv = r;
  if (!EINSPEICHERN.BMEIN || EINSPEICHERN.BMEIN(k, iel, ipkt, rf, x, y, rv, iv) != 0) return 1;
  return zeichnen(iel);
}
}  // namespace

int VERMAS(std::int64_t& iel, std::int64_t* ipkt, const std::int64_t& iref, const std::int64_t& kind,
           const double& r, const std::int64_t& i) {
  if (kind < 1 || kind > 7) return 1;
  // Every kind measures between two existing points (kind 5 included).
  if (ipkt[0] <= 0 || ipkt[1] <= 0 || !punkt_da(ipkt[0]) || !punkt_da(ipkt[1])) return 1;
  // Kinds 1 to 3 also need a reference element.
  if (kind <= 3 && iref <= 0) return 1;
  return bemassung(iel, ipkt, kind, iref, 0.0, 0.0, r, i);
}

// Dimension with a free third position x3, y3, which only kinds 4 and 7 accept.
int VERMAS_PKT(std::int64_t& iel, std::int64_t* ipkt, const std::int64_t& kind, const double& x3,
               const double& y3) {
  if (kind != 4 && kind != 7) return 1;
  if (ipkt[0] <= 0 || ipkt[1] <= 0 || !punkt_da(ipkt[0]) || !punkt_da(ipkt[1])) return 1;
  return bemassung(iel, ipkt, kind, 0, x3, y3, 0.0, 0);
}

// Creates a triangle or quadrilateral from n corners. The array ipkt needs room for four numbers
// even when n is 3, because all four are copied back at the end.
int PELEMENT(std::int64_t& iel, const std::int64_t& n, std::int64_t* ipkt, const double* x, const double* y) {
  if (n != 3 && n != 4) return 1;
  auto& s = FE_ELEMENT_SATZ;
  // Corner code 1 stands for three corners and 2 for four. The fourth point number is cleared
  // first, so a triangle doesn't inherit one from an earlier quadrilateral.
  s.eckcode = n - 2;
  s.pkt[4] = 0;
  for (std::int64_t k = 1; k <= n; ++k) {
    s.pkt[static_cast<std::size_t>(k)] = ipkt[k - 1];
    s.x[static_cast<std::size_t>(k)] = x[k - 1];
    s.y[static_cast<std::size_t>(k)] = y[k - 1];
  }
  // The first corner is repeated behind the last to close the outline, which is why n+1 points are
  // measured.
  s.x[static_cast<std::size_t>(n + 1)] = s.x[1];
  s.y[static_cast<std::size_t>(n + 1)] = s.y[1];
  double f = 0.0;
  const std::int64_t m = n + 1;
  V2FPOLY(m, &s.x[1], &s.y[1], f);
  // Rejects a degenerate outline of either orientation. Written as a negated comparison, it also
  // catches NaN.
  if (!(std::abs(f) >= 1e-6)) return 1;
  iel = 0;
  if (!EINSPEICHERN.FEDEIN || EINSPEICHERN.FEDEIN(iel) != 0) return 1;
  if (zeichnen(iel) != 0) return 1;
  for (int k = 1; k <= 4; ++k) ipkt[k - 1] = s.pkt[static_cast<std::size_t>(k)];
  return 0;
}

// A positive expected type must match exactly. A negative one asks for the class only: expected
// -70 accepts 73, because 73 is rounded down to 70. On a mismatch a message is put out and 1
// returned.
int CHECK_TYP(const std::int64_t& expected, const std::int64_t& actual) {
  std::int64_t soll = expected, ist = actual;
  if (soll < 0) {
    ist = ((ist < 0 ? -ist : ist) / 10) * 10;
    soll = -soll;
  }
  if (soll == ist) return 0;
  struct eintrag {
    std::int64_t typ, nr;
    const char* text;
  };
  static constexpr eintrag tabelle[] = {
      {10, 3544, "Element ist nicht vom Typ Marke(MA)"},
      {20, 76, "Element ist nicht vom Typ Kante(KA)"},
      {30, 112, "Element ist nicht vom Typ Linie(LI)"},
      {40, 137, "Element ist nicht vom Typ Bemaßung(BM)"},
      {50, 3547, "Element ist nicht vom Typ Kreis(KR)"},
      {60, 3546, "Element ist nicht vom Typ Schraffur(SF)"},
      {70, 3545, "Element ist nicht vom Typ Text(TX)"},
      {80, 3549, "Element ist nicht vom Typ Fläche(FL)"},
      {90, 3548, "Element ist nicht vom Typ Ellipse(EL)"},
      {100, 3559, "Element ist nicht vom Typ Variante(VA)"},
      {110, 3550, "Element ist nicht vom Typ Biegeform(BF)"},
      {120, 3551, "Element ist nicht vom Typ Auszug(AZ)"},
      {130, 3552, "Element ist nicht vom Typ Positionszeichen(PZ)"},
      {140, 3553, "Element ist nicht vom Typ Verlegelinie(VL)"},
      {150, 3554, "Element ist nicht vom Typ Verlegelinie-Positionierung(VP)"},
      {160, 3555, "Element ist nicht vom Typ Verlegefläche(VF)"},
      {170, 3556, "Element ist nicht vom Typ Matte(MT)"},
      {180, 3557, "Element ist nicht vom Typ Mattenfläche(MF)"},
      {190, 3558, "Element ist nicht vom Typ Kurve(KV)"},
      {510, 3560, "Element ist nicht vom Typ Rahmen (RE)"},
      {520, 3561, "Element ist nicht vom Typ Rahmenlager (RL)"},
      {530, 3562, "Element ist nicht vom Typ Rahmenlast (RP)"},
  };
  // Stays in force when the expected type has no entry, as with 73, since the table lists only the
  // round class types.
  std::int64_t nr = 815;
  const char* text = "Falscher Elementtyp";
  for (const auto& e : tabelle)
    if (e.typ == soll) {
      nr = e.nr;
      text = e.text;
    }
  std::string t = text_nr(nr, kbase::L1(text));
  if (t.size() > 60) t.resize(60);
  out24(t);
  return 1;
}

// Marks the elements whose type is exactly the given one; type 70 doesn't reach rows of type 73.
int TYPMARK(const std::int64_t& type) {
  if (type < 0) return 1;
  for (std::int64_t r = 1; r <= std::min(E_FELD.anzahl, kElemRows); ++r)
    if (E_FELD.I(r, 1) == type) markieren(r);
  return 0;
}

// Runs a command line as if it had been entered. The line is padded with blanks to its fixed
// length, and text beyond kKommandoLen is dropped. The result is 0 even when no hook is set, so it
// says nothing about the command's success.
int KOMMANDO(std::string_view line) {
  const std::int64_t n = std::min(nachkomma_frei(line), kKommandoLen);
  std::string zeile(static_cast<std::size_t>(kKommandoLen), ' ');
  std::memcpy(zeile.data(), line.data(), static_cast<std::size_t>(n));
  if (psvc.kommandozeile_setzen) psvc.kommandozeile_setzen(zeile, 1, n);
  if (psvc.kommando_schleife) psvc.kommando_schleife(99);
  return 0;
}

int Q_WINDOW(double& xmin, double& ymin, double& xmax, double& ymax) {
  if (check(1) != 0) return 1;
  const auto& f = PLAN_MASSSTAEBE.fenster[static_cast<std::size_t>(std::clamp<std::int64_t>(current_scale(), 1, kScales))];
  // The stored window is ordered xmin, xmax, ymin, ymax, unlike the parameters.
  xmin = f[0];
  xmax = f[1];
  ymin = f[2];
  ymax = f[3];
  return 0;
}

// The answer doesn't use the codes of PLANNEU: formats are 1..5 here and 0..4 there, and a sheet
// that isn't wider than high is 2 here and 0 there.
int Q_PLFORMAT(std::int64_t& format, std::int64_t& orientation) {
  if (check(1) != 0) return 1;
  const auto& f = PLAN_MASSSTAEBE.fenster[static_cast<std::size_t>(std::clamp<std::int64_t>(current_scale(), 1, kScales))];
  format = PLAN_MASSSTAEBE.blattformat;
  orientation = (f[1] - f[0] > f[3] - f[2]) ? 1 : 2;
  return 0;
}

int Q_ACTMAS(double& denominator) {
  if (check(1) != 0) return 1;
  denominator = PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(std::clamp<std::int64_t>(current_scale(), 1, kScales))];
  return 0;
}

int PLANNEU(std::string_view name, const double& m, const std::int64_t& format, const std::int64_t& orientation) {
  // Every refusal goes through this, so after a failed call no plan name is set, not even the
  // earlier one.
  auto ablehnen = [] {
    plan_name_setzen("");
    return 1;
  };
  // A plan whose name has more significant characters than a dataset key
  // holds could never be saved: refused like a blank name.
  const std::int64_t len = nachkomma_frei(name);
  if (format < 0 || format > 4 || len == 0 || len > kPlanNameMax || !(m >= 1e-4) || orientation < 0 ||
      orientation > 1)
    return ablehnen();
  if (check(3) != 0) return ablehnen();
  std::int64_t kap = 0, anzahl = 0;
  double version = 0.0;
  if (DB_OEFFNEN_INFO(projektdatei(), kap, anzahl, version) != 0) return ablehnen();
  // More than kMinFreieEintraege entries must remain free, otherwise the plan is refused before
  // anything is set up.
  if (kap - anzahl <= kMinFreieEintraege) {
    // The project file's directory has no room for another plan.
    out24("Datei voll");
    return ablehnen();
  }
  const std::string planname = gross(name.substr(0, std::min<std::size_t>(name.size(), kPlanNameLen)));
  plan_name_setzen(planname);
  std::string key = "PL_" + std::string(plan_name());
  std::int64_t pos = 1;
  // Result 1, no such entry, is the only one that lets the new plan go on; 0 means the name is
  // taken, and other values count as errors.
  const int f = DB_FINDEN(projektdatei(), key, 1, pos);
  if (f == 0) {
    out24("Planname schon vorhanden");
    return ablehnen();
  }
  if (f != 1) return ablehnen();

  // Refusals before this point cost only the plan name. From here on the previous plan's state is
  // given up.
  if (psvc.plfeldinit) psvc.plfeldinit();
  undo_leeren();
  *planval.current_scale = 1;
  auto& pm = PLAN_MASSSTAEBE;
  pm.nenner[1] = m;
  // Formats are stored counting from 1, as blatt expects.
  pm.blattformat = format + 1;
  double w = 0.0, h = 0.0;
  if (!blatt(format + 1, w, h)) return ablehnen();
  double xmin = 0.0, ymin = 0.0;
  // The window is the sheet size times the scale denominator. With the built-in sizes, format 3 in
  // landscape at 1:100 gives 0.420 * 100 = 42.0 by 29.7 metres.
  double xmax = (orientation == 1 ? w : h) * m, ymax = (orientation == 1 ? h : w) * m;
  auto& f1 = pm.fenster[1];
  f1[0] = xmin;
  f1[1] = xmax;
  f1[2] = ymin;
  f1[3] = ymax;
  if (psvc.setfenster) psvc.setfenster(1, f1[0], f1[1], f1[2], f1[3]);
  if (psvc.plmitte_iniloc) psvc.plmitte_iniloc();
  if (psvc.rahmen) psvc.rahmen(1);
  // Taken from the window as it stands after the hooks have run, so this must stay behind them.
  f1[4] = f1[0];
  f1[5] = f1[2];
  if (psvc.statusaus) psvc.statusaus();
  return 0;
}

int PLANSPE() {
  if (!psvc.plspei) return 1;
  // Only a hook result of 1 counts as failure; a 2 would be reported as 0.
  return psvc.plspei() == 1 ? 1 : 0;
}

// The mode goes to the hook unchecked, and the result is read as in PLANSPE.
int PLANWEG(const std::int64_t& mode) {
  if (!psvc.plweg) return 1;
  return psvc.plweg(mode) == 1 ? 1 : 0;
}
