// The list printing primitives: plan elements in plan mode, GKS primitives
// otherwise; the page header; the header files; the page on the device.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "tests/drawing/zeichentest.h"
#include "tests/platform/testhilfe.h"

namespace {

// The member initialisers copy the global layout, services and header lines before SetUp runs, so
// TearDown can put back the values from before LISTE_INIT. A test may therefore overwrite these
// globals freely.
class Liste : public ztest::ZeichenTest {
 protected:
  LISTEN_LAYOUT_t layout = LISTEN_LAYOUT;
  kmatten::MattenDienste dienste = kmatten::DIENSTE;
  kmatten::ListenDienste listendienste = kmatten::LISTENDIENSTE;
  std::array<std::string, 3> kopf = LISTE_KOPFZEILEN;
  void SetUp() override {
    ZeichenTest::SetUp();
    LISTE_INIT();
  }
  void TearDown() override {
    LISTEN_LAYOUT = layout;
    kmatten::DIENSTE = dienste;
    kmatten::LISTENDIENSTE = listendienste;
    LISTE_KOPFZEILEN = kopf;
    // The component text has no saved copy; it is blanked to the full list line width instead.
    LISTE_BAUTEIL.assign(kListenzeile, ' ');
    ZeichenTest::TearDown();
  }
  // Gives the drawn texts in drawing order, without trailing blanks, so tests can compare them by
  // index.
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
    return t;
  }
  // The opcodes drawn into segment `name`.
  static std::map<int, int> opcodes(gint name) {
    std::map<int, int> m;
    const auto& s = GKS_SEGMENTTABELLE;
    const std::int32_t r = s.namenkarte[name];
    // A name without a table row gives an empty map, so a segment that was never created counts as
    // one with no primitives.
    if (r <= 0) return m;
    std::int32_t e = s.erstes[r];
    // The elements form a linked list; the walk ends at the stored count or at the end of the
    // chain, whichever comes first.
    for (std::int32_t k = 0; k < s.anzahl[r] && e > 0; ++k, e = GKS_ELEMENTSPEICHER.next[e])
      ++m[GKS_ELEMENTSPEICHER.opcode[e]];
    return m;
  }
};

TEST_F(Liste, PlanModeMakesEdgesCirclesAndTexts) {
  LISTEN_LAYOUT.LISTE_MODUS = 1;
  const double x[5] = {0, 1, 1, 0, 0}, y[5] = {0, 0, 1, 1, 0};
  LISTE_LINIE(5, x, y, 7, 1, 3);
  const auto kanten = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(kanten.size(), 4u) << "a polyline of 5 points is 4 edges";
  // The presets are global, so they are copied here and put back after the attribute checks.
  const auto pv = PLANVOREINSTELLUNG;
  PLANVOREINSTELLUNG.linienfarbe = 1;  // the element's own colour
  for (auto r : kanten) {
    std::int64_t farbe = 0, lt = 0, breite = 0;
    GETATTRIB(r, 1, farbe);
    GETATTRIB(r, 2, lt);
    GETATTRIB(r, 3, breite);
    EXPECT_EQ(farbe, 7);
    EXPECT_EQ(lt, 1);
    EXPECT_EQ(breite, 3);
  }
  PLANVOREINSTELLUNG = pv;
  LISTE_LINIE(1, x, y, 7, 2, 3);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 4u) << "one point makes nothing";

  LISTE_TEXT(1, 2, 0, "D12-15    ");
  LISTE_TEXT(1, 2, 0, "          ");
  EXPECT_EQ(zeilen(kdb::TYP_TEXT).size(), 1u) << "a blank text makes nothing";
  EXPECT_EQ(texte(), std::vector<std::string>{"D12-15"});

  // An arc: from point 2 to point 3 with the angle value of x[3].
  const double kx[4] = {0, 1, 0, 90}, ky[4] = {0, 0, 1, 0};
  // With kind 2 the arc starts at index 1, (1,0), and ends at index 2, (0,1); kx[3] = 90 is no
  // coordinate but the angle, found again in real column 1.
  EXPECT_EQ(LISTE_KREIS(3, kx, ky, 2, 5, 1, 1), 0);
  EXPECT_EQ(LISTE_KREIS(2, kx, ky, 1, 5, 1, 1), 0);
  const auto kreise = zeilen(kdb::TYP_KREIS);
  ASSERT_EQ(kreise.size(), 2u);
  EXPECT_EQ(E_FELD.I(kreise[0], 11), 4) << "arc from two points and an angle";
  EXPECT_EQ(E_FELD.R(kreise[0], 1), 90.0);
  EXPECT_EQ(E_FELD.I(kreise[1], 11), 1);
  // Column 7 holds a point row. Its x of 1.0 shows that the arc starts at kx[1] and not at the
  // origin in kx[0].
  const std::int64_t p = E_FELD.I(kreise[0], 7);
  EXPECT_EQ(P_FELD.X(p), 1.0);
  EXPECT_EQ(LISTE_KREIS(2, kx, ky, 0, 5, 1, 1), 1) << "kind 0 is refused by the creator";
}

TEST_F(Liste, DirectModeDrawsIntoTheOpenSegment) {
  LISTEN_LAYOUT.LISTE_MODUS = 0;
  const gint seg = 777;
  GCRSG(seg);
  const double x[3] = {0, 1, 2}, y[3] = {0, 1, 0};
  LISTE_LINIE(3, x, y, 1, 1, 1);
  LISTE_TEXT(0, 0, 90, "TEXT");
  LISTE_TEXT(0, 0, 0, "   ");
  const double kx[4] = {0, 1, 0, 0}, ky[4] = {0, 0, 1, 0};
  EXPECT_EQ(LISTE_KREIS(2, kx, ky, 1, 1, 1, 1), 0);
  // The segment is closed before its elements are counted.
  GCLSG();
  const auto m = opcodes(seg);
  // The count check comes first because at() throws on a missing key; a primitive that was not
  // drawn then fails as 0 against 1.
  EXPECT_EQ(m.count(kOpPolylinie) ? m.at(kOpPolylinie) : 0, 1);
  EXPECT_EQ(m.count(kOpText) ? m.at(kOpText) : 0, 1) << "the blank text draws nothing";
  EXPECT_EQ(m.count(kOpKreis) ? m.at(kOpKreis) : 0, 1);
  EXPECT_TRUE(zeilen(kdb::TYP_KANTE).empty());
  GDSG(seg);
}

// The header as plan elements: frame and two rules, the page number, the
// header lines that are not blank, the three labelled lines and the stamp.
TEST_F(Liste, PageHeaderAsPlanElements) {
  LISTEN_LAYOUT.LISTE_MODUS = 1;
  LISTEN_LAYOUT.LISTE_MASSSTAB = 100;
  LISTEN_LAYOUT.LISTE_FAKTOR = 1;
  LISTE_KOPFZEILEN = {std::string(80, ' '), "Zweite Zeile", std::string(80, ' ')};
  LISTE_BAUTEIL = "Decke 2.OG";
  LISTE_UNTERTEXT = "Untertext";
  LISTE_KOPF(1, 3);
  // Four edges for the closed frame and one for each of the two rules.
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 6u);
  EXPECT_NEAR(LISTEN_LAYOUT.KOPF_UNTERKANTE, 28 - 3.7, 1e-12);
  const auto t = texte();
  // Stops the test here if texts are missing, since the lines below index up to t[5].
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(t[0], "Seite 3");
  EXPECT_EQ(t[1], "Zweite Zeile");
  EXPECT_EQ(t[2], "Plan:");
  // "Bauteil: " fills columns 1 to 9, so the text follows directly at column 10.
  EXPECT_EQ(t[3], "Bauteil: Decke 2.OG") << "label in column 1, the text from column 10";
  EXPECT_EQ(t[4], "Projekt:");
  EXPECT_EQ(t[5], "Untertext");
  // TearDown does not reset this global, so the test blanks it itself.
  LISTE_UNTERTEXT.assign(kListenzeile, ' ');
}

TEST_F(Liste, HeaderFilesFillThreeLines) {
  const auto ordner = testhilfe::tmpdir("listenkopf");
  // Binary mode writes the line ends unchanged on every platform, so the reader meets CR LF here
  // and a bare LF in the other file.
  std::ofstream(ordner / "mlkopf.kop", std::ios::binary) << "Nur eine Zeile\r\n";
  std::ofstream(ordner / "slkopf.kop", std::ios::binary) << std::string(100, 'x') << "\nB\nC\nD\n";
  // Being static, the string can be used in the lambda without a capture; it is assigned
  // separately so that each run gets its own folder.
  static std::string o;
  o = ordner.string() + "/";
  // Returns 0 when the file can be opened and 1 otherwise; the path is set in both cases.
  kmatten::DIENSTE.datei_suchen = [](std::string_view name, std::string& pfad) {
    pfad = o + std::string(name);
    return std::ifstream(pfad).good() ? 0 : 1;
  };
  LISTE_KOPF_LESEN(1);
  EXPECT_EQ(kbase::trim_right(LISTE_KOPFZEILEN[0]), "Nur eine Zeile");
  EXPECT_EQ(LISTE_KOPFZEILEN[1], std::string(80, ' '));
  EXPECT_EQ(LISTE_KOPFZEILEN[2], std::string(80, ' '));
  // Kinds 2 and 0 both read slkopf.kop. Its fourth line, D, has no place in the three header
  // lines.
  for (std::int64_t art : {2, 0}) {
    LISTE_KOPF_LESEN(art);
    EXPECT_EQ(LISTE_KOPFZEILEN[0], std::string(80, 'x')) << "cut after 80";
    EXPECT_EQ(kbase::trim_right(LISTE_KOPFZEILEN[2]), "C");
  }
  // The lines still hold the text of the previous file here, so the blank result also shows that
  // old lines are cleared.
  kmatten::LISTENDIENSTE.kopfdatei = [](std::int64_t) { return std::string("fehlt.kop"); };
  LISTE_KOPF_LESEN(1);
  EXPECT_EQ(LISTE_KOPFZEILEN[0], std::string(80, ' ')) << "a missing file leaves blank lines";
}

TEST_F(Liste, PageOnTheDevice) {
  struct Fall {
    // The page range is 0.19 wide. On a width of 0.30 it is centred: (0.30 - 0.19)/2 = 0.055 on
    // the left and 0.055 + 0.19 = 0.245 on the right, times 0.996. On 0.21 it keeps its own left
    // edge of 0.014, where centring would give 0.01.
    double dx, links, rechts;
  } faelle[] = {{0.21, 0.014, 0.204 * 0.996}, {0.30, 0.055, 0.245 * 0.996}};
  for (const auto& f : faelle) {
    double vp[4];
    kmatten::seite_platzieren(f.dx, 0.297, 0.014, 0.204, 0.0, 0.28, vp);
    EXPECT_NEAR(vp[0], f.links, 1e-12) << f.dx;
    EXPECT_NEAR(vp[1], f.rechts, 1e-12) << f.dx;
    // The height is centred as well: (0.297 - 0.28)/2 = 0.0085, and 0.0085 + 0.28 = 0.2885 at the
    // top.
    EXPECT_NEAR(vp[2], 0.0085, 1e-12);
    EXPECT_NEAR(vp[3], 0.2885, 1e-12) << "the top edge has no factor";
  }
}

// A workstation that cannot be opened gives 1, and nothing is begun on it
// (the page used to be laid out on a closed workstation as if it were open).
TEST_F(Liste, APageOnAWorkstationThatDoesNotOpenFails) {
  EXPECT_EQ(LISTE_SEITE_OEFFNEN(6, 0, 3, 10, 0.014, 0.204, 0.0, 0.28), 1);
  EXPECT_EQ(GKS_ARBEITSPLATZ.wk[6].aktiv, 0);
}

TEST_F(Liste, InitSetsTheLayoutButKeepsTheWritersValues) {
  LISTEN_LAYOUT.LISTE_MODUS = 1;
  LISTEN_LAYOUT.LISTE_FAKTOR = 0.5;
  LISTEN_LAYOUT.SKIZZE_BREITE = 3;
  LISTEN_LAYOUT.TABELLE_BREITE = 1;
  // This is the second call, after the one in SetUp. It must reset the mode and the table width
  // but leave the factor and the sketch width as set above.
  LISTE_INIT();
  EXPECT_EQ(LISTEN_LAYOUT.LISTE_MODUS, 0);
  EXPECT_EQ(LISTEN_LAYOUT.TABELLE_BREITE, 8.7);
  EXPECT_EQ(LISTEN_LAYOUT.LISTE_FAKTOR, 0.5);
  EXPECT_EQ(LISTEN_LAYOUT.SKIZZE_BREITE, 3);
  EXPECT_EQ(LISTEN_LAYOUT.LISTE_TRAFO, 10);
  EXPECT_EQ(LISTEN_LAYOUT.LISTE_XMAX, 19);
}

}  // namespace
