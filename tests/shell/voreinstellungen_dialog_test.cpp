// The presets dialog: a change is written at once, a missing folder is not,
// printer colours follow the screen colours, a failed language reload ends
// with 1.
#include <deque>

#include "core/base/fixtext.h"
#include "core/system/dialog_haken.h"
#include "dialogue/bild_haken.h"
#include "graphics/bild_haken.h"
#include "graphics/farben.h"
#include "graphics/gks.h"
#include "platform/dienste.h"
#include "shell/dialog_zugang.h"
#include "shell/voreinstellungen.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

std::deque<std::int64_t> g_wahlen;
std::deque<std::string> g_texte;
std::vector<std::string> g_meldungen;
std::deque<std::int64_t> g_fonts;  // answers of the font list (empty: aborted)
std::deque<double> g_reelle;       // answers of the real prompts (empty: aborted)
int g_planaus = 0;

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
  }
  void TearDown() override {
    fs::current_path(alt_ordner);
    kshell::DIALOG = {};
    kdialog::HAKEN.out24 = nullptr;
    kshell::voreinstellungen_start();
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

TEST_F(VoreinDialog, MissingProjectFolderIsReportedAndNotWritten) {
  g_wahlen = {9};
  g_texte = {(wurzel / "gibtsnicht").string()};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{"Pfad existiert nicht"});
  EXPECT_FALSE(fs::exists(datei()));
  g_wahlen = {9};
  g_texte = {wurzel.string()};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(zeilen(datei()).at(6), wurzel.string() + "\\");
  EXPECT_EQ(CSYSCH.projektpfad_std_laenge, std::int64_t(wurzel.string().size() + 1));
}

TEST_F(VoreinDialog, PrinterColoursFollowTheScreenColours) {
  BFARBEN_CAD.rot[20] = 250, BFARBEN_CAD.gruen[20] = 250, BFARBEN_CAD.blau[20] = 250;
  BFARBEN_CAD.rot[21] = 3, BFARBEN_CAD.gruen[21] = 3, BFARBEN_CAD.blau[21] = 3;
  BFARBEN_CAD.rot[22] = 250, BFARBEN_CAD.gruen[22] = 250, BFARBEN_CAD.blau[22] = 100;
  // The pen file goes to the font folder of the kernel: a temporary one here.
  const std::string fonts = (inst / "fonts").string() + "/";
  fs::create_directories(inst / "fonts");
  const std::string alt(GKS_ARBEITSPLATZ.fontordner, std::size_t(GKS_ARBEITSPLATZ.fontordner_laenge));
  kbase::put_fixed(GKS_ARBEITSPLATZ.fontordner, sizeof GKS_ARBEITSPLATZ.fontordner, fonts);
  GKS_ARBEITSPLATZ.fontordner_laenge = gint(fonts.size());
  g_wahlen = {3, 2};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  kbase::put_fixed(GKS_ARBEITSPLATZ.fontordner, sizeof GKS_ARBEITSPLATZ.fontordner, alt);
  GKS_ARBEITSPLATZ.fontordner_laenge = gint(alt.size());
  EXPECT_TRUE(fs::exists(inst / "fonts" / "pfarben.cad"));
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

TEST_F(VoreinDialog, LanguageWhoseFilesAreMissingEndsWithOne) {
  g_wahlen = {20, 2};
  EXPECT_EQ(VOREIN_A_DIALOG(), 1);
  EXPECT_EQ(CSYSI4.sprache, 2);
  EXPECT_EQ(kshell::sprachordner(), inst.string() + "/eng\\");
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
// unit chosen again too), never after an abort.
TEST_F(VoreinDialog, LayingUnitRedrawsAfterEveryChoice) {
  g_wahlen = {23, 1};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_planaus, 1);
  EXPECT_TRUE(fs::exists(datei()));
  g_wahlen = {23, 0};
  ASSERT_EQ(VOREIN_A_DIALOG(), 0);
  EXPECT_EQ(g_planaus, 1);
}

// The drawing driver's bitmap folder follows only a folder that was taken
// and written; a missing folder or an abort leaves the driver's folder.
TEST_F(VoreinDialog, BitmapFolderReachesTheDriverOnlyWhenWritten) {
  const std::string vorher = kshell::P.bitmapordner;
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
  kshell::P.bitmapordner = vorher;
}

}  // namespace
