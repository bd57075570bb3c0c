// The plate and wall runs on small models written by hand: a plate group of
// a 4-node and a 3-node element (15 result points per load case) or a wall
// group of a 4-node and a 3-node element (8 + 4 points), every point of a
// load case with the same values. The design-result file is read back
// record by record.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "tests/fe/bemessung/bemtest.h"

namespace bemlauf_elemente {

using I8 = std::int64_t;
constexpr I8 kWorte = 9;
constexpr I8 kPunkte = 15;  // 8 + 7

// m_x, m_y, m_xy, p, v_x, v_y of one load case.
using Werte = std::array<double, 6>;

class BemLaufPlatte : public bemtest::BemUeberFixture {
 protected:
  BEMESS_ELEMENTE_t elemente_alt_;
  void SetUp() override {
    BemUeberFixture::SetUp();
    elemente_alt_ = BEMESS_ELEMENTE;
    FE_MODELL.FE_NORM = 3;
  }
  void TearDown() override {
    kbase::unit_close(kfebem::kEinheitMom);
    kbase::unit_close(kfebem::kEinheitBericht);
    kfebem::lfu_verwerfen();
    BEMESS_ELEMENTE = elemente_alt_;
    BemUeberFixture::TearDown();
  }

  // The model: groups of the given material models, each with a 4-node
  // and a 3-node element of h 0.20, directions w1 and w2, axis distances
  // 3.5 cm, concrete index `beton`, BSt 500; the load cases' values in the
  // element-result file, the file open on unit 2, the report open.
  void modell(const std::vector<Werte>& lastfaelle, double w1 = 0.0, double w2 = 90.0, double beton = 4.0,
              const std::vector<I8>& material = {1}) {
    auto& m = BEMESS_MODELL;
    auto& e = BEMESS_ELEMENTE;
    const I8 g = I8(material.size());
    m.nlf = I8(lastfaelle.size());
    m.numeg = g;
    m.nelemt = kPunkte * g;
    m.mom_recl = 4 * kWorte;
    m.gruppen_typ.assign(std::size_t(g + 1), kfebem::kTypPlatte);
    m.gruppen_material = {0};
    m.gpoint = {0};
    m.numegr = {0};
    e.ipoint = {0, 1};
    e.flaechen.assign(std::size_t(g + 1), {});
    for (I8 j = 1; j <= g; ++j) {
      m.gruppen_material.push_back(material[std::size_t(j - 1)]);
      m.gpoint.push_back(2 * j - 1);
      m.numegr.push_back(1 + (j - 1) * kPunkte);
      e.ipoint.push_back(e.ipoint.back() + 4);
      e.ipoint.push_back(e.ipoint.back() + 3);
      std::array<double, 22> w{};
      w[1] = 0.20;
      w[7] = w1;
      w[8] = w2;
      w[9] = w[10] = w[11] = w[12] = 0.035;
      w[13] = beton;
      w[14] = 1;
      e.flaechen[std::size_t(j)] = {w, w, w};
    }
    m.gpoint.push_back(2 * g + 1);
    m.numegr.push_back(1 + g * kPunkte);
    lastfaelle_setzen(m.nlf);
    ASSERT_NO_FATAL_FAILURE(mom_anlegen(4 * kWorte));
    I8 satz = 0;
    for (const Werte& v : lastfaelle)
      for (I8 i = 1; i <= m.nelemt; ++i) {
        std::array<unsigned char, 4 * kWorte> b{};
        const float w[kWorte] = {float(v[0]), float(v[1]), float(v[2]), 0, 0, 0, float(v[3]), float(v[4]), float(v[5])};
        for (std::size_t j = 0; j < kWorte; ++j) kbase::put_f32(b.data() + 4 * j, w[j]);
        ASSERT_EQ(kbase::unit_write_records(kfebem::kEinheitMom, ++satz, b.data(), b.size()), 0);
      }
    ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
  }
  // The wall model: one group of type 16 with a 4-node element (8 points)
  // and a 3-node element (4 points), h 0.25, records of 7 words.
  void scheibe(const std::vector<std::array<double, 3>>& lastfaelle, double beton = 4.0) {
    auto& m = BEMESS_MODELL;
    auto& e = BEMESS_ELEMENTE;
    m.isys = kfebem::kScheibenmodell;
    m.nlf = I8(lastfaelle.size());
    m.numeg = 1;
    m.nelemt = 12;
    m.mom_recl = 28;
    m.gruppen_typ = {0, kfebem::kTypScheibe4};
    m.gruppen_material = {0, 1};
    m.gpoint = {0, 1, 3};
    m.numegr = {0, 1, 13};
    e.ipoint = {0, 1, 5, 8};
    std::array<double, 22> w{};
    w[1] = 0.25;
    w[13] = beton;
    w[14] = 1;
    e.flaechen = {{}, {w, w, w}};
    e.wandpunkte = {{}, {{{0, 0}}, {{8, 4}}, {{4, 1}}}};
    lastfaelle_setzen(m.nlf);
    ASSERT_NO_FATAL_FAILURE(mom_anlegen(28));
    I8 satz = 0;
    for (const auto& v : lastfaelle)
      for (I8 i = 1; i <= m.nelemt; ++i) {
        std::array<unsigned char, 28> b{};
        for (std::size_t j = 0; j < 3; ++j) kbase::put_f32(b.data() + 4 * j, float(v[j]));
        ASSERT_EQ(kbase::unit_write_records(kfebem::kEinheitMom, ++satz, b.data(), b.size()), 0);
      }
    ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
  }
  // A plate model with one beam group of one beam (b_w 0.3, h 0.6, no
  // flanges, force factor 2, d_1 = d_2 = 0.05, z_u 0.3, C25/30, BSt 500):
  // per load case its two stations' forces (Nx, Vy, Vz, Mx, My, Mz).
  void balken(const std::vector<std::array<double, 12>>& lastfaelle, double gedreht = 0.0, double beton = 4.0) {
    auto& m = BEMESS_MODELL;
    auto& e = BEMESS_ELEMENTE;
    m.nlf = I8(lastfaelle.size());
    m.numeg = 1;
    m.nelemt = 2;
    m.mom_recl = 4 * kWorte;
    m.gruppen_typ = {0, kfebem::kTypBalken};
    m.gruppen_material = {0, 1};
    m.gpoint = {0, 1, 2};
    m.numegr = {0, 1, 3};
    std::array<double, 23> w{};
    w[1] = 0.3;
    w[4] = 0.6;
    w[11] = 2.0;
    w[15] = 0.18;
    w[17] = w[18] = 0.05;
    w[19] = gedreht;
    w[20] = beton;
    w[21] = 1;
    w[22] = 0.3;
    e.balken = {{}, {w, w}};
    lastfaelle_setzen(m.nlf);
    ASSERT_NO_FATAL_FAILURE(mom_anlegen(4 * kWorte));
    I8 satz = 0;
    for (const auto& v : lastfaelle)
      for (int st = 0; st < 2; ++st) {
        std::array<unsigned char, 4 * kWorte> b{};
        for (std::size_t j = 0; j < 6; ++j) kbase::put_f32(b.data() + 4 * j, float(v[std::size_t(6 * st) + j]));
        ASSERT_EQ(kbase::unit_write_records(kfebem::kEinheitMom, ++satz, b.data(), b.size()), 0);
      }
    ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
  }
  // The element-result file on unit 2, empty, records of `laenge` bytes.
  void mom_anlegen(I8 laenge) {
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::replace;
    o.record_length = std::size_t(laenge);
    ASSERT_EQ(kbase::unit_open(kfebem::kEinheitMom, pfad("mom").string(), o), 0);
  }
  // Categories: load case 1 permanent, the others category 2, each its own
  // leading action.
  void lastfaelle_setzen(I8 n) {
    std::vector<I8> kat(std::size_t(n), 2);
    std::vector<I8> leit(std::size_t(n), 0);
    kat[0] = 1;
    for (I8 k = 2; k <= n; ++k) leit[std::size_t(k - 1)] = k - 1;
    lastfaelle(kat, leit);
  }
  // Record `punkt` (1..15 over both elements) of load case `lf` rewritten
  // with the values v.
  void punkt_setzen(I8 lf, I8 punkt, const Werte& v) {
    std::array<unsigned char, 4 * kWorte> b{};
    const float w[kWorte] = {float(v[0]), float(v[1]), float(v[2]), 0, 0, 0, float(v[3]), float(v[4]), float(v[5])};
    for (std::size_t j = 0; j < kWorte; ++j) kbase::put_f32(b.data() + 4 * j, w[j]);
    ASSERT_EQ(kbase::unit_write_records(kfebem::kEinheitMom, (lf - 1) * BEMESS_MODELL.nelemt + punkt, b.data(),
                                        b.size()),
              0);
  }
  // The lines of the report that contain `text`.
  static std::vector<std::string> zeilen_mit(const std::string& bericht, const std::string& text) {
    std::vector<std::string> z;
    std::size_t a = 0;
    while (a < bericht.size()) {
      std::size_t e = bericht.find('\n', a);
      if (e == std::string::npos) e = bericht.size();
      std::string zeile = bericht.substr(a, e - a);
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      if (zeile.find(text) != std::string::npos) z.push_back(zeile);
      a = e + 1;
    }
    return z;
  }
  std::string lfu() const { return bemtest::datei_lesen(pfad("lfu")); }
  // The record named by the error file's line on an element result that
  // could not be read, 0 without such a line.
  static I8 gelesener_satz(const std::string& fehler) {
    const std::string t = "<GETRES> Fehler beim Lesen der Elementergebnisse, Satz";
    const std::size_t a = fehler.find(t);
    return a == std::string::npos ? 0 : std::stoll(fehler.substr(a + t.size(), fehler.find('\n', a) - a - t.size()));
  }
  static float wert(const std::string& f, I8 satz, int item) {
    return kbase::get_f32(reinterpret_cast<const unsigned char*>(f.data()) + (satz - 1) * 104 + 4 * (item - 1));
  }
  static I8 kopf(const std::string& f, int item) {
    return kbase::get_i64(reinterpret_cast<const unsigned char*>(f.data()) + 104 + 8 * (item - 1));
  }
  static double kopf_reell(const std::string& f, int item) {
    return kbase::get_f64(reinterpret_cast<const unsigned char*>(f.data()) + 104 + 8 * (item - 1));
  }
  std::string bericht() {
    kbase::unit_close(kfebem::kEinheitBericht);
    return kbase::to_utf8(bemtest::datei_lesen(pfad("BemessInfo")));
  }
};

// The first method: load case 1 with every admissible set of the others;
// the bottom design moment in x (item 6) is the largest sum offered.
TEST_F(BemLaufPlatte, FirstMethodOffersTheAdmissibleSums) {
  struct Fall {
    const char* name;
    std::vector<double> mx;
    std::vector<std::vector<I8>> gruppen;
    double erwartet;
  };
  const std::vector<Fall> faelle = {
      {"all positive, no groups", {10, 2, 3, 4}, {}, 19},
      {"group {2, 3}: only the larger of both", {10, 2, 3, 4}, {{2, 3}}, 17},
      {"a relieving load case is left out", {10, 2, -3, 4}, {}, 16},
      {"one of three members", {10, 2, 3, 4}, {{2, 3, 4}}, 14},
      {"two groups", {10, 2, 3, 4, 1}, {{2, 3}, {4, 5}}, 17},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    FE_MODELL.FE_NORM = 1;
    std::vector<Werte> lf;
    for (double v : f.mx) lf.push_back({v, 0, 0, 0, 0, 0});
    modell(lf);
    auto& g = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
    g = AUSSCHLUSSGRUPPEN_t{};
    g.anzahl = I8(f.gruppen.size());
    for (std::size_t j = 0; j < f.gruppen.size(); ++j) {
      g.mitglieder[j + 1] = I8(f.gruppen[j].size());
      for (std::size_t i = 0; i < f.gruppen[j].size(); ++i) {
        g.liste[j + 1][i + 1] = f.gruppen[j][i];
        g.markiert[std::size_t(f.gruppen[j][i])] = true;
      }
    }
    ASSERT_EQ(kfebem::platten_bemessen(), 0);
    kbase::unit_close(kfebem::kEinheitMom);
    const std::string d = lfu();
    ASSERT_EQ(d.size(), std::size_t(2 + kPunkte) * 104);
    EXPECT_EQ(kopf(d, 1), kPunkte);
    EXPECT_EQ(kopf(d, 2), I8(f.mx.size()));
    EXPECT_EQ(kopf(d, 3), 2);
    for (I8 s = 3; s <= 2 + kPunkte; ++s) EXPECT_NEAR(wert(d, s, 6), f.erwartet, 1e-4) << s;
    const std::string b = bericht();
    EXPECT_NE(b.find("Bemesse Platten (Bemess_Platte_Ueberlagerung1)"), std::string::npos);
    EXPECT_NE(b.find("Bemessung Platten normal beendet"), std::string::npos);
  }
}

// The second method: G 10, Q1 4 (category 2, leading 1), Q2 6 (wind,
// leading 2): the largest bottom moment is 1.35 G + 1.5 Q2 + 1.05 Q1 =
// 26.7; the stride is the element-result records per load case.
TEST_F(BemLaufPlatte, SecondMethodDesignsTheExtremeRows) {
  modell({{10, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0}});
  lastfaelle({1, 2, 12}, {0, 1, 2});
  ASSERT_EQ(kfebem::platten_bemessen(), 0);
  const std::string d = lfu();
  ASSERT_EQ(d.size(), std::size_t(2 + kPunkte) * 104);
  EXPECT_EQ(kopf(d, 1), kPunkte);
  EXPECT_EQ(kopf(d, 2), 3);
  // Concrete, steel and axis distances of the last element designed, not
  // the zeros the design state holds before the first design: the
  // reinforcement reader takes them over as presets of new elements.
  EXPECT_EQ(kopf(d, 4), 4);
  EXPECT_EQ(kopf(d, 5), 1);
  for (int i = 6; i <= 9; ++i) EXPECT_DOUBLE_EQ(kopf_reell(d, i), 0.035) << i;
  for (I8 s = 3; s <= 2 + kPunkte; ++s) {
    EXPECT_NEAR(wert(d, s, 6), 26.7, 1e-4) << s;
    EXPECT_GT(wert(d, s, 2), 0.0f);
    EXPECT_EQ(wert(d, s, 1), 0.0f);
  }
  EXPECT_NE(bericht().find("Bemesse Platten (Bemess_Platte_Ueberlagerung2)"), std::string::npos);
}

// One load case under design code 1: the single-case run; the hand case
// m_x 12, m_y 5, m_xy -3 gives bottom design moments 15 and 8 and no top
// steel; record 2 carries the points of one load case as its stride.
TEST_F(BemLaufPlatte, SingleLoadCaseDesignsEachPoint) {
  FE_MODELL.FE_NORM = 1;
  modell({{12, 5, -3, 0, 0, 0}});
  ASSERT_EQ(kfebem::platten_bemessen(), 0);
  const std::string d = lfu();
  ASSERT_EQ(d.size(), std::size_t(2 + kPunkte) * 104);
  EXPECT_EQ(kopf(d, 1), kPunkte);
  EXPECT_EQ(kopf(d, 2), 1);
  EXPECT_EQ(kopf(d, 4), 4);
  for (I8 s = 3; s <= 2 + kPunkte; ++s) {
    EXPECT_NEAR(wert(d, s, 6), 15.0, 1e-4);
    EXPECT_NEAR(wert(d, s, 8), 8.0, 1e-4);
    EXPECT_EQ(wert(d, s, 1), 0.0f);
    EXPECT_EQ(wert(d, s, 3), 0.0f);
  }
  EXPECT_NE(bericht().find("Bemesse Platten (Bemess_Platte_einzel)"), std::string::npos);
}

// A plate group of another material model is passed over: the next
// group's points follow directly, while the stride still counts every
// element-result record.
TEST_F(BemLaufPlatte, GroupOfAnotherMaterialIsSkipped) {
  modell({{10, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}}, 0.0, 90.0, 4.0, {2, 1});
  ASSERT_EQ(kfebem::platten_bemessen(), 0);
  const std::string d = lfu();
  ASSERT_EQ(d.size(), std::size_t(2 + kPunkte) * 104);
  EXPECT_EQ(kopf(d, 1), 2 * kPunkte);
}

// Directions closer than 30 degrees (parallel ones too) and a concrete
// class the tables do not know fail the run, under every method, with the
// element named; no result file is left.
TEST_F(BemLaufPlatte, RefusedElementsFailTheRun) {
  struct Fall {
    const char* name;
    I8 norm;
    double w1, w2, beton;
    const char* fehler;
  };
  const Fall faelle[] = {
      {"0 and 25, second method", 3, 0, 25, 4, "Bewehrungsrichtungen fast parallel"},
      {"0 and 180, second method", 3, 0, 180, 4, "Bewehrungsrichtungen fast parallel"},
      {"10 and 30, first method", 1, 10, 30, 4, "Bewehrungsrichtungen fast parallel"},
      {"concrete 42, second method", 3, 0, 90, 42, "<FEDLL>, Bemess_Platte_Ueberlagerung2"},
      {"concrete 42, first method", 1, 0, 90, 42, "<GETRES>, BEMESS1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    FE_MODELL.FE_NORM = f.norm;
    FEHLERDATEI_START();
    modell({{10, 2, 1, 0, 5, 5}, {4, 1, 0, 0, 1, 1}}, f.w1, f.w2, f.beton);
    EXPECT_EQ(kfebem::platten_bemessen(), 1);
    kbase::unit_close(kfebem::kEinheitMom);
    EXPECT_NE(fehlerdatei().find(f.fehler), std::string::npos) << fehlerdatei();
    EXPECT_FALSE(std::filesystem::exists(pfad("lfu")));
    EXPECT_FALSE(std::filesystem::exists(pfad("lfu.neu")));
    if (f.beton != 4) {
      EXPECT_NE(bericht().find("Bemessung nicht möglich, Plattenelement    1"), std::string::npos);
    }
  }
}

// The second method reads every point's load cases from the file: on 40
// groups (600 points, more than one read-ahead window of a load case) each
// point has its own m_x per load case, G = 1 + (7 i + 3) mod 23 and Q =
// 1 + (7 i + 6) mod 23, so that a record taken from a wrong place shows in
// the point's bottom moment 1.35 G + 1.5 Q. A file that ends three
// records early fails the run at the first missing record the walk reads:
// the last load case's point 598, record R + 598.
TEST_F(BemLaufPlatte, SecondMethodReadsEachPointsOwnRecords) {
  constexpr I8 kGruppen = 40, kR = kGruppen * kPunkte;
  auto mx = [](I8 i, I8 l) { return double(1 + (7 * i + 3 * l) % 23); };
  for (const bool kurz : {false, true}) {
    SCOPED_TRACE(kurz ? "short file" : "whole file");
    kbase::unit_close(kfebem::kEinheitMom);
    kbase::unit_close(kfebem::kEinheitBericht);
    std::filesystem::remove(pfad("lfu"));
    FEHLERDATEI_START();
    modell({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 0.0, 90.0, 4.0, std::vector<I8>(kGruppen, 1));
    for (I8 l = 1; l <= 2; ++l)
      for (I8 i = 1; i <= kR; ++i) {
        std::array<unsigned char, 4 * kWorte> b{};
        kbase::put_f32(b.data(), float(mx(i, l)));
        ASSERT_EQ(kbase::unit_write_records(kfebem::kEinheitMom, (l - 1) * kR + i, b.data(), b.size()), 0);
      }
    if (kurz) {
      ASSERT_EQ(kbase::unit_truncate(kfebem::kEinheitMom, (2 * kR - 3) * 4 * kWorte), 0);
      EXPECT_EQ(kfebem::platten_bemessen(), 1);
      const std::string f = fehlerdatei();
      EXPECT_EQ(gelesener_satz(f), kR + kR - 2) << f;
      EXPECT_FALSE(std::filesystem::exists(pfad("lfu")));
      EXPECT_FALSE(std::filesystem::exists(pfad("lfu.neu")));
      continue;
    }
    ASSERT_EQ(kfebem::platten_bemessen(), 0);
    const std::string d = lfu();
    ASSERT_EQ(d.size(), std::size_t(2 + kR) * 104);
    for (I8 i = 1; i <= kR; ++i)
      ASSERT_NEAR(wert(d, 2 + i, 6), 1.35 * mx(i, 1) + 1.5 * mx(i, 2), 1e-4) << "point " << i;
  }
}

// Records too short for the plate values (7 words, the values need 9)
// fail every method at the first record with the record named, instead of
// taking words from the records after it or beyond the copy's end.
TEST_F(BemLaufPlatte, RecordsTooShortForThePlateValues) {
  struct Fall {
    const char* name;
    I8 norm, lastfaelle;
  };
  for (const Fall f : {Fall{"single cases", 1, 1}, Fall{"first method", 1, 2}, Fall{"second method", 3, 2}}) {
    SCOPED_TRACE(f.name);
    kbase::unit_close(kfebem::kEinheitMom);
    kbase::unit_close(kfebem::kEinheitBericht);
    FEHLERDATEI_START();
    FE_MODELL.FE_NORM = f.norm;
    modell(std::vector<Werte>(std::size_t(f.lastfaelle), Werte{10, 2, 1, 0, 5, 5}));
    BEMESS_MODELL.mom_recl = 28;
    EXPECT_EQ(kfebem::platten_bemessen(), 1);
    const std::string e = fehlerdatei();
    EXPECT_EQ(gelesener_satz(e), 1) << e;
    EXPECT_FALSE(std::filesystem::exists(pfad("lfu")));
  }
}

// Walls by the second method: sigma_x 250 kN/m² of load case 1
// (permanent) at h 0.25 under design code 2 is 1.35 * 250 * 0.25 = 84.4
// kN/m, A_x = 84.4 / 43.5 = 1.94 cm²/m (1.44 for the unfactored 62.5), A_y
// 0; one record per point, the stride the records per load case.
TEST_F(BemLaufPlatte, WallsBySecondMethod) {
  FE_MODELL.FE_NORM = 2;
  scheibe({{250, 0, 0}});
  ASSERT_EQ(kfebem::scheiben_bemessen(), 0);
  const std::string d = lfu();
  ASSERT_EQ(d.size(), std::size_t(2 + 12) * 104);
  EXPECT_EQ(kopf(d, 1), 12);
  EXPECT_EQ(kopf(d, 2), 1);
  for (I8 s = 3; s <= 14; ++s) {
    EXPECT_NEAR(wert(d, s, 1), 1.35 * 62.5 / 43.478, 0.005) << s;
    EXPECT_EQ(wert(d, s, 2), 0.0f);
    EXPECT_NEAR(wert(d, s, 3), 337.5, 1e-3);
    EXPECT_NEAR(wert(d, s, 5), 337.5, 1e-3);
  }
  const std::string b = bericht();
  EXPECT_NE(b.find("Bemesse Scheiben (Bemess_Scheibe_Ueberlagerung2)"), std::string::npos);
  EXPECT_NE(b.find("Bemessung Scheiben normal beendet"), std::string::npos);
}

// Walls by single load cases and by the first method: pure shear tau 50
// gives design stresses 50 in both directions and the principal stresses
// 50 and -50; the first method sums load case 1 with the later ones.
TEST_F(BemLaufPlatte, WallsBySingleCasesAndFirstMethod) {
  FE_MODELL.FE_NORM = 1;
  scheibe({{0, 0, 50}});
  ASSERT_EQ(kfebem::scheiben_bemessen(), 0);
  std::string d = lfu();
  ASSERT_EQ(d.size(), std::size_t(2 + 12) * 104);
  EXPECT_EQ(kopf(d, 1), 12);
  for (I8 s = 3; s <= 14; ++s) {
    EXPECT_NEAR(wert(d, s, 3), 50.0, 1e-4);
    EXPECT_NEAR(wert(d, s, 4), 50.0, 1e-4);
    EXPECT_NEAR(wert(d, s, 5), 50.0, 1e-4);
    EXPECT_NEAR(wert(d, s, 6), -50.0, 1e-4);
  }
  EXPECT_NE(bericht().find("Bemess_Scheibe_einzel"), std::string::npos);

  kbase::unit_close(kfebem::kEinheitMom);
  scheibe({{100, 0, 0}, {50, 0, 0}, {-30, 0, 0}});
  ASSERT_EQ(kfebem::scheiben_bemessen(), 0);
  d = lfu();
  ASSERT_EQ(d.size(), std::size_t(2 + 12) * 104);
  // The largest sigma_1 is {1, 2}, the smallest x stress {1, 3}.
  for (I8 s = 3; s <= 14; ++s) {
    EXPECT_NEAR(wert(d, s, 3), 150.0, 1e-4);
    EXPECT_NEAR(wert(d, s, 5), 150.0, 1e-4);
  }
  EXPECT_NE(bericht().find("Bemess_Scheibe_Ueberlagerung1"), std::string::npos);
}

// Beams: both stations of a beam, twelve records each, the forces times
// the force factor; My positive at the first station needs bottom steel,
// negative at the second top steel; a flagged beam has them the other way
// round. Both design codes.
TEST_F(BemLaufPlatte, BeamStationsAndReinforcement) {
  struct Fall {
    const char* name;
    I8 norm;
    double gedreht;
  };
  const Fall faelle[] = {{"first method", 1, 0}, {"second method", 3, 0}, {"flagged, second method", 3, 1}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    FE_MODELL.FE_NORM = f.norm;
    balken({{{0, 0, 20, 0, 40, 0, 0, 0, -20, 0, -30, 0}}}, f.gedreht);
    const int r = f.norm == 1 ? BemBThIIUeberlagerung1() : BemBThIIUeberlagerung2();
    ASSERT_EQ(r, 0) << fehlerdatei();
    kbase::unit_close(kfebem::kEinheitMom);
    const std::string d = bemtest::datei_lesen(pfad("blu"));
    ASSERT_EQ(d.size(), std::size_t(2 + 24) * 96);
    const auto w = [&d](I8 satz, int wort) {
      return kbase::get_f32(reinterpret_cast<const unsigned char*>(d.data()) + (satz - 1) * 96 + 4 * (wort - 1));
    };
    // Station 1: max My (row 9) is 2 * 40; station 2 min My (row 10) -60.
    const double faktor = f.norm == 1 ? 1.0 : 1.35;
    EXPECT_NEAR(w(3 + 8, 5), faktor * 80.0, 1e-3);
    EXPECT_NEAR(w(3 + 12 + 9, 5), faktor * -60.0, 1e-3);
    const bool gedreht = f.gedreht != 0;
    EXPECT_GT(w(3, gedreht ? 8 : 7), 0.5f);
    EXPECT_GT(w(3 + 12, gedreht ? 7 : 8), 0.5f);
    for (I8 i = 1; i < 12; ++i) EXPECT_EQ(w(3 + i, 7), w(3, 7));
    EXPECT_NE(bericht().find("normal beendet"), std::string::npos);
  }
}

// A beam whose concrete the tables do not know fails the run and is named
// in the report; a model without beams writes the stamp records only.
TEST_F(BemLaufPlatte, BeamWithUnknownConcreteAndModelWithoutBeams) {
  for (const I8 norm : {I8{1}, I8{3}}) {
    SCOPED_TRACE(norm);
    FE_MODELL.FE_NORM = norm;
    balken({{{0, 0, 20, 0, 40, 0, 0, 0, -20, 0, -30, 0}}}, 0.0, 42.0);
    EXPECT_EQ(norm == 1 ? BemBThIIUeberlagerung1() : BemBThIIUeberlagerung2(), 1);
    kbase::unit_close(kfebem::kEinheitMom);
    EXPECT_NE(bericht().find("Bemessung nicht möglich, Balkenelement    1"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pfad("blu.neu")));
  }
  modell({{10, 0, 0, 0, 0, 0}});
  ASSERT_EQ(BemBThIIUeberlagerung2(), 0);
  EXPECT_EQ(bemtest::datei_lesen(pfad("blu")).size(), 2u * 96);
}

// A design the tables refuse is said once per element, not per point and
// combination: element 1 designs, element 2 (the triangle, points 9..15)
// carries a moment beyond the tables at every point, largest at its third
// integration point (record 11) in the combination named. Each method: one
// refusal with the worst case's moment, the combination, the points
// refused, and the count; element 2's records carry the refusal (9999),
// element 1's its reinforcement.
TEST_F(BemLaufPlatte, RefusedDesignIsSaidOncePerElementWithItsWorstCase) {
  struct Fall {
    const char* name;
    I8 norm;
    std::vector<Werte> lastfaelle;  // the values of element 1 and, m_x scaled, element 2
    double zweites;                 // element 2's m_x in load case 1 (the others scaled alike), point 11's 100 more
    const char *kopf, *moment, *kombination;
  };
  const std::string kd = "kd-Bemessung nicht möglich, Element 2, Integrationspunkt 3";
  const std::string kh = std::string("kh-Bemessung für gewählten Querschnitt nicht möglich, Element") +
                         std::string(5, ' ') + "    2, Integrationspunkt 3";
  const Fall faelle[] = {
      // 1.35 * 500 + 1.5 * 160 in the row of the largest m_x.
      {"second method", 3, {{10, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}}, 400, kd.c_str(),
       "Moment(kNm),Normalkraft(kN)     915.0       0.0", "Kombination max m_x; Punkte nicht bemessbar: 7 von 7"},
      // 500 + 160 of load cases 1 and 2; load case 3 relieves.
      {"first method", 1, {{10, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {-2, 0, 0, 0, 0, 0}}, 400, kh.c_str(), "660",
       "Lastfälle 1+2; Punkte nicht bemessbar: 7 von 7"},
      {"single load case", 1, {{10, 0, 0, 0, 0, 0}}, 400, kh.c_str(), "500",
       "Lastfall 1; Punkte nicht bemessbar: 7 von 7"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    FE_MODELL.FE_NORM = f.norm;
    modell(f.lastfaelle);
    for (I8 l = 1; l <= I8(f.lastfaelle.size()); ++l)
      for (I8 q = 9; q <= kPunkte; ++q) {
        const double mx = f.lastfaelle[std::size_t(l - 1)][0] * f.zweites / 10.0 + (q == 11 && l == 1 ? 100.0 : 0.0);
        punkt_setzen(l, q, {mx, 0, 0, 0, 0, 0});
      }
    ASSERT_EQ(kfebem::platten_bemessen(), 0) << fehlerdatei();
    kbase::unit_close(kfebem::kEinheitMom);
    const std::string d = lfu();
    ASSERT_EQ(d.size(), std::size_t(2 + kPunkte) * 104);
    for (I8 q = 1; q <= 8; ++q) EXPECT_LT(wert(d, 2 + q, 2), 9999.0f) << q;
    for (I8 q = 9; q <= kPunkte; ++q) EXPECT_EQ(wert(d, 2 + q, 2), 9999.0f) << q;
    const std::string b = bericht();
    const auto koepfe = zeilen_mit(b, "-Bemessung ");
    ASSERT_EQ(koepfe.size(), 1u) << b;
    EXPECT_EQ(koepfe[0], f.kopf);
    const auto momente = zeilen_mit(b, "Moment");
    ASSERT_EQ(momente.size(), 1u) << b;
    EXPECT_NE(momente[0].find(f.moment), std::string::npos) << momente[0];
    EXPECT_EQ(zeilen_mit(b, "nicht bemessbar:"), std::vector<std::string>{f.kombination});
    EXPECT_EQ(zeilen_mit(b, "Plattenelemente nicht bemessbar"), std::vector<std::string>{" 1 Plattenelemente nicht bemessbar"});
    // The count comes before the run's end.
    EXPECT_LT(b.find("Plattenelemente nicht bemessbar"), b.find("Bemessung Platten normal beendet"));
  }
}

// Every element refused at every point: one entry per element with its own
// points, the count of both; a model that designs has no such lines.
TEST_F(BemLaufPlatte, EveryElementRefusedAndNoneRefused) {
  modell({{500, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0}});
  ASSERT_EQ(kfebem::platten_bemessen(), 0) << fehlerdatei();
  std::string b = bericht();
  EXPECT_EQ(zeilen_mit(b, "kd-Bemessung nicht möglich"),
            (std::vector<std::string>{"kd-Bemessung nicht möglich, Element 1, Integrationspunkt 1",
                                      "kd-Bemessung nicht möglich, Element 2, Integrationspunkt 1"}));
  EXPECT_EQ(zeilen_mit(b, "nicht bemessbar:"),
            (std::vector<std::string>{"Kombination max m_x; Punkte nicht bemessbar: 8 von 8",
                                      "Kombination max m_x; Punkte nicht bemessbar: 7 von 7"}));
  EXPECT_EQ(zeilen_mit(b, "Plattenelemente"), std::vector<std::string>{" 2 Plattenelemente nicht bemessbar"});
  kbase::unit_close(kfebem::kEinheitMom);
  modell({{10, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0}});
  ASSERT_EQ(kfebem::platten_bemessen(), 0) << fehlerdatei();
  b = bericht();
  EXPECT_TRUE(zeilen_mit(b, "nicht").empty()) << b;
}

// A shear limit exceeded is said once per element with its largest shear
// force and its points, and counted: V_Rd,max by the second method, the
// tau02 limit by the first.
TEST_F(BemLaufPlatte, ShearLimitIsSaidOncePerElement) {
  struct Fall {
    const char* name;
    I8 norm;
    const char *zeile, *anzahl;
  };
  const Fall faelle[] = {
      {"second method", 3, " VRdmax < VEd(kN) =", " 2 Plattenelemente mit VRdmax < VEd"},
      {"first method", 1, " hat tau02 überschritten", " 2 Plattenelemente mit tau02 überschritten"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    FE_MODELL.FE_NORM = f.norm;
    modell({{1, 0, 0, 0, 3000, 0}, {1, 0, 0, 0, 0, 0}});
    punkt_setzen(1, 14, {1, 0, 0, 0, 4000, 0});
    ASSERT_EQ(kfebem::platten_bemessen(), 0) << fehlerdatei();
    const std::string b = bericht();
    const auto z = zeilen_mit(b, f.zeile);
    ASSERT_EQ(z.size(), 2u) << b;
    EXPECT_NE(z[0].find(", Integrationspunkt 1; Punkte: 8 von 8"), std::string::npos) << z[0];
    // Element 2's largest force at its second corner (record 14).
    EXPECT_NE(z[1].find(", Eckpunkt 2; Punkte: 7 von 7"), std::string::npos) << z[1];
    if (f.norm == 3) {
      EXPECT_NE(z[1].find("5400.0"), std::string::npos) << z[1];
    }
    EXPECT_EQ(zeilen_mit(b, "Plattenelemente mit"), std::vector<std::string>{f.anzahl});
  }
}

// A beam section beyond the kd tables in all rows of both stations: one
// entry with the larger moment (station 2, 1.35 * 2 * 1500), the stations
// refused and the count.
TEST_F(BemLaufPlatte, RefusedBeamIsSaidOnce) {
  FE_MODELL.FE_NORM = 3;
  balken({{{0, 0, 20, 0, 1000, 0, 0, 0, -20, 0, 1500, 0}}});
  ASSERT_EQ(BemBThIIUeberlagerung2(), 0) << fehlerdatei();
  kbase::unit_close(kfebem::kEinheitMom);
  const std::string b = bericht();
  EXPECT_EQ(zeilen_mit(b, "kd-Bemessung"), std::vector<std::string>{"kd-Bemessung nicht möglich, Element 1, Balkenende"});
  const auto m = zeilen_mit(b, "Moment(kNm)");
  ASSERT_EQ(m.size(), 1u) << b;
  EXPECT_NE(m[0].find("4050.0"), std::string::npos) << m[0];
  const auto s = zeilen_mit(b, "Stellen nicht bemessbar: 2 von 2");
  EXPECT_EQ(s.size(), 1u) << b;
  EXPECT_EQ(zeilen_mit(b, "Balkenelemente"), std::vector<std::string>{" 1 Balkenelemente nicht bemessbar"});
}

// The progress line of a design loop names its item with the number,
// however long the words before it.
TEST(BemLaufFortschritt, TheProgressLineNamesTheItem) {
  const struct {
    const char* was;
    I8 k;
    const char* text;
  } faelle[] = {{"Element Nr.", 1, "Element Nr. 1"},
                {"Balken Nr.", 12345, "Balken Nr. 12345"},
                {"Lager Nr.", 356, "Lager Nr. 356"},
                {"Knoten", 2501, "Knoten 2501"},
                {"Feder Nr.", 400000, "Feder Nr. 400000"}};
  for (const auto& f : faelle) EXPECT_EQ(kfebem::nummer_text(f.was, f.k), f.text);
}

}  // namespace bemlauf_elemente
