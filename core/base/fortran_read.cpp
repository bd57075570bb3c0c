// Formatted and list-directed input with Fortran edit descriptors.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/fortran_format_impl.h"

namespace kbase {

namespace {

using detail::FmtOp;
using detail::Op;

// Zero is success, a positive value is an error and a negative one the end of the records, as with
// a Fortran status variable. A non-zero result is handed straight up through run, so the first
// failure stops the read; items filled before it keep their new values.
constexpr int kOk = 0;
constexpr int kBad = 1;
constexpr int kEnd = -1;

std::string item_text(std::size_t index) { return std::to_string(index); }

// A null msg drops the text, and the result code alone then tells the failure.
void set_msg(std::string* msg, const std::string& utf8) {
  if (msg) *msg = L1(utf8);
}

// Changes only a to z, whatever the locale; 32 is the distance between the two cases in ASCII.
char upc(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An integer: optional sign and decimal digits, blanks already dealt with.
// An empty text (or a lone sign) reads 0.
bool parse_integer(std::string_view s, std::int64_t& out) {
  // Blanks inside s make the parse fail, so a formatted field has to pass through numeric_field
  // first.
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i == 1 && s.size() == 1) return false;  // a sign without digits
  std::uint64_t v = 0;
  // The negative range reaches one further than the positive one, so the magnitude allowed after a
  // minus is larger by 1.
  const std::uint64_t limit = neg ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
                                  : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    std::uint64_t dgt = static_cast<std::uint64_t>(s[i] - '0');
    // Tests before multiplying, so v never wraps. With the positive limit ...5807 and v =
    // 922337203685477580, the digit 7 still fits, while 8 lowers the bound to ...579 and is
    // refused.
    if (v > (limit - dgt) / 10) return false;
    v = v * 10 + dgt;
  }
  // The negation is done unsigned, because the magnitude of the smallest 64-bit value has no
  // positive signed counterpart.
  out = neg ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
  return true;
}

// A real in any Fortran input form: [sign] digits [. digits] [exponent], the
// exponent a letter E, D or Q with an optionally signed integer, or a signed
// integer alone; "Inf", "Infinity", "NaN". Blanks inside the field are
// ignored (blank_zero: they are zeros). Without a decimal point the last
// `implied` digits are decimals; without an exponent the value is divided by
// 10^scale. As the gfortran run time does it: a field without digits reads
// 0; an exponent sign followed only by blanks is exponent 0, but a letter or
// sign with nothing behind it, or an exponent of 10000 or more, is invalid;
// a value beyond the range reads as infinity, one below it as 0. `strict`
// (list-directed values) asks for digits in the mantissa and exponent.
// The result is rounded once, correctly, to the target precision.
bool parse_real(std::string_view raw, int implied, int scale, bool single, bool blank_zero, bool strict,
                double& out) {
  // Upper-case copy without leading blanks. Inner and trailing blanks stay, since the loops below
  // must still be able to turn them into zeros.
  std::string s;
  {
    std::size_t i = 0;
    while (i < raw.size() && raw[i] == ' ') ++i;
    for (; i < raw.size(); ++i) s.push_back(upc(raw[i]));
  }
  // Copy without blanks, used only to recognise the names, so that INF in a wider field still
  // matches.
  std::string compact;
  for (char c : s)
    if (c != ' ') compact.push_back(c);
  {
    std::string_view t(compact);
    bool neg = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
    if (t == "INF" || t == "INFINITY") {
      out = neg ? -HUGE_VAL : HUGE_VAL;
      return true;
    }
    // Accepts NAN alone or with anything in parentheses behind it. Its sign is dropped, unlike
    // that of infinity.
    if (t.rfind("NAN", 0) == 0 && (t.size() == 3 || (t[3] == '(' && t.back() == ')'))) {
      out = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
  }
  std::size_t k = 0;
  auto skip = [&] {
    while (k < s.size() && s[k] == ' ') ++k;
  };
  bool neg = false;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) neg = s[k++] == '-';
  // The mantissa is gathered as a plain digit string with a decimal exponent: 12.34 becomes digits
  // 1234 and exp10 = -2.
  std::string digits;
  long exp10 = 0;
  bool point = false;
  for (; k < s.size(); ++k) {
    char c = s[k];
    if (c == ' ') {
      if (!blank_zero) continue;
      // With blank_zero a trailing blank shifts the value: "12  " reads as 1200.
      c = '0';
    }
    if (is_digit(c)) {
      digits.push_back(c);
      if (point) --exp10;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      // A second decimal point ends the mantissa too and is then refused below, as it starts no
      // exponent.
      break;
    }
  }
  bool has_exp = false;
  if (k < s.size()) {
    char c = s[k];
    if (c == 'E' || c == 'D' || c == 'Q') {
      ++k;
      // Blanks between the letter and the exponent are passed over even when blanks count as
      // zeros.
      skip();
      if (k >= s.size()) return false;  // a letter without exponent
    } else if (c != '+' && c != '-') {
      return false;
    }
    bool eneg = false;
    bool sign = false;
    if (s[k] == '+' || s[k] == '-') {
      eneg = s[k++] == '-';
      sign = true;
      if (k >= s.size()) return false;  // a sign with nothing behind it
    }
    long x = 0;
    bool edigits = false;
    for (; k < s.size(); ++k) {
      char c = s[k];
      if (c == ' ') {
        if (!blank_zero) continue;
        c = '0';
      }
      if (!is_digit(c)) return false;
      // Capped so that a long run of exponent digits cannot overflow; the cap is still far above
      // the limits tested later.
      x = std::min(x * 10 + (c - '0'), 100000000L);
      edigits = true;
    }
    if (!edigits && (!sign || strict)) return false;
    if (eneg) x = -x;
    // The limit applies to the exponent after the implied decimals are taken off: with two of them
    // and no point, -9998 already counts as -10000 and is refused. List-directed values skip this
    // test and run into infinity or 0 instead.
    if (!strict && std::labs(x - (point ? 0 : implied)) >= 10000) return false;
    exp10 += x;
    has_exp = true;
  }
  // A field without digits is 0. Its minus sign survives only if an exponent was given.
  if (digits.empty()) {
    if (strict) return false;
    out = (has_exp && neg) ? -0.0 : 0.0;
    return true;
  }
  // Example: "12345" with implied = 2 gets exp10 = -2 and reads 123.45; with scale = 2 as well it
  // reads 1.2345. A written point switches off the first step, a written exponent the second.
  if (!point) exp10 -= implied;
  if (!has_exp) exp10 -= scale;
  // The number is put together as text so that from_chars does the only rounding. The sign is left
  // out and applied to the result.
  std::string num = digits + "e" + std::to_string(exp10);
  // from_chars reports overflow and underflow with the same error, so the decimal magnitude tells
  // them apart: 1E-400 gives 1 - 400 < 0 and reads 0, while 1E400 gives 401 and reads infinity.
  bool tiny = exp10 + static_cast<long>(digits.size()) < 0;
  if (single) {
    // Converted straight to float. Going through double first would round twice and could miss the
    // nearest float.
    float f = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), f);
    if (r.ec == std::errc::result_out_of_range)
      f = tiny ? 0.0f : HUGE_VALF;
    else if (r.ec != std::errc())
      return false;
    out = neg ? -static_cast<double>(f) : static_cast<double>(f);
    return true;
  }
  double v = 0;
  auto r = std::from_chars(num.data(), num.data() + num.size(), v);
  if (r.ec == std::errc::result_out_of_range)
    v = tiny ? 0.0 : HUGE_VAL;
  else if (r.ec != std::errc())
    return false;
  out = neg ? -v : v;
  return true;
}

// Only the first letter after an optional point decides, so T, .true. and Tx all read true. A
// blank field is invalid, unlike a blank number, which reads 0.
bool parse_logical(std::string_view s, bool& out) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && s[i] == '.') ++i;
  if (i >= s.size()) return false;
  char c = upc(s[i]);
  if (c == 'T') out = true;
  else if (c == 'F') out = false;
  else return false;
  return true;
}

// Blanks of a numeric field: ignored (BN) or zeros (BZ). Leading blanks are
// always ignored, so that a right-justified number reads the same.
std::string numeric_field(std::string_view f, bool blank_zero) {
  // Example: "  1 2 " gives "12" when blanks are ignored and "1020" when they are zeros. A blank
  // field gives an empty text, which parse_integer reads as 0.
  std::string out;
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  for (; i < f.size(); ++i) {
    if (f[i] == ' ' || f[i] == '\t') {
      if (blank_zero) out.push_back('0');
    } else {
      out.push_back(f[i]);
    }
  }
  return out;
}

// Stores a text into a fixed-length variable (its size; 0: any length).
void store_text(const FRef& r, std::string_view v) {
  // The current size of the variable serves as its length. An empty one takes the length of the
  // text, and that length counts as fixed if the same variable is read again.
  std::string& t = r.text();
  if (t.empty())
    t = std::string(v);
  else
    t = pad(v, t.size());
}

// Walks the parsed format and the item list side by side over the current record. Scale factor and
// blank mode live in the object and carry over from record to record, so one object serves one
// read call.
class Reader {
 public:
  Reader(RecordSource& src, std::string* msg) : src_(src), msg_(msg) {}

  // A record is fetched before the first descriptor is looked at, so a read without items still
  // consumes one. The read ends well at a data descriptor, a colon or the format's end once the
  // items are used up.
  int run(const detail::Format& f, const std::vector<FRef>& items) {
    if (!src_.next(rec_)) return end();
    std::size_t next = 0;
    const std::vector<FmtOp>* ops = &f.first;
    std::size_t i = 0;
    // If items are left but the repeated part holds no data descriptor, going round again would
    // eat records without filling anything; this flag stops that.
    bool data_again = std::any_of(f.again.begin(), f.again.end(), [](const FmtOp& o) { return detail::is_data(o.op); });
    while (true) {
      // Reversion: with items left over, the repeated part starts on a new record at its first
      // column. Scale and blank mode are not reset.
      if (i == ops->size()) {
        if (next >= items.size()) return kOk;
        if (!data_again) return bad("Format ohne Datenbeschreiber für die übrigen Werte");
        if (!src_.next(rec_)) return end();
        pos_ = 0;
        ops = &f.again;
        i = 0;
        continue;
      }
      const FmtOp& op = (*ops)[i++];
      if (detail::is_data(op.op)) {
        // Descriptors in front of this one have already acted, so a slash before an unused data
        // descriptor still consumes its record.
        if (next >= items.size()) return kOk;
        int st = read_item(op, items[next], next + 1);
        if (st != kOk) return st;
        ++next;
        continue;
      }
      // The position may move past the end of the record here; field then finds nothing left to
      // take.
      if (detail::apply_position(op, pos_, scale_)) continue;
      switch (op.op) {
        case Op::Literal:
          return bad("Text im Eingabeformat");
        case Op::Slash:
          if (!src_.next(rec_)) return end();
          pos_ = 0;
          break;
        case Op::Colon:
          if (next >= items.size()) return kOk;
          break;
        case Op::BlankNull:
          blank_zero_ = false;
          break;
        case Op::BlankZero:
          blank_zero_ = true;
          break;
        // The sign descriptors matter only for output and are passed over.
        default:
          break;
      }
    }
  }

 private:
  int end() {
    set_msg(msg_, "Dateiende beim Lesen");
    return kEnd;
  }
  int bad(const std::string& why) {
    set_msg(msg_, why);
    return kBad;
  }
  // The next field of w characters; a comma ends it early (not for texts).
  // A record shorter than the field gives only the characters it has.
  std::string field(std::size_t w, bool comma_ends) {
    // pos_ may lie behind the record's end, so the sizes are compared before subtracting; the
    // unsigned difference would wrap.
    std::size_t avail = rec_.size() > pos_ ? rec_.size() - pos_ : 0;
    // The inner call asks for exactly what is there, so it goes one level deep. The text comes
    // back short, not padded, because padding would become zeros under BZ: I5 on the record "12"
    // must read 12, not 12000.
    if (w > avail) {
      std::string f = field(avail, comma_ends);
      pos_ += w - avail;
      return f;
    }
    std::string f;
    std::size_t k = 0;
    for (; k < w; ++k) {
      std::size_t p = pos_ + k;
      char c = p < rec_.size() ? rec_[p] : ' ';
      // The comma is consumed but not returned. On "12,345" the format I5,I3 gives "12" and then
      // "345".
      if (comma_ends && c == ',' && p < rec_.size()) {
        pos_ = p + 1;
        return f;
      }
      f.push_back(c);
    }
    pos_ += w;
    return f;
  }
  // The message is built as UTF-8, so the field's own characters are converted before they are
  // joined to it.
  int bad_value(const char* what, std::size_t index, std::string_view text) {
    return bad(std::string("Ungültiger Wert (") + what + ") für Element " + item_text(index) + ": \"" +
               to_utf8(trim_right(text)) + "\"");
  }

  // The item itself may refuse a number that parsed well, and that counts as an invalid value too.
  int read_int(const FRef& r, std::string_view f, std::size_t index) {
    std::int64_t v = 0;
    if (!parse_integer(numeric_field(f, blank_zero_), v) || !r.set_int(v)) return bad_value("ganze Zahl", index, f);
    return kOk;
  }
  // Takes the raw field, since parse_real deals with the blanks itself. A d that was not given is
  // -1 and becomes 0 implied decimals.
  int read_real(const FRef& r, std::string_view f, int d, std::size_t index) {
    double v = 0;
    if (!parse_real(f, std::max(d, 0), scale_, r.kind() == FRef::Kind::Real4, blank_zero_, false, v))
      return bad_value("Zahl", index, f);
    r.set_real(v);
    return kOk;
  }
  int read_logical(const FRef& r, std::string_view f, std::size_t index) {
    bool b = false;
    if (!parse_logical(f, b)) return bad_value("logisch", index, f);
    r.set_logical(b);
    return kOk;
  }

  // The item's type is checked before field is called, so a mismatch leaves the position where it
  // was. The real descriptors F, E, D, ES and EN differ in output only and share one path here.
  int read_item(const FmtOp& op, const FRef& r, std::size_t index) {
    auto wrong = [&](const char* want) {
      return bad(std::string("Format ") + want + " passt nicht zu Element " + item_text(index));
    };
    switch (op.op) {
      case Op::Int:
        if (!r.is_integer()) return wrong("I");
        return read_int(r, field(static_cast<std::size_t>(op.w), true), index);
      case Op::Fixed:
      case Op::Exp:
      case Op::ExpD:
      case Op::Sci:
      case Op::Eng:
        if (!r.is_real()) return wrong("F/E/D");
        return read_real(r, field(static_cast<std::size_t>(op.w), true), op.d, index);
      case Op::General:
        // G with width 0 would take no characters at all, so it is refused for input.
        if (op.w == 0) return wrong("G0");
        if (r.is_integer()) return read_int(r, field(static_cast<std::size_t>(op.w), true), index);
        if (r.is_real()) return read_real(r, field(static_cast<std::size_t>(op.w), true), op.d, index);
        if (r.kind() == FRef::Kind::Logical) return read_logical(r, field(static_cast<std::size_t>(op.w), true), index);
        return read_text(r, op.w);
      case Op::Logical:
        if (r.kind() != FRef::Kind::Logical) return wrong("L");
        return read_logical(r, field(static_cast<std::size_t>(op.w), true), index);
      case Op::Text:
        if (r.kind() != FRef::Kind::Text) return wrong("A");
        return read_text(r, op.w);
      // Not reached from run, which passes only data descriptors, and those have their cases
      // above.
      default:
        return kOk;
    }
  }

  // Without a width the variable's length is used, and for an empty variable the rest of the
  // record. Commas belong to the text, so they do not end the field.
  int read_text(const FRef& r, int w) {
    std::size_t len = r.text().size();
    std::size_t width;
    if (w >= 0)
      width = static_cast<std::size_t>(w);
    else if (len > 0)
      width = len;
    else
      width = rec_.size() > pos_ ? rec_.size() - pos_ : 0;
    std::string f = field(width, false);
    // A field longer than the variable keeps its right end: A5 on "ABCDE" into three characters
    // stores "CDE". A shorter one is filled up by store_text.
    if (len > 0 && f.size() > len) f = f.substr(f.size() - len);
    store_text(r, f);
    return kOk;
  }

  // Held by reference, so the source must outlive the reader.
  RecordSource& src_;
  std::string* msg_;
  std::string rec_;
  // Counted from 0; may exceed the record's length after a skip, a tab or a short field.
  std::size_t pos_ = 0;
  int scale_ = 0;
  // Blanks in numeric fields are ignored until a BZ descriptor says otherwise.
  bool blank_zero_ = false;
};

// ---- list-directed input ----

class ListReader {
 public:
  ListReader(RecordSource& src, std::string* msg) : src_(src), msg_(msg) {}

  // Values are taken one by one from the records, whose line ends count as blanks. A pending
  // repeat is served before the record is looked at again, and the loop stops as soon as the items
  // are filled, dropping any repeats left.
  int run(const std::vector<FRef>& items) {
    if (!src_.next(rec_)) return end();
    std::size_t index = 0;
    while (index < items.size()) {
      if (repeat_left_ > 0) {
        --repeat_left_;
        // A repeated null value moves on over the items without touching them.
        if (!repeat_null_) {
          int st = assign(items[index], repeat_value_, repeat_quoted_, index + 1);
          if (st != kOk) return st;
        }
        ++index;
        continue;
      }
      // Find the start of the next value.
      while (true) {
        skip_blanks();
        // Blank or used-up records are passed over until a value turns up or the source ends.
        if (pos_ >= rec_.size()) {
          if (!src_.next(rec_)) return end();
          pos_ = 0;
          continue;
        }
        break;
      }
      char c = rec_[pos_];
      if (c == ',') {
        ++pos_;
        // Happens when a value closed one record and the next record begins with its comma.
        // Without the flag that comma would wrongly count as a null value.
        if (need_sep_) {
          need_sep_ = false;
          continue;  // the separator of the value before
        }
        // Example: in "1,,3" the first comma is taken behind the 1, the second arrives here, and
        // the second item stays as it was.
        ++index;  // null value: the item keeps its value
        continue;
      }
      // A slash ends the read with success, and the remaining items keep their values.
      if (c == '/') return kOk;
      std::string value;
      bool quoted = false;
      if (c == '\'' || c == '"') {
        int st = quoted_text(c, value);
        if (st != kOk) return st;
        quoted = true;
      } else {
        std::size_t a = pos_;
        while (pos_ < rec_.size() && !stops(rec_[pos_])) {
          // r*'text': the repeated value is a quoted text.
          if ((rec_[pos_] == '\'' || rec_[pos_] == '"') && pos_ > a + 1 && rec_[pos_ - 1] == '*') break;
          ++pos_;
        }
        value = rec_.substr(a, pos_ - a);
        // r*c and r*: a repeat count.
        std::size_t star = value.find('*');
        // Only digits in front of the star make a repeat count, so "*5" and "a*b" stay ordinary
        // values.
        if (star != std::string::npos && star > 0 &&
            std::all_of(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(star), is_digit)) {
          std::int64_t r = 0;
          if (!parse_integer(std::string_view(value).substr(0, star), r) || r < 1)
            return bad("Ungültiger Wiederholungsfaktor \"" + to_utf8(value) + "\"");
          std::string rest = value.substr(star + 1);
          // "3*7" gives 7 to three items and "3*" skips three. An empty rest directly before a
          // quote is no null value but the start of a quoted text.
          repeat_null_ = rest.empty();
          repeat_quoted_ = false;
          if (repeat_null_ && pos_ < rec_.size() && (rec_[pos_] == '\'' || rec_[pos_] == '"')) {
            int st = quoted_text(rec_[pos_], rest);
            if (st != kOk) return st;
            repeat_null_ = false;
            repeat_quoted_ = true;
          }
          repeat_value_ = rest;
          // No item is filled here; the top of the loop hands the value out. The separator is
          // taken once for the whole group.
          repeat_left_ = r;
          end_value();
          continue;
        }
      }
      end_value();
      int st = assign(items[index], value, quoted, index + 1);
      if (st != kOk) return st;
      ++index;
    }
    return kOk;
  }

 private:
  // Quotes are not among the stops, so an apostrophe inside an unquoted word belongs to it. A
  // slash cuts the word off and then ends the read.
  static bool stops(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
  void skip_blanks() {
    while (pos_ < rec_.size() && (rec_[pos_] == ' ' || rec_[pos_] == '\t')) ++pos_;
  }
  // Behind a value: blanks and at most one comma belong to its separator.
  void end_value() {
    skip_blanks();
    // Stays set if no comma follows, so that one at the start of a later record can still be
    // matched to this value.
    need_sep_ = true;
    if (pos_ < rec_.size() && rec_[pos_] == ',') {
      ++pos_;
      need_sep_ = false;
    }
  }
  // Expects pos_ on the opening quote and leaves it behind the closing one. Parts from several
  // records are joined with nothing between them.
  int quoted_text(char q, std::string& out) {
    ++pos_;
    while (true) {
      if (pos_ >= rec_.size()) {
        // A quoted text may go on in the next record.
        if (!src_.next(rec_)) return end();
        pos_ = 0;
        continue;
      }
      char c = rec_[pos_++];
      if (c == q) {
        // A doubled quote stands for one: 'it''s' gives it's. The pair must lie in the same
        // record, as a quote at the record's end closes the text.
        if (pos_ < rec_.size() && rec_[pos_] == q) {
          out.push_back(q);
          ++pos_;
          continue;
        }
        return kOk;
      }
      out.push_back(c);
    }
  }
  int end() {
    set_msg(msg_, "Dateiende beim Lesen");
    return kEnd;
  }
  int bad(const std::string& why) {
    set_msg(msg_, why);
    return kBad;
  }
  // Text items take quoted and unquoted values alike, while other items refuse a quoted one even
  // if it looks like a number.
  int assign(const FRef& r, const std::string& v, bool quoted, std::size_t index) {
    auto fail = [&](const char* what) {
      return bad(std::string("Ungültiger Wert (") + what + ") für Element " + item_text(index) + ": \"" +
                 to_utf8(v) + "\"");
    };
    if (r.kind() == FRef::Kind::Text) {
      store_text(r, v);
      return kOk;
    }
    if (quoted) return fail("Text statt Zahl");
    if (r.is_integer()) {
      std::int64_t x = 0;
      // The empty text is tested here because parse_integer would read it as 0, whereas a
      // list-directed value needs digits.
      if (v.empty() || v == "+" || v == "-" || !parse_integer(v, x) || !r.set_int(x)) return fail("ganze Zahl");
      return kOk;
    }
    if (r.is_real()) {
      double x = 0;
      // There is no format, hence no implied decimals and no scale; strict parsing demands digits
      // in mantissa and exponent.
      if (!parse_real(v, 0, 0, r.kind() == FRef::Kind::Real4, false, true, x)) return fail("Zahl");
      r.set_real(x);
      return kOk;
    }
    bool b = false;
    if (!parse_logical(v, b)) return fail("logisch");
    r.set_logical(b);
    return kOk;
  }

  RecordSource& src_;
  std::string* msg_;
  std::string rec_;
  std::size_t pos_ = 0;
  bool need_sep_ = false;
  // Items still to be served from the last repeat count; the three fields below mean something
  // only while it is above 0.
  std::int64_t repeat_left_ = 0;
  bool repeat_null_ = false;
  bool repeat_quoted_ = false;
  std::string repeat_value_;
};

}  // namespace

// The format is parsed before the source is touched, so a faulty one consumes no record. A new
// Reader for each call keeps scale and blank mode from leaking into the next.
int fread(std::string_view format, RecordSource& source, const std::vector<FRef>& items, std::string* msg) {
  detail::Format f;
  try {
    f = detail::parse_format(format);
  } catch (const FormatError& e) {
    if (msg) *msg = e.what();
    return kBad;
  }
  return Reader(source, msg).run(f, items);
}

// The text becomes a source of a single record, so a slash or a reversion finds no second one to
// go on with.
int fread(std::string_view format, std::string_view record, const std::vector<FRef>& items, std::string* msg) {
  LineSource src(std::vector<std::string>{std::string(record)});
  return fread(format, src, items, msg);
}

// What is left of the last record goes with the reader, so the next call starts on a new record.
int list_read(RecordSource& source, const std::vector<FRef>& items, std::string* msg) {
  return ListReader(source, msg).run(items);
}

int list_read(std::string_view record, const std::vector<FRef>& items, std::string* msg) {
  LineSource src(std::vector<std::string>{std::string(record)});
  return list_read(src, items, msg);
}

}  // namespace kbase
