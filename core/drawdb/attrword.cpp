/*
 * Turns the decimal attribute word of an element into drawing state for the GKS kernel and answers
 * questions about single attributes. A word is split into ten digits, and SETATT picks by element
 * type which digits mean line type, width, colour, size or scale. The word comes from a row of
 * E_FELD or from the class presets in ATT_VOREINSTELLUNG, which ATT_VOREINST reads and writes. The
 * digits index the tables in CIIVOR, while PLANVOREINSTELLUNG selects the colour source, the fonts
 * and the pattern scales. Preset words are 0 until ATT_VOREINST_INIT or a store fills them.
 */
#include "core/drawdb/attrword.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "core/drawdb/fields.h"
#include "core/drawdb/gksaufrufe.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"

ATT_VOREINSTELLUNG_t ATT_VOREINSTELLUNG;
CIIVOR_t CIIVOR;
PLANVOREINSTELLUNG_t PLANVOREINSTELLUNG;

// Stand-in tables until the start-up reads "attribut.cad": each digit value
// maps onto itself, text heights grow by 2.5 mm per step, and the hatch kinds
// map onto the GKS interior styles (0 hollow, 1 solid, 2 pattern, 3 hatch).
CIIVOR_t::CIIVOR_t() {
  for (int i = 0; i < 10; ++i) {
    MT[static_cast<std::size_t>(i)] = i;
    WF[static_cast<std::size_t>(i)] = i;
    MS[static_cast<std::size_t>(i)] = i;
    TH[static_cast<std::size_t>(i)] = 0.0025 * i;
    T6[static_cast<std::size_t>(i)] = i;
  }
  IS = {0, 1, 0, 3, 2, 3, 2, 2, 3, 0};
}

namespace kdb {

using namespace gks;

namespace {

constexpr std::int64_t kPow10[11] = {1,         10,         100,        1000,
                                     10000,     100000,     1000000,    10000000,
                                     100000000, 1000000000, 10000000000};

// Class -> slot, classes 0..54.
constexpr int kSlot[kMaxClass + 1] = {
    0,                                   // 0
    1,  2,  3,  4,  5,  6,  7, 11, 10, 9,  // 1..10
    12, 13, 14, 15, 16, 17, 19, 18, 8,  0,  // 11..20
    20, 22, 21, 0,  0,  0,  0,  0,  0,  0,  // 21..30
    23, 24, 25, 26, 0,  0,  0,  0,  0,  0,  // 31..40
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  // 41..50
    27, 29, 28, 30,                         // 51..54
};

// Start values of the slots 1..35.
constexpr std::int64_t kStart[kPresetSlots + 1] = {
    0,
    10100116, 30100031, 10100013, 10122111, 30100031, 10103123, 2122200,  // 1..7
    20125521, 10122111, 30100031, 20122121,                               // 8..11
    30111831, 40122141, 10122111, 30100031, 10122111, 10122111,           // 12..17
    10122111, 10122111,                                                   // 18, 19
    80119981, 40111941, 30111931,                                         // 20..22
    20127721, 10127711, 30129931, 90129991,                               // 23..26
    30127731, 90127791, 50127741, 20127721,                               // 27..30
    20121121, 60121161, 30121131, 40121141, 50121151,                     // 31..35
};

// The ten digits of one word, unpacked once so that the drawing branches can ask for d(k) or for a
// number built from several digits. Entry d[0] is not filled, so k must lie in 1..10.
struct digits {
  std::int64_t d[11];  // d[1..10]
  explicit digits(std::int64_t word) {
    ATT_ZERLEGEN(word, d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10]);
  }
  std::int64_t operator()(int k) const { return d[k]; }
  // Three-digit element colour with digit 10 as the hundreds. In 10122111 digit 8 is 1 and digits
  // 9 and 10 are 0, so the colour is 1.
  std::int64_t c3() const { return 100 * d[10] + 10 * d[9] + d[8]; }
  // Colour of a text element. It leaves out digit 9, which SETATT passes on as the text path, and
  // uses digits 8 and 7 for tens and units: 2122200 has a 2 in digit 7 and gives colour 2.
  std::int64_t ct() const { return 100 * d[10] + 10 * d[8] + d[7]; }
  // Line type with digit 7 as the tens: digit 1 = 2 and digit 7 = 1 give type 12.
  std::int64_t lt() const { return d[1] + 10 * d[7]; }
};

std::int64_t clampi(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::clamp(v, lo, hi); }
// Keeps table indexes within 0..9, whatever number the caller passes.
std::size_t idx(std::int64_t digit) { return static_cast<std::size_t>(std::clamp<std::int64_t>(digit, 0, 9)); }
// Factor applied to widths, heights and pattern lengths for the scale named by digit 6. Digit 0
// names no scale and gives 1.0.
double sd(std::int64_t s) { return s == 0 ? 1.0 : massstab_nenner(s); }

bool in(std::int64_t t, std::int64_t lo, std::int64_t hi) { return t >= lo && t <= hi; }

// Everything SETATT needs of one element or preset.
struct zeichen_lage {
  std::int64_t typ = 0;
  std::int64_t wort = 0;
  bool selektiert = false;
  bool gespeichert = false;  // an element row (not a preset)
  std::int64_t row = 0;
  double hoehe = 0.0, expansion = 0.0, abstand = 0.0;
  std::int64_t font = 0, fett = 0, kursiv = 0, unterstrichen = 0;
};

void linie(const digits& d, std::int64_t lc, double s) {
  const auto& pv = PLANVOREINSTELLUNG;
  // The upper bound is raised to at least 1 because std::clamp requires low <= high, which a line
  // type count of 0 would break.
  gsln(clampi(d.lt(), 1, std::max<std::int64_t>(pv.nlt, 1)));
  gsplci(clampi(lc, 1, 999));
  gslwsc(CIIVOR.WF[idx(clampi(d(2), 1, 9))] * s);
  gsltsc(pv.linientyp_skal * s);
}

void text_wie_bemassung(const digits& d, std::int64_t tc, double s, std::int64_t font) {
  gstxci(tc);
  gstxlw(CIIVOR.WF[idx(d(4))] * s);
  gstxfp(font, 0, 0, 0, 0);
  gschh(CIIVOR.TH[idx(d(3))] * s);
  gschsp(0.0);
  gschxp(PLANVOREINSTELLUNG.expansion);
  gstxp(0);
}

// The parameters say which digits hold marker type and size. A 0 in the type, size or width digit
// counts as 1, so entry 0 of the tables is not used for markers.
void marke(const digits& d, std::int64_t lc, double s, int typdigit, int groessedigit) {
  gsmk(CIIVOR.MT[idx(clampi(d(typdigit), 1, 9))]);
  gspmci(clampi(lc, 1, 999));
  gsmksc(CIIVOR.MS[idx(clampi(d(groessedigit), 1, 9))] * s);
  gsmklwsc(CIIVOR.WF[idx(clampi(d(2), 1, 9))] * s);
}

}  // namespace

// An unknown class gets 0, the same answer as a known class without a slot, so callers that must
// tell them apart check the range themselves.
int preset_slot(std::int64_t klasse) {
  if (klasse < 0 || klasse > kMaxClass) return 0;
  return kSlot[klasse];
}

}  // namespace kdb

// Replaces digit k and leaves the others alone by joining the part above it, the new digit and the
// part below it. For word 10122111, k = 4 and v = 5 this is 10120000 + 5000 + 111 = 10125111. A k
// outside 1..10 or a v outside 0..9 leaves the word unchanged.
void INTSET(std::int64_t& word, const std::int64_t& k, const std::int64_t& v) {
  if (k < 1 || k > 10 || v < 0 || v > 9) return;
  const std::int64_t hi = kdb::kPow10[k], lo = kdb::kPow10[k - 1];
  word = hi * (word / hi) + v * lo + (word % lo);
}

// For word 10122111 and k = 4 the remainder 2111 divided by 1000 gives 2. With k out of range v
// keeps its old value, so the caller should set it beforehand.
void INTGET(const std::int64_t& word, const std::int64_t& k, std::int64_t& v) {
  if (k < 1 || k > 10) return;
  v = (word % kdb::kPow10[k]) / kdb::kPow10[k - 1];
  // The remainder of a negative word is negative; the digit is handed out without its sign.
  if (v < 0) v = -v;
}

void ATT_ZERLEGEN(const std::int64_t& word, std::int64_t& d1, std::int64_t& d2, std::int64_t& d3,
                  std::int64_t& d4, std::int64_t& d5, std::int64_t& d6, std::int64_t& d7,
                  std::int64_t& d8, std::int64_t& d9, std::int64_t& d10) {
  std::int64_t* out[10] = {&d1, &d2, &d3, &d4, &d5, &d6, &d7, &d8, &d9, &d10};
  // The outputs are cleared before the word is read, so word must not refer to the same variable
  // as one of them.
  for (auto* p : out) *p = 0;
  // The word right-aligned in a field of 20 characters; character 21-k is
  // digit k, a blank or sign reads as 0.
  char feld[32];
  // The longest 64-bit value with its sign has exactly 20 characters, so the field never grows
  // wider and digit k stays at position 20-k.
  std::snprintf(feld, sizeof feld, "%20lld", static_cast<long long>(word));
  for (int k = 1; k <= 10; ++k) {
    const char c = feld[20 - k];
    *out[k - 1] = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
}

// The tens are not reduced to one digit: 123 gives 3 and 12. ZIFFERN2_BILDEN therefore restores
// any n exactly. The outputs must not share storage with n, which is read again after the first
// one is written.
void ZIFFERN2_ZERLEGEN(const std::int64_t& n, std::int64_t& einer, std::int64_t& zehner) {
  einer = n % 10;
  zehner = n / 10;
}
void ZIFFERN3_ZERLEGEN(const std::int64_t& n, std::int64_t& einer, std::int64_t& zehner,
                       std::int64_t& hunderter) {
  // 345 splits into 5, 4 and 3. The hundreds take all that is left, so 1234 gives 12 there.
  einer = n % 10;
  zehner = (n % 100) / 10;
  hunderter = n / 100;
}
void ZIFFERN2_BILDEN(const std::int64_t& einer, const std::int64_t& zehner, std::int64_t& n) {
  n = einer + 10 * zehner;
}
void ZIFFERN3_BILDEN(const std::int64_t& einer, const std::int64_t& zehner,
                     const std::int64_t& hunderter, std::int64_t& n) {
  n = einer + 10 * zehner + 100 * hunderter;
}

// Mode 2 stores a preset and mode 3 fetches it; other modes do nothing and return 0. The class is
// type / 10, so types 70 to 79 share one preset.
int ATT_VOREINST(const std::int64_t& mode, const std::int64_t& type, std::int64_t& word,
                 double& height, double& expansion, double& spacing, std::int64_t& font,
                 std::int64_t& bold, std::int64_t& italic, std::int64_t& underline) {
  const std::int64_t klasse = type / 10;
  if (klasse < 1 || klasse > kdb::kMaxClass) return 1;
  const int slot = kdb::preset_slot(klasse);
  // A class without a slot is no error, but nothing is stored or fetched. On a fetch the caller's
  // variables keep their old values.
  if (slot == 0) return 0;
  auto& p = ATT_VOREINSTELLUNG;
  auto& w = p.wort[static_cast<std::size_t>(slot)];
  if (mode == 2) {
    w = word;
    // Only class 7, the text elements, carries values beyond the word. They are stored and fetched
    // together with it, so a caller that wants to change the word alone must fetch first and pass
    // the same values back.
    if (klasse == 7) {
      p.hoehe = height;
      p.expansion = expansion;
      p.abstand = spacing;
      p.font = font;
      p.fett = bold;
      p.kursiv = italic;
      p.unterstrichen = underline;
    }
  } else if (mode == 3) {
    word = w;
    if (klasse == 7) {
      height = p.hoehe;
      expansion = p.expansion;
      spacing = p.abstand;
      font = p.font;
      bold = p.fett;
      italic = p.kursiv;
      underline = p.unterstrichen;
    }
  }
  return 0;
}

// Resets the words only; the text height, font and the other text values in the same structure
// stay as they are.
void ATT_VOREINST_INIT() {
  for (int s = 1; s <= kdb::kPresetSlots; ++s)
    ATT_VOREINSTELLUNG.wort[static_cast<std::size_t>(s)] = kdb::kStart[s];
}

// Loads the kernel state for drawing. A positive n is an element row, a negative n is the preset
// of type -n (for example -70 for texts), and 0 does nothing. The first part gathers both sources
// into one zeichen_lage, so the branches below work the same for either.
void SETATT(const std::int64_t& n) {
  using namespace kdb;
  zeichen_lage z;
  const auto& pv = PLANVOREINSTELLUNG;
  if (n == 0) return;
  if (n < 0) {
    // This value has no positive counterpart, so -n would overflow.
    if (n == INT64_MIN) return;
    const std::int64_t klasse = (-n) / 10;
    const int slot = preset_slot(klasse);
    if (klasse < 1 || klasse > kMaxClass || slot == 0) return;
    z.typ = -n;
    z.wort = ATT_VOREINSTELLUNG.wort[static_cast<std::size_t>(slot)];
    if (klasse == 7) {
      const auto& p = ATT_VOREINSTELLUNG;
      z.hoehe = p.hoehe;
      z.expansion = p.expansion;
      z.abstand = p.abstand;
      z.font = p.font;
      z.fett = p.fett;
      z.kursiv = p.kursiv;
      z.unterstrichen = p.unterstrichen;
    }
  } else {
    if (!E_FELD_t::in_field(n)) return;
    z.gespeichert = true;
    z.row = n;
    z.typ = E_FELD.I(n, 1);
    z.wort = E_FELD.I(n, 2);
    z.selektiert = bit_an(E_FELD.I(n, 3), CBIT.selektiert);
    if (z.typ / 10 == 7) {
      z.hoehe = E_FELD.R(n, 2);
      // Expansion and spacing are doubles kept bit for bit in integer columns; a numeric
      // conversion would give nonsense.
      z.expansion = std::bit_cast<double>(E_FELD.I(n, 10));
      z.abstand = std::bit_cast<double>(E_FELD.I(n, 11));
      const std::int64_t m = E_FELD.I(n, 4);
      // Without a valid continuation row the font and the style flags stay 0.
      if (E_FELD_t::in_field(m)) {
        z.font = E_FELD.I(m, 7);
        z.fett = E_FELD.I(m, 8);
        z.kursiv = E_FELD.I(m, 9);
        z.unterstrichen = E_FELD.I(m, 6);
      }
    }
  }
  const digits d(z.wort);
  const std::int64_t h = pv.selektionsfarbe;
  // Selection overrides every other colour. Otherwise the plan setting picks the element colour or
  // the width digit, which then serves as the colour number as well.
  const std::int64_t lc = z.selektiert ? h : (pv.linienfarbe == 1 ? d.c3() : d(2));
  const std::int64_t tc = z.selektiert ? h : (pv.textfarbe == 1 ? d.c3() : std::max<std::int64_t>(d(4), 1));
  const double s = sd(d(6));
  const std::int64_t t = z.typ;

  if (in(t, 10, 19)) {
    marke(d, lc, s, 1, 3);
  } else if (in(t, 20, 29)) {
    linie(d, lc, s);
    // Edges with 9 in column 9 also need text attributes. The test for a stored element comes
    // first because a preset has no row to look at.
    if (z.gespeichert && E_FELD.I(z.row, 9) == 9) {
      gstxci(1);
      gstxlw(CIIVOR.WF[7] * s);
      gstxfp(pv.font_2d, 0, 0, 0, 0);
      gschh(CIIVOR.TH[7] * s);
      gschsp(0.0);
      gschxp(0.8);
      gstxp(0);
    }
  } else if (in(t, 30, 39) || in(t, 50, 59) || in(t, 90, 99) || in(t, 140, 149)) {
    linie(d, lc, s);
  } else if (in(t, 40, 49) || in(t, 80, 89) || in(t, 100, 109)) {
    linie(d, lc, s);
    text_wie_bemassung(d, tc, s, pv.font_2d);
    gsfais(CIIVOR.IS[1]);
    gsfasi(0);
    gsfaci(lc);
  } else if (in(t, 60, 69)) {
    // Unlike lines, hatches use the element colour whatever linienfarbe says, and fall back to
    // digit 2 when it is 0.
    const std::int64_t fc = z.selektiert ? h : (d.c3() > 0 ? d.c3() : std::max<std::int64_t>(d(2), 1));
    gsfais(CIIVOR.IS[idx(d(1))]);
    // Digits 3 and 4 form one index: in the hatch preset 10103123 they are 1 and 3 and give 13.
    gsfasi(10 * d(3) + d(4));
    gsfaci(fc);
    gslwsc(CIIVOR.WF[idx(d(2))] * s);
    gsltsc(pv.linientyp_skal * s);
    gksfsn(d(5));
    gksfsc(pv.schraffur_skal * s);
  } else if (in(t, 70, 79)) {
    std::int64_t te;
    if (z.selektiert)
      te = h;
    else if (pv.textelementfarbe == 1)
      te = d.ct() > 0 ? d.ct() : std::max<std::int64_t>(d(4), 1);
    else
      te = std::max<std::int64_t>(d(4), 1);
    // With symbolic display the line attributes are set too, in the colour and width of the text.
    if (pv.textdarstellung > 0) {
      gsln(std::min<std::int64_t>(1, pv.nlt));
      gsplci(clampi(te, 1, 999));
      gslwsc(CIIVOR.WF[idx(clampi(d(4), 1, 9))] * s);
      gsltsc(pv.linientyp_skal * s);
    }
    // Digit 3 = 0 selects the element's own height instead of a table height.
    const double hh = d(3) == 0 ? z.hoehe : CIIVOR.TH[idx(d(3))];
    gschh(hh * s);
    gschup(pv.textrichtung_x, pv.textrichtung_y);
    gstxlw(CIIVOR.WF[idx(d(4))] * s);
    // GKS alignment codes end at 3 horizontally and 5 vertically, so larger digits are cut to
    // these.
    gstxal(std::min<std::int64_t>(d(1), 3), std::min<std::int64_t>(d(2), 5));
    gstxci(te);
    gstxfp(z.font, z.fett, z.kursiv, z.fett, z.unterstrichen);
    gschsp(z.abstand);
    gschxp(z.expansion);
    gstxp(d(9));
  } else if (in(t, 110, 139) || in(t, 150, 189) || in(t, 210, 239)) {
    linie(d, lc, s);
    text_wie_bemassung(d, tc, s, pv.font_bew);
  } else if (in(t, 190, 199)) {
    linie(d, lc, s);
    // Marker type and size come from digits 3 and 4 here, since digit 1 belongs to the line type,
    // and the marker colour is fixed at 1.
    gsmk(CIIVOR.MT[idx(clampi(d(3), 1, 9))]);
    gspmci(1);
    gsmksc(CIIVOR.MS[idx(clampi(d(4), 1, 9))] * s);
    gsmklwsc(CIIVOR.WF[idx(clampi(d(2), 1, 9))] * s);
  } else if (in(t, 310, 399) || in(t, 510, 549)) {
    linie(d, lc, s);
    text_wie_bemassung(d, tc, s, pv.font_fe);
    marke(d, lc, s, 1, 3);
  }
}

// Answers from the stored digits without regard to selection. The result is 0 for a row outside
// the field or an unhandled type, so 0 doesn't prove that the attribute holds 0.
void GETATTRIB(const std::int64_t& n, const std::int64_t& what, std::int64_t& value) {
  using namespace kdb;
  value = 0;
  if (!E_FELD_t::in_field(n)) return;
  const std::int64_t t = E_FELD.I(n, 1);
  if (t < 1) return;
  const digits d(E_FELD.I(n, 2));
  // The scale digit is answered before the type is sorted into groups, so it works for any type
  // from 1 upwards.
  if (what == 9) {
    value = d(6);
    return;
  }
  const auto& pv = PLANVOREINSTELLUNG;
  const bool marks = in(t, 10, 19);
  const bool lines = in(t, 20, 39) || in(t, 50, 59) || in(t, 90, 99) || in(t, 140, 149) || in(t, 190, 199);
  const bool carry = in(t, 40, 49) || in(t, 80, 89) || in(t, 100, 139) || in(t, 150, 189) ||
                     in(t, 210, 239) || in(t, 310, 399) || in(t, 510, 549);
  const bool hatch = in(t, 60, 69);
  const bool text = in(t, 70, 79);
  if (!(marks || lines || carry || hatch || text)) return;
  const std::int64_t farbe = pv.linienfarbe == 1 ? d.c3() : d(2);
  const std::int64_t textfarbe_el =
      pv.textelementfarbe == 1 ? d.ct() : std::max<std::int64_t>(d(4), 1);
  switch (what) {
    case 1:
      value = hatch ? d.c3() : text ? textfarbe_el : farbe;
      break;
    case 2:
      // The line type is returned as stored, without the limits SETATT applies: a stored 0 is
      // answered as 0 but drawn as type 1.
      value = marks ? d(1) : (lines || carry) ? d.lt() : 1;
      break;
    case 3:
      value = text ? d(4) : d(2);
      break;
    case 4:
      value = carry ? (pv.textfarbe == 1 ? d.c3() : std::max<std::int64_t>(d(4), 1))
                    : text ? textfarbe_el : 0;
      break;
    case 5:
      value = carry ? std::max<std::int64_t>(d(3), 1) : text ? d(3) : 0;
      break;
    case 6: {
      double h = 0.0;
      if (text) h = (d(3) == 0 ? E_FELD.R(n, 2) : CIIVOR.TH[idx(d(3))]) * sd(d(6));
      // The height is a double passed through the integer result; the caller must cast the bits
      // back. Questions 7 and 8 return columns that already hold such bit patterns.
      value = std::bit_cast<std::int64_t>(h);
      break;
    }
    case 7:
      value = text ? E_FELD.I(n, 10) : 0;
      break;
    case 8:
      value = text ? E_FELD.I(n, 11) : 0;
      break;
    case 21:
      value = hatch ? d(1) : 0;
      break;
    case 22:
      value = hatch ? 10 * d(3) + d(4) : 0;
      break;
    case 23:
      value = hatch ? d(5) : 0;
      break;
    default:
      value = 1;
  }
}

// Sets the line state from plain numbers with no element or preset involved, under the same limits
// as the element path. Colour 0 becomes 1 and a scale of 0 means factor 1.
void SET_GKS_LINIE(const std::int64_t& linetype, const std::int64_t& colour,
                   const std::int64_t& width, const std::int64_t& scale) {
  using namespace kdb;
  const double s = sd(scale);
  gsln(std::min(std::max<std::int64_t>(linetype, 1), std::max<std::int64_t>(PLANVOREINSTELLUNG.nlt, 1)));
  gsplci(clampi(colour, 1, 999));
  gslwsc(CIIVOR.WF[idx(clampi(width, 1, 9))] * s);
  gsltsc(PLANVOREINSTELLUNG.linientyp_skal * s);
}

void SET_GKS_MARKE(const std::int64_t& type, const std::int64_t& colour, const std::int64_t& width,
                   const std::int64_t& size, const std::int64_t& scale) {
  using namespace kdb;
  const double s = sd(scale);
  gsmk(CIIVOR.MT[idx(clampi(type, 1, 9))]);
  gspmci(clampi(colour, 1, 999));
  gsmksc(CIIVOR.MS[idx(clampi(size, 1, 9))] * s);
  gsmklwsc(CIIVOR.WF[idx(clampi(width, 1, 9))] * s);
}
