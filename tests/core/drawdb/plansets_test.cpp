// Plan datasets and plan header on disk: round trip, raw layouts, damaged
// datasets, version rules.
#include "core/base/recfile_typed.h"
#include "plan_support.h"
#include "tests/core/base/recfile_testutil.h"

namespace {

using plantest::PlanFileTest;

const std::string kPlan = "ERDGESCHOSS";

// Return codes are ORed, so all four writers run even after one fails, and any nonzero result
// means that at least one failed. The mode goes to the three field writers; the header writer gets
// a fixed 0 as its own first argument.
int save_all(const std::string& file, std::int64_t mode = 0) {
  int r = SELEM(file, kPlan, mode);
  r |= SPKTE(file, kPlan, mode);
  r |= SPE_TEXT(file, kPlan, mode);
  r |= SPLAN(0, file, kPlan);
  return r;
}

int read_all(const std::string& file) {
  int r = LELEM(file, kPlan);
  r |= LPKTE(file, kPlan);
  r |= LES_TEXT(file, kPlan);
  r |= LPLAN(file, kPlan);
  return r;
}

TEST_F(PlanFileTest, EveryElementTypeReadsBackIdentical) {
  plantest::build_plan();
  ATT_VOREINSTELLUNG.wort[11] = 98765;
  PLAN_MASSSTAEBE.nenner[2] = 50.0;
  PLAN_MASSSTAEBE.fenster[2] = {1.0, 21.0, 2.0, 17.0, 0.5, 0.25};
  PLAN_MASSSTAEBE.blattformat = 3;
  *kdb::planval.current_scale = 2;
  // The snapshot is compared as a whole; presets, scales and sheet format are checked one by one
  // further down. The values chosen, such as 0.5 and 0.25, are exact in binary, so plain equality
  // is enough.
  const auto before = plantest::snapshot();
  const auto presets = ATT_VOREINSTELLUNG.wort;
  ASSERT_EQ(save_all(file), 0);

  // Everything saved is cleared first, the current scale too. Otherwise the comparison would also
  // pass with readers that do nothing.
  kdb::felder_leeren();
  ATT_VOREINST_INIT();
  PLAN_MASSSTAEBE = {};
  *kdb::planval.current_scale = 1;
  ASSERT_EQ(read_all(file), 0);
  plantest::expect_same(before, plantest::snapshot());
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort, presets);
  EXPECT_EQ(PLAN_MASSSTAEBE.nenner[2], 50.0);
  EXPECT_EQ(PLAN_MASSSTAEBE.fenster[2][4], 0.5);
  EXPECT_EQ(PLAN_MASSSTAEBE.blattformat, 3);
  EXPECT_EQ(kdb::current_scale(), 2);
  EXPECT_EQ(PLANKOPF.datenversion, 2703);
  EXPECT_EQ(PLANKOPF.zeilen, 512);
  EXPECT_TRUE(info.empty());
}

TEST_F(PlanFileTest, SavedDatasetsHaveTheirLayouts) {
  plantest::build_plan();
  // The free hints of the two fields get different values, so that the extra word of each dataset
  // shows which field it came from: 17 for both element entries, 23 for both point entries.
  E_FELD.frei = 17;
  P_FELD.frei = 23;
  ASSERT_EQ(save_all(file), 0);
  struct Want {
    const char* prefix;
    std::int64_t type, rows, cols, extra;
  };
  // Type 5 entries are read below as 64-bit integers and type 4 as reals. A field is split into an
  // integer and a real entry that must agree in rows and extra word; the header carries its data
  // version, 2703, as extra word.
  const Want wants[] = {{"EI_", 5, E_FELD.anzahl, 13, 17}, {"ER_", 4, E_FELD.anzahl, 2, 17},
                        {"PI_", 5, P_FELD.anzahl, 5, 23},  {"PR_", 4, P_FELD.anzahl, 2, 23},
                        {"TX_", -80, T_FELD.anzahl, 1, 0}, {"PL_", 4, 512, 1, 2703}};
  for (const auto& w : wants) {
    std::int64_t t, z, c, e;
    ASSERT_EQ(DB_EINTRAG_INFO(file, kdb::plan_key(w.prefix, kPlan), t, z, c, e), 0);
    EXPECT_EQ(t, w.type) << w.prefix;
    EXPECT_EQ(z, w.rows) << w.prefix;
    EXPECT_EQ(c, w.cols) << w.prefix;
    EXPECT_EQ(e, w.extra) << w.prefix;
  }
  // Column after column without gaps: row r of column c at (c-1)*n + r.
  const std::int64_t n = E_FELD.anzahl;
  std::vector<std::int64_t> raw(static_cast<std::size_t>(n * 13));
  std::int64_t z, c, e;
  ASSERT_EQ(DB_LESEN_I8(file, kdb::plan_key("EI_", kPlan), n, z, c, e, raw), 0);
  // Rows and columns count from 1, the buffer from 0. With n = 40, row 2 of column 3 is word 2*40
  // + 2 = 82 and so raw[81].
  for (std::int64_t r = 1; r <= n; ++r)
    for (int col = 1; col <= 13; ++col)
      ASSERT_EQ(raw[static_cast<std::size_t>((col - 1) * n + r - 1)], E_FELD.I(r, col));
  const std::int64_t np = P_FELD.anzahl;
  std::vector<double> pr(static_cast<std::size_t>(np * 2));
  ASSERT_EQ(DB_LESEN_R8(file, kdb::plan_key("PR_", kPlan), np, z, c, e, pr), 0);
  // The X column fills the first np values, so Y of point 1 is at index np.
  EXPECT_EQ(pr[0], P_FELD.X(1));
  EXPECT_EQ(pr[static_cast<std::size_t>(np)], P_FELD.Y(1));
  // Header words: presets in slot order, reserved words 0, version words.
  std::vector<double> kopf(512);
  ASSERT_EQ(DB_LESEN_R8(file, kdb::plan_key("PL_", kPlan), 512, z, c, e, kopf), 0);
  // The header is one column of reals, and integer words lie in it as bit patterns. Converting the
  // value would be wrong: the bits of the integer 2026 read as a real give about 1e-320. The
  // argument is the word number from 1.
  auto i8 = [&](int w) { return std::bit_cast<std::int64_t>(kopf[static_cast<std::size_t>(w - 1)]); };
  // The words do not follow the preset numbers: preset 11 is at word 83 but preset 8 at word 94. A
  // loop over consecutive words would therefore put presets in the wrong place.
  EXPECT_EQ(i8(76), ATT_VOREINSTELLUNG.wort[1]);
  EXPECT_EQ(i8(83), ATT_VOREINSTELLUNG.wort[11]);
  EXPECT_EQ(i8(94), ATT_VOREINSTELLUNG.wort[8]);
  EXPECT_EQ(i8(116), ATT_VOREINSTELLUNG.wort[21]);
  EXPECT_EQ(kopf[69], 1.0);  // word 70: current scale as a real
  // The change stamp starts at word 157 and the year is its element 2, hence word 159.
  EXPECT_EQ(i8(159), 2026);   // year of the last change
  for (int w : {229, 266, 267, 268, 269, 350}) EXPECT_EQ(i8(w), 0) << w;
  for (int w = 437; w <= 512; ++w) EXPECT_EQ(i8(w), 0) << w;
}

TEST_F(PlanFileTest, EmptyFieldsAndGapClosing) {
  // Saving an empty field still makes an entry, one with 0 rows, which the info call must find.
  ASSERT_EQ(SELEM(file, kPlan, 0), 0);
  std::int64_t t, z, c, e;
  ASSERT_EQ(DB_EINTRAG_INFO(file, kdb::plan_key("EI_", kPlan), t, z, c, e), 0);
  EXPECT_EQ(z, 0);
  E_FELD.anzahl = 5;  // stale count with nothing stored
  ASSERT_EQ(LELEM(file, kPlan), 0);
  EXPECT_EQ(E_FELD.anzahl, 0);

  // The three elements take rows 1 to 3, and the middle one is then freed by setting its type to
  // 0.
  const std::int64_t a = dbtest::element(30, {});
  const std::int64_t b = dbtest::element(30, {});
  const std::int64_t d = dbtest::element(50, {});
  E_FELD.I(b, 1) = 0;  // a free row inside the count
  (void)a;
  (void)d;
  // Mode 0 writes every row up to the count, the free one included, so 3 rows are stored.
  ASSERT_EQ(SELEM(file, kPlan, 0), 0);
  ASSERT_EQ(DB_EINTRAG_INFO(file, kdb::plan_key("EI_", kPlan), t, z, c, e), 0);
  EXPECT_EQ(z, 3);
  // Mode 1 closes the gap before writing: 2 rows are stored and the type 50 element moves from row
  // 3 to row 2. The move happens in memory too, as the check of E_FELD below comes without a read
  // in between.
  ASSERT_EQ(SELEM(file, kPlan, 1), 0);
  ASSERT_EQ(DB_EINTRAG_INFO(file, kdb::plan_key("EI_", kPlan), t, z, c, e), 0);
  EXPECT_EQ(z, 2);
  EXPECT_EQ(E_FELD.I(2, 1), 50);
}

TEST_F(PlanFileTest, PlanNameOfThirtyEightCharactersIsRefused) {
  // With a three-character prefix such as EI_, a name of 37 characters makes a key of 40; one
  // character more is refused by writers and readers alike.
  const std::string n37(37, 'A'), n38(38, 'A');
  EXPECT_EQ(SELEM(file, n37, 0), 0);
  EXPECT_EQ(SELEM(file, n38, 0), 1);
  EXPECT_EQ(SPLAN(0, file, n38), 1);
  EXPECT_EQ(LPLAN(file, n38), 1);
  EXPECT_EQ(LES_TEXT(file, n38), 1);
  // Four calls fail but only three messages come: LPLAN returns 1 without reporting.
  ASSERT_EQ(info.size(), 3u);
  EXPECT_EQ(info[0], "Fehler in selem");
  EXPECT_EQ(info[1], "Fehler in splan");
  EXPECT_EQ(info[2], "Fehler in les_text");
  std::int64_t t, z, c, e;
  ASSERT_EQ(DB_EINTRAG_INFO(file, kdb::plan_key("EI_", n37), t, z, c, e), 0);
}

TEST_F(PlanFileTest, DamagedDatasetIsRefusedAndLeavesThePlanAsItWas) {
  plantest::build_plan();
  const auto before = plantest::snapshot();
  // Both buffers are sized for the largest damaged entry, 40 rows of 13 columns. Their constant
  // contents would show up in the plan if a reader took over rows before refusing the entry.
  std::vector<std::int64_t> ints(40 * 13, 3);
  std::vector<double> reals(40 * 13, 1.5);
  // One way to spoil a dataset, the reader that must refuse it and the single message expected
  // from that reader.
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::function<int()> read;
    const char* message;
  };
  const std::string f = file;
  const std::vector<Case> cases = {
      {"EI_ with 12 columns",
       [&] { DB_SCHREIBEN_I8(f, kdb::plan_key("EI_", kPlan), 40, 40, 12, 0, ints); },
       [&] { return LELEM(f, kPlan); }, "Fehler in lelem"},
      {"EI_ stored as reals",
       [&] { DB_SCHREIBEN_R8(f, kdb::plan_key("EI_", kPlan), 40, 40, 13, 0, reals); },
       [&] { return LELEM(f, kPlan); }, "Fehler in lelem"},
      {"PR_ with 3 columns",
       [&] {
         // The integer entry is well formed here, so the refusal can only come from the real
         // entry. It must be checked before the points in memory are replaced.
         DB_SCHREIBEN_I8(f, kdb::plan_key("PI_", kPlan), 40, 40, 5, 0, ints);
         DB_SCHREIBEN_R8(f, kdb::plan_key("PR_", kPlan), 40, 40, 3, 0, reals);
       },
       [&] { return LPKTE(f, kPlan); }, "Fehler in lpkte"},
      // A damaged directory entry whose last record lies far beyond the
      // file (5.8e17): refused without the record's byte position.
      {"EI_ ending at record 5.8e17",
       [&] {
         // A valid entry is written first, and then only its last-record value in the directory is
         // overwritten.
         SELEM(f, kPlan, 0);
         rftest::verzeichniswert(f, kdb::plan_key("EI_", kPlan), kbase::db_last, 580000000000000000);
       },
       [&] { return LELEM(f, kPlan); }, "Fehler in lelem"},
      {"TX_ of 40 characters",
       [&] {
         std::vector<char> t(40 * 40, 'x');
         DB_SCHREIBEN_CH(f, kdb::plan_key("TX_", kPlan), 40, 40, 40, 1, 0, t);
       },
       [&] { return LES_TEXT(f, kPlan); }, "Fehler in les_text"},
  };
  for (const auto& c : cases) {
    // Each case starts with no file and no messages, but the plan is not rebuilt. A change left by
    // one case would therefore also fail the comparisons after it.
    std::filesystem::remove(file);
    info.clear();
    c.damage();
    EXPECT_EQ(c.read(), 1) << c.what;
    ASSERT_EQ(info.size(), 1u) << c.what;
    EXPECT_EQ(info[0], c.message) << c.what;
    plantest::expect_same(before, plantest::snapshot());
  }
  // A file cut short behind the element rows.
  std::filesystem::remove(file);
  ASSERT_EQ(SELEM(f, kPlan, 0), 0);
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  info.clear();
  EXPECT_EQ(LELEM(f, kPlan), 1);
  EXPECT_EQ(info.size(), 1u);
  plantest::expect_same(before, plantest::snapshot());
  // A header entry of another shape changes no variable.
  std::filesystem::remove(file);
  // The data version is a current one, so the refusal rests on the 40 by 2 shape alone.
  DB_SCHREIBEN_R8(f, kdb::plan_key("PL_", kPlan), 40, 40, 2, 2703, reals);
  PLAN_MASSSTAEBE.blattformat = 4;
  EXPECT_EQ(LPLAN(file, kPlan), 1);
  EXPECT_EQ(PLAN_MASSSTAEBE.blattformat, 4);
}

// Pairs whose entries hold different row counts read with the second
// entry's count: integer rows beyond the first entry's count are zero, rows
// beyond the second's are not taken; the difference goes to the error file.
TEST_F(PlanFileTest, PairsOfUnequalRowCountsReadWithTheSecondEntrysCount) {
  std::vector<std::int64_t> ints(40 * 13);
  std::vector<double> reals(40 * 2);
  // Column 1 comes first in the buffer, so row r of it holds r as an integer and 0.5*r as a real,
  // whatever row count is written. A value read back thus tells which row it came from.
  for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = static_cast<std::int64_t>(k) + 1;
  for (std::size_t k = 0; k < reals.size(); ++k) reals[k] = 0.5 * static_cast<double>(k + 1);
  // The two entries of a pair with their row counts, the column count of the integer entry, its
  // reader, and access to the count, the first integer column and the first real column after
  // reading.
  struct Fall {
    const char *erste, *zweite;
    std::int64_t n1, n2, spalten;
    std::function<int()> lesen;
    std::function<std::int64_t()> anzahl;
    std::function<std::int64_t(std::int64_t)> spalte1;
    std::function<double(std::int64_t)> x;
  };
  const std::string f = file;
  const Fall faelle[] = {
      {"EI_", "ER_", 40, 39, 13, [&] { return LELEM(f, kPlan); }, [] { return E_FELD.anzahl; },
       [](std::int64_t r) { return E_FELD.I(r, 1); }, [](std::int64_t r) { return E_FELD.R(r, 1); }},
      {"EI_", "ER_", 30, 40, 13, [&] { return LELEM(f, kPlan); }, [] { return E_FELD.anzahl; },
       [](std::int64_t r) { return E_FELD.I(r, 1); }, [](std::int64_t r) { return E_FELD.R(r, 1); }},
      {"PI_", "PR_", 40, 39, 5, [&] { return LPKTE(f, kPlan); }, [] { return P_FELD.anzahl; },
       [](std::int64_t r) { return P_FELD.I(r, 1); }, [](std::int64_t r) { return P_FELD.X(r); }},
      {"PI_", "PR_", 30, 40, 5, [&] { return LPKTE(f, kPlan); }, [] { return P_FELD.anzahl; },
       [](std::int64_t r) { return P_FELD.I(r, 1); }, [](std::int64_t r) { return P_FELD.X(r); }},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(std::string(c.erste) + " " + std::to_string(c.n1) + " / " + std::to_string(c.n2));
    std::filesystem::remove(file);
    // The read goes over a built plan and not a cleared field, so old contents must give way to
    // what the entries hold.
    plantest::build_plan();
    ASSERT_EQ(DB_SCHREIBEN_I8(f, kdb::plan_key(c.erste, kPlan), c.n1, c.n1, c.spalten, 0, ints), 0);
    ASSERT_EQ(DB_SCHREIBEN_R8(f, kdb::plan_key(c.zweite, kPlan), c.n2, c.n2, 2, 0, reals), 0);
    info.clear();
    ASSERT_EQ(c.lesen(), 0);
    // For 40 / 39 the count becomes 39 and integer row 40 reads 0, although the file holds 40
    // there. For 30 / 40 the count becomes 40, integer row 31 is 0 and the real value in row 40 is
    // 20.0.
    EXPECT_EQ(c.anzahl(), c.n2);
    EXPECT_EQ(c.spalte1(1), 1);
    EXPECT_EQ(c.spalte1(std::min(c.n1, c.n2)), std::min(c.n1, c.n2));
    if (c.n2 > c.n1) { EXPECT_EQ(c.spalte1(c.n1 + 1), 0); }
    if (c.n1 > c.n2) { EXPECT_EQ(c.spalte1(c.n2 + 1), 0); }  // not taken
    EXPECT_EQ(c.x(c.n2), 0.5 * static_cast<double>(c.n2));
    // Unequal counts are reported but are no failure: the reader returns 0 and leaves one message
    // containing the first entry's key, such as EI_ERDGESCHOSS.
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(std::string(c.erste) + kPlan), std::string::npos) << info[0];
  }
}

TEST_F(PlanFileTest, MissingSecondEntryReadsAsEmpty) {
  plantest::build_plan();
  ASSERT_EQ(SELEM(file, kPlan, 0), 0);
  std::vector<double> dummy(1);
  // The real entry is written over with 0 rows while the integer entry keeps its own. Since the
  // second entry's count rules, the read gives no elements and clears integer row 1.
  ASSERT_EQ(DB_SCHREIBEN_R8(file, kdb::plan_key("ER_", kPlan), 0, 0, 0, 0, dummy), 0);
  ASSERT_EQ(LELEM(file, kPlan), 0);
  EXPECT_EQ(E_FELD.anzahl, 0);
  EXPECT_EQ(E_FELD.I(1, 1), 0);
  ASSERT_EQ(DELEM(file, kPlan), 0);
  ASSERT_EQ(DELEM(file, kPlan), 0);  // deleting what is not there
}

TEST_F(PlanFileTest, MeshCatalogueKeepsNamesValuesAndLayingKind) {
  MATTEN_KATALOG.anzahl = 2;
  // Names lie end to end in fields of 25 characters, so the second starts at index 25. Only the
  // five letters are copied, without a terminating zero.
  std::memcpy(&MATTEN_KATALOG.namen[0], "Q188A", 5);
  std::memcpy(&MATTEN_KATALOG.namen[25], "R257A", 5);
  MATTEN_KATALOG.wert(2, 14) = 257.0;
  MATTEN_KATALOG.wert(1, 1) = 6.0;
  // The laying kind is a variable outside the catalogue, so it is cleared and checked separately;
  // it must travel with the same dataset.
  MATTEN_VERLEGEART = 1;
  ASSERT_EQ(SPE_MATTEN(file, kPlan), 0);
  const auto saved = MATTEN_KATALOG;
  MATTEN_KATALOG = {};
  MATTEN_VERLEGEART = 0;
  ASSERT_EQ(LES_MATTEN(file, kPlan), 0);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 2);
  EXPECT_EQ(MATTEN_KATALOG.name(2), saved.name(2));
  EXPECT_EQ(MATTEN_KATALOG.wert(2, 14), 257.0);
  EXPECT_EQ(MATTEN_KATALOG.wert(1, 1), 6.0);
  EXPECT_EQ(MATTEN_VERLEGEART, 1);

  // A lambda without captures can count only in a static. The static outlives the test, so it is
  // set back to 0 for repeated runs in one process.
  static int inits = 0;
  inits = 0;
  kdb::psvc.matten_katalog_init = [](std::int64_t kind, std::string_view) {
    EXPECT_EQ(kind, 0);
    ++inits;
    return 0;
  };
  // With the dataset deleted, LES_MATTEN falls back on the init hook and asks for kind 0, although
  // the laying kind was 1 before the delete. The hook's result decides: 0 gives success, 1 makes
  // the read fail with a message.
  ASSERT_EQ(LOE_MATTEN(file, kPlan), 0);
  ASSERT_EQ(LES_MATTEN(file, kPlan), 0);
  EXPECT_EQ(inits, 1);
  kdb::psvc.matten_katalog_init = [](std::int64_t, std::string_view) { return 1; };
  EXPECT_EQ(LES_MATTEN(file, kPlan), 1);
  EXPECT_EQ(info.back(), "Fehler in les_matten");
}

// A header as an older program wrote it: rows and data version chosen.
class HeaderVersionTest : public PlanFileTest {
 protected:
  // Stores the words of kopf as a header dataset. Copying bit patterns carries real and integer
  // words alike; 512 is the size of the buffer, rows the number of words stored, and the version
  // goes into the extra word.
  void write_header(std::int64_t rows, std::int64_t version) {
    std::vector<double> buf(512, 0.0);
    for (int w = 1; w <= 512; ++w)
      if (w != 0) buf[static_cast<std::size_t>(w - 1)] = std::bit_cast<double>(kopf.i8(w));
    ASSERT_EQ(DB_SCHREIBEN_R8(file, kdb::plan_key("PL_", kPlan), 512, rows, 1, version, buf), 0);
  }
  // Kept between calls of write_header, so a test can store the same words again with another row
  // count or version and see the effect of that alone.
  PLANKOPF_t kopf;
};

TEST_F(HeaderVersionTest, PlanViewWordsAreRoundedClampedAndRepaired) {
  // Raw words 70 and 73 with the scale and sheet format they must give. Scale 0 rises to 1, 12
  // falls to 9 and 2.5 rounds to 3; format 31 falls to 30 and -1 rises to 0.
  struct Case {
    double w70, w73;
    std::int64_t scale, format;
  };
  for (const Case c : {Case{0.0, 31.0, 1, 30}, Case{12.0, -1.0, 9, 0}, Case{2.5, 3.0, 3, 3}}) {
    kopf = {};
    kopf.set_r8(70, c.w70);
    kopf.set_r8(73, c.w73);
    kopf.set_r8(56, 50.0);  // scale 2 denominator, window x-min = x-max = 0
    kopf.set_r8(9, 1.0);    // scale 2 y-min
    kopf.set_r8(10, 4.0);   // scale 2 y-max
    // Windows take six words per scale, so scale 2 starts at word 7 and scale 3 at word 13.
    kopf.set_r8(13, 3.0);   // scale 3 (denominator 0) keeps its empty window
    kopf.set_r8(14, 3.0);
    write_header(101, 2703);
    ASSERT_EQ(LPLAN(file, kPlan), 0);
    EXPECT_EQ(kdb::current_scale(), c.scale);
    EXPECT_EQ(PLAN_MASSSTAEBE.blattformat, c.format);
    // Scale 2 has a denominator, so its empty x range is widened to -10 .. 10 while its valid y
    // range stays. Scale 3 has denominator 0 and is left as stored.
    EXPECT_EQ(PLAN_MASSSTAEBE.fenster[2][0], -10.0);
    EXPECT_EQ(PLAN_MASSSTAEBE.fenster[2][1], 10.0);
    EXPECT_EQ(PLAN_MASSSTAEBE.fenster[2][2], 1.0);
    EXPECT_EQ(PLAN_MASSSTAEBE.fenster[3][0], 3.0);
    EXPECT_EQ(PLAN_MASSSTAEBE.fenster[3][1], 3.0);
  }
}

TEST_F(HeaderVersionTest, ShortHeaderRestoresOnlyThePlanView) {
  kopf.set_i8(76, 11111111);
  kopf.set_r8(64, 0.25);
  // Word 76 lies within the 101 rows and is still not taken: the row count decides whether presets
  // are restored, and 102 is the first count here that does it.
  write_header(101, 2703);
  const auto preset = ATT_VOREINSTELLUNG.wort[1];
  ASSERT_EQ(LPLAN(file, kPlan), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[1], preset);
  EXPECT_EQ(PLAN_MASSSTAEBE.raster_x, 0.25);
  write_header(102, 2703);
  ASSERT_EQ(LPLAN(file, kPlan), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[1], 11111111);
}

TEST_F(HeaderVersionTest, OlderDataVersionsGetTheirDefaults) {
  kdb::kopf_setzen_r8(300, 77.0);  // a frame value that version 1500 must keep
  kopf.set_r8(300, 5.0);
  kopf.set_r8(174, 0.9);
  kopf.set_r8(383, 3.0);
  kopf.set_i8(386, 1);
  kopf.set_i8(387, 9);
  kopf.set_i8(407, 7);
  kopf.set_i8(418, 4);
  // Last change gets 10 .. 16 and creation 90 .. 96, so the first element tells which stamp was
  // used.
  for (int i = 0; i < 7; ++i) kopf.set_i8(157 + i, 10 + i);
  for (int i = 0; i < 7; ++i) kopf.set_i8(419 + i, 90 + i);
  kdb::psvc.farbrgb = [](std::int64_t c, std::int64_t& r, std::int64_t& g, std::int64_t& b) {
    r = g = b = (c == 4 ? 0 : 200);
  };
  write_header(512, 1500);
  ASSERT_EQ(LPLAN(file, kPlan), 0);
  EXPECT_EQ(kdb::kopf_wert_r8(300), 77.0);
  // The older version has the stored expansion squared, 0.9 * 0.9 = 0.81; the product is not exact
  // in binary, hence the tolerant comparison. The stored 3.0 of word 383 gives way to 1.0.
  EXPECT_DOUBLE_EQ(PLANVOREINSTELLUNG.expansion, 0.81);
  EXPECT_EQ(PLANVOREINSTELLUNG.linientyp_skal, 1.0);
  EXPECT_EQ(PLANVOREINSTELLUNG.schraffur_skal, 1.0);
  EXPECT_EQ(PLANVOREINSTELLUNG.linienfarbe, 0);
  // Stored values are replaced, not just missing ones filled in: word 387 held 9, word 407 held 7
  // and word 418 held 4.
  EXPECT_EQ(kdb::kopf_wert_i8(387), 2);
  EXPECT_EQ(kdb::kopf_wert_i8(388), 1);
  EXPECT_EQ(kdb::kopf_wert_i8(389), 1);
  EXPECT_EQ(kdb::kopf_wert_i8(407), 36);
  EXPECT_EQ(kdb::kopf_wert_i8(418), 965);
  EXPECT_EQ(PLAN_ZEITSTEMPEL.erstellung[0], 10);  // creation = last change

  // The same words under version 2703 are taken as stored, so the differences above come from the
  // version number alone.
  write_header(512, 2703);
  ASSERT_EQ(LPLAN(file, kPlan), 0);
  EXPECT_EQ(kdb::kopf_wert_r8(300), 5.0);
  EXPECT_DOUBLE_EQ(PLANVOREINSTELLUNG.expansion, 0.9);
  EXPECT_EQ(PLANVOREINSTELLUNG.linientyp_skal, 3.0);
  EXPECT_EQ(kdb::kopf_wert_i8(387), 9);
  EXPECT_EQ(PLAN_ZEITSTEMPEL.erstellung[0], 90);
}

TEST_F(HeaderVersionTest, MissingHeaderChangesNothingAndBackupKeepsTheDate) {
  PLAN_MASSSTAEBE.blattformat = 4;
  EXPECT_EQ(LPLAN(file, kPlan), 1);
  EXPECT_EQ(PLAN_MASSSTAEBE.blattformat, 4);
  PLAN_ZEITSTEMPEL.aenderung = {1, 2, 2000, 3, 4, 5, 6};
  // With first argument 1 the file gets the new year, while the stamp in memory keeps 2000. With
  // 0, further down, memory is updated as well.
  ASSERT_EQ(SPLAN(1, file, kPlan), 0);
  EXPECT_EQ(PLAN_ZEITSTEMPEL.aenderung[2], 2000);
  std::vector<double> raw(512);
  std::int64_t z, c, e;
  ASSERT_EQ(DB_LESEN_R8(file, kdb::plan_key("PL_", kPlan), 512, z, c, e, raw), 0);
  EXPECT_EQ(std::bit_cast<std::int64_t>(raw[158]), 2026);
  ASSERT_EQ(SPLAN(0, file, kPlan), 0);
  EXPECT_EQ(PLAN_ZEITSTEMPEL.aenderung[2], 2026);
  ASSERT_EQ(DPLAN(file, kPlan), 0);
  EXPECT_EQ(LPLAN(file, kPlan), 1);
}

TEST_F(PlanFileTest, PlanPresetsLeaveViewAndFeStampAlone) {
  // No dataset is read in this test, so row count and version are set by hand.
  PLANKOPF.zeilen = 512;
  PLANKOPF.datenversion = 2703;
  kdb::kopf_setzen_i8(230, 13);     // FE stamp: day
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  PLAN_MASSSTAEBE.raster_x = 0.5;
  PLANKOPF_PACKEN(1);
  EXPECT_EQ(PLANKOPF.r8(55), 0.0);  // plan view left out
  EXPECT_EQ(PLANKOPF.i8(230), 0);   // FE stamp left out
  // The live values are changed between packing and unpacking. Those left out of mode 1 keep the
  // new 27 and 100.0, while the grid goes back from 2.0 to the packed 0.5.
  kdb::kopf_setzen_i8(230, 27);
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  PLAN_MASSSTAEBE.raster_x = 2.0;
  PLANKOPF_ENTPACKEN(1);
  EXPECT_EQ(kdb::kopf_wert_i8(230), 27);
  EXPECT_EQ(PLAN_MASSSTAEBE.nenner[1], 100.0);
  EXPECT_EQ(PLAN_MASSSTAEBE.raster_x, 0.5);  // grid travels in both modes
}

}  // namespace
