// The records of the solver input, its companion and the load record file,
// and the set of six files: written from the records, the input of a 2 x 2
// mesh equals the file written by hand from the layout, is read by WinSULM
// and by the free-format reader; a failed run leaves none of its own files
// and the earlier input as it was.
#include "fe/berechnung/sulm_datei.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "design/freiformat.h"
#include "dialogue/meldezeile.h"
#include "solver/libs/freeformat_engine.h"
#include "tests/dateigrenze.h"
#include "tests/prozess_testhilfe.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

std::string sd_lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> sd_zeilen(const std::string& s) {
  std::vector<std::string> v;
  std::string z;
  for (const char c : s) {
    if (c == '\n') v.push_back(z), z.clear();
    else z.push_back(c);
  }
  if (!z.empty()) v.push_back(z);
  return v;
}

// A fresh folder per test.
class SulmDateiTest : public testing::Test {
 protected:
  void SetUp() override {
    char muster[] = "/tmp/sulmdateiXXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    ordner_ = muster;
    FE_ARBEITSDATEIEN.knotenlasten = 0;
  }
  void TearDown() override {
    kbase::unit_inject_write_fault(-1);
    kbase::unit_close_all();
    std::error_code ec;
    fs::remove_all(ordner_, ec);
  }
  std::string basis(const std::string& name = "decke") const { return (ordner_ / name).string(); }
  fs::path datei(const std::string& name) const { return ordner_ / name; }
  // What `schreiben` writes into the input unit as a file of its own (name
  // ".slm"): its path; the text in `text`.
  fs::path allein_geschrieben(const std::string& name, const std::function<int(int)>& schreiben, std::string& text) {
    const fs::path p = datei(name + ".slm");
    kbase::unit_options o;
    o.access = kbase::unit_access::sequential;
    o.status = kbase::unit_status::replace;
    EXPECT_EQ(kbase::unit_open(A::einheit_eingabe, p.string(), o), 0);
    EXPECT_EQ(schreiben(A::einheit_eingabe), 0);
    EXPECT_EQ(kbase::unit_close(A::einheit_eingabe), 0);
    text = sd_lesen(p);
    return p;
  }
  // The lines of the input written so far (in its temporary file beside
  // the input until the run is complete).
  static std::vector<std::string> eingabe_zeilen(const kfe::SulmDateien& d) {
    kbase::unit_flush(A::einheit_eingabe);
    return sd_zeilen(testhilfe::zwischenstand(kbase::unit_temp_path(A::einheit_eingabe)));
  }
  fs::path ordner_;
};

// The 2 x 2 plate of the hand-written file: nodes 1..9 row by row on a 1 m
// grid (points 21..29), the edges x = 0 and x = 2 held vertically; three
// quadrilaterals and two triangles; a beam from node 4 to 5; a spring at
// node 8; load case 1 self weight and a node load, load case 2 node loads
// and an area load on elements 1 and 3.
int platte_schreiben() {
  using namespace kfe::slm;
  const int e = A::einheit_eingabe;
  const I8 stempel_werte[7] = {14, 12, 2026, 17, 30, 5, 12};
  if (stempel(e, stempel_werte) || kopf(e, kPlatte, 9, 3, 2) || steuerung(e, kPlatte, 1) ||
      lastzahlen(e, 2, 3, 1) || knotenkopf(e))
    return 1;
  for (I8 k = 1; k <= 9; ++k) {
    const I8 i = (k - 1) % 3, j = (k - 1) / 3;
    const I8 c[3] = {i == 1 ? 0 : -1, 0, 0};
    if (knoten_platte(e, k, k + 20, c, static_cast<double>(i), static_cast<double>(j))) return 1;
  }
  if (nsupp_rot(e) || doppelknoten_kopf(e, 0) || knotenlasten_kopf(e) || lastgeschichte(e, 1, 2) ||
      lastgeschichte(e, 2, 2) || lastspalten(e) || knotenlast(e, 1, 5, 3, 1, 4.0) || lastspalten(e) ||
      knotenlast(e, 2, 5, 3, 2, 10.0) || knotenlast(e, 3, 2, 4, 2, 1.5))
    return 1;
  if (platten_kopf(e, 5, 7, 0)) return 1;
  for (I8 m = 1; m <= 5; ++m)
    if (platten_material(e, m, 30000000.0, 0.2, 0.0, 25.0)) return 1;
  const std::vector<std::vector<I8>> elemente = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9}, {5, 9, 8}};
  for (I8 n = 1; n <= 5; ++n) {
    const auto& k = elemente[static_cast<std::size_t>(n - 1)];
    if (platten_element(e, n, static_cast<I8>(k.size()), n, 0.2, 0.2, k.data(), 0.0, 90.0)) return 1;
  }
  if (eigengewicht_kopf(e)) return 1;
  for (I8 n = 1; n <= 5; ++n)
    if (eigengewicht(e, kPlatte, n, 25.0)) return 1;
  if (elementlasten_kopf(e, kPlatte) || elementlast_platte(e, 1, 2, 5.0) || elementlast_platte(e, 3, 2, 5.0))
    return 1;
  if (balken_kopf(e, 1) || balken_material(e, 1, 30000000.0, 12500000.0, 0.15, 0.003125, 0.001125, 0.0028) ||
      balken_spalten(e) || balken_element(e, 1, 1, 4, 5, 0.3, 0.5))
    return 1;
  return federn_kopf(e, 1) || feder_material(e, 1, 5000.0, 0.0, 0.0) || feder_elementkopf(e) ||
         feder_element(e, 1, 1.0, 0.0, 8);
}

TEST_F(SulmDateiTest, PlateInputEqualsTheFileWrittenFromTheLayout) {
  kfe::SulmDateien d;
  ASSERT_EQ(d.oeffnen(basis()), 0);
  ASSERT_EQ(platte_schreiben(), 0);
  ASSERT_EQ(d.abschliessen(), 0);
  const std::string soll = sd_lesen(fs::path(KALMO_TEST_DATA) / "fe" / "data" / "platte_2x2.slm");
  const std::string ist = sd_lesen(datei("decke.slm"));
  const auto s = sd_zeilen(soll), i = sd_zeilen(ist);
  for (std::size_t k = 0; k < std::min(s.size(), i.size()); ++k) ASSERT_EQ(i[k], s[k]) << "line " << k + 1;
  EXPECT_EQ(ist, soll);
}

// The free-format reader of the program (the solver's engine) takes from the
// written file exactly the values, with the labels, point numbers and
// running numbers skipped as comments.
TEST_F(SulmDateiTest, FreeFormatReaderTakesTheValuesAndSkipsTheComments) {
  kfe::SulmDateien d;
  ASSERT_EQ(d.oeffnen(basis()), 0);
  ASSERT_EQ(platte_schreiben(), 0);
  ASSERT_EQ(d.abschliessen(), 0);
  const I8 slot = 1, einheit = 77;
  ASSERT_EQ(FRSTART(d.eingabe(), einheit, slot), 0);
  std::vector<I8> ganz;
  auto i = [&](I8 n) {
    for (I8 k = 0; k < n; ++k) {
      I8 v = 0;
      ASSERT_EQ(FRGETI(v, -100000000, 100000000, slot), 0);
      ganz.push_back(v);
    }
  };
  i(7);  // stamp
  EXPECT_EQ(ganz, (std::vector<I8>{14, 12, 2026, 17, 30, 5, 12}));
  ganz.clear();
  i(5);  // modex .. n_hed
  std::string titel;
  I8 laenge = 0;
  ASSERT_EQ(FRGETC(titel, 40, laenge, slot), 0);
  EXPECT_EQ(titel.substr(0, static_cast<std::size_t>(laenge)), kbase::L1(" Mein ganz persönlicher Text"));
  ganz.clear();
  i(4 + 3 + 1);  // ISTADY .. lin., numnp, numeg, nlstep, MAXNDF
  EXPECT_EQ(std::vector<I8>(ganz.begin() + 4, ganz.end()), (std::vector<I8>{9, 3, 2, 6}));
  double vz[6];
  for (double& v : vz) ASSERT_EQ(FRGETD(v, slot), 0);
  EXPECT_EQ(vz[2], -1.0);
  ganz.clear();
  i(2 + 3 + 3 + 1);  // isys, nrefsm; nprdis, pr_disp, pr_nsteps; id_disp(3); isolver
  EXPECT_EQ(ganz.front(), 3);
  EXPECT_EQ(ganz.back(), 1);
  double eps[11];  // epse, epsf, ftol, dtol, method, search, update, updates, condmx, itemax, STOL
  for (double& v : eps) ASSERT_EQ(FRGETD(v, slot), 0);
  EXPECT_EQ(eps[8], 1.e7);
  EXPECT_EQ(eps[10], 0.25);
  ganz.clear();
  i(3 + 2 + 1);  // nlhistory, nload, eload, dispcontrol, ncondisp, time_flag
  EXPECT_EQ(ganz, (std::vector<I8>{2, 3, 1, 0, 0, 0}));
  // " ; 1 = fest ..." and the heading are comments; node 5 has no point
  // number among its values.
  for (I8 k = 1; k <= 9; ++k) {
    ganz.clear();
    i(7);
    EXPECT_EQ(ganz[0], k);
    EXPECT_EQ(ganz[3], (k - 1) % 3 == 1 ? 0 : -1);
    double xyz[3];
    for (double& v : xyz) ASSERT_EQ(FRGETD(v, slot), 0);
    EXPECT_EQ(xyz[0], static_cast<double>((k - 1) % 3));
    EXPECT_EQ(xyz[1], static_cast<double>((k - 1) / 3));
  }
  ganz.clear();
  i(2 + 3);  // nsupp_rot, no double nodes; history 1: number, type, ReadFile
  EXPECT_EQ(ganz, (std::vector<I8>{0, 0, 1, 1, 0}));
  FRENDE(einheit);
}

// Membrane records and the couplings of double nodes: each call's lines.
TEST_F(SulmDateiTest, MembraneAndCouplingRecords) {
  using namespace kfe::slm;
  kfe::SulmDateien d;
  ASSERT_EQ(d.oeffnen(basis()), 0);
  const int e = A::einheit_eingabe;
  const I8 codes[2] = {-1, 0}, vier[4] = {1, 2, 5, 4}, drei[3] = {5, 6, 9};
  struct Fall {
    std::function<int()> schreiben;
    std::vector<std::string> zeilen;
  };
  const std::vector<Fall> faelle = {
      {[&] { return knoten_scheibe(e, 3, codes, 2.5, -1.25); },
       {"    3   -1    0    1 1 1 1     2.500    -1.250     0.000"}},
      {[&] { return scheiben_material(e, 2, 30000000.0, 0.2, 25.0); },
       {"      2         30000000.      0.20          25.00"}},
      {[&] { return scheiben_element(e, 2, 4, 2, 0.25, vier); },
       {"      2    4      2    0     0.250      1      2      5      4"}},
      {[&] { return scheiben_element(e, 3, 3, 3, 0.25, drei); }, {"      3    3      3    0     0.250      5      6      9"}},
      {[&] { return elementlast_scheibe(e, 7, 2, 1, -12.5); },
       {" ; Element :     7    2    2  0      1        -12.500"}},
      {[&] { return eigengewicht(e, kScheibe, 7, 25.0); }, {" ; Element :     7    1    3  0           25.000"}},
      {[&] { return kopplung(e, 0, 12, 40); }, {}},
      {[&] { return kopplung(e, 2, 12, 40); }, {" ; dir : 3   ; n : 2  ; Knoten :   12   40"}},
      {[&] { return kopplung(e, 3, 12, 40); },
       {" ; dir : 4   ; n : 2  ; Knoten :   12   40", " ; dir : 5   ; n : 2  ; Knoten :   12   40"}},
      {[&] { return doppelknoten_kopf(e, 3); }, {" ;", " ; Anzahl doppelten Knoten :    3", " ;"}},
  };
  std::size_t bisher = 0;
  for (std::size_t k = 0; k < faelle.size(); ++k) {
    ASSERT_EQ(faelle[k].schreiben(), 0) << k;
    const auto z = eingabe_zeilen(d);
    EXPECT_EQ(std::vector<std::string>(z.begin() + static_cast<long>(bisher), z.end()), faelle[k].zeilen) << k;
    bisher = z.size();
  }
  // The membrane's direction signs.
  ASSERT_EQ(kopf(e, kScheibe, 1, 1, 1), 0);
  EXPECT_EQ(eingabe_zeilen(d).back(), "                  1.0 -1.0  1.0  1.0  1.0  1.0");
  EXPECT_EQ(kopplungszeilen(2) + kopplungszeilen(3) + kopplungszeilen(0), 3);
}

// The companion's data records and the load record file are read back by
// the free-format reader value for value (single and full precision).
TEST_F(SulmDateiTest, CompanionAndLoadRecordsReadBack) {
  kfe::SulmDateien d;
  ASSERT_EQ(d.oeffnen(basis()), 0);
  std::array<double, 22> daten{};
  for (int i = 1; i <= 21; ++i) daten[static_cast<std::size_t>(i)] = 0.1 * i + 1.0 / 3.0;
  daten[13] = std::bit_cast<double>(I8{2});
  daten[14] = std::bit_cast<double>(I8{4});
  std::array<double, 23> balken{};
  for (int i = 1; i <= 22; ++i) balken[static_cast<std::size_t>(i)] = 1e-3 * i + 2.0 / 7.0;
  for (int i : {19, 20, 21}) balken[static_cast<std::size_t>(i)] = std::bit_cast<double>(I8{i});
  const I8 z = A::einheit_begleit, st = A::einheit_str;
  ASSERT_EQ(kfe::slmz::elemente_kopf(static_cast<int>(z), kfe::slm::kPlatte, 1), 0);
  ASSERT_EQ(ELEMENTWERTE_SCHREIBEN(z, 1, daten.data()), 0);
  ASSERT_EQ(kfe::slmz::balken_kopf(static_cast<int>(z), 1), 0);
  ASSERT_EQ(BALKENWERTE_SCHREIBEN(z, 1, balken.data()), 0);
  const double werte[3] = {-2.5, 1.0 / 3.0, 7.125};
  const double x[4] = {0, 0.1, 2.0 / 3.0, 5.0}, y[4] = {0, -1.0, 1e-7, 4.0};
  ASSERT_EQ(kfe::str::last_kopf(static_cast<int>(st), 3, 3, 2, 3, werte, 3), 0);
  ASSERT_EQ(LASTKOORDINATEN_SCHREIBEN(st, 3, x, y), 0);
  ASSERT_EQ(kfe::str::maxima(static_cast<int>(st), 0.0, 0.0, 7.125), 0);
  ASSERT_EQ(d.abschliessen(), 0);

  const I8 slot = 2, einheit = 78;
  ASSERT_EQ(FRSTART(d.begleit(), einheit, slot), 0);
  auto ganz = [&] {
    I8 v = -1;
    EXPECT_EQ(FRGETI(v, -1000000, 1000000, slot), 0);
    return v;
  };
  auto reell = [&] {
    double v = 0;
    EXPECT_EQ(FRGETD(v, slot), 0);
    return v;
  };
  EXPECT_EQ(ganz(), 13);  // "; DKT Elemente : 13  ; nume : " 1
  EXPECT_EQ(ganz(), 1);
  EXPECT_EQ(ganz(), 1);  // element 1
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(static_cast<float>(reell()), static_cast<float>(daten[std::size_t(i)])) << i;
  EXPECT_EQ(ganz(), 2);
  EXPECT_EQ(ganz(), 4);
  EXPECT_EQ(ganz(), 12);
  EXPECT_EQ(ganz(), 1);
  EXPECT_EQ(ganz(), 1);  // beam 1
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(static_cast<float>(reell()), static_cast<float>(balken[std::size_t(i)])) << i;
  for (int i : {19, 20, 21}) EXPECT_EQ(ganz(), i);
  EXPECT_EQ(static_cast<float>(reell()), static_cast<float>(balken[22]));
  FRENDE(einheit);

  ASSERT_EQ(FRSTART(d.laststreifen(), einheit, slot), 0);
  for (const I8 v : {3, 3, 2, 3, 3, 0, 0, 0}) EXPECT_EQ(ganz(), v);
  for (const double v : {0.0, 0.0, 0.0, -2.5, 1.0 / 3.0, 7.125}) EXPECT_EQ(reell(), v);
  for (const double v : {0.1, 2.0 / 3.0, 5.0, -1.0, 1e-7, 4.0, 0.0, 0.0, 0.0}) EXPECT_EQ(reell(), v);
  for (const double v : {0.0, 0.0, 7.125}) EXPECT_EQ(reell(), v);
  FRENDE(einheit);
}

// After a successful run the three text files stay, the scratch files and
// their folder are gone; every run has a folder of its own.
TEST_F(SulmDateiTest, ScratchFilesLiveInAFolderOfTheRun) {
  std::string erster;
  for (int lauf = 0; lauf < 2; ++lauf) {
    kfe::SulmDateien d;
    ASSERT_EQ(d.oeffnen(basis()), 0);
    const std::string ordner = d.arbeitsordner();
    EXPECT_NE(ordner, erster);
    erster = ordner;
    for (const char* n : {A::lasten, A::elementlasten, A::federn}) EXPECT_TRUE(fs::exists(fs::path(ordner) / n));
    EXPECT_EQ(fs::path(ordner).parent_path() == ordner_, false);
    ASSERT_EQ(d.abschliessen(), 0);
    EXPECT_FALSE(fs::exists(ordner));
    for (const char* n : {"decke.slm", "decke.slmz", "decke.str"}) EXPECT_TRUE(fs::exists(datei(n))) << n;
  }
}

// A run that cannot open a file, a run whose writes fail (an input/output
// error of the disk, a file-size limit) and a run given up leave no file of
// their own, and the input of an earlier run byte for byte: the three files
// are put in place together or not at all. The reason of a failed write is
// the system's.
TEST_F(SulmDateiTest, FailedRunLeavesTheEarlierInputAsItWas) {
  const char* const namen[] = {"decke.slm", "decke.slmz", "decke.str"};
  auto alte_eingabe = [&] {
    for (const char* n : namen) std::ofstream(datei(n)) << "alt\n";
  };
  auto alte = [&](const std::string& ordner) {
    for (const char* n : namen) {
      if (fs::is_regular_file(datei(n))) {
        EXPECT_EQ(sd_lesen(datei(n)), "alt\n") << n;
      }
    }
    for (const char* n : {"decke.slm", "decke.str"}) EXPECT_TRUE(fs::is_regular_file(datei(n))) << n;
    EXPECT_TRUE(testhilfe::temporaere_reste(ordner_).empty());
    if (!ordner.empty()) {
      EXPECT_FALSE(fs::exists(ordner));
    }
  };
  {
    // The companion's name is taken by a folder: it cannot be opened.
    alte_eingabe();
    fs::remove(datei("decke.slmz"));
    fs::create_directory(datei("decke.slmz"));
    kfe::SulmDateien d;
    EXPECT_EQ(d.oeffnen(basis()), 1);
    EXPECT_FALSE(d.offen());
    alte("");
    fs::remove(datei("decke.slmz"));
  }
  // A short input and a long load record file: the input would go in
  // place alone if the three were not written out first.
  const auto lange_laststreifen = [] {
    kbase::unit_write_line(A::einheit_eingabe, "x");
    for (int k = 0; k < 100; ++k) kbase::unit_write_line(A::einheit_str, std::string(40, 's'));
    return 0;
  };
  const struct {
    const char* name;
    bool grenze;
    int grund;
    std::function<int()> schreiben;
  } faelle[] = {{"ein_ausgabe", false, EIO, &platte_schreiben},
                {"grenze", true, EFBIG, &platte_schreiben},
                {"grenze_laststreifen", true, EFBIG, lange_laststreifen}};
  for (const auto& f : faelle) {
    // The disk fails while the input is written: the close finds it.
    SCOPED_TRACE(f.name);
    alte_eingabe();
    kfe::SulmDateien d;
    ASSERT_EQ(d.oeffnen(basis()), 0);
    const std::string ordner = d.arbeitsordner();
    if (f.grenze) {
      EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [&] {
                  f.schreiben();
                  return d.abschliessen();
                }),
                1);
    } else {
      kbase::unit_inject_write_fault(100);
      f.schreiben();
      EXPECT_EQ(d.abschliessen(), 1);
    }
    EXPECT_EQ(d.grund(), f.grund);
    alte(ordner);
  }
  {
    // A writer that stops (or is left) deletes what it wrote.
    alte_eingabe();
    std::string ordner;
    {
      kfe::SulmDateien d;
      ASSERT_EQ(d.oeffnen(basis()), 0);
      ordner = d.arbeitsordner();
      ASSERT_EQ(platte_schreiben(), 0);
    }
    alte(ordner);
  }
}

// WinSULM's reader: the free-format engine as the solver builds it (4-byte
// integers, lines of 255 characters of which 132 count, "#" comments), on a
// file of the test; every value taken as a real.
class SolverLeser {
 public:
  explicit SolverLeser(const std::string& datei)
      : r_(detail::ffread::Io{[this](std::int64_t, const std::string& name) {
                                in_.open(name);
                                return in_ ? 0 : 1;
                              },
                              [this](std::int64_t, std::string& z) {
                                if (!std::getline(in_, z)) return -1;
                                if (!z.empty() && z.back() == '\r') z.pop_back();
                                return 0;
                              },
                              [this](detail::ffread::Msg, const std::string& z, const std::string&) {
                                meldungen += z + "\n";
                              },
                              [this](std::string_view t) { meldungen += std::string(t) + "\n"; }, nullptr, nullptr,
                              nullptr, nullptr, nullptr},
           detail::ffread::Options{255, true}) {
    offen = r_.start(datei, 1, 1) == 0;
  }
  // The values up to the end of the file.
  std::vector<double> alle() {
    std::vector<double> w;
    for (double d = 0; r_.getd(d, 1) == 0;) w.push_back(d);
    return w;
  }
  bool offen = false;
  std::string meldungen;

 private:
  std::ifstream in_;
  detail::ffread::Reader<int> r_;
};

// Every value line of the solver input, written with the largest values the
// input takes (springs up to 1e30, coordinates and lengths up to what the
// dialogs and picks take, loads scaled by their factors, node and element
// numbers up to the fields' capacities), reads back through WinSULM's own
// reader value for value: a value its field cannot hold goes in a form that
// holds it, the line's other values as laid out.
TEST_F(SulmDateiTest, EveryValueLineReadsBackTheLargestValuesItTakes) {
  using namespace kfe::slm;
  const double gross = 1e30, lang = 9.99e15, last = 1.2345678901234e20;
  const I8 knoten = 500000, element = 400000;
  const I8 c3[3] = {-1, 0, -1}, c2[2] = {-1, 0};
  const I8 vier[4] = {99999, 100000, 400000, knoten}, drei[3] = {12345, 12346, 12347};
  const double faktoren[3] = {0.0, 1e10, -1.0};
  struct Fall {
    const char* name;
    std::function<int(int)> schreiben;
    std::vector<double> werte;
  };
  std::vector<double> balken{1, 1};
  for (int k = 0; k < 12; ++k) balken.push_back(1);
  balken.insert(balken.end(), {knoten, knoten - 1, 0.0, lang, -lang});
  const std::vector<Fall> faelle = {
      {"KnotenPlatte", [&](int e) { return knoten_platte(e, knoten, 123456, c3, gross, -gross); },
       {knoten, 1, 1, -1, 0, -1, 1, gross, -gross, 0}},
      {"KnotenScheibe", [&](int e) { return knoten_scheibe(e, knoten, c2, -12345.678, 123456.789); },
       {knoten, -1, 0, 1, 1, 1, 1, -12345.678, 123456.789, 0}},
      {"Knotenlast", [&](int e) { return knotenlast(e, 1234567, knoten, 6, 999, -last); }, {knoten, 6, 999, -last}},
      {"Lastgeschichte", [&](int e) { return lastgeschichte(e, 2, faktoren, 2); }, {2, 1, 0, 1e10, -1.0}},
      {"Lastzahlen", [&](int e) { return lastzahlen(e, 5000, 1234567, 1); }, {5000, 1234567, 1, 0, 0, 0}},
      {"PlattenMaterial", [&](int e) { return platten_material(e, element, 9.99e18, 0.5, lang, -lang); },
       {element, 9.99e18, 0.5, lang, -lang}},
      {"ScheibenMaterial", [&](int e) { return scheiben_material(e, element, 9.99e18, -0.25, lang); },
       {element, 9.99e18, -0.25, lang}},
      {"PlattenViereck",
       [&](int e) { return platten_element(e, element, 4, element, lang, 1234567.891, vier, -lang, -123.45); },
       {element, 4, element, 0, lang, 1234567.891, 99999, 100000, 400000, knoten, -lang, -123.45}},
      {"PlattenDreieck", [&](int e) { return platten_element(e, 7, 3, 7, 0.2, 0.2, drei, 360.0, -1e16); },
       {7, 3, 7, 0, 0.2, 0.2, 12345, 12346, 12347, 360.0, -1e16}},
      {"ScheibenViereck", [&](int e) { return scheiben_element(e, element, 4, element, -lang, vier); },
       {element, 4, element, 0, -lang, 99999, 100000, 400000, knoten}},
      {"Eigengewicht", [&](int e) { return eigengewicht(e, kPlatte, element, -lang); }, {element, 1, 4, 0, -lang}},
      {"FlaechenlastPlatte", [&](int e) { return elementlast_platte(e, element, 999, last); },
       {element, 999, 3, 0, last}},
      {"FlaechenlastScheibe", [&](int e) { return elementlast_scheibe(e, element, 999, 2, -last); },
       {element, 999, 2, 0, 2, -last}},
      {"BalkenMaterial", [&](int e) { return balken_material(e, element, 9.99e18, 4.5e18, lang, 1e-120, 1e120, 2.5e-5); },
       {element, 9.99e18, 4.5e18, lang, 1e-120, 1e120, 2.5e-5}},
      {"BalkenElement", [&](int e) { return balken_element(e, 1, 1, knoten, knoten - 1, lang, -lang); }, balken},
      {"FederMaterial", [&](int e) { return feder_material(e, 1, gross, gross, gross); }, {1, gross, gross, gross}},
      {"FederMaterialBis1e12", [&](int e) { return feder_material(e, 2, 1e11, 1e12, 123456789012.345); },
       {2, 1e11, 1e12, 123456789012.345}},
      {"FederElement", [&](int e) { return feder_element(e, 1, lang, -lang, knoten); }, {1, 1, lang, -lang, knoten}},
      {"Kopplung", [&](int e) { return kopplung(e, 3, 12345, knoten); }, {4, 2, 12345, knoten, 5, 2, 12345, knoten}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string text;
    const fs::path p = allein_geschrieben(f.name, f.schreiben, text);
    for (const auto& z : sd_zeilen(text)) EXPECT_LE(z.size(), kSpaltenMax) << z;
    SolverLeser leser(p.string());
    ASSERT_TRUE(leser.offen);
    const std::vector<double> ist = leser.alle();
    EXPECT_EQ(ist, f.werte) << text << leser.meldungen;
  }
}

// Values their fields hold only rounded or as 0 (a plate 1.25 cm thick,
// Poisson's ratio 0.167, bedding of 0.004 kN/m³, springs of 4e-8 kN/m,
// loads of 1e-9, an E modulus with a half) read back through WinSULM's own
// reader as typed; a line of values laid out exactly is the layout's.
TEST_F(SulmDateiTest, ValuesTheFieldsRoundReadBackAsTyped) {
  using namespace kfe::slm;
  const I8 vier[4] = {1, 2, 3, 4};
  const double faktoren[3] = {0.0, 0.125, 1e-9};
  struct Fall {
    const char* name;
    std::function<int(int)> schreiben;
    std::vector<double> werte;
    const char* zeile;  // the line when it is the layout's
  };
  const std::vector<Fall> faelle = {
      {"PlattenMaterial", [&](int e) { return platten_material(e, 1, 30000000.5, 0.167, 0.004, 25.125); },
       {1, 30000000.5, 0.167, 0.004, 25.125}, nullptr},
      {"PlattenMaterialGenau", [&](int e) { return platten_material(e, 1, 31000000.0, 0.2, 0.0, 25.0); },
       {1, 31000000.0, 0.2, 0.0, 25.0}, "      1         31000000.      0.20           0.00          25.00"},
      {"ScheibenMaterial", [&](int e) { return scheiben_material(e, 1, 0.5, 0.125, -1e-9); },
       {1, 0.5, 0.125, -1e-9}, nullptr},
      {"PlattenViereck", [&](int e) { return platten_element(e, 1, 4, 1, 0.0125, 0.0125, vier, 33.333, 0.125); },
       {1, 4, 1, 0, 0.0125, 0.0125, 1, 2, 3, 4, 33.333, 0.125}, nullptr},
      {"ScheibenViereck", [&](int e) { return scheiben_element(e, 1, 4, 1, 0.0125, vier); },
       {1, 4, 1, 0, 0.0125, 1, 2, 3, 4}, nullptr},
      {"FederMaterial", [&](int e) { return feder_material(e, 1, 4e-8, 2.5e-10, 1e-300); },
       {1, 4e-8, 2.5e-10, 1e-300}, nullptr},
      {"FederElement", [&](int e) { return feder_element(e, 1, 0.0625, 12.3456, 7); }, {1, 1, 0.0625, 12.3456, 7},
       nullptr},
      {"Flaechenlast", [&](int e) { return elementlast_platte(e, 1, 1, 1e-9); }, {1, 1, 3, 0, 1e-9}, nullptr},
      {"Eigengewicht", [&](int e) { return eigengewicht(e, kScheibe, 1, 0.0005); }, {1, 1, 3, 0, 0.0005}, nullptr},
      {"Knotenlast", [&](int e) { return knotenlast(e, 1, 1, 3, 1, 2.5e-10); }, {1, 3, 1, 2.5e-10}, nullptr},
      {"Lastgeschichte", [&](int e) { return lastgeschichte(e, 1, faktoren, 2); }, {1, 1, 0, 0.125, 1e-9}, nullptr},
      {"Knoten", [&](int e) { const I8 c[3] = {0, 0, 0}; return knoten_platte(e, 1, 1, c, 0.0625, -1e-4); },
       {1, 1, 1, 0, 0, 0, 1, 0.0625, -1e-4, 0}, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string text;
    const fs::path p = allein_geschrieben(f.name, f.schreiben, text);
    if (f.zeile) {
      EXPECT_EQ(text, std::string(f.zeile) + "\n");
    }
    SolverLeser leser(p.string());
    ASSERT_TRUE(leser.offen);
    EXPECT_EQ(leser.alle(), f.werte) << text << leser.meldungen;
  }
}

// The lines of a layout: values their fields hold stay byte for byte (the
// point number and the running number between ";" and ":" are comments,
// "*****" there included); those they cannot hold are set off and whole.
// For a reader of fixed columns a value that fills its field stays, one
// that has no room is refused, as is a value that is no number.
TEST(SulmZeilen, WhatTheFieldsCannotHoldIsWrittenWholeOrRefused) {
  using kfe::slm::Leser;
  struct Fall {
    const char* format;
    std::vector<kbase::FItem> werte;
    Leser leser;
    std::vector<std::string> zeilen;  // empty: refused
    std::size_t unlesbar;
  };
  const std::vector<Fall> faelle = {
      // the layered plate's element line: nodes of five digits side by
      // side, a direction of seven characters beside a node
      {"(I5,I5,I5,\"    0\",F10.3,F10.3,5I5,F7.2,F7.2)",
       {I8{7}, I8{5}, I8{7}, 0.2, 0.2, I8{12345}, I8{12346}, I8{12347}, I8{12348}, I8{500007}, -123.45, 45.0},
       Leser::wertfolge,
       {"    7    5    7    0     0.200     0.200 12345 12346 12347 12348 500007 -123.45  45.00"},
       0},
      // fits: the layout as it stands; the centre node's index is a comment
      {"(I5,\" ;\",I5,\";\",\"    0    0    0    0    1    1\",3F10.3)", {I8{12}, I8{500007}, 0.0, 0.0, 0.0},
       Leser::wertfolge,
       {"   12 ;*****;    0    0    0    0    1    1     0.000     0.000     0.000"},
       0},
      {"(I10,3F20.7)", {I8{1}, 5000.0, 1e11, 1e12}, Leser::wertfolge,
       {"         1        5000.0000000 1e+11 1e+12"}, 0},
      // a real whose shortest form is longer than a token: its digits as a
      // token holds them
      {"(F10.3)", {-1.2345678901234567e100}, Leser::wertfolge, {"-1.234567890123E+100"}, 0},
      // an exponent of three digits: the layout drops its letter
      {"(I5,E13.4)", {I8{1}, 1e-120}, Leser::wertfolge, {"    1 1e-120"}, 0},
      {"(F10.3,F10.3)", {1.0, std::nan("")}, Leser::wertfolge, {}, 1},
      {"(F10.3,F10.3)", {1.0, -std::numeric_limits<double>::infinity()}, Leser::wertfolge, {}, 1},
      // past column 132 a value is not read
      {"(120X,F10.3,F10.3)", {1.0, 2.0}, Leser::wertfolge, {}, 1},
      // a value its field holds only rounded: the digits the width allows,
      // in the field (a blank kept where the text before needs one); the
      // rounding of a calculated value in its last bits stays as laid out
      {"(I7,I5,I7,\"    0\",2F10.3,4I7,2F10.2)",
       {I8{1}, I8{4}, I8{1}, 0.0125, -0.0125, I8{1}, I8{2}, I8{3}, I8{4}, 0.1 * 3, 90.0}, Leser::wertfolge,
       {"      1    4      1    0    0.0125   -0.0125      1      2      3      4      0.30     90.00"}, 0},
      {"(I7,3X,F15.0,F10.2,2F15.2)", {I8{1}, 30000000.5, 0.167, 0.004, 25.0}, Leser::wertfolge,
       {"      1        30000000.5     0.167          0.004          25.00"}, 0},
      {"(I10,3F20.7)", {I8{1}, 4e-8, 0.0, 1.0 / 3.0}, Leser::wertfolge,
       {"         1               4e-08           0.0000000  0.3333333333333333"}, 0},
      {"(\" ; Element : \",I5,I5,I5,\"  0  \",F15.3)", {I8{1}, I8{1}, I8{3}, 1e-9}, Leser::wertfolge,
       {" ; Element :     1    1    3  0            1e-09"}, 0},
      // as many digits as the width holds: a plain decimal, or with an
      // exponent for a small value; a float as the float it is
      {"(F10.3,F10.3,F10.3)", {1.0 / 3.0, 12345.678901, 1.2345678e-7}, Leser::wertfolge,
       {"0.33333333 12345.679 1.235e-07"}, 0},
      {"(F10.3)", {0.0125f}, Leser::wertfolge, {"    0.0125"}, 0},
      // a value the width can give only as 0 is written whole
      {"(I5,F5.1)", {I8{1}, 1e-300}, Leser::wertfolge, {"    1 1e-300"}, 0},
      // in a label a value is a comment: as laid out
      {"(\" ;\",F10.3,\" :\",F10.3)", {0.0125, 0.0125}, Leser::wertfolge, {" ;     0.013 :    0.0125"}, 0},
      // fixed columns
      {"(\" ;\",I5,\" :\",3F10.3)", {I8{3}, -9999.999, 99999.999, 0.0}, Leser::spalten,
       {" ;    3 : -9999.999 99999.999     0.000"}, 0},
      {"(\" ;\",I5,\" :\",3F10.3)", {I8{3}, 1.0, 3500000.125, 0.0}, Leser::spalten, {}, 2},
  };
  for (std::size_t k = 0; k < faelle.size(); ++k) {
    const Fall& f = faelle[k];
    SCOPED_TRACE(f.format);
    std::vector<std::string> z;
    std::size_t unlesbar = 99;
    const bool gut = kfe::slm::lesbare_zeilen(f.format, f.werte, z, unlesbar, f.leser);
    EXPECT_EQ(gut, !f.zeilen.empty()) << k;
    if (gut)
      EXPECT_EQ(z, f.zeilen) << k;
    else
      EXPECT_EQ(unlesbar, f.unlesbar) << k;
  }
}

// A value that cannot be written fails the line: nothing of it is written,
// and the message names what it belongs to, the value and the file.
TEST_F(SulmDateiTest, AValueThatCannotBeWrittenIsSaidWithWhatItIs) {
  kfe::SulmDateien d;
  ASSERT_EQ(d.oeffnen(basis()), 0);
  kdialog::melde_puffer_leeren();
  const std::size_t vorher = eingabe_zeilen(d).size();
  EXPECT_EQ(kfe::slm::feder_material(A::einheit_eingabe, 3, std::nan(""), 0.0, 0.0, 57), 1);
  EXPECT_EQ(eingabe_zeilen(d).size(), vorher);
  const std::string t(kdialog::melde_puffer());
  EXPECT_NE(t.find("Feder 3 an Knoten 57: Wert NaN passt nicht in die Datei "), std::string::npos) << t;
  EXPECT_NE(t.find("decke.slm"), std::string::npos) << t;
}

#ifdef WINSULM_EXE
// The written input goes through the solver: it reads every section and
// gives the support reactions of the six held nodes in both load cases.
TEST_F(SulmDateiTest, WinsulmReadsAndSolvesTheWrittenInput) {
  kfe::SulmDateien d;
  ASSERT_EQ(d.oeffnen(basis()), 0);
  ASSERT_EQ(platte_schreiben(), 0);
  ASSERT_EQ(d.abschliessen(), 0);
  fs::create_directories(datei("tap"));
  std::string tap = "; Arbeitsvektor : 200000\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + datei("w" + std::to_string(i)).string() + "\"\n";
  std::ofstream(datei("tap/sulmtap.def")) << tap;
  std::vector<std::string> env = {"sulm2011=" + datei("tap").string(), "XDG_CONFIG_HOME=" + datei("cfg").string(),
                                  "KALMO_INSTALL=" + datei("inst").string()};
  for (auto& e : testprozess::eigene_umgebung()) env.push_back(e);
  const int code = testprozess::ausfuehren({WINSULM_EXE, d.eingabe()}, env,
                                           {"/dev/null", datei("console.txt").string(), ""});
  const std::string inf = sd_lesen(datei("decke.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 3000 ? inf.size() - 3000 : 0);
  for (const char* ext : {"ver", "lag", "mom", "sul"}) EXPECT_TRUE(fs::exists(datei(std::string("decke.") + ext)));
  // six supports, six values each, two load cases, 4-byte reals
  EXPECT_EQ(fs::file_size(datei("decke.lag")), 2u * 6 * 6 * 4);
}
#endif

}  // namespace
