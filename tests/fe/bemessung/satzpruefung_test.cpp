// The design's check of the element-result file on a model of three
// groups: a plane group of a nonlinear material (records 1-2 of a load
// case, not designed: its records may hold integers and texts), a plate
// group (records 3-5) and a spring group (record 6), two load cases of six
// records of 36 bytes. Only the records the design reads are checked for
// their values; the count is checked against the load cases.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "core/base/fixtext.h"
#include "dialogue/meldezeile.h"
#include "fe/bemessung/satzpruefung.h"
#include "fe/bemessung/zustand.h"
#include "tests/fe/bemessung/bemtest.h"

namespace {

using I8 = std::int64_t;

class BemSatzpruefung : public bemtest::BemUeberFixture {
 protected:
  static constexpr I8 kSatz = 36, kSaetze = 12;
  void SetUp() override {
    BemUeberFixture::SetUp();
    auto& m = BEMESS_MODELL;
    m.isys = kfebem::kPlattenmodell;
    m.nlf = 2;
    m.nelemt = 6;
    m.mom_recl = kSatz;
    m.mom_saetze = kSaetze;
    m.numeg = 3;
    m.gruppen_typ = {0, 2, 13, 15};
    m.gruppen_material = {0, 3, 1, 1};
    m.numegr = {0, 1, 3, 6};
  }
  // The file of n records of small values, record k's first word `w`.
  void mom(I8 n, const std::vector<std::pair<I8, float>>& woerter = {}) const {
    std::string s(std::size_t(n * kSatz), '\0');
    for (I8 k = 0; k < n * kSatz / 4; ++k) {
      const float f = float(k % 7) - 3.0f;
      std::memcpy(s.data() + 4 * k, &f, 4);
    }
    for (const auto& [k, w] : woerter) std::memcpy(s.data() + (k - 1) * kSatz, &w, 4);
    schreiben("mom", s);
  }
  static std::string meldung() { return std::string(kbase::trim_right(kdialog::melde_puffer())); }
};

TEST_F(BemSatzpruefung, OnlyTheRecordsTheDesignReads) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::string name = pfad("mom").string();
  struct Fall {
    const char* name;
    I8 saetze;
    std::vector<std::pair<I8, float>> woerter;
    const char* grund;  // UTF-8; nullptr: sound
  };
  const Fall faelle[] = {
      {"sound", kSaetze, {}, nullptr},
      {"NaN in the plane group's records (not designed)", kSaetze, {{1, nan}, {2, nan}, {8, nan}}, nullptr},
      {"NaN in a plate record of load case 2", kSaetze, {{9, nan}}, "ungültiger Wert in Satz 9"},
      {"Inf in the spring record of load case 2", kSaetze, {{12, std::numeric_limits<float>::infinity()}},
       "ungültiger Wert in Satz 12"},
      {"a value beyond any structure in the first plate record", kSaetze, {{3, 1e20f}}, "ungültiger Wert in Satz 3"},
      {"the spring record of load case 2 missing", kSaetze - 1, {}, "die Datei hat weniger Sätze, als das Modell Lastfälle hat"},
      {"a record more than the run writes", kSaetze + 1, {}, "die Datei hat mehr Sätze, als das Modell Lastfälle hat"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    mom(f.saetze, f.woerter);
    kdialog::melde_puffer_leeren();
    EXPECT_EQ(kfebem::loesungsdateien_pruefen(), f.grund ? 1 : 0);
    if (f.grund) {
      EXPECT_EQ(meldung(), kbase::L1("Fehler beim Lesen der Spannungsdatei " + name + ": " + f.grund));
    } else {
      EXPECT_EQ(meldung(), "");
    }
  }
  // A record count unknown (a nonlinear run): any count from R·N on.
  BEMESS_MODELL.mom_saetze = 0;
  mom(kSaetze + 7);
  EXPECT_EQ(kfebem::loesungsdateien_pruefen(), 0);
  // A file not there is left to its reader; a model of another kind reads
  // nothing.
  std::filesystem::remove(pfad("mom"));
  EXPECT_EQ(kfebem::loesungsdateien_pruefen(), 0);
  mom(kSaetze, {{3, nan}});
  BEMESS_MODELL.isys = 1;
  EXPECT_EQ(kfebem::loesungsdateien_pruefen(), 0);
}

}  // namespace
