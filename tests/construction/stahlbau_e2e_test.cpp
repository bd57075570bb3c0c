// Girders, bolts and a weld typed into the running WinKALMO64 at 1:10: the
// DXF file read back with ezdxf (places to 1e-6 m, hatched areas), the
// element dump, the messages of missing tables and cancels, and the picture
// of the plan under Xvfb.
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
using namespace dxfzeilen;
namespace fs = std::filesystem;

namespace {


// The close-up beside the picture.
std::string nah(const std::string& foto) { return foto.substr(0, foto.size() - 4) + "_nah.png"; }

struct Projekt {
  fs::path ordner;
  explicit Projekt(const std::string& name) : ordner(testhilfe::tmpdir("stahlbau_" + name)) {}
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, const std::string& foto = "",
            const std::function<void(const fs::path&)>& vorbereiten = {}) const {
    std::string skript;
    for (const auto& z : zeilen)
      skript += z == "FOTO"                                                   ? "foto " + foto + "\n"
                : z == "NAH"                                                  ? "foto " + nah(foto) + "\n"
                : z.rfind("taste ", 0) == 0 || z.rfind("rad ", 0) == 0 ? z + "\n"
                                                                              : "zeile " + z + "\n";
    return starten("stahl_" + name, skript, {}, !foto.empty(), vorbereiten,
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  }
  // The DXF file read by ezdxf: its entity lines.
  std::string dxf(const std::string& name) const { return lesen(ordner, name); }
};

double flaeche(const std::vector<double>& xy) {
  double a = 0;
  const std::size_t n = xy.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    a += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
  }
  return std::abs(a) / 2;
}

// A plan at 1:10 on A1.
const std::vector<std::string> kPlan = {"datei 1 P:\\STAHL", "plneu 3 2 1 eg ]"};

}  // namespace

TEST(StahlbauImProgramm, GirdersBoltsAndWeldInTheDxfFileAndThePicture) {
  const Projekt p("plan");
  std::vector<std::string> z = kPlan;
  for (const char* s : {
           // Cancelled at P1 and at the section's place: nothing drawn.
           "stahltraeger 1 2 11 1 2 1", "taste ESC", "stahltraeger 1 2 11 2 2 1 1", "taste ESC",
           // Hatched sections by their centroid: IPE 300 with arcs, then
           // straight; HEB 300; UPN 200 both ways.
           "stahltraeger 2 2 11 2 2 2 1 -3 2", "stahltraeger 1 2 11 2 2 2 1 -2.5 2",
           "stahltraeger 2 4 11 2 2 2 1 -1.8 2", "stahltraeger 1 4 11 2 2 2 1 -1.2 2",
           "stahltraeger 2 6 7 2 2 2 1 -0.6 2", "stahltraeger 1 6 7 2 2 2 1 -0.3 2",
           // IPE 300 turned upright at its lower left corner (2, 1).
           "stahltraeger 2 2 11 2 3 1 2 2 1",
           // View by the outer edge, girder right of the line; plan of a UPN.
           "stahltraeger 1 2 11 1 2 2 -3 -1 3 -1 0 -2", "stahltraeger 1 6 7 3 2 1 -3 -2 0 -2",
           // Bolts and a weld.
           "schraube 2 0.02 1 1", "schraube 1 0.01 0.03 1.5 1", "schweissnaht 1 1 1 5 0 2.5 0 3.5 1",
           "dxfaus 1 1 P:\\STAHL", "elemdeb 1", "ende"})
    z.push_back(s);
  const Lauf l = p.lauf("plan", z);
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt")) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Achtung: Bei Unsymmetrie liegt der Steg links von P1-P2")) << protokoll;

  const std::string e = p.dxf("STAHL");
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  const auto linien = entitaeten(e, "LINE"), punkte = entitaeten(e, "POINT"), kreise = entitaeten(e, "CIRCLE");
  // Hatched areas (cm2), in drawing order; arcs are 7 chords a quarter.
  const auto schraffuren = entitaeten(e, "HATCH", 8);
  ASSERT_EQ(schraffuren.size(), 6u) << e;
  // HEB 300 with straight corners: flanges, web and the fillets as
  // triangles.
  const double soll[] = {53.871, 56.381, 149.270, (2 * 300 * 19 + 11 * 262 + 4 * 27 * 27 / 2.0) / 100, 28.228, 28.765};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(flaeche(schraffuren[i]) * 1e4, soll[i], 5e-4) << i;
  // Centroid marks, the channel's between its flanges.
  for (const std::vector<double>& m :
       {std::vector<double>{-3, 2}, {-1.8, 2}, {-0.6, 2}, {1.85, 1.075}})
    EXPECT_TRUE(hat(punkte, m)) << m[0] << " " << m[1] << "\n" << e;
  // The upright IPE: its upper right corner P8 at (1.70, 1.15).
  EXPECT_TRUE(std::any_of(linien.begin(), linien.end(), [](const auto& k) {
    return nahe(k, {1.70, 1.15}) || nahe({k[2], k[3]}, {1.70, 1.15});
  })) << e;
  // The view: axis 0.15 right of the picked line (below it), outer edges,
  // flanges, 6 m long.
  for (const double y : {-1.15, -1.0, -1.30, -1.0107, -1.2893})
    EXPECT_TRUE(hat_linie(linien, -3, y, 3, y)) << y << "\n" << e;
  // The channel's plan: outer lines +-b/2, the inner web face on the left.
  for (const double y : {-2 + 0.0375, -2 - 0.0375, -2 + 0.029})
    EXPECT_TRUE(hat_linie(linien, -3, y, 0, y)) << y << "\n" << e;
  // The bolt in section: cross and circle about (1, 1).
  EXPECT_TRUE(hat(kreise, {1, 1, 0.01})) << e;
  for (const std::vector<double>& k : {std::vector<double>{1, 1.02}, {1, 0.98}, {0.98, 1}, {1.02, 1}})
    EXPECT_TRUE(hat_linie(linien, 1, 1, k[0], k[1])) << k[0] << " " << k[1] << "\n" << e;
  // The bolt in view: the shank and the fans.
  EXPECT_TRUE(hat_linie(linien, 1.5, 1, 1.51, 1));
  EXPECT_TRUE(hat_linie(linien, 1.5, 1, 1.4775, 1.015));
  EXPECT_TRUE(hat_linie(linien, 1.51, 1, 1.54, 1));
  // The weld: arrow and its head.
  EXPECT_TRUE(hat_linie(linien, 2.5, 0, 3.5, 1));
  EXPECT_TRUE(hat_linie(linien, 2.5 + 0.0318198052, 0.0388908730, 2.5, 0));
  EXPECT_TRUE(hat_linie(linien, 2.5, 0, 2.5 + 0.0388908730, 0.0318198052));

  // The element dump: six hatches; arcs 4 + 4 + 4 and the bolt's circle.
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  EXPECT_EQ(zeilen_vom_typ(elem, 60), 6) << elem;
  EXPECT_EQ(zeilen_vom_typ(elem, 50), 17) << elem;  // 4 arcs each of four sections, one circle
}

TEST(StahlbauImProgramm, MissingSeriesListKeepsWhatWasDrawn) {
  const Projekt p("fehler");
  std::vector<std::string> z = kPlan;
  // Without the series list: the message, and the edge drawn before stays.
  for (const char* s : {"kante 1 0 0 1 0", "stahltraeger 1 1 1", "dxfaus 1 1 P:\\FEHLER", "ende"})
    z.push_back(s);
  const Lauf l = p.lauf("fehler", z, "", [](const fs::path& inst) { fs::remove(inst / "profile" / "profile.tab"); });
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Datei profile.tab nicht vorhanden")) << protokoll;
  const std::string e = p.dxf("FEHLER");
  EXPECT_EQ(entitaeten(e, "LINE").size(), 1u) << e;
}

// The picture under Xvfb: the same kinds on an A4 sheet at 1:10, large
// enough to see the fillets, toes, hatches and bolts.
TEST(StahlbauImProgramm, PictureOfSectionsViewPlanBoltsAndWeld) {
  const Projekt p("bild");
  const char* bild = std::getenv("KALMO_STAHLBAU_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (p.ordner / "stahlbau.png").string();
  const Lauf l = p.lauf("bild",
                        {"datei 1 P:\\BILD", "plneu 3 6 1 eg ]", "stahltraeger 2 2 11 2 2 2 1 -1.2 0.6",
                         "stahltraeger 1 2 11 2 2 2 1 -0.9 0.6", "stahltraeger 2 4 11 2 2 2 1 -0.45 0.6",
                         "stahltraeger 1 4 11 2 2 2 1 0.0 0.6", "stahltraeger 2 6 7 2 2 2 1 0.45 0.6",
                         "stahltraeger 1 6 7 2 2 2 1 0.75 0.6", "stahltraeger 2 1 7 2 2 2 1 1.1 0.6",
                         "stahltraeger 1 2 11 1 2 2 -1.3 0 0.2 0 0 -1", "stahltraeger 1 6 7 3 2 1 -1.3 -0.6 0.2 -0.6",
                         "schraube 2 0.02 0.5 -0.2", "schraube 2 0.02 0.5 -0.3", "schraube 1 0.01 0.03 0.8 -0.25",
                         "schweissnaht 1 1 3 5 100 0.6 -0.6 1.0 -0.4", "FOTO", "ende"},
                        foto);
  ASSERT_EQ(l.code, 0);
  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
  int farbig = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) farbig += qGreen(b.pixel(x, y)) > 120 && qRed(b.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(farbig, 500);
}

// Typified connections on fixture tables in the run's installation: a
// moment end plate with bolts and weld labels, and a notched beam with its
// shear plate; the DXF file and the picture under Xvfb.
TEST(StahlbauImProgramm, MomentPlateAndNotchOnFixtureTables) {
  const Projekt p("anschluss");
  const char* bild = std::getenv("KALMO_STAHLBAU_ANSCHLUSS_BILD");
  const std::string foto = bild ? std::string(bild) : (p.ordner / "anschluss.png").string();
  const fs::path tabellen = fs::path(KALMO_TEST_DATA) / "construction" / "data" / "stirnplatte" / "profile";
  const Lauf l = p.lauf(
      "anschluss",
      {"datei 1 P:\\ANSCHL", "plneu 3 6 1 eg ]", "marke 1 -1.2 -0.5 -0.4 -0.5 0.8 0 0.8 -0.7 ]",
       // IH1, IPE 300, My -40, Vz 100; side view left of (-1.2, -0.5),
       // section right of (-0.4, -0.5); bolts and welds, support 20 mm;
       // four labels and the block.
       "stirnplatte 1 1 1 3 -40 100 -1.2 -0.5 -1.7 -0.5 -0.4 -0.5 0.6 -0.5 2 20 0 -0.2 -0.1 0 -0.1 -0.75 "
       "-1 -0.1 0.3 0.9",
       // IPE 200 notched into HEB 300, drilled, Vz 25 at the corner (0.8, 0)
       // to the right; 10.9, the first width; its section at (0.8, -0.7).
       "stirnplatte 3 1 2 3 2 1 25 0.8 0 1.5 0 2 1 0.8 -0.7 1.2 -0.7 2 1.2 -0.4 1.3 0.2 0.3 -0.5",
       "dxfaus 1 1 P:\\ANSCHL", "FOTO", "ende"},
      foto, [&](const fs::path& inst) {
        for (const auto& e : fs::directory_iterator(tabellen))
          fs::copy_file(e.path(), inst / "profile" / e.path().filename(), fs::copy_options::overwrite_existing);
      });
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_FALSE(gezeigt(l, "Bemaßungsfehler")) << protokoll;
  const std::string e = p.dxf("ANSCHL");
  const auto kreise = entitaeten(e, "CIRCLE"), linien = entitaeten(e, "LINE");
  // The moment plate's bolts: rows 60 and 180 mm below its top (-0.2),
  // columns 30 and 120 mm from its left edge.
  for (const std::vector<double>& k : {std::vector<double>{-0.37, -0.26, 0.01}, {-0.28, -0.26, 0.01},
                                       {-0.37, -0.44, 0.01}, {-0.28, -0.44, 0.01}})
    EXPECT_TRUE(hat(kreise, k)) << k[0] << " " << k[1] << "\n" << e;
  // The notch: the hole about (x_N, K) through its three points (the arc
  // of definition 5), the end face 10 mm off the web.
  EXPECT_TRUE(hat(entitaeten(e, "ARC"), {0.8155, -0.05, 0.0085})) << e;
  EXPECT_TRUE(hat_linie(linien, 0.6655, -0.2, 0.6655, -0.05)) << e;
  // The label blocks.
  EXPECT_NE(e.find("|IPE300 biegesteif|"), std::string::npos) << e;
  EXPECT_NE(e.find("|IPE200 querkraftbeansprucht|"), std::string::npos) << e;
  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
}
