// Menu bar and toolbar files: keywords, capacities, tooltips from the
// command list, the existence check, and the window's accessors.
#include "shell/menueleiste.h"

#include "core/base/fixtext.h"
#include "shell/kommandodateien.h"
#include "shell/platform/menue.h"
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

}  // namespace
