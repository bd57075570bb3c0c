// The plan commands typed into the running WinKALMO64: project file and plan
// created, saved, read, copied, deleted, discarded; scales; the automatic
// backup; undo; recording and playback. The files are checked through the
// record database, never through the plan reader.
#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile.h"
#include "core/base/recfile_old.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "platform/skript.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The dates every run stamps: the injected clock, frozen.
const std::int64_t kDatum[7] = {13, 12, 2026, 10, 20, 30, 0};

// A project folder reached as drive P:, the frozen clock, and the plan file
// "P:\BAU.P64" in it.
struct Projekt {
  fs::path ordner;
  explicit Projekt(const std::string& name) : ordner(testhilfe::tmpdir("projekt_" + name)) {}
  std::string datei() const { return (ordner / "BAU.P64").string(); }
  std::string sicherung() const { return (ordner / "BAU.S64").string(); }
  std::vector<std::string> umgebung(std::vector<std::string> mehr = {}) const {
    std::vector<std::string> u = {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                                  "WINKALMO64_CLOCK_STEP=0"};
    u.insert(u.end(), mehr.begin(), mehr.end());
    return u;
  }
  // A run of typed lines; the last one should end the run.
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen,
            const std::vector<std::string>& mehr = {}) const {
    std::string skript;
    for (const auto& z : zeilen) skript += "zeile " + z + "\n";
    return starten("pb_" + name, skript, {}, false, {}, umgebung(mehr));
  }
  // The plan fixture with edges and marks on two scales, copied in.
  void mit_plan() const { fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei()); }
};

std::string dump(const Lauf& l, const char* name) { return datei(l.ordner / "winkalmo64" / "temp" / name); }

std::int64_t i8(double d) { return std::bit_cast<std::int64_t>(d); }

struct Eintrag {
  std::int64_t typ = 0, zeilen = 0, spalten = 0, extra = 0;
};
Eintrag eintrag(const std::string& datei, const char* art, const char* plan) {
  Eintrag e;
  EXPECT_EQ(DB_EINTRAG_INFO(datei, kdb::plan_key(art, plan), e.typ, e.zeilen, e.spalten, e.extra), 0);
  return e;
}
std::vector<double> kopf(const std::string& datei, const char* plan) {
  std::vector<double> w(512, -1.0);
  std::int64_t z = 0, s = 0, x = 0;
  EXPECT_EQ(DB_LESEN_R8(datei, kdb::plan_key("PL_", plan), 512, z, s, x, w), 0);
  EXPECT_EQ(z, 512);
  return w;
}

TEST(PlanBefehle, NewProjectAndPlanAreStoredAsTheRecordDatabaseLaysThemOut) {
  const Projekt p("neu");
  // Project file by name, plan EG: M1:100 (line 9), A1 (line 3), landscape,
  // origin prompt broken off (the middle of the sheet).
  Lauf l = p.lauf("neu", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "plsich", "ende"});
  EXPECT_EQ(l.code, 0);
  ASSERT_TRUE(fs::exists(p.datei()));
  const Eintrag pl = eintrag(p.datei(), "PL_", "EG");
  EXPECT_EQ(pl.typ, 4);  // 8-byte reals
  EXPECT_EQ(pl.zeilen, 512);
  EXPECT_EQ(pl.spalten, 1);
  EXPECT_EQ(pl.extra, 2703);
  const auto w = kopf(p.datei(), "EG");
  const double fenster[6] = {-42.05, 42.05, -29.7, 29.7, -42.05, -29.7};  // window, sheet start
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(i)], fenster[i], 1e-9) << "word " << i + 1;
  EXPECT_EQ(w[54], 100.0);  // denominator of scale 1
  EXPECT_EQ(w[55], 0.0);    // no second scale
  EXPECT_EQ(w[69], 1.0);    // current scale
  EXPECT_EQ(w[72], 2.0);    // sheet format A1
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(i8(w[static_cast<std::size_t>(156 + i)]), kDatum[i]) << "last save, word " << 157 + i;
    EXPECT_EQ(i8(w[static_cast<std::size_t>(418 + i)]), kDatum[i]) << "creation, word " << 419 + i;
  }
  // One layer; no parameters, so no VA_ entry (entries of 0 rows are dropped).
  EXPECT_EQ(eintrag(p.datei(), "FO_", "EG").zeilen, 1);
  std::vector<std::int64_t> fi(500);
  std::int64_t z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_LESEN_I8(p.datei(), kdb::plan_key("FI_", "EG"), 500, z, s, x, fi), 0);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(fi[0], 1);
  EXPECT_EQ(eintrag(p.datei(), "VA_", "EG").zeilen, 0);
  // pfade.ini in the run's configuration folder names the project file.
  const std::string ini = datei(l.ordner / "winkalmo64" / "pfade.ini");
  EXPECT_NE(ini.find("P:\\BAU.P64"), std::string::npos) << ini;
}

// The fixture "data/BAU.P64" holds one plan EG (M1:100, A1, landscape,
// origin in the middle) with five elements, nine points and a text line.
TEST(PlanBefehle, ReadCopyDeleteAndDiscard) {
  const Projekt p("kopie");
  p.mit_plan();
  // The only plan is read without a question; copying onto its own name is
  // refused and drops the rest of the line; the copy OG is read by name
  // (choice 1), listed, and deleted (question answered 2, "JA").
  Lauf l = p.lauf("kopie", {"datei 1 P:\\BAU", "plles", "plkopie eg hmeldung NICHT 0", "plkopie og",
                            "plles 1 og", "elemdeb 1", "plloe 2", "abbruch"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Plan existiert schon"));
  EXPECT_FALSE(gezeigt(l, "NICHT"));
  EXPECT_EQ(eintrag(p.datei(), "PL_", "EG").zeilen, 512);
  EXPECT_EQ(eintrag(p.datei(), "PL_", "OG").zeilen, 0);
  EXPECT_EQ(eintrag(p.datei(), "EI_", "OG").zeilen, 0);
  EXPECT_EQ(eintrag(p.datei(), "PI_", "OG").zeilen, 0);
  // The copy is written as the compacting save writes: the listing of OG is
  // the one of EG after such a save.
  const std::string og = dump(l, "ELEM.DEB");
  Lauf eg = p.lauf("kopie_eg", {"datei 1 P:\\BAU", "plles plspei", "plles elemdeb 1", "abbruch 2"});
  EXPECT_EQ(eg.code, 0);
  EXPECT_EQ(dump(eg, "ELEM.DEB"), og);
  EXPECT_NE(og.find("    10"), std::string::npos) << og;

  // Discarding answered 1 ("NEIN") keeps the plan and the rest of the line;
  // answered 2 ("JA") the edited plan goes and the file stays as it was,
  // byte for byte ("abbruch" then ends without a question: exit code 0, not
  // the code of a script that ran out while a question waited).
  const std::string vorher = datei(p.datei());
  Lauf w = p.lauf("weg", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "plweg 1 hmeldung Behalten 0", "plweg 2",
                          "abbruch"});
  EXPECT_EQ(w.code, 0);
  EXPECT_TRUE(gezeigt(w, "Behalten"));
  EXPECT_EQ(datei(p.datei()), vorher);
}

TEST(PlanBefehle, DamagedProjectFileIsReportedAndLeftAsItIs) {
  const Projekt p("kaputt");
  p.mit_plan();
  fs::resize_file(p.datei(), fs::file_size(p.datei()) / 2);
  const std::string vorher = datei(p.datei());
  // The file is not taken as the project file, so no plan can be made or
  // saved into it.
  Lauf l = p.lauf("kaputt", {"datei 1 P:\\BAU", "plles", "plneu 9 3 1 eg ]", "plsich", "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Projektdatei ist beschädigt: P:\\BAU.P64"));
  EXPECT_EQ(datei(p.datei()), vorher);
  EXPECT_FALSE(fs::exists(p.sicherung()));
  EXPECT_EQ(datei(l.ordner / "winkalmo64" / "pfade.ini").find("BAU"), std::string::npos);

  // A truncated backup file beside a sound project file: reading from it
  // says so, and the backup stays as it is.
  const Projekt q("s64_kaputt");
  q.mit_plan();
  fs::copy_file(q.datei(), q.sicherung());
  fs::resize_file(q.sicherung(), fs::file_size(q.sicherung()) - 100);
  const std::string s64 = datei(q.sicherung());
  Lauf b = q.lauf("s64_kaputt", {"datei 1 P:\\BAU", "plles_s64", "elemdeb 1", "abbruch"});
  EXPECT_EQ(b.code, 0);
  EXPECT_TRUE(gezeigt(b, "Datei ist beschädigt: P:\\BAU.S64"));
  EXPECT_TRUE(gezeigt(b, "Es ist kein Plan angelegt !"));  // nothing was read
  EXPECT_EQ(datei(q.sicherung()), s64);
}

// A new plan is refused while a plan is open, also one only backed up (it
// stays open, unchanged); once the plan is saved and closed the new plan
// starts empty: no element, point or text of EG in memory or in the file.
TEST(PlanBefehle, NewPlanOnlyWithoutAnOpenPlanAndThenEmpty) {
  const Projekt p("neu_leer");
  p.mit_plan();
  Lauf l = p.lauf("neu_leer", {"datei 1 P:\\BAU", "plles", "plsich", "plneu 9 3 1 og ]", "plspei",
                               "plneu 9 3 1 og ]", "elemdeb 1", "pktedeb", "plsich", "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt_bei(l, "plneu 9 3 1 og ]", "Es darf kein Plan vorhanden sein!"));
  EXPECT_EQ(zeilen_vom_typ(dump(l, "ELEM.DEB"), 20), 0) << dump(l, "ELEM.DEB");
  EXPECT_EQ(zeilen_vom_typ(dump(l, "ELEM.DEB"), 10), 0);
  EXPECT_EQ(zeilen_vom_typ(dump(l, "PKTE.DEB"), 10), 0) << dump(l, "PKTE.DEB");
  EXPECT_EQ(eintrag(p.datei(), "PL_", "OG").zeilen, 512);
  EXPECT_EQ(eintrag(p.datei(), "EI_", "OG").zeilen, 0);
  EXPECT_EQ(eintrag(p.datei(), "PI_", "OG").zeilen, 0);
  EXPECT_GT(eintrag(p.datei(), "EI_", "EG").zeilen, 0);
}

// Fills the directory of a record database with small entries up to a count
// in one directory update: each a one-word dataset in a record of its own
// behind the data (records 2 .. L+1 hold data), so the file stays sound.
void verzeichnis_auffuellen(const std::string& datei, std::int64_t bis) {
  ASSERT_EQ(DB_OEFFNEN(datei), 0);
  while (DB_DATEI.n < bis) {
    const std::int64_t k = ++DB_DATEI.n, r = ++DB_DATEI.l + 1;
    kbase::put_fixed(DB_DATEI.name_ptr(k), kbase::db_name_length, "X" + std::to_string(k));
    const std::int64_t werte[6] = {r, r, 5, 0, 1, 1};
    for (int c = 1; c <= 6; ++c) DB_DATEI.wert(k, c) = werte[c - 1];
  }
  ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
  ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, datei, " "), 0);
  std::int64_t kap = 0, n = 0;
  double v = 0;
  ASSERT_EQ(DB_OEFFNEN_INFO(datei, kap, n, v), 0);
  ASSERT_EQ(n, bis);
  ASSERT_FALSE(kbase::db_beschaedigt(datei));
}

// Copying and a new plan need more than 20 free directory entries: with
// 1979 of 2000 used the copy is made, with 1980 it is refused before the name
// is asked and the rest of the line goes, and the user is told that the
// project file's directory is full and what to do.
TEST(PlanBefehle, CopyOrNewPlanIntoAFullDirectoryIsRefusedWithTheWayOut) {
  struct Fall {
    std::int64_t eintraege;
    bool voll;
    const char* befehl;
  };
  const Fall faelle[] = {{1979, false, "plkopie og hmeldung Weiter 0"},
                         {1980, true, "plkopie og hmeldung Weiter 0"},
                         {1980, true, "plweg 2 plneu 9 3 1 og ] hmeldung Weiter 0"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.eintraege) + " " + f.befehl);
    const std::string name = "voll" + std::to_string(f.eintraege) + std::string(f.befehl).substr(0, 5);
    const Projekt p(name);
    p.mit_plan();
    verzeichnis_auffuellen(p.datei(), f.eintraege);
    const std::string vorher = datei(p.datei());
    Lauf l = p.lauf(name, {"datei 1 P:\\BAU", "plles", f.befehl, "abbruch 2"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(gezeigt(l, "Projektdatei voll: kein Platz für einen weiteren Plan"), f.voll);
    EXPECT_EQ(enthaelt(l, "INFO: Das Verzeichnis der Projektdatei ist voll (1980 von 2000 Einträgen belegt), ein "
                          "weiterer Plan hat darin keinen Platz. Abhilfe: nicht mehr benötigte Pläne löschen "
                          "(PLLOE) oder mit DATEI eine neue Projektdatei anlegen."),
              f.voll);
    EXPECT_EQ(gezeigt(l, "Weiter"), !f.voll);
    std::int64_t typ = 0, z = 0, s = 0, x = 0;
    EXPECT_EQ(DB_EINTRAG_INFO(p.datei(), kdb::plan_key("PL_", "OG"), typ, z, s, x) == 0 && z == 512, !f.voll);
    if (f.voll) {
      EXPECT_TRUE(datei(p.datei()) == vorher);  // no dump of the bytes
    }
  }
}

// Files and answers the plan commands refuse: each says why, and the project
// file stays as it was, byte for byte.
TEST(PlanBefehle, RefusedFilesAndNamesLeaveTheProjectFileAsItWas) {
  // A project file of the older 32-bit database (one plan header in it).
  {
    const Projekt p("alt32");
    std::vector<double> w(512, 0.0);
    ASSERT_EQ(DBALT_SCHREIBEN_R8(p.datei(), "PL_EG", 512, 512, 1, 2703, w), 0);
    const std::string vorher = datei(p.datei());
    Lauf l = p.lauf("alt32", {"datei 1 P:\\BAU", "plles", "abbruch"});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt_bei(l, "datei 1 P:\\BAU", "32-bit-Datei, zuerst in 64 bit konvertieren!"));
    EXPECT_TRUE(datei(p.datei()) == vorher);  // no dump of the bytes
    EXPECT_EQ(datei(l.ordner / "winkalmo64" / "pfade.ini").find("BAU"), std::string::npos);
  }
  // A plan header dataset of 0 rows (its directory entry set so; writing 0
  // rows would drop the entry) counts as no plan; the plan's element and
  // point fields without it are named as a damaged plan.
  {
    const Projekt p("leer");
    p.mit_plan();
    std::string name = kdb::plan_key("PL_", "EG");
    std::int64_t pos = 1;
    ASSERT_EQ(DB_OEFFNEN(p.datei()), 0);
    ASSERT_EQ(DB_EINTRAG_SUCHEN(p.datei(), name, 1, pos), 0);
    DB_DATEI.wert(DB_AKTUELLER_EINTRAG.index, kbase::db_rows) = 0;
    ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
    ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, p.datei(), " "), 0);
    ASSERT_FALSE(kbase::db_beschaedigt(p.datei()));
    const std::string vorher = datei(p.datei());
    Lauf l = p.lauf("leer", {"datei 1 P:\\BAU", "plles", "plsich", "abbruch"});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt_bei(l, "plles", "Plan beschädigt, Plankopf fehlt: EG"));
    EXPECT_TRUE(gezeigt_bei(l, "plsich", "Es ist kein Plan angelegt !"));
    EXPECT_TRUE(datei(p.datei()) == vorher);  // no dump of the bytes
  }
  // A plan name of 37 characters, one more than may be typed, for a new plan
  // and for a copy: refused and asked again (the prompt waits, the rest of
  // the line kept), then broken off.
  {
    const Projekt p("lang");
    p.mit_plan();
    const std::string vorher = datei(p.datei());
    const std::string neu = "plneu 9 3 1 " + std::string(37, 'N');
    const std::string kopie = "plkopie " + std::string(37, 'K');
    Lauf l = p.lauf("lang", {"datei 1 P:\\BAU", neu, "]", "plsich", "plles", kopie, "]", "abbruch 2"});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt_bei(l, neu, "Text zu lang !"));
    EXPECT_TRUE(gezeigt_bei(l, "plsich", "Es ist kein Plan angelegt !"));
    EXPECT_TRUE(gezeigt_bei(l, kopie, "Text zu lang !"));
    EXPECT_TRUE(datei(p.datei()) == vorher);  // no dump of the bytes
    // 36 characters are taken whole.
    const std::string name(36, 'K');
    Lauf g = p.lauf("lang36", {"datei 1 P:\\BAU", "plles", "plkopie " + name, "abbruch 2"});
    EXPECT_EQ(g.code, 0);
    EXPECT_FALSE(gezeigt(g, "Text zu lang !"));
    EXPECT_EQ(eintrag(p.datei(), "PL_", name.c_str()).zeilen, 512);
  }
}

TEST(PlanBefehle, SecondScalesAreCreatedChangedMadeCurrentAndDeleted) {
  const Projekt p("massstab");
  p.mit_plan();
  // Scale 2 at M1:50 (line 7) with its origin in the middle, changed to
  // M1:200 (line 10), made current, saved.
  Lauf a = p.lauf("massstab", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "msaendern 2 10 ]", "mswechseln 2",
                               "plsich", "abbruch 2"});
  EXPECT_EQ(a.code, 0);
  auto w = kopf(p.datei(), "EG");
  EXPECT_EQ(w[54], 100.0);
  EXPECT_EQ(w[55], 200.0);
  EXPECT_EQ(w[69], 2.0);
  // The window of scale 2 covers the sheet at its own scale.
  EXPECT_NEAR(w[7] - w[6], 84.1 * 2.0, 1e-9);
  EXPECT_NEAR(w[9] - w[8], 59.4 * 2.0, 1e-9);
  // A second scale of the same value is refused.
  Lauf b = p.lauf("massstab_loe", {"datei 1 P:\\BAU", "plles", "msneu 10", "msloe 2 2", "ende"});
  EXPECT_EQ(b.code, 0);
  EXPECT_TRUE(gezeigt(b, "Maßstab schon vorhanden"));
  w = kopf(p.datei(), "EG");
  EXPECT_EQ(w[54], 100.0);
  EXPECT_EQ(w[55], 0.0);
  EXPECT_EQ(w[69], 1.0);
  for (int i = 6; i < 12; ++i) EXPECT_EQ(w[static_cast<std::size_t>(i)], 0.0) << "word " << i + 1;
}

// Changing the main scale keeps the drawing in the middle of the new sheet;
// fitting the window to the drawing; the text listing.
TEST(PlanBefehle, PlanChangeFitAndTextListing) {
  const Projekt p("aendern");
  p.mit_plan();
  // "Maßstab" (line 1) to M1:200 (line 10), origin broken off.
  Lauf a = p.lauf("aendern", {"datei 1 P:\\BAU", "plles", "planaendern 1 10 ]", "plsich", "txtdeb", "abbruch 2"});
  EXPECT_EQ(a.code, 0);
  const auto w = kopf(p.datei(), "EG");
  EXPECT_EQ(w[54], 200.0);
  EXPECT_NEAR(w[1] - w[0], 84.1 * 2.0, 1e-9);
  EXPECT_NEAR(w[3] - w[2], 59.4 * 2.0, 1e-9);
  EXPECT_NE(dump(a, "TXT.DEB").find("Erdgeschoss"), std::string::npos) << dump(a, "TXT.DEB");
  // The window fitted to the points (x -10..11, y -9..7.5) with 5 % margins.
  Lauf b = p.lauf("plmax", {"datei 1 P:\\BAU", "plles", "plmax", "plsich", "abbruch 2"});
  EXPECT_EQ(b.code, 0);
  const auto m = kopf(p.datei(), "EG");
  const double fenster[6] = {-11.05, 12.05, -9.825, 8.325, -11.05, -9.825};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(m[static_cast<std::size_t>(i)], fenster[i], 1e-9) << "word " << i + 1;
}

// With the backup interval of the presets (5 minutes) and a monotonic clock
// that moves 2.5 minutes per reading, the backup is written when the plan is
// first open, and again only once more than 5 minutes have passed. The runs
// end as a crash would, when their scripts run out ("abbruch" would discard
// the run's backup).
TEST(PlanBefehle, AutomaticBackupAfterTheIntervalReadsBackAsTheSamePlan) {
  const std::vector<std::string> takt = {"WINKALMO64_MONOTONIC_STEP=15000"};
  const Projekt kurz("s64_kurz");
  kurz.mit_plan();
  // Readings before msneu (backup), pktedeb (2.5 min), the script's end (5
  // min: not more than the interval).
  Lauf k = kurz.lauf("s64_kurz", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "pktedeb"}, takt);
  EXPECT_EQ(k.code, kshell::kExitSkriptEnde);
  ASSERT_TRUE(fs::exists(kurz.sicherung()));
  EXPECT_EQ(kopf(kurz.sicherung(), "EG")[55], 0.0);

  const Projekt p("s64");
  p.mit_plan();
  const std::string vorher = datei(p.datei());
  Lauf a = p.lauf("s64", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "pktedeb", "elemdeb 1"}, takt);
  EXPECT_EQ(a.code, kshell::kExitSkriptEnde);
  EXPECT_EQ(kopf(p.sicherung(), "EG")[55], 50.0);  // 7.5 minutes: written again
  EXPECT_EQ(datei(p.datei()), vorher);              // the project file is not touched
  // Read back from the backup file by command: the same fields as the plan
  // in memory had.
  Lauf b = p.lauf("s64_lesen", {"datei 1 P:\\BAU", "plles_s64", "elemdeb 1", "pktedeb", "abbruch 2"});
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(dump(b, "ELEM.DEB"), dump(a, "ELEM.DEB"));
  EXPECT_EQ(dump(b, "PKTE.DEB"), dump(a, "PKTE.DEB"));
  EXPECT_FALSE(dump(b, "PKTE.DEB").empty());
}

TEST(PlanBefehle, UndoGivesThePlanAsBefore) {
  // Reference: the plan read and saved as it is.
  const Projekt r("zurueck_vorher");
  r.mit_plan();
  Lauf a = r.lauf("zurueck_vorher", {"datei 1 P:\\BAU", "plles", "elemdeb 1", "pktedeb", "plsich", "abbruch 2"});
  EXPECT_EQ(a.code, 0);
  // A new scale, taken back, then saved: the same fields and the same file.
  const Projekt p("zurueck");
  p.mit_plan();
  Lauf b = p.lauf("zurueck", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "zurueck", "elemdeb 1", "pktedeb",
                              "plsich", "abbruch 2"});
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(dump(b, "ELEM.DEB"), dump(a, "ELEM.DEB"));
  EXPECT_EQ(dump(b, "PKTE.DEB"), dump(a, "PKTE.DEB"));
  EXPECT_EQ(kopf(p.datei(), "EG")[55], 0.0);
  EXPECT_EQ(datei(p.datei()), datei(r.datei()));
  // Without the undo the new scale is saved.
  const Projekt c("ohne_zurueck");
  c.mit_plan();
  Lauf o = c.lauf("ohne_zurueck", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "plsich", "abbruch 2"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(kopf(c.datei(), "EG")[55], 50.0);
}

// The commands of a run recorded to a "*.BEF" file and played back in a fresh
// run on a fresh copy of the project give the same project file.
TEST(PlanBefehle, RecordedCommandsPlayedBackGiveTheSameProjectFile) {
  const Projekt a("aufnahme");
  a.mit_plan();
  Lauf r = a.lauf("aufnahme", {"aufzeichnung 1 P:\\ABLAUF", "datei 1 P:\\BAU", "plles", "msneu 7 ]",
                               "mswechseln 2", "plsich", "aufzeichnungende", "abbruch 2"});
  EXPECT_EQ(r.code, 0);
  ASSERT_TRUE(fs::exists(a.ordner / "ABLAUF.BEF"));
  const Projekt b("abspielen");
  b.mit_plan();
  fs::copy_file(a.ordner / "ABLAUF.BEF", b.ordner / "ABLAUF.BEF");
  // The playback is the script's last line: the run ends at the next prompt.
  Lauf s = b.lauf("abspielen", {"ablauf 0 1 P:\\ABLAUF"});
  EXPECT_EQ(s.code, 3);
  EXPECT_EQ(kopf(b.datei(), "EG")[55], 50.0);
  EXPECT_EQ(datei(b.datei()), datei(a.datei()));
}

}  // namespace

namespace {

// The message line (the last line of the dialogue, pixel rows 446 to 455
// of the 640 x 480 window) in a photo: true when it shows nothing but its
// background.
bool meldezeile_leer(const std::string& bild) {
  QImage img(QString::fromStdString(bild));
  if (img.isNull()) return false;
  const QRgb grund = img.pixel(36, 446);
  for (int y = 446; y <= 455; ++y)
    for (int x = 36; x < 470; ++x)
      if (img.pixel(x, y) != grund) return false;
  return true;
}

}  // namespace

// A save refused by the file-size limit (the file cannot grow): the program
// stays open, the message line keeps the reason, the note that the file is
// unchanged goes to the error file, and the file and its folder are as
// before. A save that succeeds clears the message line, the compaction note
// included.
TEST(PlanBefehle, SaveBeyondTheFileSizeLimitFailsWithItsMessageAndTheProgramStays) {
  const Projekt p("grenze");
  p.mit_plan();
  // Room for the transcript below the limit: a large entry makes the project
  // file the largest file the run writes.
  std::vector<std::int64_t> fuellung(8000, 1);
  ASSERT_EQ(DB_SCHREIBEN_I8(p.datei(), "ZZ_FUELLUNG", 8000, 8000, 1, 0, fuellung), 0);
  const std::string vorher = datei(p.datei());
  const std::string bild = (p.ordner / "nach_fehler.png").string();
  std::string skript;
  for (const char* z : {"datei 1 P:\\BAU", "plneu 9 3 1 og ]", "plsich"}) skript += std::string("zeile ") + z + "\n";
  // The run ends as a crash would, when its script runs out ("abbruch"
  // would discard the plan's backup).
  skript += "foto " + bild + "\n";
  const Lauf l = starten("pb_grenze", skript, {}, false, {}, p.umgebung(),
                         {"prlimit", "--fsize=" + std::to_string(vorher.size())});
  EXPECT_EQ(l.code, kshell::kExitSkriptEnde);  // not ended by the signal
  EXPECT_TRUE(gezeigt_bei(l, "plsich", "Fehler beim Sichern (Dateigröße über der erlaubten Grenze)"));
  // The reason is the last text of its line: nothing replaced it.
  std::string zeile;
  for (const auto& z : l.protokoll) {
    const auto k = z.find(": Fehler beim Sichern (Dateigröße über der erlaubten Grenze)");
    if (z.rfind("TEXT ", 0) == 0 && k != std::string::npos) zeile = z.substr(0, k);
    else if (!zeile.empty() && z.rfind(zeile + ": ", 0) == 0) ADD_FAILURE() << "after the reason: " << z;
  }
  EXPECT_FALSE(zeile.empty());
  EXPECT_FALSE(gezeigt(l, "Die Datei ist unverändert, sie hält den zuletzt geschriebenen Stand: P:\\BAU.P64"));
  EXPECT_FALSE(meldezeile_leer(bild));
  const std::string fehler = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_NE(fehler.find("Die Datei ist unver"), std::string::npos) << fehler;
  EXPECT_TRUE(datei(p.datei()) == vorher);  // no dump of the bytes
  // (The lock's file stays as a crash leaves it; its lock ended with the
  // program.)
  for (const auto& e : fs::directory_iterator(p.ordner)) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n == "BAU.P64" || n == "BAU.S64" || n == "nach_fehler.png" || n == "BAU.P64-sperre") << n;
  }

  // Without the limit: saved, and the message line is empty afterwards. The
  // plan whose save failed is in the backup only: the plan choice lists it
  // after EG.
  const std::string leer = (p.ordner / "nach_spei.png").string();
  const Lauf g = starten("pb_spei", "zeile datei 1 P:\\BAU\nzeile plles 2 1\nzeile plspei\nfoto " + leer + "\nzeile ende\n",
                         {}, false, {}, p.umgebung());
  EXPECT_TRUE(gezeigt_bei(g, "datei 1 P:\\BAU", "Plan nur in S64-Sicherung: OG"));
  EXPECT_EQ(g.code, 0);
  EXPECT_TRUE(gezeigt_bei(g, "plspei", "Datenkompression + Datenprüfung"));
  EXPECT_TRUE(meldezeile_leer(leer));
}

// A full disk (a small tmpfs of its own, filled up; mounting needs root):
// the message says so, and the file and its folder are as before.
TEST(PlanBefehle, SaveOnAFullDiskSaysTheDiskIsFull) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  const Projekt p("voll");
  const fs::path platte = p.ordner / "platte";
  fs::create_directories(platte);
  if (std::system(("mount -t tmpfs -o size=256k tmpfs '" + platte.string() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no tmpfs";
  struct Aushaengen {
    fs::path ordner;
    ~Aushaengen() { std::system(("umount '" + ordner.string() + "'").c_str()); }
  } aushaengen{platte};
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", platte / "BAU.P64");
  const std::string vorher = datei(platte / "BAU.P64");
  {
    // The rest of the disk taken by a filler.
    std::ofstream f(platte / "FUELLUNG", std::ios::binary);
    const std::string block(4096, 'x');
    while (f.write(block.data(), block.size()) && f.flush()) {
    }
  }
  const Lauf l = starten("pb_voll", "zeile datei 1 P:\\BAU\nzeile plneu 9 3 1 og ]\nzeile plsich\nzeile abbruch 2\n", {},
                         false, {}, {"WINKALMO64_DRIVE_P=" + platte.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                                     "WINKALMO64_CLOCK_STEP=0"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt_bei(l, "plsich", "Fehler beim Sichern (Datenträger voll)")) << l.protokoll.size();
  EXPECT_TRUE(datei(platte / "BAU.P64") == vorher);
  for (const auto& e : fs::directory_iterator(platte)) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n == "BAU.P64" || n == "BAU.S64" || n == "FUELLUNG") << n;
  }
}
