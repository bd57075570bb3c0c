#include "graphics/eingabewarten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/base/clock.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "schirmtest.h"

namespace {

using namespace schirmtest;

// Device position of a world point on the screen.
std::pair<int, int> dc(double x, double y) {
  double xd = 0, yd = 0;
  GKWCDC(x, y, xd, yd, 1, 1);
  return {int(std::lround(xd)), int(std::lround(yd))};
}

class Warten : public ::testing::Test {
 protected:
  void SetUp() override {
    starten();
    kbase::set_fixed_clock({2026, 1, 2, 10, 0, 0, 0}, 1);
    // Segment 7: a horizontal line through the world (0..20, 5).
    GSELNT(1);
    GCRSG(7);
    GSSGP(7, 0.5);
    const double x[2] = {0, 20}, y[2] = {5, 5};
    GPL(2, x, y);
    GCLSG();
  }
  void TearDown() override {
    kbase::use_system_clock();
    ende();
  }
  struct Ergebnis {
    int status = -1;
    double x = 0, y = 0;
    gint seg = -1, pick = -1, laenge = 0;
    std::string antwort;
  };
  // LOC_EVENT from the world start point (5, 5) on queued input.
  static Ergebnis loc(gint modus, gint echo = 0, gint wkid = 1, double x0 = 5, double y0 = 5,
                      gint laenge = 0, std::string antwort = "") {
    Ergebnis e;
    antwort.resize(20, ' ');
    e.laenge = laenge;
    e.status = LOC_EVENT(modus, "Punkt", 5, wkid, echo, x0, y0, 0.0, 0, 1, e.x, e.y, e.seg,
                         e.pick, ">", 1, BILDZEILEN.eingabe, 1, "PD", 2, antwort.data(), 20, e.laenge);
    e.antwort = antwort;
    return e;
  }
  struct Wahl {
    int status = -1;
    double x = 0, y = 0;
    gint code = -7, seg = -1, pick = -1, laenge = 0;
    std::string antwort;
  };
  static Wahl wahl(gint modus, gint wkid = 1) {
    Wahl w;
    std::string antwort(20, ' ');
    const std::string eintraege = "Linie     Kreis     Text      ";
    w.status = CHOICE_EVENT(modus, "Auswahl", 7, eintraege, 10, 3, ">", 1, BILDZEILEN.eingabe, 1, "P", 1,
                            antwort.data(), 20, w.laenge, wkid, 300.0, 300.0, w.x, w.y, w.code,
                            w.seg, w.pick);
    w.antwort = antwort;
    return w;
  }
};

TEST_F(Warten, TemplateIsLimitedToEightGroupsAndHundredOffsets) {
  std::vector<gint> n(10, 20);
  std::vector<double> dx(200, 0.5), dy(200, 0.25);
  LOC_DEF(10, n.data(), dx.data(), dy.data());
  EXPECT_EQ(GKS_GUMMIBAND.gruppen, 8);
  EXPECT_EQ(GKS_GUMMIBAND.gespeichert, 100);
  LOC_DEF(0, n.data(), dx.data(), dy.data());
  EXPECT_EQ(GKS_GUMMIBAND.gruppen, 0);
  EXPECT_EQ(GKS_GUMMIBAND.gespeichert, 0);
}

TEST_F(Warten, EchoDrawnTwiceRestoresThePicture) {
  const auto vorher = kshell::Z.rueckpuffer.pixel();
  const gint n[2] = {3, 2};
  const double dx[5] = {0, 1, 1, -1, -2}, dy[5] = {0, 0, 1, -1, -1};
  LOC_DEF(2, n, dx, dy);
  for (gint i = 1; i <= 5; ++i) {
    GKS_GUMMIBAND.px[i] = GKS_GUMMIBAND.dx[i] * 40;
    GKS_GUMMIBAND.py[i] = GKS_GUMMIBAND.dy[i] * 40;
  }
  GKCLWI();
  LOC_ECHO(1, 2, 1, 400, 500, 10, 200, 300);
  EXPECT_NE(kshell::Z.rueckpuffer.pixel(), vorher);
  // The crosshair crosses the whole graphics area, and only that: not the
  // status panel above it, the dialogue lines below, the menu column beside.
  const double* g = GKS_BILDSCHIRM.grafik;
  const int gl = int(g[0]), gr = int(g[1]), gu = int(g[2]), go = int(g[3]);
  auto geaendert = [&](int x, int y) { return gkstest::pixel(x, y) != vorher[std::size_t(1023 - y) * kW + x]; };
  // (an XOR line leaves out its end pixel)
  EXPECT_TRUE(geaendert(400, go - 1));
  EXPECT_TRUE(geaendert(400, gu));
  EXPECT_TRUE(geaendert(gl, 500));
  EXPECT_TRUE(geaendert(gr - 1, 500));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{400, go + 1}, {400, 1010}, {400, gu - 1}, {400, 5},
                                                              {gr + 1, 500}, {1270, 500}})
    EXPECT_FALSE(geaendert(x, y)) << x << " " << y;
  LOC_ECHO(0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(kshell::Z.rueckpuffer.pixel(), vorher);
  EXPECT_FALSE(GKS_ECHO.sichtbar);
}

// While a choice panel lies over the lower part of the graphics area, the
// crosshair keeps above it, and a choice wait that would start on it starts
// above it: no line crosses an alternative.
TEST_F(Warten, AnOpenChoicePanelIsLeftFreeOfTheCrosshair) {
  const double* g = GKS_BILDSCHIRM.grafik;
  const int gu = int(g[2]), go = int(g[3]), oben = 350;
  ASSERT_LT(gu + 100, 300);
  ASSERT_GT(go, oben + 100);
  kgks::WAHLFELD_OBEN = oben;
  const auto vorher = kshell::Z.rueckpuffer.pixel();
  auto geaendert = [&](int x, int y) { return gkstest::pixel(x, y) != vorher[std::size_t(1023 - y) * kW + x]; };
  GKCLWI();
  LOC_ECHO(1, 0, 0, 400, gu + 100, 0, 0, 0);
  EXPECT_TRUE(geaendert(400, oben + 10));
  EXPECT_TRUE(geaendert(400, go - 1));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{400, oben}, {400, gu + 50}, {600, gu + 100}})
    EXPECT_FALSE(geaendert(x, y)) << x << " " << y;
  LOC_ECHO(0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(kshell::Z.rueckpuffer.pixel(), vorher);
  // The wait is asked to start at (300, 300), on the panel.
  tippen("1\r");
  const Wahl w = wahl(1);
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.x, 300);
  EXPECT_GT(w.y, oben);
  EXPECT_LT(w.y, go);
  kgks::WAHLFELD_OBEN = 0;
  tippen("1\r");
  EXPECT_EQ(wahl(1).y, 300);
}

TEST_F(Warten, ClickTypedAnswerAndEsc) {
  bewegung(300, 400);
  klick(1, 300, 400);
  Ergebnis e = loc(0);
  EXPECT_EQ(e.status, 0);
  double wx = 0, wy = 0;
  GKDCWC(300, 400, wx, wy, 1, 1);
  EXPECT_DOUBLE_EQ(e.x, wx);
  EXPECT_DOUBLE_EQ(e.y, wy);
  EXPECT_EQ(e.laenge, 0);
  EXPECT_FALSE(GKS_ECHO.sichtbar);
  // Typed coordinates: the caller takes the text, the result is the pointer.
  bewegung(300, 400);
  tippen("12 34\r");
  e = loc(0);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.laenge, 5);
  EXPECT_EQ(e.antwort.substr(0, 5), "12 34");
  EXPECT_DOUBLE_EQ(e.x, wx);
  // Esc: cancelled, blank answer.
  tippen("9\x1b");
  e = loc(0, 0, 1, 5, 5, 3, "abc");
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.laenge, 0);
  EXPECT_EQ(e.antwort, std::string(20, ' '));
  // The right button cancels after its release.
  knopf(3, 300, 400, true);
  bewegung(310, 400, kshell::kRechts);
  knopf(3, 310, 400, false);
  EXPECT_EQ(loc(0).status, 1);
  EXPECT_EQ(leergelaufen(), 0);
  EXPECT_TRUE(kshell::warteschlange().empty());
}

TEST_F(Warten, WrongWorkstationIsLogged) {
  Ergebnis e = loc(0, 0, 10);
  EXPECT_EQ(e.status, 1);
  const auto z = gkstest::fehlerzeilen();
  ASSERT_EQ(z.size(), 1u);
  EXPECT_NE(z[0].find("loc_event: wk_id wrong"), std::string::npos);
  EXPECT_EQ(wahl(0, 0).status, 1);
  EXPECT_EQ(gkstest::fehlerzeilen().size(), 1u);
}

TEST_F(Warten, OutsideTheGraphicsAreaOnlyTheDigitiserModeAccepts) {
  klick(1, 500, 30);
  Ergebnis e = loc(8);
  EXPECT_EQ(e.status, 0);
  double wx = 0, wy = 0;
  GKDCWC(500, 30, wx, wy, 1, 1);
  EXPECT_DOUBLE_EQ(e.y, wy);
  pieps() = 0;
  klick(1, 500, 30);
  EXPECT_EQ(loc(0).status, 1);
  EXPECT_EQ(pieps(), 1);
}

TEST_F(Warten, PickModeFindsTheSegmentUnderTheClick) {
  const auto p = dc(12, 5);
  klick(1, p.first, p.second);
  Ergebnis e = loc(9);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.seg, 7);
  const auto q = dc(12, 8);
  klick(1, q.first, q.second);
  e = loc(9);
  EXPECT_EQ(e.seg, 0);
  EXPECT_EQ(e.pick, 0);
}

TEST_F(Warten, StartOutsideTheViewportAndRestart) {
  // Enter on an empty line accepts at the pointer: here the start point,
  // replaced by half the viewport's extent in x.
  tippen("\r");
  Ergebnis e = loc(0, 0, 1, -1000, 5);
  EXPECT_EQ(e.status, 0);
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[1];
  double wx = 0, wy = 0;
  GKDCWC((a.viewport[1] - a.viewport[0]) / 2, 0, wx, wy, 1, 1);
  EXPECT_DOUBLE_EQ(e.x, wx);
  EXPECT_NEAR(e.y, 5, 1e-9);
  // A screen rebuild during the wait (restart word 1) starts again at the start point.
  kshell::EHAKEN.befehl = [](int) { GKSRST(1); };
  bewegung(300, 400);
  kshell::Ereignis b;
  b.art = kshell::Ereignis::Befehl;
  b.code = 1;
  kshell::einreihen(b);
  bewegung(310, 410);  // the event that reports the restart is dropped
  tippen("\r");
  e = loc(0);
  EXPECT_EQ(e.status, 0);
  EXPECT_NEAR(e.x, 5, 1e-9);
  EXPECT_NEAR(e.y, 5, 1e-9);
}

TEST_F(Warten, DragReportsAtTheTravelAndEndsAtTheRelease) {
  LOC_SET_ZIEHEN(kZiehen);
  LOC_SET_ZIEHABSTAND(2.0);
  const auto a = dc(5, 5), b = dc(6, 5), c = dc(8, 5);
  knopf(1, a.first, a.second, true);
  bewegung(b.first, b.second, kshell::kLinks);
  bewegung(c.first, c.second, kshell::kLinks);
  Ergebnis e = loc(0);
  EXPECT_EQ(e.status, 0);
  EXPECT_NEAR(e.x, 8, 0.05);
  gint z = 0;
  LOC_GET_ZIEHEN(z);
  EXPECT_EQ(z, kZiehen);
  kshell::warteschlange().clear();
  // Far travel: nothing until the release, which ends drag mode.
  LOC_SET_ZIEHABSTAND(100.0);
  knopf(1, a.first, a.second, true);
  bewegung(b.first, b.second, kshell::kLinks);
  knopf(1, c.first, c.second, false);
  e = loc(0);
  EXPECT_NEAR(e.x, 8, 0.05);
  LOC_GET_ZIEHEN(z);
  EXPECT_EQ(z, kZiehenAus);
  // Drag mode off: a press accepts at once.
  knopf(1, b.first, b.second, true);
  e = loc(0);
  EXPECT_NEAR(e.x, 6, 0.05);
}

TEST_F(Warten, WheelZoomKeepsThePointerOnItsWorldPoint) {
  const auto p = dc(10, 5);
  rad(120, p.first, p.second);
  tippen("\r");
  Ergebnis e = loc(0);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 2);
  EXPECT_NEAR(e.x, 10, 0.05);
  EXPECT_NEAR(e.y, 5, 0.05);
  // Over a hot area the wheel runs the area's action ("Rez": one step back).
  const GKS_SCHALTFLAECHEN_t& s = GKS_SCHALTFLAECHEN;
  rad(120, int(s.x0[2] + 5), int(s.y0[2] + 5));
  tippen("\x1b");
  EXPECT_EQ(loc(0).status, 1);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 1);
  EXPECT_EQ(meldemodus(), 0);
}

TEST_F(Warten, CommandPromptEnterOnMenuLineGivesTheLine) {
  bewegung(1200, 860);
  tippen("\r");
  Wahl w = wahl(0);
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.code, 4);
  EXPECT_EQ(w.x, 1200);
  // Typed command: the answer, no code.
  tippen("ende\r");
  w = wahl(0);
  EXPECT_EQ(w.laenge, 4);
  EXPECT_EQ(w.antwort.substr(0, 4), "ende");
  EXPECT_EQ(w.code, 0);
}

TEST_F(Warten, ChoiceCodesOfClicksAndDoubleClicks) {
  const auto el = dc(12, 5), leer = dc(12, 8);
  struct Fall {
    gint modus;
    std::pair<int, int> p;
    std::vector<int> knoepfe;
    gint doppel;
    int status;
    gint code;
  } faelle[] = {
      {0, leer, {3}, 20, 0, -999}, {0, leer, {1, 1}, 20, 0, -991}, {0, leer, {3, 3}, 20, 0, -992},
      {0, leer, {1}, 20, 0, -999}, {0, el, {1}, 20, 0, -2},        {0, el, {1, 1}, 20, 0, -4},
      {0, el, {3}, 20, 0, -3},     {0, el, {3, 3}, 20, 0, -5},     {0, leer, {1, 1}, 0, 0, -999},
      {1, el, {3}, 20, 1, 0},      {1, el, {1}, 20, 0, 0},         {-1, el, {3}, 20, 0, -3},
      {-1, leer, {3}, 20, 0, -999}, {-1, el, {1}, 20, 0, 0},
  };
  for (const Fall& f : faelle) {
    kshell::warteschlange().clear();
    kgks::VORGABEN.doppelklick = f.doppel;
    for (int k : f.knoepfe) klick(k, f.p.first, f.p.second);
    Wahl w = wahl(f.modus);
    EXPECT_EQ(w.status, f.status) << f.modus << " " << f.knoepfe.size() << " " << f.code;
    if (f.status == 0) { EXPECT_EQ(w.code, f.code) << f.modus << " " << f.knoepfe.size(); }
    if (f.code == -2 || f.code == -4 || f.code == -3) { EXPECT_EQ(w.seg, 7); }
  }
  // Keys typed right behind a click are no second click and are not lost:
  // the next wait gets them.
  kshell::warteschlange().clear();
  kgks::VORGABEN.doppelklick = 20;
  klick(1, leer.first, leer.second);
  tippen("ende\r");
  Wahl k = wahl(0);
  EXPECT_EQ(k.code, -999);
  k = wahl(0);
  EXPECT_EQ(k.laenge, 4);
  EXPECT_EQ(k.antwort.substr(0, 4), "ende");
  // With the choice-pick switch a click in a choice prompt also picks.
  kshell::warteschlange().clear();
  kgks::VORGABEN.wahl_pick = 1;
  klick(1, el.first, el.second);
  Wahl w = wahl(1);
  EXPECT_EQ(w.code, -2);
  EXPECT_EQ(w.seg, 7);
}

TEST_F(Warten, HoverTextOfTheMenuEntryUnderThePointer) {
  texte().clear();
  bewegung(1200, 900);  // menu line 2: "Kreis"
  tippen("\x1b");
  EXPECT_EQ(wahl(0).status, 1);
  gint x = 0, y = 0;
  GKTXPT(6, 2, x, y);
  EXPECT_EQ(text_bei(int(x), kH - 1 - int(y + 15)), "Kreis");
}

TEST_F(Warten, ReadoutRowsShowTheCoordinatesAndAreBlankedAtTheEnd) {
  texte().clear();
  const auto p = dc(12, 5);
  bewegung(p.first, p.second);
  tippen("\x1b");
  EXPECT_EQ(loc(0, 1).status, 1);
  gint R = 0, C = 0;
  GKTXGR(R, C);
  gint x = 0, y = 0;
  GKTXPT(1, C - 24, x, y);
  const int kopfzeile = kH - 1 - int(y + 15);
  GKTXPT(2, C - 24, x, y);
  const int wertzeile = kH - 1 - int(y + 15);
  bool kopf = false, werte = false;
  for (const Text& t : texte()) {
    if (t.y == kopfzeile && t.text == "          DX           DY") kopf = true;
    if (t.y == wertzeile && t.text.find("7.000") != std::string::npos) werte = true;
  }
  EXPECT_TRUE(kopf);
  EXPECT_TRUE(werte);
  if (!kopf) for (const Text& t : texte()) std::printf("[%s] %d %d (%d %d)\n", t.text.c_str(), t.x, t.y, kopfzeile, wertzeile);  // relative to the start point (5, 5)
  EXPECT_TRUE(kbase::trim_right(text_bei(int(x), wertzeile)).empty());  // blanked at the end
}

TEST_F(Warten, DeviceLocator) {
  double x = 0, y = 0;
  EXPECT_EQ(GKLOCD(0, 0, 100, 100, x, y), 1);
  tippen("\r");
  EXPECT_EQ(GKLOCD(1, 0, 100, 120, x, y), 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 120);
  knopf(1, 300, 400, true);
  bewegung(310, 410, kshell::kLinks);
  knopf(1, 310, 410, false);
  EXPECT_EQ(GKLOCD(1, 0, 100, 120, x, y), 0);
  EXPECT_EQ(x, 310);
  EXPECT_EQ(y, 410);
  klick(3, 300, 400);
  EXPECT_EQ(GKLOCD(1, 0, 100, 120, x, y), 1);
  tippen("\x1b");
  EXPECT_EQ(GKLOCD(1, 0, 100, 120, x, y), 1);
  EXPECT_FALSE(GKS_ECHO.sichtbar);
  EXPECT_EQ(leergelaufen(), 0);
}

TEST_F(Warten, NoEchoOrCursorPanelRemainsOnTheWindow) {
  W_S_DIREKT(1);
  W_BILD_KOPIEREN();
  const auto fenster = kshell::Z.fenster.pixel();
  const auto puffer = kshell::Z.rueckpuffer.pixel();
  kgks::VORGABEN.cursortext = 1;
  kdialog::HAKEN.meldung = [] { return std::string("Meldung"); };
  bewegung(300, 400);
  bewegung(320, 420);
  tippen("\x1b");
  EXPECT_EQ(loc(0, 1).status, 1);
  bewegung(600, 500);
  tippen("\x1b");
  EXPECT_EQ(wahl(1).status, 1);
  // The drawing and the menu column are as before (the text areas got the
  // input line and the readout).
  int anders_puffer = 0, anders_fenster = 0;
  for (int y = 54; y <= 920; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::size_t i = std::size_t(kH - 1 - y) * kW + std::size_t(x);
      anders_puffer += kshell::Z.rueckpuffer.pixel()[i] != puffer[i];
      anders_fenster += kshell::Z.fenster.pixel()[i] != fenster[i];
    }
  EXPECT_EQ(anders_puffer, 0);
  EXPECT_EQ(anders_fenster, 0);
}

TEST_F(Warten, MiddleButtonPansWithoutEndingTheWait) {
  ZOOM_DYNAMISCH(0, 0.5, 0.5, 0.4, 0.5, 0.4);
  const double x0 = ZOOMSTUFEN.fenster[2][0];
  double xd = 0, yd = 0;
  GKNDDC(0.7, 0.4, xd, yd, 1);
  klick(2, int(xd), int(yd));
  tippen("\x1b");
  EXPECT_EQ(loc(0).status, 1);
  EXPECT_GT(ZOOMSTUFEN.fenster[2][0], x0);
  EXPECT_NEAR(ZOOMSTUFEN.fenster[2][2], 0.4 - 0.25 * ZOOMSTUFEN.hoehe, 1e-3);
}

}  // namespace
