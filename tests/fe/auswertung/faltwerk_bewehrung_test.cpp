// The folded-plate design numbers at the element centres from a hand-made
// design result file: both reinforcement directions beyond the basic
// reinforcement, failed designs, the soil pressure, membrane forces and
// shear rounded, the groups found by their first record, the result block
// of a load case, and damaged or missing files.
#include "fe/auswertung/faltwerk_bewehrung.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"
#include "tests/drawing/zeichentest.h"
#include "tests/testordner.h"

namespace {

using I8 = std::int64_t;
using FwText = std::tuple<std::string, double, double, double>;  // text, x, y, angle
using FwPunkt = std::array<float, 16>;

class AwRissFaltwerk : public ztest::ZeichenTest {
 protected:
  std::string basis_, sul_;
  void SetUp() override {
    ZeichenTest::SetUp();
    SAVE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    kausw::FA_BEWEHRUNG_GROESSE = 1;
    auto& s = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    // Group 1: the square (0, 0)..(2, 2) and a triangle; group 2: the
    // square again; group 3 a plate. Integration order 2.
    m.x = {0, 0, 2, 2, 0, 4, 3};
    m.y = {0, 0, 0, 2, 2, 0, 3};
    m.z = {0, 0, 0, 0, 0, 0, 0};
    m.inz = {0, 1, 2, 3, 4, 2, 5, 6, 1, 2, 3, 4, 1, 2, 3, 4};
    m.ipoint = {0, 1, 5, 8, 12, 16};
    m.gpoint = {0, 1, 3, 4, 5};
    m.groups_to_plot = {0, 1, 2, 3};
    // 4 + 4 records of the square, 4 + 3 of the triangle before group 2.
    m.numegrb = {0, 1, 16, 24, 24};
    s.db_kopf[1] = 6;
    s.db_kopf[5] = 1;
    s.db_kopf[9] = 3;
    s.ngroups_to_plot = 3;
    for (int g : {1, 2}) AUSW_GRUPPEN.npar[g][1] = 18, AUSW_GRUPPEN.npar[g][6] = 2;
    AUSW_GRUPPEN.npar[3][1] = 13;
    basis_ = testhilfe::prozessordner() + "awriss_faltwerk";
    AUSW_DATEINAMEN.basis = kbase::pad(basis_, 1024);
    // Directions 30 / 0 and 120 / 90 of group 1, 0 / 90 of group 2.
    sul_ = testhilfe::prozessordner() + "awriss_faltwerk.sul";
    std::filesystem::remove(sul_);
    EXPECT_EQ(FMOPEN(sul_, 1, 180, 512, "UNKNOWN"), 0);
    EXPECT_EQ(FMINIT(1, 1), 0);
    const float r1[4] = {30, 0, 120, 90}, r2[2] = {0, 90};
    EXPECT_EQ(FMPUTR(r1, 4, 3 + 8, 1), 0);
    EXPECT_EQ(FMPUTR(r2, 2, 20 + 8, 1), 0);
    s.fm_datei = 1;
    m.gruppen_schluessel = {0, 3, 20, 40};
  }
  void TearDown() override {
    FMCLOS(1);
    RESTORE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    ZeichenTest::TearDown();
  }
  // The design result file: stamp, NREC 23, and per block the square's four
  // points, the triangle's four, group 2's square's four (each followed by
  // the records the plot passes over).
  void datei(const std::vector<std::vector<FwPunkt>>& bloecke, I8 stempel = 2026, std::size_t kuerzen = 0) {
    std::string s(64 * 2, '\0');
    const I8 st[7] = {stempel, 12, 14, 10, 0, 0, 0}, nrec = 23;
    std::memcpy(s.data(), st, sizeof st);
    std::memcpy(s.data() + 64, &nrec, 8);
    for (const auto& b : bloecke) {
      std::string block(64 * 23, '\0');
      const std::size_t anfang[3] = {0, 8, 15};
      for (std::size_t e = 0; e < 3; ++e)
        for (std::size_t k = 0; k < 4; ++k)
          std::memcpy(block.data() + 64 * (anfang[e] + k), b[4 * e + k].data(), 64);
      s += block;
    }
    s.resize(s.size() - kuerzen);
    std::ofstream(basis_ + ".lfu", std::ios::binary | std::ios::trunc) << s;
  }
  // Twelve points: the square, the triangle, group 2's square.
  static std::vector<FwPunkt> punkte() { return std::vector<FwPunkt>(12, FwPunkt{}); }
  static int plot() {
    const auto& m = AUSW_MODELL;
    return FA_BEWEHRUNG(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                        m.groups_to_plot.data(), m.numegrb.data());
  }
  static std::vector<FwText> texte() {
    std::vector<FwText> t;
    auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
    for (const auto& d : ztest::dxf)
      if (d.art == "TEXT") t.emplace_back(std::string(kbase::trim_right(d.text)), r(d.werte[0]), r(d.werte[1]), r(d.werte[2]));
    return t;
  }
  static std::string fehlerdatei() {
    std::ifstream f(kdialog::fehlerdatei_pfad());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  static void waehlen(std::vector<std::string> a) {
    dtest::zeile("");
    dtest::antworten.clear();
    for (auto& x : a) dtest::antworten.push_back(dtest::text(x));
  }
};

TEST(AwRissFaltwerkTexte, NumbersAsWritten) {
  struct Fall {
    double r, g;
    const char* text;
  };
  for (const Fall f : {Fall{3.5, 1.0, "2.5"}, Fall{0.0, 0.0, ""}, Fall{1.0, 1.0, ""}, Fall{9999.0, 0.0, "***"},
                       Fall{9998.0, 5.0, "***"}, Fall{12.34, 0.0, "12.3"}})
    EXPECT_EQ(kausw::bewehrung_text(f.r, f.g), f.text) << f.r << " " << f.g;
  struct Ganz {
    double s;
    const char* text;
  };
  for (const Ganz f : {Ganz{-12.5, "-13"}, Ganz{-0.4, "0"}, Ganz{2.5, "3"}, Ganz{7.49, "7"}, Ganz{0.0, "0"}})
    EXPECT_EQ(kausw::ganzzahl_text(f.s), f.text) << f.s;
  std::vector<FwPunkt> p(3, FwPunkt{});
  p[0][0] = 1, p[1][0] = 3.5, p[2][0] = -2, p[1][13] = -0.4, p[2][13] = 4;
  const auto w = kausw::faltwerk_werte(p);
  EXPECT_EQ(w.groesst[1], 3.5);
  EXPECT_FLOAT_EQ(static_cast<float>(w.kleinst[14]), -0.4f);
}

// Top reinforcement beyond G1 = 1 along direction 1 (30 degrees) and a
// failed design along direction 2 (120 degrees) at the square's centre;
// the triangle's zeros give nothing; group 2 is read from its own first
// record (5.0 beyond 1 is 4.0, along 0 degrees).
TEST_F(AwRissFaltwerk, TopReinforcementAlongBothDirections) {
  auto p = punkte();
  p[0][0] = 1.0f, p[1][0] = 3.5f, p[2][0] = 2.0f, p[3][0] = 0.5f;
  p[1][2] = 9999.0f;
  for (int k = 8; k < 12; ++k) p[static_cast<std::size_t>(k)][0] = 5.0f;
  datei({p});
  AUSW_ZUSTAND.grundbew_x = 1.0;
  waehlen({"1"});
  ASSERT_EQ(plot(), 0);
  EXPECT_EQ(texte(), (std::vector<FwText>{{"2.5", 1, 1, 30}, {"***", 1, 1, 120}, {"4.0", 1, 1, 0}}));
  EXPECT_FALSE(kbase::unit_connected(30));
  EXPECT_EQ(kausw::FA_BEWEHRUNG_GROESSE, 1);
}

// The other quantities: the smallest of items 9, 14-16, the largest of 10
// and 11, each as the nearest whole number at angle 0; the soil pressures
// only when negative / not zero.
TEST_F(AwRissFaltwerk, OtherQuantitiesRounded) {
  auto p = punkte();
  const float boden[4] = {-12.5f, -3, 0, 0}, boden2[4] = {-1, 2.4f, 0, 0}, schub[4] = {1, 7.6f, 2, 3},
              nx[4] = {-0.4f, 1, 2, 3}, ny[4] = {2.5f, 3, 4, 5}, nxy[4] = {-7, 0, 0, 0};
  for (std::size_t k = 0; k < 4; ++k) {
    p[k][8] = boden[k], p[k][9] = boden2[k], p[k][10] = schub[k];
    p[k][13] = nx[k], p[k][14] = ny[k], p[k][15] = nxy[k];
  }
  datei({p});
  struct Fall {
    const char* wahl;
    std::vector<std::string> texte;  // the square, the triangle, group 2
  };
  for (const Fall& f : {Fall{"3", {"-13"}}, Fall{"4", {"2"}}, Fall{"5", {"0", "0", "0"}}, Fall{"6", {"3", "0", "0"}},
                        Fall{"7", {"-7", "0", "0"}}, Fall{"8", {"8", "0", "0"}}}) {
    ztest::dxf.clear();
    waehlen({f.wahl});
    ASSERT_EQ(plot(), 0) << f.wahl;
    const auto t = texte();
    ASSERT_EQ(t.size(), f.texte.size()) << f.wahl;
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(std::get<0>(t[i]), f.texte[i]) << f.wahl;
      EXPECT_EQ(std::get<3>(t[i]), 0.0);
    }
  }
  EXPECT_EQ(kausw::FA_BEWEHRUNG_GROESSE, 8);
}

// Two load cases: "LF 2" reads block 2, the superposition block 1; a
// cancelled choice draws nothing and returns 0.
TEST_F(AwRissFaltwerk, LoadCaseBlocks) {
  AUSW_ZUSTAND.db_kopf[5] = 2;
  auto a = punkte(), b = punkte();
  a[0][1] = 3.0f, b[0][1] = 7.0f;
  datei({a, b});
  for (const auto& [wahl, text] : std::vector<std::pair<std::string, std::string>>{{"2", "7.0"}, {"3", "3.0"}}) {
    ztest::dxf.clear();
    waehlen({wahl, "2"});
    ASSERT_EQ(plot(), 0);
    ASSERT_EQ(texte().size(), 1u) << wahl;
    EXPECT_EQ(std::get<0>(texte()[0]), text) << wahl;
  }
  ztest::dxf.clear();
  dtest::zeile("");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(plot(), 0);
  EXPECT_TRUE(texte().empty());
}

TEST_F(AwRissFaltwerk, MissingDamagedAndEmpty) {
  std::filesystem::remove(basis_ + ".lfu");
  FEHLERDATEI_START();
  waehlen({"1"});
  EXPECT_EQ(plot(), 1);
  std::string f = fehlerdatei();
  EXPECT_NE(f.find(" ERROR subroutine fa_Bewehrung"), std::string::npos) << f;
  EXPECT_NE(f.find(" Kann Bemessungsdatei nicht "), std::string::npos) << f;
  EXPECT_NE(f.find("awriss_faltwerk.lfu"), std::string::npos) << f;

  // A negative stamp; a file cut in the triangle's records: the square's
  // number stays.
  auto p = punkte();
  p[0][0] = 2.0f;
  for (const auto& [stempel, kuerzen] : std::vector<std::pair<I8, std::size_t>>{{-1, 0}, {2026, 64 * 13}}) {
    ztest::dxf.clear();
    datei({p}, stempel, kuerzen);
    FEHLERDATEI_START();
    waehlen({"1"});
    EXPECT_EQ(plot(), 1) << stempel;
    EXPECT_NE(fehlerdatei().find("<AUSW> FA_BEWEHRUNG"), std::string::npos);
    EXPECT_EQ(texte().size(), stempel < 0 ? 0u : 1u);
    EXPECT_FALSE(kbase::unit_connected(30));
  }
  // No folded-plate group chosen: an empty plot.
  ztest::dxf.clear();
  datei({p});
  AUSW_MODELL.groups_to_plot = {0, 3};
  AUSW_ZUSTAND.ngroups_to_plot = 1;
  waehlen({"1"});
  EXPECT_EQ(plot(), 0);
  EXPECT_TRUE(texte().empty());
}

}  // namespace
