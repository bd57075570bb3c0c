// The design result file and the design report: record layout byte by
// byte, the file replaced whole only when complete, removed by a failed
// design; the report's heading and lines.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "tests/dateigrenze.h"
#include "tests/fe/bemessung/bemtest.h"

namespace {

using I8 = std::int64_t;
namespace fs = std::filesystem;

// Closes both result units before the base fixture's own teardown, so a test that stops at a
// failed ASSERT between open and close leaves neither connected for the next one.
class BemUeberDateien : public bemtest::BemUeberFixture {
 protected:
  void TearDown() override {
    kbase::unit_close(kfebem::kEinheitLfu);
    kbase::unit_close(kfebem::kEinheitBericht);
    BemUeberFixture::TearDown();
  }
  // Records count from 1, so record 3 starts at byte 2 * kLfuSatz. The pointer refers into d,
  // which must outlive it, and nothing checks the range: the file size has to be asserted first.
  static const unsigned char* satz(const std::string& d, I8 r) {
    return reinterpret_cast<const unsigned char*>(d.data()) + (r - 1) * kfebem::kLfuSatz;
  }
};

TEST_F(BemUeberDateien, PlateFileRecordByRecord) {
  // Elements 1 to 7 are expected in record 1 as 64-bit integers; element 0 is not among them.
  BEMESS_MODELL.stempel = {0, 14, 12, 2026, 23, 5, 7, 42};
  auto& z = BEMESS_ZUSTAND;
  z.beton = 4;
  z.stahl = 1;
  // Four different values, so that two swapped fields in the head record would show.
  z.d2x = 0.03;
  z.d1x = 0.035;
  z.d2y = 0.04;
  z.d1y = 0.045;
  // An older, longer file of another run.
  schreiben("lfu", std::string(10 * kfebem::kLfuSatz, '\x55'));
  ASSERT_EQ(kfebem::lfu_oeffnen(), 0);
  // Until complete the old file is what readers see.
  EXPECT_EQ(fs::file_size(pfad("lfu")), 10 * kfebem::kLfuSatz);
  ASSERT_EQ(kfebem::lfu_stempel_schreiben(), 0);
  // Stamp and head take records 1 and 2, so the results below begin at record 3, with the record
  // number passed by the caller.
  ASSERT_EQ(kfebem::lfu_kopf_schreiben(15, 2), 0);
  double platte[13];
  // The values 0.5 to 6.5 are all different and exact in single precision, so a shifted or lost
  // word shows up without any rounding.
  for (int i = 0; i < 13; ++i) platte[i] = 0.5 * (i + 1);
  ASSERT_EQ(kfebem::lfu_platte_schreiben(3, platte), 0);
  const double wand[6] = {1.44, 0, 250, 0, 250, 0};
  ASSERT_EQ(kfebem::lfu_scheibe_schreiben(4, wand), 0);
  // Only this call puts the new file in place of the old one; it also disconnects the unit.
  ASSERT_EQ(kfebem::lfu_abschliessen(), 0);
  EXPECT_FALSE(kbase::unit_connected(kfebem::kEinheitLfu));
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner_).empty());

  const std::string d = bemtest::datei_lesen(pfad("lfu"));
  // No record of the older file remains behind the new ones.
  ASSERT_EQ(d.size(), 4 * kfebem::kLfuSatz);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(kbase::get_i64(satz(d, 1) + 8 * i), BEMESS_MODELL.stempel[std::size_t(i + 1)]);
  // The first two words are the arguments of lfu_kopf_schreiben, the last two are beton and stahl
  // from the state. Five words of 8 bytes fill bytes 0 to 39, hence the doubles from byte 40 on.
  const I8 kopf[] = {15, 2, 2, 4, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(kbase::get_i64(satz(d, 2) + 8 * i), kopf[i]) << i;
  EXPECT_EQ(kbase::get_f64(satz(d, 2) + 40), 0.03);
  EXPECT_EQ(kbase::get_f64(satz(d, 2) + 48), 0.035);
  EXPECT_EQ(kbase::get_f64(satz(d, 2) + 56), 0.04);
  EXPECT_EQ(kbase::get_f64(satz(d, 2) + 64), 0.045);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(kbase::get_f32(satz(d, 3) + 4 * i), float(platte[i]));
  // Thirteen floats of 4 bytes end at byte 51, so byte 52 is the first one behind the plate
  // values.
  EXPECT_EQ(kbase::get_f32(satz(d, 3) + 52), 0.0f);  // padding
  // The double 1.44 is narrowed to a float on writing, so it is compared with 1.44f and not with
  // 1.44.
  EXPECT_EQ(kbase::get_f32(satz(d, 4)), 1.44f);
  EXPECT_EQ(kbase::get_f32(satz(d, 4) + 8), 250.0f);
}

TEST_F(BemUeberDateien, FailedDesignLeavesNoResultFiles) {
  // All three files exist beforehand, so their absence later shows that they were deleted and not
  // merely never written.
  for (const char* e : {"lfu", "blu", "vfu"}) schreiben(e, "alt");
  ASSERT_EQ(kfebem::lfu_oeffnen(), 0);
  ASSERT_EQ(kfebem::lfu_stempel_schreiben(), 0);
  ASSERT_EQ(kfebem::zwischendatei_oeffnen(7, "vfu", 1), 0);
  // Called while both units are still connected: it has to close them as well as remove the old
  // files and the temporary ones.
  kfebem::ergebnisdateien_loeschen();
  for (const char* e : {"lfu", "blu", "vfu"}) {
    EXPECT_FALSE(fs::exists(pfad(e))) << e;
    EXPECT_TRUE(testhilfe::temporaere_reste(ordner_).empty()) << e;
  }
  EXPECT_FALSE(kbase::unit_connected(kfebem::kEinheitLfu));
  EXPECT_FALSE(kbase::unit_connected(7));
  // A writer that gives up keeps the old file and leaves no temporary one.
  schreiben("lfu", "alt");
  ASSERT_EQ(kfebem::lfu_oeffnen(), 0);
  kfebem::lfu_verwerfen();
  EXPECT_EQ(bemtest::datei_lesen(pfad("lfu")), "alt");
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner_).empty());
}

TEST_F(BemUeberDateien, UnwritableFolderNamedInTheErrorFile) {
  // The folder "fehlt" is never created here, so opening the file must fail.
  BEMESS_MODELL.basis = (ordner_ / "fehlt" / "modell").string();
  EXPECT_EQ(kfebem::lfu_oeffnen(" Kann nicht Datei öffnen: "), 1);
  const std::string f = fehlerdatei();
  // The umlaut is one byte in Latin-1 but two in UTF-8, so the expected text goes through
  // kbase::L1 before the search.
  EXPECT_NE(f.find(kbase::L1("Kann nicht Datei öffnen:")), std::string::npos);
  EXPECT_NE(f.find("modell.lfu"), std::string::npos);
}

TEST_F(BemUeberDateien, ReportRewrittenFromItsFirstLine) {
  schreiben("BemessInfo", "eine alte Zeile\nund noch eine\n");
  ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
  ASSERT_EQ(kfebem::bericht_kopf("Bemesse Platten (Bemess_Platte_Ueberlagerung2)"), 0);
  ASSERT_EQ(kfebem::bericht_liste("Bemessung Platten normal beendet"), 0);
  ASSERT_EQ(kfebem::bericht_schliessen(), 0);
  const std::string strich(50, '-');
  // The rules start in the first column, while title and list lines get one leading blank.
  EXPECT_EQ(bemtest::datei_lesen(pfad("BemessInfo")),
            strich + "\n Bemesse Platten (Bemess_Platte_Ueberlagerung2)\n" + strich +
                "\n Bemessung Platten normal beendet\n");
  // A second report without a heading: the whole content must be this one line, so opening starts
  // afresh and does not append.
  ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
  ASSERT_EQ(kfebem::bericht_liste("Überlagerung Lager normal beendet"), 0);
  ASSERT_EQ(kfebem::bericht_schliessen(), 0);
  EXPECT_EQ(bemtest::datei_lesen(pfad("BemessInfo")), kbase::L1(" Überlagerung Lager normal beendet\n"));
}

// The report is written whole: past a file-size limit its close fails with
// the system's reason, the old report stays byte for byte and no temporary
// file is left.
TEST_F(BemUeberDateien, ReportPastASizeLimitLeavesTheOldOne) {
  schreiben("BemessInfo", "eine alte Zeile\n");
  ASSERT_EQ(kfebem::bericht_oeffnen(), 0);
  int grund = 0;
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze,
                                       [&] {
                                         (void)kfebem::bericht_kopf("Bemesse Platten (Bemess_Platte_Ueberlagerung2)");
                                         const int r = kfebem::bericht_schliessen();
                                         // Saved at once, because later library calls may
                                         // overwrite errno before it is compared.
                                         grund = errno;
                                         return r;
                                       }),
            1);
  EXPECT_EQ(grund, EFBIG);
  EXPECT_EQ(bemtest::datei_lesen(pfad("BemessInfo")), "eine alte Zeile\n");
  EXPECT_TRUE(testhilfe::temporaere_reste(pfad("BemessInfo").parent_path()).empty());
}

}  // namespace
