// The reinforcement start-up: every preset kept with the plan has its start
// value in its header word, the values derived from the catalogue follow
// the current mesh type, and the start values survive save, read and undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/drawdb/elemfield.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/undo.h"
#include "core/system/errorfile.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "core/system/system_blocks.h"
#include "tests/reinforcement/bars/stabtest.h"
#include "tests/reinforcement/mattentest.h"
#include "tests/platform/testhilfe.h"

namespace {

namespace fs = std::filesystem;

class BewehrungStart : public stest::StabTest {
 protected:
  kmatten::MattenDienste dienste = kmatten::DIENSTE;
  std::unique_ptr<MATTEN_KATALOG_t> katalog = std::make_unique<MATTEN_KATALOG_t>(MATTEN_KATALOG);
  void SetUp() override {
    StabTest::SetUp();
    ASSERT_EQ(mtest::matten_verdrahten(), 0);
    BEW_INIT();
  }
  void TearDown() override {
    kmatten::DIENSTE = dienste;
    MATTEN_KATALOG = *katalog;
    StabTest::TearDown();
  }
};

// A header word (counted from 1) and its start value.
struct Wort {
  int wort;
  std::variant<std::int64_t, double> wert;
};
const std::vector<Wort>& startwerte() {
  using I = std::int64_t;
  static const std::vector<Wort> w = {
      // Bending shapes: leg kinds and values, X-table, display switches.
      {145, I{1}}, {146, I{1}}, {147, 0.05}, {148, 0.05}, {176, I{1}}, {395, I{0}}, {406, I{0}}, {409, I{0}},
      {412, I{0}},
      // Extracts: marking colour, text factor, display, offset, kind, angle.
      {418, I{965}}, {177, 0.75}, {413, I{0}}, {411, I{0}}, {405, I{1}}, {195, I{0}}, {385, 0.0},
      // Laying lines and areas.
      {408, I{0}}, {416, I{3}}, {417, I{3}}, {410, I{0}}, {397, I{1}}, {388, I{1}}, {387, I{1}},
      // Bar-schedule presets.
      {138, 10.0}, {139, I{1}}, {140, I{25}}, {141, 0.03}, {142, I{1}}, {143, 1.0}, {144, 100.0}, {178, 0.4},
      {196, I{1}}, {197, I{1}}, {198, 1.0}, {199, 2.0}, {400, I{1}}, {183, I{4}},
      // Meshes: type and materials, single meshes, mesh areas.
      {149, I{40}}, {360, I{25}}, {361, I{5}}, {362, I{1}}, {363, 1.0}, {150, I{0}}, {151, 0.3}, {152, I{0}},
      {153, I{0}}, {154, I{1}}, {155, I{1}}, {156, 0.3},
  };
  return w;
}

std::string zeigen(const std::variant<std::int64_t, double>& v) {
  return std::holds_alternative<double>(v) ? std::to_string(std::get<double>(v))
                                           : std::to_string(std::get<std::int64_t>(v));
}
std::variant<std::int64_t, double> im_kopf(const Wort& w) {
  if (std::holds_alternative<double>(w.wert)) return kdb::kopf_wert_r8(w.wort);
  return kdb::kopf_wert_i8(w.wort);
}
// Every word of the table set to a value that is no start value.
void verstellen() {
  for (const auto& w : startwerte()) {
    if (std::holds_alternative<double>(w.wert))
      kdb::kopf_setzen_r8(w.wort, std::get<double>(w.wert) + 0.125);
    else
      kdb::kopf_setzen_i8(w.wort, std::get<std::int64_t>(w.wert) + 1);
  }
}
void pruefen(const char* wann) {
  for (const auto& w : startwerte())
    EXPECT_EQ(zeigen(im_kopf(w)), zeigen(w.wert)) << wann << ": word " << w.wort;
}

TEST_F(BewehrungStart, HeaderWordsHoldTheStartValues) { pruefen("start-up"); }

// The values taken from the catalogue for Q188A (2.30 x 6.00, least laps
// 0.20): the single-mesh presets, the laying laps until a laying computes
// them, and the lap of new mesh areas as computed (0.25), not the shorter
// least lap.
TEST_F(BewehrungStart, CatalogueValuesOfTheStartType) {
  const auto& mt = MT_ZUSTAND;
  EXPECT_DOUBLE_EQ(mt.v_breite, 2.30);
  EXPECT_DOUBLE_EQ(mt.v_hoehe, 6.00);
  EXPECT_DOUBLE_EQ(mt.versatz_quer, 1.15);
  EXPECT_DOUBLE_EQ(mt.versatz_laengs, 0.0);
  EXPECT_EQ(mt.stossart_quer, 3);
  EXPECT_EQ(mt.stossart_laengs, 3);
  EXPECT_DOUBLE_EQ(mt.stoss_quer, 0.20);
  EXPECT_DOUBLE_EQ(mt.stoss_laengs, 0.20);
  EXPECT_DOUBLE_EQ(mt.textlage, 0.3);
  EXPECT_DOUBLE_EQ(ML_VORBELEGUNG.ML_STOSS_QUER, 0.25);
  EXPECT_DOUBLE_EQ(MF_ZUSTAND.v_stoss, 0.25);
  EXPECT_DOUBLE_EQ(MF_ZUSTAND.textlage, 0.3);
  EXPECT_EQ(LISTEN_LAYOUT.LISTE_MODUS, 0);
}

// Save and read the plan, and an undo copy: each brings back the start
// values after they were changed.
TEST_F(BewehrungStart, StartValuesSurviveSaveReadAndUndo) {
  const auto ordner = testhilfe::tmpdir("bew_start");
  const std::string datei = (ordner / "BAU.P64").string();
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  verstellen();
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  pruefen("read");
  PLZUSTAND();
  verstellen();
  ASSERT_EQ(PLZURUECK(), 0);
  pruefen("undo");
  fs::remove_all(ordner);
}

// A mesh file without type 40: the start-up takes its first type and says
// so in the error file; the presets follow that type.
TEST_F(BewehrungStart, AMissingStartTypeTakesTheFirstType) {
  const CSYSCH_t ordner_vorher = CSYSCH;
  const auto ordner = testhilfe::tmpdir("bew_start_typ");
  fs::create_directories(ordner / "temp");
  kshell::ordner_setzen(ordner.string() + "/");
  FEHLERDATEI_START();
  const std::string datei = (ordner / "ohne40.mt").string();
  std::ofstream(datei) << "R257A\n2.15 5.00 0.20 0.30 2.26 1.13 2.57\n"
                          "0.25 0.15 0.125 0.075 6.0 7.0 45\n"
                          "Q257A\n2.30 6.00 0.20 0.20 4.10 2.57 2.57\n0.15 0.15 0.025 0.075 7.0 7.0 41\n";
  kmatten::DIENSTE.datei_suchen = [](std::string_view name, std::string& pfad) {
    pfad = std::string(name);
    return 0;
  };
  ASSERT_EQ(MATTEN_KATALOG_INIT(1, datei), 0);
  BEW_INIT();
  EXPECT_EQ(ML_VORBELEGUNG.ML_MATTENART, 45);
  EXPECT_EQ(kdb::kopf_wert_i8(149), 45);
  EXPECT_DOUBLE_EQ(MT_ZUSTAND.v_breite, 2.15);
  EXPECT_DOUBLE_EQ(MT_ZUSTAND.v_hoehe, 5.00);
  EXPECT_DOUBLE_EQ(MT_ZUSTAND.stoss_laengs, 0.30);
  std::ifstream log(kdialog::fehlerdatei_pfad());
  std::string zeile, alles;
  while (std::getline(log, zeile)) alles += zeile + "\n";
  EXPECT_NE(alles.find("Mattenart 40 nicht in der Mattendatei, Mattenart 45 vorbelegt"), std::string::npos) << alles;
  CSYSCH = ordner_vorher;
  fs::remove_all(ordner);
}

}  // namespace
