// The drawing commands typed into the running WinKALMO64: edges, marks,
// circles and ellipses in a plan, the grid and catch width, the dumps of the
// fields, saving and reading the plan back, and the picture of the plan.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

struct Projekt {
  fs::path ordner;
  explicit Projekt(const std::string& name) : ordner(testhilfe::tmpdir("zeichnen_" + name)) {}
  std::vector<std::string> umgebung() const {
    return {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
            "WINKALMO64_CLOCK_STEP=0"};
  }
  // Lines "klick x y" go to the script as they stand, "FOTO" takes the picture.
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, const std::string& foto = "",
            bool xvfb = false) const {
    std::string skript;
    for (const auto& z : zeilen) {
      if (z == "FOTO")
        skript += "foto " + foto + "\n";
      else if (z.rfind("klick ", 0) == 0)
        skript += z + "\n";
      else
        skript += "zeile " + z + "\n";
    }
    return starten("ze_" + name, skript, {}, xvfb, ohne_doppelklickzeit, umgebung());
  }
};

std::string dump(const Lauf& l, const char* name) { return datei(l.ordner / "winkalmo64" / "temp" / name); }

// The dump as reading leaves it: reading takes rows and counts from the file
// but not the free hints, which start at row 1 again as in every plan put
// into memory; every other line stays as saved.
std::string wie_gelesen(const std::string& d) {
  std::istringstream in(d);
  std::string r;
  for (std::string z; std::getline(in, z);) {
    if (z.rfind("felem = ", 0) == 0 || z.rfind("fpkte = ", 0) == 0) z = z.substr(0, 12) + "           1";
    r += z + "\n";
  }
  return r;
}

// The plan of the scenarios: M1:100, A1 landscape; edges, a polygon, a mark,
// an arc, an ellipse, a wall-free plan with every class of the drawing.
const std::vector<std::string> kZeichnen = {
    "datei 1 P:\\BAU",
    "plneu 9 3 1 eg ]",
    "kante 2 0 0 3 2",
    "kante 5 0 1 4 1 4 4 ]",
    "marke 2 2 3 1 -0.5 ]",
    "kreis 4 90 10 0 12 0 11 -5",
    "kreis 3 1.5 -10 -5",
    "ellipse 1 90 2 1 20 0",
    "kreis 6 1 30 0 32.000001 0",
    "32 0",
    "31 -5",
};

TEST(ZeichnenImProgramm, TypedCommandsStoreTheElementsAndTheRoundTripKeepsThem) {
  const Projekt p("rund");
  std::vector<std::string> z = kZeichnen;
  for (const char* s : {"rasterweite 0.0001 0.0001 0 0", "raster hmeldung NICHT 0", "fangweite 1 ]",
                        "plsich", "elemdeb 1", "pktedeb", "ende"})
    z.push_back(s);
  Lauf a = p.lauf("a", z);
  EXPECT_EQ(a.code, 0);
  EXPECT_TRUE(gezeigt(a, "Durchmesser < Punktabstand"));
  EXPECT_TRUE(gezeigt(a, "Raster zu klein zum Darstellen!"));
  EXPECT_FALSE(gezeigt(a, "NICHT"));
  const std::string elem = dump(a, "ELEM.DEB"), pkte = dump(a, "PKTE.DEB");
  EXPECT_EQ(zeilen_vom_typ(elem, 20), 3) << elem;
  EXPECT_EQ(zeilen_vom_typ(elem, 50), 3) << elem;
  EXPECT_EQ(zeilen_vom_typ(elem, 90), 1) << elem;
  // Marks: the relative one, the centre of the radius circle and of the ellipse.
  EXPECT_EQ(zeilen_vom_typ(elem, 10), 3) << elem;
  Lauf b = p.lauf("b", {"datei 1 P:\\BAU", "plles", "elemdeb 1", "pktedeb", "abbruch 2"});
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(dump(b, "ELEM.DEB"), wie_gelesen(elem));
  EXPECT_EQ(dump(b, "PKTE.DEB"), wie_gelesen(pkte));
}

// A sound plan reads and draws without a note in the error file and without
// an error count on the message line: the plan of every drawing class typed
// in, saved and read again after a restart, and the plan of the shared
// fixture of the program's tests.
TEST(ZeichnenImProgramm, ASoundPlanReadsAndDrawsWithoutANoteInTheErrorFile) {
  const Projekt p("sauber");
  std::vector<std::string> z = kZeichnen;
  z.insert(z.end(), {"plsich", "ende"});
  ASSERT_EQ(p.lauf("a", z).code, 0);
  const Projekt f("vorlage");
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", f.ordner / "BAU.P64");
  for (const Projekt* q : {&p, &f}) {
    Lauf b = q->lauf("b", {"datei 1 P:\\BAU", "plles", "plgenerieren", "zoomfenster -20 -20 40 20", "abbruch 2"});
    EXPECT_EQ(b.code, 0) << protokoll_ende(b);
    EXPECT_TRUE(gezeigt_bei(b, "plles", "Letzte Änderung am", true)) << protokoll_ende(b);
    for (const auto& t : b.protokoll) EXPECT_EQ(t.find("Anzahl Fehler"), std::string::npos) << t;
    std::istringstream fehler(datei(b.ordner / "winkalmo64" / "temp" / "WinKALMO.err"));
    for (std::string t; std::getline(fehler, t);) EXPECT_EQ(t.find(" index"), std::string::npos) << q->ordner << ": " << t;
  }
}

// The columns of the rows of a type in the element dump: row, type, the
// integer columns 2..13 and the two reals, as the dump writes them.
std::vector<std::vector<std::string>> reihen(const std::string& elem, int typ) {
  std::istringstream in(elem);
  std::vector<std::vector<std::string>> r;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    if (t.size() >= 16 && t[1] == std::to_string(typ)) r.push_back(t);
  }
  return r;
}

// Lines on caught points of a new plan, all typed: a new plan catches with
// its start catch width (a point typed 0.05 m off the edge's start is caught
// on it). Rows: the edge 1, then one row per line in the order drawn.
TEST(ZeichnenImProgramm, TypedLinesBlockAndLineChanges) {
  const Projekt p("linien");
  Lauf l = p.lauf("linien", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "kante 1 0 0 10 0",
                             // "2_P+Ab+Wi", the same point twice for "Bezugspunkt 2"
                             "linie 2 0 1 0.05 0.05 0 0 10 0",
                             // "1_P+Loc" at 90 degrees through (3, 5)
                             "linie 3 90 0 0 3 5",
                             // "Block": -1, spacing 0.5, 3 lines, then cancelled
                             "linie 5 -1 0.5 3 0 0 10 0 ]",
                             // relative 0.5 on the block's first line; "Richtung" on the first line
                             "liaendern 4 0 5 -1 2 2 0.5", "liaendern 2 0 5 1 5", "elemdeb 1", "ende"});
  EXPECT_EQ(l.code, 0);
  EXPECT_FALSE(gezeigt(l, "kein Punkt gefangen, nochmal !"));
  EXPECT_TRUE(gezeigt(l, "Punkte identisch"));
  const auto kanten = reihen(dump(l, "ELEM.DEB"), 20);
  ASSERT_EQ(kanten.size(), 1u);
  const std::string p1 = kanten[0][7], p2 = kanten[0][8];
  const auto r = reihen(dump(l, "ELEM.DEB"), 30);
  ASSERT_EQ(r.size(), 5u) << dump(l, "ELEM.DEB");
  auto offset = [&](std::size_t i) { return std::stod(r[i][14]); };
  auto winkel = [&](std::size_t i) { return std::stod(r[i][15]); };
  EXPECT_EQ(r[0][0], "2");
  EXPECT_EQ(r[2][0], "4");
  // "Richtung" on the line of offset 1 from P1 to P2: from P2 to P1, offset -1.
  EXPECT_EQ(r[0][7], p2);
  EXPECT_EQ(r[0][8], p1);
  EXPECT_EQ(offset(0), -1.0);
  EXPECT_EQ(winkel(0), 0.0);
  // "1_P+Loc": one point, offset -3, 90 degrees.
  EXPECT_EQ(r[1][7], p1);
  EXPECT_EQ(r[1][8], "0");
  EXPECT_NEAR(offset(1), -3.0, 1e-5);
  EXPECT_NEAR(winkel(1), 1.5708, 1e-4);
  // "Block" -1, 0.5, 3 gives -1, -1.5, -2 on P1-P2; the first then moved
  // away by 0.5 on its own side.
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(r[i][7], p1);
    EXPECT_EQ(r[i][8], p2);
    EXPECT_EQ(winkel(i), 0.0);
  }
  EXPECT_EQ(offset(2), -1.5);
  EXPECT_EQ(offset(3), -1.5);
  EXPECT_EQ(offset(4), -2.0);
}

// A "KR_3P" circle whose points a stored file puts on one line (as a point
// move can): the circle cannot be drawn, but reading, drawing and saving
// again keep its row as it was and note it in the error file each time.
TEST(ZeichnenImProgramm, CollinearCircleFromAFileSurvivesReadingDrawingAndSaving) {
  const Projekt p("kollinear");
  Lauf a = p.lauf("a", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "kreis 2 0 0 1 1 2 0", "plsich", "elemdeb 1", "ende"});
  ASSERT_EQ(a.code, 0);
  const auto kreis = reihen(dump(a, "ELEM.DEB"), 50);
  ASSERT_EQ(kreis.size(), 1u) << dump(a, "ELEM.DEB");
  // The point (1, 1) of the stored plan moves to (1, 0).
  const std::string datei_pfad = (p.ordner / "BAU.P64").string();
  const std::string schluessel = "PR_EG" + std::string(35, ' ');
  std::vector<double> xy(2 * 100);
  std::int64_t n = 0, spalten = 0, extra = 0;
  ASSERT_EQ(DB_LESEN_R8(datei_pfad, schluessel, 100, n, spalten, extra, xy), 0);
  ASSERT_EQ(spalten, 2);
  int bewegt = 0;
  for (std::int64_t i = 0; i < n; ++i)
    if (xy[std::size_t(i)] == 1.0 && xy[std::size_t(100 + i)] == 1.0) {
      xy[std::size_t(100 + i)] = 0.0;
      ++bewegt;
    }
  ASSERT_EQ(bewegt, 1);
  ASSERT_EQ(DB_SCHREIBEN_R8(datei_pfad, schluessel, 100, n, 2, extra, xy), 0);
  const std::string eintrag = "aelem index typ icon";
  Lauf b = p.lauf("b", {"datei 1 P:\\BAU", "plles", "elemdeb 1", "plsich", "ende"});
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(reihen(dump(b, "ELEM.DEB"), 50), kreis);
  EXPECT_NE(datei(b.ordner / "winkalmo64" / "temp" / "WinKALMO.err").find(eintrag), std::string::npos);
  Lauf c = p.lauf("c", {"datei 1 P:\\BAU", "plles", "elemdeb 1", "abbruch 2"});
  EXPECT_EQ(c.code, 0);
  EXPECT_EQ(reihen(dump(c, "ELEM.DEB"), 50), kreis);
  EXPECT_NE(datei(c.ordner / "winkalmo64" / "temp" / "WinKALMO.err").find(eintrag), std::string::npos);
}

// The drawing area of a picture: the rectangle around its middle up to the
// grey frame of the panels (the background is black, the elements coloured).
struct Bereich {
  int x0, x1, y0, y1;
};
Bereich zeichenbereich(const QImage& img) {
  auto schwarz = [&](int x, int y) {
    const QRgb c = img.pixel(x, y);
    return !(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 60);
  };
  const int mx = img.width() / 3, my = img.height() / 2;
  Bereich b{mx, mx, my, my};
  while (b.x0 > 0 && schwarz(b.x0 - 1, my)) --b.x0;
  while (b.x1 + 1 < img.width() && schwarz(b.x1 + 1, my)) ++b.x1;
  while (b.y0 > 0 && schwarz(mx, b.y0 - 1)) --b.y0;
  while (b.y1 + 1 < img.height() && schwarz(mx, b.y1 + 1)) ++b.y1;
  return b;
}
bool gruen(const QImage& img, int x, int y) {
  const QRgb c = img.pixel(x, y);
  return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100;
}

// Every class of the drawing on the plan; the picture was looked at (under
// Xvfb too). The element pixels (green, the presets' colour) stay inside the
// drawing area.
TEST(ZeichnenImProgramm, PictureOfThePlanStaysInTheDrawingArea) {
  const Projekt p("bild");
  const std::string bild = (p.ordner / "plan.png").string();
  std::vector<std::string> z = kZeichnen;
  z.push_back("FOTO");
  z.push_back("plsich");
  z.push_back("ende");
  Lauf l = p.lauf("bild", z, bild);
  EXPECT_EQ(l.code, 0) << (l.protokoll.empty() ? std::string() : l.protokoll.back());
  QImage img(QString::fromStdString(bild));
  ASSERT_FALSE(img.isNull());
  const Bereich b = zeichenbereich(img);
  int innen = 0, aussen = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (gruen(img, x, y)) (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1 ? innen : aussen)++;
  EXPECT_GT(innen, 100);
  EXPECT_EQ(aussen, 0);
}

// An edge from (0, 0) to (10, 0) at 1:100 on an A1 sheet (84.1 x 59.4 m in
// the plan, fitted into the drawing area): as many pixels as 10 m at the
// fitted scale, on one row, starting at the origin in the sheet's middle.
TEST(ZeichnenImProgramm, EdgeCoversThePixelsOfItsScaleAndWindow) {
  const Projekt p("linie");
  const std::string bild = (p.ordner / "linie.png").string();
  Lauf l = p.lauf("linie", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "kante 1 0 0 10 0", "FOTO", "plsich", "ende"},
                  bild);
  EXPECT_EQ(l.code, 0);
  QImage img(QString::fromStdString(bild));
  ASSERT_FALSE(img.isNull());
  const Bereich b = zeichenbereich(img);
  int x0 = img.width(), x1 = -1, y0 = img.height(), y1 = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (gruen(img, x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  ASSERT_GE(x1, x0);
  EXPECT_EQ(y0, y1);
  const double w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
  const double pro_meter = std::min(w / 84.1, h / 59.4);
  EXPECT_NEAR(x1 - x0, 10 * pro_meter, 2.0) << w << " x " << h;
  // The window starts at the sheet's left edge (x = -42.05 m) and is widened
  // to the right to the area's shape; in y the sheet fills the area.
  EXPECT_NEAR(x0, b.x0 + 42.05 * pro_meter, 2.0);
  EXPECT_NEAR(y0, b.y0 + h / 2, 2.0);
}

}  // namespace
