// Message line, text table with language files, text variables, listings,
// and prompts driven by the platform layer's scripted input.
#include "dialogue/meldezeile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/planblocks.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/liste.h"
#include "dialogue/punkte.h"
#include "dialogue/textvariablen.h"
#include "dialogue/zahlen.h"
#include "platform/eingabe.h"
#include "platform/skript.h"
#include "tests/dateigrenze.h"
#include "tests/dialogue/dialogtest.h"

namespace {

namespace fs = std::filesystem;

std::string installation() { return std::string(KALMO_TEST_DATA) + "/../installation"; }

fs::path tmpdir(const char* name) {
  fs::path p = fs::path("/tmp") / (std::string(name) + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

std::vector<std::string> zeilen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<std::string> v;
  for (std::string z; std::getline(f, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    v.push_back(z);
  }
  return v;
}

TEST(Texttabelle, LanguageFileReplacesBuiltInText) {
  kdialog::texte_leeren();
  std::string t = kbase::pad("falsche Eingabe", 80);
  ETXT(741, t.data(), 80);
  EXPECT_EQ(std::string(kbase::trim_right(t)), "falsche Eingabe") << "empty table: built-in text";
  ASSERT_EQ(kdialog::texte_datei_lesen(installation() + "/eng/TEXTE.CAD"), 0);
  ASSERT_EQ(kdialog::texte_datei_lesen(installation() + "/TEXTEFEM.CAD"), 0);
  ETXT(741, t.data(), 80);
  EXPECT_EQ(std::string(kbase::trim_right(t)), "wrong input");
  EXPECT_EQ(kdialog::text_nr(788, "PL"), kbase::pad("FE-Lager", 80)) << "second file's entries follow";
  EXPECT_EQ(kdialog::text_nr(9999, "bleibt"), kbase::pad("bleibt", 80));
  kdialog::texte_leeren();
  ASSERT_EQ(kdialog::texte_datei_lesen(installation() + "/TEXTE.CAD"), 0);
  EXPECT_EQ(kdialog::text_nr(750, "x"), kbase::pad(kbase::L1("Achtung: Element war nicht vom aktuellen Maßstab!"), 80));
  EXPECT_EQ(kdialog::texte_datei_lesen("/nonexistent/TEXTE.CAD"), 1);
}

TEST(Texttabelle, FirstEntryWinsEvenWhenBlankAndEntriesAreCut) {
  fs::path d = tmpdir("ktx");
  {
    std::ofstream f(d / "T.CAD", std::ios::binary);
    f << "  100\r\n  100 zweiter\r\n  200 " << std::string(90, 'x') << "\r\n    0 Ende\r\n  300 nie\r\n";
  }
  kdialog::texte_leeren();
  ASSERT_EQ(kdialog::texte_datei_lesen((d / "T.CAD").string()), 0);
  EXPECT_EQ(TEXTTABELLE_ETXT.anzahl, 3);
  EXPECT_EQ(kdialog::text_nr(100, "eigen", 10), kbase::pad("eigen", 10));
  EXPECT_EQ(kdialog::text_nr(200, "e", 80), std::string(80, 'x'));
  {
    std::ofstream f(d / "K.CAD", std::ios::binary);
    f << "  100 gut\r\n  1x0 kaputt\r\n";
  }
  kdialog::texte_leeren();
  // A damaged line ends the file: what came before stays, the next file
  // still reads.
  EXPECT_EQ(kdialog::texte_datei_lesen((d / "K.CAD").string()), 0);
  EXPECT_EQ(TEXTTABELLE_ETXT.anzahl, 1) << "entries read before the damage are kept";
  ASSERT_EQ(kdialog::texte_datei_lesen((d / "T.CAD").string()), 0);
  EXPECT_EQ(TEXTTABELLE_ETXT.anzahl, 4);
  EXPECT_EQ(kdialog::text_nr(100, "x", 8), kbase::pad("gut", 8));
  kdialog::texte_leeren();
  fs::remove_all(d);
}

// The table has 7000 entries and keeps its last one free: the 7000th text
// over both files makes the load fail, and the texts read stay usable.
TEST(Texttabelle, SeventhousandthTextFailsTheLoad) {
  fs::path d = tmpdir("ktxvoll");
  auto schreiben = [&](const char* name, int von, int bis) {
    std::ofstream f(d / name, std::ios::binary);
    char z[32];
    for (int i = von; i <= bis; ++i) {
      std::snprintf(z, sizeof z, "%5d T%d\r\n", i, i);
      f << z;
    }
  };
  struct Fall {
    int erste, zweite;  // texts in the first and the second file
    int ergebnis;       // of the second file's load
  } faelle[] = {{6000, 999, 0}, {6000, 1000, 1}, {0, 6999, 0}, {0, 7000, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.erste) + "+" + std::to_string(f.zweite));
    schreiben("A.CAD", 1, f.erste);
    schreiben("B.CAD", f.erste + 1, f.erste + f.zweite);
    kdialog::texte_leeren();
    ASSERT_EQ(kdialog::texte_datei_lesen((d / "A.CAD").string()), 0);
    EXPECT_EQ(kdialog::texte_datei_lesen((d / "B.CAD").string()), f.ergebnis);
    EXPECT_EQ(TEXTTABELLE_ETXT.anzahl, f.erste + f.zweite);
    const int letzte = f.erste + f.zweite;
    EXPECT_EQ(kdialog::text_nr(letzte, "x", 8), kbase::pad("T" + std::to_string(letzte), 8));
  }
  kdialog::texte_leeren();
  fs::remove_all(d);
}

TEST(Meldezeile, LinesBuffersAndModes) {
  dtest::Umgebung u;
  std::int64_t modus = 0;
  SET_MELDEMODUS(modus);
  OUT24("Erste Meldung");
  dtest::geschrieben.clear();
  OUT24("");  // beeps and redraws the current message
  ASSERT_EQ(dtest::geschrieben.size(), 1u);
  EXPECT_EQ(dtest::geschrieben[0], (std::pair<long long, std::string>{40, "Erste Meldung"}));
  OUT22(0, "Eingabe");
  EXPECT_EQ(dtest::geschrieben.back(), (std::pair<long long, std::string>{38, "Eingabe"}));
  // A message longer than the line is cut on screen, kept whole in the buffer.
  std::int64_t breite = 100 - kdialog::WERTE.titel_laenge - 2;
  std::string lang(std::size_t(breite + 1), 'm');
  OUT24I(0, lang);
  EXPECT_EQ(dtest::geschrieben.back().second.size(), std::size_t(breite));
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())), lang);
  // Message-line mode: prompts go to the message line.
  modus = 1;
  SET_MELDEMODUS(modus);
  OUT22(0, "Zoomfenster");
  EXPECT_EQ(dtest::geschrieben.back(), (std::pair<long long, std::string>{40, "Zoomfenster"}));
  COUT22();
  EXPECT_EQ(kbase::used_length(kdialog::melde_puffer()), 0u);
  modus = 0;
  SET_MELDEMODUS(modus);
  // Values appended to the caller's text, which keeps them.
  char t[30];
  kbase::put_fixed(t, sizeof t, "Anzahl");
  OUT24I_INT(t, sizeof t, 12);
  EXPECT_EQ(std::string(kbase::trim_right({t, sizeof t})), "Anzahl 12");
  OUT24I_REAL(t, sizeof t, 2.5, 2);
  EXPECT_EQ(std::string(kbase::trim_right({t, sizeof t})), "Anzahl 12 2.50");
}

TEST(Textvariablen, ReplaceDeleteStoreAndFiles) {
  dtest::Umgebung u;
  kbase::set_fixed_clock({2026, 3, 5, 9, 5, 7, 0}, 0);
  TXV_ALLE_LOESCHEN();
  kdialog::TXV_UMGEBUNG.projektdatei = "C:\\Projekte\\Haus.P64";
  fs::path d = tmpdir("ktv");
  std::int64_t flag = 0, slot = 0;
  ASSERT_EQ(TXV_IMPORTIEREN(0, std::string(KALMO_TEST_DATA) + "/dialogue/data/beispiel.TXV"), 0);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 2);
  // The plan was made on another day, at another time, than it was saved:
  // each stamp variable takes its own stamp.
  const PLAN_ZEITSTEMPEL_t stempel = PLAN_ZEITSTEMPEL;
  PLAN_ZEITSTEMPEL.aenderung = {13, 12, 2026, 11, 22, 33, 0};
  PLAN_ZEITSTEMPEL.erstellung = {2, 1, 2025, 8, 9, 10, 0};
  struct {
    const char* ein;
    const char* aus;
    std::int64_t flag;
  } tab[] = {
      {"Stand {{current_date}}", "Stand 5.3.2026", 1},
      {"{{ current_date}} x", "{{ current_date}} x", 0},
      {"{{projekt}}, {{bauherr}}", "Haus am See, Meier", 1},
      {"{{filename}}", "Haus.P64", 1},
      {"{{programversion}} {{programname}}", "27.03 WinKALMO", 1},
      {"offen {{projekt", "offen {{projekt", 1},
      {"{{}} a", "{{}} a", 0},
      {"gespeichert {{save_date}} {{save_time}}", "gespeichert 13.12.2026 11:22:33", 1},
      {"angelegt {{create_date}} {{create_time}}", "angelegt 2.1.2025  8:09:10", 1},
  };
  for (auto& f : tab) {
    char t[80];
    kbase::put_fixed(t, 80, f.ein);
    TXV_ERSETZEN(t, flag);
    EXPECT_EQ(std::string(kbase::trim_right({t, 80})), f.aus) << f.ein;
    EXPECT_EQ(flag, f.flag) << f.ein;
  }
  PLAN_ZEITSTEMPEL = stempel;
  char w[80];
  TXV_WERT("bauherr", slot, w, 80);
  EXPECT_EQ(slot, 2);
  TXV_LOESCHEN("current_date", slot);
  EXPECT_EQ(slot, -1);
  TXV_LOESCHEN("projekt", slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 2) << "a free slot below the count stays";
  TXV_LOESCHEN("bauherr", slot);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 1) << "deleting the last slot lowers the count by one only";

  // Project file round trip.
  ASSERT_EQ(TXV_IMPORTIEREN(1, std::string(KALMO_TEST_DATA) + "/dialogue/data/beispiel.TXV"), 0);
  std::string projekt = (d / "P.P64").string();
  TXV_SPEICHERN(projekt);
  std::int64_t n = TEXTVARIABLEN.anzahl;
  TXV_ALLE_LOESCHEN();
  TXV_LESEN(projekt);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, n);
  TXV_WERT("bauherr", slot, w, 80);
  EXPECT_EQ(std::string(kbase::trim_right({w, 80})), "Meier");
  // Export and import again: with "keep", nothing is imported.
  std::string datei = (d / "aus.TXV").string();
  ASSERT_EQ(TXV_EXPORTIEREN(datei), 0);
  auto z = zeilen(datei);
  ASSERT_EQ(z.size(), 12u + 3u * 2u);
  EXPECT_EQ(z[12], "#start#");
  EXPECT_EQ(z[13].size(), 30u);
  EXPECT_EQ(z[14].size(), 80u);
  dtest::geschrieben.clear();
  ASSERT_EQ(TXV_IMPORTIEREN(0, datei), 0);
  EXPECT_EQ(dtest::gezeigt().back(), "Anzahl importierter Variablen:  0");
  EXPECT_EQ(TXV_IMPORTIEREN(0, (d / "fehlt.TXV").string()), 1);
  // A table that is full imports until it is full.
  TXV_ALLE_LOESCHEN();
  TEXTVARIABLEN.anzahl = kTxvMax - 1;
  for (std::int64_t k = 1; k < kTxvMax; ++k) kbase::put_fixed(TEXTVARIABLEN.name[k - 1], kTxvName, "v" + std::to_string(k));
  ASSERT_EQ(TXV_IMPORTIEREN(0, datei), 0);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, kTxvMax);
  EXPECT_EQ(dtest::gezeigt().back(), "Anzahl importierter Variablen:  1");
  TXV_ALLE_LOESCHEN();
  kbase::use_system_clock();
  fs::remove_all(d);
}

// The export is written whole or not at all: past a file-size limit the old
// file stays byte for byte, where no file can be made (the name is a folder)
// nothing is touched; no temporary file is left, the failure is said with
// the system's reason, no count is shown and the result is 1.
TEST(Textvariablen, ExportWholeOrNotAtAll) {
  dtest::Umgebung u;
  TXV_ALLE_LOESCHEN();
  ASSERT_EQ(TXV_IMPORTIEREN(0, std::string(KALMO_TEST_DATA) + "/dialogue/data/beispiel.TXV"), 0);
  const fs::path d = tmpdir("ktx");
  const testhilfe::AlteDatei alt(d / "alt.TXV");
  fs::create_directories(d / "ordner.TXV");
  const struct {
    fs::path ziel;
    const char *text, *grund;
  } faelle[] = {
      {alt.pfad, "Fehler beim Schreiben in die Datei", "Dateigröße über der erlaubten Grenze"},
      {d / "ordner.TXV", "Fehler beim Öffnen der Datei", "ist ein Ordner"},
      {d / "fehlt" / "neu.TXV", "Fehler beim Öffnen der Datei", "Ordner nicht vorhanden"},
      {d / (std::string(300, 'n') + ".TXV"), "Fehler beim Öffnen der Datei", "Name zu lang"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ziel.string());
    dtest::geschrieben.clear();
    EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [&] { return TXV_EXPORTIEREN(f.ziel.string()); }), 1);
    ASSERT_FALSE(dtest::gezeigt().empty());
    // The text, the reason in the user's words and the file's name, as far
    // as the message line holds it (the name is cut, never the reason).
    const std::string gezeigt = dtest::gezeigt().back();
    const std::string grund = kbase::L1(f.text) + " (" + kbase::L1(f.grund) + ")";
    EXPECT_GE(gezeigt.size(), grund.size());
    EXPECT_EQ(gezeigt, (grund + ": " + f.ziel.string()).substr(0, gezeigt.size()));
    for (const auto& t : dtest::gezeigt()) EXPECT_EQ(t.find("Anzahl exportierter"), std::string::npos) << t;
    EXPECT_EQ(alt.jetzt(), alt.inhalt);
    EXPECT_TRUE(fs::is_directory(d / "ordner.TXV"));
    EXPECT_TRUE(testhilfe::temporaere_reste(d).empty());
  }
  // Without a limit it replaces the old file and counts.
  dtest::geschrieben.clear();
  ASSERT_EQ(TXV_EXPORTIEREN(alt.pfad.string()), 0);
  EXPECT_EQ(zeilen(alt.pfad).size(), 12u + 3u * 2u);
  EXPECT_EQ(dtest::gezeigt().back(), "Anzahl exportierter Variablen:  2");
  TXV_ALLE_LOESCHEN();
}

TEST(Textvariablen, DialogNewVariable) {
  dtest::Umgebung u;
  TXV_ALLE_LOESCHEN();
  fs::path d = tmpdir("ktd");
  kdialog::TXV_UMGEBUNG.projektdatei = (d / "P.P64").string();
  dtest::zeile("1 statik \"Büro Nord\"");
  ASSERT_EQ(TXV_DIALOG(), 0);
  std::int64_t slot = 0;
  char w[80];
  TXV_WERT("statik", slot, w, 80);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(std::string(kbase::trim_right({w, 80})), "Büro Nord");
  dtest::zeile("1 statik x");
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(TXV_DIALOG(), 0);
  auto g = dtest::gezeigt();
  EXPECT_NE(std::find(g.begin(), g.end(), "Variable existiert schon"), g.end());
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 1);
  TXV_ALLE_LOESCHEN();
  TXV_LESEN(kdialog::TXV_UMGEBUNG.projektdatei);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 1) << "stored in the project file";
  TXV_ALLE_LOESCHEN();
  fs::remove_all(d);
}

TEST(Liste, PagesUnderTheTemplate) {
  fs::path d = tmpdir("kli");
  {
    std::ofstream f(d / "kopf.cad", std::ios::binary);
    f << "#Kopf 1 #PROG\r\n#Kopf 2 Seite #I\r\n#DATUM bleibt\r\nFuss 1\r\nFuss 2 #DATEI\r\n";
  }
  kbase::set_fixed_clock({2026, 3, 5, 9, 5, 7, 0}, 0);
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  ASSERT_EQ(kbase::unit_open(77, (d / "liste.txt").string(), o), 0);
  EXPECT_EQ(LISTE_KOPF_INIT(77, 20, 2, 0, "Flaechen", "Haus.P64", "Projekt", (d / "kopf.cad").string()), 0);
  // 20 - 2 top - 3 head - 2 foot - 2 - 1 = 10 body lines.
  EXPECT_EQ(kdialog::liste_rumpfzeilen(), 10);
  std::string z = kbase::pad("Zeile", 8);
  for (int i = 0; i < 12; ++i) LISTE_SCHREIBEN(1, 0, 0, 1, z.data(), 8);
  LISTE_ENDE();
  kbase::unit_close(77);
  auto v = zeilen(d / "liste.txt");
  ASSERT_GE(v.size(), 40u);
  EXPECT_EQ(v[0], " ");
  EXPECT_EQ(v[2].substr(0, 18), "  Kopf 1 Flaechen ");
  EXPECT_EQ(v[3].substr(0, 19), "  Kopf 2 Seite    1");
  EXPECT_EQ(v[4].substr(0, 14), "  DATUM bleibt");
  EXPECT_EQ(v[7], " Zeile   ");
  EXPECT_EQ(v[17], " ");
  EXPECT_EQ(v[18].substr(0, 7), " Fuss 1");
  EXPECT_EQ(v[19].substr(0, 16), " Fuss 2 Haus.P64");
  EXPECT_EQ(v[20], std::string("\0\f", 2));
  EXPECT_EQ(v[24].substr(0, 19), "  Kopf 2 Seite    2");
  EXPECT_EQ(v.size(), 42u);
  // Without a template: only top lines and page breaks; LISTE_ENDE alone
  // writes nothing.
  ASSERT_EQ(kbase::unit_open(77, (d / "leer.txt").string(), o), 0);
  LISTE_KOPF_INIT(77, 70, 2, 9999, "", "", "", (d / "fehlt.cad").string());
  EXPECT_EQ(kdialog::liste_rumpfzeilen(), 68);
  LISTE_ENDE();
  kbase::unit_close(77);
  EXPECT_TRUE(zeilen(d / "leer.txt").empty());
  kbase::use_system_clock();
  fs::remove_all(d);
}

// Headless: the prompts wait on the platform layer's input pump, fed by a
// script; when the script has run out the prompt is still waiting.
struct SkriptEnde {};

TEST(Skript, PromptsWaitForTheScriptAndEscAborts) {
  // The dialogue's own editor and waits, on the real input pump.
  auto alt = kshell::EHAKEN;
  kshell::EHAKEN.warten = nullptr;
  kshell::EHAKEN.nichts_mehr = [] { throw SkriptEnde{}; };
  kshell::warteschlange().clear();
  KOMMANDOZEILE.setzen("");
  ASSERT_TRUE(kshell::skript_aus_text("zeile 7\ntaste ESC\n"));
  std::int64_t v = 0;
  EXPECT_EQ(BSINT("Zahl", v, 0, 9), 0);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), " 7");
  KOMMANDOZEILE.setzen("");
  EXPECT_EQ(BSINT("Zahl", v, 0, 9), 1);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), " ]");
  KOMMANDOZEILE.setzen("");
  EXPECT_THROW(BSINT("Zahl", v, 0, 9), SkriptEnde) << "no answer: the prompt waits for the next event";
  // The line editor's keys: a backspace corrects the typed answer.
  ASSERT_TRUE(kshell::skript_aus_text("text 12\ntaste BS\nzeile 3\n"));
  KOMMANDOZEILE.setzen("");
  EXPECT_EQ(BSINT("Zahl", v, 0, 99), 0);
  EXPECT_EQ(v, 13);
  // A point typed in the locator wait of a point prompt.
  ASSERT_TRUE(kshell::skript_aus_text("zeile 3 4\n"));
  KOMMANDOZEILE.setzen("");
  double x = 0, y = 0;
  std::int64_t zr = 0;
  EXPECT_EQ(BSPKT("Punkt", x, y, zr, 0.0, 0.0, 1), 0);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  kshell::EHAKEN = alt;
}

}  // namespace

#include "core/drawdb/services.h"
#include "core/system/dialog_haken.h"

namespace {

TEST(Einhaengen, DrawingDatabaseAndErrorFileReachTheMessageLine) {
  auto svc_alt = kdb::svc;
  auto haken_alt = kdialog::HAKEN;
  auto bild_alt = kdialog::BILD;
  kdialog::dialog_einhaengen();
  EXPECT_NE(kdialog::BILD.loc_event, bild_alt.loc_event) << "the kernel's waits are put in";
  dtest::Umgebung u;
  kdialog::texte_leeren();
  ASSERT_EQ(kdialog::texte_datei_lesen(installation() + "/eng/TEXTE.CAD"), 0);
  kdb::meldung(741, "falsche Eingabe");
  EXPECT_EQ(dtest::geschrieben.back(), (std::pair<long long, std::string>{40, "wrong input"}));
  kdialog::HAKEN.out24i(0, "Anzahl Fehler = 2");
  EXPECT_EQ(dtest::geschrieben.back().second, "Anzahl Fehler = 2");
  dtest::zeile("4");
  std::int64_t v = 0;
  ASSERT_EQ(kdb::svc.bsint("Zahl", v, 1, 9), 0);
  EXPECT_EQ(v, 4);
  kdialog::texte_leeren();
  // The kernel reaches the dialogue's prompts and lines through its table.
  dtest::zeile("2");
  std::int64_t index = 1;
  ASSERT_EQ(kdialog::HAKEN.bswahld("Rezoom", {"a", "b", "c"}, index), 0);
  EXPECT_EQ(index, 2);
  dtest::zeile("1.5 2.5");
  double x = 0, y = 0;
  ASSERT_EQ(kdialog::HAKEN.bsloc("Punkt", 1, 0, 0, x, y), 0);
  EXPECT_EQ(x, 1.5);
  OUT24I(0, "Meldung");
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::HAKEN.meldung())), "Meldung");
  kdb::svc = svc_alt;
  kdialog::HAKEN = haken_alt;
  u.alt = bild_alt;
}

}  // namespace

namespace {

// The same through the kernel's line editor and locator wait.
TEST(Skript, KernelWaitsTakeTheScript) {
  auto alt = kshell::EHAKEN;
  auto bild_alt = kdialog::BILD;
  auto haken_alt = kdialog::HAKEN;
  auto svc_alt = kdb::svc;
  kdialog::dialog_einhaengen();
  kshell::EHAKEN.warten = nullptr;
  kshell::EHAKEN.nichts_mehr = [] { throw SkriptEnde{}; };
  kshell::warteschlange().clear();
  ASSERT_TRUE(kshell::skript_aus_text("zeile 7\ntaste ESC\nzeile 3 4\n"));
  KOMMANDOZEILE.setzen("");
  std::int64_t v = 0;
  EXPECT_EQ(BSINT("Zahl", v, 0, 9), 0);
  EXPECT_EQ(v, 7);
  KOMMANDOZEILE.setzen("");
  EXPECT_EQ(BSINT("Zahl", v, 0, 9), 1);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), " ]");
  KOMMANDOZEILE.setzen("");
  double x = 0, y = 0;
  std::int64_t zr = 0;
  EXPECT_EQ(BSLOC("Punkt", x, y, 0.0, 0.0, 1), 0);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  KOMMANDOZEILE.setzen("");
  EXPECT_THROW(BSINT("Zahl", v, 0, 9), SkriptEnde);
  (void)zr;
  kshell::skript_aus_text("");
  kshell::EHAKEN = alt;
  kdialog::BILD = bild_alt;
  kdialog::HAKEN = haken_alt;
  kdb::svc = svc_alt;
}

// The progress of a long loop on the message line at the rate an eye
// follows: the first item at once, then at most every kFortschrittMs; when
// the loop ends the item given last, unless another message has taken the
// line since; an item given after a pause of that length is shown at once,
// and one shown already is not shown again at the end.
TEST(Fortschritt, AtTheRateOfAnEyeWithTheLastStateAtTheEnd) {
  using Uhr = std::chrono::steady_clock;
  dtest::Umgebung u;
  const auto abstand = std::chrono::milliseconds(kdialog::kFortschrittMs);
  const auto mit = [](const std::string& anfang) {
    std::vector<std::string> v;
    for (const auto& t : dtest::gezeigt())
      if (t.rfind(anfang, 0) == 0) v.push_back(t);
    return v;
  };
  for (const bool andere_meldung : {false, true}) {
    SCOPED_TRACE(andere_meldung);
    dtest::geschrieben.clear();
    const auto t0 = Uhr::now();
    {
      kdialog::Fortschritt f;
      for (int k = 1; k <= 1000; ++k) f.zeigen("Element Nr. " + std::to_string(k));
      if (andere_meldung) OUT24I(0, "Die Bemessung wurde abgebrochen.");
    }
    const auto gezeigt = mit("Element Nr.");
    ASSERT_FALSE(gezeigt.empty());
    EXPECT_EQ(gezeigt.front(), "Element Nr. 1");
    EXPECT_LE(gezeigt.size(), std::size_t(2 + (Uhr::now() - t0) / abstand));
    EXPECT_EQ(dtest::gezeigt().back(), andere_meldung ? "Die Bemessung wurde abgebrochen." : "Element Nr. 1000");
  }
  dtest::geschrieben.clear();
  {
    kdialog::Fortschritt f;
    f.zeigen("Knoten 1");
    std::this_thread::sleep_for(abstand);
    f.zeigen("Knoten 2");
    EXPECT_EQ(dtest::gezeigt().back(), "Knoten 2");
  }
  EXPECT_EQ(mit("Knoten"), (std::vector<std::string>{"Knoten 1", "Knoten 2"}));
}

}  // namespace
