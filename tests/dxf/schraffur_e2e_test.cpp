// Hatches and dimensions of a drawing written by ezdxf, typed into the
// running WinKALMO64: read into an empty plan with dimensions "möglichst als
// WinKALMO-Bemaßungen" (R2018, R2004) or "als Elemente wie im Block
// definiert" (R2013), written again as R2004 and checked with ezdxf, and
// looked at as a picture. The public samples typed in.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "tests/dxf/dxftest.h"

using namespace winkalmo;
using namespace dxftest;

namespace {

TEST(DxfEinlesen, HatchesAndDimensionsOfAnEzdxfDrawing) {
  const Projekt p("dxfin_", "schraffur");
  // Version and dimension mode: 1 as program dimensions, 2 as the elements
  // of their blocks.
  const std::pair<std::string, std::string> faelle[] = {{"R2018", "1"}, {"R2004", "1"}, {"R2013", "2"}};
  for (const auto& [v, modus] : faelle) {
    const auto f = p.ordner / ("HATCH" + v + ".DXF");
    ausgabe({kPython, kSkripte + "lesefixture.py", v, f.string(), "schraffur"}, p.ordner);
    const std::string vorher = ausgabe({kPython, kSkripte + "pruefen.py", f.string()}, p.ordner);
    ASSERT_NE(vorher.find("recover 0 0 audit 0 0"), std::string::npos) << vorher;
    const std::string bild = (p.ordner / ("schraffur" + v + ".png")).string();
    const Lauf l = p.lauf("schraffur" + v, {"datei 1 P:\\BAU" + v, kNeu, "dxfi_vorbelegen 3 " + modus,
                                            dxfin("P:\\HATCH" + v), "foto " + bild, "dxfaus 1 1 P:\\AUS" + v,
                                            "ende"});
    ASSERT_EQ(l.code, 0) << ende(l);
    EXPECT_TRUE(gezeigt_anfang(l, "Anzahl ausgewertete Zeilen:")) << ende(l);
    EXPECT_FALSE(gezeigt_anfang(l, "Fehler in Zeile")) << ende(l);
    const std::string nachher =
        ausgabe({kPython, kSkripte + "pruefen.py", (p.ordner / ("AUS" + v + ".DXF")).string()}, p.ordner);
    ASSERT_NE(nachher.find("recover 0 0 audit 0 0"), std::string::npos) << nachher;
    EXPECT_NE(nachher.find("anzahl HATCH 6\n"), std::string::npos) << nachher;
    const char* erwartet[] = {
        // Solid, a bulge 1 from (4, 0) to (4, 2): the half circle through (5, 1).
        "Solid 1 1 0 0 4 0 4.08715574 0.00380530191", " 5 1 4.9961947 1.08715574",
        // ANSI31 (lines at 45 degrees) over a square with an island.
        "Hatch 0 1 -10 -10 -2 -10 -2 -2 -10 -2 -10 -10", "Hatch 0 1 -7 -7 -5 -7 -5 -5 -7 -5 -7 -7",
        // Lines and arcs of both senses; a whole circle; an elliptic arc
        // closed by a spline's control points.
        "Hatch 0 1 10 0 14 0 14.0871557", " 15 1 ", " 14 2 12 2 11.9127612 1.99809644", " 10 0 10 0",
        "Solid 1 1 2 12 1.96961551 12.3472964", " 0 14 ", " -2 12 ",
        "Solid 1 1 -10 12", " -12 13 ", " -14 12 -14 10 -10 10 -10 12",
        // The diameter dimension drawn from its block in both modes.
        "-13.5909903 -16.5909903 -14.3688077 -17.3688077"};
    for (const char* e : erwartet) EXPECT_NE(nachher.find(e), std::string::npos) << v << ": " << e << "\n" << nachher;
    // Linear (horizontal, vertical), aligned: dimensions of the program
    // on marks at the measured points, their lines through the file's
    // definition points.
    const char* programm[] = {"POINT WALLS_901 - 7 -3 0 -16", "-0.25 -14 6.25 -14", "|6.00|", "10 -16.25 10 -11.75",
                              "90 0.8", "|4.00|", "11.05 -17.6 14.35 -13.2", "|5.00|"};
    for (const char* e : programm)
      EXPECT_EQ(nachher.find(e) != std::string::npos, modus == "1") << v << ": " << e << "\n" << nachher;
    // As elements: the blocks' dimension lines between the definition
    // points and their values as texts.
    const char* bloecke[] = {"13 0 -14 6 -14", "13 10 -16 10 -12", "13 11.2 -17.4 14.2 -13.4", "|600|", "|400|",
                             "|500|"};
    for (const char* e : bloecke)
      EXPECT_EQ(nachher.find(e) != std::string::npos, modus == "2") << v << ": " << e << "\n" << nachher;
    QImage img(QString::fromStdString(bild));
    ASSERT_FALSE(img.isNull());
  }
}

// The public samples typed in: the binary one is refused with the system's
// message, an ASCII one (2018, newer than the versions named) is read to its
// end in the same run.
TEST(DxfEinlesen, PublicSamplesBinaryRefusedAsciiRead) {
  const auto proben_ = proben();
  if (proben_.empty()) GTEST_SKIP() << "no DXF samples (../shared/dxf-samples)";
  const Projekt p("dxfin_", "proben");
  std::filesystem::copy_file(proben_ / "sample_AC1018_binary.dxf", p.ordner / "BIN.DXF");
  std::filesystem::copy_file(proben_ / "sample_AC1032_ascii.dxf", p.ordner / "ASCII.DXF");
  const Lauf l = p.lauf("proben", {"datei 1 P:\\BAU", kNeu, "dxfin 1 P:\\BIN", dxfin("P:\\ASCII"), "ende"});
  ASSERT_EQ(l.code, 0) << ende(l);
  EXPECT_TRUE(gezeigt(l, "Binäre DXF-Datei: nur ASCII-DXF wird gelesen")) << ende(l);
  EXPECT_TRUE(gezeigt_anfang(l, "Anzahl ausgewertete Zeilen:")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "Fehler in Zeile")) << ende(l);
}

}  // namespace
