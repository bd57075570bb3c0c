// The module frame with a small module of two fields: a new position in a
// plan of its own, the edit loop on a stored one, the record in place, the
// refusals, and the protocol.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/planblocks.h"
#include "modules/formular.h"
#include "modules/modulrahmen.h"
#include "plans/projekt.h"
#include "tests/dateigrenze.h"
#include "tests/modules/modultest.h"

namespace {

// The two field values are shared state: formular edits them, satz_schreiben and satz_lesen move
// them to and from the record, and ausgabe and protokoll_zeilen print them.
double dicke = 0.24;
std::int64_t klasse = 12;
// Counts the calls of rechnen, so a test can tell whether the frame computed at all: 0 after a
// failing field, 1 after a new position, 2 after one edit.
int rechnungen = 0;
bool feld_kaputt = false;

void layout() {
  auto& s = ST_MODUL;
  s.wertspalte = 6.5;
  s.zeilenabstand = 0.3;
  s.labelspalte = 2.5;
  s.rechts = 19.0;
  s.oben = 26.0;
  s.zoom = {2.0, 10.0, 19.5, 26.7};
  s.titel = kbase::pad("Testmodul 1.0", 50);
  s.position = kbase::pad("1", 9);
}

// A nonzero return from either field is passed on as the form's failure. dy is the distance below
// s.oben: the first field lies at 26.0 - 4 * 0.3 = 24.8, the height the edit test picks at, and
// the second one row of 0.3 further down.
int formular(std::int64_t) {
  if (feld_kaputt) return 1;
  const auto& s = ST_MODUL;
  double dy = 4 * s.zeilenabstand;
  if (ST_REINGABE("d =", "Dicke (m)", dicke, 0.01, 2.0, 3, 2, s.labelspalte, s.oben, s.wertspalte, dy) != 0) return 1;
  dy += s.zeilenabstand;
  return ST_IEINGABE("SFK", "Steinfestigkeitsklasse", klasse, 2, 60, 3, s.labelspalte, s.oben, s.wertspalte, dy);
}

// Built once on the first call and handed out as const; a test that needs a different setting
// copies it.
const kmodul::Modul& modul() {
  static kmodul::Modul m = [] {
    kmodul::Modul m;
    m.objekttyp = 107;
    m.keine_daten = "Keine Daten für Testmodul vorhanden";
    m.titelzeile = "WinKALMO - TESTMODUL                 Position";
    m.protokoll = "testmodul.erg";
    m.layout = &layout;
    // The slots must match satz_schreiben: thickness in 1, class in 2. The class is stored as a
    // double and read back as an integer.
    m.satz_lesen = [] {
      dicke = ST_MODUL.R(1);
      klasse = ST_MODUL.I(2);
    };
    m.satz_schreiben = [] {
      ST_MODUL.R(1) = dicke;
      ST_MODUL.R(2) = double(klasse);
      // Sets the length of the stored record; with 2 the tests read back exactly {0.3, 20.0}.
      ST_MODUL.satzanzahl = 2;
    };
    m.formular = &formular;
    m.rechnen = [] {
      ++rechnungen;
      return 0;
    };
    m.ausgabe = [] {
      std::int64_t o = 9999;
      OBJBEG(o);
      // The status is held until OBJEND has run, so the object is closed even when setting the
      // text fails. std::to_string prints six decimals, hence "0.300000" in the expected texts.
      const int s = kmodul::text_setzen(2.5, 20.0, "Ergebnis " + std::to_string(dicke));
      OBJEND();
      return s;
    };
    m.protokoll_zeilen = [](int u) { ST_AUSGABE(0, u, "d = " + std::to_string(dicke), 0, 0); };
    return m;
  }();
  return m;
}

class Modulrahmen : public mtest::ModulTest {
 protected:
  // The values above are globals and outlive a test, so each one starts from the same defaults.
  // Clearing ST_MODUL also drops the layout, which is why tests calling modul_hauptteil directly
  // must call layout() first.
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    dicke = 0.24;
    klasse = 12;
    rechnungen = 0;
    feld_kaputt = false;
    ST_MODUL = {};
  }
  // start is both input and result of DATFIND, so each call continues from the row found last.
  static std::vector<std::int64_t> datenelemente() {
    std::vector<std::int64_t> z;
    std::int64_t start = 0, ld = 0, m = 0, n = 0;
    while (DATFIND(start, 107, 0, 0, 0, ld, m, n) == 0 && start > 0) z.push_back(start);
    return z;
  }
  static std::vector<double> satz(std::int64_t zeile) {
    double a[100] = {};
    std::int64_t i1 = 0, i2 = 0, ld = 100, m = 0, n = 0;
    // EXPECT, because ASSERT cannot be used in a function that returns a value; a failed read is
    // reported and the test goes on.
    EXPECT_EQ(RDATLES(zeile, i1, i2, ld, m, n, a), 0);
    return std::vector<double>(a, a + m);
  }
  static std::string protokoll() {
    std::ifstream f(projektordner / "testmodul.erg");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A plan "EG" holding a stored position of the module.
  void gespeicherte_position() {
    // Answers are taken in order: the position's name, then the two fields of formular.
    dtest::antworten = {dtest::text("W1"), dtest::text("0.3"), dtest::text("20")};
    ST_MODUL.aendern = 0;
    layout();
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = 107;
    // A failing ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(kmodul::modul_hauptteil(modul()), 0);
  }
};

TEST_F(Modulrahmen, NewPositionFillsTheFormStoresTheRecordDrawsAndWritesTheProtocol) {
  gespeicherte_position();
  EXPECT_EQ(objekttext(1001), "WinKALMO - TESTMODUL                 Position");
  EXPECT_EQ(objekttext(1), "W1");
  EXPECT_EQ(objekttext(2), "0.300");
  EXPECT_EQ(objekttext(3), "20");
  EXPECT_EQ(objekttext(1002), "d =");
  ASSERT_EQ(datenelemente().size(), 1u);
  EXPECT_EQ(satz(datenelemente()[0]), (std::vector<double>{0.3, 20.0}));
  EXPECT_EQ(objekttext(9999), "Ergebnis 0.300000");
  EXPECT_EQ(protokoll(), " d = 0.300000\n");
  // The title bar carries its filled box in the same object.
  bool box = false;
  for (auto r : zeilen(kdb::TYP_SCHRAFFUR)) box = box || E_FELD.I(r, 12) == 1001;
  EXPECT_TRUE(box);
}

TEST_F(Modulrahmen, EditReplacesTheRecordInPlaceAndTheOutput) {
  gespeicherte_position();
  const std::int64_t zeile = datenelemente()[0];
  dicke = 9.0;  // the entry reads the stored record back
  const std::int64_t wert = objekt(2).front();
  // Picks the thickness value, types the new one, then cancels to leave the edit loop. The class
  // is not asked again and stays 20.
  dtest::antworten = {dtest::position(9.0, 24.8, wert), dtest::text("0.175"), dtest::abbruch()};
  ASSERT_EQ(kmodul::modul_eintritt(modul()), 0);
  // The same row number shows that the record was overwritten, not deleted and appended.
  ASSERT_EQ(datenelemente(), std::vector<std::int64_t>{zeile});
  EXPECT_EQ(satz(zeile), (std::vector<double>{0.175, 20.0}));
  EXPECT_EQ(objekttext(2), "0.175");
  EXPECT_EQ(objekt(9999).size(), 1u);
  EXPECT_EQ(objekttext(9999), "Ergebnis 0.175000");
  EXPECT_EQ(protokoll(), " d = 0.175000\n");
  EXPECT_EQ(rechnungen, 2);
}

TEST_F(Modulrahmen, NotAnInputObjectIsRefusedAndAnEarlyCancelChangesNothing) {
  gespeicherte_position();
  const std::int64_t anzahl = E_FELD.anzahl;
  // The title and the result text are both drawn by the module but are not fields, so both picks
  // are refused before the cancel.
  dtest::antworten = {dtest::position(2.5, 26.0, objekt(1001).front()), dtest::position(2.5, 20.0, objekt(9999).front()),
                      dtest::abbruch()};
  ASSERT_EQ(kmodul::modul_eintritt(modul()), 0);
  EXPECT_TRUE(gezeigt("Das ist kein Eingabeobjekt"));
  EXPECT_EQ(E_FELD.anzahl, anzahl);
  EXPECT_EQ(rechnungen, 1);
}

TEST_F(Modulrahmen, APlanWithoutTheModulesDataIsRefused) {
  dtest::antworten = {};
  EXPECT_EQ(kmodul::modul_eintritt(modul()), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Keine Daten für Testmodul vorhanden")));
  EXPECT_EQ(E_FELD.anzahl, 0);
}

TEST_F(Modulrahmen, AFailingFieldFailsTheModuleAndStoresNothing) {
  feld_kaputt = true;
  // One answer is enough: formular gives up before it asks for a field.
  dtest::antworten = {dtest::text("W1")};
  ST_MODUL.aendern = 0;
  layout();
  COBJECT.modulgruppe = COBJECT.modulgruppe2 = 107;
  EXPECT_EQ(kmodul::modul_hauptteil(modul()), 1);
  EXPECT_TRUE(datenelemente().empty());
  EXPECT_EQ(rechnungen, 0);
}

// The protocol goes into the folder of the open project file, whatever the
// program's current folder is (a project file reopened at start or named on
// the command line leaves it where the program was started); without a
// project file into the user's data folder.
enum class Projektdatei { laufwerk, nativ, keine };
class ModulrahmenOrdner : public Modulrahmen, public ::testing::WithParamInterface<Projektdatei> {};

TEST_P(ModulrahmenOrdner, TheProtocolLandsInTheProjectFolderWhateverTheCurrentFolder) {
  namespace fs = std::filesystem;
  const fs::path start = testhilfe::tmpdir("modul_start"), nativ = testhilfe::tmpdir("modul_nativ"),
                 daten = testhilfe::tmpdir("modul_daten");
  fs::path ziel;
  switch (GetParam()) {
    case Projektdatei::laufwerk:
      PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
      ziel = projektordner;
      break;
    case Projektdatei::nativ:
      PROJEKTPFADE.projektdatei = (nativ / "HAUS.P64").string();
      ziel = nativ;
      break;
    case Projektdatei::keine:
      PROJEKTPFADE.projektdatei.clear();
      ziel = daten / "winkalmo64";
      break;
  }
  const fs::path alt = fs::current_path();
  const char* alt_daten = std::getenv("XDG_DATA_HOME");
  // Copied, since the setenv below may invalidate the pointer from getenv.
  const std::string alt_daten_wert = alt_daten ? alt_daten : "";
  ::setenv("XDG_DATA_HOME", daten.c_str(), 1);
  // A fresh folder as current folder: a protocol written by relative path would land here, which
  // the last check looks for.
  fs::current_path(start);
  gespeicherte_position();
  // Folder and environment are restored before the checks, and also after a failed ASSERT in the
  // helper, so later tests are not affected.
  fs::current_path(alt);
  if (alt_daten)
    ::setenv("XDG_DATA_HOME", alt_daten_wert.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  std::ifstream in(ziel / "testmodul.erg");
  std::stringstream t;
  t << in.rdbuf();
  EXPECT_EQ(t.str(), " d = 0.300000\n") << ziel;
  EXPECT_FALSE(fs::exists(start / "testmodul.erg")) << "written into the current folder";
}

INSTANTIATE_TEST_SUITE_P(Projektdateien, ModulrahmenOrdner,
                         ::testing::Values(Projektdatei::laufwerk, Projektdatei::nativ, Projektdatei::keine));

TEST_F(Modulrahmen, AProtocolThatCannotBeOpenedIsNamed) {
  // A copy, so the changed protocol name does not reach the other tests through modul().
  static kmodul::Modul m = modul();
  m.protokoll = "kein/ordner/da/testmodul.erg";
  dtest::antworten = {dtest::text("W1"), dtest::text("0.3"), dtest::text("20")};
  ST_MODUL.aendern = 0;
  layout();
  COBJECT.modulgruppe = COBJECT.modulgruppe2 = 107;
  // Gives 1 although the record is stored: the protocol comes after record and output.
  EXPECT_EQ(kmodul::modul_hauptteil(m), 1);
  EXPECT_TRUE(gezeigt("kein/ordner/da/testmodul.erg"));
  EXPECT_EQ(datenelemente().size(), 1u);  // the record and output stay
}

// A protocol is written whole: past a file-size limit the old protocol stays
// byte for byte and no temporary file is left; the failure is said with the
// file's name and the system's reason, and the module gives 1.
TEST_F(Modulrahmen, AProtocolThatCannotBeWrittenLeavesTheOldOne) {
  gespeicherte_position();
  // Taken before the limited write, as it holds the old content for the comparison below.
  const testhilfe::AlteDatei alt(projektordner / "testmodul.erg");
  dtest::geschrieben.clear();
  // The protocol line " d = 0.300000" with its line end has 14 characters, so a limit of 8 stops
  // the write.
  EXPECT_EQ(testhilfe::mit_dateigrenze(8, [] { return kmodul::protokoll_schreiben(modul()); }), 1);
  const std::string m(kbase::trim_right(kdialog::melde_puffer()));
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(m.rfind(kbase::L1("Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): "), 0), 0u) << m;
  EXPECT_TRUE(m.ends_with("testmodul.erg")) << m;
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(projektordner).empty());
}

}  // namespace
