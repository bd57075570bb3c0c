// Text-variable files as a user's editor writes them, and the command's
// choices that delete.
#include "dialogue/textvariablen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "dialogue/kommandozeile.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/platform/testhilfe.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;

void txv_schreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

// The plan text of a text element (8-bit) and whether every reference was
// resolved (else it is drawn in the error colour).
std::pair<std::string, std::int64_t> plantext(const std::string& text) {
  char t[kTxvText];
  kbase::put_fixed(t, kTxvText, text);
  std::int64_t flag = 0;
  TXV_ERSETZEN(t, flag);
  return {std::string(kbase::trim_right({t, kTxvText})), flag};
}

bool gezeigt_mit(const std::string& t) {
  const auto g = dtest::gezeigt();
  return std::any_of(g.begin(), g.end(), [&](const std::string& s) { return s.find(t) != std::string::npos; });
}

// Drive P: is the test's folder while the object lives.
struct LaufwerkP {
  explicit LaufwerkP(const fs::path& d) { kbase::set_drive_root('P', d.string()); }
  ~LaufwerkP() { kbase::set_drive_root('P', ""); }
};

std::string txv_gewaehlt;
int txv_waehlen(std::int64_t, std::string& pfad) {
  pfad = txv_gewaehlt;
  return 0;
}

}  // namespace

// The same two variables written by an editor in UTF-8 and in Latin-1 give
// the same plan texts: the value's umlauts as they are and the name with
// umlauts found, both in the normal colour.
TEST(TextvariablenDatei, Utf8UndLatin1GebenDieselbenPlantexte) {
  dtest::Umgebung u;
  const fs::path d = testhilfe::tmpdir("txv_kodierung");
  const std::string utf8 = "&&& von Hand\n#start#\nwaerme\nWärme Öl\n#start#\nGröße\n1,20 m²\n";
  txv_schreiben(d / "UTF8.TXV", utf8);
  txv_schreiben(d / "LATIN1.TXV", kbase::L1(utf8));
  for (const char* datei : {"UTF8.TXV", "LATIN1.TXV"}) {
    SCOPED_TRACE(datei);
    TXV_ALLE_LOESCHEN();
    dtest::geschrieben.clear();
    ASSERT_EQ(TXV_IMPORTIEREN(0, (d / datei).string()), 0);
    EXPECT_EQ(dtest::gezeigt().back(), "Anzahl importierter Variablen:  2");
    EXPECT_EQ(plantext("{{waerme}}"), std::make_pair(kbase::L1("Wärme Öl"), std::int64_t(1)));
    EXPECT_EQ(plantext(kbase::L1("{{Größe}}: Platte")), std::make_pair(kbase::L1("1,20 m²: Platte"), std::int64_t(1)));
  }
  TXV_ALLE_LOESCHEN();
}

// A name cut at 30 characters, a value at 80: in UTF-8 the cut falls between
// characters, so the export holds the character and no lone byte of it; a
// character the 8-bit texts cannot hold is said with its line.
TEST(TextvariablenDatei, SchnittAnZeichengrenzenUndUnbekannteZeichen) {
  dtest::Umgebung u;
  const fs::path d = testhilfe::tmpdir("txv_schnitt");
  const std::string name = std::string(29, 'n') + "ä" + "zzz";
  const std::string wert = std::string(79, 'w') + "Ö" + "rest";
  txv_schreiben(d / "LANG.TXV", "#start#\r\n" + name + "\r\n" + wert + "\r\n#start#\r\nrohr\r\nDN 100 中 PE\r\n");
  TXV_ALLE_LOESCHEN();
  dtest::geschrieben.clear();
  const LaufwerkP p(d);
  const std::string datei = "P:\\LANG.TXV";
  const testhilfe::Statuszeile status;
  ASSERT_EQ(TXV_IMPORTIEREN(0, datei), 0);
  ASSERT_EQ(TEXTVARIABLEN.anzahl, 2);
  EXPECT_EQ(std::string(TEXTVARIABLEN.name[0], kTxvName), std::string(29, 'n') + "\xE4");
  EXPECT_EQ(std::string(TEXTVARIABLEN.text[0], kTxvText), std::string(79, 'w') + "\xD6");
  EXPECT_EQ(plantext("{{rohr}}").first, "DN 100 ? PE");
  // The count on the message line, the note beside it: neither replaces
  // the other.
  EXPECT_EQ(dtest::gezeigt().back(), "Anzahl importierter Variablen:  2");
  EXPECT_EQ(testhilfe::Statuszeile::texte, std::vector<std::string>{"Nicht darstellbare Zeichen durch ? ersetzt in Zeile 6 der Datei " + datei});
  ASSERT_EQ(TXV_EXPORTIEREN((d / "AUS.TXV").string()), 0);
  std::ifstream f(d / "AUS.TXV", std::ios::binary);
  const std::string aus((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(aus.find("#start#\r\n" + std::string(29, 'n') + "\xE4\r\n"), std::string::npos);
  TXV_ALLE_LOESCHEN();
}

// A folder, a FIFO or a device as the import file: refused at once with the
// reason and the name, result 1, the table and the project file untouched;
// a missing file is "Fehler beim Öffnen der Datei" with why and the name.
TEST(TextvariablenDatei, NurGewoehnlicheDateienWerdenImportiert) {
  dtest::Umgebung u;
  const fs::path d = testhilfe::tmpdir("txv_arten");
  fs::create_directory(d / "ORDNER.TXV");
  ASSERT_EQ(::mkfifo((d / "ROHR.TXV").c_str(), 0600), 0);
  struct Fall {
    std::string pfad, meldung;
  };
  const LaufwerkP p(d);
  const Fall faelle[] = {
      {"P:\\ORDNER.TXV", "Fehler beim Lesen der Datei (ist ein Ordner): P:\\ORDNER.TXV"},
      {"P:\\ROHR.TXV", kbase::L1("Fehler beim Lesen der Datei (keine gewöhnliche Datei): P:\\ROHR.TXV")},
      {"/dev/zero", kbase::L1("Fehler beim Lesen der Datei (keine gewöhnliche Datei): /dev/zero")},
      {"P:\\FEHLT.TXV", kbase::L1("Fehler beim Öffnen der Datei (nicht vorhanden): P:\\FEHLT.TXV")},
  };
  kdialog::TXV_UMGEBUNG.projektdatei = (d / "P.P64").string();
  const auto qdatei = kdialog::TXV_UMGEBUNG.qdatei;
  kdialog::TXV_UMGEBUNG.qdatei = &txv_waehlen;
  TXV_ALLE_LOESCHEN();
  kbase::put_fixed(TEXTVARIABLEN.name[0], kTxvName, "bleibt");
  kbase::put_fixed(TEXTVARIABLEN.text[0], kTxvText, "da");
  TEXTVARIABLEN.anzahl = 1;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pfad);
    dtest::geschrieben.clear();
    EXPECT_EQ(TXV_IMPORTIEREN(1, f.pfad), 1);
    ASSERT_FALSE(dtest::gezeigt().empty());
    EXPECT_EQ(dtest::gezeigt().back(), f.meldung);
    // The command: "importieren", the file, overwrite "JA".
    txv_gewaehlt = f.pfad;
    dtest::zeile("4 2");
    EXPECT_EQ(TXV_DIALOG(), 1);
    EXPECT_FALSE(gezeigt_mit("Anzahl importierter"));
    EXPECT_EQ(TEXTVARIABLEN.anzahl, 1);
    EXPECT_EQ(plantext("{{bleibt}}").first, "da");
    EXPECT_FALSE(fs::exists(d / "P.P64")) << "nothing stored";
  }
  kdialog::TXV_UMGEBUNG.qdatei = qdatei;
  TXV_ALLE_LOESCHEN();
}

// A read that fails half way through the file puts the table back as it
// was: a variable read before the failure is gone again, one it overwrote
// has its old text; the failure is said with its reason and the name.
TEST(TextvariablenDatei, LesefehlerMittendrinStelltDieTabelleZurueck) {
  dtest::Umgebung u;
  const fs::path d = testhilfe::tmpdir("txv_lesefehler");
  std::string inhalt = "#start#\r\nbleibt\r\nneu\r\n#start#\r\nvorne\r\nerster Teil\r\n";
  // Past the reader's first piece of the file.
  while (inhalt.size() < 100000) inhalt += "&&& Kommentar, der die Datei lang macht\r\n";
  inhalt += "#start#\r\nhinten\r\nzweiter Teil\r\n";
  txv_schreiben(d / "HALB.TXV", inhalt);
  const LaufwerkP p(d);
  TXV_ALLE_LOESCHEN();
  kbase::put_fixed(TEXTVARIABLEN.name[0], kTxvName, "bleibt");
  kbase::put_fixed(TEXTVARIABLEN.text[0], kTxvText, "da");
  TEXTVARIABLEN.anzahl = 1;
  dtest::geschrieben.clear();
  kbase::detail::inject_read_fault(EIO, 1);
  EXPECT_EQ(TXV_IMPORTIEREN(1, "P:\\HALB.TXV"), 1);
  kbase::detail::inject_read_fault(0);
  ASSERT_FALSE(dtest::gezeigt().empty());
  EXPECT_EQ(dtest::gezeigt().back(),
            kbase::L1("Fehler beim Lesen der Datei (Ein-/Ausgabefehler des Datenträgers): P:\\HALB.TXV"));
  EXPECT_FALSE(gezeigt_mit("Anzahl importierter"));
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 1);
  EXPECT_EQ(plantext("{{bleibt}}").first, "da");
  EXPECT_EQ(plantext("{{vorne}}").second, 0) << "not resolved";
  // The same file read whole takes all three.
  dtest::geschrieben.clear();
  EXPECT_EQ(TXV_IMPORTIEREN(1, "P:\\HALB.TXV"), 0);
  EXPECT_EQ(plantext("{{bleibt}} {{vorne}} {{hinten}}").first, "neu erster Teil zweiter Teil");
  TXV_ALLE_LOESCHEN();
}

// A UTF-8 file whose one line holds a Latin-1 byte, a name with a NUL: the
// umlauts of every other line stay, the names are found, and each thing
// not taken as written is said with its line and the file.
TEST(TextvariablenDatei, EineLatin1ZeileUndEinNulImNamen) {
  dtest::Umgebung u;
  const fs::path d = testhilfe::tmpdir("txv_gemischt");
  std::string inhalt = "#start#\nGröße\n1,20 m²\n";
  for (int i = 0; i < 50; ++i) inhalt += "&&& Länge und Höhe\n";
  inhalt += "#start#\nalt\n" + kbase::L1("Maß") + "\n";
  inhalt += std::string("#start#\nmit\0nul\nwert\n", 21);
  txv_schreiben(d / "MISCH.TXV", inhalt);
  const LaufwerkP p(d);
  TXV_ALLE_LOESCHEN();
  dtest::geschrieben.clear();
  const testhilfe::Statuszeile status;
  ASSERT_EQ(TXV_IMPORTIEREN(0, "P:\\MISCH.TXV"), 0);
  EXPECT_EQ(plantext(kbase::L1("{{Größe}}")), std::make_pair(kbase::L1("1,20 m²"), std::int64_t(1)));
  EXPECT_EQ(plantext("{{alt}}").first, kbase::L1("Maß"));
  EXPECT_EQ(plantext("{{mit?nul}}").first, "wert");
  // The count stays on the message line, both notes in one text beside it.
  EXPECT_EQ(dtest::gezeigt().back(), "Anzahl importierter Variablen:  3");
  EXPECT_EQ(testhilfe::Statuszeile::texte, std::vector<std::string>{"Steuerzeichen durch ? ersetzt in Zeile 58, Zeichen als Latin-1 "
                                                   "gelesen (kein UTF-8) in Zeile 56 der Datei P:\\MISCH.TXV"});
  TXV_ALLE_LOESCHEN();
}

// Enter deletes nothing: "alle löschen" asks first with "NEIN" preselected,
// also when it is the remembered choice; only "JA" deletes and stores.
TEST(TextvariablenDatei, AlleLoeschenNurNachJa) {
  dtest::Umgebung u;
  const fs::path d = testhilfe::tmpdir("txv_loeschen");
  kdialog::TXV_UMGEBUNG.projektdatei = (d / "P.P64").string();
  auto zwei = [] {
    TXV_ALLE_LOESCHEN();
    kbase::put_fixed(TEXTVARIABLEN.name[0], kTxvName, "a");
    kbase::put_fixed(TEXTVARIABLEN.text[0], kTxvText, "1");
    kbase::put_fixed(TEXTVARIABLEN.name[1], kTxvName, "b");
    kbase::put_fixed(TEXTVARIABLEN.text[1], kTxvText, "2");
    TEXTVARIABLEN.anzahl = 2;
  };
  zwei();
  // "alle löschen", Enter at the question.
  dtest::zeile("6");
  dtest::antworten = {dtest::position(0, 0)};
  ASSERT_EQ(TXV_DIALOG(), 0);
  EXPECT_TRUE(gezeigt_mit(kbase::L1("alle Variablen löschen ?")));
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 2);
  EXPECT_FALSE(fs::exists(d / "P.P64"));
  // Remembered as the choice: Enter, Enter still deletes nothing.
  dtest::zeile("");
  dtest::antworten = {dtest::position(0, 0), dtest::position(0, 0)};
  ASSERT_EQ(TXV_DIALOG(), 0);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 2);
  EXPECT_FALSE(fs::exists(d / "P.P64"));
  // Cancelled question: nothing.
  dtest::zeile("6");
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(TXV_DIALOG(), 0);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 2);
  // "JA": deleted and stored.
  dtest::zeile("6 2");
  ASSERT_EQ(TXV_DIALOG(), 0);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 0);
  zwei();
  TXV_LESEN(kdialog::TXV_UMGEBUNG.projektdatei);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 0) << "the empty table was stored";
  // "neu" chosen once is offered again: Enter goes to the name prompt.
  dtest::zeile("1");
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(TXV_DIALOG(), 0);
  dtest::geschrieben.clear();
  dtest::zeile("");
  dtest::antworten = {dtest::position(0, 0), dtest::abbruch()};
  ASSERT_EQ(TXV_DIALOG(), 0);
  EXPECT_TRUE(gezeigt_mit("Variablenname"));
  TXV_ALLE_LOESCHEN();
}
