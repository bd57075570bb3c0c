// Strut-and-tie models: the three element kinds in the plan, their copies
// and presets, the drawing geometry, the commands, the checks of struts,
// ties and nodes, and design runs through the frame solver.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/pointfield.h"
#include "core/system/system_blocks.h"
#include "design/anmelden.h"
#include "design/stb_zustand.h"
#include "design/werkzeuge/anmelden.h"
#include "design/werkzeuge/fachwerk.h"
#include "drawing/transformieren.h"
#include "frame/modell.h"
#include "frame/rechenkern_anmelden.h"
#include "frame/rechenparameter.h"
#include "tests/dateigrenze.h"
#include "tests/drawing/zeichentest.h"

namespace fwtest {

using I8 = std::int64_t;
auto& A = FW_ARBEITSSATZ;
auto& T = FW_TABELLEN;

class Fachwerk : public ztest::ZeichenTest {
 protected:
  std::filesystem::path ordner;
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
    kstb::anmelden();
    kstb::werkzeuge_anmelden();
    FW_INIT();
    // A parameterised test's name holds a '/': one folder per case, no
    // parent folder left behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    ordner = std::filesystem::temp_directory_path() / ("fachwerk_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::create_directories(ordner / "temp");
    kshell::ordner_setzen(ordner.string() + "/");
    kbase::set_drive_root('P', ordner.string());  // the project file's folder
    RA_INIT();
    krahmen::rechenkern_anmelden();
    I8 norm = 3;
    STB_SET_NORM(norm);
  }
  void TearDown() override {
    kbase::unit_close(65);
    std::filesystem::remove_all(ordner);
    kbase::set_drive_root('P', "");
    ZeichenTest::TearDown();
  }
  static I8 stab(double x1, double y1, double x2, double y2, double b1 = 40, double bm = 60, double b2 = 40) {
    A.x = {x1, x2};
    A.y = {y1, y2};
    A.b1 = b1, A.bm = bm, A.b2 = b2;
    I8 r = 0;
    EXPECT_EQ(FW_STAB_SPEICHERN(r), 0);
    return r;
  }
  static I8 lager(I8 punkt, I8 kante, I8 typ, double breite = 30) {
    A.apunkt = punkt, A.akante = kante, A.atyp = typ, A.abreite = breite;
    I8 r = 0;
    EXPECT_EQ(FW_LAGER_SPEICHERN(r), 0);
    return r;
  }
  static I8 last(I8 punkt, I8 kante, double groesse, double faktor = 1.4, double winkel = 0, double breite = 30) {
    A.leingabe = punkt, A.lkante = kante, A.lgroesse = groesse, A.lfaktor = faktor, A.lwinkel = winkel;
    A.lbreite = breite;
    I8 r = 0;
    EXPECT_EQ(FW_LAST_SPEICHERN(r), 0);
    return r;
  }
  static I8 pkt(I8 row, int ende) { return E_FELD.I(row, ende == 1 ? 7 : 8); }
  static double reell(I8 row, int c) { return std::bit_cast<double>(E_FELD.I(row, c)); }
  // The model of the checks: A (0,0) two-way, B (4,0) one-way, C (2,2) with
  // 1.0 MN x 1.4 downwards; plates 0.30 m on edges through the nodes.
  struct Dreieck {
    I8 ac = 0, cb = 0, ab = 0, la = 0, lb = 0, last = 0;
  };
  static Dreieck dreieck() {
    Dreieck d;
    const I8 ka = kante(-0.5, 0, 0.5, 0), kb = kante(3.5, 0, 4.5, 0), kc = kante(1.5, 2, 2.5, 2);
    d.ac = stab(0, 0, 2, 2);
    d.cb = stab(2, 2, 4, 0);
    d.ab = stab(0, 0, 4, 0);
    d.la = lager(pkt(d.ac, 1), ka, 2);
    d.lb = lager(pkt(d.cb, 2), kb, 1);
    d.last = last(pkt(d.ac, 2), kc, 1.0, 1.4);
    return d;
  }
  // The headers of the protocol's tables, and the first line after the last
  // of them (0: none).
  static constexpr const char* kLagerkopf =
      " NR PKT KEN  LGKSEN  LGKPAR  LGZEAS  LGDVSI  LGDZSI  LGSIVH  LAGWKL LAGBR";
  static constexpr const char* kLastkopf = " NR PKT LASKRX LASKRY   LSZEAS LSDVSI LSDZSI LSSIVH LASWKL LASBR";
  static constexpr const char* kStabkopf =
      "  STBNR  STABKR    STBEAV    SZERAS    SZVOAS   SZASVH SDZSIG  STVSI1  STVSI2  SSIVH1  SSIVH2";
  static std::size_t nach_letztem(const std::vector<std::string>& z, const std::string& kopf) {
    return std::size_t(std::find(z.rbegin(), z.rend(), kopf).base() - z.begin());
  }
  std::vector<std::string> protokoll() const {
    std::ifstream f(ordner / "fw_ergebnis.erg");
    std::vector<std::string> z;
    for (std::string s; std::getline(f, s);) z.push_back(s);
    return z;
  }
  // The texts of a bar as it is drawn (its result labels).
  static std::vector<std::string> stabtexte(I8 row) {
    std::vector<std::string> texte;
    EXPECT_EQ(FW_STAB_LES(row), 0);
    ztest::dxf.clear();
    EXPECT_EQ(FW_STAB_ZEI(row), 0);
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") texte.push_back(e.text);
    return texte;
  }
  static const kfw::Stab& tabellenstab(I8 row) {
    for (I8 i = 1; i <= T.nstab; ++i)
      if (T.stab[i].p1 == E_FELD.I(row, 7) && T.stab[i].p2 == E_FELD.I(row, 8)) return T.stab[i];
    static kfw::Stab leer;
    return leer;
  }
};

TEST_F(Fachwerk, BarsStoreReadShareNodesAndClampOnReading) {
  FW_VORBELEGUNG.riss_neu = 2;
  A.riss = 0;
  const I8 a = stab(0, 0, 2, 0, 3, 60, 40);
  const I8 b = stab(2, 0, 2, 2);
  EXPECT_EQ(E_FELD.typ(a), 210);
  EXPECT_EQ(E_FELD.I(a, 9), 2) << "a new bar takes the crack state for new bars";
  EXPECT_EQ(reell(a, 10), 60.0);
  EXPECT_EQ(pkt(a, 2), pkt(b, 1)) << "bars drawn end to start share their node";
  I8 r = a;
  ASSERT_EQ(FW_STAB_LES(r), 0);
  EXPECT_EQ(A.b1, 5.0);
  EXPECT_EQ(E_FELD.R(a, 1), 3.0);
  E_FELD.I(a, 9) = 7;
  ASSERT_EQ(FW_STAB_LES(r), 0);
  EXPECT_EQ(A.riss, 3);
  I8 null = 0;
  EXPECT_EQ(FW_STAB_LES(null), 1);
  // Deleting the second bar releases only its own reference of the shared node.
  const I8 geteilt = pkt(b, 1);
  I8 rb = b;
  ASSERT_EQ(FW_STAB_LOE(rb), 0);
  double x = 0, y = 0;
  EXPECT_EQ(PKTLES(geteilt, x, y), 0);
  EXPECT_EQ(x, 2.0);
}

TEST_F(Fachwerk, LoadsAndBearingsCountOnTheirEdge) {
  const I8 s = stab(0, 0, 2, 0);
  const I8 k = kante(-1, 0, 1, 0);
  const I8 n = pkt(s, 1);
  const I8 refs = P_FELD.I(n, 4);
  const I8 l = last(n, k, 1.0);
  EXPECT_EQ(E_FELD.I(k, 5), 1);
  EXPECT_GT(P_FELD.I(n, 4), refs) << "a load raises its node's counters";
  const I8 g = lager(n, k, 2);
  EXPECT_EQ(E_FELD.I(k, 5), 2);
  I8 r = l;
  ASSERT_EQ(FW_LAST_LOE(r), 0);
  r = g;
  ASSERT_EQ(FW_LAGER_LOE(r), 0);
  EXPECT_EQ(E_FELD.I(k, 5), 0);
  // From 0 it stays 0.
  const I8 l2 = last(n, k, 1.0);
  E_FELD.I(k, 5) = 0;
  r = l2;
  ASSERT_EQ(FW_LAST_LOE(r), 0);
  EXPECT_EQ(E_FELD.I(k, 5), 0);
  // A load without a node reads with 0 and keeps the last coordinates.
  const I8 l3 = last(n, k, 1.0);
  E_FELD.I(l3, 7) = 0;
  A.lx = 7, A.ly = 8;
  r = l3;
  EXPECT_EQ(FW_LAST_LES(r), 0);
  EXPECT_EQ(A.lx, 7.0);
}

TEST_F(Fachwerk, ReferenceEdgeMustBeALiveEdge) {
  const I8 s = stab(0, 2, 2, 2);
  const I8 k = kante(-1, 0, 1, 0);
  const I8 l = last(pkt(s, 1), k, 1.0);
  const I8 g = lager(pkt(s, 2), k, 1);
  I8 r = l;
  ASSERT_EQ(FW_LAST_LES(r), 0);
  EXPECT_EQ(FW_LAST_GEOMETRIE(), 0);
  // The row now holds another two-point element: no longer a reference.
  E_FELD.I(k, 1) = 30;
  ASSERT_EQ(FW_LAST_LES(r), 0);
  EXPECT_EQ(FW_LAST_GEOMETRIE(), 1);
  r = g;
  ASSERT_EQ(FW_LAGER_LES(r), 0);
  EXPECT_EQ(FW_LAGER_GEOMETRIE(), 1);
  E_FELD.I(k, 1) = 20;
  // Deleting a load whose edge row holds something else changes no other row.
  E_FELD.I(k, 1) = 30;
  const I8 vorher = E_FELD.I(k, 5);
  r = l;
  ASSERT_EQ(FW_LAST_LOE(r), 0);
  EXPECT_EQ(E_FELD.I(k, 5), vorher);
}

TEST_F(Fachwerk, ReferencedEdgeCannotBeDeleted) {
  const I8 s = stab(0, 2, 2, 2);
  const I8 k = kante(-1, 0, 1, 0);
  last(pkt(s, 1), k, 1.0);
  ASSERT_EQ(befehl(2, 1, "1 " + std::to_string(k) + " 0 0 0 ]"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("nicht löschbar, da ein anderes Element Bezug darauf hat")));
  EXPECT_EQ(E_FELD.typ(k), 20);
}

TEST_F(Fachwerk, CopyTakesNewPointsSourceWidthsAndNewCrackState) {
  const I8 s = stab(0, 0, 2, 0, 40, 60, 20);
  E_FELD.I(s, 9) = 0;
  FW_VORBELEGUNG.riss_neu = 3;
  kzeichnen::Abbildung a;
  a.dx = 0, a.dy = 1;
  ASSERT_NE(kzeichnen::KOPIERKLASSEN[210].kopieren, nullptr);
  ASSERT_EQ(kzeichnen::KOPIERKLASSEN[210].kopieren(s, a), 0);
  const I8 c = zeilen(210).back();
  ASSERT_NE(c, s);
  EXPECT_NE(pkt(c, 1), pkt(s, 1));
  EXPECT_EQ(P_FELD.Y(pkt(c, 1)), 1.0);
  EXPECT_EQ(E_FELD.R(c, 1), 40.0);
  EXPECT_EQ(E_FELD.R(c, 2), 20.0);
  EXPECT_EQ(reell(c, 10), 60.0);
  EXPECT_EQ(E_FELD.I(c, 9), 3);
  EXPECT_EQ(E_FELD.I(c, 2), E_FELD.I(s, 2));
}

TEST_F(Fachwerk, SavedPresetsAreHeaderWords) {
  auto& v = FW_VORBELEGUNG;
  v.zugstreben = 1, v.nachweisart = 2, v.verschneiden = 2, v.beton = 30, v.stahl = 2, v.dicke = 0.25, v.querzug = 1;
  const I8 erwartet[] = {1, 2, 2, 30, 2};
  for (int w = 376; w <= 380; ++w) EXPECT_EQ(kdb::kopf_wert_i8(w), erwartet[w - 376]) << w;
  EXPECT_EQ(kdb::kopf_wert_r8(381), 0.25);
  EXPECT_EQ(kdb::kopf_wert_i8(382), 1);
  kdb::kopf_setzen_i8(377, 1);
  EXPECT_EQ(v.nachweisart, 1);
  FW_INIT();
  EXPECT_EQ(v.nachweisart, 1);
  EXPECT_EQ(v.dicke, 0.3);
  EXPECT_EQ(v.riss_neu, 3);
}

TEST_F(Fachwerk, BarOutlineWithoutNodeCut) {
  FW_VORBELEGUNG.verschneiden = 2;
  I8 s = stab(0, 0, 4, 0, 40, 60, 40);
  ASSERT_EQ(FW_STAB_LES(s), 0);
  ASSERT_EQ(FW_STAB_ZEI(s), 0);
  const double lx[5] = {0, 0, 2, 4, 4}, ly[5] = {0, 0.2, 0.3, 0.2, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(A.lx5[i], lx[i], 1e-12) << i;
    EXPECT_NEAR(A.ly5[i], ly[i], 1e-12) << i;
    EXPECT_NEAR(A.rx5[i], lx[i], 1e-12) << i;
    EXPECT_NEAR(A.ry5[i], -ly[i], 1e-12) << i;
  }
}

TEST_F(Fachwerk, NodeCutAgainstNeighbourBar) {
  const I8 a = stab(0, 0, 1, 0, 20, 20, 20);
  stab(0, 0, 0, 1, 20, 20, 20);
  double li = 9, re = 9;
  // One neighbour at 90°: the left side meets its right offset at x = 0.1,
  // the right side its left offset at x = -0.1.
  FW_KNOTEN_VERSCHNEIDEN(a, pkt(a, 1), 0, 0, 1, 0, 0.1, li, re);
  EXPECT_NEAR(li, 0.1, 1e-12);
  EXPECT_NEAR(re, -0.1, 1e-12);
  // A free end stays uncut.
  FW_KNOTEN_VERSCHNEIDEN(a, pkt(a, 2), 1, 0, 0, 0, 0.1, li, re);
  EXPECT_EQ(li, 0.0);
  EXPECT_EQ(re, 0.0);
}

TEST_F(Fachwerk, LoadArrowAndBearingSymbol) {
  const I8 s = stab(0, 1, 2, 1);
  const I8 k = kante(-1, 0, 1, 0);
  // Edge below the node, angle 0: the arrow points straight down at the edge.
  I8 l = last(pkt(s, 1), k, 2.0);
  ASSERT_EQ(FW_LAST_LES(l), 0);
  ASSERT_EQ(FW_LAST_GEOMETRIE(), 0);
  EXPECT_NEAR(A.phi, -M_PI / 2, 1e-12);
  EXPECT_NEAR(A.spitze_x, 0.0, 1e-12);
  EXPECT_NEAR(A.schwanz_x, 0.0, 1e-12);
  EXPECT_GT(A.schwanz_y, A.spitze_y);
  const auto sx = A.sx, sy = A.sy;
  // A negative size draws the same arrow.
  E_FELD.R(l, 2) = -2.0;
  ASSERT_EQ(FW_LAST_LES(l), 0);
  ASSERT_EQ(FW_LAST_GEOMETRIE(), 0);
  EXPECT_EQ(A.sx, sx);
  EXPECT_EQ(A.sy, sy);
  // At 30° the arrow turns by 30°.
  E_FELD.I(l, 10) = std::bit_cast<I8>(30.0);
  ASSERT_EQ(FW_LAST_LES(l), 0);
  ASSERT_EQ(FW_LAST_GEOMETRIE(), 0);
  EXPECT_NEAR(A.phi, -M_PI / 2 + M_PI / 6, 1e-12);
  // Bearings: one-way draws the roller line, two-way not.
  for (I8 typ : {1, 2}) {
    I8 g = lager(pkt(s, 2), kante(1, 0, 3, 0), typ);
    ASSERT_EQ(FW_LAGER_LES(g), 0);
    ztest::dxf.clear();
    ASSERT_EQ(FW_LAGER_ZEI(g), 0);
    EXPECT_EQ(ztest::dxf.size(), typ == 1 ? 2u : 1u) << typ;
    EXPECT_EQ(A.aseite, -1.0);
    EXPECT_NEAR(A.awinkel, 0.0, 1e-12);
    EXPECT_LT(A.gy[4], 0.0) << "the symbol lies on the side away from the node";
  }
}

// The checks on tables filled by hand: C30/37 under code 3 unless a case
// says otherwise; t = 0.3 m.
struct Pruefung {
  const char* name;
  I8 norm, nachweisart, querzug, riss;
  double fck;
  std::vector<double> n;  // bars at node 1, the first ending there
  double erwartet;        // design strength of bar 1's end at node 1 (/fcd)
};

class Nachweise : public Fachwerk, public ::testing::WithParamInterface<Pruefung> {};

TEST_P(Nachweise, NodeAndStrutStrengths) {
  const auto& c = GetParam();
  FW_VORBELEGUNG.nachweisart = c.nachweisart;
  FW_VORBELEGUNG.querzug = c.querzug;
  T = {};
  T.fck = c.fck, T.fcd = 17.0, T.fyd = 435.0, T.norm = c.norm;
  T.knoten = {1, 2, 3};
  T.nstab = I8(c.n.size());
  for (std::size_t i = 0; i < c.n.size(); ++i) {
    auto& s = T.stab[i + 1];
    s = {};
    s.nr = I8(i) + 1, s.p1 = 1, s.p2 = I8(i) + 2, s.n = c.n[i], s.riss = c.riss;
    s.e1 = s.e2 = s.em = 30;
    s.l = 2;
  }
  ASSERT_EQ(FW_NACHWEISE(), 0);
  EXPECT_NEAR(T.stab[1].srd1 / T.fcd, c.erwartet, 1e-12) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Festigkeiten, Nachweise,
    ::testing::Values(
        // Struts only, code 3, fck 30: g = 1.1 fcd; an end as wide as the
        // middle has e = e(1) fcd (1.000048 fcd), which governs under
        // "Betonzugfestigkeit".
        Pruefung{"nur_druck_e", 3, 1, 2, 3, 30, {-1.0, -1.0}, 0.2917 * 1.2 * 1.2 + 0.58},
        Pruefung{"nur_druck_stahleinlage", 3, 1, 1, 3, 30, {-1.0, -1.0}, 1.1},
        Pruefung{"eta_fck60", 3, 1, 1, 3, 60, {-1.0, -1.0}, 1.1 * 0.98},
        Pruefung{"ein_zug_norm", 3, 1, 2, 3, 30, {1.0, -1.0}, 0.75},
        Pruefung{"zwei_zuege_norm", 3, 1, 2, 3, 30, {1.0, 1.0}, 0.75},
        Pruefung{"schlaich_ein_zug", 3, 2, 2, 3, 30, {1.0, -1.0}, 0.8},
        Pruefung{"schlaich_ein_zug_druck", 3, 2, 2, 3, 30, {-1.0, 1.0}, 0.8},
        Pruefung{"schlaich_zwei", 3, 2, 2, 3, 30, {1.0, 1.0}, 0.6},
        Pruefung{"ec2_kein_zug", 4, 1, 1, 3, 25, {-1.0, -1.0}, 0.9},
        Pruefung{"ec2_ein_zug", 4, 1, 2, 3, 25, {1.0, -1.0}, 0.85 * 0.9}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Fachwerk, StrutCapacityByCrackStateAndTieMinimum) {
  struct Fall {
    I8 norm, riss;
    double fck, faktor;  // S / fcd
  };
  // Under the Eurocode without national annex every cracked strut has
  // 0.6 ν' fcd (0.54 fcd for C25/30).
  const Fall faelle[] = {{3, 0, 30, 1.0},  {3, 1, 30, 0.75}, {3, 2, 30, 0.6}, {3, 3, 30, 0.525},
                         {3, 3, 60, 0.525 * 0.98}, {4, 0, 25, 1.0},  {4, 1, 25, 0.54}, {4, 2, 25, 0.54},
                         {4, 3, 25, 0.54}};
  for (const auto& f : faelle) {
    T = {};
    T.fck = f.fck, T.fcd = 14.0, T.fyd = 435.0, T.norm = f.norm;
    T.knoten = {1, 2};
    T.nstab = 2;
    T.stab[1] = {};
    T.stab[1].nr = 1, T.stab[1].p1 = 1, T.stab[1].p2 = 2, T.stab[1].n = -1.0, T.stab[1].riss = f.riss;
    T.stab[1].e1 = T.stab[1].e2 = T.stab[1].em = 30;
    T.stab[2] = {};
    T.stab[2].nr = 2, T.stab[2].p1 = 1, T.stab[2].p2 = 2, T.stab[2].n = 0.0001;
    T.stab[2].e1 = T.stab[2].e2 = T.stab[2].em = 30;
    ASSERT_EQ(FW_NACHWEISE(), 0);
    // A = w_m · 0.01 · t · S / |N|.
    EXPECT_NEAR(T.stab[1].a, 30 * 0.01 * 0.3 * f.faktor * 14.0, 1e-9) << f.norm << " " << f.riss << " " << f.fck;
    EXPECT_EQ(T.stab[2].a, 1.0) << "a tie never gets less than 1 cm²";
  }
  // A bar end without stress shows 99.99; so does the capacity ratio of a
  // bar without force or of a strut of next to none (it used to overflow
  // its field in the protocol).
  for (const double n : {0.0, -1e-6}) {
    T.stab[1].n = n;
    ASSERT_EQ(FW_NACHWEISE(), 0);
    EXPECT_EQ(T.stab[1].r1, 99.99) << n;
    EXPECT_EQ(T.stab[1].a, 99.99) << n;
  }
}

TEST_F(Fachwerk, TransverseSteelIsLabelledAsqAndCapacityRatioKept) {
  FW_VORBELEGUNG.querzug = 1;
  FW_VORBELEGUNG.verschneiden = 2;
  I8 r = stab(0, 0, 2, 0, 30, 60, 30);
  T = {};
  T.fck = 25, T.fcd = 14.0, T.fyd = 435.0, T.norm = 3;
  T.knoten = {pkt(r, 1), pkt(r, 2)};
  T.nstab = 1;
  auto& s = T.stab[1];
  s.nr = 1, s.p1 = pkt(r, 1), s.p2 = pkt(r, 2), s.n = -1.0, s.riss = 0;
  s.e1 = s.e2 = 30, s.em = 60, s.l = 2;
  ASSERT_EQ(FW_NACHWEISE(), 0);
  // b = 0.6 <= L/2: T = 0.25 |N| (b - a) / b = 0.125 MN.
  EXPECT_NEAR(s.asq, 10000 * 0.125 / 435.0, 1e-9);
  EXPECT_NEAR(s.a, 60 * 0.01 * 0.3 * 14.0 / 1.0, 1e-9) << "A keeps the capacity ratio";
  const auto texte = stabtexte(r);
  EXPECT_NE(std::find(texte.begin(), texte.end(), "D=-1.000"), texte.end()) << ::testing::PrintToString(texte);
  EXPECT_NE(std::find(texte.begin(), texte.end(), "Asq=2.9"), texte.end()) << ::testing::PrintToString(texte);
}

// The protocols of a run are written whole: a write that fails (past a
// file-size limit, or an input/output error of the disk on the design
// protocol) leaves the old protocol byte for byte and no temporary file; the
// failure is said with the system's reason and the run gives 1.
TEST_F(Fachwerk, AProtocolThatCannotBeWrittenLeavesTheOldOne) {
  dreieck();
  const testhilfe::AlteDatei alt(ordner / "fw_ergebnis.erg");
  const struct {
    const char* name;
    bool grenze;
    const char* meldung;
    const char* datei;  // the file the failure names
  } faelle[] = {
      {"grenze", true, "(Dateigröße über der erlaubten Grenze)", "rahmen.erg"},
      {"ein_ausgabe", false, "(Ein-/Ausgabefehler des Datenträgers)", "fw_ergebnis.erg"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    dtest::geschrieben.clear();
    int r = -1;
    if (f.grenze) {
      r = testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return FW_BEMESSEN(); });
    } else {
      kbase::unit_inject_write_fault(100);
      r = FW_BEMESSEN();
      kbase::unit_inject_write_fault(-1);
    }
    EXPECT_EQ(r, 1);
    const std::string m(kbase::trim_right(kdialog::melde_puffer()));
    EXPECT_EQ(m.rfind(kbase::L1("Fehler beim Schreiben in die Datei " + std::string(f.meldung) + ": P:\\"), 0), 0u) << m;
    EXPECT_TRUE(m.ends_with(f.datei)) << m;
    EXPECT_FALSE(gezeigt("Bemessung des Fachwerks ist beendet"));
    EXPECT_EQ(alt.jetzt(), alt.inhalt);
    EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
    EXPECT_FALSE(kbase::unit_connected(65));
  }
}

TEST_F(Fachwerk, DesignRunOfTheTriangle) {
  const auto d = dreieck();
  // A frame calculated before keeps its model and results.
  RAHMEN_MODELL.NSTAB = 3;
  RAHMEN_MODELL.NKNOT = 4;
  RAHMEN_MODELL.STAB_ERG(1, 2, 1) = 123.0;
  ASSERT_EQ(FW_BEMESSEN(), 0) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_EQ(RAHMEN_MODELL.NSTAB, 3);
  EXPECT_EQ(RAHMEN_MODELL.NKNOT, 4);
  EXPECT_EQ(RAHMEN_MODELL.STAB_ERG(1, 2, 1), 123.0);
  EXPECT_FALSE(kbase::unit_connected(65));
  // The forces of statics, though the frame solver gives its joints a
  // token bending stiffness.
  const auto& ac = tabellenstab(d.ac), &cb = tabellenstab(d.cb), &ab = tabellenstab(d.ab);
  EXPECT_NEAR(ac.n, -0.7 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(cb.n, -0.7 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(ab.n, 0.7, 1e-9);
  EXPECT_NEAR(ab.a, 10000 * 0.7 / (500 / 1.15), 1e-9);
  ASSERT_EQ(T.nlast, 1);
  EXPECT_NEAR(T.last[1].py, 1.4, 1e-12);
  EXPECT_NEAR(T.last[1].sig, 1.4 / 0.09, 1e-9);
  EXPECT_NEAR(T.last[1].srd, 1.1 * 0.85 * 25 / 1.5, 1e-9);
  ASSERT_EQ(T.nlager, 2);
  for (I8 j = 1; j <= 2; ++j) {
    EXPECT_NEAR(T.lager[j].r1, -0.7, 1e-9) << j;
    EXPECT_EQ(T.lager[j].r2, 0.0) << j;
    EXPECT_NEAR(T.lager[j].srd, 0.75 * 0.85 * 25 / 1.5, 1e-9) << j;
  }
  // The tie's ends at the bearings (ratio 1.37) are narrowed; no end is
  // wider than drawn or below 5 cm.
  EXPECT_LT(E_FELD.R(d.ab, 1), 40.0);
  for (I8 r : {d.ac, d.cb, d.ab}) {
    EXPECT_LE(E_FELD.R(r, 1), 40.0);
    EXPECT_GE(E_FELD.R(r, 1), 5.0);
  }
  const auto z = protokoll();
  ASSERT_FALSE(z.empty());
  EXPECT_EQ(z[1], " NR PKT KEN  LGKSEN  LGKPAR  LGZEAS  LGDVSI  LGDZSI  LGSIVH  LAGWKL LAGBR");
  EXPECT_EQ(z.back(), " " + std::string(45, '*'));
}

TEST_F(Fachwerk, RefusalsOfTheDesignRun) {
  // Nothing: no bars.
  EXPECT_EQ(FW_BEMESSEN(), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Keine Stäbe vorhanden")));
  // Bars and a load, no bearing.
  const I8 s = stab(0, 2, 2, 2);
  last(pkt(s, 1), kante(-1, 2, 1, 2), 1.0);
  dtest::geschrieben.clear();
  EXPECT_EQ(FW_BEMESSEN(), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Keine Lager vorhanden")));
  EXPECT_FALSE(kbase::unit_connected(65));
}

TEST_F(Fachwerk, FullModelsAreNotRefusedAtTheNextRow) {
  // Sixty bars without shared nodes fill the 120 nodes; an edge after them
  // is no reason to refuse.
  for (int i = 0; i < 60; ++i) stab(3.0 * i, 0, 3.0 * i + 1, 0);
  kante(-1, -1, 1, -1);
  EXPECT_EQ(FW_BEMESSEN(), 1);
  EXPECT_FALSE(gezeigt(kbase::L1("zu viele Knoten")));
  EXPECT_TRUE(gezeigt(kbase::L1("Keine Lager vorhanden")));
  // The 61st bar is refused.
  stab(500, 0, 501, 0);
  dtest::geschrieben.clear();
  EXPECT_EQ(FW_BEMESSEN(), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("zu viele Stäbe")));
}

TEST_F(Fachwerk, TenInclinedLoadsFillTheStoreWithoutRefusal) {
  const auto d = dreieck();
  // Nine more loads at C, all at 30° to the edge: ten loads, twenty records.
  E_FELD.I(d.last, 10) = std::bit_cast<I8>(30.0);
  const I8 kc = E_FELD.I(d.last, 8);
  for (int i = 0; i < 9; ++i) last(pkt(d.ac, 2), kc, 0.1, 1.0, 30.0);
  // A row after them.
  kante(10, 10, 11, 10);
  EXPECT_EQ(FW_BEMESSEN(), 0) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_FALSE(gezeigt(kbase::L1("zu viele Knotenlasten")));
  EXPECT_EQ(T.nlast, 10);
  // The eleventh gives 22 records.
  last(pkt(d.ac, 2), kc, 0.1, 1.0, 30.0);
  dtest::geschrieben.clear();
  EXPECT_EQ(FW_BEMESSEN(), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("zu viele Knotenlasten")));
}

TEST_F(Fachwerk, KinematicSystemStopsAndClosesTheProtocol) {
  // One bar on two one-way bearings: nothing holds it along its axis.
  const I8 s = stab(0, 0, 4, 0);
  lager(pkt(s, 1), kante(-0.5, 0, 0.5, 0), 1);
  lager(pkt(s, 2), kante(3.5, 0, 4.5, 0), 1);
  last(pkt(s, 2), kante(3.5, 0.0, 4.5, 0.0), 1.0);
  EXPECT_EQ(FW_BEMESSEN(), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("System kinematisch")));
  EXPECT_FALSE(kbase::unit_connected(65));
}

// A bearing at (u, v) with its plate at an angle (degrees), one-way (1) or
// two-way (2).
struct Auflager {
  double u, v, platte;
  I8 typ;
};
// Models loaded at D (2,2), each bearing and the load on an edge along its
// plate just beside its node, the whole scaled and turned about (0,0). The
// bar forces alone must be able to carry the load: a model that is a
// mechanism as a truss is refused as the solver refuses a kinematic frame,
// and nothing of it is designed; the others are designed as before.
struct Tragfall {
  const char* name;
  std::vector<std::array<double, 4>> staebe;
  std::vector<Auflager> lager;
  std::vector<double> r1;  // |R1| of each bearing (MN); empty: refused
  double drehung = 0, skala = 1, last = 1.0;
  std::vector<std::array<double, 3>> weitere = {};  // more loads: u, v, size (MN)
  double winkel = 0;  // the load at D turned off the normal of its edge (degrees)
};

TEST_F(Fachwerk, BarForcesAloneMustBeAbleToCarryTheLoad) {
  const std::array<double, 4> ad{0, 0, 2, 2}, db{2, 2, 4, 0}, ab{0, 0, 4, 0}, ac{0, 0, 0, 2}, cd{0, 2, 2, 2},
      de{2, 2, 4, 2}, eb{4, 2, 4, 0}, fd{2, 0, 2, 2}, dg{2, 2, 2, 4};
  // A (0,0) two-way and B (4,0) one-way, both plates horizontal.
  const std::vector<Auflager> zwei = {{0, 0, 0, 2}, {4, 0, 0, 1}};
  const std::vector<Auflager> in_linie = {{2, 0, 0, 2}, {2, 4, 90, 1}};
  const std::vector<Tragfall> faelle = {
      {"triangle", {ad, db, ab}, zwei, {0.7, 0.7}},
      {"triangle turned by 30 degrees", {ad, db, ab}, zwei, {0.7, 0.7}, 30},
      {"triangle a quarter the size under 0.07 MN", {ad, db, ab}, zwei, {0.049, 0.049}, 0, 0.25, 0.07},
      // Two bearings holding A vertically share its 0.7 MN alike; the
      // reactions balance the load.
      {"triangle with a second bearing at A", {ad, db, ab}, {{0, 0, 0, 2}, {4, 0, 0, 1}, {0, 0, 0, 1}},
       {0.35, 0.7, 0.35}},
      {"portal with its diagonals and the tie", {ac, cd, de, eb, ad, db, ab}, zwei, {0.7, 0.7}},
      // B held along the strut DB (its plate across it) needs no tie; held
      // across it (its plate along it), it lets the arch slide away.
      {"arch on a plate across its strut", {ad, db}, {{0, 0, 0, 2}, {4, 0, 45, 1}}, {0.7, 0.7 * std::sqrt(2.0)}},
      {"arch on a plate along its strut", {ad, db}, {{0, 0, 0, 2}, {4, 0, -45, 1}}, {}},
      // The load between two bars in line: the frame solver carries it by
      // the token bending stiffness it gives every joint; bars cannot.
      {"portal without a diagonal", {ac, cd, de, eb}, zwei, {}},
      {"portal without a diagonal turned by 30 degrees", {ac, cd, de, eb}, zwei, {}, 30},
      // One diagonal cannot take a vertical load without a horizontal
      // partner at D.
      {"portal with one diagonal to the loaded node", {ac, cd, de, eb, ad}, zwei, {}},
      // What the bars cannot carry is judged against the smallest load: 1e-4
      // MN between two bars in line is refused beside 1000 MN that the
      // column A C takes straight down.
      {"portal without a diagonal beside 1000 MN", {ac, cd, de, eb}, zwei, {}, 0, 1, 1e-4, {{0, 2, 1000}}},
      // D between two bars in line, F (2,0) two-way and G (2,4) held across
      // the bars only (its plate vertical): a load along the bars goes down
      // F D, whatever rounding the turn leaves; 0.3° off them, the 0.73 kN
      // across (0.1 MN x 1.4) is carried by nothing.
      {"two bars in line under a load along them", {fd, dg}, in_linie, {1.4, 0}},
      {"two bars in line turned by 30 degrees", {fd, dg}, in_linie, {1.4, 0}, 30},
      {"two bars in line under a load 0.3 degrees off them", {fd, dg}, in_linie, {}, 0, 1, 0.1, {}, 0.3},
      {"two bars in line turned, the load 0.3 degrees off", {fd, dg}, in_linie, {}, 30, 1, 0.1, {}, -0.3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    TearDown();
    SetUp();
    dtest::geschrieben.clear();
    const double w = f.drehung * 0.01745329251994, c = std::cos(w), s = std::sin(w);
    auto x = [&](double u, double v) { return f.skala * (c * u - s * v); };
    auto y = [&](double u, double v) { return f.skala * (s * u + c * v); };
    // An edge along a plate at angle a through a point 0.1 to its right:
    // the node on its left, whatever rounding the turn leaves.
    auto kante_an = [&](double u, double v, double a) {
      const double du = 0.5 * std::cos(a * 0.01745329251994), dv = 0.5 * std::sin(a * 0.01745329251994);
      const double pu = u + 0.2 * dv, pv = v - 0.2 * du;
      return kante(x(pu - du, pv - dv), y(pu - du, pv - dv), x(pu + du, pv + dv), y(pu + du, pv + dv));
    };
    std::vector<I8> staebe;
    for (const auto& b : f.staebe) staebe.push_back(stab(x(b[0], b[1]), y(b[0], b[1]), x(b[2], b[3]), y(b[2], b[3])));
    auto punkt = [&](double u, double v) {
      for (I8 r : staebe)
        for (int e : {1, 2})
          if (std::abs(P_FELD.X(pkt(r, e)) - x(u, v)) < 1e-9 && std::abs(P_FELD.Y(pkt(r, e)) - y(u, v)) < 1e-9)
            return pkt(r, e);
      return I8(0);
    };
    for (const auto& a : f.lager) lager(punkt(a.u, a.v), kante_an(a.u, a.v, a.platte), a.typ);
    last(punkt(2, 2), kante_an(2, 2, 0), f.last, 1.4, f.winkel);
    for (const auto& l : f.weitere) last(punkt(l[0], l[1]), kante_an(l[0], l[1], 0), l[2], 1.4);
    std::vector<std::array<I8, 3>> vorher;
    for (I8 r : staebe) vorher.push_back({E_FELD.I(r, 10), std::bit_cast<I8>(E_FELD.R(r, 1)), std::bit_cast<I8>(E_FELD.R(r, 2))});
    const int st = FW_BEMESSEN();
    EXPECT_FALSE(kbase::unit_connected(65));
    if (f.r1.empty()) {
      EXPECT_EQ(st, 1);
      EXPECT_TRUE(gezeigt(kbase::L1("System kinematisch"))) << ::testing::PrintToString(dtest::gezeigt());
      EXPECT_FALSE(gezeigt(kbase::L1("Bemessung des Fachwerks ist beendet")));
      for (std::size_t i = 0; i < staebe.size(); ++i) {
        const I8 r = staebe[i];
        EXPECT_EQ(vorher[i], (std::array<I8, 3>{E_FELD.I(r, 10), std::bit_cast<I8>(E_FELD.R(r, 1)),
                                               std::bit_cast<I8>(E_FELD.R(r, 2))}))
            << "bar " << i + 1 << " changed";
        EXPECT_FALSE(kdb::markiert(r));
      }
      EXPECT_TRUE(protokoll().empty());
      continue;
    }
    ASSERT_EQ(st, 0) << ::testing::PrintToString(dtest::gezeigt());
    EXPECT_FALSE(gezeigt(kbase::L1("System kinematisch")));
    EXPECT_TRUE(gezeigt(kbase::L1("Bemessung des Fachwerks ist beendet")));
    ASSERT_EQ(T.nlager, I8(f.r1.size()));
    for (I8 j = 1; j <= T.nlager; ++j)
      EXPECT_NEAR(std::abs(T.lager[j].r1), f.r1[std::size_t(j - 1)], 1e-9) << "bearing " << j;
  }
}

// Models against their statics, worked out by hand. Each bearing's and each
// load's edge runs through its node (a plate horizontal unless said
// otherwise); every load acts downwards. The run designs with the forces of
// the hinged truss: those of statics for a determinate model whatever the
// bars' lengths and stiffnesses, the reactions balance the loads, and no
// field of the protocol shows asterisks.
struct Lagerpunkt {
  double x, y;
  I8 typ;
  bool stehend;   // the plate vertical
  double rx, ry;  // the bearing's force on the model, plan axes (MN)
};
struct Knotenlast {
  double x, y, groesse;  // MN, factor 1
};
struct Statikfall {
  const char* name;
  std::vector<std::array<double, 4>> staebe;
  std::vector<Lagerpunkt> lager;
  std::vector<Knotenlast> lasten;
  double platte;                            // plate widths (cm)
  std::function<std::vector<double>()> n;   // N of each bar (MN)
};

// The hinged truss by the force method: the square of side 2 with both
// diagonals, A (0,0) two-way, B (2,0) one-way, P down at D (2,2), one bar
// more than statics needs. BC released: the load alone (N0) goes down BD
// (-P) into B and nothing else carries; a unit tension in BC (N1) gives the
// diagonals AD and BC 1, the four sides -1/√2 and no reactions. With the
// flexibilities f = L/EA of the run's last stiffnesses (K, as the protocol
// prints them): X = -Σ N1·N0·f / Σ N1²·f, N = N0 + X·N1.
std::vector<double> quadrat_mit_zwei_diagonalen(double P) {
  // Bars in the order AB, AC, CD, BD, AD, BC.
  const double w = 1 / std::sqrt(2.0), d = 2 * std::sqrt(2.0);
  double f[6];
  for (I8 i = 1; i <= 6; ++i) f[i - 1] = (i <= 4 ? 2.0 : d) / FW_TABELLEN.stab[i].k;
  const double d10 = -w * -P * f[3];
  const double d11 = 0.5 * (f[0] + f[1] + f[2] + f[3]) + f[4] + f[5];
  const double X = -d10 / d11;
  return {-w * X, -w * X, -w * X, -P - w * X, X, X};
}

TEST_F(Fachwerk, ForcesAreThoseOfTheHingedTruss) {
  const double r2 = std::sqrt(2.0);
  // Two hangers from L (1,0) up to C1 and C2, d apart at y = 1 and joined
  // by a bar of length d; struts A C1 and C2 B, the tie A L B. Determinate
  // (triangles A C1 L, C1 C2 L, C2 B L); P = 1 MN at L. At A: V = P/2, so
  // A C1 = -P/2·l1 (l1 = √((1-d/2)² + 1)) and A L = P/2·(1-d/2); at C1
  // vertically the hanger L C1 = P/2·lh (lh = √(1 + d²/4)), horizontally
  // P/2·(1-d/2) + C1C2 + P/2·lh·(d/2)/lh = 0, so C1 C2 = -P/2 whatever d.
  auto haenger = [](double d) {
    const double l1 = std::hypot(1 - d / 2, 1.0), lh = std::hypot(d / 2, 1.0);
    return std::vector<double>{-0.5 * l1, -0.5, -0.5 * l1, 0.5 * (1 - d / 2), 0.5 * (1 - d / 2), 0.5 * lh, 0.5 * lh};
  };
  auto haengerfall = [&](const char* name, double d) {
    return Statikfall{name,
                      {{0, 0, 1 - d / 2, 1},
                       {1 - d / 2, 1, 1 + d / 2, 1},
                       {1 + d / 2, 1, 2, 0},
                       {0, 0, 1, 0},
                       {1, 0, 2, 0},
                       {1, 0, 1 - d / 2, 1},
                       {1, 0, 1 + d / 2, 1}},
                      {{0, 0, 2, false, 0, 0.5}, {2, 0, 1, false, 0, 0.5}},
                      {{1, 0, 1.0}},
                      30,
                      [=] { return haenger(d); }};
  };
  const std::vector<Statikfall> faelle = {
      // The triangle of 0.6 x 0.3 m under 0.2 MN at its apex: the tie
      // P·s/(4h) = 0.100, the struts -P/(2 sin 45°) = -0.1414.
      {"triangle 0.6 x 0.3 m",
       {{0, 0, 0.3, 0.3}, {0.3, 0.3, 0.6, 0}, {0, 0, 0.6, 0}},
       {{0, 0, 2, false, 0, 0.1}, {0.6, 0, 1, false, 0, 0.1}},
       {{0.3, 0.3, 0.2}},
       10,
       [] { return std::vector<double>{-0.1 * std::sqrt(2.0), -0.1 * std::sqrt(2.0), 0.1}; }},
      haengerfall("two hangers 0.05 m apart", 0.05),
      haengerfall("two hangers 0.001 m apart", 0.001),
      // A corbel: the load F = 0.5 MN at K (0.3,0.4), the tie K Z to the
      // column at Z (0,0.4), held across by a bearing on a vertical plate,
      // the strut K D to D (0,0) on a two-way bearing. At K: K D = -F·l/z =
      // -0.625 (l = 0.5, z = 0.4), K Z = F·a/z = 0.375 (a = 0.3); at Z the
      // column Z D has nothing to balance: 0. Z's bearing pushes back the tie
      // (-0.375, 0), D's takes the strut (0.375, 0.5).
      {"corbel",
       {{0.3, 0.4, 0, 0.4}, {0.3, 0.4, 0, 0}, {0, 0.4, 0, 0}},
       {{0, 0.4, 1, true, -0.375, 0}, {0, 0, 2, false, 0.375, 0.5}},
       {{0.3, 0.4, 0.5}},
       20,
       [] { return std::vector<double>{0.375, -0.625, 0.0}; }},
      // A deep beam of span 3 and lever arm 2, 1 MN at C (1,2) and D (2,2):
      // the struts A C and D B -F·√5/2, the top strut C D and the tie A B
      // F·a/z = 0.5. A mechanism as a truss (no diagonal), which its
      // symmetric loads do not move: designed.
      {"deep beam",
       {{0, 0, 1, 2}, {1, 2, 2, 2}, {2, 2, 3, 0}, {0, 0, 3, 0}},
       {{0, 0, 2, false, 0, 1.0}, {3, 0, 1, false, 0, 1.0}},
       {{1, 2, 1.0}, {2, 2, 1.0}},
       30,
       [] { return std::vector<double>{-std::sqrt(5.0) / 2, -0.5, -std::sqrt(5.0) / 2, 0.5}; }},
      {"square with both diagonals",
       {{0, 0, 2, 0}, {0, 0, 0, 2}, {0, 2, 2, 2}, {2, 0, 2, 2}, {0, 0, 2, 2}, {2, 0, 0, 2}},
       {{0, 0, 2, false, 0, 0}, {2, 0, 1, false, 0, 1.0}},
       {{2, 2, 1.0}},
       30,
       [] { return quadrat_mit_zwei_diagonalen(1.0); }},
      // The triangle of the checks with a bar hanging from its loaded node,
      // its far end free and unloaded: that bar has no force (the model
      // stays designed, the load being carried).
      {"triangle with a hanging bar",
       {{0, 0, 2, 2}, {2, 2, 4, 0}, {0, 0, 4, 0}, {2, 2, 2, 4}},
       {{0, 0, 2, false, 0, 0.7}, {4, 0, 1, false, 0, 0.7}},
       {{2, 2, 1.4}},
       30,
       [=] { return std::vector<double>{-0.7 * r2, -0.7 * r2, 0.7, 0.0}; }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    TearDown();
    SetUp();
    dtest::geschrieben.clear();
    std::vector<I8> staebe;
    for (const auto& b : f.staebe) staebe.push_back(stab(b[0], b[1], b[2], b[3]));
    auto punkt = [&](double x, double y) {
      for (I8 r : staebe)
        for (int e : {1, 2})
          if (std::abs(P_FELD.X(pkt(r, e)) - x) < 1e-12 && std::abs(P_FELD.Y(pkt(r, e)) - y) < 1e-12) return pkt(r, e);
      ADD_FAILURE() << "no node at " << x << " " << y;
      return I8(0);
    };
    for (const auto& a : f.lager) {
      const I8 k = a.stehend ? kante(a.x, a.y - 0.1, a.x, a.y + 0.1) : kante(a.x - 0.1, a.y, a.x + 0.1, a.y);
      lager(punkt(a.x, a.y), k, a.typ, f.platte);
    }
    for (const auto& l : f.lasten)
      last(punkt(l.x, l.y), kante(l.x - 0.1, l.y, l.x + 0.1, l.y), l.groesse, 1.0, 0, f.platte);
    ASSERT_EQ(FW_BEMESSEN(), 0) << ::testing::PrintToString(dtest::gezeigt());
    EXPECT_TRUE(gezeigt(kbase::L1("Bemessung des Fachwerks ist beendet")));
    const std::vector<double> n = f.n();
    ASSERT_EQ(T.nstab, I8(n.size()));
    const auto z = protokoll();
    const std::size_t block = nach_letztem(z, kStabkopf);
    ASSERT_GT(block, 0u);
    for (I8 i = 1; i <= T.nstab; ++i) {
      const double soll = n[std::size_t(i - 1)];
      EXPECT_NEAR(T.stab[i].n, soll, 1e-9) << "bar " << i;
      // The protocol's last block prints it to its three decimals, a bar
      // without force as 0.000 with the ratios' cap.
      ASSERT_LT(block + std::size_t(i - 1), z.size());
      const std::string& zeile = z[block + std::size_t(i - 1)];
      EXPECT_NEAR(std::stod(zeile.substr(5, 10)), soll, 0.0005 + 1e-12) << zeile;
      if (soll == 0) {
        // No force: 0.000 and the capacity ratio's cap, here and in the
        // plan.
        EXPECT_EQ(zeile.substr(5, 10), "     0.000") << zeile;
        EXPECT_EQ(zeile.substr(25, 10), "    99.990") << zeile;
        EXPECT_EQ(zeile.substr(zeile.size() - 16), "  99.990  99.990") << zeile;
        const auto texte = stabtexte(staebe[std::size_t(i - 1)]);
        for (const char* t : {"D=0.000", "Si=99.99"})
          EXPECT_NE(std::find(texte.begin(), texte.end(), t), texte.end()) << t << ::testing::PrintToString(texte);
      }
    }
    // The reactions: each bearing's force on the model in plan axes (R1
    // normal to the plate, R2 along it), and together they balance the
    // loads.
    ASSERT_EQ(T.nlager, I8(f.lager.size()));
    double sx = 0, sy = 0;
    for (I8 j = 1; j <= T.nlager; ++j) {
      const auto& l = T.lager[j];
      const double c = std::cos(l.winkel), s = std::sin(l.winkel);
      const double rx = l.r2 * c + l.r1 * s, ry = l.r2 * s - l.r1 * c;
      EXPECT_NEAR(rx, f.lager[std::size_t(j - 1)].rx, 1e-9) << "bearing " << j;
      EXPECT_NEAR(ry, f.lager[std::size_t(j - 1)].ry, 1e-9) << "bearing " << j;
      sx += rx, sy += ry;
    }
    for (I8 j = 1; j <= T.nlast; ++j) sx += T.last[j].px, sy -= T.last[j].py;
    EXPECT_NEAR(sx, 0, 1e-9);
    EXPECT_NEAR(sy, 0, 1e-9);
    const std::string sterne = " " + std::string(45, '*');
    for (const auto& zeile : z)
      if (zeile != sterne) {
        EXPECT_EQ(zeile.find('*'), std::string::npos) << zeile;
      }
  }
}

// Numbers too wide for their protocol fields: point numbers and rows above
// 999 (a plan of a thousand edges before the model) and 10000 MN on the
// triangle. No field shows asterisks, and every number of the last block
// reads back as the value it stands for.
TEST_F(Fachwerk, WideNumbersKeepTheirValueInTheProtocol) {
  for (int i = 0; i < 1000; ++i) kante(10 + i, 10, 10.5 + i, 10);
  const auto d = dreieck();
  E_FELD.R(d.last, 2) = 1000.0;  // the load's size, MN
  E_FELD.R(d.last, 1) = 10.0;    // its factor
  ASSERT_EQ(FW_BEMESSEN(), 0) << ::testing::PrintToString(dtest::gezeigt());
  ASSERT_GT(T.last[1].punkt, 999);
  ASSERT_GT(T.last[1].zeile, 999);
  const auto z = protokoll();
  const std::string sterne = " " + std::string(45, '*');
  for (const auto& zeile : z)
    if (zeile != sterne) {
      EXPECT_EQ(zeile.find('*'), std::string::npos) << zeile;
    }
  // Each number of a line against its value, to the decimals printed.
  auto pruefen = [](const std::string& zeile, const std::vector<double>& werte) {
    std::istringstream in(zeile);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    ASSERT_EQ(w.size(), werte.size()) << zeile;
    for (std::size_t k = 0; k < w.size(); ++k) {
      const auto punkt = w[k].find('.');
      const double stelle = punkt == std::string::npos ? 1 : std::pow(10.0, -double(w[k].size() - punkt - 1));
      EXPECT_NEAR(std::stod(w[k]), werte[k], 0.5 * stelle + 1e-9) << k << ": " << zeile;
    }
  };
  const std::size_t lager = nach_letztem(z, kLagerkopf), lasten = nach_letztem(z, kLastkopf),
                    staebe = nach_letztem(z, kStabkopf);
  ASSERT_TRUE(lager > 0 && lasten > 0 && staebe > 0 && staebe + 2 < z.size());
  for (I8 j = 1; j <= 2; ++j) {
    const auto& l = T.lager[j];
    EXPECT_NEAR(l.r1, -5000, 1e-6);
    pruefen(z[lager + std::size_t(j - 1)], {double(l.nr), double(l.punkt), double(l.typ), double(l.zeile), l.r1, l.r2,
                                            l.as, l.sig, l.srd, l.r, l.winkel, l.breite});
  }
  const auto& l = T.last[1];
  pruefen(z[lasten],
          {double(l.nr), double(l.punkt), double(l.zeile), l.px, l.py, l.as, l.sig, l.srd, l.r, l.psi, l.breite});
  for (I8 i = 1; i <= 3; ++i) {
    const auto& s = T.stab[i];
    pruefen(z[staebe + std::size_t(i - 1)],
            {double(s.nr), s.n, s.k, s.a, s.c, s.ca, s.srd1, s.sig1, s.sig2, s.r1, s.r2});
  }
}

// A load left on its point after the bars there were deleted: no bar force
// reaches it.
TEST_F(Fachwerk, LoadOnAPointNoBarReachesIsRefused) {
  const auto d = dreieck();
  const I8 s = stab(6, 2, 8, 2);
  last(pkt(s, 1), E_FELD.I(d.last, 8), 0.5);
  I8 r = s;
  ASSERT_EQ(FW_STAB_LOE(r), 0);
  dtest::geschrieben.clear();
  EXPECT_EQ(FW_BEMESSEN(), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("System kinematisch"))) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_FALSE(gezeigt(kbase::L1("Bemessung des Fachwerks ist beendet")));
  EXPECT_FALSE(kbase::unit_connected(65));
}

TEST_F(Fachwerk, BarOfNoLengthIsRefused) {
  // The triangle with a bar from the loaded node to itself: drawn on one
  // point, or on two points at the same place.
  for (const bool ein_punkt : {true, false}) {
    SCOPED_TRACE(ein_punkt ? "one point" : "two points at one place");
    TearDown();
    SetUp();
    const auto d = dreieck();
    I8 null = 0;
    if (ein_punkt) {
      null = stab(2, 2, 2, 2);
    } else {
      null = stab(2, 2, 2, 3);
      P_FELD.Y(pkt(null, 2)) = 2.0;
    }
    EXPECT_EQ(pkt(null, 1) == pkt(null, 2), ein_punkt);
    const double vorher = E_FELD.R(d.ab, 1);
    dtest::geschrieben.clear();
    EXPECT_EQ(FW_BEMESSEN(), 1);
    EXPECT_TRUE(gezeigt(kbase::L1("Punkte identisch"))) << ::testing::PrintToString(dtest::gezeigt());
    EXPECT_FALSE(gezeigt(kbase::L1("Bemessung des Fachwerks ist beendet")));
    EXPECT_EQ(E_FELD.R(d.ab, 1), vorher);
    EXPECT_FALSE(kbase::unit_connected(65));
    EXPECT_FALSE(std::filesystem::exists(ordner / "fw_ergebnis.erg"));
  }
}

TEST_F(Fachwerk, AddCommandsStoreWhatWasAsked) {
  // Standard widths, vertical: the end takes the start's x.
  ASSERT_EQ(befehl(27, 1, "2 3 1 1 1.3 3 ]"), 0) << ::testing::PrintToString(dtest::gezeigt());
  ASSERT_EQ(zeilen(210).size(), 1u);
  const I8 s = zeilen(210)[0];
  EXPECT_EQ(P_FELD.X(pkt(s, 2)), 1.0);
  EXPECT_EQ(P_FELD.Y(pkt(s, 2)), 3.0);
  EXPECT_NEAR(E_FELD.R(s, 1), 40.0, 1e-9);
  EXPECT_NEAR(reell(s, 10), 60.0, 1e-9);
  // Given widths, any direction: every bar of the command alike.
  ASSERT_EQ(befehl(27, 1, "1 0.2 0.3 0.25 1 0 0 2 0 2 0 2 2 ]"), 0);
  ASSERT_EQ(zeilen(210).size(), 3u);
  for (I8 r : {zeilen(210)[1], zeilen(210)[2]}) {
    EXPECT_NEAR(E_FELD.R(r, 1), 20.0, 1e-9);
    EXPECT_NEAR(E_FELD.R(r, 2), 25.0, 1e-9);
  }
  const I8 k = kante(-1, 0, 1, 0);
  // A point that is no node is refused and asked again.
  ASSERT_EQ(befehl(27, 3, "2 0.3 -1 0 0 0 " + std::to_string(k) + " 0 0 0"), 0)
      << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_TRUE(gezeigt("das war kein Fachwerkknoten"));
  ASSERT_EQ(zeilen(220).size(), 1u);
  EXPECT_EQ(E_FELD.I(zeilen(220)[0], 10), 2);
  EXPECT_EQ(E_FELD.I(k, 5), 1);
  // A picked element that is no edge is refused.
  const I8 b = zeilen(210)[1];
  ASSERT_EQ(befehl(27, 2, "0 0.3 1 1.4 0 0 " + std::to_string(b) + " 0 0 0 " + std::to_string(k) + " 0 0 0"), 0);
  EXPECT_TRUE(gezeigt("Das war keine Kante"));
  ASSERT_EQ(zeilen(230).size(), 1u);
  EXPECT_EQ(E_FELD.R(zeilen(230)[0], 1), 1.4);
}

TEST_F(Fachwerk, ChangeCommand) {
  const I8 a = stab(0, 0, 2, 0, 40, 60, 20), b = stab(0, 1, 2, 1, 10, 10, 10), c = stab(0, 2, 2, 2, 10, 10, 10);
  // "alles" on the first bar asks once; the next bar takes the same values.
  ASSERT_EQ(befehl(27, 4, "1 " + std::to_string(b) + " 0 0 0 4 0.3 0.5 0.35 1 " + std::to_string(c) + " 0 0 0 ]"),
            0)
      << ::testing::PrintToString(dtest::gezeigt());
  for (I8 r : {b, c}) {
    EXPECT_NEAR(E_FELD.R(r, 1), 30.0, 1e-9);
    EXPECT_NEAR(reell(r, 10), 50.0, 1e-9);
    EXPECT_NEAR(E_FELD.R(r, 2), 35.0, 1e-9);
    EXPECT_EQ(E_FELD.I(r, 9), 0);
  }
  // "Geometrie_kopieren": the first bar stays, the next takes its values.
  ASSERT_EQ(befehl(27, 4, "1 " + std::to_string(a) + " 0 0 0 8 " + std::to_string(b) + " 0 0 0 ]"), 0);
  EXPECT_EQ(E_FELD.R(a, 1), 40.0);
  EXPECT_EQ(E_FELD.R(b, 1), 40.0);
  EXPECT_EQ(E_FELD.R(b, 2), 20.0);
  // "Stabrichtung": points and end widths exchanged, then the design run
  // (refused here: no bearings).
  const I8 p1 = pkt(a, 1), p2 = pkt(a, 2);
  EXPECT_EQ(befehl(27, 4, "1 " + std::to_string(a) + " 0 0 0 7 ]"), 1);
  EXPECT_EQ(pkt(a, 1), p2);
  EXPECT_EQ(pkt(a, 2), p1);
  EXPECT_EQ(E_FELD.R(a, 1), 20.0);
  EXPECT_EQ(E_FELD.R(a, 2), 40.0);
  // Cancelling the bearing plate width gives 1, any other cancel 0.
  const I8 k = kante(-1, 0, 1, 0);
  const I8 g = lager(pkt(a, 1), k, 1);
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(27, 4, "2 " + std::to_string(g) + " 0 0 0 2"), 1);
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(27, 4, "2 " + std::to_string(g) + " 0 0 0 1"), 0);
}

}  // namespace fwtest
