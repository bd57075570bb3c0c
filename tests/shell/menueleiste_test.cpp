// Menu bar and toolbar files: keywords, capacities, tooltips from the
// command list, the existence check, and the window's accessors.
#include "shell/menueleiste.h"

#include "core/base/fixtext.h"
#include "platform/menue.h"
#include "shell/kommandodateien.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

class Menueleiste : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    schreiben(deu / "KOMMANDO.CAD", kommando("LINIE", 3, 1, "Linie zeichnen") + "\n" + kommando("ENDE", 1, 1) +
                                        "\n" + kommando("ZOOM", 2, 7) + "\n");
    ASSERT_EQ(KOMMANDO_LES(), 0);
    MAKROTABELLE.anzahl = 0;
    MAKROTABELLE.anhaengen("MENU", "MENAUS \"HAUPT\"", kbase::L1("Hauptmenü"));
  }
  static std::string titel(int m) { return std::string(kbase::trim_right({MENUELEISTE.titel[m], kMenuetext})); }
  static std::string text(int m, int k) {
    return std::string(kbase::trim_right({MENUELEISTE.text[m][k], kMenuetext}));
  }
  static std::string befehl(int m, int k) {
    return std::string(kbase::trim_right({MENUELEISTE.befehl[m][k], kMenuetext}));
  }
  static std::string ktext(const TOOLBARTABELLE_t& T, int t, int k) {
    return std::string(kbase::trim_right({T.text[t][k], kToolbartext}));
  }
};

TEST_F(Menueleiste, MenusItemsSeparatorsAndTextBeforeTheFirstMenu) {
  schreiben(deu / "menue-sys.cad",
            "Vorspann\r\n#menu\r\nDatei\r\n#menuitem\r\nBeenden\r\nende\r\n#separator\r\n#menuitem\r\n"
            "Linie\r\nlinie\r\n#menu   \r\nAnsicht\r\n#menuitem\r\nZoom\r\nzoom 2\r\n");
  ASSERT_EQ(MENUESYS_LES(), 0);
  ASSERT_EQ(MENUELEISTE.anzahl, 2);
  EXPECT_EQ(titel(1), "Datei");
  EXPECT_EQ(MENUELEISTE.eintraege[1], 3);
  EXPECT_EQ(text(1, 1), "Beenden");
  EXPECT_EQ(befehl(1, 1), "ENDE");
  EXPECT_EQ(text(1, 2), "#separator");
  EXPECT_EQ(befehl(1, 2), "");
  EXPECT_EQ(befehl(2, 1), "ZOOM 2");
  // "ZOOM 2" names no command or macro as a whole: noted, the item kept.
  EXPECT_EQ(fehler(), std::vector<std::string>{"Kommando/Makro fehlt: ZOOM 2"});
}

TEST_F(Menueleiste, BlankLineEndsTheFileAndCapitalKeywordEndsAMenu) {
  schreiben(deu / "menue-sys.cad",
            "#menu\nA\n#Menuitem\nX\nende\n#menuitem\nY\nende\n#menu\nB\n#menuitem\nZ\nende\n\n#menu\nC\n");
  ASSERT_EQ(MENUESYS_LES(), 0);
  ASSERT_EQ(MENUELEISTE.anzahl, 2);
  EXPECT_EQ(MENUELEISTE.eintraege[1], 0);  // skipped up to the next "#menu"
  EXPECT_EQ(titel(2), "B");
  EXPECT_EQ(MENUELEISTE.eintraege[2], 1);
}

TEST_F(Menueleiste, ItemCutShortKeepsItsTextWithBlankCommand) {
  schreiben(deu / "menue-sys.cad", "#menu\nA\n#menuitem\nNur Text\n");
  ASSERT_EQ(MENUESYS_LES(), 0);
  EXPECT_EQ(MENUELEISTE.eintraege[1], 1);
  EXPECT_EQ(text(1, 1), "Nur Text");
  EXPECT_EQ(befehl(1, 1), "");
}

TEST_F(Menueleiste, MissingFilesAndUnopenableFiles) {
  EXPECT_EQ(MENUESYS_LES(), 1);
  EXPECT_EQ(TOOLBARH_LES(), 1);
  EXPECT_EQ(TOOLBARV_LES(), 1);
  EXPECT_TRUE(fehler().empty());  // not found: start-up reports it
}

TEST_F(Menueleiste, ButtonsTakeTheCommandsDescriptionAsTooltip) {
  schreiben(deu / "toolbar-hor.cad",
            "#toolbar\nZeichnen\n#button\nirgendwas\nlinie\nlinie.bmp\n#separator\n#button\nMakro\nmenu\nm.bmp\n"
            "#button\nEigener Text\nende\ne.bmp\n#button\nMit Argument\nlinie 2\nl2.bmp\n");
  ASSERT_EQ(TOOLBARH_LES(), 0);
  ASSERT_EQ(TOOLBAR_HOR.anzahl, 1);
  ASSERT_EQ(TOOLBAR_HOR.knoepfe[1], 5);
  EXPECT_EQ(ktext(TOOLBAR_HOR, 1, 1), "Linie zeichnen");
  EXPECT_EQ(ktext(TOOLBAR_HOR, 1, 2), "#separator");
  EXPECT_EQ(ktext(TOOLBAR_HOR, 1, 3), kbase::L1("Hauptmenü"));  // the macro's speech text
  EXPECT_EQ(ktext(TOOLBAR_HOR, 1, 4), "Eigener Text");            // command without description
  EXPECT_EQ(ktext(TOOLBAR_HOR, 1, 5), "Mit Argument");
  EXPECT_EQ(std::string(kbase::trim_right({TOOLBAR_HOR.icon[1][1], kToolbartext})), "linie.bmp");
  EXPECT_EQ(fehler(), std::vector<std::string>{"Kommando/Makro fehlt: LINIE 2"});
}

TEST_F(Menueleiste, CapacitiesReuseTheLastToolbarAndButton) {
  std::string t;
  for (int b = 1; b <= 10; ++b) t += "#toolbar\nT" + std::to_string(b) + "\n#button\nx\nende\ni\n";
  for (int k = 1; k <= 55; ++k) t += "#button\nx\nende\nk" + std::to_string(k) + "\n";
  schreiben(deu / "toolbar-ver.cad", t);
  ASSERT_EQ(TOOLBARV_LES(), 0);
  EXPECT_EQ(TOOLBAR_VER.anzahl, 9);
  EXPECT_EQ(std::string(kbase::trim_right({TOOLBAR_VER.titel[9], kToolbartext})), "T10");
  EXPECT_EQ(TOOLBAR_VER.knoepfe[9], 50);
  EXPECT_EQ(std::string(kbase::trim_right({TOOLBAR_VER.icon[9][50], kToolbartext})), "k55");
}

TEST_F(Menueleiste, FileEndingAfterButtonTextLeavesBlankCountedButton) {
  schreiben(deu / "toolbar-ver.cad", "#toolbar\nT\n#button\nText\n");
  ASSERT_EQ(TOOLBARV_LES(), 0);
  EXPECT_EQ(TOOLBAR_VER.knoepfe[1], 1);
  EXPECT_EQ(ktext(TOOLBAR_VER, 1, 1), "");
}

TEST_F(Menueleiste, AccessorsFeedTheWindowTables) {
  schreiben(deu / "menue-sys.cad", "#menu\nDatei\n#menuitem\nBeenden\nende\n");
  schreiben(deu / "toolbar-hor.cad", "#toolbar\nH\n#button\nx\nlinie\nl.bmp\n");
  schreiben(deu / "toolbar-ver.cad", "#toolbar\nV\n#separator\n#button\nx\nzoom\nz.bmp\n");
  ASSERT_EQ(MENUESYS_LES() + TOOLBARH_LES() + TOOLBARV_LES(), 0);
  int n = 0, e = 0, l = 0;
  char t[30];
  Q_MENUEANZAHL(n);
  EXPECT_EQ(n, 1);
  Q_MENUE(1, e, l, t, 30);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(l, 25);
  EXPECT_EQ(std::string(t, 30), kbase::pad("Datei", 30));
  // Indexes outside the tables give blanks, never another entry.
  Q_MENUE(5, e, l, t, 30);
  EXPECT_EQ(e, 0);

  kshell::menue_zugang_anschliessen();
  kshell::menue_tabellen_bauen();
  kshell::toolbar_tabellen_bauen();
  ASSERT_FALSE(kshell::M.leiste.empty());
  EXPECT_EQ(kshell::M.leiste[0].titel, "Datei");
  EXPECT_EQ(kshell::M.menue_befehl[1], "ENDE");
  ASSERT_EQ(kshell::M.toolbars.size(), 2u);
  EXPECT_EQ(kshell::M.toolbars[1].knoepfe.size(), 2u);
  EXPECT_EQ(kshell::M.toolbars[1].knoepfe[1].icon, "z.bmp");

  char r[60];
  Q_TOOLBARTEXT("ZOO", r, 60);
  EXPECT_EQ(std::string(kbase::trim_right({r, 60})), "x");
  kshell::KERN_MENUE = {};
}

TEST_F(Menueleiste, ToolbarWriterPutsCommandNamesOfTheCurrentLanguage) {
  // The German list gives ZOOM = (2, 7); the current language calls it VIEW.
  fs::create_directories(inst / "eng");
  schreiben(inst / "eng" / "KOMMANDO.CAD", kommando("VIEW", 2, 7) + "\n");
  schreiben(deu / "toolbar-ver.cad", "#toolbar\nV\n#button\nZoom\nzoom 2\nz.bmp\n#separator\n");
  ASSERT_EQ(TOOLBARV_LES(), 0);
  kshell::sprache_setzen(2);
  ASSERT_EQ(KOMMANDO_LES(), 0);
  TOOLBAR_HOR.leeren();
  TOOLBARS_SCHREIBEN();
  const auto z = zeilen(daten / "winkalmo64" / "toolbar-ver.cad");
  ASSERT_EQ(z.size(), 7u);
  EXPECT_EQ(z[0], "#toolbar");
  EXPECT_EQ(z[2], "#button");
  EXPECT_EQ(z[4], kbase::pad("VIEW 2", 60));
  EXPECT_EQ(z[6], "#separator");
  EXPECT_TRUE(fs::exists(daten / "winkalmo64" / "toolbar-hor.cad"));
  EXPECT_FALSE(fs::exists(inst / "toolbar-ver.cad"));
}

// Where the file ends or a keyword is not written exactly decides what is
// kept: an item without its text is dropped, one without its command kept.
TEST_F(Menueleiste, MenuFileEndsAndInexactKeywords) {
  struct Fall {
    const char* datei;
    int menues;
    int eintraege;  // of menu 1
    const char* text;    // of its last entry
    const char* befehl;  // of its last entry
    const char* titel2;  // of menu 2
  };
  const Fall faelle[] = {
      {"#menu\n", 0, 0, "", "", ""},
      {"#menu\nA\n#menuitem\n", 1, 0, "", "", ""},
      {"#menu\nA\n#menuitem\nT\n", 1, 1, "T", "", ""},
      {"#menu\nA\n#menuitem   \nT\nende\n", 1, 1, "T", "ENDE", ""},
      {"#menu\nA\n #menuitem\nT\nende\n#menu\nB\n", 2, 0, "", "", "B"},
      {"#menu\nA\n#MENUITEM\nT\nende\n#menuitem\nU\nende\n", 1, 0, "", "", ""},
      {"#Menu\nA\n#menuitem\nT\nende\n", 0, 0, "", "", ""},
      {"#menu\nA\n#menuitem\nT\nende\n#separator\n", 1, 2, "#separator", "", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    schreiben(deu / "menue-sys.cad", f.datei);
    ASSERT_EQ(MENUESYS_LES(), 0);
    EXPECT_EQ(MENUELEISTE.anzahl, f.menues);
    EXPECT_EQ(MENUELEISTE.eintraege[1], f.eintraege);
    const int k = std::max(1, f.eintraege);
    EXPECT_EQ(text(1, k), f.text);
    EXPECT_EQ(befehl(1, k), f.befehl);
    EXPECT_EQ(titel(2), f.titel2);
  }
}

TEST_F(Menueleiste, ToolbarFileEndsAndInexactKeywords) {
  struct Fall {
    const char* datei;
    int toolbars;
    int knoepfe;  // of toolbar 1
    const char* text;    // of its last button
    const char* befehl;  // of its last button
    const char* icon;    // of its last button
    const char* titel2;  // of toolbar 2
  };
  const Fall faelle[] = {
      {"#toolbar\n", 0, 0, "", "", "", ""},
      {"#toolbar\nT\n#button\n", 1, 0, "", "", "", ""},
      {"#toolbar\nT\n#button\nx\nende\n", 1, 1, "x", "ENDE", "", ""},
      {"#toolbar\nT\n#button\nx\nende\n\n#button\ny\nende\ni\n", 1, 1, "x", "ENDE", "", ""},
      {"#toolbar\nT\n #button\nx\nende\ni\n#toolbar\nU\n", 2, 0, "", "", "", "U"},
      {"#Toolbar\nT\n#button\nx\nende\ni\n", 0, 0, "", "", "", ""},
      {"Kopf\n#toolbar   \nT\n#button\nx\nende\ni\n", 1, 1, "x", "ENDE", "i", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    schreiben(deu / "toolbar-hor.cad", f.datei);
    ASSERT_EQ(TOOLBARH_LES(), 0);
    EXPECT_EQ(TOOLBAR_HOR.anzahl, f.toolbars);
    EXPECT_EQ(TOOLBAR_HOR.knoepfe[1], f.knoepfe);
    const int k = std::max(1, f.knoepfe);
    EXPECT_EQ(ktext(TOOLBAR_HOR, 1, k), f.text);
    EXPECT_EQ(std::string(kbase::trim_right({TOOLBAR_HOR.befehl[1][k], kToolbartext})), f.befehl);
    EXPECT_EQ(std::string(kbase::trim_right({TOOLBAR_HOR.icon[1][k], kToolbartext})), f.icon);
    EXPECT_EQ(std::string(kbase::trim_right({TOOLBAR_HOR.titel[2], kToolbartext})), f.titel2);
  }
}

// The existence check takes any command or macro name that begins with the
// whole line (never a "%" name, never a line over 20 characters); the
// tooltip needs the name and the line equal over the longer of the two.
TEST_F(Menueleiste, ExistenceCheckAndTooltipMatching) {
  schreiben(deu / "KOMMANDO.CAD", kommando("LINIE", 3, 1, "Linie zeichnen") + "\n" +
                                      kommando("LINIENZUG", 3, 2, "Polygon") + "\n" + kommando("%GEHEIM", 3, 9) +
                                      "\n" + kommando("ABCDEFGHIJKLMNOPQRST", 3, 3, "Lang") + "\n");
  ASSERT_EQ(KOMMANDO_LES(), 0);
  struct Fall {
    const char* befehl;
    const char* tooltip;
    bool gemeldet;
  };
  const Fall faelle[] = {
      {"linienzug", "Polygon", false},
      {"lin", "Tip", false},  // begins a name, equals none
      {"%geheim", "Tip", true},
      {"men", "Tip", false},  // begins the macro MENU
      {"menu", "Hauptmen\xfc", false},
      {"abcdefghijklmnopqrstu", "Lang", true},  // 21 characters: never found, equal over 20
      {"gibtsnicht", "Tip", true},
  };
  std::string datei = "#toolbar\nT\n";
  for (const Fall& f : faelle) datei += std::string("#button\nTip\n") + f.befehl + "\ni\n";
  schreiben(deu / "toolbar-ver.cad", datei);
  ASSERT_EQ(TOOLBARV_LES(), 0);
  ASSERT_EQ(TOOLBAR_VER.knoepfe[1], std::int64_t(std::size(faelle)));
  std::vector<std::string> erwartet;
  int k = 0;
  for (const Fall& f : faelle) {
    ++k;
    SCOPED_TRACE(f.befehl);
    EXPECT_EQ(ktext(TOOLBAR_VER, 1, k), f.tooltip);
    if (f.gemeldet) erwartet.push_back("Kommando/Makro fehlt: " + kshell::detail::gross(f.befehl));
  }
  EXPECT_EQ(fehler(), erwartet);
}

// The writer renames a command only when the German list knows its word and
// the current language has a command of that group and number.
TEST_F(Menueleiste, ToolbarWriterKeepsWhatItCannotTranslate) {
  schreiben(deu / "KOMMANDO.CAD", kommando("ZOOM", 2, 7) + "\n" + kommando("LINIE", 3, 1) + "\n");
  fs::create_directories(inst / "eng");
  schreiben(inst / "eng" / "KOMMANDO.CAD", kommando("VIEW", 2, 7) + "\n");
  schreiben(deu / "toolbar-hor.cad",
            "#toolbar\nH\n#button\na\nlinie 5\nl.bmp\n#button\nb\nkreis 1\nk.bmp\n#button\nc\nzoom\nz.bmp\n"
            "#button\nd\n zoom\nz.bmp\n");
  ASSERT_EQ(TOOLBARH_LES(), 0);
  kshell::sprache_setzen(2);
  ASSERT_EQ(KOMMANDO_LES(), 0);
  TOOLBAR_VER.leeren();
  TOOLBARS_SCHREIBEN();
  const auto z = zeilen(daten / "winkalmo64" / "toolbar-hor.cad");
  ASSERT_EQ(z.size(), 18u);
  EXPECT_EQ(z[1], kbase::pad("H", 60));
  EXPECT_EQ(z[3], kbase::pad("a", 60));
  EXPECT_EQ(z[4], kbase::pad("LINIE 5", 60));  // German word, no such command in English
  EXPECT_EQ(z[5], kbase::pad("l.bmp", 60));
  EXPECT_EQ(z[8], kbase::pad("KREIS 1", 60));  // not in the German list
  EXPECT_EQ(z[12], kbase::pad("VIEW", 60));
  EXPECT_EQ(z[16], kbase::pad(" ZOOM", 60));  // no first word: never another command
  // Without the German list every command stays as it is.
  fs::remove(deu / "KOMMANDO.CAD");
  TOOLBARS_SCHREIBEN();
  EXPECT_EQ(zeilen(daten / "winkalmo64" / "toolbar-hor.cad")[12], kbase::pad("ZOOM", 60));
}

// More than ten menus or entries: the last one is reused, never a place
// beyond the table.
TEST_F(Menueleiste, MenuBarCapacityReusesTheLastMenuAndEntry) {
  std::string t;
  for (int m = 1; m <= 11; ++m) t += "#menu\nM" + std::to_string(m) + "\n#menuitem\nx\nende\n";
  for (int k = 1; k <= 12; ++k) t += "#menuitem\nE" + std::to_string(k) + "\nlinie\n";
  t += "#separator\n";
  schreiben(deu / "menue-sys.cad", t);
  ASSERT_EQ(MENUESYS_LES(), 0);
  EXPECT_EQ(MENUELEISTE.anzahl, 10);
  EXPECT_EQ(titel(10), "M11");
  EXPECT_EQ(MENUELEISTE.eintraege[10], 10);
  EXPECT_EQ(text(10, 9), "E7");
  EXPECT_EQ(text(10, 10), "#separator");
  EXPECT_EQ(befehl(10, 10), "");
  EXPECT_EQ(titel(9), "M9");
}

}  // namespace
