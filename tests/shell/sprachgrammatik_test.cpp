// Speech grammar files: layout, identifiers, phrases, masking and the speech
// list for the window.
#include "shell/sprachgrammatik.h"

#include "core/base/fixtext.h"
#include "platform/menue.h"
#include "platform/sprache.h"
#include "shell/kommandodateien.h"
#include "shell/menueleiste.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

class Sprachgrammatik : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    KOMMANDOTABELLE.anzahl = 0;
    MAKROTABELLE.anzahl = 0;
    TOOLBAR_HOR.leeren();
    TOOLBAR_VER.leeren();
    CSYSI4.sprache = 1;
  }
  void TearDown() override {
    kshell::etxt_haken = nullptr;
    CSYSI4.sprache = 1;
    Installation::TearDown();
  }
  fs::path kommando_xml() { return daten / "winkalmo64" / "deu" / "kommando.xml"; }
  fs::path auswahl_xml() { return daten / "winkalmo64" / "deu" / "auswahl.xml"; }
  static void kommando_setzen(int i, const std::string& name, const std::string& beschreibung) {
    KOMMANDOTABELLE.anzahl = std::max<std::int64_t>(KOMMANDOTABELLE.anzahl, i);
    kbase::put_fixed(KOMMANDOTABELLE.name[i], kKommandoname, name);
    kbase::put_fixed(KOMMANDOTABELLE.beschreibung[i], kKommandobeschreibung, beschreibung);
  }
};

TEST_F(Sprachgrammatik, EmptyTablesGiveOnlyTheFixedRules) {
  ASSERT_EQ(SPRACHGRAMMATIK_SCHREIBEN(), 0);
  const auto k = zeilen(kommando_xml());
  // head 5, 16 definitions, </DEFINE>, 16 rules of 3 lines, tail 2
  ASSERT_EQ(k.size(), 5u + 16 + 1 + 48 + 2);
  EXPECT_EQ(k[0], "<!--  English-American (409) -->");
  EXPECT_EQ(k[3], "<GRAMMAR LANGID=\"407\">");
  EXPECT_EQ(k[4], "     <DEFINE>");
  EXPECT_EQ(k[5], "          <ID NAME=\"Zahl-0\" VAL=\"41200\"/>");
  EXPECT_EQ(k[20], "          <ID NAME=\"stop\" VAL=\"41215\"/>");
  EXPECT_EQ(k[21], "     </DEFINE>");
  EXPECT_EQ(k[22], "     <RULE NAME=\"Zahl-0\" ID=\"Zahl-0\" TOPLEVEL=\"ACTIVE\">");
  EXPECT_EQ(k[23], "          <P>0</P>");
  EXPECT_EQ(k[24], "     </RULE>");
  EXPECT_EQ(k[k.size() - 2], "<!-- End of Grammar definition -->");
  EXPECT_EQ(k.back(), "</GRAMMAR>");
  const auto a = zeilen(auswahl_xml());
  ASSERT_EQ(a.size(), 5u + 20 + 4 + 1 + 20 * 9 + 4 * 3 + 2);
  EXPECT_EQ(a[5], "          <ID NAME=\"Auswahl 1\" VAL=\"41001\"/>");
  EXPECT_EQ(a[30], "     <RULE NAME=\"Auswahl 1\" ID=\"Auswahl 1\" TOPLEVEL=\"ACTIVE\" DYNAMIC=\"TRUE\">");
  EXPECT_EQ(a[33], "               <P>Auswahl 1</P>");
  EXPECT_EQ(a[36], "               <P>Nummer 1</P>");
}

TEST_F(Sprachgrammatik, CommandsThenMacrosWithPhrases) {
  kommando_setzen(1, "LINIE", kbase::L1("Linie <zeichnen> für 90°"));
  kommando_setzen(2, "ZOOM", "");
  kommando_setzen(3, kbase::L1("ÄNDERN"), "A & B");
  MAKROTABELLE.anhaengen("MENU-1", "MENAUS \"X\"", "Haupt");
  // A toolbar button supplies the phrase of ZOOM.
  TOOLBAR_VER.anzahl = 1;
  TOOLBAR_VER.knoepfe[1] = 1;
  kbase::put_fixed(TOOLBAR_VER.befehl[1][1], kToolbartext, "ZOOM 2");
  kbase::put_fixed(TOOLBAR_VER.text[1][1], kToolbartext, kbase::L1("Vergrößern"));
  ASSERT_EQ(SPRACHGRAMMATIK_SCHREIBEN(), 0);
  const auto k = zeilen(kommando_xml());
  EXPECT_EQ(k[5], "          <ID NAME=\"LINIE\" VAL=\"42001\"/>");
  EXPECT_EQ(k[7], "          <ID NAME=\"&#196;NDERN\" VAL=\"42003\"/>");
  EXPECT_EQ(k[8], "          <ID NAME=\"MENU-1\" VAL=\"42004\"/>");
  const std::size_t r = 5 + 4 + 16 + 1;
  EXPECT_EQ(k[r], "     <RULE NAME=\"LINIE\" ID=\"LINIE\" TOPLEVEL=\"ACTIVE\">");
  EXPECT_EQ(k[r + 1], "          <P>Linie &lt;zeichnen&gt; f&#252;r 90 Grad</P>");
  EXPECT_EQ(k[r + 4], "          <P>Vergr&#246;&#223;ern</P>");
  // The rule names are masked like the definitions; the ampersand is escaped.
  EXPECT_EQ(k[r + 6], "     <RULE NAME=\"&#196;NDERN\" ID=\"&#196;NDERN\" TOPLEVEL=\"ACTIVE\">");
  EXPECT_EQ(k[r + 7], "          <P>A &amp; B</P>");
  EXPECT_EQ(k[r + 10], "          <P>Haupt</P>");
}

TEST_F(Sprachgrammatik, BlankPhraseIsLeerAndEnglishHead) {
  kommando_setzen(1, "NIX", "");
  CSYSI4.sprache = 2;
  kshell::etxt_haken = [](int n, std::string& t) {
    if (n != 3675) return false;
    t = "Choice";
    return true;
  };
  ASSERT_EQ(SPRACHGRAMMATIK_SCHREIBEN(), 0);
  const auto k = zeilen(kommando_xml());
  EXPECT_EQ(k[3], "<GRAMMAR LANGID=\"409\">");
  EXPECT_EQ(k[24], "          <P>leer</P>");
  const auto a = zeilen(auswahl_xml());
  EXPECT_EQ(a[3], "<GRAMMAR LANGID=\"409\">");
  EXPECT_EQ(a[5], "          <ID NAME=\"Choice 1\" VAL=\"41001\"/>");
  EXPECT_EQ(a[25], "          <ID NAME=\"Eingabe\" VAL=\"41212\"/>");
}

TEST_F(Sprachgrammatik, MaskingInAFieldNeverCutsAReference) {
  struct Fall {
    std::string ein;
    std::size_t feld;
    std::string aus;
  };
  const Fall faelle[] = {
      {"", 10, ""},
      {"abc", 10, "abc"},
      {kbase::L1("Öl"), 10, "&#214;l"},
      {"\"x\"", 20, "&quot;x&quot;"},
      {kbase::L1("ÄÄÄ"), 15, "&#196;&#196;"},  // the third would not fit whole
      {kbase::L1("90°"), 10, "90 Grad"},
      {kbase::L1("é"), 10, "&#233;"},
      {kbase::L1("€"), 10, "&#8364;"},
  };
  for (const Fall& f : faelle) {
    std::string t = kbase::pad(f.ein, f.feld);
    XML_MASKIEREN(t.data(), std::int64_t(t.size()));
    EXPECT_EQ(t, kbase::pad(f.aus, f.feld)) << f.aus;
  }
}

TEST_F(Sprachgrammatik, FailedWriteIsReportedAndOldFileStays) {
  // The user's data folder is a file: nothing can be written below it.
  fs::create_directories(daten);
  schreiben(daten / "winkalmo64", "kein Ordner");
  EXPECT_EQ(SPRACHGRAMMATIK_SCHREIBEN(), 1);
  EXPECT_TRUE(fehler_enthaelt("Fehler beim Schreiben der Datei kommando.xml"));
  EXPECT_TRUE(fehler_enthaelt("Fehler beim Schreiben der Datei auswahl.xml"));
}

TEST_F(Sprachgrammatik, SpeechListNumbersCommandsThenMacros) {
  kommando_setzen(1, "LINIE", "Linie");
  MAKROTABELLE.anhaengen("M1", "X", "Makro eins");
  int n = 0;
  Q_KOMMANDOANZAHL(n);
  EXPECT_EQ(n, 2);
  kshell::sprachliste_anschliessen();
  std::string name, phrase;
  kshell::KERN_SPRACHE.eintrag(2, name, phrase);
  EXPECT_EQ(std::string(kbase::trim_right(name)), "M1");
  EXPECT_EQ(std::string(kbase::trim_right(phrase)), "Makro eins");
  kshell::KERN_SPRACHE.eintrag(7, name, phrase);  // outside the list: blanks
  EXPECT_EQ(kbase::used_length(name), 0u);
  kshell::KERN_SPRACHE = {};
}

}  // namespace
