// Area loads typed into the running WinKALMO64 on a slab of 6 m x 4 m (the
// mesh of the presets, 12 x 8 quadrilaterals of 0.5 m, on its four edges):
// a load typed clockwise, and the whole model mirrored with its source
// deleted, is calculated by WinSULM as the original: the same loads in the
// solver input and the same largest deflection. A single moment turned with
// the slab by the point edit acts about the turned axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/solver_results.h"
#include "tests/fe/fetest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace flaechenlast_kopie_e2e_test {

namespace {

namespace fs = std::filesystem;

struct Fall {
  const char* name;
  std::string last;                      // the typed load
  std::vector<std::string> abbilden;     // lines that copy the model and delete the source
  int nload, eload;                      // the solver input's load counts
  double w;                              // the original's largest deflection (m)
};

// The originals' largest deflections, the load typed counter-clockwise and
// not copied: the self weight of the presets (0.2 m, 25 kN/m³) with 10
// kN/m² on the whole slab, or with the triangle (1,1), (4,1), (1,3) of
// kind 3, whose partly covered elements give 19 node-load lines.
constexpr double kPlatteW = 0.0013731355, kDreieckW = 0.00067310425;

const std::vector<std::string> kSpiegeln = {"selektieren 4 -0.2 -0.2 6.2 4.2", "spiegeln 1 1 20 0", "loeschen 2 1"};

const Fall kFaelle[] = {
    {"Art4GanzePlatteGespiegelt", "last_addieren_platte 4 1 10 0 0 6 0 6 4 0 4 ] ]", kSpiegeln, 0, 1, kPlatteW},
    {"Art3DreieckImUhrzeigersinn", "last_addieren_platte 3 1 10 1 1 1 3 4 1 ] ]", {}, 19, 1, kDreieckW},
    {"Art3DreieckGespiegelt", "last_addieren_platte 3 1 10 1 1 4 1 1 3 ] ]", kSpiegeln, 19, 1, kDreieckW},
};

class FlaechenlastKopieImProgramm : public fetest::FeTest, public ::testing::WithParamInterface<Fall> {
 protected:
  static int zahl_hinter(const std::string& s, const std::string& marke) {
    const auto a = s.find(marke);
    return a == std::string::npos ? -1 : std::atoi(s.c_str() + a + marke.size());
  }
};

}  // namespace

TEST_P(FlaechenlastKopieImProgramm, CalculatedAsTheOriginal) {
  const Fall& f = GetParam();
  const fs::path ordner = testhilfe::tmpdir(std::string("fe_flaechenlast_") + f.name);
  std::vector<std::string> zeilen = {"datei 1 P:\\PLATTE", "plneu 4 3 1 eg ]", "kante 1 20 -1 20 1",
                                     "fe_was_rechnen 1", "netz_addieren_platte 3 4 0 0 6 0 6 4 0 4 ]",
                                     "fel_addieren_platte 2 2 1 1 0 0 6 0 6 0 6 4 6 4 0 4 0 4 0 0 ]", f.last};
  zeilen.insert(zeilen.end(), f.abbilden.begin(), f.abbilden.end());
  for (const std::string z : {"fe_berechnung", "@502 haken 1006 0", "@502 ok", "@510 ok", "ende"}) zeilen.push_back(z);
  std::string skript;
  for (const auto& z : zeilen) skript += z[0] == '@' ? "antwort " + z.substr(1) + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten(
      std::string("fe_flaechenlast_") + f.name, skript, {}, false, {},
      {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "WinSULM Eingabedatei erfolgreich erstellt")) << winkalmo::protokoll_ende(l);
  const std::string basis = (ordner / "PLATTE%EG").string();
  const std::string slm = sulmlauf::lesen(basis + ".slm");
  EXPECT_EQ(zahl_hinter(slm, ";nload: "), f.nload);
  EXPECT_EQ(zahl_hinter(slm, ";eload: "), f.eload);
  const int numnp = zahl_hinter(slm, "numnp, Anzahl der Knoten :");
  ASSERT_EQ(numnp, 117);
  double w = 0;
  for (int k = 1; k <= numnp; ++k) w = std::max(w, std::fabs(benchutil::sulm_displacement(basis, k, 3, numnp)));
  EXPECT_NEAR(w, f.w, 1e-9);
}

// The slab with a moment of 20 kNm about x at (2, 2), turned by 30 degrees
// about the mark at (20, -10) with "Punkt_ändern": the solver input holds its image,
// 17.3205 kNm about x and 10 kNm about y at the node, and nothing else.
TEST_F(FlaechenlastKopieImProgramm, PointEditTurnsASingleMoment) {
  const fs::path ordner = testhilfe::tmpdir("fe_moment_pktaendern");
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\PLATTE", "plneu 4 3 1 eg ]", "fe_was_rechnen 1", "netz_addieren_platte 3 4 0 0 6 0 6 4 0 4 ]",
      "fel_addieren_platte 2 2 1 1 0 0 6 0 6 0 6 4 6 4 0 4 0 4 0 0 ]", "last_addieren_platte 1 1 2 20 2 2 ]",
      "marke 1 20 -10 ]", "pktaendern 3 1 30 20 -10 -0.2 -0.2 6.2 4.2"};
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  for (const std::string z : {"fe_berechnung", "@502 haken 1006 0", "@502 ok", "@510 ok", "ende"})
    skript += z[0] == '@' ? "antwort " + z.substr(1) + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten(
      "fe_moment_pktaendern", skript, {}, false, {},
      {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"});
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "WinSULM Eingabedatei erfolgreich erstellt")) << winkalmo::protokoll_ende(l);
  const std::string slm = sulmlauf::lesen((ordner / "PLATTE%EG").string() + ".slm");
  EXPECT_EQ(zahl_hinter(slm, ";nload: "), 2);
  // The node-load lines " ; k: node direction load-case value" (direction
  // 4 about x, 5 about y).
  std::vector<std::vector<std::string>> lasten;
  std::istringstream ein(slm);
  for (std::string z; std::getline(ein, z);) {
    std::istringstream t(z);
    std::vector<std::string> w;
    for (std::string s; t >> s;) w.push_back(s);
    if (w.size() == 6 && w[0] == ";" && w[1].back() == ':' && w[5].find('.') != std::string::npos)
      lasten.push_back({w.begin() + 2, w.end()});
  }
  ASSERT_EQ(lasten.size(), 2u);
  EXPECT_EQ(lasten[0][0], lasten[1][0]);
  EXPECT_EQ(lasten[0][1], "4");
  // 20 cos 30°, with the digits its field holds (its layout's seven
  // decimals rounded it)
  EXPECT_EQ(lasten[0][3], "17.320508075689");
  EXPECT_EQ(lasten[1][1], "5");
  EXPECT_EQ(lasten[1][3], "10.0000000");
}

INSTANTIATE_TEST_SUITE_P(Faelle, FlaechenlastKopieImProgramm, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace flaechenlast_kopie_e2e_test

#endif
