// The plot command typed into the running WinKALMO64 without a display: the
// plan fitted on the printer as a one-page PDF file, an A1 sheet true to
// scale on landscape A4 in sections or with factor 0.2 on one page, and a
// metafile.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// Output of a poppler tool on the file.
std::string werkzeug(const std::string& befehl) {
  std::string aus;
  if (FILE* f = ::popen(befehl.c_str(), "r")) {
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) aus.append(b, n);
    ::pclose(f);
  }
  return aus;
}

int seiten(const fs::path& pdf) {
  const std::string info = werkzeug("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const auto p = info.find("Pages:");
  return p == std::string::npos ? -1 : std::stoi(info.substr(p + 6));
}

// The page size in points as pdfinfo gives it (its whole output in `info`);
// false when it gives none.
bool seitengroesse(const fs::path& pdf, double& b, double& h, std::string& info) {
  info = werkzeug("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const auto p = info.find("Page size:");
  return p != std::string::npos && std::sscanf(info.c_str() + p + 10, " %lf x %lf", &b, &h) == 2;
}

// The right edge (points) of the text farthest right on a page.
double rechter_rand(const fs::path& pdf, int seite) {
  const std::string n = std::to_string(seite);
  const std::string bbox = werkzeug("pdftotext -f " + n + " -l " + n + " -bbox '" + pdf.string() + "' - 2>/dev/null");
  double rechts = 0;
  for (std::size_t q = bbox.find("xMax=\""); q != std::string::npos; q = bbox.find("xMax=\"", q + 1))
    rechts = std::max(rechts, std::stod(bbox.substr(q + 6)));
  return rechts;
}

struct Plot {
  fs::path ordner = testhilfe::tmpdir("plotten");
  Plot() {
    fs::create_directories(ordner / "P");
    const fs::path bau = ordner / "P" / "BAU.P64";
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", bau);
  }
  // The plan's standard text font becomes TrueType (header word 169 =
  // 1001), so that the stamp is text of the PDF page.
  void truetype_stempel() const {
    const std::string datei = (ordner / "P" / "BAU.P64").string();
    std::vector<double> kopf(512);
    std::int64_t z = 0, s = 0, x = 0;
    ASSERT_EQ(DB_LESEN_R8(datei, kdb::plan_key("PL_", "EG"), 512, z, s, x, kopf), 0);
    kopf[168] = std::bit_cast<double>(std::int64_t{1001});
    ASSERT_EQ(DB_SCHREIBEN_R8(datei, kdb::plan_key("PL_", "EG"), 512, z, s, x, kopf), 0);
  }
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen) const {
    std::string skript = "zeile datei 1 P:\\BAU\nzeile plles\n";
    for (const auto& z : zeilen) skript += z + "\n";
    return starten("plot_" + name, skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + (ordner / "P").string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  }
};

// The element output polls for Esc while it runs; what is typed meanwhile
// stays for the next prompt, character for character.
TEST(PlottenImProgramm, InputTypedDuringThePlotIsKeptForTheNextPrompt) {
  const Plot p;
  const fs::path pdf = p.ordner / "getippt.pdf";
  Lauf a = p.lauf("getippt", {"zeile plotten 1 1 1 2", "antwort drucken " + pdf.string(),
                              "zeile hmeldung Weiter 0", "zeile abbruch 2"});
  EXPECT_EQ(a.code, 0);
  ASSERT_EQ(seiten(pdf), 1);
  EXPECT_TRUE(enthaelt(a, "EINGABE: hmeldung Weiter 0"));
  EXPECT_TRUE(gezeigt(a, "Weiter"));
}

TEST(PlottenImProgramm, PrinterPdfFittedOnOnePageAndSectionsOnePageEach) {
  const Plot p;
  const fs::path pdf = p.ordner / "passend.pdf";
  Lauf a = p.lauf("passend", {"zeile plotten 1 1 1 2", "antwort drucken " + pdf.string()});
  bool format = false;
  for (const auto& t : a.protokoll)
    format = format || t.find("Plotterpapierformat:0.297/0.210  Planformat:  0.841/0.594") != std::string::npos;
  EXPECT_TRUE(format);
  ASSERT_EQ(seiten(pdf), 1);

  // True to scale: A1 on landscape A4 does not fit, two sections; factor 0.2
  // fits on one page.
  const fs::path teile = p.ordner / "teile.pdf", viertel = p.ordner / "viertel.pdf";
  Lauf b = p.lauf("teile", {"zeile plotten 1 1 1 1 1 0 0 1 20 0 ]", "antwort drucken " + teile.string()});
  EXPECT_EQ(seiten(teile), 2);
  Lauf c = p.lauf("viertel", {"zeile plotten 1 1 1 1 0.2", "antwort drucken " + viertel.string()});
  EXPECT_EQ(seiten(viertel), 1);

  // Each page by its own factor: a section at factor 1, then factor 0.2 fits
  // and plots the whole sheet without asking for a centre; its stamp stands
  // at the sheet's lower right, 0.2 x 0.841 m from the paper's left edge.
  p.truetype_stempel();
  const fs::path wechsel = p.ordner / "wechsel.pdf";
  Lauf d = p.lauf("wechsel", {"zeile plotten 1 1 1 1 1 0 0 0.2 ]", "antwort drucken " + wechsel.string()});
  ASSERT_EQ(seiten(wechsel), 2);
  const double rechts = rechter_rand(wechsel, 2), blatt = 0.2 * 0.841 / 0.0254 * 72;  // points
  EXPECT_GT(rechts, 0.9 * blatt);
  EXPECT_LE(rechts, blatt + 1);
}

// The stamp stands whole at the lower right corner of the sheet: in the
// plan's TrueType standard text font (header word 169 = 1001) it is text of
// the PDF page, with the fixed clock's date and time.
TEST(PlottenImProgramm, StampInATrueTypeFontStandsWholeOnThePage) {
  const Plot p;
  p.truetype_stempel();
  const fs::path pdf = p.ordner / "stempel.pdf";
  Lauf a = p.lauf("stempel", {"zeile plotten 1 1 1 2", "antwort drucken " + pdf.string()});
  ASSERT_EQ(seiten(pdf), 1);
  // pdftotext gives the stamp's double blanks as one.
  std::string text;
  for (char c : werkzeug("pdftotext '" + pdf.string() + "' - 2>/dev/null"))
    if (!(std::isspace(static_cast<unsigned char>(c)) && !text.empty() && text.back() == ' '))
      text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
  EXPECT_NE(text.find("DATEI:BAU.P64 PLAN:EG 13.12.2026 10:20:30 WinKALMO64 "), std::string::npos) << text;
  // Lower right: the stamp's line is the last with text, and it ends at the
  // right margin of the text layout.
  const double rechts = rechter_rand(pdf, 1);
  EXPECT_GT(rechts, 0.9 * 842);  // A4 landscape: 842 points wide
  EXPECT_LE(rechts, 842);
}

// The stamp in the lower right corner of a page rendered at 200 dpi: the
// box of its ink (in the lowest 4 % of the right half) and the share of the
// box that is ink. Letters drawn with strokes as thick as the letters are
// high fill their box.
struct Stempelbild {
  int hoehe = 0, breite = 0;
  double tinte = 0;
};
Stempelbild stempelbild(const fs::path& pdf) {
  const fs::path png = pdf.parent_path() / (pdf.stem().string() + "_stempel");
  werkzeug("pdftoppm -png -r 200 -singlefile '" + pdf.string() + "' '" + png.string() + "' 2>/dev/null");
  QImage img(QString::fromStdString(png.string() + ".png"));
  Stempelbild s;
  if (img.isNull()) return s;
  int x0 = img.width(), x1 = -1, y0 = img.height(), y1 = -1, tinte = 0;
  for (int y = img.height() * 96 / 100; y < img.height(); ++y)
    for (int x = img.width() / 2; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        ++tinte;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return s;
  s.breite = x1 - x0 + 1;
  s.hoehe = y1 - y0 + 1;
  s.tinte = double(tinte) / (double(s.breite) * s.hoehe);
  return s;
}

// The stamp is as readable true to scale (factor 1, one section) as on the
// fitted plot: 1.45 mm high on paper in both, with strokes that leave its
// letters open (the strokes used to take the width of digit 7 times the
// factor, 1 mm at factor 1, and the letters ran into blobs). In a TrueType
// font the stamp is the page's text in both.
TEST(PlottenImProgramm, StampIsReadableFittedAndTrueToScale) {
  const struct {
    const char* name;
    const char* zeile;
  } arten[] = {{"passend", "zeile plotten 1 1 1 2"}, {"massstab", "zeile plotten 1 1 1 1 1 0 0 ]"}};
  for (const auto& a : arten) {
    const Plot p;
    const fs::path pdf = p.ordner / (std::string(a.name) + ".pdf");
    p.lauf(a.name, {a.zeile, "antwort drucken " + pdf.string()});
    ASSERT_EQ(seiten(pdf), 1) << a.name;
    const Stempelbild s = stempelbild(pdf);
    // 1.45 mm at 200 dpi are 11.4 pixels; descenders and the strokes' ends add a little.
    EXPECT_GE(s.hoehe, 8) << a.name;
    EXPECT_LE(s.hoehe, 17) << a.name;
    EXPECT_GT(s.breite, 300) << a.name;  // the whole line, some 60 mm
    EXPECT_GT(s.tinte, 0.1) << a.name;
    EXPECT_LT(s.tinte, 0.5) << a.name << " " << s.hoehe << " x " << s.breite;
  }
  for (const auto& a : arten) {
    const Plot p;
    const std::string datei = (p.ordner / "P" / "BAU.P64").string();
    std::vector<double> kopf(512);
    std::int64_t z = 0, s = 0, x = 0;
    ASSERT_EQ(DB_LESEN_R8(datei, kdb::plan_key("PL_", "EG"), 512, z, s, x, kopf), 0);
    kopf[168] = std::bit_cast<double>(std::int64_t{1001});
    ASSERT_EQ(DB_SCHREIBEN_R8(datei, kdb::plan_key("PL_", "EG"), 512, z, s, x, kopf), 0);
    const fs::path pdf = p.ordner / (std::string(a.name) + "_tt.pdf");
    p.lauf(std::string(a.name) + "_tt", {a.zeile, "antwort drucken " + pdf.string()});
    ASSERT_EQ(seiten(pdf), 1) << a.name;
    std::string text;
    for (char c : werkzeug("pdftotext '" + pdf.string() + "' - 2>/dev/null"))
      if (!(std::isspace(static_cast<unsigned char>(c)) && !text.empty() && text.back() == ' '))
        text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    EXPECT_NE(text.find("DATEI:BAU.P64 PLAN:EG 13.12.2026 10:20:30 WinKALMO64 "), std::string::npos)
        << a.name << ": " << text;
    const Stempelbild b = stempelbild(pdf);
    EXPECT_LE(b.hoehe, 17) << a.name;
    EXPECT_LT(b.tinte, 0.5) << a.name;
  }
}

// The page takes the orientation of the sheet: an A1 plan landscape and
// one portrait, each with a rectangle that fills most of its sheet, plotted
// fitted by script. The page (pdfinfo) is landscape or portrait as the
// sheet is, and the rectangle's ink (the page at 20 dpi) spans most of the
// page both ways (on a page of the other orientation, a landscape sheet
// filled the lower half of a portrait page).
TEST(PlottenImProgramm, PageTakesTheOrientationOfTheSheet) {
  struct Fall {
    const char* name;
    const char* plan;
    const char* rechteck;
    bool quer;
  };
  const Fall faelle[] = {
      {"quer", "plneu 9 3 1 eg ]", "kante 5 -40 -28 40 -28 40 28 -40 28 -40 -28 ]", true},
      {"hoch", "plneu 9 3 2 og ]", "kante 5 -28 -40 28 -40 28 40 -28 40 -28 -40 ]", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const fs::path ordner = testhilfe::tmpdir(std::string("plotformat_") + f.name);
    const fs::path pdf = ordner / "seite.pdf";
    Lauf a = starten(std::string("plotformat_") + f.name,
                     "zeile datei 1 P:\\BAU\nzeile " + std::string(f.plan) + "\nzeile " + f.rechteck +
                         "\nzeile plotten 1 1 1 2\nantwort drucken " + pdf.string() + "\nzeile abbruch 2\n",
                     {}, false, {}, {"WINKALMO64_DRIVE_P=" + ordner.string()});
    EXPECT_EQ(a.code, 0) << protokoll_ende(a);
    ASSERT_EQ(seiten(pdf), 1) << protokoll_ende(a);
    std::string info;
    double b = 0, h = 0;
    ASSERT_TRUE(seitengroesse(pdf, b, h, info)) << info;
    EXPECT_EQ(b > h, f.quer) << info;
    const fs::path png = ordner / "seite";
    werkzeug("pdftoppm -png -r 20 -singlefile '" + pdf.string() + "' '" + png.string() + "' 2>/dev/null");
    const QImage img(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(img.isNull());
    int x0 = img.width(), x1 = -1, y0 = img.height(), y1 = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 160) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    EXPECT_GT(x1 - x0, img.width() * 4 / 5) << x0 << ".." << x1 << " of " << img.width();
    EXPECT_GT(y1 - y0, img.height() * 4 / 5) << y0 << ".." << y1 << " of " << img.height();
  }
}

// The plot's paper chosen by the script's answer, as in the dialog: an A1
// sheet with a rectangle of 800 x 560 mm (at 1:100) true to scale on A1
// paper is one landscape A1 page with the rectangle in the middle at its
// true size (on the saved A4 it went in sections), and the next plot
// without a paper keeps A1.
TEST(PlottenImProgramm, PaperChosenForThePlotIsThePageAndIsKept) {
  const fs::path ordner = testhilfe::tmpdir("plotpapier");
  const fs::path a1 = ordner / "a1.pdf", wieder = ordner / "wieder.pdf";
  Lauf a = starten("plotpapier",
                   "zeile datei 1 P:\\BAU\nzeile plneu 9 3 1 eg ]\n"
                   "zeile kante 5 -40 -28 40 -28 40 28 -40 28 -40 -28 ]\n"
                   "zeile plotten 1 1 1 1 1\nantwort drucken A1 " + a1.string() + "\n"
                   "zeile plotten 1 1 1 2\nantwort drucken " + wieder.string() + "\nzeile abbruch 2\n",
                   {}, false, {}, {"WINKALMO64_DRIVE_P=" + ordner.string()});
  EXPECT_EQ(a.code, 0) << protokoll_ende(a);
  int a1_angezeigt = 0;
  for (const auto& t : a.protokoll)
    a1_angezeigt += t.find("Plotterpapierformat:0.841/0.594  Planformat:  0.841/0.594") != std::string::npos;
  EXPECT_EQ(a1_angezeigt, 2) << protokoll_ende(a);
  for (const fs::path& pdf : {a1, wieder}) {
    SCOPED_TRACE(pdf.filename().string());
    ASSERT_EQ(seiten(pdf), 1) << protokoll_ende(a);
    std::string info;
    double b = 0, h = 0;
    ASSERT_TRUE(seitengroesse(pdf, b, h, info)) << info;
    // Whole points: A1 is 2383.9 x 1683.8.
    EXPECT_NEAR(b, 841 / 25.4 * 72, 0.5) << info;
    EXPECT_NEAR(h, 594 / 25.4 * 72, 0.5) << info;
  }
  // The page at 20 dpi: the rectangle's sides cross the middle row and
  // column 20.5 mm and 17 mm from the page's edges.
  const fs::path png = ordner / "a1";
  werkzeug("pdftoppm -png -r 20 -singlefile '" + a1.string() + "' '" + png.string() + "' 2>/dev/null");
  const QImage img(QString::fromStdString(png.string() + ".png"));
  ASSERT_FALSE(img.isNull());
  std::vector<int> spalten, zeilen;
  for (int x = 0; x < img.width(); ++x)
    if (qGray(img.pixel(x, img.height() / 2)) < 160) spalten.push_back(x);
  for (int y = 0; y < img.height(); ++y)
    if (qGray(img.pixel(img.width() / 2, y)) < 160) zeilen.push_back(y);
  ASSERT_FALSE(spalten.empty());
  ASSERT_FALSE(zeilen.empty());
  const double px = 20 / 25.4;
  EXPECT_NEAR(spalten.front(), 20.5 * px, 1.5);
  EXPECT_NEAR(spalten.back(), 820.5 * px, 1.5);
  EXPECT_NEAR(zeilen.front(), 17 * px, 1.5);
  EXPECT_NEAR(zeilen.back(), 577 * px, 1.5);
}

TEST(PlottenImProgramm, MetafileTargetWritesAnEmfFile) {
  const Plot p;
  Lauf a = p.lauf("emf", {"zeile plotten 3 1 1 1 P:\\PLAN"});
  std::string emf;
  for (const auto& e : fs::directory_iterator(p.ordner / "P"))
    if (e.path().extension() == ".EMF" || e.path().extension() == ".emf") emf = datei(e.path());
  ASSERT_GT(emf.size(), 88u);
  EXPECT_EQ(emf.substr(0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(emf.substr(40, 4), " EMF");
}

// One plot in which the printer settings cannot be written (a folder has
// taken the name of "drucker.ini") and the backup fails (so has its
// name): both failures are said beside the work and each goes into the
// error file once, though the backup is tried again before every command;
// neither hides the other. The PDF named with a lower-case drive letter is
// written into that drive's folder.
TEST(PlottenImProgramm, PrinterSettingsAndBackupFailingInOnePlotAreBothKept) {
  const Plot p;
  const fs::path s64 = p.ordner / "P" / "BAU.S64";
  Lauf a = starten(
      "plot_zwei_fehler",
      "zeile datei 1 P:\\BAU\nzeile plles\nzeile kante 1 0 1 5 1\nzeile plotten 1 1 1 2\nantwort drucken p:\\zz.pdf\n"
      "zeile hmeldung weiter 0\nzeile hmeldung noch 0\nzeile abbruch 2\n",
      {}, false,
      [&](const fs::path& inst) {
        fs::create_directories(inst.parent_path() / "winkalmo64" / "drucker.ini");
        fs::create_directories(s64);
      },
      {"WINKALMO64_DRIVE_P=" + (p.ordner / "P").string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
       "WINKALMO64_CLOCK_STEP=0", "WINKALMO64_MONOTONIC_STEP=40000"});
  EXPECT_EQ(a.code, 0) << protokoll_ende(a);
  const std::string ini = "Fehler beim Schreiben der Datei (ist ein Ordner): " +
                          (a.ordner / "winkalmo64" / "drucker.ini").string();
  const std::string sicherung = "Fehler beim Sichern in S64-Datei (ist ein Ordner): P:\\BAU.S64";
  EXPECT_TRUE(enthaelt(a, "STATUS: " + ini)) << protokoll_ende(a);
  EXPECT_TRUE(enthaelt(a, "STATUS: " + sicherung)) << protokoll_ende(a);
  std::istringstream fehler(datei(a.ordner / "winkalmo64" / "temp" / "WinKALMO.err"));
  int n_ini = 0, n_sicherung = 0;
  for (std::string z; std::getline(fehler, z);) {
    n_ini += z == ini;
    n_sicherung += z == sicherung;
  }
  EXPECT_EQ(n_ini, 1);
  EXPECT_EQ(n_sicherung, 1);
  EXPECT_EQ(seiten(p.ordner / "P" / "zz.pdf"), 1);
}

}  // namespace
