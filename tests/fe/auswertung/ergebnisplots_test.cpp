// The result plots of numbers, supports, support reactions and loads on
// small hand-made models: the model database, the support-reaction file,
// loadtape.dat and the load file written here, the drawn edges and texts
// checked against the values put in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/ergebnisbefehle_plots.h"
#include "fe/auswertung/knotenlasten_plot.h"
#include "fe/auswertung/lagerkraefte.h"
#include "fe/auswertung/lagerplot.h"
#include "fe/auswertung/lastplot.h"
#include "fe/auswertung/nummern.h"
#include "fe/auswertung/zustand.h"
#include "platform/skript.h"
#include "solver/libs/recfile.h"
#include "tests/drawing/zeichentest.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

struct AwLinie {
  double x1, y1, x2, y2;
  double laenge() const { return std::hypot(x2 - x1, y2 - y1); }
};

// A model of n nodes on the x axis (1 m apart) in a temporary folder with
// its model database open as record file 1; the picture's offset is zero
// (placement point at the centre of a zero extent), so paper = model in
// the plan view.
class AwPlot : public ztest::ZeichenTest {
 protected:
  fs::path ordner_;
  AUSW_ZUSTAND_t alt_;
  CSYSCH_t ordner_alt_;
  void SetUp() override {
    ZeichenTest::SetUp();
    alt_ = AUSW_ZUSTAND;
    ordner_alt_ = CSYSCH;
    char muster[] = "/tmp/awplotXXXXXX";
    ordner_ = ::mkdtemp(muster);
    fs::create_directories(ordner_ / "temp");
    kshell::ordner_setzen(ordner_.string() + "/");
    FEHLERDATEI_START();
    AUSW_ZUSTAND = AUSW_ZUSTAND_t{};
    AUSW_MODELL = AUSW_MODELL_t{};
    AUSW_GRUPPEN = AUSW_GRUPPEN_t{};
    kausw::LAGERKRAFT_WAHL = {};
    kausw::LAST_WAHL = {};
    kausw::BEZUGSMARKE = {};
    AUSW_DATEINAMEN.basis = kbase::pad((ordner_ / "modell").string(), 1024);
    auto& z = AUSW_ZUSTAND;
    z.fm_datei = 1;
    z.bild_gesetzt = 1;
    ASSERT_EQ(FMOPEN((ordner_ / "modell.sul").string(), 1, kausw::kEinheitSul, 512, "UNKNOWN"), 0);
    ASSERT_EQ(FMINIT(1, 1), 0);
  }
  void TearDown() override {
    FMCLOS(1);
    AUSW_MODELL = AUSW_MODELL_t{};
    AUSW_GRUPPEN = AUSW_GRUPPEN_t{};
    AUSW_ZUSTAND = alt_;
    AUSW_DATEINAMEN = AUSW_DATEINAMEN_t{};
    kausw::BEZUGSMARKE = {};
    CSYSCH = ordner_alt_;
    std::error_code ec;
    fs::remove_all(ordner_, ec);
    ZeichenTest::TearDown();
  }
  // Nodes at the given model points, the paper points equal to them.
  static void knoten(const std::vector<std::array<double, 3>>& p, I8 d = 6) {
    auto& z = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    z.db_kopf[1] = static_cast<I8>(p.size());
    z.MAXNDF = d;
    m.x = {0}, m.y = {0}, m.z = {0};
    for (const auto& q : p) m.x.push_back(q[0]), m.y.push_back(q[1]), m.z.push_back(q[2]);
    m.xp = m.x, m.yp = m.y;
    m.id.assign(static_cast<std::size_t>(d * static_cast<I8>(p.size()) + 1), 0);
  }
  // One element group per entry: its type and elements (node lists).
  static void gruppen(const std::vector<std::pair<I8, std::vector<std::vector<I8>>>>& g) {
    auto& z = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    z.db_kopf[9] = static_cast<I8>(g.size());
    z.ngroups_to_plot = static_cast<I8>(g.size());
    m.gpoint = {0, 1}, m.ipoint = {0, 1}, m.inz = {0}, m.groups_to_plot = {0};
    I8 groesste = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
      AUSW_GRUPPEN.npar[i + 1][1] = g[i].first;
      for (const auto& e : g[i].second) {
        m.inz.insert(m.inz.end(), e.begin(), e.end());
        m.ipoint.push_back(static_cast<I8>(m.inz.size()));
      }
      m.gpoint.push_back(m.gpoint.back() + static_cast<I8>(g[i].second.size()));
      m.groups_to_plot.push_back(static_cast<I8>(i + 1));
      groesste = std::max<I8>(groesste, static_cast<I8>(g[i].second.size()));
    }
    m.group.resize(g.size() + 1);
    m.element_typ_ld = static_cast<I8>(g.size());
    m.element_typ.assign(static_cast<std::size_t>(groesste * m.element_typ_ld + 1), 1);
  }
  // The texts drawn, by text.
  static std::map<std::string, std::pair<double, double>> texte() {
    std::map<std::string, std::pair<double, double>> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t[std::string(kbase::trim_right(e.text))] = {e.werte[0], e.werte[1]};
    return t;
  }
  static std::vector<AwLinie> linien() {
    std::vector<AwLinie> l;
    for (const auto& e : ztest::dxf)
      if (e.art == "LINE") l.push_back({e.werte[0], e.werte[1], e.werte[2], e.werte[3]});
    return l;
  }
  static std::string fehlerdatei() {
    std::ifstream in(kdialog::fehlerdatei_pfad());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool gemeldet(const std::string& t) {
    return std::string(kdialog::melde_puffer()).find(kbase::L1(t)) != std::string::npos;
  }
  // The choice lines of the transcript while f runs.
  template <class F>
  static std::vector<std::string> wahlzeilen(F f) {
    const std::string datei = testhilfe::prozessordner() + "awplot_protokoll.txt";
    EXPECT_TRUE(kshell::protokoll_oeffnen(datei));
    f();
    kshell::protokoll_schliessen();
    std::ifstream in(datei);
    std::vector<std::string> z;
    for (std::string s; std::getline(in, s);)
      if (s.rfind("WAHL", 0) == 0) z.push_back(s);
    return z;
  }
  void binaer(const std::string& name, const void* p, std::size_t n) {
    std::ofstream(ordner_ / name, std::ios::binary).write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
  }
  // Object numbers of the live elements of a type.
  static std::set<I8> objekte(I8 typ) {
    std::set<I8> o;
    for (I8 r : zeilen(typ)) o.insert(E_FELD.I(r, 12));
    return o;
  }
};

// ------------------------------------------------------------ numbers

TEST_F(AwPlot, NodeNumbersAreTheirDigitsAtTheNodes) {
  std::vector<std::array<double, 3>> p;
  for (int i = 0; i < 10; ++i) p.push_back({double(i), 0.5 * i, 0});
  knoten(p);
  AUSW_ZUSTAND.zahlenfaktor = 2.0;
  const auto& m = AUSW_MODELL;
  ASSERT_EQ(NUMR(m.xp.data(), m.yp.data(), 10), 0);
  const auto t = texte();
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t.at("9"), (std::pair<double, double>{8.0, 4.0}));
  EXPECT_EQ(t.at("10"), (std::pair<double, double>{9.0, 4.5}));
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") {
      EXPECT_DOUBLE_EQ(e.werte[3], 0.003);  // 1.5 mm x F
    }
  EXPECT_EQ(objekte(kdb::TYP_TEXT).size(), 1u);
}

// Label points of the element types: numbers restart in every group; a
// triangle at its centroid; a 9-node plane element without node 9 at the
// 8-node centre; beams at the middle, springs at their node; types without
// numbers pass.
TEST_F(AwPlot, ElementNumbersRestartPerGroupAtTheirLabelPoints) {
  knoten({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0},          // 1-4 square
          {4, 0, 0}, {7, 0, 0}, {4, 3, 0},                     // 5-7 triangle
          {12, 12, 0}, {10, 12, 0}, {10, 10, 0}, {12, 10, 0},  // 8-11 corners of a plane element
          {11, 12.4, 0}, {10, 11, 0}, {11, 10, 0}, {12, 11, 0}});  // 12-15 its side nodes
  gruppen({{13, {{1, 2, 3, 4}, {5, 6, 7}}},
           {13, {{1, 2, 3, 4}}},
           {2, {{8, 9, 10, 11, 12, 13, 14, 15, 0}}},
           {12, {{1, 2}}},
           {15, {{7}}},
           {5, {{1, 2}}}});
  ASSERT_EQ(PLELNUM(), 0);
  std::vector<std::pair<std::string, std::pair<double, double>>> t;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") t.push_back({std::string(kbase::trim_right(e.text)), {e.werte[0], e.werte[1]}});
  ASSERT_EQ(t.size(), 6u);
  const std::vector<std::pair<std::string, std::pair<double, double>>> soll = {
      {"1", {1, 1}}, {"2", {5, 1}}, {"1", {1, 1}}, {"1", {11, 11.2}}, {"1", {1, 0}}, {"1", {4, 3}}};
  for (std::size_t i = 0; i < soll.size(); ++i) {
    EXPECT_EQ(t[i].first, soll[i].first) << i;
    EXPECT_NEAR(t[i].second.first, soll[i].second.first, 1e-12) << i;
    EXPECT_NEAR(t[i].second.second, soll[i].second.second, 1e-12) << i;
  }
}

// A line element of four nodes ends the numbering: what came before stays.
TEST_F(AwPlot, LineElementOfFourNodesEndsTheNumbering) {
  knoten({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  gruppen({{12, {{1, 2}}}, {1, {{1, 2, 3, 4}, {1, 2}}}, {12, {{3, 4}}}});
  ASSERT_EQ(PLELNUM(), 0);
  EXPECT_EQ(texte().size(), 1u);
}

// ------------------------------------------------------------ supports

// The node codes under key 9 (node-major, d per node).
void aw_codes(const std::vector<I8>& c) { ASSERT_EQ(FMPUTI(c.data(), static_cast<I8>(c.size()), 9, 1), 0); }

// A plate seen from above at 1:50, F 1, with Z, RX and RY held: the square
// +-0.025 with both diagonals and the wedges to x + 0.05 and y + 0.05. The
// caller's equation numbers stay as they were.
TEST_F(AwPlot, PlateSupportInThePlanView) {
  knoten({{3, 4, 0}});
  AUSW_ZUSTAND.isys = 3;
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  aw_codes({1, 2, -1, -1, -1, 3});
  AUSW_MODELL.id = {0, 7, 8, 9, 10, 11, 12};
  const auto& m = AUSW_MODELL;
  ASSERT_EQ(PLLAG(m.id.data(), m.xp.data(), m.yp.data()), 0);
  EXPECT_EQ(AUSW_MODELL.id, (std::vector<I8>{0, 7, 8, 9, 10, 11, 12}));
  std::multiset<std::vector<long>> ist;
  for (const AwLinie& l : linien())
    ist.insert({std::lround((l.x1 - 3) * 1e4), std::lround((l.y1 - 4) * 1e4), std::lround((l.x2 - 3) * 1e4),
                std::lround((l.y2 - 4) * 1e4)});
  const std::multiset<std::vector<long>> soll = {
      {-250, -250, 250, -250}, {250, -250, 250, 250}, {250, 250, -250, 250}, {-250, 250, -250, -250},  // square
      {-250, -250, 250, 250},  {250, -250, -250, 250},                                                 // diagonals
      {250, -250, 500, 0},     {500, 0, 250, 250},                                                     // RX
      {250, 250, 0, 500},      {0, 500, -250, 250}};                                                   // RY
  EXPECT_EQ(ist, soll);
}

// Figures per model kind and view at 1:100 (u = 0.2): edges drawn and the
// longest of them.
TEST_F(AwPlot, SupportFiguresPerModelKind) {
  struct Fall {
    I8 isys;
    double zb;
    std::vector<I8> codes;
    std::size_t kanten;
    double laengste;
  };
  const double g = 0.01745329251994;
  const std::vector<Fall> faelle = {
      {3, g, {1, 1, -1, -1, -1, 1}, 2 + 6 + 6, -1},  // plate seen obliquely: bars
      {5, 0, {-1, 1, 1, 1, 1, 1}, 2, 0.2},            // frame, plan view: a translation bar
      {5, 0, {1, 1, 1, -1, 1, 1}, 6, 0.4},            // and a rotation bar
      {4, 0, {-1, -1, -1, -1, -1, -1}, 4, 0.2},       // membrane: at most two bars
      {1, 0, {-1, 1, 1}, 4, 0.2 * 2.0 / 3.0},  // plane frame: the square
      {6, 0, {-1, -1, -1, -1, -1, -1}, 0, 0.0},
  };
  for (const Fall& f : faelle) {
    ztest::dxf.clear();
    knoten({{0, 0, 0}}, static_cast<I8>(f.codes.size()));
    AUSW_ZUSTAND.isys = f.isys;
    AUSW_ZUSTAND.xb = -f.zb, AUSW_ZUSTAND.yb = -f.zb, AUSW_ZUSTAND.zb = f.zb;
    aw_codes(f.codes);
    const auto& m = AUSW_MODELL;
    ASSERT_EQ(PLLAG(m.id.data(), m.xp.data(), m.yp.data()), 0);
    const auto l = linien();
    EXPECT_EQ(l.size(), f.kanten) << f.isys;
    double laengste = 0;
    for (const AwLinie& k : l) laengste = std::max(laengste, k.laenge());
    if (f.laengste >= 0) {
      EXPECT_NEAR(laengste, f.laengste, 1e-9) << f.isys;
    }
  }
}

// ------------------------------------------------------------ support reactions

TEST_F(AwPlot, ReactionLabelsRoundBySize) {
  const std::vector<std::pair<double, std::string>> f = {
      {0.00004, "0"}, {0.5, "0.500"}, {12.345, "12.3"}, {250.4, "250"}, {-3.14159, "-3.14"}, {-0.00009, "0"}};
  for (const auto& [w, t] : f) EXPECT_EQ(kausw::lagerkraft_text(w), t) << w;
}

// Three nodes, nodes 1 and 3 supported (supports 2 and 1), three
// directions, two load steps.
class AwPlotLagerkraft : public AwPlot {
 protected:
  void SetUp() override {
    AwPlot::SetUp();
    knoten({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3);
    auto& z = AUSW_ZUSTAND;
    z.db_kopf[5] = 2;
    z.db_kopf[7] = 2;
    const std::vector<I8> lager = {2, 0, 1};
    ASSERT_EQ(FMPUTI(lager.data(), 3, 10, 1), 0);
  }
  // Step k, support s, component c: 100 k + 10 s + c + 0.25.
  void lag(std::size_t kuerzen = 0) {
    std::vector<float> w;
    for (int k = 1; k <= 2; ++k)
      for (int s = 1; s <= 2; ++s)
        for (int c = 1; c <= 3; ++c) w.push_back(100.0f * k + 10.0f * s + c + 0.25f);
    binaer("modell.lag", w.data(), w.size() * 4 - kuerzen);
  }
};

TEST_F(AwPlotLagerkraft, LoadStepComponentAtTheSupportsAndItsHeading) {
  lag();
  dtest::zeile("2 3 5 7");
  ASSERT_EQ(PLLAGKR(AUSW_MODELL.xp.data(), AUSW_MODELL.yp.data()), 0);
  const auto t = texte();
  EXPECT_EQ(t.at("223"), (std::pair<double, double>{0.0, 0.0}));  // node 1: support 2
  EXPECT_EQ(t.at("213"), (std::pair<double, double>{2.0, 0.0}));  // node 3: support 1
  EXPECT_EQ(t.at(kbase::L1("Auflagerkräfte Az(kN), Lastfall 2, GZG")), (std::pair<double, double>{5.0, 7.0}));
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(kausw::LAGERKRAFT_WAHL.fall, 2);
  EXPECT_EQ(kausw::LAGERKRAFT_WAHL.komponente, 3);
}

// The superposition of a model of three directions: the lists offer six
// rows and three components, nothing of the moments; the value written is
// the accompanying component of the chosen row. A key shorter than the
// table is not read beyond its end.
TEST_F(AwPlotLagerkraft, CombinationOffersOnlyTheModelsDirections) {
  // A(r, c, s) = 1000 s + 10 c + r.
  std::vector<double> a;
  for (int s = 1; s <= 2; ++s)
    for (int c = 1; c <= 3; ++c)
      for (int r = 1; r <= 6; ++r) a.push_back(1000.0 * s + 10.0 * c + r);
  ASSERT_EQ(FMPUTR(a.data(), static_cast<I8>(a.size()), 11, 1), 0);
  dtest::zeile("3");
  dtest::antworten = {dtest::text("5"), dtest::text("1"), dtest::text("4 4")};
  const auto z = wahlzeilen([] { EXPECT_EQ(PLLAGKR(AUSW_MODELL.xp.data(), AUSW_MODELL.yp.data()), 0); });
  EXPECT_EQ(z, (std::vector<std::string>{"WAHL: Lastfallkombination", "WAHL 1 max.Ax", "WAHL 2 min.Ax",
                                         "WAHL 3 max.Ay", "WAHL 4 min.Ay", "WAHL 5 max.Az", "WAHL 6 min.Az",
                                         "WAHL: Lagerreaktion", "WAHL 1 Ax", "WAHL 2 Ay", "WAHL 3 Az"}));
  const auto t = texte();
  EXPECT_EQ(t.count("2015"), 1u);  // support 2, Ax of the row max.Az
  EXPECT_EQ(t.count("1015"), 1u);
  EXPECT_EQ(t.count(kbase::L1("Auflagerreaktionen für LFK max.Az, zug.Ax(kN), GZT")), 1u);
  // Written for two directions only: refused, nothing drawn.
  ASSERT_EQ(FMPUTR(a.data(), 2 * 4 * 2, 11, 1), 0);
  ztest::dxf.clear();
  dtest::zeile("3 5 1");
  EXPECT_EQ(PLLAGKR(AUSW_MODELL.xp.data(), AUSW_MODELL.yp.data()), 1);
  EXPECT_TRUE(texte().empty());
  EXPECT_NE(fehlerdatei().find("<AUSW> PLLAGKR"), std::string::npos);
}

// Bad input: no supports; a truncated or missing support-reaction file;
// a cancel at the load step draws nothing and is no failure.
TEST_F(AwPlotLagerkraft, NoSupportsAndDamagedFile) {
  ztest::ZeichenTest::kante(9, 9, 10, 10);
  const I8 vorher = E_FELD.anzahl;
  lag(4);
  dtest::zeile("1 3");
  EXPECT_EQ(PLLAGKR(AUSW_MODELL.xp.data(), AUSW_MODELL.yp.data()), 1);
  EXPECT_NE(fehlerdatei().find("<AUSW> PLLAGKR"), std::string::npos);
  EXPECT_EQ(E_FELD.anzahl, vorher);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 1u);
  dtest::zeile("]");
  EXPECT_EQ(PLLAGKR(AUSW_MODELL.xp.data(), AUSW_MODELL.yp.data()), 0);
  AUSW_ZUSTAND.db_kopf[7] = 0;
  EXPECT_EQ(PLLAGKR(AUSW_MODELL.xp.data(), AUSW_MODELL.yp.data()), 1);
  EXPECT_TRUE(gemeldet("Keine Lager vorhanden"));
  EXPECT_EQ(E_FELD.anzahl, vorher);
}

// Eigenforms are asked by number (no superposition); the command places
// the picture first and logs its tag when the plot fails.
TEST_F(AwPlotLagerkraft, EigenformsByNumberAndTheCommandsTag) {
  lag();
  AUSW_ZUSTAND.db_kopf[33] = 3;
  dtest::zeile("2 1 5 7");
  ASSERT_EQ(PLLAGKR(AUSW_MODELL.xp.data(), AUSW_MODELL.yp.data()), 0);
  EXPECT_EQ(texte().count("221"), 1u);
  EXPECT_EQ(texte().count(kbase::L1("Auflagerkräfte Ax(kN), Lastfall 2, GZG")), 1u);
  AUSW_ZUSTAND.db_kopf[33] = 0;
  lag(4);
  ztest::dxf.clear();
  dtest::zeile("1 1 1 3");
  EXPECT_EQ(AWLAGKR(), 1);
  EXPECT_NE(fehlerdatei().find("<AUSW> AWLAGKR"), std::string::npos);
  EXPECT_TRUE(texte().empty());
}

// ------------------------------------------------------------ node loads

void aw_ladeband(const std::vector<kausw::Knotenlast>& l) {
  std::ofstream f(kbase::native_path(kausw::ladeband_pfad()), std::ios::binary);
  for (const auto& k : l) {
    f.write(reinterpret_cast<const char*>(&k.knoten), 8);
    f.write(reinterpret_cast<const char*>(&k.richtung), 8);
    f.write(reinterpret_cast<const char*>(&k.geschichte), 8);
    f.write(reinterpret_cast<const char*>(&k.wert), 8);
  }
}

// Two nodes 10 m apart (L = 10): the shafts (first edge of each arrow) as
// signed x extents from their node.
TEST_F(AwPlot, NodeLoadArrowsPerModelKind) {
  knoten({{0, 0, 0}, {10, 0, 0}});
  auto& z = AUSW_ZUSTAND;
  z.diagonale = 10.0;
  z.nload = 4;
  aw_ladeband({{1, 1, 1, 5.0}, {2, 1, 1, -5.0}, {2, 2, 1, 2.5}, {1, 1, 2, 7.0}});
  auto schaefte = [] {
    std::vector<double> s;
    const auto l = linien();
    for (std::size_t i = 0; i < l.size(); i += 4) s.push_back(l[i].x2 - l[i].x1 + l[i].y2 - l[i].y1);
    return s;
  };
  const auto& m = AUSW_MODELL;
  // Membrane: against the load; frame: always on the positive side.
  z.isys = 4;
  ASSERT_EQ(PLNODF(m.x.data(), m.y.data(), m.z.data(), 1, 1), 0);
  EXPECT_EQ(schaefte(), (std::vector<double>{-1.0, 1.0}));
  ztest::dxf.clear();
  z.isys = 5;
  ASSERT_EQ(PLNODF(m.x.data(), m.y.data(), m.z.data(), 1, 1), 0);
  EXPECT_EQ(schaefte(), (std::vector<double>{1.0, 1.0}));
  // All directions of history 1, the load factor doubling every shaft but
  // not the head (L/75).
  ztest::dxf.clear();
  z.lastfaktor = 2.0;
  ASSERT_EQ(PLNODF(m.x.data(), m.y.data(), m.z.data(), 1, -1), 0);
  EXPECT_EQ(schaefte(), (std::vector<double>{2.0, 2.0, 1.0}));
  const auto l = linien();
  ASSERT_EQ(l.size(), 12u);
  EXPECT_NEAR(std::fabs(l[1].x2 - l[1].x1) + std::fabs(l[1].y2 - l[1].y1), 10.0 / 75 + 10.0 / 225, 1e-12);
  // A history without loads draws nothing.
  ztest::dxf.clear();
  EXPECT_EQ(PLNODF(m.x.data(), m.y.data(), m.z.data(), 3, -1), 0);
  EXPECT_TRUE(ztest::dxf.empty());
  // Loads of practically zero: a failure.
  aw_ladeband({{1, 1, 1, 1e-12}, {2, 1, 1, 0.0}});
  z.nload = 2;
  EXPECT_EQ(PLNODF(m.x.data(), m.y.data(), m.z.data(), 1, -1), 1);
  EXPECT_NE(fehlerdatei().find("<AUSW> PLNODF"), std::string::npos);
  // Fewer records than the model's load count: a read error.
  z.nload = 5;
  EXPECT_EQ(PLNODF(m.x.data(), m.y.data(), m.z.data(), 1, -1), 1);
  EXPECT_NE(fehlerdatei().find("FEHLER in PLNODF beim Lesen von tape"), std::string::npos);
}

// The node-load command: nothing without loads; direction 0 ends it.
TEST_F(AwPlot, NodeLoadCommandEndsWithoutLoadsOrDirection) {
  knoten({{0, 0, 0}});
  EXPECT_EQ(AWEINLAST(), 0);
  AUSW_ZUSTAND.nload = 1;
  dtest::zeile("0");
  EXPECT_EQ(AWEINLAST(), 0);
  EXPECT_TRUE(ztest::dxf.empty());
}

// ------------------------------------------------------------ plate loads

// Seen from the front (y axis into the picture): picture y is model z.
void aw_vorne() {
  auto& z = AUSW_ZUSTAND;
  z.xb = 0, z.yb = -0.01745329251994, z.zb = 0;
}

// L = 10. The loads of case 1: a point load 20, a line load of 0.4 m with
// 4 .. 8 kN/m, a square area load of 2 m with 3 kN/m2, a load of
// direction 2; one load of case 2.
const char* const kAwStr =
    " 1 1 1 3 3 0 0 0\n 0.0 0.0 0.0 20.0\n 1.0 1.0 0.0\n"
    " 5 2 1 3 3 0 0 0\n 0.0 0.0 0.0 4.0 8.0\n 5.0 5.4 1.0 1.0 0.0 0.0\n"
    " 4 4 1 3 3 0 0 0\n 0.0 0.0 0.0 3.0 3.0 3.0 3.0\n 2.0 4.0 4.0 2.0 2.0 2.0 4.0 4.0 0.0 0.0 0.0 0.0\n"
    " 1 1 1 2 2 0 0 0\n 0.0 0.0 0.0 9.0\n 3.0 3.0 0.0\n"
    " 1 1 2 3 3 0 0 0\n 0.0 0.0 0.0 40.0\n 3.0 3.0 0.0\n"
    " 40.0 8.0 3.0\n";

TEST_F(AwPlot, PlateLoadsOneObjectEachAtTheirScale) {
  knoten({{0, 0, 0}});
  AUSW_ZUSTAND.diagonale = 10.0;
  aw_vorne();
  std::ofstream(ordner_ / "modell.str") << kAwStr;
  ASSERT_EQ(PLATLAST(1), 0);
  // Arrows: 1 + 2 + 4 sides x (k = nint(30 x 2 / 10) = 6, 7 arrows); lines:
  // 2 for the line load, 2 per side and the diagonal of the area load.
  std::vector<double> schaefte;
  const auto l = linien();
  std::size_t i = 0;
  auto pfeil = [&] {
    schaefte.push_back(l[i].y2 - l[i].y1);
    EXPECT_NEAR(l[i + 1].y1, l[i].y1, 1e-12);  // head: tip at the point
    EXPECT_NEAR(std::fabs(l[i + 1].y2 - l[i + 1].y1), 10.0 / 75, 1e-12);
    i += 4;
  };
  pfeil();
  EXPECT_NEAR(schaefte[0], 0.5, 1e-12);  // 20 of the largest point load 40 (L/10)
  pfeil(), pfeil();
  EXPECT_NEAR(schaefte[1], 0.5, 1e-12);  // line load 4 of at most 8
  EXPECT_NEAR(schaefte[2], 1.0, 1e-12);
  i += 2;
  for (int s = 0; s < 4; ++s) {
    for (int a = 0; a < 7; ++a) pfeil();
    EXPECT_NEAR(l[i].y1, 1.0, 1e-12);  // the line through the tails
    i += 2;
  }
  EXPECT_EQ(l.size(), i + 1);  // and the diagonal through the tails
  EXPECT_NEAR(l[i].x1, 2.0, 1e-12);
  EXPECT_NEAR(l[i].x2, 4.0, 1e-12);
  EXPECT_EQ(objekte(kdb::TYP_KANTE).size(), 3u);
}

TEST_F(AwPlot, PlateLoadFileMissingOrCutShort) {
  knoten({{0, 0, 0}});
  AUSW_ZUSTAND.diagonale = 10.0;
  EXPECT_EQ(PLATLAST(1), 1);
  EXPECT_TRUE(gemeldet("Kann Datei " + (ordner_ / "modell.str").string() + " nicht öffnen"));
  EXPECT_NE(fehlerdatei().find(" FEHLER in PLATTLAST"), std::string::npos);
  // Cut within the second load: the first load's arrow stays.
  const std::string s = kAwStr;
  std::ofstream(ordner_ / "modell.str") << s.substr(0, s.find(" 5.0 5.4")) << " 5.0 5.4 1.0\n";
  EXPECT_EQ(PLATLAST(1), 1);
  EXPECT_TRUE(gemeldet(" Kann Datei " + (ordner_ / "modell.str").string() + " nicht lesen"));
  EXPECT_EQ(linien().size(), 4u);
}

// ------------------------------------------------------------ beam loads

// Two beams along x of 2 m (L = 10) in group 1 (first key 100) with two
// loads in direction 3 (local z = up): 5 on beam 1, -2.5 on beam 2; a load
// of case 2 in direction 2.
class AwPlotBalken : public AwPlot {
 protected:
  void SetUp() override {
    AwPlot::SetUp();
    knoten({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    gruppen({{12, {{1, 2}, {2, 3}}}});
    AUSW_GRUPPEN.npar[1][12] = 3;
    AUSW_MODELL.gruppen_schluessel = {0, 100};
    AUSW_ZUSTAND.diagonale = 10.0;
    aw_vorne();
    const std::vector<I8> el = {1, 2, 1}, lf = {1, 1, 2}, art = {2, 2, 2};
    const std::vector<double> w = {3, 5, 5, 0, 3, -2.5, -2.5, 0, 2, 1, 1, 0};
    ASSERT_EQ(FMPUTI(el.data(), 3, 108, 1), 0);
    ASSERT_EQ(FMPUTI(lf.data(), 3, 109, 1), 0);
    ASSERT_EQ(FMPUTI(art.data(), 3, 110, 1), 0);
    ASSERT_EQ(FMPUTD(w.data(), 12, 112, 1), 0);
  }
};

// A uniform load: a rectangle with one diagonal standing off L/100, the
// largest load L/10 high; the positive load's heads at the far side
// pointing away, the negative one's at the beam side.
TEST_F(AwPlotBalken, UniformLoadsAsRectanglesWithHeads) {
  ASSERT_EQ(BTHLAST(1, 3, 2), 0);
  const auto l = linien();
  ASSERT_EQ(l.size(), 2u * (5 + 2 + 2));
  // Beam 1: A C D B A D at o = 0.1, ordinate 1.
  EXPECT_NEAR(l[0].y1, 0.1, 1e-12);
  EXPECT_NEAR(l[1].y2, 1.1, 1e-12);
  EXPECT_NEAR(l[4].x2 - l[4].x1, 2.0, 1e-12);
  EXPECT_NEAR(l[4].y2 - l[4].y1, 1.0, 1e-12);
  EXPECT_NEAR(l[5].y2, 1.1, 1e-12);  // head tip at B
  EXPECT_NEAR(l[5].y1, 1.1 - 0.2, 1e-12);
  // Beam 2: ordinate 0.5, tips at the beam side.
  EXPECT_NEAR(l[9 + 1].y2, 0.6, 1e-12);
  EXPECT_NEAR(l[9 + 5].y2, 0.1, 1e-12);
  EXPECT_NEAR(l[9 + 5].y1, 0.3, 1e-12);
  EXPECT_EQ(objekte(kdb::TYP_KANTE).size(), 1u);
}

TEST_F(AwPlotBalken, NoBeamLoadsAndNoLoadInTheDirection) {
  EXPECT_EQ(BTHLAST(2, 3, 2), 1);
  EXPECT_TRUE(gemeldet("ERROR subroutine BTHLAST - max_p = 0.0"));
  AUSW_GRUPPEN.npar[1][1] = 13;
  EXPECT_EQ(BTHLAST(1, 3, 2), 0);
  EXPECT_TRUE(gemeldet("Es gibt keine Balken-Elementlasten"));
  EXPECT_TRUE(linien().empty());
}

}  // namespace
