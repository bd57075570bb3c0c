// Fortran format parsing and formatted output.
#include "core/base/fortran_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <istream>
#include <string_view>
#include <unordered_map>

#include "core/base/fortran_format_impl.h"

namespace kbase {

// Returns false, with the variable left as it was, when a 4-byte target cannot hold v; the range
// test must come before the cast, which would otherwise silently change the value. LongLong has
// its own branch because long long and std::int64_t can be distinct types of the same size, and
// the store has to go through a pointer of the variable's real type.
bool FRef::set_int(std::int64_t v) const {
  if (kind_ == Kind::Int4) {
    if (v < INT32_MIN || v > INT32_MAX) return false;
    *static_cast<std::int32_t*>(p_) = static_cast<std::int32_t>(v);
  } else if (kind_ == Kind::LongLong) {
    *static_cast<long long*>(p_) = v;
  } else {
    *static_cast<std::int64_t*>(p_) = v;
  }
  return true;
}

// Every kind but Real4 is stored as a double, so the caller must have checked is_real() first.
void FRef::set_real(double v) const {
  if (kind_ == Kind::Real4)
    *static_cast<float*>(p_) = static_cast<float>(v);
  else
    *static_cast<double*>(p_) = v;
}

// next_ moves on only when a record was handed out, which keeps used() exact after the end is
// reached.
bool LineSource::next(std::string& record) {
  if (next_ >= records_.size()) return false;
  record = records_[next_++];
  return true;
}

bool StreamSource::next(std::string& record) {
  if (!std::getline(in_, record)) return false;
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return true;
}

namespace detail {

namespace {

// Limit of unrolled edit descriptors per pass: guards against "(999999999I5)".
constexpr std::size_t kMaxOps = 200000;
// Largest width, count or position a format may give, largest scale factor,
// and the longest record a write may build.
constexpr long kMaxNumber = 1000000;
constexpr int kMaxScale = 100;
constexpr std::size_t kMaxRecord = 4000000;

// One parsed item before repeats are expanded. With group set, children holds the content and op
// is unused; repeat applies to either form.
struct Node {
  FmtOp op;
  int repeat = 1;
  bool group = false;
  std::vector<Node> children;
};

// Recursive descent over the format text: parse_list reads items up to a ')' and parse_item calls
// it again for a nested group. s_ is a view, so the text must outlive the parser. Blanks between
// tokens are skipped, while quoted and Hollerith text is read raw. Any error leaves through fail()
// as a FormatError.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::vector<Node> parse_top() {
    skip();
    if (!take('(')) fail("format must begin with '('");
    std::vector<Node> nodes = parse_list();
    skip();
    if (i_ != s_.size()) fail("text behind the closing ')'");
    return nodes;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw FormatError("format " + std::string(s_) + ": " + why);
  }
  void skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  // Skips blanks first, so afterwards i_ stands on the returned character and the caller may use
  // s_[i_] or ++i_ directly. '\0' means the end of the text, and in that case i_ must not be
  // advanced.
  char peek() {
    skip();
    return i_ < s_.size() ? up(s_[i_]) : '\0';
  }
  static char up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
  bool take(char c) {
    if (peek() == c) {
      ++i_;
      return true;
    }
    return false;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  // An unsigned number, or -1 when none is there.
  int number() {
    skip();
    if (i_ >= s_.size() || !digit(s_[i_])) return -1;
    long v = 0;
    while (true) {
      // Blanks inside a number are ignored too: "1 0X" moves by 10.
      skip();
      if (i_ >= s_.size() || !digit(s_[i_])) break;
      v = v * 10 + (s_[i_++] - '0');
      // Tested after each digit, so v stays near ten times kMaxNumber at most and neither the long
      // nor the cast to int can overflow.
      if (v > kMaxNumber) fail("number too large");
    }
    return static_cast<int>(v);
  }
  int need_number(const char* what) {
    int v = number();
    if (v < 0) fail(std::string("width missing after ") + what);
    return v;
  }

  // Called with the opening '(' already consumed; it consumes the matching ')' itself. Commas are
  // merely skipped, so they may be missing or doubled between items.
  std::vector<Node> parse_list() {
    std::vector<Node> out;
    while (true) {
      char c = peek();
      if (c == '\0') fail("missing ')'");
      if (c == ')') {
        ++i_;
        return out;
      }
      if (c == ',') {
        ++i_;
        continue;
      }
      out.push_back(parse_item());
    }
  }

  Node parse_item() {
    Node n;
    bool negative = false;
    // A sign is accepted only in front of a scale factor, as in "-2P". peek() has already skipped
    // blanks, so s_[i_] is the sign itself.
    if (peek() == '-' || peek() == '+') {
      negative = s_[i_] == '-';
      ++i_;
      int k = need_number("sign");
      if (!take('P')) fail("sign only allowed before P");
      if (k > kMaxScale) fail("scale factor too large");
      n.op.op = Op::Scale;
      n.op.n = negative ? -k : k;
      return n;
    }
    // -1 stands for "no number given", which is different from an explicit 0. What the number
    // means depends on the letter behind it: a repeat for I, a scale for P, a distance for X, a
    // text length for H.
    int count = number();
    char c = peek();
    if (c == '\0') fail("missing ')'");
    ++i_;
    if (c == 'P') {
      if (count < 0) fail("scale factor needs a number");
      if (count > kMaxScale) fail("scale factor too large");
      n.op.op = Op::Scale;
      n.op.n = count;
      return n;
    }
    // 0X passes as a move by nothing, and 0P has already returned above.
    if (count == 0 && c != 'X') fail("repeat count 0");
    if (count > 0) n.repeat = count;
    switch (c) {
      case '(':
        n.group = true;
        n.children = parse_list();
        return n;
      case '\'':
      case '"': {
        if (count >= 0) fail("repeat count before a text");
        n.op.op = Op::Literal;
        while (true) {
          // Reads s_ directly instead of through peek(), which would drop blanks and change
          // letters to upper case. A doubled delimiter yields one character: 'it''s' gives it's.
          if (i_ >= s_.size()) fail("text not closed");
          char ch = s_[i_++];
          if (ch == c) {
            if (i_ < s_.size() && s_[i_] == c) {
              n.op.lit.push_back(c);
              ++i_;
              continue;
            }
            break;
          }
          n.op.lit.push_back(ch);
        }
        return n;
      }
      case 'H':
        if (count <= 0) fail("H needs a count");
        // The text starts right behind the H and is taken by count, so it may contain quotes,
        // commas and parentheses.
        if (i_ + static_cast<std::size_t>(count) > s_.size()) fail("H text too short");
        n.op.op = Op::Literal;
        n.op.lit = std::string(s_.substr(i_, count));
        i_ += count;
        // The count was the length of the text; left in repeat it would make "3Habc" print abc
        // three times.
        n.repeat = 1;
        return n;
      case '/':
        n.op.op = Op::Slash;
        return n;
      case ':':
        n.op.op = Op::Colon;
        return n;
      case 'X':
        n.op.op = Op::Skip;
        // The count becomes the distance and repeat goes back to 1, so 5X unrolls to one step of 5
        // and not to five steps.
        n.op.n = count < 0 ? 1 : count;
        n.repeat = 1;
        return n;
      case 'T': {
        char t = peek();
        if (t == 'L' || t == 'R') ++i_;
        // TL moves back and TR forward relative to the current position; a plain T names an
        // absolute column counted from 1, which is why T0 is refused below while TL0 and TR0 pass.
        n.op.op = t == 'L' ? Op::Back : (t == 'R' ? Op::Skip : Op::Tab);
        n.op.n = need_number("T");
        if (n.op.op == Op::Tab && n.op.n < 1) fail("T0");
        return n;
      }
      case 'S': {
        char t = peek();
        if (t == 'P') {
          ++i_;
          n.op.op = Op::SignPlus;
        } else {
          // S and SS end up as the same operation, which turns the plus sign off.
          if (t == 'S') ++i_;
          n.op.op = Op::SignNone;
        }
        return n;
      }
      case 'B': {
        char t = peek();
        if (t != 'N' && t != 'Z') fail("B must be BN or BZ");
        ++i_;
        n.op.op = t == 'N' ? Op::BlankNull : Op::BlankZero;
        return n;
      }
      case 'I':
        n.op.op = Op::Int;
        n.op.w = need_number("I");
        if (take('.')) n.op.d = need_number("I.");
        return n;
      case 'F':
        n.op.op = Op::Fixed;
        n.op.w = need_number("F");
        if (!take('.')) fail("F needs .d");
        n.op.d = need_number("F.");
        return n;
      case 'E':
      case 'D':
      case 'G': {
        // The letter behind E has to be looked at before the width is read, since ES and EN are
        // descriptors of their own.
        if (c == 'E' && peek() == 'S') {
          ++i_;
          n.op.op = Op::Sci;
        } else if (c == 'E' && peek() == 'N') {
          ++i_;
          n.op.op = Op::Eng;
        } else {
          n.op.op = c == 'E' ? Op::Exp : (c == 'D' ? Op::ExpD : Op::General);
        }
        n.op.w = need_number("E/D/G");
        if (take('.')) {
          n.op.d = need_number("E.");
          // An E right behind the decimals is taken as the exponent width. Two E descriptors in a
          // row therefore need their comma: in "E12.4E12.4" the second E12 is read as exponent
          // width 12 and the '.' after it is then rejected.
          if (c != 'D' && peek() == 'E') {
            ++i_;
            n.op.e = need_number("Ee");
            if (n.op.e == 0) fail("exponent width 0");
          }
        } else if (!(c == 'G' && n.op.w == 0)) {
          // G may leave out .d because it also takes integers, texts and logicals; Writer::edit
          // checks for it once a real turns up.
          if (c != 'G') fail("E/D needs .d");
        }
        if (n.op.w == 0 && c != 'G') fail("width 0 not allowed here");
        return n;
      }
      case 'L':
        n.op.op = Op::Logical;
        n.op.w = number();
        // L without a width is two columns wide; A without one keeps -1, which edit_text takes as
        // the full length of the text.
        if (n.op.w < 0) n.op.w = 2;
        if (n.op.w == 0) fail("L0");
        return n;
      case 'A':
        n.op.op = Op::Text;
        n.op.w = number();
        if (n.op.w == 0) fail("A0");
        return n;
      default:
        fail(std::string("unknown edit descriptor '") + c + "'");
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// Flattens the tree into the order of execution. from selects the first node on this level only;
// nested groups start at 0.
void unroll(const std::vector<Node>& nodes, std::size_t from, std::vector<FmtOp>& out) {
  for (std::size_t k = from; k < nodes.size(); ++k) {
    const Node& n = nodes[k];
    for (int r = 0; r < n.repeat; ++r) {
      if (n.group)
        unroll(n.children, 0, out);
      else
        out.push_back(n.op);
      // Checked after every repeat on every level, so nested counts such as 1000(1000(I5)) stop
      // soon after the limit instead of being expanded first.
      if (out.size() > kMaxOps) throw FormatError("format too long when unrolled");
    }
  }
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// a must be finite and not negative. The largest double has 309 digits before the point, so 340 +
// prec characters hold the digits, the point and prec decimals.
std::string to_fixed(double a, int prec) {
  std::string buf(static_cast<std::size_t>(340 + prec), '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, prec);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  return buf;
}

}  // namespace

// Builds two lists: first is the whole format, again is what is repeated while items remain. For
// "(A,2(I5),F8.2)" first is A I5 I5 F8.2 and again is I5 I5 F8.2, with the group's repeat count
// included.
Format parse_format(std::string_view fmt) {
  std::vector<Node> nodes = Parser(fmt).parse_top();
  Format f;
  unroll(nodes, 0, f.first);
  std::size_t last_group = nodes.size();
  // nodes holds the top level only, so a group nested in another one is not a restart point.
  // Without any group the whole format is repeated.
  for (std::size_t k = 0; k < nodes.size(); ++k)
    if (nodes[k].group) last_group = k;
  unroll(nodes, last_group == nodes.size() ? 0 : last_group, f.again);
  return f;
}

// Gives n significant digits of |v| without the point, and the power of ten of the first one, both
// after rounding: 0.0996 with n = 2 yields "10" and -1, not -2. Callers choose their layout from
// this e10, so a carry into the next power is already accounted for. v must be finite, as the
// exponent is searched for by its 'e'.
void sig_digits(double v, int n, std::string& digits, int& e10) {
  n = std::max(n, 1);
  std::string buf(static_cast<std::size_t>(n) + 16, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::scientific, n - 1);
  std::string_view s(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  std::size_t epos = s.find('e');
  digits.clear();
  for (char c : s.substr(0, epos))
    if (c != '.') digits.push_back(c);
  e10 = std::atoi(std::string(s.substr(epos + 1)).c_str());
}

std::string edit_nonfinite(double v, int w, bool plus) {
  bool nan = std::isnan(v);
  bool neg = !nan && std::signbit(v);
  bool show_sign = neg || plus;
  int nb = w;
  // Width 0 becomes the smallest field that holds the result: 3 for NaN or an unsigned Inf, 4 with
  // a sign.
  if (nb <= 0) nb = nan ? 3 : (show_sign ? 4 : 3);
  if (nb < 3) return stars(nb);
  std::string p(static_cast<std::size_t>(nb), ' ');
  if (nan) {
    p.replace(static_cast<std::size_t>(nb - 3), 3, "NaN");
    return p;
  }
  // A minus sign that does not fit gives asterisks, whereas a plus sign is dropped at width 3.
  if (neg && nb == 3) return stars(nb);
  // The long word is used when it fits together with its sign: minus infinity gives "-Infinity" at
  // width 9, but four blanks and "-Inf" at width 8.
  int mark = show_sign ? 8 : 7;
  if (nb > mark)
    p.replace(static_cast<std::size_t>(nb - 8), 8, "Infinity");
  else
    p.replace(static_cast<std::size_t>(nb - 3), 3, "Inf");
  if (show_sign) {
    char fin = neg ? '-' : '+';
    if (nb < 9 && nb > 3)
      p[static_cast<std::size_t>(nb - 4)] = fin;
    else if (nb > 8)
      p[static_cast<std::size_t>(nb - 9)] = fin;
  }
  return p;
}

std::string edit_integer(std::int64_t v, int w, int m, bool plus) {
  // The negation is done in unsigned arithmetic because the smallest int64 has no positive
  // counterpart.
  std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string digits = (m == 0 && v == 0) ? std::string() : std::to_string(mag);
  // m counts digits without the sign, so the zeros go in before it: -5 with I6.3 becomes "005",
  // then "-005", then two blanks and "-005".
  if (m > 0 && static_cast<int>(digits.size()) < m) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  if (v < 0)
    digits.insert(0, 1, '-');
  else if (plus)
    digits.insert(0, 1, '+');
  if (w == 0) return digits;
  if (static_cast<int>(digits.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

namespace {
// Fw.d; with w = 0 the shortest form, with its leading "0" when zero_in_min.
std::string fixed_impl(double v, int w, int d, int scale, bool plus, bool zero_in_min) {
  if (!std::isfinite(v)) return edit_nonfinite(v, w, plus);
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  std::string all;  // digits without the point
  int point;        // digits before the point
  // The scale factor is applied by printing d + scale decimals and then shifting the point, which
  // avoids a rounding error from a multiplication. 12.346 with d = 2 and scale = 1 prints as
  // "12.346", is joined to "12346" and cut after 2 + 1 digits: "123.46".
  if (d + scale >= 0) {
    std::string s = to_fixed(a, d + scale);
    std::size_t dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    all = ip + (dot == std::string::npos ? std::string() : s.substr(dot + 1));
    point = static_cast<int>(ip.size()) + scale;
  } else {
    // Here the shift removes more digits than there are decimals, so a precision of d + scale
    // would be negative. The value is scaled first, and the point is not shifted again.
    std::string s = to_fixed(a * std::pow(10.0, scale), d);
    std::size_t dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    all = ip + (dot == std::string::npos ? std::string() : s.substr(dot + 1));
    point = static_cast<int>(ip.size());
  }
  // The point lies left of the first digit and zeros fill the gap: 5.0 with d = 4 and scale = -3
  // gives "50" and point -2, hence ".0050".
  if (point < 0) {
    all.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  std::string ip = all.substr(0, static_cast<std::size_t>(point));
  std::string fp = all.substr(static_cast<std::size_t>(point));
  std::size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? std::string() : ip.substr(nz);
  std::string sign = neg ? "-" : (plus ? "+" : "");
  std::string body = ip + "." + fp;
  std::string with_zero = sign + (ip.empty() ? "0" : "") + body;
  // The zero stays when there are no decimals, since a lone "." would not be a number.
  if (w == 0) return (zero_in_min || fp.empty()) ? with_zero : sign + body;
  if (static_cast<int>(with_zero.size()) <= w)
    return std::string(static_cast<std::size_t>(w) - with_zero.size(), ' ') + with_zero;
  std::string bare = sign + body;
  // The zero before the point is given up before the field overflows: 0.25 is "0.25" in F4.2,
  // ".25" in F3.2 and "**" in F2.2.
  if (ip.empty() && static_cast<int>(bare.size()) <= w && !(fp.empty()))
    return std::string(static_cast<std::size_t>(w) - bare.size(), ' ') + bare;
  return stars(w);
}
}  // namespace

std::string edit_fixed(double v, int w, int d, int scale, bool plus) {
  return fixed_impl(v, w, d, scale, plus, false);
}

namespace {

// The exponent part of E, D, ES, EN output; empty when it does not fit.
std::string exponent_text(int x, int e, char letter) {
  std::string mag = std::to_string(std::abs(x));
  char sign = x < 0 ? '-' : '+';
  if (e > 0) {
    if (static_cast<int>(mag.size()) > e) return {};
    return std::string(1, letter) + sign + std::string(static_cast<std::size_t>(e) - mag.size(), '0') + mag;
  }
  if (std::abs(x) <= 99) return std::string(1, letter) + sign + (mag.size() < 2 ? "0" : "") + mag;
  // A three-digit exponent takes the place of the letter, "+123" instead of "E+23", so the part
  // stays four characters wide.
  if (std::abs(x) <= 999) return std::string(1, sign) + mag;
  return {};
}

std::string place(const std::string& sign, const std::string& mant, const std::string& expo, int w,
                  bool optional_zero) {
  // The optional zero is tried first and left out when only the shorter form fits; with w = 0 it
  // is kept.
  std::string full = sign + (optional_zero ? "0" : "") + mant + expo;
  if (w == 0) return full;
  if (static_cast<int>(full.size()) <= w) return std::string(static_cast<std::size_t>(w) - full.size(), ' ') + full;
  if (optional_zero) {
    std::string bare = sign + mant + expo;
    if (static_cast<int>(bare.size()) <= w) return std::string(static_cast<std::size_t>(w) - bare.size(), ' ') + bare;
  }
  return stars(w);
}

}  // namespace

// Ew.d[Ee] and Dw.d with scale factor k.
std::string edit_exp(double v, int w, int d, int e, int k, bool plus, char letter) {
  if (!std::isfinite(v)) return edit_nonfinite(v, w, plus);
  // The bounds keep at least one digit in the mantissa for k <= 0, and keep the cut at k within
  // the d + 1 digits for k > 0.
  if (k <= -d || k >= d + 2) throw FormatError("scale factor out of range for E/D");
  bool neg = std::signbit(v);
  // A positive k puts k digits before the point and yields one significant digit more. 1234.6 with
  // d = 4 gives "1235" and 0.1235E+04 for k = 0, "12346" and 1.2346E+03 for k = 1, and 0.0123E+05
  // for k = -1.
  int nsig = k > 0 ? d + 1 : d + k;
  std::string digits;
  int expo = 0;
  // Zero has no leading digit to take an exponent from; expo stays 0 whatever k is.
  if (v == 0.0) {
    digits.assign(static_cast<std::size_t>(nsig), '0');
  } else {
    int e10;
    sig_digits(v, nsig, digits, e10);
    expo = e10 + 1 - k;
  }
  std::string mant;
  bool optional_zero = false;
  if (k > 0) {
    mant = digits.substr(0, static_cast<std::size_t>(k)) + "." + digits.substr(static_cast<std::size_t>(k));
  } else {
    mant = "." + std::string(static_cast<std::size_t>(-k), '0') + digits;
    optional_zero = true;
  }
  std::string ex = exponent_text(expo, e, letter);
  if (ex.empty()) return stars(w);
  return place(neg ? "-" : (plus ? "+" : ""), mant, ex, w, optional_zero);
}

// One digit stands before the point and the scale factor plays no part. A carry arrives through
// e10: 9.996 with d = 2 gives 1.00E+01.
std::string edit_sci(double v, int w, int d, int e, bool plus) {
  if (!std::isfinite(v)) return edit_nonfinite(v, w, plus);
  bool neg = std::signbit(v);
  std::string digits;
  int e10 = 0;
  if (v == 0.0)
    digits.assign(static_cast<std::size_t>(d + 1), '0');
  else
    sig_digits(v, d + 1, digits, e10);
  std::string mant = digits.substr(0, 1) + "." + digits.substr(1);
  std::string ex = exponent_text(e10, e, 'E');
  if (ex.empty()) return stars(w);
  return place(neg ? "-" : (plus ? "+" : ""), mant, ex, w, false);
}

std::string edit_eng(double v, int w, int d, int e, bool plus) {
  if (!std::isfinite(v)) return edit_nonfinite(v, w, plus);
  bool neg = std::signbit(v);
  std::string digits;
  int e10 = 0;
  int lead = 1;
  if (v == 0.0) {
    digits.assign(static_cast<std::size_t>(d + 1), '0');
  } else {
    // The exponent of the value before rounding decides the digits in front
    // of the point; a value that rounds up to the next power of ten keeps
    // that exponent (9.99996 gives 10.0000E+00) unless it had three.
    sig_digits(v, 40, digits, e10);
    // The remainder in C++ can be negative, hence the + 3: e10 = -5 gives lead 2 and exponent -6,
    // so 1.2E-5 is shown as 12 times 1E-6.
    lead = ((e10 % 3) + 3) % 3 + 1;
    int got;
    sig_digits(v, lead + d, digits, got);
    // Rounding carried into the next power of ten, so the digits are a 1 and zeros. 999.96 with d
    // = 1 had three leading digits; now e10 = 3 and lead = 1, and the result is 1.0E+03.
    if (got != e10) {
      e10 = got;
      lead = ((e10 % 3) + 3) % 3 + 1;
      digits = "1" + std::string(static_cast<std::size_t>(lead + d - 1), '0');
    }
  }
  std::string mant = digits.substr(0, static_cast<std::size_t>(lead)) + "." + digits.substr(static_cast<std::size_t>(lead));
  std::string ex = exponent_text(e10 - (lead - 1), e, 'E');
  if (ex.empty()) return stars(w);
  return place(neg ? "-" : (plus ? "+" : ""), mant, ex, w, false);
}

// Gw.d[Ee] of a real: F form for 0.1 <= |v| < 10^d (after rounding to d
// digits) followed by e+2 blanks, else E form.
std::string edit_general_real(double v, int w, int d, int e, int k, bool plus) {
  if (!std::isfinite(v)) return edit_nonfinite(v, w, plus);
  int n = e > 0 ? e + 2 : 4;
  int kdig = 1;  // digits before the point
  if (v != 0.0) {
    std::string digits;
    int e10;
    // The form is chosen from the rounded value: with d = 4, 9999.6 rounds to 1.000E+04, which is
    // past d - 1 = 3, and is written as 0.1000E+05.
    sig_digits(v, std::max(d, 1), digits, e10);
    if (d == 0 || e10 < -1 || e10 > d - 1) return edit_exp(v, w, d, e, k, plus, 'E');
    kdig = e10 + 1;
  }
  if (w - n <= 0) return stars(w);
  // d counts significant digits, so the decimals are what remains behind the kdig leading ones:
  // 123.456 with G12.4 is edited as F8.1 and followed by 4 blanks. The scale factor is passed as 0
  // because it acts on the E form alone.
  std::string f = edit_fixed(v, w - n, d - kdig, 0, plus);
  // Asterisks from the narrower F field are widened to the whole field instead of being followed
  // by blanks.
  if (f.find('*') != std::string::npos) return stars(w);
  return f + std::string(static_cast<std::size_t>(n), ' ');
}

// G0 and G0.d of a real: the F form without blanks for 0.1 <= |v| < 10^d,
// else 0.ddd followed by E and the shortest signed exponent.
std::string edit_g0(double v, int d, bool real8, bool plus) {
  // 17 and 9 significant digits are enough to read a double or a float back unchanged.
  if (d < 0) d = real8 ? 17 : 9;
  if (!std::isfinite(v)) return edit_nonfinite(v, 0, plus);
  std::string sign = std::signbit(v) ? "-" : (plus ? "+" : "");
  if (v == 0.0) return fixed_impl(v, 0, std::max(d - 1, 0), 0, plus, true);
  std::string digits;
  int e10;
  sig_digits(v, std::max(d, 1), digits, e10);
  // The decimals complete d significant digits: with d = 3, 1.5 gives "1.50" and 0.25 gives
  // "0.250". Outside the range the exponent is unpadded, so 12345 becomes 0.123E+5.
  if (d > 0 && e10 >= -1 && e10 <= d - 1) return fixed_impl(v, 0, d - 1 - e10, 0, plus, true);
  int x = e10 + 1;
  return sign + "0." + digits + "E" + (x < 0 ? "-" : "+") + std::to_string(std::abs(x));
}

// The list-directed form of a real.
std::string list_real(double v, bool real8) {
  int d = real8 ? 17 : 9;
  int e = real8 ? 3 : 2;
  // The widths fit the longest F form plus the n blanks that stand for an exponent: "-0." and 17
  // decimals are 20 characters, with 5 blanks 25; "-0." and 9 decimals are 12, with 4 blanks 16.
  int w = real8 ? 25 : 16;
  if (!std::isfinite(v)) return edit_nonfinite(v, w, false);
  int n = e + 2;
  if (v != 0.0) {
    std::string digits;
    int e10;
    sig_digits(v, d, digits, e10);
    if (e10 < -1 || e10 > d - 1) {
      std::string mant = digits.substr(0, 1) + "." + digits.substr(1);
      return place(std::signbit(v) ? "-" : "", mant, exponent_text(e10, e, 'E'), w, false);
    }
    return edit_fixed(v, w - n, d - 1 - e10, 0, false) + std::string(static_cast<std::size_t>(n), ' ');
  }
  return edit_fixed(v, w - n, d - 1, 0, false) + std::string(static_cast<std::size_t>(n), ' ');
}

}  // namespace detail

namespace {

using detail::FmtOp;
using detail::Op;

std::string kind_name(const FItem& it) {
  switch (it.kind()) {
    case FItem::Kind::Int4:
    case FItem::Kind::Int8:
      return "INTEGER";
    case FItem::Kind::Real4:
    case FItem::Kind::Real8:
      return "REAL";
    case FItem::Kind::Text:
      return "CHARACTER";
    case FItem::Kind::Logical:
      return "LOGICAL";
  }
  return "?";
}

// index counts from 1, as run() passes next + 1, while FieldPlace::item counts from 0.
[[noreturn]] void mismatch(const char* want, const FItem& it, std::size_t index) {
  throw FormatError(std::string("expected ") + want + " for item " + std::to_string(index) + ", got " +
                    kind_name(it));
}

// A text too long for its field keeps its first w characters, a short one is set to the right:
// "abc" gives "ab" in A2 and two blanks and "abc" in A5.
std::string edit_text(std::string_view s, int w) {
  if (w < 0) return std::string(s);
  if (static_cast<std::size_t>(w) <= s.size()) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}

std::string edit_logical(bool b, int w) {
  return std::string(static_cast<std::size_t>(std::max(w, 1) - 1), ' ') + (b ? 'T' : 'F');
}

// Runs the unrolled operations against the items. rec_ is the record being built, pos_ the next
// column and len_ the furthest column written. scale_ and plus_ persist over record ends and
// format reversion until another descriptor changes them. An object serves for one run(), which
// moves records_ out.
class Writer {
 public:
  explicit Writer(std::vector<FieldPlace>* places = nullptr) : places_(places) {}
  std::vector<std::string> run(const detail::Format& f, const std::vector<FItem>& items) {
    std::size_t next = 0;
    const std::vector<FmtOp>* ops = &f.first;
    std::size_t i = 0;
    // Reversion into a list without a data descriptor would use up no item and go on forever.
    bool any_data_in_again = std::any_of(f.again.begin(), f.again.end(), [](const FmtOp& o) { return detail::is_data(o.op); });
    while (true) {
      // End of the list: with items left, the record is closed and the format goes on with again,
      // so "(I3)" writes three items as three records.
      if (i == ops->size()) {
        if (next >= items.size()) break;
        if (!any_data_in_again) throw FormatError("format has no data edit descriptor for the remaining items");
        end_record();
        ops = &f.again;
        i = 0;
        continue;
      }
      const FmtOp& op = (*ops)[i++];
      if (detail::is_data(op.op)) {
        // Output ends at the first data descriptor without an item, after the texts before it were
        // written: "('a=',I3,' b=',I3)" with one item still prints " b=".
        if (next >= items.size()) break;
        const std::string text = edit(op, items[next], next + 1);
        // Must come before put(), while pos_ is still the field's first column; records_.size() is
        // the index of the record not yet closed.
        if (places_)
          places_->push_back(
              {records_.size(), pos_, text.size(), next, op.op == Op::Fixed && scale_ == 0 ? op.d : -1});
        put(text);
        ++next;
        continue;
      }
      // A move gets pos_ but not the record, so it writes nothing: put() fills the gap later, and
      // a move at the end adds no trailing blanks.
      if (detail::apply_position(op, pos_, scale_)) continue;
      switch (op.op) {
        case Op::Literal:
          put(op.lit);
          break;
        case Op::Slash:
          end_record();
          break;
        case Op::Colon:
          if (next >= items.size()) goto done;
          break;
        case Op::SignPlus:
          plus_ = true;
          break;
        case Op::SignNone:
          plus_ = false;
          break;
        default:
          break;
      }
    }
  done:
    // The last record is closed in every case, so there is at least one, possibly empty, and "(/)"
    // yields two.
    end_record();
    return std::move(records_);
  }

 private:
  void put(const std::string& s) {
    if (pos_ + s.size() > detail::kMaxRecord) throw FormatError("record too long");
    // Blanks fill the gap left by a move to the right. After a move back, the text overwrites what
    // is there: "X" put at column 0 over "abcdef" gives "Xbcdef", and len_ keeps the length of 6.
    if (rec_.size() < pos_ + s.size()) rec_.resize(pos_ + s.size(), ' ');
    rec_.replace(pos_, s.size(), s);
    pos_ += s.size();
    len_ = std::max(len_, pos_);
  }
  void end_record() {
    rec_.resize(len_);
    records_.push_back(rec_);
    rec_.clear();
    pos_ = 0;
    len_ = 0;
  }
  std::string edit(const FmtOp& op, const FItem& it, std::size_t index) {
    switch (op.op) {
      case Op::Int:
        if (!it.is_integer()) mismatch("INTEGER", it, index);
        return detail::edit_integer(it.int_value(), op.w, op.d, plus_);
      case Op::Fixed:
        if (!it.is_real()) mismatch("REAL", it, index);
        return detail::edit_fixed(it.real_value(), op.w, op.d, scale_, plus_);
      case Op::Exp:
      case Op::ExpD:
        if (!it.is_real()) mismatch("REAL", it, index);
        return detail::edit_exp(it.real_value(), op.w, op.d, op.e, scale_, plus_, op.op == Op::Exp ? 'E' : 'D');
      case Op::Sci:
        if (!it.is_real()) mismatch("REAL", it, index);
        return detail::edit_sci(it.real_value(), op.w, op.d, op.e, plus_);
      case Op::Eng:
        if (!it.is_real()) mismatch("REAL", it, index);
        return detail::edit_eng(it.real_value(), op.w, op.d, op.e, plus_);
      case Op::General:
        // G accepts any kind of item and picks the edit from the item's type, unlike the other
        // descriptors, which throw on a mismatch.
        if (it.is_integer()) return detail::edit_integer(it.int_value(), op.w, -1, plus_);
        if (it.kind() == FItem::Kind::Logical) return edit_logical(it.logical_value(), op.w == 0 ? 1 : op.w);
        if (it.kind() == FItem::Kind::Text) return edit_text(it.text(), op.w == 0 ? -1 : op.w);
        if (op.w == 0) return detail::edit_g0(it.real_value(), op.d, it.kind() == FItem::Kind::Real8, plus_);
        if (op.d < 0) throw FormatError("G for a real needs .d");
        return detail::edit_general_real(it.real_value(), op.w, op.d, op.e, scale_, plus_);
      case Op::Logical:
        if (it.kind() != FItem::Kind::Logical) mismatch("LOGICAL", it, index);
        return edit_logical(it.logical_value(), op.w);
      case Op::Text:
        if (it.kind() != FItem::Kind::Text) mismatch("CHARACTER", it, index);
        return edit_text(it.text(), op.w);
      default:
        return {};
    }
  }

  // Not owned; null when the caller does not want the places.
  std::vector<FieldPlace>* places_;
  std::vector<std::string> records_;
  std::string rec_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  int scale_ = 0;
  bool plus_ = false;
};

}  // namespace

namespace {

// The format parsed, kept for the next call with the same text: a writer
// lays out every line of a file with a few formats, whose parsing cost more
// than the writing. At most kFormateMax texts of a thread are kept (then
// they start anew).
const detail::Format& geparst(std::string_view format) {
  // is_transparent, together with std::equal_to<>, lets find() take the string_view itself, so a
  // hit builds no std::string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  constexpr std::size_t kFormateMax = 256;
  // One cache per thread, so no lock is needed. The returned reference survives later insertions
  // but not the clear() below; use it before asking for another format in the same thread.
  thread_local std::unordered_map<std::string, detail::Format, Hash, std::equal_to<>> formate;
  if (const auto it = formate.find(format); it != formate.end()) return it->second;
  // Parsed before the cache is touched: a malformed format throws here and is not stored.
  detail::Format f = detail::parse_format(format);
  if (formate.size() >= kFormateMax) formate.clear();
  return formate.emplace(std::string(format), std::move(f)).first->second;
}

}  // namespace

std::vector<std::string> fwrite_records(std::string_view format, const std::vector<FItem>& items) {
  return Writer().run(geparst(format), items);
}

std::vector<std::string> fwrite_records(std::string_view format, const std::vector<FItem>& items,
                                        std::vector<FieldPlace>& places) {
  // A malformed format throws before places is cleared; an error during the run leaves the places
  // recorded up to then.
  const detail::Format& f = geparst(format);
  places.clear();
  return Writer(&places).run(f, items);
}

std::string fwrite(std::string_view format, const std::vector<FItem>& items) {
  std::vector<std::string> recs = fwrite_records(format, items);
  std::string out;
  for (std::size_t k = 0; k < recs.size(); ++k) {
    if (k) out.push_back('\n');
    out += recs[k];
  }
  return out;
}

int fwrite_status(std::string_view format, const std::vector<FItem>& items, std::vector<std::string>& records,
                  std::string* msg) {
  // Only FormatError becomes status 1; other exceptions, such as a failed allocation, pass through
  // to the caller.
  try {
    records = fwrite_records(format, items);
    return 0;
  } catch (const FormatError& e) {
    records.clear();
    if (msg) *msg = e.what();
    return 1;
  }
}

int fwrite_into(std::string& text, std::string_view format, const std::vector<FItem>& items, std::string* msg) {
  std::vector<std::string> recs;
  if (fwrite_status(format, items, recs, msg) != 0) return 1;
  // The size of text is its fixed length and is never extended, so an empty text takes nothing but
  // an empty record.
  if (recs.size() != 1 || recs[0].size() > text.size()) {
    if (msg) *msg = "record does not fit the text";
    return 1;
  }
  std::string out = recs[0];
  out.resize(text.size(), ' ');
  text = out;
  return 0;
}

std::string list_write(const std::vector<FItem>& items) {
  std::string out;
  bool prev_text = false;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const FItem& it = items[k];
    bool text = it.kind() == FItem::Kind::Text;
    // A blank precedes each item except a text that directly follows another text: "a", "b" and
    // the number 1 give " ab", a blank, and the number in its 11 columns.
    if (k == 0 || !(text && prev_text)) out.push_back(' ');
    switch (it.kind()) {
      case FItem::Kind::Int4:
        // 11 and 20 columns hold the longest values of their kinds, -2147483648 and
        // -9223372036854775808, so no asterisks can appear.
        out += detail::edit_integer(it.int_value(), 11, -1, false);
        break;
      case FItem::Kind::Int8:
        out += detail::edit_integer(it.int_value(), 20, -1, false);
        break;
      case FItem::Kind::Real4:
        out += detail::list_real(it.real_value(), false);
        break;
      case FItem::Kind::Real8:
        out += detail::list_real(it.real_value(), true);
        break;
      case FItem::Kind::Text:
        out += it.text();
        break;
      case FItem::Kind::Logical:
        out.push_back(it.logical_value() ? 'T' : 'F');
        break;
    }
    prev_text = text;
  }
  return out;
}

}  // namespace kbase
