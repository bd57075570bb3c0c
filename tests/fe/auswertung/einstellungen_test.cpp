// The settings commands of the evaluation and its load-case, step and layer
// choices, answered from the type-ahead line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/zustand.h"
#include "platform/skript.h"
#include "tests/drawing/zeichentest.h"
#include "tests/testordner.h"

namespace {

using I8 = std::int64_t;

class Einstellungen : public ztest::ZeichenTest {
 protected:
  AUSW_ZUSTAND_t alt_;
  HOEHENLINIEN_ZUSTAND_t alt_hl_;
  void SetUp() override {
    ZeichenTest::SetUp();
    alt_ = AUSW_ZUSTAND;
    alt_hl_ = HOEHENLINIEN_ZUSTAND;
    AUSW_ZUSTAND = AUSW_ZUSTAND_t{};
  }
  void TearDown() override {
    AUSW_ZUSTAND = alt_;
    HOEHENLINIEN_ZUSTAND = alt_hl_;
    AUSW_MODELL = AUSW_MODELL_t{};
    AUSW_GRUPPEN = AUSW_GRUPPEN_t{};
    ZeichenTest::TearDown();
  }
  // The choice lines of the transcript while f runs (the choice shown, the
  // answers given by `antworten`).
  template <class F>
  static std::vector<std::string> wahlzeilen(F f) {
    const std::string datei = testhilfe::prozessordner() + "einstellungen_protokoll.txt";
    EXPECT_TRUE(kshell::protokoll_oeffnen(datei));
    f();
    kshell::protokoll_schliessen();
    std::ifstream in(datei);
    std::vector<std::string> z;
    for (std::string s; std::getline(in, s);)
      if (s.rfind("WAHL", 0) == 0) z.push_back(s);
    return z;
  }
};

// Angles are typed in degrees and kept times 0.01745329251994; a cancel
// keeps what was entered before it.
TEST_F(Einstellungen, ViewPointInDegreesAndCancelKeepsTheFirstValue) {
  dtest::zeile("90 ]");
  EXPECT_EQ(AW_STANDPUNKT(), 0);
  EXPECT_DOUBLE_EQ(AUSW_ZUSTAND.xb, 90 * 0.01745329251994);
  EXPECT_NEAR(AUSW_ZUSTAND.xb, 1.5707963267946, 1e-12);
  EXPECT_EQ(AUSW_ZUSTAND.yb, 0.0);
  EXPECT_EQ(AUSW_ZUSTAND.zb, 0.0);
}

// The rotation step starts shown as 0.2 (degrees of the stored radians).
TEST_F(Einstellungen, RotationStepOffersPointTwo) {
  dtest::zeile("");
  dtest::antworten = {dtest::text("\n")};
  EXPECT_EQ(AW_WEGINKREMENT(), 0);
  ASSERT_EQ(dtest::vorgaben.size(), 1u);
  EXPECT_EQ(std::string(kbase::trim_right(dtest::vorgaben[0])), "0.2");
  EXPECT_DOUBLE_EQ(AUSW_ZUSTAND.weg_inkrement, 0.2 * 0.01745329251994);
}

// The commands whose cancel is a failure, and those for which it is not.
TEST_F(Einstellungen, CancelResults) {
  struct Fall {
    int (*befehl)();
    int ergebnis;
  };
  AUSW_ZUSTAND.db_kopf[9] = 2;
  for (const Fall& f : {Fall{&AW_MINIMUM, 1}, Fall{&AW_MIN_DEHNUNG, 1}, Fall{&AW_MIN_QUERKRAFT, 1},
                        Fall{&AW_GRUNDBEWEHRUNG, 1}, Fall{&AW_VERZERRUNG, 1}, Fall{&AW_LASTFAKTOR, 0},
                        Fall{&AW_ZAHLENFAKTOR, 0}, Fall{&AW_RICHTUNG, 0}, Fall{&AW_QUERSCHNITT, 0},
                        Fall{&AW_FEKNOTEN, 0}, Fall{&AW_HOEHENLINIEN, 0}, Fall{&AW_VEKTORWINKEL, 0},
                        Fall{&AWSET5, 0}, Fall{&AW_SPANNUNG_DEHNUNG, 0}}) {
    dtest::zeile("]");
    EXPECT_EQ(f.befehl(), f.ergebnis);
  }
  // A cancel at the second reinforcement prompt fails too; the first value
  // stays.
  dtest::zeile("2.5 ]");
  EXPECT_EQ(AW_GRUNDBEWEHRUNG(), 1);
  EXPECT_EQ(AUSW_ZUSTAND.grundbew_x, 2.5);
}

// Command 16 preselects "Schub": a cancel leaves that code.
TEST_F(Einstellungen, StressQuantityCancelledLeavesTen) {
  AUSW_ZUSTAND.auswahl = 3;
  dtest::zeile("]");
  EXPECT_EQ(AW_AUSWAHL_SPANNUNG(), 0);
  EXPECT_EQ(AUSW_ZUSTAND.auswahl, 10);
  dtest::zeile("12 4 1.5 2");
  EXPECT_EQ(AW_AUSWAHL_SPANNUNG(), 0);
  EXPECT_EQ(AUSW_ZUSTAND.auswahl, 12);
  EXPECT_EQ(AUSW_ZUSTAND.ipunkt, 4);
  EXPECT_EQ(AUSW_ZUSTAND.min_darstellung, 1.5);
  EXPECT_EQ(AUSW_ZUSTAND.oben_unten, 2);
}

TEST_F(Einstellungen, MomentChoiceSetsCodeAndTopBottom) {
  struct Fall {
    const char* zeile;
    I8 auswahl, oben_unten, ipunkt;
    double minimum;
  };
  for (const Fall& f : {Fall{"1", 1, 0, 1, 0.0}, Fall{"2 7", 11, 0, 7, 0.0}, Fall{"3 5.5", 15, 1, 1, 5.5},
                        Fall{"4 -2", 15, 2, 1, -2.0}, Fall{"6 1", 15, 3, 1, 1.0},
                        Fall{"5 3 0.5 2", 12, 2, 3, 0.5}}) {
    AUSW_ZUSTAND.min_darstellung = 0.0;
    dtest::zeile(f.zeile);
    EXPECT_EQ(AW_AUSWAHL_MOMENTE(), 0);
    EXPECT_EQ(AUSW_ZUSTAND.auswahl, f.auswahl) << f.zeile;
    EXPECT_EQ(AUSW_ZUSTAND.oben_unten, f.oben_unten) << f.zeile;
    EXPECT_EQ(AUSW_ZUSTAND.ipunkt, f.ipunkt) << f.zeile;
    EXPECT_EQ(AUSW_ZUSTAND.min_darstellung, f.minimum) << f.zeile;
  }
}

TEST_F(Einstellungen, DeformationDisplayDirections) {
  struct Fall {
    I8 isys, nlstep;
    const char* zeile;
    I8 darstellung, maximum, zahl;
  };
  for (const Fall& f : {Fall{3, 3, "2 4", 2, 4, 2}, Fall{3, 3, "2 1", 2, 1, 1}, Fall{3, 3, "2 6", 2, 6, 3},
                        Fall{3, 1, "2 2", 2, 5, 4}, Fall{3, 1, "2 1", 2, 5, 3}, Fall{4, 1, "2 2", 2, 5, 2},
                        Fall{3, 2, "1", 1, 5, 3}, Fall{4, 2, "1", 1, 0, 0}}) {
    AUSW_ZUSTAND = AUSW_ZUSTAND_t{};
    AUSW_ZUSTAND.isys = f.isys;
    AUSW_ZUSTAND.db_kopf[5] = f.nlstep;
    AUSW_ZUSTAND.verf_richtung_zahl = 1;
    if (f.isys == 3 && f.nlstep == 1) AUSW_ZUSTAND.verf_richtung_zahl = 3;
    dtest::zeile(f.zeile);
    EXPECT_EQ(AW_VERFORMUNG_DARST(), 0);
    EXPECT_EQ(AUSW_ZUSTAND.verf_darstellung, f.darstellung) << f.zeile;
    EXPECT_EQ(AUSW_ZUSTAND.verf_richtung_max, f.maximum) << f.isys << " " << f.zeile;
    EXPECT_EQ(AUSW_ZUSTAND.verf_richtung_zahl, f.zahl) << f.isys << " " << f.zeile;
  }
}

TEST_F(Einstellungen, ContourChoicesMarkTheKindAsNew) {
  AUSW_ZUSTAND.hl_neu = 0;
  dtest::zeile("2 4");
  EXPECT_EQ(AW_HOEHENLINIEN_SPANNUNG(), 0);
  EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_art, 2);
  EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_groesse, 4);
  EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_typ, 2);
  EXPECT_EQ(AUSW_ZUSTAND.hl_neu, -1);
  // A cancel at the quantity changes neither the kind nor the flag.
  AUSW_ZUSTAND.hl_neu = 0;
  dtest::zeile("1 ]");
  EXPECT_EQ(AW_HOEHENLINIEN(), 0);
  EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_typ, 2);
  EXPECT_EQ(AUSW_ZUSTAND.hl_neu, 0);
  dtest::zeile("1 5");
  EXPECT_EQ(AW_HOEHENLINIEN(), 0);
  EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_typ, 1);
}

TEST_F(Einstellungen, LoadCaseChoiceOffersTheSuperpositionLast) {
  I8 lf = 1;
  dtest::zeile("");
  dtest::antworten = {dtest::text("4")};
  const auto z = wahlzeilen([&] { EXPECT_EQ(AW_LASTFALL_WAHL(lf, 3), 0); });
  EXPECT_EQ(lf, 4);
  EXPECT_EQ(z, (std::vector<std::string>{"WAHL: Lastfall", "WAHL 1 LF1", "WAHL 2 LF2", "WAHL 3 LF3",
                                         "WAHL 4 Überlagerung"}));
  // From 20 load cases on a number, the superposition being 26 of 25.
  lf = 1;
  dtest::zeile("26");
  EXPECT_EQ(AW_LASTFALL_WAHL(lf, 25), 0);
  EXPECT_EQ(lf, 26);
  // Without the superposition the last load case is the limit.
  lf = 9;
  dtest::zeile("");
  dtest::antworten = {dtest::text("2")};
  const auto e = wahlzeilen([&] { EXPECT_EQ(AW_LASTFALL_EINZEL(lf, 2), 0); });
  EXPECT_EQ(e, (std::vector<std::string>{"WAHL: Lastfall", "WAHL 1 LF1", "WAHL 2 LF2"}));
  EXPECT_EQ(lf, 2);
  dtest::zeile("]");
  EXPECT_EQ(AW_LASTFALL_EINZEL(lf, 2), 1);
}

TEST_F(Einstellungen, LayerChoiceEntries) {
  AUSW_ZUSTAND.lamelle = 1;
  dtest::zeile("");
  dtest::antworten = {dtest::text("6")};
  auto z = wahlzeilen([] { EXPECT_EQ(AW_LAMELLE(2, 3, 1), 0); });
  EXPECT_EQ(z, (std::vector<std::string>{"WAHL: Welche Lamelle", "WAHL 1 BE1", "WAHL 2 BE2", "WAHL 3 St1",
                                         "WAHL 4 St2", "WAHL 5 St3", "WAHL 6 Schnittgrößen"}));
  EXPECT_EQ(AUSW_ZUSTAND.lamelle, 6);
  dtest::antworten = {dtest::text("2")};
  z = wahlzeilen([] { EXPECT_EQ(AW_LAMELLE(2, 3, 0), 0); });
  EXPECT_EQ(z, (std::vector<std::string>{"WAHL: Welche Lamelle", "WAHL 1 BE1", "WAHL 2 BE2"}));
  EXPECT_EQ(AUSW_ZUSTAND.lamelle, 2);
}

// The load step: a list of the step numbers below 20 steps (the incoming
// step preselected), a number from 20 on with the last step offered; a
// cancel is no failure.
TEST_F(Einstellungen, LoadStepChoice) {
  AUSW_ZUSTAND.db_kopf[5] = 3;
  I8 s = 2;
  dtest::zeile("");
  dtest::antworten = {dtest::text("3")};
  const auto z = wahlzeilen([&] { EXPECT_EQ(AW_LASTSCHRITT_WAHL(s), 0); });
  EXPECT_EQ(z, (std::vector<std::string>{"WAHL: Lastschritt", "WAHL 1 1", "WAHL 2 2", "WAHL 3 3"}));
  EXPECT_EQ(s, 3);
  AUSW_ZUSTAND.db_kopf[5] = 25;
  s = 2;
  dtest::zeile("");
  dtest::antworten = {dtest::text("\n")};
  EXPECT_EQ(AW_LASTSCHRITT_WAHL(s), 0);
  EXPECT_EQ(s, 25);
  dtest::zeile("]");
  EXPECT_EQ(AW_LASTSCHRITT_WAHL(s), 0);
}

// A group of two quads sharing the edge of nodes 2 and 5, shrunk towards
// the reference point (0, 0, 0).
class Schrumpfen : public Einstellungen {
 protected:
  void modell(I8 typ, std::vector<std::vector<I8>> elemente) {
    auto& z = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    z.db_kopf[1] = 6;
    z.db_kopf[9] = 1;
    AUSW_GRUPPEN.npar[1][1] = typ;
    m.x = {0, 0, 1, 2, 0, 1, 2};
    m.y = {0, 0, 0, 0, 1, 1, 1};
    m.z = {0, 0, 0, 0, 0, 0, 0};
    m.gpoint = {0, 1, I8(elemente.size()) + 1};
    m.ipoint = {0};
    m.inz = {0};
    for (auto& e : elemente) {
      m.ipoint.push_back(I8(m.inz.size()));
      m.inz.insert(m.inz.end(), e.begin(), e.end());
    }
    m.ipoint.push_back(I8(m.inz.size()));
  }
};

TEST_F(Schrumpfen, FactorsMoveEverySharedNodeOnce) {
  struct Fall {
    double f;
    std::vector<double> x;
  };
  for (const Fall& fall : {Fall{1.0, {0, 0, 1, 2, 0, 1, 2}}, Fall{0.0, {0, 0, 0, 0, 0, 0, 0}},
                           Fall{0.5, {0, 0, 0.5, 1, 0, 0.5, 1}}}) {
    modell(13, {{1, 2, 5, 4}, {2, 3, 6, 5}});
    dtest::zeile("1 0 0 0 " + std::to_string(fall.f));
    EXPECT_EQ(AWSET5(), 0);
    EXPECT_EQ(AUSW_MODELL.x, fall.x) << fall.f;
    if (fall.f == 0.0) {
      EXPECT_EQ(AUSW_MODELL.y, (std::vector<double>(7, 0.0)));
    }
  }
}

TEST_F(Schrumpfen, NodeCountTheTypeDoesNotAllowEndsTheShrink) {
  // Type 4: a 2-node element, then one of 6 nodes.
  modell(4, {{1, 2}, {2, 3, 4, 5, 6, 1}});
  dtest::zeile("1 0 0 0 0");
  EXPECT_EQ(AWSET5(), 1);
  // The first element's nodes stay moved.
  EXPECT_EQ(AUSW_MODELL.x, (std::vector<double>{0, 0, 0, 2, 0, 1, 2}));
  // Elements of type 7 are checked but not moved.
  modell(7, {{1, 2, 5, 4}});
  dtest::zeile("1 0 0 0 0");
  EXPECT_EQ(AWSET5(), 0);
  EXPECT_EQ(AUSW_MODELL.x, (std::vector<double>{0, 0, 1, 2, 0, 1, 2}));
}

TEST(Schrumpftabelle, ColumnsByTypeAndNodeCount) {
  struct Fall {
    I8 typ, n;
    int spalte;
  };
  for (const Fall& f : {Fall{2, 4, 1}, Fall{2, 8, 2}, Fall{2, 9, 2}, Fall{2, 20, 12}, Fall{2, 25, 9},
                        Fall{2, 16, 1}, Fall{3, 4, 1}, Fall{3, 12, 2}, Fall{4, 5, 11}, Fall{4, 6, 0},
                        Fall{7, 10, 10}, Fall{7, 5, 0}, Fall{8, 12, 8}, Fall{9, 4, 7}, Fall{9, 5, 0},
                        Fall{13, 4, 1}})
    EXPECT_EQ(kausw::schrumpf_spalte(f.typ, f.n), f.spalte) << f.typ << " " << f.n;
  EXPECT_EQ(kausw::schrumpf_position(10, 4), 9);
  EXPECT_EQ(kausw::schrumpf_position(8, 2), 0);
  EXPECT_EQ(kausw::schrumpf_position(6, 4), 0);
}

}  // namespace
