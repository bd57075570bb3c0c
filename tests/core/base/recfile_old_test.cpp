/*
 * Checks the DBALT_ functions on the older record-file format from two sides. Most tests build a
 * file byte by byte with write_old_db, usually from sample(), and read it back through the
 * functions, so reading is checked without relying on the library's own writer. The writer test
 * goes the other way and compares the bytes that DBALT_SCHREIBEN_ leaves on disk. Return codes
 * matter as much as values: a refused call must leave the file as it was, which several tests
 * prove by comparing the whole file before and after.
 */
#include "core/base/recfile_old.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/base/recfile_typed.h"
#include "recfile_testutil.h"

using namespace rftest;

namespace {

// One entry of an older-format fixture: its directory values and the packed
// bytes of its data.
struct old_entry {
  // The directory field holds 12 bytes, so the fixture names stay within that length. An empty
  // name is allowed and gives a blank slot, which the prefix lookup test needs.
  std::string name;
  std::int32_t type, extra, rows, cols;
  // The size of this field decides how many records the entry takes. When it is empty,
  // free_records is used instead, so an entry with values must never leave it empty.
  bytes data;  // packed values; empty for a free run
  std::int32_t free_records = 0;  // records of a free run
};

bytes pack_i4(const std::vector<std::int32_t>& v) {
  bytes b(v.size() * 4);
  for (std::size_t k = 0; k < v.size(); ++k) kbase::put_i32(&b[k * 4], v[k]);
  return b;
}
bytes pack_r4(const std::vector<float>& v) {
  bytes b(v.size() * 4);
  for (std::size_t k = 0; k < v.size(); ++k) kbase::put_f32(&b[k * 4], v[k]);
  return b;
}
bytes pack_r8(const std::vector<double>& v) {
  bytes b(v.size() * 8);
  for (std::size_t k = 0; k < v.size(); ++k) kbase::put_f64(&b[k * 8], v[k]);
  return b;
}
// Adds no padding, so the caller must pad each string to the entry's text length first.
bytes pack_text(const std::string& s) { return bytes(s.begin(), s.end()); }

// Only the first two of the four N and L pairs can be changed; the last two keep the true values.
// Because -1 is the marker, 0 is a real override, and the fallback test uses it to blank the first
// pair.
struct header_override {
  std::int32_t n1 = -1, l1 = -1, n2 = -1, l2 = -1;  // -1: the true value
};

// Writes an older-format file the way the earlier generation laid it out:
// record 1 with N and L four times and 13.01, the data runs from record 2 on,
// then 14 directory entries of 36 bytes per record.
void write_old_db(const std::string& path, const std::vector<old_entry>& entries, header_override h = {}) {
  std::vector<std::array<std::int32_t, 2>> runs;
  std::int32_t next = 2;
  for (const auto& e : entries) {
    // Rounds up to whole 512-byte records: the 1200 bytes of WERTE give (1200 + 511) / 512 = 3
    // records.
    std::int32_t recs = e.data.empty() ? e.free_records : static_cast<std::int32_t>((e.data.size() + 511) / 512);
    runs.push_back({next, next + recs - 1});
    next += recs;
  }
  // Data starts at record 2, so next - 2 is the number of data records and the directory starts at
  // record l + 2. For sample(), next ends at 10, which gives l = 8 and a directory in record 10.
  const std::int32_t l = next - 2;
  const auto n = static_cast<std::int32_t>(entries.size());
  const std::int32_t nd = (n + 13) / 14;
  // rec() turns a record number counted from 1 into its byte offset, so the offset of the record
  // after the last one is the file size. The zero fill covers the unused tails of the records.
  bytes b(rec(l + 2 + nd), 0);
  const std::int32_t hv[8] = {h.n1 >= 0 ? h.n1 : n, h.l1 >= 0 ? h.l1 : l, h.n2 >= 0 ? h.n2 : n, h.l2 >= 0 ? h.l2 : l,
                              n, l, n, l};
  for (int k = 0; k < 8; ++k) kbase::put_i32(&b[4 * static_cast<std::size_t>(k)], hv[k]);
  kbase::put_f64(&b[32], 13.01);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    std::copy(e.data.begin(), e.data.end(), b.begin() + static_cast<long>(rec(runs[i][0])));
    // Slot i sits in directory record i / 14 at position i % 14. The 15th entry (i = 14) therefore
    // opens the second directory record.
    unsigned char* p = &b[rec(l + 2 + static_cast<std::int64_t>(i / 14)) + 36 * (i % 14)];
    kbase::put_fixed(reinterpret_cast<char*>(p), 12, e.name);
    // These six integers follow the 12 name bytes, 12 + 6 * 4 = 36 in all. The order is first
    // record, last record, type, extra, rows, columns.
    const std::int32_t v[6] = {runs[i][0], runs[i][1], e.type, e.extra, e.rows, e.cols};
    for (int c = 0; c < 6; ++c) kbase::put_i32(p + 12 + 4 * c, v[c]);
  }
  write_file(path, b);
}

std::vector<old_entry> sample() {
  std::vector<std::int32_t> plan(2 * 3);
  for (int k = 0; k < 6; ++k) plan[static_cast<std::size_t>(k)] = (k + 1) * 111;
  std::vector<float> big(300);
  for (int k = 0; k < 300; ++k) big[static_cast<std::size_t>(k)] = 0.5f * static_cast<float>(k);
  // The entries occupy records 2, 3-4, 5, 6-8 and 9, so there is a free run in the middle and one
  // entry that spans several records. The text goes through L1 before padding so that ß counts as
  // one byte of the 20.
  return {
      {"PL_1", 2, 7, 2, 3, pack_i4(plan)},
      {"leer", 0, 0, 0, 0, {}, 2},
      {"TEXTE", -20, 0, 2, 1, pack_text(kbase::pad(kbase::L1("Erdgeschoß"), 20) + kbase::pad("Keller", 20))},
      {"WERTE", 3, -1, 300, 1, pack_r4(big)},
      {"R8", 4, 0, 3, 1, pack_r8({1.25, -2.5, 1e300})},
  };
}

class OlderFormat : public TempDir {};

}  // namespace

TEST_F(OlderFormat, FixtureEntriesReadBackWithTheirValues) {
  const std::string f = path("ALT.PRO");
  write_old_db(f, sample());
  std::int64_t n = 0, m = 0, x = 0;
  // Four rows are offered for an entry of two, and the -1 fill shows which cells the read touches.
  // The expected result has zeros below the first column's two values, while the gaps in later
  // columns keep -1.
  std::vector<std::int32_t> plan(4 * 3, -1);
  ASSERT_EQ(DBALT_LESEN_I4(f, "PL_1", 4, n, m, x, plan), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(plan, (std::vector<std::int32_t>{111, 222, 0, 0, 333, 444, -1, -1, 555, 666, -1, -1}));
  std::vector<char> t(40);
  ASSERT_EQ(DBALT_LESEN_CH(f, "TEXTE", -20, 2, n, m, x, t), 0);
  EXPECT_EQ(std::string(t.begin(), t.begin() + 20), kbase::pad(kbase::L1("Erdgeschoß"), 20));
  EXPECT_EQ(std::string(t.begin() + 20, t.end()), kbase::pad("Keller", 20));
  std::vector<float> w(300);
  ASSERT_EQ(DBALT_LESEN_R4(f, "WERTE", 300, n, m, x, w), 0);
  EXPECT_EQ(w[299], 149.5f);
  EXPECT_EQ(x, -1);
  std::vector<double> r(3);
  ASSERT_EQ(DBALT_LESEN_R8(f, "R8", 3, n, m, x, r), 0);
  EXPECT_EQ(r, (std::vector<double>{1.25, -2.5, 1e300}));
  std::int64_t typ;
  ASSERT_EQ(DBALT_EINTRAG_INFO(f, "WERTE", typ, n, m, x), 0);
  EXPECT_EQ(typ, 3);
  EXPECT_EQ(n, 300);
  ASSERT_EQ(DBALT_EINTRAG_INFO(f, "FEHLT", typ, n, m, x), 0);
  EXPECT_EQ(typ, 0);
  // Refusals: another type, rows above the leading dimension, the free-run name.
  std::vector<float> wrong(6, -3.0f);
  EXPECT_EQ(DBALT_LESEN_R4(f, "PL_1", 2, n, m, x, wrong), 1);
  EXPECT_EQ(DBALT_LESEN_R4(f, "WERTE", 100, n, m, x, w), 1);
  // The row count is reported even though the read was refused for lack of room, so a caller can
  // learn the size it needs.
  EXPECT_EQ(n, 300);
  std::vector<float> untouched(6, -3.0f);
  EXPECT_EQ(DBALT_LESEN_R4(f, "WERTE", 2, n, m, x, untouched), 1);
  EXPECT_EQ(untouched, std::vector<float>(6, -3.0f));
  EXPECT_EQ(DBALT_LESEN_I4(f, "leer", 4, n, m, x, plan), 1);
  EXPECT_EQ(DBALT_SCHREIBEN_I4(f, "leer", 4, 2, 3, 0, plan), 1);
  std::string nm = "leer        ";
  std::int64_t pos = 1;
  // A free run has its own result, 2, distinct from 0 for a hit and 1 for nothing found.
  EXPECT_EQ(DBALT_FINDEN(f, nm, 1, pos), 2);
  // The current-format engine sees no database in it.
  std::int64_t cap, cnt;
  double ver;
  ASSERT_EQ(DB_OEFFNEN_INFO(f, cap, cnt, ver), 0);
  EXPECT_EQ(ver, 0.0);
  ASSERT_EQ(DBALT_OEFFNEN_INFO(f, cap, cnt), 0);
  EXPECT_EQ(cap, 1000);
  // The count is of directory slots, so the free run is included: four entries with data plus one
  // free.
  EXPECT_EQ(cnt, 5);
}

TEST_F(OlderFormat, HeaderFallsBackToTheSecondCount) {
  const std::string f = path("FALL.PRO");
  write_old_db(f, sample(), header_override{0, 0, -1, -1});
  std::int64_t cap, cnt;
  ASSERT_EQ(DBALT_OEFFNEN_INFO(f, cap, cnt), 0);
  EXPECT_EQ(cnt, 5);
  std::vector<double> r(3);
  std::int64_t n, m, x;
  ASSERT_EQ(DBALT_LESEN_R8(f, "R8", 3, n, m, x, r), 0);
  EXPECT_EQ(r[2], 1e300);
  // More slots than the table holds: refused, nothing read, nothing written.
  write_old_db(f, sample(), header_override{1001, -1, -1, -1});
  const bytes before = read_file(f);
  EXPECT_EQ(DBALT_OEFFNEN_INFO(f, cap, cnt), 1);
  EXPECT_EQ(DBALT_LESEN_R8(f, "R8", 3, n, m, x, r), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(DBALT_SCHREIBEN_R8(f, "R8", 3, 3, 1, 0, r), 1);
  EXPECT_EQ(read_file(f), before);
}

TEST_F(OlderFormat, FourteenEntriesPerDirectoryRecord) {
  // 14 entries just fill one directory record (14 * 36 = 504 of 512 bytes), and 15 force a second
  // one.
  for (int count : {14, 15}) {
    const std::string f = path("D" + std::to_string(count) + ".PRO");
    std::vector<old_entry> e;
    for (int i = 1; i <= count; ++i) e.push_back({"E" + std::to_string(i), 2, i, 1, 1, pack_i4({i * 10})});
    write_old_db(f, e);
    const bytes b = read_file(f);
    const int dir_records = count > 14 ? 2 : 1;
    EXPECT_EQ(b.size(), rec(2 + count + dir_records));  // header, data, directory
    // Walk by position: every slot in order, then 1.
    std::vector<std::string> names;
    std::int64_t pos = 1;
    for (;;) {
      // A blank name matches whatever slot pos points to, and the call replaces it with the name
      // found. It must be blank again on each turn, while pos carries the walk forward.
      std::string nm(12, ' ');
      int r = DBALT_FINDEN(f, nm, 1, pos);
      if (r != 0) {
        EXPECT_EQ(r, 1);
        break;
      }
      names.emplace_back(kbase::trim_right(nm));
    }
    ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(names.back(), "E" + std::to_string(count));
    std::vector<std::int32_t> v(1);
    std::int64_t n, m, x;
    ASSERT_EQ(DBALT_LESEN_I4(f, "E" + std::to_string(count), 1, n, m, x, v), 0);
    EXPECT_EQ(v[0], count * 10);
    EXPECT_EQ(x, count);
  }
}

TEST_F(OlderFormat, TwelveCharacterNamesAndPrefixLookup) {
  const std::string f = path("NAMEN.PRO");
  write_old_db(f, {{"ABCDEFGHIJKL", 2, 0, 1, 1, pack_i4({1})}, {"", 2, 0, 1, 1, pack_i4({2})},
                   {"leer", 0, 0, 0, 0, {}, 1}, {"PL_EG", 2, 0, 1, 1, pack_i4({3})}});
  std::string nm = "ABCDEFGHIJKLMN";
  std::int64_t pos = 1;
  EXPECT_EQ(DBALT_FINDEN(f, nm, 1, pos), 1);  // exact: longer than any stored name
  nm = "ABCDEFGHIJKLMN";
  pos = 1;
  EXPECT_EQ(DBALT_FINDEN(f, nm, 0, pos), 0);
  // The result keeps the caller's length: the 12 stored characters are padded to 14 here, and
  // further down PL_EG is cut to the three characters of PL_.
  EXPECT_EQ(nm, "ABCDEFGHIJKL  ");
  // A slot with a blank name is the beginning of every name.
  nm = "PL_";
  pos = 2;
  EXPECT_EQ(DBALT_FINDEN(f, nm, 0, pos), 0);
  // After a hit, pos is the slot behind it: the blank name is slot 2, so the next search starts at
  // 3. From there the free run in slot 3 is passed over and PL_EG in slot 4 gives 5.
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(nm, "   ");
  nm = "PL_";
  pos = 3;
  EXPECT_EQ(DBALT_FINDEN(f, nm, 0, pos), 0);
  EXPECT_EQ(nm, "PL_");
  EXPECT_EQ(pos, 5);
}

TEST_F(OlderFormat, WriterLaysOutTheOlderFormat) {
  const std::string f = path("NEU.PRO");
  // The 99s fill the unused third row of each column and must not reach the file. That is why the
  // third stored integer, at offset 8 of record 2, is checked to be 7.
  std::vector<std::int32_t> a = {5, 6, 99, 7, 8, 99};  // 2 x 2 with LDA 3
  ASSERT_EQ(DBALT_SCHREIBEN_I4(f, "PLAN_MIT_LANGEM_NAMEN", 3, 2, 2, 12, a), 0);
  std::vector<double> d = {0.25};
  ASSERT_EQ(DBALT_SCHREIBEN_R8(f, "D", 1, 1, 1, 0, d), 0);
  std::string t = "abc";
  ASSERT_EQ(DBALT_SCHREIBEN_CH(f, "T", 3, 1, 1, 1, 0, std::span<char>(t.data(), t.size())), 0);
  std::vector<float> r = {2.0f};
  ASSERT_EQ(DBALT_SCHREIBEN_R4(f, "R", 1, 1, 1, 0, r), 0);
  const bytes b = read_file(f);
  ASSERT_EQ(b.size(), rec(7));  // header, 4 data records, 1 directory record
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(i32_at(b, 8 * static_cast<std::size_t>(k)), 4);
    EXPECT_EQ(i32_at(b, 8 * static_cast<std::size_t>(k) + 4), 4);
  }
  EXPECT_EQ(f64_at(b, 32), 13.01);
  EXPECT_EQ(i32_at(b, rec(2)), 5);
  EXPECT_EQ(i32_at(b, rec(2) + 8), 7);
  EXPECT_EQ(f64_at(b, rec(3)), 0.25);
  EXPECT_EQ(text_at(b, rec(4), 3), "abc");
  EXPECT_EQ(text_at(b, rec(6), 12), "PLAN_MIT_LAN");
  const std::int32_t want[6] = {2, 2, 2, 12, 2, 2};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(i32_at(b, rec(6) + 12 + 4 * static_cast<std::size_t>(c)), want[c]);
  EXPECT_EQ(text_at(b, rec(6) + 36 * 2, 12), "T           ");
  // Offset 20 is the type, behind the 12 name bytes and the two record numbers. Text is stored
  // with its length as a negative type, so three characters give -3.
  EXPECT_EQ(i32_at(b, rec(6) + 36 * 2 + 20), -3);
  // The names are kept cut to 12 characters; deleting frees the run.
  std::int64_t n, m, x;
  std::vector<std::int32_t> g(6, -1);
  ASSERT_EQ(DBALT_LESEN_I4(f, "PLAN_MIT_LAN", 3, n, m, x, g), 0);
  EXPECT_EQ(g, (std::vector<std::int32_t>{5, 6, 0, 7, 8, -1}));
  // Zero rows is the delete request; the slot stays in the directory and is then found as a free
  // run.
  ASSERT_EQ(DBALT_SCHREIBEN_I4(f, "PLAN_MIT_LAN", 3, 0, 2, 0, g), 0);
  std::string nm(12, ' ');
  std::int64_t pos = 1;
  ASSERT_EQ(DBALT_FINDEN(f, nm, 1, pos), 0);
  EXPECT_EQ(nm, "leer        ");
}

TEST_F(OlderFormat, FullDirectoryRefusesAndKeepsTheFile) {
  const std::string f = path("VOLL.PRO");
  std::vector<old_entry> e;
  // With 999 entries a new name is already refused, although the reported capacity is 1000. An
  // existing name can still be rewritten, since it needs no new slot.
  for (int i = 0; i < 999; ++i) e.push_back({"E" + std::to_string(i), 2, 0, 1, 1, pack_i4({i})});
  write_old_db(f, e);
  const bytes before = read_file(f);
  std::vector<std::int32_t> v = {1};
  EXPECT_EQ(DBALT_SCHREIBEN_I4(f, "NEU", 1, 1, 1, 0, v), 1);
  EXPECT_EQ(read_file(f), before);
  EXPECT_EQ(DBALT_SCHREIBEN_I4(f, "E998", 1, 1, 1, 0, v), 0);  // in place
}

TEST_F(OlderFormat, MissingFileIsCreatedEmptyAndListingShowsSlots) {
  const std::string missing = path("FEHLT.PRO");
  std::vector<std::int32_t> v(1);
  // Starting at 5 proves that the call itself sets n to 0 when the file did not exist.
  std::int64_t n = 5, m = 5, x = 5;
  EXPECT_EQ(DBALT_LESEN_I4(missing, "A", 1, n, m, x, v), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(std::filesystem::file_size(missing), 0u);

  const std::string f = path("L.PRO");
  // The extra value 123456 is too wide for its list column and appears as asterisks. The free run
  // shows only its record range and is not counted in the total.
  write_old_db(f, {{"A", 2, 123456, 1, 1, pack_i4({1})}, {"leer", 0, 0, 0, 0, {}, 2}});
  kbase::unit_options opt;
  ASSERT_EQ(kbase::unit_open(31, path("liste.txt"), opt), 0);
  EXPECT_EQ(DBALT_LISTE(f, 31), 0);
  // The unit has to be closed before the list is read back, so that all of its output is in the
  // file.
  ASSERT_EQ(kbase::unit_close(31), 0);
  const bytes b = read_file(path("liste.txt"));
  EXPECT_EQ(std::string(b.begin(), b.end()),
            " INHALT DATEI: " + f + "\n" + " DATENSATZ             RA    RE    KV    KN    N1    N2\n" +
                " A" + std::string(11 + 6, ' ') + "     2" + "     2" + "     2" + "  ****" + "     1" + "     1\n" +
                " leer" + std::string(8 + 6, ' ') + "     3" + "     4\n" + " INSGESAMT   1 DATENSAETZE\n");
}

TEST_F(OlderFormat, RandomlyDamagedFilesAreReadSafely) {
  const std::string good = path("GUT.PRO");
  write_old_db(good, sample());
  const bytes clean = read_file(good);
  // The fixed seed makes each run damage the same bytes, so a failing round can be repeated. The
  // shift drops the low bits, which are the weak ones in this kind of generator.
  std::uint64_t seed = 987;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 33;
  };
  const std::string f = path("KAPUTT.PRO");
  const std::size_t dir_start = rec(i32_at(clean, 4) + 2);
  for (int round = 0; round < 60; ++round) {
    bytes b = clean;
    for (int k = 0; k < 3; ++k) {
      // Damage goes either to the first 16 header bytes, which are the first two N and L pairs, or
      // to the directory. The data records stay intact, because only counts, record numbers and
      // entry fields can lead a reader astray.
      const std::size_t at = next() % 2 ? next() % 16 : dir_start + next() % (b.size() - dir_start);
      b[at] = static_cast<unsigned char>(next());
    }
    write_file(f, b);
    std::int64_t n, m, x, cap, cnt;
    std::vector<std::int32_t> i4(12);
    std::vector<float> r4(300);
    std::vector<double> r8(3);
    std::vector<char> t(40);
    // Return codes are ignored from here on, since a changed byte may or may not matter to a given
    // call. What counts is that the calls return and leave the file unchanged.
    DBALT_LESEN_I4(f, "PL_1", 4, n, m, x, i4);
    DBALT_LESEN_R4(f, "WERTE", 300, n, m, x, r4);
    DBALT_LESEN_R8(f, "R8", 3, n, m, x, r8);
    DBALT_LESEN_CH(f, "TEXTE", 20, 2, n, m, x, t);
    DBALT_OEFFNEN_INFO(f, cap, cnt);
    std::string nm(12, ' ');
    std::int64_t pos = 1;
    // The limit of 10 keeps the walk short even if a damaged count promises far more slots than
    // the five written.
    for (int k = 0; k < 10 && DBALT_FINDEN(f, nm, 1, pos) == 0; ++k) nm.assign(12, ' ');
    EXPECT_EQ(read_file(f), b) << round;
    kbase::unit_close_all();
  }
}
