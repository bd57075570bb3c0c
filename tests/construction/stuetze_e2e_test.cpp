// Two columns typed into the running WinKALMO64 at 1:20 on A3, an inner column
// and an edge column at the left, each 0.30 x 0.30 on a slab under a slab
// with its elevation: the positions in the element dump, the DXF file read
// by ezdxf, the messages of a section too small, and the picture under
// Xvfb.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/construction/dxfzeilen.h"
#include "tests/detailing/pdf_seiten.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
using namespace dxfzeilen;
namespace fs = std::filesystem;

namespace {


struct StuetzenProjekt {
  fs::path ordner;
  explicit StuetzenProjekt(const std::string& name) : ordner(testhilfe::tmpdir("stuetze_" + name)) {}
  // Typed lines; "foto" and "antwort" lines as they stand. With
  // listen_truetype the printed lists are text of their pages.
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, bool xvfb = false,
            bool listen_text = false) const {
    std::string skript;
    for (const auto& z : zeilen)
      skript += z.rfind("foto ", 0) == 0 || z.rfind("antwort ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
    return starten("stuetze_" + name, skript, {}, xvfb,
                   listen_text ? std::function<void(const fs::path&)>(&pdftest::listen_truetype) : nullptr,
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  }
  // The DXF file read by ezdxf: its entity lines.
  std::string dxf(const std::string& name) const { return ezdxf_lesen(ordner, name); }
};

// After the geometry typed with the command: C30/37, B500A, c 0.03, moment
// about y, As,y 8, As,z 5; then, one answer a line as a waiting prompt
// takes it: angle stirrups in z 5 ⌀12 with legs of 1 m, 4 ⌀16 below, the
// layouts 4/16 and 1/12, and the zones.
const std::string kMaterial = " 5 1 5 1 8 5";
const std::vector<std::string> kDetail = {"1", "2", "4", "5", "1", "1", "6", "4", "2", "1",
                                          "0.14", "0.05", "0.58", "0.08", "0.58", "0.08", "2", "0.08"};

std::vector<std::string> spalten(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> r = a;
  r.insert(r.end(), b.begin(), b.end());
  return r;
}

}  // namespace

TEST(StuetzeImProgramm, TwoColumnsPositionsDxfAndPicture) {
  const StuetzenProjekt p("zwei");
  const char* bild = std::getenv("KALMO_STUETZE_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (p.ordner / "stuetzen.png").string();
  std::vector<std::string> z = {"datei 1 P:\\STUETZE", "plneu 4 5 1 eg ]",
                                "stuetze 1 0.3 0.3 2.6 1 0.18 1 2 0.18 1 -3.5 -2.6 2" + kMaterial};
  z = spalten(z, kDetail);
  z.push_back("stuetze 2 0.3 0.3 2.6 1 1 0.18 1 2 0.18 1 0.5 -2.6 2" + kMaterial);
  z = spalten(z, kDetail);
  for (const char* s : {"dxfaus 1 1 P:\\STUETZE", "elemdeb 1"}) z.push_back(s);
  z.push_back("foto " + foto);
  z.push_back("ende");
  const Lauf l = p.lauf("zwei", z, true);
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_FALSE(gezeigt(l, "Element nicht erzeugt")) << protokoll;

  // Positions: stirrup, y bars, z bars, angle stirrups in z, the S-hook
  // between the z bars; the second column goes on from the first.
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  std::map<int, std::set<int>> pos;  // position -> element types
  for (int typ : {110, 140, 160})
    for (const auto& r : elementreihen(elem, typ)) pos[std::stoi(r[7])].insert(typ);
  ASSERT_EQ(pos.size(), 10u) << elem;
  EXPECT_EQ(pos.begin()->first, 1);
  EXPECT_EQ(pos.rbegin()->first, 10);
  for (int b : {1, 6}) EXPECT_EQ(pos[b], (std::set<int>{110, 160})) << b;       // stirrup and its zones
  for (int y : {2, 7}) EXPECT_EQ(pos[y], (std::set<int>{110, 140, 160})) << y;  // bars, section and elevation
  for (int w : {4, 9}) EXPECT_EQ(pos[w], (std::set<int>{110, 160})) << w;       // angle stirrups
  for (int s : {5, 10}) EXPECT_EQ(pos[s], (std::set<int>{110})) << s;           // S-hook
  int zonen = 0;
  for (const auto& r : elementreihen(elem, 160)) {
    if (r[7] == "1") ++zonen;
    if (r[7] == "4") {
      EXPECT_EQ(r[11], "2");  // trunc(5 / 2) bars
      EXPECT_EQ(r[10], "2");  // counted twice
    }
  }
  EXPECT_EQ(zonen, 5);  // lap, two concentrated, standard, load introduction

  // The DXF file: read without complaint; the sections' and elevations'
  // edges where they were drawn (1:20: text height 0.07, the foot 1.05
  // above the section).
  const std::string e = p.dxf("STUETZE");
  EXPECT_NE(e.find("recover 0 0 audit 0 0\n"), std::string::npos) << e;
  const auto linien = entitaeten(e, "LINE");
  EXPECT_TRUE(hat_linie(linien, -3.5, -2.6, -3.2, -2.6)) << e;
  const double y_u = -2.6 + 0.3 + 1.05;
  EXPECT_TRUE(hat_linie(linien, -3.5, y_u + 2.6, -3.5, y_u)) << e;
  // The edge column's slab band ends flush with its left face.
  EXPECT_TRUE(hat_linie(linien, 0.5, y_u + 2.6, 0.5, y_u + 2.78)) << e;

  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
}

// A face too narrow for any layout, and 11 ⌀28 too few: the message, status
// 1, the drawing stays.
TEST(StuetzeImProgramm, NoLayoutKeepsTheDrawing) {
  const StuetzenProjekt p("fehler");
  const Lauf l = p.lauf("fehler", {"datei 1 P:\\FEHLER", "plneu 4 6 2 eg ]",
                                   "stuetze 1 0.3 0.3 2.6 1 0.18 1 2 0.18 2 0 0 2 5 1 5 1 600 0 1 1 6 4",
                                   "dxfaus 1 1 P:\\FEHLER", "ende"});
  std::string protokoll;
  for (const auto& t : l.protokoll) protokoll += t + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  EXPECT_TRUE(gezeigt(l, "Querschnitt ist nicht zu bewehren! Querschnitt ändern!")) << protokoll;
  const std::string e = p.dxf("FEHLER");
  const auto linien = entitaeten(e, "LINE");
  for (const std::vector<double>& k : {std::vector<double>{0, 0, 0.3, 0}, {0.3, 0, 0.3, 0.3}, {0.3, 0.3, 0, 0.3},
                                       {0, 0.3, 0, 0}})
    EXPECT_TRUE(hat_linie(linien, k[0], k[1], k[2], k[3])) << e;
}

// The column's bar schedule as the user meets it: a column with an S-hook
// between its z bars (inner column 0.30 x 0.30, H 2.45, slab 0.20 above,
// 0.25 below, concrete and steel 4 and 2 of their lists, the detailing
// answers above) is checked and printed without an edit. The hook has no
// laying element; it is laid with every stirrup, 25 of them (the zones:
// lap 5, concentrated 2 and 2, standard 11, load introduction 5), and its
// extract and the printed list say so (25 of 0.42 m). It used to count 0:
// "Anzahl = 0 bei Position 5", nothing printed.
TEST(StuetzeImProgramm, ScheduleOfAColumnWithTiesChecksAndPrints) {
  const StuetzenProjekt p("liste");
  const fs::path pdf = p.ordner / "stabliste.pdf";
  std::vector<std::string> z = {"datei 1 P:\\LISTE", "plneu 4 5 1 eg ]",
                                "stuetze 1 0.3 0.3 2.45 1 0.2 1 2 0.25 1 0 0 2 4 2 5 1 8 5"};
  z = spalten(z, kDetail);
  z = spalten(z, {"SL_PRUEFEN", "SL_AUSGEBEN 2 1 Bau Stuetze EG 1 1 1 Alle 3", "antwort drucken " + pdf.string(),
                  "dxfaus 1 1 P:\\LISTE", "ende"});
  const Lauf l = p.lauf("liste", z, false, true);
  const std::string ende = protokoll_ende(l);
  ASSERT_EQ(l.code, 0) << ende;
  EXPECT_TRUE(gezeigt_bei(l, "SL_PRUEFEN", "keine Fehler in SL gefunden")) << ende;
  EXPECT_FALSE(gezeigt(l, "Element nicht erzeugt")) << ende;
  ASSERT_EQ(pdftest::seiten(pdf), 1) << ende;
  const std::string t = pdftest::seitentext(pdf, 1);
  EXPECT_NE(t.find(" 1 25 6 1.140 "), std::string::npos) << t;  // the stirrups
  EXPECT_NE(t.find(" 5 25 6 0.420 10.500 2.332 "), std::string::npos) << t;
  const std::string e = p.dxf("LISTE");
  EXPECT_NE(e.find("|25ø6-42|"), std::string::npos) << e;
}
