// Sketch symbols: arrow head size on a second scale, the text only when one
// is given, the parts of the support symbol by its flags, the load diagram's
// heights and sides and its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "core/drawdb/setters.h"
#include "drawing/texte.h"
#include "plans/massstab.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/shell/winkalmo_lauf.h"
#include "tests/modules/modultest.h"

namespace {

class Skizze : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    nlt = PLANVOREINSTELLUNG.nlt;
    PLANVOREINSTELLUNG.nlt = 9;
  }
  void TearDown() override {
    PLANVOREINSTELLUNG.nlt = nlt;
    kdb::svc.check = nullptr;
    ModulTest::TearDown();
  }
  std::int64_t nlt = 0;
  static std::vector<ztest::Entitaet> alle(const std::string& art) {
    std::vector<ztest::Entitaet> v;
    for (const auto& e : ztest::dxf)
      if (e.art == art) v.push_back(e);
    return v;
  }
  static double laenge(const ztest::Entitaet& e) { return std::hypot(e.werte[2] - e.werte[0], e.werte[3] - e.werte[1]); }
};

TEST_F(Skizze, PfeilKopfImZweitenMassstabUndTextNurWennGegeben) {
  ASSERT_EQ(PLM2NEU(20.0, 0.0, 0.0), 0);
  ASSERT_EQ(STG_PFEIL(0, "   ", 0.0, 0.0, 1.0, 0.0, 0.002, 30.0), 0);
  auto l = alle("LINE");
  ASSERT_EQ(l.size(), 4u);  // shaft and the closed head
  EXPECT_TRUE(alle("TEXT").empty());
  EXPECT_NEAR(laenge(l[1]), 0.04, 1e-9);
  EXPECT_NEAR(laenge(l[3]), 0.04, 1e-9);
  EXPECT_NEAR(l[1].werte[0], 1.0, 1e-9);  // the head sits at the tip
  EXPECT_NEAR(laenge(l[2]), 2 * 0.04 * std::sin(15.0 * M_PI / 180.0), 1e-9);

  ztest::dxf.clear();
  ASSERT_EQ(STG_PFEIL(1, "F = 10", 0.0, 0.0, 0.0, 2.0, 0.002, 30.0), 0);
  auto t = alle("TEXT");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text.substr(0, 6), "F = 10");
  EXPECT_NEAR(t[0].werte[2], 90.0, 1e-9);  // along the arrow
}

// The label of mode 1 is bound to the head's second side end and turned
// along the arrow in every direction; it is bound to no line (a line-bound
// text would take that line's direction or stand upright).
TEST_F(Skizze, PfeiltextAmKopfpunktGedreht) {
  struct Richtung {
    double xa, ya, xb, yb, upx, upy;
  };
  for (const Richtung& r : {Richtung{0, 1, 0, 0, 1, 0}, Richtung{0, 0, 0, 1, -1, 0}, Richtung{1, 0, 0, 0, 0, -1},
                            Richtung{0, 0, 1, 1, -M_SQRT1_2, M_SQRT1_2}}) {
    ztest::dxf.clear();
    ASSERT_EQ(STG_PFEIL(1, "N", r.xa, r.ya, r.xb, r.yb, 0.003, 15.0), 0);
    const auto t = zeilen(kdb::TYP_TEXT);
    ASSERT_FALSE(t.empty());
    const std::int64_t row = t.back();
    EXPECT_EQ(E_FELD.I(row, 7), 0) << r.xa << " " << r.ya;
    ASSERT_EQ(TXRECH(row), 0);
    EXPECT_NEAR(TEXTDATEN.upx, r.upx, 1e-9) << r.xa << " " << r.ya;
    EXPECT_NEAR(TEXTDATEN.upy, r.upy, 1e-9) << r.xa << " " << r.ya;
    // The point it is bound to is the end of a head side.
    bool kopf = false;
    for (auto k : zeilen(kdb::TYP_KANTE))
      kopf = kopf || E_FELD.I(k, 7) == E_FELD.I(row, 9) || E_FELD.I(k, 8) == E_FELD.I(row, 9);
    EXPECT_TRUE(kopf);
  }
}

TEST_F(Skizze, PfeilOhnePlanGibtEins) {
  kdb::svc.check = [](std::int64_t) { return 1; };  // no plan open
  EXPECT_EQ(STG_PFEIL(0, "", 0.0, 0.0, 1.0, 0.0, 0.002, 30.0), 1);
  EXPECT_EQ(STG_LAGER(0, 1, 0, 0.0, 0.0, 0.0, 0.01), 1);
  EXPECT_TRUE(ztest::dxf.empty());
}

struct LagerFall {
  int f1, f2, f3;
  std::size_t kanten;
  bool quadrat, zusatz;
};

TEST_F(Skizze, LagerNachSchaltern) {
  const LagerFall faelle[] = {
      {0, 1, 0, 4, false, true}, {1, 1, 0, 3, false, false}, {0, 0, 1, 4, true, false}, {0, -1, 0, 4, false, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.f1) + "," + std::to_string(f.f2) + "," + std::to_string(f.f3));
    ztest::dxf.clear();
    const std::size_t vorher = zeilen(kdb::TYP_KANTE).size();
    // 1:100, size 0.01: S = 1, h = 0.5.
    ASSERT_EQ(STG_LAGER(f.f1, f.f2, f.f3, 5.0, 5.0, 0.0, 0.01), 0);
    auto l = alle("LINE");
    ASSERT_EQ(l.size(), f.kanten);
    if (f.quadrat) {
      EXPECT_NEAR(l[0].werte[0], 4.5, 1e-9);
      EXPECT_NEAR(l[0].werte[1], 4.5, 1e-9);
      continue;
    }
    // Legs from the corners below to the apex; base at y 4.
    EXPECT_NEAR(l[0].werte[0], 4.5, 1e-9);
    EXPECT_NEAR(l[0].werte[1], 4.0, 1e-9);
    EXPECT_NEAR(l[0].werte[2], 5.0, 1e-9);
    EXPECT_NEAR(l[0].werte[3], 5.0, 1e-9);
    const auto k = zeilen(kdb::TYP_KANTE);
    ASSERT_EQ(k.size(), vorher + f.kanten);
    auto art = [&](std::size_t i) {
      std::int64_t lt = 0;
      Q_LTYPE(lt, E_FELD.I(k[vorher + i], 2));
      return lt;
    };
    EXPECT_EQ(art(0), f.f2 < 0 ? 2 : 1);
    EXPECT_EQ(art(1), f.f2 < 0 ? 2 : 1);
    EXPECT_EQ(art(2), 1);
    EXPECT_NEAR(l[2].werte[1], 4.0, 1e-9);
    if (f.zusatz) {
      EXPECT_NEAR(l[3].werte[1], 4.25, 1e-9);
      EXPECT_EQ(art(3), 1);
    }
  }
}

TEST_F(Skizze, LagerDrehtGegenDenUhrzeigersinn) {
  ASSERT_EQ(STG_LAGER(1, 1, 0, 0.0, 0.0, 90.0, 0.01), 0);
  auto l = alle("LINE");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_NEAR(l[2].werte[0], 1.0, 1e-9);  // base to the right of the apex
  EXPECT_NEAR(l[2].werte[2], 1.0, 1e-9);
}

TEST_F(Skizze, TrapezlastHoehenSeitenUndBeschriftung) {
  const double x[2] = {0.0, 4.0}, y[2] = {0.0, 0.0};
  // 1:100: offset 0.005 -> 0.5, height 0.01 -> 1.
  ASSERT_EQ(STG_TRAPEZLAST(2, x, y, 0.005, 5.0, -10.0, 1.0, 2.0, 1.35, 3, 0.01), 0);
  auto l = alle("LINE");
  ASSERT_GE(l.size(), 2u);
  // Base line 1..3 at 0.5; top: first end half up (+n), second full down.
  EXPECT_NEAR(l[0].werte[0], 1.0, 1e-9);
  EXPECT_NEAR(l[0].werte[1], 0.5, 1e-9);
  EXPECT_NEAR(l[0].werte[2], 3.0, 1e-9);
  EXPECT_NEAR(l[1].werte[1], 1.0, 1e-9);
  EXPECT_NEAR(l[1].werte[3], -0.5, 1e-9);
  EXPECT_EQ(l.size(), 2u + 2 * 4u);  // two arrows
  auto t = alle("TEXT");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(std::string(kbase::trim_right(t[0].text)), "5.00/3/1.35/-10.0");
  EXPECT_NEAR(t[0].werte[0], 2.0, 1e-9);

  // Start beyond the member: a load of zero length at its end; offset 0:
  // both heights towards +n whatever the signs.
  ztest::dxf.clear();
  ASSERT_EQ(STG_TRAPEZLAST(1, x, y, 0.0, -2.0, 0.0, 9.0, 2.0, 0.0, 0, 0.01), 0);
  l = alle("LINE");
  EXPECT_NEAR(l[0].werte[0], 4.0, 1e-9);
  EXPECT_NEAR(l[0].werte[2], 4.0, 1e-9);
  EXPECT_NEAR(l[1].werte[1], 1.0, 1e-9);
  EXPECT_EQ(std::string(kbase::trim_right(alle("TEXT")[0].text)), "-2.00");
}

TEST_F(Skizze, MomentBogenUndOffenerKopf) {
  ASSERT_EQ(STG_MOMENT(1, "M", 2.0, 2.0, 0.01, 0.0, 0.002, 30.0), 0);
  EXPECT_EQ(alle("LINE").size(), 2u);  // the open head
  EXPECT_EQ(alle("TEXT").size(), 1u);
  auto b = alle("ARC");
  ASSERT_EQ(b.size(), 1u);  // centre (2, 2), from (2, 1) to (2, 3)
  EXPECT_NEAR(b[0].werte[0], 2.0, 1e-9);
  EXPECT_NEAR(b[0].werte[1], 2.0, 1e-9);
  auto l = alle("LINE");
  EXPECT_NEAR(l[0].werte[0], 2.0, 1e-9);  // head at the lower end
  EXPECT_NEAR(l[0].werte[1], 1.0, 1e-9);
}

// A wall with d + b = 4.0 and h up to 3.0 asks for 1:100, the plan's own
// scale: the sketch goes to 1:100.1. Editing a position whose sketch scale
// was deleted by hand still draws.
TEST_F(Skizze, SkizzenmassstabGleichDemPlanmassstabUndGeloeschterMassstab) {
  EXPECT_EQ(PLM2NEU(100.0, 12.0, 20.5), 1);  // the plain call refuses
  ST_MODUL.aendern = 0;
  ASSERT_EQ(kmodul::skizzenmassstab(100.0 * std::max((0.24 + 3.76 + 3.0) / 7.0, 1.5 * 3.0 / 4.5), 12.0, 20.5), 0);
  double s = 0;
  ASSERT_EQ(Q_ACTMAS(s), 0);
  EXPECT_NEAR(s, 100.1, 1e-9);

  ASSERT_EQ(MASSTAB_SETZEN(1), 0);
  ASSERT_EQ(PLM2LOE(1), 0);  // the user deleted it
  ST_MODUL.aendern = 1;
  EXPECT_EQ(kmodul::skizzenmassstab(100.0, 12.0, 20.5), 0);
  ASSERT_EQ(Q_ACTMAS(s), 0);
  EXPECT_NEAR(s, 100.1, 1e-9);
  ST_MODUL.aendern = 0;
}

// The symbols in a plan the program made and shows again (looked at: arrow
// heads at the tips, supports below their points, the load with its label).
TEST_F(Skizze, BildImProgramm) {
  namespace fs = std::filesystem;
  const fs::path ordner = testhilfe::tmpdir("skizze_bild");
  auto lauf = [&](const std::string& name, const std::vector<std::string>& zeilen) {
    return winkalmo::zeilen_auf_p("skizze_" + name, ordner, zeilen);
  };
  ASSERT_EQ(lauf("neu", {"datei 1 P:\\BAU", "plneu 7 6 1 eg ]", "plsich", "ende"}).code, 0);
  const std::string datei = (ordner / "BAU.P64").string();
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const double x[2] = {1.0, 5.0}, y[2] = {2.0, 2.0};
  ASSERT_EQ(STG_LAGER(0, 1, 0, 1.0, 2.0, 0.0, 0.005), 0);
  ASSERT_EQ(STG_LAGER(1, -1, 1, 5.0, 2.0, 0.0, 0.005), 0);
  ASSERT_EQ(STG_TRAPEZLAST(2, x, y, 0.004, 5.0, -10.0, 1.0, 2.5, 1.35, 3, 0.01), 0);
  ASSERT_EQ(STG_PFEIL(1, "F = 20 kN", 3.0, 4.5, 3.0, 3.5, 0.003, 30.0), 0);
  ASSERT_EQ(STG_MOMENT(1, "M = 14", 6.5, 3.0, 0.008, 0.0, 0.003, 30.0), 0);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  const std::string bild = (ordner / "skizze.png").string();
  const winkalmo::Lauf l = lauf("bild", {"groesse 1600 1100", "datei 1 P:\\BAU", "plles", "foto " + bild, "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(fs::exists(bild));
  if (const char* z = std::getenv("KALMO_BILD_ZIEL")) fs::copy_file(bild, z, fs::copy_options::overwrite_existing);
}

}  // namespace
