// Free-format reader: text files read as a stream of tokens. Values stand
// anywhere in a line, separated by blanks; a label runs from ";" to the next
// ":" and is skipped; "#" outside a label starts a comment (when enabled).
// Up to five files are attached at a time, each to its own slot (1..5).
//
// The reading engine is a template over the integer width so that both
// programs use the one implementation: the solver with 4-byte integers and
// its protocol (the FR... routines of freeformat.h), the main program with 8-byte
// integers, no "#" comments and its own message routines. The engine uses the
// standard library only; files and messages are reached through `Io`.
#pragma once
#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace detail::ffread {

constexpr int kSlots = 5;
constexpr int kScanColumns = 132;   // only these columns of a line are examined
constexpr int kTokenLength = 20;

enum class Msg {
  open_failed,  // the file cannot be opened
  end_of_file,  // end of file while looking for a line
  detail,       // reading, conversion, range and text messages
};

struct Io {
  // Opens the file on the unit (existing, sequential, formatted). 0 = done.
  std::function<int(std::int64_t unit, const std::string& name)> open;
  // Next line without its line end: 0 done, -1 end of file, 1 read error.
  std::function<int(std::int64_t unit, std::string& line)> getline;
  // One message line (the solver's protocol form, with its leading blank);
  // name is the slot's file name.
  std::function<void(Msg kind, const std::string& line, const std::string& name)> message;
  // The error tag of a failing routine, e.g. "<LIBS> FRGETI".
  std::function<void(std::string_view tag)> fail_tag;
  // Entry tag when tracing is on (may be empty).
  std::function<void(std::string_view tag)> trace;
};

struct Options {
  std::size_t line_buffer = 255;  // 256 in the main program
  bool hash_comments = true;      // "#" starts a comment (solver only)
};

// True when the token holds only blanks from position i on.
inline bool nur_fuellung(std::string_view token, std::size_t i) {
  for (; i < token.size(); ++i)
    if (token[i] != ' ') return false;
  return true;
}

// Converts a token (blanks ignored) as an integer: optional sign, digits.
template <class Int>
bool to_integer(std::string_view token, Int& out) {
  // The usual token, a sign and no more digits than always fit, is summed
  // directly; everything else takes the general loop below.
  {
    const std::size_t n = token.size();
    std::size_t i = 0;
    const bool neg = n > 0 && token[0] == '-';
    if (n > 0 && (token[0] == '-' || token[0] == '+')) i = 1;
    const std::size_t a = i, bis = std::min(n, a + static_cast<std::size_t>(std::numeric_limits<Int>::digits10));
    Int v = 0;
    for (; i < bis && token[i] >= '0' && token[i] <= '9'; ++i) v = static_cast<Int>(v * 10 + (token[i] - '0'));
    if (i > a && nur_fuellung(token, i)) {
      out = neg ? static_cast<Int>(-v) : v;
      return true;
    }
  }
  // Blanks anywhere in the token are skipped.
  std::size_t i = 0;
  auto naechstes = [&token, &i]() -> int {
    while (i < token.size() && token[i] == ' ') ++i;
    return i < token.size() ? static_cast<unsigned char>(token[i]) : -1;
  };
  bool neg = false;
  int c = naechstes();
  if (c == '+' || c == '-') {
    neg = c == '-';
    ++i;
    c = naechstes();
  }
  if (c < 0) return false;
  // accumulate negatively so that the lowest value fits
  Int v = 0;
  const Int lo = std::numeric_limits<Int>::min();
  for (; c >= 0; ++i, c = naechstes()) {
    if (c < '0' || c > '9') return false;
    Int d = static_cast<Int>(c - '0');
    if (v < (lo + d) / 10) return false;
    v = static_cast<Int>(v * 10 - d);
  }
  if (!neg) {
    if (v == lo) return false;
    v = static_cast<Int>(-v);
  }
  out = v;
  return true;
}

// Converts a token (blanks ignored) as a real: optional sign, digits with an
// optional decimal point, optional exponent (E or D, either case, then an
// optionally signed integer; an empty exponent counts as 0).
// The conversion of a token too long for the buffer of to_real.
inline bool to_real_lang(std::string_view token, double& out) {
  std::string s;
  for (char c : token) if (c != ' ') s.push_back(c);
  std::string clean;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
  int digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') { clean.push_back(c); ++digits; }
    else if (c == '.' && !point) { clean.push_back(c); point = true; }
    else break;
  }
  if (digits == 0) return false;
  if (i < s.size()) {
    char c = s[i];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return false;
    ++i;
    std::string exp;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exp.push_back(s[i++]);
    int ed = 0;
    for (; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      exp.push_back(s[i]);
      ++ed;
    }
    if (ed > 0) { clean.push_back('e'); clean.append(exp); }
    else if (!exp.empty()) return false;  // a sign without digits
  }
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(clean.c_str(), &end);
  if (end != clean.c_str() + clean.size()) return false;
  if (errno == ERANGE && std::isinf(v)) return false;
  out = v;
  return true;
}

// The common real: at most 15 significant digits and a power of ten within
// 10^-22 .. 10^22. Digits and power are then exact doubles, and their one
// product or quotient is rounded once: the correctly rounded value, the same
// that from_chars gives. false for every other token (also a bad one): the
// general conversion decides.
inline bool to_real_kurz(std::string_view token, double& out) {
  static constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const std::string_view k = token;
  std::size_t n = k.size();
  std::size_t i = 0;
  bool neg = false;
  if (i < n && (k[i] == '+' || k[i] == '-')) neg = k[i++] == '-';
  auto ziffer = [&k, &n](std::size_t j) { return j < n && k[j] >= '0' && k[j] <= '9'; };
  const std::size_t anfang = i;
  std::uint64_t m = 0;   // the significant digits (wraps only beyond 19, then unused)
  int nachkomma = 0;     // digits of m behind the point
  while (ziffer(i) && k[i] == '0') ++i;
  std::size_t erste = i;  // the first significant digit
  while (ziffer(i)) m = m * 10 + static_cast<std::uint64_t>(k[i++] - '0');
  std::size_t stellen = i - erste;
  std::size_t ziffern = i - anfang;
  if (i < n && k[i] == '.') {
    const std::size_t punkt = ++i;
    if (m == 0) {
      while (ziffer(i) && k[i] == '0') ++i;
      erste = i;
    } else {
      erste = punkt;
    }
    while (ziffer(i)) m = m * 10 + static_cast<std::uint64_t>(k[i++] - '0');
    nachkomma = static_cast<int>(i - punkt);
    stellen += i - erste;
    ziffern += i - punkt;
  }
  if (ziffern == 0 || stellen > 15) return false;
  // The blanks that pad the token end it; a blank inside it is left to the
  // general conversion.
  for (std::size_t j = i; j < n; ++j)
    if (k[j] == ' ') {
      if (!nur_fuellung(k, j)) return false;
      n = j;
      break;
    }
  int exponent = 0;
  if (i < n) {
    const char c = k[i];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return false;
    ++i;
    bool eneg = false;
    if (i < n && (k[i] == '+' || k[i] == '-')) {
      eneg = k[i++] == '-';
      if (i == n) return false;  // a sign without digits
    }
    for (; i < n; ++i) {
      if (k[i] < '0' || k[i] > '9' || exponent > 1000) return false;
      exponent = exponent * 10 + (k[i] - '0');
    }
    if (eneg) exponent = -exponent;
  }
  const int p = exponent - nachkomma;
  if (p < -22 || p > 22) return false;
  const double v = static_cast<double>(m);
  const double w = p >= 0 ? v * kZehner[p] : v / kZehner[-p];
  out = neg ? -w : w;
  return true;
}

inline bool to_real(std::string_view token, double& out) {
  if (to_real_kurz(token, out)) return true;
  // The token without blanks, as strtod and from_chars take it.
  char puffer[64];
  std::size_t n = 0;
  for (char c : token) {
    if (c == ' ') continue;
    if (n == sizeof puffer - 1) return to_real_lang(token, out);
    puffer[n++] = c;
  }
  std::size_t i = 0;
  char clean[72];
  std::size_t m = 0;
  if (i < n && (puffer[i] == '+' || puffer[i] == '-')) {
    if (puffer[i] == '-') clean[m++] = '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = puffer[i];
    if (c >= '0' && c <= '9') { clean[m++] = c; ++digits; }
    else if (c == '.' && !point) { clean[m++] = c; point = true; }
    else break;
  }
  if (digits == 0) return false;
  if (i < n) {
    const char c = puffer[i];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return false;
    ++i;
    std::size_t e = m;
    clean[e++] = 'e';
    if (i < n && (puffer[i] == '+' || puffer[i] == '-')) clean[e++] = puffer[i++];
    int ed = 0;
    for (; i < n; ++i) {
      if (puffer[i] < '0' || puffer[i] > '9') return false;
      clean[e++] = puffer[i];
      ++ed;
    }
    if (ed > 0) m = e;
    else if (e > m + 1) return false;  // a sign without digits
  }
  // A leading point or a sign before it: from_chars takes both as strtod.
  double v = 0.0;
  const auto r = std::from_chars(clean, clean + m, v);
  if (r.ec == std::errc() && r.ptr == clean + m) {
    out = v;
    return true;
  }
  // Out of range: strtod decides (an overflow fails, an underflow is kept).
  clean[m] = '\0';
  errno = 0;
  char* end = nullptr;
  v = std::strtod(clean, &end);
  if (end != clean + m) return false;
  if (errno == ERANGE && std::isinf(v)) return false;
  out = v;
  return true;
}

template <class Int>
class Reader {
 public:
  Reader(Io io, Options opt) : io_(std::move(io)), opt_(opt) {}

  struct Slot {
    Int last = 0;       // last non-blank column (1..132), 0 for a blank line
    Int pos = 1;        // next column to examine
    Int unit = 0;
    Int lines = 0;      // lines read since the file was attached
    Int name_length = 0;
    std::string line;   // the current line, blank-padded to the line buffer
    std::string name;
  };

  const Slot* slot(Int s) const { return valid(s) ? &slots_[static_cast<std::size_t>(s)] : nullptr; }

  // FRSTART
  int start(std::string_view name, Int unit, Int s) {
    trace("<LIBS> FRSTART");
    if (!valid(s)) return fail("<LIBS> FRSTART");
    Slot& sl = at(s);
    std::size_t n = name.find_last_not_of(' ');
    sl.name = n == std::string_view::npos ? std::string() : std::string(name.substr(0, n + 1));
    sl.name_length = static_cast<Int>(sl.name.size());
    sl.unit = unit;
    sl.lines = 0;
    sl.last = 0;
    sl.pos = 1;
    sl.line.assign(opt_.line_buffer, ' ');
    if (io_.open(static_cast<std::int64_t>(unit), sl.name) != 0) {
      io_.message(Msg::open_failed, " ERROR: opening file " + sl.name, sl.name);
      return fail("<LIBS> FRSTART");
    }
    if (gets(s) != 0) return fail("<LIBS> FRSTART");
    return 0;
  }

  // FRGETS
  int gets(Int s) {
    trace("<LIBS>  FRGETS");
    if (!valid(s)) return fail("<LIBS> FRGETS");
    Slot& sl = at(s);
    std::string& raw = raw_;
    for (;;) {
      int rc = io_.getline(static_cast<std::int64_t>(sl.unit), raw);
      if (rc < 0) {
        sl.pos = sl.last + 1;
        io_.message(Msg::end_of_file, " ERROR: end of file reached in file " + sl.name, sl.name);
        return fail("<LIBS> FRGETS");
      }
      if (rc > 0) {
        sl.pos = sl.last + 1;
        return fail("<LIBS> FRGETS");
      }
      if (raw.size() > opt_.line_buffer) raw.resize(opt_.line_buffer);
      sl.line.assign(raw);
      sl.line.resize(opt_.line_buffer, ' ');
      sl.lines = static_cast<Int>(sl.lines + 1);
      // The last non-blank of the examined columns; the padding behind the
      // line's own characters is blank.
      std::size_t top = std::min<std::size_t>({kScanColumns, opt_.line_buffer, raw.size()});
      while (top > 0 && raw[top - 1] == ' ') --top;
      const int last = static_cast<int>(top);
      if (last > 0) {
        sl.last = last;
        sl.pos = 1;
        return 0;
      }
    }
  }

  // FRNUM: the next token, blank-padded to 20 characters.
  int num(std::string& token, Int s) {
    std::string_view v;
    const int rc = naechstes(v, s);
    token.assign(kTokenLength, ' ');
    if (rc == 0) token.replace(0, v.size(), v);
    return rc;
  }

  // FRGETI
  int geti(Int& value, Int lo, Int hi, Int s) {
    trace("<LIBS> FRGETI");
    std::string_view tok;
    if (naechstes(tok, s) != 0) {
      if (valid(s)) where(at(s));
      return fail("<LIBS> FRGETI");
    }
    Slot& sl = at(s);
    Int v = 0;
    if (!to_integer<Int>(tok, v)) {
      where(sl);
      detail_line(sl, " error reading integer variable : " + gefuellt(tok));
      return fail("<LIBS> FRGETI");
    }
    value = v;
    if (v < lo || v > hi) {
      where(sl);
      range(sl, v, lo, hi);
      return fail("<LIBS> FRGETI");
    }
    return 0;
  }

  // FRGETVI
  int getvi(Int* values, Int count, Int lo, Int hi, Int s) {
    trace("<LIBS> FRGETVI");
    for (Int i = 1; i <= count; ++i) {
      std::string_view tok;
      if (naechstes(tok, s) != 0) {
        if (valid(s)) where(at(s));
        return fail("<LIBS> FRGETVI");
      }
      Slot& sl = at(s);
      Int v = 0;
      if (!to_integer<Int>(tok, v)) {
        where(sl);
        char buf[24];
        std::snprintf(buf, sizeof buf, "%5lld", static_cast<long long>(i));
        detail_line(sl, std::string(" error reading integer vector element (") + buf + "): " + gefuellt(tok));
        return fail("<LIBS> FRGETVI");
      }
      values[i - 1] = v;
      if (v < lo || v > hi) {
        where(sl);
        range(sl, v, lo, hi);
        return fail("<LIBS> FRGETVI");
      }
    }
    return 0;
  }

  // FRGETD / FRGETR
  int getd(double& value, Int s) { return real_one(value, s, "<LIBS> FRGETD", false); }
  int getr(float& value, Int s) {
    double d = 0;
    int rc = real_one(d, s, "<LIBS> FRGETR", true);
    if (rc == 0) value = static_cast<float>(d);
    return rc;
  }
  // FRGETVD / FRGETVR
  int getvd(double* values, Int count, Int s) {
    trace("<LIBS> FRGETVD");
    for (Int i = 1; i <= count; ++i) {
      double d = 0;
      if (real_value(d, s, false) != 0) return fail("<LIBS> FRGETVD");
      values[i - 1] = d;
    }
    return 0;
  }
  int getvr(float* values, Int count, Int s) {
    trace("<LIBS> FRGETVR");
    for (Int i = 1; i <= count; ++i) {
      double d = 0;
      if (real_value(d, s, true) != 0) return fail("<LIBS> FRGETVR");
      values[i - 1] = static_cast<float>(d);
    }
    return 0;
  }

  // FRGETC: text is set to `declared` characters, blank-padded; length is
  // the number of characters stored.
  int getc(std::string& text, Int declared, Int& length, Int s) {
    trace("<LIBS> FRGETC");
    if (declared < 0) declared = 0;
    if (!valid(s)) return fail("<LIBS> FRGETC");
    Slot& sl = at(s);
    if (sl.pos > sl.last && gets(s) != 0) return fail("<LIBS> FRGETC");
    text.assign(static_cast<std::size_t>(declared), ' ');
    for (;;) {
      int start = scan(sl);
      if (start > 0) {
        if (ch(sl, start) != '"' || start >= sl.last) {
          sl.pos = sl.last + 1;  // the line is used up
          where(sl);
          detail_line(sl, " can't read text");
          return fail("<LIBS> FRGETC");
        }
        int e = start + 1;
        while (e <= sl.last && ch(sl, e) != '"') ++e;
        Int n = static_cast<Int>(e - start - 1);
        if (n > declared) n = declared;
        text.replace(0, static_cast<std::size_t>(n), sl.line, static_cast<std::size_t>(start),
                     static_cast<std::size_t>(n));
        length = n;
        sl.pos = e <= sl.last ? e + 1 : sl.last + 1;
        return 0;
      }
      if (gets(s) != 0) return fail("<LIBS> FRGETC");
    }
  }

 private:
  std::string raw_;  // the line buffer of FRGETS
  bool valid(Int s) const { return s >= 1 && s <= kSlots; }
  Slot& at(Int s) { return slots_[static_cast<std::size_t>(s)]; }
  static char ch(const Slot& sl, Int col) { return sl.line[static_cast<std::size_t>(col - 1)]; }

  // FRNUM's work: the next token as a view of the slot's line (at most 20
  // characters; valid until the slot reads its next line). The value
  // routines convert it in place, without the blank-padded copy.
  int naechstes(std::string_view& token, Int s) {
    trace("<LIBS> FRNUM");
    if (!valid(s)) return fail("<LIBS> FRNUM");
    Slot& sl = at(s);
    if (sl.pos > sl.last && gets(s) != 0) return fail("<LIBS> FRNUM");
    for (;;) {
      // Blanks are skipped here; a label or a comment goes through scan().
      const char* z = sl.line.data();
      const Int last = sl.last;
      Int c = sl.pos;
      while (c <= last && z[c - 1] == ' ') ++c;
      int start = static_cast<int>(c);
      if (c > last || z[c - 1] == ';' || z[c - 1] == ':' || z[c - 1] == '#') {
        sl.pos = c;
        start = scan(sl);
      }
      if (start > 0) {
        Int e = start;
        while (e <= last && !trenner(z[e - 1])) ++e;
        const int n = std::min(static_cast<int>(e) - start, kTokenLength);
        token = std::string_view(z + (start - 1), static_cast<std::size_t>(n));
        sl.pos = e;  // the terminating blank, ";" or ":" (or last + 1)
        return 0;
      }
      if (gets(s) != 0) return fail("<LIBS> FRNUM");
    }
  }
  // The characters that end a token: blank, ";" and ":".
  static bool trenner(char c) {
    static constexpr auto kTabelle = [] {
      std::array<bool, 256> t{};
      t[' '] = t[';'] = t[':'] = true;
      return t;
    }();
    return kTabelle[static_cast<unsigned char>(c)];
  }
  // A token as the messages show it: blank-padded to 20 characters.
  static std::string gefuellt(std::string_view token) {
    std::string t(token);
    t.resize(kTokenLength, ' ');
    return t;
  }

  // Skips blanks, labels and a comment from the position on. Returns the
  // column of the first character of a token (or of a text), or 0 when the
  // line holds none (the position is then beyond the last column).
  int scan(Slot& sl) {
    const char* z = sl.line.data();
    bool label = false;
    for (Int c = sl.pos; c <= sl.last; ++c) {
      const char x = z[c - 1];
      if (x == ' ') continue;
      if (x == '#' && !label && opt_.hash_comments) break;
      if (x == ';' || x == ':') { label = !label; continue; }
      if (label) continue;
      return static_cast<int>(c);
    }
    sl.pos = sl.last + 1;
    return 0;
  }

  int real_one(double& value, Int s, std::string_view tag, bool single) {
    trace(tag);
    double d = 0;
    if (real_value(d, s, single) != 0) return fail(tag);
    value = d;
    return 0;
  }
  // One real token; on failure the messages are written, the tag is not.
  int real_value(double& d, Int s, bool single) {
    std::string_view tok;
    if (naechstes(tok, s) != 0) {
      if (valid(s)) where(at(s));
      return 1;
    }
    Slot& sl = at(s);
    if (!to_real(tok, d) ||
        (single && std::isinf(static_cast<float>(d)))) {
      where(sl);
      return 1;
    }
    return 0;
  }

  void where(Slot& sl) {
    detail_line(sl, " ERROR: reading file " + sl.name);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7lld", static_cast<long long>(sl.lines));
    detail_line(sl, std::string(" line ") + buf);
  }
  void range(Slot& sl, Int v, Int lo, Int hi) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%20lld", static_cast<long long>(v));
    detail_line(sl, std::string(" number out of range : ") + buf);
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%20lld", static_cast<long long>(lo));
    std::snprintf(b, sizeof b, "%20lld", static_cast<long long>(hi));
    detail_line(sl, std::string(" number should be between") + a + " and" + b);
  }
  void detail_line(Slot& sl, const std::string& line) { io_.message(Msg::detail, line, sl.name); }
  int fail(std::string_view tag) {
    if (io_.fail_tag) io_.fail_tag(tag);
    return 1;
  }
  void trace(std::string_view tag) {
    if (io_.trace) io_.trace(tag);
  }

  Io io_;
  Options opt_;
  std::array<Slot, kSlots + 1> slots_{};
};

}  // namespace detail::ffread
