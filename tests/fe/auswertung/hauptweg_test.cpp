// The evaluation opens what the plate writer and the real solver wrote: the
// square slab of 6 m, 12 x 12 quadrilaterals, 10 kN/m², opened by
// evaluation command 1 with the file name typed.
#include <gtest/gtest.h>

#include <string>

#include "core/base/winpath.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace {

class AuswHauptweg : public fetest::PlattenModellTest {
 protected:
  void SetUp() override {
    PlattenModellTest::SetUp();
    kausw::kommandos_anmelden();
    kausw::AUSW_BEFEHLE[1] = &kausw::modell_oeffnen_befehl;
    AUSW_ZUSTAND = {};
    AUSW_INIT();
  }
  void TearDown() override {
    kausw::dateien_schliessen();
    AUSW_FREIGEBEN();
    AUSW_ZUSTAND = {};
    PlattenModellTest::TearDown();
  }
};

}  // namespace

TEST_F(AuswHauptweg, Kommando1MitDateiname) {
  const double a = 6.0;
  netz(12, 12, 0.5);
  lager(0, 0, a, 0, -1);
  lager(a, 0, a, a, -1);
  lager(a, a, 0, a, -1);
  lager(0, a, 0, 0, -1);
  last(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, 10.0);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0);
  kbase::set_drive_root('Q', ordner_.string());
  // "Name", then the name without extension.
  dtest::zeile("1 Q:\\decke");
  std::int64_t n = 1;
  ASSERT_EQ(AUSW_KOMMANDO(n), 0) << (boxen_.empty() ? "" : boxen_[0]);
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  EXPECT_EQ(z.modell_geladen, 1);
  EXPECT_EQ(z.numnp(), 169);
  EXPECT_EQ(z.numeg(), 1);
  EXPECT_EQ(z.isys, 3);
  EXPECT_EQ(z.MAXNDF, 6);
  EXPECT_EQ(z.nlstep(), 1);
  // 8 records per quadrilateral, 36 bytes each, as the solver wrote them.
  EXPECT_EQ(z.nelemt(), 144 * 8);
  EXPECT_EQ(z.mom_recl, 36);
  EXPECT_EQ(m.gpoint[2], 145);
  EXPECT_EQ(m.ipoint[145], 577);
  EXPECT_NEAR(z.diagonale, a * std::sqrt(2.0), 1e-9);
  ASSERT_TRUE(m.group[1].dkt.has_value());
  EXPECT_NEAR((*m.group[1].dkt)[1][1], 0.2, 1e-6);
  // The stamp of the input and the one of the plan agree.
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(z.modell_stempel[std::size_t(k)], FE_GLOBALS.FE_STEMPEL[std::size_t(k - 1)]) << k;
  EXPECT_TRUE(AUSW_FLAGS.sul_offen);
  EXPECT_TRUE(boxen_.empty());
}

#endif
