// FE numbering and FE information: node numbers in element order with the
// beam ends after them, the numbering display, the counts of dialog 508,
// and the load-case data an old plan receives.
#include "fe/modell/nummerieren.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/balken.h"
#include "fe/modell/knoten.h"
#include "fe/modell/lasten.h"
#include "fe/modell/start.h"
#include "plans/folien.h"
#include "platform/dialogbox.h"
#include "tests/fe/fetest.h"

namespace {

using I8 = std::int64_t;
std::vector<std::string> g_info_liste;

class FeNummern : public fetest::FeTest {
 protected:
  std::vector<I8> tabelle = std::vector<I8>(std::size_t(kfe::kKnotentabelle + 1));
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
    kfe::balken_anmelden();
    kfe::lasten_anmelden();
    FE_MODELL.FE_MODELLART = 0;
  }
  void TearDown() override {
    kdlg::LAEUFER = nullptr;
    FeTest::TearDown();
  }
  // 2 × 2 quadrilaterals of 1 m from (0, 0), column by column.
  static void netz() {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const double x = i, y = j;
        element({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
      }
  }
  static I8 balken(double x1, double y1, double x2, double y2) {
    FEB_VORGABEN_SETZEN();
    FEB_AKTUELL = {0, 0, x1, y1, x2, y2};
    I8 n = 0;
    EXPECT_EQ(FEBEIN(n), 0);
    return n;
  }
  static void last(I8 lastfall, double x) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.anzahl = 1, a.art = 1, a.richtung = 1, a.lastfall = lastfall, a.wert1 = 10.0;
    a.x[1] = x, a.y[1] = 0.5;
    I8 n = 0;
    EXPECT_EQ(FEPEIN(n), 0);
  }
  I8 nummer(double x, double y) const {
    for (I8 p = 1; p <= P_FELD.anzahl; ++p)
      if (P_FELD.typ(p) != 0 && P_FELD.X(p) == x && P_FELD.Y(p) == y) return tabelle[std::size_t(p)];
    return -1;
  }
};

}  // namespace

// Mesh corners first, in element and corner order; the beam's free end
// after them, its other end keeps its corner number.
TEST_F(FeNummern, KnotenInElementfolge) {
  I8 k = -1, e = -1, b = -1;
  ASSERT_EQ(FE_NUMMERIEREN(tabelle.data(), k, e, b), 0);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(b, 0);
  netz();
  balken(2, 2, 3, 2);
  ASSERT_EQ(FE_NUMMERIEREN(tabelle.data(), k, e, b), 0);
  EXPECT_EQ(k, 10);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(nummer(0, 0), 1);
  EXPECT_EQ(nummer(1, 0), 2);
  EXPECT_EQ(nummer(1, 1), 3);
  EXPECT_EQ(nummer(0, 1), 4);
  // The second element shares its lower side: two new corners.
  EXPECT_EQ(nummer(1, 2), 5);
  EXPECT_EQ(nummer(0, 2), 6);
  EXPECT_EQ(nummer(3, 2), 10);
  // The same numbers as the node table of the checks.
  std::vector<I8> t2(tabelle.size());
  I8 k2 = 0;
  ASSERT_EQ(FEKNOTEN(t2.data(), k2, e, b), 0);
  EXPECT_EQ(k2, k);
  EXPECT_EQ(t2, tabelle);
}

// A quadrilateral of no area stops the numbering.
TEST_F(FeNummern, FehlerhaftesElementBrichtAb) {
  netz();
  element({{5, 5}, {6, 5}, {7, 5}, {8, 5}});
  I8 k = 0, e = 0, b = 0;
  EXPECT_EQ(FE_NUMMERIEREN(tabelle.data(), k, e, b), 1);
  EXPECT_EQ(k, 0);
}

// The numbering display: element positions or rows into the elements and
// beams, display 2; node numbers as texts at the nodes.
TEST_F(FeNummern, Nummerierung) {
  netz();
  const I8 b1 = balken(0, 0, 1, 0);
  const I8 b2 = balken(2, 2, 3, 2);
  dtest::zeile("1");
  ASSERT_EQ(fenum(), 0);
  const auto el = zeilen(310);
  for (std::size_t i = 0; i < el.size(); ++i) EXPECT_EQ(E_FELD.R(el[i], 2), double(i + 1));
  EXPECT_EQ(E_FELD.I(b1, 11), 1);
  EXPECT_EQ(E_FELD.I(b2, 11), 2);
  EXPECT_TRUE(kdb::markiert(b2));
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 2);
  EXPECT_EQ(FE_GLOBALS.balken_darstellung, 2);
  dtest::zeile("3");
  ASSERT_EQ(fenum(), 0);
  EXPECT_EQ(E_FELD.R(el[3], 2), double(el[3]));
  EXPECT_EQ(E_FELD.I(b2, 11), b2);
  dtest::zeile("2");
  ASSERT_EQ(fenum(), 0);
  std::vector<std::string> texte;
  for (const auto r : zeilen(kdb::TYP_TEXT)) {
    EXPECT_GT(E_FELD.I(r, 12), 0);  // in an object of their own
    texte.push_back(std::to_string(r));
  }
  EXPECT_EQ(texte.size(), 10u);
}

// Dialog 508: the counts of a plate with 4 quadrilaterals, a beam and load
// cases 1 to 4; one load case in the mode "all loads in load case 1"; the
// membrane and the undefined model.
TEST_F(FeNummern, FeInfo) {
  netz();
  FED_AKTUELL.daten[kfe::D_BETTUNG] = 5000.0;
  I8 r = zeilen(310)[0];
  ASSERT_EQ(FEDEIN(r), 0);
  balken(2, 2, 3, 2);
  for (I8 lf : {1, 4, 2, 3}) last(lf, 0.25 * double(lf));
  kdlg::LAEUFER = [](kdlg::Dialog& d) {
    g_info_liste.clear();
    for (int i = 1; i <= d.anzahl(1054); ++i) g_info_liste.push_back(d.eintrag(1054, i));
    return 0;
  };
  ASSERT_EQ(DialogFEInfo(), 0);
  ASSERT_EQ(g_info_liste.size(), 20u);
  EXPECT_EQ(g_info_liste[0], "Anzahl der DKT-Plattenelemente :      4");
  EXPECT_EQ(g_info_liste[1], "    Anzahl der Elemente mit Wichte :      4");
  EXPECT_EQ(g_info_liste[2], "    Anzahl der Elemente mit Bettung :      1");
  EXPECT_EQ(g_info_liste[3], "Anzahl der Balkenelemente :      1");
  EXPECT_EQ(g_info_liste[4], "    Anzahl der Elemente mit Wichte :      1");
  EXPECT_EQ(g_info_liste[5], "");
  EXPECT_EQ(g_info_liste[6], kbase::L1("Anzahl der Lastfälle :      4"));
  FE_MODELL.FE_LASTFALL_MODUS = 1;
  ASSERT_EQ(DialogFEInfo(), 0);
  EXPECT_EQ(g_info_liste[6], kbase::L1("Anzahl der Lastfälle :      1"));
  FE_MODELL.FE_MODELLART = 1;
  ASSERT_EQ(DialogFEInfo(), 0);
  EXPECT_EQ(g_info_liste[0], "Anzahl der Scheibenelemente :      4");
  EXPECT_EQ(g_info_liste[3], kbase::L1("Anzahl der Lastfälle :      1"));
  FE_MODELL.FE_MODELLART = -1;
  ASSERT_EQ(DialogFEInfo(), 0);
  EXPECT_EQ(g_info_liste[0], "PE_elemtyp nicht definiert");
  EXPECT_EQ(g_info_liste[2], kbase::L1("Anzahl der Lastfälle :      1"));
}

// An old plan with loads gets categories "ständig" for load case 1 and
// "A:Wohn/Aufenthaltsraum" leading in combination 1 for the others, and
// code 3; one without loads stays as it was.
TEST_F(FeNummern, LastfaelleAlterPlaene) {
  FE_MODELL.FE_NORM = 1;
  UPDATEFEKLEINERV12();
  EXPECT_EQ(FE_MODELL.FE_NORM, 1);
  I8 start = 0, ld = 0, m = 0, n = 0;
  EXPECT_EQ(DATFIND(start, 506, 0, 0, 0, ld, m, n), 0);
  EXPECT_EQ(start, -1);
  last(1, 0.5);
  last(3, 1.5);
  UPDATEFEKLEINERV12();
  EXPECT_EQ(FE_MODELL.FE_NORM, 3);
  for (const auto& [objekt, erwartet] : {std::pair<I8, std::vector<I8>>{1, {1, 2, 2}}, {2, {0, 1, 1}}}) {
    start = 0;
    ASSERT_EQ(DATFIND(start, 506, objekt, 0, 0, ld, m, n), 0);
    ASSERT_GT(start, 0);
    std::vector<I8> w(3);
    I8 id1 = 0, id2 = 0;
    ASSERT_EQ(IDATLES(start, id1, id2, 3, m, n, w.data()), 0);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(w, erwartet);
  }
}

// Evaluation commands 58 and 57: everything hidden with layer 2001 current,
// then the layer and the elements back.
TEST_F(FeNummern, FolienVersteckenUndZeigen) {
  PLAN_MASSSTAEBE.folie = 7;
  netz();
  ASSERT_EQ(FE_FOLIEN_VERSTECKEN(), 0);
  EXPECT_EQ(FE_GLOBALS.FE_GEMERKTE_FOLIE, 7);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 2001);
  EXPECT_NE(FOLIEN_TEMP_TEST(), 0);
  EXPECT_LT(E_FELD.I(zeilen(310)[0], 6), 0);
  ASSERT_EQ(FE_FOLIEN_ZEIGEN(), 0);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 7);
  EXPECT_EQ(FOLIEN_TEMP_TEST(), 0);
  EXPECT_EQ(E_FELD.I(zeilen(310)[0], 6), 7);
  // A layer not remembered (negative) is not made current again.
  FE_GLOBALS.FE_GEMERKTE_FOLIE = -1;
  ASSERT_EQ(FE_FOLIEN_ZEIGEN(), 0);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 7);
}
