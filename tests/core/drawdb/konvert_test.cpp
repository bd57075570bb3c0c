// Conversion of older project files: widened element rows, header words,
// texts, and what stays behind.
#include "core/drawdb/konvert.h"

#include <bit>
#include <fstream>

#include "core/base/recfile_old.h"
#include "core/base/recfile_typed.h"
#include "plan_support.h"

namespace {

// Adds a path for the old format and one for the converted file to the base fixture's temporary
// directory. Neither file exists until a test writes it, which the checks for a missing source and
// an uncreated target rely on.
class KonvertTest : public plantest::PlanFileTest {
 protected:
  void SetUp() override {
    PlanFileTest::SetUp();
    alt = dir + "/ALT.PRO";
    neu = dir + "/ALT.P64";
  }
  std::string alt, neu;
};

// Gives the bit pattern of a float as a 32-bit integer, the way old element rows hold reals inside
// integer columns; 1.0f gives 1065353216.
std::int32_t f_muster(float f) { return std::bit_cast<std::int32_t>(f); }

// An older project file with one plan "P1": 4 element rows, 2 points, a
// header, two text lines, parameter names and a mesh entry.
void write_old_plan(const std::string& alt) {
  const std::int64_t n = 4;
  std::vector<std::int32_t> ei(static_cast<std::size_t>(n * 13), 0);
  // Maps one-based row and column to the column-major vector: row 2, column 3 is index (3 - 1) * 4
  // + 2 - 1 = 9.
  auto at = [&](std::int64_t r, int c) -> std::int32_t& { return ei[static_cast<std::size_t>((c - 1) * n + r - 1)]; };
  at(1, 1) = 30;
  at(1, 2) = 12345678;
  at(1, 6) = f_muster(1.0f);  // column 6 is never a real
  at(1, 7) = 1;
  at(1, 8) = f_muster(2.5f);
  at(1, 4) = 2;
  at(2, 1) = -30;
  at(2, 3) = f_muster(1.0f);
  at(2, 4) = -5;
  // Type 0 makes row 3 an empty row, so the 77 in its column 5 must not survive: the row reads
  // back as all zeros.
  at(3, 1) = 0;
  at(3, 5) = 77;
  at(4, 1) = 70;
  at(4, 10) = -3;
  ASSERT_EQ(DBALT_SCHREIBEN_I4(alt, "EI_P1", n, n, 13, 3, ei), 0);
  // The first four values are real column 1 and the last four column 2, which makes R(4, 2) 3.25.
  std::vector<float> er = {0.5f, 1.0f, 0.0f, 2.0f, -1.5f, 0.0f, 0.0f, 3.25f};
  ASSERT_EQ(DBALT_SCHREIBEN_R4(alt, "ER_P1", n, n, 2, 3, er), 0);
  std::vector<std::int32_t> pi = {10, 10, 1, 1, 0, 0, 2, 2, 1, 1};
  ASSERT_EQ(DBALT_SCHREIBEN_I4(alt, "PI_P1", 2, 2, 5, 0, pi), 0);
  std::vector<float> pr = {1.5f, -2.0f, 0.25f, 1e6f};
  ASSERT_EQ(DBALT_SCHREIBEN_R4(alt, "PR_P1", 2, 2, 2, 0, pr), 0);
  std::vector<float> pl(300, 0.0f);
  // Index 75 is word 76, as the vector counts from zero. Integers and reals are mixed in the
  // header, and both kinds sit in float storage, so the converter must know by position which
  // words to widen as integers and which as reals.
  pl[75] = std::bit_cast<float>(std::int32_t{3});  // word 76: an integer
  pl[74] = 0.5f;                                    // word 75: a real
  pl[262] = std::bit_cast<float>(std::int32_t{-4});  // word 263: an integer
  pl[265] = 0.75f;                                  // word 266: a real
  pl[69] = 2.0f;                                    // word 70: current scale
  ASSERT_EQ(DBALT_SCHREIBEN_R4(alt, "PL_P1", 300, 300, 1, 1500, pl), 0);
  std::string tx(160, ' ');
  tx.replace(0, 5, "Hallo");
  // Lines are 80 characters wide and padded with blanks, so the second one starts at offset 80.
  tx.replace(80, 4, "Welt");
  ASSERT_EQ(DBALT_SCHREIBEN_CH(alt, "TX_P1", 80, 2, 2, 1, 0, std::span<char>(tx.data(), tx.size())), 0);
  std::string va(100, ' ');
  va.replace(0, 5, "BREIT");
  va.replace(50, 4, "HOCH");
  ASSERT_EQ(DBALT_SCHREIBEN_CH(alt, "VA_P1", 50, 2, 2, 1, 0, std::span<char>(va.data(), va.size())), 0);
  std::string mc(25, ' ');
  ASSERT_EQ(DBALT_SCHREIBEN_CH(alt, "MC_P1", 25, 1, 1, 1, 0, std::span<char>(mc.data(), mc.size())), 0);
}

TEST_F(KonvertTest, PlanReadsBackWithWidenedValues) {
  write_old_plan(alt);
  ASSERT_EQ(DB_KONVERTIEREN(alt, neu), 0);
  // Clearing the fields and the header first makes sure that the values checked below come from
  // the converted file.
  kdb::felder_leeren();
  PLANKOPF = {};
  ASSERT_EQ(LELEM(neu, "P1"), 0);
  ASSERT_EQ(E_FELD.anzahl, 4);
  EXPECT_EQ(E_FELD.I(1, 1), 30);
  EXPECT_EQ(E_FELD.I(1, 2), 12345678);
  // Column 6 keeps the pattern of 1.0f as a plain integer, whereas the float pattern in column 8
  // is turned into the double 2.5.
  EXPECT_EQ(E_FELD.I(1, 6), 1065353216);
  EXPECT_EQ(E_FELD.I(1, 7), 1);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(1, 8)), 2.5);
  EXPECT_EQ(E_FELD.I(2, 1), -30);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(2, 3)), 1.0);
  EXPECT_EQ(E_FELD.I(2, 4), -5);
  for (int c = 1; c <= 13; ++c) EXPECT_EQ(E_FELD.I(3, c), 0) << c;
  EXPECT_EQ(E_FELD.I(4, 10), -3);
  EXPECT_EQ(E_FELD.R(1, 1), 0.5);
  EXPECT_EQ(E_FELD.R(4, 2), 3.25);
  ASSERT_EQ(LPKTE(neu, "P1"), 0);
  EXPECT_EQ(P_FELD.anzahl, 2);
  EXPECT_EQ(P_FELD.I(2, 4), 2);
  EXPECT_EQ(P_FELD.Y(2), 1e6);
  ASSERT_EQ(LES_TEXT(neu, "P1"), 0);
  EXPECT_EQ(dbtest::line_text(2), "Welt");

  std::vector<double> kopf(512);
  std::int64_t z, c, e;
  ASSERT_EQ(DB_LESEN_R8(neu, kdb::plan_key("PL_", "P1"), 512, z, c, e, kopf), 0);
  EXPECT_EQ(z, 300);
  EXPECT_EQ(e, 1500);
  EXPECT_EQ(std::bit_cast<std::int64_t>(kopf[75]), 3);
  EXPECT_EQ(kopf[74], 0.5);
  EXPECT_EQ(std::bit_cast<std::int64_t>(kopf[262]), -4);
  EXPECT_EQ(kopf[265], 0.75);
  ASSERT_EQ(LPLAN(neu, "P1"), 0);
  EXPECT_EQ(kdb::current_scale(), 2);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[1], 3);

  // The buffer has room for 30 names of 50 characters although only two are stored; the second
  // starts at offset 50.
  std::vector<char> va(30 * 50, ' ');
  ASSERT_EQ(DB_LESEN_CH(neu, kdb::plan_key("VA_", "P1"), 50, 30, z, c, e, va), 0);
  EXPECT_EQ(std::string(va.data() + 50, 4), "HOCH");
  // The mesh names stay behind.
  std::int64_t t;
  // A return value of 0 does not mean that the entry exists: an absent one shows as zero rows in
  // z.
  ASSERT_EQ(DB_EINTRAG_INFO(neu, kdb::plan_key("MC_", "P1"), t, z, c, e), 0);
  EXPECT_EQ(z, 0);
}

TEST_F(KonvertTest, CurrentMissingAndEmptyFiles) {
  // Return value 1 stands for a missing source, while a file that is already current or empty
  // gives 0. In none of the three cases is a target file created.
  EXPECT_EQ(DB_KONVERTIEREN(alt, neu), 1);  // no older file
  EXPECT_FALSE(std::filesystem::exists(neu));
  std::vector<double> one = {1.0};
  ASSERT_EQ(DB_SCHREIBEN_R8(file, "X", 1, 1, 1, 0, one), 0);
  EXPECT_EQ(DB_KONVERTIEREN(file, neu), 0);  // already current
  EXPECT_FALSE(std::filesystem::exists(neu));
  { std::ofstream(alt, std::ios::binary); }
  EXPECT_EQ(DB_KONVERTIEREN(alt, neu), 0);  // no record 1
  EXPECT_FALSE(std::filesystem::exists(neu));
}

TEST_F(KonvertTest, RefusedEntryIsSkippedAndOthersReplaceTheirNamesakes) {
  write_old_plan(alt);
  // An "EI_" entry of reals: the older reader refuses it.
  std::vector<float> bad(13, 1.0f);
  ASSERT_EQ(DBALT_SCHREIBEN_R4(alt, "EI_P2", 1, 1, 13, 0, bad), 0);
  std::vector<double> keep = {9.0};
  ASSERT_EQ(DB_SCHREIBEN_R8(neu, "ANDERES", 1, 1, 1, 0, keep), 0);
  std::vector<double> old_pr = {7.0, 7.0};
  // The target already holds this entry with one row. After the conversion it has the two rows of
  // the old file, so the namesake is replaced, while ANDERES stays.
  ASSERT_EQ(DB_SCHREIBEN_R8(neu, kdb::plan_key("PR_", "P1"), 1, 1, 2, 0, old_pr), 0);
  // One refused entry does not fail the conversion, which still returns 0 and carries the others
  // over.
  ASSERT_EQ(DB_KONVERTIEREN(alt, neu), 0);
  std::int64_t t, z, c, e;
  ASSERT_EQ(DB_EINTRAG_INFO(neu, kdb::plan_key("EI_", "P2"), t, z, c, e), 0);
  EXPECT_EQ(z, 0);
  ASSERT_EQ(DB_EINTRAG_INFO(neu, "ANDERES", t, z, c, e), 0);
  EXPECT_EQ(z, 1);
  ASSERT_EQ(DB_EINTRAG_INFO(neu, kdb::plan_key("PR_", "P1"), t, z, c, e), 0);
  EXPECT_EQ(z, 2);
}

}  // namespace
