// Construction, copy, rotate and mirror, rectangles, the sheet frame and
// digitising typed into the running WinKALMO64; the plan written as DXF and
// read back with ezdxf, and the picture of the plan.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

const std::string kPruefen = std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py";

// The words of the lines of pruefen.py's output that start with a type.
[[maybe_unused]] std::vector<std::vector<std::string>> entitaeten(const std::string& e, const std::string& typ) {
  std::vector<std::vector<std::string>> r;
  std::istringstream in(e);
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    if (!t.empty() && t[0] == typ) r.push_back(t);
  }
  return r;
}

// The coordinates of an entity line (from the sixth word on) as numbers.
[[maybe_unused]] std::vector<double> werte(const std::vector<std::string>& t, std::size_t ab = 5) {
  std::vector<double> w;
  for (std::size_t i = ab; i < t.size(); ++i) w.push_back(std::round(std::atof(t[i].c_str()) * 1e4) / 1e4 + 0.0);
  return w;
}

[[maybe_unused]] bool hat(const std::vector<std::vector<double>>& menge, const std::vector<double>& v) {
  return std::find(menge.begin(), menge.end(), v) != menge.end();
}

}  // namespace

TEST(KonstruktionImProgramm, TypedConstructionCopiesFrameAndDigitisingInTheDxfFile) {
  const fs::path ordner = testhilfe::tmpdir("konstruktion");
  const char* bild = std::getenv("KALMO_KONSTRUKTION_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (ordner / "konstruktion.png").string();
  // Rows: the catching prompts take the nearest point, so marks stand where
  // a point is caught.
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU", "plneu 9 3 1 eg ]",
      // edge 1, mark 2 at (2,3); the foot on (0,0)-(1,0): mark 3 at (2,0)
      "kante 1 0 0 1 0", "marke 1 2 3 ]", "lot 1 2 3 1 1 0.5 0",
      // circles of radius 1 (centre mark, circle): 4/5 at (10,0), 6/7 at
      // (12,0), 8/9 at (10,5), 10/11 at (13,5); ellipse 12/13 at (20,0)
      "kreis 3 1 10 0", "kreis 3 1 12 0", "kreis 3 1 10 5", "kreis 3 1 13 5", "ellipse 1 0 2 1 20 0",
      // 2 apart: one mark at (11,0); 3 apart: none; circle and ellipse: not yet
      "schnittpunkt 1 5 1 10 1 7 1 12 1 ]", "schnittpunkt 1 9 1 10 6 11 1 13 6", "taste ESC",
      "schnittpunkt 1 5 1 10 1 13 1 20 1", "taste ESC",
      // tangents from (32,0) to the circle 16 about (30,0)
      "kreis 3 1 30 0", "tangente 32 0 16 1 31 0",
      // (3,4) labelled with the origin on the mark at (1,1)
      "marke 1 1 1 ]", "koordinaten 3 3 0 1 1 0 3 4 ]",
      // 3 copies by (2,0); a chain copied by (-1,0)
      "kante 1 0 -10 1 -10", "selektieren 4 -0.5 -10.5 1.5 -9.5", "kopieren 3 4 2 0 ]", "unselektieren 1",
      "kante 1 0 -14 1 -14", "kante 1 1 -14 1 -13", "selektieren 4 -0.5 -14.5 1.5 -12.5",
      "kopieren 1 4 -1 0 ]", "unselektieren 1",
      // a text at 10 degrees turned 4 times by 90 about its place
      "text 2 10 \"R\" 20 -10", "selektieren 4 19 -11 22 -9", "rotieren 4 90 20 -10", "unselektieren 1",
      // a text at (-18,-10) mirrored on the edge 51 along x = -20
      "kante 1 -20 -15 -20 -5", "text 2 0 \"S\" -18 -10", "selektieren 4 -18.5 -10.5 -16 -9",
      "spiegeln 51 1 -20 -10", "unselektieren 1",
      // rectangles: diagonal, centre and size, corner and signed size
      "rechteck 1 25 10 27 11", "rechteck 2 2 1 30 10", "rechteck 3 -2 1 35 10",
      // the frame of the A1 sheet at 1:100 (x -42.05..42.05, y -29.7..29.7)
      "blattrahmen 2 4 4 0.005 0.005 0.005 0.005",
      // template point (0.1, 0.1) on (-30,20); three positions, two edges
      "digitinit 9 0.1 0.1 -30 20", "digitalisieren 2 0.1 0.1 0.2 0.1 0.2 0.2 ]",
      "dxfaus 1 1 P:\\KONSTR", "FOTO", "ende"};
  // Keys go to the script as they stand.
  std::string skript;
  for (const auto& z : zeilen)
    skript += z == "FOTO" ? "foto " + foto + "\n" : z.rfind("taste ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
  const Lauf l = starten("konstruktion", skript, {}, false, {},
                         {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                          "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Kein Schnittpunkt vorhanden")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "funktioniert noch nicht")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Anzahl kopierter Elemente: 3")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;

  // The DXF file read back by ezdxf without a report.
  const fs::path dxf = ordner / "KONSTR.DXF";
  ASSERT_TRUE(fs::exists(dxf));
  const std::string aus = (ordner / "pruefen.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", kPruefen, dxf.string()}, testprozess::eigene_umgebung(),
                                    {"/dev/null", aus, ""}, true),
            0);
  const std::string e = datei(aus);
  EXPECT_NE(e.find("datei AC1018 recover 0 0 audit 0 0\n"), std::string::npos) << e;
  EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
  std::vector<std::vector<double>> punkte, linien;
  for (const auto& t : entitaeten(e, "POINT")) punkte.push_back(werte(t));
  for (const auto& t : entitaeten(e, "LINE")) linien.push_back(werte(t));
  // Construction: the foot, the one crossing, both tangent points.
  for (const std::vector<double>& p : {std::vector<double>{2, 0}, {11, 0}, {30.5, 0.866}, {30.5, -0.866}})
    EXPECT_TRUE(hat(punkte, p)) << p[0] << " " << p[1] << "\n" << e;
  EXPECT_FALSE(hat(punkte, {1, 0})) << e;
  // Texts: the label, the turned and the mirrored ones (angle, x, y, text).
  std::vector<std::string> texte_dxf;
  for (const auto& t : entitaeten(e, "TEXT")) {
    ASSERT_GE(t.size(), 12u) << e;
    texte_dxf.push_back(t[7] + " " + t[9] + " " + t[10] + " " + t[11]);
  }
  const std::vector<std::string> soll_texte = {"0 3 4 |2.000/3.000|", "10 20 -10 |R|",  "100 20 -10 |R|",
                                               "190 20 -10 |R|",      "280 20 -10 |R|", "370 20 -10 |R|",
                                               "0 -18 -10 |S|",       "360 -22 -10 |S|"};
  EXPECT_EQ(texte_dxf, soll_texte) << e;
  // Copies by (2,0), the chain's copies sharing (0,-14), the rectangles.
  const std::vector<std::vector<double>> soll_linien = {
      {2, -10, 3, -10},  {4, -10, 5, -10},  {6, -10, 7, -10},     {-1, -14, 0, -14}, {0, -14, 0, -13},
      {25, 10, 27, 10},  {27, 11, 27, 10},  {29, 9.5, 31, 9.5},   {31, 10.5, 29, 10.5},
      {35, 10, 33, 10},  {33, 11, 33, 10}};
  for (const auto& k : soll_linien) EXPECT_TRUE(hat(linien, k)) << k[0] << " " << k[1] << "\n" << e;
  // The sheet frame: outer line 0.02 and inner frame 0.5 inside the sheet;
  // folding marks at 0.19 m paper from the right, 0.21, 0.40 and 0.59 from
  // the left, and at 0.297 from the bottom, ticks of 0.48 to the sheet edge.
  const std::vector<std::vector<double>> rahmen = {
      {-42.03, -29.68, 42.03, -29.68}, {42.03, -29.68, 42.03, 29.68}, {42.03, 29.68, -42.03, 29.68},
      {-42.03, 29.68, -42.03, -29.68}, {-41.55, -29.2, 41.55, -29.2}, {41.55, -29.2, 41.55, 29.2},
      {41.55, 29.2, -41.55, 29.2},     {-41.55, 29.2, -41.55, -29.2}, {23.05, -29.2, 23.05, -29.68},
      {23.05, 29.2, 23.05, 29.68},     {-21.05, -29.2, -21.05, -29.68}, {-21.05, 29.2, -21.05, 29.68},
      {-2.05, -29.2, -2.05, -29.68},   {-2.05, 29.2, -2.05, 29.68},   {16.95, -29.2, 16.95, -29.68},
      {16.95, 29.2, 16.95, 29.68},     {-41.55, 0, -42.03, 0},        {41.55, 0, 42.03, 0}};
  for (const auto& k : rahmen) EXPECT_TRUE(hat(linien, k)) << k[0] << " " << k[1] << "\n" << e;
  // Digitised: 3 positions, 2 edges from (-30,20), equal steps in x and y.
  std::vector<std::vector<double>> digital;
  for (const auto& k : linien)
    if (k.size() == 4 && k[1] >= 20 && k[3] >= 20 && k[0] < -25) digital.push_back(k);
  ASSERT_EQ(digital.size(), 2u) << e;
  const double a = digital[0][2] + 30;
  EXPECT_GT(a, 0.1);
  EXPECT_EQ(digital[0], (std::vector<double>{-30, 20, -30 + a, 20}));
  EXPECT_EQ(digital[1], (std::vector<double>{-30 + a, 20, -30 + a, 20 + a}));
  // The edge, the copied edge and its 3 copies, the chain and its copy, the
  // axis, 3 rectangles, the frame, the digitised edges.
  EXPECT_EQ(linien.size(), 1u + 4 + 4 + 1 + 12 + 18 + 2) << e;

  // The picture shows the plan: element pixels in the drawing area.
  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
  int farbig = 0;
  for (int y = b.height() / 3; y < 5 * b.height() / 6; ++y)
    for (int x = b.width() / 20; x < b.width() * 3 / 5; ++x) {
      const QRgb c = b.pixel(x, y);
      farbig += qGreen(c) > 120 && qRed(c) < 100 ? 1 : 0;
    }
  EXPECT_GT(farbig, 50);
}
