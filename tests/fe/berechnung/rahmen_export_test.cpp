// The frame as solver input: the file written for a portal frame, and the
// frames run through WinSULM itself, whose member-end moments and support
// reactions match the frame's own results (frame command 15).
#include "fe/berechnung/rahmen_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/fe_globals.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "tests/dateigrenze.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/frame/rahmentest.h"

namespace {

namespace fs = std::filesystem;
using krahmen::Stabdaten;

std::string rx_lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class RahmenExport : public rtest::RahmenTest {
 protected:
  fs::path ordner;
  void SetUp() override {
    RahmenTest::SetUp();
    kfe::fe_globals_startwerte();
    ordner = fs::temp_directory_path() / ("rahmen_export_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  void TearDown() override {
    fs::remove_all(ordner);
    kfe::fe_globals_startwerte();
    PROJEKTPFADE.projektpfad.clear();
  }
  // A member 0.30 x 0.50 of C30/37 (E 33 000 MN/m2) from (x1, y1) to
  // (x2, y2); releases (N, V, M at the start, then at the end) as given.
  static std::int64_t balken(double x1, double y1, double x2, double y2, std::array<int, 6> gelenke = {}) {
    auto& v = RS_VORGABE;
    v.set_i(krahmen::SD_QNR, 1);
    v.set_r(krahmen::SD_E, 33000.0);
    v.set_r(krahmen::SD_G, 13750.0);
    v.set_r(krahmen::SD_A, 1500.0);
    v.set_r(krahmen::SD_IY, 312500.0);
    v.set_r(krahmen::SD_IT, 281700.0);
    RS_AKTUELL.X[1] = x1, RS_AKTUELL.Y[1] = y1, RS_AKTUELL.X[2] = x2, RS_AKTUELL.Y[2] = y2;
    std::int64_t n = 0;
    EXPECT_EQ(RSEIN(n), 0);
    if (gelenke != std::array<int, 6>{}) {
      std::int64_t r = n;
      EXPECT_EQ(RSLES(r), 0);
      for (int k = 0; k < 6; ++k) RS_AKTUELL.daten.set_i(krahmen::SD_GELENK1 + k, gelenke[std::size_t(k)]);
      EXPECT_EQ(RSEIN(r), 0);
    }
    return n;
  }
  // The portal 0 0 -> 0 4 -> 6 4 -> 6 0 with fixed bases; the beam's row.
  static std::int64_t portal() {
    balken(0, 0, 0, 4);
    const std::int64_t riegel = balken(0, 4, 6, 4);
    balken(6, 4, 6, 0);
    lager(0, 0, -1, -1, -1);
    lager(6, 0, -1, -1, -1);
    return riegel;
  }
  std::string schreiben(std::vector<std::string>* liste = nullptr) {
    std::vector<std::string> l;
    EXPECT_EQ(kfe::rahmen_export((ordner / "rahmen").string(), l), 0);
    if (liste) *liste = l;
    else EXPECT_TRUE(l.empty()) << ::testing::PrintToString(l);
    return rx_lesen(ordner / "rahmen.slm");
  }
};

}  // namespace

// The portal's file: the section in kN and m, the fixed bases, the beam
// group with one station a member end, twelve connected ends, the line
// load across the beam in its local z.
TEST_F(RahmenExport, PortalDatei) {
  const std::int64_t riegel = portal();
  last(201, riegel, 0, 4, 10.0);
  const std::string t = schreiben();
  EXPECT_NE(t.find("      1    33000000.    13750000.     0.150   0.3125E-02   0.3125E-02   0.2817E-02"), std::string::npos)
      << t;
  EXPECT_NE(t.find("    1 ;    1;   -1    1   -1    1   -1    1     0.000     0.000     0.000"), std::string::npos) << t;
  EXPECT_NE(t.find("    2 ;    2;    0    1    0    1    0    1     0.000     0.000     4.000"), std::string::npos) << t;
  EXPECT_NE(t.find("nteil : 1"), std::string::npos);
  EXPECT_NE(t.find(" ; numnp, Anzahl der Knoten :     4"), std::string::npos);
  EXPECT_NE(t.find("      2     2  1 1 1 1 1 1 1 1 1 1 1 1      2    3    0.0     0.0   0.0"), std::string::npos) << t;
  EXPECT_NE(t.find("; El:    2 ; Lf:    1 ; Lastart:  2 ; iter:  0 ; dir: 3 ; p1: -10.00000 ; p2: -10.00000"),
            std::string::npos)
      << t;
}

namespace {
std::vector<std::string> rx_boxen;
}  // namespace

// The file is written whole: past a file-size limit an earlier file of the
// name stays byte for byte and no temporary file is left; the error box
// says the failure with the system's reason, and where the file cannot be
// made (the name is a folder) it says so too.
TEST_F(RahmenExport, AFileThatCannotBeWrittenLeavesTheOldOne) {
  portal();
  const testhilfe::AlteDatei alt(ordner / "rahmen.slm");
  fs::create_directories(ordner / "ordner.slm");
  rx_boxen.clear();
  kshell::meldung_haken = [](int, const std::string& t) { rx_boxen.push_back(t); };
  std::vector<std::string> l;
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze,
                                       [&] { return kfe::rahmen_export((ordner / "rahmen").string(), l); }),
            1);
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_EQ(kfe::rahmen_export((ordner / "ordner").string(), l), 1);
  kshell::meldung_haken = nullptr;
  EXPECT_EQ(rx_boxen, (std::vector<std::string>{
                          kbase::L1("Fehler beim Schreiben der WinSULM-Eingabedatei (Dateigröße über der erlaubten Grenze): ") +
                              (ordner / "rahmen.slm").string(),
                          "Datei kann nicht geschrieben werden (ist ein Ordner): " + (ordner / "ordner.slm").string()}));
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
}

// Releases: N, V, M of an end free its freedoms ux, uz and ry (the flags 1,
// 3, 5 of the start and 7, 9, 11 of the end).
TEST_F(RahmenExport, GelenkeAlsEndflags) {
  balken(0, 0, 3, 0, {1, 0, 0, 0, 1, 1});
  lager(0, 0, -1, -1, -1);
  const std::string t = schreiben();
  EXPECT_NE(t.find("      1     1  0 1 1 1 1 1 1 1 0 1 0 1      1    2"), std::string::npos) << t;
}

// Bearings the file cannot carry are refused with their message and no
// file is written: a spring (the solver's spring group holds plate springs,
// vertical and two rotations: the frame's horizontal spring has no place
// in it) and a turned bearing held in one of its directions only.
TEST_F(RahmenExport, FederlagerUndGedrehteLagerAbgelehnt) {
  struct Fall {
    double fx, fy, fphi, winkel;
    const char* meldung;
  };
  for (const Fall f : {Fall{500.0, -1, -1, 0, "Federlager werden"}, Fall{-1, -1, 2000.0, 0, "Federlager werden"},
                       Fall{-1, 0, -1, 30.0, "Gedrehte Lager werden"}}) {
    kdb::felder_leeren();
    balken(0, 0, 3, 0);
    lager(0, 0, -1, -1, -1);
    lager(3, 0, f.fx, f.fy, f.fphi, f.winkel);
    kdialog::melde_puffer_leeren();
    std::vector<std::string> l;
    EXPECT_EQ(kfe::rahmen_export((ordner / "rahmen").string(), l), 1) << f.meldung;
    EXPECT_NE(std::string(kdialog::melde_puffer()).find(f.meldung), std::string::npos) << kdialog::melde_puffer();
    EXPECT_FALSE(fs::exists(ordner / "rahmen.slm"));
  }
}

// A frame without a member (only a bearing) writes no input with no node:
// refused with a message that says so.
TEST_F(RahmenExport, OhneStabNichts) {
  kdb::felder_leeren();
  lager(0, 0, -1, -1, -1);
  kdialog::melde_puffer_leeren();
  std::vector<std::string> l;
  EXPECT_EQ(kfe::rahmen_export((ordner / "rahmen").string(), l), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(kbase::L1("Der Rahmen hat keine Stäbe")), std::string::npos)
      << kdialog::melde_puffer();
  EXPECT_FALSE(fs::exists(ordner / "rahmen.slm"));
}

// A force at 90 degrees: along y, and the tiny remainder of cos 90 along x
// is kept (only an exact 0 is left out; its sum stays below the line
// limit). A node load off the frame, a moment on a member and a trapezoid
// over part of a member have no form in the file: they are listed, the
// rest is written.
TEST_F(RahmenExport, KnotenlastenUndNichtUebernommene) {
  const std::int64_t riegel = portal();
  last(101, 0, 0, 4, 10.0, 90.0);
  last(101, 0, 3, 9, 5.0);
  last(204, riegel, 0, 4, 7.0, 2.0);
  last(202, riegel, 0, 4, 1.0, 2.0, 1.0, 2.0);
  std::vector<std::string> liste;
  const std::string t = schreiben(&liste);
  EXPECT_NE(t.find(" ; nlhistory:     1   ;nload:     1  ;eload:     0"), std::string::npos) << t;
  EXPECT_NE(t.find(" ;     1:     2          3           1          10.0000000"), std::string::npos) << t;
  ASSERT_EQ(liste.size(), 3u) << ::testing::PrintToString(liste);
  EXPECT_NE(liste[0].find("Art 101"), std::string::npos);
  EXPECT_NE(liste[1].find("Art 204"), std::string::npos);
  EXPECT_NE(liste[2].find("Art 202"), std::string::npos);
}

// Node loads reach the input however small (before, every sum up to
// 1e-4 kN was left out); what a force at 90 degrees leaves along x is the
// rounding of its angle and gets no line.
TEST_F(RahmenExport, KleineKnotenlastenErreichenDieEingabe) {
  portal();
  last(101, 0, 0, 4, 5e-5, 90.0);
  last(101, 0, 0, 4, 1e-9);
  const std::string t = schreiben();
  EXPECT_NE(t.find(" ; nlhistory:     1   ;nload:     2  ;eload:     0"), std::string::npos) << t;
  EXPECT_NE(t.find(" ;     1:     2          1           1               1e-09\n"
                   " ;     2:     2          3           1           0.0000500\n"),
            std::string::npos)
      << t;
}

// A typed name without a folder lies in the project folder.
TEST_F(RahmenExport, DateinameImProjektordner) {
  PROJEKTPFADE.projektpfad = "P:\\PROJEKT";
  EXPECT_EQ(kfe::projektdatei_name("Rahmen 1  "), "P:\\PROJEKT\\Rahmen 1");
  EXPECT_EQ(kfe::projektdatei_name("/tmp/x"), "/tmp/x");
  EXPECT_EQ(kfe::projektdatei_name("C:\\A\\x"), "C:\\A\\x");
  EXPECT_EQ(kfe::projektdatei_name("D:x"), "D:x");
}

#ifdef WINSULM_EXE

namespace {

float rx_f32(const std::string& s, std::size_t at) {
  float v = 0;
  if (at + 4 <= s.size()) std::memcpy(&v, s.data() + at, 4);
  return v;
}

struct RxErgebnis {
  std::string mom, lag;
  int staebe = 0, lager = 0;
  // My at the start (0) or end (1) of member e, load case c (1-based).
  double my(int c, int e, int ende) const {
    return rx_f32(mom, 24 * std::size_t(((c - 1) * staebe + (e - 1)) * 2 + ende) + 16);
  }
  // Reaction d (0 ux .. 5 rz) of support s (1-based), load case c.
  double r(int c, int s, int d) const { return rx_f32(lag, 4 * std::size_t(((c - 1) * lager + (s - 1)) * 6 + d)); }
};

}  // namespace

// The portal under q 10 on the beam (case 1) and H 10 at the left knee
// (case 2) through WinSULM: the frame's own results within 0.5 %.
TEST_F(RahmenExport, PortalMitWinsulm) {
  const std::int64_t riegel = portal();
  last(201, riegel, 0, 4, 10.0, 0, 0, 0, 1);
  last(101, 0, 0, 4, 10.0, 0, 0, 0, 2);
  schreiben();
  const int code = sulmlauf::rechnen(ordner, "rahmen");
  ASSERT_EQ(code, 0) << rx_lesen(ordner / "rahmen.inf");
  const RxErgebnis e{rx_lesen(ordner / "rahmen.mom"), rx_lesen(ordner / "rahmen.lag"), 3, 2};
  ASSERT_EQ(e.mom.size(), 2u * 3 * 2 * 24);
  auto nahe = [](double v, double soll) { EXPECT_NEAR(std::abs(v), soll, 0.005 * soll) << v; };
  nahe(e.my(1, 2, 0), 22.45);
  nahe(e.my(1, 2, 1), 22.45);
  nahe(e.my(1, 1, 0), 11.13);
  nahe(e.my(1, 3, 1), 11.13);
  nahe(e.r(1, 1, 0), 8.39);
  nahe(e.r(1, 2, 0), 8.39);
  // the beam's load goes down: the supports push up by 60 together
  EXPECT_NEAR(e.r(1, 1, 2) + e.r(1, 2, 2), 60.0, 1e-3);
  nahe(e.r(2, 1, 4), 12.09);
  nahe(e.r(2, 2, 4), 11.94);
  nahe(e.my(2, 1, 1), 8.014);
  nahe(e.my(2, 3, 0), 7.956);
  EXPECT_NEAR(std::abs(e.r(2, 1, 0) + e.r(2, 2, 0)), 10.0, 1e-3);
}

// A fixed-fixed 6 m beam of two members under q 10: end moments 30; with
// the moment released at mid-span each half is a cantilever, 45. A member
// load acts along the member's local z, which points up for members drawn
// against the x axis (the supports then pull down); a global load straight
// down and the self weight act down whichever way the members are drawn.
TEST_F(RahmenExport, EingespannterTraegerMitWinsulm) {
  struct Fall {
    const char* name;
    bool gelenk, rueckwaerts;
    std::int64_t art;
    double moment, auflager;
  } faelle[] = {
      {"ohne Gelenk", false, false, 201, 30.0, 60.0}, {"Gelenk", true, false, 201, 45.0, 60.0},
      {"rueckwaerts", true, true, 201, 45.0, -60.0},  {"global", false, true, 301, 30.0, 60.0},
      {"Eigengewicht", false, true, 205, 30.0, 60.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    const double a = f.rueckwaerts ? 6 : 0, b = 3, c = f.rueckwaerts ? 0 : 6;
    const std::int64_t s1 = balken(a, 0, b, 0, {0, 0, 0, 0, 0, f.gelenk ? 1 : 0});
    const std::int64_t s2 = balken(b, 0, c, 0);
    lager(0, 0, -1, -1, -1);
    lager(6, 0, -1, -1, -1);
    // 301: a global load straight down (270 degrees, as a node load's angle)
    const double winkel = f.art == 301 ? 270.0 : 0.0;
    last(f.art, s1, a, 0, 10.0, 0, 0, 0, 1, 1, winkel);
    last(f.art, s2, b, 0, 10.0, 0, 0, 0, 1, 1, winkel);
    schreiben();
    ASSERT_EQ(sulmlauf::rechnen(ordner, "rahmen"), 0) << rx_lesen(ordner / "rahmen.inf");
    const RxErgebnis e{rx_lesen(ordner / "rahmen.mom"), rx_lesen(ordner / "rahmen.lag"), 2, 2};
    EXPECT_NEAR(std::abs(e.r(1, 1, 4)), f.moment, 1e-3 * f.moment);
    EXPECT_NEAR(std::abs(e.r(1, 2, 4)), f.moment, 1e-3 * f.moment);
    EXPECT_NEAR(e.r(1, 1, 2) + e.r(1, 2, 2), f.auflager, 1e-3);
  }
}

#endif
