// The mesh list output in the running program: five single meshes 6.00 x
// 2.30 placed and positioned by typed lines, then the list as LISTE_1.MAT
// (byte by byte), on printer pages (a PDF and its text) and drawn into the
// 1:50 plan (the screen as a picture under a window system), with the
// rubber band of a free mesh on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "tests/detailing/pdf_seiten.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

// A picture, PDF or file kept in the folder KALMO_ML_BILDER names, when set.
void bild_behalten(const fs::path& p) {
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
  bild_behalten(datei);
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
  bild_behalten(pdf);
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
  bild_behalten(liste);
  bild_behalten(band);
  bild_behalten(vorschau);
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

// A slab of 6.45 x 6.20 laid with Q188A leaves parts of 0.60 x 6.00, 2.30 x
// 0.50 and 0.60 x 0.50 beside the whole meshes: on the printed cutting plan
// (1:100, texts of 1.5 mm) no text of a part lies on another one, whether
// in the list's TrueType face (the words of the PDF page) or in its stroke
// font (the ink of the first part's texts at 600 dpi: letters, not blots).
TEST(MattenlisteSchnittplan, PrintedPartTextsNeitherOverlapNorBlot) {
  const fs::path ordner = testhilfe::tmpdir("ml_schnittplan");
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  auto lauf = [&](const std::string& name, const fs::path& pdf, bool truetype) {
    std::string skript;
    for (const char* z : {"datei 1 P:\\BAU", "plneu 7 6 1 eg ]", "marke 1 -6.45 -5 0 -5 0 1.2 -6.45 1.2 ]",
                          "linie 2 0 0 -6.45 -5 0 -5", "linie 2 0 0 0 -5 0 1.2", "linie 2 0 0 -6.45 1.2 0 1.2",
                          "linie 2 0 0 -6.45 -5 -6.45 1.2", "ML_VORBELEGEN 3 1", "MT_PARAMETER 1 1 4 4 0 1 1",
                          "MT_VERLEGEN 5 0 0 0 6 0 0 0 7 0 0 0 8 0 0 0 5 0 0 0 1", "ML_POSITIONIEREN 1 101",
                          "ML_AUSGEBEN 2 1 1 0 1 1 1 Testbau Decke EG Alle 3"})
      skript += std::string("zeile ") + z + "\n";
    skript += "antwort drucken " + pdf.string() + "\nzeile abbruch 2\n";
    return winkalmo::starten("ml_sp_" + name, skript, {}, false,
                             truetype ? std::function<void(const fs::path&)>(&pdftest::listen_truetype) : nullptr,
                             umgebung);
  };
  const fs::path tt = ordner / "schnittplan_tt.pdf", strich = ordner / "schnittplan_strich.pdf";
  winkalmo::Lauf a = lauf("tt", tt, true);
  ASSERT_EQ(a.code, 0) << winkalmo::protokoll_ende(a);
  bild_behalten(tt);
  const std::vector<pdftest::Wort> w = pdftest::woerter(tt, 1);
  int masse = 0;
  for (const pdftest::Wort& x : w) masse += x.text == "0.500" || x.text == "0.600";
  EXPECT_GE(masse, 4);  // the small parts keep their measures
  for (std::size_t i = 0; i < w.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      // The boxes of the font (ascent to descent) of two lines may touch.
      const double ueber_x = std::min(w[i].x1, w[j].x1) - std::max(w[i].x0, w[j].x0);
      const double ueber_y = std::min(w[i].y1, w[j].y1) - std::max(w[i].y0, w[j].y0);
      EXPECT_FALSE(ueber_x > 0.3 && ueber_y > 0.3) << w[j].text << " and " << w[i].text;
    }

  winkalmo::Lauf b = lauf("strich", strich, false);
  ASSERT_EQ(b.code, 0) << winkalmo::protokoll_ende(b);
  bild_behalten(strich);
  // The first sketch's top-left corner lies 19.0 mm from the paper's left
  // edge and 61.0 mm from its top; the first part's three lines fill about
  // 5 x 5 mm from there.
  // The page as grey values (a binary PGM file of pdftoppm).
  const fs::path pgm = ordner / "strich";
  pdftest::ausfuehren("pdftoppm -r 600 -f 1 -l 1 -gray '" + strich.string() + "' '" + pgm.string() + "'");
  std::ifstream in(ordner / "strich-1.pgm", std::ios::binary);
  std::string art;
  int breite = 0, hoehe = 0, max = 0;
  in >> art >> breite >> hoehe >> max;
  in.get();
  ASSERT_EQ(art, "P5");
  std::vector<unsigned char> grau(std::size_t(breite) * std::size_t(hoehe));
  in.read(reinterpret_cast<char*>(grau.data()), std::streamsize(grau.size()));
  ASSERT_TRUE(in.good());
  const double mm = 600 / 25.4;
  int tinte = 0, alle = 0;
  for (int y = int(61.4 * mm); y < int(65.5 * mm); ++y)
    for (int x = int(19.4 * mm); x < int(23.5 * mm); ++x, ++alle)
      tinte += grau[std::size_t(y) * std::size_t(breite) + std::size_t(x)] < 128;
  EXPECT_GT(tinte, 0);
  EXPECT_LT(tinte, alle / 4) << tinte << " of " << alle;
}

}  // namespace
