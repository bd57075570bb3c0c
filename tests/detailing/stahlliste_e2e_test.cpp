// The schedule presets typed into the running WinKALMO64.
#include <algorithm>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;

namespace {

// "alles": ⌀12, VB_I, one bar, B500A-S, C25/30, erf./vorh. As 1.0, tension;
// then the bar programme kept and a cancelled menu. The 640-pixel message
// line shows the start of the lengths line.
TEST(StahllisteImProgramm, PresetsShowTheirLengths) {
  Lauf l = starten("sl_vorbelegen", "zeile SL_VORBELEGEN 10 4 1 1 1 4 2 1\n"
                                    "zeile SL_VORBELEGEN 11 1\n"
                                    "zeile SL_VORBELEGEN ]\n"
                                    "zeile ende\n");
  EXPECT_EQ(l.code, 0);
  const auto t = texte(l);
  EXPECT_EQ(std::count(t.begin(), t.end(), "As = 1.131 cm2    lb,rqd = 0.49 m    lb,eq = 0.49 m    l0"), 1)
      << testing::PrintToString(t);
  EXPECT_TRUE(enthaelt(l, "EINGABE: ende"));
}

}  // namespace
