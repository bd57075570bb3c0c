// Reading the required reinforcement back from design results files written
// by tests/fe/data/lfu_fixtures.py: the values taken per model kind and
// shape, the result set chosen, and the checks that end the reading before
// any element changes (stamp, number of result sets, missing file) with and
// without prompts.
#include "fe/berechnung/bewehrung_lesen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/anmelden.h"
#include "fe/modell/befehle.h"
#include "fe/modell/lasten.h"
#include "tests/fe/fetest.h"
#include "tests/testordner.h"

namespace {

using I8 = std::int64_t;
using BewehrungWerte = std::array<double, 7>;  // data record values 15..21
namespace fs = std::filesystem;

constexpr std::array<I8, 7> kLfuStempel = {14, 12, 2026, 19, 30, 0, 0};
constexpr double kVorWert = 42.0;

class FeBewehrungLesen : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::anmelden();
    ordner = fs::path(testhilfe::prozessordner()) / "bewehrung_lesen";
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  void TearDown() override {
    fs::remove_all(ordner);
    FE_MODELL.FE_MODELLART = 0;
    FE_MODELL.FE_LASTFALL_MODUS = 0;
    FeTest::TearDown();
  }
  // The fixture copied to "<ordner>/<base>.lfu"; the base name.
  std::string datei(const std::string& fixture, const std::string& basis = "Decke") {
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "fe" / "data" / fixture, ordner / (basis + ".lfu"));
    return (ordner / basis).string();
  }
  // Values 15..21 of every mesh element to kVorWert, then the stamp of the
  // fixtures as the plan's.
  static void vorbelegen() {
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != 310) continue;
      ASSERT_EQ(FEDLES(r), 0);
      for (int i = 15; i <= 21; ++i) FED_AKTUELL.daten[static_cast<std::size_t>(i)] = kVorWert;
      I8 n = r;
      ASSERT_EQ(FEDEIN(n), 0);
    }
    FE_GLOBALS.FE_STEMPEL = kLfuStempel;
  }
  static BewehrungWerte werte(I8 r) {
    EXPECT_EQ(FEDLES(r), 0);
    BewehrungWerte w{};
    for (std::size_t i = 0; i < 7; ++i) w[i] = FED_AKTUELL.daten[15 + i];
    return w;
  }
  static int ohne_frage(const std::string& basis) {
    std::vector<char> name(1024, ' ');
    std::memcpy(name.data(), basis.data(), basis.size());
    return FEBEWLES(name.data(), 1024, 1);
  }
  // Two plate elements (triangle row 1, quadrilateral row 2) and a load in
  // load case `lastfall`.
  void platten(I8 lastfall) {
    FE_MODELL.FE_MODELLART = 0;
    dreieck = element({{0, 0}, {1, 0}, {0, 1}});
    viereck = element({{2, 0}, {3, 0}, {3, 1}, {2, 1}});
    auto& l = FEP_AKTUELL;
    l = {};
    l.anzahl = 1;
    l.x[1] = 2.5, l.y[1] = 0.5;
    l.wert1 = l.wert2 = 10.0;
    l.lastfall = lastfall;
    I8 n = 0;
    ASSERT_EQ(FEPEIN(n), 0);
    vorbelegen();
  }
  fs::path ordner;
  I8 dreieck = 0, viereck = 0;
};

// A membrane quadrilateral with x values 2, -5, 3, 1: value 15 is -5 (largest
// magnitude, sign kept), 17 the y value 4, 20 the smallest stress -7; the
// plate values stay. The design's concrete and steel number are kept.
TEST_F(FeBewehrungLesen, MembranViereck) {
  FE_MODELL.FE_MODELLART = 1;
  const I8 r = element({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  vorbelegen();
  ASSERT_EQ(ohne_frage(datei("membran_viereck.lfu")), 0);
  EXPECT_EQ(werte(r), (BewehrungWerte{-5, kVorWert, 4, kVorWert, kVorWert, -7, kVorWert}));
  EXPECT_EQ(FE_GLOBALS.bemessung_beton, 5);
  EXPECT_EQ(FE_GLOBALS.bemessung_stahl, 2);
  EXPECT_TRUE(gezeigt("Bewehrung richtig eingelesen"));
}

// A plate triangle and quadrilateral over two result sets: the largest of
// the four points, the shear the most negative when one is negative. Set 1
// without prompts and by "Überlagerung", set 2 by its choice entry.
TEST_F(FeBewehrungLesen, PlatteSatzgruppen) {
  platten(2);
  const std::string basis = datei("platte_zwei_lastfaelle.lfu");
  const BewehrungWerte d1{9, 8, 3, 4, 6, kVorWert, -3}, v1{0.5, 0.25, 7, 6, 1, kVorWert, -0.5};
  const BewehrungWerte d2{18, 16, 6, 8, 12, kVorWert, -3}, v2{1, 0.5, 14, 12, 2, kVorWert, 3};
  ASSERT_EQ(ohne_frage(basis), 0);
  EXPECT_EQ(werte(dreieck), d1);
  EXPECT_EQ(werte(viereck), v1);
  dtest::antworten = {dtest::text("2"), dtest::text(basis)};
  I8 befehl = 13;
  ASSERT_EQ(SUBPLAT(befehl), 0);
  EXPECT_EQ(werte(dreieck), d2);
  EXPECT_EQ(werte(viereck), v2);
  dtest::antworten = {dtest::text("12"), dtest::text("\"" + basis + "\"")};
  ASSERT_EQ(SUBPLAT(befehl), 0);
  EXPECT_EQ(werte(dreieck), d1);
  EXPECT_EQ(werte(viereck), v1);
}

// Checks that end before any element changes, without prompts: each shows
// its message once and ends with status 1 (no second try of the same file
// or result set).
TEST_F(FeBewehrungLesen, AbbruecheOhneFrage) {
  struct Fall {
    const char* name;
    std::array<I8, 7> stempel;
    I8 lastfall_modus;  // 1: one result set expected, the file has two
    bool datei_da;
    std::vector<std::string> meldungen;
  };
  auto alt = kLfuStempel;
  alt[4] = 29;
  const Fall faelle[] = {
      {"falscher Stempel", alt, 0, true,
       {"Falsches Datum", "Bewehrungsdatei zu alt, neue SULM-Eingabedatei erstellen"}},
      {"andere Lastfallzahl", kLfuStempel, 1, true, {"Bewehrungsdatei zu alt, neue SULM-Eingabedatei erstellen"}},
      {"keine Datei", kLfuStempel, 0, false, {"Kann Überlagerungsdatei *.lfu nicht öffnen"}},
  };
  platten(2);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    FE_MODELL.FE_LASTFALL_MODUS = f.lastfall_modus;
    FE_GLOBALS.FE_STEMPEL = f.stempel;
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    const std::string basis = f.datei_da ? datei("platte_zwei_lastfaelle.lfu") : (ordner / "fehlt").string();
    dtest::geschrieben.clear();
    EXPECT_EQ(ohne_frage(basis), 1);
    for (const auto& m : f.meldungen) EXPECT_TRUE(gezeigt(kbase::L1(m))) << m;
    EXPECT_FALSE(gezeigt("Bewehrung richtig eingelesen"));
    for (I8 r : {dreieck, viereck}) EXPECT_EQ(werte(r), (BewehrungWerte{kVorWert, kVorWert, kVorWert, kVorWert, kVorWert, kVorWert, kVorWert}));
  }
}

// With prompts, a result set the file does not hold and a missing file ask
// again; a cancel there ends with status 0 and nothing changed.
TEST_F(FeBewehrungLesen, NochmalFragen) {
  platten(2);
  const std::string basis = datei("platte_zwei_lastfaelle.lfu");
  dtest::antworten = {dtest::text("11"), dtest::text("3"), dtest::text(basis),
                      dtest::text("1"), dtest::text((ordner / "fehlt").string()), dtest::abbruch()};
  I8 befehl = 13;
  EXPECT_EQ(SUBPLAT(befehl), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Es gibt nur soviele Lastfälle: 2")));
  EXPECT_TRUE(gezeigt(kbase::L1("Kann Bewehrungssdatei *.ase nicht öffnen")));
  EXPECT_TRUE(dtest::antworten.empty());
  for (I8 r : {dreieck, viereck}) EXPECT_EQ(werte(r), (BewehrungWerte{kVorWert, kVorWert, kVorWert, kVorWert, kVorWert, kVorWert, kVorWert}));
}

}  // namespace
