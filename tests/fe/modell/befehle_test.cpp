// FE command group 29: the dispatcher's table, the model kind question and
// the guards of the FE commands.
#include "fe/modell/befehle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

std::vector<std::string> g_boxen;

struct FeBefehle : ::testing::Test {
  dtest::Umgebung u;
  void SetUp() override {
    kfe::fe_globals_startwerte();
    kfe::befehle_anmelden();
    g_boxen.clear();
    kshell::meldung_haken = [](int, const std::string& t) { g_boxen.push_back(t); };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kfe::fe_globals_startwerte();
    kdb::plan_name_setzen("");
    PROJEKTPFADE.projektdatei.clear();
    for (std::int64_t r = 1; r <= 3; ++r)
      for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(r, c) = 0;
    E_FELD.anzahl = 0;
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

// Numbers that are no FE command do nothing; a command not built yet says so
// and fails; a built one runs.
TEST_F(FeBefehle, Verteiler) {
  for (std::int64_t n : {0, 2, 11, 47, -3}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(SUBPLAT(n), 0);
    EXPECT_FALSE(gezeigt("Kommando in dieser Ausbaustufe nicht verfügbar"));
  }
  std::int64_t n = 6;
  EXPECT_EQ(SUBPLAT(n), 1);
  EXPECT_TRUE(gezeigt("Kommando in dieser Ausbaustufe nicht verfügbar"));
  dtest::zeile("2");
  n = 29;
  EXPECT_EQ(SUBPLAT(n), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 1);
  EXPECT_TRUE(g_boxen.empty());
}

// The plate-only and membrane-only guards by model kind; the commands 4, 5,
// 42, 43 stop at theirs before their input starts.
TEST_F(FeBefehle, NurModus) {
  struct Fall {
    std::int64_t art, code;
    int status;
    const char* box;
  };
  const Fall faelle[] = {
      {-1, 0, 0, nullptr},
      {-1, 1, 0, nullptr},
      {0, 0, 0, nullptr},
      {0, 1, 1, "Diese Funktion gilt nur für Scheibenelemente"},
      {1, 0, 1, "Diese Funktion gilt nur für Plattenelemente"},
      {1, 1, 0, nullptr},
      {2, 0, 1, "Diese Funktion gilt nur für Plattenelemente"},
      {2, 1, 1, "Diese Funktion gilt nur für Scheibenelemente"},
      {2, 5, 0, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.art) + " " + std::to_string(f.code));
    g_boxen.clear();
    FE_MODELL.FE_MODELLART = f.art;
    EXPECT_EQ(FE_NUR_MODUS(f.code), f.status);
    if (f.box) {
      ASSERT_EQ(g_boxen.size(), 1u);
      EXPECT_EQ(g_boxen[0], kbase::L1(f.box));
    } else {
      EXPECT_TRUE(g_boxen.empty());
    }
  }
  FE_MODELL.FE_MODELLART = 0;
  g_boxen.clear();
  std::int64_t n = 42;
  EXPECT_EQ(SUBPLAT(n), 1);
  ASSERT_EQ(g_boxen.size(), 1u);
  EXPECT_EQ(g_boxen[0], kbase::L1("Diese Funktion gilt nur für Scheibenelemente"));
  EXPECT_FALSE(gezeigt("Kommando in dieser Ausbaustufe nicht verfügbar"));
}

// The question preselects the model kind (an undefined one "Platte");
// cancelling keeps the kind; with no plan nothing is selected.
TEST_F(FeBefehle, WasRechnen) {
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(FE_WAS_RECHNEN(), 1);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, -1);
  dtest::antworten = {dtest::text("")};
  EXPECT_EQ(FE_WAS_RECHNEN(), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 0);
  FE_MODELL.FE_MODELLART = 1;
  dtest::antworten = {dtest::text("")};
  EXPECT_EQ(FE_WAS_RECHNEN(), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 1);
  FE_MODELL.FE_MODELLART = 2;  // a frame: "Platte" offered first
  dtest::antworten = {dtest::text("")};
  EXPECT_EQ(FE_WAS_RECHNEN(), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 0);
  EXPECT_TRUE(gezeigt("Was soll gerechnet werden?"));
}

// Hidden elements of the plan (results shown alone) refuse FE input.
TEST_F(FeBefehle, Sichtbar) {
  EXPECT_EQ(FE_SICHTBAR(), 0);
  E_FELD.anzahl = 1;
  E_FELD.I(1, 1) = 310;
  E_FELD.I(1, 6) = 1;
  E_FELD.I(1, 3) = 1 << 4;
  EXPECT_EQ(FE_SICHTBAR(), 1);
  ASSERT_EQ(g_boxen.size(), 1u);
  EXPECT_EQ(g_boxen[0], "FE-Eingabedaten sind noch unsichtbar\nbitte erst sichtbar machen");
}

// The values of the property dialog become the presets of new elements.
TEST_F(FeBefehle, VorgabenUebernehmen) {
  using namespace kfe;
  auto& d = FED_AKTUELL.daten;
  for (int i = 1; i <= D_ANZAHL; ++i) d[static_cast<std::size_t>(i)] = 100.0 + i;
  FED_AKTUELL.code_setzen(D_BETON, 6);
  FED_AKTUELL.code_setzen(D_STAHL, 2);
  FE_VORGABEN_UEBERNEHMEN();
  const auto& v = FE_GLOBALS.vorgabe;
  EXPECT_EQ(v[V_HX], 101.0);
  EXPECT_EQ(v[V_HY], 102.0);
  EXPECT_EQ(v[V_EMODUL], 103.0);
  EXPECT_EQ(v[V_EIGENGEWICHT], 104.0);
  EXPECT_EQ(v[V_BETTUNG], 105.0);
  EXPECT_EQ(v[V_QUERDEHNUNG], 106.0);
  EXPECT_EQ(v[V_RICHTUNG_X], 107.0);
  EXPECT_EQ(v[V_RICHTUNG_Y], 108.0);
  EXPECT_EQ(v[V_D2X], 109.0);
  EXPECT_EQ(v[V_D2Y], 110.0);
  EXPECT_EQ(v[V_D1X], 111.0);
  EXPECT_EQ(v[V_D1Y], 112.0);
  EXPECT_EQ(FE_GLOBALS.vorgabe_beton, 6);
  EXPECT_EQ(FE_GLOBALS.vorgabe_stahl, 2);
}

namespace {
class FeWasRechnenImPlan : public fetest::FeTest {};
}  // namespace

// In a plan the answer selects every visible mesh element (and the other FE
// types), nothing else; a hidden one stays unselected.
TEST_F(FeWasRechnenImPlan, WaehltDieFeElemente) {
  PLAN_MASSSTAEBE.folie = 1;
  const std::int64_t a = element({{0, 0}, {1, 0}, {1, 1}});
  const std::int64_t b = element({{0, 0}, {1, 1}, {0, 1}});
  E_FELD.I(b, 6) = -E_FELD.I(b, 6);
  const std::int64_t k = kante(5, 5, 6, 5);
  dtest::zeile("2");
  ASSERT_EQ(FE_WAS_RECHNEN(), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 1);
  auto gewaehlt = [](std::int64_t r) { return kdb::bit_an(E_FELD.I(r, 3), CBIT.selektiert); };
  EXPECT_TRUE(gewaehlt(a));
  EXPECT_FALSE(gewaehlt(b));
  EXPECT_FALSE(gewaehlt(k));
}
