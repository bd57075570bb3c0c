// The command lookup (commands, macros, screen menus, prefixes, the bound on
// self-referring macros) and the interpreter running lines in mode 99.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "shell/befehlsgruppen.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"

namespace {

void kommando(std::int64_t i, const char* name, std::int64_t g, std::int64_t n) {
  kbase::put_fixed(KOMMANDOTABELLE.name[i], kKommandoname, name);
  KOMMANDOTABELLE.gruppe[i] = g;
  KOMMANDOTABELLE.nummer[i] = n;
}

class Suche : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(KOMMANDOTABELLE.name, ' ', sizeof KOMMANDOTABELLE.name);
    kommando(1, "LINIE", 13, 1);
    kommando(2, "LINIENART", 5, 2);
    kommando(3, "%GEHEIM", 1, 5);
    kommando(4, "EINS", 20, 1);
    kommando(5, "ZWEI", 20, 2);
    KOMMANDOTABELLE.anzahl = 5;
    MAKROTABELLE.anzahl = 0;
    MAKROTABELLE.anhaengen("M2", "LINIENART 7 8", "");
    MAKROTABELLE.anhaengen("SELBST", "SELBST 1", "");
    MAKROTABELLE.anhaengen("A1", "A2", "");
    MAKROTABELLE.anhaengen("A2", "A1", "");
    MAKROTABELLE.anhaengen("ZWEIMAL", "EINS EINS", "");
    MENUETABELLE.leeren();
    kbase::put_fixed(MENUETABELLE.label[1][0], kMenueLabel, "SYSTEM");
    kbase::put_fixed(MENUETABELLE.label[2][0], kMenueLabel, "HAUPTMENUE_MIT_LANGEM_NAM");
    kbase::put_fixed(MENUETABELLE.label[3][0], kMenueLabel, "HAUPTMENUE_ZWEI");
    MENUETABELLE.anzahl = 3;
    MENUETABELLE.aktuell = 1;
  }
  void TearDown() override {
    KOMMANDOTABELLE.anzahl = 0;
    MAKROTABELLE.anzahl = 0;
    MENUETABELLE.leeren();
    KOMMANDOZEILE.setzen("");
  }
};

TEST_F(Suche, FirstItemIsFoundAsCommandMacroOrMenu) {
  struct Fall {
    const char* zeile;
    int ergebnis;
    std::int64_t gruppe, nummer;
    const char* danach;   // the line after the lookup
    std::int64_t lesepos;
  };
  const Fall faelle[] = {
      {"LINIE", 0, 13, 1, "LINIE", 7},                  // exact short name
      {"linie 3", 0, 13, 1, "linie 3", 7},
      {"lin", 1, 0, 0, "lin", 1},                       // prefix of both: ambiguous
      {"linien", 0, 5, 2, "linien", 8},                 // only the long name has it
      {"%geheim", 1, 0, 0, "%geheim", 1},               // hidden names are never found
      {"geh", 1, 0, 0, "geh", 1},
      {"m2 1 2", 0, 5, 2, "LINIENART 7 8 1 2", 11},     // macro text replaces its name
      {"hau", 0, 0, 0, "", 1},                          // a menu: shown, item removed
      {"", 1, 0, 0, "", 1},
      {"   ", 1, 0, 0, "", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    KOMMANDOZEILE.setzen(f.zeile);
    std::int64_t g = -1, n = -1;
    EXPECT_EQ(KOMMANDO_SUCHEN(g, n), f.ergebnis);
    if (f.ergebnis == 0) {
      EXPECT_EQ(g, f.gruppe);
      EXPECT_EQ(n, f.nummer);
      EXPECT_EQ(KOMMANDOZEILE.lesepos, f.lesepos);
    }
    EXPECT_EQ(KOMMANDOZEILE.belegt(), f.danach);
  }
  // The first menu with that beginning; the later one is not reached.
  KOMMANDOZEILE.setzen("hauptmenue");
  std::int64_t g = -1, n = -1;
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 2);
}

TEST_F(Suche, SelfReferringMacrosStopAtTheBound) {
  for (const char* z : {"selbst", "a1 5"}) {
    SCOPED_TRACE(z);
    KOMMANDOZEILE.setzen(z);
    std::int64_t g = 0, n = 0;
    EXPECT_EQ(KOMMANDO_SUCHEN(g, n), 1);
    EXPECT_NE(std::string(kbase::trim_right(kdialog::melde_puffer())).find("Makro ruft sich selbst auf"),
              std::string::npos);
  }
}

TEST_F(Suche, MacroTextGoesInAtTheReadPositionAndKeepsWhatWasTypedAhead) {
  KOMMANDOZEILE.setzen("EINS m2 9 ZWEI");
  KOMMANDOZEILE.lesepos = 6;
  std::int64_t g = 0, n = 0;
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(g, 5);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), "EINS LINIENART 7 8 9 ZWEI");
  EXPECT_EQ(KOMMANDOZEILE.lesepos, 16);
}

// Group 20 for the interpreter tests: number 1 done, number 2 aborted.
int aufrufe = 0;
int eins() {
  ++aufrufe;
  return 0;
}
int zwei() {
  ++aufrufe;
  return 1;
}

TEST_F(Suche, LineOfCommandsRunsUntilAnAbortOrAnUnknownItem) {
  const Befehl alt[2] = {BEFEHLSGRUPPEN.befehl[20][1], BEFEHLSGRUPPEN.befehl[20][2]};
  ASSERT_TRUE(kshell::befehl_eintragen(20, 1, &eins));
  ASSERT_TRUE(kshell::befehl_eintragen(20, 2, &zwei));
  struct Fall {
    const char* zeile;
    int aufrufe;
  };
  const Fall faelle[] = {
      {"eins eins", 2},          // two commands on one line
      {"eins e", 2},             // a unique one-letter prefix runs as well
      {"zweimal eins", 3},       // a macro of two commands, then one more
      {"zwei eins", 1},          // aborted: the rest of the line is dropped
      {"eins unbekannt eins", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    aufrufe = 0;
    KOMMANDOZEILE.setzen(f.zeile);
    std::int32_t modus = 99;
    KOMMANDO_SCHLEIFE(modus);
    EXPECT_EQ(aufrufe, f.aufrufe);
  }
  BEFEHLSGRUPPEN.befehl[20][1] = alt[0];
  BEFEHLSGRUPPEN.befehl[20][2] = alt[1];
}

TEST(Befehlsgruppen, ExtensionLibrary) {
  std::int64_t n = 3;
  EXPECT_EQ(befehlsgruppe_ausfuehren(31, n), 0);  // no dispatcher: done
  // Without libKALMOPRO64.so in the installation folder group 32 says so.
  kshell::erweiterung_vergessen();
  EXPECT_EQ(befehlsgruppe_ausfuehren(32, n), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Keine Erweiterung installiert"), std::string::npos);
}

}  // namespace
