// The DXF reader's texts and block references: the code conversions of
// single-line and multiline texts, the placement of texts by their
// justification, their heights, widths and fonts, attribute definitions and
// attributes, and blocks inserted rotated, as arrays, nested, by their exact
// name, and a block that inserts itself.
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "drawing/einheiten.h"
#include "tests/dxf/lesetest.h"

namespace {

using lesetest::entitaeten;
using lesetest::gruppen;
using lesetest::mit_bloecken;
using G = std::vector<std::pair<int, std::string>>;

constexpr char kDurchmesser = static_cast<char>(0xD8);

// A text element as stored: point, angle, text, the digits of its attribute
// word, its expansion and spacing.
struct Txt {
  double x, y, winkel;
  std::string text;
  std::int64_t h, v, index, breite, pfad, farbe;
  double expansion, abstand, hoehe;
};

class LesenText : public lesetest::Lesen {
 protected:
  void SetUp() override {
    Lesen::SetUp();
    SONDERZEICHEN.z[1] = kDurchmesser;
  }
  static std::vector<Txt> texte() {
    std::vector<Txt> v;
    for (auto r : zeilen(kdb::TYP_TEXT)) {
      const std::int64_t w = E_FELD.I(r, 2), p = E_FELD.I(r, 9);
      auto d = [&](int k) {
        std::int64_t z = 0;
        INTGET(w, k, z);
        return z;
      };
      v.push_back({P_FELD.X(p), P_FELD.Y(p), E_FELD.R(r, 1),
                   std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))), d(1), d(2), d(3), d(4), d(9),
                   d(7) + 10 * d(8) + 100 * d(10), std::bit_cast<double>(E_FELD.I(r, 10)),
                   std::bit_cast<double>(E_FELD.I(r, 11)), E_FELD.R(r, 2)});
    }
    return v;
  }
  static std::vector<std::vector<double>> linien() {
    std::vector<std::vector<double>> l;
    for (const auto& e : art("LINE")) {
      std::vector<double> w;
      for (double x : e.werte) w.push_back(std::round(x * 1e9) / 1e9 + 0.0);
      l.push_back(w);
    }
    return l;
  }
};

TEST_F(LesenText, PercentCodes) {
  const struct {
    std::string ein, aus;
  } faelle[] = {
      {"25%%c", std::string("25") + kDurchmesser},
      {"%%p0.00", "~0.00"},
      {"100%%%", "100%"},
      {"%%065BC", "ABC"},
      {"%%Uunter%%u %%ostrich%%K", "unter strich"},
      {"20%%D", "20\xB0"},
      // Control characters become a blank: a NUL or line end would cut or
      // break the line.
      {"a%%010b%%000c", "a b c"},
      // Not a number: the conversion stops there.
      {"%%zz1 %%c", "zz1 %%c"},
      // Control characters in caret form: a tab comes back, the others
      // become a blank; "^ " is the caret.
      {"a^Ib 2^ 3^@", "a\tb 2^3 "},
  };
  for (const auto& f : faelle) {
    std::string t = f.ein;
    DXFI_TEXTCODES(t);
    EXPECT_EQ(t, f.aus) << f.ein;
  }
}

TEST_F(LesenText, MultilineTextCodes) {
  const struct {
    std::string ein, aus;
  } faelle[] = {
      {"{\\fArial|b1|i0|c0|p34;Plan}\\PGrundriss", "Plan Grundriss"},
      {"\\S1/2;", ""},
      {"\\H2.5x;Text", "Text"},
      {"Tr\\U+00E4ger", "Tr\xE4ger"},
      // The key in either case: ezdxf and others write capitals.
      {"Stra\\U+00DFe Stra\\U+00dfe", "Stra\xDF" "e Stra\xDF" "e"},
      {"\\U+2300 12", std::string(1, kDurchmesser) + " 12"},
      {"5 \\U+20AC", "5 \x80"},
      {"\\U+1234x", "x"},  // a key not known: nothing
      {"\\Lunter\\l \\~x \\Qy", "unter x \\Qy"},  // no ";": the code stays
      {"a\\Xb\\Nc", "abNc"},
      {"Mtext^Jmit Zeilen", "Mtext mit Zeilen"},
  };
  for (const auto& f : faelle) {
    std::string t = f.ein;
    DXFI_MTEXTCODES(t);
    EXPECT_EQ(t, f.aus) << f.ein;
  }
}

TEST_F(LesenText, TextsPlacedByTheirJustification) {
  // Plan scale 1:100: a height of 0.3 is 3 mm on paper.
  const G kopf = {{0, "TEXT"}, {40, "0.3"}, {10, "1"}, {20, "2"}, {11, "5"}, {21, "6"}};
  const struct {
    G gruppen;
    double x, y, winkel;
    std::int64_t h, v;
  } faelle[] = {
      {{{50, "30"}}, 1, 2, 30, 0, 0},
      {{{72, "1"}, {73, "0"}}, 5, 6, 0, 2, 0},        // centre at the second point
      {{{72, "2"}, {73, "1"}}, 5, 6, 0, 3, 5},        // right, bottom
      {{{72, "0"}, {73, "3"}}, 5, 6, 0, 0, 1},        // top left at the second point
      {{{72, "3"}, {73, "2"}, {50, "10"}}, 1, 2, 45, 0, 0},  // aligned: first to second point
      {{{72, "5"}}, 1, 2, 45, 0, 0},                  // fit: the same
      {{{72, "4"}, {50, "90"}}, 5, 6, 90, 2, 3},      // middle: at the middle point
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    G g = kopf;
    g.insert(g.end(), f.gruppen.begin(), f.gruppen.end());
    g.push_back({1, "Decke"});
    ASSERT_EQ(lesen(entitaeten(g)), kdxf::Ende::normal);
    const auto t = texte();
    ASSERT_EQ(t.size(), 1u) << f.gruppen[0].second;
    EXPECT_NEAR(t[0].x, f.x, 1e-9);
    EXPECT_NEAR(t[0].y, f.y, 1e-9);
    EXPECT_NEAR(t[0].winkel, f.winkel, 1e-9);
    EXPECT_EQ(t[0].h, f.h) << f.gruppen[0].second;
    EXPECT_EQ(t[0].v, f.v) << f.gruppen[0].second;
    EXPECT_EQ(t[0].text, "Decke");
  }
}

TEST_F(LesenText, HeightsWidthsFontsAndLength) {
  // TEXT counts the upper bounds in, ATTDEF the lower ones; index 0 keeps
  // the exact height on paper.
  const struct {
    const char* art;
    const char* hoehe;
    std::int64_t index;
  } faelle[] = {{"TEXT", "0.3", 2}, {"ATTDEF", "0.3", 1}, {"TEXT", "0.1", 0},
                {"TEXT", "2", 0},   {"ATTDEF", "0.14", 0}, {"TEXT", "0.25", 1}};
  G g;
  for (const auto& f : faelle) g.insert(g.end(), {{0, f.art}, {40, f.hoehe}, {1, "x"}, {2, "TAG"}});
  ASSERT_EQ(lesen(entitaeten(g)), kdxf::Ende::normal);
  auto t = texte();
  ASSERT_EQ(t.size(), std::size(faelle));
  for (std::size_t k = 0; k < t.size(); ++k) {
    EXPECT_EQ(t[k].index, faelle[k].index) << k;
    if (faelle[k].index == 0) {
      EXPECT_NEAR(t[k].hoehe, std::stod(faelle[k].hoehe) / 100, 1e-12) << k;
    }
  }
  // An ATTDEF shows its tag, never its default value or prompt.
  EXPECT_EQ(t[1].text, "TAG");
  EXPECT_EQ(t[0].text, "x");
  // Width factors limited to 0.5 .. 5, the oblique angle, a style not in
  // the table, a text of 100 characters; a blank text makes nothing.
  E_FELD.clear();
  P_FELD.clear();
  T_FELD.clear();
  ASSERT_EQ(lesen(entitaeten({{0, "TEXT"}, {41, "0.2"}, {1, "a"}, {0, "TEXT"}, {41, "8"}, {51, "15"}, {7, "FEHLT"},
                              {1, std::string(100, 'b')}, {0, "TEXT"}, {1, "   "}})),
            kdxf::Ende::normal);
  t = texte();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].expansion, 0.5);
  EXPECT_EQ(t[1].expansion, 5.0);
  EXPECT_EQ(t[1].text, std::string(80, 'b'));
  const auto r = zeilen(kdb::TYP_TEXT);
  EXPECT_EQ(E_FELD.I(E_FELD.I(r[1], 4), 9), 1);  // italic
  EXPECT_EQ(E_FELD.I(E_FELD.I(r[0], 4), 9), 0);
  ASSERT_EQ(art("TEXT").size(), 2u);
  EXPECT_EQ(art("TEXT")[1].werte[4], -1);  // "V_Line": no font of the table
}

// The plan check behind the scale asks the file system for its free space:
// a text, of each kind, looks at the plan at most once (a large drawing
// holds tens of thousands of texts).
TEST_F(LesenText, EachTextAsksThePlanAtMostOnce) {
  static int gefragt = 0;
  G g;
  for (int k = 0; k < 50; ++k) {
    const std::string y = std::to_string(k);
    g.insert(g.end(), {{0, "TEXT"}, {20, y}, {40, "0.25"}, {1, "Decke"}, {0, "MTEXT"}, {20, y}, {40, "0.25"},
                       {1, "Wand"}, {0, "ATTDEF"}, {20, y}, {40, "0.25"}, {1, "1"}, {2, "NR"}});
  }
  gefragt = 0;
  kdb::svc.check = [](std::int64_t) {
    ++gefragt;
    return 0;
  };
  const kdxf::Ende e = lesen(entitaeten(g));
  kdb::svc.check = nullptr;
  ASSERT_EQ(e, kdxf::Ende::normal);
  ASSERT_EQ(texte().size(), 150u);
  EXPECT_LE(gefragt, 150);
}

TEST_F(LesenText, LineWidthOfOldFilesFollowsTheColour) {
  // No HEADER section: the version stays as set (0 without one).
  for (const std::int64_t version : {0, 1009, 1015}) {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    DXF_VERSION = version;
    ASSERT_EQ(lesen(entitaeten({{0, "TEXT"}, {62, "3"}, {370, "100"}, {1, "a"}})), kdxf::Ende::normal);
    const auto t = texte();
    ASSERT_EQ(t.size(), 1u);
    const std::int64_t c = t[0].farbe;
    if (version <= 1009) EXPECT_EQ(t[0].breite, c >= 1 && c <= 9 ? c : 1) << c;
    else EXPECT_EQ(t[0].breite, DXFI_LINEWEIGHT(100));
  }
}

TEST_F(LesenText, MultilineTexts) {
  kdb::psvc.gqtxx = &lesetest::textmass;  // 0.1 a character
  ASSERT_EQ(lesen(entitaeten({
                // Attachment 5, rotation 90 degrees, the long text's head in
                // group 3 not taken, line spacing 2.
                {0, "MTEXT"}, {10, "1"}, {20, "1"}, {40, "0.3"}, {71, "5"}, {50, "1.5707963267948966"},
                {3, std::string(250, 'x')}, {1, "{\\H1.2;Plan}\\PGrundriss"}, {44, "2"},
                // A later direction (0, -1) decides; spacing 0.5, drawn downwards.
                {0, "MTEXT"}, {50, "1.5707963267948966"}, {11, "0"}, {21, "-1"}, {71, "10"}, {44, "0.5"},
                {72, "3"}, {1, "B"},
                // Spacing 10 taken as 4; a box narrower than the text narrows it.
                {0, "MTEXT"}, {44, "10"}, {41, "1"}, {1, "Bewehrung oben"},
                {0, "MTEXT"}, {41, "1000"}, {1, "Bewehrung"},
            })),
            kdxf::Ende::normal);
  kdb::psvc.gqtxx = nullptr;
  const auto t = texte();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "Plan Grundriss");
  EXPECT_EQ(t[0].h, 2);
  EXPECT_EQ(t[0].v, 3);
  EXPECT_NEAR(t[0].winkel, 90, 1e-6);
  EXPECT_EQ(t[0].index, 1);  // 3 mm: lower bounds
  EXPECT_DOUBLE_EQ(t[0].abstand, 0.125);
  EXPECT_EQ(t[0].pfad, 0);
  EXPECT_NEAR(t[1].winkel, 270, 1e-9);
  EXPECT_EQ(t[1].h, 0);
  EXPECT_EQ(t[1].v, 0);
  EXPECT_DOUBLE_EQ(t[1].abstand, -0.125);
  EXPECT_EQ(t[1].pfad, 3);
  EXPECT_DOUBLE_EQ(t[2].abstand, 0.375);
  EXPECT_NEAR(t[2].expansion, 1.0 / 1.4, 1e-12);  // 1.4 wide into a box of 1
  EXPECT_EQ(t[3].expansion, 1.0);  // a wide box does not stretch the text
}

TEST_F(LesenText, BlocksRotatedArrayedNestedAndByExactName) {
  const G linie = {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}};
  ASSERT_EQ(lesen(mit_bloecken(
                {{"B", linie}, {"P", {{0, "POINT"}, {10, "0"}, {20, "0"}}},
                 // A holds B at (1, 0), scale 2, turned by 90 degrees.
                 {"A", {{0, "INSERT"}, {2, "B"}, {10, "1"}, {20, "0"}, {41, "2"}, {42, "2"}, {50, "90"}}},
                 {"*D10", {{0, "LINE"}, {10, "7"}, {11, "7"}, {21, "1"}}},
                 {"*D1", {{0, "LINE"}, {10, "8"}, {11, "8"}, {21, "1"}}}},
                {{0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "0"}, {50, "90"},
                 {0, "INSERT"}, {2, "P"}, {10, "0"}, {20, "-20"}, {70, "3"}, {71, "2"}, {44, "5"}, {45, "2"},
                 {0, "LINE"}, {10, "-1"}, {20, "-1"}, {11, "-2"}, {21, "-2"},
                 {0, "INSERT"}, {2, "A"}, {10, "10"}, {20, "10"}, {41, "3"}, {42, "3"}, {50, "90"},
                 {0, "INSERT"}, {2, "*D1"}, {0, "INSERT"}, {2, "AB"}, {0, "INSERT"}, {2, ""}})),
            kdxf::Ende::normal);
  const std::vector<std::vector<double>> soll = {
      {10, 0, 10, 1},      // rotated about the insertion point
      {-1, -1, -2, -2},    // after the array: at its own place
      {10, 13, 4, 13},     // nested: scales multiplied, rotations added
      {8, 0, 8, 1},        // *D1 exactly, not *D10
  };
  EXPECT_EQ(linien(), soll);
  // The array: columns outer, rows inner.
  std::vector<std::vector<double>> p;
  for (const auto& e : art("POINT")) p.push_back(e.werte);
  EXPECT_EQ(p, (std::vector<std::vector<double>>{{0, -20}, {0, -18}, {5, -20}, {5, -18}, {10, -20}, {10, -18}}));
}

TEST_F(LesenText, BlockValuesSpaceAndTheLayerZero) {
  const G inhalt = {{0, "LINE"}, {8, "0"}, {11, "1"}, {0, "LINE"}, {8, "0"}, {62, "5"}, {11, "2"}};
  DXF_BEREICH = 0;
  ASSERT_EQ(lesen(mit_bloecken({{"B", inhalt}}, {{0, "INSERT"}, {8, "X"}, {62, "3"}, {2, "B"},
                                                  {0, "INSERT"}, {67, "1"}, {62, "2"}, {2, "B"},
                                                  {0, "LINE"}, {67, "0"}, {8, "0"}, {62, "0"}, {11, "3"}})),
            kdxf::Ende::normal);
  const auto l = art("LINE");
  // The paper-space INSERT made nothing; the LINE after it with colour 0
  // (BYBLOCK) outside every INSERT gets the start value 1 again.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].farbe, DXFI_ACI(3));  // layer 0 in the block: the INSERT's colour
  EXPECT_EQ(l[1].farbe, DXFI_ACI(5));
  EXPECT_EQ(l[2].farbe, 1);
}

TEST_F(LesenText, AttributesBeforeTheBlocksElements) {
  const G block = {{0, "ATTDEF"}, {2, "POS"}, {1, "0"}, {3, "Position?"}, {0, "LINE"}, {11, "1"}};
  ASSERT_EQ(lesen(mit_bloecken({{"B", block}},
                               {{0, "INSERT"}, {66, "1"}, {2, "B"}, {10, "5"}, {20, "5"},
                                {0, "ATTRIB"}, {10, "1"}, {20, "1"}, {11, "3"}, {21, "1"}, {72, "1"}, {2, "POS"},
                                {1, "12"}, {70, "1"}, {40, "0.3"},
                                {0, "ATTRIB"}, {10, "2"}, {20, "2"}, {2, "B"}, {1, "%%c12"},
                                {0, "ATTRIB"}, {10, "3"}, {20, "3"}, {1, " "},
                                {0, "SEQEND"}, {8, "0"},
                                {0, "LINE"}, {10, "9"}, {11, "9"}})),
            kdxf::Ende::normal);
  const auto t = texte();
  ASSERT_EQ(t.size(), 2u);  // the ATTDEF inside the block and the blank value make none
  EXPECT_EQ(t[0].text, "12");
  EXPECT_NEAR(t[0].x, 3, 1e-12);
  EXPECT_EQ(t[0].h, 2);
  EXPECT_EQ(t[0].index, 1);
  EXPECT_EQ(t[1].text, std::string(1, kDurchmesser) + "12");
  EXPECT_NEAR(t[1].x, 2, 1e-12);  // no group 72: left at its first point
  EXPECT_EQ(t[1].h, 0);
  // Attribute texts come first, then the block's line, then the LINE after.
  const auto tz = zeilen(kdb::TYP_TEXT), kz = zeilen(20);
  ASSERT_EQ(kz.size(), 2u);
  EXPECT_LT(tz[1], kz[0]);
  EXPECT_EQ(linien(), (std::vector<std::vector<double>>{{5, 5, 6, 5}, {9, 0, 9, 0}}));
}

TEST_F(LesenText, BrokenBlocksEndWithTheErrorEnd) {
  // A block that inserts itself (twice, so an unbounded recursion would
  // also multiply): stopped at 64 levels with a message.
  EXPECT_EQ(lesen(mit_bloecken({{"S", {{0, "LINE"}, {11, "1"}, {0, "INSERT"}, {2, "S"}, {0, "INSERT"}, {2, "S"}}}},
                               {{0, "INSERT"}, {2, "S"}})),
            kdxf::Ende::fehler);
  EXPECT_TRUE(gezeigt("Block S: mehr als 64 Einf\xFCgungen ineinander"));
  EXPECT_TRUE(gezeigt("error in insert"));
  EXPECT_EQ(zeilen(20).size(), 64u);  // what was drawn before stays
  EXPECT_EQ(kdxf::LESEZUSTAND.blocktiefe, 0);
  // The file ends inside an attribute sequence.
  EXPECT_EQ(lesen(gruppen({{0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "B"}, {0, "ATTRIB"}, {1, "12"},
                           {0, "LINE"}, {11, "1"}})),
            kdxf::Ende::fehler);
  EXPECT_TRUE(gezeigt("error in insert"));
}

}  // namespace
