// Attribute commands driven by scripted prompts.
#include "core/drawdb/attrcmds.h"

#include <bit>
#include <deque>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/planhooks.h"
#include "drawdb_support.h"

namespace {

// Answers in order; an empty queue cancels.
struct Script {
  // choices answers bswahld, picks bspick, types bseltyp, and values both bsattwahl and q_jn. Only
  // the order within one queue matters, so a test lists the answers of each kind in the order the
  // command asks for them.
  std::deque<std::int64_t> choices, values, picks, types;
  std::deque<double> reals;
  std::vector<std::pair<std::string, std::int64_t>> offered;  // title, preselected
  std::vector<std::string> info;
  int redraws = 0;
};
// The hook lambdas capture nothing and reach the running test's script through this pointer, which
// is set in SetUp and cleared in TearDown.
Script* sc = nullptr;

// On an empty queue v keeps its value, so a cancelled prompt hands back what the command passed
// in.
template <class T>
bool next(std::deque<T>& q, T& v) {
  if (q.empty()) return false;
  v = q.front();
  q.pop_front();
  return true;
}

class AttrCmdsTest : public dbtest::DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    sc = &script;
    // Cleared before the init call, because ATT_VOREINST_INIT sets the words but leaves text
    // values such as the height as they are.
    ATT_VOREINSTELLUNG = {};
    ATT_VOREINST_INIT();
    PLANVOREINSTELLUNG = {};
    PLANVOREINSTELLUNG.nhp = 30;
    CIIVOR = {};
    kdb::psvc = {};
    // The preselected entry is recorded before next() overwrites i, so a list that is then
    // cancelled still shows up in offered. As in the other prompts, 0 means answered and 1
    // cancelled.
    kdb::svc.bswahld = [](std::string_view t, const std::vector<std::string>&, std::int64_t& i) {
      sc->offered.emplace_back(std::string(t), i);
      return next(sc->choices, i) ? 0 : 1;
    };
    // A script queues only the row; the type is read from integer column 1 of that row, so the
    // element must exist before the command runs.
    kdb::svc.bspick = [](std::string_view, std::int64_t& row, std::int64_t& type) {
      if (!next(sc->picks, row)) return 1;
      type = E_FELD.I(row, 1);
      return 0;
    };
    kdb::psvc.bsattwahl = [](std::string_view, std::int64_t, std::int64_t& v) { return next(sc->values, v) ? 0 : 1; };
    kdb::psvc.bseltyp = [](std::int64_t& t) { return next(sc->types, t) ? 0 : 1; };
    kdb::psvc.bsreald = [](std::string_view, double& v, double, double, std::int64_t) {
      return next(sc->reals, v) ? 0 : 1;
    };
    kdb::psvc.q_jn = [](std::string_view, std::int64_t& a) { return next(sc->values, a) ? 0 : 1; };
    kdb::psvc.out24i = [](std::int64_t, std::string_view t) { sc->info.emplace_back(t); };
    kdb::psvc.aelem_markierte = [] {
      ++sc->redraws;
      return 0;
    };
  }
  // The hooks go before the pointer, so none of them can run with sc null.
  void TearDown() override {
    kdb::psvc = {};
    sc = nullptr;
    DrawdbTest::TearDown();
  }
  // k counts from the right, 1 being the units digit. v starts at 0 because INTGET leaves it alone
  // for a position out of range.
  static std::int64_t digit(std::int64_t w, int k) {
    std::int64_t v = 0;
    INTGET(w, k, v);
    return v;
  }
  // A text element with its continuation row.
  std::int64_t text(std::int64_t word) {
    const std::int64_t n = dbtest::element(70, {});
    E_FELD.I(n, 2) = word;
    dbtest::continuation(n, 70, {{7, 1}});
    // Integer column 10 holds the expansion factor as the bit pattern of a double, hence the
    // bit_cast for writing and reading.
    E_FELD.I(n, 10) = std::bit_cast<std::int64_t>(1.0);
    return n;
  }
  Script script;
};

TEST_F(AttrCmdsTest, CopyKeepsTheTargetsScaleAndRefusesOtherTypes) {
  const std::int64_t q = dbtest::element(30, {}), z = dbtest::element(30, {}, 3), k = dbtest::element(50, {});
  E_FELD.I(q, 2) = 4160142;  // scale digit 1
  // The first pick is the source, the others are targets. k has another type and is refused with a
  // message, yet the command goes on to z. There digit 6, the scale, stays 3 while the rest is
  // copied: 4160142 becomes 4360142.
  script.picks = {q, k, z};
  EXPECT_EQ(ATT_KOPIEREN(), 0);
  EXPECT_EQ(E_FELD.I(z, 2), 4360142);
  EXPECT_EQ(E_FELD.I(k, 2), dbtest::att_scale(1));
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], kbase::L1("Element muß vom gleichen Typ sein"));
  EXPECT_EQ(script.redraws, 1);
}

TEST_F(AttrCmdsTest, ChangingAPickedLineReplacesAllButTheScale) {
  const std::int64_t n = dbtest::element(30, {}, 4);
  // Digit 6 is the scale 4; the sevens and the leading 1 are old values that must vanish. Line
  // type 12 is split into digit 1 = 2 and digit 7 = 1.
  E_FELD.I(n, 2) = 1000477777;
  script.choices = {1};          // "Element picken"
  script.picks = {n};
  script.values = {12, 5};       // line type 12, width 5 (colour follows the width)
  EXPECT_EQ(ATT_AENDERN(), 0);
  const std::int64_t w = E_FELD.I(n, 2);
  EXPECT_EQ(digit(w, 1), 2);
  EXPECT_EQ(digit(w, 7), 1);
  EXPECT_EQ(digit(w, 2), 5);
  EXPECT_EQ(digit(w, 8), 5);
  EXPECT_EQ(digit(w, 6), 4);
  for (int k : {3, 4, 5, 9, 10}) EXPECT_EQ(digit(w, k), 0) << k;
  EXPECT_TRUE(kdb::markiert(n));
}

TEST_F(AttrCmdsTest, TextColourInPenModeFollowsTheWidth) {
  const std::int64_t n = text(9103100);  // width digit 4 = 3, colour digit 7 = 9
  // No value is queued for the colour: with the plan presets cleared, "Farbe" takes it from the
  // width, so digit 7 goes from 9 to 3.
  script.choices = {1, 10};            // pick, then "Farbe"
  script.picks = {n};
  EXPECT_EQ(ATT_AENDERN(), 0);
  const std::int64_t w = E_FELD.I(n, 2);
  EXPECT_EQ(digit(w, 4), 3);
  EXPECT_EQ(digit(w, 7), 3);
  EXPECT_EQ(digit(w, 8), 0);
  EXPECT_EQ(digit(w, 10), 0);
}

TEST_F(AttrCmdsTest, FreeTextHeightStoresDigitZeroAndTheHeight) {
  const std::int64_t n = text(100200);  // height index 2
  E_FELD.R(n, 2) = 0.7;
  script.choices = {1, 2, 1};  // pick, "Höhe", "beliebig"
  script.picks = {n};
  script.reals = {0.42};
  EXPECT_EQ(ATT_AENDERN(), 0);
  EXPECT_EQ(digit(E_FELD.I(n, 2), 3), 0);
  EXPECT_EQ(E_FELD.R(n, 2), 0.42);

  const std::int64_t m = text(100000);
  E_FELD.R(m, 2) = 0.7;
  // "beliebig" is entry 1 of the height list, so entry 4 is table height 3. A table height goes
  // into digit 3 only; the real column keeps 0.7.
  script.choices = {1, 2, 4};  // table height 3
  script.picks = {m};
  EXPECT_EQ(ATT_AENDERN(), 0);
  EXPECT_EQ(digit(E_FELD.I(m, 2), 3), 3);
  EXPECT_EQ(E_FELD.R(m, 2), 0.7);
}

TEST_F(AttrCmdsTest, ExpansionListOpensOnTheCurrentFactor) {
  const std::int64_t n = text(100000);
  E_FELD.I(n, 10) = std::bit_cast<std::int64_t>(0.85);
  script.choices = {1, 7};  // pick, "Z_Streckung", then cancel
  script.picks = {n};
  EXPECT_EQ(ATT_AENDERN(), 0);
  // The three lists are the pick menu, the attribute menu and the factors. The last one is
  // cancelled but was already recorded.
  ASSERT_EQ(script.offered.size(), 3u);
  EXPECT_EQ(script.offered[2].second, 10);  // "beliebig"
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(n, 10)), 0.85);  // cancelled: unchanged
  E_FELD.I(n, 10) = std::bit_cast<std::int64_t>(1.0);
  script.offered.clear();
  script.choices = {1, 7};
  script.picks = {n};
  EXPECT_EQ(ATT_AENDERN(), 0);
  EXPECT_EQ(script.offered[2].second, 6);  // "1.0"
}

TEST_F(AttrCmdsTest, HollowHatchPresetAndPresetCommands) {
  script.types = {60};
  script.choices = {2};      // "hohl"
  // Unlike a line in this mode, the hatch asks for its own colour: 17 is stored as digit 8 = 7 and
  // digit 9 = 1.
  script.values = {4, 17};   // width 4, colour 17
  EXPECT_EQ(ATT_VORBELEGEN(), 0);
  const std::int64_t w = ATT_VOREINSTELLUNG.wort[6];
  EXPECT_EQ(digit(w, 3), 8);
  EXPECT_EQ(digit(w, 4), 8);
  EXPECT_EQ(digit(w, 2), 4);
  EXPECT_EQ(digit(w, 8), 7);
  EXPECT_EQ(digit(w, 9), 1);
  EXPECT_EQ(digit(w, 6), 1);  // the scale digit keeps its preset value

  const std::int64_t before = ATT_VOREINSTELLUNG.wort[3];
  script.types = {30};
  // The line type is answered but the width is not, and the preset word must stay whole: a
  // half-answered dialogue stores nothing.
  script.values = {5};  // then cancelled at the width
  EXPECT_EQ(ATT_VORBELEGEN(), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[3], before);
  script.types = {550};
  EXPECT_EQ(ATT_VORBELEGEN(), 1);

  const std::int64_t e = dbtest::element(50, {}, 2);
  // The word is taken over complete, with its scale digit 2, whereas ATT_KOPIEREN keeps the scale
  // of the target.
  E_FELD.I(e, 2) = 70200055;
  script.picks = {e};
  EXPECT_EQ(ATT_UEBERNEHMEN(), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[5], 70200055);
}

TEST_F(AttrCmdsTest, InfoShowsAttributesAndEndsOnOtherTypes) {
  const std::int64_t l = dbtest::element(30, {});
  E_FELD.I(l, 2) = 2100031;
  const std::int64_t b = dbtest::element(115, {});
  // Type 115 ends the command, so the second l is never shown and only one info line appears. Line
  // type 21 comes from digit 7 = 2 and digit 1 = 1.
  script.picks = {l, b, l};
  EXPECT_EQ(ATT_INFO(), 0);
  ASSERT_EQ(script.info.size(), 1u);
  EXPECT_EQ(script.info[0], kbase::L1("Linienart 21  Linienfarbe 3  Linienstärke 3 3.00"));
}

}  // namespace
