// Pad foundations by typed answers at 1:50 (L = 0.25), C25/30, B500A: the
// outline's points, the spacings derived from the required areas, the
// laying lines and the bar schedule against hand values; the numbering
// with shared positions, the socket, the bent-up bars and the ways out.
#include <algorithm>

#include "core/base/fixtext.h"
#include "tests/construction/fundamenttest.h"

namespace {

class Fundament : public ftest::FundamentTest {
 protected:
  // The one laying line of a position.
  static Verlegung linie_von(std::int64_t pos) {
    const auto r = mit_position(kdb::TYP_VERLEGELINIE, pos);
    EXPECT_EQ(r.size(), 1u) << pos;
    return r.empty() ? Verlegung{} : verlegung(r[0]);
  }
  static double bar_count(std::int64_t pos) {
    double d = 0;
    std::int64_t n = 0;
    EXPECT_EQ(Q_SLINFO(pos, d, n), 0);
    return static_cast<double>(n);
  }
};

// 3.0 x 2.0 x 0.8, column 0.4 x 0.4, ex 0.1, ey 0, cF 0.05, cS 0.03; y:
// 10 cm2 of 12 mm, x: 6 cm2 of 10 mm, one zone each.
constexpr const char* kNormal = "1 3 2 0.8 0.4 0.4 0.1 0 Titel 1 4 1 9 5 1 1 10 4 1 1 6 3 1 1 1 0 0";

TEST(Fundamentabstaende, SpacingsAndTheMiddleZoneFixedPoint) {
  struct Fall {
    double w, d, As, s;
  };
  // a(12) = 1.131, a(10) = 0.785 cm2 (pi d2 / 400).
  const Fall faelle[] = {{2.828, 12, 10, 0.31849}, {1.84, 10, 6, 0.23954}, {0.664, 12, 5, 0.14748},
                         {1.5, 12, 10, 0.16829}, {0.4, 10, 1, 0.30630},   {0.6, 12, 3, 0.22167}};
  kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD");
  for (const auto& f : faelle) EXPECT_NEAR(fundament_abstand(f.w, f.d, f.As), f.s, 5e-5) << f.w;
  // s = a (1.5 - 0.012) / (10 + 2 a), which fits s = a (1.5 - 2 s - 0.012) / 10.
  const double s = fundament_mittelabstand(1.5, 12, 10);
  EXPECT_NEAR(s, 0.13725, 5e-5);
  EXPECT_NEAR(fundament_abstand(1.5 - 2 * s, 12, 10), s, 1e-12);
}

// Numbers from P + 1: shared where the shapes are equal.
TEST(Fundamentpositionen, NumbersAndSharedShapes) {
  struct Fall {
    const char* name;
    double Bx, By, bx, by, ex, ey, dx, dBx;
    std::int64_t art, korb, schub, anschluss, extra;
    double dE_lr, dE_tb;
    std::int64_t uy, oy, ux, ox, U, By_, Bx_, C, S, lr, tb, V1, H1, V2, H2;
  };
  const Fall faelle[] = {
      {"all options, square, centred", 2.5, 2.5, 0.4, 0.4, 0, 0, 12, 10, 1, 1, 2, 1, 4, 16, 14,
       21, 22, 21, 22, 23, 24, 24, 25, 26, 25, 27, 0, 0, 0, 0},
      // A square plan with the column off centre in x only: the bent-up
      // bars of the two directions differ and get two numbers.
      {"square, ex only", 3, 3, 0.4, 0.4, 0.1, 0, 12, 10, 1, 0, 2, 0, 1, 16, 16,
       21, 0, 21, 0, 0, 22, 23, 0, 0, 0, 0, 0, 0, 0, 0},
      {"oblong, other diameters", 3, 2, 0.4, 0.4, 0, 0, 10, 10, 1, 0, 2, 1, 3, 16, 16,
       21, 0, 22, 0, 0, 23, 24, 25, 26, 25, 25, 0, 0, 0, 0},
      {"top/bottom like left/right", 3, 2, 0.4, 0.4, 0, 0, 12, 10, 1, 0, 1, 1, 4, 20, 20,
       21, 0, 22, 0, 0, 0, 0, 23, 24, 25, 25, 0, 0, 0, 0},
      {"square socket", 3, 3, 0.6, 0.6, 0, 0, 12, 10, 2, 0, 1, 0, 1, 16, 16,
       21, 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 22, 23, 22, 23},
      {"oblong socket", 3, 3, 0.8, 0.6, 0, 0, 12, 10, 2, 0, 1, 0, 1, 16, 16,
       21, 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 22, 23, 24, 25},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    FUNDAMENT_ZUSTAND_t z;
    z.Bx = f.Bx, z.By = f.By, z.bx = f.bx, z.by = f.by, z.ex = f.ex, z.ey = f.ey;
    z.art = f.art, z.geschlossen = f.korb, z.schub = f.schub, z.anschluss = f.anschluss, z.extra = f.extra;
    for (int i = 0; i < 3; ++i) z.dy[i] = 12, z.dx[i] = f.dx, z.dy_oben[i] = z.dx_oben[i] = 10;
    z.dB_y = 10, z.dB_x = f.dBx, z.dC = 16, z.dE_lr = f.dE_lr, z.dE_tb = f.dE_tb;
    fundament_positionen(z, 20);
    const std::int64_t ist[] = {z.pos_uy, z.pos_oy, z.pos_ux, z.pos_ox, z.pos_U, z.pos_By, z.pos_Bx, z.pos_C,
                                z.pos_S,  z.pos_lr, z.pos_tb, z.pos_V1, z.pos_H1, z.pos_V2, z.pos_H2};
    const std::int64_t soll[] = {f.uy, f.oy, f.ux, f.ox, f.U, f.By_, f.Bx_, f.C, f.S, f.lr, f.tb, f.V1, f.H1, f.V2, f.H2};
    for (std::size_t i = 0; i < std::size(ist); ++i) EXPECT_EQ(ist[i], soll[i]) << i;
  }
}

// The outline's points, the title, the dimension numbers, the spacings on
// the message line and the mats in the bar schedule.
TEST_F(Fundament, NormalFoundationOneZone) {
  ASSERT_EQ(lauf(17, kNormal), 0);
  const auto& z = FUNDAMENT_ZUSTAND;
  EXPECT_NEAR(px(z.C_ll), 1.4, 1e-9);
  EXPECT_NEAR(px(z.C_lr), 1.8, 1e-9);
  EXPECT_NEAR(py(z.C_ll), 0.8, 1e-9);
  EXPECT_NEAR(py(z.C_ul), 1.2, 1e-9);
  EXPECT_NEAR(py(z.A_bl), 4.55, 1e-9);
  EXPECT_NEAR(px(z.B_tl), 6.55, 1e-9);
  EXPECT_NEAR(px(z.B_bl), 7.35, 1e-9);
  EXPECT_NEAR(py(z.A_hl), 4.55 + 0.8 + 0.4, 1e-9);
  const auto t = std::find_if(ztest::dxf.begin(), ztest::dxf.end(),
                              [](const ztest::Entitaet& e) { return e.art == "TEXT" && e.text == "Titel"; });
  ASSERT_NE(t, ztest::dxf.end());
  EXPECT_NEAR(t->werte[0], 0.0, 1e-9);
  EXPECT_NEAR(t->werte[1], 9.25, 1e-9);
  // The dimension numbers in their order: below the plan 1.40, 0.40,
  // 1.20, 3.00; left of it 0.80, 0.40, 0.80, 2.00; the section's thickness
  // 0.80 (below 1 m in cm).
  std::vector<std::string> masse;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT" && e.text != "Titel" && masse.size() < 9) masse.push_back(e.text);
  const std::vector<std::string> soll = {"1.40", "40", "1.20", "3.00", "80", "40", "80", "2.00", "80"};
  EXPECT_EQ(masse, soll);
  EXPECT_NEAR(z.sy[kMitte], 0.3185, 5e-5);
  EXPECT_NEAR(z.sx[kMitte], 0.2395, 5e-5);
  EXPECT_TRUE(gezeigt(kbase::L1("Abstände Bewehrung y-Richtung (m):  0.318")));
  EXPECT_TRUE(gezeigt(kbase::L1("Abstände Bewehrung x-Richtung (m):  0.240")));
  EXPECT_EQ(z.pos_uy, 1);
  EXPECT_EQ(z.pos_ux, 2);
  const auto y = linie_von(1), x = linie_von(2);
  EXPECT_EQ(y.anzahl, 10);
  EXPECT_NEAR(y.laenge, 2.84, 1e-9);
  EXPECT_EQ(x.anzahl, 9);
  EXPECT_NEAR(x.laenge, 1.84, 1e-9);
  EXPECT_EQ(bar_count(1), 10);
  EXPECT_EQ(bar_count(2), 9);
  // Only the mats: one shape per section, no bent-up, starter or cage bars.
  EXPECT_EQ(zeilen(kdb::TYP_BIEGEFORM).size(), 2u);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGEFLAECHE).size(), 0u);
  EXPECT_EQ(COBJECT.objekt, 0);
}

// Three y zones: the values shown in the y loop, and a middle spacing
// after the x loop that no longer depends on how often a diameter was
// chosen again.
TEST_F(Fundament, ThreeZonesMiddleSpacingIsAFixedPoint) {
  for (const char* nochmal : {"", "2 4 ", "2 4 2 4 "}) {
    SCOPED_TRACE(nochmal);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    const std::string zeile =
        std::string("1 3 2 0.8 0.4 0.4 0.1 0 Titel 1 4 1 9 5 1 2 5 10 5 4 1 1 6 4 ") + nochmal + "1 1 1 0 0";
    ASSERT_EQ(lauf(17, zeile), 0);
    EXPECT_TRUE(gezeigt(kbase::L1("Abstände Bewehrung y-Richtung (m):  0.147 0.168 0.147")));
    const auto& z = FUNDAMENT_ZUSTAND;
    EXPECT_NEAR(z.sy[kMitte], 0.13725, 5e-5);
    EXPECT_NEAR(z.sy[kLinks], 0.14748, 5e-5);
    EXPECT_NEAR(z.sy[kRechts], 0.14748, 5e-5);
    // The middle line lies one spacing inside the zone borders at 0.75
    // and 2.25; three lines in all for the bottom y bars.
    const auto r = mit_position(kdb::TYP_VERLEGELINIE, z.pos_uy);
    ASSERT_EQ(r.size(), 3u);
    const auto m = verlegung(r[2]);
    EXPECT_NEAR(std::min(m.sx, m.ex), 0.75 + z.sy[kMitte], 1e-9);
    EXPECT_NEAR(std::max(m.sx, m.ex), 2.25 - z.sy[kMitte], 1e-9);
  }
}

// Square 2.5 m, centred column, every option, after a plan whose highest
// position is 20.
TEST_F(Fundament, AllOptionsNumberedAfterThePlansPositions) {
  const auto l = u_linien();
  const std::int64_t bf = form({l[0], l[1], l[2]}, 0, 0.0, 0, 0.0);
  positionieren(bf, 20, 12.0);
  ASSERT_EQ(lauf(17, "1 2.5 2.5 0.8 0.4 0.4 0 0 Titel 1 4 1 9 5 2 1 10 3 4 1 1 10 3 4 1 3 2 60 3 3 3 3 2 6 2 2 4 6 "
                     "2 5 2 0 0"),
            0);
  const auto& z = FUNDAMENT_ZUSTAND;
  const std::pair<const char*, std::int64_t> soll[] = {{"mats", 21},    {"top", 22},     {"U", 23},
                                                       {"bent-up", 24}, {"corners", 25}, {"stirrups", 26},
                                                       {"top/bottom", 27}};
  const std::int64_t ist[] = {z.pos_uy, z.pos_oy, z.pos_U, z.pos_By, z.pos_C, z.pos_S, z.pos_tb};
  for (std::size_t i = 0; i < std::size(soll); ++i) {
    EXPECT_EQ(ist[i], soll[i].second) << soll[i].first;
    double d = 0;
    std::int64_t n = 0;
    EXPECT_EQ(Q_SLINFO(soll[i].second, d, n), 0);
    EXPECT_GT(n, 0) << soll[i].first;
  }
  EXPECT_EQ(z.pos_ux, 21);
  EXPECT_EQ(z.pos_ox, 22);
  EXPECT_EQ(z.pos_Bx, 24);
  EXPECT_EQ(z.pos_lr, 25);
  std::int64_t hoechste = 0;
  EXPECT_EQ(Q_SLPOS(hoechste), 0);
  EXPECT_EQ(hoechste, 27);
  // Corner bars: four laying lines of one bar, two of two at each side.
  EXPECT_EQ(mit_position(kdb::TYP_VERLEGELINIE, 25).size(), 6u);
  EXPECT_EQ(bar_count(25), 8);
  EXPECT_EQ(bar_count(27), 4);
  // The bent-up bars: both sections' shapes and areas under one number.
  EXPECT_EQ(mit_position(kdb::TYP_BIEGEFORM, 24).size(), 2u);
  EXPECT_EQ(mit_position(kdb::TYP_VERLEGEFLAECHE, 24).size(), 2u);
  EXPECT_EQ(COBJECT.objekt, 0);
}

// Socket HK 1.0, eK 0.2, 10 mm for 4 cm2, 12 mm for 6 cm2 in a 0.6 x 0.6
// socket: square, so one number each for loops and vertical bars.
TEST_F(Fundament, SocketSpacingsAndNumbers) {
  ASSERT_EQ(lauf(17, "2 3 3 0.8 0.6 0.6 0 0 0.2 1.0 0.2 Titel 1 4 1 9 5 1 1 10 4 1 1 10 4 1 1 4 3 1 6 4 1 0 0"), 0);
  const auto& z = FUNDAMENT_ZUSTAND;
  EXPECT_NEAR(z.sH, 0.3063, 5e-5);
  EXPECT_DOUBLE_EQ(z.sH2, 0.25);
  EXPECT_NEAR(z.sV, 0.2217, 5e-5);
  EXPECT_TRUE(gezeigt(kbase::L1("Abstand Bewehrung horizontal (m):  0.306")));
  EXPECT_TRUE(gezeigt(kbase::L1("Abstand Bewehrung vertikal (m):  0.222")));
  EXPECT_EQ(z.pos_V2, z.pos_V1);
  EXPECT_EQ(z.pos_H2, z.pos_H1);
  EXPECT_EQ(z.anschluss, 0);
  // Four loops in the plan, four areas of vertical bars, two of loops per
  // section.
  EXPECT_EQ(mit_position(kdb::TYP_BIEGEFORM, z.pos_H1).size(), 4u);
  EXPECT_EQ(mit_position(kdb::TYP_VERLEGEFLAECHE, z.pos_V1).size(), 4u);
  EXPECT_EQ(mit_position(kdb::TYP_VERLEGEFLAECHE, z.pos_H1).size(), 4u);
  // The opening reaches eK below the top face in section 1.
  EXPECT_NEAR(py(z.A_k2), py(z.A_tl) - 0.2, 1e-9);
  EXPECT_NEAR(px(z.K_ll) - px(z.C_ll), 0.2, 1e-9);
}

// Bent-up bars: at 60 degrees A11/A12 lie h/2 (1 - cot 60) = 0.169 outside
// the column faces and A8 meets the top face h/2 (1 + cot 60) = 0.631
// outside; at 45 degrees A11/A12 are the column faces.
TEST_F(Fundament, BentUpLinesAroundTheColumn) {
  struct Fall {
    const char* winkel;
    double aussen, a8;
  };
  const Fall faelle[] = {{"60", 0.16905, 0.63094}, {"45", 0.0, 0.8}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.winkel);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    const std::string zeile = std::string("1 3 2 0.8 0.4 0.4 0.1 0 Titel 1 4 1 9 5 1 1 10 4 1 1 6 3 1 2 ") + f.winkel +
                              " 3 3 3 3 1 0 0";
    ASSERT_EQ(lauf(17, zeile), 0);
    const auto& z = FUNDAMENT_ZUSTAND;
    const double xL = px(z.C_ll), xR = px(z.C_lr), oben = py(z.A_tl);
    EXPECT_NEAR(schnitt(z.A[11], z.A[4]).first, xL - f.aussen, 5e-5);
    EXPECT_NEAR(schnitt(z.A[12], z.A[4]).first, xR + f.aussen, 5e-5);
    const std::int64_t deckel = linie(-10, oben, 10, oben);
    EXPECT_NEAR(schnitt(z.A[8], deckel).first, xL - f.a8, 5e-5);
    EXPECT_NEAR(schnitt(z.A[9], deckel).first, xR + f.a8, 5e-5);
    // The oblong plan gives the two directions two numbers.
    EXPECT_NE(z.pos_Bx, z.pos_By);
  }
}

// Limits refuse a y width above the x width and a negative eccentricity;
// Esc at any question draws nothing and is 0; a full element field is 1
// and keeps what was drawn.
TEST_F(Fundament, RefusalsCancelsAndAFullField) {
  for (const char* zeile : {"1 3 4", "1 3 2 0.8 0.4 0.4 -0.1"}) {
    SCOPED_TRACE(zeile);
    dtest::geschrieben.clear();
    EXPECT_EQ(lauf(17, zeile), 0);
    EXPECT_TRUE(gezeigt(kbase::L1("Eingabe außerhalb der zul. Grenzen")));
    EXPECT_EQ(E_FELD.anzahl, 0);
  }
  const std::string ganz = kNormal;
  for (const std::size_t n : {std::size_t{0}, std::size_t{2}, std::size_t{30}, ganz.size() - 4}) {
    const std::string zeile = ganz.substr(0, n);
    SCOPED_TRACE(zeile);
    EXPECT_EQ(lauf(17, zeile), 0);
    EXPECT_EQ(E_FELD.anzahl, 0);
  }
  for (const std::int64_t frei : {0, 20, 60}) {
    SCOPED_TRACE(frei);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    const std::int64_t vorher = kante(-5, -5, -4, -5);
    const std::int64_t belegt = kdb::kElemRows - frei;
    for (std::int64_t r = vorher + 1; r <= belegt; ++r) E_FELD.I(r, 1) = 999;
    E_FELD.anzahl = belegt;
    EXPECT_EQ(lauf(17, kNormal), 1);
    EXPECT_EQ(E_FELD.typ(vorher), kdb::TYP_KANTE);
    // What was drawn before the field ran full stays: no rollback.
    if (frei > 0) {
      EXPECT_GT(zeilen(kdb::TYP_KANTE).size(), 1u);
    }
    EXPECT_EQ(COBJECT.objekt, 0);
  }
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
}

}  // namespace
