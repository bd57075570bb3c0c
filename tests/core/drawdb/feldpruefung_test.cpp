#include "core/drawdb/feldpruefung.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "drawdb_support.h"

using namespace dbtest;

namespace {

class Feldpruefung : public DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    PLANKOPF = {};
    PLANKOPF.zeilen = kdb::kKopfWorte;
    MATTEN_KATALOG = {};
    MATTEN_VERLEGEART = 0;
  }
  void TearDown() override {
    PLANKOPF = {};
    MATTEN_KATALOG = {};
    DrawdbTest::TearDown();
  }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Real variables behind header words 221 and 222 (the FE module binds its
// own in the program).
double kopfwerte[2] = {};

// A sound little plan: an edge, a line with its continuation row, a text
// with its line, a mark and a circle; two points, a vector and a constant;
// one mesh type.
struct Plan {
  std::int64_t kante, linie, folge, text, marke, kreis, a, b;
};
Plan plan_anlegen() {
  Plan p{};
  p.a = point(0, 0);
  p.b = point(1, 0);
  p.kante = element(kdb::TYP_KANTE, {{7, p.a}, {8, p.b}});
  p.linie = element(kdb::TYP_LINIE, {{7, p.a}, {8, p.b}});
  p.folge = continuation(p.linie, kdb::TYP_LINIE, {});
  p.text = element(kdb::TYP_TEXT, {{9, p.a}, {8, text_line("Ansicht S\xFC" "d\tA")}});
  p.marke = element(kdb::TYP_MARKE, {{7, p.a}});
  p.kreis = element(kdb::TYP_KREIS, {{7, p.a}, {8, p.b}, {11, 1}});  // centre and a point on it
  std::int64_t v = -1;
  double x = 2, y = 3;
  EXPECT_EQ(PKTEIN(v, x, y), 0);
  P_FELD.I(v, 1) = kdb::PT_VEKTOR;
  P_FELD.I(v, 2) = 4;
  auto& k = MATTEN_KATALOG;
  k.anzahl = 1;
  for (std::int64_t prop = 1; prop <= kdb::kMeshProps; ++prop) k.wert(1, prop) = 0.1 * double(prop);
  k.wert(1, 12) = -6.0;  // double bars
  return p;
}

// Every table's damage found where it is, and nothing else: each case
// damages one value of the sound plan.
TEST_F(Feldpruefung, EachDamageIsFoundInItsTableAndNothingElse) {
  struct Fall {
    const char* name;
    std::function<void(const Plan&)> schaden;
    std::vector<std::int64_t> elemente, punkte, zeilen, matten;
    std::vector<int> kopf;
  };
  const std::vector<Fall> faelle = {
      {"sound", [](const Plan&) {}, {}, {}, {}, {}, {}},
      {"hidden layers", [](const Plan& p) { E_FELD.I(p.kante, 6) = -2, E_FELD.I(p.linie, 6) = -1; }, {}, {}, {}, {}, {}},
      {"removal head and continuation",
       [](const Plan& p) { E_FELD.I(p.linie, 1) = 1030, E_FELD.I(p.folge, 1) = -1030; }, {}, {}, {}, {}, {}},
      // A live head whose continuation row is marked: its chain is broken.
      {"removal continuation alone", [](const Plan& p) { E_FELD.I(p.folge, 1) = -1030; }, {2}, {}, {}, {}, {}},
      {"layer out of range", [](const Plan& p) { E_FELD.I(p.text, 6) = std::int64_t{1} << 40; }, {4}, {}, {}, {}, {}},
      {"layer out of range, hidden",
       [](const Plan& p) { E_FELD.I(p.kante, 6) = -(std::int64_t{1} << 40); }, {1}, {}, {}, {}, {}},
      {"point type", [](const Plan& p) { P_FELD.I(p.b, 1) = 11; }, {}, {2}, {}, {}, {}},
      {"point scale", [](const Plan& p) { P_FELD.I(p.a, 2) = 10; }, {}, {1}, {}, {}, {}},
      {"vector number", [](const Plan&) { P_FELD.I(3, 2) = 0; }, {}, {3}, {}, {}, {}},
      {"point counter", [](const Plan& p) { P_FELD.I(p.b, 5) = -1; }, {}, {2}, {}, {}, {}},
      {"point status", [](const Plan& p) { P_FELD.I(p.a, 3) = -5; }, {}, {1}, {}, {}, {}},
      {"vector NaN", [](const Plan&) { P_FELD.Y(3) = kNaN; }, {}, {3}, {}, {}, {}},
      {"text NUL", [](const Plan&) { T_FELD.line(1)[20] = '\0'; }, {}, {}, {1}, {}, {}},
      {"text byte without character", [](const Plan&) { T_FELD.line(1)[2] = char(0x8D); }, {}, {}, {1}, {}, {}},
      {"mesh width negative", [](const Plan&) { MATTEN_KATALOG.wert(1, 1) = -2.3; }, {}, {}, {}, {1}, {}},
      {"mesh NaN", [](const Plan&) { MATTEN_KATALOG.wert(1, 14) = kNaN; }, {}, {}, {}, {1}, {}},
      {"mesh name", [](const Plan&) { MATTEN_KATALOG.namen[3] = '\x01'; }, {}, {}, {}, {1}, {}},
      {"mesh laying kind", [](const Plan&) { MATTEN_VERLEGEART = 7; }, {}, {}, {}, {1}, {}},
      // A negative self-weight is a load upwards, not damage.
      {"self-weight negative, direction NaN",
       [](const Plan&) { PLANKOPF.set_r8(221, -0.18), PLANKOPF.set_r8(222, kNaN); }, {}, {}, {}, {}, {222}},
      {"self-weight NaN", [](const Plan&) { PLANKOPF.set_r8(221, kNaN); }, {}, {}, {}, {}, {221}},
      // Columns written in one form only.
      {"mark column 10", [](const Plan& p) { E_FELD.I(p.marke, 10) = -1; }, {5}, {}, {}, {}, {}},
      {"mark column 11", [](const Plan& p) { E_FELD.I(p.marke, 11) = 1; }, {5}, {}, {}, {}, {}},
      // Early plans of this version hold other values there.
      {"mark column 8", [](const Plan& p) { E_FELD.I(p.marke, 8) = p.b; }, {}, {}, {}, {}, {}},
      {"circle column 10", [](const Plan& p) { E_FELD.I(p.kreis, 10) = -1; }, {6}, {}, {}, {}, {}},
      {"circle kind 0", [](const Plan& p) { E_FELD.I(p.kreis, 11) = 0; }, {6}, {}, {}, {}, {}},
      {"circle kind 7", [](const Plan& p) { E_FELD.I(p.kreis, 11) = 7; }, {6}, {}, {}, {}, {}},
      {"circle kind 6", [](const Plan& p) { E_FELD.I(p.kreis, 11) = 6; }, {}, {}, {}, {}, {}},
      // A plan of an older version may hold other values there.
      {"mark and circle column 10 of an older plan",
       [](const Plan& p) {
         PLANKOPF.datenversion = kdb::kProgrammVersion - 1;
         E_FELD.I(p.marke, 10) = -1, E_FELD.I(p.kreis, 10) = -1;
       },
       {}, {}, {}, {}, {}},
      // Save stamps: a date and a time, or never stamped (zeros).
      {"save stamp flipped",
       [](const Plan&) {
         const std::int64_t t[7] = {13, 12, 2026, 10, 20, 30, 0};
         for (int i = 0; i < 7; ++i) PLANKOPF.set_i8(157 + i, ~t[i]);
       },
       {}, {}, {}, {}, {157, 158, 159, 160, 161, 162, 163}},
      {"save stamp 29 February 2027, 24 o'clock, hundredth 100",
       [](const Plan&) {
         const std::int64_t t[7] = {29, 2, 2027, 24, 59, 59, 100};
         for (int i = 0; i < 7; ++i) PLANKOPF.set_i8(157 + i, t[i]);
       },
       {}, {}, {}, {}, {157, 160, 163}},
      {"save stamp 29 February 2028 23:59:59.99, creation 31 December 9999",
       [](const Plan&) {
         const std::int64_t t[7] = {29, 2, 2028, 23, 59, 59, 99}, e[7] = {31, 12, 9999, 0, 0, 0, 0};
         for (int i = 0; i < 7; ++i) PLANKOPF.set_i8(157 + i, t[i]), PLANKOPF.set_i8(419 + i, e[i]);
       },
       {}, {}, {}, {}, {}},
      {"creation stamp 31 April",
       [](const Plan&) {
         const std::int64_t e[7] = {31, 4, 2026, 8, 0, 0, 0};
         for (int i = 0; i < 7; ++i) PLANKOPF.set_i8(419 + i, e[i]);
       },
       {}, {}, {}, {}, {419}},
      // Before data version 2307 words 419-425 held no stamp.
      {"creation words of a plan of version 2306",
       [](const Plan&) {
         PLANKOPF.datenversion = 2306;
         for (int w = 419; w <= 425; ++w) PLANKOPF.set_i8(w, -7);
       },
       {}, {}, {}, {}, {}},
      {"windows NaN",
       [](const Plan&) {
         for (int w = 29; w <= 36; ++w) PLANKOPF.set_r8(w, kNaN);
       },
       {}, {}, {}, {}, {29, 30, 31, 32, 33, 34, 35, 36}},
      {"denominator negative, layer word infinite",
       [](const Plan&) {
         PLANKOPF.set_r8(56, -50.0);
         PLANKOPF.set_r8(72, std::numeric_limits<double>::infinity());
       },
       {}, {}, {}, {}, {56, 72}},
      // Words past the stored rows were not read; an integer word may hold
      // any bits.
      {"short header, integer word",
       [](const Plan&) {
         PLANKOPF.zeilen = 101;
         PLANKOPF.set_r8(221, kNaN);
         PLANKOPF.set_r8(157, kNaN);
       },
       {}, {}, {}, {}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kdb::felder_leeren();
    MATTEN_KATALOG = {};
    MATTEN_VERLEGEART = 0;
    PLANKOPF = {};
    PLANKOPF.zeilen = kdb::kKopfWorte;
    PLANKOPF.datenversion = kdb::kProgrammVersion;
    kdb::kopf_binden(221, &kopfwerte[0]);
    kdb::kopf_binden(222, &kopfwerte[1]);
    f.schaden(plan_anlegen());
    EXPECT_EQ(kdb::beschaedigte_elemente(), f.elemente);
    EXPECT_EQ(kdb::beschaedigte_punkte(), f.punkte);
    EXPECT_EQ(kdb::beschaedigte_textzeilen(), f.zeilen);
    EXPECT_EQ(kdb::beschaedigte_mattentypen(), f.matten);
    EXPECT_EQ(kdb::beschaedigte_kopfworte(), f.kopf);
  }
  kdb::kopf_bindungen_zuruecksetzen();
}

// A plan that uses the last of the nine scales reads clean: points in scale
// 9, scale 9 current, its window and its denominator; one past it does not:
// a point in scale 10, or scale 9's denominator negative. The grid words
// behind the denominators may hold negative values.
TEST_F(Feldpruefung, TheLastScaleSlotReadsCleanOnePastItDoesNot) {
  struct Fall {
    const char* name;
    std::int64_t punktmassstab;
    double nenner9, raster_x;
    std::vector<std::int64_t> punkte;
    std::vector<int> kopf;
  };
  const Fall faelle[] = {
      {"scale 9 in use", kdb::kScales, 50.0, -2.5, {}, {}},
      {"a point in scale 10", kdb::kScales + 1, 50.0, -2.5, {2}, {}},
      {"scale 9 denominator negative", kdb::kScales, -50.0, -2.5, {}, {kdb::kScales + 54}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kdb::felder_leeren();
    PLANKOPF = {};
    PLANKOPF.zeilen = kdb::kKopfWorte;
    PLANKOPF.datenversion = kdb::kProgrammVersion;
    *kdb::planval.current_scale = kdb::kScales;
    const std::int64_t a = point(0, 0), b = point(2, 1);
    P_FELD.I(b, 2) = f.punktmassstab;
    element(kdb::TYP_KANTE, {{7, a}, {8, b}}, kdb::kScales);
    // Scale 9: its window (words 49-54), its denominator (63), current (70).
    for (int w = 49; w <= 54; ++w) PLANKOPF.set_r8(w, double(w - 50));
    PLANKOPF.set_r8(63, f.nenner9);
    PLANKOPF.set_r8(64, f.raster_x);
    PLANKOPF.set_r8(70, double(kdb::kScales));
    EXPECT_EQ(P_FELD.I(a, 2), kdb::kScales);
    EXPECT_EQ(kdb::beschaedigte_elemente(), std::vector<std::int64_t>{});
    EXPECT_EQ(kdb::beschaedigte_punkte(), f.punkte);
    EXPECT_EQ(kdb::beschaedigte_kopfworte(), f.kopf);
  }
  *kdb::planval.current_scale = 1;
}

// Every byte value at places across the line's words of eight and its
// end, among blanks and among high letters: a line is damaged exactly when
// it holds a control character (a tab aside) or a byte without a character.
TEST_F(Feldpruefung, EveryByteAtEveryPlaceOfATextLine) {
  auto defekt = [](unsigned c) {
    return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
  };
  for (const char umfeld : {' ', '\xFF', '~'}) {
    kdb::felder_leeren();
    std::vector<std::int64_t> erwartet;
    std::int64_t l = 0;
    for (const std::size_t stelle : {std::size_t{0}, std::size_t{6}, std::size_t{7}, std::size_t{8},
                                     std::size_t{41}, std::size_t(kdb::kTextLen - 1)})
      for (unsigned c = 0; c < 256; ++c) {
        ++l;
        char* z = T_FELD.line(l);
        std::fill(z, z + kdb::kTextLen, umfeld);
        z[stelle] = static_cast<char>(c);
        if (defekt(c)) erwartet.push_back(l);
      }
    T_FELD.anzahl = l;
    EXPECT_EQ(kdb::beschaedigte_textzeilen(), erwartet) << int(static_cast<unsigned char>(umfeld));
  }
}

}  // namespace
