// Hinges and double nodes: hinge lines across small meshes (which side gets
// the new points, which nodes are doubled), single hinges and their
// coupling codes, the failures, and a second run after the node merge.
#include "fe/berechnung/gelenke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "fe/anmelden.h"
#include "fe/modell/befehle.h"
#include "fe/modell/knoten.h"
#include "fe/modell/lager.h"
#include "fe/netz/netzknoten_vereinen.h"
#include "tests/fe/fetest.h"
#include "tests/testordner.h"

namespace {

using I8 = std::int64_t;
using kfe::DoppelKnoten;

class FeGelenk : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    // The FE classes and commands as the program enters them.
    kfe::anmelden();
    tabelle.assign(static_cast<std::size_t>(kfe::kKnotentabelle + 1), 0);
  }
  std::vector<I8> tabelle;
  std::vector<DoppelKnoten> liste;

  // nx × ny quadrilaterals of hx × hy from (0, 0), corners counter-
  // clockwise from the lower left; rows in x-fastest order.
  static std::vector<I8> netz(int nx, int ny, double hx, double hy = 0.0) {
    if (hy <= 0.0) hy = hx;
    std::vector<I8> r;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        r.push_back(element(
            {{i * hx, j * hy}, {(i + 1) * hx, j * hy}, {(i + 1) * hx, (j + 1) * hy}, {i * hx, (j + 1) * hy}}));
    return r;
  }
  // A hinge line between two places (on existing points).
  static I8 gelenklinie(double x1, double y1, double x2, double y2, double wert) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 2;
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    a.setzen(1, wert);
    a.real2 = 1.0;
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  }
  // A single hinge at corner column `spalte` of mesh element `zeile`.
  static I8 einzelgelenk(I8 zeile, I8 spalte, double wert) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 1;
    const I8 p = spalte >= 7 && spalte <= 10 ? E_FELD.I(zeile, spalte) : 0;
    a.p1 = p > 0 ? p : 0;
    if (p <= 0) a.x1 = 9, a.y1 = 9;
    a.setzen(1, wert);
    a.wort[2] = zeile;
    a.wort[3] = spalte;
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  }
  int gelenk(I8 kapazitaet = kfe::kDoppelKnotenKapazitaet) {
    return FEGELENK(tabelle.data(), 0.02, liste, kapazitaet);
  }
  static std::pair<double, double> ort(I8 p) { return {P_FELD.X(p), P_FELD.Y(p)}; }
  // The corner of row r at (x, y).
  static I8 ecke(I8 r, double x, double y) {
    for (int c = 7; c <= 10; ++c) {
      const I8 p = E_FELD.I(r, c);
      if (p > 0 && std::fabs(P_FELD.X(p) - x) < 1e-9 && std::fabs(P_FELD.Y(p) - y) < 1e-9) return p;
    }
    return 0;
  }
  // Every point's references are the corners and support ends using it.
  static void bezuege_stimmen() {
    std::map<I8, I8> n;
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      const I8 t = E_FELD.typ(r);
      const int bis = t == 310 ? 10 : t == 320 ? 8 : 0;
      for (int c = 7; c <= bis; ++c)
        if (E_FELD.I(r, c) > 0) ++n[E_FELD.I(r, c)];
    }
    for (I8 p = 1; p <= P_FELD.anzahl; ++p)
      EXPECT_EQ(P_FELD.typ(p) == kdb::PT_PUNKT ? P_FELD.I(p, 4) : 0, n[p]) << "Punkt " << p;
  }
};

struct Linie {
  const char* name;
  double x1, y1, x2, y2;  // the hinge line over the 2 × 3 mesh of 1 m
  double wert;
  bool rechts_neu;        // the elements with x > 1 get the new points
  I8 kopplung;
};

class FeGelenkLinie : public FeGelenk, public ::testing::WithParamInterface<Linie> {};

}  // namespace

// A hinge line along x = 1 right across a mesh of 2 × 3 quadrilaterals of
// 1 m: its two inner nodes (1, 1) and (1, 2) and its two end nodes on the
// plate's edge are doubled, in the order along the line; the elements on
// its right (seen from the first point) get the new points, two
// quadrilaterals sharing a node one new point between them. Reversed, the
// other side gets them.
TEST_P(FeGelenkLinie, KnotenDerLinieVerdoppelt) {
  const Linie& f = GetParam();
  const auto r = netz(2, 3, 1.0);
  const I8 alt[4] = {ecke(r[0], 1, 0), ecke(r[0], 1, 1), ecke(r[2], 1, 2), ecke(r[4], 1, 3)};
  gelenklinie(f.x1, f.y1, f.x2, f.y2, f.wert);
  ASSERT_EQ(gelenk(), 0);
  ASSERT_EQ(liste.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(liste[i].alt, alt[i]) << i;
  for (const auto& d : liste) {
    EXPECT_EQ(d.kopplung, f.kopplung);
    EXPECT_NE(d.neu, d.alt);
    EXPECT_EQ(ort(d.neu), ort(d.alt));
  }
  // Rows 0, 2, 4 lie left of x = 1, rows 1, 3, 5 right of it.
  for (std::size_t i = 0; i < r.size(); ++i) {
    const bool neu = (i % 2 == 1) == f.rechts_neu;
    const I8 unten = static_cast<I8>(i / 2);
    for (I8 y : {unten, unten + 1}) {
      const auto& d = liste[static_cast<std::size_t>(y)];
      EXPECT_EQ(ecke(r[i], 1, double(y)), neu ? d.neu : d.alt) << "Element " << i << " y " << y;
    }
  }
  bezuege_stimmen();
}

INSTANTIATE_TEST_SUITE_P(Faelle, FeGelenkLinie,
                         ::testing::Values(Linie{"aufwaerts_M", 1, 0, 1, 3, -2.0, true, 2},
                                           Linie{"abwaerts_V", 1, 3, 1, 0, -3.0, false, 3},
                                           Linie{"aufwaerts_frei", 1, 0, 1, 3, -4.0, true, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

namespace {

struct Enden {
  const char* name;
  double x1, y1, x2, y2;                    // over the 2 × 3 mesh of 1 m
  std::vector<std::pair<double, double>> doppelt;  // the places doubled, in order
};

class FeGelenkEnden : public FeGelenk, public ::testing::WithParamInterface<Enden> {};

}  // namespace

// Which end nodes of a hinge line are doubled: an end inside the plate
// stays single (a line with both ends inside and no inner node doubles
// nothing); an end on the plate's edge is doubled, also when the line runs
// on past the mesh; an end on the edge that only one side uses (a line
// ending at the plate's corner, or running along the edge, whose inner
// nodes are doubled as before) gets no pair.
TEST_P(FeGelenkEnden, EndknotenAmRandVerdoppelt) {
  const auto r = netz(2, 3, 1.0);
  const auto& f = GetParam();
  gelenklinie(f.x1, f.y1, f.x2, f.y2, -4.0);
  ASSERT_EQ(gelenk(), 0);
  std::vector<std::pair<double, double>> orte;
  // (An old point no element keeps any more is gone: the new one tells the place.)
  for (const auto& d : liste) orte.push_back(ort(d.neu));
  EXPECT_EQ(orte, f.doppelt);
  // The right-hand elements at a doubled place hold the new point, the
  // others the old one.
  for (const auto& d : liste)
    for (I8 e : r) {
      const auto [x, y] = ort(d.neu);
      const I8 p = ecke(e, x, y);
      if (p == 0) continue;
      const double cx = P_FELD.X(E_FELD.I(e, 7)) / 2 + P_FELD.X(E_FELD.I(e, 9)) / 2;
      const double cy = P_FELD.Y(E_FELD.I(e, 7)) / 2 + P_FELD.Y(E_FELD.I(e, 9)) / 2;
      const bool rechts = (f.x2 - f.x1) * (cy - f.y1) - (f.y2 - f.y1) * (cx - f.x1) <= 0.0;
      EXPECT_EQ(p, rechts ? d.neu : d.alt) << "Element " << e << " bei " << x << " " << y;
    }
  bezuege_stimmen();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeGelenkEnden,
    ::testing::Values(Enden{"beide_innen", 1, 1, 1, 2, {}}, Enden{"vom_Rand_hinein", 1, 0, 1, 1, {{1, 0}}},
                      Enden{"hinein_zum_Rand", 1, 2, 1, 3, {{1, 3}}},
                      Enden{"ueber_das_Netz_hinaus", 1, -1, 1, 2.5, {{1, 0}, {1, 1}}},
                      Enden{"quer_ueber_beide_Raender", 0, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
                      Enden{"zur_Plattenecke", 1, 1, 2, 0, {}},
                      Enden{"am_Rand_entlang", 0, 0, 0, 3, {{0, 1}, {0, 2}}}),
    [](const auto& i) { return std::string(i.param.name); });

// An element whose corner mean lies exactly on the line counts to the right
// and gets the new point.
TEST_F(FeGelenk, MittelpunktAufDerLinieZaehltRechts) {
  const I8 t = element({{1, 1}, {1.5, 2}, {0.5, 2}});
  const I8 links = element({{0, 0}, {1, 1}, {0.5, 2}});
  const I8 unten = element({{1, 0}, {1, 1}, {0, 0}});
  const I8 rechts = element({{1, 0}, {1.5, 2}, {1, 1}});
  element({{0.5, 2}, {1.5, 2}, {1, 3}});
  gelenklinie(1, 0, 1, 3, -2.0);
  ASSERT_EQ(gelenk(), 0);
  // (1, 0) on the edge is doubled too; (1, 3), used by the top triangle
  // alone, is not.
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(ort(liste[0].alt), std::make_pair(1.0, 0.0));
  EXPECT_EQ(ecke(rechts, 1, 0), liste[0].neu);
  EXPECT_EQ(ecke(unten, 1, 0), liste[0].alt);
  EXPECT_EQ(ecke(t, 1, 1), liste[1].neu);
  EXPECT_EQ(ecke(rechts, 1, 1), liste[1].neu);
  EXPECT_EQ(ecke(links, 1, 1), liste[1].alt);
  EXPECT_EQ(ecke(unten, 1, 1), liste[1].alt);
}

namespace {

struct Einzel {
  double wert;
  I8 kopplung;
};

class FeEinzelgelenk : public FeGelenk, public ::testing::WithParamInterface<Einzel> {};

}  // namespace

// A single hinge doubles the stored corner of its element; its value gives
// the coupling code (-6, never made by the input, couples the rotations).
TEST_P(FeEinzelgelenk, EckeDesElementsVerdoppelt) {
  const auto r = netz(2, 1, 1.0);
  const I8 p = E_FELD.I(r[1], 7);  // (1, 0), shared with the left element
  einzelgelenk(r[1], 7, GetParam().wert);
  ASSERT_EQ(gelenk(), 0);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0], (DoppelKnoten{p, E_FELD.I(r[1], 7), GetParam().kopplung}));
  EXPECT_EQ(ort(liste[0].neu), ort(p));
  EXPECT_EQ(E_FELD.I(r[0], 8), p);
  bezuege_stimmen();
}

INSTANTIATE_TEST_SUITE_P(Werte, FeEinzelgelenk,
                         ::testing::Values(Einzel{-5.0, 2}, Einzel{-6.0, 3}, Einzel{-7.0, 0}, Einzel{-6.6, 0},
                                           Einzel{-4.5, 2}));

// Support rows that are no hinge of the table are left alone.
TEST_F(FeGelenk, KeineGelenkeKeinePaare) {
  const auto r = netz(2, 1, 1.0);
  for (double w : {-1.0, -1.4, 0.0, 1000.0, -8.0, -1e300}) einzelgelenk(r[1], 7, w);
  ASSERT_EQ(gelenk(), 0);
  EXPECT_TRUE(liste.empty());
}

namespace {

struct Fehler {
  const char* name;
  const char* meldung;
};

class FeGelenkFehler : public FeGelenk, public ::testing::WithParamInterface<Fehler> {};

}  // namespace

// Each failure shows its cause and "Fehler in FEGELENK" and gives 1.
TEST_P(FeGelenkFehler, MeldungUndStatus) {
  const std::string fall = GetParam().name;
  const auto r = netz(2, 3, 1.0);
  I8 kapazitaet = kfe::kDoppelKnotenKapazitaet;
  if (fall == "kein_Plattenelement") {
    const I8 l = gelenklinie(0, 0, 1, 0, -2.0);
    einzelgelenk(l, 7, -5.0);
  } else if (fall == "Ecke_leer") {
    einzelgelenk(r[0], 10, -5.0);
    E_FELD.I(r[0], 10) = 0;
  } else if (fall == "Liste_voll") {
    gelenklinie(1, 0, 1, 3, -2.0);
    kapazitaet = 1;
  } else if (fall == "doppelte_Knoten") {
    // An inner node doubled by hand: two nodes at (1, 1) in the middle.
    I8 n = -1;
    double x = 1, y = 1;
    PKTEIN(n, x, y);
    PKTLOE(E_FELD.I(r[1], 10));
    E_FELD.I(r[1], 10) = n;
    gelenklinie(1, 0, 1, 3, -2.0);
  }
  EXPECT_EQ(gelenk(kapazitaet), 1);
  EXPECT_TRUE(gezeigt(GetParam().meldung)) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_TRUE(gezeigt("Fehler in FEGELENK"));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeGelenkFehler,
    ::testing::Values(Fehler{"kein_Plattenelement", "Fehler bei Einzelgelenk"},
                      Fehler{"Ecke_leer", "Fehler Einzelgelenk"}, Fehler{"Liste_voll", "dopkn() ist zu klein"},
                      Fehler{"doppelte_Knoten", "Fehler in Gelenklinie, doppelte Knoten in Mitte"}),
    [](const auto& i) { return std::string(i.param.name); });

// A second run after the writers' merge (at 0.05 × the catch distance)
// couples the same places with the same codes: the merge has joined the
// points the first run made with the old ones.
TEST_F(FeGelenk, ZweiterLaufNachDemVereinen) {
  const auto r = netz(2, 3, 1.0);
  gelenklinie(1, 0, 1, 3, -3.0);
  einzelgelenk(r[0], 7, -5.0);
  auto paare = [&] {
    std::vector<std::tuple<double, double, I8>> v;
    for (const auto& d : liste) v.emplace_back(P_FELD.X(d.alt), P_FELD.Y(d.alt), d.kopplung);
    return v;
  };
  ASSERT_EQ(gelenk(), 0);
  const auto erst = paare();
  ASSERT_EQ(erst.size(), 5u);
  double fang = 0.05 * 0.02;
  ASSERT_EQ(NETZKNOTEN_VEREINEN(2, fang), 0);
  ASSERT_EQ(gelenk(), 0);
  EXPECT_EQ(paare(), erst);
  bezuege_stimmen();
}

namespace {

struct Block {
  const char* name;
  double wert;  // of the hinge line; 0: no hinge line
  std::vector<std::string> zeilen;
};

class FeDoppelknotenBlock : public FeGelenk, public ::testing::WithParamInterface<Block> {
 protected:
  // The double-node block written with the node numbers of the writer (the
  // node table after the hinges: corners in row and corner order).
  std::vector<std::string> block(I8& ausgelassen) {
    I8 knoten = 0, elemente = 0, balken = 0;
    EXPECT_EQ(FEKNOTEN(tabelle.data(), knoten, elemente, balken), 0);
    const std::string datei = (std::filesystem::path(testhilfe::prozessordner()) / "doppelknoten.slm").string();
    kbase::unit_options o;
    o.status = kbase::unit_status::replace;
    constexpr int kEinheit = 189;
    EXPECT_EQ(kbase::unit_open(kEinheit, datei, o), 0);
    EXPECT_EQ(kfe::doppelknoten_schreiben(kEinheit, liste, tabelle.data(), ausgelassen), 0);
    EXPECT_EQ(kbase::unit_close(kEinheit), 0);
    std::vector<std::string> z;
    std::ifstream f(datei, std::ios::binary);
    for (std::string s; std::getline(f, s);) {
      if (!s.empty() && s.back() == '\r') s.pop_back();
      z.push_back(s);
    }
    std::filesystem::remove(datei);
    return z;
  }
};

}  // namespace

// Two spans of 4 m (a strip 8 m × 1 m of quadrilaterals 2 m × 0.5 m) with a
// hinge line over the middle support from (4, 0) to (4, 1): its three nodes
// (4, 0), (4, 0.5) and (4, 1) are doubled for the second span. Numbered as
// the writer numbers, the old points are nodes 5, 6 (element 2, corners 2
// and 3) and 15 (element 6, corner 3), the new ones 7, 10 (element 3,
// corners 1 and 4) and 17 (element 7, corner 4). "Moment M = 0" couples the
// deflection, "Querkraft V = 0" both rotations, "alles frei" nothing.
TEST_P(FeDoppelknotenBlock, ZweiFelderMitGelenklinie) {
  netz(4, 2, 2.0, 0.5);
  if (GetParam().wert != 0.0) gelenklinie(4, 0, 4, 1, GetParam().wert);
  ASSERT_EQ(gelenk(), 0);
  I8 ausgelassen = -1;
  EXPECT_EQ(block(ausgelassen), GetParam().zeilen);
  EXPECT_EQ(ausgelassen, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeDoppelknotenBlock,
    ::testing::Values(
        Block{"Moment", -2.0,
              {" ;", " ; Anzahl doppelten Knoten :    3", " ;", " ; dir : 3   ; n : 2  ; Knoten :    5    7",
               " ; dir : 3   ; n : 2  ; Knoten :    6   10", " ; dir : 3   ; n : 2  ; Knoten :   15   17"}},
        Block{"Querkraft", -3.0,
              {" ;", " ; Anzahl doppelten Knoten :    6", " ;", " ; dir : 4   ; n : 2  ; Knoten :    5    7",
               " ; dir : 5   ; n : 2  ; Knoten :    5    7", " ; dir : 4   ; n : 2  ; Knoten :    6   10",
               " ; dir : 5   ; n : 2  ; Knoten :    6   10", " ; dir : 4   ; n : 2  ; Knoten :   15   17",
               " ; dir : 5   ; n : 2  ; Knoten :   15   17"}},
        Block{"alles_frei", -4.0, {" ;", " ; Keine doppelten Knoten : 0", " ;"}},
        Block{"ohne_Gelenk", 0.0, {" ;", " ; Keine doppelten Knoten : 0", " ;"}}),
    [](const auto& i) { return std::string(i.param.name); });

// A single hinge at a corner no other element uses leaves the old point
// without a node: the pair gets arrows at its points and is left out of the
// lines and of their count.
TEST_F(FeDoppelknotenBlock, PaarOhneZweiKnotenAusgelassen) {
  const auto r = netz(4, 2, 2.0, 0.5);
  einzelgelenk(r[0], 7, -5.0);
  gelenklinie(4, 0, 4, 1, -2.0);
  ASSERT_EQ(gelenk(), 0);
  ASSERT_EQ(liste.size(), 4u);
  const I8 kanten = static_cast<I8>(zeilen(kdb::TYP_KANTE).size());
  I8 ausgelassen = 0;
  const auto z = block(ausgelassen);
  EXPECT_EQ(ausgelassen, 1);
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[1], " ; Anzahl doppelten Knoten :    3");
  EXPECT_GT(static_cast<I8>(zeilen(kdb::TYP_KANTE).size()), kanten);
}
