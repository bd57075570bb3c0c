#include "plans/altdaten.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/references.h"
#include "core/drawdb/services.h"
#include "plans/planlesen.h"
#include "platform/dienste.h"

namespace kplan {
altdaten_t ALTDATEN;
}  // namespace kplan

namespace {

using kplan::ALTDATEN;

// Data versions below which (or up to which) a step applies.
constexpr std::int64_t kAlteSchraffur = 600;       // hatches and FE loads of the old layout
constexpr std::int64_t kSichtbar = 700;            // layers made visible
constexpr std::int64_t kFlaecheSpalte8 = 706;      // area column 8
constexpr std::int64_t kAuszugVersatz = 1052;      // bar extract text offsets
constexpr std::int64_t kBalkenDaten = 1103;        // FE beam section data element
constexpr std::int64_t kFeDaten = 1200;            // FE mesh element and beam data records
constexpr std::int64_t kBiegeformDaten = 1201;     // data reference of bending shapes
constexpr std::int64_t kMarken = 1211;             // marks cleared
constexpr std::int64_t kTextFolge = 1216;          // text continuation row
constexpr std::int64_t kFlaecheFolge = 1222;       // area continuation row
constexpr std::int64_t kVerlegePos = 1413;         // positioning marks recomputed
constexpr std::int64_t kPosAnzahl = 1415;          // bar-schedule counts
constexpr std::int64_t kAuszugFolge = 1510;        // two bar extract continuation rows
constexpr std::int64_t kVerlegePosFolge = 1511;    // positioning mark continuation row
constexpr std::int64_t kMattenFolge = 1512;        // mesh list values of meshes
constexpr std::int64_t kTextAusdehnung = 1604;     // text expansion squared
constexpr std::int64_t kTextFont = 1613;           // expansion of TrueType texts
constexpr std::int64_t kAnzahlReal = 1707;         // counts as 8-byte reals
constexpr std::int64_t kVerlegeFolge = 2104;       // laying area third row
constexpr std::int64_t kPositionFolge = 2105;      // position mark continuation row

// Capacities of the records built here.
constexpr std::int64_t kSchraffurPunkte = kdb::kBoundaryMax;  // boundary points of a hatch
constexpr std::int64_t kLastPunkteLD = 101;                   // point list of an FE load
constexpr std::int64_t kLastPunkteAlt = 4;                    // points of an old FE load
constexpr std::int64_t kFeElementWerte = 21;                  // data record of a mesh element
constexpr std::int64_t kBalkenWerteAlt = 19;                  // beam record before 1200
constexpr std::int64_t kBalkenWerte = 22;                     // beam record
constexpr std::int64_t kKetteMax = 500;                       // continuation rows followed
constexpr std::int64_t kAnzahlMax = 500;                      // plausible old count
constexpr double kAnzahlErsatz = 10.0;                        // replaces an absurd count
constexpr std::int64_t kFontTrueType = 1000;                  // font codes above: TrueType
constexpr std::int64_t kWortMax = 999999999999999999;        // largest sound attribute word
constexpr std::int64_t kNormGruppe = 501;                     // group of the old design code
constexpr std::int64_t kDatenWerteMax = kdb::kElemRows * 9;   // values a data element can hold

// Magnitude of a layer number (the most negative value has none).
std::int64_t betrag(std::int64_t x) {
  return x == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : std::llabs(x);
}

double real_in(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }
void real_setzen(std::int64_t row, int col, double v) { E_FELD.I(row, col) = std::bit_cast<std::int64_t>(v); }
double als_real(std::int64_t v) { return std::bit_cast<double>(v); }

// Continuation rows of head row n, in chain order: the chain ends at a link
// that leaves the used rows, names a row of another type or comes back.
std::vector<std::int64_t> kette(std::int64_t n) {
  std::vector<std::int64_t> k;
  const std::int64_t t = E_FELD.I(n, 1);
  std::int64_t c = E_FELD.I(n, 4);
  while (E_FELD.in_use_range(c) && c != n && E_FELD.I(c, 1) == -t &&
         static_cast<std::int64_t>(k.size()) < kKetteMax) {
    if (std::find(k.begin(), k.end(), c) != k.end()) break;
    k.push_back(c);
    c = E_FELD.I(c, 4);
  }
  return k;
}

// A data element head whose rows and columns fit the field (a damaged head
// must not make a reader ask for an absurd array).
bool datenelement(std::int64_t row) {
  if (!E_FELD.in_use_range(row) || E_FELD.I(row, 1) != kdb::TYP_DATEN) return false;
  const std::int64_t m = E_FELD.I(row, 10), n = E_FELD.I(row, 11);
  return m >= 1 && n >= 1 && m <= kDatenWerteMax && n <= kDatenWerteMax / m;
}

// A new empty continuation row at the end of the chain of head row n; 0 when
// the field is full (ELEMPLATZ has said so) and nothing changed.
std::int64_t anhaengen(std::int64_t n) {
  const auto k = kette(n);
  const std::int64_t vor = k.empty() ? n : k.back();
  std::int64_t c = n + 1;
  if (c > kdb::kElemRows || ELEMPLATZ(c) != 0) return 0;
  E_FELD.I(c, 1) = -E_FELD.I(n, 1);
  E_FELD.I(vor, 4) = c;
  return c;
}

// Frees the continuation rows of head row n (only its own chain) and clears
// the link.
void kette_frei(std::int64_t n) {
  const auto k = kette(n);
  E_FELD.I(n, 4) = 0;
  if (k.empty()) return;
  E_FELD.I(k.back(), 4) = 0;
  ELEMFREI(k.front());
}

// Continuation row k (1, 2, ...) of head row n, created empty up to k when
// missing; 0 when the field is full.
std::int64_t folgezeile_mit(std::int64_t n, std::size_t k) {
  auto kt = kette(n);
  while (kt.size() < k) {
    if (anhaengen(n) == 0) return 0;
    kt = kette(n);
  }
  return kt[k - 1];
}

struct Lauf {
  std::int64_t v = 0;                // data version of the plan
  bool alte_pe = false;              // old FE mesh elements converted
  bool alte_pb = false;              // old FE beams converted
  std::set<std::int64_t> neu;        // FE loads stored anew: their old-layout steps are done
};

// --- Hatches of the old storage format ---------------------------------------

// The point numbers straight from the rows: columns 7-11 of the head, then
// columns 5-13 of each continuation row, up to the first number that is not
// positive.
void schraffur_punkte_aus_zeilen(std::int64_t n) {
  CSCHI4.anzahl = 0;
  auto nimm = [](std::int64_t p) {
    if (p <= 0 || CSCHI4.anzahl >= kSchraffurPunkte) return false;
    const std::int64_t k = ++CSCHI4.anzahl;
    CSCHI4.P(k) = p;
    const bool da = P_FELD.in_use_range(p);
    CSCHI4.x[static_cast<std::size_t>(k - 1)] = da ? P_FELD.X(p) : 0.0;
    CSCHI4.y[static_cast<std::size_t>(k - 1)] = da ? P_FELD.Y(p) : 0.0;
    return true;
  };
  for (int c = 7; c <= 11; ++c)
    if (!nimm(E_FELD.I(n, c))) return;
  for (std::int64_t f : kette(n))
    for (int c = 5; c <= 13; ++c)
      if (!nimm(E_FELD.I(f, c))) return;
}

void alte_schraffur(std::int64_t n) {
  if (ALTDATEN.schlesalt) {
    if (ALTDATEN.schlesalt(n) != 0) return;
  } else {
    schraffur_punkte_aus_zeilen(n);
  }
  const std::int64_t m = std::min(CSCHI4.anzahl, kSchraffurPunkte);
  if (m <= 0) return;
  std::vector<std::int64_t> p(static_cast<std::size_t>(kSchraffurPunkte), 0);
  std::copy_n(CSCHI4.pkt.begin(), m, p.begin());
  std::int64_t row = 0;
  const std::int64_t null = 0, eins = 1;
  COBJECT.kennung = 99;
  // Stored first: when the field is full the hatch stays as it was.
  if (IDATEIN(row, null, null, kSchraffurPunkte, m, eins, p.data()) != 0) return;
  kette_frei(n);
  E_FELD.I(n, 7) = row;
  E_FELD.I(n, 8) = m;
  for (int c = 9; c <= 11; ++c) E_FELD.I(n, c) = 0;
}

// --- FE loads of the old row layout ------------------------------------------

// Columns 7-10 point numbers, column 11 the kind, real 1 the amplitude, real
// 2 the load case; kinds 2 and 5 hold the second amplitude in column 10.
void alte_last_aus_zeilen(std::int64_t n) {
  const std::int64_t art = E_FELD.I(n, 11);
  const bool linie = art == 2 || art == 5;
  const std::int64_t bis = art == 1 ? 1 : linie ? 2 : kLastPunkteAlt;
  std::vector<std::int64_t> p(static_cast<std::size_t>(kLastPunkteLD), 0);
  std::int64_t m = 0;
  for (std::int64_t k = 1; k <= bis; ++k) {
    const std::int64_t q = E_FELD.I(n, static_cast<int>(6 + k));
    if (q <= 0) break;
    p[static_cast<std::size_t>(m++)] = q;
  }
  if (m <= 0) return;
  const double a1 = E_FELD.R(n, 1);
  const double a2 = linie ? real_in(n, 10) : a1;
  const double lf = E_FELD.R(n, 2);
  std::int64_t row = 0;
  const std::int64_t null = 0, eins = 1;
  COBJECT.kennung = 99;
  if (IDATEIN(row, null, null, kLastPunkteLD, m, eins, p.data()) != 0) return;
  // The label offsets live in the one continuation row of the new layout.
  const auto k = kette(n);
  std::int64_t c = k.empty() ? 0 : k.front();
  if (c > 0) {
    if (k.size() > 1) {
      E_FELD.I(c, 4) = 0;
      E_FELD.I(k.back(), 4) = 0;
      ELEMFREI(k[1]);
    }
    for (int s = 2; s <= 13; ++s) E_FELD.I(c, s) = 0;
    E_FELD.R(c, 1) = 0.0;
    E_FELD.R(c, 2) = 0.0;
  } else {
    c = anhaengen(n);
  }
  E_FELD.I(n, 7) = row;
  E_FELD.I(n, 8) = m;
  E_FELD.I(n, 9) = 1;  // vertical
  E_FELD.I(n, 10) = std::isfinite(lf) && std::fabs(lf) < 1e9 ? std::llround(lf) : 0;
  E_FELD.R(n, 2) = a2;
}

// Returns the row that holds the load afterwards (0 when it was lost).
std::int64_t alte_last(std::int64_t n) {
  if (!ALTDATEN.feplesalt || !ALTDATEN.feploealt || !ALTDATEN.fepein) {
    alte_last_aus_zeilen(n);
    return n;
  }
  const std::int64_t att = E_FELD.I(n, 2), folie = E_FELD.I(n, 6);
  const std::int64_t obj = E_FELD.I(n, 12), grp = E_FELD.I(n, 13);
  if (ALTDATEN.feplesalt(n) != 0) return n;
  if (ALTDATEN.feploealt(n) != 0) return n;
  std::int64_t neu = 0;
  if (ALTDATEN.fepein(neu) != 0 || !E_FELD.in_use_range(neu)) return 0;
  E_FELD.I(neu, 2) = att;
  E_FELD.I(neu, 6) = folie;
  E_FELD.I(neu, 12) = obj;
  E_FELD.I(neu, 13) = grp;
  return neu;
}

// --- FE beams and mesh elements -----------------------------------------------

// Beams before the section data element: real 1 web width, real 2 height;
// the continuation row holds flange widths 1 and 2, flange thicknesses 1 and
// 2, E and G modulus, unit weight, d1 and d2 in columns 5-13.
void balken_querschnitt(std::int64_t n) {
  if (E_FELD.I(n, 10) > 0) return;
  std::vector<double> w(static_cast<std::size_t>(kBalkenWerteAlt), 0.0);
  auto W = [&w](int k) -> double& { return w[static_cast<std::size_t>(k - 1)]; };
  W(1) = E_FELD.R(n, 1);
  W(4) = E_FELD.R(n, 2);
  const auto k = kette(n);
  if (!k.empty()) {
    const std::int64_t c = k.front();
    const int ziel[9] = {2, 3, 5, 6, 7, 8, 9, 17, 18};
    for (int s = 0; s < 9; ++s) W(ziel[s]) = real_in(c, 5 + s);
  }
  for (double& x : w)
    if (!std::isfinite(x)) x = 0.0;
  if (W(1) <= 0.0) W(1) = 0.3;
  if (W(2) <= 0.0) W(2) = 0.5;
  if (W(3) <= 0.0) W(3) = 0.5;
  W(11) = 1.0;
  if (W(17) <= 0.0) W(17) = 0.03;
  if (W(18) <= 0.0) W(18) = 0.03;
  std::int64_t row = 0;
  const std::int64_t null = 0, eins = 1;
  COBJECT.kennung = 99;
  if (RDATEIN(row, null, null, kBalkenWerteAlt, kBalkenWerteAlt, eins, w.data()) != 0) return;
  E_FELD.I(n, 10) = row;
  kette_frei(n);
}

// The beam record gets its concrete and steel index and the centroid height.
void balken_erweitern(std::int64_t n, Lauf& l) {
  l.alte_pb = true;
  const std::int64_t row = E_FELD.I(n, 10);
  if (!datenelement(row)) return;
  // Read with the stored rows as leading dimension; the record is column 1.
  const std::int64_t ld = std::max<std::int64_t>(E_FELD.I(row, 10), 1);
  std::vector<double> a(static_cast<std::size_t>(ld * std::max<std::int64_t>(E_FELD.I(row, 11), 1)), 0.0);
  std::int64_t id1 = 0, id2 = 0, m = 0, s = 0;
  if (RDATLES(row, id1, id2, ld, m, s, a.data()) != 0) return;
  std::vector<double> w(static_cast<std::size_t>(kBalkenWerte), 0.0);
  std::copy_n(a.begin(), std::min<std::int64_t>(m, kBalkenWerte), w.begin());
  w[19] = als_real(2);
  w[20] = als_real(1);
  w[21] = 0.5 * w[3];
  std::int64_t ziel = row;  // replaced in place: column 10 keeps its row
  const std::int64_t null = 0, eins = 1;
  COBJECT.kennung = 99;
  if (RDATEIN(ziel, null, null, kBalkenWerte, kBalkenWerte, eins, w.data()) == 0) E_FELD.I(n, 10) = ziel;
}

// Mesh elements before their data record: thicknesses hx and hy, E modulus,
// self weight, bedding modulus, Poisson ratio and the two reinforcement
// directions stood in columns 5-12 of the continuation row.
void fe_element(std::int64_t n, Lauf& l) {
  l.alte_pe = true;
  std::vector<double> w(static_cast<std::size_t>(kFeElementWerte), 0.0);
  const auto k = kette(n);
  if (!k.empty())
    for (int s = 0; s < 8; ++s) {
      const double x = real_in(k.front(), 5 + s);
      w[static_cast<std::size_t>(s)] = std::isfinite(x) ? x : 0.0;
    }
  for (int s = 8; s < 12; ++s) w[static_cast<std::size_t>(s)] = 0.035;
  w[12] = als_real(1);  // concrete code
  w[13] = als_real(2);  // steel code
  std::int64_t row = 0;
  const std::int64_t null = 0, eins = 1;
  COBJECT.kennung = 99;
  if (RDATEIN(row, null, null, kFeElementWerte, kFeElementWerte, eins, w.data()) != 0) return;
  E_FELD.I(n, 11) = row;
  kette_frei(n);
}

// --- Texts, areas and reinforcement -------------------------------------------

// Old texts carried their style in the height: a height above 100, 200 or
// 300 (the entry of the height table, or the element's own height when the
// height digit is 0) is the real height plus 100 (bold), 200 (italic) or 300
// (bold and italic).
void text_folgezeile(std::int64_t n) {
  if (!kette(n).empty()) return;
  std::int64_t ziffer3 = 0;
  INTGET(E_FELD.I(n, 2), 3, ziffer3);
  const double h = ziffer3 == 0 ? E_FELD.R(n, 2) : CIIVOR.TH[static_cast<std::size_t>(ziffer3)];
  std::int64_t code = 0;
  if (h > 300.0)
    code = 3;
  else if (h > 200.0)
    code = 2;
  else if (h > 100.0)
    code = 1;
  const std::int64_t c = anhaengen(n);
  if (c == 0) return;
  E_FELD.I(c, 7) = 1;  // font
  E_FELD.I(c, 8) = (code & 1) ? 1 : 0;
  E_FELD.I(c, 9) = (code & 2) ? 1 : 0;
  E_FELD.I(c, 10) = 3;  // decimals of a computed value
  if (ziffer3 == 0 && code > 0) E_FELD.R(n, 2) = h - 100.0 * static_cast<double>(code);
}

void text_ausdehnung(std::int64_t n, std::int64_t v) {
  if (v < kTextAusdehnung) {
    const double x = real_in(n, 10);
    if (std::isfinite(x)) real_setzen(n, 10, x * x);
  }
  const auto k = kette(n);
  if (!k.empty() && E_FELD.I(k.front(), 7) > kFontTrueType) real_setzen(n, 10, 1.0);
}

// Display options of an area: lines, description text, area value,
// perimeter, labels, factor (each 1 not shown / 2 shown).
void flaeche_folgezeile(std::int64_t n) {
  std::int64_t d[11] = {};
  ATT_ZERLEGEN(E_FELD.I(n, 2), d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10]);
  // The area presets of the plan header, with their defaults.
  const int wort[6] = {164, 165, 166, 167, 168, 389};
  const std::int64_t vorgabe[6] = {1, 2, 2, 1, 1, 1};
  std::int64_t opt[6];
  for (int i = 0; i < 6; ++i) {
    const std::int64_t w = kdb::kopf_wert_i8(wort[i]);
    opt[i] = (w == 1 || w == 2) ? w : vorgabe[i];
  }
  // The text flag of the word tells whether the description is shown.
  if (d[5] == 1 || d[5] == 2) opt[1] = d[5];
  const auto k = kette(n);
  const std::int64_t c = k.empty() ? anhaengen(n) : k.front();
  if (c > 0) {
    for (int i = 0; i < 6; ++i) E_FELD.I(c, 5 + i) = opt[i];
    if (!(E_FELD.R(c, 1) > 0.0)) E_FELD.R(c, 1) = 1.0;
    if (!std::isfinite(E_FELD.R(c, 2))) E_FELD.R(c, 2) = 0.0;
  }
  E_FELD.I(n, 8) = 0;
  E_FELD.I(n, 11) = 0;
}

// The extract's text offsets follow the reference point of its bending shape
// when the shape has a start leg.
void auszug_versatz(std::int64_t n) {
  if (!ALTDATEN.biegeform) return;
  const std::int64_t bf = E_FELD.I(n, 11);
  if (!E_FELD.in_use_range(bf)) return;
  const std::int64_t t = E_FELD.I(bf, 1);
  if (t != kdb::TYP_BIEGEFORM && t != kdb::TYP_BIEGEMATTE) return;
  std::int64_t art = 0;
  double s1 = 0.0, x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  if (ALTDATEN.biegeform(bf, art, s1, x1, y1, x2, y2) != 0) return;
  if (!(art >= 3 || (art == 1 && s1 > 0.001))) return;
  real_setzen(n, 9, real_in(n, 9) + (x2 - x1));
  real_setzen(n, 10, real_in(n, 10) + (y2 - y1));
}

// Positioning marks held the foot of their circle as a parameter t along the
// laying line (0 start, 1 end); now as a distance with the side in column 10.
void verlegepos(std::int64_t n) {
  if (!ALTDATEN.verlegelinie) return;
  const std::int64_t vl = E_FELD.I(n, 11);
  if (!E_FELD.in_use_range(vl) || E_FELD.I(vl, 1) != kdb::TYP_VERLEGELINIE) return;
  double faktor = 0.0;
  if (ALTDATEN.verlegelinie(vl, faktor) != 0 || !std::isfinite(faktor)) return;
  const double t = E_FELD.R(n, 2);
  if (t >= 0.0 && t <= 1.0) {
    E_FELD.I(n, 10) = -1;
    E_FELD.R(n, 2) = t * faktor;
  } else {
    E_FELD.I(n, 10) = 1;
    E_FELD.R(n, 2) = (t < 0.0 ? t : t - 1.0) * faktor;
  }
}

void biegeform_position(std::int64_t n) {
  if (!ALTDATEN.sl_pos_anzahl) return;
  std::int64_t anzahl = 0;
  if (ALTDATEN.sl_pos_anzahl(E_FELD.I(n, 7), anzahl) != 0 || anzahl <= 0) return;
  const auto k = kette(n);
  if (k.size() >= 2) E_FELD.I(k[1], 3) = E_FELD.I(n, 11);
}

void datenbezug_pruefen(std::int64_t n) {
  const std::int64_t d = E_FELD.I(n, 9);
  if (!(E_FELD.in_use_range(d) && E_FELD.I(d, 1) == kdb::TYP_DATEN)) E_FELD.I(n, 9) = 0;
}

void anzahl_real(std::int64_t n) {
  const std::int64_t a = E_FELD.I(n, 8);
  real_setzen(n, 8, a > kAnzahlMax ? kAnzahlErsatz : static_cast<double>(a));
}

// Row 3 of a single mesh or mesh area: the mesh-list presets of the plan.
void matten_werte(std::int64_t n) {
  const std::int64_t c = folgezeile_mit(n, 2);
  if (c == 0) return;
  for (int s = 0; s < 3; ++s) E_FELD.I(c, 7 + s) = kdb::kopf_wert_i8(360 + s);
  E_FELD.R(c, 1) = kdb::kopf_wert_r8(363);
}

// Every attribute word gets a colour (the width value when it has none) and
// a line type within the known ones.
void attribut_pruefen(std::int64_t r) {
  const std::int64_t typ = E_FELD.I(r, 1);
  std::int64_t& w = E_FELD.I(r, 2);
  // A word outside the range of attribute words is damaged: left as it is.
  if (w < 0 || w > kWortMax) return;
  auto ziffer = [&](std::int64_t k) {
    std::int64_t d = 0;
    INTGET(w, k, d);
    return d;
  };
  const bool text = typ == kdb::TYP_TEXT;
  const std::int64_t farbe =
      text ? 100 * ziffer(10) + 10 * ziffer(8) + ziffer(7) : 100 * ziffer(10) + 10 * ziffer(9) + ziffer(8);
  if (farbe == 0) INTSET(w, text ? 7 : 8, std::max<std::int64_t>(ziffer(2), 1));
  if (typ != kdb::TYP_TEXT && typ != kdb::TYP_SCHRAFFUR && typ != kdb::TYP_MARKE) {
    const std::int64_t lt = ziffer(1) + 10 * ziffer(7);
    if (lt <= 0) INTSET(w, 1, 1);
    if (lt > PLANVOREINSTELLUNG.nlt) INTSET(w, 7, 0);
  }
}

// --- One row --------------------------------------------------------------------

void zeile(std::int64_t r, Lauf& l, bool alte_formate) {
  const std::int64_t v = l.v;
  const std::int64_t t = E_FELD.I(r, 1);
  const bool lebt = t >= 1 && t <= kdb::kMaxLiveType;
  if (t == kdb::TYP_KANTE) E_FELD.I(r, 5) = 0;
  if (v < kAlteSchraffur && alte_formate) {
    if (t == kdb::TYP_SCHRAFFUR) alte_schraffur(r);
    if (t == kdb::TYP_FE_LAST) {
      const std::int64_t neu = alte_last(r);
      if (neu != r) {
        // The load now stands in another row: its further steps run there.
        if (neu > 0 && neu < r) zeile(neu, l, false);
        if (neu > r) l.neu.insert(neu);
        return;
      }
    }
  }
  if (v < kSichtbar && lebt) E_FELD.I(r, 6) = betrag(E_FELD.I(r, 6));
  if (v < kFlaecheSpalte8 && t == kdb::TYP_FLAECHE) E_FELD.I(r, 8) = 0;
  if (v < kAuszugVersatz && t == kdb::TYP_AUSZUG) auszug_versatz(r);
  if (v < kBalkenDaten && t == kdb::TYP_FE_BALKEN) balken_querschnitt(r);
  if (v < kFeDaten && t == kdb::TYP_FE_ELEMENT) fe_element(r, l);
  if (v < kFeDaten && t == kdb::TYP_FE_BALKEN) balken_erweitern(r, l);
  const bool biegeform = t == kdb::TYP_BIEGEFORM || t == kdb::TYP_BIEGEMATTE;
  if (v < kBiegeformDaten && biegeform) datenbezug_pruefen(r);
  if (v < kMarken && lebt) kdb::entmarkieren(r);
  if (v < kTextFolge && t == kdb::TYP_TEXT) text_folgezeile(r);
  if (v < kFlaecheFolge && t == kdb::TYP_FLAECHE) flaeche_folgezeile(r);
  if (v < kVerlegePos && t == kdb::TYP_VERLEGEPOS) verlegepos(r);
  if (v < kPosAnzahl && biegeform) biegeform_position(r);
  if (v < kAuszugFolge && t == kdb::TYP_AUSZUG) (void)folgezeile_mit(r, 2);
  if (v < kVerlegePosFolge && t == kdb::TYP_VERLEGEPOS) {
    const std::int64_t c = folgezeile_mit(r, 1);
    if (c > 0) {
      E_FELD.R(c, 1) = 0.0;
      E_FELD.R(c, 2) = 0.0;
    }
  }
  if (v < kMattenFolge && (t == kdb::TYP_MATTE || t == kdb::TYP_MATTENFLAECHE)) matten_werte(r);
  if (v < kTextFont && t == kdb::TYP_TEXT) text_ausdehnung(r, v);
  if (v < kAnzahlReal && (biegeform || t == kdb::TYP_VERLEGELINIE || t == kdb::TYP_VERLEGEFLAECHE ||
                          t == kdb::TYP_MATTE || t == kdb::TYP_MATTENFLAECHE))
    anzahl_real(r);
  if (v < kVerlegeFolge && t == kdb::TYP_VERLEGEFLAECHE) (void)folgezeile_mit(r, 2);
  if (v < kPositionFolge && t == kdb::TYP_POSITION) (void)folgezeile_mit(r, 1);
  if (v < kdb::kProgrammVersion && lebt) kdb::form_angleichen(r);
  if (lebt) attribut_pruefen(r);
}

// --- Plan-wide steps --------------------------------------------------------

// Characters of the old code page in text lines of plans written below
// version 1000; from 1000 to 1217 only 0xDD was wrong.
void alte_umlaute(std::int64_t version) {
  static const unsigned char von[] = {0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1, 0xED};
  static const unsigned char nach[] = {0xFC, 0xE4, 0xC4, 0xF6, 0xD6, 0xDC, 0xDF, 0xF8};
  const std::size_t n = static_cast<std::size_t>(T_FELD.anzahl * kdb::kTextLen);
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char& c = reinterpret_cast<unsigned char&>(T_FELD.t[i]);
    if (version < 1000) {
      for (std::size_t j = 0; j < sizeof von; ++j) {
        if (c == von[j]) {
          c = nach[j];
          break;
        }
      }
    } else if (c == 0xDD) {
      c = 0xF8;
    }
  }
}

void folien_aus_elementen() {
  std::set<std::int64_t> folien;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.I(r, 1);
    if (t >= 1 && t <= kdb::kMaxLiveType) folien.insert(betrag(E_FELD.I(r, 6)));
  }
  FOLIENLISTE = {};
  for (std::int64_t f : folien) {
    if (FOLIENLISTE.anzahl >= kdb::kLayersMax) break;
    const std::int64_t k = ++FOLIENLISTE.anzahl;
    FOLIENLISTE.nummer[static_cast<std::size_t>(k)] = f;
    kbase::put_fixed(FOLIENLISTE.text_ptr(k), static_cast<std::size_t>(kdb::kLayerTextLen),
                     "Folie" + std::to_string(f));
  }
}

// The design code of old plans stood in a data element of group 501; the
// data elements of group 501, object 1 are removed afterwards. Marks that
// the plan carries elsewhere are kept out of the deletion.
void alte_norm() {
  std::int64_t start = 0, ld = 0, m = 0, n = 0;
  const std::int64_t gruppe = kNormGruppe, null = 0, eins = 1;
  if (DATFIND(start, gruppe, null, null, null, ld, m, n) == 0 && start > 0 && datenelement(start)) {
    const std::int64_t lda = m;
    std::vector<std::int64_t> a(static_cast<std::size_t>(lda * n), 0);
    std::int64_t id1 = 0, id2 = 0, mm = 0, nn = 0;
    if (IDATLES(start, id1, id2, lda, mm, nn, a.data()) == 0 && mm > 0 && nn > 0 && a[0] >= 1 && a[0] <= 4)
      kdb::kopf_setzen_i8(394, a[0]);
  }
  std::vector<std::int64_t> markiert;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) > 0 && kdb::markiert(r) && !(E_FELD.I(r, 13) == gruppe && E_FELD.I(r, 12) == eins)) {
      markiert.push_back(r);
      kdb::entmarkieren(r);
    }
  }
  bool da = false;
  for (std::int64_t r = 1; r <= E_FELD.anzahl && !da; ++r)
    da = E_FELD.I(r, 1) > 0 && E_FELD.I(r, 13) == gruppe && E_FELD.I(r, 12) == eins;
  if (da) (void)OBJLOE(gruppe, eins);
  for (std::int64_t r : markiert)
    if (E_FELD.in_use_range(r) && E_FELD.I(r, 1) > 0) kdb::markieren(r);
}

void info_box(std::string_view utf8_1, std::string_view utf8_2) {
  const std::string t = kbase::L1(utf8_1) + "\n" + kbase::L1(utf8_2);
  if (ALTDATEN.info_box) {
    ALTDATEN.info_box(t);
    return;
  }
  W_INFO_BOX(t.data(), static_cast<int>(t.size()));
}

}  // namespace


void PLAN_ALTDATEN_ANPASSEN() {
  Lauf l;
  l.v = PLANKOPF.datenversion;
  const std::int64_t v = l.v;
  auto& ref = kdb::ref_point();
  if (ref < 0 || ref > P_FELD.anzahl) ref = 0;
  if (v < 1100) RAHMEN_DATEN_FREI();
  if (v < 700) {
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) P_FELD.I(p, 5) = P_FELD.I(p, 4);
  }
  if (v <= 700) {
    // Digits 1, 2, 1, 2, 2, 1, 0, 2, 0, 0 (digit 1 first).
    const int s11 = kdb::preset_slot(11);
    if (s11 > 0) ATT_VOREINSTELLUNG.wort[static_cast<std::size_t>(s11)] = 20121221;
  }
  // Rows added on the way (continuation rows, data elements) are not heads of
  // the old layout; FE loads stored anew are skipped past their old steps.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) zeile(r, l, l.neu.count(r) == 0);
  if (v < 1218) alte_umlaute(v);
  if (v < 1020) ATT_VOREINST_INIT();
  if (v >= 1020 && v <= 1510) {
    // Preset diameter and two bar-schedule presets became reals.
    kdb::kopf_setzen_r8(138, static_cast<double>(kdb::kopf_wert_i8(138)));
    kdb::kopf_setzen_r8(198, 1.0);
    kdb::kopf_setzen_r8(199, 2.0);
  }
  if (v < 1601) folien_aus_elementen();
  if (v < 1610) alte_norm();
  if (ALTDATEN.sl_anzahlen_aktualisieren) ALTDATEN.sl_anzahlen_aktualisieren();
  if (ALTDATEN.matte_stoss) ALTDATEN.matte_stoss();
  if (l.alte_pe)
    info_box("Alte PE-Elemente im Plan vor einer Neuberechnung unbedingt kontrollieren hinsichtl. :",
             " Stahlschwerpunktlage + Betongüte");
  if (l.alte_pb)
    info_box("Alte PB-Elemente im Plan vor einer Neuberechnung unbedingt neu belegen,",
             " da erweiterte Eingaben erforderlich sind.");
  if ((l.alte_pe || l.alte_pb) && ALTDATEN.updatefekleinerv12) ALTDATEN.updatefekleinerv12();
}
