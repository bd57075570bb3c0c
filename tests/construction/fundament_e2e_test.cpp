// Pad foundations and an area reinforcement typed into the running
// WinKALMO64 at 1:50: the DXF file read back with ezdxf, the element dump
// with the laying lines' positions and counts, the spacings on the message
// line, and the picture with an axis grid, section marks and position marks
// beside them.
#include <gtest/gtest.h>

#include <QImage>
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

// The rows of the element dump of a type with position p in column 7.
std::vector<std::vector<std::string>> mit_position(const std::string& elem, int typ, const std::string& p) {
  std::vector<std::vector<std::string>> r;
  for (auto& z : elementreihen(elem, typ))
    if (z[7] == p) r.push_back(z);
  return r;
}

TEST(FundamentImProgramm, FoundationsAndAreaReinforcement) {
  const fs::path ordner = testhilfe::tmpdir("fundament_e2e");
  const char* bild = std::getenv("KALMO_FUNDAMENT_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (ordner / "fundament.png").string();
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\FUND", "plneu 7 4 1 eg ]",
      // Cancelled at the corner point: nothing drawn.
      "fundament 1 3 2 0.8 0.4 0.4 0.1 0 Leer 1 4 1 9 5 1 1 10 4 1 1 6 3 1", "taste ESC",
      // Normal, 3.0 x 2.0 x 0.8, column 0.4 x 0.4, ex 0.1 at (0, 0).
      "fundament 1 3 2 0.8 0.4 0.4 0.1 0 Titel 1 4 1 9 5 1 1 10 4 1 1 6 3 1 1 1",
      "0 0",
      // Socket 0.6 x 0.6, HK 1.0, eK 0.2, at (-11, 0).
      // (A line typed into a choice answers the choice only: the second
      // line of each starts at a number.)
      "fundament 2 3 3 0.8 0.6 0.6 0 0 0.2 1.0 0.2 Sockel 1 4 1 9 5 1 1 10 4 1 1",
      "10 4 1 1 4 3 1 6 4 1 -11 0",
      // Square 2.5 m, every option, at (-11, -12).
      "fundament 1 2.5 2.5 0.8 0.4 0.4 0 0 Alles 1 4 1 9 5 2 1 10 3 4 1 1",
      "10 3 4 1 3 2 60 3 3 3 3 2 6 2 2 4 6 2 5 2 -11 -12",
      // Area reinforcement: rectangle 4 x 2 at (1, -4), 5 bars.
      "flaechenbewehrung 1 5 4 2 0 1 -4 3 -5.5 3 -7.5", "taste ESC",
      "achsen 2 50 3 2 2 2 1 -10 2",
      "schnittpfeil 2 1 A 0.5 -11 5.5 -11 3 -10", "taste ESC",
      "posmarke 3 2 4 12 5 -12.5 4.5 -0.5", "taste ESC",
      "elemdeb 1", "dxfaus 1 1 P:\\FUND", "FOTO", "ende"};
  std::string skript;
  for (const auto& z : zeilen) {
    EXPECT_LT(z.size(), 80u) << z;
    skript += z == "FOTO" ? "foto " + foto + "\n" : z.rfind("taste ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
  }
  const Lauf l = starten("fundament", skript, {}, true, {},
                         {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:20:30",
                          "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& t : l.protokoll)
    if (t.rfind("TEXT ", 0) == 0 && t.find(": ") + 2 < t.size()) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Abstände Bewehrung y-Richtung (m):  0.318")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Abstände Bewehrung x-Richtung (m):  0.240")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Abstand Bewehrung horizontal (m):  0.306")) << protokoll << "\n" << skript;
  EXPECT_TRUE(gezeigt(l, "Abstand Bewehrung vertikal (m):  0.222")) << protokoll;

  // The element dump: the normal foundation's mats are positions 1 and 2,
  // 10 bars in y and 9 in x.
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  const auto y = mit_position(elem, 140, "1"), x = mit_position(elem, 140, "2");
  ASSERT_EQ(y.size(), 1u) << elem.substr(0, 2000);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(y[0][11], "10");
  EXPECT_EQ(x[0][11], "9");

  const fs::path d = ordner / "FUND.DXF";
  ASSERT_TRUE(fs::exists(d));
  const std::string aus = (ordner / "fund.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", d.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  const std::string e = datei(aus);
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e.substr(0, 2000);
  const auto linien = entitaeten(e, "LINE");
  // Plan: the foundation and the column 1.4-1.8 x 0.8-1.2.
  EXPECT_TRUE(hat_linie(linien, 0, 0, 3, 0));
  EXPECT_TRUE(hat_linie(linien, 1.4, 0.8, 1.8, 0.8));
  EXPECT_TRUE(hat_linie(linien, 1.8, 0.8, 1.8, 1.2));
  // Section 1's bottom at y 4.55, section 2's top face at x 6.55.
  EXPECT_TRUE(hat_linie(linien, 0, 4.55, 3, 4.55));
  EXPECT_TRUE(hat_linie(linien, 6.55, 0, 6.55, 0.8));
  // The socket's opening in its plan.
  EXPECT_TRUE(hat_linie(linien, -9.6, 1.4, -9.4, 1.4) || hat_linie(linien, -9.4, 1.4, -8.6, 1.4));
  // The area reinforcement's corners: marks at (1,-4), (1,-6), (5,-6), (5,-4).
  const auto punkte = entitaeten(e, "POINT");
  for (const auto& p : std::vector<std::vector<double>>{{1, -4}, {1, -6}, {5, -6}, {5, -4}})
    EXPECT_TRUE(hat(punkte, p)) << p[0] << " " << p[1];
  // Titles; no trace of the cancelled foundation.
  EXPECT_NE(e.find("|Titel|"), std::string::npos);
  EXPECT_NE(e.find("|Sockel|"), std::string::npos);
  EXPECT_NE(e.find("|Alles|"), std::string::npos);
  EXPECT_EQ(e.find("|Leer|"), std::string::npos);
  bool titel = false;
  for (const auto& t : entitaeten(e, "TEXT", 9))
    titel = titel || (std::abs(t[0]) < 1e-6 && std::abs(t[1] - 9.25) < 1e-6);
  EXPECT_TRUE(titel) << e.substr(0, 3000);

  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
}

}  // namespace
