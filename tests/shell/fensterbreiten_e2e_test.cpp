// The screen at window widths of 1000 and 800 pixels, rendered by the
// running WinKALMO64 (headless): while a point is asked for, the cursor's
// cross and the readout beside it stay in the drawing area, and the status
// panel shows whole fields only. Each picture is written into the test's
// own folder (fensterbreite_*.png).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

std::uint32_t bildpunkt(const QImage& b, int x, int y) { return b.pixel(x, y) & 0xffffff; }

bool rahmengrau(std::uint32_t c) {
  const int r = int(c >> 16) & 255, g = int(c >> 8) & 255, b = int(c) & 255;
  return r == g && g == b && r > 60 && r < 235;
}

// The drawing area around (x, y): up to the layout's grey panels (rows and
// columns of the picture).
struct Flaeche {
  int l = 0, r = 0, o = 0, u = 0;
};
Flaeche zeichenflaeche(const QImage& b, int x, int y) {
  Flaeche g{x, x, y, y};
  while (g.l > 0 && !rahmengrau(bildpunkt(b, g.l - 1, y))) --g.l;
  while (g.r + 1 < b.width() && !rahmengrau(bildpunkt(b, g.r + 1, y))) ++g.r;
  while (g.o > 0 && !rahmengrau(bildpunkt(b, x, g.o - 1))) --g.o;
  while (g.u + 1 < b.height() && !rahmengrau(bildpunkt(b, x, g.u + 1))) ++g.u;
  return g;
}

Lauf lauf_mit(const std::string& name, const fs::path& projekt, const std::vector<std::string>& zeilen) {
  std::string skript;
  for (const auto& z : zeilen) skript += z + "\n";
  return starten(name, skript, {}, false, {},
                 {"WINKALMO64_DRIVE_P=" + projekt.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0", "KALMO_FENSTER=1280x768"});
}

// Two pictures of one point prompt with the pointer at two places near the
// top of the drawing area: outside the drawing area they are the same pixel
// for pixel (neither the cross nor the readout panel reaches the status
// panel, the dialogue lines or the menu column), inside they differ.
TEST(Fensterbreiten, CrossAndReadoutStayInTheDrawingArea) {
  const fs::path projekt = testhilfe::tmpdir("fensterbreiten");
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", projekt / "BAU.P64");
  // The drawing area's top in device coordinates (y upward from the
  // client's lower edge, which is the lower edge of the dialogue lines, 58
  // pixels below the drawing area).
  const std::string mass = (projekt / "fensterbreite_mass.png").string();
  Lauf m = lauf_mit("fb_mass", projekt, {"zeile datei 1 P:\\BAU", "foto " + mass, "zeile abbruch"});
  ASSERT_EQ(m.code, 0) << protokoll_ende(m);
  QImage mb(QString::fromStdString(mass));
  ASSERT_FALSE(mb.isNull());
  const Flaeche gm = zeichenflaeche(mb, 200, mb.height() / 2);
  ASSERT_GT(gm.u - gm.o, 200);
  const int oben = 58 + (gm.u - gm.o);  // device y of the drawing area's top row
  const int y = oben - 12;              // the readout panel above the pointer would reach the status panel

  std::vector<std::string> zeilen = {"zeile datei 1 P:\\BAU", "zeile plles"};
  const std::vector<int> breiten = {1000, 800};
  for (const int w : breiten) {
    const std::string n = std::to_string(w);
    zeilen.insert(zeilen.end(), {"groesse " + n + " 768", "zeile refpunkt", "bewegen 150 " + std::to_string(y),
                                 "foto " + (projekt / ("fensterbreite_" + n + "_a.png")).string(),
                                 "bewegen 330 " + std::to_string(y - 40),
                                 "foto " + (projekt / ("fensterbreite_" + n + "_b.png")).string(),
                                 "taste ESC"});
  }
  zeilen.push_back("zeile abbruch 2");
  Lauf l = lauf_mit("fb_breiten", projekt, zeilen);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  for (const int w : breiten) {
    SCOPED_TRACE(w);
    const std::string n = std::to_string(w);
    QImage a(QString::fromStdString((projekt / ("fensterbreite_" + n + "_a.png")).string()));
    QImage b(QString::fromStdString((projekt / ("fensterbreite_" + n + "_b.png")).string()));
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    ASSERT_EQ(a.width(), w);
    ASSERT_EQ(a.size(), b.size());
    const Flaeche g = zeichenflaeche(a, 60, (gm.o + gm.u) / 2 + 40);
    ASSERT_GT(g.r - g.l, 300);
    ASSERT_EQ(g.o, gm.o);
    // Row by row: the parts left and right of the drawing area, and the
    // rows above and below it, compared as whole runs of pixels.
    const QImage ra = a.convertToFormat(QImage::Format_RGB32), rb = b.convertToFormat(QImage::Format_RGB32);
    auto gleich = [&](int yy, int x0, int x1) {
      if (x1 < x0) return true;
      const auto* pa = reinterpret_cast<const QRgb*>(ra.constScanLine(yy));
      const auto* pb = reinterpret_cast<const QRgb*>(rb.constScanLine(yy));
      return std::equal(pa + x0, pa + x1 + 1, pb + x0);
    };
    int draussen = 0, drinnen = 0;
    for (int yy = 0; yy < ra.height(); ++yy) {
      if (yy < g.o || yy > g.u) {
        draussen += gleich(yy, 0, ra.width() - 1) ? 0 : 1;
        continue;
      }
      draussen += gleich(yy, 0, g.l - 1) && gleich(yy, g.r + 1, ra.width() - 1) ? 0 : 1;
      drinnen += gleich(yy, g.l, g.r) ? 0 : 1;
    }
    EXPECT_EQ(draussen, 0) << "rows with pixels outside the drawing area " << g.l << ".." << g.r << " x " << g.o << ".."
                           << g.u << " follow the pointer";
    EXPECT_GT(drinnen, 0) << "no cross drawn";
  }
}

}  // namespace
