// The window library without a display: texts in the buffers, measuring, the
// font list, printing to PDF, dialogs answered by the script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/abbruch.h"
#include "core/base/fixtext.h"
#include "platform/ausgabe.h"
#include "platform/dienste.h"
#include "platform/druckerini.h"
#include "platform/emf.h"
#include "platform/flaechen.h"
#include "platform/eingabe.h"
#include "platform/fensterprozedur.h"
#include "platform/menue.h"
#include "platform/qt/plattform.h"
#include "platform/qt/qthilfe.h"
#include "platform/skript.h"
#include "platform/text.h"
#include "platform/zeichnen.h"
#include "tests/dateigrenze.h"
#include "tests/platform/testhilfe.h"

namespace kqt {
void text_haken_setzen();
void dialog_haken_setzen();
}  // namespace kqt

using namespace testhilfe;
using kshell::Z;

namespace {

struct QtUmgebung : ::testing::Test {
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "test_shell";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  void SetUp() override {
    einrichten(200, 100);
    kqt::text_haken_setzen();
    kqt::dialog_haken_setzen();
    W_S_FONT(1, "Arial", 5, 1);
  }
  void TearDown() override {
    kshell::HAKEN = kshell::FensterHaken{};
    kshell::THAKEN = kshell::TextHaken{};
    kshell::metrik_haken = nullptr;
  }
  // Bounding box of the pixels that are not black.
  kraster::Rechteck tinte(const kraster::Bild& b) {
    kraster::Rechteck r{b.breite, b.hoehe, -1, -1};
    for (int y = 0; y < b.hoehe; ++y)
      for (int x = 0; x < b.breite; ++x)
        if (b.at(x, y) != kSchwarz) {
          r.l = std::min(r.l, x);
          r.t = std::min(r.t, y);
          r.r = std::max(r.r, x);
          r.b = std::max(r.b, y);
        }
    return r;
  }
};

}  // namespace

TEST_F(QtUmgebung, FixedFontWritesIntoItsCellsFromTheTopLeft) {
  W_SYSTEXT(1, "MMMM  ", 6, 4, 10, 79, 2);  // row 99 - 79 = 20
  const kraster::Rechteck r = tinte(Z.rueckpuffer);
  EXPECT_GE(r.l, 10);
  EXPECT_LE(r.r, 10 + 4 * 8 - 1);
  EXPECT_GE(r.t, 20);
  EXPECT_LE(r.b, 20 + 15);
  EXPECT_GE(r.r, 10 + 3 * 8);  // the fourth cell has ink
  EXPECT_EQ(Z.fenster.pixel(), Z.rueckpuffer.pixel());
  EXPECT_EQ(kshell::protokoll_zeilen().back(), "TEXT 20: MMMM");
  // Direct drawing off: the window stays.
  einrichten(200, 100);
  kqt::text_haken_setzen();
  W_S_DIREKT(0);
  W_SYSTEXT(2, "Ja", 2, 2, 10, 79, 2);
  EXPECT_TRUE(pixel_von(Z.fenster, kGruen).empty());
  EXPECT_FALSE(pixel_von(Z.rueckpuffer, kSchwarz).size() == 200u * 100u);
}

TEST_F(QtUmgebung, DrawingTextAlignmentsAndAngle) {
  struct Fall {
    int h, v;
    double winkel;
  } faelle[] = {{1, 4, 0}, {1, 2, 0}, {3, 4, 0}, {2, 4, 0}, {1, 1, 0}, {1, 4, 90}};
  std::vector<kraster::Rechteck> boxen;
  for (const Fall& f : faelle) {
    einrichten(200, 100);
    kqt::text_haken_setzen();
    W_TEXT("HHH", 3, 3, 100, 50, 1, 1, 0, 0, 0, f.h, f.v, 1, 0, f.winkel, 20);
    boxen.push_back(tinte(Z.rueckpuffer));
  }
  const int grundlinie = 99 - 50;
  // Base line: the capitals stand on it.
  EXPECT_EQ(boxen[0].b, grundlinie - 1);
  EXPECT_GE(boxen[0].l, 100);
  // Alignment 2: the point is the top of the capitals.
  EXPECT_NEAR(boxen[1].t, grundlinie, 2);
  // Right and centre alignment.
  EXPECT_LE(boxen[2].r, 100);
  EXPECT_LT(boxen[3].l, 100);
  EXPECT_GT(boxen[3].r, 100);
  // Top alignment: everything below the point.
  EXPECT_GE(boxen[4].t, grundlinie);
  // 90 degrees: the text runs upward from the point, left of it.
  EXPECT_LE(boxen[5].b, grundlinie);
  EXPECT_LE(boxen[5].r, 100);
  EXPECT_GT(boxen[5].b - boxen[5].t, boxen[5].r - boxen[5].l);
}

TEST_F(QtUmgebung, TextIsClippedToTheScreenClip) {
  const double r[4] = {0, 104, 0, 99};
  W_CLIP(0, r);
  W_TEXT("HHHHHH", 6, 6, 100, 50, 1, 1, 0, 0, 0, 1, 4, 1, 0, 0, 20);
  EXPECT_LE(tinte(Z.rueckpuffer).r, 104);
}

// System texts drawn again and again take the pixels of their first
// drawing where the ground under them is the same; every drawing must
// still give exactly what drawing the text afresh gives.
TEST_F(QtUmgebung, RepeatedSystemTextsGiveTheirFreshPixels) {
  constexpr std::uint32_t grau = 0xff808080u, weiss = 0xffffffffu, rot = 0xffff0000u;
  struct Fall {
    const char* was;
    int selektor;
    const char* text;
    int x, y;
    std::uint32_t grund, farbe;
    bool strich;       // a line through the text's place before it is drawn
    bool clip;         // a clip that cuts the text
  } faelle[] = {
      {"first drawing", 2, "Planname", 10, 10, grau, weiss, false, false},
      {"same ground elsewhere", 2, "Planname", 40, 50, grau, weiss, false, false},
      {"other ground", 2, "Planname", 40, 50, weiss, rot, false, false},
      {"other colour", 2, "Planname", 40, 50, grau, rot, false, false},
      {"ground drawn over", 2, "Planname", 40, 50, grau, weiss, true, false},
      {"cut by the clip", 2, "Planname", 40, 50, grau, weiss, false, true},
      {"at the buffer's edge", 2, "Planname", 150, 88, grau, weiss, false, false},
      {"fixed font", 1, "Ag_>", 10, 10, grau, weiss, false, false},
      {"fixed font again", 1, "Ag_>", 60, 30, grau, weiss, false, false},
      {"fixed font drawn over", 1, "Ag_>", 60, 30, grau, weiss, true, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    auto vorbereiten = [&](kraster::Bild& b) {
      b.anlegen(200, 100, f.grund);
      if (f.strich) kraster::linie(b, f.x, f.y + 8, f.x + 30, f.y + 8, rot, 1, true);
      if (f.clip) {
        b.clip = {0, 0, f.x + 12, 100};
        b.clip_an = true;
      }
    };
    kraster::Bild frisch, gezogen;
    vorbereiten(frisch);
    {
      QImage img = kqt::ueber(frisch);
      QPainter p(&img);
      if (f.clip) p.setClipRect(QRect(0, 0, f.x + 12, 100));
      kqt::systext_malen(p, f.selektor, f.text, f.x, f.y, f.farbe);
    }
    for (int mal = 0; mal < 2; ++mal) {
      vorbereiten(gezogen);
      kshell::HAKEN.systext(gezogen, f.selektor, f.text, f.x, f.y, f.farbe);
      EXPECT_TRUE(gezogen.pixel() == frisch.pixel()) << "drawing " << mal + 1;
    }
  }
}

TEST_F(QtUmgebung, MeasuringTexts) {
  int w = -1, h = -1, d = -1, cap = -1;
  W_TEXTMASS("     ", 5, 0, w, h, d, cap, 1, 0, 0, 0, 1, 0, 0, 10);
  EXPECT_EQ(w, 0);
  W_TEXTMASS("Hallo   ", 8, 0, w, h, d, cap, 1, 0, 0, 0, 1, 0, 0, 10);
  int w2 = 0;
  W_TEXTMASS("Hallo", 5, 0, w2, h, d, cap, 1, 0, 0, 0, 1, 0, 0, 10);
  EXPECT_EQ(w, w2);  // trailing blanks are not measured
  EXPECT_GT(w, 15);
  EXPECT_GT(h, 10);
  EXPECT_GT(d, 0);
  EXPECT_NEAR(cap, 9, 2);  // capitals of a 13-pixel font
  int breit = 0;
  W_TEXTMASS("Hallo", 5, 0, breit, h, d, cap, 1, 0, 0, 0, 2, 0, 0, 10);
  EXPECT_GT(breit, w * 3 / 2);  // width factor 2
}

TEST_F(QtUmgebung, FontListHasTwoLinesPerFace) {
  const auto dir = tmpdir("fonts");
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  W_FONTLISTE();
  std::ifstream f(dir / "winkalmo64" / "fonts" / "ttfonts.cad");
  ASSERT_TRUE(f);
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  ASSERT_EQ(z.size() % 2, 0u);
  bool sans = false;
  for (std::size_t i = 0; i + 1 < z.size(); i += 2) {
    if (z[i] == "Liberation Sans") {
      sans = true;
      EXPECT_EQ(z[i + 1], "34");  // regular, ANSI, swiss with variable pitch
    }
    if (z[i] == "Liberation Mono") {
      EXPECT_EQ(z[i + 1], "49");
    }
  }
  EXPECT_TRUE(sans);
  unsetenv("XDG_DATA_HOME");
}

namespace {

// The print dialog answered by the script with printing into `pdf`: true
// when it ended with Print.
bool druckdialog_nach(const std::string& pdf) {
  kshell::skript_aus_text("antwort drucken " + pdf + "\n");
  int status = -1;
  W_DRUCKDIALOG("Plan 1  ", 8, status);
  return status == 0;
}

// Width and height (points) of the first page box of a PDF file; -1 when
// there is none.
std::pair<double, double> seitenbox(const std::string& pdf) {
  std::ifstream f(pdf, std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::smatch treffer;
  if (!std::regex_search(d, treffer, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"))) return {-1, -1};
  return {std::stod(treffer[1]), std::stod(treffer[2])};
}

}  // namespace

TEST_F(QtUmgebung, PrintedPageIsAnA4Pdf) {
  const auto dir = tmpdir("druck");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::string pdf = (dir / "plan.pdf").string();
  kshell::skript_aus_text("antwort drucken " + pdf + "\n");
  int status = -1;
  W_DRUCKDIALOG("Plan 1  ", 8, status);
  ASSERT_EQ(status, 0);
  double wpx, hpx, wm, hm, pxm, pym;
  int kopien = 0;
  W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
  EXPECT_NEAR(wm, 0.210, 0.001);
  EXPECT_NEAR(hm, 0.297, 0.001);
  EXPECT_NEAR(pxm, 0.0254 / 600, 1e-9);
  EXPECT_EQ(kopien, 1);
  W_SEITE_BEGINN();
  W_S_DRUCKFARBE(1, 255, 0, 0, 0.0);
  W_DR_DICKE_LINIE(100, 100, 4000, 6000, 1, 5);
  std::vector<double> x = {200, 800, 800}, y = {200, 200, 900};
  int m = 5;
  W_DR_FLAECHE(3, x.data(), y.data(), 3, m, 1);
  W_DR_TEXT("Plan", 4, 4, 300, 3000, 1, 1, 0, 0, 0, 1, 4, 1, 0, 0, 80);
  W_SEITE_ENDE(0);
  W_DRUCK_ENDE(0);
  std::ifstream f(pdf, std::ios::binary);
  ASSERT_TRUE(f);
  const std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(d.compare(0, 5, "%PDF-"), 0);
  std::smatch treffer;
  ASSERT_TRUE(std::regex_search(d, treffer, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
  EXPECT_NEAR(std::stod(treffer[1]), 595.3, 0.5);
  EXPECT_NEAR(std::stod(treffer[2]), 841.9, 0.5);
  // The settings are kept in their 12-line form.
  std::ifstream ini(dir / "winkalmo64" / "drucker.ini");
  std::vector<std::string> z;
  for (std::string s; std::getline(ini, s);) z.push_back(s);
  ASSERT_EQ(z.size(), 12u);
  EXPECT_EQ(z[0], "PDF");
  EXPECT_EQ(z[2], "9");
  // Cancelled: no printing, no device.
  kshell::skript_aus_text("antwort abbrechen\n");
  W_DRUCKDIALOG(" ", 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(kshell::ausgabe(), nullptr);
  EXPECT_EQ(DRUCKER_EINRICHTEN(), 1);
  unsetenv("XDG_CONFIG_HOME");
}

// A plan plot's page takes the orientation of its sheet (given before the
// dialog: higher than wide or not); the dialog without a sheet (the printer
// set-up, the lists) keeps the saved one (A4 portrait by default).
TEST_F(QtUmgebung, PageTakesTheOrientationOfThePlottedSheet) {
  struct Fall {
    const char* name;
    int hoch;  // -1: no sheet given
    double breite, hoehe;  // the page in points
  };
  const Fall faelle[] = {{"quer", 0, 841.9, 595.3}, {"hoch", 1, 595.3, 841.9}, {"ohne", -1, 595.3, 841.9}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto dir = tmpdir(std::string("druckformat_") + f.name);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    const std::string pdf = (dir / "seite.pdf").string();
    if (f.hoch >= 0) kshell::seite_ausrichten(f.hoch);
    ASSERT_TRUE(druckdialog_nach(pdf));
    double wpx, hpx, wm, hm, pxm, pym;
    int kopien = 0;
    W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
    EXPECT_NEAR(wm, f.breite / 72 * 0.0254, 0.001);
    EXPECT_NEAR(hm, f.hoehe / 72 * 0.0254, 0.001);
    W_SEITE_BEGINN();
    W_DR_DICKE_LINIE(100, 100, 4000, 3000, 1, 5);
    W_SEITE_ENDE(0);
    W_DRUCK_ENDE(0);
    const auto [breite, hoehe] = seitenbox(pdf);
    EXPECT_NEAR(breite, f.breite, 0.5);
    EXPECT_NEAR(hoehe, f.hoehe, 0.5);
  }
  unsetenv("XDG_CONFIG_HOME");
}

// The paper a script's answer gives (as a user chooses it in the dialog) is
// the page, and the settings keep it: the next dialog without a paper
// offers it again. Every paper of the table, the large sheets among them;
// given with the name only it stays portrait, a plan's landscape sheet turns
// it (A1: 841 x 594 mm). "anwenden" keeps a paper without printing.
TEST_F(QtUmgebung, ChosenPaperIsThePageAndIsKept) {
  const auto dir = tmpdir("druckpapier");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const auto ini = dir / "winkalmo64" / "drucker.ini";
  const auto zeile3 = [&] {
    std::ifstream f(ini);
    std::string z;
    for (int i = 0; i < 3; ++i) std::getline(f, z);
    return z;
  };
  // The page of the dialog just ended, in millimetres.
  const auto seite_mm = [] {
    double wpx, hpx, wm, hm, pxm, pym;
    int kopien = 0;
    W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
    W_DRUCK_ENDE(1);
    return std::make_pair(wm * 1000, hm * 1000);
  };
  for (const kshell::Papierformat& p : kshell::papierformate()) {
    SCOPED_TRACE(p.name);
    const std::string pdf = (dir / "seite.pdf").string();
    ASSERT_TRUE(druckdialog_nach(std::string(p.name) + " " + pdf));
    auto [b, h] = seite_mm();
    EXPECT_NEAR(b, p.kurz, 0.5);
    EXPECT_NEAR(h, p.lang, 0.5);
    EXPECT_EQ(zeile3(), std::to_string(p.code));
    ASSERT_TRUE(druckdialog_nach(pdf));
    std::tie(b, h) = seite_mm();
    EXPECT_NEAR(b, p.kurz, 0.5);
    EXPECT_NEAR(h, p.lang, 0.5);
  }
  // A1 for a landscape sheet: the page in the PDF file.
  const std::string pdf = (dir / "a1.pdf").string();
  kshell::seite_ausrichten(0);
  ASSERT_TRUE(druckdialog_nach("a1 " + pdf));
  double wpx, hpx, wm, hm, pxm, pym;
  int kopien = 0;
  W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
  W_SEITE_BEGINN();
  W_DR_DICKE_LINIE(100, 100, 4000, 3000, 1, 5);
  W_SEITE_ENDE(0);
  W_DRUCK_ENDE(0);
  const auto [breite, hoehe] = seitenbox(pdf);
  EXPECT_NEAR(breite, 841 / 25.4 * 72, 0.5);
  EXPECT_NEAR(hoehe, 594 / 25.4 * 72, 0.5);
  // The set-up's "anwenden" keeps the paper given and prints nothing.
  kshell::skript_aus_text("antwort anwenden A2\n");
  EXPECT_EQ(DRUCKER_EINRICHTEN(), 1);
  EXPECT_EQ(kshell::ausgabe(), nullptr);
  EXPECT_EQ(zeile3(), "66");
  unsetenv("XDG_CONFIG_HOME");
}

// Settings written before the large papers were kept read as they did: the
// codes of Letter, Legal, A3, A4 and A5 give their papers; another code of
// the platform's gives the platform's paper (99: the PRC envelope 4), a
// code of no paper A4.
TEST_F(QtUmgebung, OlderPrinterSettingsReadAsBefore) {
  const auto dir = tmpdir("druckalt");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  std::filesystem::create_directories(dir / "winkalmo64");
  struct Fall {
    int code;
    double kurz, lang;  // mm
  } const faelle[] = {{1, 215.9, 279.4}, {5, 215.9, 355.6}, {8, 297, 420}, {9, 210, 297}, {11, 148, 210}, {99, 110, 208}, {119, 210, 297}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.code);
    {
      std::ofstream ini(dir / "winkalmo64" / "drucker.ini");
      ini << "PDF\n1\n" << f.code << "\n-4\n1\n2\n1\n7\n0\n0\n1\n0\n";
    }
    ASSERT_TRUE(druckdialog_nach((dir / "alt.pdf").string()));
    double wpx, hpx, wm, hm, pxm, pym;
    int kopien = 0;
    W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
    W_DRUCK_ENDE(1);
    EXPECT_NEAR(wm * 1000, f.kurz, 0.5);
    EXPECT_NEAR(hm * 1000, f.lang, 0.5);
  }
  unsetenv("XDG_CONFIG_HOME");
}

// The printer collects lines of one pen into paths: separate lines, points
// (lines of no length) and long polylines, across the pieces the paths are
// written out in, and in the order of their pens. The page as pdftoppm
// draws it (device pixels at 600 dpi, the picture at 50 dpi: 12 to 1).
TEST_F(QtUmgebung, PrintedLinesPointsAndPensStandOnThePage) {
  const auto dir = tmpdir("drucklinien");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::string pdf = (dir / "linien.pdf").string();
  kshell::skript_aus_text("antwort drucken " + pdf + "\n");
  int status = -1;
  W_DRUCKDIALOG("Linien  ", 8, status);
  ASSERT_EQ(status, 0);
  double wpx, hpx, wm, hm, pxm, pym;
  int kopien = 0;
  W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
  W_SEITE_BEGINN();
  W_S_DRUCKFARBE(1, 0, 0, 0, 0.0);
  W_S_DRUCKFARBE(2, 255, 0, 0, 0.0);
  // Twenty points in a row.
  for (int k = 0; k < 20; ++k) W_DR_DICKE_LINIE(600 + 200 * k, 6400, 600 + 200 * k, 6400, 1, 60);
  // 5000 separate short lines (more path elements than one piece holds).
  for (int k = 0; k < 5000; ++k) {
    const double x = 600 + (k % 100) * 40, y = 3000 + (k / 100) * 40;
    W_DR_DICKE_LINIE(x, y, x + 20, y, 1, 24);
  }
  // One polyline of 6000 lines, a zigzag to the right.
  for (int k = 0; k < 6000; ++k)
    W_DR_DICKE_LINIE(600 + k * 0.5, 1500 + (k % 2) * 30, 600 + (k + 1) * 0.5, 1500 + ((k + 1) % 2) * 30, 1, 30);
  // Black, red over it, black over the red.
  W_DR_DICKE_LINIE(600, 6000, 4000, 6000, 1, 60);
  W_DR_DICKE_LINIE(2000, 5800, 2000, 6200, 2, 60);
  W_DR_DICKE_LINIE(1800, 6150, 2200, 6150, 1, 60);
  W_SEITE_ENDE(0);
  W_DRUCK_ENDE(0);
  unsetenv("XDG_CONFIG_HOME");
  const std::string bild = (dir / "linien").string();
  ASSERT_EQ(std::system(("pdftoppm -png -r 50 -singlefile '" + pdf + "' '" + bild + "'").c_str()), 0);
  QImage img(QString::fromStdString(bild + ".png"));
  ASSERT_FALSE(img.isNull());
  const double h = hpx;  // device rows; y counts from the bottom
  auto px = [&](double x, double y) { return img.pixel(int(x / 12), int((h - y) / 12)); };
  auto dunkel = [&](double x, double y) { return qGray(px(x, y)) < 100; };
  auto weiss = [&](double x, double y) { return qGray(px(x, y)) > 230; };
  for (int k = 0; k < 20; ++k) {
    EXPECT_TRUE(dunkel(600 + 200 * k, 6400)) << "point " << k;
    EXPECT_TRUE(weiss(700 + 200 * k, 6400)) << "after point " << k;
  }
  for (int k : {0, 99, 2550, 4900, 4999}) {
    const double x = 600 + (k % 100) * 40, y = 3000 + (k / 100) * 40;
    EXPECT_TRUE(dunkel(x + 10, y)) << "line " << k;
  }
  EXPECT_TRUE(weiss(600 + 100 * 40 + 60, 3000));
  for (double x : {650.0, 2000.0, 3550.0}) EXPECT_TRUE(dunkel(x, 1515)) << "polyline at " << x;
  EXPECT_TRUE(weiss(3700, 1515));
  const QRgb rot = px(2000, 6000), schwarz = px(2000, 6150);
  EXPECT_GT(qRed(rot), 200);
  EXPECT_LT(qGreen(rot), 60);
  EXPECT_LT(qRed(schwarz), 60);
  EXPECT_TRUE(dunkel(1000, 6000));
}

TEST_F(QtUmgebung, HeadlessDialogsAnswerFromTheScriptAndKeepATranscript) {
  kshell::skript_aus_text("antwort /tmp/Haus.P64\nantwort 10 20 30\nantwort nein\n");
  char f[30];
  kshell::feld_fuellen(f, 30, "/tmp/");
  W_DATEIWAHL(f, 30, 1, "Projekt", 7);
  EXPECT_EQ(kshell::feld_text(f, 30), "/tmp/Haus");
  int r = 0, g = 0, b = 0, status = -1;
  W_FARBDIALOG(r, g, b, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g, 20);
  kshell::P.planname = "EG";
  EXPECT_EQ(W_ENDE_ABFRAGE(), 1);
  EXPECT_EQ(kshell::warteschlange().size(), std::string(" abbruch 2\r").size());
  kshell::warteschlange().clear();
  kshell::P.planname.clear();
  W_INFO_BOX("Fertig", 6);
  EXPECT_EQ(kshell::protokoll_zeilen().back(), "INFO: Fertig");
  // Without an answer the colour chooser counts as cancelled.
  W_FARBDIALOG(r, g, b, status);
  EXPECT_EQ(status, 1);
}

TEST_F(QtUmgebung, UnknownFontFallsBackAndStillWrites) {
  W_S_FONT(77, "Gibt Es Nicht 123", 17, 3);
  W_TEXT("HHH", 3, 3, 50, 50, 1, 77, 0, 0, 0, 1, 4, 1, 0, 0, 20);
  EXPECT_FALSE(pixel_von(Z.rueckpuffer, kSchwarz).size() == 200u * 100u);
}

TEST_F(QtUmgebung, MetafileIntoAMissingFolderWritesNothing) {
  const auto dir = tmpdir("emf_fehlt");
  const std::string basis = (dir / "kein" / "ordner" / "plot").string();
  W_EMF_BEGINN(1, basis.c_str(), int(basis.size()), 1);
  W_DR_DICKE_LINIE(0, 0, 10, 10, 1, 1);
  W_EMF_ENDE(1);
  EXPECT_EQ(kshell::ausgabe(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir / "kein"));
}

TEST_F(QtUmgebung, WindowKeysBecomeTheCodesOfThePump) {
  kshell::warteschlange().clear();
  struct Fall {
    int taste, mod;
    const char* text;
    int code;
  } faelle[] = {
      {Qt::Key_End, 0, "", 1079},        {Qt::Key_Home, 0, "", 1071},      {Qt::Key_Left, 0, "", 1075},
      {Qt::Key_Up, 0, "", 1072},         {Qt::Key_Right, 0, "", 1077},     {Qt::Key_Down, 0, "", 1080},
      {Qt::Key_Insert, 0, "", 1082},     {Qt::Key_Delete, 0, "", 1083},    {Qt::Key_F3, 0, "", 1061},
      {Qt::Key_F4, 0, "", 1062},         {Qt::Key_Return, 0, "\r", 13},    {Qt::Key_Escape, 0, "\x1b", 27},
      {Qt::Key_Backspace, 0, "\b", 8},   {Qt::Key_C, Qt::ControlModifier, "\x03", 3},
      {Qt::Key_A, 0, "a", 'a'},          {Qt::Key_Odiaeresis, 0, "ö", 0xf6},
  };
  for (const Fall& f : faelle) {
    kqt::taste_einreihen(f.taste, f.mod, f.text);
    int t = 0, k = 0, r = 0;
    double x = 0, y = 0;
    W_EINGABE(0, t, x, y, k, r);
    EXPECT_EQ(t, f.code) << f.taste;
  }
  // F5, F6 and F7: wheel and middle button.
  int t = 0, k = 0, r = 0;
  double x = 0, y = 0;
  kqt::taste_einreihen(Qt::Key_F5, 0, "");
  W_EINGABE(0, t, x, y, k, r);
  EXPECT_EQ(r, 120);
  kqt::taste_einreihen(Qt::Key_F7, 0, "");
  W_EINGABE(0, t, x, y, k, r);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(t, 0);
  kqt::taste_einreihen(Qt::Key_F9, 0, "");  // no code of its own, no text
  W_EINGABE(0, t, x, y, k, r);
  EXPECT_EQ(t, 0);
}

// Escape from the window's keys breaks off a command that is busy and only
// polls for it, as the script's Escape does: the poll sees it once and takes
// it out of the queue; the other keys break off nothing and stay queued, in
// their order, for the next prompt.
TEST_F(QtUmgebung, WindowEscapeBreaksOffABusyCommand) {
  kshell::warteschlange().clear();
  kbase::escape_loeschen();
  kqt::taste_einreihen(Qt::Key_A, 0, "a");
  kqt::taste_einreihen(Qt::Key_Return, 0, "\r");
  EXPECT_FALSE(kshell::escape_abfragen());
  kqt::taste_einreihen(Qt::Key_Escape, 0, "\x1b");
  kqt::taste_einreihen(Qt::Key_B, 0, "b");
  EXPECT_TRUE(kshell::escape_abfragen());
  EXPECT_FALSE(kshell::escape_abfragen());
  std::vector<int> codes;
  for (const auto& e : kshell::warteschlange()) codes.push_back(e.code);
  EXPECT_EQ(codes, (std::vector<int>{'a', 13, 'b'}));
  kshell::warteschlange().clear();
}

// Qt's own dialogs speak German, and a file that is going to be written is
// asked for in a save dialog.
TEST_F(QtUmgebung, QtDialogsSpeakGermanAndAFileToWriteIsAskedForInASaveDialog) {
  ASSERT_TRUE(kqt::uebersetzungen_laden()) << "Qt's German translation (qt6-translations-l10n) is missing";
  struct Fall {
    const char* kontext;
    const char* englisch;
    const char* deutsch;
  } faelle[] = {
      {"QPrintDialog", "Print", "Drucken"},
      {"QPrintDialog", "&Options >>", "&Einstellungen >>"},
      {"QFileDialog", "&Save", "S&peichern"},
      {"QFileDialog", "&Open", "&Öffnen"},
      {"QPlatformTheme", "Cancel", "Abbrechen"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(QCoreApplication::translate(f.kontext, f.englisch).toStdString(), f.deutsch) << f.englisch;

  for (bool speichern : {false, true}) {
    const auto d = kqt::dateidialog("/tmp", "WinKALMO64-w64: Datei", 2, "DXF", speichern);
    EXPECT_EQ(d->acceptMode(), speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  }
  // The flag of a save question reaches the dialog and the transcript, and
  // holds for that one question only.
  kshell::skript_aus_text("antwort /tmp/PLAN.DXF\nantwort /tmp/PLAN.DXF\n");
  char f[30];
  {
    const kshell::Speicherwahl speichern;
    kshell::feld_fuellen(f, 30, "/tmp/");
    W_DATEIWAHL(f, 30, 3, "DXF-Datei", 9);
  }
  EXPECT_EQ(kshell::protokoll_zeilen().back(), "SPEICHERDIALOG: WinKALMO64-w64: DXF-Datei");
  kshell::feld_fuellen(f, 30, "/tmp/");
  W_DATEIWAHL(f, 30, 3, "DXF-Datei", 9);
  EXPECT_EQ(kshell::protokoll_zeilen().back(), "DATEIWAHL: WinKALMO64-w64: DXF-Datei");
}

namespace {

// A page of some ten kilobytes in either format: a thousand lines at
// scattered places, which the PDF's compression cannot squeeze into 4 KiB.
void volle_seite() {
  W_S_DRUCKMODUS(1.0, 0, 1);
  W_S_DRUCKFARBE(1, 0, 0, 0, 0.0);
  for (int k = 0; k < 1000; ++k)
    W_DR_DICKE_LINIE(100 + (k * 37) % 4000, 100 + (k * 91) % 6000, 300 + (k * 53) % 4000, 200 + (k * 17) % 6000, 1, 3);
}

// The writers of the output device, each putting one page into a file of
// the folder: the printer's PDF (the dialog answered with the file) and the
// metafile. `ende` ends the document with that mode (1 aborts a print job);
// the file it writes is `datei`.
struct Schreiber {
  const char* name;
  std::string datei;
  std::function<void(int ende)> seite;
};

std::vector<Schreiber> schreiber(const std::filesystem::path& dir) {
  const std::string pdf = (dir / "plan.pdf").string(), basis = (dir / "plan").string();
  return {
      {"pdf", pdf,
       [pdf](int ende) {
         ASSERT_TRUE(druckdialog_nach(pdf));
         double wpx, hpx, wm, hm, pxm, pym;
         int kopien = 0;
         W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
         W_SEITE_BEGINN();
         volle_seite();
         W_SEITE_ENDE(ende);
         W_DRUCK_ENDE(ende);
       }},
      {"emf", basis + "-EG-1.EMF",
       [basis](int ende) {
         kshell::P.planname = "EG";
         W_EMF_BEGINN(1, basis.c_str(), int(basis.size()), 1);
         W_S_VIEWPORT(0, 4999, 0, 6999, 300, 300);
         volle_seite();
         W_EMF_ENDE(ende);
         kshell::P.planname.clear();
       }},
  };
}

const char kAlteDatei[] = "der alte Stand der Datei\n";

}  // namespace

// A page written over an existing file: with the file-size limit below the
// page's size the old file stays byte for byte, nothing is left beside it,
// and the device's result names the failure, its reason (the size limit)
// and the file; without the limit the file is replaced by the whole page.
// An aborted print job leaves the old file too (it used to remove it).
TEST_F(QtUmgebung, PageOverAnOldFileIsWrittenWholeOrNotAtAll) {
  const auto dir = tmpdir("ganz_oder_alt");
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  for (const Schreiber& s : schreiber(dir)) {
    SCOPED_TRACE(s.name);
    std::ofstream(s.datei, std::ios::binary) << kAlteDatei;
    testhilfe::mit_dateigrenze(4096, [&] { s.seite(0); });
    const kshell::Ausgabeergebnis e = kshell::D.ergebnis;
    EXPECT_TRUE(e.fehler);
    EXPECT_EQ(e.grund, EFBIG);
    EXPECT_EQ(e.datei, s.datei);
    EXPECT_TRUE(testhilfe::dateiinhalt(s.datei) == kAlteDatei) << testhilfe::dateiinhalt(s.datei).size() << " bytes";
    EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());

    s.seite(0);
    EXPECT_FALSE(kshell::D.ergebnis.fehler);
    const std::string neu = testhilfe::dateiinhalt(s.datei);
    EXPECT_GT(neu.size(), 4096u);
    EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
    if (std::string(s.name) == "pdf") {
      EXPECT_EQ(neu.compare(0, 5, "%PDF-"), 0);
      EXPECT_EQ(std::system(("pdfinfo '" + s.datei + "' >/dev/null 2>&1").c_str()), 0);
      // Cut in its last bytes (the limit three bytes short of the whole
      // document, which the PDF writer does not report): not put in place.
      std::ofstream(s.datei, std::ios::binary) << kAlteDatei;
      testhilfe::mit_dateigrenze(neu.size() - 3, [&] { s.seite(0); });
      EXPECT_TRUE(kshell::D.ergebnis.fehler);
      EXPECT_EQ(kshell::D.ergebnis.grund, EFBIG);
      EXPECT_TRUE(testhilfe::dateiinhalt(s.datei) == kAlteDatei) << testhilfe::dateiinhalt(s.datei).size() << " bytes";
      EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
      std::ofstream(s.datei, std::ios::binary) << kAlteDatei;
      s.seite(1);
      EXPECT_FALSE(kshell::D.ergebnis.fehler);
      EXPECT_TRUE(testhilfe::dateiinhalt(s.datei) == kAlteDatei) << testhilfe::dateiinhalt(s.datei).size() << " bytes";
      EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
    } else {
      EXPECT_TRUE(kshell::emf_pruefen(std::vector<std::uint8_t>(neu.begin(), neu.end())));
    }
  }
  // A PDF file in a folder that is not there: the document cannot begin,
  // and the result says why.
  ASSERT_TRUE(druckdialog_nach((dir / "fehlt" / "plan.pdf").string()));
  double wpx, hpx, wm, hm, pxm, pym;
  int kopien = 0;
  W_DRUCK_BEGINN(wpx, hpx, wm, hm, pxm, pym, kopien);
  EXPECT_TRUE(kshell::D.ergebnis.fehler);
  EXPECT_EQ(kshell::D.ergebnis.grund, ENOENT);
  W_DRUCK_ENDE(0);
  EXPECT_TRUE(kshell::D.ergebnis.fehler);
  EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
  unsetenv("XDG_CONFIG_HOME");
}
