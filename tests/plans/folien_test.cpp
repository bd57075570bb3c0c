// The layer list and the layer and variant-parameter datasets.
#include "plans_support.h"
#include <functional>
#include <vector>

#include "platform/dienste.h"
#include "plans/info.h"
#include "tests/dateigrenze.h"

using namespace plantest;

namespace {
std::string text(std::int64_t k) { return std::string(kbase::trim_right(std::string_view(FOLIENLISTE.text_ptr(k), 50))); }
}  // namespace

TEST_F(PlansTest, LayerListStaysSortedAndTextsStayUnique) {
  FOLIENINIT();
  std::string n;
  Q_FOLIENTEXT(1, n);
  EXPECT_EQ(n, "Folie_1");
  Q_FOLIENTEXT(7, n);
  EXPECT_EQ(n, "Folie_7");
  FOLIENLISTE_SETZEN(5, "Wände");
  FOLIENLISTE_SETZEN(2, "Decken");
  FOLIENLISTE_SETZEN(9, "Stützen");
  ASSERT_EQ(FOLIENLISTE.anzahl, 4);
  const std::int64_t nr[] = {1, 2, 5, 9};
  const char* tx[] = {"Folie", "Decken", "Wände", "Stützen"};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(FOLIENLISTE.nummer[static_cast<std::size_t>(k)], nr[k - 1]);
    EXPECT_EQ(text(k), tx[k - 1]);
  }
  FOLIENLISTE_SETZEN(11, "Decken");  // text taken: nothing
  EXPECT_EQ(FOLIENLISTE.anzahl, 4);
  FOLIENLISTE_SETZEN(2, "Unterzüge");
  EXPECT_EQ(text(2), "Unterzüge");
  FOLIENLISTE_SETZEN(2, "");
  EXPECT_EQ(FOLIENLISTE.anzahl, 3);
  EXPECT_EQ(FOLIENLISTE.nummer[4], 0);
  std::int64_t f = 1;
  FOLIE_FREI(f);
  EXPECT_EQ(f, 2);
  f = 32001;
  FOLIE_FREI(f);
  EXPECT_EQ(f, 0);
  // A full list takes no new number but still new texts.
  FOLIENINIT();
  for (std::int64_t k = 2; k <= 500; ++k) FOLIENLISTE_SETZEN(k, "L" + std::to_string(k));
  ASSERT_EQ(FOLIENLISTE.anzahl, 500);
  FOLIENLISTE_SETZEN(600, "neu");
  EXPECT_EQ(FOLIENLISTE.anzahl, 500);
  FOLIENLISTE_SETZEN(300, "anders");
  std::int64_t i = 0;
  FOLIE_INDEX(300, i);
  EXPECT_EQ(text(i), "anders");
}

TEST_F(PlansTest, UsedLayersAndDatasetsRoundTrip) {
  dbtest::element(30, {{6, 3}});
  dbtest::element(30, {{6, 3}});
  dbtest::element(30, {{6, 8}});
  dbtest::element(30, {{6, -5}});
  std::int64_t feld[4] = {9, 9, 9, 9}, n = 0;
  GET_PLAN_FOLIEN(4, feld, n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(feld[0], 3);
  EXPECT_EQ(feld[1], 5);
  EXPECT_EQ(feld[2], 8);
  EXPECT_EQ(feld[3], 0);
  // A smaller array is filled like the list: in row order until it is full,
  // sorted; the count never exceeds its capacity (a caller that walks the
  // count stays inside its array).
  std::int64_t klein[2] = {9, 9};
  GET_PLAN_FOLIEN(2, klein, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(klein[0], 3);
  EXPECT_EQ(klein[1], 8);

  FOLIENINIT();
  FOLIENLISTE_SETZEN(4, "Bewehrung");
  PARAMETERFELD.anzahl = 2;
  kbase::put_fixed(PARAMETERFELD.name_ptr(1), 50, "B");
  kbase::put_fixed(PARAMETERFELD.name_ptr(2), 50, "H");
  ASSERT_EQ(SPE_FOLIEN(file, "EG"), 0);
  ASSERT_EQ(SVAR(file, "EG"), 0);
  const auto liste = FOLIENLISTE;
  FOLIENINIT();
  PARAMETERFELD = {};
  ASSERT_EQ(LES_FOLIEN(file, "EG"), 0);
  ASSERT_EQ(LVAR(file, "EG"), 0);
  EXPECT_EQ(FOLIENLISTE.anzahl, 2);
  EXPECT_EQ(FOLIENLISTE.nummer, liste.nummer);
  EXPECT_EQ(FOLIENLISTE.text, liste.text);
  EXPECT_EQ(PARAMETERFELD.anzahl, 2);
  EXPECT_EQ(std::string(PARAMETERFELD.name_ptr(2), 1), "H");
  // A plan name of 38 characters is refused by all of them.
  const std::string lang(38, 'L');
  EXPECT_EQ(SPE_FOLIEN(file, lang), 1);
  EXPECT_EQ(LVAR(file, lang), 1);
  EXPECT_EQ(DVAR(file, lang), 1);
  EXPECT_FALSE(log.errors.empty());
  // Deleted datasets read as empty.
  ASSERT_EQ(LOE_FOLIEN(file, "EG"), 0);
  ASSERT_EQ(DVAR(file, "EG"), 0);
  ASSERT_EQ(LES_FOLIEN(file, "EG"), 0);
  ASSERT_EQ(LVAR(file, "EG"), 0);
  EXPECT_EQ(FOLIENLISTE.anzahl, 0);
  EXPECT_EQ(PARAMETERFELD.anzahl, 0);
}

TEST_F(PlansTest, LayerFileExportImportAndTemporaryHiding) {
  FOLIENINIT();
  FOLIENLISTE_SETZEN(12, kbase::L1("Decke über EG"));
  const std::string f = dir + "/folien.lay";
  ASSERT_EQ(FOLIEN_EXPORTIEREN(f, 2, 100), 0);
  {
    std::ifstream in(f, std::ios::binary);
    std::string z;
    std::getline(in, z);
    EXPECT_EQ(z, "        12 " + kbase::L1("Decke über EG"));
    EXPECT_FALSE(std::getline(in, z));
  }
  FOLIENINIT();
  {
    std::ofstream o(f, std::ios::binary);
    o << "        12 " << kbase::L1("Decke über EG") << "\r\n\n7,Wand\n3   zwei  Blanks\n1 Ersatz\n";
  }
  ASSERT_EQ(FOLIEN_IMPORTIEREN(0, f), 0);
  ASSERT_EQ(FOLIENLISTE.anzahl, 4);
  EXPECT_EQ(text(2), "  zwei  Blanks");
  EXPECT_EQ(text(3), "Wand");
  EXPECT_EQ(text(4), kbase::L1("Decke über EG"));
  EXPECT_EQ(text(1), "Folie");  // listed, no overwrite
  EXPECT_EQ(g_info->back(), "Anzahl importierter Folien:  3");
  ASSERT_EQ(FOLIEN_IMPORTIEREN(1, f), 0);
  EXPECT_EQ(text(1), "Ersatz");
  EXPECT_EQ(FOLIEN_IMPORTIEREN(0, dir + "/fehlt.lay"), 1);
  EXPECT_TRUE(gemeldet("Fehler beim Öffnen der Datei"));

  dbtest::element(30, {{6, 3}});
  dbtest::element(30, {{6, -5}});
  EXPECT_EQ(FOLIEN_TEMP_TEST(), 0);
  FOLIEN_TEMP_AN();
  EXPECT_EQ(FOLIEN_TEMP_TEST(), -1);
  EXPECT_EQ(E_FELD.I(1, 6), -3);
  EXPECT_EQ(E_FELD.I(2, 6), -5);
  FOLIEN_TEMP_AUS();
  EXPECT_EQ(FOLIEN_TEMP_TEST(), 0);
  EXPECT_EQ(E_FELD.I(1, 6), 3);
  EXPECT_EQ(E_FELD.I(2, 6), -5);  // hidden before: stays hidden
}

// The parameter-name dataset: a name too long for the key and a stored list
// longer than the field are refused with the routine's own line in the error
// file, and the names in memory stay as they were.
TEST_F(PlansTest, ParameterNamesRefuseLongNamesAndOverlongLists) {
  std::vector<char> zuviel(31 * 50, 'X');
  ASSERT_EQ(DB_SCHREIBEN_CH(file, kdb::plan_key("VA_", "OG"), 50, 31, 31, 1, 0, zuviel), 0);
  PARAMETERFELD = {};
  PARAMETERFELD.anzahl = 1;
  kbase::put_fixed(PARAMETERFELD.name_ptr(1), 50, "B");
  const std::string lang(38, 'L');
  struct Fall {
    std::function<int()> aufruf;
    const char* zeile;
  };
  const Fall faelle[] = {
      {[&] { return LVAR(file, lang); }, "Fehler in lvar"},
      {[&] { return SVAR(file, lang); }, "Fehler in svar"},
      {[&] { return DVAR(file, lang); }, "Fehler in dvar"},
      {[&] { return LVAR(file, "OG"); }, "Fehler in lvar"},
  };
  for (const auto& f : faelle) {
    log.errors.clear();
    EXPECT_EQ(f.aufruf(), 1) << f.zeile;
    EXPECT_EQ(log.errors, std::vector<std::string>{f.zeile});
    EXPECT_EQ(PARAMETERFELD.anzahl, 1) << f.zeile;
    EXPECT_EQ(std::string(PARAMETERFELD.name_ptr(1), 2), "B ") << f.zeile;
  }
}

namespace {
std::vector<std::string> gewaehlte_dateien;
bool dateien_der_reihe_nach(const std::string&, const std::string&, int, const std::string&, std::string& gewaehlt) {
  if (gewaehlte_dateien.empty()) return false;
  gewaehlt = gewaehlte_dateien.front();
  gewaehlte_dateien.erase(gewaehlte_dateien.begin());
  return true;
}
}  // namespace

// The files the plan commands write for the user (the layer list, the list
// of addresses) are written whole or not at all: past a file-size limit the
// old file stays byte for byte and no temporary file is left, the failure is
// said with the system's reason and the command gives 1; where no file can be
// made (the name is a folder) the open is said.
TEST_F(PlansTest, FilesForTheUserWholeOrNotAtAll) {
  FOLIENINIT();
  FOLIENLISTE_SETZEN(12, kbase::L1("Decke über EG"));
  FOLIENLISTE_SETZEN(13, kbase::L1("Decke über OG, die lange Beschreibung"));
  const std::string adressen = dir + "/adressen.txt";
  {
    std::ofstream a(adressen, std::ios::binary);
    for (int k = 1; k <= 5; ++k) a << "\nHerr Max Muster" << k << "\nmax" << k << "@muster.de\n";
  }
  const auto vorher = kshell::dateiwahl_haken;
  kshell::dateiwahl_haken = &dateien_der_reihe_nach;
  std::filesystem::create_directories(dir + "/ausgabe/ordner.txt");
  const struct {
    const char* name;
    std::function<int(const std::string&)> schreiben;
  } schreiber[] = {
      {"folien", [](const std::string& z) { return FOLIEN_EXPORTIEREN(z, 2, 100); }},
      {"adressen",
       [&](const std::string& z) {
         gewaehlte_dateien = {adressen, z};
         return TEXTDATEI_UMSPEICHERN();
       }},
  };
  for (const auto& s : schreiber) {
    SCOPED_TRACE(s.name);
    const testhilfe::AlteDatei alt(dir + "/ausgabe/liste.txt");
    log.messages.clear();
    EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [&] { return s.schreiben(alt.pfad.string()); }), 1);
    EXPECT_TRUE(gemeldet("Fehler beim Schreiben in die Datei")) << s.name;
    EXPECT_TRUE(gemeldet("(Dateigröße über der erlaubten Grenze)")) << s.name;
    EXPECT_EQ(alt.jetzt(), alt.inhalt);
    log.messages.clear();
    EXPECT_EQ(s.schreiben(dir + "/ausgabe/ordner.txt"), 1);
    EXPECT_TRUE(gemeldet("Fehler beim Öffnen der Datei")) << s.name;
    EXPECT_TRUE(testhilfe::temporaere_reste(alt.pfad.parent_path()).empty());
    EXPECT_EQ(s.schreiben(alt.pfad.string()), 0);
    EXPECT_NE(alt.jetzt(), alt.inhalt);
  }
  kshell::dateiwahl_haken = vorher;
}
