// The DXF output typed into the running WinKALMO64: a plan with every class
// drawn so far, written as R2004 and as R12; both files equal the reference
// writer's golden byte for byte, read back with ezdxf without a report and
// with the same geometry, and LibreCAD prints them. The failures: cancelled
// prompts, a folder that cannot be written, a write that fails halfway.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/dxf/dxftest.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

using dxftest::ausgabe;
using dxftest::kPython;
const std::string& kTests = dxftest::kSkripte;

using dxftest::Projekt;

// Every class drawn so far: edges, a mark, an arc and a circle, ellipses
// (b > a too) and an elliptic arc, both line kinds, texts on a layer whose
// name holds characters DXF forbids, an edge on a hidden layer, and edge,
// circle and text in a second scale 1:20.
const std::vector<std::string> kPlan = {
    "datei 1 P:\\BAU",
    "plneu 9 3 1 eg ]",
    "kante 2 0 0 3 2",
    "marke 2 2 3 1 -0.5 ]",
    "kreis 4 90 10 0 12 0 11 -5",
    "kreis 3 1.5 -10 -5",
    "ellipse 1 90 2 1 20 0",
    "ellipse 2 30 3 1 45 180 30 10",
    "ellipse 1 0 1 2 -20 10",
    "linie 2 0 1 0.05 0.05 0 0 10 0",
    "linie 3 0 0 0 3 5",
    "folienliste 1 3 \"Decke/Wand:2\"",
    "folie 2 3",
    "text 2 0 \"Beton C30/37\" 4 5",
    "text 2 30 \"schräg\" -5 8",
    "folie 2 4",
    "kante 2 -30 -20 -25 -20",
    "folieunsichtbar 4 2 4 2 4",
    "folie 2 1",
    "msneu 4 ]",
    "mswechseln 2",
    "kante 2 1 1 2 1",
    "kreis 3 0.5 1 2",
    "text 2 0 \"M 1:20\" 1 0",
    "mswechseln 1",
    "plsich",
};

// The entity calls of the entity pass as the draw routines make them: the
// other classes in row order, then the texts. Colours, widths and line types
// are the presets of a new plan (edges, circles, ellipses: colour 3, width
// digit 3; marks colour 1; lines line type 3, colour 1, width digit 1; texts
// colour 2, the colour of their width digit 2). Texts carry their measured
// baseline ends (@T1@ ...). Angles in degrees.
const char* kEntitaeten = R"([
 {"type": "line", "p": [0, 0, 3, 0], "lt": 1, "colour": 3, "width": 3, "layer": 1},
 {"type": "point", "p": [3, 2.5], "colour": 1, "layer": 1},
 {"type": "circle", "ppw": [10, 0, 12, 0, 90], "lt": 1, "colour": 3, "width": 3, "layer": 1},
 {"type": "point", "p": [-10, -5], "colour": 1, "layer": 1},
 {"type": "circle", "p": [-10, -5, -8.5, -5], "lt": 1, "colour": 3, "width": 3, "layer": 1},
 {"type": "point", "p": [20, 0], "colour": 1, "layer": 1},
 {"type": "ellipse", "c": [20, 0], "a": 2.0, "b": 1.0, "rot": 90, "lt": 1, "colour": 3, "width": 3, "layer": 1},
 {"type": "point", "p": [30, 10], "colour": 1, "layer": 1},
 {"type": "ellipse", "c": [30, 10], "a": 3.0, "b": 1.0, "rot": 30, "start": 45,
  "end": 180, "lt": 1, "colour": 3, "width": 3, "layer": 1},
 {"type": "point", "polar": [30, 10, 3.0, 1.0, 30, 45], "colour": 1, "layer": 1},
 {"type": "point", "polar": [30, 10, 3.0, 1.0, 30, 180], "colour": 1, "layer": 1},
 {"type": "point", "p": [-20, 10], "colour": 1, "layer": 1},
 {"type": "ellipse", "c": [-20, 10], "a": 1.0, "b": 2.0, "rot": 0, "lt": 1, "colour": 3, "width": 3, "layer": 1},
 {"type": "line", "p": [-2, 1, 12, 1], "lt": 3, "colour": 1, "width": 1, "layer": 1},
 {"type": "line", "p": [-2, 5, 2, 5], "lt": 3, "colour": 1, "width": 1, "layer": 1},
 {"type": "point", "p": [4, 5], "colour": 1, "layer": 3},
 {"type": "point", "p": [-5, 8], "colour": 1, "layer": 3},
 {"type": "line", "p": [1, 1, 2, 1], "lt": 1, "colour": 3, "width": 3, "layer": 1, "scale": 2},
 {"type": "point", "p": [1, 2], "colour": 1, "layer": 1, "scale": 2},
 {"type": "circle", "p": [1, 2, 1.5, 2], "lt": 1, "colour": 3, "width": 3, "layer": 1, "scale": 2},
 {"type": "point", "p": [1, 0], "colour": 1, "layer": 1, "scale": 2},
 {"type": "text", "p": [4, 5], "gemessen": [@T1@], "text": "Beton C30/37", "height_digit": 2, "height": 0,
  "expansion": 0.9, "font": 1, "colour": 2, "width": 2, "layer": 3},
 {"type": "text", "p": [-5, 8], "gemessen": [@T2@], "text": "schr\u00e4g", "angle": 30.0, "height_digit": 2,
  "height": 0, "expansion": 0.9, "font": 1, "colour": 2, "width": 2, "layer": 3},
 {"type": "text", "p": [1, 0], "gemessen": [@T3@], "text": "M 1:20", "height_digit": 2, "height": 0,
  "expansion": 0.9, "font": 1, "colour": 2, "width": 2, "layer": 1, "scale": 2}
])";

void ersetzen(std::string& s, const std::string& a, const std::string& b) {
  const auto p = s.find(a);
  ASSERT_NE(p, std::string::npos) << a;
  s.replace(p, a.size(), b);
}

// The measured baseline ends of the TEXT entities of a written file: the
// values of groups 10, 20, 11, 21 as they stand (the device's text metrics
// decide them; the reference writer cannot).
std::vector<std::string> textpunkte(const std::string& dxf) {
  const auto g = dxftest::gruppen(dxf);
  std::vector<std::string> r;
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g[i].code != 0 || g[i].wert != "TEXT") continue;
    std::string v[4];
    for (std::size_t j = i + 1; j < g.size() && g[j].code != 0; ++j) {
      const long c = g[j].code;
      if (c == 10) v[0] = dxftest::ohne_blanks(g[j].wert);
      if (c == 20) v[1] = dxftest::ohne_blanks(g[j].wert);
      if (c == 11) v[2] = dxftest::ohne_blanks(g[j].wert);
      if (c == 21) v[3] = dxftest::ohne_blanks(g[j].wert);
    }
    r.push_back(v[0] + ", " + v[1] + ", " + v[2] + ", " + v[3]);
  }
  return r;
}

std::string json_zahl(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

// The plan's description for the reference writer: windows and denominators
// from the plan header of the project file, the layer list, the files of the
// run's installation.
std::string plan_json(int version, const Lauf& l, const fs::path& projekt, const std::vector<std::string>& texte) {
  std::vector<double> w(512, 0.0);
  std::int64_t z = 0, s = 0, x = 0;
  EXPECT_EQ(DB_LESEN_R8((projekt / "BAU.P64").string(), kdb::plan_key("PL_", "EG"), 512, z, s, x, w), 0);
  std::string fenster, nenner;
  for (int k = 0; k < 9; ++k) {
    const std::size_t b = std::size_t(k) * 6;
    fenster += std::string(k ? ", " : "") + "[" + json_zahl(w[b]) + ", " + json_zahl(w[b + 1]) + ", " +
               json_zahl(w[b + 2]) + ", " + json_zahl(w[b + 3]) + "]";
    nenner += std::string(k ? ", " : "") + json_zahl(w[54 + std::size_t(k)]);
  }
  const fs::path inst = l.ordner / "inst";
  std::string e = kEntitaeten;
  for (std::size_t i = 0; i < 3; ++i) ersetzen(e, "@T" + std::to_string(i + 1) + "@", i < texte.size() ? texte[i] : "0, 0, 0, 0");
  auto pfad = [](const fs::path& p) { return "\"" + p.string() + "\""; };
  return "{\"version\": " + std::to_string(version) + ", \"fenster\": [" + fenster + "], \"nenner\": [" + nenner +
         "], \"layers\": {\"3\": \"Decke/Wand:2\"}, \"used_layers\": [1, 3, 4], \"ltscale\": 1.0, "
         "\"hatchscale\": 1.0, \"linetype\": " + pfad(inst / "LINETYPE.CAD") +
         ", \"fonts\": " + pfad(inst / "fonts" / "fonts.cad") +
         ", \"ttfonts\": " + pfad(l.ordner / "winkalmo64" / "fonts" / "ttfonts.cad") +
         ", \"aci\": " + pfad(inst / "ACI.CAD") + ", \"bfarben\": " + pfad(inst / "BFARBEN.CAD") +
         ", \"attribut\": " + pfad(inst / "ATTRIBUT.CAD") + ", \"entities\": " + e + "}";
}

// LibreCAD prints a DXF file into a PDF, pdftoppm makes a picture of it;
// the number of its pixels that are not white (-1 without a picture).
int gedruckt(const Projekt& p, const fs::path& f) {
  const fs::path aus = p.ordner / ("pdf_" + f.stem().string());
  fs::create_directories(aus);
  std::vector<std::string> env = testprozess::eigene_umgebung();
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("XDG_RUNTIME_DIR=" + p.ordner.string());
  testprozess::ausfuehren({"timeout", "60", "librecad", "dxf2pdf", "-a", "-t", aus.string(), f.string()}, env,
                          {"/dev/null", "/dev/null", "/dev/null"}, true);
  const fs::path pdf = aus / (f.stem().string() + ".pdf");
  if (!fs::exists(pdf)) return -1;
  ausgabe({"pdftoppm", "-png", "-singlefile", "-scale-to", "800", pdf.string(), (aus / "bild").string()}, p.ordner);
  QImage img(QString::fromStdString((aus / "bild.png").string()));
  if (img.isNull()) return -1;
  int farbig = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) farbig += img.pixel(x, y) != qRgb(255, 255, 255);
  return farbig;
}

bool zeile_da(const std::string& text, const std::string& zeile) {
  std::istringstream in(text);
  for (std::string z; std::getline(in, z);)
    if (z == zeile) return true;
  return false;
}

TEST(DxfAusgabe, PlanAsR2004AndR12EqualsTheGoldenAndReadsBackWithItsGeometry) {
  const Projekt p("dxf_", "plan");
  std::vector<std::string> z = kPlan;
  z.insert(z.end(), {"dxfaus 1 1 P:\\PLAN", "dxfaus 2 1 P:\\PLAN12", "ende"});
  const Lauf l = p.lauf("plan", z);
  ASSERT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Die DXF-Ausgabe erfolgt im Format AutoCAD R2004"));
  EXPECT_TRUE(gezeigt(l, "Die DXF-Ausgabe erfolgt im Format AutoCAD R12"));
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt"));
  const fs::path r2004 = p.ordner / "PLAN.DXF", r12 = p.ordner / "PLAN12.DXF";
  ASSERT_TRUE(fs::exists(r2004));
  ASSERT_TRUE(fs::exists(r12));

  // Byte for byte against the reference writer.
  for (const auto& [version, datei_pfad] : {std::pair{1018, r2004}, std::pair{1009, r12}}) {
    const std::string geschrieben = datei(datei_pfad);
    const auto texte = textpunkte(geschrieben);
    ASSERT_EQ(texte.size(), 3u);
    const fs::path json = p.ordner / ("plan" + std::to_string(version) + ".json");
    const fs::path gold = p.ordner / ("gold" + std::to_string(version) + ".dxf");
    std::ofstream(json) << plan_json(version, l, p.ordner, texte);
    ausgabe({kPython, kTests + "referenz.py", json.string(), gold.string()}, p.ordner);
    const std::string golden = datei(gold);
    ASSERT_FALSE(golden.empty());
    if (geschrieben != golden) {
      const auto a = dxftest::gruppen(geschrieben), b = dxftest::gruppen(golden);
      for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_TRUE(a[i].code == b[i].code && a[i].wert == b[i].wert)
            << version << " group " << i << ": " << a[i].code << " '" << a[i].wert << "' golden " << b[i].code
            << " '" << b[i].wert << "'";
      FAIL() << version << ": " << a.size() << " groups, golden " << b.size();
    }
  }

  // ezdxf: no report, the same geometry.
  const std::string e = ausgabe({kPython, kTests + "pruefen.py", r2004.string(), r12.string()}, p.ordner);
  const auto teil12 = e.find("datei AC1009");
  ASSERT_NE(teil12, std::string::npos) << e;
  const std::string a = e.substr(0, teil12), b = e.substr(teil12);
  EXPECT_TRUE(zeile_da(a, "datei AC1018 recover 0 0 audit 0 0")) << e;
  EXPECT_TRUE(zeile_da(b, "datei AC1009 recover 0 0 audit 0 0")) << e;
  EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
  for (const auto& t : {"anzahl LINE 4", "anzahl POINT 11", "anzahl ARC 1", "anzahl CIRCLE 2", "anzahl TEXT 3"}) {
    EXPECT_TRUE(zeile_da(a, t)) << t << "\n" << e;
    EXPECT_TRUE(zeile_da(b, t)) << t << "\n" << e;
  }
  EXPECT_TRUE(zeile_da(a, "anzahl ELLIPSE 3")) << e;
  EXPECT_EQ(b.find("ELLIPSE"), std::string::npos) << e;
  // ... and the R12 output says so.
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erstellt; R12: 3 Ellipsen fehlen")) << dxftest::ende(l);
  // The layer of the hidden edge is declared, its edge is not written.
  EXPECT_TRUE(zeile_da(a, "ebenen 0 Decke_Wand_2_3 Defpoints Folie_1 Folie_4")) << e;
  EXPECT_EQ(a.find("LINE Folie_4"), std::string::npos) << e;
  const char* r2004_zeilen[] = {
      "LINE Folie_1 DOTTED 7 13 -2 1 12 1",
      // The line of one reference point, offset 5 at 0 degrees.
      "LINE Folie_1 DOTTED 7 13 -2 5 2 5",
      "LINE Folie_1 Continuous 82 25 0 0 3 0",
      "ARC Folie_1 Continuous 82 25 11 1 1.41421356 225 315",
      "CIRCLE Folie_1 Continuous 82 25 -10 -5 1.5",
      // b > a: the major axis along y.
      "ELLIPSE Folie_1 Continuous 82 25 -20 10 0 2 0.5 0 6.28318531 -20 12 -20 12",
      // The elliptic arc starts and ends on the marks of its end points.
      "ELLIPSE Folie_1 Continuous 82 25 30 10 2.59807621 1.5 0.333333333 1.24904577 3.14159265 30.3472422 "
      "11.2959255 27.4019238 8.5",
      "POINT Folie_1 - 7 -3 30.3472422 11.2959255",
      "POINT Folie_1 - 7 -3 27.4019238 8.5",
      // Scale 1:20 lands in scale 1 (factor 5, window corners on each other).
      "LINE Folie_1 Continuous 82 25 5 5 10 5",
      "CIRCLE Folie_1 Continuous 82 25 5 10 2.5",
      "TEXT Decke_Wand_2_3 Continuous 1 18 Standard 0.35 0 0.9 4 5 |Beton C30/37|",
      "TEXT Decke_Wand_2_3 Continuous 1 18 Standard 0.35 30 0.9 -5 8 |schräg|",
      "TEXT Folie_1 Continuous 1 18 Standard 0.35 0 0.9 5 0 |M 1:20|",
  };
  for (const char* t : r2004_zeilen) EXPECT_TRUE(zeile_da(a, t)) << t << "\n" << e;
  EXPECT_TRUE(zeile_da(b, "LINE Folie_1 DOTTED 7 -1 -2 1 12 1")) << e;
  EXPECT_TRUE(zeile_da(b, "ARC Folie_1 Continuous 82 -1 11 1 1.41421356 225 315")) << e;

  // LibreCAD prints the R2004 file (its exit code is not trusted: the PDF is).
  EXPECT_GT(gedruckt(p, r2004), 200) << r2004;
}

// The plan written as R2004 and as R12, each read into a new plan and
// written again (R2004 as R2004, R12 as R12): ezdxf reads the files of the
// second pass without a report and LibreCAD prints them.
TEST(DxfAusgabe, PlanReadBackAndWrittenAgainPrints) {
  if (std::system("command -v librecad >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreCAD not installed";
  const Projekt p("dxf_", "zweimal");
  std::vector<std::string> z = kPlan;
  z.insert(z.end(), {"dxfaus 1 1 P:\\PLAN", "dxfaus 2 1 P:\\PLAN12", "plspei", "plneu 9 3 1 zwei ]", dxftest::dxfin("P:\\PLAN"),
                     "dxfaus 1 1 P:\\ZWEI", "plspei", "plneu 9 3 1 drei ]", dxftest::dxfin("P:\\PLAN12"),
                     "dxfaus 2 1 P:\\DREI12", "ende"});
  const Lauf l = p.lauf("zweimal", z);
  ASSERT_EQ(l.code, 0) << dxftest::ende(l);
  EXPECT_FALSE(dxftest::gezeigt_anfang(l, "Fehler in Zeile")) << dxftest::ende(l);
  for (const auto& [name, version] : {std::pair{"ZWEI.DXF", "AC1018"}, std::pair{"DREI12.DXF", "AC1009"}}) {
    const fs::path f = p.ordner / name;
    const std::string e = ausgabe({kPython, kTests + "pruefen.py", f.string()}, p.ordner);
    EXPECT_TRUE(zeile_da(e, std::string("datei ") + version + " recover 0 0 audit 0 0")) << e;
    EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
    EXPECT_TRUE(zeile_da(e, "anzahl CIRCLE 2")) << e;
    EXPECT_TRUE(zeile_da(e, "anzahl TEXT 3")) << e;
    EXPECT_GT(gedruckt(p, f), 200) << f;
  }
}

// Dimensions, a hatch, an area and a curve: a chain of two dimensions on a
// line below a 6 x 4 rectangle of edges, a hatch of the rectangle by points
// around an island (2..4 x 1..3, reached along y = 2), an area of 4 x 3 whose
// frame and text angle are changed in a second run, and a curve (which has
// no DXF entity).
const std::vector<std::string> kElementePlan = {
    "datei 1 P:\\BAU",
    "plneu 9 3 1 eg ]",
    "kante 5 0 0 6 0 6 4 0 4 0 0 ]",
    "marke 1 2.5 0 ]",
    "linie 2 0 -1 0 0 6 0",
    "bemassung 1 1 6 0 3 -1 0 0 2.5 0 2.5 0 6 0 ]",
    "schraffur 1 0 0 6 0 6 4 0 4 0 2 2 2 2 3 4 3 4 1 2 1 2 2 0 2 ]",
    "flaeche 0 1 Bad 10 0 14 0 14 3 10 3 ] 12 1",
    "kurve 1 20 0 22 2 24 0 26 2 ]",
    "plsich",
    "elemdeb 1",
};

// The model-space lines of pruefen.py's output that start with a type, in words.
std::vector<std::vector<std::string>> entitaeten(const std::string& e, const std::string& typ) {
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

TEST(DxfAusgabe, DimensionsHatchAreaAndCurveReadBackWithTheirGeometry) {
  const Projekt p("dxf_", "elemente");
  std::vector<std::string> z = kElementePlan;
  z.push_back("ende");
  const Lauf a = p.lauf("a", z);
  ASSERT_EQ(a.code, 0);
  // The area's row from the element dump.
  std::string flaeche;
  {
    std::istringstream in(datei(a.ordner / "winkalmo64" / "temp" / "ELEM.DEB"));
    for (std::string zeile; std::getline(in, zeile);) {
      std::istringstream w(zeile);
      std::string row, typ;
      if (w >> row >> typ && typ == "80") flaeche = row;
    }
  }
  ASSERT_FALSE(flaeche.empty());
  const Lauf b = p.lauf("b", {"datei 1 P:\\BAU", "plles", "flaendern " + flaeche + " 0 12 1 5 2",
                              "flaendern " + flaeche + " 0 12 1 3 30 ]", "dxfaus 1 1 P:\\ELEMENTE",
                              "dxfaus 2 1 P:\\ELEMENTE12", "ende"});
  ASSERT_EQ(b.code, 0);
  EXPECT_TRUE(gezeigt(b, "DXF-Datei erfolgreich erstellt"));
  // R12 has no HATCH entity: the hatch is written as its boundary, a closed
  // polyline on the hatch's layer, and the message says what the file could
  // not carry instead of plain success (the dimensions' arrows are strokes).
  EXPECT_TRUE(gezeigt(b, "DXF-Datei erstellt; R12: 1 Schraffur nur als Umriss")) << dxftest::ende(b);
  const fs::path r12 = p.ordner / "ELEMENTE12.DXF";
  ASSERT_TRUE(fs::exists(r12));
  const std::string e12 = ausgabe({kPython, kTests + "pruefen.py", r12.string()}, p.ordner);
  EXPECT_TRUE(zeile_da(e12, "datei AC1009 recover 0 0 audit 0 0")) << e12;
  EXPECT_EQ(e12.find("meldung"), std::string::npos) << e12;
  EXPECT_EQ(e12.find("HATCH"), std::string::npos) << e12;
  EXPECT_TRUE(
      zeile_da(e12, "POLYLINE Folie_1 Continuous 7 -1 0 0 6 0 6 4 0 4 0 2 2 2 2 3 4 3 4 1 2 1 2 2 0 2 0 0"))
      << e12;
  EXPECT_GT(gedruckt(p, r12), 200) << r12;
  const fs::path dxf = p.ordner / "ELEMENTE.DXF";
  ASSERT_TRUE(fs::exists(dxf));
  const std::string e = ausgabe({kPython, kTests + "pruefen.py", dxf.string()}, p.ordner);
  EXPECT_TRUE(zeile_da(e, "datei AC1018 recover 0 0 audit 0 0")) << e;
  EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
  // The curve writes nothing; the four strokes and the area's frame are the polylines.
  for (const auto& t : {"anzahl HATCH 1", "anzahl LWPOLYLINE 5", "anzahl TEXT 3"}) EXPECT_TRUE(zeile_da(e, t)) << t << e;
  EXPECT_EQ(e.find("SPLINE"), std::string::npos) << e;
  // The hatch: its boundary around the island as typed, closed by the writer.
  EXPECT_TRUE(zeile_da(e, "HATCH Folie_1 Continuous 7 18 Hatch 0 1 0 0 6 0 6 4 0 4 0 2 2 2 2 3 4 3 4 1 2 1 2 2 0 2 0 0"))
      << e;
  // The chain: dimension lines on y = -1 overshooting by the character
  // height, extension lines at 0, 2.5 and 6, and the measurements as texts.
  EXPECT_TRUE(zeile_da(e, "LINE Folie_1 Continuous 7 13 -0.25 -1 2.75 -1")) << e;
  EXPECT_TRUE(zeile_da(e, "LINE Folie_1 Continuous 7 13 2.25 -1 6.25 -1")) << e;
  std::vector<double> quer;
  for (const auto& l : entitaeten(e, "LINE"))
    if (l[5] == l[7] && std::stod(l[6]) > -1 && std::stod(l[8]) < -1) quer.push_back(std::stod(l[5]));
  std::sort(quer.begin(), quer.end());
  quer.erase(std::unique(quer.begin(), quer.end()), quer.end());
  ASSERT_EQ(quer, (std::vector<double>{0, 2.5, 6})) << e;
  std::vector<std::string> texte;
  for (const auto& t : entitaeten(e, "TEXT")) {
    ASSERT_GE(t.size(), 12u);
    texte.push_back(t[11]);
    EXPECT_EQ(t[7], t[11] == "|Bad" ? "30" : "0") << e;
  }
  ASSERT_EQ(texte.size(), 3u);
  EXPECT_EQ(texte[0], "|" + std::to_string(quer[1] - quer[0]).substr(0, 4) + "|");
  EXPECT_EQ(texte[1], "|" + std::to_string(quer[2] - quer[1]).substr(0, 4) + "|");
  // The area: its label (turned by 30 degrees) and its frame at the corners.
  EXPECT_TRUE(e.find("30 0.8 11.2088464 0.398889682 |Bad 12.00m\xC2\xB2|") != std::string::npos) << e;
  EXPECT_TRUE(zeile_da(e, "LWPOLYLINE Folie_1 Continuous 1 18 10 0 14 0 14 3 10 3 10 0")) << e;
  EXPECT_GT(gedruckt(p, dxf), 200) << dxf;
}

TEST(DxfAusgabe, CancelledPromptsWriteNoFileAndFailuresKeepTheOldFile) {
  const Projekt p("dxf_", "fehler");
  std::vector<std::string> z = kPlan;
  // Cancelled at the format and at the file name; a folder that does not exist.
  z.insert(z.end(), {"dxfaus ]", "dxfaus 1 ]", "dxfaus 1 1 P:\\FEHLT\\PLAN", "dxfaus 1 1 P:\\ALT", "ende"});
  const Lauf l = p.lauf("abbruch", z);
  ASSERT_EQ(l.code, 0);
  // (The message line of the 640 pixels wide window cuts the name, and
  // past a size limit the reason.)
  EXPECT_TRUE(gezeigt_bei(l, "dxfaus 1 1 P:\\FEHLT\\PLAN", "Fehler beim Öffnen der Datei (Ordner nicht vorhanden): P:\\", true))
      << protokoll_ende(l);
  const fs::path alt = p.ordner / "ALT.DXF";
  ASSERT_TRUE(fs::exists(alt));
  std::size_t dxf = 0;
  for (const auto& f : fs::directory_iterator(p.ordner)) dxf += f.path().extension() == ".DXF";
  EXPECT_EQ(dxf, 1u);
  const std::string vorher = datei(alt);
  // A file-size limit below the file's size: the write fails halfway, the
  // old file stays as it was and no temporary file is left.
  // Before: no project file, the command stops at its check.
  const Lauf g = p.lauf("grenze", {"dxfaus 1 1 P:\\NEU", "datei 1 P:\\BAU", "plles", "dxfaus 1 1 P:\\ALT", "ende"},
                        {"prlimit", "--fsize=" + std::to_string(vorher.size() / 2)});
  EXPECT_EQ(g.code, 0);
  EXPECT_TRUE(gezeigt(g, "Projektdatei fehlt"));
  EXPECT_FALSE(fs::exists(p.ordner / "NEU.DXF"));
  EXPECT_TRUE(gezeigt_bei(g, "dxfaus 1 1 P:\\ALT", "Fehler beim Schreiben in die Datei (Dateigröße über der", true))
      << protokoll_ende(g);
  EXPECT_FALSE(gezeigt(g, "DXF-Datei erfolgreich erstellt"));
  EXPECT_EQ(datei(alt), vorher);
  for (const auto& f : fs::directory_iterator(p.ordner))
    EXPECT_EQ(f.path().string().find("ALT.DXF."), std::string::npos) << f.path();
}

}  // namespace

namespace {

// "Text ändern" underlines a text and frames another with edges along the
// text box the font measures: in the file they are LINE entities, checked
// here through ezdxf (the reference writer cannot measure the font).
TEST(DxfAusgabe, UnderlinedAndFramedTextsWriteTheirEdges) {
  const Projekt p("dxf_", "rahmen");
  // Rows: mark 1, text 2 (continuation 3); mark 4, text 5 (continuation 6).
  const Lauf l = p.lauf("rahmen", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "text 2 0 \"Unterstrichen\" 0 0",
                                   "text 2 0 \"Gerahmt\" 0 -5", "txaendern 2 1 0 0 6", "txaendern 5 1 0 -5 7",
                                   "dxfaus 1 1 P:\\RAHMEN", "ende"});
  ASSERT_EQ(l.code, 0);
  const fs::path dxf = p.ordner / "RAHMEN.DXF";
  ASSERT_TRUE(fs::exists(dxf));
  const std::string e = ausgabe({kPython, kTests + "pruefen.py", dxf.string()}, p.ordner);
  EXPECT_TRUE(zeile_da(e, "datei AC1018 recover 0 0 audit 0 0")) << e;
  EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
  EXPECT_TRUE(zeile_da(e, "anzahl LINE 5")) << e;
  EXPECT_TRUE(zeile_da(e, "anzahl TEXT 2")) << e;
  // The texts keep their characters (no underline code of the font flag).
  for (const auto& t : {"|Unterstrichen|", "|Gerahmt|"}) EXPECT_NE(e.find(t), std::string::npos) << e;
  std::vector<std::vector<double>> l4;
  for (const auto& t : entitaeten(e, "LINE")) {
    ASSERT_EQ(t.size(), 9u) << e;
    l4.push_back({std::stod(t[5]), std::stod(t[6]), std::stod(t[7]), std::stod(t[8])});
  }
  ASSERT_EQ(l4.size(), 5u);
  // The underline: the lower edge of the text box, from the text's start.
  const auto& u = l4[0];
  EXPECT_NEAR(u[0], 0, 1e-6) << e;
  EXPECT_NEAR(u[1], u[3], 1e-9) << e;
  EXPECT_LE(u[1], 0) << e;
  EXPECT_GT(u[2], 1.0) << e;  // 13 characters of 0.35 m height
  // The frame: four edges closing round the insertion point (0,-5), its
  // lower edge as far below the text as the underline, narrower (7 characters).
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (std::size_t k = 1; k <= 4; ++k) {
    const auto& a = l4[k];
    const auto& b = l4[k % 4 + 1];
    EXPECT_NEAR(a[2], b[0], 1e-9) << e;
    EXPECT_NEAR(a[3], b[1], 1e-9) << e;
    x0 = std::min(x0, a[0]), x1 = std::max(x1, a[0]), y0 = std::min(y0, a[1]), y1 = std::max(y1, a[1]);
  }
  EXPECT_NEAR(x0, 0, 1e-6) << e;
  EXPECT_GT(y1, -5) << e;
  EXPECT_NEAR(y0 + 5, u[1], 1e-6) << e;
  EXPECT_GT(x1, 0.5) << e;
  EXPECT_LT(x1, u[2]) << e;
}

}  // namespace
