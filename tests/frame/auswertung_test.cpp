// The frame calculation from the plan to the drawn results: the driver on a
// fixed RC portal (values against an independent stiffness solution and the
// parabola-rectangle design by hand), its stops on solver failures, the
// stiffness passes, the evaluation's text block with the reaction table, and
// the member result labels (diagram geometry, colours, texts, refusals).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/system/system_blocks.h"
#include "frame/auswertung.h"
#include "frame/befehlshilfe.h"
#include "frame/kombinationen.h"
#include "frame/lastzeichnung.h"
#include "frame/modell.h"
#include "frame/planelemente.h"
#include "frame/rechenkern_anmelden.h"
#include "frame/rechenparameter.h"
#include "frame/stabergebnisse.h"
#include "frame/treiber.h"
#include "drawing/texte.h"
#include "graphics/primitive.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/drawing/zeichentest.h"
#include "tests/frame/dxftexte.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

using namespace krahmen;

class Auswertung : public ztest::ZeichenTest {
 protected:
  std::filesystem::path ordner;
  void SetUp() override {
    ZeichenTest::SetUp();
    ordner = std::filesystem::temp_directory_path() /
             ("rahmen_ausw_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(ordner / "temp");
    kshell::ordner_setzen(ordner.string() + "/");
    RS_AKTUELL = {};
    RL_AKTUELL = {};
    RP_AKTUELL = {};
    krahmen::planelemente_anmelden();
    krahmen::rechenkern_anmelden();
    RA_INIT();
    krahmen::auswertung_menues_zuruecksetzen();
    krahmen::treiber_zuruecksetzen();
    // Members and bearings drawn with the evaluation's results.
    krahmen::befehle_anmelden();
    krahmen::treiber_anmelden();
  }
  void TearDown() override {
    ZeichenTest::TearDown();
    std::filesystem::remove_all(ordner);
  }

  // A member of the current presets from (x1, y1) to (x2, y2).
  static std::int64_t stab(double x1, double y1, double x2, double y2) {
    RS_AKTUELL.X[1] = x1, RS_AKTUELL.Y[1] = y1, RS_AKTUELL.X[2] = x2, RS_AKTUELL.Y[2] = y2;
    std::int64_t n = 0;
    EXPECT_EQ(RSEIN(n), 0);
    return n;
  }
  static std::int64_t lager(double x, double y) {
    RS_AKTUELL.X[1] = x, RS_AKTUELL.Y[1] = y;
    RL_AKTUELL = {};
    RL_AKTUELL.feder_x = RL_AKTUELL.feder_y = RL_AKTUELL.feder_phi = -1;
    std::int64_t n = 0;
    EXPECT_EQ(RLEIN(n), 0);
    return n;
  }
  static std::int64_t last(std::int64_t art, std::int64_t s, double x, double y, double wert, std::int64_t lf,
                           std::int64_t kat, double winkel = 0) {
    RP_AKTUELL = {};
    RP_AKTUELL.art = art, RP_AKTUELL.stab = s, RP_AKTUELL.lastfall = lf, RP_AKTUELL.kategorie = kat;
    RP_AKTUELL.x = x, RP_AKTUELL.y = y;
    // A node force takes its direction in slot 2; member loads their two
    // ordinates.
    RP_NEU = {0, wert, art < 200 ? winkel : wert, 0, 0, 0, 0, 0, 1.0, art < 200 ? 0.0 : winkel, 1.0, 1.0};
    std::int64_t n = 0;
    EXPECT_EQ(RPEIN(n), 0);
    return n;
  }
  struct Portal {
    std::int64_t stuetze_links, riegel, stuetze_rechts, lager_links, lager_rechts;
  };
  // Portal 0 0 -> 0 4 -> 6 4 -> 6 0, RC 0.30 x 0.50, C30/37 (E 33 000),
  // B500, feet fixed in all three; q 10 kN/m permanent on the beam (load
  // case 1).
  static Portal portal() {
    auto& v = RS_VORGABE;
    v.set_i(SD_QART, 2), v.set_i(SD_QNR, 1), v.set_i(SD_MATERIAL, 2);
    v.set_i(SD_KLASSE, 30), v.set_i(SD_STAHL, 500);
    v.set_r(SD_B, 0.30), v.set_r(SD_H, 0.50), v.set_r(SD_E, 33000), v.set_r(SD_G, 13750);
    v.set_r(SD_A, 1500), v.set_r(SD_IY, 312500), v.set_r(SD_ZSP, 0.25), v.set_r(SD_SY, 9375), v.set_r(SD_BMIN, 0.30);
    v.set_r(SD_BO, 0), v.set_r(SD_HO, 0), v.set_r(SD_BU, 0), v.set_r(SD_HU, 0);
    v.set_r(SD_C_UNTEN, 0.06), v.set_r(SD_C_OBEN, 0.06), v.set_r(SD_XI_GRENZE, 0.45);
    v.set_r(SD_AS_MIN_U, 1.0), v.set_r(SD_AS_MIN_O, 1.0), v.set_r(SD_AS_MAX_U, 100), v.set_r(SD_AS_MAX_O, 100);
    Portal p{};
    p.stuetze_links = stab(0, 0, 0, 4);
    p.riegel = stab(0, 4, 6, 4);
    p.stuetze_rechts = stab(6, 0, 6, 4);
    p.lager_links = lager(0, 0);
    p.lager_rechts = lager(6, 0);
    last(201, p.riegel, 0, 0, 10, 1, 1);
    return p;
  }
  static Stabergebnis ergebnis(std::int64_t zeile) {
    EXPECT_EQ(RSLES(zeile), 0);
    return RS_AKTUELL.ergebnis;
  }
  // Runs a typed command of the frame group through its routine.
  static int typed(int (*routine)(), const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return routine();
  }
  // The texts recorded, and those of one colour.
  static std::vector<std::string> texte(std::int64_t farbe = 0) {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT" && (farbe == 0 || e.farbe == farbe)) t.push_back(e.text);
    return t;
  }
  static bool hat(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  // The lines of the text block (group 150), top down, and the height of
  // the first.
  static std::vector<std::string> textblock(double* oben = nullptr) {
    std::vector<std::pair<double, std::string>> z;
    for (auto r : zeilen(kdb::TYP_TEXT))
      if (E_FELD.I(r, 13) == 150 && TXRECH(r) == 0)
        z.push_back({-TEXTDATEN.py, std::string(kbase::trim_right(TEXTDATEN.text_sv()))});
    std::stable_sort(z.begin(), z.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> t;
    for (auto& [y, s] : z) t.push_back(s);
    if (oben && !z.empty()) *oben = -z.front().first;
    return t;
  }
  static int anzahl(const std::string& teil) {
    int n = 0;
    for (const auto& s : dtest::gezeigt()) n += s.find(teil) != std::string::npos;
    return n;
  }
};

}  // namespace

// Label values: 3 decimals below 10, 2 below 100, else 1.
TEST(Ergebnislabels, Zahlen) {
  const std::pair<double, const char*> tab[] = {{5.25, "5.250"},   {52.5, "52.50"},   {525.0, "525.0"},
                                                {-22.45, "-22.45"}, {8.0144, "8.014"}, {0.5, "0.500"},
                                                {-1234.56, "-1234.6"}};
  for (const auto& [v, t] : tab) EXPECT_EQ(krahmen::ergebniszahl(v), t) << v;
}

// M -20 at the start and +30 at the end of a member along x: the negative
// ordinate to the left (up), the positive to the right (down), the closing
// line split where it crosses the member, at 40 % of its length, into a red
// and a blue part; the values at the tips.
TEST_F(Auswertung, ZustandslinieTeiltBeimNulldurchgang) {
  std::int64_t s = stab(0, 0, 10, 0);
  ASSERT_EQ(RSLES(s), 0);
  auto& e = RS_AKTUELL.ergebnis;
  e(3, 3) = e(3, 6) = -20;  // min and max at the start: one combination
  e(3, 9) = e(3, 12) = 30;
  std::int64_t n = s;
  ASSERT_EQ(RSEIN(n), 0);
  RA_AUSW_ZUSTAND.KENNUNG = 4;
  RA_PARAMETER.LASTAUSWAHL_ART = 5;
  RA_MAXWERTE();
  EXPECT_EQ(RA_AUSW_ZUSTAND.MAXWERT[3], 30.0);
  ASSERT_EQ(RSLES(n), 0);
  ztest::dxf.clear();
  stab_ergebnisse(s, 3.0);
  std::vector<std::vector<double>> rot, blau;
  for (const auto& d : ztest::dxf) {
    if (d.art != "POLYLINE") continue;
    std::vector<double> w;
    for (double v : d.werte) w.push_back(std::round(v * 1e9) / 1e9 + 0.0);
    (d.farbe == 962 ? rot : blau).push_back(w);
    EXPECT_TRUE(d.farbe == 962 || d.farbe == 964) << d.farbe;
  }
  // Ordinate 20 x 3 / 30 = 2 up at the start, 3 down at the end.
  EXPECT_EQ(rot, (std::vector<std::vector<double>>{{0, 0, 0, 2}, {0, 2, 4, 0}}));
  EXPECT_EQ(blau, (std::vector<std::vector<double>>{{10, 0, 10, -3}, {4, 0, 10, -3}}));
  EXPECT_EQ(texte(961), (std::vector<std::string>{"-20.00", "30.00"}));
}

// What a member shows by the item code: one force diagram after a single
// load case, two after combinations; the bending reinforcement limited to
// the member's maximum and highlighted; a design kind of another material
// and a reference value of 0 (stale maxima) draw nothing.
TEST_F(Auswertung, ErgebnisartenDesStabes) {
  auto& v = RS_VORGABE;
  v.set_i(SD_MATERIAL, 2);
  v.set_r(SD_AS_MIN_U, 0.5), v.set_r(SD_AS_MIN_O, 0.5), v.set_r(SD_AS_MAX_U, 5.0), v.set_r(SD_AS_MAX_O, 5.0);
  std::int64_t s = stab(0, 0, 4, 0);
  ASSERT_EQ(RSLES(s), 0);
  auto& e = RS_AKTUELL.ergebnis;
  e(3, 3) = -10, e(3, 6) = 20, e(3, 9) = -12, e(3, 12) = 18;  // M min/max at both ends
  e(31, 4) = 7.5, e(31, 10) = 0.2;                            // bottom: above the maximum, below the minimum
  e(31, 1) = 2.0, e(31, 7) = 0.0;                             // top
  ASSERT_EQ(RSEIN(s), 0);
  RA_MAXWERTE();
  struct Fall {
    const char* name;
    std::int64_t kennung, lastauswahl;
    std::vector<std::string> werte, hervor;
  };
  const Fall faelle[] = {
      {"M, Einzellastfall", 4, 1, {"-10.00", "-12.00"}, {}},
      {"M, Kombinationen", 4, 5, {"-10.00", "-12.00", "20.00", "18.00"}, {}},
      {"Biegebewehrung", 14, 5, {"0.500", "-2.000", "-0.500"}, {"5.000"}},
      {"Holz auf Stahlbeton", 19, 5, {}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    RA_AUSW_ZUSTAND.KENNUNG = f.kennung;
    RA_PARAMETER.LASTAUSWAHL_ART = f.lastauswahl;
    ASSERT_EQ(RSLES(s), 0);
    ztest::dxf.clear();
    stab_ergebnisse(s, 1.0);
    EXPECT_EQ(texte(961), f.werte);
    EXPECT_EQ(texte(967), f.hervor);
  }
  // Maxima of 0 with values on the member: nothing, and no unbounded line.
  RA_AUSW_ZUSTAND.KENNUNG = 4;
  RA_AUSW_ZUSTAND.MAXWERT.fill(0.0);
  ASSERT_EQ(RSLES(s), 0);
  ztest::dxf.clear();
  stab_ergebnisse(s, 1.0);
  EXPECT_TRUE(ztest::dxf.empty());
  RS_ZUSTANDSLINIE(1, 1, 0, 0, 5.0, -5.0, 1.0, 0.0);
  EXPECT_TRUE(ztest::dxf.empty());
}

// The portal through frame command 15 with the load-case combinations:
// ULS M -30.31 at the beam ends, top reinforcement 1.40 cm2 (N -11.33, d
// 0.44, steel law 2 at 25 per mille); the evaluation shows the SLS rare
// moments at the members ("-22.45" at the beam ends, "11.13" at the column
// bases) with the text block, and the reactions with their table per load
// case (8.39, 30.00, 11.13).
TEST_F(Auswertung, PortalRechnenUndAuswerten) {
  const Portal p = portal();
  ASSERT_EQ(typed(&RA_RECHNEN, "5"), 0);
  EXPECT_EQ(anzahl("Rahmen wurde ohne Fehler durchgerechnet"), 1);
  const Stabergebnis r = ergebnis(p.riegel);
  EXPECT_NEAR(r(3, 3), -30.31, 0.005);
  EXPECT_NEAR(r(3, 9), -30.31, 0.005);
  EXPECT_NEAR(r(31, 1), 1.40, 0.028);
  EXPECT_NEAR(r(31, 7), 1.40, 0.028);
  EXPECT_NEAR(r(6, 3), -22.45, 0.005);  // SLS rare
  EXPECT_EQ(RA_AUSW_ZUSTAND.MATERIAL, kAuswStahlbeton);

  // Text block placed, then M in the SLS, rare combination.
  ASSERT_EQ(typed(&RA_TEXTORT, "20 30"), 0);
  EXPECT_EQ(RA_AUSW_ZUSTAND.TEXT_X, 20.0);
  EXPECT_EQ(RA_AUSW_ZUSTAND.TEXT_Y, 30.0);
  ASSERT_EQ(typed(&RA_AUSWERTUNG, "3 3 2 1"), 0);
  EXPECT_EQ(RA_AUSW_ZUSTAND.KENNUNG, 4);
  // In member axes: the beam hogging at both ends, the columns (drawn
  // upwards) with the signs of their sides.
  std::vector<std::string> m;
  for (const auto& d : ztest::dxf)
    if (d.art == "TEXT" && d.farbe == 961) m.push_back(d.text);
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"-11.13", "-22.45", "-22.45", "-22.45", "11.13", "22.45"}));
  auto block = textblock();
  ASSERT_GE(block.size(), 5u);
  EXPECT_EQ(block[0], kbase::L1("Stahlbetonnorm:  ") + block[0].substr(17));
  EXPECT_EQ(block[1], "Berechnung nach Theorie 1. Ordnung");
  EXPECT_EQ(block[2], kbase::L1("Schnittgrößen max/min.M in kNm"));
  EXPECT_EQ(block[3], kbase::L1("Lastfall ungünstigste Kombination"));
  EXPECT_EQ(block[4], "Grenzzustand der Gebrauchstauglichkeit, Seltene Kombination");
  // The block starts at the chosen corner.
  double oben = 0;
  textblock(&oben);
  EXPECT_DOUBLE_EQ(oben, 30.0);

  // Reactions Ay: the characteristic table of each bearing with its sums.
  ASSERT_EQ(typed(&RA_AUSWERTUNG, "4 2 2 1"), 0);
  block = textblock();
  std::vector<std::string> tabelle;
  for (const auto& z : block)
    if (z.size() > 10 && std::isdigit(static_cast<unsigned char>(z[4]))) tabelle.push_back(z);
  ASSERT_EQ(tabelle.size(), 8u) << ::testing::PrintToString(block);
  // Element row (I5), load case (I3), Ax, Ay, Ma (3F14.2), the action.
  auto zeile = [](std::int64_t lager, const char* rest) {
    const std::string t = std::to_string(lager);
    return std::string(5 - t.size(), ' ') + t + rest;
  };
  EXPECT_EQ(tabelle[0].substr(0, 50), zeile(p.lager_links, "  1          8.39         30.00        -11.13"));
  EXPECT_EQ(tabelle[3], zeile(p.lager_links, "             8.39         30.00        -11.13   Summe aller Lasten"));
  EXPECT_EQ(tabelle[2].substr(53), kbase::L1("Summe veränderliche Lasten"));
  EXPECT_EQ(tabelle[4].substr(0, 50), zeile(p.lager_rechts, "  1         -8.39         30.00         11.13"));
  EXPECT_NE(std::find(block.begin(), block.end(), "Charakteristische Auflagerreaktionen"), block.end());

  // Scale 2 keeps the item and halves every maximum.
  const double ay = RA_AUSW_ZUSTAND.MAXWERT[6];
  ASSERT_EQ(typed(&RA_AUSWERTUNG, "2 2"), 0);
  EXPECT_EQ(RA_AUSW_ZUSTAND.KENNUNG, 6);
  EXPECT_DOUBLE_EQ(RA_AUSW_ZUSTAND.MAXWERT[6], ay / 2);

  // The system: the section table of the one section in use.
  ASSERT_EQ(typed(&RA_AUSWERTUNG, "1"), 0);
  block = textblock();
  ASSERT_GE(block.size(), 8u);
  EXPECT_EQ(block[1], "Berechnung nach Theorie 1. Ordnung");
  EXPECT_EQ(block[2], "QNr Typ Mat1     Mat2        A(cm\xB2)    Sy(cm\xB3)    Iy(cm4) E(MN/m\xB2) G(MN/m\xB2)");
  EXPECT_EQ(block[3].substr(0, 7), "  1 REC") << block[3];
  EXPECT_NE(block[3].find("1500.0     9375.0   312500.0  33000.0  13750.0"), std::string::npos) << block[3];
  EXPECT_EQ(block[5], "          0.300   0.500   0.000   0.000   0.000   0.000   0.250   0.300");
  EXPECT_EQ(block[7], "          0.060   0.060   0.450     1.0     1.0   100.0   100.0");
}

// The fire-design line of the design items: the exposure's text and the
// resistance time after one blank, as every number of the block.
TEST_F(Auswertung, BrandbemessungMitFeuerwiderstandsdauer) {
  auto& p = RA_PARAMETER;
  auto& a = RA_AUSW_ZUSTAND;
  a.TEXT_X = 20.0, a.TEXT_Y = 30.0;
  p.BRAND = 1;
  struct Fall {
    std::int64_t kennung, seiten;
    double dauer;
    const char* zeile;
  };
  for (const Fall& f : {Fall{19, 4, 90.0, "Brandbemessung: 4-seitig, F 90"},
                        Fall{20, 2, 29.6, "Brandbemessung: 3-seitig, oben nicht, F 30"},
                        Fall{19, 3, 120.0, "Brandbemessung: 3-seitig, unten nicht, F 120"}}) {
    a.KENNUNG = f.kennung;
    p.BRANDSEITEN = f.seiten;
    p.BRANDDAUER = f.dauer;
    const std::int64_t null = 0;
    ASSERT_EQ(RA_TEXTAUSGABE(null), 0);
    const auto block = textblock();
    EXPECT_TRUE(hat(block, f.zeile)) << ::testing::PrintToString(block);
  }
  // Other items have no fire line.
  a.KENNUNG = 8;
  const std::int64_t null = 0;
  ASSERT_EQ(RA_TEXTAUSGABE(null), 0);
  for (const auto& z : textblock()) EXPECT_EQ(z.find("Brandbemessung"), std::string::npos) << z;
}

// Load case 2, H 10 kN at the left knee (wind), chosen alone: the moments
// at the column bases 12.09 and 11.94, at the knees 8.014 and 7.956 (an
// independent stiffness solution, EA included); one diagram per member;
// the text block names the load case.
TEST_F(Auswertung, WindAlsEinzellastfall) {
  portal();
  last(101, 0, 0, 4, 10, 2, 12, 0);
  ASSERT_EQ(typed(&RA_RECHNEN, "1 2"), 0);
  EXPECT_EQ(RA_PARAMETER.LASTAUSWAHL, 2);
  EXPECT_EQ(RA_PARAMETER.LASTFAELLE_GELISTET, 2);
  ASSERT_EQ(typed(&RA_AUSWERTUNG, "3 3 2 1"), 0);
  std::vector<std::string> m;
  for (auto t : texte(961)) m.push_back(t[0] == '-' ? t.substr(1) : t);
  std::sort(m.begin(), m.end());
  EXPECT_EQ(m, (std::vector<std::string>{"11.94", "12.09", "7.956", "7.956", "8.014", "8.014"}));
  // No text block before one was placed; placed, it names the load case.
  EXPECT_TRUE(textblock().empty());
  ASSERT_EQ(typed(&RA_TEXTORT, "20 30"), 0);
  const auto block = textblock();
  EXPECT_NE(std::find(block.begin(), block.end(), "Lastfall = 2"), block.end()) << ::testing::PrintToString(block);
}

// Solver stops: a node load off the frame (its node is missing in the pass),
// a protocol that cannot be opened and a second-order run without
// equilibrium end the command with the message and result 0; nothing is
// designed and no envelope is stored.
TEST_F(Auswertung, SolverfehlerBeendenOhneBemessung) {
  enum Art { knotenlast, protokoll, knicken };
  struct Fall {
    const char* name, *meldung;
    Art art;
  };
  const Fall faelle[] = {{"Knotenlast neben dem Rahmen", "Knotennummer fehlt", knotenlast},
                         {"Protokoll", "rahmen.erg", protokoll},
                         {"2. Ordnung ohne Gleichgewicht", "System findet kein Gleichgewicht", knicken}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    RA_PARAMETER.THEORIE_ORDNUNG = 1;
    const Portal p = portal();
    // The protocol goes beside the project file: its folder is gone.
    if (f.art == protokoll) std::filesystem::remove_all(projektordner);
    if (f.art == knotenlast) last(101, 0, 3, 10, 5, 1, 1, 0);
    if (f.art == knicken) {
      // 100 MN on each knee, far above the sway buckling load.
      last(101, 0, 0, 4, 1e5, 1, 1, 270);
      last(101, 0, 6, 4, 1e5, 1, 1, 270);
      RA_PARAMETER.THEORIE_ORDNUNG = 2;
    }
    ASSERT_EQ(typed(&RA_RECHNEN, f.art == knicken ? "" : "5"), 0);
    EXPECT_EQ(anzahl(f.meldung), 1);
    EXPECT_EQ(anzahl("ohne Fehler"), 0);
    const Stabergebnis r = ergebnis(p.riegel);
    for (int c = 1; c <= 12; ++c) {
      EXPECT_EQ(r(31, c), 0.0) << c;
      EXPECT_EQ(r(3, c), 0.0) << c;
    }
    std::filesystem::create_directories(projektordner);
  }
}

// A cantilever L 5 in four members (EI 1e4) in second order through frame
// command 15: P 200 down and H 10 across at the head, both permanent. The
// ULS combinations (factors 1.00 and 1.35) are computed each by itself; the
// shear the envelope keeps, the design reads and the evaluation draws at the
// head is the transverse force across the deformed axis, which the axis's
// lean w' = H / P (1 / cos kL - 1) (k = sqrt(P / EI)) raises to H + P w':
// 13.15 for factor 1.00, 13.5 + 270 * 0.023415 = 19.82 for 1.35 (the
// compression taken as positive gave 6.85 and 7.18).
TEST_F(Auswertung, QuerkraftNachTheorieZweiterOrdnung) {
  auto& v = RS_VORGABE;
  v.set_r(SD_E, 1e4), v.set_r(SD_IY, 1e5), v.set_r(SD_A, 1e7);
  std::int64_t kopf = 0;
  for (int i = 0; i < 4; ++i) kopf = stab(0, 1.25 * i, 0, 1.25 * (i + 1));
  lager(0, 0);
  last(101, 0, 0, 5, 200, 1, 1, 270);
  last(101, 0, 0, 5, 10, 1, 1, 0);
  RA_PARAMETER.THEORIE_ORDNUNG = 2;
  ASSERT_EQ(typed(&RA_RECHNEN, ""), 0);
  EXPECT_EQ(anzahl("Rahmen wurde ohne Fehler durchgerechnet"), 1);
  // ULS V at the head: at its minimum and at its maximum.
  const Stabergebnis r = ergebnis(kopf);
  EXPECT_NEAR(r(2, 8), 13.15, 0.03);
  EXPECT_NEAR(r(2, 11), 19.82, 0.03);
  ASSERT_EQ(typed(&RA_AUSWERTUNG, "3 2 1"), 0);
  EXPECT_EQ(RA_AUSW_ZUSTAND.KENNUNG, 3);
  const auto t = texte(961);
  EXPECT_TRUE(hat(t, "13.15")) << ::testing::PrintToString(t);
  EXPECT_TRUE(hat(t, "19.82")) << ::testing::PrintToString(t);
}

// Stiffness passes: 2 runs three passes without a question; -2 asks after
// the first and the second pass, the first time offering "NEIN" (Enter
// ends), then the answer given before (Enter goes on).
TEST_F(Auswertung, SteifigkeitsDurchlaeufe) {
  portal();
  struct Fall {
    const char* name;
    std::int64_t n;
    const char* getippt;
    std::vector<dtest::Antwort> antworten;
    int durchlaeufe, warten;
  };
  const Fall faelle[] = {
      {"zwei ohne Frage", 2, "", {}, 3, 0},
      {"Enter auf NEIN", -2, "", {dtest::position(0, 0)}, 1, 1},
      {"JA getippt, dann Enter auf JA", -2, "2", {dtest::position(0, 0)}, 3, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    RA_PARAMETER.STEIF_ITERATIONEN = f.n;
    RA_PARAMETER.THEORIE_ORDNUNG = 2;
    dtest::geschrieben.clear();
    dtest::wartezahl = 0;
    dtest::antworten.assign(f.antworten.begin(), f.antworten.end());
    // Second order: no menu, the combinations.
    ASSERT_EQ(typed(&RA_RECHNEN, f.getippt), 0);
    EXPECT_EQ(RA_PARAMETER.LASTAUSWAHL, 0);
    EXPECT_EQ(anzahl("Schnittgr"), f.durchlaeufe);
    EXPECT_EQ(dtest::wartezahl, f.warten);
    EXPECT_TRUE(dtest::antworten.empty());
  }
}

// Frame command 15 typed in the program on a saved plan whose evaluation
// shows the vertical reactions, with its text block placed: the transcript's
// success message and the reaction table (load cases 1 and 2 with their
// sums) in the DXF file the program writes; then the evaluation typed to the
// SLS moments: their labels in the next DXF file, read with ezdxf. The
// pictures under Xvfb (looked at: the portal with its reactions and the
// table; the moment diagrams, red hogging at the knees, blue at the feet,
// the values at the tips) stay in the test's working folder.
TEST_F(Auswertung, RechnenImProgramm) {
  namespace fs = std::filesystem;
  const fs::path p = testhilfe::tmpdir("rahmenrechnen");
  const std::string datei = (p / "BAU.P64").string();
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  // The shell tests' plan was saved before the frame words were bound (its
  // partial factors are 0): the frame parameters at their start values.
  RA_INIT();
  krahmen::planelemente_anmelden();
  krahmen::rechenkern_anmelden();
  const std::int64_t scale = *kdb::planval.current_scale;
  PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-1.0, 15.0, -1.0, 11.0, 0, 0};
  portal();
  last(101, 0, 0, 4, 10, 2, 12, 0);
  auto& a = RA_AUSW_ZUSTAND;
  a.KENNUNG = 6, a.GROESSE = 2, a.GRENZZUSTAND = 2, a.KOMBINATION = 1;
  a.TEXT_X = 7.5, a.TEXT_Y = 10.0;
  const std::int64_t null = 0;
  ASSERT_EQ(RA_TEXTAUSGABE(null), 0);
  RA_PARAMETER.LASTAUSWAHL_ART = 5;
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::string bild1 = (fs::current_path() / "rahmen_reaktionen.png").string();
  const std::string bild2 = (fs::current_path() / "rahmen_momente.png").string();
  std::string skript;
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "ra_rechnen 5", "dxfaus 1 1 P:\\RAHMEN1",
                              "ra_auswertung 3 3 2 1", "dxfaus 1 1 P:\\RAHMEN2", "abbruch 2"}) {
    skript += "zeile " + z + "\n";
    if (z == "ra_rechnen 5") skript += "foto " + bild1 + "\n";
    if (z.rfind("ra_auswertung", 0) == 0) skript += "foto " + bild2 + "\n";
  }
  const winkalmo::Lauf l = winkalmo::starten(
      "rahmenrechnen", skript, {}, xvfb, {},
      {"WINKALMO64_DRIVE_P=" + p.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0",
       "KALMO_FENSTER=1600x1200"});
  {
    // The shell tests' plan holds an edge without a segment of its own: the
    // redraw logs it, which is the run's only error.
    const std::string log = winkalmo::datei((l.ordner / "winkalmo64" / "temp" / "WinKALMO.err").string());
    EXPECT_TRUE(winkalmo::enthaelt(l, "EINGABE: abbruch 2")) << winkalmo::protokoll_ende(l);
    EXPECT_TRUE(l.code == 0 || (l.code == 1 && log.find("gdsg: sg missing") != std::string::npos)) << log;
  }
  bool erfolg = false;
  for (const auto& z : l.protokoll) erfolg = erfolg || z.find("Rahmen wurde ohne Fehler durchgerechnet") != z.npos;
  EXPECT_TRUE(erfolg) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild1) && fs::exists(bild2));
  // The calculation's protocol lies beside the project file.
  EXPECT_TRUE(fs::exists(p / "rahmen.erg"));
  auto dxf = [&](const std::string& stamm) {
    for (const auto& e : fs::directory_iterator(p))
      if (e.path().stem() == stamm) return rtest::dxf_texte(e.path(), p / (stamm + ".txt"));
    ADD_FAILURE() << stamm;
    return std::string();
  };
  const std::string reaktionen = dxf("RAHMEN1");
  EXPECT_NE(reaktionen.find("Charakteristische Auflagerreaktionen"), std::string::npos) << reaktionen;
  // Left foot: load case 1 alone, then load case 2 (wind) and the sums.
  EXPECT_NE(reaktionen.find("  1          8.39         30.00        -11.13"), std::string::npos) << reaktionen;
  EXPECT_NE(reaktionen.find("Summe aller Lasten"), std::string::npos) << reaktionen;
  // The SLS rare moments: hogging at the beam ends, the feet with the signs
  // of the columns' sides.
  const std::string momente = dxf("RAHMEN2");
  for (const char* t : {"\n-22.45\n", "\n11.13\n", "\n-11.13\n"})
    EXPECT_NE(momente.find(t), std::string::npos) << t << momente;
  EXPECT_NE(momente.find("Schnittgrößen max/min.M in kNm"), std::string::npos) << momente;
  fs::remove_all(p);
}

// Without a plan the frame commands refuse (the plan check's message).
TEST_F(Auswertung, OhnePlan) {
  kdb::plan_name_setzen("");
  EXPECT_EQ(RA_CHECK(), 1);
  EXPECT_EQ(RA_AUSWERTUNG(), 1);
  EXPECT_EQ(RA_TEXTORT(), 1);
  kdb::plan_name_setzen("EG");
  EXPECT_EQ(RA_CHECK(), 0);
}

// The scale maxima read each quantity from its own entries of the member's
// result record. Every entry carries its row and a column weight, so that
// the largest magnitude of each slot's column set is unique: the weight of
// column 2 (13) stands above all others, so the set 2, 5, 8, 11 tops at 13,
// its part 5, 11 at 11, the sets 1, 4, 7, 10 at 10 and 3, 6, 9, 12 at 12,
// 1, 7 at 7; odd columns negative. A slot reading another row or another
// column set shows a different number; a second, smaller member changes
// nothing; a scale factor of 0.5 doubles every slot.
TEST_F(Auswertung, SkalierungsmaximaJeGroesse) {
  const int gewicht[13] = {0, 1, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::int64_t zeilen_nr[2] = {stab(0, 0, 4, 0), stab(4, 0, 8, 0)};
  for (int m = 0; m < 2; ++m) {
    std::int64_t s = zeilen_nr[m];
    ASSERT_EQ(RSLES(s), 0);
    auto& e = RS_AKTUELL.ergebnis;
    for (int z = 1; z <= kStabErgZeilen; ++z)
      for (int c = 1; c <= kStabErgSpalten; ++c)
        e(z, c) = (c % 2 ? -1.0 : 1.0) * (100.0 * z + gewicht[c]) / (m == 0 ? 1.0 : 4.0);
    ASSERT_EQ(RSEIN(s), 0);
  }
  // Slot, expected maximum (row 100 + top weight of the slot's columns).
  const std::pair<int, double> soll[] = {
      {31, 3110},  // bending reinforcement: row 31, columns 1 4 7 10
      {32, 3207},  // row 32, columns 1 7
      {33, 3113},  // row 31, columns 2 5 8 11
      {34, 3313},  // row 33, normal columns
      {35, 3312},  // row 33, columns 3 6 9 12
      {36, 3112},  // row 31, columns 3 6 9 12
      {37, 3111},  // row 31, columns 5 11
      {38, 3413}, {39, 3513}, {40, 3613}, {41, 3713}, {42, 3813},  // normal stresses, rows 34-38
      {43, 3412}, {44, 3512}, {45, 3612}, {46, 3712}, {47, 3812},  // shear stresses, rows 34-38
      {48, 0},    {49, 0},    {50, 0},
  };
  for (const double faktor : {1.0, 0.5}) {
    RA_AUSW_ZUSTAND.SKALIERUNG = faktor;
    RA_MAXWERTE();
    for (const auto& [slot, wert] : soll)
      EXPECT_DOUBLE_EQ(RA_AUSW_ZUSTAND.MAXWERT[std::size_t(slot)], wert / faktor) << "slot " << slot;
    // Rows 1-30: min and max of the row's own quantity at both ends, the
    // quantities N, V, M in turn (column sets 1.., 2.., 3..).
    for (int k = 1; k <= 30; ++k) {
      const double top = k % 3 == 1 ? 10 : k % 3 == 2 ? 13 : 12;
      EXPECT_DOUBLE_EQ(RA_AUSW_ZUSTAND.MAXWERT[std::size_t(k)], (100.0 * k + top) / faktor) << "slot " << k;
    }
  }
}
