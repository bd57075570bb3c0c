// Choice prompts, yes/no, attribute and element-type choice.
#include "dialogue/auswahl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "graphics/bildschirm.h"
#include "platform/skript.h"
#include "graphics/bildaufbau.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/testordner.h"

namespace {

using dtest::text;

const char kAlt[] = "eins      zwei      drei      ";  // three of 10 characters

// Device position of a text cell of the stand-in grid (40 x 100).
void zelle(std::int64_t zeile, std::int64_t spalte, double& x, double& y) {
  const auto& B = GKS_BILDSCHIRM;
  x = B.x0 + B.b + double(spalte - 1) * B.cw + 1;
  y = B.y0 + B.b - 1 + double(40 - zeile) * (B.ch + B.g) + 1;
}

TEST(Auswahl, TypedAheadAnswersWithoutShowing) {
  dtest::Umgebung u;
  dtest::zeile("2");
  std::int64_t w = 1;
  EXPECT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  EXPECT_EQ(w, 2);
  EXPECT_TRUE(dtest::geschrieben.empty());
  EXPECT_EQ(dtest::wartezahl, 0);
}

TEST(Auswahl, OutOfRangeTypedAheadThenPlainNumberPrompt) {
  dtest::Umgebung u;
  dtest::zeile("7");
  dtest::antworten = {text("3")};
  std::int64_t w = 1;
  EXPECT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  EXPECT_EQ(w, 3);
  auto g = dtest::gezeigt();
  ASSERT_GE(g.size(), 2u);
  EXPECT_EQ(g[0], kbase::L1("Eingabe außerhalb der zul. Grenzen:  1  3"));
  EXPECT_EQ(g[1], "Auswahl");
}

TEST(Auswahl, ChoiceLineClickEnterAndAbort) {
  dtest::Umgebung u;
  // Title "Titel" from column 2: alternatives from column 8, "1 eins" 8..13,
  // "2 zwei" 15..20, "3 drei" 22..27.
  double x, y;
  zelle(38, 16, x, y);
  dtest::zeile("CMD");
  KOMMANDOZEILE.lesepos = 4;
  dtest::antworten = {dtest::position(x, y)};
  std::int64_t w = 1;
  ASSERT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), "CMD 2");
  auto& gs = dtest::geschrieben;
  ASSERT_GE(gs.size(), 4u);
  EXPECT_EQ(gs[0], (std::pair<long long, std::string>{38, "Titel"}));
  EXPECT_EQ(gs[1].second, "1 eins");
  // Enter on nothing: the preselection; a preselection out of range is 1.
  dtest::zeile("");
  w = 4;
  dtest::antworten = {dtest::position(0, 0)};
  ASSERT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  EXPECT_EQ(w, 1);
  // Typed text in the wait: a number out of range beeps and is ignored.
  dtest::zeile("");
  dtest::antworten = {text("9"), text("x"), text("3")};
  ASSERT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  EXPECT_EQ(w, 3);
  dtest::zeile("");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 1);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), " ]");
  EXPECT_EQ(kdialog::wahl_aktiv(), 0);
}

// A choice wait starts where the last choice was clicked; the first one at
// the screen build's start position (200, 200), not at the window's corner
// (where the cursor panel would be cut away).
TEST(Auswahl, TheWaitStartsAtTheLastClick) {
  dtest::Umgebung u;
  const double alt[2] = {BILDZEILEN.letzter_klick[0], BILDZEILEN.letzter_klick[1]};
  BILDZEILEN.letzter_klick[0] = BILDZEILEN.letzter_klick[1] = 200.0;
  double x, y;
  zelle(38, 16, x, y);
  std::int64_t w = 1;
  dtest::zeile("");
  dtest::antworten = {dtest::position(x, y)};
  ASSERT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  dtest::zeile("");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 1);
  ASSERT_EQ(dtest::wahl_starts.size(), 2u);
  EXPECT_EQ(dtest::wahl_starts[0], std::make_pair(200.0, 200.0));
  EXPECT_EQ(dtest::wahl_starts[1], std::make_pair(x, y));
  BILDZEILEN.letzter_klick[0] = alt[0];
  BILDZEILEN.letzter_klick[1] = alt[1];
}

// A scripted user sees the alternatives in the transcript, and a typed
// answer that is no number is refused with a message instead of being
// dropped silently.
TEST(Auswahl, TranscriptListsTheChoiceAndATypedWordIsRefused) {
  dtest::Umgebung u;
  const std::string datei = testhilfe::prozessordner() + "auswahl_protokoll.txt";
  ASSERT_TRUE(kshell::protokoll_oeffnen(datei));
  dtest::zeile("");
  dtest::antworten = {text("zwei"), text("2")};
  std::int64_t w = 1;
  ASSERT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  kshell::protokoll_schliessen();
  EXPECT_EQ(w, 2);
  const auto g = dtest::gezeigt();
  EXPECT_NE(std::find(g.begin(), g.end(), "falsche Eingabe"), g.end());
  std::ifstream in(datei);
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(in, z);)
    if (z.rfind("WAHL", 0) == 0) zeilen.push_back(z);
  EXPECT_EQ(zeilen, (std::vector<std::string>{"WAHL: Titel", "WAHL 1 eins", "WAHL 2 zwei", "WAHL 3 drei"}));
}

TEST(Auswahl, LongListsArePaged) {
  dtest::Umgebung u;
  std::string alt;
  for (int k = 0; k < 30; ++k) alt += kbase::pad("Alternative" + std::to_string(k + 1), 20);
  dtest::zeile("");
  double x, y;
  zelle(38, 96, x, y);  // on the mark at column C - 5 = 95
  double x2, y2;
  zelle(38, 10, x2, y2);  // the first alternative of the second page
  dtest::antworten = {dtest::position(x, y), dtest::position(x2, y2)};
  std::int64_t w = 1;
  ASSERT_EQ(BSWAHLD("T", alt.data(), 20, 30, w), 0);
  bool marke = false;
  for (auto& [z, t] : dtest::geschrieben) marke = marke || t == ">>>>>>>";
  EXPECT_TRUE(marke);
  EXPECT_GT(w, 1);
  // "Auswahlmodus" 2: a click above the line still counts horizontally.
  kdialog::WERTE.auswahlmodus = 2;
  zelle(30, 16, x, y);
  dtest::zeile("");
  dtest::antworten = {dtest::position(x, y)};
  ASSERT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  EXPECT_EQ(w, 2);
  kdialog::WERTE.auswahlmodus = 1;
}

TEST(Auswahl, YesNo) {
  dtest::Umgebung u;
  struct {
    std::int64_t ein;
    std::int64_t vorwahl_antwort;  // answer when Enter is pressed
  } tab[] = {{11, 0}, {0, 0}, {1, 1}, {99, 1}};
  for (auto& f : tab) {
    dtest::zeile("");
    dtest::antworten = {dtest::position(0, 0)};
    std::int64_t a = f.ein;
    ASSERT_EQ(Q_JN("Sicher ?", a), 0);
    EXPECT_EQ(a, f.vorwahl_antwort) << f.ein;
  }
  dtest::zeile("1");
  std::int64_t a = 1;
  ASSERT_EQ(Q_JN("Sicher ?", a), 0);
  EXPECT_EQ(a, 0) << "alternative 1 is NEIN";
}

TEST(Auswahl, ElementTypesAndAttributes) {
  dtest::Umgebung u;
  char name[25];
  struct {
    std::int64_t typ;
    const char* name;
  } tab[] = {{115, "BF"}, {999, ""}, {5, "MA"}, {-20, "MA"}, {210, "FS"}};
  for (auto& f : tab) {
    ELTYP_NAME(f.typ, name, 25);
    EXPECT_EQ(std::string(kbase::trim_right({name, 25})), f.name) << f.typ;
  }
  dtest::zeile("21");
  std::int64_t typ = 0;
  ASSERT_EQ(BSELTYP(typ), 0);
  EXPECT_EQ(typ, 210);
  // Typed ahead: no swatches drawn.
  dtest::zeile("5");
  std::int64_t wert = 7;
  ASSERT_EQ(BSATTWAHL("Farbe", 6, wert), 0);
  EXPECT_EQ(wert, 5);
  EXPECT_EQ(dtest::wartezahl, 0);
  // Hatches with a count of 10: 10 typed ahead is accepted, typed in the wait
  // it is refused (9 swatches).
  kdialog::ATTRIBUTE.schraffuren = 10;
  dtest::zeile("10");
  ASSERT_EQ(BSATTWAHL("Schraffur", 3, wert), 0);
  EXPECT_EQ(wert, 10);
  dtest::zeile("");
  dtest::antworten = {text("10"), text("4")};
  ASSERT_EQ(BSATTWAHL("Schraffur", 3, wert), 0);
  EXPECT_EQ(wert, 4);
  // A pick of swatch 12 of the colours; Enter keeps the current colour.
  dtest::zeile("");
  dtest::antworten = {dtest::position(0, 0, kWahlSegment, 12)};
  wert = 7;
  ASSERT_EQ(BSATTWAHL("Farbe", 6, wert), 0);
  EXPECT_EQ(wert, 12);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), " 12");
  dtest::zeile("");
  dtest::antworten = {dtest::position(0, 0)};
  ASSERT_EQ(BSATTWAHL("Farbe", 6, wert), 0);
  EXPECT_EQ(wert, 12);
  // Line widths: a choice list; choosing the third returns 3.
  dtest::zeile("");
  dtest::antworten = {text("3")};
  ASSERT_EQ(BSATTWAHL("Breite", 7, wert), 0);
  EXPECT_EQ(wert, 3);
  EXPECT_EQ(std::string(CSTRING.eintrag[2], 5), " 3.00");
  dtest::zeile("]");
  EXPECT_EQ(BSATTWAHL("Breite", 2, wert), 1);
  EXPECT_EQ(wert, 0);
}

}  // namespace

#include "graphics/farben.h"
#include "graphics/bild_haken.h"
#include "graphics/bildschirm.h"
#include "graphics/eingabewarten.h"
#include "graphics/segmente.h"
#include "graphics/zoom.h"
#include "tests/graphics/gkstest.h"

namespace {

// Swatches and the choice panel drawn by the kernel into the back buffer.
class Bildschirm : public ::testing::Test {
 protected:
  void SetUp() override {
    gkstest::einrichten();
    ZOOMSTUFEN.stufe = 1;
    ZOOMSTUFEN.fenster[1][0] = 0;
    ZOOMSTUFEN.fenster[1][1] = 1;
    ZOOMSTUFEN.fenster[1][2] = 0;
    ZOOMSTUFEN.fenster[1][3] = 0.5;
    for (int k = 4; k <= 960; ++k) BFARBEN_CAD.rot[k] = -1;
    for (int k = 1; k <= 3; ++k) BFARBEN_CAD.rot[k] = 255;
  }
  void TearDown() override {
    BFARBEN_CAD = BFARBEN_CAD_t();
    kgks::VORGABEN.auswahl_anzeige = 0;
    gkstest::aufraeumen();
  }
};

TEST_F(Bildschirm, ColourSwatchesAreDrawnAndPicked) {
  dtest::Umgebung u;
  int rot = 0, gruen = 0, blau = 0;
  dtest::beim_warten = [&] {
    rot = gkstest::anzahl(gkstest::kRot);
    gruen = gkstest::anzahl(gkstest::kGruen);
    blau = gkstest::anzahl(gkstest::kBlau);
  };
  dtest::antworten = {dtest::position(0, 0, kWahlSegment, 2)};
  std::int64_t wert = 1;
  ASSERT_EQ(BSATTWAHL("Farbe", 6, wert), 0);
  EXPECT_EQ(wert, 2);
  EXPECT_GT(rot, 0);
  EXPECT_GT(gruen, 0);
  EXPECT_GT(blau, 0);
  EXPECT_EQ(dtest::loc_modi, std::vector<std::string>{"10"});
  EXPECT_EQ(dtest::loc_zeilen, std::vector<long long>{39});
  EXPECT_EQ(GKS_SEGMENTTABELLE.namenkarte[kWahlSegment], 0) << "the choice segment is gone afterwards";
}

TEST_F(Bildschirm, ChoicePanelOffersTheAlternativesAsPicks) {
  dtest::Umgebung u;
  kgks::VORGABEN.auswahl_anzeige = 1;
  bool segment = false;
  double wahlfeld = 0;  // the panel's top edge, which the crosshair keeps above
  dtest::beim_warten = [&] {
    segment = GKS_SEGMENTTABELLE.namenkarte[kWahlSegment] != 0;
    wahlfeld = kgks::WAHLFELD_OBEN;
  };
  dtest::antworten = {dtest::position(0, 0, kWahlSegment, 3)};
  std::int64_t w = 1;
  ASSERT_EQ(BSWAHLD("Titel", kAlt, 10, 3, w), 0);
  EXPECT_EQ(w, 3);
  EXPECT_TRUE(segment);
  EXPECT_EQ(dtest::gezeigt().at(0), "Titel");
  EXPECT_GT(wahlfeld, GKS_BILDSCHIRM.grafik[2]);
  EXPECT_LT(wahlfeld, GKS_BILDSCHIRM.grafik[3]);
  EXPECT_EQ(kgks::WAHLFELD_OBEN, 0);
}

}  // namespace

namespace {

TEST_F(Bildschirm, SwatchesOnTheChoicePanel) {
  dtest::Umgebung u;
  kgks::VORGABEN.auswahl_anzeige = 1;
  int rot = 0;
  dtest::beim_warten = [&] { rot = gkstest::anzahl(gkstest::kRot); };
  dtest::antworten = {dtest::position(0, 0)};
  std::int64_t wert = 3;
  ASSERT_EQ(BSATTWAHL("Farbe", 6, wert), 0);
  EXPECT_EQ(wert, 3) << "Enter keeps the current colour";
  EXPECT_GT(rot, 0);
}

}  // namespace
