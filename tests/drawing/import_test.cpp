// The coordinate and text imports: on a full field the element that cannot
// be stored ends the import with 1 after the field's message, what was made
// before stays; files as an editor writes them (UTF-8 or Latin-1) give the
// same texts; only regular files are read.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "dialogue/textvariablen.h"
#include "plans/dienstbefehle.h"
#include "tests/drawing/zeichentest.h"
#include "tests/platform/testhilfe.h"

namespace {

class Import : public ztest::ZeichenTest {
 protected:
  // The command with the typed line; the entities of this command only.
  static int importieren(int (*befehl)(), const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return befehl();
  }
};

int anzahl(std::int64_t typ) {
  int n = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) n += E_FELD.typ(r) == typ;
  return n;
}

TEST_F(Import, AnElementThatCannotBeStoredEndsTheImportAsFailed) {
  const auto dir = testhilfe::tmpdir("import_voll");
  std::ofstream(dir / "PUNKTE") << "0 0\n1 0\n2 0\n";
  std::ofstream(dir / "TEXTE") << "eins\nzwei\n";
  // Room for one element row: the first mark, then the field is full.
  const std::int64_t frei = 1;
  for (std::int64_t r = 1; r <= kdb::kElemRows - frei; ++r) E_FELD.I(r, 1) = 99;
  E_FELD.anzahl = kdb::kElemRows - frei;
  dtest::zeile("1 1 " + (dir / "PUNKTE").string() + " 5 5");
  EXPECT_EQ(KOORDINATEN_IMPORT(), 1);
  EXPECT_TRUE(gezeigt("Elementfeld ist voll"));
  EXPECT_EQ(anzahl(10), 1);
  // Texts: the field is full now; the first text fails.
  dtest::geschrieben.clear();
  dtest::zeile("1 " + (dir / "TEXTE").string() + " 1 0 0");
  EXPECT_EQ(TEXTDATEI_IMPORT(), 1);
  EXPECT_TRUE(gezeigt("Elementfeld ist voll"));
  EXPECT_EQ(anzahl(70), 0);
  for (std::int64_t r = 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 0;
  E_FELD.anzahl = 0;
  E_FELD.frei = 1;
}

void import_datei(const std::filesystem::path& p, const std::string& inhalt) {
  std::ofstream(p, std::ios::binary) << inhalt;
}

// The texts drawn (text and colour), in the order drawn.
std::vector<std::pair<std::string, std::int64_t>> gezeichnete_texte() {
  std::vector<std::pair<std::string, std::int64_t>> t;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") t.emplace_back(std::string(kbase::trim_right(e.text)), e.farbe);
  return t;
}

// A text file written by an editor in UTF-8 or in Latin-1 gives the same
// plan texts; a line beyond 80 characters is cut at a character, and a
// character that the texts cannot hold is said with its line.
TEST_F(Import, TextdateiUtf8UndLatin1GebenDieselbenTexte) {
  const std::string utf8 = "Wärme Öl\r\n\r\n" + std::string(79, 'x') + "ÄÖÜ\r\nRohr € 中\r\n";
  import_datei(projektordner / "UTF8", utf8);
  import_datei(projektordner / "LATIN1", kbase::L1(utf8));
  std::vector<std::pair<std::string, std::int64_t>> ergebnis[2];
  int k = 0;
  for (const char* datei : {"UTF8", "LATIN1"}) {
    SCOPED_TRACE(datei);
    dtest::geschrieben.clear();
    const testhilfe::Statuszeile status;
    EXPECT_EQ(importieren(&TEXTDATEI_IMPORT, "1 P:\\" + std::string(datei) + " 1 0 0"), 0);
    ergebnis[k++] = gezeichnete_texte();
    // Only the UTF-8 file held a character the texts cannot hold: said in
    // the status line.
    EXPECT_EQ(status.texte, k == 1 ? std::vector<std::string>{"Nicht darstellbare Zeichen durch ? ersetzt in Zeile 4 der Datei P:\\UTF8"}
                                   : std::vector<std::string>{});
  }
  ASSERT_EQ(ergebnis[0].size(), 3u);
  EXPECT_EQ(ergebnis[0], ergebnis[1]);
  EXPECT_EQ(ergebnis[0][0].first, kbase::L1("Wärme Öl"));
  EXPECT_EQ(ergebnis[0][1].first, std::string(79, 'x') + "\xC4");
  EXPECT_EQ(ergebnis[0][2].first, "Rohr \x80 ?");
  EXPECT_EQ(ergebnis[0][2].first, kbase::L1("Rohr € ?"));
}

// The same two text variables from a .TXV file in UTF-8 and in Latin-1: the
// plan text shows the value with its umlauts in the text's own colour, and
// the name with umlauts is found (not the error colour 980).
TEST_F(Import, TextvariablenAusUtf8UndLatin1ImPlan) {
  const std::string txv = "#start#\nwaerme\nWärme Öl\n#start#\nGröße\n1,20 m\n";
  import_datei(projektordner / "UTF8.TXV", txv);
  import_datei(projektordner / "LATIN1.TXV", kbase::L1(txv));
  std::vector<std::pair<std::string, std::int64_t>> ergebnis[2];
  int k = 0;
  for (const char* datei : {"UTF8.TXV", "LATIN1.TXV"}) {
    SCOPED_TRACE(datei);
    TXV_ALLE_LOESCHEN();
    ASSERT_EQ(TXV_IMPORTIEREN(0, "P:\\" + std::string(datei)), 0);
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    ztest::dxf.clear();
    std::int64_t r = 0, p = 0, bezug = 0;
    double x = 0, y = 0, w = 0;
    ASSERT_EQ(TEXTE(r, p, x, y, w, bezug, "{{waerme}}"), 0);
    ASSERT_EQ(TEXTE(r, p, x, y, w, bezug, kbase::L1("Platte {{Größe}}")), 0);
    ASSERT_EQ(TEXTE(r, p, x, y, w, bezug, "ohne Variable"), 0);
    ergebnis[k++] = gezeichnete_texte();
  }
  TXV_ALLE_LOESCHEN();
  ASSERT_EQ(ergebnis[0].size(), 3u);
  EXPECT_EQ(ergebnis[0], ergebnis[1]);
  const std::int64_t normal = ergebnis[0][2].second;
  EXPECT_NE(normal, 980);
  EXPECT_EQ(ergebnis[0][0], std::make_pair(kbase::L1("Wärme Öl"), normal));
  EXPECT_EQ(ergebnis[0][1], std::make_pair(std::string("Platte 1,20 m"), normal));
}

// The coordinates of a file an editor wrote (a byte-order mark, CR LF) are
// read like any other; a folder, a FIFO or a device is refused for both
// imports with the name and why (a FIFO is not waited on), a missing file
// is "Datei existiert nicht"; nothing is made.
TEST_F(Import, NurGewoehnlicheDateienWerdenEingelesen) {
  import_datei(projektordner / "PKT", "\xEF\xBB\xBF" "1 2\r\n3, 4 Höhe\r\n");
  EXPECT_EQ(importieren(&KOORDINATEN_IMPORT, "1 1 P:\\PKT 10 10"), 0);
  EXPECT_EQ(marken(), (std::vector<std::vector<double>>{{10, 10}, {12, 12}}));
  std::filesystem::create_directory(projektordner / "ORDNER");
  ASSERT_EQ(::mkfifo((projektordner / "ROHR").c_str(), 0600), 0);
  struct Fall {
    std::string datei, meldung;
  };
  const Fall faelle[] = {
      {"P:\\ORDNER", "Fehler beim Lesen der Datei (ist ein Ordner): P:\\ORDNER"},
      {"P:\\ROHR", kbase::L1("Fehler beim Lesen der Datei (keine gewöhnliche Datei): P:\\ROHR")},
      {"/dev/zero", kbase::L1("Fehler beim Lesen der Datei (keine gewöhnliche Datei): /DEV/ZERO")},
      {"P:\\FEHLT", "Datei existiert nicht"},
  };
  const std::int64_t vorher = E_FELD.anzahl;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    dtest::geschrieben.clear();
    EXPECT_EQ(importieren(&KOORDINATEN_IMPORT, "1 1 " + f.datei + " 0 0"), 1);
    EXPECT_EQ(dtest::gezeigt().back(), f.meldung);
    dtest::geschrieben.clear();
    EXPECT_EQ(importieren(&TEXTDATEI_IMPORT, "1 " + f.datei + " 1 0 0"), 1);
    EXPECT_EQ(dtest::gezeigt().back(), f.meldung);
    EXPECT_EQ(E_FELD.anzahl, vorher);
  }
}

}  // namespace
