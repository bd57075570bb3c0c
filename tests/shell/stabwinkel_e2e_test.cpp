// Bars turned and mirrored with "pktaendern" typed into the running
// WinKALMO64 on a 1:50 plan: a U with its bending shape, extract (with the
// additional text "je Seite") and position mark turned by 90 degrees about
// the origin, and a U with legs of 1.00 and 0.50, made a bent mesh by
// "ML_POSITIONIEREN", mirrored at its own axis; the element rows checked
// against the values worked out by hand, and the pictures before and after.
#include <gtest/gtest.h>

#include <QImage>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// Rows: U 1 marks 1-4, lines 5-7, shape 8-10, extract 11-13, mark 14-15;
// U 2 (x -7..-4) and its axis x = -5.5: marks 16-21, lines 22-25, shape
// 26-28, extract 29-31, mark 32-33.
const std::vector<std::string> kPlan = {
    "datei 1 P:\\BAU",
    "plneu 7 6 1 eg ]",
    "marke 1 0 0.5 0 0 3 0 3 0.5 ]",
    "linie 2 0 0 0 0.5 0 0",
    "linie 2 0 0 0 0 3 0",
    "linie 2 0 0 3 0 3 0.5",
    "BF_VORBELEGEN 1 2 0.5",
    "BF_VORBELEGEN 2 2 0.5",
    "BF_ADDIEREN 5 0 0 0.25 6 0 1.5 0 7 0 3 0.25 ]",
    "AZ_ADDIEREN 3 8 0 0 0 5 -2 0 1.5 -3",
    "AZ_AENDERN 11 0 0 0 6 1 \"je Seite\"",
    "PZ_ADDIEREN 2 1.5 1.5 8 2 1.5 0",
    "marke 1 -7 1 -7 0 -4 0 -4 0.5 -5.5 -4 -5.5 3 ]",
    "linie 2 0 0 -7 1 -7 0",
    "linie 2 0 0 -7 0 -4 0",
    "linie 2 0 0 -4 0 -4 0.5",
    "linie 2 0 0 -5.5 -4 -5.5 3",
    "BF_VORBELEGEN 1 2 1.0",
    "BF_ADDIEREN 22 0 -7 0.5 23 0 -5.5 0 24 0 -4 0.25 ]",
    "AZ_ADDIEREN 3 26 0 -7 0 -5 -2 0 -5.5 -3",
    "PZ_ADDIEREN 2 -6.5 1.5 26 2 -6 0",
    "ML_POSITIONIEREN 2 26 0 -5.5 0 101",
};

// A row of the element listing: columns 2-13 (I20 after the row and the
// type) and the two reals, read by their places, since a negative 20-digit
// word leaves no blank before it.
struct Reihe {
  std::int64_t typ = 0;
  std::map<int, std::int64_t> i;
  double r1 = 0, r2 = 0;
  double reell(int c) const { return std::bit_cast<double>(i.at(c)); }
};
std::map<std::int64_t, Reihe> reihen(const std::string& elem) {
  std::map<std::int64_t, Reihe> m;
  std::istringstream in(elem);
  for (std::string z; std::getline(in, z);) {
    if (z.size() < 292 || z.find_first_not_of(" 0123456789-.") != std::string::npos) continue;
    Reihe r;
    r.typ = std::stoll(z.substr(6, 5));
    for (int c = 2; c <= 13; ++c) r.i[c] = std::stoll(z.substr(std::size_t(12 + (c - 2) * 20), 20));
    r.r1 = std::stod(z.substr(252, 20));
    r.r2 = std::stod(z.substr(272, 20));
    m[std::stoll(z.substr(0, 6))] = r;
  }
  return m;
}

// The script run on a drive P: of its own with the clock pinned; the rows
// of the element listing it wrote (empty when the run failed).
std::map<std::int64_t, Reihe> laufen(const std::string& name, const std::string& skript, std::string& elem) {
  const fs::path ordner = testhilfe::tmpdir(name);
  Lauf l = starten(name, skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:00:00",
                    "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& z : l.protokoll) protokoll += z + "\n";
  EXPECT_EQ(l.code, 0) << protokoll;
  EXPECT_FALSE(gezeigt(l, "kein Punkt gefangen")) << protokoll;
  if (l.code != 0) return {};
  elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  return reihen(elem);
}

// A picture kept under KALMO_STABWINKEL_BILD=prefix (prefix-name.png) for a
// look, else in the test's folder.
std::string bildname(const std::string& name) {
  const char* halten = std::getenv("KALMO_STABWINKEL_BILD");
  return halten ? std::string(halten) + "-" + name + ".png"
                : (testhilfe::tmpdir("stabbild_" + name) / (name + ".png")).string();
}

}  // namespace

TEST(StabwinkelImProgramm, TurnedAndMirroredBarsKeepTheirExtractsAndMarks) {
  const std::string vor = bildname("vor"), nach = bildname("nach");
  std::string skript;
  for (const auto& z : kPlan) skript += "zeile " + z + "\n";
  // The zoom of the view, then U 1 turned by 90 degrees about the origin
  // (window round it), U 2 mirrored at the line 25 (window round it).
  skript += "klick 1159 140\nfoto " + vor + "\n";
  skript += "zeile pktaendern 3 1 90 0 0 -1 -4 4 2\n";
  skript += "zeile pktaendern 4 1 25 1 -5.5 0 -8 -4 -3 2\n";
  skript += "zeile elemdeb 1\nfoto " + nach + "\nzeile abbruch 2\n";
  std::string elem;
  auto r = laufen("stabwinkel", skript, elem);
  ASSERT_FALSE(r.empty());
  ASSERT_EQ(r[8].typ, 110) << elem;
  ASSERT_EQ(r[11].typ, 120) << elem;
  ASSERT_EQ(r[14].typ, 130) << elem;
  ASSERT_EQ(r[26].typ, 115) << elem;
  ASSERT_EQ(r[32].typ, 130) << elem;

  // U 1 turned by 90 degrees about (0,0): the extract 2 m below the bar
  // now lies 2 m to its right; its position text, placed at (1.5,-1.0)
  // from the reference point at 0 degrees, at (1.0,1.5) at 90 degrees; the
  // mark's circle, 1.5 m above the anchor, 1.5 m to its left.
  EXPECT_NEAR(r[11].r1, 2.0, 1e-5);
  EXPECT_NEAR(r[11].r2, 0.0, 1e-5);
  EXPECT_NEAR(r[11].reell(8), 90.0, 1e-9);
  EXPECT_NEAR(r[11].reell(9), 1.0, 1e-9);
  EXPECT_NEAR(r[11].reell(10), 1.5, 1e-9);
  EXPECT_NEAR(r[14].r1, -1.5, 1e-5);
  EXPECT_NEAR(r[14].r2, 0.0, 1e-5);
  EXPECT_EQ(r[14].i[8], 2) << "still on leg 2";
  // Its lines in their order, its legs as they were.
  EXPECT_EQ(r[9].i[7], 5);
  EXPECT_EQ(r[9].i[9], 7);
  EXPECT_NEAR(r[8].r1, 4.0, 1e-9);

  // U 2, a bent mesh with legs 1.00 (start, left) and 0.50 (end, right),
  // mirrored at x = -5.5: it runs from the right along its lines taken in
  // the reverse order 24, 23, 22, its start leg the 0.50 one and its end
  // leg the 1.00 one; its length stays 4.50.
  EXPECT_EQ(r[27].i[7], 24);
  EXPECT_EQ(r[27].i[8], 23);
  EXPECT_EQ(r[27].i[9], 22);
  EXPECT_NEAR(r[27].r1, 0.5, 1e-9);
  EXPECT_NEAR(r[27].r2, 1.0, 1e-9);
  EXPECT_NEAR(r[26].r1, 4.5, 1e-9);
  // The mark anchored on leg 2 at (-6,0), a third of the way, with its
  // square at (-0.5,1.5) from there: on leg 2 at two thirds (-5,0), the
  // square at (0.5,1.5) from there, the mirror image.
  EXPECT_EQ(r[32].i[8], 2);
  EXPECT_NEAR(r[32].reell(7), 2.0 / 3.0, 1e-9);
  EXPECT_NEAR(r[32].r1, 0.5, 1e-5);
  EXPECT_NEAR(r[32].r2, 1.5, 1e-5);
  // The extract stays 2 m below the bar, the mirror image of itself: its
  // position circle at (-5.5,-3) on the axis, now 1.5 m right of the
  // reference point (-7,-2) of the bar that runs from the right, its text
  // reading along the mirrored direction (180 degrees). The cross wires are
  // laid from the bar's end, where they stood before.
  EXPECT_NEAR(r[29].r1, 0.0, 1e-5);
  EXPECT_NEAR(r[29].r2, -2.0, 1e-5);
  EXPECT_NEAR(r[29].reell(9), 1.5, 1e-9);
  EXPECT_NEAR(r[29].reell(10), -1.0, 1e-9);
  EXPECT_NEAR(std::remainder(r[29].reell(8) - 180.0, 360.0), 0.0, 1e-9);
  EXPECT_EQ(r[27].i[12], 1);
  EXPECT_EQ(r[9].i[12], 0) << "the turned bar is laid as before";

  const QImage b1(QString::fromStdString(vor)), b2(QString::fromStdString(nach));
  ASSERT_FALSE(b1.isNull());
  ASSERT_FALSE(b2.isNull());
  EXPECT_NE(b1, b2) << "the turned and mirrored bars are drawn anew";
}

// The U of the plan above with its position text at 30 degrees, mirrored at
// the line y = -5 below it: the bar opens downwards and runs from the other
// end, its extract 2 m above it as the mirror image of the extract 2 m
// below: its displacement (0,2), its position circle at (1.5,-7), the image
// of (1.5,-3), 1.5 m left of and 1 m above its new reference point (3,-8),
// its text at -30 degrees.
TEST(StabwinkelImProgramm, TheExtractOfABarMirroredBelowItIsItsMirrorImage) {
  const std::string nach = bildname("spiegel");
  std::string skript;
  for (std::size_t k = 0; k < 12; ++k) {
    std::string z = kPlan[k];
    if (k == 9) z = "AZ_ADDIEREN 3 8 0 0 0 5 -2 30 1.5 -3";
    skript += "zeile " + z + "\n";
  }
  skript += "zeile marke 1 -2 -5 6 -5 ]\nzeile linie 2 0 0 -2 -5 6 -5\n";
  skript += "zeile pktaendern 4 1 18 1 0 -5 -1 -1 4 2\n";
  skript += "zeile elemdeb 1\nklick 1159 140\nfoto " + nach + "\nzeile abbruch 2\n";
  std::string elem;
  auto r = laufen("stabspiegel", skript, elem);
  ASSERT_FALSE(r.empty());
  ASSERT_EQ(r[8].typ, 110) << elem;
  ASSERT_EQ(r[11].typ, 120) << elem;
  ASSERT_EQ(r[18].typ, 30) << elem;
  EXPECT_EQ(r[9].i[7], 7);
  EXPECT_EQ(r[9].i[9], 5);
  EXPECT_NEAR(r[11].r1, 0.0, 1e-9);
  EXPECT_NEAR(r[11].r2, 2.0, 1e-9);
  EXPECT_NEAR(r[11].reell(9), -1.5, 1e-9);
  EXPECT_NEAR(r[11].reell(10), 1.0, 1e-9);
  EXPECT_NEAR(r[11].reell(8), -30.0, 1e-9);
  EXPECT_FALSE(QImage(QString::fromStdString(nach)).isNull());
}
