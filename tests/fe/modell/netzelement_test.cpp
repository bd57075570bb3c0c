// The mesh-element store: new elements with their data record, updates of
// the record only, reading and deleting.
#include "fe/modell/netzelement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/fields.h"
#include "drawing/transformieren.h"
#include "fe/modell/fe_globals.h"
#include "tests/fe/fetest.h"

namespace {

class FeNetzelement : public fetest::FeTest {
 protected:
  static std::int64_t lebende_punkte() {
    std::int64_t n = 0;
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) n += P_FELD.typ(p) != 0 ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(FeNetzelement, SpeichernLesenLoeschen) {
  ecken({{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_EMODUL], 31000.0 * 1000.0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.2);
  EXPECT_EQ(FED_AKTUELL.code(kfe::D_BETON), 4);
  std::int64_t t = 0;
  ASSERT_EQ(FEDEIN(t), 0);
  EXPECT_EQ(E_FELD.I(t, 1), 310);
  EXPECT_EQ(E_FELD.I(t, 10), 0);
  EXPECT_EQ(E_FELD.R(t, 1), 1.0);
  EXPECT_GT(E_FELD.I(t, 11), 0);
  EXPECT_NE(FE_GLOBALS.FE_STEMPEL[2], 0);  // year of the change

  // A quadrilateral sharing two corners references them.
  ecken({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  std::int64_t q = 0;
  ASSERT_EQ(FEDEIN(q), 0);
  EXPECT_EQ(E_FELD.I(q, 7), E_FELD.I(t, 8));
  EXPECT_EQ(lebende_punkte(), 5);

  // An update changes the data record only; the stamp stays.
  FE_GLOBALS.FE_STEMPEL = {1, 1, 2000, 0, 0, 0, 0};
  FED_AKTUELL.daten[kfe::D_HX] = 0.3;
  ASSERT_EQ(FEDEIN(t), 0);
  EXPECT_EQ(FE_GLOBALS.FE_STEMPEL[2], 2000);
  FED_AKTUELL = {};
  ASSERT_EQ(FEDLES(t), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.3);
  EXPECT_EQ(FED_AKTUELL.p[4], FED_AKTUELL.p[1]);  // a triangle: corner 4 = corner 1
  EXPECT_EQ(FED_AKTUELL.hy_anzeige, 0.2);
  ASSERT_EQ(FEDLES(q), 0);
  EXPECT_EQ(FED_AKTUELL.form, 2);
  EXPECT_EQ(FED_AKTUELL.x[5], 1.0);

  // Deleting the quadrilateral releases its four corners once each.
  ASSERT_EQ(FEDLOE(q), 0);
  EXPECT_EQ(lebende_punkte(), 3);
  EXPECT_EQ(FEDLOE(0), 1);
  EXPECT_TRUE(gezeigt("Fehler in fedloe"));
  EXPECT_EQ(FEDLES(0), 1);
}

// A new element whose data record finds no room leaves nothing behind: no
// row without its record, no point.
TEST_F(FeNetzelement, VollesFeldLaesstNichtsZurueck) {
  ecken({{0, 0}, {1, 0}, {1, 1}});
  E_FELD.frei = kdb::kElemRows - 1;  // two rows left: the element and the head
  std::int64_t n = 0;
  EXPECT_EQ(FEDEIN(n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(E_FELD.typ(kdb::kElemRows - 1), 0);
  EXPECT_EQ(E_FELD.typ(kdb::kElemRows), 0);
  EXPECT_EQ(lebende_punkte(), 0);
}

// Copy, rotate and mirror take a mesh element with them: its corners moved
// (a mirrored element takes them in reverse, so that it keeps its sense of
// rotation), entered anew so that the copies of neighbours share their
// nodes, the source's attribute word and layer, a data record of its own
// with the source's values; the copy is drawn where it stands.
namespace {

using Ecke = std::pair<double, double>;
struct Kopierfall {
  const char* name;
  kzeichnen::Abbildung abbildung;
  Ecke (*bild)(Ecke);
  bool gespiegelt;
};

kzeichnen::Abbildung kopierabbildung(kzeichnen::Abbildung::Art art) {
  kzeichnen::Abbildung a;
  a.art = art;
  if (art == kzeichnen::Abbildung::schieben) a.dx = 0, a.dy = 3;
  // 180 degrees about (0, -1).
  if (art == kzeichnen::Abbildung::drehen) a.cx = 0, a.cy = -1, a.grad = 180, a.bogen = 3.14159265358979323846;
  // At the vertical through x = -1.
  if (art == kzeichnen::Abbildung::spiegeln) a.ax1 = -1, a.ay1 = 0, a.ax2 = -1, a.ay2 = 1;
  return a;
}

class FeNetzKopie : public FeNetzelement, public ::testing::WithParamInterface<Kopierfall> {};

double auf_nano(double v) { return std::round(v * 1e9) / 1e9 + 0.0; }

}  // namespace

TEST_P(FeNetzKopie, EckenDatensatzUndBild) {
  const Kopierfall& f = GetParam();
  kfe::netzelemente_anmelden();
  // Two quadrilaterals on a common side and a triangle beside them; the
  // first with values of its own, all three on layer 7 with an attribute
  // word that is not the preset.
  std::int64_t a = element({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const std::int64_t b = element({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  const std::int64_t c = element({{2, 0}, {3, 0}, {2, 1}});
  ASSERT_EQ(FEDLES(a), 0);
  FED_AKTUELL.daten[kfe::D_HX] = 0.3;
  FED_AKTUELL.daten[15] = 7.5;
  ASSERT_EQ(FEDEIN(a), 0);
  const std::vector<std::int64_t> quellen = {a, b, c};
  for (std::int64_t r : quellen) {
    E_FELD.I(r, 2) += 1;
    E_FELD.I(r, 6) = 7;
  }
  const std::int64_t ende = E_FELD.anzahl;
  ztest::dxf.clear();
  for (std::int64_t r : quellen) ASSERT_EQ(kzeichnen::KOPIERKLASSEN[310].kopieren(r, f.abbildung), 0);
  std::vector<std::int64_t> kopien;
  for (std::int64_t r : zeilen(310))
    if (r > ende) kopien.push_back(r);
  ASSERT_EQ(kopien.size(), 3u);
  std::size_t gezeichnet = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::int64_t q = quellen[k], n = kopien[k];
    ASSERT_EQ(FEDLES(q), 0);
    const FED_AKTUELL_t quelle = FED_AKTUELL;
    ASSERT_EQ(FEDLES(n), 0);
    const FED_AKTUELL_t& kopie = FED_AKTUELL;
    const std::size_t ecken = quelle.form == 2 ? 4 : 3;
    EXPECT_EQ(kopie.form, quelle.form);
    std::vector<Ecke> soll, ist;
    for (std::size_t i = 1; i <= ecken; ++i) {
      const std::size_t j = f.gespiegelt ? ecken + 1 - i : i;
      const Ecke p = f.bild({quelle.x[j], quelle.y[j]});
      soll.emplace_back(auf_nano(p.first), auf_nano(p.second));
      ist.emplace_back(auf_nano(kopie.x[i]), auf_nano(kopie.y[i]));
    }
    EXPECT_EQ(ist, soll) << k;
    double flaeche = 0;
    for (std::size_t i = 1; i <= ecken; ++i)
      flaeche += kopie.x[i] * kopie.y[i % ecken + 1] - kopie.x[i % ecken + 1] * kopie.y[i];
    EXPECT_GT(flaeche, 0.0) << k << ": the copy turns the other way";
    EXPECT_EQ(E_FELD.I(n, 10) == 0, ecken == 3) << k;
    EXPECT_EQ(E_FELD.I(n, 2), E_FELD.I(q, 2)) << k;
    EXPECT_EQ(E_FELD.I(n, 6), 7) << k;
    EXPECT_GT(E_FELD.I(n, 11), 0) << k;
    EXPECT_NE(E_FELD.I(n, 11), E_FELD.I(q, 11)) << k << ": the copy shares the source's data record";
    for (int d = 1; d <= kfe::D_ANZAHL; ++d)
      EXPECT_EQ(kopie.code(d), quelle.code(d)) << k << " value " << d;
    // Drawn: its outline on the source's layer.
    std::vector<double> umriss;
    for (const auto& [x, y] : ist) umriss.push_back(x), umriss.push_back(y);
    umriss.push_back(ist[0].first), umriss.push_back(ist[0].second);
    for (const auto& e : ztest::dxf) {
      std::vector<double> w;
      for (double v : e.werte) w.push_back(auf_nano(v));
      gezeichnet += e.art == "POLYLINE" && w == umriss && e.folie == 7 ? 1 : 0;
    }
  }
  EXPECT_EQ(gezeichnet, 3u);
  // The copies of the neighbours share the two corners of their common side.
  int gemeinsam = 0;
  for (int i = 7; i <= 10; ++i)
    for (int j = 7; j <= 10; ++j) gemeinsam += E_FELD.I(kopien[0], i) == E_FELD.I(kopien[1], j) ? 1 : 0;
  EXPECT_EQ(gemeinsam, 2);
  // The copy keeps its values when the source goes.
  ASSERT_EQ(FEDLOE(a), 0);
  ASSERT_EQ(FEDLES(kopien[0]), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.3);
  EXPECT_EQ(FED_AKTUELL.daten[15], 7.5);
}

// A source without a data record (a damaged plan's): its copy gets the
// presets, not the values of the element read last.
TEST_F(FeNetzelement, KopieOhneDatensatzNimmtDieVorgaben) {
  kfe::netzelemente_anmelden();
  const std::int64_t a = element({{0, 0}, {1, 0}, {1, 1}});
  std::int64_t b = element({{5, 0}, {6, 0}, {6, 1}});
  ASSERT_EQ(FEDLES(b), 0);
  FED_AKTUELL.daten[kfe::D_HX] = 0.45;
  ASSERT_EQ(FEDEIN(b), 0);
  E_FELD.I(a, 11) = 0;
  ASSERT_EQ(FEDLES(b), 0);  // the values read last: 0.45
  const std::int64_t ende = E_FELD.anzahl;
  ASSERT_EQ(kzeichnen::KOPIERKLASSEN[310].kopieren(a, kopierabbildung(kzeichnen::Abbildung::schieben)), 0);
  std::int64_t kopie = 0;
  for (std::int64_t r : zeilen(310))
    if (r > ende) kopie = r;
  ASSERT_GT(kopie, 0);
  ASSERT_EQ(FEDLES(kopie), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.2);
}

INSTANTIATE_TEST_SUITE_P(
    , FeNetzKopie,
    ::testing::Values(
        Kopierfall{"Kopieren", kopierabbildung(kzeichnen::Abbildung::schieben),
                   [](Ecke p) { return Ecke{p.first, p.second + 3}; }, false},
        Kopierfall{"Rotieren", kopierabbildung(kzeichnen::Abbildung::drehen),
                   [](Ecke p) { return Ecke{-p.first, -2 - p.second}; }, false},
        Kopierfall{"Spiegeln", kopierabbildung(kzeichnen::Abbildung::spiegeln),
                   [](Ecke p) { return Ecke{-2 - p.first, p.second}; }, true}),
    [](const auto& i) { return std::string(i.param.name); });
