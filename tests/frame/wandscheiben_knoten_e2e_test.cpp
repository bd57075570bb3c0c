// A wall panel and node merging typed into the running WinKALMO64: the panel
// entered counter-clockwise from (0, 0) with a top beam height set in its
// presets, two member ends 0.006 apart joined automatically, and a pair
// joined singly; saved and read back. The picture of the panel (under Xvfb
// when there is one) stays in the working folder to be looked at.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "frame/planelemente.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;
using namespace krahmen;

std::vector<std::int64_t> zeilen(std::int64_t typ) {
  std::vector<std::int64_t> z;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == typ) z.push_back(r);
  return z;
}

TEST(WandKnotenE2e, WandscheibeUndKnotenVereinen) {
  const fs::path ordner = testhilfe::tmpdir("wandknoten");
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1024x768"};
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  auto lauf = [&](const std::string& name, const std::vector<std::string>& zeilen, bool mit_xvfb = false) {
    std::string skript;
    for (const auto& z : zeilen) {
      EXPECT_LT(z.size(), 80u) << z;
      skript += z.rfind("foto ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
    }
    return winkalmo::starten("wk_" + name, skript, {}, mit_xvfb, {}, umgebung);
  };
  const std::string datei = (ordner / "BAU.P64").string();
  winkalmo::Lauf a = lauf("bauen", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "WS_ADDIEREN 1 2 2 0.5 ] 0 0 4 0 4 3 0 3",
                                    "RS_ADDIEREN 1 0 -2 4 -1.996", "RS_ADDIEREN 1 4.006 -2 8 -2",
                                    "RA_KNOTEN_VEREINEN 2 0.02", "RS_ADDIEREN 1 0 -4 3 -4",
                                    "RS_ADDIEREN 1 3.5 -4 6 -4", "RA_KNOTEN_VEREINEN 1 0.02 3.5 -4 3 -4 ]", "plsich",
                                    "ende"});
  EXPECT_EQ(a.code, 0);
  EXPECT_TRUE(winkalmo::gezeigt(a, "Anzahl zusammen gelegter Punkte = 1"));
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const auto w = zeilen(TYP_WAND);
  ASSERT_EQ(w.size(), 1u);
  std::int64_t n = w[0];
  ASSERT_EQ(WSLES(n), 0);
  const double soll[4][2] = {{4, 3}, {0, 3}, {0, 0}, {4, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(RS_AKTUELL.X[i + 1], soll[i][0], 1e-9) << i;
    EXPECT_NEAR(RS_AKTUELL.Y[i + 1], soll[i][1], 1e-9) << i;
  }
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(E_FELD.I(n, 4), 7)), 0.5);
  // Members: the first pair shares the point of (4.006, -2), the second
  // pair the point of (3, -4).
  const auto s = zeilen(TYP_STAB);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(E_FELD.I(s[0], 8), E_FELD.I(s[1], 7));
  EXPECT_EQ(E_FELD.I(s[2], 8), E_FELD.I(s[3], 7));
  EXPECT_NEAR(P_FELD.X(E_FELD.I(s[1], 7)), 4.006, 1e-9);
  EXPECT_NEAR(P_FELD.X(E_FELD.I(s[3], 7)), 3.0, 1e-9);
  // The picture of the panel with its beam line.
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-2, 10, -5, 5, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  const std::string bild = (fs::current_path() / "wandscheibe.png").string();
  winkalmo::Lauf b = lauf("bild", {"datei 1 P:\\BAU", "plles", "foto " + bild, "abbruch 2"}, xvfb);
  EXPECT_EQ(b.code, 0);
  EXPECT_TRUE(fs::exists(bild));
}

}  // namespace
