// Bar extracts and position marks, read back from the DXF entities they
// write (leg and position texts, labels of spacing and count), and the bar
// elements through save, read and undo.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/drawdb/elemfield.h"
#include "core/drawdb/undo.h"
#include "plans/planlesen.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "plans/planspeichern.h"
#include "tests/reinforcement/bars/stabtest.h"
#include "tests/testordner.h"

namespace {

using namespace kbew;
using stest::Zeichnen;

TEST_F(Zeichnen, ExtractTextsAndLinks) {
  const auto l = u_linien();
  const std::int64_t bf = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  positionieren(bf, 4, 12.0, 2, 5);
  laenge(bf);
  auto& a = AZ_ZUSTAND;
  a = AzZustand{};
  a.bf = bf;
  a.textflag = 1;
  a.r1 = 0.0, a.r2 = -2.0;
  std::int64_t row = 0;
  ASSERT_EQ(AZEIN(row), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(bf, 4), 2), row);
  EXPECT_EQ(E_FELD.I(bf, 5), 1);
  zeichnen(row);
  const auto t = texte();
  EXPECT_TRUE(hat(t, "4"));
  EXPECT_TRUE(hat(t, "2X5\xF8" "12-4.00")) << testing::PrintToString(t);
  EXPECT_TRUE(hat(t, "50"));
  EXPECT_TRUE(hat(t, "3.00"));
  for (const auto& e : ztest::dxf)
    if (e.text == "3.00") {
      EXPECT_NEAR(std::fmod(e.werte[2] + 360.0, 360.0), 0.0, 1e-9) << "along its leg";
    }
  // The bar moved down by 2 m.
  const auto lines = entitaeten("LINE");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[1].werte[1], -2.0, 1e-9);
  // A shape with an extract cannot be deleted; deleting the extract frees it.
  EXPECT_EQ(LOEELEM(row, 1), 0);
  EXPECT_EQ(E_FELD.typ(row), 0);
  EXPECT_EQ(E_FELD.I(bf, 5), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(bf, 4), 2), 0);
}

TEST_F(Zeichnen, OverlappingLegsPulledApart) {
  double x[5] = {0, 0, 2, 1, 3}, y[5] = {0, 0, 0, 0, 0};
  BF_SCHNITTE(4, x, y, 1.0);
  // Leg 2 folds back on leg 1: it and what follows move 0.2 left of leg 1;
  // then leg 3 lies on leg 2 and moves left of leg 2, back to y 0.
  EXPECT_NEAR(y[1], 0.0, 1e-12);
  EXPECT_NEAR(y[2], 0.2, 1e-12);
  EXPECT_NEAR(y[3], 0.0, 1e-12);
  EXPECT_NEAR(y[4], 0.0, 1e-12);
}

// Position marks: a fake laying line (value in real 1 of its continuation)
// and laying area (real 2 of its main row) as references.
class Positionszeichen : public Zeichnen {
 protected:
  std::int64_t bf = 0;
  void SetUp() override {
    Zeichnen::SetUp();
    const auto l = u_linien();
    bf = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
    positionieren(bf, 12, 12.0);
  }
  std::int64_t verlegeelement(std::int64_t typ, double wert) {
    std::int64_t r = 0;
    EXPECT_EQ(ELEMPLATZ(r), 0);
    E_FELD.I(r, 1) = typ;
    E_FELD.I(r, 2) = 10000001;  // as a plan read back repairs an empty word
    E_FELD.I(r, 7) = 12;
    if (typ == kdb::TYP_VERLEGEFLAECHE) {
      E_FELD.R(r, 2) = wert;
    } else {
      std::int64_t f = r + 1;
      EXPECT_EQ(ELEMPLATZ(f), 0);
      E_FELD.I(f, 1) = -typ;
      E_FELD.I(r, 4) = f;
      E_FELD.R(f, 1) = wert;
    }
    return r;
  }
  std::int64_t marke(std::int64_t bezug, std::int64_t option) {
    auto& p = PZ_ZUSTAND;
    p.bf = bf;
    p.t = 0.5;
    p.schenkel = 2;
    p.option = option;
    p.odx = 0.5, p.ody = 1.0;
    std::int64_t row = 0;
    EXPECT_EQ(PZEIN(row), 0);
    E_FELD.I(row, 10) = bezug;
    return row;
  }
};

TEST_F(Positionszeichen, LabelsOfSpacingAndCount) {
  struct Fall {
    std::int64_t typ;
    double wert;
    std::int64_t option;
    const char* label;
    const char* hoch;
  } faelle[] = {
      {kdb::TYP_VERLEGEFLAECHE, 0.15, 2, "\xF8" "12-15", ""},
      {kdb::TYP_VERLEGEFLAECHE, 0.125, 2, "\xF8" "12-12", "5"},
      {kdb::TYP_VERLEGELINIE, -5, 2, "5\xF8" "12", ""},
      {kdb::TYP_VERLEGEFLAECHE, -4.5, 2, "5\xF8" "12", ""},
      {kdb::TYP_VERLEGEFLAECHE, 0.15, 3, "\xF8" "12", ""},
  };
  for (const auto& f : faelle) {
    const std::int64_t row = marke(verlegeelement(f.typ, f.wert), f.option);
    zeichnen(row);
    const auto t = texte();
    EXPECT_TRUE(hat(t, "12")) << f.label;
    EXPECT_TRUE(hat(t, f.label)) << f.label << " " << testing::PrintToString(t);
    if (*f.hoch) {
      EXPECT_TRUE(hat(t, f.hoch)) << f.label;
    }
    EXPECT_EQ(t.size(), *f.hoch ? 3u : 2u) << f.label;
  }
}

// Two laying areas of the position with different spacings: neither count
// nor spacing; a reference to one shows its spacing.
TEST_F(Positionszeichen, DisagreeingLayingAreas) {
  const std::int64_t a = flaeche(0.15, 12);
  flaeche(0.20, 12);
  zeichnen(marke(0, 2));
  EXPECT_TRUE(hat(texte(), "\xF8" "12")) << testing::PrintToString(texte());
  zeichnen(marke(a, 2));
  EXPECT_TRUE(hat(texte(), "\xF8" "12-15")) << testing::PrintToString(texte());
}

TEST_F(Positionszeichen, GeometryRecordAndDelete) {
  const std::int64_t row = marke(0, 1);
  EXPECT_EQ(E_FELD.I(bf, 5), 1);
  EXPECT_EQ(E_FELD.I(E_FELD.I(bf, 4), 3), row);
  zeichnen(row);
  const auto& p = PZ_ZUSTAND;
  EXPECT_NEAR(p.px, 1.5, 1e-12);  // middle of leg 2
  EXPECT_NEAR(p.py, 0.0, 1e-12);
  EXPECT_NEAR(p.cx, 2.0, 1e-12);
  EXPECT_NEAR(p.cy, 1.0, 1e-12);
  EXPECT_NEAR(std::hypot(p.ex - p.cx, p.ey - p.cy), p.r, 1e-12);
  const auto t = texte();
  ASSERT_EQ(t.size(), 1u);  // "ohne Text": the number only
  EXPECT_EQ(t[0], "12");
  EXPECT_EQ(entitaeten("CIRCLE").size(), 2u);  // dot and circle
  EXPECT_EQ(entitaeten("LINE").size(), 1u);
  // The shape's own count without laying elements.
  E_FELD.I(E_FELD.I(E_FELD.I(bf, 4), 4), 3) = 4;
  const std::int64_t r2 = marke(0, 2);
  zeichnen(r2);
  EXPECT_TRUE(hat(texte(), "4\xF8" "12"));
  EXPECT_EQ(LOEELEM(row, 1), 0);
  EXPECT_EQ(E_FELD.typ(row), 0);
  EXPECT_EQ(E_FELD.I(bf, 5), 1);
}

// The index of a redraw gives every position what the pass of
// POS_VERLEGEWERT gives: random plans of laying lines and areas (values
// equal, within 1e-4, zero, or different), with few positions (each entered
// when asked for) and with more than a redraw of a few elements asks for
// (all entered at once from the ninth on).
TEST_F(Positionszeichen, IndexOfARedrawEqualsThePass) {
  std::uint64_t zufall = 12345;
  auto naechste = [&] {
    zufall = zufall * 6364136223846793005ULL + 1442695040888963407ULL;
    return zufall >> 33;
  };
  const double werte[] = {0.15, 0.15, 0.15 + 5e-5, 0.2, 0.0, -5.0, -5.0, 1e-5};
  for (const std::int64_t positionen : {7, 15}) {
    for (int plan = 0; plan < 40; ++plan) {
      E_FELD.clear();
      const int n = 1 + int(naechste() % 30);
      for (int k = 0; k < n; ++k) {
        const std::int64_t typ = naechste() % 2 ? kdb::TYP_VERLEGELINIE : kdb::TYP_VERLEGEFLAECHE;
        const std::int64_t r = verlegeelement(typ, werte[naechste() % std::size(werte)]);
        E_FELD.I(r, 7) = std::int64_t(naechste() % std::uint64_t(positionen));
        if (naechste() % 5 == 0) {  // other rows between them
          std::int64_t m = 0;
          ASSERT_EQ(ELEMPLATZ(m), 0);
          E_FELD.I(m, 1) = kdb::TYP_MARKE;
          E_FELD.I(m, 7) = E_FELD.I(r, 7);
        }
      }
      positionsindex(true);
      // Each position twice: the second answer comes from what the first
      // entered.
      for (int runde = 0; runde < 2; ++runde)
        for (std::int64_t pos = -1; pos <= positionen; ++pos) {
          double a = 0, b = 0;
          std::int64_t na = 0, nb = 0;
          positionswert(pos, a, na);
          POS_VERLEGEWERT(0, pos, b, nb);
          EXPECT_EQ(na, nb) << "plan " << plan << " position " << pos << " of " << positionen;
          EXPECT_EQ(a, b) << "plan " << plan << " position " << pos << " of " << positionen;
        }
      positionsindex(false);
    }
  }
}

// A bent mesh: its mark is a square with the mesh's name, the shape draws
// its cross wires beside the wire.
TEST_F(Positionszeichen, BentMeshSquareNameAndCrossWires) {
  ASSERT_EQ(kmatten::mattendatei_lesen(std::string(KALMO_TEST_DATA) + "/../installation/user/matten.mt", MATTEN_KATALOG),
            0);
  E_FELD.I(bf, 1) = kdb::TYP_BIEGEMATTE;
  E_FELD.I(bf, 8) = std::bit_cast<std::int64_t>(40.0);
  zeichnen(marke(0, 2));
  EXPECT_TRUE(hat(texte(), "Q188A")) << testing::PrintToString(texte());
  EXPECT_EQ(entitaeten("POLYLINE").size(), 1u);
  zeichnen(bf);
  double d = 0, s = 0;
  MATTE_WERT(40, 12, d);
  MATTE_WERT(40, 8, s);
  const auto kreise = entitaeten("CIRCLE");
  // Along 4.0 m of wire at the cross-wire spacing.
  EXPECT_GE(kreise.size(), static_cast<std::size_t>(4.0 / s) - 3);
  EXPECT_LE(kreise.size(), static_cast<std::size_t>(4.0 / s) + 3);
  for (const auto& k : kreise) EXPECT_NEAR(radius(k), d * 0.0005, 1e-12);
}

// Save, read and undo keep the bar elements and their presets.
TEST_F(Positionszeichen, SaveReadUndo) {
  auto& z = BF_ZUSTAND;
  auto& a = AZ_ZUSTAND;
  AzZustand leer{};
  a = leer;
  a.bf = bf;
  a.textflag = 1;
  std::int64_t az = 0;
  ASSERT_EQ(AZEIN(az), 0);
  marke(verlegeelement(kdb::TYP_VERLEGEFLAECHE, 0.15), 2);
  std::int64_t b = bf;
  ASSERT_EQ(BFLES(b), 0);
  z.x = {0, 2, 1.0, 1.0, 3.0, 0.3, 2, 1, 0, 0, 1.0, 0.5, 0, 0, 2.0, 0.5, 0, 0};
  ASSERT_EQ(BFEIN(b), 0);
  z.ausrunden = 1, z.wahre_dicke = 1, z.kreisdarstellung = 2, z.xtab_lage = 0;
  z.vor_anfang_art = SA_HAKEN_30, z.vor_ende_art = SA_GERADE, z.vor_anfang_wert = 0.07, z.vor_ende_wert = 0.09;
  a.textfaktor = 0.9, a.vor_modus = 1, a.vor_drehung = 30.0, a.versetzen = 0, a.wahre_dicke = 1;
  a.kreisdarstellung = 1, a.markierfarbe = 5;
  auto dump = [] {
    std::vector<double> d;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      for (int c = 1; c <= 13; ++c) d.push_back(static_cast<double>(E_FELD.I(r, c)));
      d.push_back(E_FELD.R(r, 1));
      d.push_back(E_FELD.R(r, 2));
    }
    const auto& z = BF_ZUSTAND;
    const auto& a = AZ_ZUSTAND;
    for (double v : {double(z.ausrunden), double(z.wahre_dicke), double(z.kreisdarstellung), double(z.xtab_lage),
                     double(z.vor_anfang_art), double(z.vor_ende_art), z.vor_anfang_wert, z.vor_ende_wert,
                     a.textfaktor, double(a.vor_modus), a.vor_drehung, double(a.versetzen), double(a.wahre_dicke),
                     double(a.kreisdarstellung), double(a.markierfarbe)})
      d.push_back(v);
    return d;
  };
  AELEM(0);  // the shape's count follows its X-lengths at every draw
  const auto vorher = dump();
  const std::filesystem::path ordner = testhilfe::tmpdir("bf_speichern");
  std::filesystem::create_directories(ordner);
  const std::string datei = (ordner / "BAU.P64").string();
  std::filesystem::remove(datei);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  PLZUSTAND();
  BEW_INIT();
  z.ausrunden = 0;
  LOEELEM(az, 1);
  ASSERT_NE(dump(), vorher);
  ASSERT_EQ(PLZURUECK(), 0);
  auto unterschied = [&](const std::vector<double>& d) {
    if (d.size() != vorher.size()) return std::string("size ") + std::to_string(d.size());
    for (std::size_t i = 0; i < d.size(); ++i)
      if (d[i] != vorher[i]) return "row " + std::to_string(i / 15 + 1) + " col " + std::to_string(i % 15 + 1) + ": " + std::to_string(d[i]) + " " + std::to_string(vorher[i]);
    return std::string();
  };
  EXPECT_EQ(dump(), vorher) << "undo " << unterschied(dump());
  BEW_INIT();
  E_FELD.clear();
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  EXPECT_EQ(dump(), vorher) << "read " << unterschied(dump());
  // Read back, the shape still has its X-lengths.
  ASSERT_EQ(BFLES(bf), 0);
  EXPECT_EQ(z.x[1], 2.0);
  EXPECT_EQ(z.x[7], 1.0);
  std::filesystem::remove_all(ordner);
}

}  // namespace
