// Supports, displacements and plate springs superposed over the load cases
// of small hand-made models: the support-reaction file, displacement file,
// element-result file and model store written here, the superposed tables
// read back from the store and from <base>.vfu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/ergebnisueberlagerung.h"
#include "fe/bemessung/umhuellende.h"
#include "fe/bemessung/zustand.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"
#include "tests/dateigrenze.h"
#include "tests/fe/bemessung/bemtest.h"

namespace {

using I8 = std::int64_t;
namespace fs = std::filesystem;

constexpr I8 kSul = 1;
constexpr I8 kSulEinheit = 180;

class BemUeberErgebnis : public bemtest::BemUeberFixture {
 protected:
  void SetUp() override {
    BemUeberFixture::SetUp();
    auto& m = BEMESS_MODELL;
    m.ndf = 6;
    m.fm_datei = kSul;
    m.sul_offen = true;
    m.isys = 3;
    ASSERT_EQ(FMOPEN(pfad("sul").string(), kSul, kSulEinheit, 512, "UNKNOWN"), 0);
    ASSERT_EQ(FMINIT(1, kSul), 0);
    ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
  }
  void TearDown() override {
    kfebem::bericht_schliessen();
    DACLOS(1);
    kbase::unit_close(kfebem::kEinheitMom);
    kbase::unit_close(int(BEMESS_MODELL.einheit_ergebnis));
    FMCLOS(kSul);
    BemUeberFixture::TearDown();
  }
  std::string bericht() {
    kfebem::bericht_schliessen();
    return bemtest::datei_lesen(pfad("BemessInfo"));
  }
  static std::vector<double> schluessel(I8 k, I8 n) {
    std::vector<double> w(std::size_t(n), -99.0);
    EXPECT_EQ(FMGETR(w.data(), n, k, kSul), 0);
    return w;
  }
  // The support-reaction file: per load case the n values of every support.
  void lag(const std::vector<std::vector<float>>& saetze) {
    std::string b;
    for (const auto& s : saetze)
      for (float v : s) {
        unsigned char p[4];
        kbase::put_f32(p, v);
        b.append(reinterpret_cast<const char*>(p), 4);
      }
    schreiben("lag", b);
  }
};

// Six components of one support: component 1 as given, the others marks
// that tell the load cases apart in the accompanying values.
std::vector<float> lager_satz(float a1, float lf) { return {a1, lf, 10 * lf, 0, 0, 0}; }

TEST_F(BemUeberErgebnis, MethodOneSupportsWithoutGroups) {
  // N 3, component 1: LC 2 = 5, LC 3 = -2; the maximum record of component
  // 1 is V(1) + V(2), the minimum V(1) + V(3).
  auto& m = BEMESS_MODELL;
  m.nlf = 3;
  m.lager_knoten = 1;
  lag({lager_satz(1, 1), lager_satz(5, 2), lager_satz(-2, 3)});
  ASSERT_EQ(BemLagerUeberlagerung(), 0);
  const auto r = schluessel(11, 72);
  // Entry (r, i) of support 1 at (i - 1) * 12 + r.
  auto e = [&](I8 z, I8 i) { return r[std::size_t((i - 1) * 12 + z - 1)]; };
  EXPECT_EQ(e(1, 1), 6.0f);
  EXPECT_EQ(e(1, 2), 3.0f);  // accompanying: LC 1 + LC 2
  EXPECT_EQ(e(2, 1), -1.0f);
  EXPECT_EQ(e(2, 2), 4.0f);  // LC 1 + LC 3
  // Component 2 grows with every load case: all in the maximum, only LC 1
  // in the minimum; component 4 is 0 everywhere: all cases in both.
  EXPECT_EQ(e(3, 2), 6.0f);
  EXPECT_EQ(e(4, 2), 1.0f);
  EXPECT_EQ(e(7, 1), 4.0f);
  EXPECT_EQ(e(8, 1), 4.0f);
  const std::string b = bericht();
  EXPECT_NE(b.find(std::string(50, '-') + "\n " + kbase::L1("Überlagere Lager (BemLagerUeberlagerung)") + "\n" +
                   std::string(50, '-') + "\n"),
            std::string::npos);
  EXPECT_NE(b.find(kbase::L1(" Überlagerung Lager normal beendet")), std::string::npos);
}

// The combinations the first method offers, as the lists of their load
// cases after load case 1: a level routine that notes each list and goes
// on below it as the supports' does.
std::vector<std::vector<I8>> bem_angeboten;
std::vector<I8> bem_liste;
int bem_aufzeichnen(const I8& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
                    const kfebem::Gruppenflaggen& flaggen, const I8& n) {
  if (letzter > 1) {
    bem_liste.push_back(letzter);
    bem_angeboten.push_back(bem_liste);
  }
  kfebem::methode1_stufe(&bem_aufzeichnen, letzter, summe, v, t, flaggen, n);
  if (letzter > 1) bem_liste.pop_back();
  return 0;
}
std::vector<std::vector<I8>> bem_kombinationen(I8 lastfaelle) {
  bem_angeboten.clear();
  kfebem::Tabelle v;
  v.anlegen(1, lastfaelle);
  UMHUELLENDEN_TABELLE t;
  kfebem::methode1(v, 1, t, &bem_aufzeichnen);
  return bem_angeboten;
}

TEST_F(BemUeberErgebnis, MethodOneWithGroupsOffersEachAdmissibleSetOnce) {
  // N 4, group {2, 3}: after {1} alone, {1,2}, {1,2,4}, {1,3}, {1,3,4},
  // {1,4}, in this order.
  auto& a = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  a.anzahl = 1;
  a.mitglieder[1] = 2;
  a.liste[1][1] = 2;
  a.liste[1][2] = 3;
  a.markiert[2] = a.markiert[3] = true;
  const std::vector<std::vector<I8>> soll = {{2}, {2, 4}, {3}, {3, 4}, {4}};
  EXPECT_EQ(bem_kombinationen(4), soll);
  // A load case in two groups is admitted only when neither is taken.
  a.anzahl = 2;
  a.mitglieder[2] = 2;
  a.liste[2][1] = 3;
  a.liste[2][2] = 4;
  a.markiert[4] = true;
  const std::vector<std::vector<I8>> soll2 = {{2}, {2, 4}, {3}, {4}};
  EXPECT_EQ(bem_kombinationen(4), soll2);

  // The supports with that group: component 1 is 5 in LC 2 and 4 in LC 3;
  // both together never count, so the largest is LC 1 + LC 2 + LC 4.
  a = AUSSCHLUSSGRUPPEN_t{};
  a.anzahl = 1;
  a.mitglieder[1] = 2;
  a.liste[1][1] = 2;
  a.liste[1][2] = 3;
  a.markiert[2] = a.markiert[3] = true;
  auto& m = BEMESS_MODELL;
  m.nlf = 4;
  m.lager_knoten = 1;
  lag({lager_satz(1, 1), lager_satz(5, 2), lager_satz(4, 3), lager_satz(1, 4)});
  ASSERT_EQ(BemLagerUeberlagerung(), 0);
  const auto r = schluessel(11, 72);
  EXPECT_EQ(r[0], 7.0f);
  EXPECT_EQ(r[12], 1.0f + 2.0f + 4.0f);  // the accompanying LC marks
  EXPECT_EQ(r[1], 1.0f);                 // the minimum: LC 1 alone, offered first
}

TEST_F(BemUeberErgebnis, MethodTwoSupportsInModelStoreLayout) {
  // Two supports; LC 1 permanent, LC 2 leading (category 2). Support 1
  // component 1: G 10, Q 4 -> 19.5 / 10; support 2: G -3, Q -2 -> -3 / -7.05.
  auto& m = BEMESS_MODELL;
  m.nlf = 2;
  m.lager_knoten = 2;
  lastfaelle({1, 2}, {0, 1});
  lag({{10, 0, 0, 0, 0, 0, -3, 0, 0, 0, 0, 0}, {4, 1, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0}});
  ASSERT_EQ(BemLagerUeberlagerung2(), 0);
  const auto r = schluessel(11, 144);
  EXPECT_FLOAT_EQ(r[0], 19.5f);
  EXPECT_FLOAT_EQ(r[12], 1.5f);  // component 2 accompanying the maximum of 1
  EXPECT_FLOAT_EQ(r[1], 10.0f);
  EXPECT_FLOAT_EQ(r[72 + 0], -3.0f);
  EXPECT_FLOAT_EQ(r[72 + 1], -1.35f * 3 - 3.0f);
  EXPECT_FALSE(UEB_TABELLEN.UEB_WERTE.angelegt());
  EXPECT_NE(bericht().find(kbase::L1("Überlagere Lager (BemLagerUeberlagerung2)")), std::string::npos);
}

TEST_F(BemUeberErgebnis, SupportFileMissingOrShortLeavesTheStore) {
  auto& m = BEMESS_MODELL;
  m.nlf = 2;
  m.lager_knoten = 1;
  const std::vector<double> alt(72, 3.0);
  ASSERT_EQ(FMPUTR(alt.data(), 72, 11, kSul), 0);
  lastfaelle({1, 2}, {0, 1});
  for (int fall = 0; fall < 2; ++fall) {
    if (fall == 1) lag({lager_satz(1, 1)});  // one record of two
    EXPECT_EQ(BemLagerUeberlagerung2(), 1);
    EXPECT_NE(fehlerdatei().find("<GETRES>, BemLagerUeberlagerung2"), std::string::npos);
    EXPECT_FALSE(kbase::unit_connected(int(m.einheit_ergebnis)));
    EXPECT_FALSE(UEB_TABELLEN.UEB_WERTE.angelegt());
    EXPECT_EQ(schluessel(11, 72), std::vector<double>(72, 3.0));
  }
  EXPECT_EQ(BemLagerUeberlagerung(), 1);
  EXPECT_NE(fehlerdatei().find("<GETRES>, BemLagerUeberlagerung\n"), std::string::npos);
}

// --- Displacements ---------------------------------------------------------

class BemUeberVerformung : public BemUeberErgebnis {
 protected:
  // Two nodes; node 1: u_x equation 1, u_z equation 2; node 2: u_z
  // equation 3, the rest without equation.
  void SetUp() override {
    BemUeberErgebnis::SetUp();
    auto& m = BEMESS_MODELL;
    m.numnp = 2;
    m.neq = 3;
    m.id.assign(13, 0);
    m.id[1] = 1;
    m.id[3] = 2;
    m.id[6 + 3] = 3;
  }
  void ver(const std::vector<std::vector<double>>& saetze) {
    const std::string name = pfad("ver").string();
    ASSERT_EQ(DAOPEN(name, 1, BEMESS_MODELL.einheit_ergebnis, 64, 3, 4, "UNKNOWN"), 0);
    for (std::size_t l = 0; l < saetze.size(); ++l) ASSERT_EQ(DAPUTR(saetze[l].data(), I8(l + 1), 1), 0);
    ASSERT_EQ(DACLOS(1), 0);
    ASSERT_EQ(DAOPEN(name, 1, BEMESS_MODELL.einheit_ergebnis, 64, 3, 4, "OLD"), 0);
  }
  // Record r (1-based over the file) of <base>.vfu, checked for its framing.
  static std::vector<double> satz(const std::string& datei, std::size_t r) {
    const std::size_t laenge = 4 + 48 + 4;
    std::vector<double> w;
    if (datei.size() < r * laenge) return w;
    const auto* p = reinterpret_cast<const unsigned char*>(datei.data()) + (r - 1) * laenge;
    EXPECT_EQ(kbase::get_le32(p), 48u);
    EXPECT_EQ(kbase::get_le32(p + 52), 48u);
    for (int i = 0; i < 6; ++i) w.push_back(kbase::get_f64(p + 4 + 8 * i));
    return w;
  }
};

TEST_F(BemUeberVerformung, BothMethodsWriteTheSameLayoutWithTheSignOfThePlate) {
  for (const bool methode2 : {false, true}) {
    SCOPED_TRACE(methode2 ? "method 2" : "method 1");
    auto& m = BEMESS_MODELL;
    m.nlf = 2;
    if (methode2) lastfaelle({2, 2}, {1, 2});
    ver({{0.5, 2, -1}, {-0.25, 4, 3}});
    ASSERT_EQ(methode2 ? BemVerformUeberlagerung2() : BemVerformUeberlagerung(), 0);
    EXPECT_EQ(dafms.h[1].open, false);
    const std::string vfu = bemtest::datei_lesen(pfad("vfu"));
    ASSERT_EQ(vfu.size(), 2u * 12 * 56);
    EXPECT_TRUE(testhilfe::temporaere_reste(ordner_).empty());
    // Node 1, maximum of u_z (direction 3, sign inverted): -2 and -4.
    const auto max3 = satz(vfu, 5), min3 = satz(vfu, 6), max1 = satz(vfu, 1);
    if (!methode2) {
      EXPECT_EQ(max3, (std::vector<double>{0.5, 0, -2, 0, 0, 0}));
      EXPECT_EQ(min3, (std::vector<double>{0.25, 0, -6, 0, 0, 0}));
      EXPECT_EQ(max1, (std::vector<double>{0.5, 0, -2, 0, 0, 0}));
    } else {
      // Q2 leads: 1.5 * -4 + 1.05 * -2 (both unfavourable for the minimum).
      EXPECT_DOUBLE_EQ(min3[2], -6.0 - 2.1);
      EXPECT_DOUBLE_EQ(max1[0], 0.75);  // Q1 leads in u_x
    }
    // Node 2: u_z of equation 3, inverted; directions without equation 0.
    const auto n2 = satz(vfu, 12 + 6);
    EXPECT_EQ(n2[0], 0.0);
    EXPECT_LT(n2[2], 0.0);
    EXPECT_NE(bericht().find(kbase::L1(methode2 ? "Überlagere Verformungen(BemVerformUeberlagerung2)"
                                                 : "Überlagere Verformungen (BemVerformUeberlagerung)")),
              std::string::npos);
    ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
    UEB_FREIGEBEN();
  }
}

TEST_F(BemUeberVerformung, OneLoadCaseWritesNoFileAndRemovesAnOldOne) {
  auto& m = BEMESS_MODELL;
  m.nlf = 1;
  schreiben("vfu", "von einem Lauf mit zwei Lastfaellen");
  ver({{0.5, 2, -1}});
  lastfaelle({1}, {0});
  ASSERT_EQ(BemVerformUeberlagerung2(), 0);
  EXPECT_FALSE(fs::exists(pfad("vfu")));
  EXPECT_NE(bericht().find(kbase::L1(" Überlagerung Verformungen normal beendet")), std::string::npos);
}

TEST_F(BemUeberVerformung, UnreadableDisplacementsFail) {
  auto& m = BEMESS_MODELL;
  m.nlf = 3;
  ver({{0.5, 2, -1}});  // one record of three
  schreiben("vfu", "alt");
  EXPECT_EQ(BemVerformUeberlagerung(), 1);
  EXPECT_NE(fehlerdatei().find("kann Verformungsdatei nicht lesen"), std::string::npos);
  EXPECT_FALSE(kbase::unit_connected(int(m.einheit_ergebnis)));
  // Node codes for fewer nodes than the model has: refused before reading.
  m.nlf = 1;
  m.id.resize(7);
  ver({{0.5, 2, -1}});
  EXPECT_EQ(BemVerformUeberlagerung2(), 1);
  EXPECT_NE(fehlerdatei().find("BemVerformUeberlagerung2"), std::string::npos);
  EXPECT_FALSE(dafms.h[1].open);
  EXPECT_EQ(bemtest::datei_lesen(pfad("vfu")), "alt");
}

// --- Plate springs ---------------------------------------------------------

class BemUeberFedern : public BemUeberErgebnis {
 protected:
  // Group 1: two plate elements (records 1, 2 of a load case); group 2: two
  // springs (3, 4); group 3: one spring (5). Spring values: kz = 100 g + 10 e
  // + load case, kdx = load case, kdy = -load case.
  void SetUp() override {
    BemUeberErgebnis::SetUp();
    auto& m = BEMESS_MODELL;
    m.numeg = 3;
    m.nelemt = 5;
    m.mom_recl = 16;
    m.gruppen_typ = {0, 13, 15, 15};
    m.gpoint = {0, 1, 3, 5, 6};
    m.numegr = {0, 1, 3, 5, 6};
  }
  void mom(I8 lastfaelle) {
    std::string b;
    for (I8 l = 1; l <= lastfaelle; ++l)
      for (I8 s = 1; s <= 5; ++s) {
        const I8 g = s <= 2 ? 1 : s <= 4 ? 2 : 3, e = s <= 2 ? s : s <= 4 ? s - 2 : 1;
        unsigned char p[16]{};
        kbase::put_f32(p, float(100 * g + 10 * e + l));
        kbase::put_f32(p + 4, float(l));
        kbase::put_f32(p + 8, float(-l));
        b.append(reinterpret_cast<const char*>(p), 16);
      }
    schreiben("mom", b);
    ASSERT_EQ(OPDIAC(pfad("mom").string(), kfebem::kEinheitMom, 16), 0);
  }
};

TEST_F(BemUeberFedern, EverySpringGroupStoredInModelOrder) {
  for (const bool methode2 : {false, true}) {
    SCOPED_TRACE(methode2 ? "method 2" : "method 1");
    auto& m = BEMESS_MODELL;
    m.nlf = 2;
    if (methode2) lastfaelle({1, 2}, {0, 1});
    mom(2);
    ASSERT_EQ(methode2 ? BemFederUeberlagerung2() : BemFederUeberlagerung(), 0);
    const auto x = schluessel(12, 54);
    // Spring e of the key: block (e - 1) * 18, result i at (i - 1) * 6 + r.
    auto wert = [&](I8 feder, I8 r, I8 i) { return x[std::size_t((feder - 1) * 18 + (i - 1) * 6 + r - 1)]; };
    const double g1 = methode2 ? 1.35 : 1.0, q = methode2 ? 1.5 : 1.0;
    EXPECT_FLOAT_EQ(wert(1, 1, 1), float(g1 * 211 + q * 212));
    EXPECT_FLOAT_EQ(wert(2, 1, 1), float(g1 * 221 + q * 222));
    EXPECT_FLOAT_EQ(wert(3, 1, 1), float(g1 * 311 + q * 312));  // the second spring group
    EXPECT_FLOAT_EQ(wert(3, 2, 1), 311.0f);
    EXPECT_FLOAT_EQ(wert(3, 6, 3), float(-g1 - q * 2));  // minimum of kdy
    kbase::unit_close(kfebem::kEinheitMom);
  }
  EXPECT_NE(bericht().find(kbase::L1(" Überlagerung Federn normal beendet")), std::string::npos);
}

TEST_F(BemUeberFedern, WithoutSpringsTheKeyStays) {
  auto& m = BEMESS_MODELL;
  m.nlf = 1;
  m.numeg = 1;
  const std::vector<double> alt(18, 7.0);
  ASSERT_EQ(FMPUTR(alt.data(), 18, 12, kSul), 0);
  ASSERT_EQ(BemFederUeberlagerung(), 0);
  EXPECT_EQ(schluessel(12, 18), alt);
  // A spring record that cannot be read fails and leaves the key too.
  m.numeg = 3;
  m.nlf = 2;
  mom(1);
  EXPECT_EQ(BemFederUeberlagerung(), 1);
  EXPECT_NE(fehlerdatei().find("<FEDLL>, prfeder"), std::string::npos);
  EXPECT_EQ(schluessel(12, 18), alt);
}

// The store as the solver leaves it (keys 1-10, closed, directory written),
// reopened as the evaluation holds it, keys 11 and 12 added by the design
// and saved: a copy of the file taken while the store stays open is a
// complete store in which every key reads back unchanged.
TEST_F(BemUeberFedern, SavedStoreReadsBackWithTheDesignKeys) {
  FMCLOS(kSul);
  ASSERT_EQ(FMOPEN(pfad("sul").string(), kSul, kSulEinheit, 512, "UNKNOWN"), 0);
  ASSERT_EQ(FMINIT(1, kSul), 0);
  std::vector<std::vector<std::int32_t>> schluessel_werte;
  for (I8 k = 1; k <= 10; ++k) {
    std::vector<std::int32_t> w(std::size_t(100 + 37 * k));
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = std::int32_t(1000 * k + I8(i));
    ASSERT_EQ(FMPUTI(w.data(), I8(w.size()), k, kSul), 0);
    schluessel_werte.push_back(w);
  }
  ASSERT_EQ(FMCLOS(kSul), 0);
  ASSERT_EQ(FMOPEN(pfad("sul").string(), kSul, kSulEinheit, 512, "OLD"), 0);
  ASSERT_EQ(FMINIT(0, kSul), 0);

  auto& m = BEMESS_MODELL;
  m.nlf = 2;
  m.lager_knoten = 1;
  lastfaelle({1, 2}, {0, 1});
  lag({lager_satz(1, 1), lager_satz(5, 2)});
  ASSERT_EQ(BemLagerUeberlagerung2(), 0);
  mom(2);
  ASSERT_EQ(BemFederUeberlagerung2(), 0);
  const auto lager = schluessel(11, 72), federn = schluessel(12, 54);
  ASSERT_EQ(kfebem::modellspeicher_sichern(), 0);
  // Saving twice rewrites the directory in place.
  ASSERT_EQ(kfebem::modellspeicher_sichern(), 0);
  const auto kopie = ordner_ / "kopie.sul";
  fs::copy_file(pfad("sul"), kopie);
  ASSERT_EQ(FMOPEN(kopie.string(), 2, kSulEinheit + 1, 512, "OLD"), 0);
  ASSERT_EQ(FMINIT(0, 2), 0);
  for (I8 k = 1; k <= 10; ++k) {
    std::vector<std::int32_t> w(schluessel_werte[std::size_t(k - 1)].size());
    ASSERT_EQ(FMGETI(w.data(), I8(w.size()), k, 2), 0);
    EXPECT_EQ(w, schluessel_werte[std::size_t(k - 1)]) << k;
  }
  std::vector<double> w11(72), w12(54);
  ASSERT_EQ(FMGETR(w11.data(), 72, 11, 2), 0);
  ASSERT_EQ(FMGETR(w12.data(), 54, 12, 2), 0);
  EXPECT_EQ(w11, lager);
  EXPECT_EQ(w12, federn);
  FMCLOS(2);
  // Without an open store there is nothing to save.
  m.sul_offen = false;
  EXPECT_EQ(kfebem::modellspeicher_sichern(), 0);
}

}  // namespace
