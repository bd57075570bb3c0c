// A line typed at the first wait of a command's prompts carries the answers
// of the prompts after it, whatever kind of prompt waits first; an answer
// that the waiting prompt refuses is said once and the prompt waits again,
// and the rest of the line stays for the prompts that follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "dialogue/auswahl.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "tests/dialogue/dialogtest.h"

namespace {

using dtest::text;

const char kDreiWahl[] = "eins      zwei      drei      ";  // three of 10 characters

class GetippteZeile : public ::testing::Test {
 protected:
  dtest::Umgebung u;
  void SetUp() override {
    P_FELD.clear();
    *kdb::planval.current_scale = 1;
    kdialog::PLANSICHT = {};
    PLAN_MASSSTAEBE = {};
    PLAN_MASSSTAEBE.fangweite = 0.1;
    for (std::size_t i = 0; i < 4; ++i) PLAN_MASSSTAEBE.fenster[1][i] = i % 2 ? 100 : -100;
    kdialog::WERTE.wiedergabe = 0;
    E_FELD.clear();
    E_FELD.anzahl = 20;
    E_FELD.I(17, 1) = 30;
    E_FELD.I(17, 2) = 100000;  // scale 1
    dtest::zeile("");
  }
  // The texts shown on the message line (the last row of the stand-in grid).
  static std::vector<std::string> meldungen() {
    std::vector<std::string> m;
    for (const auto& [zeile, t] : dtest::geschrieben)
      if (zeile == 40 && !t.empty()) m.push_back(t);
    return m;
  }
};

// The first prompt of a command, answered by the first item of a typed line;
// its answer as text.
struct ErsterPrompt {
  const char* name;
  std::string erstes;  // the first item(s) of the typed line
  std::function<std::string()> fragen;
  std::string erwartet;
};

TEST_F(GetippteZeile, EveryAnswerOfATypedLineReachesItsPrompt) {
  const ErsterPrompt faelle[] = {
      {"choice", "2",
       [] {
         std::int64_t w = 1;
         return BSWAHLD("Titel", kDreiWahl, 10, 3, w) == 0 ? std::to_string(w) : "abgebrochen";
       },
       "2"},
      {"yes/no", "2",
       [] {
         std::int64_t a = 0;
         return Q_JN("Sicher ?", a) == 0 ? std::to_string(a) : "abgebrochen";
       },
       "1"},
      {"attribute swatches", "5",
       [] {
         std::int64_t w = 1;
         return BSATTWAHL("Farbe", 6, w) == 0 ? std::to_string(w) : "abgebrochen";
       },
       "5"},
      {"number", "5",
       [] {
         std::int64_t v = 0;
         return BSINT("Anzahl", v, 1, 9) == 0 ? std::to_string(v) : "abgebrochen";
       },
       "5"},
      {"real", "1,5",
       [] {
         double v = 0;
         return BSREAL("Wert", v, 0.0, 9.0) == 0 ? std::to_string(v) : "abgebrochen";
       },
       std::to_string(1.5)},
      {"text", "wort",
       [] {
         std::string t(20, ' ');
         return kdialog::bstext("Name", t, 20) == 0 ? std::string(kbase::trim_right(t)) : "abgebrochen";
       },
       "wort"},
      {"point", "3 4",
       [] {
         double x = 0, y = 0;
         return BSLOC("Punkt", x, y, 0.0, 0.0, 1) == 0 ? std::to_string(x) + " " + std::to_string(y)
                                                        : "abgebrochen";
       },
       std::to_string(3.0) + " " + std::to_string(4.0)},
      {"pick", "17 2 1,5 3,25",
       [] {
         std::int64_t z = 0, t = 0, p = 0, o = 0, g = 0;
         return BSPICK("Element", z, t, p, o, g) == 0 ? std::to_string(z) + " " + std::to_string(p)
                                                       : "abgebrochen";
       },
       "17 2"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    dtest::zeile("");
    dtest::geschrieben.clear();
    dtest::wartezahl = 0;
    dtest::antworten = {text(f.erstes + " 7 abc")};
    EXPECT_EQ(f.fragen(), f.erwartet);
    // The rest of the line answers the prompts that follow, without a wait.
    std::int64_t n = 0;
    EXPECT_EQ(BSINT("Anzahl", n, 1, 9), 0);
    EXPECT_EQ(n, 7);
    std::string t(20, ' ');
    EXPECT_EQ(kdialog::bstext("Name", t, 20), 0);
    EXPECT_EQ(kbase::trim_right(t), "abc");
    EXPECT_EQ(dtest::wartezahl, 1);
    EXPECT_TRUE(dtest::antworten.empty());
    EXPECT_TRUE(meldungen().empty());
  }
}

// At a choice wait: an item that chooses nothing is said once, the
// alternatives are offered again, and what followed it on the typed line
// stays for the prompts after the choice.
TEST_F(GetippteZeile, ARefusedFirstItemIsSaidOnceAndTheChoiceWaitsAgain) {
  struct Fall {
    const char* name;
    std::function<int(std::int64_t&)> waehlen;
    std::string getippt;
    std::string meldung;
  };
  const Fall faelle[] = {
      {"choice, no number", [](std::int64_t& w) { return BSWAHLD("Titel", kDreiWahl, 10, 3, w); }, "WAND 7",
       "falsche Eingabe"},
      {"choice, out of range", [](std::int64_t& w) { return BSWAHLD("Titel", kDreiWahl, 10, 3, w); }, "9 7",
       kbase::L1("Eingabe außerhalb der zul. Grenzen:  1  3")},
      {"swatches, no number", [](std::int64_t& w) { return BSATTWAHL("Schraffur", 3, w); }, "x 7",
       "falsche Eingabe"},
      {"swatches, out of range", [](std::int64_t& w) { return BSATTWAHL("Schraffur", 3, w); }, "10 7",
       kbase::L1("Eingabe außerhalb der zul. Grenzen:  1  9")},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    dtest::zeile("");
    dtest::geschrieben.clear();
    dtest::wartezahl = 0;
    dtest::antworten = {text(f.getippt), text("2")};
    std::int64_t w = 1;
    ASSERT_EQ(f.waehlen(w), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(dtest::wartezahl, 2);
    EXPECT_EQ(meldungen(), std::vector<std::string>{f.meldung});
    std::int64_t n = 0;
    EXPECT_EQ(BSINT("Anzahl", n, 1, 9), 0);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(dtest::wartezahl, 2);
  }
}

// Markers typed at a choice wait act as typed ahead: "]" breaks the choice
// off, "[" offers the alternatives again.
TEST_F(GetippteZeile, MarkersTypedAtAChoiceWait) {
  dtest::antworten = {text("] 7")};
  std::int64_t w = 1;
  EXPECT_EQ(BSWAHLD("Titel", kDreiWahl, 10, 3, w), 1);
  dtest::zeile("");
  dtest::wartezahl = 0;
  dtest::antworten = {text("[ 7"), text("3")};
  ASSERT_EQ(BSWAHLD("Titel", kDreiWahl, 10, 3, w), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(dtest::wartezahl, 2);
  std::int64_t n = 0;
  EXPECT_EQ(BSINT("Anzahl", n, 1, 9), 0);
  EXPECT_EQ(n, 7);
}

}  // namespace
