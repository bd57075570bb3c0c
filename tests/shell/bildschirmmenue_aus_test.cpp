// The screen menu in the menu column, the command prompt's choices (menu
// entries, submenus, back entry, blank rows, menu help), the context
// commands of picks on elements and of clicks on empty drawing area, system
// command 10, and that generated lines go in at the read position of the
// type-ahead line in front of what was typed ahead.
#include "shell/bildschirmmenue_aus.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/system/fe_modell.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/bild_haken.h"
#include "dialogue/punkte.h"
#include "plans/massstab.h"
#include "plans/projekt.h"
#include "shell/bildschirmmenue.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"
#include "tests/graphics/schirmtest.h"

namespace {

using namespace schirmtest;

constexpr std::int64_t kZeile = 7;  // element row, also its segment

std::deque<std::string> g_antworten;

void eintrag(std::int64_t m, std::int64_t r, const std::string& label, const std::string& befehl,
             const std::string& lang = "") {
  kbase::put_fixed(MENUETABELLE.label[m][r], kMenueLabel, kbase::L1(label));
  kbase::put_fixed(MENUETABELLE.befehl[m][r], kMenueBefehl, kbase::L1(befehl));
  kbase::put_fixed(MENUETABELLE.langtext[m][r], kMenueLangtext, kbase::L1(lang));
  MENUETABELLE.zeilen[m] = std::max(MENUETABELLE.zeilen[m], r + 1);
}

std::string trim(std::string_view s) { return std::string(kbase::trim_right(s)); }

class Menuespalte : public ::testing::Test {
 protected:
  void SetUp() override {
    starten();
    kbase::set_fixed_clock({2026, 1, 2, 10, 0, 0, 0}, 1);
    kgks::VORGABEN.doppelklick = 0;
    kshell::menue_anmelden();
    kshell::KONTEXT = {};
    TEXTTABELLE_ETXT.anzahl = 0;
    TABLETT_MODUS = 0;
    PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
    MENUETABELLE.leeren();
    MENUETABELLE.hilfe = 0;
    kbase::put_fixed(MENUETABELLE.rueck_befehl, kMenueBefehl, kbase::L1("#LETZTES MENÜ"));
    eintrag(1, 0, "HAUPT", "");
    eintrag(1, 1, "LETZTES MENÜ", "#LETZTES MENÜ");
    eintrag(1, 2, "Linie", "LINIE 1", "Linie zeichnen");
    eintrag(1, 3, "Unter", ">UNTER");
    eintrag(1, 4, "", "");
    eintrag(1, 5, "Fehlt", ">NIRGENDS");
    eintrag(2, 0, "UNTER", "");
    eintrag(2, 1, "LETZTES MENÜ", "#LETZTES MENÜ");
    eintrag(2, 2, "Kreis", "KREIS");
    MENUETABELLE.anzahl = 2;
    MENUETABELLE.aktuell = 1;
    KOMMANDOZEILE.setzen("");
    g_antworten.clear();
    kshell::DIALOG.bstext = [](std::string_view, std::string& t, std::int64_t) {
      if (g_antworten.empty()) return 1;
      t = kbase::pad(g_antworten.front(), t.size());
      g_antworten.pop_front();
      return 0;
    };
    kshell::DIALOG.bsname = [](std::string_view, std::string& t, std::int64_t) {
      if (g_antworten.empty()) return 1;
      t = g_antworten.front();
      g_antworten.pop_front();
      return 0;
    };
    // Segment 7 (element row 7): a horizontal line through the world
    // (0..20, 5), drawn in scale 1.
    GSELNT(1);
    GCRSG(kZeile);
    GSSGP(kZeile, 0.5);
    const double x[2] = {0, 20}, y[2] = {5, 5};
    GPL(2, x, y);
    GCLSG();
    element(kZeile, 30, 1);
    FE_MODELL.FE_MODELLART = 0;
    vorgaben = ATT_VOREINSTELLUNG;
  }
  ATT_VOREINSTELLUNG_t vorgaben;
  void TearDown() override {
    ATT_VOREINSTELLUNG = vorgaben;
    for (std::int64_t r : {kZeile, kZeile + 1})
      for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(r, c) = 0;
    FE_MODELL.FE_MODELLART = -1;
    PROJEKTPFADE.projektdatei.clear();
    MENUETABELLE.leeren();
    MENUETABELLE.hilfe = 0;
    kshell::DIALOG = {};
    kshell::KONTEXT = {};
    KOMMANDOZEILE.setzen("");
    TABLETT_MODUS = 0;
    kbase::use_system_clock();
    ende();
  }
  // An element of a type drawn in scale `massstab` (digit 6 of its word).
  static void element(std::int64_t zeile, std::int64_t typ, std::int64_t massstab) {
    E_FELD.I(zeile, 1) = typ;
    E_FELD.I(zeile, 2) = massstab * 100000 + 4321;
  }
  // Device point of menu line n, in the middle of the column.
  static std::pair<int, int> menuezeile(int n) {
    const auto& B = GKS_BILDSCHIRM;
    const double zh = std::lround(B.ch + B.g);
    return {int((B.menue[0] + B.menue[1]) / 2), int(B.menue[3] - B.b - (n - 1) * zh - zh / 2)};
  }
  static std::pair<int, int> dc(double x, double y) {
    double xd = 0, yd = 0;
    GKWCDC(x, y, xd, yd, 1, 1);
    return {int(std::lround(xd)), int(std::lround(yd))};
  }
  // The texts drawn into the menu column, top to bottom.
  static std::vector<Text> menuetexte() {
    std::vector<Text> v;
    const auto& B = GKS_BILDSCHIRM;
    // Below the status panel, whose texts may reach over the menu column.
    gint x6 = 0, y6 = 0;
    GKTXPT(6, 1, x6, y6);
    const int unter_status = kH - 1 - int(y6 + 15);
    for (const Text& t : texte())
      if (t.x > B.menue[0] && t.x < B.menue[1] && t.y > unter_status && !kbase::trim_right(t.text).empty())
        v.push_back(t);
    return v;
  }
  static std::string meldungen() {
    std::string s;
    for (const Text& t : texte()) s += t.text + "|";
    return s;
  }
  static std::string letzte_eingabe() {
    char p[kEditpuffer];
    gint n = 0;
    GKHGET(1, p, n);
    return std::string(p, std::size_t(n));
  }
  static std::string zeile() { return KOMMANDOZEILE.belegt(); }
};

TEST_F(Menuespalte, MenuRowsInTheirColoursAndOnlyThoseThatFit) {
  texte().clear();
  MENUAUS();
  const std::vector<Text> t = menuetexte();
  struct Fall {
    const char* text;
    int farbe;
  } erwartet[] = {{"HAUPT", 979}, {"LETZTES MENÜ", 977}, {"Linie", 978}, {"Unter", 977}, {"Fehlt", 977}};
  ASSERT_EQ(t.size(), std::size(erwartet));
  for (std::size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].text, kbase::L1(erwartet[i].text)) << i;
    EXPECT_EQ(t[i].farbe, farbe(erwartet[i].farbe)) << i;
    if (i > 0) { EXPECT_GT(t[i].y, t[i - 1].y); }
  }
  // The blank row 5 keeps its place: "Fehlt" lies two line heights below "Unter".
  EXPECT_EQ(t[4].y - t[3].y, 2 * (t[3].y - t[2].y));

  // The screen build draws the side menu again.
  texte().clear();
  std::int32_t modus = 0;
  BILDINIT(modus);
  std::vector<std::string> neu;
  for (const Text& t : menuetexte())
    if (t.farbe == farbe(979) || t.farbe == farbe(978) || t.farbe == farbe(977)) neu.push_back(t.text);
  EXPECT_EQ(neu, (std::vector<std::string>{"HAUPT", kbase::L1("LETZTES MENÜ"), "Linie", "Unter", "Fehlt"}));

  // A menu longer than the column: only the lines that fit, from the top.
  for (int r = 1; r < kMenuezeilenMax; ++r) eintrag(2, r, "Z" + std::to_string(r + 1), "KREIS");
  MENUETABELLE.aktuell = 2;
  texte().clear();
  MENUAUS();
  double r[4], cw = 0, ch = 0, g = 0;
  GKMENR(r);
  GKTXMT(cw, ch, g);
  const auto passen = std::size_t((std::lround(r[3] - r[2]) + 1) / std::lround(ch + g));
  ASSERT_LT(passen, std::size_t(kMenuezeilenMax));
  const std::vector<Text> lang = menuetexte();
  ASSERT_EQ(lang.size(), passen);
  EXPECT_EQ(lang.back().text, "Z" + std::to_string(passen));
}

TEST_F(Menuespalte, PickOnEachKindOfMenuEntry) {
  struct Fall {
    const char* name;
    int zeile;
    std::int64_t hilfe;
    int status;               // of KOMMANDO_EINGABE (1: it waited again and ran dry)
    const char* kommando;     // the line afterwards
    std::int64_t menue;       // current menu afterwards
    int pieps;
    const char* meldung;
  } faelle[] = {
      {"command", 3, 0, 0, "LINIE 1", 1, 0, nullptr},
      {"submenu", 4, 0, 1, "", 2, 0, nullptr},
      {"unknown submenu", 6, 0, 1, "", 1, 0, nullptr},
      {"blank row", 5, 0, 1, "", 1, 1, nullptr},
      {"below the entries", 9, 0, 1, "", 1, 0, nullptr},
      {"first entry", 1, 0, 1, "", 1, 1, nullptr},
      {"first entry, menu help on", 1, 1, 1, "", 1, 1, "Menu help not implemented"},
      {"back entry", 2, 0, 1, "", 1, 0, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    MENUETABELLE.aktuell = 1;
    MENUETABELLE.hilfe = f.hilfe;
    KOMMANDOZEILE.setzen("");
    texte().clear();
    pieps() = 0;
    kshell::warteschlange().clear();
    const auto p = menuezeile(f.zeile);
    klick(1, p.first, p.second);
    EXPECT_EQ(KOMMANDO_EINGABE(), f.status);
    EXPECT_EQ(zeile(), f.kommando);
    EXPECT_EQ(MENUETABELLE.aktuell, f.menue);
    // The Esc that ends a dry script does not beep.
    EXPECT_EQ(pieps(), f.pieps);
    if (f.meldung) { EXPECT_NE(meldungen().find(f.meldung), std::string::npos) << meldungen(); }
    if (f.status == 0) { EXPECT_EQ(letzte_eingabe(), f.kommando); }
  }
}

TEST_F(Menuespalte, SubmenuIsDrawnAndBackEntryReturnsThroughTheHistory) {
  // Into the submenu and straight back.
  const auto unter = menuezeile(4), zurueck = menuezeile(2), kreis = menuezeile(3);
  texte().clear();
  klick(1, unter.first, unter.second);
  klick(1, zurueck.first, zurueck.second);
  klick(1, unter.first, unter.second);
  klick(1, kreis.first, kreis.second);
  EXPECT_EQ(KOMMANDO_EINGABE(), 0);
  EXPECT_EQ(zeile(), "KREIS");
  EXPECT_EQ(MENUETABELLE.aktuell, 2);
  std::vector<std::string> koepfe;
  for (const Text& t : menuetexte())
    if (t.farbe == farbe(979)) koepfe.push_back(t.text);
  EXPECT_EQ(koepfe, (std::vector<std::string>{"UNTER", "HAUPT", "UNTER"}));

  // The back entry of the first menu after start: history slot 20 is empty
  // (menu 1).
  MENUETABELLE.leeren();
  eintrag(1, 0, "HAUPT", "");
  eintrag(1, 1, "LETZTES MENÜ", "#LETZTES MENÜ");
  eintrag(2, 0, "UNTER", "");
  MENUETABELLE.anzahl = 2;
  MENUETABELLE.verlauf[kMenueVerlauf] = 0;
  klick(1, zurueck.first, zurueck.second);
  EXPECT_EQ(KOMMANDO_EINGABE(), 1);
  EXPECT_EQ(MENUETABELLE.aktuell, 1);
  EXPECT_EQ(MENUETABELLE.verlauf_pos, kMenueVerlauf);
}

TEST_F(Menuespalte, GeneratedLinesGoInFrontOfWhatWasTypedAhead) {
  // Something typed ahead and not yet read, behind a part already read.
  auto vorher = [] {
    KOMMANDOZEILE.setzen("alt hmeldung x 0");
    KOMMANDOZEILE.lesepos = 5;
  };
  const auto linie = menuezeile(3), el = dc(12, 5);
  vorher();
  klick(1, linie.first, linie.second);
  ASSERT_EQ(KOMMANDO_EINGABE(), 0);
  EXPECT_EQ(zeile(), "alt LINIE 1 hmeldung x 0");
  EXPECT_EQ(KOMMANDOZEILE.lesepos, 5);

  vorher();
  klick(1, el.first, el.second);
  ASSERT_EQ(KOMMANDO_EINGABE(), 0);
  EXPECT_EQ(zeile(), "alt liaddieren hmeldung x 0");

  vorher();
  kshell::tippen("linie 7\r", 0);
  ASSERT_EQ(KOMMANDO_EINGABE(), 0);
  EXPECT_EQ(zeile(), "alt linie 7 hmeldung x 0");

  // A line that was used up is replaced.
  KOMMANDOZEILE.setzen("fertig");
  KOMMANDOZEILE.lesepos = 8;
  klick(1, linie.first, linie.second);
  ASSERT_EQ(KOMMANDO_EINGABE(), 0);
  EXPECT_EQ(zeile(), "LINIE 1");
  EXPECT_EQ(KOMMANDOZEILE.lesepos, 1);
}

TEST_F(Menuespalte, PicksOnAnElementAndClicksOnEmptyArea) {
  kgks::VORGABEN.doppelklick = 20;
  const auto el = dc(12, 5), leer = dc(12, 8);
  struct Fall {
    const char* name;
    std::pair<int, int> p;
    std::vector<int> knoepfe;
    const char* kommando;  // beginning of the line
    const char* meldung;
  } faelle[] = {
      {"click", el, {1}, "liaddieren", nullptr},
      {"right click", el, {3}, "liaendern 7 ", nullptr},
      {"double click", el, {1, 1}, "attribut 4 7 ", nullptr},
      {"double right click", el, {3, 3}, "attribut 3 1 7 ", nullptr},
      {"double click on empty area", leer, {1, 1}, "loeschen 1", "löschen"},
      {"double right click on empty area", leer, {3, 3}, "zurueck", "letzter Planzustand"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    KOMMANDOZEILE.setzen("");
    texte().clear();
    kshell::warteschlange().clear();
    for (int k : f.knoepfe) klick(k, f.p.first, f.p.second);
    ASSERT_EQ(KOMMANDO_EINGABE(), 0);
    const std::string z = zeile();
    EXPECT_EQ(z.rfind(f.kommando, 0), 0u) << z;
    if (f.meldung) { EXPECT_NE(meldungen().find(kbase::L1(f.meldung)), std::string::npos) << meldungen(); }
    // The pick point (or the clicked point) starts the next pick.
    const double x = kdialog::PLANSICHT.start_pick[0], y = kdialog::PLANSICHT.start_pick[1];
    EXPECT_NEAR(x, 12, 0.05);
    EXPECT_NEAR(y, f.p == el ? 5 : 8, 0.05);
    // Change and attribute lines carry row, pick identifier and the point.
    if (z.find(" 7 ") != std::string::npos) {
      long row = 0, pick = 0;
      double px = 0, py = 0;
      const std::string rest = z.substr(z.find(" 7 "));
      ASSERT_EQ(std::sscanf(rest.c_str(), "%ld %ld %lf %lf", &row, &pick, &px, &py), 4) << z;
      EXPECT_EQ(row, kZeile);
      EXPECT_NEAR(px, 12, 0.05);
      EXPECT_NEAR(py, 5, 0.05);
    }
  }
  // Without a plan the click on empty area is refused and the input goes on.
  kdb::plan_name_setzen("");
  KOMMANDOZEILE.setzen("");
  kshell::warteschlange().clear();
  klick(1, leer.first, leer.second);
  klick(1, leer.first, leer.second);
  EXPECT_EQ(KOMMANDO_EINGABE(), 1);
  EXPECT_EQ(zeile(), "");
}

TEST_F(Menuespalte, ContextCommandsByClass) {
  struct Fall {
    std::int64_t code, typ, fe_art;
    int status;
    const char* zeile;  // nullptr: not checked beyond the status
  } faelle[] = {
      {-2, 30, 0, 0, "liaddieren"},
      {-2, 10, 0, 0, "maaddieren"},
      {-2, 220, 0, 0, "fwlager"},
      {-2, 310, 0, 0, "peaddieren"},
      {-2, 310, 1, 0, "pesaddieren"},
      {-2, 330, 1, 0, "ppsaddieren"},
      {-2, 340, 1, 0, "pbaddieren"},
      {-2, 350, 0, 1, ""},
      {-2, 400, 0, 1, ""},
      {-2, 250, 0, 0, ""},
      {-2, 550, 0, 1, ""},
      {-3, 10, 0, 1, ""},
      {-3, 20, 0, 0, "kaaendern"},
      {-3, 200, 0, 0, ""},
      {-3, 250, 0, 0, ""},
      {-3, 420, 0, 0, ""},
      {-3, 360, 0, 1, ""},
      {-3, 560, 0, 1, ""},
      {-3, 40, 0, 0, "bmaendern 1 8 3      2.50000000     -1.25000000"},
      {-3, 540, 0, 0, "wsaendern 8 3      2.50000000     -1.25000000"},
      {-3, 320, 1, 0, "pesaendern 2 1 8 3      2.50000000     -1.25000000"},
      {-3, 320, 0, 0, "peaendern 2 1 8 3      2.50000000     -1.25000000"},
      {-4, 360, 0, 0, "attribut 4 8 3      2.50000000     -1.25000000"},
      {-5, 10, 0, 0, "attribut 3 1 8 3      2.50000000     -1.25000000"},
      {-6, 30, 0, 1, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.code) + " " + std::to_string(f.typ));
    element(kZeile + 1, f.typ, 1);
    // The model kind's own word; the FE stamp beside it in the header
    // says nothing about the model.
    FE_MODELL.FE_MODELLART = f.fe_art;
    kdb::kopf_setzen_i8(236, 1 - f.fe_art);
    std::string b = "alt";
    EXPECT_EQ(kshell::kontextbefehl(f.code, kZeile + 1, 3, 2.5, -1.25, b), f.status);
    EXPECT_EQ(b, f.zeile);
  }
  // Only the command text goes into the history.
  element(kZeile + 1, 540, 1);
  std::string b;
  kshell::kontextbefehl(-3, kZeile + 1, 3, 2.5, -1.25, b);
  EXPECT_EQ(letzte_eingabe(), "wsaendern");
  // Coordinates too wide for eight decimals in 15 characters keep their
  // value in the exponent form.
  kshell::kontextbefehl(-4, kZeile + 1, 3, -123456789.5, 0.5, b);
  EXPECT_EQ(b, "attribut 4 8 3 -0.12345679E+09      0.50000000");
}

// The context commands take their command word from the command table:
// the command (group, number) that draws or changes the class, hidden names
// skipped; a class whose command the table lacks keeps its built-in word.
TEST_F(Menuespalte, ContextCommandsAreTheCommandsOfTheCommandTable) {
  const KOMMANDOTABELLE_t alt = KOMMANDOTABELLE;
  struct Eintrag {
    const char* name;
    std::int64_t gruppe, nummer;
  } tabelle[] = {{"%VERSTECKT", 17, 1}, {"SCHRAFFUR", 17, 1}, {"SFAENDERN", 17, 2}, {"TEXT", 18, 1},
                 {"TXAENDERN", 18, 3}, {"BEMASSUNG", 14, 1}, {"BMAENDERN", 14, 2}, {"KREIS", 15, 1},
                 {"PARAMETER", 6, 4}, {"VARIANTEAENDERN", 6, 3}, {"KANTE", 12, 1}};
  KOMMANDOTABELLE = KOMMANDOTABELLE_t{};
  for (const Eintrag& e : tabelle) {
    const std::int64_t i = ++KOMMANDOTABELLE.anzahl;
    kbase::put_fixed(KOMMANDOTABELLE.name[i], kKommandoname, e.name);
    KOMMANDOTABELLE.gruppe[i] = e.gruppe;
    KOMMANDOTABELLE.nummer[i] = e.nummer;
  }
  struct Fall {
    std::int64_t code, typ;
    const char* zeile;
  } faelle[] = {
      {-2, 60, "SCHRAFFUR"},
      {-3, 60, "SFAENDERN 8 3      2.50000000     -1.25000000"},
      {-2, 70, "TEXT"},
      {-2, 40, "BEMASSUNG"},
      {-3, 40, "BMAENDERN 1 8 3      2.50000000     -1.25000000"},
      {-2, 50, "KREIS"},
      {-2, 100, "PARAMETER"},
      {-3, 100, "VARIANTEAENDERN 8 3      2.50000000     -1.25000000"},
      // Not in this table: the built-in words.
      {-2, 90, "eladdieren"},
      {-3, 50, "kraendern 8 3      2.50000000     -1.25000000"},
      {-2, 110, "bfaddieren"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.code) + " " + std::to_string(f.typ));
    element(kZeile + 1, f.typ, 1);
    std::string b;
    EXPECT_EQ(kshell::kontextbefehl(f.code, kZeile + 1, 3, 2.5, -1.25, b), 0);
    EXPECT_EQ(b, f.zeile);
  }
  // The edge's method follows the command word.
  kshell::KONTEXT.kales = [](std::int64_t, std::int64_t p[2], double x[2], double y[2]) {
    p[0] = 1, p[1] = 2;
    x[0] = 0, y[0] = 2, x[1] = 5, y[1] = 2;
    return 0;
  };
  element(kZeile + 1, 20, 1);
  std::string b;
  EXPECT_EQ(kshell::kontextbefehl(-2, kZeile + 1, 1, 0, 0, b), 0);
  EXPECT_EQ(b, "KANTE 2");
  EXPECT_EQ(letzte_eingabe(), "KANTE 2");
  kshell::KONTEXT.kales = nullptr;
  KOMMANDOTABELLE = alt;
}

TEST_F(Menuespalte, AddLikeAnEdgeFollowsItsDirectionAndSetsThePresets) {
  struct Fall {
    double x0, y0, x1, y1;
    const char* befehl;
  } faelle[] = {
      {0, 2, 5, 2.0009, "kaaddieren 2"},
      {1, 0, 1.0005, 4, "kaaddieren 3"},
      {0, 0, 3, 4, "kaaddieren 1"},
  };
  static Fall aktuell;
  kshell::KONTEXT.kales = [](std::int64_t, std::int64_t p[2], double x[2], double y[2]) {
    p[0] = 1, p[1] = 2;
    x[0] = aktuell.x0, y[0] = aktuell.y0, x[1] = aktuell.x1, y[1] = aktuell.y1;
    return 0;
  };
  element(kZeile + 1, 20, 1);
  for (const Fall& f : faelle) {
    aktuell = f;
    std::string b;
    EXPECT_EQ(kshell::kontextbefehl(-2, kZeile + 1, 1, 0, 0, b), 0);
    EXPECT_EQ(b, f.befehl);
  }
  // The edge's attribute word became the preset of the edges.
  std::int64_t wort = 0, f = 0, fe = 0, k = 0, u = 0;
  double h = 0, e = 0, s = 0;
  ATT_VOREINST(3, 20, wort, h, e, s, f, fe, k, u);
  EXPECT_EQ(wort, E_FELD.I(kZeile + 1, 2));
  // An edge whose end points cannot be read: nothing to do.
  kshell::KONTEXT.kales = [](std::int64_t, std::int64_t*, double*, double*) { return 1; };
  std::string b;
  EXPECT_EQ(kshell::kontextbefehl(-2, kZeile + 1, 1, 0, 0, b), 1);
  kshell::KONTEXT.kales = nullptr;
  EXPECT_EQ(kshell::kontextbefehl(-2, kZeile + 1, 1, 0, 0, b), 1);

  // A text element hands its text values to the text presets.
  const std::int64_t fort = kZeile + 2;
  element(kZeile + 1, 70, 1);
  E_FELD.R(kZeile + 1, 2) = 0.35;
  E_FELD.I(kZeile + 1, 10) = std::bit_cast<std::int64_t>(0.75);
  E_FELD.I(kZeile + 1, 4) = fort;
  E_FELD.I(fort, 7) = 1004;
  E_FELD.I(fort, 8) = 1;
  EXPECT_EQ(kshell::kontextbefehl(-2, kZeile + 1, 1, 0, 0, b), 0);
  EXPECT_EQ(b, "txaddieren");
  EXPECT_DOUBLE_EQ(ATT_VOREINSTELLUNG.hoehe, 0.35);
  EXPECT_DOUBLE_EQ(ATT_VOREINSTELLUNG.expansion, 0.75);
  EXPECT_EQ(ATT_VOREINSTELLUNG.font, 1004);
  EXPECT_EQ(ATT_VOREINSTELLUNG.fett, 1);
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(fort, c) = 0;
}

TEST_F(Menuespalte, ElementOfAnotherScaleSwitchesTheScaleFirst) {
  // Scale 3: 1:25, the world (0..20) x (0..10) of scale 1 in its own units.
  kplan::nenner(1) = 100;
  kplan::nenner(3) = 25;
  kplan::viewport[3] = kplan::viewport[1];
  kplan::fx0(3) = 0, kplan::fx1(3) = 5, kplan::fy0(3) = 0, kplan::fy1(3) = 2.5;
  const auto viewport = kplan::viewport;
  GSWN(3, 0, 5, 0, 2.5);
  const double* v = GKS_TRANSFORMATION.viewport[1];
  GSVP(3, v[0], v[1], v[2], v[3]);
  element(kZeile, 30, 3);
  ASSERT_EQ(kplan::aktueller_massstab(), 1);
  texte().clear();
  const auto el = dc(12, 5);
  klick(3, el.first, el.second);
  ASSERT_EQ(KOMMANDO_EINGABE(), 0);
  EXPECT_EQ(kplan::aktueller_massstab(), 3);
  EXPECT_NE(meldungen().find(kbase::L1("Achtung: Aktueller Maßstab wurde umgestellt auf 1:25.0")),
            std::string::npos)
      << meldungen();
  // The pick point is given in the units of the element's scale.
  long row = 0, pick = 0;
  double x = 0, y = 0;
  const std::string z = zeile();
  ASSERT_EQ(std::sscanf(z.c_str(), "liaendern %ld %ld %lf %lf", &row, &pick, &x, &y), 4) << z;
  EXPECT_NEAR(x, 3, 0.02);
  EXPECT_NEAR(y, 1.25, 0.02);

  // No plan: the context command is refused.
  kdb::plan_name_setzen("");
  std::string b;
  EXPECT_EQ(kshell::kontextbefehl(-2, kZeile, 1, 0, 0, b), 1);
  kplan::viewport = viewport;
  kplan::rahmen_da[3] = false;
}

TEST_F(Menuespalte, ReadingAScreenMenuFile) {
  const auto ordner = gkstest::ordner();
  {
    std::ofstream f(ordner / "EIGEN.CAD", std::ios::binary);
    f << kbase::pad("EIGENES", 25) << "\r\n" << kbase::pad("Rechteck", 25) + kbase::pad("RECHTECK", 20) << "\r\n";
  }
  // A missing file: the message names it, result 1, the menu column
  // untouched.
  g_antworten = {(ordner / "FEHLT").string()};
  texte().clear();
  EXPECT_EQ(kshell::menuedatei_waehlen(), 1);
  EXPECT_NE(meldungen().find("Datei existiert nicht: " + (ordner / "FEHLT.CAD").string()), std::string::npos)
      << meldungen();
  EXPECT_TRUE(menuetexte().empty());
  // A damaged one: refused with its line and column (a comment of 5000
  // characters before them costs nothing), nothing taken, the column as it
  // was.
  std::ofstream(ordner / "KAPUTT.CAD", std::ios::binary) << kbase::pad("NEU", 25) << "\r\n%" << std::string(5000, 'x')
                                                          << "\r\nLinie\tLINIE\r\n";
  const std::int64_t anzahl = MENUETABELLE.anzahl;
  g_antworten = {(ordner / "KAPUTT").string()};
  texte().clear();
  EXPECT_EQ(kshell::menuedatei_waehlen(), 1);
  EXPECT_NE(meldungen().find(kbase::L1("Menüdatei nicht gelesen, Fehler in Zeile 3, Spalte 6 (Tabulator): ") +
                             (ordner / "KAPUTT.CAD").string()),
            std::string::npos)
      << meldungen();
  EXPECT_EQ(MENUETABELLE.anzahl, anzahl);
  EXPECT_TRUE(menuetexte().empty());
  // A name the file-name check refuses is asked for again.
  g_antworten = {"C:BAD", (ordner / "EIGEN").string()};
  texte().clear();
  EXPECT_EQ(kshell::menuedatei_waehlen(), 0);
  EXPECT_TRUE(g_antworten.empty());
  EXPECT_EQ(MENUETABELLE.anzahl, 3);
  ASSERT_FALSE(menuetexte().empty());
  EXPECT_EQ(menuetexte().front().text, "HAUPT");
  // In tablet mode the menu is read but not drawn; a cancelled name does
  // nothing.
  TABLETT_MODUS = 2;
  g_antworten = {(ordner / "EIGEN").string()};
  texte().clear();
  EXPECT_EQ(kshell::menuedatei_waehlen(), 0);
  EXPECT_EQ(MENUETABELLE.anzahl, 4);
  EXPECT_TRUE(menuetexte().empty());
  g_antworten.clear();
  EXPECT_EQ(kshell::menuedatei_waehlen(), 0);
  EXPECT_EQ(MENUETABELLE.anzahl, 4);
}

}  // namespace

namespace {

// System command 11 asks again while the file-name check refuses the name
// (a drive letter without a backslash), instead of failing on it.
TEST_F(Menuespalte, MacroFileNameIsAskedForAgainWhileRefused) {
  const auto ordner = gkstest::ordner();
  std::ofstream(ordner / "MAK.CAD", std::ios::binary) << "GRUSS\r\nHMELDUNG \"Hallo\" 0\r\n\r\n";
  MAKROTABELLE.anzahl = 0;
  KOMMANDOZEILE.setzen("C:FALSCH " + (ordner / "MAK").string());
  texte().clear();
  EXPECT_EQ(MAKRODATEI_WAHL(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 1);
  EXPECT_EQ(trim(MAKROTABELLE.name_von(1)), "GRUSS");
  KOMMANDOZEILE.setzen((ordner / "FEHLT").string());
  EXPECT_EQ(MAKRODATEI_WAHL(), 1);
  EXPECT_NE(meldungen().find("Datei existiert nicht: " + (ordner / "FEHLT.CAD").string()), std::string::npos);
  // A damaged one is refused with its line, nothing of it taken.
  std::ofstream(ordner / "BIN.CAD", std::ios::binary) << std::string("A\0B\nC\nD\n", 8);
  KOMMANDOZEILE.setzen((ordner / "BIN").string());
  texte().clear();
  EXPECT_EQ(MAKRODATEI_WAHL(), 1);
  EXPECT_NE(meldungen().find("Makrodatei nicht gelesen, Fehler in Zeile 1, Spalte 2 (Steuerzeichen): " +
                             (ordner / "BIN.CAD").string()),
            std::string::npos)
      << meldungen();
  EXPECT_EQ(MAKROTABELLE.anzahl, 1);
  MAKROTABELLE.anzahl = 0;
}

}  // namespace

namespace {

// The pointer on a menu entry shows the entry's long text.
TEST_F(Menuespalte, PointerOnAnEntryShowsItsLongText) {
  texte().clear();
  const auto p = menuezeile(3);
  bewegung(p.first, p.second);
  EXPECT_EQ(KOMMANDO_EINGABE(), 1);
  EXPECT_NE(meldungen().find("|Linie zeichnen|"), std::string::npos) << meldungen();
}

// A pick on an element whose class has no change command gives a blank
// line: the interpreter reports that no command was found.
TEST_F(Menuespalte, PickWithoutCommandIsReportedAsNotFound) {
  E_FELD.I(kZeile, 1) = 250;
  const auto el = dc(12, 5);
  klick(3, el.first, el.second);
  texte().clear();
  std::int32_t modus = 99;
  KOMMANDO_SCHLEIFE(modus);
  EXPECT_NE(meldungen().find("Kommando/Makro ist nicht eindeutig oder nicht vorhanden!"), std::string::npos)
      << meldungen();
  EXPECT_EQ(zeile(), "");
}

}  // namespace
