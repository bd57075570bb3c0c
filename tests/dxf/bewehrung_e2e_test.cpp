// Bar elements in a plan the program made: bending shapes (rounded bends,
// hooks, an X-length table), an extract and position marks of a laying
// area are stored into the saved 1:50 plan, which the running WinKALMO64
// reads, shows (its picture is looked at) and writes as R2004 and R12 DXF;
// ezdxf reads both back with the arcs, circles and labels the hand values
// give.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "drawing/anmeldung.h"
#include "drawing/einheiten.h"
#include "drawing/linien.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/bars/stab_anmeldung.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "shell/verdrahtung.h"
#include "tests/dxf/dxftest.h"

namespace {

namespace fs = std::filesystem;
using namespace kbew;

std::int64_t bew_linie(double x1, double y1, double x2, double y2) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, x1, x2, 0}, y[8]{0, y1, y2, 0};
  EXPECT_EQ(LIEIN(2, row, p, x, y), 0);
  return row;
}

std::int64_t bew_form(std::vector<std::int64_t> l, std::int64_t a, double wa, std::int64_t e, double we, std::int64_t pos,
                  double dm) {
  auto& z = BF_ZUSTAND;
  z.linien = static_cast<std::int64_t>(l.size());
  for (std::size_t k = 0; k < l.size(); ++k) z.linie[k + 1] = l[k];
  z.vor_anfang_art = a, z.vor_ende_art = e, z.vor_anfang_wert = wa, z.vor_ende_wert = we;
  std::int64_t row = 0;
  EXPECT_EQ(BFEIN(row), 0);
  E_FELD.I(row, 7) = pos;
  E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(dm);
  E_FELD.I(row, 10) = 1;
  E_FELD.I(row, 11) = 8;
  // The own count of the shape: the program recounts positions without
  // laying elements from it.
  E_FELD.I(E_FELD.I(E_FELD.I(row, 4), 4), 3) = 8;
  return row;
}

bool bew_zeile_da(const std::string& text, const std::string& anfang) {
  std::istringstream in(text);
  for (std::string z; std::getline(in, z);)
    if (z.rfind(anfang, 0) == 0) return true;
  return false;
}

TEST(BewehrungImPlan, ShapesExtractAndMarksShownAndWrittenAsDxf) {
  const dxftest::Projekt p("bew_", "plan");
  ASSERT_EQ(p.lauf("neu", {"datei 1 P:\\BAU", "plneu 7 6 1 eg ]", "plsich", "ende"}).code, 0);
  const std::string datei = (p.ordner / "BAU.P64").string();

  // The program's wiring of the drawing and the reinforcement.
  kzeichnen::anmelden();
  verlegung_anmelden();
  kshell::bewehrung_verdrahten();
  BEW_INIT();
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  ASSERT_EQ(PLAN_MASSSTAEBE.nenner[1], 50.0);
  BF_ZUSTAND.ausrunden = 1;
  // A U of 16 mm, rounded on the 4 phi mandrel.
  const std::int64_t a = bew_linie(0, 0.5, 0, 0), b = bew_linie(0, 0, 3, 0), c = bew_linie(3, 0, 3, 0.5);
  const std::int64_t u = bew_form({a, b, c}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5, 1, 16.0);
  // The same U with 90 degree hooks, 12 mm, X-lengths on leg 2.
  const std::int64_t d = bew_linie(0, -1.5, 0, -2), e = bew_linie(0, -2, 3, -2), f = bew_linie(3, -2, 3, -1.5);
  const std::int64_t haken = bew_form({d, e, f}, SA_HAKEN_90, 0.05, SA_HAKEN_90, 0.05, 2, 12.0);
  ASSERT_EQ(BFLES(haken), 0);
  BF_ZUSTAND.x = {0, 1, 5.0, -1.0, 3.0, 0.3, 2, 0, 0, 0, 1.0, 0, 0, 0, 2.0, 0, 0, 0};
  std::int64_t h = haken;
  ASSERT_EQ(BFEIN(h), 0);
  // Extract of the first U below it.
  auto& az = AZ_ZUSTAND;
  az.bf = u;
  az.textflag = 1;
  az.r1 = 0.0, az.r2 = -4.0;
  std::int64_t ar = 0;
  ASSERT_EQ(AZEIN(ar), 0);
  // A laying area of 0.15 for position 2 and a mark of the hooked U.
  auto& vf = VF_ZUSTAND;
  vf.linie[1] = bew_linie(-1, 1, 4, 1);
  vf.linie[2] = bew_linie(3, 0.5, 3, 3.5);
  vf.linie[3] = bew_linie(-1, 3, 4, 3);
  vf.linie[4] = bew_linie(0, 0.5, 0, 3.5);
  vf.anzahl_abstand = 0.15;
  std::int64_t fl = 0;
  ASSERT_EQ(VFEIN(fl), 0);
  E_FELD.I(fl, 7) = 2;
  E_FELD.I(fl, 8) = std::bit_cast<std::int64_t>(12.0);
  E_FELD.I(fl, 10) = 1;
  // Its laying length, as its drawing at creation writes it.
  ASSERT_EQ(VFLES(fl), 0);
  ASSERT_EQ(VF_LINIEN(), 0);
  ASSERT_EQ(VF_GEOMETRIE(), 0);
  E_FELD.R(fl, 1) = VF_ZUSTAND.verlegelaenge;
  auto& pz = PZ_ZUSTAND;
  pz.bf = haken, pz.t = 0.3, pz.schenkel = 2, pz.option = 2, pz.odx = 0.8, pz.ody = -0.8;
  std::int64_t mr = 0;
  ASSERT_EQ(PZEIN(mr), 0);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::string bild = (p.ordner / "bewehrung.png").string();
  const winkalmo::Lauf l = p.lauf("zeigen", {"datei 1 P:\\BAU", "plles", "foto " + bild,
                                             "dxfaus 1 1 P:\\BEW", "dxfaus 2 1 P:\\BEW12", "abbruch 2"});
  EXPECT_EQ(l.code, 0) << dxftest::ende(l);
  EXPECT_TRUE(fs::exists(bild));
  if (const char* behalten = std::getenv("KALMO_BEW_BEHALTEN")) fs::copy(p.ordner, behalten, fs::copy_options::recursive);
  const fs::path r2004 = p.ordner / "BEW.DXF", r12 = p.ordner / "BEW12.DXF";
  ASSERT_TRUE(fs::exists(r2004)) << dxftest::ende(l);
  ASSERT_TRUE(fs::exists(r12));
  // R12 writes the diameter sign as its code page byte.
  EXPECT_NE(winkalmo::datei(r12.string()).find("\xF8" "12-15"), std::string::npos);

  const std::string aus =
      dxftest::ausgabe({dxftest::kPython, dxftest::kSkripte + "pruefen.py", r2004.string(), r12.string()}, p.ordner);
  const auto teil12 = aus.find("datei AC1009");
  ASSERT_NE(teil12, std::string::npos) << aus;
  for (const std::string& teil : {aus.substr(0, teil12), aus.substr(teil12)}) {
    EXPECT_EQ(teil.find("meldung"), std::string::npos) << teil;
    // The rounded right angles of the 16 mm U: arcs of 0.032 about (r, r)
    // and (3 - r, r); the hook corners of the 12 mm U: 0.024.
    EXPECT_NE(teil.find(" 0.032 0.032 0.032 "), std::string::npos) << teil;
    EXPECT_NE(teil.find(" 2.968 0.032 0.032 "), std::string::npos) << teil;
    EXPECT_NE(teil.find(" 0.024 -1.976 0.024 "), std::string::npos) << teil;
    EXPECT_TRUE(bew_zeile_da(teil, "TEXT")) << teil;
    EXPECT_NE(teil.find("|\u00f812-15|"), std::string::npos) << teil;
    EXPECT_NE(teil.find("|X-Liste Pos. 2|"), std::string::npos) << teil;
    EXPECT_NE(teil.find("|8\u00f816-4.00|"), std::string::npos) << teil;
  }
}

}  // namespace
