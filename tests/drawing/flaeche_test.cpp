// Areas: the add command, signed values, the label, the corner marks, the
// sum of the selected areas, the presets and hatching areas.
#include <filesystem>
#include <fstream>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "drawing/einheiten.h"
#include "drawing/flaeche.h"
#include "drawing/schraffur.h"
#include "tests/dateigrenze.h"
#include "tests/drawing/zeichentest.h"
#include "tests/platform/testhilfe.h"

namespace {

class Flaechen : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
    CFLAECHEN = {};
  }
  void TearDown() override {
    CFLAECHEN = {};
    CEINHEIT = {};
    ZeichenTest::TearDown();
  }
  // An area by the command: factor, description, the corners, the label point.
  static std::int64_t flaeche(double faktor, const std::string& text, const std::string& ecken) {
    const auto vorher = zeilen(80).size();
    EXPECT_EQ(befehl(11, 7, "0 " + zahl(faktor) + " " + text + " " + ecken + " ] 0.5 0.5"), 0);
    const auto z = zeilen(80);
    EXPECT_EQ(z.size(), vorher + 1);
    return z.empty() ? 0 : z.back();
  }
  static std::string zahl(double v) { return std::to_string(v); }
};

TEST_F(Flaechen, SquareOfSideTwoSignedByItsSense) {
  const std::int64_t r = flaeche(0.5, "Bad", "0 0 2 0 2 2 0 2");
  ASSERT_EQ(FLLES(r), 0);
  EXPECT_EQ(CFLAECHEN.anzahl, 4);
  EXPECT_EQ(CFLAECHEN.faktor, 0.5);
  EXPECT_EQ(kzeichnen::flaeche_wert(), 4.0);
  EXPECT_EQ(kzeichnen::flaeche_umfang(), 8.0);
  EXPECT_EQ(std::string(kbase::trim_right(CFLAECHEN.text)), "Bad");
  EXPECT_EQ(CFLAECHEN.dx, 0.5);
  // Every corner got a mark; deleting the area leaves them.
  EXPECT_EQ(zeilen(10).size(), 4u);
  const std::int64_t cw = flaeche(1.0, "Flur", "10 0 10 2 12 2 12 0");
  ASSERT_EQ(FLLES(cw), 0);
  EXPECT_EQ(kzeichnen::flaeche_wert(), -4.0);
  std::int64_t rr = r;
  ASSERT_EQ(kdb::KLASSEN[8].loe(rr), 0);
  EXPECT_EQ(zeilen(10).size(), 8u);
  EXPECT_EQ(punkte(), 8);
  // Fewer than three points: nothing.
  ASSERT_EQ(befehl(11, 7, "0 1 Bad 0 0 1 0 ]"), 0);
  EXPECT_TRUE(gezeigt("Zu wenig Punkte"));
  EXPECT_EQ(zeilen(80).size(), 1u);
}

TEST_F(Flaechen, LabelsOfTheDisplayOptions) {
  const std::int64_t r = flaeche(0.85, "Bad", "0 0 4 0 4 3.085 0 3.085");
  ASSERT_EQ(FLLES(r), 0);
  const double A = kzeichnen::flaeche_wert(), U = kzeichnen::flaeche_umfang();
  struct Fall {
    std::array<std::int64_t, 6> opt;
    const char *oben, *unten;
  } faelle[] = {
      {{1, 2, 2, 1, 1, 1}, "", "Bad 12.34m\xB2"},
      {{1, 2, 2, 2, 2, 2}, "", "Bad F=12.34m\xB2 U=14.17m f=0.850"},
      {{2, 2, 2, 2, 1, 1}, "Bad", "12.34m\xB2" "14.17m"},
      {{1, 1, 1, 1, 1, 1}, "", "Bad 12.34m\xB2"},
      {{1, 1, 1, 1, 1, 2}, "", "Bad 12.34m\xB2" "0.850"},
  };
  for (const auto& f : faelle) {
    CFLAECHEN.opt = f.opt;
    const auto b = kzeichnen::flaechen_beschriftung(A, U);
    EXPECT_EQ(b.oben, f.oben);
    EXPECT_EQ(b.unten, f.unten) << f.opt[0] << f.opt[1] << f.opt[2] << f.opt[3];
  }
  CEINHEIT.system = 2;
  CFLAECHEN.opt = {1, 1, 2, 1, 1, 1};
  EXPECT_NE(kzeichnen::flaechen_beschriftung(A, U).unten.find("sqft"), std::string::npos);
  std::int64_t rr = r;
  EXPECT_EQ(kdb::KLASSEN[8].aus(rr), 0);
}

// While the DXF output runs an area writes its label texts at the label
// point with its text angle and, with the frame shown, the closed outline.
TEST_F(Flaechen, DxfLabelTextsAndFrame) {
  const std::int64_t r = flaeche(0.85, "Bad", "0 0 4 0 4 3.085 0 3.085");
  using ztest::dxf;
  struct Fall {
    std::int64_t zeilen, rahmen;
    std::vector<std::string> arten, texte;
  } faelle[] = {
      {1, 1, {"TEXT"}, {"Bad 12.34m\xB2"}},
      {2, 2, {"TEXT", "TEXT", "POLYLINE"}, {"Bad", "12.34m\xB2"}},
  };
  for (const auto& f : faelle) {
    // The options and the text angle stand in the continuation row.
    const std::int64_t fort = E_FELD.I(r, 4);
    const std::int64_t opt[6] = {f.zeilen, 2, 2, 1, 1, 1};
    for (int k = 0; k < 6; ++k) E_FELD.I(fort, 5 + k) = opt[k];
    E_FELD.R(fort, 2) = 30.0;
    CFLAECHEN.rahmen = f.rahmen;
    dxf.clear();
    ASSERT_EQ(FLAUS(r), 0);
    std::vector<std::string> arten, texte;
    for (const auto& e : dxf) {
      arten.push_back(e.art);
      if (e.art == "TEXT") {
        texte.push_back(e.text);
        EXPECT_NEAR(e.werte[0], 0.5, 1e-12);
        EXPECT_NEAR(e.werte[1], 0.5, 1e-12);
        EXPECT_NEAR(e.werte[2], 30.0, 1e-12);
      }
    }
    EXPECT_EQ(arten, f.arten);
    EXPECT_EQ(texte, f.texte);
  }
  // The frame: the four corners and the first again.
  EXPECT_EQ(dxf.back().werte, (std::vector<double>{0, 0, 4, 0, 4, 3.085, 0, 3.085, 0, 0}));
}

TEST_F(Flaechen, SumOfTheSelectedAreasAndTheirHatches) {
  EXPECT_EQ(befehl(11, 8, ""), 0);
  EXPECT_TRUE(gezeigt("Es sind keine Elemente selektiert"));
  const std::int64_t a = flaeche(1.0, "A", "0 0 5 0 5 2 0 2");
  const std::int64_t b = flaeche(0.5, "B", "10 0 15 0 15 1 10 1");
  const std::int64_t c = flaeche(1.0, "C", "20 0 25 0 25 1 20 1");
  kdb::selektieren(a);
  kdb::selektieren(b);
  E_FELD.I(c, 6) = -1;  // hidden: not counted
  kdb::selektieren(c);
  ASSERT_EQ(befehl(11, 8, ""), 0);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Fläche(brutto/mit_Faktor) = 15.000/12.500 m²")));
  // Hatches on the two areas, sharing their corners.
  ASSERT_EQ(befehl(11, 12, ""), 0);
  const auto h = zeilen(60);
  ASSERT_EQ(h.size(), 2u);
  ASSERT_EQ(SCHLES(h[0]), 0);
  ASSERT_EQ(FLLES(a), 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(CSCHI4.P(i), CFLAECHEN.P(i));
}

TEST_F(Flaechen, PresetsNeedSomethingVisible) {
  ASSERT_EQ(befehl(11, 11, "2 1 1 1 2 1 1 1 1 1 1 2"), 0);
  EXPECT_TRUE(gezeigt("irgend etwas muß sichtbar sein !") ||
              gezeigt(kbase::from_utf8("irgend etwas muß sichtbar sein !")));
  EXPECT_EQ(CFLAECHEN.vor, (std::array<std::int64_t, 6>{1, 1, 1, 1, 1, 2}));
  const std::int64_t r = flaeche(1.0, "Bad", "0 0 2 0 2 2 0 2");
  ASSERT_EQ(FLLES(r), 0);
  EXPECT_EQ(CFLAECHEN.opt, CFLAECHEN.vor);
}

}  // namespace

namespace {

class FlaechenListe : public Flaechen {
 protected:
  std::filesystem::path ordner;
  void SetUp() override {
    Flaechen::SetUp();
    ordner = testhilfe::tmpdir("flaechenliste");
  }
  static std::vector<std::string> zeilen_von(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> v;
    for (std::string z; std::getline(in, z);) v.push_back(z);
    return v;
  }
};

TEST_F(FlaechenListe, FileOfTheSelectedAreasWithTotals) {
  const std::int64_t a = flaeche(0.5, "Bad", "0 0 2 0 2 2 0 2");
  const std::int64_t b = flaeche(1.0, "Flur", "10 0 10 2 12 2 12 0");  // clockwise
  const std::int64_t c = flaeche(1.0, "Keller", "20 0 22 0 22 2 20 2");
  const std::int64_t d = flaeche(1.0, "Dach", "30 0 32 0 32 2 30 2");
  for (auto r : {a, b, c}) kdb::selektieren(r);
  E_FELD.I(c, 6) = -2;  // hidden
  (void)d;              // not selected
  const std::string pfad = (ordner / "liste").string();
  ASSERT_EQ(befehl(11, 10, "1 1 " + pfad + " \"Haus am See\" \" \""), 0);
  const auto z = zeilen_von(ordner / "LISTE");
  ASSERT_FALSE(z.empty());
  // The line holding t, without its trailing blanks.
  auto finde = [&](const std::string& t) {
    for (const auto& s : z)
      if (s.find(t) != std::string::npos) return std::string(kbase::trim_right(s));
    return std::string();
  };
  EXPECT_EQ(finde("F L A E C H E N").substr(0, 11), "         F ");
  EXPECT_EQ(finde("PROJEKT:"), "         PROJEKT: Haus am See");
  EXPECT_EQ(finde("BEZEICHNUNG").substr(0, 20), "         BEZEICHNUNG");
  // Description in columns 10-31, then U 33-44, A 45-56, factor 57-64, AF 65-76.
  EXPECT_EQ(finde(" Bad "), std::string(9, ' ') + "Bad" + std::string(20, ' ') +
                                "       8.000       4.000   0.500       2.000");
  EXPECT_EQ(finde(" Flur "), std::string(9, ' ') + "Flur" + std::string(19, ' ') +
                                 "       8.000      -4.000   1.000      -4.000");
  EXPECT_EQ(finde("Keller"), "");
  EXPECT_EQ(finde("Dach"), "");
  EXPECT_EQ(finde("GESAMTFLAECHE").substr(44), "       0.000              -2.000");
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Fläche(brutto/mit_Faktor) = 0.000/-2.000 m²")));
  // A folder that does not exist: 1.
  EXPECT_EQ(befehl(11, 10, "1 1 " + (ordner / "fehlt" / "x").string() + " \" \" \" \""), 1);
}

// The list file is written whole: past a file-size limit the old file stays
// byte for byte and no temporary file is left; the failure is said with the
// name and the system's reason, and so is a file that cannot be made; both
// give 1.
TEST_F(FlaechenListe, FileWholeOrNotAtAll) {
  kdb::selektieren(flaeche(1.0, "Bad", "0 0 2 0 2 2 0 2"));
  const testhilfe::AlteDatei alt(ordner / "LISTE");
  std::string name = alt.pfad.string();
  for (char& c : name) c = kbase::upper_l1(c);
  dtest::geschrieben.clear();
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze,
                                       [&] { return befehl(11, 10, "1 1 " + name + " \" \" \" \""); }),
            1);
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())),
            kbase::L1("Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): " + name));
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
  dtest::geschrieben.clear();
  EXPECT_EQ(befehl(11, 10, "1 1 " + (ordner / "fehlt" / "x").string() + " \" \" \" \""), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Fehler beim Öffnen der Datei")));
}

TEST_F(FlaechenListe, PlanTableWithReductionLine) {
  const std::int64_t a = flaeche(1.0, "Wohnen", "0 0 10 0 10 1 0 1");
  kdb::selektieren(a);
  const auto texte = zeilen(70).size(), kanten = zeilen(20).size();
  ASSERT_EQ(befehl(11, 10, "2 0.97 1 50 50"), 0);
  // Heading 5 + units 4 + one area 5 + total 3 + reduction 3 texts.
  EXPECT_EQ(zeilen(70).size() - texte, 20u);
  // Top, three rules, reduction rule and the two sides.
  EXPECT_EQ(zeilen(20).size() - kanten, 7u);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Fläche(brutto/mit_Faktor) = 10.000/9.700 m²")));
  ASSERT_EQ(befehl(11, 10, "2 1.0 1 50 50"), 0);
  EXPECT_EQ(zeilen(70).size() - texte, 37u);
}

}  // namespace

namespace {

TEST_F(Flaechen, ChangeAskedOnceForEveryPickedArea) {
  const std::int64_t a = flaeche(1.0, "A", "0 0 1 0 1 1 0 1");
  const std::int64_t b = flaeche(1.0, "B", "5 0 6 0 6 1 5 1");
  const std::int64_t c = flaeche(1.0, "C", "9 0 9 1 8 1");
  const auto pick = [](std::int64_t r) { return std::to_string(r) + " 0 0 0 "; };
  // The angle is asked once and given to all three.
  ASSERT_EQ(befehl(11, 9, pick(a) + "3 45 " + pick(b) + pick(c) + "]"), 0);
  for (auto r : {a, b, c}) EXPECT_EQ(E_FELD.R(E_FELD.I(r, 4), 2), 45.0);
  // Factor, text and display.
  ASSERT_EQ(befehl(11, 9, pick(a) + "6 0.25 ]"), 0);
  EXPECT_EQ(E_FELD.R(E_FELD.I(a, 4), 1), 0.25);
  ASSERT_EQ(befehl(11, 9, pick(b) + "1 Kind ]"), 0);
  ASSERT_EQ(FLLES(b), 0);
  EXPECT_EQ(std::string(kbase::trim_right(CFLAECHEN.text)), "Kind");
  ASSERT_EQ(befehl(11, 9, pick(c) + "4 2 2 2 2 2 2 ]"), 0);
  ASSERT_EQ(FLLES(c), 0);
  EXPECT_EQ(CFLAECHEN.opt, (std::array<std::int64_t, 6>{2, 2, 2, 2, 2, 2}));
  // The frame for all areas; the same answer again changes nothing.
  ASSERT_EQ(befehl(11, 9, pick(c) + "5 2"), 0);
  EXPECT_EQ(CFLAECHEN.rahmen, 2);
  // A mark is refused and the pick repeated.
  ASSERT_EQ(befehl(11, 9, std::to_string(zeilen(10).front()) + " 0 0 0 ]"), 0);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Element ist keine Fläche!")));
}

}  // namespace
