// Opening a calculated model: the solver input, its date-stamp file and the
// model database of a small plate with a beam and a spring read back; the
// inputs the opening refuses (stamps, stale results, too many groups, bad
// values), reopening, and the group choice.
#include "fe/auswertung/oeffnen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/fields.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/ergebnispruefung.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/verformung.h"
#include "fe/auswertung/zustand.h"
#include "platform/dienste.h"
#include "solver/libs/recfile.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/auswertung/oeffnen_hilfen.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

std::string oe_lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The design lines of the date-stamp file for the five plates and the beam.
std::string begleitdatei(const std::string& stempel) {
  std::string s = " ; CODE : " + stempel + "\n ; DKT Elemente : 13  ; nume : 5\n ; Querschnittswerte\n";
  for (int e = 1; e <= 5; ++e)
    s += std::to_string(e) + "\n 0.2 0 0 0\n 0 0 " + std::to_string(10 * e) + " 90\n 0.03 0.04 0.05 0.06  4 1\n";
  s += " ; BTHII Elemente : 12  ; nume : 1\n ; TQuerschnittswerte\n 1\n";
  for (int k = 1; k <= 18; ++k) s += " " + std::to_string(k) + ".5";
  s += "\n 0 4 1 0.25\n";
  return s;
}

// The model database: headers, group keys and the equation numbers.
void datenbank(const fs::path& p, I8 numnp, I8 numeg, I8 groesste, I8 lager = 0) {
  std::vector<std::int32_t> id(std::size_t(numnp * 6));
  for (std::size_t i = 0; i < id.size(); ++i) id[i] = std::int32_t(i % 6 < 3 ? i + 1 : 0);
  oeffnen_datenbank(p, numnp, numeg, groesste, id, lager);
}

// The byte offset of a key's first record in a model database (its
// directory read from the file).
std::size_t schluessel_stelle(const std::string& b, int key) {
  auto wort = [&b](std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return std::size_t(v);
  };
  const std::size_t verzeichnis = (wort(0) - 1) * 512;
  return (wort(verzeichnis + 4 * std::size_t(key - 1)) - 1) * 512;
}

// A file's bytes in a damaged form.
std::string invertiert(std::string b) {
  for (char& c : b) c = char(~c);
  return b;
}
std::string zufaellig(std::size_t n, std::uint64_t saat) {
  std::string b(n, '\0');
  for (char& c : b) {
    saat = saat * 6364136223846793005ULL + 1442695040888963407ULL;
    c = char(saat >> 56);
  }
  return b;
}
std::string mit_nan(std::size_t n) {
  std::string b;
  const double w = std::nan("");
  while (b.size() < n) b.append(reinterpret_cast<const char*>(&w), 8);
  b.resize(n);
  return b;
}
// No byte of a control character in what was shown.
bool druckbar(const std::string& t) {
  for (unsigned char c : t)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

struct AuswOeffnen : AuswOeffnenGrundlage {
  std::string slm, slmz;
  void SetUp() override {
    beginnen("ausw_oeffnen");
    slm = oe_lesen(fs::path(KALMO_TEST_DATA) / "fe" / "data" / "platte_2x2.slm");
    slmz = begleitdatei("14 12  2026   17 30  5 12");
  }
  std::string basis() const { return (ordner / "platte").string(); }
  // The three files; the model database written after the input.
  void schreiben(I8 numeg = 3, I8 groesste = 5, I8 lager = 0) {
    std::ofstream(ordner / "platte.slm", std::ios::binary) << slm;
    std::ofstream(ordner / "platte.slmz", std::ios::binary) << slmz;
    datenbank(ordner / "platte.sul", 9, numeg, groesste, lager);
    const auto t = fs::last_write_time(ordner / "platte.slm");
    fs::last_write_time(ordner / "platte.sul", t + std::chrono::seconds(1));
  }
  void ersetzen(std::string& s, const std::string& alt, const std::string& neu) {
    const auto p = s.find(alt);
    ASSERT_NE(p, std::string::npos) << alt;
    s.replace(p, alt.size(), neu);
  }
  // The model database written as the input's, then its bytes changed.
  void sul_umschreiben(const std::function<std::string(std::string)>& f) {
    schreiben();
    const std::string b = f(oe_lesen(ordner / "platte.sul"));
    std::ofstream(ordner / "platte.sul", std::ios::binary | std::ios::trunc) << b;
    fs::last_write_time(ordner / "platte.sul", fs::last_write_time(ordner / "platte.slm") + std::chrono::seconds(1));
  }
  // The message line as the last message left it.
  static std::string meldung() { return std::string(kbase::trim_right(kdialog::melde_puffer())); }
  bool box_da(const std::string& t) const {
    for (const auto& b : boxen())
      if (b.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

// The plate model read back: counts, nodes, equation numbers from the
// database, incidences and kinds, record counts, the design lines, the
// spring on FEDTAPE and the node loads on loadtape.dat with their signs.
TEST_F(AuswOeffnen, PlatteMitBalkenUndFeder) {
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0) << (boxen().empty() ? "" : boxen()[0]);
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  EXPECT_EQ(z.modell_geladen, 1);
  EXPECT_EQ(z.numnp(), 9);
  EXPECT_EQ(z.numeg(), 3);
  EXPECT_EQ(z.nlstep(), 2);
  EXPECT_EQ(z.MAXNDF, 6);
  EXPECT_EQ(z.isys, 3);
  EXPECT_EQ(z.nlhistory, 2);
  EXPECT_EQ(z.nload, 3);
  EXPECT_EQ(z.richtg_vorz[3], -1.0);
  EXPECT_EQ((std::vector<I8>{z.id_disp[1], z.id_disp[2], z.id_disp[3]}), (std::vector<I8>{1, 2, 3}));
  EXPECT_EQ((std::vector<I8>(z.modell_stempel.begin() + 1, z.modell_stempel.end())),
            (std::vector<I8>{14, 12, 2026, 17, 30, 5, 12}));
  EXPECT_EQ(m.x[6], 2.0);
  EXPECT_EQ(m.y[8], 2.0);
  EXPECT_DOUBLE_EQ(z.diagonale, std::sqrt(8.0));
  // The equation numbers of the database replace the codes of the lines.
  EXPECT_EQ(m.id[1], 1);
  EXPECT_EQ(m.id[4], 0);
  EXPECT_EQ(const_cast<AUSW_MODELL_t&>(m).id_at(1, 2), 7);
  // Five plates, the beam, the spring.
  EXPECT_EQ((std::vector<I8>(m.gpoint.begin() + 1, m.gpoint.begin() + 5)), (std::vector<I8>{1, 6, 7, 8}));
  EXPECT_EQ(m.ipoint[5], 16);
  EXPECT_EQ(m.ipoint[6], 19);
  EXPECT_EQ((std::vector<I8>(m.inz.begin() + 16, m.inz.begin() + 22)), (std::vector<I8>{5, 9, 8, 4, 5, 8}));
  // 3 quadrilaterals of 8 and 2 triangles of 7 records, the beam 2, the spring 1.
  EXPECT_EQ(z.nelemt(), 3 * 8 + 2 * 7 + 2 + 1);
  EXPECT_EQ((std::vector<I8>(m.numegr.begin() + 1, m.numegr.begin() + 4)), (std::vector<I8>{1, 39, 41}));
  EXPECT_EQ(z.mom_recl, 36);
  EXPECT_EQ(AUSW_GRUPPEN.npar[2][1], 12);
  ASSERT_TRUE(m.group[1].dkt.has_value());
  EXPECT_EQ((*m.group[1].dkt)[3][1], 0.2);
  EXPECT_EQ((*m.group[1].dkt)[3][7], 30.0);
  EXPECT_EQ((*m.group[1].dkt)[5][13], 4.0);
  ASSERT_TRUE(m.group[2].bthii.has_value());
  EXPECT_EQ((*m.group[2].bthii)[1][11], 11.5);
  EXPECT_EQ((*m.group[2].bthii)[1][22], 0.25);
  EXPECT_FALSE(m.group[3].dkt.has_value());
  double breite = 0, winkel = 1;
  ASSERT_EQ(kausw::fedtape_lesen(1, breite, winkel), 0);
  EXPECT_EQ(breite, 1.0);
  EXPECT_EQ(winkel, 0.0);
  EXPECT_EQ(kausw::fedtape_lesen(2, breite, winkel), 1);
  std::vector<kausw::Knotenlast> lasten;
  ASSERT_EQ(kausw::ladeband_lesen(lasten), 0);
  ASSERT_EQ(lasten.size(), 3u);
  EXPECT_EQ(lasten[0].knoten, 5);
  EXPECT_EQ(lasten[0].wert, -4.0);
  EXPECT_EQ(lasten[2].richtung, 4);
  EXPECT_EQ(lasten[2].geschichte, 2);
  EXPECT_EQ(lasten[2].wert, 1.5);
  EXPECT_TRUE(boxen().empty());
  // The tape lies in the run's own folder, not in a shared one.
  EXPECT_EQ(kausw::ladeband_pfad().rfind(kausw::arbeitsordner(), 0), 0u);
  EXPECT_NE(kausw::arbeitsordner().find("winkalmo-ausw-"), std::string::npos);
}

// Opening the same model twice gives the state of one opening; the second
// opening of a model with fewer node loads leaves none of the first.
TEST_F(AuswOeffnen, ZweimalOeffnen) {
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  const AUSW_ZUSTAND_t einmal = AUSW_ZUSTAND;
  const auto inz = AUSW_MODELL.inz;
  const auto id = AUSW_MODELL.id;
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  EXPECT_EQ(std::memcmp(&einmal, &AUSW_ZUSTAND, sizeof einmal), 0);
  EXPECT_EQ(AUSW_MODELL.inz, inz);
  EXPECT_EQ(AUSW_MODELL.id, id);
  EXPECT_EQ(AUSW_MODELL.fedtape_saetze, 1);
  std::vector<kausw::Knotenlast> lasten;
  ASSERT_EQ(kausw::ladeband_lesen(lasten), 0);
  EXPECT_EQ(lasten.size(), 3u);
  ersetzen(slm, ";nload:     3", ";nload:     2");
  ersetzen(slm, " ;     3:     2          4           2           1.5000000\n", "");
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  ASSERT_EQ(kausw::ladeband_lesen(lasten), 0);
  EXPECT_EQ(lasten.size(), 2u);
}

// A calculation in load steps: the header holds the count of load-dependent
// node springs, their lines follow the node loads; the model opens with its
// node loads as before.
TEST_F(AuswOeffnen, LaststufenMitKnotenfedern) {
  ersetzen(slm, "llen      : 0\n ; ITERATION  0 = nein   1 = ja                    : 0\n"
                " ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 0\n",
           "llen      : 1\n ; ITERATION  0 = nein   1 = ja                    : 1\n"
           " ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 1\n ; N_NOLISTIFF : 1\n");
  ersetzen(slm, " ;     3:     2          4           2           1.5000000\n",
           " ;     3:     2          4           2           1.5000000\n ;     1:     5     3     1    1000.0\n");
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0) << (boxen().empty() ? "" : boxen()[0]);
  EXPECT_EQ(AUSW_ZUSTAND.ISTADY(), 1);
  EXPECT_EQ(AUSW_ZUSTAND.numnp(), 9);
  std::vector<kausw::Knotenlast> lasten;
  ASSERT_EQ(kausw::ladeband_lesen(lasten), 0);
  EXPECT_EQ(lasten.size(), 3u);
}

// More node loads than one transfer to the tape holds: every record in its
// place with its sign; a failing write of the tape is a reading error, not
// an opened model.
TEST_F(AuswOeffnen, VieleKnotenlasten) {
  constexpr int kLasten = 5000;
  std::string zeilen;
  for (int l = 4; l <= kLasten; ++l) {
    char z[96];
    std::snprintf(z, sizeof z, " ; %5d: %5d %3d %3d %12.4f\n", l, 1 + l % 9, 1 + l % 3, 1 + l % 2, 0.25 * l);
    zeilen += z;
  }
  const std::string ganz = slm;
  ersetzen(slm, ";nload:     3", ";nload:  " + std::to_string(kLasten));
  ersetzen(slm, " ;     3:     2          4           2           1.5000000\n",
           " ;     3:     2          4           2           1.5000000\n" + zeilen);
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0) << (boxen().empty() ? "" : boxen()[0]);
  std::vector<kausw::Knotenlast> lasten;
  ASSERT_EQ(kausw::ladeband_lesen(lasten), 0);
  ASSERT_EQ(lasten.size(), std::size_t(kLasten));
  EXPECT_EQ(lasten[2].wert, 1.5);
  for (int l = 4; l <= kLasten; ++l) {
    const auto& a = lasten[std::size_t(l - 1)];
    SCOPED_TRACE(l);
    EXPECT_EQ(a.knoten, 1 + l % 9);
    EXPECT_EQ(a.richtung, 1 + l % 3);
    EXPECT_EQ(a.geschichte, 1 + l % 2);
    EXPECT_EQ(a.wert, (1 + l % 3 == 3 ? -0.25 : 0.25) * l);
  }
  kausw::dateien_schliessen();
  kbase::unit_inject_write_fault(40000);
  const int r = AUSW_OEFFNEN(basis());
  kbase::unit_inject_write_fault(-1);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(AUSW_ZUSTAND.modell_geladen, 0);
  ASSERT_FALSE(boxen().empty());
  EXPECT_EQ(boxen().back(), "Fehler beim Lesen der SULM-Eingabedatei");
  slm = ganz;
}

// A node that has no line stands at the origin, also when the model opened
// before had a node of that number elsewhere.
TEST_F(AuswOeffnen, KnotenOhneZeileImUrsprung) {
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  ASSERT_EQ(AUSW_MODELL.x[2], 1.0);
  ersetzen(slm, "    2 ;   22;    1    1    0    0    0    1     1.000     0.000     0.000\n", "");
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  EXPECT_EQ(AUSW_MODELL.x[2], 0.0);
  EXPECT_EQ(AUSW_MODELL.y[2], 0.0);
  EXPECT_EQ(AUSW_MODELL.z[2], 0.0);
}

// Inputs the opening refuses: each ends with the reading-error box, no
// model loaded and no file of it connected. A damaged file is named on the
// message line ("Fehler beim Lesen der <art> <file>", with the reason where
// a check of the opening found it); nothing shown holds a control byte.
TEST_F(AuswOeffnen, Abgelehnt) {
  struct Fall {
    const char* name;
    std::function<void(AuswOeffnen&)> aendern;
    const char* erste_box;
    bool schreibt_selbst = false;
    const char* art = nullptr;  // the file named: its kind, extension and the reason's beginning
    const char* endung = nullptr;
    const char* grund = nullptr;
    const char* letzte_box = nullptr;  // the last box holds this, when not the reading-error box
  };
  auto sul = [](std::function<std::string(std::string)> f) {
    return [f](AuswOeffnen& t) { t.sul_umschreiben(f); };
  };
  // The header word `wort` (from 1) of key 1, or the first equation number.
  auto kopfwort = [](int wort, std::int32_t wert) {
    return [wort, wert](std::string b) {
      std::memcpy(b.data() + schluessel_stelle(b, 1) + 4 * std::size_t(wort - 1), &wert, 4);
      return b;
    };
  };
  const Fall faelle[] = {
      {"stamps differ in the hundredths",
       [](AuswOeffnen& t) { t.slmz = begleitdatei("14 12  2026   17 30  5 13"); },
       "Eingabedateien *.slm und *.slmz haben unterschiedliches Datum"},
      {"results older than the input",
       [](AuswOeffnen& t) {
         t.schreiben();
         fs::last_write_time(t.ordner / "platte.sul",
                             fs::last_write_time(t.ordner / "platte.slm") - std::chrono::seconds(5));
       },
       nullptr, true},
      {"more than 100 element groups",
       [](AuswOeffnen& t) {
         t.ersetzen(t.slm, "Elementgruppen :     3", "Elementgruppen :   101");
         std::ofstream(t.ordner / "platte.slm", std::ios::binary) << t.slm;
         std::ofstream(t.ordner / "platte.slmz", std::ios::binary) << t.slmz;
         datenbank(t.ordner / "platte.sul", 9, 101, 5);
         fs::last_write_time(t.ordner / "platte.sul",
                             fs::last_write_time(t.ordner / "platte.slm") + std::chrono::seconds(1));
       },
       nullptr, true},
      {"groups of the database not those of the input", [](AuswOeffnen& t) { t.schreiben(2); }, nullptr, true},
      {"an element beyond the largest group of the database", [](AuswOeffnen& t) { t.schreiben(3, 4); }, nullptr,
       true},
      {"a node number out of range",
       [](AuswOeffnen& t) { t.ersetzen(t.slm, "      2      3      6      5", "      2      3     66      5"); },
       nullptr},
      {"increm on an element before the last",
       [](AuswOeffnen& t) { t.ersetzen(t.slm, "      2    4      2    0", "      2    4      2    5"); },
       nullptr},
      {"a design line of the wrong group",
       [](AuswOeffnen& t) { t.ersetzen(t.slmz, "DKT Elemente : 13", "DKT Elemente : 16"); }, nullptr},
      {"the input ends early",
       [](AuswOeffnen& t) { t.slm = t.slm.substr(0, t.slm.find(" ; BTHII")); }, nullptr, false, "Eingabedatei",
       "slm"},
      // The model database damaged.
      {"an empty model database", sul([](std::string) { return std::string(); }), nullptr, true, "Modelldatei", "sul",
       "die Datei ist leer"},
      {"the model database cut in half", sul([](std::string b) { return b.substr(0, b.size() / 2); }), nullptr, true,
       "Modelldatei", "sul", "Kopf oder Inhaltsverzeichnis ungültig"},
      {"the model database doubled", sul([](std::string b) { return b + b; }), nullptr, true, "Modelldatei", "sul",
       "die Dateilänge passt nicht zum Inhaltsverzeichnis"},
      {"the model database with a part of a record appended", sul([](std::string b) { return b + "abc"; }), nullptr,
       true, "Modelldatei", "sul", "die Dateilänge passt nicht zum Inhaltsverzeichnis"},
      {"the model database's bytes inverted", sul(invertiert), nullptr, true, "Modelldatei", "sul",
       "Kopf oder Inhaltsverzeichnis ungültig"},
      {"the model database filled with NaN", sul([](std::string b) { return mit_nan(b.size()); }), nullptr, true,
       "Modelldatei", "sul", "Kopf oder Inhaltsverzeichnis ungültig"},
      {"the model database of random bytes", sul([](std::string b) { return zufaellig(b.size(), 77); }), nullptr, true,
       "Modelldatei", "sul", "Kopf oder Inhaltsverzeichnis ungültig"},
      {"a flipped bit in the equation count", sul(kopfwort(2, 54 + 128)), nullptr, true, "Modelldatei", "sul",
       "die Gleichungszahl passt nicht zum Modell"},
      {"a header of 1e308 in the equation count",
       sul([](std::string b) {
         const double w = 1e308;
         std::memcpy(b.data() + schluessel_stelle(b, 1) + 4, &w, 8);
         return b;
       }),
       nullptr, true, "Modelldatei", "sul", "die Gleichungszahl passt nicht zum Modell"},
      {"the node count of another model", sul(kopfwort(1, 10)), nullptr, true, "Modelldatei", "sul",
       "die Knotenzahl passt nicht zur Eingabedatei"},
      {"more supported nodes than nodes", sul(kopfwort(7, 10)), nullptr, true, "Modelldatei", "sul",
       "die Zahl der Lagerknoten passt nicht zum Modell"},
      {"an equation number beyond the count",
       sul([](std::string b) {
         const std::int32_t w = 55;
         std::memcpy(b.data() + schluessel_stelle(b, 8), &w, 4);
         return b;
       }),
       nullptr, true, "Modelldatei", "sul", "ungültige Gleichungsnummer"},
      // The date-stamp file damaged.
      {"an empty date-stamp file", [](AuswOeffnen& t) { t.slmz.clear(); }, nullptr, false, "Eingabedatei", "slmz",
       "die Datei ist leer oder nicht lesbar", "nicht öffnen"},
      {"a date-stamp file of blanks", [](AuswOeffnen& t) { t.slmz = "  \n\n   \n"; }, nullptr, false, "Eingabedatei",
       "slmz", "die Datei ist leer oder nicht lesbar", "nicht öffnen"},
      {"an empty solver input", [](AuswOeffnen& t) { t.slm.clear(); }, nullptr, false, "Eingabedatei", "slm",
       "die Datei ist leer oder nicht lesbar", "nicht öffnen"},
      {"the date-stamp file cut in half", [](AuswOeffnen& t) { t.slmz.resize(t.slmz.size() / 2); }, nullptr, false,
       "Eingabedatei", "slmz"},
      {"a design value NaN", [](AuswOeffnen& t) { t.ersetzen(t.slmz, "3\n 0.2 0 0 0", "3\n nan 0 0 0"); }, nullptr,
       false, "Eingabedatei", "slmz"},
      {"a design value 1e308", [](AuswOeffnen& t) { t.ersetzen(t.slmz, "3\n 0.2 0 0 0", "3\n 1e308 0 0 0"); },
       nullptr, false, "Eingabedatei", "slmz", "ungültiger Wert in Zeile 13"},
      {"a beam's design value -1e300", [](AuswOeffnen& t) { t.ersetzen(t.slmz, " 11.5", " -1e300"); }, nullptr, false,
       "Eingabedatei", "slmz", "ungültiger Wert in Zeile 27"},
      {"the date-stamp file doubled", [](AuswOeffnen& t) { t.slmz += t.slmz; }, nullptr, false, "Eingabedatei", "slmz",
       "Daten hinter der letzten Elementgruppe in Zeile 29"},
      {"a design value with control bytes",
       [](AuswOeffnen& t) { t.ersetzen(t.slmz, "3\n 0.2 0 0 0", "3\n 0.2\x07\x1b\x01x 0 0 0"); }, nullptr, false,
       "Eingabedatei", "slmz"},
      // Values of the solver input the model keeps.
      {"a node co-ordinate NaN",
       [](AuswOeffnen& t) {
         t.ersetzen(t.slm, "    1     1.000     0.000     0.000", "    1     1.000       nan     0.000");
       },
       nullptr, false, "Eingabedatei", "slm"},
      {"a node co-ordinate 1e308",
       [](AuswOeffnen& t) {
         t.ersetzen(t.slm, "    1     1.000     0.000     0.000", "    1     1.000     0.000    1e308");
       },
       nullptr, false, "Eingabedatei", "slm", "ungültiger Wert in Zeile 38"},
      {"a node load -inf",
       [](AuswOeffnen& t) { t.ersetzen(t.slm, "           1           4.0000000", "           1           -inf"); },
       nullptr, false, "Eingabedatei", "slm"},
      {"a direction sign 1e300",
       [](AuswOeffnen& t) { t.ersetzen(t.slm, "                  1.0  1.0 -1.0", "                  1.0  1.0 -1e300"); },
       nullptr, false, "Eingabedatei", "slm", "ungültiger Wert in Zeile 20"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    slm = oe_lesen(fs::path(KALMO_TEST_DATA) / "fe" / "data" / "platte_2x2.slm");
    slmz = begleitdatei("14 12  2026   17 30  5 12");
    f.aendern(*this);
    if (!f.schreibt_selbst) schreiben();
    boxen().clear();
    EXPECT_EQ(AUSW_OEFFNEN(basis()), 1);
    EXPECT_EQ(AUSW_ZUSTAND.modell_geladen, 0);
    ASSERT_FALSE(boxen().empty());
    if (f.erste_box) {
      ASSERT_EQ(boxen().size(), 2u);
      EXPECT_EQ(boxen()[0], kbase::L1(f.erste_box));
    }
    if (f.letzte_box) {
      EXPECT_NE(boxen().back().find(kbase::L1(f.letzte_box)), std::string::npos) << boxen().back();
    } else {
      EXPECT_EQ(boxen().back(), "Fehler beim Lesen der SULM-Eingabedatei");
    }
    EXPECT_FALSE(AUSW_FLAGS.sul_offen);
    EXPECT_FALSE(AUSW_FLAGS.fedtape_offen);
    EXPECT_FALSE(kbase::unit_connected(kausw::kEinheitSlm));
    EXPECT_FALSE(kbase::unit_connected(13));
    EXPECT_FALSE(kbase::unit_connected(kausw::kEinheitFedtape));
    if (f.art) {
      std::string soll = kbase::L1(std::string("Fehler beim Lesen der ") + f.art + " ") + basis() + "." + f.endung;
      if (f.grund) soll += ": " + kbase::L1(f.grund);
      EXPECT_EQ(meldung().substr(0, soll.size()), soll) << meldung();
    }
    for (const auto& t : dtest::gezeigt()) EXPECT_TRUE(druckbar(t)) << t;
    EXPECT_TRUE(druckbar(meldung())) << meldung();
  }
  // A missing input: its own box, nothing read.
  boxen().clear();
  EXPECT_EQ(AUSW_OEFFNEN((ordner / "keine").string()), 1);
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_NE(boxen()[0].find(kbase::L1("nicht öffnen")), std::string::npos);
}

// Damaged inputs never crash the reading: the solver input cut after every
// second line, and bytes of the input and the stamp file overwritten at
// random (fixed seed); each opening either reads a model or refuses it with
// the reading-error box, and leaves nothing connected when it refuses.
TEST_F(AuswOeffnen, BeschaedigteEingabe) {
  const std::string ganz = slm, begleit = slmz;
  std::vector<std::size_t> zeilenenden;
  for (std::size_t p = ganz.find('\n'), k = 0; p != std::string::npos; p = ganz.find('\n', p + 1), ++k)
    if (k % 2 == 0) zeilenenden.push_back(p + 1);
  std::uint64_t zufall = 12345;
  auto naechste = [&zufall] {
    zufall = zufall * 6364136223846793005ULL + 1442695040888963407ULL;
    return zufall >> 33;
  };
  const char ersatz[] = "0123456789-+.;:\" eE\n\x00\xff";
  for (std::size_t fall = 0; fall < zeilenenden.size() + 40; ++fall) {
    if (fall < zeilenenden.size()) {
      slm = ganz.substr(0, zeilenenden[fall]);
      slmz = begleit;
    } else {
      slm = ganz;
      slmz = begleit;
      std::string& ziel = fall % 3 == 0 ? slmz : slm;
      for (int k = 0; k < 4; ++k) ziel[naechste() % ziel.size()] = ersatz[naechste() % (sizeof ersatz - 1)];
    }
    schreiben();
    boxen().clear();
    const int r = AUSW_OEFFNEN(basis());
    if (r != 0) {
      SCOPED_TRACE(fall);
      EXPECT_EQ(AUSW_ZUSTAND.modell_geladen, 0);
      ASSERT_FALSE(boxen().empty());
      EXPECT_EQ(boxen().back(), "Fehler beim Lesen der SULM-Eingabedatei");
      EXPECT_FALSE(AUSW_FLAGS.sul_offen);
      EXPECT_FALSE(kbase::unit_connected(kausw::kEinheitSlm));
    }
  }
  slm = ganz;
  slmz = begleit;
  schreiben();
  EXPECT_EQ(AUSW_OEFFNEN(basis()), 0);
}

namespace {

// The result files of the plate model (9 nodes, 54 equations, 2 load cases,
// 41 element result records of 36 bytes per load case, 2 supported nodes,
// one beam), sound or damaged.
enum class Form { gut, leer, abgeschnitten, nan, gross, zufall, invertiert, doppelt, fremd };
const char* form_name(Form f) {
  static const char* const n[] = {"sound",        "empty",         "cut",     "NaN-filled", "1e308 values",
                                  "random bytes", "bytes inverted", "doubled", "of another run"};
  return n[int(f)];
}

struct Bytes {
  std::string b;
  template <class T>
  void put(T v) {
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void bis(std::size_t n) { b.resize(n, '\0'); }
};

// Value k of a record: some zero, the others small; NaN or 1e308 for those
// forms.
double wert(Form f, int k) {
  if (f == Form::nan) return std::nan("");
  if (f == Form::gross) return 1e308;
  return k % 4 == 0 ? 0.0 : 0.001 * k - 0.01;
}

// The stamp of the model, or of another run.
void stempel(Bytes& d, Form f, int worte) {
  const std::int64_t s[7] = {14, 12, 2026, 17, f == Form::fremd ? 31 : 30, 5, 12};
  for (int k = 0; k < worte; ++k) d.put(s[k]);
}

std::string ergebnis(const std::string& endung, Form f) {
  Bytes d;
  if (endung == "ver") {
    for (int r = 0; r < 2; ++r) {
      for (int k = 0; k < 54; ++k) d.put(float(wert(f, k + r)));
      d.bis(std::size_t(4096 * (r + 1)));
    }
  } else if (endung == "mom") {
    for (int r = 0; r < 2 * 41; ++r)
      for (int k = 0; k < 9; ++k) d.put(float(wert(f, k + r)));
  } else if (endung == "lag") {
    for (int r = 0; r < 2 * 2 * 6; ++r) d.put(float(wert(f, r)));
  } else if (endung == "vfu") {
    for (int r = 0; r < 9 * 12; ++r) {
      d.put(std::uint32_t(48));
      for (int k = 0; k < 6; ++k) d.put(wert(f, k + r));
      d.put(std::uint32_t(48));
    }
  } else if (endung == "lfu") {
    // Record 1 the stamp, record 2 five records per block of two load
    // cases, then the superposition's block.
    stempel(d, f, 7);
    d.bis(104);
    for (std::int64_t w : {5, 2, 2, 3, 1}) d.put(w);
    d.bis(208);
    for (int r = 0; r < 5; ++r) {
      for (int k = 0; k < 13; ++k) d.put(float(wert(f, k + r)));
      d.bis(std::size_t(104 * (3 + r)));
    }
  } else if (endung == "blu") {
    // Words 1 to 6 of the stamp in record 1, word 7 in record 2, then 12
    // records for each of the beam's two stations.
    Bytes s;
    stempel(s, f, 7);
    d.b = s.b.substr(0, 48);
    d.bis(96);
    d.b += s.b.substr(48, 8);
    d.bis(192);
    for (int r = 0; r < 24; ++r) {
      for (int k = 0; k < 9; ++k) d.put(float(wert(f, k + r)));
      d.bis(std::size_t(96 * (3 + r)));
    }
  }
  switch (f) {
    case Form::leer: return {};
    case Form::abgeschnitten: return d.b.substr(0, d.b.size() - 10);
    case Form::zufall: return zufaellig(d.b.size(), 4242);
    case Form::invertiert: return invertiert(d.b);
    case Form::doppelt: return d.b + d.b;
    default: return d.b;
  }
}

int g_befehl_laeufe = 0;

}  // namespace

// The result files of an opened model, each kind damaged in each way: the
// command that reads it is refused before it asks or draws anything, the
// message line names the file, the plan and the evaluation's state stay as
// they were; the sound file passes and the command runs. A design file of
// another run passes the check (its reader says "Falsches Datum").
TEST_F(AuswOeffnen, BeschaedigteErgebnisse) {
  schreiben(3, 5, 2);
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0) << (boxen().empty() ? "" : boxen()[0]);
  ASSERT_EQ(AUSW_ZUSTAND.nelemt(), 41);
  ASSERT_EQ(AUSW_ZUSTAND.mom_recl, 36);
  const auto befehle = kausw::AUSW_BEFEHLE;
  for (auto& b : kausw::AUSW_BEFEHLE) b = [] { return ++g_befehl_laeufe, 0; };
  struct Art {
    const char* endung;
    const char* name;
    std::int64_t befehl;  // 0: the file is checked where the command reads it
    kausw::Ergebnis ergebnis;
  };
  const Art arten[] = {{"ver", "Verformungsdatei", 3, kausw::Ergebnis::verformung},
                       {"mom", "Spannungsdatei", 5, kausw::Ergebnis::spannung},
                       {"lag", "Auflagerkraftdatei", 10, kausw::Ergebnis::lager},
                       {"vfu", "Datei der überlagerten Verformungen", 0, kausw::Ergebnis::ueberlagerung},
                       {"lfu", "Bemessungsdatei", 44, kausw::Ergebnis::bemessung},
                       {"blu", "Balkenbemessungsdatei", 22, kausw::Ergebnis::balken}};
  for (const char* e : {"ver", "mom", "lag", "vfu", "lfu", "blu"})
    std::ofstream(ordner / (std::string("platte.") + e), std::ios::binary) << ergebnis(e, Form::gut);
  // Each writing gets a time of its own, as a file written anew has.
  auto zeit = fs::file_time_type::clock::now();
  auto schreiben_als = [&](const Art& a, Form f) {
    const fs::path p = ordner / (std::string("platte.") + a.endung);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << ergebnis(a.endung, f);
    fs::last_write_time(p, zeit += std::chrono::seconds(1));
  };
  auto pruefen = [](const Art& a) {
    std::int64_t n = a.befehl;
    return n > 0 ? AUSW_KOMMANDO(n) : kausw::ergebnis_pruefen(a.ergebnis);
  };
  for (const Art& a : arten) {
    for (Form f : {Form::gut, Form::leer, Form::abgeschnitten, Form::nan, Form::gross, Form::zufall,
                   Form::invertiert, Form::doppelt, Form::gut, Form::fremd}) {
      if (f == Form::fremd && std::string(a.endung) != "lfu" && std::string(a.endung) != "blu") continue;
      SCOPED_TRACE(std::string(a.endung) + " " + form_name(f));
      schreiben_als(a, f);
      kdialog::melde_puffer_leeren();
      const AUSW_ZUSTAND_t vorher = AUSW_ZUSTAND;
      const auto zeilen = E_FELD.anzahl;
      g_befehl_laeufe = 0;
      const bool gut = f == Form::gut || f == Form::fremd;
      EXPECT_EQ(pruefen(a), gut ? 0 : 1);
      EXPECT_EQ(E_FELD.anzahl, zeilen);
      EXPECT_EQ(std::memcmp(&vorher, &AUSW_ZUSTAND, sizeof vorher), 0);
      if (a.befehl > 0) {
        EXPECT_EQ(g_befehl_laeufe, gut ? 1 : 0);
      }
      if (gut) {
        EXPECT_EQ(meldung(), "");
      } else {
        const std::string soll =
            kbase::L1(std::string("Fehler beim Lesen der ") + a.name + " ") + basis() + "." + a.endung + ": ";
        EXPECT_EQ(meldung().substr(0, soll.size()), soll) << meldung();
      }
    }
  }
  // The superposed displacements are read (and checked) when the
  // deformation command's superposition is chosen.
  kausw::AUSW_BEFEHLE[3] = &AWDISP;
  schreiben_als(arten[3], Form::nan);
  kdialog::melde_puffer_leeren();
  const auto zeilen = E_FELD.anzahl;
  dtest::zeile("3");
  std::int64_t drei = 3;
  EXPECT_EQ(AUSW_KOMMANDO(drei), 1);
  EXPECT_EQ(E_FELD.anzahl, zeilen);
  EXPECT_EQ(meldung().rfind(kbase::L1("Fehler beim Lesen der Datei der überlagerten Verformungen ") + basis() +
                                ".vfu: " + kbase::L1("ungültiger Wert in Satz 1"),
                            0),
            0u)
      << meldung();
  // A file not there is left to the command, which says it cannot open it.
  for (auto& b : kausw::AUSW_BEFEHLE) b = [] { return ++g_befehl_laeufe, 0; };
  fs::remove(ordner / "platte.ver");
  std::int64_t n = 3;
  g_befehl_laeufe = 0;
  EXPECT_EQ(AUSW_KOMMANDO(n), 0);
  EXPECT_EQ(g_befehl_laeufe, 1);
  kausw::AUSW_BEFEHLE = befehle;
}

// A name with control bytes is shown in its printable form: in the boxes,
// in the reader's messages and in the evaluation's own.
TEST_F(AuswOeffnen, DateinameDruckbar) {
  const std::string ganz = slmz;
  slmz.resize(slmz.size() / 2);
  schreiben(3, 5, 2);
  for (const char* e : {"slm", "slmz", "sul"})
    fs::rename(ordner / (std::string("platte.") + e), ordner / (std::string("pl\x07" "at\x1b" "te.") + e));
  const std::string basis_roh = (ordner / "pl\x07" "at\x1b" "te").string();
  auto alles_druckbar = [this] {
    for (const auto& t : dtest::gezeigt()) EXPECT_TRUE(druckbar(t)) << t;
    for (const auto& t : boxen()) EXPECT_TRUE(druckbar(t)) << t;
    EXPECT_TRUE(druckbar(meldung())) << meldung();
  };
  // The date-stamp file ends early: the reader's message names it.
  EXPECT_EQ(AUSW_OEFFNEN(basis_roh), 1);
  alles_druckbar();
  EXPECT_EQ(meldung(), "Fehler beim Lesen der Eingabedatei " + (ordner / "pl?at?te.slmz").string());
  // A missing input: its box.
  boxen().clear();
  EXPECT_EQ(AUSW_OEFFNEN(basis_roh + "\x01"), 1);
  ASSERT_EQ(boxen().size(), 1u);
  alles_druckbar();
  std::ofstream(basis_roh + ".slmz", std::ios::binary | std::ios::trunc) << ganz;
  fs::last_write_time(basis_roh + ".sul", fs::last_write_time(basis_roh + ".slmz") + std::chrono::seconds(1));
  ASSERT_EQ(AUSW_OEFFNEN(basis_roh), 0) << (boxen().empty() ? "" : boxen()[0]);
  std::ofstream(basis_roh + ".ver", std::ios::binary) << ergebnis("ver", Form::nan);
  kdialog::melde_puffer_leeren();
  EXPECT_EQ(kausw::ergebnis_pruefen(kausw::Ergebnis::verformung), 1);
  EXPECT_EQ(meldung(), "Fehler beim Lesen der Verformungsdatei " + (ordner / "pl?at?te.ver").string() + ": " +
                           kbase::L1("ungültiger Wert in Satz 1"));
}

// The group choice: one group asks nothing; a group picked twice and then
// "Ausführen" gives the list 3, 3; "Ausführen" without a pick asks again.
TEST_F(AuswOeffnen, Gruppenwahl) {
  schreiben();
  ASSERT_EQ(AUSW_OEFFNEN(basis()), 0);
  auto& liste = AUSW_MODELL.groups_to_plot;
  EXPECT_EQ(AUSW_ZUSTAND.ngroups_to_plot, 3);
  dtest::zeile("5 5 1");
  ASSERT_EQ(AW_GRUPPENWAHL(liste.data()), 0);
  EXPECT_EQ(AUSW_ZUSTAND.ngroups_to_plot, 2);
  EXPECT_EQ(liste[1], 3);
  EXPECT_EQ(liste[2], 3);
  dtest::zeile("1 3 1");
  ASSERT_EQ(AW_GRUPPENWAHL(liste.data()), 0);
  EXPECT_EQ(boxen().size(), 1u);
  EXPECT_EQ(AUSW_ZUSTAND.ngroups_to_plot, 1);
  EXPECT_EQ(liste[1], 1);
  dtest::zeile("2");
  ASSERT_EQ(AW_GRUPPENWAHL(liste.data()), 0);
  EXPECT_EQ(AUSW_ZUSTAND.ngroups_to_plot, 3);
  dtest::zeile("3 3 3 3");
  EXPECT_EQ(AW_GRUPPENWAHL(liste.data()), 1);
  AUSW_ZUSTAND.db_kopf[9] = 1;
  EXPECT_EQ(AW_GRUPPENWAHL(liste.data()), 0);
  EXPECT_EQ(liste[1], 1);
  EXPECT_EQ(AUSW_ZUSTAND.ngroups_to_plot, 1);
}

namespace {

// A grid model of s x s nodes with four groups: plates (13) and plane
// elements (16) with design lines in the date-stamp file, plane elements
// (2) given partly by generation lines, beams (12) along the grid lines
// with design lines. `lang`: the first value of every node, element and
// design line is written zero-padded to 19 digits, a form the reading a
// window at a time leaves to the value-by-value reading (the same value).
struct Gittermodell {
  int s;
  std::string slm, slmz;
  Gittermodell(int seite, bool lang) : s(seite) {
    const int nn = s * s, nq = (s - 1) * (s - 1), nb = s * (s - 1);
    char z[256];
    auto nr = [lang](int n) {
      char b[32];
      std::snprintf(b, sizeof b, lang ? "%019d" : "%7d", n);
      return std::string(b);
    };
    const std::string stempel = "14 12 2026 17 30 5 12";
    slm = " ; CODE : " + stempel +
          "\n ; modex : 1\n ; opt_band : 1\n ; nproto : 0\n ; plot_graf : 0\n ; n_hed : 1\n \" Gitter\"\n"
          " ; ISTADY : 0\n ; ITERATION : 0\n ; NONLIN_K : 0\n ; lin : 0\n";
    std::snprintf(z, sizeof z, " ; numnp : %d\n ; numeg : 4\n ; nlstep : 1\n ; MAXNDF: 6\n", nn);
    slm += z;
    slm += " 1.0 1.0 -1.0 1.0 1.0 1.0\n ; isys: 3 ; nrefsm: 2\n ; nprdis: 1 ;pr_disp: 0 ; pr_nsteps : 0\n"
           " ; id_disp(): 1 2 3\n ; isolver: 1\n 0.0001 100.0 0.00002 0.0003\n 4 0 20 30 1.e7\n 5\n 0.25\n"
           " ; nlhistory: 1 ;nload: 2 ;eload: 0\n ; dispcontrol: 0 ;ncondisp: 0\n ; time_flag : 0\n";
    for (int k = 1; k <= nn; ++k) {
      const int i = (k - 1) % s, j = (k - 1) / s;
      std::snprintf(z, sizeof z, " ; %6d;    1    1   %2d    0    0    1 %10.3f %10.3f %10.3f\n", k, -(i == 0),
                    0.25 * i, 0.5 * j, 0.001 * k);
      slm += nr(k) + z;
    }
    slm += " ; nsupp_rot : 0\n ; doppelt : 0\n ; Lastgeschichte : 1 1 0\n ; Lastfaktor : 1.00\n"
           " ;     1:     5     3     1      -4.0\n ;     2:     7     1     1       2.5\n";
    auto ecke = [this](int e) { return (e - 1) / (s - 1) * s + (e - 1) % (s - 1) + 1; };
    // Plates.
    std::snprintf(z, sizeof z,
                  " ; DKT Elemente : 13 ; nume : %d ; nummat : 1 ; dummy : 0 ; mxnods : 4\n"
                  " 2 1 0 0 0\n 0 0 0 0 0\n 1 0 0 0 0\n 3 4 5\n"
                  "      1         30000000.      0.20           0.00          25.00\n",
                  nq);
    slm += z;
    for (int e = 1; e <= nq; ++e) {
      const int a = ecke(e);
      std::snprintf(z, sizeof z, "    4      1    0     0.200     0.200 %7d %7d %7d %7d      0.00     90.00\n", a,
                    a + 1, a + s + 1, a + s);
      slm += nr(e) + z;
    }
    // Plane elements, every third element of a row and each row's last on a
    // line, the others generated (increment 1).
    std::snprintf(z, sizeof z,
                  " ; Elementgruppe : 2 ; nume : %d ; nummat : 1 ; dummy : 0 ; mxnods : 4\n"
                  " 2 1 0 0 1\n 0 0 0 0 0\n 1 0 0 0 0\n 1 2\n 1 30000000. 0.2 0.0\n",
                  nq);
    slm += z;
    for (int e = 1; e <= nq; ++e) {
      const int i = (e - 1) % (s - 1);
      if (i % 3 != 0 && i != s - 2) continue;
      const int a = ecke(e);
      std::snprintf(z, sizeof z, " 4 1 %d 0.2 %d %d %d %d\n", e == nq ? 0 : 1, a, a + 1, a + s + 1, a + s);
      slm += nr(e) + z;
    }
    // Plane elements with design lines.
    std::snprintf(z, sizeof z,
                  " ; SCHEIBE Elemente : 16 ; nume : %d ; nummat : 1 ; dummy : 0 ; mxnods : 4\n"
                  " 2 1 0 0 0\n 0 0 0 0 0\n 1 0 0 0 0\n 1 2\n 1 30000000. 0.2 0.0\n",
                  nq);
    slm += z;
    for (int e = 1; e <= nq; ++e) {
      const int a = ecke(e);
      if (e % 7 == 0)
        std::snprintf(z, sizeof z, " 3 1 0 0.25 %d %d %d\n", a, a + 1, a + s + 1);
      else
        std::snprintf(z, sizeof z, " 4 1 0 0.25 %d %d %d %d\n", a, a + 1, a + s + 1, a + s);
      slm += nr(e) + z;
    }
    // Beams along the grid's rows.
    std::snprintf(z, sizeof z,
                  " ; BTHII Elemente : 12 ; nume : %d ; nummat : 1 ; itype : 0 ; mxnods : 2\n"
                  " 0 1 0 0 0\n 0 0 0 1 0\n 1 0 0 0 0\n 1 2 3 4 5 6\n"
                  " 1 30000000. 12500000. 0.150 0.3125E-02 0.1125E-02 0.2800E-02\n",
                  nb);
    slm += z;
    for (int e = 1; e <= nb; ++e) {
      const int a = (e - 1) / (s - 1) * s + (e - 1) % (s - 1) + 1;
      std::snprintf(z, sizeof z, " 1 1 1 1 1 1 1 1 1 1 1 1 0 %d %d %.1f 0.30000 0.50000\n", a, a + 1, 0.5 * (e % 5));
      slm += nr(e) + z;
    }
    slmz = " ; CODE : " + stempel + "\n";
    std::snprintf(z, sizeof z, " ; DKT Elemente : 13 ; nume : %d\n", nq);
    slmz += z;
    for (int e = 1; e <= nq; ++e) {
      std::snprintf(z, sizeof z,
                    "\n  0.2000000  0.%07d  0.0000000  0.0000000\n  0.0000000  0.0000000  0.0000000 90.0000000\n"
                    "  0.0300000  0.0400000  0.0300000  0.0400000  %d  %d\n",
                    e, 1 + e % 9, 1 + e % 3);
      slmz += nr(e) + z;
    }
    std::snprintf(z, sizeof z, " ; SCHEIBE Elemente : 16 ; nume : %d\n", nq);
    slmz += z;
    for (int e = 1; e <= nq; ++e) {
      std::snprintf(z, sizeof z, " 0.25 %d.5 0 0 0 0 0 0 0.03 0.04 0.03 0.04 2 3\n", e);
      slmz += nr(e) + z;
    }
    std::snprintf(z, sizeof z, " ; BTHII Elemente : 12 ; nume : %d\n", nb);
    slmz += z;
    for (int e = 1; e <= nb; ++e) {
      slmz += nr(e) + "\n";
      for (int k = 1; k <= 18; ++k) slmz += " " + std::to_string(k) + "." + std::to_string(e % 10);
      std::snprintf(z, sizeof z, "\n %d 4 1 0.25\n", e % 2);
      slmz += z;
    }
  }
};

// The opened model as bytes, for comparing two openings.
std::string modellbytes() {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  std::string b;
  auto roh = [&b](const void* p, std::size_t n) { b.append(static_cast<const char*>(p), n); };
  auto vek = [&roh](const auto& v) { roh(v.data(), v.size() * sizeof v[0]); };
  roh(&z, sizeof z);
  vek(m.id), vek(m.x), vek(m.y), vek(m.z), vek(m.element_typ), vek(m.gpoint), vek(m.ipoint), vek(m.inz);
  vek(m.numegr), vek(m.numegrb);
  for (const auto& g : m.group) {
    if (g.dkt) vek(*g.dkt);
    if (g.bthii) vek(*g.bthii);
    if (g.bthiiQ) vek(*g.bthiiQ);
  }
  roh(&m.fedtape_saetze, sizeof m.fedtape_saetze);
  roh(&m.ladeband_saetze, sizeof m.ladeband_saetze);
  return b;
}

}  // namespace

// A model large enough for many windows, its lines in the common form,
// opens to exactly the state the value-by-value reading gives for the same
// values (each line's first value in a long form, which only that reading
// takes): nodes, incidences with generated elements, kinds, record counts,
// design lines of plates, plane elements and beams.
TEST_F(AuswOeffnen, FensterWieEinzeln) {
  const int s = 45;
  std::string bytes[2];
  for (int lang = 0; lang < 2; ++lang) {
    const Gittermodell g(s, lang == 1);
    std::ofstream(ordner / "platte.slm", std::ios::binary) << g.slm;
    std::ofstream(ordner / "platte.slmz", std::ios::binary) << g.slmz;
    datenbank(ordner / "platte.sul", s * s, 4, s * (s - 1));
    fs::last_write_time(ordner / "platte.sul", fs::last_write_time(ordner / "platte.slm") + std::chrono::seconds(1));
    ASSERT_EQ(AUSW_OEFFNEN(basis()), 0) << (boxen().empty() ? "" : boxen()[0]);
    bytes[lang] = modellbytes();
  }
  EXPECT_TRUE(bytes[0] == bytes[1]);
  // What the model holds.
  const auto& m = AUSW_MODELL;
  const I8 nq = (s - 1) * (s - 1);
  EXPECT_EQ(AUSW_ZUSTAND.numnp(), s * s);
  EXPECT_EQ(m.z[std::size_t(s * s)], 0.001 * s * s);
  EXPECT_EQ(m.gpoint[5] - m.gpoint[1], 3 * nq + s * (s - 1));
  // Element 2 of the plane group was generated from element 1: nodes + 1.
  const I8 e2 = m.gpoint[2] + 1;
  EXPECT_EQ(m.inz[std::size_t(m.ipoint[std::size_t(e2)])], 2);
  EXPECT_EQ(m.inz[std::size_t(m.ipoint[std::size_t(e2)] + 2)], 2 + s + 1);
  // Element 7 of group 3 is a triangle; design lines of the last elements.
  const I8 e7 = m.gpoint[3] + 6;
  EXPECT_EQ(m.ipoint[std::size_t(e7 + 1)] - m.ipoint[std::size_t(e7)], 3);
  EXPECT_EQ((*m.group[1].dkt)[std::size_t(nq)][2], nq * 1e-7);
  EXPECT_EQ((*m.group[3].dkt)[std::size_t(nq)][2], nq + 0.5);
  EXPECT_EQ((*m.group[4].bthii)[std::size_t(s * (s - 1))][19], double(s * (s - 1) % 2));
}
