// The whole drawing in the running WinKALMO64, typed as a user would: a
// formwork plan at 1:50 whose dimension chains lie below and left of the
// sheet, a bending-design sheet, a two-span frame placed beside the sheet,
// a plan with a lone mark. The word on the message line when a command puts
// something beyond the sheet's edge; PLMAX fitting every element; the
// fitted plot and the DXF file keeping the chains; marks left out of plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <QImage>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/detailing/pdf_seiten.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace blattrand_e2e {

const std::string kBlattrand = "Achtung: Zeichnung ragt über den Blattrand (PLMAX)";

// A picture, PDF or file kept in the folder KALMO_BLATTRAND_BILDER names,
// when set (for a look).
void behalten(const fs::path& p) {
  if (const char* z = std::getenv("KALMO_BLATTRAND_BILDER"); z && fs::exists(p))
    fs::copy_file(p, fs::path(z) / p.filename(), fs::copy_options::overwrite_existing);
}

struct Projekt {
  fs::path ordner;
  explicit Projekt(const std::string& name) : ordner(testhilfe::tmpdir("blattrand_" + name)) {}
  // Typed lines ("foto ...", "antwort ..." and "groesse ..." go to the
  // script as they stand), in a window wide enough for the longest line and
  // message unless they give another size.
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen) const {
    std::string skript = "groesse 1280 1024\n";
    for (const auto& z : zeilen)
      skript += z.rfind("foto ", 0) == 0 || z.rfind("antwort ", 0) == 0 || z.rfind("groesse ", 0) == 0
                    ? z + "\n"
                    : "zeile " + z + "\n";
    return starten("br_" + name, skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  }
  // Sets word `wort` (1-based) of the header of plan EG to an integer.
  void kopfwort(int wort, std::int64_t wert) const {
    const std::string datei = (ordner / "BAU.P64").string();
    std::vector<double> kopf(512);
    std::int64_t z = 0, s = 0, x = 0;
    ASSERT_EQ(DB_LESEN_R8(datei, kdb::plan_key("PL_", "EG"), 512, z, s, x, kopf), 0);
    kopf[std::size_t(wort - 1)] = std::bit_cast<double>(wert);
    ASSERT_EQ(DB_SCHREIBEN_R8(datei, kdb::plan_key("PL_", "EG"), 512, z, s, x, kopf), 0);
  }
};

// Per typed command (in order): whether the sheet-edge word followed it
// before the next command.
std::vector<std::pair<std::string, bool>> worte_nach_befehlen(const Lauf& l) {
  std::vector<std::pair<std::string, bool>> r;
  for (const auto& z : l.protokoll) {
    if (z.rfind("EINGABE: ", 0) == 0) {
      r.emplace_back(z.substr(9), false);
      continue;
    }
    const auto p = z.find(": ");
    if (!r.empty() && z.rfind("TEXT ", 0) == 0 && p != std::string::npos && z.substr(p + 2) == kBlattrand)
      r.back().second = true;
  }
  return r;
}

bool gemeldet_nach(const Lauf& l, const std::string& befehl) {
  for (const auto& [b, w] : worte_nach_befehlen(l))
    if (b == befehl) return w;
  ADD_FAILURE() << "no command " << befehl;
  return false;
}

// The values of the header variable `name` of a DXF file (group 10 and 20).
std::pair<double, double> dxf_variable(const std::string& dxf, const std::string& name) {
  const auto p = dxf.find(name + "\r\n");
  if (p == std::string::npos) return {1e30, 1e30};
  std::istringstream in(dxf.substr(p + name.size()));
  std::string code, wert;
  double x = 1e30, y = 1e30;
  for (int k = 0; k < 2 && in >> code >> wert; ++k) (code == "10" ? x : y) = std::stod(wert);
  return {x, y};
}

// The box of the places of the entities of a DXF file (groups 10/20, and
// 11/21 of lines; hatches carry an elevation and seed point besides their
// boundary and are left out): x-min, x-max, y-min, y-max.
std::array<double, 4> dxf_koordinaten(const std::string& dxf) {
  std::array<double, 4> b = {1e30, -1e30, 1e30, -1e30};
  // From the group after the section's name up to its end.
  const auto a = dxf.find('\n', dxf.find("ENTITIES")) + 1, e = dxf.find("ENDSEC", a);
  std::istringstream in(dxf.substr(a, e - a));
  std::string art;
  for (std::string code, wert; std::getline(in, code) && std::getline(in, wert);) {
    const int c = std::atoi(code.c_str());
    if (c == 0) art = wert.substr(0, wert.find_last_not_of(" \r") + 1);
    if (art == "HATCH" || ((c == 11 || c == 21) && art != "LINE")) continue;
    if (c == 10 || c == 11) b[0] = std::min(b[0], std::stod(wert)), b[1] = std::max(b[1], std::stod(wert));
    if (c == 20 || c == 21) b[2] = std::min(b[2], std::stod(wert)), b[3] = std::max(b[3], std::stod(wert));
  }
  return b;
}

// Scale 1's window of plan EG as the project file holds it.
std::array<double, 4> fenster1(const Projekt& p) {
  std::vector<double> kopf(512);
  std::int64_t z = 0, s = 0, x = 0;
  EXPECT_EQ(DB_LESEN_R8((p.ordner / "BAU.P64").string(), kdb::plan_key("PL_", "EG"), 512, z, s, x, kopf), 0);
  // Header words 1..6 are scale 1's window and start point.
  return {kopf[0], kopf[1], kopf[2], kopf[3]};
}

// A formwork plan at 1:50 on A3 landscape with its origin at the sheet's
// lower-left corner: walls 1..17 x 1..11, marks on the wall below, and two
// dimension chains on reference lines 1.5 m outside the walls, below (at y
// -0.5) and on the left (at x -0.5), both beyond the sheet.
const std::vector<std::string> kSchalplan = {
    "datei 1 P:\\BAU",
    "plneu 7 5 1 eg 0 0",
    "kante 5 1 1 17 1 17 11 1 11 1 1 ]",
    "marke 1 6 1 12 1 1 5 ]",
    "linie 2 0 -1.5 1 1 17 1",
    "bemassung 1 1 8 0 5 -0.5 1 1 6 1 6 1 12 1 12 1 17 1 ]",
    "linie 2 0 1.5 1 1 1 11",
    "bemassung 1 1 15 0 -0.5 5 1 1 1 5 1 5 1 11 ]",
};

TEST(Blattrand, FormworkPlanKeepsItsDimensionChainsInFitPlotAndDxf) {
  const Projekt p("schal");
  std::vector<std::string> z = kSchalplan;
  for (const char* s : {"PLGENERIEREN", "plsich", "dxfaus 1 1 P:\\SCHAL", "ende"}) z.push_back(s);
  Lauf a = p.lauf("bauen", z);
  ASSERT_EQ(a.code, 0) << protokoll_ende(a);
  // The word after each command that put something beyond the sheet, and
  // only then: not for the walls and marks inside, not for a redraw.
  const std::map<std::string, bool> soll = {{kSchalplan[2], false}, {kSchalplan[3], false}, {kSchalplan[4], true},
                                            {kSchalplan[5], true},  {kSchalplan[6], true},  {kSchalplan[7], true},
                                            {"PLGENERIEREN", false}};
  for (const auto& [befehl, gemeldet] : soll) EXPECT_EQ(gemeldet_nach(a, befehl), gemeldet) << befehl;

  // The DXF file: its extents take the chains in, its limits are the sheet.
  const std::string dxf = datei(p.ordner / "SCHAL.DXF");
  behalten(p.ordner / "SCHAL.DXF");
  const auto extmin = dxf_variable(dxf, "$EXTMIN"), extmax = dxf_variable(dxf, "$EXTMAX");
  const auto limmin = dxf_variable(dxf, "$LIMMIN");
  const auto koord = dxf_koordinaten(dxf);
  EXPECT_LT(koord[0], -0.5);
  EXPECT_LT(koord[2], -0.5);
  EXPECT_LE(extmin.first, koord[0]);
  EXPECT_LE(extmin.second, koord[2]);
  EXPECT_NEAR(extmax.first, 21.0, 1e-9);
  EXPECT_NEAR(extmax.second, 14.85, 1e-9);
  EXPECT_NEAR(limmin.first, 0.0, 1e-9);
  EXPECT_NEAR(limmin.second, 0.0, 1e-9);

  // The dimension texts in a TrueType face (header word 179), so that they
  // are text of the PDF pages.
  p.kopfwort(179, 1001);
  const fs::path vorher = p.ordner / "schal_passend.pdf", nachher = p.ordner / "schal_plmax.pdf";
  const fs::path bild = p.ordner / "schal_plmax.png";
  Lauf b = p.lauf("plotten", {"datei 1 P:\\BAU", "plles", "plotten 1 1 1 2", "antwort drucken " + vorher.string(),
                              "plmax", "foto " + bild.string(), "plotten 1 1 1 2",
                              "antwort drucken " + nachher.string(), "plsich", "dxfaus 1 1 P:\\PLMAX", "ende"});
  ASSERT_EQ(b.code, 0) << protokoll_ende(b);
  behalten(vorher);
  behalten(nachher);
  behalten(bild);
  // Reading the plan says that it reaches beyond its sheet.
  EXPECT_TRUE(gemeldet_nach(b, "plles"));
  // The plotted sheet is the sheet widened by the chains: wider than A3.
  bool format = false;
  for (const auto& t : b.protokoll)
    format = format || std::regex_search(t, std::regex(R"(Planformat:  0\.4[3-9][0-9]/0\.3[0-9]{2} m2)"));
  EXPECT_TRUE(format) << protokoll_ende(b);
  // Every dimension text stands whole on the page (A4 landscape as the
  // sheet is, 842 x 595 points), before and after the fit.
  for (const fs::path& pdf : {vorher, nachher}) {
    ASSERT_EQ(pdftest::seiten(pdf), 1);
    std::map<std::string, int> gefunden;
    for (const pdftest::Wort& w : pdftest::woerter(pdf, 1)) {
      if (w.text != "5.00" && w.text != "6.00" && w.text != "4.00") continue;
      ++gefunden[w.text];
      EXPECT_GE(w.x0, 0) << pdf << " " << w.text;
      EXPECT_LE(w.x1, 842) << pdf << " " << w.text;
      EXPECT_GE(w.y0, 0) << pdf << " " << w.text;
      EXPECT_LE(w.y1, 595) << pdf << " " << w.text;
    }
    EXPECT_EQ(gefunden["5.00"], 2) << pdf;
    EXPECT_EQ(gefunden["6.00"], 2) << pdf;
    EXPECT_EQ(gefunden["4.00"], 1) << pdf;
  }
  // PLMAX: every coordinate of the drawing lies inside the new window.
  const auto f = fenster1(p);
  const auto k = dxf_koordinaten(datei(p.ordner / "PLMAX.DXF"));
  EXPECT_LT(f[0], k[0]);
  EXPECT_GT(f[1], k[1]);
  EXPECT_LT(f[2], k[2]);
  EXPECT_GT(f[3], k[3]);
  // And the plan read again lies wholly on its sheet.
  Lauf c = p.lauf("wieder", {"datei 1 P:\\BAU", "plles", "ende"});
  ASSERT_EQ(c.code, 0) << protokoll_ende(c);
  EXPECT_FALSE(gemeldet_nach(c, "plles"));
}

// A bending-design sheet reaches beyond its own sheet and a frame placed
// right of the sheet lies wholly beyond it: the word says so, and PLMAX
// takes in the sheet's texts and the frame's bearings with their numbers.
TEST(Blattrand, ModuleSheetAndFrameAreFittedWhole) {
  struct Fall {
    const char* name;
    std::vector<std::string> bauen;
    std::string befehl;  // the command that puts something beyond the sheet
  };
  const Fall faelle[] = {
      {"modul",
       {"datei 1 P:\\BAU",
        "ST_BIEGEBEMESSUNG EG 1 5 1 1.5 1.15 1 1 2 1 0.3 0.6 2 0.55 0.05 0 250 0.617 0 0 1 1 1 2"},
       "ST_BIEGEBEMESSUNG EG 1 5 1 1.5 1.15 1 1 2 1 0.3 0.6 2 0.55 0.05 0 250 0.617 0 0 1 1 1 2"},
      {"rahmen",
       {"datei 1 P:\\BAU", "plneu 9 5 1 eg -16 -10", "RS_ADDIEREN 5 3 0 0 4 90", "RS_ADDIEREN 1 0 4 0 4 8 4",
        "RS_ADDIEREN 1 8 4 8 0", "RS_ADDIEREN 1 8 4 16 4", "RS_ADDIEREN 1 16 4 16 0",
        "RL_ADDIEREN 1 1 1 0 0 0 8 0 16 0 ]"},
       "RS_ADDIEREN 1 8 4 16 4"},
  };
  for (const Fall& f : faelle) {
    const Projekt p(f.name);
    std::vector<std::string> z = f.bauen;
    const fs::path bild = p.ordner / (std::string(f.name) + "_plmax.png");
    for (const std::string& s : std::vector<std::string>{"plmax", "foto " + bild.string(), "plsich", "dxfaus 1 1 P:\\PLMAX", "ende"})
      z.push_back(s);
    Lauf a = p.lauf(f.name, z);
    ASSERT_EQ(a.code, 0) << f.name << "\n" << protokoll_ende(a);
    behalten(bild);
    EXPECT_TRUE(gemeldet_nach(a, f.befehl)) << f.name;
    EXPECT_FALSE(gemeldet_nach(a, "plmax")) << f.name;
    const auto w = fenster1(p);
    const auto k = dxf_koordinaten(datei(p.ordner / "PLMAX.DXF"));
    EXPECT_LT(w[0], k[0]) << f.name;
    EXPECT_GT(w[1], k[1]) << f.name;
    EXPECT_LT(w[2], k[2]) << f.name;
    EXPECT_GT(w[3], k[3]) << f.name;
  }
}

// The fit right after a design module, in a tall and in a small window:
// the whole sheet the module has drawn is on the screen. The picture's
// drawing area (its black background) holds the module's coloured texts and
// lines, none of them running into its edges (a fit under the module's zoom
// into its form showed a part of the sheet, cut at the edges).
TEST(Blattrand, FitAfterAModuleShowsItsWholeSheet) {
  const char* const fenster[] = {"1000 1300", "640 480"};
  for (const char* g : fenster) {
    SCOPED_TRACE(g);
    const Projekt p("modul_fenster");
    const fs::path bild = p.ordner / "modul_plmax.png";
    Lauf a = p.lauf("modul_fenster",
                    {std::string("groesse ") + g, "datei 1 P:\\BAU", "ST_BIEGEBEMESSUNG",
                     "EG 1 5 1 1.5 1.15 1 1 2 1 0.3 0.6 2 0.55 0.05 0 250 0.617 0 0 1 1 1 2", "plmax",
                     "foto " + bild.string(), "ende"});
    ASSERT_EQ(a.code, 0) << protokoll_ende(a);
    behalten(bild);
    const QImage b(QString::fromStdString(bild.string()));
    ASSERT_FALSE(b.isNull());
    // The drawing area: the columns and rows mostly black.
    auto schwarz = [&](int x, int y) { return (b.pixel(x, y) & 0xffffff) == 0; };
    int x0 = b.width(), x1 = -1, y0 = b.height(), y1 = -1;
    for (int x = 0; x < b.width(); ++x) {
      int n = 0;
      for (int y = 0; y < b.height(); ++y) n += schwarz(x, y);
      if (n > b.height() * 2 / 5) x0 = std::min(x0, x), x1 = std::max(x1, x);
    }
    for (int y = 0; y < b.height(); ++y) {
      int n = 0;
      for (int x = 0; x < b.width(); ++x) n += schwarz(x, y);
      if (n > b.width() * 2 / 5) y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    ASSERT_LT(x0 + 50, x1);
    ASSERT_LT(y0 + 50, y1);
    // Coloured pixels (texts and lines of the sheet; the cross and the frame
    // are grey): inside the area, and within 3 pixels of its edges.
    int farbig = 0, am_rand = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const QRgb c = b.pixel(x, y);
        const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
        if (hi - lo < 60) continue;
        ++farbig;
        am_rand += x < x0 + 3 || x > x1 - 3 || y < y0 + 3 || y > y1 - 3;
      }
    EXPECT_GT(farbig, 500);
    EXPECT_EQ(am_rand, 0) << "drawing area " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
  }
}

// Marks make points visible and pickable on the screen only: a plan whose
// only element is a mark plots an empty page (the stamp aside).
TEST(Blattrand, MarksStayOffThePlot) {
  const Projekt p("marke");
  const fs::path pdf = p.ordner / "marke.pdf";
  Lauf a = p.lauf("marke", {"datei 1 P:\\BAU", "plneu 7 5 1 eg ]", "marke 1 0 0 2 1 ]", "plotten 1 1 1 2",
                            "antwort drucken " + pdf.string(), "ende"});
  ASSERT_EQ(a.code, 0) << protokoll_ende(a);
  behalten(pdf);
  ASSERT_EQ(pdftest::seiten(pdf), 1);
  // The page at 100 dpi; the stamp lies in the lowest rows.
  const fs::path png = p.ordner / "marke";
  pdftest::ausfuehren("pdftoppm -r 100 -png '" + pdf.string() + "' '" + png.string() + "'");
  const QImage seite(QString::fromStdString((p.ordner / "marke-1.png").string()));
  ASSERT_FALSE(seite.isNull());
  int dunkel = 0;
  for (int y = 0; y < seite.height() * 95 / 100; ++y)
    for (int x = 0; x < seite.width(); ++x) dunkel += qGray(seite.pixel(x, y)) < 128;
  EXPECT_EQ(dunkel, 0);
}

}  // namespace blattrand_e2e
