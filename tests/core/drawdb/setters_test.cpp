// Attribute setters and queries: clamps to the defaults, digits written,
// graphics state set, presets, save area.
#include "core/drawdb/setters.h"

#include "core/drawdb/attrword.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "drawdb_support.h"

namespace {

// Records what the setters pass to the graphics hooks. The -1 start values show that a hook has
// not run; status and raster count calls.
struct Calls {
  std::int64_t plci = -1, ln = -1, alh = -1, alv = -1;
  double chh = -1, chsp = -1, chxp = -1;
  int status = 0, raster = 0;
};
// The hooks are lambdas without captures, so they reach the running test's record through this
// pointer. It is valid only between SetUp and TearDown.
Calls* g = nullptr;

class SettersTest : public dbtest::DrawdbTest {
 protected:
  // Starts each test from known presets and sets g before the hooks that dereference it. The
  // limits nlt 20 and nhp 40 decide which line types and hatch numbers the tests below expect to
  // be refused.
  void SetUp() override {
    DrawdbTest::SetUp();
    g = &calls;
    ATT_VOREINSTELLUNG = {};
    ATT_VOREINST_INIT();
    PLANVOREINSTELLUNG = {};
    PLANVOREINSTELLUNG.nlt = 20;
    PLANVOREINSTELLUNG.nhp = 40;
    PLAN_MASSSTAEBE = {};
    CIIVOR = {};
    kdb::psvc = {};
    kdb::psvc.gsplci = [](std::int64_t v) { g->plci = v; };
    kdb::psvc.gsln = [](std::int64_t v) { g->ln = v; };
    kdb::psvc.gschh = [](double v) { g->chh = v; };
    kdb::psvc.gschsp = [](double v) { g->chsp = v; };
    kdb::psvc.gschxp = [](double v) { g->chxp = v; };
    kdb::psvc.gstxal = [](std::int64_t h, std::int64_t v) { g->alh = h; g->alv = v; };
    kdb::psvc.statusaus = [] { ++g->status; };
    // Stands in for switching the grid off and sets raster_an to 1.0, the value the preset test
    // also uses.
    kdb::psvc.raster_aus = [] { ++g->raster; PLAN_MASSSTAEBE.raster_an = 1.0; };
    // A fixed scale of 1:50 gives the expected character height: 0.35 times 50 is 17.5.
    kdb::svc.massstab_nenner = [](std::int64_t) { return 50.0; };
  }
  // Clears the hooks before g, so none is left that would follow a null pointer.
  void TearDown() override {
    kdb::psvc = {};
    g = nullptr;
    DrawdbTest::TearDown();
  }
  // Reads one decimal digit of an attribute word, place 1 being the units: in 10000000 place 8
  // holds the 1.
  static std::int64_t digit(std::int64_t w, std::int64_t k) {
    std::int64_t v = 0;
    INTGET(w, k, v);
    return v;
  }
  Calls calls;
};

TEST_F(SettersTest, OutOfRangeValuesBecomeTheDefaults) {
  std::int64_t w = 0;
  S_LCOLOR(1000, w);
  EXPECT_EQ(w, 10000000);
  EXPECT_EQ(calls.plci, 1);
  w = 0;
  // A colour is split over three places, units first: 256 puts 6 at place 8, 5 at 9 and 2 at 10.
  S_LCOLOR(256, w);
  EXPECT_EQ(digit(w, 8), 6);
  EXPECT_EQ(digit(w, 9), 5);
  EXPECT_EQ(digit(w, 10), 2);
  w = 0;
  S_LTYPE(12, w);
  EXPECT_EQ(digit(w, 1), 2);
  EXPECT_EQ(digit(w, 7), 1);
  // Reuses the word that holds type 12. Type 21 is above nlt and becomes 1, and the old tens digit
  // at place 7 must be cleared, or the word would read 11.
  S_LTYPE(21, w);
  EXPECT_EQ(digit(w, 1), 1);
  EXPECT_EQ(digit(w, 7), 0);
  EXPECT_EQ(calls.ln, 1);
  S_TXAL(7, -2, w);
  EXPECT_EQ(digit(w, 1), 3);
  EXPECT_EQ(digit(w, 2), 0);
  EXPECT_EQ(calls.alh, 3);
  S_TXHGT(0, w, 0.35);
  EXPECT_EQ(ATT_VOREINSTELLUNG.hoehe, 0.35);
  EXPECT_DOUBLE_EQ(calls.chh, 17.5);
  S_TXHGT(12, w, 0.35);
  EXPECT_EQ(digit(w, 3), 1);
  EXPECT_EQ(ATT_VOREINSTELLUNG.hoehe, CIIVOR.TH[1]);
  S_TXSFAC(11.0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.abstand, 0.0);
  S_TXEFAC(0.05);
  EXPECT_EQ(ATT_VOREINSTELLUNG.expansion, 1.0);
  // A table of single-digit setters: value out of range -> default.
  struct Case {
    int (*set)(const std::int64_t&, std::int64_t&);
    std::int64_t value;
    int k;
    std::int64_t want;
  };
  for (const Case c : {Case{S_LWIDTH, 10, 2, 1}, Case{S_LWIDTH, 7, 2, 7}, Case{S_MTYPE, 0, 1, 1},
                       Case{S_MSCAL, -3, 3, 1}, Case{S_SFTYP, 12, 1, 1}, Case{S_TXPATH, 4, 9, 0},
                       Case{S_TXPATH, 2, 9, 2}, Case{S_TXLWID, 0, 4, 1}}) {
    std::int64_t word = 0;
    c.set(c.value, word);
    EXPECT_EQ(digit(word, c.k), c.want) << c.value;
  }
  w = 0;
  S_SFART(40, w);  // above NHP - 1
  EXPECT_EQ(digit(w, 3) * 10 + digit(w, 4), 1);
  S_SFART(37, w);
  EXPECT_EQ(digit(w, 3) * 10 + digit(w, 4), 37);
  w = 0;
  // The hundreds digit goes to place 10, not 9, because place 9 belongs to S_TXPATH.
  S_TXCOL(123, w);
  EXPECT_EQ(digit(w, 7), 3);
  EXPECT_EQ(digit(w, 8), 2);
  EXPECT_EQ(digit(w, 10), 1);
  std::int64_t c = -1;
  Q_LCOLOR(c, 100031);
  EXPECT_EQ(c, 0);
  Q_MCOLOR(c, 100031);
  EXPECT_EQ(c, 1);
}

TEST_F(SettersTest, ElementAccessorsRefuseRowsThatAreNotHeads) {
  const std::int64_t n = dbtest::element(30, {{6, -3}});
  const std::int64_t m = dbtest::continuation(n, 30, {});
  // The layer column starts at -3 and must become -5: the setter keeps the sign, and the query
  // returns 5 without it.
  EXPECT_EQ(S_FOLIE(n, 5), 0);
  EXPECT_EQ(E_FELD.I(n, 6), -5);
  std::int64_t v = 0;
  EXPECT_EQ(Q_FOLIE(n, v), 0);
  EXPECT_EQ(v, 5);
  // A continuation row, a row past the end and row 0 are refused with 1, and the refused write
  // leaves the row as it was.
  EXPECT_EQ(S_ATT(m, 77), 1);
  EXPECT_EQ(E_FELD.I(m, 2), 0);
  EXPECT_EQ(S_ATT(n + 5, 77), 1);
  EXPECT_EQ(S_OBJ(0, 4), 1);
  EXPECT_EQ(S_GRP(n, 9), 0);
  EXPECT_EQ(Q_GRP(n, v), 0);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(Q_TYP(n, v), 0);
  EXPECT_EQ(v, 30);
}

TEST_F(SettersTest, PresetsLayerGridAndSaveArea) {
  EXPECT_EQ(FOLIEVOR(0, -4), 0);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 1);
  EXPECT_EQ(calls.status, 0);
  EXPECT_EQ(RASTVOR(1.0, 1.0, 1.5, 0.0), 1);
  PLAN_MASSSTAEBE.raster_an = 1.0;
  EXPECT_EQ(RASTVOR(1.0, 1.0, 1.0, 1.0), 0);
  EXPECT_EQ(PLAN_MASSSTAEBE.raster_dx, 1.0);
  EXPECT_EQ(calls.raster, 1);

  EXPECT_EQ(SV_BMATT(3, 5, 2, 0, 0, 4), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.hoehe, 0.25);
  std::int64_t w = 0;
  EXPECT_EQ(QV_ATT(40, w), 0);
  EXPECT_EQ(digit(w, 1), 3);
  EXPECT_EQ(digit(w, 8), 5);
  EXPECT_EQ(digit(w, 4), 4);

  SAVE_ATTRIBUTES();
  const auto kante = ATT_VOREINSTELLUNG.wort[2];
  EXPECT_EQ(SV_ELATT(2, 7, 3), 0);
  EXPECT_EQ(SV_KAATT(2, 7, 3), 0);
  EXPECT_NE(ATT_VOREINSTELLUNG.wort[2], kante);
  // Taken after SV_ELATT, so equality after the restore means the newer value stayed. Slot 2 must
  // instead return to the value from before SV_KAATT, and the layer from before FOLIEVOR.
  const auto ellipse = ATT_VOREINSTELLUNG.wort[10];
  FOLIEVOR(1, 8);
  RESTORE_ATTRIBUTES();
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[2], kante);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[10], ellipse);  // slot 10 is not saved
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 1);
  std::int64_t lt, c;
  QV_KAATT(lt, c, w);
  EXPECT_EQ(lt, 1);
  EXPECT_EQ(c, 3);

  EXPECT_EQ(SV_TXTATT(0, 0.4, 12, 9, 9, 3, 7, 0.0, -2.0, 5, 1, 0), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.hoehe, 0.4);
  // Expansion and spacing end at 1.0 and 0.0, the same defaults that S_TXEFAC and S_TXSFAC fall
  // back to.
  EXPECT_EQ(ATT_VOREINSTELLUNG.expansion, 1.0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.abstand, 0.0);
  std::int64_t f, b, i, f4, u;
  QV_TXFONT(f, b, i, f4, u);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(f4, 1);
  EXPECT_EQ(SV_ATT(999, w), 1);
  double xb[5], yb[5];
  EXPECT_EQ(Q_TXBOX("abc", 0.0, 0.0, xb, yb), 1);  // no extent without the kernel
}

}  // namespace
