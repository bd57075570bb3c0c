// The portal 0 0 -> 0 4 -> 6 4 -> 6 0 typed into the running WinKALMO64:
// members (the first one "fest", delta_x 4 at 90°), fixed bearings, a
// moment release, a normal-force release set twice (so none), a line load
// and a node load; bad input answered with the system's messages; saved,
// read back and undone to the same elements. The picture (under Xvfb when
// there is one) stays in the working folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "frame/planelemente.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;
using namespace krahmen;

std::string r9(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9f", std::round(v * 1e9) / 1e9 + 0.0);
  return b;
}

// The frame elements of a plan by content (rows may differ), sorted.
std::string rahmen_auszug(const std::string& datei) {
  EXPECT_EQ(PLANLES(datei, "EG"), 0);
  std::vector<std::string> z;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    std::int64_t n = r;
    std::ostringstream o;
    const std::int64_t t = E_FELD.typ(r);
    if (t == TYP_STAB) {
      EXPECT_EQ(RSLES(n), 0);
      const auto& a = RS_AKTUELL;
      o << "S " << r9(a.X[1]) << " " << r9(a.Y[1]) << " " << r9(a.X[2]) << " " << r9(a.Y[2]) << " L" << E_FELD.I(r, 6)
        << " n" << E_FELD.I(r, 5);
      for (int s = 1; s <= kStabdatenWorte; ++s) o << " " << a.daten.wort[std::size_t(s)];
    } else if (t == TYP_LAGER) {
      EXPECT_EQ(RLLES(n), 0);
      const auto& l = RL_AKTUELL;
      o << "L " << r9(RS_AKTUELL.X[1]) << " " << r9(RS_AKTUELL.Y[1]) << " " << l.feder_x << " " << l.feder_y << " "
        << l.feder_phi << " " << l.winkel;
    } else if (t == TYP_LAST) {
      EXPECT_EQ(RPLES(n), 0);
      const auto& p = RP_AKTUELL;
      o << "P " << p.art << " " << p.lastfall << " " << p.kategorie << " at " << r9(p.x) << " " << r9(p.y) << " L"
        << E_FELD.I(r, 6);
      if (p.art >= 200) o << " to " << r9(RS_AKTUELL.X[2]) << " " << r9(RS_AKTUELL.Y[2]);
      for (int s = 1; s <= 11; ++s) o << " " << r9(p.werte[std::size_t(s)]);
    } else {
      continue;
    }
    z.push_back(o.str());
  }
  std::sort(z.begin(), z.end());
  std::string s;
  for (const auto& l : z) s += l + "\n";
  return s;
}

std::int64_t stab_zeile(double x1, double y1, double x2, double y2) {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_STAB) continue;
    std::int64_t n = r;
    if (RSLES(n) != 0) continue;
    const auto& a = RS_AKTUELL;
    if (std::hypot(a.X[1] - x1, a.Y[1] - y1) < 1e-6 && std::hypot(a.X[2] - x2, a.Y[2] - y2) < 1e-6) return r;
  }
  return 0;
}
std::int64_t lager_zeile(double x, double y) {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    std::int64_t n = r;
    if (E_FELD.typ(r) == TYP_LAGER && RLLES(n) == 0 && std::hypot(RS_AKTUELL.X[1] - x, RS_AKTUELL.Y[1] - y) < 1e-6)
      return r;
  }
  return 0;
}

TEST(RahmenbefehleE2e, PortalGetipptGesichertGelesenZurueck) {
  const fs::path ordner = testhilfe::tmpdir("rahmenportal");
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
    return winkalmo::starten("rb_" + name, skript, {}, mit_xvfb, {}, umgebung);
  };
  const std::string datei = (ordner / "BAU.P64").string();
  // The portal drawn, two bearings; the same place twice, and a bearing
  // with nothing held, refused.
  winkalmo::Lauf a = lauf("bauen", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "RS_ADDIEREN 5 3 0 0 4 90",
                                    "RS_ADDIEREN 1 0 4 0 4 6 4", "RS_ADDIEREN 1 6 4 6 0", "RL_ADDIEREN 3 3 3",
                                    "RL_ADDIEREN 1 1 1 0 0 0 6 0 ]", "plsich", "ende"});
  EXPECT_EQ(a.code, 0);
  EXPECT_TRUE(winkalmo::gezeigt(a, "Punkte identisch"));
  EXPECT_TRUE(winkalmo::gezeigt(a, "irgendwas muss fest sein !?"));
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const std::int64_t stuetze = stab_zeile(0, 0, 0, 4), riegel = stab_zeile(0, 4, 6, 4), rechts = stab_zeile(6, 4, 6, 0);
  const std::int64_t lager = lager_zeile(6, 0);
  ASSERT_GT(stuetze, 0);
  ASSERT_GT(riegel, 0);
  ASSERT_GT(rechts, 0);
  ASSERT_GT(lager, 0);
  // The view takes in the portal and its labels.
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-4, 14, -3, 9, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  auto pick = [](std::int64_t r, const char* xy) { return std::to_string(r) + " 0 " + xy; };
  // A moment release at the beam's start; a normal-force release at the
  // right column's top set twice; a bearing changed after a member was
  // picked; a line load on the beam and a wind force at the left knee.
  winkalmo::Lauf b = lauf("lasten",
                          {"datei 1 P:\\BAU", "plles", "RA_MECHANISMEN 3 " + pick(riegel, "0.3 4") + " ]",
                           "RA_MECHANISMEN 1 " + pick(rechts, "6 3.8") + " " + pick(rechts, "6 3.8") + " ]",
                           "RL_AENDERN " + pick(rechts, "6 1") + " " + pick(lager, "6 0") + " 2 1",
                           "RP_ADDIEREN 1 1 1 2 1 10 " + pick(riegel, "3 4") + " 3 4.6 ]",
                           "RP_ADDIEREN 2 1 5 1 1 10 0 0 4 -1.5 4.5 ]", "plsich", "ende"});
  EXPECT_EQ(b.code, 0);
  EXPECT_TRUE(winkalmo::gezeigt(b, "Element ist nicht vom Typ Rahmenlager (RL)"));
  const std::string gesichert = rahmen_auszug(datei);
  {
    std::int64_t n = stab_zeile(0, 4, 6, 4);
    ASSERT_EQ(RSLES(n), 0);
    EXPECT_EQ(RS_AKTUELL.daten.i(SD_GELENK1 + 2), 1);
    EXPECT_EQ(E_FELD.I(n, 5), 1);  // the line load
    n = stab_zeile(6, 4, 6, 0);
    ASSERT_EQ(RSLES(n), 0);
    for (int s = SD_GELENK1; s < SD_GELENK1 + 6; ++s) EXPECT_EQ(RS_AKTUELL.daten.i(s), 0) << s;
  }
  EXPECT_EQ(std::count(gesichert.begin(), gesichert.end(), '\n'), 7);  // 3 members, 2 bearings, 2 loads
  EXPECT_NE(gesichert.find("P 101 2 5 at 0.000000000 4.000000000"), std::string::npos) << gesichert;
  EXPECT_NE(gesichert.find("P 201 1 1 at 0.000000000 4.000000000"), std::string::npos) << gesichert;
  // Read back, changed by two commands, both undone, saved: the same.
  winkalmo::Lauf c =
      lauf("zurueck", {"datei 1 P:\\BAU", "plles", "RS_ADDIEREN 1 0 4 -3 4", "RP_ADDIEREN 1 1 1 2 5 6 4 6 5 ]",
                       "zurueck", "zurueck", "plsich", "ende"});
  EXPECT_EQ(c.code, 0);
  EXPECT_EQ(rahmen_auszug(datei), gesichert);
  // The picture: besides the portal a V and an N release, a sliding and an
  // elastic bearing, a local trapezoid, a global line load, a node moment
  // and a local single force.
  const std::string bild = (fs::current_path() / "rahmenportal.png").string();
  winkalmo::Lauf d = lauf(
      "bild",
      {"datei 1 P:\\BAU", "plles", "RA_MECHANISMEN 2 " + pick(rechts, "6 0.2") + " ]",
       "RA_MECHANISMEN 1 " + pick(stuetze, "0 3.9") + " ]", "RS_ADDIEREN 1 9 0 9 4", "RS_ADDIEREN 1 9 4 12 4",
       "RL_ADDIEREN 3 3 1 0 9 0 ]", "RL_ADDIEREN 2 2000 2 5000 2 8000 0 12 4 ]",
       "RP_ADDIEREN 3 1 1 2 2 2 6 1 2 " + pick(stuetze, "0 2") + " -0.5 2 ]",
       "RP_ADDIEREN 3 1 3 1 2 8 " + pick(riegel, "2 4") + " 2 5.5 ]", "RP_ADDIEREN 3 1 1 2 15 6 4 6.8 4.6 ]",
       "RP_ADDIEREN 3 1 2 3 20 1.5 " + pick(rechts, "6 2") + " 6.6 2 ]", "foto " + bild, "abbruch 2"},
      xvfb);
  EXPECT_TRUE(fs::exists(bild));
  EXPECT_EQ(d.code, 0);
}

}  // namespace
