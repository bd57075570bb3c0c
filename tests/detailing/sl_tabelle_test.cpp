// The bar schedule table: rows by position, built and checked from plans
// of real bending shapes, extracts, marks, laying lines and areas, wired as
// the program wires them; the information and change commands.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "design/stbq.h"
#include "detailing/bewehrung_export.h"
#include "detailing/biegeform_erkennung.h"
#include "detailing/sl_aendern.h"
#include "detailing/sl_positionen.h"
#include "detailing/stahlliste.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace {

// Rows are found or opened in position order; past its start room the
// table grows and keeps every row and the columns of the moved rows.
TEST(StahllisteTabelle, RowsSortedAndGrowing) {
  STAHLLISTE_t t;
  t.leeren();
  std::mt19937 zufall(7);
  std::set<int> gesehen;
  std::vector<int> reihe;
  for (int p = 1; p <= 1300; ++p) reihe.push_back(p);
  std::shuffle(reihe.begin(), reihe.end(), zufall);
  for (int p : reihe) {
    const std::int64_t i = t.zeile_von(p);
    t.T(i, SL_ZEILE) = 10 * p;
    gesehen.insert(p);
    ASSERT_EQ(t.n, std::int64_t(gesehen.size()));
    // the same position again: the same row, no new one
    ASSERT_EQ(t.zeile_von(p), i);
  }
  EXPECT_GE(t.kapazitaet(), 1300);
  for (std::int64_t i = 1; i <= t.n; ++i) {
    ASSERT_EQ(t.T(i, SL_POS), double(i));
    ASSERT_EQ(t.T(i, SL_ZEILE), 10.0 * double(i));
  }
  t.leeren();
  EXPECT_EQ(t.n, 0);
  EXPECT_EQ(t.T(1, SL_POS), 0.0);
  EXPECT_EQ(t.faktor, 1.0);
}

// What the recognition entry was handed, by a stand-in filled for a test.
struct TabErkannt {
  std::int64_t n = 0, m = -1, o = -1;
  std::vector<double> x, y;
};
std::vector<TabErkannt> tab_erkannt;

class SlTabelle : public stest::StabTest {
 protected:
  void SetUp() override {
    StabTest::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    STAHLLISTE.faktor = 1.0;
    SL_VORBELEGUNG.zaehlweise = 0;
    kstb::SL_NACHBARN = {};  // other tests fill it as the program does
    tab_erkannt.clear();
    dtest::geschrieben.clear();
  }
  void TearDown() override {
    kstb::SL_NACHBARN = {};
    StabTest::TearDown();
  }
  // A U 0.5/3.0/0.5 (reversed: drawn from the other end) at height y.
  std::int64_t u(std::int64_t pos, double d = 12.0, std::int64_t eigene = 0, std::int64_t faktor = 1,
                 bool umgekehrt = false, double y = 0.0) {
    std::vector<std::int64_t> l = {linie(0, y + 0.5, 0, y), linie(0, y, 3, y), linie(3, y, 3, y + 0.5)};
    if (umgekehrt) l = {linie(3, y + 0.5, 3, y), linie(3, y, 0, y), linie(0, y, 0, y + 0.5)};
    const std::int64_t bf = form({l[0], l[1], l[2]}, kbew::SA_FESTE_LAENGE, 0.5, kbew::SA_FESTE_LAENGE, 0.5);
    setzen(bf, pos, d, eigene, faktor);
    return bf;
  }
  // A U of own count 2 on the 3 m base with fixed legs a (left) and b
  // (right), drawn from the left leg or, the other way round, from the
  // right one.
  std::int64_t ungleich(std::int64_t pos, double a, double b, bool umgekehrt, double y = 0.0) {
    std::vector<std::int64_t> l = {linie(0, y + 1, 0, y), linie(0, y, 3, y), linie(3, y, 3, y + 1)};
    if (umgekehrt) {
      l = {linie(3, y + 1, 3, y), linie(3, y, 0, y), linie(0, y, 0, y + 1)};
      std::swap(a, b);
    }
    const std::int64_t bf = form({l[0], l[1], l[2]}, kbew::SA_FESTE_LAENGE, a, kbew::SA_FESTE_LAENGE, b);
    setzen(bf, pos, 12.0, 2, 1);
    return bf;
  }
  // A straight bar of length L at height y with the given end kinds.
  std::int64_t stab(std::int64_t pos, double d, double L, std::int64_t eigene, double y = 10.0,
                    std::int64_t a = kbew::SA_KEINER, std::int64_t e = kbew::SA_KEINER) {
    const std::int64_t bf = form({linie(0, y - 1, 0, y + 1), linie(-1, y, L + 1, y), linie(L, y - 1, L, y + 1)}, a,
                                 a == kbew::SA_KEINER ? 0.0 : 0.15, e, e == kbew::SA_KEINER ? 0.0 : 0.15);
    setzen(bf, pos, d, eigene, 1);
    return bf;
  }
  static void setzen(std::int64_t bf, std::int64_t pos, double d, std::int64_t eigene, std::int64_t faktor) {
    positionieren(bf, pos, d, faktor);
    E_FELD.I(E_FELD.I(E_FELD.I(bf, 4), 4), 3) = eigene;
  }
  static std::int64_t zeile_der_position(std::int64_t p) {
    for (std::int64_t i = 1; i <= STAHLLISTE.n; ++i)
      if (STAHLLISTE.T(i, SL_POS) == double(p)) return i;
    return 0;
  }
  static bool gewaehlt(std::int64_t r) { return kdb::selektiert(r); }
};

// The rows of the plan of the examples: a U of ⌀12 in a laying area of 21
// bars, a straight ⌀8 of own count 10; weights 0.00617 d² kg/m, the summary
// in the catalogue's order, and the whole-list factor in the total lengths.
TEST_F(SlTabelle, BuildOfTheExamplePlan) {
  const std::int64_t bf = u(1);
  flaeche(0.15, 1);
  const std::int64_t gerade = stab(2, 8.0, 2.4, 10);
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  const auto& s = STAHLLISTE;
  ASSERT_EQ(s.n, 2);
  struct Zeile {
    double pos, anzahl, d, l1, l2, g;
    std::int64_t bf;
  };
  const Zeile soll[] = {{1, 21, 12, 4.0, 84.0, 74.632, bf}, {2, 10, 8, 2.4, 24.0, 9.477, gerade}};
  for (std::int64_t i = 1; i <= 2; ++i) {
    const Zeile& z = soll[i - 1];
    SCOPED_TRACE(i);
    EXPECT_EQ(s.T(i, SL_POS), z.pos);
    EXPECT_EQ(s.T(i, SL_ANZAHL), z.anzahl);
    EXPECT_EQ(s.T(i, SL_DM), z.d);
    EXPECT_NEAR(s.L1[std::size_t(i)], z.l1, 1e-9);
    EXPECT_NEAR(s.L2[std::size_t(i)], z.l2, 1e-9);
    EXPECT_NEAR(s.G[std::size_t(i)], z.g, 5e-4);
    EXPECT_EQ(s.T(i, SL_ZEILE), double(z.bf));
  }
  EXPECT_EQ(s.T(1, SL_ANFANG), double(kbew::SA_FESTE_LAENGE));
  EXPECT_NEAR(s.gesamtgewicht, 84.109, 5e-4);
  ASSERT_EQ(s.k, 2);
  EXPECT_EQ(s.S(1, 1), 8.0);
  EXPECT_EQ(s.S(1, 2), 0.39488);
  EXPECT_NEAR(s.S(1, 3), 24.0, 1e-9);
  EXPECT_EQ(s.S(2, 1), 12.0);
  EXPECT_NEAR(s.S(2, 4), 74.632, 5e-4);
  // The recognition entry is empty: the rows carry none. Filled as the
  // program fills it: the U is shape 3 (legs 0.5, 3.0, 0.5), the bar shape 1.
  EXPECT_EQ(s.erkennung[1].status, 1);
  kstb::SL_NACHBARN.biegeform_erkennen = &BIEGEFORM_ERKENNEN;
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  const auto& e1 = s.erkennung[1];
  EXPECT_EQ(e1.status, 0);
  EXPECT_EQ(e1.form, 3);
  EXPECT_EQ(e1.variante, 0);
  EXPECT_NEAR(e1.d[1], 0.5, 1e-9);
  EXPECT_NEAR(e1.d[3], 3.0, 1e-9);
  EXPECT_NEAR(e1.d[5], 0.5, 1e-9);
  EXPECT_EQ(s.erkennung[2].form, 1);
  EXPECT_NEAR(s.erkennung[2].d[1], 2.4, 1e-9);

  STAHLLISTE.faktor = 2.0;
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  EXPECT_NEAR(s.L2[1], 168.0, 1e-9);
  EXPECT_NEAR(s.L2[2], 48.0, 1e-9);
  EXPECT_NEAR(s.gesamtgewicht, 168.219, 5e-4);
}

// Counts and factors as the rows take them: laying elements counted twice,
// own counts added up or the largest, the factor of the position; count 4,
// factor 2 and whole-list factor 3 on a 2.5 m ⌀16; the mandrel columns.
TEST_F(SlTabelle, CountsFactorsAndMandrels) {
  struct Fall {
    const char* name;
    std::int64_t zaehlweise;
    std::vector<double> verlegung;  // count values of laying areas of the position (negative: a count)
    std::vector<std::int64_t> oft;  // how often each is counted
    double anzahl;                  // column 2 of the row
  };
  const Fall faelle[] = {
      {"laying areas of 12 and 8 bars, the first counted twice", 0, {-12, -8}, {2, 1}, 32 * 3},
      {"own counts 5 and 7 added up, factor 3", 0, {}, {}, 12 * 3},
      {"the largest own count, factor 3", 1, {}, {}, 7 * 3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    SL_VORBELEGUNG.zaehlweise = f.zaehlweise;
    u(3, 12.0, 5, 1);
    u(3, 12.0, 7, 3, false, 5.0);
    for (std::size_t k = 0; k < f.verlegung.size(); ++k) {
      const std::int64_t vf = flaeche(f.verlegung[k], 3);
      E_FELD.I(vf, 10) = f.oft[k];
    }
    SL_ANZAHLEN_AKTUALISIEREN(0);
    ASSERT_EQ(SL_ERSTELLEN(1), 0);
    ASSERT_EQ(STAHLLISTE.n, 1);
    EXPECT_EQ(STAHLLISTE.T(1, SL_ANZAHL), f.anzahl);
  }

  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t s16 = stab(4, 16.0, 2.5, 4);
  E_FELD.I(s16, 10) = 2;
  stab(6, 12.0, 1.0, 1, 20.0);
  stab(7, 25.0, 1.0, 1, 30.0);
  // Position 0 and factor 0 stay out of the table (and factor 0 out of the check).
  const std::int64_t ohne = stab(9, 12.0, 1.0, 1, 40.0);
  SL_ANZAHLEN_AKTUALISIEREN(0);
  E_FELD.I(ohne, 10) = 0;
  STAHLLISTE.faktor = 3.0;
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  ASSERT_EQ(STAHLLISTE.n, 3);
  const auto& s = STAHLLISTE;
  EXPECT_EQ(s.T(1, SL_ANZAHL), 8.0);
  EXPECT_NEAR(s.L2[1], 60.0, 1e-9);
  EXPECT_NEAR(s.G[1], 94.771, 5e-4);
  EXPECT_NEAR(s.T(2, SL_DBR_HAKEN), 4.8, 1e-9);
  EXPECT_NEAR(s.T(2, SL_DBR_BIEGUNG), 24.0, 1e-9);
  EXPECT_NEAR(s.T(3, SL_DBR_HAKEN), 17.5, 1e-9);
  EXPECT_NEAR(s.T(3, SL_DBR_BIEGUNG), 50.0, 1e-9);
}

// Count 5 and factor 2, then a laying line of 7 bars: the row's count is
// what the schedule query answers.
TEST_F(SlTabelle, RowCountAsTheScheduleQuery) {
  std::int64_t s = stab(0, 12.0, 2.4, 0);
  SL_VORBELEGUNG.durchmesser = 12.0;
  ASSERT_EQ(S_SLPOS(3, s, -5), 0);
  E_FELD.I(s, 10) = 2;
  double d = 0;
  std::int64_t n = 0;
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  ASSERT_EQ(Q_SLINFO(3, d, n), 0);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(STAHLLISTE.T(1, SL_ANZAHL), 10.0);
  const std::int64_t vl[3] = {linie(10, -1, 10, 3), linie(9, 0, 14, 0), linie(13, -1, 13, 3)};
  std::int64_t v = 0;
  ASSERT_EQ(VLINIE(v, vl, 0.0, 0.0, 0.0, -7.0), 0);
  ASSERT_EQ(S_SLPOS(3, v, 1), 0);
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  ASSERT_EQ(Q_SLINFO(3, d, n), 0);
  EXPECT_EQ(n, 14);
  EXPECT_EQ(STAHLLISTE.T(1, SL_ANZAHL), 14.0);
}

// Two shapes of position 5 and one of 3: two rows, 3 first, and the row of 5
// holds the later shape; more than 500 positions and more than 15 diameters
// all get their rows.
TEST_F(SlTabelle, RowsOfManyPositionsAndDiameters) {
  u(5, 12.0, 2);
  const std::int64_t spaeter = u(5, 12.0, 2, 1, false, 5.0);
  u(3, 12.0, 2, 1, false, 10.0);
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  ASSERT_EQ(STAHLLISTE.n, 2);
  EXPECT_EQ(STAHLLISTE.T(1, SL_POS), 3.0);
  EXPECT_EQ(STAHLLISTE.T(2, SL_ZEILE), double(spaeter));

  // A catalogue of 20 diameters: 600 positions over all of them.
  auto& k = STAHL_KATALOG;
  k.zeilen = 20;
  for (int j = 1; j <= 20; ++j) {
    k.tabelle[0][j - 1] = 5.0 + j;
    k.tabelle[1][j - 1] = 0.00617 * (5.0 + j) * (5.0 + j);
    k.tabelle[2][j - 1] = 14.0;
    k.tabelle[4][j - 1] = 1.0;
  }
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t proto = stab(1, 6.0, 1.0, 1);
  for (std::int64_t p = 600; p >= 2; --p) {
    // copies of the shape's rows, each its own position
    std::int64_t r = 0;
    auto& z = kbew::BF_ZUSTAND;
    ASSERT_EQ(BFLES(proto), 0);
    z.position = 0;
    ASSERT_EQ(BFEIN(r), 0);
    setzen(r, p, 5.0 + double(1 + p % 20), 1, 1);
  }
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  ASSERT_EQ(STAHLLISTE.n, 600);
  for (std::int64_t i = 1; i <= 600; ++i) ASSERT_EQ(STAHLLISTE.T(i, SL_POS), double(i));
  ASSERT_EQ(STAHLLISTE.k, 20);
  double summe = 0.0;
  for (std::int64_t r = 1; r <= 20; ++r) {
    EXPECT_EQ(STAHLLISTE.S(r, 1), 5.0 + double(r));
    summe += STAHLLISTE.S(r, 4);
  }
  EXPECT_NEAR(summe, STAHLLISTE.gesamtgewicht, 1e-9);
}

// The recognition gets each bar's points and which ends carry a hook; its
// answer stays with the row, and a refusal leaves the row without one.
TEST_F(SlTabelle, RecognitionOfEachBar) {
  kstb::SL_NACHBARN.biegeform_erkennen = [](const std::int64_t& n, double* x, double* y, const std::int64_t& m,
                                             const std::int64_t& o, std::int64_t& form, std::int64_t& variante,
                                             double* masse) {
    tab_erkannt.push_back({n, m, o, std::vector<double>(x, x + n), std::vector<double>(y, y + n)});
    if (m == 2) return 1;
    form = 3;
    variante = m;
    masse[0] = 0.5;
    masse[10] = 11.0;
    return 0;
  };
  struct Fall {
    std::int64_t anfang, ende, m, o;
  };
  const Fall faelle[] = {{kbew::SA_KEINER, kbew::SA_KEINER, 0, 0},
                         {kbew::SA_HAKEN_90, kbew::SA_GERADE, 1, 1},
                         {kbew::SA_STUMPFSTOSS, kbew::SA_BUEGELHAKEN_45, 1, 2},
                         {kbew::SA_HAKEN_30, kbew::SA_STUETZENBUEGELHAKEN_90, 2, 2}};
  std::int64_t p = 0;
  for (const auto& f : faelle) {
    ++p;
    stab(p, 12.0, 2.0, 1, 10.0 * double(p), f.anfang, f.ende);
  }
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  ASSERT_EQ(tab_erkannt.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tab_erkannt[i].m, faelle[i].m);
    EXPECT_EQ(tab_erkannt[i].o, faelle[i].o);
    const auto& e = STAHLLISTE.erkennung[i + 1];
    if (faelle[i].m == 2) {
      EXPECT_EQ(e.status, 1);
      EXPECT_EQ(e.form, 0);
      continue;
    }
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.form, 3);
    EXPECT_EQ(e.variante, faelle[i].m);
    EXPECT_EQ(e.d[1], 0.5);
    EXPECT_EQ(e.d[11], 11.0);
  }
  // The straight bar without end legs: its two points.
  ASSERT_EQ(tab_erkannt[0].n, 2);
  EXPECT_NEAR(tab_erkannt[0].x[1] - tab_erkannt[0].x[0], 2.0, 1e-9);
}

// The check: each fault found with its message, result 1 and the offending
// elements selected; a shape drawn the other way round passes.
TEST_F(SlTabelle, CheckCases) {
  struct Fall {
    const char* name;
    std::function<std::vector<std::int64_t>()> plan;  // the rows expected selected
    int ergebnis;
    std::string text;
  };
  const std::vector<Fall> faelle = {
      {"unpositioned shape", [&] { u(1, 12, 2); return std::vector<std::int64_t>{u(0, 12, 2, 1, false, 5)}; }, 1,
       "Selektierte Elemente sind nicht positioniert"},
      {"laying area without shape",
       [&] {
         u(1, 12, 2);
         return std::vector<std::int64_t>{flaeche(0.15, 7)};
       },
       1, "Selektierte VL oder VF haben keine zug. Biegeform"},
      {"diameters 12 and 14 at position 3",
       [&] { return std::vector<std::int64_t>{u(3, 12, 2), u(3, 14, 2, 1, false, 5)}; }, 1,
       "verschiedene dm bei Position 3"},
      {"count 0", [&] { return std::vector<std::int64_t>{u(3, 12, 0)}; }, 1, "Anzahl = 0 bei Position 3"},
      {"different shapes at position 5",
       [&] { return std::vector<std::int64_t>{u(5, 12, 2), stab(5, 12, 2.4, 2)}; }, 1,
       "unterschiedl. Biegeformen bei Position 5"},
      {"a mark naming another position's laying area",
       [&] {
         const std::int64_t a = u(1, 12, 2);
         u(2, 12, 2, 1, false, 5);
         const std::int64_t vf = flaeche(0.15, 2);
         std::int64_t pz = 0;
         EXPECT_EQ(PZEICH(pz, a, 2, 0.0, -1.0, 0.5), 0);
         E_FELD.I(pz, 10) = vf;
         return std::vector<std::int64_t>{pz};
       },
       1, "Selektierte PZ haben falschen Bezug zu VL oder VF"},
      {"a diameter the bar programme lacks", [&] { return std::vector<std::int64_t>{u(1, 13, 2)}; }, 1,
       "Durchmesser nicht im Stabprogramm"},
      {"a laying area whose lines no longer meet",
       [&] {
         u(1, 12, 2);
         const std::int64_t vf = flaeche(0.15, 1);
         // its second boundary line made parallel to the first
         const std::int64_t l2 = E_FELD.I(E_FELD.I(vf, 4), 8);
         std::int64_t p[3]{}, art = 0;
         double x[8]{}, y[8]{};
         EXPECT_EQ(LILES(l2, p, x, y, art), 0);
         P_FELD.X(p[1]) = -1, P_FELD.Y(p[1]) = 1;
         P_FELD.X(p[2]) = 4, P_FELD.Y(p[2]) = 1;
         return std::vector<std::int64_t>{vf};
       },
       1, "Selektierte VL oder VF: Linien schneiden sich nicht"},
      {"the same shape drawn the other way round",
       [&] {
         u(4, 12, 2);
         u(4, 12, 2, 1, true, 5);
         return std::vector<std::int64_t>{};
       },
       0, "keine Fehler in SL gefunden"},
      // Legs 0.5 / 3.0 / 1.0 read from either end are the same bar.
      {"an uneven U drawn the other way round",
       [&] {
         ungleich(4, 0.5, 1.0, false);
         ungleich(4, 0.5, 1.0, true, 5);
         return std::vector<std::int64_t>{};
       },
       0, "keine Fehler in SL gefunden"},
      // 0.5 + 3.0 + 1.0 and 0.6 + 3.0 + 0.9: one length, other legs.
      {"two U of one length with other legs",
       [&] { return std::vector<std::int64_t>{ungleich(4, 0.5, 1.0, false), ungleich(4, 0.6, 0.9, false, 5)}; }, 1,
       "unterschiedl. Biegeformen bei Position 4"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    const auto rows = f.plan();
    SL_ANZAHLEN_AKTUALISIEREN(0);
    const std::int64_t vorher = STAHLLISTE.n = 77;
    EXPECT_EQ(SL_PRUEFEN(), f.ergebnis);
    EXPECT_TRUE(gezeigt(f.text));
    for (auto r : rows) EXPECT_TRUE(gewaehlt(r)) << r;
    EXPECT_EQ(SL_ERSTELLEN(1), f.ergebnis);
    if (f.ergebnis == 1) {
      EXPECT_EQ(STAHLLISTE.n, vorher);  // a failed check builds nothing
    }
  }
}

// Counts written by drawing go stale when the laying values change: the
// check gives the laying area the count its lines give now, and the build
// takes it.
TEST_F(SlTabelle, BuildTakesFreshCounts) {
  const std::int64_t bf = u(1, 12, 0);
  const std::int64_t vf = flaeche(0.15, 1);
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(E_FELD.I(bf, 11), 21);
  E_FELD.R(vf, 2) = 0.3;  // spacing changed, not drawn again
  ASSERT_EQ(SL_ERSTELLEN(1), 0);
  EXPECT_EQ(E_FELD.I(vf, 11), 11);
  EXPECT_EQ(E_FELD.I(bf, 11), 11);
  EXPECT_EQ(STAHLLISTE.T(1, SL_ANZAHL), 11.0);
}

// A shape that cannot be read: the build stops with its message.
TEST_F(SlTabelle, UnreadableShape) {
  const std::int64_t bf = u(1, 12, 2);
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(SL_PRUEFEN(), 0);
  E_FELD.I(bf, 4) = 0;  // its continuation rows lost
  EXPECT_EQ(SL_ERSTELLEN(2 - 1), 1);
  EXPECT_TRUE(gezeigt("Fehler beim Erstellen der Stahlliste"));
}

// The recount of every position in one pass gives what a recount per
// element gives, on random plans (counts, factors, own counts, how often,
// extracts, both counting modes).
TEST_F(SlTabelle, RecountInOnePassEqualsRecountPerElement) {
  std::mt19937 zufall(11);
  std::vector<std::int64_t> formen, flaechen;
  for (int i = 0; i < 16; ++i) {
    formen.push_back(u(1, 12, 0, 1, false, 3.0 * i));
    if (i % 3 == 0) auszug(formen.back());
  }
  for (int i = 0; i < 6; ++i) flaechen.push_back(flaeche(0.15, 1));
  const std::int64_t n = E_FELD.anzahl;
  auto stand = [n] {
    std::vector<std::int64_t> s;
    for (std::int64_t r = 1; r <= n; ++r)
      for (int c : {2, 3, 10, 11}) s.push_back(E_FELD.I(r, c));
    return s;
  };
  auto zurueck = [n](const std::vector<std::int64_t>& s) {
    std::size_t k = 0;
    for (std::int64_t r = 1; r <= n; ++r)
      for (int c : {2, 3, 10, 11}) E_FELD.I(r, c) = s[k++];
  };
  for (int runde = 0; runde < 40; ++runde) {
    SL_VORBELEGUNG.zaehlweise = runde % 2;
    std::uniform_int_distribution<std::int64_t> pos(0, 5), klein(0, 9);
    for (auto r : formen) {
      E_FELD.I(r, 7) = pos(zufall);
      E_FELD.I(r, 10) = klein(zufall);
      E_FELD.I(r, 11) = klein(zufall);
      E_FELD.I(E_FELD.I(E_FELD.I(r, 4), 4), 3) = klein(zufall);
    }
    for (auto r : flaechen) {
      E_FELD.I(r, 7) = pos(zufall);
      E_FELD.I(r, 10) = klein(zufall) % 3;
      E_FELD.I(r, 11) = klein(zufall) * 3;
    }
    const auto anfang = stand();
    for (std::int64_t r = 1; r <= n; ++r) {
      const std::int64_t t = E_FELD.typ(r);
      if ((t == kdb::TYP_BIEGEFORM || kstb::verlegeelement(t)) && E_FELD.I(r, 7) > 0)
        SL_POS_PFLEGE(1, E_FELD.I(r, 7), CBIT.neuzeichnen);
    }
    const auto einzeln = stand();
    zurueck(anfang);
    SL_ANZAHLEN_AKTUALISIEREN(1);
    ASSERT_EQ(stand(), einzeln) << "round " << runde;
  }
}

// Information line of a picked position mark: its shape's data; an element
// of another kind and an unpositioned one are refused with their messages.
TEST_F(SlTabelle, InformationLine) {
  const std::int64_t bf = u(12, 12, 4);
  const std::int64_t r3 = E_FELD.I(E_FELD.I(bf, 4), 4);
  E_FELD.I(r3, 5) = 1, E_FELD.I(r3, 6) = 25, E_FELD.I(r3, 12) = 1;
  E_FELD.R(r3, 1) = 0.8;
  SL_ANZAHLEN_AKTUALISIEREN(0);
  std::int64_t pz = 0;
  ASSERT_EQ(PZEICH(pz, bf, 2, 0.0, -1.0, 0.5), 0);
  const std::int64_t l = linie(0, 20, 1, 20);
  const std::int64_t frei = u(0, 12, 1, 1, false, 5);
  const std::string pick = " 0 0 0 ";
  dtest::antworten.push_back(dtest::abbruch());
  ASSERT_EQ(befehl(25, 3, std::to_string(l) + pick + std::to_string(frei) + pick + std::to_string(pz) + pick), 0);
  EXPECT_TRUE(gezeigt("Element ist kein Stabstahl-Element"));
  EXPECT_TRUE(gezeigt("Element ist nicht positioniert"));
  std::string beton, stahl;
  STBQ_TX_BETON(25, beton);
  STBQ_TX_BETONSTAHL(1, stahl);
  const std::string soll = "Pos. = 12  Anzahl = 4  Dm = 12  Faktor = 1  VB = 1  " +
                           std::string(kbase::trim_right(beton)) + "  " + std::string(kbase::trim_right(stahl)) +
                           "  erf./vorh.As = 0.800";
  EXPECT_TRUE(gezeigt(soll)) << soll;
}

// Renumbering: 5, 20, 20, 7 from 1 become 1, 3, 3, 2; three positions from
// 9998 would pass 9999 and are refused before anything moves.
TEST_F(SlTabelle, Renumbering) {
  std::vector<std::int64_t> r;
  double y = 0;
  for (std::int64_t p : {5, 20, 20, 7}) r.push_back(u(p, 12, 2, 1, false, y += 5));
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(befehl(25, 8, "6 1"), 0);
  const std::int64_t soll[] = {1, 3, 3, 2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(E_FELD.I(r[i], 7), soll[i]);
  EXPECT_EQ(E_FELD.I(r[1], 11), 4);  // position 3 recounted: two shapes, own counts added
  ASSERT_EQ(befehl(25, 8, "6 9998"), 1);
  EXPECT_TRUE(gezeigt("Neue Positionsnummern \xFC" "ber 9999"));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(E_FELD.I(r[i], 7), soll[i]);
  ASSERT_EQ(befehl(25, 8, "6 9997"), 0);
  EXPECT_EQ(E_FELD.I(r[0], 7), 9997);
  EXPECT_EQ(E_FELD.I(r[3], 7), 9998);
  EXPECT_EQ(E_FELD.I(r[1], 7), 9999);
}

// Changes at a position: the factor goes to every shape of it, an own count
// in counting mode 0 only to the picked shape, a diameter also to its laying
// area; a new number that another position has merges only when answered yes.
TEST_F(SlTabelle, ChangeCommand) {
  const std::int64_t a = u(7, 12, 2), b = u(7, 12, 3, 1, false, 5), c = u(3, 12, 5, 1, false, 10);
  const std::int64_t az = auszug(b);
  SL_ANZAHLEN_AKTUALISIEREN(0);
  ASSERT_EQ(E_FELD.I(a, 11), 5);
  const std::string pick = " 0 0 0";
  // factor 3 at the extract of b
  ASSERT_EQ(befehl(25, 8, "1 3" + (" " + std::to_string(az)) + pick), 0);
  EXPECT_EQ(E_FELD.I(a, 10), 3);
  EXPECT_EQ(E_FELD.I(b, 10), 3);
  // own count 10 on a: only a, then 10 + 3
  ASSERT_EQ(befehl(25, 8, "2 10 " + std::to_string(a) + pick), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(E_FELD.I(b, 4), 4), 3), 3);
  EXPECT_EQ(E_FELD.I(b, 11), 13);
  // a line is refused, then a
  const std::int64_t l = linie(0, 30, 1, 30);
  ASSERT_EQ(befehl(25, 8, "3 2 " + std::to_string(l) + pick + " " + std::to_string(a) + pick), 0);
  EXPECT_TRUE(gezeigt("falscher Elementtyp, nur BF, AZ, PZ, VL, VP, VF"));
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(b, 8)), 8.0);  // row 2 of the catalogue
  // 7 to 3: no (the default) keeps both, yes merges
  ASSERT_EQ(befehl(25, 8, "4 3 " + std::to_string(a) + pick + " 1"), 0);
  EXPECT_EQ(E_FELD.I(a, 7), 7);
  ASSERT_EQ(befehl(25, 8, "4 3 " + std::to_string(a) + pick + " 2"), 0);
  for (auto r : {a, b, c}) {
    EXPECT_EQ(E_FELD.I(r, 7), 3);
    EXPECT_EQ(E_FELD.I(r, 11), 18);
  }
  // select positions 3 to 4
  for (auto r : {a, b, c}) EXPECT_FALSE(gewaehlt(r));
  ASSERT_EQ(befehl(25, 8, "5 3 4"), 0);
  for (auto r : {a, b, c, az}) EXPECT_TRUE(gewaehlt(r));
}

}  // namespace
