/*
 * Exercises the typed readers and writers of record files: arrays go in column by column with a
 * leading dimension (LDA), are packed to their used rows, stored in 512-byte records and spread
 * again on reading. Results are checked through the matching reader, through the raw bytes of the
 * file, or through the directory entry that a search leaves in the global DB_AKTUELLER_EINTRAG.
 * The writers rearrange the caller's array while they work, so a test that needs the original
 * values copies them before the call. The packing routines and the transfer of single records are
 * also tested by themselves, without directory entries.
 */
#include "core/base/recfile_typed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numeric>

#include "recfile_testutil.h"

using namespace rftest;

namespace {

class TypedEntries : public TempDir {};

const std::string keep(12, ' ');

// Number of records the entry occupies, ends included: first 2 and last 3 give 2. It gives -1 when
// the search does not return 0. The search takes the name and position by reference, hence the
// local copies.
std::int64_t records_of(const std::string& f, const std::string& name) {
  std::string nm = name;
  std::int64_t pos = 1;
  if (DB_EINTRAG_SUCHEN(f, nm, 1, pos) != 0) return -1;
  // The two record numbers are read after this close, so the helper relies on DB_AKTUELLER_EINTRAG
  // keeping its values when the file is closed.
  DB_SCHLIESSEN(DB_EINHEIT, f, keep);
  return DB_AKTUELLER_EINTRAG.wert(kbase::db_last) - DB_AKTUELLER_EINTRAG.wert(kbase::db_first) + 1;
}

}  // namespace

TEST_F(TypedEntries, EveryTypeRoundTripsThroughCloseAndReopen) {
  const std::string f = path("RUND.P64");
  // LDA is larger than the row count on purpose: 35 places per array, of which 15 are used, so
  // packing and spreading really have to move values.
  constexpr std::int64_t lda = 7, rows = 5, cols = 3;
  std::vector<std::int64_t> i8(lda * cols, -1);
  std::vector<std::int32_t> i4(lda * cols, -1);
  std::vector<double> r8(lda * cols, -1);
  std::vector<float> r4(lda * cols, -1);
  std::vector<char> ch(static_cast<std::size_t>(lda * cols * 13), '#');
  for (std::int64_t c = 1; c <= cols; ++c)
    for (std::int64_t r = 1; r <= rows; ++r) {
      // Zero-based place of row r, column c: columns lie LDA apart, so row 1 of column 2 is at 7,
      // not at 5.
      const auto k = static_cast<std::size_t>((c - 1) * lda + r - 1);
      // The factor takes the values far beyond 32 bits, so a transfer that cut them to four bytes
      // would show; the sign alternates with k.
      i8[k] = (r * 1000 + c) * (k % 2 ? -1 : 1) * 1'000'000'000'000LL;
      i4[k] = static_cast<std::int32_t>(r * 100 + c) * (k % 2 ? -1 : 1);
      r8[k] = r + c / 7.0;
      r4[k] = static_cast<float>(r - c / 3.0);
      // The text must come out at exactly 13 characters, because the copy takes its length from t
      // and the next element begins right behind.
      std::string t = kbase::pad(kbase::L1("Größe " + std::to_string(r) + "/" + std::to_string(c)), 13);
      std::copy(t.begin(), t.end(), ch.begin() + static_cast<long>(k * 13));
    }
  // The special values go to places 0 to 4, which are rows 1 to 5 of column 1. They are used rows
  // and therefore travel through the file.
  i8[0] = std::numeric_limits<std::int64_t>::min();
  i8[1] = std::numeric_limits<std::int64_t>::max();
  r8[2] = -0.0;
  r8[3] = std::numeric_limits<double>::denorm_min();
  r4[4] = std::numeric_limits<float>::infinity();
  // These copies must be made before the writers run, as the arrays are not the same afterwards.
  const auto i8w = i8;
  const auto i4w = i4;
  const auto r8w = r8;
  const auto r4w = r4;
  const auto chw = ch;
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "I8", lda, rows, cols, 81, i8), 0);
  ASSERT_EQ(DB_SCHREIBEN_I4(f, "I4", lda, rows, cols, 41, i4), 0);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "R8", lda, rows, cols, 82, r8), 0);
  ASSERT_EQ(DB_SCHREIBEN_R4(f, "R4", lda, rows, cols, 42, r4), 0);
  // The element length is given as -13 here and as 13 when reading below; text entries accept
  // either sign.
  ASSERT_EQ(DB_SCHREIBEN_CH(f, "CH", -13, lda, rows, cols, -1, ch), 0);

  // The writers spread their work area back: rows stay in place, and of
  // the unused rows only those among the first rows x columns places are zero.
  for (std::int64_t c = 1; c <= cols; ++c)
    for (std::int64_t r = 1; r <= lda; ++r) {
      const auto k = static_cast<std::size_t>((c - 1) * lda + r - 1);
      const bool data = r <= rows;
      // With 5 x 3 used values the limit is 15: the unused places 5, 6, 12 and 13 become zero,
      // while 19 and 20 keep their -1.
      const bool zeroed = !data && static_cast<std::int64_t>(k) < rows * cols;
      EXPECT_EQ(i8[k], data ? i8w[k] : zeroed ? 0 : -1) << k;
    }
  // Only the used rows travel: 15 values of 8 bytes fit one record.
  EXPECT_EQ(records_of(f, "I8"), 1);
  EXPECT_EQ(records_of(f, "CH"), 1);  // 15 x 13 characters
  // Closing every unit makes the reads below open the file anew instead of going on with the unit
  // the writers used.
  kbase::unit_close_all();

  std::vector<std::int64_t> gi8(lda * cols, -1);
  std::vector<std::int32_t> gi4(lda * cols, -1);
  std::vector<double> gr8(lda * cols, -1);
  std::vector<float> gr4(lda * cols, -1);
  std::vector<char> gch(static_cast<std::size_t>(lda * cols * 13), '#');
  std::int64_t n = 0, m = 0, extra = 0;
  ASSERT_EQ(DB_LESEN_I8(f, "I8", lda, n, m, extra, gi8), 0);
  EXPECT_EQ(extra, 81);
  ASSERT_EQ(DB_LESEN_I4(f, "I4", lda, n, m, extra, gi4), 0);
  EXPECT_EQ(extra, 41);
  ASSERT_EQ(DB_LESEN_R8(f, "R8", lda, n, m, extra, gr8), 0);
  ASSERT_EQ(DB_LESEN_R4(f, "R4", lda, n, m, extra, gr4), 0);
  ASSERT_EQ(DB_LESEN_CH(f, "CH", 13, lda, n, m, extra, gch), 0);
  // Each reader overwrites n, m and extra, so these three checks see the values of the last one,
  // the text entry.
  EXPECT_EQ(n, rows);
  EXPECT_EQ(m, cols);
  EXPECT_EQ(extra, -1);
  for (std::int64_t c = 1; c <= cols; ++c)
    for (std::int64_t r = 1; r <= rows; ++r) {
      const auto k = static_cast<std::size_t>((c - 1) * lda + r - 1);
      EXPECT_EQ(gi8[k], i8w[k]);
      EXPECT_EQ(gi4[k], i4w[k]);
      // Bits are compared because == would take -0.0 and 0.0 for equal.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(gr8[k]), std::bit_cast<std::uint64_t>(r8w[k]));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(gr4[k]), std::bit_cast<std::uint32_t>(r4w[k]));
      EXPECT_EQ(std::string(&gch[k * 13], 13), std::string(&chw[k * 13], 13));
    }
}

TEST_F(TypedEntries, ThreeByTwoWithLeadingDimensionFour) {
  const std::string f = path("A.P64");
  std::vector<double> a = {11, 21, 31, 0, 12, 22, 32, 0};
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "M", 4, 3, 2, 0, a), 0);
  const bytes b = read_file(f);
  // The first entry's data begin at record 2, byte 512. The values lie without gaps: 12, the first
  // of column 2, follows 31 directly at byte 536.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(f64_at(b, rec(2) + 8 * k), (std::vector<double>{11, 21, 31, 12, 22, 32})[k]);
  std::vector<double> g(8, -1);
  std::int64_t n, m, x;
  ASSERT_EQ(DB_LESEN_R8(f, "M", 4, n, m, x, g), 0);
  EXPECT_EQ(g, (std::vector<double>{11, 21, 31, 0, 12, 22, 32, -1}));  // (4,1) zero, (4,2) untouched
}

TEST_F(TypedEntries, ReadersRefuseWhatDoesNotFit) {
  const std::string f = path("R.P64");
  std::vector<std::int64_t> big(100);
  std::iota(big.begin(), big.end(), 1);
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "HUNDERT", 100, 100, 1, 5, big), 0);
  std::vector<char> txt(3 * 2 * 200, 'a');
  ASSERT_EQ(DB_SCHREIBEN_CH(f, "TEXT", 200, 3, 3, 2, 0, txt), 0);
  EXPECT_EQ(records_of(f, "TEXT"), 3);

  std::vector<std::int64_t> half(50, -1);
  std::int64_t n = 0, m = 0, x = 0;
  // An LDA of 50 cannot take 100 rows. The refusal still reports the stored size and extra value,
  // so a caller can learn what room is needed, and the array stays untouched.
  EXPECT_EQ(DB_LESEN_I8(f, "HUNDERT", 50, n, m, x, half), 1);
  EXPECT_EQ(n, 100);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(half, std::vector<std::int64_t>(50, -1));
  std::vector<double> r(100);
  EXPECT_EQ(DB_LESEN_R8(f, "HUNDERT", 100, n, m, x, r), 1);  // type 5 is not 4
  std::vector<char> t100(600);
  EXPECT_EQ(DB_LESEN_CH(f, "TEXT", 100, 3, n, m, x, t100), 1);  // stored -200
  // A span smaller than LDA x columns is refused, not overrun.
  std::vector<std::int64_t> small(99);
  EXPECT_EQ(DB_LESEN_I8(f, "HUNDERT", 100, n, m, x, small), 1);
  EXPECT_EQ(DB_SCHREIBEN_I8(f, "HUNDERT", 100, 100, 1, 5, small), 1);
  std::vector<char> t(1200);
  // 200 characters x 3 x 2 fill the 1200 places exactly, and the negative length is accepted for
  // reading too.
  EXPECT_EQ(DB_LESEN_CH(f, "TEXT", -200, 3, n, m, x, t), 0);
  EXPECT_EQ(n, 3);
}

// A record of 512 bytes holds 64 values of 8 bytes or 128 of 4 bytes; one value more must take a
// second record.
TEST_F(TypedEntries, RecordCountsAtTheBoundary) {
  const std::string f = path("G.P64");
  std::vector<std::int64_t> v(65, 3);
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "V64", 64, 64, 1, 0, v), 0);
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "V65", 65, 65, 1, 0, v), 0);
  std::vector<std::int32_t> w(129, 4);
  ASSERT_EQ(DB_SCHREIBEN_I4(f, "W128", 128, 128, 1, 0, w), 0);
  ASSERT_EQ(DB_SCHREIBEN_I4(f, "W129", 129, 129, 1, 0, w), 0);
  EXPECT_EQ(records_of(f, "V64"), 1);
  EXPECT_EQ(records_of(f, "V65"), 2);
  EXPECT_EQ(records_of(f, "W128"), 1);
  EXPECT_EQ(records_of(f, "W129"), 2);
}

TEST_F(TypedEntries, WritingNoRowsDeletesAndTheRecordsAreReused) {
  const std::string f = path("D.P64");
  std::vector<double> v(128, 1.0);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "ERST", 128, 128, 1, 0, v), 0);  // records 2-3
  // This entry lies behind ERST, so the records freed below are a gap inside the file and not its
  // end.
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "ZWEIT", 128, 1, 1, 0, v), 0);   // record 4
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "ERST", 128, 0, 1, 0, v), 0);
  std::int64_t typ = -1, n = -1, m = -1, x = -1;
  // Asking for an entry that is gone is no error either; type 0 and 0 rows are what tell the
  // caller it is absent.
  ASSERT_EQ(DB_EINTRAG_INFO(f, "ERST", typ, n, m, x), 0);
  EXPECT_EQ(typ, 0);
  EXPECT_EQ(n, 0);
  v[0] = 9.0;
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "ERST", 128, 1, 1, 0, v), 0);
  std::string nm = "ERST";
  std::int64_t pos = 1;
  ASSERT_EQ(DB_EINTRAG_SUCHEN(f, nm, 1, pos), 0);
  // The new single row needs one record and gets the first of the freed run 2-3; appending would
  // have put it behind record 4.
  EXPECT_EQ(DB_AKTUELLER_EINTRAG.wert(kbase::db_first), 2);
  EXPECT_EQ(DB_AKTUELLER_EINTRAG.wert(kbase::db_last), 2);
  std::vector<double> g(1);
  ASSERT_EQ(DB_LESEN_R8(f, "ERST", 1, n, m, x, g), 0);
  EXPECT_EQ(g[0], 9.0);
  // Deleting what is not there is no error.
  EXPECT_EQ(DB_SCHREIBEN_R8(f, "GIBTSNICHT", 1, 1, 0, 0, v), 0);
}

TEST_F(TypedEntries, QueriesOfDirectoryValues) {
  const std::string f = path("Q.P64");
  std::vector<std::int32_t> v(6, 1);
  ASSERT_EQ(DB_SCHREIBEN_I4(f, "E", 3, 3, 2, 17, v), 0);
  std::int64_t typ, n, m, x;
  ASSERT_EQ(DB_EINTRAG_INFO(f, "E", typ, n, m, x), 0);
  EXPECT_EQ(typ, 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(x, 17);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E", -4), 0);
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E", x), 0);
  EXPECT_EQ(x, -4);
  // Setting the extra value of a missing entry returns 0 but creates nothing: the count read at
  // the end is still 1.
  EXPECT_EQ(DB_EXTRA_SETZEN(f, "FEHLT", 3), 0);
  // Starts at 5 so that the 0 expected below must come from the call.
  x = 5;
  EXPECT_EQ(DB_EXTRA_LESEN(f, "FEHLT", x), 0);
  EXPECT_EQ(x, 0);
  std::int64_t cap, cnt;
  double ver;
  ASSERT_EQ(DB_OEFFNEN_INFO(f, cap, cnt, ver), 0);
  EXPECT_EQ(cap, 2000);
  EXPECT_EQ(cnt, 1);
  EXPECT_EQ(ver, 15.0);
}

// The records an entry's run holds against those its size needs: equal for
// a sound entry; a directory value changed on the disk shows as a
// difference, also a run so absurd that its length is beyond 8-byte
// integers.
TEST_F(TypedEntries, RecordsHeldAgainstRecordsNeeded) {
  constexpr std::int64_t kGross = std::numeric_limits<std::int64_t>::max();
  // One damage: directory value number spalte is set to wert, after which the entry should hold
  // belegt records and need noetig.
  struct Fall {
    const char* was;
    int spalte;
    std::int64_t wert;
    std::int64_t belegt, noetig;
  };
  // The first case writes back the 100 rows already stored, so it changes nothing. Ten rows are 80
  // bytes and need 1 record while the run still holds 2. An unknown type gives -1 as the need.
  const Fall faelle[] = {
      {"sound", kbase::db_rows, 100, 2, 2},  // 100 x 1 reals: 800 bytes
      {"rows changed", kbase::db_rows, 10, 2, 1},
      {"type no reader takes", kbase::db_type, 7, 2, -1},
      {"run from the lowest to the highest number", kbase::db_first, std::numeric_limits<std::int64_t>::min(), kGross,
       2},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    const std::string f = path("S.P64");
    std::filesystem::remove(f);
    std::vector<double> v(100, 1.5);
    ASSERT_EQ(DB_SCHREIBEN_R8(f, "E", 100, 100, 1, 0, v), 0);
    verzeichniswert(f, "E", c.spalte, c.wert);
    // Only the last case moves both ends of the run. From the lowest to the highest number its
    // length would be 2 to the power of 64, so the largest 8-byte integer is expected instead.
    if (c.belegt == kGross) verzeichniswert(f, "E", kbase::db_last, kGross);
    std::int64_t belegt = 0, noetig = 0;
    ASSERT_EQ(kbase::db_eintrag_saetze(f, "E", belegt, noetig), 0);
    EXPECT_EQ(belegt, c.belegt);
    EXPECT_EQ(noetig, c.noetig);
  }
  std::int64_t belegt = 0, noetig = 0;
  EXPECT_EQ(kbase::db_eintrag_saetze(path("S.P64"), "FEHLT", belegt, noetig), 1);
}

TEST_F(TypedEntries, ListingShowsEveryDirectoryEntry) {
  const std::string f = path("LISTE.P64");
  std::vector<std::int64_t> v(2, 1);
  // Name and extra value are both too wide for their columns in the listing: the name is cut after
  // 30 characters and the seven-digit number appears as asterisks.
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "PL_ERDGESCHOSS_MIT_EINEM_SEHR_LANGEN_NAMEN", 2, 2, 1, 1234567, v), 0);
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "WEG", 2, 1, 1, 0, v), 0);
  // Writing no rows leaves a free run behind, which the listing shows as %_%_leer with its records
  // 3 to 3 but does not count in the total.
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "WEG", 2, 0, 1, 0, v), 0);
  const std::string out = path("liste.txt");
  kbase::unit_options opt;
  ASSERT_EQ(kbase::unit_open(30, out, opt), 0);
  EXPECT_EQ(DB_LISTE(f, 30), 0);
  // A blank file name returns 1, yet still writes its heading and a message to the unit.
  EXPECT_EQ(DB_LISTE(" ", 30), 1);
  // The unit has to be closed before the file is read back, so that all lines are in it.
  ASSERT_EQ(kbase::unit_close(30), 0);
  const bytes b = read_file(out);
  const std::string want = " INHALT DATEI: " + f + "\n" +
                           " DATENSATZ_NAME        RA    RE    KV    KN    N1    N2\n" +
                           " PL_ERDGESCHOSS_MIT_EINEM_SEHR_" + "  " + "      2" + "      2" + "      5" +
                           " ******" + "      2" + "      1\n" +
                           " %_%_leer                      " + "  " + "      3" + "      3\n" +
                           " INSGESAMT   1 DATENSAETZE\n"
                           " INHALT DATEI:  \n"
                           " DATEI NICHT VORHANDEN\n";
  EXPECT_EQ(std::string(b.begin(), b.end()), want);
}

TEST(PackAndSpread, MoveOnlyTheUsedRowsAndRestoreThem) {
  struct Case { std::int64_t lda, rows, cols; };
  // The first two cases have gaps to close. The others have nothing to move: rows equal to LDA, a
  // single column, and no rows.
  for (Case c : {Case{4, 3, 2}, Case{5, 1, 4}, Case{3, 3, 3}, Case{6, 2, 1}, Case{4, 0, 2}}) {
    std::vector<std::int64_t> a(static_cast<std::size_t>(c.lda * c.cols));
    std::iota(a.begin(), a.end(), 1);
    const auto orig = a;
    FELD_VERDICHTEN_I8(a, c.lda, c.rows, c.cols);
    bool packs = c.rows < c.lda && c.cols >= 2 && c.rows > 0;
    for (std::int64_t col = 1; col <= c.cols; ++col)
      for (std::int64_t r = 1; r <= c.rows; ++r) {
        // For LDA 4 with 3 rows and 2 columns, row 1 of column 2 moves from place 4 to place 3;
        // where nothing is packed, the place stays as it was.
        const auto packed = static_cast<std::size_t>((col - 1) * (packs ? c.rows : c.lda) + r - 1);
        EXPECT_EQ(a[packed], orig[static_cast<std::size_t>((col - 1) * c.lda + r - 1)]);
      }
    FELD_SPREIZEN_I8(a, c.lda, c.rows, c.cols);
    for (std::size_t k = 0; k < a.size(); ++k) {
      const std::int64_t r = static_cast<std::int64_t>(k) % c.lda + 1;
      const bool data = r <= c.rows;
      // In that same case 3 x 2 = 6 is the limit: place 3 was overwritten by packing and comes
      // back as zero, while place 7 was never touched and keeps its 8.
      const bool zero = packs && !data && static_cast<std::int64_t>(k) < c.rows * c.cols;
      EXPECT_EQ(a[k], data || !zero ? orig[k] : 0) << c.lda << "/" << c.rows << "/" << c.cols << " at " << k;
    }
  }
  // Texts move whole elements and leave blanks.
  std::string t = "aa" "bb" "xx" "cc" "dd" "yy";  // LDA 3, 2 rows, 2 columns of 2 characters
  // cc and dd move up one element each. The place dd leaves is blanked, and yy, an unused row
  // behind the packed part, stays.
  FELD_VERDICHTEN_CH(std::span<char>(t.data(), t.size()), 3, 2, 2, 2);
  EXPECT_EQ(t, "aabbccdd" "  yy");
  FELD_SPREIZEN_CH(std::span<char>(t.data(), t.size()), 3, 2, 2, -2);
  EXPECT_EQ(t, "aabb  ccddyy");
  // An array too small for the leading dimension is left alone.
  std::vector<double> s = {1, 2, 3};
  // LDA 4 with 2 columns would need 8 places, but the array has 3.
  FELD_VERDICHTEN_R8(s, 4, 1, 2);
  EXPECT_EQ(s, (std::vector<double>{1, 2, 3}));
}

TEST_F(TypedEntries, SingleRecordTransfer) {
  const std::string f = path("SATZ.DAT");
  ASSERT_EQ(DB_DATEI_OEFFNEN(40, f, "new", "o"), 0);
  std::vector<std::int64_t> a = {1, -2, 3};
  // Record 2 is written before record 1 exists; records are addressed by number and need not be
  // filled in order.
  ASSERT_EQ(DB_SATZ_SCHREIBEN_I8(40, 2, 3, a), 0);
  std::vector<float> fl(128, 2.5f);
  // 129 reals of 4 bytes are 516 bytes, 4 more than a record holds.
  EXPECT_EQ(DB_SATZ_SCHREIBEN_R4(40, 1, 129, fl), 1);  // more than a record
  ASSERT_EQ(DB_SATZ_SCHREIBEN_R4(40, 1, 128, fl), 0);
  std::vector<std::int64_t> g(3);
  ASSERT_EQ(DB_SATZ_LESEN_I8(40, 2, 3, g), 0);
  EXPECT_EQ(g, a);
  EXPECT_EQ(DB_SATZ_LESEN_I8(40, 3, 1, g), 1);  // behind the end
  // A negative count is not refused; the call returns 0.
  EXPECT_EQ(DB_SATZ_LESEN_I8(40, 2, -5, g), 0);
  std::vector<char> c(4);
  // A record carries no type of its own, so the four characters are simply the bytes of the first
  // real written there.
  ASSERT_EQ(DB_SATZ_LESEN_CH(40, 1, 4, c), 0);
  EXPECT_EQ(kbase::get_f32(reinterpret_cast<unsigned char*>(c.data())), 2.5f);
  EXPECT_EQ(DB_SCHLIESSEN(40, f, keep), 0);
  // Two whole records, although the values put into the second take only 24 bytes.
  EXPECT_EQ(std::filesystem::file_size(f), 1024u);
}

// An entry handed on in pieces: the pieces in order make its stored bytes,
// across the buffer's boundary and past it by less than a record; no entry
// hands on nothing, nor does a file that is not there.
TEST_F(TypedEntries, EntryBytesComeInPiecesInOrder) {
  const std::string f = path("STUECK.P64");
  // The sizes are 8 bytes, exactly 512 records, and 524904 bytes, which is 1025 records and 104
  // bytes.
  for (const std::int64_t rows : {std::int64_t{1}, std::int64_t{32768}, std::int64_t{32768 * 2 + 77}}) {
    std::vector<std::int64_t> w(static_cast<std::size_t>(rows));
    std::iota(w.begin(), w.end(), -1000);
    w.back() = std::numeric_limits<std::int64_t>::min();
    ASSERT_EQ(DB_SCHREIBEN_I8(f, "EI_EG", rows, rows, 1, 0, w), 0);
    std::string alle;
    std::vector<std::size_t> laengen;
    ASSERT_EQ(kbase::db_eintrag_stuecke(f, "EI_EG", [&](std::string_view x) {
                alle.append(x);
                laengen.push_back(x.size());
              }),
              0);
    ASSERT_EQ(alle.size(), w.size() * 8) << rows;
    // The comparison with the array in memory holds on a little-endian machine, where both have
    // the same byte order.
    EXPECT_EQ(std::memcmp(alle.data(), w.data(), alle.size()), 0) << rows;  // little-endian as stored
    // Every piece but the last must be made of whole records; only the last may end inside one.
    for (std::size_t i = 0; i + 1 < laengen.size(); ++i) EXPECT_EQ(laengen[i] % kbase::db_record_bytes, 0u) << rows;
  }
  int aufrufe = 0;
  EXPECT_EQ(kbase::db_eintrag_stuecke(f, "PI_EG", [&](std::string_view) { ++aufrufe; }), 0);
  EXPECT_EQ(aufrufe, 0);
  EXPECT_EQ(kbase::db_eintrag_stuecke(path("FEHLT.P64"), "EI_EG", [&](std::string_view) { ++aufrufe; }), 0);
  EXPECT_EQ(aufrufe, 0);
}
