// The system files that the standard-file command opens in the user's
// editor, read as the editor wrote them: every reader takes the same texts
// from a UTF-8 and from a Latin-1 file, notes in the error file the line of
// a character the 8-bit texts cannot hold, and refuses a folder with its
// name and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <memory>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "detailing/stabbefehle.h"
#include "graphics/farben.h"
#include "plans/planneu.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/stahlkatalog.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

// Where the readers that look their file up find it.
std::string sysdatei_pfad;
int sysdatei_finden(std::string_view, std::string& pfad) {
  pfad = sysdatei_pfad;
  return 0;
}

class Systemdateien : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    katalog = kbew::KATALOG;
    dienste = kmatten::DIENSTE;
    listen = kmatten::LISTENDIENSTE;
    kbew::KATALOG.sysdatei = &sysdatei_finden;
    kmatten::DIENSTE.datei_suchen = &sysdatei_finden;
    kmatten::LISTENDIENSTE.kopfdatei = nullptr;
  }
  void TearDown() override {
    kbew::KATALOG = katalog;
    kmatten::DIENSTE = dienste;
    kmatten::LISTENDIENSTE = listen;
    KOMMANDOTABELLE.anzahl = 0;
    MAKROTABELLE.anzahl = 0;
    MENUETABELLE.leeren();
    BLATTFORMATE = BLATTFORMATE_t{};
    Installation::TearDown();
  }
  kbew::KatalogDienste katalog;
  kmatten::MattenDienste dienste;
  kmatten::ListenDienste listen;
};

std::string blank_bis(std::string t, std::size_t n) {
  t.resize(n, ' ');
  return t;
}

TEST_F(Systemdateien, JederLeserNimmtUtf8UndLatin1Gleich) {
  auto mattenkatalog = std::make_unique<MATTEN_KATALOG_t>();
  std::int64_t anzahl = 0;
  std::string aztexte(10 * 80, ' ');
  struct Leser {
    const char* name;
    std::string datei;   // below the installation folder
    std::string inhalt;  // UTF-8; a character outside the 8-bit set on line `zeile`
    std::int64_t zeile;
    std::function<void(const std::string& pfad)> lesen;
    std::function<std::string()> gelesen;  // the text kept, trailing blanks dropped
    std::string erwartet;                  // UTF-8
  };
  const Leser leser[] = {
      {"KOMMANDO.CAD", "deu/KOMMANDO.CAD",
       kommando("groesse", 1, 1, "Größe ändern") + "\n" + kommando("z", 1, 2, "中") + "\n", 2,
       [](const std::string&) { KOMMANDO_LES(); },
       [] { return std::string(kbase::trim_right(KOMMANDOTABELLE.beschreibung_von(1))); }, "Größe ändern"},
      {"macro file", "deu/MAKROUSR.CAD", "groesse\nlinie 1\nGröße ändern\nz\nlinie 2\nTür 中\n", 6,
       [](const std::string& p) {
         MAKROTABELLE.anzahl = 0;
         MAKRODATEI_LESEN(p);
       },
       [] { return std::string(kbase::trim_right(MAKROTABELLE.sprache_von(1))); }, "Größe ändern"},
      {"menu file", "deu/MENUEUSR.CAD",
       blank_bis("Wände", 25) + "\n" + blank_bis("Tür", 25) + blank_bis("LINIE", 20) + "Tür 中 setzen\n", 2,
       [](const std::string& p) {
         MENUETABELLE.leeren();
         MENUEDATEI_LESEN(p);
       },
       [] { return std::string(kbase::trim_right({MENUETABELLE.label[1][0], kMenueLabel})); }, "Wände"},
      {"list header", "user/slkopf.kop", "Büro Süd\nStraße 中\n", 2,
       [](const std::string& p) {
         sysdatei_pfad = p;
         LISTE_KOPF_LESEN(2);
       },
       [] { return std::string(kbase::trim_right(LISTE_KOPFZEILEN[0])); }, "Büro Süd"},
      {"extract texts", "user/aztexte.cad", "Bügel oben\n中\n", 2,
       [&](const std::string& p) {
         sysdatei_pfad = kbase::native_path(p);
         LIES_AZTEXTE_CAD(aztexte.data(), 80, anzahl);
       },
       [&] { return std::string(kbase::trim_right(std::string_view(aztexte).substr(0, 80))); }, "Bügel oben"},
      {"mesh file", "user/matten.mt",
       "Q188 Größe\n2.3 6 .2 .2 3 1.88 1.88 .15 .15 .025 .075 6 6 188\nR 中\n2.3 6 .2 .2 3 1 1 .15 .15 .025 .075 6 6 "
       "2\n",
       3, [&](const std::string& p) { kmatten::mattendatei_lesen(p, *mattenkatalog); },
       [&] { return std::string(kbase::trim_right(mattenkatalog->name(1))); }, "Q188 Größe"},
      {"sheet formats", "user/dinfmt.cad", "Übergröße\n2 1\n中\n3 1\n", 3,
       [](const std::string& p) { kplan::blattformate_lesen(p); },
       [] { return BLATTFORMATE.name[kplan::kFormateEingebaut + 1]; }, "Übergröße"},
      {"screen colours", "bfarben.cad", std::string("    10  255    0    0    1  Grün") + std::string(35, ' ') + "x\n" "    11    0    0    0    1  中\n", 2,
       [](const std::string& p) { FARBTABELLE_LESEN(p, 0); },
       [] { return std::string(kbase::trim_right({BFARBEN_CAD.name[10], kFarbnameLaenge})); },
       std::string("Grün") + std::string(35, ' ') + "x"},
      {"printer colours", "pfarben.cad",
       std::string("    10  255    0    0   0.250    1 Grün") + std::string(35, ' ') + "x\n" "    11    0    0    0   0.250    1 中\n", 2,
       [](const std::string& p) { GKPFLS(1, p, 0); },
       [] { return std::string(kbase::trim_right({PFARBEN_CAD.name[10], kFarbnameLaenge})); },
       std::string("Grün") + std::string(35, ' ') + "x"},
  };
  for (const Leser& l : leser) {
    SCOPED_TRACE(l.name);
    const fs::path p = inst / l.datei;
    const std::string pfad = p.string();
    for (const bool utf8 : {true, false}) {
      SCOPED_TRACE(utf8 ? "UTF-8" : "Latin-1");
      FEHLERDATEI_START();
      fs::remove_all(p);
      schreiben(p, utf8 ? l.inhalt : kbase::L1(l.inhalt));
      l.lesen(pfad);
      EXPECT_EQ(l.gelesen(), kbase::L1(l.erwartet));
      // Only the UTF-8 file held a character the 8-bit texts cannot hold.
      EXPECT_EQ(fehler_enthaelt("Nicht darstellbare Zeichen durch ? ersetzt in Zeile " + std::to_string(l.zeile) +
                                " der Datei "),
                utf8)
          << ::testing::PrintToString(fehler());
    }
    // A folder in its place: refused with its name and why, never read as an
    // empty file (the command list is not even found).
    FEHLERDATEI_START();
    fs::remove_all(p);
    fs::create_directories(p);
    l.lesen(pfad);
    const bool gesucht = std::string(l.name) == "KOMMANDO.CAD";
    EXPECT_TRUE(fehler_enthaelt(gesucht ? "Fehler beim Lesen der Datei KOMMANDO.CAD"
                                        : "Fehler beim Lesen der Datei (ist ein Ordner): " + pfad))
        << ::testing::PrintToString(fehler());
  }
}

}  // namespace
