// The biaxial bending module on a plan: the section taken from a selected
// hatch and the selected marks inside it, the worked column case through
// the listing, the stored input read again and changed by picking listing
// lines, the input file with its refusals, and the plan input's refusals.
#include "modules/schiefe_biegung_modul.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/planblocks.h"
#include "core/system/system_blocks.h"
#include "design/anmelden.h"
#include "design/betonwerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "modules/anmelden.h"
#include "tests/dateigrenze.h"
#include "tests/drawing/zeichentest.h"

namespace {

namespace fs = std::filesystem;

class SchiefeBiegung : public ztest::ZeichenTest {
 protected:
  fs::path ordner;
  void SetUp() override {
    ZeichenTest::SetUp();
    kstb::anmelden();
    kmodul::anmelden();
    ordner = fs::temp_directory_path() / ("sbmodul_" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    kbase::put_fixed(CSYSCH.tempordner, kCsyschPfad, ordner.string() + "/");
    CSYSCH.tempordner_laenge = std::int64_t(ordner.string().size() + 1);
    kbase::set_drive_root('P', ordner.string());  // the project file's folder
    saeule();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(ordner, ec);
    kbase::set_drive_root('P', "");
    kbase::put_fixed(CSYSCH.tempordner, kCsyschPfad, "");
    CSYSCH.tempordner_laenge = 0;
    ZeichenTest::TearDown();
  }
  // The worked case's data in the unit block: C25/30 and B500A taken from
  // the code state, no concrete tension, bars as areas of 15 cm², kinds
  // 2/1/0, N -1200, My 450, Mz 220.
  static void saeule() {
    SB_INIT();
    std::int64_t norm = 3;
    STB_SET_NORM(norm);
    STB_SET_MATERIAL(25, 1, 0, 1, 1.5, 1.15, 0);
    auto& u = SB_EINHEIT;
    auto& p = u.par;
    STB_ECM(p.ecm);
    double f = 0;
    STB_FCD(f);
    p.fcd = -std::fabs(f);
    STB_EPSC(p.eps_c2, p.eps_cu);
    STB_ESTAHL(p.es);
    STB_FYD(p.fyd);
    STB_EPSS(p.eps_yd, p.eps_su);
    p.iterationsart = 2;
    p.bemessungsart = 1;
    p.berechnungsart = 0;
    p.max_zugdehnung = 0.0;
    p.stabeingabe = 1;
    p.n = -1200;
    p.my = 450;
    p.mz = 220;
    for (auto& s : u.stab) {
      s.start = 15.0;
      s.max = 999.0;
    }
  }
  static std::int64_t marke(double x, double y, bool selektiert = true) {
    std::int64_t r = 0, p = 0;
    double xx = x, yy = y;
    EXPECT_EQ(MARKE(r, p, xx, yy), 0);
    if (selektiert) kdb::selektieren(r);
    return r;
  }
  // The column 0.4 x 0.6 with its four bars 0.05 in.
  static void plan_saeule() {
    schraffur_selektiert({0, 0, 0.4, 0, 0.4, 0.6, 0, 0.6});
    for (double x : {0.05, 0.35})
      for (double y : {0.05, 0.55}) marke(x, y);
  }
  static int laufen(const std::string& zeile) { return befehl(20, 23, zeile); }
  std::string liste(const std::string& name = "gg_iteration.aus") const {
    std::ifstream f(ordner / name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The numbers of the listing line that starts (after the five blanks)
  // with the label.
  static std::vector<double> werte(const std::string& text, const std::string& label) {
    std::istringstream in(text);
    const std::string l = kbase::L1(label);
    for (std::string z; std::getline(in, z);) {
      if (z.size() < 5 || z.compare(5, l.size(), l) != 0) continue;
      std::istringstream s(z.substr(5 + l.size()));
      std::vector<double> v;
      for (double d; s >> d;) v.push_back(d);
      return v;
    }
    return {};
  }
  // The rows of a table that follow its heading line: the numbers of each.
  static std::vector<std::vector<double>> tabelle(const std::string& text, const std::string& kopf, int zeilen) {
    std::istringstream in(text);
    std::vector<std::vector<double>> t;
    bool drin = false;
    for (std::string z; std::getline(in, z) && int(t.size()) < zeilen;) {
      if (!drin) {
        drin = z.find(kbase::L1(kopf)) != std::string::npos;
        continue;
      }
      std::istringstream s(z);
      std::vector<double> v;
      for (double d; s >> d;) v.push_back(d);
      if (!v.empty()) t.push_back(v);
    }
    return t;
  }
  static std::vector<double> block(std::int64_t objekt) {
    std::int64_t start = 0, ld = 0, m = 0, n = 0;
    EXPECT_EQ(DATFIND(start, 123, objekt, 0, 0, ld, m, n), 0);
    if (start <= 0) return {};
    std::int64_t i1 = 0, i2 = 0, mm = 0, nn = 0;
    std::vector<double> a(std::size_t(ld), 0.0);
    EXPECT_EQ(RDATLES(start, i1, i2, ld, mm, nn, a.data()), 0);
    a.resize(std::size_t(mm));
    return a;
  }
  // A plan text of group 123 whose text begins with t: its row.
  static std::int64_t textzeile(std::int64_t objekt, const std::string& t) {
    for (auto r : zeilen(kdb::TYP_TEXT)) {
      if (E_FELD.I(r, 13) != 123 || E_FELD.I(r, 12) != objekt) continue;
      if (std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))).rfind(kbase::L1(t), 0) == 0) return r;
    }
    return 0;
  }
  static std::string pick(std::int64_t row) { return std::to_string(row) + " 0 0 0"; }
};

// The worked column: bars from the selected marks inside the hatch (a mark
// outside and an unselected one are no bars), the fibre solution's strains
// and stresses in the listing, both listings in the plan and in the file.
TEST_F(SchiefeBiegung, ColumnFromThePlanGivesTheFibreSolution) {
  plan_saeule();
  const std::int64_t aussen = marke(1.0, 1.0), frei = marke(0.2, 0.3, false);
  ASSERT_EQ(laufen("1 0.2 0.3 1 2 3"), 0) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_FALSE(kdb::selektiert(aussen)) << "everything deselected at the end";
  EXPECT_FALSE(kdb::selektiert(frei));
  const auto& u = SB_EINHEIT;
  ASSERT_EQ(u.n, 5);
  ASSERT_EQ(u.m, 4);
  EXPECT_DOUBLE_EQ(u.y[0], 0.2);
  EXPECT_DOUBLE_EQ(u.z[0], 0.3);
  EXPECT_DOUBLE_EQ(u.y[4], u.y[0]);
  EXPECT_NEAR(u.stab[0].y, 0.15, 1e-12);
  EXPECT_NEAR(u.stab[0].z, 0.25, 1e-12);
  // The load point is the gross centroid: the origin itself here.
  EXPECT_NEAR(u.par.last_y, 0.0, 1e-12);
  EXPECT_NEAR(u.par.last_z, 0.0, 1e-12);

  const std::string l = liste();
  ASSERT_FALSE(l.empty());
  if (std::getenv("SB_ZEIGEN")) std::cout << l;
  EXPECT_NE(l.find("     K O N T R O L L  -  I N F O R M A T I O N E N\n"), std::string::npos);
  EXPECT_NE(l.find("     Art des Iterationsverfahrens........ =          2\n"), std::string::npos);
  EXPECT_NE(l.find("             1        0.200        0.300\n"), std::string::npos) << "outline point 1";
  EXPECT_NE(l.find("     BETON  C25/30\n"), std::string::npos);
  EXPECT_NE(l.find("     BETONSTAHL  B500A-S\n"), std::string::npos);
  EXPECT_NE(l.find("        1        0.150        0.250       15.000      999.000\n"), std::string::npos);
  // Corner strains -2.403 / +2.140 per mille.
  const auto ecken = tabelle(l, "(o/oo)      (MN/m", 4);
  ASSERT_EQ(ecken.size(), 4u);
  double gross = -1e9, klein = 1e9;
  for (const auto& e : ecken) {
    gross = std::max(gross, e[1]);
    klein = std::min(klein, e[1]);
  }
  EXPECT_NEAR(klein, -2.403, 0.006);
  EXPECT_NEAR(gross, 2.140, 0.006);
  // Bars: +1.674 per mille at 334.8, -1.937 at -387.5.
  const auto staebe = tabelle(l, "(cm2)       (o/oo)", 4);
  ASSERT_EQ(staebe.size(), 4u);
  double eg = -1e9, ek = 1e9, sg = 0, sk = 0;
  for (const auto& s : staebe) {
    EXPECT_DOUBLE_EQ(s[1], 15.0);
    if (s[2] > eg) eg = s[2], sg = s[3];
    if (s[2] < ek) ek = s[2], sk = s[3];
  }
  EXPECT_NEAR(eg, 1.674, 0.004);
  EXPECT_NEAR(sg, 334.8, 0.8);
  EXPECT_NEAR(ek, -1.937, 0.004);
  EXPECT_NEAR(sk, -387.5, 0.8);
  // With the load point at the origin and no inclination the external line
  // shows N, My and -Mz.
  const auto aussen_kraefte = werte(l, "   äußere");
  ASSERT_EQ(aussen_kraefte.size(), 3u);
  EXPECT_NEAR(aussen_kraefte[0], -1200.0, 1e-9);
  EXPECT_NEAR(aussen_kraefte[1], 450.0, 1e-9);
  EXPECT_NEAR(aussen_kraefte[2], -220.0, 1e-9);
  const auto ei2 = werte(l, " EIy/EIz Zustand II (MNm²) =");
  ASSERT_EQ(ei2.size(), 2u);
  EXPECT_NEAR(ei2[0], 109.9, 0.3);
  EXPECT_NEAR(ei2[1], 42.17, 0.1);
  // 4 x 15 cm² on 0.24 m²: 2.5 %.
  EXPECT_EQ(werte(l, "BEWEHRUNGSGEHALT (%)   ="), std::vector<double>{2.5});
  EXPECT_NE(l.find("     * Der Querschnitt ist gerissen.\n"), std::string::npos);
  EXPECT_TRUE(gezeigt("Ende der Iteration nach Schritt"));

  // The plan: the seven stored blocks, the listing lines as texts.
  EXPECT_EQ(block(9001).size(), 5u);
  EXPECT_EQ(block(9005), (std::vector<double>{15, 15, 15, 15}));
  EXPECT_EQ(block(9007).size(), 50u);
  EXPECT_NE(textzeile(5001, "Art des Iterationsverfahrens"), 0);
  EXPECT_NE(textzeile(1002, "   2"), 0) << "bar 2's control line";
  EXPECT_NE(textzeile(6000, "DEHNUNGEN UND SPANNUNGEN"), 0);
  EXPECT_NE(textzeile(2, "2"), 0) << "bar 2's number in the sketch";
  // The first line at the text point, the next one a text box lower.
  const std::int64_t k1 = textzeile(5000, std::string(kbase::trim_right(SB_EINHEIT.kopfzeile)));
  ASSERT_NE(k1, 0);
  EXPECT_NEAR(P_FELD.X(E_FELD.I(k1, 9)), 2.0, 1e-12);
  EXPECT_NEAR(P_FELD.Y(E_FELD.I(k1, 9)), 3.0, 1e-12);
  // The iteration display's last step stays in object 501.
  bool anzeige = false;
  for (auto r : zeilen(kdb::TYP_SCHRAFFUR)) anzeige = anzeige || (E_FELD.I(r, 13) == 123 && E_FELD.I(r, 12) == 501);
  EXPECT_TRUE(anzeige);
}

// A second run reads the stored input and changes single values by picking
// the listing's lines or the sketch's bar numbers; a line of another group
// is refused and picked again.
// The listing is written whole: past a file-size limit the old listing
// stays byte for byte and no temporary file is left, and the failure is said
// with the file's name and the system's reason after the calculation's own
// message.
TEST_F(SchiefeBiegung, AListingThatCannotBeWrittenLeavesTheOldOne) {
  plan_saeule();
  const testhilfe::AlteDatei alt(ordner / "gg_iteration.aus");
  dtest::geschrieben.clear();
  (void)testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [&] { return laufen("1 0.2 0.3 1 2 3"); });
  const std::string m(kbase::trim_right(kdialog::melde_puffer()));
  EXPECT_EQ(m.rfind(kbase::L1("Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): "), 0), 0u) << m;
  EXPECT_TRUE(m.ends_with("gg_iteration.aus")) << m;
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
}

TEST_F(SchiefeBiegung, ChangeByPickingTheListing) {
  plan_saeule();
  ASSERT_EQ(laufen("1 0.2 0.3 1 2 3"), 0);
  SB_INIT();  // the next run must take everything from the plan
  const std::int64_t bar2 = textzeile(1002, "   2"), nummer3 = textzeile(3, "3"),
                     lasten = textzeile(4001, "Normalkraft"), fremd = kante(5, 5, 6, 6);
  ASSERT_NE(bar2, 0);
  ASSERT_NE(nummer3, 0);
  ASSERT_NE(lasten, 0);
  dtest::antworten = {dtest::abbruch()};  // the pick after the last change
  ASSERT_EQ(laufen("3 " + pick(fremd) + " " + pick(bar2) + " 20 999 " + pick(nummer3) + " 10 30 " + pick(lasten) +
                   " -1000 300 0 1.5"),
            0)
      << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_TRUE(gezeigt(kbase::L1("Dieses Objekt kann nicht geändert werden.")));
  EXPECT_EQ(block(9005), (std::vector<double>{15, 20, 10, 15}));
  EXPECT_EQ(block(9006), (std::vector<double>{999, 999, 30, 999}));
  const auto& p = SB_EINHEIT.par;
  EXPECT_EQ(p.n, -1000);
  EXPECT_EQ(p.my, 300);
  EXPECT_EQ(p.mz, 0);
  EXPECT_EQ(p.sicherheit_last, 1.5);
  EXPECT_EQ(p.iterationsart, 2) << "kept from the stored record";
  const std::string l = liste();
  EXPECT_NE(l.find("        2        0.150       -0.250       20.000      999.000\n"), std::string::npos);
  EXPECT_EQ(werte(l, "Normalkraft..................... ="), (std::vector<double>{-1000.0}));
}

// The input file: labels skipped, laws and code replaced, the listing named
// after the file; files that would overrun the section or do not close are
// refused before anything changes; a missing file fails.
TEST_F(SchiefeBiegung, InputFileAndItsRefusals) {
  auto schreiben = [this](const std::string& name, const std::string& rest) {
    std::ofstream f(ordner / name);
    f << "\"Stuetze S1\"  ; frei : 1\n"
         "; n, m : 5 4\n"
         "; Iteration, Bemessung, Berechnung, Gesetze: 2 1 0 3 4\n"
         "1.0 100 0.01 0 0 0.1\n"
         "-14.17 30500 0.0 -2.0 -3.5 434.78 200000 2.174 25.0\n"
      << rest;
  };
  const std::string umriss =
      "1 0.2 0.3  2 -0.2 0.3  3 -0.2 -0.3  4 0.2 -0.3  5 0.2 0.3\n"
      "1 0.15 0.25 16 28  2 -0.15 0.25 16 28  3 -0.15 -0.25 16 28  4 0.15 -0.25 16 28\n"
      "-1200 450 220 0 0 0\n";
  schreiben("quer1", umriss);
  const std::string pfad = (ordner / "quer1").string();
  ASSERT_EQ(laufen("2 1 " + pfad + " 0 0 1 2 3"), 0) << ::testing::PrintToString(dtest::gezeigt());
  const auto& u = SB_EINHEIT;
  EXPECT_EQ(kbase::trim_right(u.kopfzeile), "Stuetze S1");
  EXPECT_EQ(u.n, 5);
  EXPECT_EQ(u.m, 4);
  EXPECT_EQ(u.par.betongesetz, 0) << "the file's law 3 is not used";
  EXPECT_EQ(u.par.stahlgesetz, 1);
  EXPECT_EQ(u.par.norm_neu, 0);
  EXPECT_EQ(u.par.stabeingabe, 0);
  EXPECT_EQ(u.stab[2].start, 16.0);
  EXPECT_EQ(u.stab[2].max, 28.0);
  // The listing beside the file, under its name with "aus".
  std::string aus;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().extension() == ".aus") aus = e.path().filename().string();
  EXPECT_EQ(ksbm::listendatei("QUER1"), "QUER1.aus");
  EXPECT_TRUE(aus == "QUER1.aus" || aus == "quer1.aus") << aus;
  EXPECT_NE(liste(aus).find("Stuetze S1"), std::string::npos);
  // The drawn outline: four edges, a hatch and four bar marks.
  EXPECT_EQ(zeilen(kdb::TYP_SCHRAFFUR).size(), 2u) << "the section and the last iteration region";

  struct Fall {
    const char* name;
    std::string inhalt;
    const char* meldung;
  };
  std::string zu_viele_punkte = "\"x\" 1 101 4 2 1 0 1 1 1.0 100 0.01 0 0 0.1 -14 30000 0 -2 -3.5 435 200000 2.2 25\n";
  const Fall faelle[] = {
      {"offen", "1 0.2 0.3  2 -0.2 0.3  3 -0.2 -0.3  4 0.2 -0.3  5 0.2 0.31\n",
       "Erster und letzter Knoten stimmen nicht überein."},
      {"punkte", "", "Es sind zu viele Polygonpunkte vorhanden."},
      {"staebe", "", "Es sind zu viele Bewehrungspunkte vorhanden."},
      {"kurz", "1 0.2 0.3  2 -0.2 0.3\n", "ERROR subroutine lesen_knotenpunkte"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    if (std::string(f.name) == "punkte") {
      std::ofstream(ordner / f.name) << zu_viele_punkte;
    } else if (std::string(f.name) == "staebe") {
      std::ofstream(ordner / f.name) << "\"x\" 1 5 151 2 1 0 1 1 1.0 100 0.01 0 0 0.1 -14 30000 0 -2 -3.5 435 "
                                        "200000 2.2 25\n"
                                        "1 0.2 0.3  2 -0.2 0.3  3 -0.2 -0.3  4 0.2 -0.3  5 0.2 0.3\n";
    } else {
      schreiben(f.name, f.inhalt);
    }
    const double y1 = u.y[0];
    EXPECT_EQ(laufen("2 1 " + (ordner / f.name).string() + " 0 0"), 1);
    EXPECT_TRUE(gezeigt(kbase::L1(f.meldung)));
    EXPECT_EQ(u.n, 5) << "the block is unchanged";
    EXPECT_EQ(u.y[0], y1);
    EXPECT_EQ(kbase::trim_right(u.kopfzeile), "Stuetze S1");
  }
  EXPECT_EQ(laufen("2 1 " + (ordner / "fehlt").string() + " 0 0"), 1);
  EXPECT_TRUE(gezeigt("FRSTART: ERROR opening"));
}

// The plan input's refusals, each with its message and status 1; a hatch of
// 99 boundary points is taken, one of 100 refused.
TEST_F(SchiefeBiegung, PlanInputRefusals) {
  struct Fall {
    const char* name;
    int ecken;   // boundary points of the hatch, 0 none
    int marken;  // selected marks inside
    const char* meldung;
  } faelle[] = {
      {"keine Schraffur", 0, 4, "Keine selekt. Schraffuren vorhanden"},
      {"keine Marke", 4, 0, "Keine selektierten Marken vorhanden"},
      {"151 Marken", 4, 151, "Es sind zu viele Bewehrungspunkte vorhanden."},
      {"100 Ecken", 100, 4, "Das Polygon hat zu viele Punkte."},
      {"99 Ecken", 99, 4, nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    saeule();
    if (f.ecken > 0) {
      std::vector<double> xy;
      for (int k = 0; k < f.ecken; ++k) {
        const double w = 2.0 * M_PI * k / f.ecken;
        xy.push_back(0.5 * std::cos(w));
        xy.push_back(0.5 * std::sin(w));
      }
      schraffur_selektiert(xy);
    }
    for (int k = 0; k < f.marken; ++k) marke(-0.2 + 0.4 * (k % 13) / 13.0, -0.2 + 0.4 * (k / 13) / 13.0);
    const int st = laufen("1 0 0 1 2 3");
    if (f.meldung) {
      EXPECT_EQ(st, 1);
      EXPECT_TRUE(gezeigt(kbase::L1(f.meldung)));
    } else {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(SB_EINHEIT.n, 100);
    }
  }
}

// Zero loads: the iteration ends after step 0 with the zero plane.
TEST_F(SchiefeBiegung, ZeroLoads) {
  SB_EINHEIT.par.n = SB_EINHEIT.par.my = SB_EINHEIT.par.mz = 0.0;
  plan_saeule();
  ASSERT_EQ(laufen("1 0.2 0.3 1 2 3"), 0);
  EXPECT_TRUE(gezeigt("Ende der Iteration nach Schritt 0"));
  const auto ecken = tabelle(liste(), "(o/oo)      (MN/m", 4);
  ASSERT_EQ(ecken.size(), 4u);
  for (const auto& e : ecken) EXPECT_EQ(e[1], 0.0);
}

TEST(SchiefeBiegungListe, ListingFileName) {
  const std::pair<const char*, const char*> faelle[] = {
      {"gg_iteration.aus", "gg_iteration.aus"},
      {"/tmp/quer1.txt", "/tmp/quer1.aus"},
      {"/tmp/quer1", "/tmp/quer1.aus"},
      {"/tmp/quer1.abcd", "/tmp/quer1.abcd.aus"},
      {"/tmp/a.bc/d", "/tmp/a.bc/d.aus"},
  };
  for (const auto& [pfad, name] : faelle) EXPECT_EQ(ksbm::listendatei(pfad), name) << pfad;
}

}  // namespace

#include "tests/shell/winkalmo_lauf.h"

namespace {

// In the running program: a hatched column with four marks selected and the
// module from the plan, then the same column from an input file; both
// listings, the plan's texts and a picture.
TEST(SchiefeBiegungImProgramm, PlanAndFileInput) {
  const auto ordner = testhilfe::tmpdir("sbmodul_p");
  const std::string bild = (ordner / "schiefe_biegung.png").string();
  {
    std::ofstream f(ordner / "quer1");
    f << "\"Stuetze S1 aus Datei\" 1 5 4 2 1 0 1 1 1.0 100 0.01 0 0 0.1\n"
         "-14.17 30500 0.0 -2.0 -3.5 434.78 200000 2.174 25.0\n"
         "1 0.2 0.3  2 -0.2 0.3  3 -0.2 -0.3  4 0.2 -0.3  5 0.2 0.3\n"
         "1 0.15 0.25 28 28  2 -0.15 0.25 28 28  3 -0.15 -0.25 28 28  4 0.15 -0.25 28 28\n"
         "-1200 250 100 0 0 0\n";
  }
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p(
      "sbmodul", ordner,
      {"groesse 1000 1400", "datei 1 P:\\SB", "plneu 3 6 1 eg ]", "schraffur 1 1.5 .2 1.9 .2 1.9 .8 1.5 .8 ]",
       "marke 1 1.55 .25 1.85 .25 1.85 .75 1.55 .75 ]", "selektieren 4 1.4 .1 2 .9",
       "schiefe_biegung 1 1.7 .5 1 .05 2.9", "schiefe_biegung 2 1 P:\\QUER1 1.7 2.2 1 .05 2.9", "txtdeb", "plmax",
       "foto " + bild, "ende"});
  if (l.code != 0)
    for (std::size_t i = l.protokoll.size() > 60 ? l.protokoll.size() - 60 : 0; i < l.protokoll.size(); ++i)
      std::cout << l.protokoll[i] << "\n";
  ASSERT_EQ(l.code, 0);
  int enden = 0;
  for (const auto& z : l.protokoll) enden += z.find("Ende der Iteration nach Schritt") != std::string::npos ? 1 : 0;
  EXPECT_EQ(enden, 2) << "both runs";
  const std::string plan = winkalmo::datei(ordner / "gg_iteration.aus");
  EXPECT_NE(plan.find("K O N T R O L L  -  I N F O R M A T I O N E N"), std::string::npos);
  EXPECT_NE(plan.find(kbase::L1("MITTEILUNGEN ÜBER DIE ITERATION")), std::string::npos);
  std::string datei;
  for (const auto& e : std::filesystem::directory_iterator(ordner))
    if (e.path().extension() == ".aus" && e.path().filename() != "gg_iteration.aus") datei = winkalmo::datei(e.path());
  EXPECT_NE(datei.find("Stuetze S1 aus Datei"), std::string::npos);
  EXPECT_NE(datei.find("Durchm."), std::string::npos) << "bars as diameters from the file";
  const std::string txt = winkalmo::datei(l.ordner / "winkalmo64" / "temp" / "TXT.DEB");
  EXPECT_NE(txt.find("DEHNUNGEN UND SPANNUNGEN DER KNOTENPUNKTE"), std::string::npos);
  EXPECT_TRUE(std::filesystem::file_size(bild) > 0);
  if (const char* ziel = std::getenv("KALMO_BILD_ORDNER"))
    std::filesystem::copy_file(bild, std::filesystem::path(ziel) / "schiefe_biegung.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
