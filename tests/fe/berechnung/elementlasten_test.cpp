// Line loads as rows of single loads, area loads as element and node loads,
// the loads over no element listed, and the self-weight and element-load
// sections of the solver input.
#include "fe/berechnung/elementlasten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "platform/dienste.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"
#include "tests/testordner.h"

namespace elementlasten_test {

using I8 = std::int64_t;
namespace fs = std::filesystem;
constexpr I8 kLasten = FE_ARBEITSDATEIEN_t::einheit_lasten, kElementlasten = FE_ARBEITSDATEIEN_t::einheit_elementlasten;

std::vector<std::string> g_boxen;

struct Knotenlast {
  I8 punkt, fhg, lastfall;
  double wert;
};
struct Elementlast {
  I8 schluessel, element, typ, lastfall;
  double wert;
  I8 fhg;
};

class FeElementlasten : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    oeffnen(kLasten, "lasten.da1", FE_ARBEITSDATEIEN_t::satzlaenge);
    oeffnen(kElementlasten, "el-last.da1", FE_ARBEITSDATEIEN_t::satzlaenge_elementlast);
    FE_ARBEITSDATEIEN.knotenlasten = 0;
    kfe::lasten_ohne_element.clear();
    g_boxen.clear();
    kshell::meldung_haken = [](int, const std::string& t) { g_boxen.push_back(t); };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kbase::unit_close(static_cast<int>(kLasten), true);
    kbase::unit_close(static_cast<int>(kElementlasten), true);
    kfe::lasten_ohne_element.clear();
    FE_MODELL.FE_MODELLART = kfe::slm::kPlatte;
    FeTest::TearDown();
  }
  static void oeffnen(I8 einheit, const char* name, std::size_t laenge) {
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.record_length = laenge;
    o.status = kbase::unit_status::replace;
    ASSERT_EQ(kbase::unit_open(static_cast<int>(einheit), (fs::path(testhilfe::prozessordner()) / name).string(), o), 0);
  }
  // The point field's coordinates [1..], then the points given.
  void punkte(std::vector<std::pair<double, double>> dazu = {}) {
    px.assign(1, 0.0);
    py.assign(1, 0.0);
    for (I8 p = 1; p <= P_FELD.anzahl; ++p) px.push_back(P_FELD.X(p)), py.push_back(P_FELD.Y(p));
    for (auto [x, y] : dazu) px.push_back(x), py.push_back(y);
  }
  I8 letzter() const { return static_cast<I8>(px.size()) - 1; }
  static std::vector<Knotenlast> knotenlasten() {
    std::vector<Knotenlast> l;
    for (I8 k = 1; k <= FE_ARBEITSDATEIEN.knotenlasten; ++k) {
      Knotenlast s{};
      EXPECT_EQ(kfe::knotenlast_lesen(kLasten, k, s.punkt, s.fhg, s.lastfall, s.wert), 0);
      l.push_back(s);
    }
    return l;
  }
  static std::vector<Elementlast> elementlasten(I8 anzahl) {
    std::vector<Elementlast> l;
    for (I8 k = 1; k <= anzahl; ++k) {
      Elementlast s{};
      EXPECT_EQ(kfe::elementlast_lesen(kElementlasten, k, s.schluessel, s.element, s.typ, s.lastfall, s.wert, s.fhg),
                0);
      l.push_back(s);
    }
    return l;
  }
  // Sum, x and y moments of node loads.
  static void summen(const std::vector<Knotenlast>& l, std::size_t von, std::size_t bis, double& f, double& mx,
                     double& my) {
    f = mx = my = 0;
    for (std::size_t i = von; i < bis; ++i) {
      f += l[i].wert;
      mx += l[i].wert * P_FELD.X(l[i].punkt);
      my += l[i].wert * P_FELD.Y(l[i].punkt);
    }
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
  // Unit squares [x0, x0 + nx] x [y0, y0 + ny], row by row.
  static void gitter(double x0, double y0, int nx, int ny, double b = 1.0, double h = 1.0) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const double x = x0 + i * b, y = y0 + j * h;
        element({{x, y}, {x + b, y}, {x + b, y + h}, {x, y + h}});
      }
  }
  std::vector<double> px, py;
  dtest::Umgebung umgebung;
};

// A line load along y = 0 over elements one part wide each, so that every
// single load lands in its own element: their values and places from the
// four node loads of each.
struct LinienFall {
  const char* name;
  double laenge, abstand, q1, q2;
  std::vector<std::pair<double, double>> lasten;  // place along the line, value
};

const LinienFall kLinien[] = {
    {"3 kN/m over 2.2 m, spacing 0.5", 2.2, 0.5, 3, 3, {{0.275, 1.65}, {0.825, 1.65}, {1.375, 1.65}, {1.925, 1.65}}},
    {"2.5 parts go to 3", 1.25, 0.5, 6, 6, {{1.25 / 6, 2.5}, {0.625, 2.5}, {1.25 * 5 / 6, 2.5}}},
    {"shorter than the spacing", 0.04, 0.5, 10, 10, {{0.02, 0.4}}},
    {"trapezoid 2 to 4 kN/m", 1.0, 0.5, 2, 4, {{0.25, 1.25}, {0.75, 1.75}}},
};

class FeLinienlast : public FeElementlasten, public ::testing::WithParamInterface<LinienFall> {};

TEST_P(FeLinienlast, BecomesSingleLoads) {
  {
    const auto& f = GetParam();
    FE_GLOBALS.FE_LINIENLAST_ABSTAND = f.abstand;
    const int n = static_cast<int>(f.lasten.size());
    gitter(0, -0.5, n, 1, f.laenge / n);
    punkte({{0, 0}, {f.laenge, 0}});
    const I8 p2 = letzter(), p1 = p2 - 1;
    ASSERT_EQ(LINLAST(px.data(), py.data(), p1, p2, f.q1, f.q2, 0.02, 3, 2, kLasten, 0), 0);
    const auto l = knotenlasten();
    ASSERT_EQ(l.size(), 4 * f.lasten.size());
    for (std::size_t k = 0; k < f.lasten.size(); ++k) {
      double s = 0, mx = 0, my = 0;
      summen(l, 4 * k, 4 * k + 4, s, mx, my);
      EXPECT_NEAR(s, f.lasten[k].second, 1e-12) << k;
      EXPECT_NEAR(mx / s, f.lasten[k].first, 1e-12) << k;
      EXPECT_NEAR(my, 0, 1e-12);
      EXPECT_EQ(l[4 * k].fhg, 3);
      EXPECT_EQ(l[4 * k].lastfall, 2);
    }
    EXPECT_TRUE(kfe::lasten_ohne_element_melden());
    EXPECT_TRUE(g_boxen.empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Faelle, FeLinienlast, ::testing::ValuesIn(kLinien),
                         [](const auto& i) { return "Fall" + std::to_string(i.index); });

// Parts beyond the mesh are reported, listed in the warning box, and the
// write is not clean; the parts over the element are placed. A line of
// length 0 fails.
TEST_F(FeElementlasten, LineLoadPartsOverNoElementAreListed) {
  FE_GLOBALS.FE_LINIENLAST_ABSTAND = 0.5;
  gitter(0, -0.5, 1, 1);
  punkte({{-1, 0}, {2, 0}, {2, 0}});
  const I8 p3 = letzter();
  ASSERT_EQ(LINLAST(px.data(), py.data(), p3 - 2, p3 - 1, 2.0, 2.0, 0.02, 3, 4, kLasten, 0), 0);
  EXPECT_TRUE(gezeigt(" Fehler bei Linienlast <LINLAST>"));
  const auto l = knotenlasten();
  ASSERT_EQ(l.size(), 8u);
  double s = 0, mx = 0, my = 0;
  summen(l, 0, 8, s, mx, my);
  EXPECT_NEAR(s, 2.0, 1e-12);
  EXPECT_NEAR(mx, 1.0, 1e-12);
  ASSERT_EQ(kfe::lasten_ohne_element.size(), 4u);
  const double erwartet[] = {-0.75, -0.25, 1.25, 1.75};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(kfe::lasten_ohne_element[k].x, erwartet[k], 1e-12);
    EXPECT_NEAR(kfe::lasten_ohne_element[k].wert, 1.0, 1e-12);
    EXPECT_EQ(kfe::lasten_ohne_element[k].lastfall, 4);
    EXPECT_EQ(kfe::lasten_ohne_element[k].art, 2);
  }
  // A single load over no element goes into the same list. The box shows
  // what it holds, the error file all.
  FEHLERDATEI_START();
  kfe::last_ohne_element(1, 1, 7.5, -2, 12.5);
  EXPECT_FALSE(kfe::lasten_ohne_element_melden());
  ASSERT_EQ(g_boxen.size(), 1u);
  EXPECT_EQ(g_boxen[0], kbase::L1("Lasten über keinem Element, nicht berechnet:\n"
                                  "Linienlast LF 4: 1.000 bei x=-0.750 y=0.000\n"
                                  "Linienlast LF 4: 1.000 bei x=-0.250 y=0.000\n"
                                  "Linienlast LF 4: 1.000 bei x=1.250 y=0.000\n"
                                  "Linienlast LF 4: 1.000 bei x=1.750 y=0.000\n"
                                  "... und 1 weitere (Fehlerdatei)"));
  std::ifstream in(kdialog::fehlerdatei_pfad());
  const std::string datei((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(datei.find("Einzellast LF 1: 12.500 bei x=7.500 y=-2.000"), std::string::npos) << datei;

  EXPECT_EQ(LINLAST(px.data(), py.data(), p3 - 1, p3, 2.0, 2.0, 0.02, 3, 4, kLasten, 0), 1);
  EXPECT_TRUE(gezeigt("FEHLER in LINLAST"));
}

// A long list: as many lines as the box holds, the number of the rest, and
// all of them in the error file.
TEST_F(FeElementlasten, WarningBoxOfManyLoads) {
  FEHLERDATEI_START();
  for (int k = 0; k < 25; ++k) kfe::last_ohne_element(1, 1, k, 0, 1);
  EXPECT_FALSE(kfe::lasten_ohne_element_melden());
  ASSERT_EQ(g_boxen.size(), 1u);
  const std::string& box = g_boxen[0];
  EXPECT_EQ(box, kfe::lasten_ohne_element_text());
  EXPECT_LE(box.size(), 256u);
  EXPECT_NE(box.find("Einzellast LF 1: 1.000 bei x=3.000 y=0.000"), std::string::npos) << box;
  EXPECT_EQ(box.find("bei x=4.000"), std::string::npos) << box;
  EXPECT_NE(box.find("... und 21 weitere (Fehlerdatei)"), std::string::npos) << box;
  std::ifstream in(kdialog::fehlerdatei_pfad());
  const std::string datei((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(datei.find("Einzellast LF 1: 1.000 bei x=24.000 y=0.000"), std::string::npos);
}

// Convex polygon: the elements whose corners all lie in it get the load,
// one whose corner lies 0.5 m outside gets nothing; the same typed
// clockwise (as a mirror leaves it) loads the same elements.
TEST_F(FeElementlasten, ConvexAreaLoadOnCoveredElements) {
  gitter(0, 0, 2, 2);
  punkte({{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1.5}});
  const I8 l = letzter();
  for (const auto& polygon : {std::vector<I8>{0, l - 4, l - 3, l - 2, l - 1, l},
                              std::vector<I8>{0, l - 4, l, l - 1, l - 2, l - 3}}) {
    SCOPED_TRACE(polygon[2] == l ? "clockwise" : "counter-clockwise");
    std::vector<I8> marken(px.size());
    I8 zaehler = 0, neloads = 0;
    ASSERT_EQ(FLLAST(px.data(), py.data(), marken.data(), polygon.data(), 5, letzter(), 7.5, 3, 3, kElementlasten,
                     zaehler, neloads, 3, 0.02),
              0);
    ASSERT_EQ(zaehler, 2);
    EXPECT_EQ(neloads, 2);
    const auto e = elementlasten(2);
    for (I8 k = 0; k < 2; ++k) {
      EXPECT_EQ(e[std::size_t(k)].schluessel, 310);
      EXPECT_EQ(e[std::size_t(k)].element, k + 1);
      EXPECT_EQ(e[std::size_t(k)].typ, 3);
      EXPECT_EQ(e[std::size_t(k)].lastfall, 3);
      EXPECT_EQ(e[std::size_t(k)].wert, 7.5);
      EXPECT_EQ(e[std::size_t(k)].fhg, 3);
    }
  }
}

// Any polygon over a 3 x 3 mesh of unit squares (amplitude 10): the
// elements inside get element loads, the partly covered ones node loads of
// the covered area at its centroid; nothing is lost, whichever way round
// the polygon is typed (each case also with its points reversed, the first
// staying first, as a mirrored copy keeps them).
struct FlaechenFall {
  const char* name;
  std::vector<std::pair<double, double>> polygon;
  std::vector<I8> elemente;       // ordinals with an element load
  double kraft, mx, my;           // node loads: sum and moments
  std::size_t knotenlasten;
};

const FlaechenFall kFlaechen[] = {
    {"concave L", {{0, 0}, {3, 0}, {3, 1.5}, {1.5, 1.5}, {1.5, 3}, {0, 3}}, {1, 2, 3, 4, 7}, 17.5, 29.375, 29.375, 12},
    {"one element exactly", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}, 10, 5, 5, 4},
    {"clockwise inside an element", {{0.2, 0.2}, {0.2, 0.8}, {0.8, 0.8}, {0.8, 0.2}}, {}, 3.6, 1.8, 1.8, 4},
    {"triangle over partly covered elements", {{0.5, 0.5}, {2.5, 0.5}, {0.5, 2.5}}, {}, 20, 70.0 / 3, 70.0 / 3, 24},
    {"whole mesh and beyond", {{-1, -1}, {4, -1}, {4, 4}, {-1, 4}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, 0, 0},
};

class FeFlaechenlast : public FeElementlasten, public ::testing::WithParamInterface<FlaechenFall> {
 protected:
  void pruefen(const FlaechenFall& f, const std::vector<I8>& polygon, I8 n);
};

TEST_P(FeFlaechenlast, OnAnyPolygon) {
  {
    const auto& f = GetParam();
    SCOPED_TRACE(f.name);
    gitter(0, 0, 3, 3);
    punkte(f.polygon);
    const I8 n = static_cast<I8>(f.polygon.size());
    for (bool umgekehrt : {false, true}) {
      SCOPED_TRACE(umgekehrt ? "reversed" : "as typed");
      std::vector<I8> polygon = {0, letzter() - n + 1};
      for (I8 i = 2; i <= n; ++i) polygon.push_back(umgekehrt ? letzter() + 2 - i : letzter() - n + i);
      FE_ARBEITSDATEIEN.knotenlasten = 0;
      pruefen(f, polygon, n);
    }
  }
}

void FeFlaechenlast::pruefen(const FlaechenFall& f, const std::vector<I8>& polygon, I8 n) {
  {
    I8 zaehler = 0, neloads = 0, status = 7;
    FLLAST3(px.data(), py.data(), polygon.data(), n, 10.0, 2, 3, kElementlasten, kLasten, zaehler, neloads, 3,
            status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(zaehler, static_cast<I8>(f.elemente.size()));
    EXPECT_EQ(neloads, zaehler);
    std::vector<I8> elemente;
    for (const auto& e : elementlasten(zaehler)) {
      elemente.push_back(e.element);
      EXPECT_EQ(e.wert, 10.0);
      EXPECT_EQ(e.lastfall, 2);
    }
    EXPECT_EQ(elemente, f.elemente);
    const auto l = knotenlasten();
    EXPECT_EQ(l.size(), f.knotenlasten);
    double s = 0, mx = 0, my = 0;
    summen(l, 0, l.size(), s, mx, my);
    EXPECT_NEAR(s, f.kraft, 1e-9);
    EXPECT_NEAR(mx, f.mx, 1e-9);
    EXPECT_NEAR(my, f.my, 1e-9);
  }
}
INSTANTIATE_TEST_SUITE_P(Faelle, FeFlaechenlast, ::testing::ValuesIn(kFlaechen),
                         [](const auto& i) { return "Fall" + std::to_string(i.index); });

// The self weight of every element with a unit weight above 0, numbered
// among all elements; the element loads of el-last.da1 with key 310, for
// plates and for membranes.
TEST_F(FeElementlasten, SelfWeightAndElementLoadSections) {
  for (double wichte : {25.0, 0.0, 12.5}) {
    ecken({{0, 0}, {1, 0}, {1, 1}});
    FED_AKTUELL.daten[kfe::D_EIGENGEWICHT] = wichte;
    I8 n = 0;
    ASSERT_EQ(FEDEIN(n), 0);
  }
  I8 zaehler = 0;
  ASSERT_EQ(kfe::elementlast_schreiben(kElementlasten, zaehler, 3, 3, 2, 7.25, 3), 0);
  ASSERT_EQ(kfe::elementlast_schreiben(kElementlasten, zaehler, 1, 3, 1, -4.5, 3), 0);
  const fs::path datei = fs::path(testhilfe::prozessordner()) / "abschnitte.slm";
  auto schreiben = [&](I8 art) {
    FE_MODELL.FE_MODELLART = art;
    kbase::unit_options o;
    o.status = kbase::unit_status::replace;
    EXPECT_EQ(kbase::unit_open(FE_ARBEITSDATEIEN_t::einheit_eingabe, datei.string(), o), 0);
    EXPECT_EQ(EIGENGEWICHT_SCHREIBEN(FE_ARBEITSDATEIEN_t::einheit_eingabe), 0);
    EXPECT_EQ(ELEMENTLASTEN_SCHREIBEN(zaehler, kElementlasten, FE_ARBEITSDATEIEN_t::einheit_eingabe, 310), 0);
    EXPECT_EQ(ELEMENTLASTEN_SCHREIBEN(zaehler, kElementlasten, FE_ARBEITSDATEIEN_t::einheit_eingabe, 340), 0);
    kbase::unit_close(FE_ARBEITSDATEIEN_t::einheit_eingabe);
    std::vector<std::string> zeilen;
    std::ifstream in(datei);
    for (std::string z; std::getline(in, z);) zeilen.push_back(z);
    return zeilen;
  };
  const std::string strich = " ;-----------------------------------------------------";
  EXPECT_EQ(schreiben(kfe::slm::kPlatte),
            (std::vector<std::string>{strich, " ; Eigengewicht", strich,
                                      " ; Element :     1    1    4  0           25.000",
                                      " ; Element :     3    1    4  0           12.500", strich,
                                      " ; Lasten auf Platten - Elementen", strich,
                                      " ; Element :     3    2    3  0            7.250",
                                      " ; Element :     1    1    3  0           -4.500", strich,
                                      " ; Lasten auf Platten - Elementen", strich}));
  EXPECT_EQ(schreiben(kfe::slm::kScheibe),
            (std::vector<std::string>{strich, " ; Eigengewicht", strich,
                                      " ; Element :     1    1    3  0           25.000",
                                      " ; Element :     3    1    3  0           12.500", strich,
                                      " ; Lasten auf Scheiben - Elementen", strich,
                                      " ; Element :     3    2    2  0      3          7.250",
                                      " ; Element :     1    1    2  0      3         -4.500", strich,
                                      " ; Lasten auf Scheiben - Elementen", strich}));
  // A record that cannot be read back fails the section.
  EXPECT_EQ(ELEMENTLASTEN_SCHREIBEN(zaehler + 1, kElementlasten, FE_ARBEITSDATEIEN_t::einheit_eingabe, 310), 1);
}

}  // namespace elementlasten_test
