// New plan, save, read, copy, delete and backup at routine level, with the
// prompts answered by a script and the record database checked directly.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/base/journal.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "graphics/bild_haken.h"
#include "graphics/gks.h"
#include "graphics/zoom.h"
#include "plans_support.h"

using namespace plantest;

namespace {

std::vector<double> kopf_lesen(const std::string& file, const std::string& plan, std::int64_t& z, std::int64_t& s,
                               std::int64_t& x) {
  std::vector<double> w(512, -1.0);
  EXPECT_EQ(DB_LESEN_R8(file, kdb::plan_key("PL_", plan), 512, z, s, x, w), 0);
  return w;
}

std::int64_t i8(double d) { return std::bit_cast<std::int64_t>(d); }

}  // namespace

TEST_F(PlansTest, NewPlanEgIsSavedWithHeaderDatesAndLayerAndVariantDatasets) {
  projekt_oeffnen();
  plan_eg();
  PARAMETERFELD.anzahl = 1;
  kbase::put_fixed(PARAMETERFELD.name_ptr(1), 50, "BREITE");
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "EG");
  EXPECT_NEAR(kplan::fx0(1), -42.05, 1e-9);
  EXPECT_NEAR(kplan::fx1(1), 42.05, 1e-9);
  EXPECT_NEAR(kplan::fy0(1), -29.7, 1e-9);
  EXPECT_NEAR(kplan::fy1(1), 29.7, 1e-9);
  ASSERT_EQ(PLSPEI(), 0);
  EXPECT_TRUE(kbase::trim_right(kdb::plan_name()).empty());

  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_EINTRAG_INFO(projekt, kdb::plan_key("PL_", "EG"), typ, z, s, x), 0);
  EXPECT_EQ(typ, 4);
  EXPECT_EQ(z, 512);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(x, 2703);
  const auto w = kopf_lesen(projekt, "EG", z, s, x);
  EXPECT_NEAR(w[0], -42.05, 1e-9);
  EXPECT_NEAR(w[1], 42.05, 1e-9);
  EXPECT_NEAR(w[2], -29.7, 1e-9);
  EXPECT_NEAR(w[3], 29.7, 1e-9);
  EXPECT_NEAR(w[4], -42.05, 1e-9);
  EXPECT_NEAR(w[5], -29.7, 1e-9);
  EXPECT_EQ(w[54], 100.0);
  EXPECT_EQ(w[69], 1.0);  // current scale
  EXPECT_EQ(w[72], 2.0);  // sheet format A1
  const std::int64_t datum[7] = {13, 12, 2026, 10, 20, 30, 45};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(i8(w[static_cast<std::size_t>(156 + i)]), datum[i]) << "last save word " << 156 + i;
    EXPECT_EQ(i8(w[static_cast<std::size_t>(418 + i)]), datum[i]) << "creation word " << 418 + i;
  }
  ASSERT_EQ(DB_EINTRAG_INFO(projekt, kdb::plan_key("FO_", "EG"), typ, z, s, x), 0);
  EXPECT_EQ(z, 1);
  std::vector<std::int64_t> fi(500);
  ASSERT_EQ(DB_LESEN_I8(projekt, kdb::plan_key("FI_", "EG"), 500, z, s, x, fi), 0);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(fi[0], 1);
  ASSERT_EQ(DB_EINTRAG_INFO(projekt, kdb::plan_key("VA_", "EG"), typ, z, s, x), 0);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(s, 1);
  // pfade.ini went to the user's configuration folder with the project file.
  std::ifstream ini(config + "pfade.ini");
  std::string l1, l2, l3;
  std::getline(ini, l1);
  std::getline(ini, l2);
  std::getline(ini, l3);
  EXPECT_EQ(kbase::native_path(l3), projekt);
}

TEST_F(PlansTest, ReadCopyDeleteAndDiscard) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  ASSERT_EQ(PLSPEI(), 0);

  // One plan: read without a question.
  antworten.clear();
  fragen.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_TRUE(fragen.empty());
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "EG");
  EXPECT_EQ(P_FELD.anzahl, 2);
  const Snapshot vorher = snapshot();

  // Copy onto an existing name is refused and keeps the plan.
  antworte({"eg"});
  EXPECT_EQ(PLKOPIE(), 1);
  EXPECT_TRUE(gemeldet("Plan existiert schon"));
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "EG");

  // A name that would reach outside the folder is asked again.
  antworte({"../x", "og"});
  ASSERT_EQ(PLKOPIE(), 0);
  EXPECT_TRUE(gemeldet("Planname darf kein"));
  EXPECT_TRUE(kbase::trim_right(kdb::plan_name()).empty());

  // Two plans now: the choice by list.
  antworte({"2", "2"});
  ASSERT_EQ(PLLES_WAHL(), 0);
  ASSERT_FALSE(listen.empty());
  EXPECT_EQ(listen.back(), (std::vector<std::string>{"EG", "OG"}));
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "OG");
  expect_same(vorher, snapshot());

  // Discarding an edited plan leaves the file unchanged byte for byte.
  const std::string datei = bytes(projekt);
  dbtest::point(9, 9);
  antworte({"JA"});
  ASSERT_EQ(PLWEG(1), 0);
  EXPECT_EQ(bytes(projekt), datei);

  // Deleting the plan read removes all its datasets.
  antworte({"2", "2"});
  ASSERT_EQ(PLLES_WAHL(), 0);
  antworte({"JA"});
  ASSERT_EQ(PLLOE(), 0);
  std::vector<std::string> namen;
  ASSERT_EQ(kplan::plannamen(projekt, namen), 0);
  EXPECT_EQ(namen, std::vector<std::string>{"EG"});
}

TEST_F(PlansTest, CopyIsRefusedWhenTheDirectoryIsFull) {
  projekt_oeffnen();
  plan_eg();
  ASSERT_EQ(PLSICH(), 0);
  std::int64_t kap = 0, n = 0;
  double v = 0;
  ASSERT_EQ(DB_OEFFNEN_INFO(projekt, kap, n, v), 0);
  // Small entries up to a given count in one directory update.
  auto auffuellen = [&](std::int64_t bis) {
    ASSERT_EQ(DB_OEFFNEN(projekt), 0);
    while (DB_DATEI.n < bis) {
      const std::int64_t k = ++DB_DATEI.n, r = ++DB_DATEI.l + 1;  // data records are 2 .. L+1
      kbase::put_fixed(DB_DATEI.name_ptr(k), kbase::db_name_length, "X" + std::to_string(k));
      const std::int64_t werte[6] = {r, r, 5, 0, 1, 1};
      for (int c = 1; c <= 6; ++c) DB_DATEI.wert(k, c) = werte[c - 1];
    }
    ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
    ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, projekt, " "), 0);
  };
  const std::string gesichert = bytes(projekt);
  auffuellen(1979);
  fragen.clear();
  antworte({"ABBRUCH"});
  ASSERT_EQ(DB_OEFFNEN_INFO(projekt, kap, n, v), 0);
  ASSERT_EQ(n, 1979);
  EXPECT_EQ(PLKOPIE(), 0);  // 1979 entries: asks for the name
  EXPECT_EQ(fragen.size(), 1U);
  {
    std::ofstream o(projekt, std::ios::binary | std::ios::trunc);
    o << gesichert;
  }
  auffuellen(1980);
  ASSERT_EQ(DB_OEFFNEN_INFO(projekt, kap, n, v), 0);
  ASSERT_EQ(n, 1980);
  const std::string datei = bytes(projekt);
  EXPECT_EQ(PLKOPIE(), 1);
  EXPECT_TRUE(gemeldet("Projektdatei voll: kein Platz für einen weiteren Plan"));
  EXPECT_EQ(bytes(projekt), datei);
}

TEST_F(PlansTest, DamagedInputGivesItsMessageAndChangesNothing) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  ASSERT_EQ(PLSPEI(), 0);
  const std::string datei = bytes(projekt);

  // A plan name that is not there, and one of 38 characters.
  EXPECT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "KEINER"), 1);
  EXPECT_TRUE(gemeldet("Plan existiert nicht"));
  EXPECT_TRUE(kbase::trim_right(kdb::plan_name()).empty());
  log.messages.clear();
  EXPECT_EQ(PLANLES(PROJEKTPFADE.projektdatei, std::string(38, 'A')), 1);
  EXPECT_TRUE(gemeldet("Plan existiert nicht"));

  // A header of 0 rows counts as missing.
  const std::string leer = dir + "/LEER.P64";
  std::filesystem::copy_file(projekt, leer);
  std::vector<double> w(1);
  ASSERT_EQ(DB_SCHREIBEN_R8(leer, kdb::plan_key("PL_", "EG"), 512, 0, 0, 2703, w), 0);
  log.messages.clear();
  EXPECT_EQ(PLANLES(leer, "EG"), 1);
  EXPECT_TRUE(gemeldet("Plan existiert nicht"));

  // A truncated copy of the project file.
  const std::string kurz = dir + "/KURZ.P64";
  {
    std::ofstream o(kurz, std::ios::binary);
    o << datei.substr(0, datei.size() / 2);
  }
  const std::string kurz_vorher = bytes(kurz);
  log.messages.clear();
  EXPECT_EQ(PLANLES(kurz, "EG"), 1);
  EXPECT_FALSE(log.messages.empty());
  EXPECT_TRUE(kbase::trim_right(kdb::plan_name()).empty());
  EXPECT_EQ(bytes(kurz), kurz_vorher);

  // A file of the 32-bit database is refused when it is opened.
  const std::string alt = dir + "/ALT.P64";
  {
    std::ofstream o(alt, std::ios::binary);
    o << std::string(512, 'x');
  }
  const std::string alt_vorher = bytes(alt);
  const std::string offen = PROJEKTPFADE.projektdatei;
  EXPECT_EQ(PRODATEI(dir + "/alt"), 1);
  EXPECT_TRUE(gemeldet("32-bit-Datei, zuerst in 64 bit konvertieren!"));
  EXPECT_EQ(PROJEKTPFADE.projektdatei, offen);
  EXPECT_EQ(bytes(alt), alt_vorher);
  EXPECT_EQ(bytes(projekt), datei);
}

TEST_F(PlansTest, FailedSaveLeavesTheOldPlanReadable) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  ASSERT_EQ(PLSICH(), 0);
  const std::string alt = bytes(projekt);
  const Snapshot gesichert = snapshot();
  for (std::int64_t k = 0; k < 40; ++k) dbtest::element(30, {{2, 10100001}, {7, dbtest::point(k, 1)}, {8, dbtest::point(k, 2)}});
  // Fail the write at several points of the save (points, names, texts,
  // layers, meshes, header, elements).
  int fehlgeschlagen = 0;
  for (std::int64_t nach : {0, 100, 1000, 3000, 6000, 9000, 12000}) {
    log.messages.clear();
    kbase::unit_inject_write_fault(nach);
    const int r = PLSICH();
    kbase::unit_inject_write_fault(-1);
    if (r == 0) break;  // the save was smaller than the fault point
    ++fehlgeschlagen;
    EXPECT_TRUE(gemeldet("Fehler beim Sichern (Datei schreibgeschützt ?)"));
    EXPECT_EQ(bytes(projekt), alt) << "fault after " << nach << " bytes";
  }
  EXPECT_GE(fehlgeschlagen, 4);
  // The file was not changed by the failures: reading gives the old plan.
  kbase::unit_inject_write_fault(0);
  EXPECT_EQ(PLSICH(), 1);
  kbase::unit_inject_write_fault(-1);
  EXPECT_EQ(bytes(projekt), alt);
  ASSERT_EQ(PLWEG(0), 0);
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  expect_same(gesichert, snapshot());
  // No temporary copy is left behind.
  int dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(projekt).parent_path()))
    dateien += e.path().filename().string().find("-journal") != std::string::npos;
  EXPECT_EQ(dateien, 0);
}

// A save that fails on the disk names the system's reason instead of
// guessing at a write-protected file; the file keeps its old contents.
TEST_F(PlansTest, FailedSaveNamesTheReasonOfTheSystem) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  ASSERT_EQ(PLSICH(), 0);
  const std::string alt = bytes(projekt);
  const struct {
    int punkt, grund;
    const char* meldung;
  } faelle[] = {
      {1, ENOSPC, "Fehler beim Sichern (Datenträger voll)"},
      {3, EDQUOT, "Fehler beim Sichern (Datenträger voll)"},
      {4, ENOSPC, "Fehler beim Sichern (Datenträger voll)"},
      {5, EFBIG, "Fehler beim Sichern (Dateigröße über der erlaubten Grenze)"},
      {1, EACCES, "Fehler beim Sichern (keine Schreibberechtigung)"},
      {2, EROFS, "Fehler beim Sichern (Datenträger schreibgeschützt)"},
      {6, EIO, "Fehler beim Sichern (Ein-/Ausgabefehler des Datenträgers)"},
      // A reason the program has no words for keeps the guess.
      {1, ENOMEM, "Fehler beim Sichern (Datei schreibgeschützt ?)"},
  };
  for (const auto& f : faelle) {
    dbtest::element(30, {{2, 10100001}, {7, dbtest::point(f.punkt, 1)}, {8, dbtest::point(5, 6)}});
    log.messages.clear();
    kbase::journal_halt_at(f.punkt, 1, f.grund);
    EXPECT_EQ(PLSICH(), 1) << f.meldung;
    kbase::journal_halt_at(0, 0);
    EXPECT_TRUE(gemeldet(f.meldung)) << f.punkt << " " << f.meldung;
    EXPECT_FALSE(gemeldet("Datei schreibgeschützt ?") && f.grund != ENOMEM) << f.meldung;
    EXPECT_EQ(bytes(projekt), alt) << f.meldung;
  }
  // Saving (not only securing) says the same.
  log.messages.clear();
  kbase::journal_halt_at(1, 1, ENOSPC);
  EXPECT_EQ(PLSPEI(), 1);
  kbase::journal_halt_at(0, 0);
  EXPECT_TRUE(gemeldet("Fehler beim Speichern (Datenträger voll)"));
  EXPECT_EQ(bytes(projekt), alt);
}

TEST_F(PlansTest, SaveAndBackupKilledAtEachPointLeaveTheOldOrTheNewPlan) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  dbtest::text_line("Grundriss");
  ASSERT_EQ(PLSICH(), 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  const Snapshot vorher = snapshot();
  const std::string sicherung = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string alt = bytes(projekt), alt_s64 = bytes(sicherung);
  for (std::int64_t k = 0; k < 300; ++k)
    dbtest::element(30, {{2, 10100001}, {7, dbtest::point(k, 1)}, {8, dbtest::point(k, 2)}});
  dbtest::text_line("Schnitt A-A");
  const Snapshot nachher = snapshot();
  // The edited plan kept apart, to be read back before each run.
  const std::string neu = dir + "/NEU.P64";
  ASSERT_EQ(PL_SICH(0, neu, "EG"), 0);
  // Every point of the commit is tried on the record database itself; here
  // a point inside and one behind the change of the file (each run
  // forks the process with its large fields).
  struct Fall {
    const char* was;
    int (*schreiben)();
    std::string datei, alt;
    std::vector<int> punkte;
  };
  const Fall faelle[] = {{"plsich", &PLSICH, projekt, alt, {5, 8}}, {"S64", &PLSICH_S64, sicherung, alt_s64, {6}}};
  for (const Fall& f : faelle) {
    for (int punkt : f.punkte) {
      {
        std::ofstream o(f.datei, std::ios::binary | std::ios::trunc);
        o << f.alt;
      }
      ASSERT_EQ(PLWEG(0), 0);
      ASSERT_EQ(PLANLES(neu, "EG"), 0);
      kbase::unit_close_all();
      const pid_t kind = ::fork();
      ASSERT_GE(kind, 0);
      if (kind == 0) {
        kbase::journal_halt_at(punkt, 2);
        f.schreiben();
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(kind, &status, 0), kind);
      ASSERT_TRUE(WIFSIGNALED(status)) << f.was << " " << punkt;
      info.clear();
      ASSERT_EQ(PLWEG(0), 0);
      ASSERT_EQ(PLANLES(f.datei, "EG"), 0) << f.was << " " << punkt;
      SCOPED_TRACE(std::string(f.was) + " point " + std::to_string(punkt));
      expect_same(punkt == 8 ? nachher : vorher, snapshot());
      EXPECT_FALSE(std::filesystem::exists(f.datei + "-journal"));
      // The rollback is noted in the error file, never on the screen.
      bool notiert = false;
      for (const auto& z : info) notiert = notiert || z.find(kbase::L1("zurückgenommen")) != std::string::npos;
      EXPECT_EQ(notiert, punkt >= 2 && punkt <= 7);
    }
  }
}

// A plan without a mesh catalogue (none registered by the mesh subsystem)
// neither keeps nor saves the catalogue of the plan before it.
TEST_F(PlansTest, PlanWithoutMeshCatalogueStartsWithAnEmptyOne) {
  projekt_oeffnen();
  plan_eg();
  MATTEN_KATALOG.anzahl = 2;
  MATTEN_KATALOG.namen[0] = 'Q';
  MATTEN_KATALOG.wert(2, 14) = 3.5;
  ASSERT_EQ(PLSPEI(), 0);
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_EINTRAG_INFO(projekt, kdb::plan_key("MC_", "EG"), typ, z, s, x), 0);
  ASSERT_EQ(z, 2);
  // A new plan: empty, and saved without a catalogue.
  antworte({"9", "3", "1", "og", "ABBRUCH"});
  ASSERT_EQ(PLNEU(), 0);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 0);
  ASSERT_EQ(PLSPEI(), 0);
  ASSERT_EQ(DB_EINTRAG_INFO(projekt, kdb::plan_key("MC_", "OG"), typ, z, s, x), 0);
  EXPECT_EQ(z, 0);
  // Reading EG gives its catalogue, reading OG after it an empty one.
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 2);
  EXPECT_EQ(MATTEN_KATALOG.wert(2, 14), 3.5);
  ASSERT_EQ(PLWEG(0), 0);
  MATTEN_KATALOG.anzahl = 2;  // what reading EG left, even when the reset on reading is skipped
  ASSERT_EQ(LES_MATTEN(PROJEKTPFADE.projektdatei, "OG"), 0);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 0);
  EXPECT_EQ(MATTEN_KATALOG.wert(2, 14), 0.0);
}

TEST_F(PlansTest, BackupIntoS64ReadsBackAsTheSamePlanAndCarriesTheTimeOfItsLastChange) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  dbtest::text_line("Grundriss");
  ASSERT_EQ(PLSICH(), 0);
  const auto gesichert = PLAN_ZEITSTEMPEL.aenderung;
  kbase::set_fixed_clock({2026, 12, 13, 11, 0, 0, 0}, 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  EXPECT_EQ(PLAN_ZEITSTEMPEL.aenderung, gesichert);
  const Snapshot vorher = snapshot();
  ASSERT_EQ(PLWEG(0), 0);
  antworten.clear();
  ASSERT_EQ(PLLES_S64(), 0);
  expect_same(vorher, snapshot());
  // The backup's own dataset carries the time of the plan's last change:
  // unchanged since the secure, the secure's time; changed, the time of the
  // backup that took the change, kept by later backups without a change.
  std::int64_t z, s, x;
  auto stunde = [&] { return i8(kopf_lesen(PROJEKTPFADE.sicherungsdatei, "EG", z, s, x)[159]); };
  EXPECT_EQ(stunde(), gesichert[3]);
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(5, 6)}, {8, dbtest::point(7, 8)}});
  kbase::set_fixed_clock({2026, 12, 13, 12, 0, 0, 0}, 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  EXPECT_EQ(stunde(), 12);
  kbase::set_fixed_clock({2026, 12, 13, 13, 0, 0, 0}, 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  EXPECT_EQ(stunde(), 12);
  // The project file's plan still shows the date of the last secure.
  ASSERT_EQ(PLWEG(0), 0);
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  EXPECT_EQ(PLAN_ZEITSTEMPEL.aenderung, gesichert);
  // The clock set back (or the plan saved on a machine whose clock runs
  // ahead): the backup of the plan as saved carries no time after now, so a
  // change secured now is not taken for older than the backup.
  kbase::set_fixed_clock({2026, 12, 13, 9, 0, 0, 0}, 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  EXPECT_EQ(stunde(), 9);
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(9, 9)}, {8, dbtest::point(8, 8)}});
  ASSERT_EQ(PLSICH(), 0);
  const kplan::sicherung_befund b = kplan::sicherung_pruefen("EG");
  EXPECT_NE(b.stand, kplan::sicherung_befund::neuer) << b.wann;
}

TEST_F(PlansTest, OlderDataVersionsAreConvertedOnReading) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{6, 3}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  dbtest::element(30, {{6, 8}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  std::string t = "Gr";
  t += static_cast<char>(0x81);
  t += static_cast<char>(0xDD);
  dbtest::text_line(t);
  kdb::ref_point() = 0;
  ASSERT_EQ(PLSICH(), 0);
  struct Fall {
    std::int64_t version;
    unsigned char c1, c2;
    bool folien_neu;
    int ergebnis;
  };
  const Fall faelle[] = {{999, 0xFC, 0xDD, true, 0},
                         {1000, 0x81, 0xF8, true, 0},
                         {1600, 0x81, 0xDD, true, 0},
                         {1601, 0x81, 0xDD, false, 0},
                         {2773, 0x81, 0xDD, false, 0},
                         {2774, 0x81, 0xDD, false, 1}};
  for (const auto& f : faelle) {
    ASSERT_EQ(DB_EXTRA_SETZEN(projekt, kdb::plan_key("PL_", "EG"), f.version), 0);
    PLWEG(0);
    log.messages.clear();
    EXPECT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), f.ergebnis) << f.version;
    if (f.ergebnis != 0) {
      EXPECT_TRUE(gemeldet("Version zu alt für diese Daten !"));
      continue;
    }
    EXPECT_EQ(f.version == 2773, gemeldet("Neue Daten mit alter Version lesen kann Fehler verursachen !"));
    const std::string z(T_FELD.text(1));
    EXPECT_EQ(static_cast<unsigned char>(z[2]), f.c1) << f.version;
    EXPECT_EQ(static_cast<unsigned char>(z[3]), f.c2) << f.version;
    if (f.folien_neu) {
      ASSERT_EQ(FOLIENLISTE.anzahl, 2) << f.version;
      EXPECT_EQ(std::string(FOLIENLISTE.text_ptr(1), 6), "Folie3");
      EXPECT_EQ(FOLIENLISTE.nummer[2], 8);
    } else {
      EXPECT_EQ(FOLIENLISTE.anzahl, 1);
    }
  }
}

TEST_F(PlansTest, OnePlanPerFileUsesTheFixedName) {
  projekt_oeffnen();
  PROJEKTPFADE.plaene_je_datei = 1;
  // No plan in the file: the chooser takes "&&PLAN", which is not there.
  EXPECT_EQ(PLLES_WAHL(), 1);
  EXPECT_TRUE(gemeldet("Plan existiert nicht"));
  antworte({"9", "3", "1", "ABBRUCH"});  // no name is asked
  ASSERT_EQ(PLNEU(), 0);
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "&&PLAN");
  ASSERT_EQ(PLSPEI(), 0);
  std::int64_t typ, z, s, x;
  ASSERT_EQ(DB_EINTRAG_INFO(projekt, kdb::plan_key("PL_", "&&PLAN"), typ, z, s, x), 0);
  EXPECT_EQ(z, 512);
  antworten.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "&&PLAN");
  // The copy goes into another project file, chosen by its typed name.
  antworte({"1", "kopie"});
  ASSERT_EQ(PLKOPIE(), 0);
  const std::string kopie = kbase::native_path(PROJEKTPFADE.projektdatei);
  EXPECT_EQ(kopie, dir + "/KOPIE.P64");
  ASSERT_EQ(DB_EINTRAG_INFO(kopie, kdb::plan_key("PL_", "&&PLAN"), typ, z, s, x), 0);
  EXPECT_EQ(z, 512);
  EXPECT_TRUE(kbase::trim_right(kdb::plan_name()).empty());
}

TEST(PlanConversion, AttributeWordsGetAColourAndAKnownLineType) {
  struct Fall {
    std::int64_t typ, vorher, nachher;
  };
  const Fall faelle[] = {
      {30, 100030, 30100031},    // no colour: digit 8 := width 3; line type 0 -> 1
      {30, 0, 10000001},         // width 0 gives colour 1
      {70, 100040, 4100040},     // texts: digit 7 := width
      {30, 1000000021, 1000000021},  // has a colour, line type 1
      {30, 1001000001, 1000000001},  // line type 11 beyond the known ones: digit 7 cleared
  };
  for (const auto& f : faelle) {
    kdb::felder_leeren();
    PLANVOREINSTELLUNG.nlt = 10;
    dbtest::element(f.typ, {{2, f.vorher}});
    PLANKOPF.datenversion = kdb::kProgrammVersion;
    PLAN_ALTDATEN_ANPASSEN();
    EXPECT_EQ(E_FELD.I(1, 2), f.nachher) << f.typ << " " << f.vorher;
  }
  PLANVOREINSTELLUNG = {};
}

TEST_F(PlansTest, OnePlanModeReadsTheOnlyPlanOfAFileUnderItsOwnName) {
  projekt_oeffnen();
  plan_eg();
  ASSERT_EQ(PLSPEI(), 0);
  PROJEKTPFADE.plaene_je_datei = 1;
  // A variant file with one plan is still read as the fixed name.
  PROJEKTPFADE.variantendatei = PROJEKTPFADE.projektdatei;
  std::string name = "x";
  ASSERT_EQ(QPLAN(1, name), 0);
  EXPECT_EQ(name, "&&PLAN");
  // The project file's only plan is taken as it is called, without a
  // question, and saved under the fixed name.
  antworten.clear();
  fragen.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_TRUE(fragen.empty());
  EXPECT_FALSE(gemeldet("Plan existiert nicht"));
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "EG");
  EXPECT_EQ(P_FELD.anzahl, 0);
  ASSERT_EQ(PLSPEI(), 0);
  std::vector<std::string> namen;
  ASSERT_EQ(kplan::plannamen(projekt, namen), 0);
  EXPECT_EQ(namen, (std::vector<std::string>{"EG", "&&PLAN"}));
}

namespace {
std::vector<std::int64_t>* g_vorgaben = nullptr;
}

// Enter alone must never lose the plan: both questions offer "NEIN", the
// first time and after every answer.
TEST_F(PlansTest, DiscardAndDeleteOfferNeinAsDefaultEveryTime) {
  projekt_oeffnen();
  std::vector<std::int64_t> vorgaben;
  g_vorgaben = &vorgaben;
  kplan::eingabe.q_jn = [](std::string_view p, std::int64_t& j) {
    g_vorgaben->push_back(j);
    std::string a;
    if (!naechste(p, a)) return 1;
    j = a == "JA" ? 1 : 0;
    return 0;
  };
  // Each answer, and the default the next question must offer.
  struct Schritt {
    const char* antwort;
    std::int64_t naechste_vorgabe;
  };
  const Schritt schritte[] = {{"JA", 0}, {"NEIN", 0}, {"ABBRUCH", 0}, {"JA", 0}, {"NEIN", 0}};
  struct Frage {
    const char* name;
    std::function<int(const char*)> stellen;
  };
  const Frage fragen_[] = {
      {"discard", [](const char* a) {
         g_antworten->assign({a});
         return PLWEG(1);
       }},
      {"delete", [](const char* a) {
         g_antworten->assign({"xx", a});
         return PLLOE();
       }},
  };
  for (const auto& f : fragen_) {
    vorgaben.clear();
    for (const auto& s : schritte) (void)f.stellen(s.antwort);
    ASSERT_EQ(vorgaben.size(), std::size(schritte));
    EXPECT_EQ(vorgaben[0], 0) << f.name << " first";
    for (std::size_t i = 1; i < vorgaben.size(); ++i)
      EXPECT_EQ(vorgaben[i], schritte[i - 1].naechste_vorgabe) << f.name << " after " << schritte[i - 1].antwort;
  }
  g_vorgaben = nullptr;
}

TEST_F(PlansTest, ClosingAPlanEndsTheZoom) {
  projekt_oeffnen();
  const ZOOMSTUFEN_t zoom_vorher = ZOOMSTUFEN;
  const GksArbeitsplatz wk_vorher = GKS_ARBEITSPLATZ.wk[kgks::KONFIG[1].wkid];
  struct Fall {
    const char* name;
    std::function<void()> vorbereiten;
    std::function<int()> befehl;
  };
  const Fall faelle[] = {
      {"save", [this] { plan_eg(); }, [] { return PLSPEI(); }},
      {"copy",
       [] {
         g_antworten->clear();
         ASSERT_EQ(PLLES_WAHL(), 0);
         g_antworten->assign({"og"});
       },
       [] { return PLKOPIE(); }},
      {"discard",
       [] {
         g_antworten->assign({"2", "1"});
         ASSERT_EQ(PLLES_WAHL(), 0);
       },
       [] { return PLWEG(0); }},
      {"delete", [] { g_antworten->assign({"og", "JA"}); }, [] { return PLLOE(); }},
  };
  for (const auto& f : faelle) {
    f.vorbereiten();
    ASSERT_FALSE(HasFatalFailure()) << f.name;
    // Zoomed in to step 3 of a sheet 1 x 0.7.
    const double schritt1[4] = {0.0, 1.0, 0.0, 0.7}, schritt3[4] = {0.2, 0.4, 0.2, 0.34};
    std::copy(schritt1, schritt1 + 4, ZOOMSTUFEN.fenster[1]);
    std::copy(schritt3, schritt3 + 4, ZOOMSTUFEN.fenster[3]);
    ZOOMSTUFEN.stufe = 3;
    kgks::stufenfenster_setzen(3);
    ASSERT_EQ(f.befehl(), 0) << f.name;
    EXPECT_EQ(ZOOMSTUFEN.stufe, 1) << f.name;
    const double* w = GKS_ARBEITSPLATZ.wk[kgks::KONFIG[1].wkid].fenster;
    EXPECT_EQ(std::vector<double>(w, w + 4), std::vector<double>(schritt1, schritt1 + 4)) << f.name;
  }
  ZOOMSTUFEN = zoom_vorher;
  GKS_ARBEITSPLATZ.wk[kgks::KONFIG[1].wkid] = wk_vorher;
}

namespace {
std::vector<std::string>* g_prompts = nullptr;
}

TEST_F(PlansTest, WritersShowTheirWaitNoteOnThePromptLine) {
  projekt_oeffnen();
  plan_eg();
  std::vector<std::string> prompts;
  g_prompts = &prompts;
  kplan::eingabe.prompt = [](std::string_view t) { g_prompts->emplace_back(t); };
  struct Fall {
    const char* text;
    std::function<int()> befehl;
    const char* letzte_info;  // what the information line shows at the end
  };
  const Fall faelle[] = {
      {"Bitte warten, Plan wird gesichert !", [] { return PLSICH(); }, nullptr},
      {"Bitte warten, Plan wird kopiert !",
       [] {
         g_antworten->assign({"og"});
         return PLKOPIE();
       },
       "Datenkompression + Datenprüfung"},
      {"Bitte warten, Plan wird gespeichert !",
       [] { return PLSPEI(); },
       ""},
  };
  // The copy closes the plan: the save needs it read again.
  for (const auto& f : faelle) {
    if (kbase::trim_right(kdb::plan_name()).empty()) {
      antworte({"2", "1"});
      ASSERT_EQ(PLLES_WAHL(), 0);
    }
    prompts.clear();
    info.clear();
    ASSERT_EQ(f.befehl(), 0) << f.text;
    EXPECT_EQ(prompts, std::vector<std::string>{kbase::L1(f.text)});
    for (const auto& i : info) EXPECT_EQ(i.find("Bitte warten"), std::string::npos) << f.text;
    if (f.letzte_info) {
      ASSERT_FALSE(info.empty()) << f.text;
      EXPECT_EQ(info.back(), kbase::L1(f.letzte_info)) << f.text;
    }
  }
  g_prompts = nullptr;
}

namespace {
std::vector<std::string>* g_lesefolge = nullptr;
}  // namespace

// Reading clears the strut-and-tie tables with the other fields, reports the
// plan's state on the information line and, after drawing, marks the
// selected points before the status panel is redrawn.
TEST_F(PlansTest, ReadingResetsReportsThenMarksSelectedPointsBeforeTheStatus) {
  projekt_oeffnen();
  plan_eg();
  dbtest::element(30, {{2, 10100001}, {7, dbtest::point(1, 2)}, {8, dbtest::point(3, 4)}});
  ASSERT_EQ(PLSICH(), 0);
  ASSERT_EQ(PLWEG(0), 0);
  std::vector<std::string> folge;
  g_lesefolge = &folge;
  kplan::eingabe.fw_reset = [] { g_lesefolge->push_back("fw_reset"); };
  kgks::PLAN.selpktaus = [] { g_lesefolge->push_back("marken"); };
  kdb::psvc.statusaus = [] { g_lesefolge->push_back("status"); };
  info.clear();
  const int r = PLANLES(PROJEKTPFADE.projektdatei, "EG");
  kgks::PLAN.selpktaus = nullptr;
  kdb::psvc.statusaus = nullptr;
  g_lesefolge = nullptr;
  ASSERT_EQ(r, 0);
  EXPECT_EQ(folge, (std::vector<std::string>{"fw_reset", "marken", "status"}));
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info.front(), kbase::L1("Letzte Änderung am 13.12.2026 10:20:30,  Version 27.03,  Elemente 1,  Punkte 2"));
}
