// A room typed into the running WinKALMO64: its walls, the division into
// precast elements with an opening, the automatic numbering; the DXF file
// read back with ezdxf, the messages and the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/construction/dxfzeilen.h"
#include "tests/shell/winkalmo_lauf.h"

namespace fertig_e2e {

using namespace winkalmo;
namespace fs = std::filesystem;

TEST(FiligranImProgramm, RoomDividedNumberedAndExported) {
  const fs::path ordner = testhilfe::tmpdir("filigran");
  const char* bild = std::getenv("KALMO_FILIGRAN_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (ordner / "filigran.png").string();
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\FILI", "plneu 7 6 1 eg ]",
      // The room 5.16 x 4.00 and an opening inside it.
      "kante 1 0 0 5.16 0", "taste ESC", "kante 1 5.16 0 5.16 4", "taste ESC", "kante 1 5.16 4 0 4",
      "taste ESC", "kante 1 0 4 0 0", "taste ESC", "kante 1 1 1 1.5 1", "taste ESC", "kante 1 1.5 1 1.5 1.5",
      "taste ESC", "kante 1 1.5 1.5 1 1.5", "taste ESC", "kante 1 1 1.5 1 1", "taste ESC",
      // Area, main direction along y, the opening, supports as proposed,
      // strips from the left 2.5 wide.
      "filigranteilen 0 0 5.16 0 5.16 4 0 4 0 0 0 0 0 4 2",
      "1 1 1.5 1 1.5 1.5 1 1.5 1 1 1 1 2 2.5 1",
      "filigranpos 3", "dxfaus 1 1 P:\\FILI", "FOTO", "ende"};
  std::string skript;
  for (const auto& z : zeilen) {
    EXPECT_LT(z.size(), 80u) << z;
    skript += z == "FOTO" ? "foto " + foto + "\n" : z.rfind("taste ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
  }
  const Lauf l = starten("filigran", skript, {}, true, {},
                         {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:20:30",
                          "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;

  const fs::path d = ordner / "FILI.DXF";
  ASSERT_TRUE(fs::exists(d));
  const std::string aus = (ordner / "fili.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", d.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  const std::string e = datei(aus);
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  using namespace dxfzeilen;
  const auto linien = entitaeten(e, "LINE");
  // The three elements: outlines across the 5.20 x 4.08 precast slab.
  EXPECT_TRUE(hat_linie(linien, -0.02, -0.04, 2.48, -0.04)) << e;
  EXPECT_TRUE(hat_linie(linien, 2.48, -0.04, 2.48, 4.04)) << e;
  EXPECT_TRUE(hat_linie(linien, 4.98, 4.04, 4.98, -0.04)) << e;
  EXPECT_TRUE(hat_linie(linien, 5.18, -0.04, 5.18, 4.04)) << e;
  // The opening drawn with the first element.
  EXPECT_TRUE(hat_linie(linien, 1, 1, 1.5, 1)) << e;
  for (const std::string t : {"|1|", "|2|", "|3|", "|4/12|", "|2/0|", "|B 2.500m/L 4.080m|", "|B 0.200m/L 4.080m|",
                              "|as-l d X-XX/as-q d X-XX|", "|GTR HXXX OXX/UX/DX|"})
    EXPECT_NE(e.find(t), std::string::npos) << t << "\n" << e;
  EXPECT_EQ(e.find("|00|"), std::string::npos) << e;

  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
}

}  // namespace fertig_e2e
