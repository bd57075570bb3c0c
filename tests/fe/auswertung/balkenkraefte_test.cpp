// Beam force diagrams and beam numbers: on a small beam model held in
// memory with result files written by the test (element results, and the
// beam design file in its layout), and on a simply supported beam computed
// by WinSULM and opened as the program opens it.
#include "fe/auswertung/balkenkraefte.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "drawing/kanten.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/schnitt.h"
#include "fe/auswertung/zustand.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/balkenmodell.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

// One drawn edge: its ends, its values (when it carries them) and colour.
struct AwbKante {
  double x1, y1, x2, y2;
  bool werte;
  double w1, w2;
  I8 farbe;
};

// The edges of the plan in row order with their colours.
std::vector<AwbKante> awb_kanten() {
  std::vector<AwbKante> k;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != 20) continue;
    I8 p[2]{}, iw[3]{};
    double x[2]{}, y[2]{}, rw[2]{};
    EXPECT_EQ(KALESW(r, p, x, y, iw, rw), 0);
    I8 farbe = 0;
    Q_LCOLOR(farbe, E_FELD.I(r, 2));
    k.push_back({x[0], y[0], x[1], y[1], iw[0] == 1, rw[0], rw[1], farbe});
  }
  return k;
}

std::vector<std::string> awb_texte() {
  std::vector<std::string> t;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == 70) t.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
  return t;
}

// The last text shown (for a failure's report).
std::string awb_gezeigt() {
  const auto g = dtest::gezeigt();
  return g.empty() ? std::string() : g.back();
}

void awb_schreiben(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// A beam model in memory: `elemente` members of length `l` along x, one
// group of type 12 with `nteil` intervals, result files beside the base
// name. The picture stays in place (paper = model in the plan view).
class AwBalkenModell : public ztest::ZeichenTest {
 protected:
  fs::path ordner;
  void SetUp() override {
    ZeichenTest::SetUp();
    ordner = fs::path(testhilfe::prozessordner()) / ("aw_balken_" + std::to_string(::getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    AUSW_ZUSTAND = {};
    AUSW_INIT();
    kausw::BALKEN_WAHL = {};
    kausw::BEZUGSMARKE = {};
    kausw::kommandos_anmelden();
    kausw::balken_schnitt_beschriftung_anmelden();
  }
  void TearDown() override {
    kbase::unit_close(kausw::kBalkenEinheit);
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    AUSW_ZUSTAND = {};
    kausw::BEZUGSMARKE = {};
    fs::remove_all(ordner);
    ZeichenTest::TearDown();
  }
  void modell(I8 elemente, I8 nteil, double l, I8 nlstep = 1, I8 typ = 12) {
    auto& z = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    const I8 numnp = elemente + 1;
    z.db_kopf[1] = numnp;
    z.db_kopf[5] = nlstep;
    z.db_kopf[9] = 1;
    z.db_kopf[14] = elemente * (nteil + 1);
    z.MAXNDF = 6;
    z.mom_recl = 24;
    z.modell_geladen = 1;
    z.diagonale = l * double(elemente);
    z.modell_stempel = {0, 14, 12, 2026, 17, 30, 5, 12};
    AUSW_GRUPPEN.npar[1][1] = typ;
    AUSW_GRUPPEN.npar[1][2] = elemente;
    AUSW_GRUPPEN.npar[1][14] = nteil;
    m.x.assign(std::size_t(numnp + 1), 0.0);
    m.y.assign(std::size_t(numnp + 1), 0.0);
    m.z.assign(std::size_t(numnp + 1), 0.0);
    m.xp.assign(std::size_t(numnp + 1), 0.0);
    m.yp.assign(std::size_t(numnp + 1), 0.0);
    for (I8 k = 1; k <= numnp; ++k) m.x[std::size_t(k)] = l * double(k - 1);
    m.gpoint = {0, 1, elemente + 1};
    m.ipoint = {0};
    m.inz = {0};
    for (I8 e = 1; e <= elemente; ++e) {
      m.ipoint.push_back(2 * e - 1);
      m.inz.push_back(e);
      m.inz.push_back(e + 1);
    }
    m.ipoint.push_back(2 * elemente + 1);
    m.numegr = {0, 1, 1};
    m.group.assign(2, {});
    m.group[1].bthii.emplace(std::size_t(elemente + 1));
    m.group[1].bthiiQ.emplace(std::size_t(elemente + 1));
    for (auto& b : *m.group[1].bthii) b[11] = 1.0;
    AUSW_DATEINAMEN.basis = (ordner / "balken").string();
    AUSW_DATEINAMEN.basis.resize(1024, ' ');
  }
  // Element results: the six values of each station, stations in order.
  void mom(const std::vector<std::array<float, 6>>& stationen) {
    std::string s;
    for (const auto& st : stationen) s.append(reinterpret_cast<const char*>(st.data()), 24);
    awb_schreiben(ordner / "balken.mom", s);
  }
  // The beam design file: stamp words 1-6 in record 1, word 7 in record 2,
  // then 12 records of 96 bytes per station (nine reals each).
  void blu(const std::array<I8, 8>& stempel, const std::vector<std::array<std::array<float, 9>, 12>>& stationen) {
    std::string s(2 * 96, '\0');
    std::memcpy(s.data(), &stempel[1], 48);
    std::memcpy(s.data() + 96, &stempel[7], 8);
    for (const auto& st : stationen)
      for (const auto& r : st) {
        std::string satz(96, '\0');
        std::memcpy(satz.data(), r.data(), 36);
        s += satz;
      }
    awb_schreiben(ordner / "balken.blu", s);
  }
  static std::array<float, 6> mz(float w) { return {0, 0, 0, 0, 0, w}; }
  // The picture at the model's own place: the placement point is the centre
  // of the nodes.
  std::string platz() const {
    const auto& m = AUSW_MODELL;
    return std::to_string(m.x.back() / 2) + " 0";
  }
  int kommando(I8 n, const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return AUSW_KOMMANDO(n);
  }
};

}  // namespace

// Where an interval's diagram changes sign it is cut at the zero.
TEST(AwBalkenIntervall, SplitAtTheZeroOfOppositeSigns) {
  struct Fall {
    double v1, v2;
    int stuecke;
    double t;  // end of the first piece
  };
  for (const Fall& f : {Fall{6, -2, 2, 0.75}, Fall{-3, 3, 2, 0.5}, Fall{-1, 9, 2, 0.1}, Fall{4, 4, 1, 1.0},
                        Fall{0, 5, 1, 1.0}, Fall{-2, 0, 1, 1.0}, Fall{-2, -7, 1, 1.0}}) {
    kausw::Intervallstueck s[2];
    ASSERT_EQ(kausw::intervall_teilen(f.v1, f.v2, s), f.stuecke) << f.v1 << " " << f.v2;
    EXPECT_NEAR(s[0].t2, f.t, 1e-12);
    EXPECT_EQ(s[0].w1, f.v1);
    if (f.stuecke == 2) {
      EXPECT_EQ(s[0].w2, 0.0);
      EXPECT_NEAR(s[1].t1, f.t, 1e-12);
      EXPECT_EQ(s[1].w1, 0.0);
      EXPECT_EQ(s[1].w2, f.v2);
    } else {
      EXPECT_EQ(s[0].w2, f.v2);
    }
  }
}

TEST(AwBalkenTitel, LoadCaseAndSuperpositionTitles) {
  EXPECT_EQ(kausw::titel_lastfall(5, 1), "Balkenmomente My(kNm), Lastfall 1 ,GZG");
  EXPECT_EQ(kausw::titel_lastfall(1, 12), kbase::L1("Balkenkräfte Nx(kN), Lastfall 12 ,GZG"));
  EXPECT_EQ(kausw::titel_lastfall(8, 2), "Balkenmomente Mz+N*e_z(kNm), Lastfall 2 ,GZG");
  EXPECT_EQ(kausw::titel_ueberlagerung(9, 5), kbase::L1("Schnittkräfte für LFK max.My, zug.My(kNm), GZT"));
  EXPECT_EQ(kausw::titel_ueberlagerung(4, 2), kbase::L1("Schnittkräfte für LFK min.Vy, zug.Vy(kN), GZT"));
  // Mye and Mze take My and Mz; their ordinates those of My and Mz.
  EXPECT_EQ(kausw::balken_komponente(7), 5);
  EXPECT_EQ(kausw::balken_komponente(8), 6);
  for (I8 a : {2, 6, 8}) EXPECT_TRUE(kausw::ordinate_lokal_y(a)) << a;
  for (I8 a : {1, 3, 4, 5, 7}) EXPECT_FALSE(kausw::ordinate_lokal_y(a)) << a;
}

// One member of 4 with Mz +6 at the start and -2 at the end (plan view,
// local y = global y): the start line, the two pieces meeting on the base
// line at 3 (0.75 of the interval), the end line, the base line; colours by
// sign, the values as the edge-value command reads them.
TEST_F(AwBalkenModell, IntervalOfOppositeSignsDrawnInTwoColours) {
  modell(1, 1, 4.0);
  mom({mz(6), mz(-2)});
  ASSERT_EQ(kommando(22, "3 6 2 " + platz() + " 2 3"), 0) << awb_gezeigt();
  const auto k = awb_kanten();
  ASSERT_EQ(k.size(), 5u);
  const double o = 0.004, F = 4.0 / 6.0 / 10.0;
  struct Soll {
    double x1, y1, x2, y2;
    double w1, w2;
    I8 farbe;
  } soll[] = {{0, o, 0, o - 6 * F, 0, 6, 964},
              {0, o - 6 * F, 3, o, 6, 0, 964},
              {3, o, 4, o + 2 * F, 0, -2, 962},
              {4, o + 2 * F, 4, o, -2, 0, 962}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(k[i].werte);
    EXPECT_NEAR(k[i].x1, soll[i].x1, 1e-9);
    EXPECT_NEAR(k[i].y1, soll[i].y1, 1e-9);
    EXPECT_NEAR(k[i].x2, soll[i].x2, 1e-9);
    EXPECT_NEAR(k[i].y2, soll[i].y2, 1e-9);
    EXPECT_NEAR(k[i].w1, soll[i].w1, 1e-6);
    EXPECT_NEAR(k[i].w2, soll[i].w2, 1e-6);
    EXPECT_EQ(k[i].farbe, soll[i].farbe);
  }
  // The base line, plain, in colour 961.
  EXPECT_FALSE(k[4].werte);
  EXPECT_EQ(k[4].farbe, 961);
  EXPECT_NEAR(k[4].y1, o, 1e-12);
  EXPECT_NEAR(k[4].y2, o, 1e-12);
  const auto t = awb_texte();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], "Balkenmomente Mz(kNm), Lastfall 1 ,GZG");
}

// Members of 30 intervals: every station is drawn, and the second member
// reads its own records (100 + s), not those its neighbour left unread.
TEST_F(AwBalkenModell, MembersOfManyIntervalsKeepTheirRecords) {
  modell(2, 30, 3.0);
  std::vector<std::array<float, 6>> s;
  for (int e = 0; e < 2; ++e)
    for (int st = 0; st <= 30; ++st) s.push_back(mz(float(100 * e + st + 1)));
  mom(s);
  ASSERT_EQ(kommando(22, "3 6 2 " + platz() + " 2 3"), 0);
  std::vector<double> zweites;
  for (const auto& k : awb_kanten())
    if (k.werte && k.x1 >= 3.0 - 1e-9 && k.x2 >= 3.0 - 1e-9 && std::fabs(k.x2 - k.x1) > 1e-9)
      zweites.push_back(k.w1);
  ASSERT_EQ(zweites.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(zweites[std::size_t(i)], 101 + i, 1e-6) << i;
}

// "Mze": offered for a load case, drawn as Mz (the beam data hold no y
// eccentricity) under its own title.
TEST_F(AwBalkenModell, MzeDrawsMzUnderItsOwnTitle) {
  modell(1, 2, 4.0);
  mom({mz(1), mz(5), mz(3)});
  ASSERT_EQ(kommando(22, "3 8 2 " + platz() + " 2 3"), 0);
  std::vector<double> werte;
  for (const auto& k : awb_kanten())
    if (k.werte && std::fabs(k.x2 - k.x1) > 1e-9) werte.push_back(k.w2);
  EXPECT_EQ(werte, (std::vector<double>{5, 3}));
  const auto t = awb_texte();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], "Balkenmomente Mz+N*e_z(kNm), Lastfall 1 ,GZG");
}

// A model without beams: nothing to draw, the command fails.
TEST_F(AwBalkenModell, ModelWithoutBeamsFails) {
  modell(1, 1, 4.0, 1, 13);
  mom({mz(6), mz(-2)});
  EXPECT_EQ(kommando(22, "3 6 2 " + platz()), 1);
  EXPECT_TRUE(gezeigt("bthkraft, max_k = 0"));
  EXPECT_TRUE(awb_kanten().empty());
}

// The superposition: each station draws the chosen extreme's record (max
// My, record 9: My = 90), the scale takes the largest of all twelve.
TEST_F(AwBalkenModell, SuperpositionDrawsTheChosenExtreme) {
  modell(1, 1, 4.0);
  std::array<std::array<float, 9>, 12> st{};
  for (int r = 0; r < 12; ++r) st[std::size_t(r)][4] = float(10 * (r + 1));
  blu(AUSW_ZUSTAND.modell_stempel, {st, st});
  mom({mz(0), mz(0)});
  ASSERT_EQ(kommando(22, "2 9 5 " + platz() + " 2 3"), 0) << awb_gezeigt();
  std::vector<double> werte;
  for (const auto& k : awb_kanten())
    if (k.werte && std::fabs(k.x2 - k.x1) > 1e-9) werte.push_back(k.w1), werte.push_back(k.w2);
  EXPECT_EQ(werte, (std::vector<double>{90, 90}));
  // Seen in the plan, My (local z) lies on the beam: its length is 90/120
  // of a tenth of the diagonal along z, not visible in x-y.
  const auto t = awb_texte();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], kbase::L1("Schnittkräfte für LFK max.My, zug.My(kNm), GZT"));
}

// A beam design file of another model (its stamp differs in the
// hundredths, record 2) is refused by both commands: "Falsches Datum",
// status 1, nothing drawn.
TEST_F(AwBalkenModell, DesignFileOfAnotherModelRefused) {
  modell(1, 1, 4.0, 2);
  std::array<std::array<float, 9>, 12> st{};
  st[0][6] = 3.5f;
  auto stempel = AUSW_ZUSTAND.modell_stempel;
  stempel[7] += 1;
  blu(stempel, {st, st});
  EXPECT_EQ(kommando(22, "1 1 " + platz()), 1);
  EXPECT_TRUE(gezeigt("Falsches Datum"));
  EXPECT_TRUE(awb_kanten().empty());
  dtest::geschrieben.clear();
  kausw::BEZUGSMARKE = {};
  EXPECT_EQ(kommando(50, platz() + " 3 9 5"), 1);
  EXPECT_TRUE(gezeigt("Falsches Datum"));
  EXPECT_TRUE(awb_texte().empty());
  // The same file with the model's stamp: the bottom reinforcement drawn,
  // then "Art" again with the top one preselected (cancelled).
  blu(AUSW_ZUSTAND.modell_stempel, {st, st});
  dtest::geschrieben.clear();
  kausw::BEZUGSMARKE = {};
  ASSERT_EQ(kommando(22, "1 1 " + platz() + " 2 3 ]"), 0);
  std::vector<double> werte;
  for (const auto& k : awb_kanten())
    if (k.werte && std::fabs(k.x2 - k.x1) > 1e-9) werte.push_back(k.w1);
  EXPECT_EQ(werte, (std::vector<double>{3.5}));
}

// Command 50: the value of largest magnitude of each member at its middle,
// one decimal.
TEST_F(AwBalkenModell, NumberOfLargestMagnitudeAtTheMiddle) {
  modell(2, 2, 4.0);
  mom({mz(10), mz(-12.5), mz(3), mz(1), mz(2), mz(0.25)});
  ASSERT_EQ(kommando(50, platz() + " 6 2 3"), 0);
  std::vector<std::pair<std::string, double>> t;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") t.push_back({std::string(kbase::trim_right(e.text)), e.werte[0]});
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[0].first, "-12.5");
  EXPECT_NEAR(t[0].second, 2.0, 1e-9);
  EXPECT_EQ(t[1].first, "2.0");
  EXPECT_NEAR(t[1].second, 6.0, 1e-9);
}

// The same beam in 4 members of 10 intervals, its element results laid
// out as the solver writes them (My = 4 x (6 - x)), seen from the side:
// 44 stations, the midspan ordinate 0.6 (a tenth of the diagonal) below
// the base line.
TEST_F(AwBalkenModell, TenIntervalsOfTheSimplySupportedBeam) {
  modell(4, 10, 1.5);
  std::vector<std::array<float, 6>> s;
  for (int e = 0; e < 4; ++e)
    for (int st = 0; st <= 10; ++st) {
      const double x = 1.5 * e + 0.15 * st;
      s.push_back({0, 0, 0, 0, float(4.0 * x * (6.0 - x)), 0});
    }
  mom(s);
  ASSERT_EQ(AUSW_ZUSTAND.nelemt(), 44);
  AUSW_ZUSTAND.yb = -1.0;
  ASSERT_EQ(kommando(22, "3 5 2 3 0 2 3"), 0) << awb_gezeigt();
  std::vector<double> x, w;
  double basis = 1.0, mitte = 0.0;
  for (const auto& k : awb_kanten()) {
    if (!k.werte) {
      basis = k.y1;
      continue;
    }
    if (std::fabs(k.x2 - k.x1) < 1e-9) continue;
    x.push_back(k.x1), w.push_back(k.w1);
    if (std::fabs(k.x1 - 3.0) < 1e-9) mitte = k.y1;
  }
  ASSERT_EQ(x.size(), 40u);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(w[i], 4.0 * x[i] * (6.0 - x[i]), 1e-4) << x[i];
  EXPECT_NEAR(w[10], 27.0, 1e-4);
  EXPECT_NEAR(w[20], 36.0, 1e-4);
  EXPECT_NEAR(basis - mitte, 0.6, 1e-9);
  // A section line through the diagram reads its value edges.
  kausw::Schnittpunkte sp;
  ASSERT_EQ(kausw::schnitt_sammeln(1.0, -1.0, 1.0, 1.0, sp), 0);
  ASSERT_EQ(sp.wert.size(), 1u);
  const double a = 4 * 0.9 * 5.1, b = 4 * 1.05 * 4.95;
  EXPECT_NEAR(sp.wert[0], a + (b - a) * (0.1 / 0.15), 1e-4);
}

#ifdef WINSULM_EXE

namespace {

class AwBalkenLauf : public AwBalkenModell {
 protected:
  void SetUp() override {
    AwBalkenModell::SetUp();
    awb_schreiben(ordner / "balken.slm", awbalken::slm(-8.0));
    awb_schreiben(ordner / "balken.slmz", awbalken::slmz());
    ASSERT_EQ(sulmlauf::rechnen(ordner, "balken"), 0) << sulmlauf::lesen(ordner / "balken.inf");
    ASSERT_EQ(AUSW_OEFFNEN((ordner / "balken").string()), 0);
  }
  void TearDown() override {
    kausw::dateien_schliessen();
    AUSW_FREIGEBEN();
    AwBalkenModell::TearDown();
  }
};

}  // namespace

// My of load case 1 seen from the side (view from -y: picture y = z): the
// stations 4 x (6 - x) at the member ends, the midspan ordinate a tenth of
// the diagonal (0.6) from the base line, the title; then command 50 writes
// the largest value of each member.
TEST_F(AwBalkenLauf, SimplySupportedBeamUnderUniformLoad) {
  auto& z = AUSW_ZUSTAND;
  ASSERT_EQ(z.nelemt(), 8);
  ASSERT_NEAR(z.diagonale, 6.0, 1e-12);
  z.xb = 0.0, z.yb = -1.0, z.zb = 0.0;
  ASSERT_EQ(kommando(22, "3 5 2 20 10 20 5"), 0) << awb_gezeigt();
  std::vector<std::pair<double, double>> stationen;  // picture x, value
  double basis_y = 0.0, mitte_y = 0.0;
  for (const auto& k : awb_kanten()) {
    if (!k.werte) {
      basis_y = k.y1;
      continue;
    }
    if (std::fabs(k.x2 - k.x1) < 1e-9) continue;  // start and end lines
    stationen.push_back({k.x1, k.w1});
    stationen.push_back({k.x2, k.w2});
    if (std::fabs(k.x1 - 20.0) < 1e-6) mitte_y = k.y1;
  }
  ASSERT_GE(stationen.size(), 8u);
  for (const auto& [x, w] : stationen) {
    const double xm = x - 17.0;  // the picture's centre (3, 0) placed at (20, 10)
    EXPECT_NEAR(w, 4.0 * xm * (6.0 - xm), 1e-4) << xm;
  }
  EXPECT_NEAR(std::fabs(mitte_y - basis_y), 0.6, 1e-6);
  auto t = awb_texte();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], "Balkenmomente My(kNm), Lastfall 1 ,GZG");

  ASSERT_EQ(kommando(50, "1 5 20 4"), 0);
  std::vector<std::string> zahlen;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") zahlen.push_back(std::string(kbase::trim_right(e.text)));
  ASSERT_EQ(zahlen.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(zahlen.begin(), zahlen.begin() + 4),
            (std::vector<std::string>{"27.0", "36.0", "36.0", "27.0"}));
  EXPECT_EQ(zahlen[4], "Balkenmomente My(kNm), Lastfall 1 ,GZG");

  // A section beside it through value edges of a contour plot.
  for (int i = 0; i < 4; ++i) {
    I8 p[2]{}, n = 0;
    double x[2] = {30, 34}, y[2] = {i / 3.0, i / 3.0};
    const I8 iw[3] = {1, 0, 0};
    const double rw[2] = {-360.0 + 240 * i, -360.0 + 240 * i};
    ASSERT_EQ(KANTEW(n, p, x, y, iw, rw), 0);
  }
  ASSERT_EQ(kommando(28, "32.1 -0.5 32.1 1.5 ]"), 0);
  EXPECT_EQ(std::count_if(ztest::dxf.begin(), ztest::dxf.end(), [](const auto& e) { return e.art == "HATCH"; }), 4);
}

#endif
