// Reinforcement contours and their labels in a saved plan shown by the
// program: the picture under Xvfb.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/system/fe_modell.h"
#include "fe/auswertung/hoehenlinien.h"
#include "fe/berechnung/berechnung.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace hoehenbild {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class FeHoehenlinienImProgramm : public fetest::FeTest {};

// The bottom x reinforcement of a 4 × 3 m plate of 1 m quadrilaterals,
// 10 · (1 - r²/8) about (2, 1.5), contoured with "10-er Teilung" and three
// contours labelled along a pick line (looked at: closed rings about the
// centre, the labels on the rings, upright, where the segments were).
TEST_F(FeHoehenlinienImProgramm, Bild) {
  const fs::path ordner = testhilfe::tmpdir("fe_hoehen");
  const std::string datei = testplan_lesen(ordner);
  kfe::befehle_anmelden();
  kfe::netzelemente_anmelden();
  kfe::hoehenlinien_anmelden();
  const I8 scale = *kdb::planval.current_scale;
  PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-0.5, 4.5, -0.5, 3.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      ecken({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}});
      I8 n = 0;
      ASSERT_EQ(FEDEIN(n), 0);
    }
  // The design results file: four inner records and the corner records.
  const std::string basis = (ordner / "hoehen").string();
  {
    std::vector<std::array<unsigned char, 104>> r;
    const auto satz = [&r](const void* d, std::size_t n) {
      r.emplace_back();
      r.back().fill(0);
      std::memcpy(r.back().data(), d, n);
    };
    satz(FE_GLOBALS.FE_STEMPEL.data(), 7 * sizeof(I8));
    const I8 kopf[5] = {12 * 8, 1, 2, 3, 2};
    satz(kopf, sizeof kopf);
    for (I8 z = 1; z <= E_FELD.anzahl; ++z) {
      if (E_FELD.typ(z) != kdb::TYP_FE_ELEMENT) continue;
      const float null[13] = {};
      for (int k = 0; k < 4; ++k) satz(null, sizeof null);
      for (int c = 7; c <= 10; ++c) {
        const I8 p = E_FELD.I(z, c);
        const double dx = P_FELD.X(p) - 2.0, dy = P_FELD.Y(p) - 1.5;
        const float w[4] = {0.0f, float(10.0 * (1.0 - (dx * dx + dy * dy) / 8.0)), 0.0f, 0.0f};
        satz(w, sizeof w);
      }
    }
    std::ofstream f(basis + ".lfu", std::ios::binary);
    for (const auto& s : r) f.write(reinterpret_cast<const char*>(s.data()), 104);
  }
  kfe::letzte_berechnung() = basis;
  // Text boxes centred on the point (no graphics kernel in the test).
  kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
    const double w = 0.04 * static_cast<double>(t.size()), h = 0.06;
    const double bx[4] = {x - w, x + w, x + w, x - w}, by[4] = {y - h, y - h, y + h, y + h};
    for (int k = 0; k < 4; ++k) cx[k] = bx[k], cy[k] = by[k];
    return 0;
  };
  dtest::zeile("2 1");
  I8 befehl = 26;
  ASSERT_EQ(SUBPLAT(befehl), 0);
  dtest::antworten.push_back(dtest::abbruch());
  dtest::zeile("2 1.55 3.9 1.55");
  befehl = 27;
  ASSERT_EQ(SUBPLAT(befehl), 0);
  kfe::letzte_berechnung().clear();
  kdb::psvc.gqtxx = nullptr;
  ASSERT_FALSE(zeilen(70).empty());
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::string bild = (fs::current_path() / "fe_hoehenlinien.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  std::string skript;
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "@foto", "abbruch 2"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_hoehen", skript, {}, xvfb, {}, umgebung);
  EXPECT_EQ(l.code, 0) << winkalmo::datei((l.ordner / "winkalmo64" / "temp" / "WinKALMO.err").string());
  EXPECT_TRUE(fs::exists(bild));
}

}  // namespace hoehenbild
