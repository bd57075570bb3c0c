// The frame and title block of the result sheet on the window
// (0, 0)-(40, 30) with the clock at 05.03.2025: the places of frames, line
// and texts, their groups' presets, the length limit of the user name, the
// texts offered again, and the sheet header's branch.
#include "fe/auswertung/blattbeschriftung.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "drawing/kanten.h"
#include "tests/drawing/zeichentest.h"

namespace {

using I8 = std::int64_t;

class AwBalkenBlatt : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.fenster[1] = {0, 40, 0, 30, 0, 0};
    kausw::BLATTBESCHRIFTUNG = {};
    kbase::ClockValue c;
    c.year = 2025, c.month = 3, c.day = 5, c.hour = 10;
    kbase::set_fixed_clock(c, 0);
  }
  void TearDown() override {
    kbase::use_system_clock();
    kausw::BLATTBESCHRIFTUNG = {};
    ZeichenTest::TearDown();
  }
  struct Text {
    std::string text;
    double x, y;
    I8 font, farbe;
  };
  static std::vector<Text> texte() {
    std::vector<Text> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT")
        t.push_back({std::string(kbase::trim_right(e.text)), e.werte[0], e.werte[1], I8(e.werte[4]), e.farbe});
    return t;
  }
  static const Text* text(const std::vector<Text>& t, const std::string& s) {
    for (const auto& x : t)
      if (x.text == s) return &x;
    return nullptr;
  }
  // The edges as (x1, y1, x2, y2), in row order.
  static std::vector<std::vector<double>> kanten() {
    std::vector<std::vector<double>> k;
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != 20) continue;
      I8 p[2]{}, iw[3]{};
      double x[2]{}, y[2]{}, rw[2]{};
      EXPECT_EQ(KALESW(r, p, x, y, iw, rw), 0);
      k.push_back({x[0], y[0], x[1], y[1]});
    }
    return k;
  }
  static int beschriften(const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return AW_BESCHRIFTUNG();
  }
};

}  // namespace

TEST_F(AwBalkenBlatt, FrameLineAndTitleBlockInTheirPlaces) {
  ASSERT_EQ(beschriften("1 \"Haus am See\" 12 Meier Freitext"), 0);
  const auto k = kanten();
  ASSERT_EQ(k.size(), 9u);
  const std::vector<std::vector<double>> soll = {
      {0, 30, 0, 0},         {0, 0, 40, 0},           {40, 0, 40, 30},          {40, 30, 0, 30},
      {0.2, 29.85, 0.2, 0.15}, {0.2, 0.15, 39.8, 0.15}, {39.8, 0.15, 39.8, 29.85}, {39.8, 29.85, 0.2, 29.85},
      {0.2, 0.1575, 39.8, 0.1575}};
  for (std::size_t i = 0; i < soll.size(); ++i)
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(k[i][j], soll[i][j], 1e-9) << i << " " << j;
  const auto t = texte();
  ASSERT_EQ(t.size(), 8u);
  struct Soll {
    const char* text;
    double x, y;
    I8 font, farbe;
  };
  for (const Soll& s : {Soll{"Freitext", 0.4, 28.8, 2, 1}, Soll{"AUSW V2.8.7 - MicroSULM", 0.4, 0.3, 4, 1},
                        Soll{"Projekt:", 13, 0.9, 2, 8}, Soll{"Bearbeiter:", 13, 0.3, 2, 8},
                        Soll{"Haus am See", 16, 0.9, 2, 8}, Soll{"Meier", 16, 0.3, 2, 8},
                        Soll{"Pos.: 12", 30, 0.9, 2, 8}, Soll{"Datum: 05.03.2025", 30, 0.3, 2, 8}}) {
    SCOPED_TRACE(s.text);
    const Text* x = text(t, s.text);
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->x, s.x, 1e-9);
    EXPECT_NEAR(x->y, s.y, 1e-9);
    EXPECT_EQ(x->font, s.font);
    EXPECT_EQ(x->farbe, s.farbe);
  }
}

// A user name of 51 characters is refused by the prompt; one of 50 is
// drawn whole. The second run offers the answers of the first (in quotes)
// and a blank free text; blank answers draw no project, name or free text.
TEST_F(AwBalkenBlatt, NameLimitAndTheTextsOfferedAgain) {
  const std::string n50(50, 'N');
  // Refused, the prompt asks again in the line editor.
  dtest::antworten.push_back(dtest::text(n50));
  dtest::antworten.push_back(dtest::text("frei"));
  ASSERT_EQ(beschriften("1 Bau 7 " + n50 + "X"), 0);
  EXPECT_TRUE(gezeigt("Text zu lang"));
  auto t = texte();
  EXPECT_NE(text(t, n50), nullptr);
  EXPECT_EQ(kbase::trim_right(kausw::BLATTBESCHRIFTUNG.name), n50);

  dtest::zeile("1");
  dtest::vorgaben.clear();
  for (int i = 0; i < 4; ++i) dtest::antworten.push_back(dtest::text("\n"));
  ztest::dxf.clear();
  ASSERT_EQ(AW_BESCHRIFTUNG(), 0);
  ASSERT_EQ(dtest::vorgaben.size(), 4u);
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben[0]), "\"Bau\"");
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben[1]), "\"7\"");
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben[2]), "\"" + n50 + "\"");
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben[3]), "");
  t = texte();
  EXPECT_NE(text(t, "Bau"), nullptr);
  EXPECT_NE(text(t, "Pos.: 7"), nullptr);
  EXPECT_NE(text(t, n50), nullptr);
  EXPECT_EQ(t.size(), 7u);  // no free text

  kausw::BLATTBESCHRIFTUNG = {};
  ASSERT_EQ(beschriften("1 \" \" \" \" \" \" \" \""), 0);
  t = texte();
  std::vector<std::string> s;
  for (const auto& x : t) s.push_back(x.text);
  EXPECT_EQ(s, (std::vector<std::string>{"AUSW V2.8.7 - MicroSULM", "Projekt:", "Bearbeiter:", "Datum: 05.03.2025",
                                         "Pos.:"}));
}

// A cancelled prompt keeps what is drawn (status 0); a cancelled menu is
// 1; "Blattkopf" runs the sheet header and draws no frame.
TEST_F(AwBalkenBlatt, CancelledPromptsAndTheSheetHeader) {
  EXPECT_EQ(beschriften("1 Bau ]"), 0);
  EXPECT_EQ(kanten().size(), 9u);
  EXPECT_TRUE(texte().empty());
  EXPECT_EQ(beschriften("]"), 1);
  EXPECT_EQ(kanten().size(), 9u);
  EXPECT_EQ(beschriften("2 ]"), 0);
  EXPECT_EQ(kanten().size(), 9u);
  EXPECT_EQ(kausw::BLATTBESCHRIFTUNG.wahl, 2);
}
