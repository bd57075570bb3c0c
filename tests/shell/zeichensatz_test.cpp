// Character-set and font tools: the character table and the font list as
// text elements at their places, the plan check, and the table window that
// returns at once.
#include "shell/zeichensatz.h"

#include <deque>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/setters.h"
#include "graphics/gks_haken.h"
#include "graphics/fontwerkzeug.h"
#include "graphics/primitive.h"
#include "graphics/strichtext.h"
#include "platform/fensterprozedur.h"
#include "shell/dialog_zugang.h"
#include "tests/core/drawdb/drawdb_support.h"

namespace {

struct Text {
  double x, y;
  std::string text;
  std::int64_t font;
};
std::vector<Text> g_texte;
std::deque<std::int64_t> g_wahl;
int g_fehlschlag_ab = 0;  // text number from which creation fails (0 never)

class Zeichensatz : public ::testing::Test {
 protected:
  double h = 0;
  ATT_VOREINSTELLUNG_t vorgaben = ATT_VOREINSTELLUNG;
  void SetUp() override {
    kdb::felder_leeren();
    g_texte.clear();
    g_fehlschlag_ab = 0;
    kdb::EINSPEICHERN.TXEIN = [](std::int64_t& row, std::int64_t&, std::int64_t&, double& x, double& y, double&,
                                 std::string_view t, std::int64_t) {
      if (g_fehlschlag_ab > 0 && std::int64_t(g_texte.size()) + 1 >= g_fehlschlag_ab) {
        g_fehlschlag_ab = 0;  // one failure only
        return 1;
      }
      std::int64_t f = 0, b = 0, i = 0, f4 = 0, u = 0;
      QV_TXFONT(f, b, i, f4, u);
      g_texte.push_back({x, y, std::string(t), f});
      row = dbtest::element(70, {});
      return 0;
    };
    kdb::KLASSEN[7].aus = [](std::int64_t&) { return 0; };
    ZEICHENSATZ.check = [](std::int64_t) { return 0; };
    ZEICHENSATZ.bswahld = [](std::string_view, const std::vector<std::string>& z, std::int64_t& w) {
      EXPECT_EQ(z.size(), 3u);
      if (g_wahl.empty()) return 1;
      w = g_wahl.front();
      g_wahl.pop_front();
      return 0;
    };
    ZEICHENSATZ.bspkt = [](std::string_view, double& x, double& y) {
      x = 10.0;
      y = 100.0;
      return 0;
    };
    kgks::KERN.q_fontname = [](const gint&, char* t, std::size_t n) { kbase::put_fixed(t, n, "Arial"); };
    gint fehler = 0;
    GQCHH(fehler, h);
  }
  void TearDown() override {
    ATT_VOREINSTELLUNG = vorgaben;
    GKS_STRICHTEXT = GKS_STRICHTEXT_t{};
    kshell::DIALOG.bstext = nullptr;
    kgks::ZEICHNUNG = {};
    kdb::EINSPEICHERN = {};
    kdb::KLASSEN[7] = {};
    ZEICHENSATZ = {};
    kgks::KERN.q_fontname = nullptr;
    kdb::felder_leeren();
  }
};

TEST_F(Zeichensatz, PlanCheckRefusesOrIsMissing) {
  ZEICHENSATZ.check = [](std::int64_t) { return 1; };
  EXPECT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 1);
  ZEICHENSATZ.check = nullptr;
  EXPECT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 1);
  EXPECT_TRUE(g_texte.empty());
}

TEST_F(Zeichensatz, CharacterTableInFiveColumnsOf51) {
  g_wahl = {1};
  ASSERT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 0);
  ASSERT_EQ(g_texte.size(), 1u + 255u);
  EXPECT_EQ(std::string(kbase::trim_right(g_texte[0].text)), "Arial");  // the face name at the point
  EXPECT_DOUBLE_EQ(g_texte[0].y, 100.0);
  const Text& eins = g_texte[1];
  EXPECT_EQ(eins.text, kshell::zeichentabellen_text(1));
  EXPECT_DOUBLE_EQ(eins.y, 100.0 - 1.5 * h);
  const Text& a = g_texte[65];
  EXPECT_EQ(a.text, " 65 A     ");
  const Text& spalte2 = g_texte[52];
  EXPECT_DOUBLE_EQ(spalte2.x, 10.0 + 5.0 * h);
  EXPECT_DOUBLE_EQ(spalte2.y, 100.0 - 1.5 * h);
  const Text& letzter = g_texte[255];
  EXPECT_EQ(letzter.text.substr(0, 4), "255 ");
  EXPECT_DOUBLE_EQ(letzter.x, 10.0 + 20.0 * h);
  EXPECT_NEAR(letzter.y, 100.0 - 1.5 * h * 51, 1e-9);
}

TEST_F(Zeichensatz, FontListColumnsOf50AndFontRestored) {
  ZEICHENSATZ.fonts_anzahl = [] { return std::int64_t(121); };
  ZEICHENSATZ.font = [](std::int64_t i, std::int64_t& nr, std::string& name) {
    nr = 1000 + i;
    name = i == 7 ? "" : "Font " + std::to_string(i);  // a blank name is skipped
  };
  std::int64_t f = 0, b = 0, i = 0, f4 = 0, u = 0;
  QV_TXFONT(f, b, i, f4, u);
  g_wahl = {2};
  ASSERT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 0);
  ASSERT_EQ(g_texte.size(), 1u + 120u);
  EXPECT_EQ(std::string(kbase::trim_right(g_texte[0].text)), "Auf diesem System nutzbare Fonts:");
  EXPECT_EQ(std::string(kbase::trim_right(g_texte[1].text)), "Font 1");
  EXPECT_EQ(g_texte[1].font, 1001);  // set in its own font
  EXPECT_NEAR(g_texte[50].y, 100.0 - 1.5 * h * 50, 1e-9);
  EXPECT_DOUBLE_EQ(g_texte[51].x, 10.0 + 15.0 * h);  // second column
  EXPECT_DOUBLE_EQ(g_texte[51].y, 100.0 - 1.5 * h);
  EXPECT_DOUBLE_EQ(g_texte[101].x, 10.0 + 30.0 * h);
  std::int64_t f2 = 0;
  QV_TXFONT(f2, b, i, f4, u);
  EXPECT_EQ(f2, f);
}

TEST_F(Zeichensatz, FailedFontNameLeavesItsPlaceToTheNext) {
  ZEICHENSATZ.fonts_anzahl = [] { return std::int64_t(3); };
  ZEICHENSATZ.font = [](std::int64_t i, std::int64_t& nr, std::string& name) {
    nr = 1000 + i;
    name = "F" + std::to_string(i);
  };
  g_fehlschlag_ab = 3;  // title, F1 stored; F2 fails
  g_wahl = {2};
  ASSERT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 0);
  ASSERT_EQ(g_texte.size(), 3u);
  EXPECT_EQ(std::string(kbase::trim_right(g_texte[2].text)), "F3");
  EXPECT_NEAR(g_texte[2].y, g_texte[1].y - 1.5 * h, 1e-9);
}

// Face names as the font table gives them: 1001 is installed, 1 is not in
// the table, -1 and -3 are stroke fonts.
void tabellennamen(const gint& nr, char* t, std::size_t n) {
  kbase::put_fixed(t, n, nr == 1001 ? "Arial" : nr == -1 ? "Strich" : nr == -3 ? "Strich fein" : "");
}

// A text font without an installed face is drawn in the stroke font -1: the
// table is headed by that font's name, not left without one.
TEST_F(Zeichensatz, CharacterTableNamesTheFontItIsDrawnIn) {
  kgks::KERN.q_fontname = tabellennamen;
  const struct {
    std::int64_t font;
    const char* name;
  } faelle[] = {{1001, "Arial"}, {-3, "Strich fein"}, {1, "Strich"}};
  for (const auto& f : faelle) {
    g_texte.clear();
    ASSERT_EQ(S_TXFONT(f.font, 0, 0, 0, 0), 0);
    g_wahl = {1};
    ASSERT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 0);
    ASSERT_EQ(g_texte.size(), 256u) << f.font;
    EXPECT_EQ(std::string(kbase::trim_right(g_texte[0].text)), f.name) << f.font;
  }
}

// The outline is taken from the stroke font the current text font is drawn
// in, whatever stroke text the screen drew last.
TEST_F(Zeichensatz, CharacterPolygonUsesTheStrokeFontOfTheTextPreset) {
  kgks::KERN.q_fontname = tabellennamen;
  static std::vector<double> punkte;
  punkte.clear();
  kshell::DIALOG.bstext = [](std::string_view, std::string& t, std::int64_t) {
    t = "g";
    return 0;
  };
  // The tool itself is tested with the kernel: here it only shows that it
  // was reached, at the point asked for.
  kgks::ZEICHNUNG.objbeg = [](gint&) {
    punkte.push_back(GKS_STRICHTEXT.font);
    return 1;
  };
  const struct {
    std::int64_t font, kursiv;
    gint strichfont;
  } faelle[] = {{-3, 0, -3}, {-3, 1, -103}, {1, 0, -1}, {1001, 0, -1}, {1001, 1, -101}};
  for (const auto& f : faelle) {
    GKS_STRICHTEXT.font = -8;  // the last stroke text drawn
    ASSERT_EQ(S_TXFONT(f.font, 0, f.kursiv, 0, 0), 0);
    g_wahl = {3};
    punkte.clear();
    ASSERT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 0);
    ASSERT_EQ(punkte.size(), 1u) << f.font;
    EXPECT_EQ(punkte[0], f.strichfont) << f.font << " " << f.kursiv;
  }
  // A cancelled character or point draws nothing.
  kshell::DIALOG.bstext = [](std::string_view, std::string&, std::int64_t) { return 1; };
  g_wahl = {3};
  punkte.clear();
  EXPECT_EQ(ZEICHENSATZ_HILFSPROGRAMME(), 0);
  EXPECT_TRUE(punkte.empty());
}

TEST_F(Zeichensatz, TableWindowIsOrdinaryAndReturnsAtOnce) {
  static std::string klasse, titel;
  kshell::FA.hilfsfenster = [](const std::string& k, const std::string& t) {
    klasse = k;
    titel = t;
    return true;
  };
  EXPECT_EQ(TABELLENFENSTER(), 0);
  EXPECT_EQ(klasse, "Tabelle");
  EXPECT_EQ(titel, "AngleArc");
  kshell::FA.hilfsfenster = nullptr;
  EXPECT_EQ(TABELLENFENSTER(), 0);
}

}  // namespace
