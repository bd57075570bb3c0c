// Text, number and bit-field utilities.
#include "core/base/textutil.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"

namespace {

using Pos = std::int64_t;

// Signed like the positions, so that bounds computed from it can fall below 1 and simply end a
// loop.
Pos size_of(std::string_view s) { return static_cast<Pos>(s.size()); }

// Character at 1-based position p; outside the text a blank.
char at(std::string_view s, Pos p) { return (p >= 1 && p <= size_of(s)) ? s[static_cast<std::size_t>(p - 1)] : ' '; }

// Every control character counts as blank, not only code 32. The unsigned cast keeps umlauts and
// other characters above 127 from counting as negative and thus as blank.
bool low(char c) { return static_cast<unsigned char>(c) <= 32; }

Pos nblank(std::string_view s) { return static_cast<Pos>(kbase::used_length(s)); }

// Writes s into text from position p on (1-based), cut at the text's end;
// the number of characters written.
Pos put_at(std::string& text, Pos p, std::string_view s) {
  // Stops at the first position outside the text, so a start below 1 writes nothing at all.
  // Callers use the count to tell where the written part ends.
  Pos n = 0;
  for (char c : s) {
    Pos q = p + n;
    if (q < 1 || q > size_of(text)) break;
    text[static_cast<std::size_t>(q - 1)] = c;
    ++n;
  }
  return n;
}

// First position of 1..upto with a character above code 32 (upto + 1 if none).
Pos first_above_blank(std::string_view s, Pos upto) {
  for (Pos p = 1; p <= upto; ++p)
    if (!low(at(s, p))) return p;
  // The result upto + 1 lets callers spot an all-blank range by comparing with upto.
  return upto + 1;
}

// Appends the non-blank part first..last of a 20-character number field.
void append_number(std::string& text, const std::string& work, Pos first, Pos last, Pos& end) {
  Pos nb = nblank(text);
  // end is set before anything is written and keeps this value when the number finds no room.
  // Otherwise it becomes the number's last position.
  end = nb + 1;
  // Leaves one blank between the existing text and the number: with nb = 3 the number starts at
  // position 5.
  Pos start = nb + 2;
  if (start > size_of(text) || first > last) return;
  Pos n = put_at(text, start, std::string_view(work).substr(static_cast<std::size_t>(first - 1),
                                                            static_cast<std::size_t>(last - first + 1)));
  if (n > 0) end = start + n - 1;
}

// A real token of READR: optional sign, digits with at most one point, an
// optional exponent (E, e, D or d and a signed integer, or a sign and an
// integer). Written in the form std::from_chars takes.
bool real_token(std::string_view t, double& out) {
  std::size_t i = 0;
  std::string num;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    // A leading plus is dropped because std::from_chars does not accept one; a minus is kept.
    if (t[i] == '-') num.push_back('-');
    ++i;
  }
  bool point = false;
  bool digits = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      num.push_back(c);
      digits = true;
    } else if (c == '.' && !point) {
      num.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  // A sign or a point alone is no number. "5." and ".5" both pass, as one digit on either side is
  // enough.
  if (!digits) return false;
  if (i < t.size()) {
    char c = t[i];
    // The exponent letter may be left out when a sign follows: "1.5-3" becomes "1.5e-3", and
    // "12D+2" becomes "12e+2". A second point ends up here as well and is refused.
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
    } else if (c != '+' && c != '-') {
      return false;
    }
    num.push_back('e');
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) num.push_back(t[i++]);
    // An exponent without a digit is invalid. This also guarantees that num holds a character
    // behind the 'e' when it is looked at further down.
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      num.push_back(t[i]);
    }
  }
  double v = 0;
  auto r = std::from_chars(num.data(), num.data() + num.size(), v);
  // from_chars also moves its pointer behind the number when the value is out of range, so this
  // test can come before the range test.
  if (r.ptr != num.data() + num.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow is invalid.
    std::size_t e = num.find('e');
    // from_chars reports too small and too large alike and leaves v unset, so the exponent's sign
    // decides: "1e-400" reads as 0, "1e400" is refused.
    if (e == std::string::npos || num[e + 1] != '-') return false;
    v = 0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  out = v;
  return true;
}

}  // namespace

// Positions outside the text count as blanks, so only the part of the range
// inside the text is scanned.
std::int64_t LENG(std::string_view text, std::int64_t first, std::int64_t last) {
  // Runs backwards and stops at the last position holding something other than a blank. Only code
  // 32 is a blank here, so a trailing control character counts as text, unlike in IFB. An
  // all-blank or empty range gives 0.
  for (Pos p = std::min(last, size_of(text)); p >= std::max<Pos>(first, 1); --p)
    if (at(text, p) != ' ') return p;
  return 0;
}

std::int64_t IFB(std::string_view text, std::int64_t first, std::int64_t last) {
  for (Pos p = std::max<Pos>(first, 1); p <= std::min(last, size_of(text)); ++p)
    if (!low(at(text, p))) return p;
  // Uses the caller's last, not the clipped one: a blank text of 10 searched up to 80 returns 81,
  // so "result > last" means nothing was found.
  return last + 1;
}

void ITEXT(std::int64_t value, std::string& text, std::int64_t& first, std::int64_t& last) {
  // A text too short for the 10-column field is refused: text, first and last all stay as they
  // were.
  if (size_of(text) < 10) return;
  std::fill(text.begin(), text.end(), ' ');
  put_at(text, 1, kbase::detail::edit_integer(value, 10, -1, false));
  // first and last frame the digits within the field, so a caller can take the number without the
  // blanks before it.
  first = first_above_blank(text, 10);
  last = nblank(text);
}

void RTEXT(double value, std::int64_t n, std::string& text, std::int64_t& first, std::int64_t& last) {
  std::fill(text.begin(), text.end(), ' ');
  put_at(text, 1, "???");
  first = 1;
  last = 3;
  if (size_of(text) < 20 || n > 9) return;
  // Larger magnitudes, infinity among them, are shown as 99999999.9999 with the value's sign,
  // which keeps the integer cast and the field below within range. A NaN fails the comparison and
  // is caught by the next line.
  if (std::fabs(value) > 1.0e10) value = std::copysign(99999999.9999, value);
  if (std::isnan(value)) return;
  std::fill(text.begin(), text.end(), ' ');
  if (n == 0) {
    double r = std::round(value);  // halves away from zero
    put_at(text, 1, kbase::detail::edit_integer(static_cast<std::int64_t>(r), 10, -1, false));
    first = first_above_blank(text, 10);
    last = nblank(text);
    return;
  }
  // A negative n asks for at least |n| decimals: the value is first written with 7, then zeros are
  // taken off its end.
  int decimals = n > 0 ? static_cast<int>(n) : 7;
  std::string f = kbase::detail::edit_fixed(value, 19, decimals, 0, false);
  put_at(text, 1, f);
  first = first_above_blank(text, 20);
  if (n < 0) {
    // Drop trailing zeros so that at least |n| decimals remain.
    std::int64_t keep = -n;
    // The number of zeros that may go. For 1.5 with n = -2 it is 5, so "1.5000000" ends as "1.50".
    // With |n| of 7 or more nothing is removed.
    std::int64_t may = keep >= 7 ? 0 : 7 - keep;
    // Column 19 is the last one of the field written above, where the decimals end. A digit other
    // than 0 stops the loop at once, so significant decimals stay.
    Pos p = 19;
    while (may > 0 && text[static_cast<std::size_t>(p - 1)] == '0') {
      text[static_cast<std::size_t>(p - 1)] = ' ';
      --p;
      --may;
    }
  }
  last = nblank(text);
}

void TI_TEXT(std::string& text, std::int64_t value, std::int64_t& end) {
  // The number is formed in a field of its own, 20 wide as RTEXT demands, because ITEXT and RTEXT
  // blank the text they are given. append_number then moves only first..last behind the existing
  // text.
  std::string work(20, ' ');
  Pos first = 1, last = 0;
  ITEXT(value, work, first, last);
  append_number(text, work, first, last, end);
}

void RTEXT_ANH(std::string& text, double value, std::int64_t n, std::int64_t& end) {
  std::string work(20, ' ');
  Pos first = 1, last = 0;
  RTEXT(value, n, work, first, last);
  append_number(text, work, first, last, end);
}

void ATEXT(std::string& text, std::int64_t& end, std::string_view source, std::int64_t first, std::int64_t last) {
  // end is read as the last position in use and the source follows directly, without a blank
  // between. A value of 0 or less starts at position 1.
  Pos start = end <= 0 ? 1 : end + 1;
  // Source positions outside the source are not taken.
  first = std::max<Pos>(first, 1);
  last = std::min(last, size_of(source));
  if (first > last || start > size_of(text)) return;
  Pos n = put_at(text, start, source.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
  // end moves only when something was written: with end = 5 and three characters that fit it
  // becomes 8. After a cut it is the text's last position.
  if (n > 0) end = start + n - 1;
}

void ZAHL_ZU_TEXT(double value, std::int64_t n, std::string& text, std::int64_t& length) {
  // n of 0 or more is the number of decimals. Negative n writes no point: -1 gives whole numbers,
  // and each step below that drops one more digit on the right.
  n = std::clamp<std::int64_t>(n, -7, 7);
  std::string out;
  if (value < 0) out.push_back('-');
  double a = std::fabs(value);
  // A value that is not finite is written with magnitude 0; without this the digit steps below
  // would work on infinity or NaN.
  if (!std::isfinite(a)) a = 0.0;
  // Adds half a unit of the last digit shown, so that the later steps can simply cut. With n = 2
  // that is 0.005: 2.346 becomes 2.351 and is written as "2.35".
  a += n >= 0 ? 0.5 * std::pow(10.0, static_cast<double>(-n)) : 0.5 * std::pow(10.0, static_cast<double>(-n - 1));
  // The integer digits of the rounded magnitude (exact for a double).
  double ip = std::floor(a);
  std::string idig;
  if (ip >= 1.0) {
    // The largest double has 309 integer digits, so 400 characters hold every case.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, ip, std::chars_format::fixed, 0);
    idig.assign(buf, r.ptr);
  }
  Pos e = static_cast<Pos>(idig.size());  // 0 for magnitudes below 1
  // For n below -1 only the leading digits are written. 1236 with n = -2 is raised by 5 to 1241,
  // count is 3 and the output "124", the value in tens.
  Pos count = n >= -1 ? e : e + n + 1;
  // No digit is left for magnitudes below 1 or when n drops them all: 7 with n = -3 becomes 57,
  // two digits with count 0, and is written as "0".
  if (count <= 0)
    out.push_back('0');
  else
    out += idig.substr(0, static_cast<std::size_t>(count));
  if (n >= 0) {
    out.push_back('.');
    double frac = a - ip;
    for (std::int64_t k = 0; k < n; ++k) {
      frac *= 10.0;
      // The clamp keeps a digit within 0 to 9 should binary rounding push frac slightly out of
      // range.
      int dgt = std::clamp(static_cast<int>(frac), 0, 9);
      out.push_back(static_cast<char>('0' + dgt));
      frac -= dgt;
    }
  }
  // Only the characters written change; whatever the text held behind them stays, so the caller
  // needs length to know where the number ends.
  length = put_at(text, 1, out);
}

void ZIFFERN_ZU_INT(std::int64_t& value, std::int64_t d1, std::int64_t d2, std::int64_t d3, std::int64_t d4,
                    std::int64_t d5, std::int64_t d6, std::int64_t d7, std::int64_t d8, std::int64_t d9,
                    std::int64_t d10) {
  // d1 is the units digit and each further argument weighs ten times more: d1 = 3 and d2 = 2 with
  // zeros elsewhere give 23. The upper six products are formed in double, where large arguments
  // cannot overflow.
  double high = 1e4 * static_cast<double>(d5) + 1e5 * static_cast<double>(d6) + 1e6 * static_cast<double>(d7) +
                1e7 * static_cast<double>(d8) + 1e8 * static_cast<double>(d9) + 1e9 * static_cast<double>(d10);
  double sum = static_cast<double>(d1 + 10 * d2 + 100 * d3 + 1000 * d4) + high;
  // Both limits lie just inside the 64-bit range, so the cast that follows is defined.
  sum = std::clamp(sum, -9.2e18, 9.2e18);
  value = static_cast<std::int64_t>(sum);
}

int READI(std::string_view text, std::int64_t& pos, std::int64_t& end, std::int64_t& value) {
  // A start already behind the end is no error, but value is left as the caller had it. Once past
  // this line value is set to 0, so blank input reads as 0.
  if (pos > end) return 0;
  end = std::min(end, size_of(text));
  value = 0;
  if (pos < 1) pos = 1;
  while (pos <= end && low(at(text, pos))) ++pos;
  if (pos > end) return 0;
  // A comma before any character is an empty field: value stays 0 and only this one comma is used
  // up, so ",,5" yields 0, 0 and 5 in three calls.
  if (at(text, pos) == ',') {
    ++pos;
    return 0;
  }
  Pos start = pos;
  Pos stop = pos;
  while (stop <= end && at(text, stop) != ' ' && at(text, stop) != ',') ++stop;
  Pos len = stop - start;
  // Twelve or more characters are refused before any digit is converted, which keeps v within
  // range; pos moves on by 11 only, into the token.
  if (len >= 12) {
    pos = start + 11;
    return 1;
  }
  // The position is moved behind the token before its digits are checked, so the next call goes on
  // after an invalid one too. Blanks and then one comma belong to the token: both "5,7" and "5 ,
  // 7" give 5, then 7.
  pos = stop;
  while (pos <= end && at(text, pos) == ' ') ++pos;
  if (pos <= end && at(text, pos) == ',') ++pos;
  std::string_view tok = text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len));
  std::size_t i = 0;
  bool neg = false;
  if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) neg = tok[i++] == '-';
  // A sign without a digit is invalid.
  if (i >= tok.size()) return 1;
  std::int64_t v = 0;
  for (; i < tok.size(); ++i) {
    if (tok[i] < '0' || tok[i] > '9') return 1;
    v = v * 10 + (tok[i] - '0');  // at most 11 digits: no overflow
  }
  value = neg ? -v : v;
  return 0;
}

int READR(std::string_view text, std::int64_t& pos, std::int64_t& end, double& value) {
  if (pos > end) return 0;
  end = std::min(end, size_of(text));
  value = 0.0;
  if (pos < 1) pos = 1;
  while (pos <= end && low(at(text, pos))) ++pos;
  // A position left here holds a character above blank, so it lies within
  // the used part, and the token's scan stops at the blank behind the used
  // part: the blank tail of a long line (the type-ahead line has 10000
  // characters) is never measured.
  if (pos > end) return 0;
  Pos limit = end;
  Pos stop = pos;
  while (stop <= limit && at(text, stop) != ' ') ++stop;
  Pos start = pos;
  Pos len = stop - start;
  pos = stop + 1;  // behind the blank that ended the token
  std::string tok(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(std::min<Pos>(len, 50))));
  std::size_t comma = tok.find(',');
  if (comma != std::string::npos) {
    // One comma stands for the decimal point, so "3,25" reads as 3.25. A second comma or a point
    // beside it, as in "1,2,3" or "1.234,5", makes the token invalid; pos is already behind it and
    // value is 0.
    if (tok.find(',', comma + 1) != std::string::npos || tok.find('.') != std::string::npos) return 1;
    tok[comma] = '.';
  }
  double v = 0.0;
  if (!real_token(tok, v)) return 1;
  // Every number a user types passes here: "-0" (-0.0, -0e5, -.0) is zero,
  // not a zero with a sign that shows as -0.000.
  value = v == 0.0 ? 0.0 : v;
  return 0;
}

int READR8(std::string_view text, std::int64_t& pos, std::int64_t& end, double& value) {
  return READR(text, pos, end, value);
}

int READR_Z(char marker, std::string_view text, std::int64_t& pos, std::int64_t& end, double& value) {
  // Finding nothing to read is an error here, whereas READR returns 0 for it; pos then stays where
  // it was.
  if (pos < 1 || pos > end) return 1;
  Pos limit = std::min(end, size_of(text));
  Pos p = pos;
  while (p <= limit && low(at(text, p))) ++p;
  if (p > limit) return 1;
  pos = p;
  // The marker is optional and skipped once if it comes first: with marker 'R' both "R12.5" and
  // "12.5" read as 12.5.
  if (at(text, p) == marker) pos = p + 1;
  return READR(text, pos, end, value) == 1 ? 1 : 0;
}

void READT(std::string_view text, std::int64_t& pos, std::int64_t& end, std::string& word, std::int64_t maxlen) {
  if (pos < 1) pos = 1;
  Pos limit = std::min(end, size_of(text));
  while (pos <= limit && low(at(text, pos))) ++pos;
  Pos nb = nblank(text);
  // Without a further word the routine returns before word is blanked, so the caller's old content
  // remains; pos may already have moved over the blanks.
  if (pos > end || pos > nb) return;
  Pos last = std::min(nb, end);
  Pos stop = pos;
  while (stop <= last && at(text, stop) != ' ') ++stop;
  Pos wlast = stop - 1;
  std::fill(word.begin(), word.end(), ' ');
  // The word is cut to maxlen and to the fixed size of word, whichever is smaller.
  Pos n = std::min({wlast - pos + 1, maxlen, size_of(word)});
  if (n > 0) word.replace(0, static_cast<std::size_t>(n), text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n)));
  // Moves behind the blank that ended the word, counted from its full length: the rest of a word
  // that was cut is skipped, not returned as the next one.
  pos = wlast + 2;
}

void TEXT_BIS_ZEICHEN(char delimiter, std::string_view text, std::int64_t& pos, std::int64_t& end, std::string& word,
                      std::int64_t maxlen) {
  if (pos < 1) pos = 1;
  Pos nb = nblank(text);
  if (pos > end || pos > nb) return;
  Pos limit = std::min(end, size_of(text));
  // Unlike READT, this skips no leading blanks and keeps blanks inside the part; only the
  // delimiter ends it.
  Pos d = pos;
  while (d <= limit && at(text, d) != delimiter) ++d;
  Pos wlast;
  Pos next;
  if (d <= limit) {
    // The delimiter itself is used up but not returned. When it stands at pos the part is empty
    // and word comes back blank.
    wlast = d - 1;
    next = d + 1;
  } else {
    wlast = std::min(nb, end);
    // Without a delimiter the part runs to the end of the used text, and pos is set beyond it, so
    // that a further call with the same end finds nothing. "A;B" gives A with pos = 3, then B with
    // pos = 5.
    next = wlast + 2;
  }
  std::fill(word.begin(), word.end(), ' ');
  Pos n = std::min({wlast - pos + 1, maxlen, size_of(word)});
  if (n > 0) word.replace(0, static_cast<std::size_t>(n), text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n)));
  pos = next;
}

std::int64_t MODU(std::int64_t a, std::int64_t b) {
  // b = -1 must not reach the division: the smallest 64-bit value % -1 overflows.
  if (b == 0 || b == -1) return 0;  // no remainder; b = 0 is refused
  std::int64_t r = a % b;
  // C++ gives the remainder the sign of a; this moves it to the sign of b. -7 and 3 give -1 + 3 =
  // 2, 7 and -3 give 1 - 3 = -2.
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  return r;
}

namespace {
// Bits count from 0 at the low end, and any number is taken modulo 64: 64 means bit 0, -1 means
// bit 63. The shift count thus always stays in its defined range, and the unsigned 1 lets bit 63
// be reached.
std::uint64_t mask(std::int64_t bit) { return std::uint64_t{1} << (((bit % 64) + 64) % 64); }
std::int64_t as_int(std::uint64_t w) { return static_cast<std::int64_t>(w); }
std::uint64_t as_uint(std::int64_t w) { return static_cast<std::uint64_t>(w); }
}  // namespace

// True is -1, all bits set, and false is 0; VBITFL and VBITFS return the same two values.
std::int64_t VBITF(std::int64_t word, std::int64_t bit) { return (as_uint(word) & mask(bit)) ? -1 : 0; }

std::int64_t VBITS(std::int64_t word, std::int64_t bit) { return as_int(as_uint(word) | mask(bit)); }

std::int64_t VBITL(std::int64_t word, std::int64_t bit) { return as_int(as_uint(word) & ~mask(bit)); }

// Tests and clears in one call: the result is the bit's state before the call, and word is written
// only if the bit was set.
std::int64_t VBITFL(std::int64_t& word, std::int64_t bit) {
  if (!(as_uint(word) & mask(bit))) return 0;
  word = VBITL(word, bit);
  return -1;
}

// The counterpart that sets: -1 says the bit was set already, 0 that this call has set it.
std::int64_t VBITFS(std::int64_t& word, std::int64_t bit) {
  if (as_uint(word) & mask(bit)) return -1;
  word = VBITS(word, bit);
  return 0;
}

// Flips the bit; the result is 0 whatever the bit was, so it tells nothing about the old state.
std::int64_t VBITU(std::int64_t& word, std::int64_t bit) {
  word = as_int(as_uint(word) ^ mask(bit));
  return 0;
}

// Marks the nonzero digits of |v| seen as an n-digit decimal number: bit i stands for the i-th
// digit from the left, counted from 1. With n = 3 and v = 102, bits 1 and 3 are set and the result
// is 2 + 8 = 10.
std::int64_t IDECBIT(std::int64_t n, std::int64_t v) {
  if (n <= 0) return 0;
  // Negating in unsigned arithmetic also gives the right magnitude for the smallest 64-bit value,
  // which has no positive counterpart.
  std::uint64_t rem = v < 0 ? 0 - as_uint(v) : as_uint(v);
  std::uint64_t word = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    std::int64_t power = n - i;
    // 10^19 still fits into 64 unsigned bits and 10^20 does not, so skipping these places also
    // keeps d from overflowing.
    if (power > 19) continue;  // 10^power is above every 8-byte magnitude
    std::uint64_t d = 1;
    for (std::int64_t k = 0; k < power; ++k) d *= 10;
    if (rem >= d) {
      word |= mask(i);
      // Leaves only the digits to the right of this place. If v has more than n digits, the
      // surplus ones count towards bit 1: 1000 with n = 3 sets just that bit.
      rem %= d;
    }
  }
  return as_int(word);
}
