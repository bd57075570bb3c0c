// The statics commands typed into the running WinKALMO64.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// A module this version does not hold says so, gives 1 and so drops the rest
// of the line: LINIE does not run (it would take "ende" as its point), no
// protocol is written.
TEST(Module, AModuleNotHeldDropsTheRestOfTheLine) {
  Lauf l = starten("st_fundament", "zeile ST_FUNDAMENT LINIE\nzeile ST_DLT\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Einzelfundament ist in dieser Version nicht verfügbar"));
  EXPECT_TRUE(gezeigt(l, "Durchlaufträger ist in dieser Version nicht verfügbar"));
  EXPECT_TRUE(enthaelt(l, "EINGABE: ende"));
  for (const auto& e : fs::recursive_directory_iterator(l.ordner))
    EXPECT_NE(e.path().extension(), ".erg") << e.path();
}

}  // namespace

namespace {

// "Blattkopf" "vorbelegen" typed on one line writes the user's SKOPF.CAD;
// the installation's file stays as shipped.
TEST(Module, SheetHeaderPresetsGoToTheUsersFile) {
  Lauf l = starten("st_blattkopf",
                   "zeile ST_BLATTKOPF 1 0.015 0.025 0.015 0.012 \"Statik Nord\" \"\" Halle W1 3 2\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  std::ifstream f(l.ordner / "winkalmo64" / "SKOPF.CAD", std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  ASSERT_EQ(z.size(), 10u);
  EXPECT_EQ(z[0], "Statik Nord                     \r");
  EXPECT_EQ(z[2], "Halle                           \r");
  EXPECT_EQ(z[3], "W1                              \r");
  EXPECT_EQ(z[4], "3                               \r");
  EXPECT_EQ(z[5], "             0.0150             \r");
  EXPECT_EQ(z[8], "             0.0120             \r");
  EXPECT_EQ(z[9], "         2                      \r");
  std::ifstream g(l.ordner / "inst" / "SKOPF.CAD", std::ios::binary);
  std::string erste;
  std::getline(g, erste);
  EXPECT_EQ(erste.substr(0, 13), "Ingenieurb\xfcro");
}

}  // namespace

namespace {

// The lines of a field listing after the row number ("    1  text").
std::vector<std::string> listentexte(const fs::path& p) {
  std::istringstream in(datei(p));
  std::vector<std::string> t;
  for (std::string z; std::getline(in, z);) {
    while (!z.empty() && (z.back() == ' ' || z.back() == '\r')) z.pop_back();
    if (z.size() > 7 && z[5] == ' ' && z[6] == ' ') t.push_back(z.substr(7));
  }
  return t;
}

// A result line: the label, one value in columns 71-80 or two in 50-59 and
// 71-80.
std::string f10(double w) {
  char b[16];
  std::snprintf(b, sizeof b, "%10.3f", w);
  return b;
}
std::string eins(const std::string& label, double w) { return kbase::pad(label, 70) + f10(w); }
std::string zwei(const std::string& label, double a, double b) {
  return kbase::pad(label, 49) + f10(a) + std::string(11, ' ') + f10(b);
}

bool hat(const std::vector<std::string>& v, const std::string& s) {
  for (const auto& x : v)
    if (x == s) return true;
  return false;
}

// The masonry wall typed in: a clear height the thin wall cannot have is
// refused and asked again; the result block, the listings and the protocol
// hold the hand values; picking nothing in the stored position changes
// nothing.
TEST(Module, MauerwerkT1GetipptMitProtokollUndListen) {
  const fs::path p = testhilfe::tmpdir("mw_t1");
  const fs::path temp = fs::path("winkalmo64") / "temp";
  Lauf a = zeilen_auf_p("mw_t1_neu", p,
                        {"datei 1 P:\\BAU", "ST_MAUERWERK_T1 MW1 W1 6 3 2 2 1 0.175 3.0",
                         "2.6 1.2 0.175 4.8 1 50 0 0", "plsich", "ELEMDEB 1", "TXTDEB", "ende"});
  ASSERT_EQ(a.code, 0);
  EXPECT_TRUE(gezeigt(a, "Eingabe außerhalb der zul. Grenzen:  0.010  2.750"));
  std::vector<std::string> erg;
  {
    std::istringstream in(datei(p / "DIN1053-1.erg"));
    for (std::string z; std::getline(in, z);) erg.push_back(z);
  }
  ASSERT_EQ(erg.size(), 23u);
  const std::string e9(9, ' ');
  const std::vector<std::pair<int, std::string>> soll = {
      {3, e9 + kbase::pad("Steinfestigkeitsklasse", 48) + "             20"},
      {4, e9 + kbase::pad("Moertelgruppe", 48) + "              3"},
      {9, e9 + kbase::pad("lichte Geschosshoehe", 48) + "          2.600  m"},
      {13, e9 + kbase::pad("Grundwert d. Zul. Druckspannung", 48) + "          1.900  MN/m\xb2"},
      {14, e9 + kbase::pad("Knicklaengenbeiwert beta", 48) + "          0.750  -"},
      {15, e9 + kbase::pad("Knicklaenge", 48) + "          1.950  m"},
      {16, e9 + kbase::pad("Schlankheit", 48) + "         11.143  -"},
      {18, e9 + kbase::pad("Faktor k2 (Knicken)", 48) + "          0.924  -"},
      {19, e9 + kbase::pad("Faktor k3 (Endauflagerverdrehung)", 48) + "          0.900  -"},
      {21, e9 + kbase::pad("vorh. Spannung", 48) + "          0.238  MN/m\xb2"},
      {22, e9 + kbase::pad("zul. Spannung", 48) + "          1.710  MN/m\xb2"}};
  for (const auto& [i, z] : soll) EXPECT_EQ(erg[std::size_t(i)], z) << i;
  const auto t = listentexte(a.ordner / temp / "TXT.DEB");
  EXPECT_TRUE(hat(t, "Mauwerk nach DIN1053 T1, vereinfachtes Verfahren, Knicken"));
  EXPECT_TRUE(hat(t, zwei("vorh./zul. Druckspannung (MN/m\xb2)", 0.238, 1.710)));
  EXPECT_TRUE(hat(t, zwei("Knickl\xe4ngenbeiwert / Knickl\xe4nge(m)", 0.75, 1.95)));
  EXPECT_FALSE(hat(t, "Mauwerk nach DIN1053 T1, Scheibennachweis"));
  const std::string elem = datei(a.ordner / temp / "ELEM.DEB");
  EXPECT_EQ(zeilen_vom_typ(elem, 60), 3);  // the title bar's box and the two hatches of the sketch
  EXPECT_EQ(zeilen_vom_typ(elem, 40), 3);  // thickness, height, length

  // The stored position edited and left at once: the fields stay as they were.
  Lauf b = zeilen_auf_p("mw_t1_nichts", p,
                        {"datei 1 P:\\BAU", "plles", "ST_MAUERWERK_T1 ]", "ELEMDEB 1", "TXTDEB",
                         "dxfaus 1 1 P:\\MW1", "abbruch 2"});
  ASSERT_EQ(b.code, 0);
  // The listings as they were (a plan read back starts its free rows anew).
  const auto ohne_frei = [](std::string t) {
    for (const char* k : {"felem =", "fpkte ="}) {
      const auto i = t.find(k);
      if (i != std::string::npos) t.erase(i, t.find('\n', i) - i);
    }
    return t;
  };
  EXPECT_EQ(ohne_frei(datei(b.ordner / temp / "ELEM.DEB")), ohne_frei(elem));
  EXPECT_EQ(ohne_frei(datei(b.ordner / temp / "TXT.DEB")), ohne_frei(datei(a.ordner / temp / "TXT.DEB")));

  // The sheet as DXF, read by ezdxf: the title, the arrow labels along their
  // arrows, the hatches of section and elevation inside the sketch box.
  const std::string py =
      "import sys, ezdxf\n"
      "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
      "for e in msp.query('TEXT'):\n"
      "    if e.dxf.text.startswith('WinKALMO') or e.dxf.text in ('N', 'Q'):\n"
      "        print('TEXT', e.dxf.text, round(e.dxf.rotation))\n"
      "for h in msp.query('HATCH'):\n"
      "    v = h.paths[0].vertices\n"
      "    print('HATCH', int(min(p[0] for p in v) >= 12.0 and max(p[0] for p in v) <= 19.0 and\n"
      "                       min(p[1] for p in v) >= 20.5 and max(p[1] for p in v) <= 25.0))\n";
  const std::string aus = (p / "dxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", "-c", py, (p / "MW1.DXF").string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  EXPECT_EQ(datei(aus),
            "TEXT WinKALMO - Mauerwerk DIN1053 T1     Position 0\nTEXT N -90\nTEXT Q 180\nHATCH 0\nHATCH 1\nHATCH 1\n");

}

// A moment beyond a third of the wall's length is asked again; the in-plane
// results of a gaping joint with shear reach the result block.
TEST(Module, MauerwerkT1ScheibeGetippt) {
  const fs::path p = testhilfe::tmpdir("mw_t1_scheibe");
  const fs::path temp = fs::path("winkalmo64") / "temp";
  Lauf c = zeilen_auf_p("mw_t1_scheibe", p,
                        {"datei 1 P:\\BAU", "ST_MAUERWERK_T1 MW2 W2 5 2 2 2 1 0.24 2.5 1.0 0.24 5.2 1 70 30 14 10",
                         "TXTDEB", "ende"});
  ASSERT_EQ(c.code, 0);
  EXPECT_TRUE(gezeigt(c, "Klaffende Fuge über die Mitte"));
  EXPECT_TRUE(gezeigt(c, "Klaffende Fuge"));
  const auto s = listentexte(c.ordner / temp / "TXT.DEB");
  for (const std::string& z : {zwei("vorh. Randspannungen links/rechts (MN/m\xb2)", 0.648, 0.0),
                               eins("L\xe4nge der Spannungsfl\xe4""che (m)", 0.9),
                               eins("mittlere Druckspannung (MN/m\xb2)", 0.324),
                               zwei("vorh./zul. Randdehnung (o/oo)", 0.020, 0.100), eins("Beiwert alfa", 1.5),
                               zwei("vorh./zul. Schubspannungen (MN/m\xb2)", 0.069, 0.105)})
    EXPECT_TRUE(hat(s, z)) << z;
}

// Statics 17 by typed lines: a new position (its own plan) fills the form,
// stores the record, draws the line and writes the protocol; in a plan
// without its record the command says it has no data.
TEST(Module, MomentCurvatureLineByTypedLines) {
  const fs::path ordner = testhilfe::tmpdir("mkappa_p");
  const fs::path bild = ordner / "mkappa.png";
  const std::string projekt = "datei 1 " + (ordner / "BAU").string();
  Lauf l = zeilen_auf_p("st_mkappa", ordner,
                        {"groesse 1000 800", projekt, "plneu 9 3 1 eg ]", "plspei",
                         "ST_MKAPPA MK1 W1 3 1 1.3 1.3 3 4 2 1 0.3 0.7 2 0.66 0.04 19.6 19.6 -1000 400 1 1 0 0",
                         "plmax", "foto " + bild.string(), "ende"});
  EXPECT_EQ(l.code, 0);
  std::ifstream f(ordner / "mkappa.erg");
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[0], " WinKALMO M-Kappa-Linie");
  EXPECT_EQ(z[3], " 20");
  EXPECT_EQ(z[5], " 1");
  EXPECT_TRUE(fs::exists(bild));
  Lauf k = zeilen_auf_p("st_mkappa_eg", ordner, {projekt, "plneu 9 3 1 og ]", "ST_MKAPPA", "ende"});
  EXPECT_EQ(k.code, 0);
  EXPECT_TRUE(gezeigt(k, "Keine Daten für M-Kappa-Linie vorhanden"));
}

}  // namespace
