// Meshes detailed by typed commands in the running WinKALMO64 on a 1:50
// plan: a slab of 7.50 x 8.00 laid with meshes over its four edges after
// the mesh rule, the meshes positioned, and mesh areas in their three
// displays; the rows they leave and the picture of the plan.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The slab lies left of the origin (x -7.5..0, y -5..3), the three mesh
// areas (9 x 3, line 4 slanted) right of it, so that the default view of
// the 1:50 sheet shows them all. Rows: marks at the slab's corners 1-4,
// its edges 5-8, the eight meshes 9-32; then per mesh area five marks, four
// lines and the area (three rows): 33-44, 45-56, 57-68.
std::vector<std::string> mattenplan() {
  std::vector<std::string> z = {
      "datei 1 P:\\BAU",
      "plneu 7 6 1 eg ]",
      "marke 1 -7.5 -5 0 -5 0 3 -7.5 3 ]",
      "linie 2 0 0 -7.5 -5 0 -5",
      "linie 2 0 0 0 -5 0 3",
      "linie 2 0 0 -7.5 3 0 3",
      "linie 2 0 0 -7.5 -5 -7.5 3",
      "ML_VORBELEGEN 3 1",
      "MT_PARAMETER 1 1 4 4 0 1 1",
      "MT_VERLEGEN 5 0 0 0 6 0 0 0 7 0 0 0 8 0 0 0 5 0 0 0 1",
      "ML_POSITIONIEREN 1 101",
      "MF_VORBELEGEN 2 1",
  };
  const char* unten[] = {"-5", "-1.5", "2"};
  const char* oben[] = {"-2", "1.5", "5"};
  for (int k = 0; k < 3; ++k) {
    const int r = 33 + 12 * k;
    const std::string y0 = unten[k], y1 = oben[k];
    z.push_back("marke 1 0.5 " + y0 + " 9.5 " + y0 + " 9.5 " + y1 + " 0.5 " + y1 + " 1.5 " + y1 + " ]");
    z.push_back("linie 2 0 0 0.5 " + y0 + " 9.5 " + y0);
    z.push_back("linie 2 0 0 9.5 " + y0 + " 9.5 " + y1);
    z.push_back("linie 2 0 0 0.5 " + y1 + " 9.5 " + y1);
    z.push_back("linie 2 0 0 0.5 " + y0 + " 1.5 " + y1);
    z.push_back("MF_VORBELEGEN 3 " + std::to_string(k + 1));
    std::string a = "MF_ADDIEREN 1";
    for (int j = 5; j <= 8; ++j) a += " " + std::to_string(r + j) + " 0 0 0";
    z.push_back(a);
  }
  return z;
}

TEST(MattenImProgramm, SlabLaidAndAreasByCommand) {
  const fs::path ordner = testhilfe::tmpdir("matten_e2e");
  const std::string bild = (ordner / "matten.png").string();
  std::string skript = "groesse 1600 1100\n";
  for (const auto& z : mattenplan()) {
    ASSERT_LT(z.size(), 78u) << z;
    skript += "zeile " + z + "\n";
  }
  skript += "zeile elemdeb 1\nfoto " + bild + "\nzeile abbruch 2\n";
  Lauf l = starten("matten", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:00:00",
                    "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& z : l.protokoll) protokoll += z + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  // The presets' information line as far as the 640-pixel message line
  // shows it.
  EXPECT_NE(protokoll.find(": as_l = 1.88 cm2/m    as_q = 1.88 cm2/m    Maschenstoß_l ="), std::string::npos)
      << protokoll;
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  const auto matten = elementreihen(elem, 170);
  ASSERT_EQ(matten.size(), 8u) << elem;
  // Position (column 7) and the width and height the list counts (the two
  // reals): 101 x3 2.30 x 6.00, 102 1.65 x 6.00, 103 x3 2.30 x 2.30, 104.
  std::map<std::string, std::vector<std::string>> pos;
  for (const auto& m : matten) pos[m[7]].push_back(m.end()[-2] + "x" + m.back());
  EXPECT_EQ(pos["101"], (std::vector<std::string>(3, "2.30000x6.00000"))) << elem;
  EXPECT_EQ(pos["102"], (std::vector<std::string>(1, "1.65000x6.00000")));
  EXPECT_EQ(pos["103"], (std::vector<std::string>(3, "2.30000x2.30000")));
  EXPECT_EQ(pos["104"], (std::vector<std::string>(1, "1.65000x2.30000")));
  const auto flaechen = elementreihen(elem, 180);
  ASSERT_EQ(flaechen.size(), 3u) << elem;
  for (const auto& f : flaechen) {
    EXPECT_EQ(f[11], "5") << "five meshes at a fitted lap";
    EXPECT_EQ(f[6], "701");
    EXPECT_EQ(f.end()[-2], "2.30000");
    EXPECT_EQ(f.back(), "3.00000");
  }

  // KALMO_MATTEN_BILD=path keeps the picture for a look.
  if (const char* ziel = std::getenv("KALMO_MATTEN_BILD")) fs::copy_file(bild, ziel, fs::copy_options::overwrite_existing);
  QImage img(QString::fromStdString(bild));
  ASSERT_FALSE(img.isNull());
  int farbig = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y);
      if (std::abs(qRed(c) - qGreen(c)) > 60 || std::abs(qGreen(c) - qBlue(c)) > 60) ++farbig;
    }
  EXPECT_GT(farbig, 200);
}

}  // namespace
