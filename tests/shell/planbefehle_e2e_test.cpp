// The plan commands typed into the running WinKALMO64: project file and plan
// created, saved, read, copied, deleted, discarded; scales; the automatic
// backup; undo; recording and playback. The files are checked through the
// record database, never through the plan reader.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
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

}  // namespace
