// The drawing board end to end in the running WinKALMO64: a new project on P:,
// plan EG at 1:100 on A1 with edges, a line, a circle, a text, a chain of
// dimensions and a hatch drawn by typed points, saved and closed; the plan
// plotted to a PDF with its stamp; written as R2004 DXF and read into a
// second plan, whose fields hold the same elements class by class.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/dxf/dxftest.h"

using namespace winkalmo;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

using dxftest::ausgabe;
using dxftest::dxfin;
using dxftest::ende;
using dxftest::gezeigt_anfang;
using dxftest::kPython;
using dxftest::Projekt;

std::string dump(const Lauf& l, const char* name) { return datei(l.ordner / "winkalmo64" / "temp" / name); }

// Output of a command line (pdftotext).
std::string werkzeug(const std::string& befehl) {
  std::string aus;
  if (FILE* f = ::popen(befehl.c_str(), "r")) {
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) aus.append(b, n);
    ::pclose(f);
  }
  return aus;
}

// The element and point dumps of a plan: rows of a type with their points'
// coordinates, as text rounded to 0.1 mm.
struct Felder {
  std::map<std::string, std::pair<double, double>> punkt;  // point number -> x, y
  std::vector<std::vector<std::string>> reihen;            // every row, in words
  Felder(const std::string& elem, const std::string& pkte) {
    for (auto& t : woerter(pkte))
      if (t.size() == 8 && t[0].find_first_not_of("0123456789") == std::string::npos)
        punkt[t[0]] = {std::stod(t[6]), std::stod(t[7])};
    for (auto& t : woerter(elem))
      if (t.size() == 16 && t[0].find_first_not_of("0123456789") == std::string::npos) reihen.push_back(t);
  }
  std::string xy(const std::string& n) const {
    char b[64];
    const auto& p = punkt.at(n);
    std::snprintf(b, sizeof b, "%.4f %.4f", p.first + 0.0, p.second + 0.0);
    return b;
  }
  std::vector<std::vector<std::string>> vom_typ(int typ) const {
    std::vector<std::vector<std::string>> r;
    for (const auto& t : reihen)
      if (t[1] == std::to_string(typ)) r.push_back(t);
    return r;
  }
  // Edges by their end points (either direction), sorted.
  std::vector<std::string> kanten() const {
    std::vector<std::string> r;
    for (const auto& t : vom_typ(20)) r.push_back(std::min(xy(t[7]) + " " + xy(t[8]), xy(t[8]) + " " + xy(t[7])));
    std::sort(r.begin(), r.end());
    return r;
  }
  // Places of the marks, each once.
  std::vector<std::string> marken() const {
    std::vector<std::string> r;
    for (const auto& t : vom_typ(10)) r.push_back(xy(t[7]));
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
  }
  // Circles: centre, radius, attribute word.
  std::vector<std::string> kreise() const {
    std::vector<std::string> r;
    for (const auto& t : vom_typ(50)) r.push_back(xy(t[7]) + " r " + t[14] + " " + t[2]);
    std::sort(r.begin(), r.end());
    return r;
  }
  // Texts: place, angle (0 and 360 alike), attribute word.
  std::vector<std::string> texte() const {
    std::vector<std::string> r;
    for (const auto& t : vom_typ(70)) {
      const double w = std::fmod(std::stod(t[14]), 360.0);
      r.push_back(xy(t[9]) + " w " + std::to_string(int(std::lround(w))) + " " + t[2]);
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  // Hatches: attribute word, scale, and the boundary's corners in order (a
  // point repeated at once and the closing point counted once).
  std::vector<std::string> schraffuren() const {
    std::vector<std::string> r;
    for (const auto& h : vom_typ(60)) {
      std::string s = h[2] + " " + h[14];
      std::size_t k = 0;
      while (k < reihen.size() && reihen[k][0] != h[7]) ++k;
      if (k == reihen.size()) continue;
      const std::size_t anzahl = std::stoul(reihen[k][10]);
      std::vector<std::string> folge;
      for (std::size_t j = k + 1; j < reihen.size() && reihen[j][1] == "-999"; ++j)
        for (std::size_t c = 2; c <= 13 && folge.size() < anzahl; ++c)
          if (reihen[j][c] != "0" && (folge.empty() || folge.back() != reihen[j][c])) folge.push_back(reihen[j][c]);
      if (folge.size() > 1 && folge.back() == folge.front()) folge.pop_back();
      for (const auto& n : folge) s += " | " + xy(n);
      r.push_back(s);
    }
    return r;
  }
};

// The plan drawn: a 6 x 4 rectangle of edges, a mark at (2.5, 0), the line
// 1 below the bottom edge, the dimension chain 0-2.5-6 on it, the hatch
// of the rectangle found by a click, an edge, a circle and a text
// beside it.
const std::vector<std::string> kBrett = {
    "datei 1 P:\\BAU",
    "plneu 9 3 1 eg ]",
    "kante 5 0 0 6 0 6 4 0 4 0 0 ]",
    "marke 1 2.5 0 ]",
    "linie 2 0 -1 0 0 6 0",
    "bemassung 1 1 6 0 3 -1 0 0 2.5 0 2.5 0 6 0 ]",
    "schraffur 2 3 1 5 5 ]",
    "kante 2 10 0 14 2",
    "kreis 3 1.5 -10 -5",
    "text 2 0 Decke 8 5",
};

TEST(Zeichenbrett, PlanPlottedWrittenAsDxfAndReadIntoASecondPlan) {
  const Projekt p("brett_", "eg");
  std::vector<std::string> z = kBrett;
  const std::string bild1 = (p.ordner / "eg.png").string(), bild2 = (p.ordner / "og.png").string();
  for (const auto& s : {"foto " + bild1, "plsich"s, "elemdeb 1"s, "pktedeb"s, "plspei"s, "ende"s}) z.push_back(s);
  const Lauf a = p.lauf("zeichnen", z);
  ASSERT_EQ(a.code, 0) << ende(a);
  const std::string elem1 = dump(a, "ELEM.DEB"), pkte1 = dump(a, "PKTE.DEB");

  // The plot: the stamp in the plan's TrueType text font is text of the page.
  const std::string projekt = (p.ordner / "BAU.P64").string();
  std::vector<double> kopf(512);
  std::int64_t n = 0, s = 0, x = 0;
  ASSERT_EQ(DB_LESEN_R8(projekt, kdb::plan_key("PL_", "EG"), 512, n, s, x, kopf), 0);
  kopf[168] = std::bit_cast<double>(std::int64_t{1001});
  ASSERT_EQ(DB_SCHREIBEN_R8(projekt, kdb::plan_key("PL_", "EG"), 512, n, s, x, kopf), 0);
  const fs::path pdf = p.ordner / "eg.pdf";
  const Lauf b = p.lauf("plot", {"datei 1 P:\\BAU", "plles", "plotten 1 1 1 2", "antwort drucken " + pdf.string()});
  ASSERT_TRUE(fs::exists(pdf)) << ende(b);
  std::string text;
  for (char c : werkzeug("pdftotext '" + pdf.string() + "' - 2>/dev/null"))
    if (!(std::isspace(static_cast<unsigned char>(c)) && !text.empty() && text.back() == ' '))
      text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
  EXPECT_NE(text.find("DATEI:BAU.P64 PLAN:EG 13.12.2026 10:20:30 WinKALMO64 "), std::string::npos) << text;

  // R2004 out, into the second plan OG at the origin.
  const Lauf c = p.lauf("dxf", {"datei 1 P:\\BAU", "plles", "dxfaus 1 1 P:\\EG", "plspei", "plneu 9 3 1 og ]",
                                dxfin("P:\\EG"), "foto " + bild2, "plsich", "elemdeb 1", "pktedeb", "ende"});
  ASSERT_EQ(c.code, 0) << ende(c);
  EXPECT_FALSE(gezeigt_anfang(c, "Fehler in Zeile")) << ende(c);
  const std::string e = ausgabe({kPython, dxftest::kSkripte + "pruefen.py", (p.ordner / "EG.DXF").string()}, p.ordner);
  EXPECT_NE(e.find("datei AC1018 recover 0 0 audit 0 0"), std::string::npos) << e;
  EXPECT_EQ(e.find("meldung"), std::string::npos) << e;
  const std::string elem2 = dump(c, "ELEM.DEB"), pkte2 = dump(c, "PKTE.DEB");

  const Felder eg(elem1, pkte1), og(elem2, pkte2);
  const std::string beide = elem1 + "\n" + elem2 + "\n" + pkte1 + "\n" + pkte2;
  // What was drawn: 5 edges, a line, 2 dimensions, a hatch, a circle, a
  // text and the marks at (2.5, 0), the circle's centre and the text.
  ASSERT_EQ(eg.vom_typ(20).size(), 5u) << beide;
  ASSERT_EQ(eg.vom_typ(30).size(), 1u) << beide;
  ASSERT_EQ(eg.vom_typ(40).size(), 2u) << beide;
  ASSERT_EQ(eg.vom_typ(60).size(), 1u) << beide;
  ASSERT_EQ(eg.vom_typ(50).size(), 1u) << beide;
  ASSERT_EQ(eg.vom_typ(70).size(), 1u) << beide;
  // Circles and hatches come back as they were (the closed boundary is
  // written with its closing point, which reading repeats).
  EXPECT_EQ(og.kreise(), eg.kreise()) << beide;
  EXPECT_EQ(og.schraffuren(), eg.schraffuren()) << beide;
  EXPECT_EQ(eg.schraffuren().size(), 1u);
  // The file has no line of the program (written as the edge across the
  // sheet's drawing at its offset -1) and no dimension: the writer puts a
  // dimension down as lines (dimension line, ticks) and its value as text.
  // Those come back as edges, marks and texts at the same places.
  EXPECT_TRUE(og.vom_typ(30).empty());
  EXPECT_TRUE(og.vom_typ(40).empty());
  std::vector<std::string> kanten = eg.kanten();
  for (const char* k : {"-1.2000 -1.0000 7.2000 -1.0000",                              // the line
                        "-0.2500 -1.0000 2.7500 -1.0000", "2.2500 -1.0000 6.2500 -1.0000",  // dimension lines
                        "0.0000 -0.8750 0.0000 -1.1250", "-0.0884 -1.0884 0.0884 -0.9116",  // ticks at 0
                        "2.5000 -0.8750 2.5000 -1.1250", "2.4116 -1.0884 2.5884 -0.9116",   // at 2.5, twice
                        "2.5000 -0.8750 2.5000 -1.1250", "2.4116 -1.0884 2.5884 -0.9116",
                        "6.0000 -0.8750 6.0000 -1.1250", "5.9116 -1.0884 6.0884 -0.9116"})  // at 6
    kanten.push_back(k);
  std::sort(kanten.begin(), kanten.end());
  EXPECT_EQ(og.kanten(), kanten) << beide;
  // The dimension values' texts stand between the dimensioned points.
  std::vector<std::string> marken = eg.marken(), texte = eg.texte();
  for (const char* m : {"0.9167 -0.9167", "3.9167 -0.9167"}) {
    marken.push_back(m);
    texte.push_back(std::string(m) + " w 0 2121100");
  }
  std::sort(marken.begin(), marken.end());
  std::sort(texte.begin(), texte.end());
  EXPECT_EQ(og.marken(), marken) << beide;
  EXPECT_EQ(og.texte(), texte) << beide;
  EXPECT_NE(e.find("|2.50|"), std::string::npos) << e;
  EXPECT_NE(e.find("|3.50|"), std::string::npos) << e;
  EXPECT_NE(e.find("|Decke|"), std::string::npos) << e;
  // The pictures (looked at): both plans drawn.
  QImage i1(QString::fromStdString(bild1)), i2(QString::fromStdString(bild2));
  ASSERT_FALSE(i1.isNull());
  ASSERT_FALSE(i2.isNull());
}

}  // namespace
