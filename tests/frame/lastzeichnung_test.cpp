// Frame loads drawn: the label texts, the symbol geometry of each kind
// (sides, ordinates, cuts at the member ends), the segment of a hidden
// load, and the entities the DXF writer receives.
#include "frame/lastzeichnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/drawdb/dispatch.h"
#include "frame/kombinationen.h"
#include "frame/planelemente.h"
#include "frame/rechenkern_anmelden.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/drawing/zeichentest.h"
#include "tests/frame/dxftexte.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

class Lastzeichnung : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    krahmen::vorgaben_startwerte();
    RS_AKTUELL = {};
    RP_AKTUELL = {};
    krahmen::planelemente_anmelden();
    krahmen::rechenkern_anmelden();
    LFK_INIT();
  }
  // A member from (x1, y1) to (x2, y2); its row.
  static std::int64_t stab(double x1, double y1, double x2, double y2) {
    RS_AKTUELL.X[1] = x1, RS_AKTUELL.Y[1] = y1, RS_AKTUELL.X[2] = x2, RS_AKTUELL.Y[2] = y2;
    std::int64_t n = 0;
    EXPECT_EQ(RSEIN(n), 0);
    return n;
  }
  // A load stored and read back into the current records; its row.
  static std::int64_t last(std::int64_t art, std::int64_t stab, double x, double y, krahmen::Lastwerte w,
                           std::int64_t lf = 1, std::int64_t kat = 1) {
    RP_AKTUELL = {};
    RP_AKTUELL.art = art, RP_AKTUELL.stab = stab, RP_AKTUELL.lastfall = lf, RP_AKTUELL.kategorie = kat;
    RP_AKTUELL.x = x, RP_AKTUELL.y = y;
    RP_NEU = w;
    std::int64_t n = 0;
    EXPECT_EQ(RPEIN(n), 0);
    EXPECT_EQ(RPLES(n), 0);
    return n;
  }
  static double h() {
    gint f = 0;
    double hh = 0;
    GQCHH(f, hh);
    return hh;
  }
  static double kx(int k) { return RP_GEOMETRIE_DATEN.x[std::size_t(k)]; }
  static double ky(int k) { return RP_GEOMETRIE_DATEN.y[std::size_t(k)]; }
  static std::string t1() { return std::string(kbase::trim_right(RP_GEOMETRIE_DATEN.text1)); }
  static std::string t2() { return std::string(kbase::trim_right(RP_GEOMETRIE_DATEN.text2)); }
};

}  // namespace

TEST(Lasttexte, Beschriftungen) {
  LFK_INIT();
  std::string t(30, '#');
  RP_TEXT(2, 12.5, 7.25, 2, 1.35, 12, t);
  EXPECT_EQ(t, kbase::pad("12.5/2/1.35/7.25/W", 30));
  // An empty text takes the label as it is; a sized one is padded or cut.
  auto frisch = [](auto&& f) {
    std::string u;
    f(u);
    return u;
  };
  EXPECT_EQ(frisch([](std::string& u) { RP_TEXT(1, 0.75, 99.0, 0, 0.0, 14, u); }), "0.750/Sz");
  EXPECT_EQ(frisch([](std::string& u) { RP_TEXT(1, 0.5, 0.0, 3, 1.0, 0, u); }), "0.500/3/1.00");
  EXPECT_EQ(frisch([](std::string& u) { RP_TEXT1(2, -4.0, 10.0, u); }), "-4.00/10.0");
  EXPECT_EQ(frisch([](std::string& u) { RP_TEXT1(1, 10.0, 5.0, u); }), "10.0");
  EXPECT_EQ(frisch([](std::string& u) { RP_TEXT2(2, 1.0, 2, u); }), "2/1.00/A");
  EXPECT_EQ(frisch([](std::string& u) { RP_TEXT2(7, 0.0, 0, u); }), "7");
  std::string kurz(6, ' ');
  RP_TEXT2(2, 1.0, 2, kurz);
  EXPECT_EQ(kurz, "2/1.00");
  EXPECT_EQ(krahmen::lastzahl(-0.125), "-0.125");
  EXPECT_EQ(krahmen::lastzahl(9.999), "10.00");
  EXPECT_EQ(krahmen::lastzahl(123.45), "123.5");
}

// Line loads: the offset line on the side of slot 11, the arrows on the side
// of the value's sign, the labels of magnitudes.
TEST_F(Lastzeichnung, LinienlastSeitenUndTexte) {
  const std::int64_t s = stab(0, 0, 6, 0);
  const std::int64_t n = last(201, s, 0, 0, {0, -10, -10, 0, 0, 0, 0, 0, 1.0, 0, 0, -0.5}, 2, 2);
  SETATT(n);
  ASSERT_EQ(RP_GEOMETRIE(n), 0);
  const double hh = h();
  ASSERT_GT(hh, 0.0);
  EXPECT_NEAR(ky(1), -0.5, 1e-12);
  EXPECT_NEAR(ky(2), -0.5, 1e-12);
  EXPECT_NEAR(ky(3), -0.5 - 3 * hh, 1e-12);  // negative: the other side
  EXPECT_EQ(t1(), "10.0");
  EXPECT_EQ(t2(), "2/1.00/A");
  EXPECT_EQ(RP_GEOMETRIE(0), 1);
}

// Trapezoids: the ordinates in the given ratio (5 and 10: 2.5 h and 5 h;
// -10 and 5: -5 h and 2.5 h), a start at or past the member end from node 1,
// a load past node 2 cut there with the cut length in slot 4; both values 0
// flat.
TEST_F(Lastzeichnung, TrapezOrdinatenUndSchnitte) {
  const std::int64_t s = stab(0, 0, 6, 0);
  SETATT(s);
  const double hh = h();
  struct Fall {
    double e1, e2, a, c;
    double x1, x2, o1, o2, slot4;
  } faelle[] = {
      {5, 10, 1, 2, 1, 3, 2.5, 5, 2},     {-10, 5, 1, 2, 1, 3, -5, 2.5, 2}, {5, 10, 6, 2, 0, 2, 2.5, 5, 2},
      {5, 10, 7.5, 2, 0, 2, 2.5, 5, 2},   {5, 10, 4, 5, 4, 6, 2.5, 5, 2},  {0, 0, 1, 2, 1, 3, 0, 0, 2},
      {0, 8, 1, 2, 1, 3, 0, 5, 2},
  };
  for (const auto& f : faelle) {
    const std::int64_t n = last(202, s, 0, 0, {0, f.e1, f.e2, f.a, f.c, 0, 0, 0, 1.0, 0, 0, 0});
    SETATT(n);
    ASSERT_EQ(RP_GEOMETRIE(n), 0);
    EXPECT_NEAR(kx(1), f.x1, 1e-12) << f.a;
    EXPECT_NEAR(kx(2), f.x2, 1e-12) << f.a;
    EXPECT_NEAR(ky(3), f.o1 * hh, 1e-12) << f.e1;
    EXPECT_NEAR(ky(4), f.o2 * hh, 1e-12) << f.e2;
    EXPECT_NEAR(RP_AKTUELL.werte[4], f.slot4, 1e-12);
  }
  EXPECT_EQ(t1(), "0.000/8.00");
}

TEST_F(Lastzeichnung, EinzellastEigengewichtGlobal) {
  const std::int64_t s = stab(0, 0, 6, 0);
  SETATT(s);
  const double hh = h();
  // A single force past the member end is drawn at node 2.
  std::int64_t n = last(203, s, 0, 0, {0, 20, 9, 0, 0, 0, 0, 0, 1.0, 0, 0, 0}, 1, 1);
  ASSERT_EQ(RP_GEOMETRIE(n), 0);
  EXPECT_NEAR(kx(2), 6, 1e-12);
  EXPECT_NEAR(ky(1), 7 * hh, 1e-12);
  EXPECT_EQ(t1(), "20.0/1/1.00/EG");
  // Self weight on a sloped member flatter than 5:1: vertical arrows ending
  // on the offset line plumb above the nodes.
  const std::int64_t t = stab(0, 0, 4, 2);
  n = last(205, t, 0, 0, {0, 3, 3, 0, 0, 0, 0, 0, 1.0, 0, 0, 0.5});
  ASSERT_EQ(RP_GEOMETRIE(n), 0);
  EXPECT_NEAR(kx(1), 0.0, 1e-12);
  EXPECT_NEAR(kx(2), 4.0, 1e-12);
  EXPECT_NEAR(kx(3), 0.0, 1e-12);
  EXPECT_NEAR(ky(3) - ky(1), 3 * hh, 1e-12);
  // On a member steeper than 5:1 the line is not cut.
  const std::int64_t v = stab(10, 0, 10.5, 4);
  n = last(205, v, 0, 0, {0, 3, 3, 0, 0, 0, 0, 0, 1.0, 0, 0, 0.5});
  ASSERT_EQ(RP_GEOMETRIE(n), 0);
  const double l = std::hypot(0.5, 4);
  EXPECT_NEAR(kx(1), 10 - 0.5 * 4 / l, 1e-12);
  // A global vertical line load: the load line horizontal through the
  // offset, the projected length between K1 and K2.
  const std::int64_t g = stab(0, 0, 3, 3);
  n = last(301, g, 0, 0, {0, 4, 4, 0, 0, 0, 0, 0, 1.0, -90, 0, 1.0});
  ASSERT_EQ(RP_GEOMETRIE(n), 0);
  EXPECT_NEAR(ky(1), 1.0, 1e-12);
  EXPECT_NEAR(ky(2), 1.0, 1e-12);
  EXPECT_NEAR(kx(2) - kx(1), 3.0, 1e-12);
  EXPECT_NEAR(ky(3) - ky(1), 3 * hh, 1e-12);
  EXPECT_EQ(t1(), "4.00");
  // A global trapezoid running past node 2 is cut, slot 4 shortened.
  n = last(302, g, 0, 0, {0, 2, 4, 2, 5, 0, 0, 0, 1.0, -90, 0, 1.0});
  ASSERT_EQ(RP_GEOMETRIE(n), 0);
  EXPECT_NEAR(RP_AKTUELL.werte[4], std::hypot(3, 3) - 2, 1e-12);
  EXPECT_NEAR(kx(2), 3.0, 1e-12);
}

// RPAUS: the segment of the row, hidden with a hidden layer; the DXF writer
// receives the lines and both labels of a line load.
TEST_F(Lastzeichnung, ZeichnenUndDxf) {
  const std::int64_t s = stab(0, 0, 6, 0);
  std::int64_t n = last(201, s, 0, 0, {0, 10, 10, 0, 0, 0, 0, 0, 1.0, 0, 0, 0.5}, 2, 2);
  ztest::dxf.clear();
  ASSERT_EQ(kdb::KLASSEN[53].aus(n), 0);
  std::vector<std::string> texte;
  int linien = 0;
  for (const auto& e : ztest::dxf) {
    if (e.art == "TEXT") texte.push_back(e.text);
    linien += e.art == "POLYLINE";
  }
  EXPECT_EQ(texte, (std::vector<std::string>{"10.0", "2/1.00/A"}));
  EXPECT_EQ(linien, 6);  // two lines, two arrows of two polylines each
  EXPECT_TRUE(kgks::segment_vorhanden(n));
  std::int64_t null = 0;
  EXPECT_EQ(RPAUS(null), 1);
  // Every kind draws without failing.
  for (std::int64_t art : {101, 102, 103, 104}) {
    std::int64_t k = last(art, 0, 1, 1, {0, 5, 30, 0, 0, 0, 0, 0, 1.0, 0, 0.2, 0.2});
    EXPECT_EQ(RPAUS(k), 0) << art;
  }
  for (std::int64_t art : {202, 203, 204, 205, 206, 207, 208, 209, 210, 301, 302, 303}) {
    std::int64_t k = last(art, s, 0, 0, {0, 5, 3, 1, 2, 0, 0, 0, 1.0, -90, 0, 0.2});
    EXPECT_EQ(RPAUS(k), 0) << art;
  }
}

// Every kind of load stored into a saved plan and shown by the program: the
// picture under Xvfb (looked at: arrows on the side of their sign, labels
// along the loads, moment arcs with their heads) and the DXF file the
// program writes, read with ezdxf: a line load's labels "10.0" and
// "2/1.00/A".
TEST_F(Lastzeichnung, BildUndDxfImProgramm) {
  namespace fs = std::filesystem;
  const fs::path ordner = testhilfe::tmpdir("rahmenlasten");
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  auto lauf = [&](const std::string& name, const std::vector<std::string>& zeilen, bool xvfb) {
    std::string skript;
    for (const auto& z : zeilen)
      skript += z.rfind("foto ", 0) == 0 || z.rfind("groesse ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
    return winkalmo::starten("rl_" + name, skript, {}, xvfb, {}, umgebung);
  };
  // The shell tests' project with its plan "EG" (1:50, A4).
  const std::string datei = (ordner / "BAU.P64").string();
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  krahmen::planelemente_anmelden();
  krahmen::rechenkern_anmelden();
  // The view of the plan takes in all loads; labels 2.5 mm high on the sheet.
  const std::int64_t scale = *kdb::planval.current_scale;
  PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-0.5, 16.5, -1.0, 11.0, 0, 0};
  INTSET(ATT_VOREINSTELLUNG.wort[std::size_t(kdb::preset_slot(53))], 3, 1);
  // Rows of members 3 m long, 1.6 m apart; node loads in the last row.
  const double x0 = 0.5, y0 = 1.0;
  const std::int64_t arten[] = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 301, 302, 303};
  int i = 0;
  for (std::int64_t art : arten) {
    const double x = x0 + (i % 3) * 4.2, y = y0 + (i / 3) * 1.6;
    ++i;
    const std::int64_t s = stab(x, y, x + 3, y);
    krahmen::Lastwerte w{0, 10, 10, 0, 0, 0, 0, 0, 1.0, -90, 0, 0.1};
    if (art == 202) w = {0, 5, -10, 0.5, 2, 0, 0, 0, 1.0, 0, 0, 0.1};
    if (art == 203 || art == 204 || art == 209 || art == 210 || art == 303) w[2] = 1.5;
    if (art == 206 || art == 207) w = {0, 20, 1e-5, 0, 0.5, 0, 0, 0, 1.0, 0, 0, 0.1};
    if (art == 302) w = {0, 4, 8, 0.5, 2, 0, 0, 0, 1.35, -90, 0, 0.3};
    last(art, s, x, y, w, 2, 2);
  }
  const double yk = y0 + 5 * 1.6;
  i = 0;
  for (std::int64_t art : {101, 102, 103, 104}) {
    const double x = x0 + 1 + 2.5 * i++;
    last(art, 0, x, yk, {0, 25, art == 101 || art == 103 ? 270.0 : 0.0, 0, 0, 0, 0, 0, 1.0, 0, 0, 0}, 1, 1);
  }
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  // The picture stays in the test's working folder to be looked at.
  const std::string bild = (fs::current_path() / "rahmenlasten.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const winkalmo::Lauf l =
      lauf("bild", {"datei 1 P:\\BAU", "plles", "foto " + bild, "dxfaus 1 1 P:\\LASTEN", "abbruch 2"}, xvfb);
  EXPECT_TRUE(winkalmo::enthaelt(l, "EINGABE: abbruch 2"));
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(fs::exists(bild));
  fs::path dxf;
  for (const auto& e : fs::directory_iterator(ordner))
    if (winkalmo::datei(e.path().string()).size() > 0 && e.path().stem() == "LASTEN") dxf = e.path();
  ASSERT_FALSE(dxf.empty());
  const std::string texte = rtest::dxf_texte(dxf, ordner / "texte.txt");
  EXPECT_NE(texte.find("\n10.0\n"), std::string::npos) << texte;
  EXPECT_NE(texte.find("\n2/1.00/A\n"), std::string::npos) << texte;
  EXPECT_NE(texte.find("25.0/1/1.00/EG"), std::string::npos) << texte;
}
