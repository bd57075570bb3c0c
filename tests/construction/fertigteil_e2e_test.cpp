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


// The room with its opening divided, the whole slab area configured with
// additional girders at the lower supports, the plans of its three
// elements drawn at 1:50 beside the slab; the schedule checked, the DXF
// file read back with ezdxf. A second run under Xvfb reads the plan and
// takes its picture.
TEST(FiligranImProgramm, SlabAreaConfiguredAndPlansDrawn) {
  const fs::path ordner = testhilfe::tmpdir("filigran_plan");
  const char* bild = std::getenv("KALMO_FILIGRAN_BILD");  // keep the picture there
  const std::string foto = bild ? (fs::path(bild).parent_path() / "filigran_plaene.png").string()
                                : (ordner / "filigran_plaene.png").string();
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  auto skript = [](const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen) {
      EXPECT_LT(z.size(), 80u) << z;
      const bool roh = z.rfind("taste ", 0) == 0 || z.rfind("klick ", 0) == 0 || z.rfind("groesse ", 0) == 0 ||
                       z.rfind("foto ", 0) == 0;
      s += roh ? z + "\n" : "zeile " + z + "\n";
    }
    return s;
  };
  // A3 across at 1:100 with the origin in the middle: in the 640 x 480
  // window 8.52 pixels a metre, the origin at device (205.5, 180.5). The
  // click falls on the label texts of the first element.
  const std::string klick = "klick 216 200";
  const Lauf l = starten(
      "filigran_plan",
      skript({"datei 1 P:\\FILI", "plneu 9 5 1 eg ]", "kante 1 0 0 5.16 0", "taste ESC", "kante 1 5.16 0 5.16 4",
              "taste ESC", "kante 1 5.16 4 0 4", "taste ESC", "kante 1 0 4 0 0", "taste ESC", "kante 1 1 1 1.5 1",
              "taste ESC", "kante 1 1.5 1 1.5 1.5", "taste ESC", "kante 1 1.5 1.5 1 1.5", "taste ESC",
              "kante 1 1 1.5 1 1", "taste ESC", "filigranteilen 0 0 5.16 0 5.16 4 0 4 0 0 0 0 0 4 2",
              "1 1 1.5 1 1.5 1.5 1 1.5 1 1 1 1 2 2.5 1", "filigranpos 3",
              // The slab area: slab 20, as 4.9 / 0.98, girders parallel, Ved
              // 0.03, additional girders of the girder type 1.0 m at the lower
              // supports.
              "filigrankonf 2", klick, "20 4.9 1 0.98 1 1 0.03 14 45 5 1 2 1 1 1 1",
              // The plans of the slab area, the first at (12, 8).
              "filigranplan 2", klick, "12 8", "SL_PRUEFEN", "dxfaus 1 1 P:\\FILI", "plsich", "ende"}),
      {}, false, ohne_doppelklickzeit, umgebung);
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll_ende(l, 80);
  EXPECT_FALSE(gezeigt(l, "Falsches Element")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "keine Fehler in SL gefunden")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;

  const std::string e = dxfzeilen::ezdxf_lesen(ordner, "FILI");
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  // Three forms with their title, the element numbers 1 to 3, girder and
  // additional-girder types, the lists and the bar texts.
  std::size_t formulare = 0;
  for (std::size_t p = e.find("|Bewehrungsplan Deckenelement|"); p != std::string::npos;
       p = e.find("|Bewehrungsplan Deckenelement|", p + 1))
    ++formulare;
  EXPECT_EQ(formulare, 3u) << e;
  for (const std::string t : {"|POS 1|", "|POS 2|", "|POS 3|", "|G 1|", "|G 2|", "|Z 1|", "|5 G1 L= 4.060m|",
                              "|6 Z1 L= 1.000m|", "|as-l: d 8-10|", "|as-q: d 6-25|", "|Schubzulage|"})
    EXPECT_NE(e.find(t), std::string::npos) << t << "\n" << e;

  const Lauf b = starten("filigran_bild",
                         skript({"datei 1 P:\\FILI", "plles", "groesse 1280 1000", "plmax", "foto " + foto, "ende"}),
                         {}, true, {}, umgebung);
  ASSERT_EQ(b.code, 0) << protokoll_ende(b, 40);
  QImage q(QString::fromStdString(foto));
  ASSERT_FALSE(q.isNull());
}

}  // namespace fertig_e2e
