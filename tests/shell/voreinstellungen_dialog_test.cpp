// The presets dialog: a change is written at once and acts at once, a
// refused answer changes nothing, printer colours follow the screen colours
// into the user's folder, colours not written are not shown, a language is
// taken only with its files, list files may be the user's own.
#include <deque>
#include <memory>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/plansets.h"
#include "core/system/dialog_haken.h"
#include "dialogue/bild_haken.h"
#include "graphics/bild_haken.h"
#include "graphics/farben.h"
#include "graphics/gks.h"
#include "graphics/gks_haken.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "platform/zeichnen.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "shell/sysdatei.h"
#include "shell/texte.h"
#include "shell/voreinstellungen.h"
#include "tests/dateigrenze.h"
#include "tests/nutzer.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

std::deque<std::int64_t> g_wahlen;
std::deque<std::string> g_texte;
std::vector<std::string> g_meldungen;
std::deque<std::int64_t> g_fonts;  // answers of the font list (empty: aborted)
std::deque<double> g_reelle;       // answers of the real prompts (empty: aborted)
int g_planaus = 0;
std::int64_t g_vorwahl = 0;  // the entry a choice offered preselected

class VoreinDialog : public Installation {
 protected:
  fs::path datei() { return config / "winkalmo64" / "VOREIN_A.CAD"; }
  fs::path alt_ordner;
  void SetUp() override {
    Installation::SetUp();
    alt_ordner = fs::current_path();
    kshell::voreinstellungen_start();
    g_wahlen.clear();
    g_texte.clear();
    g_meldungen.clear();
    kshell::DIALOG.bswahld = [](std::string_view, const std::vector<std::string>&, std::int64_t& w) {
      g_vorwahl = w;
      if (g_wahlen.empty() || g_wahlen.front() == 0) {
        if (!g_wahlen.empty()) g_wahlen.pop_front();
        return 1;
      }
      w = g_wahlen.front();
      g_wahlen.pop_front();
      return 0;
    };
    kshell::DIALOG.bsintd = [](std::string_view, std::int64_t& v, std::int64_t, std::int64_t) {
      if (g_wahlen.empty()) return 1;
      v = g_wahlen.front();
      g_wahlen.pop_front();
      return 0;
    };
    kshell::DIALOG.q_jn = [](std::string_view, std::int64_t& v) {
      if (g_wahlen.empty()) return 1;
      v = g_wahlen.front();
      g_wahlen.pop_front();
      return 0;
    };
    kshell::DIALOG.bstext = [](std::string_view, std::string& t, std::int64_t) {
      if (g_texte.empty()) return 1;
      t = kbase::pad(g_texte.front(), t.size());
      g_texte.pop_front();
      return 0;
    };
    kshell::DIALOG.bsname = [](std::string_view, std::string& t, std::int64_t) {
      if (g_texte.empty()) return 1;
      t = g_texte.front();
      g_texte.pop_front();
      return 0;
    };
    kdialog::HAKEN.out24 = [](std::string_view t) { g_meldungen.emplace_back(t); };
    g_fonts.clear();
    g_reelle.clear();
    g_planaus = 0;
    kshell::DIALOG.liste_wahl = [](std::string_view, std::int64_t& f) {
      if (g_fonts.empty()) return 1;
      f = g_fonts.front();
      g_fonts.pop_front();
      return 0;
    };
    kshell::DIALOG.bsreald = [](std::string_view, double& v, double, double, std::int64_t) {
      if (g_reelle.empty()) return 1;
      v = g_reelle.front();
      g_reelle.pop_front();
      return 0;
    };
    kshell::DIALOG.planaus = [] { ++g_planaus; };
    kgks::KERN.stiftdatei = &kshell::stiftdatei;
    alte_pfade = PROJEKTPFADE;
    alte_stifte = std::make_unique<PFARBEN_CAD_t>(PFARBEN_CAD);
    alte_farben = std::make_unique<BFARBEN_CAD_t>(BFARBEN_CAD);
  }
  PROJEKTPFADE_t alte_pfade;
  std::unique_ptr<PFARBEN_CAD_t> alte_stifte;
  std::unique_ptr<BFARBEN_CAD_t> alte_farben;
  void TearDown() override {
    fs::current_path(alt_ordner);
    kgks::KERN.stiftdatei = nullptr;
    PROJEKTPFADE = alte_pfade;
    PFARBEN_CAD = *alte_stifte;
    BFARBEN_CAD = *alte_farben;
    kshell::DIALOG = {};
    kdialog::HAKEN.out24 = nullptr;
    kshell::voreinstellungen_start();
    kshell::vorgaben_weitergeben();
    MATTEN_VERLEGEART = 0;
    Installation::TearDown();
  }
};

TEST_F(VoreinDialog, AbortChangesNothing) {
  EXPECT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_FALSE(fs::exists(datei()));
}

TEST_F(VoreinDialog, BackupIntervalIsWrittenAtOnce) {
  g_wahlen = {5, 12};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(CSYSI4.sicherungszeit, 12);
  EXPECT_EQ(zeilen(datei()).at(2).substr(0, 8), "      12");
}

TEST_F(VoreinDialog, LineWidthSimulationTogglesAndWritesEachTime) {
  g_wahlen = {21};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(CSYSI4.linienbreite_sim, 1);
  EXPECT_EQ(zeilen(datei()).at(19).substr(0, 8), "       1");
  g_wahlen = {21};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(CSYSI4.linienbreite_sim, 0);
  EXPECT_EQ(zeilen(datei()).at(19).substr(0, 8), "       0");
}

// A folder that does not exist is refused and leaves the setting, the file
// and what the running program uses as they were; a folder taken acts at
// once (the current project folder becomes it); the program's working
// folder never changes.
TEST_F(VoreinDialog, RefusedFolderLeavesSettingAndFileAndTakenFolderActsAtOnce) {
  const fs::path start = fs::current_path();
  g_wahlen = {9};
  g_texte = {(wurzel / "gibtsnicht").string()};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{"Pfad existiert nicht"});
  EXPECT_FALSE(fs::exists(datei()));
  EXPECT_EQ(CSYSCH.projektpfad_std_laenge, 0);
  g_wahlen = {9};
  g_texte = {wurzel.string()};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(zeilen(datei()).at(6), wurzel.string() + "\\");
  EXPECT_EQ(CSYSCH.projektpfad_std_laenge, std::int64_t(wurzel.string().size() + 1));
  EXPECT_EQ(PROJEKTPFADE.projektpfad_std, wurzel.string() + "\\");
  EXPECT_EQ(PROJEKTPFADE.projektpfad, wurzel.string() + "\\");
  // Refused after one was taken: the one taken stays everywhere; a later
  // change of another entry writes that one, not the refused one.
  const std::string vorher = inhalt(datei());
  for (int eintrag : {9, 10, 6}) {
    SCOPED_TRACE(eintrag);
    g_meldungen.clear();
    g_wahlen = {eintrag};
    g_texte = {"P:\\GIBTSNICHT"};
    ASSERT_EQ(VOREIN_A_DIALOG(), 0);
    EXPECT_EQ(g_meldungen, std::vector<std::string>{"Pfad existiert nicht"});
    EXPECT_EQ(inhalt(datei()), vorher);
  }
  EXPECT_EQ(CSYSCH.variantenpfad_std_laenge, 0);
  g_wahlen = {5, 7};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  const auto z = zeilen(datei());
  EXPECT_EQ(z.at(6), wurzel.string() + "\\");
  EXPECT_EQ(z.at(7), "");
  EXPECT_EQ(z.at(23), "bitmap\\");  // as the start value names it
  // The variant folder the same way; none of it moved the working folder.
  fs::create_directories(wurzel / "var");
  g_wahlen = {10};
  g_texte = {(wurzel / "var").string()};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(PROJEKTPFADE.variantenpfad, (wurzel / "var").string() + "\\");
  EXPECT_EQ(fs::current_path(), start);
  // A cleared standard folder keeps the current one.
  g_wahlen = {9};
  g_texte = {""};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(PROJEKTPFADE.projektpfad_std, "");
  EXPECT_EQ(PROJEKTPFADE.projektpfad, wurzel.string() + "\\");
}

// A folder this user may not write is refused as a project or variant
// folder with the reason, as a missing one; setting and file stay. (Run as
// an ordinary user: root may write anywhere.)
TEST_F(VoreinDialog, AFolderTheUserMayNotWriteIsRefused) {
  g_wahlen = {5, 7};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  const std::string vorher = inhalt(datei());
  const fs::path nur = wurzel / "nurlesen";
  fs::create_directories(nur);
  fs::permissions(nur, fs::perms::owner_read | fs::perms::owner_exec);
  testhilfe::als_nutzer(wurzel, [&] {
    for (int eintrag : {9, 10}) {
      SCOPED_TRACE(eintrag);
      g_meldungen.clear();
      g_wahlen = {eintrag};
      g_texte = {nur.string()};
      EXPECT_EQ(VOREIN_A_DIALOG(), 0);
      EXPECT_EQ(g_meldungen,
                std::vector<std::string>{"Pfad nicht beschreibbar (keine Schreibberechtigung): " + nur.string()});
      EXPECT_EQ(inhalt(datei()), vorher);
      EXPECT_EQ(CSYSCH.projektpfad_std_laenge, 0);
      EXPECT_EQ(CSYSCH.variantenpfad_std_laenge, 0);
    }
  });
  fs::permissions(nur, fs::perms::owner_all);
}

// One plan per file acts at once: the next plan command takes the mode.
TEST_F(VoreinDialog, PlansPerFileActAtOnce) {
  g_wahlen = {11, 2};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(PROJEKTPFADE.plaene_je_datei, 1);
  EXPECT_EQ(zeilen(datei()).at(8).substr(0, 8), "       1");
  g_wahlen = {11, 0};  // aborted: stays
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(PROJEKTPFADE.plaene_je_datei, 1);
  g_wahlen = {11, 1};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(PROJEKTPFADE.plaene_je_datei, 0);
}

// The list files (entries 12 to 14): a file of the installation's user
// folder is kept by its name, any other file of the user's by its full
// path, each as it is named on the disk (a typed name comes upper-cased
// from the chooser); a file that is not there is said and asked again.
TEST_F(VoreinDialog, ListFilesMayBeTheUsersOwnAndAreKeptAsNamed) {
  schreiben(inst / "user" / "mlkopf.kop", "KOPF\n");
  schreiben(wurzel / "Eigene" / "Mein Kopf.kop", "MEIN\n");
  schreiben(wurzel / "Eigene" / "Matten2.mt", "\n");
  static std::deque<std::string> namen;
  static std::vector<std::int64_t> typen;
  static std::vector<std::string> vorgaben;
  kshell::DIALOG.qdatei = [](std::int64_t typ, std::string& n) {
    typen.push_back(typ);
    vorgaben.push_back(n);
    if (namen.empty()) return 1;
    n = namen.front();
    namen.pop_front();
    return 0;
  };
  const std::string eigen = (wurzel / "EIGENE").string() + "/";
  struct Fall {
    std::int64_t eintrag;
    std::deque<std::string> antworten;
    std::string* setting;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {13, {"MLKOPF.KOP"}, &VOREIN_A.mattenkopf, "mlkopf.kop"},
      {14, {eigen + "GIBTSNICHT.KOP", eigen + "MEIN KOPF.KOP"}, &VOREIN_A.stahlkopf,
       (wurzel / "Eigene" / "Mein Kopf.kop").string()},
      {12, {eigen + "matten2.MT"}, &VOREIN_A.mattenkatalog, (wurzel / "Eigene" / "Matten2.mt").string()},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eintrag);
    namen = f.antworten;
    typen.clear();
    g_meldungen.clear();
    g_wahlen = {f.eintrag};
    ASSERT_EQ(VOREIN_A_DIALOG(), 0);
    EXPECT_EQ(*f.setting, f.erwartet);
    EXPECT_EQ(typen.size(), f.antworten.size());
    EXPECT_EQ(g_meldungen.size(), f.antworten.size() - 1);
    EXPECT_GT(typen.front(), 0);  // the chooser keeps the folder
  }
  const auto z = zeilen(datei());
  EXPECT_EQ(z.at(10), "mlkopf.kop");
  EXPECT_EQ(z.at(11), (wurzel / "Eigene" / "Mein Kopf.kop").string());
  EXPECT_EQ(z.at(21), (wurzel / "Eigene" / "Matten2.mt").string());
  // The next time the chooser offers the file as kept; the readers find it.
  vorgaben.clear();
  g_wahlen = {14};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(vorgaben.at(0), VOREIN_A.stahlkopf);
  std::string pfad;
  EXPECT_EQ(kshell::listendatei_suchen(VOREIN_A.stahlkopf, pfad), 0);
  EXPECT_EQ(inhalt(kbase::native_path(pfad)), "MEIN\n");
  EXPECT_EQ(kshell::listendatei_suchen(VOREIN_A.mattenkopf, pfad), 0);
  EXPECT_EQ(inhalt(kbase::native_path(pfad)), "KOPF\n");
  EXPECT_EQ(kshell::listendatei_suchen(eigen + "GIBTSNICHT.KOP", pfad), 1);
}

TEST_F(VoreinDialog, PrinterColoursFollowTheScreenColoursIntoTheUsersFolder) {
  BFARBEN_CAD.rot[20] = 250, BFARBEN_CAD.gruen[20] = 250, BFARBEN_CAD.blau[20] = 250;
  BFARBEN_CAD.rot[21] = 3, BFARBEN_CAD.gruen[21] = 3, BFARBEN_CAD.blau[21] = 3;
  BFARBEN_CAD.rot[22] = 250, BFARBEN_CAD.gruen[22] = 250, BFARBEN_CAD.blau[22] = 100;
  fs::create_directories(daten / "winkalmo64");  // made at every start
  g_wahlen = {3, 2};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  // Beside the screen colours in the user's data folder, never into the
  // installation; read from there.
  EXPECT_TRUE(fs::exists(daten / "winkalmo64" / "PFARBEN.CAD"));
  EXPECT_FALSE(fs::exists(inst / "pfarben.cad"));
  EXPECT_EQ(kgks::stiftdatei(true), (daten / "winkalmo64" / "PFARBEN.CAD").string());
  std::int32_t r = 0, g = 0, b = 0;
  GKQPEN(20, r, g, b);
  EXPECT_EQ(r + g + b, 0);
  GKQPEN(21, r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
  GKQPEN(22, r, g, b);
  EXPECT_EQ(r, 250);
  EXPECT_EQ(b, 100);
  EXPECT_FALSE(fs::exists(datei()));  // the presets file is not written
}

// A pen or colour file that cannot be written whole (a quota): the file
// stays as it was, the entry ends with 1, and the colours in use are again
// those the file has, the screen's on the screen too.
TEST_F(VoreinDialog, ColoursThatCouldNotBeWrittenAreThoseTheFileHas) {
  const testhilfe::AlteDatei pen(daten / "winkalmo64" / "PFARBEN.CAD", std::string(3000, 'x'));
  const testhilfe::AlteDatei bild(daten / "winkalmo64" / "BFARBEN.CAD", std::string(3000, 'x'));
  GKSPEN(7, 1, 2, 3);
  BFARBEN_CAD.rot[21] = 3, BFARBEN_CAD.gruen[21] = 3, BFARBEN_CAD.blau[21] = 3;
  // 2 "Drucker-Farbpalette": pen 7 asked for new colours.
  kshell::DIALOG.farbe_fragen = [](int& r, int& g, int& b) {
    r = 90, g = 91, b = 92;
    return 0;
  };
  g_wahlen = {2, 7};
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return VOREIN_A_DIALOG(); }), 1);
  std::int32_t r = 0, g = 0, b = 0;
  GKQPEN(7, r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3}));
  // 3 "Druckerfarben wie Bildschirmfarben".
  g_wahlen = {3, 2};
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return VOREIN_A_DIALOG(); }), 1);
  GKQPEN(21, r, g, b);
  EXPECT_NE(r, 255);
  GKQPEN(7, r, g, b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(pen.jetzt(), pen.inhalt);
  // 1 "Bildschirm-Farbpalette" and 4 "WinKALMO-Farben": table and screen.
  const std::int64_t alt_rolle = BFARBEN_CAD.rot[975];
  kshell::HAKEN.farbdialog = [](int& r, int& g, int& b) {
    r = 11, g = 12, b = 13;
    return 0;
  };
  static int bildaufbau = 0;
  kshell::DIALOG.bildinit = [](std::int64_t) { ++bildaufbau; };
  kshell::DIALOG.bsattwahl = [](std::string_view, std::int64_t, std::int64_t& w) {
    w = 21;
    return 0;
  };
  g_wahlen = {1};
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return VOREIN_A_DIALOG(); }), 1);
  EXPECT_EQ(BFARBEN_CAD.rot[21], 3);
  EXPECT_EQ(W_PALETTE.e[21].rot, 3);
  EXPECT_EQ(bildaufbau, 1);
  g_wahlen = {4, 6, 0};
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return VOREIN_A_DIALOG(); }), 1);
  EXPECT_EQ(BFARBEN_CAD.rot[975], alt_rolle);
  EXPECT_EQ(W_PALETTE.e[975].rot, std::uint8_t(alt_rolle));
  EXPECT_EQ(bildaufbau, 2);
  EXPECT_EQ(bild.jetzt(), bild.inhalt);
  kshell::HAKEN.farbdialog = nullptr;
}

// The files of a language (here: "eng" with only its texts) are looked at
// before anything is read: a language without its command list is refused,
// and the language in use stays with all its commands. One whose files are
// there but fail to read is refused too, and the files of the language in
// use are read again. A complete one is taken and written.
TEST_F(VoreinDialog, ALanguageIsTakenOnlyWhenItsFolderHoldsWhatTheProgramNeeds) {
  const std::vector<std::string> dateien = {"MAKRO.CAD",       "MENUE.CAD", "menue-sys.cad", "toolbar-hor.cad",
                                            "toolbar-ver.cad", "TEXTE.CAD", "TEXTEFEM.CAD"};
  for (const auto& d : dateien) schreiben(deu / d, "\n");
  schreiben(deu / "KOMMANDO.CAD", kommando("ENDE", 1, 4) + "\n" + kommando("PLNEU", 3, 3) + "\n");
  schreiben(inst / "eng" / "TEXTE.CAD", "\n");
  static bool eng_kaputt = false;
  TEXTDATEIEN.leeren = [] {};
  TEXTDATEIEN.datei_lesen = [](const std::string& p) { return eng_kaputt && p.find("/eng/") != std::string::npos ? 1 : 0; };
  ASSERT_EQ(KOMMANDO_LES(), 0);
  ASSERT_EQ(KOMMANDOTABELLE.anzahl, 2);
  g_wahlen = {20, 2};
  EXPECT_EQ(VOREIN_A_DIALOG(), 1);
  EXPECT_EQ(g_meldungen,
            std::vector<std::string>{"Sprache nicht gewechselt, Datei fehlt: " + inst.string() + "/eng/KOMMANDO.CAD"});
  EXPECT_EQ(CSYSI4.sprache, 1);
  EXPECT_EQ(kshell::sprachordner(), inst.string() + "/deu\\");
  EXPECT_EQ(KOMMANDOTABELLE.anzahl, 2);
  EXPECT_FALSE(fs::exists(datei()));
  // All there, but the texts fail to read: the German files again.
  for (const auto& d : dateien) schreiben(inst / "eng" / d, "\n");
  schreiben(inst / "eng" / "KOMMANDO.CAD", kommando("END", 1, 4) + "\n");
  eng_kaputt = true;
  g_meldungen.clear();
  g_wahlen = {20, 2};
  EXPECT_EQ(VOREIN_A_DIALOG(), 1);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{"Sprache nicht gewechselt, Fehler beim Lesen ihrer Dateien"});
  EXPECT_EQ(CSYSI4.sprache, 1);
  EXPECT_EQ(KOMMANDOTABELLE.anzahl, 2);
  EXPECT_FALSE(fs::exists(datei()));
  eng_kaputt = false;
  g_wahlen = {20, 2};
  EXPECT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(CSYSI4.sprache, 2);
  EXPECT_EQ(KOMMANDOTABELLE.anzahl, 1);
  EXPECT_EQ(zeilen(datei()).at(18).substr(0, 8), "       2");
  TEXTDATEIEN = {};
}

TEST_F(VoreinDialog, PickApertureReachesTheKernel) {
  g_wahlen = {28};
  g_reelle = {0.005};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_DOUBLE_EQ(GKS_ARBEITSPLATZ.pickapertur, 0.005);
  EXPECT_EQ(zeilen(datei()).at(28).substr(0, 9), "   0.0050");
  GKS_ARBEITSPLATZ.pickapertur = 0.003;
}

TEST_F(VoreinDialog, ProjectTextAndPrefixAreCut) {
  g_wahlen = {15};
  g_texte = {std::string(100, 'p')};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(VOREIN_A.projekttext, std::string(80, 'p'));
  g_wahlen = {29};
  g_texte = {"plot_"};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(zeilen(datei()).at(29), "plot_");
}

// Entries that ask several questions change their settings only when all
// are answered: an abort of a later question keeps the earlier answers out
// of memory as well as out of the file.
TEST_F(VoreinDialog, AbortOfALaterQuestionKeepsEverySettingOfTheEntry) {
  struct Fall {
    const char* name;
    std::deque<std::int64_t> wahlen;
    std::deque<std::int64_t> fonts;
    std::deque<double> reelle;
  };
  const Fall faelle[] = {
      {"list fonts: second font aborted", {16}, {7}, {}},
      {"choice display: font aborted", {26, 2}, {}, {}},
      {"choice display: text factor aborted", {26, 2}, {5}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kshell::voreinstellungen_start();
    g_wahlen = f.wahlen;
    g_fonts = f.fonts;
    g_reelle = f.reelle;
    EXPECT_EQ(VOREIN_A_DIALOG(), 0);
    EXPECT_EQ(VOREIN_A.font_listenkopf, -1);
    EXPECT_EQ(VOREIN_A.font_liste, -1);
    EXPECT_EQ(CSYSI4.auswahl_anzeige, 1);
    EXPECT_EQ(CSYSI4.auswahl_font, 1003);
    EXPECT_DOUBLE_EQ(CSYSI4.auswahl_textfaktor, 1.0);
    EXPECT_FALSE(fs::exists(datei()));
  }
  // All three answered: all three taken and written.
  g_wahlen = {26, 1};
  g_fonts = {-1};
  g_reelle = {2.5};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(CSYSI4.auswahl_anzeige, 0);
  EXPECT_EQ(CSYSI4.auswahl_font, -1);
  EXPECT_EQ(zeilen(datei()).at(25).substr(0, 9), "   2.5000");
  // The next choice is shown so at once: a line, its panel font and height.
  EXPECT_EQ(kgks::VORGABEN.auswahl_anzeige, 0);
  EXPECT_EQ(kgks::VORGABEN.wahl_pick, 0);
  EXPECT_EQ(kdialog::WERTE.font_auswahltext, -1);
  EXPECT_DOUBLE_EQ(kdialog::WERTE.faktor_texthoehe_auswahl, 2.5);
}

// The laying unit redraws the plan after every completed choice (the same
// unit chosen again too), never after an abort; the redraw already labels
// in the unit chosen, and the plan's unit is the one offered (an abort
// keeps the presets' own).
TEST_F(VoreinDialog, LayingUnitRedrawsAfterEveryChoice) {
  static std::vector<std::int64_t> einheit_beim_zeichnen;
  einheit_beim_zeichnen.clear();
  kshell::DIALOG.planaus = [] {
    ++g_planaus;
    einheit_beim_zeichnen.push_back(MATTEN_VERLEGEART);
  };
  MATTEN_VERLEGEART = 0;
  g_wahlen = {23, 1};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_planaus, 1);
  EXPECT_TRUE(fs::exists(datei()));
  g_wahlen = {23, 0};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_planaus, 1);
  g_wahlen = {23, 2};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(MATTEN_VERLEGEART, 1);
  EXPECT_EQ(einheit_beim_zeichnen, (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(zeilen(datei()).at(9).substr(0, 8), "       1");
  // A plan read since brought centimetres: those are offered.
  MATTEN_VERLEGEART = 0;
  g_wahlen = {23, 0};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_vorwahl, 1);
  EXPECT_EQ(MATTEN_VERLEGEART, 0);
  // That abort left the presets' unit: the next change of another entry
  // keeps the unit chosen last in the file.
  EXPECT_EQ(VOREIN_A.verlegeeinheit, 1);
  g_wahlen = {22, 2};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(zeilen(datei()).at(9).substr(0, 8), "       1");
}

// The choice-menu picking mode acts on the choices at once, an abort
// leaves it.
TEST_F(VoreinDialog, PickingModeOfChoicesActsAtOnce) {
  g_wahlen = {7, 2};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(kdialog::WERTE.auswahlmodus, 2);
  EXPECT_EQ(zeilen(datei()).at(4).substr(0, 8), "       2");
  g_wahlen = {7, 0};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(kdialog::WERTE.auswahlmodus, 2);
  g_wahlen = {7, 1};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(kdialog::WERTE.auswahlmodus, 1);
}

// The drawing driver's bitmap folder follows only a folder that was taken
// and written; a missing folder or an abort leaves the driver's folder.
TEST_F(VoreinDialog, BitmapFolderReachesTheDriverOnlyWhenWritten) {
  const std::string vorher = kshell::P.bitmapordner;
  const std::string vorher_wahl = PROJEKTPFADE.bitmappfad;
  g_wahlen = {6};
  g_texte = {(wurzel / "gibtsnicht").string()};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{"Pfad existiert nicht"});
  EXPECT_EQ(kshell::P.bitmapordner, vorher);
  g_wahlen = {6};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);  // aborted
  EXPECT_EQ(kshell::P.bitmapordner, vorher);
  g_wahlen = {6};
  g_texte = {wurzel.string()};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(kshell::P.bitmapordner, wurzel.string() + "\\");
  EXPECT_EQ(PROJEKTPFADE.bitmappfad, wurzel.string() + "\\");
  kshell::P.bitmapordner = vorher;
  PROJEKTPFADE.bitmappfad = vorher_wahl;
}

}  // namespace
