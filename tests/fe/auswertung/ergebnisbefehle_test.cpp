// The reset of the evaluation's drawing state: segment flags, result-object
// counter and picture flag reset, also when the plan check then fails.
#include "fe/auswertung/ergebnisbefehle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/system/errorfile.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"
#include "plans/projekt.h"
#include "tests/drawing/zeichentest.h"

namespace {

class AwRissMuell : public ztest::ZeichenTest {
 protected:
  // Both structs are globals that the test changes, so they return to their defaults for the tests
  // that follow.
  void TearDown() override {
    AUSW_ZUSTAND = {};
    AUSW_WEITERE = {};
    ZeichenTest::TearDown();
  }
};

TEST_F(AwRissMuell, ResetsAndChecksThePlan) {
  for (const bool projekt : {true, false}) {
    SCOPED_TRACE(projekt);
    // Each start value differs from the one expected after the call (7 against 1, 1 against 0) and
    // is set anew per pass, so leftovers cannot satisfy the checks.
    AUSW_WEITERE.ergebnis_objekt = 7;
    AUSW_ZUSTAND.bild_gesetzt = 1;
    CTXAL.flag[1] = CTXAL.flag[2] = 1;
    // Nothing in the loop restores the path, so the pass with a project must come first.
    if (!projekt) PROJEKTPFADE.projektdatei.clear();
    FEHLERDATEI_START();
    EXPECT_EQ(MUELL(), projekt ? 0 : 1);
    EXPECT_EQ(AUSW_WEITERE.ergebnis_objekt, 1);
    EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 0);
    EXPECT_EQ(CTXAL.flag[1], 0);
    EXPECT_EQ(CTXAL.flag[2], 0);
    std::ifstream f(kdialog::fehlerdatei_pfad());
    const std::string t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Checks both directions: the entry must appear without a project and be absent with one.
    EXPECT_EQ(t.find("<AUSW> MUELL") != std::string::npos, !projekt) << t;
  }
}

}  // namespace
