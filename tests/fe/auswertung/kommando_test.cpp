// The evaluation's command group 33: which numbers need a model, which do
// nothing, what a command not held yet says, and that no command leaves its
// drawing attributes in the plan's presets.
#include "fe/auswertung/kommando.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/planblocks.h"
#include "fe/auswertung/zustand.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "tests/dialogue/dialogtest.h"

namespace {

int g_laeufe = 0;
int g_antwort = 0;

struct AuswKommando : ::testing::Test {
  dtest::Umgebung u;
  decltype(kausw::AUSW_BEFEHLE) befehle = kausw::AUSW_BEFEHLE;
  AUSW_ZUSTAND_t zustand = AUSW_ZUSTAND;
  void SetUp() override {
    kausw::kommandos_anmelden();
    g_laeufe = 0;
    g_antwort = 0;
    PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
    kdb::plan_name_setzen("EG");
  }
  void TearDown() override {
    kausw::AUSW_BEFEHLE = befehle;
    AUSW_ZUSTAND = zustand;
    kdb::plan_name_setzen("");
    PROJEKTPFADE.projektdatei.clear();
  }
  static int zaehlen() {
    ++g_laeufe;
    return g_antwort;
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
  static int kommando(std::int64_t n) { return AUSW_KOMMANDO(n); }
};

}  // namespace

// Without a model every command but 1, 57, 58 and 59 refuses with the
// request to read a model first, also the numbers that name no command;
// numbers outside 1..59 answer silently.
TEST_F(AuswKommando, OhneModell) {
  AUSW_ZUSTAND.modell_geladen = 0;
  for (std::int64_t n : {0, -4}) EXPECT_EQ(kommando(n), 1) << n;
  for (std::int64_t n : {60, 99}) EXPECT_EQ(kommando(n), 0) << n;
  EXPECT_TRUE(dtest::gezeigt().empty());
  for (std::int64_t n = 2; n <= 56; ++n) {
    SCOPED_TRACE(n);
    dtest::geschrieben.clear();
    kausw::AUSW_BEFEHLE[std::size_t(n)] = &zaehlen;
    EXPECT_EQ(kommando(n), 1);
    EXPECT_TRUE(gezeigt("Erst MicroSULM-Eingabedatei einlesen"));
  }
  EXPECT_EQ(g_laeufe, 0);
}

// With a model: the numbers without a command do nothing, a command not held
// yet says so and fails, a held one runs and its 1 drops the line.
TEST_F(AuswKommando, MitModell) {
  AUSW_ZUSTAND.modell_geladen = 1;
  for (std::int64_t n : {25, 30, 31, 32, 34, 37, 49}) {
    kausw::AUSW_BEFEHLE[std::size_t(n)] = &zaehlen;
    EXPECT_EQ(kommando(n), 0) << n;
  }
  EXPECT_EQ(g_laeufe, 0);
  EXPECT_TRUE(dtest::gezeigt().empty());
  kausw::AUSW_BEFEHLE[2] = nullptr;
  EXPECT_EQ(kommando(2), 1);
  EXPECT_TRUE(gezeigt("Kommando in dieser Ausbaustufe nicht verfügbar"));
  kausw::AUSW_BEFEHLE[2] = &zaehlen;
  for (int antwort : {0, 1, 2}) {
    g_antwort = antwort;
    EXPECT_EQ(kommando(2), antwort == 1 ? 1 : 0) << antwort;
  }
  EXPECT_EQ(g_laeufe, 3);
}

// 57, 58 and 59 need a plan but no model, and answer 0 whatever their
// routine answered.
TEST_F(AuswKommando, OhneModellMitPlan) {
  AUSW_ZUSTAND.modell_geladen = 0;
  g_antwort = 1;
  for (std::int64_t n : {57, 58, 59}) {
    kausw::AUSW_BEFEHLE[std::size_t(n)] = &zaehlen;
    EXPECT_EQ(kommando(n), 0) << n;
  }
  EXPECT_EQ(g_laeufe, 3);
  kdb::plan_name_setzen("");
  for (std::int64_t n : {57, 58, 59}) EXPECT_EQ(kommando(n), 1) << n;
  EXPECT_EQ(g_laeufe, 3);
}

// A command's drawing attributes never reach the plan's presets, whatever
// it answers.
TEST_F(AuswKommando, AttributeZurueck) {
  AUSW_ZUSTAND.modell_geladen = 1;
  const auto vorher = ATT_VOREINSTELLUNG;
  kausw::AUSW_BEFEHLE[2] = [] {
    ATT_VOREINSTELLUNG.wort[3] = 777;
    ATT_VOREINSTELLUNG.hoehe = 0.5;
    return 1;
  };
  EXPECT_EQ(kommando(2), 1);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort, vorher.wort);
  EXPECT_EQ(ATT_VOREINSTELLUNG.hoehe, vorher.hoehe);
}
