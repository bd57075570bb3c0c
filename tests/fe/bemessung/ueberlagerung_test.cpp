// The superposition module: the tables' life, and the design combinations
// of the second method worked by hand (EN 1990 eq. 6.10 with the fixed
// factors 1.35 / 1.0 / 1.5 and psi0 of the categories).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fe/bemessung/ueberlagerung.h"
#include "tests/fe/bemessung/bemtest.h"

namespace {

using I8 = std::int64_t;
using Zeile = std::vector<double>;

class BemUeberKombination : public bemtest::BemUeberFixture {
 protected:
  // Sizes the module for n components, fills V(i, k) = werte[k - 1][i - 1]
  // and combines.
  void kombinieren(const std::vector<Zeile>& werte) {
    const I8 n = I8(werte.front().size());
    ASSERT_EQ(UEB_SETZE_GROESSEN(n), 0);
    ASSERT_EQ(UEB_ALLOKIEREN(), 0);
    for (I8 k = 1; k <= I8(werte.size()); ++k)
      for (I8 i = 1; i <= n; ++i) UEB_TABELLEN.UEB_WERTE(i, k) = werte[std::size_t(k - 1)][std::size_t(i - 1)];
    ASSERT_EQ(UEB_KOMBINIERE(), 0);
  }
  static Zeile zeile(I8 r) {
    Zeile z;
    for (I8 c = 1; c <= UEB_TABELLEN.UEB_N; ++c) z.push_back(UEB_TABELLEN.UEB_ERGEBNIS(r, c));
    return z;
  }
  static void gleich(const Zeile& ist, const Zeile& soll, const std::string& was) {
    ASSERT_EQ(ist.size(), soll.size()) << was;
    for (std::size_t c = 0; c < ist.size(); ++c) EXPECT_NEAR(ist[c], soll[c], 1e-9) << was << " column " << c + 1;
  }
};

// One component; each case: categories, leading numbers as the file holds
// them, exclusion groups, values, and the expected max and min row.
struct Fall {
  const char* name;
  std::vector<I8> kategorie, leit, gruppe;
  std::vector<double> werte;
  double max, min;
};

TEST_F(BemUeberKombination, OneComponentByHand) {
  const Fall faelle[] = {
      // G 10, Q1 4 (category 2, psi0 0.7), Q2 6 (wind, 0.6): Q2 leading
      // gives 1.35 * 10 + 1.5 * 6 + 1.05 * 4 = 26.7 (Q1 leading 24.9); the
      // minimum takes G with 1.0 and no positive Q.
      {"G Q1 Q2", {1, 2, 12}, {0, 1, 2}, {}, {10, 4, 6}, 26.7, 10.0},
      // Q1 and Q2 in one group, both positive, a third case leads: only the
      // larger factored member enters (1.05 * 5 = 5.25 against 0.9 * 5.5).
      {"group accompanies", {2, 12, 2}, {0, 0, 1}, {1, 1, 0}, {5, 5.5, 1}, 1.5 + 5.25, 0.0},
      // The group leads: 1.5 for every member, the larger one alone.
      {"group leads", {2, 12}, {1, 2}, {1, 1}, {4, 6}, 9.0, 0.0},
      // Both members negative: neither enters the maximum; the leading
      // group brings its smallest member with 1.5 into the minimum.
      {"group negative", {1, 2, 12}, {0, 1, 0}, {0, 1, 1}, {2, -4, -6}, 2.7, 2.0 - 9.0},
      // psi0 0 (roofs) accompanies with nothing and leads with 1.5.
      {"roof", {2, 9}, {1, 2}, {}, {2, 3}, std::max(3.0, 4.5 + 1.05 * 2), 0.0},
      // A permanent case in a group and with a leading number: it neither
      // takes part in the group nor leads, but its number still defines a
      // leading action.
      {"permanent in group", {1, 2}, {3, 3}, {1, 1}, {-2, 4}, -2.0 + 6.0, -2.7},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    UEB_FREIGEBEN();
    lastfaelle(f.kategorie, f.leit, f.gruppe);
    std::vector<Zeile> werte;
    for (double v : f.werte) werte.push_back({v});
    kombinieren(werte);
    EXPECT_NEAR(UEB_TABELLEN.UEB_ERGEBNIS(1, 1), f.max, 1e-9);
    EXPECT_NEAR(UEB_TABELLEN.UEB_ERGEBNIS(2, 1), f.min, 1e-9);
  }
}

TEST_F(BemUeberKombination, EveryRowCarriesTheValuesOfItsOwnCombination) {
  // G and Q (leading, category 2) over three components: each row is built
  // by the sign of its own component and carries the others of the same
  // load cases.
  lastfaelle({1, 2}, {0, 1});
  const Zeile g{10, -4, 0}, q{2, 3, -1};
  kombinieren({g, q});
  gleich(zeile(1), {1.35 * 10 + 1.5 * 2, 1.35 * -4 + 1.5 * 3, 1.5 * -1}, "max 1");
  gleich(zeile(2), {10, -4, 0}, "min 1");
  gleich(zeile(3), {10 + 1.5 * 2, -4 + 1.5 * 3, -1.5}, "max 2");
  gleich(zeile(4), {1.35 * 10, 1.35 * -4, 0}, "min 2");
  gleich(zeile(5), {10, -4, 0}, "max 3");
  gleich(zeile(6), {10 + 3, -4 + 4.5, -1.5}, "min 3");
}

TEST_F(BemUeberKombination, SinglePermanentLoadCase) {
  lastfaelle({1}, {0});
  kombinieren({{10, -4, 0, 0, 0, 0}});
  const Zeile v{10, -4, 0, 0, 0, 0};
  auto mal = [&](double f) {
    Zeile z;
    for (double x : v) z.push_back(f * x);
    return z;
  };
  gleich(zeile(1), mal(1.35), "row 1");
  gleich(zeile(2), v, "row 2");
  gleich(zeile(3), v, "row 3");
  gleich(zeile(4), mal(1.35), "row 4");
  for (I8 r = 5; r <= 12; ++r) gleich(zeile(r), v, "row " + std::to_string(r));
}

TEST_F(BemUeberKombination, TiesKeepTheFirstLeadingAction) {
  // Q1 leading: 1.5 * 4 + 1.05 * 4 = 10.2 in component 1 and 0 in 2; Q2
  // leading gives the same component 1 but another accompanying value.
  lastfaelle({2, 2}, {1, 2});
  kombinieren({{4, 1}, {4, -1}});
  gleich(zeile(1), {10.2, 1.5 * 1 + 1.05 * -1}, "max 1");
  // Equal leading numbers act together, and each of them is tried alone.
  UEB_FREIGEBEN();
  lastfaelle({2, 12, 2}, {1, 1, 2});
  kombinieren({{1}, {2}, {4}});
  EXPECT_NEAR(UEB_TABELLEN.UEB_ERGEBNIS(1, 1), std::max(1.5 * 3 + 1.05 * 4, 1.5 * 4 + 1.05 + 0.9 * 2), 1e-9);
}

TEST_F(BemUeberKombination, WithoutLeadingActionOnlyTheStartValues) {
  lastfaelle({2, 2}, {0, 0});
  kombinieren({{4, 1}, {3, 2}});
  EXPECT_EQ(UEB_TABELLEN.UEB_ERGEBNIS(1, 1), -1e30);
  EXPECT_EQ(UEB_TABELLEN.UEB_ERGEBNIS(2, 1), 1e30);
  EXPECT_EQ(UEB_TABELLEN.UEB_ERGEBNIS(3, 2), -1e30);
}

TEST_F(BemUeberKombination, TablesFollowTheLastSizing) {
  lastfaelle({1, 2, 2}, {0, 1, 0});
  EXPECT_EQ(UEB_SETZE_GROESSEN(6), 0);
  EXPECT_EQ(UEB_TABELLEN.UEB_NLF, 3);
  EXPECT_EQ(UEB_TABELLEN.UEB_NGRUPPEN, 0);
  EXPECT_EQ(UEB_ALLOKIEREN(), 0);
  EXPECT_EQ(UEB_TABELLEN.UEB_ERGEBNIS.zeilen(), 12);
  EXPECT_EQ(UEB_TABELLEN.UEB_WERTE.spalten(), 3);
  EXPECT_EQ(UEB_SETZE_GROESSEN(3), 0);
  EXPECT_EQ(UEB_ALLOKIEREN(), 0);
  EXPECT_EQ(UEB_TABELLEN.UEB_ERGEBNIS.zeilen(), 6);
  EXPECT_EQ(UEB_TABELLEN.UEB_G_MAX.spalten(), 3);
  EXPECT_EQ(UEB_SETZE_GROESSEN(-2), 0);
  EXPECT_EQ(UEB_ALLOKIEREN(), 0);
  EXPECT_EQ(UEB_TABELLEN.UEB_ERGEBNIS.zeilen(), 0);
  EXPECT_EQ(UEB_FREIGEBEN(), 0);
  EXPECT_FALSE(UEB_TABELLEN.UEB_WERTE.angelegt());
  EXPECT_EQ(UEB_FREIGEBEN(), 0);  // nothing allocated: nothing to do
}

TEST_F(BemUeberKombination, CategoryTextsAndFactors) {
  EXPECT_EQ(kfebem::einwirkung_text(1), "ständig");
  EXPECT_EQ(kfebem::einwirkung_text(12), "Windlasten");
  EXPECT_EQ(kfebem::einwirkung_text(19), "Sonstige");
  EXPECT_EQ(kfebem::einwirkung_text(20), "");
  EXPECT_EQ(UEB_PSI0[7], 0.7);
  EXPECT_EQ(UEB_PSI0[15], 0.8);
  EXPECT_EQ(UEB_PSI0[20], 0.0);
}

}  // namespace
