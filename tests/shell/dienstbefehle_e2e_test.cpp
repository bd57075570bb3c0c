// The editor and standard-file commands and the layer list output typed into
// the running WinKALMO64, with a stand-in editor that records how it was
// started: the program and the file as an absolute path, never a command
// line; the program never waits for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frame/dxftexte.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// A stand-in editor that appends one line per start: its arguments joined
// by " | ".
fs::path aufzeichner(const fs::path& ordner) {
  const fs::path p = ordner / "editor.sh";
  std::ofstream(p) << "#!/bin/sh\nz=\"$0\"\nfor a in \"$@\"; do z=\"$z | $a\"; done\nprintf '%s\\n' \"$z\" >> '"
                   << (ordner / "starts.txt").string() << "'\n";
  fs::permissions(p, fs::perms::owner_all);
  return p;
}

std::vector<std::string> starts(const fs::path& ordner, std::size_t erwartet) {
  std::vector<std::string> z;
  for (int i = 0; i < 300; ++i) {
    z.clear();
    std::ifstream in(ordner / "starts.txt");
    for (std::string s; std::getline(in, s);) z.push_back(s);
    if (z.size() >= erwartet) break;
    usleep(10000);
  }
  return z;
}

// Point rows of PKTE.DEB: (x, y) of every live point.
std::vector<std::pair<double, double>> punkte(const std::string& pkte) {
  std::vector<std::pair<double, double>> p;
  std::istringstream in(pkte);
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    long long i = 0, typ = 0, a = 0, b = 0, c = 0, d = 0;
    double x = 0, y = 0;
    if (w >> i >> typ >> a >> b >> c >> d >> x >> y && typ != 0) p.emplace_back(x, y);
  }
  return p;
}

TEST(DienstbefehleImProgramm, EditorStandardFilesAndLayerList) {
  const fs::path ordner = testhilfe::tmpdir("dienst_e2e");
  const fs::path editor = aufzeichner(ordner);
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU",
      "plneu 9 3 1 eg ]",
      "folienliste 1 3 Keller",
      "folienausgabe 1 1 1 5 20",
      "folienausgabe 2 1",
      "standarddatei 7",
      "standarddatei 5",
      "editor",
      "folienliste 6 1 P:\\ebenen",
      "kommandoliste 2 2 1",
      "pktedeb",
      "abbruch 2",
  };
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  Lauf l = starten("dienst", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_REG_EDITOR=" + editor.string()});
  EXPECT_EQ(l.code, 0);
  std::string alles;
  for (const auto& z : l.protokoll) alles += z + "\n";
  EXPECT_TRUE(gezeigt(l, "Anzahl ausgegebener Folien:  2")) << alles;
  // The command list: pages 1 to 3 of the installation's commands, then NEIN.
  std::vector<std::string> namen;
  {
    std::ifstream k(fs::path(KALMO_TEST_DATA) / ".." / "installation" / "deu" / "KOMMANDO.CAD");
    for (std::string z; std::getline(k, z);)
      if (z.rfind("%%", 0) != 0) namen.push_back(z.substr(0, 15));
  }
  ASSERT_GT(namen.size(), 20u);
  const auto seite = [&](std::size_t n) {
    std::string t;
    for (std::size_t i = 5 * (n - 1); i < 5 * n; ++i) t += (t.empty() ? "" : " ") + namen[i];
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  // (The message line shows as much as the 640-pixel window holds.)
  const auto auf_der_meldezeile = [&](const std::string& t) {
    for (const auto& z : l.protokoll)
      if (z.rfind("TEXT ", 0) == 0 && z.find(": " + t.substr(0, 40)) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(auf_der_meldezeile(seite(1))) << seite(1);
  EXPECT_TRUE(auf_der_meldezeile(seite(3))) << seite(3);
  EXPECT_FALSE(auf_der_meldezeile(seite(4)));
  const fs::path daten = l.ordner / "winkalmo64";
  // Each start in its own process: the lines may come in any order.
  std::vector<std::string> s = starts(ordner, 6);
  const std::string e = editor.string();
  const fs::path makros = daten / "deu" / "makrousr.cad";
  std::vector<std::string> erwartet = {
      // The layer list written to the scratch file and opened.
      e + " | " + (daten / "layer" / "layer_temp.lay").string(),
      // The command file of the installation's language folder, as it is.
      e + " | " + (l.ordner / "inst" / "deu" / "KOMMANDO.CAD").string(),
      // A file the program writes: the user's own copy, made from the
      // installation's.
      e + " | " + makros.string(),
      // The editor alone, a layer file, then the point listing.
      e,
      e + " | " + (ordner / "EBENEN.LAY").string(),
      e + " | " + (daten / "temp" / "PKTE.DEB").string(),
  };
  std::sort(s.begin(), s.end());
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(s, erwartet) << alles;
  EXPECT_EQ(datei(daten / "layer" / "layer_temp.lay"), "         1 Folie\n         3 Keller\n");
  EXPECT_TRUE(fs::exists(makros));
  // The two layer names one below the other from (5, 20).
  const auto p = punkte(datei(daten / "temp" / "PKTE.DEB"));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_DOUBLE_EQ(p[0].first, 5.0);
  EXPECT_DOUBLE_EQ(p[0].second, 20.0);
  EXPECT_DOUBLE_EQ(p[1].first, 5.0);
  EXPECT_LT(p[1].second, 20.0);
  EXPECT_GT(p[1].second, 18.0);
}

}  // namespace

namespace {

// Element rows of ELEM.DEB: type and columns 7 to 9 (an edge's points; a
// text's point in column 9).
std::vector<std::array<long long, 4>> elemente(const std::string& elem) {
  std::vector<std::array<long long, 4>> z;
  std::istringstream in(elem);
  for (std::string s; std::getline(in, s);) {
    std::istringstream w(s);
    long long row = 0, typ = 0, a = 0, b = 0, c = 0, d = 0, e = 0, p1 = 0, p2 = 0, p3 = 0;
    if (w >> row >> typ >> a >> b >> c >> d >> e >> p1 >> p2 >> p3) z.push_back({typ, p1, p2, p3});
  }
  return z;
}

// Coordinate and text files read into the plan: an edge polygon whose edges
// share their points, marks, a blank text line that only moves the point, a
// word among the numbers, a missing file; then the project folder changed.
TEST(DienstbefehleImProgramm, CoordinateAndTextImports) {
  const fs::path ordner = testhilfe::tmpdir("import_e2e");
  std::ofstream(ordner / "PUNKTE") << "100 200\n110, 200 rest\n110\n210\n";
  std::ofstream(ordner / "EINZELN") << "  7.5E1 3\n";
  std::ofstream(ordner / "WORT") << "1 2\n3 x\n";
  std::ofstream(ordner / "STEUER", std::ios::binary) << std::string("1 2\n100\0 200\n", 13);
  std::ofstream(ordner / "TEXTE") << "erste Zeile\n\ndritte Zeile\n";
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU",
      "plneu 9 3 1 eg ]",
      "importkoordinaten 2 1 P:\\PUNKTE 0 0",
      "importkoordinaten 1 1 P:\\EINZELN 50 50",
      "importkoordinaten 1 1 P:\\WORT 60 60",
      "importkoordinaten 1 1 P:\\STEUER 70 70",
      "importkoordinaten 1 1 P:\\FEHLT",
      "importtext 1 P:\\TEXTE 1 20 40",
      "elemdeb 1",
      "pktedeb",
      "projektpfad P:\\NICHTDA",
      "projektpfad P:\\unter",
      "abbruch 2",
  };
  fs::create_directories(ordner / "unter");
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  Lauf l = starten("import", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_REG_EDITOR=true"});
  EXPECT_EQ(l.code, 0);
  std::string alles;
  for (const auto& z : l.protokoll) alles += z + "\n";
  EXPECT_TRUE(gezeigt(l, "Fehler beim Einlesen")) << alles;
  // The line that stopped the import held a control character: said beside
  // the failure, which stays on the message line.
  EXPECT_TRUE(gezeigt_bei(l, "importkoordinaten 1 1 P:\\STEUER 70 70", "Fehler beim Einlesen")) << alles;
  EXPECT_TRUE(gezeigt_bei(l, "importkoordinaten 1 1 P:\\STEUER 70 70",
                          "Steuerzeichen durch ? ersetzt in Zeile 2 der Datei P:\\STEUER"))
      << alles;
  EXPECT_TRUE(gezeigt(l, "Datei existiert nicht")) << alles;
  // The project folder: a missing one is refused, an existing one (named
  // in any case) takes the project file chosen last.
  EXPECT_TRUE(gezeigt(l, "Pfad existiert nicht")) << alles;
  EXPECT_TRUE(fs::exists(ordner / "unter" / "BAU.P64")) << alles;
  const fs::path temp = l.ordner / "winkalmo64" / "temp";
  const auto e = elemente(datei(temp / "ELEM.DEB"));
  const auto p = punkte(datei(temp / "PKTE.DEB"));
  std::vector<std::array<long long, 4>> kanten, marken, texte;
  for (const auto& z : e) (z[0] == 20 ? kanten : z[0] == 10 ? marken : z[0] == 70 ? texte : marken).push_back(z);
  // Two edges (0,0)-(10,0)-(10,10): the second starts at the first's new
  // point; "rest" after a pair is ignored, a pair may go on on the next line.
  ASSERT_EQ(kanten.size(), 2u) << datei(temp / "ELEM.DEB");
  const auto xy = [&](long long i) { return p.at(std::size_t(i - 1)); };
  EXPECT_EQ(xy(kanten[0][1]), std::make_pair(10.0, 0.0));
  EXPECT_EQ(xy(kanten[0][2]), std::make_pair(0.0, 0.0));
  EXPECT_EQ(kanten[1][2], kanten[0][1]);
  EXPECT_EQ(xy(kanten[1][1]), std::make_pair(10.0, 10.0));
  // One mark at (50, 50) from the single pair; the word file made its first
  // mark (at 60, 60) before the error; the texts make their marks too.
  std::vector<std::pair<double, double>> orte;
  for (const auto& m : marken) orte.push_back(xy(m[1]));
  EXPECT_NE(std::find(orte.begin(), orte.end(), std::make_pair(50.0, 50.0)), orte.end());
  EXPECT_NE(std::find(orte.begin(), orte.end(), std::make_pair(60.0, 60.0)), orte.end());
  // Two texts: the blank line made none but moved the point by one step.
  ASSERT_EQ(texte.size(), 2u);
  const auto t1 = xy(texte[0][3]), t3 = xy(texte[1][3]);
  EXPECT_EQ(t1, std::make_pair(20.0, 40.0));
  EXPECT_DOUBLE_EQ(t3.first, 20.0);
  EXPECT_LT(t3.second, 40.0);
}

}  // namespace

namespace {

// Text files as editors write them: lone CRs end lines, one Latin-1 line in
// a UTF-8 file costs the other lines nothing, a NUL becomes '?' and a tab
// stays; each is said with its line (the message line shows as much as it
// holds). DXF out writes the tab
// in caret form, and python3-ezdxf reads the file back.
TEST(DienstbefehleImProgramm, TextImportWieDerEditorSchrieb) {
  const fs::path ordner = testhilfe::tmpdir("importtext_e2e");
  std::ofstream(ordner / "CR", std::ios::binary) << "eins\rzwei\rdrei\r";
  std::ofstream(ordner / "MISCH", std::ios::binary) << "Größe\nTür\n\xC4nderung\nMaß\n";
  std::ofstream(ordner / "NUL", std::ios::binary) << std::string("a\0b\tc\n", 6);
  // A longer file dense in euro signs, dashes and quotation marks, a
  // control character in line 100: the lines around it read whole.
  {
    std::string lang = "Kosten\r\n";
    for (int i = 2; i <= 120; ++i)
      lang += (i == 100 ? std::string("Stra\x01", 6) : "Preis " + std::to_string(i) + " € – „netto“") + "\r\n";
    std::ofstream(ordner / "LANG", std::ios::binary) << lang;
  }
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU",
      "plneu 9 3 1 eg ]",
      "importtext 1 P:\\CR 1 20 40",
      "importtext 1 P:\\MISCH 1 60 40",
      "importtext 1 P:\\NUL 1 100 40",
      "importtext 1 P:\\LANG 1 140 40",
      "txtdeb",
      "dxfaus 1 1 P:\\TEXTE",
      "abbruch 2",
  };
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  Lauf l = starten("importtext", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_REG_EDITOR=true", "KALMO_FENSTER=1280x1024"});
  EXPECT_EQ(l.code, 0);
  std::string alles;
  for (const auto& z : l.protokoll) alles += z + "\n";
  EXPECT_TRUE(gezeigt_bei(l, "importtext 1 P:\\MISCH 1 60 40",
                          "Zeichen als Latin-1 gelesen (kein UTF-8) in Zeile 3 der", true))
      << alles;
  EXPECT_TRUE(gezeigt_bei(l, "importtext 1 P:\\NUL 1 100 40",
                          "Steuerzeichen durch ? ersetzt in Zeile 1 der Datei", true))
      << alles;
  EXPECT_FALSE(gezeigt_bei(l, "importtext 1 P:\\CR 1 20 40", "Zeile", true)) << alles;
  EXPECT_TRUE(gezeigt_bei(l, "importtext 1 P:\\LANG 1 140 40",
                          "Steuerzeichen durch ? ersetzt in Zeile 100 der Datei", true))
      << alles;
  // The texts as the plan holds them (8-bit) and as ezdxf reads the DXF.
  const std::string txt = datei(l.ordner / "winkalmo64" / "temp" / "TXT.DEB");
  for (const std::string t : {"eins", "zwei", "drei", "T\xFCr", "\xC4nderung", "Ma\xDF", "a?b\tc", "Kosten",
                              "Preis 2 \x80 \x96 \x84netto\x93", "Preis 99 \x80 \x96 \x84netto\x93", "Stra?",
                              "Preis 101 \x80 \x96 \x84netto\x93", "Preis 120 \x80 \x96 \x84netto\x93"})
    EXPECT_NE(txt.find(t), std::string::npos) << t << "\n" << txt;
  EXPECT_EQ(txt.find("eins\r"), std::string::npos) << txt;
  const std::string dxf = datei(ordner / "TEXTE.DXF");
  EXPECT_NE(dxf.find("\r\na?b^Ic\r\n"), std::string::npos);
  const std::string gelesen = rtest::dxf_texte(ordner / "TEXTE.DXF", ordner / "texte.txt");
  for (const std::string t : {"eins", "zwei", "drei", "Größe", "Tür", "Änderung", "Maß", "a?b^Ic"})
    EXPECT_NE(gelesen.find(t + "\n"), std::string::npos) << t << "\n" << gelesen;
}

}  // namespace

namespace {

// A file of any kind named with its extension, typed or chosen from the
// list: the list offers each file by its whole name and never the
// program's own lock file beside the open project.
TEST(DienstbefehleImProgramm, TextImportOfAFileNamedWithItsExtension) {
  const fs::path ordner = testhilfe::tmpdir("importtext_endung");
  std::ofstream(ordner / "LANG.TXT", std::ios::binary) << "aus LANG.TXT\n";
  std::ofstream(ordner / "AAA.TXT", std::ios::binary) << "aus AAA.TXT\n";
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "importtext 1 P:\\LANG.TXT 1 20 40", "importtext 2 1 1 60 40",
      "importtext 1 P:\\lang.txt 1 20 80", "txtdeb", "abbruch 2",
  };
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  Lauf l = starten("importtext_endung", skript, {}, false, {}, {"WINKALMO64_DRIVE_P=" + ordner.string()});
  EXPECT_EQ(l.code, 0);
  std::string alles;
  for (const auto& z : l.protokoll) alles += z + "\n";
  const std::string txt = datei(l.ordner / "winkalmo64" / "temp" / "TXT.DEB");
  std::size_t n = 0;
  for (std::size_t p = txt.find("aus LANG.TXT"); p != std::string::npos; p = txt.find("aus LANG.TXT", p + 1)) ++n;
  EXPECT_EQ(n, 2u) << txt;
  EXPECT_NE(txt.find("aus AAA.TXT"), std::string::npos) << txt;
  EXPECT_EQ(alles.find("sperre"), std::string::npos) << alles;
  EXPECT_FALSE(gezeigt(l, "Datei existiert nicht")) << alles;
  EXPECT_FALSE(gezeigt(l, "falsche Eingabe")) << alles;
}

}  // namespace

namespace {

// The repair tools typed into the program: a line that nothing refers to
// goes, a text is blanked wherever it stands, an element row inspected by
// its index and freed by the fields alone, the unused points compacted, the
// plan drawn with the repair switch (sound rows stay).
TEST(DienstbefehleImProgramm, RepairTools) {
  const fs::path ordner = testhilfe::tmpdir("wartung_e2e");
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU",
      "plneu 9 3 1 eg ]",
      "kante 1 0 0 10 0",
      "linie 2 0 1 0 0 10 0",
      "text 2 0 Achse 20 20",
      "text 2 0 Achse 20 25",
      "text 2 0 Wand 20 30",
      "programmierer 1",
      "programmierer 2 6 Achse ]",
      "programmierer 2 2 1 1 2 ]",
      "programmierer 2 3 ]",
      "programmierer 2 7",
      "elemdeb 1",
      "txtdeb",
      "abbruch 2",
  };
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  Lauf l = starten("wartung", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_REG_EDITOR=true"});
  EXPECT_EQ(l.code, 0);
  std::string alles;
  for (const auto& z : l.protokoll) alles += z + "\n";
  EXPECT_TRUE(gezeigt(l, "Texte gelöscht")) << alles;
  EXPECT_TRUE(gezeigt(l, "Element ohne Fehler gelöscht !")) << alles;
  bool punkte_gemeldet = false;
  for (const auto& z : l.protokoll) punkte_gemeldet = punkte_gemeldet || z.find("Anzahl gelöschter Punkte: ") != std::string::npos;
  EXPECT_TRUE(punkte_gemeldet);
  EXPECT_TRUE(gezeigt(l, "Alle fehlerhaften EI-Zeilen gelöscht")) << alles;
  const fs::path temp = l.ordner / "winkalmo64" / "temp";
  const auto e = elemente(datei(temp / "ELEM.DEB"));
  int linien = 0, kanten = 0, texte = 0;
  for (const auto& z : e) linien += z[0] == 30, kanten += z[0] == 20, texte += z[0] == 70;
  EXPECT_EQ(linien, 0) << datei(temp / "ELEM.DEB");
  EXPECT_EQ(kanten, 0);  // row 1 freed by its index
  EXPECT_EQ(texte, 3);
  const std::string txt = datei(temp / "TXT.DEB");
  EXPECT_EQ(txt.find("Achse"), std::string::npos) << txt;
  EXPECT_NE(txt.find("Wand"), std::string::npos);
}

}  // namespace
