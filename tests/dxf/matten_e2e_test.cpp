// Single meshes and a list page drawn as plan elements: stored into a project
// by the routines (there are no mesh commands yet), read by the running
// WinKALMO64 under Xvfb, pictured, and written as R2004 and R12 DXF that
// ezdxf reads without a report.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/drawdb/planhooks.h"
#include "core/drawdb/setters.h"
#include "graphics/primitive.h"
#include "drawing/einheiten.h"
#include "drawing/linien.h"
#include "plans/planspeichern.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "tests/drawing/zeichentest.h"
#include "tests/dxf/dxftest.h"
#include "tests/reinforcement/mattentest.h"

namespace mattene2e {

namespace fs = std::filesystem;

bool zeile_da(const std::string& text, const std::string& zeile) {
  std::istringstream in(text);
  for (std::string z; std::getline(in, z);)
    if (z == zeile) return true;
  return false;
}

class MattenImProgramm : public ztest::ZeichenTest {
 protected:
  kmatten::MattenDienste dienste = kmatten::DIENSTE;
  kdb::plan_services psvc = kdb::psvc;
  std::unique_ptr<MATTEN_KATALOG_t> katalog = std::make_unique<MATTEN_KATALOG_t>(MATTEN_KATALOG);
  LISTEN_LAYOUT_t layout = LISTEN_LAYOUT;
  void SetUp() override {
    ZeichenTest::SetUp();
    DXF_AUSGABE_AKTIV = 0;
    mtest::installationsdateien();
    ASSERT_EQ(MATTEN_KATALOG_INIT(0, ""), 0);
    kmatten::anmelden();
    kmatten::matten_anmelden();
    ML_VORBELEGUNG = {};
    MT_ZUSTAND = {};
    CEINHEIT = {1, 0};
    EINHEITZEICHEN();
    ATT_VOREINST_INIT();
    PLAN_MASSSTAEBE.fenster[1] = {-2.0, 34.0, -14.0, 18.0, 0.0, 0.0};
  }
  void TearDown() override {
    kmatten::DIENSTE = dienste;
    kdb::psvc = psvc;
    MATTEN_KATALOG = *katalog;
    LISTEN_LAYOUT = layout;
    MT_ZUSTAND = {};
    ZeichenTest::TearDown();
  }
};

// Three meshes: Q188A upright, R257A turned by 30 degrees twice over with
// list position 7, Q335A "quer" on a line; a list page of 19 x 28 m at
// 1:100 beside them with its header, a small table and a circle.
TEST_F(MattenImProgramm, MeshesAndAListPageReadDrawnPicturedAndWritten) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run fehlt";
  mtest::freie_matte(0, 0, 2.3, 6.0);
  ML_VORBELEGUNG.ML_MATTENART = 47;
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const std::int64_t b = mtest::freie_matte(4, 0, 4 + 2.3 * c - 6.0 * s, 2.3 * s + 6.0 * c, 30.0);
  E_FELD.I(b, 10) = 2;
  E_FELD.I(b, 7) = 7;
  ML_VORBELEGUNG.ML_MATTENART = 42;
  std::int64_t p[3]{}, linie = 0;
  double lx[8]{0, 0, 8, 0}, ly[8]{0, -3, -3, 0};
  ASSERT_EQ(LIEIN(2, linie, p, lx, ly), 0);
  MT_ZUSTAND.modus = 0;
  MT_ZUSTAND.linie = linie, MT_ZUSTAND.t = 0.2, MT_ZUSTAND.richtung = 3, MT_ZUSTAND.lage = 1;
  std::int64_t q = 0;
  ASSERT_EQ(MTEIN(q), 0);

  auto& l = LISTEN_LAYOUT;
  l.LISTE_MODUS = 1;
  l.LISTE_FAKTOR = 1.0;
  l.LISTE_MASSSTAB = 100.0;
  l.SEITE_URSPRUNG = {14.0, -12.0};
  LISTE_KOPFZEILEN = {"Mattenliste", "Betonstahlmatten B500A", std::string(80, ' ')};
  LISTE_PROJEKT = "Wohnhaus";
  LISTE_BAUTEIL = "Decke EG";
  LISTE_PLAN = "Bewehrung oben";
  LISTE_KOPF(0, 1);
  const double x0 = 14.5, y0 = 12.0;
  for (int i = 0; i <= 3; ++i) {
    const double tx[2] = {x0, x0 + 8.7}, ty[2] = {y0 - i * 0.7, y0 - i * 0.7};
    LISTE_LINIE(2, tx, ty, 5, 1, 3);
  }
  SV_TXTATT(0, 0.003, 4, kAlLinks, kAlHalb, -1, 0, 1.0, 0.0, 3, 0, 0);
  LISTE_TEXT(x0 + 0.2, y0 - 0.35, 0.0, "Pos   Typ     Anzahl");
  LISTE_TEXT(x0 + 0.2, y0 - 1.05, 0.0, "1     Q188A   1");
  LISTE_TEXT(x0 + 0.2, y0 - 1.75, 0.0, "7     R257A   2");
  const double kx[4] = {x0 + 10.0, x0 + 10.6, 0, 0}, ky[4] = {y0 - 1.0, y0 - 1.0, 0, 0};
  EXPECT_EQ(LISTE_KREIS(2, kx, ky, 1, 5, 1, 3), 0);
  l.LISTE_MODUS = 0;

  const dxftest::Projekt pr("mt_", "plan");
  ASSERT_EQ(kplan::plan_schreiben((pr.ordner / "BAU.P64").string(), "EG", 0, 0), 0);
  const std::string bild = (fs::current_path() / "matten_plan.png").string();
  const std::string skript = "zeile datei 1 P:\\BAU\nzeile plles\nfoto " + bild +
                             "\nzeile dxfaus 1 1 P:\\MATTEN\nzeile dxfaus 2 1 P:\\MATTEN12\nzeile ende\n";
  const winkalmo::Lauf lauf =
      winkalmo::starten("mt_xvfb", skript, {}, true, {},
                        {"WINKALMO64_DRIVE_P=" + pr.ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                         "WINKALMO64_CLOCK_STEP=0", "KALMO_FENSTER=1280x1024"});
  ASSERT_EQ(lauf.code, 0) << dxftest::ende(lauf);

  // The picture: the meshes' and the page's lines inside the drawing area.
  QImage img(QString::fromStdString(bild));
  ASSERT_FALSE(img.isNull());
  int farbig = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) farbig += (img.pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
  EXPECT_GT(farbig, 2000);

  const fs::path r2004 = pr.ordner / "MATTEN.DXF", r12 = pr.ordner / "MATTEN12.DXF";
  ASSERT_TRUE(fs::exists(r2004));
  ASSERT_TRUE(fs::exists(r12));
  const std::string e = dxftest::ausgabe({dxftest::kPython, dxftest::kSkripte + "pruefen.py", r2004.string(),
                                          r12.string()},
                                         pr.ordner);
  const auto teil12 = e.find("datei AC1009");
  ASSERT_NE(teil12, std::string::npos) << e;
  const std::string a = e.substr(0, teil12), b12 = e.substr(teil12);
  EXPECT_TRUE(zeile_da(a, "datei AC1018 recover 0 0 audit 0 0")) << e;
  EXPECT_TRUE(zeile_da(b12, "datei AC1009 recover 0 0 audit 0 0")) << e;
  EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
  // Per mesh outline-with-diagonal and box; the labels with their box
  // numbers; the page's edges, texts and circle.
  for (const std::string& t : {std::string("|Q188A 600/230|"), std::string("|2X R257A 600/230|"),
                               std::string("|Q335A 600/230|"), std::string("|7|"), std::string("|Seite 1|"),
                               std::string("|Bauteil: Decke EG|"), std::string("|7     R257A   2|")}) {
    EXPECT_NE(a.find(t), std::string::npos) << t << "\n" << e;
    EXPECT_NE(b12.find(t), std::string::npos) << t;
  }
  EXPECT_TRUE(zeile_da(a, "anzahl CIRCLE 1")) << e;
  // The upright Q188A: outline and diagonal as one polyline.
  EXPECT_NE(a.find(" 0 0 2.3 0 2.3 6 0 6 0 0 2.3 6"), std::string::npos) << e;
}

}  // namespace mattene2e
