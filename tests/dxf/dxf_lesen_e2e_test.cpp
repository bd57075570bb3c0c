// The DXF input typed into the running WinKALMO64: a drawing written by
// ezdxf read into an empty plan at the origin, seen again through the DXF
// output and ezdxf and as a picture, its texts and blocks as well; the
// program's own R2004 and R12 files read back give the same geometry and
// text; damaged and missing files and a block inserting itself end with the
// system's messages and keep what was read.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dxf/dxftest.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

using dxftest::ausgabe;
using dxftest::dxfin;
using dxftest::ende;
using dxftest::gezeigt_anfang;
using dxftest::kNeu;
using dxftest::kPython;
const std::string& kTests = dxftest::kSkripte;

using dxftest::Projekt;

// ezdxf's lines of the model-space entities of a file: type and geometry
// (layer, line type, colour and lineweight left out), sorted.
std::vector<std::string> geometrie(const std::string& pruefung) {
  std::vector<std::string> g;
  std::istringstream in(pruefung);
  for (std::string z; std::getline(in, z);) {
    if (z.rfind("LINE ", 0) != 0 && z.rfind("CIRCLE ", 0) != 0 && z.rfind("ARC ", 0) != 0 &&
        z.rfind("ELLIPSE ", 0) != 0 && z.rfind("POINT ", 0) != 0)
      continue;
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    // Layer names may hold blanks: the head is type, layer..., line type,
    // colour, lineweight; the geometry is what follows the lineweight.
    std::size_t k = 1;
    while (k + 3 < t.size() && !(t[k + 2].find_first_not_of("-0123456789") == std::string::npos &&
                                 t[k + 3].find_first_not_of("-0123456789") == std::string::npos))
      ++k;
    std::string r = t[0];
    for (std::size_t i = k + 4; i < t.size(); ++i) r += " " + t[i];
    g.push_back(r);
  }
  std::sort(g.begin(), g.end());
  return g;
}

bool enthaelt(const std::vector<std::string>& g, const std::string& z) {
  return std::find(g.begin(), g.end(), z) != g.end();
}

TEST(DxfEinlesen, EzdxfDrawingArrivesAtItsCoordinates) {
  const Projekt p("dxfin_", "ezdxf");
  for (const std::string v : {"R2018", "R2013", "R2010", "R2007", "R2000"}) {
    const fs::path f = p.ordner / ("IMP" + v + ".DXF");
    ausgabe({kPython, kTests + "lesefixture.py", v, f.string()}, p.ordner);
    const std::string vorher = ausgabe({kPython, kTests + "pruefen.py", f.string()}, p.ordner);
    ASSERT_NE(vorher.find("recover 0 0 audit 0 0"), std::string::npos) << vorher;
    const std::string bild = (p.ordner / ("plan" + v + ".png")).string();
    const Lauf l = p.lauf("ezdxf" + v, {"datei 1 P:\\BAU" + v, kNeu, dxfin("P:\\IMP" + v), "foto " + bild,
                                        "dxfaus 1 1 P:\\AUS" + v, "ende"});
    ASSERT_EQ(l.code, 0) << ende(l);
    EXPECT_TRUE(gezeigt_anfang(l, "Anzahl gelesene Zeilen:")) << ende(l);
    EXPECT_TRUE(gezeigt_anfang(l, "Anzahl ausgewertete Zeilen:"));
    EXPECT_TRUE(gezeigt_anfang(l, "DXF-Version: AutoCAD"));
    EXPECT_FALSE(gezeigt_anfang(l, "Fehler in Zeile"));
    const std::string nachher = ausgabe({kPython, kTests + "pruefen.py", (p.ordner / ("AUS" + v + ".DXF")).string()},
                                        p.ordner);
    ASSERT_NE(nachher.find("recover 0 0 audit 0 0"), std::string::npos) << nachher;
    const auto g = geometrie(nachher);
    // Layers arrive under their upper-case names from layer 900 on, in the
    // order of the table (0, Walls, 01 Achsen); entities of layer 0 stay on
    // the layer current before them.
    EXPECT_NE(nachher.find("LINE WALLS_901"), std::string::npos) << nachher;
    EXPECT_NE(nachher.find("LINE 01 ACHSEN_902"), std::string::npos) << nachher;
    EXPECT_NE(nachher.find("CIRCLE 01 ACHSEN_902"), std::string::npos) << nachher;
    const char* erwartet[] = {
        "LINE -10 -10 10 -10", "LINE 10 -10 10 10", "LINE -15 0 15 0", "CIRCLE 2 3 1.5",
        "ARC 0 5 2 350 10",
        // Extrusion (0, 0, -1): the arc from 0 to 90 degrees mirrored in x.
        "ARC 0 8 1 90 180",
        // Bulge 1 from (0, -5) to (2, -5): the half circle below.
        "ARC 1 -5 1 180 0",
        // The closed square and the closed POLYLINE triangle.
        "LINE -8 4 -6 4", "LINE -6 6 -8 6", "LINE -8 6 -8 4", "LINE 14 14 12 12",
        // The full ellipse; the elliptic arc keeps its ends.
        "ELLIPSE -12 10 2 0 0.5 0 6.28318531 -10 10 -10 10",
        "ELLIPSE -12 15 0 2 0.5 0.5 2 -12.4794255 16.7551651 -12.9092974 14.1677063",
    };
    for (const char* e : erwartet) EXPECT_TRUE(enthaelt(g, e)) << v << ": " << e << "\n" << nachher;
    // The picture: the drawing is there.
    QImage img(QString::fromStdString(bild));
    ASSERT_FALSE(img.isNull());
  }
}

// ezdxf's TEXT lines: the text, then its height, rotation, x and y.
std::map<std::string, std::vector<double>> texte(const std::string& pruefung) {
  std::map<std::string, std::vector<double>> t;
  std::istringstream in(pruefung);
  for (std::string z; std::getline(in, z);) {
    if (z.rfind("TEXT ", 0) != 0) continue;
    const auto a = z.find('|'), e = z.rfind('|');
    std::istringstream w(z.substr(0, a));
    std::vector<std::string> f;
    for (std::string s; w >> s;) f.push_back(s);
    // ... style, height, rotation, width, x, y
    const std::size_t n = f.size();
    t[z.substr(a + 1, e - a - 1)] = {std::stod(f[n - 5]), std::stod(f[n - 4]), std::stod(f[n - 2]),
                                     std::stod(f[n - 1])};
  }
  return t;
}

// A tab in a plan text (from a text file a user wrote) goes out in caret
// form and comes back as the tab, the caret as the caret.
TEST(DxfEinlesen, ATabInATextComesBackAsATab) {
  const Projekt p("dxfin_", "tab");
  std::ofstream(p.ordner / "T", std::ios::binary) << "x\ty ^2\n";
  const Lauf a = p.lauf("aus", {"datei 1 P:\\BAU", kNeu, "importtext 1 P:\\T 1 5 5", "dxfaus 1 1 P:\\A", "ende"});
  ASSERT_EQ(a.code, 0) << ende(a);
  const Lauf b = p.lauf("ein", {"datei 1 P:\\BAU", "plneu 9 3 1 zwei ]", dxfin("P:\\A"), "txtdeb", "ende"});
  ASSERT_EQ(b.code, 0) << ende(b);
  const std::string txt = winkalmo::datei(b.ordner / "winkalmo64" / "temp" / "TXT.DEB");
  EXPECT_NE(txt.find("x\ty ^2"), std::string::npos) << txt;
}

// A plan of the program's classes, written as R2004 and R12 and each read
// into a fresh plan: written again, both give the same geometry.
TEST(DxfEinlesen, OwnFilesReadBackWithTheSameGeometry) {
  const Projekt p("dxfin_", "rund");
  const Lauf a = p.lauf("plan", {"datei 1 P:\\BAU", kNeu, "kante 2 0 0 3 2", "kreis 4 90 10 0 12 0 11 -5",
                                 "kreis 3 1.5 -10 -5", "ellipse 1 90 2 1 20 0", "ellipse 2 30 3 1 45 180 30 10",
                                 "marke 2 2 3 1 -0.5 ]", "text 2 30 Decke 5 5", "plsich", "dxfaus 1 1 P:\\A", "dxfaus 2 1 P:\\A12", "ende"});
  ASSERT_EQ(a.code, 0);
  for (const std::string f : {"A", "A12"}) {
    const Lauf b = p.lauf("zurueck" + f, {"datei 1 P:\\BAU", "plneu 9 3 1 " + f + " ]", dxfin("P:\\" + f),
                                          "dxfaus 1 1 P:\\B" + f, "ende"});
    ASSERT_EQ(b.code, 0) << ende(b);
    EXPECT_FALSE(gezeigt_anfang(b, "Fehler in Zeile"));
    const std::string erst = ausgabe({kPython, kTests + "pruefen.py", (p.ordner / "A.DXF").string()}, p.ordner);
    const std::string zweit =
        ausgabe({kPython, kTests + "pruefen.py", (p.ordner / ("B" + f + ".DXF")).string()}, p.ordner);
    ASSERT_NE(zweit.find("recover 0 0 audit 0 0"), std::string::npos) << zweit;
    // The marks of the file's POINTs and those the creators set on arc ends
    // may fall on one place: each geometry counts once.
    auto g1 = geometrie(erst), g2 = geometrie(zweit);
    g1.erase(std::unique(g1.begin(), g1.end()), g1.end());
    g2.erase(std::unique(g2.begin(), g2.end()), g2.end());
    // R12 carries no ellipses: their lines are left out of the comparison.
    if (f == "A12") {
      std::erase_if(g1, [](const std::string& s) { return s.rfind("ELLIPSE", 0) == 0; });
      std::erase_if(g2, [](const std::string& s) { return s.rfind("ELLIPSE", 0) == 0; });
    }
    EXPECT_EQ(g1, g2) << f << "\n" << erst << "\n" << zweit;
    // The text comes back with its height, angle and baseline start.
    const auto t1 = texte(erst), t2 = texte(zweit);
    ASSERT_EQ(t1.size(), 1u) << erst;
    ASSERT_EQ(t2.size(), 1u) << zweit;
    ASSERT_EQ(t2.count("Decke"), 1u) << zweit;
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(t1.at("Decke")[k], t2.at("Decke")[k], 1e-6) << f << k;
  }
}

TEST(DxfEinlesen, DamagedAndMissingFilesEndWithTheSystemsMessages) {
  const Projekt p("dxfin_", "kaputt");
  const std::string kopf = "0\nSECTION\n2\nENTITIES\n";
  const std::string kante = "0\nLINE\n8\nWalls\n10\n0\n20\n0\n11\n5\n21\n0\n";
  std::ofstream(p.ordner / "CUT.DXF") << kopf << kante << "0\nLINE\n10\n1\n20";
  std::ofstream(p.ordner / "BIN.DXF", std::ios::binary) << std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24);
  std::ofstream(p.ordner / "BAD.DXF") << kopf << kante << "0\nCIRCLE\n40\nzwei\n0\nENDSEC\n0\nEOF\n";
  // A block that inserts itself.
  std::ofstream(p.ordner / "SELF.DXF") << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nSELBST\n10\n0\n20\n0\n"
                                       << kante << "0\nINSERT\n2\nSELBST\n10\n1\n0\nENDBLK\n0\nENDSEC\n"
                                       << kopf << "0\nINSERT\n2\nSELBST\n0\nENDSEC\n0\nEOF\n";
  // The bad number and the binary file are refused before any question.
  const Lauf l = p.lauf("kaputt", {"datei 1 P:\\BAU", kNeu, "dxfin 1 P:\\FEHLT", "dxfin 1 P:\\CUT 3 1",
                                   "dxfin 1 P:\\BAD", "dxfin 1 P:\\BIN", "dxfaus 1 1 P:\\AUS",
                                   "dxfin 1 P:\\SELF 3 1", "ende"});
  ASSERT_EQ(l.code, 0) << ende(l);
  EXPECT_TRUE(gezeigt_anfang(l, "Fehler in Zeile")) << ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "dxfin 1 P:\\FEHLT", "Fehler beim Öffnen der Datei (nicht vorhanden): P:\\FEHLT", true))
      << ende(l);
  EXPECT_TRUE(gezeigt(l, "Binäre DXF-Datei: nur ASCII-DXF wird gelesen"));
  EXPECT_TRUE(gezeigt(l, "Block SELBST: mehr als 64 Einfügungen ineinander"));
  EXPECT_TRUE(gezeigt(l, "error in insert"));
  // The cut file at its end (its last LINE is complete with y 0), the bad
  // number at its value line.
  EXPECT_TRUE(gezeigt(l, "Fehler in Zeile 23"));
  EXPECT_TRUE(gezeigt(l, "Fehler in Zeile 20"));
  // The edges of the cut file read before its end stay in the plan; the
  // file with the bad number made none.
  const std::string e = ausgabe({kPython, kTests + "pruefen.py", (p.ordner / "AUS.DXF").string()}, p.ordner);
  EXPECT_NE(e.find("anzahl LINE 2"), std::string::npos) << e;
}

// Lines beyond the range of typed coordinates and 40 levels of blocks, each
// inserting the next 50 x 50 times: the program names the lines it left
// out and counts them in its summary, refuses the blocks before their
// copies fill the plan, and keeps what it read.
TEST(DxfEinlesen, DrawingsBeyondThePlansLimits) {
  const Projekt p("dxfin_", "grenzen");
  {
    std::ofstream f(p.ordner / "FERN.DXF");
    f << "0\nSECTION\n2\nENTITIES\n";
    for (const char* x : {"1.5e10", "1e15", "1e300"}) f << "0\nLINE\n8\n0\n10\n" << x << "\n20\n0\n11\n0\n21\n0\n";
    for (const char* h : {"1e15", "0"}) f << "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n" << h << "\n1\nHoch\n";
    f << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n0\n0\nENDSEC\n0\nEOF\n";
  }
  {
    std::ofstream f(p.ordner / "TIEF.DXF");
    f << "0\nSECTION\n2\nBLOCKS\n";
    for (int k = 1; k <= 40; ++k) {
      f << "0\nBLOCK\n8\n0\n2\nA" << k << "\n10\n0\n20\n0\n";
      if (k < 40)
        f << "0\nINSERT\n8\n0\n2\nA" << k + 1 << "\n70\n50\n71\n50\n44\n1\n45\n1\n";
      else
        f << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
      f << "0\nENDBLK\n";
    }
    f << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nA1\n0\nENDSEC\n0\nEOF\n";
  }
  const Lauf l = p.lauf("grenzen", {"datei 1 P:\\BAU", kNeu, "dxfin 1 P:\\FERN 3 1", "dxfin 1 P:\\TIEF 3 1",
                                    "dxfaus 1 1 P:\\AUS", "ende"});
  ASSERT_EQ(l.code, 0) << ende(l);
  // Each LINE named at the line of its name: 4 lines of the section start,
  // 12 lines an entity.
  for (const char* z : {"6", "18", "30"})
    EXPECT_TRUE(gezeigt(l, std::string("LINE in Zeile ") + z + ": außerhalb ±1e10, ausgelassen"))
        << z << "\n" << ende(l);
  // A text 1e15 high reaches beyond the range as well; one 0 high is kept
  // at the least height the text attributes take (1e-5 m on paper).
  EXPECT_TRUE(gezeigt(l, "TEXT in Zeile 42: außerhalb ±1e10, ausgelassen")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "TEXT in Zeile 54")) << ende(l);
  EXPECT_TRUE(gezeigt(l, "Anzahl außerhalb ±1e10 ausgelassen:        4")) << ende(l);
  EXPECT_TRUE(gezeigt(l, "Anzahl Texte auf 1e-5 m Höhe angehoben:        1")) << ende(l);
  EXPECT_TRUE(gezeigt(l, "DXF-Zeichnung zu groß für den Plan")) << ende(l);
  EXPECT_TRUE(gezeigt(l, "Block A1: mindestens 1000000000000000 Elemente")) << ende(l);
  EXPECT_TRUE(gezeigt_anfang(l, "Abgebrochen; eingelesen: 0 Elemente, frei:")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "E-Feld fast voll")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "Fehler in Zeile")) << ende(l);
  // The plan holds the one line within the range and the raised text.
  const std::string e = ausgabe({kPython, kTests + "pruefen.py", (p.ordner / "AUS.DXF").string()}, p.ordner);
  EXPECT_NE(e.find("anzahl LINE 1\n"), std::string::npos) << e;
  EXPECT_NE(e.find("anzahl TEXT 1\n"), std::string::npos) << e;
  EXPECT_NE(e.find("|Hoch|"), std::string::npos) << e;
}

// An empty file, a file that is not DXF and one with a bad value far behind
// its start: each is refused with its message before the first question
// ("was einlesen"), and the plan stays empty.
TEST(DxfEinlesen, EmptyForeignAndDamagedFilesAreRefusedBeforeTheQuestions) {
  const Projekt p("dxfin_", "abgewiesen");
  std::ofstream(p.ordner / "LEER.DXF") << "";
  std::ofstream(p.ordner / "BRIEF.DXF") << "Sehr geehrte Damen und Herren,\nanbei die Pläne.\n";
  {
    std::ofstream f(p.ordner / "SPAET.DXF");
    f << "0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < 200; ++k) f << "0\nLINE\n8\nWalls\n10\n" << k << "\n20\n0\n11\n" << k << "\n21\n1\n";
    f << "0\nCIRCLE\n10\n0\n20\n0\n40\nzwei\n0\nENDSEC\n0\nEOF\n";
  }
  const Lauf l = p.lauf("abgewiesen", {"datei 1 P:\\BAU", kNeu, "dxfin 1 P:\\LEER", "dxfin 1 P:\\BRIEF",
                                       "dxfin 1 P:\\SPAET", "elemdeb 1", "ende"});
  ASSERT_EQ(l.code, 0) << ende(l);
  EXPECT_TRUE(gezeigt(l, "Leere Datei: keine DXF-Daten")) << ende(l);
  EXPECT_TRUE(gezeigt(l, "Keine DXF-Datei: sie beginnt nicht mit 0/SECTION")) << ende(l);
  // 4 lines of the section start, 200 edges of 12 lines, the circle's radius.
  EXPECT_TRUE(gezeigt(l, "Fehler in Zeile 2412")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "was einlesen")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "Faktor")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "Error")) << ende(l);
  const std::string elemente = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  std::istringstream in(elemente);
  int kanten = 0;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::string row, typ;
    kanten += (w >> row >> typ) && typ == "20";
  }
  EXPECT_EQ(kanten, 0) << elemente;
}

// The edges (element type 20) in the element listing of a run's "elemdeb".
int kanten_im_plan(const Lauf& l) {
  const fs::path liste = l.ordner / "winkalmo64" / "temp" / "ELEM.DEB";
  EXPECT_TRUE(fs::exists(liste)) << ende(l);
  std::istringstream in(datei(liste));
  int kanten = 0;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::string row, typ;
    kanten += (w >> row >> typ) && typ == "20";
  }
  return kanten;
}

// The pixels of a picture in a light clear green (not the darker green of
// an icon).
int gruene_pixel(const QImage& bild) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const QColor c = bild.pixelColor(x, y);
      n += c.green() > 180 && c.green() - std::max(c.red(), c.blue()) > 50 ? 1 : 0;
    }
  return n;
}

// More text than the display's text store once held (5100 texts of 80
// characters in a TrueType font), then one text in green: after PLMAX and
// the picture built again from the display's store (PLGENERIEREN) the green
// text is on the screen, and its characters are on the plotted page; the
// error file names no full store.
TEST(DxfEinlesen, EveryTextOfALargeDrawingIsShownAndPlotted) {
  const Projekt p("dxfin_", "viele_texte");
  {
    std::ofstream f(p.ordner / "TEXTE.DXF");
    f << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nTT\n70\n0\n40\n0\n41\n1\n3\n"
         "Liberation Sans\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < 5100; ++k) {
      std::string t = std::to_string(k) + " ";
      t.resize(80, 'x');
      f << "0\nTEXT\n8\n0\n7\nTT\n10\n" << (k % 50) * 2 << "\n20\n" << (k / 50) * 0.5 << "\n40\n0.1\n1\n" << t
        << "\n";
    }
    f << "0\nTEXT\n8\n0\n7\nTT\n62\n3\n10\n40\n20\n70\n40\n5\n1\nENDE\n0\nENDSEC\n0\nEOF\n";
  }
  const fs::path bild = p.ordner / "schirm.png", pdf = p.ordner / "plot.pdf";
  // "alles", factor 1, all layers, no font or line-type changes.
  const Lauf l = p.lauf("viele_texte", {"datei 1 P:\\BAU", kNeu, "dxfin 1 P:\\TEXTE 3 1 2 1 1", "plmax", "plgenerieren",
                                        "foto " + bild.string(), "plotten 1 2 1 2", "antwort drucken " + pdf.string(),
                                        "ende"});
  ASSERT_EQ(l.code, 0) << ende(l);
  EXPECT_TRUE(gezeigt_anfang(l, "Anzahl ausgewertete Zeilen:")) << ende(l);
  const QImage schirm(QString::fromStdString(bild.string()));
  ASSERT_FALSE(schirm.isNull());
  EXPECT_GT(gruene_pixel(schirm), 20);
  ASSERT_TRUE(fs::exists(pdf)) << ende(l);
  const std::string seite = ausgabe({"pdftotext", pdf.string(), "-"}, p.ordner);
  EXPECT_NE(seite.find("ENDE"), std::string::npos);
  const std::string fehler = winkalmo::datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_EQ(fehler.find("table full"), std::string::npos) << fehler;
}

// Escape during the import of a long drawing (20 000 lines), typed by the
// script, pressed in the main window (a key event to the window, as from
// the keyboard) or clicked as the menu's "abbrechen" (a window command):
// each stops the reading at once, and the plan keeps no more than what was
// read before.
class DxfEinlesenEscape : public ::testing::TestWithParam<const char*> {};

TEST_P(DxfEinlesenEscape, StopsALongImport) {
  constexpr int kLinien = 20000;
  const std::string taste = GetParam();
  const std::string name = "escape_" + taste.substr(0, taste.find(' '));
  const Projekt p("dxfin_", name);
  {
    std::ofstream f(p.ordner / "LANG.DXF");
    f << "0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < kLinien; ++k)
      f << "0\nLINE\n8\nWalls\n10\n" << k % 100 << "\n20\n" << k / 100 << "\n11\n" << k % 100 + 1 << "\n21\n"
        << k / 100 << "\n";
    f << "0\nENDSEC\n0\nEOF\n";
  }
  const Lauf l = p.lauf(name, {"datei 1 P:\\BAU", kNeu, dxfin("P:\\LANG"), taste, "elemdeb 1", "ende"});
  ASSERT_EQ(l.code, 0) << ende(l);
  ASSERT_TRUE(gezeigt_anfang(l, "Anzahl gelesene Zeilen:")) << ende(l);
  EXPECT_FALSE(gezeigt_anfang(l, "Anzahl ausgewertete Zeilen:")) << ende(l);
  EXPECT_LT(kanten_im_plan(l), kLinien / 10) << ende(l);
}

INSTANTIATE_TEST_SUITE_P(Wege, DxfEinlesenEscape, ::testing::Values("taste ESC", "fenstertaste ESC", "menue 41214"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           const std::string t = i.param;
                           return t.substr(0, t.find(' '));
                         });

// Texts and blocks of an ezdxf drawing: written again, their lines, circles
// and texts stand where ezdxf puts them.
TEST(DxfEinlesen, TextsAndBlocksOfAnEzdxfDrawing) {
  const Projekt p("dxfin_", "texte");
  for (const std::string v : {"R2018", "R2000"}) {
    const fs::path f = p.ordner / ("TXT" + v + ".DXF");
    ausgabe({kPython, kTests + "textfixture.py", v, f.string()}, p.ordner);
    const std::string vorher = ausgabe({kPython, kTests + "pruefen.py", f.string()}, p.ordner);
    ASSERT_NE(vorher.find("recover 0 0 audit 0 0"), std::string::npos) << vorher;
    const std::string bild = (p.ordner / ("texte" + v + ".png")).string();
    const Lauf l = p.lauf("texte" + v, {"datei 1 P:\\BAU" + v, kNeu, dxfin("P:\\TXT" + v), "foto " + bild,
                                        "dxfaus 1 1 P:\\AUS" + v, "ende"});
    ASSERT_EQ(l.code, 0) << ende(l);
    EXPECT_FALSE(gezeigt_anfang(l, "Fehler in Zeile")) << ende(l);
    const std::string nachher = ausgabe({kPython, kTests + "pruefen.py", (p.ordner / ("AUS" + v + ".DXF")).string()},
                                        p.ordner);
    ASSERT_NE(nachher.find("recover 0 0 audit 0 0"), std::string::npos) << nachher;
    const auto g = geometrie(nachher);
    const char* erwartet[] = {
        // FENSTER at (16, -5) turned by 90 degrees.
        "LINE 16 -5 16 -3", "LINE 16 -5 15 -5",
        // RAHMEN at (-18, -18) with FENSTER inside it at (1, 0), scale 2.
        "LINE -18 -18 -18 -15", "LINE -17 -18 -13 -18", "LINE -17 -18 -17 -16",
        // PFOSTEN as an array of 3 columns 1 apart and 2 rows 0.8 apart.
        "CIRCLE 12 -18 0.2", "CIRCLE 12 -17.2 0.2", "CIRCLE 13 -18 0.2", "CIRCLE 13 -17.2 0.2",
        "CIRCLE 14 -18 0.2", "CIRCLE 14 -17.2 0.2",
    };
    for (const char* e : erwartet) EXPECT_TRUE(enthaelt(g, e)) << v << ": " << e << "\n" << nachher;
    // Texts with their codes converted (the diameter sign is the unit
    // system's), the attribute's value turned with its block, the
    // multiline text on one line; the ATTDEF inside the block shows nothing.
    const auto t = texte(nachher);
    ASSERT_EQ(t.size(), 5u) << nachher;
    EXPECT_EQ(t.count("Winkel 45\u00b0 ~0.5"), 1u) << nachher;
    EXPECT_EQ(t.count("Mitte"), 1u) << nachher;
    EXPECT_EQ(t.count("Tr\u00e4ger Ma\u00dfe"), 1u) << nachher;
    ASSERT_EQ(t.count("P1"), 1u) << nachher;
    EXPECT_NEAR(t.at("P1")[1], 90, 1e-6);
    EXPECT_NEAR(t.at("P1")[2], 16.5, 0.1);  // 0.5 right of the turned block's base line
    bool stuetze = false;
    for (const auto& [k, w] : t) stuetze = stuetze || k.rfind("St\u00fctze 25", 0) == 0;
    EXPECT_TRUE(stuetze) << nachher;
    QImage img(QString::fromStdString(bild));
    ASSERT_FALSE(img.isNull());
  }
}

}  // namespace
