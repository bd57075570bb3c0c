#include "core/base/units.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "recfile_testutil.h"
#include "tests/dateigrenze.h"

using namespace rftest;

namespace {

class Units : public TempDir {};

kbase::unit_options direct(std::size_t recl, kbase::unit_status st = kbase::unit_status::unknown) {
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.record_length = recl;
  o.status = st;
  return o;
}

kbase::unit_options sequential(kbase::unit_status st = kbase::unit_status::unknown, bool append = false) {
  kbase::unit_options o;
  o.status = st;
  o.append = append;
  return o;
}

std::string contents(const std::string& p) {
  bytes b = read_file(p);
  return std::string(b.begin(), b.end());
}

}  // namespace

TEST_F(Units, DirectAccessByRecordNumber) {
  const std::string f = path("direkt.dat");
  ASSERT_EQ(kbase::unit_open(18, f, direct(16)), 0);
  EXPECT_TRUE(kbase::unit_connected(18));
  EXPECT_EQ(kbase::unit_kind(18), kbase::unit_access::direct);
  const char rec3[] = "dritter";
  ASSERT_EQ(kbase::unit_write_records(18, 3, rec3, 7), 0);  // padded to the record's end
  EXPECT_EQ(kbase::unit_file_size(18), 48);
  const char two[] = "0123456789abcdefXYZ";
  ASSERT_EQ(kbase::unit_write_records(18, 1, two, 19), 0);  // spans records 1 and 2
  char got[16];
  ASSERT_EQ(kbase::unit_read_records(18, 3, got, 16), 0);
  EXPECT_EQ(std::string(got, 16), std::string("dritter") + std::string(9, '\0'));
  ASSERT_EQ(kbase::unit_read_records(18, 2, got, 3), 0);
  EXPECT_EQ(std::string(got, 3), "XYZ");
  EXPECT_EQ(kbase::unit_read_records(18, 4, got, 1), 1);   // behind the end
  EXPECT_EQ(kbase::unit_read_records(18, 3, got, 17), 1);  // short read
  EXPECT_EQ(kbase::unit_read_records(18, 0, got, 1), 1);
  EXPECT_EQ(kbase::unit_read_records(18, INT64_MAX, got, 1), 1);
  EXPECT_EQ(kbase::unit_of_file(f), 18);
  ASSERT_EQ(kbase::unit_close(18), 0);
  EXPECT_FALSE(kbase::unit_connected(18));
  EXPECT_EQ(kbase::unit_close(18), 0);
  EXPECT_EQ(std::filesystem::file_size(f), 48u);
}

TEST_F(Units, StatusesDecideWhetherTheFileMustExist) {
  const std::string f = path("s.txt");
  EXPECT_EQ(kbase::unit_open(7, f, sequential(kbase::unit_status::old_file)), 1);
  EXPECT_FALSE(std::filesystem::exists(f));
  ASSERT_EQ(kbase::unit_open(7, f, sequential(kbase::unit_status::new_file)), 0);
  ASSERT_EQ(kbase::unit_write_line(7, "eins"), 0);
  ASSERT_EQ(kbase::unit_close(7), 0);
  EXPECT_EQ(kbase::unit_open(7, f, sequential(kbase::unit_status::new_file)), 1);
  ASSERT_EQ(kbase::unit_open(7, f, sequential(kbase::unit_status::replace)), 0);
  ASSERT_EQ(kbase::unit_close(7), 0);
  EXPECT_EQ(std::filesystem::file_size(f), 0u);
  ASSERT_EQ(kbase::unit_open(7, "", sequential(kbase::unit_status::scratch)), 0);
  ASSERT_EQ(kbase::unit_write_line(7, "weg"), 0);
  ASSERT_EQ(kbase::unit_rewind(7), 0);
  std::string line;
  ASSERT_EQ(kbase::unit_read_line(7, line), kbase::line_result::ok);
  EXPECT_EQ(line, "weg");
  ASSERT_EQ(kbase::unit_close(7), 0);
  // Bad requests.
  EXPECT_EQ(kbase::unit_open(0, f, sequential()), 1);
  EXPECT_EQ(kbase::unit_open(kbase::max_unit + 1, f, sequential()), 1);
  EXPECT_EQ(kbase::unit_open(7, "   ", sequential()), 1);
  EXPECT_EQ(kbase::unit_open(7, f, direct(0)), 1);
  EXPECT_EQ(kbase::unit_open(7, dir_, sequential()), 1);  // a folder
  kbase::unit_status st;
  EXPECT_TRUE(kbase::parse_unit_status("OLD  ", st));
  EXPECT_EQ(st, kbase::unit_status::old_file);
  EXPECT_FALSE(kbase::parse_unit_status("alt", st));
}

TEST_F(Units, SequentialLinesReadWriteRewindAndBackspace) {
  const std::string f = path("zeilen.txt");
  write_file(f, to_bytes("erste\r\nzweite\n\ndritte ohne Ende"));
  ASSERT_EQ(kbase::unit_open(12, f, sequential(kbase::unit_status::old_file)), 0);
  std::string line;
  std::vector<std::string> got;
  while (kbase::unit_read_line(12, line) == kbase::line_result::ok) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"erste", "zweite", "", "dritte ohne Ende"}));
  EXPECT_EQ(kbase::unit_read_line(12, line), kbase::line_result::end_of_file);
  ASSERT_EQ(kbase::unit_rewind(12), 0);
  ASSERT_EQ(kbase::unit_read_line(12, line), kbase::line_result::ok);
  ASSERT_EQ(kbase::unit_read_line(12, line), kbase::line_result::ok);
  ASSERT_EQ(kbase::unit_backspace(12), 0);
  ASSERT_EQ(kbase::unit_read_line(12, line), kbase::line_result::ok);
  EXPECT_EQ(line, "zweite");
  // Writing after reading makes the written line the last one.
  ASSERT_EQ(kbase::unit_write_line(12, "neu"), 0);
  ASSERT_EQ(kbase::unit_close(12), 0);
  EXPECT_EQ(contents(f), "erste\r\nzweite\nneu\n");
  // Appending keeps what is there.
  ASSERT_EQ(kbase::unit_open(12, f, sequential(kbase::unit_status::old_file, true)), 0);
  ASSERT_EQ(kbase::unit_write_line(12, kbase::L1("Größe")), 0);
  ASSERT_EQ(kbase::unit_close(12), 0);
  EXPECT_EQ(contents(f), "erste\r\nzweite\nneu\nGr\xF6\xDF" "e\n");
  // Long lines cross the read-ahead.
  const std::string longline(200000, 'x');
  ASSERT_EQ(kbase::unit_open(12, f, sequential(kbase::unit_status::replace)), 0);
  ASSERT_EQ(kbase::unit_write_line(12, longline), 0);
  ASSERT_EQ(kbase::unit_write_line(12, "kurz"), 0);
  ASSERT_EQ(kbase::unit_rewind(12), 0);
  ASSERT_EQ(kbase::unit_read_line(12, line), kbase::line_result::ok);
  EXPECT_EQ(line, longline);
  ASSERT_EQ(kbase::unit_read_line(12, line), kbase::line_result::ok);
  EXPECT_EQ(line, "kurz");
  ASSERT_EQ(kbase::unit_close(12), 0);
}

TEST_F(Units, ReconnectingAUnitClosesTheFileBefore) {
  const std::string a = path("a.txt"), b = path("b.txt");
  ASSERT_EQ(kbase::unit_open(3, a, sequential()), 0);
  ASSERT_EQ(kbase::unit_write_line(3, "in a"), 0);
  ASSERT_EQ(kbase::unit_open(3, b, sequential()), 0);  // flushes and closes a
  EXPECT_EQ(contents(a), "in a\n");
  EXPECT_EQ(kbase::unit_of_file(a), 0);
  EXPECT_EQ(kbase::unit_of_file(b), 3);
  ASSERT_EQ(kbase::unit_close(3, true), 0);
  EXPECT_FALSE(std::filesystem::exists(b));
}

TEST_F(Units, ReadOnlyConnectionRefusesWrites) {
  const std::string f = path("nur_lesen.dat");
  write_file(f, bytes(32, 7));
  kbase::unit_options o = direct(16, kbase::unit_status::old_file);
  o.read_only = true;
  ASSERT_EQ(kbase::unit_open(18, f, o), 0);
  unsigned char got[16];
  EXPECT_EQ(kbase::unit_read_records(18, 2, got, 16), 0);
  EXPECT_EQ(kbase::unit_write_records(18, 1, got, 16), 1);
  EXPECT_EQ(kbase::unit_truncate(18, 0), 1);
  ASSERT_EQ(kbase::unit_close(18), 0);
  EXPECT_EQ(read_file(f), bytes(32, 7));
}

// The bytes ahead of a sequential file's read position seen at once: at
// least as many as asked for (a prefix of the rest of the file), all of the
// rest where more are asked for than the file holds, with its CR LF and a
// last line without LF as they stand; the position stays until unit_skip
// moves it, and the next line read then starts behind the skipped bytes.
// More than one read-ahead comes whole; at the end there are none.
TEST_F(Units, BytesAheadAndSkippingThem) {
  const std::string f = path("rest.txt");
  std::string text = "eins\r\nzwei\ndrei\r\n\nvier";
  const std::string lang(150000, 'y');
  text += "\n" + lang + "\nfuenf ohne Ende";
  write_file(f, to_bytes(text));
  ASSERT_EQ(kbase::unit_open(14, f, sequential(kbase::unit_status::old_file)), 0);
  std::string line;
  std::string_view v;
  // The bytes ahead from byte `ab` of the file on, n of them asked for.
  auto voraus = [&](std::size_t ab, std::size_t n) {
    SCOPED_TRACE(std::to_string(ab) + " + " + std::to_string(n));
    ASSERT_EQ(kbase::unit_read_ahead(14, n, v), 0);
    EXPECT_GE(v.size(), std::min(n, text.size() - ab));
    EXPECT_EQ(v, std::string_view(text).substr(ab, v.size()));
  };
  // Before any line: some bytes, then the whole file.
  voraus(0, 3);
  voraus(0, 1u << 20);
  EXPECT_EQ(v, text);
  ASSERT_EQ(kbase::unit_read_line(14, line), kbase::line_result::ok);
  EXPECT_EQ(line, "eins");
  voraus(6, 4);
  voraus(6, text.size());
  EXPECT_EQ(v.size(), text.size() - 6);
  // Looking does not move: the next line is the second.
  ASSERT_EQ(kbase::unit_read_line(14, line), kbase::line_result::ok);
  EXPECT_EQ(line, "zwei");
  // Skip "drei\r\n" and the blank line: reading goes on at "vier".
  ASSERT_EQ(kbase::unit_skip(14, 7), 0);
  voraus(18, 5);
  ASSERT_EQ(kbase::unit_read_line(14, line), kbase::line_result::ok);
  EXPECT_EQ(line, "vier");
  // The long line and the last line without LF, whole, across the read-ahead.
  voraus(23, lang.size() + 100);
  EXPECT_EQ(v, lang + "\nfuenf ohne Ende");
  ASSERT_EQ(kbase::unit_skip(14, lang.size() + 1), 0);
  voraus(24 + lang.size(), 1000);
  EXPECT_EQ(v, "fuenf ohne Ende");
  ASSERT_EQ(kbase::unit_read_line(14, line), kbase::line_result::ok);
  EXPECT_EQ(line, "fuenf ohne Ende");
  // At the end: no bytes ahead, and the end of the file for the next line.
  ASSERT_EQ(kbase::unit_read_ahead(14, 10, v), 0);
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(kbase::unit_read_line(14, line), kbase::line_result::end_of_file);
  // Back to the start: the bytes ahead are the file's first again, and
  // skipping the first two lines reads the third.
  ASSERT_EQ(kbase::unit_rewind(14), 0);
  voraus(0, 8);
  ASSERT_EQ(kbase::unit_skip(14, 11), 0);
  ASSERT_EQ(kbase::unit_read_line(14, line), kbase::line_result::ok);
  EXPECT_EQ(line, "drei");
  ASSERT_EQ(kbase::unit_close(14), 0);
}

// Lines written and then the bytes ahead: the written lines are in the
// file before they are taken; reading ahead and skipping on a unit not
// connected or of direct access fail and give an empty view.
TEST_F(Units, BytesAheadAfterWritingAndWhereThereAreNone) {
  const std::string f = path("geschrieben.txt");
  ASSERT_EQ(kbase::unit_open(15, f, sequential(kbase::unit_status::replace)), 0);
  ASSERT_EQ(kbase::unit_write_line(15, "a 1"), 0);
  ASSERT_EQ(kbase::unit_write_line(15, "b 2"), 0);
  ASSERT_EQ(kbase::unit_rewind(15), 0);
  std::string_view v;
  ASSERT_EQ(kbase::unit_read_ahead(15, 100, v), 0);
  EXPECT_EQ(v, "a 1\nb 2\n");
  std::string line;
  ASSERT_EQ(kbase::unit_read_line(15, line), kbase::line_result::ok);
  ASSERT_EQ(kbase::unit_read_ahead(15, 100, v), 0);
  EXPECT_EQ(v, "b 2\n");
  ASSERT_EQ(kbase::unit_close(15), 0);

  v = "nicht leer";
  EXPECT_EQ(kbase::unit_read_ahead(15, 10, v), 1);
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(kbase::unit_skip(15, 1), 1);
  ASSERT_EQ(kbase::unit_open(18, path("direkt_rest.dat"), direct(16)), 0);
  ASSERT_EQ(kbase::unit_write_records(18, 1, "0123456789abcdef", 16), 0);
  v = "nicht leer";
  EXPECT_EQ(kbase::unit_read_ahead(18, 10, v), 1);
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(kbase::unit_skip(18, 4), 1);
  ASSERT_EQ(kbase::unit_close(18), 0);
}

// A unit written whole replaces its file only when it is closed after
// writes that all went through: while it is written the old file stays as it
// was; a write past a size limit (sequential or direct), a close that gives
// the unit up, and the end of the run leave the old file byte for byte and
// no temporary file; the reason of a failed write comes back from the flush
// and from the close.
TEST_F(Units, WholeUnitReplacesItsFileOnlyWhenEveryWriteWentThrough) {
  enum class Ende { schliessen, aufgeben, alle };
  const struct {
    const char* name;
    kbase::unit_access art;
    bool grenze;
    Ende ende;
    bool ersetzt;
    bool flush = true;  // written out before the close (else the close does it)
  } faelle[] = {
      {"ganz", kbase::unit_access::sequential, false, Ende::schliessen, true},
      {"ganz_direkt", kbase::unit_access::direct, false, Ende::schliessen, true},
      {"grenze", kbase::unit_access::sequential, true, Ende::schliessen, false},
      {"grenze_beim_schliessen", kbase::unit_access::sequential, true, Ende::schliessen, false, false},
      {"grenze_direkt", kbase::unit_access::direct, true, Ende::schliessen, false},
      {"aufgegeben", kbase::unit_access::sequential, false, Ende::aufgeben, false},
      {"laufende", kbase::unit_access::sequential, false, Ende::alle, false},
  };
  const std::string f = path("LISTE.TXT"), alt = "ALT\n", zeile(40, 'z');
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::ofstream(f, std::ios::binary | std::ios::trunc) << alt;
    kbase::unit_options o = fall.art == kbase::unit_access::direct ? direct(41, kbase::unit_status::replace)
                                                                  : sequential(kbase::unit_status::replace);
    o.whole = true;
    ASSERT_EQ(kbase::unit_open(21, f, o), 0);
    EXPECT_EQ(kbase::unit_of_file(f), 21);
    int r = -1, flush = -1, grund = 0, flushgrund = 0;
    const auto schreiben = [&] {
      for (int k = 1; k <= 200; ++k) {
        if (fall.art == kbase::unit_access::direct)
          (void)kbase::unit_write_records(21, k, zeile.data(), zeile.size());
        else
          (void)kbase::unit_write_line(21, zeile);
      }
      errno = 0;
      if (fall.flush) {
        flush = kbase::unit_flush(21);
        flushgrund = errno;
      }
      EXPECT_EQ(contents(f), alt) << "the old file stays while the unit is written";
      errno = 0;
      if (fall.ende == Ende::schliessen) r = kbase::unit_close(21);
      if (fall.ende == Ende::aufgeben) r = kbase::unit_close(21, true);
      if (fall.ende == Ende::alle) kbase::unit_close_all();
      grund = errno;
    };
    if (fall.grenze)
      testhilfe::mit_dateigrenze(4096, schreiben);
    else
      schreiben();
    EXPECT_FALSE(kbase::unit_connected(21));
    EXPECT_EQ(contents(f) == alt, !fall.ersetzt);
    if (fall.ersetzt) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(std::filesystem::file_size(f), 200u * 41u);
    }
    if (fall.grenze && fall.flush) {
      EXPECT_EQ(flush, 1);
      EXPECT_EQ(flushgrund, EFBIG);
    }
    if (fall.grenze) {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(grund, EFBIG);
    }
    if (fall.ende == Ende::aufgeben) {
      EXPECT_EQ(r, 0);
    }
    EXPECT_TRUE(testhilfe::temporaere_reste(std::filesystem::path(f).parent_path()).empty());
  }
  // A unit written whole reads back what it holds (a report shown before it
  // is closed), and it cannot be one to read or a scratch file.
  kbase::unit_options o = sequential(kbase::unit_status::replace);
  o.whole = true;
  ASSERT_EQ(kbase::unit_open(21, f, o), 0);
  ASSERT_EQ(kbase::unit_write_line(21, "eins"), 0);
  ASSERT_EQ(kbase::unit_rewind(21), 0);
  std::string z;
  ASSERT_EQ(kbase::unit_read_line(21, z), kbase::line_result::ok);
  EXPECT_EQ(z, "eins");
  ASSERT_EQ(kbase::unit_close(21), 0);
  EXPECT_EQ(contents(f), "eins\n");
  for (const auto st : {kbase::unit_status::old_file, kbase::unit_status::scratch}) {
    o.status = st;
    errno = 0;
    EXPECT_EQ(kbase::unit_open(21, f, o), 1);
    EXPECT_EQ(errno, EINVAL);
  }
}
