// The deformation display on a hand-made plate model of four nodes: its
// displacement file, model database and superposed-displacement file written
// here, the numbers and the displaced co-ordinates checked against the
// values put in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/verformung.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"
#include "tests/drawing/zeichentest.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

// Nodes (0, 0), (2, 0), (2, 2), (0, 2) of a plate (isys 3, six freedoms,
// uz the third); uz of node n is equation n, node 4 refers to equation 2
// by a negative number.
class Verformung : public ztest::ZeichenTest {
 protected:
  fs::path ordner_;
  AUSW_ZUSTAND_t alt_;
  CSYSCH_t ordner_alt_;
  void SetUp() override {
    ZeichenTest::SetUp();
    alt_ = AUSW_ZUSTAND;
    ordner_alt_ = CSYSCH;
    char muster[] = "/tmp/ausw_verformungXXXXXX";
    ordner_ = ::mkdtemp(muster);
    // The error file in the test's own temp folder.
    fs::create_directories(ordner_ / "temp");
    kshell::ordner_setzen(ordner_.string() + "/");
    FEHLERDATEI_START();
    auto& z = AUSW_ZUSTAND;
    z = AUSW_ZUSTAND_t{};
    z.db_kopf[1] = 4;  // nodes
    z.db_kopf[2] = 4;  // equations
    z.db_kopf[5] = 1;  // load cases
    z.MAXNDF = 6;
    z.id_disp = {0, 1, 2, 3};
    z.isys = 3;
    z.fm_datei = 1;
    z.diagonale = std::sqrt(8.0);
    z.bild_gesetzt = 1;
    AUSW_DATEINAMEN.basis = kbase::pad((ordner_ / "platte").string(), 1024);
    auto& m = AUSW_MODELL;
    m = AUSW_MODELL_t{};
    m.x = {0, 0, 2, 2, 0};
    m.y = {0, 0, 0, 2, 2};
    m.z = {0, 0, 0, 0, 0};
    m.xp = {0, 10, 12, 12, 10};
    m.yp = {0, 5, 5, 7, 7};
    m.id.assign(6 * 4 + 1, 0);
    for (I8 n = 1; n <= 4; ++n) m.id_at(3, n) = n == 4 ? -2 : n;
    ASSERT_EQ(kausw::verformungsfelder_anlegen(4, 4), 0);
    // The model database with the freedom codes under key 8.
    ASSERT_EQ(FMOPEN((ordner_ / "platte.sul").string(), 1, kausw::kEinheitSul, 512, "UNKNOWN"), 0);
    ASSERT_EQ(FMINIT(1, 1), 0);
    ASSERT_EQ(FMPUTI(m.id.data() + 1, 24, 8, 1), 0);
    kausw::ZAHL_DISP_FAKTOR = 1000.0;
  }
  void TearDown() override {
    DACLOS(1);
    FMCLOS(1);
    kausw::verformungsfelder_freigeben();
    AUSW_MODELL = AUSW_MODELL_t{};
    AUSW_ZUSTAND = alt_;
    AUSW_DATEINAMEN = AUSW_DATEINAMEN_t{};
    CSYSCH = ordner_alt_;
    std::error_code ec;
    fs::remove_all(ordner_, ec);
    ZeichenTest::TearDown();
  }
  // The displacement file with one record and left open on handle 1, as
  // the command opens it.
  void ver(const std::vector<double>& u) {
    const std::string name = (ordner_ / "platte.ver").string();
    ASSERT_EQ(DAOPEN(name, 1, 2, 4096, 4, 4, "UNKNOWN"), 0);
    ASSERT_EQ(DAPUTR(u.data(), 1, 1), 0);
    ASSERT_EQ(DACLOS(1), 0);
    ASSERT_EQ(DAOPEN(name, 1, 2, 4096, 4, 4, "OLD"), 0);
  }
  // The superposed displacements: per node 12 records of six reals, record
  // k of node n = (10 n + k) / 10000 in every value but uz = -(n + k) / 1000.
  void vfu(std::size_t kuerzen = 0) {
    std::string b;
    for (int n = 1; n <= 4; ++n)
      for (int k = 1; k <= 12; ++k) {
        const std::uint32_t l = 48;
        b.append(reinterpret_cast<const char*>(&l), 4);
        for (int i = 0; i < 6; ++i) {
          const double v = i == 2 ? -(n + k) / 1000.0 : (10 * n + k) / 10000.0;
          b.append(reinterpret_cast<const char*>(&v), 8);
        }
        b.append(reinterpret_cast<const char*>(&l), 4);
      }
    b.resize(b.size() - kuerzen);
    std::ofstream(ordner_ / "platte.vfu", std::ios::binary) << b;
  }
  static std::string fehlerdatei() {
    std::ifstream in(kdialog::fehlerdatei_pfad());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Factor 1000: the numbers of uz times -1 on a plate, nothing up to 0.9,
// the heading at the typed point and the largest value on the message line
// and under the heading, one line (1.6 letter heights) below it.
TEST_F(Verformung, NumbersOfALoadCase) {
  ver({0.0016, -0.0025271, 0.0004, 0.0009});
  dtest::zeile("1000 11 9");
  ASSERT_EQ(ZAHL_DISP(1), 0);
  std::vector<std::string> t;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)) + "@" + std::to_string(int(e.werte[0])) +
                                      "," + std::to_string(int(e.werte[1])));
  EXPECT_EQ(t, (std::vector<std::string>{"-2@10,5", "3@12,5", "3@10,7",
                                         "Verschiebung in z-Richtung (m), GZG, Lastfall 1, Faktor: 1000.0@11,9",
                                         kbase::L1("GZG, betragsmäßig größte Verformung (m): 0.0025271@11,8")}));
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(kbase::L1("GZG, betragsmäßig größte Verformung (m): 0.0025271")),
            std::string::npos)
      << kdialog::melde_puffer();
  EXPECT_EQ(kausw::ZAHL_DISP_FAKTOR, 1000.0);
}

// A cancel at the factor is a failure; one at the heading point ends the
// command quietly with the numbers drawn.
TEST_F(Verformung, CancelsOfTheNumbers) {
  ver({0.0016, -0.0025271, 0.0004, 0.0009});
  dtest::zeile("]");
  EXPECT_EQ(ZAHL_DISP(1), 1);
  EXPECT_NE(fehlerdatei().find("<AUSW> ZAHL_DISP"), std::string::npos);
  // Factor 500: 0.8 at node 1 stays below the limit; without a heading no
  // value under it.
  dtest::zeile("500 ]");
  EXPECT_EQ(ZAHL_DISP(1), 0);
  EXPECT_EQ(zeilen(kdb::TYP_TEXT).size(), 2u);
  EXPECT_EQ(kausw::ZAHL_DISP_FAKTOR, 500.0);
}

// The graphic: the largest displacement drawn with a twentieth of the
// diagonal, only z moving on a plate; a record of zeros fails.
TEST_F(Verformung, DisplacedCoordinatesOfALoadCase) {
  ver({0.0016, -0.0025271, 0.0004, 0.0009});
  ASSERT_EQ(PLDISP(1), 0);
  // The file holds 4-byte reals.
  const double f = std::sqrt(8.0) / double(float(0.0025271)) / 20.0;
  EXPECT_DOUBLE_EQ(AUSW_ZUSTAND.verformungsmassstab, f);
  const auto& m = AUSW_MODELL;
  EXPECT_EQ(m.dispx, m.x);
  EXPECT_EQ(m.dispy, m.y);
  const double u[5] = {0, 0.0016, -0.0025271, 0.0004, -0.0025271};
  for (int n = 1; n <= 4; ++n) EXPECT_NEAR(m.dispz[std::size_t(n)], f * double(float(u[n])), 1e-12) << n;
  EXPECT_NEAR(m.dispz[2], -std::sqrt(8.0) / 20.0, 1e-12);
}

TEST_F(Verformung, ZeroRecordFails) {
  ver({0, 0, 0, 0});
  EXPECT_EQ(PLDISP(1), 1);
  EXPECT_EQ(AUSW_ZUSTAND.verformungsmassstab, 0.0);
  EXPECT_NE(fehlerdatei().find("<AUSW> PLDISP"), std::string::npos);
}

// The superposition of a plate (direction 5): z moves by -f x value 3 of
// record 5; its numbers take the value without a sign.
TEST_F(Verformung, SuperpositionOfAPlate) {
  vfu();
  AUSW_ZUSTAND.verf_richtung_max = 5;
  ASSERT_EQ(PLDISP(2), 0);
  // Record 5: uz = -(n + 5) / 1000, largest magnitude 0.009 at node 4.
  const double f = std::sqrt(8.0) / 0.009 / 20.0;
  EXPECT_DOUBLE_EQ(AUSW_ZUSTAND.verformungsmassstab, f);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_DOUBLE_EQ(AUSW_MODELL.dispz[std::size_t(n)], f * (n + 5) / 1000.0) << n;
    EXPECT_EQ(AUSW_MODELL.dispx[std::size_t(n)], AUSW_MODELL.x[std::size_t(n)]);
  }
  dtest::zeile("1000 11 9");
  ASSERT_EQ(ZAHL_DISP(2), 0);
  std::vector<std::string> t;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
  EXPECT_EQ(t, (std::vector<std::string>{"-6", "-7", "-8", "-9",
                                         "max. Verschiebung in z_Richtung (m), GZG, Faktor: 1000.0",
                                         kbase::L1("GZG, betragsmäßig größte Verformung (m): 0.0090000")}));
}

// A membrane (direction 0): x by f x (value 1 of records 1 and 2), y by
// -f x (value 2 of records 3 and 4).
TEST_F(Verformung, SuperpositionOfAMembrane) {
  vfu();
  AUSW_ZUSTAND.isys = 4;
  AUSW_ZUSTAND.verf_richtung_max = 0;
  ASSERT_EQ(PLDISP(2), 0);
  // Taken: value 1 of records 1, 2 ((10 n + k) / 10000) and -value 2 of 3,
  // 4; the largest magnitude that of record 4 of node 4.
  const double groesste = 44.0 / 10000.0;
  const double f = std::sqrt(8.0) / groesste / 20.0;
  EXPECT_DOUBLE_EQ(AUSW_ZUSTAND.verformungsmassstab, f);
  for (int n = 1; n <= 4; ++n) {
    const auto i = std::size_t(n);
    EXPECT_NEAR(AUSW_MODELL.dispx[i], AUSW_MODELL.x[i] + f * (20.0 * n + 3) / 10000.0, 1e-12) << n;
    EXPECT_NEAR(AUSW_MODELL.dispy[i], AUSW_MODELL.y[i] - f * (20.0 * n + 7) / 10000.0, 1e-12) << n;
    EXPECT_EQ(AUSW_MODELL.dispz[i], 0.0);
  }
}

// A superposed file cut short, or missing: failure, never a read beyond it.
TEST_F(Verformung, ShortOrMissingSuperpositionFails) {
  AUSW_ZUSTAND.verf_richtung_max = 5;
  EXPECT_EQ(PLDISP(2), 1);
  for (const std::size_t k : {std::size_t(1), std::size_t(30), std::size_t(56 * 12)}) {
    vfu(k);
    EXPECT_EQ(PLDISP(2), 1) << k;
  }
  dtest::zeile("1000");
  EXPECT_EQ(ZAHL_DISP(2), 1);
  EXPECT_NE(fehlerdatei().find("<AUSW> ZAHL_DISP"), std::string::npos);
}

}  // namespace
