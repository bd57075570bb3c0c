// The single mesh: record, geometry free and on a line, label, corner marks,
// delete, a full field, the mesh counter, and save, read and undo.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/undo.h"
#include "drawing/punktaendern.h"
#include "drawing/transformieren.h"
#include "graphics/primitive.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "plans/varianteneinfuegen.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"
#include "tests/reinforcement/mattentest.h"
#include "tests/testordner.h"

namespace {

class Matte : public stest::Zeichnen {
 protected:
  kmatten::MattenDienste dienste = kmatten::DIENSTE;
  kdb::plan_services psvc = kdb::psvc;
  std::unique_ptr<MATTEN_KATALOG_t> katalog = std::make_unique<MATTEN_KATALOG_t>(MATTEN_KATALOG);
  void SetUp() override {
    Zeichnen::SetUp();
    mtest::installationsdateien();
    kmatten::DIENSTE.mattendatei = nullptr;
    ASSERT_EQ(MATTEN_KATALOG_INIT(0, ""), 0);
    ML_VORBELEGUNG = {};
    MT_ZUSTAND = {};
    MATTEN_VERLEGEART = 0;
    kmatten::anmelden();
    kmatten::matten_anmelden();
  }
  void TearDown() override {
    kmatten::DIENSTE = dienste;
    kdb::psvc = psvc;
    MATTEN_KATALOG = *katalog;
    MT_ZUSTAND = {};
    Zeichnen::TearDown();
  }
  static std::int64_t frei(double x1, double y1, double x3, double y3, double winkel = 0.0) {
    return mtest::freie_matte(x1, y1, x3, y3, winkel);
  }
  static std::int64_t an_linie(std::int64_t linie, double t, std::int64_t richtung, std::int64_t lage) {
    auto& z = MT_ZUSTAND;
    z.modus = 0;
    z.linie = linie, z.t = t, z.richtung = richtung, z.lage = lage;
    std::int64_t row = 0;
    EXPECT_EQ(MTEIN(row), 0);
    return row;
  }
  static std::vector<std::pair<double, double>> ecken() {
    std::vector<std::pair<double, double>> e;
    for (int k = 0; k < 4; ++k)
      e.push_back({std::round(MT_ZUSTAND.gx[k] * 1e9) / 1e9 + 0.0, std::round(MT_ZUSTAND.gy[k] * 1e9) / 1e9 + 0.0});
    return e;
  }
};

using Ecken = std::vector<std::pair<double, double>>;

TEST_F(Matte, FreeMeshRecordAndGeometry) {
  ML_VORBELEGUNG.ML_BETON = 30;
  const std::int64_t m = frei(0, 0, 2.3, 6.0);
  ASSERT_GT(m, 0);
  const std::int64_t r2 = E_FELD.I(m, 4), r3 = E_FELD.I(r2, 4);
  EXPECT_EQ(E_FELD.typ(m), 170);
  EXPECT_EQ(E_FELD.typ(r2), -170);
  EXPECT_EQ(E_FELD.typ(r3), -170);
  EXPECT_EQ(E_FELD.I(r3, 4), 0);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(m, 8)), 40.0);
  EXPECT_EQ(E_FELD.I(m, 10), 1);
  EXPECT_EQ(E_FELD.I(m, 11), 1);
  EXPECT_EQ(E_FELD.I(r2, 5), 1);
  EXPECT_EQ(E_FELD.I(r3, 7), 30);
  EXPECT_EQ(E_FELD.I(r3, 8), 5);
  EXPECT_EQ(E_FELD.R(m, 1), 0.0) << "the list dimensions come with the first drawing";
  zeichnen(m);
  EXPECT_EQ(ecken(), (Ecken{{0, 0}, {2.3, 0}, {2.3, 6}, {0, 6}}));
  EXPECT_NEAR(E_FELD.R(m, 1), 2.3, 1e-12);
  EXPECT_NEAR(E_FELD.R(m, 2), 6.0, 1e-12);
  EXPECT_NEAR(E_FELD.R(r2, 1), 2.3, 1e-12);
  // The label reads along the diagonal, upwards: the up vector is its left
  // normal and the box lies left of it, 0.3 of the way from corner 1.
  const double lang = std::hypot(2.3, 6.0);
  EXPECT_NEAR(MT_ZUSTAND.upx, -6.0 / lang, 1e-12);
  EXPECT_NEAR(MT_ZUSTAND.upy, 2.3 / lang, 1e-12);
  EXPECT_EQ(MT_ZUSTAND.dx[0], 0.0) << "not turned";
  double h = 0;
  gint fehler = 0;
  GQCHH(fehler, h);
  EXPECT_NEAR(MT_ZUSTAND.bx[5], 0.3 * 2.3 - 1.65 * h * 6.0 / lang, 1e-9);
  EXPECT_NEAR(MT_ZUSTAND.by[5], 0.3 * 6.0 + 1.65 * h * 2.3 / lang, 1e-9);
  // Corner 1 above corner 3: the diagonal is turned for reading.
  const std::int64_t g = frei(2.3, 6.0, 0, 0);
  zeichnen(g);
  EXPECT_EQ(MT_ZUSTAND.dx[0], 0.0) << "turned: from corner 3";
  EXPECT_NEAR(MT_ZUSTAND.upx, -6.0 / lang, 1e-12);
  EXPECT_NEAR(MT_ZUSTAND.bx[5], 0.3 * 2.3 - 1.65 * h * 6.0 / lang, 1e-9) << "the fraction from corner 3, now at (0, 0)";
  // Turned by 30 degrees: the sides follow the angle.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const std::int64_t d = frei(0, 0, 2.3 * c - 6.0 * s, 2.3 * s + 6.0 * c, 30.0);
  zeichnen(d);
  EXPECT_NEAR(MT_ZUSTAND.breite, 2.3, 1e-9);
  EXPECT_NEAR(MT_ZUSTAND.hoehe, 6.0, 1e-9);
  EXPECT_NEAR(MT_ZUSTAND.gx[1], 2.3 * c, 1e-9);
}

// On a line (0,0)-(10,0), drawn from -2 to 12, at t = 0.5: "hochkant"
// forwards and left; "quer" with code 4 behind corner 1 and right of the
// line, the height along it.
TEST_F(Matte, MeshOnALine) {
  MT_ZUSTAND.v_breite = 2.3;
  MT_ZUSTAND.v_hoehe = 6.0;
  const std::int64_t l = linie(0, 0, 10, 0);
  const std::int64_t a = an_linie(l, 0.5, 1, 0);
  const std::int64_t b = an_linie(l, 0.5, 4, 1);
  EXPECT_EQ(E_FELD.I(l, 5), 2) << "the line carries both meshes";
  zeichnen(a);
  EXPECT_EQ(ecken(), (Ecken{{5, 0}, {5, 6}, {7.3, 6}, {7.3, 0}}));
  zeichnen(b);
  EXPECT_EQ(ecken(), (Ecken{{5, 0}, {5, -2.3}, {-1, -2.3}, {-1, 0}}));
  EXPECT_EQ(E_FELD.R(b, 1), 0.0) << "a mesh on a line does not store its dimensions";
  LOEELEM(l, 1);
  EXPECT_EQ(E_FELD.typ(l), kdb::TYP_LINIE) << "the line stays while meshes stand on it";
  ASSERT_EQ(MTLOE(a), 0);
  ASSERT_EQ(MTLOE(b), 0);
  EXPECT_EQ(E_FELD.I(l, 5), 0);
  LOEELEM(l, 1);
  EXPECT_EQ(E_FELD.typ(l), 0);
}

// The label: factor and "X", type name, height/width in centimetres,
// additional text; the box shows the list position, 0 when none.
TEST_F(Matte, LabelsAndPositionBox) {
  const std::int64_t m = frei(0, 0, 2.3, 6.0);
  E_FELD.I(m, 10) = 2;
  zeichnen(m);
  EXPECT_EQ(texte(), (std::vector<std::string>{"0", "2X Q188A 600/230"}));
  E_FELD.I(m, 10) = 1;
  E_FELD.I(m, 7) = 12;
  E_FELD.I(m, 8) = std::bit_cast<std::int64_t>(77.0);
  std::int64_t zeile = 0;
  ASSERT_EQ(TEIN(zeile, "untere Lage", 11), 0);
  E_FELD.I(E_FELD.I(E_FELD.I(m, 4), 4), 11) = zeile;
  zeichnen(m);
  EXPECT_EQ(texte(), (std::vector<std::string>{"12", "TYP77 600/230 untere Lage"}));
  // Without text: only outline, diagonal, box and number.
  E_FELD.I(E_FELD.I(m, 4), 13) = 1;
  zeichnen(m);
  EXPECT_EQ(texte(), std::vector<std::string>{"12"});
  EXPECT_EQ(entitaeten("POLYLINE").size(), 2u);
  // Trapezoidal sheets in millimetres.
  E_FELD.I(E_FELD.I(m, 4), 13) = 0;
  E_FELD.I(m, 8) = std::bit_cast<std::int64_t>(46.0);
  MATTEN_VERLEGEART = 1;
  zeichnen(m);
  EXPECT_EQ(texte()[1], "R188A 6000/2300 untere Lage");
  MATTEN_VERLEGEART = 0;
}

TEST_F(Matte, LabelOfOtherElements) {
  struct Fall {
    std::int64_t gebogen, nummer, position, anzahl;
    const char* text;
  } faelle[] = {{0, 40, 0, 1, "Q188A 600/230"},
                {0, 40, 12, 3, "3X12 Q188A 600/230"},
                {1, 41, 0, 1, "BM Q257A 600/230"},
                {1, 41, 5, 1, "5 BM Q257A 600/230"},
                {0, 0, 0, 1, " 600/230"}};
  for (const auto& f : faelle) {
    std::string t(40, '?');
    std::int64_t ende = 0;
    MATTE_BESCHRIFTUNG(f.gebogen, 2, 1, f.nummer, f.position, f.anzahl, 6.0, 2.3, t, ende);
    EXPECT_EQ(t.substr(0, std::size_t(ende)), f.text);
    EXPECT_EQ(t.size(), 40u);
    EXPECT_EQ(kbase::trim_right(t).size(), std::size_t(ende));
  }
}

TEST_F(Matte, CornerMarksInsteadOfTheMesh) {
  const std::int64_t m = frei(1, 1, 3.3, 7.0);
  E_FELD.I(m, 3) |= std::int64_t{1} << CBIT.gepickt;
  ASSERT_EQ(MTLES(m), 0);
  ASSERT_EQ(MTAUS(m), 0);
  EXPECT_EQ(marken(), (std::vector<std::vector<double>>{{1, 1}, {3.3, 1}, {3.3, 7}, {1, 7}}));
  EXPECT_EQ((E_FELD.I(m, 3) >> CBIT.gepickt) & 1, 0);
  EXPECT_TRUE(entitaeten("POLYLINE").empty());
}

// Deleting releases the corners and the additional text.
TEST_F(Matte, DeleteReleasesPointsAndText) {
  const std::int64_t m = frei(0, 0, 2.3, 6.0);
  std::int64_t zeile = 0;
  ASSERT_EQ(TEIN(zeile, "Zusatz", 6), 0);
  E_FELD.I(E_FELD.I(E_FELD.I(m, 4), 4), 11) = zeile;
  EXPECT_EQ(punkte(), 2);
  ASSERT_EQ(MTLOE(m), 0);
  EXPECT_EQ(punkte(), 0);
  EXPECT_TRUE(T_FELD.blank(zeile));
  EXPECT_TRUE(zeilen(170).empty());
  EXPECT_EQ(MTLOE(0), 1);
}

// A full element field: no row is written and the two corner points are
// released again (they used to stay with raised counters).
TEST_F(Matte, AFullFieldStoresNothingHalf) {
  frei(0, 0, 2.3, 6.0);
  const std::int64_t belegt = E_FELD.anzahl;
  for (std::int64_t r = belegt + 1; r <= kdb::kElemRows - 1; ++r) E_FELD.I(r, 1) = kdb::TYP_MARKE;
  E_FELD.anzahl = kdb::kElemRows - 1;
  const auto vorher_punkte = punkte();
  MT_ZUSTAND.modus = 1;
  MT_ZUSTAND.x1 = 5, MT_ZUSTAND.y1 = 5, MT_ZUSTAND.x3 = 7.3, MT_ZUSTAND.y3 = 11;
  std::int64_t row = 0;
  EXPECT_EQ(MTEIN(row), 1) << "one row free, three needed";
  EXPECT_EQ(row, 0);
  EXPECT_EQ(punkte(), vorher_punkte);
  EXPECT_EQ(E_FELD.typ(kdb::kElemRows), 0) << "the free row is left unwritten";
  for (std::int64_t r = belegt + 1; r <= kdb::kElemRows - 1; ++r) E_FELD.I(r, 1) = 0;
  E_FELD.anzahl = belegt;
}

// Meshes of 2.3 m with laps of 0.3 on 10 m: k = 5 (2.3 + 4 x 2.0 = 10.3);
// fitting 5 at (11.5 - 10)/4 = 0.375, fixed 5 at 0.3 (it gave 4, covering
// 8.3 m); one mesh that covers is 1 (it gave 2); a lap not below the mesh
// length gives 1 (it did not end).
TEST_F(Matte, MeshCount) {
  struct Fall {
    std::int64_t modus;
    double l, a, u;
    std::int64_t anzahl;
    double u_danach;
  } faelle[] = {{1, 10, 2.3, 0.3, 5, 0.3},   {0, 10, 2.3, 0.3, 5, 0.375}, {1, 2.0, 2.3, 0.3, 1, 0.3},
                {0, 2.3, 2.3, 0.3, 1, 0.3},  {1, 10, 2.3, 2.3, 1, 2.3},   {0, 10, 2.3, 3.0, 1, 3.0},
                {1, 10, 0.0005, 0.0, 1, 0.0}, {1, 0.0, 2.3, 0.3, 1, 0.3}, {0, 4.3, 2.3, 0.3, 2, 0.3},
                {1, 10, 2.3, 2.3 - 1e-12, 1, 2.3 - 1e-12}};
  for (const auto& f : faelle) {
    double u = f.u;
    std::int64_t k = -1;
    EXPECT_EQ(MATTEN_ANZAHL(f.modus, f.l, f.a, u, k), f.anzahl) << f.modus << " " << f.l << " " << f.u;
    EXPECT_EQ(k, f.anzahl);
    EXPECT_NEAR(u, f.u_danach, 1e-12);
    if (k > 1) {
      EXPECT_GE(f.a * double(k) - u * double(k - 1), f.l - 1e-9) << "the meshes cover the length";
    }
  }
}

// Save, read and undo give the same rows; the class dispatch draws them
// after reading.
TEST_F(Matte, SaveReadUndo) {
  MT_ZUSTAND.v_breite = 2.3;
  MT_ZUSTAND.v_hoehe = 6.0;
  const std::int64_t l = linie(0, 0, 10, 0);
  const std::int64_t a = frei(0, 0, 2.3, 6.0);
  an_linie(l, 0.5, 3, 1);
  E_FELD.I(a, 7) = 4;
  AELEM(0);
  auto dump = [] {
    std::vector<double> d;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      for (int c = 1; c <= 13; ++c) d.push_back(static_cast<double>(E_FELD.I(r, c)));
      d.push_back(E_FELD.R(r, 1));
      d.push_back(E_FELD.R(r, 2));
    }
    return d;
  };
  const auto vorher = dump();
  const std::filesystem::path ordner = testhilfe::tmpdir("mt_speichern");
  std::filesystem::create_directories(ordner);
  const std::string datei = (ordner / "BAU.P64").string();
  std::filesystem::remove(datei);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  PLZUSTAND();
  ASSERT_EQ(LOEELEM(a, 1), 0);
  ASSERT_NE(dump(), vorher);
  ASSERT_EQ(PLZURUECK(), 0);
  EXPECT_EQ(dump(), vorher) << "undo";
  E_FELD.clear();
  MATTEN_KATALOG.anzahl = 0;
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  EXPECT_EQ(dump(), vorher) << "read";
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 11) << "the plan keeps its catalogue";
  zeichnen(a);
  EXPECT_EQ(texte(), (std::vector<std::string>{"4", "Q188A 600/230"}));
  std::filesystem::remove_all(ordner);
}


// Copy, rotate and mirror make a new free mesh with the moved corners and
// the source's list values, materials and label settings; a mesh on a line
// is passed over. The point edit turns the angle of a free mesh with its
// points.
TEST_F(Matte, CopyRotateMirrorAndThePointEdit) {
  using kzeichnen::Abbildung;
  Abbildung schieben;
  schieben.dx = 10.0;
  Abbildung drehen;
  drehen.art = Abbildung::drehen;
  drehen.grad = 90.0;
  drehen.bogen = std::acos(-1.0) / 2.0;
  Abbildung spiegeln;
  spiegeln.art = Abbildung::spiegeln;
  spiegeln.ax2 = 0.0, spiegeln.ay2 = 1.0, spiegeln.phi = std::acos(-1.0) / 2.0;
  struct Fall {
    const char* name;
    const Abbildung* a;
    Ecken ecken;
  } faelle[] = {
      {"shift", &schieben, {{10, 0}, {12.3, 0}, {12.3, 6}, {10, 6}}},
      {"rotate", &drehen, {{0, 0}, {0, 2.3}, {-6, 2.3}, {-6, 0}}},
      {"mirror", &spiegeln, {{0, 0}, {-2.3, 0}, {-2.3, 6}, {0, 6}}},
  };
  const auto kopieren = kzeichnen::KOPIERKLASSEN[170].kopieren;
  ASSERT_NE(kopieren, nullptr);
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    ML_VORBELEGUNG.ML_BETON = 30;
    const std::int64_t m = frei(0, 0, 2.3, 6.0);
    const std::int64_t q2 = E_FELD.I(m, 4);
    E_FELD.I(m, 7) = 7;
    E_FELD.I(m, 8) = std::bit_cast<std::int64_t>(45.0);
    E_FELD.I(m, 6) = 3;
    E_FELD.I(q2, 12) = std::bit_cast<std::int64_t>(0.6);
    E_FELD.I(q2, 13) = 1;
    ML_VORBELEGUNG.ML_BETON = 25;
    const std::int64_t vorher = E_FELD.anzahl;
    ASSERT_EQ(kopieren(m, *f.a), 0);
    const std::int64_t n = vorher + 1;
    ASSERT_EQ(E_FELD.typ(n), 170);
    ASSERT_EQ(MTLES(n), 0);
    ASSERT_EQ(MT_GEOMETRIE(n), 0);
    EXPECT_EQ(ecken(), f.ecken);
    const auto& z = MT_ZUSTAND;
    EXPECT_NEAR(z.breite, 2.3, 1e-9);
    EXPECT_NEAR(z.hoehe, 6.0, 1e-9);
    EXPECT_EQ(z.position, 7);
    EXPECT_EQ(z.nummer, 45);
    EXPECT_EQ(z.beton, 30) << "materials of the source";
    EXPECT_DOUBLE_EQ(z.textlage, 0.6);
    EXPECT_EQ(z.ohne_text, 1);
    EXPECT_EQ(E_FELD.I(n, 6), 3);
  }
  const std::int64_t l = linie(0, 0, 10, 0);
  const std::int64_t a = an_linie(l, 0.5, 1, 0);
  EXPECT_EQ(kopieren(a, schieben), 2) << "on a line: passed over";

  // The point edit: the corner points turned by 90 degrees, then mirrored
  // at the y axis.
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t m = frei(0, 0, 2.3, 6.0);
  const std::int64_t r2 = E_FELD.I(m, 4);
  PKT_SETZEN(E_FELD.I(r2, 7), 0.0, 0.0);
  PKT_SETZEN(E_FELD.I(r2, 8), -6.0, 2.3);
  WINKEL_DREHEN(m, 90.0);
  ASSERT_EQ(MTLES(m), 0);
  ASSERT_EQ(MT_GEOMETRIE(m), 0);
  EXPECT_EQ(ecken(), (Ecken{{0, 0}, {0, 2.3}, {-6, 2.3}, {-6, 0}}));
  PKT_SETZEN(E_FELD.I(r2, 8), 6.0, 2.3);
  WINKEL_NACHFUEHREN(m, 0.0, 0.0, 0.0, 1.0);
  ASSERT_EQ(MTLES(m), 0);
  ASSERT_EQ(MT_GEOMETRIE(m), 0);
  EXPECT_EQ(ecken(), (Ecken{{0, 0}, {0, 2.3}, {6, 2.3}, {6, 0}}));
  EXPECT_NEAR(MT_ZUSTAND.breite, 2.3, 1e-9);
}

// A free mesh of a variant inserted turned by 90 degrees at (20,10): its
// angle turns with its corner points, as in the point edit.
TEST_F(Matte, AVariantInsertedTurnedTurnsItsMeshes) {
  const std::string datei = (testhilfe::tmpdir("mattevariante") / "VAR.P64").string();
  frei(0, 0, 2.3, 6.0);
  ASSERT_EQ(PL_SICH(0, datei, "MATTE"), 0);
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t e0 = E_FELD.anzahl;
  PROJEKTPFADE.variantendatei = datei;
  dtest::zeile("1 1 MATTE 90 20 10");
  ASSERT_EQ(VALES(), 0);
  ASSERT_EQ(MTLES(e0 + 1), 0);
  ASSERT_EQ(MT_GEOMETRIE(e0 + 1), 0);
  EXPECT_EQ(ecken(), (Ecken{{20, 10}, {20, 12.3}, {14, 12.3}, {14, 10}}));
}

}  // namespace
