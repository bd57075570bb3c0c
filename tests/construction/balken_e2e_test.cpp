// Beam sections, a continuous beam and a single beam typed into the running
// WinKALMO64 at 1:20: the DXF file read back with ezdxf against hand
// calculation, the messages, and the picture under Xvfb.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/construction/dxfzeilen.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
using namespace dxfzeilen;
namespace fs = std::filesystem;

namespace {

// A run of typed lines in a project of its own; "FOTO" takes the picture.
struct Balkenlauf {
  fs::path ordner;
  std::string foto;
  explicit Balkenlauf(const std::string& name) : ordner(testhilfe::tmpdir("balken_" + name)) {
    const char* b = std::getenv("KALMO_BALKEN_BILD");  // keep the picture there
    foto = b ? std::string(b) : (ordner / "balken.png").string();
  }
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, bool xvfb = false) const {
    std::string skript;
    for (const auto& z : zeilen) {
      EXPECT_LT(z.size(), 80u) << z;
      const bool roh = z.rfind("taste ", 0) == 0 || z.rfind("groesse ", 0) == 0;
      skript += z == "FOTO" ? "foto " + foto + "\n" : roh ? z + "\n" : "zeile " + z + "\n";
    }
    return starten("balken_" + name, skript, {}, xvfb, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  }
  std::string dxf(const std::string& name) const {
    const fs::path d = ordner / (name + ".DXF");
    EXPECT_TRUE(fs::exists(d));
    const std::string aus = (ordner / (name + ".txt")).string();
    EXPECT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", d.string()},
                                      testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
              0);
    return datei(aus);
  }
};

double polygonflaeche(const std::vector<double>& xy, std::size_t ab) {
  double a = 0;
  const std::size_t n = (xy.size() - ab) / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    a += xy[ab + 2 * i] * xy[ab + 2 * j + 1] - xy[ab + 2 * j] * xy[ab + 2 * i + 1];
  }
  return std::abs(a) / 2;
}

// A text near (x, y): its insertion point is the corner of its box.
bool hat_text(const std::string& e, const std::string& t, double x, double y, double nah = 0.1) {
  std::istringstream in(e);
  for (std::string z; std::getline(in, z);) {
    if (z.rfind("TEXT ", 0) != 0 || z.find("|" + t + "|") == std::string::npos) continue;
    const auto v = entitaeten(z, "TEXT", 6);
    if (v.size() == 1 && v[0].size() >= 5 && std::abs(v[0][3] - x) < nah && std::abs(v[0][4] - y) < nah)
      return true;
  }
  return false;
}

}  // namespace

// Three sections (twelve positions), then the continuous beam of two spans
// 4.0 and 5.0 at (0, 0) and a single beam below it.
TEST(BalkenImProgramm, SectionsContinuousAndSingleBeamInTheDxfFile) {
  const Balkenlauf p("dxf");
  const std::string qs = "3 0.25 0.5 0.8 0.15 4 -2 7 -3 1 3 5 S1 ";
  const Lauf l = p.lauf(
      "dxf", {"datei 1 P:\\BALKEN", "plneu 4 6 1 eg ]", "querschnitt " + qs + "-10 0",
              "querschnitt " + qs + "-14 0", "querschnitt " + qs + "0 -10",
              "durchlauftraeger 2 0.01 1 0.05 2 1 1 1 4.0 5.0 2 0.3 2 1 0.3 0.5 1 4 1 5",
              "8 8 10 10 10 1 3 1 1 3 1 1 0 0",
              "balken 2 0.01 1 0.1 4.51 0.3 0.3 1 1 0.3 0.6 4 1 5 50 0 -4",
              "querschnitt 2 0.3 0.6 0.3 0.2 4 -2 7 -3 1 3 5 S9 -10 -10",
              "dxfaus 1 1 P:\\BALKEN", "ende"});
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Stegbreite >= Gesamtbreite oder Plattendicke >= Höhe")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "ACHTUNG: Element-Attribute nach Voreinstellung!")) << protokoll;
  const std::string e = p.dxf("BALKEN");
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  const auto linien = entitaeten(e, "LINE");

  // The section at (0, -10): hatch of 6 corners, 0.2075 m²; dimensions on
  // y = -10.4 and x = 1.0; the title 5u above.
  bool schraffur = false;
  for (const auto& h : entitaeten(e, "HATCH", 8))
    if (h.size() == 14 && std::abs(polygonflaeche(h, 0) - 0.2075) < 1e-9 && std::abs(h[1] + 10) < 1e-6)
      schraffur = true;
  EXPECT_TRUE(schraffur) << e;
  for (const auto& [t, x, y] : std::vector<std::tuple<std::string, double, double>>{
           {"25", 0.125, -10.4}, {"55", 0.525, -10.4}, {"35", 1.0, -9.825}, {"15", 1.0, -9.575}})
    EXPECT_TRUE(hat_text(e, t, x, y)) << t << "\n" << e;
  EXPECT_TRUE(hat_text(e, "S1", 0.125, -9.0)) << e;

  // The beam: top bars at y 0.46, bottom bars at 0.04.
  for (const auto& s : std::vector<std::vector<double>>{
           {0.05, 0.46, 2.40, 0.46}, {2.20, 0.46, 7.20, 0.46}, {7.00, 0.46, 9.85, 0.46},
           {0.15, 0.04, 4.45, 0.04}, {4.45, 0.04, 9.75, 0.04}})
    EXPECT_TRUE(hat_linie(linien, s[0], s[1], s[2], s[3])) << s[0] << " " << s[2] << "\n" << e;
  // Outline: top edge over the whole beam, soffits of both spans.
  EXPECT_TRUE(hat_linie(linien, 0.3, 0.5, 4.3, 0.5)) << e;
  EXPECT_TRUE(hat_linie(linien, 4.6, 0, 9.6, 0)) << e;
  // Sections 1-4 at x 12.1, 14.6, 17.1, 19.6, titled above their middles.
  for (int m = 1; m <= 4; ++m) {
    const double x = 12.1 + 2.5 * (m - 1);
    EXPECT_TRUE(hat_linie(linien, x, 0, x + 0.3, 0)) << m << "\n" << e;
    EXPECT_TRUE(hat_text(e, "SCHNITT " + std::to_string(m), x + 0.15, 1.0, 0.4)) << m << "\n" << e;
  }
  // Positions continue after the three sections' twelve: the beam's 13-19,
  // the single beam's 20-22.
  for (int pos : {13, 17, 19, 20, 22}) EXPECT_NE(e.find("|" + std::to_string(pos) + "|"), std::string::npos) << pos;
  EXPECT_EQ(e.find("|23|"), std::string::npos);
  // The single beam at (0, -4): 0.3 + 4.51 + 0.3 long, 0.6 high; its section
  // 7u = 0.7 to the right.
  EXPECT_TRUE(hat_linie(linien, 0, -4, 5.11, -4)) << e;
  EXPECT_TRUE(hat_linie(linien, 0.3, -4.6, 4.81, -4.6)) << e;
  EXPECT_TRUE(hat_linie(linien, 5.81, -4.6, 6.11, -4.6)) << e;
  EXPECT_NE(e.find("|POSITION|"), std::string::npos);
  // The refused T-beam left nothing at (-10, -10).
  EXPECT_FALSE(hat_text(e, "S9", -9.85, -8.9)) << e;
}

// The picture at 1:50: a continuous beam of a rectangular and a T-beam span
// with its four sections, a single beam and a T-beam section.
TEST(BalkenImProgramm, PictureUnderXvfb) {
  const Balkenlauf p("bild");
  const Lauf l =
      p.lauf("bild",
             {"datei 1 P:\\BALKEN", "plneu 7 6 1 eg ]", "groesse 1280 1000",
              "durchlauftraeger 2 0.01 1 0.05 2 1 1 2 1.5 2 0.3 1 1 0.3 0.5 2 0.3 0.6",
              "1.0 0.15 1 4 1 5 8 8 10 10 10 1 3 1 1 3 1 1 -7 2",
              "balken 2 0.01 1 0.1 3.0 0.3 0.3 1 1 0.3 0.6 4 1 5 50 -7 -2",
              "querschnitt 2 0.3 0.6 1.0 0.2 4 -2 7 -3 1 3 5 S1 2 -3.5", "FOTO", "ende"},
             true);
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  QImage b(QString::fromStdString(p.foto));
  ASSERT_FALSE(b.isNull());
  ASSERT_EQ(b.width(), 1280);
  // The stirrups of both beams in the left half of the drawing area: green.
  int gruen = 0;
  for (int y = 160; y < 900; ++y)
    for (int x = 40; x < 640; ++x) {
      const QRgb c = b.pixel(x, y);
      gruen += qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100;
    }
  EXPECT_GT(gruen, 500);
}
