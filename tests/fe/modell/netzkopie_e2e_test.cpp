// An FE plate mesh copied, rotated and mirrored in the running WinKALMO64 by
// typed commands: the mesh goes with the selection, element by element, and
// the copies form a mesh that the solver takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "tests/fe/fetest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeNetzKopieImProgramm : public fetest::FeTest {
 protected:
  // The lines typed on drive P: = `ordner`; keys, dialog answers and
  // pictures go to the script as they stand.
  static winkalmo::Lauf lauf(const std::string& name, const fs::path& ordner, const std::vector<std::string>& zeilen) {
    std::string skript;
    for (const auto& z : zeilen) {
      const bool roh = z.rfind("foto ", 0) == 0 || z.rfind("taste ", 0) == 0 || z.rfind("antwort ", 0) == 0;
      skript += roh ? z + "\n" : "zeile " + z + "\n";
    }
    return winkalmo::starten(name, skript, {}, false, {},
                             {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                              "WINKALMO64_CLOCK_STEP=0"});
  }
  // A message that starts so (the 640-pixel window may cut its end).
  static bool gemeldet(const winkalmo::Lauf& l, const std::string& anfang) {
    for (const auto& z : l.protokoll)
      if (z.rfind("TEXT ", 0) == 0 && z.find(": " + anfang) != std::string::npos) return true;
    return false;
  }
  // The mesh elements of the plan in memory whose centroid lies in the box.
  static int im_rechteck(double x1, double y1, double x2, double y2) {
    int n = 0;
    for (std::int64_t r : zeilen(310)) {
      if (FEDLES(r) != 0) continue;
      const auto& a = FED_AKTUELL;
      const int ecken = a.form == 2 ? 4 : 3;
      double x = 0, y = 0;
      for (int i = 1; i <= ecken; ++i) x += a.x[std::size_t(i)] / ecken, y += a.y[std::size_t(i)] / ecken;
      n += x > x1 && x < x2 && y > y1 && y < y2 ? 1 : 0;
    }
    return n;
  }
};

}  // namespace

// The 2 m x 1 m plate of 4 x 2 quadrilaterals and an edge below it, both
// selected: each command copies the 8 elements with the edge, so each says
// 9; then the mesh alone is copied. Every copy is a whole element of its
// own turning the same way as its source, and the copies stand where the
// commands put them.
TEST_F(FeNetzKopieImProgramm, MeshGoesWithTheSelection) {
  const fs::path ordner = testhilfe::tmpdir("fe_netz_kopieren");
  // The pictures before and after (looked at: the plate; then beside it its
  // copy, above it on the left the rotated one with its edge, below it the
  // mirrored one).
  const std::string vor = (fs::current_path() / "fe_netz_kopieren_vor.png").string();
  const std::string nach = (fs::current_path() / "fe_netz_kopieren_nach.png").string();
  const winkalmo::Lauf l = lauf("fe_netz_kopieren", ordner,
                                {"datei 1 P:\\PLATTE", "plneu 4 3 1 eg ]",
                                 // row 1: the edge, the mirror axis too
                                 "kante 1 0 -0.5 2 -0.5", "fe_was_rechnen 1",
                                 "netz_addieren_platte 3 4 0 0 2 0 2 1 0 1 ]", "foto " + vor,
                                 "selektieren 4 -0.2 -0.7 2.2 1.2",
                                 // by (3, 0); 90 degrees about (-1, 0); at the edge
                                 "kopieren 1 4 3 0 ]", "rotieren 1 90 -1 0", "spiegeln 1 1 1 -0.5",
                                 "unselektieren 1", "foto " + nach,
                                 // the mesh alone, by (0, 3)
                                 "selektieren 4 -0.2 -0.2 2.2 1.2", "kopieren 1 4 0 3 ]", "unselektieren 1",
                                 "ende"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  for (const auto& [eingabe, text] : std::vector<std::pair<std::string, std::string>>{
           {"kopieren 1 4 3 0 ]", "Anzahl selektierter Elemente: 9"},
           {"kopieren 1 4 3 0 ]", "Anzahl kopierter Elemente: 9"},
           {"rotieren 1 90 -1 0", "Anzahl rotierter Elemente: 9"},
           {"spiegeln 1 1 1 -0.5", "Anzahl gespiegelter Elemente: 9"},
           {"kopieren 1 4 0 3 ]", "Anzahl selektierter Elemente: 8"},
           {"kopieren 1 4 0 3 ]", "Anzahl kopierter Elemente: 8"}})
    EXPECT_TRUE(winkalmo::gezeigt_bei(l, eingabe, text)) << eingabe << ": " << text << "\n"
                                                         << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(winkalmo::gezeigt(l, "Es sind keine Elemente selektiert"));
  EXPECT_TRUE(fs::exists(vor));
  EXPECT_TRUE(fs::exists(nach));

  ASSERT_EQ(PLANLES((ordner / "PLATTE.P64").string(), "EG"), 0);
  const auto netz = zeilen(310);
  ASSERT_EQ(netz.size(), 40u);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 4u);
  std::set<std::int64_t> datensaetze, ecken;
  for (std::int64_t r : netz) {
    ASSERT_EQ(FEDLES(r), 0) << r;
    const auto& a = FED_AKTUELL;
    ASSERT_EQ(a.form, 2) << r;
    double f = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
      f += a.x[i] * a.y[i + 1] - a.x[i + 1] * a.y[i];
      ecken.insert(a.p[i]);
    }
    EXPECT_NEAR(f / 2, 0.25, 1e-9) << r << ": a copy turns the other way or lost its shape";
    EXPECT_NEAR(a.daten[kfe::D_HX], 0.2, 1e-12) << r;
    datensaetze.insert(E_FELD.I(r, 11));
  }
  EXPECT_EQ(datensaetze.size(), 40u);
  // Five meshes of 5 x 3 nodes, none sharing a node with another.
  EXPECT_EQ(ecken.size(), 75u);
  EXPECT_EQ(im_rechteck(0, 0, 2, 1), 8);     // the plate
  EXPECT_EQ(im_rechteck(3, 0, 5, 1), 8);     // copied by (3, 0)
  EXPECT_EQ(im_rechteck(-2, 1, -1, 3), 8);   // turned about (-1, 0)
  EXPECT_EQ(im_rechteck(0, -2, 2, -1), 8);   // mirrored at y = -0.5
  EXPECT_EQ(im_rechteck(0, 3, 2, 4), 8);     // the mesh alone by (0, 3)
}

#ifdef WINSULM_EXE

// The plate with its line supports and its load copied, turned and mirrored
// so that each copy meets the plate along a side: the copies' nodes on that
// side are the plate's own, so the four form one mesh of 49 nodes. The
// solver takes it, the supports carry the load of all four (8 m² of 5 kN/m²
// and 0.2 m x 25 kN/m³ each: 80 kN), and the slab is designed.
TEST_F(FeNetzKopieImProgramm, CopiesJoinTheMeshAndAreCalculated) {
  const fs::path ordner = testhilfe::tmpdir("fe_netz_kopieren_rechnen");
  const winkalmo::Lauf l =
      lauf("fe_netz_kopieren_rechnen", ordner,
           {"datei 1 P:\\PLATTE", "plneu 4 3 1 eg ]",
            // row 1: the mirror axis along y = 0
            "kante 1 -3 0 -2.5 0", "fe_was_rechnen 1", "netz_addieren_platte 3 4 0 0 2 0 2 1 0 1 ]",
            "fel_addieren_platte 2 2 1 1 0 0 2 0 2 0 2 1 2 1 0 1 0 1 0 0 ]",
            "last_addieren_platte 3 1 5 0 0 2 0 2 1 0 1 ]", "taste ESC", "selektieren 4 -0.2 -0.2 2.2 1.2",
            "kopieren 1 4 2 0 ]", "rotieren 1 90 0 0", "spiegeln 1 1 -2.75 0", "unselektieren 1", "fe_berechnung",
            "antwort 502 ok", "antwort 510 ok", "antwort 508 ok", "ende"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  for (const char* text : {"Anzahl kopierter Elemente: 13", "Anzahl rotierter Elemente: 13",
                           "Anzahl gespiegelter Elemente: 13",
                           "Die Berechnung durch WinSULM wurde erfolgreich",
                           "Die Bemessung wurde erfolgreich"})
    EXPECT_TRUE(gemeldet(l, text)) << text << "\n" << winkalmo::protokoll_ende(l);
  const std::string inf = stubtest::lesen(ordner / "PLATTE%EG.inf");
  EXPECT_NE(inf.find("; Anzahl der Knoten                    :    49"), std::string::npos) << inf;
  EXPECT_NEAR(std::fabs(sulmlauf::vertikale_lagerkraefte(ordner / "PLATTE%EG.lag")), 80.0, 80.0 * 1e-6);
  ASSERT_EQ(PLANLES((ordner / "PLATTE.P64").string(), "EG"), 0);
  EXPECT_EQ(zeilen(310).size(), 32u);
  EXPECT_EQ(zeilen(320).size(), 16u);
  EXPECT_EQ(zeilen(330).size(), 4u);
}

#endif

#ifdef WINSULM_EXE

// A slab of 6 x 4 m, 0.5 m thick, with reinforcement directions 30/120, on
// its four edges under 10 kN/m², mirrored at its right edge x = 6: the two
// halves form one slab symmetric about x = 6, and the copy's directions
// are the mirror images, 150/60. Calculated and designed, every element of
// the copy needs the reinforcement of its source, top and bottom in both
// directions (with the directions kept the copy's bars would lie otherwise
// in the slab and need other areas).
TEST_F(FeNetzKopieImProgramm, MirroredSlabIsDesignedAsTheImage) {
  const fs::path ordner = testhilfe::tmpdir("fe_netz_spiegeln_bemessen");
  const winkalmo::Lauf l =
      lauf("fe_netz_spiegeln_bemessen", ordner,
           {"datei 1 P:\\PLATTE", "plneu 4 3 1 eg ]",
            // row 1: the mirror axis below the slab's right edge
            "kante 1 6 -1 6 -0.5", "fe_was_rechnen 1", "PLATTE_VORBELEGEN 1", "antwort 503 text 1009 50",
            "antwort 503 text 1019 30", "antwort 503 text 1018 120", "antwort 503 ok",
            "netz_addieren_platte 3 4 0 0 6 0 6 4 0 4 ]",
            "fel_addieren_platte 2 2 1 1 0 0 6 0 6 0 6 4 6 4 0 4 0 4 0 0 ]",
            "last_addieren_platte 3 1 10 0 0 6 0 6 4 0 4 ]", "taste ESC", "selektieren 4 -0.2 -0.2 6.2 4.2",
            "spiegeln 1 1 6 -0.75", "unselektieren 1", "fe_berechnung", "antwort 502 ok", "antwort 510 ok",
            "antwort 508 ok", "ende"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  for (const char* text : {"Die Berechnung durch WinSULM wurde erfolgreich", "Die Bemessung wurde erfolgreich"})
    EXPECT_TRUE(gemeldet(l, text)) << text << "\n" << winkalmo::protokoll_ende(l);
  ASSERT_EQ(PLANLES((ordner / "PLATTE.P64").string(), "EG"), 0);
  struct Element {
    double x, y;
    std::array<double, kfe::D_ANZAHL + 1> d;
  };
  std::vector<Element> links, rechts;
  for (std::int64_t r : zeilen(310)) {
    ASSERT_EQ(FEDLES(r), 0);
    const auto& a = FED_AKTUELL;
    const int ecken = a.form == 2 ? 4 : 3;
    double x = 0, y = 0;
    for (int i = 1; i <= ecken; ++i) x += a.x[std::size_t(i)] / ecken, y += a.y[std::size_t(i)] / ecken;
    (x < 6 ? links : rechts).push_back({x, y, a.daten});
  }
  ASSERT_EQ(links.size(), rechts.size());
  ASSERT_FALSE(links.empty());
  double groesste = 0;
  for (const auto& e : links) {
    EXPECT_EQ(e.d[kfe::D_RICHTUNG_X], 30);
    EXPECT_EQ(e.d[kfe::D_RICHTUNG_Y], 120);
    const Element* bild = nullptr;
    for (const auto& b : rechts)
      if (std::fabs(b.x - (12 - e.x)) < 1e-6 && std::fabs(b.y - e.y) < 1e-6) bild = &b;
    ASSERT_NE(bild, nullptr) << e.x << " " << e.y;
    EXPECT_EQ(bild->d[kfe::D_RICHTUNG_X], 150);
    EXPECT_EQ(bild->d[kfe::D_RICHTUNG_Y], 60);
    for (int k = 15; k <= 18; ++k) {
      EXPECT_NEAR(bild->d[std::size_t(k)], e.d[std::size_t(k)], 0.01) << "value " << k << " at " << e.x << " " << e.y;
      groesste = std::max(groesste, std::fabs(e.d[std::size_t(k)]));
    }
  }
  EXPECT_GT(groesste, 1.0);
}

#endif
