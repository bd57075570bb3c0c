// "Punkte ändern" typed into the running WinKALMO64: a window round one end
// of an edge, a rotation that turns the free text and keeps the bound one,
// matching, stretching and pushing single points, a push line parallel to
// the direction, and a three-point circle made collinear; checked through
// the field dumps, the error file and the DXF output read with ezdxf.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

double gerundet(const std::string& s) { return std::round(std::stod(s) * 1e6) / 1e6 + 0.0; }

}  // namespace

TEST(PunktAendernImProgramm, TypedPointEdits) {
  const fs::path ordner = testhilfe::tmpdir("punktaendern");
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU", "plneu 7 6 1 eg ]",
      // row 1: the edge whose end (1,0) moves by (2,0)
      "kante 1 0 0 1 0", "pktaendern 1 1 4 2 0 0.5 -0.5 1.5 0.5",
      // marks 2-4; line 5 from (10,2) to (12,2); the free text at (10,0)
      // angle 10 and the text bound to line 5, both rotated about (0,0)
      "marke 1 10 0 10 2 12 2 ]", "linie 2 0 0 10 2 12 2", "text 2 10 Frei 10 0", "text 1 Gebunden 5 0 11 2 11 3",
      "pktaendern 3 1 90 0 0 9 -1 13 4",
      // matching (33,2) onto the line y = 0, stretching (41,1) by 2 about
      // (40,0), pushing (46,3) onto x = 50 in direction (1,0)
      "marke 1 30 0 31 0 33 2 40 0 41 1 50 0 50 1 46 3 47 3 ]", "pktaendern 5 3 30 0 31 0 33 2 ]",
      "pktaendern 6 3 1 2 40 0 41 1 ]", "pktaendern 7 3 50 0 50 1 46 3 47 3 46 3 ]",
      "pktaendern 7 3 50 0 50 1 50 0 50 1",
      // a circle through (60,0), (61,1), (62,0): its middle point onto (61,0)
      "kreis 2 60 0 61 1 62 0", "pktaendern 1 3 4 0 -1 61 1 ]",
      "elemdeb 1", "pktedeb", "dxfaus 1 1 P:\\PUNKTE", "FOTO", "ende"};
  const char* bild = std::getenv("KALMO_PUNKTE_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (ordner / "punkte.png").string();
  std::string skript;
  for (const auto& z : zeilen) skript += z == "FOTO" ? "foto " + foto + "\n" : "zeile " + z + "\n";
  const Lauf l = starten("pktaendern", skript, {}, false, {},
                         {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                          "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  const std::string pkte = datei(l.ordner / "winkalmo64" / "temp" / "PKTE.DEB");
  std::map<std::string, std::pair<double, double>> pkt;
  std::set<std::pair<double, double>> orte;
  for (const auto& w : woerter(pkte))
    if (w.size() >= 8 && w[1] == "10") {
      pkt[w[0]] = {gerundet(w[6]), gerundet(w[7])};
      orte.insert(pkt[w[0]]);
    }
  auto da = [&](double x, double y) { return orte.count({x, y}) == 1; };
  // The edge: only the end inside the window moved.
  std::vector<std::vector<std::string>> kanten, texte_, kreise;
  for (const auto& w : woerter(elem)) {
    if (w.size() < 16) continue;
    if (w[1] == "20") kanten.push_back(w);
    if (w[1] == "70") texte_.push_back(w);
    if (w[1] == "50") kreise.push_back(w);
  }
  ASSERT_EQ(kanten.size(), 1u) << elem;
  EXPECT_EQ(pkt[kanten[0][7]], (std::pair<double, double>{0, 0}));
  EXPECT_EQ(pkt[kanten[0][8]], (std::pair<double, double>{3, 0})) << pkte;
  // Rotated by 90 degrees about (0,0): the free text's point (10,0) to
  // (0,10) and its angle 10 to 100; the bound text keeps its angle.
  ASSERT_EQ(texte_.size(), 2u) << elem;
  EXPECT_EQ(texte_[0][7], "0");
  EXPECT_EQ(pkt[texte_[0][9]], (std::pair<double, double>{0, 10})) << pkte;
  EXPECT_EQ(gerundet(texte_[0][14]), 100) << elem;
  EXPECT_EQ(texte_[1][7], "5");
  EXPECT_EQ(gerundet(texte_[1][14]), 0) << elem;
  EXPECT_TRUE(da(-2, 10) && da(-2, 12)) << "the line's points" << pkte;
  // Matched, stretched, pushed.
  EXPECT_TRUE(da(33, 0)) << pkte;
  EXPECT_FALSE(da(33, 2));
  EXPECT_TRUE(da(42, 2)) << pkte;
  EXPECT_TRUE(da(40, 0));
  EXPECT_TRUE(da(50, 3)) << pkte;
  EXPECT_FALSE(da(46, 3));
  EXPECT_TRUE(gezeigt(l, "Stoßgerade ist parallel zur Stoßrichtung")) << protokoll;
  // The circle made collinear stays, and its redraw is noted in the error file.
  ASSERT_EQ(kreise.size(), 1u) << elem;
  EXPECT_EQ(pkt[kreise[0][8]], (std::pair<double, double>{61, 0}));
  EXPECT_NE(datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err").find("aelem index typ icon"), std::string::npos);
  // The DXF output reads back without a report: the moved edge, the
  // rotated text.
  const fs::path dxf = ordner / "PUNKTE.DXF";
  ASSERT_TRUE(fs::exists(dxf)) << protokoll;
  const std::string aus = (ordner / "ezdxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", dxf.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  const std::string e = datei(aus);
  EXPECT_NE(e.find("recover 0 0 audit 0 0"), std::string::npos) << e;
  EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
  bool kante = false, text = false;
  for (const auto& w : woerter(e)) {
    if (w.size() >= 9 && w[0] == "LINE" && w[5] == "0" && w[6] == "0" && w[7] == "3" && w[8] == "0") kante = true;
    if (w.size() >= 8 && w[0] == "TEXT" && w.back() == "|Frei|" && w[7] == "100") text = true;
  }
  EXPECT_TRUE(kante) << e;
  EXPECT_TRUE(text) << e;
  // The picture shows the stretched edge: a green run in the drawing area.
  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
  int gruen = 0;
  for (int y = b.height() / 3; y < 5 * b.height() / 6; ++y)
    for (int x = 0; x < 2 * b.width() / 3; ++x) {
      const QRgb c = b.pixel(x, y);
      gruen += qGreen(c) > 120 && qRed(c) < 100 && qBlue(c) < 100 ? 1 : 0;
    }
  EXPECT_GT(gruen, 40);
}
