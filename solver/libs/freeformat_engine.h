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
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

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
  // For reading many lines at once (optional, see Vorlauf below): the bytes
  // from the unit's position on, at least `wenigstens` of them where the
  // file holds them (fewer only at its end), as a view that stays valid
  // until the unit is read, moved or closed (false: not possible); and
  // moving the unit's position on by n bytes.
  std::function<bool(std::int64_t unit, std::size_t wenigstens, std::string_view& voraus)> voraus;
  std::function<void(std::int64_t unit, std::size_t n)> weiter;
  // Helper threads for cutting a window (optional): offers arbeit() to the
  // program's helpers, each running it at most once, and returns at once
  // with their number (0: none, nothing runs); arbeit stays alive until
  // helfer_warten, which withdraws the offer and returns when every helper
  // that took it up has returned. The cutting never counts on a helper.
  std::function<std::size_t(const std::function<void()>& arbeit)> helfer_starten;
  std::function<void()> helfer_warten;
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

// The characters that end a token: blank, ";" and ":".
inline bool trenner(char c) {
  static constexpr auto kTabelle = [] {
    std::array<bool, 256> t{};
    t[' '] = t[';'] = t[':'] = true;
    return t;
  }();
  return kTabelle[static_cast<unsigned char>(c)];
}

// The zeros from q on (not beyond ende); their end.
inline const char* nullen_ab(const char* q, const char* ende) {
  while (q < ende && *q == '0') ++q;
  return q;
}

// The digits from q on (not beyond ende, at most `hoechstens`) appended to
// m as m * 10 + digit each, modulo 2^64; the end of the digits.
inline const char* ziffern_ab(const char* q, const char* ende, std::uint64_t& m,
                              std::ptrdiff_t hoechstens = PTRDIFF_MAX) {
  const char* const grenze = ende - q > hoechstens ? q + hoechstens : ende;
  while (q < grenze && *q >= '0' && *q <= '9') m = m * 10 + static_cast<std::uint64_t>(*q++ - '0');
  return q;
}

// The common real: at most 15 significant digits and a power of ten within
// 10^-22 .. 10^22. Digits and power are then exact doubles, and their one
// product or quotient is rounded once: the correctly rounded value, the same
// that from_chars gives. (This, the integer below and FRNUM's search are
// inlined into every value routine: called, they cost the reading of a
// large model a tenth of its time.) It is read from p on up to the first separator or
// `ende`, in one pass; the end of the number is returned, nullptr for every
// other form (also a bad one): the general conversion decides.
[[gnu::always_inline]] inline const char* real_im_text(const char* p, const char* ende, double& out) {
  static constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* q = p;
  bool neg = false;
  if (q < ende && (*q == '+' || *q == '-')) neg = *q++ == '-';
  const char* const anfang = q;
  std::uint64_t m = 0;
  int nachkomma = 0;
  q = nullen_ab(q, ende);
  const char* erste = q;
  q = ziffern_ab(q, ende, m);
  std::ptrdiff_t stellen = q - erste;
  std::ptrdiff_t ziffern = q - anfang;
  if (q < ende && *q == '.') {
    const char* const punkt = ++q;
    if (m == 0) q = nullen_ab(q, ende);
    erste = m == 0 ? q : punkt;
    q = ziffern_ab(q, ende, m);
    nachkomma = static_cast<int>(q - punkt);
    stellen += q - erste;
    ziffern += q - punkt;
  }
  if (ziffern == 0 || stellen > 15) return nullptr;
  int exponent = 0;
  if (q < ende && !trenner(*q)) {
    const char c = *q;
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return nullptr;
    ++q;
    bool eneg = false;
    if (q < ende && (*q == '+' || *q == '-')) {
      eneg = *q++ == '-';
      if (q == ende || trenner(*q)) return nullptr;  // a sign without digits
    }
    for (; q < ende && !trenner(*q); ++q) {
      if (*q < '0' || *q > '9' || exponent > 1000) return nullptr;
      exponent = exponent * 10 + (*q - '0');
    }
    if (eneg) exponent = -exponent;
  }
  const int e = exponent - nachkomma;
  if (e < -22 || e > 22) return nullptr;
  const double v = static_cast<double>(m);
  const double w = e >= 0 ? v * kZehner[e] : v / kZehner[-e];
  out = neg ? -w : w;
  return q;
}

// The common integer: a sign and no more digits than always fit, ended by a
// separator or by `ende`. The end of the number, nullptr for every other
// form (the general conversion decides).
template <class Int>
[[gnu::always_inline]] inline const char* ganz_im_text(const char* p, const char* ende, Int& out) {
  const char* q = p;
  const bool neg = q < ende && *q == '-';
  if (q < ende && (*q == '-' || *q == '+')) ++q;
  const char* const a = q;
  std::uint64_t m = 0;
  q = ziffern_ab(q, ende, m, std::numeric_limits<Int>::digits10);
  if (q == a || (q < ende && !trenner(*q))) return nullptr;
  const Int v = static_cast<Int>(m);
  out = neg ? static_cast<Int>(-v) : v;
  return q;
}

// Converts a token (blanks ignored) as an integer: optional sign, digits.
template <class Int>
bool to_integer(std::string_view token, Int& out) {
  // The usual token, a sign and no more digits than always fit, is summed
  // directly; everything else takes the general loop below.
  {
    Int v = 0;
    const char* e = ganz_im_text<Int>(token.data(), token.data() + token.size(), v);
    if (e && nur_fuellung(token, static_cast<std::size_t>(e - token.data()))) {
      out = v;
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

// The common real of a token (real_im_text); false for every other token
// (also a bad one): the general conversion decides. The blanks that pad the
// token end it; a blank inside it is left to the general conversion.
inline bool to_real_kurz(std::string_view token, double& out) {
  std::size_t n = token.size();
  for (std::size_t j = 0; j < n; ++j)
    if (token[j] == ' ') {
      if (!nur_fuellung(token, j)) return false;
      n = j;
      break;
    }
  double w = 0.0;
  const char* e = real_im_text(token.data(), token.data() + n, w);
  if (!e || e != token.data() + n) return false;
  out = w;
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
class Reader;

// A list of plain values that keeps its storage from one use to the next
// and never initialises what it does not hold.
template <class T>
class Liste {
 public:
  std::size_t size() const { return n_; }
  void clear() { n_ = 0; }
  // Room for n values (what it held is kept).
  void platz(std::size_t n) {
    if (n > cap_) wachsen(n);
  }
  T& operator[](std::size_t i) { return p_[i]; }
  const T& operator[](std::size_t i) const { return p_[i]; }
  const T* data() const { return p_.get(); }
  T& neu() {
    if (n_ == cap_) wachsen(cap_ ? 2 * cap_ : 256);
    return p_[n_++];
  }

 private:
  void wachsen(std::size_t c) {
    std::unique_ptr<T[]> q(new T[c]);
    if (n_) std::memcpy(q.get(), p_.get(), n_ * sizeof(T));
    p_ = std::move(q);
    cap_ = c;
  }
  std::unique_ptr<T[]> p_;
  std::size_t n_ = 0, cap_ = 0;
};

// Many values of a slot at once. A reader that takes many values in a row
// (the node and element lines of a large model) has a window of the lines
// ahead of the slot cut into tokens and converted in one go (on several
// threads where the program offers them), walks the tokens with a Cursor,
// and hands back how far it took them (Reader::genommen): the slot then
// stands exactly where reading the same values one by one would have left
// it (its line, column and line count), so that reading goes on value by
// value from there. A token is offered only in the common form that the
// value routines convert in one pass (ganz_im_text, real_im_text); any
// other token, a value out of its range or the window's end stops the
// cursor, and the value routines decide, with their messages.
// The window is cut in pieces of whole lines; helper threads cut them in
// order while the cursor already walks the first ones, and the cursor's
// thread, while a piece it needs is not cut yet, cuts the next piece no one
// has taken.
template <class Int>
class Vorlauf {
  struct Token;
  struct Stueck;

 public:
  Vorlauf() = default;
  Vorlauf(const Vorlauf&) = delete;
  Vorlauf& operator=(const Vorlauf&) = delete;
  ~Vorlauf() { beenden(); }

  // Where a cursor stands: behind the token `token` of piece `stueck`
  // (nothing taken while `gueltig` is false).
  struct Stelle {
    std::size_t stueck = 0, token = 0;
    bool gueltig = false;
  };

  class Cursor {
   public:
    explicit Cursor(Vorlauf& v) : v_(&v) {}
    // The next token as an integer of lo..hi; false, with nothing taken,
    // when no token is left or it is no common integer in that range.
    bool ganz(Int& wert, Int lo, Int hi) {
      const Token* t = naechstes();
      if (!t || !(t->art & kGanz) || t->w.ganz < lo || t->w.ganz > hi) return false;
      wert = t->w.ganz;
      nehmen();
      return true;
    }
    // The next token as a real (as FRGETD reads it).
    bool reell(double& wert) {
      const Token* t = naechstes();
      if (!t) return false;
      if (t->art & kReell) wert = t->w.reell;
      else if (t->art & kReellWieGanz) wert = static_cast<double>(t->w.ganz);
      else return false;
      nehmen();
      return true;
    }
    // Behind the last token taken.
    const Stelle& stelle() const { return bis_; }
    // True when a request found the window used up.
    bool leer() const { return leer_; }

   private:
    // The tokens of a piece follow one another across its lines: the line
    // of a token is looked up only when the slot takes the values.
    const Token* naechstes() {
      if (j_ < n_) return t_ + j_;
      return naechstes_stueck();
    }
    const Token* naechstes_stueck() {
      for (;;) {
        const std::size_t c = c_ + 1;
        if (c >= v_->n_stuecke_) {
          leer_ = true;
          return nullptr;
        }
        v_->bereit(c);
        c_ = c;
        const Stueck& st = v_->stuecke_[c];
        t_ = st.tokens.data();
        n_ = st.tokens.size();
        j_ = 0;
        if (n_ > 0) return t_;
      }
    }
    void nehmen() {
      bis_ = {c_, j_, true};
      ++j_;
    }
    Vorlauf* v_;
    std::size_t c_ = static_cast<std::size_t>(-1);  // the piece walked
    const Token* t_ = nullptr;
    std::size_t n_ = 0, j_ = 0;
    Stelle bis_;
    bool leer_ = false;
  };

  // True when the window reaches the end of the file.
  bool bis_zum_ende() const { return bis_ende_; }
  // The window's bytes up to the end of the line of the token at `bis`.
  std::size_t bytes(const Stelle& bis) const {
    return bis.gueltig ? stuecke_[bis.stueck].zeilen[zeile_von(bis)].weiter : 0;
  }

 private:
  friend class Reader<Int>;
  enum : std::uint8_t { kGanz = 1, kReell = 2, kReellWieGanz = 4 };
  struct Token {
    union {
      Int ganz;
      double reell;
    } w;
    std::uint8_t art;   // kGanz / kReell / kReellWieGanz
    std::uint8_t ende;  // the column the reading stands at after the token
  };
  struct Zeile {
    std::size_t anfang;     // in the window
    std::size_t weiter;     // behind its line end
    std::uint32_t tok_ende; // its tokens end here in the piece's list
    std::uint8_t last;      // last examined non-blank column, 0 blank
  };
  // The window is cut into pieces of whole lines, converted independently.
  struct Stueck {
    std::size_t a = 0, e = 0;
    Liste<Zeile> zeilen;
    Liste<Token> tokens;
  };

  // The line (in its piece) of the token at `bis`: the first line whose
  // tokens end behind it.
  std::size_t zeile_von(const Stelle& bis) const {
    const Stueck& st = stuecke_[bis.stueck];
    std::size_t lo = 0, hi = st.zeilen.size();
    while (lo < hi) {
      const std::size_t m = lo + (hi - lo) / 2;
      if (st.zeilen[m].tok_ende <= bis.token) lo = m + 1;
      else hi = m;
    }
    return lo;
  }
  // Takes the next piece no one has taken yet and cuts it; false when none
  // is left.
  bool einen_schneiden() {
    const std::size_t i = naechstes_.fetch_add(1, std::memory_order_relaxed);
    if (i >= n_stuecke_) return false;
    schneiden_(stuecke_[i]);
    fertig_[i].store(1, std::memory_order_release);
    return true;
  }
  // Makes sure piece c is cut: while it is not, this thread cuts the next
  // piece no one has taken (c itself, or one behind it that a helper
  // would cut next); when none is left, it waits for the helper at c.
  void bereit(std::size_t c) {
    while (!fertig_[c].load(std::memory_order_acquire))
      if (!einen_schneiden()) std::this_thread::yield();
  }
  // No further piece is taken; the helpers' pieces under way are finished.
  void beenden() {
    naechstes_.store(n_stuecke_, std::memory_order_relaxed);
    if (helfer_) {
      helfer_warten_();
      helfer_ = 0;
    }
  }

  std::string_view text_;
  bool bis_ende_ = false;
  std::vector<Stueck> stuecke_;
  std::size_t n_stuecke_ = 0;
  std::unique_ptr<std::atomic<std::uint8_t>[]> fertig_;
  std::size_t fertig_platz_ = 0;
  std::atomic<std::size_t> naechstes_{0};
  std::function<void(Stueck&)> schneiden_;
  std::function<void()> arbeit_;
  std::size_t helfer_ = 0;
  std::function<void()> helfer_warten_;
  Int slot_ = 0;
  Int zeilen_bei_ = 0;  // the slot's line count when the window was made
};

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
    std::string line;   // the current line, cut to the line buffer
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
    // The line is read straight into the slot. Nothing beyond its last
    // non-blank examined column is ever looked at; a line that failed is
    // never looked at either (the position stays beyond the last column).
    std::string& raw = sl.line;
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
      sl.lines = static_cast<Int>(sl.lines + 1);
      if (raw.size() > opt_.line_buffer) raw.resize(opt_.line_buffer);
      // The last non-blank of the examined columns.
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
    const Int c = anfang(s);
    if (c == 0) {
      if (valid(s)) where(at(s));
      return fail("<LIBS> FRGETI");
    }
    Slot& sl = at(s);
    Int v = 0;
    std::string_view tok;
    if (!ganz_ab(sl, c, v, tok)) {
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
      const Int c = anfang(s);
      if (c == 0) {
        if (valid(s)) where(at(s));
        return fail("<LIBS> FRGETVI");
      }
      Slot& sl = at(s);
      Int v = 0;
      std::string_view tok;
      if (!ganz_ab(sl, c, v, tok)) {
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
  // FRGETVD / FRGETVR; `lines`, when given, gets the input line of each
  // value (for a message that points at it)
  int getvd(double* values, Int count, Int s, Int* lines = nullptr) {
    trace("<LIBS> FRGETVD");
    for (Int i = 1; i <= count; ++i) {
      double d = 0;
      if (real_value(d, s, false) != 0) return fail("<LIBS> FRGETVD");
      values[i - 1] = d;
      if (lines) lines[i - 1] = at(s).lines;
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

  // Makes a window of about `bytes` bytes of whole lines (at least one)
  // ahead of slot s in v (see Vorlauf). False, with the slot untouched,
  // when that is not possible here: its line still holds a token, the
  // program gives no access to the bytes ahead, tracing is on, or the file
  // has no line left.
  bool vorlauf(Int s, std::size_t bytes, Vorlauf<Int>& v) {
    v.beenden();
    v.n_stuecke_ = 0;
    v.text_ = {};
    if (!valid(s) || !io_.voraus || !io_.weiter || io_.trace) return false;
    Slot& sl = at(s);
    if (erste_spalte(sl.line.data(), static_cast<std::size_t>(sl.pos), static_cast<std::size_t>(sl.last)) > 0)
      return false;  // the line holds a token yet
    // About `bytes`, up to the end of the line there (or of the file).
    bytes = std::max<std::size_t>(bytes, 1);
    std::string_view rest;
    std::size_t n = 0, frage = bytes + 4096;
    bool ende = false;
    for (;;) {
      if (!io_.voraus(static_cast<std::int64_t>(sl.unit), frage, rest)) return false;
      ende = rest.size() < frage;
      n = std::min(rest.size(), bytes);
      if (n == rest.size()) break;
      const void* nl = std::memchr(rest.data() + (n - 1), '\n', rest.size() - (n - 1));
      if (nl) {
        n = static_cast<std::size_t>(static_cast<const char*>(nl) - rest.data()) + 1;
        break;
      }
      if (ende) {
        n = rest.size();
        break;
      }
      frage *= 2;  // a line longer than what was asked for
    }
    if (n == 0) return false;
    v.text_ = rest.substr(0, n);
    v.bis_ende_ = ende && n == rest.size();
    v.slot_ = s;
    v.zeilen_bei_ = sl.lines;
    // Pieces of about kStueck bytes, each beginning at a line.
    constexpr std::size_t kStueck = 32 * 1024;
    const std::size_t k = std::max<std::size_t>(1, n / kStueck);
    if (v.stuecke_.size() < k) v.stuecke_.resize(k);
    if (v.fertig_platz_ < k) {
      v.fertig_.reset(new std::atomic<std::uint8_t>[k]);
      v.fertig_platz_ = k;
    }
    std::size_t a = 0;
    for (std::size_t j = 0; j < k; ++j) {
      std::size_t e = n;
      if (j + 1 < k) {
        const std::size_t p = std::max(a, (j + 1) * (n / k));
        const void* nl = p < n ? std::memchr(v.text_.data() + p, '\n', n - p) : nullptr;
        e = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - v.text_.data()) + 1 : n;
      }
      v.stuecke_[j].a = a;
      v.stuecke_[j].e = e;
      v.fertig_[j].store(0, std::memory_order_relaxed);
      a = e;
    }
    v.n_stuecke_ = k;
    v.naechstes_.store(0, std::memory_order_relaxed);
    v.schneiden_ = [this, &v](typename Vorlauf<Int>::Stueck& st) { zerlegen(v.text_, st); };
    v.arbeit_ = [&v] {
      while (v.einen_schneiden()) {
      }
    };
    // The helpers start on the pieces; the cursor takes the first ones
    // itself when it comes to them first.
    if (k > 1 && io_.helfer_starten && io_.helfer_warten) {
      v.helfer_warten_ = io_.helfer_warten;
      v.helfer_ = io_.helfer_starten(v.arbeit_);
    }
    return true;
  }

  // Slot s takes the values of window v up to `bis` as read: its file's
  // position moves behind that token's line, and the slot holds that line
  // with its column behind the token and its line count as after reading
  // them one by one. False when v is no window of this slot's present
  // state (nothing changed).
  bool genommen(Int s, Vorlauf<Int>& v, const typename Vorlauf<Int>::Stelle& bis) {
    v.beenden();
    if (!valid(s) || v.slot_ != s || v.n_stuecke_ == 0 || at(s).lines != v.zeilen_bei_) return false;
    if (!bis.gueltig) return true;
    Slot& sl = at(s);
    // The pieces up to the one of `bis` were all cut (the cursor went
    // through them).
    std::size_t davor = 0;
    for (std::size_t j = 0; j < bis.stueck; ++j) davor += v.stuecke_[j].zeilen.size();
    const auto& st = v.stuecke_[bis.stueck];
    const std::size_t zeile = v.zeile_von(bis);
    const auto& z = st.zeilen[zeile];
    io_.weiter(static_cast<std::int64_t>(sl.unit), z.weiter);
    sl.lines = static_cast<Int>(sl.lines + static_cast<Int>(davor + zeile + 1));
    std::size_t len = zeilen_laenge(v.text_, z.anfang, z.weiter);
    sl.line.assign(v.text_.data() + z.anfang, std::min(len, opt_.line_buffer));
    sl.last = z.last;
    sl.pos = st.tokens[bis.token].ende;
    return true;
  }

 private:
  bool valid(Int s) const { return s >= 1 && s <= kSlots; }
  Slot& at(Int s) { return slots_[static_cast<std::size_t>(s)]; }
  static char ch(const Slot& sl, Int col) { return sl.line[static_cast<std::size_t>(col - 1)]; }

  // FRNUM's work: the next token as a view of the slot's line (at most 20
  // characters; valid until the slot reads its next line). The value
  // routines convert it in place, without the blank-padded copy.
  int naechstes(std::string_view& token, Int s) {
    const Int c = anfang(s);
    if (c == 0) return 1;
    token_ab(at(s), c, token);
    return 0;
  }
  // FRNUM's search: the column where the next token begins, lines read as
  // needed; 0 when there is none (the failure tags written).
  [[gnu::always_inline]] Int anfang(Int s) {
    trace("<LIBS> FRNUM");
    if (!valid(s)) return fail("<LIBS> FRNUM"), 0;
    Slot& sl = at(s);
    if (sl.pos > sl.last && gets(s) != 0) return fail("<LIBS> FRNUM"), 0;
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
      if (start > 0) return static_cast<Int>(start);
      if (gets(s) != 0) return fail("<LIBS> FRNUM"), 0;
    }
  }
  // The token from its first column: up to the next separator or the last
  // column, at most 20 characters; the position moves to its end.
  static void token_ab(Slot& sl, Int start, std::string_view& token) {
    const char* z = sl.line.data();
    Int e = start;
    while (e <= sl.last && !trenner(z[e - 1])) ++e;
    const int n = std::min(static_cast<int>(e - start), kTokenLength);
    token = std::string_view(z + (start - 1), static_cast<std::size_t>(n));
    sl.pos = e;  // the terminating blank, ";" or ":" (or last + 1)
  }
  // An integer token from its first column: the common one read straight
  // from the line, any other cut out (into `token`) for to_integer.
  static bool ganz_ab(Slot& sl, Int start, Int& v, std::string_view& token) {
    const char* z = sl.line.data();
    if (const char* e = ganz_im_text<Int>(z + (start - 1), z + sl.last, v)) {
      sl.pos = static_cast<Int>(e - z + 1);
      return true;
    }
    token_ab(sl, start, token);
    return to_integer<Int>(token, v);
  }
  // A token as the messages show it: blank-padded to 20 characters.
  static std::string gefuellt(std::string_view token) {
    std::string t(token);
    t.resize(kTokenLength, ' ');
    return t;
  }

  // A line's characters without its line end (LF, and a CR before it).
  static std::size_t zeilen_laenge(std::string_view text, std::size_t a, std::size_t weiter) {
    std::size_t e = weiter;
    if (e > a && text[e - 1] == '\n') --e;
    if (e > a && text[e - 1] == '\r') --e;
    return e - a;
  }
  // The lines of a window's piece cut into tokens and converted, as gets(),
  // anfang() and the value routines see them.
  void zerlegen(std::string_view text, typename Vorlauf<Int>::Stueck& st) const {
    using V = Vorlauf<Int>;
    st.zeilen.clear();
    st.tokens.clear();
    // Room for lines of about 30 characters with tokens of about 8 (more
    // is made when a piece needs it).
    st.zeilen.platz((st.e - st.a) / 30 + 16);
    st.tokens.platz((st.e - st.a) / 8 + 16);
    const char* const t = text.data();
    const std::size_t examined = std::min<std::size_t>(kScanColumns, opt_.line_buffer);
    std::size_t a = st.a;
    while (a < st.e) {
      const void* nl = std::memchr(t + a, '\n', st.e - a);
      const std::size_t weiter = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - t) + 1 : st.e;
      std::size_t last = std::min(zeilen_laenge(text, a, weiter), examined);
      const char* z = t + a;
      while (last > 0 && z[last - 1] == ' ') --last;
      const char* const ende = z + last;
      // The tokens: from each position, blanks, labels and a comment are
      // passed over as anfang() and scan() do; a token runs to the next
      // separator, where its conversion in one pass ends too.
      std::size_t c = 1;
      for (;;) {
        while (c <= last && z[c - 1] == ' ') ++c;
        if (c > last) break;
        const char x0 = z[c - 1];
        if (x0 == ';' || x0 == ':' || x0 == '#') {
          c = erste_spalte(z, c, last);
          if (c == 0) break;
        }
        const char* const p = z + (c - 1);
        typename V::Token& tok = st.tokens.neu();
        Int g = 0;
        double d = 0.0;
        const char* q = ganz_im_text<Int>(p, ende, g);
        if (q) {
          tok.w.ganz = g;
          tok.art = V::kGanz;
          // As a real the same value, where real_im_text gives exactly it.
          const std::size_t ziffern = static_cast<std::size_t>(q - p) - (*p == '-' || *p == '+' ? 1 : 0);
          if (ziffern <= 15 && !(g == 0 && *p == '-')) tok.art |= V::kReellWieGanz;
        } else if ((q = real_im_text(p, ende, d)) != nullptr && q - p <= kTokenLength) {
          tok.w.reell = d;
          tok.art = V::kReell;
        } else {
          q = p;
          while (q < ende && !trenner(*q)) ++q;
          tok.art = 0;
        }
        c = static_cast<std::size_t>(q - z) + 1;
        tok.ende = static_cast<std::uint8_t>(c);
      }
      typename V::Zeile& zl = st.zeilen.neu();
      zl.anfang = a;
      zl.weiter = weiter;
      zl.tok_ende = static_cast<std::uint32_t>(st.tokens.size());
      zl.last = static_cast<std::uint8_t>(last);
      a = weiter;
    }
  }

  // Skips blanks, labels and a comment from the position on. Returns the
  // column of the first character of a token (or of a text), or 0 when the
  // line holds none (the position is then beyond the last column).
  int scan(Slot& sl) {
    const std::size_t c = erste_spalte(sl.line.data(), static_cast<std::size_t>(sl.pos),
                                       static_cast<std::size_t>(sl.last));
    if (c == 0) sl.pos = sl.last + 1;
    return static_cast<int>(c);
  }
  // scan()'s search in the line z from column c to `last`, without a slot.
  std::size_t erste_spalte(const char* z, std::size_t c, std::size_t last) const {
    bool label = false;
    for (; c <= last; ++c) {
      const char x = z[c - 1];
      if (x == ' ') continue;
      if (x == '#' && !label && opt_.hash_comments) break;
      if (x == ';' || x == ':') { label = !label; continue; }
      if (label) continue;
      return c;
    }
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
    const Int c = anfang(s);
    if (c == 0) {
      if (valid(s)) where(at(s));
      return 1;
    }
    Slot& sl = at(s);
    // The common token of at most 20 characters is converted in one pass
    // over the line; any other is cut out and goes through to_real.
    const char* z = sl.line.data();
    const char* e = real_im_text(z + (c - 1), z + sl.last, d);
    if (e && e - (z + (c - 1)) <= kTokenLength) {
      sl.pos = static_cast<Int>(e - z + 1);
    } else {
      std::string_view tok;
      token_ab(sl, c, tok);
      if (!to_real(tok, d)) {
        where(sl);
        return 1;
      }
    }
    if (single && std::isinf(static_cast<float>(d))) {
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
