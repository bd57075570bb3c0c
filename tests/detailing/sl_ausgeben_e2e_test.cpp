// The schedule output command in the running program, on a plan that a
// generator written in C built through the exported reinforcement
// interface: the lists printed into PDF files (their text and page counts)
// and drawn into the plan at 1:50 (the screen as a picture).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/drawdb/plansets.h"
#include "detailing/sl_positionen.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/detailing/pdf_seiten.h"
#include "tests/detailing/treiber_plan.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;
using pdftest::listen_truetype;
using pdftest::seiten;
using pdftest::seitentext;

// A picture or PDF kept in the folder KALMO_SL_BILDER names, when set.
void behalten(const fs::path& p) {
  if (const char* z = std::getenv("KALMO_SL_BILDER"); z && fs::exists(p))
    fs::copy_file(p, fs::path(z) / p.filename(), fs::copy_options::overwrite_existing);
}

class SlAusgabeImProgramm : public stest::TreiberTest {
 protected:
  fs::path ordner = testhilfe::tmpdir("sl_ausgeben_e2e");
  std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                       "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};

  // The generator's plan at 1:50 on an A1 sheet in P:\BAU.P64: a U of ⌀12 in a laying area
  // at 0.15 (position 1), a straight ⌀8 of own count 10 (position 2); the
  // laying line it leaves without a position is taken away again.
  void SetUp() override {
    TreiberTest::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
    winkalmo::Lauf a = winkalmo::zeilen_auf_p("sl_aus_plan", ordner, {"datei 1 P:\\BAU", "plneu 7 3 1 eg ]", "plsich", "ende"});
    ASSERT_EQ(a.code, 0);
    const std::string datei = (ordner / "BAU.P64").string();
    E_FELD.clear();
    P_FELD.clear();
    ASSERT_EQ(LELEM(datei, "EG"), 0);
    ASSERT_EQ(LPKTE(datei, "EG"), 0);
    const auto plan = treiber_plan();
    ASSERT_EQ(plan.ergebnis, 0);
    ASSERT_EQ(VLLOE(plan.rows[3]), 0);
    ASSERT_EQ(SELEM(datei, "EG", 0), 0);
    ASSERT_EQ(SPKTE(datei, "EG", 0), 0);
    E_FELD.clear();
    P_FELD.clear();
  }
  // Typed lines (and script lines as they stand) after the plan is read.
  winkalmo::Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, bool xvfb = false) const {
    std::string skript = "zeile datei 1 P:\\BAU\nzeile plles\n";
    for (const auto& z : zeilen) skript += z + "\n";
    skript += "zeile ende\n";
    return winkalmo::starten("sl_aus_" + name, skript, {}, xvfb, &listen_truetype, umgebung);
  }
  static std::string ende(const winkalmo::Lauf& l) { return winkalmo::protokoll_ende(l); }
};

// Both printed lists: the rows, the summary and the pages; the whole-list
// factor 2 in the compact list.
TEST_F(SlAusgabeImProgramm, PrintedLists) {
  const fs::path biege = ordner / "biegeliste.pdf", stab = ordner / "stabliste.pdf";
  const std::string kopf = " Testbau Decke EG 1 1 1 ";
  winkalmo::Lauf l = lauf("druck", {"zeile SL_AUSGEBEN 3 1" + kopf + "Letzte 3", "antwort drucken " + biege.string(),
                                    "zeile SL_AUSGEBEN 2 2" + kopf + "Alle 3", "antwort drucken " + stab.string()});
  ASSERT_EQ(l.code, 0) << ende(l);
  // Positions 1 and 2: one table page and the summary.
  ASSERT_EQ(seiten(biege), 2) << ende(l);
  const std::string t1 = seitentext(biege, 1), t2 = seitentext(biege, 2);
  for (const char* s : {"Seite 1", "Projekt: Testbau", "Bauteil: Decke", "Plan: EG", "dbr1 = Haken,Schlaufen,B\xC3\xBCgel",
                        "1 21 12 4.00 4.8 24", "84.00 74.63", "2 10 8 2.40 3.2 16", "24.00 9.48"})
    EXPECT_NE(t1.find(s), std::string::npos) << s << "\n" << t1;
  for (const char* s : {"Seite 2", "ZUSAMMENSTELLUNG FAKTOR: 1", "Letzte", "Gesamtgewicht 84.109"})
    EXPECT_NE(t2.find(s), std::string::npos) << s << "\n" << t2;
  EXPECT_LT(t2.find("8 0.395"), t2.find("12 0.888")) << t2;

  behalten(biege);
  behalten(stab);
  ASSERT_EQ(seiten(stab), 1) << ende(l);
  const std::string t = seitentext(stab, 1);
  for (const char* s : {"Alle", "1 42 12 4.000 168.000 149.265", "2 20 8 2.400 48.000 18.954",
                        "Gesamtgewicht mit Faktor 2 168.219"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
}

// The page-end query: "nein" on page 1 of 2 leaves one page (the summary);
// Escape prints nothing and drops the rest of the line (result 1).
TEST_F(SlAusgabeImProgramm, PageEndAnswers) {
  const fs::path nein = ordner / "nein.pdf", esc = ordner / "esc.pdf";
  const std::string kopf = " Testbau Decke EG 1 1 1 Letzte";
  winkalmo::Lauf l = lauf("seitenende", {"zeile SL_AUSGEBEN 3 1" + kopf + " 1 2", "antwort drucken " + nein.string(),
                                         "zeile SL_AUSGEBEN 3 1" + kopf + " ] hmeldung Verworfen 0",
                                         "antwort drucken " + esc.string()});
  ASSERT_EQ(l.code, 0) << ende(l);
  ASSERT_EQ(seiten(nein), 1);
  EXPECT_NE(seitentext(nein, 1).find("ZUSAMMENSTELLUNG"), std::string::npos);
  EXPECT_EQ(seiten(esc), 0);
  EXPECT_FALSE(winkalmo::gezeigt(l, "Verworfen")) << ende(l);
}

// The lists in the plan at 1:50 under a window system: the compact and the
// bending list, then the small list in place of the bending list (same
// group); the screen each time as a picture, the text elements counted.
TEST_F(SlAusgabeImProgramm, ListsInThePlan) {
  const std::string listen = "zeile SL_AUSGEBEN 1 1 4 14\nzeile SL_AUSGEBEN 4 1 Testbau Decke EG -20.8 14.5";
  struct Fall {
    const char* name;
    std::string zeilen;
    fs::path bild;
    int texte = 0;
  };
  Fall faelle[] = {{"beide", listen, ordner / "beide_listen.png"},
                   // (the screen built anew: erased TrueType texts leave a faint trace)
                   {"klein", listen + "\nzeile SL_AUSGEBEN 5 1 2 -20.8 14.5\nzeile PLGENERIEREN",
                    ordner / "kleine_liste.png"}};
  for (auto& f : faelle) {
    SCOPED_TRACE(f.name);
    winkalmo::Lauf l = lauf(f.name, {f.zeilen, "foto " + f.bild.string(), "zeile elemdeb 1"}, true);
    ASSERT_EQ(l.code, 0) << ende(l);
    EXPECT_TRUE(fs::exists(f.bild));
    behalten(f.bild);
    f.texte = winkalmo::zeilen_vom_typ(winkalmo::datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB"), 70);
  }
  // The compact list (about 40 texts) and the bending list's two pages;
  // then the small list's dozen texts in place of the pages.
  EXPECT_GT(faelle[0].texte, 100);
  EXPECT_LT(faelle[1].texte, faelle[0].texte - 40);
  EXPECT_GT(faelle[1].texte, 40);
}

}  // namespace
