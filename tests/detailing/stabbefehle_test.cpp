// The bar commands with scripted answers: bending shapes from picked lines,
// their presets and changes, extracts with additional texts, position
// marks, laying lines with positioning marks, laying areas.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "detailing/sl_positionen.h"
#include "detailing/stabbefehle.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/verlegepos.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace {

namespace fs = std::filesystem;

std::string g_aztexte;  // AZTEXTE.CAD of the test ("" missing)

class Stabbefehle : public stest::StabTest {
 protected:
  void SetUp() override {
    StabTest::SetUp();
    kstb::stahlliste_anmelden();
    kstb::stabbefehle_anmelden();
    kstb::stabbefehle_zuruecksetzen();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    SL_VORBELEGUNG.durchmesser = 10.0;
    FOLIEVOR(0, 7);
    g_aztexte = std::string(KALMO_TEST_DATA) + "/../installation/AZTEXTE.CAD";
    kbew::KATALOG.sysdatei = [](std::string_view, std::string& p) {
      p = g_aztexte;
      return !g_aztexte.empty() && fs::exists(g_aztexte) ? 0 : 1;
    };
  }
  void TearDown() override {
    kbew::KATALOG.sysdatei = nullptr;
    StabTest::TearDown();
  }
  // A pick answer: row, leg, place.
  static std::string p(std::int64_t row, std::int64_t id = 0, double x = 0, double y = 0) {
    return std::to_string(row) + " " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y);
  }
  static std::int64_t eine(std::int64_t typ) {
    const auto z = zeilen(typ);
    EXPECT_EQ(z.size(), 1u) << typ;
    return z.empty() ? 0 : z.back();
  }
  static std::int64_t r2(std::int64_t row) { return E_FELD.I(row, 4); }
  // A message shown (the texts are 8-bit).
  static bool gezeigt(const std::string& t) { return ztest::ZeichenTest::gezeigt(kbase::L1(t)); }
  static std::string text(std::int64_t zeile) {
    std::string t(80, ' ');
    EXPECT_EQ(TLES(zeile, t.data(), 80), 0);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  // The U with fixed legs of 0.5, made by the command.
  std::int64_t u_form() {
    const auto l = u_linien();
    EXPECT_EQ(befehl(21, 1, p(l[0]) + " " + p(l[1]) + " " + p(l[2]) + " ]"), 0);
    return zeilen(kdb::TYP_BIEGEFORM).back();
  }
};

// Presets of fixed legs 0.5, then the U from three picked lines: a shape
// of 4.00 m on layer 600, its lines counted, the user's layer kept.
TEST_F(Stabbefehle, BendingShapeFromPickedLines) {
  EXPECT_EQ(befehl(21, 2, "1 2 0.5"), 0);
  EXPECT_TRUE(gezeigt("Vorschlag als Mindestlänge = 0.13"));
  EXPECT_EQ(befehl(21, 2, "2 2 0.5"), 0);
  const auto& z = kbew::BF_ZUSTAND;
  EXPECT_EQ(z.vor_anfang_art, kbew::SA_FESTE_LAENGE);
  EXPECT_EQ(z.vor_ende_wert, 0.5);
  const auto l = u_linien();
  EXPECT_EQ(befehl(21, 1, p(l[0]) + " " + p(l[1]) + " " + p(l[2]) + " ]"), 0);
  const std::int64_t bf = eine(kdb::TYP_BIEGEFORM);
  EXPECT_EQ(E_FELD.I(bf, 6), 600);
  EXPECT_NEAR(laenge(bf), 4.0, 1e-9);
  for (auto r : l) EXPECT_EQ(E_FELD.I(r, 5), 1) << r;
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 7);
}

// Line picking: too few lines, a straight line followed by the line before
// it again, the same with a circle in the middle, a pick that is no line.
TEST_F(Stabbefehle, PickingTheLinesOfAShape) {
  struct Fall {
    const char* name;
    std::int64_t anfang, ende;  // preset leg kinds
    int muster;                 // 0: A ], 1: A B A ], 2: A circle A ], 3: mark then A B ], 4: A B ]
    const char* meldung;
    std::int64_t linien;        // lines of the new shape, 0 none
  } faelle[] = {
      {"both none, one line", 0, 0, 0, "mind. 3 Linien erforderlich", 0},
      {"one line", 1, 1, 0, "mind. 2 Linien erforderlich", 0},
      {"both none, two lines", 0, 0, 4, "mind. 3 Linien erforderlich", 0},
      {"end leg only, two lines", 0, 1, 4, nullptr, 2},
      {"back to a straight line", 1, 1, 1, "nicht zulässig, da Schenkllänge = 0", 2},
      {"back over a circle", 1, 1, 2, nullptr, 3},
      {"not a line", 1, 1, 3, "Element ist nicht vom Typ", 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    auto& z = kbew::BF_ZUSTAND;
    z.vor_anfang_art = f.anfang, z.vor_ende_art = f.ende;
    const std::int64_t a = linie(0, 0, 3, 0), b = linie(1, -1, 1, 1), k = kreislinie(1.5, 0, 1.0);
    std::string zeile = p(a) + " ]";
    if (f.muster == 1) zeile = p(a) + " " + p(b) + " " + p(a) + " ]";
    if (f.muster == 2) zeile = p(a) + " " + p(k) + " " + p(a) + " ]";
    if (f.muster == 4) zeile = p(a) + " " + p(b) + " ]";
    if (f.muster == 3) {
      const std::int64_t bf = form({a, b}, 1, 0.5, 1, 0.5);
      zeile = p(bf) + " " + p(a) + " " + p(b) + " ]";
    }
    const auto vorher = zeilen(kdb::TYP_BIEGEFORM).size();
    EXPECT_EQ(befehl(21, 1, zeile), 0);
    if (f.meldung) {
      EXPECT_TRUE(gezeigt(f.meldung));
    }
    const auto bf = zeilen(kdb::TYP_BIEGEFORM);
    if (f.linien == 0) {
      EXPECT_EQ(bf.size(), vorher);
    } else {
      ASSERT_EQ(bf.size(), vorher + 1);
      EXPECT_EQ(E_FELD.I(E_FELD.I(r2(bf.back()), 4), 2), f.linien);
    }
  }
}

// Leg presets: the hook length offered for the preset diameter, a leg too
// short asked again, the other side's hook taken, "keiner" without a
// question.
TEST_F(Stabbefehle, LegPresets) {
  auto& z = kbew::BF_ZUSTAND;
  dtest::antworten.push_back(dtest::text("\n"));
  EXPECT_EQ(befehl(21, 2, "1 6"), 0);
  EXPECT_EQ(z.vor_anfang_art, kbew::SA_HAKEN_90);
  EXPECT_NEAR(z.vor_anfang_wert, 0.08, 1e-12);
  EXPECT_EQ(befehl(21, 2, "2 2 0.03 -0.08"), 0);
  EXPECT_TRUE(gezeigt("Schenkel zu klein"));
  EXPECT_EQ(z.vor_ende_art, kbew::SA_FESTE_LAENGE);
  EXPECT_EQ(z.vor_ende_wert, -0.08);
  EXPECT_EQ(befehl(21, 2, "1 1"), 0);
  EXPECT_EQ(z.vor_anfang_art, kbew::SA_KEINER);
  EXPECT_EQ(z.vor_anfang_wert, 0.05);
  // A cancelled length keeps the preset.
  EXPECT_EQ(befehl(21, 2, "2 3 ]"), 0);
  EXPECT_EQ(z.vor_ende_art, kbew::SA_FESTE_LAENGE);
}

// Hook direction twice leaves the shape as it was; a hook added at the
// start moves the position mark to the next leg; an end hook taken away
// keeps a mark on the back where it is.
TEST_F(Stabbefehle, ChangingHooksKeepsTheMarkOnItsLeg) {
  auto& z = kbew::BF_ZUSTAND;
  z.vor_anfang_art = z.vor_ende_art = kbew::SA_FESTE_LAENGE;
  z.vor_anfang_wert = z.vor_ende_wert = 0.5;
  const std::int64_t bf = u_form();
  const double r1 = E_FELD.R(r2(bf), 1);
  EXPECT_EQ(befehl(21, 3, p(bf, 1, 0, 0.4) + " 3"), 0);
  EXPECT_EQ(E_FELD.R(r2(bf), 1), -r1);
  EXPECT_EQ(befehl(21, 3, p(bf, 1, 0, 0.4) + " 3"), 0);
  EXPECT_EQ(E_FELD.R(r2(bf), 1), r1);

  // start "keiner" -> "Haken 90°": the mark on the back (leg 2) goes to 3
  const auto l = u_linien();
  z.vor_anfang_art = kbew::SA_KEINER;
  const std::int64_t b2 = form({l[0], l[1], l[2]}, 0, 0.05, 1, 0.5);
  EXPECT_EQ(befehl(21, 5, "3 1.5 -1 " + p(b2, 1, 1.5, 0)), 0);
  std::int64_t pz = E_FELD.I(r2(b2), 3);
  ASSERT_GT(pz, 0);
  EXPECT_EQ(E_FELD.I(pz, 8), 1);
  ASSERT_EQ(BFLES(b2), 0);
  ASSERT_EQ(BF_GEOMETRIE(b2), 0);
  const std::int64_t n0 = z.n;
  E_FELD.I(pz, 8) = 2;  // the back of a shape whose start is a bend
  EXPECT_EQ(befehl(21, 3, p(b2, 1, 0, 0) + " 1 6"), 0);
  ASSERT_EQ(BFLES(b2), 0);
  ASSERT_EQ(BF_GEOMETRIE(b2), 0);
  EXPECT_GT(z.n, n0);
  EXPECT_EQ(E_FELD.I(pz, 8), 3);

  // A U with an end hook: the mark on the back stays there when the hook
  // goes (the end leg picked lies beyond the new point count).
  const std::int64_t b3 = form({l[0], l[1], l[2]}, 1, 0.5, kbew::SA_HAKEN_90, 0.1);
  EXPECT_EQ(befehl(21, 5, "3 1.5 -1 " + p(b3, 2, 1.5, 0)), 0);
  pz = E_FELD.I(r2(b3), 3);
  ASSERT_EQ(E_FELD.I(pz, 8), 2);
  ASSERT_EQ(BFLES(b3), 0);
  ASSERT_EQ(BF_GEOMETRIE(b3), 0);
  const std::int64_t letzter = z.n - 1;
  EXPECT_EQ(befehl(21, 3, p(b3, letzter, 3, 0.5) + " 1 1"), 0);
  EXPECT_EQ(E_FELD.I(pz, 8), 2);
}

// The leg kinds' names by code, blank-padded or cut to the length asked;
// codes outside 1..8 are "keiner". Changing a shape shows its two kinds
// by name with their values.
TEST_F(Stabbefehle, LegKindNames) {
  struct Fall {
    std::int64_t art;
    const char* name;
  } faelle[] = {{0, "keiner"},         {1, "feste Länge"},    {2, "gerade"},
                {3, "Bügelhaken 90°"}, {4, "Bügelhaken 45°"}, {5, "Haken 90°"},
                {6, "Haken 30°"},      {7, "Stumpfstoß"},     {8, "Stützenbügelhaken 90°"},
                {9, "keiner"},         {-1, "keiner"}};
  for (const auto& f : faelle) {
    std::string t(30, '#');
    SCHENKELART_TEXT(f.art, t.data(), 30);
    std::string soll = kbase::L1(f.name);
    soll.resize(30, ' ');
    EXPECT_EQ(t, soll) << f.art;
  }
  std::string kurz(6, '#');
  SCHENKELART_TEXT(8, kurz.data(), 6);
  EXPECT_EQ(kurz, kbase::L1("Stütze"));

  const auto l = u_linien();
  const std::int64_t bf = form({l[0], l[1], l[2]}, kbew::SA_FESTE_LAENGE, 0.5, kbew::SA_HAKEN_90, 0.1);
  EXPECT_EQ(befehl(21, 3, p(bf, 1, 0, 0.4) + " ]"), 0);
  EXPECT_TRUE(gezeigt("Anfangsschenkel feste Länge 0.500 Endschenkel Haken 90° 0.100"));
}

// X-lengths: one variable leg from 1.0 to 2.0 over 3.0 m at 0.3: eleven
// bars, mean length 2.50; 0 frees the data element. The mandrel factor is
// written at once.
TEST_F(Stabbefehle, XLengthsAndMandrel) {
  auto& z = kbew::BF_ZUSTAND;
  z.vor_anfang_art = z.vor_ende_art = kbew::SA_FESTE_LAENGE;
  z.vor_anfang_wert = z.vor_ende_wert = 0.5;
  const std::int64_t bf = u_form();
  EXPECT_EQ(befehl(21, 3, p(bf, 2, 1.5, 0) + " 6 1 0.3 3.0 " + p(bf, 2, 1.5, 0) + " 1.0 2.0 5 5"), 0);
  EXPECT_GT(E_FELD.I(bf, 9), 0);
  EXPECT_NEAR(laenge(bf), 2.5, 1e-9);
  EXPECT_EQ(z.xn, 11);
  const std::int64_t daten = E_FELD.I(bf, 9);
  EXPECT_EQ(befehl(21, 3, p(bf, 2, 1.5, 0) + " 6 0"), 0);
  EXPECT_EQ(E_FELD.I(bf, 9), 0);
  EXPECT_EQ(E_FELD.typ(daten), 0);
  EXPECT_EQ(befehl(21, 3, p(bf, 2, 1.5, 0) + " 7 10"), 0);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(r2(bf), 13)), 10.0);
  // A leg picked twice and a pick of another element are refused.
  const std::int64_t l = linie(5, 5, 6, 5);
  EXPECT_EQ(befehl(21, 3, p(bf, 2, 1.5, 0) + " 6 2 0.3 3.0 " + p(bf, 2) + " 1 2 " + p(l, 1) + " " + p(bf, 2) +
                              " " + p(bf, 0) + " ]"),
            0);
  EXPECT_TRUE(gezeigt("falsches Element"));
  EXPECT_TRUE(gezeigt("Schenkel identisch"));
  EXPECT_TRUE(gezeigt("Das ist kein Biegeformschenkel"));
  EXPECT_EQ(E_FELD.I(bf, 9), 0);  // cancelled: nothing stored
}

// An extract placed "horizontal" lies at the height of the shape's
// reference point on layer 601; a second replaces it. Additional texts:
// typed, from the standard list, and blank (the line freed).
TEST_F(Stabbefehle, ExtractWithAdditionalText) {
  auto& z = kbew::BF_ZUSTAND;
  z.vor_anfang_art = z.vor_ende_art = kbew::SA_FESTE_LAENGE;
  z.vor_anfang_wert = z.vor_ende_wert = 0.5;
  const std::int64_t bf = u_form();
  EXPECT_EQ(befehl(21, 4, "2 " + p(bf) + " 5 7 0 6 7"), 0);
  std::int64_t az = eine(kdb::TYP_AUSZUG);
  EXPECT_EQ(E_FELD.I(az, 6), 601);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 7);
  EXPECT_NEAR(E_FELD.R(az, 2), 0.0, 1e-12);
  EXPECT_EQ(E_FELD.I(az, 7), 1);
  EXPECT_EQ(befehl(21, 4, "2 " + p(az) + " 5 3 0 6 3"), 0);
  az = eine(kdb::TYP_AUSZUG);
  EXPECT_EQ(E_FELD.I(r2(bf), 2), az);

  EXPECT_EQ(befehl(21, 7, p(az) + " 6 2 \"je Seite\""), 0);
  std::int64_t t = E_FELD.I(r2(az), 2);
  ASSERT_GT(t, 0);
  EXPECT_EQ(text(t), "je Seite");
  EXPECT_EQ(E_FELD.I(r2(az), 3), 1);
  EXPECT_EQ(befehl(21, 7, p(az) + " 7 1 4"), 0);
  EXPECT_EQ(E_FELD.I(r2(az), 2), t);
  EXPECT_EQ(text(t), "Zulage");
  EXPECT_EQ(befehl(21, 7, p(az) + " 6 1 \" \""), 0);
  EXPECT_EQ(E_FELD.I(r2(az), 2), 0);
  EXPECT_TRUE(T_FELD.blank(t));
}

// The standard texts: at most 100 lines, an empty file, a missing one.
TEST_F(Stabbefehle, StandardTextsFile) {
  const fs::path d = fs::temp_directory_path() / ("aztexte" + std::to_string(::getpid()));
  fs::create_directories(d);
  struct Fall {
    int zeilen;  // -1: no file
    int st;
    std::int64_t anzahl;
  } faelle[] = {{150, 0, 100}, {0, 0, 0}, {3, 0, 3}, {-1, 1, 0}};
  for (const auto& f : faelle) {
    g_aztexte = (d / ("AZ" + std::to_string(f.zeilen) + ".CAD")).string();
    if (f.zeilen >= 0) {
      std::ofstream o(g_aztexte, std::ios::binary);
      for (int i = 1; i <= f.zeilen; ++i) o << "Text " << i << "\r\n";
    }
    std::vector<char> t(100 * 80);
    std::int64_t n = -1;
    dtest::geschrieben.clear();
    EXPECT_EQ(LIES_AZTEXTE_CAD(t.data(), 80, n), f.st) << f.zeilen;
    EXPECT_EQ(n, f.anzahl) << f.zeilen;
    if (f.anzahl >= 3) {
      EXPECT_EQ(std::string(t.data() + 2 * 80, 6), "Text 3");
    }
    if (f.st) {
      EXPECT_TRUE(gezeigt("Datei AZTEXTE.CAD nicht vorhanden"));
    }
  }
  fs::remove_all(d);
}

// Generated extracts at 1:50 (gap 0.275) of the U: downwards from (0, 10),
// then to the right with turning; twice moves them.
TEST_F(Stabbefehle, GeneratedExtracts) {
  auto& z = kbew::BF_ZUSTAND;
  z.vor_anfang_art = z.vor_ende_art = kbew::SA_FESTE_LAENGE;
  z.vor_anfang_wert = z.vor_ende_wert = 0.5;
  const std::int64_t bf = u_form();
  const std::int64_t bf2 = u_form();
  (void)bf2;
  EXPECT_EQ(befehl(21, 10, "1 1 1 0 10"), 0);
  auto az = zeilen(kdb::TYP_AUSZUG);
  ASSERT_EQ(az.size(), 2u);
  auto box = [](std::int64_t row, double& x0, double& y0, double& x1, double& y1) {
    ASSERT_EQ(AZLES(row), 0);
    ASSERT_EQ(AZ_GEOMETRIE(row, 0), 0);
    AZ_UMGRENZUNG(x0, y0, x1, y1);
  };
  double x0, y0, x1, y1;
  box(E_FELD.I(r2(bf), 2), x0, y0, x1, y1);
  EXPECT_NEAR(x0, 0.0, 1e-9);
  EXPECT_NEAR(x1, 3.0, 1e-9);
  EXPECT_NEAR(y0, 9.5, 1e-9);
  EXPECT_NEAR(y1, 10.0, 1e-9);
  EXPECT_NEAR(kbew::AZ_ZUSTAND.tx, 3.55, 1e-9);
  EXPECT_NEAR(kbew::AZ_ZUSTAND.ty, 9.75, 1e-9);
  box(az[1], x0, y0, x1, y1);
  EXPECT_NEAR(y1, 8.95, 1e-9);
  EXPECT_EQ(befehl(21, 10, "1 2 1 0 10"), 0);
  EXPECT_EQ(zeilen(kdb::TYP_AUSZUG).size(), 2u);
  box(az[1], x0, y0, x1, y1);
  EXPECT_NEAR(x0, 1.05, 1e-9);
  EXPECT_NEAR(x1 - x0, 0.5, 1e-9);
  EXPECT_NEAR(y1 - y0, 3.0, 1e-9);
}

// Position marks: the label preset, one mark per shape, the anchor of a
// horizontal connector, references to laying elements and texts.
TEST_F(Stabbefehle, PositionMarks) {
  auto& z = kbew::BF_ZUSTAND;
  z.vor_anfang_art = z.vor_ende_art = kbew::SA_FESTE_LAENGE;
  z.vor_anfang_wert = z.vor_ende_wert = 0.5;
  const std::int64_t bf = u_form();
  EXPECT_EQ(befehl(21, 11, "3"), 0);
  // horizontal, the centre left of the vertical start leg
  EXPECT_EQ(befehl(21, 5, "2 -1 0.3 " + p(bf, 1, 0, 0.1)), 0);
  const std::int64_t pz = eine(kdb::TYP_POSITION);
  EXPECT_EQ(E_FELD.I(pz, 6), 602);
  EXPECT_EQ(E_FELD.I(pz, 9), 3);
  EXPECT_NEAR(E_FELD.R(pz, 1), -1.0, 1e-9);
  EXPECT_NEAR(E_FELD.R(pz, 2), 0.0, 1e-9);
  const std::int64_t abh = E_FELD.I(bf, 5);
  EXPECT_EQ(befehl(21, 5, "1 1.5 -1 " + p(bf, 2, 1.5, 0)), 0);
  const std::int64_t neu = eine(kdb::TYP_POSITION);
  EXPECT_EQ(E_FELD.I(bf, 5), abh);
  EXPECT_EQ(E_FELD.I(r2(bf), 3), neu);
  // a wrong pick is asked again
  const std::int64_t l = linie(5, 5, 6, 5);
  EXPECT_EQ(befehl(21, 5, "1 1.5 -1 " + p(l) + " " + p(bf, 2, 1.5, 0)), 0);
  EXPECT_TRUE(gezeigt("nur Biegeform zulässig"));
  const std::int64_t m = eine(kdb::TYP_POSITION);

  const std::int64_t vf = flaeche(0.15, 0);
  EXPECT_EQ(befehl(21, 8, p(m) + " 2 " + p(vf)), 0);
  EXPECT_EQ(E_FELD.I(m, 10), vf);
  const std::int64_t c = E_FELD.I(vf, 5);
  EXPECT_EQ(befehl(21, 8, p(m) + " 2 " + p(vf)), 0);
  EXPECT_EQ(E_FELD.I(vf, 5), c);
  EXPECT_EQ(befehl(21, 8, p(m) + " 3"), 0);
  EXPECT_EQ(E_FELD.I(m, 10), 0);
  EXPECT_EQ(E_FELD.I(vf, 5), c - 1);
  EXPECT_EQ(befehl(21, 8, p(m) + " 3"), 0);
  EXPECT_TRUE(gezeigt("Kein Bezug vorhanden"));
  EXPECT_EQ(befehl(21, 8, p(m) + " 5 oben"), 0);
  const std::int64_t t = E_FELD.I(E_FELD.I(m, 4), 7);
  ASSERT_GT(t, 0);
  EXPECT_EQ(text(t), "oben");
  EXPECT_EQ(befehl(21, 8, p(m) + " 5 \" \""), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(m, 4), 7), 0);
}

// Laying lines: 3 bars of -2.5 on a 1.04 base at 0.5; a circular start line
// is refused; positioning marks beyond the end, one per laying line.
TEST_F(Stabbefehle, LayingLinesAndPositioningMarks) {
  const std::int64_t a = linie(0, -1, 0, 1), g = linie(-1, 0, 2, 0), e = linie(1.04, -1, 1.04, 1);
  const std::int64_t k = kreislinie(0, 0, 0.5);
  EXPECT_EQ(befehl(22, 1, "0.02 0.02 0.02 -2.5 " + p(k) + " " + p(a) + " " + p(g) + " " + p(a) + " " + p(e)), 0);
  EXPECT_TRUE(gezeigt("Typ = Linie, aber falsche Linienart"));
  const std::int64_t vl = eine(kdb::TYP_VERLEGELINIE);
  EXPECT_EQ(E_FELD.I(vl, 6), 603);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 7);
  ASSERT_EQ(VLLES(vl), 0);
  ASSERT_EQ(VL_GEOMETRIE(), 0);
  EXPECT_EQ(VL_ZUSTAND.anzahl, 3);
  EXPECT_NEAR(VL_ZUSTAND.abstand, 0.5, 1e-9);

  EXPECT_EQ(befehl(22, 2, "1 " + p(vl) + " 2 0.1"), 0);
  const std::int64_t vp = eine(kdb::TYP_VERLEGEPOS);
  EXPECT_EQ(E_FELD.I(vp, 6), 604);
  EXPECT_EQ(E_FELD.I(vp, 10), 1);
  EXPECT_NEAR(E_FELD.R(vp, 2), 2.0 - VL_ZUSTAND.ex, 1e-9);
  EXPECT_EQ(befehl(22, 2, "1 " + p(vl) + " 0.5 0.3"), 0);
  const std::int64_t vp2 = eine(kdb::TYP_VERLEGEPOS);
  EXPECT_EQ(E_FELD.I(vp2, 10), -1);
  EXPECT_EQ(E_FELD.I(E_FELD.I(vl, 4), 10), vp2);

  // The change through its positioning mark: "Anzahl/Abstand" -4.
  EXPECT_EQ(befehl(22, 3, p(vp2) + " 4 -4"), 0);
  ASSERT_EQ(VLLES(vl), 0);
  ASSERT_EQ(VL_GEOMETRIE(), 0);
  EXPECT_EQ(VL_ZUSTAND.anzahl, 4);
  EXPECT_EQ(befehl(22, 4, p(vp2) + " 5 unten"), 0);
  EXPECT_EQ(text(E_FELD.I(E_FELD.I(vp2, 4), 7)), "unten");
  // A cancelled first pick of a change command drops the line.
  EXPECT_EQ(befehl(22, 3, "]"), 1);
}

// Laying areas: 0 asked again, a line picked twice, the fourth line that
// does not close the boundary asked again; the area of 0.15 on 3.0 x 2.0.
TEST_F(Stabbefehle, LayingAreas) {
  const std::int64_t l1 = linie(-1, 0, 4, 0), l2 = linie(3, -1, 3, 3), l3 = linie(-1, 2, 4, 2),
                     l4 = linie(0, -1, 0, 3);
  EXPECT_EQ(befehl(23, 1, "0 0 0 0.15 " + p(l1) + " " + p(l1) + " " + p(l2) + " " + p(l3) + " " + p(l4) + " 1.5 1"),
            0);
  EXPECT_TRUE(gezeigt("Linie wurde schon gepickt!"));
  const std::int64_t vf = eine(kdb::TYP_VERLEGEFLAECHE);
  EXPECT_EQ(E_FELD.I(vf, 6), 605);
  EXPECT_EQ(E_FELD.I(vf, 11), 21);
  EXPECT_NEAR(E_FELD.R(vf, 1), 3.0, 1e-9);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 7);

  // A circular area: a fourth line that misses the inner circle is asked
  // again at the pick.
  const std::int64_t k1 = kreislinie(10, 0, 1), r = linie(10, 0, 14, 0), k3 = kreislinie(10, 0, 3),
                     weit = linie(12, -4, 12, 4), nah = linie(10, 0, 10, 4);
  dtest::geschrieben.clear();
  EXPECT_EQ(befehl(23, 1, "0 0 0.2 " + p(k1) + " " + p(r) + " " + p(k3) + " " + p(weit) + " " + p(nah) + " ]"), 0);
  EXPECT_TRUE(gezeigt("kein Kreisschnittpunkt vorhanden"));
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGEFLAECHE).size(), 1u);  // cancelled at the centre

  // Change: spacing, then an additional text.
  EXPECT_EQ(befehl(23, 2, p(vf) + " 4 -5"), 0);
  EXPECT_EQ(E_FELD.R(vf, 2), -5.0);
  EXPECT_EQ(E_FELD.I(vf, 11), 5);
  EXPECT_EQ(befehl(23, 2, p(vf) + " 11 \"je Lage\""), 0);
  const std::int64_t r3 = E_FELD.I(E_FELD.I(vf, 4), 4);
  EXPECT_EQ(text(E_FELD.I(r3, 7)), "je Lage");
  // Presets: kind "1_Eisen" for new areas.
  EXPECT_EQ(befehl(23, 3, "2 2"), 0);
  EXPECT_EQ(VF_ZUSTAND.vor.art, 2);
}

}  // namespace
