// The command list's pages: five names of 15 characters, one blank apart;
// the last page of 12 commands holds entries 11 and 12 and three empty
// fields. The standard files: a file the program writes is opened as the
// user's copy, made from the installation's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/base/fixtext.h"
#include "shell/kommandodateien.h"
#include "shell/voreinstellungen.h"
#include "shell/wartungsbefehle.h"
#include "tests/dateigrenze.h"
#include "tests/nutzer.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

TEST(Kommandoliste, FiveNamesAPageTheLastFilledWithBlanks) {
  const KOMMANDOTABELLE_t alt = KOMMANDOTABELLE;
  KOMMANDOTABELLE.anzahl = 12;
  for (int i = 1; i <= 12; ++i)
    kbase::put_fixed(KOMMANDOTABELLE.name[i], kKommandoname, i == 1 ? "SEHRLANGERBEFEHLSNAME" : "K" + std::to_string(i));
  EXPECT_EQ(kshell::kommandoseite(1), "SEHRLANGERBEFEH K2              K3              K4              K5             ");
  EXPECT_EQ(kshell::kommandoseite(3), kbase::pad("K11", 15) + " " + kbase::pad("K12", 15) + " " +
                                          std::string(15, ' ') + " " + std::string(15, ' ') + " " +
                                          std::string(15, ' '));
  KOMMANDOTABELLE = alt;
}

using StandardDateien = befehltest::Installation;

TEST_F(StandardDateien, AFileTheProgramWritesOpensAsTheUsersCopy) {
  befehltest::schreiben(deu / "MAKROUSR.CAD", "MAKRO1\n");
  befehltest::schreiben(deu / "KOMMANDO.CAD", "X\n");
  // The user macros: copied once into the user's data folder, then kept.
  const std::string makros = kshell::standarddatei(5);
  EXPECT_EQ(makros, (daten / "winkalmo64" / "deu" / "makrousr.cad").string());
  EXPECT_EQ(befehltest::inhalt(makros), "MAKRO1\n");
  befehltest::schreiben(makros, "MEINS\n");
  EXPECT_EQ(kshell::standarddatei(5), makros);
  EXPECT_EQ(befehltest::inhalt(makros), "MEINS\n");
  // A copy of the user's that the user may write but not read (the search
  // then gives the installation's) is still the user's: it is opened, not
  // written over.
  const std::filesystem::path kopie(makros);
  ASSERT_EQ(::chown(makros.c_str(), testhilfe::kNutzer, testhilfe::kNutzerGruppe), 0);
  std::filesystem::permissions(kopie, std::filesystem::perms::owner_write);
  testhilfe::als_nutzer(kopie.parent_path(), [&] { EXPECT_EQ(kshell::standarddatei(5), makros); });
  std::filesystem::permissions(kopie, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(befehltest::inhalt(makros), "MEINS\n");
  // The command file is the installation's own.
  EXPECT_EQ(std::filesystem::path(kshell::standarddatei(7)), deu / "KOMMANDO.CAD");
}

// The first copy of the printer colours under a quota: no copy is left
// (never a cut one that every later start would read), no editor file is
// given, and the failure names its reason and the file; without the limit
// the copy is whole. A list head named by its full path is that file.
TEST_F(StandardDateien, ACopyThatCannotBeMadeWholeIsNotMadeAtAll) {
  std::string farben;
  for (int i = 0; i < 80; ++i) farben += "    " + std::to_string(i) + "  100  100  100   0.250    1  Farbe\n";
  befehltest::schreiben(inst / "PFARBEN.CAD", farben);
  const auto kopie = daten / "winkalmo64" / "pfarben.cad";
  std::string fehler;
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [&] { return kshell::standarddatei(15, &fehler); }),
            "");
  EXPECT_FALSE(std::filesystem::exists(kopie));
  EXPECT_TRUE(testhilfe::temporaere_reste(kopie.parent_path()).empty());
  EXPECT_EQ(fehler, kbase::L1("Fehler beim Schreiben der Datei (Dateigröße über der erlaubten Grenze): ") + kopie.string());
  EXPECT_EQ(kshell::standarddatei(15), kopie.string());
  EXPECT_EQ(befehltest::inhalt(kopie), farben);
  VOREIN_A.stahlkopf = (wurzel / "Eigen" / "sl.kop").string();
  EXPECT_EQ(kshell::standarddatei(1), (wurzel / "Eigen" / "sl.kop").string());
  VOREIN_A = VOREIN_A_t{};
}

}  // namespace
