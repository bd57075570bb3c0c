// The menu "Netz addieren" of the plate and membrane models: typed-ahead
// choices, the polygon parameters, the shared submenu choice, the guards.
#include "fe/netz/netzbefehle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/system/fe_modell.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "platform/dienste.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

class FeNetzAddieren : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
    kfe::befehle_anmelden();
    kfe::netzbefehle_anmelden();
    kfe::NETZ_WAHL = {};
    FE_MODELL.FE_MODELLART = 0;
  }
  void TearDown() override {
    kfe::NETZ_WAHL = {};
    FeTest::TearDown();
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
};

// 3 then 4 typed ahead choose "Polygon generieren", "Viereck": the macro
// generator meshes the rectangle without either menu waiting.
TEST_F(FeNetzAddieren, VorausGetipptMakroviereck) {
  for (std::int64_t befehl : {1, 41}) {
    FE_MODELL.FE_MODELLART = befehl == 1 ? 0 : 1;
    const auto vorher = zeilen(310).size();
    dtest::zeile("3 4 0 0 2 0 2 1 0 1 ]");
    EXPECT_EQ(SUBPLAT(befehl), 0);
    EXPECT_TRUE(dtest::wahl_starts.empty());
    EXPECT_EQ(zeilen(310).size() - vorher, 8u) << befehl;
    EXPECT_EQ(kfe::NETZ_WAHL.haupt, 3);
    EXPECT_EQ(kfe::NETZ_WAHL.unter, 4);
  }
}

// "Polygonparameter" sets one word, leaves the other and meshes nothing.
TEST_F(FeNetzAddieren, PolygonparameterSetztEinWort) {
  struct {
    int eintrag;
    std::int64_t vorher_v, vorher_s, v, s;
  } faelle[] = {{1, 0, 0, 1, 0}, {2, 1, 1, 0, 1}, {3, 0, 0, 0, 1}, {4, 1, 1, 1, 0}};
  for (const auto& f : faelle) {
    FE_GLOBALS.FE_POLY_VIERECKE = f.vorher_v;
    FE_GLOBALS.FE_POLY_VERSCHMELZEN = f.vorher_s;
    dtest::zeile("3 7 " + std::to_string(f.eintrag));
    EXPECT_EQ(NETZ_ADDIEREN_PLATTE(), 0) << f.eintrag;
    EXPECT_EQ(FE_GLOBALS.FE_POLY_VIERECKE, f.v) << f.eintrag;
    EXPECT_EQ(FE_GLOBALS.FE_POLY_VERSCHMELZEN, f.s) << f.eintrag;
    EXPECT_EQ(kfe::NETZ_WAHL.parameter, f.eintrag);
    EXPECT_TRUE(zeilen(310).empty());
  }
  // Cancelled: no word changes, status 0.
  FE_GLOBALS.FE_POLY_VIERECKE = FE_GLOBALS.FE_POLY_VERSCHMELZEN = 1;
  dtest::zeile("3 7");
  dtest::antworten.push_back(dtest::abbruch());
  EXPECT_EQ(NETZ_ADDIEREN_PLATTE(), 0);
  EXPECT_EQ(FE_GLOBALS.FE_POLY_VIERECKE, 1);
  EXPECT_EQ(FE_GLOBALS.FE_POLY_VERSCHMELZEN, 1);
}

// The number shared by "Polygon generieren" and "Kreis generieren": a click
// beside the entries takes the preselected one, a number outside the menu preselects the
// first; a cancelled menu leaves the number.
TEST_F(FeNetzAddieren, GemeinsameUnterwahl) {
  struct {
    const char* haupt;
    std::int64_t vorher, nachher;
  } faelle[] = {{"4", 5, 1}, {"4", 2, 2}, {"3", 2, 2}, {"3", 7, 7}};
  for (const auto& f : faelle) {
    kfe::NETZ_WAHL.unter = f.vorher;
    FE_GLOBALS.FE_POLY_VIERECKE = 1;
    dtest::zeile(f.haupt);
    dtest::antworten.push_back(dtest::position(1e6, 1e6));
    dtest::antworten.push_back(dtest::abbruch());
    EXPECT_EQ(NETZ_ADDIEREN_PLATTE(), 0) << f.haupt << " " << f.vorher;
    EXPECT_EQ(kfe::NETZ_WAHL.unter, f.nachher) << f.haupt << " " << f.vorher;
    EXPECT_TRUE(zeilen(310).empty());
    dtest::antworten.clear();
  }
  kfe::NETZ_WAHL.unter = 5;
  dtest::zeile("4");
  dtest::antworten.push_back(dtest::abbruch());
  EXPECT_EQ(NETZ_ADDIEREN_PLATTE(), 0);
  EXPECT_EQ(kfe::NETZ_WAHL.unter, 5);
}

// The model-kind guard refuses before any menu; undefined lets both run.
TEST_F(FeNetzAddieren, Modellart) {
  static std::vector<std::string> boxen;
  kshell::meldung_haken = [](int, const std::string& t) { boxen.push_back(t); };
  struct {
    std::int64_t modell, befehl;
    int status;
    const char* box;
  } faelle[] = {{1, 1, 1, "Diese Funktion gilt nur für Plattenelemente"},
                {0, 41, 1, "Diese Funktion gilt nur für Scheibenelemente"},
                {-1, 1, 0, nullptr},
                {-1, 41, 0, nullptr},
                {0, 1, 0, nullptr},
                {1, 41, 0, nullptr}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.modell) + " " + std::to_string(f.befehl));
    boxen.clear();
    FE_MODELL.FE_MODELLART = f.modell;
    FE_GLOBALS.FE_POLY_VIERECKE = 1;
    dtest::zeile("3 7 2");
    std::int64_t n = f.befehl;
    EXPECT_EQ(SUBPLAT(n), f.status);
    EXPECT_EQ(FE_MODELL.FE_MODELLART, f.modell);
    // Refused: no menu took the typed choices.
    EXPECT_EQ(FE_GLOBALS.FE_POLY_VIERECKE, f.box ? 1 : 0);
    if (f.box) {
      EXPECT_EQ(boxen, std::vector<std::string>{kbase::L1(f.box)});
    } else {
      EXPECT_TRUE(boxen.empty());
    }
    dtest::zeile("");
  }
  kshell::meldung_haken = nullptr;
}

// "3 6": the general polygon, its points, the input ended, Laplace: the
// rectangle meshed, status 0.
TEST_F(FeNetzAddieren, AllgemeinesPolygon) {
  dtest::zeile("3 6 0 0 2 0 2 1 0 1 ] 1");
  EXPECT_EQ(NETZ_ADDIEREN_PLATTE(), 0);
  EXPECT_FALSE(gezeigt(kbase::L1("Kommando in dieser Ausbaustufe nicht")));
  EXPECT_GE(zeilen(310).size(), 8u);
}

}  // namespace
