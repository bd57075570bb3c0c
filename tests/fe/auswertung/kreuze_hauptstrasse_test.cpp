// Command 4 on models computed by WinSULM: the principal moments of the
// main road (the square slab of 6 m on four line supports, 12 x 12
// quadrilaterals, nu 0.2, 10 kN/m2) as crosses, its design values from a
// design result file written here in the file's layout, a design file of
// another model, missing or empty result files; and the record counts of a
// layered plate, of hybrid plane elements and of generated plane elements
// as the solver writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "tests/fe/auswertung/kreuz_hilfen.h"
#include "tests/fe/auswertung/sulmergebnis.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
using awkreuz::arme;
using awkreuz::texte;

class AwKreuzFe : public awhtest::SulmErgebnisTest {
 protected:
  SPANNUNGSWERTE_t werte_alt_;
  void SetUp() override {
    SulmErgebnisTest::SetUp();
    werte_alt_ = SPANNUNGSWERTE;
  }
  void TearDown() override {
    kbase::unit_close(kausw::kEinheitMom);
    kbase::unit_close(kausw::kEinheitLfu);
    SPANNUNGSWERTE = werte_alt_;
    SulmErgebnisTest::TearDown();
  }
  static std::string fehlerdatei() { return awkreuz::fehlerdatei(); }
  static bool offen() {
    return kbase::unit_connected(kausw::kEinheitMom) || kbase::unit_connected(kausw::kEinheitLfu);
  }
  // The crosses of the principal stresses on an empty plan, the command
  // answered by `eingabe`; its status.
  static int hauptspannungen(const std::string& eingabe) {
    AUSW_ZUSTAND.auswahl = 1;
    GKSGIN();
    E_FELD.clear();
    P_FELD.clear();
    ztest::dxf.clear();
    kausw::BEZUGSMARKE = {};
    dtest::zeile(eingabe);
    return AWSPAN();
  }
};

class AwKreuzHauptstrasse : public AwKreuzFe {
 protected:
  void SetUp() override {
    AwKreuzFe::SetUp();
    hauptstrasse();
    rechnen();
    ztest::dxf.clear();
  }
  // A design result file in its layout: the stamp, the records per block,
  // then one 104-byte record per result point whose reals `wert` gives.
  template <typename F>
  void lfu(F wert, I8 tag_verschiebung = 0) {
    const I8 n = AUSW_ZUSTAND.nelemt();
    std::ofstream f(datei("lfu"), std::ios::binary | std::ios::trunc);
    unsigned char s[kausw::kLfuSatzlaenge] = {};
    for (int k = 0; k < 7; ++k) {
      const I8 w = AUSW_ZUSTAND.modell_stempel[std::size_t(k + 1)] + (k == 0 ? tag_verschiebung : 0);
      std::memcpy(s + 8 * k, &w, 8);
    }
    f.write(reinterpret_cast<const char*>(s), sizeof s);
    std::memset(s, 0, sizeof s);
    std::memcpy(s, &n, 8);
    f.write(reinterpret_cast<const char*>(s), sizeof s);
    for (I8 p = 1; p <= n; ++p) {
      std::memset(s, 0, sizeof s);
      float v[13] = {};
      wert(p, v);
      std::memcpy(s, v, sizeof v);
      f.write(reinterpret_cast<const char*>(s), sizeof s);
    }
  }
};

// Load case 1, principal moments: the largest arm is a twentieth of the
// model's diagonal; on the diagonals of the slab the arms run at 45 or 135
// degrees; at the stations next to the centre m1 = m2 = 15.9 kNm/m (plate
// series 0.0442 q a^2 for nu 0.2) within 3 %; the title.
TEST_F(AwKreuzHauptstrasse, PrincipalMomentCrossesOfLoadCaseOne) {
  AUSW_ZUSTAND.auswahl = 1;
  dtest::zeile("10 5 10 9");
  ASSERT_EQ(AWSPAN(), 0) << fehlerdatei();
  EXPECT_FALSE(offen());
  const auto a = arme();
  ASSERT_FALSE(a.empty());
  double laengste = 0;
  std::set<std::pair<long, long>> stationen;
  int mitte = 0, diagonale = 0;
  for (const auto& r : a) {
    laengste = std::max(laengste, r.laenge());
    // The picture's centre (3, 3) lies on the placement point (10, 5).
    const double x = r.mx() - 7.0, y = r.my() - 2.0;
    stationen.insert({std::lround(x * 1e6), std::lround(y * 1e6)});
    if (std::fabs((x - 3.0) - (y - 3.0)) < 1e-6 || std::fabs((x - 3.0) + (y - 3.0)) < 1e-6) {
      ++diagonale;
      double w = std::atan2(r.y2 - r.y1, r.x2 - r.x1) * 180.0 / M_PI;
      while (w < 0) w += 180.0;
      EXPECT_TRUE(std::fabs(w - 45.0) < 0.5 || std::fabs(w - 135.0) < 0.5) << x << " " << y << " " << w;
    }
    if (std::hypot(x - 3.0, y - 3.0) < 0.2) {
      ++mitte;
      EXPECT_NEAR(std::fabs(r.wert), 15.9, 0.03 * 15.9) << x << " " << y;
    }
  }
  EXPECT_NEAR(laengste, std::sqrt(72.0) / 20.0, 1e-9);
  EXPECT_EQ(stationen.size(), 144u * 4);
  EXPECT_GT(diagonale, 40);
  EXPECT_EQ(mitte, 8);
  const auto t = texte();
  EXPECT_NE(std::find(t.begin(), t.end(), "GZG, Lastfall 1, Hauptmomente m_1/m_2 in kNm/m"), t.end());
}

// Superposed bottom reinforcement: the values of each element's chosen
// point (the first station, record 2 + 8 (e - 1) + 1), bottom x above the
// centre, ending there, and bottom y turned right of it, t/2 from it (t =
// 1.15 x 0.0015 x 100); the other points' records are not shown.
TEST_F(AwKreuzHauptstrasse, DesignValuesOfTheChosenPoint) {
  lfu([](I8 p, float* v) {
    const I8 e = (p - 1) / 8 + 1;
    const bool gewaehlt = (p - 1) % 8 == 0;
    v[0] = 77.0f;
    v[1] = gewaehlt ? static_cast<float>(10 + e) : 99.0f;
    v[2] = 77.0f;
    v[3] = gewaehlt ? static_cast<float>(200 + e) : 99.0f;
  });
  AUSW_ZUSTAND.auswahl = 12;
  AUSW_ZUSTAND.oben_unten = 2;
  AUSW_ZUSTAND.ipunkt = 1;
  dtest::zeile("10 5 10 9");
  ASSERT_EQ(AWSPAN(), 0) << fehlerdatei();
  EXPECT_EQ(AUSW_ZUSTAND.bemessung_ueberlagerung, 1);
  EXPECT_FALSE(offen());
  std::multiset<std::string> ist, soll;
  for (const auto& t : texte()) ist.insert(t);
  for (int e = 1; e <= 144; ++e) {
    soll.insert(std::to_string(10 + e) + ".0");
    soll.insert(std::to_string(200 + e) + ".0");
  }
  soll.insert(kbase::L1("GZT, Überlagerung, Bewehrung unten in cm²/m"));
  EXPECT_EQ(ist, soll);
  // Element 1 at its centre (0.25, 0.25), in the picture at (7.25, 2.25).
  for (const auto& e : ztest::dxf)
    for (const auto& [text, x, y, winkel] :
         {std::tuple{"11.0", 7.25, 2.25 + 0.08625, 0.0}, std::tuple{"201.0", 7.25 + 0.08625, 2.25, 90.0}})
      if (e.art == "TEXT" && kbase::trim_right(e.text) == text) {
        EXPECT_NEAR(e.werte[0], x, 1e-9) << text;
        EXPECT_NEAR(e.werte[1], y, 1e-9) << text;
        EXPECT_EQ(e.werte[2], winkel) << text;
      }
}

// A design file of another model (its stamp a day off) is refused before
// anything is drawn, and both files are closed again.
TEST_F(AwKreuzHauptstrasse, DesignFileOfAnotherModelIsRefused) {
  lfu([](I8, float* v) { v[1] = 12.0f; }, 1);
  AUSW_ZUSTAND.auswahl = 12;
  AUSW_ZUSTAND.oben_unten = 2;
  dtest::zeile("10 5 10 9");
  EXPECT_EQ(AWSPAN(), 1);
  EXPECT_NE(fehlerdatei().find("Falsches Datum"), std::string::npos);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Falsches Datum"), std::string::npos);
  EXPECT_TRUE(zeilen(kdb::TYP_KANTE).empty());
  EXPECT_TRUE(texte().empty());
  EXPECT_FALSE(offen());
}

// Bad result files: missing (two lines, nothing drawn), all zeros (the
// three maxima), cut short (the walk fails; both files closed).
TEST_F(AwKreuzHauptstrasse, BadElementResultFiles) {
  AUSW_ZUSTAND.auswahl = 1;
  const std::string mom = sulmlauf::lesen(datei("mom"));
  fs::remove(datei("mom"));
  dtest::zeile("10 5 10 9");
  EXPECT_EQ(AWSPAN(), 1);
  std::string f = fehlerdatei();
  EXPECT_NE(f.find(" ERROR subroutine AWSPAN"), std::string::npos);
  EXPECT_NE(f.find(kbase::L1(" Kann Spannungsdatei nicht öffnen")), std::string::npos);
  EXPECT_TRUE(zeilen(kdb::TYP_KANTE).empty());

  std::ofstream(datei("mom"), std::ios::binary) << std::string(mom.size(), '\0');
  kausw::BEZUGSMARKE = {};
  dtest::zeile("10 5 10 9");
  EXPECT_EQ(AWSPAN(), 1);
  f = fehlerdatei();
  EXPECT_NE(f.find("sigmax : "), std::string::npos);
  EXPECT_NE(f.find("<AUSW> AWSPAN"), std::string::npos);
  EXPECT_FALSE(offen());

  // Half the file: the design file was opened too (shear of load case 1).
  std::ofstream(datei("mom"), std::ios::binary) << mom.substr(0, mom.size() / 2);
  lfu([](I8, float* v) { v[9] = 1.0f; });
  AUSW_ZUSTAND.auswahl = 10;
  AUSW_ZUSTAND.oben_unten = 0;
  kausw::BEZUGSMARKE = {};
  dtest::zeile("1 10 5 10 9");
  EXPECT_EQ(AWSPAN(), 1);
  EXPECT_NE(fehlerdatei().find(" FEHLER in PHSPAN, irec "), std::string::npos);
  EXPECT_FALSE(offen());
}

// The record counts of the evaluation against the files the solver wrote:
// layered plate of model 1 (three quadrilaterals, two triangles, two load
// cases) and hybrid plane elements; each is then drawn station by station.
TEST_F(AwKreuzFe, RecordCountsFollowTheSolver) {
  struct Fall {
    const char* datei;
    const char* stempel;
    const char* eingabe;  // the answers of the command
    std::size_t stationen;
  };
  const Fall faelle[] = {{"layered_slab", "13 12  2026   10  0  0  0", "2 10 5 10 9", 12},
                         {"hybrid_cantilever", "13 12 2026 10 0 0 0", "10 5 10 9", 8}};
  for (const auto& c : faelle) {
    const fs::path quelle = fs::path(KALMO_TEST_DATA) / "solver" / "data" / (std::string(c.datei) + ".slm");
    // The input without its leading comment lines.
    {
      std::ifstream in(quelle);
      std::ofstream aus(ordner_ / "modell.slm", std::ios::trunc);
      for (std::string z; std::getline(in, z);)
        if (z.rfind('#', 0) != 0) aus << z << "\n";
    }
    std::ofstream(ordner_ / "modell.slmz") << " ; CODE : " << c.stempel << "\n";
    ASSERT_EQ(sulmlauf::rechnen(ordner_, "modell"), 0) << c.datei;
    ASSERT_EQ(AUSW_OEFFNEN((ordner_ / "modell").string()), 0) << c.datei << (boxen_.empty() ? "" : boxen_.back()) << fehlerdatei();
    const auto& z = AUSW_ZUSTAND;
    const std::string mom = sulmlauf::lesen(ordner_ / "modell.mom");
    EXPECT_EQ(static_cast<I8>(mom.size()), z.nelemt() * z.nlstep() * z.mom_recl) << c.datei;
    ASSERT_EQ(hauptspannungen(c.eingabe), 0) << c.datei << fehlerdatei();
    std::set<std::pair<long, long>> stationen;
    for (const auto& r : arme()) stationen.insert({std::lround(r.mx() * 1e6), std::lround(r.my() * 1e6)});
    EXPECT_EQ(stationen.size(), c.stationen) << c.datei;
    AUSW_FREIGEBEN();
  }
}

// The wall under an end couple computed by WinSULM: sigma_x runs from
// -360 to 360 kN/m², sigma_y is a zero computed as noise (1.4e-14 and the
// like). Principal stresses: in both passes every arm stored as an edge
// has a length (53 of 117 had none); the noise stores no arm.
TEST_F(AwKreuzFe, WallCrossesStoreNoArmWithoutLength) {
  ASSERT_NO_FATAL_FAILURE(wand_unter_endmoment());
  AUSW_ZUSTAND.auswahl = 1;
  E_FELD.clear();
  P_FELD.clear();
  ztest::dxf.clear();
  dtest::zeile("10 5 10 9");
  ASSERT_EQ(AWSPAN(), 0) << fehlerdatei();
  const auto a = arme();
  std::size_t ohne = 0, zug = 0, druck = 0;
  for (const auto& r : a) {
    ohne += r.laenge() <= 1e-9 ? 1 : 0;
    zug += r.wert > 0 ? 1 : 0;
    druck += r.wert < 0 ? 1 : 0;
  }
  EXPECT_EQ(ohne, 0u) << a.size() << " arms";
  EXPECT_GT(zug, 0u);
  EXPECT_GT(druck, 0u);
}

// One cantilever wall 8 x 2 m of four plane elements in a row (types 2
// and 17), two load cases (a couple at its end, a load down at its end),
// written once with a line per element and once with a generating line
// (increment 1) and the line closing it: the solver's files are the same
// bytes, the records per load case are those of all four elements, and the
// principal-stress crosses of load case 2 are the same arms.
TEST_F(AwKreuzFe, GeneratedElementsCountInEveryLoadCase) {
  struct Gruppe {
    const char* typ;
    const char* material;
  };
  const Gruppe gruppen[] = {{"2", "1 30000000 0.2 0"}, {"17", "1 30000000 0.2 0"}};
  auto eingabe = [](const Gruppe& g, bool generiert) {
    std::string t =
        "; CODE : 13 12 2026 10 0 0 0\n; modex : 1\n; opt_band : 0\n; nproto : 1\n; plot_graf : 0\n"
        "; Titelzeilen : 1\n\"Kragscheibe\"\n; istady : 0\n; iteration : 0\n; nonlin_k : 0\n"
        "; istore_lin_k : 0\n; numnp : 10\n; numeg : 1\n; nlstep : 2\n; MAXNDF : 2\n; Richtg_vorz : 1.0 1.0\n"
        "; isys : 4\n; nrefsm : 0\n; nprdis : 1\n; pr_disp : 1\n; pr_nsteps : 0\n; id_disp : 1 2 0\n"
        "; isolver : 1\n; epse epsf ftol dtol : 0.001 0.001 0.0 0.0\n; method : 1\n; ls : 0\n; update : 1\n"
        "; maxupd : 0\n; condmx : 1.0E5\n; itemax : 10\n; stol : 0.5\n; nlhistory : 2\n; nload : 4\n"
        "; eload : 0\n; dispcontrol : 0\n; ncondisp : 0\n; time_flag : 0\n";
    for (int k = 1; k <= 10; ++k)
      t += std::to_string(k) + (k == 1 ? " -1 -1 " : k == 6 ? " -1 0 " : " 0 0 ") + std::to_string(2 * ((k - 1) % 5)) +
           " " + (k > 5 ? "2" : "0") + " 0.0\n";
    t += "; frei : 0\n; Doppelknoten : 0\n; Lastgeschichte 1 : 1 1 0 1.0 0.0\n"
         "; Lastgeschichte 2 : 2 1 0 0.0 1.0\n5 1 1 100\n10 1 1 -100\n5 2 2 -50\n10 2 2 -50\n";
    t += std::string("; Elementgruppe : ") + g.typ +
         "\n; npar(2..20) : 4 1 2 4 2 1 0 0 1 1 0 0 0 0 1 0 0 0 0\n ; eltdisp : 1 2\n" + g.material + "\n";
    for (int e = 1; e <= 4; ++e) {
      if (generiert && e != 1 && e != 4) continue;
      t += std::to_string(e) + " 4 1 " + (generiert && e == 1 ? "1" : "0") + " 0.2 " + std::to_string(e) + " " +
           std::to_string(e + 1) + " " + std::to_string(e + 6) + " " + std::to_string(e + 5) + "\n";
    }
    return t;
  };
  for (const auto& g : gruppen) {
    std::string mom[2];
    std::vector<awkreuz::Arm> kreuze[2];
    for (const bool generiert : {false, true}) {
      SCOPED_TRACE(std::string("type ") + g.typ + (generiert ? ", generated" : ", a line per element"));
      std::ofstream(ordner_ / "modell.slm", std::ios::trunc) << eingabe(g, generiert);
      std::ofstream(ordner_ / "modell.slmz", std::ios::trunc) << " ; CODE : 13 12 2026 10 0 0 0\n";
      ASSERT_EQ(sulmlauf::rechnen(ordner_, "modell"), 0);
      ASSERT_EQ(AUSW_OEFFNEN((ordner_ / "modell").string()), 0) << (boxen_.empty() ? "" : boxen_.back())
                                                                  << fehlerdatei();
      const auto& z = AUSW_ZUSTAND;
      mom[generiert] = sulmlauf::lesen(ordner_ / "modell.mom");
      EXPECT_EQ(z.nelemt() * z.nlstep() * z.mom_recl, static_cast<I8>(mom[generiert].size()));
      ASSERT_EQ(hauptspannungen("2 10 5 10 9"), 0) << fehlerdatei();
      kreuze[generiert] = arme();
      AUSW_FREIGEBEN();
    }
    ASSERT_FALSE(mom[0].empty());
    EXPECT_EQ(mom[0], mom[1]) << g.typ;
    // Two arms at each of the 2 x 2 stations of the four elements.
    ASSERT_EQ(kreuze[0].size(), 32u) << g.typ;
    ASSERT_EQ(kreuze[1].size(), kreuze[0].size()) << g.typ;
    for (std::size_t i = 0; i < kreuze[0].size(); ++i) {
      const auto &a = kreuze[0][i], &b = kreuze[1][i];
      EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.wert == b.wert)
          << g.typ << " arm " << i << ": " << a.wert << " against " << b.wert;
    }
  }
}

}  // namespace

#endif
