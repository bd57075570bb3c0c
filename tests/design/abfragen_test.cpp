// Choice queries and the calculator answered from the type-ahead line, as a
// typed command line answers them.
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "design/anmelden.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "tests/design/stb_test.h"

using stbtest::Stb;

namespace {

using I = std::int64_t;

void tippen(const std::string& zeile) { KOMMANDOZEILE.setzen(zeile); }
std::string meldung() { return std::string(kbase::trim_right(kdialog::melde_puffer())); }

TEST_F(Stb, DesignCodeChoiceGivesTwoForTheSupersededCode) {
  I code = 3;
  tippen("1");
  EXPECT_EQ(STBQ_NORM(code), 0);
  EXPECT_EQ(code, 2);
  tippen("4");
  EXPECT_EQ(STBQ_NORM(code), 0);
  EXPECT_EQ(code, 4);
  tippen("]");
  EXPECT_EQ(STBQ_NORM(code), 1);
  EXPECT_EQ(code, 4);
}

TEST_F(Stb, QueriesPreselectPassedOrRememberedChoice) {
  I klasse = 22;
  tippen("]");
  EXPECT_EQ(STBQ_BETON("Beton", klasse), 1);
  EXPECT_EQ(klasse, 22);
  tippen("11");
  EXPECT_EQ(STBQ_BETON("Beton", klasse), 0);
  EXPECT_EQ(klasse, 60);
  I stahl = 500;
  tippen("4");
  EXPECT_EQ(STBQ_BETONSTAHL(stahl), 0);
  EXPECT_EQ(stahl, 4);
  // Free values: "beliebig" asks the number, a fixed entry sets it.
  double rho = 0;
  tippen("1 45");
  EXPECT_EQ(STBQ_STOSSANTEIL(rho), 0);
  EXPECT_EQ(rho, 45.0);
  tippen("4");
  EXPECT_EQ(STBQ_STOSSANTEIL(rho), 0);
  EXPECT_EQ(rho, 80.0);
  I n = 0;
  tippen("11 15");
  EXPECT_EQ(STBQ_ZAEHLEN_AB_0("Anzahl", n), 0);
  EXPECT_EQ(n, 15);
  tippen("12");
  EXPECT_EQ(STBQ_ZAEHLEN_AB_0("Anzahl", n), 0);
  EXPECT_EQ(n, 0);
  // A cleared output stays cleared on cancel.
  I nq = 2;
  tippen("]");
  EXPECT_EQ(STBQ_NQST(nq), 1);
  EXPECT_EQ(nq, 0);
  // A blank row of the diameter list is no choice: asked again.
  double d = 0;
  tippen("20 3");
  EXPECT_EQ(STBQ_DMS("Durchmesser", d), 0);
  EXPECT_EQ(d, 10.0);
  tippen("31");
  EXPECT_EQ(STBQ_DMM("Durchmesser", d), 0);
  EXPECT_EQ(d, 6.0);
  std::string t(10, ' ');
  STBQ_TX_BETON(-4, t);
  EXPECT_EQ(t, "C20/25    ") << "no text for the negated codes";
}

TEST_F(Stb, CalculatorCancelLeavesNoMessageAndTheMaterial) {
  STB_SET_MATERIAL(40, -420, 3, 1, 1.3, 1.0, 2);
  kdialog::melde_puffer_leeren();
  tippen("1 4 1 1 ]");
  EXPECT_EQ(STB_HILFSPROGRAMME(), 0);
  EXPECT_EQ(meldung(), "");
  tippen("1 4 1 1 4 1");
  EXPECT_EQ(STB_HILFSPROGRAMME(), 0);
  EXPECT_EQ(meldung(), "lb,rqd = 0.490 m");
  EXPECT_EQ(STB_ZUSTAND.beton, 40);
  EXPECT_EQ(STB_ZUSTAND.stahl, -420);
  EXPECT_EQ(STB_ZUSTAND.gamma_c, 1.3);
  // Menu line 6 holds no tool: the menu is asked again.
  tippen("6 2 4 2 1 4 1 1 2 2 2 1 2 5 0.15 0 0");
  EXPECT_EQ(STB_HILFSPROGRAMME(), 0);
  EXPECT_EQ(kbase::to_utf8(meldung()), "lb,eq = nicht zulässig") << "hook in compression under code 3";
}

TEST_F(Stb, CalculatorLapOfMeshesAndExposureClasses) {
  // B500A-M ⌀6 (row 31), two-plane lap, axis spacing 0.15, as 1.88, ratio 1.0.
  tippen("3 4 5 1 31 2 1 0.15 1.88 2");
  EXPECT_EQ(STB_HILFSPROGRAMME(), 0);
  EXPECT_EQ(kbase::to_utf8(meldung()), "l0 = 0.250 m");
  kstb::MODULE.expo = [](I art, I i, std::string& code, std::string& wahl, std::string& beschr) {
    static const char* beton[] = {"XC0", "XC1", "XC2", "XC3", "XC4"};
    static const char* stahl[] = {"XD1", "XD2"};
    if (i > (art == 1 ? 5 : 2)) return false;
    code = art == 1 ? beton[i - 1] : stahl[i - 1];
    wahl = code + " Klasse";
    beschr = code + " Beschreibung";
    return true;
  };
  tippen("12 5 1");
  EXPECT_EQ(STB_HILFSPROGRAMME(), 0);
  EXPECT_EQ(kbase::to_utf8(meldung()),
            "Mindestbetongüte = 30  Mindestbetondeckung c,min(cm) = 4.0  Vorhaltemaß(cm) = 1.5");
  // Soil pressure refused by its table: result 1.
  kstb::MODULE.gb_zulsigma = [](I, I, double, double, double, double, double, double&) { return 1; };
  tippen("13 1 0.5 1.0 1.0 0");
  EXPECT_EQ(STB_HILFSPROGRAMME(), 1);
  kstb::MODULE.gb_zulsigma = [](I, I, double, double, double, double b, double, double& s) {
    s = 100.0 * b;
    return 0;
  };
  tippen("13 1 0.5 2.0 0 0");
  EXPECT_EQ(STB_HILFSPROGRAMME(), 0);
  EXPECT_EQ(meldung(), "zul. Bodenpressung = 200.000 kN/m2");
}

// The design code lives in the plan header (word 394): unpacking a header
// hands it to the code state.
TEST_F(Stb, PlanHeaderHandsItsDesignCodeToTheState) {
  kstb::anmelden();
  const PLANKOPF_t vorher = PLANKOPF;
  PLANKOPF.zeilen = kdb::kKopfWorte;
  PLANKOPF.datenversion = 2500;
  kdb::kopf_setzen_i8(394, 4);
  PLANKOPF_PACKEN(0);
  I c = 2;
  STB_SET_NORM(c);
  PLANKOPF_ENTPACKEN(0);
  EXPECT_EQ(STB_ZUSTAND.norm, 4);
  // The bar program travels in word 400.
  STAHL_KATALOG.programm = 3;
  PLANKOPF_PACKEN(0);
  STAHL_KATALOG.programm = 1;
  PLANKOPF_ENTPACKEN(0);
  EXPECT_EQ(STAHL_KATALOG.programm, 3);
  STAHL_KATALOG.programm = 1;
  PLANKOPF = vorher;
}

}  // namespace
