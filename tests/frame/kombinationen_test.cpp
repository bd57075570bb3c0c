// The load-combination rules: the combination file of a second-order run,
// the coefficients and texts of the action categories, and the extreme
// values of single load cases.
#include "frame/kombinationen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "dialogue/meldezeile.h"
#include "tests/dateigrenze.h"
#include "tests/dialogue/dialogtest.h"

namespace {

struct Kombinationen : ::testing::Test {
  std::filesystem::path ordner;
  dtest::Umgebung umgebung;
  void SetUp() override {
    ordner = std::filesystem::temp_directory_path() /
             ("lfk_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(ordner);
    LFK_ZUSTAND = LFK_ZUSTAND_t{};
    LFK_INIT();
    LFK_ZUSTAND.teilmengen_datei = (ordner / "rahmen_lfk1.erg").string();
    LFK_ZUSTAND.kombi_datei = (ordner / "rahmen_lfk2.erg").string();
  }
  void TearDown() override { std::filesystem::remove_all(ordner); }

  static std::vector<std::string> zeilen(const std::string& pfad) {
    std::ifstream f(pfad);
    std::vector<std::string> z;
    for (std::string s; std::getline(f, s);) z.push_back(s);
    return z;
  }
  // Load cases 1..n with the given categories (LF(20, 2)).
  static int rechnen(std::int64_t modus, std::int64_t gz, std::int64_t art, const std::vector<std::int64_t>& kat) {
    std::vector<std::int64_t> lf(40, 0);
    for (std::size_t j = 0; j < kat.size() && j < 20; ++j) {
      lf[j] = std::int64_t(j + 1);
      lf[20 + j] = kat[j];
    }
    return LFK_GET_KOMBINATIONEN(modus, gz, art, 20, std::int64_t(kat.size()), lf.data());
  }
};

}  // namespace

TEST_F(Kombinationen, DreiLastfaelleGrenzzustaende) {
  ASSERT_EQ(rechnen(2, 1, 1, {1, 2, 12}), 0);
  const auto k = zeilen(LFK_ZUSTAND.kombi_datei);
  ASSERT_EQ(k.size(), 16u);
  EXPECT_EQ(k[0], "    3  1.35 1.00    1  1.50 0.70    2  1.50 0.60    3 ");
  EXPECT_EQ(k[1], "    3  1.35 1.00    1  1.50 1.00    2  1.50 0.60    3 ");
  EXPECT_EQ(k[2], "    3  1.35 1.00    1  1.50 0.70    2  1.50 1.00    3 ");
  EXPECT_EQ(k[3], "    3  1.00 1.00    1  1.50 0.70    2  1.50 0.60    3 ");
  EXPECT_EQ(k[15], "    1  1.00 1.00    1 ");
  const auto t = zeilen(LFK_ZUSTAND.teilmengen_datei);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0], "    3     1     2     3 ");
  EXPECT_EQ(t[1], "    2     1     2 ");
  EXPECT_EQ(t[2], "    2     1     3 ");
  EXPECT_EQ(t[3], "    1     1 ");
  // Serviceability, quasi-permanent: psi2 for every variable load, one pass.
  ASSERT_EQ(rechnen(2, 2, 3, {1, 2, 12}), 0);
  const auto q = zeilen(LFK_ZUSTAND.kombi_datei);
  ASSERT_EQ(q.size(), 8u);
  EXPECT_EQ(q[0], "    3  1.00 1.00    1  1.00 0.30    2  1.00 0.00    3 ");
  // Frequent: psi1 for the leading action.
  ASSERT_EQ(rechnen(2, 2, 2, {1, 2, 12}), 0);
  EXPECT_EQ(zeilen(LFK_ZUSTAND.kombi_datei)[1], "    3  1.00 1.00    1  1.00 0.50    2  1.00 0.00    3 ");
}

TEST_F(Kombinationen, ZweiLastfaelleUndGruppen) {
  ASSERT_EQ(rechnen(2, 1, 1, {1, 2}), 0);
  const std::vector<std::string> soll = {
      "    2  1.35 1.00    1  1.50 0.70    2 ", "    2  1.35 1.00    1  1.50 1.00    2 ",
      "    2  1.00 1.00    1  1.50 0.70    2 ", "    2  1.00 1.00    1  1.50 1.00    2 ",
      "    1  1.35 1.00    1 ",                 "    1  1.00 1.00    1 "};
  EXPECT_EQ(zeilen(LFK_ZUSTAND.kombi_datei), soll);
  // Categories 2 and 5 lead together.
  ASSERT_EQ(rechnen(2, 1, 1, {2, 5}), 0);
  EXPECT_EQ(zeilen(LFK_ZUSTAND.kombi_datei)[0], "    2  1.50 1.00    1  1.50 1.00    2 ");
  // First order: one line per load case, factors 1.
  ASSERT_EQ(rechnen(1, 1, 1, {1, 2, 12}), 0);
  EXPECT_EQ(zeilen(LFK_ZUSTAND.kombi_datei),
            (std::vector<std::string>{"    1  1.00 1.00    1 ", "    1  1.00 1.00    2 ", "    1  1.00 1.00    3 "}));
}

// One permanent and 14 variable cases of distinct categories give 262 144
// lines; the solver reads 1 024: the file stops there, with a message.
TEST_F(Kombinationen, NachZeile1024Schluss) {
  ASSERT_EQ(rechnen(2, 1, 1, {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), 0);
  EXPECT_EQ(LFK_ZUSTAND.kombi_zeilen_alle, 262144);
  EXPECT_EQ(LFK_ZUSTAND.kombi_zeilen, 1024);
  const auto k = zeilen(LFK_ZUSTAND.kombi_datei);
  EXPECT_EQ(k.size(), 1024u);
  EXPECT_EQ(k[0].size(), 6u + 15 * 16);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("262144 Lastfallkombinationen, gerechnet werden nur die ersten 1024"),
            std::string::npos);
  // Exactly at the limit: no message.
  kdialog::melde_puffer_leeren();
  EXPECT_EQ(rechnen(2, 1, 1, {1, 2, 12}), 0);
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())), "");
}

TEST_F(Kombinationen, DateiNichtZuOeffnen) {
  LFK_ZUSTAND.kombi_datei = (ordner / "fehlt" / "rahmen_lfk2.erg").string();
  EXPECT_EQ(rechnen(2, 1, 1, {1, 2}), 1);
  EXPECT_EQ(rechnen(2, 1, 1, std::vector<std::int64_t>(21, 1)), 1);
}

// Both files are written whole: past a file-size limit the old files stay
// byte for byte, no temporary file is left, and the reason comes back (the
// run then stops with status 13 and the reason instead of computing the
// combinations it got).
TEST_F(Kombinationen, DateienGanzOderGarNicht) {
  const testhilfe::AlteDatei teil(LFK_ZUSTAND.teilmengen_datei), kombi(LFK_ZUSTAND.kombi_datei);
  int grund = 0;
  EXPECT_EQ(testhilfe::mit_dateigrenze(4096,
                                       [&] {
                                         const int r = rechnen(2, 1, 1, {1, 2, 3, 4, 5, 10, 11, 12, 13, 14});
                                         grund = errno;
                                         return r;
                                       }),
            1);
  EXPECT_EQ(grund, EFBIG);
  EXPECT_EQ(teil.jetzt(), teil.inhalt);
  EXPECT_EQ(kombi.jetzt(), kombi.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
}

TEST_F(Kombinationen, BeiwerteUndTexte) {
  double p0 = 0, p1 = 0, p2 = 0;
  LFK_SET_NORM(2);
  LFK_GET_PSI(12, p0, p1, p2);
  EXPECT_EQ(p1, 0.5);
  LFK_SET_NORM(3);
  LFK_GET_PSI(12, p0, p1, p2);
  EXPECT_EQ(p0, 0.6);
  EXPECT_EQ(p1, 0.2);
  EXPECT_EQ(p2, 0.0);
  LFK_SET_NORM(4);
  LFK_GET_PSI(12, p0, p1, p2);
  EXPECT_EQ(p1, 0.2);
  for (std::int64_t c : {0, 1, 20, -4}) {
    LFK_GET_PSI(c, p0, p1, p2);
    EXPECT_EQ(p0 + p1 + p2, 3.0) << c;
  }
  LFK_GET_PSI(15, p0, p1, p2);
  EXPECT_EQ(p0, 0.8);
  std::string t(5, '#');
  LFK_GET_EINW_TXT(1, 14, t);
  EXPECT_EQ(t, "Sz   ");
  t.assign(40, '#');
  LFK_GET_EINW_TXT(0, 0, t);
  EXPECT_EQ(t, kbase::pad(kbase::L1("ständig"), 40));
  t.assign(4, ' ');
  LFK_GET_EINW_TXT(0, 10, t);
  EXPECT_EQ(t, "Schn");
}

// Values 10, 5, -8 of categories 1, 2, 12 in the ultimate limit state.
TEST_F(Kombinationen, Extremwerte) {
  LFK_SET_GRENZZUSTAND(1, 1, 1);
  const double w[3 * 4] = {1, 2, 12, 10, 5, -8, 0, 0, 0, 1, 1, 1};
  LFK_SET_WERTE(w, 3, 3, 4);
  double mn[3], mx[3];
  std::int64_t wahl = 0;
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_NEAR(mn[0], -2.0, 1e-12);
  EXPECT_NEAR(mx[0], 21.0, 1e-12);
  wahl = -2;
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_NEAR(mn[0], 3.25, 1e-12);
  EXPECT_NEAR(mx[0], 13.8, 1e-12);
  // Only the permanent load.
  wahl = -1;
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_NEAR(mn[0], 10.0, 1e-12);
  EXPECT_NEAR(mx[0], 13.5, 1e-12);
  // Full load without psi.
  wahl = -3;
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_NEAR(mn[0], 10 + 7.5 - 12, 1e-12);
  EXPECT_NEAR(mx[0], 13.5 + 7.5 - 12, 1e-12);
  // A single load case: its row times its factor.
  wahl = 2;
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_NEAR(mn[0], 7.5, 1e-12);
  EXPECT_NEAR(mx[2], 1.5, 1e-12);
  LFK_SET_WERTE(w, 3, 1, 4);
  wahl = 0;
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_EQ(wahl, 1);
  EXPECT_NEAR(mx[0], 13.5, 1e-12);
  // Combinations: the first row with the smallest and the largest value.
  LFK_SET_GRENZZUSTAND(2, 1, 1);
  const double k[2 * 4] = {0, 0, 4, -3, 1, 5, 2, 2};
  LFK_SET_WERTE(k, 2, 2, 4);
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_EQ(mn[0], -3);
  EXPECT_EQ(mn[1], 5);
  EXPECT_EQ(mx[0], 4);
}

// A contribution that is zero in the component asked for joins a sum in
// another component only where it does not work against it.
TEST_F(Kombinationen, ExtremwerteNullKomponente) {
  LFK_SET_GRENZZUSTAND(1, 1, 1);
  // Categories 1, 2; component 2 of the variable row is 0, component 3 is 4.
  const double w[2 * 4] = {1, 2, 10, 0, 1, 4, 0, 0};
  LFK_SET_WERTE(w, 2, 2, 4);
  double mn[3], mx[3];
  std::int64_t wahl = 0;
  LFK_GET_EXTREMWERTE(wahl, 2, mn, mx);
  EXPECT_NEAR(mx[0], 13.5, 1e-12);
  EXPECT_NEAR(mx[1], 1.35 + 1.5 * 4, 1e-12);
}
