// Text, number and bit-field utilities.
#include "core/base/textutil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/fixtext.h"

namespace {

using std::int64_t;

// Both functions return absolute 1-based columns: LENG the last non-blank one in the range, or 0
// if there is none, IFB the first. For columns 1 to 5 LENG gives 4, the place of the B.
TEST(TextMeasure, LengIfb) {
  const std::string t = "  AB  C   ";
  EXPECT_EQ(LENG(t, 1, 10), 7);
  EXPECT_EQ(LENG(t, 1, 5), 4);
  EXPECT_EQ(LENG(t, 5, 6), 0);
  EXPECT_EQ(IFB(t, 1, 10), 3);
  EXPECT_EQ(IFB(t, 5, 6), 7);  // none: last + 1
  EXPECT_EQ(IFB(std::string("\t\x01x"), 1, 3), 3);  // control characters are skipped
  // Ranges outside the text read as blanks.
  EXPECT_EQ(LENG(t, 1, 40), 7);
  // The result is the requested end plus one, 40 + 1, and not the text's length of 10 plus one.
  EXPECT_EQ(IFB(t, 8, 40), 41);
}

// The number ends in column 10, and the columns behind it are blanked. A value with more than ten
// characters gives ten asterisks. A text shorter than ten columns is left alone, and so is first.
TEST(NumberText, ItextRightAlignsInTenColumns) {
  std::string t(12, 'x');
  int64_t first = 0, last = 0;
  ITEXT(-5, t, first, last);
  EXPECT_EQ(t, "        -5  ");
  EXPECT_EQ(first, 9);
  EXPECT_EQ(last, 10);
  ITEXT(12345678901LL, t, first, last);
  EXPECT_EQ(t, "**********  ");
  EXPECT_EQ(first, 1);
  std::string shortt(9, 'x');
  first = 77;
  ITEXT(1, shortt, first, last);
  EXPECT_EQ(shortt, "xxxxxxxxx");
  EXPECT_EQ(first, 77);
}

TEST(NumberText, RtextCases) {
  struct Case {
    double value;
    int64_t n;
    int length;
    const char* text;  // trailing blanks dropped
    int64_t first, last;
  };
  // A positive n gives n decimals ending in column 19. A negative n puts the decimal point in
  // column 12 and shows at least -n decimals, more if the value needs them (2.125 with -2), but at
  // most seven, since column 19 is the last. With n = 0 there is no point, the number ends in
  // column 10, and halves round away from zero.
  const Case cases[] = {
      {3.14159, 2, 20, "               3.14", 16, 19},
      {1.5, -2, 20, "          1.50", 11, 14},
      {2.125, -2, 20, "          2.125", 11, 15},
      {2.0, -7, 20, "          2.0000000", 11, 19},
      {-0.5, -9, 20, "         -0.5000000", 10, 19},
      {2.0e10, 4, 20, "      99999999.9999", 7, 19},
      {2.0e10, 2, 20, "       100000000.00", 8, 19},
      {-2.0e10, 1, 20, "       -100000000.0", 8, 19},
      {2.0e10, 10, 20, "???", 1, 3},
      {3.0, 2, 19, "???", 1, 3},
      {2.5, 0, 20, "         3", 10, 10},
      {-2.5, 0, 20, "        -3", 9, 10},
      {1.0e9, 9, 20, "*******************", 1, 19},
      {-0.004, 2, 20, "              -0.00", 15, 19},
  };
  for (const Case& c : cases) {
    // The x filler makes any column that RTEXT fails to overwrite visible in the comparison, since
    // only blanks are trimmed.
    std::string t(static_cast<std::size_t>(c.length), 'x');
    int64_t first = 0, last = 0;
    RTEXT(c.value, c.n, t, first, last);
    EXPECT_EQ(kbase::trim_right(t), c.text) << c.value << " n=" << c.n;
    EXPECT_EQ(first, c.first) << c.value << " n=" << c.n;
    EXPECT_EQ(last, c.last) << c.value << " n=" << c.n;
    EXPECT_EQ(t.size(), static_cast<std::size_t>(c.length));
  }
}

TEST(NumberText, AppendingNumbersAndTexts) {
  std::string t = kbase::pad("Plan", 10);
  int64_t end = 0;
  // The number goes behind the last non-blank character with one blank between: Plan ends at 4, so
  // 12 takes columns 6 and 7. An entirely blank text counts as ending at 0, which puts the 7 below
  // in column 2.
  TI_TEXT(t, 12, end);
  EXPECT_EQ(t, "Plan 12   ");
  EXPECT_EQ(end, 7);
  std::string blank(5, ' ');
  TI_TEXT(blank, 7, end);
  EXPECT_EQ(blank, " 7   ");
  EXPECT_EQ(end, 2);
  std::string cut = kbase::pad("ab", 5);
  TI_TEXT(cut, 12345, end);  // cut at the text's end
  EXPECT_EQ(cut, "ab 12");
  EXPECT_EQ(end, 5);
  std::string full = kbase::pad("abcd", 5);
  TI_TEXT(full, 1, end);  // not even the first digit fits
  EXPECT_EQ(full, "abcd ");
  EXPECT_EQ(end, 5);

  std::string r = kbase::pad("x =", 12);
  // The leading blanks that RTEXT produces are not carried over; only 1.50 is appended, in columns
  // 5 to 8.
  RTEXT_ANH(r, 1.5, 2, end);
  EXPECT_EQ(r, "x = 1.50    ");
  EXPECT_EQ(end, 8);
  RTEXT_ANH(r, 1.5, 12, end);  // n above 9: "???"
  EXPECT_EQ(r, "x = 1.50 ???");
  EXPECT_EQ(end, 12);

  std::string a = kbase::pad("ab", 6);
  // ATEXT does not look for the end of the text itself. It writes from end + 1 without a
  // separating blank and moves end to the last column written, so calls can be chained.
  end = 2;
  ATEXT(a, end, "xyz", 1, 3);
  EXPECT_EQ(a, "abxyz ");
  EXPECT_EQ(end, 5);
  ATEXT(a, end, "123", 1, 3);
  EXPECT_EQ(a, "abxyz1");
  EXPECT_EQ(end, 6);
  ATEXT(a, end, "Q", 1, 1);  // nothing fits
  EXPECT_EQ(end, 6);
  // An end of 0 starts at column 1 and overwrites what is there. Characters 2 to 3 of the source
  // are taken, hence RS.
  end = 0;
  ATEXT(a, end, "QRS", 2, 3);
  EXPECT_EQ(a, "RSxyz1");
  EXPECT_EQ(end, 2);
}

TEST(NumberText, ZahlZuTextDigits) {
  struct Case {
    double value;
    int64_t n;
    const char* text;
  };
  // With n = 0 the point is kept without decimals. With n = -1 the point goes too, and each
  // further step drops one more digit: 12345.6 with -3 is 123.456 before rounding, so 123. Halves
  // round away from zero (-0.25 gives -0.3), and n = 9 still yields only seven decimals.
  const Case cases[] = {
      {12.345, 2, "12.35"}, {-0.25, 1, "-0.3"}, {7.6, -1, "8"},     {12345.6, -3, "123"},
      {100.0, 0, "100."},   {0.04, -2, "0"},    {0.004, 9, "0.0040000"}, {3.0, -9, "0"},
  };
  for (const Case& c : cases) {
    // Unlike RTEXT, this routine must leave the columns behind the number untouched, which the #
    // filler shows.
    std::string t(20, '#');
    int64_t len = 0;
    ZAHL_ZU_TEXT(c.value, c.n, t, len);
    EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), c.text) << c.value << " n=" << c.n;
    EXPECT_EQ(t.substr(static_cast<std::size_t>(len)), std::string(20 - static_cast<std::size_t>(len), '#'));
  }
}

TEST(NumberText, ZiffernZuInt) {
  int64_t v = 0;
  ZIFFERN_ZU_INT(v, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1);
  EXPECT_EQ(v, 1987654321);
  // The first digit argument is the units place and the last the highest: 5 + 3 * 10^5 = 300005.
  ZIFFERN_ZU_INT(v, 5, 0, 0, 0, 0, 3, 0, 0, 0, 0);
  EXPECT_EQ(v, 300005);
}

// Each read continues at the cursor the previous one left. The comma at 5 is consumed together
// with the 12, so the cursor stands at 6; after the last token it is end + 1.
TEST(Readers, ReadiTokensAndCommas) {
  const std::string t = "  12,34";
  int64_t pos = 1, end = 7, v = -1;
  EXPECT_EQ(READI(t, pos, end, v), 0);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(READI(t, pos, end, v), 0);
  EXPECT_EQ(v, 34);
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(READI(t, pos, end, v), 0);
  EXPECT_EQ(v, 34);  // behind the end: nothing changes
  EXPECT_EQ(pos, 8);

  // Blanks around a comma belong to the same separator and do not create an empty field in
  // between.
  const char* same[] = {"12,34", "12 34", "12 , 34"};
  for (const char* s : same) {
    std::string x(s);
    int64_t p = 1, e = 20, a = 0, b = 0;
    EXPECT_EQ(READI(x, p, e, a), 0);
    EXPECT_EQ(READI(x, p, e, b), 0);
    EXPECT_EQ(a, 12) << s;
    EXPECT_EQ(b, 34) << s;
    EXPECT_EQ(e, static_cast<int64_t>(x.size()));  // the end is limited to the text
  }
  // A comma with nothing before it is an empty field: it reads as 0 with status 0 and uses up the
  // comma.
  std::string lead = ",5";
  pos = 1;
  end = 2;
  EXPECT_EQ(READI(lead, pos, end, v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(READI(lead, pos, end, v), 0);
  EXPECT_EQ(v, 5);

  // This failure differs from the one below: the cursor stops at 12, on the last character of the
  // twelve-digit token, instead of moving past it.
  std::string twelve = "123456789012 5";
  pos = 1;
  end = 14;
  EXPECT_EQ(READI(twelve, pos, end, v), 1);
  EXPECT_EQ(pos, 12);
  std::string bad = "1x2 7";
  pos = 1;
  end = 5;
  EXPECT_EQ(READI(bad, pos, end, v), 1);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(pos, 5);  // behind the token
  EXPECT_EQ(READI(bad, pos, end, v), 0);
  EXPECT_EQ(v, 7);
  // A lone sign is an error, but its token is consumed, so the next read gets -8.
  std::string sign = "- -8 +9";
  pos = 1;
  end = 7;
  EXPECT_EQ(READI(sign, pos, end, v), 1);
  EXPECT_EQ(READI(sign, pos, end, v), 0);
  EXPECT_EQ(v, -8);
  EXPECT_EQ(READI(sign, pos, end, v), 0);
  EXPECT_EQ(v, 9);
  // A blank rest counts as a value of 0 and sets v, whereas a cursor already behind the end leaves
  // v unchanged.
  std::string blanks = "    ";
  pos = 1;
  end = 4;
  v = 3;
  EXPECT_EQ(READI(blanks, pos, end, v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(pos, 5);
}

TEST(Readers, ReadrForms) {
  struct Case {
    const char* text;
    int status;
    double value;
    int64_t pos_after;
  };
  // Here a single comma is a decimal sign, not a separator as in READI, and cannot be combined
  // with a point. The exponent may use e or D, or just a sign: 1.5+3 is 1500. Overflow is an
  // error, while underflow gives 0 with status 0. After a token, valid or not, the cursor is its
  // last column plus 2: 1,5e2 ends at 5, so 7.
  const Case cases[] = {
      {"1,5e2 x", 0, 150.0, 7}, {"15", 0, 15.0, 4},    {"-2.5D-1", 0, -0.25, 9}, {"1.5+3", 0, 1500.0, 7},
      {"1.2.3", 1, 0.0, 7},     {"1,2,3", 1, 0.0, 7},  {"1,2.5", 1, 0.0, 7},    {"abc", 1, 0.0, 5},
      {"1e", 1, 0.0, 4},        {".", 1, 0.0, 3},      {"+", 1, 0.0, 3},        {"   ", 0, 0.0, 4},
      {" .5", 0, 0.5, 5},       {"1e999", 1, 0.0, 7},  {"1e-999", 0, 0.0, 8},   {"7 8", 0, 7.0, 3},
  };
  for (const Case& c : cases) {
    std::string t(c.text);
    int64_t pos = 1, end = 40;
    double v = -1;
    EXPECT_EQ(READR(t, pos, end, v), c.status) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(pos, c.pos_after) << c.text;
  }
  // Only the first 50 characters of a token count.
  std::string longtok = "1" + std::string(49, '0') + "5";
  int64_t pos = 1, end = 60;
  double v = 0;
  EXPECT_EQ(READR8(longtok, pos, end, v), 0);
  EXPECT_DOUBLE_EQ(v, 1e49);
  // Behind the end nothing changes.
  pos = 9;
  end = 8;
  v = 4;
  EXPECT_EQ(READR(longtok, pos, end, v), 0);
  EXPECT_EQ(v, 4);
}

// The marker is optional and sits directly before the number. The 1.5 ends at column 5, so the
// cursor moves to 7.
TEST(Readers, ReadrZMarker) {
  std::string t = " r1.5  w";
  int64_t pos = 1, end = 8;
  double v = 0;
  EXPECT_EQ(READR_Z('r', t, pos, end, v), 0);
  EXPECT_DOUBLE_EQ(v, 1.5);
  EXPECT_EQ(pos, 7);
  EXPECT_EQ(READR_Z('r', t, pos, end, v), 1);  // "w" is not the marker and no number
  std::string u = "  2.5";
  pos = 1;
  end = 5;
  EXPECT_EQ(READR_Z('r', u, pos, end, v), 0);
  EXPECT_DOUBLE_EQ(v, 2.5);
  // READR returns 0 for a cursor behind the end; this reader returns 1, as it does for a cursor of
  // 0.
  EXPECT_EQ(READR_Z('r', u, pos, end, v), 1);  // end passed
  pos = 0;
  EXPECT_EQ(READR_Z('r', u, pos, end, v), 1);
  std::string bad = "rx";
  pos = 1;
  end = 2;
  EXPECT_EQ(READR_Z('r', bad, pos, end, v), 1);
}

// The last argument limits the characters copied, not those consumed: ABC is stored and padded
// with blanks, but the cursor passes all of ABCDE and lands on the F at 7.
TEST(Readers, ReadtAndTextBisZeichen) {
  std::string t = "ABCDE FG";
  int64_t pos = 1, end = 8;
  std::string w(5, '?');
  READT(t, pos, end, w, 3);
  EXPECT_EQ(w, "ABC  ");
  EXPECT_EQ(pos, 7);
  READT(t, pos, end, w, 3);
  EXPECT_EQ(w, "FG   ");
  EXPECT_EQ(pos, 10);
  READT(t, pos, end, w, 3);
  EXPECT_EQ(w, "FG   ");  // nothing left: the word stays
  // The target's own size limits the copy as well, so five requested characters become two.
  std::string small(2, '?');
  pos = 1;
  READT(t, pos, end, small, 5);
  EXPECT_EQ(small, "AB");

  // Only the given character ends the field, so the blank inside "a b" is kept. The cursor goes
  // right behind the separator at 4, and a field without a separator runs to the end.
  std::string s = "a b;c   ";
  pos = 1;
  end = 8;
  std::string w2(4, '?');
  TEXT_BIS_ZEICHEN(';', s, pos, end, w2, 4);
  EXPECT_EQ(w2, "a b ");
  EXPECT_EQ(pos, 5);
  TEXT_BIS_ZEICHEN(';', s, pos, end, w2, 4);
  EXPECT_EQ(w2, "c   ");
  // An empty field blanks the target, and the cursor still passes the separator, so a loop over
  // fields makes progress.
  std::string d = ";x";
  pos = 1;
  end = 2;
  TEXT_BIS_ZEICHEN(';', d, pos, end, w2, 4);
  EXPECT_EQ(w2, "    ");
  EXPECT_EQ(pos, 2);
}

TEST(Bits, ModuloAndBitRoutines) {
  // The result takes the sign of the divisor, unlike the % operator: -7 + 3 * 3 = 2 and 7 - 3 * 3
  // = -2. A divisor of 0 gives 0.
  EXPECT_EQ(MODU(-7, 3), 2);
  EXPECT_EQ(MODU(7, -3), -2);
  EXPECT_EQ(MODU(-7, -3), -1);
  EXPECT_EQ(MODU(7, 3), 1);
  EXPECT_EQ(MODU(6, -3), 0);
  EXPECT_EQ(MODU(5, 0), 0);
  // INT64_MIN % -1 is undefined in C++ because the quotient overflows, so this pair must not reach
  // the plain operator.
  EXPECT_EQ(MODU(INT64_MIN, -1), 0);

  int64_t w = 0;
  // VBITFS returns the bit's previous state, 0 or -1, and then sets it; VBITF only tests.
  EXPECT_EQ(VBITFS(w, 3), 0);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(VBITFS(w, 3), -1);
  EXPECT_EQ(VBITF(w, 3), -1);
  EXPECT_EQ(VBITF(w, 67), -1);  // bit numbers modulo 64
  EXPECT_EQ(VBITS(w, 0), 9);
  EXPECT_EQ(w, 8);  // VBITS leaves its argument
  // VBITL returns the value with the bit cleared but leaves w alone, so VBITFL below still finds
  // the bit set. VBITFL then clears it in w itself.
  EXPECT_EQ(VBITL(w, 3), 0);
  EXPECT_EQ(VBITFL(w, 3), -1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(VBITFL(w, 3), 0);
  int64_t u = 0x55;
  // VBITU flips the bit in its argument. Bit 63 is the sign bit, so u turns negative, and a second
  // flip restores it.
  EXPECT_EQ(VBITU(u, 63), 0);
  EXPECT_LT(u, 0);
  VBITU(u, 63);
  EXPECT_EQ(u, 0x55);
  EXPECT_EQ(VBITS(0, 63), INT64_MIN);

  // The decimal digits are read as bits, with the leading one of the n digits as bit 1: 10110 sets
  // bits 1, 3 and 4, so 2 + 8 + 16 = 26. The sign is ignored.
  EXPECT_EQ(IDECBIT(5, 10110), 26);
  EXPECT_EQ(IDECBIT(3, -101), 10);
  EXPECT_EQ(IDECBIT(2, 1000), 2);  // 10^n or more sets bit 1
  EXPECT_EQ(IDECBIT(0, 5), 0);
  // The magnitude of INT64_MIN does not fit into int64_t, so dropping the sign by plain negation
  // would overflow.
  EXPECT_EQ(IDECBIT(25, INT64_MIN), IDECBIT(25, INT64_MIN));
}

}  // namespace

namespace {

// Any cursor and end, however wrong, give a status and never touch memory
// outside the texts.
TEST(Readers, AnyCursorIsSafe) {
  // The empty text puts every position outside it, and the 70 nines exceed the 50 characters a
  // real number token may use.
  const std::string texts[] = {"", " ", "12,34 5.5e1 abc", std::string(70, '9'), ",,,", "1,2,3;x"};
  const std::int64_t positions[] = {-5, 0, 1, 2, 7, 16, 80};
  for (const std::string& t : texts) {
    for (std::int64_t p0 : positions) {
      for (std::int64_t e0 : positions) {
        std::int64_t pos = p0, end = e0, iv = 0;
        int st = READI(t, pos, end, iv);
        EXPECT_TRUE(st == 0 || st == 1);
        // The readers change both the cursor and the end through their arguments, so both are
        // reset before each call.
        pos = p0;
        end = e0;
        double rv = 0;
        st = READR(t, pos, end, rv);
        EXPECT_TRUE(st == 0 || st == 1);
        pos = p0;
        end = e0;
        st = READR_Z('r', t, pos, end, rv);
        EXPECT_TRUE(st == 0 || st == 1);
        std::string w(8, ' ');
        pos = p0;
        end = e0;
        // More characters are requested than the word holds; its size has to stay 8.
        READT(t, pos, end, w, 20);
        EXPECT_EQ(w.size(), 8u);
        pos = p0;
        end = e0;
        TEXT_BIS_ZEICHEN(';', t, pos, end, w, 20);
        EXPECT_EQ(w.size(), 8u);
        std::string out(t);
        std::int64_t e = p0;
        ATEXT(out, e, t, p0, e0);
        EXPECT_EQ(out.size(), t.size());
      }
    }
  }
}

}  // namespace

namespace {

TEST(TextMeasure, HugeRangesEndAtTheText) {
  // The range must be cut to the text before scanning, since stepping through about 2^63 columns
  // would not finish. IFB still reports the uncut end plus one, which halving keeps from
  // overflowing.
  EXPECT_EQ(LENG("ab  ", INT64_MIN / 2, INT64_MAX / 2), 2);
  EXPECT_EQ(IFB("   ", INT64_MIN / 2, INT64_MAX / 2), INT64_MAX / 2 + 1);
}

}  // namespace
