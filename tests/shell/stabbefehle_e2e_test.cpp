// Bars detailed by typed commands in the running WinKALMO64 on a 1:50 plan:
// a bending shape from picked lines, its extract with an additional text, a
// position mark, a laying line with its positioning mark and a laying area;
// the rows they leave and the picture of the plan.
#include <gtest/gtest.h>

#include <QImage>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// Rows: marks at every line end 1-18 (the lines catch their points), the
// U's lines 19-21, the shape 22-24, its extract 25-27, the mark 28-29, the
// laying line's lines 30-32, the laying line 33-34, its positioning mark
// 35-36, the area's lines 37-40, the area 41-43.
const std::vector<std::string> kStabplan = {
    "datei 1 P:\\BAU",
    "plneu 7 6 1 eg ]",
    "marke 1 0 0.5 0 0 3 0 3 0.5 ]",
    "marke 1 5 -1 5 1 4.5 0 7 0 6.04 -1 6.04 1 ]",
    "marke 1 -1 3 4 3 3 2 3 6 ]",
    "marke 1 -1 5 4 5 0 2 0 6 ]",
    "linie 2 0 0 0 0.5 0 0",
    "linie 2 0 0 0 0 3 0",
    "linie 2 0 0 3 0 3 0.5",
    "BF_VORBELEGEN 1 2 0.5",
    "BF_VORBELEGEN 2 2 0.5",
    "BF_ADDIEREN 19 0 0 0.25 20 0 1.5 0 21 0 3 0.25 ]",
    "AZ_ADDIEREN 3 22 0 0 0 5 -2 0 1.5 -3",
    "AZ_AENDERN 25 0 0 0 6 1 \"je Seite\"",
    "PZ_ADDIEREN 2 1.5 1.5 22 2 1.5 0",
    "linie 2 0 0 5 -1 5 1",
    "linie 2 0 0 4.5 0 7 0",
    "linie 2 0 0 6.04 -1 6.04 1",
    "VL_ADDIEREN 0.02 0.02 0.02 -2.5 30 0 0 0 31 0 0 0 32 0 0 0",
    "VP_ADDIEREN 1 33 0 5.5 0 6.5 1",
    "linie 2 0 0 -1 3 4 3",
    "linie 2 0 0 3 2 3 6",
    "linie 2 0 0 -1 5 4 5",
    "linie 2 0 0 0 2 0 6",
    "VF_ADDIEREN 0 0 0.15 37 0 0 0 38 0 0 0 39 0 0 0 40 0 0 0 1.5 4",
};

TEST(StabbefehleImProgramm, BarsDetailedByCommand) {
  const fs::path ordner = testhilfe::tmpdir("stabbefehle_e2e");
  const std::string bild = (ordner / "plan.png").string();
  std::string skript;
  for (const auto& z : kStabplan) skript += "zeile " + z + "\n";
  skript += "zeile elemdeb 1\nfoto " + bild + "\nzeile abbruch 2\n";
  Lauf l = starten("stabbefehle", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:00:00",
                    "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& z : l.protokoll) protokoll += z + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Vorschlag als Mindestlänge = 0.13"));
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  struct Soll {
    int typ;
    const char *row, *folie;
  } soll[] = {{110, "22", "600"}, {120, "25", "601"}, {130, "28", "602"}, {140, "33", "603"}, {150, "35", "604"},
              {160, "41", "605"}};
  for (const auto& s : soll) {
    const auto r = elementreihen(elem, s.typ);
    ASSERT_EQ(r.size(), 1u) << s.typ << "\n" << elem;
    EXPECT_EQ(r[0][0], s.row) << s.typ;
    EXPECT_EQ(r[0][6], s.folie) << s.typ;
  }
  // The shape of 4.00 m, the extract "vertikal" below the shape's reference
  // point with its position text, the area's 21 bars over 3.0 m, the laying line's 3 bars.
  EXPECT_EQ(elementreihen(elem, 110)[0][14], "4.00000");
  EXPECT_EQ(elementreihen(elem, 120)[0].end()[-2], "0.00000");
  EXPECT_EQ(elementreihen(elem, 120)[0].back(), "-2.00000");
  EXPECT_EQ(elementreihen(elem, 120)[0][7], "1");
  EXPECT_EQ(elementreihen(elem, 160)[0][11], "21");
  EXPECT_EQ(elementreihen(elem, 160)[0][14], "3.00000");
  EXPECT_EQ(elementreihen(elem, 140)[0][11], "3");
  // The lines count the elements built on them.
  for (const auto& r : elementreihen(elem, 30)) EXPECT_EQ(r[5], "1") << r[0];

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

// The unit system chosen in the plan presets reaches the drawing at once:
// the extract's label, written out as DXF after each choice, reads in feet
// and inches with the separator of that notation ("X" between diameter and
// length, not the metric "-", which would read as part of the feet-inch
// length), with fractions or decimal inches as chosen, and metric again.
TEST(StabbefehleImProgramm, UnitSystemOfThePlanPresetsReachesTheLabelAtOnce) {
  const fs::path ordner = testhilfe::tmpdir("stabbefehle_einheit");
  std::string skript;
  for (const auto& z : kStabplan) skript += "zeile " + z + "\n";
  for (const char* z : {"dxfaus 1 1 P:\\METER", "planvorein 1 9 2 1 1", "dxfaus 1 1 P:\\USA",
                        "planvorein 1 9 3 2 1", "dxfaus 1 1 P:\\ENG", "planvorein 1 9 1 1",
                        "dxfaus 1 1 P:\\WIEDER", "abbruch 2"})
    skript += "zeile " + std::string(z) + "\n";
  Lauf l = starten("stabbefehle_einheit", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:00:00",
                    "WINKALMO64_CLOCK_STEP=0"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  struct Soll {
    const char* datei;
    const char* beschriftung;
  } soll[] = {{"METER.DXF", "55-4.00 je Seite"},
              {"USA.DXF", "2 3/16\"X13'-1 1/2\" je Seite"},
              {"ENG.DXF", "2.165\"X13'-1.48\" je Seite"},
              {"WIEDER.DXF", "55-4.00 je Seite"}};
  for (const auto& s : soll) {
    const std::string dxf = datei(ordner / s.datei);
    ASSERT_FALSE(dxf.empty()) << s.datei;
    const std::size_t je = dxf.find(" je Seite");
    EXPECT_NE(dxf.find(std::string("\xF8") + s.beschriftung), std::string::npos)
        << s.datei << ": " << (je == std::string::npos ? "no label" : dxf.substr(je < 30 ? 0 : je - 30, 39));
  }
}

}  // namespace
