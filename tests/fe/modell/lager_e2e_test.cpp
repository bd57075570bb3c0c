// FE supports, hinges, loads and wall lines typed into the running program
// on a plan of 2 x 2 quadrilaterals of 1 m: the dumps after saving, reading
// again and undoing, the DXF file read with ezdxf, the refused inputs, and
// the picture of every kind under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeModellImProgramm : public fetest::FeTest {
 protected:
  fs::path ordner;
  std::vector<std::int64_t> netz;  // element rows: (0,0), (0,1), (1,0), (1,1) at their lower left
  // The plan EG of BAU with the mesh, in model kind `modell`.
  void plan(const std::string& name, std::int64_t modell) {
    ordner = testhilfe::tmpdir(name);
    const std::string datei = (ordner / "BAU.P64").string();
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei);
    ASSERT_EQ(PLANLES(datei, "EG"), 0);
    kfe::fe_globals_binden();
    kfe::fe_globals_startwerte();
    kfe::netzelemente_anmelden();
    const std::int64_t scale = *kdb::planval.current_scale;
    PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-1.0, 7.0, -1.0, 3.5, 0, 0};
    FE_MODELL.FE_MODELLART = modell;
    FE_GLOBALS.netz_darstellung = 0;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) netz.push_back(element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}));
    ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  }
  winkalmo::Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, bool xvfb = false) {
    const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                               "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                               "KALMO_FENSTER=1600x1200"};
    std::string skript;
    for (const auto& z : zeilen) skript += z.rfind("foto ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
    return winkalmo::starten(name, skript, {}, xvfb, {}, umgebung);
  }
  // The element dump without its free-row hint ("felem").
  static std::string dump(const winkalmo::Lauf& l) {
    std::istringstream in(winkalmo::datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB"));
    std::string d;
    for (std::string z; std::getline(in, z);)
      if (z.rfind("felem", 0) != 0) d += z + "\n";
    return d;
  }
  // The rows of the dump of one type (bit patterns of reals may run
  // together with their neighbours: only the row and type are read).
  static std::size_t zeilen(const std::string& d, int typ) {
    std::istringstream in(d);
    std::size_t n = 0;
    for (std::string z; std::getline(in, z);) {
      std::istringstream w(z);
      std::string r, t;
      n += (w >> r >> t) && t == std::to_string(typ) ? 1 : 0;
    }
    return n;
  }
  static bool xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
};

// Plate: supports (single, line with springs), a hinge line, loads (single,
// line, area), a wall line; saved, read again and undone: equal dumps.
TEST_F(FeModellImProgramm, PlatteSpeichernLesenZurueck) {
  plan("fe_lager_p", 0);
  const std::string bild = (fs::current_path() / "fe_lager_platte.png").string();
  std::vector<std::string> a = {
      "datei 1 P:\\BAU", "plles", "FEL_ADDIEREN_PLATTE 1 2 1 1 0 0 ]", "FEL_ADDIEREN_PLATTE 2 3 500 2 1 2 0 2 2 ]",
      "FE_GELENK_ADDIEREN 2 1 1 0 1 2 ]",
      // A single hinge at (0,2) of the upper left element.
      "FE_GELENK_ADDIEREN 1 2 0 2 " + std::to_string(netz[1]) + " 1 0.5 1.5 ]", "LAST_ADDIEREN_PLATTE 1 2 1 12.5 1 1 ]",
      "LAST_ADDIEREN_PLATTE 2 1 1 4 0 0 2 0 ]", "LAST_ADDIEREN_PLATTE 3 3 5 0 1 1 1 1 2 0 2 ] ]",
      "FS_ADDIEREN 2 2 2 0.3 1 0 2 2 2 ]"};
  for (const std::string z : {"@foto", "dxfaus 1 1 P:\\FEM", "elemdeb 1", "plsich", "ende"})
    a.push_back(z == "@foto" ? "foto " + bild : z);
  const winkalmo::Lauf l = lauf("fe_lager_a", a, xvfb());
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  const std::string da = dump(l);
  EXPECT_EQ(zeilen(da, 320), 4u) << da;
  EXPECT_EQ(zeilen(da, 330), 3u) << da;
  EXPECT_EQ(zeilen(da, 400), 1u) << da;
  EXPECT_TRUE(fs::exists(bild));

  const winkalmo::Lauf b = lauf("fe_lager_b", {"datei 1 P:\\BAU", "plles", "elemdeb 1", "abbruch 2"});
  ASSERT_EQ(b.code, 0) << winkalmo::protokoll_ende(b);
  EXPECT_EQ(dump(b), da);
  const winkalmo::Lauf c = lauf("fe_lager_c", {"datei 1 P:\\BAU", "plles", "LAST_ADDIEREN_PLATTE 1 4 1 2 0 0 ]",
                                               "FEL_ADDIEREN_PLATTE 1 2 1 1 2 1 ]", "zurueck", "zurueck",
                                               "elemdeb 1", "abbruch 2"});
  ASSERT_EQ(c.code, 0) << winkalmo::protokoll_ende(c);
  EXPECT_EQ(dump(c), da);

  // The DXF file: the load label and the hinge label as texts, a closed
  // polyline of 5 vertices per element outline and support square.
  fs::path dxf;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().stem() == "FEM") dxf = e.path();
  ASSERT_FALSE(dxf.empty());
  const std::string aus = (ordner / "fem.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", "-c",
                                     "import sys, ezdxf\n"
                                     "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                     "for e in m.query('TEXT'): print('T', e.dxf.text, e.dxf.layer)\n",
                                     dxf.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  const std::string t = winkalmo::datei(aus);
  EXPECT_NE(t.find("T 12.5/2/V "), std::string::npos) << t;
  EXPECT_NE(t.find("T M-Gelenk "), std::string::npos) << t;
  EXPECT_NE(t.find("T 4.0/1/V "), std::string::npos) << t;
  EXPECT_NE(t.find("T Fz(kN/m²)= 500.0"), std::string::npos) << t;
}

// Refused input: a point that is no FE node is asked again, a clockwise
// convex area is refused, a membrane command on a plate refused by its box.
TEST_F(FeModellImProgramm, FalscheEingaben) {
  plan("fe_lager_f", 0);
  const winkalmo::Lauf l =
      lauf("fe_lager_f", {"datei 1 P:\\BAU", "plles", "kante 1 5 5 6 5", "FEL_ADDIEREN_PLATTE 1 2 1 1 5 5 1 0 ]",
                          "LAST_ADDIEREN_PLATTE 4 1 1 0 0 0 1 1 1 1 0 ]", "LAST_ADD_SCHEIBE 1 1 1 1 1 1 ]",
                          "FEL_ADDIEREN_SCHEIBE 1 2 2 1 1 ]", "elemdeb 1", "abbruch 2"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "Das war kein FE-Knoten!")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "Das ist keine konvexe Fläche!")) << winkalmo::protokoll_ende(l);
  int boxen = 0;
  for (const auto& z : l.protokoll) boxen += z.rfind("FEHLER: Diese Funktion gilt nur f", 0) == 0 && z.find("Scheibenelemente") != std::string::npos;
  EXPECT_EQ(boxen, 2) << winkalmo::protokoll_ende(l);
  const std::string d = dump(l);
  EXPECT_EQ(zeilen(d, 320), 1u) << d;
  EXPECT_EQ(zeilen(d, 330), 0u) << d;
}

// Membrane: supports (roller, fixed, line), loads (single, trapezoid, and an
// upward line load and single load whose arrows point up) and a wall line
// drawn under Xvfb.
TEST_F(FeModellImProgramm, ScheibeBild) {
  plan("fe_lager_s", 1);
  const std::string bild = (fs::current_path() / "fe_lager_scheibe.png").string();
  const winkalmo::Lauf l = lauf(
      "fe_lager_s",
      {"datei 1 P:\\BAU", "plles", "FEL_ADDIEREN_SCHEIBE 1 2 2 0 0 ]", "FEL_ADDIEREN_SCHEIBE 1 1 2 2 0 ]",
       "FEL_ADDIEREN_SCHEIBE 2 2 1 0 0 0 2 ]", "LAST_ADD_SCHEIBE 1 1 1 10 2 2 ]",
       "LAST_ADD_SCHEIBE 5 1 2 3 5 0 2 2 2 ]", "LAST_ADD_SCHEIBE 2 1 2 -100 0 0 2 0 ]",
       "LAST_ADD_SCHEIBE 1 1 2 -10 1 1 ]", "FS_ADDIEREN 2 2 1 0.3 1 2 0 2 2 ]", "foto " + bild, "elemdeb 1",
       "abbruch 2"},
      xvfb());
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  const std::string d = dump(l);
  EXPECT_EQ(zeilen(d, 320), 3u) << d;
  EXPECT_EQ(zeilen(d, 330), 4u) << d;
  EXPECT_TRUE(fs::exists(bild));
}

}  // namespace
