// Text search and editing.
#include "core/base/textsearch.h"

#include <gtest/gtest.h>

#include "core/base/fixtext.h"

namespace {

using kbase::L1;
using std::int64_t;

// Positions are 1-based and inclusive, and the end of 100 is cut to the text. The umlauts ä, ö and
// ü change case, while ß and é stay as they are.
TEST(TextSearch, UpcharLatin1) {
  std::string t = L1("aäöüß-zé");
  UPCHAR(t, 1, 100);
  EXPECT_EQ(t, L1("AÄÖÜß-Zé"));
  std::string part = "abcd";
  // A start of 0 is treated as the first character, so the range 0 to 2 changes two characters,
  // not three.
  UPCHAR(part, 0, 2);
  EXPECT_EQ(part, "ABcd");
}

TEST(TextSearch, Index1AndIndexx) {
  // The result is an absolute position in the text, not an offset from the start of the range: the
  // a at 1 lies before the range, so the hit is 4.
  EXPECT_EQ(INDEX1("abcabc", 2, 6, "xa", 2), 4);
  EXPECT_EQ(INDEX1("abcabc", 2, 3, "a", 1), 0);
  EXPECT_EQ(INDEX1("abc", 1, 3, "a", 0), 0);
  EXPECT_EQ(INDEX1("abc", 3, 1, "a", 1), 0);
  // The whole key must fit in the searched range. AB occupies 3 and 4, so ending the range at 3
  // gives 0.
  EXPECT_EQ(INDEXX("XXAB", 1, 4, "AB", 1, 2), 3);
  EXPECT_EQ(INDEXX("XXAB", 1, 3, "AB", 1, 2), 0);
  // Only AAB, characters 2 to 4 of the key argument, is looked for. The attempt at 1 fails on its
  // third character, and the search must resume at 2 to find the overlapping match.
  EXPECT_EQ(INDEXX("AAAB", 1, 4, "-AAB-", 2, 4), 2);
  EXPECT_EQ(INDEXX("AB", 1, 2, "AB", 2, 1), 0);
  EXPECT_EQ(INDEXX("AB", 1, 9, "ABC", 1, 3), 0);
}

TEST(TextSearch, Cmpst) {
  int64_t r = 9;
  CMPST("ABC", 3, "ABC  ", 5, r);
  EXPECT_EQ(r, 0);
  CMPST("ABC", 3, "ABD", 3, r);
  EXPECT_EQ(r, -1);
  // The lengths limit the comparison, so the D behind the third character has no influence.
  CMPST("ABCD", 3, "ABC", 3, r);
  EXPECT_EQ(r, 0);
  CMPST(L1("Ä"), 1, "Z", 1, r);  // unsigned codes: 196 > 90
  EXPECT_EQ(r, 1);
  CMPST("AB", 2, "AB\x01", 3, r);  // blank padding is above the control character
  EXPECT_EQ(r, 1);
}

TEST(TextSearch, ReplaceAndFillCharacters) {
  std::string t = "a-b-c-d";
  RPCHAR('-', '+', t, 3, 100);
  EXPECT_EQ(t, "a-b+c+d");
  RPTST('*', t, 2, 3);
  EXPECT_EQ(t, "a**+c+d");
  // A start behind the end is an empty range; the bounds are not swapped.
  RPTST('*', t, 5, 4);
  EXPECT_EQ(t, "a**+c+d");
  RPTST('#', t, 6, 50);  // kept inside the text
  EXPECT_EQ(t, "a**+c##");
}

TEST(TextSearch, TextErsetzen) {
  struct Case {
    const char* text;
    const char* key;
    const char* rep;
    int64_t searched;
    const char* expected;
  };
  // The replacement overwrites in place and the rest of the text is not shifted. #PROJ stands at 9
  // to 13: ABC is padded with blanks to these five columns, while ABCDEFGH runs on to 16 and is
  // followed by a blank at 17, so only the last e of Ende remains. The key must lie completely
  // within the searched length.
  const Case cases[] = {
      {"Projekt #PROJ Ende", "#PROJ", "ABC", 18, "Projekt ABC   Ende"},
      {"Projekt #PROJ Ende", "#PROJ", "ABCDEFGH", 18, "Projekt ABCDEFGH e"},
      {"x #PROJ", "#PROJ", "ABCDEFGH", 7, "x ABCDE"},
      {"x #PROJ y", "#PROJ", "   ", 9, "x       y"},
      {"x #PROJ y", "#PROJ", "ABC", 5, "x #PROJ y"},
      {"x #PROJ y", "#DATUM", "ABC", 9, "x #PROJ y"},
  };
  for (const Case& c : cases) {
    std::string t(c.text);
    std::string k(c.key), r(c.rep);
    TEXT_ERSETZEN(k, static_cast<int64_t>(k.size()), r, static_cast<int64_t>(r.size()), t, c.searched);
    EXPECT_EQ(t, c.expected) << c.text << " / " << c.rep;
  }
}

TEST(TextSearch, TextPlatzhalter) {
  std::string t = kbase::pad("Nr. #i Ende", 20);
  TEXT_PLATZHALTER("#i", 2, "", 42, t, 20);
  EXPECT_EQ(t, kbase::pad("Nr. 42 Ende", 20));
  // Here the rest of the text does move: #f8.2 takes six columns, 3.14 only four, so " m" shifts
  // left and blanks fill the end.
  t = kbase::pad("x=#f8.2 m", 16);
  TEXT_PLATZHALTER("#f", 2, "", 3.14159, t, 16);
  EXPECT_EQ(t, kbase::pad("x=3.14 m", 16));
  t = kbase::pad("Name: #N, fertig", 20);
  // For #N the number is the count of characters taken from the text argument, so 3 gives Mei.
  TEXT_PLATZHALTER("#N", 2, "Meier     ", 3, t, 20);
  EXPECT_EQ(t, kbase::pad("Name: Mei, fertig", 20));
  t = kbase::pad("#N!", 6);
  TEXT_PLATZHALTER("#N", 2, "Langername", 10, t, 6);
  EXPECT_EQ(t, "Langer");  // nothing beyond the text's length
  // A format that cannot be used, or a wider value, leaves the text alone.
  const char* bad[] = {"v #fq9 z", "v #f20.3 z", "v #fi5 z", "v #f( z"};
  for (const char* b : bad) {
    t = b;
    TEXT_PLATZHALTER("#f", 2, "", 1.5, t, static_cast<int64_t>(t.size()));
    EXPECT_EQ(t, b);
  }
  std::string big(1025, ' ');
  big.replace(0, 2, "#i");
  TEXT_PLATZHALTER("#i", 2, "", 7, big, 1025);
  EXPECT_EQ(big.substr(0, 2), "#i");
}

TEST(TextSearch, MovingParts) {
  std::string t = "0123456789";
  TEXT_TEIL_SETZEN(std::string(t), 3, 5, t, 1, 10);
  EXPECT_EQ(t, "234       ");
  t = "0123456789";
  // Source and target overlap here, and the result must equal that of the call above, which reads
  // from a separate copy.
  TEXT_TEIL_SETZEN(t, 3, 5, t, 1, 10);  // the same text as source and target
  EXPECT_EQ(t, "234       ");
  std::string target = "abcdef";
  TEXT_TEIL_SETZEN("XYZ", 1, 3, target, 5, 6);  // does not fit: only what fits
  EXPECT_EQ(target, "abcdXY");
  TEXT_TEIL_SETZEN("XYZ", 4, 5, target, 1, 6);  // a behind the source
  EXPECT_EQ(target, "abcdXY");
  TEXT_TEIL_SETZEN("XYZ", 1, 3, target, 7, 9);  // target shorter than c
  EXPECT_EQ(target, "abcdXY");

  target = "abcdef";
  TEXT_TEIL_KOPIEREN("XYZ", 2, 3, target, 5);
  EXPECT_EQ(target, "abcdYZ");
  TEXT_TEIL_KOPIEREN("XYZ", 1, 3, target, 5);
  EXPECT_EQ(target, "abcdXY");

  target = "......";
  // Unlike UPCHAR, this conversion leaves ä in lower case.
  TEXT_GROSS_KOPIEREN(L1("aB1ä"), 1, 4, target, 2);
  EXPECT_EQ(target, L1(".AB1ä."));

  std::string into(14, '.');
  // b goes in as the last column that may be written and comes back as the last one used: 3 + 4 -
  // 1 = 6.
  int64_t b = 3 + 9;
  TEXT_EINSETZEN("WXYZ", into, 3, b);
  EXPECT_EQ(b, 6);
  EXPECT_EQ(into, "..WXYZ........");
  b = 4;
  TEXT_EINSETZEN("WXYZ", into, 3, b);
  EXPECT_EQ(into, "..WXYZ........");
  // With room for column 3 alone, the p is written and the q dropped.
  b = 3;
  TEXT_EINSETZEN("pq", into, 3, b);
  EXPECT_EQ(into, "..pXYZ........");
}

}  // namespace

namespace {

// Ranges far outside the texts change nothing outside them and end at once.
TEST(TextSearch, WildRangesAreSafe) {
  // The extremes are halved so that sums and differences stay representable: (2^62 - 1) + 2^62 is
  // exactly INT64_MAX.
  const std::int64_t values[] = {INT64_MIN / 2, -3, 0, 1, 3, 9, INT64_MAX / 2};
  for (std::int64_t a : values) {
    for (std::int64_t b : values) {
      std::string t = "abcdef";
      UPCHAR(t, a, b);
      RPCHAR('A', 'x', t, a, b);
      RPTST('-', t, a, b);
      TEXT_TEIL_SETZEN("uvw", a, b, t, a, b);
      TEXT_TEIL_KOPIEREN("uvw", a, b, t, b);
      TEXT_GROSS_KOPIEREN("uvw", a, b, t, a);
      // TEXT_EINSETZEN writes its last argument back, so it gets a copy and the calls below still
      // see the intended b.
      std::int64_t bb = b;
      TEXT_EINSETZEN("uvw", t, a, bb);
      EXPECT_EQ(t.size(), 6u);
      std::int64_t r = 0;
      CMPST(t, a, "abc", b, r);
      EXPECT_TRUE(r >= -1 && r <= 1);
      EXPECT_GE(INDEX1(t, a, b, "ab", 2), 0);
      EXPECT_GE(INDEXX(t, a, b, "abc", a, b), 0);
    }
  }
}

}  // namespace
