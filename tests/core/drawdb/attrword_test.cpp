// Attribute words: digits, presets and the drawing state they produce.
#include "core/drawdb/attrword.h"

#include <bit>

#include "core/drawdb/planhooks.h"
#include "drawdb_support.h"

namespace {

// Records the last value each graphics hook received. The start values -1 and -99 mean "not set",
// which lets a test tell an untouched state from one that was written; calls counts every hook
// call, so zero or an unchanged count proves that nothing was set.
struct GksState {
  std::int64_t ln = -1, plci = -1, mk = -1, pmci = -1, txci = -1, txp = -1, fais = -1, fasi = -1,
               faci = -1, fsn = -1, font = -99, alh = -1, alv = -1;
  double lwsc = -1, ltsc = -1, mksc = -1, chh = -1, chxp = -1, chsp = -1, fsc = -1;
  int calls = 0;
};
// The hooks capture nothing and write to the running test's state through this pointer.
GksState* g = nullptr;

class AttrWordTest : public dbtest::DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    g = &st;
    PLANVOREINSTELLUNG = {};
    // The highest line type: larger numbers are cut to 12.
    PLANVOREINSTELLUNG.nlt = 12;
    ATT_VOREINSTELLUNG = {};
    ATT_VOREINST_INIT();
    CIIVOR = {};
    kdb::psvc = {};
    auto& p = kdb::psvc;
    p.gsln = [](std::int64_t v) { g->ln = v; ++g->calls; };
    p.gsplci = [](std::int64_t v) { g->plci = v; ++g->calls; };
    p.gslwsc = [](double v) { g->lwsc = v; ++g->calls; };
    p.gsltsc = [](double v) { g->ltsc = v; ++g->calls; };
    p.gsmk = [](std::int64_t v) { g->mk = v; ++g->calls; };
    p.gspmci = [](std::int64_t v) { g->pmci = v; ++g->calls; };
    p.gsmksc = [](double v) { g->mksc = v; ++g->calls; };
    p.gstxci = [](std::int64_t v) { g->txci = v; ++g->calls; };
    p.gschh = [](double v) { g->chh = v; ++g->calls; };
    p.gschxp = [](double v) { g->chxp = v; ++g->calls; };
    p.gschsp = [](double v) { g->chsp = v; ++g->calls; };
    p.gstxp = [](std::int64_t v) { g->txp = v; ++g->calls; };
    p.gstxal = [](std::int64_t h, std::int64_t v) { g->alh = h; g->alv = v; ++g->calls; };
    // Only the font number is kept; the other four arguments are ignored.
    p.gstxfp = [](std::int64_t f, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
      g->font = f; ++g->calls;
    };
    p.gsfais = [](std::int64_t v) { g->fais = v; ++g->calls; };
    p.gsfasi = [](std::int64_t v) { g->fasi = v; ++g->calls; };
    p.gsfaci = [](std::int64_t v) { g->faci = v; ++g->calls; };
    p.gksfsn = [](std::int64_t v) { g->fsn = v; ++g->calls; };
    p.gksfsc = [](double v) { g->fsc = v; ++g->calls; };
    // Scale digit 2 gives 50 and any other digit 100, so the expected sizes show which scale digit
    // was used.
    kdb::svc.massstab_nenner = [](std::int64_t k) { return k == 2 ? 50.0 : 100.0; };
  }
  // The hooks are removed before g becomes null, so none can write through it.
  void TearDown() override {
    kdb::psvc = {};
    g = nullptr;
    DrawdbTest::TearDown();
  }
  // The word is written after the element is made and replaces the one dbtest::element gave it,
  // scale digit included.
  std::int64_t elem(std::int64_t type, std::int64_t word) {
    std::int64_t n = dbtest::element(type, {});
    E_FELD.I(n, 2) = word;
    return n;
  }
  GksState st;
};

TEST_F(AttrWordTest, DigitsAreReadAndWrittenOneByOne) {
  std::int64_t w = 10100116;
  INTSET(w, 3, 7);
  EXPECT_EQ(w, 10100716);
  // A value outside 0 to 9 or a position outside 1 to 10 leaves the word as it was. INTGET below
  // does the same with its result: v keeps 42 for position 0.
  for (auto [k, v] : {std::pair<std::int64_t, std::int64_t>{3, 10}, {11, 1}, {0, 1}, {3, -1}}) {
    std::int64_t x = 10100116;
    INTSET(x, k, v);
    EXPECT_EQ(x, 10100116) << k << " " << v;
  }
  std::int64_t v = 42;
  INTGET(10100116, 0, v);
  EXPECT_EQ(v, 42);
  // The number has eleven digits; position 10 is the 2, and the leading 1 is out of reach.
  INTGET(12345678901, 10, v);
  EXPECT_EQ(v, 2);
  // Eleven entries, so that d[k] is digit k; d[0] stays unused.
  std::int64_t d[11];
  ATT_ZERLEGEN(12345678901, d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10]);
  const std::int64_t want[] = {1, 0, 9, 8, 7, 6, 5, 4, 3, 2};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(d[k], want[k - 1]) << k;
  ATT_ZERLEGEN(0, d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10]);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(d[k], 0);
  // Every digit agrees with INTGET.
  const std::int64_t word = 9876543210;
  ATT_ZERLEGEN(word, d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10]);
  for (std::int64_t k = 1; k <= 10; ++k) {
    INTGET(word, k, v);
    EXPECT_EQ(v, d[k]) << k;
  }
  std::int64_t e, z, h, n;
  // Units come first: 987 gives e = 7, z = 8, h = 9, so reading them back in that order makes 789.
  ZIFFERN3_ZERLEGEN(987, e, z, h);
  EXPECT_EQ(e * 100 + z * 10 + h, 789);
  ZIFFERN3_BILDEN(e, z, h, n);
  EXPECT_EQ(n, 987);
  ZIFFERN2_ZERLEGEN(47, e, z);
  ZIFFERN2_BILDEN(e, z, n);
  EXPECT_EQ(n, 47);
}

TEST_F(AttrWordTest, PresetsByClassSlot) {
  std::int64_t w = 0, f = 0, b = 0, i = 0, u = 0;
  double h = 0, x = 0, s = 0;
  // Key 3 reads a preset and key 2 stores one. The slot is usually the type divided by ten: 10
  // uses slot 1, while 80 and 520 are mapped elsewhere.
  EXPECT_EQ(ATT_VOREINST(3, 10, w, h, x, s, f, b, i, u), 0);
  EXPECT_EQ(w, 10100116);
  EXPECT_EQ(ATT_VOREINST(3, 80, w, h, x, s, f, b, i, u), 0);
  EXPECT_EQ(w, 20122121);  // areas use slot 11
  EXPECT_EQ(ATT_VOREINST(3, 520, w, h, x, s, f, b, i, u), 0);
  EXPECT_EQ(w, 50127741);  // frame bearings use slot 29
  // A marker value: reading a class without a slot returns 0 but must not touch the word. Storing
  // to the unknown type 999 returns 1 instead.
  w = 777;
  EXPECT_EQ(ATT_VOREINST(3, 205, w, h, x, s, f, b, i, u), 0);
  EXPECT_EQ(w, 777);  // class 20 has no slot
  EXPECT_EQ(ATT_VOREINST(2, 999, w, h, x, s, f, b, i, u), 1);
  w = 1234567;
  h = 0.35; x = 0.7; s = 0.1; f = 4; b = 1; i = 1; u = 1;
  EXPECT_EQ(ATT_VOREINST(2, 70, w, h, x, s, f, b, i, u), 0);
  std::int64_t w2 = 0, f2 = 0, b2 = 0, i2 = 0, u2 = 0;
  double h2 = 0, x2 = 0, s2 = 0;
  // Stored through type 70 and read through 75: both belong to class 7 and share one slot.
  EXPECT_EQ(ATT_VOREINST(3, 75, w2, h2, x2, s2, f2, b2, i2, u2), 0);
  EXPECT_EQ(w2, 1234567);
  EXPECT_EQ(h2, 0.35);
  EXPECT_EQ(x2, 0.7);
  EXPECT_EQ(f2, 4);
  EXPECT_EQ(u2, 1);
  ATT_VOREINST_INIT();
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[7], 2122200);
  EXPECT_EQ(ATT_VOREINSTELLUNG.hoehe, 0.35);  // text values left alone
}

TEST_F(AttrWordTest, LineStateClampsLineTypeAndFollowsColourMode) {
  // Line type 0 -> 1; 95 (digit 7 = 9, digit 1 = 5) -> NLT.
  SETATT(elem(30, 10100040));
  EXPECT_EQ(st.ln, 1);
  EXPECT_EQ(st.plci, 4);  // mode 0: colour = width digit
  EXPECT_DOUBLE_EQ(st.lwsc, 4 * 100.0);
  SETATT(elem(30, 19100045));
  EXPECT_EQ(st.ln, 12);
  PLANVOREINSTELLUNG.linienfarbe = 1;
  SETATT(elem(30, 100041));  // colour digits 000 -> clamped to 1
  EXPECT_EQ(st.plci, 1);
  // Colour is digit 8 plus 10 times digit 9 plus 100 times digit 10: 3 + 20 + 100 = 123.
  SETATT(elem(30, 1230100041));  // colour digits 8, 9, 10 = 3, 2, 1
  EXPECT_EQ(st.plci, 123);
}

TEST_F(AttrWordTest, HatchColourIgnoresModesAndSelectionUsesHighlight) {
  // With colour and width both 0 the fill colour is raised to 1. The pattern is digit 3 times 10
  // plus digit 4, and scale digit 2 gives the 50 expected for fsc.
  const std::int64_t n = elem(60, 204003);  // kind 3, width 0, pattern 04, scale 2, colour 000
  SETATT(n);
  EXPECT_EQ(st.faci, 1);
  EXPECT_EQ(st.fasi, 4);
  EXPECT_EQ(st.fais, CIIVOR.IS[3]);
  EXPECT_DOUBLE_EQ(st.fsc, 50.0);
  // In this mode a line with colour 000 gets 1 whatever its width, but a hatch still falls back to
  // its width, here 5.
  PLANVOREINSTELLUNG.linienfarbe = 1;
  E_FELD.I(n, 2) = 204053;  // width 5
  SETATT(n);
  EXPECT_EQ(st.faci, 5);

  const std::int64_t l = elem(30, 50100031);
  // Selecting changes only what is drawn: SETATT sends the highlight colour, while GETATTRIB still
  // reports the stored colour 5 from digit 8.
  kdb::selektieren(l);
  SETATT(l);
  EXPECT_EQ(st.plci, 980);
  std::int64_t v = 0;
  GETATTRIB(l, 1, v);
  EXPECT_EQ(v, 5);
}

TEST_F(AttrWordTest, TextPresetUsesOwnHeightWhenDigitThreeIsZero) {
  ATT_VOREINSTELLUNG.wort[7] = 2122000;  // height index 0, width 2, colour 2 (digit 7)
  ATT_VOREINSTELLUNG.hoehe = 0.5;
  ATT_VOREINSTELLUNG.expansion = 0.9;
  // A negative argument means the preset of that type, not a row: -70 uses slot 7. The height is
  // 0.5 times 100, from scale digit 1.
  SETATT(-70);
  EXPECT_DOUBLE_EQ(st.chh, 0.5 * 100.0);
  EXPECT_DOUBLE_EQ(st.chxp, 0.9);
  EXPECT_EQ(st.font, 1);
  const int before = st.calls;
  SETATT(-200);  // class 20 has no slot
  SETATT(0);
  EXPECT_EQ(st.calls, before);
}

TEST_F(AttrWordTest, GetAttribByGroup) {
  std::int64_t v = -1;
  // For type 400 item 1 gives 0 although the word has digits set; item 9 gives 1.
  const std::int64_t fe = elem(400, 20127721);
  GETATTRIB(fe, 1, v);
  EXPECT_EQ(v, 0);
  GETATTRIB(fe, 9, v);
  EXPECT_EQ(v, 1);
  const std::int64_t dim = elem(40, 30100031);
  GETATTRIB(dim, 5, v);
  EXPECT_EQ(v, 1);  // max(d3, 1)
  GETATTRIB(dim, 77, v);
  EXPECT_EQ(v, 1);
  const std::int64_t tx = elem(70, 200000);
  // Height digit 3 is 0, so the element's own height counts: 0.25 times 50 for scale digit 2. The
  // result is a double passed as its bit pattern in the integer v.
  E_FELD.R(tx, 2) = 0.25;
  GETATTRIB(tx, 6, v);
  EXPECT_DOUBLE_EQ(std::bit_cast<double>(v), 0.25 * 50.0);
  const std::int64_t h = elem(60, 111503);  // kind 3, pattern 51, crossed 1
  GETATTRIB(h, 21, v);
  EXPECT_EQ(v, 3);
  GETATTRIB(h, 22, v);
  EXPECT_EQ(v, 51);
  GETATTRIB(h, 23, v);
  EXPECT_EQ(v, 1);
  // A negative type marks a continuation row, for which item 9 gives 0.
  E_FELD.I(h, 1) = -60;
  GETATTRIB(h, 9, v);
  EXPECT_EQ(v, 0);  // continuation row
  GETATTRIB(0, 1, v);
  EXPECT_EQ(v, 0);
}

TEST_F(AttrWordTest, EachTypeGroupSetsItsOwnState) {
  // Three different numbers, so the font that arrives shows which preset the type group used.
  PLANVOREINSTELLUNG.font_2d = 11;
  PLANVOREINSTELLUNG.font_bew = 12;
  PLANVOREINSTELLUNG.font_fe = 13;
  struct Case {
    std::int64_t type;
    std::int64_t font;  // -99: no text state
    bool marker, fill;
  };
  const Case cases[] = {{10, -99, true, false},  {30, -99, false, false}, {40, 11, false, true},
                        {100, 11, false, true},  {115, 12, false, false}, {230, 12, false, false},
                        {190, -99, true, false}, {310, 13, true, false},  {540, 13, true, false},
                        {400, -99, false, false}, {999, -99, false, false}};
  for (const auto& c : cases) {
    // Back to the "not set" values before each type; otherwise a marker or fill left by the
    // previous case would count for this one.
    st = {};
    SETATT(elem(c.type, 30122153));
    EXPECT_EQ(st.font, c.font) << c.type;
    EXPECT_EQ(st.mk != -1, c.marker) << c.type;
    EXPECT_EQ(st.fais != -1, c.fill) << c.type;
    if (c.type == 400 || c.type == 999) { EXPECT_EQ(st.calls, 0) << c.type; }
  }
  // An edge with a wall thickness text (column 9 = 9) also gets the fixed text state.
  st = {};
  const std::int64_t k = elem(20, 30100031);
  // The text state does not follow the edge's word: the width digit is 3, yet the text colour is
  // 1.
  E_FELD.I(k, 9) = 9;
  SETATT(k);
  EXPECT_EQ(st.font, 11);
  EXPECT_EQ(st.txci, 1);
  EXPECT_DOUBLE_EQ(st.chxp, 0.8);
}

}  // namespace
