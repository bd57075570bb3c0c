// Walls, a butt joint, a window, a door with stops, a facade wall and a
// stair with its bars typed into the running WinKALMO64 at 1:50 on A1: the DXF
// file read back with ezdxf against hand values, the element dump, and the
// picture under Xvfb.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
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

TEST(WaendeImProgramm, WallsOpeningsAndStairInTheDxfFileAndThePicture) {
  const fs::path ordner = testhilfe::tmpdir("waende");
  const char* bild = std::getenv("KALMO_WAENDE_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (ordner / "waende.png").string();
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\WAENDE", "plneu 7 2 1 eg ]",
      // Rows 1, 2: a wall for the window; rows 3, 4: one for the door.
      "wand 0.3 1 0 -3 10 -3 5 -2", "wand 0.3 1 0 -6 10 -6 5 -5",
      // Row 5 the butt edge, rows 6, 7 the faces x = -15, -14.76 that meet it.
      "kante 1 -20 0.3 -10 0.3", "taste ESC", "wand 0.24 3 -15 0.5 -15 4 -14 2",
      "wand_verbinden 2 6 0 -15 2 7 0 -14.76 2 5 0 -18 0.3",
      // Window 1.01 wide 1.49 from (0, -3); a door of type 2 0.885 wide,
      // hinged at its stop corner K1'.
      "fenster 2 1.01 1 0 5 -3 2 0 5 -2.7 0 -3 1.49 5 -3",
      "tuer_vorbelegen 1 2",
      "tuer 2 0.885 3 0 5 -6 4 0 5 -5.7 0 -6 1.49 5 -6 1.59 -5.9",
      // A polygon placed to the left, ended by Esc.
      "wand 0.3 4 0 0 4 0 2 1 4 3", "taste ESC",
      // A facade wall placed to the right.
      "wand_vorbelegen 1 2", "wand 0.3 1 -8 -3 -3 -3 -6 -4", "wand_vorbelegen 1 1",
      // The stair with bars at (12, 6): flight and lower landing ⌀8 1.00,
      // the upper landing 1.02.
      // (A line typed at a choice answers the choice only: the second line
      // starts at the number of bars.)
      "treppe 10 0.28 0.18 0.3 0.1 0.16 1 0.18 1 0.18 2 4 1 5 3",
      "10 2 0.2 1 2 0.2 1 -0.05 2 0.2 1.02 -0.05 1 1 12 6",
      "dxfaus 1 1 P:\\WAENDE", "elemdeb 1", "FOTO", "ende"};
  std::string skript;
  for (const auto& z : zeilen) {
    EXPECT_LT(z.size(), 80u) << z;
    skript += z == "FOTO" ? "foto " + foto + "\n" : z.rfind("taste ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
  }
  const Lauf l = starten("waende", skript, {}, true, {},
                         {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                          "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;

  const fs::path d = ordner / "WAENDE.DXF";
  ASSERT_TRUE(fs::exists(d));
  const std::string aus = (ordner / "waende.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", d.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  const std::string e = datei(aus);
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  const auto linien = entitaeten(e, "LINE");
  struct Linie {
    double x1, y1, x2, y2;
  };
  const double run = 2.8 + 0.02 * 0.28 / 0.18;
  for (const Linie& s : std::vector<Linie>{
           // Butt joint: the butt edge in two parts, the faces ending on it.
           {-20, 0.3, -15, 0.3}, {-10, 0.3, -14.76, 0.3}, {-15, 4, -15, 0.3}, {-14.76, 4, -14.76, 0.3},
           // Window: jambs, faces across, glass centred, the faces left.
           {1.49, -3, 1.49, -2.7}, {2.5, -3, 2.5, -2.7}, {1.49, -3, 2.5, -3}, {1.49, -2.87, 2.5, -2.87},
           {1.49, -2.83, 2.5, -2.83}, {0, -3, 1.49, -3}, {10, -2.7, 2.5, -2.7},
           // Door: opening 1.085, stop front faces, the leaf out of K1'.
           {1.49, -6, 1.49, -5.7}, {2.575, -6, 2.575, -5.7}, {1.59, -5.9, 1.59, -5.8},
           {2.475, -5.9, 2.475, -5.8}, {1.59, -5.9, 1.59, -6.785},
           // Polygon: faces on the points, the inner corner joined.
           {0, 0, 4, 0}, {4, 0, 4, 3}, {0, 0.3, 3.7, 0.3}, {3.7, 0.3, 3.7, 3},
           // Facade beyond the far face.
           {-8, -3.3, -3, -3.3}, {-8, -3.38, -3, -3.38}, {-8, -3.48, -3, -3.48},
           // Stair: landing tops, soffit ends, the first riser.
           {12, 6, 13, 6}, {13 + run, 7.82, 14 + run, 7.82}, {12, 5.82, 12, 6}})
    EXPECT_TRUE(hat_linie(linien, s.x1, s.y1, s.x2, s.y2)) << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2;
  // The butt edge's middle is gone.
  EXPECT_FALSE(hat_linie(linien, -20, 0.3, -10, 0.3));
  // The swing: a quarter about the hinge, radius 0.885.
  const auto boegen = entitaeten(e, "ARC");
  ASSERT_EQ(boegen.size(), 1u) << e;
  EXPECT_TRUE(nahe(boegen[0], {1.59, -5.9, 0.885})) << e;
  EXPECT_NE(e.find("|TREPPENLAUF|"), std::string::npos) << e;

  // The element dump: 29 stair edges and the wall edges; nine bending
  // shapes (six longitudinal, three drawn transverse bars), seven laying
  // lines with their marks.
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  EXPECT_EQ(zeilen_vom_typ(elem, 110), 9) << elem;
  EXPECT_EQ(zeilen_vom_typ(elem, 140), 7) << elem;
  EXPECT_EQ(zeilen_vom_typ(elem, 150), 7) << elem;
  EXPECT_EQ(zeilen_vom_typ(elem, 50), 1) << elem;

  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
}
