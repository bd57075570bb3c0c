#include "core/base/recfile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <numeric>

#include "core/base/journal.h"
#include "core/base/recfile_io.h"
#include "core/base/recfile_typed.h"
#include "recfile_testutil.h"

using namespace rftest;

namespace {

struct raw_entry {
  std::string name;
  std::int64_t first, last, type, extra, rows, cols;
};

// Writes a current-format file byte by byte: header, L data records filled
// with 0xAB, then the directory. n_header overrides the N of the header.
void write_raw_db(const std::string& path, std::int64_t l, const std::vector<raw_entry>& entries,
                  std::int64_t n_header = INT64_MIN, bool with_directory = true) {
  const std::int64_t n = static_cast<std::int64_t>(entries.size());
  const std::int64_t nd = (n + 3) / 4;
  bytes b(rec(l + 2 + (with_directory ? nd : 0)), 0);
  const std::int64_t nh = n_header != INT64_MIN ? n_header : n;
  kbase::put_i64(&b[0], nh);
  kbase::put_i64(&b[8], l);
  kbase::put_i64(&b[16], nh);
  kbase::put_i64(&b[24], l);
  kbase::put_f64(&b[32], 15.0);
  kbase::put_fixed(reinterpret_cast<char*>(&b[40]), 80, kbase::db_title);
  std::fill(b.begin() + static_cast<long>(rec(2)), b.begin() + static_cast<long>(rec(l + 2)), 0xAB);
  if (with_directory) {
    for (std::int64_t i = 0; i < n; ++i) {
      unsigned char* p = &b[rec(l + 2 + i / 4) + static_cast<std::size_t>(128 * (i % 4))];
      const raw_entry& e = entries[static_cast<std::size_t>(i)];
      kbase::put_fixed(reinterpret_cast<char*>(p), 80, e.name);
      const std::int64_t v[6] = {e.first, e.last, e.type, e.extra, e.rows, e.cols};
      for (int c = 0; c < 6; ++c) kbase::put_i64(p + 80 + 8 * c, v[c]);
    }
  }
  write_file(path, b);
}

// Directory entry i of the in-memory table as a raw_entry.
raw_entry entry(std::int64_t i) {
  return {std::string(kbase::trim_right(DB_DATEI.name(i))), DB_DATEI.wert(i, kbase::db_first), DB_DATEI.wert(i, kbase::db_last),
          DB_DATEI.wert(i, kbase::db_type), DB_DATEI.wert(i, kbase::db_extra), DB_DATEI.wert(i, kbase::db_rows),
          DB_DATEI.wert(i, kbase::db_cols)};
}

// Loads the directory of a file (connect, load, disconnect).
void load(const std::string& f) {
  ASSERT_EQ(DB_OEFFNEN(f), 0);
  ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "            "), 0);
}

// Writes an 8-byte real entry of the given number of records (64 values each).
int put_records(const std::string& f, const std::string& name, std::int64_t records, double base = 0.0) {
  std::vector<double> v(static_cast<std::size_t>(records * 64));
  std::iota(v.begin(), v.end(), base);
  return DB_SCHREIBEN_R8(f, name, records * 64, records * 64, 1, 0, v);
}

// Runs f in a child process (another program changing the file): true when
// it returned 0.
bool anderer_prozess(const std::function<int()>& f) {
  const pid_t kind = ::fork();
  if (kind < 0) return false;
  if (kind == 0) ::_exit(f() == 0 ? 0 : 1);
  int status = 0;
  return ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RecordFile : public TempDir {};

}  // namespace

TEST_F(RecordFile, FileHasTheByteLayoutOfHeaderDataAndDirectory) {
  const std::string f = path("LAYOUT.P64");
  std::vector<std::int64_t> a = {1, 2, 3, -99, 4, 5, 6, -99};  // 3 x 2 with LDA 4
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "ARRAY", 4, 3, 2, 77, a), 0);
  std::vector<double> r(65);
  std::iota(r.begin(), r.end(), 0.5);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "REALS", 65, 65, 1, -5, r), 0);
  std::string t = "abcdefghij" "KLMNOPQRST";  // 2 texts of 10
  ASSERT_EQ(DB_SCHREIBEN_CH(f, "TEXT", 10, 2, 2, 1, 0, std::span<char>(t.data(), t.size())), 0);
  std::vector<std::int32_t> i4 = {7, -8};
  ASSERT_EQ(DB_SCHREIBEN_I4(f, "I4", 2, 2, 1, 0, i4), 0);
  std::vector<float> r4 = {1.5f};
  ASSERT_EQ(DB_SCHREIBEN_R4(f, "R4", 1, 1, 1, 0, r4), 0);

  // Data: ARRAY rec 2, REALS recs 3-4, TEXT 5, I4 6, R4 7 -> L = 6; five
  // entries -> directory records 8 and 9; 9 records in all.
  const bytes b = read_file(f);
  ASSERT_EQ(b.size(), rec(10));
  EXPECT_EQ(i64_at(b, 0), 5);
  EXPECT_EQ(i64_at(b, 8), 6);
  EXPECT_EQ(i64_at(b, 16), 5);
  EXPECT_EQ(i64_at(b, 24), 6);
  EXPECT_EQ(f64_at(b, 32), 15.0);
  EXPECT_EQ(text_at(b, 40, 80), kbase::pad(kbase::db_title, 80));

  // ARRAY packed to its used rows, column after column.
  const std::int64_t packed[6] = {1, 2, 3, 4, 5, 6};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(i64_at(b, rec(2) + 8 * k), packed[k]);
  for (int k = 0; k < 65; ++k) EXPECT_EQ(f64_at(b, rec(3) + 8 * k), 0.5 + k);
  EXPECT_EQ(text_at(b, rec(5), 20), t);
  EXPECT_EQ(i32_at(b, rec(6)), 7);
  EXPECT_EQ(i32_at(b, rec(6) + 4), -8);
  EXPECT_EQ(kbase::get_f32(&b[rec(7)]), 1.5f);

  struct dir_row { const char* name; std::int64_t v[6]; };
  const dir_row want[] = {{"ARRAY", {2, 2, 5, 77, 3, 2}},  {"REALS", {3, 4, 4, -5, 65, 1}},
                          {"TEXT", {5, 5, -10, 0, 2, 1}},  {"I4", {6, 6, 2, 0, 2, 1}},
                          {"R4", {7, 7, 3, 0, 1, 1}}};
  for (int i = 0; i < 5; ++i) {
    const std::size_t e = rec(8 + i / 4) + static_cast<std::size_t>(128 * (i % 4));
    EXPECT_EQ(text_at(b, e, 80), kbase::pad(want[i].name, 80)) << i;
    for (int c = 0; c < 6; ++c) EXPECT_EQ(i64_at(b, e + 80 + 8 * c), want[i].v[c]) << i << "," << c;
  }
}

TEST_F(RecordFile, DirectoryTakesOneRecordPerFourEntries) {
  struct Case { int entries; std::size_t records; };
  for (Case c : {Case{0, 1}, Case{4, 1 + 4 + 1}, Case{5, 1 + 5 + 2}}) {
    const std::string f = path("N" + std::to_string(c.entries) + ".P64");
    std::vector<std::int64_t> v = {1};
    for (int i = 0; i < c.entries; ++i) ASSERT_EQ(DB_SCHREIBEN_I8(f, "E" + std::to_string(i), 1, 1, 1, 0, v), 0);
    if (c.entries == 0) {
      ASSERT_EQ(DB_SCHREIBEN_I8(f, "NONE", 1, 0, 1, 0, v), 0);  // writes only the header
    }
    const bytes b = read_file(f);
    EXPECT_EQ(b.size(), rec(static_cast<std::int64_t>(c.records) + 1)) << c.entries;
    EXPECT_EQ(i64_at(b, 0), c.entries);
    if (c.entries == 5) {
      EXPECT_EQ(text_at(b, rec(8), 2), "E4");  // entry 5 alone in record L+3
    }
  }
}

TEST_F(RecordFile, MissingFileIsCreatedEmptyAndFindsNothing) {
  const std::string f = path("NEU.P64");
  std::int64_t rows = 9, cols = 9, extra = 9;
  std::vector<std::int64_t> v(4, -1);
  EXPECT_EQ(DB_LESEN_I8(f, "PL_1", 4, rows, cols, extra, v), 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(cols, 0);
  EXPECT_EQ(extra, 0);
  EXPECT_TRUE(std::filesystem::exists(f));
  EXPECT_EQ(std::filesystem::file_size(f), 0u);
  std::int64_t cap = 0, n = -1;
  double ver = 0;
  EXPECT_EQ(DB_OEFFNEN_INFO(path("AUCH_NEU.P64"), cap, n, ver), 0);
  EXPECT_EQ(cap, 2000);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ver, 15.0);
}

TEST_F(RecordFile, RecordsNeededFollowTheByteCount) {
  const std::string f = path("B.P64");
  struct Case { std::int64_t bytes, records; };
  for (Case c : {Case{1, 1}, Case{512, 1}, Case{513, 2}, Case{1024, 2}, Case{1025, 3}}) {
    ASSERT_EQ(DB_EINTRAG_ANLEGEN(f, "X" + std::to_string(c.bytes), c.bytes, 5, 0, 1, 1), 0);
    EXPECT_EQ(DB_AKTUELLER_EINTRAG.wert(kbase::db_last) - DB_AKTUELLER_EINTRAG.wert(kbase::db_first) + 1, c.records)
        << c.bytes;
    ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
    ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "            "), 0);
  }
}

TEST_F(RecordFile, ReplacingKeepsMovesAndFreesRecords) {
  const std::string f = path("R.P64");
  ASSERT_EQ(put_records(f, "A", 2), 0);  // 2-3
  ASSERT_EQ(put_records(f, "B", 1), 0);  // 4
  ASSERT_EQ(put_records(f, "C", 2), 0);  // 5-6
  // Same record count: stays in place.
  ASSERT_EQ(put_records(f, "B", 1, 100.0), 0);
  load(f);
  EXPECT_EQ(entry(2).name, "B");
  EXPECT_EQ(entry(2).first, 4);
  // Larger: no free slot fits, so it goes to the end; its old record is free.
  ASSERT_EQ(put_records(f, "B", 3, 200.0), 0);
  load(f);
  ASSERT_EQ(DB_DATEI.n, 4);
  EXPECT_EQ(entry(2).name, kbase::db_free_name);
  EXPECT_EQ(entry(2).first, 4);
  EXPECT_EQ(entry(2).last, 4);
  EXPECT_EQ(entry(3).name, "C");
  // B now stands at the end of the directory with the appended run 7-9.
  EXPECT_EQ(entry(4).name, "B");
  EXPECT_EQ(entry(4).first, 7);
  EXPECT_EQ(entry(4).last, 9);
  EXPECT_EQ(DB_DATEI.l, 8);
  // Deleting A (2-3) merges with the free record 4 behind it.
  std::vector<double> none(1);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "A", 1, 0, 1, 0, none), 0);
  load(f);
  int free_slots = 0;
  for (std::int64_t i = 1; i <= DB_DATEI.n; ++i) {
    if (entry(i).name == kbase::db_free_name) {
      ++free_slots;
      EXPECT_EQ(entry(i).first, 2);
      EXPECT_EQ(entry(i).last, 4);
    }
  }
  EXPECT_EQ(free_slots, 1);
  // A new 3-record entry takes the merged slot exactly (first fit).
  ASSERT_EQ(put_records(f, "D", 3, 300.0), 0);
  load(f);
  for (std::int64_t i = 1; i <= DB_DATEI.n; ++i)
    if (entry(i).name == "D") {
      EXPECT_EQ(entry(i).first, 2);
    }
  EXPECT_EQ(DB_DATEI.l, 8);
  // Every entry still reads back its own values.
  std::vector<double> got(3 * 64);
  std::int64_t rows, cols, extra;
  ASSERT_EQ(DB_LESEN_R8(f, "B", 192, rows, cols, extra, got), 0);
  EXPECT_EQ(got[0], 200.0);
  EXPECT_EQ(got[191], 391.0);
  ASSERT_EQ(DB_LESEN_R8(f, "C", 192, rows, cols, extra, got), 0);
  EXPECT_EQ(got[127], 127.0);
}

TEST_F(RecordFile, ShrinkingAnEntrySplitsOffTheRestAsAFreeSlotAtTheEnd) {
  const std::string f = path("S.P64");
  ASSERT_EQ(put_records(f, "A", 1), 0);        // 2
  ASSERT_EQ(put_records(f, "BIG", 3), 0);      // 3-5
  ASSERT_EQ(put_records(f, "Z", 1), 0);        // 6
  ASSERT_EQ(put_records(f, "BIG", 1, 50.0), 0);
  load(f);
  ASSERT_EQ(DB_DATEI.n, 4);
  EXPECT_EQ(entry(2).name, "BIG");
  EXPECT_EQ(entry(2).first, 3);
  EXPECT_EQ(entry(2).last, 3);
  EXPECT_EQ(entry(4).name, kbase::db_free_name);
  EXPECT_EQ(entry(4).first, 4);
  EXPECT_EQ(entry(4).last, 5);
  EXPECT_EQ(DB_DATEI.l, 5);
}

TEST_F(RecordFile, FreeingBetweenTwoFreeSlotsLeavesOneSlot) {
  const std::string f = path("M.P64");
  for (const char* n : {"A", "B", "C", "D", "E"}) ASSERT_EQ(put_records(f, n, 1), 0);  // 2..6
  std::vector<double> none(1);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "B", 1, 0, 1, 0, none), 0);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "D", 1, 0, 1, 0, none), 0);
  load(f);
  ASSERT_EQ(DB_DATEI.n, 5);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "C", 1, 0, 1, 0, none), 0);
  load(f);
  ASSERT_EQ(DB_DATEI.n, 3);
  std::vector<std::string> names;
  for (std::int64_t i = 1; i <= DB_DATEI.n; ++i) {
    names.push_back(entry(i).name);
    if (entry(i).name == kbase::db_free_name) {
      EXPECT_EQ(entry(i).first, 3);
      EXPECT_EQ(entry(i).last, 5);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", std::string(kbase::db_free_name), "E"}));
}

TEST_F(RecordFile, LookupExactPrefixAndByPosition) {
  const std::string f = path("L.P64");
  std::vector<std::int64_t> v = {1};
  for (const char* n : {"VA_1", "PL_", "PL_ERDGESCHOSS", "X", "PL_KELLER"})
    ASSERT_EQ(DB_SCHREIBEN_I8(f, n, 1, 1, 1, 0, v), 0);
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "X", 1, 0, 1, 0, v), 0);  // entry 4 becomes a free slot

  std::string name = "PL_";
  std::int64_t pos = 1;
  EXPECT_EQ(DB_FINDEN(f, name, 1, pos), 0);  // exact: only the whole name PL_
  EXPECT_EQ(kbase::trim_right(name), "PL_");
  EXPECT_EQ(pos, 3);
  name = "PL_";
  EXPECT_EQ(DB_FINDEN(f, name, 1, pos), 1);

  // Prefix search lists every PL_ name with its full name and the position behind it.
  std::vector<std::string> found;
  pos = 1;
  for (;;) {
    name = std::string(80, ' ');
    name.replace(0, 3, "PL_");
    if (DB_FINDEN(f, name, 0, pos) != 0) break;
    found.emplace_back(kbase::trim_right(name));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"PL_", "PL_ERDGESCHOSS", "PL_KELLER"}));

  // A stored name that is the beginning of the searched one matches in prefix mode.
  name = "VA_1_LANG";
  pos = 1;
  EXPECT_EQ(DB_FINDEN(f, name, 0, pos), 0);
  EXPECT_EQ(name, "VA_1     ");  // cut or padded to the caller's length
  // Comparison is case-sensitive.
  name = "pl_keller";
  pos = 1;
  EXPECT_EQ(DB_FINDEN(f, name, 1, pos), 1);

  // Blank name: every entry in directory order, free slots included.
  std::vector<std::string> all;
  pos = 1;
  for (;;) {
    name = std::string(80, ' ');
    if (DB_FINDEN(f, name, 1, pos) != 0) break;
    all.emplace_back(kbase::trim_right(name));
  }
  EXPECT_EQ(all, (std::vector<std::string>{"VA_1", "PL_", "PL_ERDGESCHOSS", std::string(kbase::db_free_name), "PL_KELLER"}));

  name = std::string(kbase::db_free_name);
  pos = 1;
  EXPECT_EQ(DB_FINDEN(f, name, 1, pos), 2);
  EXPECT_EQ(DB_EINTRAG_SUCHEN(f, name, 0, pos), 2);
}

TEST_F(RecordFile, FullDirectoryRefusesAnAppendAndKeepsTheFile) {
  const std::string f = path("VOLL.P64");
  std::vector<raw_entry> e;
  for (int i = 0; i < 1999; ++i) e.push_back({"E" + std::to_string(i), 2 + i, 2 + i, 5, 0, 1, 1});
  write_raw_db(f, 1999, e);
  const bytes before = read_file(f);
  std::vector<std::int64_t> v = {42};
  EXPECT_EQ(DB_SCHREIBEN_I8(f, "NEU", 1, 1, 1, 0, v), 1);
  EXPECT_EQ(read_file(f), before);
  std::int64_t cap, n;
  double ver;
  ASSERT_EQ(DB_OEFFNEN_INFO(f, cap, n, ver), 0);
  EXPECT_EQ(n, 1999);
  // Replacing an existing entry in place still works.
  EXPECT_EQ(DB_SCHREIBEN_I8(f, "E1998", 1, 1, 1, 9, v), 0);
  std::int64_t rows, cols, extra;
  std::vector<std::int64_t> got(1);
  ASSERT_EQ(DB_LESEN_I8(f, "E1998", 1, rows, cols, extra, got), 0);
  EXPECT_EQ(got[0], 42);
  EXPECT_EQ(extra, 9);
}

TEST_F(RecordFile, FreeSlotSplitWithoutIndexLeftGivesTheWholeSlot) {
  // 2000 entries, the first a free slot of 3 records: a 1-record entry takes
  // it whole, for the remainder would need entry 2001.
  const std::string f = path("SPLIT.P64");
  std::vector<raw_entry> e;
  e.push_back({std::string(kbase::db_free_name), 2, 4, 0, 0, 0, 0});
  for (int i = 1; i < 2000; ++i) e.push_back({"E" + std::to_string(i), 4 + i, 4 + i, 5, 0, 1, 1});
  write_raw_db(f, 2002, e);
  std::vector<std::int64_t> v = {5};
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "NEU", 1, 1, 1, 0, v), 0);
  load(f);
  EXPECT_EQ(DB_DATEI.n, 2000);
  EXPECT_EQ(entry(1).name, "NEU");
  EXPECT_EQ(entry(1).first, 2);
  EXPECT_EQ(entry(1).last, 4);
  std::int64_t rows, cols, extra;
  ASSERT_EQ(DB_LESEN_I8(f, "NEU", 1, rows, cols, extra, v), 0);
  EXPECT_EQ(v[0], 5);
}

TEST_F(RecordFile, ForeignTitleCountsAsEmptyWithVersionZero) {
  const std::string f = path("FREMD.P64");
  write_raw_db(f, 1, {{"A", 2, 2, 5, 0, 1, 1}});
  bytes b = read_file(f);
  kbase::put_fixed(reinterpret_cast<char*>(&b[40]), 80, "Alte Datenbank");
  write_file(f, b);
  std::int64_t cap, n;
  double ver = 1;
  ASSERT_EQ(DB_OEFFNEN_INFO(f, cap, n, ver), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ver, 0.0);
  std::string name = std::string(80, ' ');
  std::int64_t pos = 1;
  EXPECT_EQ(DB_FINDEN(f, name, 1, pos), 1);
  pos = 0;  // counts as 1: still nothing to step to
  EXPECT_EQ(DB_FINDEN(f, name, 1, pos), 1);
  EXPECT_EQ(DB_AKTUELLER_EINTRAG.index, 0);
  EXPECT_EQ(read_file(f), b);
}

// Damaged and foreign files: readers find what they can, nothing crashes,
// and no operation changes the file.
TEST_F(RecordFile, BadFilesAreRefusedWithoutChangingThem) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    int read_status;       // DB_LESEN_I8 of entry "A"
    std::int64_t read_rows;
    int info_status;       // DB_OEFFNEN_INFO
  };
  const std::vector<raw_entry> five = {{"A", 2, 2, 5, 3, 1, 1}, {"B", 3, 3, 5, 0, 1, 1}, {"C", 4, 4, 5, 0, 1, 1},
                                       {"D", 5, 5, 5, 0, 1, 1}, {"E", 6, 6, 5, 0, 1, 1}};
  const Case cases[] = {
      {"directory record missing (header has more entries than the file holds)",
       [&](const std::string& f) {
         write_raw_db(f, 5, five);
         std::filesystem::resize_file(f, rec(8));  // cuts off the second directory record
       },
       0, 1, 0},
      {"file cut inside the data area",
       [&](const std::string& f) {
         write_raw_db(f, 5, five);
         std::filesystem::resize_file(f, rec(4) + 100);
       },
       0, 0, 0},
      {"header with more entries than the table holds",
       [&](const std::string& f) { write_raw_db(f, 5, five, 2001); }, 0, 0, 1},
      {"negative entry count", [&](const std::string& f) { write_raw_db(f, 5, five, -3); }, 0, 0, 1},
      {"overlapping runs",
       [&](const std::string& f) {
         auto e = five;
         e[1].first = 2;
         write_raw_db(f, 5, e);
       },
       0, 1, 0},
      {"entry larger than its run",
       [&](const std::string& f) {
         auto e = five;
         e[0].cols = 100;
         write_raw_db(f, 5, e);
       },
       1, 1, 0},
      {"run outside the data area",
       [&](const std::string& f) {
         auto e = five;
         e[0].first = 40;
         e[0].last = 41;
         write_raw_db(f, 5, e);
       },
       1, 1, 0},
      {"file shorter than its header (not an empty database)",
       [&](const std::string& f) {
         write_raw_db(f, 5, five);
         std::filesystem::resize_file(f, 100);
       },
       0, 0, 0},
      {"foreign text file",
       [&](const std::string& f) {
         std::string t(2000, 'x');
         write_file(f, bytes(t.begin(), t.end()));
       },
       0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string f = path("BAD.P64");
    c.make(f);
    const bytes before = read_file(f);
    std::vector<std::int64_t> v(4, -7);
    std::int64_t rows = -1, cols = -1, extra = -1;
    EXPECT_EQ(DB_LESEN_I8(f, "A", 4, rows, cols, extra, v), c.read_status);
    EXPECT_EQ(rows, c.read_rows);
    std::int64_t cap, n;
    double ver;
    EXPECT_EQ(DB_OEFFNEN_INFO(f, cap, n, ver), c.info_status);
    std::vector<std::int64_t> w = {1, 2};
    if (std::string(c.what) != "foreign text file") {
      // A foreign file is taken over by a write; a damaged one is not.
      EXPECT_EQ(DB_SCHREIBEN_I8(f, "NEU", 2, 2, 1, 0, w), 1);
      EXPECT_EQ(DB_SCHREIBEN_I8(f, "A", 2, 0, 1, 0, w), 1);
      DB_EXTRA_SETZEN(f, "B", 5);
    }
    EXPECT_EQ(read_file(f), before);
    std::filesystem::remove(f);
  }
}

TEST_F(RecordFile, ReadableEntriesOfATruncatedDirectoryStayReadable) {
  const std::string f = path("HALB.P64");
  write_raw_db(f, 5, {{"A", 2, 2, 5, 0, 1, 1}, {"B", 3, 3, 5, 0, 1, 1}, {"C", 4, 4, 5, 0, 1, 1},
                      {"D", 5, 5, 5, 0, 1, 1}, {"E", 6, 6, 5, 0, 1, 1}});
  std::filesystem::resize_file(f, rec(8));
  std::vector<std::int64_t> v(1);
  std::int64_t rows, cols, extra;
  ASSERT_EQ(DB_LESEN_I8(f, "D", 1, rows, cols, extra, v), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(static_cast<std::uint64_t>(v[0]), 0xABABABABABABABABull);
  ASSERT_EQ(DB_LESEN_I8(f, "E", 1, rows, cols, extra, v), 0);
  EXPECT_EQ(rows, 0);
}

TEST_F(RecordFile, FreeSlotNameBlankNamesAndBlankFileNamesAreRefused) {
  const std::string f = path("N.P64");
  std::vector<std::int64_t> v = {11};
  ASSERT_EQ(DB_SCHREIBEN_I8(f, "FIRST", 1, 1, 1, 0, v), 0);
  const bytes before = read_file(f);
  std::int64_t rows, cols, extra, typ;
  EXPECT_EQ(DB_SCHREIBEN_I8(f, kbase::db_free_name, 1, 1, 1, 0, v), 1);
  EXPECT_EQ(DB_LESEN_I8(f, "%_%_leer   ", 1, rows, cols, extra, v), 1);
  EXPECT_EQ(DB_EINTRAG_INFO(f, kbase::db_free_name, typ, rows, cols, extra), 1);
  EXPECT_EQ(DB_EXTRA_SETZEN(f, kbase::db_free_name, 3), 1);
  EXPECT_EQ(DB_EINTRAG_ANLEGEN(f, kbase::db_free_name, 8, 5, 0, 1, 1), 2);
  // A blank entry name would address entry 1 by position: refused.
  EXPECT_EQ(DB_SCHREIBEN_I8(f, "   ", 1, 1, 1, 0, v), 1);
  EXPECT_EQ(DB_SCHREIBEN_I8(f, "", 1, 0, 1, 0, v), 1);
  EXPECT_EQ(read_file(f), before);

  for (std::string_view blank : {std::string_view(""), std::string_view("    "), std::string_view(" x.P64")}) {
    rows = -1;
    EXPECT_EQ(DB_OEFFNEN(blank), 1);
    EXPECT_EQ(DB_LESEN_I8(blank, "FIRST", 1, rows, cols, extra, v), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(DB_SCHREIBEN_I8(blank, "FIRST", 1, 1, 1, 0, v), 1);
    std::int64_t cap, n;
    double ver;
    EXPECT_EQ(DB_OEFFNEN_INFO(blank, cap, n, ver), 1);
    EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, blank, "unknown", "o"), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(path(" x.P64")));
}

TEST_F(RecordFile, FailedAppendLeavesTheFileAsItWas) {
  const std::string f = path("FEHLER.P64");
  for (const char* n : {"A", "B", "C", "D", "E"}) ASSERT_EQ(put_records(f, n, 1), 0);
  const bytes before = read_file(f);
  struct Case { const char* what; std::int64_t budget; };
  // The data overwrite the old directory and fail; the directory behind the
  // new data fails; the header fails last.
  for (Case c : {Case{"data", 700}, Case{"directory", 4 * 512 + 100}, Case{"header", 6 * 512 + 100}}) {
    SCOPED_TRACE(c.what);
    kbase::unit_inject_write_fault(c.budget);
    EXPECT_EQ(put_records(f, "NEU", 4), 1);
    kbase::unit_inject_write_fault(-1);
    EXPECT_EQ(read_file(f), before);
  }
  // A new file stays empty when its first write fails.
  const std::string empty = path("LEER.P64");
  kbase::unit_inject_write_fault(100);
  EXPECT_EQ(put_records(empty, "A", 2), 1);
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);
  // A failure while filling a free slot: the directory is put back; only the
  // free record, which nothing reads, holds new bytes.
  std::vector<double> none(1);
  ASSERT_EQ(DB_SCHREIBEN_R8(f, "B", 1, 0, 1, 0, none), 0);
  const bytes freed = read_file(f);
  kbase::unit_inject_write_fault(512 + 100);
  EXPECT_EQ(put_records(f, "F", 1, 1000.0), 1);
  kbase::unit_inject_write_fault(-1);
  bytes after = read_file(f);
  ASSERT_EQ(after.size(), freed.size());
  bytes freed_cmp = freed;
  std::fill(after.begin() + static_cast<long>(rec(3)), after.begin() + static_cast<long>(rec(4)), 0);
  std::fill(freed_cmp.begin() + static_cast<long>(rec(3)), freed_cmp.begin() + static_cast<long>(rec(4)), 0);
  EXPECT_EQ(after, freed_cmp);
  load(f);
  EXPECT_EQ(DB_DATEI.n, 5);
  std::vector<double> got(64);
  std::int64_t rows, cols, extra;
  ASSERT_EQ(DB_LESEN_R8(f, "E", 64, rows, cols, extra, got), 0);
  EXPECT_EQ(got[63], 63.0);
}

TEST_F(RecordFile, CloseDeletesOrPrintsOnRequest) {
  const std::string f = path("DRUCK.P64");
  {
    rftest::bytes text;
    for (std::string line : {std::string("Zeile eins   "), std::string(""), std::string(100, 'y')}) {
      text.insert(text.end(), line.begin(), line.end());
      text.push_back('\n');
    }
    write_file(f, text);
  }
  static std::int64_t hook_unit = 0;
  kbase::db_print_services.druck_leer = [](std::int64_t& u) { hook_unit = u; };
  kbase::db_print_services.drucker = "";
  ASSERT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "old", "o"), 0);
  EXPECT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "PRINT"), 1);  // no printer configured
  kbase::db_print_services.drucker = path("drucker.txt");
  EXPECT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "print"), 0);
  EXPECT_EQ(hook_unit, kbase::db_print_unit);
  const bytes out = read_file(path("drucker.txt"));
  EXPECT_EQ(std::string(out.begin(), out.end()), "Zeile eins\n\n" + std::string(80, 'y') + "\n");
  EXPECT_FALSE(kbase::unit_connected(static_cast<int>(DB_EINHEIT)));
  EXPECT_TRUE(std::filesystem::exists(f));
  ASSERT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "old", "o"), 0);
  EXPECT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "DELETE      "), 0);
  EXPECT_FALSE(std::filesystem::exists(f));
  EXPECT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "DELETE"), 0);  // not connected
  kbase::db_print_services = kbase::db_print_services_t{};
}

TEST(RecordFileNames, DeviceNamesAreRecognisedCaseSensitively) {
  for (const char* d : {"con", "aux", "com1", "com2", "lpt1", "prn", "lpt2", "lpt3", "nul", "nul   "})
    EXPECT_EQ(GERAETENAME_TEST(d), -1) << d;
  for (const char* d : {"CON", "Nul", "com3", "prn.txt", " nul", ""}) EXPECT_EQ(GERAETENAME_TEST(d), 0) << d;
}

TEST_F(RecordFile, ConnectModesAndStatuses) {
  const std::string f = path("MODUS.P64");
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "unknown", "p"), 1);  // probe: missing
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "old", "o"), 1);
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "NEW", "O"), 0);
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "P", "P"), 0);  // probe: exists
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "new", "o"), 1);
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "OLD", "o"), 0);
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "scratch", "o"), 1);
  EXPECT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "old", "x"), 1);
  // Refused requests leave the connection made before alone.
  EXPECT_EQ(kbase::unit_record_length(static_cast<int>(DB_EINHEIT)), 512u);
}

TEST_F(RecordFile, EngineStepsCanBeCalledOneByOne) {
  const std::string f = path("SCHRITTE.P64");
  // Without a connected file there is nothing to write to.
  kbase::unit_close_all();
  EXPECT_EQ(DB_KOPF_LESEN(), 0);
  EXPECT_EQ(DB_KOPF_SCHREIBEN(), 1);
  ASSERT_EQ(DB_DATEI_OEFFNEN(DB_EINHEIT, f, "new", "o"), 0);
  EXPECT_EQ(DB_KOPF_LESEN(), 0);
  EXPECT_EQ(DB_DATEI.version, 15.0);
  ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
  ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "            "), 0);
  const bytes b = read_file(f);
  ASSERT_EQ(b.size(), 512u);
  EXPECT_EQ(i64_at(b, 0), 0);
  EXPECT_EQ(text_at(b, 40, 80), kbase::pad(kbase::db_title, 80));
  // Reserving, freeing and tidying by hand.
  ASSERT_EQ(DB_EINTRAG_ANLEGEN(f, "A", 600, 5, 0, 75, 1), 0);
  ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);  // every operation loads the directory anew
  ASSERT_EQ(DB_EINTRAG_ANLEGEN(f, "B", 8, 5, 0, 1, 1), 0);
  EXPECT_EQ(DB_AKTUELLER_EINTRAG.index, 2);
  EXPECT_EQ(DB_AKTUELLER_EINTRAG.wert(kbase::db_first), 4);
  std::int64_t k = 1;
  DB_EINTRAG_FREIGEBEN(k);
  EXPECT_EQ(kbase::trim_right(DB_DATEI.name(1)), kbase::db_free_name);
  kbase::put_fixed(DB_DATEI.name_ptr(1), kbase::db_name_length, "");
  DB_VERZEICHNIS_ORDNEN();  // the blank entry goes
  EXPECT_EQ(DB_DATEI.n, 1);
  EXPECT_EQ(kbase::trim_right(DB_DATEI.name(1)), "B");
  EXPECT_EQ(DB_AKTUELLER_EINTRAG.index, 1);
}

// Random damage to header and directory: no operation may crash or read
// outside its array, and a refused change leaves the file as it was.
TEST_F(RecordFile, RandomlyDamagedFilesAreHandledSafely) {
  const std::string good = path("GUT.P64");
  for (int i = 0; i < 9; ++i) ASSERT_EQ(put_records(good, "E" + std::to_string(i), 1 + i % 3, i), 0);
  const bytes clean = read_file(good);
  const std::size_t dir_start = rec(i64_at(clean, 8) + 2);
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 33;
  };
  const std::string f = path("KAPUTT.P64");
  for (int round = 0; round < 100; ++round) {
    bytes b = clean;
    const int flips = 1 + static_cast<int>(next() % 4);
    for (int k = 0; k < flips; ++k) {
      // Half of the damage hits the counts of the header, the rest the directory.
      const std::size_t at = next() % 2 ? next() % 32 : dir_start + next() % (b.size() - dir_start);
      b[at] = static_cast<unsigned char>(next());
    }
    if (next() % 5 == 0) b.resize(next() % b.size());
    write_file(f, b);
    std::vector<double> v(3 * 64 + 1, -1.0);
    std::int64_t rows, cols, extra, cap, n;
    double ver;
    for (int i = 0; i < 9; ++i) DB_LESEN_R8(f, "E" + std::to_string(i), 3 * 64, rows, cols, extra, v);
    DB_OEFFNEN_INFO(f, cap, n, ver);
    std::string name(80, ' ');
    std::int64_t pos = 1;
    for (int k = 0; k < 20 && DB_FINDEN(f, name, 1, pos) == 0; ++k) name.assign(80, ' ');
    const bytes before = read_file(f);
    std::vector<double> w(64, 2.0);
    if (DB_SCHREIBEN_R8(f, "NEU", 64, 64, 1, 0, w) != 0) {
      EXPECT_EQ(read_file(f), before) << round;
    }
    kbase::unit_close_all();
  }
}

namespace {

// The directory is kept between operations while the file stays as it was;
// a change by another process, or by a plain rewrite of the file, is seen
// at the next operation, and the kept directory gives the same bytes as a
// fresh load would.
TEST_F(RecordFile, KeptDirectoryFollowsChangesByOthers) {
  const std::string f = path("P.P64");
  std::vector<std::int64_t> a(40, 7);
  for (int k = 1; k <= 9; ++k) ASSERT_EQ(DB_SCHREIBEN_I8(f, "E" + std::to_string(k), 40, 40, 1, k, a), 0);
  std::int64_t extra = 0;
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E5", extra), 0);
  ASSERT_EQ(extra, 5);
  // Another process changes one directory value: same size, same header.
  ASSERT_TRUE(anderer_prozess([&] { return DB_EXTRA_SETZEN(f, "E5", 55); }));
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E5", extra), 0);
  EXPECT_EQ(extra, 55);
  // The file put back byte for byte by a plain write.
  const bytes vorher = read_file(f);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E5", 66), 0);
  write_file(f, vorher);
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E5", extra), 0);
  EXPECT_EQ(extra, 55);
  // Writes through the kept directory give the bytes of writes that load it
  // each time (a copy of the file never loaded before).
  const std::string g = path("Q.P64");
  write_file(g, vorher);
  for (const std::string& d : {f, g}) {
    ASSERT_EQ(DB_SCHREIBEN_I8(d, "E3", 40, 20, 1, 3, a), 0);
    ASSERT_EQ(DB_SCHREIBEN_I8(d, "E10", 40, 40, 1, 10, a), 0);
    ASSERT_EQ(DB_EXTRA_SETZEN(d, "E7", 77), 0);
  }
  write_file(path("R.P64"), vorher);
  for (const char* n : {"E3", "E10", "E7"}) {
    // R: each operation on a file just written by a plain write.
    const std::string r = path("R.P64");
    const bytes jetzt = read_file(r);
    write_file(r, jetzt);
    if (std::string(n) == "E3") { ASSERT_EQ(DB_SCHREIBEN_I8(r, n, 40, 20, 1, 3, a), 0); }
    if (std::string(n) == "E10") { ASSERT_EQ(DB_SCHREIBEN_I8(r, n, 40, 40, 1, 10, a), 0); }
    if (std::string(n) == "E7") { ASSERT_EQ(DB_EXTRA_SETZEN(r, n, 77), 0); }
  }
  EXPECT_EQ(read_file(f), read_file(path("R.P64")));
  EXPECT_EQ(read_file(g), read_file(path("R.P64")));
}

// A header write through the kept directory encodes only the entries that
// differ from it, also when the table was changed directly, and still
// leaves the bytes of a whole encoding: the rest of the last directory
// record zero even where the file held other bytes there.
TEST_F(RecordFile, KeptDirectoryWriteGivesTheBytesOfAWholeEncoding) {
  std::vector<raw_entry> e;
  for (std::int64_t i = 1; i <= 9; ++i) e.push_back({"E" + std::to_string(i), 1 + i, 1 + i, 4, i, 1, 1});
  const std::string f = path("K.P64");
  write_raw_db(f, 9, e);
  bytes b = read_file(f);
  std::fill(b.begin() + static_cast<long>(rec(9 + 4) + 128), b.end(), 0x5A);  // behind entry 9
  write_file(f, b);
  load(f);
  ASSERT_EQ(DB_DATEI.n, 9);
  std::int64_t extra = 0;
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E2", 22), 0);
  // The table changed in memory (entry 6 of record 2), then written.
  ASSERT_EQ(DB_OEFFNEN(f), 0);
  DB_DATEI.wert(6, kbase::db_extra) = 66;
  ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
  ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "            "), 0);
  e[1].extra = 22;
  e[5].extra = 66;
  write_raw_db(path("SOLL.P64"), 9, e);
  EXPECT_EQ(read_file(f), read_file(path("SOLL.P64")));
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E6", extra), 0);
  EXPECT_EQ(extra, 66);
  // Unchanged: nothing to write, the bytes stay.
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E6", 66), 0);
  EXPECT_EQ(read_file(f), read_file(path("SOLL.P64")));
}

// Connecting and writing look only at the blocks of the directory that were
// written since it was last matched with the kept copy. Each kind of writer
// of the table (direct value and name writes as callers and tests make
// them, the typed routines, the engine's reservation, freeing, tidying and
// growth) must reach the file byte for byte, in any block, after the kept
// directory served an earlier operation; a change left in the table without
// a write is taken back at the next connection.
TEST_F(RecordFile, EveryWriterOfTheTableReachesTheFile) {
  static constexpr std::int64_t n = 300;  // five blocks of the change marks
  std::vector<raw_entry> basis;
  for (std::int64_t i = 1; i <= n; ++i) basis.push_back({"E" + std::to_string(i), 1 + i, 1 + i, 4, i, 1, 1});
  auto oeffnen = [](const std::string& f) {
    ASSERT_EQ(DB_OEFFNEN(f), 0);
    ASSERT_EQ(DB_DATEI.n, n);
  };
  auto schreiben = [](const std::string& f) {
    ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
    ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "            "), 0);
  };
  struct fall {
    const char* was;
    std::function<void(std::vector<raw_entry>&)> soll;  // the expected directory
    std::function<void(const std::string&)> tun;
    std::vector<raw_entry> datei = {};                   // the file at the start, when not the base
  };
  const std::vector<fall> faelle = {
      {"value written directly",
       [](auto& e) { e[149].extra = 1500, e[299].rows = 0; },
       [&](const std::string& f) {
         oeffnen(f);
         DB_DATEI.wert(150, kbase::db_extra) = 1500;
         DB_DATEI.wert(300, kbase::db_rows) = 0;
         schreiben(f);
       }},
      {"name written directly",
       [](auto& e) { e[199].name = "NEU"; },
       [&](const std::string& f) {
         oeffnen(f);
         kbase::put_fixed(DB_DATEI.name_ptr(200), kbase::db_name_length, "NEU");
         schreiben(f);
       }},
      {"typed routine", [](auto& e) { e[279].extra = 28; }, [](const std::string& f) {
         ASSERT_EQ(DB_EXTRA_SETZEN(f, "E280", 28), 0);
       }},
      {"reservation of the same size",
       [](auto& e) { e[259].type = 5, e[259].extra = 9, e[259].rows = 2, e[259].cols = 3; },
       [&](const std::string& f) {
         ASSERT_EQ(DB_EINTRAG_ANLEGEN(f, "E260", 48, 5, 9, 2, 3), 0);
         schreiben(f);
       }},
      {"entry freed",
       [](auto& e) { e[69].name = std::string(kbase::db_free_name); },
       [&](const std::string& f) {
         oeffnen(f);
         std::int64_t k = 70;
         DB_EINTRAG_FREIGEBEN(k);
         schreiben(f);
       }},
      {"directory put in order", [](auto&) {},
       [&](const std::string& f) {
         oeffnen(f);
         DB_VERZEICHNIS_ORDNEN();
         schreiben(f);
       },
       [&] {
         auto e = basis;
         std::swap(e[140], e[290]);
         return e;
       }()},
      {"directory grown directly",
       [](auto& e) { e.push_back({"X", n + 2, n + 2, 4, 0, 1, 1}); },
       [&](const std::string& f) {
         oeffnen(f);
         const std::int64_t k = ++DB_DATEI.n, r = ++DB_DATEI.l + 1;
         kbase::put_fixed(DB_DATEI.name_ptr(k), kbase::db_name_length, "X");
         const std::int64_t w[6] = {r, r, 4, 0, 1, 1};
         for (int c = 1; c <= 6; ++c) DB_DATEI.wert(k, c) = w[c - 1];
         schreiben(f);
       }},
      {"change left in the table is taken back", [](auto&) {},
       [&](const std::string& f) {
         oeffnen(f);
         DB_DATEI.wert(180, kbase::db_extra) = 999;
         kbase::put_fixed(DB_DATEI.name_ptr(240), kbase::db_name_length, "WEG");
         ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "            "), 0);
         std::int64_t extra = 0;
         ASSERT_EQ(DB_EXTRA_LESEN(f, "E180", extra), 0);
         EXPECT_EQ(extra, 180);
         ASSERT_EQ(DB_EXTRA_LESEN(f, "E240", extra), 0);
         oeffnen(f);
         DB_DATEI.wert(2, kbase::db_extra) = 2;  // a write elsewhere, same value
         schreiben(f);
       }},
  };
  for (const fall& c : faelle) {
    SCOPED_TRACE(c.was);
    const std::string f = path("W.P64");
    const std::vector<raw_entry> start = c.datei.empty() ? basis : c.datei;
    write_raw_db(f, n, start);
    load(f);
    // The kept directory serves an operation first.
    ASSERT_EQ(DB_EXTRA_SETZEN(f, "E1", 1), 0);
    c.tun(f);
    std::vector<raw_entry> soll = basis;
    c.soll(soll);
    const std::int64_t l = static_cast<std::int64_t>(soll.size()) > n ? n + 1 : n;
    write_raw_db(path("SOLL.P64"), l, soll);
    bytes ist = read_file(f), erwartet = read_file(path("SOLL.P64"));
    if (l > n) {
      // The grown entry's data record is new in the file: as it was there.
      const std::size_t a = rec(n + 2);
      std::copy(ist.begin() + static_cast<long>(a), ist.begin() + static_cast<long>(a + kbase::db_record_bytes),
                erwartet.begin() + static_cast<long>(a));
    }
    ASSERT_EQ(ist.size(), erwartet.size());
    const auto wo = std::mismatch(ist.begin(), ist.end(), erwartet.begin());
    EXPECT_TRUE(wo.first == ist.end()) << "first differing byte at " << (wo.first - ist.begin());
  }
}

// The name index of the loaded directory gives after every kind of writer
// what a scan of the table gives: exact lookups from every position (names
// that differ only in trailing blanks, a name held twice, absent names), the
// free slots, the neighbours by record, and whether tidying has work.
TEST_F(RecordFile, NameIndexAnswersAsAScanDoes) {
  using kbase::detail::current_format;
  static constexpr std::int64_t n = 300;  // five blocks of the change marks
  std::vector<raw_entry> basis;
  for (std::int64_t i = 1; i <= n; ++i) basis.push_back({"E" + std::to_string(i), 1 + i, 1 + i, 4, i, 1, 1});
  basis[9].name = basis[39].name = basis[40].name = std::string(kbase::db_free_name);  // 41 next to 40
  basis[199].name = "E5";   // the same name as entry 5
  basis[249].name = "E 7";  // a blank inside
  const std::string f = path("I.P64");

  // A scan of the table, as the engine did it before it kept the index.
  auto pruefen = [&](const char* wann) {
    SCOPED_TRACE(wann);
    const DB_DATEI_t& d = DB_DATEI;
    const auto& x = kbase::detail::index_now<current_format>();
    std::vector<std::string> namen = {"FEHLT", "E", "E 7 ", "E5  ", std::string(kbase::db_free_name), ""};
    for (std::int64_t i = 1; i <= d.n; ++i) namen.emplace_back(kbase::trim_right(d.name(i)));
    for (const std::string& nm : namen) {
      for (std::int64_t von : {std::int64_t{0}, std::int64_t{1}, std::int64_t{6}, std::int64_t{150}, d.n, d.n + 1}) {
        std::int64_t soll = 0;
        for (std::int64_t i = std::max<std::int64_t>(von, 1); i <= d.n && soll == 0; ++i)
          if (kbase::equal_blank(d.name(i), nm)) soll = i;
        ASSERT_EQ(x.first_named(kbase::trim_right(nm), von), soll) << '"' << nm << "\" from " << von;
      }
    }
    std::vector<std::int64_t> frei;
    for (std::int64_t i = 1; i <= d.n; ++i)
      if (kbase::equal_blank(d.name(i), kbase::db_free_name)) frei.push_back(i);
    EXPECT_EQ(x.named(kbase::db_free_name), frei);
    for (std::int64_t k = 1; k <= d.n; ++k) {
      for (std::int64_t r : {d.wert(k, 1) - 1, d.wert(k, 2) + 1}) {
        std::int64_t bis = 0, ab = 0;
        for (std::int64_t j = d.n; j >= 1; --j) {
          if (j != k && d.wert(j, 2) == r) bis = j;
          if (j != k && d.wert(j, 1) == r) ab = j;
        }
        ASSERT_EQ(x.first_ending_at(r, k), bis) << "entry " << k << " record " << r;
        ASSERT_EQ(x.first_starting_at(r, k), ab) << "entry " << k << " record " << r;
      }
    }
    bool ordnung = true;
    for (std::int64_t i = 1; i <= d.n; ++i)
      ordnung = ordnung && kbase::used_length(d.name(i)) > 0 && !(d.wert(i, 1) <= 0 && d.wert(i, 2) <= 0) &&
                (i == 1 || d.wert(i, 1) >= d.wert(i - 1, 1));
    EXPECT_EQ(x.in_order(), ordnung);
  };
  auto oeffnen = [&] { ASSERT_EQ(DB_OEFFNEN(f), 0); };
  auto schliessen = [&] { ASSERT_EQ(DB_SCHLIESSEN(DB_EINHEIT, f, "            "), 0); };

  struct fall {
    const char* was;
    std::function<void()> tun;
  };
  const std::vector<fall> faelle = {
      {"loaded", [&] { oeffnen(); }},
      {"value written directly", [&] { oeffnen(), DB_DATEI.wert(150, kbase::db_first) = 1; }},
      {"name written directly, then one differing in a trailing blank only",
       [&] {
         oeffnen();
         kbase::put_fixed(DB_DATEI.name_ptr(70), kbase::db_name_length, "E9");
         kbase::put_fixed(DB_DATEI.name_ptr(71), kbase::db_name_length, "E9 ");
       }},
      {"typed routine", [&] { ASSERT_EQ(DB_EXTRA_SETZEN(f, "E280", 28), 0); }},
      {"reservation of the same size",
       [&] {
         ASSERT_EQ(DB_EINTRAG_ANLEGEN(f, "E260", 48, 5, 9, 2, 3), 0);
         ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
       }},
      {"reservation of another size (freed, then a free slot or the end)",
       [&] {
         ASSERT_EQ(DB_EINTRAG_ANLEGEN(f, "E120", 3 * 512, 4, 0, 192, 1), 0);
         ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
       }},
      {"reservation of a new name: the directory grows",
       [&] {
         ASSERT_EQ(DB_EINTRAG_ANLEGEN(f, "NEU", 512, 4, 0, 64, 1), 0);
         ASSERT_EQ(DB_KOPF_SCHREIBEN(), 0);
       }},
      {"entry freed beside free slots (merged, entries removed)",
       [&] {
         oeffnen();
         std::int64_t k = 42;
         DB_EINTRAG_FREIGEBEN(k);
       }},
      {"entry deleted by tidying (blank name)",
       [&] {
         oeffnen();
         kbase::put_fixed(DB_DATEI.name_ptr(3), kbase::db_name_length, "");
         DB_VERZEICHNIS_ORDNEN();
       }},
      {"directory put in order",
       [&] {
         oeffnen();
         std::swap(basis[140], basis[290]);
         write_raw_db(f, n, basis);
         load(f);
         oeffnen();
         DB_VERZEICHNIS_ORDNEN();
       }},
      {"directory grown directly",
       [&] {
         oeffnen();
         const std::int64_t k = ++DB_DATEI.n;
         kbase::put_fixed(DB_DATEI.name_ptr(k), kbase::db_name_length, "X");
         for (int c = 1; c <= 6; ++c) DB_DATEI.wert(k, c) = c == 1 || c == 2 ? ++DB_DATEI.l + 1 : 0;
       }},
      {"count lowered directly", [&] { oeffnen(), DB_DATEI.n -= 70; }},
      {"changes taken back on connecting",
       [&] {
         oeffnen();
         kbase::put_fixed(DB_DATEI.name_ptr(240), kbase::db_name_length, "WEG");
         DB_DATEI.n -= 5;
         schliessen();
         oeffnen();
       }},
      {"another file loaded", [&] {
         std::vector<raw_entry> andere(basis.begin(), basis.begin() + 90);
         for (auto& e : andere) e.name += "B";
         write_raw_db(path("B.P64"), n, andere);
         ASSERT_EQ(DB_OEFFNEN(path("B.P64")), 0);
       }},
  };
  write_raw_db(f, n, basis);
  for (const fall& c : faelle) {
    c.tun();
    pruefen(c.was);
    schliessen();
    load(f);
    pruefen(c.was);
  }
}

// The directory kept during a change that was then committed whole stands
// for the file as the commit left it, and no longer once another process
// wrote the file (same size, same header).
TEST_F(RecordFile, KeptDirectoryOfACommittedChange) {
  const std::string f = path("J.P64");
  std::vector<std::int64_t> a(40, 7);
  for (int k = 1; k <= 5; ++k) ASSERT_EQ(DB_SCHREIBEN_I8(f, "E" + std::to_string(k), 40, 40, 1, k, a), 0);
  ASSERT_EQ(kbase::journal_begin(f), 0);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E1", 11), 0);
  ASSERT_EQ(kbase::journal_commit(), 0);
  std::int64_t extra = 0;
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E1", extra), 0);
  EXPECT_EQ(extra, 11);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E3", 33), 0);
  ASSERT_TRUE(anderer_prozess([&] { return DB_EXTRA_SETZEN(f, "E2", 22); }));
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E2", extra), 0);
  EXPECT_EQ(extra, 22);
  // Committed again with nothing to write; then another process.
  ASSERT_EQ(kbase::journal_begin(f), 0);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E2", 22), 0);
  ASSERT_EQ(kbase::journal_commit(), 0);
  ASSERT_TRUE(anderer_prozess([&] { return DB_EXTRA_SETZEN(f, "E4", 44); }));
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E4", extra), 0);
  EXPECT_EQ(extra, 44);
  for (const auto& [n, v] : {std::pair{"E1", 11}, {"E2", 22}, {"E3", 33}, {"E5", 5}}) {
    ASSERT_EQ(DB_EXTRA_LESEN(f, n, extra), 0);
    EXPECT_EQ(extra, v) << n;
  }
  // Seen from within the next change: the copy of the committed change
  // serves while the file is as the commit left it, and not once another
  // process wrote it in between.
  ASSERT_EQ(kbase::journal_begin(f), 0);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E5", 55), 0);
  ASSERT_EQ(kbase::journal_commit(), 0);
  ASSERT_EQ(kbase::journal_begin(f), 0);
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E5", extra), 0);
  EXPECT_EQ(extra, 55);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E4", 40), 0);
  ASSERT_EQ(kbase::journal_commit(), 0);
  ASSERT_TRUE(anderer_prozess([&] { return DB_EXTRA_SETZEN(f, "E3", 30); }));
  ASSERT_EQ(kbase::journal_begin(f), 0);
  ASSERT_EQ(DB_EXTRA_LESEN(f, "E3", extra), 0);
  EXPECT_EQ(extra, 30);
  ASSERT_EQ(DB_EXTRA_SETZEN(f, "E1", 10), 0);
  ASSERT_EQ(kbase::journal_commit(), 0);
  for (const auto& [n, v] : {std::pair{"E1", 10}, {"E3", 30}, {"E4", 40}, {"E5", 55}}) {
    ASSERT_EQ(DB_EXTRA_LESEN(f, n, extra), 0);
    EXPECT_EQ(extra, v) << n;
  }
}

}  // namespace
