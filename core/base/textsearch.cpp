// Text search and editing.
#include "core/base/textsearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/fortran_format.h"

namespace {

using Pos = std::int64_t;

// Lengths are signed so that differences such as size minus start may drop below zero, and a loop
// bound made from them then gives no pass instead of a huge unsigned number.
Pos size_of(std::string_view s) { return static_cast<Pos>(s.size()); }

// Does no range check: callers clip p to 1..size first, while set() below drops positions outside
// the text itself.
char at(std::string_view s, Pos p) { return s[static_cast<std::size_t>(p - 1)]; }

void set(std::string& s, Pos p, char c) {
  if (p >= 1 && p <= size_of(s)) s[static_cast<std::size_t>(p - 1)] = c;
}

// Position of key in text 1..upto (0 if none or the key is empty).
Pos find_key(std::string_view text, Pos upto, std::string_view key, Pos key_length) {
  // Both lengths are clipped to what the views hold, so substr never starts or ends outside them.
  // A key longer than the searched part gives 0, the same answer as no match.
  key_length = std::min(key_length, size_of(key));
  upto = std::min(upto, size_of(text));
  if (key_length <= 0 || upto < key_length) return 0;
  std::size_t p = text.substr(0, static_cast<std::size_t>(upto)).find(key.substr(0, static_cast<std::size_t>(key_length)));
  return p == std::string_view::npos ? 0 : static_cast<Pos>(p) + 1;
}

// Strips only the blank (code 32) at both ends; tabs and other control characters stay. A text of
// blanks alone gives an empty view, returned early because b - a + 1 would have no meaning for
// npos.
std::string_view trim_blanks(std::string_view s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

void UPCHAR(std::string& text, std::int64_t first, std::int64_t last) {
  Pos from = std::max<Pos>(first, 1);
  Pos to = std::min(last, size_of(text));
  for (Pos p = from; p <= to; ++p) {
    // The comparison needs the unsigned code: where char is signed, the umlauts would be negative
    // and never equal 228, 246 or 252. Both groups lie 32 above their capitals, so 228 becomes
    // 196.
    unsigned char c = static_cast<unsigned char>(at(text, p));
    if (c >= 'a' && c <= 'z')
      c = static_cast<unsigned char>(c - 32);
    else if (c == 228 || c == 246 || c == 252)  // ä ö ü
      c = static_cast<unsigned char>(c - 32);
    set(text, p, static_cast<char>(c));
  }
}

std::int64_t INDEX1(std::string_view text, std::int64_t first, std::int64_t last, std::string_view chars,
                    std::int64_t k) {
  // k only selects the one character looked for; the other characters of chars play no part. A k
  // outside chars counts as not found.
  if (k <= 0 || k > size_of(chars) || last < first) return 0;
  char c = at(chars, k);
  for (Pos p = std::max<Pos>(first, 1); p <= std::min(last, size_of(text)); ++p)
    if (at(text, p) == c) return p;
  return 0;
}

std::int64_t INDEXX(std::string_view text, std::int64_t first, std::int64_t last, std::string_view pattern,
                    std::int64_t ka, std::int64_t kb) {
  // An empty pattern range finds nothing instead of matching at first, so len below is at least 1.
  if (kb < ka || last < first) return 0;
  if (ka < 1 || kb > size_of(pattern)) return 0;
  Pos from = std::max<Pos>(first, 1);
  Pos to = std::min(last, size_of(text));
  Pos len = kb - ka + 1;
  // The bound keeps the whole pattern inside first..last. With to = 10 and a pattern of 3
  // characters the last start tried is 8, and at() is never asked for a position behind the text.
  for (Pos p = from; p + len - 1 <= to; ++p) {
    Pos j = 0;
    while (j < len && at(text, p + j) == at(pattern, ka + j)) ++j;
    if (j == len) return p;
  }
  return 0;
}

void CMPST(std::string_view a, std::int64_t m, std::string_view b, std::int64_t n, std::int64_t& result) {
  // A length beyond the text or beyond kTextWorkLength is cut and a negative one becomes 0, so the
  // loop may call at() for every p up to ma or nb and uses blanks from there on.
  Pos ma = std::clamp<Pos>(m, 0, std::min(size_of(a), kTextWorkLength));
  Pos nb = std::clamp<Pos>(n, 0, std::min(size_of(b), kTextWorkLength));
  result = 0;
  for (Pos p = 1; p <= kTextWorkLength; ++p) {
    // Blank padding means that the longer text is not always the greater: "AB" followed by a tab
    // compares less than "AB", because code 9 is below the blank's 32.
    unsigned char ca = p <= ma ? static_cast<unsigned char>(at(a, p)) : ' ';
    unsigned char cb = p <= nb ? static_cast<unsigned char>(at(b, p)) : ' ';
    if (ca != cb) {
      result = ca < cb ? -1 : 1;
      return;
    }
    if (p > ma && p > nb) return;  // both only blanks from here on
  }
}

void RPCHAR(char old_char, char new_char, std::string& text, std::int64_t first, std::int64_t last) {
  for (Pos p = std::max<Pos>(first, 1); p <= std::min(last, size_of(text)); ++p)
    if (at(text, p) == old_char) set(text, p, new_char);
}

void RPTST(char c, std::string& text, std::int64_t first, std::int64_t last) {
  for (Pos p = std::max<Pos>(first, 1); p <= std::min(last, size_of(text)); ++p) set(text, p, c);
}

void TEXT_ERSETZEN(std::string_view key, std::int64_t key_length, std::string_view replacement,
                   std::int64_t replacement_length, std::string& text, std::int64_t searched_length) {
  // Only a match lying wholly within 1..searched_length counts; without one the text stays
  // untouched.
  Pos c = find_key(text, searched_length, key, key_length);
  if (c == 0) return;
  key_length = std::min(key_length, size_of(key));
  // The key is blanked before the replacement is looked at, so a replacement that is all blank, or
  // longer than kTextWorkLength, still erases the key and leaves blanks in its place.
  for (Pos p = c; p < c + key_length; ++p) set(text, p, ' ');
  replacement_length = std::max<Pos>(0, std::min(replacement_length, size_of(replacement)));
  std::string_view rep = replacement.substr(0, static_cast<std::size_t>(replacement_length));
  // Trailing blanks of the replacement are not written; r is the position of its last other
  // character and so the number of characters to put in.
  Pos r = static_cast<Pos>(rep.find_last_not_of(' ') + 1);  // 0 when all blank (npos + 1)
  if (r == 0 || replacement_length > kTextWorkLength || c > size_of(text)) return;
  Pos len = size_of(text);
  // A replacement that would run past the end is cut there. In a text of 10 with c = 8 and r = 5,
  // positions 8 to 10 receive the first three characters, and nothing is left behind them to
  // blank.
  if (c + r - 1 > len) {
    for (Pos k = 0; c + k <= len; ++k) set(text, c + k, at(rep, k + 1));
    return;
  }
  for (Pos k = 0; k < r; ++k) set(text, c + k, at(rep, k + 1));
  Pos upto = std::min(c + std::max(r, key_length), len);
  for (Pos p = c + r; p <= upto; ++p) set(text, p, ' ');
}

void TEXT_PLATZHALTER(std::string_view key, std::int64_t key_length, std::string_view replacement, double value,
                      std::string& text, std::int64_t used_length) {
  Pos len = size_of(text);
  // From here on each early return leaves the text as it was; the new text is built in out and
  // assigned only at the very end.
  if (len > kTextWorkLength) return;
  used_length = std::min(used_length, len);
  Pos c = find_key(text, used_length, key, key_length);
  if (c == 0) return;
  key_length = std::min(key_length, size_of(key));
  std::string_view k = key.substr(0, static_cast<std::size_t>(key_length));
  Pos holder_end = c + key_length - 1;  // last position of the placeholder
  std::string val;
  if (k == "#i") {
    // The check comes before the cast because converting a double outside the 64-bit range, or a
    // NaN, is undefined. The cast drops the fraction, so 7.9 is shown as 7.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return;
    val = std::string(trim_blanks(kbase::detail::edit_integer(static_cast<std::int64_t>(value), 12, -1, false)));
  } else if (k == "#f") {
    // The key is only "#f", but the placeholder reaches to the next blank or to used_length. For
    // "#f8.2" at c = 5, holder_end becomes 9 and desc is "f8.2", since the 0-based index c is the
    // position behind the "#".
    holder_end = c;
    while (holder_end + 1 <= used_length && at(text, holder_end + 1) != ' ') ++holder_end;
    // The characters behind "#" (at most 11) are the edit descriptor.
    std::string desc(text.substr(static_cast<std::size_t>(c), static_cast<std::size_t>(std::min<Pos>(holder_end - c, 11))));
    std::vector<std::string> recs;
    // A format that cannot be used, or a value wider than 12 columns,
    // leaves the text as it is.
    if (kbase::fwrite_status("(" + desc + ")", {value}, recs) != 0 || recs.size() != 1 || recs[0].size() > 12) return;
    val = std::string(trim_blanks(recs[0]));
  } else {
    // For any other key the value is a character count: 3.9 takes three characters of the
    // replacement, -2 takes none, and the placeholder then vanishes. The cap at 1.0e9 keeps a
    // large count within the integer range before the cast.
    Pos n = std::min(size_of(replacement), std::max<Pos>(0, static_cast<Pos>(std::min(value, 1.0e9))));
    std::string_view rep = replacement.substr(0, static_cast<std::size_t>(n));
    std::size_t e = rep.find_last_not_of(' ');
    val = e == std::string_view::npos ? std::string() : std::string(rep.substr(0, e + 1));
  }
  // The text behind the placeholder moves up or back with the length of val. "Seite #i von" with
  // value 5 has c = 7 and holder_end = 8 and gives "Seite 5 von", one character shorter.
  std::string out = text.substr(0, static_cast<std::size_t>(c - 1)) + val +
                    text.substr(static_cast<std::size_t>(std::min(holder_end, len)));
  // Restores the fixed length: a shorter result is filled with blanks, a longer one loses its
  // tail.
  out.resize(static_cast<std::size_t>(len), ' ');
  text = out;
}

void TEXT_TEIL_SETZEN(std::string_view source, std::int64_t a, std::int64_t b, std::string& target, std::int64_t c,
                      std::int64_t d) {
  if (size_of(target) < c || a > size_of(source) || b < a || size_of(source) > kTextWorkLength) return;
  if (a < 1 || c < 1) return;
  b = std::min(b, size_of(source));
  // The part is copied first, so that a source viewing the target itself is read completely before
  // the first write changes it.
  std::string work(source.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)));
  Pos n = size_of(work);
  Pos tl = size_of(target);
  // When the part reaches past the target's end it is cut there and no tail remains to blank.
  if (c + n - 1 > tl) {
    for (Pos k = 0; c + k <= tl; ++k) set(target, c + k, work[static_cast<std::size_t>(k)]);
    return;
  }
  for (Pos k = 0; k < n; ++k) set(target, c + k, work[static_cast<std::size_t>(k)]);
  // Blanks start right behind the copied part. With c = 3, four characters and d = 10, positions 7
  // to 10 are blanked; a d before 7 blanks nothing.
  for (Pos p = c + n; p <= std::min(d, tl); ++p) set(target, p, ' ');
}

void TEXT_TEIL_KOPIEREN(std::string_view source, std::int64_t a, std::int64_t b, std::string& target,
                        std::int64_t c) {
  // Takes the same preconditions as TEXT_TEIL_SETZEN and also works on a copy, but leaves the
  // target behind the copied part as it is.
  if (size_of(target) < c || a > size_of(source) || b < a || size_of(source) > kTextWorkLength) return;
  if (a < 1 || c < 1) return;
  b = std::min(b, size_of(source));
  std::string work(source.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)));
  for (Pos k = 0; k < size_of(work) && c + k <= size_of(target); ++k) set(target, c + k, work[static_cast<std::size_t>(k)]);
}

void TEXT_GROSS_KOPIEREN(std::string_view source, std::int64_t a, std::int64_t b, std::string& target,
                         std::int64_t c) {
  if (b < a) return;
  // Character by character without a copy: a source that is the target
  // itself sees the characters already written.
  // Only the part of the range inside both texts is copied.
  Pos from = std::max({Pos{0}, 1 - a, 1 - c});
  // from and to bound the offset k for both texts at once. With a = 1 and c = -1, from is 2:
  // source position 3 goes to target position 1, and the two characters before it are skipped.
  Pos to = std::min({b - a, size_of(source) - a, size_of(target) - c});
  for (Pos k = from; k <= to; ++k) {
    Pos s = a + k;
    Pos t = c + k;
    char ch = at(source, s);
    // Only a-z change here; unlike in UPCHAR the umlauts are copied as they are.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    set(target, t, ch);
  }
}

void TEXT_EINSETZEN(std::string_view source, std::string& target, std::int64_t a, std::int64_t& b) {
  if (b < a || size_of(source) > kTextWorkLength) return;
  std::string work(source);
  Pos n = size_of(work);
  // b is handed back as the last position the source fills: three characters at a = 5 with b = 10
  // give b = 7. An empty source gives b = a - 1 and writes nothing. A source longer than the range
  // is cut at b.
  if (b - a >= n) b = a + n - 1;
  // set() drops positions outside the target, so a and b need not lie inside it; b is not
  // shortened for that.
  for (Pos k = 0; k <= b - a; ++k) set(target, a + k, work[static_cast<std::size_t>(k)]);
}
