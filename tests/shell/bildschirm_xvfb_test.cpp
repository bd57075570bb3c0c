// The screen as a user sees it, on an X server (Xvfb, 1280 x 1024): a new
// plan's choice of scales, a plan read with a choice open over it (the
// pointer in the window's lower right corner, so that its cross, which runs
// over the whole client area, stays clear of the panels checked), a window
// made smaller. Each
// state is written as a PNG into the build folder (bildschirm_*.png) and
// checked on its pixels: the plan stays inside the drawing area, the
// alternatives of a choice stand side by side. Skipped without xvfb-run.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

bool xvfb_da() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::uint32_t rgb(const QImage& b, int x, int y) { return b.pixel(x, y) & 0xffffff; }

// The drawing area around (x, y): the rectangle up to the layout's grey
// frames (what the plan, the choice panel and the sheet frame draw lies
// inside).
struct Rechteck {
  int l = 0, r = 0, o = 0, u = 0;
};
bool grau(std::uint32_t c) {
  const int r = int(c >> 16) & 255, g = int(c >> 8) & 255, b = int(c) & 255;
  return r == g && g == b && r > 60 && r < 235;
}
Rechteck grafikbereich(const QImage& b, int x, int y) {
  Rechteck g{x, x, y, y};
  while (g.l > 0 && !grau(rgb(b, g.l - 1, y))) --g.l;
  while (g.r + 1 < b.width() && !grau(rgb(b, g.r + 1, y))) ++g.r;
  while (g.o > 0 && !grau(rgb(b, x, g.o - 1))) --g.o;
  while (g.u + 1 < b.height() && !grau(rgb(b, x, g.u + 1))) ++g.u;
  return g;
}

Lauf lauf_xvfb(const std::string& name, const fs::path& projekt, const std::vector<std::string>& zeilen) {
  std::string skript;
  for (const auto& z : zeilen) skript += z + "\n";
  return starten(name, skript, {}, true, {},
                 {"WINKALMO64_DRIVE_P=" + projekt.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0", "KALMO_FENSTER=1280x1024"});
}

TEST(BildschirmXvfb, ChoiceSideBySideAndThePlanInsideTheDrawingArea) {
  if (!xvfb_da()) GTEST_SKIP() << "xvfb-run fehlt";
  const fs::path projekt = testhilfe::tmpdir("xvfb_projekt");
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", projekt / "BAU.P64");
  const std::string wahl = (fs::current_path() / "bildschirm_wahl.png").string();
  const std::string plan = (fs::current_path() / "bildschirm_plan.png").string();
  Lauf l = lauf_xvfb("xvfb_bild", projekt,
                     {"zeile datei 1 P:\\NEU", "zeile plneu", "bewegen 1262 2", "foto " + wahl, "zeile 9",
                      "zeile 3", "zeile 1", "zeile eg ]", "zeile plweg 2", "zeile datei 1 P:\\BAU", "zeile plles",
                      "zeile planaendern", "bewegen 1262 2", "foto " + plan, "taste ESC", "zeile abbruch 2"});
  EXPECT_EQ(l.code, 0);

  // The new plan's scales: the alternatives stand side by side over the
  // panel's width, not on top of each other.
  QImage w(QString::fromStdString(wahl));
  ASSERT_FALSE(w.isNull());
  const Rechteck gw = grafikbereich(w, 200, w.height() / 3);
  ASSERT_GT(gw.r - gw.l, 600);
  // The panel lies along the lower edge of the drawing area: columns with
  // text pixels in its rows.
  const std::uint32_t panel = rgb(w, gw.l + 2, gw.u - 2);
  int spalten = 0;
  for (int x = gw.l; x <= gw.r; ++x) {
    bool text = false;
    for (int y = std::max(gw.o, gw.u - 60); y <= gw.u && !text; ++y) {
      const std::uint32_t c = rgb(w, x, y);
      text = c != panel && c != 0;
    }
    spalten += text ? 1 : 0;
  }
  EXPECT_GT(spalten, (gw.r - gw.l) / 4) << "the alternatives are heaped in one place";

  // A plan read, a choice open over it: no pixel of the plan's colour
  // (the sheet frame) outside the drawing area.
  QImage p(QString::fromStdString(plan));
  ASSERT_FALSE(p.isNull());
  const Rechteck g = grafikbereich(p, 200, p.height() / 2);
  ASSERT_GT(g.r - g.l, 600);
  std::map<std::uint32_t, int> farben;
  for (int y = g.o; y <= g.u; ++y)
    for (int x = g.l; x <= g.r; ++x)
      if (x > g.l + 1 && x < g.r - 1 && y > g.o + 1 && y < (g.o + g.u) / 2 && rgb(p, x, y) != 0 &&
          rgb(p, x, y) != rgb(p, g.l + 2, g.u - 2))
        ++farben[rgb(p, x, y)];
  ASSERT_FALSE(farben.empty()) << "nothing of the plan is drawn";
  const std::uint32_t rahmen =
      std::max_element(farben.begin(), farben.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  // Outside: the status panel above, the dialogue lines below, the menu
  // column to the right (the layout's own panels; the window's margins
  // around them are the window library's).
  const int rechts = std::min(p.width() - 14, g.r + 140);
  int draussen = 0;
  auto zaehlen = [&](int x0, int x1, int y0, int y1) {
    for (int y = std::max(0, y0); y <= std::min(p.height() - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(p.width() - 1, x1); ++x)
        if (rgb(p, x, y) == rahmen) ++draussen;
  };
  zaehlen(g.l + 2, rechts, g.o - 95, g.o - 3);   // status panel
  zaehlen(g.l + 2, g.r, g.u + 3, g.u + 45);      // dialogue lines
  zaehlen(g.r + 3, rechts, g.o, g.u);            // menu column
  EXPECT_EQ(draussen, 0) << "pixels of the plan's colour " << std::hex << rahmen << std::dec
                         << " outside the drawing area " << g.l << ".." << g.r << " x " << g.o << ".." << g.u;
}

// The sheet frame of an A1 sheet across, fitted to the drawing area: it
// fills the area's height from its left edge. Each corner is probed for the
// frame's colour (within 3 pixels); the colour is that of the upper left
// corner. Returns the frame's right edge, or -1 with the failed corner.
int rahmen_pruefen(const QImage& b, const Rechteck& g, std::string& fehler) {
  const int rechts = g.l + int(std::lround(double(g.u - g.o) * 0.841 / 0.594));
  auto farbe_bei = [&](int x, int y, std::uint32_t& f) {
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px < g.l || px > g.r || py < g.o || py > g.u) continue;
        const std::uint32_t c = rgb(b, px, py);
        if (c != 0 && (f == 0 || c == f)) {
          f = c;
          return true;
        }
      }
    return false;
  };
  std::uint32_t f = 0;
  const std::pair<int, int> ecken[4] = {{g.l, g.o}, {rechts, g.o}, {rechts, g.u}, {g.l, g.u}};
  const char* namen[4] = {"upper left", "upper right", "lower right", "lower left"};
  for (int k = 0; k < 4; ++k)
    if (!farbe_bei(ecken[k].first, ecken[k].second, f)) {
      fehler = std::string("no frame at the ") + namen[k] + " corner (" + std::to_string(ecken[k].first) + ", " +
               std::to_string(ecken[k].second) + ")";
      return -1;
    }
  // Beyond the right edge the area is empty (one row may carry the cursor's
  // cross).
  int treffer = 0;
  for (int y = g.o + 10; y < g.u - 10; y += 7) treffer += rgb(b, std::min(rechts + 8, g.r), y) == f ? 1 : 0;
  if (treffer > 1) {
    fehler = "the frame goes on beyond its right edge";
    return -1;
  }
  return rechts;
}

// A new plan in a project, the window made smaller: the status panel shows
// project, plan, scale, sheet and layer, and after the resize the sheet
// frame is drawn again, fitted to the smaller drawing area; the input line
// and the title are drawn again too.
TEST(BildschirmXvfb, AfterAResizeTheFrameIsRefittedAndThePanelFilled) {
  if (!xvfb_da()) GTEST_SKIP() << "xvfb-run fehlt";
  const fs::path projekt = testhilfe::tmpdir("xvfb_groesse");
  const std::string vor = (fs::current_path() / "bildschirm_vor_groesse.png").string();
  const std::string nach = (fs::current_path() / "bildschirm_nach_groesse.png").string();
  // The pointer stands in the menu column, so that its cross runs clear of
  // the frame's corners.
  Lauf l = lauf_xvfb("xvfb_groesse", projekt,
                     {"zeile datei 1 P:\\NEU", "zeile plneu 9 3 1 eg ]", "bewegen 1200 500", "foto " + vor,
                      "groesse 1000 760", "bewegen 950 400", "foto " + nach, "zeile plweg 2", "zeile ende"});
  EXPECT_EQ(l.code, 0);

  // Drawn once by the new plan, once by the rebuild after the resize.
  for (const auto& [label, wert] : std::vector<std::pair<std::string, std::string>>{
           {"Projektdatei:", "P:\\NEU.P64"}, {"Planname", "EG"}, {"Maßstab 1:", "100.0"},
           {"Blattformat", "A1"}, {"Folie", "Folie_1"}}) {
    const auto w = panelwerte(l, label);
    EXPECT_GE(std::count(w.begin(), w.end(), wert), 2) << label << " " << wert;
  }

  QImage a(QString::fromStdString(vor)), b(QString::fromStdString(nach));
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  ASSERT_EQ(b.width(), 1000);
  const Rechteck ga = grafikbereich(a, 200, a.height() / 2), gb = grafikbereich(b, 200, b.height() / 2);
  ASSERT_LT(gb.r - gb.l, ga.r - ga.l);
  std::string fehler;
  const int ra = rahmen_pruefen(a, ga, fehler);
  EXPECT_GT(ra, 0) << "before: " << fehler;
  const int rb = rahmen_pruefen(b, gb, fehler);
  EXPECT_GT(rb, 0) << "after the resize: " << fehler;
  // The old frame would not fit: it was refitted, not kept.
  EXPECT_GT(ra, gb.r);
  EXPECT_LT(rb, gb.r);

  // The rebuild drew the input line (">_" at its left end) and the title
  // (at the right end of the message line) again: pixels other than the
  // dialogue area's fill there.
  const std::uint32_t fuellung = rgb(b, gb.l + 300, gb.u + 30);
  auto geschrieben = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += rgb(b, x, y) != fuellung ? 1 : 0;
    return n;
  };
  EXPECT_GT(geschrieben(gb.l + 6, gb.l + 30, gb.u + 22, gb.u + 38), 10) << "input line";
  EXPECT_GT(geschrieben(b.width() - 140, b.width() - 20, gb.u + 38, gb.u + 52), 10) << "title";
}

// A choice open while the window is resized: the rebuilt screen shows the
// choice panel again along the lower edge of the new drawing area, and the
// choice still takes a typed number.
TEST(BildschirmXvfb, ChoicePanelIsShownAgainAfterAResize) {
  if (!xvfb_da()) GTEST_SKIP() << "xvfb-run fehlt";
  const fs::path projekt = testhilfe::tmpdir("xvfb_wahl_groesse");
  const std::string vor = (fs::current_path() / "bildschirm_wahl_vor_groesse.png").string();
  const std::string nach = (fs::current_path() / "bildschirm_wahl_nach_groesse.png").string();
  Lauf l = lauf_xvfb("xvfb_wahl_groesse", projekt,
                     {"zeile datei 1 P:\\NEU", "zeile plneu 9 3 1 eg ]", "zeile kante", "bewegen 1200 500",
                      "foto " + vor, "groesse 1000 760", "bewegen 950 400", "foto " + nach,
                      // "horizontal", then its first point: the choice took the number
                      "zeile 2", "taste ESC", "zeile plweg 2", "zeile ende"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Anfangspunkt")) << "the choice did not take the typed number";

  QImage a(QString::fromStdString(vor)), b(QString::fromStdString(nach));
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  ASSERT_EQ(b.width(), 1000);
  // (Column 100 keeps clear of the pointer's cross, whose colour over the
  // panel is a grey.)
  const Rechteck ga = grafikbereich(a, 100, a.height() / 3), gb = grafikbereich(b, 100, b.height() / 3);
  // Before: the panel's fill in the drawing area's lower left corner.
  const std::uint32_t panel = rgb(a, ga.l + 2, ga.u - 2);
  ASSERT_NE(panel, 0u) << "no choice panel before the resize";
  // After: the same fill along the lower edge of the new drawing area, with
  // the alternatives written on it.
  int fuellung = 0, text = 0;
  for (int x = gb.l; x <= gb.r; ++x) {
    fuellung += rgb(b, x, gb.u - 2) == panel ? 1 : 0;
    bool t = false;
    for (int y = std::max(gb.o, gb.u - 60); y <= gb.u && !t; ++y) {
      const std::uint32_t c = rgb(b, x, y);
      t = c != panel && c != 0;
    }
    text += t ? 1 : 0;
  }
  EXPECT_GT(fuellung, (gb.r - gb.l) * 3 / 4) << "the choice panel is gone after the resize";
  EXPECT_GT(text, (gb.r - gb.l) / 4) << "no alternatives on the panel after the resize";
}

}  // namespace
