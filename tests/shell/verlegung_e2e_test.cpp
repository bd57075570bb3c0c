// Laying lines, positioning marks and laying areas in the running program:
// a plan of lines typed into WinKALMO64 gets the laying elements stored at
// routine level into its project file; the program reads it, draws it (a
// picture under xvfb), writes it as DXF (read by ezdxf), saves it, and a
// second reading gives the same rows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/services.h"
#include "drawing/linien.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/verlegepos.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

struct VerlegeProjekt {
  fs::path ordner = testhilfe::tmpdir("verlegung_e2e");
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, bool xvfb = false) const {
    std::string skript;
    for (const auto& z : zeilen) skript += (z.rfind("foto ", 0) == 0 ? "" : "zeile ") + z + "\n";
    return starten("vl_" + name, skript, {}, xvfb, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  }
};

// The prompts and messages of a run, for a failure's message.
std::string schluss(const Lauf& l) {
  std::string s;
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT 4", 0) == 0 && z.size() > 12) s += z + "\n";
  return s;
}

std::vector<std::vector<std::string>> verlege_reihen(const std::string& elem, std::initializer_list<int> typen) {
  std::istringstream in(elem);
  std::vector<std::vector<std::string>> r;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    if (t.size() < 16) continue;
    for (int typ : typen)
      if (t[1] == std::to_string(typ)) r.push_back(t);
  }
  return r;
}

// The line whose two points are these (within 1e-9).
std::int64_t verlege_linie_bei(double x1, double y1, double x2, double y2) {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_LINIE) continue;
    std::int64_t p[3]{}, art = 0;
    double x[8]{}, y[8]{};
    if (LILES(r, p, x, y, art) != 0) continue;
    if (std::fabs(x[1] - x1) < 1e-9 && std::fabs(y[1] - y1) < 1e-9 &&
        (art >= 3 || (std::fabs(x[2] - x2) < 1e-9 && std::fabs(y[2] - y2) < 1e-9)))
      return r;
  }
  return 0;
}

void verlege_positionieren(std::int64_t row, std::int64_t pos, double d, std::int64_t faktor) {
  E_FELD.I(row, 7) = pos;
  E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(d);
  E_FELD.I(row, 10) = faktor;
}

TEST(VerlegungImProgramm, ReadDrawnWrittenAsDxfSavedAndReadAgain) {
  const VerlegeProjekt p;
  Lauf a = p.lauf("a", {"datei 1 P:\\BAU", "plneu 7 6 1 eg ]",
                        // The lines are drawn through marks.
                        "marke 1 0 1 7 1 1 0 1 2 6 0 6 2 ]", "marke 1 3 -2 3 -0.3 ]",
                        "marke 1 -4.5 -3 -0.5 -3 -1 -3.5 -1 -0.5 ]", "marke 1 -4.5 -1 -0.5 -1 -4 -3.5 -4 -0.5 ]",
                        // Laying line: base, start, end; a second one around a circle.
                        "linie 2 0 0 0 1 7 1", "linie 2 0 0 1 0 1 2", "linie 2 0 0 6 0 6 2",
                        "linie 6 0 1.2 3 -2", "linie 2 0 0 3 -0.3 3 -2",
                        // Laying area 3 x 2.
                        "linie 2 0 0 -4.5 -3 -0.5 -3", "linie 2 0 0 -1 -3.5 -1 -0.5", "linie 2 0 0 -4.5 -1 -0.5 -1",
                        "linie 2 0 0 -4 -3.5 -4 -0.5", "plsich", "ende"});
  ASSERT_EQ(a.code, 0) << schluss(a);
  const std::string datei = (p.ordner / "BAU.P64").string();
  // The laying elements stored into the plan at routine level.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(LELEM(datei, "EG"), 0);
  ASSERT_EQ(LPKTE(datei, "EG"), 0);
  ATT_VOREINST_INIT();
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.folie = 1;
  const std::int64_t g = verlege_linie_bei(0, 1, 7, 1), s = verlege_linie_bei(1, 0, 1, 2), e = verlege_linie_bei(6, 0, 6, 2);
  const std::int64_t k = verlege_linie_bei(3, -2, 0, 0), ks = verlege_linie_bei(3, -0.3, 3, -2);
  const std::int64_t f1 = verlege_linie_bei(-4.5, -3, -0.5, -3), f2 = verlege_linie_bei(-1, -3.5, -1, -0.5),
                     f3 = verlege_linie_bei(-4.5, -1, -0.5, -1), f4 = verlege_linie_bei(-4, -3.5, -4, -0.5);
  for (auto r : {g, s, e, k, ks, f1, f2, f3, f4}) ASSERT_GT(r, 0);
  auto& v = VL_ZUSTAND;
  v = {};
  v.anfangslinie = s, v.grundlinie = g, v.endlinie = e, v.anfangsabstand = 0.02, v.endabstand = 0.02;
  v.anzahl_abstand = 0.2;
  std::int64_t vl = 0;
  ASSERT_EQ(VLEIN(vl), 0);
  verlege_positionieren(vl, 4, 12.0, 1);
  v.anfangslinie = ks, v.grundlinie = k, v.endlinie = ks, v.anfangsabstand = v.endabstand = 0;
  v.anzahl_abstand = 0.5;
  std::int64_t vk = 0;
  ASSERT_EQ(VLEIN(vk), 0);
  verlege_positionieren(vk, 5, 12.0, 1);
  auto& m = VP_ZUSTAND;
  m = {};
  m.art = 2, m.seite = -1, m.verlegelinie = vl, m.r1 = 1.2, m.r2 = 2.5;
  std::int64_t vp = 0;
  ASSERT_EQ(VPEIN(vp), 0);
  auto& f = VF_ZUSTAND;
  f = {};
  const std::int64_t fl[5] = {0, f1, f2, f3, f4};
  for (int j = 1; j <= 4; ++j) f.linie[j] = fl[j];
  f.anzahl_abstand = 0.15, f.kreis_dx = 1.5, f.kreis_dy = 1.0;
  std::int64_t vf = 0;
  ASSERT_EQ(VFEIN(vf), 0);
  verlege_positionieren(vf, 6, 12.0, 2);
  ASSERT_EQ(SELEM(datei, "EG", 0), 0);
  // Display mode 2 ("Kreis + Füllung") in the plan header (word 408).
  std::vector<double> kopf(512);
  std::int64_t z = 0, sp = 0, x = 0;
  const std::string pl = kdb::plan_key("PL_", "EG");
  ASSERT_EQ(DB_LESEN_R8(datei, pl, 512, z, sp, x, kopf), 0);
  kopf[407] = std::bit_cast<double>(std::int64_t{2});
  ASSERT_EQ(DB_SCHREIBEN_R8(datei, pl, 512, z, sp, x, kopf), 0);
  E_FELD.clear();
  P_FELD.clear();

  const fs::path bild = p.ordner / "verlegung.png";
  Lauf b = p.lauf("b", {"datei 1 P:\\BAU", "plles", "foto " + bild.string(), "dxfaus 1 1 P:\\VERLEGUNG",
                        "elemdeb 1", "plsich", "ende"},
                  true);
  ASSERT_EQ(b.code, 0) << schluss(b);
  const std::string elem_b = winkalmo::datei(b.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  const auto rb = verlege_reihen(elem_b, {140, -140, 150, -150, 160, -160});
  ASSERT_EQ(rb.size(), 9u) << elem_b;
  // Counts written by the drawing: 26 bars at 0.2 (4.96 m), 15 around the
  // circle (2.4 pi m at 0.5: as many as gaps), 21 on the area.
  std::map<std::string, std::string> anzahl;
  for (const auto& r : rb) anzahl[r[0]] = r[11];
  EXPECT_EQ(anzahl[std::to_string(vl)], "26");
  EXPECT_EQ(anzahl[std::to_string(vk)], "15");
  EXPECT_EQ(anzahl[std::to_string(vf)], "21");
  EXPECT_TRUE(fs::exists(bild));

  // The DXF file: a circle of radius 0.006 and a solid hatch per bar.
  const fs::path dxf = p.ordner / "VERLEGUNG.DXF";
  ASSERT_TRUE(fs::exists(dxf));
  const std::string py =
      "import ezdxf,sys\n"
      "d=ezdxf.readfile(sys.argv[1])\n"
      "m=d.modelspace()\n"
      "print('kreise', sum(1 for c in m.query('CIRCLE') if abs(c.dxf.radius-0.006)<1e-9))\n"
      "print('schraffuren', len(m.query('HATCH')))\n"
      "print('texte', '|'.join(t.dxf.text for t in m.query('TEXT')))\n";
  std::ofstream(p.ordner / "pruefen.py") << py;
  const std::string ausdatei = (p.ordner / "ezdxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", (p.ordner / "pruefen.py").string(), dxf.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", ausdatei, ""}, true),
            0);
  const std::string aus = winkalmo::datei(ausdatei);
  EXPECT_NE(aus.find("kreise 41"), std::string::npos) << aus;
  EXPECT_NE(aus.find("schraffuren 41"), std::string::npos) << aus;
  EXPECT_NE(aus.find("21\u00f812-15"), std::string::npos) << aus;

  // Read again: the same rows.
  Lauf c = p.lauf("c", {"datei 1 P:\\BAU", "plles", "elemdeb 1", "abbruch 2"});
  ASSERT_EQ(c.code, 0) << schluss(c);
  EXPECT_EQ(verlege_reihen(winkalmo::datei(c.ordner / "winkalmo64" / "temp" / "ELEM.DEB"), {140, -140, 150, -150, 160, -160}), rb);
}

}  // namespace
