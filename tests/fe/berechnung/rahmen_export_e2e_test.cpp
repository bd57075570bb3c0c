// Frame command 4 typed into the running WinKALMO64: the portal 0 0 -> 0 4
// -> 6 4 -> 6 0 with fixed bases and a horizontal force of 10 at the left
// knee (load case 2) written as "portal.slm" in the project folder, then computed by
// WinSULM: the supports take the force, each base about half the
// overturning moment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;

std::string e2e_lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST(RahmenExportE2e, PortalGetipptUndGerechnet) {
  const fs::path ordner = testhilfe::tmpdir("rahmenexport");
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1024x768"};
  const std::vector<std::string> zeilen = {"datei 1 P:\\BAU",
                                           "plneu 9 3 1 eg ]",
                                           "RS_ADDIEREN 5 3 0 0 4 90",
                                           "RS_ADDIEREN 1 0 4 6 4",
                                           "RS_ADDIEREN 1 6 4 6 0",
                                           "RL_ADDIEREN 1 1 1 0 0 0 6 0 ]",
                                           "RP_ADDIEREN 2 1 5 1 1 10 0 0 4 -1.5 4.5 ]",
                                           "RA_SULM_DATEI portal 0.02",
                                           "ende"};
  std::string skript;
  for (const auto& z : zeilen) {
    EXPECT_LT(z.size(), 80u) << z;
    skript += "zeile " + z + "\n";
  }
  const winkalmo::Lauf l = winkalmo::starten("rahmenexport", skript, {}, false, {}, umgebung);
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(winkalmo::gezeigt(l, "MicroSULM Eingabedatei erfolgreich erstellt"));
  const fs::path slm = ordner / "portal.slm";
  ASSERT_TRUE(fs::exists(slm));
  const std::string t = e2e_lesen(slm);
  EXPECT_NE(t.find(" ; numnp, Anzahl der Knoten :     4"), std::string::npos) << t;
  EXPECT_NE(t.find("nteil : 1"), std::string::npos);

  ASSERT_EQ(sulmlauf::rechnen(ordner, "portal"), 0)
      << e2e_lesen(ordner / "portal.inf");
  // The force is load case 2 (case 1 is empty): the supports take the 10
  // across and each base about half the overturning moment.
  const std::string lag = e2e_lesen(ordner / "portal.lag");
  ASSERT_EQ(lag.size(), 2u * 2 * 6 * 4);
  auto r = [&](int s, int d) {
    float v = 0;
    std::memcpy(&v, lag.data() + 4 * ((2 - 1) * 2 + (s - 1)) * 6 + 4 * d, 4);
    return double(v);
  };
  EXPECT_NEAR(r(1, 0) + r(2, 0), -10.0, 1e-3);
  for (int s : {1, 2}) {
    EXPECT_GT(std::abs(r(s, 4)), 11.0) << s;
    EXPECT_LT(std::abs(r(s, 4)), 13.0) << s;
  }
}

#endif
