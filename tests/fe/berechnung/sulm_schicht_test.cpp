// The solver input of layered nonlinear plates: the file of a small model
// line by line against a hand-written one, the material numbers and the
// direction check, the failures that leave no file behind (a write that
// fails anywhere, a folder that cannot be written, too many nodes), and a
// simply supported strip computed by WinSULM against the elastic plate.
#include "fe/berechnung/sulm_schicht.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/units.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/elementlasten.h"
#include "fe/modell/balken.h"
#include "fe/modell/schichtplatte.h"
#include "plans/planspeichern.h"
#include "platform/dienste.h"
#include "tests/dateigrenze.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

std::vector<std::string> ss_boxen;

std::vector<std::string> ss_zeilen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> v;
  for (std::string z; std::getline(in, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    v.push_back(z);
  }
  return v;
}

class SulmSchichtTest : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    auto& v = FE_GLOBALS.vorgabe;
    v[kfe::V_EMODUL] = 30e6, v[kfe::V_HX] = v[kfe::V_HY] = 0.2, v[kfe::V_QUERDEHNUNG] = 0.2;
    v[kfe::V_BETTUNG] = 0.0, v[kfe::V_EIGENGEWICHT] = 0.0, v[kfe::V_RICHTUNG_X] = 0.0, v[kfe::V_RICHTUNG_Y] = 90.0;
    char muster[] = "/tmp/sulmschichtXXXXXX";
    ordner_ = ::mkdtemp(muster);
    ss_boxen.clear();
    kshell::meldung_haken = [](int, const std::string& t) { ss_boxen.push_back(t); };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kbase::unit_inject_write_fault(-1);
    kfe::lasten_ohne_element.clear();
    std::error_code ec;
    fs::permissions(ordner_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ordner_, ec);
    FeTest::TearDown();
  }
  std::string basis() const { return (ordner_ / "schicht").string(); }
  fs::path datei(const std::string& endung) const { return ordner_ / ("schicht." + endung); }
  bool keine_dateien() const {
    for (const char* e : {"slm", "slmz", "str"})
      if (fs::exists(datei(e))) return false;
    // The scratch files live in a folder of the run, never beside the input.
    for (const auto& d : fs::directory_iterator(ordner_))
      if (d.path().extension() == ".da1") return false;
    return true;
  }
  // The three files as they are (to compare after a failed run, which
  // leaves an earlier input as it was and nothing of its own).
  std::string stand() const {
    std::string t;
    for (const char* e : {"slm", "slmz", "str"}) t += sulmlauf::lesen(datei(e)) + "|";
    return t;
  }
  bool nichts_vom_lauf() const {
    if (!testhilfe::temporaere_reste(ordner_).empty()) return false;
    for (const auto& d : fs::directory_iterator(ordner_))
      if (d.path().extension() == ".da1") return false;
    return true;
  }
  std::string melde() const { return std::string(kdialog::melde_puffer()); }
  // The layered plate of 0.2 m with bars 0.07 m above and below the middle.
  static kfe::SchichtSatz satz(double asx_unten = 5.0, double r1 = 0.0, double r2 = 90.0) {
    kfe::SchichtSatz s;
    s.material = 1;
    s.hoehe_unten = -0.1, s.hoehe_oben = 0.1;
    s.asx_oben = 2.5, s.asx_unten = asx_unten, s.asy_oben = 2.0, s.asy_unten = 4.0;
    s.z_unten = -0.07, s.z_oben = 0.07;
    s.richtung1 = r1, s.richtung2 = r2;
    return s;
  }
  static I8 schichtelement(fetest::Ecken e, const kfe::SchichtSatz& s) {
    ecken({});
    auto& a = FED_AKTUELL;
    a.form = e.size() == 4 ? 2 : 1;
    for (std::size_t i = 0; i < e.size(); ++i) a.x[i + 1] = e[i].first, a.y[i + 1] = e[i].second;
    I8 n = 0;
    EXPECT_EQ(FEDEIN(n), 0);
    EXPECT_EQ(kfe::schichtzeile_anlegen(n, s), 0);
    return n;
  }
  static void lager(double x1, double y1, double x2, double y2) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = x2 == x1 && y2 == y1 ? 1 : 2;
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    a.setzen(1, -1.0);
    a.real2 = 1.0;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
  static void last(I8 art, std::vector<std::pair<double, double>> punkte, double wert, I8 lastfall = 1) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = art, a.richtung = 1, a.lastfall = lastfall, a.wert1 = a.wert2 = wert;
    a.anzahl = static_cast<I8>(punkte.size());
    for (std::size_t k = 0; k < punkte.size(); ++k) a.x[k + 1] = punkte[k].first, a.y[k + 1] = punkte[k].second;
    I8 n = 0;
    ASSERT_EQ(FEPEIN(n), 0);
  }
  // A beam between two points with a section whose values show in the
  // file: 0.30 x 0.50, E 30 000 MN/m², G 12 500 MN/m².
  static void balken(double x1, double y1, double x2, double y2) {
    auto& d = FEB_DATENSATZ;
    d = {};
    d[kfe::B_BW] = 0.3, d[kfe::B_H] = 0.5, d[kfe::B_E] = 30e6, d[kfe::B_G] = 12.5e6;
    d[kfe::B_IEQ] = 0.003125, d[kfe::B_IT] = 0.0028, d[kfe::B_14] = 0.001125, d[kfe::B_A] = 0.15;
    auto& b = FEB_AKTUELL;
    b = {};
    b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2;
    I8 n = 0;
    ASSERT_EQ(FEBEIN(n), 0);
  }
  // The small model of the hand-written file: two quadrilaterals of one
  // material, a triangle of another, held along x = 0, a beam on the first
  // element's upper edge, a single load on a node (case 1), an area load on
  // the first element (case 2), the first element with self weight.
  void kleines_modell() {
    const I8 e1 = schichtelement({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, satz());
    schichtelement({{1, 0}, {2, 0}, {2, 1}, {1, 1}}, satz());
    schichtelement({{2, 0}, {3, 0}, {2, 1}}, satz(6.0, 30.0, 120.0));
    ASSERT_EQ(FEDLES(e1), 0);
    FED_AKTUELL.daten[kfe::D_EIGENGEWICHT] = 25.0;
    I8 n = e1;
    ASSERT_EQ(FEDEIN(n), 0);
    lager(0, 0, 0, 1);
    balken(0, 1, 1, 1);
    last(1, {{2, 1}}, 5.0, 1);
    last(4, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 3.0, 2);
    FE_GLOBALS.FE_STEMPEL = {14, 12, 2026, 10, 20, 30, 0};
  }
  // A strip l long and b wide, 8 x 2 layered quadrilaterals of 0.2 m with
  // as cm²/m each way top and bottom, 0.07 m off the middle, of unit weight
  // wichte, held at both ends, q kN/m² over all.
  static void streifen(double l, double b, double q, double wichte, double as) {
    const double h = l / 8.0;
    FE_GLOBALS.vorgabe[kfe::V_EIGENGEWICHT] = wichte;
    auto s = satz();
    s.asx_oben = s.asx_unten = s.asy_oben = s.asy_unten = as;
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 8; ++i)
        schichtelement({{i * h, j * b / 2}, {(i + 1) * h, j * b / 2}, {(i + 1) * h, (j + 1) * b / 2},
                        {i * h, (j + 1) * b / 2}},
                       s);
    lager(0, 0, 0, b);
    lager(l, 0, l, b);
    last(4, {{0, 0}, {l, 0}, {l, b}, {0, b}}, q);
  }
  fs::path ordner_;
};

// The small model's three files against the hand-written ones, line by
// line; the scratch files are gone.
TEST_F(SulmSchichtTest, FileOfTheSmallModelLineByLine) {
  kleines_modell();
  ASSERT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 0);
  // Written as drawn; held by w along x = 0 alone, the model turns about
  // that line, which is said after the file is written.
  EXPECT_EQ(std::string(kbase::trim_right(melde())),
            "Das System ist kinematisch (nicht ausreichend gelagert): Knoten 9, Richtung 3 (Verschiebung z) bei "
            "x=3.000 y=0.000");
  EXPECT_TRUE(ss_boxen.empty());
  const fs::path daten = fs::path(KALMO_TEST_DATA) / "fe" / "data";
  for (const char* e : {"slm", "slmz", "str"}) {
    SCOPED_TRACE(e);
    const auto ist = ss_zeilen(datei(e)), soll = ss_zeilen(daten / (std::string("schichtplatte.") + e));
    ASSERT_FALSE(soll.empty());
    for (std::size_t i = 0; i < std::max(ist.size(), soll.size()); ++i)
      EXPECT_EQ(i < ist.size() ? ist[i] : "<fehlt>", i < soll.size() ? soll[i] : "<zu viel>") << "Zeile " << i + 1;
  }
  for (const auto& d : fs::directory_iterator(ordner_)) EXPECT_NE(d.path().extension(), ".da1");
}

// Material numbers follow the runs of equal layered-plate values; an
// element without a layered row has material type 0 (a number, no record)
// and directions 0/0, so the writing stops at it.
TEST_F(SulmSchichtTest, MaterialNumbersFollowRunsOfEqualValues) {
  for (int i = 0; i < 4; ++i)
    schichtelement({{double(i), 0}, {i + 1.0, 0}, {i + 1.0, 1}, {double(i), 1}}, satz(i == 2 ? 6.0 : 5.0));
  lager(0, 0, 0, 1);
  ASSERT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 0);
  const std::string slm = sulmlauf::lesen(datei("slm"));
  EXPECT_NE(slm.find(" ; nume :     4 ; nummat :     3 ;nzh : 5"), std::string::npos);
  std::vector<std::string> nummern;
  for (const auto& z : ss_zeilen(datei("slm")))
    if (z.size() > 15 && z.substr(5, 5) == "    5" && z.substr(15, 5) == "    0") nummern.push_back(z.substr(10, 5));
  EXPECT_EQ(nummern, (std::vector<std::string>{"    1", "    1", "    2", "    3"}));
  EXPECT_NE(slm.find("   -0.0700      0.0006000      0.0004000     0.060"), std::string::npos);

  element({{4, 0}, {5, 0}, {5, 1}, {4, 1}});
  ss_boxen.clear();
  const std::string vorher = stand();
  EXPECT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 1);
  EXPECT_NE(melde().find("Bewehrungsrichtungen von Element 5"), std::string::npos) << melde();
  EXPECT_EQ(stand(), vorher);
  EXPECT_TRUE(nichts_vom_lauf());
}

// The two steel directions of an element must cross at 30° or more, as
// axes: 0/29.99 and 0/180 stop the writer at that element, 0/30 and 0/150
// pass.
TEST_F(SulmSchichtTest, SteelDirectionsMustCrossAtThirtyDegrees) {
  struct Fall {
    double r1, r2;
    int status;
  } const faelle[] = {{0, 29.99, 1}, {0, 180, 1}, {10, 200, 1}, {0, 30, 0}, {0, 150, 0}, {45, -45, 0}};
  schichtelement({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, satz());
  const I8 zweites = schichtelement({{1, 0}, {2, 0}, {2, 1}, {1, 1}}, satz());
  lager(0, 0, 0, 1);
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.r1) + " " + std::to_string(f.r2));
    ASSERT_EQ(kfe::schichtsatz_schreiben(zweites, satz(5.0, f.r1, f.r2)), 0);
    ss_boxen.clear();
    EXPECT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), f.status);
    EXPECT_EQ(keine_dateien(), f.status == 1);
    if (f.status == 1) {
      EXPECT_NE(melde().find("Bewehrungsrichtungen von Element 2"), std::string::npos) << melde();
      ASSERT_EQ(ss_boxen.size(), 1u);
      EXPECT_EQ(ss_boxen[0], "Fehler beim Schreiben der WinSULM-Eingabedatei");
    }
  }
}

// A write that fails anywhere in the three files (the disk failing after so
// many bytes) ends the writer with the error box, no file of the run left,
// and the input of an older run of the same name byte for byte.
TEST_F(SulmSchichtTest, AFailedWriteLeavesNoFile) {
  kleines_modell();
  ASSERT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 0);
  const std::string vorher = stand();
  const auto groesse = fs::file_size(datei("slm")) + fs::file_size(datei("slmz")) + fs::file_size(datei("str"));
  for (const std::int64_t nach : {std::int64_t{0}, std::int64_t{40}, std::int64_t(groesse / 2),
                                  std::int64_t(groesse) - 10}) {
    SCOPED_TRACE(nach);
    ss_boxen.clear();
    kbase::unit_inject_write_fault(nach);
    EXPECT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 1);
    kbase::unit_inject_write_fault(-1);
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(nichts_vom_lauf());
    ASSERT_EQ(ss_boxen.size(), 1u);
    EXPECT_EQ(ss_boxen[0].rfind("Fehler beim Schreiben der WinSULM-Eingabedatei", 0), 0u) << ss_boxen[0];
    ASSERT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 0);
  }
}

// A folder that cannot be written (missing, a file in its place, or
// without write permission where the test is not run as root): the writer
// fails with the error box, nothing is left there, no success is shown.
TEST_F(SulmSchichtTest, UnwritableFolderLeavesNoFile) {
  kleines_modell();
  std::ofstream(ordner_ / "datei") << "x";
  const fs::path zu = ordner_ / "zu";
  fs::create_directory(zu);
  fs::permissions(zu, fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<fs::path> ordner = {ordner_ / "fehlt", ordner_ / "datei"};
  if (::geteuid() != 0) ordner.push_back(zu);
  for (const auto& o : ordner) {
    SCOPED_TRACE(o.string());
    ss_boxen.clear();
    kdialog::melde_puffer_leeren();
    EXPECT_EQ(kfe::schichtplatte_schreiben((o / "schicht").string(), 0.02), 1);
    EXPECT_EQ(melde().find("erfolgreich"), std::string::npos);
    EXPECT_EQ(ss_boxen.size(), 1u);
  }
  EXPECT_FALSE(fs::exists(ordner_ / "fehlt"));
  EXPECT_TRUE(fs::is_empty(zu));
  EXPECT_EQ(sulmlauf::lesen(ordner_ / "datei"), "x");
  fs::permissions(zu, fs::perms::owner_all);
}

// The evaluation takes 32 000 nodes at most. 6 400 separate
// quadrilaterals have 32 000 with their centre nodes, one more beam end
// makes 32 001: refused with the message before anything is written.
TEST_F(SulmSchichtTest, MoreThan32000NodesAreRefused) {
  EXPECT_EQ(kfe::knotenzahl_pruefen(32000), 0);
  EXPECT_EQ(kfe::knotenzahl_pruefen(32001), 1);
  const int n = 6400;
  for (int i = 0; i < n; ++i) element({{2.0 * i, 0}, {2.0 * i + 1, 0}, {2.0 * i + 1, 1}, {2.0 * i, 1}});
  balken(0, 0, 0, -1);
  kdialog::melde_puffer_leeren();
  EXPECT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 1);
  EXPECT_NE(melde().find("Zu viele FE-Knoten: 32001"), std::string::npos) << melde();
  EXPECT_TRUE(keine_dateien());
  ASSERT_EQ(ss_boxen.size(), 1u);
}

#ifdef WINSULM_EXE
// Hand values of the strip below: span, width, area load, unit weight and
// thickness, the bars.
constexpr double kSpannweite = 4.0, kBreite = 1.0, kLast = 1.0, kWichte = 25.0, kDicke = 0.2, kStahl = 5.0;
#endif
#ifdef WINSULM_EXE
// The strip computed by WinSULM from <ordner>/<name>.slm: every support
// reaction in z summed carries the load q L B; the
// moments at the element's integration points (the resultant record after
// the 5 concrete stations and 2 steel layers of each point, 40-byte
// records) are those of the simply supported beam under the element loads
// lumped at the nodes: linear between the nodal moments q x (L - x) / 2.
// Nothing holds the plane, so next to no membrane force arises.
void streifen_pruefen(const fs::path& ordner, const std::string& name) {
  // The self weight acts as the load does, downwards.
  const double l = kSpannweite, b = kBreite, q = kLast + kWichte * kDicke, h = l / 8.0;
  const std::string lag = sulmlauf::lesen(ordner / (name + ".lag"));
  ASSERT_EQ(lag.size(), 6u * 6 * 4);
  using sulmlauf::f32;
  double summe = 0;
  for (std::size_t k = 0; k < 6; ++k) summe += f32(lag, 24 * k + 8);
  EXPECT_NEAR(std::fabs(summe), q * l * b, 1e-3 * q * l * b);
  const std::string mom = sulmlauf::lesen(ordner / (name + ".mom"));
  ASSERT_EQ(mom.size(), 16u * 4 * 8 * 40);
  auto knotenmoment = [&](double x) { return q * x * (l - x) / 2.0; };
  for (std::size_t e = 0; e < 16; ++e) {
    const double x0 = double(e % 8) * h;
    const double soll = (knotenmoment(x0) + knotenmoment(x0 + h)) / 2.0;
    double m = 0;
    for (std::size_t g = 0; g < 4; ++g) {
      const std::size_t r = 40 * (e * 32 + g * 8 + 7);
      m += f32(mom, r + 12) / 4.0;
      // nxx: what the iteration leaves of the shift of the neutral axis
      // (concrete stiffer in compression), far below the chord forces
      // m / kDicke; with the plane held at every node it was 28 kN/m at
      // 1 kN/m².
      EXPECT_LT(std::fabs(f32(mom, r)), 5e-3 * knotenmoment(l / 2) / kDicke) << e << " " << g;
      EXPECT_LT(std::fabs(f32(mom, r + 16)), 1e-3) << e << " " << g;  // myy
    }
    EXPECT_NEAR(std::fabs(m), soll, 0.005 * knotenmoment(l / 2)) << e;
  }
}

// A strip 4 m long and 1 m wide, simply supported at both ends, 1 kN/m² and
// its self weight, below cracking: WinSULM reads and computes the written
// file.
TEST_F(SulmSchichtTest, SimplySupportedStripAgainstTheElasticPlate) {
  streifen(kSpannweite, kBreite, kLast, kWichte, kStahl);
  ASSERT_EQ(kfe::schichtplatte_schreiben(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "schicht"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 4000);
  streifen_pruefen(ordner_, "schicht");
}

// The command typed in the running program on a plan with the strip: a
// refused name is asked again, the name without a folder lies in the
// project folder, the file is reported written and WinSULM computes it.
TEST_F(SulmSchichtTest, TypedInTheProgramAndComputed) {
  const fs::path ordner = testhilfe::tmpdir("sulm_schicht");
  const std::string projekt = testplan_lesen(ordner);
  FE_MODELL.FE_MODELLART = 0;
  streifen(kSpannweite, kBreite, kLast, kWichte, kStahl);
  ASSERT_EQ(kplan::plan_schreiben(projekt, "EG", 0, 0), 0);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1024x768"};
  std::string skript;
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "SCHREIBE_SULM_DKLAY a:b streifen 0.02", "ende"})
    skript += "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("sulm_schicht", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  // A refused name is asked again.
  EXPECT_TRUE(winkalmo::gezeigt(l, "Backslash nach Doppelpunkt fehlt !")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "MicroSULM Eingabedatei erfolgreich erstellt")) << winkalmo::protokoll_ende(l);
  ASSERT_TRUE(fs::exists(ordner / "streifen.slm"));
  EXPECT_TRUE(fs::exists(ordner / "streifen.slmz"));
  EXPECT_TRUE(fs::exists(ordner / "streifen.str"));
  ASSERT_EQ(sulmlauf::rechnen(ordner, "streifen"), 0) << sulmlauf::lesen(ordner / "streifen.inf").substr(0, 4000);
  streifen_pruefen(ordner, "streifen");
}
#endif

}  // namespace
