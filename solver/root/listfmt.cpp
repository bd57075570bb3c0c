/*
 * Builds right-aligned number fields as strings and prints the head lines of element groups with
 * them. fI, fF and fE make their digits first and then pass them to fit, which pads or turns them
 * into asterisks; fN pads by itself so that wide counts survive. fG picks fF or fE by the decimal
 * exponent. The echo functions send their lines to list_raw in print order and read the header
 * words with 1-based indices.
 */
#include "solver/root/listfmt.h"
#include "solver/root/blocks.h"
#include "solver/root/protocol.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace detail::lf {

namespace {
// A width of zero or less gives an empty text. Text of exactly w characters passes unchanged:
// "123" becomes "  123" for w = 5 and "**" for w = 2.
std::string fit(const std::string& s, int w) {
  if (w <= 0) return std::string();
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}
}  // namespace

std::string fI(std::int64_t v, int w) { return fit(std::to_string(v), w); }

// A wider number shifts the rest of its line: 123456 with w = 5 takes six columns, where fI would
// print five asterisks.
std::string fN(std::int64_t v, int w) {
  const std::string s = std::to_string(v);
  return static_cast<int>(s.size()) >= w ? s : std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string fF(double v, int w, int d) {
  if (!std::isfinite(v)) return fit(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"), w);
  // The largest double has 309 digits before the point, so the buffer holds it with a sign and up
  // to 88 decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", d, v);
  std::string s = buf;
  // "-0.000" is written without the sign
  bool allzero = true;
  // The test runs on the rounded text, not on v: -0.0004 with d = 3 prints as "-0.000" and loses
  // its sign here.
  for (char c : s) if (c >= '1' && c <= '9') allzero = false;
  if (allzero && !s.empty() && s[0] == '-') s.erase(0, 1);
  // a leading zero is dropped when the field is otherwise too narrow
  if (static_cast<int>(s.size()) > w) {
    // For example 0.25 with w = 3 and d = 2 becomes ".25", and -0.25 with w = 4 becomes "-.25".
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  }
  return fit(s, w);
}

// Example: 1234.0 with w = 12 and d = 4 prints as "1.234e+03" first, gives the digits 1234 and e =
// 4, and ends as "  0.1234E+04".
std::string fE(double v, int w, int d) {
  if (!std::isfinite(v)) return fit(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"), w);
  // The precision d - 1 below must not be negative, because snprintf would then ignore it and use
  // its default of six.
  if (d < 1) d = 1;
  // d significant digits of |v| as "D.DDDe+XX": 0.DDDD x 10^(XX + 1)
  std::string digits(static_cast<std::size_t>(d), '0');
  int e = 0;
  if (v != 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(v));
    const char* ep = std::strchr(buf, 'e');
    std::string m(buf, ep ? static_cast<std::size_t>(ep - buf) : std::strlen(buf));
    digits.clear();
    for (char c : m) if (c >= '0' && c <= '9') digits.push_back(c);
    // One is added because the point moves in front of the first digit. Zero skips this block and
    // keeps exponent 0.
    e = (ep ? std::atoi(ep + 1) : 0) + 1;
  }
  std::string s = "0." + digits;
  char ebuf[16];
  // A three-digit exponent drops the letter E, so the exponent part stays four characters wide:
  // 1e120 ends in "+121".
  if (std::abs(e) <= 99) std::snprintf(ebuf, sizeof ebuf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  else std::snprintf(ebuf, sizeof ebuf, "%c%03d", e < 0 ? '-' : '+', std::abs(e));
  s += ebuf;
  if (v < 0) s = "-" + s;
  if (static_cast<int>(s.size()) > w) {
    std::size_t z = s.find("0.");
    if (z != std::string::npos && z <= 1) s.erase(z, 1);
  }
  return fit(s, w);
}

// Example with w = 12 and d = 4: 12.5 has k = 2 and prints as "   12.50    ", while 0.05 has k =
// -1 and goes to fE.
std::string fG(double v, int w, int d) {
  if (!std::isfinite(v)) return fE(v, w, d);
  const double a = std::fabs(v);
  if (a == 0) return fF(0.0, w - 4, d - 1) + "    ";
  // the decimal exponent after rounding to d significant digits
  char buf[64];
  // Rounding comes before the choice: 9999.7 with d = 4 rounds to 1.000e+04, so k = 5 and the
  // exponent form is taken although the value is below 10^4.
  std::snprintf(buf, sizeof buf, "%.*e", d - 1, a);
  const char* ep = std::strchr(buf, 'e');
  int k = (ep ? std::atoi(ep + 1) : 0) + 1;  // 10^(k-1) <= a < 10^k
  if (k < 0 || k > d) return fE(v, w, d);
  return fF(v, w - 4, d - k) + "    ";
}

}  // namespace detail::lf

void detail::lf::echo_word(const std::string& label, int fillers, const char* word, int value) {
  std::string l = label;
  for (int i = 0; i < fillers; ++i) l += " .";
  detail::list_raw(l + word + fN(value, 5));
}

// Reads p[1], p[2], p[5], p[6] and p[8], so the array must reach index 8; p[0] is not used. With
// nkinds = 0 the "Eq. 0" line stands alone.
void detail::lf::echo_element_definition(const int* p, const char* const* kinds, int nkinds) {
  list_raw(" E L E M E N T   D E F I N I T I O N");
  list_raw("");
  list_raw("");
  echo_word(" Element type ", 13, "( npar(1) ) . . =", p[1]);
  echo_word(" Number of elements.", 10, "( npar(2) ) . . =", p[2]);
  echo_word(" Type of analysis.", 11, "( npar(8) ) . . =", p[8]);
  list_raw("     Eq. 0, Linear");
  for (int k = 0; k < nkinds; ++k) list_raw(kinds[k]);
  list_raw(" Maximum number of nodes describing");
  echo_word("     any one element", 10, "( npar(5) ) . . =", p[5]);
  list_raw(" Number of integration points for");
  echo_word("     element stiffness generation. . . .", 0, "( npar(6) ) . . =", p[6]);
}

void detail::lf::echo_material_definition(const int* p, const char* const* models, int nmodels) {
  list_raw(" M A T E R I A L   D E F I N I T I O N");
  list_raw("");
  list_raw("");
  echo_word(" Material model", 13, "( npar(7) ). . =", p[7]);
  for (int k = 0; k < nmodels; ++k) list_raw(models[k]);
  list_raw(" Number of different sets of material");
  echo_word("     constants.", 13, "( npar(3) ). . =", p[3]);
}

// Takes the group number from el.group, which must be set before the call. Two columns are
// reserved, so group 100 would show as "**".
std::string detail::lf::stress_title() {
  return std::string(1, formfd.page) + " S T R E S S   C A L C U L A T I O N S   F O R" + "   " +
         "E L E M E N T   G R O U P   " + fI(el.group, 2);
}

// The blank counts may be zero, but indent must not be negative, since it is converted to an
// unsigned string length.
void detail::lf::echo_load_definition(const int* p, int title_blanks, int count_blanks, int indent) {
  list_raw(" E L E M E N T   L O A D   D E F I N I T I O N");
  for (int k = 0; k < title_blanks; ++k) list_raw("");
  echo_word(" Number of element loads", 7, "( npar(12) ). .=", p[12]);
  for (int k = 0; k < count_blanks; ++k) list_raw("");
  list_raw(" All element loads remain constant during");
  echo_word("     equilibrum iteration ?", 6, "( npar(13) ). .=", p[13]);
  list_raw(std::string(static_cast<std::size_t>(indent), ' ') + "Eq. 0, yes");
  list_raw(std::string(static_cast<std::size_t>(indent), ' ') + "Eq. 1, no");
}
