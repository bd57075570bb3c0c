// The main road computed by WinSULM with two load cases, self weight
// (25 kN/m3, load case 1, permanent) and 5 kN/m2 (load case 2, category 2,
// leading), design code 3, opened by the evaluation and superposed: the
// supports carry at least the factored total load, the superposed
// deflection is the plate series' value under the factored load, and the
// saved model store opens again with the solver's keys unchanged and the
// design's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "fe/auswertung/bemessung_modell.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/ergebnisueberlagerung.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/lasten.h"
#include "fe/modell/lastfaelle.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"
#include "tests/fe/bemessung/hauptstrasse_bemessung.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

using BemUeberHauptstrasse = bemtest::HauptstrasseBemessung;

// Keys 1-10 of the store as the solver wrote them, 4-byte values unchanged.
std::vector<std::vector<std::int32_t>> solverschluessel(I8 h) {
  std::vector<std::vector<std::int32_t>> s;
  for (int k = 1; k <= 10; ++k) {
    std::vector<std::int32_t> w(std::size_t(dfms.h[std::size_t(h)].C(k)));
    if (!w.empty()) {
      EXPECT_EQ(FMGET(w.data(), I8(w.size()), k, h, 4), 0) << k;
    }
    s.push_back(w);
  }
  return s;
}

TEST_F(BemUeberHauptstrasse, SupportsAndDeflectionByMethodTwo) {
  ASSERT_EQ(kausw::bemess_modell_uebernehmen(), 0);
  const auto& m = BEMESS_MODELL;
  const auto vorher = solverschluessel(m.fm_datei);
  EXPECT_FALSE(vorher[0].empty());
  ASSERT_EQ(m.nlf, 2);
  ASSERT_EQ(m.ndf, 6);
  ASSERT_GT(m.lager_knoten, 0);
  ASSERT_EQ(LVG_LESEN(), 0);
  EXPECT_EQ(LF_MERKMALE.LF_EINWIRKUNG[1], 1);
  EXPECT_EQ(LF_MERKMALE.LF_LEITNUMMER[2], 2);
  ASSERT_EQ(kfebem::ueberlagerungsverfahren(kfebem::FE_BEMESSUNGSNORM()), kfebem::Verfahren::methode2);
  ASSERT_EQ(kfebem::bericht_oeffnen(), 0);

  // Supports: the largest Az of each support summed is at least the
  // factored total load 1.35 * 25 * 0.2 * 36 + 1.5 * 5 * 36 = 513 kN.
  ASSERT_EQ(BemLagerUeberlagerung2(), 0);
  const I8 s = m.lager_knoten;
  std::vector<double> r(std::size_t(72 * s));
  ASSERT_EQ(FMGETR(r.data(), 72 * s, kfebem::kSchluesselLager, m.fm_datei), 0);
  double summe_max = 0.0, summe_min = 0.0;
  for (I8 j = 1; j <= s; ++j) {
    summe_max += r[std::size_t((j - 1) * 72 + 2 * 12 + 5 - 1)];
    summe_min += r[std::size_t((j - 1) * 72 + 2 * 12 + 6 - 1)];
  }
  RecordProperty("summe_max_az", std::to_string(summe_max));
  EXPECT_GE(summe_max, 513.0 - 0.5);
  // The smallest: self weight alone with factor 1 where it relieves.
  EXPECT_LE(summe_min, 180.0 + 0.5);

  // Displacements: the largest superposed deflection (-uz) is the plate
  // series' 0.00406 q a^4 / D under q = 1.35 * 5 + 1.5 * 5.
  ASSERT_EQ(DAOPEN(datei("ver").string(), 1, m.einheit_ergebnis, 4096, m.neq, 4, "OLD"), 0);
  ASSERT_EQ(BemVerformUeberlagerung2(), 0);
  const std::string vfu = sulmlauf::lesen(datei("vfu"));
  ASSERT_EQ(vfu.size(), std::size_t(m.numnp) * 12 * 56);
  double groesste = 0.0;
  for (I8 k = 1; k <= m.numnp; ++k) {
    const auto* p = reinterpret_cast<const unsigned char*>(vfu.data()) + ((k - 1) * 12 + 4) * 56;
    groesste = std::max(groesste, kbase::get_f64(p + 4 + 2 * 8));
  }
  const double soll = 0.0025271 * (1.35 * 5 + 1.5 * 5) / 10.0;
  EXPECT_NEAR(groesste, soll, 0.02 * soll);

  // The store saved and opened again: key 11 as stored.
  ASSERT_EQ(kfebem::modellspeicher_sichern(), 0);
  ASSERT_EQ(kfebem::bericht_schliessen(), 0);
  const std::string bericht = sulmlauf::lesen(datei("BemessInfo"));
  EXPECT_NE(bericht.find(kbase::L1(" Überlagerung Lager normal beendet")), std::string::npos);
  EXPECT_NE(bericht.find(kbase::L1(" Überlagerung Verformungen normal beendet")), std::string::npos);
  AUSW_FREIGEBEN();
  ASSERT_EQ(kausw::dateien_schliessen(), 0);
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  std::vector<double> wieder(r.size());
  ASSERT_EQ(FMGETR(wieder.data(), 72 * s, kfebem::kSchluesselLager, AUSW_ZUSTAND.fm_datei), 0);
  EXPECT_EQ(wieder, r);
  EXPECT_EQ(solverschluessel(AUSW_ZUSTAND.fm_datei), vorher);
}

}  // namespace

#endif
