/*
 * Puts single DXF groups into the output file and holds the rules for names, colours, lineweights
 * and line types that the entities share. The Gruppen methods end in DXFO_WRITE, which writes a
 * code line, picks the value's form from the code's range and writes the value line. The first
 * failure stays in the Gruppen object and turns its later calls into no-ops. File, version, handle
 * counter and colour table are global, so the file must be open and the table loaded before
 * entities are written; with an empty table every colour becomes 7.
 */
#include "dxf/gruppen.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "drawing/fonttabelle.h"
#include "graphics/farben.h"
#include "graphics/linientypen.h"
#include "core/drawdb/attrword.h"
#include "plans/folien.h"

std::int64_t DXF_AUSGABE_VERSION = 1018;
std::int64_t DXF_VERSION_2000 = 1015;
// The last handle given out, since DXFO_HANDLE counts up before it reads; from 0 the first new
// handle is "1".
std::int64_t DXF_HANDLE_ZAEHLER = 0;
DXF_TRANSFORMATION_t DXF_TRANSFORMATION;
ACI_TABELLE_t ACI_TABELLE;

namespace kdxf {

// One slot more than there are handles, because the Fest values start at 1 and index it directly.
std::array<std::string, kFesteHandles + 1> FESTE_HANDLES;
std::FILE* AUSGABEDATEI = nullptr;
R12Verlust R12_VERLUST;

namespace {

bool g_farbe_gemeldet = false;

// A missing file and a short write both count as failure, which DXFO_WRITE passes on as 1.
bool schreiben(std::string_view s) {
  if (!AUSGABEDATEI) return false;
  return std::fwrite(s.data(), 1, s.size(), AUSGABEDATEI) == s.size();
}

enum class Form { text, reell, i16, i32, i64, keine };

// The ranges do not overlap, so the order of the tests is free. Codes in the gaps, such as 80 to
// 89 or 150 to 169, give Form::keine and make DXFO_WRITE fail.
Form form_von(std::int64_t c) {
  auto in = [c](std::int64_t a, std::int64_t b) { return c >= a && c <= b; };
  if (in(0, 9) || c == 100 || c == 102 || c == 105 || in(300, 369) || in(390, 399) || in(410, 419) ||
      in(430, 439) || in(470, 479) || c == 999 || in(1000, 1009))
    return Form::text;
  if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) return Form::reell;
  if (in(60, 79) || in(170, 179) || in(270, 289) || in(290, 299) || in(370, 389) || in(400, 409) ||
      in(1060, 1070))
    return Form::i16;
  if (in(90, 99) || in(420, 429) || in(440, 449) || c == 1071) return Form::i32;
  if (in(450, 459)) return Form::i64;
  return Form::keine;
}

// A real in its 24-character field: 15 significant digits in fixed point for
// magnitudes 0.1 .. 1e15 (19 characters and 5 blanks), else d.ddd...E+ddd.
std::string reell_text(double v) {
  char buf[64];
  if (v != 0.0 && std::isfinite(v)) {
    // The exponent is read from the rounded text and not from a logarithm: 9.9999999999999999
    // prints as 1.0e+01 and so gets the decimals of a number with two digits before the point.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    const char* e = std::strchr(buf, 'e');
    const int exp10 = e ? std::atoi(e + 1) : 0;
    if (exp10 >= -1 && exp10 <= 14) {
      // Digits before and after the point add up to 15: 2.5 has exponent 0 and 14 decimals, 1234.5
      // has exponent 3 and 11.
      const int dec = exp10 >= 0 ? 14 - exp10 : 15;
      char f[64];
      std::snprintf(f, sizeof f, "%19.*f     ", dec, v);
      return f;
    }
  }
  // Zero comes this way too, and infinities and NaN are written as 0, as DXF has no form for them.
  std::snprintf(buf, sizeof buf, "%.15E", std::isfinite(v) ? v : 0.0);
  // The exponent with three digits.
  std::string s = buf;
  const std::size_t e = s.find('E');
  // printf gives the exponent at least two digits, so it is taken apart and rebuilt:
  // 2.000000000000000E-05 becomes E-005, set right in 24 characters.
  std::string mant = s.substr(0, e);
  const char sign = s[e + 1];
  int ex = std::atoi(s.c_str() + e + 2);
  char f[64];
  std::snprintf(f, sizeof f, "%sE%c%03d", mant.c_str(), sign, ex);
  std::snprintf(buf, sizeof buf, "%24s", f);
  return buf;
}

bool verbotenes_zeichen(char c) {
  // std::strchr also finds the terminating NUL of its list, so a NUL has to be excluded
  // separately.
  return std::strchr("<>/\\\":;?*=`|", c) != nullptr && c != '\0';
}

}  // namespace

void farbe_ohne_tabelle_zuruecksetzen() { g_farbe_gemeldet = false; }

std::string folienname(std::int64_t layer) {
  std::string n;
  Q_FOLIENTEXT(layer, n);
  // Cut before the replacement, which swaps one character for one and so leaves the length alone.
  if (n.size() > 80) n.resize(80);
  for (char& c : n)
    if (verbotenes_zeichen(c)) c = '_';
  return n;
}

std::string stilname(std::int64_t font) {
  char name[kzeichnen::kFontName];
  Q_FONTNAME(font, name, static_cast<std::int64_t>(sizeof name));
  // The whole buffer is taken as a blank-padded field. Trimming must come before the replacement
  // below, or the padding would turn into underscores.
  std::string s(kbase::trim_right(std::string_view(name, sizeof name)));
  if (s.empty()) return "Standard";
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

namespace {

// The place of the first character of t that DXF writes otherwise (a
// control character or the caret); t.size() when there is none. Eight
// bytes are looked at together: a byte below 0x20 has its high bit clear
// and set once 0x20 is taken off, the caret is a zero byte once the word
// is xor-ed with carets.
inline std::size_t erstes_sonderzeichen(std::string_view t) {
  constexpr std::uint64_t k01 = 0x0101010101010101ull, k20 = 0x2020202020202020ull, k80 = 0x8080808080808080ull,
                          kCaret = 0x5E5E5E5E5E5E5E5Eull;
  std::size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    std::uint64_t x;
    // Copied with memcpy because the text need not be aligned for a 64-bit read.
    std::memcpy(&x, t.data() + i, 8);
    const std::uint64_t c = x ^ kCaret;
    // The "& ~x" part lets bytes from 0x80 up pass, so accented letters do not stop the search. A
    // borrow can mark a wrong byte only above a real hit, so the word as a whole is judged
    // correctly. For a line feed, 0x0A - 0x20 gives 0xEA, a hit; for 'A', 0x41 - 0x20 gives 0x21,
    // none.
    if ((((x - k20) & ~x) | ((c - k01) & ~c)) & k80) break;
  }
  // Finds the exact place within the word that ended the loop above, and checks the last bytes
  // that fill no word.
  for (; i < t.size(); ++i)
    if (static_cast<unsigned char>(t[i]) < 0x20 || t[i] == '^') return i;
  return i;
}

}  // namespace

std::string caret_form(std::string_view text) {
  // Most values hold nothing to write otherwise: they are taken whole, and
  // a value that does is copied whole up to its first such character.
  const std::size_t erstes = erstes_sonderzeichen(text);
  std::string w(text.substr(0, erstes));
  if (erstes == text.size()) return w;
  w.reserve(text.size() + 8);
  for (const char c : text.substr(erstes)) {
    // char may be signed; without the cast a byte from 0x80 up would be negative and pass for a
    // control character.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20) {
      w += '^';
      w += static_cast<char>(b + 0x40);
    } else if (c == '^') {
      w += "^ ";
    } else {
      w += c;
    }
  }
  return w;
}

Gruppen& Gruppen::t(std::int64_t code, std::string_view text) {
  if (status_ == 0 && DXFO_WRITE(code, 0, 0.0, text) != 0) status_ = 1;
  return *this;
}
Gruppen& Gruppen::i(std::int64_t code, std::int64_t wert) {
  if (status_ == 0 && DXFO_WRITE(code, wert, 0.0, {}) != 0) status_ = 1;
  return *this;
}
Gruppen& Gruppen::r(std::int64_t code, double wert) {
  if (status_ == 0 && DXFO_WRITE(code, 0, wert, {}) != 0) status_ = 1;
  return *this;
}
Gruppen& Gruppen::handle() {
  // Tested before DXFO_HANDLE, so that a failed chain does not advance the counter.
  if (status_ != 0) return *this;
  std::string h;
  DXFO_HANDLE(h);
  return t(5, h);
}

}  // namespace kdxf

int DXFO_WRITE(const std::int64_t& code, const std::int64_t& ganz, const double& reell, std::string_view text) {
  char z[32];
  // The code is set right in three places, from 1000 on in four, and the line end is written out
  // as CR LF.
  std::snprintf(z, sizeof z, code >= 1000 ? "%4lld\r\n" : "%3lld\r\n", static_cast<long long>(code));
  if (!kdxf::schreiben(z)) return 1;
  std::string wert;
  switch (kdxf::form_von(code)) {
    case kdxf::Form::text: {
      // Taken whole, as most values are, unless it holds a character to
      // write in caret form.
      const std::string_view t = kbase::trim_right(text);
      if (kdxf::erstes_sonderzeichen(t) == t.size())
        wert.assign(t.data(), t.size());
      else
        wert = kdxf::caret_form(t);
      // A value line is never left empty: a text without content becomes one blank.
      if (wert.empty()) wert = " ";
      break;
    }
    case kdxf::Form::reell: wert = kdxf::reell_text(reell); break;
    case kdxf::Form::i16:
      // Only the low 16 bits count, read as signed: 40000 is written as -25536. The 32-bit form
      // below wraps in the same way.
      std::snprintf(z, sizeof z, "%7d", static_cast<int>(static_cast<std::int16_t>(ganz & 0xFFFF)));
      wert = z;
      break;
    case kdxf::Form::i32:
      std::snprintf(z, sizeof z, "%12d", static_cast<int>(static_cast<std::int32_t>(ganz & 0xFFFFFFFF)));
      wert = z;
      break;
    case kdxf::Form::i64:
      std::snprintf(z, sizeof z, "%22lld", static_cast<long long>(ganz));
      wert = z;
      break;
    case kdxf::Form::keine: GKSIERR("dxfo_write: Falscher code:", code); return 1;
  }
  wert += "\r\n";
  return kdxf::schreiben(wert) ? 0 : 1;
}

void DXFO_HANDLE(std::string& handle) {
  ++DXF_HANDLE_ZAEHLER;
  // DXF reads handles as hexadecimal. Decimal digits are valid there and different counts stay
  // different: count 10 is written "10" and read as 16.
  handle = std::to_string(DXF_HANDLE_ZAEHLER);
}

void DXFO_LTSCALE(const double& breite, std::int64_t& gewicht) {
  // Must stay in ascending order, as the search below takes the first entry that is large enough.
  static constexpr std::int64_t tabelle[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                             53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  // NaN, infinity and negative widths count as 0, and the cap keeps the conversion to an integer
  // within range.
  const double b = std::isfinite(breite) && breite > 0.0 ? std::min(breite, 1e6) : 0.0;
  const auto n = static_cast<std::int64_t>(std::round(b * 100.0));
  // Wider than the widest lineweight: the widest (the thinnest, 5, would hide
  // a heavy line).
  gewicht = 211;
  // Rounds up to the next listed weight: 0.27 mm gives 27 and is written as 30, while 0.25 mm
  // matches 25 exactly.
  for (std::int64_t w : tabelle)
    if (w >= n) {
      gewicht = w;
      return;
    }
}

void DXFO_LTYP(const std::int64_t& linientyp, std::string& name) {
  // Also keeps numbers outside 2 to nlt away from the name lookup.
  if (linientyp < 2 || linientyp > PLANVOREINSTELLUNG.nlt) {
    name = "Continuous";
    return;
  }
  char n[kLtNameLaenge];
  GKLTNM(linientyp, n, sizeof n);
  name = std::string(kbase::trim_right(std::string_view(n, sizeof n)));
}

void DXFO_TRANS(const double& x0, const double& y0, const double& faktor, double& x, double& y) {
  // The shift is subtracted after scaling, so x0 and y0 are in target units: x = 30 with faktor 2
  // and x0 = 10 gives 50.
  x = x * faktor - x0;
  y = y * faktor - y0;
}

std::int64_t DXFO_COLOR(const std::int64_t& farbe) {
  if (ACI_TABELLE.anzahl < 1) {
    // Reported once, until farbe_ohne_tabelle_zuruecksetzen clears the flag; otherwise every
    // entity would repeat the message.
    if (!kdxf::g_farbe_gemeldet) GKSERR("ACI.CAD fehlt oder ist leer: DXF-Farbe 7");
    kdxf::g_farbe_gemeldet = true;
    return 7;
  }
  std::int64_t r = 250, g = 250, b = 250;
  FARBRGB(farbe, r, g, b);
  const double rr = double(r) / 255.0, gg = double(g) / 255.0, bb = double(b) / 255.0;
  double best = 999.0;
  std::int64_t pos = 7;
  for (std::int64_t k = 1; k <= ACI_TABELLE.anzahl; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Sum of the three channel differences, from 0 for equal colours to 3 for black against white.
    // Pure red against an entry of 1, 0.5, 0.5 gives 1.
    const double d = std::fabs(rr - ACI_TABELLE.rot[i]) + std::fabs(gg - ACI_TABELLE.gruen[i]) +
                     std::fabs(bb - ACI_TABELLE.blau[i]);
    // Strictly smaller, so of two equally near entries the lower colour number wins.
    if (d < best) {
      best = d;
      pos = k;
    }
  }
  return pos;
}

void DXF_ACI_LESEN_AUS(const std::string& datei) {
  // Emptied first, so a file that cannot be opened leaves no colours of an earlier table behind.
  ACI_TABELLE = {};
  std::ifstream in(datei, std::ios::binary);
  if (!in) return;
  // Records of four numbers separated by blanks or commas (line ends count
  // as blanks): an integer (not used), red, green, blue.
  std::string inhalt((std::istreambuf_iterator<char>(in)), {});
  for (char& c : inhalt)
    if (c == ',' || c == '\r' || c == '\n' || c == '\t') c = ' ';
  std::istringstream w(inhalt);
  // The colour number is the record's position, not the integer it begins with, and 255 is the
  // last index the arrays hold.
  for (std::int64_t n = 1; n <= 255; ++n) {
    std::string tok[4];
    bool ganz = true;
    for (auto& t : tok)
      if (!(w >> t)) ganz = false;
    if (!ganz) return;
    std::int64_t nr = 0;
    auto [p, ec] = std::from_chars(tok[0].data(), tok[0].data() + tok[0].size(), nr);
    // The whole token must be a number. The first bad or incomplete record ends the reading, and
    // the records before it stay in use.
    if (ec != std::errc() || p != tok[0].data() + tok[0].size()) return;
    double v[3];
    for (int k = 0; k < 3; ++k) {
      const char* s = tok[k + 1].data();
      auto [q, e2] = std::from_chars(s, s + tok[k + 1].size(), v[k]);
      if (e2 != std::errc() || q != s + tok[k + 1].size()) return;
    }
    const auto i = static_cast<std::size_t>(n);
    ACI_TABELLE.rot[i] = v[0];
    ACI_TABELLE.gruen[i] = v[1];
    ACI_TABELLE.blau[i] = v[2];
    // Raised only after the record is stored, so anzahl covers complete entries.
    ACI_TABELLE.anzahl = n;
  }
}

void DXF_ACI_LESEN() {
  // From the installation folder only: a file planted in a project folder
  // must not change the colours.
  std::string ordner(kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad)));
  // Without a folder the bare name would be looked up in the current directory, so the table is
  // emptied instead.
  if (ordner.empty()) {
    ACI_TABELLE = {};
    return;
  }
  // The name is appended directly, so the folder text has to bring its own closing separator.
  DXF_ACI_LESEN_AUS(kbase::native_path(ordner + "ACI.CAD"));
}
