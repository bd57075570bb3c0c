// The mesh list output in the running program: five single meshes 6.00 x
// 2.30 placed and positioned by typed lines, then the list as LISTE_1.MAT
// (byte by byte), on printer pages (a PDF and its text) and drawn into the
// 1:50 plan (the screen as a picture under a window system), with the
// rubber band of a free mesh on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/design/pdf_seiten.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

// A picture, PDF or file kept in the folder KALMO_ML_BILDER names, when set.
void behalten(const fs::path& p) {
  if (const char* z = std::getenv("KALMO_ML_BILDER"); z && fs::exists(p))
    fs::copy_file(p, fs::path(z) / p.filename(), fs::copy_options::overwrite_existing);
}

class MattenlisteImProgramm : public ::testing::Test {
 protected:
  fs::path ordner = testhilfe::tmpdir("ml_ausgeben_e2e");
  std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                       "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  // A 1:50 plan with five free meshes of Q188A in a row above the origin,
  // all of position 1; then the given script lines.
  winkalmo::Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, bool xvfb = false) const {
    std::string skript = "zeile datei 1 P:\\BAU\nzeile plneu 7 6 1 eg ]\n";
    for (int k = 0; k < 5; ++k) skript += "zeile MT_ERZEUGEN 2 0 " + std::to_string(-6 + 2.5 * k) + " 2\n";
    skript += "zeile ML_POSITIONIEREN 1 1\n";
    for (const auto& z : zeilen) {
      EXPECT_LT(z.size(), 84u) << z;
      skript += z + "\n";
    }
    skript += "zeile elemdeb 1\nzeile abbruch 2\n";
    return winkalmo::starten("ml_aus_" + name, skript, {}, xvfb, &pdftest::listen_truetype, umgebung);
  }
  static std::string ende(const winkalmo::Lauf& l) { return winkalmo::protokoll_ende(l); }
};

// LISTE_1.MAT at the factor 2: the column lines and the one record as the
// file holds them (count 10, 3.02 x 6.00 x 2.30 x 10 = 416.760 kg).
TEST_F(MattenlisteImProgramm, TextFile) {
  winkalmo::Lauf l = lauf("datei", {"zeile ML_AUSGEBEN 3 P:\\LISTE_1.MAT 2 1"});
  ASSERT_EQ(l.code, 0) << ende(l);
  const fs::path datei = ordner / "LISTE_1.MAT";
  behalten(datei);
  const std::string inhalt = winkalmo::datei(datei);
  const std::string spalten =
      "         POS  ANZAHL     ART                        LAENGE    BREITE          GES.GEWICHT\n" +
      std::string(55, ' ') + "(m)       (m)                 (kg)\n        " + std::string(81, '-') + "\n" +
      "           1      10     Q188A                       6.000     2.300              416.760\n";
  EXPECT_NE(inhalt.find(spalten), std::string::npos) << inhalt;
}

// On printer pages into a PDF: the cutting plan and the summary with the
// factor.
TEST_F(MattenlisteImProgramm, PrintedPages) {
  const fs::path pdf = ordner / "mattenliste.pdf";
  winkalmo::Lauf l =
      lauf("seiten", {"zeile ML_AUSGEBEN 2 2 1 0 1 1 1 Testbau Decke EG Alle 3", "antwort drucken " + pdf.string()});
  ASSERT_EQ(l.code, 0) << ende(l);
  behalten(pdf);
  // The cutting plan's page, then the summary on a fresh page.
  ASSERT_EQ(pdftest::seiten(pdf), 2) << ende(l);
  const std::string t1 = pdftest::seitentext(pdf, 1), t2 = pdftest::seitentext(pdf, 2);
  for (const char* s : {"Seite 1", "Projekt: Testbau", "Bauteil: Decke", "Plan: EG", "Alle", "10 Q188A 1 6.000 2.300"})
    EXPECT_NE(t1.find(s), std::string::npos) << s << "\n" << t1;
  for (const char* s : {"Seite 2", "ZUSAMMENSTELLUNG", "FAKTOR: 2", "Q188A 10 416.8", "Alle"})
    EXPECT_NE(t2.find(s), std::string::npos) << s << "\n" << t2;
}

// Into the plan at 1:50 under a window system, the rubber band of a free
// mesh at 30 degrees before it is placed, and the preview of the cutting
// plans: the pictures are kept for a look; the list's texts are elements
// of group 201.
TEST_F(MattenlisteImProgramm, ListInThePlanAndTheRubberBand) {
  const fs::path band = ordner / "gummiband.png", liste = ordner / "mattenliste_plan.png",
                 vorschau = ordner / "mattenliste_vorschau.png";
  winkalmo::Lauf l = lauf("plan",
                          {"zeile ML_AUSGEBEN 1 2 1 0 5 -7 -1.5 -1 -1.5", "foto " + liste.string(),
                           "zeile MT_ERZEUGEN 2 30", "bewegen 700 250", "bewegen 720 260", "foto " + band.string(),
                           "zeile 5 -3", "zeile ML_POSITIONIEREN 1 1", "zeile ML_VORSCHAU", "foto " + vorschau.string(),
                           "zeile 1"},
                          true);
  ASSERT_EQ(l.code, 0) << ende(l);
  behalten(liste);
  behalten(band);
  behalten(vorschau);
  EXPECT_TRUE(fs::exists(liste));
  EXPECT_TRUE(winkalmo::gezeigt(l, "Weiter ?")) << "the preview's question";
  EXPECT_TRUE(fs::exists(band));
  const std::string elem = winkalmo::datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  const auto texte = winkalmo::elementreihen(elem, 70);
  int in_gruppe = 0;
  for (const auto& t : texte) in_gruppe += t.size() > 13 && t[13] == "201";
  EXPECT_GT(in_gruppe, 10) << elem;
  EXPECT_EQ(winkalmo::elementreihen(elem, 170).size(), 6u) << "the sixth mesh placed after the picture";
}

}  // namespace
