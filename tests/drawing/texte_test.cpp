// Texts: the font table read from its file and matched with the installed
// faces, the text element stored free or on a line, drawn with its computed
// value or its variables, deleted, the quoting of texts, the text creator.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/textvariablen.h"
#include "drawing/fonttabelle.h"
#include "drawing/linien.h"
#include "drawing/texte.h"
#include "graphics/primitive.h"
#include "platform/ausgabe.h"
#include "tests/drawing/zeichentest.h"

using ztest::dxf;

namespace {

std::string ordner() {
  static const std::string o = [] {
    char t[] = "/tmp/texte_testXXXXXX";
    return std::string(mkdtemp(t)) + "/";
  }();
  return o;
}

std::string zeile(std::int64_t nr, const std::string& name, const std::string& beschreibung = "") {
  char b[128];
  std::snprintf(b, sizeof b, "%7lld %-32.32s%9s%-25.25s", static_cast<long long>(nr), name.c_str(), "",
                beschreibung.c_str());
  return b;
}

void schreiben(const std::string& datei, const std::vector<std::string>& zeilen) {
  std::ofstream f(datei);
  for (const auto& z : zeilen) f << z << "\n";
}

std::string ttfonts_pfad;

class Fonttabelle : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    ttfonts_pfad = ordner() + "ttfonts.cad";
    schreiben(ttfonts_pfad, {"Serif Condensed", "17", "Serif", "18 0 0", "Sans", "19", "Mono Bold", "20"});
    kzeichnen::FONTDATEIEN.ttfonts_suchen = [](std::string& p) {
      p = ttfonts_pfad;
      return std::ifstream(p) ? 0 : 1;
    };
    for (auto& s : kshell::SCHRIFTEN) s = {};
    kshell::schrift_anzahl = 0;
  }
  void TearDown() override {
    kzeichnen::FONTDATEIEN = {};
    ZeichenTest::TearDown();
  }
  static int lesen(const std::vector<std::string>& zeilen) {
    const std::string d = ordner() + "fonts.cad";
    schreiben(d, zeilen);
    return TTFONTS_LESEN(d, static_cast<std::int64_t>(d.size()), 7);
  }
  static std::string name(std::int64_t nr) {
    char n[40];
    Q_FONTNAME(nr, n, 40);
    return std::string(kbase::trim_right(std::string_view(n, 40)));
  }
  static std::int64_t nummer(const std::string& n, std::int64_t laenge) {
    std::string s = n;
    s.resize(static_cast<std::size_t>(laenge), ' ');
    std::int64_t nr = 0;
    Q_FONTNR(s, laenge, nr);
    return nr;
  }
  static int doppelt() {
    int n = 0;
    for (const auto& s : dtest::gezeigt()) n += s.find("doppelte Fontnr. ") != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(Fonttabelle, NumbersAndNamesBothWays) {
  ASSERT_EQ(lesen({zeile(1001, "Sans", "Standard"), zeile(-1, "Strich"), zeile(1001, "Sans"),
                   zeile(1002, "Serif"), zeile(1003, "Courier"), zeile(1004, "Mono Bold")}),
            0);
  EXPECT_EQ(FONTTABELLE.letzter, 5);
  EXPECT_EQ(doppelt(), 0);  // line 1 takes no part in the check
  // Serif takes the first installed face it begins: Serif Condensed's code,
  // registered under its own name.
  EXPECT_EQ(FONTTABELLE.code[3], 17);
  EXPECT_EQ(name(1002), "Serif");
  EXPECT_EQ(name(1001), "Sans");
  EXPECT_EQ(name(1003), "");  // not installed: blanked
  EXPECT_EQ(name(-1), "Strich");
  EXPECT_EQ(name(77), "");
  EXPECT_EQ(nummer("Serif", 32), 1002);
  EXPECT_EQ(nummer("Courier", 32), -1);
  EXPECT_EQ(nummer("Mono", 4), 1004);   // prefix at a short length
  EXPECT_EQ(nummer("Mono", 32), -1);    // exact at the full length
  // Entries 0, 2, 3, 5 registered in order with their names.
  ASSERT_EQ(kshell::schrift_anzahl, 4);
  EXPECT_EQ(kshell::SCHRIFTEN[1].code, 1001);
  EXPECT_EQ(kshell::SCHRIFTEN[3].gesicht, "Serif");
  EXPECT_EQ(kshell::SCHRIFTEN[4].code, 1004);
}

TEST_F(Fonttabelle, DuplicatesLongFilesAndMissingFiles) {
  // Line 1 and line 2 share a number: no report; the name of line 2 answers.
  ASSERT_EQ(lesen({zeile(1, "Sans"), zeile(1, "Serif")}), 0);
  EXPECT_EQ(doppelt(), 0);
  EXPECT_EQ(name(1), "Serif");
  // Three equal numbers from line 2 on: three pairs, three reports.
  dtest::geschrieben.clear();
  ASSERT_EQ(lesen({zeile(5, "Sans"), zeile(7, "Sans"), zeile(7, "Serif"), zeile(7, "Mono Bold")}), 0);
  EXPECT_EQ(doppelt(), 3);
  EXPECT_EQ(name(7), "Sans");
  // 600 lines: entries 0..500, line 502 and later unread.
  std::vector<std::string> lang;
  for (int k = 1; k <= 600; ++k) lang.push_back(zeile(-k, "Strich"));
  ASSERT_EQ(lesen(lang), 0);
  EXPECT_EQ(FONTTABELLE.letzter, 500);
  EXPECT_EQ(name(-501), "Strich");
  EXPECT_EQ(name(-502), "");
  // A line without a number ends the table.
  ASSERT_EQ(lesen({zeile(1, "Sans"), zeile(2, "Sans"), "  xx Serif", zeile(3, "Serif")}), 0);
  EXPECT_EQ(FONTTABELLE.letzter, 1);
  // No face list: TrueType entries blank, stroke entries kept.
  std::remove(ttfonts_pfad.c_str());
  ASSERT_EQ(lesen({zeile(1, "Sans"), zeile(2, "Sans"), zeile(-3, "Strich")}), 0);
  EXPECT_EQ(name(2), "");
  EXPECT_EQ(name(-3), "Strich");
  EXPECT_EQ(nummer("Sans", 4), -1);
  // No table: result 1, nothing found.
  EXPECT_EQ(TTFONTS_LESEN(ordner() + "fehlt.cad", 200, 7), 1);
  EXPECT_EQ(FONTTABELLE.letzter, -1);
  EXPECT_EQ(name(-3), "");
}

// The font list offered for a choice: from entry 1 on, in table order, the
// entries with a face name (stroke fonts and installed faces); line 1 and
// faces not installed are left out.
TEST_F(Fonttabelle, FontListOffersTheNamedEntriesInOrder) {
  auto liste = [] {
    std::vector<std::pair<std::int64_t, std::string>> l;
    std::int64_t nr = 0;
    std::string n;
    for (std::int64_t k = 1; kzeichnen::fontliste_eintrag(k, nr, n); ++k) {
      EXPECT_EQ(n.size(), kzeichnen::kFontName);
      l.emplace_back(nr, std::string(kbase::trim_right(n)));
    }
    return l;
  };
  ASSERT_EQ(lesen({zeile(1001, "Sans", "Standard"), zeile(-1, "Strich"), zeile(1003, "Courier"),
                   zeile(1002, "Serif"), zeile(-2, "Strich fett"), zeile(1004, "Mono Bold")}),
            0);
  using L = std::vector<std::pair<std::int64_t, std::string>>;
  EXPECT_EQ(liste(), (L{{-1, "Strich"}, {1002, "Serif"}, {-2, "Strich fett"}, {1004, "Mono Bold"}}));
  std::int64_t nr = 77;
  std::string n = "x";
  EXPECT_FALSE(kzeichnen::fontliste_eintrag(0, nr, n));
  EXPECT_FALSE(kzeichnen::fontliste_eintrag(5, nr, n));
  EXPECT_EQ(nr, 77);
  // No table: an empty list.
  EXPECT_EQ(TTFONTS_LESEN(ordner() + "fehlt.cad", 200, 7), 1);
  EXPECT_TRUE(liste().empty());
}

class Texte : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    ATT_VOREINSTELLUNG.hoehe = 0.25;
    TEXTDATEN.kommastellen = 3;
    TEXTDATEN.wertart = 0;
    TEXTDATEN.wert = 0;
    for (auto& n : TEXTVARIABLEN.name) std::memset(n, ' ', kTxvName);
    for (auto& t : TEXTVARIABLEN.text) std::memset(t, ' ', kTxvText);
    TEXTVARIABLEN.anzahl = 0;
  }
  // A two-point line from (x1, y1) to (x2, y2).
  static std::int64_t linie(double x1, double y1, double x2, double y2, std::int64_t art = 2) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, x1, x2, 0, 0}, y[8]{0, y1, y2, 0, 0};
    EXPECT_EQ(LIEIN(art, row, p, x, y), 0);
    return row;
  }
  static std::int64_t text(std::string_view t, double x, double y, double w, std::int64_t lin = 0) {
    std::int64_t row = 0, p = 0;
    EXPECT_EQ(TXEIN(row, lin, p, x, y, w, t, static_cast<std::int64_t>(t.size())), 0);
    return row;
  }
  static ztest::Entitaet zeichnen(std::int64_t row) {
    dxf.clear();
    EXPECT_EQ(TXAUS(row), 0);
    for (const auto& e : dxf)
      if (e.art == "TEXT") return e;
    return {};
  }
};

TEST_F(Texte, FreeTextKeepsItsAngleAndOwnsAMarkedPoint) {
  const auto row = text("Bewehrung oben", 2, 3, 30);
  EXPECT_EQ(E_FELD.typ(row), 70);
  const auto m = E_FELD.I(row, 4);
  EXPECT_EQ(E_FELD.typ(m), -70);
  EXPECT_EQ(E_FELD.I(m, 7), ATT_VOREINSTELLUNG.font);
  EXPECT_EQ(E_FELD.I(m, 10), 3);
  EXPECT_EQ(zeilen(10).size(), 1u);  // the point carries a mark
  const auto e = zeichnen(row);
  EXPECT_EQ(e.text, "Bewehrung oben");
  EXPECT_DOUBLE_EQ(e.werte[0], 2);
  EXPECT_DOUBLE_EQ(e.werte[1], 3);
  EXPECT_DOUBLE_EQ(e.werte[2], 30);
  EXPECT_DOUBLE_EQ(e.werte[3], 0.25);
  EXPECT_NEAR(TEXTDATEN.upx, -0.5, 1e-9);
  EXPECT_NEAR(TEXTDATEN.upy, std::sqrt(3.0) / 2, 1e-9);
  // Deleting gives back line, rows and the point reference; the mark stays.
  const auto z = E_FELD.I(row, 8);
  EXPECT_EQ(TXLOE(row), 0);
  EXPECT_TRUE(T_FELD.blank(z));
  EXPECT_EQ(T_FELD.anzahl, 0);
  EXPECT_TRUE(zeilen(70).empty());
  EXPECT_TRUE(zeilen(-70).empty());
  EXPECT_EQ(zeilen(10).size(), 1u);
}

TEST_F(Texte, BoundTextLiesOnItsLineAndSlidesAlong) {
  const double c = std::cos(30 * kzeichnen::kGradBogen), s = std::sin(30 * kzeichnen::kGradBogen);
  const auto l = linie(0, 0, 10 * c, 10 * s);
  // Reference point off the line: the text sits at the foot, along the line.
  const auto row = text("Achse A", 4 * c - s, 4 * s + c, 0, l);
  EXPECT_EQ(E_FELD.I(l, 5), 1);
  auto e = zeichnen(row);
  EXPECT_NEAR(e.werte[0], 4 * c, 1e-9);
  EXPECT_NEAR(e.werte[1], 4 * s, 1e-9);
  EXPECT_NEAR(e.werte[2], 30, 1e-9);
  // The point moves: the text follows along the line.
  PKT_SETZEN(E_FELD.I(row, 9), 7 * c, 7 * s);
  e = zeichnen(row);
  EXPECT_NEAR(e.werte[0], 7 * c, 1e-9);
  EXPECT_NEAR(e.werte[1], 7 * s, 1e-9);
  // On a line drawn right to left the text reads at 180 degrees.
  const auto l2 = linie(10, 5, 0, 5);
  const auto r2 = text("Rückseite", 3, 6, 0, l2);
  e = zeichnen(r2);
  EXPECT_NEAR(std::abs(e.werte[2]), 180, 1e-9);
  EXPECT_NEAR(e.werte[1], 5, 1e-9);
  // A line that cannot be read any more: the text stays at its point, flat.
  E_FELD.I(l2, 1) = 0;
  e = zeichnen(r2);
  EXPECT_DOUBLE_EQ(e.werte[1], 6);
  EXPECT_DOUBLE_EQ(TEXTDATEN.upx, 0);
  E_FELD.I(l2, 1) = 30;
  // Deleting the text lowers the line's counter again.
  EXPECT_EQ(TXLOE(row), 0);
  EXPECT_EQ(E_FELD.I(l, 5), 0);
}

TEST_F(Texte, ComputedValuesVariablesAndSymbolicDisplay) {
  TEXTDATEN.wertart = 1;
  TEXTDATEN.wert = 6.0;
  const auto a = text("b=a*3", 0, 0, 0);
  EXPECT_EQ(zeichnen(a).text, "6.000");
  EXPECT_EQ(std::string(kbase::trim_right(TEXTDATEN.name_sv())), "b");
  EXPECT_EQ(std::string(kbase::trim_right(TEXTDATEN.ausdruck_sv())), "a*3");
  E_FELD.I(E_FELD.I(a, 4), 11) = 2;
  EXPECT_EQ(zeichnen(a).text, "ERROR");
  EXPECT_EQ(GKS_ATTRIBUTE.textfarbe, 980);
  // No "=": the name is column 1, the expression from column 3.
  TEXTDATEN.wertart = 1;
  const auto k = text("x 2+3", 0, 1, 0);
  TXRECH(k);
  EXPECT_EQ(std::string(kbase::trim_right(TEXTDATEN.name_sv())), "x");
  EXPECT_EQ(std::string(kbase::trim_right(TEXTDATEN.ausdruck_sv())), "2+3");
  // Text variables: a known name replaced, an unknown one in colour 980.
  TEXTDATEN.wertart = 0;
  std::string wert(kTxvText, ' ');
  std::memcpy(TEXTVARIABLEN.name[0], "bauherr", 7);
  std::memcpy(TEXTVARIABLEN.text[0], "Stadt Ulm", 9);
  TEXTVARIABLEN.anzahl = 1;
  const auto v = text(kbase::L1("für {{bauherr}}"), 0, 2, 0);
  GKS_ATTRIBUTE.textfarbe = 1;
  EXPECT_EQ(zeichnen(v).text, kbase::L1("für Stadt Ulm"));
  EXPECT_NE(GKS_ATTRIBUTE.textfarbe, 980);
  const auto u = text("{{unbekannt}}", 0, 3, 0);
  GKS_ATTRIBUTE.textfarbe = 1;
  zeichnen(u);
  EXPECT_EQ(GKS_ATTRIBUTE.textfarbe, 980);
  // Symbolic display: a frame of 7 points with the wedge, no text entity.
  PLANVOREINSTELLUNG.textdarstellung = 1;
  dxf.clear();
  EXPECT_EQ(TXAUS(v), 0);
  PLANVOREINSTELLUNG.textdarstellung = 0;
  ASSERT_EQ(dxf.size(), 1u);
  EXPECT_EQ(dxf[0].art, "POLYLINE");
  EXPECT_EQ(dxf[0].werte.size(), 14u);
}

TEST_F(Texte, FullFieldsStoreNothing) {
  // Every line of the text field taken.
  std::memset(T_FELD.t.data(), 'x', T_FELD.t.size());
  T_FELD.anzahl = kdb::kTextLines;
  std::int64_t row = 0, p = 0;
  dtest::geschrieben.clear();
  EXPECT_EQ(TXEIN(row, 0, p, 1.0, 1.0, 0.0, "neu", 3), 1);
  EXPECT_TRUE(gezeigt("Text-Feld voll"));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(punkte(), 0);
  T_FELD.clear();
  // A blank text: the same message, nothing stored.
  EXPECT_EQ(TXEIN(row, 0, p, 1.0, 1.0, 0.0, "    ", 4), 1);
  EXPECT_EQ(E_FELD.anzahl, 0);
  // The element field full: line and point reference given back.
  const auto vorher = E_FELD.anzahl;
  for (std::int64_t r = 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 99;
  E_FELD.anzahl = kdb::kElemRows;
  std::int64_t pp = 0;
  double x = 5, y = 5;
  ASSERT_EQ(PKTEIN(pp, x, y), 0);  // a point some element already holds
  EXPECT_EQ(TXEIN(row, 0, pp, x, y, 0.0, "neu", 3), 1);
  EXPECT_EQ(T_FELD.anzahl, 0);
  EXPECT_EQ(P_FELD.I(pp, 4), 1);
  (void)vorher;
}

TEST_F(Texte, CreatorStoresAndDrawsAndKeepsTheRowOnABlankText) {
  std::int64_t iel = 123, p = 0, lin = 0;
  double x = 1, y = 2, w = 45;
  EXPECT_EQ(TEXTE(iel, p, x, y, w, lin, "   "), 0);
  EXPECT_EQ(iel, 123);
  EXPECT_EQ(E_FELD.anzahl, 0);
  dxf.clear();
  EXPECT_EQ(TEXTE(iel, p, x, y, w, lin, "Pos. 1"), 0);
  EXPECT_EQ(E_FELD.typ(iel), 70);
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf.back().text, "Pos. 1");
  EXPECT_DOUBLE_EQ(dxf.back().werte[2], 45);
  // Through the dispatch: the class reads and draws it.
  std::int64_t r = iel;
  EXPECT_EQ(kdb::KLASSEN[7].les(r), 0);
  EXPECT_EQ(kdb::KLASSEN[7].loe(r), 0);
  EXPECT_TRUE(zeilen(70).empty());
}

TEST(Gaensef, QuotesAndDoublesInnerQuotes) {
  struct Fall {
    std::string quelle;
    std::size_t laenge;
    std::string ziel;
  } faelle[] = {
      {"Beton C30/37   ", 20, "\"Beton C30/37\""},
      {"   ", 20, "\"\""},
      {"abcdef", 5, "\"abc\""},
      {"12\" Rohr", 20, "\"12\"\" Rohr\""},
      {"ab\"", 5, "\"ab\""},  // a doubled quote that does not fit is left off whole
      {"x", 2, ""},
  };
  for (const auto& f : faelle) {
    std::string z(f.laenge, '#');
    GAENSEF(f.quelle, z.data(), static_cast<std::int64_t>(f.laenge));
    if (f.laenge < 3)
      EXPECT_EQ(z, std::string(f.laenge, '#'));
    else
      EXPECT_EQ(std::string(kbase::trim_right(z)), f.ziel) << f.quelle;
  }
}

}  // namespace
