// The folded-plate description of FE command 33: a small hand-made model
// against its file written out by hand, the typed command, the checks that
// stop the writer (no file left behind, also not an old one), the limit of
// base nodes, and the layout of long element groups.
#include "fe/berechnung/sulm_faltwerk.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/elemfield.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/balken.h"
#include "fe/modell/schichtplatte.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "tests/dateigrenze.h"
#include "tests/fe/lagertest.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

std::vector<std::string> fw_boxen;

std::string fw_lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> fw_zeilen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> v;
  for (std::string z; std::getline(in, z);) v.push_back(z);
  return v;
}

class Faltwerk : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    kfe::wandlinien_anmelden();
    kfe::faltwerk_anmelden();
    kfe::faltwerk_zuruecksetzen();
    FE_MODELL.FE_MODELLART = 0;
    char muster[] = "/tmp/faltwerkXXXXXX";
    ordner_ = ::mkdtemp(muster);
    PROJEKTPFADE.projektpfad = ordner_.string();
    fw_boxen.clear();
    kshell::meldung_haken = [](int, const std::string& t) { fw_boxen.push_back(t); };
  }
  void TearDown() override {
    kbase::unit_inject_write_fault(-1);
    kshell::meldung_haken = nullptr;
    kfe::faltwerk_zuruecksetzen();
    std::error_code ec;
    fs::remove_all(ordner_, ec);
    FeTest::TearDown();
  }
  std::string basis() const { return (ordner_ / "falt").string(); }
  fs::path datei(const char* endung) const { return ordner_ / (std::string("falt.") + endung); }
  bool keine_dateien() const { return !fs::exists(datei("ein")) && !fs::exists(datei("str")); }
  // Stand-ins of an earlier run, which a failed run must leave as they
  // were (with no file of its own beside them).
  void alte_dateien() const {
    for (const char* e : {"ein", "str"}) std::ofstream(datei(e)) << "alt\n";
  }
  bool alte_unveraendert() const {
    return fw_lesen(datei("ein")) == "alt\n" && fw_lesen(datei("str")) == "alt\n" &&
           testhilfe::temporaere_reste(ordner_).empty();
  }

  static void lager(double x1, double y1, double x2, double y2, double w1, double w2, double w3) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = x1 == x2 && y1 == y2 ? 1 : 2;
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    a.setzen(1, w1), a.setzen(2, w2), a.setzen(3, w3);
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
  // A wall line present in the layers whose values are not 0.
  static I8 wand(double x1, double y1, double x2, double y2, double l1, double l2, double l3, double gruppe,
                 double breite) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 2;
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    a.setzen(1, l1), a.setzen(2, l2), a.setzen(3, l3);
    a.real1 = gruppe, a.real2 = breite;
    I8 n = 0;
    EXPECT_EQ(FSEIN(n), 0);
    return n;
  }
  static I8 last(I8 art, std::vector<std::pair<double, double>> punkte, double w1, double w2, I8 lastfall) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = art, a.richtung = 1, a.lastfall = lastfall, a.wert1 = w1, a.wert2 = w2;
    a.anzahl = static_cast<I8>(punkte.size());
    for (std::size_t k = 0; k < punkte.size(); ++k) a.x[k + 1] = punkte[k].first, a.y[k + 1] = punkte[k].second;
    I8 n = 0;
    EXPECT_EQ(FEPEIN(n), 0);
    return n;
  }
  // A continuation row of type -t linked from row r.
  static I8 fortsetzung(I8 r, I8 t) {
    I8 z = r;
    EXPECT_EQ(ELEMPLATZ(z), 0);
    for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(z, c) = 0;
    E_FELD.I(z, 1) = -t;
    E_FELD.I(r, 4) = z;
    return z;
  }

  // The model of the file written by hand: a quadrilateral (0,0)-(1,1) and
  // a triangle (1,0) (2,0) (1,1); a beam (0,1)-(1,1); a single support at
  // (0,0) (uz) and a line support (1,0)-(2,0) (uz, rotation x); a line load
  // 3 / 4 on (0,0)-(1,0), single loads 10 at (0,1) and 5 (load case 2)
  // 0.0005 beside (1,1), an area load 2 on the quadrilateral; wall lines
  // (0,0)-(1,0) in layers 1 and 2 (group 3, width 0.2) and (1,1)-(0,1) in
  // layer 2 only (group 0, width 0.3).
  void modell() {
    const I8 q = element({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const I8 t = element({{1, 0}, {2, 0}, {1, 1}});
    auto& b = FEB_AKTUELL;
    b = {};
    b.p1 = E_FELD.I(q, 10), b.p2 = E_FELD.I(q, 9);
    b.x1 = 0, b.y1 = 1, b.x2 = 1, b.y2 = 1;
    I8 balken = 0;
    ASSERT_EQ(FEBEIN(balken), 0);
    lager(0, 0, 0, 0, -1, 0, 0);
    lager(1, 0, 2, 0, -1, -1, 0);
    last(2, {{0, 0}, {1, 0}}, 3, 4, 1);
    last(1, {{0, 1}}, 10, 10, 1);
    last(1, {{1.0005, 1}}, 5, 5, 2);
    last(4, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2, 2, 1);
    wand(0, 0, 1, 0, -1, -1, 0, 3, 0.2);
    wand(1, 1, 0, 1, 0, -1, 0, 0, 0.3);
    // The layered rows: prop1 12.5 and unit weight 24 on the
    // quadrilateral, a unit weight of 5e-8 (counted as none) on the
    // triangle.
    kfe::SchichtSatz s;
    s.hoehe_unten = 12.5;
    ASSERT_EQ(kfe::schichtzeile_anlegen(q, s), 0);
    E_FELD.I(kfe::schichtzeile(q), 6) = std::bit_cast<I8>(24.0);
    s.hoehe_unten = 0.0;
    ASSERT_EQ(kfe::schichtzeile_anlegen(t, s), 0);
    E_FELD.I(kfe::schichtzeile(t), 6) = std::bit_cast<I8>(5e-8);
    // The beam's section values: E, G, A in its continuation row, I_y and
    // I_z in its own real columns, I_t in the continuation row.
    const I8 z = fortsetzung(balken, 340);
    E_FELD.I(z, 13) = std::bit_cast<I8>(30e6);
    E_FELD.I(z, 12) = std::bit_cast<I8>(12.5e6);
    E_FELD.R(z, 2) = 0.15;
    E_FELD.R(z, 1) = 0.0011;
    E_FELD.R(balken, 1) = 0.003125;
    E_FELD.R(balken, 2) = 0.002;
    FE_GLOBALS.FE_STEMPEL = {14, 12, 2026, 10, 20, 30, 0};
  }
  static kfe::FaltwerkEingabe eingabe() {
    kfe::FaltwerkEingabe e;
    e.decken = 2, e.schichten = 2, e.dicke = 0.25, e.wichte = 25.0;
    e.hoehe[1] = 3.0, e.hoehe[2] = 2.5;
    e.teilungen[1] = 2, e.teilungen[2] = 1;
    return e;
  }
  void wie_von_hand() const {
    const auto soll = fw_zeilen(fs::path(KALMO_TEST_DATA) / "fe" / "data" / "faltwerk.ein");
    const auto ist = fw_zeilen(datei("ein"));
    ASSERT_FALSE(soll.empty());
    for (std::size_t i = 0; i < std::max(soll.size(), ist.size()); ++i)
      EXPECT_EQ(i < ist.size() ? ist[i] : "<fehlt>", i < soll.size() ? soll[i] : "<zuviel>") << "Zeile " << i + 1;
  }
  fs::path ordner_;
};

// The model written by the routine and by the typed command: line for line
// the file written by hand; the loads also in the load record file (the
// area load only there); the scratch files gone.
TEST_F(Faltwerk, DateiWieVonHandGeschrieben) {
  modell();
  ASSERT_EQ(kfe::faltwerk_schreiben(basis(), eingabe()), 0);
  wie_von_hand();
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("MicroSULM Eingabedatei erfolgreich erstellt"),
            std::string::npos);
  EXPECT_TRUE(fw_boxen.empty());
  // Records of the load record file: a header and a value line per load,
  // the coordinates, and the closing maxima.
  const auto str = fw_zeilen(datei("str"));
  ASSERT_EQ(str.size(), 4u * 3 + 1);
  EXPECT_EQ(str[0], " 5 2 1 3 3 0 0 0");
  EXPECT_EQ(str[9], " 4 4 1 3 3 0 0 0");
  EXPECT_EQ(str.back(), " 10 4 2");
  for (const char* s : {"lasten.da1", "el-last.da1", "el-fed.da1"}) EXPECT_FALSE(fs::exists(ordner_ / s)) << s;

  // The typed command: F, S, thickness, unit weight, per layer height and
  // divisions, the name (in the project folder); the old file replaced.
  fs::remove(datei("ein"));
  fs::remove(datei("str"));
  dtest::zeile("2 2 0.25 25 3 2 2.5 1 falt");
  I8 befehl = 33;
  EXPECT_EQ(SUBPLAT(befehl), 0);
  wie_von_hand();
  // The heights and divisions are kept for the next call: F = 1 asks none.
  dtest::zeile("1 1 0.3 20 falt");
  EXPECT_EQ(SUBPLAT(befehl), 0);
  const auto z = fw_zeilen(datei("ein"));
  ASSERT_GT(z.size(), 30u);
  EXPECT_EQ(z[2], " ; Anzahl der Grundknoten             : 5");
  EXPECT_EQ(z[3], kbase::L1(" ; Anzahl der vorgegebenen Flächen    : 2"));
  EXPECT_EQ(z[23], " ;    5 :     2.000     0.000     0.000");
  EXPECT_EQ(z[28], ";    1 :  11   0 0 4  18   0.300      12.5      20.0");
  EXPECT_EQ(z[29], ";    2 :  11   0 0 4  18   0.300       0.0      20.0");
}

// A cancelled prompt writes nothing; a membrane model is refused.
TEST_F(Faltwerk, AbbruchUndScheibe) {
  modell();
  I8 befehl = 33;
  for (const char* zeile : {"]", "2 ]", "2 2 0.25 25 3 ]", "2 2 0.25 25 3 2 2.5 1 ]"}) {
    dtest::zeile(zeile);
    EXPECT_EQ(SUBPLAT(befehl), 0) << zeile;
    EXPECT_TRUE(keine_dateien()) << zeile;
  }
  FE_MODELL.FE_MODELLART = 1;
  dtest::zeile("1 1 0.3 20 falt");
  EXPECT_EQ(SUBPLAT(befehl), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Elementtyp Faltwerk/Platte nicht definiert"),
            std::string::npos);
  EXPECT_TRUE(keine_dateien());
}

// A load or wall end on no FE node, or a value that its field of the
// description (read by columns outside the system) has no room for, ends
// the writer with the message; the files of the run are gone, old ones of
// the name stay as they were.
TEST_F(Faltwerk, KnotenFehltKeineDatei) {
  struct Fall {
    const char* name;
    I8 (*dazu)();
    int (*weg)(const I8&);
    const char* meldung;
  } const faelle[] = {
      {"Einzellast 0.002 neben dem Knoten", [] { return last(1, {{1.002, 1}}, 5, 5, 1); }, &FEPLOE,
       "Einzellast nicht auf FE-Knoten"},
      {"Linienlast ins Leere", [] { return last(2, {{0, 1}, {0, 3}}, 1, 1, 1); }, &FEPLOE,
       "Linienlast nicht auf FE-Knoten"},
      {"Wandlinie ins Leere", [] { return wand(2, 0, 3, 0, -1, 0, 0, 1, 0.2); }, &FSLOE,
       "Linienlager nicht auf FE-Knoten"},
      {"Einzellast ohne Platz im Feld F10.3", [] { return last(1, {{1, 1}}, 1e9, 1e9, 1); }, &FEPLOE,
       "Einzellast 3 an Knoten 3: Wert -1e+09 passt nicht in die Datei "},
  };
  modell();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const I8 zeile = f.dazu();
    alte_dateien();
    fw_boxen.clear();
    EXPECT_EQ(kfe::faltwerk_schreiben(basis(), eingabe()), 1);
    EXPECT_NE(std::string(kdialog::melde_puffer()).find(f.meldung), std::string::npos) << kdialog::melde_puffer();
    EXPECT_TRUE(alte_unveraendert());
    EXPECT_EQ(fw_boxen.size(), 1u);
    ASSERT_EQ(f.weg(zeile), 0);
  }
  // Without them the model is written again.
  FE_GLOBALS.FE_STEMPEL = {14, 12, 2026, 10, 20, 30, 0};
  EXPECT_EQ(kfe::faltwerk_schreiben(basis(), eingabe()), 0);
  wie_von_hand();
}

// Every write is checked: a write failing anywhere in the run (the input,
// the load record file or a scratch file) ends it with the error box, no
// file of the run left and the old ones as they were; past the last byte
// the run is complete.
TEST_F(Faltwerk, SchreibfehlerUeberallKeineDatei) {
  modell();
  ASSERT_EQ(kfe::faltwerk_schreiben(basis(), eingabe()), 0);
  const std::string ein = fw_lesen(datei("ein")), str = fw_lesen(datei("str"));
  bool vollstaendig = false;
  for (I8 bytes = 0; !vollstaendig; bytes += 151) {
    SCOPED_TRACE(bytes);
    alte_dateien();
    fw_boxen.clear();
    kbase::unit_inject_write_fault(bytes);
    const int st = kfe::faltwerk_schreiben(basis(), eingabe());
    kbase::unit_inject_write_fault(-1);
    if (st == 0) {
      // The fault lay past the run: the files as without it.
      EXPECT_EQ(fw_lesen(datei("ein")), ein);
      EXPECT_EQ(fw_lesen(datei("str")), str);
      vollstaendig = true;
    } else {
      EXPECT_TRUE(alte_unveraendert());
      ASSERT_EQ(fw_boxen.size(), 1u);
      ASSERT_LT(bytes, 100000);
    }
  }
}

// A folder that cannot be written leaves no file (and reports it, with the
// file).
TEST_F(Faltwerk, OrdnerNichtBeschreibbar) {
  modell();
  std::ofstream(ordner_ / "datei") << "x";
  EXPECT_EQ(kfe::faltwerk_schreiben((ordner_ / "datei" / "falt").string(), eingabe()), 1);
  EXPECT_FALSE(fs::exists(ordner_ / "datei" / "falt.ein"));
  ASSERT_EQ(fw_boxen.size(), 1u);
  EXPECT_EQ(fw_boxen[0], "Fehler beim Schreiben der WinSULM-Eingabedatei (Ordner nicht vorhanden): " +
                            (ordner_ / "datei" / "falt.ein").string());
}

// The model generator takes at most 32000 base nodes: with seven floors of
// four layers (25 levels) 1280 FE nodes pass the check, 1281 are refused
// right after the numbering. (A single load off the mesh ends the passing
// run at the loads: writing 32000 base nodes would take long.)
struct Knotengrenze {
  int nx, ny;  // quadrilaterals
  const char* meldung;
};
class FaltwerkGrenze : public Faltwerk, public ::testing::WithParamInterface<Knotengrenze> {};

TEST_P(FaltwerkGrenze, HoechstensZweiunddreissigtausendGrundknoten) {
  const auto f = GetParam();
  kfe::FaltwerkEingabe e;
  e.decken = 7, e.schichten = 4;
  for (int i = 1; i <= 4; ++i) e.hoehe[std::size_t(i)] = 1.0;
  for (int j = 0; j < f.ny; ++j)
    for (int i = 0; i < f.nx; ++i) element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}});
  last(1, {{-5, -5}}, 1, 1, 1);
  alte_dateien();
  EXPECT_EQ(kfe::faltwerk_schreiben(basis(), e), 1);
  EXPECT_TRUE(alte_unveraendert());
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(f.meldung), std::string::npos) << kdialog::melde_puffer();
}
INSTANTIATE_TEST_SUITE_P(Knoten, FaltwerkGrenze, ::testing::Values(Knotengrenze{31, 39, "Einzellast nicht auf FE-Knoten"},
                                           Knotengrenze{20, 60, "Faltwerk mit 32025 Grundknoten"}));

// A wall group's line: five face numbers a line, later lines indented by
// 28 blanks; an empty line after a fifth last number and after the 495th,
// whose next line starts at the margin. The faces are numbered over all
// wall lines (here every other one belongs to group 3).
class FaltwerkGruppe : public Faltwerk, public ::testing::WithParamInterface<int> {};

TEST_P(FaltwerkGruppe, FuenfFlaechenAufEinerZeile) {
  const int flaechen = GetParam();
  for (int w = 0; w < 2 * flaechen; ++w) wand(w, 0, w, 1, -1, 0, 0, w % 2 == 0 ? 3 : 4, 0.2);
  const fs::path aus = ordner_ / "gruppe.txt";
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  ASSERT_EQ(kbase::unit_open(189, aus.string(), o), 0);
  ASSERT_EQ(FALTWERK_WANDGRUPPE(2, 1, 189, 3, 100), 0);
  ASSERT_EQ(kbase::unit_close(189), 0);
  // The expected lines by the layout's rules.
  std::vector<std::string> soll;
  char kopf[64];
  std::snprintf(kopf, sizeof kopf, ";%5d : %15d    ", 3, flaechen);
  std::string z = kopf;
  for (int k = 1; k <= flaechen; ++k) {
    char n[16];
    std::snprintf(n, sizeof n, "%5d", 100 + 2 * k - 1);
    z += n;
    if (k % 5 != 0) continue;
    soll.push_back(z);
    if (k % 495 == 0) soll.push_back("");
    z = k % 495 == 0 ? "" : std::string(28, ' ');
  }
  if (flaechen % 5 != 0) soll.push_back(z);
  else if (flaechen % 495 != 0) soll.push_back("");
  EXPECT_EQ(fw_zeilen(aus), soll);
}
INSTANTIATE_TEST_SUITE_P(Anzahl, FaltwerkGruppe, ::testing::Values(1, 5, 6, 497));

}  // namespace
