// The crack pattern drawn from hand-made result records: the smeared crack
// models, the masonry models' symbols, the result points of sub-cells in
// record order, the layered plate's chosen layer, damaged files, and the
// command's load step and missing file.
#include "fe/auswertung/risse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"
#include "tests/drawing/zeichentest.h"
#include "tests/testordner.h"

namespace {

using I8 = std::int64_t;
using Linie = std::tuple<double, double, double, double>;
constexpr std::size_t kRissL = 80;

// One result record of kRissL bytes, written field by field.
struct RissSatz {
  unsigned char b[kRissL] = {};
  RissSatz& real(std::size_t at, float v) {
    std::memcpy(b + at, &v, 4);
    return *this;
  }
  RissSatz& ganz(std::size_t at, std::int32_t v) {
    std::memcpy(b + at, &v, 4);
    return *this;
  }
  RissSatz& kurz(std::size_t at, std::int16_t v) {
    std::memcpy(b + at, &v, 2);
    return *this;
  }
  RissSatz& text(std::size_t at, const char* t) {
    std::memcpy(b + at, t, 10);
    return *this;
  }
};

// A smeared-crack record of a plane-stress point: angle, crack texts,
// strains.
RissSatz riss_verschmiert(float theta, const char* t1, float e1, const char* t2, float e2) {
  return RissSatz{}.real(20, theta).text(24, t1).text(34, t2).real(52, e1).real(56, e2);
}
const char* const kRissText = "   cracked";
const char* const kHeilText = " uncracked";

class AwRissBild : public ztest::ZeichenTest {
 protected:
  std::string datei_;
  void SetUp() override {
    ZeichenTest::SetUp();
    SAVE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    auto& s = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    // One quadrilateral (0, 0)..(2, 2), nodes counter-clockwise, and a
    // fifth node at its centre for the layered plate.
    m.x = {0, 0, 2, 2, 0, 1}, m.y = {0, 0, 0, 2, 2, 1}, m.z = {0, 0, 0, 0, 0, 0};
    m.xp = m.x, m.yp = m.y;
    m.inz = {0, 1, 2, 3, 4};
    m.ipoint = {0, 1, 5};
    m.gpoint = {0, 1, 2};
    m.numegr = {0, 1, 1};
    m.groups_to_plot = {0, 1};
    m.element_typ_ld = 1;
    m.element_typ = {0, 4};
    s.db_kopf[1] = 5;
    s.db_kopf[9] = 1;
    s.db_kopf[48] = 1;
    s.ngroups_to_plot = 1;
    s.diagonale = 10.0;  // crack lines 0.2 to either side
    s.min_dehnung = 0.001;
    s.mom_recl = static_cast<I8>(kRissL);
    scheibe(3);
    datei_ = testhilfe::prozessordner() + "awriss.mom";
  }
  void TearDown() override {
    kbase::unit_close(2);
    RESTORE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    ZeichenTest::TearDown();
  }
  // Group 1 a plane-stress group of the material model, order 2, one cell.
  static void scheibe(I8 modell, I8 zellen = 1) {
    auto& p = AUSW_GRUPPEN.npar[1];
    p = {};
    p[1] = 2, p[4] = 2, p[6] = 2, p[7] = modell, p[10] = zellen, p[16] = 1;
  }
  // The records as the element result file on unit 2; R records a step.
  void mom(const std::vector<RissSatz>& saetze, I8 je_schritt) {
    {
      std::ofstream f(datei_, std::ios::binary | std::ios::trunc);
      for (const auto& s : saetze) f.write(reinterpret_cast<const char*>(s.b), kRissL);
    }
    AUSW_ZUSTAND.db_kopf[14] = je_schritt;
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::old_file;
    o.record_length = kRissL;
    ASSERT_EQ(kbase::unit_open(2, datei_, o), 0);
  }
  static std::vector<Linie> linien() {
    std::vector<Linie> l;
    auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
    for (I8 z : zeilen(kdb::TYP_KANTE)) {
      const I8 a = E_FELD.I(z, 7), b = E_FELD.I(z, 8);
      l.emplace_back(r(P_FELD.X(a)), r(P_FELD.Y(a)), r(P_FELD.X(b)), r(P_FELD.Y(b)));
    }
    return l;
  }
  static I8 farbe(I8 zeile) {
    I8 c = 0;
    Q_LCOLOR(c, E_FELD.I(zeile, 2));
    return c;
  }
  static std::string fehlerdatei() {
    std::ifstream f(kdialog::fehlerdatei_pfad());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
};

// The four Gauss points of the quadrilateral in record order (xi outer, eta
// inner; corner 1 at xi = eta = 1): x = 1 - xi, y = 1 - eta.
constexpr double kRissG = 0.5773502691896258;
const double kRissPx[4] = {1 + kRissG, 1 + kRissG, 1 - kRissG, 1 - kRissG}, kRissPy[4] = {1 + kRissG, 1 - kRissG, 1 + kRissG, 1 - kRissG};

Linie riss_um(double x, double y, double dx, double dy) {
  auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
  return {r(x + dx), r(y + dy), r(x - dx), r(y - dy)};
}

TEST_F(AwRissBild, SmearedCracksAcrossTheCrackedDirections) {
  mom({riss_verschmiert(0, kRissText, 0.002f, kHeilText, 0),          // direction 1: vertical
       riss_verschmiert(0, kRissText, 0.0005f, kRissText, 0.003f),    // 1 below the minimum strain; 2 horizontal
       riss_verschmiert(0, kHeilText, 0.01f, "    closed", 0.01f),  // nothing
       riss_verschmiert(30, kHeilText, 0, kRissText, 0.001f)},         // 2 at 30 degrees, strain at the minimum
      4);
  ASSERT_EQ(CRACK(1), 0);
  const double c = 0.2 * std::cos(30 * 0.017453292519943295), s = 0.2 * std::sin(30 * 0.017453292519943295);
  EXPECT_EQ(linien(), (std::vector<Linie>{riss_um(kRissPx[0], kRissPy[0], 0, -0.2), riss_um(kRissPx[1], kRissPy[1], 0.2, 0),
                                          riss_um(kRissPx[3], kRissPy[3], c, s)}));
}

// An axisymmetric point of the smeared-crack models as the solver writes
// it: four stresses, s1, s2, the angle, three crack texts (the hoop
// direction third), three state words, the two principal strains.
RissSatz riss_rotation(float theta, const char* t1, float e1, const char* t2, float e2, const char* t3) {
  return RissSatz{}
      .real(0, 1.5f).real(4, 2.5f).real(8, 0.5f).real(12, 3.5f).real(16, 2.5f).real(20, 1.5f)
      .real(24, theta).text(28, t1).text(38, t2).text(48, t3)
      .ganz(58, 100).ganz(62, 100).ganz(66, 100)
      .real(70, e1).real(74, e2);
}

// Axisymmetric groups (word 4 = 0) of models 3, 4 and 10 carry the hoop
// direction's text and state word before the strains; the hoop direction
// itself draws nothing. Model 6 writes its two steel stresses before the
// strains (a steel stress of 0 there must not decide).
TEST_F(AwRissBild, RecordLayoutsOfAxisymmetricGroupsAndModel6) {
  const std::vector<RissSatz> punkte = {
      riss_rotation(90, kRissText, 0.002f, kHeilText, 0.01f, kRissText),    // 1 at 90 degrees: horizontal
      riss_rotation(90, kRissText, 0.0005f, kRissText, 0.003f, kHeilText),  // 1 below the minimum; 2 vertical
      riss_rotation(0, kHeilText, 0.01f, "    closed", 0.01f, kRissText),   // only the hoop direction cracked
      riss_rotation(0, kRissText, 0.001f, kHeilText, 0, kHeilText)};        // 1 at the minimum: vertical
  const std::vector<Linie> erwartet = {riss_um(kRissPx[0], kRissPy[0], 0.2, 0), riss_um(kRissPx[1], kRissPy[1], 0, 0.2),
                                       riss_um(kRissPx[3], kRissPy[3], 0, -0.2)};
  for (const I8 modell : {3, 4, 10}) {
    SCOPED_TRACE(modell);
    E_FELD.clear();
    P_FELD.clear();
    kbase::unit_close(2);
    scheibe(modell);
    AUSW_GRUPPEN.npar[1][4] = 0;
    mom(punkte, 4);
    ASSERT_EQ(CRACK(1), 0);
    EXPECT_EQ(linien(), erwartet);
    // The same records in a plane group are read in the plane layout:
    // nothing there reads as cracked.
    E_FELD.clear();
    P_FELD.clear();
    AUSW_GRUPPEN.npar[1][4] = 2;
    ASSERT_EQ(CRACK(1), 0);
    EXPECT_TRUE(linien().empty());
  }
  E_FELD.clear();
  P_FELD.clear();
  kbase::unit_close(2);
  scheibe(6);
  mom({riss_verschmiert(0, kRissText, 0.0f, kHeilText, 0.0f).real(60, 0.002f), RissSatz{}, RissSatz{}, RissSatz{}}, 4);
  ASSERT_EQ(CRACK(1), 0);
  EXPECT_EQ(linien(), (std::vector<Linie>{riss_um(kRissPx[0], kRissPy[0], 0, -0.2)}));
}

// Masonry: vertical, horizontal and 15-degree symbols by the state codes,
// the last two in their own presets. Model 9 with state 10 holds nothing
// that decides a line: it draws none.
TEST_F(AwRissBild, MasonrySymbolsByStateCode) {
  const double c = 0.2 * 0.9659258, s = 0.2 * 0.2588190;
  struct Fall {
    I8 modell;
    RissSatz satz;
    std::vector<std::pair<Linie, I8>> linien;  // at the first point, with colour
  };
  const Linie senk = riss_um(kRissPx[0], kRissPy[0], 0, -0.2), waag = riss_um(kRissPx[0], kRissPy[0], -0.2, 0),
              schraeg = riss_um(kRissPx[0], kRissPy[0], -c, -s);
  const std::vector<Fall> faelle = {
      {16, RissSatz{}.ganz(24, 92), {{senk, 1}}},
      {16, RissSatz{}.ganz(24, 91), {{waag, 2}}},
      {16, RissSatz{}.ganz(24, 10).real(0, 1).real(4, -1), {{senk, 1}}},
      {16, RissSatz{}.ganz(24, 10).real(0, 0).real(4, 0), {{senk, 1}, {waag, 2}}},
      {16, RissSatz{}.ganz(24, 42), {{schraeg, 4}}},
      {16, RissSatz{}.ganz(24, 20), {}},
      {9, RissSatz{}.ganz(48, 10), {}},
      {9, RissSatz{}.ganz(48, 92), {{senk, 1}}},
      {9, RissSatz{}.ganz(36, 1), {{senk, 1}}},
      {9, RissSatz{}.ganz(40, 2).ganz(44, -1), {{waag, 2}, {schraeg, 4}}},
      {9, RissSatz{}.ganz(48, 90), {{schraeg, 4}}},
  };
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    SCOPED_TRACE(i);
    E_FELD.clear();
    P_FELD.clear();
    kbase::unit_close(2);
    scheibe(faelle[i].modell);
    SV_KAATT(1, 1, 1);
    mom({faelle[i].satz, RissSatz{}, RissSatz{}, RissSatz{}}, 4);
    ASSERT_EQ(CRACK(1), 0);
    const auto l = linien();
    const auto z = zeilen(kdb::TYP_KANTE);
    ASSERT_EQ(l.size(), faelle[i].linien.size());
    for (std::size_t k = 0; k < l.size(); ++k) {
      EXPECT_EQ(l[k], faelle[i].linien[k].first) << k;
      EXPECT_EQ(farbe(z[k]), faelle[i].linien[k].second) << k;
    }
  }
}

// Two sub-cells a direction, order 2: 16 points a step, sub-cell along xi,
// sub-cell along eta, Gauss point along xi, Gauss point along eta; step 2
// starts behind the 16 records of step 1.
TEST_F(AwRissBild, SubCellPointsInRecordOrderAndSecondStep) {
  scheibe(3, 2);
  std::vector<RissSatz> s(16);
  for (auto& x : s) x = riss_verschmiert(0, kRissText, 0.01f, kHeilText, 0);
  s.resize(32, RissSatz{});
  mom(s, 16);
  ASSERT_EQ(CRACK(1), 0);
  std::vector<Linie> erwartet;
  for (int ci = 1; ci <= 2; ++ci)
    for (int cj = 1; cj <= 2; ++cj)
      for (double gx : {-kRissG, kRissG})
        for (double gy : {-kRissG, kRissG}) {
          const double xi = -1 + (2.0 * ci - 1) / 2 + gx / 2, eta = -1 + (2.0 * cj - 1) / 2 + gy / 2;
          erwartet.push_back(riss_um(1 - xi, 1 - eta, 0, -0.2));
        }
  EXPECT_EQ(linien(), erwartet);
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(CRACK(2), 0);
  EXPECT_TRUE(linien().empty());
}

TEST_F(AwRissBild, GroupWithoutResultsReadsNothingAndTruncatedFileFails) {
  AUSW_GRUPPEN.npar[1][16] = 0;
  mom({}, 4);
  EXPECT_EQ(CRACK(1), 0);
  EXPECT_TRUE(linien().empty());
  // Two of the four records: the first crack stays drawn, the third record
  // is reported.
  kbase::unit_close(2);
  AUSW_GRUPPEN.npar[1][16] = 1;
  mom({riss_verschmiert(0, kRissText, 0.01f, kHeilText, 0), RissSatz{}}, 4);
  FEHLERDATEI_START();
  EXPECT_EQ(CRACK(1), 1);
  EXPECT_EQ(linien().size(), 1u);
  const std::string f = fehlerdatei();
  EXPECT_NE(f.find("FEHLER in CRACK beim Lesen von rec"), std::string::npos) << f;
  EXPECT_NE(f.find("           3"), std::string::npos) << f;
  EXPECT_NE(f.find("<AUSW> CRACK"), std::string::npos) << f;
}

// A layered plate: a triangle first (f + 2 records passed over), then the
// quadrilateral with two concrete layers and the one steel layer of its
// section: four records a point, the chosen layer 2 read.
TEST_F(AwRissBild, LayeredPlateChosenLayerAndSectionSteel) {
  auto& s = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  m.inz = {0, 1, 2, 3, 1, 2, 3, 4, 5};
  m.ipoint = {0, 1, 4, 9};
  m.gpoint = {0, 1, 3};
  s.db_kopf[48] = 2;
  auto& p = AUSW_GRUPPEN.npar[1];
  p = {};
  p[1] = 19, p[3] = 1, p[4] = 2, p[6] = 2, p[7] = 3, p[10] = 1, p[16] = 1;
  const std::string sul = testhilfe::prozessordner() + "awriss.sul";
  std::filesystem::remove(sul);
  ASSERT_EQ(FMOPEN(sul, 1, 180, 512, "UNKNOWN"), 0);
  ASSERT_EQ(FMINIT(1, 1), 0);
  // Section: seven concrete values, the steel layer count, one layer.
  const double schnitt[12] = {25000, 3e7, 0, 0.0021, 0.0035, 2e8, 5e5, 1, -0.07, 5e-4, 0, 0};
  const I8 nummern[2] = {1, 1};
  ASSERT_EQ(FMPUTD(schnitt, 12, 3 + 2, 1), 0);
  ASSERT_EQ(FMPUTI(nummern, 2, 3 + 6, 1), 0);
  s.fm_datei = 1;
  m.gruppen_schluessel = {0, 3};
  auto lage = [](float theta, std::int16_t c1, float a, std::int16_t c2, float b) {
    return RissSatz{}.real(20, theta).real(24, a).real(28, b).kurz(32, c1).kurz(34, c2);
  };
  std::vector<RissSatz> r(4 + 16);
  // Layer 1 of point 1 cracked (not the chosen layer).
  r[4] = lage(0, 4, 0.01f, 0, 0);
  r[4 + 1] = lage(90, 4, 0.002f, 0, 0);     // point 1: across 0 degrees
  r[4 + 5] = lage(0, 5, 0.0005f, 4, 0.01f);  // point 2: direction 1 below the minimum; 2 at 0 degrees
  r[4 + 9] = lage(0, 3, 0.01f, 0, 0);        // point 3: state 3 is not cracked
  mom(r, 20);
  dtest::zeile("");
  dtest::antworten = {dtest::text("2")};
  ASSERT_EQ(CRACK(1), 0);
  EXPECT_EQ(s.lamelle, 2);
  // Points with corner 1 at xi = eta = -1: x = 1 + xi, y = 1 + eta.
  EXPECT_EQ(linien(), (std::vector<Linie>{riss_um(1 - kRissG, 1 - kRissG, 0.2, 0), riss_um(1 - kRissG, 1 + kRissG, 0.2, 0)}));
  // Another material model: the layer is asked, nothing is drawn.
  E_FELD.clear();
  P_FELD.clear();
  p[7] = 2;
  dtest::zeile("");
  dtest::antworten = {dtest::text("1")};
  ASSERT_EQ(CRACK(1), 0);
  EXPECT_EQ(s.lamelle, 1);
  EXPECT_TRUE(linien().empty());
  FMCLOS(1);
}

// The command: without its result file two lines in the error file and no
// picture asked; a cancelled load step ends it with nothing drawn and the
// file closed.
TEST_F(AwRissBild, CommandMissingFileAndCancelledStep) {
  AUSW_DATEINAMEN.basis = kbase::pad(testhilfe::prozessordner() + "awriss_fehlt", 1024);
  std::filesystem::remove(testhilfe::prozessordner() + "awriss_fehlt.mom");
  AUSW_ZUSTAND.db_kopf[5] = 1;
  FEHLERDATEI_START();
  EXPECT_EQ(AWCRACK(), 1);
  const std::string f = fehlerdatei();
  EXPECT_NE(f.find(" ERROR subroutine AWCRACK"), std::string::npos) << f;
  EXPECT_NE(f.find(" Kann Spannungsdatei nicht "), std::string::npos) << f;
  EXPECT_FALSE(kbase::unit_connected(2));

  AUSW_DATEINAMEN.basis = kbase::pad(testhilfe::prozessordner() + "awriss", 1024);
  mom({riss_verschmiert(0, kRissText, 0.01f, kHeilText, 0)}, 4);
  kbase::unit_close(2);
  AUSW_ZUSTAND.db_kopf[5] = 3;
  dtest::zeile("");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(AWCRACK(), 0);
  EXPECT_TRUE(linien().empty());
  EXPECT_FALSE(kbase::unit_connected(2));
}

TEST(AwRissGauss, AbscissaeAndOrdersByLayout) {
  double x[6];
  ASSERT_EQ(kausw::gauss_abszissen(3, x), 3);
  EXPECT_NEAR(x[0], -std::sqrt(0.6), 1e-15);
  EXPECT_EQ(x[1], 0.0);
  EXPECT_EQ(kausw::gauss_abszissen(0, x), 0);
  EXPECT_EQ(kausw::gauss_abszissen(7, x), 0);
  ASSERT_EQ(kausw::gauss_abszissen(2, x), 2);
  EXPECT_NEAR(x[1], 1.0 / std::sqrt(3.0), 1e-15);
  EXPECT_EQ(x[0], -x[1]);
  struct Fall {
    I8 code, xi, eta;
  };
  for (const Fall f : {Fall{10, 3, 2}, Fall{12, 2, 3}, Fall{14, 2, 3}, Fall{15, 3, 1}, Fall{16, 1, 3}, Fall{18, 0, 3},
                       Fall{4, 3, 3}, Fall{11, 3, 3}}) {
    I8 a = 0, b = 0;
    kausw::gauss_ordnungen(f.code, 3, a, b);
    EXPECT_EQ(a, f.xi) << f.code;
    EXPECT_EQ(b, f.eta) << f.code;
  }
}

}  // namespace
