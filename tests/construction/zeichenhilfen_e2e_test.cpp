// The drawing aids typed into the running WinKALMO64 at 1:50: an axis grid,
// parallel edges, section marks, an arrow, a position mark and an arc chain;
// the DXF file read back with ezdxf, the messages and the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/construction/dxfzeilen.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

using namespace dxfzeilen;

TEST(ZeichenhilfenImProgramm, AidsInTheDxfFileAndThePicture) {
  const fs::path ordner = testhilfe::tmpdir("zeichenhilfen");
  const char* bild = std::getenv("KALMO_ZEICHENHILFEN_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (ordner / "hilfen.png").string();
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\HILFEN", "plneu 7 6 1 eg ]",
      // Rows 1 and 2: two edges 0.5 apart, then the parallel edges.
      "kante 1 -6 -4.5 -2 -4.5", "taste ESC", "kante 1 -6 -4 -2 -4", "taste ESC",
      "parallelkanten 0.24 1 0 0 0 2 0 0 0", "taste ESC",
      // Cancelled section mark: nothing.
      "schnittpfeil 2 1 Z 0 0", "taste ESC",
      "achsen 2 50 3 2 2 2 -4 -1 2",
      "schnittpfeil 2 1 A 3 -2 6 -2 4.5 -1", "taste ESC",
      "pfeil 0.005 20 3 3 3 6 4", "taste ESC",
      "posmarke 3 2 4 12 5 1 4.5 -0.5 3 1.3", "taste ESC",
      "polygon_winkel 150 1 -4 3 -4 3 -4 5 -4", "taste ESC",
      "dxfaus 1 1 P:\\HILFEN", "FOTO", "ende"};
  std::string skript;
  for (const auto& z : zeilen) {
    EXPECT_LT(z.size(), 80u) << z;
    skript += z == "FOTO" ? "foto " + foto + "\n" : z.rfind("taste ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
  }
  const Lauf l = starten("zeichenhilfen", skript, {}, true, {},
                         {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                          "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Punkte identisch")) << protokoll;

  const fs::path d = ordner / "HILFEN.DXF";
  ASSERT_TRUE(fs::exists(d));
  const std::string aus = (ordner / "hilfen.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", d.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  const std::string e = datei(aus);
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  const auto linien = entitaeten(e, "LINE");
  // Parallel edges 0.24 apart between y = -4.5 and -4.
  EXPECT_TRUE(hat_linie(linien, -6, -4.37, -2, -4.37)) << e;
  EXPECT_TRUE(hat_linie(linien, -6, -4.13, -2, -4.13)) << e;
  // The grid: X axes one spacing beyond the Y axes, Y axes likewise.
  for (const double x : {-4.0, -2.0, 0.0}) EXPECT_TRUE(hat_linie(linien, x, -3, x, 3)) << x << "\n" << e;
  for (const double y : {-1.0, 1.0}) EXPECT_TRUE(hat_linie(linien, -6, y, 2, y)) << y << "\n" << e;
  EXPECT_EQ(entitaeten(e, "CIRCLE").size(), 10u) << e;
  // The section line and its two designations; no trace of the cancelled
  // mark.
  EXPECT_TRUE(hat_linie(linien, 3, -2, 6, -2)) << e;
  EXPECT_NE(e.find("|A|"), std::string::npos);
  EXPECT_EQ(e.find("|Z|"), std::string::npos);
  EXPECT_NE(e.find("|12|"), std::string::npos);
  // Two arcs of 150 degrees over chords of 2: radius 1.0353.
  const auto boegen = entitaeten(e, "ARC");
  ASSERT_EQ(boegen.size(), 2u) << e;
  for (const auto& b : boegen) EXPECT_NEAR(b[2], 1.0353, 5e-5);
  // Hatched heads: two section arrows and the free arrow.
  EXPECT_EQ(entitaeten(e, "HATCH").size(), 3u) << e;

  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
}
