// Layers: hiding and showing by range, moving a layer with hidden elements,
// the layer number prompt's limits.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "drawing/folienbefehle.h"
#include "drawing/texte.h"
#include "tests/editor_aufzeichner.h"
#include "plans/folien.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Folien : public ztest::ZeichenTest {
 protected:
  // One edge on each layer 1..8; the rows by layer.
  std::vector<std::int64_t> kanten() {
    std::vector<std::int64_t> r(9);
    for (std::int64_t f = 1; f <= 8; ++f) {
      PLAN_MASSSTAEBE.folie = f;
      std::int64_t p[2]{};
      double x[2] = {0, 1}, y[2] = {double(f), double(f)};
      EXPECT_EQ(KANTE(r[std::size_t(f)], p, x, y), 0);
    }
    PLAN_MASSSTAEBE.folie = 1;
    return r;
  }
};

TEST_F(Folien, HideShowAndMoveKeepTheSign) {
  const auto r = kanten();
  const auto p3 = E_FELD.I(r[3], 7);
  std::int64_t n = 0;
  ASSERT_EQ(FOLIEUN(4, 3, 5, n), 0);
  EXPECT_EQ(n, 3);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_EQ(E_FELD.I(r[std::size_t(f)], 6), f >= 3 && f <= 5 ? -f : f);
  EXPECT_EQ(P_FELD.I(p3, 5), 0);  // the point has no visible user left
  ASSERT_EQ(FOLIEUN(4, 3, 5, n), 0);
  EXPECT_EQ(n, 0);  // hidden ones are not hidden again
  ASSERT_EQ(FOLIESI(4, 3, 5), 0);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_EQ(E_FELD.I(r[std::size_t(f)], 6), f);
  EXPECT_EQ(P_FELD.I(p3, 5), P_FELD.I(p3, 4));
  // Layer 2 hidden, then moved to 7: it stays hidden there.
  ASSERT_EQ(FOLIEUN(2, 2, 0, n), 0);
  ASSERT_EQ(FOLIEAEN(3, 2, 7), 0);
  EXPECT_EQ(E_FELD.I(r[2], 6), -7);
  // By type: every edge; then all shown again, points too.
  ASSERT_EQ(FOLIEUN(3, 20, 0, n), 0);
  EXPECT_EQ(n, 7);
  ASSERT_EQ(FOLIESI(1, 0, 0), 0);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_GT(E_FELD.I(r[std::size_t(f)], 6), 0);
  EXPECT_EQ(FOLIEUN(6, 0, 0, n), 1);
}

TEST_F(Folien, LayerNumberPromptLimits) {
  std::int64_t nr = 4;
  // A number outside the limits drops the typed rest; the next ones are typed
  // at the prompt.
  dtest::zeile("0");
  dtest::antworten.push_back(dtest::text("1000000"));
  dtest::antworten.push_back(dtest::text("999999"));
  ASSERT_EQ(QFOLIE(2, "Foliennr.", nr), 0);
  EXPECT_EQ(nr, 999999);
  // Used layers on an empty plan: none.
  dtest::geschrieben.clear();
  EXPECT_EQ(QFOLIE(1, "Foliennr.", nr), 1);
  EXPECT_TRUE(gezeigt("Keine Folien vorhanden"));
  // Used layers: the chosen position gives its number.
  kanten();
  dtest::zeile("3");
  ASSERT_EQ(QFOLIE(1, "Foliennr.", nr), 0);
  EXPECT_EQ(nr, 3);
}

// The commands through typed lines: range hidden and shown with the counts
// reported, a hidden layer moved stays hidden, the list reset.
// The layer list put out: as texts in the plan, one below the other by the
// text box height times the factor, all in one new object; or written to the
// scratch layer file and opened in the editor.
TEST_F(Folien, LayerListOutput) {
  FOLIENINIT();
  FOLIENLISTE_SETZEN(3, "Keller");
  FOLIENLISTE_SETZEN(5, "Decke");
  kanten();
  const double hoehe_alt = ATT_VOREINSTELLUNG.hoehe;
  ATT_VOREINSTELLUNG.hoehe = 0.25;
  const auto texte_ab = [](std::int64_t ab) {
    std::vector<std::pair<std::string, double>> t;
    for (std::int64_t r = ab; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != 70) continue;
      std::int64_t rr = r;
      EXPECT_EQ(kzeichnen::text_lesen(rr), 0);
      t.emplace_back(std::string(kbase::trim_right(TEXTDATEN.text_sv())), P_FELD.Y(E_FELD.I(r, 9)));
    }
    return t;
  };
  // "im Plan", "Folienliste", factor 1.5 at (10, 20).
  std::int64_t vorher = E_FELD.anzahl;
  dtest::zeile("1 1 1.5 10 20");
  ASSERT_EQ(FOLIENLISTE_AUSGEBEN(), 0);
  auto t = texte_ab(vorher + 1);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].first, "Folie_1");
  EXPECT_EQ(t[1].first, "Keller_3");
  EXPECT_EQ(t[2].first, "Decke_5");
  EXPECT_DOUBLE_EQ(t[0].second, 20.0);
  // (The text box here comes from the test's kernel; the real step is
  // checked through the program.)
  const double schritt = t[0].second - t[1].second;
  EXPECT_NEAR(t[1].second - t[2].second, schritt, 1e-9);
  EXPECT_TRUE(gezeigt("Anzahl ausgegebener Folien:  3"));
  // Factor 0: all at the same point; "im Plan benutzte Folien": 1..8.
  vorher = E_FELD.anzahl;
  dtest::zeile("1 2 0 0 0");
  ASSERT_EQ(FOLIENLISTE_AUSGEBEN(), 0);
  t = texte_ab(vorher + 1);
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[7].first, "Folie_8");
  for (const auto& e : t) EXPECT_DOUBLE_EQ(e.second, 0.0);
  // "editieren": the list entries of the used range in the scratch file,
  // opened in the editor.
  testhilfe::Aufzeichner editor("folien_editor");
  ::setenv("XDG_DATA_HOME", editor.dir.c_str(), 1);
  FOLIENLISTE_SETZEN(12, "Dach");
  dtest::zeile("2 2");
  ASSERT_EQ(FOLIENLISTE_AUSGEBEN(), 0);
  const std::string datei = kbase::native_path(kzeichnen::folien_tempdatei());
  EXPECT_EQ(datei, (editor.dir / "winkalmo64/layer/layer_temp.lay").string());
  std::ifstream in(datei);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "         1 Folie\n         3 Keller\n         5 Decke\n");
  EXPECT_EQ(editor.argumente(), (std::vector<std::string>{editor.programm.string(), datei}));
  // Cancelling the second choice: nothing written.
  std::filesystem::remove(datei);
  dtest::zeile("2 ]");
  EXPECT_EQ(FOLIENLISTE_AUSGEBEN(), 0);
  EXPECT_FALSE(std::filesystem::exists(datei));
  ::unsetenv("XDG_DATA_HOME");
  ATT_VOREINSTELLUNG.hoehe = hoehe_alt;
}

TEST_F(Folien, TypedLayerCommands) {
  FOLIENINIT();
  const auto r = kanten();
  dtest::zeile("4 2 3 2 5");
  ASSERT_EQ(FOLIEUN_KMD(), 0);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_EQ(E_FELD.I(r[std::size_t(f)], 6), f >= 3 && f <= 5 ? -f : f);
  EXPECT_TRUE(gezeigt("3 Elemente unsichtbar gemacht"));
  dtest::zeile("4 2 3 2 5");
  ASSERT_EQ(FOLIEUN_KMD(), 0);
  EXPECT_TRUE(gezeigt("keine Elemente unsichtbar gemacht"));
  dtest::zeile("4 2 3 2 5");
  ASSERT_EQ(FOLIESI_KMD(), 0);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_EQ(E_FELD.I(r[std::size_t(f)], 6), f);
  EXPECT_TRUE(gezeigt("3 Elemente sichtbar gemacht"));
  // Layer 2 hidden, then "Folie" 2 -> 7: stays hidden as -7.
  dtest::zeile("2 2 2");
  ASSERT_EQ(FOLIEUN_KMD(), 0);
  dtest::zeile("3 2 7 2 2");
  ASSERT_EQ(FOLIE_AENDERN_KMD(), 0);
  EXPECT_EQ(E_FELD.I(r[2], 6), -7);
  EXPECT_EQ(E_FELD.I(r[7], 6), 7);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Folie von 1 Elementen geändert")));
  // "Liste löschen": NEIN keeps the list, JA leaves entry 1 "Folie".
  FOLIENLISTE_SETZEN(5, "Decke");
  aktuelle_folie() = 5;
  dtest::zeile("7 2");
  ASSERT_EQ(FOLIENLISTE_BEARBEITEN(), 0);
  EXPECT_EQ(FOLIENLISTE.anzahl, 2);
  dtest::zeile("7 1");
  ASSERT_EQ(FOLIENLISTE_BEARBEITEN(), 0);
  ASSERT_EQ(FOLIENLISTE.anzahl, 1);
  EXPECT_EQ(FOLIENLISTE.nummer[1], 1);
  std::string t;
  Q_FOLIENTEXT(1, t);
  EXPECT_EQ(t, "Folie_1");
  EXPECT_EQ(aktuelle_folie(), 1);
  // "neu": a listed number is asked again.
  dtest::zeile("1 1 3 Keller");
  ASSERT_EQ(FOLIENLISTE_BEARBEITEN(), 0);
  EXPECT_TRUE(gezeigt("Foliennummer existiert schon"));
  Q_FOLIENTEXT(3, t);
  EXPECT_EQ(t, "Keller_3");
}

}  // namespace
